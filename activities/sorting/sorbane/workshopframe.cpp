/*
 * Builds the workshop's single host window: a green strip across the top with a printer icon, a
 * mode icon and an instruction label, and a menu bar whose actions open the menu, leave the
 * program, switch the work mode and automatic printing, and open the rules. instance() creates the
 * frame on first use and holds it in a QPointer, so a destroyed frame is rebuilt on the next call.
 * install() makes every window the program opens go into that frame through take(). The mode and
 * print menus write the shared workshop() settings and then call refreshIcons, so the strip's
 * icons stay in step with those settings.
 */
#include "workshopframe.h"

#include "ecran.h"
#include "game.h"
#include "units.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace sorbane {

namespace {
// One green is used for both the band and the label's background, so the instruction text seems to
// sit directly on the strip.
const QColor kStripGreen(0, 160, 60);
}

// Parented to the band, so the strip object is destroyed along with it. The icons and the label
// are also the band's children, placed in the units that pim::place takes.
TopStrip::TopStrip(QWidget* band) : QObject(band) {
    pim::setBackground(band, kStripGreen);
    m_printer = new pim::PictureBox(band, QStringLiteral("Imprimante"));
    m_printer->setBackground(Qt::white);
    pim::place(m_printer, 120, 120, 660, 660);
    m_mode = new pim::PictureBox(band, QStringLiteral("ModeTravail"));
    m_mode->setBackground(Qt::white);
    pim::place(m_mode, 900, 120, 660, 660);
    m_instruction = new QLabel(QStringLiteral("Bonjour"), band);
    m_instruction->setObjectName(QStringLiteral("Consigne"));
    pim::styleLabel(m_instruction, Qt::white, kStripGreen, QStringLiteral("Arial"), 13.5, true);
    m_instruction->setWordWrap(true);
    pim::place(m_instruction, 1800, 90, 10080, 720);
    // Sets the icons from the current settings right away; without this they would stay empty
    // until a menu choice.
    refreshIcons();
}

void TopStrip::setInstruction(const QString& text) { m_instruction->setText(text); }
QString TopStrip::instruction() const { return m_instruction->text(); }

// Only the value 1 selects the printer or evaluation picture. Any other value, including one that
// is out of range, shows the no-printer or learning picture.
void TopStrip::refreshIcons() {
    m_printer->setPicture(workshop().autoPrint == 1 ? QStringLiteral("sorbane:imprimante")
                                                    : QStringLiteral("sorbane:sansimprimante"));
    m_mode->setPicture(workshop().workMode == 1 ? QStringLiteral("sorbane:evaluation")
                                                : QStringLiteral("sorbane:apprentissage"));
}

WorkshopFrame::WorkshopFrame() : pim::HostWindow(QStringLiteral("Sorbane  Version 2004"), 900) {
    setObjectName(QStringLiteral("WorkshopFrame"));
    // The strip is created after the base constructor has run, so band() already exists.
    m_strip = new TopStrip(band());
    pim::setBackground(centralWidget(), Qt::white);
    buildMenus();
}

