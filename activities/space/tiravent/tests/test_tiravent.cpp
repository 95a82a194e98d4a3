// Tiravent: the grid's edges and directions, the paths built for each game (and built again when one
// cannot be completed), the judging of arrows, cell clicks and code runs, errors and the ends of a game,
// the level of a tracked pupil, the hand-off and the sheet; then the windows driven as a teacher and a
// child use them: the menu's tree, a free path won and lost, the dictated path's voice, a code run and
// its abandon, a too long game, and a tracked pupil from the file back to it.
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
#include <QRegularExpression>
#include <set>
#include <deque>

using namespace tiravent;
using pim::test::findWindow;
using pim::test::u;
using pim::test::ShownBox;

namespace {

// A game with a scripted source: each pair is (k, n), the value that makes Int(n × Rnd) give k.
struct Scripted {
    // Installs its source as the global random source for its whole lifetime, and the destructor
    // removes it. A Game must therefore be started while the Scripted object is still alive.
    explicit Scripted(std::initializer_list<std::pair<int, int>> kn) : source(pim::test::draws(kn)) {
        pim::setRandomSource(&source);
    }
    ~Scripted() { pim::setRandomSource(nullptr); }
    pim::ScriptedRandom source;
};

// Each kind maps to its level, 1 to 9, through settingsForLevel; this is the same order as the
// level table checked in the tracking test.
Settings kindSettings(GameKind k) {
    Settings s;
    switch (k) {
    case GameKind::Free: return settingsForLevel(1, s);
    case GameKind::FreeObstacles: return settingsForLevel(2, s);
    case GameKind::DrawnShort: return settingsForLevel(3, s);
    case GameKind::DrawnLong: return settingsForLevel(4, s);
    case GameKind::CodedDrawings: return settingsForLevel(5, s);
    case GameKind::CodedArrows: return settingsForLevel(6, s);
    case GameKind::Dictated: return settingsForLevel(7, s);
    case GameKind::CodeImposed: return settingsForLevel(8, s);
    case GameKind::CodeFree: return settingsForLevel(9, s);
    }
    return s;
}

// The shortest way on an empty grid: up or down first, then across.
std::vector<int> wayTo(int from, int to) {
    // Gives rows first, then columns, ignoring obstacles. For example, 42 to 66 gives Down, Down,
    // then four Rights.
    std::vector<int> dirs;
    for (int r = from / 10; r != to / 10; r += r < to / 10 ? 1 : -1)
        dirs.push_back(r < to / 10 ? Down : Up);
    for (int c = from % 10; c != to % 10; c += c < to % 10 ? 1 : -1)
        dirs.push_back(c < to % 10 ? Right : Left);
    return dirs;
}

// Breadth-first search that marks obstacles as seen from the start, so they are never entered.
// blockedByEdge keeps moves from wrapping across the end of a row.
bool reachable(int from, int to, const std::vector<int>& obstacles) {
    std::vector<bool> seen(kCells, false);
    for (int o : obstacles)
        seen[size_t(o)] = true;
    std::deque<int> q{from};
    seen[size_t(from)] = true;
    while (!q.empty()) {
        const int c = q.front();
        q.pop_front();
        if (c == to)
            return true;
        for (int d = Up; d <= Right; ++d)
            if (!blockedByEdge(c, d) && !seen[size_t(c + offsetOf(d))]) {
                seen[size_t(c + offsetOf(d))] = true;
                q.push_back(c + offsetOf(d));
            }
    }
    return false;
}

class TiraventTest : public pim::test::ActivityTest {
protected:
    TiraventTest()
        : ActivityTest({QStringLiteral("tiravent"), [] { return new tiravent::MenuWindow; },
                        [] { return new tiravent::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // Each test starts from default settings, so choices from one test do not leak into the
        // next.
        settings() = Settings{};
    }

    // The menu window, then its buttons in order ("Commande1(0)", "Commande2(0)").
    GameWindow* openFromMenu(const QStringList& buttons) {
        // Opens the menu if none is shown, then clicks each named button, which must be visible,
        // letting events run after each click. The last click must close the menu and leave a game
        // window, which is returned.
        if (!findWindow<MenuWindow>())
            pim::openMenuWindow();
        auto* menu = findWindow<MenuWindow>();
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return nullptr;
        for (const QString& name : buttons) {
            QPushButton* b = menu->button(name);
            EXPECT_NE(b, nullptr) << name.toStdString();
            if (!b)
                return nullptr;
            EXPECT_TRUE(b->isVisible()) << name.toStdString();
            b->click();
            QApplication::processEvents();
        }
        EXPECT_EQ(findWindow<MenuWindow>(), nullptr);
        return findWindow<GameWindow>();
    }
};

}  // namespace

// ---- The grid ----

TEST(TiraventRules, CornersBlockTwoDirectionsEdgesOneAndTheArrowsAreArrows) {
    struct Case { int cell; std::vector<int> blocked; };
    // Each corner blocks two directions, each edge middle blocks one, and the centre cell 55
    // blocks none.
    const Case cases[] = {{0, {Up, Left}}, {9, {Up, Right}}, {90, {Down, Left}}, {99, {Down, Right}},
                          {4, {Up}}, {95, {Down}}, {40, {Left}}, {49, {Right}}, {55, {}}};
    for (const Case& c : cases)
        for (int d = Up; d <= Right; ++d) {
            const bool expected = std::find(c.blocked.begin(), c.blocked.end(), d) != c.blocked.end();
            EXPECT_EQ(blockedByEdge(c.cell, d), expected) << c.cell << " " << d;
        }
    EXPECT_EQ(directionBetween(45, 35), Up);
    EXPECT_EQ(directionBetween(45, 55), Down);
    EXPECT_EQ(directionBetween(45, 44), Left);
    EXPECT_EQ(directionBetween(45, 46), Right);
    // Cells two apart, or 49 and 50 across the end of a row, have no direction between them.
    EXPECT_EQ(directionBetween(45, 47), -1);
    EXPECT_EQ(directionBetween(49, 50), -1) << "the end of a row does not lead to the next one";
    // The pad, trace and code glyphs are arrows, never the letters the old symbol font drew them with.
    QSet<QString> glyphs;
    for (int d = Up; d <= Right; ++d) {
        const QString g = arrowGlyph(d);
        EXPECT_FALSE(g.contains(QRegularExpression(u("[éêçè]"))));
        glyphs << g;
    }
    EXPECT_EQ(glyphs, (QSet<QString>{u("↑"), u("↓"), u("←"), u("→")}));
}

// ---- Paths ----

TEST(TiraventRules, ImposedPathsFollowTheirRulesAndEndOnTheArrival) {
    // A fixed seed makes the 60 games per kind the same on every run.
    pim::SeededRandom seeded(11);
    pim::setRandomSource(&seeded);
    for (const GameKind kind : {GameKind::DrawnShort, GameKind::DrawnLong, GameKind::Dictated, GameKind::CodedArrows,
                                GameKind::CodeImposed}) {
        for (int i = 0; i < 60; ++i) {
            Game g;
            g.start(kindSettings(kind));
            const int length = kind == GameKind::DrawnLong ? kLongPath : kShortPath;
            // A path of length moves uses length + 1 cells: the start and then one cell per move.
            const std::vector<int> path(g.path().begin(), g.path().begin() + length + 1);
            ASSERT_TRUE(pathFollowsRules(path)) << int(kind);
            // When the path array is longer than the path, the entry after it is -1; otherwise its
            // last entry is the arrival.
            EXPECT_EQ(g.path()[size_t(length + 1 < int(g.path().size()) ? length + 1 : length)],
                      length + 1 < int(g.path().size()) ? -1 : g.arrival());
            EXPECT_EQ(g.start(), 90 * g.side() + 2 + (g.start() % 10 - 2));
            // The start always lies in columns 2 to 6.
            EXPECT_GE(g.start() % 10, 2);
            EXPECT_LE(g.start() % 10, 6);
            EXPECT_EQ(g.arrival(), path.back());
            // The first move leaves the start's edge row: Down on side 0, Up on side 1.
            EXPECT_EQ(g.moves()[1], g.side() == 0 ? Down : Up);
            EXPECT_EQ(g.cells()[size_t(g.start())].picture, Picture::Character);
            EXPECT_EQ(g.cells()[size_t(g.arrival())].picture, Picture::Arrival);
            // A drawn path shows its cells in green; the others show nothing of it.
            const bool drawn = kind == GameKind::DrawnShort || kind == GameKind::DrawnLong || kind == GameKind::CodeImposed;
            // Only the drawn paths and the imposed code show the path in light green; path[3]
            // stands for any cell in the middle of the path.
            EXPECT_EQ(g.cells()[size_t(path[3])].ground, drawn ? Ground::LightGreen : Ground::White);
        }
    }
    // The fixed paths must obey the same rules for both sides and both lengths.
    for (int side = 0; side < 2; ++side)
        for (int length : {kShortPath, kLongPath})
            EXPECT_TRUE(pathFollowsRules(fallbackPath(side, length))) << side << " " << length;
    pim::setRandomSource(nullptr);
}

namespace {
// Side 0, start 2, then right, down, and 71 lefts that touch three cells: the path is thrown away. The
// second attempt refuses 5 lefts (its own counter) and goes on to 76.
std::vector<std::pair<int, int>> regenerationDraws() {
    // 4 + 71 draws are taken by the first attempt, then 4 + 5 + 8 by the second, 92 in all, which
    // the regeneration test checks against source.used().
    std::vector<std::pair<int, int>> v = {{0, 2}, {0, 5}, {Right, 4}, {Down, 4}};
    for (int i = 0; i < 71; ++i)
        v.push_back({Left, 4});
    for (auto p : std::initializer_list<std::pair<int, int>>{{0, 2}, {0, 5}, {Right, 4}, {Down, 4}})
        v.push_back(p);
    for (int i = 0; i < 5; ++i)
        v.push_back({Left, 4});
    for (int d : {Down, Down, Right, Right, Right, Down, Down, Down})
        v.push_back({d, 4});
    return v;
}
std::vector<double> regenerationValues() {
    std::vector<double> out;
    for (auto [k, n] : regenerationDraws())
        out.push_back(pim::valueFor(k, n));
    return out;
}
// Start 2, one down to 12, right to 13, down to 43, right to 46, down to 76: twelve cells for
// eleven moves.
const std::vector<int> kRegenerated = {2, 12, 13, 23, 33, 43, 44, 45, 46, 56, 66, 76};
}  // namespace

TEST(TiraventRules, APathThatCannotBeCompletedIsBuiltAgainOnceWithItsOwnCounter) {
    // After one rebuild the game stands at step 1 with no errors, waiting for its first move.
    pim::ScriptedRandom source(regenerationValues());
    pim::setRandomSource(&source);
    Game g;
    g.start(kindSettings(GameKind::DrawnShort));
    pim::setRandomSource(nullptr);
    EXPECT_EQ(g.regenerations(), 1);
    EXPECT_EQ(std::vector<int>(g.path().begin(), g.path().begin() + 12), kRegenerated);
    EXPECT_EQ(source.used(), int(regenerationDraws().size()));
    EXPECT_EQ(g.arrival(), 76);
    EXPECT_EQ(g.step(), 1);
    EXPECT_EQ(g.errors(), 0);

    // A source that never lets a path through ends on the fixed path, never in an endless draw.
    pim::ScriptedRandom stuck(pim::test::draws({{0, 2}, {0, 5}, {Right, 4}, {Down, 4}, {Left, 4}}));
    pim::setRandomSource(&stuck);
    Game h;
    h.start(kindSettings(GameKind::DrawnShort));
    pim::setRandomSource(nullptr);
    EXPECT_TRUE(pathFollowsRules(std::vector<int>(h.path().begin(), h.path().begin() + 12)));
}

TEST(TiraventRules, ObstaclesAlwaysLeaveAWayAndStartAndArrivalLieInTheirRows) {
    // Obstacles 1 and 10 shut the start 0 in: the whole set is drawn again.
    {
        // Side 0, then obstacles 1, 10 and 50 to 57, start 0 and arrival 5 of 30. Start 0 is shut
        // in, so the ten obstacles and both ends are drawn again: 30 to 38 and 60, start 0, and
        // arrival 5, which lands on 70 + 5 = 75.
        Scripted s({{0, 2}, {1, 100}, {10, 100}, {50, 100}, {51, 100}, {52, 100}, {53, 100}, {54, 100}, {55, 100},
                    {56, 100}, {57, 100}, {0, 30}, {5, 30},
                    {30, 100}, {31, 100}, {32, 100}, {33, 100}, {34, 100}, {35, 100}, {36, 100}, {37, 100}, {38, 100},
                    {60, 100}, {0, 30}, {5, 30}});
        Game g;
        g.start(kindSettings(GameKind::FreeObstacles));
        EXPECT_EQ(g.obstacles(), (std::vector<int>{30, 31, 32, 33, 34, 35, 36, 37, 38, 60}));
        EXPECT_EQ(g.start(), 0);
        EXPECT_EQ(g.arrival(), 75);
        EXPECT_EQ(g.cells()[30].picture, Picture::Obstacle);
    }
    pim::SeededRandom seeded(5);
    pim::setRandomSource(&seeded);
    // 300 games alternate Free and FreeObstacles. On side 0 the start lies in rows 0–2 and the
    // arrival in rows 7–9; side 1 swaps them. Obstacles must be distinct, kObstacles in number,
    // and leave a way through.
    for (int i = 0; i < 300; ++i) {
        Game g;
        g.start(kindSettings(i % 2 ? GameKind::FreeObstacles : GameKind::Free));
        const int base = g.side() == 0 ? 0 : 70;
        EXPECT_GE(g.start(), base);
        EXPECT_LT(g.start(), base + 30);
        EXPECT_GE(g.arrival(), 70 - base);
        EXPECT_LT(g.arrival(), 100 - base);
        EXPECT_EQ(int(g.obstacles().size()), i % 2 ? kObstacles : 0);
        EXPECT_EQ(std::set<int>(g.obstacles().begin(), g.obstacles().end()).size(), g.obstacles().size());
        ASSERT_TRUE(reachable(g.start(), g.arrival(), g.obstacles())) << i;
    }
    pim::setRandomSource(nullptr);
}

// ---- Moves ----

TEST(TiraventRules, FreePathEdgesObstaclesAndTheFifthErrorEndsAtOnce) {
    // Start 0 (a corner), arrival 99; an obstacle at 1.
    Scripted s({{0, 2}, {1, 100}, {20, 100}, {21, 100}, {22, 100}, {23, 100}, {24, 100}, {25, 100}, {26, 100},
                {27, 100}, {28, 100}, {0, 30}, {29, 30}});
    Game g;
    g.start(kindSettings(GameKind::FreeObstacles));
    // The start draw 0 of 30 gives cell 0, and the arrival draw 29 lands on 70 + 29 = 99.
    ASSERT_EQ(g.start(), 0);
    ASSERT_EQ(g.arrival(), 99);
    // Up and Left at the corner are the first two errors; the second one's trace label turns red.
    EXPECT_EQ(g.arrow(Up), Game::Result::Refused);
    EXPECT_EQ(g.arrow(Left), Game::Result::Refused);
    EXPECT_EQ(g.trace()[1].colour, LabelColour::Red);
    // The obstacle turns red; the character stays.
    EXPECT_EQ(g.arrow(Right), Game::Result::Refused);
    EXPECT_EQ(g.cells()[1].ground, Ground::Red);
    EXPECT_EQ(g.current(), 0);
    EXPECT_EQ(g.cells()[0].picture, Picture::Character);
    EXPECT_EQ(g.arrow(Down), Game::Result::Moved);
    EXPECT_EQ(g.cells()[0].picture, Picture::Passed);
    EXPECT_EQ(g.cells()[10].picture, Picture::Character);
    EXPECT_EQ(g.errors(), 3);
    // The fourth error leaves the game going; the fifth ends it at once with "PERDU !".
    EXPECT_EQ(g.arrow(Left), Game::Result::Refused);
    EXPECT_FALSE(g.finished());
    EXPECT_EQ(g.arrow(Left), Game::Result::Ended);
    EXPECT_TRUE(g.finished());
    EXPECT_FALSE(g.abandoned());
    EXPECT_EQ(g.endText(), u("PERDU !"));
    EXPECT_EQ(g.errors(), 5);
    // After the end a press is Ignored and adds no label: six labels for five refusals and one
    // move.
    EXPECT_EQ(g.arrow(Down), Game::Result::Ignored);
    EXPECT_EQ(g.traceCount(), 6);
}

TEST(TiraventRules, TheFortyEighthArrowIsTooLongAndCountsAsAnAbandon) {
    Scripted s({{0, 2}, {4, 30}, {29, 30}});
    Game g;
    g.start(kindSettings(GameKind::Free));
    ASSERT_EQ(g.start(), 4);
    // 47 moves going back and forth between 4 and 5 fill trace labels 0 to 46. The 48th press ends
    // the game as too long, counts as an abandon, and still shows its label.
    for (int i = 0; i < 47; ++i)
        ASSERT_EQ(g.arrow(i % 2 ? Left : Right), Game::Result::Moved) << i;
    EXPECT_TRUE(g.trace()[46].visible);
    EXPECT_EQ(g.trace()[46].direction, Right);
    EXPECT_EQ(g.arrow(Right), Game::Result::Ended);
    EXPECT_EQ(g.endText(), u("TROP LONG ! Tu peux gagner plus rapidement"));
    EXPECT_TRUE(g.abandoned());
    EXPECT_FALSE(g.won());
    EXPECT_TRUE(g.trace()[47].visible);
}

TEST(TiraventRules, DrawnAndDictatedPathsAcceptOnlyTheNextCellOfThePath) {
    pim::SeededRandom seeded(3);
    pim::setRandomSource(&seeded);
    for (const GameKind kind : {GameKind::DrawnShort, GameKind::Dictated}) {
        Game g;
        g.start(kindSettings(kind));
        // An arrow off the path is an error even when the move stays on the grid; the character stays.
        int wrong = -1;
        // The wrong direction is chosen off the edge's blocked ones, so its refusal comes from the
        // path alone.
        for (int d = Up; d <= Right; ++d)
            if (d != g.expectedDirection() && !blockedByEdge(g.start(), d))
                wrong = d;
        ASSERT_GE(wrong, 0);
        EXPECT_EQ(g.arrow(wrong), Game::Result::Refused);
        EXPECT_EQ(g.current(), g.start());
        EXPECT_EQ(g.expectedDirection(), g.moves()[1]) << "the same direction is asked again";
        // Eleven expected arrows win, the last one returning Ended; the one early refusal is the
        // only error.
        for (int i = 1; i <= kShortPath; ++i) {
            EXPECT_EQ(g.step(), i);
            const Game::Result r = g.arrow(g.expectedDirection());
            EXPECT_EQ(r, i == kShortPath ? Game::Result::Ended : Game::Result::Moved);
            EXPECT_EQ(g.current(), g.path()[size_t(i)]);
        }
        EXPECT_TRUE(g.won());
        EXPECT_EQ(g.endText(), u("BRAVO"));
        EXPECT_EQ(g.errors(), 1);
    }
    pim::setRandomSource(nullptr);
}

TEST(TiraventRules, DecodingWithDrawingsFollowsTheModelsOrderToTheArrival) {
    // Side 0, start 5; waypoints 33, 35, 37, 53, 55, 57; drawings dealt 2, 0, 1, 3, 4, 5; arrival 75.
    Scripted s({{0, 2}, {5, 30}, {3, 40}, {5, 40}, {7, 40}, {23, 40}, {25, 40}, {27, 40}, {2, 6}, {0, 6}, {1, 6},
                {3, 6}, {4, 6}, {5, 6}, {5, 30}});
    Game g;
    g.start(kindSettings(GameKind::CodedDrawings));
    ASSERT_EQ(g.start(), 5);
    ASSERT_EQ(g.arrival(), 75);
    EXPECT_EQ(g.models()[0].drawing, 2);
    EXPECT_TRUE(g.models()[5].visible);
    EXPECT_EQ(g.cells()[33].picture, Picture::Drawing);
    EXPECT_EQ(g.cells()[33].drawing, 2);
    // Walks the empty-grid way to a cell and reports false at the first press that does not move.
    const auto walk = [&](int to) {
        for (int d : wayTo(g.current(), to))
            if (g.arrow(d) != Game::Result::Moved)
                return false;
        return true;
    };
    // Down to 25, then onto 35 (the second waypoint) before the first: an error, the character stays.
    ASSERT_TRUE(walk(25));
    // From 25, Down onto 35 is refused because waypoint 33 comes first in the models' order.
    EXPECT_EQ(g.arrow(Down), Game::Result::Refused);
    EXPECT_EQ(g.current(), 25);
    EXPECT_TRUE(g.trace().at(0).visible == false) << "no trace label in this game";
    // The first waypoint, then back over it: an ordinary move.
    ASSERT_TRUE(walk(24));
    ASSERT_TRUE(walk(23));
    // Stepping on 33 marks model 0 reached; leaving and coming back over it is an ordinary move.
    EXPECT_EQ(g.arrow(Down), Game::Result::Moved);
    EXPECT_TRUE(g.models()[0].reached);
    EXPECT_EQ(g.arrow(Up), Game::Result::Moved);
    EXPECT_EQ(g.arrow(Down), Game::Result::Moved);
    ASSERT_TRUE(walk(34));
    EXPECT_EQ(g.arrow(Right), Game::Result::Moved);   // 35
    ASSERT_TRUE(walk(36));
    EXPECT_EQ(g.arrow(Right), Game::Result::Moved);   // 37
    ASSERT_TRUE(walk(43));
    EXPECT_EQ(g.arrow(Down), Game::Result::Moved);    // 53
    ASSERT_TRUE(walk(54));
    EXPECT_EQ(g.arrow(Right), Game::Result::Moved);   // 55
    // The arrival before the sixth waypoint is an error.
    ASSERT_TRUE(walk(65));
    // 75 is entered from 65 before 57 is reached, so it is refused: the second and last error.
    EXPECT_EQ(g.arrow(Down), Game::Result::Refused);
    EXPECT_EQ(g.current(), 65);
    ASSERT_TRUE(walk(56));
    EXPECT_EQ(g.arrow(Right), Game::Result::Moved);   // 57
    EXPECT_TRUE(g.models()[5].reached);
    ASSERT_TRUE(walk(76));
    EXPECT_EQ(g.arrow(Left), Game::Result::Ended);
    EXPECT_TRUE(g.won());
    EXPECT_EQ(g.errors(), 2);
}

TEST(TiraventRules, AnErrorPastTheFortyEighthPressOfTheDrawingsGameColoursNoLabel) {
    Scripted s({{0, 2}, {5, 30}, {3, 40}, {5, 40}, {7, 40}, {23, 40}, {25, 40}, {27, 40}, {2, 6}, {0, 6}, {1, 6},
                {3, 6}, {4, 6}, {5, 6}, {5, 30}});
    Game g;
    g.start(kindSettings(GameKind::CodedDrawings));
    // Alternating Right and Left 60 times between 5 and 6 shows that this game has no press limit.
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(g.arrow(i % 2 ? Left : Right), Game::Result::Moved) << "no limit on presses";
    // Up from row 0 is refused by the edge: 61 presses, one error, and every label still white
    // because this game colours none.
    EXPECT_EQ(g.arrow(Up), Game::Result::Refused);
    EXPECT_EQ(g.traceCount(), 61);
    EXPECT_EQ(g.errors(), 1);
    for (const ArrowLabel& l : g.trace())
        EXPECT_EQ(l.colour, LabelColour::White);
}

TEST(TiraventRules, DecodingWithArrowsTakesTheCellsOfTheCodeAndNothingAfterTheEnd) {
    pim::ScriptedRandom source(regenerationValues());
    pim::setRandomSource(&source);
    Game g;
    g.start(kindSettings(GameKind::CodedArrows));
    pim::setRandomSource(nullptr);
    ASSERT_EQ(g.start(), 2);
    // The eleven code labels show moves 1 to 11 of the rebuilt path, all in blue.
    for (int i = 0; i < kCodeLabels; ++i) {
        EXPECT_TRUE(g.codeLabels()[size_t(i)].visible);
        EXPECT_EQ(g.codeLabels()[size_t(i)].direction, g.moves()[size_t(i + 1)]);
        EXPECT_EQ(g.codeLabels()[size_t(i)].colour, LabelColour::Blue);
    }
    EXPECT_EQ(g.arrow(Down), Game::Result::Ignored) << "this game answers by cells";
    // A cell two away: an error, its trace label shows without a glyph.
    EXPECT_EQ(g.cellClicked(22), Game::Result::Refused);
    EXPECT_TRUE(g.trace()[0].visible);
    EXPECT_EQ(g.trace()[0].direction, -1);
    EXPECT_EQ(g.trace()[0].colour, LabelColour::Red);
    // A neighbour that is not the path: an error with its glyph.
    EXPECT_EQ(g.cellClicked(3), Game::Result::Refused);
    EXPECT_EQ(g.trace()[1].direction, Right);
    // Each right click greys the code label it answers and marks the cell left behind as passed.
    // 13 labels are two errors plus eleven moves.
    for (size_t i = 1; i < kRegenerated.size(); ++i) {
        EXPECT_EQ(g.cellClicked(kRegenerated[i]), i + 1 == kRegenerated.size() ? Game::Result::Ended : Game::Result::Moved);
        EXPECT_EQ(g.codeLabels()[i - 1].colour, LabelColour::Grey);
        EXPECT_EQ(g.cells()[size_t(kRegenerated[i - 1])].picture, Picture::Passed);
    }
    EXPECT_TRUE(g.won());
    // After the end, clicks change nothing.
    EXPECT_EQ(g.cellClicked(66), Game::Result::Ignored);
    EXPECT_EQ(g.errors(), 2);
    EXPECT_EQ(g.traceCount(), 13);
}

TEST(TiraventRules, CodingAnImposedPathRunsElevenEntriesAndWinsOnlyByThePath) {
    // Every build gets its own scripted source, so each game has the same rebuilt path from 2 to
    // 76.
    const auto build = [] {
        pim::ScriptedRandom source(regenerationValues());
        pim::setRandomSource(&source);
        Game g;
        g.start(kindSettings(GameKind::CodeImposed));
        pim::setRandomSource(nullptr);
        return g;
    };
    // A second startRun fails while the first run is going; ticks are capped at 100 so a run that
    // never ends cannot hang the test.
    const auto run = [](Game& g) {
        EXPECT_TRUE(g.startRun());
        EXPECT_FALSE(g.startRun());
        int ticks = 0;
        while (g.running() && ticks < 100) {
            g.runTick();
            ++ticks;
        }
        return ticks;
    };
    // The right code; a twelfth arrow only beeps; the character waits for "&OK".
    Game g = build();
    // Entering the code does not move the character, and a twelfth entry only beeps.
    for (int i = 1; i <= kShortPath; ++i)
        EXPECT_EQ(g.arrow(g.moves()[size_t(i)]), Game::Result::Moved);
    EXPECT_EQ(g.arrow(Up), Game::Result::Beep);
    EXPECT_EQ(g.current(), g.start());
    EXPECT_EQ(g.codeLabels()[10].direction, g.moves()[11]);
    // The imposed code always runs eleven ticks, and the last label turns light green on a win.
    EXPECT_EQ(run(g), 11);
    EXPECT_EQ(g.endText(), u("BRAVO"));
    EXPECT_EQ(g.codeLabels()[10].colour, LabelColour::LightGreen);
    EXPECT_FALSE(g.countsErrors());

    // No entry: eleven empty ticks, then "PERDU !".
    Game empty = build();
    EXPECT_EQ(run(empty), 11);
    EXPECT_EQ(empty.endText(), u("PERDU !"));
    EXPECT_EQ(empty.current(), empty.start());

    // Another route to the arrival (2 → 76 straight down and across): "PERDU !".
    Game other = build();
    // wayTo(2, 76) is seven Downs then four Rights: it reaches 76 but not along the path, so the
    // game is lost.
    for (int d : wayTo(2, 76))
        other.arrow(d);
    EXPECT_EQ(run(other), 11);
    EXPECT_EQ(other.current(), 76);
    EXPECT_EQ(other.endText(), u("PERDU !"));

    // The eraser empties the code; a new code runs.
    Game erased = build();
    erased.arrow(Up);
    erased.arrow(Left);
    // After erasing, the game is back at step 1 with its code slots set to -1.
    erased.erase();
    EXPECT_EQ(erased.step(), 1);
    EXPECT_FALSE(erased.codeLabels()[0].visible);
    EXPECT_EQ(erased.code()[0], -1);
    for (int i = 1; i <= kShortPath; ++i)
        erased.arrow(erased.moves()[size_t(i)]);
    run(erased);
    EXPECT_TRUE(erased.won());
}

TEST(TiraventRules, CodingAFreePathWinsByEndingOnTheArrivalAndLosesAtTheEdge) {
    // Small: rows 4 and 6, start on the upper one (r = 0): start 42, arrival 66.
    const auto build = [] {
        Scripted s({{0, 2}, {0, 2}, {0, 5}, {4, 5}});
        Game g;
        g.start(kindSettings(GameKind::CodeFree));
        return g;
    };
    Game g = build();
    ASSERT_EQ(g.start(), 42);
    ASSERT_EQ(g.arrival(), 66);
    // Past the arrival and back: still "BRAVO"; n entries run n + 2 ticks.
    std::vector<int> code = wayTo(42, 66);
    code.push_back(Right);
    code.push_back(Left);
    for (int d : code)
        EXPECT_EQ(g.arrow(d), Game::Result::Moved);
    EXPECT_EQ(g.trace()[0].direction, code[0]);
    EXPECT_TRUE(g.trace()[0].visible);
    ASSERT_TRUE(g.startRun());
    int ticks = 0;
    while (g.running() && ticks < 100) {
        g.runTick();
        ++ticks;
    }
    EXPECT_EQ(ticks, int(code.size()) + 2);
    EXPECT_TRUE(g.won());

    // A code that leaves the grid stops at that tick.
    Game out = build();
    // From 42, four Ups reach 32, 22, 12 and 2; the fifth leaves the grid and ends the run on that
    // tick, so the Down never runs.
    for (int i = 0; i < 5; ++i)
        out.arrow(Up);
    out.arrow(Down);
    ASSERT_TRUE(out.startRun());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out.runTick(), Game::Result::Moved);
    EXPECT_EQ(out.current(), 2);
    EXPECT_EQ(out.runTick(), Game::Result::Ended);
    EXPECT_EQ(out.endText(), u("PERDU !"));
    EXPECT_EQ(out.current(), 2);

