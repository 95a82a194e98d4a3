/*
 * Builds and runs the window for one colour-order game. The constructor lays out kMaxCards slots,
 * each with a correction square, a card, a pencil and a lead, plus the two heads, the rocket, the
 * feedback label and two timers. startGame asks for the pupil, draws the hidden order through Game
 * and shows only the first n slots. A pencil click followed by a card click makes one try: it
 * disables every card and pencil and starts the check timer. checkTick then either gives the
 * pencils back, ends the game or starts the rocket, whose last tick calls endGame. endGame reveals
 * the squares and passes the result and a deferred results sheet to finishGame, unless the game
 * was abandoned.
 */
#include "gamewindow.h"

#include "ecran.h"
#include "random.h"
#include "units.h"

#include <cmath>

namespace raisona {

namespace {
// Design positions: six card places in a row, the correction squares above, the pencils below.
constexpr int kCardLeft = 1095, kCardPitch = 1695, kCardTop = 2400, kCardWidth = 1335, kCardHeight = 2055;
// All positions and sizes are design units, converted by pim::place; the squares, pencils and
// leads are centred over the card in the same slot.
constexpr int kSquareSide = 495, kSquareTop = 1740;
constexpr int kPencilWidth = 495, kPencilHeight = 1095, kPencilTop = 4920;
constexpr int kLeadWidth = 375, kLeadHeight = 240, kLeadTop = 6075;
// Only the rocket's left edge and size are fixed here; its vertical position comes from
// m_rocketState through placeRocket.
constexpr int kRocketLeft = 10560, kRocketWidth = 1200, kRocketHeight = 2160;

// Left edge of slot i. For example, i = 2 gives 1095 + 2 × 1695 = 4485.
int cardLeft(int i) { return kCardLeft + kCardPitch * i; }
}  // namespace

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Retrouve l'ordre dans lequel l'ordinateur a rangé les couleurs"));
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    const QString heads[2] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content")};
    for (int h = 0; h < 2; ++h) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Tete(%1)").arg(h));
        p->setPicture(heads[h]);
        pim::place(p, 5400, 240, 1200, 1200);
        // Head values 0 and 1 index m_heads directly, so only the Neutral head starts visible.
        p->setVisible(h == Neutral);
        m_heads[size_t(h)] = p;
    }

    for (int i = 0; i < kMaxCards; ++i) {
        auto* sq = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Correction(%1)").arg(i));
        sq->setBorder(QColor(40, 40, 40), 2);
        // The square is centred over its card: (1335 − 495) / 2 = 420, so slot 0's square starts
        // at 1515.
        pim::place(sq, cardLeft(i) + (kCardWidth - kSquareSide) / 2, kSquareTop, kSquareSide, kSquareSide);
        sq->hide();
        m_squares[size_t(i)] = sq;

        auto* card = new pim::PictureBox(c, QStringLiteral("Carte(%1)").arg(i));
        card->setBackground(emptyCardColour());
        card->setBorder(QColor(40, 40, 40), 3);
        card->setCursor(Qt::PointingHandCursor);
        pim::place(card, cardLeft(i), kCardTop, kCardWidth, kCardHeight);
        // Cards start disabled; only pencilClicked enables them, so a card cannot be clicked
        // before a pencil is taken.
        card->setEnabled(false);
        card->hide();
        // The lambda captures i by value, so each card reports its own slot to cardClicked.
        connect(card, &pim::PictureBox::clicked, this, [this, i] { cardClicked(i); });
        m_cards[size_t(i)] = card;

        auto* pencil = new pim::PictureBox(c, QStringLiteral("Crayon(%1)").arg(i));
        pencil->setStretch(true);
        pencil->setCursor(Qt::PointingHandCursor);
        pim::place(pencil, cardLeft(i) + (kCardWidth - kPencilWidth) / 2, kPencilTop, kPencilWidth, kPencilHeight);
        pencil->hide();
        connect(pencil, &pim::PictureBox::clicked, this, [this, i] { pencilClicked(i); });
        m_pencils[size_t(i)] = pencil;

        auto* lead = new pim::ShapeWidget(pim::ShapeWidget::Oval, c, QStringLiteral("Mine(%1)").arg(i));
        lead->setFill(greyLead());
        lead->setBorder(QColor(40, 40, 40), 1);
        // The lead is centred under the pencil: (1335 − 375) / 2 = 480 units from the card's left
        // edge.
        pim::place(lead, cardLeft(i) + (kCardWidth - kLeadWidth) / 2, kLeadTop, kLeadWidth, kLeadHeight);
        lead->hide();
        m_leads[size_t(i)] = lead;
    }

    m_rocket = new pim::PictureBox(c, QStringLiteral("Fusee"));
    m_rocket->setPicture(rocketPicture());
    m_rocket->setStretch(true);
    // The rocket ignores the mouse, so clicks on the area it covers reach the widgets below it.
    m_rocket->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_rocket, kRocketLeft, kRocketStartTop, kRocketWidth, kRocketHeight);

    m_feedback = new QLabel(QStringLiteral("?"), c);
    m_feedback->setObjectName(QStringLiteral("Message"));
    pim::styleLabel(m_feedback, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 16.5, true);
    m_feedback->setAlignment(Qt::AlignCenter);
    pim::place(m_feedback, 3600, 6720, 4800, 720);

    // Shown while a game is played.
    createAbandonButton(QRect(9720, 360, 1920, 600))->setFont(pim::boldFont(QStringLiteral("Arial"), 12));

    // "&Rejouer" in its yellow frame and "&Menu" side by side, top left, clear of the squares.
    createEndButtons(QRect(480, 360, 1800, 600), QRect(2640, 360, 1800, 600));
    createEar(600, 7440, 1080, 1080);

    // The tests expect 600 ms between a colouring and its check, and 50 ms between rocket steps.
    m_check = new pim::WindowTimer(this, kCheckMs, QStringLiteral("Verification"));
    m_check->onTick([this] { checkTick(); });
    m_rocketTimer = new pim::WindowTimer(this, kRocketMs, QStringLiteral("Decollage"));
    m_rocketTimer->onTick([this] { rocketTick(); });

    pim::Randomize();
}

