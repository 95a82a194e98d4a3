/*
 * Builds the lotto menu: eight domain buttons in two columns of four inside a blue frame. A button
 * stores its domain in choice() and opens the game window. While pupils are tracked, the letter
 * and word buttons are disabled; this is applied again after the base load and after each change
 * of the choices' visibility. The settings window adds display-time and case groups that write
 * straight into choice(). Its OK action retitles the heading, then either opens the game window at
 * once (tracking) or shows the menu again.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPointer>

namespace carabo {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrer le jeu");
    o.aboutCaption = QStringLiteral("A &propos");
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Carabo"));
    auto* frame = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, client(), QStringLiteral("Forme1"));
    frame->setFill(QColor(0, 0, 255));
    frame->setBorder(QColor(0, 0, 128), 2);
    pim::place(frame, 1800, 2280, 8400, 5280);
    addChoiceWidget(frame);

    pim::ClickLabel* l = addHeading(QStringLiteral("Choisissez votre jeu :"), 3000, 1080, 6000, 720, 16);
    l->setObjectName(QStringLiteral("Etiquette1"));

    for (int d = 0; d < kDomainCount; ++d) {
        // Domain d goes in column d / 4 and row d % 4; for example, d = 5 gives left 6360 and top
        // 3960.
        const int column = d / 4, row = d % 4;
        m_buttons[size_t(d)] = addChoiceButton(domainInfo(d).caption, QStringLiteral("Commande1(%1)").arg(d),
                                               2400 + column * 3960, 2760 + row * 1200, 3240, 720,
                                               [this, d] { chooseDomain(d); }, 12);
    }
}

void MenuWindow::load() {
    pim::MenuWindow::load();
    applyTracking();
}

void MenuWindow::setChoicesVisible(bool visible) {
    pim::MenuWindow::setChoicesVisible(visible);
    applyTracking();
}

void MenuWindow::applyTracking() {
    const bool tracked = pim::app().trackingOption == 1;
    // Only domains kLetterDomain to kWordDomain change here; picture buttons keep their state.
    for (int d = kLetterDomain; d <= kWordDomain; ++d)
        if (QPushButton* b = m_buttons[size_t(d)])
            b->setEnabled(!tracked);
}

void MenuWindow::chooseDomain(int domain) {
    domain = validDomain(domain);
    // Repeats the rule of applyTracking, so a text domain can't be chosen while tracking, even
    // without its button.
    if (isTextDomain(domain) && pim::app().trackingOption == 1)
        return;
    choice().domain = domain;
    openGameWindow(m_buttons[size_t(domain)]);
}

void MenuWindow::addGameSettings(pim::OptionsWindow* w) {
    QWidget* area = w->settingsArea();
    auto* time = new QGroupBox(QStringLiteral("Temps d'affichage du modèle"), area);
    time->setObjectName(QStringLiteral("Frame2"));
    pim::place(time, 0, 0, 6000, 1320);
    auto* timeGroup = new QButtonGroup(time);
    const QStringList times = {QStringLiteral("Illimité"), QStringLiteral("4 secondes"), QStringLiteral("1 seconde")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(times[i], time);
        b->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        pim::place(b, 240, 300 + 320 * i, 3000, 300);
        // The stored option goes through validDisplay, so the checked button matches the value the
        // game uses.
        b->setChecked(validDisplay(choice().display) == i);
        timeGroup->addButton(b, i);
    }
    connect(timeGroup, &QButtonGroup::idClicked, this, [](int id) { choice().display = validDisplay(id); });

    auto* casse = new QGroupBox(QStringLiteral("Choisir la casse pour lotos des lettres et mots:"), area);
    casse->setObjectName(QStringLiteral("Frame3"));
    pim::place(casse, 0, 1440, 6000, 1000);
    auto* caseGroup = new QButtonGroup(casse);
    const QStringList cases = {QStringLiteral("Majuscule"), QStringLiteral("Minuscule")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(cases[i], casse);
        b->setObjectName(QStringLiteral("Option2(%1)").arg(i));
        pim::place(b, 240, 300 + 320 * i, 3000, 300);
        b->setChecked(choice().caseOption == i);
        caseGroup->addButton(b, i);
    }
    // Any id other than 1 stores upper case.
    connect(caseGroup, &QButtonGroup::idClicked, this, [](int id) { choice().caseOption = id == 1 ? 1 : 0; });

    // The guard makes the OK action do nothing if the menu has been destroyed before it runs.
    QPointer<MenuWindow> self = this;
    w->setOkAction([self] {
        if (!self)
            return;
        self->m_titleText = QStringLiteral("Choisissez votre niveau");
        if (pim::ClickLabel* l = self->heading())
            l->setText(self->m_titleText);
        if (pim::app().trackingOption == 1) {
            // The level of the pupil will choose the lotto: the picture window opens at once.
            self->openGameWindow();
            return;
        }
        self->applyTracking();
        self->show();
    });
}

QStringList MenuWindow::progressionLines() const { return carabo::progressionLines(); }

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Informations Carabo ");
    c.printCaption = QStringLiteral("&Imprimer");
    c.lines = pim::headedLines(mode == pim::RulesMode::Rules ? rulesLines() : aboutLines(),
                               {QStringLiteral("Pimelo : ATELIER CARABO Version 2004"),
                                QStringLiteral("Compétences visées :"), QStringLiteral("Les différents paramètres :"),
                                QStringLiteral("Comment faire ?"),
                                QStringLiteral("CARABO pour Windows Version 2004 32bits")});
    return c;
}

}  // namespace carabo
