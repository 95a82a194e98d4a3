// Ouinon: the draw of a turn, the judging of the buildings, a turn won once and followed by exactly one
// next turn, the abandon that stops every pending turn, the printer question, the results sheet, and
// games driven through the windows from the menu to the end.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "doubles.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QAction>
#include <QPointer>
#include <QTest>

using namespace ouinon;
using pim::test::findWindow;
using pim::test::u;

namespace {

// The reals of one turn: the colour, the buildings that have it (all their windows of that colour),
// and the other buildings all of the next colour.
std::vector<double> turnDraws(int colour, std::vector<int> buildings) {
    // The first real picks the colour among 7 (colour 1 is entry 0), the second how many buildings
    // have it among 3, then one real per listed building among 5, then 8 windows for each of the 5
    // buildings. For {0, 2, 4} that is 2 + 3 + 40 = 45 reals, the count the negation test checks
    // with used().
    std::vector<double> out = {pim::valueFor(colour - 1, 7), pim::valueFor(int(buildings.size()) - 1, 3)};
    for (int b : buildings)
        out.push_back(pim::valueFor(b, 5));
    for (int b = 0; b < kBuildings; ++b) {
        const bool has = std::find(buildings.begin(), buildings.end(), b) != buildings.end();
        // Buildings outside the list take colour % 7 as their index, the next colour with 7
        // wrapping to 1, so they never show the proposed one: for colour 3 all their windows are
        // colour 4.
        for (int k = 0; k < kWindowsPerBuilding; ++k)
            out.push_back(pim::valueFor((has ? colour - 1 : colour % 7), 7));
    }
    return out;
}

class OuinonTest : public pim::test::ActivityTest {
protected:
    OuinonTest()
        : ActivityTest({QStringLiteral("ouinon"), [] { return new ouinon::MenuWindow; },
                        [] { return new ouinon::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // Negation is only the default; openGame and the menu buttons overwrite it.
        exercise() = Negation;
    }
    void TearDown() override {
        // The scripted and seeded sources are locals of each test, so the pointer is cleared
        // before a later test can draw from a destroyed source.
        pim::setRandomSource(nullptr);
        ActivityTest::TearDown();
    }
    GameWindow* openGame(int e) {
        exercise() = e;
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }
    // Clicks every right building of the turn, then lets the pauses run to the next turn.
    static void winTurn(GameWindow* w) {
        for (int b = 0; b < kBuildings; ++b)
            if (w->game().isRight(b))
                w->body(b)->click();
        // The pause of the last right click is fired first, then the won pause; each ASSERT fails
        // the caller if fire() reports that timer was not pending.
        ASSERT_TRUE(w->rightTimer()->fire());
        ASSERT_TRUE(w->wonTimer()->fire());
    }
};

}  // namespace

// ---- The rules ----

TEST(OuinonRules, TheExercisesAndThePalette) {
    EXPECT_EQ(exerciseTitle(Negation), u("NEGATION"));
    EXPECT_EQ(exerciseTitle(OuinonExercise), u("OUINON"));
    EXPECT_EQ(exerciseCaption(Negation), u("Pointer les immeubles qui n'ont pas la couleur proposée"));
    EXPECT_EQ(exerciseCaption(Affirmation), u("Pointer les immeubles qui ont la couleur proposée"));
    EXPECT_EQ(exerciseCaption(OuinonExercise), u("Pointer les immeubles répondant à la consigne"));
    EXPECT_EQ(instructionSound(Negation), u("ouin2.wav"));
    EXPECT_EQ(instructionSound(Affirmation), u("ouin1.wav"));
    EXPECT_EQ(instructionSound(OuinonExercise), u("ouin3.wav"));
    EXPECT_EQ(paletteColour(5), QColor(0, 255, 255));
    EXPECT_EQ(paletteColour(7), QColor(0, 0, 255));
    EXPECT_EQ(colourName(4), u("blanc"));
}

TEST(OuinonRules, EveryTurnDrawsOneToThreeBuildingsThatAloneShowTheColour) {
    // 40 games spread over the three exercises, 8 turns each, give 320 turns from seed 17, every
    // one won so that each game reaches its end.
    pim::SeededRandom seeded(17);
    pim::setRandomSource(&seeded);
    std::array<int, 4> counts{};
    for (int game = 0; game < 40; ++game) {
        Game g;
        g.start(game % 3);
        for (int t = 0; t < kTurns; ++t) {
            ASSERT_TRUE(g.nextTurn());
            ASSERT_GE(g.colour(), 1);
            ASSERT_LE(g.colour(), 7);
            ++counts[size_t(g.colourCount())];
            int flagged = 0;
            for (int b = 0; b < kBuildings; ++b) {
                flagged += g.hasColour(b) ? 1 : 0;
                bool shows = false;
                // Building b owns windows 8b to 8b+7, and it must show the colour exactly when
                // hasColour(b) says so.
                for (int j = 8 * b; j < 8 * b + 8; ++j) {
                    ASSERT_GE(g.window(j), 1);
                    ASSERT_LE(g.window(j), 7);
                    shows = shows || g.window(j) == g.colour();
                }
                ASSERT_EQ(shows, g.hasColour(b)) << "building " << b;
            }
            ASSERT_EQ(flagged, g.colourCount());
            // Win the turn to go on.
            for (int b = 0; b < kBuildings; ++b) {
                if (g.isRight(b)) {
                    ASSERT_EQ(g.click(b), Game::Click::Right);
                }
            }
            // Only right buildings were clicked, so no error was made and decide() must report the
            // turn won.
            ASSERT_TRUE(g.decide());
        }
        EXPECT_FALSE(g.nextTurn()) << "eight turns make a game";
        EXPECT_TRUE(g.over());
        EXPECT_EQ(g.successes(), kTurns);
    }
    pim::setRandomSource(nullptr);
    // No turn draws zero buildings, and each count from 1 to 3 appears more than 40 times in the
    // 320 turns.
    EXPECT_EQ(counts[0], 0);
    for (int c = 1; c <= 3; ++c)
        EXPECT_GT(counts[size_t(c)], 40) << c;
}

TEST(OuinonRules, NegationWithThreeColouredBuildingsIsWonAfterTheTwoOthers) {
    // Colour 1 in buildings 0, 2 and 4: in negation the right buildings are the two others, 1 and
    // 3, hence needed() is 2.
    pim::ScriptedRandom source(turnDraws(1, {0, 2, 4}));
    pim::setRandomSource(&source);
    Game g;
    g.start(Negation);
    ASSERT_TRUE(g.nextTurn());
    pim::setRandomSource(nullptr);
    EXPECT_EQ(source.used(), 45);
    EXPECT_EQ(g.mode(), NegationMode);
    EXPECT_EQ(g.needed(), 2);
    // Two clicks on the same wrong building count as two errors, enough to make the correction
    // due.
    EXPECT_EQ(g.click(0), Game::Click::Wrong);
    EXPECT_EQ(g.click(0), Game::Click::Wrong) << "the same wrong building counts twice";
    EXPECT_TRUE(g.correctionDue());
    EXPECT_EQ(g.click(1), Game::Click::Right);
    EXPECT_EQ(g.click(1), Game::Click::Ignored) << "a building found does nothing";
    EXPECT_FALSE(g.decide()) << "one of two found: not yet won";
    EXPECT_EQ(g.click(3), Game::Click::Right);
    // Finding the second right building ends the clicking phase; from Deciding on, every click is
    // Ignored and errors stay at 2.
    EXPECT_EQ(g.phase(), Game::Phase::Deciding);
    EXPECT_EQ(g.click(2), Game::Click::Ignored) << "decided: nothing more answers";
    EXPECT_EQ(g.errors(), 2);
    ASSERT_TRUE(g.decide());
    // decide() reports the win once only, so a second call leaves successes at 1.
    EXPECT_FALSE(g.decide());
    EXPECT_EQ(g.successes(), 1);
    // The next turn starts once, whichever pause asks first.
    pim::SeededRandom seeded(3);
    pim::setRandomSource(&seeded);
    EXPECT_TRUE(g.nextTurn());
    EXPECT_FALSE(g.nextTurn());
    pim::setRandomSource(nullptr);
    // One decided turn leads to one nextTurn, so the count moves from 1 to 2 and no further.
    EXPECT_EQ(g.turn(), 2);
}

// In the Ouinon exercise each turn's mode must differ from the one before, checked over 8 won
// turns from seed 8.
TEST(OuinonRules, TheOuinonExerciseAlternatesItsInstruction) {
    pim::SeededRandom seeded(8);
    pim::setRandomSource(&seeded);
    Game g;
    g.start(OuinonExercise);
    int last = -1;
    for (int t = 0; t < kTurns; ++t) {
        ASSERT_TRUE(g.nextTurn());
        if (last >= 0) {
            EXPECT_NE(g.mode(), last) << t;
        }
        last = g.mode();
        for (int b = 0; b < kBuildings; ++b)
            if (g.isRight(b))
                g.click(b);
        ASSERT_TRUE(g.decide());
    }
    pim::setRandomSource(nullptr);
}

TEST(OuinonRules, TheResultsSheet) {
    SheetData d;
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(9, 0));
    d.exercise = OuinonExercise;
    d.successes = 8;
    const QStringList lines = resultsSheet(d).lines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(u("Léa")));
    EXPECT_TRUE(lines[1].endsWith(u("05 03 2004")));
    EXPECT_EQ(lines.mid(2), (QStringList{QString(), QString(), u("Mathématiques: OUINON"), QString(), QString(),
                                         u("Fixer son attention,se concentrer sur une tâche."),
                                         u("Notion de négation complémentaire de l'affirmation."),
                                         u("Comprendre une consigne codée (posséder ou pas la couleur)"), QString(), QString(),
                                         u("Montrer les immeubles répondant à la consigne"),
                                         u("Attention la consigne change à chaque coup."), QString(), QString(),
                                         u("La partie se joue en 8 coups."), QString(), QString(),
                                         u("Tu as réussi 8 fois sur 8."), u("--------"), u("********"), u("--------"),
                                         QString()}));
    // The other two exercises change only the competence and task lines, checked by presence
    // rather than position.
    d.exercise = Affirmation;
    const QStringList aff = resultsSheet(d).lines();
    EXPECT_FALSE(aff.contains(u("Notion de négation complémentaire de l'affirmation.")));
    EXPECT_TRUE(aff.contains(u("Comprendre la consigne codée: posséder la couleur.")));
    EXPECT_TRUE(aff.contains(u("Montrer les immeubles ayant la couleur proposée.")));
    d.exercise = Negation;
    const QStringList neg = resultsSheet(d).lines();
    EXPECT_TRUE(neg.contains(u("Comprendre la consigne codée: ne pas posséder la couleur")));
    EXPECT_TRUE(neg.contains(u("Montrer les immeubles n'ayant pas la couleur proposée.")));
}

