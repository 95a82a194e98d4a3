/*
 * Builds and runs the grid game's window. The constructor creates 25 cell pictures inside hidden
 * frames, twenty train places, the label, an eight-square progress column and four timers;
 * registerPictures adds the drawn pictures to the catalogue. startGame resets the screen, asks for
 * the pupil and starts the Game. startTurn shows the turn the Game draws. cellClicked hands each
 * click to the Game and shows the answer; timer 1 then calls startTurn again until nextTurn
 * returns false and endGame builds the result. In game 3, timers 3 and 4 alternate to run the
 * Walk, and m_frameColours mirrors every frame's border so the walk never repaints an answer
 * frame.
 */
#include "gamewindow.h"

#include "pictures/catalogue.h"
#include "units.h"

#include <QPainter>
#include <QPointer>

namespace orbiane {

namespace {
// Design positions (units of 1/1440 inch on the 800 × 600 screen).
constexpr int kGridLeft = 1560, kGridTop = 1080, kPitch = 1320, kFrame = 1095, kPicture = 855;
constexpr int kTrain = 900;
// In game 0 the label moves right of the train area; placeLabel also gives it a narrower, taller
// box (2400 × 1680 instead of 7200 × 960) when it gets this value.
constexpr int kLabelLeft = 4680, kLabelLeftGame0 = 9480;
const QColor kBlue(0, 0, 255), kYellow(255, 255, 0), kRed(255, 0, 0), kGreen(0, 200, 0);

// The objects and rewards, drawn from the emoji font.
const char* const kEmoji[kRewards] = {
    "\U0001F34C", "\U0001F41F", "\u270F\uFE0F", "\U0001F415", "\u260E\uFE0F", "\U0001F4BB", "\U0001F5D1\uFE0F",
    "\U0001F6A9", "\U0001F680", "\U0001F511", "\u26FD",     "\U0001F528", "\u2708\uFE0F", "\U0001F514",
    "\U0001F4A1", "\u2B50",     "\U0001F388", "\U0001F381", "\U0001F33B", "\U0001F353"};

// Places 0–4 run left to right above the grid, 5–9 top to bottom on its right, 10–14 right to left
// below it, and 15–19 bottom to top on its left. Each place sits 120 units off the grid and is
// centred on its row or column of frames. Example t = 12: column 14 − 12 = 2, off = (1095 − 900) /
// 2 = 97, so x = 1560 + 2640 + 97 = 4297 and y = 7455 + 120 = 7575.
QRect trainRect(int t) {
    const int gridRight = kGridLeft + 4 * kPitch + kFrame;
    const int gridBottom = kGridTop + 4 * kPitch + kFrame;
    const int off = (kFrame - kTrain) / 2;
    if (t < 5)
        return QRect(kGridLeft + kPitch * t + off, kGridTop - kTrain - 120, kTrain, kTrain);
    if (t < 10)
        return QRect(gridRight + 120, kGridTop + kPitch * (t - 5) + off, kTrain, kTrain);
    if (t < 15)
        return QRect(kGridLeft + kPitch * (14 - t) + off, gridBottom + 120, kTrain, kTrain);
    return QRect(kGridLeft - kTrain - 120, kGridTop + kPitch * (19 - t) + off, kTrain, kTrain);
}
}  // namespace

// Index i of the emoji table; game 4 uses 0 to 14 as its objects, and the Game's reward value
// picks among all of them.
QString rewardPicture(int i) { return QStringLiteral("orbiane:objet%1").arg(i); }

void registerPictures() {
    for (int i = 0; i < kRewards; ++i) {
        const QString e = QString::fromUtf8(kEmoji[i]);
        // The lambda keeps its own copy of e, so the drawing does not depend on the loop variable;
        // the emoji is inset by 6 % on each side of the cell.
        pim::registerPicture(rewardPicture(i), [e](QPainter& p, const QRectF& r) {
            pim::drawEmoji(p, e, r.adjusted(r.width() * 0.06, r.height() * 0.06, -r.width() * 0.06, -r.height() * 0.06));
        });
    }
    pim::registerPicture(QStringLiteral("orbiane:faux"), [](QPainter& p, const QRectF& r) {
        // A thick red cross: the cell clicked was not the one asked.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Using the smaller side keeps the cross square in any rectangle: for 100 × 80, s = 80,
        // the arms span a 56-unit square and the pen is 11.2 wide.
        const double s = std::min(r.width(), r.height());
        const QRectF q(r.center().x() - s * 0.35, r.center().y() - s * 0.35, s * 0.7, s * 0.7);
        p.setPen(QPen(QColor(220, 0, 0), s * 0.14, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(q.topLeft(), q.bottomRight());
        p.drawLine(q.topRight(), q.bottomLeft());
        p.restore();
    });
    pim::registerPicture(QStringLiteral("orbiane:train"), [](QPainter& p, const QRectF& r) {
        // The locomotive on a black rounded plate, as the train's place around the grid.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // Shrinking by one unit keeps the plate's rounded edge inside the box; the cream inner
        // plate is inset by a further 10 % and holds the locomotive.
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.width() / 6, r.height() / 6);
        p.setBrush(QColor(255, 240, 200));
        const QRectF in = r.adjusted(r.width() * 0.1, r.height() * 0.1, -r.width() * 0.1, -r.height() * 0.1);
        p.drawRoundedRect(in, in.width() / 8, in.height() / 8);
        pim::drawEmoji(p, QString::fromUtf8("\U0001F682"), in);
        p.restore();
    });
}

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Orbiane"));
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    // Cell k is at column k % 5 and row k / 5: k = 7 gives column 2, row 1, so left = 4200 and top
    // = 2400.
    for (int k = 0; k < kCells; ++k) {
        const int left = kGridLeft + kPitch * (k % 5), top = kGridTop + kPitch * (k / 5);
        // The frame is created before its picture, so the picture lies on top of it, inset by
        // (1095 − 855) / 2 = 120 units, and only the frame's border shows around it.
        auto* f = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("tour(%1)").arg(k));
        pim::place(f, left, top, kFrame, kFrame);
        f->hide();
        m_frames[size_t(k)] = f;
        m_frameColours[size_t(k)] = kBlue;
        auto* p = new pim::PictureBox(c, QStringLiteral("Dessin1(%1)").arg(k));
        p->setBackground(Qt::white);
        p->setBorder(Qt::black, 1);
        p->setStretch(true);
        p->setCursor(Qt::PointingHandCursor);
        const int in = (kFrame - kPicture) / 2;
        pim::place(p, left + in, top + in, kPicture, kPicture);
        p->hide();
        // Cells stay hidden and disabled until startTurn shows the ones a turn uses.
        p->setEnabled(false);
        connect(p, &pim::PictureBox::clicked, this, [this, k] { cellClicked(k); });
        m_pictures[size_t(k)] = p;
    }
    for (int t = 0; t < kPlaces; ++t) {
        auto* p = new pim::PictureBox(c, QStringLiteral("loco(%1)").arg(t));
        p->setPicture(QStringLiteral("orbiane:train"));
        // The train is only a marker and does not take mouse clicks.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QRect r = trainRect(t);
        pim::place(p, r.x(), r.y(), r.width(), r.height());
        p->hide();
        m_trains[size_t(t)] = p;
    }

