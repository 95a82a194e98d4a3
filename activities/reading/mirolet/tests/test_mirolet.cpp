// Mirolet: the letters and words, the level table, the draw and judging of a turn, the hand-off and the
// results sheet, and games driven through the windows from the menu to the end.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "doubles.h"
#include "evaluation_files.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QAction>
#include <QFile>
#include <QFontMetricsF>
#include <QPointer>
#include <QTest>

using namespace mirolet;
using pim::test::findWindow;
using pim::test::readBytes;
using pim::test::u;

namespace {

class MiroletTest : public pim::test::ActivityTest {
protected:
    // The fixture names the activity and hands the test framework the window factories and the
    // picture registration that main gives the application.
    MiroletTest()
        : ActivityTest({QStringLiteral("mirolet"), [] { return new mirolet::MenuWindow; },
                        [] { return new mirolet::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // settings() is shared by every game and every test, so each test starts from the letter
        // game, unlimited.
        settings() = Settings{};
    }

    GameWindow* openGame(int type, int display) {
        // Sets the choice the menu would make, then opens the game window without going through
        // the menu.
        settings() = Settings{type, display};
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }

    // The blinking (and the display time) until the choices wait for a click.
    static void untilAnswers(GameWindow* w) {
        // Fires whichever blinking or display timer is running until the choices open. A turn
        // needs eight blink ticks and at most one display tick, so 20 rounds leave room; the
        // assertion fails if the answers never open.
        for (int i = 0; i < 20 && w->game().phase() != Game::Phase::Answering; ++i) {
            if (w->blinkOff()->isActive())
                w->blinkOff()->fire();
            else if (w->blinkOn()->isActive())
                w->blinkOn()->fire();
            else if (w->displayTimer()->isActive())
                w->displayTimer()->fire();
        }
        ASSERT_EQ(w->game().phase(), Game::Phase::Answering);
    }
    // Takes the next place round the four, which is never the right one: a right choice of 3 gives
    // 0.
    static int wrongChoice(const GameWindow* w) { return (w->game().rightChoice() + 1) % kLetterCount; }
    static void click(QWidget* label) { QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center()); }
    // One turn answered as asked, its pause over.
    static void playTurn(GameWindow* w, bool right) {
        untilAnswers(w);
        click(w->choice(right ? w->game().rightChoice() : wrongChoice(w)));
        // A decided turn has started its pause; firing the pause starts the next turn or ends the
        // game.
        ASSERT_TRUE(w->pauseTimer()->isActive());
        w->pauseTimer()->fire();
    }
};

// The index of a word in the table.
int wordIndex(const char* w) { return int(words().indexOf(u(w))); }

}  // namespace

// ---- The rules ----

TEST(MiroletRules, EveryWordHoldsExactlyOneOfTheFourLettersNineForEach) {
    ASSERT_EQ(words().size(), kWordCount);
    // Words 0–8 hold p, 9–17 b, 18–26 d and 27–35 q. The letter indices are p 0, b 1, q 2, d 3, so
    // the d block expects 3 and the q block 2. i / 9 picks the block: word 29 falls in the q
    // block.
    const int expected[4] = {0, 1, 3, 2};   // nine of p, then b, d, q
    for (int i = 0; i < kWordCount; ++i) {
        int found = 0;
        for (int l = 0; l < kLetterCount; ++l)
            found += words()[i].contains(letter(l)) ? 1 : 0;
        EXPECT_EQ(found, 1) << words()[i].toStdString();
        EXPECT_EQ(letterIn(words()[i]), expected[i / 9]) << words()[i].toStdString();
    }
    EXPECT_EQ(words()[0], u("poire"));
    EXPECT_EQ(words()[29], u("raquette"));
    EXPECT_EQ(words()[35], u("taquine"));
}

TEST(MiroletRules, TheLevelTableAndTheTextsOfEachGame) {
    struct Case { double successes; int type; int display; int level; };
    // Each success count maps to one level. 7 falls back to level 6, the same game as 5, and -2
    // reads as 0.
    const Case cases[] = {{0, LetterGame, Unlimited, 1}, {1, LetterGame, ThreeSeconds, 2}, {2, LetterGame, OneSecond, 3},
                          {3, WordGame, Unlimited, 4},   {4, WordGame, ThreeSeconds, 5},   {5, WordGame, OneSecond, 6},
                          {7, WordGame, OneSecond, 6},   {-2, LetterGame, Unlimited, 1}};
    for (const Case& c : cases) {
        const Settings s = levelSettings(c.successes);
        EXPECT_EQ(s.type, c.type) << c.successes;
        EXPECT_EQ(s.display, c.display) << c.successes;
        EXPECT_EQ(levelOf(s), c.level) << c.successes;
    }
    EXPECT_EQ(instructionSound(LetterGame, Unlimited), u("lettre.wav"));
    EXPECT_EQ(instructionSound(LetterGame, OneSecond), u("lettre2.wav"));
    EXPECT_EQ(instructionSound(WordGame, ThreeSeconds), u("mot2.wav"));
    EXPECT_EQ(displayMs(ThreeSeconds), 3000);
    EXPECT_EQ(displayMs(OneSecond), 1000);
    EXPECT_EQ(displayLine({WordGame, OneSecond}), u("Le temps d'affichage de chaque mot est limité à une seconde."));
    EXPECT_EQ(displayLine({LetterGame, Unlimited}), u("Le temps d'affichage de chaque lettre est illimité."));
    EXPECT_EQ(taskLine(WordGame), u("Tu dois reconnaître la lettre p, b, d ou q dans le mot affiché."));
    EXPECT_EQ(taskLine(LetterGame), u("Tu dois retouver la lettre affichée."));
}

TEST(MiroletRules, TheFourChoicesAreAlwaysPBQDEachOnce) {
    // A fixed seed makes the hundred games repeatable; the game type alternates with n % 2.
    pim::SeededRandom seeded(5);
    pim::setRandomSource(&seeded);
    Game g;
    std::array<int, kLetterCount> firstPlaces{};
    for (int n = 0; n < 100; ++n) {
        g.start({n % 2, Unlimited});
        ASSERT_TRUE(g.nextTurn());
        std::array<int, kLetterCount> seen{};
        for (int l : g.choices())
            ++seen[size_t(l)];
        ASSERT_EQ(seen, (std::array<int, kLetterCount>{1, 1, 1, 1}));
        // Counts which letter lands first. After 100 games each letter must have led more than 5
        // times, where an even spread gives about 25.
        ++firstPlaces[size_t(g.choices()[0])];
        ASSERT_GE(g.rightChoice(), 0);
    }
    pim::setRandomSource(nullptr);
    for (int l = 0; l < kLetterCount; ++l)
        EXPECT_GT(firstPlaces[size_t(l)], 5) << "every letter comes first now and then: " << l;
}

TEST(MiroletRules, AWrongLetterOnRaquetteNamesTheQ) {
    // Model "raquette"; choices d, q, b, p (a repeated draw of d is drawn again).
    pim::ScriptedRandom source(pim::test::draws({{wordIndex("raquette"), kWordCount}, {3, 4}, {3, 4}, {2, 4}, {1, 4}, {0, 4}}));
    pim::setRandomSource(&source);
    Game g;
    g.start({WordGame, ThreeSeconds});
    ASSERT_TRUE(g.nextTurn());
    pim::setRandomSource(nullptr);
    EXPECT_EQ(g.model(), u("raquette"));
    EXPECT_EQ(g.choices(), (std::array<int, kLetterCount>{3, 2, 1, 0}));
    EXPECT_EQ(g.rightChoice(), 1);
    // A choice counts only in Answering: before showModel, and while the model shows alone with a
    // display time, a click is ignored.
    EXPECT_EQ(g.choose(1), Game::Answer::Ignored) << "nothing before the model has shown";
    ASSERT_TRUE(g.showModel());
    EXPECT_EQ(g.phase(), Game::Phase::Showing);
    EXPECT_EQ(g.choose(1), Game::Answer::Ignored) << "nothing while the model shows alone";
    ASSERT_TRUE(g.openAnswers());
    // Place 0 holds d, so the answer is wrong, the evaluation names the q, and the pause is the
    // longer one.
    EXPECT_EQ(g.choose(0), Game::Answer::Wrong);
    EXPECT_EQ(g.lastEvaluation(), u("Erreur! C'était q"));
    EXPECT_EQ(g.pauseMs(), 3000);
    EXPECT_EQ(g.choose(1), Game::Answer::Ignored) << "one answer per turn";
    EXPECT_EQ(g.successes(), 0);
    // The first turn records its model and answer; the second, never played, keeps its default
    // "Abandon".
    EXPECT_EQ(g.turns()[0].model, u("raquette"));
    EXPECT_EQ(g.turns()[0].answer, u("d"));
    EXPECT_EQ(g.turns()[1].evaluation, u("Abandon"));
}

TEST(MiroletRules, TenRightAnswersWinAndTheTenthTurnEndsTheGame) {
    pim::SeededRandom seeded(9);
    pim::setRandomSource(&seeded);
    Game g;
    g.start({LetterGame, Unlimited});
    for (int t = 1; t <= kTurns; ++t) {
        ASSERT_TRUE(g.nextTurn());
        // A second nextTurn while the turn is still open is refused.
        EXPECT_FALSE(g.nextTurn()) << "one turn at a time";
        ASSERT_TRUE(g.showModel());
        EXPECT_EQ(g.phase(), Game::Phase::Answering) << "unlimited: the choices at once";
        EXPECT_EQ(letter(g.choices()[size_t(g.rightChoice())]), g.model());
        ASSERT_EQ(g.choose(g.rightChoice()), Game::Answer::Right);
        EXPECT_EQ(g.lastEvaluation(), u("Bravo"));
        EXPECT_EQ(g.pauseMs(), 1000);
    }
    EXPECT_FALSE(g.nextTurn());
    pim::setRandomSource(nullptr);
    EXPECT_TRUE(g.over());
    EXPECT_TRUE(g.won());
    EXPECT_EQ(g.successes(), 10);
}

TEST(MiroletRules, TheHandOffAndTheSheet) {
    // handOff fills the subject, task and display lines; the name and the tracking values are set
    // here as the frame would set them.
    pim::HandOff h = handOff({WordGame, ThreeSeconds});
    h.name = u("Léa");
    h.trackingOption = 1;
    h.passages = 4;
    h.successes = 5;
    // The expected line is compared byte for byte: accented letters are single bytes, fields are
    // comma-separated with quoted texts, and the line ends with CR LF.
    EXPECT_EQ(pim::handOffLine(h),
              QByteArray("\"L\xE9" "a\",\"Lecture: Mirolet\",\"\",\"Tu dois reconna\xEEtre la lettre p, b, d ou q dans le mot affich\xE9.\","
                         "\"Le temps d'affichage de chaque mot est limit\xE9 \xE0 3 secondes.\",\"\",0,1,4,5\r\n"));

    SheetData d;
    d.pupil.name = u("Tom");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(10, 0));
    d.settings = {LetterGame, OneSecond};
    d.turns[0] = {u("p"), u("p"), u("Bravo")};
    d.turns[1] = {u("q"), u("d"), u("Erreur! C'était q")};
    d.successes = 1;
    const QStringList lines = resultsSheet(d).lines();
    const QString rule = sheetRule();
    // The head is 13 lines: blanks, the name, the date as day month year, the subject, the task
    // and display lines, and the rule.
    const QStringList head = {QString(), QString(), u("Tom"), u("05 03 2004"), QString(), u("Lecture: Mirolet"),
                              QString(), QString(), u("Tu dois retouver la lettre affichée."),
                              u("Le temps d'affichage de chaque lettre est limité à une seconde."), QString(), QString(), rule};
    // 27 more lines follow: the header row and its rule, each of the ten turns followed by a rule,
    // then five closing lines, so 2 + 20 + 5.
    ASSERT_EQ(lines.size(), head.size() + 27);
    EXPECT_EQ(lines.mid(0, head.size()), head);
    EXPECT_TRUE(lines[13].startsWith(u("lettre"))) << lines[13].toStdString();
    EXPECT_TRUE(lines[13].contains(u("Réponse")));
    EXPECT_TRUE(lines[13].endsWith(u("Evaluation")));
    EXPECT_EQ(lines[14], rule);
    EXPECT_TRUE(lines[17].startsWith(u("q"))) << lines[17].toStdString();
    EXPECT_TRUE(lines[17].endsWith(u("Erreur! C'était q")));
    EXPECT_TRUE(lines[19].endsWith(u("Abandon")));
    // The closing lines give the score and, between dashes, one star per success: here 1 star.
    EXPECT_EQ(lines.mid(lines.size() - 5), (QStringList{QString(), u("Tu as réussi 1 fois sur 10."), u("----------"),
                                                        u("*"), u("----------")}));
    // 12 rules: one under the head, one under the column headers, and one after each of the ten
    // turns.
    EXPECT_EQ(lines.count(rule), 12);
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(u("Nombre de passages")));
}

