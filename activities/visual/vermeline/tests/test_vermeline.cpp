// Vermeline: the colour tables and draws of both games with a seeded source, the judging of a click,
// the difficulty proposed from a pupil's record, the hand-off and the results sheets, and both games
// driven through their windows from the menu to the end.
#include "askedwindow.h"
#include "game.h"
#include "menuwindow.h"
#include "shownwindow.h"

#include "activitytest.h"
#include "doubles.h"
#include "evaluation_files.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <cmath>
#include <set>

using namespace vermeline;
using pim::test::ShownBox;
using pim::test::findWindow;
using pim::test::readBytes;
using pim::test::u;

namespace {

// Tests the colour activity at two depths: the rules of ShownGame and AskedGame called directly,
// and both windows driven from the menu to the end of a game. The fixture registers the activity
// with a menu factory, a game-window factory and the picture registration, and SetUp resets the
// settings so no test inherits another's choices. Rule tests that need fixed draws install a
// ScriptedRandom with setRandomSource and put the fixture's random back before returning. Window
// tests click widgets, end each pause by firing minuterie1 by hand, then check labels, the car,
// the hand-off file at iniPath(), started programs and printed sheets. The helpers below let later
// tests play whole games in a few lines.
class VermelineTest : public pim::test::ActivityTest {
protected:
    VermelineTest()
        : ActivityTest({QStringLiteral("vermeline"), [] { return new vermeline::MenuWindow; },
                        []() -> QWidget* {
                            // The window type is picked when the window is made, from
                            // settings().game, so a test must set the game before opening: 1 gives
                            // the asked-colour game and every other value gives the shown-colour
                            // game.
                            if (settings().game == 1)
                                return new AskedColourWindow;
                            return new ShownColourWindow;
                        },
                        registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // Assigned after the base SetUp so that a game index, difficulty or colour selection
        // changed by an earlier test is back to its default here.
        settings() = Settings{};
    }

    MenuWindow* openMenu() {
        pim::openMenuWindow();
        // Returns null when no menu window opened, so every caller asserts on the result before
        // using it.
        return findWindow<MenuWindow>();
    }

    // Answers the shown colour's turn, right or wrong, then ends the pause.
    static void answerShown(ShownColourWindow* w, bool right) {
        const int r = w->game().rightRobot();
        // A wrong answer is the robot after the right one, wrapping over the visible robots: with
        // 4 robots and the right one at 3, robot 0 is clicked. It never equals the right robot
        // because every difficulty shows at least four.
        const int robot = right ? r : (r + 1) % w->game().diff().robots;
        w->robot(robot)->click();
        // fire() returning true means the pause timer was running, so the click did decide the
        // turn; firing it ends the pause and draws the next turn.
        ASSERT_TRUE(w->minuterie1()->fire());
    }

    // The squares of the asked colour, and one of another colour.
    static QList<int> rightSquares(const AskedColourWindow* w) {
        QList<int> out;
        // Squares are matched by colour index against the asked colour, so on a fresh turn this
        // yields every square the child must find.
        for (int i = 0; i < kSquares; ++i)
            if (w->game().squareColour(i) == w->game().asked())
                out << i;
        return out;
    }
    static QList<int> wrongSquares(const AskedColourWindow* w) {
        QList<int> out;
        for (int i = 0; i < kSquares; ++i)
            if (w->game().squareColour(i) != w->game().asked())
                out << i;
        return out;
    }
};

// ---- Rules ------------------------------------------------------------------------------------

TEST_F(VermelineTest, TheDifficultiesAndTheLevelProposedFromTheSuccesses) {
    // One row per difficulty index: its colour range, robot count, the text used in sheets and
    // hand-off lines (with its leading space), and the level recorded for the pupil.
    struct Row { int d, first, last, robots; const char* text; int level; };
    for (const Row& r : {Row{0, 1, 4, 4, " de base.", 1}, Row{1, 1, 8, 8, " de base.", 2}, Row{2, 9, 16, 8, " pastel.", 3}}) {
        const Difficulty d = difficulty(r.d);
        EXPECT_EQ(d.first, r.first);
        EXPECT_EQ(d.last, r.last);
        EXPECT_EQ(d.robots, r.robots);
        EXPECT_EQ(d.text, u(r.text));
        EXPECT_EQ(d.level, r.level);
    }
    struct Case { double successes; int difficulty; };
    // Successes map to a difficulty in steps: 0 or 1 give 0, 2 or 3 give 1, 4 and above give 2.
    // Negative counts and NaN fall back to the easiest difficulty.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{17, 2}, Case{-3, 0},
                          Case{std::nan(""), 0}})
        EXPECT_EQ(difficultyForSuccesses(c.successes), c.difficulty) << c.successes;
    // Spot checks on both colour tables: a name in the shown table and an RGB value in the asked
    // table.
    EXPECT_EQ(shownColour(10).name, u("Gris"));
    EXPECT_EQ(shownColour(4).name, u("bleu"));
    EXPECT_EQ(askedColour(11).colour, QColor(192, 192, 255));
}

