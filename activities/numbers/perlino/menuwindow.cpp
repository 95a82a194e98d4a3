/*
 * Builds Perlino's menu: a heading, a column of four buttons for the number of errors allowed and
 * two pictures beside them; a button stores its choice in the shared settings and opens the game
 * window. The program's own part of the options window is a DiceSettings widget whose radio
 * buttons write straight into settings() as they are clicked, so nothing needs saving on OK.
 * showSettings first passes the stored settings through validSettings, writes the result back,
 * then checks the matching buttons. rulesContent serves both the rules and the about text, with
 * the same headings.
 */
#include "menuwindow.h"

#include "game.h"
#include "pictures/dice.h"
#include "units.h"

#include <QButtonGroup>
#include <QGroupBox>

namespace perlino {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrer le logiciel");
    o.aboutCaption = QStringLiteral("A &propos de ...");
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Perlino"), pim::bgr(0x0080FF80));
    addHeading(QStringLiteral("Choisir le nombre d'erreurs autorisées"), 1800, 960, 8400, 900, 18);
    // The captions come from allowedErrorsCaptions(), and each button calls chooseErrors with its
    // index; the loop below keeps the first four buttons for errorsButton and for chooseErrors.
    const auto buttons = addChoiceColumn(allowedErrorsCaptions(), QStringLiteral("Commande1"), 4800, 2400, 2400, 840,
                                         1200, [this](int i) { chooseErrors(i); }, 18);
    for (int i = 0; i < 4; ++i)
        m_buttons[size_t(i)] = buttons[i];

    // The mouse and a die beside the buttons, for the children who do not read yet.
    const std::pair<QString, int> pictures[2] = {{mousePicture(), 1800}, {pim::dieFacePicture(5), 8700}};
    for (int k = 0; k < 2; ++k) {
        auto* p = new pim::PictureBox(client(), QStringLiteral("Image1(%1)").arg(k));
        p->setPicture(pictures[k].first);
        // The pictures take no mouse events, so they never react to a click themselves.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, pictures[k].second, 3300, 1500, 1500);
        addChoiceWidget(p);
    }
}

void MenuWindow::chooseErrors(int choice) {
    settings().allowedErrors = allowedErrorsOfChoice(choice);
    // allowedErrorsOfChoice gets the raw choice, while the clamp keeps the button index inside
    // m_buttons: a choice of 5 would open the game from button 3.
    openGameWindow(m_buttons[size_t(std::clamp(choice, 0, 3))]);
}

void MenuWindow::addGameSettings(pim::OptionsWindow* w) {
    // A small window of settings: no minimise or maximise box.
    w->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The widget is parented to the settings area and shown explicitly so it appears inside it.
    auto* s = new DiceSettings(w->settingsArea());
    s->show();
    // With tracking on the game starts at once, at the pupil's level; otherwise back to the menu.
    QPointer<MenuWindow> self = this;
    w->setOkAction([self] {
        if (!self)
            return;
        // Only a tracking option of 1 opens the game; any other value shows the menu again.
        if (pim::app().trackingOption == 1) {
            self->openGameWindow();
        } else {
            self->show();
        }
    });
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Aide ");
    c.background = Qt::white;
    const QStringList texts = mode == pim::RulesMode::Rules ? rulesLines() : aboutLines();
    QStringList headings = {QStringLiteral("PERLINO"), QStringLiteral("Compétences visées :"),
                            QStringLiteral("Que devez-vous faire?"), QStringLiteral("Menu"),
                            QStringLiteral("Comment faire?")};
    // The title of the about text, with its version, is a heading too.
    for (const QString& t : texts)
        if (t.startsWith(QStringLiteral("PERLINO ")))
            headings << t;
    // headedLines gets both the text lines and the heading texts; the tests expect the about title
    // to come out blue, bold and in 12 points while other lines stay black.
    c.lines = pim::headedLines(texts, headings);
    return c;
}

