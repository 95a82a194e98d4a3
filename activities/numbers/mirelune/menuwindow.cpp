/*
 * Builds Mirelune's menus on top of the shell's menu and window classes. The general menu offers
 * four situations: it sends enumerate and collections to their own sub-menus and opens the two
 * memory games directly. Each sub-menu writes the final choice into the shared program state,
 * opens the game window and then unloads itself. The settings window gets one frame of radio
 * buttons per setting, and each button writes its value straight into the state. The rules, the
 * about window and the teachers' notes are filled from fixed texts and a file in the install
 * folder.
 */
#include "menuwindow.h"

#include "game.h"

#include "appstate.h"
#include "ecran.h"
#include "units.h"

#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringDecoder>

namespace mirelune {

namespace {
// Client background shared by the general, counting and collections menus.
const QColor kLightGreen(128, 255, 128);

pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    // The ampersand marks the keyboard accelerator letter of a Qt caption.
    o.settingsCaption = QStringLiteral("&Paramétrer les jeux");
    o.aboutCaption = QStringLiteral("A &propos");
    return o;
}

// The object name is what CountingMenuWindow::button and CollectionsMenuWindow::button later find
// through findChild. The geometry goes to pim::place unchanged.
QPushButton* bigButton(QWidget* parent, const QString& caption, const QString& name, int l, int t, int w, int h) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(pim::boldFont(QStringLiteral("Arial"), 12));
    pim::place(b, l, t, w, h);
    return b;
}

void openMenu(pim::ShellWindow* from) {
    // The general menu is opened before the sub-menu that asked for it is unloaded.
    pim::openMenuWindow();
    from->unload();
}

// A frame of radio choices in the settings window, under its title and an optional line that says
// what to choose; the choice i sets the value through set. Returns the frame's height.
int addChoiceFrame(QWidget* area, const QString& title, const QString& line, const QString& name, int top,
                   const QStringList& captions, int checked, std::function<void(int)> set) {
    auto* frame = new QGroupBox(title, area);
    frame->setObjectName(name);
    // Puts at most five choices on a row. The nine collection maxima give perRow 5 and rows (9 +
    // 4) / 5 = 2, while four captions give one row of 4.
    const int perRow = captions.size() > 5 ? 5 : int(captions.size());
    const int rows = (int(captions.size()) + perRow - 1) / perRow;
    // Contents start 300 units down, below the frame title. The optional line then takes another
    // 300.
    int y = 300;
    if (!line.isEmpty()) {
        auto* label = new QLabel(line, frame);
        label->setObjectName(name + QStringLiteral("Texte"));
        label->setWordWrap(true);
        pim::place(label, 240, y, 5640, 300);
        y += 300;
    }
    // Example: the nine maxima with a line give y = 600, so the height is 600 + 2 × 330 + 60 =
    // 1320.
    const int height = y + rows * 330 + 60;
    pim::place(frame, 0, top, 6000, height);
    auto* group = new QButtonGroup(frame);
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], frame);
        r->setObjectName(QStringLiteral("%1(%2)").arg(name).arg(i));
        // Each row's 5600 units are split evenly. With four captions each button starts 1400 units
        // after the previous one and is 1340 wide.
        pim::place(r, 240 + (5600 / perRow) * (i % perRow), y + 330 * (i / perRow), 5600 / perRow - 60, 300);
        // If the stored value is not in the captions' list, checked is -1 and no button starts
        // checked.
        r->setChecked(i == checked);
        // The button group keeps the choices of one frame exclusive of each other.
        group->addButton(r, i);
        // The lambda copies set and i, so each button keeps its own index after the loop has
        // ended.
        QObject::connect(r, &QRadioButton::clicked, frame, [set, i] { set(i); });
    }
    return height;
}
}  // namespace

