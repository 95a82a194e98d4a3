// The settings window: the printer option, the tracking option and a program's own game settings.
#pragma once

#include "programs.h"
#include "shellwindow.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <functional>

class QCheckBox;

namespace pim {

class MenuWindow;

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

}  // namespace pim
