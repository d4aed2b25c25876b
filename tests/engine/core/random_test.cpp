/*
 * Draws from two equally seeded generators to check bounds and repeatability.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

TEST(RandomNumbers, RangesAndRepeatability) {
  engine::Random a(42), b(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = a.Range(3, 7);
    EXPECT_EQ(v, b.Range(3, 7));
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7);
    seen.insert(v);
    const float f = a.Range(0.5f, 3.5f);
    // The result is dropped; the draw keeps b in step with a for the next integer.
    b.Range(0.5f, 3.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 3.5f);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
  EXPECT_EQ(a.Range(2.0f, 2.0f), 2.0f);
}
