/*
 * Plays the part of an ad network inside one World, answering each ad kind as its AdBehaviour
 * says. Load, show and inspector callbacks are queued by Post and run by Deliver in a later frame,
 * while DismissConsentForm calls back directly. Ads and the ad inspector share one full-screen
 * place, and a request for it while it is taken is refused. Counters that change with each showing
 * let a timer notice that its ad or form has gone. Views and ads are listed by weak pointer, so
 * those lists keep nothing alive.
 */
#include "platform/ads/ad_service.h"

#include <algorithm>

#include "platform/ads/banner_view.h"
#include "platform/ads/full_screen_ad.h"
#include "platform/ads/test_ad_units.h"
#include "platform/core/world.h"

namespace platform::ads {

namespace {
// Half a microsecond of slack, as the step sequences have.
constexpr double kSlack = 5e-7;
constexpr const char* kLocalSource = "local stand-in";

// Hears the world's pause and resume for the app-state notifier.
class AppStateWatcher : public Component {
public:
    void OnApplicationPause(bool paused) override {
        AdService::Of(world()).NotifyAppState(paused ? AppState::Background : AppState::Foreground);
    }
};
} // namespace

AdService::AdService(World& world) : world_(world), overlay_(world) {
    for (int kind = 0; kind < kAdKindCount; ++kind) {
        // No ad network loads instantly; the views are quicker than the full-screen ads.
        const bool view = kind == static_cast<int>(AdKind::Banner) || kind == static_cast<int>(AdKind::MediumRectangle);
        behaviours_[kind].latencySeconds = view ? 0.1f : 0.3f;
    }
}

AdService::~AdService() = default;

AdService& AdService::Current() { return Of(World::Current()); }

AdService& AdService::Of(World& world) {
    // Only the first call for a world creates the service and adds the frame hook; a second hook
    // would call Deliver twice a frame.
    if (AdService* existing = world.service<AdService>()) return *existing;
    AdService& service = world.AddService(std::make_shared<AdService>(world));
    world.AddFrameHook(FramePhase::Input, [&service](float) { service.Deliver(); });
    return service;
}

void AdService::SetRaiseAdEventsOnMainThread(bool enabled) {
    mainThreadEvents_ = enabled;
    Record(enabled ? "main-thread events on" : "main-thread events off");
}

void AdService::Initialize(std::function<void(const InitializationStatus&)> completion) {
    Record("start-up");
    // Only a warning: start-up continues and the completion is still queued.
    if (!mainThreadEvents_) {
        world_.log().Write(LogLevel::Warning, "The ad service starts without main-thread events: set them first",
                           world_.time().frameCount);
    }
    Post(settings.startUpSeconds, [completion = std::move(completion)] {
        if (completion) completion(InitializationStatus{{kLocalSource}});
    });
}

void AdService::Post(float seconds, std::function<void()> action) {
    // A negative delay counts as zero, and even zero waits for a later frame because the asking
    // frame is stored too.
    queue_.push_back({world_.time().unscaledTime + std::max(seconds, 0.0f), world_.time().frameCount, std::move(action)});
}

void AdService::Deliver() {
    const double now = world_.time().unscaledTime;
    const long frame = world_.time().frameCount;
    // Both conditions must hold: an action posted with no delay in frame 7 is due by time at once
    // but runs in frame 8 at the earliest. The slack lets a delivery due at 10.3 run in a frame
    // whose clock reads 10.2999998.
    const auto isDue = [&](const Delivery& d) { return d.askedInFrame < frame && d.due <= now + kSlack; };
    // Taken out first: what a completion asks for waits for a later frame.
    std::vector<Delivery> due;
    std::copy_if(queue_.begin(), queue_.end(), std::back_inserter(due), isDue);
    std::erase_if(queue_, isDue);
    // Stable, so actions with the same due time run in the order they were posted.
    std::stable_sort(due.begin(), due.end(), [](const Delivery& a, const Delivery& b) { return a.due < b.due; });
    for (Delivery& d : due) d.action();
}

void AdService::ShowConsentForm(std::function<void()> onDismissed) {
    onFormDismissed_ = std::move(onDismissed);
    // The timer remembers this number. If form 1 is dismissed by hand the counter becomes 2, and a
    // new form makes it 3, so the first timer still holds 1 and cannot dismiss the new form.
    const long showing = ++formShowing_;
    if (settings.formDismissSeconds <= 0) return;
    Post(settings.formDismissSeconds, [this, showing] {
        if (showing == formShowing_) DismissConsentForm();
    });
}

void AdService::DismissConsentForm() {
    if (!onFormDismissed_) return;
    // The callback is taken out and the status updated before it runs, so it reads the new status
    // and may show another form without having that one's callback cleared.
    auto dismissed = std::move(onFormDismissed_);
    onFormDismissed_ = nullptr;
    ++formShowing_;
    consentStatus = settings.statusAfterDismiss;
    dismissed();
}

} // namespace platform::ads

