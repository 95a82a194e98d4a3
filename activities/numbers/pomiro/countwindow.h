// The counting game window: nineteen picture places in a light yellow frame, the number buttons
// "0" to "19" on two rows, the answer display, the right and wrong pictures, the correction label.
#pragma once

#include "gamewindow.h"

#include <array>

namespace pomiro {

class CountGameWindow : public GameWindowBase {
    Q_OBJECT
public:
    CountGameWindow();

    void startGame() override;
    void abandon() override;
    void rejouer() override;
    // The number button k (its own click lands here).
    void answer(int k);

    const Counting& game() const { return m_game; }
    pim::PictureBox* place(int i) const { return m_places[size_t(i)]; }
    pim::PictureBox* modelImage(int m) const { return m_models[size_t(m)]; }
    QPushButton* numberButton(int k) const { return m_numbers[size_t(k)]; }
    pim::ShapeWidget* rowFrame(int row) const { return m_rowFrames[size_t(row)]; }
    QLabel* answerDisplay() const { return m_answer; }
    QLabel* correction() const { return m_correction; }
    QLabel* turnLabel() const { return m_turnLabel; }
    QLabel* endLabel() const { return m_endLabel; }
    pim::PictureBox* rightPicture() const { return m_right; }
    pim::PictureBox* wrongPicture() const { return m_wrong; }

protected:
    // A tracked pupil plays up to the number their last level and score lead to.
    void applyLevelProposal(const pim::EvalRecord& rec) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void startTurn() override;
    void turnTimerTick() override;

private:
    void endGame();
    void setNumbersEnabled(bool enabled);
    void hidePlaces();
    void hideFeedback();

    Counting m_game;
    std::array<pim::PictureBox*, kPlaces> m_places{};
    std::array<pim::PictureBox*, kModels> m_models{};
    std::array<QPushButton*, kMaxCountingN + 1> m_numbers{};
    std::array<pim::ShapeWidget*, 2> m_rowFrames{};
    QLabel* m_answer = nullptr;
    QLabel* m_correction = nullptr;
    QLabel* m_turnLabel = nullptr;
    QLabel* m_endLabel = nullptr;
    pim::PictureBox* m_right = nullptr;
    pim::PictureBox* m_wrong = nullptr;
};

}  // namespace pomiro
