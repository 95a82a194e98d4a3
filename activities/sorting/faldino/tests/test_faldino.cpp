// Faldino: the settings of the menu's three steps, the draw and judging of a round, the sheet, and
// games driven through the windows (pictures, colours, letters) from the menu to the end.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"
#include "oddletterwindow.h"
#include "oddpicturewindow.h"

#include "activitytest.h"
#include "pictures/catalogue.h"
#include "random.h"
#include "units.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <tuple>

using namespace faldino;
using pim::test::ShownBox;
using pim::test::findWindow;
using pim::test::u;

namespace {

// The draws of one round: the odd item, the common item (both from a range of count items starting
// at low) and the odd position.
std::vector<double> roundDraws(int odd, int common, int position, int low, int count) {
    // Builds the scripted values for one round. valueFor receives the offset within the range (odd
    // - low) and the count, so roundDraws(12, 9, 4, 8, 8) passes offsets 4 and 1 out of eight,
    // then slot 4 out of twelve.
    return {pim::valueFor(odd - low, count), pim::valueFor(common - low, count), pim::valueFor(position, kSlotCount)};
}

// Replays the menu on bare settings. As in the window, the level is applied only when chooseGame
// reports a level step, and the display always comes last.
Settings chosen(int kind, int level, int display) {
    Settings s;
    if (chooseGame(s, kind))
        chooseLevel(s, level);
    chooseDisplay(s, display);
    return s;
}

// The harness builds windows with the same menu factory, game window factory and picture
// registration as main.
class FaldinoTest : public pim::test::ActivityTest {
protected:
    FaldinoTest()
        : ActivityTest({QStringLiteral("faldino"), [] { return new faldino::MenuWindow; }, faldino::makeGameWindow,
                        registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // Every window test starts from default settings, so a choice made in one test cannot leak
        // into the next.
        settings() = Settings{};
    }

    template <class W>
    W* openGame(const Settings& s) {
        // The settings are written before the window opens, because the game window reads them
        // when it is built. findWindow returns null if the factory made another window type.
        settings() = s;
        pim::openGameWindow();
        return findWindow<W>();
    }

    // Fires the question timer, answers with the given control, then fires the pauses up to the next
    // round (or the end).
    static void finishRound(GameWindow* w) {
        // The answer pause must be running, or the round was not answered. In limited display a
        // one-second next-round pause follows, which the unlimited picture window skips.
        ASSERT_TRUE(w->answerTimer()->fire());
        if (w->nextRoundTimer()->isActive()) {
            EXPECT_EQ(w->nextRoundTimer()->interval(), 1000);
            w->nextRoundTimer()->fire();
        }
    }

    static void playPictureRound(OddPictureWindow* w, bool right) {
        // In unlimited display the answer is a slot: the odd position, or for a wrong answer the
        // next slot round the twelve (11 wraps to 0). In limited display it is an answer picture:
        // the odd item, or the common one for a wrong answer.
        ASSERT_TRUE(w->questionTimer()->fire());
        const Game& g = w->game();
        if (g.gameSettings().DisplayMode == Unlimited)
            w->slotPicture(right ? g.OddPosition : (g.OddPosition + 1) % kSlotCount)->click();
        else
            w->answerPicture(right ? g.OddItem : g.CommonItem)->click();
        finishRound(w);
    }

    static int visibleMoons(GameWindow* w) {
        // Counts the moons shown; after a right answer the window tests expect exactly one.
        int n = 0;
        for (int i = 0; i < kRounds; ++i)
            n += w->moon(i)->isVisible();
        return n;
    }
};

}  // namespace

// ---- The rules ----

TEST(FaldinoRules, TheMenuStepsSetTheGameSettings) {
    struct Case {
        const char* what;
        int kind, level, display;
        int low, high, letterLevel, band;
        const char* gameText;
        const char* levelText;
    };
    // Expected values per menu path. low and high give the item range: pictures are 8–15, easy
    // colours and letters 0–3, the others 0–7. band is the band index the settings record.
    const Case cases[] = {
        {"pictures", Pictures, 0, Unlimited, 8, 15, 1, 2, " joues avec des dessins.", ""},
        {"colours, easy", Colours, 1, Limited, 0, 3, 1, 0, " joues avec des couleurs.", "Niveau facile"},
        {"colours, difficult", Colours, 2, Unlimited, 0, 7, 2, 1, " joues avec des couleurs.", "Niveau difficile"},
        {"letters, easy", Letters, 1, Unlimited, 0, 3, 1, 1, " joues avec des lettres.", "Niveau facile"},
        {"letters, difficult capitals", Letters, 2, Limited, 0, 7, 2, 1, " joues avec des lettres.",
         "Niveau: lettres majuscules difficiles"},
        {"letters, difficult small letters", Letters, 3, Unlimited, 0, 7, 3, 1, " joues avec des lettres.",
         "Niveau: minuscules difficiles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Settings s = chosen(c.kind, c.level, c.display);
        EXPECT_EQ(s.GameKind, c.kind);
        EXPECT_EQ(s.ItemLow, c.low);
        EXPECT_EQ(s.ItemHigh, c.high);
        EXPECT_EQ(s.BandIndex, c.band);
        // The letter level is checked only for letters, since the other games keep whatever level
        // was chosen before.
        if (c.kind == Letters) {
            EXPECT_EQ(s.LetterLevel, c.letterLevel);
        }
        EXPECT_EQ(s.GameText, u(c.gameText));
        EXPECT_EQ(s.LevelText, u(c.levelText));
        EXPECT_EQ(s.DisplayMode, c.display);
        EXPECT_EQ(s.DisplayText, c.display == Limited ? u("Temps d'affichage de la question limité à 2 secondes.")
                                                      : u("Temps d'affichage de la question illimité."));
    }

    // The picture game has no level step: it keeps the last level chosen in the run (empty above, when
    // none was), and its sheet prints it.
    for (const auto& [kind, level, text] : {std::tuple{Letters, 3, "Niveau: minuscules difficiles"},
                                            std::tuple{Colours, 1, "Niveau facile"}}) {
        SCOPED_TRACE(text);
        Settings s = chosen(kind, level, Unlimited);
        // chooseGame answers false for pictures, yet it still resets the range to 8–15 and the
        // band to 2, while LevelText keeps the level of the previous game.
        EXPECT_FALSE(chooseGame(s, Pictures));
        EXPECT_EQ(s.LevelText, u(text));
        EXPECT_EQ(s.ItemLow, 8);
        EXPECT_EQ(s.ItemHigh, 15);
        EXPECT_EQ(s.BandIndex, 2);
    }
}

TEST(FaldinoRules, ItemsLettersSoundsAndTimings) {
    const QStringList names = {u("rouge"), u("vert"), u("jaune"), u("bleu"), u("blanc"), u("noir"), u("rose"),
                               u("orange"), u("téléphone"), u("banane"), u("soleil"), u("pendule"), u("cloche"),
                               u("bateau"), u("sapin"), u("livre")};
    registerPictures();
    for (int i = 0; i < kItemCount; ++i) {
        EXPECT_EQ(itemName(i), names[i]);
        // Every item name must have a registered picture, or the slots and answers would show
        // nothing.
        EXPECT_TRUE(pim::hasPicture(itemPicture(i))) << i;
    }
    // The three letter sets are in answer-button order; the item index is the position in the
    // string.
    EXPECT_EQ(letterSet(1).join(QString()), u("ATSOBNXE"));
    EXPECT_EQ(letterSet(2).join(QString()), u("ARDMQPBO"));
    EXPECT_EQ(letterSet(3).join(QString()), u("umnwpqdb"));

    // The swatches: eight different colours in the middle of the picture, white and black included.
    QSet<QRgb> centres;
    // Each swatch is rendered at 40 by 40 and its centre pixel is sampled at (20, 20).
    for (int i = 0; i < 8; ++i)
        centres.insert(pim::picture(itemPicture(i), QSize(40, 40)).toImage().pixel(20, 20));
    EXPECT_EQ(centres.size(), 8);
    EXPECT_TRUE(centres.contains(qRgb(255, 255, 255)));
    EXPECT_TRUE(centres.contains(qRgb(0, 0, 0)));

    struct Case { int kind, display; const char* sound; int questionMs; bool waits; };
    // The question time is 1000 ms only for pictures and colours in unlimited display, and 3000 ms
    // otherwise. Only the letter instructions make the window wait for them.
    const Case cases[] = {
        {Pictures, Unlimited, "jeu1.wav", 1000, false}, {Pictures, Limited, "jeu12.wav", 3000, false},
        {Colours, Unlimited, "jeu21.wav", 1000, false}, {Colours, Limited, "jeu22.wav", 3000, false},
        {Letters, Unlimited, "jeu31.wav", 3000, true},  {Letters, Limited, "jeu32.wav", 3000, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(instructionSound(c.kind, c.display), u(c.sound));
        EXPECT_EQ(questionInterval(c.kind, c.display), c.questionMs) << c.sound;
        EXPECT_EQ(instructionWaits(c.kind), c.waits) << c.sound;
    }
}

TEST(FaldinoRules, ARoundDrawsTwoDifferentItemsAndAnyOfTheTwelvePlaces) {
    // An odd item equal to the common one draws all three again.
    std::vector<double> script = roundDraws(2, 2, 5, 0, 4);
    const std::vector<double> second = roundDraws(1, 3, 11, 0, 4);
    script.insert(script.end(), second.begin(), second.end());
    pim::ScriptedRandom source(script);
    pim::setRandomSource(&source);
    Game g(chosen(Colours, 1, Unlimited));
    g.start();
    ASSERT_TRUE(g.nextRound());
    EXPECT_EQ(source.used(), 6);
    EXPECT_EQ(g.OddItem, 1);
    EXPECT_EQ(g.CommonItem, 3);
    EXPECT_EQ(g.OddPosition, 11);
    EXPECT_EQ(g.RoundNumber, 1);
    // Item 1 names the expected answer, and an unanswered row starts out as an abandon.
    EXPECT_EQ(g.table()[0].expected, u("vert"));
    EXPECT_EQ(g.table()[0].result, u("Abandon"));
    for (int slot = 0; slot < kSlotCount; ++slot)
        EXPECT_EQ(g.slotItem(slot), slot == 11 ? 1 : 3);

    // Seeded: every range keeps its items, the two always differ, and the places spread evenly.
    pim::SeededRandom seeded(2004);
    // A fixed seed keeps the statistical checks below repeatable.
    pim::setRandomSource(&seeded);
    const Settings ranges[] = {chosen(Pictures, 0, Unlimited), chosen(Colours, 1, Limited), chosen(Colours, 2, Limited),
                               chosen(Letters, 1, Unlimited)};
    for (const Settings& s : ranges) {
        Game game(s);
        std::array<int, kSlotCount> places{};
        std::array<int, kItemCount> items{};
        const int games = 300;
        for (int n = 0; n < games; ++n) {
            game.start();
            while (game.nextRound()) {
                ASSERT_NE(game.OddItem, game.CommonItem);
                ASSERT_GE(game.OddItem, s.ItemLow);
                ASSERT_LE(game.OddItem, s.ItemHigh);
                ASSERT_GE(game.CommonItem, s.ItemLow);
                ASSERT_LE(game.CommonItem, s.ItemHigh);
                places[size_t(game.OddPosition)] += 1;
                items[size_t(game.OddItem)] += 1;
            }
            EXPECT_EQ(game.RoundNumber, kRounds);
        }
        // With 300 games of eight rounds, each of the twelve places should hold the odd item about
        // 200 times; the tolerance is 20 %, so between 160 and 240.
        const double mean = games * kRounds / double(kSlotCount);
        for (int p = 0; p < kSlotCount; ++p)
            EXPECT_NEAR(places[size_t(p)], mean, mean * 0.2) << "place " << p;
        // Every item of the range must come up as the odd item at least once, which shows no index
        // is skipped.
        for (int i = s.ItemLow; i <= s.ItemHigh; ++i)
            EXPECT_GT(items[size_t(i)], 0) << "item " << i;
    }
    // Clears the source, so later tests use the default random numbers.
    pim::setRandomSource(nullptr);
}

TEST(FaldinoRules, AnAnswerIsJudgedOnceAndRecorded) {
    // The assertions below rely on every round having the odd item 12 (cloche) at slot 4 among the
    // common item 9 (banane).
    pim::ScriptedRandom source(roundDraws(12, 9, 4, 8, 8));
    pim::setRandomSource(&source);
    Game g(chosen(Pictures, 0, Unlimited));
    g.start();
    ASSERT_TRUE(g.nextRound());
    // Not before the question time is over.
    EXPECT_EQ(g.answerSlot(4), Game::Verdict::Ignored);
    g.openAnswers();
    // A wrong slot records the common item; a second answer to the same round is not taken.
    EXPECT_EQ(g.answerSlot(0), Game::Verdict::Wrong);
    EXPECT_EQ(g.answerSlot(4), Game::Verdict::Ignored);
    EXPECT_EQ(g.CorrectCount, 0);
    EXPECT_EQ(g.table()[0].expected, u("cloche"));
    EXPECT_EQ(g.table()[0].answer, u("banane"));
    EXPECT_EQ(g.table()[0].result, u("Erreur"));

    ASSERT_TRUE(g.nextRound());
    g.openAnswers();
    EXPECT_EQ(g.answerSlot(4), Game::Verdict::Right);
    EXPECT_EQ(g.CorrectCount, 1);
    EXPECT_EQ(g.table()[1].answer, u("cloche"));
    EXPECT_EQ(g.table()[1].result, u("Bravo"));

    // Answer items: the odd item is right, any other shown item wrong, an item outside the range ignored.
    ASSERT_TRUE(g.nextRound());
    g.openAnswers();
    // Item 3 lies outside the picture range 8–15 and is ignored. Item 15 is in range but not odd,
    // so it counts as wrong and is recorded as livre.
    EXPECT_EQ(g.answerItem(3), Game::Verdict::Ignored);
    EXPECT_EQ(g.answerItem(15), Game::Verdict::Wrong);
    EXPECT_EQ(g.table()[2].answer, u("livre"));
    ASSERT_TRUE(g.nextRound());
    g.openAnswers();
    EXPECT_EQ(g.answerItem(12), Game::Verdict::Right);
    // Round five is never played here, so its row keeps the starting result.
    EXPECT_EQ(g.table()[4].result, u("Abandon"));

    // Letters: the recorded texts are the letters of the level.
    pim::ScriptedRandom letters(roundDraws(6, 1, 0, 0, 8));
    pim::setRandomSource(&letters);
    Game l(chosen(Letters, 3, Limited));
    l.start();
    ASSERT_TRUE(l.nextRound());
    l.openAnswers();
    EXPECT_EQ(l.answerItem(7), Game::Verdict::Wrong);
    EXPECT_EQ(l.table()[0].expected, u("d"));
    EXPECT_EQ(l.table()[0].answer, u("b"));

    // After an abandon nothing more is taken.
    l.nextRound();
    l.openAnswers();
    // After an abandon, answers are ignored and nextRound refuses to start another round.
    l.abandon();
    EXPECT_EQ(l.answerItem(6), Game::Verdict::Ignored);
    EXPECT_FALSE(l.nextRound());
    pim::setRandomSource(nullptr);
}

TEST(FaldinoRules, FirstNamesAndTheSheet) {
    // Names of up to 25 characters are accepted, but only those of 1 to 15 reach the sheet; an
    // empty name is accepted and not printed.
    const std::pair<int, std::pair<bool, bool>> lengths[] = {
        {0, {true, false}}, {1, {true, true}}, {15, {true, true}}, {16, {true, false}}, {25, {true, false}},
        {26, {false, false}}};
    for (auto [n, expected] : lengths) {
        const QString name(n, QLatin1Char('a'));
        EXPECT_EQ(nameAccepted(name), expected.first) << n;
        EXPECT_EQ(nameIsPrinted(name), expected.second) << n;
    }

    SheetData d;
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(8, 45));
    d.settings = chosen(Colours, 2, Limited);
    d.rounds = 8;
    d.correct = 6;
    for (int i = 0; i < 8; ++i)
        d.table[size_t(i)] = RoundRow{u("rose"), i < 6 ? u("rose") : u("noir"), i < 6 ? u("Bravo") : u("Erreur")};
    // The table uses 38-dash separators and two columns padded to 14 characters.
    const QString sep(38, QLatin1Char('-'));
    auto row = [](const QString& a, const QString& b, const QString& c) -> QString {
        return a.leftJustified(14, QLatin1Char(' ')) + b.leftJustified(14, QLatin1Char(' ')) + c;
    };
    // The pupil line pads the name to 28 characters and then adds the date as day, month and year.
    QStringList expected = {QString(),
                            u("Léa").leftJustified(28, QLatin1Char(' ')) + u("05 03 2004"),
                            QString(),
                            u("    Pré-lecture: Jeu de Faldino"),
                            QString(),
                            QString(),
                            u("Tu joues avec des couleurs."),
                            u("Tu dois trouver celle différente des autres."),
                            u("Niveau difficile"),
                            u("Temps d'affichage de la question limité à 2 secondes."),
                            QString(),
                            QString(),
                            sep,
                            row(u("Intrus"), u("Réponse"), u("Evaluation")),
                            sep};
    for (int i = 0; i < 8; ++i)
        expected << row(u("rose"), i < 6 ? u("rose") : u("noir"), i < 6 ? u("Bravo") : u("Erreur")) << sep;
    // The score line is followed by one star per right answer, between two eight-dash lines.
    expected << QString() << u("Tu as réussi 6 fois sur 8.") << u("--------") << u("******") << u("--------")
             << QString();
    const pim::PrintDocument doc = resultsSheet(d);
    EXPECT_EQ(doc.lines(), expected);
    // Every line of the sheet is printed at 12 points.
    for (const auto& item : doc.items())
        EXPECT_EQ(item.pointSize, 12);

    d.settings = chosen(Pictures, 0, Unlimited);
    EXPECT_EQ(resultsSheet(d).lines().value(7), u("Tu dois trouver le dessin différent des autres."));
    EXPECT_EQ(resultsSheet(d).lines().value(8), QString());

    // A picture game after an easy colour game: its sheet names the level kept from that game.
    d.settings = chosen(Colours, 1, Unlimited);
    chooseGame(d.settings, Pictures);
    EXPECT_EQ(resultsSheet(d).lines().mid(6, 3),
              QStringList({u("Tu joues avec des dessins."), u("Tu dois trouver le dessin différent des autres."),
                           u("Niveau facile")}));
}

// ---- The windows ----

TEST_F(FaldinoTest, ThePictureWindowShowsItsElementsAndTakesASlotOnlyAfterTheQuestionTime) {
    // Odd item 10 (soleil) at slot 7 among item 14 (sapin).
    pim::ScriptedRandom source(roundDraws(10, 14, 7, 8, 8));
    pim::setRandomSource(&source);
    auto* w = openGame<OddPictureWindow>(chosen(Pictures, 0, Unlimited));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Jeu de Faldino"));
    // designRect turns design units into pixels, so the geometry checks stay independent of the
    // scale.
    EXPECT_EQ(w->frameShape()->geometry(), pim::designRect(1920, 1320, 8055, 2655));
    EXPECT_TRUE(w->frameShape()->isVisible());
    EXPECT_EQ(w->sky()->size(), pim::designRect(0, 0, 2295, 1095).size());
    EXPECT_EQ(w->sky()->fill(), GameWindow::nightSky());
    EXPECT_EQ(w->abandonButton()->text(), u("&Abandon"));
    EXPECT_EQ(w->abandonButton()->objectName(), u("Abandon"));
    EXPECT_EQ(w->abandonButton()->font().family(), u("Arial"));
    EXPECT_EQ(w->bandCount(), 3);
    // The ear stays silent until MINSON fires, 4000 ms after the start.
    EXPECT_EQ(w->minson()->interval(), 4000);
    const QRect frame = w->frameShape()->geometry();
    for (int i = 0; i < kSlotCount; ++i) {
        // Each slot lies inside the frame, is 495 units square and overlaps no earlier slot.
        EXPECT_TRUE(frame.contains(w->slot(i)->geometry())) << i;
        EXPECT_EQ(w->slot(i)->size(), pim::designRect(0, 0, 495, 495).size());
        EXPECT_EQ(w->slotPicture(i)->pictureName(), itemPicture(i == 7 ? 10 : 14)) << i;
        for (int k = 0; k < i; ++k)
            EXPECT_FALSE(w->slot(i)->geometry().intersects(w->slot(k)->geometry())) << i << " " << k;
    }
    for (int i = 0; i < kItemCount; ++i) {
        // The answers sit in two rows of eight, at 4920 and 5640 units, and stay hidden in
        // unlimited display.
        EXPECT_EQ(w->answer(i)->y(), pim::px(i < 8 ? 4920 : 5640));
        EXPECT_FALSE(w->answer(i)->isVisible());
    }

    // The instruction at the start, without waiting; the ear rests until MINSON fires.
    ASSERT_EQ(sound.played().size(), 1u);
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("sonfald/jeu1.wav")));
    EXPECT_FALSE(sound.played()[0].wait);
    // Before MINSON fires the ear plays nothing; once it has fired, a click replays the
    // instruction.
    w->ear()->click();
    EXPECT_EQ(sound.played().size(), 1u);
    ASSERT_TRUE(w->minson()->fire());
    w->ear()->click();
    EXPECT_EQ(sound.played().size(), 2u);

