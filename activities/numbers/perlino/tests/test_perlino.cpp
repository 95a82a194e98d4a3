// Perlino: the rolls of one and two dice along the track, the judging of a clicked square, the level
// proposed to a tracked pupil and the settings it gives, the hand-off and the sheet of a lost game; then
// the windows driven as a teacher and a child use them: a game from the menu to the arrival, wrong
// squares and lost games, the abandon, a tracked game from the file back to it, and the settings window.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "evaluation_files.h"
#include "pictures/catalogue.h"
#include "pictures/dice.h"
#include "random.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <cmath>
#include <set>

using namespace perlino;
using pim::test::findWindow;
using pim::test::u;
using pim::test::ShownBox;

namespace {

// Settings for one die whose largest face is maxValue; by default the die shows digits and ten
// errors are allowed.
Settings oneDie(int maxValue, bool dots = false, int errors = 10) {
    Settings s;
    s.dice = 1;
    s.maxValue = maxValue;
    s.dots = dots;
    s.allowedErrors = errors;
    return s;
}

// Settings for two dice, always with 6 as the largest face of each.
Settings twoDice(bool dots = false, int errors = 10) {
    Settings s;
    s.dice = 2;
    s.maxValue = 6;
    s.dots = dots;
    s.allowedErrors = errors;
    return s;
}

class PerlinoTest : public pim::test::ActivityTest {
protected:
    // The fixture gets the activity name, the menu and game window factories and registerPictures,
    // the same setup that main hands to pim::runActivity.
    PerlinoTest()
        : ActivityTest({QStringLiteral("perlino"), [] { return new perlino::MenuWindow; },
                        [] { return new perlino::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // The shared settings are reset, so a test that changes them does not change the next one.
        settings() = Settings{};
    }

    // The menu window, then its button of errors allowed (0: "20" … 3: "Aucune").
    GameWindow* openFromMenu(int errorsChoice) {
        // Opens the menu, clicks the chosen errors button and lets pending events run; the menu
        // must be gone, and the game window is returned, or null if none was found.
        pim::openMenuWindow();
        auto* menu = findWindow<MenuWindow>();
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return nullptr;
        menu->errorsButton(errorsChoice)->click();
        QApplication::processEvents();
        EXPECT_EQ(findWindow<MenuWindow>(), nullptr);
        return findWindow<GameWindow>();
    }

    // Lets the dice blink to their end: five yellow and blue ticks; the squares wait until then.
    static void blink(GameWindow* w) {
        for (int i = 0; i < kBlinks; ++i) {
            // Square 0 stands for the whole track: no square may answer while the dice are still
            // blinking.
            ASSERT_FALSE(w->square(0)->isEnabled());
            ASSERT_TRUE(w->blinkOnTimer()->fire());
            ASSERT_TRUE(w->blinkOffTimer()->fire());
        }
        ASSERT_FALSE(w->blinkOnTimer()->isActive());
        // After the last pair of ticks the on-timer has stopped and the game waits for the child's
        // click.
        ASSERT_TRUE(w->game().waitingForClick());
    }

    static bool anySquareEnabled(GameWindow* w) {
        for (int k = 0; k < kSquares; ++k)
            if (w->square(k)->isEnabled())
                return true;
        return false;
    }
};

}  // namespace

// ---- The rules ----

TEST(PerlinoRules, RollsNeverPassTheArrivalAndTwoDiceAvoidDoublesAndSquare39) {
    // A seeded source makes the draws repeat from run to run; every test sets the source back to
    // null before it ends.
    pim::SeededRandom seeded(7);
    pim::setRandomSource(&seeded);
    // One die of 6 from square 37: only 1 to 3, each of them.
    std::set<int> fromThirtySeven;
    // The arrival is 3 squares away from 37, so 300 draws must give all of 1, 2 and 3 and nothing
    // above.
    for (int i = 0; i < 300; ++i) {
        const Roll r = drawRoll(37, 1, 6);
        EXPECT_EQ(r.second, 0);
        EXPECT_EQ(r.total, r.first);
        fromThirtySeven.insert(r.total);
    }
    EXPECT_EQ(fromThirtySeven, (std::set<int>{1, 2, 3}));
    // One die of M from the start: 1 to M, every value.
    for (int m = 2; m <= 6; ++m) {
        std::set<int> seen;
        // From the start any face of the die fits, so every value from 1 to m must show up: for m
        // = 4 the set is {1, 2, 3, 4}.
        for (int i = 0; i < 300; ++i)
            seen.insert(drawRoll(0, 1, m).total);
        EXPECT_EQ(int(seen.size()), m) << m;
        EXPECT_EQ(*seen.begin(), 1);
        EXPECT_EQ(*seen.rbegin(), m);
    }
    // Two dice from every square a game can reach: never a double, never square 39, never past 40.
    for (int position = 0; position <= 37; ++position) {
        // Positions 38 and 39 are left out of this loop because only a double or no roll at all
        // fits there; both are checked below.
        for (int i = 0; i < 60; ++i) {
            const Roll r = drawRoll(position, 2, 6);
            ASSERT_NE(r.first, r.second) << position;
            ASSERT_EQ(r.total, r.first + r.second);
            ASSERT_NE(position + r.total, 39) << position;
            ASSERT_LE(position + r.total, 40) << position;
        }
    }
    pim::setRandomSource(nullptr);

    // From square 38 both dice show 1, without a draw.
    pim::ScriptedRandom none({pim::valueFor(5, 6)});
    pim::setRandomSource(&none);
    // From 38 the only total that reaches 40 is 2, which only 1 and 1 make, so this double is
    // given without using the source.
    EXPECT_EQ(drawRoll(38, 2, 6), (Roll{2, 1, 1}));
    EXPECT_EQ(none.used(), 0);
    pim::setRandomSource(nullptr);

    // From square 36, 2 and 1 would land on 39 and 3 and 3 is a double: both drawn again; 1 and 3 stay.
    pim::ScriptedRandom script({pim::valueFor(1, 6), pim::valueFor(0, 6), pim::valueFor(2, 6), pim::valueFor(2, 6),
                                pim::valueFor(0, 6), pim::valueFor(2, 6)});
    pim::setRandomSource(&script);
    // Trace of the scripted draws: 2 and 1 make 3, and 36 + 3 = 39 is refused; 3 and 3 is a double
    // and is refused; 1 and 3 make 4, landing on 40. Six values are used, and the roll reads total
    // 4, first 1, second 3.
    EXPECT_EQ(drawRoll(36, 2, 6), (Roll{4, 1, 3}));
    EXPECT_EQ(script.used(), 6);
    pim::setRandomSource(nullptr);

    // Where no roll fits (the arrival, or square 39 with two dice) nothing is drawn and nothing hangs.
    EXPECT_EQ(drawRoll(40, 1, 6).total, 0);
    EXPECT_EQ(drawRoll(39, 2, 6).total, 0);
}

TEST(PerlinoRules, ARightSquareMovesTheTokenAndAWrongOneKeepsTheRollUntilTheErrorsRunOut) {
    // A die of 6 scripted: 3, then 5 (never seen: the wrong move keeps 3), then 2.
    pim::ScriptedRandom script({pim::valueFor(2, 6), pim::valueFor(4, 6), pim::valueFor(1, 6)});
    pim::setRandomSource(&script);
    Game g;
    // One die of 6 with digits and five errors allowed; the script gives 3 as the first roll.
    g.start(oneDie(6, false, 5));
    g.startTurn();
    EXPECT_EQ(g.roll().total, 3);
    // startTurn draws the roll but clicks are ignored until openTurn, as in the window where the
    // squares wait for the blinks.
    EXPECT_EQ(g.click(3), Game::Move::Ignored) << "the dice are still blinking";
    g.openTurn();
    EXPECT_EQ(g.click(3), Game::Move::Right);
    EXPECT_EQ(g.position(), 3);
    EXPECT_EQ(g.click(6), Game::Move::Ignored) << "one answer per turn";
    g.startTurn();
    g.openTurn();
    const Roll second = g.roll();
    // One square past the right one is a wrong answer; the token stays on 3 and retry() reports
    // that the roll is to be played again.
    EXPECT_EQ(g.click(3 + second.total + 1), Game::Move::Wrong);
    EXPECT_EQ(g.position(), 3);
    EXPECT_TRUE(g.retry());
    EXPECT_EQ(g.errors(), 1);
    g.startTurn();
    // The roll after a wrong answer is the one already drawn, not a new draw from the source.
    EXPECT_EQ(g.roll(), second) << "the same roll is played again";
    pim::setRandomSource(nullptr);

    // The errors allowed: with "Aucune" the first error loses, with 5 the fifth, with 20 the twentieth.
    for (const int allowed : {0, 5, 10, 20}) {
        pim::SeededRandom seeded(3);
        pim::setRandomSource(&seeded);
        Game lost;
        lost.start(oneDie(6, false, allowed));
        // With "Aucune" (0) the first error still loses, hence the max with 1; with 5 allowed the
        // fifth error loses.
        const int errorsToLose = std::max(1, allowed);
        for (int e = 1; e <= errorsToLose; ++e) {
            lost.startTurn();
            lost.openTurn();
            // Each turn the child aims one square past the right one, so every click is wrong.
            const Game::Move m = lost.click(lost.position() + lost.roll().total + 1);
            EXPECT_EQ(m, e == errorsToLose ? Game::Move::Lost : Game::Move::Wrong) << allowed << " error " << e;
        }
        EXPECT_TRUE(lost.finished());
        EXPECT_EQ(lost.endText(), u("Perdu"));
        EXPECT_FALSE(lost.won());
        lost.startTurn();
        lost.openTurn();
        // After a loss a new turn cannot take clicks any more.
        EXPECT_EQ(lost.click(0), Game::Move::Ignored);
        pim::setRandomSource(nullptr);
    }
}

TEST(PerlinoRules, TheArrivalReachedExactlyWinsAndAnAbandonEndsWithoutAWin) {
    pim::SeededRandom seeded(11);
    pim::setRandomSource(&seeded);
    // Every kind of game: one die of 2, one die of 6 with dots, and two dice with digits and with
    // dots.
    for (const Settings& s : {oneDie(2), oneDie(6, true), twoDice(), twoDice(true)}) {
        Game g;
        g.start(s);
        Game::Move last = Game::Move::Ignored;
        // Sixty turns bound the loop; each turn moves at least one square, so a game of 40 squares
        // ends well before that.
        for (int turn = 0; turn < 60 && !g.finished(); ++turn) {
            g.startTurn();
            g.openTurn();
            ASSERT_GT(g.roll().total, 0);
            // No roll may carry the token past the arrival, so a right answer always lands on an
            // existing square.
            ASSERT_LE(g.position() + g.roll().total, kArrival);
            last = g.click(g.position() + g.roll().total);
        }
        EXPECT_EQ(last, Game::Move::Won);
        EXPECT_EQ(g.position(), kArrival);
        EXPECT_TRUE(g.won());
        EXPECT_EQ(g.endText(), u("Bravo"));
        EXPECT_EQ(g.errors(), 0);
    }
    Game a;
    a.start(oneDie(6));
    a.startTurn();
    // An abandon in the middle of a turn finishes the game without a win.
    a.abandon();
    EXPECT_TRUE(a.finished());
    EXPECT_TRUE(a.abandoned());
    EXPECT_EQ(a.endText(), u("Abandon"));
    a.openTurn();
    // Even after openTurn the abandoned game takes no click.
    EXPECT_EQ(a.click(a.roll().total), Game::Move::Ignored);
    pim::setRandomSource(nullptr);
}

TEST(PerlinoRules, TheLevelOfATrackedPupilAndTheSettingsItGives) {
    struct Proposal { double level, score; int expected; };
    // Each row gives a stored level, a score and the level expected: a score of 8 raises the level
    // by one (5 to 6), a score of 0 keeps it (5 stays 5), and 22 is the top. Out-of-range values
    // come into 1..22: 3.7 gives 3, NaN gives 1 and 1e300 gives 22.
    const Proposal proposals[] = {{1, 0, 1},   {5, 8, 6},   {5, 0, 5},  {21, 8, 22}, {22, 8, 22},
                                  // Levels a damaged or hand-edited file may hold come into 1..22.
                                  {0, 0, 1},   {0, 8, 1},   {-4, 8, 1}, {3.7, 0, 3}, {99, 0, 22},
                                  {std::nan(""), 8, 1}, {1e300, 0, 22}};
    for (const Proposal& p : proposals)
        EXPECT_EQ(proposedLevel(pim::EvalRecord{u("Anna"), p.level, p.score, 0, 0}), p.expected)
            << p.level << " " << p.score;

    struct Row { int level, dice; bool dots; int maxValue; };
    // Levels 1 to 5 play one die with dots up to level + 1, levels 6 to 10 one die with digits up
    // to level - 4, levels 11 to 16 two dice with dots and 17 to 22 two dice with digits.
    const Row rows[] = {{1, 1, true, 2},   {3, 1, true, 4},   {5, 1, true, 6},  {6, 1, false, 2}, {8, 1, false, 4},
                        {10, 1, false, 6}, {11, 2, true, 6},  {16, 2, true, 6}, {17, 2, false, 6}, {22, 2, false, 6}};
    // The menu's values (a die of 4, twenty errors) are overridden: every level plays with ten
    // errors allowed.
    const Settings menu = oneDie(4, false, 20);
    for (const Row& r : rows) {
        const Settings s = settingsForLevel(r.level, menu);
        EXPECT_EQ(s.dice, r.dice) << r.level;
        EXPECT_EQ(s.dots, r.dots) << r.level;
        EXPECT_EQ(s.maxValue, r.maxValue) << r.level;
        EXPECT_EQ(s.allowedErrors, 10) << r.level;
    }
}

TEST(PerlinoRules, TheHandOffAndTheSheetOfALostGame) {
    struct Case { Settings s; const char* objective; const char* task; const char* level; };
    // With two dice the objective counts up to 12 (6 + 6). The text says "erreur" for 0 and
    // "erreurs" for 10 and 20.
    const Case cases[] = {
        {oneDie(4, false, 10), "Aujourd'hui tu comptes jusqu'à :4",
         "Tu dois faire avancer la souris en respectant les quantités données par le dé (chiffres.)",
         "Tu as droit à 10 erreurs."},
        {twoDice(true, 0), "Aujourd'hui tu comptes jusqu'à :12",
         "Tu dois faire avancer la souris en respectant les quantités données par le dé (constellations.)",
         "Tu as droit à 0 erreur."},
        {oneDie(6, true, 20), "Aujourd'hui tu comptes jusqu'à :6",
         "Tu dois faire avancer la souris en respectant les quantités données par le dé (constellations.)",
         "Tu as droit à 20 erreurs."},
    };
    for (const Case& c : cases) {
        pim::HandOff h = handOff(c.s);
        EXPECT_EQ(h.subject, u("Mathématiques: "));
        EXPECT_EQ(h.game, u("Perlino"));
        EXPECT_EQ(h.objective, u(c.objective));
        EXPECT_EQ(h.task, u(c.task));
        EXPECT_EQ(h.level, u(c.level));
    }

    SheetData d;
    d.pupil.name = u("Zoé");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(13, 45));
    d.settings = twoDice(false, 5);
    d.errors = 5;
    d.pupil.passages = 4;
    d.pupil.successes = 1;
    // The sheet of a lost game with two dice, digits, five errors allowed and five made, for a
    // pupil with four passages and one success.
    const QStringList lines = resultsSheet(d).lines();
    const QStringList expected = {
        QString(),
        u("Zoé"),   // the date follows on the same line, at its column
        QString(),
        u("Mathématiques: Perlino "),
        QString(), QString(),
        u("   Aujourd'hui tu comptes jusqu'à : 12"),
        u("Tu dois faire avancer la souris en respectant les quantités données par le dé."),
        u("Le dé affiche des chiffres."),
        u("   Tu as droit à 5 erreurs."),
        u("Nombre de passages à ce jeu : 4"),
        u("Nombre de réussites à ce jeu: 1"),
        QString(), QString(), QString(),
        u("tu as fait 5 erreurs."),
        QString(),
        u("tu as perdu ! "),
    };
    // The sizes are compared first so the loop below stays in range; on failure every line is
    // printed, joined by "|".
    ASSERT_EQ(lines.size(), expected.size()) << lines.join(u("|")).toStdString();
    for (int i = 0; i < lines.size(); ++i) {
        if (i == 1) {
            EXPECT_TRUE(lines[i].startsWith(u("Zoé")) && lines[i].endsWith(u("05 03 2004"))) << lines[i].toStdString();
            continue;
        }
        EXPECT_EQ(lines[i], expected[i]) << i;
    }

