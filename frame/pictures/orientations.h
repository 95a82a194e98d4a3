// One drawing in eight orientations: its four quarter turns, and the same four turned over. Games of
// visual discrimination show them side by side, so that only the orientation tells them apart.
#pragma once

#include <QString>

namespace pim {

inline constexpr int kOrientationCount = 8;

// The catalogue name of the picture base (any catalogue name, "emoji:..." included) in orientation k
// (0 to 7: k % 4 quarter turns clockwise, turned over left to right first when k is 4 or more). The
// picture is added to the catalogue on first use. A k out of range is brought into 0..7.
QString orientedPicture(const QString& base, int k);

}  // namespace pim
