/*
 * Builds an activity's menu window and drives what happens from it. The constructor fills the menu
 * bar, derived windows add the heading and choice buttons through the protected builders, and
 * load() shows and rescales the window, then asks the tracking question. In tracking-play mode the
 * choices are hidden, and a click on the title label opens the game window and unloads the menu.
 * Coming back from the settings with tracking switched off brings the choices back through
 * leaveTrackingPlayIfOff(). m_titleText keeps the label's normal text so it can be restored after
 * the label has read "Cliquez ici pour jouer".
 */
#include "menuwindow.h"

#include "inplaceoptionswindow.h"

#include "appstate.h"
#include "ecran.h"
#include "optionswindow.h"
#include "program.h"
#include "trackinginfowindow.h"
#include "tracking.h"
#include "units.h"

#include <QMenuBar>

namespace pim {

MenuWindow::MenuWindow(const MenuBarOptions& o) {
    setObjectName(QStringLiteral("MenuWindow"));
    const ProgramInfo& prog = app().program;
    // An explicit trackingItems wins; when it is unset, the program's own tracking() decides
    // whether the evaluation items appear in both menus.
    const bool tracking = o.trackingItems.value_or(prog.tracking());

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->setObjectName(QStringLiteral("Fichier"));
    if (tracking)
        addAction(file, QStringLiteral("&Gestion des fichiers d'évaluation"), QStringLiteral("Gestion"),
                  [] { StartProgram(QStringLiteral("suivelo.exe"), WindowMode::Maximized); });
    if (o.separatorBeforeSommaire)
        file->addSeparator();
    addAction(file, QStringLiteral("&Sommaire"), QStringLiteral("Sommaire"), [] {
        // This activity exits only when the other program actually started; if StartProgram fails,
        // the activity stays open.
        if (StartProgram(QStringLiteral("vestibo.exe"), WindowMode::Normal))
            services().programs->exit(0);
    });
    addAction(file, QStringLiteral("&Quitter"), QStringLiteral("Quitter"), [] { services().programs->exit(0); },
              o.quitShortcut ? QKeySequence(Qt::CTRL | Qt::Key_Q) : QKeySequence());

    // Settings is a top-level action on the bar itself, between the two menus, so one click opens
    // the window.
    addTopAction(o.settingsCaption, QStringLiteral("Parametres"), [this] { openOptions(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Aide"));
    help->setObjectName(QStringLiteral("Aide"));
    if (tracking)
        addAction(help, QStringLiteral("&Evaluation et suivi des élèves"), QStringLiteral("Suivi"),
                  [this] { openTrackingInfo(); });
    // F1 is attached only when rulesShortcut is set; the empty QKeySequence otherwise leaves the
    // item with no shortcut, because addAction skips empty sequences.
    addAction(help, QStringLiteral("&Règle du jeu"), QStringLiteral("Regle"), [this] { openRules(RulesMode::Rules); },
              o.rulesShortcut ? QKeySequence(Qt::Key_F1) : QKeySequence());
    addAction(help, o.aboutCaption, QStringLiteral("APropos"), [this] { openRules(RulesMode::About); });
}

void MenuWindow::load() {
    // The window is shown maximised before the adaptation rescales it to the real screen; when
    // AdaptToScreen returns false, load stops with no label hookup and no question.
    showMaximizedOnScreen(this);
    if (!AdaptToScreen(this, true))
        return;
    if (ClickLabel* label = titleLabel()) {
        // Only the first text seen is kept, so a later load while the label reads the tracking
        // prompt does not store the prompt as the title.
        if (m_titleText.isEmpty())
            m_titleText = label->text();
        // UniqueConnection stops repeated loads from connecting the handler twice, which would
        // open two game windows per click.
        connect(label, &ClickLabel::clicked, this, &MenuWindow::titleClicked, Qt::UniqueConnection);
    }
    // The question is asked only for kind A settings with tracking on; the choices are hidden
    // first so nothing can be picked while it is on screen.
    if (app().trackingOption == 1 && app().program.settings == SettingsKind::A) {
        setChoicesVisible(false);
        if (askContinueTracking(trackingQuestionTitle())) {
            m_trackingPlay = true;
            if (ClickLabel* label = titleLabel())
                label->setText(QStringLiteral("Cliquez ici pour jouer"));
        } else {
            // Declining switches tracking off in the shared application state, not only for this
            // window.
            app().trackingOption = 0;
            setChoicesVisible(true);
        }
    } else {
        setChoicesVisible(true);
    }
}

void MenuWindow::setMenuLook(const QString& title, const QColor& ground) {
    setWindowTitle(title);
    setClientBackground(ground);
    // The size is 12000 × 9000 units through px(), the same design size the in-place settings
    // window centres itself on.
    resize(px(12000), px(9000));
}

ClickLabel* MenuWindow::addHeading(const QString& text, int left, int top, int width, int height, double points) {
    m_heading = new ClickLabel(text, client(), QStringLiteral("Label1"));
    styleLabel(m_heading, Qt::white, QColor(0, 0, 255), QStringLiteral("Arial"), points, true);
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setWordWrap(true);
    place(m_heading, left, top, width, height);
    // Stored as the text to put back when tracking-play mode ends.
    m_titleText = text;
    return m_heading;
}

QPushButton* MenuWindow::addChoiceButton(const QString& caption, const QString& name, int left, int top, int width,
                                         int height, std::function<void()> onClick, double points) {
    auto* b = new QPushButton(caption, client());
    b->setObjectName(name);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(true);
    b->setFont(f);
    place(b, left, top, width, height);
    // The callback is moved into the lambda; an empty std::function makes the button do nothing.
    connect(b, &QPushButton::clicked, this, [f = std::move(onClick)] {
        if (f)
            f();
    });
    // Registering the button lets setChoicesVisible and choiceButton reach it.
    m_choiceButtons << b;
    return b;
}

QList<QPushButton*> MenuWindow::addChoiceColumn(const QStringList& captions, const QString& base, int left, int top,
                                                int width, int height, int pitch, std::function<void(int)> onClick,
                                                double points) {
    QList<QPushButton*> out;
    for (int i = 0; i < captions.size(); ++i)
        out << addChoiceButton(captions[i], QStringLiteral("%1(%2)").arg(base).arg(i), left, top + pitch * i, width,
                               height, [onClick, i] { if (onClick) onClick(i); }, points);
    return out;
}

QPushButton* MenuWindow::choiceButton(const QString& name) const {
    for (QPushButton* b : m_choiceButtons)
        if (b->objectName() == name)
            return b;
    return nullptr;
}

void MenuWindow::setChoicesVisible(bool visible) {
    for (QPushButton* b : m_choiceButtons) {
        b->setVisible(visible);
        // The button is disabled as well as hidden, so it cannot be clicked while hidden.
        b->setEnabled(visible);
    }
    for (const auto& w : m_choiceWidgets)
        if (w)
            w->setVisible(visible);
    // The heading text is restored only when showing; hiding leaves whatever it reads, such as the
    // tracking prompt.
    if (visible && m_heading && !m_titleText.isEmpty())
        m_heading->setText(m_titleText);
}

void MenuWindow::titleClicked() {
    // A title click does nothing outside tracking-play mode or once tracking has been switched
    // off.
    if (app().trackingOption != 1 || !m_trackingPlay)
        return;
    openGameWindow(titleLabel());
}

void MenuWindow::leaveTrackingPlayIfOff() {
    // Nothing happens unless the window is in tracking-play mode and tracking has since been
    // turned off.
    if (!m_trackingPlay || app().trackingOption == 1)
        return;
    m_trackingPlay = false;
    if (ClickLabel* label = titleLabel(); label && !m_titleText.isEmpty())
        label->setText(m_titleText);
    setChoicesVisible(true);
}

void MenuWindow::openGameWindow(QWidget* clicked) {
    // The wait cursor shows on the clicked control while the game window is being built.
    if (clicked)
        clicked->setCursor(Qt::WaitCursor);
    pim::openGameWindow();
    // The menu unloads only after the game window exists, so the window closing is not the last
    // one.
    unload();
}

void MenuWindow::openOptions() {
    // Any kind other than B is opened as A.
    const SettingsKind kind = app().program.settings == SettingsKind::B ? SettingsKind::B : SettingsKind::A;
    // In-place settings take the menu's place: the menu is hidden once the settings window shows,
    // and that window's close handler shows the menu again.
    if (app().program.settingsReplaceMenu) {
        auto* w = new InPlaceOptionsWindow(kind, this);
        addGameSettings(w);
        w->loadMaximised();
        // This runs after load, so whatever the program sets in the boxes replaces the values
        // load() read from the state.
        settingsShown(w);
        hide();
        return;
    }
    auto* w = new OptionsWindow(kind, this);
    addGameSettings(w);
    w->load();
    settingsShown(w);
}

void MenuWindow::openRules(RulesMode mode) {
    auto* w = new RulesWindow(rulesContent(mode), this);
    // Qt::Window makes the child a top-level window of its own while this menu stays its parent.
    w->setWindowFlag(Qt::Window);
    w->load();
}

void MenuWindow::openTrackingInfo() {
    // The window is created without a parent and is a separate top-level window.
    auto* w = new TrackingInfoWindow(progressionLines(), progressionInMagenta(), progressionHeading());
    w->load();
}

}  // namespace pim
