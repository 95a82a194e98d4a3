// Eculane's game window: the board of twelve pictures, the intruder box, the message, the success
// gauge, the ear and the timers that pace a game. The rules are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPixmap>
#include <array>

namespace eculane {

// One picture of the board: an image read from the picture folder (an empty white cell when the file
// is missing or damaged), clickable while enabled; a double click is one click.
class BoardPicture : public QWidget {
    Q_OBJECT
public:
    explicit BoardPicture(QWidget* parent, const QString& name);
    void setImage(const QPixmap& image, const QString& catalogueName = {});
    bool hasImage() const { return !m_image.isNull() || !m_catalogue.isEmpty(); }
    void click();
Q_SIGNALS:
    void clicked();
protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
private:
    QPixmap m_image;
    QString m_catalogue;
};

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;

    void pictureClicked(int k);
    void intruderClicked();
    // The ear: the question heard again, marked as a help.
    void earClicked();
    void abandonClicked() override;

    const Game& game() const { return m_game; }
    BoardPicture* picture(int k) const { return m_pictures[size_t(k)]; }
    pim::ShapeWidget* frame(int k) const { return m_frames[size_t(k)]; }
    pim::ShapeWidget* dot(int i) const { return m_dots[size_t(i)]; }
    pim::ShapeWidget* gauge() const { return m_gauge; }
    pim::ClickLabel* intruderBox() const { return m_intruder; }
    QLabel* message() const { return m_message; }
    pim::WindowTimer* timer(int n) const { return m_timers[size_t(n)]; }   // Minuterie1 to Minuterie5
    // The pixmap of a bank entry as read when the window opened (null when its file is missing).
    const QPixmap& bankImage(int entry) const { return m_images[size_t(entry)]; }

private:
    void loadImages();
    void nextQuestion();
    void playQuestion();
    void answered(Game::Verdict v, int picture);
    void endGame();
    void showEnd();

    Game m_game;
    std::array<QPixmap, kBankSize> m_images;
    std::array<BoardPicture*, kBoardSize> m_pictures{};
    std::array<pim::ShapeWidget*, kBoardSize> m_frames{};
    std::array<pim::ShapeWidget*, kBoardSize> m_dots{};
    std::array<pim::WindowTimer*, 6> m_timers{};
    pim::ShapeWidget* m_gauge = nullptr;
    pim::ClickLabel* m_intruder = nullptr;
    QLabel* m_message = nullptr;
    int m_dotsShown = 0;
};

}  // namespace eculane
