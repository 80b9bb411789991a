/*
 * Turns marked-up text into a flat list of styled spans. A loop walks the source from left to
 * right and hands plain runs, line breaks and tag contents to a Parser, which keeps a stack or a
 * depth counter per style property and stamps new spans with the style in force. A tag that is
 * refused changes no state, and its characters are added as ordinary text. Since the properties
 * are tracked separately, closing tags need not mirror the order of the opening ones.
 */
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// A '>' further than this from its '<' is not looked for: long texts stay linear to parse.
constexpr std::size_t kLongestTag = 256;
// Caps sizes, character advances and line heights alike.
constexpr float kLargestSize = 1000;

// The hyphen is needed for line-height. Digits are not name characters, so a tag called h1 is
// refused at the 1.
bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'; }

char LowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = LowerChar(c);
    return out;
}

// The parsed inside of one pair of angle brackets. Names and keys are lower-cased, values keep
// their case. An equals sign right after the name fills value, as in color=red, while sprite
// index=3 leaves it unset and fills attributes.
struct Tag {
    bool closing = false;
    std::string name;
    std::optional<std::string> value;
    std::vector<std::pair<std::string, std::string>> attributes;
};

// name[=value] (key=value)*, values bare or quoted.
std::optional<Tag> ReadTag(std::string_view content) {
    Tag tag;
    std::size_t i = 0;
    const std::size_t n = content.size();
    if (i < n && content[i] == '/') {
        tag.closing = true;
        ++i;
    }
    auto readName = [&](std::string& out) {
        const std::size_t start = i;
        while (i < n && IsNameChar(content[i])) ++i;
        out = Lower(content.substr(start, i - start));
        return i > start;
    };
    // A quoted value may hold spaces or be empty; a bare one ends at the next space and needs at
    // least one character. A quote left open fails the whole tag.
    auto readValue = [&](std::string& out) {
        if (i < n && (content[i] == '"' || content[i] == '\'')) {
            const char quote = content[i++];
            const std::size_t end = content.find(quote, i);
            if (end == std::string_view::npos) return false;
            out = std::string(content.substr(i, end - i));
            i = end + 1;
            return true;
        }
        const std::size_t start = i;
        while (i < n && content[i] != ' ') ++i;
        out = std::string(content.substr(start, i - start));
        return i > start;
    };
    if (!readName(tag.name)) return std::nullopt;
    if (i < n && content[i] == '=') {
        ++i;
        std::string value;
        if (!readValue(value)) return std::nullopt;
        tag.value = std::move(value);
    }
    while (i < n) {
        if (content[i] != ' ') return std::nullopt;
        while (i < n && content[i] == ' ') ++i;
        if (i == n) break;
        std::string key;
        std::string value;
        if (!readName(key) || i >= n || content[i] != '=') return std::nullopt;
        ++i;
        if (!readValue(value)) return std::nullopt;
        tag.attributes.emplace_back(std::move(key), std::move(value));
    }
    return tag;
}

