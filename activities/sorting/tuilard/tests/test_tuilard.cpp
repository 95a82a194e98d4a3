#include "game.h"
#include "doubles.h"
using namespace tuilard;
TEST(TuilardRules, Placeholder) { EXPECT_EQ(cellsToFill(kEasyLastCell), 4); }
