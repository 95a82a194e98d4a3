// Gribel: the draws of its three games, the judging of clicks and the correction walk, the end of a
// game (hand-off, results sheet, nothing after an abandon) and a tracked game from the evaluation file
// to the reward.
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
#include <set>

using namespace gribel;
using pim::test::ShownBox;

using pim::test::findWindow;
using pim::test::u;
using pim::test::readBytes;
namespace {



using pim::test::draws;

// A grid whose model is picture model, placed on cells 0 to 7, then the draws for the ten distractors
// (none in the shapes-and-colours game, one per cell in the shapes game).
std::vector<double> gridScript(int model, int kind) {
    // Each pair gives the draw that yields a value out of a range: the model out of 32 pictures,
    // then cells 0 to 7 out of 18 as the model positions.
    std::vector<double> v = draws({{model, 32}, {0, 18}, {1, 18}, {2, 18}, {3, 18}, {4, 18}, {5, 18}, {6, 18}, {7, 18}});
    // In the shapes game t alternates 0 and 1; for model 3 the distractors show 11, then 19.
    if (kind == Shapes)
        for (int j = 0; j < 10; ++j)
            v.push_back(pim::valueFor(j % 2, 2));
    if (kind == Colours)
        for (int j = 0; j < 10; ++j)
            v.push_back(pim::valueFor((model + 1 + j % 7) % 8, 8));   // never the model's own colour
    return v;
}

// Builds the activity's windows through the shared harness; SetUp resets the program choice, so
// each test starts from the default game kind.
class GribelTest : public pim::test::ActivityTest {
protected:
    GribelTest()
        : ActivityTest({QStringLiteral("gribel"), [] { return new gribel::MenuWindow; },
                        [] { return new gribel::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        choice() = ProgramChoice{};
    }

    // Stores the kind in the shared choice, as the menu does, then opens and finds the game
    // window.
    GameWindow* openGame(int kind) {
        choice().gameKind = kind;
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }

    // The losing error starts the walk and no pause, so the pause is fired only when one is
    // pending; fire() must report that it ran.
    static void fireNextMoveIfPending(GameWindow* w) {
        if (w->nextMoveTimer()->isActive()) {
            EXPECT_TRUE(w->nextMoveTimer()->fire());
        }
    }

    // Clicks the eight models of the grid, as a child does between the pauses.
    static void winRound(GameWindow* w) {
        // isCorrect marks the eight model cells. Clicking them in order, with each pause fired,
        // ends the round on the last model.
        for (int j = 0; j < kCellCount; ++j) {
            if (!w->game().isCorrect(j))
                continue;
            w->cell(j)->click();
            fireNextMoveIfPending(w);
        }
        // The last model starts the 2000 ms end-of-round wait; firing it starts the next round or
        // ends the game.
        ASSERT_TRUE(w->endOfRoundTimer()->isActive());
        EXPECT_EQ(w->endOfRoundTimer()->interval(), 2000);
        w->endOfRoundTimer()->fire();
    }

    // Five wrong clicks, the whole correction walk, then the end of the round.
    static void loseRound(GameWindow* w) {
        int wrong = 0;
        // Stops after kErrorsToLose wrong clicks; the last one loses the round and starts the walk
        // instead of a pause.
        for (int j = 0; j < kCellCount && wrong < kErrorsToLose; ++j) {
            if (w->game().isCorrect(j))
                continue;
            w->cell(j)->click();
            ++wrong;
            fireNextMoveIfPending(w);
        }
        // The walk stops its own timer on its last cell, which ends this loop.
        while (w->correctionTimer()->isActive())
            w->correctionTimer()->fire();
        ASSERT_TRUE(w->endOfRoundTimer()->isActive());
        w->endOfRoundTimer()->fire();
    }

    // A finished or abandoned game must leave all three timers stopped.
    static bool anyGameTimerActive(GameWindow* w) {
        return w->nextMoveTimer()->isActive() || w->correctionTimer()->isActive() || w->endOfRoundTimer()->isActive();
    }
};

}  // namespace

// ---- The rules ----

TEST(GribelRules, KindsLabelsSoundsAndTheProposalFromSuccesses) {
    EXPECT_EQ(kindLabel(Shapes), u("formes."));
    EXPECT_EQ(kindLabel(Colours), u("couleurs."));
    EXPECT_EQ(kindLabel(ShapesAndColours), u("formes et des couleurs."));
    EXPECT_EQ(instructionSound(Shapes), u("gribform.wav"));
    EXPECT_EQ(instructionSound(Colours), u("gribcoul.wav"));
    EXPECT_EQ(instructionSound(ShapesAndColours), u("gribcofo.wav"));
    // 0 and 1 successes propose shapes, 2 and 3 colours, 4 and more shapes and colours.
    const std::pair<double, int> proposals[] = {{0, Shapes}, {1, Shapes}, {2, Colours}, {3, Colours},
                                                {4, ShapesAndColours}, {9, ShapesAndColours}};
    for (auto [successes, kind] : proposals)
        EXPECT_EQ(proposedKind(successes), kind) << successes;
}

TEST(GribelRules, ThePictureBankKeepsItsGroupsAndIsDrawn) {
    registerPictures();
    // One set of centre colours per colour index, gathered over the whole bank; each set should
    // hold a single value.
    std::set<QRgb> centres[kGroupSize];
    for (int i = 0; i < kBankSize; ++i) {
        ASSERT_TRUE(pim::hasPicture(bankPicture(i))) << i;
        // Pixel (32, 36) of the 64 × 64 rendering is the sample taken as the shape's colour.
        const QImage img = pim::picture(bankPicture(i), QSize(64, 64)).toImage();
        // Every shape covers the middle of its picture: its colour is there.
        centres[colourOf(i)].insert(img.pixelColor(32, 36).rgb());
    }
    std::set<QRgb> all;
    for (int c = 0; c < kGroupSize; ++c) {
        EXPECT_EQ(centres[c].size(), 1u) << "colour " << c << " differs between groups";
        all.insert(centres[c].begin(), centres[c].end());
    }
    // Eight distinct colours overall: no two colour indices share a centre colour.
    EXPECT_EQ(all.size(), size_t(kGroupSize)) << "eight different colours";
    // Two groups never draw the same outline: the pictures of one colour differ between groups.
    const QImage a = pim::picture(bankPicture(0), QSize(64, 64)).toImage();
    // Picture g × kGroupSize is colour 0 of group g, so it is compared with picture 0, the same
    // colour in group 0.
    for (int g = 1; g < 4; ++g)
        EXPECT_NE(pim::picture(bankPicture(g * kGroupSize), QSize(64, 64)).toImage(), a) << g;
}

TEST(GribelRules, DistractorsFollowTheRuleOfEachKind) {
    struct Case { const char* what; int kind, model, cell; std::vector<double> script; int expected; int drawsUsed; };
    // Each case gives the model, the cell, the scripted draws, and the expected picture and draw
    // count. In the shapes cases, models 15 and below move up t groups and 16 and above move down:
    // 15 → 23 or 31, 16 → 8 or 0, 31 → 15. In the colours game, model 10 (colour 2 of group 1)
    // redraws colour 2 twice, then 7 gives 8 + 7 = 15.
    const Case cases[] = {
        {"shapes, model 15, t = 1: up one group", Shapes, 15, 4, draws({{0, 2}}), 23, 1},
        {"shapes, model 15, t = 2: up two groups", Shapes, 15, 4, draws({{1, 2}}), 31, 1},
        {"shapes, model 16, t = 1: down one group", Shapes, 16, 4, draws({{0, 2}}), 8, 1},
        {"shapes, model 16, t = 2: down two groups", Shapes, 16, 4, draws({{1, 2}}), 0, 1},
        {"shapes, model 31, t = 2", Shapes, 31, 0, draws({{1, 2}}), 15, 1},
        {"colours: the model's own colour is drawn again", Colours, 10, 3, draws({{2, 8}, {2, 8}, {7, 8}}), 15, 3},
        {"colours: first group", Colours, 0, 3, draws({{5, 8}}), 5, 1},
        {"shapes and colours: picture j", ShapesAndColours, 5, 3, {}, 3, 0},
        {"shapes and colours: the model's cell shows the one before", ShapesAndColours, 5, 5, {}, 4, 0},
        {"shapes and colours: model 0 on cell 0 shows picture 1", ShapesAndColours, 0, 0, {}, 1, 0},
    };
    for (const Case& c : cases) {
        // The shapes-and-colours cases draw nothing; one spare value lets used() reveal any
        // unexpected draw.
        pim::ScriptedRandom source(c.script.empty() ? std::vector<double>{0.5} : c.script);
        pim::setRandomSource(&source);
        EXPECT_EQ(drawDistractor(c.kind, c.model, c.cell), c.expected) << c.what;
        EXPECT_EQ(source.used(), c.drawsUsed) << c.what;
    }

    // Over many seeded draws: shapes keep the colour and change the shape, colours the other way round.
    pim::SeededRandom seeded(7);
    pim::setRandomSource(&seeded);
    for (int model = 0; model < kBankSize; ++model) {
        for (int n = 0; n < 40; ++n) {
            const int s = drawDistractor(Shapes, model, n % kCellCount);
            ASSERT_TRUE(s >= 0 && s < kBankSize);
            EXPECT_EQ(colourOf(s), colourOf(model));
            EXPECT_NE(shapeOf(s), shapeOf(model));
            const int c = drawDistractor(Colours, model, n % kCellCount);
            EXPECT_EQ(shapeOf(c), shapeOf(model));
            EXPECT_NE(c, model);
        }
    }
    // Restores the default random source for later tests.
    pim::setRandomSource(nullptr);
}

TEST(GribelRules, AGridHasEightDistinctModelsAndDistractorsElsewhere) {
    // Drawn positions that repeat are drawn again: 3, 3, 7, 3, 7 give 3 and 7 once each.
    pim::ScriptedRandom source(draws({{20, 32}, {3, 18}, {3, 18}, {7, 18}, {3, 18}, {7, 18}, {0, 18}, {1, 18},
                                      {2, 18}, {4, 18}, {5, 18}, {6, 18}}));
    pim::setRandomSource(&source);
    // One model draw and eleven position draws make the twelve used. The positions are 3, 3, 7, 3,
    // 7, then six new ones, and the eight kept are 0 to 7, so those cells hold the model.
    const Grid g = drawGrid(ShapesAndColours);
    EXPECT_EQ(source.used(), 12);
    EXPECT_EQ(g.model, 20);
    for (int j = 0; j < kCellCount; ++j) {
        EXPECT_EQ(g.correct[size_t(j)], j <= 7) << j;
        // Model 20 is 18 or more, so each distractor shows the picture numbered like its own cell.
        EXPECT_EQ(g.pictures[size_t(j)], j <= 7 ? 20 : j) << j;
    }

    // Seeded grids of every kind: eight models exactly, a cell shows the model only where it is one,
    // and in the shapes-and-colours game with a model of 18 or more each distractor is picture j.
    pim::SeededRandom seeded(2004);
    pim::setRandomSource(&seeded);
    int highModels = 0;
    // n % 3 cycles through the three kinds, 100 grids of each.
    for (int n = 0; n < 300; ++n) {
        const int kind = n % 3;
        const Grid grid = drawGrid(kind);
        int models = 0;
        for (int j = 0; j < kCellCount; ++j) {
            models += grid.correct[size_t(j)];
            EXPECT_EQ(grid.pictures[size_t(j)] == grid.model, grid.correct[size_t(j)]);
            if (kind == ShapesAndColours && grid.model >= 18 && !grid.correct[size_t(j)]) {
                EXPECT_EQ(grid.pictures[size_t(j)], j);
            }
        }
        EXPECT_EQ(models, kModelsPerGrid);
        highModels += kind == ShapesAndColours && grid.model >= 18;
    }
    // Checks that the seeded run met the model ≥ 18 case, so the check inside the loop was
    // exercised.
    EXPECT_GT(highModels, 10);
    pim::setRandomSource(nullptr);
}

TEST(GribelRules, TheSheetLinesWithAndWithoutTracking) {
    SheetData d;
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(9, 30));
    d.kind = Colours;
    d.score = 1;
    // The name is padded to 28 characters before the date text.
    const QString head = u("Léa").leftJustified(28, QLatin1Char(' ')) + u("05 03 2004");
    const QStringList plain = {QString(), head, QString(), u("Pré-Mathématiques: Les Tris"), QString(), QString(),
                               u("Comparer des objets / Trier des objets"), QString(), u("Tu tries des couleurs."),
                               QString(), QString(), u("Tu as réussi 1 fois sur 4."), u("----"), u("*"), u("----")};
    // The line between the dashes shows one star per round won.
    EXPECT_EQ(resultsSheet(d).lines(), plain);

