/*
 * Runs one Pavelin game on screen. The widgets are built once and hidden; startGame, two timers
 * that each stop on their first tick, and the clicks then move a Game through its phases and
 * mirror each phase in what is shown and enabled. startGame asks for the pupil, draws and shows
 * the model, and starts the model timer, whose tick shows the answer grid and the palette. Each
 * cell click is judged by Game::paint and either ends the game or starts the one-second timer,
 * whose tick reopens the palette. Cells are enabled from Game::cellAnswers after each change, so a
 * cell answers exactly when the game would accept the click.
 */
#include "gamewindow.h"

#include "evaluation_files.h"
#include "units.h"

#include <cmath>

namespace pavelin {

namespace {
// The two grids, side by side: cells 495 wide, 720 apart, five per line.
constexpr int kModelLeft = 900, kAnswerLeft = 5400, kGridTop = 1800, kPitch = 720, kSide = 495;
constexpr int kPanelMargin = 180;   // less than the gap between two lines
// The palette along the bottom.
constexpr int kPaletteLeft = 900, kPaletteTop = 7500, kPaletteSide = 855, kPalettePitch = 1100;

const QColor kGround(0, 0, 128);
const QColor kPanelFill(60, 60, 60);

// Cells are created hidden and disabled, and are shown only in the phases that need them.
pim::PictureBox* makeCell(QWidget* parent, const QString& name, int left, int top, int side) {
    auto* c = new pim::PictureBox(parent, name);
    c->setBorder(Qt::black, 1);
    pim::place(c, left, top, side, side);
    c->hide();
    c->setEnabled(false);
    return c;
}
}  // namespace

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Pavelin"));
    setClientBackground(kGround);
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    m_modelPanel = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("encadmod"));
    m_modelPanel->setFill(kPanelFill);
    m_modelPanel->setBorder(QColor(255, 0, 0), 4);
    m_answerPanel = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("encadrep"));
    m_answerPanel->setFill(kPanelFill);
    m_answerPanel->setBorder(QColor(255, 255, 0), 4);
    m_modelPanel->hide();
    m_answerPanel->hide();

    for (int j = 0; j < kMaxCells; ++j) {
        // Cell j sits in column j % 5 and row j / 5, so j = 7 is placed 1440 units right of and
        // 720 units below cell 0.
        const int dx = (j % kColumns) * kPitch, dy = (j / kColumns) * kPitch;
        m_model[size_t(j)] = makeCell(c, QStringLiteral("model(%1)").arg(j), kModelLeft + dx, kGridTop + dy, kSide);
        // Model cells let clicks pass through them, since only the answer grid is played.
        m_model[size_t(j)]->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::PictureBox* a = makeCell(c, QStringLiteral("rep(%1)").arg(j), kAnswerLeft + dx, kGridTop + dy, kSide);
        a->setBackground(kUnpainted);
        a->setCursor(Qt::PointingHandCursor);
        // j is captured by value so each cell reports its own index.
        connect(a, &pim::PictureBox::clicked, this, [this, j] { cellClicked(j); });
        m_answer[size_t(j)] = a;
    }

    for (int i = 0; i < kColours; ++i) {
        // All eight squares are built; a four-colour game shows only 0 to 3.
        auto* p = makeCell(c, QStringLiteral("couleur(%1)").arg(i), kPaletteLeft + i * kPalettePitch, kPaletteTop,
                           kPaletteSide);
        p->setBackground(paletteColour(i));
        p->setBorder(Qt::black, 2);
        p->setCursor(Qt::PointingHandCursor);
        connect(p, &pim::PictureBox::clicked, this, [this, i] { colourClicked(i); });
        m_palette[size_t(i)] = p;
    }

    // Gives the panels a geometry before any game; startGame resizes them to the lines played.
    sizePanels(1);

    m_label = new QLabel(c);
    m_label->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_label, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 24, true);
    m_label->setAlignment(Qt::AlignCenter);
    pim::place(m_label, 1500, 250, 8400, 800);
    m_label->hide();

    createEar(10300, 1800, 1000, 1000);

    createAbandonButton(QRect(9600, 7650, 2100, 550));

    createEndButtons(QRect(9600, 4500, 2100, 550), QRect(9600, 6000, 2100, 550), true);

    m_show = new pim::WindowTimer(this, kModelMs, QStringLiteral("Minuterie1"));
    m_show->onTick([this] { showAnswerTick(); });
    m_next = new pim::WindowTimer(this, kNextMs, QStringLiteral("Minuterie2"));
    m_next->onTick([this] { nextTick(); });
}

