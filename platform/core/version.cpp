/*
 * Supplies the engine version as a literal that callers never free.
 */
#include "platform/core/version.h"

namespace platform {
const char* EngineVersion() { return "1.0.0"; }
}
