// Auribel: the draws of its three games, the judging of answers (a dictation ends after exactly its
// N clicks and is won only in the order heard), the rows of the order game growing alike, the menu's
// question, whole games through the windows (hand-off, results sheet, nothing after an abandon) and
// the sounds of the installation folder.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "doubles.h"
#include "handoff.h"
#include "random.h"

#include <QAction>
#include <QApplication>
#include <set>

using namespace auribel;
using pim::test::ShownBox;
using pim::test::findWindow;
using pim::test::u;
using pim::test::readBytes;

namespace {

using pim::test::draws;

class AuribelTest : public pim::test::ActivityTest {
protected:
    AuribelTest()
        : ActivityTest({QStringLiteral("auribel"), [] { return new auribel::MenuWindow; },
                        [] { return new auribel::GameWindow; }, registerPictures}) {}
    // `choice()` is a single shared instance, so it is reset before every test; otherwise a test
    // would inherit the previous test's game, count and orientation.
    void SetUp() override {
        ActivityTest::SetUp();
        choice() = ProgramChoice{};
    }
    void TearDown() override {
        // Tests install random sources that are locals of the test body; pointing the generator
        // back at the fixture's own source before they go out of scope keeps later code from
        // drawing from a destroyed object.
        pim::setRandomSource(&random);
        pim::test::closeAllWindows();
        ActivityTest::TearDown();
    }

    // Opens through the same path as the menu by filling `choice()` first; the returned pointer is
    // null if no game window appeared.
    GameWindow* openGame(int kind, int named = 2, int orientation = Rows) {
        choice().game = kind;
        choice().named = named;
        choice().orientation = orientation;
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }

    // Plays the current turn right or wrong through the window's controls, then fires the pause.
    static void playTurn(GameWindow* w, bool right) {
        const Game& g = w->game();
        // The order game's first turn starts on the first-turn timer; later turns start when the
        // order timer fires, which must happen before the row buttons can be clicked.
        if (g.kind() == Ordre) {
            if (w->firstTurnTimer()->isActive()) {
                w->firstTurnTimer()->fire();
            } else {
                ASSERT_TRUE(w->orderTimer()->fire());
            }
            const int r = g.orderBoard().rightRow;
            // A wrong row is simply the next one, wrapping at `kOrderRows`, so it always differs
            // from the right row.
            w->rowButton(right ? r : (r + 1) % kOrderRows)->click();
        } else {
            if (w->firstTurnTimer()->isActive())
                w->firstTurnTimer()->fire();
            if (g.kind() == Intrus) {
                int k = g.intruder();
                // A wrong answer on a line is whichever of its first two pictures is not the
                // intruder, so it is always on the line and always wrong.
                if (!right)
                    k = g.line()[0] == k ? g.line()[1] : g.line()[0];
                w->picture(k)->click();
            } else {
                // A wrong dictation starts with the picture after the first one named.
                const std::vector<int> seq = g.sequence();
                for (size_t i = 0; i < seq.size(); ++i)
                    w->picture(right || i > 0 ? seq[i] : (seq[0] + 1) % kPictures)->click();
            }
        }
        // Every decided turn, won or lost, arms the pause before the next one; firing it here
        // moves the game to the next turn.
        ASSERT_TRUE(w->nextTurnTimer()->isActive());
        w->nextTurnTimer()->fire();
    }

