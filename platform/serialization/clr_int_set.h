#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// A set of ints that keeps the class library's hash-table size and modification counter,
// because the save file carries both. The table starts at 3 buckets on the first Add and grows
// to the next of the class library's primes at or above twice the count when full; only an Add
// that inserts counts as a change. Elements keep insertion order, which is the storage order
// the file lists them in. The game only adds and looks up, so there is no Remove.
class ClrIntSet {
public:
    // Larger tables are refused when restoring: the capacity comes from outside.
    static constexpr std::int32_t kMaxRestoredCapacity = 1 << 20;

    // As the class library rebuilds a set after reading it: a table of exactly `capacity`
    // buckets (none for 0, and the elements are then ignored), the elements added again in
    // order, then the counter as read. None when the capacity is negative or too large.
    static std::optional<ClrIntSet> Restore(std::int32_t capacity, std::span<const std::int32_t> elements,
                                            std::int32_t version);

    // False, and no change, when the value is already there.
    bool Add(std::int32_t value);
    bool Contains(std::int32_t value) const;

    std::int32_t count() const { return static_cast<std::int32_t>(slots_.size()); }
    // The table size; 0 until the first element.
    std::int32_t capacity() const { return static_cast<std::int32_t>(buckets_.size()); }
    std::int32_t version() const { return version_; }
    std::vector<std::int32_t> Elements() const;

    bool operator==(const ClrIntSet&) const = default;

private:
    struct Slot {
        std::int32_t hash;
        std::int32_t next; // index of the next slot in the bucket's chain, -1 at its end
        std::int32_t value;
        bool operator==(const Slot&) const = default;
    };

    bool Insert(std::int32_t value);
    void Rehash(std::int32_t size);

    std::vector<std::int32_t> buckets_; // 1 + index of the bucket's first slot, 0 when empty
    std::vector<Slot> slots_;
    std::int32_t version_ = 0;
};

// The class library's hash-table sizes: the smallest of its primes at or above min (beyond its
// table, the next prime p at or above min with (p - 1) % 101 != 0).
std::int32_t ClrHashPrime(std::int32_t min);
// The size a full table of oldSize grows to.
std::int32_t ClrExpandPrime(std::int32_t oldSize);

} // namespace platform
