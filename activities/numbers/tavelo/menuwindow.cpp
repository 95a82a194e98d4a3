/*
 * Builds Tavelo's menu: a heading, a frame and a column of six game buttons, the rules and about
 * texts, the number-limit radio buttons for the settings window, and a dialog that chooses the
 * direction and kind of numbers before the ordering game. Every choice is written straight into
 * the shared ProgramState. A button's position maps to a GameChoice through kMenuOrder, and
 * gameButton maps back. Picking Ordering opens OrderOptionsWindow first, and its OK opens the game
 * window with the ordering button.
 */
#include "menuwindow.h"

#include "game.h"

#include "appstate.h"
#include "units.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

namespace tavelo {

namespace {
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// Only the captions of the settings and about entries are set; the other menu bar options keep
// their defaults.
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = S("&Paramétrer le jeu");
    o.aboutCaption = QStringLiteral("A &propos");
    return o;
}

// The games top to bottom, with the index each stores.
const int kMenuOrder[6] = {Discover, Writing, Cars, Ordering, Missing, Holes};
}  // namespace

QStringList rulesTexts() {
    return {QStringLiteral("TAVELO"),
            S("Compétences visées :"),
            QString(),
            QStringLiteral("Tavelo :"),
            S("Connaître la suite des nombres"),
            S("Ranger des nombres en ordre croissant ou décroissant"),
            QStringLiteral("Intercaler un nombre entre deux"),
            QString(),
            S("Les différents paramètres :"),
            QString(),
            QStringLiteral("Vous pouvez choisir:"),
            QStringLiteral("      1 / Dans le menu PARAMETRER LE JEU :"),
            S("- imprimer automatiquement un rapport en fin d'exercice"),
            S("- choisir les nombres travaillés (de 2 à 99)"),
            S("      2 / La notion travaillée"),
            S("- Découvrir une quantité (chiffre / quantité)"),
            QStringLiteral("- Construire une suite de nombres"),
            QStringLiteral("- Continuer une suite de nombre"),
            QStringLiteral("- Ranger des nombres"),
            S("* Ordre croissant ou décroissant"),
            QStringLiteral("* Nombres qui se suivent ou pas"),
            QStringLiteral("- Intercaler un nombre entre 2 autres"),
            S("- Compléter une suite à trous"),
            QString(),
            QStringLiteral("Comment faire ?"),
            QString(),
            QStringLiteral("Pendant les exercices, vous devez toujours valider votre"),
            QStringLiteral("réponse en appuyant sur la touche ENTREE"),
            QStringLiteral("Cliquer sur l'oreille pour écouter la consigne")};
}

QStringList rulesHeadings() {
    return {QStringLiteral("TAVELO"), S("Compétences visées :"), S("Les différents paramètres :"),
            QStringLiteral("Comment faire ?")};
}

// The game callback clamps the button index to 0..5 before reading kMenuOrder, so an unexpected
// index cannot read past the table.
MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Tavelo"), QColor(200, 255, 200));
    pim::ClickLabel* h = addHeading(S("Paramétrez puis choisissez votre jeu :"), 1800, 600, 8400, 720, 18);
    pim::styleLabel(h, QColor(0, 0, 120), QColor(200, 255, 200), QStringLiteral("Arial"), 18, true);
    h->setAlignment(Qt::AlignCenter);
    auto* frame = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, client(), QStringLiteral("Cadre"));
    frame->setFill(QColor(60, 110, 230));
    frame->setBorder(QColor(20, 40, 140), 2);
    pim::place(frame, 2880, 1500, 6240, 7020);
    addChoiceWidget(frame);
    const QStringList captions = {S("&Découvrir les nombres "), QStringLiteral("Construire la &suite des nombres"),
                                  QStringLiteral("&Continuer une suite de nombres"), QStringLiteral("&Ranger des nombres"),
                                  QStringLiteral("&Intercaler un nombre entre 2 autres"), S("Suite à &trous")};
    m_buttons = addChoiceColumn(captions, QStringLiteral("Commande1"), 3360, 1920, 5280, 780, 1020,
                                [this](int i) { chooseGame(kMenuOrder[std::clamp(i, 0, 5)]); }, 12);
}

// The first load sets the default limit of 5 before the base class loads the window.
void MenuWindow::load() {
    if (state().numberLimit == 0)
        state().numberLimit = 5;
    pim::MenuWindow::load();
}

// Searches kMenuOrder for the choice and returns the button at that position; it returns nullptr
// when the choice is not found or the buttons are not built.
QPushButton* MenuWindow::gameButton(int choice) const {
    for (int i = 0; i < 6 && i < m_buttons.size(); ++i)
        if (kMenuOrder[i] == choice)
            return m_buttons[i];
    return nullptr;
}

// The choice is stored before any window opens, so the game window and the ordering dialog both
// read it from the state.
void MenuWindow::chooseGame(int choice) {
    if (choice < 0 || choice > 5)
        return;
    state().gameChoice = choice;
    if (choice == Ordering) {
        auto* w = new OrderOptionsWindow(this);
        w->load();
        return;
    }
    openGameWindow(gameButton(choice));
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Tavelo");
    c.returnCaption = QStringLiteral("&Retour");
    c.printCaption = QStringLiteral("&Imprimer");
    c.background = Qt::white;
    // In rules mode, lines whose text equals a heading are grey and all others blue; the about
    // text has printing turned off.
    if (mode == pim::RulesMode::Rules) {
        const QStringList headings = rulesHeadings();
        for (const QString& t : rulesTexts()) {
            pim::TextLine l;
            l.text = t;
            l.color = headings.contains(t) ? QColor(128, 128, 128) : QColor(0, 0, 255);
            l.bold = true;
            l.points = 9.75;
            c.lines << l;
        }
    } else {
        c.printEnabled = false;
        for (const QString& t : {QStringLiteral("TAVELO"), QString(), QStringLiteral("Les nombres jusqu'à 99"),
                                 QStringLiteral("Version 1.0"), QString(), QStringLiteral("Atelier Pimelo")}) {
            pim::TextLine l;
            l.text = t;
            l.color = QColor(0, 0, 255);
            l.bold = true;
            l.points = 9;
            c.lines << l;
        }
    }
    return c;
}

