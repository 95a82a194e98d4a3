// Orbiane: the queue of the train, the draw of each game's turns (no "devant" next to the train, no
// repeats where forbidden), the walk of game 3, the sounds of each instruction, the hand-off and the
// results sheet, and games driven through the windows from the menu to the end.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "doubles.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QPointer>
#include <set>

using namespace orbiane;
using pim::test::findWindow;
using pim::test::readBytes;
using pim::test::u;

namespace {

// Runs the Orbiane activity through the shared activity harness: the activity name, a factory for
// the menu window, one for the game window and the picture registration are handed to
// ActivityTest.
class OrbianeTest : public pim::test::ActivityTest {
protected:
    OrbianeTest()
        : ActivityTest({QStringLiteral("orbiane"), [] { return new orbiane::MenuWindow; },
                        [] { return new orbiane::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // Tests assign settings() directly, so resetting it here keeps one test's game, lines or
        // sound choice from reaching the next.
        settings() = Settings{};
    }
    GameWindow* openGame(int game, int sound = 1, int lines = 0) {
        // The brace order is game, lines, sound, as in the Settings{game, lines, sound} calls of
        // the rules tests; the default sound 1 means sounds on.
        settings() = Settings{game, lines, sound};
        pim::openGameWindow();
        // The window is looked up rather than returned, so a test gets null when no game window
        // opened; callers assert on it.
        return findWindow<GameWindow>();
    }
    // Answers the turn, then lets its pause run to the next turn.
    static void answer(GameWindow* w, bool right) {
        const int expected = w->game().turn().expected;
        // For a wrong answer the lowest-numbered cell that is shown, enabled and not the expected
        // one is taken, so a hidden or disabled cell is never clicked.
        int c = expected;
        if (!right)
            for (c = 0; c < kCells; ++c)
                if (c != expected && w->cell(c)->isVisible() && w->cell(c)->isEnabled())
                    break;
        w->cell(c)->click();
        // Every judged click starts the pause timer; firing it by hand stands in for the wait and
        // starts the next turn.
        ASSERT_TRUE(w->nextTimer()->isActive());
        w->nextTimer()->fire();
    }
};

// Plays a whole game of the rules module, answering right, and gives each turn drawn.
std::vector<Turn> playGame(const Settings& s) {
    Game g;
    g.start(s);
    std::vector<Turn> turns;
    // nextTurn gives false once the game is over; because each click is the expected cell, every
    // turn gathered is a success.
    while (g.nextTurn()) {
        turns.push_back(g.turn());
        g.click(g.turn().expected);
    }
    return turns;
}

}  // namespace

// ---- The rules ----

TEST(OrbianeRules, TheQueueStartsNextToTheTrain) {
    // Train places 0–4 stand above columns 0–4, 5–9 beside rows 0–4 from the right, 10–14 below
    // columns 4 down to 0, 15–19 beside rows 4 up to 0 from the left; the queue starts next to the
    // train, so place 7 gives row 2 read right to left: 14, 13, 12, 11, 10.
    struct Case { int t; std::array<int, 5> queue; };
    const Case cases[] = {
        {0, {0, 5, 10, 15, 20}},  {4, {4, 9, 14, 19, 24}},   {5, {4, 3, 2, 1, 0}},     {7, {14, 13, 12, 11, 10}},
        {10, {24, 19, 14, 9, 4}}, {14, {20, 15, 10, 5, 0}},  {15, {20, 21, 22, 23, 24}}, {19, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(queueFor(c.t), c.queue) << c.t;
}

TEST(OrbianeRules, GameZeroNeverAsksDevantNextToTheTrainNorDerriereAtTheEnd) {
    // A seeded source makes the hundred games repeatable; it is removed at the end so later tests
    // draw freely.
    pim::SeededRandom seeded(21);
    pim::setRandomSource(&seeded);
    std::set<int> trains;
    for (int n = 0; n < 100; ++n)
        for (const Turn& t : playGame({FrontBehind, 0, 1})) {
            trains.insert(t.train);
            // Reference 0 is the queue's first cell, beside the train, so "devant" would point at
            // the train; reference 4 is the last, so "derrière" would leave the queue.
            ASSERT_FALSE(t.direction == 0 && t.reference == 0) << "devant of the cell next to the train";
            ASSERT_FALSE(t.direction == 1 && t.reference == 4) << "derrière of the farthest cell";
            // Devant is one step toward the train: reference 2 expects queue[1], and derrière
            // expects queue[3].
            ASSERT_EQ(t.expected, t.queue[size_t(t.reference + (t.direction == 0 ? -1 : 1))]);
            ASSERT_EQ(t.referenceCell(), t.queue[size_t(t.reference)]);
            ASSERT_EQ(t.word, t.direction == 0 ? u("Devant") : u("Derrière"));
        }
    pim::setRandomSource(nullptr);
    // A hundred games must have used each of the twenty train places at least once.
    EXPECT_EQ(trains.size(), 20u);
}

TEST(OrbianeRules, EachGameDrawsItsReferencesWithoutRepeatsWhereForbidden) {
    pim::SeededRandom seeded(4);
    pim::setRandomSource(&seeded);
    for (int n = 0; n < 60; ++n) {
        std::set<int> seen;
        for (const Turn& t : playGame({RightLeft, 0, 1})) {
            // References stay in columns 1–3 of the rows of five, so both neighbours exist;
            // reference 7 with direction 0 expects cell 8.
            ASSERT_GE(t.reference % 5, 1);
            ASSERT_LE(t.reference % 5, 3);
            ASSERT_TRUE(seen.insert(t.reference).second) << "repeated";
            ASSERT_EQ(t.expected, t.reference + (t.direction == 0 ? 1 : -1));
            ASSERT_EQ(t.label, t.direction == 0 ? u("juste à droite") : u("Juste à gauche"));
        }
        seen.clear();
        for (const Turn& t : playGame({AboveBelow, 0, 1})) {
            // Rows 1–3 keep a cell above and below; direction 0 is above, five cells back:
            // reference 12 expects 7.
            ASSERT_GE(t.reference / 5, 1);
            ASSERT_LE(t.reference / 5, 3);
            ASSERT_TRUE(seen.insert(t.reference).second) << "repeated";
            ASSERT_EQ(t.expected, t.reference + (t.direction == 0 ? -5 : 5));
            ASSERT_EQ(t.word, t.direction == 0 ? u("Au dessus") : u("Au dessous"));
        }
        // Several lines: 1 to 24, no repeat, 4 and 24 always "avant".
        seen.clear();
        for (const Turn& t : playGame({BeforeAfter, 1, 1})) {
            ASSERT_GE(t.reference, 1);
            ASSERT_LE(t.reference, 24);
            ASSERT_EQ(t.last, 24);
            ASSERT_TRUE(seen.insert(t.reference).second) << "repeated";
            if (t.reference == 4 || t.reference == 24) {
                ASSERT_EQ(t.direction, 0);
            }
            ASSERT_EQ(t.expected, t.reference + (t.direction == 0 ? -1 : 1));
        }
        // One line: 1 to 4, repeats allowed, après of 4 is avant.
        for (const Turn& t : playGame({BeforeAfter, 0, 1})) {
            ASSERT_GE(t.reference, 1);
            ASSERT_LE(t.reference, 4);
            ASSERT_EQ(t.last, 4);
            if (t.reference == 4) {
                ASSERT_EQ(t.direction, 0);
            }
        }
        // Entre: each of the eight first objects once.
        std::set<int> firsts;
        for (const Turn& t : playGame({Between, 0, 1})) {
            // Across each game the firsts must cover exactly the eight cells of the set below,
            // each with first+2 on the same row of five; the answer is always the cell in between.
            firsts.insert(t.first);
            ASSERT_EQ(t.expected, t.first + 1);
        }
        ASSERT_EQ(firsts, (std::set<int>{0, 1, 2, 5, 6, 7, 10, 11}));
    }
    pim::setRandomSource(nullptr);
    // Après of cell 9 is cell 10, the first of the next row.
    pim::ScriptedRandom after9(pim::test::draws({{8, 24}, {1, 2}}));
    pim::setRandomSource(&after9);
    Game g;
    g.start({BeforeAfter, 1, 1});
    ASSERT_TRUE(g.nextTurn());
    pim::setRandomSource(nullptr);
    EXPECT_EQ(g.turn().reference, 9);
    EXPECT_EQ(g.turn().expected, 10);
    EXPECT_EQ(g.turn().label, u("Juste après"));
}

TEST(OrbianeRules, TheWalkShowsEachCellUpToTheReferenceThenStops) {
    Walk w;
    w.start(2);
    int steps = 0;
    // The loop is capped at ten steps so a walk that never stops fails instead of hanging.
    for (int i = 0; i < 10 && w.running(); ++i, ++steps) {
        EXPECT_EQ(w.show(), i);
        EXPECT_EQ(w.hide(), i);
        EXPECT_EQ(w.hide(), -1) << "one hide per show";
    }
    // start(2) walks cells 0, 1 and 2: three show and hide pairs, after which the walk is finished
    // and show gives -1.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(w.finished());
    EXPECT_EQ(w.show(), -1);
    w.start(3);
    w.show();
    // Stopping differs from finishing: the pending hide is dropped and finished stays false.
    w.stop();
    EXPECT_EQ(w.hide(), -1) << "a walk stopped moves no more";
    EXPECT_FALSE(w.finished());
}

TEST(OrbianeRules, TheSoundsOfEachInstruction) {
    Turn t;
    t.direction = 1;
    // The third argument changes only the entre instruction: the other games keep consigne.wav
    // before the word whether it is 1 or 3.
    EXPECT_EQ(fullInstruction(FrontBehind, t, 1), (QStringList{u("consigne.wav"), u("derriere.wav")}));
    EXPECT_EQ(fullInstruction(AboveBelow, t, 3), (QStringList{u("consigne.wav"), u("dessous.wav")}));
    EXPECT_EQ(wordSound(BeforeAfter, 1), u("apres.wav"));
    EXPECT_EQ(wordSound(RightLeft, 0), u("droite.wav"));
    t.first = 10;
    // Entre names the pair by number: first 10 gives 10.wav and 12.wav, and clique.wav opens the
    // list only when the third argument is 1.
    EXPECT_EQ(fullInstruction(Between, t, 1),
              (QStringList{u("clique.wav"), u("entre.wav"), u("10.wav"), u("et.wav"), u("12.wav")}));
    EXPECT_EQ(fullInstruction(Between, t, 2), (QStringList{u("entre.wav"), u("10.wav"), u("et.wav"), u("12.wav")}));
    EXPECT_EQ(objectName(10), u("la pompe à essence"));
    EXPECT_EQ(objectName(14), u("l'ampoule"));
    // The full list holds 27 sound files, which the last window test checks on disk.
    EXPECT_EQ(allSounds().size(), 27);
}

TEST(OrbianeRules, TheHandOffAndTheSheet) {
    pim::HandOff h = handOff(AboveBelow);
    h.name = u("Léa");
    h.printerOption = 6;
    // With no tracking option the last fields of the line stay empty.
    h.trackingOption.reset();
    // The hand-off line is comma-separated quoted text, one Latin-1 byte per accented letter, the
    // printer option as a bare number and a CRLF ending.
    EXPECT_EQ(pim::handOffLine(h), QByteArray("\"L\xE9" "a\",\"Orbiane\",\"\",\"Se situer et se rep\xE9rer dans l'espace\","
                                              "\"Juste au dessus / Juste au dessous\",\"Clique sur la case demand\xE9" "e.\",6,,,\r\n"));
    SheetData d;
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(9, 0));
    d.game = Between;
    for (int i = 0; i < kTurns; ++i) {
        d.words[size_t(i)] = u("Entre");
        d.evaluations[size_t(i)] = i == 3 ? u("Erreur") : u("Bravo");
    }
    d.successes = 7;
    const QStringList lines = resultsSheet(d).lines();
    const QString rule = pim::ResultsSheet::separatorText();
    // Thirty-six lines: the heading down to its rule, the column heading and a second rule,
    // sixteen lines of turns and nine closing lines.
    ASSERT_EQ(lines.size(), 8 + 3 + 16 + 9);
    EXPECT_EQ(lines.mid(0, 9), (QStringList{u("Léa   05/03/2004"), QString(), u("Orbiane"), QString(),
                                            u("Se situer et se repérer dans l'espace"), u("Entre"),
                                            u("Clique sur la case demandée."), QString(), rule}));
    EXPECT_TRUE(lines[9].startsWith(u("Question")));
    EXPECT_TRUE(lines[9].endsWith(u("Evaluation")));
    EXPECT_EQ(lines[10], rule);
    EXPECT_TRUE(lines[17].endsWith(u("Erreur")));
    // The close gives the count, then seven stars for the seven successes, between two dashed
    // rules.
    EXPECT_EQ(lines.mid(27), (QStringList{QString(), u("Tu as réussi 7 fois sur 8."), QString(), u("--------"), QString(),
                                          u("*******"), QString(), u("--------"), QString()}));
    // The widest question and its evaluation end inside the rule.
    QFont font(u("DejaVu Sans"));
    font.setPointSizeF(12);
    const QFontMetricsF fm(font);
    // The question column is measured as twelve widths of '0' in the 12-point sheet font; the
    // evaluation heading after it must end before the rule does.
    EXPECT_LT(12 * fm.horizontalAdvance(QLatin1Char('0')) + fm.horizontalAdvance(u("Evaluation")), fm.horizontalAdvance(rule));
    // "Au dessous" serves as the widest question word and must fit inside that column.
    EXPECT_LT(fm.horizontalAdvance(u("Au dessous")), 12 * fm.horizontalAdvance(QLatin1Char('0')));
}

// ---- The windows ----

TEST_F(OrbianeTest, TheMenuStaircaseAndTheLinesOfGameThree) {
    pim::openMenuWindow();
    auto* menu = findWindow<orbiane::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Orbiane"));
    EXPECT_EQ(menu->label()->text(), u("Choisir votre jeu :"));
    // The & marks the keyboard accelerator; the double space belongs to the caption.
    EXPECT_EQ(menu->gameButton(0)->text(), u("Juste Devan&t /  Juste Derrière"));
    for (int i = 1; i < 5; ++i) {
        // Staircase: each game button sits right of and below the one before.
        EXPECT_GT(menu->gameButton(i)->x(), menu->gameButton(i - 1)->x());
        EXPECT_GT(menu->gameButton(i)->y(), menu->gameButton(i - 1)->y());
    }
    // The line choice stays hidden until game 3 is picked.
    EXPECT_FALSE(menu->linesButton(0)->isVisible());
    // The settings: the printer and the sounds, each on its click.
    menu->action(QStringLiteral("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), u("Faites votre choix"));
    auto* sounds = options->findChild<QCheckBox*>(QStringLiteral("Sons"));
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->text(), u("Utiliser les sons"));
    EXPECT_TRUE(sounds->isChecked());
    // The click alone writes sound 0 to the settings, before OK is pressed.
    sounds->click();
    EXPECT_EQ(settings().sound, 0);
    options->okButton()->click();

    // Choosing game 3 opens no game yet: the heading turns to the level question and the game
    // buttons give way to the two line buttons.
    menu->gameButton(BeforeAfter)->click();
    EXPECT_EQ(menu->label()->text(), u("Choisis ton niveau"));
    EXPECT_FALSE(menu->gameButton(0)->isVisible());
    EXPECT_EQ(menu->linesButton(1)->text(), u("&Plusieurs lignes"));
    menu->linesButton(1)->click();
    auto* w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->game().gameSettings().game, BeforeAfter);
    // "Plusieurs lignes" opens the game with several lines: the last reference is 24 and the
    // bottom-right cell shows.
    EXPECT_EQ(w->game().turn().last, 24);
    EXPECT_TRUE(w->cell(24)->isVisible());
    EXPECT_TRUE(sound.played().empty()) << "sounds off";
    // With sounds off even the ear button stays silent.
    w->ear()->click();
    EXPECT_TRUE(sound.played().empty()) << "the ear says nothing without the sounds";
}

TEST_F(OrbianeTest, GameZeroWithItsTrainWonEightTimesHandsOff) {
    pim::app().printerOption = 6;
    // The first name is refused for its length; the message and the second input must come in that
    // order.
    dialogs.expectInput(u("Un prénom bien trop long!!"));   // 26 characters: asked again
    dialogs.expectMessage();
    dialogs.expectInput(u("Léa"));
    GameWindow* w = openGame(FrontBehind);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Bonjour Léa"));
    for (int n = 1; n <= kTurns; ++n) {
        const Turn& t = w->game().turn();
        int trains = 0;
        for (int p = 0; p < kPlaces; ++p)
            trains += w->train(p)->isVisible() ? 1 : 0;
        // Exactly one train place shows a train, the one the turn drew.
        EXPECT_EQ(trains, 1);
        EXPECT_TRUE(w->train(t.train)->isVisible());
        // The train stands beside the queue's first cell: nearer to it than to the last.
        const QPoint train = w->train(t.train)->geometry().center();
        const auto dist = [&](int cell) { return (w->cell(cell)->geometry().center() - train).manhattanLength(); };
        // Manhattan distances between centres check that the queue starts at the train.
        EXPECT_LT(dist(t.queue[0]), dist(t.queue[4]));
        int shown = 0;
        for (int c = 0; c < kCells; ++c)
            shown += w->cell(c)->isVisible() ? 1 : 0;
        // Game 0 shows only the five queue cells and frames the reference.
        EXPECT_EQ(shown, 5);
        EXPECT_TRUE(w->cellFrame(t.referenceCell())->isVisible());
        EXPECT_EQ(w->label()->text(), t.label);
        EXPECT_GT(w->label()->x(), w->cell(4)->x()) << "the label stands right of the grid";
        // Turn 1 stays silent for 1500 ms, then plays the full instruction; later turns play only
        // the direction word.
        if (n == 1) {
            EXPECT_TRUE(sound.played().empty());
            ASSERT_TRUE(w->instructionTimer()->isActive());
            EXPECT_EQ(w->instructionTimer()->interval(), 1500);
            w->instructionTimer()->fire();
            EXPECT_EQ(sound.fileNames(), (QStringList{u("consigne.wav"), t.direction == 0 ? u("devant.wav") : u("derriere.wav")}));
        } else {
            EXPECT_EQ(sound.fileNames().last(), t.direction == 0 ? u("devant.wav") : u("derriere.wav"));
        }
        // The last sound is played with wait set, so the next sound waits for its end.
        EXPECT_TRUE(sound.played().back().wait);
        w->cell(t.expected)->click();
        EXPECT_EQ(w->label()->text(), u("Bravo"));
        EXPECT_EQ(w->frameColour(t.expected), QColor(255, 255, 0));
        EXPECT_TRUE(w->progress(n - 1)->isVisible());
        EXPECT_EQ(w->progress(n - 1)->fill(), QColor(0, 200, 0));
        EXPECT_TRUE(w->cell(t.expected)->pictureName().startsWith(u("orbiane:objet")));
        // After one answer the cells are disabled: the queue's first cell cannot be clicked again.
        EXPECT_FALSE(w->cell(t.queue[0])->isEnabled()) << "one answer per turn";
        // A right answer pauses 2000 ms before the next turn; a wrong one pauses 5000 ms in the
        // next test.
        EXPECT_EQ(w->nextTimer()->interval(), 2000);
        w->nextTimer()->fire();
    }
    EXPECT_EQ(w->label()->text(), u("Fin"));
    EXPECT_FALSE(w->abandonItem()->isEnabled());
    EXPECT_FALSE(w->ear()->isEnabled());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    // Eight out of eight writes the hand-off line to the ini file and starts felicio.exe without
    // printing; the seven-out-of-eight test shows the reverse.
    EXPECT_EQ(readBytes(iniPath()), QByteArray("\"L\xE9" "a\",\"Orbiane\",\"\",\"Se situer et se rep\xE9rer dans l'espace\","
                                               "\"Juste devant / Juste derri\xE8re\",\"Clique sur la case demand\xE9" "e.\",6,,,\r\n"));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_TRUE(printer.documents().empty());
}

TEST_F(OrbianeTest, SevenOutOfEightPrintsAndAWrongAnswerShowsTheRightCell) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Tom"));
    // With sounds off, game RightLeft shows every cell of the grid.
    GameWindow* w = openGame(RightLeft, 0);
    ASSERT_NE(w, nullptr);
    for (int c = 0; c < kCells; ++c)
        EXPECT_TRUE(w->cell(c)->isVisible());
    const Turn t = w->game().turn();
    // Cell 0 is the wrong answer unless it is the expected cell, in which case cell 1 is.
    const int wrong = t.expected == 0 ? 1 : 0;
    w->cell(wrong)->click();
    EXPECT_EQ(w->label()->text(), u("Erreur"));
    EXPECT_EQ(w->cell(wrong)->pictureName(), u("orbiane:faux"));
    EXPECT_EQ(w->frameColour(wrong), QColor(255, 0, 0));
    // A wrong answer shows the right cell in a yellow frame beside the wrong one in red.
    EXPECT_TRUE(w->cellFrame(t.expected)->isVisible());
    EXPECT_EQ(w->frameColour(t.expected), QColor(255, 255, 0));
    EXPECT_EQ(w->progress(0)->fill(), QColor(255, 0, 0));
    EXPECT_EQ(w->nextTimer()->interval(), 5000);
    w->nextTimer()->fire();
    EXPECT_FALSE(w->cellFrame(wrong)->isVisible()) << "the next turn starts clean";
    // Seven right answers after the first wrong one make seven out of eight.
    for (int n = 2; n <= kTurns; ++n)
        answer(w, true);
    EXPECT_EQ(w->label()->text(), u("Fin"));
    // Below eight successes nothing is started and no ini file is written, while with
    // printerOption 6 the sheet is printed once.
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(QFile::exists(iniPath()));
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines[0].startsWith(u("Tom")));
    EXPECT_TRUE(lines.contains(u("Tu as réussi 7 fois sur 8.")));
    EXPECT_TRUE(lines.contains(u("*******")));
    EXPECT_TRUE(lines.contains(u("Juste à droite / Juste à gauche")));
}

TEST_F(OrbianeTest, AnAbandonDuringTheFeedbackStartsNoFurtherTurn) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Tom"));
    GameWindow* w = openGame(AboveBelow);
    ASSERT_NE(w, nullptr);
    answer(w, true);
    // Turn 1 is answered and its pause run; turn 2 is answered so its pause is running when the
    // abandon comes.
    w->cell(w->game().turn().expected)->click();
    ASSERT_TRUE(w->nextTimer()->isActive());
    w->abandonItem()->trigger();
    EXPECT_EQ(w->label()->text(), u("Abandon"));
    // The abandon stops the pause, so turn 3 never starts.
    EXPECT_FALSE(w->nextTimer()->isActive());
    // With minson stopped, no timer of the window is left to fire.
    w->minson()->stop();
    EXPECT_EQ(pim::test::fireTimers(w), 0);
    EXPECT_EQ(w->game().turnNumber(), 2) << "no turn started after the abandon";
    for (int c = 0; c < kCells; ++c) {
        EXPECT_FALSE(w->cell(c)->isVisible()) << "nothing of the last turn stays: " << c;
        EXPECT_FALSE(w->cellFrame(c)->isVisible()) << c;
    }
    EXPECT_FALSE(w->abandonItem()->isEnabled());
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_FALSE(QFile::exists(iniPath()));
    // An empty name abandons too, without printing.
    dialogs.expectInput(QString());
    w->rejouerButton()->click();
    EXPECT_EQ(w->label()->text(), u("Abandon"));
    EXPECT_TRUE(printer.documents().empty());
}