// Laid out as the printer lays a line (a column as wide as a digit): each cell ends before the next
// one starts, and the widest rows of both games end inside the rule.
TEST(MiroletRules, TheSheetsTableLiesWithinItsRule) {
    // Every turn gets a model from the table and a wrong answer's evaluation, with two long words
    // placed first, so each column holds a wide cell.
    SheetData d;
    d.settings = {WordGame, Unlimited};
    for (int t = 0; t < kTurns; ++t)
        d.turns[size_t(t)] = {words()[t * 3 + 2], u("q"), u("Erreur! C'était q")};
    d.turns[0].model = u("boucherie");
    d.turns[1].model = u("étiquette");
    QFont font(u("DejaVu Sans"));
    font.setPointSizeF(12);
    const QFontMetricsF fm(font);
    const double column = fm.horizontalAdvance(QLatin1Char('0'));
    const double ruleEnd = fm.horizontalAdvance(sheetRule());
    int rows = 0;
    const pim::PrintDocument doc = resultsSheet(d);
    for (const pim::PrintItem& item : doc.items()) {
        if (item.segments.size() < 3)
            continue;
        ++rows;
        for (qsizetype i = 0; i < item.segments.size(); ++i) {
            const pim::PrintSegment& cell = item.segments[i];
            // Columns are 1-based, each as wide as a digit: a cell in column 11 starts at 10
            // widths of '0'. The last cell must end before the rule does.
            const double end = (cell.column - 1) * column + fm.horizontalAdvance(cell.text);
            const double next = i + 1 < item.segments.size() ? (item.segments[i + 1].column - 1) * column : ruleEnd;
            EXPECT_LT(end, next) << item.text().toStdString();
        }
    }
    // The rows of three or more cells are the header and the ten turns.
    EXPECT_EQ(rows, 1 + kTurns);
}

