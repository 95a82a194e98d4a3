// Perlino's menu window: the number of errors allowed, and the program's own settings window (the
// number of dice, their presentation, the largest value of one die).
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace perlino {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    QPushButton* errorsButton(int i) const { return m_buttons[size_t(i)]; }
    // A button of the menu: stores the errors allowed and opens the game window.
    void chooseErrors(int choice);

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;
    void addGameSettings(pim::OptionsWindow* w) override;

private:
    std::array<QPushButton*, 4> m_buttons{};
};

// The game settings of the options window: shown from the program's settings, and applied at once.
class DiceSettings : public QWidget {
    Q_OBJECT
public:
    explicit DiceSettings(QWidget* parent);
    QRadioButton* diceOption(int i) const { return m_dice[size_t(i)]; }          // "1", "2 "
    QRadioButton* presentationOption(int i) const { return m_shape[size_t(i)]; }  // constellations, chiffres
    QRadioButton* upToOption(int i) const { return m_upTo[size_t(i)]; }           // "2" to "6"
private:
    void chooseDice(int count);
    void showSettings();
    std::array<QRadioButton*, 2> m_dice{};
    std::array<QRadioButton*, 2> m_shape{};
    std::array<QRadioButton*, 5> m_upTo{};
};

}  // namespace perlino
