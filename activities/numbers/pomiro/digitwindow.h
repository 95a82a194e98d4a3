// The digits game window: the digit in the middle, eight white boxes of pictures around it, each with
// its own kind of picture and its red corner marker, the right and wrong pictures beside the digit.
#pragma once

#include "gamewindow.h"

#include <array>

namespace pomiro {

class DigitGameWindow : public GameWindowBase {
    Q_OBJECT
public:
    DigitGameWindow();

    void startGame() override;
    void abandon() override;
    void rejouer() override;
    // A click on box b (0 for i1 to 7 for i8); the box's own click lands here.
    void boxClicked(int b);

    const Digits& game() const { return m_game; }
    pim::PictureBox* box(int b) const { return m_boxes[size_t(b)]; }
    pim::PictureBox* boxPlace(int b, int p) const { return m_places[size_t(b)][size_t(p)]; }
    pim::PictureBox* marker(int b) const { return m_markers[size_t(b)]; }
    QLabel* question() const { return m_question; }
    QLabel* endLabel() const { return m_endLabel; }
    pim::PictureBox* rightPicture() const { return m_right; }
    pim::PictureBox* wrongPicture() const { return m_wrong; }

    static const QColor& white();
    static const QColor& lightYellow();

protected:
    // A tracked pupil plays up to the number their last level and score lead to.
    void applyLevelProposal(const pim::EvalRecord& rec) override;
    void startTurn() override;
    void turnTimerTick() override;

private:
    void endGame();
    void setBoxesEnabled(bool enabled);
    void showFeedback(bool right);

    Digits m_game;
    std::array<pim::PictureBox*, kBoxes> m_boxes{};
    std::array<std::array<pim::PictureBox*, kBoxPlaces>, kBoxes> m_places{};
    std::array<pim::PictureBox*, kBoxes> m_markers{};
    QLabel* m_question = nullptr;
    QLabel* m_endLabel = nullptr;
    pim::PictureBox* m_right = nullptr;
    pim::PictureBox* m_wrong = nullptr;
};

}  // namespace pomiro