    d.pupil.passages = 7;
    d.pupil.successes = 2;
    d.score = 0;
    QStringList tracked = plain;
    // Both lines go in at index 9, and the second insert pushes the first down, so passages come
    // before successes. Later lines shift by two: the score line moves from 11 to 13 and the stars
    // from 13 to 15, emptied for a score of 0.
    tracked.insert(9, u("Nombre de réussites à ce jeu: 2"));
    tracked.insert(9, u("Nombre de passages à ce jeu : 7"));
    tracked[13] = u("Tu as réussi 0 fois sur 4.");
    tracked[15] = QString();
    const pim::PrintDocument doc = resultsSheet(d);
    EXPECT_EQ(doc.lines(), tracked);
    // Every item of the sheet uses the same font at 12 points.
    for (const auto& item : doc.items()) {
        EXPECT_EQ(item.family, u("MS Sans Serif"));
        EXPECT_EQ(item.pointSize, 12);
    }
}

// ---- The game window ----

TEST_F(GribelTest, TheWindowShowsEveryElementAtItsPlace) {
    GameWindow* w = openGame(Shapes);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Atelier de Tris Pimelo pour Windows"));
    EXPECT_EQ(w->model()->geometry(), pim::designRect(2400, 960, 855, 855));
    for (int j = 0; j < kCellCount; ++j) {
        const QString name = QStringLiteral("Image1(%1)").arg(j);
        auto* cell = w->findChild<pim::PictureBox*>(name);
        ASSERT_EQ(cell, w->cell(j)) << name.toStdString();
        // Six columns: cell j's left is 2400 + 1200 × (j % 6) and its top 2400 + 1440 × (j / 6),
        // so cell 13 is at 3600, 5280.
        EXPECT_EQ(cell->geometry(), pim::designRect(2400 + 1200 * (j % 6), 2400 + 1440 * (j / 6), 855, 855));
        EXPECT_TRUE(cell->isVisible());
        EXPECT_TRUE(cell->isEnabled());
        EXPECT_EQ(cell->pictureName(), bankPicture(w->game().cellPicture(j)));
        EXPECT_FALSE(w->foundFrame(j)->isVisible());
        EXPECT_FALSE(w->mark(j)->isVisible());
        EXPECT_EQ(w->mark(j)->pictureName(), u("marque"));
    }
    for (int f = 0; f < 3; ++f)
        EXPECT_EQ(w->face(f)->geometry(), pim::designRect(5280, 840, 1095, 1095));
    EXPECT_TRUE(w->face(GameWindow::Waiting)->isVisible());
    EXPECT_FALSE(w->face(GameWindow::Happy)->isVisible());
    EXPECT_EQ(w->roof()->pictureName(), bankPicture(24));
    for (int i = 0; i < kRounds; ++i) {
        EXPECT_EQ(w->slot(i)->pictureName(), blankPicture());
        if (i > 0) {
            EXPECT_LT(w->slot(i)->y(), w->slot(i - 1)->y()) << "slot 0 is at the bottom";
        }
    }
    // The roof sits above the top slot, slot 3.
    EXPECT_LT(w->roof()->y(), w->slot(3)->y());
    EXPECT_EQ(w->feedback()->text(), u("?"));
    EXPECT_EQ(w->feedback()->font().pointSizeF(), 24);
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->menuButton()->isVisible());
    EXPECT_EQ(w->action(u("Abandonner"))->text(), u("Abandonner"));
    EXPECT_EQ(w->nextMoveTimer()->interval(), 1);
    EXPECT_EQ(w->correctionTimer()->interval(), 2000);
    EXPECT_EQ(w->minson()->interval(), 4000);

