#include "game.h"
#include "doubles.h"
TEST(RetorneBuild, Compiles) { EXPECT_EQ(retorne::triesFor(8), 16); }
