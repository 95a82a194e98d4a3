/*
 * Shows a Tuilard game and turns clicks into calls on Game. It lays out ten piece outlines and
 * twenty cells around a rectangle, a picture row for each kind on its own band, a selection box, a
 * feedback label, two faces and the ear. Two window timers pace the game: the start timer calls
 * opening(), which moves the game to choosing and shows the row, and each decided placement starts
 * the move timer, whose moveOver() ends the move and shows a win, a loss or the next turn. Once
 * endGame has run, m_over blocks every click handler. endGame passes a GameResult, with a results
 * sheet built on demand, to finishGame.
 */
#include "gamewindow.h"

#include "random.h"
#include "units.h"

#include <QPainter>
#include <QPointer>

namespace tuilard {

namespace {
// The board: cells of 495, pieces of two cells with a gap between them, laid round a rectangle.
constexpr int kCell = 495, kGap = 360, kBoardLeft = 3480, kBoardTop = 1920;
// Worked values: kPieceLength = 2×495+360 = 1350, kRightColumn = 3480+5400 = 8880, kLeftColumn =
// 3480−360−495 = 2625, and kBottomRow = 1920+1485+720 = 4125.
constexpr int kPieceLength = 2 * kCell + kGap;   // from one horizontal piece to the next
constexpr int kRightColumn = kBoardLeft + 4 * kPieceLength;
constexpr int kLeftColumn = kBoardLeft - kGap - kCell;
constexpr int kBottomRow = kBoardTop + 3 * kCell + 2 * kGap;
// The picture row: ten pictures on a band, drawings higher than colours.
constexpr int kRowLeft = 2850, kRowPitch = 645;
constexpr int kRowTop[2] = {5160, 6240};

// The chain runs clockwise. Pieces 0–3 run along the top, piece 4 goes down the right side, pieces
// 5–8 run along the bottom, and piece 9 goes up the left side. On the bottom and left the halves
// are swapped (1 − half), so cell 2k+1 always lies next to cell 2k+2. Example: cell 2 is at (4830,
// 1920), and cell 19 is at (2625, 2775), just beside cell 0.
QPoint cellPosition(int i) {
    const int piece = i / 2, half = i % 2;
    if (piece <= 3)   // along the top, left to right
        return {kBoardLeft + piece * kPieceLength + half * kCell, kBoardTop};
    if (piece == 4)   // down the right side
        return {kRightColumn, kBoardTop + kCell + kGap + half * kCell};
    if (piece <= 8) {   // along the bottom, right to left
        const int slot = 8 - piece;
        return {kBoardLeft + slot * kPieceLength + (1 - half) * kCell, kBottomRow};
    }
    // up the left side, back to the first piece
    return {kLeftColumn, kBoardTop + kCell + kGap + (1 - half) * kCell};
}

// The rectangle bounds both cells, with 75 of padding on every side so the grey outline shows
// around them. Piece 0 gives (3405, 1845, 1140, 645).
QRect pieceRect(int k) {
    const QPoint a = cellPosition(2 * k), b = cellPosition(2 * k + 1);
    const int left = std::min(a.x(), b.x()), top = std::min(a.y(), b.y());
    const int right = std::max(a.x(), b.x()) + kCell, bottom = std::max(a.y(), b.y()) + kCell;
    constexpr int pad = 75;
    return {left - pad, top - pad, right - left + 2 * pad, bottom - top + 2 * pad};
}
}  // namespace

// A three-pixel bevel is drawn over the base painting. m_raised only sets which way it slopes.
void RowPicture::paintEvent(QPaintEvent* e) {
    pim::PictureBox::paintEvent(e);
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const QColor light(255, 255, 255), dark(70, 70, 70);
    // Raised: light above and left, dark below and right; flat (chosen): the other way round.
    const QColor topLeft = m_raised ? light : dark, bottomRight = m_raised ? dark : light;
    for (int k = 0; k < 3; ++k) {
        p.setPen(topLeft);
        p.drawLine(r.left() + k, r.top() + k, r.right() - k, r.top() + k);
        p.drawLine(r.left() + k, r.top() + k, r.left() + k, r.bottom() - k);
        p.setPen(bottomRight);
        p.drawLine(r.left() + k, r.bottom() - k, r.right() - k, r.bottom() - k);
        p.drawLine(r.right() - k, r.top() + k, r.right() - k, r.bottom() - k);
    }
}

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Tuilard"));
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    for (int k = 0; k < kPieceCount; ++k) {
        auto* s = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("Domino(%1)").arg(k));
        s->setFill(QColor(96, 96, 96));
        s->setBorder(QColor(30, 30, 30), 2);
        const QRect r = pieceRect(k);
        pim::place(s, r.x(), r.y(), r.width(), r.height());
        s->hide();
        // Hidden here; startGame shows only the pieces in use.
        m_pieces[size_t(k)] = s;
    }
    for (int i = 0; i < kCellCount; ++i) {
        auto* cell = new pim::PictureBox(c, QStringLiteral("Case(%1)").arg(i));
        cell->setPicture(blankPicture());
        cell->setBackground(Qt::white);
        cell->setBorder(Qt::black, 1);
        cell->setCursor(Qt::PointingHandCursor);
        const QPoint at = cellPosition(i);
        pim::place(cell, at.x(), at.y(), kCell, kCell);
        // Cells stay disabled until a picture has been chosen.
        cell->setEnabled(false);
        cell->hide();
        connect(cell, &pim::PictureBox::clicked, this, [this, i] { cellClicked(i); });
        m_cells[size_t(i)] = cell;
    }

    // The selection box at the centre of the board.
    m_selectionLabel = new QLabel(QStringLiteral("Sélection"), c);
    m_selectionLabel->setObjectName(QStringLiteral("LabelSelection"));
    pim::styleLabel(m_selectionLabel, Qt::black, {}, QStringLiteral("Arial"), 10, true);
    m_selectionLabel->setAlignment(Qt::AlignCenter);
    pim::place(m_selectionLabel, 5100, 2640, 1800, 330);
    m_selectionFrame = new pim::ShapeWidget(pim::ShapeWidget::Square, c, QStringLiteral("CadreSelection"));
    m_selectionFrame->setBorder(QColor(255, 0, 0), 4);
    pim::place(m_selectionFrame, 5625, 3000, 750, 750);
    m_selection = new pim::PictureBox(c, QStringLiteral("Selection"));
    m_selection->setPicture(blankPicture());
    // The selection copy ignores the mouse, so clicks on it do nothing.
    m_selection->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_selection, 5752, 3127, kCell, kCell);

    m_feedback = new QLabel(QStringLiteral("?"), c);
    m_feedback->setObjectName(QStringLiteral("Message"));
    pim::styleLabel(m_feedback, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 18, true);
    m_feedback->setAlignment(Qt::AlignCenter);
    pim::place(m_feedback, 2400, 1140, 7200, 600);

    const QString faces[2] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content")};
    for (int f = 0; f < 2; ++f) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Visage(%1)").arg(f));
        p->setPicture(faces[f]);
        pim::place(p, 5550, 120, 900, 900);
        p->hide();
        m_faces[size_t(f)] = p;
    }

    for (int kind = 0; kind < 2; ++kind) {
        auto* band = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("Bande(%1)").arg(kind));
        band->setFill(QColor(0, 0, 200));
        band->setBorder(QColor(0, 0, 110), 2);
        // Width = 10×495 + 9×150 + 480 = 6780: the span of the row (6300) plus 240 on each side.
        pim::place(band, kRowLeft - 240, kRowTop[kind] - 120, 10 * kCell + 9 * (kRowPitch - kCell) + 480, kCell + 240);
        band->hide();
        m_bands[size_t(kind)] = band;
        for (int j = 0; j < kRowSize; ++j) {
            // m_row is indexed by bank index, so pictureClicked can pass pic straight to the game
            // and to the row.
            const int pic = firstPictureOf(kind) + j;
            auto* p = new RowPicture(c, QStringLiteral("Image(%1)").arg(pic));
            p->setPicture(bankPicture(pic));
            p->setBackground(QColor(235, 235, 235));
            p->setToolTip(pictureWord(pic));
            p->setCursor(Qt::PointingHandCursor);
            pim::place(p, kRowLeft + j * kRowPitch, kRowTop[kind], kCell, kCell);
            p->hide();
            connect(p, &pim::PictureBox::clicked, this, [this, pic] { pictureClicked(pic); });
            m_row[size_t(pic)] = p;
        }
    }

    QPushButton* abandon = createAbandonButton(QRect(9840, 240, 1680, 600), QStringLiteral("&Abandon"));
    abandon->setObjectName(QStringLiteral("Abandon"));
    abandon->setFont(pim::boldFont(QStringLiteral("Arial"), 12));

    createEar(480, 240, 900, 900);
    // The instruction is heard to its end before the child plays on.
    disconnect(ear(), &pim::PictureBox::clicked, this, &pim::GameWindow::earClicked);
    connect(ear(), &pim::PictureBox::clicked, this, &GameWindow::listen);

    createEndButtons(QRect(480, 7680, 1680, 600), QRect(9840, 7680, 1680, 600));

    m_print = addTopAction(QStringLiteral("&Imprimer le domino"), QStringLiteral("ImprimerDomino"),
                           [this] { printDomino(); });
    m_print->setEnabled(false);

    m_start = new pim::WindowTimer(this, 2000, QStringLiteral("MinuterieDepart"));
    m_start->onTick([this] { opening(); });
    m_move = new pim::WindowTimer(this, 1000, QStringLiteral("MinuterieCoup"));
    m_move->onTick([this] { moveOver(); });
}

