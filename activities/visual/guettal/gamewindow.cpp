/*
 * Shows and drives one Guettal game on screen. The constructor lays out fixed widgets in
 * 1/1440-inch design units, and five timers move each turn along, each one stopped again in its
 * own handler. A turn goes through startTurn, five blinks of the red frame and startDisplay, then
 * follows its kind: hidden models shown one by one, Kim's row with one slot erased, or the
 * sequence shown together with the choices. Clicks go to choiceClicked until the Game reports the
 * answers complete. Then check marks the slots, and afterCheck starts the next turn, or endGame
 * after the eighth.
 */
#include "gamewindow.h"

#include "tracking.h"
#include "units.h"

namespace guettal {

namespace {
// Design positions, in 1/1440 inch.
constexpr int kFrameLeft = 1800;
constexpr int kRedTop = 480, kAnswerTop = 2160, kFrameHeight = 1380;
constexpr int kSlotSide = 975;                  // the grey model frames, the answer slots' pitch unit
// 975 × 3 / 2 is 1462 in integer arithmetic, so each slot starts 1462 units after the one before
// it.
constexpr int kSlotPitch = kSlotSide * 3 / 2;   // one and a half slots
// Half the spare width of a one-slot frame: (135 + 1462 − 975) / 2 = 311, so slot 0 starts at 1800
// + 311 = 2111.
constexpr int kSlotMargin = (135 + kSlotPitch - kSlotSide) / 2;
constexpr int kPictureSide = 735;
constexpr int kMarkTop = 3660, kMarkSide = 600;
constexpr int kChoicePitch = 900, kChoiceTop1 = 5580, kChoiceTop2 = 6480;

int slotLeft(int i) { return kFrameLeft + kSlotMargin + kSlotPitch * i; }
// Centres a row on the 12000-unit window. A row spans its pitches less one 165-unit gap: eleven
// pictures span 9735, so drawing 0 starts at 1132; the eight orientations span 7035, so drawing 11
// starts at 2482.
int choiceLeft(int j) {
    if (j <= 10)
        return (12000 - (11 * kChoicePitch - (kChoicePitch - kPictureSide))) / 2 + kChoicePitch * j;
    return (12000 - (8 * kChoicePitch - (kChoicePitch - kPictureSide))) / 2 + kChoicePitch * (j - 11);
}

// The blink switches the frame's fill between these two reds.
const QColor kRedLit(255, 0, 0);
const QColor kRedDark(110, 0, 0);
}  // namespace

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Jeu de ") + choice().gameName);
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    // The red rounded frame behind the model slots; it blinks before each turn.
    m_redFrame = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("Forme1"));
    m_redFrame->setFill(kRedDark);
    m_redFrame->setBorder(QColor(90, 0, 0), 2);
    // The frame is placed one slot wide; setFrameWidths widens it to the game's count.
    pim::place(m_redFrame, kFrameLeft, kRedTop, 135 + kSlotPitch, kFrameHeight);
    m_redFrame->hide();

    // The answer frame: grey with a yellow border.
    m_answerFrame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("encadrep"));
    m_answerFrame->setFill(QColor(160, 160, 160));
    m_answerFrame->setBorder(QColor(255, 220, 0), 5);
    pim::place(m_answerFrame, kFrameLeft, kAnswerTop, 135 + kSlotPitch, kFrameHeight);
    m_answerFrame->hide();

    // Slots are centred in the frame's height, 202 below its top, and each picture sits 120 inside
    // its grey square.
    const int slotTop = kRedTop + (kFrameHeight - kSlotSide) / 2;
    const int inset = (kSlotSide - kPictureSide) / 2;
    for (int i = 0; i < kMaxElements; ++i) {
        auto* frame = new pim::ShapeWidget(pim::ShapeWidget::Square, c, QStringLiteral("encad(%1)").arg(i));
        frame->setFill(QColor(150, 150, 150));
        frame->setBorder(QColor(70, 70, 70), 1);
        pim::place(frame, slotLeft(i), slotTop, kSlotSide, kSlotSide);
        frame->hide();
        m_modelFrames[size_t(i)] = frame;

        auto* model = new pim::PictureBox(c, QStringLiteral("modele(%1)").arg(i));
        model->setBackground(Qt::white);
        pim::place(model, slotLeft(i) + inset, slotTop + inset, kPictureSide, kPictureSide);
        model->hide();
        m_models[size_t(i)] = model;

        auto* answer = new pim::PictureBox(c, QStringLiteral("reponse(%1)").arg(i));
        answer->setBackground(Qt::white);
        answer->setBorder(Qt::black, 1);
        pim::place(answer, slotLeft(i) + inset, kAnswerTop + (kFrameHeight - kPictureSide) / 2, kPictureSide,
                   kPictureSide);
        answer->hide();
        m_answers[size_t(i)] = answer;

        // Both marks of a slot share this place and only one is shown at a time; 187 in from the
        // slot's left centres a 600-unit mark under a 975-unit slot.
        const int markLeft = slotLeft(i) + (kSlotSide - kMarkSide) / 2;
        auto* notFound = new pim::PictureBox(c, QStringLiteral("fo(%1)").arg(i));
        notFound->setPicture(guettal::notFoundMark());
        pim::place(notFound, markLeft, kMarkTop, kMarkSide, kMarkSide);
        notFound->hide();
        m_notFound[size_t(i)] = notFound;
        auto* found = new pim::PictureBox(c, QStringLiteral("ok(%1)").arg(i));
        found->setPicture(guettal::foundMark());
        pim::place(found, markLeft, kMarkTop, kMarkSide, kMarkSide);
        found->hide();
        m_found[size_t(i)] = found;
    }

    for (int j = 0; j < kDrawingCount; ++j) {
        auto* d = new pim::PictureBox(c, QStringLiteral("d(%1)").arg(j));
        d->setPicture(drawingPicture(j));
        d->setBackground(Qt::white);
        d->setBorder(Qt::black, 2);
        d->setCursor(Qt::PointingHandCursor);
        pim::place(d, choiceLeft(j), j <= 10 ? kChoiceTop1 : kChoiceTop2, kPictureSide, kPictureSide);
        d->hide();
        // The choices start disabled; only showChoices enables the pictures of the game's set.
        d->setEnabled(false);
        // j is captured by value, so each picture reports its own drawing number.
        connect(d, &pim::PictureBox::clicked, this, [this, j] { choiceClicked(j); });
        m_choices[size_t(j)] = d;
    }

    m_question = new QLabel(QStringLiteral("?"), c);
    m_question->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_question, Qt::white, QColor(0, 0, 200), QStringLiteral("Arial"), 36, true);
    m_question->setAlignment(Qt::AlignCenter);
    pim::place(m_question, 8880, 2340, 1080, 1020);
    m_question->hide();

    m_endLabel = new QLabel(c);
    m_endLabel->setObjectName(QStringLiteral("Etiquette2"));
    pim::styleLabel(m_endLabel, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 24, true);
    m_endLabel->setAlignment(Qt::AlignCenter);
    pim::place(m_endLabel, 3000, 5700, 6000, 960);
    m_endLabel->hide();

    createEar(10560, 480, 900, 900);

    createAbandonButton(QRect(9360, 7920, 2160, 600));

    createEndButtons(QRect(720, 7920, 2160, 600), QRect(3600, 7920, 2160, 600), true);

    // fla2 ends the dark half of a blink and fla3 the lit half, 300 ms each. Minuterie3 times each
    // hidden model, Minuterie2 Kim's display before the erase, and Minuterie1 the pause after a
    // check.
    m_fla2 = new pim::WindowTimer(this, 300, QStringLiteral("fla2"));
    m_fla2->onTick([this] { blinkOn(); });
    m_fla3 = new pim::WindowTimer(this, 300, QStringLiteral("fla3"));
    m_fla3->onTick([this] { blinkOff(); });
    m_minuterie3 = new pim::WindowTimer(this, 3000, QStringLiteral("Minuterie3"));
    m_minuterie3->onTick([this] { hiddenModelTick(); });
    m_minuterie2 = new pim::WindowTimer(this, 1900, QStringLiteral("Minuterie2"));
    m_minuterie2->onTick([this] { eraseKimModel(); });
    m_minuterie1 = new pim::WindowTimer(this, 4000, QStringLiteral("Minuterie1"));
    m_minuterie1->onTick([this] { afterCheck(); });
}

