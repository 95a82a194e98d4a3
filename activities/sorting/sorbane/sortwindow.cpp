/*
 * Runs sorting games on a grid of bank pictures. Pressing cells first picks one model, or two when
 * the activity is Classify; after that the same presses start drags, and dropped pictures are
 * judged by the box under their centre. SortGame decides every pick and drop, and the window
 * mirrors its state in the models, the counter and the life bar. beginSeriesGame and endSeriesGame
 * keep the series count in the shared Workshop, and endGame either starts the next game at once or
 * shows the end buttons and hands off a result. m_over gates input, and m_homes holds each cell's
 * starting position.
 */
#include "sortwindow.h"

#include "random.h"
#include "units.h"

#include <QAction>

namespace sorbane {

namespace {
// Cells are 495 units square on a 600 pitch, leaving 105 between them. The grid has 11 columns.
constexpr int kCellSide = 495, kPitchX = 600, kPitchY = 600, kGridLeft = 240, kGridTop = 180;
constexpr int kBoxWidth = 2775, kBoxHeight = 2895, kBoxTop = 2820;
constexpr int kBoxLeft[2] = {1080, 4920};
constexpr int kModelLeft[2] = {300, 7800};
constexpr int kMaxLife = 15;   // 1 + 44 / 3: the most errors a game can allow
// Shrinks each box's hit area on every side, so a picture only counts once its centre is clearly
// inside.
constexpr int kBoxMargin = 60;

// With one box there is only one model to ask for. With two, modelsChosen 0 asks for the first and
// 1 for the second.
QString sortInstruction(bool twoBoxes, int modelsChosen) {
    if (!twoBoxes)
        return QStringLiteral("Choisis ton modèle en cliquant sur un dessin ");
    return modelsChosen == 0 ? QStringLiteral("Choisis ton premier modèle en cliquant sur un dessin ")
                             : QStringLiteral("Choisis ton deuxième modèle en cliquant sur un dessin ");
}
}  // namespace

SortWindow::SortWindow() {
    setObjectName(QStringLiteral("SortWindow"));
    setWindowTitle(workshop().activityTitle);
    setClientBackground(Qt::white);
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    for (int k = 0; k < 2; ++k) {
        auto* b = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Boite%1").arg(k + 1));
        b->setFill(QColor(255, 250, 225));
        b->setBorder(QColor(255, 0, 0), 6);
        pim::place(b, kBoxLeft[k], kBoxTop, kBoxWidth, kBoxHeight);
        b->hide();
        m_boxes[size_t(k)] = b;
        auto* m = new pim::PictureBox(c, QStringLiteral("Modele%1").arg(k + 1));
        // Index -1 gives the empty place, shown until a model is chosen.
        m->setPicture(bankPicture(-1));
        m->setBorder(QColor(255, 0, 0), 3);
        pim::place(m, kModelLeft[k], kBoxTop + 1200, 600, 600);
        m->hide();
        m_models[size_t(k)] = m;
    }

    // A press while the models are chosen picks a model; afterwards it takes the picture in hand.
    m_drag = new pim::HandDrag(this, [this](int i) {
        if (m_over)
            return false;
        if (!m_game.choosingModels())
            return true;
        cellPressed(i);
        return false;
    }, [this](int i, QPoint topLeft) { dropCell(i, topLeft); });
    for (int i = 0; i < kCellCount; ++i) {
        auto* cell = new pim::PictureBox(c, QStringLiteral("Dessin(%1)").arg(i));
        cell->setPicture(bankPicture(-1));
        cell->setBackground(Qt::white);
        cell->setBorder(QColor(120, 120, 120), 1);
        // Cell i goes to column i % 11 and row i / 11. Cell 23 is at column 1, row 2, so
        // (840,1380).
        pim::place(cell, kGridLeft + kPitchX * (i % 11), kGridTop + kPitchY * (i / 11), kCellSide, kCellSide);
        cell->setEnabled(false);
        m_drag->add(cell);
        m_cells[size_t(i)] = cell;
    }

    m_counter = new QLabel(QStringLiteral("0 / 0"), c);
    m_counter->setObjectName(QStringLiteral("Compteur"));
    pim::styleLabel(m_counter, QColor(0, 0, 160), Qt::white, QStringLiteral("Arial"), 18, true);
    m_counter->setAlignment(Qt::AlignCenter);
    pim::place(m_counter, 7080, 180, 1800, 600);

    m_gameLabel = new QLabel(QStringLiteral("Partie n°"), c);
    m_gameLabel->setObjectName(QStringLiteral("Partie"));
    pim::styleLabel(m_gameLabel, Qt::black, Qt::white, QStringLiteral("Arial"), 12, true);
    pim::place(m_gameLabel, 7080, 900, 1800, 480);

    m_lifeFrame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("CadreVie"));
    m_lifeFrame->setBorder(QColor(0, 0, 255), 3);
    m_lifeFrame->setFill(QColor(230, 240, 255));
    // The frame holds kMaxLife steps of 255 units plus 60. Its bottom stays at 7740 and its top at
    // 3855.
    pim::place(m_lifeFrame, 9360, 7740 - kMaxLife * 255 - 60, 480, kMaxLife * 255 + 60);
    m_life = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Vie"));
    m_life->setFill(QColor(230, 0, 0));
    m_life->setBorder(QColor(230, 0, 0), 0);
    m_life->hide();

