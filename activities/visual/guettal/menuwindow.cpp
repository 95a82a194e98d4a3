/*
 * Builds the two-step menu: three game buttons each store a game kind and its menu name in the
 * shared choice, hide themselves and show the two drawing-set buttons; a set button then stores
 * the set, asks for the count and opens the game window. The help menu drops its single rules
 * entry and gains one rules page per game, placed before the about entry. Both the menu's rules
 * view and the per-game pages build their pages through content(), which adds the fixed headings.
 * Showing the choices again always goes back to the first step.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace guettal {

namespace {
// Captions for the settings and about entries, handed to the base menu window when it is built.
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétres de jeu");
    o.aboutCaption = QStringLiteral("&A propos de...");
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Guettal Version 4.0 32bits"));
    pim::ClickLabel* label = addHeading(QStringLiteral("Menu:"), 3000, 1200, 6000, 720, 19.5);
    label->setObjectName(QStringLiteral("Etiquette1"));

    // Step 1: the three games.
    const QString games[3] = {QStringLiteral("&Cache dessins"), QStringLiteral("Jeu de &Kim"),
                              QStringLiteral("&Jeu de la suite")};
    // Button i stands for kinds[i]; the help entries below reuse this array, so both list the
    // games in the same order.
    const int kinds[3] = {HiddenPictures, Kim, Sequence};
    for (int i = 0; i < 3; ++i) {
        const int kind = kinds[i];
        // The kind is captured by value for each button; the buttons stack 1200 design units
        // apart, at 2760, 3960 and 5160.
        m_gameButtons[size_t(i)] = addChoiceButton(games[i], QStringLiteral("Commande1(%1)").arg(i), 4200,
                                                   2760 + 1200 * i, 3600, 720, [this, kind] { chooseGame(kind); });
    }

    // Step 2: the two drawing sets, each with two of its drawings beside it for the children who do not
    // read yet.
    const QString sets[2] = {QStringLiteral("&Dessins différents"), QStringLiteral("&Orientation")};
    // Row s holds the two drawing indices shown left (x 2880) and right (x 8160) of set button s.
    const int pictures[2][2] = {{0, 1}, {11, 12}};
    for (int s = 0; s < 2; ++s) {
        auto* b = new QPushButton(sets[s], client());
        b->setObjectName(QStringLiteral("Commande2(%1)").arg(s));
        b->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
        pim::place(b, 4200, 3360 + 1440 * s, 3600, 720);
        connect(b, &QPushButton::clicked, this, [this, s] { chooseSet(s); });
        m_setButtons[size_t(s)] = b;
        for (int k = 0; k < 2; ++k) {
            auto* p = new pim::PictureBox(client(), QStringLiteral("Image%1(%2)").arg(s + 1).arg(k));
            p->setPicture(drawingPicture(pictures[s][k]));
            p->setBackground(Qt::white);
            p->setBorder(Qt::black, 1);
            // The pictures let clicks through, so only the button beside them chooses the set.
            p->setAttribute(Qt::WA_TransparentForMouseEvents);
            pim::place(p, k == 0 ? 2880 : 8160, 3330 + 1440 * s, 780, 780);
            m_setPictures << p;
        }
    }
    // The set step stays hidden until a game button is clicked.
    showSetStep(false);

    // The help menu: the tracking text on F1, one rules page per game, then the about page.
    delete action(QStringLiteral("Regle"));
    // If there is no tracking action, no shortcut is set.
    if (QAction* suivi = action(QStringLiteral("Suivi")))
        suivi->setShortcut(QKeySequence(Qt::Key_F1));
    // If there is no help menu, no rules entries are added.
    if (auto* help = findChild<QMenu*>(QStringLiteral("Aide"))) {
        QAction* about = action(QStringLiteral("APropos"));
        const QString captions[3] = {QStringLiteral("&Cache dessins"), QStringLiteral("&Jeu de Kim"),
                                     QStringLiteral("Jeu de la &Suite")};
        const QString names[3] = {QStringLiteral("RegleCache"), QStringLiteral("RegleKim"), QStringLiteral("RegleSuite")};
        for (int i = 0; i < 3; ++i) {
            auto* a = new QAction(captions[i], help);
            a->setObjectName(names[i]);
            const int kind = kinds[i];
            connect(a, &QAction::triggered, this, [this, kind] { openGameRules(kind); });
            // Each entry goes before the about entry, so the menu reads tracking, the three games,
            // then about.
            help->insertAction(about, a);
        }
    }
}

// The game buttons are hidden here and shown again only through setChoicesVisible.
void MenuWindow::chooseGame(int game) {
    choice().game = validGame(game);
    choice().gameName = menuGameName(game);
    for (QPushButton* b : m_gameButtons)
        b->hide();
    showSetStep(true);
}

void MenuWindow::chooseSet(int set) {
    // askCount makes the game window ask for the number of drawings before play.
    choice().set = validSet(set);
    choice().askCount = true;
    // The clicked button is passed along with the request to open the game window.
    openGameWindow(m_setButtons[size_t(validSet(set))]);
}

// The buttons are both hidden and disabled when off, so a hidden button cannot be clicked; the
// pictures only change visibility.
void MenuWindow::showSetStep(bool on) {
    for (QPushButton* b : m_setButtons) {
        b->setVisible(on);
        b->setEnabled(on);
    }
    for (QWidget* p : m_setPictures)
        p->setVisible(on);
}

void MenuWindow::setChoicesVisible(bool visible) {
    // The choice starts again from its first step.
    pim::MenuWindow::setChoicesVisible(visible);
    showSetStep(false);
}

// The print caption is left empty, and the rules lines are merged with the three fixed headings
// and the version line by headedLines.
pim::RulesContent MenuWindow::content(const QString& caption, const QStringList& lines) const {
    pim::RulesContent c;
    c.caption = caption;
    c.returnCaption = QStringLiteral("&Retour au menu");
    c.printCaption = QString();
    c.background = Qt::white;
    c.lines = pim::headedLines(lines, {QStringLiteral("Objectifs:"), QStringLiteral("Que devez-vous faire?"),
                                       QStringLiteral("Comment faire?"), QStringLiteral("Guettal Version 4.0 32bits")});
    return c;
}

// Except for the about page, the page shown is the one for the game currently stored in the
// choice.
pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    if (mode == pim::RulesMode::About)
        return content(QStringLiteral("A propos du logiciel"), aboutLines());
    return content(rulesCaption(choice().game), rulesLines(choice().game));
}

// The window has the menu as its parent but is given the Qt::Window flag, so it opens as a
// separate top-level window.
void MenuWindow::openGameRules(int game) {
    auto* w = new pim::RulesWindow(content(rulesCaption(game), rulesLines(game)), this);
    w->setWindowFlag(Qt::Window);
    w->load();
}

QStringList MenuWindow::progressionLines() const { return guettal::progressionLines(); }

}  // namespace guettal
