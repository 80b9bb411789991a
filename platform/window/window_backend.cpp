/*
 * Runs the game's window: it feeds SDL events to the overlay, the pause state and the input, and
 * draws each frame into an off-screen target that is then copied to the window. The game loop
 * calls PumpEvents, steps the world and calls Present, until PumpEvents returns false. The pixel
 * size kept by UpdateScreen is shared by the camera, the input mapping and the target, so it must
 * follow each resize. MakeWindowBackend builds the parts and gives up at the first that fails.
 */
#include "platform/audio/audio_device.h"
#include "platform/backend/backend.h"
#include "platform/backend/quit_signals.h"
#include "platform/console/log_console.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/debug_view.h"
#include "platform/render/render_settings.h"
#include "platform/window/debug_line_renderer.h"
#include "platform/window/frame_target.h"
#include "platform/window/frame_pacer.h"
#include "platform/window/gl_window.h"
#include "platform/window/imgui_layer.h"
#include "platform/window/input_mapper.h"
#include "platform/window/png_file.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/window_activity.h"
#include "platform/window/sky_renderer.h"
#include "platform/window/world_label_renderer.h"

namespace platform {

namespace {

constexpr Color kNoCameraColor{0.2f, 0.2f, 0.2f, 1};

// Members are declared in the order they must be built: the window and its GL context come
// first and go last, after everything that holds GL objects.
class WindowBackend final : public Backend {
public:
    WindowBackend(std::unique_ptr<GlWindow> window, std::unique_ptr<ImGuiLayer> imgui,
                  std::unique_ptr<SceneRenderer> scene, std::unique_ptr<SkyRenderer> sky,
                  std::unique_ptr<WorldLabelRenderer> labels, std::unique_ptr<DebugLineRenderer> lines)
        : window_(std::move(window)), imgui_(std::move(imgui)), scene_(std::move(scene)), sky_(std::move(sky)),
          labels_(std::move(labels)), lines_(std::move(lines)) {
        // Sets the size before the first event, so that screenSize and the camera are right from
        // the start.
        UpdateScreen();
        // A machine without a sound card still plays, silently.
        std::string error;
        if (!AudioDevice::Open(error)) Debug::LogWarning("No sound: " + error);
    }
    // Runs before the members go, so sound is closed while the window still exists.
    ~WindowBackend() override { AudioDevice::Close(); }

    bool PumpEvents(World& world) override;
    void Present(World& world) override;
    Vector2 screenSize() const override { return pixels_; }
    bool SaveScreenshot(const std::string& pngPath, std::string& error) override;

private:
    void UpdateScreen();
    bool BindTarget(World& world);
    void DrawFrame(World& world);

