/*
 * Fits the shared full-screen loader to the two rewarded kinds, rewarded ads and rewarded
 * interstitials. The start step of the kept object chooses the unit, then starts the first load
 * and the limiter, and a finished load comes back through the completion to be held. A show hands
 * the held ad a reward handler, which logs the reward and raises the broadcast, so whoever pays
 * out the reward listens there. The two classes match step for step and differ in ad type, log
 * lines, first delay, limiter period and the order of reload and log.
 */
#include "launch/ads/rewarded_loaders.h"

#include "launch/ads/single_loader.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/text/format.h"

namespace Velmora::Brimstall {

namespace ads = platform::ads;

namespace {
// Ad must be the type the calling loader requests, because the cast from the shared ad type is not
// checked at run time. Callers also make sure first that an ad is held and ready.
template <class Ad>
void ShowWithReward(const std::shared_ptr<ads::FullScreenAd>& held, const char* rewardLog, platform::Event<>& broadcast) {
    // The handler runs later, after this function has returned. The log text must therefore be a
    // literal or live as long, and the broadcast, held by reference, must outlive the ad.
    std::static_pointer_cast<Ad>(held)->Show([rewardLog, &broadcast](const ads::Reward& reward) {
        // With a reward of type "coins" and amount 10, the rewarded loader's line ends in "Type:
        // coins, amount: 10."
        platform::Debug::Log(platform::Format(rewardLog, reward.type, reward.amount));
        // Raised without the type or the amount, so listeners learn that a reward was earned but
        // not how much. Closing the ad does not raise it; only this handler does.
        broadcast.Raise();
    });
}
} // namespace

void RewardedLoader::Awake() { MakeSingleLoader(*this); }

void RewardedLoader::Start() {
    // A copy that is not kept stops here, so it starts no load and no limiter of its own.
    if (instance.get() != this) return;
    // Must precede the first load, which passes the chosen unit to the platform.
    ChooseUnit();
    StartFirstLoad();
    StartLimiter();
}

void RewardedLoader::ShowRewarded() {
    // Without a ready ad the call ends with no log line and no broadcast, so a caller waiting for
    // the reward hears nothing.
    if (!AdReady()) return;
    ShowWithReward<ads::RewardedAd>(heldAd(), "Rewarded ad rewarded the user. Type: {0}, amount: {1}.", rewardReceiverBroadcast);
}

const FullScreenLoaderProfile& RewardedLoader::profile() const {
    // The values follow the order of the profile's fields. The first load comes 0.04 seconds after
    // the start step and the limiter resets every 58 seconds. A cap of 5 lets six failed shows
    // reload between resets, at counts 0 to 5. The flags ask for the request keyword and put the
    // log line before the reload.
    static const FullScreenLoaderProfile p{ads::AdKind::Rewarded,
                                           0.04f,
                                           58,
                                           5,
                                           true,
                                           false,
                                           false,
                                           "RewardedVideo Reload count reset",
                                           "Loading the rewarded ad.",
                                           "Rewarded ad failed to load an ad with error : ",
                                           "Rewarded ad loaded with response : ",
                                           "Rewarded ad paid {0} {1}.",
                                           "Rewarded ad recorded an impression.",
                                           "Rewarded ad was clicked.",
                                           "Rewarded ad full screen content opened.",
                                           "Rewarded ad full screen content closed.",
                                           "Rewarded ad failed to open full screen content with error : "};
    return p;
}

void RewardedLoader::Request(const ads::AdRequest& request, Completion completion) {
    // The completion is moved into the handler, as the answer may come after this call has ended.
    // The typed ad then converts to the shared ad type that the completion takes.
    ads::RewardedAd::Load(_adUnitId, request, [completion = std::move(completion)](std::shared_ptr<ads::RewardedAd> ad,
                                                                                    const std::optional<ads::AdError>& error) {
        completion(std::move(ad), error);
    });
}

template <class T>
void RewardedLoader::Describe(T& type) {
    type.Field("rewardedAdUnitId_Android", &RewardedLoader::rewardedAdUnitId_Android)
        .Field("rewardedAdUnitId_iOS", &RewardedLoader::rewardedAdUnitId_iOS)
        .Field("testAds", &RewardedLoader::testAds)
        .Operation("ReloadLimiterReset", &RewardedLoader::ReloadLimiterReset)
        .Operation("LoadRewardedAd", &RewardedLoader::LoadRewardedAd)
        .Operation("ShowRewarded", &RewardedLoader::ShowRewarded);
}

void RewardedInterstitialLoader::Awake() { MakeSingleLoader(*this); }

void RewardedInterstitialLoader::Start() {
    // Same guard as in the rewarded loader, but against this class's own handle, so one loader of
    // each kind can run side by side.
    if (instance.get() != this) return;
    ChooseUnit();
    StartFirstLoad();
    StartLimiter();
}

void RewardedInterstitialLoader::ShowRewardedInterstitialAd() {
    if (!AdReady()) return;
    // Names its own ad type, matching what Request below loads; the two have to change together.
    ShowWithReward<ads::RewardedInterstitialAd>(heldAd(), "Rewarded interstitial ad rewarded the user. Type: {0}, amount: {1}.",
                                                rewardReceiverBroadcast);
}

const FullScreenLoaderProfile& RewardedInterstitialLoader::profile() const {
    // Unlike the rewarded loader, both order flags are true: on a close or a failed show the next
    // load is asked for before the event's own line is written. The reset line is the same text as
    // the rewarded loader's, so the log alone does not tell which of the two was reset.
    static const FullScreenLoaderProfile p{ads::AdKind::RewardedInterstitial,
                                           0.06f,
                                           57,
                                           5,
                                           true,
                                           true,
                                           true,
                                           "RewardedVideo Reload count reset",
                                           "Loading the rewarded interstitial ad.",
                                           "rewarded interstitial ad failed to load an ad with error : ",
                                           "Rewarded interstitial ad loaded with response : ",
                                           "Rewarded interstitial ad paid {0} {1}.",
                                           "Rewarded interstitial ad recorded an impression.",
                                           "Rewarded interstitial ad was clicked.",
                                           "Rewarded interstitial ad full screen content opened.",
                                           "Rewarded interstitial ad full screen content closed.",
                                           "Rewarded interstitial ad failed to open full screen content with error : "};
    return p;
}

void RewardedInterstitialLoader::Request(const ads::AdRequest& request, Completion completion) {
    ads::RewardedInterstitialAd::Load(_adUnitId, request,
                                      [completion = std::move(completion)](std::shared_ptr<ads::RewardedInterstitialAd> ad,
                                                                           const std::optional<ads::AdError>& error) {
                                          // An empty ad or an error is passed on as it is; the
                                          // shared loader logs the failure and holds nothing new.
                                          completion(std::move(ad), error);
                                      });
}

// Registers the loader's settings and the calls that can be made by name. The base's reset is
// listed here as well, because the limiter starts it by the name "ReloadLimiterReset".
template <class T>
void RewardedInterstitialLoader::Describe(T& type) {
    type.Field("rewardedIntertitialAdUnitId_Android", &RewardedInterstitialLoader::rewardedIntertitialAdUnitId_Android)
        .Field("rewardedInterstitialAdUnitId_iOS", &RewardedInterstitialLoader::rewardedInterstitialAdUnitId_iOS)
        .Field("testAds", &RewardedInterstitialLoader::testAds)
        .Operation("ReloadLimiterReset", &RewardedInterstitialLoader::ReloadLimiterReset)
        .Operation("LoadRewardedInterstitialAd", &RewardedInterstitialLoader::LoadRewardedInterstitialAd)
        .Operation("ShowRewardedInterstitialAd", &RewardedInterstitialLoader::ShowRewardedInterstitialAd);
}

BRIM_REGISTER_TYPE(RewardedLoader);
BRIM_REGISTER_TYPE(RewardedInterstitialLoader);

} // namespace Velmora::Brimstall