// Loops until an accepted count is typed. Each refusal plays the error sound and names the fault,
// then the box reopens with the minimum as its text. The accepted count is left in choice().
bool GameWindow::askCount() {
    const int game = choice().game;
    const QString initial = QString::number(minimumCount(game));
    for (;;) {
        const QString typed = pim::services().dialogs->input(QStringLiteral("Indiquer le nombre de dessins"),
                                                             QStringLiteral("Bonjour"), initial);
        const CountAnswer a = judgeCount(typed, game);
        if (a.verdict == CountAnswer::Accepted) {
            choice().count = a.count;
            return true;
        }
        pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
        pim::messageBox(a.verdict == CountAnswer::TooSmall ? QStringLiteral("Nombre trop petit")
                                                           : QStringLiteral("Nombre trop grand"),
                        QStringLiteral("Erreur"), pim::MessageIcon::Warning);
    }
}

void GameWindow::startGame() {
    stopGameTimers();
    // Only the first start of this window can ask. The askCount flag is cleared either way, so
    // later starts keep the count already chosen.
    if (!m_countAsked) {
        // The window opens: outside tracking mode the number of drawings of the game chosen in the menu.
        m_countAsked = true;
        if (choice().askCount && pim::app().trackingOption != 1) {
            choice().askCount = false;
            askCount();
        }
        choice().askCount = false;
        setWindowTitle(QStringLiteral("Jeu de ") + choice().gameName);
    }
    // configure clamps the count, so a count left over from another game kind is brought into
    // range before any slot is shown.
    m_game.configure(choice().game, choice().set, choice().count);
    m_game.start();
    hideTurn();
    m_answerFrame->hide();
    m_endLabel->hide();
    m_question->hide();
    m_redFrame->hide();
    abandonButton()->hide();
    for (pim::PictureBox* d : m_choices) {
        d->hide();
        d->setEnabled(false);
    }
    // When askPupil returns false the game ends as abandoned: endGame shows "Abandon" and builds
    // no result.
    if (!askPupil()) {
        m_game.abandon();
        endGame();
        return;
    }
    for (int i = 0; i < m_game.count(); ++i)
        m_modelFrames[size_t(i)]->show();
    setFrameWidths();
    playInstruction();
    startTurn();
}