    static bool anyGameTimerActive(GameWindow* w) {
        return w->nextTurnTimer()->isActive() || w->firstTurnTimer()->isActive() || w->orderTimer()->isActive();
    }
};

// ---- Rules ----

TEST_F(AuribelTest, TheDictationQuestionTakesOnlyAWholeNumberFromOneToFour) {
    // `value_or(0)` makes a refused answer read as 0, so each row lists either the accepted count
    // or a refusal.
    const struct { const char* answer; int expected; } cases[] = {
        {"1", 1}, {"4", 4}, {" 3 ", 3}, {"2", 2},
        {"0", 0}, {"5", 0}, {"2.5", 0}, {"2,5", 0}, {"1.0", 0}, {"abc", 0}, {"-2", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        const auto n = parseNamedCount(u(c.answer));
        EXPECT_EQ(n.value_or(0), c.expected) << c.answer;
    }
}

TEST_F(AuribelTest, LinesOfTheOddOneOutInRowsAndColumns) {
    // On a 5 by 5 grid, column c covers c-1, c+4, ... in steps of 5 (column 2 gives 1, 6, 11, 16,
    // 21), while row r covers 5(r-1) up to 5(r-1)+4 (row 3 gives 10 to 14).
    EXPECT_EQ(linePositions(Columns, 2), (std::array<int, 5>{1, 6, 11, 16, 21}));
    EXPECT_EQ(linePositions(Rows, 3), (std::array<int, 5>{10, 11, 12, 13, 14}));
    EXPECT_EQ(linePositions(Columns, 5), (std::array<int, 5>{4, 9, 14, 19, 24}));

    // r drawn 2 in columns, the intruder the fourth of the line: the four others are named in order.
    pim::ScriptedRandom source(draws({{1, 5}, {3, 5}}));
    pim::setRandomSource(&source);
    Game g;
    g.start(Intrus, 2, Columns);
    ASSERT_TRUE(g.nextTurn());
    // The fourth place of column 2's line {1, 6, 11, 16, 21} is 16.
    EXPECT_EQ(g.intruder(), 16);
    EXPECT_EQ(g.spoken(), (std::vector<int>{1, 6, 11, 21}));
    EXPECT_EQ(g.records()[0].asked, u("la flèche -"));
    // Picture 0 lies outside the line, so the click is refused and does not decide the turn.
    EXPECT_FALSE(g.clickPicture(0).taken);   // not on the line
    const Game::Answer a = g.clickPicture(11);
    EXPECT_TRUE(a.taken && a.turnOver && !a.won);
    EXPECT_EQ(g.records()[0].answered, u("le marteau -"));
    EXPECT_EQ(g.records()[0].evaluation, u("Erreur"));
    // Once the turn is decided even the true intruder is refused.
    EXPECT_FALSE(g.clickPicture(16).taken);  // the turn is decided
}

TEST_F(AuribelTest, ADictationOfThreeEndsAfterExactlyThreeClicksAndWinsOnlyInTheOrderHeard) {
    // The three names drawn: 4, then 4 again (drawn again), 10, 7.
    const std::vector<double> turn = draws({{4, 25}, {4, 25}, {10, 25}, {7, 25}});
    pim::ScriptedRandom source(turn);
    pim::setRandomSource(&source);
    // `right` counts clicks that land on their own place: 10, 4, 7 has only 7 in third place, 4,
    // 7, 10 only 4 in first place and 7, 10, 4 only 10 in second place, so each scores 1 and only
    // the exact order wins.
    const struct { std::vector<int> clicks; bool won; int right; } cases[] = {
        {{4, 10, 7}, true, 3},
        {{10, 4, 7}, false, 1},
        {{4, 7, 10}, false, 1},
        {{7, 10, 4}, false, 1},
    };
    for (const auto& c : cases) {
        Game g;
        g.start(Dictee, 3, Rows);
        ASSERT_TRUE(g.nextTurn());
        ASSERT_EQ(g.sequence(), (std::vector<int>{4, 10, 7}));
        EXPECT_EQ(g.records()[0].asked, u("le téléphone - la pompe à essence - le drapeau -"));
        for (size_t i = 0; i < c.clicks.size(); ++i) {
            const Game::Answer a = g.clickPicture(c.clicks[i]);
            EXPECT_TRUE(a.taken);
            // The turn ends on the third click and not before, whatever the clicks were.
            EXPECT_EQ(a.turnOver, i == 2) << i;
        }
        EXPECT_EQ(g.rightClicks(), c.right);
        EXPECT_EQ(g.successes(), c.won ? 1 : 0);
        EXPECT_EQ(g.records()[0].evaluation, c.won ? u("Bravo") : u("Erreur"));
        // A fourth click belongs to no place of the dictation.
        EXPECT_FALSE(g.clickPicture(4).taken);
        EXPECT_EQ(g.clicks(), 3);
    }
}

TEST_F(AuribelTest, TheRowsOfTheOrderGameAlwaysDifferAndGrowAlikeTurnByTurn) {
    // Sixty fixed seeds make the rules below hold across many draws, not just one.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        pim::SeededRandom source(seed);
        pim::setRandomSource(&source);
        Game g;
        g.start(Ordre, 2, Rows);
        bool swapSeen = false;
        while (g.nextTurn()) {
            const int turn = g.turn();
            const OrderBoard& b = g.orderBoard();
            const std::vector<int>& order = g.sequence();
            ASSERT_EQ(std::set<int>(order.begin(), order.end()).size(), 5u);
            ASSERT_TRUE(b.rightRow >= 0 && b.rightRow < 3);
            const auto& right = b.rows[size_t(b.rightRow)];
            EXPECT_TRUE(std::equal(right.begin(), right.end(), order.begin()));
            // The wrong rows must share the first `same` pictures with the right row: none on
            // turns 1 and 2, one on turns 3 and 4, two from turn 5, so the rows get harder to tell
            // apart as the game goes on.
            const int same = turn <= 2 ? 0 : (turn <= 4 ? 1 : 2);
            int swaps = 0;
            for (int r = 0; r < 3; ++r) {
                const auto& row = b.rows[size_t(r)];
                EXPECT_EQ(std::set<int>(row.begin(), row.end()), std::set<int>(order.begin(), order.end()));
                for (int o = r + 1; o < 3; ++o)
                    EXPECT_NE(row, b.rows[size_t(o)]) << "seed " << seed << " turn " << turn;
                if (r == b.rightRow)
                    continue;
                for (int i = 0; i < same; ++i)
                    EXPECT_EQ(row[size_t(i)], right[size_t(i)]) << turn;
                // A wrong row sharing the first three pictures with the right one is a swap of its
                // last two; any other wrong row must already differ at position `same`.
                const bool isSwap = row[0] == right[0] && row[1] == right[1] && row[2] == right[2];
                swaps += isSwap;
                if (!isSwap) {   // a rotation: the first picture rotated differs already
                    EXPECT_NE(row[size_t(same)], right[size_t(same)]) << "seed " << seed << " turn " << turn;
                }
            }
            // Exactly one wrong row is a swap from turn 7 on, none before.
            EXPECT_EQ(swaps, turn >= 7 ? 1 : 0) << "turn " << turn;
            swapSeen |= swaps > 0;
            // Always choosing the right row should give a won game, hence the 8 successes checked
            // after the loop.
            g.chooseRow(b.rightRow);
        }
        EXPECT_TRUE(swapSeen);
        EXPECT_EQ(g.successes(), 8);
    }
}

TEST_F(AuribelTest, TheSheetAndTheHandOffOfEachGame) {
    const pim::HandOff h = handOff(Intrus);
    EXPECT_EQ(h.subject, u("Auribel"));
    // The odd one out hands off an empty game name.
    EXPECT_EQ(h.game, QString());
    EXPECT_EQ(h.objective, u("Exercer sa mémoire auditive"));
    EXPECT_EQ(h.task, u("L'intrus : mémoriser une suite de mots, trouver Faldino"));
    EXPECT_EQ(h.level.value_or(QString()), u("Clique sur le dessin que je n'ai pas nommé"));

    SheetData d;
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(11, 20));
    d.kind = Dictee;
    d.successes = 3;
    d.records[0] = {u("la banane -"), u("le poisson -"), u("Erreur")};
    const QStringList lines = resultsSheet(d).lines();
    ASSERT_GE(lines.size(), 20);
    // The sheet's first line carries the pupil's name and ends with the date written
    // day/month/year, so 5 March 2004 gives "05/03/2004".
    EXPECT_TRUE(lines[0].startsWith(u("Léa")));
    EXPECT_TRUE(lines[0].endsWith(u("05/03/2004")));
    EXPECT_EQ(lines[2], u("Auribel"));
    EXPECT_EQ(lines[4], u("Exercer sa mémoire auditive"));
    EXPECT_EQ(lines[5], u("Dictée sonore : Mémoriser l'ordre d'une suite de mots"));
    EXPECT_EQ(lines[6], u("Clique sur les dessins dans l'ordre où tu les as entendus"));
    // Sixty-six dashes separate the header from the table of questions.
    EXPECT_EQ(lines[8], QString(66, QLatin1Char('-')));
    EXPECT_TRUE(lines[9].startsWith(u("Question")));
    EXPECT_TRUE(lines[9].contains(u("Réponse")) && lines[9].trimmed().endsWith(u("Evaluation")));
    EXPECT_EQ(lines[11], u("la banane -"));
    EXPECT_EQ(lines[12], u("le poisson -"));
    EXPECT_EQ(lines[13].trimmed(), u("Erreur"));
    // The closing block shows the score, then one star per success between two dashed lines: 3
    // successes give "***".
    EXPECT_EQ(lines.mid(lines.size() - 4),
              (QStringList{u("Tu as réussi 3 fois sur 8."), u("--------"), u("***"), u("--------")}));
}

