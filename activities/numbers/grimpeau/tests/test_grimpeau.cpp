// Grimpeau: the floors asked and judged, the climb, the proposal from a pupil's record, the end of a
// game (hand-off, results sheet, nothing after an abandon) and games driven through the windows.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "evaluation_files.h"
#include "handoff.h"
#include "pictures/catalogue.h"
#include "random.h"
#include "units.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <set>

using namespace grimpeau;
using pim::test::ShownBox;
using pim::test::readBytes;
using pim::test::findWindow;
using pim::test::u;

namespace {

// The reals that make RndInt(n) give floor - 1, for each floor drawn after turn 1.
std::vector<double> floorsDrawn(int n, std::initializer_list<int> floors) {
    // valueFor gives the real that makes a draw over n return f - 1; the game adds 1. For n = 6
    // and floors {1, 6, 3, 3} the scripted draws are 0, 5, 2, 2.
    std::vector<double> v;
    for (int f : floors)
        v.push_back(pim::valueFor(f - 1, n));
    return v;
}

// Plays a turn of the rules to its judging: a digit, the go-up, the climb.
Game::Climb playRulesTurn(Game& g, int answer) {
    // choose and goUp must both be accepted, or the climb below never starts.
    EXPECT_TRUE(g.choose(answer));
    EXPECT_TRUE(g.goUp());
    Game::Climb c = Game::Climb::Moved;
    int ticks = 0;
    // climbTick reports Moved once per floor and then the verdict. For answer 3 that is three
    // Moved ticks and then Right or Wrong, which is returned.
    while ((c = g.climbTick()) == Game::Climb::Moved)
        ++ticks;
    EXPECT_EQ(ticks, answer) << "one floor a tick up to the chosen floor";
    return c;
}

class GrimpeauTest : public pim::test::ActivityTest {
protected:
    // The fixture names the activity and gives it the real menu and game window factories and the
    // picture registration.
    GrimpeauTest()
        : ActivityTest({QStringLiteral("grimpeau"), [] { return new grimpeau::MenuWindow; },
                        [] { return new grimpeau::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // The program choice is shared between tests; it is reset so a number of floors set
        // earlier does not leak in.
        choice() = ProgramChoice{};
    }

    GameWindow* openGame(int floors) {
        // The number of floors goes through the shared choice, as the menu buttons do, before the
        // window is opened the normal way.
        choice().floors = floors;
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }

    // A turn as the child plays it: a digit, the go-up button, the climb to its end. The pause is left
    // running.
    static void answerTurn(GameWindow* w, int floor) {
        ASSERT_TRUE(w->keypad(floor - 1)->isVisible());
        ASSERT_TRUE(w->keypad(floor - 1)->isEnabled());
        w->keypad(floor - 1)->click();
        ASSERT_TRUE(w->goUpButton()->isEnabled());
        w->goUpButton()->click();
        int ticks = 0;
        // The climb timer fires floor + 1 times: one tick per floor, then the judging tick. The
        // cap of 20 ends the loop if the timer never stops.
        while (w->climbTimer()->isActive() && ticks < 20) {
            w->climbTimer()->fire();
            ++ticks;
        }
        ASSERT_EQ(ticks, floor + 1);
        ASSERT_TRUE(w->pauseTimer()->isActive());
    }
    // The whole turn, pause included (and the rocket's flight when there is one).
    static void playTurn(GameWindow* w, int floor) {
        answerTurn(w, floor);
        // The flight is run out before the pause fires, so the next turn starts with no rocket
        // moving.
        while (w->flightTimer()->isActive())
            w->flightTimer()->fire();
        w->pauseTimer()->fire();
    }

    static bool anyGameTimerActive(GameWindow* w) {
        return w->pauseTimer()->isActive() || w->climbTimer()->isActive() || w->flightTimer()->isActive();
    }
};

}  // namespace

// ---- The rules ----

TEST(GrimpeauRules, FloorsFromAnywhereAreBroughtIntoRangeAndProposedFromTheRecord) {
    // Anything below 2, including NaN and negatives, gives 2; anything above 9 gives 9.
    const std::pair<double, int> floors[] = {{0, 2}, {-4, 2}, {1, 2}, {2, 2}, {5, 5}, {9, 9}, {10, 9},
                                             {40, 9}, {std::nan(""), 2}};
    for (auto [given, expected] : floors)
        EXPECT_EQ(validFloors(given), expected) << given;

    struct Case { double level, score; int expected; };
    const Case proposals[] = {
        {5, 8, 6},    // a game won 8 out of 8: one floor more
        {5, 7, 5},    // otherwise the same floors, never fewer
        {5, 0, 5},
        {9, 8, 9},    // capped at 9: no tenth floor
        {0, 0, 2},    // an empty level reads 0: the smallest house, never floor 0
        {0, 8, 3},
        {12, 3, 9},
    };
    for (const Case& c : proposals)
        EXPECT_EQ(proposedFloors(c.level, c.score), c.expected) << c.level << " " << c.score;
}

TEST(GrimpeauRules, TurnOneAsksTheTopFloorThenFloorsAreDrawnFromOneToN) {
    // Turn 1 always asks the top floor without drawing. The four scripted values are used by turns
    // 2 to 5.
    pim::ScriptedRandom source(floorsDrawn(6, {1, 6, 3, 3}));
    pim::setRandomSource(&source);
    Game g;
    g.start(6);
    g.startTurn();
    EXPECT_EQ(g.requestedFloor(), 6);
    EXPECT_EQ(source.used(), 0) << "turn 1 draws nothing";
    const int expected[] = {1, 6, 3, 3};
    for (int t = 0; t < 4; ++t) {
        // Every turn is answered 1. Only the next floor drawn matters here, not the verdict.
        ASSERT_NE(playRulesTurn(g, 1), Game::Climb::Ignored);
        ASSERT_EQ(g.advance(), Game::Next::NextTurn);
        g.startTurn();
        EXPECT_EQ(g.turn(), t + 2);
        EXPECT_EQ(g.requestedFloor(), expected[t]) << "turn " << t + 2;
        EXPECT_EQ(g.turnRecord(t + 2).requested, expected[t]);
    }
    pim::setRandomSource(nullptr);

    // Seeded draws stay within 1..N and reach both ends.
    pim::SeededRandom seeded(2004);
    // A fixed seed keeps the run repeatable. 200 games for each house size must give only floors
    // 1..n and every one of them.
    pim::setRandomSource(&seeded);
    for (int n = kMinFloors; n <= kMaxFloors; ++n) {
        std::set<int> seen;
        for (int k = 0; k < 200; ++k) {
            g.start(n);
            g.startTurn();
            playRulesTurn(g, 1);
            g.advance();
            g.startTurn();
            ASSERT_GE(g.requestedFloor(), 1);
            ASSERT_LE(g.requestedFloor(), n);
            seen.insert(g.requestedFloor());
        }
        EXPECT_EQ(int(seen.size()), n) << n;
    }
    pim::setRandomSource(nullptr);
}

TEST(GrimpeauRules, TheClimbJudgesOnceAndEachControlAnswersOnlyInItsPhase) {
    pim::ScriptedRandom source(floorsDrawn(4, {2}));
    pim::setRandomSource(&source);
    Game g;
    g.start(4);
    EXPECT_FALSE(g.choose(1)) << "no turn yet";
    g.startTurn();
    EXPECT_FALSE(g.goUp()) << "going up needs a digit first";
    // 0 and 5 lie outside 1..4 and are refused.
    EXPECT_FALSE(g.choose(0));
    EXPECT_FALSE(g.choose(5)) << "above the top floor";
    EXPECT_TRUE(g.choose(2));
    EXPECT_TRUE(g.choose(4)) << "the last digit counts";
    EXPECT_EQ(g.turnRecord(1).answered, 4);
    EXPECT_TRUE(g.goUp());
    EXPECT_FALSE(g.goUp()) << "a second press while the lift climbs";
    EXPECT_FALSE(g.choose(1)) << "no digit while the lift climbs";
    // Answer 4 from the ground: four Moved ticks, the lift one floor higher each time, then the
    // verdict on the fifth.
    for (int floor = 1; floor <= 4; ++floor) {
        ASSERT_EQ(g.climbTick(), Game::Climb::Moved);
        EXPECT_EQ(g.liftFloor(), floor);
    }
    EXPECT_EQ(g.climbTick(), Game::Climb::Right);
    EXPECT_EQ(g.successes(), 1);
    // The pause: the turn is decided and nothing judges it again.
    EXPECT_FALSE(g.goUp());
    EXPECT_FALSE(g.choose(4));
    EXPECT_EQ(g.climbTick(), Game::Climb::Ignored);
    EXPECT_EQ(g.successes(), 1);
    EXPECT_EQ(g.turnRecord(1), (TurnRecord{4, 4, u("Bravo")}));

    ASSERT_EQ(g.advance(), Game::Next::NextTurn);
    // A second advance in the same pause is ignored, so a turn cannot be skipped.
    EXPECT_EQ(g.advance(), Game::Next::Ignored) << "one advance per pause";
    g.startTurn();
    EXPECT_EQ(g.turn(), 2);
    // Turn 2 takes the single scripted draw, floor 2; answering 3 is judged wrong.
    EXPECT_EQ(g.requestedFloor(), 2);
    EXPECT_EQ(playRulesTurn(g, 3), Game::Climb::Wrong);
    EXPECT_EQ(g.turnRecord(2), (TurnRecord{2, 3, u("Erreur")}));
    EXPECT_EQ(g.successes(), 1);

    // An abandon closes the game: the turns not played keep "Abandon", nothing answers any more.
    g.abandon();
    EXPECT_TRUE(g.over());
    EXPECT_FALSE(g.won());
    EXPECT_EQ(g.advance(), Game::Next::Ignored);
    // After an abandon, startTurn does nothing: the turn stays at 2 and the unplayed record keeps
    // its default result.
    g.startTurn();
    EXPECT_EQ(g.turn(), 2);
    EXPECT_FALSE(g.choose(1));
    EXPECT_EQ(g.turnRecord(3), TurnRecord{});
    EXPECT_EQ(g.turnRecord(3).result, u("Abandon"));
    pim::setRandomSource(nullptr);
}

TEST(GrimpeauRules, EightTurnsMakeAGameAndANewGameStartsAfresh) {
    pim::SeededRandom seeded(7);
    pim::setRandomSource(&seeded);
    Game g;
    g.start(3);
    for (int t = 1; t <= kTurns; ++t) {
        g.startTurn();
        ASSERT_EQ(playRulesTurn(g, g.requestedFloor()), Game::Climb::Right) << t;
        // advance reports GameOver only after the eighth turn, leaving turn() at 9.
        ASSERT_EQ(g.advance(), t < kTurns ? Game::Next::NextTurn : Game::Next::GameOver) << t;
    }
    EXPECT_TRUE(g.over());
    EXPECT_TRUE(g.won());
    EXPECT_EQ(g.successes(), 8);
    EXPECT_EQ(g.turn(), 9);
    g.startTurn();
    EXPECT_EQ(g.turn(), 9) << "no ninth turn";

    // start resets everything and brings an out-of-range size to 2, so turn 1 then asks floor 2.
    g.start(0);   // a level out of range
    EXPECT_EQ(g.floors(), 2);
    EXPECT_EQ(g.turn(), 1);
    EXPECT_EQ(g.successes(), 0);
    EXPECT_FALSE(g.over());
    for (int t = 1; t <= kTurnRecords; ++t)
        EXPECT_EQ(g.turnRecord(t), TurnRecord{}) << t;
    g.startTurn();
    EXPECT_EQ(g.requestedFloor(), 2);
    pim::setRandomSource(nullptr);
}

TEST(GrimpeauRules, TheSheetAndTheHandOffLines) {
    SheetData d;
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(15, 10));
    d.floors = 5;
    d.successes = 7;
    for (int t = 0; t < kTurns; ++t)
        d.turns[size_t(t)] = TurnRecord{t == 0 ? 5 : t % 5 + 1, t == 3 ? 1 : (t == 0 ? 5 : t % 5 + 1),
                                        t == 3 ? u("Erreur") : u("Bravo")};
    // The rule is 38 dashes. The header pads the name to 28 columns before the day's date, and
    // each table row pads two columns to 14.
    const QString rule(38, QLatin1Char('-'));
    const QString head = u("Léa").leftJustified(28, QLatin1Char(' ')) + u("05 03 2004");
    auto row = [](const QString& a, const QString& b, const QString& c) -> QString {
        return a.leftJustified(14, QLatin1Char(' ')) + b.leftJustified(14, QLatin1Char(' ')) + c;
    };
    QStringList expected = {QString(), head, QString(), u("    Mathématiques: Jeu de Grimpeau"), QString(), QString(),
                            u("Tu dois piloter un ascenseur. "), u("Tu joues jusqu'à 5"), QString(), rule,
                            row(u("Etage"), u("Réponse"), u("Evaluation")), u("demandé"), rule};
    for (int t = 0; t < kTurns; ++t) {
        const TurnRecord& r = d.turns[size_t(t)];
        expected << row(QString::number(r.requested), QString::number(r.answered), r.result) << rule;
    }
    expected << QString() << u("Tu as réussi 7 fois sur 8.") << u("--------*******--------");
    const pim::PrintDocument doc = resultsSheet(d);
    EXPECT_EQ(doc.lines(), expected);
    for (const auto& item : doc.items()) {
        EXPECT_EQ(item.family, u("MS Sans Serif"));
        EXPECT_EQ(item.pointSize, 12);
    }

