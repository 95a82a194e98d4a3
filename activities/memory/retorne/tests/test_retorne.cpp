// Retorne: the deal, the judging of tries (the same card twice, clicks during a look, the last try),
// the level from a pupil's successes, the hand-off and the sheet, and games driven through the windows:
// a won game to the reward, a lost one to the sheet, a tracked one to the file, and abandons that
// leave nothing behind.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "doubles.h"
#include "evaluation_files.h"
#include "handoff.h"
#include "random.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <map>
#include <set>

using namespace retorne;
using pim::test::findWindow;
using pim::test::readBytes;
using pim::test::u;

namespace {

// The places of each picture of a dealt game.
std::map<int, std::vector<int>> placesByPicture(const Game& g) {
    // Keys are pictures in ascending order. Each vector lists that picture's places in ascending
    // order, two per picture in a dealt game.
    std::map<int, std::vector<int>> m;
    for (int i = 0; i < g.cards(); ++i)
        m[g.pictureAt(i)].push_back(i);
    return m;
}

// Two face-down places that do not make a pair.
std::pair<int, int> missPair(const Game& g) {
    // Scans pairs in place order and returns the first two unfound places with different pictures.
    // It gives {-1, -1} when none remain, as when every card is found or only one pair is left.
    for (int a = 0; a < g.cards(); ++a)
        for (int b = a + 1; b < g.cards(); ++b)
            if (!g.found(a) && !g.found(b) && g.pictureAt(a) != g.pictureAt(b))
                return {a, b};
    return {-1, -1};
}

// Two face-down places of one picture.
std::pair<int, int> goodPair(const Game& g) {
    // Takes the lowest picture whose first place is unfound; both places of a pair are found
    // together, so checking one is enough. It gives {-1, -1} once every pair is found.
    for (auto& [picture, places] : placesByPicture(g))
        if (!g.found(places[0]))
            return {places[0], places[1]};
    return {-1, -1};
}

class RetorneRules : public pim::test::PimTest {};

// ---- The rules ----

TEST_F(RetorneRules, EveryDealGivesEachPictureOfItsSetToExactlyTwoPlaces) {
    // 3 sets × 3 card counts × 3 seeds make 27 deals. Each is checked for distinct pair pictures
    // within the set's nine, two places per picture, and -1 beyond the dealt places.
    for (int set : {Drawings, Arrows, Shapes})
        for (int cards : kCardCounts)
            for (std::uint64_t seed : {1u, 7u, 2026u}) {
                SCOPED_TRACE(QStringLiteral("set %1, %2 cards, seed %3").arg(set).arg(cards).arg(seed).toStdString());
                pim::SeededRandom source(seed);
                pim::setRandomSource(&source);
                const Deal d = deal(set, cards);
                std::set<int> pictures(d.pairPictures.begin(), d.pairPictures.begin() + cards / 2);
                EXPECT_EQ(int(pictures.size()), cards / 2) << "one picture per pair, all different";
                for (int p : pictures) {
                    EXPECT_GE(p, set);
                    EXPECT_LT(p, set + kSetSize);
                    EXPECT_EQ(std::count(d.places.begin(), d.places.begin() + cards, p), 2);
                }
                for (int i = cards; i < kPlaces; ++i)
                    EXPECT_EQ(d.places[size_t(i)], -1);
            }
    // The local source was destroyed with its loop scope, so the global pointer is cleared before
    // any later draw.
    pim::setRandomSource(nullptr);
}

TEST_F(RetorneRules, ThePairedDrawsAreTakenAgainWhileAPlaceIsTakenOrBothAreTheSame) {
    // Pictures 3, 3 (again), 5, 1, 8; then places (2,2) again, (2,6); (2,0) again, (0,7)...
    std::vector<double> v;
    // Pictures are drawn out of 9 first, then place pairs out of 8, each draw scripted to give the
    // listed value.
    for (int k : {3, 3, 5, 1, 8})
        v.push_back(pim::valueFor(k, 9));
    for (auto [a, b] : std::vector<std::pair<int, int>>{{2, 2}, {2, 6}, {2, 0}, {0, 7}, {1, 3}, {4, 5}})
        v.insert(v.end(), {pim::valueFor(a, 8), pim::valueFor(b, 8)});
    pim::ScriptedRandom source(v);
    pim::setRandomSource(&source);
    const Deal d = deal(Arrows, 8);
    pim::setRandomSource(nullptr);
    // Traced in Arrows, whose first picture is 9: draws 3, 3, 5, 1 and 8 give 12, a repeated 12
    // that is refused, then 14, 10 and 17.
    EXPECT_EQ((std::vector<int>(d.pairPictures.begin(), d.pairPictures.begin() + 4)), (std::vector<int>{12, 14, 10, 17}));
    // Places pair by pair: (2,2) is refused as one place twice and (2,6) takes 12; (2,0) is
    // refused as 2 is taken and (0,7) takes 14; (1,3) takes 10; (4,5) takes 17. Places 0 to 7 then
    // read 14, 10, 12, 10, 17, 17, 12, 14.
    EXPECT_EQ((std::vector<int>(d.places.begin(), d.places.begin() + 8)), (std::vector<int>{14, 10, 12, 10, 17, 17, 12, 14}));
}

TEST(RetorneLevels, TheLevelGoesUpEveryTwoWinsThroughDrawingsShapesThenArrows) {
    struct Case { double successes; int level, set, cards, tries; };
    // One level per two successes from level 1, capped at 9, so 5 successes give level 3 and 250
    // give 9; negatives and NaN give level 1. Levels 1–3 are drawings, 4–6 shapes and 7–9 arrows,
    // each set with 8, 12 and 16 cards and 16, 36 and 64 tries.
    const Case cases[] = {
        {0, 1, Drawings, 8, 16},  {1, 1, Drawings, 8, 16},   {2, 2, Drawings, 12, 36}, {5, 3, Drawings, 16, 64},
        {6, 4, Shapes, 8, 16},    {9, 5, Shapes, 12, 36},    {11, 6, Shapes, 16, 64},  {12, 7, Arrows, 8, 16},
        {15, 8, Arrows, 12, 36},  {16, 9, Arrows, 16, 64},   {250, 9, Arrows, 16, 64}, {-4, 1, Drawings, 8, 16},
        {std::nan(""), 1, Drawings, 8, 16},
    };
    for (const Case& c : cases) {
        const Level l = levelFor(c.successes);
        EXPECT_EQ(l.level, c.level) << c.successes;
        EXPECT_EQ(l.set, c.set) << c.successes;
        EXPECT_EQ(l.cards, c.cards) << c.successes;
        EXPECT_EQ(l.tries, c.tries) << c.successes;
    }
}

TEST_F(RetorneRules, ATryIsTwoDifferentCardsAndIsJudgedBeforeAnyOtherClick) {
    Game g;
    g.configure(Drawings, 8, 16);
    g.start();
    // On a fresh deal the two places have different pictures, so this try is a miss.
    const auto [a, b] = missPair(g);
    EXPECT_EQ(g.click(a), Game::Click::FirstCard);
    EXPECT_EQ(g.click(a), Game::Click::Ignored) << "the same card twice is not a try";
    EXPECT_EQ(g.triesMade(), 0);
    // With 8 cards, place 12 lies outside the deal.
    EXPECT_EQ(g.click(12), Game::Click::Ignored) << "a place outside the game";
    EXPECT_EQ(g.click(b), Game::Click::SecondCard);
    EXPECT_EQ(g.triesMade(), 1);
    // During the look and the moment before turning back, no card answers.
    const auto [c, d] = goodPair(g);
    // In the Looking phase the click is ignored; after the Miss the phase is TurningBack and
    // clicks are still ignored.
    EXPECT_EQ(g.click(c), Game::Click::Ignored);
    EXPECT_EQ(g.judge(), Game::Judgement::Miss);
    EXPECT_EQ(g.click(c), Game::Click::Ignored);
    EXPECT_TRUE(g.faceUp(a) && g.faceUp(b));
    // One try made out of sixteen, so turnBack does not end the game.
    EXPECT_FALSE(g.turnBack());
    EXPECT_FALSE(g.faceUp(a) || g.faceUp(b));
    // A pair stays face up and its cards answer no more.
    EXPECT_EQ(g.click(c), Game::Click::FirstCard);
    EXPECT_EQ(g.click(d), Game::Click::SecondCard);
    EXPECT_EQ(g.judge(), Game::Judgement::Pair);
    EXPECT_EQ(g.pairsFound(), 1);
    EXPECT_TRUE(g.found(c) && g.found(d));
    EXPECT_EQ(g.click(c), Game::Click::Ignored);
    // Two tries, the miss and the pair; the ignored clicks added none.
    EXPECT_EQ(g.triesMade(), 2);
}

TEST_F(RetorneRules, TheLastAllowedTryWinsOrLosesAndAClickAfterItLosesAtOnce) {
    struct Case { const char* what; int misses; int pairsAfter; bool won; bool lostAtTurnBack; bool lostByClick; };
    // Every case ends on try 16 of 16 with 8 shape cards. 12 misses and 4 pairs win on the last
    // try; 16 misses lose when the last miss turns back; 15 misses and 1 pair leave 3 pairs, and
    // the game is lost only at the next click.
    const Case cases[] = {
        {"the last pair on the sixteenth try", 12, 4, true, false, false},
        {"sixteen wrong tries", 16, 0, false, true, false},
        {"a pair on the last try, pairs left", 15, 1, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game g;
        g.configure(Shapes, 8, 16);
        g.start();
        bool lostAtTurnBack = false;
        for (int t = 0; t < c.misses; ++t) {
            const auto [a, b] = missPair(g);
            ASSERT_EQ(g.click(a), Game::Click::FirstCard);
            ASSERT_EQ(g.click(b), Game::Click::SecondCard);
            ASSERT_EQ(g.judge(), Game::Judgement::Miss);
            // Only the last miss's turnBack matters; the earlier ones return false.
            lostAtTurnBack = g.turnBack();
        }
        Game::Judgement last = Game::Judgement::Miss;
        for (int p = 0; p < c.pairsAfter; ++p) {
            const auto [a, b] = goodPair(g);
            g.click(a);
            g.click(b);
            last = g.judge();
        }
        EXPECT_EQ(g.triesMade(), 16);
        EXPECT_EQ(g.won(), c.won);
        EXPECT_EQ(last == Game::Judgement::Won, c.won);
        EXPECT_EQ(lostAtTurnBack, c.lostAtTurnBack);
        // The last try found a pair, so Game reports a loss only when a further click comes with
        // no try left.
        if (c.lostByClick) {
            EXPECT_FALSE(g.lost());
            EXPECT_EQ(g.click(goodPair(g).first), Game::Click::Lost);
        }
        EXPECT_EQ(g.lost(), !c.won);
        // The score is 16 both ways: triesMade when won, triesAllowed when lost.
        EXPECT_EQ(g.score(), 16);
        EXPECT_EQ(g.phase(), Game::Phase::Over);
        EXPECT_EQ(g.resultText(), c.won ? u("Bravo! Tu as gagné!") : u("Désolé! Tu as perdu!"));
        // The number comes with a leading space, hence the two spaces after "en".
        EXPECT_EQ(g.closingMessage(), c.won ? u("Tu as réussi en  16 essais.")
                                            : u("Tu n'as pas réussi! Essaie de trouver une stratégie"));
    }
}

TEST_F(RetorneRules, AnAbandonLeavesNoTryForTheNextGame) {
    Game g;
    g.configure(Drawings, 8, 16);
    g.start();
    const auto [a, b] = missPair(g);
    g.click(a);
    g.abandon();
    // Abandon clears the try in progress.
    EXPECT_EQ(g.firstPlace(), -1);
    EXPECT_EQ(g.click(b), Game::Click::Ignored);
    EXPECT_EQ(g.resultText(), u("Abandon"));
    EXPECT_EQ(g.closingMessage(), u("Tu as abandonné. C'est dommage!"));
    // start resets the try, so b opens a new try instead of completing the abandoned one.
    g.start();
    EXPECT_EQ(g.click(b), Game::Click::FirstCard) << "the card turned before the abandon is not the first of a try";
    EXPECT_EQ(g.triesMade(), 0);
}

TEST(RetorneAfterGame, TheHandOffAndTheSheetSayTheSetTheCardsAndTheTries) {
    // Arrows with 12 cards and 36 tries; the name and the printer option are filled in as the
    // frame would fill them.
    pim::HandOff h = handOff(Arrows, 12, 36);
    h.name = u("Léa");
    h.printerOption = 6;
    // The line is compared as raw bytes ending in CRLF; the printer option 6 is the field after
    // the tries text.
    EXPECT_EQ(pim::handOffLine(h),
              QByteArray("\"L\xE9" "a\",\"Lecture : Retorne des \",\"fl\xE8" "ches\","
                         "\"Tu dois retrouver les paires de fl\xE8" "ches identiques.\",\"Tu joues avec  12 cartes.\","
                         "\"Tu disposes de  36 essais pour r\xE9ussir\",6,0,,\r\n"));
    // counterText puts a leading space before the tries made.
    EXPECT_EQ(counterText(3, 16), u(" 3 / 16"));

    SheetData d;
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(10, 30));
    d.set = Shapes;
    d.cards = 8;
    d.tries = 16;
    d.closing = u("Tu n'as pas réussi! Essaie de trouver une stratégie");
    d.pupil.passages = 4;
    d.pupil.successes = 1;
    const QStringList lines = resultsSheet(d).lines();
    // Fourteen lines: the name padded to 28 columns then the date as day, month, year; the set at
    // index 3; the card count and the tries in padded columns; the pupil's passages and successes;
    // and the closing line last.
    const QStringList expected = {
        QString(), u("Léa").leftJustified(28) + u("05 03 2004"), QString(), u("Lecture: Retorne des formes"),
        QString(), QString(), u("Tu dois retrouver les paires de formes identiques."),
        u("Tu joues avec").leftJustified(14) + u(" 8").leftJustified(14) + u("cartes."),
        u("Tu disposes de  16").leftJustified(28) + u("essais pour réussir"),
        u("Nombre de passages à ce jeu : 4"), u("Nombre de réussites à ce jeu: 1"), QString(), QString(),
        u("Tu n'as pas réussi! Essaie de trouver une stratégie")};
    EXPECT_EQ(lines, expected);
}

// ---- The windows ----

class RetorneTest : public pim::test::ActivityTest {
protected:
    RetorneTest()
        : ActivityTest({QStringLiteral("retorne"), [] { return new retorne::MenuWindow; },
                        [] { return new retorne::GameWindow; }, registerPictures}) {}
    // choice() lives for the whole run, so each test starts from its defaults: drawings, 8 cards,
    // 16 tries.
    void SetUp() override {
        ActivityTest::SetUp();
        choice() = ProgramChoice{};
    }

