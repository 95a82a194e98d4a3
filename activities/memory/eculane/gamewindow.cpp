/*
 * Builds the board of twelve BoardPicture cells, each with a hidden frame, plus the intruder box,
 * the message, a twelve-dot gauge, the ear and five one-shot timers, then passes clicks to m_game
 * and shows its verdicts. nextQuestion draws from the Game and starts Minuterie2, which plays the
 * sound. An answer stops Minuterie2 and starts Minuterie1, which advances and draws again. When
 * the draws run out or the child abandons, endGame either lights gauge dots through Minuterie3 and
 * Minuterie4 or goes straight to Minuterie5, whose showEnd hands the result to finishGame.
 */
#include "gamewindow.h"

#include "appstate.h"
#include "pictures/catalogue.h"
#include "units.h"

#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace eculane {

namespace {
constexpr int kLeft = 1300, kTop = 1150, kPitch = 2150, kSide = 1900;
constexpr int kGaugeLeft = 10500, kGaugeTop = 1200, kDotPitch = 480, kDotSide = 360;
const QColor kGreen(0, 170, 0), kRed(220, 0, 0);
// Two neighbouring frames still stand 250 − 2 × 60 = 130 units apart.
constexpr int kFrameOut = 60;    // a frame's edge outside its picture, in units; the gap is 250
constexpr int kFrameWidth = 8;   // its width in pixels, half of it over the picture's white margin

// Twelve cells in four columns and three rows; for example k = 5 sits at column 1, row 1, so left
// 1300 + 2150 = 3450 and top 1150 + 2150 = 3300.
int cellLeft(int k) { return kLeft + kPitch * (k % 4); }
int cellTop(int k) { return kTop + kPitch * (k / 4); }
}  // namespace

BoardPicture::BoardPicture(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
}

// A non-null image wins when painting; the catalogue name is drawn only when the image is null.
void BoardPicture::setImage(const QPixmap& image, const QString& catalogueName) {
    m_image = image;
    m_catalogue = catalogueName;
    update();
}

// Emits only while enabled and visible, so a call from code obeys the same rule as the mouse, and
// pictures disabled after a verdict never answer again.
void BoardPicture::click() {
    if (isEnabled() && isVisible())
        Q_EMIT clicked();
}

void BoardPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRect inner = rect().adjusted(4, 4, -4, -4);
    if (!m_image.isNull()) {
        // Fits inside the 4-pixel inset keeping the aspect ratio and is then centred: a 200×100
        // image in a 100×80 inset becomes 100×50, drawn 15 pixels down.
        const QPixmap s = m_image.scaled(inner.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap(inner.x() + (inner.width() - s.width()) / 2, inner.y() + (inner.height() - s.height()) / 2, s);
    } else if (!m_catalogue.isEmpty()) {
        p.drawPixmap(inner.topLeft(), pim::picture(m_catalogue, inner.size()));
    }
    p.setPen(QPen(QColor(60, 60, 60), 1));
    // The -1 adjustment keeps the right and bottom lines inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void BoardPicture::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        click();
}

// Qt's default double-click handler calls mousePressEvent again; accepting it here without
// clicking makes a double click count once.
void BoardPicture::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

