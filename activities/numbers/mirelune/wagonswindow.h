// The wagons game's window: the wagons with their empty places, the platform of drawings taken, and
// the choice panel where the child takes the drawings without seeing the wagons.
#pragma once

#include "memorise.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace mirelune {

// The choice of drawings: it covers the wagons while it is open.
class ChoicePanel : public QWidget {
    Q_OBJECT
public:
    // Each accessor below indexes a fixed std::array with operator[], which does not check bounds:
    // drawing and traySlot take 0 to WagonsGame::kDrawings − 1.
    explicit ChoicePanel(QWidget* parent);
    void reset();          // all drawings back, the tray empty
    void takeDrawing(int i);
    void erase();
    int taken() const { return m_taken; }
    pim::PictureBox* drawing(int i) const { return m_drawings[size_t(i)]; }
    pim::PictureBox* traySlot(int i) const { return m_tray[size_t(i)]; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* eraserButton() const { return m_eraser; }
Q_SIGNALS:
    // Sends an int count of drawings taken, the same type as the parameter of
    // WagonsWindow::choiceMade.
    void chosen(int taken);
private:
    // The drawings and the tray have one entry per drawing, so the tray has a box for every
    // drawing at once.
    std::array<pim::PictureBox*, WagonsGame::kDrawings> m_drawings{};
    std::array<pim::PictureBox*, WagonsGame::kDrawings> m_tray{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_eraser = nullptr;
    int m_taken = 0;
};

class WagonsWindow : public pim::GameWindow {
    Q_OBJECT
public:
    // The values 0, 1 and 2 are indexes into m_faces, which holds exactly three boxes, so a Face
    // can be passed to face() as it is.
    enum Face { Neutral = 0, Happy = 1, Sad = 2 };
    WagonsWindow();
    void load() override;
    void startGame() override;
    void rejouer() override;
    QString instructionSound() const override { return QStringLiteral("consi1.wav"); }
    bool instructionWaits() const override { return true; }

    void search();                 // "Chercher"
    void choiceMade(int taken);    // the choice panel's OK
    void slotClicked(int slot);
    void placeClicked(int place);
    void fillAutomatically();      // "Placer"
    void okClicked();
    void eraserClicked();
    void abandon();

    const WagonsGame& game() const { return m_game; }
    int eraseCount() const { return m_eraseCount; }
    int placedCount() const { return m_placed; }
    ChoicePanel* choice() const { return m_choice; }
    // place, slot and face index their arrays unchecked: place takes 0 to kPlaces − 1, slot 0 to
    // kDrawings − 1, and face one of the three Face values.
    pim::PictureBox* place(int p) const { return m_places[size_t(p)]; }
    pim::PictureBox* slot(int s) const { return m_slots[size_t(s)]; }
    pim::PictureBox* face(int f) const { return m_faces[size_t(f)]; }
    QPushButton* searchButton() const { return m_search; }
    QPushButton* placeButton() const { return m_placeButton; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* eraserButton() const { return m_eraser; }
    pim::WindowTimer* judgeTimer() const { return m_judgeTimer; }

private:
    void judge();
    void endGame(bool abandoned);
    void showFace(Face f);
    void setSlotsEnabled(bool on);

    WagonsGame m_game;
    int m_eraseCount = 0;
    int m_placed = 0;
    // kDrawings is one past the last slot index, so it can never name a real slot.
    int m_selected = WagonsGame::kDrawings;   // none
    bool m_playing = false;
    std::array<pim::ShapeWidget*, WagonsGame::kMaxWagons> m_wagons{};
    // Two wheel boxes for each wagon, for at most kMaxWagons wagons.
    std::array<pim::PictureBox*, 2 * WagonsGame::kMaxWagons> m_wheels{};
    std::array<pim::PictureBox*, WagonsGame::kPlaces> m_places{};
    std::array<pim::PictureBox*, WagonsGame::kDrawings> m_slots{};
    std::array<pim::PictureBox*, 3> m_faces{};
    QPushButton* m_search = nullptr;
    QPushButton* m_placeButton = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_eraser = nullptr;
    ChoicePanel* m_choice = nullptr;
    pim::WindowTimer* m_judgeTimer = nullptr;
};

}  // namespace mirelune
