/*
 * Builds a sequence of tweens by passing each addition on to the shared SequenceCore. Tweens must
 * first pass Adopt, which checks and marks them; intervals and callbacks skip it and depend on the
 * core's own answer. Each adding method returns the sequence itself, so a refused step is logged
 * and the chain goes on.
 */
#include "platform/tween/sequence.h"

#include <string>

#include "platform/core/log.h"
#include "platform/tween/sequence_core.h"

namespace platform {

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// The cast is not checked at run time; it holds because the constructor takes a SequenceCore and
// nothing else.
detail::SequenceCore* Sequence::sequence() const { return static_cast<detail::SequenceCore*>(core_.get()); }

void Sequence::Refused(const char* what) const { Debug::LogError(std::string("Tween sequence: ") + what); }

bool Sequence::Adopt(const Tween& tween) const {
    const auto& child = tween.core();
    // An empty handle on either side is ignored without a log entry.
    if (!core_ || !child) return false;
    if (core_->started || core_->nested) {
        Refused("nothing can be added once it has started or sits in another sequence");
        return false;
    }
    // The first test keeps a sequence from being added to itself. The others turn away a tween
    // that already has a parent, has begun or has ended.
    if (child == core_ || child->nested || child->started || child->time > 0 || !child->Active()) {
        Refused("only a fresh tween that is in no other sequence can be added");
        return false;
    }
    // From here on the child cannot be adopted again, and if it is itself a sequence, it accepts
    // no more tweens.
    child->nested = true;
    child->parent = core_;
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (Adopt(tween)) sequence()->Insert(sequence()->duration, tween.core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (Adopt(tween)) sequence()->Insert(sequence()->lastInsert, tween.core());
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    if (Adopt(tween)) {
        // The shift comes before the insert so that it makes room at the front without being
        // applied to the new tween as well.
        sequence()->Shift(tween.core()->FullDuration());
        sequence()->Insert(0, tween.core());
    }
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (Adopt(tween)) sequence()->Insert(time, tween.core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Must come first, as sequence() is null for an empty handle and is dereferenced next.
    if (!core_) return *this;
    if (!sequence()->Extend(seconds)) Refused("nothing can be added once it has started");
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (!core_) return *this;
    // A callback has no tween to mark, so the core's return value alone tells whether it was
    // taken.
    if (!sequence()->InsertCallback(sequence()->duration, std::move(callback))) Refused("nothing can be added once it has started");
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    if (!core_) return *this;
    if (!sequence()->InsertCallback(time, std::move(callback))) Refused("nothing can be added once it has started");
    return *this;
}

} // namespace platform
