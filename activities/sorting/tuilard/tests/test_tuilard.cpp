// Tuilard: the board and its touching halves, the draw of a complete game, the judging of placements,
// when a game is won or lost, the hand-off and the sheet; then games driven through the windows, with
// the pauses that must not take a second answer, the abandon that records nothing, and a tracked game.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "evaluation_files.h"
#include "handoff.h"
#include "pictures/catalogue.h"
#include "random.h"
#include "shell/inplaceoptionswindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <cmath>
#include <set>

using namespace tuilard;
using pim::test::readBytes;
using pim::test::ShownBox;
using pim::test::findWindow;
using pim::test::u;

namespace {

using pim::test::draws;

// The picture that is right in cell i now: the touching half's, or any of the row when it is blank.
int rightPicture(const Game& g, int i) {
    // A cell with no touching half, or with a blank one, accepts any picture. The helper then
    // picks from the chosen kind's row, cycling with the piece number i/2: cell 5 with first
    // picture f gives f + 2.
    const int t = touchingCell(i, g.lastCell());
    if (t >= 0 && g.picture(t) != kBlank)
        return g.picture(t);
    return firstPictureOf(g.settings().pictureKind) + (i / 2) % kRowSize;
}

// A picture that is wrong in cell i now, or -1 when every picture is right there.
int wrongPicture(const Game& g, int i) {
    const int t = touchingCell(i, g.lastCell());
    if (t < 0 || g.picture(t) == kBlank)
        return -1;
    const int first = firstPictureOf(g.settings().pictureKind);
    // Takes the next picture in the same row after the touching one, wrapping at the end, so it
    // always differs from it. With first f and neighbour f + kRowSize - 1, the result is f.
    return first + (g.picture(t) - first + 1) % kRowSize;
}

// The cells the child has to fill, in board order.
std::vector<int> cellsToPlay(const Game& g) {
    std::vector<int> out;
    // Cells past lastCell are not on the board and are skipped.
    for (int i = 0; i <= g.lastCell(); ++i)
        if (!g.isGiven(i))
            out.push_back(i);
    return out;
}

// A cell whose placement can be wrong now (its touching half shows a picture), or -1.
int cellThatCanBeWrong(const Game& g) {
    // Fixed cells are skipped because a placement on them is ignored.
    for (int i : cellsToPlay(g))
        if (!g.isFixed(i) && wrongPicture(g, i) >= 0)
            return i;
    return -1;
}

Settings settings(int game, int kind, int lastCell) { return Settings{game, kind, lastCell}; }

// When no cell can be wrong yet (every touching half blank), one right placement makes one.
void makeWrongPossible(Game& g) {
    // Returns at once when a wrong placement is already possible. Otherwise it plays the first
    // free cell right and ends the move, so that cell's picture now constrains its touching
    // neighbour. The ASSERTs only return from this helper, not from the calling test.
    if (cellThatCanBeWrong(g) >= 0)
        return;
    for (int i : cellsToPlay(g))
        if (!g.isFixed(i)) {
            ASSERT_TRUE(g.choose(rightPicture(g, i)));
            ASSERT_EQ(g.place(i), Game::Placement::Right);
            ASSERT_EQ(g.endMove(), Game::Outcome::Continue);
            return;
        }
}

// ---- The rules ----

TEST(TuilardRules, TheWordsOfTheSettingsAndTheGameProposedFromSuccesses) {
    // Each row gives a game and level with their texts, cells to fill and errors allowed. A create
    // game allows as many errors as cells to fill; a complete game allows half of them (4 gives 2,
    // 10 gives 5).
    struct Case { int game, lastCell; const char* task; const char* level; int toFill, allowed; const char* sound; };
    const Case cases[] = {
        {Create, 7, "créer un jeu de dominos.", "facile.", 4, 4, "creer.wav"},
        {Create, 19, "créer un jeu de dominos.", "difficile.", 10, 10, "creer.wav"},
        {Complete, 7, "compléter un jeu de dominos.", "facile.", 4, 2, "compl.wav"},
        {Complete, 19, "compléter un jeu de dominos.", "difficile.", 10, 5, "compl.wav"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(taskText(c.game), u(c.task));
        EXPECT_EQ(levelWord(c.lastCell), u(c.level));
        EXPECT_EQ(cellsToFill(c.lastCell), c.toFill);
        EXPECT_EQ(allowedErrors(c.game, c.lastCell), c.allowed) << c.game << " " << c.lastCell;
        EXPECT_EQ(instructionSound(c.game), u(c.sound));
    }
    EXPECT_EQ(kindText(Drawings), u("Dominos des dessins"));
    EXPECT_EQ(kindText(Colours), u("Dominos des couleurs"));
    // Out-of-range values fall back: last cell 0 becomes the easy level, kind 7 becomes drawings.
    EXPECT_EQ(validLastCell(0), kEasyLastCell);
    EXPECT_EQ(validKind(7), Drawings);

    struct Proposed { double successes; int kind, lastCell, level; };
    // Two success counts per level: 0 and 1 give easy drawings, 2 and 3 difficult drawings, 4 and
    // 5 easy colours, 6 and up difficult colours. Negative and NaN counts fall back to the first
    // level.
    const Proposed proposals[] = {{0, Drawings, 7, 1},  {1, Drawings, 7, 1},   {2, Drawings, 19, 2},
                                  {3, Drawings, 19, 2}, {4, Colours, 7, 3},    {5, Colours, 7, 3},
                                  {6, Colours, 19, 4},  {40, Colours, 19, 4},  {-3, Drawings, 7, 1},
                                  {std::nan(""), Drawings, 7, 1}};
    for (const Proposed& p : proposals) {
        const Proposal got = proposalFor(p.successes);
        EXPECT_EQ(got.pictureKind, p.kind) << p.successes;
        EXPECT_EQ(got.lastCell, p.lastCell) << p.successes;
        EXPECT_EQ(got.recordLevel, p.level) << p.successes;
        // recordLevelOf must agree with the level the proposal reports for the same kind and last
        // cell.
        EXPECT_EQ(recordLevelOf(p.kind, p.lastCell), p.level);
    }
}

TEST(TuilardRules, TouchingHalvesOfTheLineAndOfTheClosedRectangle) {
    struct Case { int lastCell, cell, touching; };
    // Pieces are cells 2k and 2k+1, and cell 2k+1 touches cell 2k+2. On the easy line the end
    // cells 0 and 7 touch nothing, and cell 8 is off the board. On the rectangle the chain closes,
    // so cells 19 and 0 touch.
    const Case cases[] = {
        {7, 0, -1}, {7, 7, -1}, {7, 1, 2}, {7, 2, 1}, {7, 5, 6}, {7, 6, 5}, {7, 8, -1},
        {19, 0, 19}, {19, 19, 0}, {19, 7, 8}, {19, 8, 7}, {19, 17, 18}, {19, 18, 17}, {19, 9, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(touchingCell(c.cell, c.lastCell), c.touching) << c.lastCell << ":" << c.cell;
}

TEST(TuilardRules, TheGivenHalvesOfACompleteGame) {
    // Given cells 0, 3, 4, 7, 8, 10, 13, 14, 17, 19; pictures drawn for 0, 3, 7, 10, 13, 17 only:
    // 4 and 8 copy the half they touch, 14 copies 13, and 19 copies cell 0 (both ends given).
    std::vector<double> v = draws({{0, 2}, {1, 2}, {0, 2}, {1, 2}, {0, 2}, {0, 2}, {1, 2}, {0, 2}, {1, 2}, {1, 2}});
    // The scripted source hands out values in order: ten piece draws out of two first, then
    // picture draws, each valueFor giving that picture out of ten. The used() counts show how many
    // draws each start takes.
    for (int pic : {6, 2, 9, 0, 4, 1})
        v.push_back(pim::valueFor(pic, 10));
    pim::ScriptedRandom source(v);
    pim::setRandomSource(&source);
    Game g;
    g.start(settings(Complete, Colours, 19));
    EXPECT_EQ(source.used(), 16);
    const std::set<int> given = {0, 3, 4, 7, 8, 10, 13, 14, 17, 19};
    // Colour pictures are stored as the drawn number plus 10: the drawn 6 shows as 16, the drawn 0
    // as 10.
    const std::map<int, int> pictures = {{0, 16}, {3, 12}, {4, 12}, {7, 19}, {8, 19}, {10, 10},
                                         {13, 14}, {14, 14}, {17, 11}, {19, 16}};
    for (int i = 0; i < kCellCount; ++i) {
        EXPECT_EQ(g.isGiven(i), given.count(i) == 1) << i;
        EXPECT_EQ(g.picture(i), given.count(i) ? pictures.at(i) : kBlank) << i;
    }

    // The easy line draws the ten given halves too, but pictures only up to cell 7; cell 7 copies
    // cell 0 when both ends are given.
    pim::ScriptedRandom easy(v);
    pim::setRandomSource(&easy);
    g.start(settings(Complete, Drawings, 7));
    // Ten piece draws and two picture draws. Cell 0 gets 6, cell 3 gets 2 (which cell 4 copies),
    // and cell 7 copies cell 0.
    EXPECT_EQ(easy.used(), 12);
    EXPECT_EQ(g.picture(0), 6);
    EXPECT_EQ(g.picture(4), 2);
    EXPECT_EQ(g.picture(7), 6);
    EXPECT_EQ(g.picture(8), kBlank);
    EXPECT_FALSE(g.isGiven(8));

    // Seeded boards: one given half a piece, touching given halves agree, the closed chain too.
    pim::SeededRandom seeded(2004);
    pim::setRandomSource(&seeded);
    int bothEnds = 0;
    // Two hundred seeded boards, two thirds of them rectangles. Each checks one given half per
    // piece, given pictures within the kind's row, and equal pictures on touching given halves.
    for (int n = 0; n < 200; ++n) {
        g.start(settings(Complete, n % 2, n % 3 ? 19 : 7));
        for (int k = 0; k <= g.lastCell() / 2; ++k)
            EXPECT_NE(g.isGiven(2 * k), g.isGiven(2 * k + 1)) << k;
        for (int i = 0; i <= g.lastCell(); ++i) {
            const int t = touchingCell(i, g.lastCell());
            if (g.isGiven(i)) {
                EXPECT_GE(g.picture(i), firstPictureOf(n % 2));
                EXPECT_LT(g.picture(i), firstPictureOf(n % 2) + kRowSize);
            }
            if (t >= 0 && g.isGiven(i) && g.isGiven(t)) {
                EXPECT_EQ(g.picture(i), g.picture(t)) << i << " " << t;
            }
        }
        // Counts rectangles with both cells 0 and 19 given, so the closing check is not vacuous.
        bothEnds += g.lastCell() == 19 && g.isGiven(0) && g.isGiven(19);
    }
    EXPECT_GT(bothEnds, 10);
    // Restores the default source so later tests draw unscripted values.
    pim::setRandomSource(nullptr);
}

TEST(TuilardRules, APlacementIsJudgedAgainstItsTouchingHalfOnly) {
    pim::SeededRandom seeded(1);
    pim::setRandomSource(&seeded);
    Game g;
    g.start(settings(Create, Drawings, 7));
    // Before open() ends the start pause, nothing can be chosen. Then a picture outside the kind's
    // row is refused, and a placement with nothing chosen is ignored.
    EXPECT_FALSE(g.choose(3)) << "no choice before the start pause is over";
    g.open();
    EXPECT_FALSE(g.choose(12)) << "a colour is not in the drawings row";
    EXPECT_EQ(g.place(0), Game::Placement::Ignored) << "no picture chosen";

    // blankAfter names the cell expected blank once the move ends. A wrong picture still shows
    // right after placement and is removed only by endMove.
    struct Step { int picture, cell; Game::Placement expected; int blankAfter; };
    const Step steps[] = {
        {4, 0, Game::Placement::Right, -1},   // a free end takes anything
        {5, 1, Game::Placement::Right, -1},   // next to a blank half
        {6, 2, Game::Placement::Wrong, 2},    // cell 1 shows 5: taken away after the move
        {5, 2, Game::Placement::Right, -1},
        {9, 7, Game::Placement::Right, -1},   // the other free end
        {8, 4, Game::Placement::Right, -1},   // cell 3 is still blank
        {7, 3, Game::Placement::Wrong, 3},    // must match cell 4 now (not cell 2, its own piece)
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(g.choose(s.picture));
        EXPECT_EQ(g.place(s.cell), s.expected) << s.cell;
        EXPECT_EQ(g.picture(s.cell), s.picture);
        // While a move is pending, both choosing and placing are refused.
        EXPECT_FALSE(g.choose(1)) << "no choice during the move";
        EXPECT_EQ(g.place(3), Game::Placement::Ignored) << "no placement during the move";
        EXPECT_EQ(g.endMove(), Game::Outcome::Continue);
        if (s.blankAfter >= 0) {
            EXPECT_EQ(g.picture(s.blankAfter), kBlank);
        }
    }
    // The table holds five right and two wrong placements, and the counters match.
    EXPECT_EQ(g.rightCount(), 5);
    EXPECT_EQ(g.errorCount(), 2);

    // A fixed cell is not changed, and the chosen picture is spent.
    ASSERT_TRUE(g.choose(1));
    EXPECT_EQ(g.place(1), Game::Placement::Ignored);
    EXPECT_EQ(g.picture(1), 5);
    EXPECT_EQ(g.place(3), Game::Placement::Ignored);
    // Cell 3 stays blank: the ignored placement on fixed cell 1 still used up the choice.
    EXPECT_EQ(g.picture(3), kBlank);

    // The closed rectangle: cell 19 must match cell 0, and cell 0 must match cell 19.
    g.start(settings(Create, Colours, 19));
    g.open();
    ASSERT_TRUE(g.choose(13));
    EXPECT_EQ(g.place(0), Game::Placement::Right);
    g.endMove();
    ASSERT_TRUE(g.choose(14));
    // 14 differs from the 13 in cell 0, which cell 19 touches.
    EXPECT_EQ(g.place(19), Game::Placement::Wrong);
    g.endMove();
    ASSERT_TRUE(g.choose(13));
    EXPECT_EQ(g.place(19), Game::Placement::Right);
    pim::setRandomSource(nullptr);
}

TEST(TuilardRules, AGameIsLostAtTheAllowedErrorAndWonWhenEveryCellIsRight) {
    struct Case { int game, lastCell, errorsToLose; };
    // errorsToLose equals allowedErrors, so a game is lost on reaching the allowed count, not
    // after going past it.
    const Case cases[] = {{Complete, 7, 2}, {Complete, 19, 5}, {Create, 7, 4}, {Create, 19, 10}};
    pim::SeededRandom seeded(77);
    pim::setRandomSource(&seeded);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.game << ", last cell " << c.lastCell);
        Game g;
        g.start(settings(c.game, Drawings, c.lastCell));
        g.open();
        // A create board starts blank; picture 2 on cell 1 gives cell 2 a shown neighbour.
        if (c.game == Create) {
            ASSERT_TRUE(g.choose(2));
            ASSERT_EQ(g.place(1), Game::Placement::Right);
            ASSERT_EQ(g.endMove(), Game::Outcome::Continue);
        }
        makeWrongPossible(g);
        for (int e = 1; e <= c.errorsToLose; ++e) {
            const int cell = cellThatCanBeWrong(g);
            ASSERT_GE(cell, 0);
            ASSERT_TRUE(g.choose(wrongPicture(g, cell)));
            ASSERT_EQ(g.place(cell), Game::Placement::Wrong);
            const Game::Outcome o = g.endMove();
            EXPECT_EQ(o, e < c.errorsToLose ? Game::Outcome::Continue : Game::Outcome::Lost) << e;
        }
        // A lost game is over, and it refuses any further choice.
        EXPECT_TRUE(g.over());
        EXPECT_FALSE(g.won());
        EXPECT_EQ(g.resultWord(), u("échoué."));
        EXPECT_FALSE(g.choose(0));

        // Played right: won at the last cell, with every right placement counted.
        g.start(settings(c.game, Colours, c.lastCell));
        g.open();
        const std::vector<int> cells = cellsToPlay(g);
        // A complete game leaves cellsToFill cells to play; a create game leaves every cell up to
        // lastCell.
        ASSERT_EQ(int(cells.size()), c.game == Complete ? cellsToFill(c.lastCell) : c.lastCell + 1);
        for (size_t n = 0; n < cells.size(); ++n) {
            ASSERT_TRUE(g.choose(rightPicture(g, cells[n])));
            ASSERT_EQ(g.place(cells[n]), Game::Placement::Right);
            // Only the last right placement's endMove reports Won.
            EXPECT_EQ(g.endMove(), n + 1 < cells.size() ? Game::Outcome::Continue : Game::Outcome::Won);
        }
        EXPECT_TRUE(g.won());
        EXPECT_EQ(g.resultWord(), u("réussi."));
        EXPECT_EQ(g.rightCount(), int(cells.size()));
    }
    pim::setRandomSource(nullptr);
}

TEST(TuilardRules, TheHandOffAndTheSheet) {
    pim::HandOff h = handOff(settings(Complete, Colours, 19));
    h.name = u("Léa");
    h.printerOption = 6;
    // The hand-off line is compared byte for byte, which fixes both its text encoding and its
    // field layout.
    EXPECT_EQ(pim::handOffLine(h),
              QByteArray("\"L\xE9" "a\",\"Math\xE9matiques: \",\"Dominos des couleurs\","
                         "\"Tu dois compl\xE9ter un jeu de dominos.\",\"Tu joues au niveau: difficile.\","
                         "\"Tu as droit \xE0  5 erreurs.\",6,0,,\r\n"));

    SheetData d;
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(9, 7, 3));
    d.settings = settings(Create, Drawings, 7);
    d.resultWord = u("échoué.");
    d.errorCount = 4;
    d.rightCount = 3;
    // The head pads the name to 28 characters, then gives the date and time of pupil.when.
    const QString head = u("Léa").leftJustified(28, QLatin1Char(' ')) + u("05 03 2004 (09:07:03)");
    // With no passages or successes set, the sheet has no tracking lines, and three sign rows
    // close it.
    const QStringList plain = {QString(), head, QString(), u("Pré-mathématiques: Dominos des dessins"), QString(),
                               QString(), u("Tu dois créer un jeu de dominos."), QString(),
                               u("Tu joues au niveau: facile."), u("Tu as droit à 4 erreurs."), QString(), QString(),
                               u("Tu as échoué."), u("Tu as fait 4 erreurs."), u("########"), u("***"),
                               u("########"), QString(), QString()};
    const pim::PrintDocument doc = resultsSheet(d);
    EXPECT_EQ(doc.lines(), plain);
    // Every printed item uses one font family and size 12.
    for (const auto& item : doc.items()) {
        EXPECT_EQ(item.family, u("MS Sans Serif"));
        EXPECT_EQ(item.pointSize, 12);
    }

    // With tracking, and one error only (singular); a difficult complete game has 20 signs a line.
    d.settings = settings(Complete, Colours, 19);
    d.errorCount = 1;
    d.rightCount = 0;
    d.pupil.passages = 5;
    d.pupil.successes = 2;
    const QStringList tracked = resultsSheet(d).lines();
    // mid(6, 12) skips the head lines. With passages and successes set, their two lines follow the
    // allowed errors.
    EXPECT_EQ(tracked.mid(6, 12),
              (QStringList{u("Tu dois compléter un jeu de dominos."), QString(), u("Tu joues au niveau: difficile."),
                           u("Tu as droit à 5 erreurs."), u("Nombre de passages à ce jeu : 5"),
                           u("Nombre de réussites à ce jeu: 2"), QString(), QString(), u("Tu as échoué."),
                           u("Tu as fait 1 erreur."), QString(20, QLatin1Char('#')), QString()}));
    d.errorCount = 0;
    // Zero errors take the singular wording, as one error does.
    EXPECT_TRUE(resultsSheet(d).lines().contains(u("Tu as fait 0 erreur.")));
}

TEST(TuilardRules, EveryPictureIsDrawnAndTheyDiffer) {
    registerPictures();
    QList<QImage> images;
    // Each bank picture must be registered and named. Rendered at 48 by 48, more than 100 of the
    // 256 pixels in its central square must be opaque, and its image must differ from every
    // earlier one.
    for (int i = 0; i < kBankSize; ++i) {
        ASSERT_TRUE(pim::hasPicture(bankPicture(i))) << i;
        EXPECT_FALSE(pictureWord(i).isEmpty()) << i;
        const QImage img = pim::picture(bankPicture(i), QSize(48, 48)).toImage();
        // Something is drawn in the middle of every picture (never a blank cell).
        int opaque = 0;
        for (int y = 16; y < 32; ++y)
            for (int x = 16; x < 32; ++x)
                opaque += img.pixelColor(x, y).alpha() > 128;
        EXPECT_GT(opaque, 100) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(images[j], img) << j << " " << i;
        images << img;
    }
    EXPECT_TRUE(pim::hasPicture(dominoPicture()));
}

// ---- The windows ----

class TuilardTest : public pim::test::ActivityTest {
protected:
    // The fixture makes this activity's windows through the same factories main installs, and
    // registers the pictures.
    TuilardTest()
        : ActivityTest({QStringLiteral("tuilard"), [] { return new tuilard::MenuWindow; },
                        [] { return new tuilard::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // Resets the shared choice, so no test inherits the previous one's settings.
        choice() = Settings{};
    }

    // Sets the choice directly, skipping the menu, and returns the game window that opened, or
    // null.
    GameWindow* openGame(int game, int kind, int lastCell) {
        choice() = settings(game, kind, lastCell);
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }

    // Chooses a picture in the row and clicks a cell, as the child does.
    static void put(GameWindow* w, int picture, int cell) {
        // Both clicks go through the window, so pauses and disabled cells apply as they do in
        // play.
        w->rowPicture(picture)->click();
        w->cell(cell)->click();
    }

    // Plays every cell right, the pauses fired between the moves.
    static void playRight(GameWindow* w) {
        for (int i : cellsToPlay(w->game())) {
            // Fixed cells already hold a right picture and are skipped.
            if (w->game().isFixed(i))
                continue;
            put(w, rightPicture(w->game(), i), i);
            // fire() returns false when the timer is not running (as after an abandon). Asserting
            // it therefore proves each placement started the move pause, and firing ends that
            // pause.
            ASSERT_TRUE(w->moveTimer()->fire());
        }
    }

    // Makes the errors of a game through the window, after one right placement when none is possible yet.
    static void makeErrors(GameWindow* w, int errors) {
        // Same approach as makeWrongPossible, but through the window.
        if (cellThatCanBeWrong(w->game()) < 0)
            for (int i : cellsToPlay(w->game()))
                if (!w->game().isFixed(i)) {
                    put(w, rightPicture(w->game(), i), i);
                    ASSERT_TRUE(w->moveTimer()->fire());
                    break;
                }
        for (int e = 1; e <= errors; ++e) {
            const int cell = cellThatCanBeWrong(w->game());
            ASSERT_GE(cell, 0);
            put(w, wrongPicture(w->game(), cell), cell);
            EXPECT_EQ(w->feedback()->text(), u("Erreur!"));
            ASSERT_TRUE(w->moveTimer()->fire());
            // The end buttons appear only after the pause of the last error.
            EXPECT_EQ(w->rejouerButton()->isVisible(), e == errors) << e;
        }
    }
};

TEST_F(TuilardTest, EverySoundOfTheProgramIsInstalled) {
    // Both instruction sounds and the error sound must be among the installed files.
    EXPECT_TRUE(pim::test::missingInstalledFiles(
                    {u("sontuil/creer.wav"), u("sontuil/compl.wav"), u("erreur.wav")})
                    .isEmpty());
}

TEST_F(TuilardTest, FromTheMenuToAWonGameAndTheReward) {
    pim::openMenuWindow();
    QPointer<tuilard::MenuWindow> menu = findWindow<tuilard::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Tuilard"));
    EXPECT_EQ(menu->action(u("Parametres"))->text(), u("&Paramétres du jeu"));
    EXPECT_EQ(menu->action(u("APropos"))->text(), u("&A propos de..."));
    const char* steps[3][3] = {{"Choisir le jeu", "&Créer son domino", "C&ompléter un domino"},
                               {"Choisir le type de domino:", "&Dessins", "Co&uleurs"},
                               {"Choisir le niveau:", "&Facile", "&Difficile"}};
    const int clicked[3] = {1, 0, 0};   // complete, drawings, easy
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(menu->label()->text(), u(steps[s][0]));
        EXPECT_EQ(menu->label()->font().pointSizeF(), 24);
        for (int t = 0; t < 3; ++t)
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(menu->button(t, i)->isVisible(), t == s) << s << t << i;
                EXPECT_EQ(menu->button(t, i)->text(), u(steps[t][i + 1]));
            }
        menu->button(s, clicked[s])->click();
    }
    // Lets the menu's closing events run before checking that it is gone or hidden.
    QApplication::processEvents();
    EXPECT_TRUE(menu.isNull() || !menu->isVisible());
    GameWindow* w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Tuilard"));
    EXPECT_EQ(w->game().settings().dominoGame, Complete);
    EXPECT_EQ(w->game().lastCell(), 7);

