/*
 * Builds the game screen and runs one game at a time over the Game object m_game. The constructor
 * creates the widgets part by part, with later parts lying over earlier ones, and hides what a
 * turn does not need. startGame resets the screen, asks the pupil's name and calls startTurn,
 * which takes the next turn from m_game and enables the controls of its mode. A click reaches
 * answerGiven, which has m_game judge it; judge shows the reward or the correction and starts
 * m_minut, whose tick calls startTurn again until m_game has no turn left and endGame hands the
 * result on. m_over blocks answers and ticks between games.
 */
#include "gamewindow.h"

#include "units.h"

#include <cmath>

namespace pesolin {

namespace {
// Two columns of nine places, from the top; the lines run between them, one per row.
constexpr int kColumnLeft[2] = {3240, 6840};
// The column spans 180 to 8820 down the window; row 8 from placeTop starts at 300 + 930 * 8 = 7740
// and ends at 7740 + 840 = 8580, inside it, and the 90 left between rows keeps the pictures apart.
constexpr int kColumnTop = 180, kColumnWidth = 1440, kColumnHeight = 8640;
constexpr int kPlaceTop = 300, kPlacePitch = 930, kPlaceSide = 840;
// The reward places sit on a ring of radius kRewardRadius round this centre; kRewardSide is the
// side of one place.
constexpr int kRewardCentreX = 10200, kRewardCentreY = 2160, kRewardRadius = 1080, kRewardSide = 690;

// The correspondence lines run between the columns.
constexpr int kLinesLeft = kColumnLeft[0] + kColumnWidth, kLinesWidth = kColumnLeft[1] - kLinesLeft;

// Top of place row i: row 0 at 300, row 1 at 1230, one pitch of 930 further down.
int placeTop(int i) { return kPlaceTop + kPlacePitch * i; }
}  // namespace

// The build calls run in stacking order, since a widget created later lies above its earlier
// siblings; so the reward places sit over their circle. The timer is built last, and judge
// replaces its interval before each start.
GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Pesolin"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(QColor(200, 255, 200));
    buildQuestionArea();
    buildColumns();
    buildYesNo();
    buildRewards();
    buildPictureStore();
    buildButtons();
    m_minut = new pim::WindowTimer(this, 2000, QStringLiteral("Minut"));
    // Each tick ends the pause after a judged answer and moves on to the next turn.
    m_minut->onTick([this] { nextTurnTick(); });
}

void GameWindow::buildQuestionArea() {
    QWidget* c = client();
    // The question area, in its magenta rounded frame.
    auto* area = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("Cadre"));
    area->setFill(QColor(255, 240, 255));
    area->setBorder(QColor(255, 0, 255), 5);
    pim::place(area, 180, 240, 2760, 8400);
    m_question = new QLabel(QStringLiteral("?"), c);
    m_question->setObjectName(QStringLiteral("Label1"));
    pim::styleLabel(m_question, QColor(200, 0, 0), QColor(255, 240, 255), QStringLiteral("Times New Roman"), 24, true);
    m_question->setAlignment(Qt::AlignCenter);
    pim::place(m_question, 600, 840, 840, 840);
    // Both faces share one place; face 0, the neutral one, is shown at first, and showFace
    // switches between them.
    const QString faces[2] = {neutralFace(), happyFace()};
    for (int f = 0; f < 2; ++f) {
        auto* p = new pim::PictureBox(c, QStringLiteral("tete(%1)").arg(f));
        p->setPicture(faces[f]);
        // Transparent to the mouse, so a click on the face falls through to what lies beneath.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, 1440, 480, 1200, 1200);
        p->setVisible(f == 0);
        m_faces[size_t(f)] = p;
    }
    m_quoi = new pim::PictureBox(c, QStringLiteral("quoi"));
    m_quoi->setPicture(blankPicture());
    m_quoi->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_quoi, 720, 1920, 1500, 1500);
    // Three notion icons stacked down the frame, 1560 apart: icon 2 starts at 3780 + 3120 = 6900.
    // Each hand sits to the right of its icon, 240 lower, and judge shows it to point at the
    // expected notion.
    for (int k = 0; k < 3; ++k) {
        auto* icon = new pim::PictureBox(c, QStringLiteral("cons(%1)").arg(k));
        icon->setPicture(notionPicture(k));
        icon->setCursor(Qt::PointingHandCursor);
        pim::place(icon, 420, 3780 + 1560 * k, 1320, 1320);
        icon->hide();
        // k is captured by value, so icon k reports notion k; the icons stay hidden until a turn
        // in IconMode.
        connect(icon, &pim::PictureBox::clicked, this, [this, k] { iconClicked(k); });
        m_cons[size_t(k)] = icon;
        auto* hand = new pim::PictureBox(c, QStringLiteral("main(%1)").arg(k));
        hand->setPicture(handPicture());
        hand->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(hand, 1800, 3780 + 1560 * k + 240, 960, 840);
        hand->hide();
        m_hands[size_t(k)] = hand;
    }
}

