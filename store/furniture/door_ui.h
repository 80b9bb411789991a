#pragma once

#include "store/audio/audio_id.h"

namespace Velmora::Brimstall::door_ui {

// Door units offer their open and close buttons while focused; both go with the focus.
void HideOpenAndCloseButtons();
void Play(AudioID sound);

} // namespace Velmora::Brimstall::door_ui
