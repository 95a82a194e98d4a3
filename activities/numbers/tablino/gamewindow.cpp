/*
 * Builds Tablino's game window and runs a game through it. commencer configures the Game from the
 * menu settings, asks for the first name, starts the game and plays the instruction. askQuestion
 * then shows each drawn question and arms the countdown. Enter in the box and Minuterie1 running
 * out both lead to judge. judge hands the box's text to Game::judge, shows one more water level
 * and opens the tap on a right answer, then starts minu for the pause, whose tick asks the next
 * question or ends the game. m_playing, checked by the answer, time-up, next-question and abandon
 * handlers, keeps late keypresses and ticks from acting after the end.
 */
#include "gamewindow.h"

#include "random.h"
#include "units.h"

#include <QRegularExpressionValidator>

namespace tablino {

namespace {
// The glass and where its inside lies, in design units.
constexpr int kGlassLeft = 8592, kGlassTop = 4200, kGlassWidth = 1680, kGlassHeight = 2640;
// The inside of the glass runs from 4% to 90% of its height, below the rim and above the thick
// base; waterRect splits that span into kQuestions equal bands.
constexpr double kInsideTopFraction = 0.04, kInsideBottomFraction = 0.90;

// Each level above the first reaches this far down into the one below it, which it covers (it is made
// later, so it lies above): placed in whole pixels and rescaled to the screen, levels that merely touch
// would leave a pale line between them.
constexpr int kWaterOverlap = 60;

// Level n takes the nth band counted up from the bottom. Top = 4200 + 2640 × 0.04 = 4305.6, bottom
// = 6576 and band = 227.04. So level 1 runs from y 6349 to 6576 (height 227), and level 2 starts
// at 6122 with height 227 + 60 = 287, reaching into level 1. Both edges are rounded with the same
// formula, so a level's bottom edge is exactly the top edge of the level below.
QRect waterRect(int level) {
    const double top = kGlassTop + kGlassHeight * kInsideTopFraction;
    const double bottom = kGlassTop + kGlassHeight * kInsideBottomFraction;
    const double band = (bottom - top) / kQuestions;
    const int y0 = int(bottom - band * level + 0.5), y1 = int(bottom - band * (level - 1) + 0.5);
    return QRect(kGlassLeft, y0, kGlassWidth, y1 - y0 + (level > 1 ? kWaterOverlap : 0));
}
}  // namespace

// Builds every widget and the four timers once, then calls startGame so the window opens waiting
// for "&Commencer".
GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Tablino Version 4.0"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    // The question in its yellow rounded frame, then the answer box.
    auto* frame = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("Cadre"));
    frame->setFill(QColor(255, 255, 0));
    frame->setBorder(QColor(160, 120, 0), 2);
    pim::place(frame, 2280, 2280, 4800, 1380);
    // Left to right: first term, operator, second term and "=". The wide slots hold numbers and
    // the narrow ones hold signs.
    const int termLeft[4] = {2460, 3900, 4740, 6180};
    const int termWidth[4] = {1320, 720, 1320, 720};
    for (int i = 0; i < 4; ++i) {
        auto* t = new QLabel(i == 3 ? QStringLiteral("=") : QString(), c);
        t->setObjectName(QStringLiteral("term(%1)").arg(i));
        pim::styleLabel(t, Qt::white, QColor(0, 0, 255), QStringLiteral("Arial"), 24, true);
        t->setAlignment(Qt::AlignCenter);
        pim::place(t, termLeft[i], 2520, termWidth[i], 900);
        m_terms[size_t(i)] = t;
    }
    m_answer = new QLineEdit(c);
    m_answer->setObjectName(QStringLiteral("Texte1"));
    m_answer->setFrame(false);
    m_answer->setFont(pim::boldFont(QStringLiteral("Arial"), 24));
    m_answer->setAlignment(Qt::AlignCenter);
    m_answer->setStyleSheet(QStringLiteral("QLineEdit { background: #00ffff; color: black; }"));
    // Digits only: a letter typed by mistake is not an answer.
    m_answer->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_answer));
    pim::place(m_answer, 7200, 2520, 1560, 900);
    connect(m_answer, &QLineEdit::returnPressed, this, &GameWindow::answerEntered);

    m_countdown = new QLabel(c);
    m_countdown->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_countdown, QColor(255, 0, 0), Qt::white, QStringLiteral("Times New Roman"), 30, true);
    m_countdown->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_countdown->setLineWidth(2);
    m_countdown->setAlignment(Qt::AlignCenter);
    pim::place(m_countdown, 4080, 4440, 1560, 1200);

    m_feedback = new QLabel(c);
    m_feedback->setObjectName(QStringLiteral("cor"));
    pim::styleLabel(m_feedback, Qt::white, QColor(255, 0, 0), QStringLiteral("Times New Roman"), 24, true);
    m_feedback->setAlignment(Qt::AlignCenter);
    pim::place(m_feedback, 2640, 300, 6960, 840);

    // The water scene: the wall, the pipe, the tap, the glass and its ten levels on a shelf.
    auto* wall = new pim::PictureBox(c, QStringLiteral("Mur"));
    wall->setPicture(wallPicture());
    wall->setStretch(true);
    pim::place(wall, 11280, 1320, 720, 5760);
    auto* pipe = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Tuyau"));
    pipe->setFill(QColor(150, 160, 175));
    pipe->setBorder(QColor(70, 80, 95), 2);
    pim::place(pipe, 10140, 1994, 1200, 260);
    // Two taps share one place, closed at index 0 and open at index 1. judge and closeTap each
    // show one and hide the other.
    for (int i = 0; i < 2; ++i) {
        auto* t = new pim::PictureBox(c, QStringLiteral("robi(%1)").arg(i));
        t->setPicture(tapPicture(i == 1));
        t->setStretch(true);
        pim::place(t, 9000, 1200, 1200, 3000);
        m_taps[size_t(i)] = t;
    }
    // The pipe was made before the taps, so it is raised to lie over their pictures.
    pipe->raise();
    auto* shelf = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Etagere"));
    shelf->setFill(QColor(140, 90, 40));
    shelf->setBorder(QColor(80, 50, 20), 1);
    // The shelf starts exactly at the glass's bottom edge.
    pim::place(shelf, 7920, kGlassTop + kGlassHeight, 4080, 240);
    m_glass[0] = new pim::PictureBox(c, QStringLiteral("verre(0)"));
    m_glass[0]->setPicture(glassPicture());
    m_glass[0]->setStretch(true);
    pim::place(m_glass[0], kGlassLeft, kGlassTop, kGlassWidth, kGlassHeight);
    // Levels are made after the empty glass, so they lie above it. They let mouse events through
    // to the widgets beneath.
    for (int level = 1; level <= kQuestions; ++level) {
        auto* w = new pim::PictureBox(c, QStringLiteral("verre(%1)").arg(level));
        w->setPicture(waterPicture(level));
        w->setStretch(true);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QRect r = waterRect(level);
        pim::place(w, r.x(), r.y(), r.width(), r.height());
        m_glass[size_t(level)] = w;
    }

    createEar(720, 1560, 1080, 1080);

    m_start = new QPushButton(QStringLiteral("&Commencer"), c);
    m_start->setObjectName(QStringLiteral("Commencer"));
    m_start->setFont(pim::boldFont(QStringLiteral("Arial"), 18));
    m_start->setFocusPolicy(Qt::NoFocus);
    pim::place(m_start, 360, 5160, 3360, 1440);
    connect(m_start, &QPushButton::clicked, this, &GameWindow::commencer);

    createAbandonButton(QRect(9840, 300, 1800, 600))->setFont(pim::boldFont(QStringLiteral("Arial"), 12));

    createEndButtons(QRect(480, 360, 1800, 600), QRect(9840, 7920, 1800, 600));
    if (auto* yellow = findChild<pim::ShapeWidget*>(QStringLiteral("Shape1")))
        yellow->setKind(pim::ShapeWidget::RoundedRectangle);
    for (QPushButton* b : {rejouerButton(), menuButton()})
        b->setFocusPolicy(Qt::NoFocus);

    // The 11000 and kRightPauseMs intervals are only initial. askQuestion sets Minuterie1 to the
    // limit's timerMs, and judge sets minu to the judgement's pause, before each start.
    m_clock = new pim::WindowTimer(this, 1000, QStringLiteral("horloge"));
    m_clock->onTick([this] { clockTick(); });
    m_limit = new pim::WindowTimer(this, 11000, QStringLiteral("Minuterie1"));
    m_limit->onTick([this] { timeIsUp(); });
    m_tapTimer = new pim::WindowTimer(this, kTapOpenMs, QStringLiteral("atten"));
    m_tapTimer->onTick([this] { closeTap(); });
    m_next = new pim::WindowTimer(this, kRightPauseMs, QStringLiteral("minu"));
    m_next->onTick([this] { nextQuestion(); });

    startGame();
}

