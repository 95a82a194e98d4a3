/*
 * Walks the pupil through a three-step menu. A game button records the game in the shared settings
 * and shows the colour and shape panels. Ok checks that enough of the shown elements are ticked. A
 * rhythm button then stores the length code and opens the game window. Each step handler returns
 * early unless m_step matches its step, so a click reaching a hidden group does nothing. showStep
 * is the only place that sets m_step, shows or hides every group and retitles the label, while the
 * check boxes write straight into settings() as they are clicked.
 */
#include "menuwindow.h"

#include "game.h"
#include "ecran.h"
#include "shell/inplaceoptionswindow.h"
#include "units.h"

namespace kopaline {

namespace {
// The ampersand in each caption marks the accelerator letter, as Qt captions do.
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétres du jeu");
    o.aboutCaption = QStringLiteral("A &propos de");
    return o;
}

// Every push button of the menu shares bold 14-point Arial; the object name lets the button be
// found with findChild.
QPushButton* bigButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
    return b;
}

// The check boxes are one size smaller than the buttons, bold 12-point Arial, and are also named
// so findChild can reach them.
QCheckBox* elementBox(const QString& caption, const QString& name, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(name);
    c->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
    return c;
}

// Gives the kind drawn beside shape box i. Any index other than the three named ones falls to
// Circle, the circle's own index included.
pim::ShapeWidget::Kind shapeKind(int shape) {
    switch (shape) {
    case RectangleShape: return pim::ShapeWidget::Rectangle;
    case SquareShape: return pim::ShapeWidget::Square;
    case OvalShape: return pim::ShapeWidget::Oval;
    default: return pim::ShapeWidget::Circle;
    }
}
}  // namespace

