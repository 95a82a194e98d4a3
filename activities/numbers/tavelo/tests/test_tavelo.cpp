// Tavelo: the rules of its games with a seeded source, its windows played through their controls with
// fired timers and scripted dialogs, the prize window and the results sheet, and the mended faults (a
// box judged once, an empty answer never right, an ordering with an empty slot never right, an abandon
// that stops every timer and answers nothing more).
#include "game.h"
#include "menuwindow.h"
#include "windows.h"

#include "activitytest.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <set>

using namespace tavelo;
using pim::test::findWindow;
using pim::test::u;

namespace {

class TaveloTest : public pim::test::ActivityTest {
protected:
    // The fixture hands the shell the activity name, a factory for the menu, a factory for the
    // game window and the picture registration, so each test can open real Tavelo windows.
    TaveloTest()
        : ActivityTest({QStringLiteral("tavelo"), [] { return new tavelo::MenuWindow; },
                        [] { return tavelo::makeGameWindow(); }, registerPictures}) {}
    // resetState clears what the previous test left in the shared state, then the limit is set to
    // 5 so that a test which does not set its own limit starts from the same value.
    void SetUp() override {
        ActivityTest::SetUp();
        resetState();
        state().numberLimit = 5;
    }
    // Every window is closed before the base teardown, so a prize or settings window left open
    // here is never returned by findWindow in the next test.
    void TearDown() override {
        pim::test::closeAllWindows();
        ActivityTest::TearDown();
    }
    // The game choice and the limit are written before openGameWindow because the window reads
    // them as it opens; the result is null when no window of type W was opened, which the tests
    // check with ASSERT_NE.
    template <class W>
    W* open(int choice, int limit) {
        state().gameChoice = choice;
        state().numberLimit = limit;
        pim::openGameWindow();
        return findWindow<W>();
    }
    // Setting the text alone does not judge a box; the Return key does, as when a pupil validates,
    // so the same helper serves the sequence boxes, the cars boxes and the answer fields.
    static void type(NumberBox* b, const QString& text) {
        b->setText(text);
        QTest::keyClick(b, Qt::Key_Return);
    }
};

// ---- Rules ----

TEST_F(TaveloTest, WritingTheSequenceShowsTheStartAndAsksTheRest) {
    // m is the limit and start the last number shown. The cases pin start at 0 up to a limit of 9
    // and at m minus 10 above, e.g. 19 gives 9 and 99 gives 89.
    struct Case { int m; int start; };
    for (const Case c : {Case{5, 0}, Case{9, 0}, Case{19, 9}, Case{99, 89}}) {
        SCOPED_TRACE(c.m);
        SequenceGame g;
        g.start(false, c.m);
        ASSERT_TRUE(g.nextExercise());
        EXPECT_EQ(g.start(), c.start);
        for (int i = 0; i < 100; ++i) {
            // For m = 19: boxes 0 to 19 are shown and 20 onward hidden, boxes 10 to 19 are
            // enabled, and only 0 to 9 carry their digits.
            EXPECT_EQ(g.shown(i), i <= c.m);
            EXPECT_EQ(g.enabled(i), i > c.start && i <= c.m) << i;
            EXPECT_EQ(g.shownText(i), i <= c.start ? QString::number(i) : QString()) << i;
        }
        // The question holds two spaces before the start number, unlike the cars question, which
        // has one.
        EXPECT_EQ(state().table[0].question, u("A partir de  ") + QString::number(c.start));
    }
}

TEST_F(TaveloTest, TheHolesAreDrawnAmongTheNumbersBelowTheLimit) {
    struct Case { int m; int k; };
    // holeCount rises with the limit and stops at 8, e.g. 9 gives 4 and both 29 and 99 give 8;
    // every draw must be sorted, free of duplicates and inside 0 to m minus 1.
    for (const Case c : {Case{2, 1}, Case{5, 2}, Case{9, 4}, Case{19, 7}, Case{29, 8}, Case{99, 8}}) {
        SCOPED_TRACE(c.m);
        EXPECT_EQ(holeCount(c.m), c.k);
        for (int draw = 0; draw < 50; ++draw) {
            const QList<int> h = drawHoles(c.m);
            ASSERT_EQ(h.size(), c.k);
            EXPECT_TRUE(std::is_sorted(h.begin(), h.end()));
            EXPECT_EQ(std::set<int>(h.begin(), h.end()).size(), size_t(c.k));
            EXPECT_GE(h.front(), 0);
            EXPECT_LT(h.back(), c.m) << "the limit itself is never a hole";
        }
    }
}

TEST_F(TaveloTest, ARightBoxIsJudgedOnceSoTheScoreNeverExceedsTheTurns) {
    SequenceGame g;
    g.start(false, 5);
    ASSERT_TRUE(g.nextExercise());
    // Box 1 of the limit-5 sequence holds 1, so the first entry is Right and the repeats after it
    // are Ignored.
    EXPECT_EQ(g.enter(1, u("1")).step, SequenceGame::Step::Right);
    // Enter again and again in the same right box: it counts nothing more.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g.enter(1, u("1")).step, SequenceGame::Step::Ignored);
    EXPECT_EQ(g.correct(), 1);
    // Entering the box of the limit itself ends the exercise even though boxes 2 to 4 are empty.
    // The answer records each entered box followed by a slash, hence "1/5/".
    const auto last = g.enter(5, u("5"));
    EXPECT_TRUE(last.exerciseOver);
    EXPECT_EQ(state().table[0].result, u("Erreur")) << "boxes 2 to 4 were left empty";
    EXPECT_EQ(state().score, 0);
    EXPECT_EQ(state().table[0].answer, u("1/5/"));

    // Holes: a right hole entered again does not reach the count of holes.
    g.start(true, 9);
    // holeCount(9) is 4, so four holes are drawn; entering the first one six times still counts
    // one right hole and cannot reach the four needed for Bravo.
    ASSERT_TRUE(g.nextExercise());
    const QList<int> holes = g.holeList();
    ASSERT_EQ(holes.size(), 4);
    g.enter(holes[0], QString::number(holes[0]));
    for (int i = 0; i < 5; ++i)
        g.enter(holes[0], QString::number(holes[0]));
    EXPECT_EQ(g.correct(), 1);
    EXPECT_NE(state().table[0].result, u("Bravo"));
    EXPECT_EQ(state().score, 0);
}

TEST_F(TaveloTest, AnAnswerWithNoDigitsIsNeverRight) {
    // answerRight needs at least one digit: empty, blank and letter-only texts fail, even for the
    // expected value 0, which answerValue would return for them.
    EXPECT_FALSE(answerRight(QString(), 0)) << "an empty hole 0 is not BRAVO";
    EXPECT_FALSE(answerRight(u("  "), 0));
    EXPECT_FALSE(answerRight(u("a"), 0));
    EXPECT_TRUE(answerRight(u("0"), 0));
    EXPECT_TRUE(answerRight(u("12"), 12));
    // Leading digits are read and what follows is ignored, so "7x" counts as 7; a leading space is
    // skipped, so " 42" reads 42.
    EXPECT_TRUE(answerRight(u("7x"), 7));
    EXPECT_EQ(answerValue(u("abc")), 0);
    EXPECT_EQ(answerValue(u(" 42")), 42);
    // In the holes game, the hole 0 left empty is an error.
    SequenceGame g;
    // With limit 2 there is one hole, drawn from 0 or 1, so redrawing up to 200 times reaches the
    // hole 0 case that the empty answer must fail.
    for (int tries = 0; tries < 200; ++tries) {
        g.start(true, 2);
        ASSERT_TRUE(g.nextExercise());
        if (g.holeList() == QList<int>{0})
            break;
    }
    ASSERT_EQ(g.holeList(), QList<int>{0});
    const auto v = g.enter(0, QString());
    EXPECT_EQ(v.step, SequenceGame::Step::Wrong);
    EXPECT_EQ(state().table[0].result, u("Erreur"));
}

TEST_F(TaveloTest, OrderingDrawsItsTilesAndTheExpectedOrder) {
    struct Case { int m; int n; };
    // tileCount stops at 6, e.g. 3 gives 2 tiles and 7 or 99 give 6.
    for (const Case c : {Case{3, 2}, Case{5, 4}, Case{6, 5}, Case{7, 6}, Case{99, 6}})
        EXPECT_EQ(tileCount(c.m), c.n) << c.m;
    for (int draw = 0; draw < 100; ++draw) {
        // With limit 5 and 4 tiles the tiles are four consecutive numbers within 0 to 5, e.g. 2,
        // 3, 4, 5, and the expected order is them ascending.
        const OrderTurn t = drawOrderTurn(5, 4, 0, 0, 0);
        std::vector<int> sorted = t.tiles;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_GE(sorted.front(), 0);
        EXPECT_LE(sorted.back(), 5);
        for (size_t i = 1; i < sorted.size(); ++i)
            EXPECT_EQ(sorted[i], sorted[i - 1] + 1) << "four consecutive numbers";
        EXPECT_EQ(t.expected, sorted);
        // This draw's expected order is its tiles sorted descending; the six tiles are only
        // checked to be distinct, not consecutive.
        const OrderTurn d = drawOrderTurn(99, 6, 1, 0, 1);
        std::vector<int> down = d.tiles;
        std::sort(down.begin(), down.end(), std::greater<int>());
        EXPECT_EQ(d.expected, down);
        EXPECT_EQ(std::set<int>(d.tiles.begin(), d.tiles.end()).size(), 6u);
        EXPECT_EQ(d.caption, u("Range les nombres dans l'ordre décroissant"));
    }
    // The question is the tiles in drawn order joined by slashes with no trailing slash, e.g.
    // "4/7/2".
    const OrderTurn q = drawOrderTurn(9, 3, 1, 0, 0);
    EXPECT_EQ(q.question, QString::number(q.tiles[0]) + u("/") + QString::number(q.tiles[1]) + u("/") +
                              QString::number(q.tiles[2]));
}

TEST_F(TaveloTest, AnOrderWithAnEmptySlotIsNeverRight) {
    // The second number is the count of slots in use and the third picks the direction: 1, 2, 3
    // passes with 0 and 9, 4, 2 passes with 1.
    EXPECT_TRUE(orderRight({u("1"), u("2"), u("3"), u(""), u(""), u("")}, 3, 0));
    EXPECT_TRUE(orderRight({u("9"), u("4"), u("2"), u(""), u(""), u("")}, 3, 1));
    // An empty third slot would read as 0 and complete the descending 9, 4, 0, yet it must fail.
    EXPECT_FALSE(orderRight({u("9"), u("4"), u(""), u(""), u(""), u("")}, 3, 1))
        << "the empty last slot counted 0 and won the decreasing order";
    EXPECT_FALSE(orderRight({u("2"), u("1"), u("3"), u(""), u(""), u("")}, 3, 0));
    // All six slots are joined with slashes between them, so six slots always give five slashes,
    // here after 1, 2 and the four empty slots.
    EXPECT_EQ(orderAnswerText({u("1"), u("2"), u(""), u(""), u(""), u("")}), u("1/2////"));
}

TEST_F(TaveloTest, TheMissingNumberAndTheCarsDrawWithinTheLimit) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(drawMissingLeft(4));
    // With limit 4 the pair (left, left + 2) must fit, so left ranges over 0, 1 and 2 only.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "pairs (0, 2), (1, 3), (2, 4)";
    EXPECT_EQ(missingQuestion(3), u("Entre  3 et  5"));
    struct Case { int m; int k; };
    for (const Case c : {Case{3, 2}, Case{4, 3}, Case{5, 3}, Case{9, 4}, Case{99, 4}})
        EXPECT_EQ(carCount(c.m), c.k) << c.m;
    std::set<int> starts;
    for (int i = 0; i < 300; ++i)
        starts.insert(drawCarsStart(9, 4));
    // Start plus four cars must stay within 9, so starts run from 0 to 5.
    EXPECT_EQ(starts, (std::set<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(TaveloTest, TheSheetListsEveryTurnInItsColumnsAndAZeroScoreGivesAnEmptyStarLine) {
    pim::app().pupilName = u("Léa");
    ProgramState& s = state();
    s.gameChoice = Holes;
    s.numberLimit = 9;
    s.turns = 4;
    s.score = 0;
    s.skill = u("Connaître la suite des nombres");
    s.instruction = u(" Complète la suite des nombres");
    for (int i = 0; i < 4; ++i)
        s.table[size_t(i)] = Turn{u("1/4/6/8/"), u("1/3/"), u("Erreur")};
    const QStringList l = numberSheet(QDateTime(QDate(2004, 3, 5), QTime(9, 7, 2))).lines();
    ASSERT_GE(l.size(), 30);
    EXPECT_EQ(l[0], QString());
    // The second line is the pupil's name followed by the day, month and year separated by spaces,
    // and the third line is the time as hours, minutes and seconds.
    EXPECT_EQ(l[1], u("Léa 05 03 2004"));
    EXPECT_EQ(l[2], u("09:07:02"));
    EXPECT_EQ(l[4], u("Mathématiques: Tavelo "));
    EXPECT_TRUE(l.contains(u("Nombres proposés jusqu'à9")));
    const QString rule(74, QLatin1Char('-'));
    // The 74-dash rule marks the table: its headings sit at columns 0, 39 and 64, and the first
    // turn's answer and result line up under them two lines below the headings.
    const int head = int(l.indexOf(rule));
    ASSERT_GT(head, 0);
    EXPECT_EQ(l[head + 1].indexOf(u("Nb manquants")), 0);
    EXPECT_EQ(l[head + 1].indexOf(u("Réponse")), 39);
    EXPECT_EQ(l[head + 1].indexOf(u("Evaluation")), 64);
    EXPECT_EQ(l[head + 3].indexOf(u("1/3/")), 39);
    EXPECT_EQ(l[head + 3].indexOf(u("Erreur")), 64);
    for (const QString& line : l)
        EXPECT_LE(line.size(), 74) << line.toStdString();
    const int end = int(l.size());
    // With score 0 the line between the two short rules is empty; the wrong-box test, with score
    // 1, finds a "*" line instead.
    EXPECT_EQ(l[end - 4], u("----"));
    EXPECT_EQ(l[end - 3], QString());
    EXPECT_EQ(l[end - 2], u("----"));
    EXPECT_EQ(l[end - 1], u("tu as réussi 0 fois sur 4"));
}

// ---- Windows ----

TEST_F(TaveloTest, AWritingGamePlayedRightOpensThePrizeAndPrintsNoSheet) {
    // printerOption 6 is the setting under which results are printed, and expectInput scripts the
    // first-name dialog that opens with the game.
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léa"));
    auto* w = open<SequenceWindow>(Writing, 19);
    ASSERT_NE(w, nullptr);
    for (int e = 0; e < 2; ++e) {
        for (int i = 0; i <= 9; ++i) {
            EXPECT_EQ(w->box(i)->text(), QString::number(i));
            EXPECT_FALSE(w->box(i)->isEnabled());
        }
        // Until the show timer fires, only the given boxes 0 to 9 are visible and none accepts
        // input; firing it starts the exercise and shows the abandon button.
        EXPECT_TRUE(w->showTimer()->fire());
        EXPECT_TRUE(w->abandonButton()->isVisible());
        for (int i = 10; i <= 19; ++i) {
            ASSERT_TRUE(w->box(i)->isEnabled()) << i;
            type(w->box(i), QString::number(i));
            // Box 19 is the limit's box and ends the exercise, so the feedback and the repeated
            // Enter are checked only for boxes 10 to 18.
            if (i < 19) {
                EXPECT_EQ(w->feedback()->text(), u("BRAVO"));
                // A held or repeated Enter in a right box counts nothing.
                type(w->box(i), QString::number(i));
            }
        }
    }
    // Two exercises right out of two open the prize window instead of printing a results sheet.
    EXPECT_EQ(state().score, 2);
    EXPECT_EQ(w->feedback()->text(), u("Fin de partie"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    auto* prize = findWindow<PrizeWindow>();
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->windowTitle(), u("Bravo Léa Tu as réussi!"));
    const QStringList lines = prize->page()->texts();
    EXPECT_TRUE(lines.contains(u("   Nombres proposés jusqu'à 19")));
    EXPECT_TRUE(lines.contains(u("Tu as gagné ") + prizeName(prize->prize())));
    EXPECT_EQ(prize->picture()->pictureName(), prizePicture(prize->prize()));
    EXPECT_TRUE(printer.documents().empty());
    // Only after the first prize timer fires is one document printed, and it holds only images of
    // the window.
    EXPECT_TRUE(prize->firstTimer()->fire());
    EXPECT_EQ(prize->closeTimer()->interval(), 15000) << "with the printer option the prize stays 15 s";
    ASSERT_EQ(printer.documents().size(), 1u) << "the prize window prints its own image";
    for (const pim::PrintItem& item : printer.documents().back().items())
        EXPECT_EQ(item.kind, pim::PrintItem::Image) << "no results sheet, only the window's image";
    EXPECT_TRUE(prize->closeTimer()->fire());
    // The prize window is closed but deleted later, so events are processed before checking that
    // it is gone.
    QApplication::processEvents();
    EXPECT_EQ(findWindow<PrizeWindow>(), nullptr);
}

TEST_F(TaveloTest, AWrongBoxShowsItsNumberInRedAndTheSheetIsPrinted) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Tom"));
    auto* w = open<SequenceWindow>(Writing, 5);
    ASSERT_NE(w, nullptr);
    w->showTimer()->fire();
    // A wrong entry in box 1 shows ERREUR, puts the right number 1 back, locks the box and paints
    // its disabled background red.
    type(w->box(1), u("7"));
    EXPECT_EQ(w->feedback()->text(), u("ERREUR"));
    EXPECT_EQ(w->box(1)->text(), u("1"));
    EXPECT_FALSE(w->box(1)->isEnabled());
    EXPECT_EQ(w->box(1)->palette().color(QPalette::Disabled, QPalette::Base), QColor(255, 0, 0));
    // Jumping to the limit's box 5 ends the first exercise at once, leaving boxes 2 to 4
    // unanswered.
    type(w->box(5), u("5"));   // the box of M ends the exercise at once
    EXPECT_EQ(w->game().exercise(), 2);
    w->showTimer()->fire();
    for (int i = 1; i <= 5; ++i)
        type(w->box(i), QString::number(i));
    EXPECT_EQ(findWindow<PrizeWindow>(), nullptr);
    const QStringList l = printedLines();
    ASSERT_FALSE(l.isEmpty());
    // One right exercise out of two opens no prize, so the sheet is printed and ends with the
    // count line.
    EXPECT_EQ(l.back(), u("tu as réussi 1 fois sur 2"));
    EXPECT_TRUE(l.contains(u("*")));
}

TEST_F(TaveloTest, AnEmptyFirstNameAbandonsBeforeTheFirstTurnAndPrintsNothing) {
    pim::app().printerOption = 6;
    // An empty first name abandons the game before its first turn.
    dialogs.expectInput(QString());
    auto* w = open<MissingWindow>(Missing, 2);
    ASSERT_NE(w, nullptr);
    // A limit of 2 is raised to 4 for the missing number, which needs left, left + 1 and left + 2
    // within the limit.
    EXPECT_EQ(state().numberLimit, 4) << "the missing number raises the limit to 4";
    EXPECT_TRUE(state().abandoned);
    EXPECT_EQ(w->turn(), 0);
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->answer()->isEnabled());
    EXPECT_FALSE(pim::test::gameTimersActive(w));
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(findWindow<PrizeWindow>(), nullptr);
}

TEST_F(TaveloTest, DiscoveryShowsThePicturesOneByOneWithTheCount) {
    auto* w = open<DiscoverWindow>(Discover, 5);
    ASSERT_NE(w, nullptr);
    // Typing 7 hides the input and shows 7; the tick timer then fires every 700 ms, showing one
    // more picture and count each time, and stops after the seventh.
    type(w->input(), u("7"));
    EXPECT_FALSE(w->input()->isVisible());
    EXPECT_EQ(w->numberLabel()->text(), u("7"));
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(w->tickTimer()->interval(), 700);
        ASSERT_TRUE(w->tickTimer()->fire());
        EXPECT_EQ(w->countLabel()->text(), QString::number(i));
    }
    EXPECT_FALSE(w->tickTimer()->isActive());
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(w->place(i)->pictureName(), i < 7 ? discoverPicture(w->kind()) : kBlank) << i;
    EXPECT_TRUE(w->input()->isVisible());
    // setText with no Return is enough to clear the shown pictures.
    w->input()->setText(u("1"));   // typing again clears the display
    EXPECT_EQ(w->place(0)->pictureName(), kBlank);
    // Only 1 to 99 starts the count; 0 and text with no digits leave the timer stopped.
    type(w->input(), u("0"));      // out of 1 to 99: nothing
    EXPECT_FALSE(w->tickTimer()->isActive());
    type(w->input(), u("abc"));
    EXPECT_FALSE(w->tickTimer()->isActive());
    EXPECT_TRUE(printer.documents().empty());
}

TEST_F(TaveloTest, AWrongOrderShowsTheExpectedOrderForFiveSeconds) {
    state().sortOrder = 0;
    // sortOrder 0 is ascending, and a limit of 2 is raised to 3, which gives two tiles.
    auto* w = open<OrderWindow>(Ordering, 2);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(state().numberLimit, 3);
    ASSERT_EQ(w->tiles(), 2);
    const OrderTurn t = w->current();
    // Click the tiles in the wrong order: the larger first.
    const int big = t.tiles[0] > t.tiles[1] ? 0 : 1;
    w->tile(big)->clicked();
    w->tile(1 - big)->clicked();
    w->okButton()->click();
    EXPECT_EQ(w->feedback()->text(), u("ERREUR"));
    EXPECT_TRUE(sound.fileNames().contains(u("erreur.wav")));
    // On an error each correction label shows the expected number of its slot until the next turn.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(w->correction(i)->isVisible());
        EXPECT_EQ(w->correction(i)->text(), QString::number(t.expected[size_t(i)]));
    }
    EXPECT_FALSE(w->tile(0)->isEnabled()) << "the turn is decided: the tiles answer no more";
    // A wrong order waits 5000 ms before the next turn; a right one waits 2000 ms.
    EXPECT_EQ(w->nextTimer()->interval(), 5000);
    EXPECT_EQ(state().table[0].result, u("Erreur"));
    // Firing the wait timer moves to turn 2 and hides the corrections again.
    ASSERT_TRUE(w->nextTimer()->fire());
    EXPECT_EQ(w->turn(), 2);
    EXPECT_FALSE(w->correction(0)->isVisible());
}