    createEar(9000, 180, 840, 840);
    createEndButtons(QRect(10080, 5760, 1680, 600), QRect(10080, 6780, 1680, 600));
    m_abandon = addTopAction(QStringLiteral("&Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });
    m_abandon->setEnabled(false);
}

// The sound follows the phase (choosing models or sorting) and the number of boxes.
QString SortWindow::instructionSound() const {
    if (m_game.choosingModels())
        return m_game.twoBoxes() ? QStringLiteral("choix2.wav") : QStringLiteral("choix1.wav");
    return m_game.twoBoxes() ? QStringLiteral("cons2.wav") : QStringLiteral("cons1.wav");
}

// The counters are zeroed before the base rejouer, so the next series starts from its first game.
void SortWindow::rejouer() {
    workshop().gameNumber = 0;
    workshop().gamesWon = 0;
    pim::GameWindow::rejouer();
}

void SortWindow::startGame() {
    stopGameTimers();
    Workshop& w = workshop();
    beginSeriesGame(w);
    pim::Randomize();
    setWindowTitle(w.activityTitle);
    m_gameLabel->setText(QStringLiteral("Partie n° %1").arg(w.gameNumber));
    setEndButtonsVisible(false);
    // "&Abandonner" from the start of a game, while the models are chosen as well.
    m_abandon->setEnabled(true);
    // Only the Classify activity uses two boxes and two models.
    const bool twoBoxes = w.activity == Classify;
    m_game.start(twoBoxes, w.setBase);
    m_drag->cancel();
    m_over = false;
    // The grid's places are those of the window as the screen adaptation made them; every game starts
    // with every picture back in its place, none left in a box by the game before.
    if (!m_homesKnown)
        for (int i = 0; i < kCellCount; ++i)
            m_homes[size_t(i)] = m_cells[size_t(i)]->pos();
    // Homes are read once, at the first game, and reused for every later game.
    m_homesKnown = true;
    for (int i = 0; i < kCellCount; ++i) {
        pim::PictureBox* cell = m_cells[size_t(i)];
        cell->setPicture(bankPicture(m_game.cell(i)));
        cell->move(m_homes[size_t(i)]);
        cell->show();
        cell->raise();
    }
    setCellsEnabled(false);
    for (int k = 0; k < 2; ++k) {
        // Box and model 0 are always shown; the second ones only with two boxes.
        m_boxes[size_t(k)]->setVisible(k == 0 || twoBoxes);
        m_models[size_t(k)]->setVisible(k == 0 || twoBoxes);
        m_models[size_t(k)]->setPicture(bankPicture(-1));
    }
    m_counter->setText(QStringLiteral("0 / 0"));
    m_life->hide();
    // Here the first game is number 1, since beginSeriesGame has already run. If the pupil gives
    // no name, endGame sees an abandoned game while the cells are still disabled.
    if (w.gameNumber == 1 && !askPupil({QStringLiteral("Ecris ton prénom:"), QStringLiteral("Bonjour"), 15})) {
        // No name: the series is not played.
        m_game.abandon();
        endGame();
        return;
    }
    strip()->setInstruction(sortInstruction(twoBoxes, 0));
    setCellsEnabled(true);
    playInstruction();
}

void SortWindow::cellPressed(int i) {
    if (m_over || !m_game.choosingModels() || i < 0 || i >= kCellCount)
        return;
    // The model count before the pick tells which model slot a Ready pick fills: 0 with one box, 1
    // with two.
    const int before = m_game.modelCount();
    switch (m_game.pick(i)) {
    case SortGame::Pick::Ignored:
        return;
    case SortGame::Pick::FirstModel:
        m_models[0]->setPicture(bankPicture(m_game.model(0)));
        strip()->setInstruction(sortInstruction(true, 1));
        return;
    case SortGame::Pick::Same:
        // The duplicate is shown during the warning, then cleared, so the pupil can pick again.
        m_models[1]->setPicture(bankPicture(m_game.cell(i)));
        pim::PlaySound(QStringLiteral("meme.wav"), false);
        pim::messageBox(QStringLiteral("Vous avez choisi 2 modèles identiques"), QStringLiteral("Erreur"),
                        pim::MessageIcon::Warning);
        m_models[1]->setPicture(bankPicture(-1));
        return;
    case SortGame::Pick::Ready:
        m_models[size_t(before)]->setPicture(bankPicture(m_game.model(before)));
        startCount();
        return;
    }
}

// Called once both models are known: the counter and life bar appear, and the instruction switches
// to sorting.
void SortWindow::startCount() {
    updateCounter();
    updateLife();
    m_life->show();
    strip()->setInstruction(m_game.twoBoxes() ? QStringLiteral("Place les dessins dans leur boite")
                                              : QStringLiteral("Place les dessins identiques au modèle dans la boite"));
    playInstruction();
}

void SortWindow::updateCounter() {
    m_counter->setText(QStringLiteral("%1 / %2").arg(m_game.found()).arg(m_game.total()));
}

// The red bar rises from the frame's bottom, in proportion to the errors left out of kMaxLife.
// With an inner height of 400 and 6 errors left, h = 400 × 6 / 15 = 160.
void SortWindow::updateLife() {
    const QRect f = m_lifeFrame->geometry();
    const int inner = f.height() - 4;
    const int h = inner * std::clamp(m_game.errorsLeft(), 0, kMaxLife) / kMaxLife;
    m_life->setGeometry(f.left() + 3, f.bottom() - 1 - h, f.width() - 6, h);
    m_life->raise();
}

// The margin is 60 design units scaled by the box's real width against its design width, never
// below 1. Only the first box is tested when there is one. The result is -1 when the centre is in
// no box.
int SortWindow::boxAt(QPoint centre) const {
    const int boxes = m_game.twoBoxes() ? 2 : 1;
    const int margin = std::max(1, pim::px(kBoxMargin) * std::max(1, m_boxes[0]->width()) /
                                        std::max(1, pim::px(kBoxWidth)));
    for (int k = 0; k < boxes; ++k)
        if (m_boxes[size_t(k)]->geometry().adjusted(margin, margin, -margin, -margin).contains(centre))
            return k;
    return -1;
}

// The cell is moved to the drop point first, because its centre there picks the box. Ignored drops
// and drops outside every box go home without checking for the end of the game. A wrong drop costs
// life and goes home. A right drop stays where it fell, disabled.
void SortWindow::dropCell(int i, QPoint topLeft) {
    if (m_over || i < 0 || i >= kCellCount || m_game.choosingModels() || m_game.placed(i))
        return;
    pim::PictureBox* cell = m_cells[size_t(i)];
    cell->move(topLeft);
    const int box = boxAt(cell->geometry().center());
    switch (m_game.drop(i, box)) {
    case SortGame::Drop::Ignored:
    case SortGame::Drop::Outside:
        cell->move(m_homes[size_t(i)]);
        return;
    case SortGame::Drop::Right:
        strip()->setInstruction(QStringLiteral("bravo"));
        updateCounter();
        cell->setEnabled(false);
        break;
    case SortGame::Drop::Wrong:
        updateLife();
        strip()->setInstruction(QStringLiteral("Erreur"));
        cell->move(m_homes[size_t(i)]);
        pim::Beep(6);
        break;
    }
    if (m_game.over())
        endGame();
}

// Drops cell i centred on box 0 or 1. Any other box value puts the centre four cell widths left of
// box 0, at its mid-height, which boxAt reports as outside.
void SortWindow::dropCellInBox(int i, int box) {
    if (i < 0 || i >= kCellCount)
        return;
    const QSize s = m_cells[size_t(i)]->size();
    QPoint centre(m_boxes[0]->geometry().left() - 4 * s.width(), m_boxes[0]->geometry().center().y());
    if (box == 0 || box == 1)
        centre = m_boxes[size_t(box)]->geometry().center();
    dropCell(i, centre - QPoint(s.width() / 2, s.height() / 2));
}

void SortWindow::abandon() {
    if (m_over)
        return;
    m_game.abandon();
    endGame();
}

// Cells already placed stay disabled even when on is true.
void SortWindow::setCellsEnabled(bool on) {
    for (int i = 0; i < kCellCount; ++i)
        m_cells[size_t(i)]->setEnabled(on && !m_game.placed(i));
}

void SortWindow::endGame() {
    stopGameTimers();
    // A picture still in hand goes back home before the drag is dropped.
    if (const int held = m_drag->carried(); held >= 0) {
        m_cells[size_t(held)]->move(m_homes[size_t(held)]);
        m_drag->cancel();
    }
    Workshop& w = workshop();
    const bool abandoned = m_game.abandoned();
    const bool won = m_game.won();
    if (abandoned)
        strip()->setInstruction(QStringLiteral("Tu as abandonné"));
    else if (won)
        strip()->setInstruction(QStringLiteral("Bravo! Tu as réussi!"));
    else
        strip()->setInstruction(QStringLiteral("Tu as perdu"));
    // Copied before endSeriesGame changes the Workshop, so the hand-off and sheet describe the
    // series that just ended.
    const Workshop before = w;
    int wonInSeries = 0;
    const SeriesEnd end = endSeriesGame(w, won, abandoned, &wonInSeries);
    // Unlike the ordering window, the next game starts immediately, with no pause.
    if (end.nextGame) {
        startGame();
        return;
    }
    m_over = true;
    m_abandon->setEnabled(false);
    setCellsEnabled(false);
    setEndButtonsVisible(true);
    if (!end.handOff && !end.sheet)
        return;
    pim::GameResult r;
    // The sheet's lastInstruction reads the strip, which now holds the result message set above.
    r.won = end.handOff;
    r.score = wonInSeries;
    r.handoff = seriesHandOff(before, pim::app().pupilName);
    if (end.sheet) {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.mode = before.seriesMode;
        d.activityTitle = before.activityTitle;
        d.setText = before.setText;
        d.lastInstruction = strip()->instruction();
        d.seriesLength = before.seriesLength;
        d.gamesWon = wonInSeries;
        r.sheet = [d] { return seriesSheet(d); };
    }
    finishGame(std::move(r));
}

}  // namespace sorbane
