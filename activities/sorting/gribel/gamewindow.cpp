/*
 * Builds the game screen from fixed design coordinates and runs a game of kRounds rounds through
 * m_game, which judges every click. Each round copies the model and the grid pictures from m_game.
 * A cell's click lands in cellClicked, which disables the whole grid and hands on to one of three
 * timers. m_nextMove re-enables the unfound cells, m_correction walks the cells marking missed
 * models, and m_endOfRound starts the next round or ends the game. m_over blocks clicks and
 * abandons between games. endGame stops the timers and, unless the game was abandoned, passes the
 * result to finishGame with a results sheet built later.
 */
#include "gamewindow.h"

#include "units.h"

namespace gribel {

namespace {
// Cell j's column is j % kColumns and its row j / kColumns; with the six columns the tests expect,
// cell 7 sits at left 2400 + 1200 = 3600, top 2400 + 1440 = 3840.
constexpr int kGridLeft = 2400, kGridTop = 2400, kCellPitchX = 1200, kCellPitchY = 1440, kCellSide = 855;
// Slots stack upward: slot i's top is kSlotTop + (kRounds − 1 − i) × kSlotPitch, so with four
// rounds slot 0 is at 5460 and slot 3 at 2490, with 90 units between slots.
constexpr int kSlotLeft = 10200, kSlotTop = 2490, kSlotPitch = 990, kSlotSide = 900;

int cellLeft(int j) { return kGridLeft + kCellPitchX * (j % kColumns); }
int cellTop(int j) { return kGridTop + kCellPitchY * (j / kColumns); }
}  // namespace

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Atelier de Tris Pimelo pour Windows"));
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    // The model in its thick red frame.
    auto* modelFrame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("CadreModele"));
    modelFrame->setBorder(QColor(255, 0, 0), 7);
    // The frame reaches 120 units beyond the model on every side. It is created before the model,
    // so the model is stacked above it.
    pim::place(modelFrame, 2400 - 120, 960 - 120, kCellSide + 240, kCellSide + 240);
    m_model = new pim::PictureBox(c, QStringLiteral("Modele"));
    m_model->setPicture(blankPicture());
    pim::place(m_model, 2400, 960, kCellSide, kCellSide);

    const QString faces[3] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content"),
                              QStringLiteral("visage:triste")};
    for (int f = 0; f < 3; ++f) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Visage(%1)").arg(f));
        p->setPicture(faces[f]);
        pim::place(p, 5280, 840, 1095, 1095);
        // The three faces share one place; only the Waiting face shows at first, and showFace
        // keeps exactly one shown.
        p->setVisible(f == Waiting);
        m_faces[size_t(f)] = p;
    }

    for (int j = 0; j < kCellCount; ++j) {
        auto* cell = new pim::PictureBox(c, QStringLiteral("Image1(%1)").arg(j));
        cell->setPicture(blankPicture());
        cell->setCursor(Qt::PointingHandCursor);
        pim::place(cell, cellLeft(j), cellTop(j), kCellSide, kCellSide);
        // Cells stay disabled until startRound enables them, so the grid answers nothing before
        // the first round.
        cell->setEnabled(false);
        // Each lambda captures its own index j, so one handler serves all kCellCount cells.
        connect(cell, &pim::PictureBox::clicked, this, [this, j] { cellClicked(j); });
        m_cells[size_t(j)] = cell;

        auto* frame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Cadre1(%1)").arg(j));
        frame->setBorder(QColor(0, 130, 0), 3);
        // The found frame is 90 units wider than the cell on each side; cellClicked shows it on a
        // found cell and startRound hides it again.
        pim::place(frame, cellLeft(j) - 90, cellTop(j) - 90, kCellSide + 180, kCellSide + 180);
        frame->hide();
        m_frames[size_t(j)] = frame;

        auto* mark = new pim::PictureBox(c, QStringLiteral("Marque(%1)").arg(j));
        mark->setPicture(QStringLiteral("marque"));
        // The mark ignores the mouse, so a click on it still reaches the cell underneath.
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Centred across the cell, since (855 − 525) / 2 = 165, and starting 480 units below the
        // cell's top.
        pim::place(mark, cellLeft(j) + 165, cellTop(j) + 480, 525, 525);
        mark->hide();
        m_marks[size_t(j)] = mark;
    }

    // The score house: the roof over four slots, slot 0 at the bottom.
    auto* house = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Maison"));
    house->setFill(QColor(255, 244, 214));
    house->setBorder(QColor(120, 70, 25), 2);
    // The house backs the slots: 120 units wider on each side, starting 90 above the top slot, 4 ×
    // 990 + 90 = 4050 units tall.
    pim::place(house, kSlotLeft - 120, kSlotTop - 90, kSlotSide + 240, 4 * kSlotPitch + 90);
    m_roof = new pim::PictureBox(c, QStringLiteral("Toit"));
    m_roof->setPicture(bankPicture(kRoofPicture));
    m_roof->setStretch(true);
    // The roof ends at 1430 + 1050 = 2480, just above the top slot at 2490.
    pim::place(m_roof, kSlotLeft - 300, 1430, kSlotSide + 600, 1050);
    for (int i = 0; i < kRounds; ++i) {
        auto* s = new pim::PictureBox(c, QStringLiteral("Case(%1)").arg(i));
        s->setPicture(blankPicture());
        // Slot 0 takes the lowest row, so won rounds fill the house from the bottom up.
        pim::place(s, kSlotLeft, kSlotTop + (kRounds - 1 - i) * kSlotPitch, kSlotSide, kSlotSide);
        m_slots[size_t(i)] = s;
    }

    createEar(10200, 240, 900, 900);

    m_feedback = new QLabel(QStringLiteral("?"), c);
    m_feedback->setObjectName(QStringLiteral("Message"));
    pim::styleLabel(m_feedback, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 24, true);
    m_feedback->setAlignment(Qt::AlignCenter);
    pim::place(m_feedback, 3600, 6600, 4800, 780);

    createEndButtons(QRect(480, 6660, 1680, 600), QRect(480, 7680, 1680, 600));

    addTopAction(QStringLiteral("Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });

    // A 1 ms pause: nextMove runs on its first tick after a Found or Wrong click.
    m_nextMove = new pim::WindowTimer(this, 1, QStringLiteral("ProchainCoup"));
    m_nextMove->onTick([this] { nextMove(); });
    // Each handler stops its own timer; correctionTick also changes its timer's interval as it
    // walks.
    m_correction = new pim::WindowTimer(this, 2000, QStringLiteral("Correction"));
    m_correction->onTick([this] { correctionTick(); });
    m_endOfRound = new pim::WindowTimer(this, 2000, QStringLiteral("FinManche"));
    m_endOfRound->onTick([this] { endOfRound(); });
}

pim::EvalDialogTexts GameWindow::evalDialogTexts() const {
    pim::EvalDialogTexts t;
    t.title = QStringLiteral("Ouvrir un fichier d'évaluation");
    t.fileName = QStringLiteral("*.grb");
    t.filter = QStringLiteral("Fichiers (*.grb|*.grb");
    return t;
}

void GameWindow::startGame() {
    // Pending pauses are cleared and the grid disabled before the new game is set up, so no
    // earlier tick or click acts on it.
    stopGameTimers();
    setCellsEnabled(false);
    // Cleared before askPupil; if no pupil is given, endGame sets it again.
    m_over = false;
    m_game.setKind(choice().gameKind);
    m_game.start();
    // Without a pupil (an empty first name in the tests), the game is marked abandoned and ended
    // at once. endGame then returns before finishGame.
    if (!askPupil()) {
        m_feedback->setText(QStringLiteral("Abandon"));
        m_game.abandon();
        endGame();
        return;
    }
    // Slots are cleared only here, not per round, so the house keeps each won round's model for
    // the whole game.
    for (pim::PictureBox* s : m_slots) {
        s->setPicture(blankPicture());
        s->show();
    }
    m_roof->show();
    setEndButtonsVisible(false);
    playInstruction();
    startRound();
}

void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    choice().gameKind = proposedKind(rec.successes);
    m_game.setKind(choice().gameKind);
}