// The ear is disabled before the sound starts. The window may be destroyed while the sound plays,
// so the QPointer is checked before minson() is used.
void GameWindow::listen() {
    pim::PictureBox* e = ear();
    if (!e || !e->isEnabled())
        return;
    e->setEnabled(false);
    QPointer<GameWindow> self(this);
    pim::PlaySound(instructionSound(), true);
    if (self)
        minson()->start();
}

void GameWindow::startGame() {
    // Timers are stopped first so that an opening or moveOver left over from an earlier game
    // cannot fire into the new one. Randomize reseeds before m_game.start, as start requires.
    stopGameTimers();
    pim::Randomize();
    m_print->setEnabled(false);
    m_feedback->hide();
    setPlayingControlsVisible(false);
    showFace(-1);
    setCellsEnabled(false);
    m_over = false;

    // When no pupil is given, the game is abandoned and ended without ever starting.
    if (!askPupil()) {
        m_game.abandon();
        endGame(End::Abandoned);
        return;
    }
    const Settings& s = choice();
    // The record level is read from the shared settings before start normalises them.
    // recordLevelOf validates the values itself.
    m_recordLevel = recordLevelOf(s.pictureKind, s.lastCell);
    m_game.start(s);

    const int last = m_game.lastCell();
    for (int k = 0; k < kPieceCount; ++k)
        m_pieces[size_t(k)]->setVisible(2 * k <= last);
    showCells();
    m_start->start();
}

