/*
 * Builds and drives the digits game's window: eight boxes on a three-by-three grid each hold up to
 * nine copies of a picture, and a digit shows in the middle. The child clicks the boxes the game
 * counts as right for that digit. startGame clamps the maximum and starts the Digits object, and
 * startTurn mirrors each drawn box into its places. boxClicked passes clicks to the game; once a
 * turn is decided, it marks the boxes missed and arms the turn timer, and turnTimerTick moves on.
 * Each entry point returns early once endGame has set m_over.
 */
#include "digitwindow.h"

#include "units.h"

namespace pomiro {

namespace {
// Each box is 2415 by 1815. Columns are 4200 apart, leaving 1785 between boxes across, and rows
// are 2100 apart. The top cell of the middle column is left free for the question label.
constexpr int kBoxWidth = 2415, kBoxHeight = 1815;
constexpr int kColumnLeft[3] = {600, 4800, 9000};
constexpr int kRowTop[3] = {300, 2400, 4500};
// i1, i2, i6 on the left; i3, i7 in the middle below the digit; i5, i4, i8 on the right.
constexpr int kBoxCell[kBoxes][2] = {{0, 0}, {0, 1}, {1, 1}, {2, 1}, {2, 0}, {0, 2}, {1, 2}, {2, 2}};
constexpr int kPlaceSide = 580;
}  // namespace

// A function-local static is built once, on first use, and returned by reference.
const QColor& DigitGameWindow::white() {
    static const QColor c(255, 255, 255);
    return c;
}

const QColor& DigitGameWindow::lightYellow() {
    static const QColor c = pim::bgr(0x00C0FFFF);
    return c;
}

DigitGameWindow::DigitGameWindow() : GameWindowBase(DigitsGame) {
    setWindowTitle(QStringLiteral("Chiffres/Pomiro ") + versionText());
    setClientBackground(QColor(0, 0, 160));
    // The digits game counts up to 9.
    settings().maxN = std::min(settings().maxN, kMaxDigitsN);
    QWidget* c = client();

    for (int b = 0; b < kBoxes; ++b) {
        const int left = kColumnLeft[kBoxCell[b][0]], top = kRowTop[kBoxCell[b][1]];
        auto* box = new pim::PictureBox(c, QStringLiteral("i%1").arg(b + 1));
        box->setPicture(QStringLiteral("vide"));
        box->setBackground(white());
        box->setBorder(QColor(40, 40, 40), 2);
        box->setCursor(Qt::PointingHandCursor);
        pim::place(box, left, top, kBoxWidth, kBoxHeight);
        // Boxes stay disabled until startTurn, so clicks before the first turn are not passed on.
        box->setEnabled(false);
        connect(box, &pim::PictureBox::clicked, this, [this, b] { boxClicked(b); });
        m_boxes[size_t(b)] = box;
        // Nine places in three rows of three, laid over the box (a click goes through them to the box).
        for (int p = 0; p < kBoxPlaces; ++p) {
            auto* pic = new pim::PictureBox(c, QStringLiteral("i%1(%2)").arg(b + 1).arg(p));
            pic->setPicture(boxPicture(b));
            pic->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Places sit 805 apart across and 605 apart down. For p = 4 in the box at (600, 300)
            // this gives (1517, 917), and the last place ends 2302 across and 1802 down, inside
            // the box's 2415 by 1815.
            pim::place(pic, left + (p % 3) * 805 + 112, top + (p / 3) * 605 + 12, kPlaceSide, kPlaceSide);
            pic->hide();
            m_places[size_t(b)][size_t(p)] = pic;
        }
        auto* mark = new pim::PictureBox(c, QStringLiteral("Image1(%1)").arg(b));
        mark->setPicture(markerPicture());
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The marker covers the box's top-left corner and shows only on boxes missed in a decided
        // turn.
        pim::place(mark, left, top, 600, 600);
        mark->hide();
        m_markers[size_t(b)] = mark;
    }

    m_question = makeLabel(c, QStringLiteral("question"), QString(), QColor(255, 255, 0), {}, 24);
    pim::place(m_question, 4300, 300, 2000, 1815);
    m_question->hide();
    m_right = new pim::PictureBox(c, QStringLiteral("image3"));
    m_right->setPicture(pomiro::rightPicture());
    pim::place(m_right, 6400, 650, 1100, 1100);
    m_right->hide();
    m_wrong = new pim::PictureBox(c, QStringLiteral("Dessin1"));
    m_wrong->setPicture(pomiro::wrongPicture());
    pim::place(m_wrong, 6400, 650, 1100, 1100);
    m_wrong->hide();

    m_endLabel = makeLabel(c, QStringLiteral("etfin"), QString(), Qt::white, QColor(255, 0, 0), 16);
    pim::place(m_endLabel, 600, 6750, 3600, 800);
    m_endLabel->hide();

    createEar(10300, 6700, 900, 900);
    setupButtons(QRect(4800, 6800, 2415, 600), QRect(4800, 6800, 2415, 600), QRect(4800, 7700, 2415, 500));
}

void DigitGameWindow::startGame() {
    stopGameTimers();
    m_over = false;
    m_endLabel->hide();
    for (int b = 0; b < kBoxes; ++b) {
        m_boxes[size_t(b)]->setBackground(white());
        m_boxes[size_t(b)]->setEnabled(false);
        m_boxes[size_t(b)]->show();
        m_markers[size_t(b)]->hide();
        for (pim::PictureBox* p : m_places[size_t(b)])
            p->hide();
    }
    menuButton()->show();
    // This first start, before askPupil, gives m_game a fresh state to abandon if no pupil is
    // taken.
    m_game.start(settings().maxN, settings().shuffled);
    if (!askPupil()) {
        m_endLabel->setText(QStringLiteral("Abandon"));
        m_game.abandon();
        endGame();
        return;
    }
    // A maximum from anywhere is brought into 2 to 9 before it bounds a draw: 0 would never end the
    // draw of the other boxes' quantities.
    settings().maxN = digitsRange(settings().maxN);
    m_game.start(settings().maxN, settings().shuffled);
    rejouerButton()->hide();
    // rejouerShape may return null, hence the test.
    if (pim::ShapeWidget* s = rejouerShape())
        s->hide();
    playInstruction();
    if (m_over)
        return;
    startTurn();
}

void DigitGameWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    settings().maxN = proposedDigitsN(rec.level, rec.score);
}

