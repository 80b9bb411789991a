#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/http_call.h"

namespace platform {

class World;

namespace net {

// The world's HTTP client: libcurl's multi interface, driven once a frame at the start of the
// frame, so the main loop never waits on the network. Certificates and host names are always
// checked; only http and https are spoken, and loopback addresses never go through a proxy.
// It logs nothing: only the caller knows whether a failure is a fault or the usual offline.
class HttpService {
public:
    explicit HttpService(World& world);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // The world's service, created on first use; it polls itself every frame.
    static HttpService& Of(World& world);

    // What a request gets unless it brings its own limits.
    HttpLimits limits;

    std::shared_ptr<HttpCall> Get(const std::string& url, std::function<void(const HttpResult&)> completion = {});
    std::shared_ptr<HttpCall> Get(const std::string& url, const HttpLimits& requestLimits,
                                  std::function<void(const HttpResult&)> completion = {});

    // Moves every transfer on without waiting and finishes those that are over.
    void Poll();
    std::size_t pending() const { return transfers_.size(); }

private:
    struct Transfer;
    void Finish(Transfer& transfer, HttpResult result);

    World& world_;
    void* multi_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

} // namespace net
} // namespace platform
