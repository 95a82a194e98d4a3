/*
 * Builds two workshop game windows: a letter-in-word game, where a frame blinks, a letter and a
 * word appear and the pupil answers OUI or NON, and a word-pairs game with up to 18 cards turned
 * two at a time. Each window owns a game object that applies the rules and returns an outcome, and
 * the window only shows widgets, beeps and starts timers in response. A letter turn runs nextTurn,
 * then fla2 and fla3 in alternation, then showAnswers (directly or via m1), then answer, then m2,
 * which calls nextTurn again. On a pairs miss, m1 turns the try back over.
 */
#include "letterwindow.h"

#include "units.h"

namespace livrano {

namespace {
// kGrey is both the client background and the neutral ground of the word label; answer repaints
// the word kLightGreen or kRed, and nextTurn and startGame restore kGrey.
const QColor kGrey(192, 192, 192);
const QColor kLightGreen = pim::bgr(0x80FF80);
const QColor kRed(255, 0, 0);
}  // namespace

// Widgets are placed in design units through pim::place; the letter and word start hidden and both
// answer buttons start disabled until a turn reaches showAnswers.
LetterInWordWindow::LetterInWordWindow() {
    setObjectName(QStringLiteral("LetterInWordWindow"));
    setWindowTitle(QStringLiteral("VimaloVersion 1.1"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(kGrey);
    QWidget* c = client();

    // The letter label (5400,840 1200x1080) sits inside this frame (5160,600 1680x1560), so the
    // two overlap and their stacking order matters during the blink.
    m_frame = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("Forme1"));
    m_frame->setFill(QColor(128, 0, 0));
    m_frame->setBorder(Qt::black, 2);
    pim::place(m_frame, 5160, 600, 1680, 1560);
    m_letter = new QLabel(c);
    m_letter->setObjectName(QStringLiteral("modele"));
    pim::styleLabel(m_letter, Qt::black, Qt::white, QStringLiteral("Arial"), 24, true);
    m_letter->setAlignment(Qt::AlignCenter);
    pim::place(m_letter, 5400, 840, 1200, 1080);
    m_letter->hide();

    m_word = new QLabel(c);
    m_word->setObjectName(QStringLiteral("MP(0)"));
    pim::styleLabel(m_word, Qt::black, kGrey, QStringLiteral("Arial"), 24, true);
    m_word->setAlignment(Qt::AlignCenter);
    m_word->setFrameShape(QFrame::Box);
    pim::place(m_word, 3600, 2880, 4800, 1200);
    m_word->hide();

    // Each answer button gets a coloured rounded shape behind it, offset 240 left and 240 up; for
    // left 3360 the shape starts at 3120,4920 and the button at 3360,5160. Buttons take no focus
    // and start disabled.
    const auto answerButton = [&](const QString& caption, const QString& name, const QColor& ground, int left) {
        auto* shape = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, name + QStringLiteral("Fond"));
        shape->setFill(ground);
        shape->setBorder(Qt::black, 1);
        pim::place(shape, left - 240, 4920, 2400, 1440);
        auto* b = new QPushButton(caption, c);
        b->setObjectName(name);
        b->setFont(pim::boldFont(QStringLiteral("Arial"), 18));
        b->setFocusPolicy(Qt::NoFocus);
        pim::place(b, left, 5160, 1920, 960);
        b->setEnabled(false);
        return b;
    };
    m_yes = answerButton(QStringLiteral("&OUI"), QStringLiteral("Commande1(0)"), QColor(0, 160, 0), 3360);
    m_no = answerButton(QStringLiteral("&NON"), QStringLiteral("Commande1(1)"), kRed, 6720);
    // Both buttons go to answer, which does nothing when the game returns Ignored.
    connect(m_yes, &QPushButton::clicked, this, [this] { answer(true); });
    connect(m_no, &QPushButton::clicked, this, [this] { answer(false); });

    // Face 0 (waiting) starts visible and face 1 (content) hidden; both sit at the same spot and
    // let mouse events through to whatever lies below.
    const QString faces[2] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content")};
    for (int i = 0; i < 2; ++i) {
        auto* p = new pim::PictureBox(c, QStringLiteral("tete(%1)").arg(i));
        p->setPicture(faces[i]);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, 720, 2880, 1440, 1440);
        p->setVisible(i == 0);
        m_faces[size_t(i)] = p;
    }
    // The gauge: ten shapes from bottom to top, one shown for each right answer.
    for (int i = 0; i < 10; ++i) {
        // Each step is 600 units higher than the one before: i = 0 sits at top 7440 and i = 9 at
        // 7440 - 5400 = 2040.
        auto* s = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Forme3(%1)").arg(i));
        s->setFill(QColor(255, 128, 0));
        s->setBorder(Qt::black, 1);
        pim::place(s, 10560, 7440 - 600 * i, 960, 540);
        s->hide();
        m_gauge[size_t(i)] = s;
    }
    // The result label stays hidden until endGame fills it.
    m_result = createResultLabel(QColor(0, 0, 160), 3000, 6840, 6000, 720);