TEST_F(OrbianeTest, GameThreesWalkStopsOnTheReferenceAndTheEndStopsIt) {
    // One line with sounds on: only cells 0–4 show.
    GameWindow* w = openGame(BeforeAfter, 1, 0);
    ASSERT_NE(w, nullptr);
    const Turn t = w->game().turn();
    EXPECT_EQ(sound.fileNames(), (QStringList{u("consigne.wav"), wordSound(BeforeAfter, t.direction)}))
        << "turn 1: the full instruction first";
    for (int c = 0; c < kCells; ++c)
        EXPECT_EQ(w->cell(c)->isVisible(), c <= 4) << c;
    // The walk frames cells 0 up to the reference one at a time, each show waiting for its hide.
    for (int k = 0; k <= t.reference; ++k) {
        ASSERT_TRUE(w->walkShowTimer()->fire()) << k;
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(w->cellFrame(c)->isVisible(), c == k) << "step " << k << " cell " << c;
        EXPECT_FALSE(w->walkShowTimer()->isActive());
        ASSERT_TRUE(w->walkHideTimer()->fire());
    }
    EXPECT_FALSE(w->walkShowTimer()->isActive());
    EXPECT_FALSE(w->walkHideTimer()->isActive());
    EXPECT_TRUE(w->cellFrame(t.reference)->isVisible()) << "the walk stops on the reference";
    // Turn 1 spoke its full instruction before the walk, so the walk adds no sound.
    EXPECT_EQ(sound.played().size(), 2u) << "turn 1 says no word again";
    answer(w, true);

    // Turn 2: a click during the walk is judged at once; the walk goes on without hiding the answer.
    const Turn t2 = w->game().turn();
    ASSERT_TRUE(w->walkShowTimer()->fire());
    // A click during the walk is judged at once.
    w->cell(t2.expected)->click();
    EXPECT_EQ(w->label()->text(), u("Bravo"));
    // The timers are run, hide before show, until both stop, at most twenty times; the answer's
    // yellow frame must survive the walk.
    for (int i = 0; i < 20 && (w->walkShowTimer()->isActive() || w->walkHideTimer()->isActive()); ++i) {
        if (w->walkHideTimer()->isActive())
            w->walkHideTimer()->fire();
        else
            w->walkShowTimer()->fire();
    }
    EXPECT_TRUE(w->cellFrame(t2.expected)->isVisible());
    EXPECT_EQ(w->frameColour(t2.expected), QColor(255, 255, 0));
    EXPECT_EQ(sound.fileNames().last(), wordSound(BeforeAfter, t2.direction));
    w->nextTimer()->fire();
    // The end while a walk runs: it moves no more.
    ASSERT_TRUE(w->walkShowTimer()->fire());
    w->abandonItem()->trigger();
    EXPECT_FALSE(w->walkShowTimer()->isActive());
    EXPECT_FALSE(w->walkHideTimer()->isActive());
}