    // Beyond 48 entries a press only beeps.
    Game many = build();
    // 48 entries fill every trace label; the 49th only beeps.
    for (int i = 0; i < kTraceLabels; ++i)
        ASSERT_EQ(many.arrow(i % 2 ? Left : Right), Game::Result::Moved);
    EXPECT_EQ(many.arrow(Right), Game::Result::Beep);
}

// ---- Tracking, hand-off and sheet ----

TEST(TiraventRules, TheLevelOfATrackedPupilAndTheGameItPlays) {
    struct Case { double level, score, successes; int expected; };
    // For example, level 4 with score 8 and six successes moves up to 5, but five successes or
    // score 0 keep it at 4. Level 15 is brought down to 11, and 0 or below becomes 1.
    const Case cases[] = {{4, 8, 6, 5}, {4, 8, 5, 4}, {4, 0, 6, 4}, {15, 0, 0, 11}, {11, 8, 4, 11},
                          {0, 0, 0, 1}, {-2, 0, 0, 1}, {1, 8, 2, 2}, {3, 8, 20, 4}, {3, 8, 22, 3}, {3, 8, 0, 3}};
    for (const Case& c : cases) {
        pim::EvalRecord r{u("Léa"), c.level, c.score, 10, c.successes};
        EXPECT_EQ(proposedLevel(r), c.expected) << c.level << " " << c.score << " " << c.successes;
    }
    // Only an empty level field counts as missing; a stored 0 does not.
    pim::EvalRecord empty{u("Léa"), 0, 0, 0, 0};
    empty.emptyFields = pim::EvalRecord::Level;
    EXPECT_TRUE(levelMissing(empty));
    EXPECT_FALSE(levelMissing(pim::EvalRecord{u("Léa"), 0, 0, 0, 0}));

    // Levels 9 to 11 all play CodeFree, with freeSize 0, 1 and 2.
    const GameKind kinds[kMaxLevel] = {GameKind::Free, GameKind::FreeObstacles, GameKind::DrawnShort,
                                       GameKind::DrawnLong, GameKind::CodedDrawings, GameKind::CodedArrows,
                                       GameKind::Dictated, GameKind::CodeImposed, GameKind::CodeFree,
                                       GameKind::CodeFree, GameKind::CodeFree};
    for (int level = 1; level <= kMaxLevel; ++level) {
        const Settings s = settingsForLevel(level, Settings{});
        EXPECT_EQ(gameKind(s), kinds[level - 1]) << level;
        if (level >= 9) {
            EXPECT_EQ(s.freeSize, level - 9);
        }
    }
    // Choices left unset play the free path without obstacles.
    EXPECT_EQ(gameKind(Settings{}), GameKind::Free);
}

TEST(TiraventRules, TheHandOffAndTheSheetOfALostGame) {
    const pim::HandOff h = handOff(GameKind::DrawnLong);
    EXPECT_EQ(h.subject, u("Mathématiques: "));
    EXPECT_EQ(h.game, u("Déplacements"));
    EXPECT_EQ(h.objective, u("Décoder un parcours imposé."));
    EXPECT_EQ(h.task, u("Rejoins un point donné sur un quadrillage. Utilise les flèches de direction."));
    EXPECT_EQ(h.level, u("Grand parcours tracé"));
    // The dictated path's instruction is empty, never the previous game's.
    EXPECT_EQ(handOff(GameKind::Dictated).level, QString());
    EXPECT_EQ(handOff(GameKind::CodeFree).task, u("Parcours libre."));

    // The sheet opens with an empty line and a line that starts with the pupil's name and ends
    // with the date; the lines after that are fixed.
    SheetData d;
    d.pupil.name = u("Zoé");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(10, 0));
    d.pupil.passages = 3;
    d.pupil.successes = 1;
    d.kind = GameKind::FreeObstacles;
    d.errors = 5;
    const QStringList lines = resultsSheet(d).lines();
    ASSERT_GE(lines.size(), 17);
    EXPECT_EQ(lines[0], QString());
    EXPECT_TRUE(lines[1].startsWith(u("Zoé")));
    EXPECT_TRUE(lines[1].endsWith(u("05/03/2004")));
    const QStringList rest = lines.mid(2);
    EXPECT_EQ(rest, (QStringList{QString(), u("Mathématiques: Déplacements"), QString(), QString(),
                                 u("Compétences visées :"), u("Se situer et se repérer dans l'espace"),
                                 u("Déplacement libre avec obstacles"), u("Consigne :"),
                                 u("Rejoins un point donné sur un quadrillage. Utilise les flèches de direction."),
                                 u("   Tu as droit à 5 erreurs"), u("Nombre de passages à ce jeu : 3"),
                                 u("Nombre de réussites à ce jeu: 1"), QString(), QString(), u("tu as fait 5 erreurs."),
                                 QString(), u("tu as perdu ! ")}));
    // A coding game counts no errors: no errors line; one error is "erreur.".
    d.kind = GameKind::CodeFree;
    d.countsErrors = false;
    d.pupil.passages.reset();
    d.pupil.successes.reset();
    EXPECT_FALSE(resultsSheet(d).lines().join(u("|")).contains(u("tu as fait")));
    d.kind = GameKind::Dictated;
    d.countsErrors = true;
    d.errors = 1;
    EXPECT_TRUE(resultsSheet(d).lines().contains(u("tu as fait 1 erreur.")));
}

