/*
 * Turns a command line into one run of the game and an exit status. Run prepares the world, data
 * folder and backend, loads the first scene and loops, either counting frames itself or letting a
 * play-through script drive the same frame functions. After the loop the order is fixed: quit
 * notice, preferences, screenshot, failures, last log line. A play-through may ask for a restart;
 * main then replaces the process with a fresh one that is told where to go on.
 */
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/options.h"
#include "app/playthrough/playthrough.h"
#include "platform/backend/backend.h"
#include "platform/backend/quit_signals.h"
#include "platform/data/data_library.h"
#include "platform/services/application.h"
#include "platform/services/preferences.h"
#include "platform/window/log_console_window.h"
#include "platform/window/ui_renderer.h"

namespace {

// A fixed step makes game time depend on the frame count and not on the machine: 30 frames are
// half a second.
constexpr float kHeadlessStep = 1.0f / 60.0f;
// While a play-through fast-forwards, the game runs as it would at 30 frames a second, as fast
// as the machine goes, and the window still shows a frame now and then.
constexpr float kFastStep = 1.0f / 30.0f;
// At 30 frames to the second, this is one drawing for every two seconds of game time.
constexpr long kFastFramesPerDrawing = 60;

std::unique_ptr<platform::Backend> OpenBackend(const brimstall::Options& options, std::string& error) {
    if (options.headless) return platform::MakeHeadlessBackend();
    return platform::MakeWindowBackend(error);
}

// A scene named by the script wins over the index. A name that is a number throughout counts as an
// index: "2" loads scene 2, while for "2nd" the reading stops at the "n" and the text is used as a
// name.
bool LoadFirstScene(platform::World& world, int index, const std::optional<std::string>& named) {
    if (!named) return world.LoadSceneNow(index);
    int number = -1;
    const auto [end, ec] = std::from_chars(named->data(), named->data() + named->size(), number);
    if (ec == std::errc() && end == named->data() + named->size()) return world.LoadSceneNow(number);
    return world.LoadSceneNow(*named);
}

using Resume = brimstall::playthrough::Playthrough::Resume;

// A play-through's restart: the game starts again as the same program, with the same options,
// and goes on with the script where it stopped.
int StartAgain(const std::vector<std::string>& args, const Resume& resume) {
    std::vector<std::string> again{"brimstall"};
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--play-resume") {
            ++i;
            continue;
        }
        again.push_back(args[i]);
    }
    again.push_back("--play-resume");
    again.push_back(std::to_string(resume.line) + "," + std::to_string(resume.shots));
    // execv wants writable strings and a null at the end. The pointers lead into `again`, which
    // must not change from here on.
    std::vector<char*> argv;
    for (std::string& arg : again) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Text still held in the stdio buffers would be lost when the program is replaced.
    std::fflush(nullptr);
    // This link leads to the running program's own file, whatever folder or name it was started
    // by. On success execv does not return, so the lines below it are reached on failure alone.
    execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "brimstall: cannot start the game again: %s\n", std::strerror(errno));
    return 1;
}

