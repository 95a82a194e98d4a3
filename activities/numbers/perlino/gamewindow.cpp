/*
 * Shows a Perlino game and passes the child's clicks to a Game. startGame resets the widgets, asks
 * for a pupil and starts the Game. Each turn then runs startTurn, a blink cycle of two timers that
 * switch the dice between blue and yellow, then showRoll, and openTurn before the 41 squares are
 * enabled. A click goes through squareClicked to Game::click. The mouse is drawn as a square's
 * picture, while the separate token box stands only on the start square until the first judged
 * click. endGame stops the timers and, for a game that was not abandoned, hands a GameResult to
 * finishGame.
 */
#include "gamewindow.h"

#include "pictures/dice.h"
#include "units.h"

#include <QAction>
#include <QFrame>

namespace perlino {

namespace {
// The track: squares of 810 units, 900 apart, on a grid of 10 × 7 from the top left.
constexpr int kTrackLeft = 300, kTrackTop = 900, kPitch = 900, kSquareSide = 810;
// The dice: one in the middle of the panel on the right, or two side by side.
constexpr int kDieTop = 1800, kDieSide = 1020;
// These are the two-dice positions; kOneDieLeft lies halfway between them, 570 units from each.
constexpr int kDieLeft[2] = {9480, 10620};
constexpr int kOneDieLeft = 10050;

const QColor kSquareGround(255, 248, 220);
const QColor kStartGround(170, 230, 170);
const QColor kArrivalGround(255, 215, 90);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

// Positions are in layout units given to pim::place. Square 40 lies in cell (4,4), so its left is
// 300 + 900×4 = 3900 and its top is 900 + 900×4 = 4500.
int squareLeft(int k) { return kTrackLeft + kPitch * squareCell(k).col; }
int squareTop(int k) { return kTrackTop + kPitch * squareCell(k).row; }

QLabel* trackLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    pim::styleLabel(l, QColor(0, 0, 128), {}, QStringLiteral("Arial"), 10, true);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
}  // namespace

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Mathématiques : Perlino "));
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    auto* depart = trackLabel(QStringLiteral(" DEPART"), QStringLiteral("Depart"), c);
    pim::place(depart, kTrackLeft - 300, kTrackTop - 450, kSquareSide + 600, 420);
    auto* arrivee = trackLabel(QStringLiteral(" ARRIVEE"), QStringLiteral("Arrivee"), c);
    pim::place(arrivee, squareLeft(kArrival) - 450, squareTop(kArrival) - 450, kSquareSide + 900, 420);

