// The menu window of an activity: the shell's menu bar, the heading and the game buttons, the tracking
// question when it reopens in tracking mode.
#pragma once

#include "ruleswindow.h"
#include "shellwindow.h"

#include <QPushButton>
#include <optional>

namespace pim {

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
    // The title of the question whether to stay in tracking mode (empty: the suite's).
    virtual QString trackingQuestionTitle() const { return {}; }
    // Called once the settings window shows (the program may set its boxes).
    virtual void settingsShown(OptionsWindow*) {}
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

}  // namespace pim
