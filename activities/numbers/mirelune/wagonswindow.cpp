/*
 * Runs a counting game in which the child loads drawings into train wagons so that every empty
 * place gets filled. The game first marks some places occupied. The child then uses Chercher to
 * open a full-window ChoicePanel, picks drawings, and OK sends the count back. The chosen drawings
 * wait in the platform slots. Each one is moved to a place by clicking a slot and then a place, or
 * they are all put in by the automatic filling. The shared m_playing flag gates every handler, so
 * once judge or abandon clears it, the round can only be restarted through startGame.
 */
#include "wagonswindow.h"

#include "game.h"

#include "appstate.h"
#include "pictures/catalogue.h"
#include "units.h"

#include <QAction>

namespace mirelune {

namespace {
constexpr int kPlaceSide = 495;
const QColor kLightBlue(128, 128, 255);

// Builds a bold-captioned button; the icon is set only for a non-empty picture name, so the OK
// button, which passes an empty one, shows text alone.
QPushButton* pictureButton(QWidget* parent, const QString& caption, const QString& name, const QString& picture,
                           double points) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(pim::boldFont(QStringLiteral("Arial"), points));
    if (!picture.isEmpty()) {
        // The picture is rendered at 64×64 and then displayed scaled down to 40×40.
        b->setIcon(QIcon(pim::picture(picture, QSize(64, 64))));
        b->setIconSize(QSize(40, 40));
    }
    return b;
}
}  // namespace

// ---- The choice panel ----

