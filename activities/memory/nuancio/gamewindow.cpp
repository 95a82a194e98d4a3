/*
 * Builds Nuancio's two game windows on the shared frame, and the picture cell used by the symbols
 * board. GameWindow holds the game flow and the common widgets, and leaves the cells to its
 * subclasses through resetCells, showBoard, showCellResult and cellWidget. startGame resets the
 * cells, starts m_game, draws the board and asks for the pupil. Each cellClicked passes through
 * Game::click and paints the answer. Once the game is over, endGame hands a result to the frame.
 * makeGameWindow picks the subclass from choice().kind at the moment the window is made.
 */
#include "gamewindow.h"

#include "symbols.h"
#include "random.h"
#include "units.h"
#include "windowtimer.h"

#include <QAction>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>

namespace nuancio {

namespace {
// The neutral face of the text cells and of the progress squares before any answer; startGame and
// resetCells paint them back to it.
const QColor kButtonFace(212, 208, 200);
const QColor kLightGreen = pim::bgr(0x0080FF80);
const QColor kRight = pim::bgr(0x0000FF00);
const QColor kWrong = pim::bgr(0x000000FF);
}  // namespace

// ---- A picture cell ----

DessinCell::DessinCell(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    setCursor(Qt::ArrowCursor);
}

// The image comes from loadSymbol, so repeated boards reuse the cached file; a missing file gives
// a null image and paintEvent then shows a white cell.
void DessinCell::setPicture(int number) {
    m_number = number;
    m_image = loadSymbol(number);
    update();
}

// Only emits while enabled and visible: an answered cell is disabled, and a right picture is
// hidden, so neither can answer again.
void DessinCell::click() {
    if (isEnabled() && isVisible())
        Q_EMIT clicked();
}

// White is painted first so a cell without an image is still blank; the border is inset by one
// pixel so its right and bottom edges fall inside the widget.
void DessinCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_image.isNull())
        p.drawImage(rect(), m_image);
    if (m_bordered) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// Only left presses count; the empty mouseDoubleClickEvent override stops Qt's default, which
// would call this handler again for the second press of a double click.
void DessinCell::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && isEnabled())
        Q_EMIT clicked();
}

// ---- The common layout ----

GameWindow::GameWindow() {
    setObjectName(QStringLiteral("GameWindow"));
    setWindowTitle(programTitle());
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(pim::bgr(0x00C0FFC0));
    QWidget* c = client();

    pim::PictureBox* ear = createEar(1950, 480, 900, 900);
    // The ear answers every click at once: a click during the instruction starts it again.
    disconnect(ear, &pim::PictureBox::clicked, this, &pim::GameWindow::earClicked);
    connect(ear, &pim::PictureBox::clicked, this, &GameWindow::playInstruction);

    // The end buttons stay hidden during a game; startGame hides them and endGame shows them.
    createEndButtons(QRect(3120, 360, 1680, 540), QRect(3120, 1140, 1680, 540), true);
    // The lambda rechecks the action's state, so going back to the menu happens only between
    // games, after endGame has enabled it again.
    m_menuItem = addTopAction(QStringLiteral("Menu"), QStringLiteral("mnuMenu"), [this] {
        if (m_menuItem->isEnabled())
            backToMenu();
    });

    m_feedback = new QLabel(c);
    m_feedback->setObjectName(QStringLiteral("Message"));
    pim::styleLabel(m_feedback, Qt::black, pim::bgr(0x00FF8080), QStringLiteral("DejaVu Sans"), 9.75, true);
    m_feedback->setAlignment(Qt::AlignCenter);
    pim::place(m_feedback, 4980, 660, 1680, 480);

    // The two faces share one place and showFace shows exactly one of them; both let mouse clicks
    // pass through to whatever lies beneath.
    m_ok = new pim::PictureBox(c, QStringLiteral("ok"));
    m_ok->setPicture(okPicture());
    m_ok->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_ok, 6840, 240, 1440, 1440);
    m_fo = new pim::PictureBox(c, QStringLiteral("fo"));
    m_fo->setPicture(foPicture());
    m_fo->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_fo, 6840, 240, 1440, 1440);
    m_ok->hide();

    auto* strip = new QFrame(c);
    strip->setObjectName(QStringLiteral("Progression"));
    strip->setFrameShape(QFrame::Box);
    strip->setLineWidth(2);
    pim::setBackground(strip, Qt::white);
    pim::place(strip, 8460, 240, 3120, 600);
    // One square per model cell, 300 units apart: square 9 starts at 8550 + 2700 = 11250 and ends
    // at 11505, inside the strip that ends at 11580.
    for (int i = 0; i < kModelCells; ++i) {
        auto* sq = new QLabel(c);
        sq->setObjectName(QStringLiteral("Carre(%1)").arg(i));
        sq->setAttribute(Qt::WA_TransparentForMouseEvents);
        sq->setFrameShape(QFrame::Box);
        pim::setBackground(sq, kButtonFace);
        pim::place(sq, 8550 + 300 * i, 330, 255, 420);
        m_squares[size_t(i)] = sq;
    }

    // Its caption a point smaller than the frame's, to sit whole in its button.
    createAbandonButton(QRect(9900, 1080, 1680, 540), QStringLiteral("Abandonner"))
        ->setFont(pim::boldFont(QStringLiteral("DejaVu Sans"), 11));
}

