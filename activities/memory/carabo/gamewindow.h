// Carabo's game windows: the card of eight cells, the model in its red frame, the cross, the faces,
// the illustration under its covers, the ear and the timers that pace a game. The picture window plays
// the six picture lottos, the text window the letters and the words; the rules are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace carabo {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    enum Face { Neutral = 0, Right = 1, Wrong = 2 };

    void startGame() override;
    QString instructionSound() const override { return carabo::instructionSound(m_game.domain(), choice().display); }
    bool instructionWaits() const override { return true; }

    // "Commencer", a card cell, the cross, "&Abandonner".
    void commencer();
    void cellClicked(int cell);
    void crossClicked();
    void abandonClicked() override;

    bool isTextWindow() const { return m_text; }
    const Game& game() const { return m_game; }
    QWidget* cell(int i) const { return m_cells[size_t(i)]; }
    QWidget* model() const { return m_model; }
    pim::PictureBox* cross() const { return m_cross; }
    pim::PictureBox* face(int f) const { return m_faces[size_t(f)]; }
    pim::ShapeWidget* cover(int i) const { return m_covers[size_t(i)]; }
    QPushButton* commencerButton() const { return m_commencer; }
    pim::WindowTimer* minuterie1() const { return m_minuterie1; }
    pim::WindowTimer* minuterie2() const { return m_minuterie2; }
    // What cell i shows: its picture name, or its text.
    QString cellContent(int i) const;
    QString modelContent() const;

protected:
    explicit GameWindow(bool text);
    pim::EvalDialogTexts evalDialogTexts() const override;
    // The level proposed from the pupil's last level and score: its domain and display time.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    void buildCard(int cardLeft);
    void buildModel();
    void buildCross(int cardLeft);
    void buildFacesAndIllustration();
    void buildButtons();
    void nextModel();
    void hideModel();
    void answered(Game::Answer a);
    void endGame();
    void showFace(Face f);
    void setCardEnabled(bool enabled);
    void showItem(QWidget* w, int k);
    void emptyCell(int i);

    bool m_text;
    Game m_game;
    bool m_over = true;
    std::array<QWidget*, kCardSize> m_cells{};
    QWidget* m_model = nullptr;
    pim::ShapeWidget* m_modelFrame = nullptr;
    pim::PictureBox* m_cross = nullptr;
    std::array<pim::PictureBox*, 3> m_faces{};
    std::array<pim::ShapeWidget*, kMaxErrors> m_covers{};
    QPushButton* m_commencer = nullptr;
    pim::WindowTimer* m_minuterie1 = nullptr;
    pim::WindowTimer* m_minuterie2 = nullptr;
};

// Domains 0 to 5.
class PictureGameWindow : public GameWindow {
    Q_OBJECT
public:
    PictureGameWindow() : GameWindow(false) {}
};

// Letters and words: never tracked.
class TextGameWindow : public GameWindow {
    Q_OBJECT
public:
    TextGameWindow() : GameWindow(true) {}
};

// The game window for the domain chosen: tracked pupils always play the picture lottos.
pim::GameWindow* makeGameWindow();

}  // namespace carabo
