/*
 * Builds every widget of the window once, hidden, and then drives one game at a time through the
 * Game object. startGame resets the display, asks for the pupil and calls nextTurn. nextTurn
 * clears the board, lets Game draw the turn, shows the pictures or rows for its kind and starts
 * the sounds, either at once or through a timer. Clicks on pictures and row buttons go to Game,
 * whose Answer sets the frames, bands, message and gauge; Minuterie1 then calls nextTurn again
 * until Game reports the end and endGame hands over the result. m_over stops every handler once no
 * game is running.
 */
#include "gamewindow.h"

#include "units.h"

#include <QAction>

namespace auribel {

namespace {
// Board geometry in the units pim::place takes: the first picture's left and top, the step between
// pictures, a picture's side, and how far a frame reaches beyond its picture.
constexpr int kLeft = 2400, kTop = 360, kPitch = 1440, kSide = 1140, kFrameMargin = 90;
const QColor kGround(200, 228, 255);
const QColor kYellow(255, 220, 0);
const QColor kRed(230, 0, 0);
const QColor kGreen(0, 190, 60);
const QColor kBlue(0, 0, 200);

// Positions are read row by row, five to a row: k = 7 is row 1, column 2, at left 2400 + 2 × 1440
// = 5280 and top 360 + 1440 = 1800.
int pictureLeft(int k) { return kLeft + kPitch * (k % kColumns); }
int pictureTop(int k) { return kTop + kPitch * (k / kColumns); }
}  // namespace

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Auribel"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(kGround);
    QWidget* c = client();

