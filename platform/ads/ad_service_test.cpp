/*
 * Checks the ad service's timing, consent flow and record limits by stepping a headless world by
 * hand. A test sets the service's settings, makes a request, advances frames and then compares
 * what the completions left in the heard list, the consent state or the records. The consent calls
 * find the service through the current world while the fixture asks for it by world, so both
 * routes must lead to the same object.
 */
#include "platform/ads/ad_service.h"

#include <gtest/gtest.h>

#include "platform/ads/consent.h"
#include "platform/testing/headless_world.h"

namespace platform::ads {
namespace {

// The world has to stay declared before the service reference, which is initialised from it.
struct AdServiceTest : ::testing::Test {
    testing::HeadlessWorld world{0.05f};
    AdService& service = AdService::Of(world.world());
    std::vector<std::string> heard;

    // Makes a completion that logs its label, followed by the error text when there is one:
    // Note("update") failing with "offline" logs "update: offline". It captures the fixture, so it
    // must not run after the test has ended.
    ErrorCompletion Note(std::string what) {
        return [this, what](const std::optional<FormError>& error) { heard.push_back(what + (error ? ": " + error->message : "")); };
    }
};

TEST_F(AdServiceTest, CompletionsArriveOnALaterFrameAfterTheirLatencyAndNeverInsideTheRequest) {
    service.settings.latencySeconds = 0;
    service.settings.startUpSeconds = 0.3f;
    service.SetRaiseAdEventsOnMainThread(true);
    int started = 0;
    service.Initialize([&](const InitializationStatus& status) {
        ++started;
        EXPECT_FALSE(status.readySources.empty());
    });
    service.Initialize([&](const InitializationStatus&) { ++started; });
    ConsentInformation::Update({}, Note("updated"));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(started, 0);

    // Time adds up from the requests: 0.05 s after this step, 0.25 s after the next advance and
    // 0.35 s after the last, so the 0.3 s start-up falls due only in the last one.
    world.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"updated"}) << "no latency still means a later frame";
    EXPECT_EQ(started, 0);
    world.StepSeconds(0.2);
    EXPECT_EQ(started, 0);
    world.StepSeconds(0.1);
    EXPECT_EQ(started, 2) << "every start-up request gets its completion";
    EXPECT_EQ(service.requests(), (std::vector<std::string>{"main-thread events on", "start-up", "start-up",
                                                            "consent update (under age of consent: false)"}));
    EXPECT_FALSE(world.log().Contains(LogLevel::Warning, "main-thread"));
}

TEST_F(AdServiceTest, AStartUpBeforeTheMainThreadSwitchIsWarnedAbout) {
    service.Initialize({});
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "without main-thread events"));
}

TEST_F(AdServiceTest, TheConsentUpdateFindsOutWhatTheServiceIsSetTo) {
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(ConsentInformation::IsConsentFormAvailable());
    service.settings.consentRequired = true;
    ConsentInformation::Update({true}, Note("updated"));
    world.StepSeconds(0.2);
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Required);
    EXPECT_TRUE(ConsentInformation::IsConsentFormAvailable());
    EXPECT_EQ(service.requests().back(), "consent update (under age of consent: true)");
}

TEST_F(AdServiceTest, EachStepFailsWithItsConfiguredError) {
    service.settings.updateError = "offline";
    ConsentInformation::Update({}, Note("update"));
    world.StepSeconds(0.2);
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Unknown);

    // The failed update left the form flag false, which makes this load fail although no load
    // error is set.
    std::optional<FormError> loadError;
    ConsentForm::Load([&](std::shared_ptr<ConsentForm> form, const std::optional<FormError>& error) {
        EXPECT_FALSE(form);
        loadError = error;
    });
    world.StepSeconds(0.2);
    ASSERT_TRUE(loadError) << "no update, so no form";

    service.settings = {};
    service.settings.formLoadError = "form lost";
    ConsentInformation::Update({}, {});
    world.StepSeconds(0.2);
    ConsentForm::Load([&](std::shared_ptr<ConsentForm>, const std::optional<FormError>& error) { loadError = error; });
    world.StepSeconds(0.2);
    EXPECT_EQ(loadError->message, "form lost");

    // The load error is still set here, but showing does not look at it, so only the show error is
    // reported.
    service.settings.formShowError = "cannot show";
    ConsentForm().Show(Note("show"));
    world.StepSeconds(0.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"update: offline", "show: cannot show"}));
    EXPECT_FALSE(service.formShown());
}

TEST_F(AdServiceTest, AShownFormWaitsForItsDismissalWhichSetsTheStatus) {
    service.settings.consentRequired = true;
    // Zero turns self-closing off, so the form stays up through the five seconds below and the
    // second show is refused.
    service.settings.formDismissSeconds = 0;
    service.settings.statusAfterDismiss = ConsentStatus::Obtained;
    ConsentInformation::Update({}, {});
    world.StepSeconds(0.2);
    ConsentForm form;
    form.Show(Note("dismissed"));
    form.Show(Note("again"));
    world.StepSeconds(5);
    EXPECT_TRUE(service.formShown());
    EXPECT_EQ(heard, std::vector<std::string>{"again: A consent form is already on screen"});

    service.DismissConsentForm();
    EXPECT_EQ(ConsentInformation::ConsentStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(heard.size(), 1u) << "the completion waits for the main loop";
    world.Step();
    EXPECT_EQ(heard.back(), "dismissed");
    EXPECT_FALSE(service.formShown());
}

TEST_F(AdServiceTest, AShownFormClosesItselfAfterTheSetDelay) {
    service.settings.formDismissSeconds = 1;
    // The temporary form may die right after the call, since the pending completion does not refer
    // to it.
    ConsentForm().Show(Note("dismissed"));
    world.StepSeconds(0.9);
    EXPECT_TRUE(service.formShown());
    world.StepSeconds(0.3);
    EXPECT_FALSE(service.formShown());
    EXPECT_EQ(heard, std::vector<std::string>{"dismissed"});
}

TEST_F(AdServiceTest, ALongRunKeepsOnlyTheLatestRecordsButCountsEveryLoad) {
    // Units 0 to 299 plus the last one make 301 loads; keeping 256 drops the first 45, so the
    // oldest left is unit 45. The counts per kind are not trimmed and still read 300 and 1.
    const int asked = static_cast<int>(AdService::kKeptRecords) + 44;
    for (int i = 0; i < asked; ++i) service.Load(AdKind::Interstitial, "unit " + std::to_string(i), {}, [](const LoadOutcome&) {});
    service.Load(AdKind::Rewarded, "last", {}, [](const LoadOutcome&) {});
    world.StepSeconds(0.5);
    EXPECT_EQ(service.loads().size(), AdService::kKeptRecords);
    EXPECT_EQ(service.loads().front().adUnitId, "unit 45");
    EXPECT_EQ(service.loads().back().adUnitId, "last");
    EXPECT_EQ(service.loadCount(AdKind::Interstitial), asked);
    EXPECT_EQ(service.loadCount(AdKind::Rewarded), 1);
    EXPECT_EQ(service.requests().size(), AdService::kKeptRecords);
    EXPECT_EQ(service.requests().back(), "rewarded load for last");
}

} // namespace
} // namespace platform::ads