TEST_F(VermelineTest, TheRobotsShowEveryColourOfTheRangeOnceInARotatedOrder) {
    for (int diffIndex = 0; diffIndex < 3; ++diffIndex) {
        ShownGame g;
        g.start(diffIndex);
        const Difficulty d = g.diff();
        std::set<int> asked, starts;
        // Many draws per difficulty, so that each of at most eight asked colours and each starting
        // colour turns up at least once with the random source.
        for (int k = 0; k < 200; ++k) {
            g.drawTurn();
            std::set<int> shown;
            for (int i = 0; i < d.robots; ++i) {
                shown.insert(g.robotColour(i));
                // Each robot takes the next colour, wrapping from the last of the range to the first.
                if (i > 0) {
                    // Worked case for difficulty 0, range 1 to 4: a first robot of colour 3 gives
                    // 3, 4, 1, 2, since the robot after colour 4 wraps to colour 1.
                    EXPECT_EQ(g.robotColour(i), g.robotColour(i - 1) == d.last ? d.first : g.robotColour(i - 1) + 1);
                }
            }
            // A set as large as the robot count, with the range's own first and last colour as its
            // bounds, means the robots show exactly the range, each colour once.
            EXPECT_EQ(int(shown.size()), d.robots);
            EXPECT_EQ(*shown.begin(), d.first);
            EXPECT_EQ(*shown.rbegin(), d.last);
            asked.insert(g.asked());
            starts.insert(g.robotColour(0));
            // A non-negative right robot means the asked colour is always among the robots shown.
            EXPECT_GE(g.rightRobot(), 0);
        }
        EXPECT_EQ(int(asked.size()), d.robots) << "every colour of the range can be asked";
        EXPECT_EQ(int(starts.size()), d.robots) << "the rotation starts anywhere";
    }
}

TEST_F(VermelineTest, AShownTurnTakesOneAnswerAndRecordsItsResult) {
    // Scripted: asked colour 3 (Jaune), robots from 2 (Vert): Vert, Jaune, bleu, Rouge.
    pim::ScriptedRandom scripted({pim::valueFor(2, 4), pim::valueFor(1, 4)});
    // The first scripted draw gives the asked colour and the second the first robot's colour, each
    // as an offset from the range's first colour 1: offsets 2 and 1 give colours 3 and 2.
    pim::setRandomSource(&scripted);
    ShownGame g;
    g.start(0);
    g.drawTurn();
    EXPECT_EQ(g.asked(), 3);
    EXPECT_EQ(g.robotColour(0), 2);
    // The rotation from 2 is 2, 3, 4, 1, so robot 3 holds colour 1 and robot 1 holds the asked
    // colour 3.
    EXPECT_EQ(g.robotColour(3), 1);
    EXPECT_EQ(g.rightRobot(), 1);
    // Robot 2 holds colour 4, not the asked 3, so this answer is wrong and decides the turn.
    EXPECT_FALSE(g.answer(2));
    EXPECT_FALSE(g.answer(1)) << "a second click on a decided turn counts for nothing";
    EXPECT_EQ(g.score(), 0);
    // The answer recorded for turn 1 is the colour of the robot clicked, colour 4, whose name is
    // the one checked earlier for shownColour(4).
    EXPECT_EQ(g.answerName(1), u("bleu"));
    EXPECT_EQ(g.result(1), u("Erreur"));
    // A turn not yet answered reads as abandoned in the results.
    EXPECT_EQ(g.result(2), u("Abandon"));
    g.nextTurn();
    g.drawTurn();
    EXPECT_TRUE(g.answer(g.rightRobot()));
    EXPECT_EQ(g.score(), 1);
    EXPECT_EQ(g.result(2), u("Bravo"));
    // The scripted source is a local object, so it is swapped back out before it is destroyed at
    // the end of the test.
    pim::setRandomSource(&random);
}

TEST_F(VermelineTest, TheAskedColourIsSelectedAndItsDistractorsNeverItsLightVariant) {
    std::array<bool, kAskedColours> two{};
    // With only two base colours selected, every asked colour must be one of these two.
    two[0] = two[2] = true;   // Rouge and Jaune only
    AskedGame g;
    g.start(two);
    std::set<int> others;
    for (int game = 0; game < 30; ++game) {
        g.start(two);
        for (int t = 0; t < kTurns; ++t) {
            // Each nextTurn draws a new turn; after kTurns draws the game is still open, and only
            // the call after those ends it.
            g.nextTurn();
            const int k = g.asked();
            ASSERT_TRUE(k == 0 || k == 2) << k;
            std::set<int> d(g.others().begin(), g.others().end());
            EXPECT_EQ(d.size(), 3u);
            EXPECT_FALSE(d.count(k));
            // The light variant sits eight places after its base colour, so asking colour 0 rules
            // out 8 and asking colour 2 rules out 10.
            EXPECT_FALSE(d.count(k + 8)) << "the light variant of a base colour";
            others.insert(d.begin(), d.end());
            std::map<int, int> count;
            for (int i = 0; i < kSquares; ++i)
                ++count[g.squareColour(i)];
            // Each of the four colours on the board, the asked one and its three distractors,
            // fills exactly three squares.
            EXPECT_EQ(count[k], 3);
            for (int x : d)
                EXPECT_EQ(count[x], 3);
        }
        EXPECT_TRUE(g.finished() == false);
        g.nextTurn();
        EXPECT_TRUE(g.finished());
    }
    // Colours 5 and 11 are never selected here, so seeing them among the distractors shows
    // distractors are drawn from the whole table, not from the selection.
    EXPECT_TRUE(others.count(5) && others.count(11)) << "distractors come from all twelve colours";
}

