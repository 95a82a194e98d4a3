// Pavelin: the settings from the menu and from a pupil's record, the draw of the model, the judging of
// each painted cell (cells that do not answer before a colour, once right, or after the end), the end
// of a game (hand-off, results sheet, nothing after an abandon), and games driven through the windows.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "doubles.h"
#include "evaluation_files.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <cmath>

using namespace pavelin;
using pim::test::ShownBox;
using pim::test::findWindow;
using pim::test::readBytes;
using pim::test::u;

namespace {

// The reals that make the model's cells these colours among n.
std::vector<double> modelOf(std::initializer_list<int> colours, int n) {
    // Each colour c becomes pim::valueFor(c, n), the real that the scripted source hands to the
    // draw, so the model comes out as the listed colours in order.
    std::vector<double> out;
    for (int c : colours)
        out.push_back(pim::valueFor(c, n));
    return out;
}

// Every test gets the activity's name, its two window factories and picture registration; SetUp
// resets the shared settings so that one test's choices never carry into the next.
class PavelinTest : public pim::test::ActivityTest {
protected:
    PavelinTest()
        : ActivityTest({QStringLiteral("pavelin"), [] { return new pavelin::MenuWindow; },
                        [] { return new pavelin::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        settings() = Settings{};
    }

    // The shared settings are set before the shell opens the game window, which reads them; the
    // window found is returned, or null if none opened.
    GameWindow* openGame(const Settings& s) {
        settings() = s;
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }

    // Chooses the model's colour of cell j and paints it (right), or another colour (wrong).
    static void paint(GameWindow* w, int j, bool right) {
        const int want = w->game().model(j);
        // The wrong colour is the next one, wrapping past highestColour: with base colours
        // (highest 3) a model 3 gives 0 and a model 1 gives 2.
        const int colour = right ? want : (want + 1) % (w->game().gameSettings().highestColour() + 1);
        // The palette is clicked before the cell because a cell answers nothing until a colour has
        // been chosen.
        w->paletteSquare(colour)->click();
        w->answerCell(j)->click();
    }
};

// ---- Rules ----

TEST_F(PavelinTest, SettingsGiveCellsColoursAndErrorsAllowed) {
    struct Case { int lines; int last; int errors; };
    // Each row gives lines, last cell index (lines × 5 − 1) and errors allowed; for example 3
    // lines give cells 0 to 14 and 6 errors.
    const Case cases[] = {{1, 4, 3}, {2, 9, 5}, {3, 14, 6}, {4, 19, 8}, {5, 24, 10}};
    for (const Case& c : cases) {
        const Settings s{c.lines, false};
        EXPECT_EQ(s.lastCell(), c.last) << c.lines;
        EXPECT_EQ(s.errorsAllowed(), c.errors) << c.lines;
    }
    // The highest colour index is 3 for the four base colours and 7 for eight colours.
    EXPECT_EQ((Settings{1, false}.highestColour()), 3);
    EXPECT_EQ((Settings{1, true}.highestColour()), 7);
    EXPECT_EQ(Settings{}.coloursText(), u("Le rouge, le jaune, le bleu et le vert."));
    EXPECT_EQ((Settings{1, true}.coloursText()), u("Du rouge,jaune,bleu,vert,blanc,rose,bleu clair et orange."));
    EXPECT_EQ(paletteColour(7), QColor(255, 128, 0));
    EXPECT_EQ(paletteColour(6), QColor(0, 255, 255));
}

TEST_F(PavelinTest, TheLevelTableFollowsTheSuccessesAndBringsOddValuesIntoRange) {
    struct Case { double successes; int lines; bool eight; };
    // Successes 0 to 4 give 1 to 5 lines of base colours, 5 to 8 give 2 to 5 lines of eight
    // colours; 12, −3 and NaN land on the ends, and 2.7 gets the level of 2.
    const Case cases[] = {{0, 1, false}, {1, 2, false}, {4, 5, false}, {5, 2, true}, {6, 3, true},
                          {7, 4, true},  {8, 5, true},  {12, 5, true}, {-3, 1, false}, {NAN, 1, false}, {2.7, 3, false}};
    for (const Case& c : cases)
        EXPECT_EQ(levelForSuccesses(c.successes), (Settings{c.lines, c.eight})) << c.successes;
    // Nine successes stay at the top level, five lines, with ten errors allowed.
    EXPECT_EQ(levelForSuccesses(9).errorsAllowed(), 10);
}

TEST_F(PavelinTest, TheModelIsDrawnAmongTheChosenColoursRepeatsAllowed) {
    // Base colours: Int(4 × Rnd); a single colour everywhere is a legal model.
    pim::ScriptedRandom scripted(modelOf({2, 2, 2, 2, 2}, 4));
    pim::setRandomSource(&scripted);
    Game g;
    g.start(Settings{1, false});
    g.drawModel();
    // One real is used per cell, five for one line.
    EXPECT_EQ(scripted.used(), 5);
    for (int j = 0; j < 5; ++j)
        EXPECT_EQ(g.model(j), 2) << j;

    // Eight colours on two lines: Int(8 × Rnd), orange included.
    pim::ScriptedRandom eight(modelOf({7, 0, 5, 6, 4, 3, 2, 1, 7, 7}, 8));
    pim::setRandomSource(&eight);
    g.start(Settings{2, true});
    g.drawModel();
    EXPECT_EQ(eight.used(), 10);
    EXPECT_EQ(g.model(0), 7);
    EXPECT_EQ(g.model(2), 5);
    EXPECT_EQ(g.model(9), 7);

    // A seeded source keeps every cell within the base colours.
    pim::setRandomSource(&random);
    g.start(Settings{5, false});
    g.drawModel();
    for (int j = 0; j < 25; ++j)
        EXPECT_TRUE(g.model(j) >= 0 && g.model(j) <= 3) << j;
}

TEST_F(PavelinTest, CellsAnswerOnlyWithAColourWhileNotRightAndBeforeTheEnd) {
    pim::ScriptedRandom scripted(modelOf({0, 1, 2, 3, 0}, 4));
    pim::setRandomSource(&scripted);
    Game g;
    g.start(Settings{1, false});
    g.drawModel();
    // selectColour refuses before showAnswer, and showAnswer must succeed before any cell answers.
    EXPECT_FALSE(g.selectColour(0)) << "the palette waits for the answer grid";
    ASSERT_TRUE(g.showAnswer());
    EXPECT_EQ(g.paint(0), Game::Answer::Ignored) << "no colour chosen yet";
    EXPECT_FALSE(g.selectColour(4)) << "pink is not a base colour";
    ASSERT_TRUE(g.selectColour(0));
    EXPECT_EQ(g.paint(0), Game::Answer::Right);
    EXPECT_EQ(g.paint(4), Game::Answer::Ignored) << "the turn is decided until '?' comes back";
    // nextStep reopens the turn and moves step from 1 to 2.
    ASSERT_TRUE(g.nextStep());
    EXPECT_EQ(g.step(), 2);
    // A cell painted right does not count twice: four clicks on it cannot win the game.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(g.paint(0), Game::Answer::Ignored);
    EXPECT_EQ(g.rightCells(), 1);
    EXPECT_EQ(g.errors(), 0);

    // Two errors are tolerated; the third loses.
    for (int e = 1; e <= 3; ++e) {
        ASSERT_TRUE(g.selectColour(3));
        EXPECT_EQ(g.paint(1), Game::Answer::Wrong);
        EXPECT_EQ(g.errors(), e);
        EXPECT_EQ(g.over(), e == 3) << e;
        if (e < 3) {
            ASSERT_TRUE(g.nextStep());
        }
    }
    EXPECT_TRUE(g.lost());
    EXPECT_FALSE(g.won());
    EXPECT_EQ(g.resultWord(), u("échoué."));
    // After the end nothing answers, nothing can turn the loss into a win.
    EXPECT_FALSE(g.nextStep());
    EXPECT_FALSE(g.selectColour(1));
    for (int j = 1; j < 5; ++j)
        EXPECT_EQ(g.paint(j), Game::Answer::Ignored);
    EXPECT_EQ(g.resultWord(), u("échoué."));
    g.abandon();
    EXPECT_FALSE(g.abandoned()) << "a game already lost stays lost";
}

TEST_F(PavelinTest, EveryCellRightWinsAndAnAbandonIsNeitherWonNorLost) {
    pim::ScriptedRandom scripted(modelOf({1, 1, 3, 0, 2}, 4));
    pim::setRandomSource(&scripted);
    Game g;
    g.start(Settings{1, false});
    g.drawModel();
    g.showAnswer();
    // Cells painted out of order still win; cell 2 is last and ends the game, so nextStep is not
    // called after it.
    const int order[] = {4, 0, 3, 1, 2};
    for (int j : order) {
        ASSERT_TRUE(g.selectColour(g.model(j)));
        ASSERT_EQ(g.paint(j), Game::Answer::Right) << j;
        if (j != 2) {
            ASSERT_TRUE(g.nextStep());
        }
    }
    EXPECT_TRUE(g.won());
    EXPECT_EQ(g.resultWord(), u("réussi."));

    // start resets the finished game; an abandon right after the draw, before showAnswer, gives
    // "abandonné.".
    g.start(Settings{1, false});
    g.drawModel();
    g.abandon();
    EXPECT_TRUE(g.abandoned());
    EXPECT_FALSE(g.won());
    EXPECT_FALSE(g.lost());
    EXPECT_EQ(g.resultWord(), u("abandonné."));
}

TEST_F(PavelinTest, TheHandOffAndTheSheetSayTheGamePlayed) {
    pim::HandOff h = handOff(Settings{2, true});
    h.name = u("Léo");
    // The expected bytes are Latin-1 and end in CR LF; the line gives the name, the game, 10 cells
    // for two lines, the eight colours and 5 errors.
    EXPECT_EQ(pim::handOffLine(h),
              QByteArray("\"L\xE9o\",\"Pr\xE9-Lecture : \",\"Pavelin\","
                         "\"Tu dois reproduire une mosa\xEFque de  10 cases de couleurs. \","
                         "\"Tu joues avec :Du rouge,jaune,bleu,vert,blanc,rose,bleu clair et orange.\","
                         "\"Tu as droit \xE0  5 erreurs.\",0,0,,\r\n"));

    SheetData d;
    d.pupil.name = u("Léo");
    // The date is printed as day, month and year separated by spaces.
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(16, 45));
    d.settings = Settings{1, false};
    d.resultWord = u("échoué.");
    d.errors = 3;
    d.rightCells = 2;
    d.pupil.passages = 4;
    d.pupil.successes = 1;
    const QStringList lines = resultsSheet(d).lines();
    const QStringList expected = {u("Léo"), u("05 03 2004"), QString(), u("Pré-lecture: Pavelin"), QString(), QString(),
                                  u("Tu dois reproduire une mosaïque de 5 carreaux de couleurs. "), QString(),
                                  u("Tu joues avec: Le rouge, le jaune, le bleu et le vert."),
                                  u("Tu as droit à 3 erreurs."), u("Nombre de passages à ce jeu : 4"),
                                  u("Nombre de réussites à ce jeu: 1"), QString(), u("Tu as échoué."),
                                  u("Tu as fait 3 erreurs.")};
    // After the fixed lines come at least six more: a blank, the hyphen rule, the star row and a
    // closing rule, here five hyphens and two stars to match the five cells and two right cells.
    ASSERT_GE(lines.size(), expected.size() + 6);
    EXPECT_EQ(lines.mid(0, expected.size()), expected);
    const QStringList bar = lines.mid(expected.size());
    EXPECT_EQ(bar[0], QString());
    EXPECT_EQ(bar[1].trimmed(), u("-----"));
    EXPECT_EQ(bar[3].trimmed(), u("**"));
    EXPECT_EQ(bar[5].trimmed(), u("-----"));

    // A single error is written in the singular.
    d.errors = 1;
    EXPECT_TRUE(resultsSheet(d).lines().contains(u("Tu as fait 1 erreur.")));
}

// ---- The windows ----

TEST_F(PavelinTest, FromTheMenuAGameIsWonCellByCellAndHandsOff) {
    pim::openMenuWindow();
    auto* menu = findWindow<pavelin::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // The menu opens at the lines step, with the colour buttons still hidden.
    EXPECT_EQ(menu->label()->text(), u("Choisir le nombre de lignes:"));
    EXPECT_EQ(menu->linesButton(0)->text(), u("&1 ligne"));
    EXPECT_FALSE(menu->coloursButton(0)->isVisible());
    menu->linesButton(1)->click();
    EXPECT_EQ(menu->label()->text(), u("Choisir les couleurs:"));
    EXPECT_FALSE(menu->linesButton(1)->isVisible());
    EXPECT_EQ(menu->coloursButton(1)->text(), u("8 C&ouleurs"));
    // The source is set before the click that opens the game window, so these ten reals make the
    // model of two lines of eight colours.
    pim::ScriptedRandom scripted(modelOf({0, 1, 2, 3, 4, 5, 6, 7, 7, 0}, 8));
    pim::setRandomSource(&scripted);
    menu->coloursButton(1)->click();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    // Opening the game closes the menu window.
    EXPECT_EQ(findWindow<pavelin::MenuWindow>(), nullptr);
    EXPECT_EQ(w->game().gameSettings(), (Settings{2, true}));

    // The model alone for two seconds.
    EXPECT_TRUE(w->modelPanel()->isVisible());
    EXPECT_TRUE(w->modelCell(9)->isVisible());
    // Only lines × 5 cells show: cell 9 is the last of two lines and cell 10 stays hidden.
    EXPECT_FALSE(w->modelCell(10)->isVisible());
    EXPECT_TRUE(w->modelPanel()->geometry().contains(w->modelCell(9)->geometry()));
    EXPECT_LT(w->modelPanel()->geometry().bottom(), w->modelCell(10)->geometry().top()) << "two lines covered";
    EXPECT_TRUE(w->answerPanel()->geometry().contains(w->answerCell(0)->geometry()));
    EXPECT_FALSE(w->answerPanel()->isVisible());
    EXPECT_FALSE(w->answerCell(0)->isVisible());
    EXPECT_FALSE(w->paletteSquare(0)->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    // The model is shown alone for 2000 ms; firing the show timer brings up the answer grid, the
    // palette and the abandon button.
    EXPECT_EQ(w->showTimer()->interval(), 2000);
    ASSERT_TRUE(w->showTimer()->fire());
    EXPECT_TRUE(w->modelCell(0)->isVisible()) << "the model stays";
    EXPECT_TRUE(w->answerPanel()->isVisible());
    EXPECT_TRUE(w->answerCell(9)->isVisible());
    EXPECT_FALSE(w->answerCell(10)->isVisible());
    EXPECT_TRUE(w->paletteSquare(7)->isVisible());
    EXPECT_TRUE(w->abandonButton()->isVisible());
    EXPECT_EQ(w->label()->text(), u("?"));
    // Answer cells stay disabled until a palette square is clicked.
    EXPECT_FALSE(w->answerCell(0)->isEnabled()) << "no colour chosen yet";

    // The ear: the instruction heard to its end, the ear rests four seconds.
    w->ear()->click();
    ASSERT_EQ(sound.fileNames(), QStringList{u("pave.wav")});
    EXPECT_TRUE(sound.played()[0].wait);
    // The instruction plays to its end, and the ear's timer is set to 4000 ms.
    EXPECT_EQ(w->minson()->interval(), 4000);

    // The pencil marks the colour chosen, and only it.
    w->paletteSquare(3)->click();
    EXPECT_EQ(w->paletteSquare(3)->pictureName(), pencilPicture());
    w->paletteSquare(0)->click();
    EXPECT_TRUE(w->paletteSquare(3)->pictureName().isEmpty());
    EXPECT_EQ(w->paletteSquare(0)->pictureName(), pencilPicture());

    // Each right paint disables its cell and shows "Bravo" while the palette is off; firing the
    // next timer brings "?" back, except after the tenth cell, which ends the game.
    for (int j = 0; j < 10; ++j) {
        paint(w, j, true);
        EXPECT_EQ(w->answerCell(j)->isEnabled(), false) << j;
        if (j < 9) {
            EXPECT_EQ(w->label()->text(), u("Bravo"));
            EXPECT_FALSE(w->paletteSquare(0)->isEnabled()) << "nothing answers during the second";
            ASSERT_TRUE(w->nextTimer()->fire());
            EXPECT_EQ(w->label()->text(), u("?"));
        }
    }
    EXPECT_TRUE(w->game().won());
    EXPECT_EQ(w->label()->text(), u("Fin de la partie:Tu as réussi!"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_FALSE(w->paletteSquare(0)->isVisible());
    EXPECT_FALSE(w->nextTimer()->isActive());
    // The hand-off line is written with an empty name because no pupil name was asked, and
    // felicio.exe is started; nothing is printed and no dialog is shown.
    EXPECT_EQ(readBytes(iniPath()), QByteArray("\"\",\"Pr\xE9-Lecture : \",\"Pavelin\","
                                               "\"Tu dois reproduire une mosa\xEFque de  10 cases de couleurs. \","
                                               "\"Tu joues avec :Du rouge,jaune,bleu,vert,blanc,rose,bleu clair et orange.\","
                                               "\"Tu as droit \xE0  5 erreurs.\",0,0,,\r\n"));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(dialogs.shown().empty());

    w->menuButton()->click();
    EXPECT_NE(findWindow<pavelin::MenuWindow>(), nullptr);
}

TEST_F(PavelinTest, TheThirdErrorOfOneLineLosesPrintsAndLaterClicksChangeNothing) {
    // With printer option 6 the name is asked at the start ("Tom" is given) and the results sheet
    // is printed when the game ends.
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Tom"));
    pim::ScriptedRandom scripted(modelOf({0, 0, 1, 2, 3}, 4));
    pim::setRandomSource(&scripted);
    GameWindow* w = openGame(Settings{1, false});
    ASSERT_NE(w, nullptr);
    w->showTimer()->fire();
    // With base colours the palette stops at square 3.
    EXPECT_FALSE(w->paletteSquare(4)->isVisible()) << "base colours only";
    paint(w, 0, true);
    w->nextTimer()->fire();
    // A right cell clicked again, even with another colour, answers nothing.
    w->paletteSquare(3)->click();
    EXPECT_FALSE(w->answerCell(0)->isEnabled());
    w->answerCell(0)->click();
    EXPECT_EQ(w->game().errors(), 0);
    EXPECT_EQ(beeper.beeps(), 0);
    for (int e = 1; e <= 3; ++e) {
        // Each wrong paint beeps once; after the first two the label says "Erreur!" until the next
        // timer fires.
        paint(w, 2, false);
        EXPECT_EQ(beeper.beeps(), e);
        if (e < 3) {
            EXPECT_EQ(w->label()->text(), u("Erreur!"));
            ASSERT_TRUE(w->nextTimer()->fire());
        }
    }
    // The loss message starts with a lower-case "tu", unlike the win message.
    EXPECT_EQ(w->label()->text(), u("Fin de la partie:tu as échoué!"));
    EXPECT_FALSE(w->nextTimer()->isActive());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_EQ(lines.value(0), u("Tom"));
    EXPECT_TRUE(lines.contains(u("Tu as échoué.")));
    EXPECT_TRUE(lines.contains(u("Tu as fait 3 erreurs.")));

    // Clicks after the loss (the cells are still on screen) never reach "réussi.".
    for (int j = 0; j < 5; ++j) {
        w->paletteSquare(w->game().model(j))->click();
        w->answerCell(j)->click();
    }
    EXPECT_FALSE(w->game().won());
    EXPECT_EQ(w->game().rightCells(), 1);
    // A loss starts no program and writes no hand-off file.
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_EQ(printer.documents().size(), 1u);
}

TEST_F(PavelinTest, AnAbandonStopsTheTimersAndLeavesNothingBehind) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Zoé"));
    GameWindow* w = openGame(Settings{3, false});
    ASSERT_NE(w, nullptr);
    w->showTimer()->fire();
    // A wrong paint starts the next timer, and the abandon that follows has to stop it.
    paint(w, 0, false);
    ASSERT_TRUE(w->nextTimer()->isActive());
    w->abandonButton()->click();
    EXPECT_EQ(w->label()->text(), u("Abandon"));
    EXPECT_FALSE(w->nextTimer()->isActive());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    // Right colours painted after the abandon must leave the game abandoned, with nothing printed,
    // started or written.
    for (int j = 0; j < 15; ++j) {
        w->paletteSquare(w->game().model(j))->click();
        w->answerCell(j)->click();
    }
    EXPECT_TRUE(w->game().abandoned());
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(QFile::exists(iniPath()));

    // "&Rejouer" asks the name again; an empty name abandons before the model.
    dialogs.expectInput(QString());
    w->rejouerButton()->click();
    EXPECT_TRUE(w->game().abandoned());
    EXPECT_FALSE(w->showTimer()->isActive());
    EXPECT_FALSE(w->modelCell(0)->isVisible());
    EXPECT_TRUE(printer.documents().empty());
}

TEST_F(PavelinTest, AFailedHandOffSaysTheFileIsMissing) {
    // With felicio.exe missing, the win's hand-off fails and exactly one "Fichier introuvable" box
    // titled "Erreur" is shown.
    programs.setMissing({u("felicio.exe")});
    pim::ScriptedRandom scripted(modelOf({1, 1, 1, 1, 1}, 4));
    pim::setRandomSource(&scripted);
    GameWindow* w = openGame(Settings{1, false});
    ASSERT_NE(w, nullptr);
    w->showTimer()->fire();
    dialogs.expect([](const ShownBox& b) {
        EXPECT_EQ(b.text, u("Fichier introuvable"));
        EXPECT_EQ(b.title, u("Erreur"));
        return QString();
    });
    for (int j = 0; j < 5; ++j) {
        paint(w, j, true);
        w->nextTimer()->fire();
    }
    EXPECT_TRUE(w->game().won());
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

TEST_F(PavelinTest, ATrackedPupilPlaysHisLevelAndTheRecordIsWrittenBack) {
    const QString file = tempPath(u("classe.pvl"));
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 1, 2, 3, 1}, {u("Léa"), 8, 20, 9, 8}, {u("Max"), 4, 3, 5, 4}}));
    // Tracking option 1 and a Yes to the opening question put the menu in tracking mode: its label
    // starts the game and the line buttons stay hidden.
    pim::app().trackingOption = 1;
    dialogs.expectMessage(pim::MessageAnswer::Yes);
    pim::openMenuWindow();
    auto* menu = findWindow<pavelin::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label()->text(), u("Cliquez ici pour jouer"));
    EXPECT_FALSE(menu->linesButton(0)->isVisible());
    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.pvl"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.pvl)|*.pvl"));
        // The dialog answers with a path that has no extension, yet classe.pvl is the file that is
        // read.
        return tempPath(u("classe"));
    });
    // The typed "léa" finds the record "Léa", whatever the case.
    dialogs.expectInput(u("léa"));
    menu->label()->clicked();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    // Eight successes: five lines of eight colours, ten errors allowed; the tenth error loses.
    EXPECT_EQ(w->game().gameSettings(), (Settings{5, true}));
    w->showTimer()->fire();
    EXPECT_TRUE(w->answerCell(24)->isVisible());
    EXPECT_TRUE(w->paletteSquare(7)->isVisible());
    paint(w, 0, true);
    w->nextTimer()->fire();
    // One line painted wrong ten times, with nextTimer fired after the first nine only, because
    // the tenth error ends the game.
    for (int e = 1; e <= 10; ++e) {
        paint(w, 1, false);
        if (e < 10) {
            ASSERT_TRUE(w->nextTimer()->fire()) << e;
        }
    }
    EXPECT_TRUE(w->game().lost());
    pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 1, 2, 3, 1}));
    // Léa's record keeps 8 successes after the loss; its second field becomes 1, her single right
    // cell, and its third goes from 9 to 10; Paul's record is left untouched.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 8, 1, 10, 8}));

    // Max, four successes: five lines of base colours; his win makes five, level 5, and hands off.
    dialogs.expectInput(u("Max"));
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().gameSettings(), (Settings{5, false}));
    w->showTimer()->fire();
    for (int j = 0; j < 25; ++j) {
        paint(w, j, true);
        w->nextTimer()->fire();
    }
    ASSERT_TRUE(w->game().won());
    back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.records[2], (pim::EvalRecord{u("Max"), 5, 25, 6, 5}));
    // The hand-off written for a tracked pupil begins with his name and ends with the fields
    // shown.
    EXPECT_TRUE(readBytes(iniPath()).endsWith(QByteArray(",0,1,6,5\r\n")));
    EXPECT_TRUE(readBytes(iniPath()).startsWith(QByteArray("\"Max\",")));
}