// ---- The windows ----

TEST_F(TiraventTest, EveryPictureIsDrawnAndEverySoundIsInstalled) {
    // Each picture, drawn at 60×60, must have more than 250 opaque non-white pixels out of 3600,
    // and no two may be byte for byte alike.
    QStringList names = {pictureName(Picture::Character), pictureName(Picture::Passed), pictureName(Picture::Arrival),
                         pictureName(Picture::Obstacle), padCentrePicture(), eraserPicture()};
    for (int k = 0; k < kModels; ++k)
        names << drawingPicture(k);
    QSet<QByteArray> images;
    for (const QString& name : names) {
        ASSERT_TRUE(pim::hasPicture(name)) << name.toStdString();
        const QImage img = pim::picture(name, QSize(60, 60)).toImage();
        int drawn = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                drawn += qAlpha(img.pixel(x, y)) > 0 && qGray(img.pixel(x, y)) < 235;
        EXPECT_GT(drawn, 250) << name.toStdString() << " is not a blank box on a white cell";
        images.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), int(img.sizeInBytes())));
    }
    EXPECT_EQ(images.size(), names.size());
    // Every game sound is looked up under its folder prefix, together with the beep.
    QStringList sounds;
    for (const QString& s : allSounds())
        sounds << u("sontira/") + s;
    sounds << u("bip.wav");
    EXPECT_TRUE(pim::test::missingInstalledFiles(sounds).isEmpty())
        << pim::test::missingInstalledFiles(sounds).join(u(", ")).toStdString();
}

