/*
 * Runs the home scene from its first frame to the request for the store. Start sets off music,
 * fade and banner, then the coroutine that decides when Play appears, and last the wipe of the
 * data folder. The coroutine and the wipe both go by whether kTutorialCompletedKey exists in the
 * preferences, whatever its value. A press on Play goes through StartGame to StartGameAsync, and
 * both check storeRequested.
 */
#include "store/menu/main_menu.h"

#include "platform/animation/timeline_player.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "store/audio/audio_manager.h"
#include "store/day/screen_fader.h"
#include "store/menu/first_run_wipe.h"
#include "store/seams/ad_requests.h"
#include "store/seams/scene_requests.h"
#include "store/seams/tutorial.h"

namespace Velmora::Brimstall {

template <class T>
void MainMenu::Describe(T& type) {
    type.Field("screenFader", &MainMenu::screenFader)
        .Field("backgroundMusic", &MainMenu::backgroundMusic)
        .Field("NightBGMusic", &MainMenu::NightBGMusic)
        .Field("Timeline", &MainMenu::Timeline)
        .Field("PlayButton", &MainMenu::PlayButton)
        .Field("CurrentGameState", &MainMenu::CurrentGameState)
        .Operation("StartGame", &MainMenu::StartGame)
        .Operation("StartGameAsync", &MainMenu::StartGameAsync)
        .Operation("QuitGame", &MainMenu::QuitGame);
}

BRIM_REGISTER_TYPE(MainMenu);

void MainMenu::Start() {
    if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayBGM(backgroundMusic, true, true);
    else platform::Debug::LogWarning("MainMenu: no AudioManager; the menu music stays silent");
    if (ScreenFader* fader = screenFader.get()) {
        // The callback runs later, when the fader may be gone, so it holds a handle and asks it
        // again instead of keeping the raw pointer.
        platform::Handle<ScreenFader> again = fader;
        fader->FadeIn(1, [again] {
            if (ScreenFader* f = again.get()) f->FadeOut(1);
        });
    }
    // The banner is asked for before the Play check and the wipe; the start order test relies on
    // this.
    if (IAdRequests* ads = IAdRequests::instance()) ads->ShowBannerWithNewPosition(BannerAnchor::TopLeft);
    StartCoroutine(CheckTimeLine());
    CheckGameTutorialFinneshesd();
}

platform::Routine MainMenu::CheckTimeLine() {
    if (platform::Preferences::HasKey(kTutorialCompletedKey)) {
        if (platform::TimelinePlayer* intro = Timeline.get()) intro->gameObject().SetActive(false);
        ShowPlay();
        co_return;
    }
    // Without an intro that runs past the opening a first-time player would never get Play.
    const platform::TimelinePlayer* intro = Timeline.get();
    // The bound is inclusive because the loop below waits for a time strictly greater than
    // kIntroBeforePlay. An intro of exactly 19 seconds could stop at 19.0 and never pass it.
    if (!intro || intro->duration <= kIntroBeforePlay) {
        platform::Debug::LogWarning(intro ? "MainMenu: the intro timeline ends before Play is due; Play is shown at once"
                                          : "MainMenu: no intro timeline; Play is shown at once");
        ShowPlay();
        co_return;
    }
    while (true) {
        // Fetched anew after each frame, since the intro can be destroyed while the coroutine is
        // suspended. If it is, Play is shown at once.
        const platform::TimelinePlayer* playing = Timeline.get();
        if (!playing || playing->time() > kIntroBeforePlay) {
            ShowPlay();
            co_return;
        }
        co_await platform::NextFrame{};
    }
}

void MainMenu::ShowPlay() {
    if (platform::GameObject* play = PlayButton.get()) play->SetActive(true);
    else platform::Debug::LogWarning("MainMenu: no Play button to show");
}

void MainMenu::CheckGameTutorialFinneshesd() {
    if (platform::Preferences::HasKey(kTutorialCompletedKey)) return;
    DeleteTopLevelFiles(platform::Application::persistentDataPath());
}

void MainMenu::StartGame() {
    // Checked here as well as in StartGameAsync, so that an ignored tap makes no click sound
    // either.
    if (storeRequested) return;
    PlaySoundEffect(AudioID::Click);
    StartGameAsync();
}

void MainMenu::StartGameAsync() {
    if (storeRequested) return;
    ISceneRequests* loader = ISceneRequests::instance();
    if (!loader) {
        platform::Debug::LogWarning("MainMenu: no scene loader; Play cannot open the store");
        return;
    }
    // Set only once a loader is found. Without one the flag stays false and a later press can try
    // again.
    storeRequested = true;
    loader->LoadSceneNoWithContinue(kStoreScene);
}

void MainMenu::QuitGame() { platform::Application::Quit(); }

} // namespace Velmora::Brimstall
