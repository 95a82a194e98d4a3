// What Faldino's two game windows share: the frame with its twelve slots and their red circles, the
// answer row and its bands, the night sky where the moon moves, the feedback label, the abandon button,
// the ear and the three timers that pace a round. The picture window and the letter window add their
// slots and answer items; the rules are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace faldino {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    void startGame() override;
    QString instructionSound() const override;
    // The letter instructions are heard to their end.
    bool instructionWaits() const override;
    // "&Abandon" / "&Abandonner".
    void abandon();
    void abandonClicked() override { abandon(); }

    const Game& game() const { return m_game; }
    QWidget* slot(int i) const { return m_slots.value(i); }
    pim::ShapeWidget* circle(int i) const { return m_circles[size_t(i)]; }
    // The answer item of item index i (pictures and colours 0–15, letters 0–7), or null.
    QWidget* answer(int i) const { return m_answers.value(i); }
    int answerCount() const { return int(m_answers.size()); }
    pim::ShapeWidget* band(int i) const { return m_bands.value(i); }
    int bandCount() const { return int(m_bands.size()); }
    pim::ShapeWidget* frameShape() const { return m_frame; }
    pim::ShapeWidget* sky() const { return m_sky; }
    pim::PictureBox* stars() const { return m_stars; }
    pim::PictureBox* moon(int i) const { return m_moons[size_t(i)]; }
    pim::PictureBox* sun() const { return m_sun; }
    QLabel* feedback() const { return m_feedback; }
    pim::WindowTimer* questionTimer() const { return m_question; }
    pim::WindowTimer* answerTimer() const { return m_answerPause; }
    pim::WindowTimer* nextRoundTimer() const { return m_nextRound; }
    bool anyGameTimerActive() const;

    static const QColor& nightSky();
    static const QColor& daySky();

protected:
    // letters: the window of the letter game.
    explicit GameWindow(bool letters);

    // Places the twelve slots, their circles, the answer items and the bands the subclass made.
    void setSlots(const QList<QWidget*>& slots);
    void setAnswers(const QList<QWidget*>& answers, const QList<int>& bandWidths);
    // Shows the items of the round in the slots.
    virtual void showRoundItems() = 0;
    // A clicked slot keeps a border until the next round (picture window).
    virtual void setSlotBorder(int, bool) {}

    void slotClicked(int slot);
    void answerClicked(int item);

    static int slotLeft(int i);
    static int slotTop(int i);
    static int answerLeft(int i);
    static int answerTop(int i);

    Game m_game;
    bool m_letters;

private:
    void nextRound();
    void questionTick();
    void answerTick();
    void nextRoundTick();
    void judged(Game::Verdict v);
    void endGame();
    void setSlotsVisible(bool visible);
    void setSlotsEnabled(bool enabled);
    void hideAnswers();
    void askName();

    pim::ShapeWidget* m_frame = nullptr;
    QList<QWidget*> m_slots;
    std::array<pim::ShapeWidget*, kSlotCount> m_circles{};
    QList<QWidget*> m_answers;
    QList<pim::ShapeWidget*> m_bands;
    pim::ShapeWidget* m_sky = nullptr;
    pim::PictureBox* m_stars = nullptr;
    std::array<pim::PictureBox*, kRounds> m_moons{};
    pim::PictureBox* m_sun = nullptr;
    QLabel* m_feedback = nullptr;
    pim::WindowTimer* m_question = nullptr;
    pim::WindowTimer* m_answerPause = nullptr;
    pim::WindowTimer* m_nextRound = nullptr;
    bool m_over = true;
};

// The game window of the game chosen in the menu: the letter window for letters, the picture window
// otherwise.
QWidget* makeGameWindow();

}  // namespace faldino
