// Tavelo's game windows: the sequences (writing, holes), the discovery of a quantity, ordering, the
// number between two others, numbering the cars, and the prize window of a perfect game.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

namespace tavelo {

// A text box that answers Enter once a press: a held key does not answer again.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(QWidget* parent, const QString& name);
    void setGround(const QColor& c);
Q_SIGNALS:
    void entered();
protected:
    // Overrides the line edit's key handling; this is where Enter is turned into a single
    // entered() per press.
    void keyPressEvent(QKeyEvent* e) override;
};

// The end of a game played to its end: the prize after a perfect game, else the sheet with the printer
// option; nothing after an abandon.
void concludeGame(QWidget* gameWindow);
void showPrize();

// Derives from ShellWindow rather than GameWindow, so its load() is not an override. The getters
// hand out its text page, picture and two timers.
class PrizeWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    PrizeWindow();
    void load();
    int prize() const { return m_prize; }
    pim::TextPage* page() const { return m_page; }
    pim::PictureBox* picture() const { return m_picture; }
    pim::WindowTimer* firstTimer() const { return m_first; }
    pim::WindowTimer* closeTimer() const { return m_close; }
private:
    // Starts at 0; prize() returns it as it stands.
    int m_prize = 0;
    pim::TextPage* m_page;
    pim::PictureBox* m_picture;
    pim::WindowTimer* m_first;
    pim::WindowTimer* m_close;
};

// Runs a SequenceGame through one NumberBox per slot of SequenceGame::kBoxes. Like every game
// window declared here, instructionWaits() returns true.
class SequenceWindow : public pim::GameWindow {
    Q_OBJECT
public:
    SequenceWindow();
    void load() override;
    void startGame() override;
    void abandonClicked() override;
    QString instructionSound() const override;
    bool instructionWaits() const override { return true; }
    void boxEntered(int i);

    const SequenceGame& game() const { return m_game; }
    // Indexes the array without a check, so i must lie in 0..kBoxes-1.
    NumberBox* box(int i) const { return m_boxes[size_t(i)]; }
    QLabel* feedback() const { return m_label; }
    pim::WindowTimer* showTimer() const { return m_tick; }

private:
    void nextExercise();
    void endGame();
    SequenceGame m_game;
    // Value-initialised, so each slot is null until the window fills it.
    std::array<NumberBox*, SequenceGame::kBoxes> m_boxes{};
    QLabel* m_label = nullptr;
    pim::WindowTimer* m_tick = nullptr;
};

// Has no abandonClicked() override, unlike SequenceWindow, OrderWindow and MissingWindow.
class DiscoverWindow : public pim::GameWindow {
    Q_OBJECT
public:
    DiscoverWindow();
    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("dec.wav"); }
    bool instructionWaits() const override { return true; }
    void entered();
    NumberBox* input() const { return m_input; }
    // i must lie in 0..99, the size of m_places; there is no check.
    pim::PictureBox* place(int i) const { return m_places[size_t(i)]; }
    QLabel* numberLabel() const { return m_number; }
    QLabel* countLabel() const { return m_count; }
    pim::WindowTimer* tickTimer() const { return m_tick; }
    int kind() const { return m_kind; }
private:
    void clearDisplay();
    void tick();
    NumberBox* m_input = nullptr;
    std::array<pim::PictureBox*, 100> m_places{};
    QLabel* m_number = nullptr;
    QLabel* m_count = nullptr;
    pim::WindowTimer* m_tick = nullptr;
    // m_n, m_done and m_kind all start at 0, and kind() reports m_kind.
    int m_n = 0;
    int m_done = 0;
    int m_kind = 0;
};

class OrderWindow : public pim::GameWindow {
    Q_OBJECT
public:
    // The values 0, 1 and 2 also index m_faces, which has exactly three slots, so face(Right)
    // returns the second picture.
    enum Face { Neutral = 0, Right = 1, Wrong = 2 };
    OrderWindow();
    void load() override;
    void startGame() override;
    void abandonClicked() override;
    QString instructionSound() const override;
    bool instructionWaits() const override { return true; }
    void tileClicked(int t);
    void eraserClicked();
    void okClicked();

