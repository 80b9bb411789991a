#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
} // namespace platform

namespace Orrindale {

class SimpleCurrencySystem;

// A label showing one currency's amount, kept up to date each frame.
class DisplayCurrencyUI : public platform::Component {
public:
    platform::Handle<platform::Text> displayText;
    std::string currencyName;
    platform::Handle<SimpleCurrencySystem> currencySystem;

    void Start() override;
    void Update() override;

    template <class T>
    static void Describe(T& type);

private:
    void Show();
};

} // namespace Orrindale