    // Before the question time (1000 ms) a click does nothing and the abandon button is hidden.
    EXPECT_EQ(w->questionTimer()->interval(), 1000);
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_FALSE(w->feedback()->isVisible());
    // A slot clicked before the question time is not judged.
    w->slotPicture(7)->click();
    EXPECT_EQ(w->game().CorrectCount, 0);
    ASSERT_TRUE(w->questionTimer()->fire());
    EXPECT_TRUE(w->abandonButton()->isVisible());
    EXPECT_EQ(w->feedback()->text(), u("?"));
    for (int i = 0; i < kItemCount; ++i)
        EXPECT_FALSE(w->answer(i)->isVisible()) << "unlimited display answers in the frame";

    // The right slot: a border, every slot off, the first moon and no other.
    w->slotPicture(7)->click();
    EXPECT_EQ(w->feedback()->text(), u("Bravo"));
    EXPECT_TRUE(w->slotBordered(7));
    for (int i = 0; i < kSlotCount; ++i)
        EXPECT_FALSE(w->slot(i)->isEnabled());
    EXPECT_TRUE(w->moon(0)->isVisible());
    EXPECT_EQ(visibleMoons(w), 1);
    // The first right answer has no moon before it to hide: nothing else of the sky goes.
    EXPECT_TRUE(w->stars()->isVisible());
    EXPECT_TRUE(w->sky()->isVisible());
    // While the answer pause runs, the round is already decided and another slot changes nothing.
    w->slotPicture(3)->click();   // during the pause: not taken
    EXPECT_EQ(w->game().table()[0].result, u("Bravo"));
    EXPECT_EQ(w->answerTimer()->interval(), 3000);
    ASSERT_TRUE(w->answerTimer()->fire());
    // Unlimited display: the next round at once, without the next-round pause.
    EXPECT_FALSE(w->nextRoundTimer()->isActive());
    EXPECT_EQ(w->game().RoundNumber, 2);
    EXPECT_FALSE(w->slotBordered(7));
    EXPECT_FALSE(w->feedback()->isVisible());
}

