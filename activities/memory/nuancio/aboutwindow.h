// Nuancio's version, its presentation texts and the texts of its about window.
#pragma once

#include "shell/shell.h"

namespace nuancio {

QString versionText();   // "Version 2.0.1"

// The texts of the program's presentation window: its version, "Windows", its picture, and the warning
// on the least screen definition (in white on red).
pim::PresentationWindow::Texts presentationTexts();
// Title, version, author and notice of the about window.
pim::AboutTexts aboutTexts();

}  // namespace nuancio
