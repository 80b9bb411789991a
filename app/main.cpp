#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/options.h"
#include "platform/backend/backend.h"
#include "platform/data/data_library.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/window/log_console_window.h"
#include "platform/window/ui_renderer.h"

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

std::unique_ptr<platform::Backend> OpenBackend(const brimstall::Options& options, std::string& error) {
    if (options.headless) return platform::MakeHeadlessBackend();
    return platform::MakeWindowBackend(error);
}

int Run(const brimstall::Options& options) {
    platform::World world;
    world.log().AddSink([](const platform::LogEntry& e) {
        std::fprintf(stderr, "[%s] %s\n", platform::LevelName(e.level), e.text.c_str());
    });

    std::error_code ec;
    const auto dataDir = options.dataDir.empty() ? platform::Application::DefaultPersistentDataPath() : options.dataDir;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "brimstall: cannot create the data folder %s: %s\n", dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    platform::Application::SetPersistentDataPath(dataDir);
    platform::DataLibrary::Install(world, BRIM_DATA_DIR);

    std::string error;
    auto backend = OpenBackend(options, error);
    if (!backend) {
        std::fprintf(stderr, "brimstall: %s\n", error.c_str());
        return 1;
    }
    if (!options.headless) platform::AttachUiDrawing(*backend, world);
    backend->AddImGuiDraw(platform::DrawLogConsole);
    if (options.scene >= static_cast<int>(world.buildScenes().size())) {
        std::fprintf(stderr, "brimstall: there is no scene %d (the game has %zu)\n", options.scene,
                     world.buildScenes().size());
        return 2;
    }
    if (!world.LoadSceneNow(options.scene)) return 1;

    auto last = std::chrono::steady_clock::now();
    for (long frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (!backend->PumpEvents(world)) break;
        const auto now = std::chrono::steady_clock::now();
        const float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(options.headless ? kHeadlessStep : measured);
        backend->Present(world);
        if (world.quitRequested()) break;
    }
    world.NotifyApplicationQuit();
    platform::Preferences::Save();

    if (!options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot.string(), error)) {
        std::fprintf(stderr, "brimstall: %s\n", error.c_str());
        return 1;
    }
    world.log().Write(platform::LogLevel::Info, "Brimstall stopped", world.time().frameCount);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = brimstall::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "brimstall: %s\n%s", error.c_str(), brimstall::Usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", brimstall::Usage());
        return 0;
    }
    if (options->version) {
        std::printf("Brimstall %s\n", platform::Application::version().c_str());
        return 0;
    }
    return Run(*options);
}
