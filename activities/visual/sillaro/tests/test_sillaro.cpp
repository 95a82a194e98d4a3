// Sillaro: the targets drawn and the marker's run with a scripted random source, the level table, the
// square names of the sheet, the hand-off and the sheet, and games driven through the windows with
// fired timers and scripted dialogs.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "doubles.h"
#include "evaluation_files.h"
#include "handoff.h"
#include "random.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPointer>
#include <cmath>
#include <limits>
#include <set>

using namespace sillaro;
using pim::test::ShownBox;
using pim::test::findWindow;
using pim::test::readBytes;
using pim::test::u;

namespace {

// Fixture for every Sillaro test. The harness receives the activity's name, a factory for the menu
// window, a factory for the game window and the picture registration. Each test starts from
// default settings and ends with its windows closed and no random source installed.
class SillaroTest : public pim::test::ActivityTest {
protected:
    SillaroTest()
        : ActivityTest({QStringLiteral("sillaro"), [] { return new sillaro::MenuWindow; },
                        [] { return new sillaro::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // Resetting the settings keeps the lines, speed or level chosen by one test from carrying
        // into the next.
        settings() = Settings{};
    }
    void TearDown() override {
        pim::test::closeAllWindows();
        ActivityTest::TearDown();
        // Clears the global random source, which may point at m_script or at a test's local
        // SeededRandom. Neither outlives the test, so nothing afterwards draws from a destroyed
        // source.
        pim::setRandomSource(nullptr);
    }

    // Each turn draws the next of these raw squares (values below 2 are drawn again).
    void scriptDraws(int lines, const std::vector<int>& squares) {
        // Each wanted square goes through pim::valueFor with the board's square count, lines *
        // kColumns. The scripted source then hands out the value that makes a turn's draw land on
        // that square.
        std::vector<double> v;
        for (int s : squares)
            v.push_back(pim::valueFor(s, lines * kColumns));
        // A new script replaces any earlier one, so a test can script the next game's draws in the
        // middle of its run.
        m_script = std::make_unique<pim::ScriptedRandom>(v);
        pim::setRandomSource(m_script.get());
    }

    // The lines and speed are written into the settings before the window opens, because the
    // opened game reads them there. The result may be null, so callers check it.
    GameWindow* openGame(int lines, Speed speed) {
        settings().lines = lines;
        settings().speed = speed;
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }

    // The marker runs to its target and vanishes; returns the number of marker ticks.
    static int runMarker(GameWindow* w) {
        // The cap of 100 ticks turns a marker that never arrives into a failure instead of an
        // endless loop. The longest run, to square 54 on five lines, needs 54 ticks.
        int ticks = 0;
        while (w->game().phase() == Game::Phase::Running && ticks < 100) {
            EXPECT_TRUE(w->markerTimer()->fire());
            ++ticks;
        }
        EXPECT_EQ(w->game().phase(), Game::Phase::Holding);
        // Firing the hold timer makes the marker vanish. Only after that do the squares take an
        // answer.
        EXPECT_TRUE(w->holdTimer()->fire());
        return ticks;
    }
    // A whole turn: the marker's run, the click, the flashes after a mistake, the pause to the next turn.
    static void playTurn(GameWindow* w, bool right) {
        runMarker(w);
        const int target = w->game().target();
        // A wrong answer clicks square 2, or square 3 when the target is 2. Both lie on every
        // board and neither is the target: a target of 13 gets a click on 2.
        w->squareClicked(right ? target : (target == 2 ? 3 : 2));
        if (!right) {
            // Each of the kFlashes flashes takes two timer ticks, one to change the colour and one
            // to change it back. All of them must run before the pause to the next turn begins.
            for (int i = 0; i < 2 * kFlashes; ++i)
                ASSERT_TRUE(w->flashTimer()->fire());
        }
        // After the eighth answer the game is Over and no next-turn pause exists to fire.
        if (w->game().phase() != Game::Phase::Over) {
            ASSERT_TRUE(w->nextTurnTimer()->fire());
        }
    }

    // Owns the scripted source for as long as it is installed, since pim::setRandomSource keeps
    // only the pointer.
    std::unique_ptr<pim::ScriptedRandom> m_script;
};

// ---- The rules ----

TEST_F(SillaroTest, TheTargetIsNeverSquareZeroOrOneAndTheMarkerStartsOnSquareOne) {
    // A scripted 0 and 1 are drawn again; then 2 is taken.
    scriptDraws(1, {0, 1, 2});
    // One line: the marker starts on square 1 and reaches the target 2 after one Moved step and
    // one Arrived step.
    Game g;
    g.start(1);
    g.startTurn();
    EXPECT_EQ(g.target(), 2);
    EXPECT_EQ(g.step(), Game::Step::Moved);
    EXPECT_EQ(g.position(), 1) << "the marker shows first on square 1";
    EXPECT_EQ(g.step(), Game::Step::Arrived);
    EXPECT_EQ(g.position(), 2);
    EXPECT_EQ(g.step(), Game::Step::Ignored) << "it stays on its target";

    // Seeded: over many turns every target lies in 2 .. 11 n - 1, and the far ones are reached.
    pim::setRandomSource(nullptr);
    pim::SeededRandom seeded(7);
    pim::setRandomSource(&seeded);
    // With 400 seeded draws for each board size, every allowed target must appear. One line allows
    // 2 to 10, so 9 squares, which is lines * kColumns - 2.
    for (int lines = 1; lines <= kMaxLines; ++lines) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            g.start(lines);
            g.startTurn();
            ASSERT_GE(g.target(), 2);
            ASSERT_LE(g.target(), lines * kColumns - 1);
            seen.insert(g.target());
        }
        EXPECT_EQ(int(seen.size()), lines * kColumns - 2) << lines << " lines";
    }
    // Five lines: the marker may run to square 54, one square a tick.
    scriptDraws(5, {54});
    g.start(5);
    g.startTurn();
    // The count starts at 1 for the Arrived step that ends the loop. The marker shows on squares 1
    // to 53 as Moved steps and arrives on 54, so 53 + 1 = 54 ticks.
    int ticks = 1;
    while (g.step() == Game::Step::Moved)
        ++ticks;
    EXPECT_EQ(ticks, 54);
}

TEST_F(SillaroTest, ASquareAnswersOnlyOnceTheMarkerVanishedAndOncePerTurn) {
    // Two lines give squares 0 to 21. The first turn asks for 15 and the second for 3.
    scriptDraws(2, {15, 3});
    Game g;
    g.start(2);
    g.startTurn();
    EXPECT_EQ(g.answer(15), Game::Answer::Ignored) << "running";
    while (g.step() == Game::Step::Moved) {}
    EXPECT_EQ(g.answer(15), Game::Answer::Ignored) << "holding";
    EXPECT_TRUE(g.vanish());
    // Square 22 would be the first square of a third line, so a two-line game ignores it.
    EXPECT_EQ(g.answer(22), Game::Answer::Ignored) << "outside the two lines";
    EXPECT_EQ(g.answer(15), Game::Answer::Right);
    EXPECT_EQ(g.answer(15), Game::Answer::Ignored) << "a second click of the same turn";
    EXPECT_EQ(g.score(), 1);
    // Only the first of the eight turns has been played, so the game goes on.
    EXPECT_FALSE(g.endOfTurn());

    g.startTurn();
    while (g.step() == Game::Step::Moved) {}
    g.vanish();
    // Square 0 is clicked where 3 was asked.
    EXPECT_EQ(g.answer(0), Game::Answer::Wrong);
    // A record holds the target, the square clicked and the verdict. A click of -1 means no click,
    // and a turn not played reads target 0 with the abandon verdict.
    EXPECT_EQ(g.turns()[0], (TurnRecord{15, 15, u("Bravo")}));
    EXPECT_EQ(g.turns()[1], (TurnRecord{3, 0, u("Erreur")}));
    EXPECT_EQ(g.turns()[2], (TurnRecord{0, -1, u("abandon")}));
    EXPECT_EQ(g.turn(), 3);
    EXPECT_EQ(g.score(), 1);
}

TEST_F(SillaroTest, EightTurnsMakeAGameAndEightRightAnswersWinIt) {
    // The game runs twice: once with every answer right, and once with turn 4 answered on square 6
    // instead of 5, which leaves a score of 7.
    for (const bool allRight : {true, false}) {
        scriptDraws(1, {5});
        Game g;
        g.start(1);
        for (int t = 1; t <= kTurns; ++t) {
            g.startTurn();
            while (g.step() == Game::Step::Moved) {}
            g.vanish();
            g.answer(allRight || t != 4 ? 5 : 6);
            // endOfTurn is true only after the eighth turn.
            EXPECT_EQ(g.endOfTurn(), t == kTurns) << t;
        }
        EXPECT_EQ(g.phase(), Game::Phase::Over);
        EXPECT_EQ(g.score(), allRight ? 8 : 7);
        EXPECT_EQ(g.won(), allRight);
        // startTurn on an ended game changes nothing.
        g.startTurn();
        EXPECT_EQ(g.phase(), Game::Phase::Over) << "no ninth turn";
    }
}

TEST_F(SillaroTest, TheLevelTableFollowsThePupilsSuccesses) {
    // Each row maps a count of successes to the lines, speed and level it should give.
    struct Row { double s; int lines; Speed speed; int level; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Counts run from 0 to 9, each step raising the level by one. Twelve successes stay at the top
    // level, 10. A negative count or NaN falls back to level 1, and 2.5 gives the same as 2.
    const Row rows[] = {
        {0, 1, Speed::Slow, 1},   {1, 1, Speed::Medium, 2}, {2, 2, Speed::Slow, 3},  {3, 2, Speed::Medium, 4},
        {4, 3, Speed::Medium, 5}, {5, 3, Speed::Fast, 6},   {6, 4, Speed::Medium, 7}, {7, 4, Speed::Fast, 8},
        {8, 5, Speed::Medium, 9}, {9, 5, Speed::Fast, 10},  {12, 5, Speed::Fast, 10},
        {-3, 1, Speed::Slow, 1},  {nan, 1, Speed::Slow, 1}, {2.5, 2, Speed::Slow, 3},
    };
    for (const Row& r : rows) {
        const Settings s = levelForSuccesses(r.s);
        EXPECT_EQ(s.lines, r.lines) << r.s;
        EXPECT_EQ(s.speed, r.speed) << r.s;
        EXPECT_EQ(s.level, r.level) << r.s;
    }
    // These are the milliseconds between two marker ticks, as the windows' marker timers show.
    EXPECT_EQ(speedMs(Speed::Slow), 900);
    EXPECT_EQ(speedMs(Speed::Medium), 350);
    EXPECT_EQ(speedMs(Speed::Fast), 150);
}

// The first square of each line is named on its own line (a table of "below 12, below 23, ..." would
// put squares 11, 22, 33 and 44 on the line before).
TEST_F(SillaroTest, TheSheetNamesASquareByItsLineAndItsPlace) {
    const std::pair<int, const char*> cases[] = {
        {2, "ligne 1 : 3"},  {10, "ligne 1 : 11"}, {11, "ligne 2 : 1"}, {22, "ligne 3 : 1"}, {33, "ligne 4 : 1"},
        {44, "ligne 5 : 1"}, {45, "ligne 5 : 2"},  {54, "ligne 5 : 11"}, {-1, ""},
    };
    for (const auto& [square, name] : cases)
        EXPECT_EQ(squareName(square), u(name)) << square;
}

// Laid out as the printer lays a line, each cell at its column, a column as wide as a digit: every
// cell of the table ends before the next one starts and the last one before the rule ends.
TEST_F(SillaroTest, TheSheetsTableLiesWithinItsRule) {
    SheetData d;
    d.pupil.name = u("Léa");
    d.lines = 5;
    for (int t = 0; t < kTurns; ++t)
        d.turns[size_t(t)] = TurnRecord{54 - t, 43 + t, t % 2 ? u("abandon") : u("Erreur")};
    QFont font(u("DejaVu Sans"));
    font.setPointSizeF(12);
    const QFontMetricsF fm(font);
    // A column is as wide as the digit 0 in 12-point DejaVu Sans, so a cell at column c starts at
    // (c - 1) * column.
    const double column = fm.horizontalAdvance(QLatin1Char('0'));
    // The rule is 52 dashes, and its width bounds the last cell of each row.
    const QString rule(52, QLatin1Char('-'));
    const double ruleEnd = fm.horizontalAdvance(rule);
    int rows = 0;
    const pim::PrintDocument doc = resultsSheet(d);
    for (const pim::PrintItem& item : doc.items()) {
        // Only the table counts here: its two-cell rows and the second header line, which starts
        // with "du rep".
        if (item.segments.size() < 2 && !item.text().startsWith(u("du rep")))
            continue;
        ++rows;
        for (qsizetype i = 0; i < item.segments.size(); ++i) {
            const pim::PrintSegment& cell = item.segments[i];
            const double end = (cell.column - 1) * column + fm.horizontalAdvance(cell.text);
            // A cell must end before the next cell's start, and the last cell before the rule's
            // end.
            const double next = i + 1 < item.segments.size() ? (item.segments[i + 1].column - 1) * column : ruleEnd;
            EXPECT_LT(end, next) << item.text().toStdString() << " / " << cell.text.toStdString();
        }
    }
    // Two header lines plus one row for each of the eight turns.
    EXPECT_EQ(rows, 2 + kTurns);
}

TEST_F(SillaroTest, TheHandOffAndTheSheetCarryTheLinesAndTheSpeed) {
    pim::HandOff h = handOff(1, Speed::Slow);
    h.name = u("Léa");
    EXPECT_EQ(pim::handOffLine(h),
              QByteArray("\"L\xE9" "a\",\"SILLARO\",\"\",\"Apprendre le sens de l'\xE9" "criture et de la lecture\","
                         "\"Tu dois suivre un rep\xE8re se d\xE9pla\xE7" "ant de gauche \xE0 droite et de haut en bas .\","
                         "\"Tu joues avec 1 ligne. / Vitesse de d\xE9" "filement lente\",0,0,,\r\n"));
    // The level text names the lines, with the plural for 3, and the speed word, here rapide.
    EXPECT_EQ(*handOff(3, Speed::Fast).level, u("Tu joues avec 3 lignes. / Vitesse de défilement rapide"));

    SheetData d;
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(14, 3, 7));
    d.lines = 2;
    d.speed = Speed::Medium;
    for (int t = 0; t < kTurns; ++t)
        d.turns[size_t(t)] = TurnRecord{11 + t, t == 2 ? 0 : 11 + t, t == 2 ? u("Erreur") : u("Bravo")};
    d.score = 7;
    d.pupil.passages = 4;
    d.pupil.successes = 1;
    const QStringList lines = resultsSheet(d).lines();
    const QString rule(52, QLatin1Char('-'));
    ASSERT_EQ(lines.size(), 45);
    EXPECT_EQ(lines.mid(0, 19),
              (QStringList{QString(), u("Léa"), u("05 mars 2004 14:03:07"), QString(), QString(), u("SILLARO"),
                           QString(), u("Exercice préparatoire à la lecture et l'écriture"),
                           u("Apprendre le sens de l'écriture et de la lecture"), QString(),
                           u("Tu dois suivre un repère se déplaçant de gauche à droite"),
                           u("et de haut en bas puis indiquer l'endroit où il s'est arrêté."), QString(),
                           u("Tu joues avec 2 lignes."), u("Vitesse de défilement normale"),
                           u("Nombre de passages à ce jeu : 4"), u("Nombre de réussites à ce jeu: 1"), QString(), rule}));
    EXPECT_TRUE(lines[19].startsWith(u("Position"))) << lines[19].toStdString();
    EXPECT_TRUE(lines[19].contains(u("Réponse")) && lines[19].trimmed().endsWith(u("Evaluation")));
    EXPECT_EQ(lines[20], u("du repère"));
    EXPECT_EQ(lines[21], rule);
    // Turn 3: square 13 asked, square 0 clicked.
    EXPECT_TRUE(lines[26].startsWith(u("ligne 2 : 3"))) << lines[26].toStdString();
    EXPECT_TRUE(lines[26].contains(u("ligne 1 : 1")) && lines[26].trimmed().endsWith(u("Erreur")))
        << lines[26].toStdString();
    for (int t = 0; t < kTurns; ++t)
        EXPECT_EQ(lines[23 + 2 * t], rule) << t;
    EXPECT_EQ(lines.mid(38), (QStringList{QString(), u("   Tu as réussi 7 fois sur 8."), QString(), u("--------"),
                                          u("*******"), QString(), u("--------")}));
}

// ---- The windows ----

TEST_F(SillaroTest, AGameFromTheMenuToTheSheetWithTheMarkerAndTheFlashes) {
    pim::app().printerOption = 6;
    pim::openMenuWindow();
    QPointer<sillaro::MenuWindow> menu = findWindow<sillaro::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("SILLARO Version 4.0a 32bits"));
    EXPECT_EQ(menu->label()->text(), u(" Choisir le nombre de lignes"));
    // Captions of the five line-count buttons of the menu's first step.
    const char* captions[] = {"1 ligne", "2 lignes", "3 lignes", "4 lignes", "5 lignes"};
    for (int i = 0; i < kMaxLines; ++i) {
        EXPECT_EQ(menu->linesButton(i)->text(), u(captions[i]));
        EXPECT_TRUE(menu->linesButton(i)->isVisible());
    }
    EXPECT_FALSE(menu->speedButton(0)->isVisible());
    // Choosing 2 lines moves the menu to its speed step: the line buttons hide and the speed
    // buttons show.
    menu->linesButton(1)->click();
    EXPECT_EQ(menu->label()->text(), u("Choisir la vitesse de défilement:"));
    EXPECT_FALSE(menu->linesButton(1)->isVisible());
    EXPECT_EQ(menu->speedButton(0)->text(), u("&Lent"));
    EXPECT_EQ(menu->speedButton(1)->text(), u("&Moyen"));
    EXPECT_EQ(menu->speedButton(2)->text(), u("&Rapide"));

