// Mirelune's menus: the general menu with its four situations and the teachers' notes, the counting
// menu, the collections menu, the settings and the about window.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <QTextEdit>
#include <array>

namespace mirelune {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    // Button i of the four situations: stores the kind and opens its menu or game window.
    void chooseSituation(int kind);
    QPushButton* situationButton(int i) const { return m_buttons[size_t(i)]; }
    QTextEdit* notes() const { return m_notes; }
    void openRules(pim::RulesMode mode) override;

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    void addGameSettings(pim::OptionsWindow* w) override;

private:
    std::array<QPushButton*, 4> m_buttons{};
    QTextEdit* m_notes = nullptr;
};

// "Menu numération": the objects game, or the boxes game open or closed.
class CountingMenuWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    CountingMenuWindow();
    void load();
    void chooseObjects();
    void chooseBoxes();
    void chooseBoxMode(int mode);
    QPushButton* button(const QString& name) const;
};

// "Menu Collections": create or complete a collection, or the other program of collections.
class CollectionsMenuWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    CollectionsMenuWindow();
    void load();
    void chooseMode(int mode);
    void otherSituations();
    QPushButton* button(const QString& name) const;
};

// The teachers' notes of the menu window, read as Windows-1252; empty when the file is missing.
QString readNotes(const QString& path);
// The rules window's text.
QStringList rulesLines();

}  // namespace mirelune