void GameWindow::buildColumns() {
    QWidget* c = client();
    // The two columns: a click on the frame or on a picture answers the column.
    for (int col = 0; col < 2; ++col) {
        // The frame is 150 larger than its column on each side; judge shows it round the expected
        // column, and startTurn shows the left one in blue for an icon turn.
        auto* frame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Forme2(%1)").arg(col));
        frame->setBorder(QColor(255, 0, 0), 6);
        pim::place(frame, kColumnLeft[col] - 150, kColumnTop - 150, kColumnWidth + 300, kColumnHeight + 300);
        frame->hide();
        m_forme2[size_t(col)] = frame;

        // The column starts disabled; setAnswersEnabled turns it on only for a ColumnMode turn.
        auto* column = new pim::ClickLabel(QString(), c, QStringLiteral("Colonne(%1)").arg(col));
        column->setStyleSheet(QStringLiteral("QLabel { background: white; border: 3px solid #404040; }"));
        column->setCursor(Qt::PointingHandCursor);
        pim::place(column, kColumnLeft[col], kColumnTop, kColumnWidth, kColumnHeight);
        column->setEnabled(false);
        connect(column, &pim::ClickLabel::clicked, this, [this, col] { columnClicked(col); });
        m_columns[size_t(col)] = column;

        // A reference to the places of this column: m_prem on the left, m_deux on the right.
        auto& places = col == 0 ? m_prem : m_deux;
        for (int i = 0; i < kPlaces; ++i) {
            auto* p = new pim::PictureBox(c, QStringLiteral("%1(%2)").arg(col == 0 ? "prem" : "deux").arg(i));
            p->setPicture(blankPicture());
            p->setCursor(Qt::PointingHandCursor);
            // Centred in the column: 3240 + (1440 - 840) / 2 = 3540 for the left column.
            pim::place(p, kColumnLeft[col] + (kColumnWidth - kPlaceSide) / 2, placeTop(i), kPlaceSide, kPlaceSide);
            p->setEnabled(false);
            // A picture answers for its column, as the frame does, so a click anywhere in the
            // column gives the same answer.
            connect(p, &pim::PictureBox::clicked, this, [this, col] { columnClicked(col); });
            places[size_t(i)] = p;
        }
    }
    // The correspondence lines between the columns, one per row.
    for (int i = 0; i < kPlaces; ++i) {
        auto* l = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("ligne(%1)").arg(i));
        l->setFill(QColor(0, 0, 170));
        l->setBorder(QColor(0, 0, 170), 1);
        // A bar 60 high centred on row i: for row 0, 300 + 420 - 30 = 690. It spans the gap from
        // the left column's right edge at 4680 to the right column, 2160 wide.
        pim::place(l, kLinesLeft, placeTop(i) + kPlaceSide / 2 - 30, kLinesWidth, 60);
        l->hide();
        m_lines[size_t(i)] = l;
    }
}

