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
    // Only loopback addresses are reached: any other request fails at once, unsent, as on a
    // device without network. Test worlds keep off the network this way.
    bool onlyLoopback = false;
};

} // namespace net
} // namespace platform