    // The instruction played at the start, as the ear plays it; the ear rests until MINSON fires.
    EXPECT_EQ(sound.fileNames(), QStringList{u("gribform.wav")});
    EXPECT_FALSE(w->ear()->isEnabled());
    // A click on the still-disabled ear plays nothing, so the played count stays at one.
    w->ear()->click();
    EXPECT_EQ(sound.played().size(), 1u);
    ASSERT_TRUE(w->minson()->fire());
    EXPECT_TRUE(w->ear()->isEnabled());
    w->ear()->click();
    ASSERT_EQ(sound.played().size(), 2u);
    // The ear's replay does not wait for the sound and comes from the activity's sound folder.
    EXPECT_FALSE(sound.played()[1].wait);
    EXPECT_TRUE(sound.played()[1].path.endsWith(u("songrib/gribform.wav")));
}

TEST_F(GribelTest, ClicksAreJudgedOneAtATimeAndTheFifthErrorShowsTheMissedModels) {
    // Model 20 on cells 0 to 7, with no distractor draws, since the shapes-and-colours game makes
    // none.
    pim::ScriptedRandom source(gridScript(20, ShapesAndColours));
    pim::setRandomSource(&source);
    GameWindow* w = openGame(ShapesAndColours);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->game().model(), 20);
    EXPECT_EQ(w->model()->pictureName(), bankPicture(20));

    // Three models found; a found cell stays disabled, and no cell answers while the pause runs.
    for (int j = 0; j < 3; ++j) {
        w->cell(j)->click();
        EXPECT_EQ(w->feedback()->text(), u("Bravo"));
        EXPECT_TRUE(w->face(GameWindow::Happy)->isVisible());
        EXPECT_TRUE(w->foundFrame(j)->isVisible());
        w->cell(15)->click();   // during the pause: ignored
        EXPECT_EQ(w->game().errorCount(), 0);
        ASSERT_TRUE(w->nextMoveTimer()->fire());
        EXPECT_EQ(w->feedback()->text(), u("?"));
        EXPECT_TRUE(w->face(GameWindow::Waiting)->isVisible());
        // Each found cell stays disabled after its pause, while the others, such as cell 17, come
        // back.
        EXPECT_FALSE(w->cell(j)->isEnabled());
        EXPECT_TRUE(w->cell(17)->isEnabled());
    }
    // A second click on found cell 0 changes neither count.
    w->cell(0)->click();
    EXPECT_EQ(w->game().foundCount(), 3);
    EXPECT_EQ(w->game().errorCount(), 0);

    // Five wrong clicks: the round is lost.
    for (int j = 8; j < 13; ++j) {
        // Cells 8 to 12 are distractors; the fifth of them loses the round.
        w->cell(j)->click();
        EXPECT_EQ(w->feedback()->text(), u("Erreur"));
        EXPECT_TRUE(w->face(GameWindow::Sad)->isVisible());
        fireNextMoveIfPending(w);
    }
    EXPECT_EQ(sound.fileNames().count(u("erreur.wav")), 5);
    // The losing click starts no pause: the correction walk takes over with every cell disabled.
    EXPECT_FALSE(w->nextMoveTimer()->isActive());
    ASSERT_TRUE(w->correctionTimer()->isActive());
    EXPECT_EQ(w->correctionTimer()->interval(), 2000);
    for (int j = 0; j < kCellCount; ++j)
        EXPECT_FALSE(w->cell(j)->isEnabled());

    // The walk: one cell a tick; a beep and a mark on each unfound model (cells 3 to 7), then 1000 ms,
    // 1 ms after any other cell.
    for (int j = 0; j < kCellCount; ++j) {
        const int beepsBefore = beeper.beeps();
        ASSERT_TRUE(w->correctionTimer()->fire()) << j;
        // Cells 0 to 2 were found and 8 to 17 are distractors, so only cells 3 to 7 are missed
        // models.
        const bool missed = j >= 3 && j <= 7;
        EXPECT_EQ(beeper.beeps() - beepsBefore, missed ? 1 : 0) << j;
        EXPECT_EQ(w->mark(j)->isVisible(), missed) << j;
        EXPECT_EQ(w->correctionTimer()->interval(), missed ? 1000 : 1) << j;
        // The end-of-round wait starts only with the walk's last tick.
        EXPECT_FALSE(w->endOfRoundTimer()->isActive() && j < kCellCount - 1) << j;
    }
    // Five separate runs of one beep, one per missed model.
    EXPECT_EQ(beeper.runs(), std::vector<int>(5, 1));
    EXPECT_FALSE(w->correctionTimer()->isActive());
    ASSERT_TRUE(w->endOfRoundTimer()->fire());

    // The next round hides the marks; a second lost round starts its walk after the 1 ms left by the first.
    EXPECT_EQ(w->game().roundNumber(), 2);
    EXPECT_FALSE(w->mark(3)->isVisible());
    EXPECT_EQ(w->slot(0)->pictureName(), blankPicture());
    for (int j = 8; j < 13; ++j) {
        w->cell(j)->click();
        fireNextMoveIfPending(w);
    }
    ASSERT_TRUE(w->correctionTimer()->isActive());
    // The new walk's first tick waits only 1 ms, the interval the first walk left.
    EXPECT_EQ(w->correctionTimer()->interval(), 1);
    w->correctionTimer()->fire();
    // That first tick already beeps, raising the count from five to six.
    EXPECT_EQ(beeper.beeps(), 6);
}