void GameWindow::buildYesNo() {
    QWidget* c = client();
    // "OUI" in its green frame and "NON" in its red one, between the columns.
    const auto yesNo = [&](const QString& caption, const QColor& colour, int top, pim::ShapeWidget*& frame) {
        frame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Cadre") + caption);
        frame->setFill(colour.lighter(170));
        frame->setBorder(colour, 5);
        // The frame is inset 240 from each edge of the gap and starts 150 above the button, so
        // OUI's frame covers 2850 to 3870 around its 720-high button.
        pim::place(frame, kLinesLeft + 240, top - 150, kLinesWidth - 480, 1020);
        frame->hide();
        auto* b = new QPushButton(caption, c);
        b->setObjectName(caption);
        b->setFont(pim::boldFont(QStringLiteral("Arial"), 20));
        b->setFocusPolicy(Qt::NoFocus);
        pim::place(b, kLinesLeft + 420, top, kLinesWidth - 840, 720);
        b->hide();
        return b;
    };
    m_oui = yesNo(QStringLiteral("OUI"), QColor(0, 160, 0), 3000, m_ouiFrame);
    m_non = yesNo(QStringLiteral("NON"), QColor(220, 0, 0), 4800, m_nonFrame);
    // Connected once both buttons exist; true for OUI, false for NON.
    connect(m_oui, &QPushButton::clicked, this, [this] { yesNoClicked(true); });
    connect(m_non, &QPushButton::clicked, this, [this] { yesNoClicked(false); });
}

void GameWindow::buildRewards() {
    QWidget* c = client();
    // The reward circle: one place per success, round the circle.
    auto* circle = new pim::ShapeWidget(pim::ShapeWidget::Circle, c, QStringLiteral("Cercle"));
    circle->setFill(rewardGround());
    circle->setBorder(QColor(200, 150, 0), 3);
    // Wide enough for the ring plus a whole place beyond it and a margin: 2 * 1080 + 690 + 300 =
    // 3150.
    const int diameter = 2 * kRewardRadius + kRewardSide + 300;
    pim::place(circle, kRewardCentreX - diameter / 2, kRewardCentreY - diameter / 2, diameter, diameter);
    for (int i = 0; i < kTurns; ++i) {
        // Starts at -pi/2, the top of the circle because screen y grows downward, and steps
        // clockwise, so the first success lands at the top. The place at angle 0 has its left edge
        // at 10200 + 1080 - 345 = 10935.
        const double angle = -M_PI / 2 + 2 * M_PI * i / kTurns;
        auto* p = new pim::PictureBox(c, QStringLiteral("Dessin1(%1)").arg(i));
        p->setPicture(blankPicture());
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, kRewardCentreX + int(std::lround(kRewardRadius * std::cos(angle))) - kRewardSide / 2,
                   kRewardCentreY + int(std::lround(kRewardRadius * std::sin(angle))) - kRewardSide / 2, kRewardSide,
                   kRewardSide);
        m_rewards[size_t(i)] = p;
    }
}

// Hidden boxes holding each kind picture and the blank, kept as children of the client area and
// never shown here.
void GameWindow::buildPictureStore() {
    QWidget* c = client();
    // The picture store of the window: the object kinds and the blank.
    for (int k = 0; k < kPictureKinds; ++k) {
        auto* p = new pim::PictureBox(c, QStringLiteral("desdata(%1)").arg(k));
        p->setPicture(kindPicture(k));
        p->hide();
    }
    auto* vide = new pim::PictureBox(c, QStringLiteral("vide"));
    vide->setPicture(blankPicture());
    vide->hide();
}

void GameWindow::buildButtons() {
    createEar(9750, 4080, 900, 900);
    createEndButtons(QRect(9300, 5400, 1800, 600), QRect(9300, 6600, 1800, 600), true);
    // "Abandonner" stays in sight; it answers only during a game.
    QPushButton* abandon = createAbandonButton(QRect(9300, 7920, 1800, 600), QStringLiteral("Abandonner"));
    abandon->setFont(pim::boldFont(QStringLiteral("DejaVu Sans"), 11));
    // Shown from the start; endGame only disables it.
    abandon->show();
}

// Counts the places of column c whose picture is not the blank, each comparison adding 0 or 1. A
// turn with t.a = 3 fills rows 0 to 3, so the left column counts 4.
int GameWindow::shownPictures(int c) const {
    int n = 0;
    for (int i = 0; i < kPlaces; ++i)
        n += pictureAt(c, i)->pictureName() != blankPicture();
    return n;
}