    // Turns 1 to 7 ask for square 13 and turn 8 asks for square 4.
    scriptDraws(2, {13, 13, 13, 13, 13, 13, 13, 4});
    // The name dialog answers are queued before the click, since choosing the speed opens the
    // game, which asks the pupil's name.
    dialogs.expectInput(u("Léa"));
    menu->speedButton(1)->click();
    QApplication::processEvents();
    // The menu may be deleted or only hidden once the game opens, and the test accepts both.
    EXPECT_TRUE(menu.isNull() || !menu->isVisible());
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("SILLARO Version 4.0a"));
    EXPECT_EQ(dialogs.shown().back().text, u("Ecris ton prénom:"));
    EXPECT_EQ(dialogs.shown().back().title, u("Bonjour !"));
    EXPECT_EQ(w->speedLabel()->text(), u("Vitesse: normale"));
    EXPECT_EQ(w->markerTimer()->interval(), 350);
    EXPECT_EQ(w->scoreLabel()->text(), u("0"));
    // The instruction is heard to its end at the start of the game.
    ASSERT_EQ(sound.played().size(), 1u);
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("sonsill/sill.wav")));
    EXPECT_TRUE(sound.played()[0].wait);

    // Turn 1: 22 squares light yellow, the others hidden; nothing answers while the marker runs.
    for (int i = 0; i < kSquares; ++i) {
        // Two lines show squares 0 to 21, and every square beyond is hidden.
        EXPECT_EQ(w->square(i)->isVisible(), i < 22) << i;
        if (i < 22) {
            EXPECT_EQ(w->squareColour(i), kLightYellow) << i;
        }
    }
    EXPECT_FALSE(w->abandonButton()->isVisible());
    ASSERT_TRUE(w->markerTimer()->fire());
    EXPECT_EQ(w->squareColour(1), kMagenta) << "the marker shows first on square 1";
    EXPECT_EQ(w->squareColour(0), kLightYellow);
    ASSERT_TRUE(w->markerTimer()->fire());
    EXPECT_EQ(w->squareColour(1), kLightYellow);
    EXPECT_EQ(w->squareColour(2), kMagenta);
    // A click while the marker runs leaves the first record's click at -1.
    w->square(13)->click();
    EXPECT_EQ(w->game().turns()[0].clicked, -1) << "a square clicked while the marker runs";
    while (w->game().phase() == Game::Phase::Running)
        ASSERT_TRUE(w->markerTimer()->fire());
    EXPECT_EQ(w->squareColour(13), kMagenta);
    EXPECT_FALSE(w->markerTimer()->isEnabled());
    EXPECT_EQ(w->holdTimer()->interval(), 1000);
    w->square(13)->click();
    EXPECT_EQ(w->game().turns()[0].clicked, -1) << "the marker still shows";
    ASSERT_TRUE(w->holdTimer()->fire());
    EXPECT_EQ(w->squareColour(13), kLightYellow) << "the marker vanished";
    EXPECT_TRUE(w->square(0)->isEnabled());

    // A right answer: grey square, the success picture, the first reward, the score; one click only.
    w->square(13)->click();
    w->square(12)->click();
    EXPECT_EQ(w->squareColour(13), kLightGrey);
    EXPECT_EQ(w->game().score(), 1);
    EXPECT_EQ(w->game().turns()[0].clicked, 13);
    EXPECT_TRUE(w->successPicture()->isVisible());
    EXPECT_FALSE(w->neutralPicture()->isVisible());
    EXPECT_TRUE(w->reward(0)->isVisible());
    EXPECT_FALSE(w->reward(1)->isVisible());
    EXPECT_EQ(w->scoreLabel()->text(), u("1"));
    EXPECT_TRUE(w->abandonButton()->isVisible());
    EXPECT_EQ(w->nextTurnTimer()->interval(), 3000);
    EXPECT_TRUE(w->nextTurnTimer()->isEnabled());
    // A right answer makes no beep.
    EXPECT_EQ(beeper.beeps(), 0);
    ASSERT_TRUE(w->nextTurnTimer()->fire());
    EXPECT_TRUE(w->neutralPicture()->isVisible());
    // Square 13 was grey after the right answer and is yellow again on the next turn.
    EXPECT_EQ(w->squareColour(13), kLightYellow) << "the next turn repaints every square";

    // Turns 2 to 7 are all answered right, giving a score of 7 before the last turn.
    for (int t = 2; t <= 7; ++t)
        playTurn(w, true);
    EXPECT_EQ(w->game().score(), 7);

    // Turn 8 wrong: eight beeps, then the flashes (a beep at each change), ending red; then the end.
    runMarker(w);
    ASSERT_EQ(w->game().target(), 4);
    // Beeps from earlier turns are cleared so the count covers the wrong answer and its flashes
    // only.
    beeper.clear();
    w->squareClicked(5);
    EXPECT_EQ(beeper.beeps(), kWrongBeeps);
    EXPECT_TRUE(w->flashTimer()->isEnabled());
    EXPECT_FALSE(w->nextTurnTimer()->isEnabled());
    QList<QColor> colours;
    // Samples the target square, 4, after each flash tick. The colour alternates from light yellow
    // and ends red, and half the samples are red.
    for (int i = 0; i < 2 * kFlashes; ++i) {
        ASSERT_TRUE(w->flashTimer()->fire());
        colours << w->squareColour(4);
    }
    EXPECT_EQ(colours.count(kRed), kFlashes);
    EXPECT_EQ(colours.first(), kLightYellow);
    EXPECT_EQ(colours.last(), kRed);
    // Each flash change beeps once more after the kWrongBeeps of the wrong answer.
    EXPECT_EQ(beeper.beeps(), kWrongBeeps + 2 * kFlashes);
    EXPECT_FALSE(w->flashTimer()->isEnabled());
    // The square wrongly clicked, 5, stays grey.
    EXPECT_EQ(w->squareColour(5), kLightGrey);

    // The end: "Fin de la partie", the end buttons, the sheet printed (7 out of 8 and a name).
    EXPECT_EQ(w->endLabel()->text(), u("Fin de la partie"));
    EXPECT_TRUE(w->endLabel()->isVisible());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_FALSE(w->square(0)->isEnabled());
    for (pim::WindowTimer* t : {w->nextTurnTimer(), w->markerTimer(), w->holdTimer(), w->flashTimer()})
        EXPECT_FALSE(t->isEnabled()) << t->objectName().toStdString();
    // A score of 7 out of 8 prints the sheet and starts no reward program.
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList sheet = printer.documents()[0].lines();
    EXPECT_EQ(sheet[1], u("Léa"));
    EXPECT_TRUE(sheet.contains(u("   Tu as réussi 7 fois sur 8.")));
    EXPECT_TRUE(programs.started().empty());

    // "&Menu": back to the choice of the lines.
    w->menuButton()->click();
    QApplication::processEvents();
    menu = findWindow<sillaro::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->linesButton(0)->isVisible());
}

