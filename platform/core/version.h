/*
 * Declares the version lookup; changing the string recompiles only its definition.
 */
#pragma once

namespace platform {
const char* EngineVersion();
}
