// Base of the suite's windows: the client area of controls placed in design units, menu actions by
// name, unload, and Enter and Escape on the default and cancel buttons.
#pragma once

#include "widgets.h"

#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <functional>

class QAction;
class QMenu;

namespace pim {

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

}  // namespace pim
