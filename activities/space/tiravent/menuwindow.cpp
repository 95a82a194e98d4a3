/*
 * Builds the menu as a tree of button groups. The frame's choice column picks the activity, and
 * groups 2 to 7 all sit at one spot and are shown one at a time by showGroup. Each choose handler
 * clamps the button index into the settings, then either shows the next group or opens the game
 * with the clicked button. setChoicesVisible hides every group so the tree starts again from the
 * column. The settings window's OK opens a tracked game at once, or otherwise shows the menu
 * again.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

#include <QMap>

namespace tiravent {

namespace {
// Converts a UTF-8 literal so that the accented captions keep their letters.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The quit item gets no keyboard shortcut.
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = S("&Paramétrer le jeu");
    o.aboutCaption = S("&A propos");
    o.quitShortcut = false;
    return o;
}

// Every group uses the same column: buttons kPitch apart from kTop, so the second button of a
// group sits at top 2400 + 1080 = 3480.
constexpr int kLeft = 3600, kTop = 2400, kWidth = 4800, kHeight = 720, kPitch = 1080;
}  // namespace

// Choices still unset are cleared each time the window is built.
MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    // The choices not made yet are unset each time the menu loads; a tracked level sets them again.
    clearChoices(settings());
    setMenuLook(S("Tiravent ") + versionText(), QColor(255, 0, 0));
    pim::ClickLabel* heading = addHeading(S("Choisir un jeu :"), 3000, 1080, 6000, 720, 18);
    heading->setObjectName(QStringLiteral("Etiquette1"));
    // The three activity buttons call chooseActivity with index 0, 1 or 2.
    addChoiceColumn({S("Parcours libre"), S("&Suivre un parcours imposé"), S("&Coder un parcours")},
                    QStringLiteral("Commande1"), kLeft, kTop, kWidth, kHeight, kPitch,
                    [this](int i) { chooseActivity(i); });

    // captions and actions share their keys, so each group number n gets its captions and its
    // handler. A button is named "Commande" n "(" i ")".
    const QMap<int, QStringList> captions = {
        {2, {S("&Sans obstacles"), S("&Avec obstacles")}},
        {3, {S("Parcours &tracé"), S("Parcours &codé"), S("Parcours &dicté")}},
        {4, {S("&Parcours imposé"), S("&Parcours libre")}},
        {5, {S("&Avec des dessins"), S("&Fléchage")}},
        {6, {S("Petit parcour&s"), S("&Grand parcours")}},
        {7, {S("&Petit parcours"), S("Parcours &moyen"), S("&Grand parcours")}},
    };
    const QMap<int, std::function<void(int)>> actions = {
        {2, [this](int i) { chooseObstacles(i); }}, {3, [this](int i) { chooseImposed(i); }},
        {4, [this](int i) { chooseToCode(i); }},    {5, [this](int i) { chooseCoding(i); }},
        {6, [this](int i) { chooseLength(i); }},    {7, [this](int i) { chooseFreeSize(i); }},
    };
    for (auto it = captions.begin(); it != captions.end(); ++it) {
        const int n = it.key();
        for (int i = 0; i < it.value().size(); ++i) {
            auto* b = new QPushButton(it.value()[i], client());
            b->setObjectName(QStringLiteral("Commande%1(%2)").arg(n).arg(i));
            b->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
            pim::place(b, kLeft, kTop + kPitch * i, kWidth, kHeight);
            const auto f = actions.value(n);
            // f is copied into the lambda, so the connection does not depend on the local map.
            connect(b, &QPushButton::clicked, this, [f, i] { f(i); });
            b->hide();
            m_groups[n] << b;
        }
    }
}

// Looks in the frame's column first, then searches every group in turn; it returns null when no
// button has that name.
QPushButton* MenuWindow::button(const QString& name) const {
    if (QPushButton* b = choiceButton(name))
        return b;
    for (const auto& g : m_groups)
        for (QPushButton* b : g)
            if (b->objectName() == name)
                return b;
    return nullptr;
}

// Hides the column and shows only group n. The other groups are disabled as well as hidden, so a
// hidden button cannot act.
void MenuWindow::showGroup(int n) {
    for (QPushButton* b : choiceButtons())
        b->hide();
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it)
        for (QPushButton* b : it.value()) {
            b->setVisible(it.key() == n);
            b->setEnabled(it.key() == n);
        }
}

void MenuWindow::setChoicesVisible(bool visible) {
    // The tree starts again from its first step.
    pim::MenuWindow::setChoicesVisible(visible);
    for (const auto& g : m_groups)
        for (QPushButton* b : g)
            b->hide();
}

void MenuWindow::play(QWidget* clicked) { openGameWindow(clicked); }

// Activity 0, 1 and 2 lead to groups 2, 3 and 4.
void MenuWindow::chooseActivity(int i) {
    settings().activity = std::clamp(i, 0, 2);
    showGroup(settings().activity + 2);   // Commande2, Commande3 or Commande4
}

void MenuWindow::chooseObstacles(int i) {
    settings().obstacles = std::clamp(i, 0, 1);
    // play receives the clicked button; the clamp keeps the index within the group's two buttons.
    play(group(2).value(settings().obstacles));
}

// Kind 0 goes on to the lengths (group 6) and kind 1 to the coding choice (group 5). Kind 2, the
// dictated path, plays at once. length is reset so an earlier choice does not carry over.
void MenuWindow::chooseImposed(int i) {
    settings().kind = std::clamp(i, 0, 2);
    settings().length = 0;
    if (settings().kind == 0)
        showGroup(6);
    else if (settings().kind == 1)
        showGroup(5);
    else
        play(group(3).value(2));
}

// Coding the imposed path plays at once with length 0; coding a free path goes on to its sizes in
// group 7.
void MenuWindow::chooseToCode(int i) {
    settings().toCode = std::clamp(i, 0, 1);
    if (settings().toCode == 0) {
        settings().length = 0;
        play(group(4).value(0));
    } else {
        showGroup(7);
    }
}

void MenuWindow::chooseCoding(int i) {
    settings().coding = std::clamp(i, 0, 1);
    play(group(5).value(settings().coding));
}

void MenuWindow::chooseLength(int i) {
    settings().length = std::clamp(i, 0, 1);
    play(group(6).value(settings().length));
}

void MenuWindow::chooseFreeSize(int i) {
    settings().freeSize = std::clamp(i, 0, 2);
    play(group(7).value(settings().freeSize));
}

// QPointer lets OK do nothing if the menu was deleted first. Tracking option 1 opens the game
// directly.
void MenuWindow::addGameSettings(pim::OptionsWindow* w) {
    // With tracking on the game starts at once, at the pupil's level; otherwise back to the menu.
    QPointer<MenuWindow> self = this;
    w->setWindowModality(Qt::ApplicationModal);
    w->setOkAction([self] {
        if (!self)
            return;
        if (pim::app().trackingOption == 1)
            self->openGameWindow();
        else
            self->show();
    });
}

// Printing is offered only for the rules, and every rules line is set to 9 points.
pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = S("Informations Tiravent Version 1.0");
    c.returnCaption = S("&Retour");
    c.printCaption = S("&Imprimer");
    c.printEnabled = mode == pim::RulesMode::Rules;
    c.maximized = true;
    c.background = Qt::white;
    const QStringList headings = {S("Pimelo : TIRAVENT Version 4.0"), S("Compétences visées :"),
                                  S("Les différents paramètres :"), S("Comment faire ?"), S("TIRAVENT ") + versionText()};
    c.lines = pim::headedLines(mode == pim::RulesMode::Rules ? rulesLines() : aboutLines(), headings);
    if (mode == pim::RulesMode::Rules)
        for (pim::TextLine& l : c.lines)
            l.points = 9;
    return c;
}

// Passes the game module's progression lines on to the frame.
QStringList MenuWindow::progressionLines() const { return tiravent::progressionLines(); }

}  // namespace tiravent
