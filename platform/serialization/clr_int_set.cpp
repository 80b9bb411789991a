/*
 * Keeps a chained hash table in two arrays: buckets_ leads to the newest slot of each chain, and
 * slots_ holds the values in insertion order, linked through next. Insert does the searching,
 * growing and linking for both Add and Restore, while only Add counts a change. Growing rewrites
 * the links but leaves every slot at its index, so the storage order survives.
 */
#include "platform/serialization/clr_int_set.h"

#include <array>
#include <limits>

namespace platform {
namespace {

// Has to stay in ascending order, because ClrHashPrime takes the first entry that is large enough.
constexpr std::array<std::int32_t, 72> kPrimes = {
    3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
constexpr std::int32_t kHashPrime = 101;
constexpr std::int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

bool IsPrime(std::int32_t candidate) {
    if ((candidate & 1) == 0) return candidate == 2;
    // The divisor has 64 bits because its square can pass the largest int for candidates near that
    // limit.
    for (std::int64_t divisor = 3; divisor * divisor <= candidate; divisor += 2) {
        if (candidate % divisor == 0) return false;
    }
    return true;
}

// Clearing the sign bit keeps the remainder that picks a bucket from being negative: -4 hashes to
// 2147483644.
std::int32_t HashOf(std::int32_t value) { return value & 0x7FFFFFFF; }

} // namespace

std::int32_t ClrHashPrime(std::int32_t min) {
    for (std::int32_t prime : kPrimes) {
        if (prime >= min) return prime;
    }
    // Starting at min | 1 and stepping by 2 skips even numbers. The largest int is odd, so the
    // loop lands on it and ends before a step could overflow.
    for (std::int32_t candidate = min | 1; candidate < std::numeric_limits<std::int32_t>::max(); candidate += 2) {
        if (IsPrime(candidate) && (candidate - 1) % kHashPrime != 0) return candidate;
    }
    return min;
}

std::int32_t ClrExpandPrime(std::int32_t oldSize) {
    const std::int64_t newSize = std::int64_t{oldSize} * 2;
    // Doubling 0x40000000 gives 2147483648, which is above the limit and no longer fits an int, so
    // the limit itself is returned.
    if (newSize > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize) return kMaxPrimeArrayLength;
    return ClrHashPrime(static_cast<std::int32_t>(newSize));
}

std::optional<ClrIntSet> ClrIntSet::Restore(std::int32_t capacity, std::span<const std::int32_t> elements,
                                            std::int32_t version) {
    if (capacity < 0 || capacity > kMaxRestoredCapacity) return std::nullopt;
    ClrIntSet set;
    if (capacity != 0) {
        set.buckets_.assign(capacity, 0);
        for (std::int32_t value : elements) set.Insert(value);
    }
    // Insert leaves the counter alone, so adding the elements again does not show in it.
    set.version_ = version;
    return set;
}

bool ClrIntSet::Add(std::int32_t value) {
    if (buckets_.empty()) buckets_.assign(ClrHashPrime(0), 0);
    if (!Insert(value)) return false;
    // Unsigned arithmetic makes the counter wrap from the largest int to the smallest, where a
    // signed sum would be undefined.
    version_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(version_) + 1u);
    return true;
}

bool ClrIntSet::Contains(std::int32_t value) const {
    if (buckets_.empty()) return false;
    const std::int32_t hash = HashOf(value);
    // Subtracting 1 turns the 0 of an empty bucket into -1, which ends the loop at once.
    for (std::int32_t i = buckets_[hash % capacity()] - 1; i >= 0; i = slots_[i].next) {
        // Equal hashes do not prove equal values, since -4 and 2147483644 share one.
        if (slots_[i].hash == hash && slots_[i].value == value) return true;
    }
    return false;
}

bool ClrIntSet::Insert(std::int32_t value) {
    if (Contains(value)) return false;
    // Growing comes before the bucket is picked, because Rehash refills buckets_ and changes the
    // divisor.
    if (count() == capacity()) Rehash(ClrExpandPrime(count()));
    const std::int32_t hash = HashOf(value);
    std::int32_t& bucket = buckets_[hash % capacity()];
    // The new slot becomes the head of its chain and points to the former head, or to -1 if there
    // was none. After the push, count() is exactly 1 plus the new slot's index, the form buckets_
    // stores.
    slots_.push_back({hash, bucket - 1, value});
    bucket = count();
    return true;
}

void ClrIntSet::Rehash(std::int32_t size) {
    buckets_.assign(size, 0);
    // Going through the slots in index order puts later ones at the head of their chains, just as
    // inserting them one by one would.
    for (std::int32_t i = 0; i < count(); ++i) {
        std::int32_t& bucket = buckets_[slots_[i].hash % size];
        slots_[i].next = bucket - 1;
        bucket = i + 1;
    }
}

std::vector<std::int32_t> ClrIntSet::Elements() const {
    std::vector<std::int32_t> elements;
    elements.reserve(slots_.size());
    for (const Slot& slot : slots_) elements.push_back(slot.value);
    return elements;
}

} // namespace platform
