/*
 * Builds the game screen in design units and drives a Game through mouse drags, buttons and two
 * one-shot timers. After load, the start timer calls startGame, which asks for the pupil and opens
 * turn one. Each turn the 22 supply pictures show the turn's object; mouse events on them pass
 * through eventFilter into beginDrag, dragTo and dropAt, and every accepted drop is counted by
 * Game::place. OK calls validate, which marks the turn's cell and starts the next-turn timer; when
 * Game::startTurn refuses, endGame passes the result on. The drag state is m_dragged, -1 when no
 * drag runs, with m_dragFrom for snapping back, and m_home holds each picture's starting place.
 */
#include "gamewindow.h"

#include "ecran.h"
#include "random.h"
#include "units.h"

#include <QAction>
#include <QMenuBar>
#include <QMouseEvent>

namespace tassino {

namespace {
// The layout, in design units.
constexpr int kPictureSide = 780, kPitch = 900, kSupplyLeft = 300, kSupplyTop = 960;
// Also the scale for turning screen points back into design units in dropAt and boxPoint, so it
// must match the box placed in the constructor.
const QRect kBoxUnits(300, 2940, 9900, 4320);
// Cells sit 120 units in and 90 down inside the column, one every 630 units; the column is 8 × 630
// + 120 = 5160 units high.
constexpr int kColumnLeft = 10560, kColumnTop = 960, kCellHeight = 540, kCellPitch = 630;
const QColor kGrey(192, 192, 192);
const QColor kGreen(0, 200, 0);
const QColor kRed(230, 0, 0);

// A bordered label also gets a white background; without a border the background colour is left
// invalid.
QLabel* makeLabel(QWidget* parent, const QString& name, double points, bool border) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    pim::styleLabel(l, Qt::black, border ? QColor(Qt::white) : QColor(), QStringLiteral("Comic Sans MS"), points, true);
    l->setAlignment(Qt::AlignCenter);
    if (border)
        l->setStyleSheet(l->styleSheet() + QStringLiteral("QLabel { border: 2px solid black; }"));
    return l;
}
}  // namespace

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Tassino"));
    setClientBackground(kGrey);
    resize(pim::px(12000), pim::px(9000));

    m_abandon = addTopAction(QStringLiteral("Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });
    m_abandon->setEnabled(false);

    // The pool of objects a turn's picture is taken from, hidden.
    for (int k = 0; k < kObjects; ++k) {
        // These hidden boxes only supply picture names: startTurn reads the chosen object's name
        // from them.
        auto* o = new pim::PictureBox(client(), QStringLiteral("desaf(%1)").arg(k));
        o->setPicture(objectPicture(k));
        o->hide();
        m_objects[size_t(k)] = o;
    }
    m_marker = new pim::PictureBox(client(), QStringLiteral("Dessin4"));
    m_marker->setPicture(markerPicture());
    m_marker->hide();

    // The box, under the supply so that the pictures dropped in it lie on it.
    m_box = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, client(), QStringLiteral("Forme3"));
    m_box->setFill(Qt::white);
    m_box->setBorder(QColor(0, 0, 255), 4);
    // Mouse events pass through the box to whatever lies under the pointer.
    m_box->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_box, kBoxUnits.x(), kBoxUnits.y(), kBoxUnits.width(), kBoxUnits.height());

    // The progress column.
    m_column = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, client(), QStringLiteral("Colonne"));
    m_column->setFill(QColor(128, 128, 128));
    m_column->setBorder(Qt::black, 1);
    pim::place(m_column, kColumnLeft, kColumnTop, 900, kTurns * kCellPitch + 120);
    for (int t = 0; t < kTurns; ++t) {
        auto* c = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, client(), QStringLiteral("Forme1(%1)").arg(t));
        c->setFill(kGreen);
        c->setBorder(Qt::black, 1);
        pim::place(c, kColumnLeft + 120, kColumnTop + 90 + t * kCellPitch, 660, kCellHeight);
        c->hide();
        m_cells[size_t(t)] = c;
    }

    m_number = makeLabel(client(), QStringLiteral("Etiquette1"), 24, true);
    pim::place(m_number, 4200, 90, 3600, 780);
    m_countLabel = makeLabel(client(), QStringLiteral("Etiquette2"), 18, false);
    pim::place(m_countLabel, 10440, 6240, 1140, 900);

    for (int i = 0; i < kSupply; ++i) {
        auto* p = new pim::PictureBox(client(), QStringLiteral("Dessin1(%1)").arg(i));
        p->setBackground(Qt::white);
        p->setBorder(Qt::black, 1);
        p->setCursor(Qt::OpenHandCursor);
        // Two rows of eleven: picture 13 goes to column 2, row 1, that is x = 300 + 2 × 900 = 2100
        // and y = 960 + 900 = 1860.
        pim::place(p, kSupplyLeft + (i % 11) * kPitch, kSupplyTop + (i / 11) * kPitch, kPictureSide, kPictureSide);
        // Routes this picture's mouse events to eventFilter, which runs the drags.
        p->installEventFilter(this);
        p->hide();
        p->setEnabled(false);
        m_supply[size_t(i)] = p;
    }

    createEar(300, 60, 840, 840);

    m_eraser = new pim::PictureBox(client(), QStringLiteral("Dessin3"));
    m_eraser->setPicture(eraserPicture());
    m_eraser->setCursor(Qt::PointingHandCursor);
    m_eraser->setToolTip(QStringLiteral("Recommencer"));
    pim::place(m_eraser, 2700, 7440, 1080, 1080);
    m_eraser->hide();
    connect(m_eraser, &pim::PictureBox::clicked, this, &GameWindow::erase);

    m_ok = new QPushButton(QStringLiteral("&OK"), client());
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setFont(pim::boldFont(QStringLiteral("Arial"), 20));
    m_ok->setFocusPolicy(Qt::NoFocus);
    pim::place(m_ok, 4200, 7500, 2400, 960);
    m_ok->setEnabled(false);
    connect(m_ok, &QPushButton::clicked, this, &GameWindow::validate);

    createEndButtons(QRect(7500, 7620, 1800, 720), QRect(9900, 7620, 1500, 720), true);

    m_start = new pim::WindowTimer(this, 1000, QStringLiteral("Minuterie2"));
    // Stopping in the tick makes each timer fire once per start.
    m_start->onTick([this] {
        m_start->stop();
        startGame();
    });
    // validate sets the interval before each start: 2 seconds after a right answer, 5 after a
    // wrong one.
    m_next = new pim::WindowTimer(this, 2000, QStringLiteral("Minuterie1"));
    m_next->onTick([this] {
        m_next->stop();
        startTurn();
    });
}

