/*
 * Lays out one game window and drives a Game through it. The constructor builds the frame, the
 * night sky with its eight moon places, the sun, the message label, the buttons and three timers;
 * setSlots and setAnswers place the item widgets they are given. Play runs startGame, then
 * nextRound (items shown, question timer started), questionTick (answers opened), slotClicked or
 * answerClicked, judged (answer pause), answerTick and, with limited display, nextRoundTick. It
 * then returns to nextRound until Game refuses a round. m_over, set by endGame, makes every later
 * tick and click do nothing.
 */
#include "gamewindow.h"

#include "oddletterwindow.h"
#include "oddpicturewindow.h"
#include "units.h"

namespace faldino {

namespace {
// The frame and the places of the twelve items scattered in it.
constexpr int kFrameLeft = 1920, kFrameTop = 1320, kFrameWidth = 8055, kFrameHeight = 2655;
constexpr int kItemSide = 495;
// Top-left corners of the twelve slots, indexed by slot number; slotLeft and slotTop clamp the
// index to 0–11.
constexpr int kSlotPlaces[kSlotCount][2] = {
    {2160, 1500}, {3480, 2580}, {4200, 1620}, {2520, 3300}, {5040, 2520}, {5880, 1560},
    {7080, 2280}, {8400, 1500}, {8880, 3180}, {3840, 3360}, {6240, 3360}, {2640, 2340},
};
// The red circle reaches 150 beyond the slot on each side, so it is 795 across for a 495 item.
constexpr int kCircleMargin = 150;
// The answer rows: eight items a row, row one at 4920, row two at 5640.
constexpr int kAnswerLeft = 2080, kAnswerPitch = 1035, kRowOneTop = 4920, kRowTwoTop = 5640;
constexpr int kBandMargin = 120;
// The night sky, top right, and the moon's eight places along an arc.
constexpr int kSkyLeft = 7680, kSkyTop = 60, kSkyWidth = 2295, kSkyHeight = 1095;
constexpr int kMoonSide = 420, kSunSide = 720;
}  // namespace

const QColor& GameWindow::nightSky() {
    static const QColor c(0, 0, 0);
    return c;
}

const QColor& GameWindow::daySky() {
    static const QColor c(0, 255, 255);
    return c;
}

int GameWindow::slotLeft(int i) { return kSlotPlaces[std::clamp(i, 0, kSlotCount - 1)][0]; }
int GameWindow::slotTop(int i) { return kSlotPlaces[std::clamp(i, 0, kSlotCount - 1)][1]; }
// Answer items are indexed by item number: 0–7 fill row one and 8–15 row two, each at column i %
// 8. Item 10 therefore sits third in row two, at 2080 + 2 × 1035 = 4150.
int GameWindow::answerLeft(int i) { return kAnswerLeft + kAnswerPitch * (i % 8); }
int GameWindow::answerTop(int i) { return i < 8 ? kRowOneTop : kRowTwoTop; }

GameWindow::GameWindow(bool letters) : m_game(settings()), m_letters(letters) {
    setWindowTitle(letters ? QStringLiteral("Jeu de Faldino des lettres") : QStringLiteral("Jeu de Faldino"));
    setClientBackground(Qt::black);
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    m_frame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Cadre"));
    m_frame->setFill(QColor(192, 192, 192));
    m_frame->setBorder(QColor(255, 0, 0), 8);
    pim::place(m_frame, kFrameLeft, kFrameTop, kFrameWidth, kFrameHeight);
    // The frame stays hidden until the first round shows it.
    m_frame->hide();

    // The night sky: black, with stars, a thin edge so that it shows on the black window.
    m_sky = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Ciel"));
    m_sky->setFill(nightSky());
    m_sky->setBorder(QColor(90, 90, 150), 2);
    pim::place(m_sky, kSkyLeft, kSkyTop, kSkyWidth, kSkyHeight);
    m_stars = new pim::PictureBox(c, QStringLiteral("Etoiles"));
    m_stars->setPicture(starsPicture());
    m_stars->setStretch(true);
    m_stars->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_stars, kSkyLeft + 30, kSkyTop + 30, kSkyWidth - 60, kSkyHeight - 60);
    // The eight moons trace an arch across the sky: t runs from -1 to 1, x steps by 1695/7 and the
    // top drops by 495 × t². Moon 0 has its top at 645, moon 3 near 160, and moon 7 ends 90 inside
    // the sky's right edge.
    for (int i = 0; i < kRounds; ++i) {
        auto* m = new pim::PictureBox(c, QStringLiteral("Lune(%1)").arg(i));
        m->setPicture(moonPicture());
        m->setAttribute(Qt::WA_TransparentForMouseEvents);
        const double t = (i - 3.5) / 3.5;
        const int left = kSkyLeft + 90 + i * (kSkyWidth - 180 - kMoonSide) / 7;
        const int top = kSkyTop + 90 + int((kSkyHeight - 180 - kMoonSide) * t * t);
        pim::place(m, left, top, kMoonSide, kMoonSide);
        m->hide();
        m_moons[size_t(i)] = m;
    }
    m_sun = new pim::PictureBox(c, QStringLiteral("Soleil"));
    m_sun->setPicture(sunPicture());
    m_sun->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Centred in the sky; shown only by endGame after a win.
    pim::place(m_sun, kSkyLeft + (kSkyWidth - kSunSide) / 2, kSkyTop + (kSkyHeight - kSunSide) / 2, kSunSide, kSunSide);
    m_sun->hide();

