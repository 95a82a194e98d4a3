/*
 * Sets up Mirolet's menu as two steps: first the type buttons, then the display buttons, with the
 * heading naming the current step. A type click stores the type in the shared settings and moves
 * to the display step. A display click stores the display and opens the game window. showStep
 * shows and enables one group at a time, and each choose method drops a click made at the wrong
 * step.
 */
#include "menuwindow.h"

#include "game.h"

namespace mirolet {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrage du jeu");
    o.aboutCaption = QStringLiteral("A &propos de");
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Mirolet Version 4.0"), QColor(0, 128, 128));
    if (QAction* rules = action(QStringLiteral("Regle")))
        rules->setText(QStringLiteral("&Règle des jeux"));
    pim::ClickLabel* l = addHeading(QStringLiteral("Choisir le jeu:"), 2400, 1080, 7200, 840, 18);
    l->setObjectName(QStringLiteral("Etiquette1"));

    const QStringList types = {QStringLiteral("&Lettre"), QStringLiteral("&Mot")};
    // The two type buttons sit 2880 units apart, starting at 3600; the three display buttons are
    // stacked 1560 units apart, starting at 2640.
    for (int i = 0; i < 2; ++i)
        m_types[size_t(i)] = addChoiceButton(types[i], QStringLiteral("Type(%1)").arg(i), 3600 + 2880 * i, 3240,
                                             2400, 1200, [this, i] { chooseType(i); }, 18);
    const QStringList displays = {QStringLiteral("&Illimité"), QStringLiteral("3 &Secondes"),
                                  QStringLiteral("1 S&econde")};
    for (int i = 0; i < 3; ++i)
        m_displays[size_t(i)] = addChoiceButton(displays[i], QStringLiteral("Temps(%1)").arg(i), 4200, 2640 + 1560 * i,
                                                3600, 1080, [this, i] { chooseDisplay(i); }, 16);
    // Both groups start hidden; setChoicesVisible later shows the first step.
    showStep(Step::Game, false);
}

void MenuWindow::showStep(Step s, bool visible) {
    m_step = s;
    for (QPushButton* b : m_types) {
        b->setVisible(visible && s == Step::Game);
        b->setEnabled(visible && s == Step::Game);
    }
    for (QPushButton* b : m_displays) {
        b->setVisible(visible && s == Step::Display);
        b->setEnabled(visible && s == Step::Display);
    }
    // When hidden, the step is still recorded, but the heading keeps whatever text it has, as in
    // tracking mode, where the label itself starts a game.
    if (visible)
        heading()->setText(s == Step::Game ? QStringLiteral("Choisir le jeu:")
                                           : QStringLiteral("Choisir le temps d'affichage:"));
}

void MenuWindow::setChoicesVisible(bool visible) {
    pim::MenuWindow::setChoicesVisible(visible);
    // Every show or hide of the choices sends the menu back to the game step.
    showStep(Step::Game, visible);
}

void MenuWindow::chooseType(int type) {
    if (m_step != Step::Game)
        return;
    // Any value other than WordGame reads as the letter game.
    settings().type = type == WordGame ? WordGame : LetterGame;
    showStep(Step::Display);
}

void MenuWindow::chooseDisplay(int display) {
    if (m_step != Step::Display)
        return;
    // Clamped to 0..2 so it can index m_displays: a value of 5 would give one second.
    settings().display = std::clamp(display, 0, 2);
    openGameWindow(m_displays[size_t(settings().display)]);
}

QStringList MenuWindow::progressionLines() const { return mirolet::progressionLines(); }

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Mirolet");
    c.returnCaption = QStringLiteral("&Retourner au jeu");
    c.printCaption = QStringLiteral("&Imprimer la règle du jeu");
    c.closeAfterPrint = true;
    c.background = Qt::white;
    const bool rules = mode == pim::RulesMode::Rules;
    c.lines = pim::headedLines(rules ? rulesLines() : aboutLines(),
                               {QStringLiteral("Mirolet Version 2004 - 32bits"), QStringLiteral("OBJECTIFS:"),
                                QStringLiteral("QUE DEVEZ-VOUS FAIRE?"), QStringLiteral("COMMENT FAIRE?")});
    return c;
}

}  // namespace mirolet
