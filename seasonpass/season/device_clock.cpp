#include "seasonpass/season/device_clock.h"

#include <chrono>

#include "platform/core/world.h"

namespace Orrindale {

DeviceClock& DeviceClock::Of(platform::World& world) {
    if (auto* existing = world.service<DeviceClock>()) return *existing;
    return world.AddService(std::make_shared<DeviceClock>());
}

DateTime DeviceClock::UtcNow() const {
    if (source) return source();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return DateTime::FromUnixSeconds(0) + TimeSpan{ticks.count()};
}

} // namespace Orrindale