TEST_F(VermelineTest, OneWrongClickIsAllowedAndTheSecondEndsTheTurn) {
    AskedGame g;
    // The default selection from a fresh Settings.
    g.start(Settings{}.selected);
    g.nextTurn();
    QList<int> right, wrong;
    for (int i = 0; i < kSquares; ++i)
        (g.squareColour(i) == g.asked() ? right : wrong) << i;
    EXPECT_EQ(g.click(right[0]), AskedGame::Click::Exact);
    // A square already found gives Ignored and changes nothing.
    EXPECT_EQ(g.click(right[0]), AskedGame::Click::Ignored) << "a square found is found once";
    EXPECT_EQ(g.click(wrong[0]), AskedGame::Click::Wrong);
    // The second wrong click of a turn loses it at once, even with right squares still on the
    // board.
    EXPECT_EQ(g.click(wrong[1]), AskedGame::Click::TurnLost);
    // The squares still missing, in index order, are the ones the window frames after a lost turn.
    EXPECT_EQ(g.missing(), (QList<int>{right[1], right[2]}));
    EXPECT_EQ(g.result(1), u("Erreur"));
    // Decided: the last right squares no longer turn the lost turn into a won one.
    EXPECT_EQ(g.click(right[1]), AskedGame::Click::Ignored);
    EXPECT_EQ(g.click(right[2]), AskedGame::Click::Ignored);
    EXPECT_EQ(g.score(), 0);
    EXPECT_EQ(g.result(1), u("Erreur"));

    g.nextTurn();
    right.clear();
    for (int i = 0; i < kSquares; ++i)
        if (g.squareColour(i) == g.asked())
            right << i;
    EXPECT_EQ(g.click(right[0]), AskedGame::Click::Exact);
    EXPECT_EQ(g.click(right[1]), AskedGame::Click::Exact);
    // The third right square of the turn wins it; the two before it only count as Exact.
    EXPECT_EQ(g.click(right[2]), AskedGame::Click::TurnWon);
    EXPECT_EQ(g.score(), 1);
    EXPECT_EQ(g.result(2), u("Bravo"));
    // A turn never played has an empty result.
    EXPECT_EQ(g.result(3), QString());
}

TEST_F(VermelineTest, TheHandOffLinesOfBothGames) {
    ShownGame s;
    s.start(2);
    pim::HandOff h = s.handOff();
    // The printer option is written as the seventh field of the hand-off line.
    h.printerOption = 6;
    // Quoted fields ending in CR LF. The difficulty text keeps its leading space, so the line
    // reads "8 couleurs" then two spaces before "pastel.".
    EXPECT_EQ(pim::handOffLine(h), QByteArray("\"\",\"Math\xE9matiques: \",\"Les couleurs\",\"Discrimination visuelle\","
                                              "\"Tu dois retrouver la couleur affich\xE9" "e\","
                                              "\"Tu joues avec 8 couleurs  pastel.\",6,0,,\r\n"));
    AskedGame a;
    a.start(Settings{}.selected);
    // The asked-colour game has no difficulty, so its sixth field is an empty quoted string.
    EXPECT_EQ(pim::handOffLine(a.handOff()), QByteArray("\"\",\"Math\xE9matiques: \",\"Les couleurs\",\"Discrimination visuelle\","
                                                        "\"Tu dois retrouver la couleur demand\xE9" "e.\",\"\",0,0,,\r\n"));
}

