// Tablino: the reading of typed numbers, the draws of the three operations, the judging of an answer,
// the table and response time proposed from a pupil's successes and the results sheet; then the windows
// driven as a teacher and a child use them: the menu steps, a timed game to its end, the countdown, an
// abandon, a tracked game from the evaluation file back to it, and the settings window.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "evaluation_files.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <set>

using namespace tablino;
using pim::test::findWindow;
using pim::test::u;
using pim::test::ShownBox;

namespace {

using pim::test::draws;

// Builds settings that hold a single operation: a count of 1, only the flag at index op ticked,
// and the same maximum for additions, subtractions and tables, so the caller need not know which
// field that operation reads. For example, only(Multiplication, 2) draws tables 0 to 2.
Settings only(int op, int maximum = 10) {
    Settings s;
    s.count = 1;
    s.operations = {op == Addition, op == Subtraction, op == Multiplication};
    s.additionMax = s.subtractionMax = s.tableMax = maximum;
    return s;
}

// The fixture gives the shared activity harness this activity's name, factories for its menu and
// game windows, and its picture registration. The harness supplies the fake dialogs, beeper,
// sound, printer and program launcher used below.
class TablinoTest : public pim::test::ActivityTest {
protected:
    TablinoTest()
        : ActivityTest({QStringLiteral("tablino"), [] { return new tablino::MenuWindow; },
                        [] { return new tablino::GameWindow; }, registerPictures}) {}
    // Settings are shared state that outlives a test, so they are reset to defaults after the
    // harness is set up. Otherwise a time option or maxima left behind by one test would change
    // the next test's draws.
    void SetUp() override {
        ActivityTest::SetUp();
        settings() = Settings{};
    }

    // The settings are stored before the window opens, because the game window reads them as it
    // opens. The window is then activated and waited on so that simulated key clicks reach it.
    // Returns null when no game window appeared, and callers assert on that.
    GameWindow* openGame(const Settings& s) {
        settings() = s;
        pim::openGameWindow();
        auto* w = findWindow<GameWindow>();
        if (w) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return w;
    }

    // Types into the window as the child does, then Enter when asked.
    static void type(GameWindow* w, const QString& text, bool enter = true) {
        // Only digits are typed, so converting each character to Latin-1 loses nothing.
        for (QChar c : text)
            QTest::keyClick(w->windowHandle(), c.toLatin1());
        if (enter)
            QTest::keyClick(w->windowHandle(), Qt::Key_Return);
    }

    // Returns true while any of the four game timers runs: the one-second clock, the response
    // limit, the tap closing after a right answer, and the pause before the next question. After
    // an end or an abandon, all four must be stopped.
    static bool anyGameTimerActive(GameWindow* w) {
        return w->clock()->isActive() || w->limitTimer()->isActive() || w->tapTimer()->isActive() ||
               w->nextTimer()->isActive();
    }

    // Answers the current question right and lets the pause run out.
    static void answerRight(GameWindow* w) {
        // The expected result is read from the game itself, so this helper works for any draw,
        // tracked or not.
        type(w, QString::number(w->game().question().result));
        ASSERT_EQ(w->feedback()->text(), u("Bravo!"));
        // fire() reports false when the timer is not running, so asserting it proves that judging
        // started the pause.
        ASSERT_TRUE(w->nextTimer()->fire());
    }
};

}  // namespace

// ---- The rules ----

TEST(TablinoRules, TypedTextsAreReadByTheirLeadingNumberAndMaximaAreBroughtIntoRange) {
    // Each pair is a text and its expected value. Spaces inside are skipped (" 1 2" gives 12), a
    // sign and a decimal point are read, and reading stops at the first other character, so
    // "12abc" gives 12 and a text with no leading number gives 0.
    const std::pair<const char*, double> numbers[] = {
        {"10", 10}, {"", 0}, {"abc", 0}, {"12abc", 12}, {" 1 2", 12}, {"-3", -3}, {"2.5", 2.5}, {"+7", 7}, {".5", 0.5}};
    for (auto [text, value] : numbers)
        EXPECT_EQ(leadingNumber(u(text)), value) << text;
    // The flag starts true so the check shows that the call itself sets it false when the text
    // does not begin with a number.
    bool numeric = true;
    leadingNumber(u("x1"), &numeric);
    EXPECT_FALSE(numeric);

    // A negative maximum gives 0 (it used to leave the addition draw looping for ever), and an
    // endless one stops at the largest maximum.
    const std::pair<const char*, int> maxima[] = {{"10", 10}, {"-1", 0}, {"", 0}, {"abc", 0}, {"2.9", 2},
                                                 {"99999999999999", kLargestMaximum}, {"7 tables", 7}};
    // readMaximum truncates toward zero ("2.9" gives 2), gives 0 for negative or unreadable text,
    // and caps very large values at kLargestMaximum.
    for (auto [text, value] : maxima)
        EXPECT_EQ(readMaximum(u(text)), value) << text;
}