    // Squares start disabled, and only blinkOff enables them once the roll is shown. Each click
    // handler captures its own square number k.
    for (int k = 0; k < kSquares; ++k) {
        auto* s = new pim::PictureBox(c, QStringLiteral("Dessin1(%1)").arg(k));
        s->setPicture(squarePicture());
        s->setBackground(k == 0 ? kStartGround : k == kArrival ? kArrivalGround : kSquareGround);
        s->setBorder(QColor(60, 60, 60), 2);
        s->setCursor(Qt::PointingHandCursor);
        s->setEnabled(false);
        pim::place(s, squareLeft(k), squareTop(k), kSquareSide, kSquareSide);
        connect(s, &pim::PictureBox::clicked, this, [this, k] { squareClicked(k); });
        m_squares[size_t(k)] = s;
    }
    // The token on the start square, drawn apart until the first move.
    m_token = new pim::PictureBox(c, QStringLiteral("pion(0)"));
    m_token->setPicture(mousePicture());
    // The token ignores the mouse, so a click on the start square reaches the square box beneath
    // it.
    m_token->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_token, squareLeft(0) + 30, squareTop(0) + 30, kSquareSide - 60, kSquareSide - 60);

    // Each die has a digit label and a face box on the same rectangle; showRoll shows one or the
    // other depending on the dots setting.
    for (int i = 0; i < 2; ++i) {
        auto* l = new QLabel(c);
        l->setObjectName(QStringLiteral("Etiquette1(%1)").arg(i));
        pim::styleLabel(l, Qt::white, kBlue, QStringLiteral("Arial"), 24, true);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        l->setLineWidth(2);
        pim::place(l, kDieLeft[i], kDieTop, kDieSide, kDieSide);
        l->hide();
        m_labels[size_t(i)] = l;

        auto* f = new pim::PictureBox(c, QStringLiteral("face(%1)").arg(i == 0 ? 0 : 8));
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(f, kDieLeft[i], kDieTop, kDieSide, kDieSide);
        f->hide();
        m_faces[size_t(i)] = f;
    }

    m_endLabel = new QLabel(c);
    m_endLabel->setObjectName(QStringLiteral("Etiquette4"));
    pim::styleLabel(m_endLabel, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 24, true);
    m_endLabel->setAlignment(Qt::AlignCenter);
    pim::place(m_endLabel, 9360, 3300, 2520, 780);
    m_endLabel->hide();

    createEar(10200, 300, 900, 900);
    createEndButtons(QRect(9720, 5100, 1800, 600), QRect(9720, 6300, 1800, 600), true);
    menuButton()->setText(QStringLiteral("Menu"));

    m_abandon = addTopAction(QStringLiteral("&Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });

    // Each timer stops itself in its tick handler, so each start gives a single tick: the blink
    // halves come after kBlinkMs, and the wrong-move redraw after kRedrawMs.
    m_blinkOn = new pim::WindowTimer(this, kBlinkMs, QStringLiteral("Minuterie1"));
    m_blinkOn->onTick([this] { blinkOn(); });
    m_blinkOff = new pim::WindowTimer(this, kBlinkMs, QStringLiteral("Minuterie2"));
    m_blinkOff->onTick([this] { blinkOff(); });
    m_redraw = new pim::WindowTimer(this, kRedrawMs, QStringLiteral("Minuterie3"));
    m_redraw->onTick([this] { redrawTick(); });
}

void GameWindow::startGame() {
    // Timers are stopped first, so a tick left over from the last game cannot act on this one.
    stopGameTimers();
    setSquaresEnabled(false);
    for (pim::PictureBox* s : m_squares)
        s->setPicture(squarePicture());
    m_token->show();
    m_token->raise();
    m_abandon->setEnabled(true);
    setEndButtonsVisible(false);
    m_endLabel->hide();
    for (int i = 0; i < 2; ++i) {
        m_labels[size_t(i)]->hide();
        m_faces[size_t(i)]->hide();
    }
    setWindowTitle(QStringLiteral("Mathématiques : Perlino "));
    // The level is reset to 0; only applyLevelProposal sets one, and endGame reports whatever
    // value it holds.
    m_level = 0;

    // Without a pupil the game is started and abandoned at once, so endGame shows "Abandon" and
    // reports no result.
    if (!askPupil()) {
        m_game.start(settings());
        m_game.abandon();
        endGame();
        return;
    }
    if (!pim::app().pupilName.isEmpty())
        setWindowTitle(QStringLiteral("Bonjour ") + pim::app().pupilName);
    m_game.start(settings());
    // One die sits in the middle of the panel, two side by side. The window may have been rescaled to
    // the screen: the second die, which never moves, gives the scale.
    const bool two = m_game.gameSettings().dice == 2;
    const double scale = m_faces[1]->width() / double(pim::px(kDieSide));
    // The shift is the distance from die 1 to die 0's place, 1140 units with two dice or 570 with
    // one, converted to pixels, scaled and rounded to the nearest pixel.
    const int shift = int((two ? kDieLeft[1] - kDieLeft[0] : kDieLeft[1] - kOneDieLeft) / double(pim::kUnitsPerPixel) * scale + 0.5);
    for (QWidget* w : {static_cast<QWidget*>(m_labels[0]), static_cast<QWidget*>(m_faces[0])})
        w->move(m_faces[1]->x() - shift, m_faces[1]->y());
    playInstruction();
    startTurn();
}

void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    m_level = proposedLevel(rec);
    settings() = settingsForLevel(m_level, settings());
}

void GameWindow::startTurn() {
    // Game::startTurn runs first, so the kept or new roll is ready before the dice blink. The
    // squares stay disabled until the blinking ends.
    m_game.startTurn();
    setSquaresEnabled(false);
    const int dice = m_game.gameSettings().dice;
    for (int i = 0; i < 2; ++i) {
        m_faces[size_t(i)]->hide();
        m_labels[size_t(i)]->setText(QString());
        m_labels[size_t(i)]->setVisible(i < dice);
    }
    setDisplayColour(kBlue);
    m_blinks = 0;
    // kBlinks rounds of blinkOn and then blinkOff, each one timer interval apart, come before the
    // roll shows.
    m_blinkOn->start();
}

void GameWindow::blinkOn() {
    m_blinkOn->stop();
    // Each tick checks finished, so an abandon during the blinking ends the cycle.
    if (m_game.finished())
        return;
    setDisplayColour(kYellow);
    m_blinkOff->start();
}

void GameWindow::blinkOff() {
    m_blinkOff->stop();
    if (m_game.finished())
        return;
    m_blinks += 1;
    setDisplayColour(kBlue);
    if (m_blinks < kBlinks) {
        m_blinkOn->start();
        return;
    }
    // openTurn comes before the squares are enabled, so the Game is already waiting when an
    // enabled square is clicked.
    showRoll();
    m_game.openTurn();
    setSquaresEnabled(true);
}