QString readNotes(const QString& path) {
    QFile f(path);
    // A missing or unreadable file gives an empty text rather than an error.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Decodes the bytes as Windows-1252, then turns CRLF line ends into LF for the plain-text
    // editor.
    QStringDecoder dec("windows-1252");
    QString text = dec(f.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QStringList rulesLines() {
    // Empty QString entries give the blank lines that separate the sections.
    return {
        kSubject,
        QString(),
        QStringLiteral("PREAMBULE:"),
        QStringLiteral("La maîtrise du nombre ne peut se faire qu'àprès avoir acquis différents savoir-faire :"),
        QStringLiteral("- savoir dénombrer"),
        QStringLiteral("- savoir ordonner"),
        QStringLiteral("- savoir manipuler des collections"),
        QStringLiteral("- savoir désigner"),
        QStringLiteral("Tous ces savoir-faire entraîne la reconnaissance des quantités et donc du nombre"),
        QStringLiteral("(le nombre étant la mesure d'une quantité)"),
        QString(),
        QStringLiteral("OBJECTIFS:"),
        QStringLiteral("Mirelune vous propose 4 situations mettant en jeu certains de ces savoir-faire"),
        QStringLiteral("Situation 1 / Enumérer (Apprendre à dénombrer une collection)"),
        QStringLiteral("Situation 2 / Manipuler des collections"),
        QStringLiteral("Situation 3 / Mémoriser une quantité (Prendre conscience de la nécessité de compter)"),
        QStringLiteral("Situation 4 / Mémoriser une position (Ordonner / Utiliser le nombre pour mémoriser une position)"),
        QStringLiteral("Pour travailler le nombre lui-même, voyez aussi les logiciels Tassino et Perlino."),
        QStringLiteral("Pour comparer des collections, voyez aussi le logiciel Pomiro."),
        QString(),
        QStringLiteral("COMMENT FAIRE ?"),
        QStringLiteral("Situation 1 / Enumérer : dans le jeu des objets, l'enfant clique une fois et une seule sur chaque objet,"),
        QStringLiteral("    puis sur OK (5, 10, 20 ou 30 objets, clic visible ou non)."),
        QStringLiteral("    Dans le jeu des boites, il fait glisser un dessin et un seul dans chacune des 8 boites,"),
        QStringLiteral("    ouvertes ou fermées, puis clique sur OK."),
        QStringLiteral("Situation 2 / Collections : l'enfant colorie le nombre de formes demandé (8 questions),"),
        QStringLiteral("    ou complète une collection que l'ordinateur a commencée (4 questions)."),
        QStringLiteral("    Le nombre d'objets maximum de chaque collection se choisit de 3 à 10, ou 15."),
        QStringLiteral("Situation 3 / Mémoriser une quantité : l'enfant regarde les places vides des wagons,"),
        QStringLiteral("    va chercher juste ce qu'il faut de dessins sans voir les wagons, puis les place."),
        QStringLiteral("    De 1 à 5 wagons, de 0 à 3 places déjà occupées par wagon, remplissage manuel ou automatique."),
        QStringLiteral("Situation 4 / Mémoriser une position : l'enfant reproduit une suite de lettres dont le modèle"),
        QStringLiteral("    est sur une autre page, en commençant par le A, puis le B, etc."),
        QStringLiteral("    Quatre niveaux sont proposés (suites de 5 - 10 - 15 ou 19 lettres)"),
        QStringLiteral("    La gomme permet de recommencer une fois ; une deuxième fois, la partie est perdue."),
        QString(),
        QStringLiteral("PARAMETRAGE:"),
        QStringLiteral("Le menu ") + QStringLiteral("\"Paramétrer les jeux\"") +
            QStringLiteral(" vous permet d'adapter chaque jeu au niveau de vos élèves."),
        QStringLiteral("Vous pouvez également y choidsir d'imprimer le déroulement des jeux "),
        QStringLiteral("(impression automatique à la fin de la partie. Dans ce cas, l'enfant doit écrire son prénom)"),
    };
}

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Menu"), kLightGreen);
    // The captions are in the same order as gameKind's values, so button i stands for situation i.
    const QStringList captions = {QStringLiteral("Enumérer"), QStringLiteral("Mémoriser une quantité"),
                                  QStringLiteral("Mémoriser une position"), QStringLiteral("Collections")};
    const auto buttons = addChoiceColumn(captions, QStringLiteral("Commande1"), 720, 960, 4200, 1080, 1560,
                                         [this](int i) { chooseSituation(i); }, 12);
    // The buttons are kept so chooseSituation can hand the clicked one to openGameWindow. They
    // take no keyboard focus.
    for (int i = 0; i < 4; ++i) {
        buttons[i]->setFocusPolicy(Qt::NoFocus);
        m_buttons[size_t(i)] = buttons[i];
    }
    m_notes = new QTextEdit(client());
    m_notes->setObjectName(QStringLiteral("RichTextBox1"));
    m_notes->setReadOnly(true);
    m_notes->setFont(QFont(QStringLiteral("Arial"), 10));
    // The notes come from the install folder. If the file is missing, the box is simply empty.
    m_notes->setPlainText(readNotes(pim::app().installPath(QStringLiteral("mirelune.txt"))));
    pim::place(m_notes, 5520, 960, 6000, 6240);
}

void MenuWindow::chooseSituation(int kind) {
    // Only 0 to 3 match a situation button. Any other value leaves the state untouched.
    if (kind < 0 || kind > 3)
        return;
    state().gameKind = kind;
    // Kinds 0 and 3 go through a sub-menu that picks the exact game. Kinds 1 and 2 have a single
    // game each, so their window opens at once from this menu.
    if (kind == 0) {
        auto* w = new CountingMenuWindow;
        w->load();
        // The sub-menu is loaded before this menu unloads, so a menu window stays on screen
        // throughout.
        unload();
    } else if (kind == 3) {
        auto* w = new CollectionsMenuWindow;
        w->load();
        unload();
    } else {
        openGameWindow(m_buttons[size_t(kind)]);
    }
}

void MenuWindow::openRules(pim::RulesMode mode) {
    // Only the About mode gets its own window, owned by this menu. Every other mode is handed to
    // the base class.
    if (mode == pim::RulesMode::About) {
        pim::AboutTexts t;
        t.caption = QStringLiteral("À propos de Mirelune");
        t.title = QStringLiteral("Mirelune");
        t.version = QStringLiteral("Version 1.0.0");
        t.author = QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle et le début de l'école élémentaire");
        t.picture = kPresentation;
        t.background = Qt::white;
        auto* w = new pim::AboutWindow(t, this);
        w->load();
        return;
    }
    pim::MenuWindow::openRules(mode);
}

// Every mode gets the same content: the rules text in blue, in a maximized window.
pim::RulesContent MenuWindow::rulesContent(pim::RulesMode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Règle du jeu");
    c.returnCaption = QStringLiteral("&Retour");
    c.printCaption = QStringLiteral("&Imprimer");
    c.maximized = true;
    c.lines = pim::textLines(rulesLines(), QColor(0, 0, 255));
    return c;
}

void MenuWindow::addGameSettings(pim::OptionsWindow* w) {
    QWidget* area = w->settingsArea();
    ProgramState& s = state();
    // top adds up each frame's height plus a 60-unit gap, so the frames stack down the settings
    // area in the order they are added.
    int top = 0;
    const auto add = [&](const QString& title, const QString& line, const QString& name, const QStringList& captions,
                         int checked, std::function<void(int)> set) {
        top += addChoiceFrame(area, title, line, name, top, captions, checked, std::move(set)) + 60;
    };
    // The objects setting stores the number itself, not its index. The radio index maps through
    // this list, and indexOf maps the stored value back to the checked button.
    const QList<int> objects = {5, 10, 20, 30};
    add(QStringLiteral("Enumérer : Jeu des objets"), QStringLiteral("Choisir le nombre d'ogjets"), QStringLiteral("Objets"),
        {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")},
        int(objects.indexOf(s.objectCount)), [objects](int i) { state().objectCount = objects[i]; });
    // This setting and the next three store the radio index directly, so their state value is the
    // button's position.
    add(QStringLiteral("Choisir si le clic est visible ou pas"), QString(), QStringLiteral("Clic"),
        {QStringLiteral("Clic invisible"), QStringLiteral("Clic visible")}, s.clickVisible,
        [](int i) { state().clickVisible = i; });
    // wagonChoice keeps the index, so the number of wagons drawn is one more than the stored
    // value.
    add(QStringLiteral("Jeu : Mémoriser des quantités"), QStringLiteral("Choisir le nombre de wagons"), QStringLiteral("Wagons"),
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
        s.wagonChoice, [](int i) { state().wagonChoice = i; });
    add(QStringLiteral("Choisir le nombre de places déjà occupées par wagon"), QString(), QStringLiteral("Occupees"),
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, s.occupiedPerWagon,
        [](int i) { state().occupiedPerWagon = i; });
    add(QStringLiteral("Remplissage des wagons"), QString(), QStringLiteral("Remplissage"),
        {QStringLiteral("Manuel"), QStringLiteral("Automatique")}, s.fillMode, [](int i) { state().fillMode = i; });
    // The sequence length, like the object count, is stored as the number and found again through
    // indexOf.
    const QList<int> lengths = {5, 10, 15, 19};
    add(QStringLiteral("Jeu : Mémoriser une position"),
        QStringLiteral("Choisir la longueur de la suite à reproduire (nb d'éléments)"), QStringLiteral("Suite"),
        {QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("19")},
        int(lengths.indexOf(s.sequenceLength)), [lengths](int i) { state().sequenceLength = lengths[i]; });
    // The last maximum is 15, not 11, so the value cannot be derived from the index and goes
    // through this list.
    const QList<int> maxima = {3, 4, 5, 6, 7, 8, 9, 10, 15};
    QStringList maxCaptions;
    for (int m : maxima)
        maxCaptions << QString::number(m);
    add(QStringLiteral("Collections"), QStringLiteral("Choisir le nombre d'objets maximum de chaque collection"),
        QStringLiteral("Collections"), maxCaptions, int(maxima.indexOf(s.collectionMax)),
        [maxima](int i) { state().collectionMax = maxima[i]; });
}

// ---- Counting menu ----

CountingMenuWindow::CountingMenuWindow() {
    // The counting menu has the same size and background as the collections menu.
    setObjectName(QStringLiteral("CountingMenuWindow"));
    setWindowTitle(QStringLiteral("Menu numération"));
    setClientBackground(kLightGreen);
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();
    auto* objects = bigButton(c, QStringLiteral("Jeu des objets"), QStringLiteral("Objets"), 1920, 1440, 3600, 1080);
    auto* boxes = bigButton(c, QStringLiteral("Jeu des boites"), QStringLiteral("Boites"), 6480, 1440, 3600, 1080);
    auto* open = bigButton(c, QStringLiteral("Boites ouvertes"), QStringLiteral("BoitesOuvertes"), 6480, 3120, 3600, 900);
    auto* closed = bigButton(c, QStringLiteral("Boites fermées"), QStringLiteral("BoitesFermees"), 6480, 4320, 3600, 900);
    // The two box-mode buttons stay hidden until chooseBoxes shows them.
    open->hide();
    closed->hide();
    connect(objects, &QPushButton::clicked, this, &CountingMenuWindow::chooseObjects);
    connect(boxes, &QPushButton::clicked, this, &CountingMenuWindow::chooseBoxes);
    connect(open, &QPushButton::clicked, this, [this] { chooseBoxMode(0); });
    connect(closed, &QPushButton::clicked, this, [this] { chooseBoxMode(1); });
    // The top action goes back to the general menu and unloads this window.
    addTopAction(QStringLiteral("Menu"), QStringLiteral("Menu"), [this] { openMenu(this); });
}

QPushButton* CountingMenuWindow::button(const QString& name) const { return findChild<QPushButton*>(name); }

void CountingMenuWindow::load() {
    // Shows the window maximized, then adapts its layout to the screen.
    pim::showMaximizedOnScreen(this);
    pim::AdaptToScreen(this, true);
}

void CountingMenuWindow::chooseObjects() {
    // Both fields are set before the window opens, since currentGame reads them to pick the
    // window. This menu unloads only after that.
    state().gameKind = 0;
    state().countingGame = 0;
    pim::openGameWindow();
    unload();
}

void CountingMenuWindow::chooseBoxes() {
    // Only records the boxes game and reveals the mode buttons. The game itself opens from
    // chooseBoxMode.
    state().countingGame = 1;
    button(QStringLiteral("BoitesOuvertes"))->show();
    button(QStringLiteral("BoitesFermees"))->show();
}

void CountingMenuWindow::chooseBoxMode(int mode) {
    state().gameKind = 0;
    state().countingGame = 1;
    // Any mode other than 1 means open boxes.
    state().boxMode = mode == 1 ? 1 : 0;
    pim::openGameWindow();
    unload();
}

// ---- Collections menu ----

CollectionsMenuWindow::CollectionsMenuWindow() {
    // Built like the counting menu, but with three buttons, all shown from the start.
    setObjectName(QStringLiteral("CollectionsMenuWindow"));
    setWindowTitle(QStringLiteral("Menu Collections"));
    setClientBackground(kLightGreen);
    resize(pim::px(12000), pim::px(9000));
    QWidget* c = client();
    // Wide enough for the longest caption in bold 12 points, with a margin on each side.
    auto* create = bigButton(c, QStringLiteral("Créer une collection"), QStringLiteral("Creer"), 3000, 1440, 6000, 1080);
    auto* complete = bigButton(c, QStringLiteral("Compléter une collection"), QStringLiteral("Completer"), 3000, 3000, 6000, 1080);
    auto* other = bigButton(c, QStringLiteral("Autres situations (Logiciel Tassino)"), QStringLiteral("Tassino"), 3000, 4560,
                            6000, 1080);
    // Creating and completing only differ by the mode stored before the shared collection window
    // opens.
    connect(create, &QPushButton::clicked, this, [this] { chooseMode(0); });
    connect(complete, &QPushButton::clicked, this, [this] { chooseMode(1); });
    connect(other, &QPushButton::clicked, this, &CollectionsMenuWindow::otherSituations);
    addTopAction(QStringLiteral("Menu général"), QStringLiteral("MenuGeneral"), [this] { openMenu(this); });
}

QPushButton* CollectionsMenuWindow::button(const QString& name) const { return findChild<QPushButton*>(name); }

void CollectionsMenuWindow::load() {
    // Shown the same way as the counting menu.
    pim::showMaximizedOnScreen(this);
    pim::AdaptToScreen(this, true);
}

void CollectionsMenuWindow::chooseMode(int mode) {
    state().gameKind = 3;
    // Any mode other than 1 means create.
    state().collectionMode = mode == 1 ? 1 : 0;
    pim::openGameWindow();
    unload();
}

void CollectionsMenuWindow::otherSituations() {
    // This program exits only when the other program was started. Otherwise the menu stays open.
    if (pim::StartProgram(QStringLiteral("tassino.exe"), pim::WindowMode::Normal))
        pim::services().programs->exit(0);
}

}  // namespace mirelune