// ---------------------------------------------------------------------------------------------
GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Loto des sons"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(QColor(0, 128, 128));
    QWidget* c = client();

    m_message = new QLabel(QStringLiteral("A TOI DE JOUER"), c);
    m_message->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_message, Qt::white, QColor(0, 0, 255), QStringLiteral("Arial"), 20, true);
    m_message->setAlignment(Qt::AlignCenter);
    pim::place(m_message, 2400, 200, 6600, 750);

    for (int k = 0; k < kBoardSize; ++k) {
        auto* pic = new BoardPicture(c, QStringLiteral("Dessin1(%1)").arg(k));
        pim::place(pic, cellLeft(k), cellTop(k), kSide, kSide);
        connect(pic, &BoardPicture::clicked, this, [this, k] { pictureClicked(k); });
        m_pictures[size_t(k)] = pic;
        // The frame hugs its own picture, over its edge, and stands well apart from the next one: a
        // picture between two framed ones never looks framed.
        auto* f = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Forme1(%1)").arg(k));
        f->setBorder(kGreen, kFrameWidth);
        // The frame overlaps the picture's edge and lies above it, so it lets clicks through to
        // the picture.
        f->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(f, cellLeft(k) - kFrameOut, cellTop(k) - kFrameOut, kSide + 2 * kFrameOut, kSide + 2 * kFrameOut);
        f->hide();
        m_frames[size_t(k)] = f;
    }

    // Blank until a counted intruder answer; only the lotto shows it.
    m_intruder = new pim::ClickLabel(QStringLiteral(" "), c, QStringLiteral("non"));
    pim::styleLabel(m_intruder, Qt::white, kRed, QStringLiteral("Arial"), 20, true);
    m_intruder->setAlignment(Qt::AlignCenter);
    m_intruder->setCursor(Qt::PointingHandCursor);
    m_intruder->setToolTip(QStringLiteral("Intrus"));
    pim::place(m_intruder, 4300, 7700, 2800, 850);
    connect(m_intruder, &pim::ClickLabel::clicked, this, &GameWindow::intruderClicked);

    m_gauge = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Forme2"));
    m_gauge->setFill(Qt::white);
    m_gauge->setBorder(Qt::black, 2);
    pim::place(m_gauge, kGaugeLeft - 120, kGaugeTop - 120, kDotSide + 240, kBoardSize * kDotPitch + 120);
    for (int i = 0; i < kBoardSize; ++i) {
        auto* d = new pim::ShapeWidget(pim::ShapeWidget::Circle, c, QStringLiteral("carre(%1)").arg(i));
        d->setFill(kGreen);
        d->setBorder(QColor(0, 90, 0), 1);
        // Dot 0 sits lowest (top 1200 + 11 × 480 = 6480) and dot 11 highest, so the gauge fills
        // from the bottom up.
        pim::place(d, kGaugeLeft, kGaugeTop + (kBoardSize - 1 - i) * kDotPitch, kDotSide, kDotSide);
        d->hide();
        m_dots[size_t(i)] = d;
    }

    // The ear replays the question; its timer (Minuterie6) lets it rest 4 s after each use.
    createEar(240, 150, 900, 900);
    // The base window's own ear handler is swapped for this window's, so a click runs only
    // earClicked below.
    disconnect(ear(), &pim::PictureBox::clicked, this, &pim::GameWindow::earClicked);
    connect(ear(), &pim::PictureBox::clicked, this, &GameWindow::earClicked);
    ear()->setToolTip(QStringLiteral("Réécouter la question"));

    // In the window's own font, not bold; shown as each game starts.
    createAbandonButton(QRect(600, 7850, 2200, 600), QStringLiteral("Abandonner"))->setFont(QFont());

    createEndButtons(QRect(10000, 7500, 1600, 500), QRect(10000, 8300, 1600, 500));

    // Timer n takes intervals[n - 1]: Minuterie1 1000 ms, Minuterie2 and Minuterie3 500 ms,
    // Minuterie4 and Minuterie5 200 ms; slot 0 of m_timers stays null.
    const int intervals[6] = {1000, 500, 500, 200, 200, 0};
    for (int n = 1; n <= 5; ++n) {
        m_timers[size_t(n)] = new pim::WindowTimer(this, intervals[n - 1], QStringLiteral("Minuterie%1").arg(n));
    }
    m_timers[1]->onTick([this] {
        // Every tick stops its own timer first, so each timer fires once per start.
        m_timers[1]->stop();
        m_game.advance();
        nextQuestion();
    });
    m_timers[2]->onTick([this] {
        m_timers[2]->stop();
        playQuestion();
    });
    // Minuterie3 shows the next dot and Minuterie4 counts it 200 ms later, so one dot appears
    // every 700 ms; with 3 successes, dots 0, 1 and 2 appear, then the count reaches 3 and
    // Minuterie5 ends.
    m_timers[3]->onTick([this] {
        m_timers[3]->stop();
        if (m_dotsShown < kBoardSize)
            m_dots[size_t(m_dotsShown)]->show();
        m_timers[4]->start();
    });
    m_timers[4]->onTick([this] {
        m_timers[4]->stop();
        ++m_dotsShown;
        if (m_dotsShown >= m_game.successes())
            m_timers[5]->start();
        else
            m_timers[3]->start();
    });
    m_timers[5]->onTick([this] {
        m_timers[5]->stop();
        showEnd();
    });
    loadImages();
}