// ---- The windows ----

TEST_F(MiroletTest, TheMenuLeadsFromTheGameToTheDisplayTime) {
    pim::openMenuWindow();
    auto* menu = findWindow<mirolet::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Mirolet Version 4.0"));
    EXPECT_EQ(menu->label()->text(), u("Choisir le jeu:"));
    EXPECT_EQ(menu->action(QStringLiteral("Parametres"))->text(), u("&Paramétrage du jeu"));
    EXPECT_EQ(menu->action(QStringLiteral("Regle"))->text(), u("&Règle des jeux"));
    EXPECT_FALSE(menu->displayButton(0)->isVisible());
    menu->typeButton(WordGame)->click();
    EXPECT_EQ(menu->label()->text(), u("Choisir le temps d'affichage:"));
    EXPECT_FALSE(menu->typeButton(0)->isVisible());
    EXPECT_EQ(menu->displayButton(1)->text(), u("3 &Secondes"));
    EXPECT_EQ(menu->displayButton(2)->text(), u("1 S&econde"));
    // Clicking one second opens the game window in place of the menu, and its display timer takes
    // 1000 ms.
    menu->displayButton(OneSecond)->click();
    auto* w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(findWindow<mirolet::MenuWindow>(), nullptr);
    EXPECT_EQ(w->windowTitle(), u("Pointe la lettre contenue dans le mot affiché"));
    EXPECT_EQ(w->game().gameSettings().type, WordGame);
    EXPECT_EQ(w->displayTimer()->interval(), 1000);
    // The instruction plays only on the ear's click, and it waits, since instructionWaits is true;
    // the word game at one second gives mot2.wav.
    w->ear()->click();
    EXPECT_EQ(sound.fileNames(), QStringList{u("mot2.wav")});
    EXPECT_TRUE(sound.played()[0].wait);
}