    // One die, one error, no tracking.
    SheetData one;
    one.pupil.name = u("Léo");
    one.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(13, 45));
    one.settings = oneDie(3, true, 0);
    one.errors = 1;
    const QStringList l1 = resultsSheet(one).lines();
    EXPECT_TRUE(l1.contains(u("Aujourd'hui tu comptes jusqu'à : 3")));
    EXPECT_TRUE(l1.contains(u("Le dé affiche des constellations.")));
    EXPECT_TRUE(l1.contains(u("   Tu as droit à 0 erreur.")));
    EXPECT_TRUE(l1.contains(u("tu as fait 1 erreur.")));
    // This sheet leaves the passages unset and so prints no passages line; the singular "erreur"
    // is used for 0 allowed and for 1 made.
    EXPECT_FALSE(l1.join(u("|")).contains(u("Nombre de passages")));
}

TEST(PerlinoRules, TheTrackIsOnePathOfNeighbouringSquares) {
    std::set<std::pair<int, int>> cells;
    for (int k = 0; k < kSquares; ++k) {
        const Cell c = squareCell(k);
        // Every square lies inside the grid of kTrackColumns by kTrackRows cells.
        EXPECT_TRUE(c.col >= 0 && c.col < kTrackColumns && c.row >= 0 && c.row < kTrackRows) << k;
        cells.insert({c.col, c.row});
        if (k > 0) {
            const Cell p = squareCell(k - 1);
            // Each square is one step, across or down, from the one before it, so the track reads
            // as one unbroken path.
            EXPECT_EQ(std::abs(c.col - p.col) + std::abs(c.row - p.row), 1) << "square " << k << " follows " << k - 1;
        }
    }
    // No two squares share a cell, and square 0 is the top-left cell of the grid.
    EXPECT_EQ(cells.size(), size_t(kSquares));
    EXPECT_EQ(squareCell(0).col, 0);
    EXPECT_EQ(squareCell(0).row, 0);
}

