#pragma once

#include <string>
#include <vector>

namespace brimstall::playthrough {

// The wall time of each frame the script plays while measuring, to hold a stretch of play to a
// frame budget.
class FrameTimes {
public:
    void Start();
    bool measuring() const { return measuring_; }
    // A frame played for the script's line `line`.
    void Add(double milliseconds, int line);
    // "N frames, median M ms, slowest S ms (line W), K over L ms"; measuring stops. The line
    // says which step of the script to look at first.
    std::string Report(double limitMilliseconds);
    int Over(double limitMilliseconds) const;
    bool empty() const { return frames_.empty(); }

private:
    bool measuring_ = false;
    struct Frame {
        double milliseconds;
        int line;
    };
    std::vector<Frame> frames_;
};

} // namespace brimstall::playthrough