TEST_F(SillaroTest, APerfectGameShowsEveryRewardAndGoesToTheRewardProgramNotThePrinter) {
    pim::app().printerOption = 6;
    scriptDraws(3, {30});
    dialogs.expectInput(u("Tom"));
    QPointer<GameWindow> w = openGame(3, Speed::Fast);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->markerTimer()->interval(), 150);
    // The ear replays the instruction to its end, then rests 2 s.
    sound.clear();
    // Firing the rest timer first makes the ear usable. The second click lands while the ear rests
    // after the first, so only one sound plays.
    ASSERT_TRUE(w->minson()->fire());
    w->ear()->click();
    w->ear()->click();
    ASSERT_EQ(sound.played().size(), 1u);
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("sonsill/sill.wav")));
    EXPECT_TRUE(sound.played()[0].wait);
    EXPECT_EQ(w->minson()->interval(), 2000);
    EXPECT_TRUE(w->minson()->fire());
    EXPECT_TRUE(w->ear()->isEnabled());
    for (int t = 1; t <= kTurns; ++t)
        playTurn(w, true);
    for (int k = 0; k < kTurns; ++k)
        EXPECT_TRUE(w->reward(k)->isVisible()) << k;
    EXPECT_TRUE(w->successPicture()->isVisible());
    EXPECT_EQ(w->endLabel()->text(), u("Fin de la partie"));
    // With all eight answers right, no sheet is printed and the reward program starts instead.
    EXPECT_TRUE(printer.documents().empty());
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("\"Tom\",\"SILLARO\",\"\",\"Apprendre le sens de l'\xE9" "criture et de la lecture\","
                         "\"Tu dois suivre un rep\xE8re se d\xE9pla\xE7" "ant de gauche \xE0 droite et de haut en bas .\","
                         "\"Tu joues avec 3 lignes. / Vitesse de d\xE9" "filement rapide\",6,0,,\r\n"));
}