    m_label = new QLabel(c);
    m_label->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_label, kBlue, {}, labelFamily(), 24, true);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // placeLabel measures the cell pictures' positions, so it can only run after the loop above
    // has placed them.
    placeLabel(kLabelLeft);

    // The progress column: Forme1(0) at the bottom to Forme1(7) at the top, in a grey frame.
    auto* column = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Cadre"));
    column->setFill(QColor(150, 150, 150));
    column->setBorder(Qt::black, 1);
    pim::place(column, 10200, 2160, 840, 5520);
    for (int i = 0; i < kTurns; ++i) {
        auto* s = new pim::ShapeWidget(pim::ShapeWidget::Square, c, QStringLiteral("Forme1(%1)").arg(i));
        s->setFill(kGreen);
        s->setBorder(Qt::black, 1);
        // Square i goes up as i grows: i = 0 is at y = 2280 + 660 × 7 = 6900, at the bottom, and i
        // = 7 is at 2280.
        pim::place(s, 10320, 2280 + 660 * (kTurns - 1 - i), 600, 600);
        s->hide();
        m_progress[size_t(i)] = s;
    }

    pim::PictureBox* ear = createEar(300, 7800, 960, 960);
    // The base class's ear handler is replaced by earPressed, which adds this window's checks and
    // plays the whole instruction.
    disconnect(ear, &pim::PictureBox::clicked, this, &pim::GameWindow::earClicked);
    connect(ear, &pim::PictureBox::clicked, this, &GameWindow::earPressed);
    createEndButtons(QRect(8280, 8040, 1680, 540), QRect(10200, 8040, 1560, 540), true);
    m_abandon = addTopAction(QStringLiteral("Abandonner"), QStringLiteral("Abandonner"), [this] { abandonClicked(); });

    // Timer 1 stops itself on its first tick, so it acts once; cellClicked sets it to 2 s after a
    // right answer and 5 s after a wrong one before starting the next turn.
    m_minuterie1 = new pim::WindowTimer(this, 2000, QStringLiteral("Minuterie1"));
    m_minuterie1->onTick([this] {
        m_minuterie1->stop();
        startTurn();
    });
    m_minuterie2 = new pim::WindowTimer(this, 1500, QStringLiteral("Minuterie2"));
    m_minuterie2->onTick([this] {
        m_minuterie2->stop();
        // The game may have ended during the 1.5 s wait, so nothing plays then.
        if (!m_game.over() && settings().sound == 1)
            pim::PlaySoundsInOrder(fullInstruction(m_game.gameSettings().game, m_game.turn(), m_game.turnNumber()), this);
    });
    // Timers 3 and 4 chain each other at half-second steps: walkShow starts timer 4 and walkHide
    // starts timer 3 again.
    m_minuterie3 = new pim::WindowTimer(this, 500, QStringLiteral("Minuterie3"));
    m_minuterie3->onTick([this] { walkShow(); });
    m_minuterie4 = new pim::WindowTimer(this, 500, QStringLiteral("Minuterie4"));
    m_minuterie4->onTick([this] { walkHide(); });
}