    // The set-up: the top line only, the given halves showing; nothing to play for two seconds.
    EXPECT_TRUE(sound.played().empty()) << "the instruction is not played by itself";
    // Easy board: four pieces and cells 0 to 7 shown, given halves with their picture and the rest
    // blank. Every cell stays disabled until a picture is chosen.
    for (int k = 0; k < kPieceCount; ++k)
        EXPECT_EQ(w->piece(k)->isVisible(), k < 4) << k;
    for (int i = 0; i < kCellCount; ++i) {
        EXPECT_EQ(w->cell(i)->isVisible(), i <= 7) << i;
        EXPECT_EQ(w->cell(i)->pictureName(), w->game().isGiven(i) ? bankPicture(w->game().picture(i)) : blankPicture());
        EXPECT_FALSE(w->cell(i)->isEnabled());
    }
    EXPECT_FALSE(w->abandonButton()->isVisible());
    // The program's own abandon button: its caption, name and bold Arial.
    EXPECT_EQ(w->abandonButton()->text(), u("&Abandon"));
    EXPECT_EQ(w->abandonButton()->objectName(), u("Abandon"));
    EXPECT_EQ(w->abandonButton()->font().family(), u("Arial"));
    EXPECT_TRUE(w->abandonButton()->font().bold());
    EXPECT_FALSE(w->feedback()->isVisible());
    EXPECT_FALSE(w->rowPicture(0)->isVisible());
    EXPECT_FALSE(w->printAction()->isEnabled());
    // The start pause lasts 2000 ms and the move pause 1000 ms; firing the start timer begins
    // play.
    EXPECT_EQ(w->startTimer()->interval(), 2000);
    EXPECT_EQ(w->moveTimer()->interval(), 1000);
    ASSERT_TRUE(w->startTimer()->fire());
    EXPECT_FALSE(w->startTimer()->isActive());
    EXPECT_TRUE(w->abandonButton()->isVisible());
    EXPECT_EQ(w->feedback()->text(), u("?"));
    EXPECT_TRUE(w->selectionFrame()->isVisible());
    EXPECT_EQ(w->selectionLabel()->text(), u("Sélection"));
    EXPECT_TRUE(w->face(GameWindow::Waiting)->isVisible());
    EXPECT_FALSE(w->face(GameWindow::Success)->isVisible());
    // Only the first row and the drawings band show, matching the drawings kind.
    for (int p = 0; p < kBankSize; ++p)
        EXPECT_EQ(w->rowPicture(p)->isVisible(), p < kRowSize) << p;
    EXPECT_TRUE(w->band(Drawings)->isVisible());
    EXPECT_FALSE(w->band(Colours)->isVisible());