// ---- The pictures and sounds ----

TEST_F(PerlinoTest, EveryPictureIsDrawnAndEverySoundIsInstalled) {
    for (const QString& name : {mousePicture(), squarePicture(), pim::dieFacePicture(1), pim::dieFacePicture(6)})
        EXPECT_TRUE(pim::hasPicture(name)) << name.toStdString();
    // The dot faces differ from one another, and the mouse is not a blank box.
    QSet<QByteArray> faces;
    for (int v = 1; v <= 6; ++v) {
        // Each dot face is drawn at 60 by 60 and its raw bytes are kept; six distinct byte arrays
        // mean no two faces look alike.
        const QImage img = pim::picture(pim::dieFacePicture(v), QSize(60, 60)).toImage();
        faces.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()), int(img.sizeInBytes())));
    }
    EXPECT_EQ(faces.size(), 6);
    const QImage mouse = pim::picture(mousePicture(), QSize(60, 60)).toImage();
    // Pixels with any opacity are counted; more than 600 of the 3600 must be drawn.
    int drawn = 0;
    for (int y = 0; y < mouse.height(); ++y)
        for (int x = 0; x < mouse.width(); ++x)
            drawn += qAlpha(mouse.pixel(x, y)) > 0;
    EXPECT_GT(drawn, 600);

    const QStringList sounds = {u("sonperl/compte.wav"), u("bip.wav")};
    // On failure the missing files are listed, joined by commas.
    EXPECT_TRUE(pim::test::missingInstalledFiles(sounds).isEmpty())
        << pim::test::missingInstalledFiles(sounds).join(u(", ")).toStdString();
}

