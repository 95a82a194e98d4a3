/*
 * Turns a file dialog's answer into the file to use: nothing when cancelled or left on a pattern,
 * otherwise the name with the extension, matched to an existing file.
 */
#include "filenames.h"

#include "evaluation_files.h"

#include <QFileInfo>

namespace pim {

bool noFileChosen(const QString& chosen) {
    if (chosen.isEmpty())
        return true;
    const QString name = QFileInfo(chosen).fileName();
    // Only the last path component is checked, so a wildcard in a folder name does not make a
    // pattern.
    return name.isEmpty() || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

std::optional<QString> chosenFile(const QString& chosen, const QString& extension) {
    if (noFileChosen(chosen))
        return std::nullopt;
    return existingCaseVariant(forceExtension(chosen, extension));
}

}  // namespace pim
