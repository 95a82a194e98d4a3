/*
 * Shows a Grimpeau game and paces it: widgets are built once, placed in units of a 9600 × 7200
 * layout, then shown or hidden as the Game object changes. load calls startGame, which resets the
 * game and clicks the hidden Jouer button. startTurn shows the house and the character; a keypad
 * digit, then the go-up button, start the climb timer, whose ticks move the lift until the game
 * judges the turn. The verdict starts the pause timer, whose tick clicks Jouer again or calls
 * endGame. endGame reports the result unless the game was abandoned, and m_over then stops every
 * handler.
 */
#include "gamewindow.h"

#include "ecran.h"
#include "units.h"

namespace grimpeau {

namespace {
// The layout is drawn for 640 × 480 (9600 × 7200 units).
constexpr int kHouseLeft = 2550, kHouseWidth = 2700;
constexpr int kShaftLeft = kHouseLeft + kHouseWidth, kShaftWidth = 900;
constexpr int kFloorHeight = 600, kGroundTop = 6000;   // floor k spans kGroundTop - 600 k to kGroundTop - 600 (k - 1)
constexpr int kPictureSide = 540;
constexpr int kKeypadLeft = 6900, kKeypadTop = 1200, kKeypadSide = 2400;
constexpr int kKeySide = 600, kKeyPitch = 750, kKeyMargin = 150;
constexpr int kFlightLeft = 150, kFlightFoot = 6250, kFlightPitch = 420, kRocketSide = 450;
constexpr int kWaitFrameLeft = 750, kWaitFrameTop = 3900, kWaitSide = 550;

int floorTop(int k) { return kGroundTop - kFloorHeight * k; }   // k = 1 .. 9; 0 is the ground level
}  // namespace

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Grimpeau Version 2004"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setClientBackground(QColor(0, 255, 255));
    // The window opens at the layout's full size, converted from units to pixels by pim::px.
    resize(pim::px(9600), pim::px(7200));
    // The build order is also the creation order of the child widgets, and in Qt later siblings
    // are drawn over earlier ones where they overlap.
    buildHouse();
    buildRockets();
    buildKeypad();
    buildAnswer();
    buildButtons();
    buildTimers();
}

void GameWindow::buildHouse() {
    QWidget* c = client();
    // The ground the house stands on.
    auto* ground = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Sol"));
    ground->setFill(QColor(60, 160, 60));
    ground->setBorder(QColor(30, 100, 30), 1);
    pim::place(ground, kHouseLeft - 300, kGroundTop + kFloorHeight, kHouseWidth + kShaftWidth + 600, 200);

    // The roof over the top floor: one per number of floors, only that one shown.
    for (int k = 1; k <= kMaxFloors; ++k) {
        // There is one roof per possible house height, placed 450 units above the top of floor k,
        // and startTurn shows only one of them. Object names count from 0 while k counts from 1.
        auto* roof = new pim::PictureBox(c, QStringLiteral("Toit(%1)").arg(k - 1));
        roof->setPicture(roofPicture());
        roof->setStretch(true);
        pim::place(roof, kHouseLeft - 150, floorTop(k) - 450, kHouseWidth + kShaftWidth + 300, 450);
        roof->hide();
        m_roofs[size_t(k - 1)] = roof;
    }

    // The shaft, a piece per lift position, and the floors of the house.
    for (int k = 0; k <= kMaxFloors; ++k) {
        // There are ten shaft pieces, with k = 0 the ground slot; only that one is visible until
        // startTurn shows pieces 0..n.
        auto* piece = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Gaine(%1)").arg(k));
        piece->setFill(QColor(90, 90, 100));
        piece->setBorder(QColor(40, 40, 40), 1);
        pim::place(piece, kShaftLeft, floorTop(k), kShaftWidth, kFloorHeight);
        piece->setVisible(k == 0);
        m_shaft[size_t(k)] = piece;
    }
    for (int k = 1; k <= kMaxFloors; ++k) {
        auto* f = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("etage(%1)").arg(k - 1));
        f->setFill(QColor(255, 245, 200));
        f->setBorder(QColor(255, 0, 0), 3);
        pim::place(f, kHouseLeft, floorTop(k), kHouseWidth, kFloorHeight);
        f->hide();
        m_floors[size_t(k - 1)] = f;
    }

    // The lift: Image1(0) at the ground, Image1(k) in floor k.
    for (int k = 0; k <= kMaxFloors; ++k) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Image1(%1)").arg(k));
        p->setPicture(liftPicture());
        // The pictures let mouse clicks through, so they never take a click meant for a widget
        // underneath.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Each lift picture is centred across the shaft, 30 units under the floor's top: x = 5250
        // + (900 - 540) / 2 = 5430.
        pim::place(p, kShaftLeft + (kShaftWidth - kPictureSide) / 2, floorTop(k) + 30, kPictureSide, kPictureSide);
        p->setVisible(k == 0);
        m_lifts[size_t(k)] = p;
    }
    // The character, one picture per floor, beside the lift door.
    for (int k = 1; k <= kMaxFloors; ++k) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Image2(%1)").arg(k - 1));
        p->setPicture(characterPicture());
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Each character picture stands left of the shaft with a 240-unit gap: x = 5250 - 540 -
        // 240 = 4470, beside the lift of its floor.
        pim::place(p, kShaftLeft - kPictureSide - 240, floorTop(k) + 30, kPictureSide, kPictureSide);
        p->hide();
        m_characters[size_t(k - 1)] = p;
    }
}

