/*
 * Builds and runs the first game's window. A box shows the colour asked, and up to eight robots
 * below it wear colours, one of which is right. The constructor lays out every robot for eight.
 * startGame shifts the robots in use into place, and playTurn draws a turn and paints the box and
 * bodies. robotClicked judges a click through ShownGame and starts Minuterie1, whose tick advances
 * the turn and calls playTurn again. A right answer drives the car one length along the road, and
 * endGame hands a copy of the game to finishGame.
 */
#include "shownwindow.h"

#include "pictures/catalogue.h"
#include "random.h"
#include "units.h"

#include <QPainter>
#include <QPainterPath>

namespace vermeline {

namespace {
// Design positions (units of 1/1440 inch on the 800 × 600 screen).
constexpr int kBodyWidth = 735, kBodyHeight = 975;
constexpr int kMarkTop = 2820, kFaceTop = 3360, kBodyTop = 4020;
constexpr int kRoadLeft = 600, kRoadTop = 5880, kRoadWidth = 10800, kRoadHeight = 1140;
constexpr int kCarWidth = 1080, kCarHeight = 900;
const QColor kGround(70, 110, 160);
const QColor kLimbs(255, 0, 0);

// The left of robot i's body when n robots stand in a row across the window.
int bodyLeft(int i, int n) {
    // Four robots stand 2400 apart and more stand 1440 apart, with the row centred in 12000. Robot
    // 0 of four starts at 1200 + 832 = 2032. Robot 0 of eight starts at 240 + 352 = 592, and robot
    // 7 of eight at 10672.
    const int pitch = n <= 4 ? 2400 : 1440;
    return (12000 - n * pitch) / 2 + (pitch - kBodyWidth) / 2 + pitch * i;
}
}  // namespace

void registerPictures() {
    // The robot's front: a screen and two knobs drawn over the body's colour.
    pim::registerPicture(QStringLiteral("vermeline:robot"), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double w = r.width();
        p.setPen(QPen(QColor(40, 40, 40), std::max(1.5, w / 30)));
        p.setBrush(QColor(255, 255, 255, 110));
        // Every measure follows the width only, so the screen and knobs keep their shape whatever
        // the body's height.
        p.drawRoundedRect(QRectF(r.left() + w * 0.2, r.top() + w * 0.15, w * 0.6, w * 0.35), w * 0.06, w * 0.06);
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(QRectF(r.left() + w * 0.25, r.top() + w * 0.62, w * 0.16, w * 0.16));
        p.drawEllipse(QRectF(r.left() + w * 0.59, r.top() + w * 0.62, w * 0.16, w * 0.16));
        p.restore();
    });
    // The correction mark: a thick yellow arrow pointing down at the right robot.
    pim::registerPicture(QStringLiteral("vermeline:fleche"), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double w = r.width(), h = r.height();
        QPainterPath a;
        a.moveTo(r.left() + w * 0.35, r.top() + h * 0.05);
        a.lineTo(r.left() + w * 0.65, r.top() + h * 0.05);
        a.lineTo(r.left() + w * 0.65, r.top() + h * 0.5);
        a.lineTo(r.left() + w * 0.92, r.top() + h * 0.5);
        a.lineTo(r.left() + w * 0.5, r.top() + h * 0.95);
        a.lineTo(r.left() + w * 0.08, r.top() + h * 0.5);
        a.lineTo(r.left() + w * 0.35, r.top() + h * 0.5);
        a.closeSubpath();
        p.setPen(QPen(Qt::black, std::max(2.0, w / 18)));
        p.setBrush(QColor(255, 220, 0));
        p.drawPath(a);
        p.restore();
    });
    // The car, turned to the right, the way it drives along the road.
    pim::registerPicture(QStringLiteral("vermeline:voiture"), [](QPainter& p, const QRectF& r) {
        p.save();
        // Translating by left + right and scaling x by -1 maps x to left + right - x. This mirrors
        // the emoji inside the same rectangle.
        p.translate(r.left() + r.right(), 0);
        p.scale(-1, 1);
        pim::drawEmoji(p, QStringLiteral("🚗"), r);
        p.restore();
    });
}