// ---- The windows ----

TEST_F(OuinonTest, ThePrinterQuestionThenAFullWinPrintsTheSheet) {
    pim::openMenuWindow();
    auto* menu = findWindow<ouinon::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Ouinon Version 2.2b"));
    // Buttons are placed by their position in the layout, so Affirmation, Negation and Ouinon must
    // read left to right.
    EXPECT_EQ(menu->exerciseButton(Affirmation)->x() < menu->exerciseButton(Negation)->x(), true);
    EXPECT_LT(menu->exerciseButton(Negation)->x(), menu->exerciseButton(OuinonExercise)->x());
    QAction* settings = menu->action(QStringLiteral("Parametres"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->text(), u("&Paramétrer le jeu"));
    // Answering Yes sets printerOption to 6, which the full win below relies on to print the
    // sheet.
    dialogs.expectMessage(pim::MessageAnswer::Yes);
    settings->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, u("Voulez-vous utilisez-vous une imprimante"));
    EXPECT_EQ(dialogs.shown()[0].title, u("Bonjour"));
    EXPECT_EQ(dialogs.shown()[0].message.buttons, pim::MessageButtons::YesNo);
    EXPECT_EQ(dialogs.shown()[0].message.defaultAnswer, pim::MessageAnswer::No);
    EXPECT_EQ(pim::app().printerOption, 6);

    // The name is asked until it is given: an empty answer asks again.
    dialogs.expectInput(QString());
    dialogs.expectInput(u("Léa"));
    menu->exerciseButton(Negation)->click();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs.shown()[1].text, u("Ecrire ton prénom:"));
    EXPECT_EQ(dialogs.shown()[1].title, u("Bonjour"));
    EXPECT_EQ(pim::app().pupilName, u("Léa"));
    EXPECT_EQ(w->windowTitle(), u("Pointer les immeubles qui n'ont pas la couleur proposée"));
    EXPECT_EQ(sound.fileNames(), QStringList{u("ouin2.wav")});
    EXPECT_FALSE(sound.played()[0].wait);
    EXPECT_TRUE(w->abandonButton()->isVisible());
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    for (int t = 1; t <= kTurns; ++t) {
        EXPECT_EQ(w->game().turn(), t);
        EXPECT_TRUE(w->cross()->isVisible());
        EXPECT_TRUE(w->colourPatch()->isVisible());
        EXPECT_EQ(w->colourPatch()->fill(), paletteColour(w->game().colour()));
        // A right click hides the building's windows and shows the pleased face for a second.
        int right = 0;
        // There is always a right building here: at most three of the five have the colour, so
        // negation leaves at least two.
        while (!w->game().isRight(right))
            ++right;
        // As the child clicks: through the window system, at a point of the screen.
        const QPoint at = w->window(8 * right)->mapTo(w, QPoint(2, 2));
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_FALSE(w->window(8 * right)->isVisible());
        EXPECT_FALSE(w->body(right)->isEnabled());
        EXPECT_TRUE(w->face(1)->isVisible());
        winTurn(w);
        // Turn t lights model-house window 39 + t, so turn 1 lights 40 and turn 8 lights 47; the
        // next window stays black until its turn is won.
        EXPECT_EQ(w->window(39 + t)->fill(), QColor(Qt::yellow));
        if (t < kTurns) {
            EXPECT_EQ(w->window(40 + t)->fill(), QColor(Qt::black));
        }
    }
    EXPECT_EQ(w->endLabel()->text(), u("Fin de la partie"));
    EXPECT_TRUE(w->face(1)->isVisible());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_FALSE(w->window(0)->isVisible());
    EXPECT_TRUE(programs.started().empty()) << "no reward in this program";
    // printerOption 6 and a finished game give exactly one printed sheet, naming the Negation
    // exercise and 8 successes out of 8.
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines.contains(u("Mathématiques: NEGATION")));
    EXPECT_TRUE(lines.contains(u("Tu as réussi 8 fois sur 8.")));
    EXPECT_TRUE(lines.contains(u("********")));

    // Rejouer: the model house dark again, the name asked again.
    dialogs.expectInput(u("Léa"));
    // Rejouer asks for the name again and restarts at turn 1 with model window 40 dark.
    w->rejouerButton()->click();
    EXPECT_EQ(w->window(40)->fill(), QColor(Qt::black));
    EXPECT_EQ(w->game().turn(), 1);
}

