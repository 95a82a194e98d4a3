/*
 * Builds and drives the counting game's window: each turn shows one model picture in a scattered
 * set of places, and the child answers how many by clicking a number button, or by reaching it
 * with Tab and pressing Enter. startGame clamps the maximum and starts the Counting object.
 * startTurn draws a turn and mirrors it into the places. answer scores a click and arms the turn
 * timer, and turnTimerTick moves on to the next turn. Each entry point first checks m_over;
 * endGame sets it, hides the board and passes finishGame a result built from a copy of the game.
 */
#include "countwindow.h"

#include "inputgate.h"
#include "units.h"

#include <QKeyEvent>

namespace pomiro {

namespace {
constexpr int kPlaceSide = 900;
// Button k lies at x = kButtonLeft + kButtonPitch × (k % 10) in row k / 10, so ten buttons fit on
// a row with 80 between them. kRowTop has two entries, so k / 10 stays in range only while
// kMaxCountingN is at most 19.
constexpr int kButtonWidth = 1000, kButtonHeight = 750, kButtonPitch = 1080, kButtonLeft = 750;
constexpr int kRowTop[2] = {6250, 7300};

// The places are scattered over a grid of five columns and four rows inside the yellow frame: place i
// takes cell 7 × i modulo 20, so that places that follow one another lie apart, with a small shift.
QPoint placePosition(int i) {
    const int cell = (7 * i) % 20;
    const int c = cell % 5, r = cell / 5;
    // The shifts run from -220 to 220 across and from -180 to 180 down. For i = 3, cell 1 gives
    // column 1 and row 0, dx = (111 % 5 - 2) × 110 = -110 and dy = (159 % 5 - 2) × 90 = 180, so
    // the place is at (2330, 800).
    const int dx = ((i * 37) % 5 - 2) * 110;
    const int dy = ((i * 53) % 5 - 2) * 90;
    return {1000 + 1440 * c + dx, 620 + 1300 * r + dy};
}
}  // namespace

CountGameWindow::CountGameWindow() : GameWindowBase(CountingGame) {
    setWindowTitle(QStringLiteral("Compter"));
    QWidget* c = client();

    // The light yellow rounded frame, with corners small enough that no picture crosses them.
    auto* frame = new pim::PictureBox(c, QStringLiteral("Cadre"));
    frame->setPicture(framePicture());
    frame->setStretch(true);
    // Transparent to mouse events like the places, so the picture layer never takes a click.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(frame, 600, 300, 7800, 5600);

    // Each place stays hidden until startTurn gives it the turn's picture; m_game chooses which
    // places show.
    for (int i = 0; i < kPlaces; ++i) {
        auto* p = new pim::PictureBox(c, QStringLiteral("image1(%1)").arg(i));
        const QPoint at = placePosition(i);
        pim::place(p, at.x(), at.y(), kPlaceSide, kPlaceSide);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        p->hide();
        m_places[size_t(i)] = p;
    }
    // startTurn takes its picture from modelPicture, not from these small hidden boxes in the
    // lower right.
    for (int m = 0; m < kModels; ++m) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Im1(%1)").arg(m));
        p->setPicture(modelPicture(m));
        pim::place(p, 8700 + 300 * m, 8400, 300, 300);
        p->hide();
        m_models[size_t(m)] = p;
    }

    // The green row frames are created before the buttons, so as earlier siblings they stack
    // beneath them. Each frame reaches 120 above and 120 below its row of buttons.
    for (int row = 0; row < 2; ++row) {
        auto* f = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Cadre%1").arg(row + 1));
        f->setFill(QColor(0, 150, 0));
        f->setBorder(QColor(0, 90, 0), 2);
        pim::place(f, 600, kRowTop[row] - 120, 11000, kButtonHeight + 240);
        m_rowFrames[size_t(row)] = f;
    }
    const QFont numberFont = pim::boldFont(QStringLiteral("Arial"), 18);
    for (int k = 0; k <= kMaxCountingN; ++k) {
        auto* b = new QPushButton(QString::number(k), c);
        b->setObjectName(QStringLiteral("repon(%1)").arg(k));
        b->setFont(numberFont);
        // Example: k = 13 goes to row 1, at x = 750 + 1080 × 3 = 3990 and y = 7300.
        pim::place(b, kButtonLeft + kButtonPitch * (k % 10), kRowTop[k / 10], kButtonWidth, kButtonHeight);
        b->hide();
        // Every button starts hidden and disabled. startGame shows those up to n, and
        // setNumbersEnabled enables them from the first turn.
        b->setEnabled(false);
        // The child moves between the numbers with Tab and answers with Enter.
        b->setProperty(pim::kKeyboardRole, true);
        b->installEventFilter(this);
        // k is captured by value, so each button answers with its own number.
        connect(b, &QPushButton::clicked, this, [this, k] { answer(k); });
        m_numbers[size_t(k)] = b;
    }
    // The rows show with the game's buttons.
    for (pim::ShapeWidget* f : m_rowFrames)
        f->hide();