TEST(TablinoRules, ResponseTimesAndTheTableProposedFromSuccesses) {
    // The timer interval is one second longer than the countdown (5 seconds gives 6000 ms), which
    // leaves time for the countdown to show 0 before the limit runs out. Unlimited gives 0 for
    // both.
    struct Limit { int option, countdown, ms; const char* text; };
    const Limit limits[] = {{Unlimited, 0, 0, "illimité."},
                            {TenSeconds, 10, 11000, "limité à 10 secondes."},
                            {FiveSeconds, 5, 6000, "limité à 5 secondes."},
                            {TwoSeconds, 2, 3000, "limité à 2 secondes."}};
    for (const Limit& l : limits) {
        const TimeLimit t = timeLimit(l.option);
        EXPECT_EQ(t.countdown, l.countdown) << l.option;
        EXPECT_EQ(t.timerMs, l.ms) << l.option;
        EXPECT_EQ(t.text, u(l.text)) << l.option;
        EXPECT_EQ(t.limited(), l.option != Unlimited);
    }

    // Successes give the table in pairs: 0–1 give table 2, 2–3 give table 5, 4–5 give table 3,
    // then tables 4, 6, 7, 8 and 9 follow. An even count gives ten seconds and an odd count five.
    // From 16, every table up to 11 is asked, with two seconds from 17.
    struct Row { double successes; int table; int time; bool all; };
    const Row rows[] = {{0, 2, TenSeconds, false}, {1, 2, FiveSeconds, false}, {2, 5, TenSeconds, false},
                        {3, 5, FiveSeconds, false}, {4, 3, TenSeconds, false}, {5, 3, FiveSeconds, false},
                        {6, 4, TenSeconds, false}, {7, 4, FiveSeconds, false}, {8, 6, TenSeconds, false},
                        {9, 6, FiveSeconds, false}, {10, 7, TenSeconds, false}, {11, 7, FiveSeconds, false},
                        {12, 8, TenSeconds, false}, {13, 8, FiveSeconds, false}, {14, 9, TenSeconds, false},
                        {15, 9, FiveSeconds, false}, {16, 11, TenSeconds, true}, {17, 11, TwoSeconds, true},
                        {250, 11, TwoSeconds, true},
                        // Values a damaged file may hold are brought into range.
                        {-4, 2, TenSeconds, false}, {3.7, 5, FiveSeconds, false}, {1e300, 11, TwoSeconds, true},
                        {std::nan(""), 2, TenSeconds, false}};
    // The damaged values behave like the nearest valid count: -4 and NaN like 0, 3.7 like 3, and
    // 1e300 like the highest counts.
    for (const Row& r : rows) {
        const TrackingLevel l = trackingLevel(r.successes);
        EXPECT_EQ(l.table, r.table) << r.successes;
        EXPECT_EQ(l.timeOption, r.time) << r.successes;
        EXPECT_EQ(l.allTables, r.all) << r.successes;
    }
}