// Abandoning during the flashes stops them: no flash, pause or turn runs into the ended game, and
// nothing is printed, recorded or rewarded; "&Rejouer" starts again at turn 1.
TEST_F(SillaroTest, AbandonStopsEveryTimerAndNothingIsPrintedOrRecorded) {
    const QString file = tempPath(u("classe.sil"));
    // The pupil's record holds 4 passages and 2 successes in its last two fields. The test at the
    // end proves that reading: there those fields go from 20 and 12 to 21 and 13.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Léa"), 3, 5, 4, 2}}));
    // The file's bytes are kept so the test can show the abandoned game left it untouched.
    const QByteArray before = readBytes(file);
    pim::app().printerOption = 6;
    pim::app().trackingOption = 1;
    scriptDraws(2, {7});
    dialogs.expectFile(tempPath(u("classe")));
    dialogs.expectInput(u("Léa"));
    // The game is opened with one line and slow speed, but the tracked pupil's 2 successes choose
    // 2 lines, slow, as the level table gives.
    QPointer<GameWindow> w = openGame(1, Speed::Slow);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->game().lines(), 2) << "two successes: 2 lines, slow";
    EXPECT_EQ(w->speedLabel()->text(), u("Vitesse: lente"));
    runMarker(w);
    // Square 8 is clicked where 7 was asked, starting the flashes. One flash runs before the
    // abandon.
    w->squareClicked(8);
    ASSERT_TRUE(w->flashTimer()->fire());
    ASSERT_TRUE(w->abandonButton()->isVisible());
    w->abandonButton()->click();
    EXPECT_EQ(w->endLabel()->text(), u("Abandon"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    auto* frame = w->findChild<pim::ShapeWidget*>(u("Shape1"));
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible()) << "the yellow frame behind \"&Rejouer\"";
    for (pim::WindowTimer* t : {w->nextTurnTimer(), w->markerTimer(), w->holdTimer(), w->flashTimer()})
        EXPECT_FALSE(t->fire()) << t->objectName().toStdString();
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
    EXPECT_EQ(readBytes(file), before);
    // No hand-off file is written for an abandoned game.
    EXPECT_FALSE(QFile::exists(iniPath()));

    // "&Rejouer": the name again, turn 1, no reward shown, the squares repainted.
    dialogs.expectInput(u("léa"));
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().turn(), 1);
    EXPECT_EQ(w->game().score(), 0);
    EXPECT_FALSE(w->endLabel()->isVisible());
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->markerTimer()->isEnabled());
    EXPECT_EQ(w->squareColour(8), kLightYellow);

    // An empty name abandons the game at once, with nothing printed.
    runMarker(w);
    w->squareClicked(7);
    w->abandonButton()->click();
    // An empty answer to the name dialog ends the new game at once as an abandon.
    dialogs.expectInput(QString());
    w->rejouerButton()->click();
    EXPECT_EQ(w->endLabel()->text(), u("Abandon"));
    EXPECT_FALSE(w->markerTimer()->isEnabled());
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(readBytes(file), before);
}

