/*
 * Builds Kopaline's game window and drives it from its Game object, which decides every step. The
 * constructor lays out all widgets at design positions and hides them. startGame asks for the
 * pupil, starts the Game, paints the model row with its frames and starts Minuterie2. Its tick
 * opens the answers, and each "ok" starts Minuterie1 after a right answer or Minuterie3 after a
 * wrong one. Every click or tick handler first asks the Game and changes widgets only when the
 * Game accepts. endGame hides the controls and, unless the game was abandoned, hands a result with
 * a sheet built on demand to the frame.
 */
#include "gamewindow.h"

#include "pictures/catalogue.h"
#include "units.h"

#include <QPainter>

namespace kopaline {

namespace {
// Design positions (units of 1/1440 inch on the 800 × 600 screen).
constexpr int kBoxLeft = 600, kBoxPitch = 1080, kBoxWidth = 855, kBoxHeight = 615;
// Both rows use boxLeft, so answer box i lies straight under model box i.
constexpr int kModelTop = 1080, kAnswerTop = 2280;
// In design units; startGame scales it to the boxes' height on screen.
constexpr int kFrameMargin = 90;
const QColor kGround(192, 192, 192);

// Example: box 9 starts at 600 + 9 × 1080 = 10320 and ends at 11175.
int boxLeft(int i) { return kBoxLeft + kBoxPitch * i; }

// Any value other than 0, 1 or 2 falls to the circle.
pim::ShapeWidget::Kind shapeKind(int shape) {
    switch (shape) {
    case RectangleShape: return pim::ShapeWidget::Rectangle;
    case SquareShape: return pim::ShapeWidget::Square;
    case OvalShape: return pim::ShapeWidget::Oval;
    default: return pim::ShapeWidget::Circle;
    }
}

// A shape drawn as the boxes draw it, inside r keeping the boxes' proportions.
void paintShape(QPainter& p, const QRectF& area, int shape, const QColor& fill) {
    // The shape takes 90% of the area's width with the boxes' height-to-width ratio of 615/855. If
    // that is too tall, the height is capped at 90% and the width shrinks. Example: a 900 × 660
    // area gives 810 × about 583, under the 594 cap, so it is kept.
    const double ratio = double(kBoxHeight) / kBoxWidth;
    double w = area.width() * 0.9, h = w * ratio;
    if (h > area.height() * 0.9) {
        h = area.height() * 0.9;
        w = h / ratio;
    }
    QRectF r(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
    // Square and circle use a side equal to the height, centred on the area and sharing the
    // rectangle's top.
    if (shape == SquareShape || shape == CircleShape)
        r = QRectF(area.center().x() - h / 2, r.top(), h, h);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is one fortieth of the area's width, never thinner than 1.5.
    p.setPen(QPen(Qt::black, std::max(1.5, area.width() / 40)));
    p.setBrush(fill);
    if (shape == OvalShape || shape == CircleShape)
        p.drawEllipse(r);
    else
        p.drawRect(r);
    p.restore();
}
}  // namespace

// The names built here are the ones the constructor gives its colour and shape boxes. Shape
// pictures are all dark grey, so a shape choice carries no colour.
void registerPictures() {
    for (int c = 0; c < kColours; ++c)
        pim::registerPicture(QStringLiteral("kopaline:couleur%1").arg(c), [c](QPainter& p, const QRectF& r) {
            // A pot of paint seen from above: a thick black rim so that white and yellow stand out.
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            // The margin is 8% of the shorter side on each edge.
            const double m = std::min(r.width(), r.height()) * 0.08;
            const QRectF in = r.adjusted(m, m, -m, -m);
            p.setPen(QPen(Qt::black, std::max(2.0, r.width() / 30)));
            p.setBrush(colourValue(c));
            p.drawRoundedRect(in, in.width() / 6, in.height() / 6);
            p.restore();
        });
    for (int s = 0; s < kShapes; ++s)
        pim::registerPicture(QStringLiteral("kopaline:forme%1").arg(s), [s](QPainter& p, const QRectF& r) {
            paintShape(p, r, s, QColor(70, 70, 70));
        });
}

GameWindow::GameWindow() {
    setWindowTitle(QStringLiteral("Kopaline"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(kGround);
    QWidget* c = client();

    // The answer markers, then the rows, so that the boxes lie over the frames.
    for (int k = 0; k < 5; ++k) {
        // Five markers are the most a row needs: ten boxes in units of 2.
        auto* m = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("ligne2(%1)").arg(k));
        m->setBorder(QColor(0, 0, 140), 3);
        m->hide();
        m_markers[size_t(k)] = m;
    }
    m_unitFrame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("ligne1"));
    m_unitFrame->setBorder(QColor(255, 0, 0), 4);
    m_unitFrame->hide();
    // Model and answer boxes are placed once here and stay hidden until startGame shows the ones a
    // game uses.
    for (int i = 0; i < kBoxes; ++i) {
        auto* m = new pim::ShapeWidget(pim::ShapeWidget::Square, c, QStringLiteral("fmod(%1)").arg(i));
        pim::place(m, boxLeft(i), kModelTop, kBoxWidth, kBoxHeight);
        m->hide();
        m_model[size_t(i)] = m;
        auto* a = new pim::ShapeWidget(pim::ShapeWidget::Square, c, QStringLiteral("frep(%1)").arg(i));
        pim::place(a, boxLeft(i), kAnswerTop, kBoxWidth, kBoxHeight);
        a->hide();
        m_answers[size_t(i)] = a;
    }

    m_label = new QLabel(c);
    m_label->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(m_label, QColor(0, 0, 160), {}, QStringLiteral("Arial"), 18, true);
    m_label->setAlignment(Qt::AlignCenter);
    pim::place(m_label, 3000, 3300, 6000, 720);

    // The colour choices and the shape choices on their light yellow panels.
    const QColor panel(255, 255, 192);
    m_colourPanel = new QWidget(c);
    m_colourPanel->setObjectName(QStringLiteral("Forme2"));
    pim::setBackground(m_colourPanel, panel);
    pim::place(m_colourPanel, 480, 4200, 5040, 2400);
    for (int i = 0; i < kColours; ++i) {
        auto* p = new pim::PictureBox(m_colourPanel, QStringLiteral("Image1(%1)").arg(i));
        p->setPicture(QStringLiteral("kopaline:couleur%1").arg(i));
        p->setCursor(Qt::PointingHandCursor);
        p->setToolTip(colourCaption(i));
        // The colours sit in a grid of four columns and two rows. Example: i = 5 lands in column
        // 1, row 1, at (1440, 1320).
        pim::place(p, 240 + 1200 * (i % 4), 240 + 1080 * (i / 4), 960, 840);
        connect(p, &pim::PictureBox::clicked, this, [this, i] { colourClicked(i); });
        m_colours[size_t(i)] = p;
    }
    m_shapePanel = new QWidget(c);
    m_shapePanel->setObjectName(QStringLiteral("Forme3"));
    pim::setBackground(m_shapePanel, panel);
    pim::place(m_shapePanel, 5760, 4200, 4080, 1140);
    for (int i = 0; i < kShapes; ++i) {
        auto* p = new pim::PictureBox(m_shapePanel, QStringLiteral("forme(%1)").arg(i));
        p->setPicture(QStringLiteral("kopaline:forme%1").arg(i));
        p->setCursor(Qt::PointingHandCursor);
        p->setToolTip(shapeName(i));
        // The four shapes sit in a single row.
        pim::place(p, 150 + 975 * i, 240, 900, 660);
        connect(p, &pim::PictureBox::clicked, this, [this, i] { shapeClicked(i); });
        m_shapes[size_t(i)] = p;
    }

    m_trial = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("essai"));
    pim::place(m_trial, 10140, 4200, 1320, 960);
    m_trial->hide();
    m_ok = new QPushButton(QStringLiteral("ok"), c);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setFont(pim::boldFont(QStringLiteral("Arial"), 20));
    pim::place(m_ok, 10140, 5340, 1320, 900);
    m_ok->hide();
    connect(m_ok, &QPushButton::clicked, this, &GameWindow::okClicked);

