/*
 * Checks table sizes, change counter and storage order of ClrIntSet through its public methods,
 * then the two functions that choose sizes. The expected sizes are literals, so a change to the
 * growth rule or the prime table shows up as a different number.
 */
#include "platform/serialization/clr_int_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(ClrIntSet, SizesItsTableWithTheClassLibrarysPrimes) {
    ClrIntSet set;
    EXPECT_EQ(set.capacity(), 0);
    std::vector<std::int32_t> capacities;
    for (std::int32_t value = 0; value < 200; ++value) {
        set.Add(value * 7 - 50);
        if (capacities.empty() || capacities.back() != set.capacity()) capacities.push_back(set.capacity());
    }
    // Each size appears when an Add finds the table full: the 4th value takes 3 to 7, the 8th
    // takes 7 to 17, and the 198th takes 197 to 431.
    EXPECT_EQ(capacities, (std::vector<std::int32_t>{3, 7, 17, 37, 89, 197, 431}));
}

TEST(ClrIntSet, CountsOnlyAddsThatInsertAndKeepsInsertionOrder) {
    ClrIntSet set;
    // The smallest int hashes to 0 just as 0 does, so the two are told apart only by value. In the
    // final 17 buckets 3, 20 and 37 share a chain.
    const std::vector<std::int32_t> values{17, -4, 3, 20, 37, 0, 2147483647, -2147483647 - 1};
    for (std::int32_t value : values) EXPECT_TRUE(set.Add(value));
    EXPECT_FALSE(set.Add(3));
    EXPECT_FALSE(set.Add(-4));
    EXPECT_EQ(set.version(), static_cast<std::int32_t>(values.size()));
    EXPECT_EQ(set.Elements(), values);
    for (std::int32_t value : values) EXPECT_TRUE(set.Contains(value));
    EXPECT_FALSE(set.Contains(4));
    EXPECT_FALSE(ClrIntSet().Contains(0));
}

TEST(ClrIntSet, RestoresAsTheClassLibraryRebuildsAReadSet) {
    const std::vector<std::int32_t> elements{9, 4, 9, 1};
    // The growth rule would never choose 5, which shows that the capacity is taken as given. The
    // second 9 is dropped.
    auto set = ClrIntSet::Restore(5, elements, 12);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->capacity(), 5);
    EXPECT_EQ(set->Elements(), (std::vector<std::int32_t>{9, 4, 1}));
    EXPECT_EQ(set->version(), 12);
    EXPECT_TRUE(set->Contains(4));

    const std::vector<std::int32_t> more{1, 2, 3, 4};
    // The fourth element finds three buckets full, so the table grows to 7, the first prime at or
    // above 6.
    EXPECT_EQ(ClrIntSet::Restore(3, more, 0)->capacity(), 7);
    const auto empty = ClrIntSet::Restore(0, more, 3);
    EXPECT_EQ(empty->count(), 0);
    EXPECT_EQ(empty->capacity(), 0);
    EXPECT_FALSE(ClrIntSet::Restore(-1, {}, 0));
    EXPECT_FALSE(ClrIntSet::Restore(ClrIntSet::kMaxRestoredCapacity + 1, {}, 0));
}

TEST(ClrIntSet, PrimesBeyondTheTableAndTheLargestTable) {
    EXPECT_EQ(ClrHashPrime(0), 3);
    EXPECT_EQ(ClrHashPrime(7199369), 7199369);
    // One past the last table entry, so the answer comes from the search.
    EXPECT_EQ(ClrHashPrime(7199370), 7199371);
    EXPECT_EQ(ClrHashPrime(1000000000), 1000000007);
    EXPECT_EQ(ClrExpandPrime(3), 7);
    EXPECT_EQ(ClrExpandPrime(0x40000000), 0x7FEFFFFD);
}

} // namespace
} // namespace platform