QStringList MenuWindow::progressionLines() const { return perlino::progressionLines(); }

// ---------------------------------------------------------------------------------------------
DiceSettings::DiceSettings(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiceSettings"));
    // The whole widget is placed at the origin of its parent, 6000 by 2700 in pim::place's units.
    pim::place(this, 0, 0, 6000, 2700);

    auto* dice = new QGroupBox(QStringLiteral("Nombre de dés"), this);
    dice->setObjectName(QStringLiteral("Frame2"));
    pim::place(dice, 0, 0, 2400, 1200);
    const QStringList diceCaptions = {QStringLiteral("1"), QStringLiteral("2 ")};
    auto* diceGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(diceCaptions[i], dice);
        b->setObjectName(QStringLiteral("NombreDes(%1)").arg(i));
        pim::place(b, 240 + 1080 * i, 480, 960, 375);
        diceGroup->addButton(b);
        // Button 0 calls chooseDice(1) and button 1 calls chooseDice(2).
        connect(b, &QRadioButton::clicked, this, [this, i] { chooseDice(i + 1); });
        m_dice[size_t(i)] = b;
    }

    auto* shape = new QGroupBox(QStringLiteral("Type de présentation du dé :"), this);
    shape->setObjectName(QStringLiteral("Frame3"));
    pim::place(shape, 2640, 0, 3360, 1200);
    const QStringList shapeCaptions = {QStringLiteral("Dé avec constellations"), QStringLiteral("Dé avec chiffres")};
    auto* shapeGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(shapeCaptions[i], shape);
        b->setObjectName(QStringLiteral("Presentation(%1)").arg(i));
        pim::place(b, 240, 360 + 400 * i, 3000, 375);
        shapeGroup->addButton(b);
        // The first button ("constellations") sets dots to true and the second sets it to false.
        connect(b, &QRadioButton::clicked, this, [i] { settings().dots = i == 0; });
        m_shape[size_t(i)] = b;
    }

    auto* upTo = new QGroupBox(QStringLiteral("Compter jusqu'à :"), this);
    upTo->setObjectName(QStringLiteral("Frame4"));
    pim::place(upTo, 0, 1440, 6000, 1200);
    // Disabled with two dice, the values stay readable on the grey ground.
    QPalette pal = upTo->palette();
    for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        pal.setColor(QPalette::Disabled, role, QColor(100, 100, 100));
    upTo->setPalette(pal);
    auto* upToGroup = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        // Button i stands for the value i + 2, so the captions read "2" to "6"; showSettings maps
        // back with maxValue - 2.
        auto* b = new QRadioButton(QString::number(i + 2), upTo);
        b->setObjectName(QStringLiteral("Compter(%1)").arg(i));
        pim::place(b, 240 + 1140 * i, 540, 900, 375);
        upToGroup->addButton(b);
        connect(b, &QRadioButton::clicked, this, [i] { settings().maxValue = i + 2; });
        m_upTo[size_t(i)] = b;
    }
    // Runs after all three groups exist, because it checks a button in each of them.
    showSettings();
}

void DiceSettings::chooseDice(int count) {
    settings().dice = count;
    // Two dice count up to 6 each; one die starts again from 6.
    settings().maxValue = 6;
    showSettings();
}

void DiceSettings::showSettings() {
    // The normalised settings replace the stored ones before any button is indexed. With maxValue
    // 4 the index is 4 - 2 = 2, so "4" is checked.
    const Settings s = settings() = validSettings(settings());
    m_dice[s.dice == 2 ? 1 : 0]->setChecked(true);
    m_shape[s.dots ? 0 : 1]->setChecked(true);
    m_upTo[size_t(s.maxValue - 2)]->setChecked(true);
    // The up-to buttons are usable only with one die; with two the value stays fixed.
    for (QRadioButton* b : m_upTo)
        b->setEnabled(s.dice == 1);
}

}  // namespace perlino
