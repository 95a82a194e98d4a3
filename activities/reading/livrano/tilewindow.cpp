/*
 * Widgets and timing for the two tile games. Each window owns its game object, turns clicks into
 * calls on it and shows what the game's state reports. TileWindow builds the shared board (word
 * cells, tiles, their red frame, counter, result label and menu items) and keeps the shown
 * selection, m_selectedShown, in step with the game's selected tile. A game runs startGame, then
 * nextWord for each word. Tile clicks select through tileClicked and cell clicks call place. Won
 * goes straight to the next word, while Failed reveals the word and waits on Minuterie2. When the
 * game reports Over, endGame shows the result and, unless the game was abandoned, hands the score
 * to the workshop.
 */
#include "tilewindow.h"

#include "pictures/catalogue.h"
#include "units.h"

#include <QPainter>
#include <QPainterPath>

namespace livrano {

namespace {
const QColor kGrey(192, 192, 192);
const QColor kBlue(0, 0, 200);
const QColor kRed(255, 0, 0);
// Cell side and distance between neighbouring cells, in the same layout units as the 12000-wide
// window; the difference of 60 is the gap.
constexpr int kCellSize = 840, kCellPitch = 900;
const QString kNotSuited = QStringLiteral("Votre liste de mots n'est pas adaptée à ce jeu");
}  // namespace

// Each picture is drawn to fit whatever rectangle it is given at paint time.
void registerPictures() {
    // The six exercises of the workshop menu.
    const std::pair<const char*, const char*> emoji[6] = {
        {"livrano:reconnaitre", "🔍"}, {"livrano:rapide", "⚡"}, {"livrano:lettre", "🔤"},
        {"livrano:cachees", "🙈"},     {"livrano:meles", "🧩"},  {"livrano:retorne", "🃏"}};
    for (const auto& [name, text] : emoji) {
        const QString t = QString::fromUtf8(text);
        pim::registerPicture(QString::fromLatin1(name), [t](QPainter& p, const QRectF& r) {
            // Emoji fill 80% of the smaller side, centred, so they keep their shape in a wide or
            // tall rectangle.
            const double s = std::min(r.width(), r.height()) * 0.8;
            pim::drawEmoji(p, t, QRectF(r.center().x() - s / 2, r.center().y() - s / 2, s, s));
        });
    }
    pim::registerPicture(QStringLiteral("livrano:jouer"), [](QPainter& p, const QRectF& r) {
        // Painter state is saved and restored around the antialiasing, pen and brush changes, so
        // the caller's painter is left as it was.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double s = std::min(r.width(), r.height());
        const QRectF q(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        p.setPen(QPen(QColor(0, 90, 0), std::max(2.0, s / 25)));
        p.setBrush(QColor(0, 170, 0));
        p.drawEllipse(q.adjusted(s * 0.04, s * 0.04, -s * 0.04, -s * 0.04));
        // A white triangle pointing right, with its points at fixed fractions of the square, drawn
        // over the green disc.
        QPainterPath arrow;
        arrow.moveTo(q.left() + s * 0.38, q.top() + s * 0.26);
        arrow.lineTo(q.left() + s * 0.76, q.top() + s * 0.5);
        arrow.lineTo(q.left() + s * 0.38, q.top() + s * 0.74);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        p.restore();
    });
}

// ---------------------------------------------------------------------------------------------------

void TileWindow::styleCell(pim::ClickLabel* l, const QColor& text, const QColor& ground) {
    pim::styleLabel(l, text, ground, QStringLiteral("Arial"), 29.25, true);
}

void TileWindow::createBoard(int wordCells, int tiles, int tileColumns, int tilesLeft, int tilesTop, int cellsTop) {
    QWidget* c = client();
    // Cells are centred on the width: 10 cells give (12000 - 9000) / 2 = 1500, and 12 cells give
    // 600.
    const int left = (12000 - kCellPitch * wordCells) / 2;
    for (int i = 0; i < wordCells; ++i) {
        auto* l = new pim::ClickLabel(QString(), c, QStringLiteral("carte(%1)").arg(i));
        styleCell(l, Qt::black, kGrey);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        pim::place(l, left + kCellPitch * i, cellsTop, kCellSize, kCellSize);
        l->hide();
        m_carte.push_back(l);
    }
    // Rows are rounded up: 16 tiles in 4 columns give 4 rows, and 12 tiles in 6 columns give 2.
    const int rows = (tiles + tileColumns - 1) / tileColumns;
    m_tileFrame = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("Forme1"));
    m_tileFrame->setFill(QColor(255, 220, 220));
    m_tileFrame->setBorder(kRed, 4);
    // This frame surrounds the full grid at first; showTiles refits it to the tiles of each word.
    pim::place(m_tileFrame, tilesLeft - 240, tilesTop - 240, kCellPitch * tileColumns + 420, kCellPitch * rows + 420);
    for (int t = 0; t < tiles; ++t) {
        auto* l = new pim::ClickLabel(QString(), c, QStringLiteral("E2(%1)").arg(t));
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        pim::place(l, tilesLeft + kCellPitch * (t % tileColumns), tilesTop + kCellPitch * (t / tileColumns), kCellSize,
                   kCellSize);
        l->hide();
        m_tiles.push_back(l);
        // Each tile starts in the unselected colour.
        paintTile(t, false);
    }
    m_counter = createCounter(QStringLiteral("compteur"));
    m_result = createResultLabel(QColor(0, 0, 160), 3000, 7440, 6000, 720);
    createEar(240, 120, 960, 960);
    createEndButtons(QRect(240, 6600, 1920, 720), QRect(240, 7560, 1920, 600), true);
    createItems(QStringLiteral("&Retour au menu"));
}

void TileWindow::paintTile(int t, bool selected) {
    // The selected tile is grey and the others blue, with white bold Arial text either way.
    pim::styleLabel(m_tiles[size_t(t)], Qt::white, selected ? QColor(128, 128, 128) : kBlue, QStringLiteral("Arial"),
                    24, true);
}

void TileWindow::showTiles(const TileGame& g) {
    // The red frame holds the rows of tiles of this word, no more.
    QRect around;
    // The union of the tiles this word uses, so with 8 of 16 tiles in rows of 4 the frame covers
    // only the first 2 rows.
    for (int t = 0; t < int(m_tiles.size()) && t < int(g.tiles().size()); ++t)
        around = around.united(m_tiles[size_t(t)]->geometry());
    if (!around.isEmpty()) {
        // The margin is a quarter of a tile height around that union.
        const int margin = m_tiles[0]->height() / 4;
        m_tileFrame->setGeometry(around.adjusted(-margin, -margin, margin, margin));
    }
    m_tileFrame->show();
    for (int t = 0; t < int(m_tiles.size()); ++t) {
        // A tile is shown only when the game has an unused tile at that index. Extra widgets get
        // empty text and stay hidden.
        const bool shown = t < int(g.tiles().size()) && !g.tileUsed(t);
        m_tiles[size_t(t)]->setText(t < int(g.tiles().size()) ? g.tiles()[size_t(t)] : QString());
        paintTile(t, false);
        m_tiles[size_t(t)]->setVisible(shown);
        m_tiles[size_t(t)]->setEnabled(shown);
    }
    // Every tile was repainted unselected above, so no tile is shown as selected.
    m_selectedShown = -1;
}

void TileWindow::hideTiles() {
    for (int t = 0; t < int(m_tiles.size()); ++t) {
        m_tiles[size_t(t)]->hide();
        paintTile(t, false);
    }
    m_selectedShown = -1;
}

void TileWindow::tileClicked(TileGame& g, int t) {
    // The game decides whether the click selects; a refused click leaves the shown selection as it
    // was.
    if (!g.selectTile(t))
        return;
    // Only one tile is grey at a time: the previously shown selection is repainted blue first.
    if (m_selectedShown >= 0)
        paintTile(m_selectedShown, false);
    paintTile(t, true);
    m_selectedShown = t;
}


// ---------------------------------------------------------------------------------------------------

MixedWordsWindow::MixedWordsWindow() {
    setObjectName(QStringLiteral("MixedWordsWindow"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(QColor(255, 255, 192));
    QWidget* c = client();
    // Created before the board, so the model cells made later stack above it. The blink timers
    // move it down and up in that stack.
    m_signal = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Forme2"));
    m_signal->setFill(QColor(128, 0, 0));
    m_signal->hide();
    // Ten word cells and 16 tiles in 4 columns: enough for a 10-letter word with four extra
    // letters, which is 14 tiles.
    createBoard(10, 16, 4, 4380, 4200, 840);
    // The same centring as createBoard, so each copy cell sits under its model cell.
    const int left = (12000 - kCellPitch * 10) / 2;
    for (int i = 0; i < 10; ++i) {
        auto* l = new pim::ClickLabel(QString(), c, QStringLiteral("copie(%1)").arg(i));
        styleCell(l, Qt::black, Qt::white);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::Box);
        l->setCursor(Qt::PointingHandCursor);
        pim::place(l, left + kCellPitch * i, 2400, kCellSize, kCellSize);
        connect(l, &pim::ClickLabel::clicked, this, [this, i] { answerClicked(i); });
        l->hide();
        m_copie.push_back(l);
    }
    for (int t = 0; t < 16; ++t)
        connect(m_tiles[size_t(t)], &pim::ClickLabel::clicked, this, [this, t] { tileClicked(m_game, t); });
    m_jouer = new pim::PictureBox(c, QStringLiteral("jouer"));
    m_jouer->setPicture(QStringLiteral("livrano:jouer"));
    m_jouer->setCursor(Qt::PointingHandCursor);
    m_jouer->setToolTip(QStringLiteral("Cacher le modèle"));
    pim::place(m_jouer, 10440, 2280, 1080, 1080);
    connect(m_jouer, &pim::PictureBox::clicked, this, [this] { playClicked(); });
    m_jouer->hide();

    // After a failed word, Minuterie2 keeps the answer on screen for its interval, then brings the
    // next word.
    m_minuterie2 = new pim::WindowTimer(this, 5000, QStringLiteral("Minuterie2"));
    m_minuterie2->onTick([this] {
        m_minuterie2->stop();
        nextWord();
    });
    m_fla2 = new pim::WindowTimer(this, 200, QStringLiteral("fla2"));
    m_fla3 = new pim::WindowTimer(this, 200, QStringLiteral("fla3"));
    m_minuterie3 = new pim::WindowTimer(this, 500, QStringLiteral("Minuterie3"));
    // The blink: fla2 lowers the signal and counts a blink, and fla3 raises it and restarts fla2
    // or, after the sixth blink, shows the model. Each timer stops itself, so the two alternate.
    m_fla2->onTick([this] {
        m_fla2->stop();
        m_signal->lower();
        ++m_blinks;
        m_fla3->start();
    });
    m_fla3->onTick([this] {
        m_fla3->stop();
        m_signal->raise();
        if (m_blinks < 6) {
            m_fla2->start();
            return;
        }
        showModel(true);
        // Display 3 (at will) waits for the play button. Displays 1 and 2 hide the model when
        // Minuterie3 ticks.
        if (m_game.display() == 3)
            m_jouer->show();
        else
            m_minuterie3->start();
    });
    m_minuterie3->onTick([this] {
        m_minuterie3->stop();
        playClicked();
    });
}

// mel sounds are for rebuilding and recop sounds for copying; 1 is without extra letters and 2
// with them.
QString MixedWordsWindow::instructionSound() const {
    if (m_game.mode() == 0)
        return m_game.lettersOption() == 0 ? QStringLiteral("mel1.wav") : QStringLiteral("mel2.wav");
    return m_game.lettersOption() == 0 ? QStringLiteral("recop1.wav") : QStringLiteral("recop2.wav");
}

void MixedWordsWindow::showModel(bool shown) {
    const int n = int(m_game.word().size());
    // All ten cells are updated; those past the word's end are emptied and hidden.
    for (int i = 0; i < 10; ++i) {
        m_carte[size_t(i)]->setText(i < n ? QString(m_game.word()[i]) : QString());
        m_carte[size_t(i)]->setVisible(shown && i < n);
        // Raised so the model sits above the signal frame.
        if (shown)
            m_carte[size_t(i)]->raise();
    }
    // Hiding the model also hides the signal frame.
    if (!shown)
        m_signal->hide();
}

void MixedWordsWindow::startGame() {
    stopGameTimers();
    loadWordsForExercise();
    m_game.start(workshop().mixedMode, workshop().mixedDisplay, workshop().mixedLetters, workshop().upperCase == 6);
    if (m_game.mode() == 0)
        setWindowTitle(m_game.lettersOption() == 0
                           ? QStringLiteral("Retrouve le mot ")
                           : QStringLiteral("Retrouve le mot : Attention toutes les lettres ne sont pas utiles! "));
    else
        setWindowTitle(m_game.lettersOption() == 0
                           ? QStringLiteral("Recopier le mot en respectant bien l'ordre des lettres!")
                           : QStringLiteral("Recopier le mot. Attention toutes les lettres ne sont pas utiles"));
    // The interval is 2000 for display 2 (two seconds) and 500 otherwise (display 1, half a
    // second). Displays 0 and 3 never start this timer.
    m_minuterie3->setInterval(m_game.display() == 2 ? 2000 : 500);
    // Menu items stay off until a word is open; openAnswers turns Abandon back on.
    m_returnItem->setEnabled(false);
    m_abandonItem->setEnabled(false);
    m_result->hide();
    setEndButtonsVisible(false);
    m_jouer->hide();
    showModel(false);
    for (pim::ClickLabel* l : m_copie)
        l->hide();
    hideTiles();
    m_tileFrame->hide();
    m_counter->clear();
    // With no pupil given, the game is abandoned and ended, which shows "Abandon" and sends no
    // result.
    if (!askWorkshopPupil(*this)) {
        m_game.abandon();
        endGame();
        return;
    }
    playInstruction();
    nextWord();
}

void MixedWordsWindow::nextWord() {
    // Ignores late timer ticks once the game is over.
    if (m_game.over())
        return;
    m_jouer->hide();
    showModel(false);
    for (pim::ClickLabel* l : m_copie) {
        l->clear();
        styleCell(l, Qt::black, Qt::white);
        l->hide();
    }
    hideTiles();
    m_tileFrame->hide();
    for (pim::ClickLabel* l : m_carte)
        styleCell(l, Qt::black, kGrey);
    // Without a usable word list the game ends quietly, with no result shown.
    if (!wordsReady()) {
        m_game.end();
        return;
    }
    // Over after the fifth word leads to endGame; NoWord stops the game with an error message.
    const MixedWordsGame::Next n = m_game.nextWord(workshop().words, pim::rng());
    if (n == MixedWordsGame::Next::Over) {
        endGame();
        return;
    }
    if (n == MixedWordsGame::Next::NoWord) {
        m_game.end();
        pim::Beep(1);
        // The 2 to 10 letters in the message match the lengths MixedWordsGame::nextWord accepts.
        pim::messageBox(kNotSuited + QStringLiteral("\nVos mots doivent comporter entre 2 et 10 lettres"),
                        QStringLiteral("Erreur"));
        setPlaying(false);
        setEndButtonsVisible(true);
        return;
    }
    // The turn number is padded to width 2, as in " 3/5".
    m_counter->setText(QStringLiteral("%1/5").arg(m_game.turn(), 2));
    // The signal frame behind the model row, sized to the word.
    const int len = int(m_game.word().size());
    // len is at least 2 here because the game accepts only such words, so the last cell index
    // exists.
    const QRect first = m_carte[0]->geometry(), last = m_carte[size_t(len - 1)]->geometry();
    // The frame runs from the first to the last model cell of the word, grown by a sixth of a cell
    // height.
    const int margin = first.height() / 6;
    m_signal->setGeometry(QRect(first.topLeft(), last.bottomRight()).adjusted(-margin, -margin, margin, margin));
    // Rebuild mode shows no model. Copy mode with the permanent display shows model and answers
    // together. The timed and at-will displays blink the signal first and open the answers only
    // once the model is hidden.
    if (m_game.mode() == 0) {
        openAnswers();
    } else if (m_game.display() == 0) {
        showModel(true);
        openAnswers();
    } else {
        m_signal->show();
        m_blinks = 0;
        m_fla2->start();
    }
}

void MixedWordsWindow::playClicked() {
    // Also reached from Minuterie3. A closed or finished word ignores it, so a late tick does
    // nothing.
    if (m_game.over() || !m_game.wordOpen())
        return;
    m_jouer->hide();
    showModel(false);
    openAnswers();
}

void MixedWordsWindow::openAnswers() {
    showTiles(m_game);
    const int n = int(m_game.word().size());
    for (int i = 0; i < 10; ++i) {
        // Only as many copy cells as the word has letters are shown and clickable.
        m_copie[size_t(i)]->setVisible(i < n);
        m_copie[size_t(i)]->setEnabled(i < n);
    }
    m_abandonItem->setEnabled(true);
}

void MixedWordsWindow::answerClicked(int cell) {
    // A click before the tiles are out (the model still on show) places nothing.
    if (!m_tileFrame->isVisible())
        return;
    // The selection is read before place, which clears it on a right letter, so the tile can still
    // be repainted and hidden afterwards.
    const int selected = m_game.selected();
    const Placed p = m_game.place(cell);
    if (p == Placed::Ignored)
        return;
    // The shown selection is dropped on any counted attempt, right or wrong.
    if (selected >= 0 && selected < int(m_tiles.size()))
        paintTile(selected, false);
    m_selectedShown = -1;
    switch (p) {
    case Placed::Right:
    case Placed::Won:
        m_copie[size_t(cell)]->setText(m_game.answer(cell));
        if (selected >= 0)
            m_tiles[size_t(selected)]->hide();
        // A won word goes straight to the next one with no pause.
        if (p == Placed::Won)
            nextWord();
        return;
    case Placed::Wrong:
        pim::Beep(6);
        m_copie[size_t(cell)]->clear();
        return;
    case Placed::Failed: {
        pim::Beep(6);
        // A failure shows the model, puts the missing letters in red, freezes the tiles and lets
        // Minuterie2 bring the next word.
        showModel(true);
        for (int i = 0; i < int(m_game.word().size()); ++i)
            if (!m_game.filled(i)) {
                m_copie[size_t(i)]->setText(m_game.answer(i));
                styleCell(m_copie[size_t(i)], kRed, Qt::white);
            }
        for (pim::ClickLabel* l : m_tiles)
            l->setEnabled(false);
        // Copy cells stay enabled, but the game has closed the word, so further clicks are
        // ignored.
        m_minuterie2->start();
        return;
    }
    case Placed::Ignored:
        return;
    }
}

void MixedWordsWindow::abandonClicked() {
    // An abandon after the game is over does nothing; otherwise it ends the game with no workshop
    // result.
    if (m_game.over())
        return;
    m_game.abandon();
    endGame();
}

void MixedWordsWindow::endGame() {
    // Timers are stopped first so no blink or delayed next word runs after the end.
    stopGameTimers();
    m_game.end();
    for (pim::ClickLabel* l : m_tiles)
        l->setEnabled(false);
    // Nothing of the last word stays on screen.
    hideTiles();
    m_tileFrame->hide();
    showModel(false);
    for (pim::ClickLabel* l : m_copie) {
        l->setEnabled(false);
        l->hide();
    }
    m_jouer->hide();
    setPlaying(false);
    m_result->setText(m_game.resultText());
    m_result->show();
    setEndButtonsVisible(true);
    if (m_game.abandoned())
        return;
    // Counted as won only when all 5 words are found; the success count is passed either way.
    finishWorkshopGame(m_game, m_game.successes() == kMixedTurns, m_game.successes());
}

// ---------------------------------------------------------------------------------------------------

HiddenLettersWindow::HiddenLettersWindow() {
    setObjectName(QStringLiteral("HiddenLettersWindow"));
    setWindowTitle(QStringLiteral("Lettres cachées  V 1.1"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(QColor(192, 220, 255));
    // Twelve word cells: words of 11 and 12 letters fit as well.
    createBoard(kMaxHiddenCells, kHiddenTiles, 6, 3420, 3600, 1560);
    for (int i = 0; i < kMaxHiddenCells; ++i) {
        // Word cells are the click targets here; a hidden cell takes the selected tile.
        m_carte[size_t(i)]->setCursor(Qt::PointingHandCursor);
        connect(m_carte[size_t(i)], &pim::ClickLabel::clicked, this, [this, i] { cellClicked(i); });
    }
    for (int t = 0; t < kHiddenTiles; ++t)
        connect(m_tiles[size_t(t)], &pim::ClickLabel::clicked, this, [this, t] { tileClicked(m_game, t); });
    // The reward: ten coloured shapes, one more for each word found.
    const QColor colours[10] = {QColor(255, 0, 0),   QColor(255, 128, 0), QColor(230, 200, 0), QColor(0, 170, 0),
                                QColor(0, 170, 170), QColor(0, 0, 255),   QColor(128, 0, 200), QColor(255, 0, 255),
                                QColor(150, 75, 0),  QColor(0, 100, 0)};
    for (int i = 0; i < 10; ++i) {
        // Even positions are squares and odd ones circles, placed 720 apart from left to right.
        auto* s = new pim::ShapeWidget(i % 2 ? pim::ShapeWidget::Circle : pim::ShapeWidget::Square, client(),
                                       QStringLiteral("Forme2(%1)").arg(i));
        s->setFill(colours[i]);
        s->setBorder(Qt::black, 1);
        pim::place(s, 2640 + 720 * i, 6240, 600, 600);
        s->hide();
        m_reward[size_t(i)] = s;
    }
    // After a failure the revealed word stays for Minuterie2's interval, then the next word comes.
    m_minuterie2 = new pim::WindowTimer(this, 2000, QStringLiteral("Minuterie2"));
    m_minuterie2->onTick([this] {
        m_minuterie2->stop();
        nextWord();
    });
}

void HiddenLettersWindow::startGame() {
    stopGameTimers();
    loadWordsForExercise();
    m_game.start(workshop().hiddenLetters, workshop().upperCase == 6);
    m_returnItem->setEnabled(false);
    m_abandonItem->setEnabled(false);
    m_result->hide();
    setEndButtonsVisible(false);
    // Rewards from a previous game are cleared only here, not between words.
    for (pim::ShapeWidget* s : m_reward)
        s->hide();
    for (pim::ClickLabel* l : m_carte) {
        l->clear();
        l->hide();
    }
    hideTiles();
    m_counter->clear();
    if (!askWorkshopPupil(*this)) {
        m_game.abandon();
        endGame();
        return;
    }
    playInstruction();
    nextWord();
}

void HiddenLettersWindow::nextWord() {
    if (m_game.over())
        return;
    hideTiles();
    for (pim::ClickLabel* l : m_carte) {
        l->hide();
        styleCell(l, Qt::black, kGrey);
    }
    // Without a usable word list the game ends quietly.
    if (!wordsReady()) {
        m_game.end();
        return;
    }
    const HiddenLettersGame::Next n = m_game.nextWord(workshop().words, pim::rng());
    if (n == HiddenLettersGame::Next::Over) {
        endGame();
        return;
    }
    if (n == HiddenLettersGame::Next::NoWord) {
        m_game.end();
        pim::Beep(1);
        // The 2 to 12 letters match kMaxHiddenCells, the longest word HiddenLettersGame::nextWord
        // accepts.
        pim::messageBox(kNotSuited + QStringLiteral("\nVos mots doivent comporter entre 2 et 12 lettres"),
                        QStringLiteral("Erreur"));
        setPlaying(false);
        setEndButtonsVisible(true);
        return;
    }
    // The turn number is padded to width 2, as in " 7/ 10".
    m_counter->setText(QStringLiteral("%1/ 10").arg(m_game.turn(), 2));
    const QString& w = m_game.word();
    const int len = int(w.size());
    // The word is centred on the row of twelve cells, as the window was laid out on this screen.
    if (m_cellPlaces.empty())
        for (pim::ClickLabel* l : m_carte)
            m_cellPlaces.push_back(l->geometry());
    // Cell places are recorded once, from the first layout, so the shift below is never applied
    // twice. The pitch is the distance between the first two cells.
    const int pitch = m_cellPlaces[1].x() - m_cellPlaces[0].x();
    // Half the width of the unused cells: a 6-letter word moves right by 3 pitches, and a
    // 12-letter word does not move.
    const int shift = (kMaxHiddenCells - len) * pitch / 2;
    for (int i = 0; i < kMaxHiddenCells; ++i) {
        pim::ClickLabel* l = m_carte[size_t(i)];
        // Hidden cells start empty; cells past the word are hidden and disabled.
        l->setText(i < len && !m_game.isHidden(i) ? QString(w[i]) : QString());
        l->setGeometry(m_cellPlaces[size_t(i)].translated(shift, 0));
        l->setVisible(i < len);
        l->setEnabled(i < len);
    }
    showTiles(m_game);
    m_abandonItem->setEnabled(true);
}

void HiddenLettersWindow::cellClicked(int cell) {
    // Read before place, which clears the selection on any counted attempt.
    const int selected = m_game.selected();
    const Placed p = m_game.place(cell);
    if (p == Placed::Ignored)
        return;
    if (selected >= 0)
        paintTile(selected, false);
    m_selectedShown = -1;
    switch (p) {
    case Placed::Right:
    case Placed::Won:
        m_carte[size_t(cell)]->setText(QString(m_game.word()[cell]));
        // selected is valid here, because place ignores a click with no tile selected.
        m_tiles[size_t(selected)]->hide();
        if (p == Placed::Won) {
            // One more reward shape for each word won: the nth success shows shape n - 1.
            m_reward[size_t(std::clamp(m_game.successes() - 1, 0, 9))]->show();
            nextWord();
        }
        return;
    case Placed::Wrong:
        pim::Beep(6);
        return;
    case Placed::Failed:
        pim::Beep(6);
        // On failure every hidden letter is revealed, and those not found are shown in red.
        for (int i = 0; i < int(m_game.word().size()); ++i)
            if (m_game.isHidden(i)) {
                m_carte[size_t(i)]->setText(QString(m_game.word()[i]));
                if (!m_game.found(i))
                    styleCell(m_carte[size_t(i)], kRed, kGrey);
            }
        // Tiles are disabled, and the game has closed the word, so cell clicks are ignored until
        // Minuterie2 calls nextWord.
        for (pim::ClickLabel* l : m_tiles)
            l->setEnabled(false);
        m_minuterie2->start();
        return;
    case Placed::Ignored:
        return;
    }
}

void HiddenLettersWindow::abandonClicked() {
    // Ignored once the game is over.
    if (m_game.over())
        return;
    m_game.abandon();
    endGame();
}

void HiddenLettersWindow::endGame() {
    // Timers stop first so no delayed next word starts after the end.
    stopGameTimers();
    m_game.end();
    for (pim::ClickLabel* l : m_tiles)
        l->setEnabled(false);
    // Nothing of the last word stays on screen; the reward shapes stay.
    hideTiles();
    m_tileFrame->hide();
    for (pim::ClickLabel* l : m_carte) {
        l->setEnabled(false);
        l->hide();
    }
    setPlaying(false);
    m_result->setText(m_game.resultText());
    m_result->show();
    setEndButtonsVisible(true);
    if (m_game.abandoned())
        return;
    // This game hands nothing off: ten words found print the sheet when the printer is on.
    finishWorkshopGame(m_game, false, m_game.successes());
}

}  // namespace livrano
