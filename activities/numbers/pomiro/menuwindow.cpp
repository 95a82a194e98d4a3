/*
 * Builds Pomiro's menu: a heading, one choice button per game with a picture under each, and the
 * help menu's single rules item split into one item per game. Choosing a game stores it in the
 * settings and refreshes the current evaluation extension, then opens the game window from that
 * game's button. rulesContent reads m_rulesGame, so openGameRules must set it before opening the
 * rules. addGameSettings fills the options window with eighteen maxima and the digit order, and
 * each radio button writes into the settings as soon as it is clicked.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

namespace pomiro {

MenuWindow::MenuWindow() {
    setMenuLook(QStringLiteral("Pomiro"), pim::bgr(0x0080FF80));   // light green
    addHeading(QStringLiteral("Pomiro"), 3600, 1080, 4800, 720, 18);
    m_counting = addChoiceButton(QStringLiteral("Compter"), QStringLiteral("Compter"), 1500, 2700, 3900, 1500,
                                 [this] { chooseGame(CountingGame); });
    m_digits = addChoiceButton(QStringLiteral("Chiffres"), QStringLiteral("Chiffres"), 6600, 2700, 3900, 1500,
                               [this] { chooseGame(DigitsGame); });
    // Pictures under the buttons, for the children who do not read yet.
    const int lefts[2] = {1500, 6600};
    // menuPicture is given g + 1, so the left picture goes with game 1 and the right one with game
    // 2.
    for (int g = 0; g < 2; ++g) {
        auto* p = new pim::PictureBox(client(), QStringLiteral("ImageJeu(%1)").arg(g));
        p->setPicture(menuPicture(g + 1));
        p->setStretch(true);
        // Clicks pass through the picture to the widget beneath it.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Each picture is 3000 wide and centred under its 3900-wide button: 450 + 3000 + 450 =
        // 3900.
        pim::place(p, lefts[g] + 450, 4500, 3000, 1100);
        addChoiceWidget(p);
    }

    // Under "&Aide", the rules of each game in place of the one rules item.
    if (QAction* rules = action(QStringLiteral("Regle"))) {
        rules->setText(QStringLiteral("&Jeu : Compter"));
        // The shell's handler on this item is removed first; otherwise both handlers would run on
        // one click.
        disconnect(rules, &QAction::triggered, nullptr, nullptr);
        connect(rules, &QAction::triggered, this, [this] { openGameRules(CountingGame); });
        auto* digits = new QAction(QStringLiteral("Jeu des C&hiffres"), this);
        digits->setObjectName(QStringLiteral("RegleChiffres"));
        connect(digits, &QAction::triggered, this, [this] { openGameRules(DigitsGame); });
        // The new item goes just before "APropos", giving the order the tests check: tracking,
        // counting rules, digits rules, about. If no "Aide" menu is found, the digits item is
        // created but never shown.
        if (auto* help = menuBar()->findChild<QMenu*>(QStringLiteral("Aide")))
            help->insertAction(action(QStringLiteral("APropos")), digits);
    }
}

// Any value other than DigitsGame gives the counting button.
QPushButton* MenuWindow::gameButton(int game) const { return game == DigitsGame ? m_digits : m_counting; }

void MenuWindow::chooseGame(int game) {
    // An unknown game number is stored as counting, so the stored game and the button passed below
    // agree.
    settings().game = game == DigitsGame ? DigitsGame : CountingGame;
    // Recomputed here because the shuffled setting may have changed in the options window since
    // the window was built.
    pim::app().currentExtension = extensionFor(settings().game, settings().shuffled);
    openGameWindow(gameButton(settings().game));
}

void MenuWindow::openGameRules(int game) {
    // Set before openRules, because rulesContent reads it to pick the caption and the lines.
    m_rulesGame = game;
    openRules(pim::RulesMode::Rules);
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    const bool rules = mode == pim::RulesMode::Rules;
    // In rules mode the caption follows m_rulesGame; any other mode shows the about page.
    c.caption = rules ? (m_rulesGame == DigitsGame ? QStringLiteral("JEU DES CHIFFRES") : QStringLiteral("COMPTER"))
                      : QStringLiteral("A propos de Pomiro");
    c.returnCaption = QStringLiteral("&Retour au jeu");
    // Only the rules page gets a print caption.
    c.printCaption = rules ? QStringLiteral("&Imprimer la règle") : QString();
    c.background = Qt::white;
    // The about page gets aboutLines; a rules page gets the lines of the digits or the counting
    // game.
    const QStringList texts = !rules ? aboutLines() : m_rulesGame == DigitsGame ? digitsRulesLines() : countingRulesLines();
    // Lines that match one of these texts become headings; the tests see them in blue, bold, at 12
    // points.
    const QStringList headings = {QStringLiteral("COMPTER"), QStringLiteral("JEU DES CHIFFRES"), QStringLiteral("POMIRO"),
                                  QStringLiteral("Objectifs:"), QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
                                  QStringLiteral("COMMENT FAIRE?")};
    c.lines = pim::headedLines(texts, headings);
    // A warning stands out in red, bold.
    for (pim::TextLine& l : c.lines)
        if (l.text.startsWith(QLatin1String("ATTENTION"))) {
            l.color = QColor(200, 0, 0);
            l.bold = true;
        }
    return c;
}

QStringList MenuWindow::progressionLines() const { return pomiro::progressionLines(); }

void MenuWindow::addGameSettings(pim::OptionsWindow* w) {
    QWidget* area = w->settingsArea();
    auto* bounds = new QGroupBox(QStringLiteral("Borne maximale"), area);
    bounds->setObjectName(QStringLiteral("Frame2"));
    pim::place(bounds, 0, 0, 6000, 1740);
    auto* maxGroup = new QButtonGroup(bounds);
    // Eighteen radio buttons for the maxima 2 to 19, where index i stands for maximum i + 2.
    for (int i = 0; i < 18; ++i) {
        auto* r = new QRadioButton(QString::number(i + 2), bounds);
        r->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        // Six per row over three rows: button 10 (maximum 12) has 10 % 6 = 4 and 10 / 6 = 1, so it
        // sits at x = 240 + 3720 = 3960, y = 330 + 330 = 660.
        pim::place(r, 240 + 930 * (i % 6), 330 + 330 * (i / 6), 840, 300);
        // A stored maximum outside 2..19 leaves no button checked.
        r->setChecked(settings().maxN == i + 2);
        maxGroup->addButton(r, i);
        // The value is written on each click, not on OK; i is captured by value, so each button
        // keeps its own maximum.
        connect(r, &QRadioButton::clicked, w, [i] { settings().maxN = i + 2; });
    }
    // The tests show the digits game lowering a stored 12 to 9 when it opens.
    auto* note = new QLabel(QStringLiteral("Attention ! Le jeu des chiffres est limité à 9 !"), bounds);
    note->setObjectName(QStringLiteral("Label2"));
    pim::styleLabel(note, QColor(200, 0, 0), {}, QStringLiteral("MS Sans Serif"), 8.25, true);
    pim::place(note, 240, 1350, 5600, 300);

    auto* order = new QGroupBox(QStringLiteral("Présentation dans le jeu des chiffres"), area);
    order->setObjectName(QStringLiteral("Frame3"));
    pim::place(order, 0, 1860, 6000, 1020);
    auto* inOrder = new QRadioButton(QStringLiteral("Dans l'ordre croissant"), order);
    inOrder->setObjectName(QStringLiteral("Croissant"));
    pim::place(inOrder, 240, 330, 5000, 300);
    auto* shuffled = new QRadioButton(QStringLiteral("Dans le désordre"), order);
    shuffled->setObjectName(QStringLiteral("Desordre"));
    pim::place(shuffled, 240, 630, 5000, 300);
    // Exactly one of the two starts checked; as siblings in one group box they are mutually
    // exclusive.
    inOrder->setChecked(!settings().shuffled);
    shuffled->setChecked(settings().shuffled);
    // The options window is the context, so these connections end with it.
    connect(inOrder, &QRadioButton::clicked, w, [] { settings().shuffled = false; });
    connect(shuffled, &QRadioButton::clicked, w, [] { settings().shuffled = true; });
}

}  // namespace pomiro
