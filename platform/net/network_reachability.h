#pragma once

namespace platform {

class World;

namespace net {

// Whether the device says it has a network. A desktop always does as far as the game can
// tell; tests and the window's debug controls switch it off.
class NetworkReachability {
public:
    static NetworkReachability& Of(World& world);

    bool reachable = true;
};

} // namespace net
} // namespace platform
