/*
 * Builds and drives one lotto window. The constructor lays out the cells as picture boxes or text
 * labels, with the model, the cross, the faces, the illustration covers and the buttons, and
 * creates two timers. startGame reseeds, resets the Game and asks for the pupil. commencer fills
 * the card and shows the first model. Each click goes through Game::clickCell or Game::clickCross,
 * and answered shows the face and the cover. Minuterie1 then calls nextModel after a pause, while
 * Minuterie2 hides the model once the display time has run out. m_over is set by endGame and makes
 * every handler return at once.
 */
#include "gamewindow.h"

#include "pictures.h"
#include "random.h"
#include "units.h"

namespace carabo {

namespace {
// Layout units passed to pim::place: the card is 4 × 1800 wide and 2 × 1800 high, and each widget
// is centred in its 1800 square.
constexpr int kBoxSide = 1800;     // a cell's place in the blue card frame
constexpr int kCardTop = 2280;
// On the text window the model frame sits at the card's left (120 to 2880), so the card starts at
// 3000 instead of 2400.
constexpr int kPictureCardLeft = 2400, kTextCardLeft = 3000;
constexpr int kPictureSide = 1200;
constexpr int kTextWidth = 1560, kTextHeight = 1080;
// Picture name shown by empty picture cells and by the picture model before the first draw.
const QString kEmpty = QStringLiteral("vide");
}  // namespace

// Any tracked pupil gets the picture window, even when a text domain is stored in choice().
pim::GameWindow* makeGameWindow() {
    if (pim::app().trackingOption == 1 || !isTextDomain(choice().domain))
        return new PictureGameWindow;
    return new TextGameWindow;
}

GameWindow::GameWindow(bool text) : m_text(text) {
    setObjectName(text ? QStringLiteral("TextGameWindow") : QStringLiteral("PictureGameWindow"));
    setWindowTitle(QStringLiteral("Carabo"));
    resize(pim::px(12000), pim::px(9000));
    if (m_text)
        pim::app().trackingOption = 0;   // the letter and word lottos are never tracked
    // In the order they lie on one another, the first undermost.
    const int cardLeft = m_text ? kTextCardLeft : kPictureCardLeft;
    buildCard(cardLeft);
    buildModel();
    buildCross(cardLeft);
    buildFacesAndIllustration();
    createEar(360, 360, 900, 900);
    buildButtons();

    // Minuterie1 sets the 500 ms pause between a decided answer and the next model; Minuterie2's
    // 4000 is replaced in commencer by the interval of the chosen display time.
    m_minuterie1 = new pim::WindowTimer(this, 500, QStringLiteral("Minuterie1"));
    m_minuterie1->onTick([this] { nextModel(); });
    m_minuterie2 = new pim::WindowTimer(this, 4000, QStringLiteral("Minuterie2"));
    m_minuterie2->onTick([this] { hideModel(); });
}

void GameWindow::buildCard(int cardLeft) {
    QWidget* c = client();
    // The card: a blue frame split by blue lines, two rows of four cells.
    auto* card = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Forme2"));
    card->setFill(Qt::white);
    card->setBorder(QColor(0, 0, 255), 4);
    pim::place(card, cardLeft, kCardTop, 4 * kBoxSide, 2 * kBoxSide);
    // i = 0 to 2 are the vertical lines at columns 1, 2 and 3, each 60 wide and centred on the
    // boundary by the −30; i = 3 is the horizontal line between the two rows.
    for (int i = 0; i < 4; ++i) {
        auto* line = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Ligne1(%1)").arg(i));
        line->setFill(QColor(0, 0, 255));
        line->setBorder(QColor(0, 0, 255), 0);
        if (i < 3)
            pim::place(line, cardLeft + kBoxSide * (i + 1) - 30, kCardTop, 60, 2 * kBoxSide);
        else
            pim::place(line, cardLeft, kCardTop + kBoxSide - 30, 4 * kBoxSide, 60);
    }
    for (int i = 0; i < kCardSize; ++i) {
        // Cell i lies in column i % 4 and row i / 4; for example, i = 5 gives left cardLeft + 1800
        // and top 4080.
        const int boxLeft = cardLeft + kBoxSide * (i % 4), boxTop = kCardTop + kBoxSide * (i / 4);
        const QString name = QStringLiteral("descart1(%1)").arg(i);
        if (m_text) {
            auto* l = new pim::ClickLabel(QStringLiteral(" "), c, name);
            pim::styleLabel(l, Qt::black, Qt::white, QStringLiteral("Arial"), 18, true);
            l->setAlignment(Qt::AlignCenter);
            // Centring the label in the cell: (1800 − 1560) / 2 = 120 across and (1800 − 1080) / 2
            // = 360 down.
            pim::place(l, boxLeft + (kBoxSide - kTextWidth) / 2, boxTop + (kBoxSide - kTextHeight) / 2, kTextWidth,
                       kTextHeight);
            connect(l, &pim::ClickLabel::clicked, this, [this, i] { cellClicked(i); });
            m_cells[size_t(i)] = l;
        } else {
            auto* p = new pim::PictureBox(c, name);
            p->setPicture(kEmpty);
            pim::place(p, boxLeft + (kBoxSide - kPictureSide) / 2, boxTop + (kBoxSide - kPictureSide) / 2,
                       kPictureSide, kPictureSide);
            connect(p, &pim::PictureBox::clicked, this, [this, i] { cellClicked(i); });
            m_cells[size_t(i)] = p;
        }
        m_cells[size_t(i)]->setCursor(Qt::PointingHandCursor);
        // Cells stay disabled until nextModel has a model waiting for an answer.
        m_cells[size_t(i)]->setEnabled(false);
    }
}

void GameWindow::buildModel() {
    QWidget* c = client();
    // The model in its red rounded frame: above the card, or at its left for the text lottos.
    m_modelFrame = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, c, QStringLiteral("Forme1"));
    m_modelFrame->setFill(Qt::white);
    m_modelFrame->setBorder(QColor(255, 0, 0), 6);
    if (m_text) {
        pim::place(m_modelFrame, 120, 3480, 2760, 1200);
        auto* l = new QLabel(QStringLiteral(" "), c);
        l->setObjectName(QStringLiteral("modele"));
        // No ground of its own: the frame's white shows through, and its rounded corners stay whole.
        pim::styleLabel(l, QColor(0, 0, 255), QColor(), QStringLiteral("Arial"), 18, true);
        l->setAlignment(Qt::AlignCenter);
        pim::place(l, 240, 3600, 2520, 960);
        m_model = l;
        // The text model and its frame stay hidden until commencer shows the frame and nextModel
        // shows the model; endGame hides both again.
        m_modelFrame->hide();
        l->hide();
    } else {
        pim::place(m_modelFrame, 5220, 240, 1560, 1560);
        auto* p = new pim::PictureBox(c, QStringLiteral("modele"));
        p->setPicture(kEmpty);
        pim::place(p, 5400, 420, kPictureSide, kPictureSide);
        m_model = p;
    }
}

