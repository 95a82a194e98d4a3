// A frame window holding a program's other windows as its children (a workshop): every window the shell
// shows maximised opens inside it, over the others, filling the area under the frame's band. The
// frame's menu bar is the program's own; the window on top adds its own top-level items after it
// ("&Abandonner") and its own bar is hidden. Closing the frame closes every window it holds.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QPointer>

class QAction;

namespace pim {

class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    // bandHeight: the height of the band along the top, in design units (0: no band).
    HostWindow(const QString& caption, int bandHeight);
    ~HostWindow() override;
    // The band along the top, for the program's own controls.
    QWidget* band() const { return m_band; }
    // Takes a window in, on top of the others, and shows the frame when it is hidden. Returns false,
    // leaving it alone, for the frame itself and for dialogs.
    bool take(QWidget* window);
    // The windows held, from the bottom to the top, hidden ones included.
    QList<QWidget*> windows() const;
    // The visible window on top, or null.
    QWidget* top() const;
    // Closes every window held (the top first); false when one refuses.
    bool closeWindows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void refreshMenus();
    void scheduleRefresh();
    QWidget* m_band = nullptr;
    QWidget* m_area = nullptr;
    QList<QPointer<QWidget>> m_windows;
    QList<QPointer<QAction>> m_merged;
    bool m_refreshPending = false;
};

}  // namespace pim