TEST_F(FaldinoTest, AColourGameFromTheMenuToItsSheet) {
    // Round 1: odd rouge among jaune at 2 (answered wrong); rounds 2–8 right.
    std::vector<double> script = roundDraws(0, 2, 2, 0, 4);
    for (int r = 2; r <= 8; ++r) {
        const auto d = roundDraws(r % 4, (r + 1) % 4, r, 0, 4);
        script.insert(script.end(), d.begin(), d.end());
    }
    pim::ScriptedRandom source(script);
    pim::setRandomSource(&source);
    // Printing is on with option 6, which the settings box shows as checked.
    pim::app().printerOption = 6;

    pim::openMenuWindow();
    QPointer<faldino::MenuWindow> menu = findWindow<faldino::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Jeu de Faldino"));
    EXPECT_EQ(menu->label()->text(), u("Choisir le jeu"));
    EXPECT_EQ(menu->label()->font().pointSizeF(), 18);
    menu->gameButton(1)->click();
    EXPECT_EQ(menu->label()->text(), u("Choisir le niveau"));
    EXPECT_TRUE(menu->levelButton(1)->isVisible());
    EXPECT_EQ(menu->levelButton(1)->text(), u("Diffi&cile"));
    EXPECT_FALSE(menu->levelButton(2)->isVisible());
    EXPECT_FALSE(menu->gameButton(1)->isVisible());
    menu->levelButton(0)->click();
    EXPECT_EQ(menu->label()->text(), u("Choisir le temps d'affichage"));
    EXPECT_EQ(menu->displayButton(1)->text(), u("&2 secondes"));
    // The name dialog opens when the game window starts; its answer becomes the pupil name on the
    // sheet.
    dialogs.expect([](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Input);
        EXPECT_EQ(b.text, u("Ecrire ton prénom"));
        EXPECT_EQ(b.title, u("Bonjour"));
        return u("Léa");
    });
    menu->displayButton(1)->click();
    QApplication::processEvents();
    // Opening the game closes or hides the menu, so the guarded pointer is either null or
    // invisible.
    EXPECT_TRUE(menu.isNull() || !menu->isVisible());
    auto* w = findWindow<OddPictureWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sound.fileNames(), QStringList{u("jeu22.wav")});

    // "2 secondes": the items stay 3000 ms, then vanish; only red, green, yellow, blue are offered.
    EXPECT_EQ(w->questionTimer()->interval(), 3000);
    EXPECT_TRUE(w->slot(0)->isVisible());
    ASSERT_TRUE(w->questionTimer()->fire());
    for (int i = 0; i < kSlotCount; ++i) {
        EXPECT_FALSE(w->slot(i)->isVisible());
    }
    for (int i = 0; i < kItemCount; ++i) {
        // Easy colours offer only the first four answers, with the short band under them.
        EXPECT_EQ(w->answer(i)->isVisible(), i < 4) << i;
        EXPECT_EQ(w->answer(i)->isEnabled(), i < 4) << i;
    }
    EXPECT_TRUE(w->band(0)->isVisible());
    EXPECT_FALSE(w->band(1)->isVisible());
    EXPECT_TRUE(w->frameShape()->isVisible());

    // A wrong answer: the error sound, the twelve items again with the circle round the odd one.
    w->answerPicture(2)->click();
    EXPECT_EQ(w->feedback()->text(), u("Erreur"));
    EXPECT_EQ(sound.fileNames().last(), u("erreur.wav"));
    EXPECT_TRUE(sound.played().back().path.endsWith(u("/erreur.wav")));
    EXPECT_FALSE(sound.played().back().path.contains(u("sonfald")));
    for (int i = 0; i < kSlotCount; ++i)
        EXPECT_TRUE(w->slot(i)->isVisible());
    // After a wrong answer the items come back, and the circle marks slot 2, where the odd item
    // was.
    EXPECT_TRUE(w->circle(2)->isVisible());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(w->answer(i)->isEnabled());
    // A wrong first answer shows no moon; the moon only moves on right answers.
    EXPECT_EQ(visibleMoons(w), 0);
    ASSERT_TRUE(w->answerTimer()->fire());
    EXPECT_FALSE(w->circle(2)->isVisible());
    EXPECT_FALSE(w->slot(0)->isVisible());
    EXPECT_FALSE(w->band(0)->isVisible());
    EXPECT_EQ(w->game().RoundNumber, 1);
    ASSERT_TRUE(w->nextRoundTimer()->fire());
    EXPECT_EQ(w->game().RoundNumber, 2);

    // Seven right answers: the moon crosses the sky, one place a right answer.
    for (int r = 2; r <= 8; ++r) {
        // With round 1 wrong, the right answer of round r is the (r - 1)-th right answer, so moon
        // r - 2 is the one shown.
        playPictureRound(w, true);
        if (r < 8) {
            EXPECT_TRUE(w->moon(r - 2)->isVisible()) << r;
            EXPECT_EQ(visibleMoons(w), 1) << r;
        }
    }
    EXPECT_EQ(w->feedback()->text(), u("Fin de la partie"));
    EXPECT_TRUE(w->feedback()->isVisible());
    EXPECT_EQ(w->game().CorrectCount, 7);
    // Seven right answers end at night with the last moon (index 6); only eight bring the sun.
    EXPECT_FALSE(w->sun()->isVisible());
    EXPECT_EQ(w->sky()->fill(), GameWindow::nightSky());
    EXPECT_TRUE(w->moon(6)->isVisible());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_FALSE(w->anyGameTimerActive());

    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines.value(1).startsWith(u("Léa ")));
    EXPECT_EQ(lines.value(8), u("Niveau facile"));
    EXPECT_EQ(lines.value(9), u("Temps d'affichage de la question limité à 2 secondes."));
    EXPECT_TRUE(lines.value(15).startsWith(u("rouge")));
    EXPECT_TRUE(lines.value(15).contains(u("jaune")));
    EXPECT_TRUE(lines.value(15).endsWith(u("Erreur")));
    EXPECT_TRUE(lines.contains(u("Tu as réussi 7 fois sur 8.")));
    EXPECT_TRUE(lines.contains(u("*******")));
    // The game neither writes an ini file nor starts another program.
    EXPECT_FALSE(QFile::exists(pim::app().installDir + u("/pim.ini")));
    EXPECT_TRUE(programs.started().empty());

    // "&Rejouer": the name again, the sky night again; eight right answers bring the sun on a cyan sky.
    dialogs.expectInput(u("Léa"));
    w->rejouerButton()->click();
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_EQ(visibleMoons(w), 0);
    for (int r = 1; r <= 8; ++r)
        playPictureRound(w, true);
    EXPECT_EQ(w->game().CorrectCount, 8);
    EXPECT_TRUE(w->sun()->isVisible());
    EXPECT_EQ(w->sky()->fill(), GameWindow::daySky());
    EXPECT_EQ(visibleMoons(w), 0);
    EXPECT_FALSE(w->stars()->isVisible());
    // No reward program in this game: eight out of eight prints the sheet too.
    ASSERT_EQ(printer.documents().size(), 2u);
    EXPECT_TRUE(printer.documents()[1].lines().contains(u("Tu as réussi 8 fois sur 8.")));
    EXPECT_TRUE(programs.started().empty());

    // "&Menu": back to the first step, the settings kept.
    w->menuButton()->click();
    QApplication::processEvents();
    auto* again = findWindow<faldino::MenuWindow>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->step(), faldino::MenuWindow::GameStep);
    EXPECT_TRUE(again->gameButton(0)->isVisible());
    EXPECT_FALSE(again->displayButton(0)->isVisible());
    EXPECT_EQ(settings().GameKind, Colours);
}