pim::EvalDialogTexts GameWindow::evalDialogTexts() const {
    pim::EvalDialogTexts t;
    t.title = QStringLiteral("Ouvrir un fichier d'évaluation");
    t.fileName = QStringLiteral("*.rsn");
    t.filter = QStringLiteral("Fichiers (*.rsn)|*.rsn");
    return t;
}

void GameWindow::startGame() {
    // Timers are stopped first, so a pending check or take-off tick from the previous game cannot
    // act on the new one.
    stopGameTimers();
    // The ratio is read only at the first start; every later replay reuses it, so the rocket keeps
    // the same step size.
    if (m_ratioY <= 0) {
        // The ratio the window was just rescaled with: the rocket climbs in design units.
        const double ry = pim::lastRatios().ry;
        // If no ratio has been recorded, the rocket moves one design pixel per design pixel.
        m_ratioY = ry > 0 ? ry : 1.0;
    }
    // This stays false until an order is drawn, so an endGame after an empty first name shows no
    // squares.
    m_drawn = false;
    for (int i = 0; i < kMaxCards; ++i) {
        m_cards[size_t(i)]->hide();
        m_pencils[size_t(i)]->hide();
        m_leads[size_t(i)]->hide();
        m_squares[size_t(i)]->hide();
    }
    // The rocket goes back to its start height and is moved there before it is shown again.
    m_rocketState.reset();
    placeRocket();
    m_rocket->show();
    m_feedback->setText(QStringLiteral("?"));
    showHead(Neutral);
    setEndButtonsVisible(false);
    abandonButton()->hide();

    if (!askPupil()) {
        // An empty first name abandons the game before anything is drawn.
        m_game.abandon();
        endGame();
        return;
    }
    // The stored count is clamped by validCardCount and written back, so the menu and later
    // replays see the count that was actually played.
    const int n = validCardCount(choice().cardCount);
    choice().cardCount = n;

    m_game.start(n);
    m_drawn = true;
    const HiddenOrder& o = m_game.order();
    for (int i = 0; i < n; ++i) {
        m_pencils[size_t(i)]->setPicture(pencilPicture(o.pencilColour[size_t(i)]));
        // Each square is indexed by the card a pencil targets, so square c ends up filled with the
        // colour card c expects.
        m_squares[size_t(o.pencilTarget[size_t(i)])]->setFill(colourValue(o.pencilColour[size_t(i)]));
    }
    for (int i = 0; i < n; ++i) {
        m_cards[size_t(i)]->setBackground(emptyCardColour());
        m_cards[size_t(i)]->show();
        m_leads[size_t(i)]->setFill(greyLead());
        m_leads[size_t(i)]->show();
        m_pencils[size_t(i)]->show();
    }
    // Cards stay disabled until a pencil is taken; every pencil in play answers.
    setCardsEnabled(false);
    setPencilsEnabled(true);
    abandonButton()->show();
}

void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    // For example, the tests map 0 or 1 successes to 3 cards, 2 or 3 to 4, 4 or 5 to 5, and 6 or
    // more to 6. Negative or NaN values give 3.
    choice().cardCount = proposedCardCount(rec.successes);
}

void GameWindow::pencilClicked(int p) {
    // Game refuses a pencil that is not in play, one taken while a check is pending, and any
    // pencil after the game is finished.
    if (!m_game.takePencil(p))
        return;
    // Every lead is reset to grey so that only the pencil just taken shows its colour.
    for (int i = 0; i < kMaxCards; ++i)
        m_leads[size_t(i)]->setFill(greyLead());
    m_leads[size_t(p)]->setFill(colourValue(m_game.order().pencilColour[size_t(p)]));
    // Only the cards in play are touched, and solved cards stay disabled.
    for (int i = 0; i < m_game.cards(); ++i)
        m_cards[size_t(i)]->setEnabled(!m_game.solved(i));
}