    m_feedback = new QLabel(QStringLiteral("?"), c);
    m_feedback->setObjectName(QStringLiteral("Message"));
    pim::styleLabel(m_feedback, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 18, true);
    m_feedback->setAlignment(Qt::AlignCenter);
    pim::place(m_feedback, 3600, 240, 3600, 720);
    m_feedback->hide();

    QPushButton* abandon = createAbandonButton(QRect(10080, 240, 1800, 600),
                                               letters ? QStringLiteral("&Abandonner") : QStringLiteral("&Abandon"));
    abandon->setObjectName(QStringLiteral("Abandon"));
    abandon->setFont(pim::boldFont(QStringLiteral("Arial"), 12));

    createEar(600, 1440, 900, 900);

    createEndButtons(QRect(10200, 4920, 1560, 600), QRect(10200, 6120, 1560, 600));

    // The question interval is reset each round from questionInterval. Each tick handler stops its
    // own timer, so each timer fires once per start.
    m_question = new pim::WindowTimer(this, 3000, QStringLiteral("MinuterieQuestion"));
    m_question->onTick([this] { questionTick(); });
    m_answerPause = new pim::WindowTimer(this, kAnswerMs, QStringLiteral("MinuterieReponse"));
    m_answerPause->onTick([this] { answerTick(); });
    m_nextRound = new pim::WindowTimer(this, kNextRoundMs, QStringLiteral("MinuterieSuivante"));
    m_nextRound->onTick([this] { nextRoundTick(); });
}

// The list index is the slot number Game uses. Each slot is placed, disabled and hidden, and gets
// a red circle, hidden and transparent to clicks, that judged shows around the odd position after
// a wrong answer.
void GameWindow::setSlots(const QList<QWidget*>& slots) {
    m_slots = slots;
    for (int i = 0; i < m_slots.size(); ++i) {
        pim::place(m_slots[i], slotLeft(i), slotTop(i), kItemSide, kItemSide);
        m_slots[i]->setEnabled(false);
        m_slots[i]->hide();
        auto* circle = new pim::ShapeWidget(pim::ShapeWidget::Circle, client(), QStringLiteral("Cercle(%1)").arg(i));
        circle->setBorder(QColor(255, 0, 0), 5);
        circle->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(circle, slotLeft(i) - kCircleMargin, slotTop(i) - kCircleMargin, kItemSide + 2 * kCircleMargin,
                   kItemSide + 2 * kCircleMargin);
        circle->hide();
        m_circles[size_t(i)] = circle;
    }
}

// The index of each answer widget is the item number that questionTick and answerClicked use. Each
// band covers count items of its row plus 120 on every side: a band of 4 is 3 × 1035 + 495 + 240 =
// 3840 wide.
void GameWindow::setAnswers(const QList<QWidget*>& answers, const QList<int>& bandWidths) {
    m_answers = answers;
    for (int i = 0; i < m_answers.size(); ++i) {
        pim::place(m_answers[i], answerLeft(i), answerTop(i), kItemSide, kItemSide);
        m_answers[i]->setEnabled(false);
        m_answers[i]->hide();
    }
    // The bands: the short one and the long one behind row one, then one behind row two.
    const QColor bandColour(200, 170, 240);
    for (int b = 0; b < bandWidths.size(); ++b) {
        const int count = bandWidths[b];
        auto* band = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, client(), QStringLiteral("Bande(%1)").arg(b));
        band->setFill(bandColour);
        band->setBorder(QColor(120, 80, 170), 2);
        pim::place(band, kAnswerLeft - kBandMargin, (b < 2 ? kRowOneTop : kRowTwoTop) - kBandMargin,
                   (count - 1) * kAnswerPitch + kItemSide + 2 * kBandMargin, kItemSide + 2 * kBandMargin);
        // Bands 0 and 1 sit behind row one and any later band behind row two; lower keeps each
        // band under the items it frames.
        band->lower();
        band->hide();
        m_bands << band;
    }
}

