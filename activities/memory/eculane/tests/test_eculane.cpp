#include "game.h"
#include "doubles.h"
TEST(EculaneRules, Placeholder) { EXPECT_EQ(eculane::bankName(0), pim::test::u("accordéon")); }