TEST_F(MiroletTest, ATurnBlinksShowsTheModelThenHidesItForTheChoices) {
    GameWindow* w = openGame(LetterGame, ThreeSeconds);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Pointe la lettre identique au modèle"));
    EXPECT_TRUE(sound.played().empty()) << "the instruction waits for the ear";
    EXPECT_EQ(w->faceShown(), 0);
    EXPECT_FALSE(w->model()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    // Four blinks of 200 ms on and off, then the model.
    for (int b = 0; b < 4; ++b) {
        EXPECT_TRUE(w->modelFrame()->isVisible());
        ASSERT_TRUE(w->blinkOff()->isActive());
        EXPECT_EQ(w->blinkOff()->interval(), 200);
        w->blinkOff()->fire();
        EXPECT_FALSE(w->modelFrame()->isVisible());
        ASSERT_TRUE(w->blinkOn()->fire());
        EXPECT_TRUE(w->modelFrame()->isVisible());
    }
    // After the fourth blink no blink timer is left running; the model shows and the display timer
    // runs.
    EXPECT_FALSE(w->blinkOff()->isActive());
    EXPECT_TRUE(w->model()->isVisible());
    EXPECT_EQ(w->model()->text(), w->game().model());
    EXPECT_FALSE(w->choice(0)->isVisible());
    // The frame holds the model: 510 units wider, starting 240 to its left.
    EXPECT_LT(w->modelFrame()->x(), w->model()->x());
    EXPECT_GT(w->modelFrame()->geometry().right(), w->model()->geometry().right());
    ASSERT_TRUE(w->displayTimer()->isActive());
    EXPECT_EQ(w->displayTimer()->interval(), 3000);
    // The display time is over: the model hides, and the four letters, p, b, q and d in some
    // order, wait under "?".
    w->displayTimer()->fire();
    EXPECT_FALSE(w->model()->isVisible());
    EXPECT_EQ(w->message()->text(), u("?"));
    EXPECT_TRUE(w->abandonButton()->isVisible());
    EXPECT_EQ(w->abandonButton()->text(), u("&Abandon"));
    QStringList shown;
    for (int i = 0; i < kLetterCount; ++i) {
        EXPECT_TRUE(w->choice(i)->isVisible());
        shown << w->choice(i)->text();
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{u("b"), u("d"), u("p"), u("q")}));

    // A wrong click: the marker under the right letter, eight beeps, the sad face, the model again.
    const int right = w->game().rightChoice();
    click(w->choice(wrongChoice(w)));
    EXPECT_TRUE(w->model()->isVisible());
    EXPECT_TRUE(w->marker(right)->isVisible());
    EXPECT_FALSE(w->marker(wrongChoice(w))->isVisible());
    EXPECT_EQ(beeper.beeps(), 8);
    EXPECT_EQ(w->faceShown(), 2);
    EXPECT_EQ(w->message()->text(), u("Erreur! C'était ") + w->choice(right)->text());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    click(w->choice(right));   // decided: a second click does nothing
    EXPECT_EQ(w->game().successes(), 0);
    EXPECT_EQ(beeper.beeps(), 8);
    // A wrong answer's pause is 3000 ms; firing it starts turn 2 with the marker, the message and
    // the face reset.
    EXPECT_EQ(w->pauseTimer()->interval(), 3000);
    w->pauseTimer()->fire();
    EXPECT_EQ(w->game().turn(), 2);
    EXPECT_FALSE(w->marker(right)->isVisible());
    EXPECT_FALSE(w->message()->isVisible());
    EXPECT_EQ(w->faceShown(), 0);
}

