// Window timers: interval and enabled as one state, restarted whenever either is set, firing on the
// event-loop thread and owned by their window. While a sound plays with waiting, ticks are held and a
// timer due meanwhile fires once afterwards. Tests drive timers by fire() instead of waiting.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace pim {

class WindowTimer : public QObject {
    Q_OBJECT
public:
    explicit WindowTimer(QObject* owner, int intervalMs = 0, const QString& name = {});
    ~WindowTimer() override;

    void setInterval(int ms);
    int interval() const { return m_interval; }
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // Enabled with an interval above zero: the timer counts.
    bool isActive() const { return m_enabled && m_interval > 0; }
    void start() { setEnabled(true); }
    void stop() { setEnabled(false); }

    // Runs one tick now, as if the interval had elapsed. Returns false (and does nothing) when the
    // timer is not active.
    bool fire();

    // The handler, the one way a window timer calls back.
    void onTick(std::function<void()> f) { m_handler = std::move(f); }

    // In manual mode no real clock runs: only fire() makes a timer tick. Tests switch it on.
    static void setManualMode(bool on);
    static bool manualMode();

    // Holds every timer's ticks (nested); on the last release, timers that came due fire once.
    static void hold();
    static void release();
    static bool held();

private:
    void restart();
    void tick();
    int m_interval = 0;
    bool m_enabled = false;
    bool m_pending = false;
    QTimer m_clock;
    std::function<void()> m_handler;
};

// Holds the timers for the life of a scope.
class TimerHold {
public:
    TimerHold() { WindowTimer::hold(); }
    ~TimerHold() { WindowTimer::release(); }
    TimerHold(const TimerHold&) = delete;
    TimerHold& operator=(const TimerHold&) = delete;
};

// Stops every window timer owned (directly or not) by obj.
void stopAllTimers(QObject* obj);

}  // namespace pim
