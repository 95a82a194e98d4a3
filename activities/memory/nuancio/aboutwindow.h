// Nuancio's about window: title, version, author, a notice, "OK" and "&Infos système...".
#pragma once

#include "shell/shell.h"

#include <QPushButton>

namespace nuancio {

class AboutWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
    void load();
    QPushButton* okButton() const { return m_ok; }
    QPushButton* systemInfoButton() const { return m_info; }
    // Starts the system information tool of Windows, or says that it is not available.
    void startSystemInfo();
private:
    QPushButton* m_ok = nullptr;
    QPushButton* m_info = nullptr;
};

QString versionText();   // "Version 2.0.1"

// The texts of the program's presentation window: its version, "Windows", its picture, and the warning
// on the least screen definition (in white on red).
pim::PresentationWindow::Texts presentationTexts();

}  // namespace nuancio
