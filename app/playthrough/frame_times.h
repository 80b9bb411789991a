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
    void Add(double milliseconds);
    // "N frames, median M ms, slowest S ms, K over L ms"; measuring stops.
    std::string Report(double limitMilliseconds);
    int Over(double limitMilliseconds) const;
    bool empty() const { return frames_.empty(); }

private:
    bool measuring_ = false;
    std::vector<double> frames_;
};

} // namespace brimstall::playthrough