    // With tracking counts filled, two lines go in at index 8. Because both are inserted at the
    // same index, the passages line ends up before the successes line.
    d.pupil.passages = 4;
    d.pupil.successes = 1;
    QStringList tracked = expected;
    tracked.insert(8, u("Nombre de réussites à ce jeu: 1"));
    tracked.insert(8, u("Nombre de passages à ce jeu : 4"));
    EXPECT_EQ(resultsSheet(d).lines(), tracked);

    pim::HandOff h = handOff(6);
    h.name = u("Léa");
    h.printerOption = 6;
    // The hand-off line is compared byte for byte, ending in CR LF, with the printer option as the
    // first number.
    EXPECT_EQ(pim::handOffLine(h),
              QByteArray("\"L\xE9" "a\",\"Math\xE9matiques: \",\"Jeu de Grimpeau\","
                         "\"D\xE9nombrer / Correspondance chiffre/quantit\xE9.\","
                         "\"Utiliser la suite des nombres connus.\",\"Tu joues jusqu'\xE0 :6\",6,0,,\r\n"));
}

// ---- The game window ----

TEST_F(GrimpeauTest, TheWindowShowsTheHouseOfNFloorsAndTurnOneAsksTheTopFloor) {
    GameWindow* w = openGame(4);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Grimpeau Version 2004"));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Laid out for 640 × 480: on the 800 × 600 screen of the tests everything is 1.25 times its design.
    EXPECT_EQ(w->keypad(0)->geometry(), QRect(588, 113, 50, 50)) << "bouton(0) at 7050, 1350 units";
    EXPECT_DOUBLE_EQ(w->keypad(0)->font().pointSizeF(), 30);

    EXPECT_EQ(w->game().turn(), 1);
    EXPECT_EQ(w->game().requestedFloor(), 4);
    for (int i = 0; i < kMaxFloors; ++i) {
        const QString floorName = QStringLiteral("etage(%1)").arg(i);
        ASSERT_EQ(w->findChild<pim::ShapeWidget*>(floorName), w->floorRect(i)) << floorName.toStdString();
        EXPECT_EQ(w->floorRect(i)->isVisible(), i < 4) << i;
        EXPECT_EQ(w->keypad(i)->isVisible(), i < 4) << i;
        EXPECT_EQ(w->keypad(i)->text(), QString::number(i + 1));
        // Turn 1 asks the top floor, so only the character on index 3 (floor 4) shows.
        EXPECT_EQ(w->character(i)->isVisible(), i == 3) << "only the character of floor 4";
        EXPECT_EQ(w->character(i)->pictureName(), characterPicture());
        if (i > 0) {
            EXPECT_LT(w->floorRect(i)->y(), w->floorRect(i - 1)->y()) << "stacked from the bottom";
            // Each character keeps the same vertical offset from its floor rectangle.
            EXPECT_EQ(w->character(i)->y() - w->floorRect(i)->y(), w->character(0)->y() - w->floorRect(0)->y());
        }
    }
    // The keypad: 1 to 3 on the top row, 7 to 9 on the bottom row.
    EXPECT_EQ(w->keypad(2)->y(), w->keypad(0)->y());
    EXPECT_GT(w->keypad(6)->y(), w->keypad(3)->y());
    // Position 0 is the ground level below the house.
    EXPECT_EQ(w->liftShown(), 0);
    EXPECT_GT(w->lift(0)->y(), w->floorRect(0)->y()) << "the ground level is below the house";
    EXPECT_EQ(w->answer()->text(), u("?"));
    EXPECT_TRUE(w->goUpButton()->isVisible());
    EXPECT_FALSE(w->goUpButton()->isEnabled());
    EXPECT_EQ(w->goUpButton()->text(), u("▲"));
    EXPECT_FALSE(w->correction()->isVisible());
    EXPECT_FALSE(w->greeting()->isVisible());
    EXPECT_TRUE(w->abandonButton()->isVisible());
    EXPECT_EQ(w->abandonButton()->text(), u("&Abandonner"));
    EXPECT_EQ(w->abandonButton()->font().family(), u("Arial"));
    EXPECT_TRUE(w->abandonButton()->font().bold());
    EXPECT_FALSE(w->playButton()->isVisible());
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->menuButton()->isVisible());
    for (int i = 0; i < kWaitingRockets; ++i)
        EXPECT_TRUE(w->rocket(i)->isVisible()) << i;
    for (int i = kFlightFirst; i < kFlightFirst + kFlightPositions; ++i)
        EXPECT_FALSE(w->rocket(i)->isVisible()) << i;
    // Indices 8 and 9 lie between the waiting rockets (0..7) and the flight positions (10..23) and
    // give null.
    EXPECT_EQ(w->rocket(8), nullptr);
    EXPECT_LT(w->rocket(23)->y(), w->rocket(10)->y()) << "the flight path rises";