TEST_F(OrbianeTest, EntreIsSpokenWithSoundsAndWrittenWithout) {
    GameWindow* w = openGame(Between, 1);
    ASSERT_NE(w, nullptr);
    const Turn t = w->game().turn();
    // With sounds the label shows only "?" and no cell is framed: the pair is spoken.
    EXPECT_EQ(w->label()->text(), u("?"));
    for (int c = 0; c < kCells; ++c) {
        EXPECT_FALSE(w->cellFrame(c)->isVisible()) << "no frame with the sounds";
        EXPECT_EQ(w->cell(c)->isVisible(), c < kObjects) << c;
    }
    // Cell 8 shows its own reward picture: in entre the objects stay in place.
    EXPECT_EQ(w->cell(8)->pictureName(), rewardPicture(8));
    EXPECT_EQ(sound.fileNames(), fullInstruction(Between, t, 1));
    for (const auto& p : sound.played())
        EXPECT_TRUE(p.wait) << "each sound waits to its end";
    // A wrong answer: the pair framed, the right cell in yellow; the object keeps its picture.
    const int wrong = t.first == 0 ? 14 : 0;
    w->cell(wrong)->click();
    EXPECT_TRUE(w->cellFrame(t.first)->isVisible());
    EXPECT_TRUE(w->cellFrame(t.first + 2)->isVisible());
    EXPECT_EQ(w->frameColour(t.first + 1), QColor(255, 255, 0));
    w->nextTimer()->fire();
    // Turn 2's instruction ends with first+2, and the sixth sound, the first of turn 2, is not
    // clique.wav.
    EXPECT_EQ(sound.fileNames().last(), QStringLiteral("%1.wav").arg(w->game().turn().first + 2));
    EXPECT_NE(sound.fileNames().mid(5).value(0), u("clique.wav"));

    // Without the sounds: the pair framed and named in the label.
    settings().sound = 0;
    sound.clear();
    w->abandonItem()->trigger();
    w->rejouerButton()->click();
    const Turn u2 = w->game().turn();
    EXPECT_TRUE(sound.played().empty());
    EXPECT_TRUE(w->cellFrame(u2.first)->isVisible());
    EXPECT_TRUE(w->cellFrame(u2.first + 2)->isVisible());
    // Without sounds the label names both objects: "Entre ", the first object, " et ", the object
    // at first+2.
    EXPECT_EQ(w->label()->text(), u("Entre ") + objectName(u2.first) + u(" et ") + objectName(u2.first + 2));
    w->cell(u2.first + 1)->click();
    EXPECT_EQ(w->cell(u2.first + 1)->pictureName(), rewardPicture(u2.first + 1)) << "game 4 keeps the object";
}

