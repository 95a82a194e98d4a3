/*
 * Builds the game windows of a number activity and the prize window that can close a game.
 * NumberBox turns Return or Enter into an entered() signal. Each game window feeds that signal, or
 * its own clicks, into turn logic. Every game shares the global ProgramState from state().
 * startGame resets that state and asks the pupil's first name. Turns then advance through
 * WindowTimer ticks until endGame stops the timers, marks the game over and calls concludeGame.
 * concludeGame shows the prize for a perfect score, or prints a results sheet when the printer
 * option is 6. makeGameWindow picks which window to build from state().gameChoice.
 */
#include "windows.h"

#include "appstate.h"
#include "ecran.h"
#include "handoff.h"
#include "random.h"
#include "units.h"

#include <QAction>
#include <QDateTime>
#include <QKeyEvent>
#include <QPointer>

namespace tavelo {

namespace {
// Reads a UTF-8 literal into a QString, so accented French captions keep their letters.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

const QColor kGrey(192, 192, 192);
const QColor kLightYellow(255, 255, 192);
const QColor kPrizeGround(190, 220, 255);

// Creates a bold, centred label with the given colours and point size, placed with pim::place in
// the same layout units used everywhere in this file.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QColor& fg, const QColor& bg,
                  double points, int l, int t, int w, int h) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    pim::styleLabel(label, fg, bg, QStringLiteral("Arial"), points, true);
    label->setAlignment(Qt::AlignCenter);
    pim::place(label, l, t, w, h);
    return label;
}

// Name prompt shared by every game, capping the first name at 25 characters and leaving the other
// fields at their defaults.
pim::FirstNameQuestion nameQuestion() {
    pim::FirstNameQuestion q;
    q.maxLength = 25;
    return q;
}

// Stacks the three faces on one square at the same spot, so exactly one shows at a time. showFace
// switches them by list index, so this order must match the Face values it compares against.
QList<pim::PictureBox*> makeFaces(QWidget* parent, int l, int t, int side) {
    QList<pim::PictureBox*> out;
    const QString faces[3] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content"),
                              QStringLiteral("visage:triste")};
    for (int f = 0; f < 3; ++f) {
        auto* p = new pim::PictureBox(parent, QStringLiteral("Visage(%1)").arg(f));
        p->setPicture(faces[f]);
        pim::place(p, l, t, side, side);
        // Only the waiting face is visible before any answer.
        p->setVisible(f == 0);
        out << p;
    }
    return out;
}
}  // namespace

// ---- The number box ----

NumberBox::NumberBox(QWidget* parent, const QString& name) : QLineEdit(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setGround(Qt::white);
}

// Sets the base and text colours for all three palette groups, not just the active one. This keeps
// a disabled box in its colour: the red ground of a wrong, disabled box stays red.
void NumberBox::setGround(const QColor& c) {
    QPalette p = palette();
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Base, c);
        p.setColor(g, QPalette::Text, Qt::black);
    }
    setPalette(p);
}

// Return and Enter are consumed here and never reach QLineEdit. An auto-repeated key is dropped,
// so holding Enter submits only once. Every other key edits the text as usual.
void NumberBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        if (!e->isAutoRepeat())
            Q_EMIT entered();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---- The end of a game, the prize ----

void concludeGame(QWidget*) {
    // An abandoned game concludes silently. The prize needs at least one turn and every turn
    // right: with 8 turns and score 8 the prize shows; with score 7 the sheet prints, but only
    // when printerOption is 6. The turns > 0 test keeps an empty game (0 of 0) from winning.
    const ProgramState& s = state();
    if (s.abandoned)
        return;
    if (s.turns > 0 && s.score == s.turns)
        showPrize();
    else if (pim::app().printerOption == 6)
        pim::PrintResultsSheet(numberSheet(QDateTime::currentDateTime()));
}

// The prize window is created without a parent; load() shows it, and its own close timer unloads
// it.
void showPrize() {
    auto* w = new PrizeWindow;
    w->load();
}

// Two chained timers run the prize. m_first fires once after 1 s and starts m_close: 5 s normally,
// 15 s when printing. When the game is over and the printer option is 6, that first tick also
// prints a grab of the window. m_close then unloads the window, so it stays up about 6 s, or 16 s
// with printing.
PrizeWindow::PrizeWindow() {
    setObjectName(QStringLiteral("PrizeWindow"));
    // Title bar with a close button only; no minimise or maximise buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Application-modal, so the game window cannot be used while the prize is up.
    setWindowModality(Qt::ApplicationModal);
    setClientBackground(Qt::white);
    resize(pim::px(12000), pim::px(9000));
    m_page = new pim::TextPage(client());
    m_page->setObjectName(QStringLiteral("Texte"));
    m_page->setTextFont(QStringLiteral("Times New Roman"), 12);
    pim::place(m_page, 240, 0, 6600, 9000);
    m_picture = new pim::PictureBox(client(), QStringLiteral("Image1"));
    // A pale sky behind the prize: the white objects (a plate, a glass) stand out on the white window.
    m_picture->setBackground(kPrizeGround);
    m_picture->setBorder(QColor(40, 70, 140), 2);
    pim::place(m_picture, 7200, 1800, 4200, 4200);
    m_first = new pim::WindowTimer(this, 1000, QStringLiteral("Minuterie1"));
    m_close = new pim::WindowTimer(this, 5000, QStringLiteral("Minuterie2"));
    m_first->onTick([this] {
        m_first->stop();
        const bool printer = pim::app().printerOption == 6;
        if (printer)
            m_close->setInterval(15000);
        m_close->start();
        if (state().gameOver && printer) {
            pim::PrintDocument doc(QStringLiteral("Tavelo"));
            doc.image(grab().toImage());
            pim::PrintResultsSheet(doc);
        }
    });
    m_close->onTick([this] {
        m_close->stop();
        unload();
    });
}