    // The ear: the instruction of the complete game, heard to its end; the ear rests for 4 s.
    w->ear()->click();
    ASSERT_EQ(sound.played().size(), 1u);
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("sontuil/compl.wav")));
    EXPECT_TRUE(sound.played()[0].wait);
    // A second click during the rest plays nothing; firing minson ends the rest, and its interval
    // is 4000 ms.
    w->ear()->click();
    EXPECT_EQ(sound.played().size(), 1u);
    ASSERT_TRUE(w->minson()->fire());
    EXPECT_EQ(w->minson()->interval(), 4000);

    // A choice: flat in the row, in the selection box; then the cells answer.
    const std::vector<int> cells = cellsToPlay(w->game());
    const int first = cells[0];
    const int pic = rightPicture(w->game(), first);
    w->rowPicture(pic)->click();
    // Only the chosen picture goes flat; the next one in the row stays raised.
    EXPECT_FALSE(w->rowPicture(pic)->isRaised());
    EXPECT_TRUE(w->rowPicture((pic + 1) % kRowSize)->isRaised());
    EXPECT_EQ(w->selectionPicture()->pictureName(), bankPicture(pic));
    // All eight board cells become enabled once a picture is chosen.
    for (int i = 0; i <= 7; ++i)
        EXPECT_TRUE(w->cell(i)->isEnabled()) << i;
    w->cell(first)->click();
    EXPECT_EQ(w->feedback()->text(), u("Bravo"));
    EXPECT_TRUE(w->face(GameWindow::Success)->isVisible());
    EXPECT_EQ(w->cell(first)->pictureName(), bankPicture(pic));
    // The selection picture hides once its picture has been placed.
    EXPECT_FALSE(w->selectionPicture()->isVisible());
    ASSERT_TRUE(w->moveTimer()->fire());
    EXPECT_EQ(w->feedback()->text(), u("?"));
    EXPECT_TRUE(w->face(GameWindow::Waiting)->isVisible());

    // A given cell takes nothing, and the cells wait for a new choice.
    int given = 0;
    while (!w->game().isGiven(given))
        ++given;
    // Picture 3 on a given cell starts no move and changes nothing. The spent choice disables the
    // cells again.
    put(w, 3, given);
    EXPECT_FALSE(w->moveTimer()->isActive());
    EXPECT_EQ(w->cell(given)->pictureName(), bankPicture(w->game().picture(given)));
    for (int i = 0; i <= 7; ++i)
        EXPECT_FALSE(w->cell(i)->isEnabled()) << i;

    playRight(w);
    EXPECT_EQ(w->feedback()->text(), u("Bravo! Tu as réussi!"));
    EXPECT_TRUE(w->face(GameWindow::Success)->isVisible());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_FALSE(w->rowPicture(0)->isVisible());
    EXPECT_FALSE(w->selectionFrame()->isVisible());
    // The hand-off file is written at the win; with no name entered, its first field is empty.
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("\"\",\"Math\xE9matiques: \",\"Dominos des dessins\",\"Tu dois compl\xE9ter un jeu de dominos.\","
                         "\"Tu joues au niveau: facile.\",\"Tu as droit \xE0  2 erreurs.\",0,0,,\r\n"));
    // The win starts one reward program and prints no sheet.
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_TRUE(printer.documents().empty());

    // "&Imprimer le domino": the window's image once, then the grey window with "&Rejouer" again.
    ASSERT_TRUE(w->printAction()->isEnabled());
    w->printAction()->trigger();
    ASSERT_EQ(printer.documents().size(), 1u);
    const auto& items = printer.documents()[0].items();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(items[0].kind, pim::PrintItem::Image);
    const QImage img = items[0].image;
    // The printed image is checked at the centre of Rejouer and just left of it. Both must be
    // white, so neither the button nor its frame reaches the paper.
    const QRect r = w->rejouerButton()->geometry();
    EXPECT_EQ(img.pixelColor(r.center()), QColor(Qt::white)) << "no Rejouer on the paper";
    EXPECT_EQ(img.pixelColor(r.left() - 3, r.center().y()), QColor(Qt::white)) << "nor its yellow frame";
    // Printing is offered once: afterwards the action is disabled, Rejouer shows again, and the
    // client area is grey (192, 192, 192).
    EXPECT_FALSE(w->printAction()->isEnabled());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_EQ(w->client()->grab().toImage().pixelColor(5, 5), QColor(192, 192, 192));

    // "&Menu" goes back to the first step.
    w->menuButton()->click();
    QApplication::processEvents();
    menu = findWindow<tuilard::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label()->text(), u("Choisir le jeu"));
}

