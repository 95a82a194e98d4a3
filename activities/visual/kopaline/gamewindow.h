// Kopaline's game window: the model row with its unit framed in red, the answer row with its markers,
// the colour and shape choices, the trial element and "ok", the pictures, the ear and the timers that
// pace a game. The rules themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace kopaline {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return kopaline::instructionSound(m_game.game()); }
    bool instructionWaits() const override { return true; }

    // The child's controls.
    void colourClicked(int colour);
    void shapeClicked(int shape);
    void okClicked();
    void abandonClicked() override;

    const Game& game() const { return m_game; }
    pim::ShapeWidget* modelBox(int i) const { return m_model[size_t(i)]; }
    pim::ShapeWidget* answerBox(int i) const { return m_answers[size_t(i)]; }
    pim::ShapeWidget* unitFrame() const { return m_unitFrame; }
    pim::ShapeWidget* marker(int i) const { return m_markers[size_t(i)]; }
    pim::PictureBox* colourChoice(int i) const { return m_colours[size_t(i)]; }
    pim::PictureBox* shapeChoice(int i) const { return m_shapes[size_t(i)]; }
    pim::ShapeWidget* trial() const { return m_trial; }
    QPushButton* okButton() const { return m_ok; }
    QLabel* feedback() const { return m_label; }
    pim::PictureBox* picture(int i) const { return m_pictures[size_t(i)]; }   // 0 success, 1 neutral
    pim::WindowTimer* showTimer() const { return m_minuterie2; }
    pim::WindowTimer* nextTimer() const { return m_minuterie1; }
    pim::WindowTimer* retryTimer() const { return m_minuterie3; }

protected:
    // The level of the pupil's successes: its game, elements and rhythm.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    void openAnswers();
    void nextBox();
    void retryBox();
    void endGame();
    void setChoicesVisible(bool visible);
    void setChoicesEnabled(bool enabled);
    void showTrial(bool outlined);
    void showSuccess(bool success);
    void paintBox(pim::ShapeWidget* w, const Element& e);

    Game m_game;
    std::array<pim::ShapeWidget*, kBoxes> m_model{};
    std::array<pim::ShapeWidget*, kBoxes> m_answers{};
    pim::ShapeWidget* m_unitFrame = nullptr;
    std::array<pim::ShapeWidget*, 5> m_markers{};
    QWidget* m_colourPanel = nullptr;
    QWidget* m_shapePanel = nullptr;
    std::array<pim::PictureBox*, kColours> m_colours{};
    std::array<pim::PictureBox*, kShapes> m_shapes{};
    pim::ShapeWidget* m_trial = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_label = nullptr;
    std::array<pim::PictureBox*, 2> m_pictures{};
    pim::WindowTimer* m_minuterie1 = nullptr;
    pim::WindowTimer* m_minuterie2 = nullptr;
    pim::WindowTimer* m_minuterie3 = nullptr;
};

// Adds the pictures of the choices to the catalogue ("kopaline:couleurN", "kopaline:formeN").
void registerPictures();

}  // namespace kopaline