// ---- Windows ----

TEST_F(AuribelTest, TheMenuAsksTheNumberOfNamesAndRefusesWhatIsNotOneToFour) {
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Auribel"));
    // Annuler (an empty answer) leaves the question rather than asking it for ever.
    dialogs.expectInput(QString());
    menu->gameButton(0)->click();
    EXPECT_EQ(findWindow<GameWindow>(), nullptr);
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());
    // Each refused answer costs one input dialog and one warning; all three rounds and the final
    // "3" are consumed by the single click below, since the menu keeps asking in a loop.
    for (const char* bad : {"0", "5", "2.5"}) {
        dialogs.expect([bad](const ShownBox& b) {
            EXPECT_EQ(b.kind, ShownBox::Input);
            EXPECT_EQ(b.text, u("Indiquer le nombre de dessins annoncés :\nNombre entre 1 et 4"));
            EXPECT_EQ(b.title, u("Paramétrage"));
            return u(bad);
        });
        dialogs.expect([](const ShownBox& b) {
            EXPECT_EQ(b.kind, ShownBox::Message);
            EXPECT_EQ(b.text, u("Choix incorrect"));
            EXPECT_EQ(b.title, u("Erreur"));
            EXPECT_EQ(b.message.icon, pim::MessageIcon::Warning);
            return QString();
        });
    }
    dialogs.expectInput(u("3"));
    menu->gameButton(0)->click();
    QApplication::processEvents();
    auto* w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->game().kind(), Dictee);
    EXPECT_EQ(w->game().named(), 3);
    // The button is hidden, so `click()` runs its handler directly without a visible press.
    w->menuButton()->click();   // hidden, but its handler goes back to the menu
    QApplication::processEvents();

    menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->gameButton(1)->click();
    EXPECT_FALSE(menu->gameButton(0)->isVisible());
    // The odd one out replaces the three game buttons with the two line buttons.
    EXPECT_TRUE(menu->orientationButton(0)->isVisible());
    EXPECT_EQ(menu->orientationButton(1)->text(), u("L&ignes verticales"));
    menu->orientationButton(1)->click();
    QApplication::processEvents();
    w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->game().kind(), Intrus);
    EXPECT_EQ(w->game().orientation(), Columns);
}