TEST_F(TuilardTest, ThePictureRowTakesNoChoiceDuringTheMovePause) {
    GameWindow* w = openGame(Create, Drawings, 7);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->startTimer()->fire());
    put(w, 2, 1);   // right
    ASSERT_TRUE(w->moveTimer()->fire());
    put(w, 5, 2);   // wrong: cell 1 shows 2
    EXPECT_EQ(w->feedback()->text(), u("Erreur!"));
    EXPECT_EQ(sound.fileNames(), QStringList{u("erreur.wav")});
    EXPECT_FALSE(sound.played()[0].wait);
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("/erreur.wav")));
    EXPECT_FALSE(sound.played()[0].path.contains(u("sontuil")));

    // During the pause a choice in the row makes no cell clickable, and the wrong picture cannot stay.
    w->rowPicture(5)->click();
    EXPECT_TRUE(w->rowPicture(5)->isRaised());
    w->cell(2)->click();
    w->cell(3)->click();
    EXPECT_EQ(w->game().errorCount(), 1);
    EXPECT_EQ(w->game().rightCount(), 1);
    ASSERT_TRUE(w->moveTimer()->fire());
    // When the pause ends, the wrong picture leaves cell 2. The cell is not fixed, so it can be
    // replayed.
    EXPECT_EQ(w->cell(2)->pictureName(), blankPicture());
    EXPECT_EQ(w->cell(3)->pictureName(), blankPicture());
    EXPECT_FALSE(w->game().isFixed(2));

    // Its neighbour is judged against the right picture of cell 1, not the wrong one.
    put(w, 2, 2);
    EXPECT_EQ(w->feedback()->text(), u("Bravo"));
    ASSERT_TRUE(w->moveTimer()->fire());
    put(w, 7, 3);
    ASSERT_TRUE(w->moveTimer()->fire());
    put(w, 7, 4);
    EXPECT_EQ(w->feedback()->text(), u("Bravo"));
}

