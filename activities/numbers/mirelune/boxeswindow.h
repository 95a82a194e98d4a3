// The boxes game's window: twenty copies of one picture, dragged one by one into eight boxes.
#pragma once

#include "counting.h"
#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace mirelune {

class BoxesWindow;

// A picture the child drags with the mouse; it is dropped where the button is released.
class DragPicture : public pim::PictureBox {
    Q_OBJECT
public:
    DragPicture(BoxesWindow* window, int index, QWidget* parent);
protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
private:
    BoxesWindow* m_window;
    int m_index;
    bool m_dragging = false;
};

class BoxesWindow : public pim::GameWindow {
    Q_OBJECT
public:
    enum Face { Neutral = 0, Happy = 1, Sad = 2 };
    BoxesWindow();
    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("consi0.wav"); }
    bool instructionWaits() const override { return true; }
    void rejouer() override;

    // The child pressed on picture i and starts dragging it.
    void pickUp(int i);
    // Picture i dropped with the pointer at pos (client coordinates).
    void dropAt(int i, QPoint pos);
    // Where the picture's top-left corner goes for a drop at pos.
    QPoint dropCorner(QPoint pos) const;
    // The centre of box b in client coordinates (for the tests and the driven game).
    QPoint boxCentre(int b) const;
    void okClicked();
    void abandon();

    const BoxesGame& game() const { return m_game; }
    pim::PictureBox* picture(int i) const { return m_pictures[size_t(i)]; }
    pim::ShapeWidget* box(int b) const { return m_boxes[size_t(b)]; }
    pim::PictureBox* face(int f) const { return m_faces[size_t(f)]; }
    QPushButton* okButton() const { return m_ok; }
    bool playing() const { return m_playing; }

private:
    void showFace(Face f);
    void endGame(bool abandoned);
    void setBoxesSeeThrough(bool seeThrough);
    double scale() const;

    BoxesGame m_game;
    std::array<pim::ShapeWidget*, BoxesGame::kBoxes> m_boxes{};
    std::array<DragPicture*, BoxesGame::kPictures> m_pictures{};
    std::array<QPoint, BoxesGame::kPictures> m_homes{};
    std::array<pim::PictureBox*, 3> m_faces{};
    QPushButton* m_ok = nullptr;
    bool m_playing = false;
};

}  // namespace mirelune
