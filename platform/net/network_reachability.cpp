/*
 * Keeps one reachability record per world, created with its defaults on first use and shared by
 * every later caller.
 */
#include "platform/net/network_reachability.h"

#include "platform/core/world.h"

namespace platform::net {

NetworkReachability& NetworkReachability::Of(World& world) {
    if (auto* existing = world.service<NetworkReachability>()) return *existing;
    return world.AddService(std::make_shared<NetworkReachability>());
}

} // namespace platform::net
