/*
 * Records how long frames took between Start and Report, with the script line each was played for,
 * and sums them up. Add ignores frames outside that stretch. Report ends the measuring but keeps
 * the frames, so Over can still be asked until the next Start clears them.
 */
#include "app/playthrough/frame_times.h"

#include <algorithm>
#include <cstdio>

namespace brimstall::playthrough {

void FrameTimes::Start() {
    frames_.clear();
    measuring_ = true;
}

void FrameTimes::Add(double milliseconds, int line) {
    if (measuring_) frames_.push_back({milliseconds, line});
}

int FrameTimes::Over(double limitMilliseconds) const {
    // A frame of exactly the limit is within the budget.
    return static_cast<int>(
        std::count_if(frames_.begin(), frames_.end(), [&](const Frame& f) { return f.milliseconds > limitMilliseconds; }));
}

std::string FrameTimes::Report(double limitMilliseconds) {
    measuring_ = false;
    if (frames_.empty()) return "no frames were measured";
    // Sorting a copy leaves frames_ intact for the slowest frame's line.
    std::vector<double> sorted;
    sorted.reserve(frames_.size());
    for (const Frame& f : frames_) sorted.push_back(f.milliseconds);
    std::sort(sorted.begin(), sorted.end());
    const Frame& slowest =
        *std::max_element(frames_.begin(), frames_.end(), [](const Frame& a, const Frame& b) { return a.milliseconds < b.milliseconds; });
    char text[192];
    std::snprintf(text, sizeof text, "%zu frames, median %.1f ms, slowest %.1f ms (line %d), %d over %.1f ms", sorted.size(),
                  sorted[sorted.size() / 2], slowest.milliseconds, slowest.line, Over(limitMilliseconds), limitMilliseconds);
    return text;
}

} // namespace brimstall::playthrough
