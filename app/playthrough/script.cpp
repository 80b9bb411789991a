/*
 * Turns the text of a play script into a list of commands, or into one error that names the file
 * and line. Each line is cut into tokens, loses its leading condition if it has one, and is then
 * matched whole against a table of forms, except for ads lines, which have a reader of their own.
 * A matched line must still pass the checks on its values and on its place among the lines before
 * it. Repeats are tied to their ends by index as the list grows, so playing needs no further
 * search. The first bad line ends the parsing and no partial script is returned.
 */
#include "app/playthrough/script.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/playthrough/ad_setting.h"

namespace brimstall::playthrough {

namespace {

using Kind = Command::Kind;

// Whether a word was quoted is kept because it changes the meaning: a quoted "if" or "ads" is
// never taken for the keyword.
struct Token {
    std::string text;
    bool quoted = false;
};

// Each line must match one of these whole. $Q is a quoted word, $N a number, $W a bare word,
// $V a bare or quoted word; everything else is a keyword.
struct Pattern {
    Kind kind;
    const char* form;
};

// Tried from the top, and the first form that fits wins. The forms are also printed in error
// messages, so their wording is what a script's writer gets as help. Two forms may share a kind,
// as those of ExpectSave do, if Match brings them to one layout.
constexpr Pattern kPatterns[] = {
    {Kind::Scene, "scene $W"},
    {Kind::Pref, "pref set $W $V"},
    {Kind::Seed, "seed $N"},
    {Kind::KeyDown, "key down $W"},
    {Kind::KeyUp, "key up $W"},
    {Kind::Press, "press $W"},
    {Kind::MouseMove, "mouse move $N $N"},
    {Kind::ClickAt, "click $N $N"},
    {Kind::ClickOn, "click $Q"},
    {Kind::ClickEvery, "click every $Q near $Q within $N s"},
    {Kind::Look, "look $N $N"},
    {Kind::AimAt, "aim at $Q"},
    {Kind::WalkTo, "walk to $Q within $N"},
    {Kind::WalkToPoint, "walk to $N $N within $N"},
    {Kind::WaitFrames, "wait $N frames"},
    {Kind::WaitSeconds, "wait $N s"},
    {Kind::WaitText, "wait until text $Q contains $Q within $N s"},
    {Kind::WaitShown, "wait until shown $Q within $N s"},
    {Kind::WaitHidden, "wait until hidden $Q within $N s"},
    {Kind::FastShown, "fast until shown $Q within $N s"},
    {Kind::FastSeconds, "fast $N s"},
    {Kind::Repeat, "repeat until shown $Q within $N s"},
    {Kind::End, "end"},
    {Kind::Screenshot, "screenshot $W"},
    {Kind::ExpectText, "expect text $Q $Q"},
    {Kind::ExpectTextHas, "expect text $Q contains $Q"},
    {Kind::ExpectShown, "expect shown $Q"},
    {Kind::ExpectHidden, "expect hidden $Q"},
    {Kind::ExpectEyeAbove, "expect eye above $N"},
    {Kind::ExpectNoOverlaps, "expect no overlaps"},
    {Kind::ExpectSlider, "expect slider $Q near $N"},
    {Kind::ExpectSave, "expect save $W $W $V"},
    {Kind::ExpectSave, "expect save $W $V"},
    {Kind::HoldOn, "hold $Q for $N s"},
    {Kind::GiveAmount, "give amount after $Q in $Q"},
    {Kind::TypeAmount, "type amount after $Q in $Q"},
    {Kind::CrowdStore, "crowd store to $N units and $N boxes"},
    {Kind::MeasureFrames, "measure frames"},
    {Kind::ExpectFrames, "expect frames within $N ms"},
    {Kind::Restart, "restart"},
};

// The number must fill the whole word: "12" is read, but "12x" is refused because the reading
// stops before the end.
bool ReadNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::vector<std::string> Split(const char* form) {
    std::vector<std::string> parts;
    std::istringstream in(form);
    for (std::string part; in >> part;) parts.push_back(part);
    return parts;
}

// Cuts a line into bare and quoted words. A # starts a comment only where a new word could begin,
// so it is kept inside quotes or in the middle of a bare word. Quoted text has no escapes and thus
// cannot hold a quote mark itself. Carriage returns count as blanks, which lets files with Windows
// line ends parse alike.
bool Tokenize(const std::string& line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "a quote is not closed";
                return false;
            }
            tokens.push_back({line.substr(i + 1, close - i - 1), true});
            i = close + 1;
        } else {
            // A quote mark ends a bare word too, and after a closing quote a new word starts
            // without a blank. That is how the colon in `if shown "Shop":` becomes a token of its
            // own.
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '"' && line[end] != '\r')
                ++end;
            tokens.push_back({line.substr(i, end - i), false});
            i = end;
        }
    }
    return true;
}