// The held picture is skipped, so its slot stays null and its board cell paints from the
// catalogue; a missing or unreadable file also leaves a null pixmap, giving a white cell.
void GameWindow::loadImages() {
    for (int e = 0; e < kBankSize; ++e) {
        if (e == kHeldPicture)
            continue;
        const QString path = pim::app().installPath(pictureFile(e));
        QImageReader reader(path);
        const QImage img = QFile::exists(path) ? reader.read() : QImage();
        m_images[size_t(e)] = img.isNull() ? QPixmap() : QPixmap::fromImage(img);
    }
}

void GameWindow::startGame() {
    // Stopping the previous game's timers first keeps a pending tick from advancing or ending the
    // new game.
    stopGameTimers();
    m_game.setKind(choice().game);
    m_game.start();
    m_dotsShown = 0;
    m_gauge->hide();
    m_intruder->setText(QStringLiteral(" "));
    m_intruder->setVisible(m_game.kind() == Lotto);
    m_intruder->setEnabled(true);
    abandonButton()->show();
    m_message->setText(QStringLiteral("A TOI DE JOUER"));
    setEndButtonsVisible(false);
    for (int i = 0; i < kBoardSize; ++i) {
        m_dots[size_t(i)]->hide();
        m_frames[size_t(i)]->hide();
        // A previous game may have left this frame red.
        m_frames[size_t(i)]->setBorder(kGreen, kFrameWidth);
        const int e = m_game.boardEntry(i);
        m_pictures[size_t(i)]->setImage(m_images[size_t(e)], e == kHeldPicture ? bankPicture(e) : QString());
        m_pictures[size_t(i)]->setToolTip(bankName(e));
        m_pictures[size_t(i)]->show();
        m_pictures[size_t(i)]->setEnabled(true);
    }
    // Stopping the ear's rest timer and enabling the ear gives each game a usable ear at once.
    minson()->stop();
    ear()->setEnabled(true);
    // The caption greets the child of this game only: no name, no greeting.
    setWindowTitle(QStringLiteral("Loto des sons"));
    // When no pupil is given, the game is abandoned before any question is drawn.
    if (!askPupil()) {
        abandonClicked();
        return;
    }
    // The greeting appears only with printer option 6 and a non-empty pupil name.
    if (pim::app().printerOption == 6 && !pim::app().pupilName.isEmpty())
        setWindowTitle(QStringLiteral("Bonjour ") + pim::app().pupilName);
    nextQuestion();
}

void GameWindow::nextQuestion() {
    if (!m_game.nextQuestion()) {
        endGame();
        return;
    }
    m_timers[2]->start();
}

void GameWindow::playQuestion() {
    if (m_game.over())
        return;
    m_intruder->setText(QStringLiteral(" "));
    m_message->setText(QStringLiteral("A TOI DE JOUER"));
    // The game's instruction comes once, before the first question's sound.
    if (m_game.questionNumber() == 0)
        pim::PlaySound(eculane::instructionSound(m_game.kind()), true);
    // The window may have ended the game while the instruction was heard.
    if (m_game.over() || !m_game.questionOpen())
        return;
    // Spoken words come from the program's sound folder, noises from the installation folder.
    if (m_game.questionIsWord())
        pim::PlaySound(m_game.questionSound(), true);
    else
        pim::PlayInstallSound(m_game.questionSound(), true);
}