void GameWindow::startGame() {
    // Timers stop first so a tick left from the previous game cannot start a turn in this one.
    // setAnswersEnabled then reads the mode of the freshly started game to disable its controls
    // while the screen is reset.
    stopGameTimers();
    m_over = false;
    m_game.setKind(choice().gameKind);
    m_game.start();
    setEndButtonsVisible(false);
    setWindowTitle(QStringLiteral("Pesolin"));
    setAnswersEnabled(false);
    for (int i = 0; i < kPlaces; ++i) {
        m_lines[size_t(i)]->hide();
        m_prem[size_t(i)]->setPicture(blankPicture());
        m_deux[size_t(i)]->setPicture(blankPicture());
    }
    for (pim::PictureBox* r : m_rewards)
        r->setPicture(blankPicture());
    m_quoi->setPicture(blankPicture());
    for (int k = 0; k < 3; ++k) {
        m_cons[size_t(k)]->hide();
        m_hands[size_t(k)]->hide();
    }
    for (QWidget* w : {static_cast<QWidget*>(m_oui), static_cast<QWidget*>(m_non), static_cast<QWidget*>(m_ouiFrame),
                       static_cast<QWidget*>(m_nonFrame), static_cast<QWidget*>(m_forme2[0]),
                       static_cast<QWidget*>(m_forme2[1])})
        w->hide();
    showFace(0);
    m_question->show();
    // No tracking here: the name is asked with the printer on only.
    if (!askPupil()) {
        m_game.abandon();
        endGame();
        return;
    }
    // The greeting replaces the plain title only when a name was entered.
    if (!pim::app().pupilName.isEmpty())
        setWindowTitle(QStringLiteral("Bonjour ") + pim::app().pupilName);
    playInstruction();
    startTurn();
}

void GameWindow::startTurn() {
    // Enabling Abandonner again undoes endGame's disabling for a new game.
    abandonButton()->setEnabled(true);
    m_question->show();
    // With no turn left the game ends here, after the last pause.
    if (!m_game.nextTurn()) {
        endGame();
        return;
    }
    const Turn& t = m_game.turn();
    for (int i = 0; i < kPlaces; ++i) {
        m_lines[size_t(i)]->hide();
        // Rows 0 to t.a get the picture, so a value of a shows a + 1 pictures; rows beyond it go
        // back to blank from the previous turn.
        m_prem[size_t(i)]->setPicture(i <= t.a ? kindPicture(t.leftKind) : blankPicture());
        m_deux[size_t(i)]->setPicture(i <= t.b ? kindPicture(t.rightKind) : blankPicture());
    }
    // In an icon turn the notion itself is the answer, so the notion icon stays blank.
    m_quoi->setPicture(t.mode == IconMode ? blankPicture() : notionPicture(t.notion));
    // judge may have framed the expected column; both frames go hidden and back to red before this
    // turn.
    for (pim::ShapeWidget* f : m_forme2) {
        f->hide();
        f->setBorder(QColor(255, 0, 0), 6);
    }
    for (pim::PictureBox* h : m_hands)
        h->hide();
    // Only the choices of this turn's mode are shown: OUI and NON with their frames, or the three
    // icons.
    const bool yesNo = t.mode == YesNoMode, icons = t.mode == IconMode;
    for (QWidget* w : {static_cast<QWidget*>(m_oui), static_cast<QWidget*>(m_non), static_cast<QWidget*>(m_ouiFrame),
                       static_cast<QWidget*>(m_nonFrame)})
        w->setVisible(yesNo);
    for (pim::PictureBox* icon : m_cons)
        icon->setVisible(icons);
    setAnswersEnabled(true);
    // The blue frame on the left column marks it as the one the notion is asked about.
    if (icons) {
        m_forme2[0]->setBorder(QColor(0, 0, 255), 6);
        m_forme2[0]->show();
    }
}

// A control answers only when enabled is true and the turn's mode is its own, so false disables
// them all; answerGiven still checks m_over and the Ignored outcome for a click that arrives
// anyway.
void GameWindow::setAnswersEnabled(bool enabled) {
    const int mode = m_game.turn().mode;
    for (int col = 0; col < 2; ++col) {
        const bool on = enabled && mode == ColumnMode;
        m_columns[size_t(col)]->setEnabled(on);
        for (int i = 0; i < kPlaces; ++i)
            pictureAt(col, i)->setEnabled(on);
    }
    m_oui->setEnabled(enabled && mode == YesNoMode);
    m_non->setEnabled(enabled && mode == YesNoMode);
    for (pim::PictureBox* icon : m_cons)
        icon->setEnabled(enabled && mode == IconMode);
}

void GameWindow::columnClicked(int column) { answerGiven(Answer::column(column), true); }

void GameWindow::yesNoClicked(bool yes) { answerGiven(Answer::yesNo(yes), true); }

