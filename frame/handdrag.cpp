/*
 * Implements the hand drag as an event filter on each added picture. A press asks take(i) and
 * records the grab point and the start position, each move follows the cursor, and a left release
 * calls dropped with the new top-left in parent coordinates.
 */
#include "handdrag.h"

#include <QMouseEvent>

namespace pim {

HandDrag::HandDrag(QObject* parent, std::function<bool(int)> take, std::function<void(int, QPoint)> dropped)
    : QObject(parent), m_take(std::move(take)), m_dropped(std::move(dropped)) {}

int HandDrag::add(QWidget* picture) {
    m_pictures << picture;
    picture->installEventFilter(this);
    picture->setCursor(Qt::OpenHandCursor);
    return int(m_pictures.size()) - 1;
}

bool HandDrag::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease &&
        t != QEvent::MouseButtonDblClick)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    const int i = int(m_pictures.indexOf(w));
    // Widgets that were never added pass through untouched.
    if (!w || i < 0)
        return false;
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint at = me->position().toPoint();
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:   // the second press of a double click is a press too
        // Once a picture is carried, a press on any other picture is swallowed, so at most one
        // picture is in hand.
        if (me->button() != Qt::LeftButton || m_carried >= 0 || !w->isEnabled() || !m_take(i))
            return true;
        m_carried = i;
        m_grab = at;
        m_from = w->pos();
        w->raise();
        w->setCursor(Qt::ClosedHandCursor);
        return true;
    case QEvent::MouseMove:
        if (m_carried == i)
            w->move(w->mapToParent(at) - m_grab);
        return true;
    case QEvent::MouseButtonRelease:
        if (m_carried == i && me->button() == Qt::LeftButton) {
            // Cleared before dropped is called, so carried() already reads -1 inside the callback.
            m_carried = -1;
            w->setCursor(Qt::OpenHandCursor);
            m_dropped(i, w->mapToParent(at) - m_grab);
        }
        return true;
    default:
        return true;
    }
}

}  // namespace pim
