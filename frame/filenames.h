// From the name a file dialog gave to the file a program reads or writes: the program's extension given
// to the file name, then the file that already exists whatever the case of its extension.
#pragma once

#include <QString>
#include <optional>

namespace pim {

// True when a file dialog gave no file: it was cancelled (empty name), or it was left on its pattern
// ("*.grb", "/home/jean/pim/*.pre"). A pattern is a legal file name off Windows, but it is never opened
// or created.
bool noFileChosen(const QString& chosen);

// The file a program means by a name chosen in its file dialog, in three steps:
//   1. nothing when no file was chosen (see noFileChosen);
//   2. the program's extension given to the file name by the extension rule, never to the folders above
//      it ("classe" and "classe.txt" become "classe.grb"; "/home/jean.dupont/classe" keeps its folder);
//   3. on a case-sensitive file system, when that file does not exist but one of the same folder differs
//      from it only in the case of its extension ("eleves.RSN" for "eleves.rsn"), that file, so that it is
//      read and rewritten under its own name.
// An empty extension leaves the name as chosen (step 3 still applies).
std::optional<QString> chosenFile(const QString& chosen, const QString& extension);

}  // namespace pim
