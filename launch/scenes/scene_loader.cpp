/*
 * Runs scene changes as coroutines behind the loading panel. A request passes AcceptRequest, shows
 * the panel and keeps its coroutine in routine_, which turns away further requests until it is
 * done. LoadNow and LoadAfterTap begin alike: a 0.1 s pause, BeginLoad with activation held, the
 * simulated bar, then a wait until the real progress stands at 0.9. From there LoadNow activates
 * the scene by itself, while LoadAfterTap waits for CanContinue. _asyncOp carries the load between
 * these steps.
 */
#include "launch/scenes/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/persistent_listener_codec.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace Velmora::Brimstall {

template <class T>
void SceneLoader::Describe(T& type) {
    type.Field("WillCallOnLoading", &SceneLoader::WillCallOnLoading)
        .Field("LoadingPanel", &SceneLoader::LoadingPanel)
        .Field("LoadingBar", &SceneLoader::LoadingBar)
        .Field("TapToContinue", &SceneLoader::TapToContinue)
        .Field("LoadingSlider", &SceneLoader::LoadingSlider)
        .Field("LoadingImage", &SceneLoader::LoadingImage)
        .Field("PersentageText", &SceneLoader::PersentageText)
        .Field("IsImageScroll", &SceneLoader::IsImageScroll)
        .Field("CanContinue", &SceneLoader::CanContinue)
        .Operation("LoadSceneNo", static_cast<void (SceneLoader::*)(int)>(&SceneLoader::LoadSceneNo))
        .Operation("LoadSceneNoWithContinue", &SceneLoader::LoadSceneNoWithContinue)
        .Operation("ReloadScene", &SceneLoader::ReloadScene)
        .Operation("TapToContinueFunction", &SceneLoader::TapToContinueFunction);
}

BRIM_REGISTER_TYPE(SceneLoader);

namespace {
void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
} // namespace

