// Numbers typed by a child or a teacher, or read from a file: the number at the start of a text.
#pragma once

#include <QString>

namespace pim {

// The number a text begins with, after spaces: "12", " 3.5 ", "7 ans" read 12, 3.5 and 7; a text that
// begins with no number, or a number too large to hold, reads 0.
double leadingNumber(const QString& text);

}  // namespace pim
