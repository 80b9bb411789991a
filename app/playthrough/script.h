#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brimstall::playthrough {

// One line of a play-through script, split into what it asks for. Quoted words keep their
// spaces; `words` are the line's bare words in order, `quoted` its quoted ones, `numbers`
// what the grammar reads as numbers.
struct Command {
    enum class Kind {
        Scene,         // scene NAME-OR-NUMBER                  (only before the first other line)
        Pref,          // pref set KEY VALUE
        Seed,          // seed N                               (the game's random source, so that its next draws repeat)
        KeyDown,       // key down KEY
        KeyUp,         // key up KEY
        Press,         // press KEY
        MouseMove,     // mouse move X Y
        ClickAt,       // click X Y
        ClickOn,       // click "CONTROL"
        ClickEvery,    // click every "NAME" near "OBJECT" within N s   (each shown one within 2 m of it, until none is left)
        Look,          // look YAW PITCH
        AimAt,         // aim at "OBJECT"
        WalkTo,        // walk to "OBJECT" within D
        WalkToPoint,   // walk to X Z within D
        WaitFrames,    // wait N frames
        WaitSeconds,   // wait N s
        WaitText,      // wait until text "OBJECT" contains "TEXT" within N s
        WaitShown,     // wait until shown "OBJECT" within N s
        WaitHidden,    // wait until hidden "OBJECT" within N s   (gone, or not shown)
        FastShown,     // fast until shown "OBJECT" within N s   (game time as fast as the machine runs)
        FastSeconds,   // fast N s
        Repeat,        // repeat until shown "OBJECT" within N s  (the lines up to its `end`, again and again)
        End,           // end
        Screenshot,    // screenshot NAME
        ExpectText,    // expect text "OBJECT" "TEXT"
        ExpectTextHas, // expect text "OBJECT" contains "TEXT"
        ExpectShown,   // expect shown "OBJECT"
        ExpectHidden,  // expect hidden "OBJECT"
        ExpectNoOverlaps, // expect no overlaps                  (no two shown controls share screen)
        ExpectEyeAbove, // expect eye above Y                    (the player's camera, in metres)
        ExpectSlider,  // expect slider "OBJECT" near V          (its value, within 0.05)
        ExpectSave,    // expect save FIELD [= != < <= > >=] VALUE   (words: field, comparison, value)
        HoldOn,        // hold "CONTROL" for N s
        GiveAmount,    // give amount after "LABEL" in "OBJECT"   (clicks the "$..." notes and coins)
        TypeAmount,    // type amount after "LABEL" in "OBJECT"   (clicks "Key 1", "Key .", ...)
        CrowdStore,    // crowd store to N units and M boxes   (rows of stocked shelving units, boxes in two blocks on the floor)
        MeasureFrames, // measure frames                        (the wall time of each frame played at the normal pace from here on)
        ExpectFrames,  // expect frames within N ms             (every frame measured since; measuring stops)
        Restart,       // restart   (the game quits as a player's would, then starts again; the script goes on)
        Ads,           // ads KIND fill | no fill | failure | nothing | latency N s | close after N s
                       //   (how the stand-in ad service answers that kind from now on; see ad_setting.h.
                       //   At the head of a script it holds from the first scene on, and a restart keeps it)
    };
    // `if shown "OBJECT": ...` or `if text "OBJECT" contains "TEXT": ...` before a command.
    struct Condition {
        std::string object;
        std::optional<std::string> contains;  // none: the object need only be shown
    };
    Kind kind;
    int line = 0;
    std::string source;  // the line as written, for messages
    std::vector<std::string> words;
    std::vector<std::string> quoted;
    std::vector<double> numbers;
    std::optional<Condition> when;
    std::size_t end = 0;  // a repeat's `end` line, as an index into the script's commands
};

struct Script {
    std::string name;  // the file's stem: names the screenshot folder
    std::string path;  // as given: messages name it
    std::vector<Command> commands;
};

// Reads a script's text; on the first bad line returns nothing and says which and why.
std::optional<Script> ParseScript(const std::string& path, const std::string& text, std::string& error);
// Reads a script file.
std::optional<Script> LoadScript(const std::string& path, std::string& error);

} // namespace brimstall::playthrough