void GameWindow::buildCross(int cardLeft) {
    // The cross under the card.
    m_cross = new pim::PictureBox(client(), QStringLiteral("non"));
    m_cross->setPicture(crossPicture());
    m_cross->setBackground(Qt::white);
    m_cross->setBorder(Qt::black, 1);
    m_cross->setCursor(Qt::PointingHandCursor);
    m_cross->setToolTip(QStringLiteral("Pas sur le carton"));
    // Centred on the card's middle (2 × 1800 − 1080 / 2) and 240 below its bottom edge.
    pim::place(m_cross, cardLeft + 2 * kBoxSide - 540, kCardTop + 2 * kBoxSide + 240, 1080, 1080);
    m_cross->setEnabled(false);
    connect(m_cross, &pim::PictureBox::clicked, this, &GameWindow::crossClicked);
}

void GameWindow::buildFacesAndIllustration() {
    QWidget* c = client();
    // The three faces, at one place.
    const QString faces[3] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content"),
                              QStringLiteral("visage:triste")};
    const QString faceNames[3] = {QStringLiteral("neutre"), QStringLiteral("juste"), QStringLiteral("faux")};
    for (int f = 0; f < 3; ++f) {
        auto* p = new pim::PictureBox(c, faceNames[f]);
        p->setPicture(faces[f]);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, m_text ? 5400 : 7200, 360, 1200, 1200);
        // The three faces overlap, so showFace keeps exactly one visible; being transparent to the
        // mouse, they never take a click.
        p->setVisible(f == Neutral);
        m_faces[size_t(f)] = p;
    }

    // The illustration and its four covers, one shown at each error.
    auto* illus = new pim::PictureBox(c, QStringLiteral("illus"));
    illus->setPicture(illustrationPicture());
    illus->setStretch(true);
    pim::place(illus, 9240, 240, 2400, 1800);
    for (int i = 0; i < kMaxErrors; ++i) {
        auto* cover = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Forme3(%1)").arg(i));
        cover->setFill(QColor(90, 90, 90));
        cover->setBorder(Qt::black, 1);
        // Cover i is one quarter of the 2400 × 1800 illustration, at column i % 2 and row i / 2,
        // so the four covers hide it entirely.
        pim::place(cover, 9240 + 1200 * (i % 2), 240 + 900 * (i / 2), 1200, 900);
        cover->hide();
        m_covers[size_t(i)] = cover;
    }
}