// ---- The windows ----

TEST_F(PerlinoTest, AGameFromTheMenuToTheArrivalHandsOff) {
    settings() = oneDie(6, false, 10);
    // The printer option is set so the test can see it travel into the hand-off record below.
    pim::app().printerOption = 6;
    dialogs.expect([](const ShownBox& b) {
        EXPECT_EQ(b.text, u("Ecris ton prénom:"));
        EXPECT_EQ(b.title, u("Bonjour !"));
        return u("Zoé");
    });
    // Button 2 of the menu carries the caption "5", so five errors are allowed whatever the
    // settings held.
    QPointer<GameWindow> w = openFromMenu(2);   // "5"
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Bonjour Zoé"));
    EXPECT_EQ(w->game().gameSettings().allowedErrors, 5);
    EXPECT_EQ(sound.fileNames(), QStringList{u("compte.wav")});
    // The instruction sound is played once, without waiting for its end.
    EXPECT_FALSE(sound.played().front().wait);
    EXPECT_TRUE(w->token()->isVisible());
    EXPECT_EQ(w->mouseSquare(), -1) << "the token stands on the start, drawn apart";
    EXPECT_FALSE(w->rejouerButton()->isVisible());

    // The blink: yellow then blue, five times, 250 ms each; the digit shows after the fifth.
    EXPECT_EQ(w->blinkOnTimer()->interval(), 250);
    EXPECT_EQ(w->blinkOffTimer()->interval(), 250);
    EXPECT_EQ(w->redrawTimer()->interval(), 1000);
    EXPECT_TRUE(w->dieLabel(0)->isVisible());
    EXPECT_FALSE(w->dieLabel(1)->isVisible());
    // The digit stays empty while the die blinks.
    EXPECT_TRUE(w->dieLabel(0)->text().isEmpty());
    ASSERT_TRUE(w->blinkOnTimer()->fire());
    // Blink-on paints the label's ground yellow and blink-off paints it blue.
    EXPECT_EQ(w->dieLabel(0)->palette().color(QPalette::Window), QColor(255, 255, 0));
    ASSERT_TRUE(w->blinkOffTimer()->fire());
    EXPECT_EQ(w->dieLabel(0)->palette().color(QPalette::Window), QColor(0, 0, 255));
    EXPECT_FALSE(anySquareEnabled(w));
    for (int i = 1; i < kBlinks; ++i) {
        ASSERT_TRUE(w->blinkOnTimer()->fire());
        ASSERT_TRUE(w->blinkOffTimer()->fire());
    }
    // With one die and digits, the label then shows the roll's total.
    EXPECT_EQ(w->dieLabel(0)->text(), QString::number(w->game().roll().total));
    EXPECT_TRUE(anySquareEnabled(w));

    // Every turn played right up to the arrival.
    int turns = 0;
    // Each turn clicks the right square. The start token hides once the mouse has left it, and
    // mouseSquare follows the target. Since each turn moves at least one square, 45 turns are more
    // than enough.
    for (;;) {
        const int target = w->game().position() + w->game().roll().total;
        w->square(target)->click();
        ++turns;
        EXPECT_FALSE(w->token()->isVisible());
        EXPECT_EQ(w->mouseSquare(), target);
        if (target == kArrival)
            break;
        blink(w);
        ASSERT_LT(turns, 45);
    }
    EXPECT_EQ(w->endLabel()->text(), u("Bravo"));
    EXPECT_TRUE(w->endLabel()->isVisible());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    EXPECT_FALSE(anySquareEnabled(w));
    // At the end the track is closed and the abandon entry of the menu bar is disabled.
    EXPECT_FALSE(w->abandonAction()->isEnabled());
    // Square 40 hands off; the printer option travels in the record instead of a sheet.
    EXPECT_TRUE(printer.documents().empty());
    // A win starts exactly one program, maximised, instead of printing a sheet.
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_EQ(programs.started()[0].mode, pim::WindowMode::Maximized);
    // The hand-off record holds the pupil's name and the texts of the game; without tracking its
    // tracking option is 0 and it carries no passages.
    const auto h = pim::readHandOff(pim::handOffPath());
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->name, u("Zoé"));
    EXPECT_EQ(h->objective, u("Aujourd'hui tu comptes jusqu'à :6"));
    EXPECT_EQ(h->level, u("Tu as droit à 5 erreurs."));
    EXPECT_EQ(h->printerOption, 6);
    EXPECT_EQ(h->trackingOption, 0);
    EXPECT_FALSE(h->passages.has_value());

    // "&Rejouer" asks the name again and starts from the start square; "Menu" goes back.
    dialogs.expectInput(u("Zoé"));
    // Rejouer starts a new game from the start square, with the token drawn apart and the end
    // label hidden again.
    w->rejouerButton()->click();
    EXPECT_TRUE(w->token()->isVisible());
    EXPECT_EQ(w->mouseSquare(), -1);
    EXPECT_EQ(w->game().position(), 0);
    EXPECT_FALSE(w->endLabel()->isVisible());
    EXPECT_TRUE(w->abandonAction()->isEnabled());
    // The abandon shows the end with the "Menu" button, which leads back to the menu window.
    w->abandon();
    EXPECT_EQ(w->menuButton()->text(), u("Menu"));
    w->menuButton()->click();
    QApplication::processEvents();
    EXPECT_NE(findWindow<MenuWindow>(), nullptr);
    // Once back at the menu, the game window is either deleted or hidden.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(PerlinoTest, AWrongSquareBeepsFourTimesAndTheSameRollComesBack) {
    // Two dice with dots; button 1 of the menu allows ten errors.
    settings() = twoDice(true, 10);
    GameWindow* w = openFromMenu(1);   // "10"
    ASSERT_NE(w, nullptr);
    blink(w);
    // Dot patterns: the pictures show, the digits' labels hide.
    const Roll roll = w->game().roll();
    EXPECT_FALSE(w->dieLabel(0)->isVisible());
    EXPECT_TRUE(w->dieFace(0)->isVisible());
    EXPECT_TRUE(w->dieFace(1)->isVisible());
    EXPECT_EQ(w->dieFace(0)->pictureName(), pim::dieFacePicture(roll.first));
    EXPECT_EQ(w->dieFace(1)->pictureName(), pim::dieFacePicture(roll.second));
    EXPECT_EQ(w->dieFace(1)->objectName(), u("face(8)"));

    // A square one past the right one beeps kWrongBeeps times in a single run and counts one
    // error; the token stays on square 0.
    w->square(roll.total + 1)->click();
    EXPECT_EQ(beeper.runs(), std::vector<int>{kWrongBeeps});
    EXPECT_EQ(w->game().errors(), 1);
    EXPECT_EQ(w->game().position(), 0);
    EXPECT_EQ(w->mouseSquare(), 0) << "the token is back on its square";
    // The clicked square gets back its plain picture, the dice are cleared and the track closes.
    EXPECT_EQ(w->square(roll.total + 1)->pictureName(), squarePicture());
    EXPECT_FALSE(w->dieFace(0)->isVisible()) << "the dice display is cleared";
    EXPECT_FALSE(anySquareEnabled(w));
    // The redraw timer runs once after a wrong answer and stops after its first tick.
    EXPECT_TRUE(w->redrawTimer()->isActive());
    EXPECT_TRUE(w->redrawTimer()->fire());
    EXPECT_FALSE(w->redrawTimer()->isActive());
    EXPECT_EQ(w->mouseSquare(), 0);
    // The same roll blinks and shows again; played right this time.
    blink(w);
    EXPECT_EQ(w->game().roll(), roll);
    EXPECT_EQ(w->dieFace(0)->pictureName(), pim::dieFacePicture(roll.first));
    w->square(roll.total)->click();
    EXPECT_EQ(w->game().position(), roll.total);
    EXPECT_EQ(w->mouseSquare(), roll.total);
    EXPECT_FALSE(w->game().retry());
}

