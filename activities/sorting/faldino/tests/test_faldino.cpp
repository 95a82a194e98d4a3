#include "game.h"
#include "doubles.h"
TEST(FaldinoRules, Placeholder) { EXPECT_EQ(faldino::itemName(0), QStringLiteral("rouge")); }
