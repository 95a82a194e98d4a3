/*
 * Builds the menu. It shows three game buttons with icons and, for the symbols game, a second row
 * of set buttons with sample pictures. Choosing digits or letters asks for a model until one is
 * accepted, stores it in choice() and opens the game window. Choosing symbols keeps the menu open
 * and shows the set row. A set button stores choice().set and opens the game. The game window then
 * reads choice() when it is made and started. The menu also supplies the rules page and its own
 * about window.
 */
#include "menuwindow.h"

#include "aboutwindow.h"
#include "game.h"
#include "symbols.h"
#include "units.h"

namespace nuancio {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrer les jeux");
    o.aboutCaption = QStringLiteral("A &propos");
    o.trackingItems = false;
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Menu"), pim::bgr(0x00C0FFC0));
    addHeading(QStringLiteral("Nuancio"), 3600, 480, 4800, 900, 24);

    // Three large game buttons, each with a picture of what it shows.
    const QStringList captions = {QStringLiteral("Chiffres"), QStringLiteral("Lettres"), QStringLiteral("Symboles")};
    const QStringList icons = {QStringLiteral("7"), QStringLiteral("B"), QString()};
    // Buttons start at 1200, 4650 and 8100. Each icon sits at left + 750 with width 1200, which
    // leaves 750 on each side of the 2700-wide button.
    for (int k = 0; k < 3; ++k) {
        const int left = 1200 + 3450 * k;
        m_games[size_t(k)] = addChoiceButton(captions[k], QStringLiteral("Commande1(%1)").arg(k), left, 3600, 2700,
                                             1200, [this, k] { chooseGame(k); }, 20);
        QWidget* icon;
        if (k < 2) {
            auto* label = new QLabel(icons[k], client());
            pim::styleLabel(label, Qt::black, pim::bgr(0x0080FF80), QStringLiteral("Arial"), 36, true);
            label->setAlignment(Qt::AlignCenter);
            label->setFrameShape(QFrame::Box);
            icon = label;
        } else {
            auto* p = new pim::PictureBox(client());
            // Picture names of the form nuancio:symbole:n are those that registerPictures records;
            // main calls it before any window is created.
            p->setPicture(QStringLiteral("nuancio:symbole:14"));
            icon = p;
        }
        icon->setObjectName(QStringLiteral("Icone(%1)").arg(k));
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(icon, left + 750, 1920, 1200, 1200);
        addChoiceWidget(icon);
    }

    // The picture sets, below, hidden until "Symboles" is chosen.
    const QStringList sets = {pictureSet(0).caption, pictureSet(1).caption, pictureSet(2).caption};
    const int samples[3] = {128, 143, 23};
    for (int s = 0; s < kSets; ++s) {
        // Each sample sits at left + 1035 with width 1080, which leaves 1035 on each side of its
        // 3150-wide button.
        const int left = 900 + 3450 * s;
        auto* b = new QPushButton(sets[s], client());
        b->setObjectName(QStringLiteral("Commande2(%1)").arg(s));
        b->setFont(pim::boldFont(QStringLiteral("Arial"), 13));
        pim::place(b, left, 6600, 3150, 840);
        connect(b, &QPushButton::clicked, this, [this, s] { chooseSet(s); });
        b->hide();
        m_sets[size_t(s)] = b;
        auto* sample = new pim::PictureBox(client(), QStringLiteral("Exemple(%1)").arg(s));
        sample->setPicture(QStringLiteral("nuancio:symbole:%1").arg(samples[s]));
        sample->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(sample, left + 1035, 5400, 1080, 1080);
        sample->hide();
        m_samples[size_t(s)] = sample;
    }
}

// Every time the menu is shown, the set row is hidden again, so the menu comes back with the three
// games.
void MenuWindow::load() {
    pim::MenuWindow::load();
    for (QPushButton* b : m_sets)
        b->hide();
    for (QWidget* w : m_samples)
        w->hide();
}

// validKind runs before kind is used as an index into m_games. Symbols hides the game choices but
// keeps the heading.
void MenuWindow::chooseGame(int kind) {
    kind = validKind(kind);
    choice().kind = kind;
    if (kind == Symbols) {
        setChoicesVisible(false);
        if (heading())
            heading()->show();
        for (QPushButton* b : m_sets)
            b->show();
        for (QWidget* w : m_samples)
            w->show();
        return;
    }
    // The model is stored before the window opens, because startGame passes choice().model to
    // Game::start.
    choice().model = askModel(kind);
    openGameWindow(m_games[size_t(kind)]);
}

// The loop leaves only with an entry that modelError accepts; each refusal shows its message and
// asks again.
QString MenuWindow::askModel(int kind) {
    for (;;) {
        const QString entry = pim::services().dialogs->input(QStringLiteral("Choisir votre modèle"), programTitle());
        const QString error = modelError(kind, entry);
        if (error.isEmpty())
            return entry;
        pim::messageBox(error, QStringLiteral("Erreur"), pim::MessageIcon::Critical);
    }
}

// The index is clamped (5 becomes 2), and the set is taken only while symbols is chosen and the
// set buttons are shown.
void MenuWindow::chooseSet(int set) {
    if (choice().kind != Symbols || !m_sets[size_t(std::clamp(set, 0, kSets - 1))]->isVisible())
        return;
    choice().set = std::clamp(set, 0, kSets - 1);
    openGameWindow(m_sets[size_t(choice().set)]);
}

void MenuWindow::openRules(pim::RulesMode mode) {
    if (mode == pim::RulesMode::About) {
        auto* w = new pim::AboutWindow(aboutTexts(), this);
        w->load();
        return;
    }
    pim::MenuWindow::openRules(mode);
}

// A line whose text equals one of the headings gets the grey heading colour; every other line is
// blue, bold and 8.25 points.
pim::RulesContent MenuWindow::rulesContent(pim::RulesMode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Règle du jeu");
    c.returnCaption = QStringLiteral("&Retour");
    c.printCaption = QStringLiteral("&Imprimer");
    c.background = Qt::white;
    const QStringList headings = rulesHeadings();
    for (const QString& t : rulesLines()) {
        const bool heading = headings.contains(t);
        c.lines << pim::TextLine{t, heading ? pim::bgr(0x00808080) : QColor(0, 0, 255), true, 8.25};
    }
    return c;
}

}  // namespace nuancio