// The proposal is written into the shared choice as well as the game, so the next startGame, which
// reconfigures from choice(), plays it.
void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    const Level level = levelFor(rec.successes);
    choice().game = level.game;
    choice().set = level.set;
    choice().count = level.count;
    choice().gameName = recordGameName(level.game);
    m_game.configure(level.game, level.set, level.count);
    setWindowTitle(QStringLiteral("Jeu de ") + choice().gameName);
}

void GameWindow::setFrameWidths() {
    // The frames cover the slots in use: 135 + n × 1.5 slot widths, in the window's rescaled units.
    const double ratio = double(m_modelFrames[0]->width()) / pim::px(kSlotSide);
    const int width = qRound(pim::px(135 + m_game.count() * kSlotPitch) * ratio);
    m_redFrame->resize(width, m_redFrame->height());
    m_answerFrame->resize(width, m_answerFrame->height());
}

void GameWindow::hideTurn() {
    for (int i = 0; i < kMaxElements; ++i) {
        m_answers[size_t(i)]->hide();
        m_modelFrames[size_t(i)]->hide();
        m_models[size_t(i)]->hide();
        m_notFound[size_t(i)]->hide();
        m_found[size_t(i)]->hide();
    }
}

// The abandon button appears only at the first turn; endGame hides it again.
void GameWindow::startTurn() {
    if (m_game.turn() == 1)
        abandonButton()->show();
    for (int i = 0; i < kMaxElements; ++i) {
        m_answers[size_t(i)]->hide();
        m_modelFrames[size_t(i)]->hide();
        m_models[size_t(i)]->hide();
    }
    m_game.startTurn();
    for (pim::PictureBox* d : m_choices) {
        d->hide();
        d->setEnabled(false);
    }
    for (int i = 0; i < m_game.count(); ++i)
        m_modelFrames[size_t(i)]->show();
    // The frame is reset to dark red and lowered under the grey slots before the first fla2 tick
    // lights it.
    m_redFrame->setFill(kRedDark);
    m_redFrame->show();
    m_redFrame->lower();
    m_fla2->start();
}

