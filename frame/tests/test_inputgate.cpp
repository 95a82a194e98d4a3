// The child's input in its true order: kept during a waiting sound and delivered before the timers
// that came due; held keys answer once; menu shortcuts whatever has the focus.
#include "inputgate.h"
#include "windowtimer.h"

#include "doubles.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A game-like window that writes what it receives into a log.
class LogWidget : public QWidget {
public:
    explicit LogWidget(QStringList* log) : m_log(log) { setFocusPolicy(Qt::StrongFocus); }
protected:
    void keyPressEvent(QKeyEvent* e) override { *m_log << QStringLiteral("key %1").arg(QKeySequence(e->key()).toString()); }
    void mousePressEvent(QMouseEvent*) override { *m_log << QStringLiteral("click"); }
    void mouseDoubleClickEvent(QMouseEvent*) override { *m_log << QStringLiteral("double"); }
private:
    QStringList* m_log;
};

// A game area and a text field side by side in one window.
struct GameAndField {
    explicit GameAndField(QStringList* log) : game(new LogWidget(log)), field(new QLineEdit(&window)) {
        auto* lay = new QVBoxLayout(&window);
        lay->addWidget(game);
        lay->addWidget(field);
        window.show();
    }
    QWidget window;
    LogWidget* game;
    QLineEdit* field;
};

class InputGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        pim::InputGate::install();
        pim::WindowTimer::setManualMode(false);
    }
    void TearDown() override { pim::test::closeAllWindows(); }
};

TEST_F(InputGateTest, InputDuringAWaitComesAfterItAndBeforeTheTimerDueMeanwhile) {
    QStringList log;
    auto* w = new LogWidget(&log);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(200, 200);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    pim::WindowTimer timer(w, 40);
    timer.onTick([&] {
        timer.stop();
        log << QStringLiteral("tick");
    });
    timer.start();
    QStringList seenDuringWait;
    // The child presses a key and clicks while item k is shown and the sound still plays.
    QTimer::singleShot(20, w, [&] {
        QTest::keyClick(w, Qt::Key_Space);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(10, 10));
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &dbl);
    });
    QTimer::singleShot(120, w, [&] { seenDuringWait = log; });
    pim::InputGate::waitWithoutInput(200);
    EXPECT_TRUE(seenDuringWait.isEmpty()) << "no handler runs while the sound holds the window";
    EXPECT_EQ(log, (QStringList{QStringLiteral("key Space"), QStringLiteral("click"), QStringLiteral("double"),
                                QStringLiteral("tick")}));
}

TEST_F(InputGateTest, AWindowClosedDuringAWaitClosesWhenItEndsAndLivesUntilTheCodeAfterItReturns) {
    QStringList log;
    auto* w = new LogWidget(&log);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->resize(200, 200);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QPointer<QWidget> alive(w);
    bool visibleDuringWait = false;
    // The close box, as the window system sends it: a close event to the window.
    QTimer::singleShot(20, w, [&] { QCoreApplication::postEvent(w->windowHandle(), new QCloseEvent); });
    QTimer::singleShot(120, w, [&] { visibleDuringWait = alive && alive->isVisible(); });
    pim::InputGate::waitWithoutInput(200);
    EXPECT_TRUE(visibleDuringWait) << "the window stays while the sound plays";
    ASSERT_FALSE(alive.isNull()) << "the window was destroyed inside the wait";
    EXPECT_FALSE(alive->isVisible()) << "closed when the sound ended";
    // The code after the sound runs on the window; it goes once back in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(InputGateTest, AHeldKeyAnswersOnceWhateverTheWindowSystemMarks) {
    // Under X11 a held key comes as a release and a press with the same time stamp, rarely marked as a
    // repeat; Qt's own mark is the other kind. A new press later is a new answer.
    struct Step {
        QEvent::Type type;
        quint64 timestamp;
        bool marked;
    };
    const std::vector<Step> held = {
        {QEvent::KeyPress, 1000, false},  {QEvent::KeyRelease, 1500, false}, {QEvent::KeyPress, 1500, false},
        {QEvent::KeyRelease, 1533, true}, {QEvent::KeyPress, 1533, true},    {QEvent::KeyRelease, 1566, false},
        {QEvent::KeyPress, 1566, false},  {QEvent::KeyRelease, 1700, false}, {QEvent::KeyPress, 2400, false},
        {QEvent::KeyRelease, 2480, false},
    };
    const auto send = [&](QWidget* target, Qt::Key key, const QString& text) {
        for (const Step& s : held) {
            QKeyEvent e(s.type, key, Qt::NoModifier, 36, 13, 0, text, s.marked);
            e.setTimestamp(s.timestamp);
            QCoreApplication::sendEvent(target, &e);
        }
    };
    QStringList log;
    GameAndField w(&log);
    LogWidget* game = w.game;
    QLineEdit* field = w.field;
    int validated = 0;
    QObject::connect(field, &QLineEdit::returnPressed, [&] { ++validated; });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    send(game, Qt::Key_Space, QStringLiteral(" "));
    EXPECT_EQ(log, (QStringList{QStringLiteral("key Space"), QStringLiteral("key Space")}));
    // In a text field a held character types on; a held Return validates once per press.
    send(field, Qt::Key_A, QStringLiteral("a"));
    EXPECT_EQ(field->text(), QStringLiteral("aaaaa"));
    send(field, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(validated, 2);
}

TEST_F(InputGateTest, AHeldKeyAnswersOnceButRepeatsInATextField) {
    QStringList log;
    GameAndField w(&log);
    LogWidget* game = w.game;
    QLineEdit* field = w.field;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), i > 0);
        QCoreApplication::sendEvent(game, &press);
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), i > 0);
        QCoreApplication::sendEvent(field, &typed);
    }
    EXPECT_EQ(log, QStringList{QStringLiteral("key Space")});
    EXPECT_EQ(field->text(), QStringLiteral("aaa"));
}

TEST_F(InputGateTest, AMenuShortcutWorksWhileATextFieldHasTheFocus) {
    // Ctrl+E is end-of-line and Ctrl+A select-all for a text field, by the platform's key bindings.
    for (const Qt::Key key : {Qt::Key_E, Qt::Key_A}) {
        QMainWindow window;
        auto* field = new QLineEdit(&window);
        window.setCentralWidget(field);
        int triggered = 0;
        QAction* item = window.menuBar()->addMenu(QStringLiteral("&Fichier"))->addAction(QStringLiteral("&Créer"));
        item->setShortcut(QKeySequence(Qt::CTRL | key));
        QObject::connect(item, &QAction::triggered, [&] { ++triggered; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        field->setText(QStringLiteral("classe"));
        field->setCursorPosition(0);
        QTest::keyClick(window.windowHandle(), key, Qt::ControlModifier);
        EXPECT_EQ(triggered, 1) << QKeySequence(Qt::CTRL | key).toString().toStdString();
        EXPECT_EQ(field->cursorPosition(), 0);
        EXPECT_FALSE(field->hasSelectedText());
    }
}

}  // namespace
