// A child at the keyboard: a few thousand seeded random events on the program's visible windows
// (clicks anywhere, menu items, keys, text typed into input boxes, window timers firing), with boxes
// answered at random. Fails on a crash, a Qt warning, or a window that stops answering for 10 s.
// PIM_MONKEY_SEED and PIM_MONKEY_EVENTS replay a failure or make a longer run.
#include "driven.h"

#include "doubles.h"
#include "evaluation_files.h"
#include "shell/shell.h"
#include "windowtimer.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextEdit>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace {

using Rng = std::mt19937;

// The index is drawn uniformly over the whole list, so the list must hold at least one item; every
// caller here passes a fixed, non-empty list.
template <typename T>
const T& pick(Rng& r, const std::vector<T>& v) {
    return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(r)];
}
// A range of zero or one value gives 0 without drawing, which keeps zero-width widgets and empty
// lists away from the distribution; below(r, 5) draws from 0 to 4.
int below(Rng& r, int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(r); }

// Built once. Léo and Anna in their spellings match the pupils written to the class files, so some
// typed names find a pupil.
const std::vector<QString>& typedTexts() {
    static const std::vector<QString> t = {
        QString(), QStringLiteral("Léo"), QStringLiteral("LÉO"), QStringLiteral("léo"), QStringLiteral("Anna"),
        QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("-1"),
        QStringLiteral("2.5"), QStringLiteral("x"), QStringLiteral("\"é*?"), QString(40, QLatin1Char('z'))};
    return t;
}

// Boxes answered at random, with names of the class file now and then, so tracked games are played.
class RandomDialogs : public pim::DialogService {
public:
    // The generator is held by reference and shared with the Monkey, so one seed fixes both the
    // events and the answers to boxes, and a run replays exactly.
    RandomDialogs(Rng& r, QString dir) : m_r(r), m_dir(std::move(dir)) {}
    pim::MessageAnswer message(const pim::MessageRequest& q) override {
        using A = pim::MessageAnswer;
        // Yes/No and OK/Cancel boxes get one of their two answers at random; any other set of
        // buttons gets OK.
        switch (q.buttons) {
        case pim::MessageButtons::YesNo: return pick(m_r, std::vector<A>{A::Yes, A::No});
        case pim::MessageButtons::OkCancel: return pick(m_r, std::vector<A>{A::Ok, A::Cancel});
        default: return A::Ok;
        }
    }
    QString input(const QString&, const QString&, const QString&) override { return pick(m_r, typedTexts()); }
    QString openFile(const pim::FileRequest& q) override {
        // A request without a default extension falls back to .txt, the extension writeClassFiles
        // always adds.
        const QString ext = q.defaultExtension.isEmpty() ? QStringLiteral(".txt") : q.defaultExtension;
        // The choices are an empty name, the class file written at the start, a name never
        // written, and a name holding a wildcard.
        return pick(m_r, std::vector<QString>{QString(), m_dir + QStringLiteral("/classe") + ext,
                                              m_dir + QStringLiteral("/absent") + ext,
                                              m_dir + QStringLiteral("/*") + ext});
    }
    QString saveFile(const pim::FileRequest& q) override {
        // The request's default extension is used as it stands, even when it is empty.
        return pick(m_r, std::vector<QString>{QString(), m_dir + QStringLiteral("/sortie") + q.defaultExtension});
    }
private:
    Rng& m_r;
    QString m_dir;
};

// The watchdog thread reads the event counter and the running flag while the test thread writes
// them, hence the atomics.
std::atomic<int> g_progress{0};
std::atomic<bool> g_running{false};
unsigned g_seed = 0;
QString g_warning;
QtMessageHandler g_previousHandler = nullptr;

bool isPlatformNoise(const QString& m) {
    // The offscreen platform of the tests says so of every window-manager request it cannot do.
    return m.startsWith(QLatin1String("This plugin does not support")) || m.contains(QLatin1String("XDG_RUNTIME_DIR"));
}

void recordWarnings(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    if (isPlatformNoise(msg))
        return;
    // Only the first warning, critical or fatal message is kept, and the loop stops on it; debug
    // and info messages never count.
    if (type != QtDebugMsg && type != QtInfoMsg && g_warning.isEmpty())
        g_warning = msg;
    // Every message that is not platform noise still goes on to the previous handler, so it still
    // appears in the log.
    if (g_previousHandler)
        g_previousHandler(type, ctx, msg);
}

QList<QWidget*> visibleWindows() {
    // While a modal box is up it is the only target, since the windows behind it take no input.
    if (QWidget* modal = QApplication::activeModalWidget())
        return {modal};
    QList<QWidget*> out;
    // Top-level menus are left out: they are popups, not program windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !qobject_cast<QMenu*>(w))
            out << w;
    return out;
}

class Monkey {
public:
    Monkey(Rng& r, pim::test::RecordingPrinter& printer) : m_r(r), m_printer(printer) {}

