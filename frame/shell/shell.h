// The windows every activity program shares: presentation, menu, options, rules and tracking
// information, and the conventions of a game window (the ear, the end of a game, "&Menu", "&Rejouer").
#pragma once

#include "appstate.h"
#include "handoff.h"
#include "platform/services.h"
#include "tracking.h"
#include "widgets.h"
#include "windowtimer.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMainWindow>
#include <QPushButton>
#include <optional>

class QAction;
class QMenu;

namespace pim {

// Base of the suite's windows: the client area holds controls placed in design units.
class ShellWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit ShellWindow(QWidget* parent = nullptr);
    QWidget* client() const { return m_client; }
    void setClientBackground(const QColor& c);
    // The menu action with this objectName (the caption without "&" and spaces when no name was given).
    QAction* action(const QString& name) const;
    // Adds a menu action; objectName is set from name.
    QAction* addAction(QMenu* menu, const QString& caption, const QString& name, std::function<void()> f,
                       const QKeySequence& shortcut = {});
    QAction* addTopAction(const QString& caption, const QString& name, std::function<void()> f,
                          const QKeySequence& shortcut = {});
    // Closes the window and drops it with its state ("unload").
    void unload();
    // Enter presses the default button, Escape the cancel button, as in the old windows.
    void setDefaultButton(QPushButton* b);
    void setCancelButton(QPushButton* b) { m_cancelButton = b; }
    QPushButton* defaultButton() const { return m_defaultButton; }
protected:
    void keyPressEvent(QKeyEvent* e) override;
private:
    QWidget* m_client;
    QPointer<QPushButton> m_defaultButton;
    QPointer<QPushButton> m_cancelButton;
};

// Centres a window on the screen.
void centreOnScreen(QWidget* w);

class PresentationWindow : public ShellWindow {
    Q_OBJECT
public:
    struct Texts {
        QString version = QStringLiteral("Version 2004 / 32bits");
        QStringList author = {QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
                              QStringLiteral("et le début de l'école élémentaire")};
        QString picture = QStringLiteral("logo");
        bool adapt = true;   // screen adaptation of this window
    };
    explicit PresentationWindow(const Texts& texts);
    PresentationWindow() : PresentationWindow(Texts{}) {}
    void load();
    WindowTimer* timer() const { return m_timer; }
private:
    void timerFired();
    Texts m_texts;
    WindowTimer* m_timer;
};

enum class RulesMode { Rules, About };

struct RulesContent {
    QString caption = QStringLiteral("Aide ");
    QList<TextLine> lines;
    QString returnCaption = QStringLiteral("&Retour au jeu");
    QString printCaption = QStringLiteral("&Imprimer la règle");   // empty: no print item
    bool maximized = false;
    QColor background = Qt::white;
    bool disablePrintAfterUse = false;
    bool closeAfterPrint = false;
    // Printing sends this document when set; otherwise the image of the window.
    std::function<PrintDocument()> document;
    // Run when the window closes by its return item.
    std::function<void()> onReturn;
};

// Builds text lines from plain texts (blue, bold headings are the caller's choice).
QList<TextLine> textLines(const QStringList& texts, const QColor& color = Qt::black);

class RulesWindow : public ShellWindow {
    Q_OBJECT
public:
    explicit RulesWindow(const RulesContent& content, QWidget* parent = nullptr);
    void load();
    void print();
    TextPage* page() const { return m_page; }
private:
    RulesContent m_content;
    TextPage* m_page;
    QAction* m_print = nullptr;
};

// The fixed text on automatic pupil tracking, with the program's progression lines.
class TrackingInfoWindow : public ShellWindow {
    Q_OBJECT
public:
    TrackingInfoWindow(const QStringList& progression, bool magentaProgression,
                       const QString& heading = QStringLiteral("Progression adoptée:"), QWidget* parent = nullptr);
    void load();
    TextPage* page() const { return m_page; }
    static QList<TextLine> linesFor(const QStringList& progression, bool magentaProgression,
                                    const QString& heading = QStringLiteral("Progression adoptée:"));
private:
    TextPage* m_page;
};

struct MenuBarOptions {
    QString settingsCaption = QStringLiteral("&Paramètres de jeu");
    QString aboutCaption = QStringLiteral("&A propos de...");
    bool separatorBeforeSommaire = false;
    bool quitShortcut = true;     // Ctrl+Q
    bool rulesShortcut = true;    // F1
    std::optional<bool> trackingItems;   // default: when the program tracks pupils
};

class OptionsWindow;