    std::unique_ptr<GlWindow> window_;
    std::unique_ptr<ImGuiLayer> imgui_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<SkyRenderer> sky_;
    std::unique_ptr<WorldLabelRenderer> labels_;
    std::unique_ptr<DebugLineRenderer> lines_;
    FrameTarget target_;
    FramePacer pacer_;
    InputMapper input_;
    WindowActivity activity_;
    Vector2 pixels_{0, 0};
    bool open_ = true;
    bool presented_ = false;
    // Starts true so that a first frame without a camera is warned about.
    bool hadCamera_ = true;
    bool targetFailed_ = false;
};

// Windows are measured in their own units and in pixels, which differ on dense displays; the input
// mapper gets both to convert between them.
void WindowBackend::UpdateScreen() {
    pixels_ = window_->pixelSize();
    Camera::SetScreenSize(pixels_);
    input_.SetScreen(window_->windowSize(), pixels_);
}

bool WindowBackend::PumpEvents(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        imgui_->ProcessEvent(event);
        // SDL sends this event for resizes by the player and by the program alike.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreen();
        // The player turning away is the application's pause, when the game saves.
        if (event.type == SDL_WINDOWEVENT) {
            if (const auto paused = activity_.Handle(event.window)) world.NotifyApplicationPause(*paused);
        }
        // Asked again for each event, as an earlier one in the queue may have moved the focus. The
        // overlay's text field goes before the game's.
        const KeyTarget keys = imgui_->typing()               ? KeyTarget::Overlay
                               : world.input().textFocused() ? KeyTarget::GameText
                                                             : KeyTarget::Game;
        switch (input_.Handle(event, keys)) {
        // The loop goes on, so the rest of the queue is still handled. Nothing sets open_ back, so
        // every later call returns false as well.
        case LoopRequest::Quit: open_ = false; break;
        case LoopRequest::ToggleDebugView: DebugView::enabled = !DebugView::enabled; break;
        case LoopRequest::ToggleLogConsole: LogConsole::SetVisible(!LogConsole::visible()); break;
        case LoopRequest::None: break;
        }
    }
    // Handed over once the queue is empty, so the world gets the frame's input in one go.
    input_.Flush(world.input());
    return open_ && QuitSignals::caught() == 0;
}

void WindowBackend::Present(World& world) {
    if (BindTarget(world)) {
        DrawFrame(world);
        // The pacer's calls must enclose the swap, and the copy must come before it.
        target_.CopyToWindow();
        pacer_.BeforeSwap();
        window_->Swap();
        pacer_.AfterSwap();
        presented_ = true;
    }
    // Cleared even when nothing was drawn; otherwise lines would pile up while the window is
    // minimised.
    DebugLines::Clear();
}

bool WindowBackend::BindTarget(World& world) {
    const int width = static_cast<int>(pixels_.x), height = static_cast<int>(pixels_.y);
    // A minimised window may have no pixels at all: nothing to draw, nothing wrong.
    if (width < 1 || height < 1) return false;
    const bool bound = target_.Bind(width, height);
    // Logs the first failure of a run only: fail, fail, success, fail gives two messages. A window
    // without pixels returns earlier and leaves the flag as it was.
    if (!bound && !targetFailed_) {
        world.log().Write(LogLevel::Error,
                          "the window cannot draw at " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels",
                          world.time().frameCount);
    }
    targetFailed_ = !bound;
    return bound;
}

void WindowBackend::DrawFrame(World& world) {
    imgui_->BeginFrame();
    // These callbacks only record ImGui commands here; Render draws them at the end, over the
    // scene.
    for (const auto& draw : imguiDraws()) draw(world);

    const Camera* camera = Camera::main(world);
    if (!camera && hadCamera_) {
        world.log().Write(LogLevel::Warning, "no enabled camera tagged MainCamera: the window shows only grey",
                          world.time().frameCount);
    }
    hadCamera_ = camera != nullptr;
    const Color clear = camera ? camera->backgroundColor : kNoCameraColor;
    glViewport(0, 0, target_.width(), target_.height());
    // Clearing obeys the write masks, so one left off by the frame before would keep old depth or
    // stencil values.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (camera) {
        // The sky goes first and the scene over it, then labels, then debug lines. Without a
        // camera all of these are skipped, but the overlay still shows.
        if (const Material* sky = RenderSettings::Of(world).skybox) sky_->Draw(*sky, *camera);
        scene_->Draw(world, *camera, pixels_);
        labels_->Draw(world, *camera);
        if (DebugView::enabled) lines_->Draw(DebugLines::lines(), camera->projectionMatrix() * camera->viewMatrix());
    }
    imgui_->Render();
}

bool WindowBackend::SaveScreenshot(const std::string& pngPath, std::string& error) {
    // Until a frame has been presented the target holds no picture to save.
    if (!presented_) {
        error = "no frame has been presented yet";
        return false;
    }
    // Read from the target rather than the window, whose back buffer has no defined content after
    // a swap.
    return WritePng(pngPath, target_.width(), target_.height(), target_.ReadRgb(), error);
}

} // namespace

// The window comes first because the renderers need its GL context. On an early return the parts
// already made are destroyed in reverse order, the window last, and `error` is left for the caller
// to show.
std::unique_ptr<Backend> MakeWindowBackend(std::string& error, Vector2 windowSize) {
    auto window = GlWindow::Open("Brimstall", windowSize, error);
    if (!window) return nullptr;
    auto imgui = ImGuiLayer::Create(window->window(), window->context(), error);
    if (!imgui) return nullptr;
    auto scene = SceneRenderer::Create(error);
    if (!scene) return nullptr;
    auto sky = SkyRenderer::Create(error);
    if (!sky) return nullptr;
    auto labels = WorldLabelRenderer::Create(error);
    if (!labels) return nullptr;
    auto lines = DebugLineRenderer::Create(error);
    if (!lines) return nullptr;
    return std::make_unique<WindowBackend>(std::move(window), std::move(imgui), std::move(scene), std::move(sky),
                                           std::move(labels), std::move(lines));
}

} // namespace platform
