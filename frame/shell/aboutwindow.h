// A program's about window (a fixed dialog, centred): its picture, title, version, author and notice,
// "OK" (the default and cancel button) and "&Infos système...", which starts the system information
// tool where the system has one and otherwise says it is not available.
#pragma once

#include "shellwindow.h"

#include <QPushButton>

namespace pim {

struct AboutTexts {
    QString caption;    // "À propos de " and the program's title
    QString title;      // bold Arial 12
    QString version;
    QString author;     // none: no line
    QString notice;     // under a rule; none: no rule
    QString picture;    // a picture of the catalogue
    QColor background = QColor(192, 192, 192);
};

class AboutWindow : public ShellWindow {
    Q_OBJECT
public:
    explicit AboutWindow(const AboutTexts& texts, QWidget* parent = nullptr);
    void load();
    QPushButton* okButton() const { return m_ok; }
    QPushButton* systemInfoButton() const { return m_info; }
    void startSystemInfo();

private:
    QPushButton* m_ok = nullptr;
    QPushButton* m_info = nullptr;
};

}  // namespace pim