QString GameWindow::instructionSound() const {
    const QStringList files = fullInstruction(m_game.gameSettings().game, m_game.turn(), m_game.turnNumber());
    // value(0) yields an empty string when the instruction has no files.
    return files.value(0);
}

void GameWindow::earPressed() {
    pim::PictureBox* e = ear();
    // The ear does nothing while it is disabled, when sound is off, or before the first turn (turn
    // number 0). Otherwise it disables itself and starts minson() before playing.
    if (!e || !e->isEnabled() || settings().sound != 1 || m_game.turnNumber() == 0)
        return;
    e->setEnabled(false);
    minson()->start();
    pim::PlaySoundsInOrder(fullInstruction(m_game.gameSettings().game, m_game.turn(), m_game.turnNumber()), this);
}

void GameWindow::placeLabel(int left) {
    const int width = left == kLabelLeftGame0 ? 2400 : 7200;
    const int height = left == kLabelLeftGame0 ? 1680 : 960;
    // Placed from the design values scaled as the window is now.
    const double rx = double(m_pictures[1]->x() - m_pictures[0]->x()) / pim::px(kPitch);
    const double ry = m_pictures[5]->y() - m_pictures[0]->y() > 0
                          ? double(m_pictures[5]->y() - m_pictures[0]->y()) / pim::px(kPitch)
                          : rx;
    m_label->setGeometry(int(pim::px(left) * rx), int(pim::px(60) * ry), int(pim::px(width) * rx),
                         int(pim::px(height) * ry));
}

void GameWindow::setFrame(int c, const QColor& border, bool shown) {
    // The colour is recorded before the border is drawn, because the walk and the answer code test
    // m_frameColours to decide which frames they may touch.
    m_frameColours[size_t(c)] = border;
    // The border is a twelfth of the frame's width, but never below 4: 96 pixels give 8 and 36
    // give 4.
    m_frames[size_t(c)]->setBorder(border, std::max(4, m_frames[size_t(c)]->width() / 12));
    m_frames[size_t(c)]->setVisible(shown);
}

void GameWindow::setCellsEnabled(bool enabled) {
    for (pim::PictureBox* p : m_pictures)
        p->setEnabled(enabled);
}

void GameWindow::startGame() {
    stopGameTimers();
    m_walk.stop();
    m_abandon->setEnabled(true);
    setEndButtonsVisible(false);
    m_label->clear();
    for (pim::ShapeWidget* s : m_progress) {
        s->hide();
        s->setFill(kGreen);
    }
    for (int k = 0; k < kCells; ++k) {
        m_pictures[size_t(k)]->hide();
        setFrame(k, kBlue, false);
    }
    for (pim::PictureBox* t : m_trains)
        t->hide();
    setWindowTitle(QStringLiteral("Orbiane"));
    // Without a pupil, the game is started and abandoned at once, so endGame shows "Abandon" and
    // hands on no result.
    if (!askPupil()) {
        m_game.start(settings());
        m_game.abandon();
        endGame();
        return;
    }
    if (pim::app().printerOption == 6)
        setWindowTitle(QStringLiteral("Bonjour ") + pim::app().pupilName);
    m_game.start(settings());
    startTurn();
}

