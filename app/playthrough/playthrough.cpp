/*
 * Plays a script against the running game by feeding it mouse and keyboard input, and stops at the
 * first line that does not hold. Run steps through the commands and hands them to Execute, or to
 * Repeat for a block; helpers such as Turn, Walk and Click turn a command into input and frames.
 * Frames plays and times ordinary frames, and WaitFor polls a condition between frames. A helper
 * that fails leaves its message in failure_ and returns false up to Run, which prints it with the
 * script line. A restart line ends Run early with the place to go on from in restart_, in the form
 * ResumeAt takes.
 */
#include "app/playthrough/playthrough.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <system_error>

#include "app/playthrough/ad_setting.h"
#include "app/playthrough/crowded_store.h"
#include "app/playthrough/save_fields.h"
#include "app/playthrough/scene_lookup.h"
#include "platform/ads/ad_service.h"
#include "platform/core/random.h"
#include "platform/money/decimal.h"
#include "platform/render/camera.h"
#include "platform/services/preferences.h"
#include "platform/ui/overlapping_controls.h"
#include "platform/ui/placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace brimstall::playthrough {

namespace {

using Kind = Command::Kind;
using Clock = std::chrono::steady_clock;

// A walk that gets no closer for this long is stuck against something.
constexpr double kStuckSeconds = 3;
// In game seconds, like kStuckSeconds. It ends a walk that keeps gaining a little ground but does
// not arrive.
constexpr double kLongestWalk = 60;
// Mouse travel for learning how far the view turns per unit.
constexpr int kProbeTravel = 40;
// In degrees, for yaw and pitch separately.
constexpr float kAimTolerance = 0.4f;
// What "near" an object means to a script.
constexpr float kNearMetres = 2;

float Degrees(float radians) { return radians * 180.0f / 3.14159265f; }

// Brings an angle into -180 up to but not including 180, so that a difference of two headings is
// the short way round. From 350 to 10 the difference is -340: fmod(-160) stays -160, becomes 200
// and ends as 20. fmod keeps the sign of its input, hence the added turn.
float Wrap(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}

// Height is left out, since the eye is above the floor while a walk's target may lie on it.
float FlatDistance(platform::Vector3 a, platform::Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

void SetPreference(const Command& command) {
    const std::string& key = command.words[0];
    const std::string& value = command.words.size() > 1 ? command.words[1] : command.quoted[0];
    double number = 0;
    if (!command.quoted.empty()) {
        platform::Preferences::SetString(key, value);
    } else if (value.find_first_not_of("-0123456789") == std::string::npos && !value.empty()) {
        platform::Preferences::SetInt(key, std::stoi(value));
    } else if (std::sscanf(value.c_str(), "%lf", &number) == 1) {
        platform::Preferences::SetFloat(key, static_cast<float>(number));
    } else {
        platform::Preferences::SetString(key, value);
    }
}

// Changes the behaviour of the one ad kind the line names. A line that cannot be read changes
// nothing and leaves the reason in `error`.
bool SetAds(const Command& command, platform::World& world, std::string& error) {
    const auto setting = ReadAdSetting(command.words, error);
    if (setting) Apply(*setting, platform::ads::AdService::Of(world).behaviour(setting->kind));
    return setting.has_value();
}

// The number after `label` in a text, as written ("12.34" from "Change: $12.34"); rich-text
// tags and thousands separators are skipped.
std::optional<std::string> AmountAfter(const std::string& text, const std::string& label) {
    const std::size_t at = text.find(label);
    if (at == std::string::npos) return std::nullopt;
    std::string amount;
    bool inTag = false;
    for (std::size_t i = at + label.size(); i < text.size(); ++i) {
        const char c = text[i];
        // Tags are skipped whole, so the digits of a size or colour tag are not taken for part of
        // the amount.
        if (c == '<') inTag = true;
        if (inTag) {
            inTag = c != '>';
            continue;
        }
        if ((c >= '0' && c <= '9') || c == '.') {
            amount += c;
        } else if (c == ',' || ((c == ' ' || c == '$') && amount.empty())) {
            // A space or dollar sign is passed over only before the first digit; later it ends the
            // number. "$1,234.50 left" gives "1234.50".
            continue;
        } else {
            break;
        }
    }
    if (amount.empty()) return std::nullopt;
    return amount;
}

} // namespace

Playthrough::Playthrough(Script script, std::filesystem::path outputFolder)
    : script_(std::move(script)), output_(std::move(outputFolder)) {}

// Goes two levels up from the running binary, so /work/build/bin/game gives
// /work/build/playthroughs/ and the script's name. If the link cannot be read, the current folder
// stands in for the build folder.
std::filesystem::path Playthrough::DefaultOutputFolder(const std::string& scriptName) {
    std::error_code ec;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path build = ec ? std::filesystem::current_path() : binary.parent_path().parent_path();
    return build / "playthroughs" / scriptName;
}

std::optional<std::string> Playthrough::scene() const {
    for (const Command& command : script_.commands) {
        if (command.kind == Kind::Scene) return command.words[0];
    }
    return std::nullopt;
}

// `resume.line` is the index of the first command still to play. Ad settings belong to the world's
// ad service, so the ads lines before that index are applied again to this world; other earlier
// lines are not. The shot count goes on from where it was, and resumed_ keeps Run from clearing
// the pictures already taken.
void Playthrough::ResumeAt(Resume resume, platform::World& world) {
    std::string unused;
    for (std::size_t i = 0; i < resume.line && i < script_.commands.size(); ++i) {
        if (script_.commands[i].kind == Kind::Ads) SetAds(script_.commands[i], world, unused);
    }
    next_ = resume.line;
    shots_ = resume.shots;
    resumed_ = true;
}

// Applies the pref and ads lines at the head of the script and passes over scene lines there.
// next_ is left at the first other command, so Run starts from it and does not play these again.
// It counts from 0, so calling it after ResumeAt would throw away the resumed position.
void Playthrough::ApplyLeadingSettings(platform::World& world) {
    std::string unused;
    for (next_ = 0; next_ < script_.commands.size(); ++next_) {
        const Command& command = script_.commands[next_];
        if (command.kind == Kind::Pref) SetPreference(command);
        else if (command.kind == Kind::Ads) SetAds(command, world, unused);
        else if (command.kind != Kind::Scene) break;
    }
}

bool Playthrough::Run(GameLoop& loop) {
    loop_ = &loop;
    std::error_code ec;
    // A resumed script keeps its folder, which holds the pictures from before the restart.
    if (!resumed_) std::filesystem::remove_all(output_, ec);
    std::filesystem::create_directories(output_, ec);
    if (ec) std::fprintf(stderr, "brimstall: cannot make the screenshot folder %s: %s\n", output_.c_str(), ec.message().c_str());
    std::fprintf(stderr, "brimstall: %s %s, screenshots in %s\n", resumed_ ? "playing on with" : "playing",
                 script_.path.c_str(), output_.c_str());
    for (; next_ < script_.commands.size(); ++next_) {
        const Command& command = script_.commands[next_];
        if (command.kind == Kind::Restart) {
            // The place is one past the restart line, or the resumed script would restart again at
            // once. The true returned below is the same as for a finished script, and restart_
            // tells the two apart.
            restart_ = Resume{next_ + 1, shots_};
            std::fprintf(stderr, "brimstall: %s:%d: the game quits and starts again\n", script_.path.c_str(), command.line);
            return true;
        }
        if (command.kind == Kind::Repeat ? Repeat(command) : Execute(command)) {
            // Repeat has played the block itself. With the repeat at index 4 and its end at 8,
            // next_ becomes 8 and the loop's own step goes on to 9.
            if (command.kind == Kind::Repeat) next_ = command.end;
            continue;
        }
        // This must come before the screenshot, because a Screenshot that fails puts its own
        // message in failure_.
        std::fprintf(stderr, "%s:%d: %s\n    %s\n", script_.path.c_str(), command.line, failure_.c_str(),
                     command.source.c_str());
        ReportFramesSoFar();
        if (Screenshot("failed")) std::fprintf(stderr, "brimstall: the screen at that moment is in %s\n", output_.c_str());
        return false;
    }
    std::fprintf(stderr, "brimstall: %s played through: %zu lines held\n", script_.path.c_str(), script_.commands.size());
    return true;
}

// A script that stops while measuring still says how the frames went, against the budget it
// was to be held to: a slow machine can stop a walk before the figures are reached.
void Playthrough::ReportFramesSoFar() {
    if (!frameTimes_.measuring()) return;
    const auto expect = std::find_if(script_.commands.begin() + static_cast<std::ptrdiff_t>(next_), script_.commands.end(),
                                     [](const Command& c) { return c.kind == Kind::ExpectFrames; });
    // The budget is that of the next frame check from the failing line on. With none ahead the
    // limit is 0, and any frame that took time counts as over it.
    const double limit = expect == script_.commands.end() ? 0 : expect->numbers[0];
    std::fprintf(stderr, "brimstall: %s: frames measured until then: %s\n", script_.path.c_str(), frameTimes_.Report(limit).c_str());
}

// Returns false so that a caller can fail and return in one statement. A later call replaces the
// message, which lets an outer step put a fuller one in place of an inner one's.
bool Playthrough::Fail(std::string message) {
    failure_ = std::move(message);
    return false;
}

// Plays ordinary frames one after another and stops if the loop reports its end. The time covers
// the whole frame call and is filed under playing_, the line Execute set; FrameTimes drops it when
// nothing is being measured. A count of 0 plays nothing and holds.
bool Playthrough::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        const auto start = Clock::now();
        if (!loop_->frame()) return Fail("the game ended before the script did");
        frameTimes_.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count(), playing_);
    }
    return true;
}

