/*
 * Holds the suite's window layer: the ShellWindow base with its client area, menu-bar actions and
 * Enter/Escape handling, and the presentation, rules, tracking-info, menu, settings and game
 * windows built on it. It also holds the free functions that open windows and set up a program.
 * Control runs from runActivity through the presentation window to the menu, then to the settings
 * or game window. Each window closes itself through unload() after opening the next, so a visible
 * window remains. The windows share one application state reached through app(), chiefly the
 * printer and tracking options.
 */
#include "shell.h"

#include "ecran.h"
#include "inputgate.h"
#include "units.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QTranslator>
#include <QVBoxLayout>

namespace pim {

// ---------------------------------------------------------------------------------------------
ShellWindow::ShellWindow(QWidget* parent) : QMainWindow(parent) {
    // Each shell window is deleted once it closes, so any pointer to one held elsewhere must be a
    // QPointer or be dropped.
    setAttribute(Qt::WA_DeleteOnClose);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    // Controls are placed on this client widget, not on the main window itself.
    setCentralWidget(m_client);
}

void ShellWindow::setClientBackground(const QColor& c) {
    setBackground(m_client, c);
    // Both the client and the window are painted, so no other colour shows around the client.
    setBackground(this, c);
}

QAction* ShellWindow::action(const QString& name) const {
    // findChildren searches recursively; the first action with that objectName wins, and null is
    // returned when there is none.
    for (QAction* a : findChildren<QAction*>())
        if (a->objectName() == name)
            return a;
    return nullptr;
}

QAction* ShellWindow::addAction(QMenu* menu, const QString& caption, const QString& name, std::function<void()> f,
                                const QKeySequence& shortcut) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    // An empty sequence leaves the action without a shortcut.
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    connect(a, &QAction::triggered, this, [f = std::move(f)] {
        if (f)
            f();
    });
    return a;
}

QAction* ShellWindow::addTopAction(const QString& caption, const QString& name, std::function<void()> f,
                                   const QKeySequence& shortcut) {
    QAction* a = menuBar()->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        QWidget::addAction(a);   // the shortcut works from the window too
    }
    connect(a, &QAction::triggered, this, [f = std::move(f)] {
        if (f)
            f();
    });
    return a;
}

void ShellWindow::setDefaultButton(QPushButton* b) {
    // Only one button is default at a time: the previous one loses its flag before the new one
    // takes it.
    if (m_defaultButton)
        m_defaultButton->setDefault(false);
    m_defaultButton = b;
    if (b)
        b->setDefault(true);
}