TEST_F(TiraventTest, TheMenuTreeLeadsToEachGame) {
    struct Case { QStringList buttons; GameKind kind; };
    // Each case follows the tree to one game and checks which widgets the window shows for that
    // kind and the first sound played.
    const Case cases[] = {
        {{u("Commande1(0)"), u("Commande2(0)")}, GameKind::Free},
        {{u("Commande1(0)"), u("Commande2(1)")}, GameKind::FreeObstacles},
        {{u("Commande1(1)"), u("Commande3(0)"), u("Commande6(0)")}, GameKind::DrawnShort},
        {{u("Commande1(1)"), u("Commande3(0)"), u("Commande6(1)")}, GameKind::DrawnLong},
        {{u("Commande1(1)"), u("Commande3(1)"), u("Commande5(0)")}, GameKind::CodedDrawings},
        {{u("Commande1(1)"), u("Commande3(1)"), u("Commande5(1)")}, GameKind::CodedArrows},
        {{u("Commande1(1)"), u("Commande3(2)")}, GameKind::Dictated},
        {{u("Commande1(2)"), u("Commande4(0)")}, GameKind::CodeImposed},
        {{u("Commande1(2)"), u("Commande4(1)"), u("Commande7(2)")}, GameKind::CodeFree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons.join(u(" ")).toStdString());
        QPointer<GameWindow> w = openFromMenu(c.buttons);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->game().kind(), c.kind);
        const bool coding = c.kind == GameKind::CodeImposed || c.kind == GameKind::CodeFree;
        EXPECT_EQ(w->eraser()->isVisible(), coding);
        EXPECT_EQ(w->okButton()->isVisible(), coding);
        EXPECT_EQ(w->arrowButton(Up)->isVisible(), c.kind != GameKind::CodedArrows);
        EXPECT_EQ(w->padCentre()->isVisible(),
                  c.kind == GameKind::DrawnShort || c.kind == GameKind::DrawnLong || c.kind == GameKind::Dictated);
        EXPECT_EQ(w->redDot()->isVisible(), c.kind == GameKind::CodedArrows || c.kind == GameKind::CodedDrawings);
        EXPECT_EQ(w->codeLabel(0)->isVisible(), c.kind == GameKind::CodedArrows);
        EXPECT_EQ(w->model(0)->isVisible(), c.kind == GameKind::CodedDrawings);
        EXPECT_EQ(w->endLabel()->text(), u("?"));
        EXPECT_EQ(sound.fileNames().value(0), instructionSound(c.kind));
        for (int d = Up; d <= Right; ++d)
            EXPECT_FALSE(w->arrowButton(d)->text().contains(QRegularExpression(u("[éêçè]"))));
        sound.clear();
        // After each game the test abandons it and goes back to the menu for the next case.
        w->abandon();
        w->menuButton()->click();
        QApplication::processEvents();
    }
    // The last case, the large free code, is the one that leaves freeSize 2 and toCode 1.
    EXPECT_EQ(settings().freeSize, 2);
    EXPECT_EQ(settings().toCode, 1);
}