// `seconds` is game time and `what` is the start of the failure message. The condition is tested
// before the first frame, so one that already holds costs no frame, and before the deadlines, so
// one met by the last frame still counts. A 5 s wait gives up after 5 game seconds or 5 * 4 + 10 =
// 30 s of wall time, whichever comes first.
bool Playthrough::WaitFor(const std::function<bool()>& done, double seconds, const std::string& what, bool fast) {
    const platform::TimeState& time = loop_->world.time();
    const double gameDeadline = time.time + seconds;
    // The game's clock may stand still (a paused game): the wall clock bounds the wait too.
    const auto wallDeadline = Clock::now() + std::chrono::duration<double>(seconds * 4 + 10);
    while (!done()) {
        if (time.time >= gameDeadline) return Fail(what + " within " + platform::Decimal::FromDouble(seconds).ToString() + " s");
        if (Clock::now() >= wallDeadline) return Fail(what + " before the game's clock moved on");
        // Frames has set failure_ itself when it returns false; the fast path has not, so its
        // message is set here. Fast frames do not pass through Frames and so are not timed.
        if (fast ? !loop_->fastFrame() : !Frames(1)) return fast ? Fail("the game ended before the script did") : false;
    }
    return true;
}

// The extra second puts WaitFor's game deadline after the moment waited for, so a clock that moves
// on reaches the goal first. What can still fail is a clock that stands still until the wall
// limit, or a game that ends.
bool Playthrough::WaitSeconds(double seconds) {
    const double until = loop_->world.time().time + seconds;
    return WaitFor([&] { return loop_->world.time().time >= until; }, seconds + 1, "the game's clock did not move on");
}

