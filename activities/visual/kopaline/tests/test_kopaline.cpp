// Kopaline: the draw of a model row, the settings from the menu and from a pupil's record, the judging
// of each box, the end of a game (hand-off, results sheet, nothing after an abandon), and games driven
// through the windows from the menu to the end.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "doubles.h"
#include "evaluation_files.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>

using namespace kopaline;
using pim::test::ShownBox;
using pim::test::findWindow;
using pim::test::readBytes;
using pim::test::u;

namespace {

// Checks the rules through free functions and a Game object, and checks the windows through a
// fixture that builds the menu and game windows and resets settings() before each test. Draws are
// made repeatable by giving pim::setRandomSource a scripted or seeded source and clearing it
// afterwards, so no source carries into a later test. The window tests press the buttons a pupil
// would and fire the show, next and retry timers by hand instead of waiting. The sound, dialogs,
// printer and programs objects record what was played, asked, printed or started. make builds
// Settings in which exactly the listed colours and shapes are allowed.
Settings make(int game, int code, std::initializer_list<int> colours, std::initializer_list<int> shapes, int markers = 0) {
    Settings s;
    s.game = game;
    s.lengthCode = code;
    // Both arrays are cleared first so only the listed indices are true. An empty list leaves
    // nothing allowed, which the enoughElements and empty-draw cases use on purpose.
    s.colours.fill(false);
    s.shapes.fill(false);
    for (int c : colours)
        s.colours[size_t(c)] = true;
    for (int f : shapes)
        s.shapes[size_t(f)] = true;
    s.markers = markers;
    return s;
}

// The reals that make the draw of one element give this shape and this colour.
std::vector<double> element(int shape, int colour) { return {pim::valueFor(shape, 4), pim::valueFor(colour, 8)}; }
// Flattens several scripted draws into one list of reals, used one after another by
// ScriptedRandom.
std::vector<double> join(std::initializer_list<std::vector<double>> parts) {
    std::vector<double> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The fixture registers the kopaline windows and pictures with the shared activity test base.
// SetUp resets settings(), so menu choices made in one test never reach the next.
class KopalineTest : public pim::test::ActivityTest {
protected:
    KopalineTest()
        : ActivityTest({QStringLiteral("kopaline"), [] { return new kopaline::MenuWindow; },
                        [] { return new kopaline::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        settings() = Settings{};
    }

    // Opens the game window straight from the given settings, without going through the menu.
    GameWindow* openGame(const Settings& s) {
        settings() = s;
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }

    // Builds the element of the box at the cursor (right or wrong) and presses "ok".
    static void answer(GameWindow* w, bool right) {
        // The right element is the model's at the cursor. A wrong one shifts the colour by one
        // modulo kColours when the game shows colours, otherwise the shape modulo kShapes, so it
        // differs in what the pupil can choose. Only the choices the game shows are clicked.
        const Game& g = w->game();
        Element e = g.model()[size_t(g.cursor())];
        if (!right) {
            if (showsColours(g.game()))
                e.colour = (e.colour + 1) % kColours;
            else
                e.shape = (e.shape + 1) % kShapes;
        }
        if (showsColours(g.game()))
            w->colourChoice(e.colour)->click();
        if (showsShapes(g.game()))
            w->shapeChoice(e.shape)->click();
        w->okButton()->click();
    }
    // A right answer must start the next timer and a wrong one the retry timer. Firing the timer
    // by hand moves the game on at once.
    static void answerRight(GameWindow* w) {
        answer(w, true);
        ASSERT_TRUE(w->nextTimer()->isActive());
        w->nextTimer()->fire();
    }
    static void answerWrong(GameWindow* w) {
        answer(w, false);
        ASSERT_TRUE(w->retryTimer()->isActive());
        w->retryTimer()->fire();
    }
};

}  // namespace

// ---- The rules ----

TEST(KopalineRules, NamesSoundsAndLengths) {
    EXPECT_EQ(gameName(Colours), u("Jeu des couleurs"));
    EXPECT_EQ(gameName(Sequence), u("Reproduire une suite de couleurs et de formes"));
    EXPECT_EQ(kindWord(Sequence), u("Suite"));
    EXPECT_EQ(kindWord(ColoursAndShapes), u("Rythme"));
    // The four instruction sounds and the error sound; the last test checks that each of them is
    // installed.
    EXPECT_EQ(allSounds(), (QStringList{u("sonkopa/coul.wav"), u("sonkopa/form.wav"), u("sonkopa/formcoul.wav"),
                                        u("sonkopa/rsuit.wav"), u("erreur.wav")}));
    EXPECT_EQ(colourCaption(Cyan), u("Bleu clair"));
    EXPECT_EQ(colourName(Cyan), u("Cyan"));
    EXPECT_EQ(colourName(Orange), u("orange"));
    EXPECT_EQ(shapeName(SquareShape), u("Carré"));
    // A unit of 2 needs ten answers (the first two copy the unit), a unit of 3 nine, the sequence ten.
    EXPECT_EQ(answersNeeded(kUnitOf2), 10);
    EXPECT_EQ(answersNeeded(kUnitOf3), 9);
    EXPECT_EQ(answersNeeded(kSequenceCode), 10);
    EXPECT_EQ(markerCount(kUnitOf2), 5);
    EXPECT_EQ(markerCount(kUnitOf3), 3);
}

TEST(KopalineRules, AUniformUnitIsDrawnAgainAndTheUnitFillsTheRow) {
    // Blue and yellow allowed, unit of 3: a shape not allowed and a colour not allowed are drawn again;
    // blue, blue, blue is drawn again whole; blue, blue, yellow stands.
    pim::ScriptedRandom source(join({{pim::valueFor(0, 4)}, element(SquareShape, Red), {pim::valueFor(Blue, 8)},
                                     element(SquareShape, Blue), element(SquareShape, Blue),
                                     element(SquareShape, Blue), element(SquareShape, Blue), element(SquareShape, Yellow)}));
    pim::setRandomSource(&source);
    const Row row = drawModel(make(Colours, kUnitOf3, {Blue, Yellow}, {SquareShape}));
    pim::setRandomSource(nullptr);
    const int expected[9] = {Blue, Blue, Yellow, Blue, Blue, Yellow, Blue, Blue, Yellow};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(row[size_t(i)].colour, expected[i]) << i;
        EXPECT_EQ(row[size_t(i)].shape, SquareShape) << i;
    }
    // The 14 reals trace as follows. A rejected shape, then a square with red rejected and blue
    // redrawn, use 4 reals for box 0. Two more blues use 4, making a uniform unit. The redraw of
    // blue, blue, yellow uses 6.
    EXPECT_EQ(source.used(), 14);
}

TEST(KopalineRules, EveryDrawKeepsToTheAllowedElementsAndNeverAUniformUnit) {
    struct Case { Settings s; const char* what; };
    const Case cases[] = {
        {make(Colours, kUnitOf2, {Yellow, Red}, {SquareShape}), "colours, every element a square"},
        {make(Colours, kUnitOf3, {Blue, Cyan, White, Pink}, {SquareShape}), "colours of 3"},
        {make(Shapes, kUnitOf2, {Blue}, {RectangleShape, OvalShape}), "shapes, every element blue"},
        {make(Shapes, kUnitOf3, {Blue}, {SquareShape, OvalShape, CircleShape}), "shapes of 3"},
        {make(ColoursAndShapes, kUnitOf2, {Red}, {OvalShape, CircleShape}), "one colour, two shapes"},
        {make(ColoursAndShapes, kUnitOf3, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3}), "everything"},
        {make(Sequence, kSequenceCode, {Blue, Green}, {SquareShape}), "sequence"},
    };
    // Seed 7 makes the 200 draws of each case repeatable.
    pim::SeededRandom seeded(7);
    pim::setRandomSource(&seeded);
    for (const Case& c : cases) {
        // The sequence has no unit, so its whole row of kBoxes counts as one unit.
        const int unit = c.s.game == Sequence ? kBoxes : unitSize(c.s.lengthCode);
        bool sequenceVaries = false;
        for (int n = 0; n < 200; ++n) {
            const Row row = drawModel(c.s);
            for (int i = 0; i < kBoxes; ++i) {
                ASSERT_TRUE(c.s.colours[size_t(row[size_t(i)].colour)]) << c.what;
                ASSERT_TRUE(c.s.shapes[size_t(row[size_t(i)].shape)]) << c.what;
                // Only boxes within the answers needed are compared with box i % unit; with a unit
                // of 3, boxes 0 to 8 are checked.
                if (c.s.game != Sequence && i < answersNeeded(c.s.lengthCode)) {
                    ASSERT_EQ(row[size_t(i)], row[size_t(i % unit)]) << c.what << " box " << i;
                }
            }
            // A sequence only has to differ between box 0 and box 9 in at least one of the 200
            // draws, while no rhythm unit may ever be uniform.
            if (c.s.game == Sequence) {
                sequenceVaries = sequenceVaries || !(row[0] == row[9]);
            } else {
                ASSERT_FALSE(uniformUnit(row, unit, c.s.game)) << c.what;
            }
        }
        if (c.s.game == Sequence) {
            EXPECT_TRUE(sequenceVaries) << "the ten boxes of the sequence are drawn one by one";
        }
    }
    // Nothing allowed at all (a setting the menu refuses) still gives a row instead of a endless draw.
    const Row row = drawModel(make(ColoursAndShapes, kUnitOf2, {}, {}));
    EXPECT_EQ(row[0], (Element{SquareShape, Blue}));
    pim::setRandomSource(nullptr);
}

// In these cases the colours game needs two colours and the shapes game two shapes, and
// colours-and-shapes is refused with two elements but accepted with three. Every game is refused
// with no colour or no shape at all.
TEST(KopalineRules, TheMenuAsksForEnoughElementsOfEachKind) {
    struct Case { Settings s; bool enough; };
    const Case cases[] = {
        {make(Colours, 1, {Blue}, {SquareShape}), false},
        {make(Colours, 1, {Blue, Red}, {SquareShape}), true},
        {make(Shapes, 1, {Blue}, {SquareShape}), false},
        {make(Shapes, 1, {Blue}, {SquareShape, OvalShape}), true},
        {make(ColoursAndShapes, 1, {Blue}, {SquareShape}), false},
        {make(ColoursAndShapes, 1, {Blue}, {SquareShape, OvalShape}), true},
        {make(ColoursAndShapes, 1, {Blue, Red, Green}, {SquareShape}), true},
        // Without a colour (or a shape) the draw could never find an element: refused.
        {make(ColoursAndShapes, 1, {}, {RectangleShape, SquareShape, OvalShape}), false},
        {make(Sequence, 9, {}, {RectangleShape, SquareShape, OvalShape, CircleShape}), false},
        {make(Sequence, 9, {Blue, Red, Green}, {}), false},
        {make(Sequence, 9, {Blue, Red}, {OvalShape}), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(enoughElements(c.s), c.enough) << gameName(c.s.game).toStdString();
}

// Negative successes give the first level, as zero does, and a count far past the table stays on
// the last level. The markers are on in the cases up to four successes and off from six.
TEST(KopalineRules, TheLevelTableFromTheGamesWon) {
    struct Case { double successes; Settings s; };
    const Case cases[] = {
        {0, make(Colours, kUnitOf2, {Yellow, Red}, {SquareShape}, 1)},
        {-3, make(Colours, kUnitOf2, {Yellow, Red}, {SquareShape}, 1)},
        {3, make(Colours, kUnitOf3, {Blue, Cyan, White, Pink}, {SquareShape}, 1)},
        {4, make(Shapes, kUnitOf2, {Blue}, {SquareShape, CircleShape}, 1)},
        {6, make(Shapes, kUnitOf3, {Blue}, {RectangleShape, SquareShape, CircleShape}, 0)},
        {9, make(ColoursAndShapes, kUnitOf2, {Red, Orange}, {OvalShape, CircleShape}, 0)},
        {10, make(ColoursAndShapes, kUnitOf3, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3}, 0)},
        {250, make(ColoursAndShapes, kUnitOf3, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3}, 0)},
    };
    for (const Case& c : cases) {
        const Settings s = levelSettings(c.successes);
        EXPECT_EQ(s.game, c.s.game) << c.successes;
        EXPECT_EQ(s.lengthCode, c.s.lengthCode) << c.successes;
        EXPECT_EQ(s.colours, c.s.colours) << c.successes;
        EXPECT_EQ(s.shapes, c.s.shapes) << c.successes;
        EXPECT_EQ(s.markers, c.s.markers) << c.successes;
    }
}

TEST(KopalineRules, AWrongAnswerKeepsTheBoxAndTheFifthErrorEndsTheGame) {
    pim::SeededRandom seeded(3);
    pim::setRandomSource(&seeded);
    // The seeded source is only needed while start draws the model, so it is cleared straight
    // after.
    Game g;
    g.start(make(Colours, kUnitOf2, {Blue, Red}, {SquareShape}));
    pim::setRandomSource(nullptr);
    EXPECT_EQ(g.validate(), Game::Answer::Ignored);   // nothing before the answer phase
    ASSERT_TRUE(g.openAnswers());
    EXPECT_FALSE(g.okEnabled());                      // "ok" waits for a choice
    const int right = g.model()[0].colour;
    ASSERT_TRUE(g.chooseColour(right));
    EXPECT_EQ(g.validate(), Game::Answer::Right);
    EXPECT_EQ(g.validate(), Game::Answer::Ignored);   // one answer per box
    EXPECT_FALSE(g.chooseColour(right));              // the choices wait for the next box
    EXPECT_FALSE(g.retryBox());
    ASSERT_TRUE(g.nextBox());
    EXPECT_EQ(g.cursor(), 1);
    EXPECT_FALSE(g.okEnabled());                      // again a choice before "ok"
    // After each wrong answer on box 1, nextBox is refused, retryBox accepted and the cursor
    // stays; over() turns true only on the kErrorsToLose-th error, and 5 errors are counted in the
    // end.
    for (int e = 1; e <= kErrorsToLose; ++e) {
        ASSERT_TRUE(g.chooseColour((g.model()[1].colour + 1) % 2 == 0 ? Blue : Red));
        ASSERT_EQ(g.validate(), Game::Answer::Wrong);
        EXPECT_FALSE(g.nextBox());
        ASSERT_TRUE(g.retryBox());
        EXPECT_EQ(g.cursor(), 1) << "the same box again";
        EXPECT_EQ(g.over(), e == kErrorsToLose);
    }
    EXPECT_TRUE(g.finished());
    EXPECT_FALSE(g.won());
    EXPECT_EQ(g.rights(), 1);
    EXPECT_EQ(g.errors(), 5);

    // A right answer waiting for its tick, then a new game: the old tick moves nothing.
    pim::setRandomSource(&seeded);
    g.start(make(Colours, kUnitOf2, {Blue, Red}, {SquareShape}));
    g.openAnswers();
    g.chooseColour(g.model()[0].colour);
    ASSERT_EQ(g.validate(), Game::Answer::Right);
    // The abandon drops the pending tick: nextBox fails both before and after the new start, so
    // the cursor and the rights stay at zero.
    g.abandon();
    EXPECT_FALSE(g.nextBox());
    g.start(make(Colours, kUnitOf2, {Blue, Red}, {SquareShape}));
    pim::setRandomSource(nullptr);
    EXPECT_FALSE(g.nextBox());
    EXPECT_EQ(g.cursor(), 0);
    EXPECT_EQ(g.rights(), 0);
}

TEST(KopalineRules, TheHandOffAndTheResultsSheet) {
    pim::HandOff h = handOff(make(Colours, kUnitOf3, {Blue, Red}, {SquareShape}));
    h.name = u("Léa");
    // The expected line is compared byte for byte: quoted fields separated by commas, ending in CR
    // LF.
    EXPECT_EQ(pim::handOffLine(h), QByteArray("\"L\xE9" "a\",\"Structuration dans l'espace : \",\"Jeu des couleurs\","
                                              "\"Tu dois reproduire un rythme \xE0  3 \xE9l\xE9ments.\",\"\",\"\",0,0,,\r\n"));
    const pim::HandOff seq = handOff(make(Sequence, kSequenceCode, {Blue}, {SquareShape}));
    EXPECT_EQ(seq.game, u("Reproduire une suite de couleurs et de formes"));
    EXPECT_TRUE(seq.objective.isEmpty());

    SheetData d;
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(9, 15));
    d.settings = make(Colours, kUnitOf2, {Blue, Orange}, {SquareShape}, 1);
    d.model[0] = {SquareShape, Cyan};
    d.model[1] = {SquareShape, Orange};
    d.rights = 4;
    d.errors = 5;
    d.pupil.passages = 3;
    d.pupil.successes = 1;
    // For a rhythm only the unit's boxes are listed, two lines for a unit of 2. The stars count
    // the rights (4 here), and each dash bar is as long as the answers needed (10 for a unit of
    // 2), both indented by four spaces.
    QStringList lines = resultsSheet(d).lines();
    // The name and the date on two lines; the bar at the sheet's indent.
    EXPECT_EQ(lines, (QStringList{
        QString(), u("Léa"), u("05 03 2004"),
        QString(), u("Structuration dans l'espace"), u("Jeu des couleurs"), QString(), QString(),
        u("Nombre de passages à ce jeu : 3"), u("Nombre de réussites à ce jeu: 1"),
        u("Rythme à reproduire: "), u("Carré Cyan"), u("Carré orange"), u("Tu joues avec repères."),
        u("Tu as droit à 5 erreurs."), QString(), QString(), u("Tu as échoué."), u("Tu as fait 5 erreurs."),
        QString(), u("    ----------"), QString(), u("    ****"), QString(), u("    ----------"), QString()}));