TEST_F(TaveloTest, TheEraserGivesBackEveryTileAndARightOrderFillsAProgressCell) {
    state().sortOrder = 1;
    auto* w = open<OrderWindow>(Ordering, 9);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->tiles(), 6);
    // After two clicks the finger points to the third slot, index 2; the eraser then empties every
    // slot, gives each tile back and returns the finger to slot 0.
    w->tile(3)->clicked();
    w->tile(1)->clicked();
    EXPECT_TRUE(w->finger(2)->isVisibleTo(w));
    w->eraser()->click();
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(w->tile(i)->isEnabled());
        EXPECT_TRUE(w->slot(i)->text().isEmpty());
    }
    EXPECT_TRUE(w->finger(0)->isVisibleTo(w));
    const OrderTurn t = w->current();
    // For each rank of the expected order, the tile holding that value is clicked, which fills the
    // slots in the right order.
    for (int r = 0; r < 6; ++r)
        for (int i = 0; i < 6; ++i)
            if (t.tiles[size_t(i)] == t.expected[size_t(r)])
                w->tile(i)->clicked();
    w->okButton()->click();
    EXPECT_EQ(w->feedback()->text(), u("BRAVO"));
    EXPECT_TRUE(w->progressCell(0)->isVisibleTo(w));
    EXPECT_EQ(w->nextTimer()->interval(), 2000);
    EXPECT_EQ(state().score, 1);
    // Six slots always give five slashes in the stored answer.
    EXPECT_EQ(state().table[0].answer.count(QLatin1Char('/')), 5);
}