void GameWindow::showRoll() {
    const Roll& r = m_game.roll();
    const int values[2] = {r.first, r.second};
    const int dice = m_game.gameSettings().dice;
    const bool dots = m_game.gameSettings().dots;
    // With one die only the first value is shown; second is 0 and is never displayed.
    for (int i = 0; i < dice; ++i) {
        if (dots) {
            m_labels[size_t(i)]->hide();
            m_faces[size_t(i)]->setPicture(pim::dieFacePicture(values[i]));
            m_faces[size_t(i)]->show();
            m_faces[size_t(i)]->raise();
        } else {
            m_labels[size_t(i)]->setText(QString::number(values[i]));
            m_labels[size_t(i)]->show();
        }
    }
}

void GameWindow::squareClicked(int k) {
    if (k < 0 || k >= kSquares || !m_game.waitingForClick())
        return;
    const Game::Move move = m_game.click(k);
    if (move == Game::Move::Ignored)
        return;
    // The token box is hidden for good once a click is judged; from then on the mouse is drawn as
    // the picture of a square.
    m_token->hide();
    setSquaresEnabled(false);
    const int previous = m_game.previous();
    // Every judged move clears the previous square and gives the clicked square the mouse; on a
    // wrong move, wrongMove swaps them back.
    m_squares[size_t(previous)]->setPicture(squarePicture());
    m_squares[size_t(k)]->setPicture(mousePicture());
    switch (move) {
    case Game::Move::Wrong:
    case Game::Move::Lost:
        wrongMove(k);
        break;
    case Game::Move::Won:
        endGame();
        break;
    case Game::Move::Right:
    case Game::Move::Ignored:
        break;
    }
    // After a loss or a win the game is finished, so no new turn starts.
    if (!m_game.finished())
        startTurn();
}

void GameWindow::wrongMove(int k) {
    pim::Beep(kWrongBeeps);
    const int previous = m_game.previous();
    m_squares[size_t(k)]->setPicture(squarePicture());
    m_squares[size_t(previous)]->setPicture(mousePicture());
    // This is the square the roll would have reached: previous 12 with total 5 gives 17.
    // redrawTick resets it to empty one tick later unless the mouse stands there.
    m_redrawSquare = previous + m_game.roll().total;
    m_redraw->start();
    // The die boxes are emptied, so endGame hides them if this wrong move lost the game.
    clearDisplay();
    if (m_game.finished())
        endGame();
}

void GameWindow::redrawTick() {
    m_redraw->stop();
    // Out-of-range values, such as the −1 left after an earlier tick, are skipped.
    if (m_redrawSquare >= 0 && m_redrawSquare < kSquares && m_redrawSquare != m_game.position())
        m_squares[size_t(m_redrawSquare)]->setPicture(squarePicture());
    m_redrawSquare = -1;
}

void GameWindow::abandon() {
    if (m_game.finished())
        return;
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    stopGameTimers();
    setSquaresEnabled(false);
    m_abandon->setEnabled(false);
    // A die box that shows no roll (abandoned while the dice blink, or cleared by the last wrong move)
    // goes with the turn that will not come.
    for (QLabel* l : m_labels)
        if (l->text().isEmpty())
            l->hide();
    m_endLabel->setText(m_game.endText());
    m_endLabel->show();
    m_endLabel->raise();
    setEndButtonsVisible(true);
    // An abandoned game reports no result.
    if (m_game.abandoned())
        return;

    const Settings played = m_game.gameSettings();
    const int errors = m_game.errors();
    pim::GameResult result;
    result.won = m_game.won();
    // A won game scores kWonScore, the score that proposedLevel rewards with a level up.
    result.score = result.won ? kWonScore : 0;
    result.level = m_level;
    result.handoff = handOff(played);
    // The lambda captures copies of the settings and the error count, and reads the current pupil
    // only when it is called.
    result.sheet = [played, errors] {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.settings = played;
        d.errors = errors;
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

void GameWindow::setSquaresEnabled(bool enabled) {
    for (pim::PictureBox* s : m_squares)
        s->setEnabled(enabled);
}

void GameWindow::setDisplayColour(const QColor& c) {
    for (QLabel* l : m_labels)
        pim::setBackground(l, c);
}

void GameWindow::clearDisplay() {
    for (int i = 0; i < 2; ++i) {
        m_labels[size_t(i)]->setText(QString());
        m_faces[size_t(i)]->hide();
    }
}

int GameWindow::mouseSquare() const {
    // Scans for the square whose picture is the mouse. Before the first judged click the mouse is
    // the separate token, so the scan returns −1.
    for (int k = 0; k < kSquares; ++k)
        if (m_squares[size_t(k)]->pictureName() == mousePicture())
            return k;
    return -1;
}

}  // namespace perlino
