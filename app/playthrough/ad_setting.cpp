/*
 * Reads an ad setting from a script line's words, such as "banner latency 2 s", and lays it over
 * an ad behaviour. ReadAdSetting takes the kind from the leading words and tries the rest as a
 * fill result, a latency or a closing time. Apply copies just the parts that were given, so
 * settings applied one after another add up.
 */
#include "app/playthrough/ad_setting.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace brimstall::playthrough {

namespace {

using platform::ads::AdFill;
using platform::ads::AdKind;

// Longer names first, so that "rewarded interstitial" is not read as "rewarded".
constexpr std::pair<const char*, AdKind> kKinds[] = {
    {"rewarded interstitial", AdKind::RewardedInterstitial},
    {"medium rectangle", AdKind::MediumRectangle},
    {"app open", AdKind::AppOpen},
    {"interstitial", AdKind::Interstitial},
    {"rewarded", AdKind::Rewarded},
    {"banner", AdKind::Banner},
    {"native", AdKind::Native},
};

// Compared with the whole rest of the line, so unlike the kinds these may stand in any order.
constexpr std::pair<const char*, AdFill> kFills[] = {
    {"fill", AdFill::Fill},
    {"no fill", AdFill::NoFill},
    {"failure", AdFill::Failure},
    {"nothing", AdFill::Nothing},
};

constexpr const char* kExpected =
    "expected ads KIND fill | no fill | failure | nothing | latency N s | close after N s "
    "(KIND: banner, medium rectangle, interstitial, rewarded, rewarded interstitial, app open, native)";

// Joins the words from `from` up to but not including `to` with single spaces. If the line ends
// sooner the text is shorter and then fails to match.
std::string Join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
    std::string joined;
    for (std::size_t i = from; i < to && i < words.size(); ++i) joined += (joined.empty() ? "" : " ") + words[i];
    return joined;
}

// One more than the number of spaces, so "rewarded interstitial" gives 2; it relies on single
// spaces between the words.
std::size_t WordCount(const char* phrase) {
    std::size_t count = 1;
    for (const char* c = phrase; *c; ++c) count += *c == ' ';
    return count;
}

// Seconds in `N s` at the end of a line; zero is allowed (it closes nothing, or answers at once).
std::optional<float> ReadSeconds(const std::vector<std::string>& words, std::size_t at) {
    // Exactly two words must be left. In "banner latency 2 s" the number stands at 2 and the line
    // has 4 words. The size is tested first, which keeps the look at the unit within the list.
    if (words.size() != at + 2 || words[at + 1] != "s") return std::nullopt;
    float value = 0;
    const std::string& text = words[at];
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as numbers, hence the test for a finite value; "nan"
    // would pass the comparison with zero.
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

} // namespace

std::optional<AdSetting> ReadAdSetting(const std::vector<std::string>& words, std::string& error) {
    AdSetting setting;
    std::size_t at = 0;
    for (const auto& [name, kind] : kKinds) {
        const std::size_t count = WordCount(name);
        if (Join(words, 0, count) != name) continue;
        setting.kind = kind;
        at = count;
        break;
    }
    // Each kind has at least one word, so 0 can stand for "no kind found".
    if (at == 0) {
        error = kExpected;
        return std::nullopt;
    }
    // For "rewarded interstitial no fill" the kind takes two words and "no fill" remains.
    const std::string rest = Join(words, at, words.size());
    for (const auto& [name, fill] : kFills) {
        if (rest == name) setting.fill = fill;
    }
    if (words.size() > at && words[at] == "latency") setting.latencySeconds = ReadSeconds(words, at + 1);
    if (words.size() > at + 1 && words[at] == "close" && words[at + 1] == "after")
        setting.closeAfterSeconds = ReadSeconds(words, at + 2);
    // A malformed number leaves its field empty, so "banner latency x s" ends here too, with the
    // same message as an unknown word.
    if (!setting.fill && !setting.latencySeconds && !setting.closeAfterSeconds) {
        error = kExpected;
        return std::nullopt;
    }
    return setting;
}

// Fields the setting does not hold keep their value: a new latency leaves an earlier fill result
// as it was.
void Apply(const AdSetting& setting, platform::ads::AdBehaviour& behaviour) {
    if (setting.fill) behaviour.fill = *setting.fill;
    if (setting.latencySeconds) behaviour.latencySeconds = *setting.latencySeconds;
    if (setting.closeAfterSeconds) behaviour.closeAfterSeconds = *setting.closeAfterSeconds;
}

} // namespace brimstall::playthrough