TEST(TablinoRules, DrawsKeepTheirBoundsOverManyQuestions) {
    // A fixed seed makes the 2000 draws repeatable, so the checks that the extreme values appear
    // give the same outcome on every run.
    pim::SeededRandom seeded(2004);
    // The random source is global, so each test that installs one restores the default with
    // nullptr before it ends.
    pim::setRandomSource(&seeded);
    std::set<std::pair<int, int>> additions;
    std::set<int> tables, seconds;
    for (int n = 0; n < 2000; ++n) {
        const Question add = drawQuestion(Addition, only(Addition), false);
        // With a maximum of 10, the addition draw keeps the sum, not each term, within the
        // maximum.
        EXPECT_LE(add.a + add.b, 10);
        EXPECT_EQ(add.result, add.a + add.b);
        additions.insert({add.a, add.b});
        const Question sub = drawQuestion(Subtraction, only(Subtraction), false);
        EXPECT_GE(sub.result, 0);
        EXPECT_LE(sub.a, 10);
        EXPECT_EQ(sub.result, sub.a - sub.b);
        const Question mul = drawQuestion(Multiplication, only(Multiplication, 2), false);
        EXPECT_EQ(mul.result, mul.a * mul.b);
        tables.insert(mul.a);
        seconds.insert(mul.b);
    }
    // Seeing both {0,0} and {10,0} shows that the addition bounds are inclusive at both ends.
    EXPECT_TRUE(additions.count({0, 0}));
    EXPECT_TRUE(additions.count({10, 0}));
    // With a table maximum of 2, the first factor takes exactly 0, 1 and 2, while the second
    // factor covers all 11 values from 0 to 10.
    EXPECT_EQ(tables, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(seconds.size(), 11u);
    EXPECT_EQ(*seconds.rbegin(), 10);

    // A negative maximum that reaches the draw gives 0 + 0 instead of a draw that never ends.
    Settings broken = only(Addition, -1);
    // only(Addition, -1) goes around readMaximum, so drawQuestion itself has to cope with a
    // negative maximum.
    const Question q = drawQuestion(Addition, broken, false);
    EXPECT_EQ(q.text(), u("0+0"));
    pim::setRandomSource(nullptr);
}

TEST(TablinoRules, TheDrawOrderOfOperationsAndOperands) {
    Settings s;
    s.count = 2;
    s.operations = {true, false, true};
    s.additionMax = 10;
    s.tableMax = 3;
    // Subtraction is drawn first and drawn again; addition 4 + 9 is over 10, so b is drawn again (3).
    pim::ScriptedRandom source(draws({{1, 3}, {0, 3}, {4, 11}, {9, 11}, {3, 11},
                                      // then a multiplication 2 x 7
                                      {2, 3}, {2, 4}, {7, 11}}));
    // Each scripted pair is a value and the size of its range. The operation is drawn among 3,
    // each addend among 11 (0 to 10), and the table among tableMax + 1 = 4.
    pim::setRandomSource(&source);
    Game g;
    g.configure(s);
    g.start();
    EXPECT_EQ(g.ask().text(), u("4+3"));
    EXPECT_EQ(g.question().result, 7);
    g.judge(u("7"));
    ASSERT_TRUE(g.nextQuestion());
    EXPECT_EQ(g.ask().text(), u("2x7"));
    EXPECT_EQ(g.question().result, 14);
    // Eight values used shows that nothing else is drawn: two operation draws and three operand
    // draws for the addition, then three draws for the multiplication.
    EXPECT_EQ(source.used(), 8);
    pim::setRandomSource(nullptr);
}

TEST(TablinoRules, JudgingAnAnswer) {
    // Each case gives the text in the box, whether the limit ran out first, and the expected
    // verdict, feedback, recorded answer and pause.
    struct Case {
        const char* what;
        const char* box;
        bool timedOut;
        bool right;
        const char* feedback;
        const char* recorded;
        int pause;
    };
    // The question is 7x3.
    const Case cases[] = {
        {"right", "21", false, true, "Bravo!", "21", 2000},
        {"wrong", "20", false, false, "Erreur! C'était 21", "20", 4000},
        {"empty box and Enter", "", false, false, "Trop lent! C'était 21", "", 4000},
        {"time out with an empty box", "", true, false, "Trop lent! C'était 21", "", 4000},
        {"typed but not confirmed: right when the time runs out", "21", true, true, "Bravo!", "21", 2000},
        {"typed but not confirmed: wrong when the time runs out", "2", true, false, "Erreur! C'était 21", "2", 4000},
    };
    for (const Case& c : cases) {
        // The draws give a multiplication, table 7 out of 8 (0 to 7, since tableMax is 7), and a
        // second factor of 3, so every case judges 7x3 = 21.
        pim::ScriptedRandom source(draws({{2, 3}, {7, 8}, {3, 11}}));
        pim::setRandomSource(&source);
        Game g;
        g.configure(only(Multiplication, 7));
        g.start();
        // Records hold the abandon feedback as soon as the game starts, and judging replaces it.
        EXPECT_EQ(g.records()[0].feedback, u("Abandon"));
        ASSERT_EQ(g.ask().text(), u("7x3"));
        // markTimedOut stands in for the limit timer running out; judging clears the flag again,
        // as checked below.
        if (c.timedOut)
            g.markTimedOut();
        // After a time-out, text in the box is still judged as an answer; only an empty box gives
        // the too-slow feedback. A right answer pauses 2000 ms and any other outcome pauses 4000
        // ms.
        const auto j = g.judge(u(c.box));
        ASSERT_TRUE(j.has_value()) << c.what;
        EXPECT_EQ(j->right, c.right) << c.what;
        EXPECT_EQ(j->feedback, u(c.feedback)) << c.what;
        EXPECT_EQ(j->pauseMs, c.pause) << c.what;
        EXPECT_EQ(g.score(), c.right ? 1 : 0) << c.what;
        EXPECT_FALSE(g.timedOut()) << c.what;
        EXPECT_EQ(g.records()[0].text, u("7x3"));
        EXPECT_EQ(g.records()[0].answer, u(c.recorded)) << c.what;
        EXPECT_EQ(g.records()[0].feedback, u(c.feedback)) << c.what;
        // A question is judged once: a second Enter changes nothing.
        EXPECT_FALSE(g.judge(u("21")).has_value()) << c.what;
        EXPECT_EQ(g.score(), c.right ? 1 : 0) << c.what;
    }
    pim::setRandomSource(nullptr);
}

TEST(TablinoRules, ATrackedGameAsksOnlyItsTable) {
    pim::SeededRandom seeded(5);
    pim::setRandomSource(&seeded);
    Game g;
    // The second argument is the pupil's success count. Passing it makes the game tracked, and
    // trackingLevel(3) sets table 5 and five seconds whatever the addition-only settings say.
    g.configure(only(Addition), 3.0);   // three games won: table 5, 5 seconds
    EXPECT_TRUE(g.tracked());
    EXPECT_EQ(g.table(), 5);
    EXPECT_EQ(g.limit().countdown, 5);
    g.start();
    // kQuestions right answers in a row make a game that is both over and won.
    for (int i = 0; i < kQuestions; ++i) {
        const Question& q = g.ask();
        EXPECT_EQ(q.operation, Multiplication);
        EXPECT_EQ(q.a, 5);
        g.judge(QString::number(q.result));
        g.nextQuestion();
    }
    EXPECT_TRUE(g.over());
    EXPECT_TRUE(g.won());

    // From 16 games won every question draws its table from 0 to 11.
    g.configure(only(Addition), 17.0);
    EXPECT_EQ(g.limit().countdown, 2);
    g.start();
    std::set<int> tables;
    for (int i = 0; i < 400; ++i)
        tables.insert(g.ask().a);
    EXPECT_EQ(tables.size(), 12u);
    EXPECT_EQ(*tables.rbegin(), 11);
    pim::setRandomSource(nullptr);
}

TEST(TablinoRules, TheResultsSheet) {
    SheetData d;
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(14, 5, 9));
    d.count = 1;
    d.timeOption = FiveSeconds;
    for (int i = 0; i < kQuestions; ++i)
        d.records[size_t(i)] = {QStringLiteral("%1x3").arg(i), QString::number(3 * i), u("Bravo!")};
    d.records[4] = {u("4x3"), QString(), u("Trop lent! C'était 12")};
    d.score = 9;
    // A rule of 48 dashes frames the column header and follows every question row.
    const QString rule(48, QLatin1Char('-'));
    // The expected layout is a blank line; the name padded to 28 columns followed by the date and
    // time; the activity name; the count line at index 6 and the time line at index 7; then the
    // header in columns of 12.
    QStringList expected = {QString(),
                            u("Léa").leftJustified(28, QLatin1Char(' ')) + u("05 03 2004 14:05:09"),
                            QString(),
                            u("Tablino"),
                            QString(),
                            QString(),
                            u("Tu dois effectuer 1 opération."),
                            u("Tu disposes d'un temps de réponse limité à 5 secondes."),
                            QString(),
                            rule,
                            u("Opération").leftJustified(12, QLatin1Char(' ')) + u("Réponse").leftJustified(12, QLatin1Char(' ')) + u("Evaluation"),
                            rule};
    for (int i = 0; i < kQuestions; ++i) {
        const auto& r = d.records[size_t(i)];
        expected << r.text.leftJustified(12, QLatin1Char(' ')) + r.answer.leftJustified(12, QLatin1Char(' ')) + r.feedback
                 << rule;
    }
    // The closing line puts one star per success between two runs of ten dashes, so 9 successes
    // give 9 stars.
    expected << QString() << u("Tu as réussi 9 fois sur 10.") << u("----------*********----------");
    const pim::PrintDocument doc = resultsSheet(d);
    EXPECT_EQ(doc.lines(), expected);
    // Every printed item must use the same family and size.
    for (const auto& item : doc.items()) {
        EXPECT_EQ(item.family, u("MS Sans Serif"));
        EXPECT_EQ(item.pointSize, 12);
    }

    // Tracked: the table line and the pupil's numbers; several operations say so in the plural.
    d.tracked = true;
    d.pupil.passages = 4;
    d.pupil.successes = 2;
    d.timeOption = TenSeconds;
    QStringList tracked = expected;
    // In tracked mode, index 6 names the multiplication table instead of the operation count.
    tracked[6] = u("Table de multiplication");
    tracked[7] = u("Tu disposes d'un temps de réponse limité à 10 secondes.");
    // Both inserts go at index 8, so the passages line, inserted second, ends up before the
    // successes line.
    tracked.insert(8, u("Nombre de réussites à ce jeu: 2"));
    tracked.insert(8, u("Nombre de passages à ce jeu : 4"));
    EXPECT_EQ(resultsSheet(d).lines(), tracked);
    d.tracked = false;
    d.count = 3;
    d.timeOption = Unlimited;
    EXPECT_EQ(resultsSheet(d).lines().value(6), u("Tu dois effectuer 3 opérations."));
    EXPECT_EQ(resultsSheet(d).lines().value(7), u("Tu disposes d'un temps de réponse illimité."));
}

