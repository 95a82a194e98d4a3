// Guettal's game window: the model slots on their red frame, the answer slots with their marks, the
// 19 choice pictures, the ear, and the timers that pace a turn (the blink, the display of the models,
// the pause after the check). The rules themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace guettal {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return guettal::instructionSound(m_game.game(), m_game.count()); }

    // A click of the child on choice picture j (the picture's own click lands here).
    void choiceClicked(int j);
    // "&Abandonner".
    void abandonClicked() override;

    const Game& game() const { return m_game; }
    pim::PictureBox* choicePicture(int j) const { return m_choices[size_t(j)]; }
    pim::PictureBox* modelSlot(int i) const { return m_models[size_t(i)]; }
    pim::ShapeWidget* modelFrame(int i) const { return m_modelFrames[size_t(i)]; }
    pim::PictureBox* answerSlot(int i) const { return m_answers[size_t(i)]; }
    pim::PictureBox* notFoundMark(int i) const { return m_notFound[size_t(i)]; }
    pim::PictureBox* foundMark(int i) const { return m_found[size_t(i)]; }
    pim::ShapeWidget* redFrame() const { return m_redFrame; }
    pim::ShapeWidget* answerFrame() const { return m_answerFrame; }
    QLabel* questionLabel() const { return m_question; }
    QLabel* endLabel() const { return m_endLabel; }
    pim::WindowTimer* fla2() const { return m_fla2; }
    pim::WindowTimer* fla3() const { return m_fla3; }
    pim::WindowTimer* minuterie1() const { return m_minuterie1; }
    pim::WindowTimer* minuterie2() const { return m_minuterie2; }
    pim::WindowTimer* minuterie3() const { return m_minuterie3; }

protected:
    // The level of the pupil's successes: its game, drawings and number of them.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    bool askCount();
    void startTurn();
    void blinkOn();
    void blinkOff();
    void startDisplay();
    void showHiddenModel();
    void hiddenModelTick();
    void eraseKimModel();
    void openAnswerPhase();
    void showChoices();
    void check();
    void afterCheck();
    void endGame();
    void hideTurn();
    void setFrameWidths();

    Game m_game;
    bool m_countAsked = false;
    std::array<pim::PictureBox*, kDrawingCount> m_choices{};
    std::array<pim::ShapeWidget*, kMaxElements> m_modelFrames{};
    std::array<pim::PictureBox*, kMaxElements> m_models{};
    std::array<pim::PictureBox*, kMaxElements> m_answers{};
    std::array<pim::PictureBox*, kMaxElements> m_notFound{};
    std::array<pim::PictureBox*, kMaxElements> m_found{};
    pim::ShapeWidget* m_redFrame = nullptr;
    pim::ShapeWidget* m_answerFrame = nullptr;
    QLabel* m_question = nullptr;
    QLabel* m_endLabel = nullptr;
    pim::WindowTimer* m_fla2 = nullptr;
    pim::WindowTimer* m_fla3 = nullptr;
    pim::WindowTimer* m_minuterie3 = nullptr;
    pim::WindowTimer* m_minuterie2 = nullptr;
    pim::WindowTimer* m_minuterie1 = nullptr;
};

}  // namespace guettal