void ShellWindow::keyPressEvent(QKeyEvent* e) {
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QPushButton* target = enter ? m_defaultButton.data() : e->key() == Qt::Key_Escape ? m_cancelButton.data() : nullptr;
    // Only a visible, enabled target with no modifier is clicked; Shift+Enter, a hidden button or
    // a missing cancel button passes the key on to QMainWindow.
    if (target && target->isVisible() && target->isEnabled() && e->modifiers() == Qt::NoModifier) {
        target->click();
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void ShellWindow::unload() {
    // Timers stop before the close, so none of them fires into a closing window.
    stopAllTimers(this);
    // Closed while still visible, so that closing the last window ends the program.
    close();
}

void centreOnScreen(QWidget* w) {
    // A widget not yet on a screen falls back to the primary one; with no screen at all, it does
    // not move.
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect avail = s->availableGeometry();
    // Example: available area 1920 × 1040 at the origin has centre (959, 519); a 600 × 400 window
    // moves to (659, 319).
    w->move(avail.center() - QPoint(w->width() / 2, w->height() / 2));
}

QList<TextLine> textLines(const QStringList& texts, const QColor& color) {
    QList<TextLine> out;
    for (const auto& t : texts)
        out << TextLine{t, color};
    return out;
}

// ---------------------------------------------------------------------------------------------
PresentationWindow::PresentationWindow(const Texts& texts) : m_texts(texts) {
    setObjectName(QStringLiteral("PresentationWindow"));
    setWindowTitle(app().program.title);
    setClientBackground(QColor(0, 0, 128));
    // The window is 9000 × 6000 units, converted by px() before any screen adaptation.
    resize(px(9000), px(6000));

    auto* title = new QLabel(app().program.title.toUpper(), client());
    title->setObjectName(QStringLiteral("Titre"));
    styleLabel(title, Qt::yellow, {}, QStringLiteral("DejaVu Sans"), 36, true);
    title->setAlignment(Qt::AlignCenter);
    place(title, 0, 300, 9000, 1200);

    auto* pic = new PictureBox(client(), QStringLiteral("Image1"));
    pic->setPicture(m_texts.picture);
    place(pic, 3300, 1600, 2400, 2400);

    auto* version = new QLabel(m_texts.version, client());
    version->setObjectName(QStringLiteral("Version"));
    styleLabel(version, Qt::white, {}, QStringLiteral("DejaVu Sans"), 14, true);
    version->setAlignment(Qt::AlignCenter);
    place(version, 0, 4200, 9000, 500);

    auto* author = new QLabel(m_texts.author.join(QLatin1Char('\n')), client());
    author->setObjectName(QStringLiteral("Auteur"));
    styleLabel(author, QColor(200, 220, 255), {}, QStringLiteral("DejaVu Sans"), 10);
    author->setAlignment(Qt::AlignCenter);
    // The author block is 900 units high, and no warning label is created in this constructor.
    place(author, 0, 4800, 9000, 900);

    // The timer starts disabled at interval 0; load() arms it.
    m_timer = new WindowTimer(this, 0, QStringLiteral("Timer1"));
    m_timer->onTick([this] { timerFired(); });
}

void PresentationWindow::load() {
    // A failed adaptation leaves the window hidden and the timer off, so the menu never opens.
    if (m_texts.adapt && !AdaptToScreen(this, true))
        return;
    centreOnScreen(this);
    show();
    // The printer option is cleared at each start.
    app().printerOption = 0;
    m_timer->setInterval(4000);
    m_timer->setEnabled(true);
}

void PresentationWindow::timerFired() {
    // Disabling the timer first prevents a repeated tick from opening more menus.
    m_timer->setEnabled(false);
    openMenuWindow();
    // Closing comes after the menu is open, so the program does not end here.
    unload();
}

// ---------------------------------------------------------------------------------------------
RulesWindow::RulesWindow(const RulesContent& content, QWidget* parent) : ShellWindow(parent), m_content(content) {
    setObjectName(QStringLiteral("RulesWindow"));
    setWindowTitle(content.caption);
    setWindowModality(Qt::ApplicationModal);
    setClientBackground(content.background);
    m_page = new TextPage(client());
    m_page->setObjectName(QStringLiteral("page"));
    m_page->setLines(content.lines);
    auto* lay = new QVBoxLayout(client());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_page);
    int h = 40;
    for (const auto& l : content.lines)
        h += int((l.points > 0 ? l.points : 10) * 1.75);
    // The height grows with the lines, 1.75 × points each, and is then clamped between px(3000)
    // and 900.
    resize(px(10500), std::max(px(3000), std::min(h + 30, 900)));

    addTopAction(content.returnCaption, QStringLiteral("Retour"), [this] {
        // The callback is taken before unload() and called after it.
        auto f = m_content.onReturn;
        unload();
        if (f)
            f();
    });
    // An empty printCaption means no print item, and m_print stays null.
    if (!content.printCaption.isEmpty())
        m_print = addTopAction(content.printCaption, QStringLiteral("Imprimer"), [this] { print(); });
}

void RulesWindow::load() {
    if (m_content.maximized) {
        showMaximizedOnScreen(this);
    } else {
        centreOnScreen(this);
        show();
    }
}

void RulesWindow::print() {
    if (m_content.document) {
        // A supplied document goes straight to the printer service.
        services().printer->print(m_content.document());
    } else {
        PrintDocument doc(windowTitle());
        // The page widget is grabbed as it is drawn and sent as a single image.
        doc.image(m_page->grab().toImage());
        services().printer->print(doc);
    }
    // The print item is disabled only when requested and only if it exists.
    if (m_content.disablePrintAfterUse && m_print)
        m_print->setEnabled(false);
    // Closing after print runs the same path as the return item, onReturn included.
    if (m_content.closeAfterPrint) {
        auto f = m_content.onReturn;
        unload();
        if (f)
            f();
    }
}

// ---------------------------------------------------------------------------------------------
QList<TextLine> TrackingInfoWindow::linesFor(const QStringList& progression, bool magenta, const QString& heading) {
    const QColor blue(0, 0, 255), red(255, 0, 0), mag(255, 0, 255);
    const QStringList head = {
        QString(),
        QStringLiteral("Ce logiciel assure l'évaluation et le suivi automatique des élèves.Il vous permet ainsi de "),
        QStringLiteral("mettre en place un enseignement réellement individualisé."),
        QString(),
        QStringLiteral("Pour utiliser cette possibilité, vous devez:"),
        QString(),
        QStringLiteral("- Créer un fichier d'évaluation grâce au logiciel Suivelo."),
        QStringLiteral("         (Ce travail n'est à réaliser qu'une seule fois en début d'année)"),
        QStringLiteral("- Cocher l'option Evaluation et suivi automatique des élèves dans le menu PARAMETRES"),
        QStringLiteral("DE JEU en début de séance."),
        QString(),
        QStringLiteral("A chaque passage d'un enfant, l'ordinateur vérifie l'orthographe de son prénom, analyse ses"),
        QStringLiteral("résultats passés et lui propose le niveau correspondant à ses compétences."),
        QStringLiteral("Tout ceci se fait automatiquement, vous n'avez qu'à indiquer le nom de votre fichier "),
        QStringLiteral("d'évaluation en début de séance."),
        QString(),
    };
    QList<TextLine> lines;
    // The fixed introduction is blue and bold at 9.75 points.
    for (const auto& t : head)
        lines << TextLine{t, blue, true, 9.75};
    const QColor progColor = magenta ? mag : blue;
    // The heading is added even when the progression list is empty; magenta or blue is chosen by
    // the caller.
    lines << TextLine{heading, progColor, true, 9.75};
    for (const auto& t : progression)
        lines << TextLine{t, progColor, true, 9.75};
    const QStringList tail = {
        QString(),
        QStringLiteral("Le logiciel SUIVELO vous permet de créer, modifier, visualiser et "),
        QStringLiteral("imprimer vos fichiers d'évaluation et ceci à n'importe quel moment."),
        QStringLiteral("Pour l'utiliser il vous suffit de cliquer sur GESTION DES FICHIERS D'EVALUATION"),
        QStringLiteral("dans le menu FICHIER"),
    };
    // The closing lines are red, so they stand apart from the introduction and the progression.
    for (const auto& t : tail)
        lines << TextLine{t, red, true, 9.75};
    return lines;
}

TrackingInfoWindow::TrackingInfoWindow(const QStringList& progression, bool magenta, const QString& heading,
                                       QWidget* parent)
    : ShellWindow(parent) {
    setObjectName(QStringLiteral("TrackingInfoWindow"));
    setWindowTitle(app().program.title);
    setClientBackground(QColor(192, 192, 192));
    m_page = new TextPage(client());
    // The page font matches the 9.75-point size given to every line.
    m_page->setTextFont(QStringLiteral("DejaVu Sans"), 9.75);
    m_page->setLines(linesFor(progression, magenta, heading));
    auto* lay = new QVBoxLayout(client());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_page);
    // The window's only item closes it; the menu behind was never hidden.
    addTopAction(QStringLiteral("&Retour au menu"), QStringLiteral("RetourMenu"), [this] { unload(); });
}