TEST_F(GribelTest, FourOutOfFourWithThePrinterOnHandsOffAndPrintsNothing) {
    pim::ScriptedRandom source(gridScript(3, Shapes));
    pim::setRandomSource(&source);
    pim::app().printerOption = 6;
    // With printing on, the game first asks the pupil's first name in an input box.
    dialogs.expect([](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Input);
        EXPECT_EQ(b.text, u("Ecris ton prénom:"));
        EXPECT_EQ(b.title, u("Bonjour !"));
        return u("Léa");
    });
    GameWindow* w = openGame(Shapes);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cell(8)->pictureName(), bankPicture(11));   // same colour, one group up
    EXPECT_EQ(w->cell(9)->pictureName(), bankPicture(19));   // two groups up
    // Each won round puts the model, picture 3, in the next slot up.
    for (int round = 1; round <= 4; ++round) {
        winRound(w);
        EXPECT_EQ(w->slot(round - 1)->pictureName(), bankPicture(3)) << round;
    }
    EXPECT_EQ(w->feedback()->text(), u("Fin de la partie"));
    EXPECT_EQ(w->game().score(), 4);
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    EXPECT_FALSE(anyGameTimerActive(w));
    for (int j = 0; j < kCellCount; ++j)
        EXPECT_FALSE(w->cell(j)->isEnabled());

    // A full score prints no sheet. The result line goes to the ini file instead, and the reward
    // program is started maximized.
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("\"L\xE9" "a\",\"Pr\xE9-Math\xE9matiques: Les Tris\",\"\","
                         "\"Comparer des objets / Trier des objets\",\"Tu tries des formes.\",,6,0,,\r\n"));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_EQ(programs.started()[0].mode, pim::WindowMode::Maximized);
}

