/*
 * Shows the elapsed whole seconds in a text label: Update adds up frame time, and the repeating
 * showTime truncates the sum, so 1.95 is shown as 1.
 */
#include "store/helper/timer.h"

#include <string>

#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/ui/text.h"

void timer::Start() {
    tex = GetComponent<platform::Text>();
    InvokeRepeating("showTime", 0.1f, 1);
}

void timer::Update() { f += platform::Time::deltaTime(); }

void timer::showTime() {
    i = static_cast<int>(f);
    if (tex) tex->text = std::to_string(i);
}

template <class T>
void timer::Describe(T& type) {
    type.Operation("showTime", &timer::showTime);
}

BRIM_REGISTER_TYPE(timer);
