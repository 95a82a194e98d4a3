/*
 * Closed-box sorting game window: it builds three coloured boxes, a grid of draggable pictures,
 * three faces and a validation button, then runs one round at a time. startGame resets the
 * ClosedGame, shows the first size() pictures at their home places and asks the pupil's name.
 * HandDrag drops go through dropItem, which finds the box under the picture's centre, asks the
 * game to place it and hides it on success. validate lays every picture out in its box, and both
 * it and abandon finish through endGame, which disables input and reports the result; m_over
 * blocks drags, drops, validation and abandon between rounds.
 */
#include "closedwindow.h"

#include "random.h"
#include "units.h"

#include <QAction>

namespace sorbane {

namespace {
constexpr int kSide = 495, kPitch = 600, kLeft = 240, kTop = 180, kPerRow = 12;
constexpr int kBoxWidth = 2535, kBoxHeight = 2415, kBoxTop = 2340;
constexpr int kBoxLeft[3] = {240, 3120, 6000};
constexpr int kBoxMargin = 60;
}  // namespace

ClosedWindow::ClosedWindow() {
    setObjectName(QStringLiteral("ClosedWindow"));
    setWindowTitle(QStringLiteral("Boites fermées"));
    setClientBackground(Qt::white);
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    const QColor fills[3] = {QColor(255, 170, 60), QColor(120, 190, 255), QColor(150, 220, 120)};
    for (int k = 0; k < 3; ++k) {
        auto* b = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Boite%1").arg(k + 1));
        b->setFill(fills[k]);
        b->setBorder(QColor(255, 0, 0), 5);
        pim::place(b, kBoxLeft[k], kBoxTop, kBoxWidth, kBoxHeight);
        m_boxes[size_t(k)] = b;
    }
    // A drag may start only while the round is running; each drop is routed to dropItem with the
    // item index and its new top-left corner.
    m_drag = new pim::HandDrag(this, [this](int) { return !m_over; },
                               [this](int i, QPoint topLeft) { dropItem(i, topLeft); });
    for (int i = 0; i < kMaxCollection; ++i) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Objet(%1)").arg(i));
        p->setBackground(Qt::white);
        p->setBorder(QColor(120, 120, 120), 1);
        // Twelve items per row on a 600-unit pitch: item 13 lands in column 1, row 1, at left
        // 240+600=840 and top 180+600=780.
        pim::place(p, kLeft + kPitch * (i % kPerRow), kTop + kPitch * (i / kPerRow), kSide, kSide);
        m_drag->add(p);
        p->hide();
        m_items[size_t(i)] = p;
    }
    const QString faces[3] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content"),
                              QStringLiteral("visage:triste")};
    for (int f = 0; f < 3; ++f) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Visage%1").arg(f + 1));
        p->setPicture(faces[f]);
        pim::place(p, 9360, 180, 1095, 1095);
        p->setVisible(f == Neutral);
        m_faces[size_t(f)] = p;
    }
    m_validate = new pim::PictureBox(c, QStringLiteral("Validation"));
    m_validate->setPicture(QStringLiteral("sorbane:valider"));
    m_validate->setBackground(QColor(235, 235, 235));
    m_validate->setBorder(QColor(0, 120, 0), 3);
    m_validate->setCursor(Qt::PointingHandCursor);
    m_validate->setToolTip(QStringLiteral("Vérifier"));
    pim::place(m_validate, 9360, 2340, 1095, 1095);
    connect(m_validate, &pim::PictureBox::clicked, this, [this] { validate(); });

    createEar(10680, 1500, 840, 840);
    createEndButtons(QRect(9240, 5760, 1680, 600), QRect(9240, 6780, 1680, 600));
    m_abandon = addTopAction(QStringLiteral("&Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });
}

void ClosedWindow::startGame() {
    stopGameTimers();
    strip()->setInstruction(QStringLiteral("Classement à boites fermées"));
    pim::Randomize();
    showFace(Neutral);
    setEndButtonsVisible(false);
    m_drag->cancel();
    m_game.start(workshop().collectionSize, workshop().setBase);
    // The places as the screen adaptation made them, kept from the first game on.
    if (!m_homesKnown)
        for (int i = 0; i < kMaxCollection; ++i)
            m_homes[size_t(i)] = m_items[size_t(i)]->pos();
    m_homesKnown = true;
    for (int i = 0; i < kMaxCollection; ++i) {
        pim::PictureBox* p = m_items[size_t(i)];
        p->move(m_homes[size_t(i)]);
        // Items past the game's size stay hidden and disabled, so only the round's collection can
        // be dragged.
        p->setVisible(i < m_game.size());
        p->setEnabled(i < m_game.size());
        if (i < m_game.size())
            p->setPicture(bankPicture(m_game.item(i)));
        p->raise();
    }
    m_validate->setEnabled(true);
    m_abandon->setEnabled(true);
    // m_over is cleared before askPupil so that abandon, called when no name is given, is not
    // ignored.
    m_over = false;
    if (!askPupil({QStringLiteral("Ecris ton prénom:"), QStringLiteral("Bonjour"), 15})) {
        abandon();
        return;
    }
    playInstruction();
}

void ClosedWindow::dropItem(int i, QPoint topLeft) {
    // Drops after the end, out of range, or for an item already placed (boxOf >= 0) are ignored.
    if (m_over || i < 0 || i >= m_game.size() || m_game.boxOf(i) >= 0)
        return;
    pim::PictureBox* p = m_items[size_t(i)];
    const QPoint centre = QRect(topLeft, p->size()).center();
    // The ratio of the box's real width to its unscaled width lets the margin follow screen
    // adaptation: a box shown 1.5 times larger gets 1.5 times px(60), with a floor of 1 pixel.
    const double scale = double(m_boxes[0]->width()) / std::max(1, pim::px(kBoxWidth));
    const int margin = std::max(1, int(pim::px(kBoxMargin) * scale));
    int box = -1;
    // The centre must lie inside the box shrunk by the margin; if shrunk boxes overlapped, the
    // last match would win.
    for (int k = 0; k < 3; ++k)
        if (m_boxes[size_t(k)]->geometry().adjusted(margin, margin, -margin, -margin).contains(centre))
            box = k;
    // A refused place, including box -1, sends the picture back to its home position.
    if (m_game.place(i, box)) {
        p->move(topLeft);
        p->hide();   // the closed box hides what it holds
        return;
    }
    p->move(m_homes[size_t(i)]);
}

void ClosedWindow::dropItemInBox(int i, int box) {
    if (i < 0 || i >= kMaxCollection)
        return;
    const QSize s = m_items[size_t(i)]->size();
    // For a box outside 0..2, the centre is put four item heights below the first box's
    // bottom-left corner, below all boxes, so dropItem finds box -1.
    QPoint centre = m_boxes[0]->geometry().bottomLeft() + QPoint(0, 4 * s.height());
    if (box >= 0 && box < 3)
        centre = m_boxes[size_t(box)]->geometry().center();
    dropItem(i, centre - QPoint(s.width() / 2, s.height() / 2));
}

void ClosedWindow::validate() {
    if (m_over)
        return;
    switch (m_game.validate()) {
    case ClosedGame::Check::Ignored:
        return;
    case ClosedGame::Check::NotFinished:
        pim::messageBox(QStringLiteral("tu n'as pas fini"), QStringLiteral("Attention"), pim::MessageIcon::Warning);
        return;
    case ClosedGame::Check::Won:
    case ClosedGame::Check::Lost:
        break;
    }
    // Every picture shown again in its box.
    std::array<int, 3> count{};
    for (int i = 0; i < m_game.size(); ++i) {
        const int k = m_game.boxOf(i);
        const QRect b = m_boxes[size_t(k)]->geometry();
        pim::PictureBox* p = m_items[size_t(i)];
        // Columns come from the box width less 4 px of padding, and rows from the whole collection
        // size, with stepY squeezing rows to fit. A 400-px box with 100-px pictures gives 3
        // columns; a size of 12 gives 4 rows, and a 400-px height gives stepY = min(100, 292/3) =
        // 97.
        const int cols = std::max(1, (b.width() - 4) / p->width());
        const int n = count[size_t(k)]++;
        const int rows = std::max(1, (m_game.size() + cols - 1) / cols);
        const int stepY = rows > 1 ? std::min(p->height(), (b.height() - p->height() - 8) / (rows - 1)) : 0;
        p->move(b.left() + 4 + (n % cols) * p->width(), b.top() + 4 + (n / cols) * stepY);
        p->show();
        p->raise();
    }
    endGame();
}

void ClosedWindow::abandon() {
    if (m_over)
        return;
    m_game.abandon();
    strip()->setInstruction(QStringLiteral("Tu as abandonné"));
    endGame();
}

void ClosedWindow::endGame() {
    stopGameTimers();
    m_over = true;
    m_drag->cancel();
    m_validate->setEnabled(false);
    m_abandon->setEnabled(false);
    for (pim::PictureBox* p : m_items)
        p->setEnabled(false);
    setEndButtonsVisible(true);
    // An abandoned round shows no face, plays no sound and reports no result.
    if (m_game.abandoned())
        return;
    if (m_game.won()) {
        showFace(Happy);
    } else {
        showFace(Sad);
        pim::PlaySound(QStringLiteral("tromp.wav"), false);
    }
    pim::GameResult r;
    r.won = m_game.won();
    r.score = m_game.won() ? 1 : 0;
    r.handoff = closedHandOff(pim::app().pupilName);
    // A sheet is attached only for a lost round when autoPrint is 1; the pupil and size are
    // captured by value so it can be built later.
    if (!m_game.won() && workshop().autoPrint == 1) {
        const pim::SheetPupil pupil = pim::SheetPupil::current();
        const int size = m_game.size();
        r.sheet = [pupil, size] { return closedSheet(pupil, size); };
    }
    finishGame(std::move(r));
}

void ClosedWindow::showFace(Face f) {
    for (int i = 0; i < 3; ++i)
        m_faces[size_t(i)]->setVisible(i == f);
}

}  // namespace sorbane
