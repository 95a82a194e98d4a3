// Pesolin's menu window: the four game buttons in a diagonal, and the frame of the mixed games.
#pragma once

#include "shell/shell.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace pesolin {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    void load() override;
    QPushButton* gameButton(int i) const { return m_buttons[size_t(i)]; }
    QGroupBox* mixedFrame() const { return m_mixed; }
    QRadioButton* plusMoinsOption() const { return m_plusMoins; }
    QRadioButton* troisNotionsOption() const { return m_trois; }
    QPushButton* okButton() const { return m_ok; }
    // "Plus que", "Moins que", "Autant que": stores the game and opens it.
    void chooseGame(int kind);
    // "Méli Mélo": the four buttons give way to the frame of the mixed games.
    void showMixedChoice();
    // "&Ok" of that frame: opens the mixed game selected.
    void openMixed();

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;

private:
    std::array<QPushButton*, 4> m_buttons{};
    QGroupBox* m_mixed = nullptr;
    QRadioButton* m_plusMoins = nullptr;
    QRadioButton* m_trois = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace pesolin