    m_answer = makeLabel(c, QStringLiteral("e4"), QStringLiteral("?"), Qt::white, QColor(0, 150, 0), 24);
    pim::place(m_answer, 8800, 300, 1500, 1150);
    m_right = new pim::PictureBox(c, QStringLiteral("juste"));
    m_right->setPicture(pomiro::rightPicture());
    pim::place(m_right, 10450, 320, 1100, 1100);
    m_right->hide();
    m_wrong = new pim::PictureBox(c, QStringLiteral("faux"));
    m_wrong->setPicture(pomiro::wrongPicture());
    pim::place(m_wrong, 10450, 320, 1100, 1100);
    m_wrong->hide();
    m_correction = makeLabel(c, QStringLiteral("e5"), QString(), Qt::white, QColor(255, 0, 0), 24);
    pim::place(m_correction, 8800, 1600, 1500, 900);
    m_correction->hide();

    createEar(10600, 1600, 900, 900);

    m_turnLabel = makeLabel(c, QStringLiteral("Etiquette3"), QString(), Qt::black, {}, 14);
    pim::place(m_turnLabel, 8600, 2750, 3200, 500);
    m_turnLabel->hide();
    m_endLabel = makeLabel(c, QStringLiteral("Etiquette1"), QString(), Qt::white, QColor(255, 0, 0), 16);
    pim::place(m_endLabel, 8700, 3350, 3000, 700);
    m_endLabel->hide();

    setupButtons(QRect(9200, 4350, 2000, 600), QRect(9200, 4350, 2000, 600), QRect(9200, 5250, 2000, 550));
}

void CountGameWindow::startGame() {
    // Timers are stopped first so that a turn timer from an earlier game cannot fire into the new
    // one.
    stopGameTimers();
    m_over = false;
    hideFeedback();
    m_endLabel->hide();
    for (QPushButton* b : m_numbers) {
        b->hide();
        b->setEnabled(false);
    }
    // This first start gives m_game a fresh state before the pupil is asked, so an abandon at that
    // point acts on the new game.
    m_game.start(settings().maxN);
    menuButton()->show();
    if (!askPupil()) {
        m_endLabel->setText(QStringLiteral("Abandon"));
        m_game.abandon();
        endGame();
        return;
    }
    // A maximum from anywhere is brought into 2 to 19 before it bounds a draw.
    settings().maxN = countingRange(settings().maxN);
    // The game is started again with the clamped maximum, which every draw uses from here on.
    m_game.start(settings().maxN);
    const int n = m_game.n();
    for (int k = 0; k <= n; ++k) {
        m_numbers[size_t(k)]->show();
        m_numbers[size_t(k)]->setEnabled(false);
    }
    m_rowFrames[0]->show();
    // The second row holds buttons 10 and up, so its frame shows only when n reaches 10. With n =
    // 12, buttons 0 to 12 show and row 1 holds 10, 11 and 12.
    m_rowFrames[1]->setVisible(n > 9);
    m_turnLabel->show();
    playInstruction();
    if (m_over)   // the window may have been left while the instruction was heard
        return;
    startTurn();
}

void CountGameWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    // The proposal is stored unclamped; startGame brings it into range through countingRange.
    settings().maxN = proposedCountingN(rec.level, rec.score);
}

void CountGameWindow::startTurn() {
    if (m_over)
        return;
    if (m_game.finished()) {
        m_endLabel->setText(QStringLiteral("Fin de la partie"));
        endGame();
        return;
    }
    // On the first turn the menu gives way to the abandon button and the numbers become
    // answerable. Later turns get the numbers back from turnTimerTick.
    if (m_game.turn() == 1) {
        abandonButton()->show();
        menuButton()->hide();
        setNumbersEnabled(true);
    }
    m_answer->setText(QStringLiteral("?"));
    hideFeedback();
    m_turnLabel->setText(QStringLiteral("Exercice n°: %1").arg(m_game.turn()));
    // Places from the last turn are hidden before the draw, so only those this turn shows stay
    // visible.
    hidePlaces();
    m_game.drawTurn();
    const QString picture = modelPicture(m_game.model());
    for (int i = 0; i < kPlaces; ++i) {
        if (!m_game.placeShown(i))
            continue;
        m_places[size_t(i)]->setPicture(picture);
        m_places[size_t(i)]->show();
    }
    // Button 0 becomes the default and takes focus, so Tab starts from 0 and Enter answers from
    // there.
    setDefaultButton(m_numbers[0]);
    m_numbers[0]->setFocus();
}

