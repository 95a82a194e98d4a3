/*
 * Runs the menu as one window that walks through three steps: the game, the kind of picture, then
 * the level. Each step owns two choice buttons placed on the same two rows, and only the current
 * step's buttons and sample pictures are shown. Each click stores its validated value in choice()
 * and moves on; the level click opens the game window. m_step holds the shown step, and
 * m_choicesShown remembers whether the base class wants choices visible, so changing step keeps
 * that state.
 */
#include "menuwindow.h"

#include "ecran.h"
#include "game.h"
#include "units.h"

#include <QCloseEvent>

namespace tuilard {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétres du jeu");
    o.aboutCaption = QStringLiteral("&A propos de...");
    return o;
}

// Indexed by Step. showStep reads its title from here, so the order must stay GameStep, KindStep,
// LevelStep.
const char* const kStepTexts[3] = {"Choisir le jeu", "Choisir le type de domino:", "Choisir le niveau:"};

// Sizes and positions in the units pim::place takes. The second button of every step sits at
// kSecondTop, below the first.
constexpr int kButtonLeft = 3900, kButtonWidth = 4200, kButtonHeight = 900;
constexpr int kFirstTop = 3000, kSecondTop = 4500;
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Tuilard"));
    addHeading(QString::fromUtf8(kStepTexts[GameStep]), 2400, 1320, 7200, 900, 24);

    const QString captions[3][2] = {
        {QStringLiteral("&Créer son domino"), QStringLiteral("C&ompléter un domino")},
        {QStringLiteral("&Dessins"), QStringLiteral("Co&uleurs")},
        {QStringLiteral("&Facile"), QStringLiteral("&Difficile")},
    };
    // Six buttons, two per step, all share the same two spots, and visibility decides which step
    // is seen. The lambda captures s and i by value so each button keeps its own step and side.
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 2; ++i) {
            auto* b = addChoiceButton(captions[s][i], QStringLiteral("Commande%1(%2)").arg(s + 1).arg(i), kButtonLeft,
                                      i == 0 ? kFirstTop : kSecondTop, kButtonWidth, kButtonHeight, [this, s, i] {
                                          if (s == GameStep)
                                              chooseGame(i == 0 ? Create : Complete);
                                          else if (s == KindStep)
                                              chooseKind(i == 0 ? Drawings : Colours);
                                          else
                                              chooseLevel(i == 0 ? kEasyLastCell : kDifficultLastCell);
                                      }, 14);
            b->setFocusPolicy(Qt::NoFocus);
            m_buttons[size_t(s)][size_t(i)] = b;
        }

    // Beside the kinds, what the child will place: a drawing, a colour.
    const int samples[2] = {0, kRowSize};
    // Samples beside the kind buttons: bank index 0 beside the first button, kRowSize beside the
    // second, so the second sample comes from the second row of the bank.
    for (int i = 0; i < 2; ++i) {
        auto* p = new pim::PictureBox(client(), QStringLiteral("Exemple(%1)").arg(i));
        p->setPicture(bankPicture(samples[i]));
        p->setBackground(Qt::white);
        p->setBorder(Qt::black, 1);
        // Clicks pass through the sample, so it never takes a choice itself.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, kButtonLeft + kButtonWidth + 360, (i == 0 ? kFirstTop : kSecondTop), kButtonHeight, kButtonHeight);
        addChoiceWidget(p);
        // Filed under KindStep, so setChoicesVisible shows the samples only at that step.
        m_pictures[KindStep] << p;
    }

    // A domino under the buttons, for the eye.
    auto* domino = new pim::PictureBox(client(), QStringLiteral("Domino"));
    domino->setPicture(dominoPicture());
    domino->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(domino, 4800, 6000, 2400, 1500);

    // Begins at the first step; showStep also applies the remembered visibility.
    showStep(GameStep);
}

void MenuWindow::showStep(int step) {
    m_step = step;
    m_titleText = QString::fromUtf8(kStepTexts[step]);
    // Re-applies the remembered visibility. The new step's buttons then show at once, or stay
    // hidden if the base class hid the choices.
    setChoicesVisible(m_choicesShown);
}

void MenuWindow::setChoicesVisible(bool visible) {
    m_choicesShown = visible;
    pim::MenuWindow::setChoicesVisible(visible);
    // The base class is asked first. When hiding, nothing more is done; when showing, the set is
    // then narrowed to the current step.
    if (!visible)
        return;
    // Only the two buttons of the current step, and its pictures.
    for (int s = 0; s < 3; ++s) {
        for (QPushButton* b : m_buttons[size_t(s)])
            b->setVisible(s == m_step);
        for (QWidget* w : m_pictures[size_t(s)])
            w->setVisible(s == m_step);
    }
}

void MenuWindow::chooseGame(int game) {
    choice().dominoGame = validGame(game);
    showStep(KindStep);
}

void MenuWindow::chooseKind(int kind) {
    choice().pictureKind = validKind(kind);
    showStep(LevelStep);
}

void MenuWindow::chooseLevel(int lastCell) {
    choice().lastCell = validLastCell(lastCell);
    // Passes the clicked button: index 1 for the difficult level, 0 for any other value.
    openGameWindow(m_buttons[LevelStep][lastCell == kDifficultLastCell ? 1 : 0]);
}

void MenuWindow::openOptions() {
    // Outside tracking play mode the menu goes back to its first step before the settings open, so
    // it reappears there afterwards.
    if (!trackingPlayMode())
        showStep(GameStep);
    pim::MenuWindow::openOptions();
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Tuilard");
    c.returnCaption = QStringLiteral("&Retourner au jeu");
    // Only the rules page gets a print caption; the about page gets an empty one.
    c.printCaption = mode == pim::RulesMode::Rules ? QStringLiteral("&Imprimer la règle du jeu") : QString();
    c.maximized = true;
    c.background = Qt::white;
    const QStringList texts = mode == pim::RulesMode::Rules ? rulesLines() : aboutLines();
    // One heading list serves both the rules and the about pages.
    const QStringList headings = {QStringLiteral("TUILARD"), QStringLiteral("OBJECTIFS:"),
                                  QStringLiteral("QUE DEVEZ-VOUS FAIRE?"), QStringLiteral("COMMENT FAIRE?"),
                                  QStringLiteral("Tuilard Version 2004 pour Windows")};
    c.lines = pim::headedLines(texts, headings);
    return c;
}

// Forwards to the game module's free function. The qualification keeps this override from calling
// itself.
QStringList MenuWindow::progressionLines() const { return tuilard::progressionLines(); }

}  // namespace tuilard