ChoicePanel::ChoicePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChoiceWindow"));
    setProperty("pimContainer", true);   // its controls follow the screen adaptation
    setAutoFillBackground(true);
    pim::setBackground(this, QColor(170, 200, 255));
    auto* label = new QLabel(QStringLiteral("Choisis juste ce qu'il faut de dessins pour remplir les cases vides"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    pim::place(label, 240, 120, 11400, 720);
    // Drawings and tray boxes share a ten-column grid. For example, i = 13 is column 3 and row 1,
    // so the drawing sits at 720 + 3·1080 = 3960, 1080 + 1080 = 2160, and its tray box directly
    // below at 3960, 5040.
    for (int i = 0; i < WagonsGame::kDrawings; ++i) {
        auto* d = new pim::PictureBox(this, QStringLiteral("Dessin(%1)").arg(i));
        d->setPicture(kWagonDrawing);
        d->setBackground(Qt::white);
        d->setCursor(Qt::PointingHandCursor);
        pim::place(d, 720 + (i % 10) * 1080, 1080 + (i / 10) * 1080, 855, 855);
        // i is captured by value so each box reports its own index.
        connect(d, &pim::PictureBox::clicked, this, [this, i] { takeDrawing(i); });
        m_drawings[size_t(i)] = d;
        auto* t = new pim::PictureBox(this, QStringLiteral("Plateau(%1)").arg(i));
        t->setBackground(QColor(230, 240, 255));
        t->setBorder(QColor(60, 60, 140), 1);
        pim::place(t, 720 + (i % 10) * 1080, 3960 + (i / 10) * 1080, 855, 855);
        m_tray[size_t(i)] = t;
    }
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OKChoix"));
    m_ok->setFont(pim::boldFont(QStringLiteral("Arial"), 36));
    pim::place(m_ok, 4320, 6480, 2160, 1200);
    // Only the number of drawings taken is sent, not which boxes were clicked.
    connect(m_ok, &QPushButton::clicked, this, [this] { Q_EMIT chosen(m_taken); });
    m_eraser = new QPushButton(this);
    m_eraser->setObjectName(QStringLiteral("GommeChoix"));
    m_eraser->setIcon(QIcon(pim::picture(kEraser, QSize(64, 64))));
    m_eraser->setIconSize(QSize(48, 48));
    m_eraser->setToolTip(QStringLiteral("Gomme"));
    pim::place(m_eraser, 7200, 6480, 1200, 1200);
    connect(m_eraser, &QPushButton::clicked, this, &ChoicePanel::erase);
}

// Puts every drawing back on offer and empties the whole tray, whatever was taken before.
void ChoicePanel::reset() {
    m_taken = 0;
    for (int i = 0; i < WagonsGame::kDrawings; ++i) {
        m_drawings[size_t(i)]->show();
        m_drawings[size_t(i)]->setEnabled(true);
        m_tray[size_t(i)]->setPicture(QString());
    }
}

void ChoicePanel::takeDrawing(int i) {
    // Ignores out-of-range indexes, drawings already taken (hidden), and a full tray. m_taken is
    // both the count and the next tray index, so the tray fills left to right in click order.
    if (i < 0 || i >= WagonsGame::kDrawings || !m_drawings[size_t(i)]->isVisible() || m_taken >= WagonsGame::kDrawings)
        return;
    m_drawings[size_t(i)]->hide();
    m_drawings[size_t(i)]->setEnabled(false);
    m_tray[size_t(m_taken)]->setPicture(kWagonDrawing);
    ++m_taken;
}

// The panel's eraser offers no partial undo: it restarts the whole choice.
void ChoicePanel::erase() { reset(); }

// ---- The wagons window ----

WagonsWindow::WagonsWindow() {
    setObjectName(QStringLiteral("WagonsWindow"));
    setWindowTitle(QStringLiteral("Mémoriser une quantité"));
    resize(pim::px(12000), pim::px(9000));
    setClientBackground(QColor(200, 230, 255));
    QWidget* c = client();
    for (int w = 0; w < WagonsGame::kMaxWagons; ++w) {
        // Wagons are 2400 apart horizontally, so wagon 2 starts at left = 4920.
        const int left = 120 + 2400 * w, top = 960;
        auto* frame = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Wagon(%1)").arg(w));
        frame->setFill(QColor(200, 60, 40));
        frame->setBorder(QColor(90, 30, 10), 3);
        pim::place(frame, left, top, 2055, 1695);
        m_wagons[size_t(w)] = frame;
        for (int k = 0; k < 4; ++k) {
            // Places are numbered four per wagon, and m_game.occupied uses the same numbering. For
            // example, wagon 1, k = 3 is place 7, at 2520 + 300 + 960 = 3780, 960 + 240 + 660 =
            // 1860 (bottom right of the 2×2 block).
            const int p = 4 * w + k;
            auto* place = new pim::PictureBox(c, QStringLiteral("Place(%1)").arg(p));
            place->setCursor(Qt::PointingHandCursor);
            pim::place(place, left + 300 + (k % 2) * 960, top + 240 + (k / 2) * 660, kPlaceSide, kPlaceSide);
            connect(place, &pim::PictureBox::clicked, this, [this, p] { placeClicked(p); });
            m_places[size_t(p)] = place;
        }
        for (int k = 0; k < 2; ++k) {
            auto* wheel = new pim::PictureBox(c, QStringLiteral("Roue(%1)").arg(2 * w + k));
            wheel->setPicture(kWheel);
            // Wheels overlap the wagon area, so they let clicks pass through to what lies beneath.
            wheel->setAttribute(Qt::WA_TransparentForMouseEvents);
            pim::place(wheel, left + 240 + k * 1080, top + 1500, 495, 495);
            m_wheels[size_t(2 * w + k)] = wheel;
        }
    }
    auto* platform = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, c, QStringLiteral("Quai"));
    platform->setFill(QColor(0, 160, 0));
    platform->setBorder(QColor(0, 90, 0), 2);
    pim::place(platform, 1680, 3360, 9495, 2535);
    for (int s = 0; s < WagonsGame::kDrawings; ++s) {
        auto* slot = new pim::PictureBox(c, QStringLiteral("Case(%1)").arg(s));
        slot->setCursor(Qt::PointingHandCursor);
        // Slot 12 is column 2, row 1 of the platform: 1680 + 240 + 2·915 = 3750, 3360 + 300 + 1080
        // = 4740.
        pim::place(slot, 1680 + 240 + (s % 10) * 915, 3360 + 300 + (s / 10) * 1080, 780, 780);
        connect(slot, &pim::PictureBox::clicked, this, [this, s] { slotClicked(s); });
        m_slots[size_t(s)] = slot;
    }
    const QString faces[3] = {QStringLiteral("visage:attente"), QStringLiteral("visage:content"),
                              QStringLiteral("visage:triste")};
    for (int f = 0; f < 3; ++f) {
        auto* p = new pim::PictureBox(c, QStringLiteral("Visage(%1)").arg(f));
        p->setPicture(faces[f]);
        pim::place(p, 9600, 6240, 1095, 1095);
        // Only the face whose index equals Neutral starts visible. showFace relies on the Face
        // values matching the order of the faces array.
        p->setVisible(f == Neutral);
        m_faces[size_t(f)] = p;
    }
    m_search = pictureButton(c, QStringLiteral("Chercher"), QStringLiteral("Chercher"), kSearch, 14);
    pim::place(m_search, 480, 6240, 2640, 1080);
    connect(m_search, &QPushButton::clicked, this, &WagonsWindow::search);
    m_placeButton = pictureButton(c, QStringLiteral("Placer"), QStringLiteral("Placer"), kPlace, 14);
    pim::place(m_placeButton, 3360, 6240, 2640, 1080);
    connect(m_placeButton, &QPushButton::clicked, this, &WagonsWindow::fillAutomatically);
    m_ok = pictureButton(c, QStringLiteral("OK"), QStringLiteral("OK"), QString(), 48);
    pim::place(m_ok, 6240, 6120, 1920, 1320);
    connect(m_ok, &QPushButton::clicked, this, &WagonsWindow::okClicked);
    m_eraser = new QPushButton(c);
    m_eraser->setObjectName(QStringLiteral("Gomme"));
    m_eraser->setIcon(QIcon(pim::picture(kEraser, QSize(64, 64))));
    m_eraser->setIconSize(QSize(48, 48));
    m_eraser->setToolTip(QStringLiteral("Gomme"));
    pim::place(m_eraser, 8400, 6240, 1080, 1080);
    connect(m_eraser, &QPushButton::clicked, this, &WagonsWindow::eraserClicked);
    createEar(10920, 6240, 900, 900);
    createEndButtons(QRect(600, 7680, 1680, 600), QRect(3360, 7680, 1680, 600));
    addTopAction(QStringLiteral("Abandonner"), QStringLiteral("Abandonner"), [this] { abandon(); });
    // The panel covers the whole client area and stays hidden until search shows and raises it
    // above the wagons.
    m_choice = new ChoicePanel(c);
    pim::place(m_choice, 0, 0, 12000, 9000);
    m_choice->hide();
    connect(m_choice, &ChoicePanel::chosen, this, &WagonsWindow::choiceMade);
    // Stopping the timer in its own tick makes it fire once per start, so the automatic filling is
    // judged a single time.
    m_judgeTimer = new pim::WindowTimer(this, 2000, QStringLiteral("Timer1"));
    m_judgeTimer->onTick([this] {
        m_judgeTimer->stop();
        judge();
    });
}