    // Every picture the window shows is drawn by the catalogue.
    for (const QString& name : {liftPicture(), characterPicture(), rocketPicture(), roofPicture(), u("oreille")})
        EXPECT_TRUE(pim::hasPicture(name)) << name.toStdString();

    // The instruction at the start, as the ear plays it; the ear rests until MINSON fires (2 s).
    EXPECT_EQ(sound.fileNames(), QStringList{u("grimp.wav")});
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("songrim/grimp.wav")));
    EXPECT_FALSE(sound.played()[0].wait);
    EXPECT_EQ(w->minson()->interval(), 2000);
    w->ear()->click();
    EXPECT_EQ(sound.played().size(), 1u);
    ASSERT_TRUE(w->minson()->fire());
    w->ear()->click();
    EXPECT_EQ(sound.played().size(), 2u);
}

TEST_F(GrimpeauTest, ARightAnswerClimbsWithABeepAFloorAndLaunchesARocket) {
    GameWindow* w = openGame(3);
    ASSERT_NE(w, nullptr);
    w->keypad(1)->click();
    EXPECT_EQ(w->answer()->text(), u("2"));
    EXPECT_TRUE(w->goUpButton()->isEnabled());
    w->keypad(2)->click();   // changes its mind: the last digit counts
    EXPECT_EQ(w->answer()->text(), u("3"));
    w->goUpButton()->click();
    EXPECT_FALSE(w->goUpButton()->isEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w->keypad(i)->isEnabled());
    ASSERT_TRUE(w->climbTimer()->isActive());
    EXPECT_EQ(w->climbTimer()->interval(), 100);
    // The first climb tick comes after 100 ms and later ones after 1000 ms. Each floor beeps once,
    // and the pause does not start until the verdict.
    for (int floor = 1; floor <= 3; ++floor) {
        ASSERT_TRUE(w->climbTimer()->fire());
        EXPECT_EQ(w->liftShown(), floor);
        EXPECT_EQ(beeper.beeps(), floor);
        EXPECT_EQ(w->climbTimer()->interval(), 1000);
        EXPECT_FALSE(w->pauseTimer()->isActive());
    }
    // The fourth fire judges the answer: right, so no correction, and turn 1's waiting rocket
    // leaves while the others stay.
    ASSERT_TRUE(w->climbTimer()->fire());
    EXPECT_FALSE(w->climbTimer()->isActive());
    EXPECT_EQ(w->game().successes(), 1);
    EXPECT_FALSE(w->correction()->isVisible());
    EXPECT_FALSE(w->rocket(0)->isVisible()) << "the waiting rocket of turn 1 leaves";
    EXPECT_TRUE(w->rocket(1)->isVisible());
    ASSERT_TRUE(w->pauseTimer()->isActive());
    EXPECT_EQ(w->pauseTimer()->interval(), 2500);

    // The flight: one position every 100 ms, up to the top, then hidden.
    ASSERT_TRUE(w->flightTimer()->isActive());
    EXPECT_EQ(w->flightTimer()->interval(), 100);
    // Each flight position shows alone for one tick; after the last one all are hidden and the
    // timer stops.
    for (int pos = 0; pos < kFlightPositions; ++pos) {
        for (int i = 0; i < kFlightPositions; ++i)
            ASSERT_EQ(w->rocket(kFlightFirst + i)->isVisible(), i == pos) << pos << " " << i;
        ASSERT_TRUE(w->flightTimer()->fire());
    }
    EXPECT_FALSE(w->flightTimer()->isActive());
    for (int i = 0; i < kFlightPositions; ++i)
        EXPECT_FALSE(w->rocket(kFlightFirst + i)->isVisible());

    // The end of the pause starts turn 2: lift back on the ground, "?" shown, go-up off until a
    // digit is pressed.
    ASSERT_TRUE(w->pauseTimer()->fire());
    EXPECT_EQ(w->game().turn(), 2);
    EXPECT_EQ(w->liftShown(), 0);
    EXPECT_EQ(w->answer()->text(), u("?"));
    EXPECT_FALSE(w->goUpButton()->isEnabled());
    EXPECT_TRUE(w->keypad(0)->isEnabled());
}

