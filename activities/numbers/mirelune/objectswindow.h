// The objects game's window: up to 30 copies of one object to click once each, then OK.
#pragma once

#include "counting.h"
#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace mirelune {

// Judges one object per place: per the tests, a click disables the object and, when clicks are
// visible, shows its frame, until the click timer gives the object back; OK then judges the whole
// set.
class ObjectsWindow : public pim::GameWindow {
    Q_OBJECT
public:
    ObjectsWindow();
    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("consi3.wav"); }
    bool instructionWaits() const override { return true; }

    // Takes a place index from 0 to kPlaces-1. The tests show that a place beyond the objects on
    // show counts for nothing.
    void objectClicked(int i);
    void okClicked();
    void abandon();

    const ObjectsGame& game() const { return m_game; }
    pim::PictureBox* object(int i) const { return m_objects[size_t(i)]; }
    pim::ShapeWidget* frame(int i) const { return m_frames[size_t(i)]; }
    QPushButton* okButton() const { return m_ok; }
    pim::WindowTimer* clickTimer() const { return m_timer; }

private:
    void reenable();
    void endGame(bool abandoned);

    ObjectsGame m_game;
    // Each array has one entry per place. The accessors index them with size_t(i) and operator[],
    // so nothing checks the bounds.
    std::array<pim::PictureBox*, ObjectsGame::kPlaces> m_objects{};
    std::array<pim::ShapeWidget*, ObjectsGame::kPlaces> m_frames{};
    QPushButton* m_ok = nullptr;
    pim::WindowTimer* m_timer = nullptr;
    // Starts at -1, which is outside every place index.
    int m_last = -1;
    bool m_playing = false;
};

}  // namespace mirelune