namespace platform::ads {

namespace {
template <class T>
void KeepLatest(std::vector<T>& records, T record) {
    // At the limit the oldest record makes room, so the list stays in order of arrival.
    if (records.size() >= AdService::kKeptRecords) records.erase(records.begin());
    records.push_back(std::move(record));
}
} // namespace

void AdService::Record(std::string request) { KeepLatest(requests_, std::move(request)); }

void AdService::Keep(const std::shared_ptr<BannerView>& view) {
    // Expired entries are dropped at each addition, so the list does not grow with views long
    // gone.
    std::erase_if(views_, [](const std::weak_ptr<BannerView>& weak) { return weak.expired(); });
    views_.push_back(view);
}

std::vector<std::shared_ptr<BannerView>> AdService::bannerViews() const {
    std::vector<std::shared_ptr<BannerView>> held;
    for (const auto& weak : views_) {
        if (auto view = weak.lock()) held.push_back(std::move(view));
    }
    return held;
}

std::vector<std::shared_ptr<FullScreenAd>> AdService::liveAds() const {
    std::vector<std::shared_ptr<FullScreenAd>> live;
    for (const auto& weak : ads_) {
        // An ad can be destroyed while its owner still holds the pointer, so a successful lock
        // alone is not enough.
        if (auto ad = weak.lock(); ad && !ad->destroyed()) live.push_back(std::move(ad));
    }
    return live;
}

void AdService::Load(AdKind kind, const std::string& adUnitId, const AdRequest& request,
                     std::function<void(const LoadOutcome&)> completion) {
    KeepLatest(loads_, LoadRecord{kind, adUnitId, request.keywords});
    ++loadCounts_[static_cast<int>(kind)];
    // The counters go on rising after old entries have dropped out of loads_.
    ++loadsAsked_;
    Record(std::string(NameOf(kind)) + " load for " + adUnitId);
    // Latency is read now but the outcome is resolved on delivery, so a fill changed in between
    // decides this load as well.
    Post(behaviour(kind).latencySeconds, [this, kind, adUnitId, completion = std::move(completion)] {
        completion(Resolve(kind, adUnitId));
    });
}

LoadOutcome AdService::Resolve(AdKind kind, const std::string& adUnitId) {
    // Checked before the behaviour, so an empty id fails even when loads are set to fill.
    if (adUnitId.empty()) return {false, AdError{kInvalidRequest, "The ad unit id is empty."}, ""};
    const AdBehaviour& b = behaviour(kind);
    switch (b.fill) {
        case AdFill::NoFill: return {false, AdError{kNoFill, "No fill."}, ""};
        case AdFill::Failure: return {false, b.failure, ""};
        case AdFill::Nothing: return {false, std::nullopt, ""};
        case AdFill::Fill: break;
    }
    const bool test = TestAdUnits::Get().IsTestUnit(adUnitId);
    // The response number rises only on a fill, which gives each filled load its own description.
    return {true, std::nullopt,
            std::string("{source: ") + kLocalSource + ", format: " + NameOf(kind) + ", unit: " + adUnitId +
                ", response: " + std::to_string(++responses_) + (test ? ", test ad" : "") + "}"};
}

void AdService::Show(std::shared_ptr<FullScreenAd> ad, std::function<void(const Reward&)> onReward) {
    Record(std::string(NameOf(ad->kind())) + " show");
    if (ad->destroyed()) return;
    // The first error found wins: a set show failure, then an ad already shown, then a taken
    // screen. A refused show does not mark the ad as shown, so it can be tried again.
    std::optional<AdError> error = behaviour(ad->kind()).showFailure;
    if (!error && ad->shown()) error = AdError{kInternalError, "The ad has already been shown."};
    if (!error && (onScreen_ || inspectorOpen())) error = AdError{kInternalError, "Another ad is already on screen."};
    if (error) {
        Post(0, [ad, error = *error] { ad->Raise(ad->OnAdFullScreenContentFailed, error); });
        return;
    }
    ad->MarkShown();
    // This shared pointer keeps the ad alive while it is on screen, even if the caller lets go of
    // it.
    onScreen_ = ad;
    const long showing = ++showing_;
    overlay_.ShowFullScreen(std::string("Test ") + NameOf(ad->kind()) + " ad", [this] { ClickAd(); }, [this] { CloseAd(); });
    const AdBehaviour& b = behaviour(ad->kind());
    Post(0, [ad, value = AdValue{b.paidMicros, b.currencyCode}] {
        ad->Raise(ad->OnAdFullScreenContentOpened);
        ad->Raise(ad->OnAdImpressionRecorded);
        ad->Raise(ad->OnAdPaid, value);
    });
    if (onReward) {
        // Closing changes showing_, so an ad closed at 0.6 seconds with a reward set for 1.0 earns
        // nothing. The reward is posted before the automatic close, so with equal delays it is
        // delivered first.
        Post(b.rewardAfterSeconds, [this, ad, showing, reward = b.reward, onReward = std::move(onReward)] {
            if (showing == showing_ && !ad->destroyed()) onReward(reward);
        });
    }
    if (b.closeAfterSeconds > 0) {
        Post(b.closeAfterSeconds, [this, showing] {
            if (showing == showing_) CloseAd();
        });
    }
}

void AdService::EndShowing() {
    onScreen_.reset();
    ++showing_;
    overlay_.HideFullScreen();
}

void AdService::CloseAd() {
    if (!onScreen_) return;
    // Copied first because EndShowing clears onScreen_, and the closed event still needs the ad.
    std::shared_ptr<FullScreenAd> ad = onScreen_;
    EndShowing();
    Post(0, [ad] { ad->Raise(ad->OnAdFullScreenContentClosed); });
}

void AdService::ClickAd() {
    if (!onScreen_) return;
    Post(0, [ad = onScreen_] { ad->Raise(ad->OnAdClicked); });
}

void AdService::Forget(const FullScreenAd& ad) {
    // Ends the showing without a closed event, unlike CloseAd, and its pending reward and close
    // timers no longer match.
    if (onScreen_.get() == &ad) EndShowing();
    std::erase_if(ads_, [&ad](const std::weak_ptr<FullScreenAd>& weak) {
        auto held = weak.lock();
        return !held || held.get() == &ad;
    });
}

void AdService::NotifyAppState(AppState state) {
    Record(std::string("app state ") + NameOf(state));
    Post(0, [this, state] { appStateChanged_.Raise(state); });
}

void AdService::WatchApplicationPause() {
    // One watcher is enough, since it is kept across scenes; a second would report each change
    // twice.
    if (watchingPause_) return;
    watchingPause_ = true;
    GameObject* watcher = world_.CreateObject("Ad Service App State");
    watcher->AddComponent<AppStateWatcher>();
    world_.DontDestroyOnLoad(*watcher);
}

void AdService::OpenAdInspector(std::function<void(const std::optional<AdError>&)> completion) {
    Record("ad inspector");
    if (onScreen_ || inspectorOpen()) {
        Post(0, [completion = std::move(completion)] {
            if (completion) completion(AdError{kInternalError, "Another ad is already on screen."});
        });
        return;
    }
    // An empty function means that no inspector is open, so a caller without a completion gets one
    // that does nothing.
    onInspectorClosed_ = completion ? std::move(completion) : [](const std::optional<AdError>&) {};
    overlay_.ShowFullScreen("Ad inspector: " + std::to_string(liveAds().size()) + " full-screen ads loaded, " +
                                std::to_string(loadsAsked_) + " loads asked for",
                            [] {}, [this] { CloseAdInspector(); });
}

void AdService::CloseAdInspector(std::optional<AdError> error) {
    if (!onInspectorClosed_) return;
    // Taken out before the cover goes, so a second close returns early and the completion is
    // queued once.
    auto closed = std::move(onInspectorClosed_);
    onInspectorClosed_ = nullptr;
    overlay_.HideFullScreen();
    Post(0, [closed = std::move(closed), error = std::move(error)] { closed(error); });
}

} // namespace platform::ads
