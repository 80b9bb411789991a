/*
 * Drives the HTTP service through a headless world against a local server, in real time. Pump
 * steps frames until a call is done, while single calls to Step check what one poll must settle.
 * The tests cover delivery in a later frame, limits and failures, cancelling, refused schemes and
 * the loopback-only mode. Each test or table case builds a new world and server, so limits and
 * flags don't leak between them.
 */
#include "platform/net/http_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/net/network_reachability.h"
#include "platform/testing/headless_world.h"
#include "platform/testing/local_time_server.h"

namespace platform::net {
namespace {

using Clock = std::chrono::steady_clock;

// Steps frames in real time until the call is over; also the longest frame seen.
struct Pump {
    testing::HeadlessWorld& world;
    double longestFrameSeconds = 0;

    // Bounded by wall time, not by a frame count, because the server answers in real time. A call
    // that is already done returns true without a step.
    bool Until(const HttpCall& call, double wallSeconds = 5) {
        const auto end = Clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!call.done() && Clock::now() < end) {
            const auto before = Clock::now();
            world.Step();
            // Only Step is timed; the sleep after it, which keeps the loop from spinning, is left
            // out so that it can't hide or imitate a slow frame.
            longestFrameSeconds = std::max(longestFrameSeconds, std::chrono::duration<double>(Clock::now() - before).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return call.done();
    }
};

TEST(HttpService, AnswerArrivesInALaterFrameOnTheMainLoop) {
    testing::HeadlessWorld world;
    testing::LocalTimeServer server;
    // The first number is 10:00 UTC as a Unix time and 120 is the offset in minutes, hence 12:00
    // at +02:00 in the body expected below.
    server.AnswerTime(1740823200, 120);
    HttpService& http = HttpService::Of(world.world());
    // No frame has this number, so it still reads -1 if the completion hasn't run.
    long completedInFrame = -1;
    const auto call = http.Get(server.Url(), [&](const HttpResult&) { completedInFrame = world.world().time().frameCount; });
    EXPECT_FALSE(call->done());
    EXPECT_EQ(completedInFrame, -1) << "never inside the call that asked";
    Pump pump{world};
    ASSERT_TRUE(pump.Until(*call));
    EXPECT_TRUE(call->result().ok) << call->result().error;
    EXPECT_EQ(call->result().status, 200);
    EXPECT_EQ(call->result().body, R"({"datetime":"2025-03-01T12:00:00+02:00","timeZone":"UTC"})");
    EXPECT_GE(completedInFrame, 1);
    // An assertion that stops the test, since the next line indexes the first request.
    ASSERT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/api/Time/current/ip");
    EXPECT_EQ(http.pending(), 0u);
}

TEST(HttpService, LimitsAndFailuresEndTheRequestWithoutHoldingAFrame) {
    struct Case {
        const char* name;
        std::function<void(testing::LocalTimeServer&)> arrange;
        bool ok;
        long status;
        const char* error;
        bool unreachable;
    };
    // Larger than the 4096 bytes allowed below. One case captures it by reference, so it has to
    // outlive the table.
    const std::string oversize(5000, 'x');
    const std::vector<Case> cases{
        {"within the limits", [](auto& s) { s.AnswerBody("{\"datetime\":\"2025-03-01T10:00:00Z\"}"); }, true, 200, "", false},
        {"slow but within the timeout", [](auto& s) { s.AnswerAfter(0.1); }, true, 200, "", false},
        {"error status", [](auto& s) { s.AnswerStatus(500); }, false, 500, "the server answered with status 500", false},
        {"not found", [](auto& s) { s.AnswerStatus(404); }, false, 404, "the server answered with status 404", false},
        {"body over the limit", [&](auto& s) { s.AnswerBody(oversize); }, false, 0, "the answer is larger than 4096 bytes", false},
        {"slower than the timeout", [](auto& s) { s.AnswerAfter(2); }, false, 0, "no answer within 0.4 s", true},
        {"no answer at all", [](auto& s) { s.AnswerNothing(); }, false, 0, "no answer within 0.4 s", true},
        {"port closed", [](auto& s) { s.Close(); }, false, 0, "", true},
    };
    // The port-closed case leaves the expected error empty because that text comes from curl; it
    // is then only required not to be blank.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::HeadlessWorld world;
        testing::LocalTimeServer server;
        c.arrange(server);
        HttpService& http = HttpService::Of(world.world());
        // Set before Get, which copies the limits. The 0.4 s lies between the 0.1 s delay that
        // must succeed and the 2 s delay that must fail.
        http.limits = {.timeoutSeconds = 0.4, .maxBodyBytes = 4096};
        const auto started = Clock::now();
        const auto call = http.Get(server.Url());
        Pump pump{world};
        ASSERT_TRUE(pump.Until(*call));
        EXPECT_EQ(call->result().ok, c.ok) << call->result().error;
        EXPECT_EQ(call->result().unreachable, c.unreachable) << call->result().error;
        EXPECT_EQ(call->result().status, c.status);
        if (*c.error) {
            EXPECT_EQ(call->result().error, c.error);
        }
        if (!c.ok) {
            EXPECT_TRUE(call->result().body.empty());
            EXPECT_FALSE(call->result().error.empty());
        }
        // 1.5 s leaves room above the 0.4 s timeout yet is below the 2 s delay, so a request that
        // waited for the slow server would fail here.
        EXPECT_LT(std::chrono::duration<double>(Clock::now() - started).count(), 1.5) << "the timeout bounds every request";
        EXPECT_LT(pump.longestFrameSeconds, 0.1) << "a frame never waits on the network";
    }
}

TEST(HttpService, CancelledCallFinishesWithoutItsCompletion) {
    testing::HeadlessWorld world;
    testing::LocalTimeServer server;
    server.AnswerNothing();
    HttpService& http = HttpService::Of(world.world());
    bool completed = false;
    const auto call = http.Get(server.Url(), [&](const HttpResult&) { completed = true; });
    // The first step polls the request while it is still wanted; the server never answers, so it
    // stays pending. Cancel then only sets a flag, and the second step's poll finishes the call.
    world.Step();
    call->Cancel();
    world.Step();
    EXPECT_TRUE(call->done());
    EXPECT_FALSE(call->result().ok);
    EXPECT_FALSE(completed);
    EXPECT_EQ(http.pending(), 0u);
}

TEST(HttpService, OnlyWebAddressesAreFetchedAndHttpsNeverFallsBack) {
    testing::HeadlessWorld world;
    testing::LocalTimeServer server;
    HttpService& http = HttpService::Of(world.world());
    http.limits.timeoutSeconds = 1;
    // Passes Get's own checks and is refused by curl, whose allowed protocols are http and https.
    const auto file = http.Get("file:///etc/hostname");
    const auto empty = http.Get("");
    // The local server has no certificate: a secure request to it fails, it is never sent in plain.
    std::string secure = server.Url();
    // Position 4 is just behind "http", so the address becomes https with the same host and port.
    secure.insert(4, "s");
    const auto tls = http.Get(secure);
    Pump pump{world};
    // All three requests advance in the same polls, so the later waits may return at once.
    ASSERT_TRUE(pump.Until(*file));
    ASSERT_TRUE(pump.Until(*empty));
    ASSERT_TRUE(pump.Until(*tls));
    EXPECT_FALSE(file->result().ok);
    EXPECT_TRUE(file->result().body.empty());
    EXPECT_EQ(empty->result().error, "no address was given");
    EXPECT_FALSE(tls->result().ok);
    EXPECT_TRUE(tls->result().body.empty());
}

// A world kept off the network still reaches its own machine.
TEST(HttpService, OnlyLoopbackFailsEveryOtherAddressUnsent) {
    testing::HeadlessWorld world;
    testing::LocalTimeServer server;
    server.AnswerTime(1740823200);
    // Must come before the requests: Get reads the flag when it is called, and Poll doesn't look
    // at it again.
    NetworkReachability::Of(world.world()).onlyLoopback = true;
    HttpService& http = HttpService::Of(world.world());
    std::string byName = server.Url();
    byName.replace(byName.find("127.0.0.1"), 9, "localhost");
    const auto local = http.Get(byName);
    const auto away = http.Get("https://time.example.invalid/api/ip");
    // Starts like a loopback address but is an ordinary host name; a check on the prefix alone
    // would let it through.
    const auto lookalike = http.Get("http://127.0.0.1.example.invalid/api/ip");
    // One step is enough, as refused requests need nothing from the network.
    world.Step();
    ASSERT_TRUE(away->done()) << "never sent, so over at the first poll";
    ASSERT_TRUE(lookalike->done());
    for (const auto* call : {&away, &lookalike}) {
        EXPECT_FALSE((*call)->result().ok);
        EXPECT_TRUE((*call)->result().unreachable);
        EXPECT_EQ((*call)->result().error, "only loopback addresses are reached in this world");
    }
    Pump pump{world};
    ASSERT_TRUE(pump.Until(*local));
    EXPECT_TRUE(local->result().ok) << local->result().error;
}

} // namespace
} // namespace platform::net
