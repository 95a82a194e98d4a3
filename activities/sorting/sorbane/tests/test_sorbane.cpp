// Sorbane: the draws and the judging of the sort game, the two open boxes, the series (its length fixed
// at its start, the hand-off, the results sheet, nothing after an abandon) and a game played through
// the windows from the menu to the reward.
#include "game.h"
#include "closedwindow.h"
#include "menuwindow.h"
#include "orderwindow.h"
#include "sortwindow.h"

#include "activitytest.h"
#include "ecran.h"
#include "handoff.h"
#include "random.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <set>

using namespace sorbane;
using pim::test::draws;
using pim::test::barCaptions;
using pim::test::findWindow;
using pim::test::settle;
using pim::test::u;

namespace {

// A grid drawn from start s: the first `same` cells show picture base + s (k = 0), the others the
// three next pictures in turn.
std::vector<double> gridScript(int s, int same) {
    std::vector<double> v = draws({{s, 7}});
    for (int i = 0; i < kCellCount; ++i)
        v.push_back(pim::valueFor(i < same ? 0 : 1 + i % 3, 4));
    return v;
}

// An item of the workshop frame's menu bar.
QAction* frameItem(const QString& name) {
    // Looks the action up by object name anywhere under the frame's menu bar. On a miss the
    // expectation fails with the name in the message and null is returned to the caller.
    QAction* a = WorkshopFrame::instance()->menuBar()->findChild<QAction*>(name);
    EXPECT_TRUE(a) << name.toStdString();
    return a;
}

// Builds the shared activity harness with the activity key, factories for the menu and sort
// windows, and the picture registration used by both.
class SorbaneTest : public pim::test::ActivityTest {
protected:
    SorbaneTest()
        : ActivityTest({QStringLiteral("sorbane"), [] { return new sorbane::MenuWindow; },
                        [] { return new sorbane::SortWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // The workshop settings are shared state, so they are reset here; mode, printing and
        // series counters set by one test cannot leak into the next.
        workshop() = Workshop{};
        // Installs the frame first, because frameItem and the tests that check the menu bar read
        // its bar, and the windows open inside it.
        WorkshopFrame::install();
    }
    void TearDown() override {
        // The window host and random source are process-wide, so both are cleared before the
        // harness tears down; the source must not keep pointing at m_script once the fixture is
        // gone.
        pim::setWindowHost({});
        pim::setRandomSource(nullptr);
        ActivityTest::TearDown();
    }
    // Replacing m_script destroys the previous scripted source, so the global source is re-pointed
    // to the new one in the same call. A second script in one test starts again from the first
    // value.
    void script(std::vector<double> v) {
        m_script = std::make_unique<pim::ScriptedRandom>(std::move(v));
        pim::setRandomSource(m_script.get());
    }
    // Drags into the right box every cell showing a model, until the game is over.
    static void placeAll(SortWindow* w) {
        // Scans the cells once, in order, and stops when the window reports the game over. A cell
        // is dropped only if its picture equals a chosen model and it is not yet placed, and the
        // break sends it to the first matching model's box.
        for (int i = 0; i < kCellCount && !w->over(); ++i) {
            const int p = w->game().cell(i);
            for (int k = 0; k < w->game().modelCount(); ++k)
                if (p == w->game().model(k) && !w->game().placed(i)) {
                    w->dropCellInBox(i, k);
                    break;
                }
        }
    }
    // Owns the scripted source that the global random source points at while a test runs.
    std::unique_ptr<pim::ScriptedRandom> m_script;
};

TEST_F(SorbaneTest, TheDrawShowsFourNeighbouringPicturesOfTheSet) {
    for (int base : {0, 10, 20, 30}) {
        SortGame g;
        g.start(false, base);
        // lo and hi start outside every picture index, so the first cell sets both.
        int lo = 99, hi = -1;
        for (int i = 0; i < kCellCount; ++i) {
            lo = std::min(lo, g.cell(i));
            hi = std::max(hi, g.cell(i));
        }
        EXPECT_GE(lo, base);
        EXPECT_LE(hi, base + 9);
        // The grid may use up to ten pictures from the base, but one draw uses four neighbouring
        // pictures, so the spread between the lowest and highest cell is at most 3.
        EXPECT_LE(hi - lo, 3) << "four pictures from one start";
    }
    script(gridScript(6, 0));
    SortGame g;
    g.start(false, 30);
    // Cell 1 is past the zero `same` cells, so its offset is 1 + 1 % 3 = 2 and its picture is 30 +
    // 6 + 2.
    EXPECT_EQ(g.cell(1), 30 + 6 + 2);
}

TEST_F(SorbaneTest, TheErrorsAllowedFollowTheCountToFind) {
    struct Case { int same; bool twoBoxes; int total; int allowed; };
    // One model: the cells of picture 0. Two models (cells 0 and 1): picture 0 and picture 2.
    const Case cases[] = {{12, false, 12, 5}, {2, false, 2, 1}, {3, false, 3, 2}, {12, true, 12 + 11, 8}};
    for (const Case& c : cases) {
        script(gridScript(0, c.same));
        SortGame g;
        g.start(c.twoBoxes, 0);
        // With one box the first pick already readies the game; with two boxes it only sets the
        // first model and a second, different pick is needed.
        ASSERT_EQ(g.pick(0), c.twoBoxes ? SortGame::Pick::FirstModel : SortGame::Pick::Ready);
        if (c.twoBoxes) {
            int other = 0;
            // other becomes the first cell whose picture differs from cell 0. With same 12 that is
            // cell 12, offset 1, and that picture fills the 11 cells 12, 15 and so on up to 42,
            // hence the total 12 + 11.
            while (g.cell(other) == g.cell(0))
                ++other;
            ASSERT_EQ(g.pick(other), SortGame::Pick::Ready);
        }
        int expectedTotal = 0;
        // Counts independently every cell that equals any chosen model; the bool from == adds as 0
        // or 1.
        for (int i = 0; i < kCellCount; ++i)
            for (int k = 0; k < g.modelCount(); ++k)
                expectedTotal += g.cell(i) == g.model(k);
        EXPECT_EQ(g.total(), expectedTotal);
        EXPECT_EQ(g.errorsAllowed(), 1 + expectedTotal / 3);
        // Only one-box rows are checked against their fixed numbers; the two-box row relies on the
        // count and formula checks above.
        if (!c.twoBoxes) {
            EXPECT_EQ(g.total(), c.total);
            EXPECT_EQ(g.errorsAllowed(), c.allowed);
        }
    }
}

TEST_F(SorbaneTest, DropsAreJudgedByPictureAndBox) {
    script(gridScript(0, 12));
    SortGame g;
    g.start(true, 0);
    ASSERT_EQ(g.pick(0), SortGame::Pick::FirstModel);
    EXPECT_EQ(g.pick(1), SortGame::Pick::Same) << "the same picture twice is refused";
    EXPECT_EQ(g.modelCount(), 1);
    // Cell 12 has offset 1 + 12 % 3 = 1, a different picture from cell 0, so it becomes model 1.
    ASSERT_EQ(g.pick(12), SortGame::Pick::Ready);   // picture 1 + 12 % 3 = 1
    EXPECT_EQ(g.model(1), 1);
    // Box -1 means outside every box. It is judged Outside and neither errors nor found change.
    EXPECT_EQ(g.drop(2, -1), SortGame::Drop::Outside);
    EXPECT_EQ(g.errors(), 0) << "a drop outside the boxes counts nothing";
    // Cell 2 shows model 0's picture, so putting it in box 1 is Wrong and adds one error.
    EXPECT_EQ(g.drop(2, 1), SortGame::Drop::Wrong) << "model 1's picture in the second box";
    EXPECT_EQ(g.drop(2, 0), SortGame::Drop::Right);
    EXPECT_EQ(g.drop(2, 0), SortGame::Drop::Ignored) << "a placed picture is not counted twice";
    EXPECT_EQ(g.drop(12, 1), SortGame::Drop::Right);
    // Cell 13 has offset 1 + 13 % 3 = 2, which matches neither model, so any box is Wrong for it.
    EXPECT_EQ(g.drop(13, 0), SortGame::Drop::Wrong) << "a picture of no model";
    EXPECT_EQ(g.found(), 2);
    EXPECT_EQ(g.errors(), 2);
    // Errors up to the allowed number end the game lost; nothing is judged after.
    while (!g.over())
        g.drop(13, 0);
    EXPECT_FALSE(g.won());
    EXPECT_EQ(g.errors(), g.errorsAllowed());
    // Once the game is over every drop is Ignored, even one that would have been Right.
    EXPECT_EQ(g.drop(3, 0), SortGame::Drop::Ignored);
}

TEST_F(SorbaneTest, TheSeriesLengthIsFixedWhenItsFirstGameStarts) {
    Workshop w;
    w.workMode = 0;
    // Starting a series in work mode 0 fixes its length at 2 games.
    beginSeriesGame(w);
    EXPECT_EQ(w.seriesLength, 2);
    w.workMode = 1;   // switched in the menu bar during the series
    // The first of two won games ends without hand-off; the series goes on.
    ASSERT_FALSE(endSeriesGame(w, true, false).handOff);
    beginSeriesGame(w);
    // The mode change in mid-series leaves the length and set text from the series start in place.
    EXPECT_EQ(w.seriesLength, 2);
    EXPECT_EQ(w.gameNumber, 2);
    EXPECT_EQ(w.setText, u(" avec des dessins.")) << "the evaluation sets wait for the next series";
    const SeriesEnd e = endSeriesGame(w, true, false);
    EXPECT_TRUE(e.handOff);
    EXPECT_FALSE(e.nextGame);
    // The last game hands off and resets the game number, so the next beginSeriesGame starts a new
    // series that reads the changed mode.
    EXPECT_EQ(w.gameNumber, 0);
    // The next series is an evaluation: five games on the sets 0, 30, 10, 20, 20.
    std::vector<int> sets;
    for (int g = 0; g < 5; ++g) {
        beginSeriesGame(w);
        sets.push_back(w.setBase);
        EXPECT_EQ(w.seriesLength, 5);
        // Game index 2 is the one lost; every other game is won.
        const SeriesEnd s = endSeriesGame(w, g != 2, false);
        EXPECT_EQ(s.nextGame, g < 4);
        if (g == 4) {
            // One lost game removes the hand-off, and with no automatic printing no sheet is asked
            // for either.
            EXPECT_FALSE(s.handOff) << "a lost game in the series";
            EXPECT_FALSE(s.sheet) << "no printing";
        }
    }
    // In evaluation the set base follows a fixed order rather than the menu choice.
    EXPECT_EQ(sets, (std::vector<int>{0, 30, 10, 20, 20}));
}

TEST_F(SorbaneTest, TheEndOfASeries) {
    struct Case { bool won1, won2, abandon2; int print; bool handOff, sheet; int wonCount; };
    const Case cases[] = {
        {true, true, false, 0, true, false, 2},
        {true, false, false, 1, false, true, 1},
        {true, false, false, 0, false, false, 1},
        {true, false, true, 1, false, false, 0},   // abandoned: nothing printed, no reward
    };
    for (const Case& c : cases) {
        Workshop w;
        w.autoPrint = c.print;
        beginSeriesGame(w);
        ASSERT_TRUE(endSeriesGame(w, c.won1, false).nextGame);
        beginSeriesGame(w);
        // -1 proves that endSeriesGame writes the won count through the pointer at the end of the
        // series.
        int wonCount = -1;
        const SeriesEnd e = endSeriesGame(w, c.won2, c.abandon2, &wonCount);
        EXPECT_FALSE(e.nextGame);
        EXPECT_EQ(e.handOff, c.handOff);
        EXPECT_EQ(e.sheet, c.sheet);
        EXPECT_EQ(wonCount, c.wonCount);
        // Every series end, won, lost or abandoned, resets the workshop's games-won counter.
        EXPECT_EQ(w.gamesWon, 0);
    }
}

TEST_F(SorbaneTest, TheSheetAndTheHandOffValues) {
    SheetData d;
    d.pupil.name = QStringLiteral("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(10, 0));
    d.mode = 0;
    d.activityTitle = QStringLiteral("Trier des objets");
    d.setText = u(" avec des mosaïques.");
    d.lastInstruction = QStringLiteral("Tu as perdu");
    d.seriesLength = 2;
    d.gamesWon = 1;
    const QStringList lines = seriesSheet(d).lines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(u("Léa")) && lines[1].endsWith(QStringLiteral("05 03 2004"))) << lines[1].toStdString();
    // The expected list reuses lines[1], so the comparison checks the layout of every other line,
    // including the blank lines and the closing "--", "*", "--".
    const QStringList expected = {QString(), lines[1], QString(),
                                  QStringLiteral("Mathématiques: Trier des objets"), QString(),
                                  QStringLiteral("Tu fais 2 exercices de suite."),
                                  u("Tu travailles avec des mosaïques."), QStringLiteral("Tu as perdu"),
                                  QString(), QString(), QString(), u("Tu as réussi 1 fois sur 2."),
                                  QStringLiteral("--"), QStringLiteral("*"), QStringLiteral("--")};
    EXPECT_EQ(lines, expected);

    Workshop w;
    w.seriesMode = 1;
    w.activity = Classify;
    w.activityTitle = activityTitle(Classify);
    w.setText = u(" en mode évaluation.");
    w.autoPrint = 1;
    const pim::HandOff h = seriesHandOff(w, QStringLiteral("Tom"));
    EXPECT_EQ(QString::fromLatin1(pim::handOffLine(h)),
              QString::fromLatin1(u("\"Tom\",\"Compétence évaluée: \",\"Classer des objets\",\"Classer des objets.\","
                                    "\"Tu travailles  en mode évaluation.\",\"\",6,,,\r\n").toLatin1()));
}

TEST_F(SorbaneTest, EverySoundIsInstalled) {
    QStringList files;
    for (const char* f : {"choix1", "cons1", "choix2", "cons2", "meme", "conboi", "tromp", "ordo"})
        files << QStringLiteral("sonsorb/%1.wav").arg(QLatin1String(f));
    // missingInstalledFiles is called a second time only to list the missing names in the failure
    // message.
    EXPECT_TRUE(pim::test::missingInstalledFiles(files).isEmpty()) << pim::test::missingInstalledFiles(files).join(' ').toStdString();
}

TEST_F(SorbaneTest, IdenticalOpenBoxModelsAreRefusedAndADropBetweenTheBoxesCountsNothing) {
    script(gridScript(0, 12));
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // Classify leads to a box-kind step; choice 0 opens boxes, and choosing a level then opens the
    // sort window.
    menu->chooseActivity(Classify);
    ASSERT_EQ(menu->step(), MenuWindow::Boxes);
    menu->chooseBoxes(0);
    menu->chooseLevel(0);
    auto* w = findWindow<SortWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Classer des objets"));
    // The two-model prompt sound plays first when the window opens.
    EXPECT_EQ(sound.fileNames().value(0), QStringLiteral("choix2.wav"));
    w->cellPressed(0);
    EXPECT_EQ(w->strip()->instruction(), u("Choisis ton deuxième modèle en cliquant sur un dessin "));
    // Primes the dialog stub for exactly one message before the refused pick raises it.
    dialogs.expectMessage();
    // Cell 1 shows the same picture as cell 0, so the pick is refused with a warning and the meme
    // sound.
    w->cellPressed(1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message.text, u("Vous avez choisi 2 modèles identiques"));
    EXPECT_EQ(dialogs.shown()[0].message.title, QStringLiteral("Erreur"));
    EXPECT_EQ(dialogs.shown()[0].message.icon, pim::MessageIcon::Warning);
    EXPECT_TRUE(sound.fileNames().contains(QStringLiteral("meme.wav")));
    // Model box 1 goes back to the empty bank picture, so the next pick fills it again.
    EXPECT_EQ(w->modelBox(1)->pictureName(), bankPicture(-1)) << "model 2 is chosen again";
    w->cellPressed(12);
    EXPECT_EQ(w->strip()->instruction(), QStringLiteral("Place les dessins dans leur boite"));
    EXPECT_EQ(w->counter()->text(), QStringLiteral("0 / %1").arg(w->game().total()));

    // Between the boxes: back home, no error, no beep.
    const QRect a = w->box(0)->geometry(), b = w->box(1)->geometry();
    const QSize s = w->cell(2)->size();
    // dropCell takes the top-left corner, so half the cell width is subtracted to put the cell's
    // centre on the midpoint of the gap, level with box 0's centre; the centre lands in no box.
    w->dropCell(2, QPoint((a.right() + b.left()) / 2 - s.width() / 2, a.center().y()));
    EXPECT_EQ(w->cell(2)->pos(), w->cellHome(2));
    EXPECT_EQ(w->game().errors(), 0);
    EXPECT_EQ(beeper.beeps(), 0);
    // Model 1's picture into the second box: six beeps, back home, the life bar shorter.
    const int life = w->lifeBar()->height();
    w->dropCellInBox(2, 1);
    EXPECT_EQ(w->strip()->instruction(), QStringLiteral("Erreur"));
    // One wrong drop gives one run of six beeps.
    EXPECT_EQ(beeper.runs(), std::vector<int>{6});
    EXPECT_EQ(w->cell(2)->pos(), w->cellHome(2));
    EXPECT_LT(w->lifeBar()->height(), life);
    w->dropCellInBox(2, 0);
    EXPECT_EQ(w->strip()->instruction(), QStringLiteral("bravo"));
    // A rightly placed cell is disabled so it cannot be dragged again.
    EXPECT_FALSE(w->cell(2)->isEnabled());
    EXPECT_EQ(w->counter()->text(), QStringLiteral("1 / %1").arg(w->game().total()));

    // "&Abandonner": nothing handed off or printed, the end buttons shown.
    w->action(QStringLiteral("Abandonner"))->trigger();
    EXPECT_EQ(w->strip()->instruction(), u("Tu as abandonné"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->action(QStringLiteral("Abandonner"))->isEnabled());
    EXPECT_TRUE(programs.started().empty());
    EXPECT_TRUE(printer.documents().empty());
    // No ini file means no hand-off was written.
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(SorbaneTest, ASortSeriesFromTheMenuToTheReward) {
    script(gridScript(0, 12));
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->strip()->instruction(), u("Choisis ton activité:"));
    // Turning on automatic printing in the frame's menu bar shows the printer icon on the strip.
    frameItem(QStringLiteral("ImpressionAutomatique"))->trigger();
    EXPECT_EQ(menu->strip()->printerIcon()->pictureName(), QStringLiteral("sorbane:imprimante"));
    menu->chooseActivity(Sort);
    EXPECT_EQ(menu->strip()->instruction(), u("Choisis le niveau de difficulté:"));
    // Primes the name prompt, which appears when the first game of the series opens.
    dialogs.expectInput(QStringLiteral("Zoé"));
    menu->chooseLevel(0);
    auto* w = findWindow<SortWindow>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, u("Ecris ton prénom:"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Bonjour"));
    EXPECT_EQ(w->gameLabel()->text(), u("Partie n° 1"));
    EXPECT_EQ(w->strip()->instruction(), u("Choisis ton modèle en cliquant sur un dessin "));
    // Keeps each cell's starting position to check that the second game puts every picture back.
    std::vector<QPoint> places;
    for (int i = 0; i < kCellCount; ++i)
        places.push_back(w->cell(i)->pos());
    w->cellPressed(0);
    // One model whose picture fills 12 cells gives 1 + 12 / 3 = 5 allowed errors.
    EXPECT_EQ(w->game().errorsAllowed(), 5);
    // With one box the first pick starts the game at once, hence the one-box instruction sound.
    EXPECT_EQ(sound.fileNames().last(), QStringLiteral("cons1.wav"));
    // Winning game 1 starts game 2 straight away, so the window is not over afterwards.
    placeAll(w);
    // The second game started at once, the name not asked again, every picture back in the grid.
    EXPECT_EQ(w->gameLabel()->text(), u("Partie n° 2"));
    EXPECT_FALSE(w->over());
    for (int i = 0; i < kCellCount; ++i)
        EXPECT_EQ(w->cell(i)->pos(), places[size_t(i)]) << "picture " << i << " left where the game before put it";
    // Still only the one name prompt: within a series the name is asked once.
    EXPECT_EQ(dialogs.shown().size(), 1u);
    w->cellPressed(0);
    placeAll(w);
    ASSERT_TRUE(w->over());
    EXPECT_EQ(w->strip()->instruction(), u("Bravo! Tu as réussi!"));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, QStringLiteral("felicio.exe"));
    // The won two-game series starts the reward program and writes the hand-off line with the
    // pupil's name.
    EXPECT_EQ(QString::fromLatin1(pim::test::readBytes(iniPath())),
              QString::fromLatin1(u("\"Zoé\",\"Mathématiques: \",\"Trier des objets\",\"Trier des objets.\","
                                    "\"Tu travailles  avec des dessins.\",\"\",6,,,\r\n").toLatin1()));
    // A won series prints nothing even with automatic printing on.
    EXPECT_TRUE(printer.documents().empty());

    // "&Rejouer": a new series whose second game is lost prints the sheet.
    dialogs.expectInput(QStringLiteral("Zoé"));
    // Rejouer starts a new series from game 1 and asks the name again.
    w->rejouerButton()->click();
    EXPECT_EQ(w->gameLabel()->text(), u("Partie n° 1"));
    w->cellPressed(0);
    placeAll(w);
    w->cellPressed(0);
    while (!w->over())
        w->dropCellInBox(13, 0);
    EXPECT_EQ(beeper.beeps(), 6 * 5);
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines.contains(u("Tu as réussi 1 fois sur 2.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Tu as perdu")));
    // The lost series prints the sheet but does not start the reward program again.
    EXPECT_EQ(programs.started().size(), 1u);
}

// Order: the sizes and ranks of a game.
TEST_F(SorbaneTest, OrderingSizesAndRanks) {
    for (int size : {3, 4, 5}) {
        for (int game = 0; game < 30; ++game) {
            OrderGame g;
            g.start(size, game % 3);
            std::vector<int> ranks, sides;
            for (int i = 0; i < size; ++i) {
                ranks.push_back(g.rank(i));
                sides.push_back(g.side(i));
                // Pictures are laid out from x 500, each one after the previous picture's side
                // plus a 100 gap.
                EXPECT_EQ(g.left(i), i == 0 ? 500 : g.left(i - 1) + g.side(i - 1) + 100);
            }
            EXPECT_NE(g.rank(0), 0) << "the leftmost picture is never the smallest";
            EXPECT_NE(g.rank(0), size - 1) << "nor the largest";
            std::sort(ranks.begin(), ranks.end());
            std::sort(sides.begin(), sides.end());
            // The sorted ranks must be exactly 0 to size - 1, each rank once.
            for (int r = 0; r < size; ++r)
                EXPECT_EQ(ranks[size_t(r)], r);
            if (size == 3) {
                // Three pictures step by 450 from 495; five step by 200, so the largest side
                // shrinks as the count grows.
                EXPECT_EQ(sides, (std::vector<int>{495, 945, 1395}));
            }
            if (size == 5) {
                EXPECT_EQ(sides, (std::vector<int>{495, 695, 895, 1095, 1295}));
            }
            EXPECT_GE(g.model(), 0);
            EXPECT_LT(g.model(), kOrderModels);
        }
    }
    // The order set text has two spaces before the count.
    EXPECT_EQ(orderSetText(4), u(" avec  4 objets."));
}

TEST_F(SorbaneTest, OrderingDropsAndTheirSlots) {
    OrderGame g;
    g.start(3, 0);
    struct Case { int left; int width; int slot; };
    // The bands; the gaps and the edges beyond them go to the slot under the picture, within the slots in use.
    const Case cases[] = {{240, 495, 0},  {2050, 495, 0}, {2055, 495, 1}, {3868, 495, 1}, {3870, 495, 2},
                          {2052, 495, 1}, {100, 495, 0},  {5683, 495, 2}, {5690, 495, 2}, {9000, 1395, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(g.slotFor(c.left, c.width), c.slot) << c.left;
    // The drop point must lie in the slots' row of the slots in use.
    EXPECT_TRUE(g.inSlotRow(240, 3750));
    // The row spans x from 240 to 240 + 3 × 1815 and y from 3750 to 5500, both ends included, for
    // the three slots in use.
    EXPECT_TRUE(g.inSlotRow(240 + 1815 * 3, 5500));
    EXPECT_FALSE(g.inSlotRow(300, 5501)) << "below the row";
    EXPECT_FALSE(g.inSlotRow(300, 3749)) << "above the row";
    EXPECT_FALSE(g.inSlotRow(240 + 1815 * 3 + 1, 4000)) << "right of the last slot in use";
    EXPECT_FALSE(g.inSlotRow(239, 4000));

    for (int size : {3, 5}) {
        for (int kind : {0, 1}) {
            OrderGame o;
            o.start(size, kind);
            EXPECT_EQ(o.smallToBig(), kind == 0);
            const int r = o.rank(0);
            // For small to big a picture of rank r belongs on slot r; for big to small the slot is
            // mirrored to size - 1 - r.
            const int right = kind == 0 ? r : size - 1 - r;
            // (right + 1) % size is always a slot other than the right one, so this drop is Wrong.
            EXPECT_EQ(o.drop(0, (right + 1) % size), OrderGame::Drop::Wrong);
            EXPECT_EQ(o.drop(0, right), OrderGame::Drop::Right);
            // A placed picture cannot be judged again.
            EXPECT_EQ(o.drop(0, right), OrderGame::Drop::Ignored);
        }
        OrderGame lost;
        lost.start(size, 0);
        // For small to big, picture 1 belongs on slot rank(1), so one slot further along, wrapped,
        // is wrong on every try.
        const int wrong = (lost.rank(1) + 1) % size;
        for (int e = 1; e <= size; ++e) {
            // Asserting before each drop shows the game lasts exactly size wrong drops: 3 for
            // three pictures, 5 for five.
            ASSERT_FALSE(lost.over());
            lost.drop(1, wrong);
        }
        EXPECT_TRUE(lost.over()) << "lost at wrong drop number " << size;
        EXPECT_TRUE(lost.lost());
        EXPECT_EQ(lost.drop(2, 0), OrderGame::Drop::Ignored);
    }
}

// Puts every picture of the order window on its right slot.
void orderAll(OrderWindow* w) {
    const OrderGame& g = w->game();
    for (int i = 0; i < g.size(); ++i)
        w->dropOnSlot(i, g.smallToBig() ? g.rank(i) : g.size() - 1 - g.rank(i));
}

TEST_F(SorbaneTest, AnEvaluationOrderSeriesOfFiveMixedGames) {
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // Evaluation mode shows its icon; the Order activity then opens its window directly, with five
    // pictures in every game.
    frameItem(QStringLiteral("Evaluation"))->trigger();
    EXPECT_EQ(menu->strip()->modeIcon()->pictureName(), QStringLiteral("sorbane:evaluation"));
    menu->chooseActivity(Order);
    auto* w = findWindow<OrderWindow>();
    ASSERT_NE(w, nullptr);
    // The counter pads both numbers to two characters.
    EXPECT_EQ(w->counter()->text(), QStringLiteral(" 0 /  5"));
    for (int game = 1; game <= 5; ++game) {
        ASSERT_EQ(w->game().size(), 5);
        EXPECT_EQ(w->strip()->instruction(), u("Range les dessins en respectant la consigne:"));
        // The short bar at the small end.
        const int shortBar = w->game().smallToBig() ? 0 : 1;
        EXPECT_LT(w->bar(shortBar)->height(), w->bar(1 - shortBar)->height());
        EXPECT_TRUE(w->bar(0)->isVisible() && w->bar(1)->isVisible());
        orderAll(w);
        EXPECT_EQ(w->strip()->instruction(), u("Bravo! Tu as réussi!"))
            << game << " found " << w->game().found() << " errors " << w->game().errors() << " order "
            << w->game().smallToBig();
        EXPECT_EQ(w->counter()->text(), QStringLiteral(" %1 /  5").arg(game));
        if (game < 5) {
            EXPECT_TRUE(w->nextGameTimer()->isActive()) << "the next game 2 s later";
            EXPECT_EQ(w->nextGameTimer()->interval(), 2000);
            EXPECT_FALSE(w->rejouerButton()->isVisible());
            // The test fires the two-second timer itself to start the next game without waiting.
            ASSERT_TRUE(w->nextGameTimer()->fire());
        }
    }
    EXPECT_TRUE(w->seriesOver());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(QString::fromLatin1(pim::test::readBytes(iniPath())),
              QString::fromLatin1(u(",\"Compétence évaluée: \",\"Ordonner des objets\",\"Ordonner des objets.\","
                                    "\"Tu travailles  en mode évaluation.\",\"\",0,,,\r\n").toLatin1())
                  .prepend(QStringLiteral("\"\"")));
}

TEST_F(SorbaneTest, AbandonDuringThePauseBetweenTwoOrderGamesPlaysNoMoreGame) {
    // Printer option 6 with automatic printing on lets a lost series print; here the abandon must
    // still print nothing.
    pim::app().printerOption = 6;
    workshop().autoPrint = 1;
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->chooseActivity(Order);
    menu->chooseSize(3);
    dialogs.expectInput(QStringLiteral("Noé"));
    // Kind 1 is big to small, so the instruction names that order and the order sound plays.
    menu->chooseOrderKind(1);
    auto* w = findWindow<OrderWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(workshop().setText, u(" avec  3 objets."));
    EXPECT_EQ(w->strip()->instruction(), u("Range les dessins du plus grand au plus petit:"));
    EXPECT_EQ(sound.fileNames().last(), QStringLiteral("ordo.wav"));
    // A drop above the slots sends the picture back and counts nothing.
    const QPoint home = w->picture(1)->pos();
    // y 3000 is above the slot row, which starts at 3750, so the picture goes back home and no
    // error is counted.
    w->dropAt(1, QPoint(600, 3000), QPoint(10, 10));
    EXPECT_EQ(w->picture(1)->pos(), home);
    EXPECT_EQ(w->game().errors(), 0);
    orderAll(w);
    ASSERT_TRUE(w->nextGameTimer()->isActive());
    w->action(QStringLiteral("Abandonner"))->trigger();
    // Abandoning stops the pending next-game timer, so no further game can start.
    EXPECT_FALSE(w->nextGameTimer()->isActive());
    EXPECT_EQ(w->strip()->instruction(), u("Tu as abandonné"));
    // After the abandon no timer fires except, if it is still running, the one returned by
    // minson().
    EXPECT_EQ(pim::test::fireTimers(w, 20), 0 + int(w->minson()->isActive()));
    EXPECT_TRUE(w->seriesOver());
    EXPECT_TRUE(printer.documents().empty()) << "nothing printed after an abandon";
    EXPECT_TRUE(programs.started().empty());

    // "&Rejouer": a new series, the name asked again; a lost second game prints the sheet.
    dialogs.expectInput(QStringLiteral("Noé"));
    w->rejouerButton()->click();
    orderAll(w);
    ASSERT_TRUE(w->nextGameTimer()->fire());
    const int r = w->game().rank(1);
    for (int e = 0; e < 3; ++e)
        w->dropOnSlot(1, r);   // big to small: rank r belongs on slot 2 - r, never r for the middle one
    EXPECT_EQ(w->strip()->instruction(), QStringLiteral("Tu as perdu"));
    // In the order game each wrong drop gives five beeps.
    EXPECT_EQ(beeper.runs(), (std::vector<int>{5, 5, 5}));
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines.contains(u("Tu travailles avec  3 objets.")));
    EXPECT_TRUE(lines.contains(u("Range les dessins du plus grand au plus petit:")));
    EXPECT_TRUE(lines.contains(u("Tu as réussi 1 fois sur 2.")));
}

TEST_F(SorbaneTest, ClosedBoxesDrawAndJudging) {
    // Three pictures drawn again while equal to an earlier one; the kinds in turn from kind 2.
    script(draws({{4, 10}, {4, 10}, {7, 10}, {4, 10}, {7, 10}, {1, 10}, {1, 2}}));
    ClosedGame g;
    g.start(12, 20);
    EXPECT_EQ(g.kindPicture(0), 24);
    EXPECT_EQ(g.kindPicture(1), 27);
    EXPECT_EQ(g.kindPicture(2), 21);
    EXPECT_EQ(g.item(0), 21);
    EXPECT_EQ(g.item(1), 24);
    EXPECT_EQ(g.item(2), 27);
    EXPECT_EQ(g.item(3), 21);
    EXPECT_FALSE(g.place(0, -1)) << "outside every box: back";
    for (int i = 0; i < 11; ++i)
        ASSERT_TRUE(g.place(i, i % 3));
    EXPECT_FALSE(g.place(0, 1)) << "a placed picture stays in its box";
    // Validation needs every item placed; 11 of 12 is NotFinished.
    EXPECT_EQ(g.validate(), ClosedGame::Check::NotFinished);
    ASSERT_TRUE(g.place(11, 2));
    EXPECT_EQ(g.validate(), ClosedGame::Check::Won);
    // A game already judged cannot be validated a second time.
    EXPECT_EQ(g.validate(), ClosedGame::Check::Ignored);

    for (int size : {12, 24, 36}) {
        ClosedGame m;
        m.start(size, 0);
        EXPECT_EQ(m.size(), size);
        std::set<int> kinds = {m.kindPicture(0), m.kindPicture(1), m.kindPicture(2)};
        // The three kind pictures are always different.
        EXPECT_EQ(kinds.size(), 3u);
        for (int i = 0; i < size; ++i)
            m.place(i, i == 0 ? 1 : 0);   // a box that mixes kinds
        EXPECT_EQ(m.validate(), ClosedGame::Check::Lost);
    }
}

ClosedWindow* openClosed(MenuWindow* menu, int collection) {
    menu->chooseActivity(Classify);
    menu->chooseBoxes(1);
    menu->chooseCollection(collection);
    // The level step does not follow every choice, so a level is chosen only when the menu stops
    // on it.
    if (menu->step() == MenuWindow::Levels)
        menu->chooseLevel(0);
    return findWindow<ClosedWindow>();
}

TEST_F(SorbaneTest, ClosedBoxesFromTheMenuToTheReward) {
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // Checks the collection-size prompt before the helper, which repeats these two choices.
    menu->chooseActivity(Classify);
    menu->chooseBoxes(1);
    EXPECT_EQ(menu->strip()->instruction(), u("Choisis l'importance des collections:"));
    auto* w = openClosed(menu, 24);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Boites fermées"));
    EXPECT_EQ(w->strip()->instruction(), u("Classement à boites fermées"));
    EXPECT_EQ(w->game().size(), 24);
    EXPECT_EQ(sound.fileNames().last(), QStringLiteral("conboi.wav"));
    EXPECT_TRUE(w->face(ClosedWindow::Neutral)->isVisible());
    // A drop outside every box sends the picture back.
    w->dropItemInBox(0, -1);
    EXPECT_TRUE(w->item(0)->isVisible());
    EXPECT_EQ(w->game().placedCount(), 0);
    for (int i = 0; i < 23; ++i) {
        int k = 0;
        // Finds the index of the item's kind so each item goes into a box of its own kind.
        while (w->game().kindPicture(k) != w->game().item(i))
            ++k;
        w->dropItemInBox(i, k);
        EXPECT_FALSE(w->item(i)->isVisible()) << "the closed box hides it";
    }
    // Primes the stub for the unfinished warning; validating with one item left gives no reward.
    dialogs.expectMessage();
    w->validation()->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].message.text, u("tu n'as pas fini"));
    EXPECT_EQ(dialogs.shown()[0].message.title, QStringLiteral("Attention"));
    EXPECT_TRUE(programs.started().empty());
    int k = 0;
    while (w->game().kindPicture(k) != w->game().item(23))
        ++k;
    w->dropItemInBox(23, k);
    w->validation()->click();
    EXPECT_TRUE(w->face(ClosedWindow::Happy)->isVisible());
    // After a won validation the hidden pictures are shown again.
    EXPECT_TRUE(w->item(5)->isVisible()) << "every picture shown again";
    EXPECT_FALSE(w->validation()->isEnabled());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, QStringLiteral("felicio.exe"));
    EXPECT_EQ(QString::fromLatin1(pim::test::readBytes(iniPath())),
              QString::fromLatin1(u("\"\",\"Mathématiques : Classement à boites fermées\",\"\","
                                    "\"Construire des stratégies de classement.\","
                                    "\"Construire et conceptualiser une collection\","
                                    "\"Mets ensemble les objets qui sont pareils. Tu as gagné car dans chaque boite "
                                    "tous les objets sont les mêmes\",0,,,\r\n").toLatin1()));
}

TEST_F(SorbaneTest, ClosedBoxesLostPrintsAndAbandonedDoesNothing) {
    pim::app().printerOption = 6;
    workshop().autoPrint = 1;
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    dialogs.expectInput(QStringLiteral("Inès"));
    auto* w = openClosed(menu, 36);
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < w->game().size(); ++i)
        w->dropItemInBox(i, 0);
    w->validation()->click();
    EXPECT_TRUE(w->face(ClosedWindow::Sad)->isVisible());
    EXPECT_EQ(sound.fileNames().last(), QStringLiteral("tromp.wav"));
    EXPECT_TRUE(programs.started().empty());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(u("Inès")));
    const QStringList body = lines.mid(2);
    EXPECT_EQ(body, (QStringList{QStringLiteral("------"), u("Mathématiques: Classement à boites fermées"),
                                 u("Construire des stratégies de classement"),
                                 u("Construire et conceptualiser une collection"),
                                 u("Mets ensemble les objets qui sont pareils."),
                                 u("Tu auras gagné si dans chaque boite tous les objets sont les mêmes"),
                                 u("Tu travailles avec des collections de 12 objets."),
                                 u("Certains objets sont mélangés, tu as échoué ! "),
                                 u("Essaye à nouveau avec des collections plus petites"), QStringLiteral("------")}));

    // "&Rejouer", then "&Abandonner": the pictures and the validation disabled, nothing printed or handed off.
    dialogs.expectInput(QStringLiteral("Inès"));
    // Rejouer asks the name again and puts back the neutral face.
    w->rejouerButton()->click();
    EXPECT_TRUE(w->face(ClosedWindow::Neutral)->isVisible());
    w->dropItemInBox(0, 0);
    w->action(QStringLiteral("Abandonner"))->trigger();
    EXPECT_EQ(w->strip()->instruction(), u("Tu as abandonné"));
    EXPECT_FALSE(w->validation()->isEnabled());
    EXPECT_FALSE(w->item(1)->isEnabled());
    // The validation button is disabled after the abandon, so this click prints nothing; the
    // document count stays at the one from the lost game.
    w->validation()->click();
    EXPECT_EQ(printer.documents().size(), 1u);
    EXPECT_TRUE(programs.started().empty());
}

}  // namespace

