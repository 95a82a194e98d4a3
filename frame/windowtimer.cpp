/*
 * Ticks of every WindowTimer share three pieces of state: the manual flag, the nesting depth of
 * holds and the queue of timers that came due while held. A timer runs its QTimer only while
 * active and not in manual mode. A tick that arrives during a hold is queued once, and the last
 * release fires each queued timer that is still pending.
 */
#include "windowtimer.h"

#include <QPointer>
#include <algorithm>
#include <vector>

namespace pim {

namespace {
bool g_manual = false;
int g_holdDepth = 0;
// QPointer entries become null when their timer is deleted, so release skips timers destroyed
// while queued.
std::vector<QPointer<WindowTimer>> g_pending;
}  // namespace

WindowTimer::WindowTimer(QObject* owner, int intervalMs, const QString& name)
    : QObject(owner), m_interval(intervalMs) {
    if (!name.isEmpty())
        setObjectName(name);
    m_clock.setTimerType(Qt::PreciseTimer);
    connect(&m_clock, &QTimer::timeout, this, &WindowTimer::tick);
}

WindowTimer::~WindowTimer() = default;

void WindowTimer::setInterval(int ms) {
    m_interval = std::max(0, ms);
    restart();
}

void WindowTimer::setEnabled(bool on) {
    m_enabled = on;
    restart();
}

void WindowTimer::restart() {
    m_clock.stop();
    // A timer that stops counting forgets its queued tick, so release will not fire it.
    if (!isActive())
        m_pending = false;
    if (isActive() && !g_manual)
        m_clock.start(m_interval);
}

bool WindowTimer::fire() {
    if (!isActive())
        return false;
    // In manual mode any clock started before the switch is stopped, so only fire() makes the
    // timer tick.
    if (g_manual)
        m_clock.stop();
    if (m_handler)
        m_handler();
    return true;
}

void WindowTimer::tick() {
    if (!isActive())
        return;
    if (g_holdDepth > 0) {
        // However many ticks come during a hold, a timer is queued only once.
        if (!m_pending) {
            m_pending = true;
            g_pending.emplace_back(this);
        }
        return;
    }
    fire();
}

void WindowTimer::setManualMode(bool on) { g_manual = on; }
bool WindowTimer::manualMode() { return g_manual; }

void WindowTimer::hold() { ++g_holdDepth; }

void WindowTimer::release() {
    // A release with no hold is ignored, and an inner release of nested holds only counts down.
    if (g_holdDepth == 0 || --g_holdDepth > 0)
        return;
    // The queue is moved out before any handler runs, so a handler that holds again queues into a
    // fresh list.
    auto due = std::move(g_pending);
    g_pending.clear();
    for (auto& t : due) {
        if (t && t->m_pending) {
            t->m_pending = false;
            t->fire();
        }
    }
}

bool WindowTimer::held() { return g_holdDepth > 0; }

void stopAllTimers(QObject* obj) {
    if (!obj)
        return;
    for (auto* t : obj->findChildren<WindowTimer*>())
        t->stop();
}

}  // namespace pim