TEST_F(TuilardTest, LostGamesPrintTheSheetWithThePrinterOn) {
    struct Case { int game, lastCell, errorsToLose; };
    const Case cases[] = {{Complete, 7, 2}, {Complete, 19, 5}, {Create, 7, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game " << c.game << ", last cell " << c.lastCell);
        // Each case starts from no windows and an empty printer, with the printer option set and
        // the name dialog answered in advance.
        pim::test::closeAllWindows();
        printer.clear();
        pim::app().printerOption = 6;
        dialogs.expectInput(u("Léa"));
        GameWindow* w = openGame(c.game, Colours, c.lastCell);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->startTimer()->fire());
        if (c.game == Create) {
            // Create games first get one right placement: picture 10, from the colours row, on
            // cell 1.
            put(w, 10, 1);
            ASSERT_TRUE(w->moveTimer()->fire());
        }
        makeErrors(w, c.errorsToLose);
        EXPECT_EQ(w->feedback()->text(), u("Perdu! Tu fais trop d'erreurs!"));
        EXPECT_TRUE(w->face(GameWindow::Waiting)->isVisible());
        EXPECT_FALSE(w->printAction()->isEnabled()) << "only drawing dominoes are printed";
        // A lost game writes no hand-off file.
        EXPECT_FALSE(QFile::exists(iniPath()));
        ASSERT_EQ(printer.documents().size(), 1u);
        const QStringList lines = printer.documents()[0].lines();
        EXPECT_TRUE(lines.value(1).startsWith(u("Léa ")));
        EXPECT_TRUE(lines.contains(u("Tu as échoué.")));
        EXPECT_TRUE(lines.contains(QStringLiteral("Tu as fait %1 erreurs.").arg(c.errorsToLose)));
        // Every cell is disabled once the game is lost.
        for (int i = 0; i < kCellCount; ++i)
            EXPECT_FALSE(w->cell(i)->isEnabled());
    }
}