TEST_F(GrimpeauTest, AWrongAnswerShowsTheRightFloorInRedForFourSeconds) {
    // Turn 1 asks 5; the scripted draw makes turn 2 ask 2.
    pim::ScriptedRandom source(floorsDrawn(5, {2}));
    pim::setRandomSource(&source);
    GameWindow* w = openGame(5);
    ASSERT_NE(w, nullptr);
    answerTurn(w, 3);
    EXPECT_EQ(w->game().successes(), 0);
    EXPECT_TRUE(w->correction()->isVisible());
    EXPECT_EQ(w->correction()->text(), u("5"));
    EXPECT_EQ(w->correction()->palette().color(QPalette::Window), QColor(255, 0, 0));
    // One beep for each of the three floors climbed, then a run of seven for the error.
    EXPECT_EQ(beeper.runs(), (std::vector<int>{1, 1, 1, 7})) << "a beep per floor, then seven";
    // A wrong answer pauses 4000 ms against 2500 ms for a right one, and it launches no rocket.
    EXPECT_EQ(w->pauseTimer()->interval(), 4000);
    EXPECT_FALSE(w->flightTimer()->isActive());
    for (int i = 0; i < kWaitingRockets; ++i)
        EXPECT_TRUE(w->rocket(i)->isVisible()) << "no rocket leaves";
    EXPECT_EQ(w->game().turnRecord(1), (TurnRecord{5, 3, u("Erreur")}));
    ASSERT_TRUE(w->pauseTimer()->fire());
    EXPECT_FALSE(w->correction()->isVisible());
    EXPECT_EQ(w->game().turn(), 2);
    EXPECT_EQ(w->game().requestedFloor(), 2);
    EXPECT_TRUE(w->character(1)->isVisible());
    EXPECT_FALSE(w->character(4)->isVisible());
}

