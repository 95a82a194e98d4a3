/*
 * Builds the menu: a heading, a column of three game buttons, and two bank pictures beside each
 * button. It also supplies the rules, about and progression texts the shell asks for. A button
 * passes its index to chooseGame, which stores the kind in the shared choice before opening the
 * game window. startGame then reads that kind when the game begins.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

namespace gribel {

namespace {
// Captions and a separator flag passed to the base pim::MenuWindow constructor.
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrage de jeu");
    o.aboutCaption = QStringLiteral("A &propos de");
    o.separatorBeforeSommaire = true;
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Gribel Pimelo pour Windows"));
    m_label = addHeading(QStringLiteral("Menu:"), 3600, 1440, 4800, 600);
    const auto buttons = addChoiceColumn({QStringLiteral("&Formes"), QStringLiteral("&Couleurs"),
                                          QStringLiteral("Formes &et Couleurs")},
                                         QStringLiteral("Commande1"), 4200, 2640, 3600, 720, 1200,
                                         [this](int i) { chooseGame(i); });
    for (int i = 0; i < 3; ++i)
        m_buttons[size_t(i)] = buttons[i];
    // The three shapes of the games beside their buttons, for the children who do not read yet.
    const int pictures[3][2] = {{11, 19}, {4, 6}, {1, 26}};
    // Row i holds game i's two pictures, one at x 2640 and one at 8160, with the rows 1200 units
    // apart.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k) {
            auto* p = new pim::PictureBox(client(), QStringLiteral("Image%1(%2)").arg(i + 1).arg(k));
            p->setPicture(bankPicture(pictures[i][k]));
            // The pictures take no clicks themselves.
            p->setAttribute(Qt::WA_TransparentForMouseEvents);
            pim::place(p, k == 0 ? 2640 : 8160, 2580 + 1200 * i, 840, 840);
            addChoiceWidget(p);
        }
}

void MenuWindow::chooseGame(int kind) {
    // validKind is applied both to the stored kind and to the button index, so the two always
    // agree.
    choice().gameKind = validKind(kind);
    openGameWindow(m_buttons[size_t(validKind(kind))]);
}

QString MenuWindow::progressionHeading() const { return QStringLiteral("Progression adoptée :"); }

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Aide ");
    c.returnCaption = QStringLiteral("&Quitter");
    c.printCaption = QStringLiteral("&Imprimer");
    c.background = Qt::white;
    // The rules and about texts share one heading list; the mode only picks which lines are paired
    // with it.
    const QStringList texts = mode == pim::RulesMode::Rules ? rulesLines() : aboutLines();
    const QStringList headings = {QStringLiteral("Gribel"), QStringLiteral("Objectifs:"),
                                  QStringLiteral("Que devez-vous faire?"), QStringLiteral("Menu"),
                                  QStringLiteral("Comment faire?"),
                                  QStringLiteral("GRIBEL pour Windows Version 2004 32bits")};
    c.lines = pim::headedLines(texts, headings);
    return c;
}

// Qualified with gribel:: because an unqualified name here would find this member and call itself.
QStringList MenuWindow::progressionLines() const { return gribel::progressionLines(); }

}  // namespace gribel
