#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/playthrough/frame_times.h"
#include "app/playthrough/script.h"
#include "app/playthrough/sdl_input.h"
#include "platform/backend/backend.h"

namespace brimstall::playthrough {

// The game as the script plays it: its world, its window, and one frame of its main loop
// (devices in, step, draw), which says false once the game has ended. A fast frame steps the
// game by a fixed step at once and draws only now and then, so hours of game time pass in
// minutes, the game itself running as it would at a steady frame rate.
struct GameLoop {
    platform::World& world;
    platform::Backend& backend;
    std::function<bool()> frame;
    std::function<bool()> fastFrame;
};

// Plays a script in the window through the player's devices, one line after another. The
// first line that does not hold stops it: the line is named on standard error, a screenshot
// of that moment is kept, and the run fails.
class Playthrough {
public:
    Playthrough(Script script, std::filesystem::path outputFolder);

    // The scene the script starts in, if it names one: a build index or a scene's name.
    std::optional<std::string> scene() const;
    // The preferences and ad settings at the head of the script, before any scene loads.
    void ApplyLeadingSettings(platform::World& world);
    // Where a restarted game picks the script up again: the first line not yet played, and
    // the number of screenshots kept so far.
    struct Resume {
        std::size_t line = 0;
        int shots = 0;
    };
    // Goes on from a `restart` line in a new run of the game, keeping the screenshots. The
    // preferences were saved, but the ad service starts afresh: the ad settings played before
    // the restart are set again, since the player's network has not changed.
    void ResumeAt(Resume resume, platform::World& world);
    // Plays the rest; true when every line held, or up to a `restart` line (see restart()).
    bool Run(GameLoop& loop);
    // Set once Run stopped at a `restart`: the game is to quit and start again from here.
    const std::optional<Resume>& restart() const { return restart_; }

    // The folder for a script's screenshots when none is given: playthroughs/NAME in the
    // build folder (beside the binary's own folder).
    static std::filesystem::path DefaultOutputFolder(const std::string& scriptName);

private:
    struct View {
        float yaw;
        float pitch;  // positive looking down
    };

    bool Execute(const Command& command);
    bool Holds(const Command::Condition& condition);
    bool Repeat(const Command& command);
    bool Frames(int count);
    bool WaitSeconds(double seconds);
    bool WaitFor(const std::function<bool()>& done, double seconds, const std::string& what, bool fast = false);
    bool Click(const std::string& reference, double holdSeconds);
    bool Click(platform::GameObject& control, const std::string& reference, double holdSeconds);
    bool ClickEvery(const std::string& name, const std::string& near, double seconds);
    bool Turn(float yaw, std::optional<float> pitch);
    bool Walk(platform::Vector3 target, float within);
    bool GiveAmount(const std::string& label, const std::string& reference);
    bool TypeAmount(const std::string& label, const std::string& reference);
    bool ReadAmount(const std::string& label, const std::string& reference, std::string& amount);
    bool Screenshot(const std::string& name);
    bool Fail(std::string message);
    void ReportFramesSoFar();
    std::optional<View> ViewNow() const;
    platform::GameObject* Find(const std::string& reference);

    Script script_;
    std::filesystem::path output_;
    GameLoop* loop_ = nullptr;
    SdlInput input_;
    int shots_ = 0;
    std::size_t next_ = 0;  // the first line not yet played
    bool resumed_ = false;
    std::optional<Resume> restart_;
    std::string failure_;
    FrameTimes frameTimes_;
    int playing_ = 0;  // the script line whose frames are being played
    // Degrees the view turns per unit of mouse travel, learnt from the first turn.
    std::optional<float> yawPerUnit_;
    std::optional<float> pitchPerUnit_;
};

} // namespace brimstall::playthrough
