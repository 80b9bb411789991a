#pragma once

#include <functional>

#include "platform/ads/ad_types.h"
#include "platform/core/event.h"

namespace platform::ads {

// Tells the ad layer when the app comes to the foreground or goes to the background (the
// window's pause and resume), on the main loop in a later frame.
class AppStateEventNotifier {
public:
    // The listener ends with its owner, or with Unsubscribe.
    static EventToken Subscribe(const Object& owner, std::function<void(AppState)> listener);
    static void Unsubscribe(EventToken token);
    static std::size_t subscriberCount();
};

} // namespace platform::ads