void GameWindow::sizePanels(int lines) {
    // Each panel covers the lines in use with a margin, in the window's rescaled units (the cells have
    // been rescaled with the window).
    const int last = std::clamp(lines, 1, kMaxLines) * kColumns - 1;
    const auto cover = [&](pim::ShapeWidget* panel, const std::array<pim::PictureBox*, kMaxCells>& cells) {
        const QRect area = cells[0]->geometry().united(cells[size_t(last)]->geometry());
        // The margin follows the cells' actual width: cells drawn 99 pixels wide give 99 × 180 /
        // 495 = 36.
        const int margin = qRound(double(cells[0]->width()) * kPanelMargin / kSide);
        panel->setGeometry(area.adjusted(-margin, -margin, margin, margin));
    };
    cover(m_modelPanel, m_model);
    cover(m_answerPanel, m_answer);
}

void GameWindow::startGame() {
    stopGameTimers();
    setEndButtonsVisible(false);
    abandonButton()->hide();
    m_modelPanel->hide();
    m_answerPanel->hide();
    // Every cell is hidden and disabled, including those a larger previous game left showing.
    for (int j = 0; j < kMaxCells; ++j) {
        m_model[size_t(j)]->hide();
        m_answer[size_t(j)]->hide();
        m_answer[size_t(j)]->setEnabled(false);
    }
    for (pim::PictureBox* p : m_palette) {
        p->setPicture(QString());
        p->hide();
        p->setEnabled(false);
    }
    m_label->hide();
    // The game is put back to Idle, so if the pupil is refused, abandonClicked finds a game that
    // is not over and ends it as abandoned.
    m_game.start(settings());
    if (!askPupil()) {
        abandonClicked();
        return;
    }
    // Started again so the game uses settings() as they stand after askPupil.
    m_game.start(settings());
    const Settings& s = m_game.gameSettings();
    sizePanels(s.lines);

    // The model, which stays for the whole game.
    m_modelPanel->show();
    m_game.drawModel();
    for (int j = 0; j <= s.lastCell(); ++j) {
        m_model[size_t(j)]->setBackground(paletteColour(m_game.model(j)));
        m_model[size_t(j)]->show();
    }
    // After two seconds showAnswerTick shows the answer grid.
    m_show->start();
}

// Only the shared settings change; they take effect at the next start.
void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) { settings() = levelForSuccesses(rec.successes); }

void GameWindow::showAnswerTick() {
    // Stopped first so it fires once; showAnswer refuses outside the Model phase, for example
    // after an abandon.
    m_show->stop();
    if (!m_game.showAnswer())
        return;
    const Settings& s = m_game.gameSettings();
    m_answerPanel->show();
    for (int j = 0; j <= s.lastCell(); ++j) {
        m_answer[size_t(j)]->setBackground(kUnpainted);
        m_answer[size_t(j)]->show();
    }
    for (int i = 0; i <= s.highestColour(); ++i)
        m_palette[size_t(i)]->show();
    abandonButton()->show();
    setPaletteEnabled(true);
    // No colour has been chosen yet, so the cells stay disabled until a palette click.
    setCellsEnabled();
    m_label->setText(QStringLiteral("?"));
    m_label->show();
}

void GameWindow::colourClicked(int i) {
    if (!m_game.selectColour(i))
        return;
    // The pencil is cleared from every square and put on the chosen one, then the cells are
    // enabled because a colour is now selected.
    for (pim::PictureBox* p : m_palette)
        p->setPicture(QString());
    m_palette[size_t(i)]->setPicture(pencilPicture());
    setCellsEnabled();
}