TEST_F(TaveloTest, AtRandomTheCaptionPictureAndSoundFollowTheDirection) {
    // With randomOrder 1 the direction is drawn for each turn, and current().sortOrder reports it
    // as 0 or 1.
    state().sortOrder = 3;
    state().randomOrder = 1;
    auto* w = open<OrderWindow>(Ordering, 9);
    ASSERT_NE(w, nullptr);
    std::set<int> seen;
    for (int turn = 0; turn < 8; ++turn) {
        const int d = w->current().sortOrder;
        seen.insert(d);
        EXPECT_EQ(w->windowTitle(), d == 0 ? u("Range les nombres dans l'ordre croissant")
                                           : u("Range les nombres dans l'ordre décroissant"));
        EXPECT_EQ(w->direction()->pictureName(), d == 0 ? kIncreasing : kDecreasing);
        EXPECT_EQ(state().instruction, state().skill);
        // Pressing OK with empty slots judges the turn wrong, and the fired timer moves on to the
        // next turn.
        w->okButton()->click();
        w->nextTimer()->fire();
    }
    EXPECT_EQ(seen.size(), 2u) << "the direction changes from turn to turn";
    // The random ordering uses its own instruction sound, while instructionFor gives rang1 and
    // rang2 for the two fixed directions.
    EXPECT_EQ(w->instructionSound(), u("rang3.wav"));
    state().randomOrder = 0;
    state().sortOrder = 1;
    EXPECT_EQ(instructionFor(Ordering, 1, 0), u("rang2.wav"));
    EXPECT_EQ(instructionFor(Ordering, 0, 0), u("rang1.wav"));
}

