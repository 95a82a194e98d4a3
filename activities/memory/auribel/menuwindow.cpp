/*
 * Builds the workshop's menu and turns a click into a stored choice plus an opened game window.
 * The constructor lays out a heading, a column of three game buttons, two hidden line buttons and
 * an ear picture. A dictation asks for its number of names until it gets a valid one or a cancel,
 * the odd one out swaps the game buttons for the two line buttons, and the order game opens at
 * once. Every path writes the shared `choice()` before calling `openGameWindow`, and re-showing
 * the choices hides the line buttons again so the menu always comes back on the three games.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

namespace auribel {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrer le jeu");
    o.aboutCaption = QStringLiteral("A &propos");
    return o;
}
}  // namespace

// The bar captions come from the base class constructor, so they must be ready before the body
// runs; the body then adds the widgets in this order.
MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Auribel"), QColor(255, 236, 170));
    pim::ClickLabel* label = addHeading(QStringLiteral("Choisir votre jeu :"), 2400, 1200, 7200, 900, 24);
    pim::styleLabel(label, Qt::white, QColor(0, 0, 255), QStringLiteral("Comic Sans MS"), 24, true);

    // `addChoiceColumn` hands back the buttons in caption order, so index 0 is the dictation, 1
    // the odd one out and 2 the order game, matching the indices `chooseGame` receives.
    const auto games = addChoiceColumn({QStringLiteral("&Dictée"), QStringLiteral("&Intrus"), QStringLiteral("&Ordre")},
                                       QStringLiteral("Commande1"), 4200, 3000, 3600, 900, 1500,
                                       [this](int i) { chooseGame(i); }, 16);
    for (int i = 0; i < 3; ++i)
        m_games[size_t(i)] = games[i];

    const QStringList lines = {QStringLiteral("&Lignes horizontales"), QStringLiteral("L&ignes verticales")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(lines[i], client());
        b->setObjectName(QStringLiteral("Commande2(%1)").arg(i));
        b->setFont(pim::boldFont(QStringLiteral("Comic Sans MS"), 16));
        // The two line buttons stack 1500 apart (at 3000 and 4500), the same step as the game
        // column, so they sit in the place the game buttons leave when hidden.
        pim::place(b, 3600, 3000 + 1500 * i, 4800, 900);
        // Hidden until the odd one out is chosen; `chooseGame` shows them and `setChoicesVisible`
        // hides them again.
        b->hide();
        // `i` is captured by value, so each button reports its own index, 0 for horizontal and 1
        // for vertical lines.
        connect(b, &QPushButton::clicked, this, [this, i] { chooseOrientation(i); });
        m_orientations[size_t(i)] = b;
    }

    // The ear beside the title: this workshop is about listening.
    auto* earPicture = new pim::PictureBox(client(), QStringLiteral("Image1"));
    earPicture->setPicture(ear());
    // Clicks pass through the picture to whatever lies beneath it.
    earPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(earPicture, 960, 1080, 1200, 1200);
}

// The base call shows the game choices; the line buttons are then hidden so a return to the menu
// never shows both sets at once.
void MenuWindow::setChoicesVisible(bool visible) {
    pim::MenuWindow::setChoicesVisible(visible);
    if (visible)
        for (QPushButton* b : m_orientations)
            b->hide();
}

void MenuWindow::chooseGame(int kind) {
    switch (kind) {
    case Dictee: {
        for (;;) {
            const QString answer = pim::services().dialogs->input(
                QStringLiteral("Indiquer le nombre de dessins annoncés :\nNombre entre 1 et 4"),
                QStringLiteral("Paramétrage"), QStringLiteral("2"));
            // Cancel gives an empty answer: back to the menu rather than asking for ever.
            if (answer.isEmpty())
                return;
            // Only a whole number from 1 to 4 comes back, surrounding spaces allowed; "0", "5",
            // "2.5" or "abc" give no value and the loop asks again after the warning.
            if (const auto n = parseNamedCount(answer)) {
                choice().named = *n;
                break;
            }
            pim::messageBox(QStringLiteral("Choix incorrect"), QStringLiteral("Erreur"), pim::MessageIcon::Warning);
        }
        choice().game = Dictee;
        openGameWindow(m_games[0]);
        return;
    }
    case Intrus:
        for (QPushButton* b : m_games)
            b->hide();
        for (QPushButton* b : m_orientations)
            b->show();
        return;
    // Any kind other than the first two opens the order game.
    default:
        choice().game = Ordre;
        openGameWindow(m_games[2]);
        return;
    }
}

void MenuWindow::chooseOrientation(int orientation) {
    choice().game = Intrus;
    // Any value other than `Columns` becomes `Rows`, so the stored orientation is always one of
    // the two.
    choice().orientation = orientation == Columns ? Columns : Rows;
    // The stored orientation also serves as the index of the button clicked: index 1, the vertical
    // lines, gives `Columns`.
    openGameWindow(m_orientations[size_t(choice().orientation)]);
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Règle du jeu");
    c.returnCaption = QStringLiteral("&Retour");
    c.printCaption = QStringLiteral("&Imprimer");
    c.background = Qt::white;
    // The same frame serves both menu entries; only the body differs, rules text or about text,
    // each under the shared headings.
    c.lines = pim::headedLines(mode == pim::RulesMode::Rules ? rulesLines() : aboutLines(), rulesHeadings());
    return c;
}

}  // namespace auribel
