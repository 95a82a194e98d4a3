/*
 * Builds the window of the picture and colour games. Twelve clickable picture slots start blank
 * and report to slotClicked. Sixteen answer pictures each show their item and report to
 * answerClicked, and the base class places both sets. showRoundItems fills the slots from the
 * game's draw. setSlotBorder draws a blue border and records it in m_bordered.
 */
#include "oddpicturewindow.h"

namespace faldino {

OddPictureWindow::OddPictureWindow() : GameWindow(false) {
    setObjectName(QStringLiteral("OddPictureWindow"));
    QList<QWidget*> slots;
    for (int i = 0; i < kSlotCount; ++i) {
        auto* p = new pim::PictureBox(client(), QStringLiteral("Case(%1)").arg(i));
        p->setPicture(QStringLiteral("vide"));
        p->setCursor(Qt::PointingHandCursor);
        connect(p, &pim::PictureBox::clicked, this, [this, i] { slotClicked(i); });
        m_slotPictures[size_t(i)] = p;
        slots << p;
    }
    setSlots(slots);
    QList<QWidget*> answers;
    for (int i = 0; i < kItemCount; ++i) {
        auto* p = new pim::PictureBox(client(), QStringLiteral("Reponse(%1)").arg(i));
        p->setPicture(itemPicture(i));
        p->setCursor(Qt::PointingHandCursor);
        connect(p, &pim::PictureBox::clicked, this, [this, i] { answerClicked(i); });
        m_answerPictures[size_t(i)] = p;
        answers << p;
    }
    // A short band under four answers of row one, a long one under row one, one under row two.
    setAnswers(answers, {4, 8, 8});
}

void OddPictureWindow::showRoundItems() {
    for (int i = 0; i < kSlotCount; ++i)
        m_slotPictures[size_t(i)]->setPicture(itemPicture(m_game.slotItem(i)));
}

void OddPictureWindow::setSlotBorder(int slot, bool on) {
    // Indices outside the twelve slots are ignored, so a call with a bad slot touches neither the
    // array nor a picture.
    if (slot < 0 || slot >= kSlotCount)
        return;
    m_bordered[size_t(slot)] = on;
    m_slotPictures[size_t(slot)]->setBorder(on ? QColor(0, 0, 255) : QColor(), on ? 4 : 0);
}

}  // namespace faldino
