/*
 * Keeps tweens and callbacks sorted by time and plays them by moving one cursor along the
 * timeline. Items can be added until the sequence starts; after that Render turns a loop number
 * and a position into a place on the timeline, and Walk sends each tween it reaches to its local
 * time and fires the callbacks it crosses. Callbacks may kill the sequence or destroy a target, so
 * playback checks Alive before it goes on.
 */
#include "platform/tween/sequence_core.h"

#include <algorithm>

namespace platform::detail {

void SequenceCore::Place(Item item) {
    // Searching past equal times puts a new item behind those already there: with items at 0 and
    // 0.2, another one at 0.2 goes last.
    const auto after = std::upper_bound(items_.begin(), items_.end(), item.at,
                                        [](double at, const Item& other) { return at < other.at; });
    items_.insert(after, std::move(item));
}

bool SequenceCore::Insert(double at, std::shared_ptr<TweenCore> tween) {
    if (started) return false;
    at = std::max(0.0, at);
    // A tween inside a sequence plays once per pass of the sequence.
    if (tween->loops < 0) tween->loops = 1;
    duration = std::max(duration, at + tween->FullDuration());
    lastInsert = at;
    Place({at, std::move(tween), nullptr});
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (started) return false;
    at = std::max(0.0, at);
    // A callback can lengthen the timeline but leaves lastInsert alone, so a Join after it still
    // refers to the last tween.
    duration = std::max(duration, at);
    Place({at, nullptr, std::move(callback)});
    return true;
}

bool SequenceCore::Shift(double seconds) {
    if (started) return false;
    for (Item& item : items_) item.at += seconds;
    duration += seconds;
    return true;
}

bool SequenceCore::Extend(double seconds) {
    if (started) return false;
    duration += std::max(0.0, seconds);
    return true;
}

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) return false;
    // One lost target is enough to end the whole sequence, not just the tween that used it.
    return std::all_of(items_.begin(), items_.end(), [](const Item& i) { return !i.tween || i.tween->TargetsAlive(); });
}

bool SequenceCore::Moves(const Lifeline* line) const {
    if (TweenCore::Moves(line)) return true;
    return std::any_of(items_.begin(), items_.end(), [line](const Item& i) { return i.tween && i.tween->Moves(line); });
}

void SequenceCore::Startup() {
    // Settings of the tweens inside may have changed since they were placed.
    for (const Item& item : items_) {
        if (item.tween) duration = std::max(duration, item.at + item.tween->FullDuration());
    }
}

void SequenceCore::Reset() {
    time = 0;
    complete = false;
    RewindItems();
    cursorLoop_ = 0;
}

void SequenceCore::RewindItems() {
    // Latest first, so that a value two tweens share ends at the earlier one's start.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->tween && it->tween->started) it->tween->Reset();
    }
    // Below zero, so that a callback placed at 0 is crossed again in the next loop.
    cursor_ = -1;
}

void SequenceCore::Render(int loop, double position) {
    if (loop < cursorLoop_) Reset();
    const auto timeline = [this](int l, double p) { return duration * Evaluate(ease, static_cast<float>(Progress(l, p))); };
    // Each loop left behind is first played to its end, so a long frame that skips from loop 0 to
    // loop 2 still fires the callbacks of loops 0 and 1. A yoyo keeps the cursor where it turned;
    // a restart rewinds.
    while (cursorLoop_ < loop) {
        Walk(timeline(cursorLoop_, duration));
        if (!Alive()) return;
        ++cursorLoop_;
        if (loopType == LoopType::Restart) RewindItems();
    }
    Walk(timeline(loop, position));
}

void SequenceCore::Walk(double to) {
    const double from = cursor_;
    if (to == from) return;
    cursor_ = to;
    const bool forward = to > from;
    const auto visit = [&](Item& item) {
        if (item.callback) {
            // Forwards (from, to], backwards [to, from), both shifted by the slack: consecutive
            // walks cross each time exactly once.
            const double at = item.at;
            const bool crossed = forward ? from + kTweenSlack < at && at <= to + kTweenSlack
                                         : to - kTweenSlack <= at && at < from - kTweenSlack;
            if (crossed) item.callback();
            return;
        }
        TweenCore& tween = *item.tween;
        if (!tween.active) return;
        const bool reached = to + kTweenSlack >= item.at;
        // A tween not yet reached must stay untouched, or it would read its start value too early.
        // One already started is still visited when walking back, to return it to 0.
        if (!reached && !tween.started) return;
        // For a tween at 0.2 lasting 0.3, a cursor at 0.35 gives 0.15 and one at 0.9 gives 0.3,
        // its end.
        const double local = std::clamp(to - item.at, 0.0, tween.FullDuration());
        if (local != tween.time || !tween.started) tween.Goto(local);
    };
    if (forward) {
        for (Item& item : items_) {
            visit(item);
            if (!Alive()) return;
        }
    } else {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            visit(*it);
            if (!Alive()) return;
        }
    }
}

} // namespace platform::detail