    // Both faces share one place and take no clicks. showSuccess shows exactly one of them.
    const QString pictures[2] = {QStringLiteral("visage:content"), QStringLiteral("visage:attente")};
    for (int i = 0; i < 2; ++i) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Dessin1(%1)").arg(i));
        p->setPicture(pictures[i]);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, 7080, 5640, 1200, 1200);
        p->hide();
        m_pictures[size_t(i)] = p;
    }

    createEar(10440, 6600, 960, 960);

    // Its caption a point smaller than the frame's, to sit whole in its narrow button.
    createAbandonButton(QRect(8640, 7740, 1920, 600))->setFont(pim::boldFont(QStringLiteral("DejaVu Sans"), 11));

    createEndButtons(QRect(3000, 7080, 1920, 600), QRect(5400, 7080, 1920, 600), true);

    // Every tick handler stops its own timer first, so each timer acts once per start: 2 s after
    // the model is shown, 1 s after an answer.
    m_minuterie2 = new pim::WindowTimer(this, 2000, QStringLiteral("Minuterie2"));
    m_minuterie2->onTick([this] { openAnswers(); });
    m_minuterie1 = new pim::WindowTimer(this, 1000, QStringLiteral("Minuterie1"));
    m_minuterie1->onTick([this] { nextBox(); });
    m_minuterie3 = new pim::WindowTimer(this, 1000, QStringLiteral("Minuterie3"));
    m_minuterie3->onTick([this] { retryBox(); });
}

