#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace platform {

class World;

// The in-game log console: the world's debug log as the console lists it, with a switch per
// level, a text filter and a clear that empties the console but not the log (tests and the
// game read that). The window draws it while it is visible.
class LogConsole {
public:
    // The console keeps its own copy of the newest entries; older ones drop off.
    static constexpr std::size_t kMaxEntries = 5000;

    // One per world, following its log from the first use on, with what it already held.
    static LogConsole& Of(World& world);

    // Switched at run time, by the developer's key in the window or by game code; one switch
    // for the whole run.
    static void SetVisible(bool visible) { visible_ = visible; }
    static bool visible() { return visible_; }

    bool autoScroll = true;
    // Entries whose text holds this, ignoring case; all when empty.
    std::string filter;

    bool ShowsLevel(LogLevel level) const { return shown_[Index(level)]; }
    void ShowLevel(LogLevel level, bool shown) { shown_[Index(level)] = shown; }

    // The entries that pass the level switches and the filter, oldest first.
    std::vector<const LogEntry*> Listed() const;
    // Entries of the level in the console, listed or not.
    std::size_t Count(LogLevel level) const { return counts_[Index(level)]; }
    std::size_t size() const { return entries_.size(); }
    void Clear();

private:
    void Add(const LogEntry& entry);
    static std::size_t Index(LogLevel level) { return static_cast<std::size_t>(level); }

    static inline bool visible_ = false;
    std::deque<LogEntry> entries_;
    std::array<std::size_t, 3> counts_{};
    std::array<bool, 3> shown_{true, true, true};
};

} // namespace platform
