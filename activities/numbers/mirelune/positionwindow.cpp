/*
 * Runs the letters game. The child puts A, B, C and so on, one at a time, into the row cell where
 * that letter sits in a shuffled model, and can look at the model on a separate modal page.
 * Control starts in startGame, repeats through cellClicked, and ends through okClicked,
 * eraserClicked or abandon, and each ending goes through endGame. endGame disables every control,
 * shows the end buttons and, unless the game was abandoned, passes a SheetData to finishGame.
 * m_game holds the model and the answer. m_eraseCount carries across eraser restarts and only load
 * and rejouer reset it. m_playing gates every handler, so nothing acts once a game has ended.
 */
#include "positionwindow.h"

#include "game.h"

#include "appstate.h"
#include "pictures/catalogue.h"
#include "ecran.h"
#include "units.h"

#include <QAction>

namespace mirelune {

namespace {
// Column i starts at kLeft + i*kPitch and is kSide wide, which leaves a 30-unit gap between
// columns; cell 2, for example, starts at 300 + 2*570 = 1440. The model page and the game rows
// share these values, so their columns line up.
constexpr int kLeft = 300, kPitch = 570, kSide = 540;
const QColor kPink(255, 192, 203);
const QColor kLightYellow(255, 255, 192);
const QColor kGrey(192, 192, 192);

// Builds a QLabel style sheet from the colours' names. The border width is in pixels, and the
// border colour is black unless one is given.
QString cellStyle(const QColor& fg, const QColor& bg, int border, const QColor& borderColour = Qt::black) {
    return QStringLiteral("QLabel { color: %1; background-color: %2; border: %3px solid %4; }")
        .arg(fg.name(), bg.name())
        .arg(border)
        .arg(borderColour.name());
}
}  // namespace

// ---- The model's page ----

ModelWindow::ModelWindow(QWidget* parent) : pim::ShellWindow(parent) {
    setObjectName(QStringLiteral("ModelWindow"));
    // The Qt::Window flag makes the page a top-level window even though it has a parent.
    // ApplicationModal then blocks the game window while the page is shown.
    setWindowFlag(Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Modèle"));
    setClientBackground(kPink);
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();
    m_reminder = new QLabel(c);
    m_reminder->setObjectName(QStringLiteral("Rappel"));
    m_reminder->setFont(pim::boldFont(QStringLiteral("Arial"), 24));
    m_reminder->setAlignment(Qt::AlignCenter);
    m_reminder->setStyleSheet(cellStyle(Qt::white, QColor(255, 0, 0), 2));
    pim::place(m_reminder, 5520, 480, 960, 840);
    auto* say = new QLabel(QStringLiteral("La lettre à placer :"), c);
    say->setObjectName(QStringLiteral("Label1"));
    say->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
    say->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pim::place(say, 960, 600, 4320, 600);
    // Creates one label per possible cell. showModel hides the labels beyond the model's length.
    for (int i = 0; i < LettersGame::kCells; ++i) {
        auto* l = new QLabel(c);
        l->setObjectName(QStringLiteral("Modele(%1)").arg(i));
        l->setFont(pim::boldFont(QStringLiteral("Arial"), 24));
        l->setAlignment(Qt::AlignCenter);
        pim::place(l, kLeft + i * kPitch, 3000, kSide, 720);
        m_cells[size_t(i)] = l;
    }
    m_back = new QPushButton(QStringLiteral("Retour"), c);
    m_back->setObjectName(QStringLiteral("Retour"));
    m_back->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
    m_back->setIcon(QIcon(pim::picture(kBack, QSize(64, 64))));
    m_back->setIconSize(QSize(48, 48));
    pim::place(m_back, 4800, 5400, 2400, 1080);
    // Back only hides the page and does not delete it, so seeModel can show the same instance
    // again through m_model.
    connect(m_back, &QPushButton::clicked, this, &QWidget::hide);
}

void ModelWindow::showModel(const QString& model, QChar reminder) {
    // A null reminder, which is passed once no letter is left to place, leaves the reminder box
    // empty instead of showing a character.
    m_reminder->setText(reminder.isNull() ? QString() : QString(reminder));
    for (int i = 0; i < LettersGame::kCells; ++i) {
        QLabel* l = m_cells[size_t(i)];
        // The cells past the model's length are hidden and their text is left as it was, because
        // they are never shown for this model.
        const bool shown = i < model.size();
        l->setVisible(shown);
        if (!shown)
            continue;
        l->setText(QString(model[i]));
        // Colours the cell red only when its letter equals the letter being placed, so the child
        // sees where the current letter belongs.
        l->setStyleSheet(cellStyle(Qt::white, model[i] == reminder ? QColor(255, 0, 0) : QColor(0, 0, 255), 1));
    }
}

// ---- The letters game ----

PositionWindow::PositionWindow() {
    setObjectName(QStringLiteral("PositionWindow"));
    setWindowTitle(QStringLiteral("Mémoriser une position : cliquer sur la case (jaune) qui doit contenir la lettre à placer (lettre sur fond rouge)"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(QColor(210, 235, 210));
    QWidget* c = client();
    // Each column i stacks three widgets: a clickable cell, a hidden solution label below it, and
    // a tile with letter 65+i, so tile 0 shows A and tile 18 shows S.
    for (int i = 0; i < LettersGame::kCells; ++i) {
        auto* cell = new pim::ClickLabel(QStringLiteral(" "), c, QStringLiteral("Case(%1)").arg(i));
        cell->setFont(pim::boldFont(QStringLiteral("Arial"), 24));
        cell->setAlignment(Qt::AlignCenter);
        cell->setCursor(Qt::PointingHandCursor);
        pim::place(cell, kLeft + i * kPitch, 2160, kSide, 720);
        // The lambda captures i by value, so each cell reports its own column to cellClicked.
        connect(cell, &pim::ClickLabel::clicked, this, [this, i] { cellClicked(i); });
        m_cells[size_t(i)] = cell;
        auto* sol = new QLabel(c);
        sol->setObjectName(QStringLiteral("Solution(%1)").arg(i));
        sol->setFont(pim::boldFont(QStringLiteral("Arial"), 24));
        sol->setAlignment(Qt::AlignCenter);
        sol->setStyleSheet(cellStyle(QColor(255, 0, 0), kPink, 1));
        pim::place(sol, kLeft + i * kPitch, 3120, kSide, 720);
        // The solution row stays hidden until OK judges a wrong copy.
        sol->hide();
        m_solution[size_t(i)] = sol;
        auto* tile = new QLabel(QString(QChar(65 + i)), c);
        tile->setObjectName(QStringLiteral("Lettre(%1)").arg(i));
        tile->setFont(pim::boldFont(QStringLiteral("Arial"), 20));
        tile->setAlignment(Qt::AlignCenter);
        pim::place(tile, kLeft + i * kPitch, 4440, kSide, 660);
        m_tiles[size_t(i)] = tile;
    }
    auto* model = new QPushButton(QStringLiteral("Voir le modèle"), c);
    model->setObjectName(QStringLiteral("VoirModele"));
    model->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
    model->setIcon(QIcon(pim::picture(kModel, QSize(64, 64))));
    model->setIconSize(QSize(40, 40));
    pim::place(model, 480, 600, 3360, 1080);
    connect(model, &QPushButton::clicked, this, &PositionWindow::seeModel);
    m_modelButton = model;
    m_ok = new QPushButton(QStringLiteral("OK"), c);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setFont(pim::boldFont(QStringLiteral("Arial"), 24));
    pim::place(m_ok, 4320, 5760, 1920, 1080);
    connect(m_ok, &QPushButton::clicked, this, &PositionWindow::okClicked);
    m_eraser = new QPushButton(c);
    m_eraser->setObjectName(QStringLiteral("Gomme"));
    m_eraser->setIcon(QIcon(pim::picture(kEraser, QSize(64, 64))));
    m_eraser->setIconSize(QSize(48, 48));
    m_eraser->setToolTip(QStringLiteral("Gomme"));
    pim::place(m_eraser, 6720, 5760, 1080, 1080);
    connect(m_eraser, &QPushButton::clicked, this, &PositionWindow::eraserClicked);
    // The three face pictures sit on top of each other at the same spot. Their indices match the
    // Face enum, so showFace can show just one of them by index.
    const QString faces[3] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content"),
                              QStringLiteral("visage:triste")};
    for (int f = 0; f < 3; ++f) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Visage(%1)").arg(f));
        p->setPicture(faces[f]);
        pim::place(p, 8400, 5760, 1095, 1095);
        p->setVisible(f == Neutral);
        m_faces[size_t(f)] = p;
    }
    createEar(10560, 600, 900, 900);
    createEndButtons(QRect(600, 7440, 1680, 600), QRect(3360, 7440, 1680, 600));
    // The action is found again by its name "Abandonner" when startGame and endGame turn it on and
    // off.
    addTopAction(QStringLiteral("Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });
}

void PositionWindow::load() {
    // Clears the eraser count before the base load runs, so a freshly loaded window starts with no
    // eraser uses.
    m_eraseCount = 0;
    pim::GameWindow::load();
}

void PositionWindow::markTile(int i, bool current) {
    // Ignores any index outside 0 to kCells-1. A current tile is white on red with a 3px black
    // border; any other tile is black on grey with no border.
    if (i < 0 || i >= LettersGame::kCells)
        return;
    m_tiles[size_t(i)]->setStyleSheet(current ? cellStyle(Qt::white, QColor(255, 0, 0), 3, Qt::black)
                                              : cellStyle(Qt::black, kGrey, 0));
}

void PositionWindow::startGame() {
    stopGameTimers();
    // Asks for the name only on a fresh start. An eraser restart keeps the same pupil, and the
    // tests expect the name to be asked only once.
    if (m_eraseCount == 0)
        askName();
    m_modelButton->show();
    m_modelButton->setEnabled(true);
    m_ok->show();
    m_ok->setEnabled(true);
    m_eraser->show();
    m_eraser->setEnabled(true);
    showFace(Neutral);
    setEndButtonsVisible(false);
    const int n = state().sequenceLength;
    // A true second argument, given once the eraser has been used, makes the game keep the same
    // model; the tests check this.
    m_game.start(n, m_eraseCount >= 1);
    for (int i = 0; i < LettersGame::kCells; ++i) {
        const bool used = i < m_game.length();
        m_solution[size_t(i)]->hide();
        m_solution[size_t(i)]->setText(used ? QString(m_game.model()[i]) : QString());
        markTile(i, false);
        m_tiles[size_t(i)]->setVisible(used);
        // Tiles are never clickable; they only show which letters remain and which one is current.
        m_tiles[size_t(i)]->setEnabled(false);
        m_cells[size_t(i)]->setText(QStringLiteral(" "));
        m_cells[size_t(i)]->setStyleSheet(cellStyle(Qt::black, QColor(255, 255, 128), 1));
        m_cells[size_t(i)]->setVisible(used);
        // Cells past the sequence length are both hidden and disabled, so cellClicked rejects them
        // even if they get a click.
        m_cells[size_t(i)]->setEnabled(used);
    }
    // Marks A, the first letter to place, as current.
    markTile(0, true);
    if (m_model)
        m_model->showModel(m_game.model(), m_game.currentLetter());
    action(QStringLiteral("Abandonner"))->setEnabled(true);
    m_playing = true;
    // On the second eraser use the board is rebuilt and then ended at once, unjudged. The sheet
    // therefore records a loss with an eraser count of 2.
    if (m_eraseCount >= 2)
        endGame(false, false);
}

void PositionWindow::cellClicked(int i) {
    // Three gates must pass: the game is in play, the cell has not yet been filled, and the game
    // accepts the placement. After all the letters are placed, a further click changes nothing.
    if (!m_playing || !m_cells[size_t(i)]->isEnabled() || !m_game.place(i))
        return;
    m_cells[size_t(i)]->setText(QString(m_game.answer()[i]));
    m_cells[size_t(i)]->setEnabled(false);
    // A successful place moves the game on to the next letter, so current()-1 is the letter just
    // placed; placing A, for example, moves current from 0 to 1, and tile 0 is hidden.
    const int placed = m_game.current() - 1;
    markTile(placed, false);
    m_tiles[size_t(placed)]->hide();
    // A null current letter means every letter is placed, so no tile is marked.
    if (!m_game.currentLetter().isNull())
        markTile(m_game.current(), true);
}

void PositionWindow::seeModel() {
    if (!m_playing)
        return;
    // The page is built on first use with this window as its parent. Because m_model is a
    // QPointer, it turns null if the page is destroyed.
    if (!m_model)
        m_model = new ModelWindow(this);
    // Refreshes the page each time it is shown, so the reminder shows the letter currently to
    // place.
    m_model->showModel(m_game.model(), m_game.currentLetter());
    pim::showMaximizedOnScreen(m_model);
    m_model->raise();
    m_model->activateWindow();
}

void PositionWindow::okClicked() {
    if (!m_playing)
        return;
    m_modelButton->setEnabled(false);
    m_ok->setEnabled(false);
    m_eraser->setEnabled(false);
    m_eraser->hide();
    for (pim::ClickLabel* c : m_cells)
        c->setEnabled(false);
    // Cleared before the waiting verdict sound, so any handler reached while the sound plays
    // returns at once.
    m_playing = false;
    if (m_game.won()) {
        showFace(Happy);
        pim::PlaySound(QStringLiteral("bravo2.wav"), true);
    } else {
        showFace(Sad);
        for (int i = 0; i < m_game.length(); ++i)
            m_solution[size_t(i)]->show();
        pim::PlaySound(m_eraseCount == 2 ? QStringLiteral("tropes.wav") : QStringLiteral("faux2.wav"), true);
    }
    m_playing = true;
    // judged is true here, so the sheet's won flag follows the game's verdict.
    endGame(false, true);
}

void PositionWindow::eraserClicked() {
    if (!m_playing)
        return;
    // The count grows before startGame runs, which reads it. The first use restarts on the same
    // model, and the second use ends the game.
    ++m_eraseCount;
    if (m_model)
        m_model->hide();
    startGame();
}

void PositionWindow::abandon() {
    if (!m_playing)
        return;
    // An abandoned game ends without a sheet, so nothing is printed or handed off.
    endGame(true, false);
}

void PositionWindow::endGame(bool abandoned, bool judged) {
    // Clears m_playing first and stops the timers, so no handler or timer acts on the game after
    // this point.
    m_playing = false;
    stopGameTimers();
    if (m_model)
        m_model->hide();
    action(QStringLiteral("Abandonner"))->setEnabled(false);
    m_modelButton->setEnabled(false);
    m_ok->setEnabled(false);
    m_eraser->setEnabled(false);
    setEndButtonsVisible(true);
    for (int i = 0; i < LettersGame::kCells; ++i) {
        m_cells[size_t(i)]->setEnabled(false);
        m_tiles[size_t(i)]->setEnabled(false);
    }
    // An abandoned game returns before the SheetData is built, so it has no result.
    if (abandoned)
        return;
    SheetData d;
    d.game = GameId::Letters;
    d.name = pim::app().pupilName;
    d.when = QDateTime::currentDateTime();
    // An unjudged ending, such as the second eraser use, always counts as lost.
    d.won = judged && m_game.won();
    d.eraseCount = m_eraseCount;
    d.model = m_game.model();
    d.answer = m_game.answer();
    // The second argument is true only when the eraser was never used.
    mirelune::finishGame(GameId::Letters, m_eraseCount == 0, d);
}

void PositionWindow::rejouer() {
    // Resets the eraser count, so the new game asks for the name again and builds a new model.
    m_eraseCount = 0;
    if (m_model)
        m_model->hide();
    setEndButtonsVisible(false);
    startGame();
}

void PositionWindow::showFace(Face f) {
    // Relies on Neutral, Happy and Sad being 0, 1 and 2.
    for (int i = 0; i < 3; ++i)
        m_faces[size_t(i)]->setVisible(i == f);
}

}  // namespace mirelune
