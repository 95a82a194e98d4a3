/*
 * Leads the menu through steps on one set of buttons: choose the game, then for colours the
 * difficulty, then the display time, which opens the game window. Each step writes into the
 * program-wide settings(), which the game window reads when built and at each startGame. m_game
 * holds the single open game window, and its destruction sends the menu back to the first step.
 * The window also supplies the rules and about content, with the printed rules built on demand.
 */
#include "menuwindow.h"

#include "gamewindow.h"
#include "units.h"

namespace pistelle {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrage");
    o.aboutCaption = QStringLiteral("A &propos");
    o.quitShortcut = false;
    o.trackingItems = false;
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setWindowTitle(QStringLiteral("Pistelle"));
    setClientBackground(QColor(255, 0, 0));
    resize(pim::px(12000), pim::px(9000));

    m_label = new pim::ClickLabel(QStringLiteral("Choisir votre jeu:"), client(), QStringLiteral("Label1"));
    pim::styleLabel(m_label, Qt::white, QColor(0, 0, 255), QStringLiteral("Arial"), 24, true);
    m_label->setAlignment(Qt::AlignCenter);
    pim::place(m_label, 2400, 1200, 7200, 1000);

    // The buttons of each step take the same places.
    m_colours = makeButton(QStringLiteral("&Jeu des couleurs"), QStringLiteral("JeuCouleurs"), 3000);
    m_drawings = makeButton(QStringLiteral("&Jeu des &dessins"), QStringLiteral("JeuDessins"), 4200);
    m_base = makeButton(QStringLiteral("&Couleurs de base"), QStringLiteral("CouleursBase"), 3000);
    m_eight = makeButton(QStringLiteral("8 C&ouleurs"), QStringLiteral("HuitCouleurs"), 4200);
    m_light = makeButton(QStringLiteral("Co&uleurs claires"), QStringLiteral("CouleursClaires"), 5400);
    m_four = makeButton(QStringLiteral("4 &secondes"), QStringLiteral("QuatreSecondes"), 3000);
    m_two = makeButton(QStringLiteral("2 seco&ndes"), QStringLiteral("DeuxSecondes"), 4200);
    // Both game captions mark their first letter, and the drawing game's also its "d": Alt+J would
    // find two buttons and press neither. The colour game keeps Alt+J, the drawing game takes Alt+D.
    m_drawings->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));

    connect(m_colours, &QPushButton::clicked, this, &MenuWindow::chooseColours);
    connect(m_drawings, &QPushButton::clicked, this, &MenuWindow::chooseDrawings);
    connect(m_base, &QPushButton::clicked, this, [this] { chooseDifficulty(baseColours()); });
    connect(m_eight, &QPushButton::clicked, this, [this] { chooseDifficulty(eightColours()); });
    connect(m_light, &QPushButton::clicked, this, [this] { chooseDifficulty(lightColours()); });
    connect(m_four, &QPushButton::clicked, this, [this] { chooseTime(0, m_four); });
    connect(m_two, &QPushButton::clicked, this, [this] { chooseTime(1, m_two); });

    // Keeps the label's starting text.
    m_titleText = m_label->text();
    firstStep();
}

MenuWindow::~MenuWindow() {
    // A game window still open goes with this window as its child: it must not call back into a menu
    // that is being destroyed.
    if (m_game)
        disconnect(m_game, nullptr, this, nullptr);
}

QPushButton* MenuWindow::makeButton(const QString& caption, const QString& name, int top) {
    auto* b = new QPushButton(caption, client());
    b->setObjectName(name);
    b->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
    pim::place(b, 3600, top, 4800, 800);
    return b;
}

QPushButton* MenuWindow::button(const QString& name) const {
    // Looks a button up by object name, e.g. "JeuDessins"; null when none has that name.
    return client()->findChild<QPushButton*>(name);
}

// Each step hides every button not listed and re-enables all seven, so no state from an earlier
// step carries over.
void MenuWindow::showOnly(const QList<QPushButton*>& visible) {
    for (QPushButton* b : {m_colours, m_drawings, m_base, m_eight, m_light, m_four, m_two}) {
        b->setVisible(visible.contains(b));
        b->setEnabled(true);
    }
}

void MenuWindow::firstStep() {
    m_label->setText(QStringLiteral("Choisir votre jeu:"));
    // Clears the wait cursor that chooseTime put on the clicked time button.
    m_four->unsetCursor();
    m_two->unsetCursor();
    showOnly({m_colours, m_drawings});
}

void MenuWindow::setChoicesVisible(bool visible) {
    // True restarts the choice from the first step; false hides every button.
    if (visible)
        firstStep();
    else
        showOnly({});
}

void MenuWindow::chooseColours() {
    m_label->setText(QStringLiteral("Choisir la difficulté:"));
    showOnly({m_base, m_eight, m_light});
}

void MenuWindow::chooseDrawings() {
    // The drawing game skips the difficulty step, so its settings are set here at once.
    settings() = drawings();
    m_label->setText(QStringLiteral("Choisir le temps d'affichage:"));
    showOnly({m_four, m_two});
}

void MenuWindow::chooseDifficulty(const Settings& s) {
    // The whole settings are replaced; chooseTime then writes only the display time over them.
    settings() = s;
    m_label->setText(QStringLiteral("Choisir le temps d'affichage:"));
    showOnly({m_four, m_two});
}

void MenuWindow::chooseTime(int displayTime, QPushButton* clicked) {
    if (m_game)   // one game window at a time
        return;
    // Only displayTime changes; the game, count and first item chosen before are kept.
    settings().displayTime = displayTime;
    if (clicked)
        clicked->setCursor(Qt::WaitCursor);
    // A child of the menu and application-modal, so the menu cannot be used while a game runs.
    auto* game = new GameWindow(this);
    m_game = game;
    game->setWindowModality(Qt::ApplicationModal);
    // When the game window goes, the menu starts again from the choice of the game.
    connect(game, &QObject::destroyed, this, &MenuWindow::firstStep);
    game->load();
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Pistelle");
    // Rules mode shows rulesLines, any other mode aboutLines.
    c.lines = pim::textLines(mode == pim::RulesMode::Rules ? rulesLines() : aboutLines());
    if (mode == pim::RulesMode::About) {
        for (int i = 0; i < c.lines.size(); ++i)
            if (c.lines[i].text == QLatin1String("PISTELLE")) {
                c.lines[i].bold = true;
                c.lines[i].points = 20;
                c.lines[i].color = QColor(0, 0, 160);
            }
    }
    c.returnCaption = QStringLiteral("&Retourner au jeu");
    c.printCaption = QStringLiteral("&Imprimer la règle du jeu");
    c.maximized = true;
    c.background = Qt::white;
    c.closeAfterPrint = true;
    // The printed rules are built only when printing is asked for, from printedRulesLines.
    c.document = [] {
        pim::PrintDocument doc(QStringLiteral("Pistelle"));
        doc.setFont(QStringLiteral("MS Sans Serif"), 12);
        for (const QString& l : printedRulesLines())
            doc.line(l);
        return doc;
    };
    // rulesContent is const, hence the cast. The guarded pointer makes onReturn do nothing if the
    // menu was destroyed before the return.
    QPointer<MenuWindow> self(const_cast<MenuWindow*>(this));
    c.onReturn = [self] {
        if (self)
            self->show();
    };
    return c;
}

}  // namespace pistelle