// Writes the proposal into the shared choice(), forcing the complete game, so the next startGame
// plays it. The record level is recomputed there from the same kind and level.
void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    const Proposal p = proposalFor(rec.successes);
    Settings& s = choice();
    s.dominoGame = Complete;
    s.pictureKind = p.pictureKind;
    s.lastCell = p.lastCell;
}

void GameWindow::opening() {
    m_start->stop();
    m_game.open();
    abandonButton()->show();
    m_selectionFrame->show();
    m_selectionLabel->show();
    m_selection->setPicture(blankPicture());
    m_selection->show();
    m_feedback->setText(QStringLiteral("?"));
    m_feedback->show();
    showFace(Waiting);
    const int kind = m_game.settings().pictureKind;
    // Only the band and row of the game's kind are shown. pic / kRowSize gives 0 for drawings and
    // 1 for colours.
    for (int k = 0; k < 2; ++k)
        m_bands[size_t(k)]->setVisible(k == kind);
    for (int pic = 0; pic < kBankSize; ++pic)
        m_row[size_t(pic)]->setVisible(pic / kRowSize == kind);
    raiseRow();
    setRowEnabled(true);
}

void GameWindow::pictureClicked(int pic) {
    // choose rejects a picture of the wrong kind and any click outside the choosing phase, so
    // nothing changes in those cases.
    if (m_over || !m_game.choose(pic))
        return;
    for (int k = 0; k < kBankSize; ++k)
        m_row[size_t(k)]->setRaised(k != pic);
    m_selection->setPicture(bankPicture(pic));
    m_selection->show();
    for (int i = 0; i <= m_game.lastCell(); ++i)
        m_cells[size_t(i)]->setEnabled(true);
}

void GameWindow::cellClicked(int i) {
    if (m_over || !m_game.choosing())
        return;
    // Cells are disabled and the selection hidden before the placement. On Ignored, the row stays
    // enabled so the child can choose again.
    setCellsEnabled(false);
    m_selection->hide();
    const Game::Placement r = m_game.place(i);
    raiseRow();
    if (r == Game::Placement::Ignored)
        return;   // a fixed or given cell: a picture must be chosen again
    // The placed picture is shown even when it is wrong. moveOver's showCells blanks it after
    // endMove.
    m_cells[size_t(i)]->setPicture(bankPicture(m_game.picture(i)));
    if (r == Game::Placement::Right) {
        showFace(Success);
        m_feedback->setText(QStringLiteral("Bravo"));
    } else {
        pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
        m_feedback->setText(QStringLiteral("Erreur!"));
    }
    // The move is decided: no other picture is taken until the pause is over.
    setRowEnabled(false);
    m_move->start();
}