void GameWindow::blinkOn() {
    // Each half of a blink stops its own timer and starts the other, so only one of fla2 and fla3
    // runs at a time.
    m_fla2->stop();
    // The previous turn's marks and answer frame stay through the first dark half and are removed
    // at the first lighting.
    m_answerFrame->hide();
    for (int i = 0; i < kMaxElements; ++i) {
        m_notFound[size_t(i)]->hide();
        m_found[size_t(i)]->hide();
    }
    m_redFrame->setFill(kRedLit);
    m_fla3->start();
    // The count rises at each lighting. After the fifth, blinkOff finds no more blinks and opens
    // the display.
    m_game.countBlink();
}

void GameWindow::blinkOff() {
    m_fla3->stop();
    m_redFrame->setFill(kRedDark);
    if (m_game.moreBlinks()) {
        m_fla2->start();
        return;
    }
    m_redFrame->hide();
    startDisplay();
}

void GameWindow::startDisplay() {
    m_game.startDisplay();
    const int n = m_game.count();
    switch (m_game.game()) {
    case HiddenPictures:
        showHiddenModel();
        break;
    case Kim:
        for (int i = 0; i < n; ++i)
            m_answers[size_t(i)]->hide();
        m_game.drawKimRow();
        for (int i = 0; i < n; ++i) {
            m_models[size_t(i)]->setPicture(drawingPicture(m_game.model(i)));
            m_models[size_t(i)]->show();
        }
        // Kim's row stays in view 1900 ms per drawing, so a row of 4 shows for 7600 ms before one
        // drawing is erased.
        m_minuterie2->setInterval(1900 * n);
        m_minuterie2->start();
        break;
    default:
        // The sequence game opens the answer phase first and leaves the models shown alongside the
        // choices, so the row is copied while it is in view.
        openAnswerPhase();
        for (int i = 0; i < n; ++i)
            m_answers[size_t(i)]->hide();
        m_game.drawSequenceRow();
        for (int i = 0; i < n; ++i) {
            m_models[size_t(i)]->setPicture(drawingPicture(m_game.model(i)));
            m_models[size_t(i)]->show();
        }
        showChoices();
        break;
    }
}

void GameWindow::showHiddenModel() {
    const int cursor = m_game.modelCursor();
    // The previous turn's answers are hidden only when the first model appears.
    if (cursor == 0)
        for (int i = 0; i < m_game.count(); ++i)
            m_answers[size_t(i)]->hide();
    // The model is drawn at the cursor and shown in that same slot, then hidden again when
    // Minuterie3 ticks.
    const int drawing = m_game.drawHiddenModel();
    m_models[size_t(cursor)]->setPicture(drawingPicture(drawing));
    m_models[size_t(cursor)]->show();
    pim::Beep(1);
    m_minuterie3->start();
}

void GameWindow::hiddenModelTick() {
    m_minuterie3->stop();
    // The model is hidden before the cursor moves, because nextHiddenModel changes the slot that
    // modelCursor names.
    m_models[size_t(m_game.modelCursor())]->hide();
    if (m_game.nextHiddenModel()) {
        showHiddenModel();
        return;
    }
    // By now every model has been hidden, so the answers come from memory.
    showChoices();
    openAnswerPhase();
}

void GameWindow::eraseKimModel() {
    m_minuterie2->stop();
    // eraseKimSlot also points the answer cursor at the erased slot, so the single click fills
    // that slot.
    const int k = m_game.eraseKimSlot();
    pim::Beep(1);
    m_models[size_t(k)]->hide();
    openAnswerPhase();
    showChoices();
}

void GameWindow::showChoices() {
    for (int j = 0; j < kDrawingCount; ++j) {
        // Only the game's set is shown and clickable: the 11 pictures of the top row or the 8 of
        // the bottom row.
        const bool shown = inSet(m_game.set(), j);
        m_choices[size_t(j)]->setVisible(shown);
        m_choices[size_t(j)]->setEnabled(shown);
    }
    m_question->show();
}

