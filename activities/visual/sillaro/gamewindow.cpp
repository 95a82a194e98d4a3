/*
 * Drives one Sillaro game on screen by passing timer ticks and clicks to the Game object and
 * painting what it decides. The timers chain each turn. startTurn starts the marker timer, and
 * each marker tick moves one square and re-arms it until arrival starts the hold timer. The hold
 * tick hides the marker and enables the squares. A click then shows a reward at once or starts the
 * flash timer, and both feedbacks end in afterFeedback, which ends the game or starts the
 * next-turn timer. m_over blocks clicks and turns once endGame has run.
 */
#include "gamewindow.h"

#include "units.h"

#include <cmath>

namespace sillaro {

namespace {
// Square i sits in column i % 11 and line i / 11, so square 13 has its left at 1550 + 2 × 840 =
// 3230 and its top at 900 + 840 = 1740; the 840 pitch leaves 345 between squares of side 495.
constexpr int kSquaresLeft = 1550, kSquaresTop = 900, kPitch = 840, kSide = 495;
constexpr int kRingX = 6000, kRingY = 6300, kRingRx = 1450, kRingRy = 1150, kRewardSide = 720;
}  // namespace

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("SILLARO Version 4.0a"));
    setClientBackground(QColor(0, 0, 128));
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    // All 55 squares are built once, hidden and disabled; each turn shows only those of the chosen
    // lines.
    for (int i = 0; i < kSquares; ++i) {
        auto* sq = new pim::PictureBox(c, QStringLiteral("Image1(%1)").arg(i));
        sq->setBorder(Qt::black, 1);
        pim::place(sq, kSquaresLeft + (i % kColumns) * kPitch, kSquaresTop + (i / kColumns) * kPitch, kSide, kSide);
        connect(sq, &pim::PictureBox::clicked, this, [this, i] { squareClicked(i); });
        m_squares[size_t(i)] = sq;
        paintSquare(i, Qt::white);
        sq->hide();
        sq->setEnabled(false);
    }

    m_neutral = new pim::PictureBox(c, QStringLiteral("Image3"));
    m_neutral->setPicture(sillaro::neutralPicture());
    m_neutral->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_neutral, 1500, 5100, 2100, 2100);
    m_success = new pim::PictureBox(c, QStringLiteral("Image2(0)"));
    m_success->setPicture(sillaro::successPicture());
    m_success->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_success, 1500, 5100, 2100, 2100);
    m_success->hide();

    m_score = new QLabel(QStringLiteral("0"), c);
    m_score->setObjectName(QStringLiteral("score"));
    pim::styleLabel(m_score, Qt::black, Qt::white, QStringLiteral("Arial"), 24, true);
    m_score->setAlignment(Qt::AlignCenter);
    pim::place(m_score, kRingX - 450, kRingY - 375, 900, 750);
    for (int k = 0; k < kTurns; ++k) {
        // k = 0 gives −90°, the top of the ring since y grows downward. Half the side is taken off
        // to reach the corner, so reward 0 lands at (6000 − 360, 6300 − 1150 − 360) = (5640,
        // 4790).
        const double a = (k * 45.0 - 90.0) * M_PI / 180.0;   // from the top, clockwise
        auto* r = new pim::PictureBox(c, QStringLiteral("Image5(%1)").arg(k));
        r->setPicture(rewardPicture(k));
        r->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(r, int(kRingX + kRingRx * std::cos(a)) - kRewardSide / 2,
                   int(kRingY + kRingRy * std::sin(a)) - kRewardSide / 2, kRewardSide, kRewardSide);
        r->hide();
        m_rewards[size_t(k)] = r;
    }

    m_speedLabel = new QLabel(c);
    m_speedLabel->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_speedLabel, Qt::black, QColor(255, 255, 0), QStringLiteral("Arial"), 12, true);
    m_speedLabel->setAlignment(Qt::AlignCenter);
    pim::place(m_speedLabel, 300, 8300, 3300, 450);

    m_endLabel = new QLabel(c);
    m_endLabel->setObjectName(QStringLiteral("Etiquette2"));
    pim::styleLabel(m_endLabel, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 19.5, true);
    m_endLabel->setAlignment(Qt::AlignCenter);
    pim::place(m_endLabel, 3900, 7950, 4200, 700);
    m_endLabel->hide();

    createEar(9700, 5000, 900, 900);

    createAbandonButton(QRect(9100, 6200, 2100, 500));

    createEndButtons(QRect(9100, 7050, 2100, 550), QRect(9100, 8150, 2100, 550), true);

    // Each tick handler stops its own timer first, so a timer fires once per start and the handler
    // decides what runs next.
    m_next = new pim::WindowTimer(this, kNextTurnMs, QStringLiteral("Minuterie1"));
    m_next->onTick([this] { nextTurnTick(); });
    m_marker = new pim::WindowTimer(this, speedMs(Speed::Slow), QStringLiteral("Minuterie2"));
    m_marker->onTick([this] { markerTick(); });
    m_hold = new pim::WindowTimer(this, kHoldMs, QStringLiteral("Minuterie3"));
    m_hold->onTick([this] { holdTick(); });
    m_flash = new pim::WindowTimer(this, kFlashStartMs, QStringLiteral("Minuterie4"));
    m_flash->onTick([this] { flashTick(); });
}

