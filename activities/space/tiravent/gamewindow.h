// Tiravent's game window: the grid of 100 cells with the character, the arrow pad and its speaking
// centre, the trace of the arrows pressed, the code and model rows at the top, the eraser and "&OK" of
// the coding games, the end label, the ear and the run timer. The rules are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace tiravent {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return tiravent::instructionSound(m_kind); }
    // The dictated path's instruction is heard to its end; the others go on at once.
    bool instructionWaits() const override { return m_kind == GameKind::Dictated; }

    void arrowPressed(int direction);   // fleche(d)
    void cellClicked(int cell);         // cellule(x)
    void padCentreClicked();            // Dessin2(0)
    void eraserClicked();               // gomme
    void okClicked();                   // okey
    void abandon();                     // "&Abandonner"

    const Game& game() const { return m_game; }
    int levelPlayed() const { return m_levelPlayed; }
    pim::PictureBox* cell(int k) const { return m_cells[size_t(k)]; }
    QPushButton* arrowButton(int d) const { return m_arrows[size_t(d)]; }
    pim::PictureBox* padCentre() const { return m_padCentre; }
    pim::ShapeWidget* padFrame() const { return m_padFrame; }
    QLabel* traceLabel(int i) const { return m_trace[size_t(i)]; }
    QLabel* codeLabel(int i) const { return m_code[size_t(i)]; }
    pim::PictureBox* model(int k) const { return m_models[size_t(k)]; }
    pim::ShapeWidget* redDot() const { return m_dot; }
    pim::PictureBox* eraser() const { return m_eraser; }
    QPushButton* okButton() const { return m_ok; }
    QLabel* endLabel() const { return m_label; }
    QAction* abandonAction() const { return m_abandon; }
    pim::WindowTimer* runTimer() const { return m_run; }

protected:
    // A tracked pupil plays the settings of the level their record leads to.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    void render();
    void endGame();
    void runTick();
    void setArrowsEnabled(bool on);
    void speakExpected(bool wait);
    void abandonAtStart();

    Game m_game;
    GameKind m_kind = GameKind::Free;
    int m_levelPlayed = 0;
    bool m_levelError = false;
    std::array<pim::PictureBox*, kCells> m_cells{};
    std::array<QPushButton*, 4> m_arrows{};
    std::array<QLabel*, kTraceLabels> m_trace{};
    std::array<QLabel*, kCodeLabels> m_code{};
    std::array<pim::PictureBox*, kModels> m_models{};
    pim::PictureBox* m_padCentre = nullptr;
    pim::ShapeWidget* m_padFrame = nullptr;
    pim::ShapeWidget* m_dot = nullptr;
    pim::PictureBox* m_eraser = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_label = nullptr;
    QAction* m_abandon = nullptr;
    pim::WindowTimer* m_run = nullptr;   // Minuterie1
};

}  // namespace tiravent
