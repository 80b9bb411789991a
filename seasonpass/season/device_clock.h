#pragma once

#include <functional>

#include "seasonpass/season/date_time.h"

namespace platform {
class World;
} // namespace platform

namespace Orrindale {

// The device's own UTC clock, which stands in when network time cannot be had. Tests give it
// a source of their own.
class DeviceClock {
public:
    static DeviceClock& Of(platform::World& world);

    DateTime UtcNow() const;
    // Null: the system clock.
    std::function<DateTime()> source;
};

} // namespace Orrindale
