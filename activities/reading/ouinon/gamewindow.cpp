/*
 * Builds the Ouinon play screen and turns the Game's state into what is shown, with three timers
 * that each fire once per start to pace the turns. Every part of a building (its roof, its body
 * and its eight windows) forwards a click to buildingClicked with the building's index. A right
 * click hides that building's windows and starts Minuterie1, whose decide ends the turn only when
 * Game is in Deciding. A second error frames the remaining right buildings and starts Minuterie2,
 * and a won turn lights a house window and starts Minuterie3. Both of those timers end in
 * nextTurn, which leads to endGame after the eighth turn.
 */
#include "gamewindow.h"

#include "pictures/catalogue.h"
#include "units.h"

#include <QPainter>
#include <QPainterPath>

namespace ouinon {

namespace {
// Design positions (units of 1/1440 inch on the 800 × 600 screen).
constexpr int kBuildingLeft = 480, kBuildingPitch = 2280, kBuildingWidth = 1800;
constexpr int kRoofTop = 2880, kRoofHeight = 1080, kBodyTop = 3960, kBodyHeight = 4080;
constexpr int kWindowWidth = 600, kWindowHeight = 720;
// Building b's left edge: b = 0 gives 480, and b = 4 gives 9600, which ends at 11400 inside the
// 12000-wide window.
int buildingLeft(int b) { return kBuildingLeft + kBuildingPitch * b; }
const QColor kBodyColour(110, 110, 110);
}  // namespace

// setPicture looks up the two drawn pictures by these names below.
void registerPictures() {
    pim::registerPicture(QStringLiteral("ouinon:toit"), [](QPainter& p, const QRectF& r) {
        // A red tiled roof with its chimney, outlined in black.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        const double w = r.width(), h = r.height();
        p.setPen(QPen(Qt::black, std::max(1.5, w / 80)));
        p.setBrush(QColor(150, 60, 40));
        // The chimney is drawn first, from 8% to 58% of the height, so the roof drawn after it
        // covers its lower part.
        p.drawRect(QRectF(r.left() + w * 0.68, r.top() + h * 0.08, w * 0.12, h * 0.5));
        QPainterPath roof;
        roof.moveTo(r.left() + w * 0.02, r.bottom() - 1);
        roof.lineTo(r.center().x(), r.top() + h * 0.05);
        roof.lineTo(r.right() - w * 0.02, r.bottom() - 1);
        roof.closeSubpath();
        p.setBrush(QColor(200, 40, 30));
        p.drawPath(roof);
        p.restore();
    });
    pim::registerPicture(QStringLiteral("ouinon:croix"), [](QPainter& p, const QRectF& r) {
        // A black cross with a white edge: it stands out on every colour of the palette.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Drawn in a centred square of the smaller side, so the cross keeps its angles in any box;
        // its ends sit 10% in from each corner.
        const double s = std::min(r.width(), r.height());
        const QRectF q(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        const QPointF a = q.topLeft() + QPointF(s * 0.1, s * 0.1), b = q.bottomRight() - QPointF(s * 0.1, s * 0.1);
        const QPointF c = q.topRight() + QPointF(-s * 0.1, s * 0.1), d = q.bottomLeft() + QPointF(s * 0.1, -s * 0.1);
        // Black strokes 0.12 s wide cover these white ones, leaving a white edge of 0.04 s on each
        // side of every arm.
        p.setPen(QPen(Qt::white, s * 0.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.drawLine(c, d);
        p.setPen(QPen(Qt::black, s * 0.12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.drawLine(c, d);
        p.restore();
    });
}

GameWindow::GameWindow() {
    setWindowTitle(exerciseCaption(exercise()));
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    // The proposed colour in its light grey frame, the cross over it in negation turns.
    m_patchFrame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Cadre1"));
    m_patchFrame->setFill(QColor(224, 224, 224));
    m_patchFrame->setBorder(QColor(90, 90, 90), 2);
    pim::place(m_patchFrame, 3720, 240, 1560, 1560);
    // The patch and the cross share one rectangle, with 180 units of frame on each side; the cross
    // lets mouse clicks pass through.
    m_patch = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Couleur"));
    m_patch->setBorder(Qt::black, 2);
    pim::place(m_patch, 3900, 420, 1200, 1200);
    m_patch->hide();
    m_cross = new pim::PictureBox(c, QStringLiteral("Croix"));
    m_cross->setPicture(QStringLiteral("ouinon:croix"));
    m_cross->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_cross, 3900, 420, 1200, 1200);
    m_cross->hide();

    // Face 0 waits and face 1 is content; showFace(i) shows face i and hides the other.
    const QString faces[2] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content")};
    for (int i = 0; i < 2; ++i) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Visage(%1)").arg(i));
        p->setPicture(faces[i]);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, 5640, 240, 1440, 1440);
        p->setVisible(i == 0);
        m_faces[size_t(i)] = p;
    }

    // The model house: a magenta frame, its eight windows in two rows of four.
    auto* house = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Maison"));
    house->setFill(QColor(255, 0, 255));
    house->setBorder(Qt::black, 2);
    pim::place(house, 7200, 240, 2520, 1560);

    m_end = new QLabel(c);
    m_end->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_end, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 20.25, true);
    m_end->setAlignment(Qt::AlignCenter);
    pim::place(m_end, 2880, 1980, 6240, 780);
    m_end->hide();

    for (int b = 0; b < kBuildings; ++b) {
        auto* frame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Correction(%1)").arg(b));
        frame->setBorder(QColor(0, 0, 255), 5);
        // Created before the roof and body, so Qt stacks it beneath them. Only its 150-unit margin
        // around the building shows, as a blue frame.
        pim::place(frame, buildingLeft(b) - 150, kRoofTop - 150, kBuildingWidth + 300, kRoofHeight + kBodyHeight + 300);
        frame->hide();
        m_corrections[size_t(b)] = frame;
        auto* roof = new pim::PictureBox(c, QStringLiteral("Toit(%1)").arg(b));
        roof->setPicture(QStringLiteral("ouinon:toit"));
        roof->setStretch(true);
        roof->setCursor(Qt::PointingHandCursor);
        pim::place(roof, buildingLeft(b), kRoofTop, kBuildingWidth, kRoofHeight);
        // The roof, body and windows all send the same building index, so a hit anywhere on the
        // building is judged once per click.
        connect(roof, &pim::PictureBox::clicked, this, [this, b] { buildingClicked(b); });
        m_roofs[size_t(b)] = roof;
        auto* body = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Immeuble(%1)").arg(b));
        body->setClickable(true);
        body->setFill(kBodyColour);
        body->setBorder(Qt::black, 2);
        body->setCursor(Qt::PointingHandCursor);
        pim::place(body, buildingLeft(b), kBodyTop, kBuildingWidth, kBodyHeight);
        connect(body, &pim::ShapeWidget::clicked, this, [this, b] { buildingClicked(b); });
        m_bodies[size_t(b)] = body;
    }
    // Windows 0 to 39 belong to the buildings, eight each; 40 to 47 belong to the model house and
    // light up one per won turn.
    for (int j = 0; j < 48; ++j) {
        auto* w = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Fenetre(%1)").arg(j));
        w->setClickable(true);
        if (j < 40) {
            // Two columns of four rows. j = 13 is building 1 with k = 5: column 1, row 2, placed
            // at x 3720 and y 6180.
            const int b = j / 8, k = j % 8;
            // No border: the window is its colour on the building's dark grey.
            w->setBorder(kBodyColour, 0);
            w->setCursor(Qt::PointingHandCursor);
            pim::place(w, buildingLeft(b) + 240 + 720 * (k % 2), kBodyTop + 300 + 960 * (k / 2), kWindowWidth,
                       kWindowHeight);
            connect(w, &pim::ShapeWidget::clicked, this, [this, b] { buildingClicked(b); });
            w->hide();
        } else {
            // Four columns in two rows: k = 5 sits at x 8040 and y 1080.
            const int k = j - 40;
            w->setFill(Qt::black);
            w->setBorder(Qt::black, 1);
            // These windows take no clicks and are connected to nothing.
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            pim::place(w, 7440 + 600 * (k % 4), 420 + 660 * (k / 4), 420, 480);
        }
        m_windows[size_t(j)] = w;
    }

    createEar(2400, 360, 1080, 1080);
    createAbandonButton(QRect(9960, 360, 1920, 600));
    createEndButtons(QRect(480, 480, 1680, 600), QRect(10200, 8160, 1680, 600), true);

    // Each timer stops itself on its tick (Minuterie1 through decide), so every start gives a
    // single call after its delay: 1 s after a right click, 4 s for the correction, 1 s after a
    // won turn.
    m_minuterie1 = new pim::WindowTimer(this, 1000, QStringLiteral("Minuterie1"));
    m_minuterie1->onTick([this] { decide(); });
    m_minuterie2 = new pim::WindowTimer(this, 4000, QStringLiteral("Minuterie2"));
    m_minuterie2->onTick([this] {
        m_minuterie2->stop();
        nextTurn();
    });
    m_minuterie3 = new pim::WindowTimer(this, 1000, QStringLiteral("Minuterie3"));
    m_minuterie3->onTick([this] {
        m_minuterie3->stop();
        nextTurn();
    });
}

// Any i other than 0 or 1 hides both faces.
void GameWindow::showFace(int i) {
    m_faces[0]->setVisible(i == 0);
    m_faces[1]->setVisible(i == 1);
}

// Only building parts are switched; the house windows 40 to 47 are left alone.
void GameWindow::setBuildingsEnabled(bool enabled) {
    for (int b = 0; b < kBuildings; ++b) {
        m_bodies[size_t(b)]->setEnabled(enabled);
        m_roofs[size_t(b)]->setEnabled(enabled);
    }
    for (int j = 0; j < 40; ++j)
        m_windows[size_t(j)]->setEnabled(enabled);
}

void GameWindow::setBuildingWindowsShown(bool shown) {
    for (int j = 0; j < 40; ++j)
        m_windows[size_t(j)]->setVisible(shown);
}

void GameWindow::startGame() {
    stopGameTimers();
    setEndButtonsVisible(false);
    m_game.start(exercise());
    setWindowTitle(exerciseCaption(m_game.exercise()));
    m_patch->hide();
    m_cross->hide();
    m_end->hide();
    setBuildingWindowsShown(false);
    setBuildingsEnabled(false);
    for (pim::ShapeWidget* f : m_corrections)
        f->hide();
    showFace(0);
    // The house windows lit yellow in the last game go back to black.
    for (int j = 40; j < 48; ++j)
        m_windows[size_t(j)]->setFill(Qt::black);
    // With the printer, a first name of 1 to 20 characters: an empty answer asks again.
    if (pim::app().printerOption == 6) {
        pim::FirstNameQuestion q;
        q.prompt = QStringLiteral("Ecrire ton prénom:");
        q.title = QStringLiteral("Bonjour");
        q.maxLength = 20;
        // (A dialog that only ever answers nothing gives up after many tries, as an abandon.)
        int tries = 0;
        while (!askPupil(q)) {
            if (++tries >= 50) {
                m_game.abandon();
                endGame();
                return;
            }
        }
    }
    playInstruction();
    // Game::start left turn 0 in Playing, so this call draws turn 1 and shows it.
    nextTurn();
}

void GameWindow::nextTurn() {
    if (m_game.over())
        return;
    // False with the game over means the eighth turn was played, and endGame follows. Any other
    // false means no turn was waiting, as when a second timer fires, and the screen stays as it
    // is.
    if (!m_game.nextTurn()) {
        if (m_game.over())
            endGame();
        return;
    }
    showFace(0);
    abandonButton()->show();
    setEndButtonsVisible(false);
    for (pim::ShapeWidget* f : m_corrections)
        f->hide();
    m_patch->setFill(paletteColour(m_game.colour()));
    // The cross shows only in negation turns; raise keeps it above the patch just shown.
    m_cross->setVisible(m_game.mode() == NegationMode);
    m_patch->show();
    if (m_cross->isVisible())
        m_cross->raise();
    for (int j = 0; j < 40; ++j)
        m_windows[size_t(j)]->setFill(paletteColour(m_game.window(j)));
    setBuildingsEnabled(true);
    setBuildingWindowsShown(true);
}

void GameWindow::buildingClicked(int b) {
    const Game::Click r = m_game.click(b);
    if (r == Game::Click::Ignored)
        return;
    if (r == Game::Click::Right) {
        // A found building keeps its roof and grey body, but loses its windows and takes no more
        // clicks.
        m_bodies[size_t(b)]->setEnabled(false);
        m_roofs[size_t(b)]->setEnabled(false);
        for (int j = 8 * b; j < 8 * b + kWindowsPerBuilding; ++j) {
            m_windows[size_t(j)]->setEnabled(false);
            m_windows[size_t(j)]->hide();
        }
        m_corrections[size_t(b)]->hide();
        showFace(1);
        // decide runs after one second. For any right building but the last, Game is still Playing
        // and decide only puts back the waiting face.
        m_minuterie1->start();
        return;
    }
    pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
    // This happens only at exactly the second error. The frames mark the right buildings not yet
    // found, and after 4 s Minuterie2 calls nextTurn, which Game accepts because the turn is
    // corrected. The buildings stay enabled during the pause.
    if (m_game.correctionDue()) {
        for (int k = 0; k < kBuildings; ++k)
            m_corrections[size_t(k)]->setVisible(!m_game.taken(k) && m_game.isRight(k));
        m_minuterie2->start();
    }
}

void GameWindow::decide() {
    m_minuterie1->stop();
    // After an abandon or the end of the game, a late tick does nothing.
    if (m_game.over())
        return;
    showFace(0);
    if (!m_game.decide())
        return;
    // Won, even during the correction's pause: only this turn's own pause starts the next one.
    m_minuterie2->stop();
    m_patch->hide();
    m_cross->hide();
    setBuildingsEnabled(false);
    setBuildingWindowsShown(false);
    for (pim::ShapeWidget* f : m_corrections)
        f->hide();
    // The nth success lights house window 39 + n: the first lights 40, the eighth lights 47. The
    // clamp keeps the index within 40 to 47.
    m_windows[size_t(39 + std::clamp(m_game.successes(), 1, kTurns))]->setFill(Qt::yellow);
    // After one second nextTurn draws the next turn, or ends the game after the eighth.
    m_minuterie3->start();
}

void GameWindow::abandonClicked() {
    if (m_game.over())
        return;
    showFace(0);
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    stopGameTimers();
    setBuildingsEnabled(false);
    // Nothing of the last turn stays on screen.
    setBuildingWindowsShown(false);
    m_patch->hide();
    m_cross->hide();
    for (pim::ShapeWidget* f : m_corrections)
        f->hide();
    // The content face shows only for eight successes out of eight without an abandon.
    showFace(!m_game.abandoned() && m_game.successes() == kTurns ? 1 : 0);
    setEndButtonsVisible(true);
    abandonButton()->hide();
    m_end->setText(m_game.abandoned() ? QStringLiteral("Tu as abandonné!") : QStringLiteral("Fin de la partie"));
    m_end->show();
    // An abandoned game stops here: no GameResult reaches finishGame, so there is no score and no
    // sheet.
    if (m_game.abandoned())
        return;
    const int e = m_game.exercise();
    const int successes = m_game.successes();
    pim::GameResult result;
    result.won = successes == kTurns;
    result.score = successes;
    // The sheet is built only when called. The exercise and score are captured by value now, while
    // the pupil is read from SheetPupil::current() at that later time.
    result.sheet = [e, successes] {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.exercise = e;
        d.successes = successes;
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

}  // namespace ouinon