void CountGameWindow::answer(int k) {
    if (m_over)
        return;
    const Counting::Answer r = m_game.answer(k);
    if (r == Counting::Answer::Ignored)
        return;
    // The numbers stay disabled until turnTimerTick, so a second click cannot answer the same turn
    // during the pause.
    setNumbersEnabled(false);
    m_answer->setText(QString::number(k));
    if (r == Counting::Answer::Wrong) {
        // A wrong answer pauses 4000 ms, twice the 2000 ms of a right one, which leaves time to
        // read the correction and hear the right number.
        m_turnTimer->setInterval(4000);
        m_correction->setText(QString::number(m_game.quantity()));
        m_correction->show();
        m_wrong->show();
        say(wrongSound());
        say(numberSound(m_game.quantity()));
    } else {
        m_right->show();
        m_turnTimer->setInterval(2000);
    }
    // A game already marked over at this point does not get its turn timer started.
    if (!m_over)
        m_turnTimer->start();
}

void CountGameWindow::turnTimerTick() {
    // The timer is stopped on each tick, so it fires once per answer.
    m_turnTimer->stop();
    if (m_over)
        return;
    m_game.nextTurn();
    // The numbers are enabled before startTurn runs. If that turn ends the game, endGame disables
    // them again, and setNumbersEnabled itself refuses while m_over is set.
    setNumbersEnabled(true);
    setDefaultButton(m_numbers[0]);
    startTurn();
}

void CountGameWindow::abandon() {
    // The guard makes a second abandon, or one after the end, do nothing.
    if (m_over)
        return;
    m_endLabel->setText(QStringLiteral("Abandon"));
    m_game.abandon();
    endGame();
}

void CountGameWindow::rejouer() {
    stopGameTimers();
    m_endLabel->hide();
    // The places are hidden here because endGame leaves them as the last turn showed them.
    hidePlaces();
    pim::GameWindow::rejouer();
}

void CountGameWindow::endGame() {
    stopGameTimers();
    // m_over is set before anything else, so a late timer tick, click or key finds the game over.
    m_over = true;
    m_answer->setText(QString());
    m_turnLabel->hide();
    for (QPushButton* b : m_numbers) {
        b->hide();
        b->setEnabled(false);
    }
    for (pim::ShapeWidget* f : m_rowFrames)
        f->hide();
    hideFeedback();
    setEndButtonsVisible(true);
    m_endLabel->show();
    abandonButton()->hide();
    // An abandoned game reports no result.
    if (m_game.abandoned())
        return;

    // This is a copy of the game. The sheet lambda captures it by value and builds the sheet only
    // when called, so a later startGame that resets m_game leaves it unchanged.
    const Counting played = m_game;
    pim::GameResult result;
    result.won = played.won();
    result.score = played.score();
    result.level = played.n();
    result.handoff = countingHandOff(played.n());
    result.sheet = [played] { return countingSheet(pim::SheetPupil::current(), played); };
    finishGame(std::move(result));
}

// A button is enabled only when asked, when it lies within 0 to n and while the game runs. With n
// = 7, buttons above 7 stay disabled even when enabled is true.
void CountGameWindow::setNumbersEnabled(bool enabled) {
    for (int k = 0; k <= kMaxCountingN; ++k)
        m_numbers[size_t(k)]->setEnabled(enabled && k <= m_game.n() && !m_over);
}

void CountGameWindow::hidePlaces() {
    for (pim::PictureBox* p : m_places)
        p->hide();
}

void CountGameWindow::hideFeedback() {
    m_correction->hide();
    m_right->hide();
    m_wrong->hide();
}

bool CountGameWindow::eventFilter(QObject* watched, QEvent* event) {
    // Enter answers with the number button that has the focus, as Tab brought it there; the space bar,
    // which a button would take as a click, answers nothing.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        // Both the press and the release of Space are eaten, because the release is what makes a
        // push button click.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && qobject_cast<QPushButton*>(watched))
            return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat is skipped so that a held Enter answers only once. On a hidden or disabled
        // button, as between turns, the key passes on to the base filter.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            if (auto* b = qobject_cast<QPushButton*>(watched); b && b->isVisible() && b->isEnabled()) {
                b->click();
                return true;
            }
        }
    }
    return GameWindowBase::eventFilter(watched, event);
}

}  // namespace pomiro
