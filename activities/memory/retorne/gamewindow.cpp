/*
 * Drives one game of pairs on screen: the Game object holds the rules and the state, and this
 * window mirrors each of its answers on sixteen places, each a face with a back over it. A click
 * on a back goes to Game::click. A second card starts the one-second atten timer, whose tick
 * judges the try; a miss starts the one-second m1 timer, which puts the backs over the two faces
 * again. startGame configures from the program-wide choice and asks the pupil's name before
 * dealing. endGame stops both timers, shows the result and, unless the game was abandoned, hands a
 * GameResult to the shell.
 */
#include "gamewindow.h"

#include "tracking.h"
#include "units.h"

namespace retorne {

namespace {
// Design positions, in 1/1440 inch: a 4 × 4 grid of cards in the middle of the window.
constexpr int kCardSide = 1560, kPitch = 1800, kGridTop = 360;
// Centres the grid on a design width of 12000. Four pitches less the gap after the last card give
// 4 × 1800 − 240 = 6960, so the left edge is (12000 − 6960) / 2 = 2520 and the right edge is 9480,
// clear of the counter at 9840.
constexpr int kGridLeft = (12000 - (kColumns * kPitch - (kPitch - kCardSide))) / 2;

// Places run row by row: place 5 is column 1, row 1, so its corner is (2520 + 1800, 360 + 1800) =
// (4320, 2160).
int placeLeft(int i) { return kGridLeft + kPitch * (i % kColumns); }
int placeTop(int i) { return kGridTop + kPitch * (i / kColumns); }
}  // namespace

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Retrouve les paires d'images identiques"));
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    for (int i = 0; i < kPlaces; ++i) {
        // The face shows the card's picture but lets clicks pass through, so only the back on the
        // same rectangle receives them.
        auto* f = new pim::PictureBox(c, QStringLiteral("carte(%1)").arg(i));
        f->setBackground(Qt::white);
        f->setBorder(Qt::black, 1);
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(f, placeLeft(i), placeTop(i), kCardSide, kCardSide);
        f->hide();
        m_faces[size_t(i)] = f;

        // The back covers the face's rectangle: hiding it uncovers the face, and showing and
        // raising it covers the face again.
        auto* b = new pim::PictureBox(c, QStringLiteral("CACHE(%1)").arg(i));
        b->setPicture(backPicture());
        b->setStretch(true);
        b->setCursor(Qt::PointingHandCursor);
        pim::place(b, placeLeft(i), placeTop(i), kCardSide, kCardSide);
        b->hide();
        // Backs stay disabled until a deal, so no click reaches a place before startGame.
        b->setEnabled(false);
        // Each back passes its own place number, 0 to 15, to backClicked.
        connect(b, &pim::PictureBox::clicked, this, [this, i] { backClicked(i); });
        m_backs[size_t(i)] = b;
    }

    m_counter = new QLabel(c);
    m_counter->setObjectName(QStringLiteral("Etiquette2"));
    pim::styleLabel(m_counter, Qt::black, Qt::white, QStringLiteral("Arial"), 16, true);
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setToolTip(QStringLiteral("Essais"));
    pim::place(m_counter, 9840, 360, 1800, 600);

    m_result = new QLabel(c);
    m_result->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_result, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 20, true);
    m_result->setAlignment(Qt::AlignCenter);
    pim::place(m_result, 2400, 7620, 4800, 840);
    m_result->hide();

    createEar(360, 360, 900, 900);
    // "Rejouer" on its yellow rounded frame; "&Menu" beside it does what "&Retour au menu" does.
    createEndButtons(QRect(7680, 7740, 1800, 600), QRect(9960, 7740, 1680, 600), true);

    // The guard repeats the disabled state: even if the action fires during play, the window does
    // not leave a game in progress.
    m_return = addTopAction(QStringLiteral("&Retour au menu"), QStringLiteral("RetourMenu"), [this] {
        if (!m_game.playing())
            backToMenu();
    });
    m_abandon = addTopAction(QStringLiteral("&Abandonner la partie"), QStringLiteral("Abandonner"), [this] { abandon(); });
    // Both actions start disabled; startGame enables abandon, and endGame disables it and enables
    // the return.
    m_return->setEnabled(false);
    m_abandon->setEnabled(false);

    // atten paces the look at two turned cards, and m1 paces the extra moment before a wrong pair
    // turns back. Each tick handler stops its own timer first, so each start acts once.
    m_atten = new pim::WindowTimer(this, 1000, QStringLiteral("atten"));
    m_atten->onTick([this] { judgeTry(); });
    m_m1 = new pim::WindowTimer(this, 1000, QStringLiteral("m1"));
    m_m1->onTick([this] { turnBack(); });
}

pim::EvalDialogTexts GameWindow::evalDialogTexts() const {
    pim::EvalDialogTexts t;
    t.title = QStringLiteral("Ouvrir un fichier d'évaluation");
    t.fileName = QStringLiteral("*.rto");
    t.filter = QStringLiteral("Fichiers (*.rto|*.rto");
    return t;
}