    createEar(240, 120, 960, 960);
    // The end buttons stay hidden until endGame calls setEndButtonsVisible(true).
    createEndButtons(QRect(480, 7200, 1920, 720), QRect(480, 8040, 1920, 600), true);
    createItems(QStringLiteral("&Retour au Menu"));

    // Each timer stops itself at its first tick, so each one fires once per start. fla2 and fla3
    // drive the blink, m1 waits before hiding the word (its interval is reset in startGame), and
    // m2 is the pause after an answer.
    m_fla2 = new pim::WindowTimer(this, 200, QStringLiteral("fla2"));
    m_fla3 = new pim::WindowTimer(this, 200, QStringLiteral("fla3"));
    m_m1 = new pim::WindowTimer(this, 1000, QStringLiteral("m1"));
    m_m2 = new pim::WindowTimer(this, 2000, QStringLiteral("m2"));
    // Half of a blink: the frame drops in the sibling stack and the blink count grows. fla3 then
    // brings the frame back.
    m_fla2->onTick([this] {
        m_fla2->stop();
        m_frame->lower();
        ++m_blinks;
        m_fla3->start();
    });
    // The frame is raised before the letter so that the letter stays above it. The blink restarts
    // until m_blinks reaches 4: four fla2 ticks and four fla3 ticks per turn.
    m_fla3->onTick([this] {
        m_fla3->stop();
        m_frame->raise();
        m_letter->raise();
        if (m_blinks < 4) {
            m_fla2->start();
            return;
        }
        m_letter->setText(m_game.letter());
        m_letter->show();
        m_word->setText(m_game.shownWord());
        m_word->show();
        // In permanent mode the word stays on screen and the answers open at once; otherwise m1
        // hides the word first and then opens them.
        if (m_game.permanent())
            showAnswers();
        else
            m_m1->start();
    });
    // The word disappears before the answer buttons are enabled, so the pupil answers from memory.
    m_m1->onTick([this] {
        m_m1->stop();
        m_word->hide();
        showAnswers();
    });
    // After the pause that follows an answer, the letter text is cleared and the next turn begins;
    // nextTurn itself returns if the game is over.
    m_m2->onTick([this] {
        m_m2->stop();
        m_letter->clear();
        nextTurn();
    });
}

// Shows at most one face: 0 shows the waiting face, 1 shows the content face, and any other value
// hides both.
void LetterInWordWindow::showFace(int i) {
    m_faces[0]->setVisible(i == 0);
    m_faces[1]->setVisible(i == 1);
}

// Restyles the whole word label with the same font and text colour; only the ground colour
// changes.
void LetterInWordWindow::paintWord(const QColor& col) {
    pim::styleLabel(m_word, Qt::black, col, QStringLiteral("Arial"), 24, true);
}

// Does nothing once the game is over, so a late m1 or fla3 tick cannot re-enable answers after
// endGame.
void LetterInWordWindow::showAnswers() {
    if (m_game.over())
        return;
    m_abandonItem->setEnabled(true);
    m_yes->setEnabled(true);
    m_no->setEnabled(true);
}

// Resets every widget before asking for the pupil, so a restarted game shows no trace of the
// previous one.
void LetterInWordWindow::startGame() {
    stopGameTimers();
    loadWordsForExercise();
    // upperCase is 6 only when the capitals box of the options frame is checked (see the menu
    // window).
    m_game.start(workshop().letterMs, workshop().letterMode, workshop().letter, workshop().upperCase == 6);
    // m1 is not started in permanent mode, so the game's display time only matters otherwise.
    m_m1->setInterval(m_game.permanent() ? 1000 : m_game.displayMs());
    m_abandonItem->setEnabled(false);
    m_returnItem->setEnabled(false);
    m_yes->setEnabled(false);
    m_no->setEnabled(false);
    m_result->hide();
    m_letter->hide();
    for (pim::ShapeWidget* s : m_gauge)
        s->hide();
    paintWord(kGrey);
    m_word->hide();
    setEndButtonsVisible(false);
    showFace(0);
    // If the pupil prompt fails, the game is marked abandoned, so endGame shows "Abandon" and
    // skips finishWorkshopGame.
    if (!askWorkshopPupil(*this)) {
        m_game.abandon();
        endGame();
        return;
    }
    playInstruction();
    nextTurn();
}

