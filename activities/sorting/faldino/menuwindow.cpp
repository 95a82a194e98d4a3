/*
 * Runs the game choice as one window walked through in up to three steps: the game, its level,
 * then the display time. The constructor creates every choice button once, all in the same column,
 * and showOnly reveals the buttons of the current step while hiding the rest. Each choose method
 * writes its choice into the shared settings through the game module before moving on.
 * chooseDisplay ends the sequence by opening the game window. rulesContent supplies the rules and
 * about pages from the same headings.
 */
#include "menuwindow.h"

#include "units.h"

#include <QPointer>

namespace faldino {

namespace {
// Only the settings and about captions change here; trackingItems is off, and the tests expect no
// Gestion or Suivi action in the bar.
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrage du jeu");
    o.aboutCaption = QStringLiteral("&A propos");
    o.trackingItems = false;
    return o;
}

// Design units of the button column: every step's buttons share the left edge and size, the k-th
// sitting at kFirstTop + k * kPitch, so the third is at 2880 + 2 * 1200 = 5280.
constexpr int kButtonLeft = 4200, kButtonWidth = 3600, kButtonHeight = 720, kFirstTop = 2880, kPitch = 1200;
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Jeu de Faldino"));
    m_label = addHeading(QStringLiteral("Choisir le jeu"), 3000, 1320, 6000, 900, 18);
    pim::styleLabel(m_label, QColor(0, 0, 128), Qt::yellow, QStringLiteral("Arial"), 18, true);
    m_label->setAlignment(Qt::AlignCenter);

    // The buttons of each step take the same places, one under the other.
    const QString games[3] = {QStringLiteral("&Dessins"), QStringLiteral("&Couleurs"), QStringLiteral("&Lettres")};
    // Game buttons pass i + 1, so Dessins is kind 1, Couleurs 2 and Lettres 3, the values
    // faldino::chooseGame receives.
    for (int i = 0; i < 3; ++i)
        m_game[i] = addChoiceButton(games[i], QStringLiteral("Jeu(%1)").arg(i), kButtonLeft, kFirstTop + kPitch * i,
                                    kButtonWidth, kButtonHeight, [this, i] { chooseGame(i + 1); }, 14);
    const QString levels[3] = {QStringLiteral("&Facile"), QStringLiteral("Diffi&cile"),
                               QStringLiteral("&Minuscules difficiles")};
    // Level buttons are 1-based too; the middle caption is rewritten in chooseGame because the
    // letter game reuses the same button.
    for (int i = 0; i < 3; ++i)
        m_level[i] = addChoiceButton(levels[i], QStringLiteral("Niveau(%1)").arg(i), kButtonLeft,
                                     kFirstTop + kPitch * i, kButtonWidth, kButtonHeight,
                                     [this, i] { chooseLevel(i + 1); }, 14);
    const QString displays[2] = {QStringLiteral("&Illimité"), QStringLiteral("&2 secondes")};
    // Display buttons pass the index itself: 0 for unlimited, 1 for the two-second display.
    for (int i = 0; i < 2; ++i)
        m_display[i] = addChoiceButton(displays[i], QStringLiteral("Affichage(%1)").arg(i), kButtonLeft,
                                       kFirstTop + kPitch * i, kButtonWidth, kButtonHeight,
                                       [this, i] { chooseDisplay(i); }, 14);

    // A picture beside each game, for the children who do not read yet: a drawing, two colours, a letter.
    const QString pictures[3][2] = {{itemPicture(9), itemPicture(13)},
                                    {itemPicture(1), itemPicture(3)},
                                    {QStringLiteral("faldino:lettreA"), QStringLiteral("faldino:lettreB")}};
    // Two pictures flank each game button, at 3120 on the left and 8280 on the right, raised 60
    // units above the button's top.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k) {
            auto* p = new pim::PictureBox(client(), QStringLiteral("ImageJeu%1(%2)").arg(i).arg(k));
            p->setPicture(pictures[i][k]);
            // Clicks go through the pictures, so they never steal a press from the buttons.
            p->setAttribute(Qt::WA_TransparentForMouseEvents);
            pim::place(p, k == 0 ? 3120 : 8280, kFirstTop - 60 + kPitch * i, 840, 840);
            m_gamePictures << p;
        }
    firstStep();
}