void GameWindow::buildButtons() {
    m_commencer = new QPushButton(QStringLiteral("Commencer"), client());
    m_commencer->setObjectName(QStringLiteral("Commande1"));
    m_commencer->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
    m_commencer->setFocusPolicy(Qt::NoFocus);
    pim::place(m_commencer, 360, 6360, 2160, 600);
    connect(m_commencer, &QPushButton::clicked, this, &GameWindow::commencer);
    createAbandonButton(QRect(360, 7440, 2160, 600));

    createEndButtons(QRect(9360, 6360, 2160, 600), QRect(9360, 7440, 2160, 600), true);
    rejouerButton()->setObjectName(QStringLiteral("rj"));
    menuButton()->setObjectName(QStringLiteral("men"));
    menuButton()->setText(QStringLiteral("Menu"));
    // Rejouer is the default button once the end buttons appear.
    setDefaultButton(rejouerButton());
}

pim::EvalDialogTexts GameWindow::evalDialogTexts() const {
    pim::EvalDialogTexts t;
    t.title = QStringLiteral("Ouvrir un fichier d'évaluation");
    t.fileName = QStringLiteral("*.crb");
    t.filter = QStringLiteral("Fichiers (*.crb)|*.crb");
    return t;
}

void GameWindow::startGame() {
    stopGameTimers();
    setCardEnabled(false);
    // The reseed must come before Game::start, which draws the card from the current random state.
    pim::Randomize();
    m_game.setDomain(choice().domain);
    m_game.start();   // counters back to 0: nothing of the last game is judged any more
    m_over = false;
    m_commencer->setEnabled(true);
    // An empty answer gives up, with tracking too: a file where no name can be found would otherwise
    // ask for ever.
    if (!askPupil()) {
        m_game.abandon();
        endGame();
    }
}

// Turns the stored record into the level to play, and writes that level's domain and display time
// into choice(); tracked games always use upper case.
void GameWindow::applyLevelProposal(const pim::EvalRecord& rec) {
    const int level = proposedLevel(rec.level, rec.score);
    choice().level = level;
    choice().domain = domainOfLevel(level);
    choice().display = displayOfLevel(level);
    choice().caseOption = 0;
    m_game.setDomain(choice().domain);
}

void GameWindow::commencer() {
    // A second click, or a click after the game ended, does nothing; the button is disabled at
    // once so that the card is drawn only once.
    if (m_over || !m_commencer->isEnabled())
        return;
    m_commencer->setEnabled(false);
    stopGameTimers();
    const int ms = displayMs(choice().display);
    // With unlimited display the interval is left unchanged, but nextModel never starts Minuterie2
    // in that case.
    if (ms > 0)
        m_minuterie2->setInterval(ms);
    m_game.setDomain(choice().domain);
    // The card is drawn again here for the domain chosen now, replacing the one drawn in
    // startGame.
    m_game.start();
    for (pim::ShapeWidget* cover : m_covers)
        cover->hide();
    abandonButton()->show();
    setEndButtonsVisible(false);
    if (m_text) {
        m_modelFrame->show();
        for (QWidget* w : m_cells)
            static_cast<QLabel*>(w)->setFont(
                pim::boldFont(QStringLiteral("Arial"), m_game.domain() == kWordDomain ? 12 : 18));
    }
    for (int i = 0; i < kCardSize; ++i)
        showItem(m_cells[size_t(i)], m_game.cellItem(i));
    nextModel();
}

// The widget's type picks the content: a picture box gets the bank picture of item k, and a label
// gets the text of item k in the chosen case.
void GameWindow::showItem(QWidget* w, int k) {
    if (auto* p = qobject_cast<pim::PictureBox*>(w))
        p->setPicture(bankPicture(k));
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(textItem(m_game.domain(), k, choice().caseOption));
}

void GameWindow::emptyCell(int i) {
    QWidget* w = m_cells[size_t(i)];
    if (auto* p = qobject_cast<pim::PictureBox*>(w))
        p->setPicture(kEmpty);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(QStringLiteral(" "));
    // A found cell stays disabled; nextModel enables only cells not yet found.
    w->setEnabled(false);
}