    // The sequence: ten element lines, no markers; one error is written in the singular.
    d.settings = make(Sequence, kSequenceCode, {Blue, Orange}, {SquareShape});
    // The markers are set on, yet the sequence sheet still reads that the pupil plays without
    // them.
    d.settings.markers = 1;
    // With passages and successes unset, their lines are left out of the sheet.
    d.pupil.passages.reset();
    d.pupil.successes.reset();
    d.errors = 1;
    lines = resultsSheet(d).lines();
    // at + 11 skips the heading and the ten element lines of the sequence to reach the markers
    // line.
    const int at = int(lines.indexOf(u("Suite à reproduire: ")));
    ASSERT_GT(at, 0);
    EXPECT_EQ(lines.value(at + 11), u("Tu joues sans repère."));
    EXPECT_TRUE(lines.contains(u("Tu as fait 1 erreur.")));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(u("Nombre de passages")));
}

// ---- The windows ----

TEST_F(KopalineTest, TheMenuLeadsFromTheGameToTheElementsToTheRhythm) {
    pim::openMenuWindow();
    auto* menu = findWindow<kopaline::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Kopaline"));
    EXPECT_EQ(menu->label()->text(), u("Choisir le jeu:"));
    EXPECT_EQ(menu->gameButton(2)->text(), u("Jeu Couleurs &Et Formes"));
    EXPECT_FALSE(menu->okButton()->isVisible());

    // Colours and shapes with the shapes alone: refused, as with too few elements.
    menu->gameButton(ColoursAndShapes)->click();
    EXPECT_EQ(menu->label()->text(), u("Choisir le ou les élément(s) désiré(s):"));
    EXPECT_FALSE(menu->gameButton(0)->isVisible());
    EXPECT_TRUE(menu->colourBox(Blue)->isChecked());
    EXPECT_TRUE(menu->shapeBox(SquareShape)->isChecked());
    EXPECT_TRUE(menu->colourBox(Pink)->isVisible());
    // Unticking blue leaves no colour and three shapes ticked: refused even with three elements,
    // since a colour is required.
    menu->colourBox(Blue)->click();
    menu->shapeBox(OvalShape)->click();
    menu->shapeBox(CircleShape)->click();
    dialogs.expectMessage();
    dialogs.expectMessage();
    menu->okButton()->click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].text, u("Vous n'avez pas choisi assez d'éléments!"));
    EXPECT_EQ(dialogs.shown()[0].title, u("Erreur!"));
    EXPECT_EQ(menu->step(), kopaline::MenuWindow::Step::Elements);
    // A colour back, and one shape off: three elements but counted as shown.
    menu->colourBox(Red)->click();
    menu->shapeBox(OvalShape)->click();
    menu->shapeBox(CircleShape)->click();
    menu->okButton()->click();   // red and a square: two elements, refused
    EXPECT_EQ(dialogs.shown().size(), 2u);
    menu->colourBox(Green)->click();
    menu->okButton()->click();
    EXPECT_EQ(menu->step(), kopaline::MenuWindow::Step::Rhythm);
    EXPECT_EQ(menu->label()->text(), u("Choisir le type de rythme"));
    EXPECT_FALSE(menu->colourBox(Red)->isVisible());
    EXPECT_EQ(menu->rhythmButton(1)->text(), u("3 Elément&s"));

    // Seed 11 makes the opened game repeatable. The game window replaces the menu, and its
    // settings hold only what was ticked and shown: red and green with the square.
    pim::SeededRandom seeded(11);
    pim::setRandomSource(&seeded);
    menu->rhythmButton(1)->click();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(findWindow<kopaline::MenuWindow>(), nullptr);
    EXPECT_EQ(w->game().game(), ColoursAndShapes);
    EXPECT_EQ(w->game().needed(), 9);
    EXPECT_EQ(w->game().gameSettings().colours, (make(0, 0, {Red, Green}, {}).colours));
    EXPECT_EQ(w->game().gameSettings().shapes, (make(0, 0, {}, {SquareShape}).shapes));
    pim::setRandomSource(nullptr);
}