TEST_F(VermelineTest, TheResultsSheetsOfBothGames) {
    // With both offsets 0 every turn asks colour 1 and the robots start at colour 1, so robot 0 is
    // right and robot 3 holds colour 4.
    pim::ScriptedRandom scripted({pim::valueFor(0, 4), pim::valueFor(0, 4)});   // always Rouge, robots from Rouge
    pim::setRandomSource(&scripted);
    ShownGame s;
    s.start(0);
    for (int t = 0; t < kTurns; ++t) {
        s.drawTurn();
        // Right for the first six turns and wrong for the last two, giving a score of 6 out of 8.
        s.answer(t < 6 ? 0 : 3);
        s.nextTurn();
    }
    ASSERT_TRUE(s.finished());
    // The record's fourth and fifth values are the passages and successes copied to the sheet just
    // below.
    const pim::EvalRecord rec{u("Paul"), 1, 6, 3, 1};
    pim::SheetPupil paul;
    paul.name = u("Paul");
    paul.when = QDateTime(QDate(2004, 3, 5), QTime(10, 0));
    paul.passages = rec.passages;
    paul.successes = rec.successes;
    const QStringList lines = s.sheet(paul).lines();
    const QString sep(38, QLatin1Char('-'));
    QStringList expected = {QString(), u("Paul") , QString(), u("Mathématiques: LES COULEURS"), QString(), QString(),
                            u("Tu dois retrouver la couleur affichée."), u("Tu joues avec 4 couleurs de base."),
                            u("Nombre de passages à ce jeu : 3"), u("Nombre de réussites à ce jeu: 1"), QString(), QString(),
                            sep, u("Couleur"), u("demandée"), sep};
    ASSERT_GE(lines.size(), 16);
    EXPECT_TRUE(lines[1].startsWith(u("Paul")) && lines[1].endsWith(u("05 03 2004"))) << lines[1].toStdString();
    for (int i = 0; i < expected.size(); ++i)
        if (i != 1 && i != 13) {
            EXPECT_EQ(lines[i].trimmed(), expected[i]) << i;
        }
    EXPECT_TRUE(lines[13].contains(u("Réponse")) && lines[13].contains(u("Evaluation")));
    // Turn rows fall on every second line from 16: the first turn on 16, the eighth on 30, where
    // the wrong robot's colour 4 is named.
    EXPECT_TRUE(lines[16].startsWith(u("Rouge")) && lines[16].contains(u("Bravo")));
    EXPECT_TRUE(lines[30].startsWith(u("Rouge")) && lines[30].contains(u("bleu")) && lines[30].contains(u("Erreur")))
        << lines[30].toStdString();
    const QStringList tail = {sep, QString(), u("Tu as réussi 6 fois sur 8."), QString(), u("--------"), QString(),
                              u("******"), QString(), u("--------"), QString()};
    ASSERT_EQ(lines.size(), 32 + tail.size() - 1);
    for (int i = 0; i < tail.size(); ++i)
        EXPECT_EQ(lines[31 + i].trimmed(), tail[i]) << i;

    pim::setRandomSource(&random);
    AskedGame a;
    a.start(Settings{}.selected);
    for (int t = 0; t < kTurns; ++t) {
        a.nextTurn();
        // On turn 0 the middle condition skips every right square; every other turn clicks all
        // three right squares and is won.
        for (int i = 0, n = 0; i < kSquares && n < 3; ++i)
            if (a.squareColour(i) == a.asked() && t != 0 && ++n)
                a.click(i);
        // Only on turn 0, two wrong clicks lose the turn, so seven of eight turns are won.
        for (int i = 0, n = 0; t == 0 && i < kSquares && n < 2; ++i)
            if (a.squareColour(i) != a.asked() && ++n)
                a.click(i);
    }
    EXPECT_EQ(a.score(), 7);
    pim::SheetPupil lea;
    lea.name = u("Léa");
    lea.when = QDateTime(QDate(2004, 3, 5), QTime(10, 0));
    const QStringList second = a.sheet(lea).lines();
    ASSERT_GE(second.size(), 12);
    EXPECT_TRUE(second[0].startsWith(u("Léa")) && second[0].endsWith(u("05 03 2004")));
    const QStringList head = {QString(), u("Mathématiques: LES COULEURS"), QString(), u("Tu dois retrouver la couleur demandée."),
                              QString(), sep};
    for (int i = 0; i < head.size(); ++i)
        EXPECT_EQ(second[1 + i].trimmed(), head[i]) << i;
    EXPECT_TRUE(second[7].contains(u("Couleur")) && second[7].contains(u("Evaluation")) && !second[7].contains(u("Réponse")));
    EXPECT_TRUE(second[10].startsWith(a.askedName(1)) && second[10].contains(u("Erreur")));
    EXPECT_TRUE(second.contains(u("Tu as réussi 7 fois sur 8.")));
    EXPECT_EQ(second.last(), QString());
    // The sheet ends with a blank line, so the star line is checked fourth from the end.
    EXPECT_EQ(second[second.size() - 4].trimmed(), u("*******"));
}

// ---- Windows ----------------------------------------------------------------------------------

TEST_F(VermelineTest, ABaseColoursGameWonDrivesTheCarEightStepsAndHandsOff) {
    MenuWindow* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label()->text(), u("Choisir votre activité"));
    // Difficulty buttons stay hidden until a game is chosen; choosing one swaps the game buttons
    // for them.
    EXPECT_FALSE(menu->difficultyButton(0)->isVisible());
    menu->gameButton(0)->click();
    EXPECT_EQ(menu->label()->text(), u("Choisir la difficulté"));
    EXPECT_FALSE(menu->gameButton(0)->isVisible());
    ASSERT_TRUE(menu->difficultyButton(0)->isVisible());
    menu->difficultyButton(0)->click();
    // The game window only exists after pending events are run.
    QApplication::processEvents();
    ShownColourWindow* w = findWindow<ShownColourWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(findWindow<MenuWindow>(), nullptr);
    EXPECT_EQ(w->windowTitle(), u("Vermeline"));
    ASSERT_FALSE(sound.fileNames().isEmpty());
    EXPECT_EQ(sound.fileNames().first(), u("vermwin.wav"));
    // The first sound is the instruction, played without waiting for its end.
    EXPECT_FALSE(sound.played()[0].wait);
    for (int i = 0; i < kRobots; ++i)
        EXPECT_EQ(w->robot(i)->isVisible(), i < 4) << i;
    EXPECT_EQ(w->label()->text(), u("?"));
    EXPECT_TRUE(w->abandonButton()->isVisible());

    const int start = w->car()->x();
    EXPECT_EQ(start, w->carStart());
    for (int t = 1; t <= kTurns; ++t) {
        // The robots show red, green, yellow and blue once each.
        std::set<int> colours;
        for (int i = 0; i < 4; ++i)
            colours.insert(w->game().robotColour(i));
        EXPECT_EQ(colours, (std::set<int>{1, 2, 3, 4}));
        EXPECT_EQ(w->colourBox()->fill(), shownColour(w->game().asked()).colour);
        const int r = w->game().rightRobot();
        w->robot(r)->click();
        EXPECT_EQ(w->label()->text(), u("Bravo !!"));
        EXPECT_FALSE(w->robot(r)->isEnabled());
        EXPECT_EQ(w->minuterie1()->interval(), 1000);
        // The car moves one car width per right answer: after turn 3 it stands at the start plus
        // three widths.
        EXPECT_EQ(w->car()->x(), start + t * w->car()->width());
        // The pause after a right answer lasts one second; firing it ends the pause and draws the
        // next turn.
        ASSERT_TRUE(w->minuterie1()->fire());
    }
    EXPECT_EQ(w->label()->text(), u("Fin de la partie"));
    EXPECT_EQ(w->game().score(), 8);
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    // A full win writes the hand-off line, with the difficulty's leading space, and starts the
    // reward program.
    EXPECT_EQ(readBytes(iniPath()), QByteArray("\"\",\"Math\xE9matiques: \",\"Les couleurs\",\"Discrimination visuelle\","
                                               "\"Tu dois retrouver la couleur affich\xE9" "e\","
                                               "\"Tu joues avec 4 couleurs  de base.\",0,0,,\r\n"));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    // After the last turn the pause timer is left stopped.
    EXPECT_FALSE(w->minuterie1()->isActive());
}