TEST_F(GrimpeauTest, TheGoUpButtonAnswersOncePerTurnSoFourRightAnswersScoreFour) {
    // Turn 1 asks 3; the script makes turns 2 to 4 ask 1, 2 and 3.
    pim::ScriptedRandom source(floorsDrawn(3, {1, 2, 3}));
    pim::setRandomSource(&source);
    GameWindow* w = openGame(3);
    ASSERT_NE(w, nullptr);
    for (int t = 1; t <= 4; ++t) {
        const int floor = w->game().requestedFloor();
        w->keypad(floor - 1)->click();
        w->goUpButton()->click();
        // Extra presses reach the window directly, before and during the climb, bypassing the
        // disabled button.
        w->goUp();   // a second press while the lift climbs
        w->climbTimer()->fire();
        w->goUp();
        while (w->climbTimer()->isActive())
            w->climbTimer()->fire();
        // During the pause: the button is off, and a press that reaches the window changes nothing.
        EXPECT_FALSE(w->goUpButton()->isEnabled());
        w->goUpButton()->click();
        w->goUp();
        EXPECT_FALSE(w->climbTimer()->isActive()) << t;
        EXPECT_EQ(w->game().successes(), t);
        // A digit pressed during the pause must leave the recorded answer unchanged.
        w->keypad(0)->click();   // the keypad is off too
        EXPECT_EQ(w->game().turnRecord(t).answered, floor);
        ASSERT_TRUE(w->pauseTimer()->fire());
    }
    EXPECT_EQ(w->game().successes(), 4);
    EXPECT_EQ(w->game().turn(), 5);
    // One beep per floor climbed, counted once per turn: 3 + 1 + 2 + 3 = 9. A second climb would
    // add more.
    EXPECT_EQ(beeper.beeps(), 3 + 1 + 2 + 3);
}

