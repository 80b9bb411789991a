#pragma once

namespace Velmora::Brimstall {

// A daily range of time: the start minute is inside, the end minute outside; a range whose end
// lies before its start wraps past midnight, and one whose ends meet holds no minute at all.
struct TimeRange {
    int StartHour = 0;
    int StartMinute = 0;
    int EndHour = 0;
    int EndMinute = 0;

    static int ToMinutes(int hour, int minute) { return hour * 60 + minute; }
    bool IsWithinRange(int currentTimeMinutes) const;

    template <class T>
    static void Describe(T& type) {
        type.Field("StartHour", &TimeRange::StartHour)
            .Field("StartMinute", &TimeRange::StartMinute)
            .Field("EndHour", &TimeRange::EndHour)
            .Field("EndMinute", &TimeRange::EndMinute);
    }
};

} // namespace Velmora::Brimstall
