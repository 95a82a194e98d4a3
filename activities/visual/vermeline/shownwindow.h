// The first game's window: a colour in a big box, and robots of every colour of the difficulty; the
// child clicks the robot of that colour, and each right answer moves the car along the road.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <array>

namespace vermeline {

// The pictures of both game windows: the robots' details, the correction arrow.
void registerPictures();

class ShownColourWindow : public pim::GameWindow {
    Q_OBJECT
public:
    ShownColourWindow();
    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("vermwin.wav"); }

    const ShownGame& game() const { return m_game; }
    pim::PictureBox* robot(int i) const { return m_bodies[size_t(i)]; }
    pim::PictureBox* correction(int i) const { return m_marks[size_t(i)]; }
    pim::PictureBox* car() const { return m_car; }
    pim::ShapeWidget* colourBox() const { return m_box; }
    QLabel* label() const { return m_label; }
    pim::WindowTimer* minuterie1() const { return m_minuterie1; }
    int carStart() const;

    void robotClicked(int i);
    void abandonClicked() override;

protected:
    // The difficulty of the pupil's successes.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    void playTurn();
    void endGame();
    void setRobotsEnabled(bool on);
    void setFace(int i, bool happy);

    ShownGame m_game;
    pim::ShapeWidget* m_box = nullptr;
    std::array<pim::PictureBox*, kRobots> m_bodies{};
    std::array<pim::PictureBox*, kRobots> m_neutral{};
    std::array<pim::PictureBox*, kRobots> m_happy{};
    std::array<pim::PictureBox*, kRobots> m_marks{};
    std::array<std::array<pim::ShapeWidget*, 4>, kRobots> m_limbs{};
    pim::ShapeWidget* m_road = nullptr;
    pim::PictureBox* m_car = nullptr;
    QLabel* m_label = nullptr;
    pim::WindowTimer* m_minuterie1 = nullptr;
    int m_lastRobot = -1;
};

}  // namespace vermeline