TEST_F(PerlinoTest, TheLastErrorAllowedLosesAndPrintsTheSheet) {
    struct Case { int choice; int errors; };
    // Button 3 ("Aucune") loses at the first error and button 2 ("5") at the fifth; the menu's
    // choice overrides the ten errors stored in the settings.
    for (const Case c : {Case{3, 1}, Case{2, 5}}) {   // "Aucune", "5"
        SCOPED_TRACE(c.choice);
        // The printer and the beeper are cleared so each case counts only its own documents and
        // beeps.
        printer.clear();
        beeper.clear();
        settings() = oneDie(3, false, 10);
        pim::app().printerOption = 6;
        dialogs.expectInput(u("Léo"));
        QPointer<GameWindow> w = openFromMenu(c.choice);
        ASSERT_NE(w, nullptr);
        for (int e = 1; e <= c.errors; ++e) {
            blink(w);
            ASSERT_EQ(w->endLabel()->isVisible(), false);
            w->square(w->game().position() + w->game().roll().total + 1)->click();
        }
        EXPECT_EQ(w->endLabel()->text(), u("Perdu"));
        // The last error clears the dice, and the end does not show them again.
        EXPECT_FALSE(w->dieLabel(0)->isVisible());   // cleared by the last error, then gone
        EXPECT_EQ(int(beeper.runs().size()), c.errors);
        EXPECT_FALSE(w->blinkOnTimer()->isActive());
        EXPECT_FALSE(w->redrawTimer()->isActive());
        // A lost game starts no program and prints a single sheet, since the printer option is
        // set.
        EXPECT_TRUE(programs.started().empty());
        ASSERT_EQ(printer.documents().size(), 1u);
        const QStringList lines = printer.documents()[0].lines();
        EXPECT_TRUE(lines.contains(c.errors == 1 ? u("tu as fait 1 erreur.") : u("tu as fait 5 erreurs.")))
            << lines.join(u("|")).toStdString();
        EXPECT_TRUE(lines.contains(u("tu as perdu ! ")));
        w->menuButton()->click();
        // Back at the menu, it is unloaded so the next case opens a fresh one.
        QApplication::processEvents();
        if (auto* menu = findWindow<MenuWindow>())
            menu->unload();
        QApplication::processEvents();
    }
}

