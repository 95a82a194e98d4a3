#include "game.h"
#include <gtest/gtest.h>
TEST(RaisonaRules, Placeholder) { EXPECT_EQ(raisona::triesAllowed(4), 10); }