void GameWindow::openAnswerPhase() {
    m_game.openAnswers();
    // Kim's game uses a single mark, always under slot 0. The other games show one not-found mark
    // per slot, which check swaps for a found mark when that slot is right.
    const int marks = m_game.game() == Kim ? 1 : m_game.count();
    for (int i = 0; i < marks; ++i) {
        m_notFound[size_t(i)]->show();
        m_found[size_t(i)]->hide();
    }
    m_answerFrame->show();
    m_answerFrame->lower();
}

void GameWindow::choiceClicked(int j) {
    if (j < 0 || j >= kDrawingCount)
        return;
    const int slot = m_game.answer(j);
    // A refused click changes nothing on screen.
    if (slot < 0)
        return;
    m_question->hide();
    m_answers[size_t(slot)]->setPicture(drawingPicture(j));
    m_answers[size_t(slot)]->show();
    m_answers[size_t(slot)]->raise();
    if (!m_game.answersComplete())
        return;
    // The turn is decided: no picture answers until the next turn.
    for (pim::PictureBox* d : m_choices)
        d->setEnabled(false);
    // Judging happens at once; Minuterie1 then leaves the marks in view for its 4000 ms interval
    // before afterCheck.
    check();
    m_minuterie1->start();
}

void GameWindow::check() {
    const Game::Check c = m_game.judge();
    // The erased model is shown again so the answer can be compared with it.
    if (m_game.game() == Kim) {
        const int k = m_game.erasedSlot();
        m_models[size_t(k)]->show();
        // Kim's game keeps its mark under the first slot, whichever slot was erased.
        if (c.right[size_t(k)]) {
            pim::Beep(1);
            m_notFound[0]->hide();
            m_found[0]->show();
        } else {
            pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
        }
        return;
    }
    // Each slot plays its own sound, so two right slots and one wrong slot give two beeps and one
    // error sound.
    for (int i = 0; i < m_game.count(); ++i) {
        m_models[size_t(i)]->show();
        if (c.right[size_t(i)]) {
            pim::Beep(1);
            m_notFound[size_t(i)]->hide();
            m_found[size_t(i)]->show();
        } else {
            pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
        }
    }
}

void GameWindow::afterCheck() {
    m_minuterie1->stop();
    // moreTurns is true only below turn 8, so the eighth check ends the game.
    if (!m_game.moreTurns()) {
        m_game.finish();
        endGame();
        return;
    }
    m_game.nextTurn();
    startTurn();
}

void GameWindow::abandonClicked() {
    const Game::Phase p = m_game.phase();
    // Clicks before a game starts or after it ends are ignored, so a finished game cannot be
    // abandoned or ended twice.
    if (p == Game::Phase::Over || p == Game::Phase::Idle)
        return;
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    // Every timer of the game stops: nothing of it comes back once it has ended.
    stopGameTimers();
    for (pim::PictureBox* d : m_choices) {
        d->hide();
        d->setEnabled(false);
    }
    m_redFrame->hide();
    m_endLabel->setText(m_game.abandoned() ? QStringLiteral("Abandon") : QStringLiteral("Fin de la partie"));
    m_endLabel->show();
    m_endLabel->raise();
    m_question->hide();
    setEndButtonsVisible(true);
    abandonButton()->hide();
    // An abandoned game returns before any result is built, so finishGame is not called for it.
    if (m_game.abandoned()) {
        // Nothing of the turn stays under "Abandon": no answers, no marks, no models.
        hideTurn();
        m_answerFrame->hide();
        return;
    }

    const int game = m_game.game();
    const int set = m_game.set();
    const int count = m_game.count();
    const int score = m_game.score();
    const QString name = choice().gameName;
    pim::GameResult result;
    result.won = m_game.won();
    result.score = score;
    // Only a tracked pupil gets a level: successes plus one if the game was won, then plus one
    // more in recordedLevel. With 4 successes a won game records 6 and a lost one 5.
    if (const pim::EvalRecord* rec = pim::trackedRecord())
        result.level = recordedLevel(rec->successes + (result.won ? 1 : 0));
    result.handoff = handOff(game, name, set, count);
    // The sheet is built later from values copied now; the pupil's name and date are read from
    // SheetPupil::current() only when the lambda runs.
    result.sheet = [game, name, set, count, score] {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.game = game;
        d.gameName = name;
        d.set = set;
        d.count = count;
        d.score = score;
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

}  // namespace guettal
