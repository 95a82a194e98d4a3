/*
 * Builds the game window's figure from shape and picture widgets and drives one game through three
 * window timers. startGame resets the Game and opens the first turn. Minuterie1 then calls tick,
 * which moves the hand balloon on through the Game and repaints it. An answer, by space or a click
 * on the bar, stops that timer, is judged by Game::answer, and starts Minuterie2, whose pauseOver
 * opens the next turn or ends the game. The bar's enabled state is the gate for answers, and
 * MINSON keeps the instruction lock taken by listen for two seconds.
 */
#include "gamewindow.h"

#include "units.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>

namespace pistelle {

namespace {

// Design sizes of the window (a fixed window, not rescaled).
constexpr int kWidth = 9600;
constexpr int kHeight = 7200;

// Neutral colours of the figure before a colour is drawn and in the drawing game.
const QColor kSweater(225, 225, 245);
const QColor kLegs(50, 60, 130);

constexpr int kArmWidth = 150;    // units
constexpr int kLegWidth = 180;

// A thick line between two design points, drawn by a line shape spanning them.
void placeLine(pim::ShapeWidget* s, QPoint a, QPoint b, int width) {
    // The line shape runs top-left to bottom-right when x and y grow together; e.g. left shoulder
    // (3825,2250) to left hand (2475,1875): both comparisons are false, so they are equal and the
    // kind is LineDown.
    const bool down = (a.x() < b.x()) == (a.y() < b.y());
    s->setKind(down ? pim::ShapeWidget::LineDown : pim::ShapeWidget::LineUp);
    // The box is widened by half the width on each side so the thick stroke is not cut at its
    // ends; e.g. leg (4275,3750)-(4050,5250) with width 180 gives left 3960, top 3660, size 405 by
    // 1680.
    const int left = std::min(a.x(), b.x()) - width / 2;
    const int top = std::min(a.y(), b.y()) - width / 2;
    pim::place(s, left, top, std::abs(a.x() - b.x()) + width, std::abs(a.y() - b.y()) + width);
}

// Builds object names such as "fil(3)" for the widgets of an indexed row.
QString indexed(const QString& name, int i) { return QStringLiteral("%1(%2)").arg(name).arg(i); }

// Toy balloons: two rows above the left hand (design units, top-left corners).
constexpr int kBalloonSide = 660;
// Toy balloon i is shown for the i-th success. The second row is shifted half a step (375 units)
// so that its balloons fall between those of the first.
const std::array<QPoint, kTurns> kBalloonAt = {{
    {150, 120}, {900, 120}, {1650, 120}, {2400, 120},
    {525, 870}, {1275, 870}, {2025, 870}, {2775, 870},
}};
const QPoint kLeftHand(2475, 1875);
const QPoint kRightHand(7500, 2160);
const QPoint kLeftShoulder(3825, 2250);
const QPoint kRightShoulder(5475, 2250);

}  // namespace

GameWindow::GameWindow(QWidget* parent) : pim::GameWindow(parent), m_game(settings()) {
    m_fixedSize = true;
    m_maximized = false;
    setWindowTitle(QStringLiteral("Pistelle"));
    setFixedSize(pim::px(kWidth), pim::px(kHeight));

    buildFigure();

    // The answer bar under the figure's feet: space bar, or a click on it.
    m_bar = new QPushButton(client());
    m_bar->setObjectName(QStringLiteral("Commande1"));
    m_bar->setFlat(true);
    m_bar->setDefault(true);
    // Without focus the bar cannot be pressed by a focused-button space press, so space only
    // reaches the answer through the window shortcut.
    m_bar->setFocusPolicy(Qt::NoFocus);
    m_bar->setToolTip(QStringLiteral("Appuie sur la barre d'espace"));
    m_bar->setStyleSheet(QStringLiteral(
        "QPushButton#Commande1 { background: rgb(90, 90, 110); border: 2px solid black; border-radius: 6px; }"
        "QPushButton#Commande1:disabled { background: rgb(150, 150, 160); border-color: rgb(110, 110, 110); }"));
    pim::place(m_bar, 1800, 5625, 6000, 420);
    // Disabled until startTurn opens a turn; answer() returns at once while the bar is disabled.
    m_bar->setEnabled(false);
    connect(m_bar, &QPushButton::clicked, this, &GameWindow::answer);

    createEndButtons(QRect(7200, 3450, 1950, 600), QRect(7200, 4500, 1950, 600));
    // Qt buttons react to space when focused; without focus, space cannot press Rejouer or Menu by
    // accident.
    rejouerButton()->setFocusPolicy(Qt::NoFocus);
    menuButton()->setFocusPolicy(Qt::NoFocus);

    QMenu* menu = menuBar()->addMenu(QStringLiteral("F12= écouter la consigne / SUPPR =  fin "));
    menu->setObjectName(QStringLiteral("Consigne"));
    m_stopAction = addAction(menu, QStringLiteral("Arrêter le jeu"), QStringLiteral("ArreterJeu"),
                             [this] { stopGame(); }, QKeySequence(Qt::Key_Delete));
    m_listenAction = addAction(menu, QStringLiteral("Ecouter la consigne"), QStringLiteral("EcouterConsigne"),
                               [this] { listen(); }, QKeySequence(Qt::Key_F12));
    // The keys work from the window whatever the menu shows.
    QWidget::addAction(m_stopAction);
    QWidget::addAction(m_listenAction);
    // Holding F12 or Del fires its action once, not again for each repeat.
    m_listenAction->setAutoRepeat(false);
    m_stopAction->setAutoRepeat(false);

    // The space bar reaches the answer wherever the focus is.
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    space->setObjectName(QStringLiteral("Espace"));
    // Holding space gives one answer, not a stream of answers into the next turns.
    space->setAutoRepeat(false);
    space->setContext(Qt::WindowShortcut);
    connect(space, &QShortcut::activated, this, &GameWindow::answer);

    // Starts at 1 ms so the first item appears at once; tick then sets the display pace.
    m_tick = new pim::WindowTimer(this, 1, QStringLiteral("Minuterie1"));
    m_tick->onTick([this] { tick(); });
    m_pause = new pim::WindowTimer(this, kAnswerPauseMs, QStringLiteral("Minuterie2"));
    m_pause->onTick([this] { pauseOver(); });
    m_minson = new pim::WindowTimer(this, kInstructionLockMs, QStringLiteral("MINSON"));
    // MINSON stops itself on its first tick, so the lock is held for exactly one 2000 ms interval.
    m_minson->onTick([this] {
        m_minson->stop();
        m_game.releaseInstructionLock();
    });
}

void GameWindow::buildFigure() {
    QWidget* c = client();

    // The drawings, held hidden: the sweater and the hand balloon copy them.
    for (int i = 0; i < kDrawingCount; ++i) {
        // The hidden drawings only supply picture names, which the sweater and hand pictures copy
        // by index.
        auto* d = new pim::PictureBox(c, indexed(QStringLiteral("d"), i));
        d->setPicture(drawingPicture(i));
        pim::place(d, 0, 0, 1200, 1200);
        d->hide();
        m_drawings[size_t(i)] = d;
    }

    // The strings first, so that the balloons lie over them.
    for (int i = 0; i < kTurns; ++i) {
        auto* fil = new pim::ShapeWidget(pim::ShapeWidget::LineDown, c, indexed(QStringLiteral("fil"), i));
        fil->setBorder(QColor(60, 60, 60), 1);
        // The string runs from the bottom centre of the balloon to the left hand; for balloon 0
        // that is (480,780) to (2475,1875).
        const QPoint bottom = kBalloonAt[size_t(i)] + QPoint(kBalloonSide / 2, kBalloonSide);
        placeLine(fil, bottom, kLeftHand, 30);
        fil->hide();
        m_strings[size_t(i)] = fil;
    }
    for (int i = 0; i < kTurns; ++i) {
        auto* b = new pim::ShapeWidget(pim::ShapeWidget::Circle, c, indexed(QStringLiteral("ballon"), i));
        // A dark edge: a grey or white balloon stays visible on the grey window.
        b->setBorder(QColor(20, 20, 20), 3);
        b->setFill(Qt::white);
        const QPoint at = kBalloonAt[size_t(i)];
        pim::place(b, at.x(), at.y(), kBalloonSide, kBalloonSide);
        b->hide();
        m_balloons[size_t(i)] = b;
    }

    // Legs and feet.
    const std::array<std::pair<QPoint, QPoint>, 2> legs = {{{{4275, 3750}, {4050, 5250}},
                                                           {{5025, 3750}, {5250, 5250}}}};
    for (int i = 0; i < 2; ++i) {
        auto* leg = new pim::ShapeWidget(pim::ShapeWidget::LineDown, c, indexed(QStringLiteral("jambe"), i));
        leg->setBorder(kLegs, pim::px(kLegWidth));
        placeLine(leg, legs[size_t(i)].first, legs[size_t(i)].second, kLegWidth);
        m_legs[size_t(i)] = leg;
        auto* foot = new pim::ShapeWidget(pim::ShapeWidget::Oval, c, indexed(QStringLiteral("pied"), i));
        foot->setFill(QColor(60, 40, 20));
        foot->setBorder(Qt::black, 1);
        pim::place(foot, i == 0 ? 3600 : 5025, 5160, 630, 270);
    }

    // Arms: bra(0) holds the toy balloons' strings, bra(1) the hand balloon.
    for (int i = 0; i < 2; ++i) {
        auto* arm = new pim::ShapeWidget(pim::ShapeWidget::LineUp, c, indexed(QStringLiteral("bra"), i));
        arm->setBorder(kSweater.darker(110), pim::px(kArmWidth));
        if (i == 0)
            placeLine(arm, kLeftShoulder, kLeftHand, kArmWidth);
        else
            placeLine(arm, kRightShoulder, kRightHand, kArmWidth);
        m_arms[size_t(i)] = arm;
    }

    // Created after legs and arms so that, as a later sibling, the sweater lies over their upper
    // ends.
    m_sweater = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("ventre"));
    m_sweater->setBorder(QColor(40, 40, 40), 2);
    pim::place(m_sweater, 3675, 1920, 1950, 1950);

