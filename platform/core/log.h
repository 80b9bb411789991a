#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    long frame;
};

// The debug log: kept in memory (tests and the in-game console read it) and passed to sinks.
class LogBook {
public:
    using Sink = std::function<void(const LogEntry&)>;

    void Write(LogLevel level, std::string text, long frame);
    void AddSink(Sink sink) { sinks_.push_back(std::move(sink)); }

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    std::vector<Sink> sinks_;
};

const char* LevelName(LogLevel level);

// Static view of the current world's log; without a world it writes to standard error.
class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
};

} // namespace platform