TEST_F(TiraventTest, AFreePathWonHandsOffAndALostOnePrintsItsSheet) {
    // The printer option is copied into the hand-off file, which is checked further down.
    pim::app().printerOption = 6;
    dialogs.expect([](const ShownBox& b) {
        EXPECT_EQ(b.text, u("Ecris ton prénom:"));
        EXPECT_EQ(b.title, u("Bonjour !"));
        return u("Zoé");
    });
    QPointer<GameWindow> w = openFromMenu({u("Commande1(0)"), u("Commande2(0)")});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Bonjour Zoé"));
    EXPECT_EQ(sound.fileNames(), QStringList{u("tira1.wav")});
    EXPECT_FALSE(sound.played().front().wait);
    EXPECT_EQ(w->cell(w->game().start())->pictureName(), pictureName(Picture::Character));
    EXPECT_EQ(w->cell(w->game().arrival())->pictureName(), pictureName(Picture::Arrival));
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->abandonAction()->isEnabled());
    const int start = w->game().start();
    const std::vector<int> way = wayTo(start, w->game().arrival());
    // Following the empty-grid way wins; a win prints nothing and starts the hand-off program
    // once.
    for (int d : way)
        w->arrowButton(d)->click();
    EXPECT_EQ(w->traceLabel(0)->text(), arrowGlyph(way[0]));
    EXPECT_TRUE(w->traceLabel(int(way.size()) - 1)->isVisible());
    EXPECT_EQ(w->cell(start)->pictureName(), pictureName(Picture::Passed));
    EXPECT_EQ(w->endLabel()->text(), u("BRAVO"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->abandonAction()->isEnabled());
    EXPECT_FALSE(w->arrowButton(Up)->isEnabled());
    EXPECT_TRUE(printer.documents().empty());
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    const auto h = pim::readHandOff(pim::handOffPath());
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->name, u("Zoé"));
    EXPECT_EQ(h->subject, u("Mathématiques: "));
    EXPECT_EQ(h->game, u("Déplacements"));
    EXPECT_EQ(h->objective, u("Se situer et se repérer dans l'espace"));
    EXPECT_EQ(h->task, u("Déplacement libre sans obstacles"));
    EXPECT_EQ(h->level, u("Rejoins un point donné sur un quadrillage. Utilise les flèches de direction."));
    EXPECT_EQ(h->printerOption, 6);
    EXPECT_EQ(h->trackingOption, 0);

    // "&Rejouer": a new grid, the trace cleared; five errors against the edge lose at once and print.
    dialogs.expectInput(u("Zoé"));
    w->rejouerButton()->click();
    EXPECT_EQ(w->endLabel()->text(), u("?"));
    EXPECT_FALSE(w->traceLabel(0)->isVisible());
    EXPECT_TRUE(w->arrowButton(Up)->isEnabled());
    // The start lies in its edge rows, so pressing toward that edge takes at most two moves before
    // each press is refused; the 12-press cap stops a runaway loop.
    const int out = w->game().side() == 0 ? Up : Down;
    int presses = 0;
    while (!w->game().finished() && presses < 12) {
        w->arrowButton(out)->click();
        ++presses;
    }
    EXPECT_EQ(w->game().errors(), 5);
    EXPECT_EQ(w->endLabel()->text(), u("PERDU !"));
    // The fifth error's label is red, and the loss prints one sheet but starts no program.
    EXPECT_EQ(w->traceLabel(w->game().traceCount() - 1)->palette().color(QPalette::Window), QColor(255, 0, 0));
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines.contains(u("tu as fait 5 erreurs.")));
    EXPECT_EQ(lines.last(), u("tu as perdu ! "));
    EXPECT_EQ(programs.started().size(), 1u);
    // A press after the end does nothing.
    const int count = w->game().traceCount();
    // A direct call after the end adds no trace label.
    w->arrowPressed(out == Up ? Down : Up);
    EXPECT_EQ(w->game().traceCount(), count);

    // An empty name abandons the next game and clears the child's name from the caption.
    dialogs.expectInput(QString());
    w->rejouerButton()->click();
    EXPECT_EQ(w->windowTitle(), u("Tiravent"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_EQ(printer.documents().size(), 1u);
}

TEST_F(TiraventTest, TheFortyEighthArrowIsTooLongAndNothingIsSavedOrPrinted) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léo"));
    QPointer<GameWindow> w = openFromMenu({u("Commande1(0)"), u("Commande2(0)")});
    ASSERT_NE(w, nullptr);
    // Back and forth along the start row, away from the arrival's rows.
    const int start = w->game().start();
    // Going first toward the middle columns and then back keeps the character in the start row;
    // the 48th click is too long.
    const int a = start % 10 < 5 ? Right : Left, b = a == Right ? Left : Right;
    for (int i = 0; i < 48; ++i)
        w->arrowButton(i % 2 ? b : a)->click();
    EXPECT_EQ(w->endLabel()->text(), u("TROP LONG ! Tu peux gagner plus rapidement"));
    EXPECT_TRUE(w->game().abandoned());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(QFile::exists(pim::handOffPath()));
}