void WagonsWindow::load() {
    // Clearing the erase count before the base load makes the next startGame ask for the name
    // again.
    m_eraseCount = 0;
    pim::GameWindow::load();
}

void WagonsWindow::startGame() {
    stopGameTimers();
    // kDrawings is one past the last slot index and serves as "no slot selected".
    m_selected = WagonsGame::kDrawings;
    m_placed = 0;
    // An eraser restart keeps m_eraseCount at 1, so the name is not asked again mid-attempt.
    if (m_eraseCount == 0)
        askName();
    m_choice->reset();
    m_choice->hide();
    m_search->show();
    m_eraser->show();
    m_eraser->setEnabled(true);
    m_placeButton->hide();
    m_ok->hide();
    showFace(Neutral);
    for (pim::PictureBox* p : m_places) {
        p->setPicture(kEmptyPlace);
        p->setEnabled(true);
    }
    for (pim::PictureBox* s : m_slots) {
        s->setPicture(QString());
        // An invalid colour with width 0 removes the red selection border.
        s->setBorder(QColor(), 0);
        s->show();
        s->setEnabled(false);
    }
    for (pim::PictureBox* w : m_wheels)
        w->hide();
    // The stored wagon choice is passed offset by one, together with the occupied-per-wagon
    // setting. Occupied places are then shown and locked so they can never receive a drawing.
    m_game.start(state().wagonChoice + 1, state().occupiedPerWagon);
    for (int p = 0; p < WagonsGame::kPlaces; ++p)
        if (m_game.occupied(p)) {
            m_places[size_t(p)]->setPicture(kOccupiedPlace);
            m_places[size_t(p)]->setEnabled(false);
        }
    for (int w = 0; w < WagonsGame::kMaxWagons; ++w) {
        // Wagons at or beyond m_game.wagons() are hidden together with their two wheels and four
        // places.
        const bool used = w < m_game.wagons();
        m_wagons[size_t(w)]->setVisible(used);
        m_wheels[size_t(2 * w)]->setVisible(used);
        m_wheels[size_t(2 * w + 1)]->setVisible(used);
        for (int k = 0; k < 4; ++k)
            m_places[size_t(4 * w + k)]->setVisible(used);
    }
    setEndButtonsVisible(false);
    action(QStringLiteral("Abandonner"))->setEnabled(true);
    m_playing = true;
}

