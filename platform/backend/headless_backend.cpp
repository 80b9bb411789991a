/*
 * Lets the main loop run without a display: MakeHeadlessBackend hands out a Backend that reads no
 * devices, draws nothing and keeps going until a quit signal is caught.
 */
#include "platform/backend/backend.h"
#include "platform/backend/quit_signals.h"
#include "platform/render/camera.h"
#include "platform/render/debug_view.h"

namespace platform {

namespace {

class HeadlessBackend final : public Backend {
public:
    explicit HeadlessBackend(Vector2 size) : size_(size) { Camera::SetScreenSize(size); }

    bool PumpEvents(World&) override { return QuitSignals::caught() == 0; }
    // Nothing is drawn, yet the debug lines must go, or they would pile up frame after frame.
    void Present(World&) override { DebugLines::Clear(); }
    Vector2 screenSize() const override { return size_; }
    bool SaveScreenshot(const std::string&, std::string& error) override {
        error = "screenshots need the window (run without --headless, e.g. under xvfb-run)";
        return false;
    }

private:
    Vector2 size_;
};

} // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(Vector2 screenSize) {
    return std::make_unique<HeadlessBackend>(screenSize);
}

} // namespace platform
