/*
 * Builds and drives the game window. The constructor lays out every widget once, gives each one
 * its design name and connects its clicks to a handler. startGame shows only the widgets the
 * chosen game kind uses, plays the instruction, then starts a fresh Game. Each handler passes its
 * input to m_game, which holds the rules and returns a Result, and redraws everything through
 * render when that Result matters. An Ended result leads to endGame, which rests the controls and,
 * unless the game was abandoned, hands a GameResult to finishGame; coding games instead run their
 * code one m_run tick at a time.
 */
#include "gamewindow.h"

#include "units.h"

#include <QAction>
#include <QApplication>

namespace tiravent {

namespace {
// Converts a UTF-8 literal so that the accented captions and tooltips keep their letters.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The grid: cells of 495 units, 480 apart, from the top left corner.
constexpr int kGridLeft = 1200, kGridTop = 1320, kCellPitch = 480, kCellSide = 495;
// The code and model rows at the top, after the red dot.
constexpr int kRowTop = 330, kDotLeft = 1260, kRowLeft = 1800, kCodePitch = 540, kModelPitch = 600;
// The arrow pad on the right of the grid.
constexpr int kPadLeft = 7500, kPadTop = 2520, kPadSide = 2760;
// The trace: two rows of 24 at the bottom.
constexpr int kTraceLeft = 240, kTraceTop = 6480, kTracePitch = 480, kTraceSide = 450;

// Fill of the arrow pad's rounded square; its darker green border is set where the frame is built.
const QColor kPadGreen(128, 255, 128);
// Background of the code labels at the top, which get white bold text when they are restyled after
// glyphLabel.
const QColor kBlue(0, 0, 255);

// Makes a boxed, centred label for one arrow glyph and leaves it hidden; render later sets its
// text, its palette and whether it shows.
QLabel* glyphLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    pim::styleLabel(l, Qt::black, Qt::white, QStringLiteral("DejaVu Sans"), 14, true);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->hide();
    return l;
}
}  // namespace

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Tiravent"));
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    // Cells fill the grid ten to a row: cell k sits in column k % 10 and row k / 10. For example,
    // cell 47 is column 7, row 4, placed at left 1200 + 480×7 = 4560 and top 1320 + 480×4 = 3240.
    // Each cell is 495 wide on a 480 pitch, so neighbouring borders overlap by 15.
    for (int k = 0; k < kCells; ++k) {
        auto* b = new pim::PictureBox(c, QStringLiteral("cellule(%1)").arg(k));
        b->setPicture(pictureName(Picture::Empty));
        b->setBackground(Qt::white);
        b->setBorder(QColor(80, 80, 80), 1);
        pim::place(b, kGridLeft + kCellPitch * (k % 10), kGridTop + kCellPitch * (k / 10), kCellSide, kCellSide);
        // k is captured by value, so each cell's lambda reports its own index to cellClicked.
        connect(b, &pim::PictureBox::clicked, this, [this, k] { cellClicked(k); });
        m_cells[size_t(k)] = b;
    }
    // The picture holders of the design, never shown: the pictures are drawn by the catalogue.
    const std::pair<const char*, Picture> holders[] = {{"perso", Picture::Character}, {"depla", Picture::Passed},
                                                       {"vide", Picture::Empty}, {"arrive", Picture::Arrival},
                                                       {"obsta", Picture::Obstacle}};
    // These holders only carry design names and pictures and are never shown; the visible cells
    // get their pictures from render.
    for (const auto& [name, picture] : holders) {
        auto* h = new pim::PictureBox(c, QString::fromLatin1(name));
        h->setPicture(pictureName(picture));
        h->hide();
    }
    // One hidden holder per model drawing, kModels in all.
    for (int k = 0; k < kModels; ++k) {
        auto* h = new pim::PictureBox(c, QStringLiteral("passage(%1)").arg(k));
        h->setPicture(drawingPicture(k));
        h->hide();
    }

    // The top row: the red dot, the code labels and, in their place, the models.
    m_dot = new pim::ShapeWidget(pim::ShapeWidget::Circle, c, QStringLiteral("rond"));
    m_dot->setFill(QColor(255, 0, 0));
    pim::place(m_dot, kDotLeft, kRowTop + 90, 330, 330);
    // The dot stays hidden until startGame knows the kind; only the two decoding games show it.
    m_dot->hide();
    // Code labels step 540 along the top row, starting right of the dot.
    for (int i = 0; i < kCodeLabels; ++i) {
        QLabel* l = glyphLabel(c, QStringLiteral("codage(%1)").arg(i));
        pim::styleLabel(l, Qt::white, kBlue, QStringLiteral("DejaVu Sans"), 16, true);
        pim::place(l, kRowLeft + kCodePitch * i, kRowTop, kCellSide, kCellSide);
        m_code[size_t(i)] = l;
    }
    // The models take the same row as the code labels, on a 600 pitch; a game shows one set or the
    // other, never both.
    for (int k = 0; k < kModels; ++k) {
        auto* m = new pim::PictureBox(c, QStringLiteral("pasoblig(%1)").arg(k));
        m->setBackground(Qt::white);
        m->setBorder(Qt::black, 1);
        // Clicks pass through a model box, so the row takes no input.
        m->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(m, kRowLeft + kModelPitch * k, kRowTop, kCellSide, kCellSide);
        m->hide();
        m_models[size_t(k)] = m;
    }

    // The end label shows "?" until the game has an end text. render only overwrites it with a
    // non-empty text, so startGame must put "?" back itself.
    m_label = new QLabel(QStringLiteral("?"), c);
    m_label->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_label, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 12, true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    pim::place(m_label, 6720, 1320, 5040, 840);

    // The arrow pad: four arrows around the speaking centre, on a light green rounded square.
    m_padFrame = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("Forme1"));
    m_padFrame->setFill(kPadGreen);
    m_padFrame->setBorder(QColor(0, 100, 0), 2);
    pim::place(m_padFrame, kPadLeft, kPadTop, kPadSide, kPadSide);
    // third is 2760 / 3 = 920. Up sits at (left+920, top+60), Down at (left+920, top+1780), Left
    // at (left+60, top+920) and Right at (left+1780, top+920). arrowAt and m_arrows are indexed by
    // d, so Up through Right must run 0 to 3 in that order.
    const int third = kPadSide / 3;
    const QPoint arrowAt[4] = {{kPadLeft + third, kPadTop + 60}, {kPadLeft + third, kPadTop + 2 * third - 60},
                               {kPadLeft + 60, kPadTop + third}, {kPadLeft + 2 * third - 60, kPadTop + third}};
    for (int d = Up; d <= Right; ++d) {
        auto* b = new QPushButton(arrowGlyph(d), c);
        b->setObjectName(QStringLiteral("fleche(%1)").arg(d));
        b->setFont(pim::boldFont(QStringLiteral("DejaVu Sans"), 22));
        pim::place(b, arrowAt[d].x(), arrowAt[d].y(), third, third);
        // d is captured by value, so each button calls arrowPressed with its own direction.
        connect(b, &QPushButton::clicked, this, [this, d] { arrowPressed(d); });
        m_arrows[size_t(d)] = b;
    }
    m_padCentre = new pim::PictureBox(c, QStringLiteral("Dessin2(0)"));
    m_padCentre->setPicture(padCentrePicture());
    m_padCentre->setCursor(Qt::PointingHandCursor);
    m_padCentre->setToolTip(S("Ecouter la direction"));
    // The speaking centre fills the middle third, inset by 60 on every side: 920 − 120 = 800
    // square.
    pim::place(m_padCentre, kPadLeft + third + 60, kPadTop + third + 60, third - 120, third - 120);
    connect(m_padCentre, &pim::PictureBox::clicked, this, &GameWindow::padCentreClicked);

    // The eraser and OK start hidden; startGame shows them only for the two coding games.
    m_eraser = new pim::PictureBox(c, QStringLiteral("gomme"));
    m_eraser->setPicture(eraserPicture());
    m_eraser->setBackground(Qt::white);
    m_eraser->setBorder(Qt::black, 1);
    m_eraser->setCursor(Qt::PointingHandCursor);
    m_eraser->setToolTip(S("Effacer"));
    pim::place(m_eraser, 10560, 2640, 900, 900);
    connect(m_eraser, &pim::PictureBox::clicked, this, &GameWindow::eraserClicked);
    m_eraser->hide();
    m_ok = new QPushButton(QStringLiteral("&OK"), c);
    m_ok->setObjectName(QStringLiteral("okey"));
    m_ok->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
    pim::place(m_ok, 10560, 3840, 900, 720);
    connect(m_ok, &QPushButton::clicked, this, &GameWindow::okClicked);
    m_ok->hide();

    // Trace label i goes to column i % 24 and row i / 24, with rows 540 apart. For example, i = 30
    // is column 6 of the second row: left 240 + 480×6 = 3120, top 6480 + 540 = 7020.
    for (int i = 0; i < kTraceLabels; ++i) {
        QLabel* l = glyphLabel(c, QStringLiteral("trace(%1)").arg(i));
        pim::place(l, kTraceLeft + kTracePitch * (i % 24), kTraceTop + 540 * (i / 24), kTraceSide, kTraceSide);
        m_trace[size_t(i)] = l;
    }

    // The ear at the top left replays the instruction; while it rests, the pad's centre rests too.
    createEar(240, 240, 780, 780);
    connect(ear(), &pim::PictureBox::clicked, this, [this] {
        if (!ear()->isEnabled())
            m_padCentre->setEnabled(false);
    });
    // The minson tick acts once: it stops itself and wakes both the ear and the pad centre.
    // padCentreClicked starts it again after each spoken repeat.
    minson()->onTick([this] {
        minson()->stop();
        ear()->setEnabled(true);
        m_padCentre->setEnabled(true);
    });
    createEndButtons(QRect(7500, 5640, 1800, 600), QRect(9780, 5640, 1800, 600), true);
    menuButton()->setText(QStringLiteral("Menu"));
    // Abandon stays disabled between games; startGame enables it, and endGame disables it again.
    m_abandon = addTopAction(QStringLiteral("&Abandonner"), QStringLiteral("ab"), [this] { abandon(); });
    m_abandon->setEnabled(false);

    // Each m_run tick runs one step of the code. runTick stops the timer first and restarts it
    // only while the game goes on.
    m_run = new pim::WindowTimer(this, kRunMs, QStringLiteral("Minuterie1"));
    m_run->onTick([this] { runTick(); });
}

