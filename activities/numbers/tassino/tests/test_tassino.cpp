// Tassino: the draws, the drop rule, judging and the score with a seeded source, the kind and the
// largest number proposed from a pupil's record, the sheet and the hand-off; then games driven through
// the windows, from the menu to the end, with the supply dragged by the mouse.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "evaluation_files.h"
#include "handoff.h"
#include "random.h"
#include "units.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <set>

using namespace tassino;
using pim::test::readBytes;
using pim::test::findWindow;
using pim::test::u;

namespace {

// Only the name, level, score, passages and successes are filled; every other field keeps its
// default.
pim::EvalRecord record(double level, double score, double passages, double successes) {
    pim::EvalRecord r;
    r.name = u("Léa");
    r.level = level;
    r.score = score;
    r.passages = passages;
    r.successes = successes;
    return r;
}

class TassinoTest : public pim::test::ActivityTest {
protected:
    TassinoTest()
        : ActivityTest({QStringLiteral("tassino"), [] { return new tassino::MenuWindow; },
                        [] { return new tassino::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // Settings are reset for each test, so a Q or kind set by one test cannot leak into the
        // next. The later tests rely on the default Q = 5.
        settings() = Settings{};
    }
    void TearDown() override {
        pim::test::closeAllWindows();
        ActivityTest::TearDown();
    }

    // The game window opened from the menu's button of the kind, its game started by Minuterie2.
    GameWindow* openFromMenu(int kind) {
        pim::openMenuWindow();
        auto* menu = findWindow<tassino::MenuWindow>();
        if (!menu)
            return nullptr;
        menu->kindButton(kind)->click();
        // Lets the game window opened by the click exist before it is looked up.
        QApplication::processEvents();
        auto* w = findWindow<GameWindow>();
        if (w) {
            // "Abandonner" stays off until Minuterie2 starts the game. Firing the timer by hand
            // starts it without waiting the second.
            EXPECT_FALSE(w->abandonAction()->isEnabled());
            EXPECT_TRUE(w->startTimer()->fire());
        }
        return w;
    }

    // Drags supply picture i with the mouse and lets it go at a point of the box (units from its corner).
    static void dragWithMouse(GameWindow* w, int i, int dx, int dy) {
        pim::PictureBox* p = w->supply(i);
        // Move and release positions are relative to the picture. Subtracting p->pos() turns the
        // box point from client pixels into picture coordinates. The move stops 3 pixels short, so
        // the release is a distinct position.
        QTest::mousePress(p, Qt::LeftButton, {}, QPoint(5, 5));
        const QPoint target = w->boxPoint(dx, dy);
        QTest::mouseMove(p, target - p->pos() + QPoint(-3, -3));
        QTest::mouseRelease(p, Qt::LeftButton, {}, target - p->pos());
    }

    // Puts k pictures in the box, spread over it, each by the mouse.
    static void fill(GameWindow* w, int k) {
        for (int i = 0; i < k; ++i)
            dragWithMouse(w, i, 300 + (i % 8) * 1100, 300 + (i / 8) * 1200);
    }

    // Answers the turn with the right count, or one too many, and validates.
    static void answer(GameWindow* w, bool right) {
        // A wrong answer is always exactly one picture too many, so the count after it is n + 1.
        const int n = w->game().number();
        fill(w, right ? n : n + 1);
        w->okButton()->click();
    }
};

}  // namespace

// ---- The rules ----

TEST(TassinoRules, QIsBroughtIntoRangeAndTheRecordProposesKindAndQ) {
    // Values below 2, fractions under 2 and NaN all give 2; values above 19 give 19.
    for (auto [in, out] : {std::pair{0.0, 2}, {-3.0, 2}, {1.0, 2}, {1.9, 2}, {2.0, 2}, {7.0, 7}, {19.0, 19}, {25.0, 19},
                           {double(NAN), 2}})
        EXPECT_EQ(validQ(in), out) << in;

    struct Case { double level, score, successes; int kind, q; const char* what; };
    const Case cases[] = {
        {5, 8, 3, Written, 5, "odd successes: the written number at the same level, even after 8"},
        {5, 8, 4, Spoken, 6, "even successes and a perfect last game: spoken, one more"},
        {5, 7, 4, Spoken, 5, "even successes, last game not perfect: spoken, same level"},
        {5, 0, 0, Spoken, 5, "a new pupil"},
        {19, 8, 2, Spoken, 19, "never above 19"},
        {0, 0, 0, Spoken, 2, "an empty level is brought to 2: never a turn of no object"},
        {1, 8, 0, Spoken, 3, "a level below 2 is brought to 2 before the step up"},
        {40, 3, 1, Written, 19, "a level above 19 in the file"},
    };
    for (const Case& c : cases) {
        // Passages are 3 in every case, so only the level, score and successes drive the proposal.
        const Proposal p = proposalFor(record(c.level, c.score, 3, c.successes));
        EXPECT_EQ(p.kind, c.kind) << c.what;
        EXPECT_EQ(p.q, c.q) << c.what;
    }
}

TEST(TassinoRules, ADropIsAcceptedInsideTheBoxAwayFromItsRightAndBottomEdges) {
    // Accepted points run from x 300 to 9100 and y 3000 to 6800. Left and top edges are inclusive,
    // and a point must stay at least 200 from the right and bottom edges.
    const QRect box(300, 3000, 9000, 4000);   // right edge 9300, bottom edge 7000
    struct Case { QPoint p; bool accepted; };
    const Case cases[] = {
        {{300, 3000}, true},  {{5000, 5000}, true},  {{9100, 6800}, true},   // exactly 200 from both edges
        {{9101, 5000}, false}, {{5000, 6801}, false}, {{9299, 6999}, false},  // within 200 of an edge
        {{299, 5000}, false},  {{5000, 2999}, false}, {{9400, 5000}, false}, {{5000, 7100}, false},   // outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(dropAccepted(box, c.p), c.accepted) << c.p.x() << "," << c.p.y();
}

TEST(TassinoRules, TurnOneAsksQThenOneToQAndTheEraserKeepsTheTurn) {
    // A seeded source makes the 60 games repeatable. The source is reset to nullptr at the end so
    // later tests draw normally.
    pim::SeededRandom seeded(7);
    pim::setRandomSource(&seeded);
    std::set<int> seen;
    for (int game = 0; game < 60; ++game) {
        Game g;
        g.start(Spoken, 4);
        for (int t = 1; t <= kTurns; ++t) {
            ASSERT_TRUE(g.startTurn());
            EXPECT_EQ(g.turn(), t);
            if (t == 1) {
                // The first turn always asks for Q itself.
                EXPECT_EQ(g.number(), 4);
            }
            EXPECT_GE(g.number(), 1);
            EXPECT_LE(g.number(), 4);
            seen.insert(g.number());
            // Numbers after turn 1 are stored with an offset of 100, so only the random draws
            // prove that every number from 1 to Q comes up.
            if (t > 1)
                seen.insert(100 + g.number());
            // Validating with nothing placed is never Right. It also decides the turn, which lets
            // the next startTurn move on.
            EXPECT_EQ(g.validate() == Game::Answer::Right, false);   // nothing placed
        }
        // After kTurns turns no turn starts, the game is over and turn() falls back to 0.
        EXPECT_FALSE(g.startTurn());
        EXPECT_TRUE(g.over());
        EXPECT_EQ(g.turn(), 0);
    }
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(seen.count(100 + n)) << "later turns draw every number from 1 to Q: " << n;

    // The eraser: same object, same number, the turn not used up, the count back to 0.
    pim::ScriptedRandom scripted({pim::valueFor(3, kObjects), pim::valueFor(11, kObjects), pim::valueFor(5, 9),
                                  pim::valueFor(20, kObjects), pim::valueFor(0, 9)});
    // Trace: turn 1 takes one draw (object 3) and asks Q = 9 with no number draw. Turn 2 takes
    // object 11 and a number draw of 5 out of 9, giving 6. After the eraser nothing is drawn. Turn
    // 3 draws object 20 and 0 out of 9, giving 1.
    pim::setRandomSource(&scripted);
    Game g;
    g.start(Written, 9);
    ASSERT_TRUE(g.startTurn());
    EXPECT_EQ(g.object(), 3);
    EXPECT_EQ(g.number(), 9);
    // Nothing placed, so turn 1 is judged Wrong and closed.
    ASSERT_EQ(g.validate(), Game::Answer::Wrong);
    ASSERT_TRUE(g.startTurn());
    EXPECT_EQ(g.turn(), 2);
    EXPECT_EQ(g.object(), 11);
    EXPECT_EQ(g.number(), 6);
    EXPECT_TRUE(g.place());
    EXPECT_TRUE(g.place());
    ASSERT_TRUE(g.erase());
    ASSERT_TRUE(g.startTurn());
    EXPECT_EQ(g.turn(), 2);
    EXPECT_EQ(g.object(), 11);
    EXPECT_EQ(g.number(), 6);
    EXPECT_EQ(g.count(), 0);
    EXPECT_EQ(scripted.used(), 3) << "no draw for a turn started again";
    ASSERT_TRUE(g.startTurn());   // the next turn draws again
    EXPECT_EQ(g.object(), 20);
    EXPECT_EQ(g.number(), 1);
    pim::setRandomSource(nullptr);
}

TEST(TassinoRules, JudgingScoringAndATurnDecidedOnce) {
    pim::SeededRandom seeded(3);
    pim::setRandomSource(&seeded);
    Game g;
    g.start(Spoken, 6);
    // Before any turn, validate answers None and place is refused.
    EXPECT_EQ(g.validate(), Game::Answer::None) << "no turn yet";
    EXPECT_FALSE(g.place());
    for (int t = 1; t <= kTurns; ++t) {
        ASSERT_TRUE(g.startTurn());
        // Turn 3 places one too few and turn 5 two too many; the other six are right, giving a
        // score of 6 and no win.
        const int k = t == 3 ? g.number() - 1 : t == 5 ? g.number() + 2 : g.number();
        for (int i = 0; i < k; ++i)
            EXPECT_TRUE(g.place());
        const Game::Answer a = g.validate();
        EXPECT_EQ(a, (t == 3 || t == 5) ? Game::Answer::Wrong : Game::Answer::Right) << t;
        // Decided: a second OK, a drop or the eraser does nothing.
        EXPECT_EQ(g.validate(), Game::Answer::None);
        EXPECT_FALSE(g.place());
        EXPECT_FALSE(g.erase());
        // Each record, at index t - 1, keeps the count given and the result text.
        EXPECT_EQ(g.records()[size_t(t - 1)].given, k);
        EXPECT_EQ(g.records()[size_t(t - 1)].result, a == Game::Answer::Right ? u("Bravo") : u("Erreur"));
    }
    EXPECT_EQ(g.score(), 6);
    EXPECT_FALSE(g.won());
    // After an abandon nothing answers, whatever the turn was (no cell −1).
    g.start(Spoken, 6);
    ASSERT_TRUE(g.startTurn());
    // Abandoning ends the game. Afterwards validate answers None and neither the eraser nor a new
    // turn is accepted.
    g.end(true);
    EXPECT_TRUE(g.abandoned());
    EXPECT_EQ(g.validate(), Game::Answer::None);
    EXPECT_FALSE(g.erase());
    EXPECT_FALSE(g.startTurn());
    pim::setRandomSource(nullptr);
}

TEST(TassinoRules, InstructionsSheetAndHandOff) {
    // Spoken turn 1 says the opening instruction, the number and the instruction. Later spoken
    // turns only say the number. The written kind always says its own instruction, whatever the
    // turn and number.
    EXPECT_EQ(instructionSounds(Spoken, 1, 7), QStringList({u("consigne0.wav"), u("7.wav"), u("consigne.wav")}));
    EXPECT_EQ(instructionSounds(Spoken, 4, 12), QStringList({u("12.wav")}));
    EXPECT_EQ(instructionSounds(Written, 1, 7), QStringList({u("consigne1.wav")}));
    EXPECT_EQ(instructionSounds(Written, 5, 7), QStringList({u("consigne1.wav")}));

    pim::HandOff h = handOff(Written, 7);
    h.name = u("Léa");
    h.printerOption = 6;
    // The line is CP1252-encoded, with quoted text fields and the printer option 6 unquoted, and
    // ends with CRLF. Q = 7 appears in the instruction text.
    EXPECT_EQ(pim::handOffLine(h),
              pim::toCp1252(u("\"Léa\",\"Mathématiques : Tassino\",\"\",\"Numération : Tassino dont on connaît le "
                              "nombre d'objets.\",\"Le nombre est écrit\",\"Place dans la boite le nombre de dessins "
                              "demandé. Nombres jusqu'à 7\",6,0,,\r\n")).value());
    EXPECT_EQ(handOff(Spoken, 3).task, u("Le nombre est énoncé"));

    pim::ScriptedRandom scripted({0.5});   // object 12, and 2 after the first turn
    pim::setRandomSource(&scripted);
    Game g;
    g.start(Spoken, 3);
    for (int t = 1; t <= kTurns; ++t) {
        ASSERT_TRUE(g.startTurn());   // 3, then 2 each time
        // Turn 2 places one picture for a number of 2. It is the only wrong turn, which gives "7
        // fois sur 8".
        for (int i = 0; i < (t == 2 ? 1 : g.number()); ++i)
            g.place();
        g.validate();
    }
    pim::setRandomSource(nullptr);
    pim::SheetPupil p;
    p.name = u("Léa");
    p.when = QDateTime(QDate(2004, 3, 5), QTime(10, 20));
    p.passages = 4.0;
    p.successes = 1.0;
    // A rule of 40 dashes closes the header and again follows the column titles.
    const QString rule(40, QLatin1Char('-'));
    QStringList expected = {u("Léa 05/03/2004"), QString(), u("Mathématiques : Tassino"), QString(),
                            u("Numération : Tassino dont on connaît le nombre d'objets."), u("Le nombre est énoncé"),
                            u("Place dans la boite le nombre de dessins demandé. Nombres jusqu'à 3"),
                            u("Nombre de passages à ce jeu : 4"), u("Nombre de réussites à ce jeu: 1"), QString(), rule};
    const pim::PrintDocument doc = resultsSheet(p, g);
    const QStringList lines = doc.lines();
    // The minimum is the header, the title and rule lines, two lines for each of the 8 turns, and
    // three closing lines.
    ASSERT_GE(lines.size(), expected.size() + 2 + 16 + 3);
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    EXPECT_TRUE(lines[expected.size()].startsWith(u("Question")));
    EXPECT_TRUE(lines[expected.size()].contains(u("Réponse")) && lines[expected.size()].contains(u("Evaluation")));
    EXPECT_EQ(lines[expected.size() + 1], rule);
    const QStringList row1 = lines[expected.size() + 2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(row1, QStringList({u("3"), u("3"), u("Bravo")}));
    // Turn rows sit two lines apart, so turn 2 is four lines after the header.
    const QStringList row2 = lines[expected.size() + 4].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(row2, QStringList({u("2"), u("1"), u("Erreur")}));
    // The sheet ends with a blank line, the score sentence and a decorated rule.
    EXPECT_EQ(lines.mid(lines.size() - 3),
              QStringList({QString(), u("Tu as réussi 7 fois sur 8."), u("--------*******--------")}));
    EXPECT_EQ(doc.items().front().family, u("MS Sans Serif"));
    EXPECT_EQ(doc.items().front().pointSize, 12);
}

TEST(TassinoRules, EverySoundIsInTheInstallationFolder) {
    QStringList files;
    for (const QString& s : allSounds())
        files << u("sonpom/") + s;
    // All 23 sound names must exist under sonpom/ in the installation folder.
    EXPECT_EQ(files.size(), 23);
    EXPECT_TRUE(pim::test::missingInstalledFiles(files).isEmpty()) << pim::test::missingInstalledFiles(files).join(u(" ")).toStdString();
}

// ---- The windows ----

TEST_F(TassinoTest, TheEarClickedBeforeTheFirstTurnRestsAndSaysNothing) {
    pim::openMenuWindow();
    auto* menu = findWindow<tassino::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->kindButton(Spoken)->click();
    QApplication::processEvents();
    GameWindow* w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    // The start timer is still pending, so the game has not begun.
    ASSERT_TRUE(w->startTimer()->isActive());
    ASSERT_TRUE(w->ear()->isEnabled());
    // Before the first turn the instruction list is empty: nothing plays, yet the ear still rests
    // until minson fires.
    w->ear()->click();
    EXPECT_TRUE(sound.played().empty());
    EXPECT_FALSE(w->ear()->isEnabled());
    EXPECT_TRUE(w->minson()->fire());
    EXPECT_TRUE(w->ear()->isEnabled());
    // The game then begins as usual, its first turn said.
    EXPECT_TRUE(w->startTimer()->fire());
    EXPECT_EQ(sound.fileNames().value(0), u("consigne0.wav"));
}

TEST_F(TassinoTest, ASpokenGameFromTheMenuToTheRewardWithTheMouse) {
    GameWindow* w = openFromMenu(Spoken);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Tassino"));
    EXPECT_TRUE(w->abandonAction()->isEnabled());
    // Turn 1: Q = 5, said after the first instruction, the ear resting for 4 s.
    EXPECT_EQ(w->game().number(), 5);
    EXPECT_EQ(sound.fileNames(), QStringList({u("consigne0.wav"), u("5.wav"), u("consigne.wav")}));
    // Every sound waits for its end because instructionWaits returns true.
    for (const auto& s : sound.played())
        EXPECT_TRUE(s.wait);
    EXPECT_FALSE(w->ear()->isEnabled());
    EXPECT_EQ(w->minson()->interval(), 4000);
    EXPECT_EQ(w->minson()->objectName(), u("minson"));
    EXPECT_TRUE(w->minson()->fire());
    EXPECT_TRUE(w->ear()->isEnabled());
    // The spoken game shows no number in the label.
    EXPECT_TRUE(w->numberLabel()->text().isEmpty());
    const QString object = w->supply(0)->pictureName();
    for (int i = 0; i < kSupply; ++i) {
        EXPECT_TRUE(w->supply(i)->isVisible() && w->supply(i)->isEnabled());
        EXPECT_EQ(w->supply(i)->pictureName(), object);
    }

    for (int t = 1; t <= kTurns; ++t) {
        SCOPED_TRACE(t);
        const int n = w->game().number();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 5);
        sound.clear();
        fill(w, n);
        EXPECT_EQ(w->countLabel()->text(), QString::number(n));
        // A dropped picture lies at the drop point and cannot be dragged again.
        EXPECT_EQ(w->supply(0)->pos(), w->boxPoint(300, 300));
        EXPECT_FALSE(w->supply(0)->isEnabled());
        dragWithMouse(w, 0, 5000, 2000);
        EXPECT_EQ(w->game().count(), n);
        w->okButton()->click();
        EXPECT_EQ(w->numberLabel()->text(), u("Bravo"));
        EXPECT_TRUE(w->cell(t - 1)->isVisible());
        EXPECT_EQ(w->cell(t - 1)->fill(), QColor(0, 200, 0));
        EXPECT_FALSE(w->okButton()->isEnabled());
        EXPECT_FALSE(w->supply(1)->isVisible());
        ASSERT_TRUE(w->turnTimer()->isActive());
        // A right answer holds the result for 2000 ms before the next turn; a wrong one holds it
        // for 5000 ms.
        EXPECT_EQ(w->turnTimer()->interval(), 2000);
        // The turn is already decided, so the score stays t.
        w->okButton()->click();   // decided: a second OK does nothing
        EXPECT_EQ(w->game().score(), t);
        // Firing the turn timer starts the next turn: only its number is said and the supply goes
        // home enabled. minson is fired so the ear answers again.
        EXPECT_TRUE(w->turnTimer()->fire());
        if (t < kTurns) {
            EXPECT_EQ(sound.fileNames(), QStringList({QString::number(w->game().number()) + u(".wav")}));
            EXPECT_EQ(w->supply(0)->pos(), w->home(0)) << "the supply is back home";
            EXPECT_TRUE(w->supply(0)->isEnabled());
            w->minson()->fire();
        }
    }
    // After a perfect eighth turn: "Fin", replay and menu buttons shown, the ini file written with
    // the task, the reward program started once. Nothing is printed with the default printer
    // option.
    EXPECT_EQ(w->numberLabel()->text(), u("Fin"));
    EXPECT_FALSE(w->abandonAction()->isEnabled());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    EXPECT_FALSE(w->eraser()->isVisible());
    ASSERT_TRUE(QFile::exists(iniPath()));
    EXPECT_TRUE(readBytes(iniPath()).contains("Le nombre est"));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_TRUE(printer.documents().empty());

    // The menu button closes the game window and brings the menu back.
    w->menuButton()->click();
    QApplication::processEvents();
    EXPECT_NE(findWindow<tassino::MenuWindow>(), nullptr);
    EXPECT_EQ(findWindow<GameWindow>(), nullptr);
}

TEST_F(TassinoTest, AWrongCountShowsTheRedCellSaysNoThenTheNumberAndMarksTheRightQuantity) {
    // Printer option 6 and an entered name make the title greet the pupil and the sheet print at
    // the end.
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léa"));
    settings().q = 7;
    GameWindow* w = openFromMenu(Written);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Bonjour Léa"));
    EXPECT_EQ(sound.fileNames(), QStringList({u("consigne1.wav")}));
    EXPECT_EQ(w->numberLabel()->text(), u("7"));
    sound.clear();
    answer(w, false);
    EXPECT_EQ(w->numberLabel()->text(), u("Erreur"));
    EXPECT_TRUE(w->cell(0)->isVisible());
    EXPECT_EQ(w->cell(0)->fill(), QColor(230, 0, 0));
    // A wrong answer says "non" and then the number asked.
    EXPECT_EQ(sound.fileNames(), QStringList({u("non.wav"), u("7.wav")}));
    int markers = 0;
    for (int i = 0; i < kSupply; ++i) {
        EXPECT_TRUE(w->supply(i)->isVisible());
        EXPECT_FALSE(w->supply(i)->isEnabled());
        // The correction turns the first n supply pictures into markers, 0 to 6 for n = 7. Picture
        // 7 keeps the object, and every picture stays visible but disabled.
        markers += w->supply(i)->pictureName() == markerPicture();
    }
    EXPECT_EQ(markers, 7);
    EXPECT_EQ(w->supply(6)->pictureName(), markerPicture());
    EXPECT_NE(w->supply(7)->pictureName(), markerPicture());
    ASSERT_TRUE(w->turnTimer()->isActive());
    EXPECT_EQ(w->turnTimer()->interval(), 5000);
    // The correction does not answer: dragging a marker does nothing.
    dragWithMouse(w, 10, 5000, 2000);
    EXPECT_EQ(w->game().count(), 8);
    EXPECT_TRUE(w->turnTimer()->fire());
    EXPECT_EQ(w->game().turn(), 2);
    // The next turn restores the object pictures and shows the new number.
    EXPECT_NE(w->supply(0)->pictureName(), markerPicture());
    EXPECT_EQ(w->numberLabel()->text(), QString::number(w->game().number()));

    // The other seven right: no reward, the sheet is printed.
    for (int t = 2; t <= kTurns; ++t) {
        answer(w, true);
        ASSERT_TRUE(w->turnTimer()->fire());
    }
    EXPECT_EQ(w->numberLabel()->text(), u("Fin"));
    // Seven right out of eight: no reward program, but the sheet is printed with the written task
    // and the score.
    EXPECT_TRUE(programs.started().empty());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines[0].startsWith(u("Léa ")));
    EXPECT_TRUE(lines.contains(u("Le nombre est écrit")));
    EXPECT_TRUE(lines.contains(u("Tu as réussi 7 fois sur 8.")));
}

TEST_F(TassinoTest, ADropNearTheRightOrBottomEdgeOrOutsideTheBoxIsRefused) {
    GameWindow* w = openFromMenu(Written);
    ASSERT_NE(w, nullptr);
    // Each case uses its own picture k. A refused picture stays where it was and enabled; an
    // accepted one moves to boxPoint and is disabled.
    const int width = 9900, height = 4320;   // the box in design units
    struct Case { int dx, dy; bool accepted; const char* what; };
    const Case cases[] = {
        {width - 150, 1000, false, "within 200 units of the right edge"},
        {1000, height - 100, false, "within 200 units of the bottom edge"},
        {1000, -400, false, "above the box, among the supply"},
        {width + 300, 1000, false, "right of the box"},
        {width - 260, height - 260, true, "just far enough from both edges"},
        {0 + 30, 0 + 30, true, "the top-left corner"},
    };
    int placed = 0;
    for (int k = 0; k < int(std::size(cases)); ++k) {
        const Case& c = cases[k];
        const QPoint from = w->supply(k)->pos();
        dragWithMouse(w, k, c.dx, c.dy);
        placed += c.accepted;
        EXPECT_EQ(w->game().count(), placed) << c.what;
        EXPECT_EQ(w->supply(k)->pos(), c.accepted ? w->boxPoint(c.dx, c.dy) : from) << c.what;
        EXPECT_EQ(w->supply(k)->isEnabled(), !c.accepted) << c.what;
    }
    // In the written game the count label stays empty.
    EXPECT_TRUE(w->countLabel()->text().isEmpty()) << "the count is shown in the spoken game only";
}

TEST_F(TassinoTest, TheEraserStartsTheSameTurnAgain) {
    GameWindow* w = openFromMenu(Spoken);
    ASSERT_NE(w, nullptr);
    answer(w, true);
    ASSERT_TRUE(w->turnTimer()->fire());
    const int n = w->game().number();
    const QString object = w->supply(0)->pictureName();
    fill(w, 3);
    EXPECT_EQ(w->countLabel()->text(), u("3"));
    sound.clear();
    // The eraser resets the count and label, keeps turn 2's object and number, sends the supply
    // home enabled and says the number again.
    w->eraser()->click();
    EXPECT_EQ(w->game().turn(), 2);
    EXPECT_EQ(w->game().number(), n);
    EXPECT_EQ(w->game().count(), 0);
    EXPECT_TRUE(w->countLabel()->text().isEmpty());
    EXPECT_EQ(w->supply(0)->pictureName(), object);
    EXPECT_EQ(w->supply(0)->pos(), w->home(0));
    EXPECT_TRUE(w->supply(0)->isEnabled());
    EXPECT_TRUE(w->eraser()->isVisible());
    EXPECT_EQ(sound.fileNames(), QStringList({QString::number(n) + u(".wav")}));
    // After OK the eraser no longer answers.
    answer(w, true);
    // After "&OK" the eraser is ignored: the score stays 2 and the turn timer keeps running.
    w->eraser()->click();
    EXPECT_EQ(w->game().score(), 2);
    EXPECT_TRUE(w->turnTimer()->isActive());
}

// "Abandonner" during a turn used to leave "&OK" enabled, whose click then judged turn 0 and showed
// the progress cell −1; the supply still answered and a timer could go on into the next game.
TEST_F(TassinoTest, AnAbandonStopsTheSupplyOkAndEveryTimerAndRecordsNothing) {
    const QString file = tempPath(u("classe.tas"));
    // A tracked pupil with a one-record file whose bytes must be unchanged after an abandon.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {record(4, 2, 3, 1)}));
    const QByteArray before = readBytes(file);
    pim::app().printerOption = 6;
    pim::app().trackingOption = 1;
    ASSERT_TRUE(pim::readPupilTable(file));
    pim::app().evalPath = file;

    // First pass: abandon mid-turn. Second pass: abandon during the correction, with the turn
    // timer running.
    for (const bool duringCorrection : {false, true}) {
        SCOPED_TRACE(duringCorrection);
        // Each pass opens a fresh game window.
        pim::test::closeAllWindows();
        dialogs.expectInput(u("Léa"));
        GameWindow* w = openFromMenu(Spoken);
        ASSERT_NE(w, nullptr);
        fill(w, 2);
        if (duringCorrection) {
            answer(w, false);
            ASSERT_TRUE(w->turnTimer()->isActive());
        }
        w->abandonAction()->trigger();
        EXPECT_EQ(w->numberLabel()->text(), u("Abandon"));
        EXPECT_FALSE(w->okButton()->isEnabled());
        EXPECT_FALSE(w->abandonAction()->isEnabled());
        EXPECT_FALSE(w->eraser()->isVisible());
        for (int i = 0; i < kSupply; ++i)
            EXPECT_FALSE(w->supply(i)->isEnabled());
        EXPECT_FALSE(w->turnTimer()->isActive());
        EXPECT_FALSE(w->startTimer()->isActive());
        EXPECT_TRUE(w->rejouerButton()->isVisible());
        // After the abandon, "&OK" and a drag do nothing, and picture 5 stays at home.
        w->okButton()->click();
        dragWithMouse(w, 5, 1000, 1000);
        EXPECT_EQ(w->supply(5)->pos(), w->home(5));
        // Only the red cell of the second pass's wrong answer is visible.
        for (int c = 0; c < kTurns; ++c)
            EXPECT_EQ(w->cell(c)->isVisible(), duringCorrection && c == 0);
    }
    // An abandon records nothing: the file is unchanged, nothing is printed, no reward program
    // runs and no ini file is written.
    EXPECT_EQ(readBytes(file), before);
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(TassinoTest, TheSettingsOpenTheFileAndATrackedPupilPlaysTheKindAndQOfTheRecord) {
    const QString file = tempPath(u("classe.tas"));
    ASSERT_TRUE(pim::writeEvaluationFile(file, {record(0, 0, 0, 0), record(6, 8, 5, 4), record(6, 8, 5, 3)}));
    // Three pupils named alike in the file would all be Léa: give them their own names.
    {
        // Records: level 0 with no successes; level 6, perfect score, 4 successes; level 6,
        // perfect score, 3 successes.
        std::vector<pim::EvalRecord> recs = {record(0, 0, 0, 0), record(6, 8, 5, 4), record(6, 8, 5, 3)};
        recs[0].name = u("Zoé");
        recs[2].name = u("Paul");
        ASSERT_TRUE(pim::writeEvaluationFile(file, recs));
    }
    pim::openMenuWindow();
    auto* menu = findWindow<tassino::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(QStringLiteral("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), u("Faites votre choix"));
    auto* q9 = options->findChild<QRadioButton*>(QStringLiteral("Option1(7)"));
    ASSERT_NE(q9, nullptr);
    EXPECT_EQ(q9->text(), u("9"));
    // Default Q = 5 is button i = 3.
    EXPECT_TRUE(options->findChild<QRadioButton*>(QStringLiteral("Option1(3)"))->isChecked());   // Q = 5
    // Checking tracking disables the choices and unchecking enables them. The third click leaves
    // tracking on for the game.
    options->trackingBox()->click();
    EXPECT_FALSE(q9->isEnabled());
    options->trackingBox()->click();
    EXPECT_TRUE(q9->isEnabled());
    options->trackingBox()->click();

    dialogs.expect([&](const pim::test::ShownBox& b) {
        EXPECT_EQ(b.kind, pim::test::ShownBox::Open);
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.title, u("*.tas"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.tas)|*.tas"));
        return file;
    });
    // The first record's name is typed in lower case and still selects that record.
    dialogs.expectInput(u("zoé"));
    options->okButton()->click();
    QApplication::processEvents();
    GameWindow* w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr) << "the game opens at once";
    ASSERT_TRUE(w->startTimer()->fire());
    EXPECT_EQ(w->windowTitle(), u("Bonjour zoé"));
    // An empty level: two objects, never none.
    EXPECT_EQ(w->game().q(), 2);
    EXPECT_EQ(w->game().number(), 2);
    EXPECT_EQ(w->game().kind(), Spoken);
    for (int t = 1; t <= kTurns; ++t) {
        // Turn 4 is wrong, so the first record becomes level 2, score 7, one passage, no success.
        answer(w, t != 4);
        ASSERT_TRUE(w->turnTimer()->fire());
    }
    auto read = pim::readEvaluationFile(file);
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[0].level, 2);
    EXPECT_EQ(read.records[0].score, 7);
    EXPECT_EQ(read.records[0].passages, 1);
    EXPECT_EQ(read.records[0].successes, 0);
    EXPECT_TRUE(programs.started().empty());

    // Rejouer: the next pupils, with 4 and 3 successes after a perfect game.
    struct Case { const char* name; int kind, q; };
    // Four (even) successes after a perfect game give spoken and one more, 7. Three (odd) give
    // written at the same level, 6. Each game is abandoned at once, so nothing is recorded.
    for (const Case& c : {Case{"Léa", Spoken, 7}, Case{"Paul", Written, 6}}) {
        SCOPED_TRACE(c.name);
        dialogs.expectInput(u(c.name));
        w->rejouerButton()->click();
        EXPECT_EQ(w->game().kind(), c.kind);
        EXPECT_EQ(w->game().q(), c.q);
        EXPECT_EQ(w->game().number(), c.q);
        EXPECT_EQ(w->numberLabel()->text(), c.kind == Written ? QString::number(c.q) : QString());
        w->abandonAction()->trigger();
    }
    // Every queued dialog answer was consumed.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(TassinoTest, AMissingRewardProgramIsToldAsSuch) {
    // With the reward program missing, the end of a perfect game shows an error message and still
    // offers replay.
    programs.setMissing({u("felicio.exe")});
    settings().q = 2;
    GameWindow* w = openFromMenu(Written);
    ASSERT_NE(w, nullptr);
    for (int t = 1; t <= kTurns; ++t) {
        answer(w, true);
        if (t == kTurns)
            dialogs.expectMessage();
        ASSERT_TRUE(w->turnTimer()->fire());
    }
    ASSERT_FALSE(dialogs.shown().empty());
    EXPECT_EQ(dialogs.shown().back().text, u("Fichier récompense introuvable"));
    EXPECT_EQ(dialogs.shown().back().title, u("Erreur"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
}
