/*
 * Runs one round of the boxes game: DragPicture turns a left press, move and release into calls to
 * pickUp, dropCorner and dropAt on its window, and dropAt asks BoxesGame whether the release point
 * falls in a box. A picture that lands in a box stays there, disabled; otherwise it goes back to
 * its home slot. startGame resets the game, the pictures and the faces, while okClicked or abandon
 * ends the round through endGame, which records only rounds that were not abandoned. Homes and
 * offsets are kept in design units and converted to pixels through scale().
 */
#include "boxeswindow.h"

#include "game.h"

#include "appstate.h"
#include "units.h"

#include <QAction>
#include <QMouseEvent>

namespace mirelune {

namespace {
constexpr int kPictureSide = 495;
// Design units between the pointer and the picture's top-left corner while dragging and after a
// drop; with a side of 495 this keeps the pointer near the lower-right part of the picture. At
// scale 0.1 the offset is int(40 + 0.5) = 40 px.
constexpr int kDropOffset = 400;
const QColor kBoxFill(128, 128, 255);

// Design-unit top-left of picture i's home slot, on a 660-unit grid; row 0 starts further right at
// 930. Example: i = 8 gives row 1, col 2, so (600 + 1320, 240 + 660) = (1920, 900).
QPoint homeOf(int i) {
    // Three rows at the top: 6, 7 and 7 pictures.
    const int row = i < 6 ? 0 : (i < 13 ? 1 : 2);
    const int col = i < 6 ? i : (i < 13 ? i - 6 : i - 13);
    const int left = row == 0 ? 930 : 600;
    return {left + col * 660, 240 + row * 660};
}
}  // namespace

DragPicture::DragPicture(BoxesWindow* window, int index, QWidget* parent)
    : pim::PictureBox(parent, QStringLiteral("Image(%1)").arg(index)), m_window(window), m_index(index) {
    setCursor(Qt::OpenHandCursor);
}

void DragPicture::mousePressEvent(QMouseEvent* e) {
    if (!isEnabled() || e->button() != Qt::LeftButton)
        return;
    // m_dragging is set only by an enabled left press, so a move or release that no press started
    // is ignored.
    m_dragging = true;
    m_window->pickUp(m_index);
}

void DragPicture::mouseMoveEvent(QMouseEvent* e) {
    if (!m_dragging)
        return;
    // The event position is mapped to client coordinates first, because dropCorner and dropAt work
    // in the window's client space.
    move(m_window->dropCorner(mapToParent(e->position().toPoint())));
}

void DragPicture::mouseReleaseEvent(QMouseEvent* e) {
    if (!m_dragging)
        return;
    m_dragging = false;
    m_window->dropAt(m_index, mapToParent(e->position().toPoint()));
}

// Double clicks do nothing here, so they neither pick up nor drop a picture.
void DragPicture::mouseDoubleClickEvent(QMouseEvent*) {}

BoxesWindow::BoxesWindow() {
    setObjectName(QStringLiteral("BoxesWindow"));
    setWindowTitle(QStringLiteral("Placer les images dans les boites par un glisser / déplacer"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(QColor(255, 255, 210));
    QWidget* c = client();
    const auto& rects = BoxesGame::boxes();
    for (int b = 0; b < BoxesGame::kBoxes; ++b) {
        auto* s = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Boite(%1)").arg(b));
        s->setFill(kBoxFill);
        s->setBorder(QColor(255, 0, 0), 5);
        // Boxes let mouse events pass through, so a press over a box area reaches the widget
        // beneath it.
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QRect& r = rects[size_t(b)];
        pim::place(s, r.x(), r.y(), r.width(), r.height());
        m_boxes[size_t(b)] = s;
    }
    for (int i = 0; i < BoxesGame::kPictures; ++i) {
        m_homes[size_t(i)] = homeOf(i);
        auto* p = new DragPicture(this, i, c);
        pim::place(p, m_homes[size_t(i)].x(), m_homes[size_t(i)].y(), kPictureSide, kPictureSide);
        m_pictures[size_t(i)] = p;
    }
    const QString faces[3] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content"),
                              QStringLiteral("visage:triste")};
    for (int f = 0; f < 3; ++f) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Visage(%1)").arg(f));
        p->setPicture(faces[f]);
        pim::place(p, 6600, 360, 1095, 1095);
        // All three faces share one spot, and only the neutral one starts visible.
        p->setVisible(f == Neutral);
        m_faces[size_t(f)] = p;
    }
    createEar(10560, 240, 900, 900);
    m_ok = new QPushButton(QStringLiteral("OK"), c);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setFont(pim::boldFont(QStringLiteral("Arial"), 24));
    pim::place(m_ok, 8280, 480, 1560, 960);
    connect(m_ok, &QPushButton::clicked, this, &BoxesWindow::okClicked);
    createEndButtons(QRect(600, 7440, 1680, 600), QRect(3000, 7440, 1680, 600));
    addTopAction(QStringLiteral("&Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });
}

double BoxesWindow::scale() const {
    // Pixels per design unit, as the window was laid out and adapted to the screen.
    return double(m_boxes[0]->width()) / BoxesGame::boxes()[0].width();
}

QPoint BoxesWindow::dropCorner(QPoint pos) const {
    // Adding 0.5 before truncating rounds to the nearest pixel for the positive values used here.
    const int off = int(kDropOffset * scale() + 0.5);
    return {pos.x() - off, pos.y() - off};
}

QPoint BoxesWindow::boxCentre(int b) const { return m_boxes[size_t(b)]->geometry().center(); }

void BoxesWindow::setBoxesSeeThrough(bool seeThrough) {
    for (pim::ShapeWidget* s : m_boxes)
        s->setFill(seeThrough ? QColor(128, 128, 255, 70) : kBoxFill);
}

void BoxesWindow::startGame() {
    stopGameTimers();
    askName();
    pim::PlaySound(QStringLiteral("consi0.wav"), false);
    // Closed boxes are opaque: a picture dropped in one is hidden. Open boxes show theirs.
    setBoxesSeeThrough(state().boxMode == 0);
    showFace(Neutral);
    setEndButtonsVisible(false);
    m_game.start();
    const double k = scale();
    for (int i = 0; i < BoxesGame::kPictures; ++i) {
        DragPicture* p = m_pictures[size_t(i)];
        // Every picture is given the same image, taken from the game's current picture.
        p->setPicture(boxPicture(m_game.picture()));
        p->move(int(m_homes[size_t(i)].x() * k + 0.5), int(m_homes[size_t(i)].y() * k + 0.5));
        p->show();
        p->setEnabled(true);
        p->raise();
    }
    m_playing = true;
    action(QStringLiteral("Abandonner"))->setEnabled(true);
    m_ok->setEnabled(true);
}

void BoxesWindow::pickUp(int i) {
    if (!m_playing || i < 0 || i >= BoxesGame::kPictures)
        return;
    m_pictures[size_t(i)]->raise();
}

void BoxesWindow::dropAt(int i, QPoint pos) {
    // A disabled picture is one that was already dropped in a box, so it cannot be placed a second
    // time.
    if (!m_playing || i < 0 || i >= BoxesGame::kPictures || !m_pictures[size_t(i)]->isEnabled())
        return;
    DragPicture* p = m_pictures[size_t(i)];
    std::array<QRect, BoxesGame::kBoxes> rects;
    for (int b = 0; b < BoxesGame::kBoxes; ++b)
        rects[size_t(b)] = m_boxes[size_t(b)]->geometry();
    // The margin is converted to pixels so that it matches the pixel rectangles handed to
    // m_game.drop.
    const int margin = int(BoxesGame::kMargin * scale() + 0.5);
    if (!m_game.drop(pos.x(), pos.y(), rects, margin)) {
        const double k = scale();
        p->move(int(m_homes[size_t(i)].x() * k + 0.5), int(m_homes[size_t(i)].y() * k + 0.5));
        return;
    }
    p->move(dropCorner(pos));
    p->raise();
    // Disabling the picture fixes it in its box; in box mode 1 it is also hidden.
    p->setEnabled(false);
    if (state().boxMode == 1)
        p->hide();
}

void BoxesWindow::okClicked() {
    if (!m_playing)
        return;
    m_playing = false;
    m_ok->setEnabled(false);
    // At the verdict every picture is shown and every box made see-through, so the child can see
    // all placements.
    setBoxesSeeThrough(true);
    for (DragPicture* p : m_pictures) {
        p->show();
        p->raise();
        p->setEnabled(false);
    }
    showFace(m_game.won() ? Happy : Sad);
    pim::PlaySound(m_game.verdictSound(), true);
    endGame(false);
}

void BoxesWindow::abandon() {
    if (!m_playing)
        return;
    m_playing = false;
    m_ok->setEnabled(false);
    endGame(true);
}

void BoxesWindow::endGame(bool abandoned) {
    stopGameTimers();
    action(QStringLiteral("Abandonner"))->setEnabled(false);
    setEndButtonsVisible(true);
    for (DragPicture* p : m_pictures)
        p->setEnabled(false);
    // Abandoned rounds stop here and leave no sheet record.
    if (abandoned)
        return;
    SheetData d;
    d.game = GameId::Boxes;
    d.boxMode = state().boxMode;
    d.name = pim::app().pupilName;
    d.when = QDateTime::currentDateTime();
    d.won = m_game.won();
    d.repeat = m_game.repeat();
    mirelune::finishGame(GameId::Boxes, true, d);
}

void BoxesWindow::rejouer() {
    // The window is opened again for the new game.
    pim::openGameWindow();
    // The new window is opened before this one is unloaded.
    unload();
}

void BoxesWindow::showFace(Face f) {
    // Face values 0 to 2 line up with the indices of m_faces, so only the face equal to f stays
    // visible.
    for (int i = 0; i < 3; ++i)
        m_faces[size_t(i)]->setVisible(i == f);
}

}  // namespace mirelune