void GameWindow::startGame() {
    stopGameTimers();
    m_over = false;
    m_endLabel->hide();
    for (pim::PictureBox* r : m_rewards)
        r->hide();
    setEndButtonsVisible(false);
    abandonButton()->hide();
    m_success->hide();
    m_neutral->show();
    for (int i = 0; i < kSquares; ++i) {
        m_squares[size_t(i)]->hide();
        m_squares[size_t(i)]->setEnabled(false);
    }
    // The game is reset before the pupil is asked, then started again afterwards with
    // settings().lines read anew.
    m_game.start(settings().lines);
    // If the pupil prompt fails, the game ends as an abandon and no result is handed on.
    if (!askPupil()) {
        abandonClicked();
        return;
    }
    m_game.start(settings().lines);
    m_marker->setInterval(speedMs(settings().speed));
    m_speedLabel->setText(QStringLiteral("Vitesse: ") + speedName(settings().speed));
    m_score->setText(QString::number(m_game.score()));
    m_score->show();
    playInstruction();
    startTurn();
}

void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) { settings() = levelForSuccesses(rec.successes); }

void GameWindow::startTurn() {
    if (m_over)
        return;
    m_game.startTurn();
    // Only a running marker is drawn; any other phase leaves the window as it is.
    if (m_game.phase() != Game::Phase::Running)
        return;
    m_success->hide();
    m_neutral->show();
    abandonButton()->hide();
    const int n = m_game.squares();
    // Squares beyond lines × 11 are hidden; the others turn light yellow and stay disabled while
    // the marker runs.
    for (int i = 0; i < kSquares; ++i) {
        pim::PictureBox* sq = m_squares[size_t(i)];
        sq->setEnabled(false);
        if (i < n)
            paintSquare(i, kLightYellow);
        sq->setVisible(i < n);
    }
    m_marker->start();
}

void GameWindow::markerTick() {
    m_marker->stop();
    const Game::Step s = m_game.step();
    if (s == Game::Step::Ignored)
        return;
    const int pos = m_game.position();
    // paintSquare drops indexes outside 0..54, so a previous index below 0 paints nothing.
    paintSquare(pos - 1, kLightYellow);
    paintSquare(pos, kMagenta);
    // Moved re-arms the marker at the chosen speed; Arrived starts the one-second hold on the
    // target instead.
    if (s == Game::Step::Moved)
        m_marker->start();
    else
        m_hold->start();
}

