#include "platform/ads/ad_service.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform::ads {

namespace {
// Half a microsecond of slack, as the step sequences have.
constexpr double kSlack = 5e-7;
constexpr const char* kLocalSource = "local stand-in";
} // namespace

AdService& AdService::Current() { return Of(World::Current()); }

AdService& AdService::Of(World& world) {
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
    if (!mainThreadEvents_) {
        world_.log().Write(LogLevel::Warning, "The ad service starts without main-thread events: set them first",
                           world_.time().frameCount);
    }
    Post(settings.startUpSeconds, [completion = std::move(completion)] {
        if (completion) completion(InitializationStatus{{kLocalSource}});
    });
}

void AdService::Post(float seconds, std::function<void()> action) {
    queue_.push_back({world_.time().unscaledTime + std::max(seconds, 0.0f), world_.time().frameCount, std::move(action)});
}

void AdService::Deliver() {
    const double now = world_.time().unscaledTime;
    const long frame = world_.time().frameCount;
    const auto isDue = [&](const Delivery& d) { return d.askedInFrame < frame && d.due <= now + kSlack; };
    // Taken out first: what a completion asks for waits for a later frame.
    std::vector<Delivery> due;
    std::copy_if(queue_.begin(), queue_.end(), std::back_inserter(due), isDue);
    std::erase_if(queue_, isDue);
    std::stable_sort(due.begin(), due.end(), [](const Delivery& a, const Delivery& b) { return a.due < b.due; });
    for (Delivery& d : due) d.action();
}

void AdService::ShowConsentForm(std::function<void()> onDismissed) {
    onFormDismissed_ = std::move(onDismissed);
    const long showing = ++formShowing_;
    if (settings.formDismissSeconds <= 0) return;
    Post(settings.formDismissSeconds, [this, showing] {
        if (showing == formShowing_) DismissConsentForm();
    });
}

void AdService::DismissConsentForm() {
    if (!onFormDismissed_) return;
    auto dismissed = std::move(onFormDismissed_);
    onFormDismissed_ = nullptr;
    ++formShowing_;
    consentStatus = settings.statusAfterDismiss;
    dismissed();
}

} // namespace platform::ads