TEST_F(PerlinoTest, AnAbandonedGameStopsItsTimersAndSquaresAndIsNeverRewarded) {
    // Abandoned while the dice blink: the last blink used to open the track again, and the child could
    // walk to the arrival and be rewarded for an abandoned game.
    settings() = oneDie(6, false, 10);
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léo"));
    GameWindow* w = openFromMenu(0);
    ASSERT_NE(w, nullptr);
    // One blink-on tick runs, so the abandon comes while the dice are blinking.
    ASSERT_TRUE(w->blinkOnTimer()->fire());
    ASSERT_TRUE(w->dieLabel(0)->isVisible());
    w->abandonAction()->trigger();
    // The abandon comes from the menu bar's entry, the same route as a child's click.
    EXPECT_EQ(w->endLabel()->text(), u("Abandon"));
    // No empty die box is left on screen.
    EXPECT_FALSE(w->dieLabel(0)->isVisible());
    EXPECT_FALSE(w->dieLabel(1)->isVisible());
    EXPECT_FALSE(w->abandonAction()->isEnabled());
    // No timer of the window is left running, except minson.
    for (pim::WindowTimer* t : w->findChildren<pim::WindowTimer*>()) {
        if (t == w->minson())
            continue;
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    }
    // Whatever a timer left running would do, the track stays closed.
    for (int i = 0; i < 20; ++i)
        for (pim::WindowTimer* t : w->findChildren<pim::WindowTimer*>())
            if (t != w->minson())
                t->fire();
    EXPECT_FALSE(anySquareEnabled(w));
    for (int k = 0; k < kSquares; ++k) {
        // Even a square forced to enabled does not move the token after an abandon.
        w->square(k)->setEnabled(true);   // even a square that would answer is not taken
        w->square(k)->click();
    }
    EXPECT_EQ(w->game().position(), 0);
    EXPECT_EQ(w->endLabel()->text(), u("Abandon"));
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
    // An abandoned game prints nothing, starts no program and writes no hand-off file.
    EXPECT_FALSE(QFile::exists(pim::handOffPath()));

    // An empty first name abandons too, before any turn.
    dialogs.expectInput(QString());
    // An empty name given to Rejouer ends the game at once as an abandon, with Rejouer still
    // offered.
    w->rejouerButton()->click();
    EXPECT_EQ(w->endLabel()->text(), u("Abandon"));
    EXPECT_FALSE(w->blinkOnTimer()->isActive());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(printer.documents().empty());

    // A name of more than 25 letters is asked again, after a message that says why.
    dialogs.clear();
    // Twenty-six letters are refused with one message, then twenty-five are taken and the game
    // starts blinking.
    dialogs.expectInput(QString(26, QLatin1Char('a')));
    dialogs.expectMessage();
    dialogs.expectInput(QString(25, QLatin1Char('b')));
    w->rejouerButton()->click();
    EXPECT_EQ(pim::app().pupilName, QString(25, QLatin1Char('b')));
    ASSERT_EQ(dialogs.messageTexts().size(), 1);
    EXPECT_EQ(dialogs.messageTexts()[0], u("Un prénom a au plus 25 lettres : écris-le plus court."));
    EXPECT_TRUE(w->blinkOnTimer()->isActive());
}