void GameWindow::cardClicked(int c) {
    // The pencil is read before colourCard, because colourCard clears the chosen pencil back to
    // −1.
    const int p = m_game.chosenPencil();
    const Game::Colouring r = m_game.colourCard(c);
    // Ignored covers a click with no pencil taken, a solved card, or a click while a check is
    // pending. Nothing on screen changes.
    if (r == Game::Colouring::Ignored)
        return;
    // The card is painted even when the try is wrong; checkTick clears it back to the empty
    // colour.
    m_cards[size_t(c)]->setBackground(colourValue(m_game.order().pencilColour[size_t(p)]));
    m_leads[size_t(p)]->setFill(greyLead());
    // The try is decided: neither a card nor a pencil answers until it is checked.
    setCardsEnabled(false);
    setPencilsEnabled(false);
    if (r == Game::Colouring::Right) {
        m_feedback->setText(QStringLiteral("Bravo"));
        showHead(Happy);
    } else {
        m_feedback->setText(QStringLiteral("Erreur!"));
    }
    // The feedback and head stay as set here until checkTick runs.
    m_check->start();
}

void GameWindow::checkTick() {
    // Stopping at the first tick makes the timer act once per try.
    m_check->stop();
    // These are read before check(), so they describe the try that is being checked.
    const bool right = m_game.lastColouringRight();
    const int card = m_game.lastCard();
    const Game::Check r = m_game.check();
    // None means no colouring awaits a check, so a stray tick does nothing.
    if (r == Game::Check::None)
        return;
    // On a win the heads and disabled pencils stay as they are; the last rocket tick calls
    // endGame.
    if (r == Game::Check::Won) {
        m_rocketTimer->start();
        return;
    }
    // A wrong try plays the error sound and clears the card; a right card keeps its colour.
    if (!right) {
        pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
        m_cards[size_t(card)]->setBackground(emptyCardColour());
    }
    showHead(Neutral);
    // Over is returned at the last allowed try, even when that try is right.
    if (r == Game::Check::Over) {
        endGame();
        return;
    }
    m_feedback->setText(QStringLiteral("?"));
    // Only the pencils come back; cards wait until a pencil is taken.
    setPencilsEnabled(true);
}

void GameWindow::rocketTick() {
    // placeRocket runs before the end test, so the final height is applied before the rocket is
    // hidden.
    const bool done = m_rocketState.climb();
    placeRocket();
    if (done) {
        m_rocketTimer->stop();
        m_rocket->hide();
        endGame();
    }
}

void GameWindow::placeRocket() {
    const double ratio = m_ratioY > 0 ? m_ratioY : 1.0;
    // Design units are converted to pixels and scaled by the window's ratio. For example, the
    // tests expect 5640 units to give 752 pixels on a screen twice the design size.
    m_rocket->move(m_rocket->x(), int(std::lround(m_rocketState.top() / double(pim::kUnitsPerPixel) * ratio)));
}

void GameWindow::abandon() {
    // An abandon after the game has ended is ignored, so endGame does not run twice.
    if (m_game.over())
        return;
    m_game.abandon();
    showHead(Neutral);
    endGame();
}

void GameWindow::endGame() {
    // Stopping the timers here covers both a pending check and a take-off in progress.
    stopGameTimers();
    m_game.finish();
    // Squares reveal the answer only for drawn games, and only for the cards that were in play.
    if (m_drawn)
        for (int i = 0; i < m_game.cards(); ++i)
            m_squares[size_t(i)]->show();
    setCardsEnabled(false);
    setPencilsEnabled(false);
    abandonButton()->hide();
    if (m_drawn && m_game.won())
        showHead(Happy);
    setEndButtonsVisible(true);
    m_feedback->setText(QStringLiteral("Fin de la partie"));
    // An abandoned game, including one with an empty first name, records nothing and prints
    // nothing.
    if (m_game.abandoned())
        return;

    pim::GameResult result;
    result.won = m_game.won();
    result.score = m_game.rightCount();
    result.level = m_game.cards();
    // The sheet data is captured now, but the pupil is read only when the sheet is built, after
    // finishGame has updated the record.
    result.sheet = [data = sheetData(m_game)] {
        // Built after the record update, so that the sheet shows the new passages and successes.
        SheetData d = data;
        d.pupil = pim::SheetPupil::current();
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

// This relies on Neutral and Happy being 0 and 1, the indices of m_heads.
void GameWindow::showHead(Head h) {
    for (int i = 0; i < 2; ++i)
        m_heads[size_t(i)]->setVisible(i == h);
}

void GameWindow::setPencilsEnabled(bool enabled) {
    // This touches every pencil, including those of unused slots, which stay hidden anyway.
    for (pim::PictureBox* p : m_pencils)
        p->setEnabled(enabled);
}

void GameWindow::setCardsEnabled(bool enabled) {
    for (pim::PictureBox* c : m_cards)
        c->setEnabled(enabled);
}

}  // namespace raisona