TEST_F(TuilardTest, AnAbandonRecordsPrintsAndRewardsNothing) {
    // The evaluation file's bytes are kept to show that no abandon changes it.
    const QString file = tempPath(u("classe.tui"));
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Léa"), 1, 0, 0, 0}}));
    const QByteArray before = readBytes(file);

    // With emptyName the name dialog is answered empty, and the window ends in the abandon state
    // before play. With duringLastMove the abandon comes while the winning move's pause is still
    // pending.
    struct Case { const char* what; bool emptyName; bool duringLastMove; };
    const Case cases[] = {
        {"an empty first name", true, false},
        {"abandoned at the start of play", false, false},
        {"abandoned in the second that follows the winning placement", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pim::test::closeAllWindows();
        printer.clear();
        programs.clear();
        pim::app().printerOption = 6;
        pim::app().trackingOption = 1;
        dialogs.expectFile(file);
        dialogs.expectInput(c.emptyName ? QString() : u("Léa"));
        GameWindow* w = openGame(Create, Drawings, 19);
        ASSERT_NE(w, nullptr);
        if (!c.emptyName) {
            ASSERT_TRUE(w->startTimer()->fire());
            if (c.duringLastMove) {
                // Every cell is placed right, but the last pause is left running. All placements
                // are counted, yet the win has not been reported.
                const std::vector<int> cells = cellsToPlay(w->game());
                for (size_t n = 0; n < cells.size(); ++n) {
                    put(w, rightPicture(w->game(), cells[n]), cells[n]);
                    if (n + 1 < cells.size()) {
                        ASSERT_TRUE(w->moveTimer()->fire());
                    }
                }
                EXPECT_EQ(w->game().rightCount(), w->game().cellsToFill());
                ASSERT_TRUE(w->moveTimer()->isActive());
            }
            w->abandonButton()->click();
        }
        // In every case: the abandon text and Rejouer show, both timers are stopped, there is no
        // result word, nothing is printed or rewarded, no hand-off file exists, and the evaluation
        // file is unchanged.
        EXPECT_EQ(w->feedback()->text(), u("Abandon"));
        EXPECT_TRUE(w->feedback()->isVisible());
        EXPECT_TRUE(w->rejouerButton()->isVisible());
        EXPECT_FALSE(w->moveTimer()->fire());
        EXPECT_FALSE(w->startTimer()->fire());
        EXPECT_TRUE(w->game().resultWord().isEmpty());
        EXPECT_FALSE(w->printAction()->isEnabled());
        EXPECT_TRUE(printer.documents().empty());
        EXPECT_TRUE(programs.started().empty());
        EXPECT_FALSE(QFile::exists(iniPath()));
        EXPECT_EQ(readBytes(file), before);
    }
}

TEST_F(TuilardTest, ATrackedGameIsProposedFromTheSuccessesAndRecorded) {
    const QString file = tempPath(u("classe.tui"));
    // Two pupils; the second record's last field, 5, is the success count the proposal reads.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 1, 0, 1, 0}, {u("Léa"), 2, 3, 8, 5}}));
    pim::app().trackingOption = 1;

    // The menu in tracking mode: the buttons hidden, the label opens the game.
    dialogs.expectMessage(pim::MessageAnswer::Yes);
    pim::openMenuWindow();
    auto* menu = findWindow<tuilard::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label()->text(), u("Cliquez ici pour jouer"));
    for (int s = 0; s < 3; ++s)
        EXPECT_FALSE(menu->button(s, 0)->isVisible());

    // The open dialog's title and filter are checked. It is answered with the file's path minus
    // its .tui extension.
    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Open);
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.tui"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.tui)|*.tui"));
        return tempPath(u("classe"));
    });
    // The name is typed in lower case, yet the second record is the one updated.
    dialogs.expectInput(u("léa"));
    menu->label()->clicked();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    // Five games won: colours, easy, always the complete game.
    EXPECT_EQ(w->game().settings().dominoGame, Complete);
    EXPECT_EQ(w->game().settings().pictureKind, Colours);
    EXPECT_EQ(w->game().lastCell(), 7);
    ASSERT_TRUE(w->startTimer()->fire());
    // The colours row, beginning at bank index 10, shows instead of the drawings row.
    EXPECT_TRUE(w->rowPicture(10)->isVisible());
    EXPECT_FALSE(w->rowPicture(0)->isVisible());
    playRight(w);
    EXPECT_EQ(w->game().resultWord(), u("réussi."));

    pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    // The other pupil's record is untouched; each of this pupil's four numbers rose by one.
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 1, 0, 1, 0}));
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 3, 4, 9, 6}));
    // The hand-off keeps the name as typed and ends with the two updated counts, 9 and 6.
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("\"l\xE9" "a\",\"Math\xE9matiques: \",\"Dominos des couleurs\",\"Tu dois compl\xE9ter un jeu de dominos.\","
                         "\"Tu joues au niveau: facile.\",\"Tu as droit \xE0  2 erreurs.\",0,1,9,6\r\n"));

    // "&Rejouer": six games won now call for the difficult colours rectangle; lost at the fifth error.
    dialogs.expectInput(u("Léa"));
    // Rejouer asks for the name again; with six successes it proposes the difficult rectangle.
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().lastCell(), 19);
    EXPECT_FALSE(w->printAction()->isEnabled());
    ASSERT_TRUE(w->startTimer()->fire());
    makeErrors(w, 5);
    EXPECT_EQ(w->game().resultWord(), u("échoué."));
    back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    // After the loss the second field holds this game's right placements (it held 4, the easy
    // game's cells, after the win). The third counts one more game, and the successes stay at 6.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 4, double(w->game().rightCount()), 10, 6}));
    // Only the won game started the reward program.
    EXPECT_EQ(programs.started().size(), 1u);
}