std::optional<float> ParseNumber(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12px" fails. from_chars also reads "inf" and "nan",
    // which the finite check keeps out of the styles.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseColor(std::string_view value) {
    static const std::array<std::pair<std::string_view, Color>, 8> names{{
        {"black", {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"green", {0, 1, 0, 1}},
        {"orange", {1, 128.0f / 255.0f, 0, 1}},
        {"purple", {160.0f / 255.0f, 32.0f / 255.0f, 240.0f / 255.0f, 1}},
        {"red", {1, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
    }};
    if (value.empty()) return std::nullopt;
    if (value[0] != '#') {
        const std::string name = Lower(value);
        for (const auto& [known, color] : names) {
            if (known == name) return color;
        }
        return std::nullopt;
    }
    const std::string_view digits = value.substr(1);
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8) return std::nullopt;
    const std::size_t width = shortForm ? 1 : 2;
    // Three or six digits leave the alpha at this 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t k = 0; k * width < digits.size(); ++k) {
        int channel = 0;
        for (std::size_t d = 0; d < width; ++d) {
            const int digit = HexDigit(digits[k * width + d]);
            if (digit < 0) return std::nullopt;
            channel = channel * 16 + digit;
        }
        // A single digit counts as if written twice: 8 becomes 8 * 17 = 136, the same as 88 in the
        // long form.
        channels[k] = static_cast<float>(shortForm ? channel * 17 : channel) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// N, N%, Nem against `reference`; a bare N is absolute.
std::optional<float> ParseLength(std::string_view value, float reference, bool allowPercent) {
    // With a reference of 10, "0.7em" gives 7 and "150%" gives 15.
    std::optional<float> number;
    if (EndsWith(value, "em")) {
        number = ParseNumber(value.substr(0, value.size() - 2));
        if (number) *number *= reference;
    } else if (EndsWith(value, "%")) {
        if (!allowPercent) return std::nullopt;
        number = ParseNumber(value.substr(0, value.size() - 1));
        if (number) *number *= reference / 100.0f;
    } else {
        number = ParseNumber(value);
    }
    // A negative length is refused rather than raised to 0, so its tag shows as text. A product
    // that overflowed to infinity is brought down to the cap below.
    if (!number || *number < 0) return std::nullopt;
    return std::min(*number, kLargestSize);
}

std::optional<int> ParseIndex(std::string_view value) {
    int index = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), index);
    if (error != std::errc() || end != value.data() + value.size() || index < 0) return std::nullopt;
    return index;
}

// Holds the open tags and the spans made so far for one text. Feed it in reading order, then call
// Take once, which moves the spans out.
class Parser {
public:
    explicit Parser(const TextStyle& base) : base_(base) {}

    void AddText(std::string_view text) {
        if (text.empty()) return;
        const TextStyle style = Current();
        // Joins text to the span before it when the styles match, so a refused tag and the words
        // after it make one span.
        if (!spans_.empty() && spans_.back().kind == TextSpan::Kind::Text && spans_.back().style == style) {
            spans_.back().text += text;
            return;
        }
        spans_.push_back({TextSpan::Kind::Text, std::string(text), -1, style});
    }

    // Text with its line breaks, no tags.
    void AddLiteral(std::string_view text) {
        std::size_t start = 0;
        // Runs one step past the end to flush the last piece. After a final newline, start equals
        // the size, where substr is still valid, and AddText drops the empty piece.
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == '\n') {
                AddText(text.substr(start, i - start));
                if (i < text.size()) Break();
                start = i + 1;
            }
        }
    }

    void Break() { spans_.push_back({TextSpan::Kind::LineBreak, {}, -1, Current()}); }

    // False when the tag is unknown or malformed: the caller shows it as text.
    bool Apply(std::string_view content) {
        // Open and Close check a tag before they touch any stack or counter, so after a false
        // result the style is unchanged and the caller can add the characters as text.
        const auto tag = ReadTag(content);
        if (!tag) return false;
        return tag->closing ? Close(*tag) : Open(*tag);
    }

    std::vector<TextSpan> Take() { return std::move(spans_); }