// On null the reason is already in failure_, so callers can just return false.
platform::GameObject* Playthrough::Find(const std::string& reference) {
    std::string error;
    platform::GameObject* found = FindObject(loop_->world, reference, error);
    if (!found) Fail(error);
    return found;
}

// Yaw is 0 along +z and grows towards +x, so a forward of (1, 0, 0) is 90. Pitch is positive
// looking down, because y is negated. Turn, Walk and the aiming in Execute use the same
// convention.
std::optional<Playthrough::View> Playthrough::ViewNow() const {
    const platform::Camera* camera = platform::Camera::main(loop_->world);
    if (!camera) return std::nullopt;
    const platform::Vector3 f = camera->transform().forward();
    return View{Degrees(std::atan2(f.x, f.z)), Degrees(std::atan2(-f.y, std::hypot(f.x, f.z)))};
}

// Right-drags until the view faces the wanted way. How far a unit of travel turns the view is
// learnt from the first drag, so the runner needs to know nothing of the player's settings.
bool Playthrough::Turn(float yaw, std::optional<float> pitch) {
    // The button stays down through all the drags, since the view turns by right-dragging.
    input_.Button(SDL_BUTTON_RIGHT, true);
    // Without a wanted pitch the pitch error counts as 0 throughout, and the drags are sideways
    // only.
    bool pitchFree = pitch.has_value();
    bool turned = false;
    for (int attempt = 0; attempt < 16 && !turned; ++attempt) {
        const auto before = ViewNow();
        if (!before) return Fail("there is no camera to look through");
        const float yawError = Wrap(yaw - before->yaw);
        const float pitchError = pitchFree ? *pitch - before->pitch : 0.0f;
        turned = std::abs(yawError) < kAimTolerance && std::abs(pitchError) < kAimTolerance;
        if (turned) break;
        // Gives the mouse travel for one axis: 0 when close enough, a probe of 40 units towards
        // the error while the rate is unknown, and then the error divided by the rate. If the
        // probe turned the view 6 degrees, the rate is 0.15 and a remaining 30 degrees takes 200
        // units. An inverted axis gives a negative rate, which sends the next drag the right way.
        const auto travel = [](float error, const std::optional<float>& perUnit) {
            if (std::abs(error) < kAimTolerance) return 0;
            if (!perUnit) return error > 0 ? kProbeTravel : -kProbeTravel;
            return static_cast<int>(std::clamp(std::lround(error / *perUnit), -4000L, 4000L));
        };
        const int dx = travel(yawError, yawPerUnit_);
        const int dy = travel(pitchError, pitchPerUnit_);
        // An error worth less than half a unit of travel rounds to 0, and no drag could make it
        // smaller.
        if (dx == 0 && dy == 0) break;
        input_.Drag(dx, dy);
        if (!Frames(1)) return false;
        const auto after = ViewNow();
        if (!after) return Fail("there is no camera to look through");
        // Wrapped, because a turn from 179 to -179 is 2 degrees and not -358.
        const float yawMoved = Wrap(after->yaw - before->yaw);
        const float pitchMoved = after->pitch - before->pitch;
        if (dx != 0 && std::abs(yawMoved) < 0.01f) {
            // The button is let go and a frame played before failing, so that the game is not left
            // with a drag going on.
            input_.Button(SDL_BUTTON_RIGHT, false);
            Frames(1);
            return Fail("the view does not turn with the mouse");
        }
        // Learnt once and kept for later turns; Walk steers by it as well.
        if (dx != 0 && !yawPerUnit_) yawPerUnit_ = yawMoved / static_cast<float>(dx);
        // The view stops at its pitch limits: what it reaches there will do.
        if (dy != 0 && std::abs(pitchMoved) < 0.01f) pitchFree = false;
        else if (dy != 0 && !pitchPerUnit_) pitchPerUnit_ = pitchMoved / static_cast<float>(dy);
    }
    input_.Button(SDL_BUTTON_RIGHT, false);
    if (!Frames(1)) return false;
    const auto now = ViewNow();
    // Pitch is not checked, as it may have stopped at its limit. Yaw may be off by twice the
    // tolerance, 0.8 degrees, which leaves room for the rounding of the drags and the last frame.
    if (now && std::abs(Wrap(yaw - now->yaw)) > 2 * kAimTolerance) return Fail("the view did not come round to face the way asked");
    return true;
}

