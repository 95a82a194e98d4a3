// The window of the picture and colour games: twelve pictures in the frame, clickable with unlimited
// display, and two rows of eight answer pictures for limited display.
#pragma once

#include "gamewindow.h"

namespace faldino {

class OddPictureWindow : public GameWindow {
    Q_OBJECT
public:
    OddPictureWindow();
    pim::PictureBox* slotPicture(int i) const { return m_slotPictures[size_t(i)]; }
    pim::PictureBox* answerPicture(int i) const { return m_answerPictures[size_t(i)]; }
    bool slotBordered(int i) const { return m_bordered[size_t(i)]; }

protected:
    void showRoundItems() override;
    void setSlotBorder(int slot, bool on) override;

private:
    std::array<pim::PictureBox*, kSlotCount> m_slotPictures{};
    std::array<pim::PictureBox*, kItemCount> m_answerPictures{};
    std::array<bool, kSlotCount> m_bordered{};
};

}  // namespace faldino
