#include "app/playthrough/frame_times.h"

#include <algorithm>
#include <cstdio>

namespace brimstall::playthrough {

void FrameTimes::Start() {
    frames_.clear();
    measuring_ = true;
}

void FrameTimes::Add(double milliseconds) {
    if (measuring_) frames_.push_back(milliseconds);
}

int FrameTimes::Over(double limitMilliseconds) const {
    return static_cast<int>(std::count_if(frames_.begin(), frames_.end(), [&](double ms) { return ms > limitMilliseconds; }));
}

std::string FrameTimes::Report(double limitMilliseconds) {
    measuring_ = false;
    if (frames_.empty()) return "no frames were measured";
    std::vector<double> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    char text[160];
    std::snprintf(text, sizeof text, "%zu frames, median %.1f ms, slowest %.1f ms, %d over %.1f ms", sorted.size(),
                  sorted[sorted.size() / 2], sorted.back(), Over(limitMilliseconds), limitMilliseconds);
    return text;
}

} // namespace brimstall::playthrough