// Every turn starts hidden and greyed, with both answers disabled; only the blink started at the
// end leads on to showing the letter.
void LetterInWordWindow::nextTurn() {
    if (m_game.over())
        return;
    m_letter->hide();
    m_blinks = 0;
    showFace(0);
    m_word->hide();
    paintWord(kGrey);
    m_yes->setEnabled(false);
    m_no->setEnabled(false);
    // A false result from the game ends play. A missing word list ends the game without the result
    // screen and passes control to wordsReady; any other false result goes through endGame.
    if (!m_game.nextTurn(workshop().words, pim::rng())) {
        if (m_game.wordsMissing()) {
            m_game.end();
            wordsReady();
            return;
        }
        endGame();
        return;
    }
    m_fla2->start();
}

// The game decides whether this answer counts. Ignored answers leave the buttons and timers as
// they were.
void LetterInWordWindow::answer(bool yes) {
    const LetterInWordGame::Answer a = m_game.answer(yes);
    if (a == LetterInWordGame::Answer::Ignored)
        return;
    m_yes->setEnabled(false);
    m_no->setEnabled(false);
    m_abandonItem->setEnabled(false);
    // Stops a pending m1 tick, which would otherwise hide the word that is about to be shown with
    // its verdict.
    m_m1->stop();
    m_word->setText(m_game.shownWord());
    m_word->show();
    if (a == LetterInWordGame::Answer::Right) {
        pim::Beep(1);
        paintWord(kLightGreen);
        showFace(1);
        // The gauge step is successes - 1, clamped to 0..9: the third right answer shows
        // m_gauge[2], and a twelfth one still shows m_gauge[9].
        m_gauge[size_t(std::clamp(m_game.successes() - 1, 0, 9))]->show();
    } else {
        paintWord(kRed);
        pim::Beep(9);
        showFace(0);
    }
    // Colours and faces stay on screen through the m2 pause; m2 then starts the next turn.
    m_m2->start();
}

// The game's over flag makes a second abandon, or one after the end, do nothing.
void LetterInWordWindow::abandonClicked() {
    if (m_game.over())
        return;
    m_game.abandon();
    endGame();
}

// Calls m_game.end() even when the game is already over (the abandon paths), then shows the result
// and the end buttons.
void LetterInWordWindow::endGame() {
    stopGameTimers();
    m_game.end();
    m_yes->setEnabled(false);
    m_no->setEnabled(false);
    m_word->hide();
    m_letter->hide();
    setPlaying(false);
    // An abandoned game shows "Abandon" instead of the game's result text.
    m_result->setText(m_game.abandoned() ? QStringLiteral("Abandon") : m_game.resultText());
    m_result->show();
    setEndButtonsVisible(true);
    if (m_game.abandoned())
        return;
    // This game hands nothing off: even ten out of ten prints the sheet when the printer is on.
    finishWorkshopGame(m_game, false, m_game.successes());
}

// ---------------------------------------------------------------------------------------------------

