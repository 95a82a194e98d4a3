/*
 * Runs a series of ordering games on a fixed-size window. startGame asks OrderGame for a layout
 * and places copies of one picture above a row of slots. HandDrag moves the pictures, and dropAt
 * asks OrderGame to judge each drop. endGame counts the result in the shared Workshop, then either
 * starts the pause timer before the next game or calls endSeries. beginSeries resets the Workshop
 * counters on load and on rejouer. m_playing gates every drag and drop, and m_seriesOver makes
 * abandon do nothing once a series has ended.
 */
#include "orderwindow.h"

#include "random.h"
#include "units.h"

#include <QAction>
#include <QEvent>

namespace sorbane {

namespace {
// Geometry in design units, the same units pim::place and designRect take. Pictures that land
// correctly rest with their bottom on kSlotBase.
constexpr int kSlotTop = 3720, kSlotSide = 1815, kSlotBase = 5500;
// One left edge per possible order place, each 1800 units right of the one before.
constexpr int kSlotLeft[kMaxOrder] = {240, 2040, 3840, 5640, 7440};
// The two bar positions: index 0 just left of the arrow's start at 2520, index 1 just right of its
// end at 3600.
constexpr int kBarLeft[2] = {2160, 3720};
// The same green the "sorbane:fond" picture uses for its grass, so any client area the picture
// does not cover looks like more grass.
const QColor kGrass(140, 205, 110);

// Non-negative numbers get a leading space where negatives get their minus sign, so 3 gives " 3"
// and -2 gives "-2". The counter then reads " 3 /  5".
QString withSign(int n) { return n < 0 ? QString::number(n) : QStringLiteral(" %1").arg(n); }
}  // namespace

// Every widget is built once here, hidden and disabled where it matters, and startGame shows them.
// Creation order sets stacking: the background first, and the pictures after the slots. m_drag
// must exist before the pictures are added to it.
OrderWindow::OrderWindow() {
    setObjectName(QStringLiteral("OrderWindow"));
    setWindowTitle(QStringLiteral("Ordonner"));
    m_fixedSize = true;
    // The background picture covers the design screen, as wide as the window; under it, grass.
    setClientBackground(kGrass);
    // The design screen is 12000 by 9000 units. The background is placed at that size, and
    // eventFilter widens it if the client grows.
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();
    m_background = new pim::PictureBox(c, QStringLiteral("Fond"));
    m_background->setPicture(QStringLiteral("sorbane:fond"));
    m_background->setStretch(true);
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_background, 0, 0, 12000, 9000);
    // The filter lets eventFilter resize the background whenever the client area is resized.
    c->installEventFilter(this);

