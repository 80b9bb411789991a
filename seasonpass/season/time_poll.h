#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/routine.h"
#include "seasonpass/season/date_time.h"
#include "seasonpass/season/time_services.h"

namespace platform {
class Component;
namespace net {
class HttpCall;
} // namespace net
} // namespace platform

namespace Orrindale {

// Asks a network time service for the time over and over while its owner wants it, and hands
// each answer on; the device's UTC clock stands in for a request that fails. The last hour of
// what is counted down is asked about every second, the rest every minute. One runs at a time:
// a restart replaces it. Main thread only.
class TimePoll {
public:
    struct Client {
        // Names the poll in the log: "season clock", "booster".
        std::string who;
        // The owner's own address field; when empty, this address of the TimeServices settings.
        const std::string* ownAddress = nullptr;
        std::string TimeServices::* settingsAddress = nullptr;
        std::function<bool()> keepPolling;
        std::function<TimeSpan()> timeLeft;
        std::function<void(DateTime)> takeTime;
        // More than an hour left after a one-second wait adds a minute before the next request.
        bool minuteAfterSecondOverAnHour = false;
    };

    // Stops the running poll, then starts a new one on the owner, which asks at once.
    void Restart(platform::Component& owner, Client client);
    void Stop(platform::Component& owner);
    explicit operator bool() const { return static_cast<bool>(routine_); }

private:
    platform::Routine Run(platform::Component& owner, Client client);
    void Report(const Client& client, const std::string& address, const std::string& problem, bool fault);

    platform::RoutineHandle routine_;
    std::shared_ptr<platform::net::HttpCall> request_;
    // The kind of problem last logged, so a lasting one is logged once, not at every request.
    std::string lastProblem_;
};

} // namespace Orrindale