TEST_F(TaveloTest, TwelveRightMissingNumbersUncoverThePictureAndOpenThePrize) {
    auto* w = open<MissingWindow>(Missing, 4);
    ASSERT_NE(w, nullptr);
    for (int turn = 1; turn <= 12; ++turn) {
        const int v = w->left();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 2);
        // The right label is left + 2 and the expected answer left + 1, e.g. left 1 asks for the
        // number between 1 and 3.
        EXPECT_EQ(w->rightLabel()->text(), QString::number(v + 2));
        // Turn 3 answers left + 2 on purpose: its cover stays, the correction shows left + 1 and
        // the next turn waits 4000 ms.
        if (turn == 3) {
            type(w->answer(), QString::number(v + 2));
            EXPECT_EQ(w->correction()->text(), u("Erreur ! c'était :  ") + QString::number(v + 1));
            EXPECT_TRUE(w->cover(2)->isVisibleTo(w));
            EXPECT_EQ(w->nextTimer()->interval(), 4000);
        } else {
            type(w->answer(), QString::number(v + 1));
            EXPECT_EQ(w->correction()->text(), u("Bravo !"));
            EXPECT_FALSE(w->cover(turn - 1)->isVisibleTo(w));
        }
        // Once the turn is decided a second answer is ignored, so the score counts at most one per
        // turn.
        type(w->answer(), QString::number(v + 1));   // the turn is decided: no second answer
        ASSERT_TRUE(w->nextTimer()->fire());
    }
    // Eleven right out of twelve opens no prize; the replay with twelve right uncovers every cover
    // and opens it.
    EXPECT_EQ(state().score, 11);
    EXPECT_EQ(findWindow<PrizeWindow>(), nullptr);
    w->rejouerButton()->click();
    for (int turn = 1; turn <= 12; ++turn) {
        type(w->answer(), QString::number(w->left() + 1));
        ASSERT_TRUE(w->nextTimer()->fire());
    }
    for (int i = 0; i < 12; ++i)
        EXPECT_FALSE(w->cover(i)->isVisibleTo(w));
    EXPECT_NE(findWindow<PrizeWindow>(), nullptr);
}