TEST_F(KopalineTest, TheSettingsWindowKeepsTheMarkersAndCancelClearsTheOptions) {
    pim::openMenuWindow();
    auto* menu = findWindow<kopaline::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // The options take the menu's place, so the menu is hidden while they are open. Ok keeps the
    // markers in settings() and the printer choice in printerOption, then the same menu object
    // comes back.
    menu->action(QStringLiteral("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(menu->isVisible());
    auto* markers = options->findChild<QCheckBox*>(QStringLiteral("Reperes"));
    ASSERT_NE(markers, nullptr);
    EXPECT_EQ(markers->text(), u("Repères apparents"));
    markers->click();
    options->printerBox()->click();
    options->okButton()->click();
    EXPECT_EQ(settings().markers, 1);
    EXPECT_EQ(pim::app().printerOption, 6);
    EXPECT_EQ(findWindow<kopaline::MenuWindow>(), menu);

    // The sequence never shows markers; "&Annuler" switches the printer off.
    menu->gameButton(Sequence)->click();
    EXPECT_EQ(settings().markers, 0);
    menu->action(QStringLiteral("Parametres"))->trigger();
    options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    options->cancelButton()->click();
    EXPECT_EQ(pim::app().printerOption, 0);
    EXPECT_EQ(findWindow<kopaline::MenuWindow>(), menu);
    EXPECT_EQ(menu->step(), kopaline::MenuWindow::Step::Game);
    EXPECT_TRUE(menu->gameButton(0)->isVisible());
}

// A unit of 2 with yellow and red and markers on. The unit's two model boxes show in their frame
// while box 2 stays hidden, and five markers sit among the answer boxes, marker 1 between answer
// boxes 1 and 2.
TEST_F(KopalineTest, AColoursGameWonBoxByBoxHandsOff) {
    GameWindow* w = openGame(make(Colours, kUnitOf2, {Yellow, Red}, {SquareShape}, 1));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(sound.played().empty()) << "the instruction waits for the ear";
    // The unit on screen in its red frame, the rest of the model hidden, five markers.
    EXPECT_TRUE(w->unitFrame()->isVisible());
    EXPECT_TRUE(w->modelBox(1)->isVisible());
    EXPECT_FALSE(w->modelBox(2)->isVisible());
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(w->marker(k)->isVisible()) << k;
    EXPECT_EQ(w->marker(1)->x(), w->marker(0)->geometry().right() + 1) << "side by side";
    EXPECT_LT(w->marker(0)->x(), w->answerBox(0)->x());
    EXPECT_GT(w->marker(1)->x(), w->answerBox(1)->geometry().right());
    EXPECT_LT(w->marker(1)->x(), w->answerBox(2)->x());
    EXPECT_FALSE(w->okButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    // The choices appear only after the 2-second show timer fires, and the colours game shows
    // colour choices alone.
    EXPECT_EQ(w->showTimer()->interval(), 2000);
    ASSERT_TRUE(w->showTimer()->fire());
    EXPECT_TRUE(w->colourChoice(Orange)->isVisible());
    EXPECT_FALSE(w->shapeChoice(0)->isVisible());
    EXPECT_EQ(w->feedback()->text(), u("?"));
    EXPECT_TRUE(w->picture(1)->isVisible());

    // The ear: the instruction of the colours game, heard to its end.
    w->ear()->click();
    ASSERT_EQ(sound.played().size(), 1u);
    EXPECT_EQ(sound.fileNames()[0], u("coul.wav"));
    EXPECT_TRUE(sound.played()[0].wait);
    EXPECT_EQ(w->minson()->interval(), 4000);

    // Ten right answers win a unit of 2. Each answer leaves its box shown and ignores further
    // choices until the next timer fires.
    for (int box = 0; box < 10; ++box) {
        EXPECT_FALSE(w->okButton()->isEnabled()) << box;
        answer(w, true);
        EXPECT_EQ(w->feedback()->text(), u("Bravo!"));
        EXPECT_TRUE(w->picture(0)->isVisible());
        EXPECT_TRUE(w->answerBox(box)->isVisible());
        w->colourChoice(Red)->click();   // a choice while the box is decided does nothing
        EXPECT_FALSE(w->okButton()->isEnabled());
        ASSERT_TRUE(w->nextTimer()->fire());
    }
    EXPECT_TRUE(w->game().won());
    EXPECT_EQ(w->feedback()->text(), u("Fin de la partie"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_FALSE(w->okButton()->isVisible());
    // The win writes the hand-off line with an empty name field and starts the reward program
    // once, with nothing printed.
    EXPECT_EQ(readBytes(iniPath()), QByteArray("\"\",\"Structuration dans l'espace : \",\"Jeu des couleurs\","
                                               "\"Tu dois reproduire un rythme \xE0  2 \xE9l\xE9ments.\",\"\",\"\",0,0,,\r\n"));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_TRUE(printer.documents().empty());
}

TEST_F(KopalineTest, TheSameBoxAfterAWrongAnswerAndTheFifthErrorFails) {
    // The name queued for the input dialog before opening appears on the second line of the
    // printed sheet of the lost game.
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Tom"));
    GameWindow* w = openGame(make(Shapes, kUnitOf3, {Blue}, {SquareShape, OvalShape, CircleShape}));
    ASSERT_NE(w, nullptr);
    w->showTimer()->fire();
    EXPECT_FALSE(w->colourChoice(0)->isVisible());
    EXPECT_TRUE(w->shapeChoice(0)->isVisible());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(w->game().model()[size_t(i)].colour, Blue) << "every element of the shapes game is blue";
    answerRight(w);
    answerRight(w);
    // Box 2 is the third of a unit of 3. Each wrong answer shows there while the error sound plays
    // to its end, and the retry timer clears it with the cursor kept.
    for (int e = 1; e <= 5; ++e) {
        answer(w, false);
        EXPECT_EQ(w->feedback()->text(), u("Erreur"));
        EXPECT_TRUE(w->answerBox(2)->isVisible());
        EXPECT_EQ(sound.fileNames().last(), u("erreur.wav"));
        EXPECT_TRUE(sound.played().back().wait);
        EXPECT_FALSE(w->nextTimer()->isActive());
        ASSERT_TRUE(w->retryTimer()->fire());
        EXPECT_FALSE(w->answerBox(2)->isVisible()) << "the wrong answer is taken away";
        EXPECT_EQ(w->game().cursor(), 2);
        if (e < 5) {
            EXPECT_EQ(w->feedback()->text(), u("?"));
        }
    }
    EXPECT_EQ(w->feedback()->text(), u("Fin de la partie"));
    EXPECT_TRUE(programs.started().empty());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_EQ(lines.value(1), u("Tom"));
    EXPECT_TRUE(lines.contains(u("Tu as échoué.")));
    EXPECT_TRUE(lines.contains(u("Tu as fait 5 erreurs.")));
    // Two right answers give two stars, and a unit of 3 gives nine dashes.
    EXPECT_TRUE(lines.contains(u("    **")));
    EXPECT_TRUE(lines.contains(u("    ---------")));
}

// The abandon stops the pending next timer. After Rejouer, firing that timer moves nothing, and
// the new game starts at box 0 with no answer shown.
TEST_F(KopalineTest, ATickLeftFromAnAbandonedGameNeverMovesTheNextOne) {
    GameWindow* w = openGame(make(Colours, kUnitOf2, {Blue, Red}, {SquareShape}));
    ASSERT_NE(w, nullptr);
    w->showTimer()->fire();
    answer(w, true);
    ASSERT_TRUE(w->nextTimer()->isActive());
    w->abandonButton()->click();
    EXPECT_EQ(w->feedback()->text(), u("Abandon"));
    EXPECT_FALSE(w->nextTimer()->isActive());
    w->rejouerButton()->click();
    EXPECT_FALSE(w->nextTimer()->fire());
    EXPECT_EQ(w->game().cursor(), 0);
    w->showTimer()->fire();
    EXPECT_EQ(w->game().cursor(), 0);
    EXPECT_FALSE(w->answerBox(0)->isVisible());
    // Now abandoned while a wrong answer waits: nothing recorded, printed or rewarded either.
    answer(w, false);
    ASSERT_TRUE(w->answerBox(0)->isVisible());
    w->abandonButton()->click();
    EXPECT_FALSE(w->retryTimer()->isActive());
    EXPECT_FALSE(w->answerBox(0)->isVisible()) << "the wrong answer never stays under \"Abandon\"";
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// The fourth field of Léa's record (4) is the successes that choose her level, as in
// levelSettings(4). The third field rises by one with every game played, and the fourth only with
// a win.
TEST_F(KopalineTest, ATrackedPupilGetsTheLevelOfHisRecordAndItIsWrittenBack) {
    const QString file = tempPath(u("classe.kpl"));
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 1, 2, 3, 1}, {u("Léa"), 1, 3, 5, 4}}));
    pim::app().trackingOption = 1;
    dialogs.expectMessage(pim::MessageAnswer::Yes);
    pim::openMenuWindow();
    auto* menu = findWindow<kopaline::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label()->text(), u("Cliquez ici pour jouer"));
    EXPECT_FALSE(menu->gameButton(0)->isVisible());
    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.kpl"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.kpl)|*.kpl"));
        return tempPath(u("classe"));
    });
    // The name is typed in capitals yet still matches Léa's record, and the hand-off line keeps
    // the capitals as typed.
    dialogs.expectInput(u("LÉA"));
    menu->label()->clicked();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    // Four games won: the shapes game with a unit of 2, squares and circles, markers shown.
    EXPECT_EQ(w->game().game(), Shapes);
    EXPECT_EQ(w->game().needed(), 10);
    EXPECT_TRUE(w->marker(4)->isVisible());
    w->showTimer()->fire();
    // One wrong answer first, then ten right ones, to win the game.
    answerWrong(w);
    for (int box = 0; box < 10; ++box)
        answerRight(w);
    const pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 1, 2, 3, 1}));
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 2, 10, 6, 5}));
    EXPECT_EQ(readBytes(iniPath()), QByteArray("\"L\xC9" "A\",\"Structuration dans l'espace : \",\"Jeu des formes\","
                                               "\"Tu dois reproduire un rythme \xE0  2 \xE9l\xE9ments.\",\"\",\"\",0,1,6,5\r\n"));

    // Five games won now: the shapes game with rectangles and ovals; a lost game is recorded too.
    dialogs.expectInput(u("Léa"));
    // Rejouer asks the name again and reads the updated record, so five successes give the next
    // level's shapes.
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().gameSettings().shapes, (make(0, 0, {}, {RectangleShape, OvalShape}).shapes));
    w->showTimer()->fire();
    answerRight(w);
    for (int e = 0; e < 5; ++e)
        answerWrong(w);
    const pim::EvalReadResult after = pim::readEvaluationFile(file);
    ASSERT_TRUE(after.ok);
    // The lost game raises the third field but not the fourth, and no second reward program
    // starts.
    EXPECT_EQ(after.records[1], (pim::EvalRecord{u("Léa"), 2, 1, 7, 5}));
    EXPECT_EQ(programs.started().size(), 1u);
}

