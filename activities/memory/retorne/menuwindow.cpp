/*
 * Builds Retorne's two-step menu: three set buttons, each flanked by two sample pictures, then
 * three card-count buttons on the same rows. A set click stores the set in the program-wide choice
 * and swaps the buttons. A card click stores the cards and the tries and opens the game window.
 * The rules and about windows take their texts from the game module.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

namespace retorne {

namespace {
// Only the settings and about captions are given here.
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramètres de jeu");
    o.aboutCaption = QStringLiteral("&A propos");
    return o;
}

const QString kSetHeading = QStringLiteral("Choisir votre jeu:");
const QString kCardsHeading = QStringLiteral("Choisir le nombre de cartes:");
// Maps a button index to a set; a set's value is its first picture in the bank, so 0, 9 and 18.
constexpr int kSets[3] = {Drawings, Arrows, Shapes};
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Retorne"));
    pim::ClickLabel* label = addHeading(kSetHeading, 3000, 1200, 6000, 720, 18);
    label->setObjectName(QStringLiteral("Etiquette1"));

    const auto sets = addChoiceColumn({QStringLiteral("Jeu des dessins"), QStringLiteral("Jeu des flèches"),
                                       QStringLiteral("Jeu des formes")},
                                      QStringLiteral("Commande1"), 4200, 2760, 3600, 720, 1320,
                                      [this](int i) { chooseSet(i); });
    for (int i = 0; i < 3; ++i)
        m_setButtons[size_t(i)] = sets[i];
    // Two pictures of each set beside its button, for the children who do not read yet.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k) {
            auto* p = new pim::PictureBox(client(), QStringLiteral("Image%1(%2)").arg(i + 1).arg(k));
            // Each set shows its first picture and the one at offset 3; for Arrows these are bank
            // pictures 9 and 12.
            p->setPicture(bankPicture(kSets[i] + (k == 0 ? 0 : 3)));
            p->setBackground(Qt::white);
            p->setBorder(Qt::black, 1);
            p->setAttribute(Qt::WA_TransparentForMouseEvents);
            // The pictures sit left (2880 to 3660) and right (8280 to 9060) of the button, which
            // spans 4200 to 7800. A top of 2730 with a height of 780 centres each picture on its
            // 720-high button row at 2760: both centres are at 3120.
            pim::place(p, k == 0 ? 2880 : 8280, 2730 + 1320 * i, 780, 780);
            addChoiceWidget(p);
            m_setPictures << p;
        }

    const QString counts[3] = {QStringLiteral("8 cartes"), QStringLiteral("12 cartes"), QStringLiteral("16 cartes")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(counts[i], client());
        b->setObjectName(QStringLiteral("Commande2(%1)").arg(i));
        b->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
        // Card buttons take the rows of the set buttons, which chooseSet hides before it shows
        // these.
        pim::place(b, 4200, 2760 + 1320 * i, 3600, 720);
        connect(b, &QPushButton::clicked, this, [this, i] { chooseCards(i); });
        m_cardButtons[size_t(i)] = b;
    }
    // Step 2 starts hidden and disabled.
    showCardStep(false);
}

void MenuWindow::chooseSet(int index) {
    // An index out of range is clamped to the first or the last set.
    choice().set = kSets[std::clamp(index, 0, 2)];
    for (QPushButton* b : m_setButtons)
        b->hide();
    for (QWidget* p : m_setPictures)
        p->hide();
    heading()->setText(kCardsHeading);
    showCardStep(true);
}

void MenuWindow::chooseCards(int index) {
    const int i = std::clamp(index, 0, 2);
    choice().cards = kCardCounts[i];
    // The tries follow the count: 8 cards give 16, 12 give 36 and 16 give 64.
    choice().tries = triesFor(kCardCounts[i]);
    openGameWindow(m_cardButtons[size_t(i)]);
}

void MenuWindow::showCardStep(bool on) {
    for (QPushButton* b : m_cardButtons) {
        b->setVisible(on);
        // Disabling as well as hiding keeps a hidden button from being triggered.
        b->setEnabled(on);
    }
}

void MenuWindow::setChoicesVisible(bool visible) {
    // The choice starts again from its first step.
    pim::MenuWindow::setChoicesVisible(visible);
    showCardStep(false);
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("RETORNE");
    c.returnCaption = QStringLiteral("&Retourner au jeu");
    c.printCaption = QStringLiteral("&Imprimer la règle du jeu");
    c.closeAfterPrint = true;
    c.background = Qt::white;
    // The same headings are applied to the rules text and to the about text.
    c.lines = pim::headedLines(mode == pim::RulesMode::Rules ? rulesLines() : aboutLines(), rulesHeadings());
    return c;
}

// The qualified name calls the free function; unqualified, name lookup would find this member
// first and recurse.
QStringList MenuWindow::progressionLines() const { return retorne::progressionLines(); }

}  // namespace retorne