TEST_F(MiroletTest, TenRightAnswersHandOffAndNothingIsPrinted) {
    // The printer option and the expected name are set before the window opens, since startGame
    // asks for the pupil at once.
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léa"));
    GameWindow* w = openGame(LetterGame, Unlimited);
    ASSERT_NE(w, nullptr);
    for (int t = 0; t < kTurns; ++t) {
        untilAnswers(w);
        // Unlimited: the answers open right after the blinking, with the model still shown, and no
        // display timer runs.
        EXPECT_FALSE(w->displayTimer()->isActive()) << "unlimited: no display time";
        EXPECT_TRUE(w->model()->isVisible());
        click(w->choice(w->game().rightChoice()));
        EXPECT_EQ(w->message()->text(), u("Bravo"));
        EXPECT_EQ(w->faceShown(), 1);
        EXPECT_EQ(w->pauseTimer()->interval(), 1000);
        w->pauseTimer()->fire();
    }
    EXPECT_EQ(beeper.beeps(), 10);
    EXPECT_EQ(w->message()->text(), u("Fin de la partie"));
    EXPECT_EQ(w->faceShown(), 1);
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->choice(0)->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    // A won game writes one hand-off line to the ini file, starts one program, and prints no
    // sheet.
    EXPECT_EQ(readBytes(iniPath()), QByteArray("\"L\xE9" "a\",\"Lecture: Mirolet\",\"\",\"Tu dois retouver la lettre affich\xE9" "e.\","
                                               "\"Le temps d'affichage de chaque lettre est illimit\xE9.\",\"\",6,0,,\r\n"));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_TRUE(printer.documents().empty());
}