TEST_F(KopalineTest, TheSequenceShowsTenBoxesWithoutFrameOrMarkers) {
    // In the sequence all ten model boxes show at once, with no unit frame and no markers even
    // though markers is 1.
    GameWindow* w = openGame(make(Sequence, kSequenceCode, {Blue, Red}, {SquareShape, CircleShape}, 1));
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < kBoxes; ++i)
        EXPECT_TRUE(w->modelBox(i)->isVisible()) << i;
    EXPECT_FALSE(w->unitFrame()->isVisible());
    EXPECT_FALSE(w->marker(0)->isVisible());
    w->showTimer()->fire();
    EXPECT_TRUE(w->colourChoice(0)->isVisible());
    EXPECT_TRUE(w->shapeChoice(0)->isVisible());
    w->ear()->click();
    EXPECT_EQ(sound.fileNames().last(), u("rsuit.wav"));
    // A shape alone leaves the trial on the ground's colour: wrong.
    w->shapeChoice(w->game().model()[0].shape)->click();
    EXPECT_TRUE(w->okButton()->isEnabled());
    w->okButton()->click();
    EXPECT_EQ(w->game().errors(), 1);
}

// Heading lines are drawn bold, navy and at 12 points, the rest black at 10. Printing puts the
// version heading between two banner lines, and the rules follow after an empty line.
TEST_F(KopalineTest, TheRulesShowTheirHeadingsAndPrintUnderABannerWithinThePage) {
    pim::openMenuWindow();
    auto* menu = findWindow<kopaline::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(QStringLiteral("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("Kopaline"));
    const QList<pim::TextLine> shown = rules->page()->lines();
    ASSERT_EQ(shown.size(), rulesLines().size());
    for (const pim::TextLine& l : shown) {
        const bool heading = l.text == u("KOPALINE") || l.text == u("OBJECTIFS:") ||
                             l.text == u("QUE DEVEZ-VOUS FAIRE?") || l.text == u("COMMENT FAIRE?");
        EXPECT_EQ(l.bold, heading) << l.text.toStdString();
        EXPECT_EQ(l.color, heading ? QColor(0, 0, 160) : QColor(Qt::black)) << l.text.toStdString();
        EXPECT_EQ(l.points, heading ? 12.0 : 10.0) << l.text.toStdString();
    }

    rules->action(QStringLiteral("Imprimer"))->trigger();
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    // The banner of hashes printed at 12 points spans the page without wrapping.
    const QString banner = pim::pageWideRule(QLatin1Char('#'), QStringLiteral("MS Sans Serif"), 12);
    EXPECT_LT(banner.size(), 60);
    EXPECT_GT(banner.size(), 20);
    ASSERT_GE(lines.size(), 5 + rulesLines().size());
    EXPECT_EQ(lines[0], banner);
    EXPECT_EQ(lines[1], u("KOPALINE Version 2004 32bits"));
    EXPECT_EQ(lines[3], banner);
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_EQ(lines.mid(5), rulesLines());
}

// Pictures are fetched by the kopaline: names that the fixture registers through registerPictures.
// The centre of each colour picture is its colourValue, and the centre of every shape picture is
// the same grey.
TEST_F(KopalineTest, ThePicturesAreDrawnAndEverySoundIsInstalled) {
    for (int c = 0; c < kColours; ++c) {
        const QImage img = pim::picture(QStringLiteral("kopaline:couleur%1").arg(c), QSize(60, 60)).toImage();
        EXPECT_EQ(img.pixelColor(30, 30).rgb(), colourValue(c).rgb()) << c;
    }
    for (int s = 0; s < kShapes; ++s) {
        const QImage img = pim::picture(QStringLiteral("kopaline:forme%1").arg(s), QSize(60, 44)).toImage();
        EXPECT_EQ(img.pixelColor(30, 22), QColor(70, 70, 70)) << s;
    }
    EXPECT_TRUE(pim::test::missingInstalledFiles(allSounds()).isEmpty()) << pim::test::missingInstalledFiles(allSounds()).join(u(", ")).toStdString();
}