    // A try through the windows: two backs clicked, the look, and the turning back of a wrong pair.
    static void playTry(GameWindow* w, std::pair<int, int> places) {
        w->back(places.first)->click();
        w->back(places.second)->click();
        // The look timer must be running after the second card; firing it judges the try.
        ASSERT_TRUE(w->atten()->isActive());
        w->atten()->fire();
        // m1 runs only after a miss; a pair or a win leaves it idle.
        if (w->m1()->isActive())
            w->m1()->fire();
    }
    // Each try takes the next good pair, so a fresh 8-card game is won in 4 tries.
    static void winGame(GameWindow* w) {
        while (w->game().playing())
            playTry(w, goodPair(w->game()));
    }
    // Only misses, so no pair is ever found and the game ends when the last allowed try turns
    // back.
    static void loseGame(GameWindow* w) {
        while (w->game().playing())
            playTry(w, missPair(w->game()));
    }
};

TEST_F(RetorneTest, EverySoundTheGameCanPlayIsInstalled) {
    EXPECT_TRUE(pim::test::missingInstalledFiles({u("sonreto/retor.wav"), u("erreur.wav")}).isEmpty());
}

TEST_F(RetorneTest, AGameFromTheMenuToTheReward) {
    // Printer option 6 shows up in the hand-off file checked after the win.
    pim::app().printerOption = 6;
    pim::openMenuWindow();
    auto* menu = findWindow<retorne::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Retorne"));
    EXPECT_EQ(menu->heading()->text(), u("Choisir votre jeu:"));
    EXPECT_EQ(menu->setButton(1)->text(), u("Jeu des flèches"));
    EXPECT_FALSE(menu->cardButton(0)->isVisible());
    menu->setButton(1)->click();
    EXPECT_EQ(menu->heading()->text(), u("Choisir le nombre de cartes:"));
    EXPECT_FALSE(menu->setButton(0)->isVisible());
    ASSERT_TRUE(menu->cardButton(1)->isVisible());
    EXPECT_EQ(menu->cardButton(1)->text(), u("12 cartes"));
    dialogs.expectInput(u("Léa"));
    // The name dialog's answer is queued before the click that opens the game.
    menu->cardButton(1)->click();
    QApplication::processEvents();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(findWindow<retorne::MenuWindow>(), nullptr);
    EXPECT_EQ(w->windowTitle(), u("Retrouve les paires d'images identiques"));
    EXPECT_EQ(dialogs.shown().back().text, u("Ecris ton prénom:"));
    EXPECT_EQ(w->counter()->text(), u(" 0 / 36"));
    for (int i = 0; i < kPlaces; ++i)
        EXPECT_EQ(w->back(i)->isVisible(), i < 12) << i;
    EXPECT_FALSE(w->resultLabel()->isVisible());
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->abandonAction()->isEnabled());
    EXPECT_FALSE(w->returnAction()->isEnabled());
    EXPECT_EQ(w->abandonAction()->text(), u("&Abandonner la partie"));
    EXPECT_EQ(w->returnAction()->text(), u("&Retour au menu"));
    for (int i = 0; i < 12; ++i) {
        const int p = w->game().pictureAt(i);
        EXPECT_TRUE(p >= Arrows && p < Arrows + kSetSize);
    }

