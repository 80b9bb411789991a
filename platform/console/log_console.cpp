/*
 * Keeps a bounded copy of a world's log for display. Of creates the console on first use, copies
 * the entries logged so far and then follows the log through a sink. Add keeps the per-level
 * counts in step with the queue, and Listed filters on demand.
 */
#include "platform/console/log_console.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/core/world.h"

namespace platform {

namespace {

bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
    // The cast is needed because tolower is undefined for most negative values, which a plain char
    // can hold in UTF-8 text.
    const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return std::search(text.begin(), text.end(), part.begin(), part.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

} // namespace

LogConsole& LogConsole::Of(World& world) {
    if (auto* console = world.service<LogConsole>()) return *console;
    auto console = std::make_shared<LogConsole>();
    for (const LogEntry& entry : world.log().entries()) console->Add(entry);
    // The log outlives the world's services: the sink must not keep the console alive nor
    // write into it once it is gone.
    world.log().AddSink([weak = std::weak_ptr<LogConsole>(console)](const LogEntry& entry) {
        if (auto live = weak.lock()) live->Add(entry);
    });
    return world.AddService(std::move(console));
}

void LogConsole::Add(const LogEntry& entry) {
    // The oldest entry leaves before the new one enters, and its count must go with it.
    if (entries_.size() == kMaxEntries) {
        --counts_[Index(entries_.front().level)];
        entries_.pop_front();
    }
    entries_.push_back(entry);
    ++counts_[Index(entry.level)];
}

void LogConsole::Clear() {
    entries_.clear();
    counts_ = {};
}

// The pointers lead into entries_ and hold only until their entry is evicted or Clear runs.
std::vector<const LogEntry*> LogConsole::Listed() const {
    std::vector<const LogEntry*> listed;
    for (const LogEntry& entry : entries_) {
        if (ShowsLevel(entry.level) && (filter.empty() || ContainsIgnoringCase(entry.text, filter))) {
            listed.push_back(&entry);
        }
    }
    return listed;
}

} // namespace platform
