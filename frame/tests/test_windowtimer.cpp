// Window timers: interval and enabled as one state, manual ticks, and ticks held during a waiting sound.
#include "doubles.h"
#include "windowtimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace pim;
using pim::test::PimTest;

TEST_F(PimTest, TimerFiresOnlyWhenEnabledWithAnInterval) {
    QObject owner;
    WindowTimer t(&owner, 0, QStringLiteral("Minuterie1"));
    int ticks = 0;
    t.onTick([&] { ++ticks; });
    EXPECT_FALSE(t.fire());          // disabled
    t.setEnabled(true);
    EXPECT_FALSE(t.fire());          // interval 0 does not count
    t.setInterval(1000);
    EXPECT_TRUE(t.fire());
    EXPECT_TRUE(t.fire());           // repeating until disabled
    t.setEnabled(false);
    EXPECT_FALSE(t.fire());
    EXPECT_EQ(ticks, 2);
}

TEST_F(PimTest, OneShotHandlerDisablesItself) {
    QObject owner;
    WindowTimer t(&owner, 2000, QStringLiteral("MINSON"));
    int ticks = 0;
    // The handler disables its own timer during the tick, so the next fire finds it off and ticks
    // stays 1.
    t.onTick([&] { t.setEnabled(false); ++ticks; });
    t.start();
    EXPECT_TRUE(t.fire());
    EXPECT_FALSE(t.fire());
    EXPECT_EQ(ticks, 1);
}

TEST_F(PimTest, StopAllTimersStopsEveryTimerOfAWindow) {
    QObject window;
    QObject child(&window);
    // b belongs to child, not window: stopping it shows that stopAllTimers reaches the timers of
    // the window's descendants too.
    WindowTimer a(&window, 1000), b(&child, 1);
    a.start();
    b.start();
    stopAllTimers(&window);
    EXPECT_FALSE(a.isEnabled());
    EXPECT_FALSE(b.isEnabled());
}

// The real clock: a timer due while ticks are held fires once after the release.
TEST(WindowTimerClock, TickDueDuringHoldFiresOnceAfterwards) {
    // Uses the real clock here; manual mode is restored at the end for the tests that fire timers
    // by hand.
    WindowTimer::setManualMode(false);
    QObject owner;
    WindowTimer t(&owner, 5);
    int ticks = 0;
    t.onTick([&] { ++ticks; });
    {
        // Ticks stay held while hold lives; leaving the block releases them.
        TimerHold hold;
        t.start();
        QElapsedTimer clock;
        clock.start();
        // At 5 ms, 60 ms would bring about twelve ticks; held, they give just the one counted
        // after the block.
        while (clock.elapsed() < 60)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(ticks, 0);
    }
    EXPECT_EQ(ticks, 1);
    t.stop();
    WindowTimer::setManualMode(true);
}

TEST(WindowTimerClock, SettingTheIntervalRestartsTheCount) {
    WindowTimer::setManualMode(false);
    QObject owner;
    WindowTimer t(&owner, 40);
    int ticks = 0;
    t.onTick([&] { ++ticks; t.stop(); });
    t.start();
    QElapsedTimer clock;
    clock.start();
    // Keep resetting the interval: the timer never reaches its end.
    while (clock.elapsed() < 100) {
        // Each pass, about 5 ms, restarts the 40 ms count, so the handler that would stop the
        // timer never runs.
        t.setInterval(40);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    EXPECT_EQ(ticks, 0);
    t.stop();
    WindowTimer::setManualMode(true);
}

TEST(RandomSource, IntOfNTimesRndCoversZeroToNMinusOne) {
    SeededRandom r(7);
    setRandomSource(&r);
    std::vector<int> seen(4, 0);
    for (int i = 0; i < 400; ++i) {
        // 400 draws give about 100 per value, so more than 50 each shows that every value from 0
        // to 3 comes up.
        const int v = RndInt(4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        ++seen[size_t(v)];
    }
    for (int n : seen)
        EXPECT_GT(n, 50);
    // The scripted draws come in order; 0.999999 sits just under 1 and so maps to 7, the top value
    // for 8.
    ScriptedRandom s({valueFor(3, 8), valueFor(0, 8), 0.999999});
    setRandomSource(&s);
    EXPECT_EQ(RndInt(8), 3);
    EXPECT_EQ(RndInt(8), 0);
    EXPECT_EQ(RndInt(8), 7);
    setRandomSource(nullptr);
}

TEST(RandomSource, ClockReseedsWithinOneSecondGiveDifferentDraws) {
    ClockRandom a;
    const double first = a.next();
    QElapsedTimer t;
    t.start();
    // A 2 ms busy wait keeps both seeds within one second of each other.
    while (t.nsecsElapsed() < 2000000) {}
    a.reseed();
    EXPECT_NE(a.next(), first);
}
