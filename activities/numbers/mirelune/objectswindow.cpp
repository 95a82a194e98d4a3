/*
 * Runs the objects game window: up to thirty pictures on a loose grid, each with a frame that
 * shows on a click when the visible-click setting is on. A click disables its picture and starts a
 * timer whose tick enables the last clicked picture again, so a later click on it is still
 * possible. OK ends the game, plays the verdict and passes the sheet data to finishGame.
 * Abandoning ends the game without a verdict or sheet.
 */
#include "objectswindow.h"

#include "game.h"

#include "appstate.h"
#include "units.h"

#include <QAction>

namespace mirelune {

namespace {
// Side of each object's square, shared by the picture and its frame.
constexpr int kSide = 735;
// The 30 places: a loose grid of 6 × 5, each cell shifted a little, in an order that spreads the
// first places over the whole window (five objects are not all in one corner).
QPoint placeOf(int i) {
    // order maps display index i to a grid cell, with cells numbered 0 to 29 row by row across six
    // columns. dx and dy are indexed by that cell.
    static const int order[30] = {0, 14, 4, 27, 22, 9, 2, 19, 25, 7, 12, 29, 16, 5, 20, 1, 11, 24, 28, 8,
                                  15, 3, 18, 26, 10, 13, 21, 6, 23, 17};
    static const int dx[30] = {120, -90, 200, 0, -160, 60, 180, -40, 90, -120, 30, 150, -60, 110, -180,
                               40, 170, -100, 10, 130, -140, 70, -30, 190, -70, 100, -190, 20, 160, -10};
    static const int dy[30] = {-80, 150, 20, 180, -120, 90, 60, -150, 170, 0, -60, 120, 40, -170, 110,
                               160, -20, 80, -140, 30, 190, -90, 140, -40, 70, -180, 50, 130, -110, 10};
    const int cell = order[i];
    // Example: i = 1 gives cell 14, column 2 and row 2, so x = 480 + 2940 − 180 = 3240 and y = 420
    // + 3000 + 110 = 3530.
    const int c = cell % 6, r = cell / 6;
    return {480 + c * 1470 + dx[cell], 420 + r * 1500 + dy[cell]};
}
}  // namespace

ObjectsWindow::ObjectsWindow() {
    setObjectName(QStringLiteral("ObjectsWindow"));
    setWindowTitle(QStringLiteral("Jeu des objets : clique une fois et une seule sur chaque objet"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(QColor(255, 255, 210));
    QWidget* c = client();
    // All thirty pictures and frames are built once. startGame then shows only the first count of
    // them.
    for (int i = 0; i < ObjectsGame::kPlaces; ++i) {
        const QPoint at = placeOf(i);
        auto* p = new pim::PictureBox(c, QStringLiteral("Objet(%1)").arg(i));
        p->setCursor(Qt::PointingHandCursor);
        pim::place(p, at.x(), at.y(), kSide, kSide);
        p->hide();
        connect(p, &pim::PictureBox::clicked, this, [this, i] { objectClicked(i); });
        m_objects[size_t(i)] = p;
        auto* f = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Cadre(%1)").arg(i));
        f->setBorder(Qt::black, 3);
        // The frame lets clicks through to the picture under it.
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(f, at.x(), at.y(), kSide, kSide);
        f->hide();
        m_frames[size_t(i)] = f;
    }
    createEar(10320, 360, 900, 900);
    m_ok = new QPushButton(QStringLiteral("OK"), c);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setFont(pim::boldFont(QStringLiteral("Arial"), 24));
    pim::place(m_ok, 9840, 2040, 1800, 1080);
    connect(m_ok, &QPushButton::clicked, this, &ObjectsWindow::okClicked);
    createEndButtons(QRect(9960, 5040, 1560, 600), QRect(9960, 6600, 1560, 600));
    addTopAction(QStringLiteral("&Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });
    m_timer = new pim::WindowTimer(this, 1200, QStringLiteral("Timer1"));
    // Each tick enables the last clicked picture again.
    m_timer->onTick([this] { reenable(); });
}

void ObjectsWindow::startGame() {
    stopGameTimers();
    // The name is asked before the round is drawn, so the sheet carries the pupil's name.
    askName();
    m_game.start(state().objectCount);
    m_last = -1;
    for (int i = 0; i < ObjectsGame::kPlaces; ++i) {
        m_frames[size_t(i)]->hide();
        // Every place gets the same picture, the one drawn for this round. Places past count are
        // hidden and disabled.
        m_objects[size_t(i)]->setPicture(objectPicture(m_game.picture()));
        m_objects[size_t(i)]->setVisible(i < m_game.count());
        m_objects[size_t(i)]->setEnabled(i < m_game.count());
    }
    m_playing = true;
    pim::PlaySound(QStringLiteral("consi3.wav"), false);
    setEndButtonsVisible(false);
    action(QStringLiteral("Abandonner"))->setEnabled(true);
    m_ok->setEnabled(true);
}

void ObjectsWindow::objectClicked(int i) {
    if (!m_playing || i < 0 || i >= m_game.count())
        return;
    // The picture stays disabled until the next tick, which blocks a double click from counting
    // twice at once.
    m_objects[size_t(i)]->setEnabled(false);
    pim::Beep(1);
    m_game.click(i);
    m_last = i;
    if (state().clickVisible == 1)
        m_frames[size_t(i)]->show();
    // The timer starts only when idle, so quick clicks do not push the re-enable back. Only
    // m_last, the latest click, is enabled again.
    if (!m_timer->isActive())
        m_timer->start();
}

void ObjectsWindow::reenable() {
    // Stopping in the handler makes each start give a single tick.
    m_timer->stop();
    if (m_playing && m_last >= 0)
        m_objects[size_t(m_last)]->setEnabled(true);
}

void ObjectsWindow::okClicked() {
    if (!m_playing)
        return;
    m_ok->setEnabled(false);
    // The answer is given: no object answers any more, and no timer gives one back.
    m_playing = false;
    stopGameTimers();
    for (pim::PictureBox* p : m_objects)
        p->setEnabled(false);
    // The verdict sound comes from the game before the sheet is built.
    pim::PlaySound(m_game.verdictSound(), true);
    endGame(false);
}

void ObjectsWindow::abandon() {
    if (!m_playing)
        return;
    // m_playing is cleared first, so clicks, ticks and OK are ignored from here on.
    m_playing = false;
    m_ok->setEnabled(false);
    for (pim::PictureBox* p : m_objects)
        p->setEnabled(false);
    endGame(true);
}

void ObjectsWindow::endGame(bool abandoned) {
    stopGameTimers();
    action(QStringLiteral("Abandonner"))->setEnabled(false);
    setEndButtonsVisible(true);
    // An abandoned game only shows the end buttons. It writes no sheet and no hand-off.
    if (abandoned)
        return;
    SheetData d;
    d.game = GameId::Objects;
    d.name = pim::app().pupilName;
    d.when = QDateTime::currentDateTime();
    d.won = m_game.won();
    d.objectCount = m_game.count();
    d.clickVisible = state().clickVisible == 1;
    d.repeat = m_game.repeat();
    d.allClicked = m_game.allClicked();
    // The hand-off is always allowed for this game. finishGame decides between the hand-off and
    // the printed sheet.
    mirelune::finishGame(GameId::Objects, true, d);
}

}  // namespace mirelune
