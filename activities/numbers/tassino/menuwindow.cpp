/*
 * Builds the menu with two choice buttons, one per kind of game, each with a picture under it,
 * plus the settings window for the largest number. Choosing a kind stores it in settings() and
 * opens the game window from that kind's button. The settings radio buttons write settings().q as
 * soon as they are clicked. They are greyed out while tracking is on. The settings "&OK" either
 * opens the evaluation file and the game at once (tracking option 1) or shows the menu again.
 */
#include "menuwindow.h"

#include "game.h"
#include "units.h"

#include <QButtonGroup>
#include <QGroupBox>

namespace tassino {

// The test expects the open dialog to show t.title as its text and t.fileName as its title.
pim::EvalDialogTexts evalDialogTexts() {
    pim::EvalDialogTexts t;
    t.title = QStringLiteral("Ouvrir un fichier d'évaluation");
    t.fileName = QStringLiteral("*.tas");
    t.filter = QStringLiteral("Fichiers (*.tas)|*.tas");
    return t;
}

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrer le jeu");
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Tassino"), pim::bgr(0x0080FF80));   // light green
    pim::ClickLabel* title = addHeading(QStringLiteral("Choisir votre jeu :"), 2400, 900, 7200, 1080, 24);
    pim::styleLabel(title, Qt::white, QColor(0, 0, 255), QStringLiteral("Comic Sans MS"), 24, true);
    title->setAlignment(Qt::AlignCenter);

    const QString captions[2] = {QStringLiteral("&Nombre énoncé"), QStringLiteral("N&ombre affiché")};
    const QString names[2] = {QStringLiteral("NombreEnonce"), QStringLiteral("NombreAffiche")};
    const QString pictures[2] = {QStringLiteral("oreille"), writtenPicture()};
    const int lefts[2] = {1200, 6600};
    for (int k = 0; k < 2; ++k) {
        // Button k calls chooseKind(k), so its slot in m_buttons is the kind value that kindButton
        // looks up.
        m_buttons[size_t(k)] = addChoiceButton(captions[k], names[k], lefts[k], 2700, 4200, 1500,
                                               [this, k] { chooseKind(k); }, 20);
        // A picture under each button for the children who do not read yet.
        auto* p = new pim::PictureBox(client(), QStringLiteral("ImageJeu(%1)").arg(k));
        p->setPicture(pictures[k]);
        // The picture takes no clicks; it is only a visual cue.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, lefts[k] + 1200, 4500, 1800, 1800);
        addChoiceWidget(p);
    }
}

void MenuWindow::chooseKind(int kind) {
    // Any kind other than Written falls back to Spoken, so settings never hold a third kind.
    settings().kind = kind == Written ? Written : Spoken;
    openGameWindow(kindButton(settings().kind));
}

void MenuWindow::openOptions() {
    auto* w = new pim::OptionsWindow(pim::SettingsKind::B, this);
    addGameSettings(w);
    // The guard becomes null if the menu is destroyed while the settings window is open. The OK
    // action then uses the free pim::openGameWindow instead.
    QPointer<MenuWindow> self = this;
    // "&OK": with tracking, the evaluation file is opened here and the game begins at once.
    w->setOkAction([self] {
        if (pim::app().trackingOption == 1) {
            pim::openEvaluationFile(evalDialogTexts());
            if (self)
                self->openGameWindow();
            else
                pim::openGameWindow();
            return;
        }
        if (self)
            self->show();
    });
    w->load();
}

void MenuWindow::addGameSettings(pim::OptionsWindow* w) {
    auto* frame = new QGroupBox(QStringLiteral("Travailler jusqu'à :"), w->settingsArea());
    frame->setObjectName(QStringLiteral("Frame2"));
    pim::place(frame, 0, 0, 6000, 1440);
    auto* group = new QButtonGroup(frame);
    QList<QRadioButton*> options;
    // Button i stands for the largest number i + 2. It sits six to a row, 930 units apart: i = 7
    // is labelled 9 and placed at (1170, 660).
    for (int i = 0; i < kMaxQ - kMinQ + 1; ++i) {
        auto* r = new QRadioButton(QString::number(i + 2), frame);
        r->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        pim::place(r, 240 + 930 * (i % 6), 330 + 330 * (i / 6), 840, 300);
        r->setChecked(settings().q == i + 2);
        group->addButton(r, i);
        // The choice is written at once, before "&OK". The connection ends with the settings
        // window w.
        connect(r, &QRadioButton::clicked, w, [i] { settings().q = i + 2; });
        options << r;
    }
    // With tracking, the pupil's record gives the largest number: the choices rest.
    const auto setChoicesEnabled = [options](bool on) {
        for (QRadioButton* r : options)
            r->setEnabled(on);
    };
    setChoicesEnabled(pim::app().trackingOption != 1);
    // Without a tracking box, the choices keep the state set from trackingOption.
    if (QCheckBox* tracking = w->trackingBox())
        connect(tracking, &QCheckBox::clicked, w, [setChoicesEnabled](bool on) { setChoicesEnabled(!on); });
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    const bool rules = mode == pim::RulesMode::Rules;
    c.caption = rules ? QStringLiteral("Règle du jeu") : QStringLiteral("A propos de Tassino");
    c.printCaption = rules ? QStringLiteral("&Imprimer la règle") : QString();
    const QStringList headings = {QStringLiteral("Tassino"), QStringLiteral("Compétences visées :"),
                                  QStringLiteral("Que devez-vous faire?"), QStringLiteral("Menu"),
                                  QStringLiteral("Comment faire?")};
    c.lines = pim::headedLines(rules ? rulesLines() : aboutLines(), headings);
    return c;
}

QStringList MenuWindow::progressionLines() const { return tassino::progressionLines(); }

}  // namespace tassino
