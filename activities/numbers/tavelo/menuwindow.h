// Tavelo's menu: the six games, the settings of the numbers, the rules and about texts; and the
// settings window of the ordering game, shown before every ordering game.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace tavelo {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    void load() override;
    // A game button: stores the game and opens its window (the ordering game's settings first).
    void chooseGame(int choice);
    // The button of a game, by its GameChoice.
    QPushButton* gameButton(int choice) const;

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    void addGameSettings(pim::OptionsWindow* w) override;

private:
    QList<QPushButton*> m_buttons;   // top to bottom
};

class OrderOptionsWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    explicit OrderOptionsWindow(MenuWindow* menu);
    void load();
    void ok();
    QRadioButton* orderButton(int i) const { return m_order[size_t(i)]; }   // croissant, décroissant, au hasard
    QRadioButton* kindButton(int i) const { return m_kind[size_t(i)]; }
    QPushButton* okButton() const { return m_ok; }

private:
    QPointer<MenuWindow> m_menu;
    std::array<QRadioButton*, 3> m_order{};
    std::array<QRadioButton*, 2> m_kind{};
    QPushButton* m_ok = nullptr;
};

// The rules window's lines.
QStringList rulesTexts();
QStringList rulesHeadings();

}  // namespace tavelo