void GameWindow::startGame() {
    // Nothing of the last game goes on: no timer, no card turned.
    stopGameTimers();
    m_return->setEnabled(false);
    m_abandon->setEnabled(false);
    m_result->hide();
    setEndButtonsVisible(false);
    hideCards();
    // The counter comes back with the deal: a game abandoned at its name shows none.
    m_counter->hide();
    // The window reads the program-wide choice at each start, so a menu pick or a level proposal
    // written into choice() takes effect here.
    m_game.configure(choice().set, choice().cards, choice().tries);
    // With no pupil, the game is abandoned before any deal: endGame then shows "Abandon" and
    // records nothing.
    if (!askPupil()) {
        m_game.abandon();
        endGame();
        return;
    }
    m_game.start();
    // Only the first cards() places are filled; the places beyond them keep the hidden, disabled
    // state that hideCards gave them.
    for (int i = 0; i < m_game.cards(); ++i) {
        m_faces[size_t(i)]->setPicture(bankPicture(m_game.pictureAt(i)));
        m_faces[size_t(i)]->show();
        m_backs[size_t(i)]->show();
        // raise puts the back over its face whatever the stacking order of the widgets.
        m_backs[size_t(i)]->raise();
        m_backs[size_t(i)]->setEnabled(true);
    }
    updateCounter();
    m_counter->show();
    m_abandon->setEnabled(true);
}

void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    // The level is written into choice() as well as into m_game, so the next startGame, which
    // configures from choice(), plays it. m_level is kept for the result of a tracked game.
    const Level l = levelFor(rec.successes);
    m_level = l.level;
    choice().set = l.set;
    choice().cards = l.cards;
    choice().tries = l.tries;
    m_game.configure(l.set, l.cards, l.tries);
}

void GameWindow::hideCards() {
    for (int i = 0; i < kPlaces; ++i) {
        m_faces[size_t(i)]->hide();
        m_backs[size_t(i)]->hide();
        m_backs[size_t(i)]->setEnabled(false);
    }
}

void GameWindow::setBacksEnabled(bool enabled) {
    for (pim::PictureBox* b : m_backs)
        b->setEnabled(enabled);
}

void GameWindow::updateCounter() { m_counter->setText(counterText(m_game.triesMade(), m_game.triesAllowed())); }

void GameWindow::backClicked(int place) {
    // Guards the array index, since backs are indexed by place.
    if (place < 0 || place >= kPlaces)
        return;
    switch (m_game.click(place)) {
    case Game::Click::Ignored:
        return;
    case Game::Click::Lost:
        endGame();
        return;
    case Game::Click::FirstCard:
        // Hiding the back uncovers the face; the counter waits for the second card, because only a
        // full try counts.
        m_backs[size_t(place)]->hide();
        return;
    case Game::Click::SecondCard:
        m_backs[size_t(place)]->hide();
        updateCounter();
        // The two faces stay up until atten ticks; in between, Game ignores further clicks.
        m_atten->start();
        return;
    }
}

void GameWindow::judgeTry() {
    // Stopping first makes the tick act once. The phase check drops a tick that arrives after the
    // game has left the look.
    m_atten->stop();
    if (m_game.phase() != Game::Phase::Looking)
        return;
    switch (m_game.judge()) {
    case Game::Judgement::Pair:
        // A pair keeps its backs hidden, so its faces stay shown.
        return;
    case Game::Judgement::Won:
        endGame();
        return;
    case Game::Judgement::Miss:
        // A miss plays the error sound without waiting and leaves both faces up until m1 ticks.
        pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
        m_m1->start();
        return;
    }
}

void GameWindow::turnBack() {
    m_m1->stop();
    if (m_game.phase() != Game::Phase::TurningBack)
        return;
    // The places are read before Game::turnBack, while they still name the current try; negative
    // values are skipped.
    const int a = m_game.firstPlace(), b = m_game.secondPlace();
    for (int p : {a, b})
        if (p >= 0 && p < kPlaces) {
            m_backs[size_t(p)]->show();
            m_backs[size_t(p)]->raise();
        }
    // The backs are put back before the loss is known, so the last wrong pair is covered even when
    // the game then ends.
    if (m_game.turnBack())
        endGame();
}

void GameWindow::abandon() {
    // Abandon applies only during play; on a game over or not dealt it does nothing.
    if (!m_game.playing())
        return;
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    // Every timer of the game stops: nothing of it comes back once it has ended.
    stopGameTimers();
    m_result->setText(m_game.resultText());
    m_result->show();
    m_result->raise();
    // Every back is disabled, not only the dealt ones, so no click reaches Game after the end.
    setBacksEnabled(false);
    m_return->setEnabled(true);
    setEndButtonsVisible(true);
    m_abandon->setEnabled(false);
    // An abandoned game, including one abandoned before its deal for lack of a name, records
    // nothing: no hand-off, sheet, score or level.
    if (m_game.abandoned())
        return;

    // These values are copied into the sheet lambda, so a later Rejouer that reconfigures m_game
    // does not change the sheet built from them.
    const int set = m_game.set(), cards = m_game.cards(), tries = m_game.triesAllowed();
    const QString closing = m_game.closingMessage();
    pim::GameResult result;
    result.won = m_game.won();
    result.score = m_game.score();
    // The level goes into the result only for a tracked pupil.
    if (pim::trackedRecord())
        result.level = m_level;
    result.handoff = handOff(set, cards, tries);
    // The sheet is built only when called, and its pupil is read at that moment through
    // SheetPupil::current().
    result.sheet = [set, cards, tries, closing] {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.set = set;
        d.cards = cards;
        d.tries = tries;
        d.closing = closing;
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

}  // namespace retorne
