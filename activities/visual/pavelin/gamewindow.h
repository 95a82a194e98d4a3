// Pavelin's game window: the model grid and the answer grid on their framed panels, the palette with
// its pencil, the label that says "?", "Bravo" or "Erreur!", and the timers that pace a game. The rules
// themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace pavelin {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return pavelin::instructionSound(); }
    bool instructionWaits() const override { return true; }

    // A click on palette square i (as couleur(i) does).
    void colourClicked(int i);
    // A click on answer cell j (as rep(j) does).
    void cellClicked(int j);
    // "&Abandonner".
    void abandonClicked() override;

    const Game& game() const { return m_game; }
    pim::PictureBox* modelCell(int j) const { return m_model[size_t(j)]; }
    pim::PictureBox* answerCell(int j) const { return m_answer[size_t(j)]; }
    pim::PictureBox* paletteSquare(int i) const { return m_palette[size_t(i)]; }
    pim::ShapeWidget* modelPanel() const { return m_modelPanel; }     // encadmod
    pim::ShapeWidget* answerPanel() const { return m_answerPanel; }   // encadrep
    QLabel* label() const { return m_label; }                         // Etiquette1
    pim::WindowTimer* showTimer() const { return m_show; }            // Minuterie1
    pim::WindowTimer* nextTimer() const { return m_next; }            // Minuterie2

protected:
    // The lines and colours of the pupil's successes.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    void showAnswerTick();
    void nextTick();
    void endGame();
    void setCellsEnabled();
    void setPaletteEnabled(bool on);
    void sizePanels(int lines);
    void handOff(const Settings& played);

    Game m_game;
    std::array<pim::PictureBox*, kMaxCells> m_model{};
    std::array<pim::PictureBox*, kMaxCells> m_answer{};
    std::array<pim::PictureBox*, kColours> m_palette{};
    pim::ShapeWidget* m_modelPanel = nullptr;
    pim::ShapeWidget* m_answerPanel = nullptr;
    QLabel* m_label = nullptr;
    pim::WindowTimer* m_show = nullptr;
    pim::WindowTimer* m_next = nullptr;
};

}  // namespace pavelin
