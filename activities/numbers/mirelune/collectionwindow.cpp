/*
 * Shows the collections game and drives CollectionsGame through it. The constructor lays out
 * twenty clickable shapes, the count label, the ear, OK, the eraser and two timers; startGame
 * starts a series and each startQuestion resets the shapes and plays the instruction. Shape clicks
 * colour and count, and OK or a third erase calls judge, which locks everything, plays the verdict
 * and arms the end-of-question timer. Its tick starts the next question or ends the series, which
 * hands the records to finishGame unless it was abandoned.
 */
#include "collectionwindow.h"

#include "game.h"

#include "appstate.h"
#include "pictures/catalogue.h"
#include "units.h"

#include <QAction>

namespace mirelune {

namespace {
constexpr int kSide = 855;
const QColor kShapeGrey(160, 160, 160);

// Places the shapes on a five-by-four grid, each nudged by its own offsets so the rows look
// scattered: shape 7 is column 2, row 1, at (600 + 3360 + 30, 480 + 1740 + 200) = (3990, 2420).
QPoint shapePlace(int i) {
    static const int dx[20] = {120, -150, 60, 200, -60, 180, -120, 30, -180, 90, -30, 150, -90, 210, 0, -200, 100, -50, 170, -140};
    static const int dy[20] = {-90, 120, 180, -60, 30, -150, 90, 200, -30, 60, 150, -120, 0, 90, -180, 60, -60, 170, -100, 40};
    const int c = i % 5, r = i / 5;
    return {600 + c * 1680 + dx[i], 480 + r * 1740 + dy[i]};
}
}  // namespace

CollectionWindow::CollectionWindow() {
    setObjectName(QStringLiteral("CollectionWindow"));
    setWindowTitle(QStringLiteral("Tassino"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(QColor(176, 208, 240));
    QWidget* c = client();
    for (int i = 0; i < CollectionsGame::kShapes; ++i) {
        auto* s = new pim::PictureBox(c, QStringLiteral("Forme(%1)").arg(i));
        s->setBackground(kShapeGrey);
        s->setBorder(Qt::black, 2);
        s->setCursor(Qt::PointingHandCursor);
        const QPoint at = shapePlace(i);
        pim::place(s, at.x(), at.y(), kSide, kSide);
        // Each shape reports its own index, which shapeClicked checks again before use.
        connect(s, &pim::PictureBox::clicked, this, [this, i] { shapeClicked(i); });
        m_shapes[size_t(i)] = s;
    }
    m_count = new QLabel(c);
    m_count->setObjectName(QStringLiteral("Nombre"));
    pim::styleLabel(m_count, Qt::black, QColor(255, 255, 0), QStringLiteral("Arial"), 48, true);
    m_count->setAlignment(Qt::AlignCenter);
    pim::place(m_count, 9720, 1560, 1800, 1440);
    m_earPicture = new pim::PictureBox(c, QStringLiteral("Dessin2"));
    m_earPicture->setPicture(QStringLiteral("oreille"));
    m_earPicture->setBackground(Qt::white);
    m_earPicture->setCursor(Qt::PointingHandCursor);
    m_earPicture->setToolTip(QStringLiteral("Ecouter la consigne"));
    pim::place(m_earPicture, 10080, 240, 1080, 1080);
    connect(m_earPicture, &pim::PictureBox::clicked, this, &CollectionWindow::playQuestion);
    m_ok = new QPushButton(QStringLiteral("OK"), c);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setFont(pim::boldFont(QStringLiteral("Arial"), 18));
    pim::place(m_ok, 9720, 3360, 1800, 960);
    connect(m_ok, &QPushButton::clicked, this, &CollectionWindow::okClicked);
    m_eraser = new QPushButton(c);
    m_eraser->setObjectName(QStringLiteral("Gomme"));
    m_eraser->setIcon(QIcon(pim::picture(kEraser, QSize(64, 64))));
    m_eraser->setIconSize(QSize(48, 48));
    m_eraser->setToolTip(QStringLiteral("Gomme"));
    pim::place(m_eraser, 10080, 4560, 1080, 1080);
    connect(m_eraser, &QPushButton::clicked, this, &CollectionWindow::eraserClicked);
    createEndButtons(QRect(9840, 6120, 1560, 600), QRect(9840, 7440, 1560, 600));
    addTopAction(QStringLiteral("Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });
    m_reenable = new pim::WindowTimer(this, 1000, QStringLiteral("Timer1"));
    // Re-enables only the shape in m_last: if a second shape is clicked before the tick, the first
    // stays disabled. A re-enabled shape can be clicked again, and each click counts.
    m_reenable->onTick([this] {
        m_reenable->stop();
        if (m_answering && m_last >= 0)
            m_shapes[size_t(m_last)]->setEnabled(true);
    });
    m_endOfQuestion = new pim::WindowTimer(this, 1500, QStringLiteral("Timer2"));
    m_endOfQuestion->onTick([this] { endOfQuestion(); });
}

void CollectionWindow::startGame() {
    stopGameTimers();
    // collectionMode 1 chooses complete mode, as currentGame also maps it.
    m_game.startSeries(state().collectionMode == 1, state().collectionMax);
    m_inSeries = true;
    action(QStringLiteral("Abandonner"))->setEnabled(true);
    startQuestion();
}

void CollectionWindow::rejouer() {
    setEndButtonsVisible(false);
    startGame();
}

void CollectionWindow::resetShapes() {
    for (int i = 0; i < CollectionsGame::kShapes; ++i) {
        pim::PictureBox* s = m_shapes[size_t(i)];
        const bool preset = m_game.isPreset(i);
        s->setBackground(preset ? CollectionsGame::kPresetColour : kShapeGrey);
        s->show();
        s->setEnabled(!preset);
    }
}

void CollectionWindow::startQuestion() {
    stopGameTimers();
    m_last = -1;
    // The game's question comes first: askName tests the new question number and resetShapes needs
    // the new preset run.
    m_game.startQuestion();
    if (m_game.questionNumber() == 1)
        askName();
    resetShapes();
    m_count->setText(QString::number(m_game.requested()));
    setEndButtonsVisible(false);
    m_ok->setEnabled(true);
    m_eraser->setEnabled(true);
    m_answering = true;
    playQuestion();
}

void CollectionWindow::playQuestion() {
    if (!m_inSeries)
        return;
    pim::PlaySoundsInOrder(m_game.instructionSounds(), this);
}

void CollectionWindow::shapeClicked(int i) {
    if (!m_answering || i < 0 || i >= CollectionsGame::kShapes || m_game.isPreset(i))
        return;
    m_shapes[size_t(i)]->setBackground(CollectionsGame::colour(m_game.colourIndex()));
    // Disabling until the re-enable tick keeps a fast double click from counting twice.
    m_shapes[size_t(i)]->setEnabled(false);
    m_last = i;
    m_game.click();
    m_reenable->start();
}

void CollectionWindow::okClicked() {
    if (!m_answering)
        return;
    judge();
}

void CollectionWindow::judge() {
    m_answering = false;
    stopGameTimers();
    m_eraser->setEnabled(false);
    // All shapes are shown and locked so the answer stays visible while the verdict plays.
    for (pim::PictureBox* s : m_shapes) {
        s->show();
        s->setEnabled(false);
    }
    m_ok->setEnabled(false);
    const bool won = m_game.judge();
    pim::PlaySoundsInOrder(m_game.verdictSounds(), this);
    if (!m_inSeries)
        return;
    // A won question moves on at 1500, a lost one at 4000, in the timer's units.
    m_endOfQuestion->setInterval(won ? 1500 : 4000);
    m_endOfQuestion->start();
}

void CollectionWindow::endOfQuestion() {
    m_endOfQuestion->stop();
    if (!m_inSeries)
        return;
    if (m_game.moreQuestions()) {
        // Shapes are hidden between questions; resetShapes in startQuestion shows them again.
        for (pim::PictureBox* s : m_shapes) {
            s->hide();
            s->setEnabled(false);
        }
        startQuestion();
        return;
    }
    endSeries(false);
}

void CollectionWindow::eraserClicked() {
    if (!m_answering)
        return;
    // The third use in a question judges it with whatever clicks remain; earlier uses wipe the
    // clicks and restore the grey and preset shapes.
    if (m_game.erase()) {
        judge();
        return;
    }
    m_reenable->stop();
    m_game.clearClicks();
    resetShapes();
}

void CollectionWindow::abandon() {
    if (!m_inSeries)
        return;
    // An abandoned series writes no results: endSeries(true) returns before building the sheet.
    m_game.clearClicks();
    for (pim::PictureBox* s : m_shapes) {
        s->hide();
        s->setEnabled(false);
    }
    endSeries(true);
}

void CollectionWindow::endSeries(bool abandoned) {
    m_inSeries = false;
    m_answering = false;
    stopGameTimers();
    m_ok->setEnabled(false);
    m_eraser->setEnabled(false);
    action(QStringLiteral("Abandonner"))->setEnabled(false);
    setEndButtonsVisible(true);
    if (abandoned)
        return;
    // The sheet carries every question record of the series; won means all of them were won, and
    // finishGame decides between hand-off and printing.
    const GameId g = m_game.complete() ? GameId::CollectionComplete : GameId::CollectionCreate;
    SheetData d;
    d.game = g;
    d.name = pim::app().pupilName;
    d.when = QDateTime::currentDateTime();
    d.won = m_game.allWon();
    d.collectionMax = state().collectionMax;
    d.questions = m_game.records();
    mirelune::finishGame(g, true, d);
}

}  // namespace mirelune