TEST_F(GrimpeauTest, AbandonStopsEveryTimerAndTheNextGameStartsAtTurnOne) {
    const QString file = tempPath(u("classe.grm"));
    // The record reads name, level, score, passages, successes. Level 4 with score 3 proposes 4
    // floors, whatever the menu chose.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Léa"), 4, 3, 2, 0}}));
    const QByteArray before = readBytes(file);
    pim::app().trackingOption = 1;
    ASSERT_TRUE(pim::readPupilTable(file));
    pim::app().evalPath = file;

    struct Case { const char* what; std::function<void(GameWindow*)> reach; };
    const Case cases[] = {
        {"during the climb", [](GameWindow* w) {
             w->keypad(1)->click();
             w->goUpButton()->click();
             w->climbTimer()->fire();
             ASSERT_TRUE(w->climbTimer()->isActive());
         }},
        {"during the pause of a right answer, the rocket flying", [](GameWindow* w) {
             answerTurn(w, w->game().requestedFloor());
             ASSERT_TRUE(w->flightTimer()->isActive());
         }},
        {"during the pause of a wrong answer", [](GameWindow* w) {
             answerTurn(w, 1);
             ASSERT_TRUE(w->correction()->isVisible());
         }},
        {"after seven turns", [](GameWindow* w) {
             for (int t = 0; t < 7; ++t)
                 playTurn(w, w->game().requestedFloor());
             answerTurn(w, w->game().requestedFloor());
         }},
    };
    // Each case starts from closed windows and empty fakes. With printer option 6, the name asked
    // for at opening is answered.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pim::test::closeAllWindows();
        printer.clear();
        programs.clear();
        pim::app().printerOption = 6;
        dialogs.expectInput(u("Léa"));
        GameWindow* w = openGame(2);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->game().floors(), 4) << "the level of the record";
        c.reach(w);
        w->abandonButton()->click();
        EXPECT_TRUE(w->game().abandoned());
        EXPECT_FALSE(anyGameTimerActive(w));
        // fire reports false on a stopped timer, so nothing is left to run.
        EXPECT_FALSE(w->pauseTimer()->fire());
        EXPECT_FALSE(w->climbTimer()->fire());
        EXPECT_EQ(w->answer()->text(), u("Fin"));
        EXPECT_FALSE(w->abandonButton()->isVisible());
        EXPECT_TRUE(w->rejouerButton()->isVisible());
        EXPECT_TRUE(w->menuButton()->isVisible());
        EXPECT_FALSE(w->goUpButton()->isEnabled());
        for (int i = 0; i < kMaxFloors; ++i)
            EXPECT_FALSE(w->keypad(i)->isVisible());
        for (int i = kFlightFirst; i < kFlightFirst + kFlightPositions; ++i)
            EXPECT_FALSE(w->rocket(i)->isVisible());
        // An abandon writes nothing: no sheet, no reward program, no hand-off file, and the
        // evaluation file is unchanged to the byte.
        EXPECT_TRUE(printer.documents().empty());
        EXPECT_TRUE(programs.started().empty());
        EXPECT_FALSE(QFile::exists(iniPath()));
        EXPECT_EQ(readBytes(file), before);

        // "&Rejouer": a new game at turn 1, the top floor asked; the greeting of the printer option.
        dialogs.expectInput(u("Léa"));
        w->rejouerButton()->click();
        EXPECT_FALSE(w->rejouerButton()->isVisible());
        EXPECT_EQ(w->game().turn(), 1);
        EXPECT_EQ(w->game().requestedFloor(), 4);
        EXPECT_EQ(w->game().successes(), 0);
        EXPECT_TRUE(w->greeting()->isVisible());
        EXPECT_EQ(w->greeting()->text(), u("Bonjour Léa"));
        EXPECT_FALSE(anyGameTimerActive(w));
        for (int i = 0; i < kWaitingRockets; ++i)
            EXPECT_TRUE(w->rocket(i)->isVisible());
        // Each case ends the game so the next one starts from the end state.
        w->abandon();
    }
}

