/*
 * Gives Backend's virtual destructor its single definition, out of line.
 */
#include "platform/backend/backend.h"

namespace platform {

Backend::~Backend() = default;

} // namespace platform