    // tiles() reports m_n, which starts at 2. The tile, slot, correction and finger arrays have
    // six slots each, so their index must stay in 0..5.
    int tiles() const { return m_n; }
    int turn() const { return m_turn; }
    const OrderTurn& current() const { return m_current; }
    pim::ClickLabel* tile(int i) const { return m_tiles[size_t(i)]; }
    QLabel* slot(int i) const { return m_slots[size_t(i)]; }
    QLabel* correction(int i) const { return m_co[size_t(i)]; }
    pim::PictureBox* finger(int i) const { return m_fingers[size_t(i)]; }
    pim::PictureBox* direction() const { return m_orient; }
    pim::PictureBox* face(int f) const { return m_faces[size_t(f)]; }
    // Reads an eight-slot array without a check: i must lie in 0..7.
    QWidget* progressCell(int i) const { return m_just[size_t(i)]; }
    pim::PictureBox* eraser() const { return m_eraser; }
    QPushButton* okButton() const { return m_ok; }
    QLabel* feedback() const { return m_label; }
    pim::WindowTimer* nextTimer() const { return m_tick; }

private:
    void nextTurn();
    void endGame();
    void showFace(Face f);
    int m_n = 2;
    int m_turn = 0;
    int m_progress = 0;
    int m_slotIndex = 0;
    bool m_playing = false;
    OrderTurn m_current;
    std::array<pim::ClickLabel*, 6> m_tiles{};
    std::array<QLabel*, 6> m_slots{};
    std::array<QLabel*, 6> m_co{};
    std::array<pim::PictureBox*, 6> m_fingers{};
    std::array<pim::PictureBox*, 3> m_faces{};
    std::array<QWidget*, 8> m_just{};
    pim::PictureBox* m_orient = nullptr;
    pim::PictureBox* m_eraser = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_label = nullptr;
    pim::WindowTimer* m_tick = nullptr;
};

class MissingWindow : public pim::GameWindow {
    Q_OBJECT
public:
    // Same values as OrderWindow::Face; each one indexes one of the three m_faces.
    enum Face { Neutral = 0, Right = 1, Wrong = 2 };
    MissingWindow();
    void load() override;
    void startGame() override;
    void rejouer() override;
    void abandonClicked() override;
    QString instructionSound() const override { return QStringLiteral("entre.wav"); }
    bool instructionWaits() const override { return true; }
    void entered();

    int turn() const { return m_turn; }
    // Returns m_v, which starts at 0.
    int left() const { return m_v; }
    NumberBox* answer() const { return m_answer; }
    QLabel* leftLabel() const { return m_left; }
    QLabel* rightLabel() const { return m_right; }
    QLabel* correction() const { return m_corr; }
    // Indexes twelve slots without a check: i must lie in 0..11.
    QWidget* cover(int i) const { return m_covers[size_t(i)]; }
    pim::PictureBox* hiddenPicture() const { return m_picture; }
    pim::PictureBox* face(int f) const { return m_faces[size_t(f)]; }
    pim::WindowTimer* nextTimer() const { return m_tick; }

private:
    void nextTurn();
    void endGame();
    void showFace(Face f);
    int m_turn = 0;
    int m_v = 0;
    bool m_playing = false;
    NumberBox* m_answer = nullptr;
    QLabel* m_left = nullptr;
    QLabel* m_right = nullptr;
    QLabel* m_corr = nullptr;
    std::array<QWidget*, 12> m_covers{};
    pim::PictureBox* m_picture = nullptr;
    std::array<pim::PictureBox*, 3> m_faces{};
    pim::WindowTimer* m_tick = nullptr;
};

class CarsWindow : public pim::GameWindow {
    Q_OBJECT
public:
    // Here abandon() is a plain member rather than an abandonClicked() override.
    CarsWindow();
    void load() override;
    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("suite.wav"); }
    bool instructionWaits() const override { return true; }
    void abandon();
    void boxEntered(int i);

    // cars() reports m_k, which starts at 2. Indices must fit the array sizes: box and car take
    // 0..4, correction 0..3 and smallCar 0..7.
    int cars() const { return m_k; }
    int start() const { return m_s; }
    int turn() const { return m_turn; }
    NumberBox* box(int i) const { return m_boxes[size_t(i)]; }
    pim::PictureBox* car(int i) const { return m_cars[size_t(i)]; }
    QLabel* correction(int i) const { return m_corr[size_t(i)]; }
    pim::PictureBox* smallCar(int i) const { return m_small[size_t(i)]; }
    QLabel* feedback() const { return m_label; }
    bool inGarage(int i) const;
    pim::WindowTimer* showTimer() const { return m_tick1; }
    pim::WindowTimer* pauseTimer() const { return m_tick2; }
    pim::WindowTimer* nextTimer() const { return m_tick3; }

private:
    void nextTurn();
    void endGame();
    void endTurn();
    int m_k = 2;
    int m_s = 0;
    int m_turn = 0;
    int m_correct = 0;
    bool m_playing = false;
    std::array<NumberBox*, 5> m_boxes{};
    std::array<pim::PictureBox*, 5> m_cars{};
    std::array<QLabel*, 4> m_corr{};
    std::array<pim::PictureBox*, 8> m_small{};
    QLabel* m_label = nullptr;
    pim::WindowTimer* m_tick1 = nullptr;
    pim::WindowTimer* m_tick2 = nullptr;
    pim::WindowTimer* m_tick3 = nullptr;
};

// The window of the game the menu chose.
QWidget* makeGameWindow();

}  // namespace tavelo