// Faces the target with a level view, then holds W and the right button and corrects the heading
// frame by frame until the eye is less than `within` metres away along the floor. The target's
// height plays no part.
bool Playthrough::Walk(platform::Vector3 target, float within) {
    // Looked up anew at each use, as frames are played in between and the camera may be gone after
    // one.
    const auto eye = [&] { return platform::Camera::main(loop_->world); };
    if (!eye()) return Fail("there is no camera to walk with");
    const auto facing = [&] {
        const platform::Vector3 from = eye()->transform().position();
        return Degrees(std::atan2(target.x - from.x, target.z - from.z));
    };
    if (!Turn(facing(), 0.0f)) return false;
    const SDL_Scancode forward = SDL_SCANCODE_W;
    input_.Key(forward, true);
    input_.Button(SDL_BUTTON_RIGHT, true);
    const platform::TimeState& time = loop_->world.time();
    const double start = time.time;
    double closerAt = start;
    float best = FlatDistance(eye()->transform().position(), target);
    bool arrived = best < within;
    std::string stuck;
    while (!arrived && stuck.empty()) {
        // Keeps steering towards the target as the path bends round the player's own sway.
        if (const auto view = ViewNow(); view && yawPerUnit_) {
            const float error = Wrap(facing() - view->yaw);
            // Small errors are left alone and put right once they pass 1.5 degrees. yawPerUnit_ is
            // unset until some turn has needed a drag sideways; while it is, the walk goes
            // straight on.
            if (std::abs(error) > 1.5f) input_.Drag(static_cast<int>(std::lround(error / *yawPerUnit_)), 0);
        }
        if (!Frames(1)) return false;
        if (!eye()) return Fail("the camera went away while walking");
        const platform::Vector3 at = eye()->transform().position();
        const float distance = FlatDistance(at, target);
        arrived = distance < within;
        // Progress must be more than 5 cm beyond the best so far, or swaying against an obstacle
        // would keep resetting the stuck clock. After a best of 4.00 m, 3.97 does not count and
        // 3.94 does.
        if (distance < best - 0.05f) {
            best = distance;
            closerAt = time.time;
        }
        if (time.time - closerAt > kStuckSeconds || time.time - start > kLongestWalk) {
            // Noted rather than returned, so that the loop ends and the key and button are let go
            // before the walk fails.
            stuck = "stuck at (" + platform::Decimal::FromFloat(std::round(at.x * 100) / 100).ToString() + ", " +
                    platform::Decimal::FromFloat(std::round(at.z * 100) / 100).ToString() + "), " +
                    platform::Decimal::FromFloat(std::round(distance * 100) / 100).ToString() + " m short";
        }
    }
    input_.Key(forward, false);
    input_.Button(SDL_BUTTON_RIGHT, false);
    if (!Frames(2)) return false;
    return stuck.empty() || Fail("the walk got no closer: " + stuck);
}

