/*
 * Turns the command-line words into Options, or into nothing with a reason in `error`. Words are
 * read from left to right, an option with a value takes the word after it, and the first bad one
 * ends the reading. Combinations that do not go together are checked once the words are read, so
 * the order of the options does not matter. Whether a scene or script exists is left to the
 * caller.
 */
#include "app/options.h"

#include <charconv>

namespace brimstall {

namespace {
// Accepts a text that is a number from end to end: "30" gives 30, while "2x" leaves a rest and an
// empty text, "+5" or a number too big for T fails. A minus sign is accepted for signed types, so
// callers check the range. `out` may be changed even on failure, as by the 2 of "2x".
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
} // namespace

// The scene numbers in this text are written by hand and have to be kept in step with the build
// list.
const char* Usage() {
    return "usage: brimstall [options]\n"
           "  --headless         run without a window or sound\n"
           "  --frames N         stop after N frames\n"
           "  --scene N          start in scene N (0 launch, 1 home, 2 store)\n"
           "  --data-dir DIR     folder for saves and preferences\n"
           "  --screenshot FILE  write a PNG of the last frame (needs the window)\n"
           "  --play SCRIPT      play a play-through script in the window, then stop;\n"
           "                     fails (exit 1) at the first line that does not hold\n"
           "  --play-output DIR  where the script's screenshots go\n"
           "                     (default: playthroughs/NAME in the build folder)\n"
           "  --play-resume LINE,SHOTS\n"
           "                     go on with the script after its restart (the game passes\n"
           "                     this to itself when it starts again)\n"
           "  --help             show this text\n"
           "  --version          show the version\n";
}

// Help and version merely set flags here, so a bad word elsewhere in the line still wins: "--help
// --bogus" is refused.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Hands out the next word and moves `i` onto it, so that the loop does not read it again
        // as an option. At the end of the line it fills `error` and returns null, which callers
        // turn into an empty result. The word is taken whatever it looks like: "--data-dir
        // --headless" names a folder "--headless".
        const auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--frames") {
            const std::string* v = value("a number of frames");
            if (!v) return std::nullopt;
            // Zero is refused because Options uses it for "no limit".
            if (!ParseNumber(*v, options.frames) || options.frames <= 0) {
                error = "--frames needs a positive whole number, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--scene") {
            const std::string* v = value("a scene number");
            if (!v) return std::nullopt;
            // Zero is a valid scene. The upper bound is checked later, where the build list is
            // known.
            if (!ParseNumber(*v, options.scene) || options.scene < 0) {
                error = "--scene needs a scene number, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            // An empty name would put the saves in whatever folder the game started from.
            if (v->empty()) {
                error = "--data-dir needs a folder, not an empty name";
                return std::nullopt;
            }
            options.dataDir = *v;
        } else if (arg == "--screenshot") {
            const std::string* v = value("a file name");
            if (!v) return std::nullopt;
            options.screenshot = *v;
        } else if (arg == "--play") {
            const std::string* v = value("a script");
            if (!v) return std::nullopt;
            options.play = *v;
        } else if (arg == "--play-output") {
            const std::string* v = value("a folder");
            if (!v) return std::nullopt;
            options.playOutput = *v;
        } else if (arg == "--play-resume") {
            const std::string* v = value("a line and a screenshot count");
            if (!v) return std::nullopt;
            const std::size_t comma = v->find(',');
            long line = -1;
            int shots = -1;
            if (comma == std::string::npos || !ParseNumber(v->substr(0, comma), line) ||
                !ParseNumber(v->substr(comma + 1), shots) || line < 0 || shots < 0) {
                error = "--play-resume needs LINE,SHOTS, not '" + *v + "'";
                return std::nullopt;
            }
            options.playResume = std::make_pair(line, shots);
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // A script plays through the window's devices, to its own end.
    if (!options.play.empty() && options.headless) {
        error = "--play needs the window: it does not go with --headless";
        return std::nullopt;
    }
    // A value other than 0 means that --frames was given, since the option itself refuses 0.
    if (!options.play.empty() && options.frames != 0) {
        error = "--play runs to the script's end: it does not go with --frames";
        return std::nullopt;
    }
    if (options.play.empty() && options.playResume) {
        error = "--play-resume needs --play";
        return std::nullopt;
    }
    if (options.play.empty() && !options.playOutput.empty()) {
        error = "--play-output needs --play";
        return std::nullopt;
    }
    return options;
}

} // namespace brimstall
