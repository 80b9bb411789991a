#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Button;
class RectTransform;
class Text;
class Toggle;
} // namespace platform

namespace Velmora::Brimstall {

struct SummaryData;

// The end-of-day panel: the day's customers, balances and the skip-the-night toggle.
class SummaryScreen : public platform::Component {
public:
    // `onContinue` gets the skip toggle's state when Continue is pressed.
    void Show(const SummaryData& data, std::function<void(bool)> onContinue);

    void Awake() override;

    template <class T>
    static void Describe(T& type);

    platform::Handle<platform::RectTransform> mainPanel;
    platform::Handle<platform::Text> valuesText;
    platform::Handle<platform::Toggle> skipToggle;
    platform::Handle<platform::Button> continueButton;

private:
    void SetPanelActive(bool active);
};

} // namespace Velmora::Brimstall
