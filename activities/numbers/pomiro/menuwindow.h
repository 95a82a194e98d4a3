// Pomiro's menu window: the two games, the settings of the maximum and of the digit order, and the
// rules of each game under "&Aide".
#pragma once

#include "shell/shell.h"

#include <QButtonGroup>
#include <QPushButton>

namespace pomiro {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    QPushButton* gameButton(int game) const;
    // A game button: stores the game and opens its window.
    void chooseGame(int game);
    // The rules window of one game.
    void openGameRules(int game);

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;
    bool progressionInMagenta() const override { return true; }
    void addGameSettings(pim::OptionsWindow* w) override;

private:
    QPushButton* m_counting = nullptr;
    QPushButton* m_digits = nullptr;
    int m_rulesGame = 1;
};

}  // namespace pomiro