// All widgets are built once and then only shown or hidden by step. The closing
// showStep(Step::Game, false) leaves every step group hidden until setChoicesVisible shows the
// game step.
MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Kopaline"));
    m_label = addHeading(QStringLiteral("Choisir le jeu:"), 1800, 720, 8400, 840, 18);
    m_label->setObjectName(QStringLiteral("Etiquette1"));

    // The clicked index goes to chooseGame, so button i stands for game i; the tests press
    // gameButton(ColoursAndShapes) and gameButton(Sequence), which relies on this order.
    const auto games = addChoiceColumn({QStringLiteral("Jeu des &Couleurs"), QStringLiteral("Jeu des &Formes"),
                                        QStringLiteral("Jeu Couleurs &Et Formes"), QStringLiteral("&Reproduire une suite")},
                                       QStringLiteral("Commande1"), 3600, 2160, 4800, 840, 1260,
                                       [this](int i) { chooseGame(i); }, 14);
    // Exactly four buttons are kept, matching the four captions and the size of m_games.
    for (int i = 0; i < 4; ++i)
        m_games[size_t(i)] = games[i];

    // The colours and the shapes to allow, each box with what it stands for beside it.
    const QColor panelGround(255, 255, 210);
    m_colourPanel = new QWidget(client());
    m_colourPanel->setObjectName(QStringLiteral("Cadre1"));
    pim::setBackground(m_colourPanel, panelGround);
    pim::place(m_colourPanel, 1200, 2040, 4560, 4440);
    // The swatch and the box of colour i share the row at y 180 + 525 * i, so colour 2 sits at
    // 1230. The clicked handler writes settings().colours[i] at once, so no separate save of the
    // ticks is needed.
    for (int i = 0; i < kColours; ++i) {
        auto* swatch = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, m_colourPanel,
                                            QStringLiteral("Pastille(%1)").arg(i));
        swatch->setFill(colourValue(i));
        swatch->setBorder(Qt::black, 2);
        pim::place(swatch, 240, 180 + 525 * i, 600, 420);
        QCheckBox* box = elementBox(colourCaption(i), QStringLiteral("Check1(%1)").arg(i), m_colourPanel);
        pim::place(box, 1020, 180 + 525 * i, 3300, 420);
        connect(box, &QCheckBox::clicked, this, [i](bool on) { settings().colours[size_t(i)] = on; });
        m_colourBoxes[size_t(i)] = box;
    }
    m_shapePanel = new QWidget(client());
    m_shapePanel->setObjectName(QStringLiteral("Cadre2"));
    pim::setBackground(m_shapePanel, panelGround);
    pim::place(m_shapePanel, 6240, 2040, 4560, 2820);
    // Shape rows are 660 apart, and each box sits 60 lower than its drawing: shape 1 is drawn at
    // 840 and its box at 900.
    for (int i = 0; i < kShapes; ++i) {
        auto* shape = new pim::ShapeWidget(shapeKind(i), m_shapePanel, QStringLiteral("Dessin(%1)").arg(i));
        shape->setFill(QColor(0, 0, 200));
        shape->setBorder(Qt::black, 1);
        pim::place(shape, 240, 180 + 660 * i, 780, 540);
        QCheckBox* box = elementBox(shapeName(i), QStringLiteral("Check2(%1)").arg(i), m_shapePanel);
        pim::place(box, 1260, 240 + 660 * i, 3000, 420);
        connect(box, &QCheckBox::clicked, this, [i](bool on) { settings().shapes[size_t(i)] = on; });
        m_shapeBoxes[size_t(i)] = box;
    }

    m_ok = bigButton(QStringLiteral("&Ok"), QStringLiteral("Commande2"), client());
    pim::place(m_ok, 4800, 6840, 2400, 840);
    // Ok goes through the same step check as the other handlers, so a click outside the elements
    // step is ignored in confirmElements.
    connect(m_ok, &QPushButton::clicked, this, &MenuWindow::confirmElements);

    // The rhythm buttons share the x and width of the game column; this works because showStep
    // never shows both groups at once.
    m_rhythm[0] = bigButton(QStringLiteral("2 E&léments"), QStringLiteral("Commande3(0)"), client());
    m_rhythm[1] = bigButton(QStringLiteral("3 Elément&s"), QStringLiteral("Commande3(1)"), client());
    pim::place(m_rhythm[0], 3600, 2880, 4800, 960);
    pim::place(m_rhythm[1], 3600, 4440, 4800, 960);
    // The buttons pass kUnitOf2 or kUnitOf3 rather than their index, and chooseRhythm maps the
    // code back to its button.
    connect(m_rhythm[0], &QPushButton::clicked, this, [this] { chooseRhythm(kUnitOf2); });
    connect(m_rhythm[1], &QPushButton::clicked, this, [this] { chooseRhythm(kUnitOf3); });

    showStep(Step::Game, false);
}

// A group is visible only when visible is true and s is its own step. The colour panel also needs
// a game that shows colours, and the shape panel one that shows shapes, so the shapes game never
// shows the colour boxes. With visible false the label keeps its text, yet m_step is still set to
// s.
void MenuWindow::showStep(Step s, bool visible) {
    m_step = s;
    const int game = settings().game;
    for (QPushButton* b : m_games) {
        b->setVisible(visible && s == Step::Game);
        b->setEnabled(visible && s == Step::Game);
    }
    const bool elements = visible && s == Step::Elements;
    m_colourPanel->setVisible(elements && showsColours(game));
    m_shapePanel->setVisible(elements && showsShapes(game));
    m_ok->setVisible(elements);
    for (QPushButton* b : m_rhythm)
        b->setVisible(visible && s == Step::Rhythm);
    if (!visible)
        return;
    switch (s) {
    case Step::Game: m_label->setText(QStringLiteral("Choisir le jeu:")); break;
    case Step::Elements: m_label->setText(QStringLiteral("Choisir le ou les élément(s) désiré(s):")); break;
    case Step::Rhythm: m_label->setText(QStringLiteral("Choisir le type de rythme")); break;
    }
}

// Whatever step was left, showing the choices again restarts from the choice of the game.
void MenuWindow::setChoicesVisible(bool visible) {
    pim::MenuWindow::setChoicesVisible(visible);
    showStep(Step::Game, visible);
}