void DigitGameWindow::startTurn() {
    if (m_over)
        return;
    if (m_game.finished()) {
        m_endLabel->setText(QStringLiteral("Fin de la partie"));
        endGame();
        return;
    }
    menuButton()->hide();
    abandonButton()->show();
    m_question->show();
    m_right->hide();
    m_wrong->hide();
    m_game.drawTurn();
    // Each box is redrawn from m_game: its places show as data.places says, its background returns
    // to white, and it answers clicks again.
    for (int b = 0; b < kBoxes; ++b) {
        const Digits::Box& data = m_game.box(b);
        m_markers[size_t(b)]->hide();
        for (int p = 0; p < kBoxPlaces; ++p)
            m_places[size_t(b)][size_t(p)]->setVisible(data.places[size_t(p)]);
        m_boxes[size_t(b)]->setBackground(white());
        m_boxes[size_t(b)]->setEnabled(true);
    }
    m_question->setText(QString::number(m_game.digit()));
}

void DigitGameWindow::boxClicked(int b) {
    // Out-of-range indexes are refused before they reach m_game or the arrays.
    if (m_over || b < 0 || b >= kBoxes)
        return;
    const Digits::Click r = m_game.click(b);
    if (r == Digits::Click::Ignored)
        return;
    // After a counted click, box(b).found tells whether the click was right. A found box turns
    // light yellow and is disabled so it cannot be clicked twice; any other box gets a beep.
    const bool right = m_game.box(b).found;
    if (right) {
        m_boxes[size_t(b)]->setBackground(lightYellow());
        m_boxes[size_t(b)]->setEnabled(false);
    } else {
        pim::Beep(1);
    }
    showFeedback(right);
    // Only Perfect and TurnLost decide the turn. For other results the boxes stay enabled and the
    // child goes on clicking.
    if (r != Digits::Click::Perfect && r != Digits::Click::TurnLost)
        return;

    // The turn is decided: no box answers until the next one, and the boxes missed are marked.
    setBoxesEnabled(false);
    for (int k = 0; k < kBoxes; ++k) {
        const Digits::Box& data = m_game.box(k);
        // Markers go on boxes that were right but not found, and are raised so they stay above the
        // box and its places.
        if (data.right && !data.found) {
            m_markers[size_t(k)]->show();
            m_markers[size_t(k)]->raise();
        }
    }
    if (r == Digits::Click::Perfect) {
        // The feedback is set again from the outcome, so a lost turn always ends on the wrong
        // picture, whatever the last click was.
        showFeedback(true);
        m_question->setText(QStringLiteral("BRAVO"));
        m_turnTimer->setInterval(2000);
    } else {
        m_question->setText(QStringLiteral("Erreur"));
        showFeedback(false);
        m_turnTimer->setInterval(4000);
    }
    m_turnTimer->start();
}

void DigitGameWindow::turnTimerTick() {
    m_turnTimer->stop();
    if (m_over)
        return;
    m_game.nextTurn();
    // The boxes are re-enabled before startTurn, which enables them again; if the game ends there,
    // endGame disables them.
    setBoxesEnabled(true);
    startTurn();
}

void DigitGameWindow::abandon() {
    if (m_over)
        return;
    m_endLabel->setText(QStringLiteral("Abandon"));
    m_game.abandon();
    endGame();
}

void DigitGameWindow::rejouer() {
    stopGameTimers();
    m_endLabel->hide();
    pim::GameWindow::rejouer();
}

void DigitGameWindow::endGame() {
    stopGameTimers();
    m_over = true;
    for (int b = 0; b < kBoxes; ++b) {
        m_boxes[size_t(b)]->setBackground(white());
        m_boxes[size_t(b)]->setEnabled(false);
        // The boxes are hidden at the end, and startGame shows them again.
        m_boxes[size_t(b)]->hide();
        m_markers[size_t(b)]->hide();
        for (pim::PictureBox* p : m_places[size_t(b)])
            p->hide();
    }
    abandonButton()->hide();
    m_question->hide();
    m_right->hide();
    m_wrong->hide();
    m_endLabel->show();
    setEndButtonsVisible(true);
    if (m_game.abandoned())
        return;

    // A snapshot is copied for the sheet lambda, which builds the sheet only when called. The
    // score is the count of perfect turns.
    const Digits played = m_game;
    pim::GameResult result;
    result.won = played.won();
    result.score = played.perfectTurns();
    result.level = played.n();
    result.handoff = digitsHandOff(played.n());
    result.sheet = [played] { return digitsSheet(pim::SheetPupil::current(), played); };
    finishGame(std::move(result));
}

// Refuses to enable any box while m_over is set. Found boxes are enabled too, but startTurn resets
// every box anyway.
void DigitGameWindow::setBoxesEnabled(bool enabled) {
    for (pim::PictureBox* b : m_boxes)
        b->setEnabled(enabled && !m_over);
}

// m_right and m_wrong share one spot, so exactly one of them is shown.
void DigitGameWindow::showFeedback(bool right) {
    m_right->setVisible(right);
    m_wrong->setVisible(!right);
}

}  // namespace pomiro