TEST_F(TaveloTest, CarsWithNineAskFourNumbersAndARightTurnParksACar) {
    auto* w = open<CarsWindow>(Cars, 9);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cars(), 4);
    for (int turn = 1; turn <= 8; ++turn) {
        const int s = w->start();
        EXPECT_GE(s, 0);
        EXPECT_LE(s, 5);
        EXPECT_EQ(w->box(0)->text(), QString::number(s));
        EXPECT_FALSE(w->box(0)->isEnabled());
        for (int i = 1; i <= 4; ++i) {
            // maxLength is 1 for one-digit numbers and 2 otherwise; with limit 9 and starts 0 to 5
            // the number start + i never passes 9.
            EXPECT_EQ(w->box(i)->maxLength(), s + i < 10 ? 1 : 2);
            type(w->box(i), QString::number(s + i));
            EXPECT_TRUE(w->inGarage(i));
        }
        // Car 0 enters the garage only once the last box of the turn is right, and a small car is
        // shown for each turn won.
        EXPECT_TRUE(w->inGarage(0));
        EXPECT_TRUE(w->smallCar(turn - 1)->isVisibleTo(w));
        ASSERT_TRUE(w->nextTimer()->fire());
    }
    EXPECT_EQ(state().score, 8);
    EXPECT_EQ(w->feedback()->text(), u("FIN DE LA PARTIE"));
    EXPECT_NE(findWindow<PrizeWindow>(), nullptr);
}

