/*
 * Runs a small HTTP server on the loopback address, with one background thread polling
 * non-blocking sockets. Callers set the answer, the delay and the closing flag under mutex_; Serve
 * copies the answer into a connection once its request headers are complete, so later changes do
 * not touch it. Closing sets the flag and writes a byte to the wake pipe, which ends the current
 * poll at once. The destructor joins the thread before it closes the pipe.
 */
#include "platform/testing/local_time_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "platform/math/civil_date.h"

namespace platform::testing {

namespace {
using Clock = std::chrono::steady_clock;

// A connection has two phases: received grows until the blank line after the headers, then
// answered turns true and silent, reply and due become valid. So answered means that the reply is
// chosen, not that it is sent.
struct Connection {
    int fd = -1;
    std::string received;
    bool answered = false;
    Clock::time_point due{};
    std::string reply;
    bool silent = false;
};

std::string StatusLine(int status) {
    switch (status) {
        case 200: return "200 OK";
        case 404: return "404 Not Found";
        case 429: return "429 Too Many Requests";
        case 500: return "500 Internal Server Error";
        case 503: return "503 Service Unavailable";
        default: return std::to_string(status) + " Status";
    }
}

std::string Reply(int status, const std::string& body) {
    return "HTTP/1.1 " + StatusLine(status) + "\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Takes the text between the first two spaces: "GET /a HTTP/1.1" gives "/a". With fewer than two
// spaces the result is empty.
std::string PathOf(const std::string& request) {
    const auto start = request.find(' ');
    const auto end = start == std::string::npos ? start : request.find(' ', start + 1);
    return end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
}
} // namespace

std::string IsoDateTime(std::int64_t unixSeconds, int offsetMinutes) {
    const std::int64_t local = unixSeconds + std::int64_t{offsetMinutes} * 60;
    std::int64_t days = local / 86400;
    std::int64_t secs = local % 86400;
    // Integer division rounds towards zero, so moments before 1970 borrow a day: 0 seconds at -120
    // minutes is -7200, which becomes day -1 and 79200 seconds, written 1969-12-31T22:00:00-02:00.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    const CivilDate date = CivilFromDays(days);
    const int offset = std::abs(offsetMinutes);
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02dT%02lld:%02lld:%02lld%c%02d:%02d", static_cast<long long>(date.year),
                  date.month, date.day, static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                  static_cast<long long>(secs % 60), offsetMinutes < 0 ? '-' : '+', offset / 60, offset % 60);
    return text;
}

LocalTimeServer::LocalTimeServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back after the bind.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wake_, O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::runtime_error("the local time server cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // The default answer is set before the thread starts, so even the first request finds one.
    AnswerTime(1740823200);
    thread_ = std::thread([this] { Serve(); });
}

LocalTimeServer::~LocalTimeServer() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    [[maybe_unused]] const auto written = ::write(wake_[1], "x", 1);
    thread_.join();
    if (listener_ >= 0) ::close(listener_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

std::string LocalTimeServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

void LocalTimeServer::SetAnswer(Answer answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
}

void LocalTimeServer::AnswerTime(std::int64_t unixSeconds, int offsetMinutes) {
    SetAnswer({200, "{\"datetime\":\"" + IsoDateTime(unixSeconds, offsetMinutes) + "\",\"timeZone\":\"UTC\"}", false});
}

void LocalTimeServer::AnswerBody(std::string body) { SetAnswer({200, std::move(body), false}); }

void LocalTimeServer::AnswerStatus(int status) { SetAnswer({status, "{\"error\":\"no time here\"}", false}); }

void LocalTimeServer::AnswerAfter(double seconds) {
    std::lock_guard lock(mutex_);
    delaySeconds_ = seconds;
}

void LocalTimeServer::AnswerNothing() { SetAnswer({200, "", true}); }

void LocalTimeServer::Close() {
    std::lock_guard lock(mutex_);
    closing_ = true;
    [[maybe_unused]] const auto written = ::write(wake_[1], "x", 1);
}

std::vector<LocalTimeServer::Request> LocalTimeServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

std::size_t LocalTimeServer::requestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

void LocalTimeServer::Serve() {
    std::map<int, Connection> connections;
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (closing_) break;
        }
        // Slots 0 and 1 stay fixed for the wake pipe and the listener, and connections start at 2;
        // the loops below rely on this. Answered connections are left out, since a client that
        // hung up would make poll return at once on every round.
        std::vector<pollfd> watched{{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const auto& [fd, c] : connections) {
            if (!c.answered) watched.push_back({fd, POLLIN, 0});
        }
        int waitMs = 50;
        const auto now = Clock::now();
        for (const auto& [fd, c] : connections) {
            if (c.answered && !c.silent) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c.due - now).count();
                // Keeps the wait between 1 and 50 ms: a reply due in 20 ms gives 20, an overdue
                // one gives 1. The lower bound matters because a negative timeout makes poll wait
                // without limit.
                waitMs = std::min<int>(waitMs, std::max<int>(1, static_cast<int>(left)));
            }
        }
        ::poll(watched.data(), watched.size(), waitMs);
        if (watched[1].revents & POLLIN) {
            for (int fd; (fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
                connections[fd].fd = fd;
            }
        }
        for (std::size_t i = 2; i < watched.size(); ++i) {
            if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Connection& c = connections.at(watched[i].fd);
            char buffer[2048];
            const auto got = ::read(c.fd, buffer, sizeof buffer);
            if (got <= 0) {
                ::close(c.fd);
                connections.erase(c.fd);
                continue;
            }
            c.received.append(buffer, static_cast<std::size_t>(got));
            // Headers may arrive in several pieces, so the search covers everything received so
            // far.
            if (c.received.find("\r\n\r\n") == std::string::npos) continue;
            std::lock_guard lock(mutex_);
            requests_.push_back({PathOf(c.received), Clock::now()});
            c.answered = true;
            c.silent = answer_.silent;
            c.reply = Reply(answer_.status, answer_.body);
            c.due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(delaySeconds_));
        }
        for (auto it = connections.begin(); it != connections.end();) {
            Connection& c = it->second;
            if (c.answered && !c.silent && Clock::now() >= c.due) {
                // MSG_NOSIGNAL turns a client that hung up into an error return instead of a
                // SIGPIPE, which by default ends the process. A partial send drops just the bytes
                // taken, and an error other than EAGAIN closes the connection.
                const auto sent = ::send(c.fd, c.reply.data(), c.reply.size(), MSG_NOSIGNAL);
                if (sent > 0) c.reply.erase(0, static_cast<std::size_t>(sent));
                // What the socket would not take yet goes on the next round.
                if (sent < 0 && errno == EAGAIN) {
                    ++it;
                    continue;
                }
                if (sent > 0 && !c.reply.empty()) {
                    ++it;
                    continue;
                }
                ::close(c.fd);
                it = connections.erase(it);
            } else {
                // Still reading, not yet due, or silent. A silent connection stays open until the
                // server closes, so its client waits rather than seeing a hang-up.
                ++it;
            }
        }
    }
    for (const auto& [fd, c] : connections) ::close(fd);
    std::lock_guard lock(mutex_);
    ::close(listener_);
    // Keeps the destructor from closing the same descriptor number again, which the process may
    // have reused by then.
    listener_ = -1;
}

} // namespace platform::testing