// Every search starts the round over: slots are emptied and disabled, any selection and placement
// count are dropped, and the choice panel is reopened from scratch.
void WagonsWindow::search() {
    if (!m_playing)
        return;
    for (pim::PictureBox* s : m_slots) {
        s->setPicture(QString());
        s->setBorder(QColor(), 0);
        s->setEnabled(false);
    }
    m_selected = WagonsGame::kDrawings;
    m_placed = 0;
    // The places filled by an earlier search are empty again: the child starts the filling over.
    for (int p = 0; p < WagonsGame::kPlaces; ++p)
        if (!m_game.occupied(p)) {
            m_places[size_t(p)]->setPicture(kEmptyPlace);
            m_places[size_t(p)]->setEnabled(true);
        }
    m_ok->hide();
    m_choice->reset();
    m_choice->show();
    m_choice->raise();
}

void WagonsWindow::choiceMade(int taken) {
    if (!m_playing)
        return;
    // The loop bound reads the count back from m_game rather than using taken directly.
    m_game.setTaken(taken);
    for (int s = 0; s < m_game.taken(); ++s) {
        m_slots[size_t(s)]->setPicture(kWagonDrawing);
        m_slots[size_t(s)]->show();
        m_slots[size_t(s)]->setEnabled(true);
    }
    // The Placer button is offered only in fill mode 1; otherwise drawings must be placed by hand
    // or through OK with nothing placed.
    if (state().fillMode == 1)
        m_placeButton->show();
    m_eraser->show();
    m_choice->hide();
}

// Slots at or beyond the taken count stay disabled even when on is true.
void WagonsWindow::setSlotsEnabled(bool on) {
    for (int s = 0; s < WagonsGame::kDrawings; ++s)
        m_slots[size_t(s)]->setEnabled(on && s < m_game.taken());
}

void WagonsWindow::slotClicked(int s) {
    // A slot can be selected only while it still holds a drawing, which rules out slots already
    // emptied by a placement.
    if (!m_playing || s < 0 || s >= m_game.taken() || m_slots[size_t(s)]->pictureName() != kWagonDrawing)
        return;
    m_selected = s;
    m_slots[size_t(s)]->setBorder(QColor(255, 0, 0), 4);
    // Disabling all slots keeps a single selection active until a place is clicked.
    setSlotsEnabled(false);
}

void WagonsWindow::placeClicked(int p) {
    // Needs a pending slot selection and a free place; clicks on occupied places are ignored even
    // though they are already disabled.
    if (!m_playing || m_selected >= WagonsGame::kDrawings || p < 0 || p >= WagonsGame::kPlaces || m_game.occupied(p))
        return;
    ++m_placed;
    // OK appears as soon as either the empty places or the drawings run out. With 5 empty places
    // and 3 drawings, it shows after the third placement.
    if (m_placed == m_game.emptyPlaces() || m_placed == m_game.taken())
        m_ok->show();
    m_places[size_t(p)]->setPicture(kWagonDrawing);
    m_places[size_t(p)]->setEnabled(false);
    m_slots[size_t(m_selected)]->setBorder(QColor(), 0);
    m_slots[size_t(m_selected)]->setPicture(QString());
    m_selected = WagonsGame::kDrawings;
    setSlotsEnabled(true);
}