TEST_F(TaveloTest, ACarsTurnEndedAtItsLastBoxIsAnErrorAndItsBoxesAnswerNoMore) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Zoé"));
    auto* w = open<CarsWindow>(Cars, 3);
    ASSERT_NE(w, nullptr);
    // A limit of 3 gives two cars, so box 2 is the last box of the turn.
    ASSERT_EQ(w->cars(), 2);
    const int s = w->start();
    // A wrong box 1 shows the right number s + 1 as a correction and starts a 5000 ms pause.
    type(w->box(1), QString::number(s + 3));
    EXPECT_EQ(w->feedback()->text(), u("ERREUR"));
    EXPECT_EQ(w->correction(0)->text(), QString::number(s + 1));
    EXPECT_EQ(w->pauseTimer()->interval(), 5000);
    EXPECT_TRUE(w->pauseTimer()->isActive());
    // A right entry in the last box still ends the turn as an error because box 1 was wrong. The
    // answer keeps every entry followed by a slash, and this question has one space.
    type(w->box(2), QString::number(s + 2));
    EXPECT_TRUE(w->nextTimer()->isActive());
    EXPECT_EQ(state().table[0].result, u("Erreur"));
    EXPECT_EQ(state().table[0].answer, QString::number(s + 3) + u("/") + QString::number(s + 2) + u("/"));
    EXPECT_EQ(state().table[0].question, u("A partir de ") + QString::number(s));
}