void GameWindow::pictureClicked(int k) {
    answered(m_game.answerPicture(k), k);
}

void GameWindow::intruderClicked() {
    const Game::Verdict v = m_game.answerIntruder();
    // "Intrus !" shows only for an answer the game counted.
    if (v != Game::Verdict::Ignored)
        m_intruder->setText(QStringLiteral("Intrus !"));
    answered(v, -1);
}

void GameWindow::answered(Game::Verdict v, int picture) {
    // An ignored answer starts no timer, so extra clicks on a decided question never advance
    // twice.
    if (v == Game::Verdict::Ignored)
        return;
    // The question is decided: it is not played again over the answer.
    m_timers[2]->stop();
    if (v == Game::Verdict::Right) {
        // A right intruder answer has no picture to frame, so it passes -1.
        if (picture >= 0) {
            m_pictures[size_t(picture)]->setEnabled(false);
            m_frames[size_t(picture)]->setBorder(kGreen, kFrameWidth);
            m_frames[size_t(picture)]->show();
        }
        m_message->setText(QStringLiteral("BRAVO"));
    } else {
        m_message->setText(QStringLiteral("ERREUR"));
        pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
        const int missed = m_game.missedPicture();
        // The missed picture is framed red and disabled, so it cannot be chosen in a later
        // question.
        if (missed >= 0) {
            m_frames[size_t(missed)]->setBorder(kRed, kFrameWidth);
            m_frames[size_t(missed)]->show();
            m_pictures[size_t(missed)]->setEnabled(false);
        }
    }
    m_timers[1]->start();
}

void GameWindow::earClicked() {
    // The ear replays the question in play; it has nothing to say between questions or after the end.
    if (!ear()->isEnabled() || !m_game.questionOpen())
        return;
    ear()->setEnabled(false);
    m_game.markHelp();
    // The replay waits Minuterie2's 500 ms, like a fresh question.
    m_timers[2]->start();
    minson()->start();
}

void GameWindow::abandonClicked() {
    if (m_game.over())
        return;
    m_game.abandon();
    endGame();
}

// Reached when the draws run out or on an abandon; a later abandon click does nothing because the
// game is then over.
void GameWindow::endGame() {
    stopGameTimers();
    m_game.finish();
    abandonButton()->hide();
    m_intruder->hide();
    for (BoardPicture* p : m_pictures)
        p->setEnabled(false);
    m_message->setText(m_game.endText());
    // After an abandon "&Rejouer" and "&Menu" come at once: nothing is shown, recorded or printed.
    if (m_game.abandoned())
        setEndButtonsVisible(true);
    // The lotto and an abandon skip the gauge; games 1 and 2 light one dot per success, or end
    // straight away with none.
    if (m_game.abandoned() || m_game.kind() == Lotto) {
        m_timers[5]->start();
        return;
    }
    m_gauge->show();
    m_dotsShown = 0;
    if (m_game.successes() > 0)
        m_timers[3]->start();
    else
        m_timers[5]->start();
}

void GameWindow::showEnd() {
    setEndButtonsVisible(true);
    if (m_game.abandoned())
        return;
    pim::GameResult r;
    r.won = m_game.perfect();
    r.score = m_game.successes();
    r.handoff = m_game.handOff();
    // The copy keeps the sheet bound to this game's records even if a new game starts before it is
    // printed.
    const Game snapshot = m_game;
    r.sheet = [snapshot] { return snapshot.sheet(pim::SheetPupil::current()); };
    finishGame(r);
}

}  // namespace eculane
