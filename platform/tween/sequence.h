#pragma once

#include <functional>

#include "platform/tween/tween.h"

namespace platform {

namespace detail {
class SequenceCore;
}

// Tweens and callbacks laid out on one timeline and played as one tween. A tween placed in a
// sequence must be fresh (created this frame, not yet running); from then on the sequence
// plays it. Nothing can be added once the sequence has started.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

    // At the end of everything placed so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the tween placed last.
    Sequence& Join(const Tween& tween);
    // At the start, moving everything else later by its length.
    Sequence& Prepend(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    detail::SequenceCore* sequence() const;
    // Takes the tween out of the world's list; false (with an error logged) when it cannot be.
    bool Adopt(const Tween& tween) const;
    void Refused(const char* what) const;
};

} // namespace platform