TEST_F(OuinonTest, ATurnWonDuringTheCorrectionStartsExactlyOneNextTurn) {
    // Affirmation, red in buildings 1 and 3.
    std::vector<double> draws = turnDraws(1, {1, 3});
    pim::ScriptedRandom source(draws);
    pim::setRandomSource(&source);
    GameWindow* w = openGame(Affirmation);
    ASSERT_NE(w, nullptr);
    // The scripted reals cover only the first turn, so the fixture's source takes over right after
    // opening for every later draw.
    pim::setRandomSource(&random);
    EXPECT_FALSE(w->cross()->isVisible());
    ASSERT_EQ(w->game().needed(), 2);
    w->body(0)->click();
    EXPECT_EQ(sound.fileNames().last(), u("erreur.wav"));
    // One error plays erreur.wav but does not yet start the correction.
    EXPECT_FALSE(w->correctionTimer()->isActive());
    w->roof(0)->click();   // the same building again: the second error, the correction
    // The correction marks only the right buildings, 1 and 3, and starts its 4000 ms pause.
    EXPECT_TRUE(w->correction(1)->isVisible());
    EXPECT_TRUE(w->correction(3)->isVisible());
    EXPECT_FALSE(w->correction(0)->isVisible());
    ASSERT_TRUE(w->correctionTimer()->isActive());
    EXPECT_EQ(w->correctionTimer()->interval(), 4000);
    // The buildings still answer: both right ones found during the correction win the turn.
    w->body(1)->click();
    EXPECT_FALSE(w->correction(1)->isVisible());
    // A right click hides that building's correction mark; window 29 belongs to building 3, so
    // this click finds the second right building.
    w->window(8 * 3 + 5)->click();
    w->body(4)->click();   // decided: a wrong click no longer counts
    EXPECT_EQ(w->game().errors(), 2);
    // Firing the right-click pause wins the turn and must also stop the pending correction pause.
    ASSERT_TRUE(w->rightTimer()->fire());
    EXPECT_EQ(w->game().successes(), 1);
    EXPECT_FALSE(w->correctionTimer()->isActive()) << "the correction's start is cancelled";
    EXPECT_EQ(w->window(40)->fill(), QColor(Qt::yellow));
    // Window 8 is building 1's first, hidden once that building was found.
    EXPECT_FALSE(w->window(8)->isVisible());
    w->minson()->fire();   // the ear rests from the instruction
    // After the ear's timer, the helper fires exactly one pending timer, which starts turn 2; a
    // second sweep finds nothing left.
    EXPECT_EQ(pim::test::fireTimers(w), 1);
    EXPECT_EQ(w->game().turn(), 2);
    EXPECT_EQ(pim::test::fireTimers(w), 0) << "one next turn, no second";
    EXPECT_EQ(w->game().turn(), 2);
}

