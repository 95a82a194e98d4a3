/*
 * Rescales a window and its controls from a reference design size to the current screen.
 * AdaptToScreen computes horizontal and vertical ratios from the screen size and keeps them for
 * lastRatios. It then resizes the top-level window and walks its controls, going into containers,
 * to scale each one's geometry and, depending on the kind of control, its font's point size.
 * showMaximizedOnScreen first offers the window to the host function set by setWindowHost, and
 * maximises it itself only when no host is set or the host declines.
 */
#include "ecran.h"

#include "platform/services.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QGuiApplication>
#include <cmath>

namespace pim {

namespace {

// Ratios of the latest AdaptToScreen call; they stay 1 × 1 until the first call.
ScreenRatios g_ratios;
std::function<bool(QWidget*)> g_host;

enum class FontRule { Keep, Ratio, LabelRatio };

// Text boxes, buttons and list views scale their font by rx, labels by rx × 0.9, and every other
// control keeps its font.
FontRule fontRuleFor(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
        qobject_cast<QAbstractSpinBox*>(w))
        return FontRule::Ratio;                         // text boxes
    if (qobject_cast<QPushButton*>(w))
        return FontRule::Ratio;                         // command buttons
    if (qobject_cast<QListView*>(w))
        return FontRule::Ratio;                         // list boxes
    if (qobject_cast<QLabel*>(w))
        return FontRule::LabelRatio;                    // labels
    return FontRule::Keep;                              // pictures, frames, check and option boxes
}

// A control whose children are controls of the window too: frames and plain containers.
bool isContainer(QWidget* w) {
    if (qobject_cast<QGroupBox*>(w))
        return true;
    if (w->property("pimContainer").toBool())
        return true;
    const char* cls = w->metaObject()->className();
    // className gives the most derived class, so only plain QWidget or QFrame instances count, not
    // their subclasses.
    return qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0;
}

bool isMenuOrChrome(QWidget* w) {
    // Menu bars, status bars, Qt's internal children and separate windows are left out of the
    // scaling.
    return qobject_cast<QMenuBar*>(w) || qobject_cast<QStatusBar*>(w) || w->objectName().startsWith(QLatin1String("qt_")) ||
           w->isWindow();
}

// Depth-first: a container is listed before its own children, and only direct children of
// containers are visited.
void collect(QWidget* parent, QList<QWidget*>& out) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || isMenuOrChrome(w))
            continue;
        out << w;
        if (isContainer(w))
            collect(w, out);
    }
}

QRect scaled(const QRect& r, double rx, double ry) {
    return QRect(int(std::lround(r.x() * rx)), int(std::lround(r.y() * ry)), int(std::lround(r.width() * rx)),
                 int(std::lround(r.height() * ry)));
}

}  // namespace

ScreenRatios lastRatios() { return g_ratios; }

bool AdaptToScreen(QWidget* window, bool scaleFonts, ScreenReference ref) {
    if (!window)
        return true;
    const QSize screen = services().screen->size();
    const double refW = ref == ScreenReference::Lift ? 9600 : 12000;
    const double refH = ref == ScreenReference::Lift ? 7200 : 9000;
    // The reference is 15 units per pixel. With the Standard reference on a 1024 × 768 screen, rx
    // = 1024 × 15 / 12000 = 1.28 and ry = 768 × 15 / 9000 = 1.28.
    const double rx = screen.width() * 15.0 / refW;
    const double ry = screen.height() * 15.0 / refH;
    g_ratios = {rx, ry};
    // An 800 × 600 screen (or 640 × 480 with Lift) gives exactly 1 for both ratios, and nothing is
    // resized.
    if (rx == 1.0 && ry == 1.0)
        return true;
    // The screen is refused only when both ratios are below 1. A screen that is narrower but
    // taller is still scaled.
    if (ref == ScreenReference::Standard && rx < 1.0 && ry < 1.0) {
        messageBox(QStringLiteral("Vous devez régler votre définition d'écran en 800X600 minimum"),
                   QStringLiteral("Pimelo : Problème d'affichage"), MessageIcon::Critical);
        services().programs->exit(0);
        return false;
    }
    // A window held by a frame window keeps the size its frame gives it.
    if (window->isWindow() && !window->isMaximized() && !window->isFullScreen())
        window->setGeometry(scaled(window->geometry(), rx, ry));

    QWidget* client = window;
    // For a main window only the central widget's subtree is walked, so its menus and toolbars
    // keep their size.
    if (auto* mw = qobject_cast<QMainWindow*>(window); mw && mw->centralWidget()) {
        client = mw->centralWidget();
        // The client area itself is the window's drawing surface: scale its size as the window's.
        client->setMinimumSize(scaled(QRect(QPoint(), client->minimumSize()), rx, ry).size());
    }
    QList<QWidget*> controls;
    collect(client, controls);
    for (QWidget* w : controls) {
        w->setGeometry(scaled(w->geometry(), rx, ry));
        if (!scaleFonts)
            continue;
        const FontRule rule = fontRuleFor(w);
        if (rule == FontRule::Keep)
            continue;
        QFont f = w->font();
        const double size = f.pointSizeF();
        if (size <= 0)
            continue;   // a pixel-sized font: skipped
        // Example: a 10-point label with rx 1.28 becomes 10 × 1.28 × 0.9 = 11.52 points; a button
        // with the same ratio becomes 12.8.
        f.setPointSizeF(size * (rule == FontRule::Ratio ? rx : rx * 0.9));
        w->setFont(f);
    }
    return true;
}

void setWindowHost(std::function<bool(QWidget*)> host) { g_host = std::move(host); }

void showMaximizedOnScreen(QWidget* window) {
    // A host that returns true has taken the window in, and nothing else is done here.
    if (g_host && g_host(window))
        return;
    // The geometry is set to the screen's available area first, so the window fills it even where
    // showMaximized alone has no effect.
    if (QScreen* s = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        window->setGeometry(s->availableGeometry());
    window->showMaximized();
}

}  // namespace pim
