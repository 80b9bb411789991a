/*
 * Joins a switch fixed at compile time with the console's current visibility, which is asked
 * afresh on each call.
 */
#include "store/state/developer_keys.h"

#include "platform/console/log_console.h"

namespace Velmora::Brimstall {

bool DeveloperKeys::DeveloperBuild() {
#ifdef BRIM_DEVELOPER_BUILD
    return true;
#else
    return false;
#endif
}

bool DeveloperKeys::On() { return DeveloperBuild() || platform::LogConsole::visible(); }

} // namespace Velmora::Brimstall
