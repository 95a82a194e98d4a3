// Menu shortcuts that work whatever control has the focus. A text field claims some control keys for
// its own editing before the menus see them (on X11 Ctrl+E moves to the end of the line): a teacher
// typing a name and pressing Ctrl+E to save would see nothing happen, and the file name she types next
// would land in the field and be added to the list. In the guarded window the menus' keys go to the
// menus, before any control of the window sees them.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace suivelo {

class MenuKeysFirst : public QObject {
    Q_OBJECT
public:
    // window: the window whose menu actions' shortcuts come first; the guard belongs to it.
    explicit MenuKeysFirst(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isMenuKey(const QKeySequence& keys) const;
    QPointer<QWidget> m_window;
};

}  // namespace suivelo
