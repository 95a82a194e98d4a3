// Mirolet's game window: the model in its dark red frame that blinks before it shows, the four letters
// to choose from in their blue frame with a marker under each, the message label, the faces, the ear
// and the timers that pace a game. The rules themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <array>

namespace mirolet {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    QString instructionSound() const override;
    bool instructionWaits() const override { return true; }

    void choiceClicked(int k);
    void abandonClicked() override;

    const Game& game() const { return m_game; }
    QLabel* model() const { return m_model; }
    pim::ShapeWidget* modelFrame() const { return m_frame; }
    pim::ClickLabel* choice(int i) const { return m_choices[size_t(i)]; }
    pim::PictureBox* marker(int i) const { return m_markers[size_t(i)]; }
    QLabel* message() const { return m_message; }
    // 0 neutral, 1 pleased, 2 sad.
    pim::PictureBox* face(int i) const { return m_faces[size_t(i)]; }
    int faceShown() const;
    pim::WindowTimer* blinkOff() const { return m_fla2; }
    pim::WindowTimer* blinkOn() const { return m_fla3; }
    pim::WindowTimer* displayTimer() const { return m_tempo; }
    pim::WindowTimer* pauseTimer() const { return m_m1; }

protected:
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    void nextTurn();
    void blinkOffTick();
    void blinkOnTick();
    void showModel();
    void openAnswers();
    void pauseOver();
    void endGame();
    void showFace(int i);
    void setChoicesShown(bool shown);
    void placeModel();

    Game m_game;
    QLabel* m_model = nullptr;
    pim::ShapeWidget* m_frame = nullptr;
    pim::ShapeWidget* m_encad = nullptr;
    std::array<pim::ClickLabel*, kLetterCount> m_choices{};
    std::array<pim::PictureBox*, kLetterCount> m_markers{};
    QLabel* m_message = nullptr;
    std::array<pim::PictureBox*, 3> m_faces{};
    pim::WindowTimer* m_fla2 = nullptr;
    pim::WindowTimer* m_fla3 = nullptr;
    pim::WindowTimer* m_tempo = nullptr;
    pim::WindowTimer* m_m1 = nullptr;
    int m_blinks = 0;
};

// Adds the marker that points out the right letter ("mirolet:fleche") to the catalogue.
void registerPictures();

}  // namespace mirolet