TEST_F(FaldinoTest, TheLetterGameAnswersWithButtonsCaptionedWithTheLetters) {
    // With the difficult capitals (ARDMQPBO), item 3 is M, the odd letter at slot 9, among item 5,
    // P.
    std::vector<double> script = roundDraws(3, 5, 9, 0, 8);
    pim::ScriptedRandom source(script);
    pim::setRandomSource(&source);

    pim::openMenuWindow();
    auto* menu = findWindow<faldino::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->gameButton(2)->click();
    EXPECT_EQ(menu->levelButton(1)->text(), u("&Majuscules difficiles"));
    EXPECT_TRUE(menu->levelButton(2)->isVisible());
    EXPECT_EQ(menu->levelButton(2)->text(), u("&Minuscules difficiles"));
    menu->levelButton(1)->click();
    menu->displayButton(0)->click();
    QApplication::processEvents();
    auto* w = findWindow<OddLetterWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Jeu de Faldino des lettres"));
    EXPECT_EQ(w->abandonButton()->text(), u("&Abandonner"));
    EXPECT_EQ(w->abandonButton()->objectName(), u("Abandon"));
    EXPECT_EQ(w->abandonButton()->font().family(), u("Arial"));
    // The letter window has two bands, under four buttons and under eight.
    EXPECT_EQ(w->bandCount(), 2);
    QString captions;
    for (int i = 0; i < kLetterCount; ++i) {
        captions += w->answerButton(i)->text();
        EXPECT_EQ(w->answerButton(i)->font().pointSizeF(), 18);
    }
    EXPECT_EQ(captions, u("ARDMQPBO"));
    for (int i = 0; i < kSlotCount; ++i)
        EXPECT_EQ(w->slotLabel(i)->text(), i == 9 ? u("M") : u("P")) << i;

    // The letter instruction holds the window until it ends.
    ASSERT_EQ(sound.played().size(), 1u);
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("sonfald/jeu31.wav")));
    // The letter instruction holds the window until it ends, unlike the picture instruction.
    EXPECT_TRUE(sound.played()[0].wait);

    // Unlimited display: 3000 ms, then the buttons; the letters stay in the frame.
    EXPECT_EQ(w->questionTimer()->interval(), 3000);
    ASSERT_TRUE(w->questionTimer()->fire());
    // In unlimited display the letters stay in the frame while the buttons answer.
    EXPECT_TRUE(w->slot(0)->isVisible());
    for (int i = 0; i < kLetterCount; ++i)
        EXPECT_TRUE(w->answerButton(i)->isEnabled()) << i;
    EXPECT_TRUE(w->band(1)->isVisible());
    w->answerButton(3)->click();
    EXPECT_EQ(w->feedback()->text(), u("Bravo"));
    EXPECT_TRUE(w->moon(0)->isVisible());
    // The turn is decided: the buttons stop answering.
    w->answerButton(5)->click();
    EXPECT_EQ(w->game().table()[0].result, u("Bravo"));
    EXPECT_EQ(w->game().table()[0].answer, u("M"));

    // Abandon during the pause after an answer: every timer stops, nothing is printed.
    pim::app().printerOption = 6;
    EXPECT_TRUE(w->answerTimer()->isActive());
    w->abandonButton()->click();
    EXPECT_EQ(w->feedback()->text(), u("Abandon"));
    // Abandoning stops the pending answer pause, so it cannot fire the next round afterwards.
    EXPECT_FALSE(w->anyGameTimerActive());
    EXPECT_FALSE(w->answerTimer()->fire());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    for (int i = 0; i < kLetterCount; ++i)
        EXPECT_FALSE(w->answerButton(i)->isVisible());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(printer.documents().empty());
}

