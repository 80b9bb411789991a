#pragma once

namespace Velmora::Brimstall::door_ui {

// Door units offer their open and close buttons while focused; both go with the focus.
void HideOpenAndCloseButtons();

} // namespace Velmora::Brimstall::door_ui