// A record without a level sets m_levelError and leaves the settings alone. Otherwise the proposed
// level becomes m_levelPlayed and rewrites the settings through settingsForLevel. startGame clears
// both fields before askPupil and reads m_levelError after it.
void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    m_levelError = levelMissing(rec);
    if (m_levelError)
        return;
    m_levelPlayed = proposedLevel(rec);
    settings() = settingsForLevel(m_levelPlayed, settings());
}

// A fresh Game is abandoned so that render shows an empty board and endGame records nothing, since
// abandoned() is true.
void GameWindow::abandonAtStart() {
    m_game = Game{};
    m_game.abandon();
    render();
    endGame();
}

// Order matters here: timers stop and the previous end state is cleared before the pupil is asked,
// then widgets are set for the kind, then the instruction plays, and only then is the game built.
void GameWindow::startGame() {
    stopGameTimers();
    setEndButtonsVisible(false);
    m_label->setText(QStringLiteral("?"));
    m_levelPlayed = 0;
    m_levelError = false;
    if (!askPupil()) {
        // An empty name: the game is abandoned, and the last child's name leaves the caption.
        setWindowTitle(QStringLiteral("Tiravent"));
        abandonAtStart();
        return;
    }
    // A tracked pupil whose record has no level gets a warning and an abandoned game, and no level
    // is applied.
    if (m_levelError) {
        pim::MessageRequest r;
        r.text = S("Erreur");
        r.title = S("Vérifiez votre fichier d'évaluation");
        r.icon = pim::MessageIcon::Warning;
        pim::services().dialogs->message(r);
        abandonAtStart();
        return;
    }
    if (!pim::app().pupilName.isEmpty())
        setWindowTitle(QStringLiteral("Bonjour ") + pim::app().pupilName);

    // The eraser and OK are for the two coding games only. The pad shows for every kind except
    // CodedArrows, which is answered by clicking cells. The centre shows only for the drawn and
    // dictated paths.
    m_kind = gameKind(settings());
    const bool coding = m_kind == GameKind::CodeImposed || m_kind == GameKind::CodeFree;
    m_dot->hide();
    m_ok->hide();
    m_eraser->setVisible(coding);
    m_eraser->setEnabled(coding);
    const bool pad = m_kind != GameKind::CodedArrows;
    m_padFrame->setVisible(pad);
    for (QPushButton* b : m_arrows)
        b->setVisible(pad);
    m_padCentre->setVisible(m_kind == GameKind::DrawnShort || m_kind == GameKind::DrawnLong ||
                            m_kind == GameKind::Dictated);
    // Rendering an empty Game clears the previous board before the instruction plays.
    m_game = Game{};
    render();
    // The instruction first (the dictated path's is heard to its end), then the game is built.
    playInstruction();
    // playInstruction may leave the ear resting; the pad centre rests with it until minson wakes
    // both.
    if (!ear()->isEnabled())
        m_padCentre->setEnabled(false);
    // The path is built after the instruction, so a rebuilt path plays no second instruction.
    m_game.start(settings());
    m_dot->setVisible(m_kind == GameKind::CodedDrawings || m_kind == GameKind::CodedArrows);
    render();
    setArrowsEnabled(true);
    m_abandon->setEnabled(true);
    if (coding)
        m_ok->show();
    // OK is enabled only in the coding games; elsewhere it stays hidden and disabled.
    m_ok->setEnabled(coding);
    // The dictated path says its first direction at once, without waiting for the sound to end.
    if (m_kind == GameKind::Dictated)
        speakExpected(false);
}

