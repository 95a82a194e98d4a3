// Raisona's game window: the cards, their correction squares, the pencils with their leads, the head,
// the rocket, the ear and the timers that pace a game. The rules themselves are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <array>

namespace raisona {

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    enum Head { Neutral = 0, Happy = 1 };

    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("conslog.wav"); }

    // A click of the child on pencil p, on card c.
    void pencilClicked(int p);
    void cardClicked(int c);
    // "&Abandonner".
    void abandon();
    void abandonClicked() override { abandon(); }

    const Game& game() const { return m_game; }
    pim::PictureBox* card(int c) const { return m_cards[size_t(c)]; }
    pim::ShapeWidget* square(int c) const { return m_squares[size_t(c)]; }
    pim::PictureBox* pencil(int p) const { return m_pencils[size_t(p)]; }
    pim::ShapeWidget* lead(int p) const { return m_leads[size_t(p)]; }
    pim::PictureBox* head(int h) const { return m_heads[size_t(h)]; }
    pim::PictureBox* rocket() const { return m_rocket; }
    int rocketTop() const { return m_rocketState.top(); }
    QLabel* feedback() const { return m_feedback; }
    pim::WindowTimer* checkTimer() const { return m_check; }
    pim::WindowTimer* rocketTimer() const { return m_rocketTimer; }

    static QColor emptyCardColour() { return QColor(224, 224, 224); }
    static QColor greyLead() { return QColor(128, 128, 128); }

protected:
    pim::EvalDialogTexts evalDialogTexts() const override;
    // A tracked pupil plays with the number of cards their successes reach.
    void applyLevelProposal(const pim::EvalRecord& rec) override;

private:
    void checkTick();
    void rocketTick();
    void endGame();
    void showHead(Head h);
    void setPencilsEnabled(bool enabled);
    void setCardsEnabled(bool enabled);
    void placeRocket();

    Game m_game;
    Rocket m_rocketState;
    bool m_drawn = false;      // this game's hidden order is drawn (not after an empty first name)
    double m_ratioY = 0;       // the screen ratio of this window, for the rocket's climb
    std::array<pim::PictureBox*, kMaxCards> m_cards{};
    std::array<pim::ShapeWidget*, kMaxCards> m_squares{};
    std::array<pim::PictureBox*, kMaxCards> m_pencils{};
    std::array<pim::ShapeWidget*, kMaxCards> m_leads{};
    std::array<pim::PictureBox*, 2> m_heads{};
    pim::PictureBox* m_rocket = nullptr;
    QLabel* m_feedback = nullptr;
    pim::WindowTimer* m_check = nullptr;
    pim::WindowTimer* m_rocketTimer = nullptr;
};

}  // namespace raisona
