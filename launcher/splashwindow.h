// The splash window: the suite's logo, its version and its author, for two seconds or until a click.
#pragma once

#include "launcher_table.h"
#include "shell/shell.h"

#include <QFrame>

namespace vestibo {

// The frame that fills the splash and answers a click anywhere on it.
class SplashFrame : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
Q_SIGNALS:
    void clicked();
protected:
    void mousePressEvent(QMouseEvent* e) override;
};

class StartWindow;

class SplashWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    SplashWindow();
    // Centres and shows the window; the timer starts counting.
    void load();
    pim::WindowTimer* timer() const { return m_timer; }
    SplashFrame* frame() const { return m_frame; }
    // The start window opened by this splash (null before).
    StartWindow* startWindow() const;
    // A tick of Timer1 or a click on the frame: the start window opens, the splash goes.
    void openStartWindow();
private:
    SplashFrame* m_frame;
    pim::WindowTimer* m_timer;
    QPointer<StartWindow> m_start;
    bool m_done = false;
};

}  // namespace vestibo
