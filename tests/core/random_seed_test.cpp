#include "core/random_seed.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RandomSeed, FollowsTheLinearCongruentialSequence) {
    RandomSeed = 1;
    std::vector<int32_t> values;
    for (int i = 0; i < 5; ++i) values.push_back(NextRandom());
    EXPECT_EQ(values, (std::vector<int32_t>{41, 18467, 6334, 26500, 19169}));

    // The state wraps in 32 bits and the value keeps to 15 bits.
    RandomSeed = -1;
    EXPECT_EQ(NextRandom(), ((static_cast<uint32_t>(-1) * 214013u + 2531011u) >> 16) & 0x7FFF);
    for (int i = 0; i < 1000; ++i) {
        const int32_t v = NextRandom();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 0x7FFF);
    }
}

}  // namespace
