/*
 * Drives one fast reading or recognising game on screen, leaving the rules to FastReadingGame and
 * taking the options and word list from the workshop. startGame resets the board, asks for the
 * pupil and plays the instruction before the first nextTurn. Each turn runs as a chain of timers:
 * fla2 and fla3 alternate the frame's stacking order four times, then the model appears, m1 shows
 * the answer cells after the display time, and after a decided click m2 waits before calling
 * nextTurn again. cellClicked turns each answer of the game into colours, beeps and faces, and
 * endGame stops the timers, shows the result and hands on a game that was not abandoned.
 */
#include "gamewindow.h"


#include "units.h"

namespace livrano {

namespace {
const QColor kGrey(192, 192, 192);
const QColor kLightGreen = pim::bgr(0x80FF80);
const QColor kRed(255, 0, 0);
// The twenty cells about the frame: word cells 0 to 9 first, spread on all sides.
constexpr std::array<std::array<int, 2>, kCells> kCellPlaces = {{
    {480, 1200},   {4920, 1200},  {9360, 1200},  {480, 3600},   {9360, 3600},
    {480, 6000},   {4920, 6000},  {9360, 6000},  {2700, 2400},  {7140, 4800},
    {2700, 1200},  {7140, 1200},  {480, 2400},   {9360, 2400},  {480, 4800},
    {9360, 4800},  {2700, 6000},  {7140, 6000},  {7140, 2400},  {2700, 4800}}};
}  // namespace

FastReadingWindow::FastReadingWindow() {
    setObjectName(QStringLiteral("FastReadingWindow"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(kGrey);
    QWidget* c = client();

    // The model label sits inside the frame, inset 180 units on every side: 4440 + 180 = 4620
    // across, 3120 − 360 = 2760 wide.
    m_frame = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("Forme1"));
    m_frame->setFill(kRed);
    m_frame->setBorder(QColor(128, 0, 0), 2);
    pim::place(m_frame, 4440, 3360, 3120, 1200);
    m_model = new QLabel(c);
    m_model->setObjectName(QStringLiteral("modele"));
    pim::styleLabel(m_model, Qt::black, kLightGreen, QStringLiteral("Arial"), 18, true);
    m_model->setAlignment(Qt::AlignCenter);
    pim::place(m_model, 4620, 3540, 2760, 840);
    m_model->hide();

    // Every cell starts hidden and disabled; setCellsShown alone decides which ones appear and
    // take clicks. The lambda captures the index, so cellClicked receives 0 to 19.
    for (int i = 0; i < kCells; ++i) {
        auto* l = new pim::ClickLabel(QString(), c, QStringLiteral("MP(%1)").arg(i));
        pim::styleLabel(l, Qt::black, kGrey, QStringLiteral("Arial"), 18, true);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        l->setFrameShape(QFrame::Box);
        pim::place(l, kCellPlaces[size_t(i)][0], kCellPlaces[size_t(i)][1], 2160, 780);
        connect(l, &pim::ClickLabel::clicked, this, [this, i] { cellClicked(i); });
        l->hide();
        l->setEnabled(false);
        m_cells[size_t(i)] = l;
    }

    // Both faces share one place, and showFace keeps exactly one of them visible, the waiting face
    // at first.
    const QString faces[2] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content")};
    for (int i = 0; i < 2; ++i) {
        auto* p = new pim::PictureBox(c, QStringLiteral("tete(%1)").arg(i));
        p->setPicture(faces[i]);
        // Clicks on a face reach the widgets beneath it.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, 10320, 7080, 1200, 1200);
        p->setVisible(i == 0);
        m_faces[size_t(i)] = p;
    }
    m_counter = createCounter(QStringLiteral("compteur"));
    m_result = createResultLabel(QColor(0, 0, 160), 3000, 7320, 6000, 720);

    createEar(240, 120, 960, 960);
    createEndButtons(QRect(480, 7200, 1920, 720), QRect(480, 8040, 1920, 600), true);

    createItems(QStringLiteral("&Retour au Menu"));

    m_fla2 = new pim::WindowTimer(this, 200, QStringLiteral("fla2"));
    m_fla3 = new pim::WindowTimer(this, 200, QStringLiteral("fla3"));
    m_m1 = new pim::WindowTimer(this, 500, QStringLiteral("m1"));
    m_m2 = new pim::WindowTimer(this, 2000, QStringLiteral("m2"));
    // Each fla2 tick lowers the frame and counts a blink, then hands over to fla3, which raises it
    // again. Each timer stops itself, so only one of the two runs at a time.
    m_fla2->onTick([this] {
        m_fla2->stop();
        m_frame->lower();
        ++m_blinks;
        m_fla3->start();
    });
    m_fla3->onTick([this] {
        m_fla3->stop();
        m_frame->raise();
        m_model->raise();
        // After the fourth blink (eight ticks of 200 ms, about 1.6 s) the model is written and
        // shown and m1 starts the display time; before that, fla2 is started again.
        if (m_blinks >= 4) {
            m_model->setText(m_game.model());
            m_model->show();
            m_m1->start();
        } else {
            m_fla2->start();
        }
    });
    m_m1->onTick([this] {
        m_m1->stop();
        // An abandon or an end during the display time must not bring the cells back.
        if (m_game.over())
            return;
        // kPermanentMs is the display time given to the recognising codes, so their model stays
        // beside the cells; fast reading hides it before the choices appear.
        if (m_game.displayMs() != kPermanentMs)
            m_model->hide();
        setCellsShown(true);
    });
    m_m2->onTick([this] {
        m_m2->stop();
        // A Lost turn stretches the wait to 5000; the interval goes back to 2000 here so the
        // following pause is normal again.
        m_m2->setInterval(2000);
        nextTurn();
    });
}

void FastReadingWindow::showFace(int i) {
    m_faces[0]->setVisible(i == 0);
    m_faces[1]->setVisible(i == 1);
}

// Restyling the whole label is how the background colour changes; code 7's single letters get 24
// points, words 18.
void FastReadingWindow::paintCell(int i, const QColor& col) {
    pim::styleLabel(m_cells[size_t(i)], Qt::black, col, QStringLiteral("Arial"),
                    m_game.kind() == RecogniseLetters ? 24 : 18, true);
}

void FastReadingWindow::setCellsShown(bool shown) {
    for (int i = 0; i < kCells; ++i) {
        pim::ClickLabel* l = m_cells[size_t(i)];
        // Codes 0, 5 and 6 use only the ten word cells; code 7 may fill all twenty. Empty cells
        // stay hidden, and hiding also clears the text.
        const bool used = shown && !m_game.cells()[size_t(i)].isEmpty() &&
                          (m_game.kind() == RecogniseLetters || i < kWordCells);
        l->setText(shown ? m_game.cells()[size_t(i)] : QString());
        l->setVisible(used);
        l->setEnabled(used);
    }
}

void FastReadingWindow::startGame() {
    stopGameTimers();
    const int kind = workshop().kind;
    // Without the teacher's own list, every game plays the built-in words.
    loadWordsForExercise();
    // Only fast reading takes the teacher's display time; the other codes get kPermanentMs, which
    // keeps the model on screen.
    m_game.start(kind, kind == FastReading ? workshop().displayMs : kPermanentMs);
    setWindowTitle(kind == FastReading ? QStringLiteral("Retrouver le mot affiché")
                                       : QStringLiteral("Reconnaître le mot identique au modèle"));
    m_m1->setInterval(m_game.displayMs());
    // m2 may still hold 5000 from a Lost turn of a game that ended before its tick.
    m_m2->setInterval(2000);
    setPlaying(true);
    m_result->hide();
    m_model->hide();
    setEndButtonsVisible(false);
    const double points = kind == RecogniseLetters ? 24 : 18;
    pim::styleLabel(m_model, Qt::black, kLightGreen, QStringLiteral("Arial"), points, true);
    for (int i = 0; i < kCells; ++i)
        paintCell(i, kGrey);
    setCellsShown(false);
    showFace(0);
    m_counter->clear();
    // Without a pupil the game counts as abandoned, so endGame shows the result but hands nothing
    // on.
    if (!askWorkshopPupil(*this)) {
        m_game.abandon();
        endGame();
        return;
    }
    playInstruction();
    nextTurn();
}

void FastReadingWindow::nextTurn() {
    // A game already ended by abandon or by a missing list starts no further turn when m2 fires.
    if (m_game.over())
        return;
    m_model->hide();
    showFace(0);
    for (int i = 0; i < kCells; ++i)
        paintCell(i, kGrey);
    setCellsShown(false);
    // An empty list ends the game without endGame: no result label is shown and nothing is handed
    // on.
    if (workshop().words.isEmpty()) {
        pim::messageBox(QStringLiteral("Vous devez ouvrir une liste de mots avant de commencer"),
                        QStringLiteral("Erreur"));
        m_game.end();
        setPlaying(false);
        setEndButtonsVisible(true);
        return;
    }
    if (!m_game.nextTurn(workshop().words, pim::rng())) {
        // A false return means either that all turns are played (ten, or five for code 7), which
        // goes to endGame, or, for code 7, that no word of 1 to 20 letters could be placed, which
        // stops like an empty list.
        if (!m_game.turnBuilt() && !m_game.over()) {
            pim::messageBox(QStringLiteral("Votre liste de mots n'est pas adaptée à ce jeu"), QStringLiteral("Erreur"));
            m_game.end();
            setPlaying(false);
            setEndButtonsVisible(true);
            return;
        }
        endGame();
        return;
    }
    if (m_game.kind() == RecogniseLetters)
        setWindowTitle(QStringLiteral("Pointer les lettres du mot dans l'ordre"));
    // Both numbers take two characters, so turn 3 of 10 reads " 3/10" and turn 3 of 5 reads " 3/
    // 5".
    m_counter->setText(QStringLiteral("%1/%2").arg(m_game.turn(), 2).arg(m_game.turnsToPlay(), 2));
    m_blinks = 0;
    m_fla2->start();
}

void FastReadingWindow::cellClicked(int i) {
    using A = FastReadingGame::Answer;
    const A a = m_game.click(i);
    switch (a) {
    case A::Ignored:
        return;
    // The turn is decided: every cell is disabled so no second answer counts, and m2 moves on
    // after 2000 ms. Code 7 keeps the model in view beside the completed word.
    case A::Right:
        pim::Beep(1);
        paintCell(i, kLightGreen);
        for (pim::ClickLabel* l : m_cells)
            l->setEnabled(false);
        showFace(1);
        if (m_game.kind() != RecogniseLetters)
            m_model->hide();
        else
            m_model->show();
        m_m2->start();
        return;
    // Every word cell whose text equals the model exactly is painted green, with a beep each, so
    // the pupil sees where the right answer was.
    case A::Wrong:
        paintCell(i, kRed);
        pim::Beep(9);
        showFace(0);
        m_model->show();
        for (int k = 0; k < kCells; ++k) {
            m_cells[size_t(k)]->setEnabled(false);
            if (k < kWordCells && m_game.cells()[size_t(k)] == m_game.model()) {
                paintCell(k, kLightGreen);
                pim::Beep(1);
            }
        }
        m_m2->start();
        return;
    // Disabling the found cell keeps it from answering twice; the turn goes on.
    case A::Found:
        m_model->show();
        paintCell(i, kLightGreen);
        m_cells[size_t(i)]->setEnabled(false);
        return;
    // A wrong letter is not final here: the cell returns to grey and stays clickable.
    case A::Retry:
        m_model->show();
        pim::Beep(5);
        paintCell(i, kGrey);
        m_cells[size_t(i)]->setEnabled(true);
        return;
    // The letters still unfound are painted red, and the wait before the next turn grows to 5000
    // ms; m2's tick sets it back to 2000.
    case A::Lost:
        m_model->show();
        for (int k = 0; k < kCells; ++k) {
            m_cells[size_t(k)]->setEnabled(false);
            if (m_game.holdsWordLetter(k) && !m_game.found(k))
                paintCell(k, kRed);
        }
        pim::Beep(3);
        m_m2->setInterval(5000);
        m_m2->start();
        return;
    }
}

void FastReadingWindow::abandonClicked() {
    // Once the game is over, a second abandon would run endGame again.
    if (m_game.over())
        return;
    m_game.abandon();
    endGame();
}

void FastReadingWindow::endGame() {
    // The timers stop first so a pending tick can neither start a turn nor show cells after the
    // end.
    stopGameTimers();
    m_game.end();
    // Nothing of the last turn stays on screen.
    setCellsShown(false);
    m_model->hide();
    setPlaying(false);
    m_result->setText(m_game.resultText());
    m_result->show();
    setEndButtonsVisible(true);
    // An abandoned game, including one whose pupil was never chosen, reports nothing; otherwise
    // the game, whether every turn was right and the number right go to finishWorkshopGame.
    if (m_game.abandoned())
        return;
    finishWorkshopGame(m_game, m_game.fullyWon(), m_game.successes());
}

}  // namespace livrano
