#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform::net {

// How long a request may take and how much it may bring back; a request past either fails.
struct HttpLimits {
    double timeoutSeconds = 10;
    std::size_t maxBodyBytes = 64 * 1024;
};

struct HttpResult {
    // A status below 400 with the whole body received.
    bool ok = false;
    // The server's status; 0 when none came (refused, timed out, cut off).
    long status = 0;
    std::string body;
    // What went wrong, for the log; empty when ok.
    std::string error;
    // No server was reached (no network, no such host, refused, timed out): what a device
    // offline meets every time, unlike a wrong answer from a server that was reached.
    bool unreachable = false;
};

// One GET on its way. It is finished (and its completion called) on the main loop, in the
// frame's poll of the HTTP service, never inside the call that started it.
class HttpCall {
public:
    bool done() const { return done_; }
    const HttpResult& result() const { return result_; }
    // Drops the request: it finishes at the next poll as failed, and its completion is not called.
    void Cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    friend class HttpService;
    std::function<void(const HttpResult&)> completion_;
    HttpResult result_;
    bool done_ = false;
    bool cancelled_ = false;
};

} // namespace platform::net