// Returns 0 for a good stop, 1 for a failure and 2 for a script or scene that cannot be used.
// `restart` is filled only after a good stop.
int Run(const brimstall::Options& options, std::optional<Resume>& restart) {
    std::optional<brimstall::playthrough::Playthrough> playthrough;
    if (!options.play.empty()) {
        std::string error;
        auto script = brimstall::playthrough::LoadScript(options.play.string(), error);
        if (!script) {
            std::fprintf(stderr, "brimstall: %s\n", error.c_str());
            return 2;
        }
        const auto output = options.playOutput.empty()
                                ? brimstall::playthrough::Playthrough::DefaultOutputFolder(script->name)
                                : options.playOutput;
        playthrough.emplace(std::move(*script), output);
    }
    platform::World world;
    // Added before the data is installed, so that messages from loading reach stderr as well.
    world.log().AddSink([](const platform::LogEntry& e) {
        std::fprintf(stderr, "[%s] %s\n", platform::LevelName(e.level), e.text.c_str());
    });

    std::error_code ec;
    const auto dataDir = options.dataDir.empty() ? platform::Application::DefaultPersistentDataPath() : options.dataDir;
    // A folder that is there already is no error.
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "brimstall: cannot create the data folder %s: %s\n", dataDir.c_str(), ec.message().c_str());
        return 1;
    }
    platform::Application::SetPersistentDataPath(dataDir);
    platform::DataLibrary::Install(world, BRIM_DATA_DIR);

    // Before the window opens, so that its library leaves the signals to the game.
    platform::QuitSignals::Catch();
    std::string error;
    auto backend = OpenBackend(options, error);
    if (!backend) {
        std::fprintf(stderr, "brimstall: %s\n", error.c_str());
        return 1;
    }
    if (!options.headless) platform::AttachUiDrawing(*backend, world);
    backend->AddImGuiDraw(platform::DrawLogConsole);
    const std::optional<std::string> scriptScene = playthrough ? playthrough->scene() : std::nullopt;
    // The upper bound is checked here because the option parser does not know the build list: with
    // three scenes 2 passes and 3 is refused. If the script names its scene, options.scene goes
    // unused and is not checked.
    if (!scriptScene && options.scene >= static_cast<int>(world.buildScenes().size())) {
        std::fprintf(stderr, "brimstall: there is no scene %d (the game has %zu)\n", options.scene,
                     world.buildScenes().size());
        return 2;
    }
    // The script's settings or its resume point are applied before the first scene loads, so the
    // scene starts with them in place.
    if (playthrough && options.playResume) {
        playthrough->ResumeAt({static_cast<std::size_t>(options.playResume->first), options.playResume->second}, world);
    } else if (playthrough) {
        playthrough->ApplyLeadingSettings(world);
    }
    if (!LoadFirstScene(world, options.scene, scriptScene)) return 1;

    // Taken after loading, so that the first measured step does not contain the loading time.
    auto last = std::chrono::steady_clock::now();
    // One normal frame: events, step, drawing. False ends the loop, either because the backend
    // stopped or because the game asked to quit; in the first case the world is not stepped again.
    const auto frame = [&] {
        if (!backend->PumpEvents(world)) return false;
        const auto now = std::chrono::steady_clock::now();
        const float measured = std::chrono::duration<float>(now - last).count();
        last = now;
        world.Step(options.headless ? kHeadlessStep : measured);
        backend->Present(world);
        return !world.quitRequested();
    };
    long fastFrames = 0;
    const auto fastFrame = [&] {
        if (!backend->PumpEvents(world)) return false;
        world.Step(kFastStep);
        if (++fastFrames % kFastFramesPerDrawing == 0) backend->Present(world);
        // Moves the clock along although the step does not use it. Otherwise the first normal
        // frame after ten seconds of fast-forward would measure those ten seconds as a single
        // step.
        last = std::chrono::steady_clock::now();
        return !world.quitRequested();
    };
    bool played = true;
    if (playthrough) {
        brimstall::playthrough::GameLoop loop{world, *backend, frame, fastFrame};
        played = playthrough->Run(loop);
    } else {
        // A frame limit of 0 means no limit: the loop then runs until frame() returns false.
        for (long count = 0; options.frames == 0 || count < options.frames; ++count) {
            if (!frame()) break;
            // From here on the scene has started: what it holds is saved when the game stops.
            if (count == 0) world.log().Write(platform::LogLevel::Info, "Brimstall is running", world.time().frameCount);
        }
    }
    if (const int signal = platform::QuitSignals::caught()) {
        world.log().Write(platform::LogLevel::Info, std::string("Brimstall was asked to stop (") +
                              platform::QuitSignals::Name(signal) + ")", world.time().frameCount);
    }
    // Comes before the preferences are saved, so that a preference changed while the game quits is
    // still written.
    world.NotifyApplicationQuit();
    platform::Preferences::Save();

    bool stoppedWell = played;
    // The picture comes after the saving, so a failed screenshot changes the status but costs no
    // save.
    if (!options.screenshot.empty() && !backend->SaveScreenshot(options.screenshot.string(), error)) {
        std::fprintf(stderr, "brimstall: %s\n", error.c_str());
        stoppedWell = false;
    }
    // Problems gathered while quitting, such as a save the disk refused. They are printed one by
    // one and turn the status to 1.
    for (const std::string& failure : world.quitFailures()) {
        std::fprintf(stderr, "brimstall: %s\n", failure.c_str());
        stoppedWell = false;
    }
    world.log().Write(platform::LogLevel::Info, "Brimstall stopped", world.time().frameCount);
    // After a failed stop no restart is passed on, so the process ends with status 1 instead of
    // going on without its save.
    if (stoppedWell && playthrough) restart = playthrough->restart();
    return stoppedWell ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto options = brimstall::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "brimstall: %s\n%s", error.c_str(), brimstall::Usage());
        return 2;
    }
    // Both answers return before a world or a data folder exists. If both options are given, help
    // wins.
    if (options->help) {
        std::printf("%s", brimstall::Usage());
        return 0;
    }
    if (options->version) {
        std::printf("Brimstall %s\n", platform::Application::version().c_str());
        return 0;
    }
    std::optional<Resume> restart;
    const int status = Run(*options, restart);
    // Run has returned by now, so its window, world and script are already destroyed; execv itself
    // would run no destructors.
    if (restart) return StartAgain(args, *restart);
    return status;
}