void WorkshopFrame::buildMenus() {
    QMenuBar* bar = menuBar();
    // Creates a named action so it can be found by object name. An empty key sequence means no
    // shortcut. The slot uses this as its context, so the connection ends when the frame is
    // destroyed.
    auto add = [this](QMenu* m, const QString& caption, const QString& name, std::function<void()> f,
                      const QKeySequence& key = {}) {
        auto* a = m->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, [f] { f(); });
        return a;
    };
    QMenu* file = bar->addMenu(QStringLiteral("&Fichier"));
    file->setObjectName(QStringLiteral("Fichier"));
    add(file, QStringLiteral("&Menu"), QStringLiteral("Menu"), [this] { openMenu(); });
    file->addSeparator();
    add(file, QStringLiteral("&Sommaire"), QStringLiteral("Sommaire"), [] {
        // The workshop exits only if the other program started. If it did not, the workshop stays
        // open.
        if (pim::StartProgram(QStringLiteral("vestibo.exe"), pim::WindowMode::Normal))
            pim::services().programs->exit(0);
    });
    add(file, QStringLiteral("&Quitter"), QStringLiteral("Quitter"), [] { pim::services().programs->exit(0); },
        QKeySequence(Qt::CTRL | Qt::Key_Q));

    auto* mode = bar->addMenu(QStringLiteral("&Mode"));
    mode->setObjectName(QStringLiteral("Mode"));
    auto* print = bar->addMenu(QStringLiteral("Impre&ssion du travail"));
    print->setObjectName(QStringLiteral("Impression"));
    // QActionGroup is exclusive by default, so ticking one item of a menu unticks the other.
    auto* modes = new QActionGroup(this);
    auto* prints = new QActionGroup(this);
    // Each wrapped action runs its setting change first and refreshIcons second, so the icons show
    // the new value. Capturing by reference is fine here because the lambda is used only while
    // buildMenus runs.
    auto choice = [&](QMenu* m, QActionGroup* g, const QString& caption, const QString& name, bool ticked,
                      std::function<void()> f) {
        QAction* a = add(m, caption, name, [this, f] {
            f();
            m_strip->refreshIcons();
        });
        a->setCheckable(true);
        // The initial tick comes from the current setting. If workMode or autoPrint is neither 0
        // nor 1, neither item in that menu is ticked.
        a->setChecked(ticked);
        g->addAction(a);
    };
    choice(mode, modes, QStringLiteral("&Apprentissage"), QStringLiteral("Apprentissage"), workshop().workMode == 0,
           [] { workshop().workMode = 0; });
    choice(mode, modes, QStringLiteral("&Evaluation"), QStringLiteral("Evaluation"), workshop().workMode == 1,
           [] { workshop().workMode = 1; });
    choice(print, prints, QStringLiteral("&Impression automatique"), QStringLiteral("ImpressionAutomatique"),
           workshop().autoPrint == 1, [] {
               workshop().autoPrint = 1;
               // printerOption is changed together with autoPrint, so the two settings cannot
               // disagree after a menu choice.
               pim::app().printerOption = 6;
           });
    choice(print, prints, QStringLiteral("Pas d'imp&ression"), QStringLiteral("PasImpression"),
           workshop().autoPrint == 0, [] {
               workshop().autoPrint = 0;
               pim::app().printerOption = 0;
           });

    QMenu* help = bar->addMenu(QStringLiteral("&Aide"));
    help->setObjectName(QStringLiteral("Aide"));
    add(help, QStringLiteral("Rè&gle des jeux"), QStringLiteral("Regle"), [this] { openRules(pim::RulesMode::Rules); },
        QKeySequence(Qt::Key_F1));
    add(help, QStringLiteral("A propo&s de"), QStringLiteral("APropos"), [this] { openRules(pim::RulesMode::About); });
}

// The menu window opens only when closeWindows() returns true. Otherwise the current windows stay
// and no menu appears.
void WorkshopFrame::openMenu() {
    // A game left this way ends like an abandon: its timers stop with it and nothing is recorded.
    if (closeWindows())
        pim::openMenuWindow();
}

void WorkshopFrame::openRules(pim::RulesMode mode) {
    // The window is built from rulesContent and load() is called at once. No pointer to it is kept
    // here.
    auto* w = new pim::RulesWindow(rulesContent(mode));
    w->load();
}

WorkshopFrame* WorkshopFrame::instance() {
    // A QPointer becomes null when the frame is destroyed, so this returns a new frame rather than
    // a dangling pointer.
    static QPointer<WorkshopFrame> frame;
    if (!frame)
        frame = new WorkshopFrame;
    return frame;
}

void WorkshopFrame::install() {
    // The callback calls instance() each time, so windows still reach the frame after it has been
    // rebuilt.
    pim::setWindowHost([](QWidget* w) { return instance()->take(w); });
}

TopStrip* workshopStrip() { return WorkshopFrame::instance()->strip(); }

pim::RulesContent rulesContent(pim::RulesMode mode) {
    pim::RulesContent c;
    c.caption = QStringLiteral("Sorbane");
    c.returnCaption = QStringLiteral("&Retourner au jeu");
    c.printCaption = QStringLiteral("&Imprimer la règle du jeu");
    c.maximized = true;
    c.background = Qt::white;
    // These heading texts are passed to headedLines together with the lines. Any mode other than
    // Rules gets the about lines.
    const QStringList headings = {QStringLiteral("SORBANE"), QStringLiteral("COMPETENCES VISEES:"),
                                  QStringLiteral("QUE DEVEZ-VOUS FAIRE?"), QStringLiteral("COMMENT FAIRE?")};
    c.lines = pim::headedLines(mode == pim::RulesMode::Rules ? rulesLines() : aboutLines(), headings);
    return c;
}

}  // namespace sorbane
