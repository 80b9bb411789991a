/*
 * Breaks styled spans into lines and places them in a frame with y pointing up. Tokenize cuts the
 * spans into words, spaces, sprites and breaks; LineBuilder packs these into lines; LayOutText
 * then aligns the block and has EmitLine turn each line into runs. Tokens and lines point at the
 * styles inside the caller's spans, so the spans must stay unchanged until the runs, which hold
 * copies, are made.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

#include "platform/ui/text_measure.h"

namespace platform {

namespace {

// Slack for widths that are equal but for rounding.
constexpr float kFitSlack = 1e-3f;

struct Token {
    enum class Kind { Word, Space, Sprite, Break };
    Kind kind;
    std::string text;
    int spriteIndex;
    const TextStyle* style;
    float width;
};

// The style gives a line without tokens its height; it stays null until the first token arrives.
struct Line {
    std::vector<Token> tokens;
    const TextStyle* style = nullptr;
    float width = 0;
    float height = 0;
};

// With monospace set, each code point takes that width whatever the font says: 3 code points at 10
// give 30.
float Advance(std::string_view text, const TextStyle& style, const TextMeasure& measure) {
    if (style.monospace > 0) return static_cast<float>(CodePointCount(text)) * style.monospace;
    return measure.Width(text, style.size, style.bold);
}

float NaturalHeight(const TextStyle& style, const TextMeasure& measure) {
    return style.lineHeight > 0 ? style.lineHeight : measure.LineHeight(style.size);
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Splits text into alternating stretches of spaces and non-spaces, so "go  home" gives a word, one
// space token of two characters and a word. A word that changes style midway becomes two tokens,
// and a line may break between them.
std::vector<Token> Tokenize(const std::vector<TextSpan>& spans, const TextMeasure& measure) {
    std::vector<Token> tokens;
    for (const TextSpan& span : spans) {
        if (span.kind == TextSpan::Kind::LineBreak) {
            tokens.push_back({Token::Kind::Break, {}, -1, &span.style, 0});
        } else if (span.kind == TextSpan::Kind::Sprite) {
            // A sprite is as wide as the font size, which EmitLine also uses for its height.
            tokens.push_back({Token::Kind::Sprite, span.text, span.spriteIndex, &span.style, span.style.size});
        } else {
            const std::string& text = span.text;
            for (std::size_t i = 0; i < text.size();) {
                const bool space = IsSpace(text[i]);
                std::size_t end = i;
                while (end < text.size() && IsSpace(text[end]) == space) ++end;
                std::string piece = text.substr(i, end - i);
                const float width = Advance(piece, span.style, measure);
                tokens.push_back({space ? Token::Kind::Space : Token::Kind::Word, std::move(piece), -1, &span.style, width});
                i = end;
            }
        }
    }
    return tokens;
}

float WidthOf(const std::vector<Token>& tokens) {
    float width = 0;
    for (const Token& t : tokens) width += t.width;
    return width;
}

// Lines holding only spaces do not count, so a token after leading spaces is not pushed down and
// does not leave a blank line behind.
bool HasContent(const Line& line) {
    return std::any_of(line.tokens.begin(), line.tokens.end(), [](const Token& t) { return t.kind != Token::Kind::Space; });
}

// Fills current_ token by token and moves it to lines_ when it is full or a break comes. Call Add
// for the tokens in order, then Take once, which closes the last line and gives the lines away.
class LineBuilder {
public:
    LineBuilder(const TextFrame& frame, const TextMeasure& measure) : frame_(frame), measure_(measure) {}

    void Add(Token token) {
        if (token.kind == Token::Kind::Break) {
            current_.style = token.style;
            Finish();
            return;
        }
        current_.style = token.style;
        // Spaces never start a new line, even past the limit; Finish trims those left at the end.
        if (token.kind == Token::Kind::Space) {
            current_.tokens.push_back(std::move(token));
            return;
        }
        const float limit = frame_.size.x + kFitSlack;
        // The width includes pending spaces. With a limit of 100, a word of 70, a space of 5 and a
        // word of 30 make 105, so the second word opens a new line and the first line shrinks back
        // to 70.
        if (frame_.wrap && HasContent(current_) && WidthOf(current_.tokens) + token.width > limit) Finish();
        if (frame_.wrap && token.kind == Token::Kind::Word) SplitToFit(token);
        current_.tokens.push_back(std::move(token));
    }

    std::vector<Line> Take() {
        Finish();
        return std::move(lines_);
    }

private:
    // Moves whole lines' worth of a word too long for one line onto lines of their own.
    void SplitToFit(Token& word) {
        const float limit = frame_.size.x + kFitSlack;
        // Each pass closes one full line. A word of 25 characters, each 10 wide, in a frame of 100
        // leaves two lines of 10 characters, and the last 5 stay in word for Add to append.
        while (WidthOf(current_.tokens) + word.width > limit) {
            const float room = limit - WidthOf(current_.tokens);
            // Starting from one code point guarantees progress even where nothing fits, and
            // cutting at code point bounds keeps characters whole.
            std::size_t cut = CodePointLength(word.text, 0);
            for (std::size_t next = cut; next < word.text.size();) {
                const std::size_t after = next + CodePointLength(word.text, next);
                if (Advance(std::string_view(word.text).substr(0, after), *word.style, measure_) > room) break;
                cut = after;
                next = after;
            }
            // The rest is a single code point wider than the room; it stays whole and Add places
            // it.
            if (cut >= word.text.size()) return;
            Token head{Token::Kind::Word, word.text.substr(0, cut), -1, word.style, 0};
            head.width = Advance(head.text, *word.style, measure_);
            word.text.erase(0, cut);
            word.width = Advance(word.text, *word.style, measure_);
            current_.tokens.push_back(std::move(head));
            Finish();
        }
    }

    void Finish() {
        while (!current_.tokens.empty() && current_.tokens.back().kind == Token::Kind::Space) current_.tokens.pop_back();
        // Measured after the trim, so trailing spaces do not shift centred or right-aligned lines.
        current_.width = WidthOf(current_.tokens);
        float height = current_.style ? NaturalHeight(*current_.style, measure_) : 0;
        if (!current_.tokens.empty()) {
            // The tallest token sets the height; the line's own style counts only when no tokens
            // are left.
            height = 0;
            for (const Token& t : current_.tokens) height = std::max(height, NaturalHeight(*t.style, measure_));
        }
        current_.height = height * frame_.lineSpacing;
        // The style carries over, for the height of an empty line that may follow.
        const TextStyle* style = current_.style;
        // A null style means nothing was ever added. After a final break the style is set, so text
        // ending in a break gets an empty last line.
        if (style) lines_.push_back(std::move(current_));
        current_ = Line{{}, style, 0, 0};
    }

    // Held by reference, so the frame and the measure must outlive the builder.
    const TextFrame& frame_;
    const TextMeasure& measure_;
    std::vector<Line> lines_;
    Line current_;
};

// The share of the free width that goes to the left of the line.
float AlignFraction(HorizontalAlign align) {
    switch (align) {
    case HorizontalAlign::Left: return 0;
    case HorizontalAlign::Center: return 0.5f;
    case HorizontalAlign::Right: return 1;
    }
    return 0;
}

// Walks the tokens from left to right and joins neighbours of equal style, so "go home" in one
// style becomes one run rather than three. Sprites stay separate and end the run before them.
void EmitLine(const Line& line, float x, float bottom, const TextMeasure& measure, std::vector<TextRun>& runs) {
    for (std::size_t i = 0; i < line.tokens.size(); ++i) {
        const Token& t = line.tokens[i];
        // The box takes the font's line height, not the line's own, so line spacing and a style's
        // lineHeight move the text without stretching its box.
        const Rect box{x, bottom, t.width, measure.LineHeight(t.style->size)};
        x += t.width;
        if (t.kind == Token::Kind::Sprite) {
            runs.push_back({TextRun::Kind::Sprite, t.text, t.spriteIndex, *t.style, {box.x, bottom, t.width, t.width}});
            continue;
        }
        // The previous token of this line made the last run.
        if (i > 0 && runs.back().kind == TextRun::Kind::Text && runs.back().style == *t.style) {
            runs.back().text += t.text;
            runs.back().box.width += t.width;
        } else {
            runs.push_back({TextRun::Kind::Text, t.text, -1, *t.style, box});
        }
    }
}

} // namespace

TextLayout LayOutText(const std::vector<TextSpan>& spans, const TextFrame& frame, const TextMeasure& measure) {
    TextLayout layout;
    if (spans.empty()) return layout;
    LineBuilder builder(frame, measure);
    for (Token& token : Tokenize(spans, measure)) builder.Add(std::move(token));
    const std::vector<Line> lines = builder.Take();

    float total = 0;
    for (const Line& line : lines) {
        total += line.height;
        layout.size.x = std::max(layout.size.x, line.width);
    }
    layout.size.y = total;
    const Vector2 anchor = AnchorFraction(frame.alignment);
    // Exact comparison works, as AnchorFraction yields exactly 0, 0.5 or 1 for x.
    const HorizontalAlign fallback = anchor.x == 0 ? HorizontalAlign::Left : anchor.x == 1 ? HorizontalAlign::Right : HorizontalAlign::Center;
    // The top edge of the block, measured upwards from the frame's bottom. A block of 40 in a
    // frame of 100 starts at 100 for upper, 70 for middle and 40 for lower anchors.
    float top = total + anchor.y * (frame.size.y - total);
    for (const Line& line : lines) {
        const float bottom = top - line.height;
        HorizontalAlign align = fallback;
        // An alignment in the style of the line's first token overrides the label's for that whole
        // line.
        if (!line.tokens.empty() && line.tokens.front().style->align) align = *line.tokens.front().style->align;
        // The free width is negative for a line wider than the frame: 120 centred in 100 starts at
        // -10 and sticks out equally on both sides.
        EmitLine(line, AlignFraction(align) * (frame.size.x - line.width), bottom, measure, layout.runs);
        top = bottom;
    }
    return layout;
}

} // namespace platform