TEST_F(AuribelTest, ADictationOfThreeInTheWindowStopsAnsweringAfterTheThirdClick) {
    GameWindow* w = openGame(Dictee, 3);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->firstTurnTimer()->isActive());
    // The first turn waits 1500 ms before speaking the instruction and the names.
    EXPECT_EQ(w->firstTurnTimer()->interval(), 1500);
    sound.clear();
    w->firstTurnTimer()->fire();
    const std::vector<int> seq = w->game().sequence();
    ASSERT_EQ(seq.size(), 3u);
    EXPECT_EQ(sound.fileNames(), (QStringList{u("consigne0.wav"), nameSound(seq[0]), nameSound(seq[1]),
                                              nameSound(seq[2])}));
    // Wrong first, then right: "Erreur", the red frame and the wrong-answer picture, then "Bravo".
    const int wrong = (seq[0] + 1) % kPictures == seq[1] ? (seq[0] + 2) % kPictures : (seq[0] + 1) % kPictures;
    const int first = wrong == seq[2] ? (wrong + 1) % kPictures : wrong;
    w->picture(first)->click();
    EXPECT_EQ(w->message()->text(), u("Erreur"));
    EXPECT_EQ(w->picture(first)->pictureName(), wrongPicture());
    EXPECT_TRUE(w->frame(first)->isVisible());
    // The second name in second place earns "Bravo" for that click, but the turn is not over, so
    // no pause is armed yet.
    w->picture(seq[1])->click();
    EXPECT_EQ(w->message()->text(), u("Bravo"));
    EXPECT_FALSE(w->nextTurnTimer()->isActive());
    w->picture(seq[2])->click();
    // The turn is decided: lost, and no picture answers any more.
    ASSERT_TRUE(w->nextTurnTimer()->isActive());
    // A lost dictation waits 3000 ms before the next turn.
    EXPECT_EQ(w->nextTurnTimer()->interval(), 3000);   // a lost dictation keeps the interval in force
    EXPECT_TRUE(w->gaugeSquare(0)->isVisible());
    EXPECT_EQ(w->gaugeSquare(0)->fill(), QColor(230, 0, 0));
    // A decided turn disables every picture, so the extra click below changes neither the click
    // count nor the evaluation.
    for (int k = 0; k < kPictures; ++k)
        EXPECT_FALSE(w->picture(k)->isEnabled()) << k;
    w->picture(seq[0])->click();
    EXPECT_EQ(w->game().clicks(), 3);
    EXPECT_EQ(w->game().records()[0].evaluation, u("Erreur"));

    // The next turn says its names at once; a won turn moves on after 1 s.
    sound.clear();
    w->nextTurnTimer()->fire();
    EXPECT_EQ(w->game().turn(), 2);
    // From the second turn only the three names are played, without the instruction sound.
    EXPECT_EQ(sound.played().size(), 3u);
    for (int k : w->game().sequence())
        w->picture(k)->click();
    // A won turn waits only 1000 ms, and its gauge square turns green.
    EXPECT_EQ(w->nextTurnTimer()->interval(), 1000);
    EXPECT_EQ(w->gaugeSquare(1)->fill(), QColor(0, 190, 60));
}

