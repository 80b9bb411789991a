#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/animation/operation_binding.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace platform {

// What a timeline does at its end: hold there (still playing), start over, or stop.
enum class TimelineWrapMode { Hold, Loop, None };
enum class TimelineState { Stopped, Playing, Paused };

template <class E>
struct EnumNames;
template <>
struct EnumNames<TimelineWrapMode> {
    static constexpr std::array<std::string_view, 3> names{"Hold", "Loop", "None"};
};

// At `time` seconds, calls an operation bound in data.
struct TimelineEvent {
    float time = 0;
    OperationBinding call;

    template <class T>
    static void Describe(T& type);
};

// Plays a timeline of `duration` seconds on game time and fires its events as its clock
// passes them; by the time an event runs, time() reads at or after the event's time. It
// starts when enabled (with playOnAwake) and stops, back at 0, when disabled.
class TimelinePlayer : public Component {
public:
    float duration = 0;
    bool playOnAwake = true;
    TimelineWrapMode wrapMode = TimelineWrapMode::Hold;
    std::vector<TimelineEvent> events;
    // Raised when it stops: by Stop, at the end with wrap mode None, or when disabled.
    Event<TimelinePlayer&> stopped;

    // From where it stands (0 after a stop); resumes when paused.
    void Play();
    void Pause();
    void Stop();
    double time() const { return time_; }
    // Jumps without firing the events in between; events from that time on fire as it plays.
    void SetTime(double seconds);
    TimelineState state() const { return state_; }
    bool isPlaying() const { return state_ == TimelineState::Playing; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // One frame of game time; a player started in this frame waits for the next.
    void Advance(float deltaTime, long frame);

    template <class T>
    static void Describe(T& type);

private:
    // Fires the events up to the clock; false when one of them moved the clock.
    bool FireUpTo(double time);
    std::vector<const TimelineEvent*> Ordered() const;
    std::size_t FirstAtOrAfter(double time) const;

    double time_ = 0;
    TimelineState state_ = TimelineState::Stopped;
    long playedFrame_ = -1;
    // Index into the events in time order of the next one to fire.
    std::size_t nextEvent_ = 0;
    // Rises whenever the clock is moved by hand, so that firing notices it.
    unsigned jumps_ = 0;
};

} // namespace platform