WordPairsWindow::WordPairsWindow() {
    setObjectName(QStringLiteral("WordPairsWindow"));
    setWindowTitle(QStringLiteral("Retrouver les paires de mots identiques"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(QColor(180, 225, 225));
    QWidget* c = client();
    // 18 cards are built once and hidden; startGame shows only the first m_game.cards() of them.
    for (int k = 0; k < 18; ++k) {
        auto* b = new QPushButton(c);
        b->setObjectName(QStringLiteral("carte(%1)").arg(k));
        b->setFont(pim::boldFont(QStringLiteral("Arial"), 15));
        b->setFocusPolicy(Qt::NoFocus);
        // Grey cards; a card of a pair found stays face up, its word as readable as before.
        b->setStyleSheet(QStringLiteral("QPushButton { background: #c0c0c0; color: black; border: 2px solid #404040;"
                                        " border-radius: 6px; } QPushButton:disabled { color: black; }"));
        // Three columns and six rows: card k = 7 is in column 1, row 2, at 2400 + 2520 = 4920, 240
        // + 2400 = 2640.
        pim::place(b, 2400 + 2520 * (k % 3), 240 + 1200 * (k / 3), 2280, 1020);
        connect(b, &QPushButton::clicked, this, [this, k] { cardClicked(k); });
        b->hide();
        m_cards[size_t(k)] = b;
    }
    // The counter shows the game's counterText, refreshed after each pair or miss.
    m_counter = createCounter(QStringLiteral("Etiquette2"));
    m_result = createResultLabel(kRed, 2400, 7440, 7320, 960);
    m_result->setWordWrap(true);

    createEar(240, 120, 960, 960);
    createEndButtons(QRect(240, 6600, 1920, 720), QRect(240, 7560, 1920, 600), true);
    createItems(QStringLiteral("&Retour au menu"));

    // After a miss, the two cards of the try stay face up for this timer's one tick.
    m_m1 = new pim::WindowTimer(this, 1000, QStringLiteral("m1"));
    m_m1->onTick([this] {
        m_m1->stop();
        for (int k : m_game.currentTry())
            faceDown(k);
        // The try's cards are read from the game first, then the game is told to turn them back; a
        // Lost result ends the game.
        if (m_game.turnBack() == WordPairsGame::Click::Lost)
            endGame();
    });
}

// A face-down card is a card with no text; a face-up card shows the game's value for it.
void WordPairsWindow::faceDown(int k) {
    m_cards[size_t(k)]->setText(QString());
}

// All 18 cards are face down and disabled before the pupil prompt; only a successful deal enables
// them.
void WordPairsWindow::startGame() {
    stopGameTimers();
    loadWordsForExercise();
    m_game.start(workshop().cards);
    m_returnItem->setEnabled(false);
    m_abandonItem->setEnabled(false);
    m_result->hide();
    setEndButtonsVisible(false);
    m_counter->setText(m_game.counterText());
    // Cards beyond the chosen count (6, 12 or 18) are hidden; for 12 cards, k = 12..17 stay
    // hidden.
    for (int k = 0; k < 18; ++k) {
        faceDown(k);
        m_cards[size_t(k)]->setVisible(k < m_game.cards());
        m_cards[size_t(k)]->setEnabled(false);
    }
    if (!askWorkshopPupil(*this)) {
        m_game.abandon();
        endGame();
        return;
    }
    playInstruction();
    // If the words are not ready, the cards stay disabled and so does the abandon item.
    if (!wordsReady())
        return;
    if (!m_game.deal(workshop().words, pim::rng())) {
        // A list with fewer words than pairs cannot deal the cards.
        pim::messageBox(QStringLiteral("Votre liste de mots n'est pas adaptée à ce jeu"), QStringLiteral("Erreur"));
        setPlaying(false);
        setEndButtonsVisible(true);
        return;
    }
    // Only the visible cards are enabled; cards k >= cards() stay disabled.
    for (int k = 0; k < m_game.cards(); ++k)
        m_cards[size_t(k)]->setEnabled(true);
    m_abandonItem->setEnabled(true);
}

// Every outcome comes from the game: the window only turns cards up, beeps, refreshes the counter
// and starts or ends timers.
void WordPairsWindow::cardClicked(int k) {
    const WordPairsGame::Click c = m_game.click(k);
    switch (c) {
    case WordPairsGame::Click::Ignored:
        return;
    case WordPairsGame::Click::Lost:
        endGame();
        return;
    case WordPairsGame::Click::Shown:
        m_cards[size_t(k)]->setText(m_game.value(k));
        return;
    case WordPairsGame::Click::Pair:
    case WordPairsGame::Click::Won:
        m_cards[size_t(k)]->setText(m_game.value(k));
        m_counter->setText(m_game.counterText());
        // Beep code 1 follows a pair and code 9 a miss, the same codes the letter game uses for
        // right and wrong answers.
        pim::Beep(1);
        // Every paired card is disabled so it cannot be clicked again; the style sheet keeps its
        // word black while disabled.
        for (int i = 0; i < m_game.cards(); ++i)
            if (m_game.paired(i))
                m_cards[size_t(i)]->setEnabled(false);
        if (c == WordPairsGame::Click::Won)
            endGame();
        return;
    case WordPairsGame::Click::Miss:
        // The second card stays face up until m1 ticks and turns the try back over.
        m_cards[size_t(k)]->setText(m_game.value(k));
        m_counter->setText(m_game.counterText());
        pim::Beep(9);
        m_m1->start();
        return;
    }
}

// Returns if the game is already over, so endGame is not run twice.
void WordPairsWindow::abandonClicked() {
    if (m_game.over())
        return;
    m_game.abandon();
    endGame();
}

// Disables all 18 cards, including hidden ones, so no click reaches cardClicked after the end.
void WordPairsWindow::endGame() {
    stopGameTimers();
    for (QPushButton* b : m_cards)
        b->setEnabled(false);
    // The try being looked at goes back face down: nothing of it stays after the end.
    for (int k = 0; k < m_game.cards(); ++k)
        if (!m_game.paired(k))
            faceDown(k);
    setPlaying(false);
    // The result label wraps, because the result and the closing message go on separate lines.
    m_result->setText(m_game.resultText() + QLatin1Char('\n') + m_game.closingMessage());
    m_result->show();
    setEndButtonsVisible(true);
    if (m_game.abandoned())
        return;
    // Unlike the letter game, the won flag comes from the game and the score is the number of
    // pairs.
    finishWorkshopGame(m_game, m_game.won(), m_game.pairs());
}

}  // namespace livrano
