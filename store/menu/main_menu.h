#pragma once

#include <array>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/field_codec.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace platform {
class AudioClip;
class GameObject;
class TimelinePlayer;
} // namespace platform

namespace Velmora::Brimstall {

class ScreenFader;

// The home scene's controller: menu music, the opening fade, the banner, and the Play button,
// shown at once once the tutorial is done and otherwise when the intro has run past its
// opening. While the tutorial is not done it also clears the saves, so that an unfinished
// first game always starts the store afresh.
class MainMenu : public platform::Component {
public:
    enum class GameState { MainMenu = 0, Game = 1, Pause = 2, Settings = 3, Store = 4 };

    // Seconds of intro a first-time player sees before Play appears.
    static constexpr double kIntroBeforePlay = 19.0;
    static constexpr int kStoreScene = 2;

    platform::Handle<ScreenFader> screenFader;
    platform::AudioClip* backgroundMusic = nullptr;
    platform::AudioClip* NightBGMusic = nullptr;
    platform::Handle<platform::TimelinePlayer> Timeline;
    platform::Handle<platform::GameObject> PlayButton;
    GameState CurrentGameState = GameState::MainMenu;

    void Start() override;

    // The Play button.
    void StartGame();
    void StartGameAsync();
    // The Quit button.
    void QuitGame();

    template <class T>
    static void Describe(T& type);

private:
    platform::Routine CheckTimeLine();
    void CheckGameTutorialFinneshesd();
    void ShowPlay();

    // Play asks for the store once; a second tap while it loads is ignored.
    bool storeRequested = false;
};

} // namespace Velmora::Brimstall

template <>
struct platform::EnumNames<Velmora::Brimstall::MainMenu::GameState> {
    static constexpr std::array<std::string_view, 5> names{"MainMenu", "Game", "Pause", "Settings", "Store"};
};