QString GameWindow::instructionSound() const {
    const Settings& s = m_game.gameSettings();
    return faldino::instructionSound(s.GameKind, s.DisplayMode);
}

bool GameWindow::instructionWaits() const { return faldino::instructionWaits(m_game.gameSettings().GameKind); }

bool GameWindow::anyGameTimerActive() const {
    return m_question->isActive() || m_answerPause->isActive() || m_nextRound->isActive();
}

// Stops every timer first, so a tick from an earlier game cannot run. It then loads the current
// settings into the Game and returns every widget to its hidden, night state before the name, the
// instruction and the first round.
void GameWindow::startGame() {
    stopGameTimers();
    m_game.setSettings(settings());
    m_game.start();
    m_over = false;
    m_sky->setFill(nightSky());
    m_stars->show();
    m_sun->hide();
    for (pim::PictureBox* m : m_moons)
        m->hide();
    m_feedback->hide();
    for (pim::ShapeWidget* c : m_circles)
        c->hide();
    hideAnswers();
    abandonButton()->hide();
    for (int i = 0; i < m_slots.size(); ++i)
        setSlotBorder(i, false);
    setSlotsEnabled(false);
    setSlotsVisible(false);
    setEndButtonsVisible(false);

    // The name is asked only when the application's printerOption is 6.
    if (pim::app().printerOption == 6)
        askName();
    playInstruction();
    nextRound();
}

void GameWindow::askName() {
    // Loops until the name has 25 characters or fewer, playing the error sound on each refusal; an
    // empty name ends the loop.
    for (;;) {
        const QString name = pim::services().dialogs->input(QStringLiteral("Ecrire ton prénom"), QStringLiteral("Bonjour"));
        if (nameAccepted(name)) {
            pim::app().pupilName = name;
            return;
        }
        pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
    }
}

// When Game has no round left, the game ends here with "Fin de la partie" as its message.
void GameWindow::nextRound() {
    if (!m_game.nextRound()) {
        m_feedback->setText(QStringLiteral("Fin de la partie"));
        endGame();
        return;
    }
    abandonButton()->hide();
    for (int i = 0; i < m_slots.size(); ++i)
        setSlotBorder(i, false);
    m_frame->show();
    showRoundItems();
    // The new items show in every slot but stay disabled until the question time ends.
    setSlotsEnabled(false);
    setSlotsVisible(true);
    const Settings& s = m_game.gameSettings();
    m_question->setInterval(questionInterval(s.GameKind, s.DisplayMode));
    m_question->start();
}

// In the picture window with unlimited display, the slots become clickable. With limited display
// the slots vanish; then, as always in the letter window, the answer items of the current range
// appear with the band chosen by BandIndex. For colours at easy, that is items 0–3 over band 0.
void GameWindow::questionTick() {
    m_question->stop();
    if (m_over)
        return;
    const Settings& s = m_game.gameSettings();
    abandonButton()->show();
    if (!m_letters && s.DisplayMode == Unlimited)
        setSlotsEnabled(true);
    if (s.DisplayMode == Limited)
        setSlotsVisible(false);
    if (m_letters || s.DisplayMode == Limited) {
        for (int i = s.ItemLow; i <= s.ItemHigh; ++i)
            if (QWidget* a = answer(i)) {
                a->show();
                a->setEnabled(true);
            }
        if (pim::ShapeWidget* b = band(s.BandIndex))
            b->show();
    }
    m_feedback->setText(QStringLiteral("?"));
    m_feedback->show();
    // Game opens answers only after the widgets are ready for a click.
    m_game.openAnswers();
}

// Game decides whether the click counts. Only then is the slot outlined and every slot disabled,
// so a second click is refused both here and in Game.
void GameWindow::slotClicked(int slot) {
    if (m_over)
        return;
    const Game::Verdict v = m_game.answerSlot(slot);
    if (v == Game::Verdict::Ignored)
        return;
    setSlotBorder(slot, true);
    setSlotsEnabled(false);
    judged(v);
}