void GameWindow::nextModel() {
    // Stopped on entry, so each start in answered leads to exactly one call here.
    m_minuterie1->stop();
    if (m_over)
        return;
    showFace(Neutral);
    m_cross->show();
    // False when the Game has no further model, as after the fourth error or once the whole pool
    // has been shown; the game then ends without a new model.
    if (!m_game.nextModel()) {
        endGame();
        return;
    }
    showItem(m_model, m_game.model());
    m_model->show();
    for (int i = 0; i < kCardSize; ++i)
        m_cells[size_t(i)]->setEnabled(!m_game.found(i));
    m_cross->setEnabled(true);
    // The model is hidden only for a limited display time; its comparison value stays in m_game.
    if (displayMs(choice().display) > 0)
        m_minuterie2->start();
}

void GameWindow::hideModel() {
    m_minuterie2->stop();
    // Hidden, but still the model the answer is compared with.
    m_model->hide();
}

void GameWindow::cellClicked(int i) {
    if (m_over || i < 0 || i >= kCardSize)
        return;
    const Game::Answer a = m_game.clickCell(i);
    // Ignored (no model waiting, or a cell already found) leaves the window unchanged and keeps
    // the turn open.
    if (a == Game::Answer::Ignored)
        return;
    if (a == Game::Answer::Match)
        emptyCell(i);
    answered(a);
}

void GameWindow::crossClicked() {
    if (m_over)
        return;
    const Game::Answer a = m_game.clickCross();
    if (a == Game::Answer::Ignored)
        return;
    // The cross disappears until nextModel shows it again.
    m_cross->hide();
    answered(a);
}

void GameWindow::answered(Game::Answer a) {
    // The turn is decided: nothing answers until the next model.
    setCardEnabled(false);
    if (a == Game::Answer::Mismatch) {
        // The covers follow the error count: the first error shows cover 0 and the fourth shows
        // cover 3.
        const int cover = m_game.errors() - 1;
        if (cover >= 0 && cover < kMaxErrors)
            m_covers[size_t(cover)]->show();
        pim::PlayInstallSound(QStringLiteral("erreur.wav"), false);
        showFace(Wrong);
    } else {
        showFace(Right);
    }
    // An eighth match ends at once; a fourth error does not, and the next tick of Minuterie1
    // reaches Game::nextModel, which reports the end.
    if (m_game.won()) {
        endGame();
        return;
    }
    // The next model comes after Minuterie1's 500 ms, so the face stays shown that long.
    m_minuterie1->start();
}

void GameWindow::abandonClicked() {
    if (m_over)
        return;
    m_game.abandon();
    endGame();
}

void GameWindow::endGame() {
    // Timers are stopped first so that no nextModel or hideModel runs after the end.
    stopGameTimers();
    m_over = true;
    abandonButton()->hide();
    m_commencer->setEnabled(false);
    setCardEnabled(false);
    setEndButtonsVisible(true);
    if (m_text) {
        m_model->hide();
        m_modelFrame->hide();
    }
    // An abandoned game is neither recorded, nor rewarded, nor printed.
    if (m_game.abandoned())
        return;

    const int domain = m_game.domain();
    const int matches = m_game.matches();
    const int display = choice().display;
    // The level goes into the hand-off only when a tracked record exists.
    const bool tracked = pim::trackedRecord() != nullptr;
    const int level = choice().level;
    pim::GameResult result;
    result.won = m_game.won();
    result.score = matches;
    result.level = level;
    result.handoff = handOff(domain, tracked ? std::optional<int>(level) : std::nullopt);
    // The lambda captures the values by copy, so later changes to choice() don't alter the sheet;
    // the pupil is read only when the sheet is built.
    result.sheet = [domain, matches, display] {
        SheetData d;
        d.pupil = pim::SheetPupil::current();
        d.domain = domain;
        d.display = display;
        d.matches = matches;
        return resultsSheet(d);
    };
    finishGame(std::move(result));
}

void GameWindow::showFace(Face f) {
    // Shows face f and hides the other two; f must be 0, 1 or 2.
    for (int i = 0; i < 3; ++i)
        m_faces[size_t(i)]->setVisible(i == f);
}

void GameWindow::setCardEnabled(bool enabled) {
    for (QWidget* w : m_cells)
        w->setEnabled(enabled);
    m_cross->setEnabled(enabled);
}

QString GameWindow::cellContent(int i) const {
    QWidget* w = m_cells[size_t(i)];
    if (auto* p = qobject_cast<pim::PictureBox*>(w))
        return p->pictureName();
    // Cells that are not picture boxes are the labels of the text window, so the static cast holds
    // there.
    return static_cast<QLabel*>(w)->text();
}

QString GameWindow::modelContent() const {
    if (auto* p = qobject_cast<pim::PictureBox*>(m_model))
        return p->pictureName();
    return static_cast<QLabel*>(m_model)->text();
}

}  // namespace carabo