TEST_F(OrbianeTest, TheRulesAndTheAboutWindow) {
    pim::openMenuWindow();
    auto* menu = findWindow<orbiane::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(QStringLiteral("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("Règle du jeu"));
    EXPECT_EQ(rules->page()->texts(), rulesLines());
    for (const pim::TextLine& l : rules->page()->lines())
        EXPECT_EQ(l.color, rulesHeadings().contains(l.text) ? QColor(110, 110, 110) : QColor(0, 0, 170)) << l.text.toStdString();
    rules->unload();
    menu->action(QStringLiteral("APropos"))->trigger();
    rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("A propos ...."));
    // The about window reuses the rules window but has no print action.
    EXPECT_EQ(rules->action(QStringLiteral("Imprimer")), nullptr);
}

TEST_F(OrbianeTest, ThePicturesAreDrawnAndEverySoundIsInstalled) {
    for (int i = 0; i < kRewards; ++i)
        EXPECT_TRUE(pim::hasPicture(rewardPicture(i))) << i;
    const QImage wrong = pim::picture(QStringLiteral("orbiane:faux"), QSize(60, 60)).toImage();
    EXPECT_EQ(wrong.pixelColor(30, 30), QColor(220, 0, 0));
    const QImage train = pim::picture(QStringLiteral("orbiane:train"), QSize(60, 60)).toImage();
    EXPECT_EQ(train.pixelColor(3, 30), QColor(Qt::black));
    // Each sound from allSounds must be installed.
    const QStringList missing = pim::test::missingInstalledFiles(allSounds());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u(", ")).toStdString();
}
