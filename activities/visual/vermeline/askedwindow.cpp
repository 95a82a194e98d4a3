/*
 * Runs a game window in which the pupil points at the colour named aloud among squares placed at
 * fixed spots. startGame asks the name with tracking paused, then starts m_game. playTurn paints
 * each square from the turn's colours and plays the instruction and the asked colour.
 * squareClicked passes each click to AskedGame and answers with the face, the label and a beep.
 * Once the turn is decided, Minuterie1 pauses and then calls playTurn again. m_turnSerial grows
 * with each turn so code after a blocking sound can tell whether its turn is still current.
 * endGame stops every timer and, unless the game was abandoned, hands a result built from a copy
 * of the game to finishGame.
 */
#include "askedwindow.h"

#include "pictures/catalogue.h"
#include "units.h"


namespace vermeline {

namespace {
// Side of a square in the same units as the spots, as passed to pim::place.
constexpr int kSide = 975;
const QColor kGround(70, 110, 160);
const QColor kFound(128, 128, 128);

// Tracking follows the first game only: while this game asks the name and ends, the program behaves
// as without tracking (no pupil searched, nothing recorded), and the option comes back afterwards.
class TrackingPaused {
public:
    // Saves the tracking option and sets it to 0. The destructor puts the saved value back, so
    // tracking is off exactly for the enclosing scope.
    TrackingPaused() : m_saved(pim::app().trackingOption) { pim::app().trackingOption = 0; }
    ~TrackingPaused() { pim::app().trackingOption = m_saved; }
    TrackingPaused(const TrackingPaused&) = delete;
    TrackingPaused& operator=(const TrackingPaused&) = delete;
private:
    int m_saved;
};

// The squares scattered over the window, clear of the label, the face, the ear and the buttons.
constexpr int kSpots[kSquares][2] = {
    {600, 1800},  {2760, 1320}, {5040, 1920}, {7440, 1440},  {9720, 2040}, {1320, 3780},
    {3720, 3420}, {6240, 3900}, {8640, 3600}, {600, 5640},   {2880, 5820}, {9960, 5400},
};
}  // namespace

AskedColourWindow::AskedColourWindow() {
    setObjectName(QStringLiteral("AskedColourWindow"));
    setWindowTitle(QStringLiteral("Pointer la couleur demandée"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(kGround);
    QWidget* c = client();

    for (int i = 0; i < kSquares; ++i) {
        const int left = kSpots[i][0], top = kSpots[i][1];
        auto* f = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("cadr(%1)").arg(i));
        f->setBorder(QColor(255, 140, 0), 6);
        // The frame reaches 150 units beyond the square on each side. It is shown only around
        // squares left unfound on a lost turn.
        pim::place(f, left - 150, top - 150, kSide + 300, kSide + 300);
        f->hide();
        m_frames[size_t(i)] = f;
        auto* sq = new pim::PictureBox(c, QStringLiteral("forme(%1)").arg(i));
        sq->setBackground(kFound);
        sq->setBorder(Qt::black, 2);
        sq->setCursor(Qt::PointingHandCursor);
        pim::place(sq, left, top, kSide, kSide);
        sq->hide();
        // Squares stay hidden and disabled until playTurn shows them.
        sq->setEnabled(false);
        // Each square captures its own index, so a click reports which square it was.
        connect(sq, &pim::PictureBox::clicked, this, [this, i] { squareClicked(i); });
        m_squares[size_t(i)] = sq;
    }

    m_label = new QLabel(c);
    m_label->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_label, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 24, true);
    m_label->setAlignment(Qt::AlignCenter);
    pim::place(m_label, 2400, 240, 7200, 720);

    const QString faces[2] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content")};
    for (int k = 0; k < 2; ++k) {
        auto* face = new pim::PictureBox(c, k ? QStringLiteral("ok") : QStringLiteral("neutre"));
        face->setPicture(faces[k]);
        // The faces let mouse clicks pass through them.
        face->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(face, 6000, 5760, 1080, 1080);
        face->hide();
        (k ? m_happy : m_neutral) = face;
    }

    createEar(10680, 240, 900, 900);
    // The ear says the instruction and then the colour asked.
    ear()->disconnect(this);
    connect(ear(), &pim::PictureBox::clicked, this, &AskedColourWindow::listen);

    createAbandonButton(QRect(9360, 7560, 2160, 600));

    createEndButtons(QRect(3240, 7560, 1920, 600), QRect(5760, 7560, 1920, 600), true);

    m_minuterie1 = new pim::WindowTimer(this, 1000, QStringLiteral("Minuterie1"));
    m_minuterie1->onTick([this] {
        m_minuterie1->stop();
        playTurn();
    });
}

void AskedColourWindow::listen() {
    pim::PictureBox* e = ear();
    if (!e || !e->isEnabled())
        return;
    e->setEnabled(false);
    // The instruction blocks while it plays. If the turn changed or the game ended meanwhile, the
    // colour is not named.
    const int serial = m_turnSerial;
    pim::PlaySound(QStringLiteral("coulcons.wav"), true);
    if (m_game.turn() >= 1 && !m_game.finished() && serial == m_turnSerial)
        pim::PlaySound(QStringLiteral("%1.wav").arg(m_game.asked()), true);
    minson()->start();
}

void AskedColourWindow::load() {
    // The base window loads with tracking off.
    TrackingPaused paused;
    pim::GameWindow::load();
}

void AskedColourWindow::setSquaresEnabled(bool on) {
    for (pim::PictureBox* s : m_squares)
        s->setEnabled(on);
}

void AskedColourWindow::setFace(bool happy) {
    m_neutral->setVisible(!happy);
    m_happy->setVisible(happy);
}

void AskedColourWindow::startGame() {
    stopGameTimers();
    setEndButtonsVisible(false);
    abandonButton()->hide();
    setSquaresEnabled(false);
    for (pim::ShapeWidget* f : m_frames)
        f->hide();
    bool named = false;
    {
        TrackingPaused paused;
        named = askPupil();
    }
    // With no name, a game is started and abandoned at once, so endGame shows the end buttons and
    // records nothing.
    if (!named) {
        m_game.start(settings().selected);
        m_game.abandon();
        endGame();
        return;
    }
    m_game.start(settings().selected);
    playTurn();
}

void AskedColourWindow::playTurn() {
    // The serial grows before any sound plays, so a blocking sound from the previous turn sees
    // that its turn is over.
    ++m_turnSerial;
    m_game.nextTurn();
    if (m_game.finished()) {
        endGame();
        return;
    }
    setFace(false);
    m_label->setText(QStringLiteral("Pointe la couleur demandée"));
    for (pim::ShapeWidget* f : m_frames)
        f->hide();
    for (int i = 0; i < kSquares; ++i) {
        m_squares[size_t(i)]->setBackground(askedColour(m_game.squareColour(i)).colour);
        m_squares[size_t(i)]->setToolTip(askedColour(m_game.squareColour(i)).name);
        m_squares[size_t(i)]->show();
    }
    setSquaresEnabled(true);
    abandonButton()->show();
    if (m_game.turn() == 1) {
        const int serial = m_turnSerial;
        pim::PlaySound(QStringLiteral("coulcons.wav"), true);
        // The child may have left this turn during the instruction ("Abandonner", then perhaps
        // "Rejouer"): the colour of a turn that is over is never named.
        if (serial != m_turnSerial || m_game.abandoned())
            return;
    }
    pim::PlaySound(QStringLiteral("%1.wav").arg(m_game.asked()), true);
}

void AskedColourWindow::squareClicked(int i) {
    switch (m_game.click(i)) {
    case AskedGame::Click::Ignored:
        return;
    case AskedGame::Click::Exact:
    case AskedGame::Click::TurnWon: {
        // A found square turns grey and is disabled, so it cannot be clicked twice.
        m_squares[size_t(i)]->setBackground(kFound);
        m_squares[size_t(i)]->setEnabled(false);
        setFace(true);
        // A won turn pauses 1000 ms before the next turn. A lost one pauses 3000 ms while frames
        // mark the squares that were missing.
        if (m_game.decided()) {
            // The turn is won: the squares rest until the next turn.
            setSquaresEnabled(false);
            m_label->setText(QStringLiteral("Bravo !"));
            m_minuterie1->setInterval(1000);
            m_minuterie1->start();
        } else {
            m_label->setText(QStringLiteral("Exact"));
        }
        return;
    }
    case AskedGame::Click::Wrong:
    case AskedGame::Click::TurnLost:
        setFace(false);
        m_label->setText(QStringLiteral("Erreur"));
        pim::Beep(1);
        if (m_game.decided()) {
            setSquaresEnabled(false);
            for (int k : m_game.missing())
                m_frames[size_t(k)]->show();
            m_minuterie1->setInterval(3000);
            m_minuterie1->start();
        }
        return;
    }
}

void AskedColourWindow::abandonClicked() {
    // The pause before the next turn ends with the game: nothing plays on after an abandon.
    stopGameTimers();
    m_game.abandon();
    endGame();
}

void AskedColourWindow::endGame() {
    stopGameTimers();
    setSquaresEnabled(false);
    setEndButtonsVisible(true);
    abandonButton()->hide();
    // An abandoned game shows only the end buttons, and nothing is handed on.
    if (m_game.abandoned())
        return;
    m_label->setText(QStringLiteral("Fin de la partie"));
    pim::GameResult r;
    r.won = m_game.won();
    r.score = m_game.score();
    r.handoff = m_game.handOff();
    // The sheet closure holds its own copy, so it reads the game as it ended even after Rejouer
    // restarts m_game.
    const AskedGame g = m_game;
    r.sheet = [g] { return g.sheet(pim::SheetPupil::current()); };
    // finishGame runs with tracking off, so this game is not recorded for the pupil.
    TrackingPaused paused;
    finishGame(r);
}

}  // namespace vermeline