// Fits the tokens to one form, word by word, collecting the values by type in the order they
// appear. The result is built aside and handed over only on success, so a failed try leaves the
// command clean for the next form.
bool Match(const Pattern& pattern, const std::vector<Token>& tokens, Command& command) {
    const std::vector<std::string> parts = Split(pattern.form);
    if (parts.size() != tokens.size()) return false;
    // The line number, source and condition were set before matching and must be carried over.
    Command out{pattern.kind, command.line, command.source, {}, {}, {}, command.when, 0};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        const Token& token = tokens[i];
        if (part == "$Q") {
            if (!token.quoted) return false;
            out.quoted.push_back(token.text);
        } else if (part == "$N") {
            double value = 0;
            if (token.quoted || !ReadNumber(token.text, value)) return false;
            out.numbers.push_back(value);
        } else if (part == "$W") {
            if (token.quoted) return false;
            out.words.push_back(token.text);
        } else if (part == "$V") {
            (token.quoted ? out.quoted : out.words).push_back(token.text);
        } else if (token.quoted || token.text != part) {
            return false;
        }
    }
    if (out.kind == Kind::ExpectSave) {
        // Always field, comparison, value: the comparison may be left out for =.
        const bool compared = parts.size() == 5;
        // The value is the last bare word or the only quoted one, and is taken out before words is
        // rebuilt. `expect save StoreName "Corner"` becomes StoreName, =, Corner.
        std::string value = out.quoted.empty() ? out.words.back() : out.quoted.front();
        out.words = {out.words[0], compared ? out.words[1] : "=", std::move(value)};
        out.quoted.clear();
    }
    command = std::move(out);
    return true;
}

// Takes `if shown "OBJECT":` or `if text "OBJECT" contains "TEXT":` off the front of a line.
bool TakeCondition(std::vector<Token>& tokens, Command& command, std::string& error) {
    if (tokens.front().quoted || tokens.front().text != "if") return true;
    // The first bare colon ends the condition; a colon inside quotes belongs to the text. The
    // length is tested before any word is looked at, since a condition may be shorter than either
    // form.
    const auto colon = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return !t.quoted && t.text == ":"; });
    const std::vector<Token> condition(tokens.begin() + 1, colon);
    const auto is = [&](std::size_t i, const char* word) { return !condition[i].quoted && condition[i].text == word; };
    if (colon != tokens.end() && condition.size() == 2 && is(0, "shown") && condition[1].quoted) {
        command.when = Command::Condition{condition[1].text, std::nullopt};
    } else if (colon != tokens.end() && condition.size() == 4 && is(0, "text") && condition[1].quoted && is(2, "contains") &&
               condition[3].quoted) {
        command.when = Command::Condition{condition[1].text, condition[3].text};
    } else {
        error = "expected if shown $Q: ... | if text $Q contains $Q: ...";
        return false;
    }
    // What remains is an ordinary command line, matched as if the condition had not been there.
    tokens.erase(tokens.begin(), colon + 1);
    if (tokens.empty()) {
        error = "the condition has no command after it";
        return false;
    }
    return true;
}

// `ads ...`: bare words only, read as an ad setting.
bool MatchAds(const std::vector<Token>& tokens, Command& command, std::string& error) {
    std::vector<std::string> words;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        if (tokens[i].quoted) {
            error = "an ads line takes no quoted words";
            return false;
        }
        words.push_back(tokens[i].text);
    }
    // ReadAdSetting judges the words here, so a wrong setting is reported while parsing and not in
    // the middle of a run.
    if (!ReadAdSetting(words, error)) return false;
    command = Command{Kind::Ads, command.line, command.source, std::move(words), {}, {}, command.when, 0};
    return true;
}

// The forms a line could have meant, going by its first word.
std::string FormsStartingWith(const std::string& word) {
    std::string forms;
    for (const Pattern& pattern : kPatterns) {
        // For `walk to the door` this keeps both walk forms, joined by a bar. An unknown first
        // word leaves the result empty, which the caller reports as an unknown command.
        if (Split(pattern.form).front() != word) continue;
        forms += forms.empty() ? "" : " | ";
        forms += pattern.form;
    }
    return forms;
}

// Checks what the forms cannot express: ranges, known operators, allowed letters and the place of
// `scene`. It relies on Match having filled the values, as it indexes them without testing their
// number.
bool Check(const Command& command, bool started, std::string& error) {
    if (command.kind == Kind::Scene && started) {
        error = "'scene' must come before every other command";
        return false;
    }
    // Both 0 and 2.5 are refused: the first is below 1, the second differs from its whole part 2.
    if (command.kind == Kind::WaitFrames && (command.numbers[0] < 1 || command.numbers[0] != static_cast<long>(command.numbers[0]))) {
        error = "frames are counted in whole positive numbers";
        return false;
    }
    const bool timed = command.kind == Kind::WaitSeconds || command.kind == Kind::WaitText ||
                       command.kind == Kind::WaitShown || command.kind == Kind::WaitHidden ||
                       command.kind == Kind::FastShown || command.kind == Kind::WalkTo ||
                       command.kind == Kind::FastSeconds || command.kind == Kind::Repeat ||
                       command.kind == Kind::ClickEvery ||
                       command.kind == Kind::WalkToPoint || command.kind == Kind::HoldOn;
    // In each of these forms the time or distance is the last number; `walk to 3 -4 within 1`
    // tests the 1 and leaves the coordinates free.
    if (timed && command.numbers.back() <= 0) {
        error = "a time or distance must be more than zero";
        return false;
    }
    if (command.kind == Kind::ExpectSave) {
        static const char* const kOperators[] = {"=", "!=", "<", "<=", ">", ">="};
        bool known = false;
        for (const char* op : kOperators) known = known || command.words[1] == op;
        if (!known) {
            error = "'" + command.words[1] + "' is no comparison (= != < <= > >=)";
            return false;
        }
    }
    // The name becomes part of a file name, as in 01-start.png, so slashes, dots and blanks are
    // kept out.
    if (command.kind == Kind::Screenshot &&
        command.words[0].find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") !=
            std::string::npos) {
        error = "a screenshot's name is letters, digits, - and _";
        return false;
    }
    return true;
}

} // namespace

