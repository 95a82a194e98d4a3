// Carabo's pictures: the bank of 110 lotto items (drawings, colours, shapes and colours, tilings,
// arrows, numbers), the cross and the illustration hidden under the covers.
#pragma once

#include <QString>

namespace carabo {

// The catalogue name of bank item k (0 to 109): "carabo:k".
QString bankPicture(int k);
QString crossPicture();
QString illustrationPicture();
// Adds the pictures to the catalogue (once; later calls do nothing).
void registerPictures();

}  // namespace carabo