    // The ear: the instruction to its end, then a rest of four seconds.
    w->ear()->click();
    // The ear plays one sound and waits for it to end; minson is then set to four seconds.
    ASSERT_EQ(sound.played().size(), 1u);
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("sonreto/retor.wav")));
    EXPECT_TRUE(sound.played()[0].wait);
    EXPECT_EQ(w->minson()->interval(), 4000);

    // A wrong try: a card clicked twice counts once; a third card during the look does nothing.
    const auto [a, b] = missPair(w->game());
    // A second click on the same back is ignored, so the counter stays at 0.
    w->back(a)->click();
    w->back(a)->click();
    EXPECT_EQ(w->counter()->text(), u(" 0 / 36"));
    EXPECT_FALSE(w->back(a)->isVisible());
    w->back(b)->click();
    EXPECT_EQ(w->counter()->text(), u(" 1 / 36"));
    // third is the lowest place that is neither a nor b.
    int third = 0;
    while (third == a || third == b)
        ++third;
    // Clicked during the look, the third back stays visible.
    w->back(third)->click();
    EXPECT_TRUE(w->back(third)->isVisible());
    EXPECT_EQ(w->atten()->interval(), 1000);
    w->atten()->fire();
    EXPECT_TRUE(sound.fileNames().contains(u("erreur.wav")));
    ASSERT_TRUE(w->m1()->isActive());
    EXPECT_EQ(w->m1()->interval(), 1000);
    // Clicked again while m1 waits, it is still ignored.
    w->back(third)->click();
    EXPECT_TRUE(w->back(third)->isVisible());
    w->m1()->fire();
    // m1's tick puts both backs back.
    EXPECT_TRUE(w->back(a)->isVisible() && w->back(b)->isVisible());

    winGame(w);
    EXPECT_EQ(w->resultLabel()->text(), u("Bravo! Tu as gagné!"));
    EXPECT_TRUE(w->resultLabel()->isVisible());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->returnAction()->isEnabled());
    EXPECT_FALSE(w->abandonAction()->isEnabled());
    // A won game prints nothing: the hand-off file and the reward program are its result.
    EXPECT_TRUE(printer.documents().empty()) << "a won game hands off instead of printing";
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("\"L\xE9" "a\",\"Lecture : Retorne des \",\"fl\xE8" "ches\","
                         "\"Tu dois retrouver les paires de fl\xE8" "ches identiques.\",\"Tu joues avec  12 cartes.\","
                         "\"Tu disposes de  36 essais pour r\xE9ussir\",6,0,,\r\n"));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));

    w->returnAction()->trigger();
    QApplication::processEvents();
    EXPECT_NE(findWindow<retorne::MenuWindow>(), nullptr);
    // Once the menu is back, the game window is either gone or hidden.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