TEST_F(GrimpeauTest, AnEmptyFirstNameAbandonsTheGame) {
    pim::app().printerOption = 6;
    // An empty name, as if the dialog were cancelled, ends the game at once, with nothing printed
    // or started.
    dialogs.expectInput(QString());
    GameWindow* w = openGame(5);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->game().abandoned());
    EXPECT_EQ(w->answer()->text(), u("Fin"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_FALSE(anyGameTimerActive(w));
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
}

TEST_F(GrimpeauTest, SevenOutOfEightPrintsTheSheetAndEightOutOfEightRewards) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léa"));
    GameWindow* w = openGame(5);
    ASSERT_NE(w, nullptr);
    QList<TurnRecord> played;
    for (int t = 1; t <= kTurns; ++t) {
        const int asked = w->game().requestedFloor();
        // Turn 6 is answered one floor off (2 when 1 is asked), giving 7 right out of 8.
        const int answer = t == 6 ? (asked == 1 ? 2 : asked - 1) : asked;
        playTurn(w, answer);
        played << TurnRecord{asked, answer, t == 6 ? u("Erreur") : u("Bravo")};
    }
    EXPECT_EQ(w->answer()->text(), u("Fin"));
    EXPECT_EQ(w->game().successes(), 7);
    EXPECT_FALSE(anyGameTimerActive(w));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_EQ(lines.value(7), u("Tu joues jusqu'à 5"));
    for (int t = 0; t < kTurns; ++t) {
        // Thirteen header lines come before the first turn row, and each row is followed by a
        // rule, so turn t sits at 13 + 2t.
        const QString row = lines.value(13 + 2 * t);
        EXPECT_TRUE(row.startsWith(QString::number(played[t].requested) + u(" "))) << row.toStdString();
        EXPECT_TRUE(row.endsWith(played[t].result)) << row.toStdString();
    }
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{u("Tu as réussi 7 fois sur 8."), u("--------*******--------")}));
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_TRUE(programs.started().empty());

    // "&Rejouer": eight right answers give the reward and no sheet.
    printer.clear();
    dialogs.expectInput(u("Léa"));
    w->rejouerButton()->click();
    for (int t = 1; t <= kTurns; ++t)
        playTurn(w, w->game().requestedFloor());
    EXPECT_EQ(w->game().successes(), 8);
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("\"L\xE9" "a\",\"Math\xE9matiques: \",\"Jeu de Grimpeau\","
                         "\"D\xE9nombrer / Correspondance chiffre/quantit\xE9.\","
                         "\"Utiliser la suite des nombres connus.\",\"Tu joues jusqu'\xE0 :5\",6,0,,\r\n"));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_EQ(programs.started()[0].mode, pim::WindowMode::Maximized);
}

// ---- Tracking, from the settings to the record written back ----

TEST_F(GrimpeauTest, ATrackedGameFromTheSettingsToTheRecordAndTheReward) {
    const QString file = tempPath(u("classe.grm"));
    // Three records: one empty, one at level 5 with score 8, and one already at level 9 with score
    // 8.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 0, 0, 0, 0}, {u("Léa"), 5, 8, 3, 1}, {u("Zoé"), 9, 8, 9, 6}}));

    pim::openMenuWindow();
    QPointer<grimpeau::MenuWindow> menu = findWindow<grimpeau::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(u("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), u("Choisir les options désirées"));
    options->trackingBox()->click();
    ASSERT_EQ(pim::app().trackingOption, 1);

    // "&OK": the settings open the file themselves (its extension forced), then the game opens.
    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Open);
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.grm"));
        return tempPath(u("classe"));
    });
    // A name not in the file is asked again. The lower-case entry still finds its record, so the
    // lookup ignores case.
    dialogs.expectInput(u("Lucas"));   // not in the file: asked again
    dialogs.expectInput(u("léa"));
    options->okButton()->click();
    QApplication::processEvents();
    EXPECT_TRUE(menu.isNull() || !menu->isVisible());
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pim::app().evalPath, file);
    EXPECT_EQ(w->game().floors(), 6) << "level 5 with a score of 8 gives 6 floors";
    EXPECT_EQ(w->game().requestedFloor(), 6);
    EXPECT_FALSE(w->greeting()->isVisible()) << "the greeting is the printer option's";
    // Exactly one Open dialog: the game window does not ask for the file a second time.
    EXPECT_EQ(std::count_if(dialogs.shown().begin(), dialogs.shown().end(),
                            [](const ShownBox& b) { return b.kind == ShownBox::Open; }),
              1);

    for (int t = 1; t <= kTurns; ++t)
        playTurn(w, w->game().requestedFloor());
    const pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.records.size(), 3u);
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 0, 0, 0, 0}));
    // A won game raises the level from 5 to 6, keeps score 8, and adds one passage and one success
    // (3→4, 1→2). The other records are untouched.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 6, 8, 4, 2}));
    EXPECT_EQ(back.records[2], (pim::EvalRecord{u("Zoé"), 9, 8, 9, 6}));
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("\"l\xE9" "a\",\"Math\xE9matiques: \",\"Jeu de Grimpeau\","
                         "\"D\xE9nombrer / Correspondance chiffre/quantit\xE9.\","
                         "\"Utiliser la suite des nombres connus.\",\"Tu joues jusqu'\xE0 :6\",0,1,4,2\r\n"));

    // "&Rejouer" for Zoé: level 9 and score 8 play 9 floors, no tenth; a lost game keeps the level.
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Zoé"));
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().floors(), 9);
    for (int t = 1; t <= kTurns; ++t)
        playTurn(w, t == 1 ? 1 : w->game().requestedFloor());
    const pim::EvalReadResult after = pim::readEvaluationFile(file);
    ASSERT_TRUE(after.ok);
    EXPECT_EQ(after.records[2], (pim::EvalRecord{u("Zoé"), 9, 7, 10, 6}));
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_EQ(lines.mid(7, 3), (QStringList{u("Tu joues jusqu'à 9"), u("Nombre de passages à ce jeu : 10"),
                                            u("Nombre de réussites à ce jeu: 6")}));

    // Paul's empty level: the smallest house, never floor 0.
    dialogs.expectInput(u("Paul"));
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().floors(), 2);
    EXPECT_EQ(w->game().requestedFloor(), 2);
    EXPECT_TRUE(w->character(1)->isVisible());
    w->abandon();

    // Back to the menu in tracking mode: the label starts the next game, with no file dialog; Léa's
    // record now proposes 7 floors.
    dialogs.expectMessage(pim::MessageAnswer::Yes);
    w->menuButton()->click();
    QApplication::processEvents();
    menu = findWindow<grimpeau::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label()->text(), u("Cliquez ici pour jouer"));
    EXPECT_FALSE(menu->floorButton(0)->isVisible());
    dialogs.expectInput(u("Léa"));
    menu->label()->clicked();
    QApplication::processEvents();
    w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    // The updated record, level 6 with score 8, now proposes 7 floors.
    EXPECT_EQ(w->game().floors(), 7);
    EXPECT_EQ(std::count_if(dialogs.shown().begin(), dialogs.shown().end(),
                            [](const ShownBox& b) { return b.kind == ShownBox::Open; }),
              1);
}

