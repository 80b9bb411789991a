#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/tween_core.h"

namespace platform::detail {

// A timeline of tweens and callbacks placed at times; it plays them as one tween.
class SequenceCore final : public TweenCore {
public:
    SequenceCore() { ease = Ease::Linear; }

    // False (nothing changes) once the sequence has started.
    bool Insert(double at, std::shared_ptr<TweenCore> tween);
    bool InsertCallback(double at, std::function<void()> callback);
    // Moves everything placed so far later by `seconds`.
    bool Shift(double seconds);
    // Lengthens the timeline by an empty stretch.
    bool Extend(double seconds);

    // Where the last tween went: Join places the next one there.
    double lastInsert = 0;

    bool TargetsAlive() const override;
    bool Moves(const Lifeline* line) const override;
    void Reset() override;

protected:
    void Startup() override;
    void Render(int loop, double position) override;

private:
    struct Item {
        double at;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };

    void Place(Item item);
    // Every tween placed back at its start, the cursor before the first frame.
    void RewindItems();
    // Moves the cursor within the current loop, forwards or back, playing what it crosses.
    void Walk(double to);
    bool Alive() const { return Active() && TargetsAlive(); }

    // In time order, ties in the order they were placed.
    std::vector<Item> items_;
    int cursorLoop_ = 0;
    // Position on the timeline; below 0 before the first frame of a loop.
    double cursor_ = -1;
};

} // namespace platform::detail
