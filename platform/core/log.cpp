/*
 * Stores log entries in memory, hands each new one to the registered sinks and answers searches
 * over them. The static Debug calls go through one helper, which writes to the current world's
 * book with its frame number, or to standard error when there is no world.
 */
#include "platform/core/log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/world.h"

namespace platform {

void LogBook::Write(LogLevel level, std::string text, long frame) {
    entries_.push_back({level, std::move(text), frame});
    // The entry is stored first, so a sink that reads the book finds it there. Sinks get a
    // reference into the vector and must copy what they want to keep.
    for (const auto& sink : sinks_) sink(entries_.back());
}

bool LogBook::Contains(std::string_view fragment) const {
    // An empty fragment matches any entry, so the result is then true unless the book is empty.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

bool LogBook::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        // Level and text must match in the same entry.
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

std::size_t LogBook::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enum.
    return "?";
}

namespace {
void Write(LogLevel level, std::string_view text) {
    if (World* world = World::CurrentOrNull()) {
        world->log().Write(level, std::string(text), world->time().frameCount);
    } else {
        // A string_view need not end in a null character, so its length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
}
} // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

} // namespace platform