TEST_F(TaveloTest, AnAbandonStopsEveryTimerDisablesTheControlsAndPrintsNothing) {
    pim::app().printerOption = 6;
    {
        dialogs.expectInput(u("Ana"));
        auto* w = open<CarsWindow>(Cars, 9);
        ASSERT_NE(w, nullptr);
        w->showTimer()->fire();
        // 99 is never right here, so the pause timer runs when the abandon is triggered through
        // the menu action.
        type(w->box(1), u("99"));
        ASSERT_TRUE(w->pauseTimer()->isActive());
        w->action(QStringLiteral("Abandonner"))->trigger();
        EXPECT_FALSE(pim::test::gameTimersActive(w));
        for (int i = 0; i < 5; ++i)
            EXPECT_FALSE(w->box(i)->isEnabled());
        EXPECT_EQ(w->turn(), 1);
        // unload closes this game before the next block opens another game on the same state.
        w->unload();
    }
    {
        dialogs.expectInput(u("Ana"));
        auto* w = open<OrderWindow>(Ordering, 9);
        ASSERT_NE(w, nullptr);
        // OK with empty slots judges the turn and starts the next timer, which the abandon must
        // stop.
        w->okButton()->click();
        ASSERT_TRUE(w->nextTimer()->isActive());
        w->abandonButton()->click();
        EXPECT_FALSE(pim::test::gameTimersActive(w));
        EXPECT_FALSE(w->okButton()->isEnabled());
        EXPECT_FALSE(w->tile(0)->isEnabled());
        w->unload();
    }
    {
        dialogs.expectInput(u("Ana"));
        auto* w = open<MissingWindow>(Missing, 9);
        ASSERT_NE(w, nullptr);
        type(w->answer(), u("0"));
        w->abandonButton()->click();
        EXPECT_FALSE(pim::test::gameTimersActive(w));
        EXPECT_FALSE(w->answer()->isEnabled());
        EXPECT_EQ(w->turn(), 1);
        w->unload();
    }
    // Three abandoned games print nothing and open no prize.
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(findWindow<PrizeWindow>(), nullptr);
}