void GameWindow::moveOver() {
    m_move->stop();
    showFace(Waiting);
    // endMove runs before showCells, so a wrong picture has already been removed from the game
    // when the cells are redrawn.
    const Game::Outcome o = m_game.endMove();
    showCells();
    switch (o) {
    case Game::Outcome::Won:
        m_feedback->setText(m_game.settings().dominoGame == Complete ? QStringLiteral("Bravo! Tu as réussi!")
                                                                     : QStringLiteral("Bravo! tu as réussi."));
        showFace(Success);
        endGame(End::Played);
        break;
    case Game::Outcome::Lost:
        m_feedback->setText(QStringLiteral("Perdu! Tu fais trop d'erreurs!"));
        showFace(Waiting);
        endGame(End::Played);
        break;
    case Game::Outcome::Continue:
        m_feedback->setText(QStringLiteral("?"));
        setRowEnabled(true);
        break;
    }
}

void GameWindow::abandon() {
    if (m_over)
        return;
    m_game.abandon();
    showCells();
    endGame(End::Abandoned);
}

void GameWindow::endGame(End how) {
    stopGameTimers();
    m_over = true;
    setCellsEnabled(false);
    setPlayingControlsVisible(false);
    setEndButtonsVisible(true);
    if (how == End::Abandoned) {
        m_feedback->setText(QStringLiteral("Abandon"));
        m_feedback->show();
        m_print->setEnabled(false);
        return;
    }
    const Settings s = m_game.settings();
    // Printing the board is offered only when a drawings game has been played to its end.
    m_print->setEnabled(s.pictureKind == Drawings);

    pim::GameResult result;
    result.won = m_game.won();
    result.score = m_game.rightCount();
    result.level = m_recordLevel;
    result.handoff = handOff(s);
    // The sheet's values are captured by copy, so the sheet can be built after m_game has been
    // restarted.
    result.sheet = [s, word = m_game.resultWord(), errors = m_game.errorCount(), rights = m_game.rightCount()] {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.settings = s;
        d.resultWord = word;
        d.errorCount = errors;
        d.rightCount = rights;
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

void GameWindow::printDomino() {
    if (!m_print->isEnabled())
        return;
    // The board on white, without "&Rejouer" and its frame.
    auto* frame = client()->findChild<pim::ShapeWidget*>(QStringLiteral("Shape1"));
    // The visibility of "&Rejouer" is recorded, so the button and its frame are shown again only
    // if they were visible before the grab.
    const bool rejouerShown = rejouerButton()->isVisible();
    setClientBackground(Qt::white);
    rejouerButton()->hide();
    if (frame)
        frame->hide();
    pim::PrintDocument doc(QStringLiteral("Tuilard"));
    doc.image(client()->grab().toImage());
    pim::services().printer->print(doc);
    // The board can be printed once per game; the action is disabled after printing.
    m_print->setEnabled(false);
    setClientBackground(QColor(192, 192, 192));
    if (rejouerShown) {
        rejouerButton()->show();
        if (frame)
            frame->show();
    }
}

// -1 hides both faces. Waiting and Success index the two faces.
void GameWindow::showFace(int f) {
    for (int i = 0; i < 2; ++i)
        m_faces[size_t(i)]->setVisible(i == f);
}

void GameWindow::showCells() {
    const int last = m_game.lastCell();
    // All twenty cells are refreshed from the game. Cells beyond lastCell are hidden, so the easy
    // line shows 8 cells.
    for (int i = 0; i < kCellCount; ++i) {
        const int pic = m_game.picture(i);
        m_cells[size_t(i)]->setPicture(pic == kBlank ? blankPicture() : bankPicture(pic));
        m_cells[size_t(i)]->setVisible(i <= last);
    }
}

void GameWindow::setCellsEnabled(bool enabled) {
    // Every cell is switched, including the hidden ones beyond lastCell.
    for (pim::PictureBox* cell : m_cells)
        cell->setEnabled(enabled);
}

void GameWindow::setRowEnabled(bool enabled) {
    for (RowPicture* p : m_row)
        p->setEnabled(enabled);
}

void GameWindow::raiseRow() {
    for (RowPicture* p : m_row)
        p->setRaised(true);
}

void GameWindow::setPlayingControlsVisible(bool visible) {
    abandonButton()->setVisible(visible);
    m_selectionFrame->setVisible(visible);
    m_selectionLabel->setVisible(visible);
    m_selection->setVisible(visible);
    for (auto* b : m_bands)
        b->setVisible(visible);
    for (RowPicture* p : m_row)
        p->setVisible(visible);
}

}  // namespace tuilard
