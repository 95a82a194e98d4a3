// Vermeline's menu window: the game, then for the shown colour its difficulty; in tracking mode the
// label starts the first game at the pupil's difficulty.
#pragma once

#include "shell/shell.h"

#include <array>

namespace vermeline {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    void load() override;
    pim::ClickLabel* label() const { return heading(); }
    QPushButton* gameButton(int i) const { return m_games[size_t(i)]; }
    QPushButton* difficultyButton(int i) const { return m_levels[size_t(i)]; }

    // "&Reconnaître la couleur affichée": the difficulties.
    void chooseShownColour();
    // "&Pointer la couleur demandée": the game, when at least two colours are selected.
    void chooseAskedColour();
    // A difficulty button: the first game at that difficulty.
    void chooseDifficulty(int d);

    void openOptions() override;

protected:
    void setChoicesVisible(bool visible) override;
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;
    QString progressionHeading() const override { return QStringLiteral("Progression adoptée :"); }
    QString trackingQuestionTitle() const override {
        return QStringLiteral("Vous êtes en mode évaluation automatique");
    }

private:
    void showDifficulties();
    std::array<QPushButton*, 2> m_games{};
    std::array<QPushButton*, 3> m_levels{};
};

// The box shown when the second game has fewer than two colours to ask.
void tellTooFewColours();

}  // namespace vermeline
