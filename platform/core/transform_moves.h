#pragma once

#include <cstddef>
#include <vector>

namespace platform {

class Transform;

// The transforms written lately, in order, for systems that follow a few moving objects among
// many resting ones. A write to a transform moves its whole subtree. Only the latest writes are
// kept: a reader that fell further behind must look at everything. The pointers are names, not
// handles: one may be gone by the time it is read, so a reader only looks them up among its own.
class TransformMoves {
public:
    // The place after the latest write; a reader keeps it to ask for what came after.
    static unsigned long end() { return base_ + log_.size(); }
    // The transforms written from place `from` on; false when the log no longer reaches back
    // that far.
    static bool Since(unsigned long from, const Transform* const*& first, std::size_t& count);

private:
    friend class Transform;
    static void Note(const Transform& moved);

    static constexpr std::size_t kKept = 8192;
    static inline std::vector<const Transform*> log_;
    static inline unsigned long base_ = 0;
};

} // namespace platform