pim::EvalDialogTexts GameWindow::evalDialogTexts() const {
    pim::EvalDialogTexts t;
    t.title = QStringLiteral("Ouvrir un fichier d'évaluation");
    t.fileName = QStringLiteral("*.tbn");
    t.filter = QStringLiteral("Fichiers (*.tbn|*.tbn");
    return t;
}

void GameWindow::startGame() {
    // Waiting for "&Commencer": no question, an empty glass, the tap closed.
    stopGameTimers();
    m_playing = false;
    setQuestionVisible(false);
    m_answer->setEnabled(false);
    abandonButton()->hide();
    m_feedback->hide();
    m_countdown->clear();
    closeTap();
    for (int level = 1; level <= kQuestions; ++level)
        m_glass[size_t(level)]->hide();
    m_start->setEnabled(true);
    // The way back to the menu before a first game.
    setEndButtonsVisible(false);
    menuButton()->show();
}

// Only re-enables "&Commencer": the glass of the finished game stays full until commencer empties
// it.
void GameWindow::rejouer() { m_start->setEnabled(true); }

// A click while a game is running or while the button is disabled does nothing.
void GameWindow::commencer() {
    if (m_playing || !m_start->isEnabled())
        return;
    m_start->setEnabled(false);
    stopGameTimers();
    closeTap();
    m_countdown->clear();
    // The glass empties as the new game begins, also when an empty name abandons it at once.
    for (int level = 1; level <= kQuestions; ++level)
        m_glass[size_t(level)]->hide();
    // The menu's settings, unless a tracked pupil's record sets the game (applyLevelProposal).
    m_game.configure(settings());
    // askPupil may call applyLevelProposal, so the menu settings are configured first and a
    // tracked record overrides them. On failure the game is still started and then abandoned.
    // endGame therefore shows "Abandon" with a score of 0 and, the game being abandoned, hands
    // over no result.
    if (!askPupil()) {
        m_game.start();
        m_game.abandon();
        m_feedback->setText(QStringLiteral("Abandon"));
        endGame();
        return;
    }
    m_game.start();
    m_playing = true;
    setEndButtonsVisible(false);
    m_feedback->hide();
    m_answer->setEnabled(true);
    // Reseeding here meets ask's precondition that the caller reseeds at the start of the game.
    pim::Randomize();
    // The instruction, as the ear gives it, before the first question.
    playInstruction();
    // The instruction is played to its end, and the pupil may abandon during it. endGame then
    // clears m_playing, so no question is asked.
    if (!m_playing)
        return;
    askQuestion();
}