TEST_F(PerlinoTest, ATrackedGameTakesTheLevelFromTheFileAndWritesItBack) {
    const QString file = tempPath(u("classe.prl"));
    // Records: name, level, score, passages, successes. Léa is at level 5 with a score of 8.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 2, 0, 3, 1}, {u("Léa"), 5, 8, 6, 3}}));
    settings() = twoDice(true, 20);

    // The settings window with tracking ticked opens the game at once, which asks for the file.
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(u("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    // With tracking ticked, OK opens the game straight away, without going back to the menu.
    options->trackingBox()->click();
    dialogs.expect([](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Open);
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.prl"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.prl)|*.prl"));
        return QString();
    });
    dialogs.expectMessage();          // "Fichier introuvable": the file is chosen again below
    dialogs.expectInput(u("Léa"));   // not found in an empty table: asked until the name is empty
    dialogs.expectInput(QString());
    // The empty file choice, the message, a name that is not found and then an empty name end in
    // an abandoned game, with the menu closed.
    options->okButton()->click();
    QApplication::processEvents();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(findWindow<MenuWindow>(), nullptr);
    EXPECT_EQ(w->endLabel()->text(), u("Abandon"));
    w->unload();
    QApplication::processEvents();

    // Léa won her last game at level 5: she plays level 6, one die with digits up to 2, ten errors.
    dialogs.expectFile(tempPath(u("classe")));
    dialogs.expectInput(u("Lucas"));   // not in the file: asked again
    // "Lucas" is not in the file and is asked again; "léa" in lower case finds Léa's record, while
    // the title greets the name as typed.
    dialogs.expectInput(u("léa"));
    pim::openGameWindow();
    w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pim::app().evalPath, file);
    // Level 6 gives one die with digits up to 2 (6 - 4), and ten errors even though the settings
    // held twenty.
    EXPECT_EQ(w->level(), 6);
    EXPECT_EQ(w->game().gameSettings().dice, 1);
    EXPECT_FALSE(w->game().gameSettings().dots);
    EXPECT_EQ(w->game().gameSettings().maxValue, 2);
    EXPECT_EQ(w->game().gameSettings().allowedErrors, 10);
    EXPECT_EQ(w->windowTitle(), u("Bonjour léa"));
    for (int turn = 0; turn < 45 && !w->game().finished(); ++turn) {
        blink(w);
        w->square(w->game().position() + w->game().roll().total)->click();
    }
    ASSERT_TRUE(w->game().won());
    const pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.records.size(), 2u);
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 2, 0, 3, 1}));
    // A win adds one passage and one success (6 to 7, 3 to 4) and stores level 6 with a score of
    // 8; Paul's record is unchanged.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 6, 8, 7, 4}));
    const auto h = pim::readHandOff(pim::handOffPath());
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->trackingOption, 1);
    // With tracking the hand-off record carries tracking option 1 and the new passages and
    // successes.
    EXPECT_EQ(h->passages, 7.0);
    EXPECT_EQ(h->successes, 4.0);
    EXPECT_EQ(h->objective, u("Aujourd'hui tu comptes jusqu'à :2"));
    EXPECT_EQ(h->task, u("Tu dois faire avancer la souris en respectant les quantités données par le dé (chiffres.)"));

    // Next game at level 7; lost with ten errors: a passage, score 0, the level kept; an abandon
    // records nothing.
    dialogs.expectInput(u("Léa"));
    w->rejouerButton()->click();
    // The score of 8 raises the level to 7, so the die now goes up to 3 (7 - 4).
    EXPECT_EQ(w->level(), 7);
    EXPECT_EQ(w->game().gameSettings().maxValue, 3);
    // Ten wrong answers use up the ten errors allowed.
    for (int e = 0; e < 10; ++e) {
        blink(w);
        w->square(w->game().position() + w->game().roll().total + 1)->click();
    }
    EXPECT_EQ(w->endLabel()->text(), u("Perdu"));
    const pim::EvalReadResult lost = pim::readEvaluationFile(file);
    ASSERT_TRUE(lost.ok);
    // A loss counts a passage and sets the score to 0 but keeps level 7 and the successes.
    EXPECT_EQ(lost.records[1], (pim::EvalRecord{u("Léa"), 7, 0, 8, 4}));
    dialogs.expectInput(u("Léa"));
    w->rejouerButton()->click();
    EXPECT_EQ(w->level(), 7);
    // An abandoned game leaves the record as it was.
    w->abandon();
    EXPECT_EQ(pim::readEvaluationFile(file).records[1], (pim::EvalRecord{u("Léa"), 7, 0, 8, 4}));
}

