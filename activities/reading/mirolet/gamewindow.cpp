/*
 * Builds Mirolet's game window and runs a game as a chain of timer ticks over a Game object: the
 * Game decides each step, and this code only shows, hides and fills widgets. startGame asks for
 * the pupil and calls nextTurn, which arms fla2; fla2 and fla3 take turns hiding and showing the
 * dark red frame until the fourth blink calls showModel. showModel either opens the answers at
 * once or starts tempo, whose tick opens them. A click goes through choiceClicked, which starts
 * m1, whose tick calls nextTurn again; when the Game refuses a turn, or on an abandon, endGame
 * clears the screen and reports the result. Each timer callback first checks the game's phase, or
 * the answer of the Game call, so a late tick does nothing.
 */
#include "gamewindow.h"

#include "pictures/catalogue.h"
#include "units.h"

#include <QPainter>
#include <QPainterPath>

namespace mirolet {

namespace {
// Design positions (units of 1/1440 inch on the 800 × 600 screen).
constexpr int kModelTop = 1560, kModelHeight = 900, kModelCentre = 6000;
constexpr int kEncadLeft = 1800, kEncadTop = 3360, kEncadWidth = 8400, kEncadHeight = 1560;
constexpr int kChoiceWidth = 1320, kChoiceHeight = 1080, kChoiceTop = 3600;
// Choice i starts at 2280 + 2040·i units and is 1320 wide, so choice 3 spans 8400 to 9720, inside
// the blue frame that runs from 1800 to 10200.
int choiceLeft(int i) { return 2280 + 2040 * i; }
const QColor kDarkRed(128, 0, 0);
}  // namespace

void registerPictures() {
    pim::registerPicture(QStringLiteral("mirolet:fleche"), [](QPainter& p, const QRectF& r) {
        // A thick red arrow pointing up at the letter above it, outlined in black.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The arrow is drawn in the largest centred square of the box, so a wide or tall box does
        // not stretch it; in a 60 × 60 box s is 60 and the pen 2.4 wide, and below s = 37.5 the
        // pen stays at 1.5.
        const double s = std::min(r.width(), r.height());
        const QRectF q(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        QPainterPath path;
        path.moveTo(q.center().x(), q.top() + s * 0.05);
        path.lineTo(q.right() - s * 0.1, q.top() + s * 0.5);
        path.lineTo(q.center().x() + s * 0.17, q.top() + s * 0.5);
        path.lineTo(q.center().x() + s * 0.17, q.bottom() - s * 0.05);
        path.lineTo(q.center().x() - s * 0.17, q.bottom() - s * 0.05);
        path.lineTo(q.center().x() - s * 0.17, q.top() + s * 0.5);
        path.lineTo(q.left() + s * 0.1, q.top() + s * 0.5);
        path.closeSubpath();
        p.setPen(QPen(Qt::black, std::max(1.5, s / 25)));
        p.setBrush(QColor(230, 0, 0));
        p.drawPath(path);
        p.restore();
    });
}

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Pointe la lettre identique au modèle"));
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();

    // The faces first: they lie under everything else at their place.
    const QString faces[3] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content"),
                              QStringLiteral("visage:triste")};
    for (int i = 0; i < 3; ++i) {
        auto* p = new pim::PictureBox(c, QStringLiteral("des(%1)").arg(i));
        p->setPicture(faces[i]);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, 10080, 480, 1320, 1320);
        p->hide();
        m_faces[size_t(i)] = p;
    }

    m_frame = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("Forme1"));
    m_frame->setFill(kDarkRed);
    m_frame->setBorder(Qt::black, 2);
    m_frame->hide();
    m_model = new QLabel(c);
    m_model->setObjectName(QStringLiteral("modele"));
    pim::styleLabel(m_model, Qt::white, {}, QStringLiteral("Arial"), 24, true);
    m_model->setAlignment(Qt::AlignCenter);
    m_model->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(m_model, kModelCentre - 600, kModelTop, 1200, kModelHeight);
    m_model->hide();

    m_encad = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("encad"));
    m_encad->setFill(QColor(190, 215, 255));
    m_encad->setBorder(QColor(0, 0, 200), 4);
    pim::place(m_encad, kEncadLeft, kEncadTop, kEncadWidth, kEncadHeight);
    for (int i = 0; i < kLetterCount; ++i) {
        auto* l = new pim::ClickLabel(QString(), c, QStringLiteral("choix(%1)").arg(i));
        pim::styleLabel(l, Qt::white, QColor(0, 0, 200), QStringLiteral("Arial"), 24, true);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        pim::place(l, choiceLeft(i), kChoiceTop, kChoiceWidth, kChoiceHeight);
        l->hide();
        connect(l, &pim::ClickLabel::clicked, this, [this, i] { choiceClicked(i); });
        m_choices[size_t(i)] = l;
        auto* m = new pim::PictureBox(c, QStringLiteral("correc(%1)").arg(i));
        m->setPicture(QStringLiteral("mirolet:fleche"));
        m->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The marker is 960 units wide and starts 180 units in, so it is centred under the
        // 1320-wide choice, and its top at 5040 lies below the choices' bottom at 4680.
        pim::place(m, choiceLeft(i) + 180, 5040, 960, 960);
        m->hide();
        m_markers[size_t(i)] = m;
    }

    m_message = new QLabel(c);
    m_message->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_message, Qt::white, QColor(255, 0, 0), QStringLiteral("Arial"), 18, true);
    m_message->setAlignment(Qt::AlignCenter);
    pim::place(m_message, 2400, 6240, 7200, 720);
    m_message->hide();

    createEar(600, 480, 1080, 1080);
    createAbandonButton(QRect(9720, 7560, 1800, 600), QStringLiteral("&Abandon"));
    createEndButtons(QRect(3600, 7560, 1920, 600), QRect(6480, 7560, 1920, 600), true);
    if (rejouerButton())
        setDefaultButton(rejouerButton());

    // fla2 and fla3 act as one-shot timers: each tick stops its own timer before starting the
    // other. tempo gets its real interval in startGame, and m1 gets its interval in choiceClicked.
    m_fla2 = new pim::WindowTimer(this, 200, QStringLiteral("fla2"));
    m_fla2->onTick([this] { blinkOffTick(); });
    m_fla3 = new pim::WindowTimer(this, 200, QStringLiteral("fla3"));
    m_fla3->onTick([this] { blinkOnTick(); });
    m_tempo = new pim::WindowTimer(this, 3000, QStringLiteral("tempo"));
    m_tempo->onTick([this] { openAnswers(); });
    m_m1 = new pim::WindowTimer(this, 1000, QStringLiteral("m1"));
    m_m1->onTick([this] { pauseOver(); });
}

