/*
 * Builds Ouinon's menu: a heading and three exercise buttons, each of which stores its exercise in
 * the shared app state and opens the game window from that button. The settings item asks the
 * printer question and records the answer in the app state. The rules and about items open the
 * same kind of rules window, whose content differs only in which lines it shows.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

namespace ouinon {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrer le jeu");
    o.aboutCaption = QStringLiteral("&A propos");
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Ouinon Version 2.2b"), pim::bgr(0xFF8080));
    pim::ClickLabel* l = addHeading(QStringLiteral("Choisir le type d'exercice:"), 2400, 1440, 7200, 960, 16.5);
    pim::styleLabel(l, Qt::black, QColor(255, 255, 192), QStringLiteral("Arial"), 16.5, true);
    l->setObjectName(QStringLiteral("Label1"));
    // Left to right: Affirmation, Négation, Ouinon.
    const int order[3] = {Affirmation, Negation, OuinonExercise};
    const QString captions[3] = {QStringLiteral("Affirmation"), QStringLiteral("Négation"), QStringLiteral("Ouinon")};
    for (int k = 0; k < 3; ++k) {
        const int e = order[k];
        // Buttons are stored by exercise value but placed by position k, 3480 units apart, so x is
        // 1200, 4680 and 8160 left to right.
        m_buttons[size_t(e)] = addChoiceButton(captions[k], QStringLiteral("Command1(%1)").arg(e), 1200 + 3480 * k,
                                               3600, 2640, 1800, [this, e] { chooseExercise(e); }, 12);
    }
}

void MenuWindow::chooseExercise(int e) {
    // The clamp keeps the index within the three buttons, so a value of 5 would become 2.
    exercise() = std::clamp(e, 0, 2);
    openGameWindow(m_buttons[size_t(exercise())]);
}

void MenuWindow::openOptions() {
    const pim::MessageAnswer a =
        pim::messageBox(QStringLiteral("Voulez-vous utilisez-vous une imprimante"), QStringLiteral("Bonjour"),
                        pim::MessageIcon::Question, pim::MessageButtons::YesNo, pim::MessageAnswer::No);
    pim::app().printerOption = a == pim::MessageAnswer::Yes ? 6 : 7;
    // settingsOpened is set whichever answer is given.
    pim::app().settingsOpened = true;
}

void MenuWindow::openRules(pim::RulesMode mode) {
    // Parented to the menu yet flagged as a top-level window, so it shows beside the menu and is
    // deleted with it.
    auto* w = new pim::RulesWindow(rulesContent(mode), this);
    w->setWindowFlag(Qt::Window);
    w->setWindowModality(Qt::NonModal);
    w->load();
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Ouinon");
    c.returnCaption = QStringLiteral("&Retourner au jeu");
    c.printCaption = QStringLiteral("&Imprimer la règle du jeu");
    c.disablePrintAfterUse = true;
    c.closeAfterPrint = true;
    c.background = Qt::white;
    const bool rules = mode == pim::RulesMode::Rules;
    // The same five heading strings are passed in both modes; only the body lines change.
    c.lines = pim::headedLines(rules ? rulesLines() : aboutLines(),
                               {QStringLiteral("OUINON Version 2004 32bits"), QStringLiteral("COMPETENCES VISEES:"),
                                QStringLiteral("QUE DEVEZ-VOUS FAIRE?"), QStringLiteral("COMMENT FAIRE?"),
                                QStringLiteral("Ouinon Version 2004 32bits pour Windows")});
    return c;
}

}  // namespace ouinon
