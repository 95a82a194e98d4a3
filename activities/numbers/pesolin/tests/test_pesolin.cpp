#include "game.h"
#include <gtest/gtest.h>
TEST(PesolinRules, Placeholder) { EXPECT_EQ(pesolin::validKind(9), 4); }