void GameWindow::setCellsEnabled(bool on) {
    for (int i = 0; i < kCells; ++i)
        cellWidget(i)->setEnabled(on);
}

void GameWindow::playInstruction() { pim::PlaySound(instructionSound(), false); }

// The widgets are reset before m_game.start and the board is drawn after it. pim::Randomize runs
// just before start, which draws the board. If askPupil fails, the game is abandoned, and endGame
// then stops before building any result. The instruction plays only once a pupil is accepted.
void GameWindow::startGame() {
    stopGameTimers();
    setEndButtonsVisible(false);
    m_menuItem->setEnabled(false);
    resetCells();
    abandonButton()->show();
    abandonButton()->setEnabled(true);
    pim::Randomize();
    m_feedback->clear();
    showFace(false);
    const Choice& ch = choice();
    m_game.start(m_kind, ch.model, ch.set);
    showBoard();
    for (QLabel* sq : m_squares)
        pim::setBackground(sq, kButtonFace);
    setCellsEnabled(true);
    if (!askPupil()) {
        m_game.abandon();
        endGame();
        return;
    }
    playInstruction();
}

// The widget's enabled state is checked before Game::click is consulted. An Ignored outcome, for a
// cell already answered or a game already over, leaves the window untouched.
void GameWindow::cellClicked(int i) {
    if (i < 0 || i >= kCells || !cellWidget(i)->isEnabled())
        return;
    const Game::Outcome o = m_game.click(i);
    if (o == Game::Outcome::Ignored)
        return;
    cellWidget(i)->setEnabled(false);
    const bool right = o == Game::Outcome::Right;
    if (right) {
        m_feedback->setText(QStringLiteral("Bravo"));
        // The count of successes gives the square to light: the third right answer gives successes
        // 3, which lights square 2. The bounds check keeps the index within the ten squares.
        const int s = m_game.successes() - 1;
        if (s >= 0 && s < kModelCells)
            pim::setBackground(m_squares[size_t(s)], kLightGreen);
    } else {
        m_feedback->setText(QStringLiteral("Erreur"));
    }
    showCellResult(i, right);
    showFace(right);
    // Over means won with ten successes or lost with four errors; endGame then decides which.
    if (m_game.over())
        endGame();
}

// Only a running game can be abandoned; abandon marks it so endGame skips the record and the
// sheet.
void GameWindow::abandonClicked() {
    if (!m_game.running())
        return;
    m_game.abandon();
    endGame();
}

// Timers, cells, end buttons, menu and abandon button are set back to their between-games state
// before the abandon check, so an abandoned game leaves the window in the same state as a finished
// one.
void GameWindow::endGame() {
    stopGameTimers();
    setCellsEnabled(false);
    setEndButtonsVisible(true);
    m_menuItem->setEnabled(true);
    abandonButton()->hide();
    if (m_game.abandoned())
        return;

    pim::GameResult result;
    result.won = m_game.won();
    result.score = m_game.successes();
    if (result.won) {
        showFace(true);
        m_feedback->setText(QStringLiteral("Bravo"));
        result.handoff = handOff(m_game);
    } else {
        m_feedback->setText(QStringLiteral("Tu as perdu"));
        // The lambda captures a copy of the finished game, so the sheet describes this game even
        // if a new one starts before it is asked for. The pupil is read only when the sheet is
        // built.
        const Game g = m_game;
        result.sheet = [g] { return resultsSheet(g, pim::SheetPupil::current()); };
    }
    finishGame(std::move(result));
}

void GameWindow::showFace(bool ok) {
    m_ok->setVisible(ok);
    m_fo->setVisible(!ok);
}

// ---- The text game ----

