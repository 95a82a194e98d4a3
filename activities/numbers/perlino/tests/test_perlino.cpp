#include "game.h"
#include <gtest/gtest.h>
TEST(PerlinoRules, Placeholder) { EXPECT_EQ(perlino::kSquares, 41); }