void GameWindow::startRound() {
    // m_game draws the new grid first, and the widgets then copy its model and cell pictures. The
    // marks and frames of the previous round are hidden in the loop below.
    m_game.startRound();
    showFace(Waiting);
    m_feedback->setText(QStringLiteral("?"));
    m_model->setPicture(bankPicture(m_game.model()));
    for (int j = 0; j < kCellCount; ++j) {
        m_marks[size_t(j)]->hide();
        m_frames[size_t(j)]->hide();
        m_cells[size_t(j)]->setPicture(bankPicture(m_game.cellPicture(j)));
        m_cells[size_t(j)]->show();
    }
    // Every cell is enabled, since none is found at the start of a round.
    setCellsEnabled(true);
}

void GameWindow::cellClicked(int j) {
    // Clicks after the game has ended, or with an index outside the grid, are dropped.
    if (m_over || j < 0 || j >= kCellCount)
        return;
    // The whole grid is disabled before judging. Only the Ignored branch and nextMove enable cells
    // again; after the last model or the losing error the grid stays off until startRound.
    setCellsEnabled(false);
    const Game::Click r = m_game.click(j);
    switch (r) {
    // If the round is not waiting for a click (a pause or the walk is running), the cells keep the
    // disabled state set above.
    case Game::Click::Ignored:
        // Not a click the round waits for: the grid stays as it was.
        if (m_game.waitingForClick())
            for (int k = 0; k < kCellCount; ++k)
                m_cells[size_t(k)]->setEnabled(!m_game.isFound(k));
        return;
    case Game::Click::Found:
    case Game::Click::GridComplete:
        showFace(Happy);
        m_feedback->setText(QStringLiteral("Bravo"));
        // Only a found cell gets its frame; j was range-checked on entry.
        m_frames[size_t(j)]->show();
        break;
    case Game::Click::Wrong:
    case Game::Click::RoundLost:
        m_feedback->setText(QStringLiteral("Erreur"));
        showFace(Sad);
        // Played for the losing error as well, so five wrong clicks play the sound five times.
        pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
        break;
    }
    // Picks what follows: a 1 ms pause after a plain answer, the end-of-round wait after the last
    // model, or the correction walk after the losing error.
    switch (r) {
    case Game::Click::Found:
    case Game::Click::Wrong:
        m_nextMove->start();
        break;
    case Game::Click::GridComplete:
        showFace(Happy);
        // roundNumber starts at 1, so round 1 fills slot 0, the bottom one; a lost round leaves
        // its slot blank.
        m_slots[size_t(m_game.roundNumber() - 1)]->setPicture(bankPicture(m_game.model()));
        m_endOfRound->start();
        break;
    case Game::Click::RoundLost:
        showFace(Sad);
        // The walk is started in m_game before the timer, so its first tick reads the first step.
        // That tick comes after the timer's current interval: 2000 ms in a new window, but
        // whatever the previous walk left later on.
        m_game.startCorrection();
        m_correction->start();
        break;
    case Game::Click::Ignored:
        break;
    }
}