// The ground colour (kGroundColour) is drawn as the window's grey, so a trial element with no
// colour chosen blends into the background.
void GameWindow::paintBox(pim::ShapeWidget* w, const Element& e) {
    w->setKind(shapeKind(e.shape));
    w->setFill(e.colour == kGroundColour ? kGround : colourValue(e.colour));
}

// A thick border (4) marks a trial element the child has changed; the thin one (1) marks the
// starting element.
void GameWindow::showTrial(bool outlined) {
    paintBox(m_trial, m_game.trial());
    m_trial->setBorder(Qt::black, outlined ? 4 : 1);
    m_trial->show();
}

void GameWindow::showSuccess(bool success) {
    m_pictures[0]->setVisible(success);
    m_pictures[1]->setVisible(!success);
}

// The panels follow the current game's kind, so this is only meaningful after m_game.start.
void GameWindow::setChoicesVisible(bool visible) {
    const int g = m_game.game();
    m_colourPanel->setVisible(visible && showsColours(g));
    m_shapePanel->setVisible(visible && showsShapes(g));
}

void GameWindow::setChoicesEnabled(bool enabled) {
    for (pim::PictureBox* p : m_colours)
        p->setEnabled(enabled);
    for (pim::PictureBox* p : m_shapes)
        p->setEnabled(enabled);
}

// Every widget is reset first, so nothing from an earlier game stays on screen.
void GameWindow::startGame() {
    stopGameTimers();
    setEndButtonsVisible(false);
    m_label->clear();
    m_unitFrame->hide();
    showSuccess(false);
    for (int i = 0; i < kBoxes; ++i) {
        m_model[size_t(i)]->hide();
        m_answers[size_t(i)]->hide();
    }
    for (pim::ShapeWidget* m : m_markers)
        m->hide();
    setChoicesVisible(false);
    m_trial->hide();
    m_ok->hide();
    abandonButton()->hide();

    // When no pupil is given, the Game is still started and then abandoned. over() and abandoned()
    // then hold, endGame shows "Abandon" and builds no result.
    if (!askPupil()) {
        m_game.start(settings());
        m_game.abandon();
        endGame();
        return;
    }
    m_game.start(settings());

    const Settings& s = m_game.gameSettings();
    const bool sequence = s.game == Sequence;
    // A rhythm game shows only its first unit. Example: a unit of 3 shows boxes 0 to 2, while the
    // sequence shows all ten.
    const int unit = sequence ? kBoxes : unitSize(s.lengthCode);
    for (int i = 0; i < kBoxes; ++i) {
        paintBox(m_model[size_t(i)], m_game.model()[size_t(i)]);
        m_model[size_t(i)]->setVisible(i < unit);
    }
    // The frames are laid from the boxes as they are on this screen, so that they never drift off them.
    const QRect first = m_model[0]->geometry();
    // The margin is scaled from the boxes' real height, with a floor of 3 pixels. Example: a
    // 41-pixel box gives 41 × 90 / 615 = 6.
    const int margin = std::max(3, first.height() * kFrameMargin / kBoxHeight);
    if (!sequence) {
        const QRect last = m_model[size_t(unit - 1)]->geometry();
        m_unitFrame->setGeometry(QRect(first.topLeft() - QPoint(margin, margin),
                                       last.bottomRight() + QPoint(margin, margin)));
        m_unitFrame->show();
        // Lowering keeps the frame beneath the boxes it surrounds.
        m_unitFrame->lower();
    }
    if (!sequence && s.markers == 1) {
        // Side by side, one unit each; their borders fall halfway between two boxes.
        const int pitch = m_answers[1]->x() - m_answers[0]->x();
        const int half = (pitch - m_answers[0]->width()) / 2;
        const auto edge = [&](int j) {
            return j < kBoxes ? m_answers[size_t(j)]->x() - half : m_answers[kBoxes - 1]->x() + pitch - half;
        };
        const int top = m_answers[0]->y() - margin;
        const int height = m_answers[0]->height() + 2 * margin;
        // Marker k runs from the left edge of box k × unit to the left edge of box (k+1) × unit.
        // Example: with a unit of 2, marker 4 spans boxes 8 and 9. With a unit of 3, the three
        // markers span boxes 0 to 8.
        for (int k = 0; k < markerCount(s.lengthCode); ++k) {
            const int left = edge(k * unit);
            m_markers[size_t(k)]->setGeometry(left, top, edge((k + 1) * unit) - left, height);
            m_markers[size_t(k)]->show();
            m_markers[size_t(k)]->lower();
        }
    }
    // The answers open through openAnswers when this 2 s timer ticks.
    m_minuterie2->start();
}

