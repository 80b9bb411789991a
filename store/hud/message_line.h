#pragma once

#include <string>

#include "platform/math/color.h"

namespace Velmora::Brimstall {

// Shows a line on the HUD's message line; without a HUD (a test, another scene) the line
// goes to the debug log instead.
void ShowOnMessageLine(const std::string& text, const platform::Color& color = platform::Color::White(), float seconds = 2);

} // namespace Velmora::Brimstall