void GameWindow::buildRockets() {
    QWidget* c = client();
    // The rockets: eight waiting in their blue frame, the flight path up the left edge.
    auto* rocketFrame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("CadreFusees"));
    rocketFrame->setFill(QColor(200, 225, 255));
    rocketFrame->setBorder(QColor(0, 0, 255), 3);
    pim::place(rocketFrame, kWaitFrameLeft, kWaitFrameTop, 1500, 2800);
    for (int i = 0; i < kWaitingRockets; ++i) {
        auto* p = new pim::PictureBox(c, QStringLiteral("fusee(%1)").arg(i));
        p->setPicture(rocketPicture());
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The waiting rockets form two columns of four: i / 4 picks the column and i % 4 the row,
        // so rocket 5 lands at x 1550, y 4700.
        pim::place(p, kWaitFrameLeft + 150 + (i / 4) * 650, kWaitFrameTop + 150 + (i % 4) * 650, kWaitSide, kWaitSide);
        m_waiting[size_t(i)] = p;
    }
    for (int i = 0; i < kFlightPositions; ++i) {
        auto* p = new pim::PictureBox(c, QStringLiteral("fusee(%1)").arg(kFlightFirst + i));
        p->setPicture(rocketPicture());
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Each flight position is 420 units above the previous one: position 0 is at y 6250,
        // position 13 at 790.
        pim::place(p, kFlightLeft, kFlightFoot - kFlightPitch * i, kRocketSide, kRocketSide);
        p->hide();
        m_flying[size_t(i)] = p;
    }
}

void GameWindow::buildKeypad() {
    QWidget* c = client();
    // The keypad: 1 to 3 on the top row, 7 to 9 on the bottom row.
    auto* pad = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Clavier"));
    pad->setFill(QColor(255, 0, 255));
    pad->setBorder(QColor(128, 0, 128), 2);
    pim::place(pad, kKeypadLeft, kKeypadTop, kKeypadSide, kKeypadSide);
    for (int i = 0; i < kMaxFloors; ++i) {
        auto* b = new QPushButton(QString::number(i + 1), c);
        b->setObjectName(QStringLiteral("bouton(%1)").arg(i));
        b->setFont(pim::boldFont(QStringLiteral("Arial"), 24));
        b->setFocusPolicy(Qt::NoFocus);
        // The keys sit three per row: i % 3 is the column and i / 3 the row, so digit 5 (i = 4)
        // sits in the middle at 7800, 2100.
        pim::place(b, kKeypadLeft + kKeyMargin + (i % 3) * kKeyPitch, kKeypadTop + kKeyMargin + (i / 3) * kKeyPitch,
                   kKeySide, kKeySide);
        b->hide();
        // The lambda passes the 0-based index; keypadClicked adds one to get the floor.
        connect(b, &QPushButton::clicked, this, [this, i] { keypadClicked(i); });
        m_keypad[size_t(i)] = b;
    }
}

