/*
 * Loads the settings resource on first use, keeps a handle to it for later calls, and registers
 * its fields with their bounds so that they can be filled from data.
 */
#include "seasonpass/season/time_services.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/data/data_library.h"

namespace Orrindale {

namespace {
// Cleared by itself when the data it came from goes, so a new world loads it again.
platform::Handle<TimeServices> cached;
constexpr platform::FieldBounds kPositive{0.001, 3600};
// Both ends fit the int field and are above zero, so a size within them survives the cast to
// size_t in Limits.
constexpr platform::FieldBounds kBodyBytes{64, 16 * 1024 * 1024};
} // namespace

TimeServices* TimeServices::Instance() {
    if (TimeServices* services = cached.get()) return services;
    // A failed load leaves the handle empty, so the next call tries again and logs the error
    // again.
    cached = platform::Resources::Load<TimeServices>("TimeServices");
    if (!cached) platform::Debug::LogError("TimeServices not found in Resources: network time cannot be asked for");
    return cached.get();
}

platform::net::HttpLimits TimeServices::Limits() const {
    return {.timeoutSeconds = timeoutSeconds, .maxBodyBytes = static_cast<std::size_t>(maxBodyBytes)};
}

template <class T>
void TimeServices::Describe(T& type) {
    type.Field("seasonClockAddress", &TimeServices::seasonClockAddress)
        .Field("boosterAddress", &TimeServices::boosterAddress)
        .Field("timeoutSeconds", &TimeServices::timeoutSeconds, kPositive)
        .Field("maxBodyBytes", &TimeServices::maxBodyBytes, kBodyBytes);
}

BRIM_REGISTER_TYPE(TimeServices);

} // namespace Orrindale