void GameWindow::setArrowsEnabled(bool on) {
    for (QPushButton* b : m_arrows)
        b->setEnabled(on);
}

// Nothing plays when the expected direction has no sound name. wait is true only for the centre's
// repeat, which keeps the pictures resting until the sound is over.
void GameWindow::speakExpected(bool wait) {
    const QString s = directionSound(m_game.expectedDirection());
    if (!s.isEmpty())
        pim::PlaySound(s, wait);
}

// Redraws the whole board from m_game on every call: cells, trace, code labels, models and the end
// text. The widgets keep no game state of their own.
void GameWindow::render() {
    const auto& cells = m_game.cells();
    for (int k = 0; k < kCells; ++k) {
        const CellLook& look = cells[size_t(k)];
        m_cells[size_t(k)]->setPicture(pictureName(look.picture, look.drawing));
        m_cells[size_t(k)]->setBackground(groundColour(look.ground));
    }
    // A label with direction below 0 shows a blank. Text is white only on a code label coloured
    // Blue; everything else gets black text. setAutoFillBackground is needed for the Window colour
    // to paint.
    const auto paint = [](QLabel* l, const ArrowLabel& a, bool onBlue) {
        l->setText(a.direction >= 0 ? arrowGlyph(a.direction) : QStringLiteral(" "));
        const QColor ground = labelColour(a.colour);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, ground);
        p.setColor(QPalette::WindowText, onBlue && a.colour == LabelColour::Blue ? Qt::white : Qt::black);
        l->setPalette(p);
        l->setAutoFillBackground(true);
        l->setVisible(a.visible);
    };
    // Trace labels pass onBlue false, so a blue trace label would still get black text.
    for (int i = 0; i < kTraceLabels; ++i)
        paint(m_trace[size_t(i)], m_game.trace()[size_t(i)], false);
    for (int i = 0; i < kCodeLabels; ++i)
        paint(m_code[size_t(i)], m_game.codeLabels()[size_t(i)], true);
    for (int k = 0; k < kModels; ++k) {
        const Model& m = m_game.models()[size_t(k)];
        m_models[size_t(k)]->setPicture(drawingPicture(m.drawing));
        // A reached model turns black; the others stay white.
        m_models[size_t(k)]->setBackground(m.reached ? Qt::black : Qt::white);
        m_models[size_t(k)]->setVisible(m.visible);
    }
    if (!m_game.endText().isEmpty())
        m_label->setText(m_game.endText());
}

