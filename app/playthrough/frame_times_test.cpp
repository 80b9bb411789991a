/*
 * Checks that frames count only between Start and Report, and how the report reads with and
 * without any.
 */
#include "app/playthrough/frame_times.h"

#include <gtest/gtest.h>

namespace brimstall::playthrough {
namespace {

TEST(FrameTimesTest, ReportsOnlyTheMeasuredFramesAndTheLineOfTheSlowest) {
    FrameTimes times;
    times.Add(500, 1);  // before measuring starts
    times.Start();
    times.Add(10, 3);
    times.Add(40, 7);
    times.Add(20, 9);
    times.Add(12, 9);
    EXPECT_EQ(times.Over(15), 2);
    // Sorted, the times are 10, 12, 20 and 40; with an even count the median is the upper of the
    // middle two, 20.
    EXPECT_EQ(times.Report(15), "4 frames, median 20.0 ms, slowest 40.0 ms (line 7), 2 over 15.0 ms");
    EXPECT_FALSE(times.measuring());
    times.Add(900, 11);
    EXPECT_EQ(times.Over(15), 2) << "measuring stopped with the report";
}

TEST(FrameTimesTest, AStretchWithNoFramesSaysSo) {
    FrameTimes times;
    times.Start();
    EXPECT_TRUE(times.empty());
    EXPECT_EQ(times.Report(33.3), "no frames were measured");
}

} // namespace
} // namespace brimstall::playthrough
