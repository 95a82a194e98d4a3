// Kopaline's menu window: the game, then the colours and shapes allowed, then the length of the
// rhythm, all guided by the label Etiquette1; in tracking mode the label starts a game.
#pragma once

#include "shell/shell.h"

#include <QCheckBox>
#include <QPushButton>
#include <array>

namespace kopaline {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();

    enum class Step { Game, Elements, Rhythm };
    Step step() const { return m_step; }
    pim::ClickLabel* label() const { return m_label; }
    QPushButton* gameButton(int i) const { return m_games[size_t(i)]; }
    QCheckBox* colourBox(int i) const { return m_colourBoxes[size_t(i)]; }
    QCheckBox* shapeBox(int i) const { return m_shapeBoxes[size_t(i)]; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* rhythmButton(int i) const { return m_rhythm[size_t(i)]; }

    // A game button: the game chosen, then the elements to choose.
    void chooseGame(int game);
    // "&Ok": enough elements, then the rhythm (or the game window for the sequence).
    void confirmElements();
    // "2 Eléments" (1) or "3 Eléments" (2): opens the game window.
    void chooseRhythm(int lengthCode);

    void openOptions() override;

protected:
    void setChoicesVisible(bool visible) override;
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;
    QString progressionHeading() const override;
    bool progressionInMagenta() const override { return true; }

private:
    void showStep(Step s, bool visible = true);
    pim::ClickLabel* m_label = nullptr;
    std::array<QPushButton*, 4> m_games{};
    QWidget* m_colourPanel = nullptr;
    QWidget* m_shapePanel = nullptr;
    std::array<QCheckBox*, 8> m_colourBoxes{};
    std::array<QCheckBox*, 4> m_shapeBoxes{};
    QPushButton* m_ok = nullptr;
    std::array<QPushButton*, 2> m_rhythm{};
    Step m_step = Step::Game;
};

}  // namespace kopaline
