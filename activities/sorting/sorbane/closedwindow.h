// Sorbane's closed-boxes window: a collection of three kinds of pictures to drag into three boxes that
// hide what they hold, the validation button and the face.
#pragma once

#include "game.h"
#include "workshopframe.h"
#include "handdrag.h"
#include "shell/shell.h"

#include <array>

namespace sorbane {

class ClosedWindow : public pim::GameWindow {
    Q_OBJECT
public:
    enum Face { Neutral = 0, Happy = 1, Sad = 2 };
    ClosedWindow();

    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("conboi.wav"); }

    // Item i dropped with its top-left corner at topLeft (client pixels); into box k (-1: outside).
    void dropItem(int i, QPoint topLeft);
    void dropItemInBox(int i, int box);
    void validate();
    void abandon();

    const ClosedGame& game() const { return m_game; }
    TopStrip* strip() const { return workshopStrip(); }
    pim::PictureBox* item(int i) const { return m_items[size_t(i)]; }
    pim::ShapeWidget* box(int k) const { return m_boxes[size_t(k)]; }
    pim::PictureBox* validation() const { return m_validate; }
    pim::PictureBox* face(int f) const { return m_faces[size_t(f)]; }

protected:
    void abandonClicked() override { abandon(); }

private:
    void endGame();
    void showFace(Face f);

    ClosedGame m_game;
    std::array<pim::PictureBox*, kMaxCollection> m_items{};
    std::array<QPoint, kMaxCollection> m_homes{};
    bool m_homesKnown = false;
    std::array<pim::ShapeWidget*, 3> m_boxes{};
    std::array<pim::PictureBox*, 3> m_faces{};
    pim::PictureBox* m_validate = nullptr;
    QAction* m_abandon = nullptr;
    pim::HandDrag* m_drag = nullptr;
    bool m_over = true;
};

}  // namespace sorbane