// The tracked record's successes, passed through trackingLevel, replace the menu's table and
// response time.
void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) { m_game.configure(settings(), rec.successes); }

// With a limit, the countdown starts at limit.countdown, horloge lowers it each second and
// Minuterie1 fires after timerMs. Without one, the countdown is blank and neither timer starts.
// setReadOnly(false) undoes the lock that judge put on the box.
void GameWindow::askQuestion() {
    const Question& q = m_game.ask();
    m_terms[0]->setText(QString::number(q.a));
    m_terms[1]->setText(operatorSymbol(q.operation));
    m_terms[2]->setText(QString::number(q.b));
    m_terms[3]->setText(QStringLiteral("="));
    m_answer->clear();
    m_answer->setReadOnly(false);
    setQuestionVisible(true);
    m_answer->setFocus();
    abandonButton()->show();
    m_feedback->hide();
    const TimeLimit limit = m_game.limit();
    if (limit.limited()) {
        m_seconds = limit.countdown;
        m_countdown->setText(QString::number(m_seconds));
        m_limit->setInterval(limit.timerMs);
        m_limit->start();
        m_clock->start();
    } else {
        m_countdown->clear();
    }
}

// Enter is ignored during the pause after a judged answer and after the game has ended.
void GameWindow::answerEntered() {
    if (!m_playing || m_game.judged())
        return;
    judge();
}