TEST_F(SillaroTest, ATrackedPupilWithTwelveSuccessesPlaysFiveLinesFastAndIsRecorded) {
    const QString file = tempPath(u("classe.sil"));
    // Two pupils. The second has 20 passages and 12 successes, which puts it on 5 lines, fast.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 1, 0, 0, 0}, {u("Zoé"), 10, 8, 20, 12}}));

    pim::openMenuWindow();
    QPointer<sillaro::MenuWindow> menu = findWindow<sillaro::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(u("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), u("Choisir les options désirées"));
    // Ticking tracking opens a file dialog for "*.sil" files, answered with the file's path
    // without its extension.
    options->trackingBox()->click();
    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Open);
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.sil"));
        return tempPath(u("classe"));
    });
    dialogs.expectInput(u("Lucas"));   // not in the file: asked again
    // The name is matched in another case against the stored pupil.
    dialogs.expectInput(u("zoé"));
    scriptDraws(5, {50});
    options->okButton()->click();
    QApplication::processEvents();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->game().lines(), 5);
    EXPECT_EQ(w->markerTimer()->interval(), 150);
    EXPECT_EQ(w->speedLabel()->text(), u("Vitesse: rapide"));
    // Five lines show squares 0 to 54.
    EXPECT_TRUE(w->square(54)->isVisible());
    for (int t = 1; t <= kTurns; ++t)
        playTurn(w, true);

    const pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.records.size(), 2u);
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 1, 0, 0, 0}));
    // Only the played pupil's record changes: passages 20 to 21 and successes 12 to 13.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Zoé"), 10, 8, 21, 13}));
    EXPECT_TRUE(readBytes(iniPath()).endsWith(",0,1,21,13\r\n")) << readBytes(iniPath()).toStdString();

    // Paul, first game lost: level 1 recorded, one passage, no success; the sheet needs the printer.
    dialogs.expectInput(u("Paul"));
    scriptDraws(1, {6});
    w->rejouerButton()->click();
    // The first pupil's record gives level 1: one line at 900 ms.
    EXPECT_EQ(w->game().lines(), 1);
    EXPECT_EQ(w->markerTimer()->interval(), 900);
    for (int t = 1; t <= kTurns; ++t)
        playTurn(w, t != 1);
    const pim::EvalReadResult after = pim::readEvaluationFile(file);
    ASSERT_TRUE(after.ok);
    // With turn 1 wrong, the score of 7 goes into the third field, passages go to 1 and successes
    // stay 0.
    EXPECT_EQ(after.records[0], (pim::EvalRecord{u("Paul"), 1, 7, 1, 0}));
    EXPECT_TRUE(printer.documents().empty());

    // Back to the menu in tracking mode: its label starts the next game.
    dialogs.expectMessage(pim::MessageAnswer::Yes);
    w->menuButton()->click();
    QApplication::processEvents();
    menu = findWindow<sillaro::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->linesButton(0)->isVisible());
    EXPECT_EQ(menu->label()->text().trimmed(), u("Cliquez ici pour jouer"));
}