TextGameWindow::TextGameWindow() {
    setObjectName(QStringLiteral("TextGameWindow"));
    // Any kind other than Letters is shown as Digits here; makeGameWindow sends Symbols to
    // PictureGameWindow instead.
    m_kind = choice().kind == Letters ? Letters : Digits;
    QWidget* c = client();
    m_model = new QLabel(c);
    m_model->setObjectName(QStringLiteral("Modele"));
    m_model->setFont(pim::boldFont(QStringLiteral("Arial"), 36));
    m_model->setAlignment(Qt::AlignCenter);
    m_model->setStyleSheet(QStringLiteral("QLabel { color: black; background: %1; border: 2px solid black; }")
                               .arg(kLightGreen.name()));
    pim::place(m_model, 330, 240, 1380, 1560);
    // Cells run row by row: cell 23 is column 3, row 2, so it sits at left 330 + 3 × 1140 = 3750
    // and top 2040 + 2 × 1290 = 4620.
    for (int i = 0; i < kCells; ++i) {
        auto* cell = new pim::ClickLabel(QString(), c, QStringLiteral("Case(%1)").arg(i));
        cell->setFont(pim::boldFont(QStringLiteral("Arial"), 36));
        cell->setAlignment(Qt::AlignCenter);
        cell->setCursor(Qt::ArrowCursor);
        pim::place(cell, cellLeft(i), cellTop(i), kCellWidth, kCellHeight);
        connect(cell, &pim::ClickLabel::clicked, this, [this, i] { cellClicked(i); });
        m_cells[size_t(i)] = cell;
        paintCell(i, kButtonFace);
    }
}

QColor TextGameWindow::cellColour(int i) const { return m_colours[size_t(i)]; }

// m_colours mirrors the colour set in the style sheet, so cellColour can report it without reading
// the sheet back.
void TextGameWindow::paintCell(int i, const QColor& colour) {
    m_colours[size_t(i)] = colour;
    m_cells[size_t(i)]->setStyleSheet(
        QStringLiteral("QLabel { color: black; background: %1; border: 1px solid black; }").arg(colour.name()));
}

// Text is cleared here and filled in by showBoard once the new game has drawn its cells.
void TextGameWindow::resetCells() {
    for (int i = 0; i < kCells; ++i) {
        paintCell(i, kButtonFace);
        m_cells[size_t(i)]->clear();
        m_cells[size_t(i)]->setEnabled(true);
    }
}

void TextGameWindow::showBoard() {
    m_model->setText(m_game.modelText());
    for (int i = 0; i < kCells; ++i)
        m_cells[size_t(i)]->setText(m_game.cell(i).text);
}

void TextGameWindow::showCellResult(int i, bool right) { paintCell(i, right ? kRight : kWrong); }

// ---- The picture game ----

PictureGameWindow::PictureGameWindow() {
    setObjectName(QStringLiteral("PictureGameWindow"));
    m_kind = Symbols;
    QWidget* c = client();
    // A green-bordered white frame sits behind the model picture, which is transparent to clicks.
    auto* green = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("CadreModele"));
    green->setFill(Qt::white);
    green->setBorder(QColor(0, 160, 0), 8);
    pim::place(green, 270, 180, 1560, 1560);
    m_model = new DessinCell(c, QStringLiteral("Modele"));
    m_model->setBordered(false);
    m_model->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_model, 450, 360, 1200, 1200);
    for (int i = 0; i < kCells; ++i) {
        // Each red frame reaches 60 units past its cell on every side and is created before the
        // cell. Qt stacks later siblings on top, so the cell covers the frame's middle and only
        // its border shows when a wrong answer reveals it.
        auto* frame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Cadre(%1)").arg(i));
        frame->setBorder(QColor(255, 0, 0), 5);
        pim::place(frame, cellLeft(i) - 60, cellTop(i) - 60, kCellWidth + 120, kCellHeight + 120);
        frame->hide();
        m_frames[size_t(i)] = frame;
        auto* cell = new DessinCell(c, QStringLiteral("Image(%1)").arg(i));
        pim::place(cell, cellLeft(i), cellTop(i), kCellWidth, kCellHeight);
        // Cells start disabled; resetCells enables them at each game start.
        cell->setEnabled(false);
        connect(cell, &DessinCell::clicked, this, [this, i] { cellClicked(i); });
        m_cells[size_t(i)] = cell;
    }
}

void PictureGameWindow::resetCells() {
    for (int i = 0; i < kCells; ++i) {
        m_cells[size_t(i)]->setBordered(true);
        m_cells[size_t(i)]->show();
        m_cells[size_t(i)]->setEnabled(true);
        m_frames[size_t(i)]->hide();
    }
}

void PictureGameWindow::showBoard() {
    m_model->setPicture(m_game.modelPicture());
    for (int i = 0; i < kCells; ++i)
        m_cells[size_t(i)]->setPicture(m_game.cell(i).picture);
}

// Either way the cell loses its border: a right picture disappears, and a wrong one gets its red
// frame.
void PictureGameWindow::showCellResult(int i, bool right) {
    m_cells[size_t(i)]->setBordered(false);
    if (right)
        m_cells[size_t(i)]->hide();
    else
        m_frames[size_t(i)]->show();
}

pim::GameWindow* makeGameWindow() {
    if (choice().kind == Symbols)
        return new PictureGameWindow;
    return new TextGameWindow;
}

}  // namespace nuancio