ShownColourWindow::ShownColourWindow() {
    setObjectName(QStringLiteral("ShownColourWindow"));
    setWindowTitle(QStringLiteral("Vermeline"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(kGround);
    QWidget* c = client();

    auto* frame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Cadre1"));
    frame->setFill(Qt::white);
    frame->setBorder(Qt::black, 1);
    pim::place(frame, 4560, 180, 2880, 1680);
    m_box = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Image2"));
    m_box->setFill(QColor(128, 128, 128));
    m_box->setBorder(Qt::black, 2);
    pim::place(m_box, 4800, 360, 2400, 1320);

    m_label = new QLabel(c);
    m_label->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_label, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 24, true);
    m_label->setAlignment(Qt::AlignCenter);
    pim::place(m_label, 3600, 2040, 4800, 660);
    m_label->hide();

    // All eight robots are built hidden at the eight-robot positions. startGame shows and moves
    // the ones the level uses.
    for (int i = 0; i < kRobots; ++i) {
        const int left = bodyLeft(i, kRobots);
        auto* mark = new pim::PictureBox(c, QStringLiteral("cor(%1)").arg(i));
        mark->setPicture(QStringLiteral("vermeline:fleche"));
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The arrow is centred over the body, (735 - 540) / 2 = 97 units in.
        pim::place(mark, left + (kBodyWidth - 540) / 2, kMarkTop, 540, 540);
        mark->hide();
        m_marks[size_t(i)] = mark;
        const QString faces[2] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content")};
        for (int f = 0; f < 2; ++f) {
            auto* face = new pim::PictureBox(c, QStringLiteral("%1(%2)").arg(f ? QStringLiteral("ok") : QStringLiteral("neutre")).arg(i));
            face->setPicture(faces[f]);
            face->setAttribute(Qt::WA_TransparentForMouseEvents);
            pim::place(face, left + (kBodyWidth - 630) / 2, kFaceTop, 630, 630);
            face->hide();
            (f ? m_happy : m_neutral)[size_t(i)] = face;
        }
        // Arms beside the body, legs under it.
        const QRect limbs[4] = {QRect(left - 180, kBodyTop + 120, 150, 660), QRect(left + kBodyWidth + 30, kBodyTop + 120, 150, 660),
                                QRect(left + 120, kBodyTop + kBodyHeight, 165, 600),
                                QRect(left + kBodyWidth - 285, kBodyTop + kBodyHeight, 165, 600)};
        for (int k = 0; k < 4; ++k) {
            auto* l = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("l1(%1)").arg(4 * i + k));
            l->setFill(kLimbs);
            l->setBorder(Qt::black, 1);
            pim::place(l, limbs[k].x(), limbs[k].y(), limbs[k].width(), limbs[k].height());
            l->hide();
            m_limbs[size_t(i)][size_t(k)] = l;
        }
        auto* body = new pim::PictureBox(c, QStringLiteral("Image1(%1)").arg(i));
        body->setPicture(QStringLiteral("vermeline:robot"));
        body->setBackground(QColor(128, 128, 128));
        body->setBorder(Qt::black, 2);
        body->setStretch(true);
        body->setCursor(Qt::PointingHandCursor);
        pim::place(body, left, kBodyTop, kBodyWidth, kBodyHeight);
        body->hide();
        // Bodies start disabled. setRobotsEnabled enables only the visible ones.
        body->setEnabled(false);
        connect(body, &pim::PictureBox::clicked, this, [this, i] { robotClicked(i); });
        m_bodies[size_t(i)] = body;
    }

    m_road = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Forme1"));
    m_road->setFill(QColor(60, 60, 60));
    m_road->setBorder(Qt::white, 2);
    pim::place(m_road, kRoadLeft, kRoadTop, kRoadWidth, kRoadHeight);
    m_car = new pim::PictureBox(c, QStringLiteral("voiture"));
    m_car->setPicture(QStringLiteral("vermeline:voiture"));
    m_car->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_car, kRoadLeft + 120, kRoadTop + (kRoadHeight - kCarHeight) / 2, kCarWidth, kCarHeight);
    m_car->hide();

    createEar(10680, 300, 900, 900);

    createAbandonButton(QRect(9360, 7560, 2160, 600));

    createEndButtons(QRect(3240, 7560, 1920, 600), QRect(5760, 7560, 1920, 600), true);

    // Works as a one-shot pause: each tick stops the timer before moving to the next turn.
    // robotClicked sets the pause's length.
    m_minuterie1 = new pim::WindowTimer(this, 1000, QStringLiteral("Minuterie1"));
    m_minuterie1->onTick([this] {
        m_minuterie1->stop();
        m_game.nextTurn();
        playTurn();
    });
}

int ShownColourWindow::carStart() const {
    // rx is the road's actual width over its design width, so the 120-unit offset follows any
    // rescaling of the window.
    const double rx = double(m_road->width()) / pim::px(kRoadWidth);
    return m_road->x() + int(std::lround(pim::px(120) * rx));
}

void ShownColourWindow::setRobotsEnabled(bool on) {
    // A hidden robot stays disabled, so at four colours robots 4–7 cannot take clicks.
    for (pim::PictureBox* b : m_bodies)
        b->setEnabled(on && b->isVisible());
}

void ShownColourWindow::setFace(int i, bool happy) {
    if (i < 0 || i >= kRobots)
        return;
    m_neutral[size_t(i)]->setVisible(!happy);
    m_happy[size_t(i)]->setVisible(happy);
}