void GameWindow::buildAnswer() {
    QWidget* c = client();
    // The answer in its green frame, and the right floor in red beside it after a mistake.
    auto* answerFrame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("CadreReponse"));
    answerFrame->setFill(QColor(0, 160, 0));
    answerFrame->setBorder(QColor(0, 90, 0), 2);
    pim::place(answerFrame, 6900, 3800, 1200, 1000);
    m_answer = new QLabel(QStringLiteral("?"), c);
    m_answer->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_answer, Qt::black, QColor(255, 255, 0), QStringLiteral("Arial"), 24, true);
    m_answer->setAlignment(Qt::AlignCenter);
    // The label sits inside the frame with a 90-unit margin on every side, so only a border of the
    // frame shows.
    pim::place(m_answer, 6990, 3890, 1020, 820);

    m_correction = new QLabel(c);
    m_correction->setObjectName(QStringLiteral("correc"));
    pim::styleLabel(m_correction, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 24, true);
    m_correction->setAlignment(Qt::AlignCenter);
    pim::place(m_correction, 8250, 3890, 1050, 820);
    m_correction->hide();
}

void GameWindow::buildButtons() {
    QWidget* c = client();
    // The go-up button: an up triangle.
    m_goUp = new QPushButton(QStringLiteral("▲"), c);
    m_goUp->setObjectName(QStringLiteral("monter"));
    QFont up(QStringLiteral("DejaVu Sans"));
    up.setPointSizeF(19.5);
    m_goUp->setFont(up);
    m_goUp->setFocusPolicy(Qt::NoFocus);
    m_goUp->setToolTip(QStringLiteral("Monter"));
    QPalette pal = m_goUp->palette();
    // Setting the same colour for both palette groups keeps the triangle green when the window
    // loses focus.
    pal.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 130, 0));
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0, 130, 0));
    m_goUp->setPalette(pal);
    pim::place(m_goUp, 7500, 5000, 1200, 800);
    m_goUp->hide();
    connect(m_goUp, &QPushButton::clicked, this, &GameWindow::goUp);

    createEar(6750, 100, 600, 600);

    m_greeting = new QLabel(c);
    m_greeting->setObjectName(QStringLiteral("Etiquette2"));
    pim::styleLabel(m_greeting, Qt::white, QColor(0, 0, 255), QStringLiteral("Arial"), 12, true);
    m_greeting->setAlignment(Qt::AlignCenter);
    pim::place(m_greeting, 6750, 750, 2550, 360);
    m_greeting->hide();

    createAbandonButton(QRect(7800, 150, 1500, 450))->setFont(pim::boldFont(QStringLiteral("Arial"), 10));

    createEndButtons(QRect(300, 150, 1800, 450), QRect(7800, 6300, 1500, 450));
    // A child named Shape1, if there is one, is given rounded corners; nothing happens otherwise.
    if (auto* yellow = findChild<pim::ShapeWidget*>(QStringLiteral("Shape1")))
        yellow->setKind(pim::ShapeWidget::RoundedRectangle);

    // "&Jouer": tiny and hidden; it starts each turn.
    m_play = new QPushButton(QStringLiteral("&Jouer"), c);
    m_play->setObjectName(QStringLiteral("Jouer"));
    pim::place(m_play, 300, 150, 60, 60);
    m_play->hide();
    // startGame and pauseTick reach startTurn through this button's click().
    connect(m_play, &QPushButton::clicked, this, &GameWindow::startTurn);
}

void GameWindow::buildTimers() {
    // The intervals given here are starting values only: goUp and climbTick set each timer's
    // interval again before starting it.
    m_pause = new pim::WindowTimer(this, kRightPauseMs, QStringLiteral("Minuterie1"));
    m_pause->onTick([this] { pauseTick(); });
    m_climb = new pim::WindowTimer(this, kFirstClimbMs, QStringLiteral("Minuterie2"));
    m_climb->onTick([this] { climbTick(); });
    m_flight = new pim::WindowTimer(this, kFlightMs, QStringLiteral("Minuterie3"));
    m_flight->onTick([this] { flightTick(); });
}

