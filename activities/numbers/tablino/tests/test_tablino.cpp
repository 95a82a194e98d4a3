#include "game.h"
#include "doubles.h"
TEST(TablinoRules, Placeholder) { EXPECT_EQ(tablino::operatorSymbol(2), QStringLiteral("x")); }
