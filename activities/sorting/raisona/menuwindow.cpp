/*
 * Builds the activity's menu. A heading label sits above a column of four buttons that choose 3 to
 * 6 cards, each with a picture of its cards beside it. The window also supplies the settings,
 * rules and progression texts that its pim::MenuWindow base asks for. A button click stores the
 * clamped count in choice() and opens the game window.
 */
#include "menuwindow.h"

#include "ecran.h"
#include "game.h"
#include "units.h"

#include <QCloseEvent>

namespace raisona {

namespace {
// Captions for the settings and about entries of the menu bar.
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramètres de jeu");
    o.aboutCaption = QStringLiteral("&A propos");
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Raisona"), pim::bgr(0x00FF8080));
    // The base window may replace this label's text, for example with the tracking-mode prompt the
    // tests check.
    m_label = addHeading(QStringLiteral("Choisir le nombre de cartes:"), 2400, 1200, 7200, 720, 16.5);
    pim::styleLabel(m_label, Qt::black, pim::bgr(0x0080FFFF), QStringLiteral("Arial"), 16.5, true);
    const auto buttons = addChoiceColumn({QStringLiteral("3 Cartes"), QStringLiteral("4 Cartes"),
                                          QStringLiteral("5 Cartes"), QStringLiteral("6 Cartes")},
                                         QStringLiteral("Commande1"), 3000, 2640, 2400, 720, 1320,
                                         [this](int i) { chooseCards(kMinCards + i); });
    for (int i = 0; i < 4; ++i) {
        m_buttons[size_t(i)] = buttons[i];
        // The cards of each game beside its button, for the children who do not read yet.
        auto* p = new pim::PictureBox(client(), QStringLiteral("Image1(%1)").arg(i));
        p->setPicture(cardsPicture(kMinCards + i));
        p->setStretch(true);
        // The picture ignores the mouse, so it never takes a click meant for the button beside it.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Pictures are 1320 units apart, the same step as the button column, so each one sits
        // level with its button.
        pim::place(p, 5760, 2580 + 1320 * i, 3600, 840);
        addChoiceWidget(p);
    }
}

void MenuWindow::chooseCards(int cards) {
    // The count is clamped before it is used as an index, so n − kMinCards always selects one of
    // the four buttons.
    const int n = validCardCount(cards);
    choice().cardCount = n;
    openGameWindow(m_buttons[size_t(n - kMinCards)]);
}

void MenuWindow::settingsShown(pim::OptionsWindow* w) {
    // Both boxes open unticked whatever the options are: an option changes only when its box is clicked.
    w->printerBox()->setChecked(false);
    if (w->trackingBox())
        w->trackingBox()->setChecked(false);
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Raisona");
    c.returnCaption = QStringLiteral("&Retourner au jeu");
    c.printCaption = QStringLiteral("&Imprimer la règle du jeu");
    c.maximized = true;
    c.background = Qt::white;
    // The same headings list serves both texts; headedLines marks those that are present.
    const QStringList texts = mode == pim::RulesMode::Rules ? rulesLines() : aboutLines();
    const QStringList headings = {QStringLiteral("RAISONA Version 2004 - 32bits"), QStringLiteral("COMPETENCES VISEES:"),
                                  QStringLiteral("Que devez-vous faire?"), QStringLiteral("Menu"),
                                  QStringLiteral("Comment faire?"),
                                  QStringLiteral("Raisona Version 2004 - 32bits pour Windows")};
    c.lines = pim::headedLines(texts, headings);
    return c;
}

QStringList MenuWindow::progressionLines() const { return raisona::progressionLines(); }

}  // namespace raisona