TEST_F(GribelTest, AGameWithoutAFirstNameHandsOffNoEarlierName) {
    pim::ScriptedRandom source(gridScript(3, Shapes));
    pim::setRandomSource(&source);
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léa"));
    GameWindow* w = openGame(Shapes);
    ASSERT_NE(w, nullptr);
    // The first game is abandoned after the name is given, so nothing is recorded for it.
    w->abandon();

    // The printer is switched off: the next game asks no name, and its reward names nobody.
    pim::app().printerOption = 0;
    w->rejouerButton()->click();
    for (int round = 1; round <= 4; ++round)
        winRound(w);
    // Only the first game's name dialog was shown.
    EXPECT_EQ(dialogs.shown().size(), 1u);
    // The recorded name field is empty: the earlier game's name is not carried over.
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("\"\",\"Pr\xE9-Math\xE9matiques: Les Tris\",\"\","
                         "\"Comparer des objets / Trier des objets\",\"Tu tries des formes.\",,0,0,,\r\n"));
}

TEST_F(GribelTest, ALostGameWithThePrinterOnPrintsTheSheet) {
    pim::ScriptedRandom source(gridScript(12, Colours));
    pim::setRandomSource(&source);
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léa"));
    GameWindow* w = openGame(Colours);
    ASSERT_NE(w, nullptr);
    // In the colours game every distractor keeps the model's shape.
    for (int j = 8; j < kCellCount; ++j)
        EXPECT_EQ(shapeOf(w->game().cellPicture(j)), shapeOf(12)) << j;
    // Won, lost, won, lost: a score of 2.
    winRound(w);
    loseRound(w);
    winRound(w);
    loseRound(w);
    EXPECT_EQ(w->feedback()->text(), u("Fin de la partie"));
    EXPECT_EQ(w->slot(0)->pictureName(), bankPicture(12));
    // The lost round 2 leaves slot 1 blank.
    EXPECT_EQ(w->slot(1)->pictureName(), blankPicture());
    EXPECT_EQ(w->slot(2)->pictureName(), bankPicture(12));

    // Below a full score the sheet is printed, with no ini file and no reward program.
    ASSERT_EQ(printer.documents().size(), 1u);
    const QString head = u("Léa").leftJustified(28, QLatin1Char(' ')) + pim::ResultsSheet::dateText(QDate::currentDate());
    const QStringList expected = {QString(), head, QString(), u("Pré-Mathématiques: Les Tris"), QString(), QString(),
                                  u("Comparer des objets / Trier des objets"), QString(), u("Tu tries des couleurs."),
                                  QString(), QString(), u("Tu as réussi 2 fois sur 4."), u("----"), u("**"), u("----")};
    EXPECT_EQ(printer.documents()[0].lines(), expected);
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_TRUE(programs.started().empty());
}