void SceneLoader::Awake() {
    // A later scene's copy leaves before it registers or adds a listener, so the first loader
    // stays the only one in use.
    if (instance && instance.get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    // A stand-in already serving the store's requests keeps them.
    if (!ISceneRequests::instance()) Register(*this);
    // The coroutines run on this object; it has to outlive the scene change to hide the panel
    // afterwards.
    world().DontDestroyOnLoad(gameObject());
    if (!LoadingPanel || !LoadingBar || !TapToContinue || !LoadingSlider || !PersentageText)
        platform::Debug::LogWarning("SceneLoader: its loading panel is not wholly set; what is missing stays unseen");
    SetShown(LoadingPanel, false);
    if (TapToContinue) TapToContinue->onClick.AddListener(*this, [this] { CanContinue = true; });
}

void SceneLoader::LoadSceneNo(int i) {
    const std::string what = "the scene of build index " + std::to_string(i);
    if (!AcceptRequest(what)) return;
    // Checked before the panel is shown or a coroutine starts, so a bad index leaves loading()
    // false.
    if (GetSceneNameFromBuildIndex(i).empty()) return RefuseUnknownScene(what);
    if (TapToContinue) TapToContinue->gameObject().SetActive(false);
    SetShown(LoadingPanel, true);
    routine_ = StartCoroutine(LoadNow(i));
}

void SceneLoader::LoadSceneNoWithContinue(int i) {
    const std::string what = "the scene of build index " + std::to_string(i);
    if (!AcceptRequest(what)) return;
    const std::string name = GetSceneNameFromBuildIndex(i);
    if (name.empty()) return RefuseUnknownScene(what);
    if (TapToContinue) TapToContinue->gameObject().SetActive(false);
    SetShown(LoadingPanel, true);
    routine_ = StartCoroutine(LoadAfterTap(name));
}

void SceneLoader::LoadSceneNo(const std::string& name) {
    const std::string what = "scene '" + name + "'";
    if (!AcceptRequest(what)) return;
    if (world().IndexOfScene(name) < 0) return RefuseUnknownScene(what);
    if (TapToContinue) TapToContinue->gameObject().SetActive(false);
    SetShown(LoadingPanel, true);
    routine_ = StartCoroutine(LoadAfterTap(name));
}

// Takes its name from the active scene, so it needs no check for an unknown one.
void SceneLoader::ReloadScene() {
    const std::string name = world().activeScene()->name();
    if (!AcceptRequest("scene '" + name + "' again")) return;
    SetShown(LoadingPanel, true);
    routine_ = StartCoroutine(LoadAfterTap(name));
}

std::string SceneLoader::GetSceneNameFromBuildIndex(int index) {
    const auto& scenes = platform::World::Current().buildScenes();
    if (index < 0 || index >= static_cast<int>(scenes.size())) return {};
    // The build list may file a scene in a folder: "Scenes/Store" gives "Store".
    return std::filesystem::path(scenes[static_cast<std::size_t>(index)]).stem().string();
}

bool SceneLoader::AcceptRequest(const std::string& what) {
    if (!loading()) return true;
    platform::Debug::Log("SceneLoader: a scene is loading already; the request to load " + what + " is ignored");
    return false;
}

void SceneLoader::RefuseUnknownScene(const std::string& what) {
    platform::Debug::LogError("SceneLoader: there is no " + what + " to load; nothing is loaded");
    SetShown(LoadingPanel, false);
}

platform::Routine SceneLoader::LoadNow(int buildIndex) {
    // Nothing in this coroutine waits for a tap, so the flag is simply left raised.
    CanContinue = true;
    ShowProgress(0, "0 %");
    // A load that waited for a tap hides the bar at its end, so it has to be shown again.
    SetShown(LoadingBar, true);
    co_await platform::WaitForSecondsRealtime{0.1f};
    BeginLoad(world().LoadSceneAsync(buildIndex));
    co_await SimulateProgress();
    // Held activation keeps the load at 0.9 until allowed; the beat repeats until it is done.
    while (_asyncOp && !_asyncOp->isDone()) {
        if (IsReady(_asyncOp->progress())) {
            ShowProgress(1, "100 %");
            co_await platform::WaitForSecondsRealtime{1};
            co_await platform::WaitForEndOfFrame{};
            // The loop goes on after this, so the panel stays up until the new scene reports done.
            _asyncOp->allowSceneActivation = true;
        }
        co_await platform::NextFrame{};
    }
    SetShown(LoadingPanel, false);
}

// Takes the name by value: the coroutine still reads it after its first suspension, when the
// caller's string is gone.
platform::Routine SceneLoader::LoadAfterTap(std::string name) {
    // Drops a tap made before the request. One made from here on counts, even while the bar is
    // still climbing.
    CanContinue = false;
    ShowProgress(0, "0 %");
    SetShown(LoadingBar, true);
    co_await platform::WaitForSecondsRealtime{0.1f};
    BeginLoad(world().LoadSceneAsync(name));
    co_await SimulateProgress();
    while (true) {
        // While its activation is held a load ends only by failing: nothing to tap on to.
        if (!_asyncOp || _asyncOp->isDone()) {
            platform::Debug::LogError("SceneLoader: scene '" + name + "' could not be loaded");
            SetShown(LoadingPanel, false);
            co_return;
        }
        if (IsReady(_asyncOp->progress())) break;
        co_await platform::NextFrame{};
    }
    ShowProgress(1, "100 %");
    co_await platform::WaitForSecondsRealtime{1};
    SetShown(LoadingBar, false);
    if (TapToContinue) TapToContinue->gameObject().SetActive(true);
    // Already true when the button was left visible by an earlier load and tapped early; then
    // there is no wait.
    if (!CanContinue) co_await platform::WaitUntil{[this] { return CanContinue; }};
    co_await platform::WaitForEndOfFrame{};
    _asyncOp->allowSceneActivation = true;
    SetShown(LoadingPanel, false);
}

// A timer of about 3 seconds, whatever the real load does; it stops at 99%.
platform::Routine SceneLoader::SimulateProgress() {
    float progress = 0;
    while (true) {
        progress += platform::Time::unscaledDeltaTime() / 3;
        // The label cuts off decimals, so 0.257 reads "25%". A single frame of 4 s would give
        // 1.33, clamped to 1, before the bar settles at 99%.
        const float value = std::clamp(progress, 0.0f, 1.0f);
        ShowProgress(value, std::to_string(static_cast<int>(value * 100)) + "%");
        co_await platform::NextFrame{};
        if (progress >= 0.99f) {
            ShowProgress(0.99f, "99%");
            co_await platform::NextFrame{};
            co_return;
        }
    }
}

void SceneLoader::BeginLoad(std::shared_ptr<platform::AsyncOperation> operation) {
    _asyncOp = std::move(operation);
    // Has to happen before the next suspension, or a quick load could activate its scene while the
    // bar still climbs.
    if (_asyncOp) _asyncOp->allowSceneActivation = false;
}

void SceneLoader::ShowProgress(float value, const std::string& label) {
    if (LoadingSlider) LoadingSlider->SetValue(value);
    if (PersentageText) PersentageText->text = label;
}

// Matches only the held value of 0.9, within about 0.0000009. A finished load at 1.0 is not
// "ready" here, so the callers check isDone() separately.
bool SceneLoader::IsReady(float progress) {
    const float tolerance =
        std::max(0.000001f * std::max(std::fabs(progress), 0.9f), 8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(progress - 0.9f) < tolerance;
}

} // namespace Velmora::Brimstall