TEST_F(SillaroTest, TheRulesPrintTheirBannerAndTheInstructionIsInstalled) {
    pim::openMenuWindow();
    auto* menu = findWindow<sillaro::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(u("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("Règle du jeu: Sillaro"));
    const QStringList shown = rules->page()->texts();
    EXPECT_TRUE(shown.contains(u("La consigne peut être écoutée en cliquant sur l'oreille")));
    EXPECT_TRUE(shown.contains(u("ATTENTION! L'usage de la souris est obligatoire pour ce jeu!")));
    ASSERT_NE(rules->action(u("Imprimer")), nullptr);
    EXPECT_EQ(rules->action(u("Imprimer"))->text(), u("&Imprimer la règle"));
    rules->action(u("Imprimer"))->trigger();
    QApplication::processEvents();
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList printed = printer.documents()[0].lines();
    // The banner of hashes printed at 12 points spans the page without wrapping.
    const QString banner = pim::pageWideRule(QLatin1Char('#'), u("MS Sans Serif"), 12);
    EXPECT_LT(banner.size(), 60);
    EXPECT_GT(banner.size(), 20);
    ASSERT_GE(printed.size(), 5);
    EXPECT_EQ(printed[0], banner);
    EXPECT_EQ(printed[1], u("SILLARO Version 4.0a 32bits"));
    // The banner opens the printout and appears exactly twice in it.
    EXPECT_EQ(printed.count(banner), 2);
    EXPECT_TRUE(printed.contains(u("La consigne peut être écouter en cliquant sur l'oreille")));
    EXPECT_EQ(findWindow<pim::RulesWindow>(), nullptr) << "printing closes the window";

    menu->action(u("APropos"))->trigger();
    auto* about = findWindow<pim::RulesWindow>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), u("A propos de Sillaro"));

    // The instruction sound and the beep must both be among the installed files.
    EXPECT_TRUE(pim::test::missingInstalledFiles({u("sonsill/") + instructionSound(), u("bip.wav")}).isEmpty());
}

}  // namespace