    // Created after the sweater so the target drawing appears on it.
    m_sweaterPicture = new pim::PictureBox(c, QStringLiteral("Desvent"));
    pim::place(m_sweaterPicture, 4050, 2280, 1200, 1200);
    m_sweaterPicture->hide();

    m_head = new pim::PictureBox(c, QStringLiteral("tete"));
    pim::place(m_head, 3960, 510, 1380, 1380);

    // The hand balloon, over the raised hand.
    m_handBalloon = new pim::ShapeWidget(pim::ShapeWidget::Circle, c, QStringLiteral("coul"));
    m_handBalloon->setBorder(QColor(40, 40, 40), 2);
    m_handBalloon->setFill(Qt::white);
    pim::place(m_handBalloon, 6525, 60, 2100, 2100);
    m_handPicture = new pim::PictureBox(c, QStringLiteral("desaf"));
    pim::place(m_handPicture, 6975, 510, 1200, 1200);
    m_handPicture->hide();

    // The hands, over the strings and over the hand balloon's edge.
    for (int i = 0; i < 2; ++i) {
        auto* hand = new pim::ShapeWidget(pim::ShapeWidget::Circle, c, indexed(QStringLiteral("main"), i));
        hand->setFill(QColor(255, 214, 170));
        hand->setBorder(QColor(90, 60, 30), 1);
        const QPoint at = i == 0 ? kLeftHand : kRightHand;
        pim::place(hand, at.x() - 180, at.y() - 180, 360, 360);
    }

