/*
 * Builds the menu of games and turns a click into the stored game kind before opening the game
 * window. Buttons 0 to 2 call chooseGame with their own index as the kind; button 3 hides the
 * choices and shows a frame whose two radio buttons pick the mixed kind, opened by its Ok. The
 * radio button checked at start follows the kind stored from the last game.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

namespace pesolin {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrer le jeu");
    o.aboutCaption = QStringLiteral("A &propos");
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Pesolin"), QColor(200, 255, 200));
    addHeading(QStringLiteral("Choisir votre jeu :"), 2400, 600, 7200, 900, 24);

    // Four buttons in a diagonal, from the top left down to the bottom right, each with its icon.
    const QStringList captions = {QStringLiteral("Plus que"), QStringLiteral("Moins que"),
                                  QStringLiteral("Autant que"), QStringLiteral("Méli Mélo")};
    for (int i = 0; i < 4; ++i) {
        // Each button lies 1500 to the right of and 1380 below the one before, so button 3 sits at
        // 6900, 6300.
        const int left = 2400 + 1500 * i, top = 2160 + 1380 * i;
        m_buttons[size_t(i)] = addChoiceButton(captions[i], QStringLiteral("Commande1(%1)").arg(i), left, top, 2700,
                                               780, [this, i] {
                                                   // The first three buttons give their index as the
                                                   // kind; the fourth opens the mixed frame instead of
                                                   // a game.
                                                   if (i < 3)
                                                       chooseGame(i);
                                                   else
                                                       showMixedChoice();
                                               }, 14);
        auto* icon = new pim::PictureBox(client(), QStringLiteral("Icone(%1)").arg(i));
        icon->setPicture(i < 3 ? notionPicture(i) : QStringLiteral("emoji:") + QString::fromUtf8("🎲"));
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The icon sits left of its button: 2400 - 1020 = 1380, ending at 2280, 120 before the
        // button.
        pim::place(icon, left - 1020, top - 60, 900, 900);
        addChoiceWidget(icon);
    }

    m_mixed = new QGroupBox(QStringLiteral("Cliquer sur votre choix"), client());
    m_mixed->setObjectName(QStringLiteral("Frame1"));
    m_mixed->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
    pim::setBackground(m_mixed, QColor(200, 255, 200));
    pim::place(m_mixed, 3000, 2760, 6000, 3600);
    m_plusMoins = new QRadioButton(QStringLiteral("Plus que / Moins que"), m_mixed);
    m_plusMoins->setObjectName(QStringLiteral("Option1(0)"));
    m_plusMoins->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
    pim::place(m_plusMoins, 600, 720, 5000, 600);
    m_trois = new QRadioButton(QStringLiteral("Les 3 notions"), m_mixed);
    m_trois->setObjectName(QStringLiteral("Option1(1)"));
    m_trois->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
    pim::place(m_trois, 600, 1500, 5000, 600);
    m_ok = new QPushButton(QStringLiteral("&Ok"), m_mixed);
    m_ok->setObjectName(QStringLiteral("Ok"));
    m_ok->setFont(pim::boldFont(QStringLiteral("Arial"), 14));
    pim::place(m_ok, 2100, 2550, 1800, 720);
    connect(m_ok, &QPushButton::clicked, this, &MenuWindow::openMixed);
    m_mixed->hide();

    // Any stored kind other than TroisNotions checks Plus que / Moins que.
    if (choice().gameKind == TroisNotions)
        m_trois->setChecked(true);
    else
        m_plusMoins->setChecked(true);
}

void MenuWindow::load() {
    pim::MenuWindow::load();
    // The mixed frame goes hidden again whenever the menu is loaded.
    m_mixed->hide();
}

void MenuWindow::chooseGame(int kind) {
    // validKind brings the kind into range; the button passed on is clamped to 0..2 so that a kind
    // out of range still names an existing button.
    choice().gameKind = validKind(kind);
    openGameWindow(m_buttons[size_t(std::clamp(kind, 0, 2))]);
}

void MenuWindow::showMixedChoice() {
    setChoicesVisible(false);
    m_mixed->show();
    m_mixed->raise();
}

void MenuWindow::openMixed() {
    // Ok does nothing while its frame is hidden.
    if (!m_mixed->isVisible())
        return;
    choice().gameKind = m_trois->isChecked() ? TroisNotions : PlusMoins;
    openGameWindow(m_ok);
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Aide ");
    c.background = Qt::white;
    const QStringList texts = mode == pim::RulesMode::Rules ? rulesLines() : aboutLines();
    const QStringList headings = {QStringLiteral("Pesolin"), QStringLiteral("Objectifs:"),
                                  QStringLiteral("Que devez-vous faire?"), QStringLiteral("Menu"),
                                  QStringLiteral("Comment faire?"),
                                  QStringLiteral("PESOLIN pour Windows Version 2004 32bits")};
    // headedLines pairs the text lines with these headings.
    c.lines = pim::headedLines(texts, headings);
    return c;
}

}  // namespace pesolin