void GameWindow::nextMove() {
    // Stopped first, so the pause acts once per click.
    m_nextMove->stop();
    showFace(Waiting);
    m_game.resume();
    // Found cells stay disabled, so a model already found cannot be clicked again.
    for (int k = 0; k < kCellCount; ++k)
        m_cells[size_t(k)]->setEnabled(!m_game.isFound(k));
    m_feedback->setText(QStringLiteral("?"));
}

void GameWindow::correctionTick() {
    // Each tick takes one cell step from m_game. After a marked, missed model the walk waits 1000
    // ms; after any other cell it moves on in 1 ms, so the visible pace is set by the missed
    // models.
    const Game::CorrectionStep s = m_game.correctionStep();
    if (s.mark) {
        pim::Beep(1);
        m_marks[size_t(s.cell)]->show();
        m_marks[size_t(s.cell)]->raise();
        m_correction->setInterval(1000);
    } else {
        m_correction->setInterval(1);
    }
    // The interval is not restored here, so the next lost round's first tick comes 1 ms after its
    // losing click.
    if (s.last) {
        m_correction->stop();
        // The end-of-round wait starts only after the last step, with the marks still shown.
        m_endOfRound->start();
    }
}

void GameWindow::endOfRound() {
    m_endOfRound->stop();
    // A fresh round follows while m_game has more; otherwise the closing text is shown and the
    // game ends.
    if (m_game.moreRounds()) {
        startRound();
        return;
    }
    m_feedback->setText(QStringLiteral("Fin de la partie"));
    endGame();
}

void GameWindow::abandon() {
    // Ignored between games, so a game is never ended twice.
    if (m_over)
        return;
    m_feedback->setText(QStringLiteral("Abandon"));
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    // Timers stop and the grid is disabled before m_over is set, so a pending pause or walk step
    // cannot act after the end.
    stopGameTimers();
    setCellsEnabled(false);
    setEndButtonsVisible(true);
    m_over = true;
    // An abandoned game stops here: the end buttons show, but no result is built or passed to
    // finishGame.
    if (m_game.abandoned())
        return;

    const int kind = m_game.kind();
    const int score = m_game.score();
    pim::GameResult result;
    result.won = m_game.won();
    result.score = score;
    result.level = levelOfKind(kind);
    result.handoff = handOff(kind);
    // kind and score are copied into the lambda now; the pupil is read only when the sheet is
    // built, through SheetPupil::current().
    result.sheet = [kind, score] {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.kind = kind;
        d.score = score;
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

void GameWindow::showFace(Face f) {
    // Afterwards exactly one face is visible, the one whose index equals f.
    for (int i = 0; i < 3; ++i)
        m_faces[size_t(i)]->setVisible(i == f);
}

void GameWindow::setCellsEnabled(bool enabled) {
    for (pim::PictureBox* cell : m_cells)
        cell->setEnabled(enabled);
}

}  // namespace gribel
