/*
 * Finds the number at the start of a text with one anchored pattern, then converts only the
 * matched part.
 */
#include "textnumber.h"

#include <QRegularExpression>
#include <cmath>

namespace pim {

double leadingNumber(const QString& text) {
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const double v = m.captured(1).toDouble(&ok);
    // An overflowing exponent such as "1e999" reads 0, not infinity.
    return ok && std::isfinite(v) ? v : 0;
}

}  // namespace pim