TEST_F(OuinonTest, TheAbandonStopsTheRightClicksPauseAndNothingIsPrinted) {
    // A printer is chosen and a name given, yet an abandoned game must print nothing.
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Tom"));
    pim::ScriptedRandom source(turnDraws(3, {2}));
    pim::setRandomSource(&source);
    GameWindow* w = openGame(Affirmation);
    ASSERT_NE(w, nullptr);
    pim::setRandomSource(&random);
    w->body(2)->click();
    // The click on the only coloured building starts the right-click pause, which the abandon must
    // stop.
    ASSERT_TRUE(w->rightTimer()->isActive());
    w->abandonButton()->click();
    EXPECT_EQ(w->endLabel()->text(), u("Tu as abandonné!"));
    EXPECT_TRUE(w->face(0)->isVisible());
    w->minson()->fire();
    // No timer is left to fire, so the abandoned turn is never won and the model house stays dark.
    EXPECT_EQ(pim::test::fireTimers(w), 0);
    EXPECT_EQ(w->game().successes(), 0) << "no turn won after the abandon";
    EXPECT_EQ(w->window(40)->fill(), QColor(Qt::black));
    EXPECT_FALSE(w->colourPatch()->isVisible());
    // A click after the abandon changes nothing and still prints nothing.
    w->body(3)->click();
    EXPECT_TRUE(printer.documents().empty());

    // The question answered No: 7, no name, nothing printed at the end.
    w->menuButton()->click();
    auto* menu = findWindow<ouinon::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // Answered No, printerOption becomes 7, and the game then opens with no input dialog expected.
    dialogs.expectMessage(pim::MessageAnswer::No);
    menu->action(QStringLiteral("Parametres"))->trigger();
    EXPECT_EQ(pim::app().printerOption, 7);
    menu->exerciseButton(OuinonExercise)->click();
    w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    int crosses = 0;
    for (int t = 0; t < kTurns; ++t) {
        crosses += w->cross()->isVisible() ? 1 : 0;
        // Two wrong clicks on the first wrong building, then the correction's pause: the turn is lost.
        int wrong = 0;
        // The first building that is not right; the two clicks on it make the correction due, and
        // firing its pause loses the turn and moves on.
        while (w->game().isRight(wrong))
            ++wrong;
        w->body(wrong)->click();
        w->body(wrong)->click();
        ASSERT_TRUE(w->correctionTimer()->fire());
    }
    // The Ouinon exercise alternates its mode, so the cross shows on 4 of the 8 turns.
    EXPECT_EQ(crosses, 4) << "the cross every other turn";
    EXPECT_EQ(w->endLabel()->text(), u("Fin de la partie"));
    EXPECT_EQ(w->game().successes(), 0);
    // Eight lost turns end the game with 0 successes, and with option 7 no sheet is printed.
    EXPECT_TRUE(printer.documents().empty());
}