TEST_F(VermelineTest, AWrongRobotMarksTheRightOnePausesFiveSecondsAndTheLostGameIsPrinted) {
    // Printer option 6 makes the end of the game print the results sheet.
    pim::app().printerOption = 6;
    settings().game = 0;
    settings().difficulty = 1;
    dialogs.expectInput(u("Zoé"));
    pim::openGameWindow();
    ShownColourWindow* w = findWindow<ShownColourWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Bonjour Zoé"));
    for (int i = 0; i < kRobots; ++i)
        EXPECT_TRUE(w->robot(i)->isVisible()) << i;
    const int r = w->game().rightRobot();
    // With eight robots, adding 3 modulo 8 never lands back on the right robot.
    const int wrong = (r + 3) % 8;
    sound.clear();
    w->robot(wrong)->click();
    EXPECT_EQ(w->label()->text(), u("Erreur !!"));
    // A wrong answer pauses for five seconds instead of one.
    EXPECT_EQ(w->minuterie1()->interval(), 5000);
    for (int i = 0; i < kRobots; ++i) {
        // Only the right robot's correction mark appears, and all robots are disabled for the
        // pause.
        EXPECT_EQ(w->correction(i)->isVisible(), i == r) << i;
        EXPECT_FALSE(w->robot(i)->isEnabled()) << i;
    }
    ASSERT_EQ(sound.played().size(), 1u);
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("/erreur.wav")));
    // The error sound comes from the shared sounds, not from the activity's own sound folder.
    EXPECT_FALSE(sound.played()[0].path.contains(u("sonverm")));
    EXPECT_EQ(w->car()->x(), w->carStart());
    // The turn is already decided, so this right click adds nothing to the score.
    w->robot(r)->click();   // the turn is decided
    EXPECT_EQ(w->game().score(), 0);
    ASSERT_TRUE(w->minuterie1()->fire());
    EXPECT_FALSE(w->correction(r)->isVisible());
    EXPECT_EQ(w->game().turn(), 2);
    for (int t = 2; t <= kTurns; ++t)
        answerShown(w, true);
    // Seven of eight is not a full win: no reward program is started, and the printer option
    // prints the sheet instead.
    EXPECT_EQ(w->game().score(), 7);
    EXPECT_TRUE(programs.started().empty());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    // The sheet writes the difficulty text with one space, unlike the hand-off line.
    EXPECT_TRUE(lines.contains(u("Tu joues avec 8 couleurs de base.")));
    EXPECT_TRUE(lines.contains(u("Tu as réussi 7 fois sur 8.")));
}

TEST_F(VermelineTest, AnAbandonDuringThePauseEndsBothGamesForGood) {
    // Before the mend the pause's timer kept running after "Abandonner" and the next turn played on.
    settings().game = 0;
    pim::openGameWindow();
    QPointer<ShownColourWindow> w = findWindow<ShownColourWindow>();
    ASSERT_NE(w, nullptr);
    // A right answer starts the one-second pause.
    w->robot(w->game().rightRobot())->click();
    w->abandonButton()->click();
    EXPECT_EQ(w->label()->text(), u("Abandon"));
    // fire() returning false shows the abandon stopped the pause timer, so no next turn is drawn.
    EXPECT_FALSE(w->minuterie1()->fire());
    EXPECT_EQ(w->game().turn(), 1);
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(w->robot(i)->isEnabled());
    // Back to the menu, then the asked-colour game is opened for the same check.
    w->menuButton()->click();
    QApplication::processEvents();

    settings().game = 1;
    pim::openGameWindow();
    AskedColourWindow* a = findWindow<AskedColourWindow>();
    ASSERT_NE(a, nullptr);
    // Finding all three right squares wins the turn and starts its pause.
    for (int i : rightSquares(a))
        a->square(i)->click();
    ASSERT_TRUE(a->minuterie1()->isActive());
    a->abandonButton()->click();
    EXPECT_FALSE(a->minuterie1()->fire());
    EXPECT_EQ(a->game().turn(), 1);
    EXPECT_TRUE(a->rejouerButton()->isVisible());
    EXPECT_FALSE(a->abandonButton()->isVisible());
    // An abandoned game neither starts the reward program nor prints a sheet.
    EXPECT_TRUE(programs.started().empty());
    EXPECT_TRUE(printer.documents().empty());
}