TEST_F(TuilardTest, TheSettingsOpenMaximisedInPlaceOfTheMenu) {
    // Each case opens the settings from the menu's second step, then checks whether the menu comes
    // back or a game opens.
    struct Case { const char* what; bool tickTracking; bool cancel; bool closeByWindow; bool gameOpens; };
    const Case cases[] = {
        {"OK: the menu comes back at its first step", false, false, false, false},
        {"Annuler: the options off, the menu back", false, true, false, false},
        {"closed by its window: the menu comes back", false, false, true, false},
        {"tracking ticked, OK: the game opens", true, false, false, true},
    };
    const QString file = tempPath(u("classe.tui"));
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Léa"), 1, 0, 0, 0}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pim::test::closeAllWindows();
        pim::app().printerOption = 6;
        pim::app().trackingOption = 0;
        pim::openMenuWindow();
        QPointer<tuilard::MenuWindow> menu = findWindow<tuilard::MenuWindow>();
        ASSERT_NE(menu, nullptr);
        // Moves the menu to its second step, so a return to the first step can be seen.
        menu->chooseGame(Complete);
        ASSERT_EQ(menu->step(), tuilard::MenuWindow::KindStep);
        EXPECT_EQ(menu->action(u("Parametres"))->text(), u("&Paramétres du jeu"));
        menu->action(u("Parametres"))->trigger();
        auto* options = findWindow<pim::InPlaceOptionsWindow>();
        ASSERT_NE(options, nullptr);
        EXPECT_TRUE(options->isMaximized());
        EXPECT_FALSE(menu->isVisible());
        EXPECT_TRUE(options->printerBox()->isChecked());
        // Ticking tracking makes OK ask for the evaluation file and the name, then open a game.
        if (c.tickTracking) {
            options->trackingBox()->click();
            dialogs.expectFile(file);
            dialogs.expectInput(u("Léa"));
        }
        if (c.cancel)
            options->cancelButton()->click();
        else if (c.closeByWindow)
            options->close();
        else
            options->okButton()->click();
        QApplication::processEvents();
        // Cancelling leaves the printer option at 0; OK and closing the window keep it at 6.
        EXPECT_EQ(pim::app().printerOption, c.cancel ? 0 : 6);
        EXPECT_EQ(findWindow<GameWindow>() != nullptr, c.gameOpens);
        if (!c.gameOpens) {
            ASSERT_FALSE(menu.isNull());
            EXPECT_TRUE(menu->isVisible());
            EXPECT_EQ(menu->step(), tuilard::MenuWindow::GameStep);
            EXPECT_TRUE(menu->button(tuilard::MenuWindow::GameStep, 0)->isVisible());
        }
    }
}

