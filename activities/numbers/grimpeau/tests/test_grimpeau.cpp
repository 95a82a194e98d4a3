// Grimpeau: the floors asked and judged, the climb, the proposal from a pupil's record, the end of a
// game (hand-off, results sheet, nothing after an abandon) and games driven through the windows.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "doubles.h"

using namespace grimpeau;

TEST(GrimpeauRules, FloorsBroughtIntoRange) {
    EXPECT_EQ(validFloors(0), 2);
}