    auto* indicator = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("Indicateur"));
    indicator->setBorder(QColor(0, 0, 255), 3);
    indicator->setFill(Qt::white);
    pim::place(indicator, 2040, 120, 2055, 975);
    for (int k = 0; k < 2; ++k) {
        auto* b = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Barre%1").arg(k + 1));
        b->setFill(QColor(0, 170, 0));
        b->setBorder(QColor(0, 110, 0), 1);
        pim::place(b, kBarLeft[k], 240, 255, 735);
        b->hide();
        m_bars[size_t(k)] = b;
    }
    auto* arrow = new pim::PictureBox(c, QStringLiteral("Fleche"));
    arrow->setPicture(QStringLiteral("sorbane:fleche"));
    arrow->setStretch(true);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(arrow, 2520, 690, 1080, 300);

    for (int s = 0; s < kMaxOrder; ++s) {
        auto* slot = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Case%1").arg(s + 1));
        slot->setBorder(QColor(255, 0, 0), 4);
        slot->setFill(QColor(255, 255, 240));
        pim::place(slot, kSlotLeft[s], kSlotTop, kSlotSide, kSlotSide);
        slot->hide();
        m_slots[size_t(s)] = slot;
    }
    // A picture let go goes back to its place first: the drop then judges where the hand left it.
    m_drag = new pim::HandDrag(this, [this](int) { return m_playing; }, [this](int i, QPoint topLeft) {
        const QPoint grab = m_drag->grabOffset();
        m_places[size_t(i)]->move(m_drag->takenFrom());
        dropAt(i, (topLeft + grab) * pim::kUnitsPerPixel, grab * pim::kUnitsPerPixel);
    });
    // The index the drag callbacks pass back is used directly into m_places, so pictures must be
    // added in this order.
    for (int i = 0; i < kMaxOrder; ++i) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Objet%1").arg(i + 1));
        p->setStretch(true);
        p->setBackground(Qt::white);
        p->setBorder(Qt::black, 1);
        m_drag->add(p);
        p->hide();
        p->setEnabled(false);
        m_places[size_t(i)] = p;
    }

    m_counter = new QLabel(c);
    m_counter->setObjectName(QStringLiteral("Compteur"));
    pim::styleLabel(m_counter, QColor(0, 140, 0), Qt::white, QStringLiteral("Arial"), 24, true);
    m_counter->setAlignment(Qt::AlignCenter);
    pim::place(m_counter, 9240, 120, 2520, 840);

    createEar(10800, 1320, 840, 840);
    createEndButtons(QRect(360, 240, 1440, 600), QRect(10080, 6240, 1680, 600));
    m_abandon = addTopAction(QStringLiteral("&Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });
    // Pause between games in a series. Its tick stops the timer first, so it fires once per start.
    m_nextGame = new pim::WindowTimer(this, 2000, QStringLiteral("PartieSuivante"));
    m_nextGame->onTick([this] {
        m_nextGame->stop();
        startGame();
    });
}

// The series is reset before the base load runs, so the counter already shows this series.
void OrderWindow::load() {
    beginSeries();
    pim::GameWindow::load();
}

// seriesMode is copied from workMode only here, so a mode change takes effect at the next series.
// Mode 1 gives 5 games and any other mode gives 2.
void OrderWindow::beginSeries() {
    Workshop& w = workshop();
    w.gameNumber = 0;
    w.gamesWon = 0;
    w.seriesMode = w.workMode;
    w.seriesLength = w.seriesMode == 1 ? 5 : 2;
    m_seriesOver = false;
    updateCounter();
}

void OrderWindow::rejouer() {
    beginSeries();
    pim::GameWindow::rejouer();
}

void OrderWindow::updateCounter() {
    m_counter->setText(withSign(workshop().gamesWon) + QStringLiteral(" / ") + withSign(workshop().seriesLength));
}

// Order matters: timers stop and the drag is cancelled before anything is hidden, and m_playing is
// only set once the layout is complete.
void OrderWindow::startGame() {
    stopGameTimers();
    Workshop& w = workshop();
    pim::Randomize();
    m_drag->cancel();
    setEndButtonsVisible(false);
    m_abandon->setEnabled(true);
    for (pim::PictureBox* p : m_places) {
        p->hide();
        p->setEnabled(false);
    }
    for (pim::ShapeWidget* s : m_slots)
        s->hide();
    // The name is asked only on the first game of a series (gameNumber 0) and only when autoPrint
    // is 1. Refusing abandons the game and ends the series.
    if (w.autoPrint == 1 && w.gameNumber == 0 &&
        !askPupil({QStringLiteral("Ecris ton prénom:"), QStringLiteral("Bonjour"), 15})) {
        m_game.abandon();
        endSeries(true);
        return;
    }
    for (pim::ShapeWidget* b : m_bars) {
        b->hide();
        // Both bars go back to full height (735), because the previous game may have shortened
        // either one.
        b->setGeometry(pim::designRect(kBarLeft[b == m_bars[0] ? 0 : 1], 240, 255, 735));
    }
    m_game.start(w.orderSize, w.orderKind);
    strip()->setInstruction(m_game.instruction());
    // The short bar stands at the small end of the arrow.
    pim::ShapeWidget* shortBar = m_bars[m_game.smallToBig() ? 0 : 1];
    // The short bar keeps the full bar's bottom: 720 + 255 = 975 = 240 + 735.
    shortBar->setGeometry(pim::designRect(shortBar == m_bars[0] ? kBarLeft[0] : kBarLeft[1], 720, 255, 255));
    for (int i = 0; i < m_game.size(); ++i) {
        pim::PictureBox* p = m_places[size_t(i)];
        p->setPicture(orderPicture(m_game.model()));
        const int side = m_game.side(i);
        // Every picture's bottom sits on OrderGame::kBottom, so its top is kBottom - side.
        p->setGeometry(pim::designRect(m_game.left(i), OrderGame::kBottom - side, side, side));
        p->show();
        p->raise();
        p->setEnabled(true);
        m_slots[size_t(i)]->show();
    }
    // Kept for the sheet endSeries may print.
    m_lastInstruction = m_game.instruction();
    m_playing = true;
    for (pim::ShapeWidget* b : m_bars)
        b->show();
    playInstruction();
}

// point is the pointer in design units, and grab is where the picture was held, so left is the
// picture's left edge. A drop outside the slot row, an ignored drop or a wrong drop leaves the
// picture where it was. A right drop pins it with its bottom on kSlotBase at the dropped left edge
// and disables it.
void OrderWindow::dropAt(int place, QPoint point, QPoint grab) {
    if (!m_playing || place < 0 || place >= m_game.size() || m_game.placed(place))
        return;
    pim::PictureBox* p = m_places[size_t(place)];
    // On the drag path this is already the spot the drag callback moved the picture back to.
    const QPoint before = p->pos();
    const int side = m_game.side(place);
    const int left = point.x() - grab.x();
    if (!m_game.inSlotRow(point.x(), point.y())) {
        p->move(before);
        return;
    }
    const int slot = m_game.slotFor(left, side);
    switch (m_game.drop(place, slot)) {
    case OrderGame::Drop::Ignored:
        p->move(before);
        return;
    case OrderGame::Drop::Right:
        p->setGeometry(pim::designRect(left, kSlotBase - side, side, side));
        p->setEnabled(false);
        break;
    case OrderGame::Drop::Wrong:
        p->move(before);
        pim::Beep(5);
        break;
    }
    // Only a drop can end a game this way, so endGame runs at most once per drop.
    if (m_game.over())
        endGame();
}

// Simulates a pointer 120 units inside slot s and 600 below the slot tops, grabbed at (30,30). For
// s = 1 the point is (2160,4320) and left is 2130.
void OrderWindow::dropOnSlot(int place, int slot) {
    const int s = std::clamp(slot, 0, kMaxOrder - 1);
    dropAt(place, QPoint(kSlotLeft[s] + 120, kSlotTop + 600), QPoint(30, 30));
}

bool OrderWindow::eventFilter(QObject* o, QEvent* e) {
    if (o == client() && e->type() == QEvent::Resize)
        m_background->setGeometry(0, 0, std::max(client()->width(), pim::px(12000)), pim::px(9000));
    return pim::GameWindow::eventFilter(o, e);
}

// While playing, endGame sees the abandoned game and ends the series. Between games there is no
// live game, so the series ends directly.
void OrderWindow::abandon() {
    if (m_seriesOver)
        return;
    // Also during the pause between two games: the next game is not played.
    m_game.abandon();
    if (m_playing) {
        endGame();
        return;
    }
    endSeries(true);
}

// gameNumber counts every game, lost or abandoned included, but gamesWon only counts games neither
// lost nor abandoned. With seriesLength 2, the first game starts the timer and the second calls
// endSeries(false).
void OrderWindow::endGame() {
    stopGameTimers();
    m_playing = false;
    m_drag->cancel();
    Workshop& w = workshop();
    ++w.gameNumber;
    if (m_game.lost()) {
        strip()->setInstruction(QStringLiteral("Tu as perdu"));
    } else if (!m_game.abandoned()) {
        strip()->setInstruction(QStringLiteral("Bravo! Tu as réussi!"));
        ++w.gamesWon;
        updateCounter();
    }
    for (pim::PictureBox* p : m_places)
        p->setEnabled(false);
    if (m_game.abandoned()) {
        endSeries(true);
        return;
    }
    if (w.gameNumber < w.seriesLength) {
        m_nextGame->start();
        return;
    }
    endSeries(false);
}

// The Workshop is copied before its counters are zeroed, so the result uses this series' values.
// No result is sent for an abandoned series, or for one not fully won while autoPrint is not 1.
void OrderWindow::endSeries(bool abandoned) {
    stopGameTimers();
    m_playing = false;
    m_seriesOver = true;
    Workshop& w = workshop();
    if (abandoned)
        strip()->setInstruction(QStringLiteral("Tu as abandonné"));
    for (pim::PictureBox* p : m_places)
        p->setEnabled(false);
    setEndButtonsVisible(true);
    m_abandon->setEnabled(false);
    const Workshop series = w;
    const int won = w.gamesWon;
    w.gamesWon = 0;
    w.gameNumber = 0;
    if (abandoned)
        return;
    // With seriesLength 5, 3 games won and autoPrint 1, allWon is false, the score is 3 and a
    // sheet is attached.
    const bool allWon = won >= series.seriesLength;
    if (!allWon && series.autoPrint != 1)
        return;
    pim::GameResult r;
    r.won = allWon;
    r.score = won;
    r.handoff = seriesHandOff(series, pim::app().pupilName);
    if (!allWon) {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.mode = series.seriesMode;
        d.activityTitle = series.activityTitle;
        d.setText = series.setText;
        d.lastInstruction = m_lastInstruction;
        d.seriesLength = series.seriesLength;
        d.gamesWon = won;
        // The lambda holds its own copy of d, so it can run after this method returns.
        r.sheet = [d] { return seriesSheet(d); };
    }
    finishGame(std::move(r));
}

}  // namespace sorbane