// kopaline::chooseGame updates settings() for the chosen game; the tests see the sequence turn the
// markers off. The boxes are then re-ticked from settings(), because the panels are built once and
// would otherwise keep their old ticks.
void MenuWindow::chooseGame(int game) {
    if (m_step != Step::Game)
        return;
    kopaline::chooseGame(settings(), game);
    for (int i = 0; i < kColours; ++i)
        m_colourBoxes[size_t(i)]->setChecked(settings().colours[size_t(i)]);
    for (int i = 0; i < kShapes; ++i)
        m_shapeBoxes[size_t(i)]->setChecked(settings().shapes[size_t(i)]);
    showStep(Step::Elements);
}

void MenuWindow::confirmElements() {
    if (m_step != Step::Elements)
        return;
    // Only the boxes shown count: the others keep "Bleu" or "Carré" alone.
    Settings counted = settings();
    if (!showsColours(counted.game))
        counted.colours = Settings{}.colours;
    if (!showsShapes(counted.game))
        counted.shapes = Settings{}.shapes;
    if (!enoughElements(counted)) {
        pim::messageBox(QStringLiteral("Vous n'avez pas choisi assez d'éléments!"), QStringLiteral("Erreur!"));
        return;
    }
    // The sequence has no rhythm length, so Ok skips the rhythm step: every group is hidden and
    // the game window opens at once.
    if (settings().game == Sequence) {
        showStep(Step::Elements, false);
        openGameWindow(m_ok);
        return;
    }
    showStep(Step::Rhythm);
}

// Any code other than kUnitOf3 is stored as kUnitOf2, so lengthCode only ever takes these two
// values; the same test picks the button handed to openGameWindow.
void MenuWindow::chooseRhythm(int lengthCode) {
    if (m_step != Step::Rhythm)
        return;
    settings().lengthCode = lengthCode == kUnitOf3 ? kUnitOf3 : kUnitOf2;
    openGameWindow(m_rhythm[lengthCode == kUnitOf3 ? 1 : 0]);
}

void MenuWindow::openOptions() {
    // In the menu's place, at its own size: the menu comes back when it closes.
    auto* w = new pim::InPlaceOptionsWindow(pim::SettingsKind::A, this);
    // The markers box goes into the options window's own settings area, and the tests find it by
    // the object name Reperes.
    auto* markers = new QCheckBox(QStringLiteral("Repères apparents"), w->settingsArea());
    markers->setObjectName(QStringLiteral("Reperes"));
    pim::place(markers, 240, 0, 5500, 375);
    // markers is an int, and only exactly 1 shows the box ticked; clicking writes back 1 or 0.
    markers->setChecked(settings().markers == 1);
    connect(markers, &QCheckBox::clicked, w, [](bool on) { settings().markers = on ? 1 : 0; });
    // The menu starts again from the choice of the game when it comes back.
    if (!trackingPlayMode())
        showStep(Step::Game);
    w->load();
    hide();
}

QString MenuWindow::progressionHeading() const { return QStringLiteral("Progression adoptée (12 niveaux) :"); }

QStringList MenuWindow::progressionLines() const { return kopaline::progressionLines(); }

// The headings given to headedLines are picked out of whichever line list is shown; the tests
// expect them bold, navy and at 12 points. Only the rules get a printable document callback, not
// the about text.
pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Kopaline");
    c.returnCaption = QStringLiteral("&Retourner au jeu");
    c.printCaption = QStringLiteral("&Imprimer la règle du jeu");
    c.background = Qt::white;
    const bool rules = mode == pim::RulesMode::Rules;
    if (rules)
        c.document = [] { return rulesDocument(); };
    c.lines = pim::headedLines(rules ? rulesLines() : aboutLines(),
                               {QStringLiteral("KOPALINE"), QStringLiteral("OBJECTIFS:"),
                                QStringLiteral("QUE DEVEZ-VOUS FAIRE?"), QStringLiteral("COMMENT FAIRE?"),
                                QStringLiteral("KOPALINE Version 2004 32bits")});
    return c;
}

}  // namespace kopaline