TEST_F(TuilardTest, TheHelpWindowsOfTheMenu) {
    pim::openMenuWindow();
    auto* menu = findWindow<tuilard::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(u("Suivi"))->trigger();
    auto* info = findWindow<pim::TrackingInfoWindow>();
    ASSERT_NE(info, nullptr);
    const QStringList texts = info->page()->texts();
    // The progression block follows its heading line as four lines, one per level, the fourth for
    // difficult colours.
    const qsizetype at = texts.indexOf(u("Progression adoptée:"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(texts.mid(at + 1, 4), progressionLines());
    EXPECT_EQ(progressionLines().value(3), u("Niveau 4: Domino des couleurs, niveau difficile."));
    info->unload();

    menu->action(u("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("Tuilard"));
    EXPECT_EQ(rules->page()->texts(), rulesLines());
    // Lines the rules text must contain, headings included.
    for (const char* t : {"TUILARD", "OBJECTIFS:", "Pré-mathématiques.", "Observation, réflexion, identification.",
                          "QUE DEVEZ-VOUS FAIRE?", "Créer ou compléter un jeu de dominos.",
                          "-facile= 1 ligne de 4 dominos", "-difficile= 1 rectangle de 10 dominos .",
                          "COMMENT FAIRE?"})
        EXPECT_TRUE(rulesLines().contains(u(t))) << t;
    EXPECT_EQ(rules->action(u("Retour"))->text(), u("&Retourner au jeu"));
    EXPECT_EQ(rules->action(u("Imprimer"))->text(), u("&Imprimer la règle du jeu"));
    // Printing the rules sends exactly one document to the printer.
    rules->action(u("Imprimer"))->trigger();
    EXPECT_EQ(printer.documents().size(), 1u);
    rules->action(u("Retour"))->trigger();
    QApplication::processEvents();
    menu->action(u("APropos"))->trigger();
    rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    // The about page begins with the version heading.
    EXPECT_EQ(rules->page()->texts().value(0), u("Tuilard Version 2004 pour Windows"));
    rules->unload();
}

}  // namespace