TEST_F(RetorneTest, ALostGameWithThePrinterOnPrintsTheSheet) {
    pim::app().printerOption = 6;
    // Set directly instead of through the menu: drawings, 8 cards, 16 tries.
    choice() = ProgramChoice{Drawings, 8, 16};
    dialogs.expectInput(u("Léa"));
    pim::openGameWindow();
    GameWindow* w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    // Sixteen misses: the counter stops at 16 / 16 and every back ends disabled.
    loseGame(w);
    EXPECT_EQ(w->counter()->text(), u(" 16 / 16"));
    EXPECT_EQ(w->resultLabel()->text(), u("Désolé! Tu as perdu!"));
    for (int i = 0; i < kPlaces; ++i)
        EXPECT_FALSE(w->back(i)->isEnabled());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    // Index 3 of the sheet names the set, as in the sheet check above.
    EXPECT_EQ(lines.value(3), u("Lecture: Retorne des dessins"));
    EXPECT_EQ(lines.last(), u("Tu n'as pas réussi! Essaie de trouver une stratégie"));
    // A lost game writes no hand-off and starts no program.
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_TRUE(programs.started().empty());
}

TEST_F(RetorneTest, AnAbandonDuringATryStopsItsTimersAndLeavesNothingBehind) {
    const QString file = tempPath(u("classe.rto"));
    // Léa's record before: level 1, score 16, 3 passages, 1 success. Each case ends by comparing
    // the file byte for byte with this state.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Léa"), 1, 16, 3, 1}}));
    const QByteArray before = readBytes(file);
    struct Case { const char* what; bool emptyName; bool duringTurnBack; };
    // Three abandons: before the deal for lack of a name, during the look at the 16th try, and
    // during the wait before the 16th miss turns back, which would otherwise lose the game.
    const Case cases[] = {
        {"an empty first name", true, false},
        {"during the look at the last try", false, false},
        {"while the last wrong try waits to turn back", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from closed windows and from empty printer and program records.
        pim::test::closeAllWindows();
        printer.clear();
        programs.clear();
        pim::app().printerOption = 6;
        pim::app().trackingOption = 1;
        // With tracking on, the evaluation file is chosen first, then the name is asked.
        dialogs.expectFile(file);
        dialogs.expectInput(c.emptyName ? QString() : u("Léa"));
        pim::openGameWindow();
        GameWindow* w = findWindow<GameWindow>();
        ASSERT_NE(w, nullptr);
        if (!c.emptyName) {
            // Fifteen wrong tries, then the last one, seen or waiting to turn back, is abandoned.
            for (int t = 0; t < 15; ++t)
                playTry(w, missPair(w->game()));
            const auto [a, b] = missPair(w->game());
            w->back(a)->click();
            w->back(b)->click();
            // Firing atten judges the miss and starts m1.
            if (c.duringTurnBack)
                w->atten()->fire();
            // One of the two timers is running at the moment of the abandon.
            EXPECT_TRUE(w->atten()->isActive() || w->m1()->isActive());
            w->abandonAction()->trigger();
        }
        EXPECT_EQ(w->resultLabel()->text(), u("Abandon"));
        EXPECT_TRUE(w->rejouerButton()->isVisible());
        EXPECT_FALSE(w->atten()->isActive());
        EXPECT_FALSE(w->m1()->isActive());
        EXPECT_FALSE(w->atten()->fire());
        EXPECT_FALSE(w->m1()->fire());
        // An abandon during the last try is not a loss, and the evaluation file keeps its bytes.
        EXPECT_FALSE(w->game().lost());
        EXPECT_TRUE(printer.documents().empty());
        EXPECT_TRUE(programs.started().empty());
        EXPECT_FALSE(QFile::exists(iniPath()));
        EXPECT_EQ(readBytes(file), before);

        // The next game starts with no card turned: one click is the first card of a try.
        dialogs.expectInput(u("Léa"));
        // Rejouer deals a new 16-try game; the clicks that follow check that no turned card
        // survives the abandon.
        w->rejouerButton()->click();
        EXPECT_EQ(w->counter()->text(), u(" 0 / 16"));
        const auto [a, b] = missPair(w->game());
        w->back(a)->click();
        // One click is only the first card: no look starts and no try is counted.
        EXPECT_FALSE(w->atten()->isActive());
        EXPECT_EQ(w->counter()->text(), u(" 0 / 16"));
        w->back(b)->click();
        EXPECT_EQ(w->counter()->text(), u(" 1 / 16"));

        // The game after gets no name: it is abandoned, and this game's counter is gone.
        w->abandonAction()->trigger();
        // The empty answer makes startGame abandon before dealing, so the counter it hid at its
        // start is never shown again.
        dialogs.expectInput(QString());
        w->rejouerButton()->click();
        EXPECT_EQ(w->resultLabel()->text(), u("Abandon"));
        EXPECT_FALSE(w->counter()->isVisible());
    }
}

TEST_F(RetorneTest, ATrackedPupilPlaysTheLevelOfHisSuccessesAndTheFileIsWritten) {
    const QString file = tempPath(u("classe.rto"));
    // Paul: level 1, score 16, 2 passages, 0 successes. Léa: level 3, score 40, 7 passages, 5
    // successes.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 1, 16, 2, 0}, {u("Léa"), 3, 40, 7, 5}}));
    pim::app().trackingOption = 1;
    // The message box that comes is answered Yes; the menu then shows only the heading to click.
    dialogs.expectMessage(pim::MessageAnswer::Yes);
    pim::openMenuWindow();
    auto* menu = findWindow<retorne::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->heading()->text(), u("Cliquez ici pour jouer"));
    EXPECT_FALSE(menu->setButton(0)->isVisible());

    dialogs.expect([&](const pim::test::ShownBox& b) {
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.rto"));
        // The answer lacks the .rto extension, yet classe.rto is the file read back below.
        return tempPath(u("classe"));
    });
    dialogs.expectInput(u("Lucas"));   // not in the file: asked again
    dialogs.expectInput(u("Léa"));
    menu->heading()->clicked();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    // Five successes: sixteen drawing cards, level 3.
    EXPECT_EQ(w->game().set(), Drawings);
    EXPECT_EQ(w->game().cards(), 16);
    EXPECT_EQ(w->counter()->text(), u(" 0 / 64"));
    // levelFor(5): 5 / 2 = 2 steps, so level 3.
    EXPECT_EQ(w->levelPlayed(), 3);
    playTry(w, missPair(w->game()));
    winGame(w);
    const int tries = w->game().triesMade();
    // One miss, then the 8 pairs of 16 cards: 9 tries.
    EXPECT_EQ(tries, 9);
    pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 1, 16, 2, 0}));
    // Léa's record becomes level 3, score 9, passages 7 to 8 and successes 5 to 6; Paul's record
    // is untouched.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 3, 9, 8, 6}));
    // The hand-off line ends with the new passages, 8, and successes, 6.
    EXPECT_TRUE(readBytes(iniPath()).endsWith(",0,1,8,6\r\n"));

    // Six successes now: eight shape cards, level 4; a lost game keeps the successes.
    dialogs.expectInput(u("Léa"));
    w->rejouerButton()->click();
    // levelFor(6) is level 4: 8 shape cards with 16 tries.
    EXPECT_EQ(w->game().set(), Shapes);
    EXPECT_EQ(w->game().cards(), 8);
    EXPECT_EQ(w->counter()->text(), u(" 0 / 16"));
    loseGame(w);
    back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    // The loss records level 4, score 16 (the tries allowed) and one more passage, with successes
    // still at 6.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 4, 16, 9, 6}));
}

TEST_F(RetorneTest, TheHelpWindowsSayTheRulesAndTheProgression) {
    pim::openMenuWindow();
    auto* menu = findWindow<retorne::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->action(u("Parametres"))->text(), u("&Paramètres de jeu"));
    EXPECT_EQ(menu->action(u("Regle"))->text(), u("&Règle du jeu"));
    menu->action(u("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("RETORNE"));
    EXPECT_EQ(rules->action(u("Retour"))->text(), u("&Retourner au jeu"));
    EXPECT_EQ(rules->action(u("Imprimer"))->text(), u("&Imprimer la règle du jeu"));
    // Printing the rules also closes their window, as closeAfterPrint asks.
    rules->action(u("Imprimer"))->trigger();
    EXPECT_EQ(printer.documents().size(), 1u);
    EXPECT_FALSE(rules->isVisible()) << "printing the rules closes their window";
    EXPECT_TRUE(rulesLines().contains(u("Un beau coloriage récompensera le gagnant.")));
    // Index 2 of the progression text states the two-success step that levelFor follows.
    EXPECT_EQ(progressionLines().value(2), u("Le passage au niveau supérieur se fait toutes les 2 réussites."));
}

}  // namespace