bool Playthrough::Click(const std::string& reference, double holdSeconds) {
    platform::GameObject* control = Find(reference);
    return control && Click(*control, reference, holdSeconds);
}

// Clicks things of one name near a place until none of them shows, taking the first one found each
// time. One that stays shown is clicked again until the time is up. If none shows to begin with,
// the line holds at once.
bool Playthrough::ClickEvery(const std::string& name, const std::string& near, double seconds) {
    const platform::GameObject* place = Find(near);
    if (!place) return false;
    // Kept as a value, since a click may do away with the place itself.
    const platform::Vector3 around = place->transform().position();
    const auto shownNear = [&] {
        std::vector<platform::GameObject*> shown = ShownNamed(loop_->world, name);
        std::erase_if(shown, [&](const platform::GameObject* go) {
            return glm::distance(go->transform().position(), around) > kNearMetres;
        });
        return shown;
    };
    const double deadline = loop_->world.time().time + seconds;
    // The list is made afresh after each click: the frames played by a click may remove objects,
    // and pointers from an older list could then be stale.
    for (auto shown = shownNear(); !shown.empty(); shown = shownNear()) {
        if (loop_->world.time().time >= deadline) {
            return Fail(std::to_string(shown.size()) + " \"" + name + "\" still shown after " +
                        platform::Decimal::FromDouble(seconds).ToString() + " s");
        }
        if (!Click(*shown.front(), name, 0)) return false;
    }
    return true;
}

bool Playthrough::Click(platform::GameObject& control, const std::string& reference, double holdSeconds) {
    if (!IsShown(control)) return Fail("\"" + reference + "\" is not shown");
    // A HUD control is clicked at its drawn centre; a thing in the store where the camera sees it.
    platform::Vector2 centre = platform::Locate(control).screenRect().center();
    // No RectTransform means a thing in the store, whose aim point is projected through the main
    // camera instead.
    if (!control.GetComponent<platform::RectTransform>()) {
        const platform::Camera* camera = platform::Camera::main(loop_->world);
        if (!camera) return Fail("there is no camera to see \"" + reference + "\" through");
        const platform::Vector3 seen = camera->WorldToScreenPoint(AimPoint(control));
        // A point behind the camera still projects to screen coordinates, so it has to be ruled
        // out by its depth.
        if (seen.z <= 0) return Fail("\"" + reference + "\" is behind the camera");
        centre = {seen.x, seen.y};
    }
    // The move, the press and the release fall in separate frames, so the game meets the pointer
    // in place before the button goes down and sees it held for at least one frame. With a hold
    // time the button stays down for that much game time as well.
    input_.MoveMouse(SdlInput::FromPixels(centre, loop_->backend.screenSize()));
    if (!Frames(1)) return false;
    input_.Button(SDL_BUTTON_LEFT, true);
    if (!Frames(1)) return false;
    if (holdSeconds > 0 && !WaitSeconds(holdSeconds)) return false;
    input_.Button(SDL_BUTTON_LEFT, false);
    return Frames(2);
}

// Finds the object's text and takes the amount after the label as digits and a point. GiveAmount
// parses it, while TypeAmount needs it character by character. `amount` is left as it was on
// failure.
bool Playthrough::ReadAmount(const std::string& label, const std::string& reference, std::string& amount) {
    platform::GameObject* shown = Find(reference);
    if (!shown) return false;
    const auto* text = shown->GetComponent<platform::Text>();
    if (!text) return Fail("\"" + reference + "\" shows no text");
    const auto found = AmountAfter(text->text, label);
    if (!found) return Fail("no amount after \"" + label + "\" in \"" + text->text + "\"");
    amount = *found;
    return true;
}

