/*
 * Builds the activity's menu window. The first step shows five game buttons in a staircase; for
 * the Avant / Après game a second step replaces them with two level buttons. The choices are
 * written into the shared settings() before the game window opens. showLevels switches between the
 * two steps and their heading, and m_levels makes each button ignore clicks outside its own step.
 * The window also adds the sound checkbox to the options window and builds the content of the
 * rules and about windows.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

#include <QCheckBox>

namespace orbiane {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrer le jeu");
    o.aboutCaption = QStringLiteral("A &propos");
    return o;
}
const QColor kGrey(110, 110, 110);
const QColor kBlue(0, 0, 170);
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Orbiane"), pim::bgr(0x80FF80));
    pim::ClickLabel* l = addHeading(QStringLiteral("Choisir votre jeu :"), 1200, 480, 6000, 840, 24);
    pim::styleLabel(l, kBlue, pim::bgr(0x80FF80), labelFamily(), 24, true);
    l->setObjectName(QStringLiteral("Etiquette1"));
    // A staircase descending to the right.
    const QStringList captions = {QStringLiteral("Juste Devan&t /  Juste Derrière"), QStringLiteral("A droite / à &gauche"),
                                  QStringLiteral("Au &dessus / au dessous"), QStringLiteral("&Avant / Après"),
                                  QStringLiteral("&Entre")};
    // Button i sits at x = 480 + 1680 i, y = 1800 + 1200 i: i = 4 gives 7200, 6600, the lowest
    // step on the right.
    for (int i = 0; i < 5; ++i)
        m_games[size_t(i)] = addChoiceButton(captions[i], QStringLiteral("Commande1(%1)").arg(i), 480 + 1680 * i,
                                             1800 + 1200 * i, 4320, 840, [this, i] { chooseGame(i); }, 12);
    m_lines[0] = addChoiceButton(QStringLiteral("1 &Ligne"), QStringLiteral("Commande2(0)"), 2400, 2880, 3600, 1080,
                                 [this] { chooseLines(0); }, 14);
    m_lines[1] = addChoiceButton(QStringLiteral("&Plusieurs lignes"), QStringLiteral("Commande2(1)"), 6600, 2880, 3600,
                                 1080, [this] { chooseLines(1); }, 14);
    showLevels(false);
}

// Hidden buttons are disabled as well, so the step not on screen cannot be triggered.
void MenuWindow::showLevels(bool levels) {
    m_levels = levels;
    for (QPushButton* b : m_games) {
        b->setVisible(!levels);
        b->setEnabled(!levels);
    }
    for (QPushButton* b : m_lines) {
        b->setVisible(levels);
        b->setEnabled(levels);
    }
    heading()->setText(levels ? QStringLiteral("Choisis ton niveau") : QStringLiteral("Choisir votre jeu :"));
}

void MenuWindow::setChoicesVisible(bool visible) {
    pim::MenuWindow::setChoicesVisible(visible);
    // Each time the menu's choices reappear, it goes back to the game step.
    if (visible)
        showLevels(false);
}

void MenuWindow::chooseGame(int game) {
    if (m_levels)
        return;
    // The game is clamped to 0–4. Game 3 first asks for a level, and the others open the game
    // window straight away, passing the button that was clicked.
    settings().game = std::clamp(game, 0, 4);
    if (settings().game == BeforeAfter) {
        showLevels(true);
        return;
    }
    openGameWindow(m_games[size_t(settings().game)]);
}

void MenuWindow::chooseLines(int lines) {
    if (!m_levels)
        return;
    // Any value other than 1 counts as one line.
    settings().lines = lines == 1 ? 1 : 0;
    openGameWindow(m_lines[size_t(settings().lines)]);
}

void MenuWindow::addGameSettings(pim::OptionsWindow* w) {
    auto* sounds = new QCheckBox(QStringLiteral("Utiliser les sons"), w->settingsArea());
    sounds->setObjectName(QStringLiteral("Sons"));
    pim::place(sounds, 240, 0, 5000, 375);
    // The checkbox starts from the current setting and writes 1 or 0 back on each click.
    sounds->setChecked(settings().sound == 1);
    connect(sounds, &QCheckBox::clicked, w, [](bool on) { settings().sound = on ? 1 : 0; });
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.background = Qt::white;
    if (mode == pim::RulesMode::About) {
        // A window of its own: the author, and "&Retour".
        c.caption = QStringLiteral("A propos ....");
        c.returnCaption = QStringLiteral("&Retour");
        // The about window has an empty print caption.
        c.printCaption = QString();
        c.lines = pim::textLines(aboutLines(), kBlue);
        return c;
    }
    c.caption = QStringLiteral("Règle du jeu");
    c.returnCaption = QStringLiteral("&Retour");
    c.printCaption = QStringLiteral("&Imprimer");
    const QStringList headings = rulesHeadings();
    for (const QString& t : rulesLines()) {
        pim::TextLine line;
        line.text = t;
        // A line is a heading when its text exactly matches one of the headings: bold grey at 12
        // points, where other lines are blue at 10 points.
        line.bold = headings.contains(t);
        line.color = line.bold ? kGrey : kBlue;
        line.points = line.bold ? 12 : 10;
        c.lines << line;
    }
    return c;
}

}  // namespace orbiane