// The window is maximised first, then adapted to the screen. If adapting fails, the method returns
// before the prize is drawn or m_first starts, so no timer runs for it.
void PrizeWindow::load() {
    pim::showMaximizedOnScreen(this);
    if (!pim::AdaptToScreen(this, true))
        return;
    // Reseeds before the draw so successive prizes differ.
    pim::Randomize();
    const QString name = pim::app().pupilName;
    setWindowTitle(QStringLiteral("Bravo ") + name + S(" Tu as réussi!"));
    // One drawn index selects both the picture and the text lines, so they always match.
    m_prize = pim::RndInt(kPrizes);
    m_picture->setPicture(prizePicture(m_prize));
    QList<pim::TextLine> lines;
    for (const QString& t : prizeLines(name, QDateTime::currentDateTime(), m_prize)) {
        pim::TextLine l;
        l.text = t;
        l.bold = true;
        lines << l;
    }
    m_page->setLines(lines);
    // Starting m_first begins the 1 s → close chain described in the constructor.
    m_first->start();
}

// ---- The sequences ----

SequenceWindow::SequenceWindow() {
    // Boxes sit ten to a row: box i goes to column i % 10, row i / 10. For example, i = 23 lands
    // at left 2400 + 3·780 = 4740 and top 1320 + 2·690 = 2700. All stay hidden and disabled until
    // an exercise configures them. Each box's entered() reaches boxEntered with its own index.
    setObjectName(QStringLiteral("SequenceWindow"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(kGrey);
    QWidget* c = client();
    // Clicking the empty client area takes focus, which pulls focus away from the boxes.
    c->setFocusPolicy(Qt::ClickFocus);
    for (int i = 0; i < SequenceGame::kBoxes; ++i) {
        auto* b = new NumberBox(c, QStringLiteral("affi(%1)").arg(i));
        b->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
        pim::place(b, 2400 + (i % 10) * 780, 1320 + (i / 10) * 690, 720, 600);
        b->hide();
        b->setEnabled(false);
        connect(b, &NumberBox::entered, this, [this, i] { boxEntered(i); });
        m_boxes[size_t(i)] = b;
    }
    m_label = makeLabel(c, QStringLiteral("Label1"), QStringLiteral("?"), Qt::white, QColor(0, 0, 255), 14.25, 4200,
                        240, 3600, 720);
    createEar(600, 3600, 900, 900);
    createAbandonButton(QRect(9720, 240, 2040, 600));
    createEndButtons(QRect(360, 360, 1680, 600), QRect(9960, 8160, 1680, 600), true);
    // Each exercise starts this 500 ms timer after hiding the abandon button. When it fires it
    // resets the label and shows the button again, so abandon is unavailable for the first half
    // second.
    m_tick = new pim::WindowTimer(this, 500, QStringLiteral("Minuterie1"));
    m_tick->onTick([this] {
        m_tick->stop();
        m_label->setText(QStringLiteral("?"));
        abandonButton()->show();
    });
}

void SequenceWindow::load() {
    state().skill = S("Connaître la suite des nombres");
    setWindowTitle(QString());
    pim::GameWindow::load();
}

// The Holes game plays its own instruction; every other sequence game plays the other one.
QString SequenceWindow::instructionSound() const {
    return state().gameChoice == Holes ? QStringLiteral("trou.wav") : QStringLiteral("const.wav");
}

// Stops pending ticks first, so no old timer can alter the freshly reset board. If the pupil
// declines the name question, the game is marked abandoned and ended; concludeGame then does
// nothing.
void SequenceWindow::startGame() {
    stopGameTimers();
    ProgramState& s = state();
    s.abandoned = false;
    s.score = 0;
    s.gameOver = false;
    // A Holes game counts 4 turns, every other sequence game 2. These totals feed the
    // perfect-score test in concludeGame.
    s.turns = s.gameChoice == Holes ? 4 : 2;
    s.clearTable();
    s.skill = S("Connaître la suite des nombres");
    m_game.start(s.gameChoice == Holes, s.numberLimit);
    m_label->setText(QStringLiteral("?"));
    setEndButtonsVisible(false);
    abandonButton()->hide();
    for (NumberBox* b : m_boxes) {
        b->hide();
        b->setEnabled(false);
        b->clear();
    }
    // Focus is parked on the client so no box is pre-focused before an exercise is laid out.
    client()->setFocus();
    if (!askPupil(nameQuestion())) {
        s.abandoned = true;
        endGame();
        return;
    }
    nextExercise();
}

// When m_game reports no further exercise, the game ends here. Otherwise each box takes its
// length, text, enabled state and visibility from m_game. The white ground undoes any red left by
// an earlier error.
void SequenceWindow::nextExercise() {
    abandonButton()->hide();
    if (!m_game.nextExercise()) {
        endGame();
        return;
    }
    client()->setFocus();
    for (int i = 0; i < SequenceGame::kBoxes; ++i) {
        NumberBox* b = m_boxes[size_t(i)];
        b->setGround(Qt::white);
        b->setMaxLength(m_game.maxLength(i));
        b->setText(m_game.shownText(i));
        b->setEnabled(m_game.enabled(i));
        b->setVisible(m_game.shown(i));
    }
    setWindowTitle(m_game.caption());
    m_tick->start();
}

// Rejects entries after the game ends, out-of-range indexes and disabled boxes. An Ignored verdict
// leaves the board unchanged.
void SequenceWindow::boxEntered(int i) {
    if (state().gameOver || i < 0 || i >= SequenceGame::kBoxes)
        return;
    NumberBox* b = m_boxes[size_t(i)];
    if (!b->isEnabled())
        return;
    const SequenceGame::Verdict v = m_game.enter(i, b->text());
    if (v.step == SequenceGame::Step::Ignored)
        return;
    if (v.step == SequenceGame::Step::Right) {
        m_label->setText(QStringLiteral("BRAVO"));
    } else {
        m_label->setText(QStringLiteral("ERREUR"));
        // The length is raised before setText, because QLineEdit truncates to the current maximum:
        // with a limit of 1, index 12 would otherwise show as "1". The wrong box then shows its
        // index in red and is locked.
        b->setMaxLength(2);
        b->setText(QString::number(i));
        b->setGround(QColor(255, 0, 0));
        b->setEnabled(false);
    }
    // A finished exercise moves on at once; the BRAVO or ERREUR text stays until the next tick
    // resets it.
    if (v.exerciseOver) {
        nextExercise();
        return;
    }
    // Focus jumps only after a right answer, and only when m_game names a next box.
    if (v.step == SequenceGame::Step::Right && v.focusNext >= 0)
        m_boxes[size_t(v.focusNext)]->setFocus();
}

// Timers stop first; otherwise a pending tick could reset the label to "?" and show the abandon
// button again after the game has ended.
void SequenceWindow::endGame() {
    stopGameTimers();
    ProgramState& s = state();
    m_label->setText(QStringLiteral("Fin de partie"));
    s.gameOver = true;
    for (NumberBox* b : m_boxes)
        b->setEnabled(false);
    abandonButton()->hide();
    setEndButtonsVisible(true);
    concludeGame(this);
}

// A click after the game is over is ignored, so abandoned is never set on a finished game.
void SequenceWindow::abandonClicked() {
    if (state().gameOver)
        return;
    state().abandoned = true;
    endGame();
}

// ---- Discovery ----

DiscoverWindow::DiscoverWindow() {
    // The input takes at most two digits, matching the 1..99 range accepted in entered().
    setObjectName(QStringLiteral("DiscoverWindow"));
    setWindowTitle(QStringLiteral("Tape un nombre"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(QColor(230, 240, 255));
    QWidget* c = client();
    m_input = new NumberBox(c, QStringLiteral("Texte1"));
    m_input->setFont(pim::boldFont(QStringLiteral("Arial"), 24));
    m_input->setMaxLength(2);
    pim::place(m_input, 600, 1200, 1440, 900);
    connect(m_input, &NumberBox::entered, this, &DiscoverWindow::entered);
    // Any edit wipes the count and the pictures. Clearing the input inside entered() also triggers
    // this, so each new number starts on an empty grid.
    connect(m_input, &QLineEdit::textChanged, this, [this] { clearDisplay(); });
    // A 10×10 grid of cells: cell i sits at column i % 10, row i / 10. Cell 57, for example, is
    // column 7, row 5. Exactly one cell per possible count up to 100.
    for (int i = 0; i < 100; ++i) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Dessin2(%1)").arg(i));
        p->setPicture(kBlank);
        p->setBackground(Qt::white);
        p->setEnabled(false);
        pim::place(p, 3000 + (i % 10) * 780, 600 + (i / 10) * 780, 720, 720);
        m_places[size_t(i)] = p;
    }
    m_number = makeLabel(c, QStringLiteral("Nombre"), QString(), QColor(0, 0, 160), QColor(230, 240, 255), 36, 240,
                         2400, 2400, 1200);
    m_number->hide();
    m_count = makeLabel(c, QStringLiteral("Compte"), QStringLiteral(" "), QColor(200, 0, 0), QColor(230, 240, 255), 36,
                        240, 4200, 2400, 1200);
    createEar(840, 6000, 900, 900);
    createEndButtons(QRect(480, 7200, 1680, 600), QRect(480, 7920, 1680, 600), true);
    // One picture is drawn per 700 ms tick.
    m_tick = new pim::WindowTimer(this, 700, QStringLiteral("Minuterie1"));
    m_tick->onTick([this] { tick(); });
}

// Discovery keeps no turns or score. The menu button is kept out of focus so keys stay in the
// input box.
void DiscoverWindow::startGame() {
    stopGameTimers();
    setEndButtonsVisible(false);
    menuButton()->show();
    menuButton()->setFocusPolicy(Qt::NoFocus);
    m_n = 0;
    m_done = 0;
    m_input->clear();
    m_input->show();
    m_number->hide();
    clearDisplay();
    m_input->setFocus();
}

void DiscoverWindow::clearDisplay() {
    m_count->setText(QStringLiteral(" "));
    for (pim::PictureBox* p : m_places)
        p->setPicture(kBlank);
}

// Input is ignored while a drawing is still running. The value is parsed and the box cleared. A
// value outside 1..99 returns silently with the input still shown. Otherwise one random picture
// kind is chosen for the whole drawing.
void DiscoverWindow::entered() {
    if (m_tick->isActive())
        return;
    pim::Randomize();
    m_done = 0;
    const int n = answerValue(m_input->text());
    m_input->clear();
    if (n < 1 || n > 99)
        return;
    m_n = n;
    m_input->hide();
    m_kind = pim::RndInt(kDiscoverKinds);
    m_number->setText(QString::number(n));
    m_number->show();
    m_tick->start();
}

// Each tick fills cell m_done, counts it and re-arms until m_done reaches m_n. For n = 3, three
// ticks (about 2.1 s) show counts 1, 2, 3, then the input comes back. The < 100 test keeps the
// index inside the 100-cell array.
void DiscoverWindow::tick() {
    m_tick->stop();
    if (m_done < 100)
        m_places[size_t(m_done)]->setPicture(discoverPicture(m_kind));
    ++m_done;
    m_count->setText(QString::number(m_done));
    if (m_done < m_n) {
        m_tick->start();
    } else {
        m_input->show();
        m_input->setFocus();
        m_number->hide();
    }
}

// ---- Ordering ----

OrderWindow::OrderWindow() {
    // An ordering board. Tiles are the numbers to click; slots receive them in click order; a
    // finger marks the next slot. The co labels hold the expected order, shown only after a wrong
    // answer. The green column gains one cell per right turn.
    setObjectName(QStringLiteral("OrderWindow"));
    setWindowTitle(QStringLiteral("Ranger"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(kGrey);
    QWidget* c = client();
    c->setFocusPolicy(Qt::ClickFocus);
    m_label = makeLabel(c, QStringLiteral("Label1"), QStringLiteral("?"), Qt::white, QColor(255, 0, 0), 18, 3600, 240,
                        4800, 780);
    createEar(360, 1320, 900, 900);
    const auto faces = makeFaces(c, 1680, 1260, 1020);
    for (int f = 0; f < 3; ++f)
        m_faces[size_t(f)] = faces[f];
    auto* frame = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("CadreOrient"));
    frame->setFill(QColor(255, 255, 0));
    frame->setBorder(QColor(160, 120, 0), 2);
    pim::place(frame, 7800, 1200, 2640, 1560);
    m_orient = new pim::PictureBox(c, QStringLiteral("orient"));
    m_orient->setPicture(kBlank);
    pim::place(m_orient, 7920, 1260, 2400, 1440);
    // Column i of slots, correction labels and fingers shares left = 1200 + i·1500; i = 5 gives
    // 8700.
    for (int i = 0; i < 6; ++i) {
        const int left = 1200 + i * 1500;
        m_co[size_t(i)] = makeLabel(c, QStringLiteral("co(%1)").arg(i), QStringLiteral(" "), Qt::white,
                                    QColor(255, 0, 0), 18, left, 2940, 1200, 600);
        m_co[size_t(i)]->hide();
        auto* s = makeLabel(c, QStringLiteral("repons(%1)").arg(i), QString(), Qt::black, kLightYellow, 24, left, 3600,
                            1200, 1200);
        s->setFrameShape(QFrame::Box);
        s->hide();
        m_slots[size_t(i)] = s;
        auto* f = new pim::PictureBox(c, QStringLiteral("doigt(%1)").arg(i));
        f->setPicture(kFinger);
        // The finger lets mouse clicks pass to whatever lies beneath it.
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(f, left + 150, 4860, 900, 900);
        f->hide();
        m_fingers[size_t(i)] = f;
    }
    auto* oval = new pim::ShapeWidget(pim::ShapeWidget::Oval, c, QStringLiteral("Ovale"));
    oval->setFill(QColor(170, 210, 170));
    oval->setBorder(QColor(60, 110, 60), 2);
    pim::place(oval, 1560, 5700, 8400, 2340);
    // Fixed, scattered spots on the oval for the six tiles; tile i always takes spot i.
    const int tileSpots[6][2] = {{2400, 6300}, {3900, 5880}, {5340, 6600}, {6780, 5880}, {8100, 6420}, {4020, 7140}};
    for (int i = 0; i < 6; ++i) {
        auto* t = new pim::ClickLabel(QString(), c, QStringLiteral("Etiquette1(%1)").arg(i));
        pim::styleLabel(t, Qt::black, QColor(210, 210, 210), QStringLiteral("Arial"), 24, true);
        t->setAlignment(Qt::AlignCenter);
        t->setFrameShape(QFrame::Box);
        t->setLineWidth(2);
        {
            // A tile already placed is greyed: the child sees which numbers are left.
            QPalette p = t->palette();
            p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
            p.setColor(QPalette::Disabled, QPalette::Window, QColor(235, 235, 235));
            t->setPalette(p);
        }
        t->setCursor(Qt::PointingHandCursor);
        pim::place(t, tileSpots[i][0], tileSpots[i][1], 960, 840);
        t->hide();
        connect(t, &pim::ClickLabel::clicked, this, [this, i] { tileClicked(i); });
        m_tiles[size_t(i)] = t;
    }
    auto* column = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Colonne"));
    column->setFill(QColor(255, 255, 0));
    column->setBorder(QColor(160, 120, 0), 2);
    // Height 8·600 + 120 = 4920 holds the eight cells at a 600 pitch with a 60 margin at each end.
    pim::place(column, 10920, 2880, 840, 8 * 600 + 120);
    for (int i = 0; i < 8; ++i) {
        auto* cell = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("just(%1)").arg(i));
        cell->setFill(QColor(0, 170, 0));
        cell->setBorder(QColor(0, 90, 0), 1);
        // Cells fill from the bottom: cell 0 sits at top 2940 + 7·600 = 7140, cell 7 at 2940.
        pim::place(cell, 10980, 2940 + (7 - i) * 600, 720, 540);
        cell->hide();
        m_just[size_t(i)] = cell;
    }
    m_eraser = new pim::PictureBox(c, QStringLiteral("gomme"));
    m_eraser->setPicture(kEraser);
    m_eraser->setBackground(Qt::white);
    m_eraser->setBorder(Qt::black, 1);
    m_eraser->setCursor(Qt::PointingHandCursor);
    m_eraser->setToolTip(QStringLiteral("Gomme"));
    pim::place(m_eraser, 360, 6000, 1080, 900);
    connect(m_eraser, &pim::PictureBox::clicked, this, &OrderWindow::eraserClicked);
    m_ok = new QPushButton(QStringLiteral("&OK"), c);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setFont(pim::boldFont(QStringLiteral("Arial"), 24));
    // The OK button never takes focus, so it cannot be triggered from the keyboard focus chain.
    m_ok->setFocusPolicy(Qt::NoFocus);
    pim::place(m_ok, 5040, 8100, 1920, 780);
    connect(m_ok, &QPushButton::clicked, this, &OrderWindow::okClicked);
    createAbandonButton(QRect(9720, 240, 2040, 600));
    createEndButtons(QRect(360, 360, 1680, 600), QRect(9960, 8160, 1680, 600), true);
    // okClicked sets this delay to 2 s after a right answer or 5 s after a wrong one; the tick
    // then moves to the next turn.
    m_tick = new pim::WindowTimer(this, 2000, QStringLiteral("Minuterie1"));
    m_tick->onTick([this] {
        m_tick->stop();
        m_label->setText(QStringLiteral("?"));
        nextTurn();
    });
}

// m_n is read after raiseLimit, so the tile count comes from the limit as that call leaves it.
void OrderWindow::load() {
    raiseLimit(3);
    m_n = tileCount(state().numberLimit);
    state().skill = S("Ranger des nombres en ordre croissant ou décroissant.");
    pim::GameWindow::load();
}

// The instruction depends on the current turn's sort order and on whether the order is random.
QString OrderWindow::instructionSound() const {
    return instructionFor(Ordering, m_current.sortOrder, state().randomOrder);
}

// Eight turns per game. Progress and the green column restart from empty.
void OrderWindow::startGame() {
    stopGameTimers();
    ProgramState& s = state();
    s.abandoned = false;
    m_turn = 0;
    m_progress = 0;
    s.turns = 8;
    s.score = 0;
    s.gameOver = false;
    s.clearTable();
    setEndButtonsVisible(false);
    abandonButton()->show();
    for (QWidget* j : m_just)
        j->hide();
    m_playing = true;
    client()->setFocus();
    if (!askPupil(nameQuestion())) {
        s.abandoned = true;
        endGame();
        return;
    }
    nextTurn();
}

// All six positions are cleared before the turn-count test, so the board is empty when the ninth
// call ends the game after 8 turns.
void OrderWindow::nextTurn() {
    pim::Randomize();
    ++m_turn;
    m_ok->setEnabled(true);
    for (int i = 0; i < 6; ++i) {
        m_co[size_t(i)]->setText(QStringLiteral(" "));
        m_co[size_t(i)]->hide();
        m_slots[size_t(i)]->clear();
        m_slots[size_t(i)]->hide();
        m_slots[size_t(i)]->setEnabled(false);
        m_tiles[size_t(i)]->clear();
        m_tiles[size_t(i)]->hide();
        m_fingers[size_t(i)]->hide();
    }
    m_orient->setPicture(kBlank);
    if (m_turn >= 9) {
        endGame();
        return;
    }
    showFace(Neutral);
    ProgramState& s = state();
    m_current = drawOrderTurn(s.numberLimit, m_n, s.numberKind, s.randomOrder, s.sortOrder);
    // With random order, the drawn direction is written back to the shared state so later reads
    // see this turn's direction.
    if (s.randomOrder == 1)
        s.sortOrder = m_current.sortOrder;
    setWindowTitle(m_current.caption);
    m_orient->setPicture(m_current.sortOrder == 0 ? kIncreasing : kDecreasing);
    // Only the first m_n positions are shown. The expected numbers are written now but stay hidden
    // until an error.
    for (int i = 0; i < m_n; ++i) {
        m_slots[size_t(i)]->show();
        m_slots[size_t(i)]->setEnabled(true);
        m_tiles[size_t(i)]->setText(QString::number(m_current.tiles[size_t(i)]));
        m_tiles[size_t(i)]->show();
        m_tiles[size_t(i)]->setEnabled(true);
        m_co[size_t(i)]->setText(QString::number(m_current.expected[size_t(i)]));
    }
    m_slotIndex = 0;
    m_fingers[0]->show();
    m_eraser->setEnabled(true);
    m_label->setText(QStringLiteral("?"));
    // With random order the general skill text is the instruction, since the direction changes per
    // turn; otherwise the turn's caption is used.
    s.instruction = s.randomOrder == 1 ? s.skill : m_current.caption;
    s.extra = s.numberKind == 0 ? S("La suite est composée de nombres qui se suivent")
                                : S("La suite est composée de nombres quelconques");
    s.table[size_t(m_turn - 1)].question = m_current.question;
}

// Each accepted click copies the tile into the next slot and locks that tile. After the m_n-th
// click the finger disappears, and m_slotIndex == m_n blocks further clicks until the eraser is
// used.
void OrderWindow::tileClicked(int t) {
    if (!m_playing || !m_ok->isEnabled() || t < 0 || t >= m_n || m_slotIndex >= m_n || !m_tiles[size_t(t)]->isEnabled())
        return;
    m_slots[size_t(m_slotIndex)]->setText(m_tiles[size_t(t)]->text());
    m_fingers[size_t(m_slotIndex)]->hide();
    m_tiles[size_t(t)]->setEnabled(false);
    ++m_slotIndex;
    if (m_slotIndex <= m_n - 1)
        m_fingers[size_t(m_slotIndex)]->show();
}

// The eraser empties every slot and unlocks all six tiles. Tiles beyond m_n stay hidden and are
// refused by tileClicked anyway.
void OrderWindow::eraserClicked() {
    if (!m_playing || !m_ok->isEnabled())
        return;
    for (int i = 0; i < 6; ++i) {
        m_slots[size_t(i)]->clear();
        m_fingers[size_t(i)]->hide();
        m_tiles[size_t(i)]->setEnabled(true);
    }
    m_slotIndex = 0;
    m_fingers[0]->show();
}

// OK is accepted even with slots still empty; orderRight judges the collected texts. The board is
// locked before judging, so a second press does nothing.
void OrderWindow::okClicked() {
    if (!m_playing || !m_ok->isEnabled() || m_turn < 1 || m_turn > 8)
        return;
    QPointer<OrderWindow> self(this);
    ProgramState& s = state();
    QStringList slots;
    for (QLabel* l : m_slots)
        slots << l->text();
    Turn& turn = s.table[size_t(m_turn - 1)];
    turn.answer = orderAnswerText(slots);
    m_ok->setEnabled(false);
    for (pim::ClickLabel* t : m_tiles)
        t->setEnabled(false);
    m_eraser->setEnabled(false);
    for (pim::PictureBox* f : m_fingers)
        f->hide();
    // On success, the green cell at progress − 1, clamped to 0..7, is shown. The third right turn
    // lights cell 2.
    if (orderRight(slots, m_n, m_current.sortOrder)) {
        m_label->setText(QStringLiteral("BRAVO"));
        turn.result = QStringLiteral("Bravo");
        ++s.score;
        showFace(Right);
        ++m_progress;
        m_just[size_t(std::clamp(m_progress - 1, 0, 7))]->show();
        m_tick->setInterval(2000);
    } else {
        m_label->setText(QStringLiteral("ERREUR"));
        pim::PlayInstallSound(QStringLiteral("erreur.wav"), true);
        // The window may have been destroyed, or the game ended, while the sound call ran; the
        // QPointer check returns before any member is used.
        if (!self || !m_playing)
            return;
        showFace(Wrong);
        turn.result = QStringLiteral("Erreur");
        for (int i = 0; i < m_n; ++i)
            m_co[size_t(i)]->show();
        m_tick->setInterval(5000);
    }
    m_tick->start();
}

void OrderWindow::showFace(Face f) {
    for (int i = 0; i < 3; ++i)
        m_faces[size_t(i)]->setVisible(i == f);
}

// gameOver is set before concludeGame, so a prize window's first tick sees the game as over and
// can print.
void OrderWindow::endGame() {
    stopGameTimers();
    m_playing = false;
    abandonButton()->hide();
    setEndButtonsVisible(true);
    m_ok->setEnabled(false);
    for (pim::ClickLabel* t : m_tiles)
        t->setEnabled(false);
    m_eraser->setEnabled(false);
    state().gameOver = true;
    concludeGame(this);
}

void OrderWindow::abandonClicked() {
    if (!m_playing)
        return;
    state().abandoned = true;
    endGame();
}

// ---- The number between two others ----

MissingWindow::MissingWindow() {
    // Layout: left number < answer < right number. A prize picture is hidden under twelve grey
    // covers, and each right answer removes one.
    setObjectName(QStringLiteral("MissingWindow"));
    setWindowTitle(QStringLiteral("Trouve le nombre qui manque"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(kGrey);
    QWidget* c = client();
    c->setFocusPolicy(Qt::ClickFocus);
    auto* frame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Cadre"));
    frame->setFill(QColor(80, 130, 240));
    frame->setBorder(QColor(20, 40, 140), 2);
    pim::place(frame, 2400, 1200, 7200, 1560);
    m_left = makeLabel(c, QStringLiteral("Gauche"), QString(), Qt::black, Qt::white, 24, 2760, 1440, 1320, 1080);
    m_left->setFrameShape(QFrame::Box);
    makeLabel(c, QStringLiteral("Inf1"), QStringLiteral("<"), Qt::white, QColor(80, 130, 240), 24, 4200, 1440, 720,
              1080);
    m_answer = new NumberBox(c, QStringLiteral("Reponse"));
    m_answer->setFont(pim::boldFont(QStringLiteral("Arial"), 24));
    pim::place(m_answer, 5040, 1440, 1920, 1080);
    connect(m_answer, &NumberBox::entered, this, &MissingWindow::entered);
    makeLabel(c, QStringLiteral("Inf2"), QStringLiteral("<"), Qt::white, QColor(80, 130, 240), 24, 7080, 1440, 720,
              1080);
    m_right = makeLabel(c, QStringLiteral("Droite"), QString(), Qt::black, Qt::white, 24, 7920, 1440, 1320, 1080);
    m_right->setFrameShape(QFrame::Box);
    m_corr = makeLabel(c, QStringLiteral("corr"), QStringLiteral("?"), Qt::white, QColor(255, 0, 0), 14, 3000, 2940,
                       6000, 600);
    const auto faces = makeFaces(c, 5460, 60, 1020);
    for (int f = 0; f < 3; ++f)
        m_faces[size_t(f)] = faces[f];
    m_picture = new pim::PictureBox(c, QStringLiteral("Dessin"));
    m_picture->setBackground(kPrizeGround);
    m_picture->setStretch(true);
    pim::place(m_picture, 3600, 3780, 4800, 4320);
    m_picture->hide();
    // Cover i sits at column i % 4, row i / 4; cover 5, for example, is at left 4800, top 5220.
    // The last column and row use exact sizes, so the grid ends at 3600 + 4800 = 8400 and 3780 +
    // 4320 = 8100, the picture's edges.
    for (int i = 0; i < 12; ++i) {
        auto* cover = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("cache(%1)").arg(i));
        cover->setFill(QColor(128, 128, 128));
        cover->setBorder(QColor(60, 60, 60), 1);
        // A little overlap: no seam of the picture shows between two covers.
        pim::place(cover, 3600 + (i % 4) * 1200, 3780 + (i / 4) * 1440, i % 4 == 3 ? 1200 : 1230,
                   i / 4 == 2 ? 1440 : 1470);
        m_covers[size_t(i)] = cover;
    }
    createEar(360, 1320, 900, 900);
    createAbandonButton(QRect(9720, 240, 2040, 600));
    createEndButtons(QRect(360, 360, 1680, 600), QRect(9960, 8160, 1680, 600), true);
    // After each answer's pause, the box is re-enabled and focused before the next turn is drawn.
    m_tick = new pim::WindowTimer(this, 2000, QStringLiteral("Minuterie1"));
    m_tick->onTick([this] {
        m_tick->stop();
        m_answer->setEnabled(true);
        m_answer->setFocus();
        nextTurn();
    });
}

void MissingWindow::load() {
    ProgramState& s = state();
    s.skill = QStringLiteral("Intercaler un nombre entre deux autres");
    setWindowTitle(QStringLiteral("Trouve le nombre compris entre les deux autres"));
    // The instruction copies the title just set on the line before.
    s.instruction = windowTitle();
    s.extra = QStringLiteral(" ");
    raiseLimit(4);
    pim::GameWindow::load();
}

// The answer box, disabled by endGame, is re-enabled before the base class replays.
void MissingWindow::rejouer() {
    m_answer->setEnabled(true);
    pim::GameWindow::rejouer();
}

// Twelve turns, one per cover. A fresh random prize picture is chosen for each game.
void MissingWindow::startGame() {
    stopGameTimers();
    ProgramState& s = state();
    s.clearTable();
    m_answer->setEnabled(true);
    m_answer->clear();
    s.gameOver = false;
    m_picture->hide();
    m_turn = 0;
    s.abandoned = false;
    s.turns = 12;
    s.score = 0;
    s.skill = QStringLiteral("Intercaler un nombre entre deux autres");
    s.instruction = windowTitle();
    s.extra = QStringLiteral(" ");
    for (QWidget* cv : m_covers)
        cv->show();
    setEndButtonsVisible(false);
    abandonButton()->show();
    m_picture->setPicture(prizePicture(pim::RndInt(kPrizes)));
    m_left->clear();
    m_right->clear();
    m_corr->setText(QStringLiteral("?"));
    showFace(Neutral);
    m_playing = true;
    if (!askPupil(nameQuestion())) {
        s.abandoned = true;
        endGame();
        return;
    }
    m_answer->setFocus();
    nextTurn();
}

// The thirteenth call ends the game after 12 turns. The answer is always m_v + 1, so its length is
// one digit below 10: m_v = 8 allows 1 character (9), m_v = 9 allows 2 (10).
void MissingWindow::nextTurn() {
    pim::Randomize();
    ++m_turn;
    if (m_turn >= 13) {
        endGame();
        return;
    }
    showFace(Neutral);
    m_corr->setText(QStringLiteral("?"));
    m_v = drawMissingLeft(state().numberLimit);
    m_left->setText(QString::number(m_v));
    m_answer->clear();
    m_right->setText(QString::number(m_v + 2));
    m_answer->setMaxLength(m_v + 1 < 10 ? 1 : 2);
    state().table[size_t(m_turn - 1)].question = missingQuestion(m_v);
    m_picture->show();
    // The picture is pushed beneath the covers, so only uncovered parts show.
    m_picture->lower();
}

// The box is disabled immediately, so a repeated Enter cannot score the same turn twice. A right
// answer on turn 1 removes cover 0, the top-left one. The pause is 2 s after success and 4 s after
// an error.
void MissingWindow::entered() {
    if (!m_playing || !m_answer->isEnabled() || m_turn < 1 || m_turn > 12 || m_tick->isActive())
        return;
    QPointer<MissingWindow> self(this);
    ProgramState& s = state();
    m_answer->setEnabled(false);
    Turn& turn = s.table[size_t(m_turn - 1)];
    turn.answer = m_answer->text();
    if (answerRight(m_answer->text(), m_v + 1)) {
        m_tick->setInterval(2000);
        ++s.score;
        turn.result = QStringLiteral("Bravo");
        m_corr->setText(QStringLiteral("Bravo !"));
        m_covers[size_t(m_turn - 1)]->hide();
        showFace(Right);
    } else {
        m_tick->setInterval(4000);
        m_corr->setText(S("Erreur ! c'était : ") + blankNumber(m_v + 1));
        turn.result = QStringLiteral("Erreur");
        pim::PlayInstallSound(QStringLiteral("erreur.wav"), true);
        // The sound call may outlast the window or the game; this check stops before members are
        // touched.
        if (!self || !m_playing)
            return;
        showFace(Wrong);
    }
    m_tick->start();
}

void MissingWindow::showFace(Face f) {
    for (int i = 0; i < 3; ++i)
        m_faces[size_t(i)]->setVisible(i == f);
}

void MissingWindow::endGame() {
    stopGameTimers();
    m_playing = false;
    m_answer->setEnabled(false);
    state().gameOver = true;
    abandonButton()->hide();
    setEndButtonsVisible(true);
    concludeGame(this);
}

void MissingWindow::abandonClicked() {
    if (!m_playing)
        return;
    state().abandoned = true;
    endGame();
}

// ---- Cars ----

namespace {
// Row layout of the cars game: row i starts at kRowTop + i·kRowPitch, so row 4 is at 1200 + 4·1380
// = 6720.
constexpr int kBoxLeft = 2880, kRowTop = 1200, kRowPitch = 1380, kCarLeft = 4260, kGarageLeft = 8520;
}

// Row 0 shows the given start number. Rows 1 to 4 take answers; their correction labels are stored
// at i − 1, left of the box. A right answer drives that row's car from kCarLeft into the garage on
// the right.
CarsWindow::CarsWindow() {
    setObjectName(QStringLiteral("CarsWindow"));
    setWindowTitle(S("Numérote les voitures"));
    m_fixedSize = true;
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(kGrey);
    QWidget* c = client();
    c->setFocusPolicy(Qt::ClickFocus);
    m_label = makeLabel(c, QStringLiteral("Label1"), QStringLiteral("?"), Qt::white, QColor(0, 0, 255), 13.5, 3600,
                        240, 4800, 720);
    auto* garage = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Garage"));
    garage->setFill(QColor(255, 230, 190));
    garage->setBorder(QColor(255, 128, 0), 4);
    pim::place(garage, kGarageLeft - 120, kRowTop - 180, 2640, 5 * kRowPitch);
    for (int i = 1; i < 5; ++i) {
        auto* line = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Ligne(%1)").arg(i));
        line->setFill(QColor(255, 128, 0));
        line->setBorder(QColor(255, 128, 0), 1);
        pim::place(line, kGarageLeft - 120, kRowTop - 180 + i * kRowPitch - 30, 2640, 60);
    }
    for (int i = 0; i < 5; ++i) {
        const int top = kRowTop + i * kRowPitch;
        auto* b = new NumberBox(c, QStringLiteral("Texte1(%1)").arg(i));
        b->setFont(pim::boldFont(QStringLiteral("MS Sans Serif"), 24));
        pim::place(b, kBoxLeft, top, 1200, 960);
        b->setVisible(i == 0);
        connect(b, &NumberBox::entered, this, [this, i] { boxEntered(i); });
        m_boxes[size_t(i)] = b;
        auto* car = new pim::PictureBox(c, QStringLiteral("Dessin1(%1)").arg(i));
        car->setPicture(kCar);
        car->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(car, kCarLeft, top - 60, 1560, 1080);
        car->setVisible(i == 0);
        m_cars[size_t(i)] = car;
        if (i > 0) {
            auto* l = makeLabel(c, QStringLiteral("Etiquette2(%1)").arg(i - 1), QString(), Qt::white,
                                QColor(255, 0, 0), 18, kBoxLeft - 1080, top + 120, 960, 720);
            l->hide();
            m_corr[size_t(i - 1)] = l;
        }
    }
    auto* roof = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Toit"));
    roof->setFill(QColor(220, 0, 0));
    roof->setBorder(QColor(120, 0, 0), 2);
    pim::place(roof, 120, 1320, 1320, 300);
    auto* parking = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Parking"));
    parking->setFill(QColor(230, 230, 230));
    parking->setBorder(QColor(90, 90, 90), 1);
    pim::place(parking, 240, 1620, 1080, 8 * 840 + 60);
    // One small car per won turn, filled bottom up: car 0 at top 1650 + 7·840 = 7530.
    for (int j = 0; j < 8; ++j) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Dessin2(%1)").arg(j));
        p->setPicture(kSmallCar);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, 300, 1650 + (7 - j) * 840, 960, 780);
        p->hide();
        m_small[size_t(j)] = p;
    }
    createEar(330, 300, 900, 900);
    createEndButtons(QRect(1800, 360, 1680, 600), QRect(9960, 8160, 1680, 600), true);
    addTopAction(QStringLiteral("&Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });
    // tick1 re-enables the abandon action 500 ms into a turn, and only while playing. tick2 resets
    // the label after a mid-turn answer. tick3 moves to the next turn 2 s after a turn ends.
    m_tick1 = new pim::WindowTimer(this, 500, QStringLiteral("Minuterie1"));
    m_tick1->onTick([this] {
        m_tick1->stop();
        m_label->setText(QStringLiteral("?"));
        if (m_playing)
            action(QStringLiteral("Abandonner"))->setEnabled(true);
    });
    m_tick2 = new pim::WindowTimer(this, 1500, QStringLiteral("Minuterie2"));
    m_tick2->onTick([this] {
        m_tick2->stop();
        m_label->setText(QStringLiteral("?"));
    });
    m_tick3 = new pim::WindowTimer(this, 2000, QStringLiteral("Minuterie3"));
    m_tick3->onTick([this] {
        m_tick3->stop();
        nextTurn();
    });
}

// m_k is read after raiseLimit, so the number of answer rows comes from the limit as that call
// leaves it.
void CarsWindow::load() {
    ProgramState& s = state();
    s.skill = S("Connaître la suite des nombres / Maîtriser des suites écrites");
    setWindowTitle(QStringLiteral("Continue la suite des nombres"));
    s.instruction = windowTitle();
    s.extra = QStringLiteral(" ");
    raiseLimit(3);
    m_k = carCount(s.numberLimit);
    pim::GameWindow::load();
}

// A car counts as parked once its x reaches the garage's left edge in pixels, within 2 pixels.
bool CarsWindow::inGarage(int i) const { return m_cars[size_t(i)]->x() >= pim::px(kGarageLeft) - 2; }

void CarsWindow::startGame() {
    stopGameTimers();
    ProgramState& s = state();
    s.abandoned = false;
    s.gameOver = false;
    m_turn = 0;
    s.turns = 8;
    s.score = 0;
    s.clearTable();
    s.skill = S("Connaître la suite des nombres / Maîtriser des suites écrites");
    s.instruction = QStringLiteral("Continue la suite des nombres");
    s.extra = QStringLiteral(" ");
    setEndButtonsVisible(false);
    action(QStringLiteral("Abandonner"))->setEnabled(true);
    for (pim::PictureBox* p : m_small)
        p->hide();
    m_playing = true;
    if (!askPupil(nameQuestion())) {
        s.abandoned = true;
        endGame();
        return;
    }
    nextTurn();
}

// The ninth call ends the game after 8 turns. All cars return to their start column with only car
// 0 visible, and abandon is disabled until tick1 fires.
void CarsWindow::nextTurn() {
    pim::Randomize();
    ++m_turn;
    if (m_turn >= 9) {
        endGame();
        return;
    }
    m_correct = 0;
    action(QStringLiteral("Abandonner"))->setEnabled(false);
    for (int i = 0; i < 5; ++i) {
        const int top = kRowTop + i * kRowPitch;
        pim::place(m_cars[size_t(i)], kCarLeft, top - 60, 1560, 1080);
        m_cars[size_t(i)]->setVisible(i == 0);
        if (i > 0) {
            m_corr[size_t(i - 1)]->clear();
            m_corr[size_t(i - 1)]->hide();
        }
    }
    m_s = drawCarsStart(state().numberLimit, m_k);
    for (int i = 0; i < 5; ++i) {
        NumberBox* b = m_boxes[size_t(i)];
        // Rows past m_k are hidden: with m_k = 3, boxes 0..3 show and box 4 is hidden.
        if (i > m_k) {
            b->hide();
            b->setEnabled(false);
            continue;
        }
        b->setGround(kLightYellow);
        // The length fits the expected number: m_s = 8 gives 1 character for box 1 (9), and 2 for
        // box 2 (10).
        b->setMaxLength(m_s + i < 10 ? 1 : 2);
        if (i == 0) {
            b->setText(QString::number(m_s));
            b->setEnabled(false);
            b->show();
        } else {
            b->clear();
            b->setEnabled(true);
            b->show();
            m_cars[size_t(i)]->show();
        }
    }
    state().table[size_t(m_turn - 1)].question = QStringLiteral("A partir de") + blankNumber(m_s);
    m_boxes[1]->setFocus();
    m_tick1->start();
}

// Each answer is appended with a slash; with start 4, answers 5 and 7 are stored as "5/7/". A
// wrong answer marks the turn as Erreur at once and shows the right number.
void CarsWindow::boxEntered(int i) {
    if (!m_playing || i < 1 || i > m_k || m_turn < 1 || m_turn > 8)
        return;
    NumberBox* b = m_boxes[size_t(i)];
    if (!b->isEnabled())
        return;
    Turn& turn = state().table[size_t(m_turn - 1)];
    turn.answer += b->text() + QLatin1Char('/');
    b->setEnabled(false);
    int pause = 1500;
    if (answerRight(b->text(), m_s + i)) {
        pim::place(m_cars[size_t(i)], kGarageLeft, kRowTop + i * kRowPitch - 60, 1560, 1080);
        m_label->setText(QStringLiteral("BRAVO"));
        ++m_correct;
    } else {
        m_label->setText(QStringLiteral("ERREUR"));
        turn.result = QStringLiteral("Erreur");
        m_corr[size_t(i - 1)]->setText(QString::number(m_s + i));
        m_corr[size_t(i - 1)]->show();
        b->setGround(QColor(255, 0, 0));
        pause = 5000;
    }
    // Only when all m_k answers are right is the turn scored; car 0 then joins the others in the
    // garage, and one small car is parked.
    if (m_correct == m_k) {
        ++state().score;
        turn.result = QStringLiteral("Bravo");
        pim::place(m_cars[0], kGarageLeft, kRowTop - 60, 1560, 1080);
        m_small[size_t(m_turn - 1)]->show();
        endTurn();
    } else if (i == m_k) {
        endTurn();
    } else {
        // Mid-turn, the label returns to "?" after the pause, and focus goes to the first open box
        // after this one.
        m_tick2->setInterval(pause);
        m_tick2->start();
        for (int j = i + 1; j <= m_k; ++j)
            if (m_boxes[size_t(j)]->isEnabled()) {
                m_boxes[size_t(j)]->setFocus();
                break;
            }
    }
}

// The turn is decided: its boxes answer no more, and a turn not all right is an error.
void CarsWindow::endTurn() {
    Turn& turn = state().table[size_t(m_turn - 1)];
    // The result is still empty when no answer was wrong but not all were given. For example,
    // answering the last box right while box 1 stays open makes the turn Erreur.
    if (turn.result.isEmpty())
        turn.result = QStringLiteral("Erreur");
    for (int j = 1; j <= m_k; ++j)
        m_boxes[size_t(j)]->setEnabled(false);
    m_tick3->start();
}

void CarsWindow::endGame() {
    stopGameTimers();
    m_playing = false;
    m_label->setText(QStringLiteral("FIN DE LA PARTIE"));
    action(QStringLiteral("Abandonner"))->setEnabled(false);
    for (NumberBox* b : m_boxes)
        b->setEnabled(false);
    setEndButtonsVisible(true);
    // An abandoned game stops here, before gameOver is set or concludeGame runs.
    if (state().abandoned)
        return;
    state().gameOver = true;
    concludeGame(this);
}

void CarsWindow::abandon() {
    if (!m_playing)
        return;
    state().abandoned = true;
    endGame();
}

// ---- The window of the chosen game ----

QWidget* makeGameWindow() {
    // Holes, Writing and any unlisted choice all get the sequence window. Each window is created
    // without a parent.
    switch (state().gameChoice) {
    case Discover: return new DiscoverWindow;
    case Ordering: return new OrderWindow;
    case Missing: return new MissingWindow;
    case Cars: return new CarsWindow;
    case Holes:
    case Writing:
    default: return new SequenceWindow;
    }
}

}  // namespace tavelo