    // Sets the sweater and both arms to the neutral colour before any game.
    setSweaterColour(kSweater);
    setFace(0);
}

void GameWindow::setFace(int face) {
    // Any value other than 1 gives the ordinary face.
    m_face = face == 1 ? 1 : 0;
    m_head->setPicture(m_face == 1 ? QStringLiteral("visage:content") : QStringLiteral("visage:attente"));
}

void GameWindow::setSweaterColour(const QColor& c) {
    m_sweater->setFill(c);
    for (auto* arm : m_arms)
        arm->setBorder(c, pim::px(kArmWidth));
}

void GameWindow::startGame() {
    // Stops any timer left running from an earlier game before the new one is set up, so no stale
    // tick reaches it.
    stopGameTimers();
    setEndButtonsVisible(false);
    // Rebuilt from the current settings, so a choice changed in the menu since the window opened
    // takes effect.
    m_game = Game(settings());
    m_game.newGame();
    setFace(0);
    for (int i = 0; i < kTurns; ++i) {
        m_balloons[size_t(i)]->hide();
        m_strings[size_t(i)]->hide();
    }
    m_stopAction->setEnabled(true);
    m_bar->setEnabled(false);
    // With printerOption 6 the pupil's name is asked before the first turn, and the sheet is
    // printed at the end.
    if (pim::app().printerOption == 6) {
        // Asked until a name is typed (a cancelled box is an empty answer): this game is never
        // abandoned for want of a name.
        pim::FirstNameQuestion q{QStringLiteral("Ecrire ton prénom"), QStringLiteral("Bonjour")};
        q.untilGiven = true;
        askPupil(q);
    }
    startTurn();
}