    // One random event on one of the visible windows; false when the program has no window left.
    bool step() {
        QList<QWidget*> windows = visibleWindows();
        // With no window shown, the program is reopened through its menu window factory when it
        // has one; otherwise its hidden top-levels are shown again.
        if (windows.isEmpty()) {
            // The child starts the program again: its first window after the presentation, or the
            // window its main keeps.
            if (pim::app().makeMenuWindow)
                pim::openMenuWindow();
            else
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (!qobject_cast<QMenu*>(top))
                        top->show();
            windows = visibleWindows();
            if (windows.isEmpty())
                return false;
        }
        QWidget* w = windows[below(m_r, int(windows.size()))];
        // Kinds 0–44 click, 45–52 trigger a menu item, 53–77 press a key, 78–85 type, 86–98 fire a
        // timer, and 99 closes the window; for example, kind 50 picks a menu item.
        const int kind = below(m_r, 100);
        if (m_verbose)
            std::printf("event kind %d on %s\n", kind, qPrintable(w->objectName()));
        if (kind < 45)
            click(w);
        else if (kind < 53)
            menuItem(w);
        else if (kind < 78)
            key(w);
        else if (kind < 86)
            type(w);
        else if (kind < 99)
            timer(w);
        else
            w->close();
        // The printer is emptied after every event, so thousands of events do not pile up printed
        // documents.
        m_printer.clear();
        return true;
    }

private:
    void click(QWidget* w) {
        QList<QWidget*> targets;
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->isVisible() && !c->isWindow() && c->width() > 0 && c->height() > 0)
                targets << c;
        if (targets.isEmpty())
            return;
        QWidget* t = targets[below(m_r, int(targets.size()))];
        const QPoint p(below(m_r, t->width()), below(m_r, t->height()));
        // One click in ten is a double click.
        if (below(m_r, 10) == 0)
            QTest::mouseDClick(t, Qt::LeftButton, {}, p);
        else
            QTest::mouseClick(t, Qt::LeftButton, {}, p);
    }
    void menuItem(QWidget* w) {
        QList<QAction*> actions;
        for (QAction* a : w->findChildren<QAction*>())
            if (a->isEnabled() && a->isVisible() && !a->isSeparator() && !a->menu() && !a->text().isEmpty())
                actions << a;
        if (!actions.isEmpty())
            actions[below(m_r, int(actions.size()))]->trigger();
    }
    void key(QWidget* w) {
        static const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
            {Qt::Key_Return, {}}, {Qt::Key_Escape, {}}, {Qt::Key_Space, {}}, {Qt::Key_Tab, {}},
            {Qt::Key_F1, {}}, {Qt::Key_F12, {}}, {Qt::Key_Delete, {}}, {Qt::Key_0, {}}, {Qt::Key_3, {}},
            {Qt::Key_7, {}}, {Qt::Key_A, Qt::AltModifier}, {Qt::Key_C, Qt::AltModifier},
            {Qt::Key_D, Qt::AltModifier}, {Qt::Key_J, Qt::AltModifier}, {Qt::Key_M, Qt::AltModifier},
            {Qt::Key_R, Qt::AltModifier}, {Qt::Key_O, Qt::AltModifier}, {Qt::Key_F, Qt::AltModifier},
            {Qt::Key_Q, Qt::ControlModifier}};
        const auto& [k, mods] = pick(m_r, keys);
        // The window is activated first so that the key goes to it; a window without a native
        // handle gets the key directly.
        w->activateWindow();
        if (QWindow* handle = w->windowHandle())
            QTest::keyClick(handle, k, mods);
        else
            QTest::keyClick(w, k, mods);
    }
    void type(QWidget* w) {
        QList<QWidget*> edits;
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->isVisible() && c->isEnabled() &&
                (qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractSpinBox*>(c) || qobject_cast<QTextEdit*>(c)))
                edits << c;
        if (edits.isEmpty())
            return;
        QWidget* e = edits[below(m_r, int(edits.size()))];
        e->setFocus();
        // Typed as a keyboard does, accents included.
        for (const QChar ch : pick(m_r, typedTexts())) {
            const QString text(ch);
            // ASCII letters and digits get their key code, which equals the upper-case character
            // code ('x' gives Qt::Key_X). Other characters go as Key_unknown carrying only their
            // text, so 'é' and '*' still reach the field. An empty text sends nothing.
            const int k = ch.isLetterOrNumber() && ch.unicode() < 128 ? int(ch.toUpper().unicode()) : int(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
            QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
            QCoreApplication::sendEvent(e, &press);
            QCoreApplication::sendEvent(e, &release);
        }
    }
    void timer(QWidget* w) {
        QList<pim::WindowTimer*> active;
        // Only active timers are fired, so a timer that is stopped is never forced.
        for (QWidget* top : visibleWindows())
            for (pim::WindowTimer* t : top->findChildren<pim::WindowTimer*>())
                if (t->isActive())
                    active << t;
        // Timers of windows not shown (a menu kept behind a game) count too.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!top->isVisible())
                for (pim::WindowTimer* t : top->findChildren<pim::WindowTimer*>())
                    if (t->isActive() && !active.contains(t))
                        active << t;
        if (!active.isEmpty())
            active[below(m_r, int(active.size()))]->fire();
        (void)w;
    }

    Rng& m_r;
    pim::test::RecordingPrinter& m_printer;
    // Setting PIM_MONKEY_VERBOSE prints each event kind and its target.
    bool m_verbose = qEnvironmentVariableIsSet("PIM_MONKEY_VERBOSE");
};