pim::PictureBox* GameWindow::rocket(int i) const {
    // Maps the indices used in the rocket object names: 0..7 are the waiting rockets and 10..23
    // the flight positions. 8, 9 and any other value give nullptr.
    if (i >= 0 && i < kWaitingRockets)
        return m_waiting[size_t(i)];
    if (i >= kFlightFirst && i < kFlightFirst + kFlightPositions)
        return m_flying[size_t(i - kFlightFirst)];
    return nullptr;
}

int GameWindow::liftShown() const {
    // Returns the first visible lift picture, or -1 when none is shown.
    for (int k = 0; k <= kMaxFloors; ++k)
        if (!m_lifts[size_t(k)]->isHidden())
            return k;
    return -1;
}

void GameWindow::load() {
    pim::showMaximizedOnScreen(this);
    pim::AdaptToScreen(this, true, pim::ScreenReference::Lift);
    startGame();
}

void GameWindow::startGame() {
    // Timers stop first, so a tick left over from the previous game cannot act on the reset one.
    stopTimersAndFlight();
    m_over = false;
    m_greeting->hide();
    m_correction->hide();
    m_game.start(choice().floors);
    m_goUp->hide();
    // All eight waiting rockets come back, since right answers hid some during the last game.
    for (pim::PictureBox* r : m_waiting)
        r->show();
    abandonButton()->hide();
    setEndButtonsVisible(false);
    // Without a pupil the game ends as abandoned, so endGame reports no result.
    if (!askPupil()) {
        abandon();
        return;
    }
    if (pim::app().printerOption == 6) {
        m_greeting->setText(QStringLiteral("Bonjour ") + pim::app().pupilName);
        m_greeting->show();
    }
    playInstruction();
    // The click runs startTurn at once for turn 1.
    m_play->click();
}

void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    // Both the shared choice and the current game are updated, so the next startGame, which reads
    // choice(), plays the proposed floors.
    choice().floors = proposedFloors(rec.level, rec.score);
    m_game.setFloors(choice().floors);
}

void GameWindow::startTurn() {
    if (m_over)
        return;
    m_game.startTurn();
    // Game does not start a turn once the game is over; nothing on screen changes then.
    if (m_game.phase() != Game::Phase::Waiting)
        return;
    // Only the first turn swaps the Jouer and end buttons for the abandon button; later turns keep
    // it.
    if (m_game.turn() == 1) {
        m_play->hide();
        setEndButtonsVisible(false);
        abandonButton()->show();
    }
    const int n = m_game.floors();
    for (int k = 1; k <= kMaxFloors; ++k) {
        m_characters[size_t(k - 1)]->hide();
        // With n floors, floors 1..n are shown, and only roof n, which sits right above floor n.
        m_floors[size_t(k - 1)]->setVisible(k <= n);
        m_roofs[size_t(k - 1)]->setVisible(k == n);
    }
    for (int k = 0; k <= kMaxFloors; ++k)
        m_shaft[size_t(k)]->setVisible(k <= n);
    showLiftAt(0);
    m_answer->setText(QStringLiteral("?"));
    m_goUp->show();
    // The go-up button stays disabled until keypadClicked accepts a digit.
    m_goUp->setEnabled(false);
    m_characters[size_t(m_game.requestedFloor() - 1)]->show();
    setKeypad(true, true);
}

void GameWindow::keypadClicked(int i) {
    // Game::choose turns down digits outside Waiting or above the floor count, so a click during
    // the climb changes nothing.
    if (m_over || !m_game.choose(i + 1))
        return;
    m_answer->setText(QString::number(i + 1));
    m_goUp->setEnabled(true);
}

void GameWindow::goUp() {
    if (m_over || !m_game.goUp())
        return;
    // Pressed once a turn: the turn is on its way to its judging.
    m_goUp->setEnabled(false);
    setKeypad(true, false);
    // The first tick comes after 100 ms and the later ones every 1000 ms. Choosing floor 2 moves
    // the lift at 0.1 s and 1.1 s and judges the turn at 2.1 s.
    m_climb->setInterval(kFirstClimbMs);
    m_climb->start();
}