TEST_F(GribelTest, AnAbandonOrAnEmptyFirstNameRecordsAndPrintsNothing) {
    const QString file = tempPath(u("classe.grb"));
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Léa"), 1, 2, 3, 1}}));
    const QByteArray before = readBytes(file);

    // roundsBeforeAbandon −1 means abandoning during the walk of a lost first round. Otherwise it
    // counts the rounds won before one more model click and the abandon.
    struct Case { const char* what; int tracking; bool emptyName; int roundsBeforeAbandon; };
    const Case cases[] = {
        {"empty first name, printer on", 0, true, 0},
        {"empty first name, tracking on", 1, true, 0},
        {"abandoned in the first round, printer and tracking on", 1, false, 0},
        {"abandoned during the correction of a lost round", 1, false, -1},
        {"abandoned after three won rounds", 1, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from closed windows and cleared printer and program records, so earlier
        // cases leave nothing behind.
        pim::test::closeAllWindows();
        printer.clear();
        programs.clear();
        pim::app().printerOption = 6;
        pim::app().trackingOption = c.tracking;
        // With tracking on, the evaluation file is asked for first, then the name.
        if (c.tracking)
            dialogs.expectFile(file);
        dialogs.expectInput(c.emptyName ? QString() : u("Léa"));
        GameWindow* w = openGame(Shapes);
        ASSERT_NE(w, nullptr);
        if (!c.emptyName) {
            for (int r = 0; r < c.roundsBeforeAbandon; ++r)
                winRound(w);
            if (c.roundsBeforeAbandon < 0) {
                int wrong = 0;
                for (int j = 0; j < kCellCount && wrong < kErrorsToLose; ++j)
                    if (!w->game().isCorrect(j)) {
                        w->cell(j)->click();
                        ++wrong;
                        fireNextMoveIfPending(w);
                    }
                // One tick of the walk runs, and the walk is still active when the game is
                // abandoned.
                ASSERT_TRUE(w->correctionTimer()->fire());
                EXPECT_TRUE(w->correctionTimer()->isActive());
            } else {
                // A click leaves the next-move pause pending when the game is abandoned.
                for (int j = 0; j < kCellCount; ++j)
                    if (w->game().isCorrect(j)) {
                        w->cell(j)->click();
                        break;
                    }
                EXPECT_TRUE(w->nextMoveTimer()->isActive());
            }
            // Abandoned through the menu bar action rather than by calling abandon directly.
            w->action(u("Abandonner"))->trigger();
        }
        EXPECT_EQ(w->feedback()->text(), u("Abandon"));
        EXPECT_TRUE(w->game().abandoned());
        EXPECT_TRUE(w->rejouerButton()->isVisible());
        EXPECT_FALSE(anyGameTimerActive(w));
        // fire() reports false: the end-of-round timer is stopped and cannot act.
        EXPECT_FALSE(w->endOfRoundTimer()->fire());
        for (int j = 0; j < kCellCount; ++j)
            EXPECT_FALSE(w->cell(j)->isEnabled());
        EXPECT_TRUE(printer.documents().empty());
        EXPECT_TRUE(programs.started().empty());
        EXPECT_FALSE(QFile::exists(iniPath()));
        // The evaluation file is left byte for byte as it was.
        EXPECT_EQ(readBytes(file), before);
    }
}

TEST_F(GribelTest, ATrackedGameFromTheFileToTheReward) {
    const QString file = tempPath(u("classe.grb"));
    // Three records of a name and four numbers; the name typed below matches the second one.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 1, 2, 3, 1}, {u("Léa"), 1, 3, 5, 3}, {u("Zoé"), 3, 4, 9, 6}}));
    pim::ScriptedRandom source(gridScript(9, Colours));
    pim::setRandomSource(&source);
    pim::app().trackingOption = 1;

    // The menu in tracking mode: the buttons hidden, the label opens the game.
    dialogs.expectMessage(pim::MessageAnswer::Yes);
    pim::openMenuWindow();
    auto* menu = findWindow<gribel::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label()->text(), u("Cliquez ici pour jouer"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(menu->gameButton(i)->isVisible());

    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Open);
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.grb"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.grb|*.grb"));
        return tempPath(u("classe"));   // the extension is forced
    });
    dialogs.expectInput(u("Lucas"));   // not in the file: asked again
    // Matched against the second record despite the different case.
    dialogs.expectInput(u("léa"));
    menu->label()->clicked();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pim::app().evalPath, file);
    // Three games won: the colours game is proposed.
    EXPECT_EQ(w->game().kind(), Colours);
    // The instruction sound follows the proposed kind.
    EXPECT_EQ(sound.fileNames().value(0), u("gribcoul.wav"));

    for (int round = 0; round < kRounds; ++round)
        winRound(w);
    EXPECT_EQ(w->game().score(), 4);

    const pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.records.size(), 3u);
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 1, 2, 3, 1}));
    // A four-out-of-four raises each number of the matched record by one, so 1, 3, 5, 3 becomes 2,
    // 4, 6, 4; the other records are untouched.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 2, 4, 6, 4}));
    EXPECT_EQ(back.records[2], (pim::EvalRecord{u("Zoé"), 3, 4, 9, 6}));
    // The in-memory pupil list holds the record just saved.
    EXPECT_EQ(pim::app().pupils.records[1], back.records[1]);
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("\"l\xE9" "a\",\"Pr\xE9-Math\xE9matiques: Les Tris\",\"\","
                         "\"Comparer des objets / Trier des objets\",\"Tu tries des couleurs.\",,0,1,6,4\r\n"));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));

    // "&Rejouer" with the printer on: the name again, and four games won now call for shapes and colours.
    pim::app().printerOption = 6;
    // Another case of the same name matches too; its successes, now 4, propose shapes and colours.
    dialogs.expectInput(u("LÉA"));
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().kind(), ShapesAndColours);
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_EQ(sound.fileNames().last(), u("gribcofo.wav"));
    loseRound(w);
    for (int round = 1; round < kRounds; ++round)
        winRound(w);
    const pim::EvalReadResult after = pim::readEvaluationFile(file);
    ASSERT_TRUE(after.ok);
    // Three out of four: the record becomes 3, 3, 7, 4. The successes stay at 4, and the passages,
    // shown as 7 on the sheet, rise by one.
    EXPECT_EQ(after.records[1], (pim::EvalRecord{u("Léa"), 3, 3, 7, 4}));
    // No second reward program: only the earlier full score started one.
    EXPECT_EQ(programs.started().size(), 1u);
    // Three out of four: the sheet, with the numbers of the record just saved.
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    // The sheet's head uses the name as typed this time.
    EXPECT_TRUE(lines.value(1).startsWith(u("LÉA ")));
    EXPECT_EQ(lines.mid(8, 6), (QStringList{u("Tu tries des formes et des couleurs."), u("Nombre de passages à ce jeu : 7"),
                                            u("Nombre de réussites à ce jeu: 4"), QString(), QString(),
                                            u("Tu as réussi 3 fois sur 4.")}));
}