// missingInstalledFiles is called twice: once for the check and once to list the missing paths in
// the failure message.
TEST(TablinoRules, EverySoundIsInstalled) {
    EXPECT_TRUE(pim::test::missingInstalledFiles({u("sontabl/tablm.wav"), u("bip.wav")}).isEmpty())
        << pim::test::missingInstalledFiles({u("sontabl/tablm.wav"), u("bip.wav")}).join(u(", ")).toStdString();
}

TEST(TablinoRules, ThePicturesAreDrawn) {
    registerPictures();
    // The list holds the tap in both states, the glass, the wall, and one water picture for each
    // level from 1 to kQuestions.
    QStringList names = {tapPicture(false), tapPicture(true), glassPicture(), wallPicture()};
    for (int level = 1; level <= kQuestions; ++level)
        names << waterPicture(level);
    for (const QString& name : names) {
        ASSERT_TRUE(pim::hasPicture(name)) << name.toStdString();
        const QImage img = pim::picture(name, QSize(60, 120)).toImage();
        // Counts pixels with any opacity. Each picture must paint more than a tenth of a 60 by 120
        // area, that is over 720 pixels, so an empty or nearly empty drawing fails.
        int painted = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                painted += qAlpha(img.pixel(x, y)) > 0;
        EXPECT_GT(painted, 60 * 120 / 10) << name.toStdString();
    }
    // The open tap pours water: blue below its spout, where the closed tap leaves nothing.
    const QImage closed = pim::picture(tapPicture(false), QSize(80, 200)).toImage();
    const QImage open = pim::picture(tapPicture(true), QSize(80, 200)).toImage();
    EXPECT_EQ(qAlpha(closed.pixel(29, 180)), 0);
    EXPECT_GT(qBlue(open.pixel(29, 180)), 180);
}

// ---- The windows ----