TEST_F(FaldinoTest, AbandonAtEveryStageStopsTheTimersAndPrintsNothing) {
    pim::app().printerOption = 6;
    // 0: waiting for the question time; 1: waiting for an answer; 2: after an answer; 3: the next-round pause.
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE(stage);
        pim::test::closeAllWindows();
        dialogs.expectInput(u("Paul"));
        auto* w = openGame<OddPictureWindow>(chosen(Colours, 2, Limited));
        ASSERT_NE(w, nullptr);
        playPictureRound(w, true);
        if (stage >= 1)
            w->questionTimer()->fire();
        if (stage >= 2)
            w->answerPicture(w->game().OddItem)->click();
        if (stage >= 3)
            w->answerTimer()->fire();
        if (stage == 0) {
            EXPECT_FALSE(w->abandonButton()->isVisible()) << "no abandon while the items show";
            // At stage 0 the button is hidden while the items show, so abandon is called directly.
            w->abandon();
        } else {
            ASSERT_TRUE(w->abandonButton()->isVisible());
            w->abandonButton()->click();
        }
        EXPECT_EQ(w->feedback()->text(), u("Abandon"));
        EXPECT_FALSE(w->anyGameTimerActive());
        for (int i = 0; i < kItemCount; ++i)
            EXPECT_FALSE(w->answer(i)->isEnabled());
        EXPECT_TRUE(printer.documents().empty());
        // An abandoned game prints no sheet and never shows the sun.
        EXPECT_FALSE(w->sun()->isVisible());
    }
}