    // The bands of the order game lie under the rows 0–2.
    for (int row = 0; row < kOrderRows; ++row) {
        // The bands are created before the pictures, so as earlier Qt siblings they are drawn
        // beneath them.
        auto* b = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Forme3(%1)").arg(row));
        b->setFill(kYellow);
        b->setBorder(Qt::black, 1);
        // Each band starts at 840 and ends 120 past the last column, reaching 120 above and below
        // its row of pictures.
        pim::place(b, 840, pictureTop(row * kColumns) - 120, kLeft + kPitch * 4 + kSide + 120 - 840, kSide + 240);
        b->hide();
        m_bands[size_t(row)] = b;
    }
    for (int i = 0; i < 2; ++i) {
        auto* l = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("ligne1(%1)").arg(i));
        l->setFill(Qt::black);
        l->setBorder(Qt::black, 1);
        // The bar is centred in the gap between order rows i and i + 1. For i = 0 the gap runs
        // from 1500 to 1800, so the 30-high bar spans 1635 to 1665.
        pim::place(l, 840, pictureTop((i + 1) * kColumns) - (kPitch - kSide) / 2 - 15,
                   kLeft + kPitch * 4 + kSide + 120 - 840, 30);
        l->hide();
        m_lines[size_t(i)] = l;
    }

    for (int k = 0; k < kPictures; ++k) {
        // Each frame is made just before its picture, so it lies under it and only its 90-wide
        // margin shows.
        auto* f = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("tour(%1)").arg(k));
        f->setBorder(kBlue, 5);
        pim::place(f, pictureLeft(k) - kFrameMargin, pictureTop(k) - kFrameMargin, kSide + 2 * kFrameMargin,
                   kSide + 2 * kFrameMargin);
        f->hide();
        m_frames[size_t(k)] = f;

        auto* p = new pim::PictureBox(c, QStringLiteral("Dessin1(%1)").arg(k));
        p->setBackground(Qt::white);
        p->setCursor(Qt::PointingHandCursor);
        pim::place(p, pictureLeft(k), pictureTop(k), kSide, kSide);
        p->hide();
        // Pictures start disabled; nextTurn enables only those that the turn's kind lets the child
        // click.
        p->setEnabled(false);
        connect(p, &pim::PictureBox::clicked, this, [this, k] { pictureClicked(k); });
        m_pictures[size_t(k)] = p;
    }

    for (int row = 0; row < kOrderRows; ++row) {
        auto* b = new QPushButton(QString::number(row + 1), c);
        b->setObjectName(QStringLiteral("Commande1(%1)").arg(row));
        b->setFont(pim::boldFont(QStringLiteral("Comic Sans MS"), 20));
        b->setFocusPolicy(Qt::NoFocus);
        // The 660-high button is centred on its row: 240 below the picture's top puts its middle
        // at 570, half of the 1140 side.
        pim::place(b, 1080, pictureTop(row * kColumns) + 240, 900, 660);
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, row] { rowChosen(row); });
        m_rowButtons[size_t(row)] = b;
    }

    // The turn gauge: eight squares from the bottom up.
    auto* gauge = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Forme2"));
    gauge->setFill(Qt::white);
    gauge->setBorder(Qt::black, 2);
    pim::place(gauge, 10680, 1800, 720, kTurns * 600 + 120);
    for (int i = 0; i < kTurns; ++i) {
        auto* s = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Forme1(%1)").arg(i));
        s->setFill(kGreen);
        s->setBorder(Qt::black, 1);
        // Squares fill from the bottom: turn 1 (i = 0) has its top at 6120 and turn 8 at 1920,
        // inside the gauge box that spans 1800 to 6720.
        pim::place(s, 10800, 1860 + (kTurns - 1 - i) * 600 + 60, 480, 480);
        s->hide();
        m_squares[size_t(i)] = s;
    }

    createEar(10560, 240, 960, 960);
    // The ear's click is taken from the base window's handler and given to listen.
    disconnect(ear(), &pim::PictureBox::clicked, this, &pim::GameWindow::earClicked);
    connect(ear(), &pim::PictureBox::clicked, this, &GameWindow::listen);

    m_message = new QLabel(c);
    m_message->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_message, kBlue, kGround, QStringLiteral("Comic Sans MS"), 24, true);
    m_message->setAlignment(Qt::AlignCenter);
    pim::place(m_message, 2400, 7620, 4800, 780);

    createEndButtons(QRect(7680, 7680, 1560, 600), QRect(9720, 7680, 1560, 600), false);

    m_abandon = addTopAction(QStringLiteral("Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });

    // Minuterie1 moves to the next turn after an answer, Minuterie2 delays the first turn's
    // sounds, and Minuterie5 delays the names of later Ordre turns.
    m_minuterie1 = new pim::WindowTimer(this, 3000, QStringLiteral("Minuterie1"));
    m_minuterie1->onTick([this] { nextTurn(); });
    m_minuterie2 = new pim::WindowTimer(this, 1500, QStringLiteral("Minuterie2"));
    m_minuterie2->onTick([this] { firstTurnSounds(); });
    m_minuterie5 = new pim::WindowTimer(this, 1000, QStringLiteral("Minuterie5"));
    m_minuterie5->onTick([this] { orderSounds(); });
}

void GameWindow::startGame() {
    // Timers left over from a previous game are stopped before the state is reset.
    stopGameTimers();
    m_over = false;
    m_abandon->setEnabled(true);
    for (auto* l : m_lines)
        l->hide();
    setRowButtonsVisible(false);
    setEndButtonsVisible(false);
    m_message->clear();
    for (auto* s : m_squares) {
        s->hide();
        s->setFill(kGreen);
    }
    // pictureClicked and rowChosen change this interval after answers, so each game starts back at
    // 3000.
    m_minuterie1->setInterval(3000);
    m_game.start(choice().game, choice().named, choice().orientation);

    // The caption greets the child of this game only: no name, no greeting.
    setWindowTitle(QStringLiteral("Auribel"));
    // Without a pupil the game ends as abandoned, which shows the end buttons but produces no
    // result.
    if (!askPupil()) {
        m_game.abandon();
        endGame();
        return;
    }
    if (pim::app().printerOption == 6)
        setWindowTitle(QStringLiteral("Bonjour ") + pim::app().pupilName);
    nextTurn();
}

void GameWindow::nextTurn() {
    // Each turn starts from a blank board: every picture emptied, hidden and disabled, every frame
    // reset to blue and hidden, bands and row buttons hidden, and minson() stopped.
    stopGameTimers();
    m_message->clear();
    for (int k = 0; k < kPictures; ++k) {
        m_pictures[size_t(k)]->setPicture(QString());
        m_pictures[size_t(k)]->hide();
        m_pictures[size_t(k)]->setEnabled(false);
        m_frames[size_t(k)]->setBorder(kBlue, 5);
        m_frames[size_t(k)]->hide();
    }
    for (auto* b : m_bands)
        b->hide();
    setRowButtonsVisible(false);
    minson()->stop();
    // Re-enabled here because listen disables the ear after one replay.
    ear()->setEnabled(true);
    // Game refuses a ninth turn or an abandoned game, and the window then ends instead of drawing.
    if (!m_game.nextTurn()) {
        endGame();
        return;
    }
    const bool first = m_game.turn() == 1;
    switch (m_game.kind()) {
    case Dictee:
        for (int k = 0; k < kPictures; ++k) {
            m_pictures[size_t(k)]->setPicture(boardPicture(k));
            m_pictures[size_t(k)]->show();
            m_pictures[size_t(k)]->setEnabled(true);
        }
        break;
    case Intrus:
        // Intrus shows only the five pictures of the drawn line; the other twenty slots stay
        // hidden.
        for (int k : m_game.line()) {
            m_pictures[size_t(k)]->setPicture(boardPicture(k));
            m_pictures[size_t(k)]->show();
            m_pictures[size_t(k)]->setEnabled(true);
        }
        break;
    default: {
        // Ordre reuses the first five slots of board rows 0–2 (slot row × 5 + i). They stay
        // disabled because the answer is given with a row button.
        const OrderBoard& b = m_game.orderBoard();
        for (int row = 0; row < kOrderRows; ++row)
            for (int i = 0; i < kOrderLength; ++i) {
                pim::PictureBox* p = m_pictures[size_t(row * kColumns + i)];
                p->setPicture(boardPicture(b.rows[size_t(row)][size_t(i)]));
                p->show();
                p->setEnabled(false);
            }
        for (auto* l : m_lines)
            l->show();
        break;
    }
    }
    // The first turn waits before the instruction and names, later Ordre turns wait before the
    // names, and later Dictée and Intrus turns speak the names at once.
    if (first)
        m_minuterie2->start();
    else if (m_game.kind() == Ordre)
        m_minuterie5->start();
    else
        playNames();
}

void GameWindow::playNames() {
    for (int p : m_game.spoken()) {
        // Checked before each name, so nothing more is spoken once the game has ended.
        if (m_over)
            return;
        pim::PlaySound(nameSound(p), true);
    }
}

void GameWindow::firstTurnSounds() {
    // Each timer handler stops its own timer, so one start leads to one playing of the sounds.
    m_minuterie2->stop();
    if (m_over)
        return;
    pim::PlaySound(instructionSound(), true);
    if (m_game.kind() == Ordre)
        orderSounds();
    else
        playNames();
}

void GameWindow::orderSounds() {
    m_minuterie5->stop();
    if (m_over)
        return;
    playNames();
    // The row buttons appear only after the names and only while the turn still waits, so an Ordre
    // turn cannot be answered before it has been heard.
    if (!m_over && m_game.waiting())
        setRowButtonsVisible(true);
}

void GameWindow::listen() {
    // A disabled ear means this turn has already been replayed; nextTurn enables it again.
    if (!ear()->isEnabled() || m_over)
        return;
    ear()->setEnabled(false);
    // The ear says the whole turn: the timers that were about to say it have nothing left to do.
    m_minuterie2->stop();
    m_minuterie5->stop();
    pim::PlaySound(instructionSound(), true);
    if (m_game.kind() == Ordre)
        orderSounds();
    else
        playNames();
    minson()->start();
}

void GameWindow::pictureClicked(int k) {
    if (m_over || k < 0 || k >= kPictures)
        return;
    // Game decides whether the click counts; a refused click leaves the display as it was.
    const Game::Answer a = m_game.clickPicture(k);
    if (!a.taken)
        return;
    m_frames[size_t(k)]->setBorder(a.right ? kYellow : kRed, 5);
    m_frames[size_t(k)]->show();
    if (!a.right)
        m_pictures[size_t(k)]->setPicture(wrongPicture());
    m_message->setText(a.right ? QStringLiteral("Bravo") : QStringLiteral("Erreur"));
    // An Intrus turn takes a single click, so all its pictures are disabled at once.
    if (m_game.kind() == Intrus)
        setPicturesEnabled(false);
    // A Dictée turn that still lacks clicks stops here, with its pictures still clickable.
    if (!a.turnOver)
        return;
    // The turn is decided: the pictures wait for the next one.
    setPicturesEnabled(false);
    // After a wrong Intrus click the real intruder is framed in yellow, and the pause grows from
    // 2000 to 5000. A won Dictée turn moves on after 1000, and a lost one keeps the interval
    // already set.
    if (m_game.kind() == Intrus) {
        if (!a.right) {
            m_frames[size_t(m_game.intruder())]->setBorder(kYellow, 5);
            m_frames[size_t(m_game.intruder())]->show();
        }
        m_minuterie1->setInterval(a.won ? 2000 : 5000);
    } else if (a.won) {
        m_minuterie1->setInterval(1000);
    }
    showTurnResult(a.won);
    m_minuterie1->start();
}

void GameWindow::rowChosen(int row) {
    if (m_over)
        return;
    const Game::Answer a = m_game.chooseRow(row);
    if (!a.taken)
        return;
    // The buttons are hidden so no second row can be chosen. A wrong choice shows its own band in
    // red and the right row's band in yellow.
    setRowButtonsVisible(false);
    m_bands[size_t(row)]->setFill(a.right ? kYellow : kRed);
    m_bands[size_t(row)]->show();
    if (!a.right) {
        const int right = m_game.orderBoard().rightRow;
        m_bands[size_t(right)]->setFill(kYellow);
        m_bands[size_t(right)]->show();
    }
    m_message->setText(a.right ? QStringLiteral("Bravo") : QStringLiteral("Erreur"));
    showTurnResult(a.won);
    m_minuterie1->setInterval(a.won ? 2000 : 5000);
    m_minuterie1->start();
}

void GameWindow::showTurnResult(bool won) {
    // Turn n paints gauge square n − 1.
    pim::ShapeWidget* s = m_squares[size_t(m_game.turn() - 1)];
    s->setFill(won ? kGreen : kRed);
    s->show();
}

void GameWindow::abandon() {
    if (m_over)
        return;
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    // Ends both a finished and an abandoned game: timers and sound stop, m_over blocks every
    // handler, and the end buttons appear.
    stopGameTimers();
    minson()->stop();
    m_over = true;
    m_message->setText(m_game.abandoned() ? QStringLiteral("Abandon") : QStringLiteral("Fin"));
    setPicturesEnabled(false);
    setRowButtonsVisible(false);
    ear()->setEnabled(false);
    m_abandon->setEnabled(false);
    setEndButtonsVisible(true);
    // An abandoned game reports nothing to finishGame.
    if (m_game.abandoned())
        return;

    const int kind = m_game.kind();
    const int successes = m_game.successes();
    // The records are copied into the sheet lambda by value, so the sheet shows this game's turns
    // even if it is built after another game has started.
    const auto records = m_game.records();
    pim::GameResult result;
    // won() holds only with eight successes out of eight.
    result.won = m_game.won();
    result.score = successes;
    result.handoff = handOff(kind);
    result.sheet = [kind, successes, records] {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.kind = kind;
        d.successes = successes;
        d.records = records;
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

void GameWindow::setPicturesEnabled(bool enabled) {
    for (pim::PictureBox* p : m_pictures)
        p->setEnabled(enabled);
}

void GameWindow::setRowButtonsVisible(bool visible) {
    for (QPushButton* b : m_rowButtons)
        b->setVisible(visible);
}

}  // namespace auribel