TEST_F(TablinoTest, TheMenuStepsFromTheNumberOfOperationsToTheGame) {
    pim::openMenuWindow();
    // A QPointer is used because choosing a time may delete the menu; the pointer then reads null
    // instead of dangling.
    QPointer<MenuWindow> menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Tablino Version 4.0"));
    EXPECT_EQ(menu->label()->objectName(), u("e1"));
    EXPECT_EQ(menu->label()->text(), u("Jouer avec:"));
    EXPECT_EQ(menu->defaultButton(), menu->countButton(0));
    const char* captions[] = {"&1 Opération", "&2 Opérations", "&3 Opérations"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->findChild<QPushButton*>(QStringLiteral("c1(%1)").arg(i)), menu->countButton(i));
        EXPECT_EQ(menu->countButton(i)->text(), u(captions[i]));
        EXPECT_TRUE(menu->countButton(i)->isVisible());
    }
    // At first only the count buttons show; the operations frame and the time buttons appear in
    // later steps.
    EXPECT_FALSE(menu->operationsFrame()->isVisible());
    for (int j = 0; j < 4; ++j)
        EXPECT_FALSE(menu->timeButton(j)->isVisible());

    // Two operations: three boxes ticked, then one, are refused with a beep and the message.
    menu->countButton(1)->click();
    EXPECT_EQ(menu->label()->text(), u("Choisir 2 opérations:"));
    ASSERT_TRUE(menu->operationsFrame()->isVisible());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(menu->countButton(i)->isVisible());
    // Three clicks tick every box.
    for (int i = 0; i < 3; ++i)
        menu->operationBox(i)->click();
    // In the first pass, all three boxes are ticked for two operations. The second pass unticks
    // boxes 0 and 2, leaving subtraction alone. Each OK must show the warning, beep once and keep
    // the frame open.
    for (int ticked : {3, 1}) {
        if (ticked == 1) {
            menu->operationBox(0)->click();
            menu->operationBox(2)->click();
        }
        // The harness answers the expected dialogs in order. The returned text is what the dialog
        // gives back, which is empty for a message box.
        dialogs.expect([](const ShownBox& b) {
            EXPECT_EQ(b.text, u("Nombre d'opérations incorrect"));
            EXPECT_EQ(b.title, u("ERREUR"));
            EXPECT_EQ(b.message.icon, pim::MessageIcon::Warning);
            return QString();
        });
        const int beeps = beeper.beeps();
        menu->okButton()->click();
        EXPECT_EQ(beeper.beeps(), beeps + 1) << ticked;
        EXPECT_TRUE(menu->operationsFrame()->isVisible()) << ticked;
    }
    // Subtractions and multiplications: their maxima in order; a negative table becomes 0.
    menu->operationBox(2)->click();
    dialogs.expect([](const ShownBox& b) {
        EXPECT_EQ(b.text, u("Valeur maximale du premier terme"));
        EXPECT_EQ(b.title, u("Soustractions"));
        return u("20");
    });
    dialogs.expect([](const ShownBox& b) {
        EXPECT_EQ(b.text, u("Table maximale "));
        EXPECT_EQ(b.title, u("Multiplications"));
        return u("-1");
    });
    menu->okButton()->click();
    EXPECT_FALSE(menu->operationsFrame()->isVisible());
    EXPECT_EQ(settings().operations, (std::array<bool, 3>{false, true, true}));
    EXPECT_EQ(settings().subtractionMax, 20);
    EXPECT_EQ(settings().tableMax, 0);
    EXPECT_EQ(menu->label()->text(), u("Choisir le temps de réponse:"));
    const char* times[] = {"&Illimité", "10 &Secondes", "5 S&econdes", "2 Se&condes"};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(menu->findChild<QPushButton*>(QStringLiteral("tp(%1)").arg(j)), menu->timeButton(j));
        EXPECT_EQ(menu->timeButton(j)->text(), u(times[j]));
        EXPECT_TRUE(menu->timeButton(j)->isVisible());
    }
    // Choosing two seconds opens the game window; once events are processed, the menu is hidden or
    // deleted.
    menu->timeButton(3)->click();
    QApplication::processEvents();
    EXPECT_TRUE(menu.isNull() || !menu->isVisible());
    auto* game = findWindow<GameWindow>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(settings().timeOption, TwoSeconds);
    EXPECT_TRUE(game->startButton()->isEnabled());

    // Three operations ask the three maxima at once.
    game->backToMenu();
    QApplication::processEvents();
    menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // With three operations there is nothing to choose, so the frame is skipped and the three
    // maxima are asked at once: addition, subtraction, then table.
    dialogs.expectInput(u("12"));
    dialogs.expectInput(u("9"));
    dialogs.expectInput(u("4"));
    menu->countButton(2)->click();
    EXPECT_FALSE(menu->operationsFrame()->isVisible());
    EXPECT_EQ(settings().operations, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(settings().additionMax, 12);
    EXPECT_EQ(settings().subtractionMax, 9);
    EXPECT_EQ(settings().tableMax, 4);
    EXPECT_TRUE(menu->timeButton(0)->isVisible());
}