// ---- The menu window ----

TEST_F(GribelTest, TheMenuOpensTheChosenGameAndItsHelpWindows) {
    pim::openMenuWindow();
    QPointer<gribel::MenuWindow> menu = findWindow<gribel::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Gribel Pimelo pour Windows"));
    EXPECT_EQ(menu->label()->text(), u("Menu:"));
    EXPECT_EQ(menu->label()->font().pointSizeF(), 13.5);
    const QString captions[3] = {u("&Formes"), u("&Couleurs"), u("Formes &et Couleurs")};
    for (int i = 0; i < 3; ++i) {
        auto* b = menu->findChild<QPushButton*>(QStringLiteral("Commande1(%1)").arg(i));
        ASSERT_EQ(b, menu->gameButton(i));
        EXPECT_EQ(b->text(), captions[i]);
        EXPECT_TRUE(b->isVisible());
        EXPECT_TRUE(b->font().bold());
    }
    EXPECT_EQ(menu->action(u("Parametres"))->text(), u("&Paramétrage de jeu"));
    EXPECT_EQ(menu->action(u("APropos"))->text(), u("A &propos de"));

    // The tracking information, with this program's progression in magenta.
    menu->action(u("Suivi"))->trigger();
    auto* info = findWindow<pim::TrackingInfoWindow>();
    ASSERT_NE(info, nullptr);
    const auto& lines = info->page()->lines();
    // Finds the progression line by its text; the heading must come just before it and the level
    // rule just after.
    const auto progression = std::find_if(lines.begin(), lines.end(), [](const pim::TextLine& l) {
        return l.text == u("Jeu des formes puis des couleurs puis des formes et des couleurs.");
    });
    ASSERT_NE(progression, lines.end());
    EXPECT_EQ((progression - 1)->text, u("Progression adoptée :"));
    // Magenta, because progressionInMagenta returns true.
    EXPECT_EQ(progression->color, QColor(255, 0, 255));
    EXPECT_EQ((progression + 1)->text, u("Le changement de niveau se fait toutes les deux réussites."));
    info->unload();

    // The rules and the about text.
    menu->action(u("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("Aide "));
    EXPECT_EQ(rules->page()->texts(), rulesLines());
    EXPECT_EQ(rules->action(u("Retour"))->text(), u("&Quitter"));
    EXPECT_EQ(rules->action(u("Imprimer"))->text(), u("&Imprimer"));
    // Printing the rules records one document.
    rules->action(u("Imprimer"))->trigger();
    EXPECT_EQ(printer.documents().size(), 1u);
    rules->action(u("Retour"))->trigger();
    // Lets the closed rules window go before the about text opens in a new one.
    QApplication::processEvents();
    menu->action(u("APropos"))->trigger();
    rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->page()->texts().value(0), u("GRIBEL pour Windows Version 2004 32bits"));
    rules->unload();

    menu->gameButton(2)->click();
    QApplication::processEvents();
    // Opening a game hides or deletes the menu.
    EXPECT_TRUE(menu.isNull() || !menu->isVisible());
    auto* game = findWindow<GameWindow>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->game().kind(), ShapesAndColours);
    EXPECT_EQ(choice().gameKind, ShapesAndColours);

    // "&Menu" goes back, with the game's timers stopped.
    game->abandon();
    game->menuButton()->click();
    QApplication::processEvents();
    EXPECT_NE(findWindow<gribel::MenuWindow>(), nullptr);
}