TEST_F(TiraventTest, TheDictatedPathSpeaksEachDirectionAndRepeatsItAfterAnError) {
    QPointer<GameWindow> w = openFromMenu({u("Commande1(1)"), u("Commande3(2)")});
    ASSERT_NE(w, nullptr);
    // The instruction is heard to its end, then the first direction is said without waiting.
    ASSERT_EQ(sound.played().size(), 2u);
    EXPECT_EQ(sound.fileNames()[0], u("tira5.wav"));
    EXPECT_TRUE(sound.played()[0].wait);
    EXPECT_EQ(sound.fileNames()[1], directionSound(w->game().moves()[1]));
    EXPECT_FALSE(sound.played()[1].wait);
    // Nothing of the path shows, but the arrival.
    EXPECT_EQ(w->cell(w->game().path()[3])->pictureName(), pictureName(Picture::Empty));
    sound.clear();
    int wrong = -1;
    for (int d = Up; d <= Right; ++d)
        if (d != w->game().expectedDirection() && !blockedByEdge(w->game().current(), d))
            wrong = d;
    // An error makes the window say the same direction again.
    w->arrowButton(wrong)->click();
    EXPECT_EQ(sound.fileNames(), QStringList{directionSound(w->game().moves()[1])});
    sound.clear();
    w->arrowButton(w->game().expectedDirection())->click();
    EXPECT_EQ(sound.fileNames(), QStringList{directionSound(w->game().moves()[2])});
    // The pad's centre says it again and waits; both pictures rest until MINSON.
    sound.clear();
    // Firing minson first makes sure the centre is awake after the instruction.
    w->minson()->fire();
    ASSERT_TRUE(w->padCentre()->isEnabled());
    w->padCentre()->click();
    ASSERT_EQ(sound.played().size(), 1u);
    EXPECT_EQ(sound.fileNames()[0], directionSound(w->game().moves()[2]));
    EXPECT_TRUE(sound.played()[0].wait);
    EXPECT_FALSE(w->padCentre()->isEnabled());
    EXPECT_FALSE(w->ear()->isEnabled());
    // The repeat rests both pictures for one 2000 minson interval, and firing it wakes them.
    EXPECT_EQ(w->minson()->interval(), 2000);
    ASSERT_TRUE(w->minson()->fire());
    EXPECT_TRUE(w->padCentre()->isEnabled());
    EXPECT_TRUE(w->ear()->isEnabled());
    for (int i = 2; i <= kShortPath; ++i)
        w->arrowButton(w->game().expectedDirection())->click();
    EXPECT_EQ(w->endLabel()->text(), u("BRAVO"));
    const auto h = pim::readHandOff(pim::handOffPath());
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->objective, u("Suivre un parcours dicté."));
    EXPECT_EQ(h->level, QString());
}