TEST_F(TablinoTest, ATimedGameToItsEndWithThePrinterOn) {
    // Addition and multiplication are ticked for a count of two, so no subtraction may appear.
    Settings s;
    s.count = 2;
    s.operations = {true, false, true};
    s.additionMax = 10;
    s.tableMax = 3;
    s.timeOption = FiveSeconds;
    // With this printer option set, the finished game sends exactly one sheet to the fake printer.
    pim::app().printerOption = 6;
    GameWindow* w = openGame(s);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Tablino Version 4.0"));
    EXPECT_TRUE(w->startButton()->isEnabled());
    EXPECT_FALSE(w->answerBox()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_EQ(w->abandonButton()->text(), u("&Abandonner"));
    EXPECT_EQ(w->abandonButton()->font().family(), u("Arial"));
    EXPECT_TRUE(w->abandonButton()->font().bold());
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());   // the way back before a first game
    EXPECT_TRUE(sound.played().empty());
    // Before any game, every glass is hidden and the closed tap is shown.
    for (int level = 1; level <= kQuestions; ++level)
        EXPECT_FALSE(w->glass(level)->isVisible());
    EXPECT_TRUE(w->tap(0)->isVisible());
    EXPECT_FALSE(w->tap(1)->isVisible());

    // With the printer on, starting asks for the pupil's name, which heads the sheet.
    dialogs.expect([](const ShownBox& b) {
        EXPECT_EQ(b.text, u("Ecris ton prénom:"));
        EXPECT_EQ(b.title, u("Bonjour !"));
        return u("Léa");
    });
    w->startButton()->click();
    EXPECT_FALSE(w->startButton()->isEnabled());
    EXPECT_FALSE(w->menuButton()->isVisible());
    // The instruction, played to its end before the first question.
    ASSERT_EQ(sound.played().size(), 1u);
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("sontabl/tablm.wav")));
    EXPECT_TRUE(sound.played()[0].wait);

    int expectedScore = 0;
    QString slowFeedback;
    // Each turn checks the question display, then takes one of four answer paths: question 3
    // wrong, question 5 unanswered, question 7 typed without Enter, and the rest right. That makes
    // 8 won out of 10.
    for (int n = 1; n <= kQuestions; ++n) {
        SCOPED_TRACE(n);
        const Question q = w->game().question();
        EXPECT_EQ(w->term(0)->text(), QString::number(q.a));
        EXPECT_EQ(w->term(1)->text(), operatorSymbol(q.operation));
        EXPECT_EQ(w->term(2)->text(), QString::number(q.b));
        EXPECT_EQ(w->term(3)->text(), u("="));
        EXPECT_NE(q.operation, Subtraction);
        EXPECT_TRUE(w->answerBox()->isVisible());
        EXPECT_TRUE(w->answerBox()->text().isEmpty());
        EXPECT_TRUE(w->abandonButton()->isVisible());
        EXPECT_FALSE(w->feedback()->isVisible());
        // The countdown starts at 5 and the limit at 6000 ms, one second more.
        EXPECT_EQ(w->countdown()->text(), u("5"));
        EXPECT_EQ(w->limitTimer()->interval(), 6000);
        EXPECT_TRUE(w->clock()->isActive());
        const QString result = QString::number(q.result);
        if (n == 3) {
            // Wrong: six beeps, the right result shown, a longer pause.
            type(w, result + u("1"));
            EXPECT_EQ(w->feedback()->text(), u("Erreur! C'était ") + result);
            // The beeper keeps the beep count of each run; a wrong answer beeps six times.
            EXPECT_EQ(beeper.runs().back(), 6);
            EXPECT_EQ(w->nextTimer()->interval(), 4000);
        } else if (n == 5) {
            // No answer: the countdown stops at 0, then the time runs out.
            for (int left = 4; left >= 0; --left) {
                ASSERT_TRUE(w->clock()->fire());
                EXPECT_EQ(w->countdown()->text(), QString::number(left));
            }
            EXPECT_FALSE(w->clock()->isActive());
            EXPECT_FALSE(w->clock()->fire());
            ASSERT_TRUE(w->limitTimer()->fire());
            EXPECT_EQ(w->countdown()->text(), u("0"));
            EXPECT_EQ(w->feedback()->text(), u("Trop lent! C'était ") + result);
            slowFeedback = w->feedback()->text();
        } else if (n == 7) {
            // Typed but not confirmed: judged when the time runs out.
            type(w, result, false);
            ASSERT_TRUE(w->limitTimer()->fire());
            EXPECT_EQ(w->feedback()->text(), u("Bravo!"));
            ++expectedScore;
        } else {
            type(w, result);
            EXPECT_EQ(w->feedback()->text(), u("Bravo!"));
            EXPECT_EQ(w->nextTimer()->interval(), 2000);
            ++expectedScore;
        }
        EXPECT_TRUE(w->feedback()->isVisible());
        EXPECT_FALSE(w->abandonButton()->isVisible());
        EXPECT_FALSE(w->limitTimer()->isActive());
        EXPECT_FALSE(w->clock()->isActive());
        EXPECT_EQ(w->game().score(), expectedScore);
        for (int level = 1; level <= kQuestions; ++level)
            EXPECT_EQ(w->glass(level)->isVisible(), level <= expectedScore) << level;
        // After a right answer the tap shows open until the tap timer closes it again.
        if (w->feedback()->text() == u("Bravo!")) {
            EXPECT_TRUE(w->tap(1)->isVisible());
            EXPECT_FALSE(w->tap(0)->isVisible());
            ASSERT_TRUE(w->tapTimer()->fire());
            EXPECT_TRUE(w->tap(0)->isVisible());
            EXPECT_FALSE(w->tap(1)->isVisible());
        }
        // The turn is decided: another Enter judges nothing more.
        type(w, u("0"));
        EXPECT_EQ(w->game().score(), expectedScore);
        ASSERT_TRUE(w->nextTimer()->fire());
    }
    EXPECT_EQ(w->feedback()->text(), u("Fin de la partie"));
    // At the end, the countdown label shows the score.
    EXPECT_EQ(w->countdown()->text(), QString::number(expectedScore));
    EXPECT_FALSE(anyGameTimerActive(w));
    EXPECT_FALSE(w->answerBox()->isEnabled());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_TRUE(programs.started().empty());   // no reward in this program

    // The header fills indices 0 to 11 and each question takes a row and a rule, so question 5's
    // row is at 12 + 2 × 4 = 20. With no answer, its text is padded to 24 columns, 12 for each of
    // the first two columns.
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines.value(1).startsWith(u("Léa ")));
    EXPECT_EQ(lines.value(6), u("Tu dois effectuer 2 opérations."));
    EXPECT_EQ(lines.value(7), u("Tu disposes d'un temps de réponse limité à 5 secondes."));
    // Question 5 ran out of time: no answer on its row.
    EXPECT_EQ(lines.value(20), w->game().records()[4].text.leftJustified(24, QLatin1Char(' ')) + slowFeedback);
    EXPECT_EQ(lines.value(lines.size() - 2), u("Tu as réussi 8 fois sur 10."));
    // 8 successes give 8 stars.
    EXPECT_EQ(lines.last(), u("----------********----------"));

    // "&Rejouer" gives "&Commencer" back; the next game asks the name again. An empty name abandons
    // it before its first question, and the glass is empty again: the water was the last game's.
    w->rejouerButton()->click();
    EXPECT_TRUE(w->startButton()->isEnabled());
    // An empty name abandons the game before its first question.
    dialogs.expectInput(QString());
    w->startButton()->click();
    EXPECT_EQ(w->feedback()->text(), u("Abandon"));
    EXPECT_EQ(w->countdown()->text(), u("0"));
    for (int level = 1; level <= kQuestions; ++level)
        EXPECT_FALSE(w->glass(level)->isVisible()) << level;
    // The abandoned game prints nothing, so there is still only one document.
    EXPECT_EQ(printer.documents().size(), 1u);
    w->rejouerButton()->click();
    dialogs.expectInput(u("Léa"));
    w->startButton()->click();
    EXPECT_EQ(w->game().questionNumber(), 1);
    EXPECT_EQ(w->game().score(), 0);
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    for (int level = 1; level <= kQuestions; ++level)
        EXPECT_FALSE(w->glass(level)->isVisible());
}