QString GameWindow::instructionSound() const {
    // Before any game has been played (over, turn 0), the menu's settings choose the sound; once a
    // game has started, its own settings do, even if the menu's have changed since.
    const Settings& s = m_game.over() && m_game.turn() == 0 ? settings() : m_game.gameSettings();
    return mirolet::instructionSound(s.type, s.display);
}

// The record's successes replace the shared settings, which the next startGame reads: 2 successes
// give the letter game at one second, 3 give the word game unlimited.
void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) { settings() = levelSettings(rec.successes); }

int GameWindow::faceShown() const {
    for (int i = 0; i < 3; ++i)
        if (m_faces[size_t(i)]->isVisible())
            return i;
    return -1;
}

void GameWindow::showFace(int i) {
    for (int k = 0; k < 3; ++k)
        m_faces[size_t(k)]->setVisible(k == i);
}

void GameWindow::setChoicesShown(bool shown) {
    for (pim::ClickLabel* l : m_choices)
        l->setVisible(shown);
}

void GameWindow::startGame() {
    stopGameTimers();
    setEndButtonsVisible(false);
    abandonButton()->hide();
    m_message->hide();
    m_model->hide();
    m_frame->hide();
    setChoicesShown(false);
    for (pim::PictureBox* m : m_markers)
        m->hide();
    m_encad->show();
    showFace(0);

    // When no pupil is given (an empty name, for instance), a game is still started and at once
    // abandoned, so endGame shows "Abandon" and reports nothing.
    if (!askPupil()) {
        m_game.start(settings());
        m_game.abandon();
        endGame();
        return;
    }
    m_game.start(settings());
    setWindowTitle(m_game.gameSettings().type == WordGame ? QStringLiteral("Pointe la lettre contenue dans le mot affiché")
                                                          : QStringLiteral("Pointe la lettre identique au modèle"));
    const int ms = displayMs(m_game.gameSettings().display);
    // Unlimited gives 0 ms, so tempo keeps 3000; in that case showModel opens the answers itself
    // and never starts tempo.
    m_tempo->setInterval(ms > 0 ? ms : 3000);
    m_tempo->stop();
    nextTurn();
}

void GameWindow::placeModel() {
    // The label as wide as its text, centred; the frame 510 units wider, starting 240 to its left.
    const double rx = double(m_encad->width()) / pim::px(kEncadWidth);
    const QFontMetrics fm(m_model->font());
    const int w = fm.horizontalAdvance(m_model->text()) + int(pim::px(240) * rx);
    const int h = m_model->height();
    const int centre = int(pim::px(kModelCentre) * rx);
    m_model->setGeometry(centre - w / 2, m_model->y(), w, h);
    const int margin = int(pim::px(240) * rx);
    const int wider = int(pim::px(510) * rx);
    const int vmargin = std::max(4, h / 6);
    // The frame reaches 240 units left and 270 right of the label, and h/6 (at least 4 px) above
    // and below: a 60 px label gives a frame 80 px high. Lowering the frame keeps the label's text
    // drawn above the fill.
    m_frame->setGeometry(m_model->x() - margin, m_model->y() - vmargin, w + wider, h + 2 * vmargin);
    m_frame->lower();
}

