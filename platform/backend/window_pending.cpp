/*
 * Refuses to make a window, returning null with the reason in error.
 */
#include "platform/backend/backend.h"

namespace platform {
std::unique_ptr<Backend> MakeWindowBackend(std::string& error, Vector2) {
    error = "this build has no window backend yet";
    return nullptr;
}
} // namespace platform