void WagonsWindow::fillAutomatically() {
    if (!m_playing)
        return;
    // Filled once: the buttons that would fill again or judge rest until the judging.
    m_placeButton->hide();
    m_ok->hide();
    m_search->hide();
    int next = 0;
    // Scans the visible wagons' places in order and fills free, still-empty ones with slots 0, 1,
    // 2…, stopping when the taken drawings or the places run out.
    for (int p = 0; p < 4 * m_game.wagons() && next < m_game.taken(); ++p) {
        if (m_game.occupied(p) || m_places[size_t(p)]->pictureName() == kWagonDrawing)
            continue;
        m_places[size_t(p)]->setPicture(kWagonDrawing);
        m_places[size_t(p)]->setEnabled(false);
        m_slots[size_t(next)]->setPicture(QString());
        m_slots[size_t(next)]->setBorder(QColor(), 0);
        ++next;
    }
    setSlotsEnabled(false);
    // The verdict comes through the judge timer rather than immediately, so the filled wagons are
    // seen first.
    m_judgeTimer->start();
}

void WagonsWindow::okClicked() {
    if (!m_playing)
        return;
    m_ok->hide();
    // OK pressed with nothing placed by hand hands the whole placement to the automatic filling.
    if (m_placed == 0) {
        fillAutomatically();
        return;
    }
    judge();
}

void WagonsWindow::judge() {
    if (!m_playing)
        return;
    // Clearing m_playing first makes any later click or timer tick a no-op.
    m_playing = false;
    stopGameTimers();
    m_eraser->hide();
    m_search->hide();
    m_placeButton->hide();
    m_ok->hide();
    showFace(m_game.won() ? Happy : Sad);
    // The verdict sound also depends on how many times the eraser was used.
    pim::PlaySound(m_game.verdictSound(m_eraseCount), true);
    endGame(false);
}

void WagonsWindow::eraserClicked() {
    if (!m_playing)
        return;
    // The eraser restarts or ends this game: the pending judging of the automatic filling is dropped.
    stopGameTimers();
    // The first eraser use replays the round. A second one abandons the placement: the game is
    // judged with zero drawings taken.
    ++m_eraseCount;
    if (m_eraseCount == 1) {
        startGame();
        return;
    }
    m_choice->hide();
    m_game.setTaken(0);
    judge();
}

// Abandoning ends the round without a verdict, face or sound, and endGame records nothing.
void WagonsWindow::abandon() {
    if (!m_playing)
        return;
    m_playing = false;
    m_choice->hide();
    m_search->hide();
    m_placeButton->hide();
    m_ok->hide();
    m_eraser->hide();
    endGame(true);
}

void WagonsWindow::endGame(bool abandoned) {
    stopGameTimers();
    action(QStringLiteral("Abandonner"))->setEnabled(false);
    setEndButtonsVisible(true);
    for (pim::PictureBox* p : m_places)
        p->setEnabled(false);
    for (pim::PictureBox* s : m_slots)
        s->setEnabled(false);
    if (abandoned)
        return;
    // Only finished rounds are recorded, with the result, the eraser count and whether too many
    // drawings were taken.
    SheetData d;
    d.game = GameId::Wagons;
    d.name = pim::app().pupilName;
    d.when = QDateTime::currentDateTime();
    d.won = m_game.won();
    d.eraseCount = m_eraseCount;
    d.tooMany = m_game.verdict() == WagonsGame::Verdict::TooMany;
    // The second argument is true only when the round ended without any eraser use.
    mirelune::finishGame(GameId::Wagons, m_eraseCount == 0, d);
}

// Replaying from the end buttons resets the eraser count, so the name is asked again.
void WagonsWindow::rejouer() {
    m_eraseCount = 0;
    m_choice->hide();
    setEndButtonsVisible(false);
    startGame();
}

// Shows exactly one face, the one whose index equals f.
void WagonsWindow::showFace(Face f) {
    for (int i = 0; i < 3; ++i)
        m_faces[size_t(i)]->setVisible(i == f);
}

}  // namespace mirelune