// Counts the amount out of the shown notes and coins (controls named "$20", "$0.05", ...),
// largest first, as a cashier would.
bool Playthrough::GiveAmount(const std::string& label, const std::string& reference) {
    std::string amount;
    if (!ReadAmount(label, reference, amount)) return false;
    const auto wanted = platform::Decimal::Parse(amount);
    if (!wanted) return Fail("\"" + amount + "\" is no amount");
    // Sorted from the largest value down. emplace keeps the first object met for a value, so two
    // "$20" controls count as one, which is clicked as often as needed. Paths are kept instead of
    // pointers because clicking plays frames, and Click looks the object up again.
    std::map<platform::Decimal, std::string, std::greater<>> money;
    for (platform::GameObject* go : loop_->world.allObjects()) {
        if (!go->alive() || go->isTemplate() || go->name().size() < 2 || go->name()[0] != '$' || !IsShown(*go)) continue;
        // A value of 0 must stay out, or the loop that takes it off below would never end.
        if (const auto value = platform::Decimal::Parse(go->name().substr(1)); value && *value > 0)
            money.emplace(*value, PathOf(*go));
    }
    if (money.empty()) return Fail("no notes or coins are shown");
    platform::Decimal left = *wanted;
    for (const auto& [value, path] : money) {
        // For 26.30 with 20, 5, 1, 0.25 and 0.05 shown, each is clicked once and 0 is left.
        // Decimal arithmetic keeps the remainder exact, so it can be compared with 0 afterwards.
        while (left >= value) {
            if (!Click(path, 0)) return false;
            left -= value;
        }
    }
    return left == 0 || Fail("the shown notes and coins cannot make " + amount);
}

bool Playthrough::TypeAmount(const std::string& label, const std::string& reference) {
    std::string amount;
    if (!ReadAmount(label, reference, amount)) return false;
    // The amount holds digits and points alone, so "12.5" clicks the controls named "Key 1", "Key
    // 2", "Key ." and "Key 5".
    for (const char c : amount) {
        if (!Click(std::string("Key ") + c, 0)) return false;
    }
    return true;
}

bool Playthrough::Screenshot(const std::string& name) {
    char number[16];
    // The number goes up before use and carries on after a restart, so files sort in the order
    // taken: after 3 shots, "shop" becomes 04-shop.png.
    std::snprintf(number, sizeof number, "%02d", ++shots_);
    const std::filesystem::path file = output_ / (std::string(number) + "-" + name + ".png");
    std::string error;
    if (!loop_->backend.SaveScreenshot(file.string(), error)) return Fail("no screenshot: " + error);
    return true;
}

// An object that is missing, hidden or without a text to search makes the condition false and is
// no failure, so failure_ is left untouched.
bool Playthrough::Holds(const Command::Condition& condition) {
    std::string unused;
    const platform::GameObject* go = FindObject(loop_->world, condition.object, unused);
    if (!go || !IsShown(*go)) return false;
    if (!condition.contains) return true;
    const auto* label = go->GetComponent<platform::Text>();
    return label && label->text.find(*condition.contains) != std::string::npos;
}

// Plays the lines up to the repeat's end again and again until its object shows. A line that
// fails inside stops the script, named as itself.
bool Playthrough::Repeat(const Command& c) {
    const double deadline = loop_->world.time().time + c.numbers[0];
    const Command::Condition until{c.quoted[0], std::nullopt};
    // Tested between whole passes: an object that shows halfway does not cut the pass short, and
    // the deadline is looked at here too. If the object shows already, the block is not played at
    // all.
    while (!Holds(until)) {
        if (loop_->world.time().time >= deadline) {
            return Fail("\"" + c.quoted[0] + "\" was not shown within " + platform::Decimal::FromDouble(c.numbers[0]).ToString() + " s");
        }
        // next_ is still the index of the repeat line itself, as Run moves it on only after this
        // returns.
        for (std::size_t i = next_ + 1; i < c.end; ++i) {
            const Command& line = script_.commands[i];
            if (Execute(line)) continue;
            // The inner line is printed here because Run will name the repeat line, and the Fail
            // below replaces the inner message.
            std::fprintf(stderr, "%s:%d: %s\n    %s\n", script_.path.c_str(), line.line, failure_.c_str(), line.source.c_str());
            return Fail("a line inside the repeat did not hold");
        }
    }
    return true;
}