// Presses are dropped once the game is over, while code runs, for an index outside Up..Right, and
// for a resting button. The last check covers direct calls made while the buttons rest. A Beep
// only sounds and does not redraw.
void GameWindow::arrowPressed(int direction) {
    if (m_game.finished() || m_game.running() || direction < Up || direction > Right ||
        !m_arrows[size_t(direction)]->isEnabled())
        return;
    const Game::Result r = m_game.arrow(direction);
    if (r == Game::Result::Ignored)
        return;
    if (r == Game::Result::Beep) {
        pim::Beep();
        return;
    }
    render();
    if (r == Game::Result::Ended) {
        endGame();
        return;
    }
    // The dictated path says the next direction, or the same one again after an error.
    if (m_kind == GameKind::Dictated)
        speakExpected(false);
}

// The window does no filtering here; the game answers Ignored for kinds that take no clicks and
// after the end.
void GameWindow::cellClicked(int cell) {
    const Game::Result r = m_game.cellClicked(cell);
    if (r == Game::Result::Ignored)
        return;
    render();
    if (r == Game::Result::Ended)
        endGame();
}

// Both the centre and the ear rest before the repeat. minson stops, the direction plays to its
// end, then minson starts, so the rest lasts one minson interval after the sound.
void GameWindow::padCentreClicked() {
    if (!m_padCentre->isEnabled() || !m_padCentre->isVisible() || m_game.finished())
        return;
    m_padCentre->setEnabled(false);
    ear()->setEnabled(false);
    minson()->stop();
    speakExpected(true);
    minson()->start();
}