void GameWindow::climbTick() {
    switch (m_game.climbTick()) {
    case Game::Climb::Ignored:
        m_climb->stop();
        return;
    case Game::Climb::Moved:
        showLiftAt(m_game.liftFloor());
        pim::Beep(1);
        m_climb->setInterval(kClimbMs);
        return;
    case Game::Climb::Right:
        m_climb->stop();
        // One waiting rocket disappears per right answer, the one whose index is the turn number
        // minus one.
        m_waiting[size_t(m_game.turn() - 1)]->hide();
        for (pim::PictureBox* r : m_flying)
            r->hide();
        // The flight starts again from its foot, whatever an earlier flight left visible.
        m_flightPos = 0;
        m_flying[0]->show();
        m_flight->setInterval(kFlightMs);
        m_flight->start();
        m_pause->setInterval(kRightPauseMs);
        break;
    case Game::Climb::Wrong:
        m_climb->stop();
        m_correction->setText(QString::number(m_game.requestedFloor()));
        m_correction->show();
        pim::Beep(kWrongBeeps);
        // A wrong answer pauses longer, 4000 ms against 2500 ms, while the right floor stays shown
        // in red.
        m_pause->setInterval(kWrongPauseMs);
        break;
    }
    // Only Right and Wrong reach this line; both start the pause whose tick moves on.
    m_pause->start();
}

void GameWindow::flightTick() {
    // Each tick hides the current position and shows the next one. After position 13 the counter
    // reaches 14, is set to -1 and the timer stops, so a flight lasts 14 ticks, 1.4 s, inside the
    // 2.5 s pause.
    if (m_flightPos >= 0 && m_flightPos < kFlightPositions)
        m_flying[size_t(m_flightPos)]->hide();
    m_flightPos += 1;
    if (m_flightPos >= 0 && m_flightPos < kFlightPositions) {
        m_flying[size_t(m_flightPos)]->show();
        return;
    }
    m_flightPos = -1;
    m_flight->stop();
}

void GameWindow::pauseTick() {
    // The timer is stopped at once, so each judged turn gets a single pause tick.
    m_pause->stop();
    // The red correction of a wrong turn is cleared before the next turn or the end.
    m_correction->hide();
    switch (m_game.advance()) {
    case Game::Next::NextTurn:
        m_play->click();
        break;
    case Game::Next::GameOver:
        endGame();
        break;
    case Game::Next::Ignored:
        break;
    }
}

void GameWindow::abandon() {
    // The guard keeps a second abandon, or one after the end, from ending the game twice.
    if (m_over)
        return;
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    stopTimersAndFlight();
    m_over = true;
    m_answer->setText(QStringLiteral("Fin"));
    setKeypad(false, false);
    m_goUp->setEnabled(false);
    abandonButton()->hide();
    setEndButtonsVisible(true);
    if (m_game.abandoned())
        return;

    const int floors = m_game.floors();
    const int successes = m_game.successes();
    // turns is a copy of the records at this moment. It is captured by value with floors and
    // successes, so the sheet lambda does not read the Game object later.
    const auto turns = m_game.turns();
    pim::GameResult result;
    result.won = m_game.won();
    result.score = successes;
    result.level = floors;
    result.handoff = handOff(floors);
    result.sheet = [floors, successes, turns] {
        SheetData d;
        // The pupil is read when the sheet is built, not when the game ended.
        d.pupil = pim::SheetPupil::current();
        d.floors = floors;
        d.turns = turns;
        d.successes = successes;
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

void GameWindow::stopTimersAndFlight() {
    stopGameTimers();
    m_flightPos = -1;
    for (pim::PictureBox* r : m_flying)
        r->hide();
}

void GameWindow::showLiftAt(int k) {
    // Exactly one lift picture is visible for k in 0..9; any other k hides them all.
    for (int j = 0; j <= kMaxFloors; ++j)
        m_lifts[size_t(j)]->setVisible(j == k);
}

void GameWindow::setKeypad(bool visible, bool enabled) {
    const int n = m_game.floors();
    for (int i = 0; i < kMaxFloors; ++i) {
        QPushButton* b = m_keypad[size_t(i)];
        // Keys above the floor count stay hidden, and a hidden key is never left enabled.
        const bool shown = visible && i < n;
        b->setVisible(shown);
        b->setEnabled(shown && enabled);
    }
}

}  // namespace grimpeau