TEST_F(PavelinTest, TheRulesShowTheirHeadingsAndPrintUnderABannerWithinThePage) {
    pim::openMenuWindow();
    auto* menu = findWindow<pavelin::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(QStringLiteral("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("Pavelin"));
    // The four headings, in their order, blue and larger; every other line plain black.
    QStringList headings;
    for (const pim::TextLine& l : rules->page()->lines()) {
        if (l.bold)
            headings << l.text;
        // Heading lines are bold, 12 points and dark blue; every other line is plain black at 10
        // points.
        EXPECT_EQ(l.color, l.bold ? QColor(0, 0, 160) : QColor(Qt::black)) << l.text.toStdString();
        EXPECT_EQ(l.points, l.bold ? 12.0 : 10.0) << l.text.toStdString();
    }
    EXPECT_EQ(headings, (QStringList{u("PAVELIN"), u("OBJECTIFS:"), u("QUE DEVEZ-VOUS FAIRE?"), u("COMMENT FAIRE?")}));
    EXPECT_EQ(rules->page()->texts(), rulesLines());

    rules->action(QStringLiteral("Imprimer"))->trigger();
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    // The banner of hashes printed at 12 points spans the page without wrapping; between its two
    // rows, the about lines that are not empty.
    const QString banner = pim::pageWideRule(QLatin1Char('#'), QStringLiteral("MS Sans Serif"), 12);
    // The printed banner has between 20 and 60 hashes.
    EXPECT_LT(banner.size(), 60);
    EXPECT_GT(banner.size(), 20);
    QStringList about = aboutLines();
    about.removeAll(QString());
    // The print holds the non-empty about lines, two banners, one blank line, then all the rules
    // lines.
    ASSERT_EQ(lines.size(), about.size() + 3 + rulesLines().size());
    EXPECT_EQ(lines[0], banner);
    EXPECT_EQ(lines.mid(1, about.size()), about);
    EXPECT_EQ(lines[about.size() + 1], banner);
    EXPECT_TRUE(lines[about.size() + 2].isEmpty());
    EXPECT_EQ(lines.mid(about.size() + 3), rulesLines());
}

TEST_F(PavelinTest, ThePicturesAreDrawnAndEverySoundIsInstalled) {
    // The pencil shows dark on the lightest squares of the palette.
    const QImage pencil = pim::picture(pencilPicture(), QSize(60, 60)).toImage();
    int dark = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (pencil.pixelColor(x, y).alpha() > 200 && pencil.pixelColor(x, y).lightness() < 90)
                ++dark;
    EXPECT_GT(dark, 200);
    const QImage logo = pim::picture(logoPicture(), QSize(60, 60)).toImage();
    // The logo's pixel at (10, 10) has palette colour 0.
    EXPECT_EQ(logo.pixelColor(10, 10).rgb(), paletteColour(0).rgb());
    EXPECT_TRUE(pim::test::missingInstalledFiles(allSounds()).isEmpty())
        << pim::test::missingInstalledFiles(allSounds()).join(u(", ")).toStdString();
}

}  // namespace