TEST_F(OuinonTest, TheRulesWindowAndItsPrintItem) {
    pim::openMenuWindow();
    auto* menu = findWindow<ouinon::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // The rules open beside the menu without being modal, and their print item prints one
    // document.
    menu->action(QStringLiteral("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("Ouinon"));
    EXPECT_EQ(rules->page()->texts(), rulesLines());
    EXPECT_FALSE(rules->isModal());
    rules->action(QStringLiteral("Imprimer"))->trigger();
    EXPECT_EQ(printer.documents().size(), 1u);
    // About opens the same kind of rules window, with the about heading as its first line.
    menu->action(QStringLiteral("APropos"))->trigger();
    rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->page()->texts().value(0), u("Ouinon Version 2004 32bits pour Windows"));
}

TEST_F(OuinonTest, ThePicturesAreDrawnAndEverySoundIsInstalled) {
    // The roof is filled at its lower middle and transparent at its top corner; the cross is black
    // at its centre and transparent between its arms.
    const QImage roof = pim::picture(QStringLiteral("ouinon:toit"), QSize(80, 50)).toImage();
    EXPECT_EQ(roof.pixelColor(40, 40), QColor(200, 40, 30));
    EXPECT_EQ(roof.pixelColor(2, 2).alpha(), 0);
    const QImage cross = pim::picture(QStringLiteral("ouinon:croix"), QSize(60, 60)).toImage();
    EXPECT_EQ(cross.pixelColor(30, 30), QColor(Qt::black));
    EXPECT_EQ(cross.pixelColor(30, 2).alpha(), 0) << "the patch's colour shows between the arms";
    // Every sound the activity names must be installed; the message lists any file that is
    // missing.
    const QStringList missing = pim::test::missingInstalledFiles(allSounds());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u(", ")).toStdString();
}