private:
    // Overlays the base with the innermost open tag of each property. The flags are combined with
    // the base's, so closing a bold tag does not remove bold that the base set.
    TextStyle Current() const {
        TextStyle style = base_;
        if (!colors_.empty()) {
            style.color = colors_.back();
            // The stack keeps colours as written and the base alpha is applied here, so nesting
            // does not fade twice: with a base alpha of 0.5, red inside blue still has 0.5.
            style.color.a *= base_.color.a;
        }
        if (!sizes_.empty()) style.size = sizes_.back();
        style.bold = base_.bold || bold_ > 0;
        style.italic = base_.italic || italic_ > 0;
        style.underline = base_.underline || underline_ > 0;
        style.strikethrough = base_.strikethrough || strikethrough_ > 0;
        if (!monospaces_.empty()) style.monospace = monospaces_.back();
        if (!lineHeights_.empty()) style.lineHeight = lineHeights_.back();
        if (!aligns_.empty()) style.align = aligns_.back();
        return style;
    }

    // Gives the depth of an on/off tag, or null for another name. A count rather than a flag keeps
    // text bold when the inner of two nested bold tags closes.
    int* Counter(const std::string& name) {
        if (name == "b") return &bold_;
        if (name == "i") return &italic_;
        if (name == "u") return &underline_;
        if (name == "s") return &strikethrough_;
        return nullptr;
    }

    template <class T>
    static void Pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
    }

    bool Close(const Tag& tag) {
        if (tag.value || !tag.attributes.empty()) return false;
        if (int* counter = Counter(tag.name)) {
            if (*counter > 0) --*counter;
        } else if (tag.name == "color") {
            Pop(colors_);
        } else if (tag.name == "size") {
            Pop(sizes_);
        } else if (tag.name == "mspace") {
            Pop(monospaces_);
        } else if (tag.name == "line-height") {
            Pop(lineHeights_);
        } else if (tag.name == "align") {
            Pop(aligns_);
        } else if (tag.name != "noparse") {
            // Names without a closing form, such as br and sprite, end here with the unknown ones.
            // A stray noparse closing passes the test above and is swallowed.
            return false;
        }
        return true;
    }

    bool Open(const Tag& tag) {
        // Comes before the attribute check because sprite is the one tag that may carry
        // attributes.
        if (tag.name == "sprite") return Sprite(tag);
        if (!tag.attributes.empty()) return false;
        if (int* counter = Counter(tag.name)) {
            if (tag.value) return false;
            ++*counter;
            return true;
        }
        if (tag.name == "br") {
            if (tag.value) return false;
            Break();
            return true;
        }
        if (!tag.value) return false;
        const std::string& value = *tag.value;
        // An em in mspace or line-height follows the size in force: inside a size of 30, "0.5em"
        // is 15. The size tag measures against the base instead, so nested percentages do not
        // compound.
        const float size = Current().size;
        if (tag.name == "color") return Push(colors_, ParseColor(value));
        if (tag.name == "size") return Push(sizes_, ParseSize(value));
        if (tag.name == "mspace") return Push(monospaces_, ParseLength(value, size, false));
        if (tag.name == "line-height") return Push(lineHeights_, ParseLength(value, size, true));
        if (tag.name == "align") return Push(aligns_, ParseAlign(value));
        return false;
    }

    template <class T>
    static bool Push(std::vector<T>& stack, const std::optional<T>& value) {
        if (!value) return false;
        stack.push_back(*value);
        return true;
    }

    std::optional<float> ParseSize(std::string_view value) const {
        // A signed value is a step from the base size and takes a bare number. On a base of 10,
        // "+2" gives 12 and "-40" is held at 0, while "-5em" fails because of its unit.
        if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
            const auto step = ParseNumber(value.substr(1));
            if (!step) return std::nullopt;
            return std::clamp(base_.size + (value[0] == '+' ? *step : -*step), 0.0f, kLargestSize);
        }
        return ParseLength(value, base_.size, true);
    }

    static std::optional<HorizontalAlign> ParseAlign(std::string_view value) {
        const std::string name = Lower(value);
        if (name == "left") return HorizontalAlign::Left;
        if (name == "center") return HorizontalAlign::Center;
        if (name == "right") return HorizontalAlign::Right;
        return std::nullopt;
    }

    bool Sprite(const Tag& tag) {
        // Stored once its form has proved valid. The sprite is picked by a value or by a single
        // attribute, not both, so sprite=1 index=2 is refused.
        TextSpan span{TextSpan::Kind::Sprite, {}, -1, Current()};
        if (tag.value) {
            const auto index = ParseIndex(*tag.value);
            if (!index || !tag.attributes.empty()) return false;
            span.spriteIndex = *index;
        } else {
            if (tag.attributes.size() != 1) return false;
            const auto& [key, value] = tag.attributes[0];
            if (key == "index") {
                const auto index = ParseIndex(value);
                if (!index) return false;
                span.spriteIndex = *index;
            } else if (key == "name" && !value.empty()) {
                span.text = value;
            } else {
                return false;
            }
        }
        spans_.push_back(std::move(span));
        return true;
    }

    TextStyle base_;
    std::vector<TextSpan> spans_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<float> monospaces_;
    std::vector<float> lineHeights_;
    std::vector<HorizontalAlign> aligns_;
    int bold_ = 0;
    int italic_ = 0;
    int underline_ = 0;
    int strikethrough_ = 0;
};