// Every choice button is shown only if it is listed, and each is re-enabled. The game pictures
// follow the first game button, so they appear exactly when the game step is shown.
void MenuWindow::showOnly(const QList<QWidget*>& visible) {
    for (QPushButton* b : choiceButtons()) {
        b->setVisible(visible.contains(b));
        b->setEnabled(true);
    }
    for (QWidget* p : m_gamePictures)
        p->setVisible(visible.contains(m_game[0]));
}

void MenuWindow::firstStep() {
    m_step = GameStep;
    m_label->setText(QStringLiteral("Choisir le jeu"));
    showOnly({m_game[0], m_game[1], m_game[2]});
}

// Showing the choices always restarts at the game step, so a return from the game window shows the
// game buttons again.
void MenuWindow::setChoicesVisible(bool visible) {
    if (visible)
        firstStep();
    else
        showOnly({});
}

void MenuWindow::chooseGame(int kind) {
    // A false return means the game has no level step (the picture game, in the tests); the menu
    // then goes straight to the display step, and the earlier level is left in the settings.
    if (!faldino::chooseGame(settings(), kind)) {
        m_step = DisplayStep;
        m_label->setText(QStringLiteral("Choisir le temps d'affichage"));
        showOnly({m_display[0], m_display[1]});
        return;
    }
    m_step = LevelStep;
    m_label->setText(QStringLiteral("Choisir le niveau"));
    // Letters offer three levels and rename the middle one. The other games show two levels and
    // restore the middle caption, which a letter choice may have changed.
    if (kind == Letters) {
        m_level[1]->setText(QStringLiteral("&Majuscules difficiles"));
        showOnly({m_level[0], m_level[1], m_level[2]});
    } else {
        m_level[1]->setText(QStringLiteral("Diffi&cile"));
        showOnly({m_level[0], m_level[1]});
    }
}

void MenuWindow::chooseLevel(int level) {
    faldino::chooseLevel(settings(), level);
    m_step = DisplayStep;
    m_label->setText(QStringLiteral("Choisir le temps d'affichage"));
    showOnly({m_display[0], m_display[1]});
}

void MenuWindow::chooseDisplay(int mode) {
    faldino::chooseDisplay(settings(), mode);
    // The button handed to openGameWindow is derived from mode: Limited maps to the second display
    // button and anything else to the first.
    openGameWindow(m_display[mode == Limited ? 1 : 0]);
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Informations");
    c.returnCaption = QStringLiteral("&Quitter");
    c.background = Qt::white;
    const bool rules = mode == pim::RulesMode::Rules;
    // Only the rules page can be printed; the about page gets an empty print caption.
    c.printCaption = rules ? QStringLiteral("&Imprimer la règle") : QString();
    const QStringList headings = {QStringLiteral("Faldino"), QStringLiteral("OBJECTIFS:"),
                                  QStringLiteral("QUE DEVEZ-VOUS FAIRE?"), QStringLiteral("MENU:"),
                                  QStringLiteral("COMMENT FAIRE?"),
                                  QStringLiteral("Faldino Version 2004 - 32 bits pour Windows")};
    // The heading list marks which lines of either text are headings.
    c.lines = pim::headedLines(rules ? rulesLines() : aboutLines(), headings);
    if (rules)
        c.document = [] {
            pim::PrintDocument doc(QStringLiteral("Faldino"));
            doc.setFont(QStringLiteral("MS Sans Serif"), 10);
            for (const QString& l : printedRulesLines())
                doc.line(l);
            return doc;
        };
    return c;
}

}  // namespace faldino
