// The windows of the letter-in-word game (Vimalo: a letter, a flashed word, "&OUI" or "&NON") and of
// the word-pairs game (Retorne Mots: cards of words turned two at a time).
#pragma once

#include "letters.h"
#include "workshopwindow.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace livrano {

// The letter-in-word window: its game object holds the rules, and the window holds the widgets and
// four timers that pace each turn.
class LetterInWordWindow : public WorkshopGameWindow {
    Q_OBJECT
public:
    LetterInWordWindow();
    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("vimal.wav"); }
    bool instructionWaits() const override { return true; }
    void abandonClicked() override;
    void answer(bool yes);

    // Read-only access to the game, each widget and each timer. gauge(i) and face(i) index
    // std::array without a check, so i must be 0..9 and 0..1.
    const LetterInWordGame& game() const { return m_game; }
    QLabel* letterLabel() const { return m_letter; }
    QLabel* wordLabel() const { return m_word; }
    QPushButton* yesButton() const { return m_yes; }
    QPushButton* noButton() const { return m_no; }
    pim::ShapeWidget* gauge(int i) const { return m_gauge[size_t(i)]; }
    pim::PictureBox* face(int i) const { return m_faces[size_t(i)]; }
    QLabel* resultLabel() const { return m_result; }
    pim::WindowTimer* fla2() const { return m_fla2; }
    pim::WindowTimer* fla3() const { return m_fla3; }
    pim::WindowTimer* m1() const { return m_m1; }
    pim::WindowTimer* m2() const { return m_m2; }

private:
    void nextTurn();
    void showAnswers();
    void endGame();
    void showFace(int i);
    void paintWord(const QColor& c);

    LetterInWordGame m_game;
    // The number of fla2 ticks in the current turn; nextTurn resets it to 0, and at 4 the letter
    // and word appear.
    int m_blinks = 0;
    pim::ShapeWidget* m_frame = nullptr;
    QLabel* m_letter = nullptr;
    QLabel* m_word = nullptr;
    QPushButton* m_yes = nullptr;
    QPushButton* m_no = nullptr;
    // Gauge steps from bottom (0) to top (9); answer shows the step for each right answer.
    std::array<pim::ShapeWidget*, 10> m_gauge{};
    // Index 0 is the waiting face and index 1 the content face; showFace keeps at most one
    // visible.
    std::array<pim::PictureBox*, 2> m_faces{};
    QLabel* m_result = nullptr;
    pim::WindowTimer* m_fla2 = nullptr;
    pim::WindowTimer* m_fla3 = nullptr;
    pim::WindowTimer* m_m1 = nullptr;
    pim::WindowTimer* m_m2 = nullptr;
};

// The word-pairs window: up to 18 card buttons, a counter and one timer that turns a missed try
// back over.
class WordPairsWindow : public WorkshopGameWindow {
    Q_OBJECT
public:
    WordPairsWindow();
    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("retorne.wav"); }
    bool instructionWaits() const override { return true; }
    void abandonClicked() override;
    void cardClicked(int k);

    const WordPairsGame& game() const { return m_game; }
    QPushButton* card(int k) const { return m_cards[size_t(k)]; }
    QLabel* counter() const { return m_counter; }
    QLabel* resultLabel() const { return m_result; }
    pim::WindowTimer* m1() const { return m_m1; }

private:
    void endGame();
    void faceDown(int k);

    WordPairsGame m_game;
    // Card k shows the game's value(k) when face up and empty text when face down.
    std::array<QPushButton*, 18> m_cards{};
    QLabel* m_counter = nullptr;
    QLabel* m_result = nullptr;
    pim::WindowTimer* m_m1 = nullptr;
};

}  // namespace livrano