TEST_F(FaldinoTest, OnlyANameOfOneToFifteenCharactersIsPrinted) {
    pim::app().printerOption = 6;
    const QString tooLong(26, QLatin1Char('x'));
    struct Case { const char* what; QStringList answers; bool printed; int errorSounds; };
    // A 26-character name is refused with an error sound and asked again. Names of 16 to 25
    // characters are accepted but not printed.
    const Case cases[] = {
        {"fifteen characters", {QString(15, QLatin1Char('a'))}, true, 0},
        {"a name too long is asked again", {tooLong, u("Zoé")}, true, 1},
        {"sixteen characters", {QString(16, QLatin1Char('b'))}, false, 0},
        {"twenty-five characters", {QString(25, QLatin1Char('c'))}, false, 0},
        {"an empty name plays on", {QString()}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pim::test::closeAllWindows();
        printer.clear();
        sound.clear();
        for (const QString& a : c.answers)
            dialogs.expectInput(a);
        auto* w = openGame<OddPictureWindow>(chosen(Pictures, 0, Unlimited));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(sound.fileNames().count(u("erreur.wav")), c.errorSounds);
        // The last answer given becomes the pupil name, even when it is empty or too long to
        // print.
        EXPECT_EQ(pim::app().pupilName, c.answers.last());
        for (int r = 0; r < kRounds; ++r)
            playPictureRound(w, r % 2 == 0);
        EXPECT_EQ(w->feedback()->text(), u("Fin de la partie"));
        EXPECT_EQ(printer.documents().size(), c.printed ? 1u : 0u);
    }
}

TEST_F(FaldinoTest, TheMenuBarSettingsAndRules) {
    pim::openMenuWindow();
    auto* menu = findWindow<faldino::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->action(u("Parametres"))->text(), u("&Paramétrage du jeu"));
    EXPECT_EQ(menu->action(u("APropos"))->text(), u("&A propos"));
    EXPECT_EQ(menu->action(u("Quitter"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(menu->action(u("Regle"))->shortcut(), QKeySequence(Qt::Key_F1));
    // The tracking entries are absent from the bar, as the menu options ask.
    EXPECT_EQ(menu->action(u("Gestion")), nullptr);
    EXPECT_EQ(menu->action(u("Suivi")), nullptr);

    // The settings: only the printer; "&Annuler" switches it off.
    pim::app().printerOption = 6;
    menu->action(u("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), u("Paramétrer"));
    EXPECT_EQ(options->printerBox()->text(), u("Utiliser une imprimante"));
    EXPECT_TRUE(options->printerBox()->isChecked());
    EXPECT_EQ(options->trackingBox(), nullptr);
    // Cancel clears the printer option to 0, even though printing was on before.
    options->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(pim::app().printerOption, 0);

    menu->action(u("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("Informations"));
    const QStringList texts = rules->page()->texts();
    for (const char* t : {"OBJECTIFS:", "Pré-lecture.", "Guettal.", "Notion de différence.", "QUE DEVEZ-VOUS FAIRE?",
                          "Indiquer la couleur, le dessin ou la lettre différent(e) des autres.", "COMMENT FAIRE?"})
        EXPECT_TRUE(texts.contains(u(t))) << t;
    EXPECT_EQ(rules->action(u("Retour"))->text(), u("&Quitter"));
    ASSERT_NE(rules->action(u("Imprimer")), nullptr);
    EXPECT_EQ(rules->action(u("Imprimer"))->text(), u("&Imprimer la règle"));
    // The printed rules begin and end with a line of hashes; the second line is the version
    // caption.
    rules->action(u("Imprimer"))->trigger();
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList printed = printer.documents()[0].lines();
    EXPECT_TRUE(printed.value(0).startsWith(u("####")));
    EXPECT_EQ(printed.value(1), u("Faldino Version 2004 - 32bits pour Windows"));
    EXPECT_TRUE(printed.last().startsWith(u("####")));
    rules->action(u("Retour"))->trigger();
    QApplication::processEvents();

    menu->action(u("APropos"))->trigger();
    rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    // The about page opens with its own version heading, written with "32 bits" as two words.
    EXPECT_EQ(rules->page()->texts().value(0), u("Faldino Version 2004 - 32 bits pour Windows"));
    rules->unload();
}

TEST(FaldinoInstall, EverySoundIsInTheInstallationFolder) {
    // Seven sounds: the six instructions in sonfald and the error sound at the top of the
    // installation folder.
    const QStringList sounds = allSounds();
    EXPECT_EQ(sounds.size(), 7);
    EXPECT_TRUE(pim::test::missingInstalledFiles(sounds).isEmpty()) << pim::test::missingInstalledFiles(sounds).join(u(", ")).toStdString();
    EXPECT_TRUE(pim::test::missingInstalledFiles({u("sonfald/jeu1.wav"), u("sonfald/jeu12.wav"), u("sonfald/jeu21.wav"),
                                                  u("sonfald/jeu22.wav"), u("sonfald/jeu31.wav"), u("sonfald/jeu32.wav"),
                                                  u("erreur.wav")})
                    .isEmpty());
}