void GameWindow::holdTick() {
    m_hold->stop();
    if (!m_game.vanish())
        return;
    // Repainting the target light yellow makes the marker vanish; only then do the squares accept
    // a click.
    paintSquare(m_game.target(), kLightYellow);
    setSquaresEnabled(true);
}

void GameWindow::squareClicked(int j) {
    if (m_over)
        return;
    // Clicks outside the answering phase come back Ignored and change nothing on screen.
    const Game::Answer a = m_game.answer(j);
    if (a == Game::Answer::Ignored)
        return;
    setSquaresEnabled(false);
    paintSquare(j, kLightGrey);
    abandonButton()->show();
    if (a == Game::Answer::Right) {
        m_neutral->hide();
        m_success->show();
        // Score 3 shows reward 2, the third clockwise from the top; the clamp keeps the index in
        // 0..7.
        m_rewards[size_t(std::clamp(m_game.score() - 1, 0, kTurns - 1))]->show();
        m_score->setText(QString::number(m_game.score()));
        afterFeedback();
        return;
    }
    // Wrong: eight beeps, then the right square flashes light yellow and red, a beep at each change.
    pim::Beep(kWrongBeeps);
    m_flashChanges = 0;
    // The first tick waits 1500 ms so the beeps are heard; flashTick then shortens the interval,
    // so the 30 changes end 1500 + 29 × 200 = 7300 ms after the click.
    m_flash->setInterval(kFlashStartMs);
    m_flash->start();
}

void GameWindow::flashTick() {
    m_flash->setInterval(kFlashMs);
    m_flashChanges += 1;
    // Odd changes light yellow, even ones red: the last of the 30 leaves it red.
    paintSquare(m_game.target(), m_flashChanges % 2 == 1 ? kLightYellow : kRed);
    pim::Beep(1);
    if (m_flashChanges >= 2 * kFlashes) {
        m_flash->stop();
        afterFeedback();
    }
}

void GameWindow::afterFeedback() {
    if (m_game.endOfTurn())
        endGame();
    else
        m_next->start();
}

void GameWindow::nextTurnTick() {
    m_next->stop();
    startTurn();
}

void GameWindow::abandonClicked() {
    if (m_over)
        return;
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    stopGameTimers();
    m_over = true;
    setSquaresEnabled(false);
    abandonButton()->hide();
    m_endLabel->setText(m_game.abandoned() ? QStringLiteral("Abandon") : QStringLiteral("Fin de la partie"));
    m_endLabel->show();
    setEndButtonsVisible(true);
    m_success->hide();
    m_neutral->show();
    // An abandoned game stops here with its end label shown and hands no result to finishGame.
    if (m_game.abandoned())
        return;
    if (m_game.won()) {
        m_neutral->hide();
        m_success->show();
    }

    const Settings played = settings();
    const int score = m_game.score();
    // auto drops the reference, so turns is a copy; the sheet lambda captures it, played and score
    // by value and can build the sheet later.
    const auto turns = m_game.turns();
    pim::GameResult result;
    result.won = m_game.won();
    result.score = score;
    result.level = played.level;
    result.handoff = handOff(played.lines, played.speed);
    if (!pim::app().pupilName.isEmpty())
        result.sheet = [played, score, turns] {
            SheetData d;
            d.pupil = pim::SheetPupil::current();
            d.lines = played.lines;
            d.speed = played.speed;
            d.turns = turns;
            d.score = score;
            return resultsSheet(d);
        };
    finishGame(std::move(result));
}

void GameWindow::paintSquare(int i, const QColor& c) {
    if (i < 0 || i >= kSquares)
        return;
    m_colours[size_t(i)] = c;
    m_squares[size_t(i)]->setBackground(c);
}

void GameWindow::setSquaresEnabled(bool on) {
    const int n = m_game.squares();
    // With 2 lines only squares 0..21 can be enabled.
    for (int i = 0; i < kSquares; ++i)
        m_squares[size_t(i)]->setEnabled(on && i < n);
}

}  // namespace sillaro
