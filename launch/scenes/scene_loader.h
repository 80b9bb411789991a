#pragma once

#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_event.h"
#include "store/seams/scene_requests.h"

namespace platform {
class AsyncOperation;
class Button;
class GameObject;
class Image;
class Slider;
class Text;
} // namespace platform

namespace Velmora::Brimstall {

// The one loader of the run: it moves the player between scenes behind a full-screen loading
// panel, whose bar is a 3-second timer that jumps to "100 %" once the scene is ready. It
// survives scene loads; a copy in a later scene removes itself. One load at a time: a request
// while one runs is ignored.
class SceneLoader : public platform::Component, public ISceneRequests {
public:
    // Reads as none once it is gone.
    static inline platform::Handle<SceneLoader> instance;

    // Kept for the scene data; nothing raises it.
    platform::UiEvent<> WillCallOnLoading;
    platform::Handle<platform::GameObject> LoadingPanel;
    // The group of the slider and its label.
    platform::Handle<platform::GameObject> LoadingBar;
    platform::Handle<platform::Button> TapToContinue;
    platform::Handle<platform::Slider> LoadingSlider;
    // Kept for the scene data; not used.
    platform::Handle<platform::Image> LoadingImage;
    platform::Handle<platform::Text> PersentageText;
    // Kept for the scene data; not used.
    bool IsImageScroll = false;
    // Set by a tap; a tap-to-continue load clears it and waits for it.
    bool CanContinue = true;

    // Shows the scene of the build index as soon as it is ready.
    void LoadSceneNo(int i) override;
    // Loads the scene filed at the build index by its name, and shows it after a tap.
    void LoadSceneNoWithContinue(int i) override;
    // Loads the named scene, and shows it after a tap.
    void LoadSceneNo(const std::string& name);
    // Loads the active scene again, and shows it after a tap; the tap button stays as the last
    // load left it.
    void ReloadScene();
    void TapToContinueFunction() { CanContinue = true; }

    // True from a request until its scene is shown (or its load has failed).
    bool loading() const { return !routine_.done(); }
    const std::shared_ptr<platform::AsyncOperation>& asyncOperation() const { return _asyncOp; }

    void Awake() override;

    template <class T>
    static void Describe(T& type);

private:
    // The file name, without folders and extension, of the scene filed at the build index;
    // empty when there is none.
    static std::string GetSceneNameFromBuildIndex(int index);
    // Says whether a load may start now, and logs why not.
    bool AcceptRequest(const std::string& what);
    void RefuseUnknownScene(const std::string& what);

    platform::Routine LoadNow(int buildIndex);
    platform::Routine LoadAfterTap(std::string name);
    platform::Routine SimulateProgress();
    void BeginLoad(std::shared_ptr<platform::AsyncOperation> operation);
    void ShowProgress(float value, const std::string& label);
    static bool IsReady(float progress);

    std::shared_ptr<platform::AsyncOperation> _asyncOp;
    platform::RoutineHandle routine_;
};

} // namespace Velmora::Brimstall