TEST_F(TaveloTest, TheMenuSettingsAndTheRaisedLimit) {
    state().numberLimit = 0;
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // Opening the menu with a limit of 0 sets it to 5, which is why the 5 radio starts checked.
    EXPECT_EQ(state().numberLimit, 5);
    EXPECT_EQ(menu->gameButton(Discover)->text(), u("&Découvrir les nombres "));
    EXPECT_EQ(menu->gameButton(Holes)->text(), u("Suite à &trous"));
    menu->action(QStringLiteral("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    // The options are looked up by object name: per the test, index 8 gives a limit of 19 and
    // index 3 gives 5.
    auto* r19 = options->findChild<QRadioButton*>(QStringLiteral("Option1(8)"));
    auto* r5 = options->findChild<QRadioButton*>(QStringLiteral("Option1(3)"));
    ASSERT_TRUE(r19 && r5);
    EXPECT_TRUE(r5->isChecked());
    r19->click();
    options->okButton()->click();
    EXPECT_EQ(state().numberLimit, 19);
    // A limit of 2 here shows that the ordering game raises it.
    state().numberLimit = 2;
    menu->gameButton(Ordering)->click();
    auto* settings = findWindow<OrderOptionsWindow>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->windowTitle(), u("Faites vos choix"));
    EXPECT_TRUE(settings->orderButton(0)->isChecked());
    // The third order button sets sortOrder 3 together with randomOrder 1, and the second kind
    // button sets numberKind 1.
    settings->orderButton(2)->click();
    settings->kindButton(1)->click();
    EXPECT_EQ(state().sortOrder, 3);
    EXPECT_EQ(state().randomOrder, 1);
    EXPECT_EQ(state().numberKind, 1);
    settings->okButton()->click();
    // The game window opens after the settings window is handled, so events are processed before
    // looking it up.
    QApplication::processEvents();
    auto* w = findWindow<OrderWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(state().numberLimit, 3) << "raised for the ordering game, and it stays";
    // The menu button is shown explicitly before it is clicked; back in the menu the raised limit
    // of 3 stays.
    w->menuButton()->show();
    w->menuButton()->click();
    QApplication::processEvents();
    ASSERT_NE(findWindow<MenuWindow>(), nullptr);
    EXPECT_EQ(state().numberLimit, 3);
}

TEST_F(TaveloTest, ThePicturesAreDrawnAndEverySoundIsInstalled) {
    std::set<QString> names;
    for (int k = 0; k < kDiscoverKinds; ++k)
        names.insert(discoverPicture(k));
    for (int k = 0; k < kPrizes; ++k)
        names.insert(prizePicture(k));
    for (const QString& n : {kFinger, kIncreasing, kDecreasing, kEraser, kCar, kSmallCar})
        names.insert(n);
    // The set's size proves every picture name is distinct across the discovery kinds, the prizes
    // and the six named pictures.
    EXPECT_EQ(names.size(), size_t(kDiscoverKinds + kPrizes + 6));
    for (const QString& n : names) {
        EXPECT_TRUE(pim::hasPicture(n)) << n.toStdString();
        const QImage img = pim::picture(n, QSize(64, 64)).toImage();
        int painted = 0;
        // Every other pixel of a 64 by 64 rendering is sampled, 1024 samples in all, and more than
        // 20 must be non-transparent.
        for (int y = 0; y < 64; y += 2)
            for (int x = 0; x < 64; x += 2)
                painted += img.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        EXPECT_GT(painted, 20) << n.toStdString() << " is not blank";
    }
    EXPECT_EQ(prizeName(13), u("des ciseaux"));
    EXPECT_EQ(prizeName(15), u("une lanterne magique"));
    QStringList files;
    // Each sound must be installed under the sontav folder, erreur.wav at the top, and each game's
    // instruction sound must be in that list.
    for (const QString& s : allSounds())
        files << u("sontav/") + s;
    for (int c : {Writing, Holes, Ordering, Missing, Discover, Cars})
        EXPECT_TRUE(allSounds().contains(instructionFor(c, 0, 0)));
    files << u("erreur.wav");
    const QStringList missing = pim::test::missingInstalledFiles(files);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u(", ")).toStdString();
}

}  // namespace