void GameWindow::nextTurn() {
    if (!m_game.nextTurn()) {
        endGame();
        return;
    }
    showFace(0);
    for (pim::PictureBox* m : m_markers)
        m->hide();
    m_model->hide();
    m_message->hide();
    setChoicesShown(false);
    // The letters are set now but stay hidden and disabled until openAnswers, so nothing can be
    // clicked during the blinking.
    for (int i = 0; i < kLetterCount; ++i) {
        m_choices[size_t(i)]->setText(letter(m_game.choices()[size_t(i)]));
        m_choices[size_t(i)]->setEnabled(false);
    }
    m_model->setText(m_game.model());
    placeModel();
    m_frame->show();
    m_blinks = 0;
    m_fla2->start();
}

void GameWindow::blinkOffTick() {
    m_fla2->stop();
    // An abandon or a new game changes the phase, so a tick left over from an earlier turn stops
    // here.
    if (m_game.phase() != Game::Phase::Blinking)
        return;
    m_frame->hide();
    ++m_blinks;
    m_fla3->start();
}

void GameWindow::blinkOnTick() {
    m_fla3->stop();
    if (m_game.phase() != Game::Phase::Blinking)
        return;
    m_frame->show();
    if (m_blinks >= 4)
        showModel();
    else
        m_fla2->start();
}

void GameWindow::showModel() {
    if (!m_game.showModel())
        return;
    m_model->show();
    m_model->raise();
    // In the unlimited game the Game goes straight to Answering. The model then stays on screen
    // beside the choices, because openAnswers hides it only when coming from Showing.
    if (m_game.phase() == Game::Phase::Answering) {
        openAnswers();
        return;
    }
    m_tempo->start();
}

void GameWindow::openAnswers() {
    m_tempo->stop();
    // Reached both from tempo's tick (in Showing) and from showModel (already in Answering); any
    // other phase means the game has moved on, and the call is dropped.
    if (m_game.phase() == Game::Phase::Showing) {
        if (!m_game.openAnswers())
            return;
        m_model->hide();
    } else if (m_game.phase() != Game::Phase::Answering) {
        return;
    }
    m_message->setText(QStringLiteral("?"));
    m_message->show();
    setChoicesShown(true);
    for (pim::ClickLabel* l : m_choices)
        l->setEnabled(true);
    abandonButton()->show();
}

void GameWindow::choiceClicked(int k) {
    const Game::Answer r = m_game.choose(k);
    if (r == Game::Answer::Ignored)
        return;
    abandonButton()->hide();
    for (pim::ClickLabel* l : m_choices)
        l->setEnabled(false);
    m_model->show();
    m_model->raise();
    if (r == Game::Answer::Right) {
        pim::Beep(1);
        showFace(1);
    } else {
        const int right = m_game.rightChoice();
        if (right >= 0)
            m_markers[size_t(right)]->show();
        pim::Beep(8);
        showFace(2);
    }
    m_message->setText(m_game.lastEvaluation());
    m_message->show();
    // The pause is 1000 ms after a right answer and 3000 ms after a wrong one, so the marker and
    // the sad face stay longer.
    m_m1->setInterval(m_game.pauseMs());
    m_m1->start();
}

void GameWindow::pauseOver() {
    m_m1->stop();
    if (m_game.phase() != Game::Phase::Feedback)
        return;
    nextTurn();
}

void GameWindow::abandonClicked() {
    if (m_game.over())
        return;
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    stopGameTimers();
    abandonButton()->hide();
    // Nothing of the last turn stays on screen.
    m_model->hide();
    m_frame->hide();
    m_encad->hide();
    setChoicesShown(false);
    for (pim::PictureBox* m : m_markers)
        m->hide();
    showFace(m_game.won() ? 1 : 0);
    m_message->setText(m_game.abandoned() ? QStringLiteral("Abandon") : QStringLiteral("Fin de la partie"));
    m_message->show();
    setEndButtonsVisible(true);
    if (m_game.abandoned())
        return;

    const Settings s = m_game.gameSettings();
    const auto turns = m_game.turns();
    const int successes = m_game.successes();
    pim::GameResult result;
    result.won = m_game.won();
    result.score = successes;
    result.level = levelOf(s);
    result.handoff = handOff(s);
    // The lambda holds copies of the settings, turns and score, so the sheet describes this game
    // whenever it is built. The pupil, however, is read at that moment through
    // SheetPupil::current.
    result.sheet = [s, turns, successes] {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.settings = s;
        d.turns = turns;
        d.successes = successes;
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

}  // namespace mirolet