// Every turn begins by undoing the previous one: pictures are cleared and disabled, frames go back
// to hidden blue, and all trains are hidden.
void GameWindow::startTurn() {
    // The timers of the last turn, and its walk, stop here.
    m_minuterie1->stop();
    m_minuterie2->stop();
    m_minuterie3->stop();
    m_minuterie4->stop();
    m_walk.stop();
    m_label->clear();
    placeLabel(kLabelLeft);
    for (int k = 0; k < kCells; ++k) {
        m_pictures[size_t(k)]->setPicture(QString());
        m_pictures[size_t(k)]->hide();
        m_pictures[size_t(k)]->setEnabled(false);
        setFrame(k, kBlue, false);
    }
    for (pim::PictureBox* t : m_trains)
        t->hide();
    if (ear())
        ear()->setEnabled(settings().sound == 1);
    // nextTurn returns false after the eighth turn, and the game then ends here.
    if (!m_game.nextTurn()) {
        endGame();
        return;
    }
    const int g = m_game.gameSettings().game;
    const Turn& t = m_game.turn();
    const bool sound = settings().sound == 1;
    const bool first = m_game.turnNumber() == 1;
    // Only cells shown this way can be clicked; the rest stay disabled.
    const auto showCell = [this](int k) {
        m_pictures[size_t(k)]->show();
        m_pictures[size_t(k)]->setEnabled(true);
    };
    switch (g) {
    case FrontBehind:
        placeLabel(kLabelLeftGame0);
        // In game 0 the turn gives the train's place and the five queue cells, and referenceCell()
        // turns the queue position into a grid cell.
        m_trains[size_t(t.train)]->show();
        for (int k : t.queue)
            showCell(k);
        setFrame(t.referenceCell(), kBlue, true);
        m_label->setText(t.label);
        break;
    case RightLeft:
    case AboveBelow:
        for (int k = 0; k < kCells; ++k)
            showCell(k);
        m_label->setText(t.label);
        setFrame(t.reference, kBlue, true);
        break;
    case BeforeAfter:
        // Game 3 shows cells 0 up to the last cell of the turn (4 for one line, 24 otherwise) and
        // returns before the common sound step. The full instruction plays at once on turn 1 only;
        // later turns get their position word at the end of the walk.
        for (int k = 0; k <= t.last; ++k)
            showCell(k);
        m_label->setText(t.label);
        if (sound && first)
            pim::PlaySoundsInOrder(fullInstruction(g, t, 1), this);
        m_walk.start(t.reference);
        m_minuterie3->start();
        return;
    default:
        m_label->setText(QStringLiteral("?"));
        // Game 4 fills cells 0–14 with the objects. With sound on, the label stays "?" and the
        // spoken instruction names the pair on every turn. Without sound, the two framed cells
        // first and first + 2 and the written label show it.
        for (int k = 0; k < kObjects; ++k) {
            m_pictures[size_t(k)]->setPicture(rewardPicture(k));
            showCell(k);
        }
        if (!sound) {
            setFrame(t.first, kBlue, true);
            setFrame(t.first + 2, kBlue, true);
            m_label->setText(t.label);
        } else {
            pim::PlaySoundsInOrder(fullInstruction(g, t, m_game.turnNumber()), this);
        }
        return;
    }
    // In games 0–2, the first turn plays the full instruction after the 1.5 s of timer 2, and
    // later turns play only the position word.
    if (sound) {
        if (first)
            m_minuterie2->start();
        else
            pim::PlaySound(wordSound(g, t.direction), true);
    }
}

void GameWindow::walkShow() {
    // One step of the walk: the frame of k shows for half a second.
    m_minuterie3->stop();
    const int k = m_walk.show();
    // Show returns −1 once the walk has been stopped, which ends the chain of timers.
    if (k < 0)
        return;
    // Only a blue frame is shown by the walk; a yellow or red answer frame keeps its colour.
    if (m_frameColours[size_t(k)] == kBlue)
        setFrame(k, kBlue, true);
    m_minuterie4->start();
}