// The '>' closing a tag that starts at `open`, or npos.
std::size_t TagEnd(std::string_view source, std::size_t open) {
    const std::size_t limit = std::min(source.size(), open + kLongestTag);
    for (std::size_t i = open + 1; i < limit; ++i) {
        if (source[i] == '>') return i;
        // A second '<' makes the first one plain text, so a tag right behind a stray bracket still
        // works. It also ends the scan at once in a long run of brackets.
        if (source[i] == '<' || source[i] == '\n') return std::string_view::npos;
    }
    return std::string_view::npos;
}

// The source side alone is lower-cased, so the needle must already be in lower case. Adding in the
// loop condition avoids an unsigned subtraction that would wrap when the source is shorter than
// the needle.
std::size_t FindNoCase(std::string_view source, std::string_view lowerNeedle, std::size_t from) {
    for (std::size_t i = from; i + lowerNeedle.size() <= source.size(); ++i) {
        const std::string_view candidate = source.substr(i, lowerNeedle.size());
        if (std::equal(candidate.begin(), candidate.end(), lowerNeedle.begin(),
                       [](char a, char b) { return LowerChar(a) == b; }))
            return i;
    }
    return std::string_view::npos;
}

} // namespace

std::vector<TextSpan> ParseRichText(std::string_view source, const TextStyle& base) {
    static constexpr std::string_view kNoparseEnd = "</noparse>";
    Parser parser(base);
    std::size_t i = 0;
    while (i < source.size()) {
        if (source[i] == '\n') {
            parser.Break();
            ++i;
            continue;
        }
        if (source[i] == '<') {
            const std::size_t close = TagEnd(source, i);
            if (close != std::string_view::npos) {
                const std::string_view content = source.substr(i + 1, close - i - 1);
                // Handled before Apply because what follows must not be read as tags. The text
                // still takes the style of the tags around it, and without a closing tag it runs
                // to the end of the source.
                if (Lower(content) == "noparse") {
                    const std::size_t end = FindNoCase(source, kNoparseEnd, close + 1);
                    const std::size_t stop = end == std::string_view::npos ? source.size() : end;
                    parser.AddLiteral(source.substr(close + 1, stop - close - 1));
                    i = end == std::string_view::npos ? source.size() : end + kNoparseEnd.size();
                    continue;
                }
                if (parser.Apply(content)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Starts one past i so that a '<' that began no valid tag is consumed as text; otherwise
        // the loop would stay on it.
        std::size_t next = i + 1;
        while (next < source.size() && source[next] != '<' && source[next] != '\n') ++next;
        parser.AddText(source.substr(i, next - i));
        i = next;
    }
    return parser.Take();
}

std::vector<TextSpan> PlainTextSpans(std::string_view source, const TextStyle& base) {
    // No tag reaches this parser, so the spans carry the base style unchanged.
    Parser parser(base);
    parser.AddLiteral(source);
    return parser.Take();
}

std::string VisibleText(std::string_view richText) {
    std::string out;
    for (const TextSpan& span : ParseRichText(richText, TextStyle{})) {
        if (span.kind == TextSpan::Kind::Text) out += span.text;
        else if (span.kind == TextSpan::Kind::LineBreak) out += '\n';
    }
    return out;
}

} // namespace platform