// "Abandonner" pressed while the instruction of the first turn speaks: the colour is never named after it.
TEST_F(VermelineTest, AnAbandonDuringTheFirstInstructionSilencesTheColourName) {
    settings().game = 1;
    QPointer<AskedColourWindow> a;
    // The hook runs while the first sound is waited on: when the instruction plays and the window
    // is ready, it presses Abandonner mid-instruction.
    sound.waitFor(1, [&](const QString& path) {
        if (path.endsWith(u("coulcons.wav")) && a && a->abandonButton()->isVisible())
            a->abandonButton()->click();
    });
    // The factory is replaced so the test holds the window before it opens; QPointer goes null if
    // the window is destroyed.
    pim::app().makeGameWindow = [&a]() -> QWidget* {
        a = new AskedColourWindow;
        return a;
    };
    pim::openGameWindow();
    sound.waitFor(0);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->game().abandoned());
    EXPECT_TRUE(a->rejouerButton()->isVisible());
    // Only the instruction was played: the colour name that would follow it never sounds.
    EXPECT_EQ(sound.fileNames(), QStringList{u("coulcons.wav")});
    // A game played again names its colour after the instruction.
    sound.clear();
    a->rejouerButton()->click();
    ASSERT_EQ(sound.fileNames().size(), 2);
    // Replaying plays the instruction and then, as the second sound, the name file of the asked
    // colour, named by its index.
    EXPECT_EQ(sound.fileNames()[1], u("%1.wav").arg(a->game().asked()));
}

