// Pictures dragged by hand inside their window: pressing the left button on one grabs it where it was
// taken, moving carries it with the same grab offset, releasing drops it with its top-left corner
// under the hand. The second press of a double click is a press like the first; a picture disabled
// or refused is not taken, and one picture only is in hand at a time.
#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace pim {

class HandDrag : public QObject {
    Q_OBJECT
public:
    // take(i) is asked on a press of picture i: false leaves it where it is (the press may have done
    // something else). dropped(i, topLeft) gets the place in the picture's parent where it was let go.
    HandDrag(QObject* parent, std::function<bool(int)> take, std::function<void(int, QPoint)> dropped);
    // Adds a picture; its index is its rank of addition.
    int add(QWidget* picture);
    // The picture being carried, or -1.
    int carried() const { return m_carried; }
    // Where the carried picture was before it was taken, and where the hand holds it.
    QPoint takenFrom() const { return m_from; }
    QPoint grabOffset() const { return m_grab; }
    // Forgets the picture being carried (a game ended under the hand).
    void cancel() { m_carried = -1; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool(int)> m_take;
    std::function<void(int, QPoint)> m_dropped;
    QList<QPointer<QWidget>> m_pictures;
    int m_carried = -1;
    QPoint m_grab;
    QPoint m_from;
};

}  // namespace pim