void MenuWindow::addGameSettings(pim::OptionsWindow* w) {
    auto* frame = new QGroupBox(S("Nombres jusqu'à"), w->settingsArea());
    frame->setObjectName(QStringLiteral("Nombres"));
    pim::place(frame, 0, 0, 6000, 1500);
    auto* group = new QButtonGroup(frame);
    // Uses the same default of 5 as load when no limit is set yet; a radio button is checked only
    // if the limit is one of the listed values.
    const int current = state().numberLimit == 0 ? 5 : state().numberLimit;
    const QList<int>& l = limits();
    for (int i = 0; i < l.size(); ++i) {
        // Three rows of 8, 5 and 4 buttons, matching the order of limits().
        const int row = i < 8 ? 0 : (i < 13 ? 1 : 2);
        const int col = i < 8 ? i : (i < 13 ? i - 8 : i - 13);
        auto* r = new QRadioButton(QString::number(l[i]), frame);
        r->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        r->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
        QPalette p = r->palette();
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        r->setPalette(p);
        pim::place(r, 180 + col * 720, 300 + row * 390, 700, 360);
        r->setChecked(l[i] == current);
        group->addButton(r, i);
        const int value = l[i];
        // Clicking writes the value straight into the state; there is no separate confirm step.
        connect(r, &QRadioButton::clicked, frame, [value] { state().numberLimit = value; });
    }
}

// ---- The ordering game's settings ----

OrderOptionsWindow::OrderOptionsWindow(MenuWindow* menu) : m_menu(menu) {
    setObjectName(QStringLiteral("OrderOptionsWindow"));
    setWindowTitle(QStringLiteral("Faites vos choix"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setClientBackground(QColor(192, 192, 192));
    auto* order = new QGroupBox(QStringLiteral("Ordre de rangement"), client());
    order->setObjectName(QStringLiteral("Ordre"));
    pim::place(order, 240, 240, 3600, 1680);
    const QStringList orders = {QStringLiteral("Croissant"), S("Décroissant"), QStringLiteral("Au hasard")};
    auto* g1 = new QButtonGroup(order);
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(orders[i], order);
        r->setObjectName(QStringLiteral("Ordre(%1)").arg(i));
        r->setFont(pim::boldFont(QStringLiteral("Arial"), 10));
        pim::place(r, 240, 360 + 420 * i, 3200, 360);
        g1->addButton(r, i);
        // "Au hasard" stores sortOrder 3 with randomOrder 1; the two other buttons store their
        // index and turn randomOrder back to 0.
        connect(r, &QRadioButton::clicked, this, [i] {
            state().sortOrder = i == 2 ? 3 : i;
            state().randomOrder = i == 2 ? 1 : 0;
        });
        m_order[size_t(i)] = r;
    }
    auto* kind = new QGroupBox(QStringLiteral("Suite des nombres"), client());
    kind->setObjectName(QStringLiteral("Suite"));
    pim::place(kind, 4080, 240, 3600, 1680);
    const QStringList kinds = {QStringLiteral("Nombres qui se suivent"), QStringLiteral("Nombres quelconques")};
    auto* g2 = new QButtonGroup(kind);
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(kinds[i], kind);
        r->setObjectName(QStringLiteral("Suite(%1)").arg(i));
        r->setFont(pim::boldFont(QStringLiteral("Arial"), 10));
        pim::place(r, 240, 360 + 420 * i, 3200, 360);
        g2->addButton(r, i);
        connect(r, &QRadioButton::clicked, this, [i] { state().numberKind = i; });
        m_kind[size_t(i)] = r;
    }
    m_ok = new QPushButton(QStringLiteral("&OK"), client());
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
    pim::place(m_ok, 3240, 2160, 1440, 600);
    connect(m_ok, &QPushButton::clicked, this, &OrderOptionsWindow::ok);
    setDefaultButton(m_ok);
    resize(pim::px(7920), pim::px(3000));
}

void OrderOptionsWindow::load() {
    const ProgramState& s = state();
    // Maps the state back to a button: randomOrder 1 wins, then sortOrder 1 means decreasing, and
    // any other value, including 3, means increasing.
    int o = s.sortOrder == 1 ? 1 : 0;
    if (s.randomOrder == 1)
        o = 2;
    m_order[size_t(o)]->setChecked(true);
    m_kind[size_t(s.numberKind == 1 ? 1 : 0)]->setChecked(true);
    // The size is fixed after the constructor's resize, and the dialog is centred before it is
    // shown.
    setFixedSize(size());
    pim::centreOnScreen(this);
    show();
}

void OrderOptionsWindow::ok() {
    // The menu pointer is copied into a QPointer before unload, so it is checked before use
    // afterwards; if the menu is gone, no game window is opened.
    QPointer<MenuWindow> menu = m_menu;
    unload();
    if (menu)
        menu->openGameWindow(menu->gameButton(Ordering));
}

}  // namespace tavelo
