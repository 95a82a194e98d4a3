/*
 * Builds the floor-choice menu and routes its three ways into a game. A floor button sets the
 * number of floors and opens the game window. The heading label opens it only during tracking
 * play. The settings' OK, when tracking is on, opens the evaluation file and then the game. load
 * asks whether to continue tracking before any choice is shown, and enterTrackingPlay swaps the
 * eight buttons for the clickable heading and back. m_trackingPlay is shared by load, labelClicked
 * and the settings callbacks; labelClicked also rechecks the app's trackingOption, so the flag
 * alone never opens a game.
 */
#include "menuwindow.h"

#include "ecran.h"
#include "game.h"
#include "units.h"

namespace grimpeau {

namespace {
// The layout is drawn for 640 × 480 (9600 × 7200 units).
constexpr int kPanelLeft = 2700, kPanelTop = 1800, kPanelSide = 4200;
// Units are 15 to a design pixel (9600 for 640). Three buttons of 1050 with 300-unit gaps (pitch
// 1350) and a 225 margin each side fill the panel exactly: 3×1050 + 2×300 + 2×225 = 4200.
constexpr int kButtonSide = 1050, kButtonPitch = 1350, kButtonMargin = 225;
}  // namespace

MenuWindow::MenuWindow() {
    setMenuLook(QStringLiteral("Grimpeau Version 4.0 32bits"));
    resize(pim::px(9600), pim::px(7200));
    addHeading(QStringLiteral("Choisir le nombre d'étages:"), 300, 450, 9000, 900, 24);

    auto* panel = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, client(), QStringLiteral("Shape1"));
    panel->setFill(QColor(255, 0, 255));
    panel->setBorder(QColor(128, 0, 128), 2);
    pim::place(panel, kPanelLeft, kPanelTop, kPanelSide, kPanelSide);
    addChoiceWidget(panel);

    // Rows of three, three and two.
    for (int i = 0; i < 8; ++i) {
        const int row = i / 3, col = i % 3;
        // The third row holds only two buttons and is shifted half a pitch to centre them. For i =
        // 6, left = 2700 + 225 + 675 = 3600 and the pair spans 3600..6000, centred on 4800 like
        // the full rows above.
        const int left = kPanelLeft + kButtonMargin + col * kButtonPitch + (row == 2 ? kButtonPitch / 2 : 0);
        const int top = kPanelTop + kButtonMargin + row * kButtonPitch;
        // Button i is labelled "&2" to "&9", giving Alt shortcuts, and is named c1(i); a click
        // passes its own index to chooseFloors.
        m_buttons[size_t(i)] = addChoiceButton(QStringLiteral("&%1").arg(i + 2), QStringLiteral("c1(%1)").arg(i), left,
                                               top, kButtonSide, kButtonSide, [this, i] { chooseFloors(i); }, 24);
    }
    // The two-floor button is the default, so Enter starts the smallest house.
    setDefaultButton(m_buttons[0]);

    // The lift and the child beside the panel, for the children who do not read yet.
    const std::pair<QString, int> pictures[2] = {{liftPicture(), 900}, {characterPicture(), 7500}};
    // The two pictures sit left and right of the panel, both at top 3150 and 1200 × 1500 units.
    // They let mouse events through and are registered as choice widgets like the panel.
    for (int k = 0; k < 2; ++k) {
        auto* p = new pim::PictureBox(client(), QStringLiteral("Image1(%1)").arg(k));
        p->setPicture(pictures[k].first);
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, pictures[k].second, 3150, 1200, 1500);
        addChoiceWidget(p);
    }
    // Every heading click reaches labelClicked, which filters out the ones outside tracking play.
    connect(heading(), &pim::ClickLabel::clicked, this, &MenuWindow::labelClicked);
}

void MenuWindow::load() {
    pim::showMaximizedOnScreen(this);
    pim::AdaptToScreen(this, true, pim::ScreenReference::Lift);
    // With tracking on, the choices stay hidden while the question is asked. A yes enters tracking
    // play; a no switches tracking off for the app and shows the floor buttons.
    if (pim::app().trackingOption == 1) {
        setChoicesVisible(false);
        if (pim::askContinueTracking()) {
            enterTrackingPlay(true);
        } else {
            pim::app().trackingOption = 0;
            setChoicesVisible(true);
        }
    } else {
        setChoicesVisible(true);
    }
}

void MenuWindow::enterTrackingPlay(bool on) {
    m_trackingPlay = on;
    if (on) {
        setChoicesVisible(false);
        heading()->setText(QStringLiteral("Cliquez ici pour jouer"));
    } else {
        setChoicesVisible(true);   // the heading gets its text back too
    }
}

void MenuWindow::chooseFloors(int i) {
    // validFloors brings i + 2 into the playable range before it is stored in the shared choice.
    choice().floors = validFloors(i + 2);
    // The clamp keeps the button lookup inside the eight-entry array even for an index the range
    // check of validFloors would have fixed, e.g. i = 9 uses button 7.
    openGameWindow(m_buttons[size_t(std::clamp(i, 0, 7))]);
}

void MenuWindow::labelClicked() {
    if (pim::app().trackingOption != 1 || !m_trackingPlay)
        return;
    openGameWindow(heading());
}

void MenuWindow::openOptions() {
    auto* w = new pim::OptionsWindow(pim::SettingsKind::A, this);
    // The options window can outlive the menu, so the OK callback holds a QPointer. When the menu
    // is gone, the free pim::openGameWindow opens the game instead.
    QPointer<MenuWindow> self = this;
    w->setOkAction([self] {
        if (pim::app().trackingOption == 1) {
            if (self)
                self->setCursor(Qt::WaitCursor);
            pim::openEvaluationFile(pim::defaultEvalDialog(pim::app().extension()));
            if (self)
                self->openGameWindow();
            else
                pim::openGameWindow();
            return;
        }
        // OK without tracking leaves tracking play if it was on, which brings the floor buttons
        // back, and shows the menu again.
        if (self) {
            if (self->m_trackingPlay)
                self->enterTrackingPlay(false);
            self->show();
        }
    });
    // "&Annuler" switches tracking off: the numbers of floors come back.
    connect(w->cancelButton(), &QPushButton::clicked, this, [this] {
        // Cancel leaves tracking play only once the settings have switched tracking off.
        if (m_trackingPlay && pim::app().trackingOption != 1)
            enterTrackingPlay(false);
    });
    w->load();
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    // Both modes use the same six headings; only the body lines change between the rules and the
    // about text.
    const QStringList texts = mode == pim::RulesMode::Rules ? rulesLines() : aboutLines();
    const QStringList headings = {QStringLiteral("Grimpeau"), QStringLiteral("Objectifs:"),
                                  QStringLiteral("Que devez-vous faire?"), QStringLiteral("Menu"),
                                  QStringLiteral("Comment faire?"), QStringLiteral("GRIMPEAU Version 4.0 32bits")};
    c.lines = pim::headedLines(texts, headings);
    return c;
}

QStringList MenuWindow::progressionLines() const { return grimpeau::progressionLines(); }

}  // namespace grimpeau