TEST_F(VermelineTest, TheSecondWrongClickFramesTheSquaresNotFoundAndTheSquaresRestUntilTheNextTurn) {
    settings().game = 1;
    pim::openGameWindow();
    AskedColourWindow* w = findWindow<AskedColourWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Pointer la couleur demandée"));
    // The first turn says the instruction, then the colour, both to their end.
    ASSERT_EQ(sound.played().size(), 2u);
    EXPECT_EQ(sound.fileNames(), (QStringList{u("coulcons.wav"), QStringLiteral("%1.wav").arg(w->game().asked())}));
    EXPECT_TRUE(sound.played()[0].wait && sound.played()[1].wait);
    EXPECT_EQ(w->label()->text(), u("Pointe la couleur demandée"));
    const QList<int> right = rightSquares(w), wrong = wrongSquares(w);
    for (int i = 0; i < kSquares; ++i)
        EXPECT_EQ(w->square(i)->palette().color(QPalette::Window).isValid(), true);

    w->square(right[0])->click();
    EXPECT_EQ(w->label()->text(), u("Exact"));
    EXPECT_TRUE(w->happyFaceShown());
    // A found square is disabled so it cannot be clicked twice.
    EXPECT_FALSE(w->square(right[0])->isEnabled());
    w->square(wrong[0])->click();
    EXPECT_EQ(w->label()->text(), u("Erreur"));
    EXPECT_FALSE(w->happyFaceShown());
    // A wrong click beeps once; no frames are shown yet, since the turn is not lost.
    EXPECT_EQ(beeper.beeps(), 1);
    EXPECT_FALSE(w->squareFrame(right[1])->isVisible());
    w->square(wrong[1])->click();
    EXPECT_EQ(beeper.beeps(), 2);
    for (int i = 0; i < kSquares; ++i) {
        // The second wrong click frames exactly the two right squares not found and disables every
        // square.
        EXPECT_EQ(w->squareFrame(i)->isVisible(), i == right[1] || i == right[2]) << i;
        EXPECT_FALSE(w->square(i)->isEnabled()) << i;
    }
    // A lost turn pauses for three seconds.
    EXPECT_EQ(w->minuterie1()->interval(), 3000);
    // A click in the pause makes no "Bravo" of a lost turn.
    w->squareClicked(right[1]);
    w->squareClicked(right[2]);
    EXPECT_EQ(w->game().score(), 0);
    EXPECT_EQ(w->label()->text(), u("Erreur"));

    // The ear: the instruction, then the colour asked.
    sound.clear();
    w->ear()->click();
    EXPECT_EQ(sound.fileNames(), (QStringList{u("coulcons.wav"), QStringLiteral("%1.wav").arg(w->game().asked())}));
    // The ear stays disabled while its sounds play and is enabled again only when the minson timer
    // fires.
    EXPECT_FALSE(w->ear()->isEnabled());
    ASSERT_TRUE(w->minson()->fire());
    EXPECT_TRUE(w->ear()->isEnabled());

    sound.clear();
    ASSERT_TRUE(w->minuterie1()->fire());
    EXPECT_EQ(w->game().turn(), 2);
    // Later turns name only the new colour, without repeating the instruction.
    EXPECT_EQ(sound.fileNames(), QStringList{QStringLiteral("%1.wav").arg(w->game().asked())});
    for (int i = 0; i < kSquares; ++i) {
        EXPECT_FALSE(w->squareFrame(i)->isVisible()) << i;
        EXPECT_TRUE(w->square(i)->isEnabled()) << i;
    }
    // Seven turns won: the sheet, no reward.
    for (int t = 2; t <= kTurns; ++t) {
        for (int i : rightSquares(w))
            w->square(i)->click();
        EXPECT_EQ(w->label()->text(), u("Bravo !"));
        ASSERT_TRUE(w->minuterie1()->fire());
    }
    EXPECT_EQ(w->game().score(), 7);
    EXPECT_EQ(w->label()->text(), u("Fin de la partie"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(programs.started().empty());
    // The default settings have no printer option, so a game short of a full win leaves nothing
    // printed either.
    EXPECT_TRUE(printer.documents().empty()) << "no printer option";
}

TEST_F(VermelineTest, TheAskedColourGameNeedsTwoColoursAndAFullWinHandsOff) {
    settings().selected.fill(false);
    // Only colour 7 is selected, one colour short of the two the asked-colour game needs.
    settings().selected[7] = true;
    MenuWindow* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    dialogs.expectMessage();
    menu->gameButton(1)->click();
    ASSERT_EQ(dialogs.messageTexts().size(), 1);
    EXPECT_EQ(dialogs.messageTexts()[0], u("Vous devez choisir au moins 2 couleurs\nAllez dans le menu paramétres des jeux"));
    // The game refuses to open, showing the message instead.
    EXPECT_EQ(findWindow<AskedColourWindow>(), nullptr);

    // The settings window: the twelve colours, OK refused while fewer than two are ticked.
    menu->action(QStringLiteral("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->trackingBox()->text(), u("Evaluation et suivi automatique des élèves pour jeu n°1 uniquement"));
    // The check boxes are found by object name, here the one of colour index 11.
    auto* bleuClair = options->findChild<QCheckBox*>(QStringLiteral("Check1(11)"));
    ASSERT_NE(bleuClair, nullptr);
    EXPECT_EQ(bleuClair->text(), u("Bleu clair"));
    dialogs.expectMessage();
    // OK with a single colour ticked is refused with a message and the window stays open.
    options->okButton()->click();
    EXPECT_EQ(findWindow<pim::OptionsWindow>(), options) << "the window stays";
    // Ticking colour 11 makes two colours, so OK now closes the window.
    bleuClair->click();
    options->okButton()->click();
    EXPECT_EQ(findWindow<pim::OptionsWindow>(), nullptr);
    menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);

    menu->gameButton(1)->click();
    QApplication::processEvents();
    AskedColourWindow* w = findWindow<AskedColourWindow>();
    ASSERT_NE(w, nullptr);
    for (int t = 1; t <= kTurns; ++t) {
        // With colours 7 and 11 the only ones selected, every asked colour is one of them.
        EXPECT_TRUE(w->game().asked() == 7 || w->game().asked() == 11) << w->game().asked();
        for (int i : rightSquares(w))
            w->square(i)->click();
        ASSERT_TRUE(w->minuterie1()->fire());
    }
    EXPECT_EQ(w->game().score(), 8);
    EXPECT_EQ(readBytes(iniPath()), QByteArray("\"\",\"Math\xE9matiques: \",\"Les couleurs\",\"Discrimination visuelle\","
                                               "\"Tu dois retrouver la couleur demand\xE9" "e.\",\"\",0,0,,\r\n"));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
}

TEST_F(VermelineTest, ATrackedPupilGetsTheDifficultyOfHisSuccessesAndTheRecordIsWrittenBack) {
    const QString file = tempPath(u("classe.vrm"));
    // Record fields are name, level, last score, passages and successes.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 1, 2, 3, 1}, {u("Léa"), 2, 8, 5, 3}}));
    pim::app().trackingOption = 1;
    dialogs.expectMessage(pim::MessageAnswer::Yes);
    MenuWindow* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label()->text(), u("Cliquer ici pour reprendre le jeu"));
    EXPECT_FALSE(menu->gameButton(0)->isVisible());
    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        // The file dialog's filter limits choices to evaluation files; the answer is given without
        // its extension.
        EXPECT_EQ(b.file.fileName, u("*.vrm"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.vrm)|*.vrm"));
        return tempPath(u("classe"));
    });
    // A name not in the file is refused and the pupil's name is asked again.
    dialogs.expectInput(u("Lea"));   // not in the file: asked again
    dialogs.expectInput(u("Léa"));
    menu->label()->clicked();
    QApplication::processEvents();
    ShownColourWindow* w = findWindow<ShownColourWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->game().diff().first, 1);
    // Three successes give difficulty 1, colours 1 to 8.
    EXPECT_EQ(w->game().diff().robots, 8) << "three successes: the 8 colours";
    EXPECT_EQ(w->windowTitle(), u("Bonjour Léa"));
    for (int t = 1; t <= kTurns; ++t)
        answerShown(w, true);
    const pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 1, 2, 3, 1}));
    // A full win raises passages from 5 to 6 and successes from 3 to 4, and stores level 2 with
    // score 8.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 2, 8, 6, 4}));
    // With tracking on, the hand-off line ends with 1 and the updated passages and successes
    // instead of empty fields.
    EXPECT_EQ(readBytes(iniPath()), QByteArray("\"L\xE9" "a\",\"Math\xE9matiques: \",\"Les couleurs\",\"Discrimination visuelle\","
                                               "\"Tu dois retrouver la couleur affich\xE9" "e\","
                                               "\"Tu joues avec 8 couleurs  de base.\",0,1,6,4\r\n"));

    // Four successes now: the light colours; a lost game is recorded with its level.
    dialogs.expectInput(u("Léa"));
    w->rejouerButton()->click();
    // Four successes now give difficulty 2, the range starting at colour 9.
    EXPECT_EQ(w->game().diff().first, 9);
    for (int i = 0; i < kRobots; ++i)
        EXPECT_GE(w->game().robotColour(i), 9);
    answerShown(w, false);
    for (int t = 2; t <= kTurns; ++t)
        answerShown(w, true);
    const pim::EvalReadResult after = pim::readEvaluationFile(file);
    ASSERT_TRUE(after.ok);
    // The lost game adds a passage but no success, and records level 3 with score 7.
    EXPECT_EQ(after.records[1], (pim::EvalRecord{u("Léa"), 3, 7, 7, 4}));
    // Still one started program: only the earlier full win started the reward.
    EXPECT_EQ(programs.started().size(), 1u);
}