TEST_F(PerlinoTest, TheSettingsWindowShowsAndSetsTheDice) {
    // One die of 4 with dots shows as button 0 for dice, button 0 for presentation and button 2 (4
    // - 2) for the largest value.
    settings() = oneDie(4, true, 10);
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Perlino"));
    EXPECT_EQ(menu->heading()->text(), u("Choisir le nombre d'erreurs autorisées"));
    const QStringList captions = {u("20"), u("10"), u("5"), u("Aucune")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(menu->errorsButton(i)->text(), captions[i]);
    EXPECT_EQ(menu->action(u("Parametres"))->text(), u("&Paramétrer le logiciel"));
    EXPECT_EQ(menu->action(u("APropos"))->text(), u("A &propos de ..."));

    menu->action(u("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), u("Faites votre choix"));
    EXPECT_EQ(options->printerBox()->text(), u("Impression automatique des résultats"));
    auto* dice = options->findChild<DiceSettings*>();
    ASSERT_NE(dice, nullptr);
    // The current settings show.
    EXPECT_TRUE(dice->diceOption(0)->isChecked());
    EXPECT_TRUE(dice->presentationOption(0)->isChecked());
    EXPECT_EQ(dice->presentationOption(0)->text(), u("Dé avec constellations"));
    EXPECT_EQ(dice->presentationOption(1)->text(), u("Dé avec chiffres"));
    EXPECT_TRUE(dice->upToOption(2)->isChecked());
    EXPECT_EQ(dice->diceOption(1)->text(), u("2 "));

    dice->upToOption(0)->click();
    // Each click writes into the settings at once, before OK.
    EXPECT_EQ(settings().maxValue, 2);
    dice->presentationOption(1)->click();
    EXPECT_FALSE(settings().dots);
    // Two dice count up to 6 and the values are disabled; one die again selects 6.
    dice->diceOption(1)->click();
    // Two dice force the largest value to 6 and disable all five up-to buttons.
    EXPECT_EQ(settings().dice, 2);
    EXPECT_EQ(settings().maxValue, 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(dice->upToOption(i)->isEnabled());
    dice->diceOption(0)->click();
    // Back to one die the value stays 6, so "6" (button 4) is checked and the buttons are enabled
    // again.
    EXPECT_EQ(settings().dice, 1);
    EXPECT_EQ(settings().maxValue, 6);
    EXPECT_TRUE(dice->upToOption(4)->isChecked());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(dice->upToOption(i)->isEnabled());
    dice->upToOption(1)->click();
    // With tracking off, OK closes the options and shows the menu again, without opening a game.
    options->okButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(findWindow<pim::OptionsWindow>(), nullptr);
    EXPECT_EQ(findWindow<MenuWindow>(), menu);
    EXPECT_EQ(findWindow<GameWindow>(), nullptr);

    // The game plays what was chosen.
    GameWindow* w = nullptr;
    // Button 3 ("Aucune") opens a game with no errors allowed, and the choices just made: one die
    // with digits up to 3.
    menu->errorsButton(3)->click();
    QApplication::processEvents();
    w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->game().gameSettings().dice, 1);
    EXPECT_EQ(w->game().gameSettings().maxValue, 3);
    EXPECT_FALSE(w->game().gameSettings().dots);
    EXPECT_EQ(w->game().gameSettings().allowedErrors, 0);
}

TEST_F(PerlinoTest, TheHelpWindowsSayWhatTheGameIs) {
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(u("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    // The rules page holds the title, its headings and the skills it names.
    const QStringList texts = rules->page()->texts();
    EXPECT_EQ(texts.value(0), u("PERLINO"));
    EXPECT_TRUE(texts.contains(u("Compétences visées :")));
    EXPECT_TRUE(texts.contains(u("Déplacer le bonhomme jusqu'à l'arrivée en respectant les quantités données par le(s) dé(s)")));
    EXPECT_TRUE(texts.contains(u("Elaborer le résultat de calculs sans recourir aux techniques opératoires")));
    rules->unload();
    QApplication::processEvents();
    // The about text's title, with its version, is a heading: blue, bold, 12 points.
    menu->action(u("APropos"))->trigger();
    rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    const QList<pim::TextLine> about = rules->page()->lines();
    ASSERT_FALSE(about.isEmpty());
    // On the about page only the title line with its version is styled as a heading; every other
    // line is black, plain and 10 points.
    for (const pim::TextLine& l : about) {
        const bool title = l.text == u("PERLINO pour Windows ") + versionText();
        EXPECT_EQ(l.color, title ? QColor(0, 0, 160) : QColor(Qt::black)) << l.text.toStdString();
        EXPECT_EQ(l.bold, title) << l.text.toStdString();
        EXPECT_EQ(l.points, title ? 12.0 : 10.0) << l.text.toStdString();
    }
    EXPECT_TRUE(rules->page()->texts().contains(u("PERLINO pour Windows ") + versionText()));
    rules->unload();
    menu->action(u("Suivi"))->trigger();
    auto* info = findWindow<pim::TrackingInfoWindow>();
    ASSERT_NE(info, nullptr);
    // The tracking window describes the levels, among them the range from 17 to 22.
    EXPECT_TRUE(info->page()->texts().join(u("|")).contains(u("Niveaux 17 à 22")));
    info->unload();
}
