/*
 * Runs HTTP GETs on curl's multi interface without blocking the frame. Get queues a Transfer even
 * when the request can't start, and Poll, hooked into the input phase, advances curl, collects
 * what is over and passes it to Finish, which publishes the result and calls the completion.
 * Completions therefore run only from Poll. A Transfer owns its curl handle until Finish or the
 * destructor releases it, while the HttpCall is shared with the caller and may outlive both.
 */
#include "platform/net/http_service.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/core/world.h"
#include "platform/net/network_reachability.h"

namespace platform::net {

namespace {
CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

long Milliseconds(double seconds) {
    // Rounds up and keeps at least 1, because curl reads a timeout of 0 as no timeout at all;
    // 0.0004 s becomes 1 ms. The ceiling is one day, which fits a 32-bit long.
    return static_cast<long>(std::clamp(std::ceil(seconds * 1000), 1.0, 24.0 * 3600 * 1000));
}

// Sorts curl's codes into "offline" and "reached but failed". TLS and protocol errors fall to the
// default, since they say something other than a missing network.
bool NoServerReached(CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return true;
    default:
        return false;
    }
}

// One part of a URL as curl reads it, so our checks see what the transfer will use; empty if unreadable.
std::string UrlPart(const std::string& url, CURLUPart part) {
    CURLU* parsed = curl_url();
    char* value = nullptr;
    const bool found = parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                       curl_url_get(parsed, part, &value, 0) == CURLUE_OK;
    // The text is copied before curl_free releases curl's buffer. Both cleanup calls accept null,
    // so the failure paths need no branches.
    std::string text = found ? value : "";
    curl_free(value);
    curl_url_cleanup(parsed);
    return text;
}

bool IsLoopbackHost(const std::string& url) {
    const std::string name = UrlPart(url, CURLUPART_HOST);
    in_addr v4{};
    if (::inet_pton(AF_INET, name.c_str(), &v4) == 1) return ntohl(v4.s_addr) >> 24 == 127;
    return name == "localhost" || name == "[::1]" || name == "::1";
}

std::string Seconds(double seconds) {
    // to_string gives six decimals, so 0.4 is "0.400000" and trims to "0.4". For 10 the trimming
    // stops at the point, leaving "10.", and the next line removes the point; the zero of the 10
    // is kept.
    std::string text = std::to_string(seconds);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text + " s";
}
} // namespace

// Curl keeps raw pointers to this object and to errorText, so it must not move while its handle
// lives; that is why transfers are held by unique_ptr and only the pointers change containers.
struct HttpService::Transfer {
    std::shared_ptr<HttpCall> call;
    std::string url;
    HttpLimits limits;
    CURL* easy = nullptr;
    bool added = false;
    bool overLimit = false;
    std::string startError;
    bool startUnreachable = false;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // A body of exactly maxBodyBytes passes. Returning fewer bytes than offered makes curl
        // abort with a general write error, so overLimit records the real cause for Result.
        if (t.body.size() + bytes > t.limits.maxBodyBytes) {
            t.overLimit = true;
            return 0;
        }
        t.body.append(data, bytes);
        return bytes;
    }

    void Configure() {
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        // Keeps curl from using signals for timeouts, which would be unsafe in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // A secure request is never led by a redirect onto plain HTTP.
        const bool secure = UrlPart(url, CURLUPART_SCHEME) == "https";
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(limits.timeoutSeconds));
        // Stops early when the server announces too large a length; Write covers answers whose
        // length isn't known beforehand.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Brimstall");
    }

    // Must run while the easy handle is alive, as it queries the status from it. On success it
    // moves the body out, so it can be called once per transfer.
    HttpResult Result(CURLcode code) {
        HttpResult result;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // Tested first because an answer cut off by Write arrives here as an ordinary curl error.
        // Status stays 0 in this and the other transport failures, even if headers with a status
        // had come in.
        if (overLimit || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = "the answer is larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            result.error = "no answer within " + Seconds(limits.timeoutSeconds);
            result.unreachable = true;
        } else if (code != CURLE_OK) {
            result.error = errorText[0] ? errorText : curl_easy_strerror(code);
            result.unreachable = NoServerReached(code);
        } else if (status >= 400) {
            result.status = status;
            result.error = "the server answered with status " + std::to_string(status);
        } else {
            result.ok = true;
            result.status = status;
            result.body = std::move(body);
        }
        return result;
    }
};