TEST_F(VermelineTest, RefusingTrackingAtTheMenuShowsTheDifficulties) {
    pim::app().trackingOption = 1;
    dialogs.expectMessage(pim::MessageAnswer::No);
    MenuWindow* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().title, u("Vous êtes en mode évaluation automatique"));
    // Refusing tracking turns the tracking option off and the menu skips straight to the
    // difficulties.
    EXPECT_EQ(pim::app().trackingOption, 0);
    EXPECT_EQ(menu->label()->text(), u("Choisir la difficulté"));
    for (int d = 0; d < 3; ++d)
        EXPECT_TRUE(menu->difficultyButton(d)->isVisible()) << d;
    EXPECT_FALSE(menu->gameButton(0)->isVisible());
    menu->difficultyButton(2)->click();
    QApplication::processEvents();
    ShownColourWindow* w = findWindow<ShownColourWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->game().diff().first, 9);
    // Difficulty 2 has eight robots, so the last one is shown.
    EXPECT_TRUE(w->robot(7)->isVisible());
}

TEST_F(VermelineTest, TheRulesItemsStandUnderOneMenuWithPrintingOnTheRulesPageOnly) {
    MenuWindow* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    for (const auto mode : {pim::RulesMode::Rules, pim::RulesMode::About}) {
        const bool rules = mode == pim::RulesMode::Rules;
        SCOPED_TRACE(rules ? "rules" : "about");
        // Each mode starts from a fresh menu so the first mode's window cannot be found in place
        // of the second's.
        pim::test::closeAllWindows();
        menu = openMenu();
        ASSERT_NE(menu, nullptr);
        menu->action(rules ? u("Regle") : u("APropos"))->trigger();
        auto* w = findWindow<pim::RulesWindow>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), u("Vermeline Informations"));
        // The bar holds one menu, "&Menu", with the print item first, then the return item.
        const QList<QAction*> bar = w->menuBar()->actions();
        ASSERT_EQ(bar.size(), 1);
        ASSERT_NE(bar[0]->menu(), nullptr);
        EXPECT_EQ(bar[0]->text(), u("&Menu"));
        const QList<QAction*> items = bar[0]->menu()->actions();
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0]->text(), u("&Imprimer la règle du jeu"));
        // The print item is enabled only on the rules page.
        EXPECT_EQ(items[0]->isEnabled(), rules);
        EXPECT_EQ(items[1]->text(), u("&Retour au logiciel"));
        EXPECT_TRUE(items[1]->isEnabled());
        const QList<pim::TextLine> shown = w->page()->lines();
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown[0].bold) << "the first line is a heading";
        EXPECT_EQ(shown[0].color, QColor(0, 0, 160));
    }
}

TEST_F(VermelineTest, ThePicturesAreDrawnAndEverySoundIsInstalled) {
    for (const char* name : {"vermeline:robot", "vermeline:fleche", "vermeline:voiture", "visage:attente", "visage:content"}) {
        const QImage img = pim::picture(u(name), QSize(64, 64)).toImage();
        int opaque = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                opaque += qAlpha(img.pixel(x, y)) > 0;
        // Each picture drawn at 64 by 64 must have more than 100 of its 4096 pixels visible.
        EXPECT_GT(opaque, 100) << name;
    }
    QStringList sounds = {u("sonverm/vermwin.wav"), u("sonverm/coulcons.wav"), u("erreur.wav")};
    for (int k = 0; k < kAskedColours; ++k)
        sounds << QStringLiteral("sonverm/%1.wav").arg(k);
    EXPECT_TRUE(pim::test::missingInstalledFiles(sounds).isEmpty()) << pim::test::missingInstalledFiles(sounds).join(u(", ")).toStdString();
}

}  // namespace
