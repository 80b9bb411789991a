/*
 * Checks the capacity and change counter of ClrList while it grows, is cleared and is restored,
 * using plain ints as entries.
 */
#include "platform/serialization/clr_list.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ClrList, GrowsAsTheClassLibraryDoes) {
    const struct {
        int adds;
        std::int32_t capacity;
    } cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {17, 32}, {33, 64}};
    for (const auto& c : cases) {
        ClrList<int> list;
        for (int i = 0; i < c.adds; ++i) list.Add(i);
        EXPECT_EQ(list.capacity(), c.capacity) << c.adds << " adds";
        EXPECT_EQ(list.count(), c.adds);
        EXPECT_EQ(list.version(), c.adds);
    }
}

TEST(ClrList, ClearKeepsTheCapacityAndCountsAsAChange) {
    ClrList<int> list;
    list.Clear();
    EXPECT_EQ(list.version(), 1);
    EXPECT_EQ(list.capacity(), 0);
    for (int i = 0; i < 5; ++i) list.Add(i);
    list.Clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.capacity(), 8);
    // Two Clears, the first on an empty list, and five Adds make 7.
    EXPECT_EQ(list.version(), 7);
    list.Add(42);
    list[0] = 43;
    // Only the Add raised the counter; writing through the index did not.
    EXPECT_EQ(list.version(), 8);
    EXPECT_EQ(list[0], 43);
}

TEST(ClrList, RestoresWhatAStreamHeldAndGrowsOnFromThere) {
    auto list = ClrList<int>::Restore({1, 2, 3}, 3, 41);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->capacity(), 3);
    list->Add(4);
    // Growth doubles the restored 3 and does not go back to the sequence 4, 8, 16.
    EXPECT_EQ(list->capacity(), 6);
    EXPECT_EQ(list->version(), 42);
    // Three entries cannot fit in 2, and a negative capacity is refused even without entries.
    EXPECT_FALSE(ClrList<int>::Restore({1, 2, 3}, 2, 0));
    EXPECT_FALSE(ClrList<int>::Restore({}, -1, 0));
}

} // namespace
} // namespace platform