// This overwrites the shared settings, which the next startGame passes to the Game.
void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) { settings() = levelSettings(rec.successes); }

// If the Game had nothing waiting, the tick is dropped and the screen is left as it is.
void GameWindow::openAnswers() {
    m_minuterie2->stop();
    if (!m_game.openAnswers())
        return;
    setChoicesVisible(true);
    showTrial(false);
    m_ok->show();
    // "ok" stays disabled until a colour or shape is chosen.
    m_ok->setEnabled(false);
    abandonButton()->show();
    m_label->setText(QStringLiteral("?"));
    setChoicesEnabled(true);
}

void GameWindow::colourClicked(int colour) {
    // The Game refuses choices outside the answer phase, and then nothing changes on screen.
    if (!m_game.chooseColour(colour))
        return;
    showTrial(true);
    m_ok->setEnabled(true);
}

void GameWindow::shapeClicked(int shape) {
    if (!m_game.chooseShape(shape))
        return;
    showTrial(true);
    m_ok->setEnabled(true);
}

void GameWindow::okClicked() {
    // The cursor is read before validate, so the answer is shown in the box that was judged.
    const int box = m_game.cursor();
    const Game::Answer r = m_game.validate();
    if (r == Game::Answer::Ignored)
        return;
    m_ok->setEnabled(false);
    setChoicesEnabled(false);
    pim::ShapeWidget* answer = m_answers[size_t(box)];
    paintBox(answer, *m_game.answer());
    answer->show();
    if (r == Game::Answer::Right) {
        // The trial is repainted from the Game's current trial element after a right answer.
        paintBox(m_trial, m_game.trial());
        m_label->setText(QStringLiteral("Bravo!"));
        showSuccess(true);
        m_minuterie1->start();
        return;
    }
    m_label->setText(QStringLiteral("Erreur"));
    showSuccess(false);
    // The error sound plays only on a wrong answer.
    pim::PlayInstallSound(QStringLiteral("erreur.wav"), true);
    m_minuterie3->start();
}

void GameWindow::nextBox() {
    m_minuterie1->stop();
    // A leftover tick that the Game refuses changes nothing on screen.
    if (!m_game.nextBox())
        return;
    m_trial->setBorder(Qt::black, 1);
    m_label->setText(QStringLiteral("?"));
    setChoicesEnabled(true);
    showSuccess(false);
    // The last right answer leaves the Game over, and the results follow.
    if (m_game.over())
        endGame();
}

void GameWindow::retryBox() {
    m_minuterie3->stop();
    // The cursor is read first so the wrong answer shown in that box can be hidden.
    const int box = m_game.cursor();
    if (!m_game.retryBox())
        return;
    m_answers[size_t(box)]->hide();
    showTrial(false);
    m_label->setText(QStringLiteral("?"));
    setChoicesEnabled(true);
    // A fifth error ends the Game, and the results follow.
    if (m_game.over())
        endGame();
}

void GameWindow::abandonClicked() {
    if (m_game.over())
        return;
    // A wrong answer waiting to be taken back goes now: it never stays in the row under "Abandon".
    if (m_game.phase() == Game::Phase::Wrong)
        m_answers[size_t(m_game.cursor())]->hide();
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    stopGameTimers();
    abandonButton()->hide();
    m_pictures[0]->hide();
    m_pictures[1]->hide();
    m_label->setText(m_game.abandoned() ? QStringLiteral("Abandon") : QStringLiteral("Fin de la partie"));
    setEndButtonsVisible(true);
    setChoicesEnabled(false);
    setChoicesVisible(false);
    m_trial->hide();
    m_ok->hide();
    if (m_game.abandoned())
        return;

    // These are copied, so the sheet stays tied to this game even if m_game starts another.
    const Settings s = m_game.gameSettings();
    const Row model = m_game.model();
    const int rights = m_game.rights();
    const int errors = m_game.errors();
    pim::GameResult result;
    result.won = m_game.won();
    result.score = rights;
    // The level is the game kind plus one: colours give 1, the sequence gives 4.
    result.level = s.game + 1;
    result.handoff = handOff(s);
    // The sheet is built only when the frame calls this, and it reads the current pupil at that
    // moment.
    result.sheet = [s, model, rights, errors] {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.settings = s;
        d.model = model;
        d.rights = rights;
        d.errors = errors;
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

}  // namespace kopaline