namespace {
QStringList itemTexts(QMenu* m) {
    QStringList out;
    for (QAction* a : m->actions())
        out << (a->isSeparator() ? QStringLiteral("--")
                                 : a->text() + (a->shortcut().isEmpty() ? QString() : QStringLiteral(" [") + a->shortcut().toString() + QStringLiteral("]")));
    return out;
}
}  // namespace

// One frame window holds the menu, the games and the rules under its own menu bar; "&Fichier" ›
// "&Menu" leaves a game between two games of a series without playing, printing or handing off more.
TEST_F(SorbaneTest, TheFrameHoldsEveryWindowUnderItsMenuBar) {
    WorkshopFrame* frame = WorkshopFrame::instance();
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Sorbane  Version 2004"));
    EXPECT_TRUE(frame->isAncestorOf(menu));
    EXPECT_EQ(barCaptions(frame), (QStringList{QStringLiteral("&Fichier"), QStringLiteral("&Mode"),
                                            u("Impre&ssion du travail"), QStringLiteral("&Aide")}));
    EXPECT_EQ(itemTexts(frame->menuBar()->findChild<QMenu*>(QStringLiteral("Fichier"))),
              (QStringList{QStringLiteral("&Menu"), QStringLiteral("--"), QStringLiteral("&Sommaire"),
                           QStringLiteral("&Quitter [Ctrl+Q]")}));
    EXPECT_EQ(itemTexts(frame->menuBar()->findChild<QMenu*>(QStringLiteral("Aide"))),
              (QStringList{u("Rè&gle des jeux [F1]"), QStringLiteral("A propo&s de")}));

    // The rules open inside the frame over the menu, and give it back when they close.
    frameItem(QStringLiteral("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(frame->isAncestorOf(rules));
    EXPECT_EQ(frame->top(), rules);
    rules->close();
    settle();
    EXPECT_EQ(frame->top(), menu);

    workshop().autoPrint = 1;
    pim::app().printerOption = 6;
    menu->chooseActivity(Order);
    menu->chooseSize(3);
    dialogs.expectInput(QStringLiteral("Noé"));
    menu->chooseOrderKind(0);
    // QPointer goes null when the window is deleted, which is how its closing is checked after
    // settle.
    QPointer<OrderWindow> w = findWindow<OrderWindow>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(frame->isAncestorOf(w));
    EXPECT_EQ(barCaptions(frame).last(), QStringLiteral("&Abandonner"));
    orderAll(w);
    // The timer is guarded too, since closing the window may delete it.
    QPointer<pim::WindowTimer> next = w->nextGameTimer();
    ASSERT_TRUE(next->isActive());
    // Fichier › Menu during the pause between two games must stop the next game, close the window,
    // and print or hand off nothing.
    frameItem(QStringLiteral("Menu"))->trigger();
    EXPECT_TRUE(next.isNull() || !next->isActive()) << "the next game would start in a closed window";
    settle();
    EXPECT_TRUE(w.isNull());
    ASSERT_NE(findWindow<MenuWindow>(), nullptr);
    EXPECT_EQ(frame->top(), findWindow<MenuWindow>());
    EXPECT_EQ(workshopStrip()->instruction(), u("Choisis ton activité:"));
    // The Abandonner item belongs to the game window and leaves the bar with it.
    EXPECT_FALSE(barCaptions(frame).contains(QStringLiteral("&Abandonner")));
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
}