TEST_F(AuribelTest, EightOutOfEightHandsOffAndPrintsNothing) {
    for (int kind : {Dictee, Intrus, Ordre}) {
        SCOPED_TRACE(kind);
        // The printer is switched on, yet a perfect game prints nothing; it writes the tracking
        // line to the ini file and starts one program instead.
        pim::app().printerOption = 6;
        dialogs.expectInput(u("Léa"));
        programs.clear();
        printer.clear();
        QFile::remove(iniPath());
        GameWindow* w = openGame(kind, 2, Columns);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), u("Bonjour Léa"));
        for (int t = 0; t < kTurns; ++t)
            playTurn(w, true);
        EXPECT_EQ(w->message()->text(), u("Fin"));
        EXPECT_EQ(w->game().successes(), 8);
        // After the eighth turn every game timer is stopped, and only the replay button remains
        // available.
        EXPECT_FALSE(anyGameTimerActive(w));
        EXPECT_TRUE(w->rejouerButton()->isVisible());
        EXPECT_FALSE(w->abandonAction()->isEnabled());
        EXPECT_FALSE(w->ear()->isEnabled());
        EXPECT_TRUE(printer.documents().empty());
        const QByteArray desc = description(kind).toLatin1();
        const QByteArray instr = instruction(kind).toLatin1();
        // The tracking line is written in Latin-1, quoted and comma-separated, with the printer
        // option and three empty fields, ending in CR LF.
        EXPECT_EQ(readBytes(iniPath()), QByteArray("\"L\xE9" "a\",\"Auribel\",\"\",\"Exercer sa m\xE9moire auditive\",\"") +
                                            desc + "\",\"" + instr + "\",6,,,\r\n");
        ASSERT_EQ(programs.started().size(), 1u);
        EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
        pim::test::closeAllWindows();
    }
}