TEST_F(GribelTest, LeavingTrackingModeFromTheSettingsGivesTheGamesBack) {
    // Both OK with tracking unticked and Cancel must leave tracking off and give the game buttons
    // back.
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "Annuler" : "OK");
        pim::app().trackingOption = 1;
        dialogs.expectMessage(pim::MessageAnswer::Yes);   // stay in tracking mode
        pim::openMenuWindow();
        QPointer<gribel::MenuWindow> menu = findWindow<gribel::MenuWindow>();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->label()->text(), u("Cliquez ici pour jouer"));
        ASSERT_TRUE(menu->gameButton(0)->isHidden());

        menu->action(u("Parametres"))->trigger();
        auto* options = findWindow<pim::OptionsWindow>();
        ASSERT_NE(options, nullptr);
        if (cancel) {
            // Even Cancel ends tracking mode here.
            options->cancelButton()->click();
        } else {
            options->trackingBox()->click();
            options->okButton()->click();
        }
        QApplication::processEvents();
        EXPECT_EQ(pim::app().trackingOption, 0);
        ASSERT_FALSE(menu.isNull());
        EXPECT_EQ(menu->label()->text(), u("Menu:"));
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(menu->gameButton(i)->isVisible()) << i;
            EXPECT_TRUE(menu->gameButton(i)->isEnabled()) << i;
        }
        EXPECT_EQ(findWindow<GameWindow>(), nullptr);
        menu->unload();
        QApplication::processEvents();
    }
}