void GameWindow::load() {
    pim::showMaximizedOnScreen(this);
    // If the window cannot be adapted to the screen, no game starts.
    if (!pim::AdaptToScreen(this, true))
        return;
    // Home positions are read only after adapting, so sendSupplyHome returns pictures to where
    // they sit on this screen.
    for (int i = 0; i < kSupply; ++i)
        m_home[size_t(i)] = m_supply[size_t(i)]->pos();
    m_start->start();
}

void GameWindow::startGame() {
    stopGameTimers();
    m_dragged = -1;
    m_abandon->setEnabled(true);
    pim::Randomize();
    setSupplyEnabled(false);
    setEndButtonsVisible(false);
    m_number->clear();
    m_countLabel->clear();
    m_ok->setEnabled(false);
    m_eraser->hide();
    for (pim::ShapeWidget* c : m_cells) {
        c->hide();
        c->setFill(kGreen);
    }
    Settings& s = settings();
    m_game.start(s.kind, s.q);
    // Ending at once makes over() true while the pupil is asked, so abandon, validate and
    // instructionSounds do nothing during the prompt.
    m_game.end(false);   // no turn answers while the name is asked

    if (!askPupil()) {
        // A fresh game with the chosen kind and Q is what endGame marks abandoned when no pupil is
        // given.
        m_game.start(s.kind, s.q);
        endGame(true);
        return;
    }
    if (pim::app().printerOption == 6 || pim::app().trackingOption == 1)
        setWindowTitle(QStringLiteral("Bonjour ") + pim::app().pupilName);
    // s is a reference, so any change made to the settings while the pupil was asked is what this
    // game uses.
    m_game.start(s.kind, s.q);
    startTurn();
}

// Writes the proposal into the shared settings, where the next startGame reads it.
void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    const Proposal p = proposalFor(rec);
    settings().kind = p.kind;
    settings().q = p.q;
}

