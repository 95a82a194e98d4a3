// Pesolin's game window: the two columns with their frames and the correspondence lines, the question
// area (the "?", the notion icon, the faces, the three notion icons and their hands), "OUI" and "NON",
// the reward circle, the ear, the end buttons and the timer that paces the turns. The rules themselves
// are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace pesolin {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return pesolin::instructionSound(m_game.kind()); }

    // The child's answers: a column (its frame or one of its pictures), "OUI"/"NON", a notion icon.
    void columnClicked(int column);
    void yesNoClicked(bool yes);
    void iconClicked(int notion);
    // "Abandonner".
    void abandon();
    void abandonClicked() override { abandon(); }

    const Game& game() const { return m_game; }
    bool over() const { return m_over; }
    pim::ClickLabel* column(int c) const { return m_columns[size_t(c)]; }
    pim::PictureBox* pictureAt(int c, int i) const { return (c == 0 ? m_prem : m_deux)[size_t(i)]; }
    pim::ShapeWidget* columnFrame(int c) const { return m_forme2[size_t(c)]; }
    pim::ShapeWidget* line(int i) const { return m_lines[size_t(i)]; }
    QLabel* questionMark() const { return m_question; }
    pim::PictureBox* notionIcon() const { return m_quoi; }
    pim::PictureBox* face(int i) const { return m_faces[size_t(i)]; }
    pim::PictureBox* choiceIcon(int k) const { return m_cons[size_t(k)]; }
    pim::PictureBox* hand(int k) const { return m_hands[size_t(k)]; }
    QPushButton* ouiButton() const { return m_oui; }
    QPushButton* nonButton() const { return m_non; }
    pim::PictureBox* rewardPlace(int i) const { return m_rewards[size_t(i)]; }
    pim::WindowTimer* minut() const { return m_minut; }
    // The number of pictures a column shows.
    int shownPictures(int c) const;

private:
    // The parts of the window, in the order they lie one over the other.
    void buildQuestionArea();   // the "?", the faces, the notion icons and their hands
    void buildColumns();        // the two columns, their frames and the lines between them
    void buildYesNo();
    void buildRewards();
    void buildPictureStore();
    void buildButtons();        // the ear, the end buttons, "Abandonner"
    void startTurn();
    // An answer of the child: judged unless ignored; hideChoices hides "OUI", "NON" and the icons.
    void answerGiven(const Answer& a, bool hideChoices);
    void judge(Game::Outcome o);
    void nextTurnTick();
    void endGame();
    void setAnswersEnabled(bool enabled);
    void showFace(int f);

    Game m_game;
    std::array<pim::ClickLabel*, 2> m_columns{};
    std::array<pim::PictureBox*, kPlaces> m_prem{};
    std::array<pim::PictureBox*, kPlaces> m_deux{};
    std::array<pim::ShapeWidget*, 2> m_forme2{};
    std::array<pim::ShapeWidget*, kPlaces> m_lines{};
    QLabel* m_question = nullptr;
    pim::PictureBox* m_quoi = nullptr;
    std::array<pim::PictureBox*, 2> m_faces{};
    std::array<pim::PictureBox*, 3> m_cons{};
    std::array<pim::PictureBox*, 3> m_hands{};
    QPushButton* m_oui = nullptr;
    QPushButton* m_non = nullptr;
    pim::ShapeWidget* m_ouiFrame = nullptr;
    pim::ShapeWidget* m_nonFrame = nullptr;
    std::array<pim::PictureBox*, kTurns> m_rewards{};
    pim::WindowTimer* m_minut = nullptr;
    bool m_over = true;   // no game running: the end buttons show, or the first game has not started
};

}  // namespace pesolin
