// The start window: one button per program of the suite; a click starts the program and ends the
// launcher.
#pragma once

#include "launcher_table.h"
#include "shell/shell.h"

#include <QFrame>
#include <QPushButton>
#include <array>

class QAction;

namespace vestibo {

class StartWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    StartWindow();
    // The load handler: maximised and rescaled to the screen, the installation item and path set.
    void load();
    // Commande1(i).
    QPushButton* button(int index) const;
    QAction* installAction() const { return m_install; }
    const QString& installPath() const { return m_installPath; }

    // The handlers.
    void startProgram(int index);
    void install();
    void quit();
    void showAuthor();

private:
    std::array<QPushButton*, kButtonCount> m_buttons{};
    QAction* m_install = nullptr;
    QString m_installPath;
};

}  // namespace vestibo