// ---- The menu window ----

TEST_F(GrimpeauTest, TheMenuChoosesTheFloorsAndKeepsTrackingModeOnItsLabel) {
    pim::openMenuWindow();
    QPointer<grimpeau::MenuWindow> menu = findWindow<grimpeau::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Grimpeau Version 4.0 32bits"));
    EXPECT_EQ(menu->label()->text(), u("Choisir le nombre d'étages:"));
    for (int i = 0; i < 8; ++i) {
        auto* b = menu->findChild<QPushButton*>(QStringLiteral("c1(%1)").arg(i));
        ASSERT_EQ(b, menu->floorButton(i));
        EXPECT_EQ(b->text(), QStringLiteral("&%1").arg(i + 2));
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(b->font().bold());
        EXPECT_DOUBLE_EQ(b->font().pointSizeF(), 30) << "24 points at 640 × 480, on an 800 × 600 screen";
    }
    // Buttons 3 to 5 share the second row; 6 and 7 lie on the third.
    EXPECT_EQ(menu->floorButton(3)->y(), menu->floorButton(5)->y());
    EXPECT_GT(menu->floorButton(6)->y(), menu->floorButton(3)->y());
    EXPECT_EQ(menu->defaultButton(), menu->floorButton(0));
    EXPECT_EQ(menu->action(u("Parametres"))->text(), u("&Paramètres de jeu"));
    EXPECT_EQ(menu->action(u("APropos"))->text(), u("&A propos de..."));

    menu->action(u("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    const QStringList texts = rules->page()->texts();
    EXPECT_EQ(texts, rulesLines());
    EXPECT_TRUE(texts.contains(u("Dénombrer / correspondance Chiffre-quantité")));
    EXPECT_TRUE(texts.contains(u("Vous devez indiquer le nombre d'étages qu'il faut gravir pour le rejoindre .")));
    rules->unload();
    QApplication::processEvents();

    // Button 5 stands for 7 floors, and turn 1 asks the top one.
    menu->floorButton(5)->click();
    QApplication::processEvents();
    EXPECT_TRUE(menu.isNull() || !menu->isVisible());
    GameWindow* game = findWindow<GameWindow>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->game().floors(), 7);
    EXPECT_EQ(game->game().requestedFloor(), 7);
    game->abandon();
    game->menuButton()->click();
    QApplication::processEvents();

    // Tracking mode: the buttons hidden, the label starts a game; "&Annuler" gives the buttons back.
    pim::app().trackingOption = 1;
    menu = findWindow<grimpeau::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->unload();
    QApplication::processEvents();
    dialogs.expectMessage(pim::MessageAnswer::Yes);
    pim::openMenuWindow();
    menu = findWindow<grimpeau::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label()->text(), u("Cliquez ici pour jouer"));
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(menu->floorButton(i)->isVisible());
    menu->action(u("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    // Cancel in the settings switches tracking off and gives the heading and buttons back.
    options->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(pim::app().trackingOption, 0);
    ASSERT_FALSE(menu.isNull());
    EXPECT_EQ(menu->label()->text(), u("Choisir le nombre d'étages:"));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(menu->floorButton(i)->isVisible()) << i;
    menu->label()->clicked();   // outside tracking mode the label opens nothing
    EXPECT_EQ(findWindow<GameWindow>(), nullptr);

    // Answering No to the question leaves tracking mode at once.
    menu->unload();
    QApplication::processEvents();
    pim::app().trackingOption = 1;
    // A No to the tracking question switches tracking off at once and shows the buttons.
    dialogs.expectMessage(pim::MessageAnswer::No);
    pim::openMenuWindow();
    menu = findWindow<grimpeau::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(pim::app().trackingOption, 0);
    EXPECT_TRUE(menu->floorButton(0)->isVisible());
}

TEST(GrimpeauInstall, EverySoundTheProgramPlaysIsInstalled) {
    // The instruction sound under the activity's sound folder and the shared beep sound must both
    // be installed.
    EXPECT_TRUE(pim::test::missingInstalledFiles({u("songrim/") + instructionSound(), u("bip.wav")}).isEmpty());
}