void GameWindow::startTurn() {
    m_dragged = -1;
    m_countLabel->clear();
    // Pictures go home and hide before the Game is asked, so a finished game leaves none on
    // screen.
    sendSupplyHome();
    setSupplyVisible(false);
    m_number->clear();
    if (!m_game.startTurn()) {
        endGame(false);
        return;
    }
    // All 22 supply pictures take the turn's object, including after a wrong answer left markers
    // on some.
    const QString object = m_objects[size_t(m_game.object())]->pictureName();
    for (pim::PictureBox* p : m_supply)
        p->setPicture(object);
    if (m_game.kind() == Written)
        m_number->setText(QString::number(m_game.number()));
    setSupplyEnabled(true);
    setSupplyVisible(true);
    m_ok->setEnabled(true);
    m_eraser->show();
    m_eraser->setEnabled(true);
    ear()->setEnabled(true);
    // A spoken turn plays its instruction each turn; a written turn plays its instruction only on
    // turn 1 and later shows just the number.
    if (m_game.kind() == Spoken)
        playInstruction();
    else if (m_game.turn() == 1)
        pim::PlaySound(QStringLiteral("consigne1.wav"), true);
}

QStringList GameWindow::instructionSounds() const {
    // Empty while no game runs, such as during the pupil prompt or after the end.
    if (m_game.over())
        return {};
    return tassino::instructionSounds(m_game.kind(), m_game.turn(), m_game.number());
}

void GameWindow::erase() {
    // The enabled check stops a second click while a turn restarts.
    if (!m_eraser->isEnabled() || !m_game.turnOpen())
        return;
    m_eraser->hide();
    m_eraser->setEnabled(false);
    // Game::erase steps the turn back, so startTurn replays it with the same object and number,
    // pictures back home and the count at zero.
    if (m_game.erase())
        startTurn();
}

bool GameWindow::beginDrag(int i) {
    // One drag at a time, and only while a turn is open.
    if (i < 0 || i >= kSupply || !m_game.turnOpen() || m_dragged >= 0)
        return false;
    pim::PictureBox* p = m_supply[size_t(i)];
    // Pictures already dropped are disabled, so they cannot be picked up again.
    if (!p->isEnabled() || !p->isVisible())
        return false;
    m_dragged = i;
    m_dragFrom = p->pos();
    // Raised so the dragged picture is drawn above the box and the other pictures.
    p->raise();
    p->setCursor(Qt::ClosedHandCursor);
    return true;
}

void GameWindow::dragTo(const QPoint& clientPos) {
    if (m_dragged >= 0)
        m_supply[size_t(m_dragged)]->move(clientPos);
}

// Turns an offset inside the box in design units into a client point: with the box shown 990
// pixels wide, dx = 4950 lands 495 pixels right of its left edge.
QPoint GameWindow::boxPoint(int dx, int dy) const {
    const QRect g = m_box->geometry();
    return QPoint(g.x() + int(double(dx) * g.width() / kBoxUnits.width()),
                  g.y() + int(double(dy) * g.height() / kBoxUnits.height()));
}

void GameWindow::dropAt(const QPoint& clientPos) {
    if (m_dragged < 0)
        return;
    pim::PictureBox* p = m_supply[size_t(m_dragged)];
    // Cleared first so later events on this picture start no second drop.
    m_dragged = -1;
    p->setCursor(Qt::OpenHandCursor);
    // The drop point in design units, measured from the box as it is on this screen.
    const QRect g = m_box->geometry();
    // With the box shown at x = 30 and 990 pixels wide, a drop at client x = 1030 gives 300 + 1000
    // × 9900 / 990 = 10300, past 10000, and is refused. std::max keeps a zero-sized box from
    // dividing by zero.
    const QPoint units(kBoxUnits.x() + int(std::lround(double(clientPos.x() - g.x()) * kBoxUnits.width() / std::max(1, g.width()))),
                       kBoxUnits.y() + int(std::lround(double(clientPos.y() - g.y()) * kBoxUnits.height() / std::max(1, g.height()))));
    // A refused drop, or one past the supply's size, returns the picture to where the drag began
    // and counts nothing.
    if (!dropAccepted(kBoxUnits, units) || !m_game.place()) {
        p->move(m_dragFrom);
        return;
    }
    p->move(clientPos);
    // An accepted picture stays where it was dropped and is disabled, so it is counted once.
    p->setEnabled(false);
    p->setCursor(Qt::ArrowCursor);
    // The running count is shown only for a spoken number.
    if (m_game.kind() == Spoken)
        m_countLabel->setText(QString::number(m_game.count()));
}