// The script takes its name from the file without folder or extension: check.play gives "check".
// Lines are counted from 1, blank and comment lines included, so that errors agree with an editor.
std::optional<Script> ParseScript(const std::string& path, const std::string& text, std::string& error) {
    Script script{std::filesystem::path(path).stem().string(), path, {}};
    std::istringstream in(text);
    int number = 0;
    std::vector<std::size_t> open;  // repeats waiting for their end
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::vector<Token> tokens;
        std::string why;
        // The kind is only a placeholder until a form matches.
        Command command{Kind::Scene, number, line, {}, {}, {}, std::nullopt, 0};
        if (!Tokenize(line, tokens, why)) {
            error = path + ":" + std::to_string(number) + ": " + why + ": " + line;
            return std::nullopt;
        }
        if (tokens.empty()) continue;
        if (!TakeCondition(tokens, command, why)) {
            error = path + ":" + std::to_string(number) + ": " + why + ": " + line;
            return std::nullopt;
        }
        const bool ads = !tokens[0].quoted && tokens[0].text == "ads";
        bool matched = false;
        for (const Pattern& pattern : kPatterns) {
            if (ads) break;
            if (Match(pattern, tokens, command)) {
                matched = true;
                break;
            }
        }
        if (ads) {
            matched = MatchAds(tokens, command, why);
        } else if (!matched) {
            const std::string forms = tokens[0].quoted ? "" : FormsStartingWith(tokens[0].text);
            why = forms.empty() ? "unknown command" : "expected " + forms;
        } else {
            // Only lines already stored are looked at. Settings may stand before the scene,
            // because they are applied before any scene loads.
            const bool started = std::any_of(script.commands.begin(), script.commands.end(),
                                             [](const Command& c) {
                                                 return c.kind != Kind::Scene && c.kind != Kind::Pref && c.kind != Kind::Ads;
                                             });
            matched = Check(command, started, why);
        }
        // From here on each rule runs only while the line still counts as matched, so the first
        // reason found is the one reported.
        if (matched && command.when && (command.kind == Kind::Repeat || command.kind == Kind::End)) {
            matched = false;
            why = "a repeat and its end cannot be made conditional";
        }
        if (matched && command.kind == Kind::Repeat && !open.empty()) {
            matched = false;
            why = "a repeat cannot hold another";
        }
        // A restarted game sets the ad service again from the lines before it, which it cannot
        // do for a line that may not have played.
        if (matched && command.kind == Kind::Ads && command.when) {
            matched = false;
            why = "an ads line cannot be conditional";
        }
        // A restarted game picks the script up from a line number and a screenshot count, which
        // say nothing of a repeat under way.
        if (matched && command.kind == Kind::Restart && (command.when || !open.empty())) {
            matched = false;
            why = "a restart cannot be conditional or inside a repeat";
        }
        // This also guards the pairing below, which takes the last open repeat and needs one to be
        // there.
        if (matched && command.kind == Kind::End && open.empty()) {
            matched = false;
            why = "'end' without a repeat";
        }
        if (!matched) {
            error = path + ":" + std::to_string(number) + ": " + why + ": " + line;
            return std::nullopt;
        }
        if (command.kind == Kind::Repeat) open.push_back(script.commands.size());
        if (command.kind == Kind::End) {
            // The end's own index is the list's size before it is added: with scene, repeat and
            // click stored at 0 to 2, the repeat at 1 gets end 3.
            script.commands[open.back()].end = script.commands.size();
            open.pop_back();
        }
        script.commands.push_back(std::move(command));
    }
    // The error names the line where the repeat began, since the end of the file would not show
    // which one was left open.
    if (!open.empty()) {
        error = path + ":" + std::to_string(script.commands[open.back()].line) + ": the repeat has no 'end': " +
                script.commands[open.back()].source;
        return std::nullopt;
    }
    return script;
}

// Reads the whole file and parses it, with the path as given used in the errors. An empty file is
// no error and gives a script without commands.
std::optional<Script> LoadScript(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseScript(path, text.str(), error);
}

} // namespace brimstall::playthrough
