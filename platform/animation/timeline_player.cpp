/*
 * Runs a clock over a list of timed events and calls each bound operation as the clock passes it.
 * Play, Pause, Stop and SetTime change the state and the clock, while Advance moves it once a
 * frame and fires what is due through FireUpTo. The next event is kept as an index into the
 * time-sorted order, so whatever moves the clock by hand must update that index and raise the jump
 * counter, which tells a running FireUpTo to give up.
 */
#include "platform/animation/timeline_player.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_service.h"
#include "platform/core/type_builder.h"
#include "platform/core/world.h"

namespace platform {

namespace {
// Half a microsecond of slack, as the step sequences have.
constexpr double kSlack = 5e-7;
} // namespace

template <class T>
void TimelineEvent::Describe(T& type) {
    type.Field("time", &TimelineEvent::time).Field("call", &TimelineEvent::call);
}

template <class T>
void TimelinePlayer::Describe(T& type) {
    type.Field("duration", &TimelinePlayer::duration)
        .Field("playOnAwake", &TimelinePlayer::playOnAwake)
        .Field("wrapMode", &TimelinePlayer::wrapMode)
        .Field("events", &TimelinePlayer::events)
        .Operation("Play", &TimelinePlayer::Play)
        .Operation("Pause", &TimelinePlayer::Pause)
        .Operation("Stop", &TimelinePlayer::Stop);
}
BRIM_REGISTER_TYPE(TimelinePlayer);

void TimelinePlayer::Awake() { AnimationService::Of(world()).Register(*this); }

void TimelinePlayer::OnEnable() {
    if (playOnAwake) Play();
}

void TimelinePlayer::OnDisable() { Stop(); }

void TimelinePlayer::Play() {
    if (state_ == TimelineState::Playing) return;
    // Only a start from a stop looks up the next event, since SetTime may have moved the clock
    // meanwhile. Resuming from a pause keeps the index, so events already fired do not repeat.
    if (state_ == TimelineState::Stopped) {
        ++jumps_;
        nextEvent_ = FirstAtOrAfter(time_);
    }
    state_ = TimelineState::Playing;
    playedFrame_ = world().time().frameCount;
}

void TimelinePlayer::Pause() {
    if (state_ == TimelineState::Playing) state_ = TimelineState::Paused;
}

void TimelinePlayer::Stop() {
    if (state_ == TimelineState::Stopped) return;
    state_ = TimelineState::Stopped;
    time_ = 0;
    nextEvent_ = 0;
    ++jumps_;
    // Raised last, when the player is already reset, so a handler can call Play, and a nested Stop
    // returns without raising again.
    stopped.Raise(*this);
}

void TimelinePlayer::SetTime(double seconds) {
    time_ = std::clamp(seconds, 0.0, static_cast<double>(std::max(0.0f, duration)));
    nextEvent_ = FirstAtOrAfter(time_);
    ++jumps_;
}

std::vector<const TimelineEvent*> TimelinePlayer::Ordered() const {
    std::vector<const TimelineEvent*> ordered;
    for (const TimelineEvent& e : events) ordered.push_back(&e);
    // The stable sort lets events with equal times fire in the order they are listed.
    std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->time < b->time; });
    return ordered;
}

std::size_t TimelinePlayer::FirstAtOrAfter(double time) const {
    const auto ordered = Ordered();
    // The number of earlier events is the index of the next one: with events at 0, 1 and 2 s, a
    // clock at 1 gives 1, so the event at 1 s still fires.
    return static_cast<std::size_t>(
        std::count_if(ordered.begin(), ordered.end(), [time](auto* e) { return e->time + kSlack < time; }));
}

bool TimelinePlayer::FireUpTo(double time) {
    if (nextEvent_ >= events.size()) return true;
    const auto ordered = Ordered();
    const unsigned jumps = jumps_;
    while (nextEvent_ < ordered.size() && ordered[nextEvent_]->time <= time + kSlack) {
        // The index moves on before the call, because the event itself may stop or move the player
        // and set a new index.
        const TimelineEvent* event = ordered[nextEvent_++];
        event->call.Invoke();
        if (!alive() || jumps_ != jumps || state_ != TimelineState::Playing) return false;
    }
    return true;
}

void TimelinePlayer::Advance(float deltaTime, long frame) {
    if (state_ != TimelineState::Playing || frame == playedFrame_) return;
    const double end = std::max(0.0f, duration);
    const double next = time_ + deltaTime;
    if (next + kSlack < end) {
        time_ = next;
        FireUpTo(time_);
        return;
    }
    time_ = end;
    if (!FireUpTo(end)) return;
    switch (wrapMode) {
    case TimelineWrapMode::Hold: return;
    case TimelineWrapMode::None: Stop(); return;
    case TimelineWrapMode::Loop:
        if (end <= 0) return;
        // Time beyond the end carries over: with a duration of 2 s, a step from 1.9 by 0.3
        // restarts at 0.2. The maximum covers a step that counts as finished although it is within
        // the slack short of the end.
        time_ = std::fmod(std::max(0.0, next - end), end);
        nextEvent_ = 0;
        FireUpTo(time_);
        return;
    }
}

} // namespace platform