TEST_F(TiraventTest, AForcedRegenerationPlaysTheInstructionOnceAndAsksTheNameOnce) {
    pim::app().printerOption = 6;
    // A rebuilt path must still play the instruction once and ask the name once; the fixture's
    // source goes back as soon as the window is open.
    pim::ScriptedRandom source(regenerationValues());
    pim::setRandomSource(&source);
    dialogs.expectInput(u("Max"));
    QPointer<GameWindow> w = openFromMenu({u("Commande1(1)"), u("Commande3(0)"), u("Commande6(0)")});
    pim::setRandomSource(&random);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->game().regenerations(), 1);
    EXPECT_EQ(sound.fileNames(), QStringList{u("tira3.wav")});
    EXPECT_EQ(dialogs.shown().size(), 1u);
    // A drawn path marks its cells by their ground, so cell 23's picture stays empty.
    EXPECT_EQ(w->cell(23)->pictureName(), pictureName(Picture::Empty));
    EXPECT_EQ(w->cell(76)->pictureName(), pictureName(Picture::Arrival));
}

TEST_F(TiraventTest, ACodeRunsOneEntryASecondWithTheArrowsAtRestAndAnAbandonStopsIt) {
    settings().toCode = 1;
    QPointer<GameWindow> w = openFromMenu({u("Commande1(2)"), u("Commande4(1)"), u("Commande7(0)")});
    ASSERT_NE(w, nullptr);
    const int start = w->game().start();
    const std::vector<int> way = wayTo(start, w->game().arrival());
    // Entering the way only fills labels; the character moves only once OK runs the code.
    for (int d : way)
        w->arrowButton(d)->click();
    EXPECT_EQ(w->traceLabel(0)->text(), arrowGlyph(way[0]));
    EXPECT_EQ(w->game().current(), start) << "the character waits for OK";
    // The eraser clears the code and its labels.
    w->eraser()->click();
    EXPECT_FALSE(w->traceLabel(0)->isVisible());
    for (int d : way)
        w->arrowButton(d)->click();
    w->okButton()->click();
    EXPECT_FALSE(w->okButton()->isVisible());
    EXPECT_FALSE(w->eraser()->isVisible());
    EXPECT_FALSE(w->arrowButton(Up)->isEnabled());
    // The run ticks every 1000; one tick moves the first entry and turns its label light green.
    EXPECT_EQ(w->runTimer()->interval(), 1000);
    ASSERT_TRUE(w->runTimer()->isActive());
    ASSERT_TRUE(w->runTimer()->fire());
    EXPECT_EQ(w->game().current(), start + offsetOf(way[0]));
    EXPECT_EQ(w->traceLabel(0)->palette().color(QPalette::Window), QColor(128, 255, 128));
    // A press while the arrows rest adds no entry, so the slot after the code stays -1.
    w->arrowButton(Up)->click();   // at rest: nothing
    EXPECT_EQ(w->game().code()[way.size()], -1);
    // "&Abandonner" stops the run: no tick moves the character any more, nothing is recorded.
    w->abandonAction()->trigger();
    EXPECT_FALSE(w->runTimer()->isActive());
    EXPECT_FALSE(w->runTimer()->fire());
    EXPECT_EQ(w->game().current(), start + offsetOf(way[0]));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(programs.started().empty());

    // The next game runs to its end: "BRAVO" after n + 2 ticks.
    w->rejouerButton()->click();
    const std::vector<int> way2 = wayTo(w->game().start(), w->game().arrival());
    for (int d : way2)
        w->arrowButton(d)->click();
    w->okButton()->click();
    // Timers are fired up to 200 times until the game ends; a win takes at least n + 2 ticks.
    const int ticks = pim::test::fireTimers(w, 200, [&] { return w->game().finished(); });
    EXPECT_GE(ticks, int(way2.size()) + 2);
    EXPECT_EQ(w->endLabel()->text(), u("BRAVO"));
    EXPECT_EQ(programs.started().size(), 1u);
}

