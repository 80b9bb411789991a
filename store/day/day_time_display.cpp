/*
 * Keeps a text label in step with the game clock and the saved day count. Start finds the label
 * and subscribes; later enables subscribe again, and disabling ends the subscription. Each
 * subscription also draws once.
 */
#include "store/day/day_time_display.h"

#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/text/format.h"
#include "platform/ui/text.h"
#include "store/day/time_manager.h"
#include "store/state/data_manager.h"

namespace Velmora::Brimstall {

BRIM_REGISTER_TYPE(DayTimeDisplay);

void DayTimeDisplay::OnEnable() {
    // The first enable comes before Start, which does the listening itself; subscribing here too
    // would do it twice.
    if (started) Listen();
}

void DayTimeDisplay::Start() {
    started = true;
    displayText = GetComponent<platform::Text>();
    if (!displayText)
        platform::Debug::LogWarning("DayTimeDisplay on '" + gameObject().name() +
                                    "' has no Text beside it; nothing is shown");
    Listen();
}

void DayTimeDisplay::Listen() {
    TimeManager* clock = TimeManager::Instance.get();
    if (!clock) {
        platform::Debug::LogWarning("DayTimeDisplay: there is no clock in the scene; the time is not shown");
        return;
    }
    listening = clock->OnMinutePassed.Subscribe(*this, [this] { UpdateDisplay(); });
    // The event is raised only when a minute passes, so without this call the label would stay
    // stale until then.
    UpdateDisplay();
}

void DayTimeDisplay::OnDisable() {
    // The clock may be gone before this component, and a zero token means there is no subscription
    // to end.
    if (TimeManager* clock = TimeManager::Instance.get(); clock && listening)
        clock->OnMinutePassed.Unsubscribe(listening);
    listening = 0;
}

void DayTimeDisplay::UpdateDisplay() {
    platform::Text* label = displayText.get();
    const TimeManager* clock = TimeManager::Instance.get();
    const DataManager* data = DataManager::Instance.get();
    if (!label || !clock || !data) return;
    // The mspace tag gives every character the same width, so the text does not shift as digits
    // change.
    label->text = platform::Format("<mspace=0.7em>Day {0}, {1}", data->Data().TotalDays, clock->GetFormattedTime());
}

} // namespace Velmora::Brimstall
