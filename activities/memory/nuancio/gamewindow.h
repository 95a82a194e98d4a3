// Nuancio's game windows: the text game (digits and letters, TextGameWindow) and the picture game
// (symbols, PictureGameWindow). Both share the layout: the model at the top left, the ear, the feedback
// label, the faces `ok` and `fo`, "Abandonner", "Rejouer" in its yellow frame, the progress strip and the
// board of 5 rows of 10 cells. The rules are in the game module.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace nuancio {

// A picture cell of the symbols game: a picture file stretched to the cell, with its border.
// A missing file leaves the cell empty.
class DessinCell : public QWidget {
    Q_OBJECT
public:
    explicit DessinCell(QWidget* parent = nullptr, const QString& name = {});
    void setPicture(int number);
    int picture() const { return m_number; }
    bool hasImage() const { return !m_image.isNull(); }
    void setBordered(bool on) { m_bordered = on; update(); }
    bool bordered() const { return m_bordered; }
    void click();   // as a click of the child (ignored when disabled)
Q_SIGNALS:
    void clicked();
protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent*) override {}
private:
    int m_number = 0;
    QImage m_image;
    bool m_bordered = true;
};

class GameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    GameWindow();

    void startGame() override;
    QString instructionSound() const override { return nuancio::instructionSound(); }

    // A click on cell i of the board.
    void cellClicked(int i);
    // "Abandonner".
    void abandonClicked() override;
    // The ear: the instruction again at once, at every click (the ear never rests); also the start of
    // a game.
    void playInstruction();

    const Game& game() const { return m_game; }
    QLabel* feedback() const { return m_feedback; }
    pim::PictureBox* okPictureBox() const { return m_ok; }
    pim::PictureBox* foPictureBox() const { return m_fo; }
    // The window's one-item menu bar "Menu": back to the menu, disabled while a game runs.
    QAction* menuItem() const { return m_menuItem; }
    QLabel* progressSquare(int i) const { return m_squares[size_t(i)]; }
    virtual QWidget* cellWidget(int i) const = 0;

protected:
    // The board of the game just drawn, and the model.
    virtual void showBoard() = 0;
    // Before the board is drawn: every cell back to its state at the start.
    virtual void resetCells() = 0;
    virtual void showCellResult(int i, bool right) = 0;
    void setCellsEnabled(bool on);
    static int cellLeft(int i) { return kBoardLeft + (i % kColumns) * kCellPitchX; }
    static int cellTop(int i) { return kBoardTop + (i / kColumns) * kCellPitchY; }
    static constexpr int kBoardLeft = 330, kBoardTop = 2040, kCellWidth = 1020, kCellHeight = 1140;
    static constexpr int kCellPitchX = 1140, kCellPitchY = 1290;
    Game m_game;
    int m_kind = Digits;

private:
    void endGame();
    void showFace(bool ok);

    QLabel* m_feedback = nullptr;
    pim::PictureBox* m_ok = nullptr;
    pim::PictureBox* m_fo = nullptr;
    QAction* m_menuItem = nullptr;
    std::array<QLabel*, kModelCells> m_squares{};
};

class TextGameWindow : public GameWindow {
    Q_OBJECT
public:
    TextGameWindow();
    QWidget* cellWidget(int i) const override { return m_cells[size_t(i)]; }
    pim::ClickLabel* cell(int i) const { return m_cells[size_t(i)]; }
    QLabel* modelCell() const { return m_model; }
    // The colour a text cell shows.
    QColor cellColour(int i) const;
protected:
    void showBoard() override;
    void resetCells() override;
    void showCellResult(int i, bool right) override;
private:
    void paintCell(int i, const QColor& c);
    QLabel* m_model = nullptr;
    std::array<pim::ClickLabel*, kCells> m_cells{};
    std::array<QColor, kCells> m_colours{};
};

class PictureGameWindow : public GameWindow {
    Q_OBJECT
public:
    PictureGameWindow();
    QWidget* cellWidget(int i) const override { return m_cells[size_t(i)]; }
    DessinCell* cell(int i) const { return m_cells[size_t(i)]; }
    pim::ShapeWidget* redFrame(int i) const { return m_frames[size_t(i)]; }
    DessinCell* modelPicture() const { return m_model; }
protected:
    void showBoard() override;
    void resetCells() override;
    void showCellResult(int i, bool right) override;
private:
    DessinCell* m_model = nullptr;
    std::array<DessinCell*, kCells> m_cells{};
    std::array<pim::ShapeWidget*, kCells> m_frames{};
};

// The game window of the game chosen in the menu.
pim::GameWindow* makeGameWindow();

}  // namespace nuancio