void GameWindow::startTurn() {
    const int target = m_game.startTurn();
    // Colour game: the sweater and arms take the target colour. Drawing game: the sweater stays
    // neutral and shows the target drawing, while the hand balloon stays white behind the cycling
    // pictures.
    if (m_game.kind() == GameKind::Colours) {
        m_sweaterPicture->hide();
        setSweaterColour(colour(target));
        m_handPicture->hide();
    } else {
        setSweaterColour(kSweater);
        m_sweaterPicture->setPicture(m_drawings[size_t(target)]->pictureName());
        m_sweaterPicture->show();
        m_handBalloon->setFill(Qt::white);
    }
    // Restarts the balloon with an immediate first item; tick then sets the real interval.
    m_tick->setInterval(1);
    m_bar->setEnabled(true);
    m_tick->start();
}

void GameWindow::tick() {
    // E.g. displayTime 1 gives 2000 ms between items, displayTime 0 gives 4000 ms.
    m_tick->setInterval(tickInterval(m_game.config().displayTime));
    const int k = m_game.tick();
    if (m_game.kind() == GameKind::Colours) {
        m_handBalloon->setFill(colour(k));
    } else {
        m_handPicture->setPicture(m_drawings[size_t(k)]->pictureName());
        m_handPicture->show();
    }
}

void GameWindow::answer() {
    // Both the shortcut and keyPressEvent come here. A disabled bar means no turn is open (before
    // the first turn, during the pause, or after the end).
    if (!m_bar->isEnabled())
        return;
    const auto right = m_game.answer();
    // The Game refused the answer: no turn was open for one.
    if (!right)
        return;
    m_tick->stop();
    m_bar->setEnabled(false);
    if (*right) {
        pim::Beep(1);
        // successes already counts this answer, so balloons fill in order of success, not of turn:
        // the third success (successes 3) shows balloon 2.
        const int i = m_game.successes() - 1;
        m_balloons[size_t(i)]->setFill(colour(m_game.target()));
        m_balloons[size_t(i)]->show();
        m_strings[size_t(i)]->show();
        setFace(1);
    } else {
        setFace(0);
        pim::Beep(10);
    }
    // The pause of kAnswerPauseMs (1000 ms) before pauseOver opens the next turn.
    m_pause->start();
}

void GameWindow::pauseOver() {
    // The pause timer is single-shot in effect: it stops on its first tick.
    m_pause->stop();
    setFace(0);
    // nextTurn returns false once the eighth turn has been played.
    if (m_game.nextTurn())
        startTurn();
    else
        endGame();
}

void GameWindow::stopGame() {
    // Del after the end is ignored, so endGame and its sheet run only once per game.
    if (m_game.over())
        return;
    endGame();
}

void GameWindow::endGame() {
    stopGameTimers();
    m_game.end();
    m_bar->setEnabled(false);
    // Once ended, the game cannot be stopped again (its sheet would be printed twice).
    m_stopAction->setEnabled(false);
    if (pim::app().printerOption == 6)
        pim::PrintResultsSheet(m_game.sheet(pim::SheetPupil::current()));
    // The happy face stays only when all eight turns were right.
    setFace(m_game.successes() == kTurns ? 1 : 0);
    setEndButtonsVisible(true);
}

void GameWindow::listen() {
    // A second F12 while the lock is held, within 2 s of the last, is ignored.
    if (!m_game.takeInstructionLock())
        return;
    pim::PlaySound(instructionSound(), true);
    m_minson->start();
}

void GameWindow::keyPressEvent(QKeyEvent* e) {
    // Reached when the window itself has the key (no shortcut took it).
    if (e->key() == Qt::Key_Space) {
        // Auto-repeated presses are swallowed but still accepted, so the base class never sees
        // space.
        if (!e->isAutoRepeat())
            answer();
        e->accept();
        return;
    }
    pim::GameWindow::keyPressEvent(e);
}

}  // namespace pistelle