bool GameWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* p = qobject_cast<pim::PictureBox*>(watched);
    // A watched object that is not a supply picture gives kSupply and goes to the base class.
    const int i = p ? int(std::find(m_supply.begin(), m_supply.end(), p) - m_supply.begin()) : kSupply;
    if (i < kSupply) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton)
                beginDrag(i);
            // Presses are consumed even when no drag starts, so the picture itself never handles
            // them.
            return true;
        }
        case QEvent::MouseMove:
            if (m_dragged == i)
                dragTo(client()->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
            return true;
        case QEvent::MouseButtonRelease:
            if (m_dragged == i && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                dropAt(client()->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()));
            return true;
        default:
            break;
        }
    }
    return pim::GameWindow::eventFilter(watched, event);
}

void GameWindow::validate() {
    // The enabled check stops OK from judging twice before the next turn.
    if (!m_ok->isEnabled())
        return;
    const Game::Answer a = m_game.validate();
    if (a == Game::Answer::None)
        return;
    // A drag still running is cancelled back to its start.
    if (m_dragged >= 0) {
        m_supply[size_t(m_dragged)]->move(m_dragFrom);
        m_dragged = -1;
    }
    m_ok->setEnabled(false);
    m_eraser->setEnabled(false);
    setSupplyEnabled(false);
    setSupplyVisible(false);
    // Clamped so the index stays within the eight cells.
    pim::ShapeWidget* c = m_cells[size_t(std::clamp(m_game.turn() - 1, 0, kTurns - 1))];
    if (a == Game::Answer::Right) {
        m_number->setText(QStringLiteral("Bravo"));
        c->setFill(kGreen);
        c->show();
        m_next->setInterval(2000);
        m_next->start();
        return;
    }
    m_number->setText(QStringLiteral("Erreur"));
    c->setFill(kRed);
    c->show();
    pim::PlaySound(wrongSound(), true);
    pim::PlaySound(numberSound(m_game.number()), true);
    // The sounds may let an abandon run; showing the correction then would cover the end screen.
    if (m_game.over())   // abandoned while the sounds played
        return;
    // The right quantity: the first n pictures show the marker.
    const QString marker = m_marker->pictureName();
    // The first n pictures, at most 22, show the marker wherever they now lie, whether dropped in
    // the box or at home.
    for (int k = 0; k < std::min(m_game.number(), kSupply); ++k)
        m_supply[size_t(k)]->setPicture(marker);
    setSupplyVisible(true);
    // Five seconds of the correction, counted once it is on the screen.
    m_next->setInterval(5000);
    m_next->start();
}

void GameWindow::abandon() {
    // Refused while no game runs, including during the pupil prompt, where the Game is already
    // ended.
    if (!m_abandon->isEnabled() || m_game.over())
        return;
    endGame(true);
}

void GameWindow::endGame(bool abandoned) {
    stopGameTimers();
    // Stops any sound still playing, such as the instruction or the correction.
    minson()->stop();
    ear()->setEnabled(false);
    if (m_dragged >= 0) {
        m_supply[size_t(m_dragged)]->move(m_dragFrom);
        m_dragged = -1;
    }
    m_game.end(abandoned);
    setSupplyEnabled(false);
    m_ok->setEnabled(false);
    m_eraser->hide();
    m_eraser->setEnabled(false);
    m_number->setText(abandoned ? QStringLiteral("Abandon") : QStringLiteral("Fin"));
    m_abandon->setEnabled(false);
    setEndButtonsVisible(true);
    // An abandoned game passes no result on.
    if (abandoned)
        return;

    // The copy, captured by value, lets the results sheet be built later from this game even after
    // m_game restarts.
    const Game played = m_game;
    pim::GameResult result;
    result.won = played.won();
    result.score = played.score();
    result.level = played.q();
    result.readBack = false;
    result.handoff = handOff(played.kind(), played.q());
    result.sheet = [played] {
        return resultsSheet(pim::SheetPupil::current(), played);
    };
    finishGame(std::move(result));
}

void GameWindow::setSupplyEnabled(bool on) {
    for (pim::PictureBox* p : m_supply)
        p->setEnabled(on);
}

void GameWindow::setSupplyVisible(bool on) {
    for (pim::PictureBox* p : m_supply)
        p->setVisible(on);
}

void GameWindow::sendSupplyHome() {
    // The positions were recorded in load, after the window was adapted to the screen.
    for (int i = 0; i < kSupply; ++i)
        m_supply[size_t(i)]->move(m_home[size_t(i)]);
}

}  // namespace tassino