TEST_F(MiroletTest, NineOutOfTenPrintsTheSheetWithEveryTurn) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Tom"));
    GameWindow* w = openGame(WordGame, OneSecond);
    ASSERT_NE(w, nullptr);
    // One wrong turn comes first, so the game ends at 9 out of 10: no hand-off and no program, and
    // a sheet is printed instead.
    playTurn(w, false);
    for (int t = 1; t < kTurns; ++t)
        playTurn(w, true);
    EXPECT_EQ(w->message()->text(), u("Fin de la partie"));
    EXPECT_EQ(w->faceShown(), 0);
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(QFile::exists(iniPath()));
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_EQ(lines.value(2), u("Tom"));
    EXPECT_TRUE(lines.contains(u("Tu dois reconnaître la lettre p, b, d ou q dans le mot affiché.")));
    EXPECT_TRUE(lines.contains(u("Tu as réussi 9 fois sur 10.")));
    EXPECT_TRUE(lines.contains(u("*********")));
    EXPECT_TRUE(lines[15].startsWith(w->game().turns()[0].model)) << lines[15].toStdString();
    EXPECT_TRUE(lines[15].contains(u("Erreur! C'était ")));
}

TEST_F(MiroletTest, AnAbandonDuringTheBlinkingStopsEveryTimerAndRecordsNothing) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Tom"));
    GameWindow* w = openGame(LetterGame, OneSecond);
    ASSERT_NE(w, nullptr);
    // One turn is played, and the second is left open at its choices when Abandon is clicked.
    playTurn(w, true);
    untilAnswers(w);
    w->abandonButton()->click();
    EXPECT_EQ(w->message()->text(), u("Abandon"));
    EXPECT_FALSE(w->choice(0)->isVisible());
    EXPECT_FALSE(w->model()->isVisible());
    EXPECT_EQ(pim::test::fireTimers(w), 0) << "no timer of the game is left";
    // Rejouer, then a new game started while the frame still blinks (the abandon button waits for the
    // choices; an empty name abandons): the blinking stops and the model never shows after it.
    dialogs.expectInput(u("Tom"));
    // Rejouer with a name starts turn 1 and its blinking; one blink-off tick leaves blinkOn
    // running.
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().turn(), 1);
    w->blinkOff()->fire();
    ASSERT_TRUE(w->blinkOn()->isActive());
    dialogs.expectInput(QString());
    // Rejouer again with an empty name abandons the new game mid-blink: every timer stops, and
    // neither the model nor the frame is left on screen.
    w->rejouerButton()->click();
    EXPECT_EQ(w->message()->text(), u("Abandon"));
    EXPECT_EQ(pim::test::fireTimers(w), 0);
    EXPECT_FALSE(w->model()->isVisible());
    EXPECT_FALSE(w->modelFrame()->isVisible());
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
}