TEST_F(TablinoTest, WithoutATimeLimitAQuestionWaitsForEnter) {
    // With default settings there is no time limit, and with neither printer nor tracking option
    // set, starting asks for no name.
    GameWindow* w = openGame(only(Subtraction, 9));
    ASSERT_NE(w, nullptr);
    w->startButton()->click();   // neither option on: no name asked
    EXPECT_TRUE(w->game().question().operation == Subtraction);
    EXPECT_TRUE(w->countdown()->text().isEmpty());
    EXPECT_FALSE(w->clock()->isActive());
    EXPECT_FALSE(w->limitTimer()->isActive());
    type(w, QString::number(w->game().question().result));
    EXPECT_EQ(w->feedback()->text(), u("Bravo!"));
    ASSERT_TRUE(w->nextTimer()->fire());
    EXPECT_EQ(w->game().questionNumber(), 2);

    // The ear plays the instruction to its end and rests until MINSON fires.
    ASSERT_TRUE(w->minson()->fire());
    EXPECT_EQ(w->minson()->interval(), 2000);
    const size_t before = sound.played().size();
    w->ear()->click();
    w->ear()->click();
    ASSERT_EQ(sound.played().size(), before + 1);
    EXPECT_TRUE(sound.played().back().wait);
    EXPECT_TRUE(sound.played().back().path.endsWith(u("sontabl/tablm.wav")));
    ASSERT_TRUE(w->minson()->fire());
    EXPECT_TRUE(w->ear()->isEnabled());
}

TEST_F(TablinoTest, AnAbandonStopsEveryTimerAndRecordsNothing) {
    // An evaluation file with one pupil; its bytes are kept to prove that neither kind of abandon
    // writes to it.
    const QString file = tempPath(u("classe.tbn"));
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 2, 4, 3, 1}}));
    const QByteArray before = pim::test::readBytes(file);
    // Both passes check the same state: abandoning by an empty name, and abandoning mid-game with
    // the button.
    for (const bool emptyName : {true, false}) {
        SCOPED_TRACE(emptyName ? "empty name" : "Abandonner");
        pim::app().printerOption = 6;
        // With tracking on, the game window asks for the evaluation file as it opens, and
        // expectFile answers it.
        pim::app().trackingOption = 1;
        dialogs.expectFile(file);
        GameWindow* w = openGame(only(Multiplication, 5));
        ASSERT_NE(w, nullptr);
        if (emptyName) {
            dialogs.expectInput(QString());
            w->startButton()->click();
        } else {
            dialogs.expectInput(u("Paul"));
            w->startButton()->click();
            answerRight(w);
            // Abandoned while the second question counts down.
            ASSERT_TRUE(w->clock()->isActive());
            ASSERT_TRUE(w->limitTimer()->isActive());
            // The abandon comes while the second question counts down; the countdown label then
            // shows the score, 1.
            w->abandonButton()->click();
            EXPECT_EQ(w->countdown()->text(), u("1"));
        }
        EXPECT_EQ(w->feedback()->text(), u("Abandon"));
        EXPECT_TRUE(w->feedback()->isVisible());
        EXPECT_FALSE(anyGameTimerActive(w));
        // Stopped timers report false when fired, so no late judging or next question can follow
        // the abandon.
        EXPECT_FALSE(w->limitTimer()->fire());
        EXPECT_FALSE(w->nextTimer()->fire());
        EXPECT_FALSE(w->answerBox()->isEnabled());
        EXPECT_TRUE(w->rejouerButton()->isVisible());
        EXPECT_TRUE(w->menuButton()->isVisible());
        EXPECT_FALSE(w->abandonButton()->isVisible());
        EXPECT_TRUE(printer.documents().empty());
        EXPECT_EQ(pim::test::readBytes(file), before);
        // The window is unloaded and events are processed so that the next pass opens a fresh one.
        w->unload();
        QApplication::processEvents();
    }
}

TEST_F(TablinoTest, ATrackedGameFromTheFileBackToIt) {
    const QString file = tempPath(u("classe.tbn"));
    // The second pupil's record ends in 3, and the game below uses table 5 with five seconds,
    // which is what trackingLevel(3) gives.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 2, 4, 3, 1}, {u("Léa"), 0, 7, 6, 3}}));
    pim::app().trackingOption = 1;

    // The menu in tracking mode: its heading opens the game and the file dialog.
    dialogs.expect([](const ShownBox& b) {
        EXPECT_EQ(b.text, u("Voulez-vous continuer dans ce mode"));
        EXPECT_EQ(b.title, u("Vous êtes en mode évaluation"));
        return u("Yes");
    });
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label()->text(), u(" Cliquez ici pour jouer"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(menu->countButton(i)->isVisible());
    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Open);
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.tbn"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.tbn|*.tbn"));
        // The path is returned without an extension, and evalPath shows ".tbn" appended.
        return tempPath(u("classe"));   // the extension is forced
    });
    menu->label()->clicked();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(pim::app().evalPath, file);

    // Three games won: table 5 with 5 seconds, whatever the menu chose.
    settings() = only(Addition);
    // A name not in the file is asked again. Matching ignores case: a lower-case name finds the
    // entry, and later an upper-case one does too.
    dialogs.expectInput(u("Lucas"));   // not in the file: asked again
    dialogs.expectInput(u("léa"));
    w->startButton()->click();
    EXPECT_EQ(w->game().table(), 5);
    EXPECT_EQ(w->countdown()->text(), u("5"));
    EXPECT_EQ(w->limitTimer()->interval(), 6000);
    for (int n = 1; n <= kQuestions; ++n) {
        EXPECT_EQ(w->term(0)->text(), u("5"));
        EXPECT_EQ(w->term(1)->text(), u("x"));
        answerRight(w);
    }
    // Ten right answers leave the score, 10, in the countdown label.
    EXPECT_EQ(w->countdown()->text(), u("10"));
    const pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.records.size(), 2u);
    // The first record is untouched. The one played changes from {0,7,6,3} to {5,10,7,4}: the
    // table 5 and the score 10 are stored, and after a won game the third and last fields each
    // rise by one.
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 2, 4, 3, 1}));
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 5, 10, 7, 4}));
    EXPECT_TRUE(programs.started().empty());
    EXPECT_TRUE(printer.documents().empty());

    // Four games won now: table 3 with 10 seconds; a lost game counts a passage only.
    w->rejouerButton()->click();
    dialogs.expectInput(u("LÉA"));
    w->startButton()->click();
    EXPECT_EQ(w->game().table(), 3);
    EXPECT_EQ(w->countdown()->text(), u("10"));
    EXPECT_EQ(w->limitTimer()->interval(), 11000);
    for (int n = 1; n <= kQuestions; ++n) {
        EXPECT_EQ(w->term(0)->text(), u("3"));
        if (n == 1) {
            // The first question lets the limit run out on an empty box, then the pause ends; the
            // game finishes at 9 of 10, which is not a win.
            ASSERT_TRUE(w->limitTimer()->fire());
            ASSERT_TRUE(w->nextTimer()->fire());
        } else {
            answerRight(w);
        }
    }
    const pim::EvalReadResult after = pim::readEvaluationFile(file);
    ASSERT_TRUE(after.ok);
    // After the lost game the table is 3 and the score 9; the third field rises to 8 while the
    // last stays at 4.
    EXPECT_EQ(after.records[1], (pim::EvalRecord{u("Léa"), 3, 9, 8, 4}));
}