void ShownColourWindow::startGame() {
    stopGameTimers();
    setEndButtonsVisible(false);
    abandonButton()->hide();
    m_label->hide();
    for (int i = 0; i < kRobots; ++i) {
        m_bodies[size_t(i)]->setBackground(QColor(128, 128, 128));
        m_bodies[size_t(i)]->setEnabled(false);
        m_bodies[size_t(i)]->hide();
        m_neutral[size_t(i)]->hide();
        m_happy[size_t(i)]->hide();
        m_marks[size_t(i)]->hide();
        for (pim::ShapeWidget* l : m_limbs[size_t(i)])
            l->hide();
    }
    m_box->setFill(QColor(128, 128, 128));
    m_car->move(carStart(), m_car->y());
    m_car->hide();
    m_lastRobot = -1;

    // Without a pupil, the game is started and abandoned at once, so endGame returns before any
    // result is passed on.
    if (!askPupil()) {
        m_game.start(settings().difficulty);
        m_game.abandon();
        endGame();
        return;
    }
    m_game.start(settings().difficulty);

    // The robots in use stand evenly across the window, at the rescaled positions.
    const int n = m_game.diff().robots;
    const double rx = double(m_road->width()) / pim::px(kRoadWidth);
    // ox is where the design origin lies at the current scale. dx is measured from the body's
    // present position, so all eight parts of a robot move together, and a later start does not
    // add to an earlier shift.
    const int ox = m_road->x() - int(std::lround(pim::px(kRoadLeft) * rx));
    for (int i = 0; i < n; ++i) {
        const int target = ox + int(std::lround(pim::px(bodyLeft(i, n)) * rx));
        const int dx = target - m_bodies[size_t(i)]->x();
        QWidget* parts[] = {m_bodies[size_t(i)], m_neutral[size_t(i)], m_happy[size_t(i)], m_marks[size_t(i)],
                            m_limbs[size_t(i)][0], m_limbs[size_t(i)][1], m_limbs[size_t(i)][2], m_limbs[size_t(i)][3]};
        for (QWidget* w : parts)
            w->move(w->x() + dx, w->y());
        for (pim::ShapeWidget* l : m_limbs[size_t(i)])
            l->show();
        m_neutral[size_t(i)]->show();
        m_bodies[size_t(i)]->show();
    }
    m_car->show();
    const QString name = pim::app().pupilName;
    setWindowTitle(pim::app().trackingOption == 1 || pim::app().printerOption == 6 ? QStringLiteral("Bonjour ") + name
                                                                                     : QStringLiteral("Vermeline"));
    pim::PlaySound(QStringLiteral("vermwin.wav"), false);
    playTurn();
}

void ShownColourWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    // Difficulty from the record's successes. For example, 3 successes give difficulty 1, eight
    // colours.
    settings().difficulty = difficultyForSuccesses(rec.successes);
}

void ShownColourWindow::playTurn() {
    for (pim::PictureBox* m : m_marks)
        m->hide();
    // The label and the abandon button appear with the first turn.
    if (m_game.turn() == 1) {
        m_label->show();
        abandonButton()->show();
    }
    if (m_game.finished()) {
        m_label->setText(QStringLiteral("Fin de la partie"));
        endGame();
        return;
    }
    // The previous turn's happy face goes back to neutral. setFace ignores an m_lastRobot of -1.
    if (m_game.turn() > 1)
        setFace(m_lastRobot, false);
    m_label->setText(QStringLiteral("?"));
    m_game.drawTurn();
    m_box->setFill(shownColour(m_game.asked()).colour);
    for (int i = 0; i < m_game.diff().robots; ++i)
        m_bodies[size_t(i)]->setBackground(shownColour(m_game.robotColour(i)).colour);
    setRobotsEnabled(true);
}

void ShownColourWindow::robotClicked(int i) {
    // Clicks between an answer and the next draw, or after the end, are dropped.
    if (!m_game.awaitingAnswer() || m_game.finished())
        return;
    setRobotsEnabled(false);
    m_lastRobot = i;
    if (m_game.answer(i)) {
        // A right answer pauses one second and moves the car one car width along. After eight
        // right answers it has moved 8 × 1080 units from its start.
        m_minuterie1->setInterval(1000);
        setFace(i, true);
        m_label->setText(QStringLiteral("Bravo !!"));
        m_car->move(m_car->x() + m_car->width(), m_car->y());
    } else {
        // A wrong answer pauses five seconds while the arrow points at the robot that was right.
        m_minuterie1->setInterval(5000);
        m_label->setText(QStringLiteral("Erreur !!"));
        const int right = m_game.rightRobot();
        if (right >= 0)
            m_marks[size_t(right)]->show();
        pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
    }
    m_minuterie1->start();
}

void ShownColourWindow::abandonClicked() {
    // The pause before the next turn ends with the game: nothing plays on after an abandon.
    stopGameTimers();
    m_game.abandon();
    m_label->setText(QStringLiteral("Abandon"));
    endGame();
}

void ShownColourWindow::endGame() {
    // Stops the pause timer so that no turn follows the end.
    stopGameTimers();
    abandonButton()->hide();
    setEndButtonsVisible(true);
    setRobotsEnabled(false);
    // An abandoned game ends with the end buttons only. No result is passed on.
    if (m_game.abandoned())
        return;
    const bool won = m_game.won();
    pim::GameResult r;
    r.won = won;
    r.score = m_game.score();
    r.level = m_game.diff().level;
    r.handoff = m_game.handOff();
    // The lambda holds a copy, so a sheet printed later shows this game even after a new one
    // starts.
    const ShownGame g = m_game;
    r.sheet = [g] { return g.sheet(pim::SheetPupil::current()); };
    finishGame(r);
}

}  // namespace vermeline
