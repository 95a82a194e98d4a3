#include "oddletterwindow.h"

namespace faldino {

OddLetterWindow::OddLetterWindow() : GameWindow(true) {
    setObjectName(QStringLiteral("OddLetterWindow"));
    QList<QWidget*> slots;
    for (int i = 0; i < kSlotCount; ++i) {
        auto* l = new QLabel(client());
        l->setObjectName(QStringLiteral("Case(%1)").arg(i));
        pim::styleLabel(l, Qt::black, QColor(192, 192, 192), QStringLiteral("Arial"), 24, true);
        l->setAlignment(Qt::AlignCenter);
        m_slotLabels[size_t(i)] = l;
        slots << l;
    }
    setSlots(slots);
    // The captions are the letters of the level chosen, set once when the window loads.
    const QStringList letters = letterSet(m_game.gameSettings().LetterLevel);
    QList<QWidget*> answers;
    for (int i = 0; i < kLetterCount; ++i) {
        auto* b = new QPushButton(letters.value(i), client());
        b->setObjectName(QStringLiteral("Reponse(%1)").arg(i));
        b->setFont(pim::boldFont(QStringLiteral("Arial"), 18));
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, i] { answerClicked(i); });
        m_buttons[size_t(i)] = b;
        answers << b;
    }
    // A short band under four buttons, a long one under eight.
    setAnswers(answers, {4, 8});
}

void OddLetterWindow::showRoundItems() {
    for (int i = 0; i < kSlotCount; ++i)
        m_slotLabels[size_t(i)]->setText(m_game.itemText(m_game.slotItem(i)));
}

}  // namespace faldino