TEST_F(TablinoTest, TheSettingsWindowTakesTheMenusPlace) {
    // The cases cover OK without tracking, OK with tracking ticked, and cancel after ticking both
    // boxes.
    struct Case { const char* what; bool tracking; bool cancel; };
    const Case cases[] = {{"OK without tracking", false, false},
                          {"OK with tracking", true, false},
                          {"Annuler", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both options are reset on each pass, because the settings window changes them.
        pim::app().printerOption = 0;
        pim::app().trackingOption = 0;
        pim::openMenuWindow();
        QPointer<MenuWindow> menu = findWindow<MenuWindow>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->action(u("Parametres"))->text(), u("&Paramètres de jeu"));
        // The action unloads the menu and opens the settings window in its place.
        menu->action(u("Parametres"))->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(menu.isNull() || !menu->isVisible());   // unloaded
        auto* options = findWindow<pim::OptionsWindow>();
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->windowTitle(), u("Choisir les options désirées"));
        ASSERT_NE(options->trackingBox(), nullptr);
        EXPECT_EQ(options->trackingBox()->text(), u("Evaluation et suivi automatique des élèves: Tables de multiplication"));
        // Widened for that caption, the window keeps its frame and its two buttons centred.
        auto* frame = options->findChild<QWidget*>(u("Frame1"));
        ASSERT_NE(frame, nullptr);
        const QRect box = frame->geometry();
        // The frame is centred when its left and right edges add up to the client width minus one,
        // within 2 pixels. The centres of the two buttons must average to the frame's centre.
        EXPECT_NEAR(box.left() + box.right(), options->client()->width() - 1, 2);
        EXPECT_NEAR(options->okButton()->geometry().center().x() + options->cancelButton()->geometry().center().x(),
                    2 * box.center().x(), 2);
        // The printer box takes effect at once, setting printerOption to 6 before OK; cancelling
        // must restore 0.
        options->printerBox()->click();
        EXPECT_EQ(pim::app().printerOption, 6);
        if (c.tracking)
            options->trackingBox()->click();
        // OK with tracking opens the game window, which asks for a file. The empty path cancels
        // it, and a message box follows.
        if (c.tracking && !c.cancel)
            dialogs.expectFile(QString());   // the game window asks for the file; cancelled
        if (c.tracking && !c.cancel)
            dialogs.expectMessage();          // "Fichier introuvable"
        if (c.cancel)
            options->cancelButton()->click();
        else
            options->okButton()->click();
        QApplication::processEvents();
        EXPECT_EQ(findWindow<pim::OptionsWindow>(), nullptr);
        if (c.cancel) {
            EXPECT_EQ(pim::app().printerOption, 0);
            EXPECT_EQ(pim::app().trackingOption, 0);
        }
        auto* fresh = findWindow<MenuWindow>();
        auto* game = findWindow<GameWindow>();
        // Counts visible menus: none when tracking leads straight to the game, and one otherwise.
        int menus = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            menus += qobject_cast<MenuWindow*>(top) && top->isVisible();
        EXPECT_EQ(menus, c.tracking && !c.cancel ? 0 : 1);
        if (c.tracking && !c.cancel) {
            EXPECT_EQ(fresh, nullptr);
            ASSERT_NE(game, nullptr);
            game->unload();
        } else {
            ASSERT_NE(fresh, nullptr);
            EXPECT_EQ(fresh->label()->text(), u("Jouer avec:"));
            EXPECT_TRUE(fresh->countButton(0)->isVisible());
            EXPECT_EQ(game, nullptr);
            fresh->unload();
        }
        QApplication::processEvents();
    }
}

TEST_F(TablinoTest, TheHelpWindowsSayWhatTheGameIs) {
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // The rules window lists the objectives and the settings a teacher can choose.
    menu->action(u("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    const QStringList texts = rules->page()->texts();
    for (const char* t : {"Objectifs:", "mathématiques.", "Tablino", "Trouver le résultat de l'opération affichée",
                          "- le nombre d'opérations", "- la ou les opérations choisies"})
        EXPECT_TRUE(texts.contains(u(t))) << t;
    EXPECT_TRUE(texts.contains(u("- la difficulté")));
    EXPECT_TRUE(texts.contains(u("- si vous utilisez une imprimante")));
    // Exactly one line of the rules mentions the ear.
    EXPECT_TRUE(texts.filter(u("oreille")).size() == 1);
    rules->unload();
    QApplication::processEvents();
    menu->action(u("Suivi"))->trigger();
    auto* info = findWindow<pim::TrackingInfoWindow>();
    ASSERT_NE(info, nullptr);
    // The tracking page shows the first line of the progression text.
    EXPECT_TRUE(info->page()->texts().contains(progressionLines().value(0)));
    info->unload();
}