void TrackingInfoWindow::load() { showMaximizedOnScreen(this); }

// ---------------------------------------------------------------------------------------------
MenuWindow::MenuWindow(const MenuBarOptions& o) {
    setObjectName(QStringLiteral("MenuWindow"));
    const ProgramInfo& prog = app().program;
    // When trackingItems is unset, the program's tracking() decides whether the evaluation items
    // appear.
    const bool tracking = o.trackingItems.value_or(prog.tracking());

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Fichier"));
    file->setObjectName(QStringLiteral("Fichier"));
    if (tracking)
        addAction(file, QStringLiteral("&Gestion des fichiers d'évaluation"), QStringLiteral("Gestion"),
                  [] { StartProgram(QStringLiteral("suivelo.exe"), WindowMode::Maximized); });
    if (o.separatorBeforeSommaire)
        file->addSeparator();
    addAction(file, QStringLiteral("&Sommaire"), QStringLiteral("Sommaire"), [] {
        // The activity exits only if the other program started.
        if (StartProgram(QStringLiteral("vestibo.exe"), WindowMode::Normal))
            services().programs->exit(0);
    });
    addAction(file, QStringLiteral("&Quitter"), QStringLiteral("Quitter"), [] { services().programs->exit(0); },
              o.quitShortcut ? QKeySequence(Qt::CTRL | Qt::Key_Q) : QKeySequence());

    addTopAction(o.settingsCaption, QStringLiteral("Parametres"), [this] { openOptions(); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Aide"));
    help->setObjectName(QStringLiteral("Aide"));
    if (tracking)
        addAction(help, QStringLiteral("&Evaluation et suivi des élèves"), QStringLiteral("Suivi"),
                  [this] { openTrackingInfo(); });
    addAction(help, QStringLiteral("&Règle du jeu"), QStringLiteral("Regle"), [this] { openRules(RulesMode::Rules); },
              o.rulesShortcut ? QKeySequence(Qt::Key_F1) : QKeySequence());
    addAction(help, o.aboutCaption, QStringLiteral("APropos"), [this] { openRules(RulesMode::About); });
}

void MenuWindow::load() {
    showMaximizedOnScreen(this);
    // If adaptation fails, load stops before the label is hooked up or the question is asked.
    if (!AdaptToScreen(this, true))
        return;
    if (ClickLabel* label = titleLabel()) {
        // The first label text is kept as the title, so the tracking prompt is never stored in its
        // place.
        if (m_titleText.isEmpty())
            m_titleText = label->text();
        // A UniqueConnection keeps reloads from adding a second click handler.
        connect(label, &ClickLabel::clicked, this, &MenuWindow::titleClicked, Qt::UniqueConnection);
    }
    // Only kind A settings with tracking on ask the question, and the choices are hidden while it
    // is shown.
    if (app().trackingOption == 1 && app().program.settings == SettingsKind::A) {
        setChoicesVisible(false);
        // With no title argument, the question uses its default title.
        if (askContinueTracking()) {
            m_trackingPlay = true;
            if (ClickLabel* label = titleLabel())
                label->setText(QStringLiteral("Cliquez ici pour jouer"));
        } else {
            // Refusing switches tracking off in the shared state.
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
    // The menu is 12000 × 9000 units through px().
    resize(px(12000), px(9000));
}

ClickLabel* MenuWindow::addHeading(const QString& text, int left, int top, int width, int height, double points) {
    m_heading = new ClickLabel(text, client(), QStringLiteral("Label1"));
    styleLabel(m_heading, Qt::white, QColor(0, 0, 255), QStringLiteral("Arial"), points, true);
    m_heading->setAlignment(Qt::AlignCenter);
    m_heading->setWordWrap(true);
    place(m_heading, left, top, width, height);
    // This text is what setChoicesVisible and leaveTrackingPlayIfOff put back.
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
    // An empty callback makes a click do nothing.
    connect(b, &QPushButton::clicked, this, [f = std::move(onClick)] {
        if (f)
            f();
    });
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
        // Hidden buttons are also disabled, so they cannot be clicked.
        b->setEnabled(visible);
    }
    for (const auto& w : m_choiceWidgets)
        if (w)
            w->setVisible(visible);
    // The heading is restored only on show, and only when a title text exists.
    if (visible && m_heading && !m_titleText.isEmpty())
        m_heading->setText(m_titleText);
}

void MenuWindow::titleClicked() {
    // The click opens the game only in tracking-play mode with tracking still on.
    if (app().trackingOption != 1 || !m_trackingPlay)
        return;
    openGameWindow(titleLabel());
}

void MenuWindow::leaveTrackingPlayIfOff() {
    // The method leaves tracking-play mode only when tracking was turned off meanwhile.
    if (!m_trackingPlay || app().trackingOption == 1)
        return;
    m_trackingPlay = false;
    if (ClickLabel* label = titleLabel(); label && !m_titleText.isEmpty())
        label->setText(m_titleText);
    setChoicesVisible(true);
}

void MenuWindow::openGameWindow(QWidget* clicked) {
    if (clicked)
        clicked->setCursor(Qt::WaitCursor);
    pim::openGameWindow();
    // Unloading after the game window opens keeps a window visible, so the program goes on.
    unload();
}

void MenuWindow::openOptions() {
    // Kind B stays B and every other kind opens as A; there is no in-place variant and no
    // settingsShown call here.
    auto* w = new OptionsWindow(app().program.settings == SettingsKind::B ? SettingsKind::B : SettingsKind::A, this);
    addGameSettings(w);
    w->load();
}

void MenuWindow::openRules(RulesMode mode) {
    auto* w = new RulesWindow(rulesContent(mode), this);
    // The flag makes the rules a separate top-level window while the menu stays its parent.
    w->setWindowFlag(Qt::Window);
    w->load();
}

void MenuWindow::openTrackingInfo() {
    // The window has no parent and lives on its own until it closes.
    auto* w = new TrackingInfoWindow(progressionLines(), progressionInMagenta(), progressionHeading());
    w->load();
}

// ---------------------------------------------------------------------------------------------
OptionsWindow::OptionsWindow(SettingsKind kind, MenuWindow* menu) : m_kind(kind), m_menu(menu) {
    setObjectName(QStringLiteral("OptionsWindow"));
    // The window is modal for the whole application while it is open.
    setWindowModality(Qt::ApplicationModal);
    const ProgramInfo& prog = app().program;
    setWindowTitle(prog.settingsCaption.isEmpty() ? QStringLiteral("Choisir les options désirées") : prog.settingsCaption);
    setClientBackground(QColor(192, 192, 192));

    auto* frame = new QGroupBox(kind == SettingsKind::A ? QStringLiteral("Paramètres de jeu:") : QString(), client());
    frame->setObjectName(QStringLiteral("Frame1"));
    place(frame, 240, 240, 6000, 1500);
    m_printer = new QCheckBox(kind == SettingsKind::A ? QStringLiteral("Utiliser une imprimante")
                                                      : QStringLiteral("Impression automatique des résultats"),
                              frame);
    m_printer->setObjectName(QStringLiteral("Imprimante"));
    place(m_printer, 240, 360, 5500, 375);
    if (prog.tracking()) {
        m_tracking = new QCheckBox(QStringLiteral("Evaluation et suivi automatique des élèves"), frame);
        m_tracking->setObjectName(QStringLiteral("Suivi"));
        place(m_tracking, 240, 840, 5500, 375);
    }
    m_area = new QWidget(client());
    m_area->setObjectName(QStringLiteral("Reglages"));
    m_area->setProperty("pimContainer", true);
    // The game-settings area starts zero high and is sized in load().
    place(m_area, 240, 1860, 6000, 0);

    m_ok = new QPushButton(QStringLiteral("&OK"), client());
    m_ok->setObjectName(QStringLiteral("OK"));
    setDefaultButton(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &OptionsWindow::ok);
    if (kind == SettingsKind::A) {
        m_cancel = new QPushButton(QStringLiteral("&Annuler"), client());
        m_cancel->setObjectName(QStringLiteral("Annuler"));
        connect(m_cancel, &QPushButton::clicked, this, &OptionsWindow::cancel);
        setCancelButton(m_cancel);
    }
    // Each tick writes the state at once; cancel() later clears both options.
    connect(m_printer, &QCheckBox::clicked, this, [](bool on) { app().printerOption = on ? 6 : 0; });
    if (m_tracking)
        connect(m_tracking, &QCheckBox::clicked, this, [](bool on) { app().trackingOption = on ? 1 : 0; });
}

void OptionsWindow::load() {
    m_printer->setChecked(app().printerOption == 6);
    if (m_tracking)
        m_tracking->setChecked(app().trackingOption == 1);
    // The game settings area grows with what the program put in it.
    const QRect children = m_area->childrenRect();
    // The area's height is its children's bottom plus 8, or 0 when it is empty.
    m_area->resize(px(6000), children.isEmpty() ? 0 : children.bottom() + 8);
    const int top = m_area->y() + m_area->height() + 12;
    // OK is at px(840) and, for kind A, Annuler at px(3600), both px(1800) wide on the same top.
    m_ok->setGeometry(px(840), top, px(1800), px(450));
    if (m_cancel)
        m_cancel->setGeometry(px(3600), top, px(1800), px(450));
    resize(px(6600), top + px(450) + 16);
    centreOnScreen(this);
    show();
    activateWindow();
}

void OptionsWindow::ok() {
    // Locals are taken before unload(), so nothing more is read from the window after it closes.
    QPointer<MenuWindow> menu = m_menu;
    auto action = m_okAction;
    unload();
    if (action) {
        action();
        return;
    }
    // Kind A with tracking on opens the game; otherwise the menu leaves tracking-play mode if
    // tracking was turned off, and shows again.
    if (m_kind == SettingsKind::A && app().trackingOption == 1) {
        if (menu)
            menu->openGameWindow();
        else
            pim::openGameWindow();
    } else if (menu) {
        menu->leaveTrackingPlayIfOff();
        menu->show();
    }
}

void OptionsWindow::cancel() {
    // Annuler clears both options, whatever the boxes show.
    app().printerOption = 0;
    app().trackingOption = 0;
    QPointer<MenuWindow> menu = m_menu;
    unload();
    if (menu) {
        menu->leaveTrackingPlayIfOff();
        menu->show();
    }
}

// ---------------------------------------------------------------------------------------------
GameWindow::GameWindow(QWidget* parent) : ShellWindow(parent) {
    setObjectName(QStringLiteral("GameWindow"));
    setClientBackground(QColor(192, 192, 192));
}

void GameWindow::load() {
    // A maximised window is shown before adaptation; any other is centred and shown after it.
    // m_fixedSize skips adaptation, and a failed adaptation stops the load before the evaluation
    // file is opened and the game starts.
    if (m_maximized)
        showMaximizedOnScreen(this);
    if (!m_fixedSize && !AdaptToScreen(this, true))
        return;
    if (!m_maximized) {
        centreOnScreen(this);
        show();
    }
    // With tracking on, the evaluation file is opened before the game starts.
    if (app().trackingOption == 1)
        openEvaluationFile(evalDialogTexts());
    startGame();
}

PictureBox* GameWindow::createEar(int left, int top, int width, int height) {
    m_ear = new PictureBox(client(), QStringLiteral("Dessin2"));
    m_ear->setPicture(QStringLiteral("oreille"));
    m_ear->setCursor(Qt::PointingHandCursor);
    m_ear->setToolTip(QStringLiteral("Ecouter la consigne"));
    place(m_ear, left, top, width, height);
    // The re-arm delay comes from earMs, or 2000 ms when earMs is not positive.
    m_minson = new WindowTimer(this, app().program.earMs > 0 ? app().program.earMs : 2000, QStringLiteral("MINSON"));
    // One-shot: the first tick disables the timer and enables the ear again.
    m_minson->onTick([this] {
        m_minson->setEnabled(false);
        m_ear->setEnabled(true);
    });
    connect(m_ear, &PictureBox::clicked, this, &GameWindow::earClicked);
    return m_ear;
}

void GameWindow::earClicked() {
    // Clicks are ignored while the ear is disabled, that is, until the timer has fired since the
    // last click.
    if (!m_ear || !m_ear->isEnabled())
        return;
    m_ear->setEnabled(false);
    const QString s = instructionSound();
    // An empty sound name plays nothing but still starts the delay.
    if (!s.isEmpty())
        PlaySound(s, instructionWaits());
    m_minson->setEnabled(true);
}

void GameWindow::createEndButtons(const QRect& r, const QRect& m, bool roundedFrame) {
    m_yellow = new ShapeWidget(roundedFrame ? ShapeWidget::RoundedRectangle : ShapeWidget::Rectangle, client(),
                               QStringLiteral("Shape1"));
    m_yellow->setFill(Qt::yellow);
    m_yellow->setBorder(Qt::black, 1);
    // The yellow frame reaches 120 units past the Rejouer rectangle on every side. Example: r at
    // (1000, 2000, 1500, 500) gives a frame at (880, 1880, 1740, 740).
    place(m_yellow, r.x() - 120, r.y() - 120, r.width() + 240, r.height() + 240);
    m_rejouer = new QPushButton(QStringLiteral("&Rejouer"), client());
    m_rejouer->setObjectName(QStringLiteral("Rejouer"));
    place(m_rejouer, r.x(), r.y(), r.width(), r.height());
    m_menu = new QPushButton(QStringLiteral("&Menu"), client());
    m_menu->setObjectName(QStringLiteral("Menu"));
    place(m_menu, m.x(), m.y(), m.width(), m.height());
    for (QPushButton* b : {m_rejouer, m_menu}) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(12);
        f.setBold(true);
        b->setFont(f);
    }
    connect(m_rejouer, &QPushButton::clicked, this, &GameWindow::rejouer);
    connect(m_menu, &QPushButton::clicked, this, &GameWindow::backToMenu);
    // The end buttons start hidden until the game shows them.
    setEndButtonsVisible(false);
}

void GameWindow::setEndButtonsVisible(bool visible) {
    // The null checks let this run before createEndButtons.
    if (m_yellow) m_yellow->setVisible(visible);
    if (m_rejouer) m_rejouer->setVisible(visible);
    if (m_menu) m_menu->setVisible(visible);
}

void GameWindow::rejouer() {
    // The end buttons hide before the game starts again.
    setEndButtonsVisible(false);
    startGame();
}

void GameWindow::backToMenu() {
    // Timers stop before the menu is created, and the game window closes after it.
    stopAllTimers(this);
    pim::openMenuWindow();
    unload();
}

void GameWindow::finishGame(GameResult r) {
    AppState& s = app();
    // Results are recorded only with tracking on: the result's level is stored when it has one,
    // and the current level is kept otherwise.
    if (s.trackingOption == 1) {
        if (r.level)
            recordGame(r.won, r.score, *r.level, r.readBack);
        else
            recordGameKeepLevel(r.won, r.score, r.readBack);
    }
    // A won game with hand-off set writes the hand-off, with its name and options taken from the
    // state; otherwise a sheet is printed when printerOption is 6 and a sheet provider is set. A
    // won hand-off game therefore never prints the sheet here.
    if (r.won && s.program.handoff) {
        HandOff h = r.handoff;
        h.name = s.pupilName;
        h.printerOption = s.printerOption;
        h.trackingOption = s.trackingOption;
        // The passage and success counts are copied only when a tracked record exists.
        if (const EvalRecord* rec = trackedRecord()) {
            h.passages = rec->passages;
            h.successes = rec->successes;
        }
        WriteHandOff(h);
    } else if (s.printerOption == 6 && r.sheet) {
        PrintResultsSheet(r.sheet());
    }
}

// ---------------------------------------------------------------------------------------------
QWidget* openMenuWindow() {
    if (!app().makeMenuWindow)
        return nullptr;
    QWidget* w = app().makeMenuWindow();
    // A MenuWindow runs its load handler; another widget is shown maximised, and null when no
    // factory is set.
    if (auto* m = qobject_cast<MenuWindow*>(w))
        m->load();
    else if (w)
        showMaximizedOnScreen(w);
    return w;
}

QWidget* openGameWindow() {
    if (!app().makeGameWindow)
        return nullptr;
    // A GameWindow runs its load handler; another widget is just shown maximised.
    QWidget* w = app().makeGameWindow();
    if (auto* g = qobject_cast<GameWindow*>(w))
        g->load();
    else if (w)
        showMaximizedOnScreen(w);
    return w;
}

namespace {
std::function<void()>& startHook() {
    // This static lives for the whole program and starts empty.
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void setStartHook(std::function<void()> hook) { startHook() = std::move(hook); }

void setupProgram(const QString& key) {
    QCoreApplication::setApplicationName(key);
    QCoreApplication::setOrganizationName(QStringLiteral("Pimelo"));
    // The windows' font names are mapped to fonts present on the system.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // The translator is static because the application holds only a pointer to it.
    static QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtbase);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(8.25);
    QApplication::setFont(base);
    // The input gate is installed before initProgram and before any window exists.
    InputGate::install();
    initProgram(key);
    // The hook runs last, once the program state exists.
    if (startHook())
        startHook()();
}

int runActivity(char* argv0, const QString& key, const std::function<void()>& setup,
                const PresentationWindow::Texts& texts) {
    // These are static because QApplication keeps references to them; only the program path is
    // passed, and no command line is read.
    static int argc = 1;
    static char* argv[] = {argv0, nullptr};
    QApplication application(argc, argv);
    setupProgram(key);
    if (setup)
        setup();
    auto* presentation = new PresentationWindow(texts);
    presentation->load();
    return application.exec();
}

}  // namespace pim