HttpService::HttpService(World& world) : world_(world) {
    // Curl's global setup is per process, while each world has a service of its own.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
}

// Handles leave the multi handle before either is freed. Calls still pending are dropped: they
// never become done and their completions don't run.
HttpService::~HttpService() {
    for (const auto& t : transfers_) {
        if (t->added) curl_multi_remove_handle(Multi(multi_), t->easy);
        if (t->easy) curl_easy_cleanup(t->easy);
    }
    if (multi_) curl_multi_cleanup(Multi(multi_));
}

HttpService& HttpService::Of(World& world) {
    if (HttpService* existing = world.service<HttpService>()) return *existing;
    HttpService& service = world.AddService(std::make_shared<HttpService>(world));
    // Reached only when the service is new, so a world gets one hook. The hook holds a plain
    // reference, so the service must stay alive as long as the hook can run.
    world.AddFrameHook(FramePhase::Input, [&service](float) { service.Poll(); });
    return service;
}

std::shared_ptr<HttpCall> HttpService::Get(const std::string& url, std::function<void(const HttpResult&)> completion) {
    // The limits are copied into the request, so changing the service's limits later affects new
    // requests only.
    return Get(url, limits, std::move(completion));
}

std::shared_ptr<HttpCall> HttpService::Get(const std::string& url, const HttpLimits& requestLimits,
                                           std::function<void(const HttpResult&)> completion) {
    auto call = std::make_shared<HttpCall>();
    call->completion_ = std::move(completion);
    auto transfer = std::make_unique<Transfer>();
    transfer->call = call;
    transfer->url = url;
    transfer->limits = requestLimits;
    transfer->easy = curl_easy_init();
    if (!multi_ || !transfer->easy) {
        // A start error is only noted here; the transfer is still queued, and the next Poll
        // reports it like any other failure. That keeps the completion out of this call.
        transfer->startError = "the HTTP client could not be set up";
    } else if (url.empty()) {
        transfer->startError = "no address was given";
    } else if (NetworkReachability::Of(world_).onlyLoopback && !IsLoopbackHost(url)) {
        transfer->startError = "only loopback addresses are reached in this world";
        transfer->startUnreachable = true;
    } else {
        transfer->Configure();
        const CURLMcode added = curl_multi_add_handle(Multi(multi_), transfer->easy);
        transfer->added = added == CURLM_OK;
        if (!transfer->added) transfer->startError = curl_multi_strerror(added);
    }
    transfers_.push_back(std::move(transfer));
    return call;
}

void HttpService::Poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(multi_), &running);

    // Taken out before any completion runs: a completion may start the next request.
    std::vector<std::pair<std::unique_ptr<Transfer>, HttpResult>> over;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Transfers without a handle can't match, since a message always names a real one.
        const auto it = std::find_if(transfers_.begin(), transfers_.end(),
                                     [&](const auto& t) { return t->easy == message->easy_handle; });
        if (it == transfers_.end()) continue;
        // The result is taken before the transfer is moved, and the message isn't used after this
        // iteration.
        HttpResult result = (*it)->Result(message->data.result);
        over.emplace_back(std::move(*it), std::move(result));
        transfers_.erase(it);
    }
    // Picks up what curl sends no message for: requests cancelled midway and those that never
    // started. Cancellation wins if both apply, and it doesn't count as unreachable.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        Transfer& t = **it;
        if (t.call->cancelled() || !t.startError.empty()) {
            HttpResult result;
            result.error = t.call->cancelled() ? "the request was cancelled" : t.startError;
            result.unreachable = !t.call->cancelled() && t.startUnreachable;
            over.emplace_back(std::move(*it), std::move(result));
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [transfer, result] : over) Finish(*transfer, std::move(result));
}

void HttpService::Finish(Transfer& transfer, HttpResult result) {
    if (transfer.added) curl_multi_remove_handle(Multi(multi_), transfer.easy);
    if (transfer.easy) curl_easy_cleanup(transfer.easy);
    transfer.added = false;
    transfer.easy = nullptr;
    HttpCall& call = *transfer.call;
    // The result and the done flag are set before the completion, so code that looks at the call
    // from inside it sees a finished one.
    call.result_ = std::move(result);
    call.done_ = true;
    if (call.completion_ && !call.cancelled()) call.completion_(call.result_);
    // Frees whatever the completion captured; one that holds its own call would otherwise keep it
    // alive forever.
    call.completion_ = nullptr;
}

} // namespace platform::net