// With a countdown of 5, five ticks show 4, 3, 2, 1 and 0, and then horloge stops. m_seconds never
// goes below 0.
void GameWindow::clockTick() {
    // The countdown stops at 0: Minuterie1 judges the question a second later.
    if (m_seconds > 0)
        m_seconds -= 1;
    m_countdown->setText(QString::number(m_seconds));
    if (m_seconds <= 0)
        m_clock->stop();
}

// Both timers are stopped before the guard, so neither keeps running once the game has ended or
// the answer has been judged.
void GameWindow::timeIsUp() {
    m_limit->stop();
    m_clock->stop();
    if (!m_playing || m_game.judged())
        return;
    // Marked before judging, so Game::judge treats the question as timed out whatever the box
    // holds.
    m_game.markTimedOut();
    judge();
}

// Game::judge returns nullopt for a question already judged, and then the window changes nothing.
void GameWindow::judge() {
    m_limit->stop();
    m_clock->stop();
    const std::optional<Game::Judgement> j = m_game.judge(m_answer->text());
    if (!j)
        return;
    // The turn is decided: the box keeps the answer but takes no other.
    m_answer->setReadOnly(true);
    abandonButton()->hide();
    if (j->right) {
        // The level shown is the score as read after judging. It is clamped to 1..kQuestions so
        // the index stays inside m_glass, whose slot 0 is the empty glass.
        m_glass[size_t(std::clamp(m_game.score(), 1, kQuestions))]->show();
        m_taps[1]->show();
        m_taps[0]->hide();
        // atten closes the tap after kTapOpenMs.
        m_tapTimer->start();
    } else {
        pim::Beep(kWrongBeeps);
    }
    m_feedback->setText(j->feedback);
    m_feedback->show();
    // minu waits for the judgement's pause and then calls nextQuestion.
    m_next->setInterval(j->pauseMs);
    m_next->start();
}

// Also called at the start and at the end of a game, so the tap is never left open.
void GameWindow::closeTap() {
    m_tapTimer->stop();
    m_taps[0]->show();
    m_taps[1]->hide();
}

void GameWindow::nextQuestion() {
    m_next->stop();
    if (!m_playing)
        return;
    setQuestionVisible(false);
    m_answer->clear();
    // Game::nextQuestion returns false after the tenth question, and the game ends with "Fin de la
    // partie".
    if (!m_game.nextQuestion()) {
        m_feedback->setText(QStringLiteral("Fin de la partie"));
        endGame();
        return;
    }
    askQuestion();
}

void GameWindow::abandon() {
    if (!m_playing)
        return;
    m_game.abandon();
    m_feedback->setText(QStringLiteral("Abandon"));
    endGame();
}

// At the end, the countdown label shows the final score. An abandoned game stops before the
// result, so it yields no result and no sheet.
void GameWindow::endGame() {
    stopGameTimers();
    closeTap();
    m_playing = false;
    m_countdown->setText(QString::number(m_game.score()));
    m_answer->setEnabled(false);
    setEndButtonsVisible(true);
    m_feedback->show();
    abandonButton()->hide();
    if (m_game.abandoned())
        return;

    // Captured by value, so the sheet built later still shows this game's records after a new game
    // restarts m_game.
    const Game game = m_game;
    pim::GameResult result;
    result.won = game.won();
    result.score = game.score();
    result.level = game.table();
    result.sheet = [game] {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.tracked = game.tracked();
        d.count = game.activeSettings().count;
        d.timeOption = game.activeSettings().timeOption;
        d.records = game.records();
        d.score = game.score();
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

void GameWindow::setQuestionVisible(bool visible) {
    for (QLabel* t : m_terms)
        t->setVisible(visible);
    m_answer->setVisible(visible);
}

}  // namespace tablino
