/*
 * Builds Eculane's menu: a heading, a column of three game buttons with a picture beside each, and
 * the rules and about texts. A button's index goes through validGame into the program-wide choice,
 * which the game window reads when a game starts, and the window then opens from the button of
 * that index.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

namespace eculane {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrer le jeu");
    o.aboutCaption = QStringLiteral("A &propos");
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Eculane"), QColor(0, 128, 128));
    QLabel* heading = addHeading(QStringLiteral("Choisir votre jeu :"), 2400, 1200, 7200, 900, 24);
    pim::styleLabel(heading, Qt::white, QColor(0, 0, 255), QStringLiteral("Comic Sans MS"), 24, true);
    addChoiceColumn({QStringLiteral("&Reconnaître les images"), QStringLiteral("&Associer son / image"),
                     QStringLiteral("&Loto sonore")},
                    QStringLiteral("Commande1"), 3600, 3000, 4800, 900, 1500, [this](int i) { chooseGame(i); }, 14);
    // A picture of each game beside its button, for the children who do not read yet.
    const QString pictures[3] = {QStringLiteral("emoji:🗣️"), QStringLiteral("oreille"), bankPicture(kHeldPicture)};
    for (int i = 0; i < 3; ++i) {
        auto* p = new pim::PictureBox(client(), QStringLiteral("Image1(%1)").arg(i));
        p->setPicture(pictures[i]);
        // The pictures let clicks through and do not answer them; only the buttons choose a game.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, 2400, 3000 + 1500 * i, 900, 900);
        addChoiceWidget(p);
    }
}

void MenuWindow::chooseGame(int game) {
    // The choice is stored before the window opens, and the button is looked up by the validated
    // index, so both agree on the game.
    choice().game = validGame(game);
    openGameWindow(choiceButton(QStringLiteral("Commande1(%1)").arg(choice().game)));
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = mode == pim::RulesMode::Rules ? QStringLiteral("Règle du jeu") : QStringLiteral("A propos");
    c.returnCaption = QStringLiteral("&Retour");
    c.printCaption = QStringLiteral("&Imprimer");
    c.background = Qt::white;
    // The rules and about lines both use the same headings.
    c.lines = pim::headedLines(mode == pim::RulesMode::Rules ? rulesLines() : aboutLines(), rulesHeadings());
    return c;
}

}  // namespace eculane