void GameWindow::cellClicked(int j) {
    const Game::Answer a = m_game.paint(j);
    if (a == Game::Answer::Ignored)
        return;
    // The turn is decided: nothing answers until "?" comes back (or the game ends).
    setPaletteEnabled(false);
    setCellsEnabled();
    if (a == Game::Answer::Right) {
        m_answer[size_t(j)]->setBackground(paletteColour(m_game.model(j)));
        m_label->setText(QStringLiteral("Bravo"));
    } else {
        pim::Beep(1);
        // A wrong cell goes back to grey and can be tried again at the next step.
        m_answer[size_t(j)]->setBackground(kUnpainted);
        m_label->setText(QStringLiteral("Erreur!"));
    }
    if (m_game.over())
        endGame();
    else
        m_next->start();
}

void GameWindow::nextTick() {
    m_next->stop();
    // nextStep refuses outside Judged, so a tick that arrives after the game ended does nothing.
    if (!m_game.nextStep())
        return;
    m_label->setText(QStringLiteral("?"));
    setPaletteEnabled(true);
    setCellsEnabled();
}

void GameWindow::abandonClicked() {
    // Guards against ending twice when the game is already over.
    if (m_game.over())
        return;
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    // Timers are stopped so that no tick comes after the end; with the game Over, every cell is
    // disabled.
    stopGameTimers();
    setCellsEnabled();
    setPaletteEnabled(false);
    for (pim::PictureBox* p : m_palette)
        p->hide();
    abandonButton()->hide();
    setEndButtonsVisible(true);
    if (m_game.abandoned())
        m_label->setText(QStringLiteral("Abandon"));
    else if (m_game.won())
        m_label->setText(QStringLiteral("Fin de la partie:Tu as réussi!"));
    else
        m_label->setText(QStringLiteral("Fin de la partie:tu as échoué!"));
    m_label->show();
    // An abandoned game is neither recorded nor handed off nor printed.
    if (m_game.abandoned())
        return;

    const Settings played = m_game.gameSettings();
    const bool won = m_game.won();
    if (const pim::EvalRecord* rec = pim::trackedRecord()) {
        // The level is the number of games won, this one included.
        const double level = (std::isnan(rec->successes) ? 0.0 : rec->successes) + (won ? 1 : 0);
        pim::recordGame(won, m_game.rightCells(), level);
    }
    if (won) {
        handOff(played);
    } else if (pim::app().printerOption == 6) {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.settings = played;
        d.resultWord = m_game.resultWord();
        d.errors = m_game.errors();
        d.rightCells = m_game.rightCells();
        pim::PrintResultsSheet(resultsSheet(d));
    }
}

void GameWindow::handOff(const Settings& played) {
    // The common hand-off, with this program's own message when it fails.
    pim::HandOff h = pavelin::handOff(played);
    const pim::AppState& s = pim::app();
    h.name = s.pupilName;
    h.printerOption = s.printerOption;
    h.trackingOption = s.trackingOption;
    if (const pim::EvalRecord* rec = pim::trackedRecord()) {
        h.passages = rec->passages;
        h.successes = rec->successes;
    }
    // The program is started only if the hand-off file was saved; either failure shows the same
    // message.
    bool ok = pim::saveFileAtomically(pim::handOffPath(), pim::handOffLine(h));
    if (ok)
        ok = pim::services().programs->start(s.installDir, QStringLiteral("felicio.exe"), pim::WindowMode::Maximized);
    if (!ok)
        pim::messageBox(QStringLiteral("Fichier introuvable"), QStringLiteral("Erreur"));
}

void GameWindow::setCellsEnabled() {
    // Cells beyond the last one in use never answer, so they stay disabled.
    for (int j = 0; j < kMaxCells; ++j)
        m_answer[size_t(j)]->setEnabled(m_game.cellAnswers(j));
}

void GameWindow::setPaletteEnabled(bool on) {
    const int highest = m_game.gameSettings().highestColour();
    for (int i = 0; i < kColours; ++i)
        m_palette[size_t(i)]->setEnabled(on && i <= highest);
}

}  // namespace pavelin