void GameWindow::walkHide() {
    m_minuterie4->stop();
    const int k = m_walk.hide();
    if (k < 0)
        return;
    // A frame that tells an answer (yellow or red) stays as it is.
    if (m_frameColours[size_t(k)] == kBlue)
        setFrame(k, kBlue, false);
    // Until the walk has passed the reference, each cell is shown for half a second and then
    // hidden for half a second.
    if (!m_walk.finished()) {
        m_minuterie3->start();
        return;
    }
    const Turn& t = m_game.turn();
    // When the walk is over, the reference's frame stays on unless an answer has already coloured
    // it.
    if (m_frameColours[size_t(t.reference)] == kBlue)
        setFrame(t.reference, kBlue, true);
    // Turn 1 already heard the full instruction when the turn started, so only later turns hear
    // the word here.
    if (settings().sound == 1 && m_game.turnNumber() != 1)
        pim::PlaySound(wordSound(BeforeAfter, t.direction), true);
}

void GameWindow::cellClicked(int c) {
    const Game::Answer r = m_game.click(c);
    // The Game ignores clicks made when no answer is expected, for example during the pause
    // between turns.
    if (r == Game::Answer::Ignored)
        return;
    // After an answer, all cells are disabled until the next turn. The clicked frame turns yellow
    // here, and a wrong answer later repaints it red.
    setCellsEnabled(false);
    setFrame(c, kYellow, true);
    const int n = m_game.turnNumber();
    // Turn n fills progress square n − 1; the clamp keeps the index within 0 to 7.
    pim::ShapeWidget* square = m_progress[size_t(std::clamp(n - 1, 0, kTurns - 1))];
    if (r == Game::Answer::Right) {
        square->setFill(kGreen);
        square->show();
        // A reward is only drawn after a right answer in games 0 to 3, so in game 4 the object
        // stays in the cell.
        if (m_game.reward() >= 0)
            m_pictures[size_t(c)]->setPicture(rewardPicture(m_game.reward()));
        m_label->setText(QStringLiteral("Bravo"));
        m_minuterie1->setInterval(2000);
        m_minuterie1->start();
        return;
    }
    const Turn& t = m_game.turn();
    m_pictures[size_t(c)]->setPicture(QStringLiteral("orbiane:faux"));
    m_label->setText(QStringLiteral("Erreur"));
    square->setFill(kRed);
    square->show();
    // A wrong answer in game 4 also shows the pair's frames, so the pupil sees which cells the
    // answer lay between.
    if (m_game.gameSettings().game == Between) {
        setFrame(t.first, kBlue, true);
        setFrame(t.first + 2, kBlue, true);
    }
    setFrame(c, kRed, true);
    // The expected cell is framed in yellow next to the red wrong one, and this stays on screen
    // for the 5 s before the next turn.
    setFrame(t.expected, kYellow, true);
    m_minuterie1->setInterval(5000);
    m_minuterie1->start();
}

void GameWindow::abandonClicked() {
    // Once the game is over, the menu item does nothing, so endGame cannot run twice.
    if (m_game.over())
        return;
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    // Every game timer stops: no turn starts and no walk goes on after the end.
    stopGameTimers();
    m_walk.stop();
    m_label->setText(m_game.abandoned() ? QStringLiteral("Abandon") : QStringLiteral("Fin"));
    // Nothing of the last turn stays on screen.
    for (int k = 0; k < kCells; ++k) {
        m_pictures[size_t(k)]->hide();
        setFrame(k, kBlue, false);
    }
    for (pim::PictureBox* t : m_trains)
        t->hide();
    setCellsEnabled(false);
    if (ear())
        ear()->setEnabled(false);
    m_abandon->setEnabled(false);
    setEndButtonsVisible(true);
    // An abandoned game leaves the end buttons on screen but builds no result.
    if (m_game.abandoned())
        return;
    const int g = m_game.gameSettings().game;
    // Words and evaluations are copied here and captured by value, so the sheet can be built later
    // with the pupil current at that time.
    const auto words = m_game.words();
    const auto evaluations = m_game.evaluations();
    const int s = m_game.successes();
    pim::GameResult result;
    result.won = m_game.won();
    result.score = s;
    result.handoff = handOff(g);
    result.sheet = [g, words, evaluations, s] {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.game = g;
        d.words = words;
        d.evaluations = evaluations;
        d.successes = s;
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

}  // namespace orbiane