class MenuWindow : public ShellWindow {
    Q_OBJECT
public:
    explicit MenuWindow(const MenuBarOptions& options = {});
    // The load handler: maximised, rescaled, then the tracking question when tracking is on.
    virtual void load();
    // Stores nothing itself: the caller has stored the choice. Opens the game window and unloads this one.
    void openGameWindow(QWidget* clickedControl = nullptr);
    virtual void openOptions();
    virtual void openRules(RulesMode mode);
    virtual void openTrackingInfo();
    bool trackingPlayMode() const { return m_trackingPlay; }
    // Back from the settings window: when tracking was switched off there, the games come back.
    void leaveTrackingPlayIfOff();
    ClickLabel* heading() const { return m_heading; }
    const QList<QPushButton*>& choiceButtons() const { return m_choiceButtons; }
    // The choice button with this objectName, or null.
    QPushButton* choiceButton(const QString& name) const;

protected:
    // The usual look of a menu: its title, a client of 12000 × 9000 units on the given ground (red).
    void setMenuLook(const QString& windowTitle, const QColor& ground = QColor(255, 0, 0));
    // The white-on-blue heading (objectName "Label1"); it is the title label of tracking mode.
    ClickLabel* addHeading(const QString& text, int left, int top, int width, int height, double points = 13.5);
    // A game or level button, bold Arial: shown and hidden with the choices.
    QPushButton* addChoiceButton(const QString& caption, const QString& name, int left, int top, int width,
                                 int height, std::function<void()> onClick, double points = 12);
    // A column of choice buttons, one under the other from top, pitch apart; names are "<base>(i)".
    QList<QPushButton*> addChoiceColumn(const QStringList& captions, const QString& base, int left, int top,
                                        int width, int height, int pitch, std::function<void(int)> onClick,
                                        double points = 12);
    // Any other control shown and hidden with the choices (pictures beside the buttons).
    void addChoiceWidget(QWidget* w) { m_choiceWidgets << w; }
    // Shows or hides the game and level buttons. By default: the choice buttons and widgets, and the
    // heading back to its text outside tracking mode.
    virtual void setChoicesVisible(bool visible);
    // The title label: it reads "Cliquez ici pour jouer" in tracking mode and then opens the game.
    virtual ClickLabel* titleLabel() const { return m_heading; }
    virtual RulesContent rulesContent(RulesMode mode) const = 0;
    virtual QStringList progressionLines() const { return {}; }
    virtual QString progressionHeading() const { return QStringLiteral("Progression adoptée:"); }
    virtual bool progressionInMagenta() const { return true; }
    // Kind B settings: the program adds its own game settings to the window.
    virtual void addGameSettings(OptionsWindow*) {}
    void titleClicked();
    QString m_titleText;   // the label's text outside tracking mode
private:
    bool m_trackingPlay = false;
    ClickLabel* m_heading = nullptr;
    QList<QPushButton*> m_choiceButtons;
    QList<QPointer<QWidget>> m_choiceWidgets;
};

class OptionsWindow : public ShellWindow {
    Q_OBJECT
public:
    OptionsWindow(SettingsKind kind, MenuWindow* menu);
    void load();
    QCheckBox* printerBox() const { return m_printer; }
    QCheckBox* trackingBox() const { return m_tracking; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QWidget* settingsArea() const { return m_area; }
    // Replaces what "&OK" does after the options took effect (the window closes in any case).
    void setOkAction(std::function<void()> f) { m_okAction = std::move(f); }
    void ok();
    void cancel();
private:
    SettingsKind m_kind;
    QPointer<MenuWindow> m_menu;
    QCheckBox* m_printer = nullptr;
    QCheckBox* m_tracking = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QWidget* m_area = nullptr;
    std::function<void()> m_okAction;
};

// What the end of a game hands to the frame: it records, hands off or prints, in that order.
struct GameResult {
    bool won = false;                    // fully won: the hand-off instead of the sheet
    double score = 0;
    std::optional<double> level;         // the level recorded (none: unchanged)
    bool readBack = true;
    HandOff handoff;                     // name, printer, tracking and pupil values are filled in
    std::function<PrintDocument()> sheet;  // the results sheet, built after the record update
};

class GameWindow : public ShellWindow {
    Q_OBJECT
public:
    explicit GameWindow(QWidget* parent = nullptr);
    // The load handler: rescaled (unless fixed), shown maximised, evaluation file opened with tracking,
    // then a game started.
    virtual void load();
    virtual void startGame() = 0;

    // The ear: Dessin2 and its timer MINSON.
    PictureBox* createEar(int left, int top, int width, int height);
    void earClicked();
    virtual QString instructionSound() const { return {}; }
    // The instruction is heard to its end before the child goes on (the window waits meanwhile).
    virtual bool instructionWaits() const { return false; }
    PictureBox* ear() const { return m_ear; }
    WindowTimer* minson() const { return m_minson; }

    // "&Rejouer" with its yellow frame, and "&Menu".
    void createEndButtons(const QRect& rejouerUnits, const QRect& menuUnits, bool roundedFrame = false);
    void setEndButtonsVisible(bool visible);
    QPushButton* rejouerButton() const { return m_rejouer; }
    QPushButton* menuButton() const { return m_menu; }
    virtual void rejouer();
    // "&Menu": opens the menu window and unloads this one.
    virtual void backToMenu();

    // The common end of a game played to its end: record, then hand-off or sheet.
    void finishGame(GameResult result);

protected:
    virtual EvalDialogTexts evalDialogTexts() const { return defaultEvalDialog(app().extension()); }
    bool m_fixedSize = false;      // a window that keeps its design size
    bool m_maximized = true;
private:
    PictureBox* m_ear = nullptr;
    WindowTimer* m_minson = nullptr;
    QPushButton* m_rejouer = nullptr;
    QPushButton* m_menu = nullptr;
    ShapeWidget* m_yellow = nullptr;
};

// Opens a window created by a factory of the program state and runs its load handler.
QWidget* openMenuWindow();
QWidget* openGameWindow();

// Sets up a program: application name, French translations, font substitutions, the program state.
// Ends by running the start hook, when one is set.
void setupProgram(const QString& key);
// A function run once the application and the program state exist, before the first window: the
// suite's driven tests use it to take a program over. Programs never set one.
void setStartHook(std::function<void()> hook);

// The whole start of an activity program: the application (no command line is read), its set-up,
// the window factories given by setup(), then the presentation window and the event loop.
int runActivity(char* argv0, const QString& key, const std::function<void()>& setup,
                const PresentationWindow::Texts& texts = {});

}  // namespace pim