void GameWindow::iconClicked(int notion) {
    // The icons stay in sight, for the hand that shows the right one, but answer no more this turn.
    answerGiven(Answer::icon(notion), false);
}

// An answer after the game, or one the game declines, such as a second answer in a turn or one of
// another mode, returns before anything changes. Otherwise the controls are disabled and the
// question mark hidden before judging.
void GameWindow::answerGiven(const Answer& a, bool hideChoices) {
    if (m_over)
        return;
    const Game::Outcome o = m_game.answer(a);
    if (o == Game::Outcome::Ignored)
        return;
    setAnswersEnabled(false);
    m_question->hide();
    if (hideChoices) {
        for (QWidget* w : {static_cast<QWidget*>(m_oui), static_cast<QWidget*>(m_non),
                           static_cast<QWidget*>(m_ouiFrame), static_cast<QWidget*>(m_nonFrame)})
            w->hide();
        for (pim::PictureBox* icon : m_cons)
            icon->hide();
    }
    judge(o);
}

// A right answer puts a reward in place successes - 1, chosen from t.a, shows the happy face and
// pauses 2000 before the next turn. A wrong one shows the neutral face, beeps, draws the
// correspondence lines and marks the expected answer, then pauses 5000.
void GameWindow::judge(Game::Outcome o) {
    const Turn& t = m_game.turn();
    if (o == Game::Outcome::Right) {
        const int s = m_game.successes();
        // Guards the index: successes 1 to kTurns map to places 0 to kTurns - 1.
        if (s >= 1 && s <= kTurns)
            m_rewards[size_t(s - 1)]->setPicture(rewardPicture(t.a));
        showFace(1);
        m_minut->setInterval(2000);
        m_minut->start();
        return;
    }
    showFace(0);
    pim::Beep(5);
    // The lines run from row 0 to the game's last row, clamped into the rows that exist; raise
    // puts them over the columns and their pictures.
    const int last = std::clamp(m_game.lastLineRow(), 0, kPlaces - 1);
    for (int i = 0; i <= last; ++i) {
        m_lines[size_t(i)]->show();
        m_lines[size_t(i)]->raise();
    }
    const Answer e = m_game.expected();
    // An icon turn shows the hand beside the expected notion, with one more beep; a column turn
    // frames the expected column, value 0 for the left and any other for the right. A yes/no turn
    // shows the lines alone.
    if (t.mode == IconMode) {
        m_hands[size_t(std::clamp(e.value, 0, 2))]->show();
        pim::Beep(1);
    } else if (t.mode == ColumnMode) {
        m_forme2[size_t(e.value == 0 ? 0 : 1)]->show();
    }
    m_minut->setInterval(5000);
    m_minut->start();
}

void GameWindow::nextTurnTick() {
    // Stopped first so the timer does not tick again while the turn runs; a tick after the game
    // has ended does nothing more.
    m_minut->stop();
    if (m_over)
        return;
    showFace(0);
    startTurn();
}

void GameWindow::abandon() {
    // A second Abandonner, or one between games, does nothing.
    if (m_over)
        return;
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    // Stops the timers, disables every answer and Abandonner, then shows the end buttons. An
    // abandoned game stops there, with no result handed on.
    stopGameTimers();
    m_over = true;
    setAnswersEnabled(false);
    abandonButton()->setEnabled(false);
    m_question->hide();   // no question waits any more
    setEndButtonsVisible(true);
    if (m_game.abandoned())
        return;

    // The result carries the score and the hand-off; the sheet is a closure over a copy of the
    // game's data, built only when it is called.
    const int kind = m_game.kind();
    pim::GameResult result;
    result.won = m_game.won();
    result.score = m_game.successes();
    result.handoff = handOff(kind);
    SheetData d;
    d.kind = kind;
    d.successes = m_game.successes();
    d.records = m_game.records();
    // The pupil is read when the sheet is made, not when the game ends; mutable lets the copy d
    // take it.
    result.sheet = [d]() mutable {
        d.pupil = pim::SheetPupil::current();
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

// Shows face f and hides the other; 0 is the neutral face, 1 the happy one.
void GameWindow::showFace(int f) {
    for (int i = 0; i < 2; ++i)
        m_faces[size_t(i)]->setVisible(i == f);
}

}  // namespace pesolin
