/*
 * Builds the menu: a heading, two game buttons, and three difficulty buttons for the first game
 * with colour swatches beside them. It also builds the options window with the second game's
 * colour boxes. Choosing the shown colour only swaps the game buttons for the difficulties. A
 * difficulty, or the asked colour, opens the game window, and the window factory then reads
 * settings().game. Every choice writes straight into the shared Settings, which the game windows
 * read when they start. In tracking mode, load() fixes the game to the first one and relabels the
 * heading.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

#include <QCheckBox>
#include <QGroupBox>

namespace vermeline {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramètres des jeux");
    o.quitShortcut = false;
    return o;
}

const QString kChooseGame = QStringLiteral("Choisir votre activité");
}  // namespace

void tellTooFewColours() {
    pim::messageBox(QStringLiteral("Vous devez choisir au moins 2 couleurs\nAllez dans le menu paramétres des jeux"),
                    QStringLiteral("Vermeline"));
}

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Vermeline"));
    // Wide enough for "Cliquer ici pour reprendre le jeu" on one line at 24 points.
    pim::ClickLabel* l = addHeading(kChooseGame, 1200, 960, 9600, 900, 24);
    l->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(l, QColor(0, 0, 255), QColor(255, 255, 0), QStringLiteral("Arial"), 24, true);

    m_games[0] = addChoiceButton(QStringLiteral("&Reconnaître la couleur affichée"), QStringLiteral("Commande1(0)"), 2400,
                                 2880, 7200, 960, [this] { chooseShownColour(); }, 16);
    m_games[1] = addChoiceButton(QStringLiteral("&Pointer la couleur demandée"), QStringLiteral("Commande1(1)"), 2400,
                                 4560, 7200, 960, [this] { chooseAskedColour(); }, 16);
    const QStringList captions = {QStringLiteral("&Couleurs de base"), QStringLiteral("8 C&ouleurs"),
                                  QStringLiteral("Cou&leurs claires")};
    // The difficulty buttons stand 1440 units apart from 2640, the same pitch as their swatch
    // rows.
    for (int d = 0; d < 3; ++d)
        m_levels[size_t(d)] = addChoiceButton(captions[d], QStringLiteral("Commande2(%1)").arg(d), 3600, 2640 + 1440 * d,
                                              4800, 960, [this, d] { chooseDifficulty(d); }, 16);
    // Small colour swatches beside the difficulties, so that a teacher sees at once what each holds.
    for (int d = 0; d < 3; ++d) {
        const Difficulty diff = difficulty(d);
        auto* backing = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, client(), QStringLiteral("Fond%1").arg(d));
        backing->setFill(Qt::white);
        backing->setBorder(Qt::black, 1);
        // The backing holds one 330-unit column per robot plus a margin: 1500 wide for four
        // swatches and 2820 for eight.
        pim::place(backing, 8520, 2760 + 1440 * d, 330 * diff.robots + 180, 720);
        for (int i = 0; i < diff.robots; ++i) {
            auto* sw = new pim::ShapeWidget(pim::ShapeWidget::Rectangle, client(),
                                            QStringLiteral("Pastille%1(%2)").arg(d).arg(i));
            // Swatches take the level's colours from its first index, so the light level shows
            // entries 9–16.
            sw->setFill(shownColour(diff.first + i).colour);
            sw->setBorder(Qt::black, 1);
            pim::place(sw, 8640 + 330 * (i % 8), 2880 + 1440 * d, 270, 480);
            // Only the swatches are registered as choice widgets. The backings are shown and
            // hidden with them by the search for ShapeWidgets in setChoicesVisible and
            // showDifficulties.
            addChoiceWidget(sw);
        }
    }
}

void MenuWindow::load() {
    // Read before the base load, which may change the option. This tells a switch from on to off
    // apart from an option that stayed off.
    const bool wasTracking = pim::app().trackingOption == 1;
    pim::MenuWindow::load();
    if (trackingPlayMode()) {
        settings().game = 0;   // tracking follows the first game
        heading()->setText(QStringLiteral("Cliquer ici pour reprendre le jeu"));
    } else if (wasTracking && pim::app().trackingOption == 0)
        showDifficulties();   // "Non": back to the choice of the difficulty
}

// Whatever is asked, the difficulty buttons and every shape on the client stay hidden here. Only
// showDifficulties brings them back.
void MenuWindow::setChoicesVisible(bool visible) {
    pim::MenuWindow::setChoicesVisible(visible);
    for (QPushButton* b : m_levels) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    for (QWidget* w : client()->findChildren<pim::ShapeWidget*>())
        w->setVisible(false);
}

void MenuWindow::showDifficulties() {
    // Swaps the game buttons for the difficulty buttons and swatches in the same place.
    for (QPushButton* b : m_games) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    for (QPushButton* b : m_levels) {
        b->setVisible(true);
        b->setEnabled(true);
    }
    for (QWidget* w : client()->findChildren<pim::ShapeWidget*>())
        w->setVisible(true);
    heading()->setText(QStringLiteral("Choisir la difficulté"));
}

void MenuWindow::chooseShownColour() {
    settings().game = 0;
    showDifficulties();
}

void MenuWindow::chooseAskedColour() {
    // game is set to 1 before the check, so the options window's OK test sees the second game even
    // when the menu refused to open it.
    settings().game = 1;
    if (settings().selectedCount() < 2) {
        tellTooFewColours();
        return;
    }
    openGameWindow(m_games[1]);
}

void MenuWindow::chooseDifficulty(int d) {
    settings().game = 0;
    settings().difficulty = std::clamp(d, 0, 2);
    // The clamped difficulty also picks the button that is passed to openGameWindow.
    openGameWindow(m_levels[size_t(settings().difficulty)]);
}

void MenuWindow::openOptions() {
    auto* w = new pim::OptionsWindow(pim::SettingsKind::A, this);
    if (QCheckBox* t = w->trackingBox())
        t->setText(QStringLiteral("Evaluation et suivi automatique des élèves pour jeu n°1 uniquement"));
    auto* frame = new QGroupBox(QStringLiteral("Choisir la ou les couleurs travaillées (Jeu 2 : Pointer la couleur)"),
                                w->settingsArea());
    frame->setObjectName(QStringLiteral("Frame2"));
    pim::place(frame, 0, 0, 6000, 2280);
    // Boxes form three columns of four. For example, box 5 sits in column 1 (x 2160), row 1 (y
    // 810).
    for (int i = 0; i < kAskedColours; ++i) {
        auto* box = new QCheckBox(askedCaption(i), frame);
        box->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        box->setChecked(settings().selected[size_t(i)]);
        pim::place(box, 240 + 1920 * (i / 4), 360 + 450 * (i % 4), 1800, 375);
        // Each tick writes straight into the shared Settings at once, not on OK.
        connect(box, &QCheckBox::clicked, w, [i](bool on) { settings().selected[size_t(i)] = on; });
    }
    // "&OK" checks the colours of the second game before the window goes; it stays when they are too few.
    QPushButton* ok = w->okButton();
    // Drops the button's own connections to the window, so only the check below can close it.
    ok->disconnect(w);
    connect(ok, &QPushButton::clicked, w, [w] {
        const bool first = settings().game != 1;
        if (!(pim::app().trackingOption == 1 && first) && settings().game == 1 && settings().selectedCount() < 2) {
            tellTooFewColours();
            return;
        }
        w->ok();
    });
    // The guard leaves the action idle if the menu is gone by the time OK runs.
    QPointer<MenuWindow> self(this);
    w->setOkAction([self] {
        if (!self)
            return;
        // With tracking on and the first game in play, OK goes straight to the game window instead
        // of back to the menu.
        if (pim::app().trackingOption == 1 && settings().game != 1) {
            settings().game = 0;
            self->openGameWindow();
            return;
        }
        self->leaveTrackingPlayIfOff();
        self->show();
    });
    w->load();
    // The tracking caption of this program is longer than the usual one: the window widens to show it.
    const int extra = pim::px(1500);
    if (auto* settingsFrame = w->findChild<QGroupBox*>(QStringLiteral("Frame1")))
        settingsFrame->resize(settingsFrame->width() + extra, settingsFrame->height());
    if (QCheckBox* t = w->trackingBox())
        t->resize(t->width() + extra, t->height());
    w->settingsArea()->resize(w->settingsArea()->width() + extra, w->settingsArea()->height());
    frame->resize(frame->width() + extra, frame->height());
    // The OK and cancel buttons move by half the extra width, so they keep their place relative to
    // the wider window.
    w->okButton()->move(w->okButton()->x() + extra / 2, w->okButton()->y());
    if (w->cancelButton())
        w->cancelButton()->move(w->cancelButton()->x() + extra / 2, w->cancelButton()->y());
    w->resize(w->width() + extra, w->height());
    pim::centreOnScreen(w);
}

QStringList MenuWindow::progressionLines() const { return vermeline::progressionLines(); }

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Vermeline Informations");
    c.returnCaption = QStringLiteral("&Retour au logiciel");
    c.printCaption = QStringLiteral("&Imprimer la règle du jeu");
    // The two items stand under one menu, printing first, enabled on the rules page only.
    c.groupMenu = QStringLiteral("&Menu");
    c.printEnabled = mode == pim::RulesMode::Rules;
    // The same heading list serves both pages. Each page uses whichever of those strings it
    // contains.
    c.lines = pim::headedLines(mode == pim::RulesMode::Rules ? rulesLines() : aboutLines(),
                               {QStringLiteral("REGLE DU JEU"), QStringLiteral("Objectifs:"),
                                QStringLiteral("Que devez-vous faire?"), QStringLiteral("Trois niveaux de jeux:"),
                                QStringLiteral("Vermeline Version 2004 - 32bits")});
    return c;
}

}  // namespace vermeline