TEST_F(MiroletTest, ATrackedPupilPlaysTheLevelOfHisSuccessesAndItIsWrittenBack) {
    const QString file = tempPath(u("classe.mrl"));
    // Two pupils are in the file. Léa's last value, 2, is the count levelSettings reads, so she is
    // proposed level 3.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 1, 2, 3, 0}, {u("Léa"), 3, 4, 5, 2}}));
    pim::app().trackingOption = 1;
    // Answering yes keeps tracking mode, where the heading shows "Cliquez ici pour jouer" and the
    // type buttons stay hidden.
    dialogs.expectMessage(pim::MessageAnswer::Yes);
    pim::openMenuWindow();
    auto* menu = findWindow<mirolet::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(dialogs.shown()[0].text, u("Voulez-vous continuer dans ce mode"));
    EXPECT_EQ(menu->label()->text(), u("Cliquez ici pour jouer"));
    EXPECT_FALSE(menu->typeButton(0)->isVisible());
    dialogs.expect([&](const pim::test::ShownBox& b) {
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.mrl"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.mrl)|*.mrl"));
        // The answer has no .mrl extension, yet the game opens on classe.mrl.
        return tempPath(u("classe"));
    });
    // Marc is not in the file, so the name is asked again; the lowercase "léa" matches the record
    // Léa.
    dialogs.expectInput(u("Marc"));   // not in the file: asked again
    dialogs.expectInput(u("léa"));
    menu->label()->clicked();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    // Two games won: the letter game with one second (level 3).
    EXPECT_EQ(w->game().gameSettings().type, LetterGame);
    EXPECT_EQ(w->game().gameSettings().display, OneSecond);
    for (int t = 0; t < kTurns; ++t)
        playTurn(w, true);
    pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 1, 2, 3, 0}));
    // After the won game, Léa's record is rewritten as shown, her last value rising from 2 to 3;
    // Paul's record is left alone.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 3, 10, 6, 3}));
    EXPECT_TRUE(readBytes(iniPath()).endsWith(",0,1,6,3\r\n"));

    // Three won now: the word game, unlimited (level 4); a lost game is recorded without a success.
    dialogs.expectInput(u("Léa"));
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().gameSettings().type, WordGame);
    EXPECT_EQ(w->game().gameSettings().display, Unlimited);
    // Only the even turns are answered right: five of ten, a lost game.
    for (int t = 0; t < kTurns; ++t)
        playTurn(w, t % 2 == 0);
    back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    // The lost game changes her record but not its last value, which stays 3.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 4, 5, 7, 3}));
    // Only the won game started the program.
    EXPECT_EQ(programs.started().size(), 1u);
}

TEST_F(MiroletTest, TheRulesAndTheProgression) {
    pim::openMenuWindow();
    auto* menu = findWindow<mirolet::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(QStringLiteral("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("Mirolet"));
    EXPECT_EQ(rules->page()->texts(), rulesLines());
    EXPECT_EQ(rules->action(QStringLiteral("Imprimer"))->text(), u("&Imprimer la règle du jeu"));
    rules->action(QStringLiteral("Imprimer"))->trigger();
    EXPECT_EQ(printer.documents().size(), 1u);
    // Pending events run before the check, so the window's close after printing has taken effect.
    QApplication::processEvents();
    EXPECT_EQ(findWindow<pim::RulesWindow>(), nullptr) << "printing closes the rules";
    EXPECT_EQ(progressionLines().size(), 3);
}

TEST_F(MiroletTest, ThePicturesAreDrawnAndEverySoundIsInstalled) {
    const QImage img = pim::picture(QStringLiteral("mirolet:fleche"), QSize(60, 60)).toImage();
    // In a 60-pixel box the arrow's shaft spans x 20 to 40 and y 30 to 57, so (30, 40) is red
    // fill, while (3, 57), by the bottom-left corner, lies outside the arrow.
    EXPECT_EQ(img.pixelColor(30, 40), QColor(230, 0, 0));
    EXPECT_EQ(img.pixelColor(3, 57).alpha(), 0) << "the arrow stands on a clear ground";
    for (const char* face : {"visage:attente", "visage:content", "visage:triste"})
        EXPECT_TRUE(pim::hasPicture(u(face))) << face;
    // Every file allSounds names must exist where the program is installed; any missing ones are
    // listed in the failure.
    const QStringList missing = pim::test::missingInstalledFiles(allSounds());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u(", ")).toStdString();
}
