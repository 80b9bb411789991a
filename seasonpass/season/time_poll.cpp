/*
 * Runs a coroutine that requests the time, waits for the answer, hands a moment to the client and
 * sleeps, until keepPolling says no. Restart goes through Stop, so routine_ and request_ belong to
 * a single run. Failures pass through Report, whose memory of the last problem outlives a restart
 * and is cleared by a readable answer.
 */
#include "seasonpass/season/time_poll.h"

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/net/http_service.h"
#include "seasonpass/season/device_clock.h"
#include "seasonpass/season/time_answer.h"

namespace Orrindale {

void TimePoll::Restart(platform::Component& owner, Client client) {
    Stop(owner);
    routine_ = owner.StartCoroutine(Run(owner, std::move(client)));
}

void TimePoll::Stop(platform::Component& owner) {
    if (routine_) owner.StopCoroutine(routine_);
    routine_ = {};
    if (request_) request_->Cancel();
    request_.reset();
}

platform::Routine TimePoll::Run(platform::Component& owner, Client client) {
    while (client.keepPolling()) {
        const TimeServices* services = TimeServices::Instance();
        const std::string own = client.ownAddress ? *client.ownAddress : std::string();
        // The owner's address wins even when the settings are missing. With neither, the address
        // is empty, and without settings the request goes out with no limits given.
        const std::string address = !own.empty() ? own : services ? services->*client.settingsAddress : std::string();
        platform::net::HttpService& http = platform::net::HttpService::Of(owner.world());
        request_ = services ? http.Get(address, services->Limits()) : http.Get(address);
        // An empty request_ also ends the wait. No result is read then, and the device's clock is
        // used below.
        co_await platform::WaitUntil{[this] { return !request_ || request_->done(); }};
        std::optional<DateTime> answered;
        if (request_) {
            const platform::net::HttpResult& result = request_->result();
            if (!result.ok) {
                Report(client, address, result.error, !result.unreachable);
            } else if (!(answered = ReadTimeAnswer(result.body))) {
                Report(client, address, "no readable datetime in the answer", true);
            } else {
                lastProblem_.clear();
            }
        }
        request_.reset();
        client.takeTime(answered ? *answered : DeviceClock::Of(owner.world()).UtcNow());
        // Measured after takeTime, so a client that updates its count there is paced by the new
        // moment. Exactly one hour left counts as the last hour.
        const bool lastHour = client.timeLeft() <= TimeSpan::FromHours(1);
        co_await platform::WaitForSeconds{lastHour ? 1.0f : 60.0f};
        // The time left can jump during the short wait, say from 30 minutes to 5 days when a new
        // countdown starts. A client that set the flag then waits 61 seconds in all before its
        // next request.
        if (lastHour && client.minuteAfterSecondOverAnHour && client.timeLeft() > TimeSpan::FromHours(1)) {
            co_await platform::WaitForSeconds{60};
        }
    }
}

void TimePoll::Report(const Client& client, const std::string& address, const std::string& problem, bool fault) {
    // An unreachable server's text changes with timings ("after 3 ms"): all of them are one problem.
    const std::string kind = fault ? problem : std::string("unreachable");
    if (kind == lastProblem_) return;
    lastProblem_ = kind;
    const std::string at = address.empty() ? "" : " at " + address;
    const std::string line =
        "The " + client.who + "'s time service" + at + " gave no time (" + problem + "); the device's clock stands in";
    // Without network a request fails every time: that is no fault of the game.
    if (fault) platform::Debug::LogWarning(line);
    else platform::Debug::Log(line);
}

} // namespace Orrindale
