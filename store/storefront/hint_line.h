#pragma once

#include <string>

// The HUD's hint line as the storefront's interactables use it; nothing without a HUD.
namespace Velmora::Brimstall::hint_line {

void Display(const std::string& text);
void Hide();

} // namespace Velmora::Brimstall::hint_line