// A class file for each of the program's extensions, with two pupils the random names find.
void writeClassFiles(const QString& dir) {
    const std::vector<pim::EvalRecord> pupils = {{QStringLiteral("Léo"), 0, 0, 0, 0},
                                                 {QStringLiteral("Anna"), 3, 5, 4, 2}};
    // The extensions come from the state saved at the program's start, with .txt added in every
    // case.
    QStringList exts = pim::driven::startState().program.extensions;
    exts << QStringLiteral(".txt");
    for (const QString& ext : exts)
        pim::writeEvaluationFile(dir + QStringLiteral("/classe") + ext, pupils);
}

unsigned seedFor(const char* key) {
    // A seed from the environment wins. Otherwise the program's key is hashed and masked to 31
    // bits, so each program has a seed of its own that stays the same from run to run.
    if (const QByteArray s = qgetenv("PIM_MONKEY_SEED"); !s.isEmpty())
        return s.toUInt();
    return unsigned(qHash(QByteArray(key)) & 0x7fffffff);
}

TEST(Monkey, ThousandsOfRandomEventsNeitherCrashNorWarnNorHang) {
    g_seed = seedFor(pimDrivenKey);
    // 2000 events unless PIM_MONKEY_EVENTS says otherwise.
    const int events = qEnvironmentVariableIsSet("PIM_MONKEY_EVENTS") ? qEnvironmentVariableIntValue("PIM_MONKEY_EVENTS")
                                                                      : 2000;
    std::printf("monkey %s: seed %u, %d events (PIM_MONKEY_SEED=%u replays)\n", pimDrivenKey, g_seed, events, g_seed);
    std::fflush(stdout);
    Rng r(g_seed);
    // The class files and every file saved during the run live in this directory, which is removed
    // when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeClassFiles(dir.path());

    RandomDialogs dialogs(r, dir.path());
    pim::test::RecordingPrinter printer;
    pim::test::SilentPlayer sound;
    pim::test::RecordingBeeper beeper;
    pim::test::RecordingPrograms programs;
    pim::Services s;
    s.dialogs = &dialogs;
    s.printer = &printer;
    s.sound = &sound;
    s.beep = &beeper;
    s.programs = &programs;
    // The services in place are kept here and put back at the end of the test.
    const pim::Services previous = pim::installServices(s);
    pim::app().installDir = dir.path();
    pim::setRandomSource(nullptr);

    // The watchdog: a window that stops answering for 10 s ends the run with its seed.
    g_running = true;
    // The main thread may be the one stuck, so only another thread can notice a hang. It checks
    // every 200 ms and aborts the process once the counter has not moved for more than 10 s.
    std::thread watchdog([] {
        int last = -1;
        auto since = std::chrono::steady_clock::now();
        while (g_running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const int now = g_progress;
            if (now != last) {
                last = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(10)) {
                std::fprintf(stderr, "monkey %s: no answer for 10 s at event %d (PIM_MONKEY_SEED=%u)\n", pimDrivenKey,
                             now, g_seed);
                std::abort();
            }
        }
    });
    // The handler goes in only after the files and services are set up, so just the events are
    // watched.
    g_previousHandler = qInstallMessageHandler(recordWarnings);

    Monkey monkey(r, printer);
    int done = 0;
    for (; done < events && g_warning.isEmpty(); ++done) {
        // The counter is set before the step, so a hang reports the index of the event that never
        // returned.
        g_progress = done;
        if (!monkey.step())
            break;
        QCoreApplication::processEvents();
        // The sound and beep records are emptied each round, as the printer is inside step.
        sound.clear();
        beeper.clear();
    }

    // The handler is put back before the watchdog is stopped and joined.
    qInstallMessageHandler(g_previousHandler);
    g_running = false;
    watchdog.join();
    EXPECT_TRUE(g_warning.isEmpty()) << "Qt warning at event " << done << ": " << g_warning.toStdString()
                                     << " (PIM_MONKEY_SEED=" << g_seed << ")";
    std::printf("monkey %s: %d events\n", pimDrivenKey, done);
    // Activities have their windows closed. The windows of other programs are only hidden, because
    // they may live on the stack of the program's own main.
    if (pim::driven::isActivity())
        pim::test::closeAllWindows();
    else   // windows of the program's own main may live on its stack
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
    pim::installServices(previous);
}

}  // namespace