TEST_F(AuribelTest, ALostGameWithThePrinterOnPrintsEveryTurn) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Tom"));
    GameWindow* w = openGame(Ordre);
    ASSERT_NE(w, nullptr);
    for (int t = 0; t < kTurns; ++t) {
        // Even turns are won and odd ones lost, giving 4 out of 8.
        const bool right = t % 2 == 0;
        if (!right) {
            // A wrong row: the chosen band red, the right one yellow, and 5 s before the next turn.
            if (w->firstTurnTimer()->isActive())
                w->firstTurnTimer()->fire();
            ASSERT_TRUE(w->orderTimer()->fire());
            EXPECT_TRUE(w->rowButton(0)->isVisible());
            const int r = w->game().orderBoard().rightRow;
            const int chosen = (r + 1) % kOrderRows;
            w->rowButton(chosen)->click();
            // Once a row is chosen the row buttons are hidden, so a second choice cannot be made.
            EXPECT_FALSE(w->rowButton(0)->isVisible());
            EXPECT_EQ(w->band(chosen)->fill(), QColor(230, 0, 0));
            EXPECT_EQ(w->band(r)->fill(), QColor(255, 220, 0));
            // A wrong row leaves 5000 ms to look at the red chosen band and the yellow right one.
            EXPECT_EQ(w->nextTurnTimer()->interval(), 5000);
            w->nextTurnTimer()->fire();
        } else {
            playTurn(w, true);
        }
    }
    // A game that is not perfect starts no program but prints its sheet.
    EXPECT_TRUE(programs.started().empty());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines.contains(u("Tu as réussi 4 fois sur 8.")));
    EXPECT_TRUE(lines.contains(u("****")));
    EXPECT_EQ(lines.count(QString(66, QLatin1Char('-'))), 10);
    EXPECT_EQ(lines.filter(u("Erreur")).size(), 4);
}

TEST_F(AuribelTest, AnAbandonOrAnEmptyFirstNameRecordsPrintsAndRewardsNothing) {
    pim::app().printerOption = 6;
    // An empty first name at opening puts the game straight into "Abandon", with no timer running.
    dialogs.expectInput(QString());
    GameWindow* w = openGame(Intrus);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->message()->text(), u("Abandon"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(anyGameTimerActive(w));

    // A name of 26 characters is asked again, saying why.
    dialogs.expectInput(QString(26, QLatin1Char('a')));
    dialogs.expectMessage();
    dialogs.expectInput(u("Zoé"));
    w->rejouerButton()->click();
    EXPECT_TRUE(dialogs.messageTexts().last().contains(u("25"))) << dialogs.messageTexts().last().toStdString();
    EXPECT_EQ(w->windowTitle(), u("Bonjour Zoé"));
    playTurn(w, true);
    // On turn 2 the intruder is clicked, which arms the pause; the abandon below must cancel it.
    w->picture(w->game().intruder())->click();
    ASSERT_TRUE(w->nextTurnTimer()->isActive());
    w->abandonAction()->trigger();
    EXPECT_EQ(w->message()->text(), u("Abandon"));
    EXPECT_FALSE(anyGameTimerActive(w));
    // The pause no longer fires after the abandon, so the game stays on turn 2.
    EXPECT_FALSE(w->nextTurnTimer()->fire());
    EXPECT_EQ(w->game().turn(), 2);
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
    // An abandoned game leaves no tracking file, no printout and no started program.
    EXPECT_FALSE(QFile::exists(iniPath()));

    // The next game gets no name: the caption greets nobody.
    dialogs.expectInput(QString());
    w->rejouerButton()->click();
    EXPECT_EQ(w->message()->text(), u("Abandon"));
    // Without a name the window title falls back to the bare workshop name.
    EXPECT_EQ(w->windowTitle(), u("Auribel"));
}

TEST_F(AuribelTest, TheEarSaysTheWholeTurnAgainThenRests) {
    GameWindow* w = openGame(Intrus);
    ASSERT_NE(w, nullptr);
    w->firstTurnTimer()->fire();
    sound.clear();
    // The ear replays the instruction sound followed by every name heard this turn.
    w->ear()->click();
    QStringList expected{u("consigne1.wav")};
    for (int p : w->game().spoken())
        expected << nameSound(p);
    EXPECT_EQ(sound.fileNames(), expected);
    EXPECT_FALSE(w->ear()->isEnabled());
    // The ear then stays disabled for 5000 ms, until the timer fires.
    EXPECT_EQ(w->minson()->interval(), 5000);
    ASSERT_TRUE(w->minson()->fire());
    EXPECT_TRUE(w->ear()->isEnabled());
}

TEST_F(AuribelTest, EverySoundTheProgramPlaysIsInstalled) {
    QStringList paths;
    for (const QString& s : allSounds())
        paths << u("sonauri/") + s;
    // `allSounds` lists 29 files, each expected under the installation folder's sound directory.
    EXPECT_EQ(paths.size(), 29);
    EXPECT_TRUE(pim::test::missingInstalledFiles(paths).isEmpty());
}

}  // namespace