void GameWindow::answerClicked(int item) {
    if (m_over)
        return;
    const Game::Verdict v = m_game.answerItem(item);
    if (v == Game::Verdict::Ignored)
        return;
    for (QWidget* a : m_answers)
        a->setEnabled(false);
    judged(v);
}

// After a right answer, CorrectCount already includes it: the third right answer shows moon 2 and
// hides moon 1, so the moon seems to move one place along the arch.
void GameWindow::judged(Game::Verdict v) {
    if (v == Game::Verdict::Right) {
        m_feedback->setText(QStringLiteral("Bravo"));
        // The moon moves one place along its arc; the first right answer has no moon before it.
        const int k = m_game.CorrectCount - 1;
        m_moons[size_t(std::clamp(k, 0, kRounds - 1))]->show();
        if (k > 0)
            m_moons[size_t(k - 1)]->hide();
    } else {
        m_feedback->setText(QStringLiteral("Erreur"));
        pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
        // With limited display the items come back, so that the circle can mark the odd position
        // among them.
        if (m_game.gameSettings().DisplayMode == Limited)
            setSlotsVisible(true);
        // raise puts the circle above the slot widgets created before it.
        pim::ShapeWidget* c = m_circles[size_t(m_game.OddPosition)];
        c->show();
        c->raise();
    }
    // The answer pause leads to answerTick.
    m_answerPause->start();
}

// With limited display the slots are hidden again and an extra kNextRoundMs pause runs before the
// next round; with unlimited display the next round starts at once.
void GameWindow::answerTick() {
    m_answerPause->stop();
    if (m_over)
        return;
    m_feedback->hide();
    for (pim::ShapeWidget* c : m_circles)
        c->hide();
    hideAnswers();
    if (m_game.gameSettings().DisplayMode == Limited) {
        setSlotsVisible(false);
        m_nextRound->start();
    } else {
        nextRound();
    }
}

void GameWindow::nextRoundTick() {
    m_nextRound->stop();
    if (m_over)
        return;
    nextRound();
}

// Does nothing once the game is over, so a late click cannot end it twice.
void GameWindow::abandon() {
    if (m_over)
        return;
    stopGameTimers();
    m_feedback->setText(QStringLiteral("Abandon"));
    m_game.abandon();
    endGame();
}

// Shared by the last round and by abandon. An abandoned game stops after the widgets are reset: no
// sunrise, no result and no finishGame call.
void GameWindow::endGame() {
    stopGameTimers();
    m_over = true;
    hideAnswers();
    setSlotsEnabled(false);
    m_feedback->show();
    setEndButtonsVisible(true);
    abandonButton()->hide();
    if (m_game.abandoned())
        return;
    // After eight right answers the last moon gives way to the sun, and the sky turns to day
    // without stars.
    if (m_game.won()) {
        m_sun->show();
        m_moons[kRounds - 1]->hide();
        m_sky->setFill(daySky());
        m_stars->hide();
    }

    pim::GameResult result;
    result.won = m_game.won();
    result.score = m_game.CorrectCount;
    SheetData d;
    d.pupil = pim::SheetPupil::current();
    // The lambda captures its own copy of the sheet data. For a name outside 1–15 characters,
    // result.sheet is left unset and no sheet is offered.
    if (nameIsPrinted(d.pupil.name)) {
        d.settings = m_game.gameSettings();
        d.rounds = m_game.RoundNumber;
        d.correct = m_game.CorrectCount;
        d.table = m_game.table();
        result.sheet = [d] { return resultsSheet(d); };
    }
    finishGame(std::move(result));
}

void GameWindow::setSlotsVisible(bool visible) {
    for (QWidget* s : m_slots)
        s->setVisible(visible);
}

void GameWindow::setSlotsEnabled(bool enabled) {
    for (QWidget* s : m_slots)
        s->setEnabled(enabled);
}

void GameWindow::hideAnswers() {
    for (QWidget* a : m_answers) {
        a->setEnabled(false);
        a->hide();
    }
    for (pim::ShapeWidget* b : m_bands)
        b->hide();
}

// Uses the validated kind, so a kind above 3 opens the letter window and every other kind the
// picture window.
QWidget* makeGameWindow() {
    if (validSettings(settings()).GameKind == Letters)
        return new OddLetterWindow;
    return new OddPictureWindow;
}

}  // namespace faldino
