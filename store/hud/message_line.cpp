/*
 * Passes text, colour and duration to the HUD's message line if both exist; otherwise just the
 * text is logged, without colour or duration.
 */
#include "store/hud/message_line.h"

#include "platform/core/log.h"
#include "store/hud/message.h"
#include "store/hud/ui_manager.h"

namespace Velmora::Brimstall {

void ShowOnMessageLine(const std::string& text, const platform::Color& color, float seconds) {
    const UIManager* hud = UIManager::Instance.get();
    if (hud && hud->Message()) hud->Message()->Log(text, color, seconds);
    else platform::Debug::Log(text);
}

} // namespace Velmora::Brimstall