// Erasing is refused while code runs or after the end.
void GameWindow::eraserClicked() {
    if (!m_eraser->isVisible() || m_game.running() || m_game.finished())
        return;
    m_game.erase();
    render();
}

// startRun returns false when no run can begin, for example when one is already going. The arrows
// rest for the whole run.
void GameWindow::okClicked() {
    if (!m_game.startRun())
        return;
    m_ok->hide();
    m_eraser->hide();
    // The arrows rest while the code runs.
    setArrowsEnabled(false);
    render();
    m_run->start();
}

// An Ignored tick leaves the timer stopped. Any other result redraws, then either ends the game or
// arms the next tick.
void GameWindow::runTick() {
    m_run->stop();
    const Game::Result r = m_game.runTick();
    if (r == Game::Result::Ignored)
        return;
    render();
    if (r == Game::Result::Ended)
        endGame();
    else
        m_run->start();
}

// An abandon after the end does nothing, so no second end is recorded.
void GameWindow::abandon() {
    if (m_game.finished())
        return;
    // A code that runs stops with the game.
    m_run->stop();
    m_game.abandon();
    endGame();
}

// Every control rests and the board is drawn one last time. An abandoned game, including one ended
// as too long, stops here with nothing recorded, printed or handed off.
void GameWindow::endGame() {
    stopGameTimers();
    setEndButtonsVisible(true);
    m_abandon->setEnabled(false);
    setArrowsEnabled(false);
    m_ok->hide();
    m_eraser->hide();
    m_padCentre->setEnabled(false);
    render();
    if (m_game.abandoned())
        return;

    // A win scores kWonScore and a loss scores 0. The level is set only when a tracked level was
    // played.
    pim::GameResult result;
    result.won = m_game.won();
    result.score = result.won ? kWonScore : 0;
    if (m_levelPlayed > 0)
        result.level = m_levelPlayed;
    result.handoff = handOff(m_game.kind());
    SheetData d;
    d.kind = m_game.kind();
    d.errors = m_game.errors();
    d.countsErrors = m_game.countsErrors();
    // The sheet is built only when called. d is copied into the lambda, and mutable lets it fill
    // in the pupil current at that moment.
    result.sheet = [d]() mutable {
        d.pupil = pim::SheetPupil::current();
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

}  // namespace tiravent