bool Playthrough::Execute(const Command& c) {
    // A line whose condition is not met is skipped and counts as held.
    if (c.when && !Holds(*c.when)) return true;
    // Frames files its times under this line number, so it must be set before any are played.
    playing_ = c.line;
    const auto key = [&](bool down) {
        const auto code = SdlInput::KeyNamed(c.words[0]);
        if (!code) return Fail("there is no key called \"" + c.words[0] + "\"");
        input_.Key(*code, down);
        return Frames(1);
    };
    // Reads an object's text into `out`, or sets failure_ and leaves `out` as it was.
    const auto text = [&](const std::string& reference, std::string& out) {
        platform::GameObject* go = Find(reference);
        if (!go) return false;
        const auto* label = go->GetComponent<platform::Text>();
        if (!label) return Fail("\"" + reference + "\" shows no text");
        out = label->text;
        return true;
    };
    std::string found;
    switch (c.kind) {
    case Kind::Scene: return true;
    case Kind::Pref: SetPreference(c); return true;
    case Kind::Ads: {
        std::string error;
        return SetAds(c, loop_->world, error) || Fail(error);
    }
    case Kind::KeyDown: return key(true);
    case Kind::KeyUp: return key(false);
    // Takes two frames, one with the key down and one with it up.
    case Kind::Press: return key(true) && key(false);
    case Kind::MouseMove:
        input_.MoveMouse({c.numbers[0], c.numbers[1]});
        return Frames(1);
    case Kind::ClickAt:
        input_.MoveMouse({c.numbers[0], c.numbers[1]});
        input_.Button(SDL_BUTTON_LEFT, true);
        if (!Frames(1)) return false;
        input_.Button(SDL_BUTTON_LEFT, false);
        return Frames(2);
    case Kind::ClickOn: return Click(c.quoted[0], 0);
    case Kind::ClickEvery: return ClickEvery(c.quoted[0], c.quoted[1], c.numbers[0]);
    case Kind::Seed: platform::Random::InitState(static_cast<int>(c.numbers[0])); return true;
    case Kind::HoldOn: return Click(c.quoted[0], c.numbers[0]);
    case Kind::Look: {
        const auto view = ViewNow();
        if (!view) return Fail("there is no camera to look through");
        // The numbers are added to the present view. The sum may pass 180, which does no harm
        // because Turn wraps the difference: from 170, a look of 30 asks for 200 and turns 30.
        return Turn(view->yaw + static_cast<float>(c.numbers[0]), view->pitch + static_cast<float>(c.numbers[1]));
    }
    case Kind::AimAt: {
        platform::GameObject* target = Find(c.quoted[0]);
        const platform::Camera* camera = platform::Camera::main(loop_->world);
        if (!target) return false;
        if (!camera) return Fail("there is no camera to look through");
        const platform::Vector3 to = AimPoint(*target) - camera->transform().position();
        // The direction from the eye to the aim point, with y negated to match ViewNow, where
        // looking down is positive.
        return Turn(Degrees(std::atan2(to.x, to.z)), Degrees(std::atan2(-to.y, std::hypot(to.x, to.z))));
    }
    case Kind::WalkTo: {
        platform::GameObject* target = Find(c.quoted[0]);
        return target && Walk(target->transform().position(), static_cast<float>(c.numbers[0]));
    }
    case Kind::WalkToPoint:
        // The 0 is only a placeholder for the height, which Walk ignores.
        return Walk({c.numbers[0], 0, c.numbers[1]}, static_cast<float>(c.numbers[2]));
    case Kind::WaitFrames: return Frames(static_cast<int>(c.numbers[0]));
    case Kind::WaitSeconds: return WaitSeconds(c.numbers[0]);
    case Kind::WaitText: {
        const std::string& wanted = c.quoted[1];
        // The object need not exist yet. A failed read sets failure_ on the way, but WaitFor
        // writes its own message over it if the time runs out.
        const bool held = WaitFor([&] { return text(c.quoted[0], found) && found.find(wanted) != std::string::npos; },
                                  c.numbers[0], "\"" + c.quoted[0] + "\" did not come to show \"" + wanted + "\"");
        // Adds the last text read, to show what was there instead.
        return held || Fail(failure_ + (found.empty() ? "" : " (it shows \"" + found + "\")"));
    }
    case Kind::WaitShown:
    case Kind::FastShown: {
        std::string why;
        const auto shown = [&] {
            // Cleared at each try, so the message gives the reason of the last lookup and not one
            // that has since passed.
            why.clear();
            const platform::GameObject* go = FindObject(loop_->world, c.quoted[0], why);
            return go && IsShown(*go);
        };
        return WaitFor(shown, c.numbers[0], "\"" + c.quoted[0] + "\" was not shown", c.kind == Kind::FastShown) ||
               Fail(failure_ + (why.empty() ? "" : " (" + why + ")"));
    }
    case Kind::WaitHidden: {
        // A bare name is hidden once nothing of that name shows, however many there were.
        const auto hidden = [&] {
            if (c.quoted[0].find('/') == std::string::npos) return ShownNamed(loop_->world, c.quoted[0]).empty();
            // A path names one object, and one that cannot be found counts as hidden.
            std::string unused;
            const platform::GameObject* go = FindObject(loop_->world, c.quoted[0], unused);
            return !go || !IsShown(*go);
        };
        return WaitFor(hidden, c.numbers[0], "\"" + c.quoted[0] + "\" was still shown");
    }
    case Kind::FastSeconds: {
        const double until = loop_->world.time().time + c.numbers[0];
        // As WaitSeconds, but on fast frames, which do not enter the frame times.
        return WaitFor([&] { return loop_->world.time().time >= until; }, c.numbers[0] + 1, "the game's clock did not move on", true);
    }
    // Run plays these itself.
    case Kind::Repeat:
    case Kind::End:
    case Kind::Restart: return true;
    case Kind::Screenshot: return Screenshot(c.words[0]);
    case Kind::ExpectText:
        if (!text(c.quoted[0], found)) return false;
        return found == c.quoted[1] || Fail("\"" + c.quoted[0] + "\" shows \"" + found + "\"");
    case Kind::ExpectTextHas:
        if (!text(c.quoted[0], found)) return false;
        return found.find(c.quoted[1]) != std::string::npos || Fail("\"" + c.quoted[0] + "\" shows \"" + found + "\"");
    case Kind::ExpectShown: {
        platform::GameObject* go = Find(c.quoted[0]);
        return go && (IsShown(*go) || Fail("\"" + c.quoted[0] + "\" is not shown"));
    }
    case Kind::ExpectHidden: {
        std::string error;
        platform::GameObject* go = FindObject(loop_->world, c.quoted[0], error);
        // No such object is as good as a hidden one.
        return !go || !IsShown(*go) || Fail("\"" + c.quoted[0] + "\" is shown");
    }
    case Kind::ExpectNoOverlaps: {
        const auto overlaps = platform::FindOverlappingControls(loop_->world);
        if (overlaps.empty()) return true;
        std::string pairs;
        for (const platform::ControlOverlap& o : overlaps)
            pairs += (pairs.empty() ? "" : ", ") + ("\"" + PathOf(*o.first) + "\" and \"" + PathOf(*o.second) + "\"");
        return Fail("controls overlap: " + pairs);
    }
    case Kind::ExpectEyeAbove: {
        const platform::Camera* camera = platform::Camera::main(loop_->world);
        if (!camera) return Fail("there is no camera to look through");
        const float height = camera->transform().position().y;
        return height > c.numbers[0] ||
               Fail("the eye is at " + platform::Decimal::FromFloat(std::round(height * 100) / 100).ToString() + " m");
    }
    case Kind::ExpectSlider: {
        const platform::GameObject* go = Find(c.quoted[0]);
        if (!go) return false;
        const auto* slider = go->GetComponent<platform::Slider>();
        if (!slider) return Fail("\"" + c.quoted[0] + "\" is no slider");
        // A drag by the mouse lands within a few pixels of where it aimed.
        constexpr float kNear = 0.05f;
        return std::abs(slider->value() - c.numbers[0]) <= kNear ||
               Fail("\"" + c.quoted[0] + "\" is at " + platform::Decimal::FromFloat(std::round(slider->value() * 100) / 100).ToString());
    }
    case Kind::ExpectSave: {
        // The game saves when it is paused, as when a player switches away from it.
        loop_->world.NotifyApplicationPause(true);
        // Resumed with no frame in between, so the script's play goes on as before and the save
        // can be read straight away.
        loop_->world.NotifyApplicationPause(false);
        std::string message;
        return CheckSavedField(c.words[0], c.words[1], c.words[2], message) || Fail(message);
    }
    case Kind::GiveAmount: return GiveAmount(c.quoted[0], c.quoted[1]);
    case Kind::TypeAmount: return TypeAmount(c.quoted[0], c.quoted[1]);
    case Kind::CrowdStore: {
        std::string error;
        if (!Velmora::Brimstall::CrowdStore(loop_->world, static_cast<int>(c.numbers[0]), static_cast<int>(c.numbers[1]), error))
            return Fail(error);
        // Stocking straight after the units are made would find none of their shelves, so this
        // frame has to come first.
        if (!Frames(1)) return false;
        Velmora::Brimstall::StockEmptyShelves(loop_->world);
        return Frames(1);
    }
    case Kind::MeasureFrames: frameTimes_.Start(); return true;
    case Kind::ExpectFrames: {
        const double limit = c.numbers[0];
        const std::string report = frameTimes_.Report(limit);
        std::fprintf(stderr, "brimstall: %s:%d: %s\n", script_.path.c_str(), c.line, report.c_str());
        // Report stops the measuring but keeps the frames, so they can still be asked about here.
        // A stretch without frames fails, since it shows nothing about the budget.
        return (!frameTimes_.empty() && frameTimes_.Over(limit) == 0) || Fail(report);
    }
    }
    // Reached by a kind that has no case above, so that such a line fails instead of passing
    // unplayed.
    return Fail("this command is not played");
}

} // namespace brimstall::playthrough
