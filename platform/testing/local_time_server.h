#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::testing {

// A time service for tests: plain HTTP on 127.0.0.1 at a port of its own, served from its own
// thread so the game's frame never waits on it. Every GET gets the answer set last; the answer
// applies to requests that arrive after it is set.
class LocalTimeServer {
public:
    struct Request {
        std::string path;
        std::chrono::steady_clock::time_point arrived;
    };

    LocalTimeServer();
    ~LocalTimeServer();
    LocalTimeServer(const LocalTimeServer&) = delete;
    LocalTimeServer& operator=(const LocalTimeServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" followed by the path.
    std::string Url(std::string_view path = "/api/Time/current/ip") const;

    // {"datetime": "..."} for this moment (seconds since 1970, UTC), written with the offset.
    void AnswerTime(std::int64_t unixSeconds, int offsetMinutes = 0);
    // Status 200 with this body as it stands (bad JSON, a missing field, an oversize body).
    void AnswerBody(std::string body);
    // This status with a short JSON error body.
    void AnswerStatus(int status);
    // Holds every answer back this long.
    void AnswerAfter(double seconds);
    // Takes the request and never answers.
    void AnswerNothing();
    // Stops listening: from now on connections are refused.
    void Close();

    std::vector<Request> requests() const;
    std::size_t requestCount() const;

private:
    struct Answer {
        int status = 200;
        std::string body;
        bool silent = false;
    };
    void Serve();
    void SetAnswer(Answer answer);

    mutable std::mutex mutex_;
    Answer answer_;
    double delaySeconds_ = 0;
    std::vector<Request> requests_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    bool closing_ = false;
    std::thread thread_;
};

// "2025-03-01T10:00:00+02:00" for that moment shown at that offset.
std::string IsoDateTime(std::int64_t unixSeconds, int offsetMinutes);

} // namespace platform::testing
