// Evaluation records printed readably in test failures.
#pragma once

#include "evaluation_files.h"

#include <ostream>

namespace pim {
inline void PrintTo(const EvalRecord& r, std::ostream* os) {
    *os << '{' << r.name.toStdString() << ", " << r.level << ", " << r.score << ", " << r.passages << ", "
        << r.successes;
    if (r.emptyFields)
        *os << ", empty " << int(r.emptyFields);
    *os << '}';
}
}  // namespace pim
