// Nuancio's menu window: the three games, the three picture sets of the symbols game, and the model
// typed by the teacher for the digits and letters games.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace nuancio {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    void load() override;
    QPushButton* gameButton(int kind) const { return m_games[size_t(kind)]; }
    QPushButton* setButton(int set) const { return m_sets[size_t(set)]; }
    // "Chiffres", "Lettres", "Symboles".
    void chooseGame(int kind);
    // "Couleurs", "Formes", "Formes et Couleurs": stores the set and opens the symbols game.
    void chooseSet(int set);
    void openRules(pim::RulesMode mode) override;

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;

private:
    // Asks the model until an entry is accepted.
    QString askModel(int kind);
    std::array<QPushButton*, 3> m_games{};
    std::array<QPushButton*, 3> m_sets{};
    std::array<pim::PictureBox*, 3> m_samples{};
};

}  // namespace nuancio
