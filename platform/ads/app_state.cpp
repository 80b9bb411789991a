/*
 * Passes app-state subscriptions on to the current world's ad service, which owns the event, so a
 * token has to be returned while the same world is current.
 */
#include "platform/ads/app_state.h"

#include "platform/ads/ad_service.h"

namespace platform::ads {

EventToken AppStateEventNotifier::Subscribe(const Object& owner, std::function<void(AppState)> listener) {
    AdService& service = AdService::Current();
    // Without this, pause and resume would not be turned into notifications.
    service.WatchApplicationPause();
    return service.appStateChanged().Subscribe(owner, std::move(listener));
}

void AppStateEventNotifier::Unsubscribe(EventToken token) { AdService::Current().appStateChanged().Unsubscribe(token); }

std::size_t AppStateEventNotifier::subscriberCount() { return AdService::Current().appStateChanged().listenerCount(); }

} // namespace platform::ads