TEST_F(TiraventTest, AfterTheEndTheArrowsDecodingGameTakesNoMoreClicks) {
    pim::app().printerOption = 6;
    pim::ScriptedRandom source(regenerationValues());
    pim::setRandomSource(&source);
    dialogs.expectInput(u("Max"));
    QPointer<GameWindow> w = openFromMenu({u("Commande1(1)"), u("Commande3(1)"), u("Commande5(1)")});
    pim::setRandomSource(&random);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->arrowButton(Up)->isVisible());
    EXPECT_FALSE(w->padFrame()->isVisible());
    // The first code label is Down, the move from 2 to 12.
    EXPECT_EQ(w->codeLabel(0)->text(), arrowGlyph(Down));
    for (size_t i = 1; i < kRegenerated.size(); ++i)
        w->cell(kRegenerated[i])->click();
    EXPECT_EQ(w->endLabel()->text(), u("BRAVO"));
    EXPECT_EQ(w->codeLabel(10)->palette().color(QPalette::Window), QColor(192, 192, 192));
    ASSERT_EQ(programs.started().size(), 1u);
    // Clicks after the end add no error, print nothing and start nothing more.
    w->cell(50)->click();
    w->cell(51)->click();
    EXPECT_EQ(w->game().errors(), 0);
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(programs.started().size(), 1u);
}

TEST_F(TiraventTest, ATrackedPupilPlaysTheLevelOfTheRecordAndItIsWrittenBack) {
    const QString file = tempPath(u("classe.trv"));
    // Two records; the second pupil's is the one that is played and written back.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 2, 0, 3, 1}, {u("Léa"), 4, 8, 9, 6}}));

    // The settings window with tracking ticked opens the game at once, which asks for the file.
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(u("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), u("Faites votre choix"));
    options->trackingBox()->click();
    // The dialogs answer in order: the file, a name that is not in the file (so it is asked
    // again), then a name that is.
    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Open);
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.trv"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.trv)|*.trv"));
        return file;
    });
    dialogs.expectInput(u("Lucas"));   // not in the file: asked again
    dialogs.expectInput(u("Léa"));
    options->okButton()->click();
    QApplication::processEvents();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    // Level 4, won, six successes: level 5, decoding with drawings.
    EXPECT_EQ(w->levelPlayed(), 5);
    EXPECT_EQ(w->game().kind(), GameKind::CodedDrawings);
    EXPECT_EQ(w->windowTitle(), u("Bonjour Léa"));
    // Five errors against the edge of the start's rows: lost, recorded at level 5, score 0.
    const int out = w->game().side() == 0 ? Up : Down;
    for (int i = 0; i < 40 && !w->game().finished(); ++i)
        w->arrowButton(out)->click();
    EXPECT_EQ(w->endLabel()->text(), u("PERDU !"));
    const pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    // The other record stays as it was; the lost game writes level 5, score 0, and one more in the
    // field that was 9.
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 2, 0, 3, 1}));
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 5, 0, 10, 6}));

    // The next game reads the level again: score 0, level 5 stays; an abandon records nothing.
    dialogs.expectInput(u("Léa"));
    w->rejouerButton()->click();
    EXPECT_EQ(w->levelPlayed(), 5);
    w->abandon();
    EXPECT_EQ(pim::readEvaluationFile(file).records[1], (pim::EvalRecord{u("Léa"), 5, 0, 10, 6}));
}

TEST_F(TiraventTest, AnEmptyStoredLevelStopsTheGameWithItsMessage) {
    const QString file = tempPath(u("vide.trv"));
    // The record has a name but empty fields, so levelMissing is true: a message, an abandoned
    // game, and the file left byte for byte as it was.
    pim::test::writeBytes(file, QByteArray("\"Tom\",,,,\r\n"));
    pim::app().trackingOption = 1;
    dialogs.expectFile(file);
    dialogs.expectInput(u("Tom"));
    dialogs.expect([](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Message);
        EXPECT_EQ(b.text, u("Erreur"));
        EXPECT_EQ(b.title, u("Vérifiez votre fichier d'évaluation"));
        return QString();
    });
    pim::openGameWindow();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->game().abandoned());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_EQ(pim::test::readBytes(file), QByteArray("\"Tom\",,,,\r\n"));
}

TEST_F(TiraventTest, TheHelpWindowsSayWhatTheGameIs) {
    // Checks the menu's caption and heading, its menu texts, the rules window's first text and its
    // 9-point lines, and one of the progression lines.
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Tiravent Version 2004 - 32bits"));
    EXPECT_EQ(menu->heading()->text(), u("Choisir un jeu :"));
    EXPECT_EQ(menu->action(u("Parametres"))->text(), u("&Paramétrer le jeu"));
    EXPECT_TRUE(menu->action(u("Quitter"))->shortcut().isEmpty());
    menu->action(u("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("Informations Tiravent Version 1.0"));
    const QStringList texts = rules->page()->texts();
    EXPECT_EQ(texts.value(0), u("Pimelo : TIRAVENT Version 4.0"));
    for (const QString& t : objectives())
        EXPECT_TRUE(texts.contains(t)) << t.toStdString();
    EXPECT_TRUE(texts.contains(u("Vous avez droit à 5 erreurs.")));
    EXPECT_EQ(rules->page()->lines().value(0).points, 9);
    EXPECT_TRUE(progressionLines().contains(u("Niveau 7 = Parcours dicté")));
}
