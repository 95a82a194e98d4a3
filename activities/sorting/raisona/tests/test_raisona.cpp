// Raisona: the draw of the hidden order, the judging of a colouring and its check, the end at the last
// allowed try, the results sheet, the rocket, and games driven through the windows: from the menu to
// the end, with tracking from a ".rsn" file, and the abandon that stops every timer.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "ecran.h"
#include "evaluation_files.h"
#include "pictures/catalogue.h"
#include "random.h"
#include "shell/inplaceoptionswindow.h"
#include "units.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <cmath>
#include <set>

using namespace raisona;
using pim::test::ShownBox;
using pim::test::readBytes;
using pim::test::findWindow;
using pim::test::u;

namespace {

// The draws that give pencil i the colour colours[i] and the target card targets[i], N cards (the
// first pencil's target must differ from its colour index, or it is drawn again).
std::vector<double> orderScript(const std::vector<int>& colours, const std::vector<int>& targets) {
    // Each pencil uses two draws, its colour among kColours and then its target among n. For
    // example, three pencils give six values.
    std::vector<double> v;
    const int n = int(targets.size());
    for (size_t i = 0; i < colours.size(); ++i) {
        v.push_back(pim::valueFor(colours[i], kColours));
        v.push_back(pim::valueFor(targets[i], n));
    }
    return v;
}

// Builds an order directly, without any random source, for tests that drive Game alone.
HiddenOrder makeOrder(const std::vector<int>& colours, const std::vector<int>& targets) {
    HiddenOrder o;
    o.cards = int(targets.size());
    for (size_t i = 0; i < targets.size(); ++i) {
        o.pencilColour[i] = colours[i];
        o.pencilTarget[i] = targets[i];
    }
    return o;
}

// Inverts pencilTarget to find the pencil aimed at a card, or −1 if no pencil is.
int pencilOfCard(const HiddenOrder& o, int card) {
    for (int p = 0; p < o.cards; ++p)
        if (o.pencilTarget[size_t(p)] == card)
            return p;
    return -1;
}

// A pencil whose colour is not the one card c expects.
int wrongPencilFor(const HiddenOrder& o, int card) { return (pencilOfCard(o, card) + 1) % o.cards; }

// One row of the results sheet: the text is padded to 31 columns, then the result follows.
QString sheetRow(int i, const char* colour, int card, const char* result) {
    const QString text = QStringLiteral("%1- ").arg(i) + u(colour) + u(" sur la carte N°  ") + QString::number(card);
    return text.leftJustified(31, QLatin1Char(' ')) + u(result);
}

class RaisonaTest : public pim::test::ActivityTest {
protected:
    // The fixture gets the menu and game window factories and the picture registration of this
    // activity.
    RaisonaTest()
        : ActivityTest({QStringLiteral("raisona"), [] { return new raisona::MenuWindow; },
                        [] { return new raisona::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // Choice is reset for each test, so a card count left by one test cannot reach the next.
        choice() = ProgramChoice{};
    }

    GameWindow* openGame(int cards) {
        // The count is set before opening, because startGame reads choice().cardCount.
        choice().cardCount = cards;
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }

    // Takes pencil p and colours card c as the child does, then lets the check run.
    static void colour(GameWindow* w, int p, int c) {
        w->pencil(p)->click();
        w->card(c)->click();
        ASSERT_TRUE(w->checkTimer()->isActive());
        EXPECT_EQ(w->checkTimer()->interval(), 600);
        // Firing runs checkTick at once, instead of waiting for the interval.
        w->checkTimer()->fire();
    }

    // Every card with its own pencil, then the whole take-off.
    static void winGame(GameWindow* w) {
        // The order is copied because the loop below changes the game.
        const HiddenOrder o = w->game().order();
        for (int c = 0; c < o.cards; ++c)
            colour(w, pencilOfCard(o, c), c);
        ASSERT_TRUE(w->rocketTimer()->isActive());
        int ticks = 0;
        // The 1000-tick cap ends the loop even if the rocket never signals it is done.
        while (w->rocketTimer()->isActive() && ticks < 1000) {
            w->rocketTimer()->fire();
            ++ticks;
        }
        EXPECT_EQ(ticks, 53);   // from 5640 up to -720, 120 a tick
    }
};

}  // namespace

// ---- The rules ----

TEST(RaisonaRules, ColoursTriesAndTheCardsProposedFromSuccesses) {
    const std::pair<QColor, const char*> table[] = {{QColor(0, 0, 0), "noir"},     {QColor(255, 0, 0), "rouge"},
                                                    {QColor(255, 255, 0), "jaune"}, {QColor(0, 255, 0), "vert"},
                                                    {QColor(0, 0, 255), "bleu"},   {QColor(255, 255, 255), "blanc"}};
    for (int i = 0; i < kColours; ++i) {
        EXPECT_EQ(colourValue(i), table[i].first) << i;
        EXPECT_EQ(colourName(i), u(table[i].second)) << i;
    }
    // The allowed tries are n(n + 1) / 2, for example 3 gives 6. Counts outside 3 to 6 are
    // clamped, so 0 gives 6 and 9 gives 21.
    const std::pair<int, int> tries[] = {{3, 6}, {4, 10}, {5, 15}, {6, 21}, {0, 6}, {9, 21}};
    for (auto [cards, allowed] : tries)
        EXPECT_EQ(triesAllowed(cards), allowed) << cards;
    // One more card for every two successes, clamped to 3..6. Fractions round down, so 2.5 gives
    // 4.
    const std::pair<double, int> proposals[] = {{0, 3}, {1, 3}, {2, 4},  {3, 4},  {4, 5},   {5, 5},
                                                {6, 6}, {40, 6}, {-2, 3}, {2.5, 4}, {std::nan(""), 3}};
    for (auto [successes, cards] : proposals)
        EXPECT_EQ(proposedCardCount(successes), cards) << successes;
}

TEST(RaisonaRules, TheHiddenOrderDrawsAgainUntilColoursAndCardsDiffer) {
    // Pencil 0 draws colour 2 and card 2 (equal: both again), then 1 and 0; pencil 1 draws colour 1
    // (taken: again) then 5, card 0 (taken: again) then 2; pencil 2 colour 0 and card 1.
    pim::ScriptedRandom source({pim::valueFor(2, 6), pim::valueFor(2, 3), pim::valueFor(1, 6), pim::valueFor(0, 3),
                                pim::valueFor(1, 6), pim::valueFor(0, 3), pim::valueFor(5, 6), pim::valueFor(0, 3),
                                pim::valueFor(2, 3), pim::valueFor(0, 6), pim::valueFor(1, 3)});
    pim::setRandomSource(&source);
    const HiddenOrder o = drawOrder(3);
    // All 11 scripted draws are used, so each redraw described above really happened.
    EXPECT_EQ(source.used(), 11);
    EXPECT_EQ(o.cards, 3);
    EXPECT_EQ((std::vector<int>{o.pencilColour[0], o.pencilColour[1], o.pencilColour[2]}), (std::vector<int>{1, 5, 0}));
    EXPECT_EQ((std::vector<int>{o.pencilTarget[0], o.pencilTarget[1], o.pencilTarget[2]}), (std::vector<int>{0, 2, 1}));
    // expectedColour(card) is the colour of the pencil aimed at that card. Card 1 is targeted by
    // pencil 2, so it expects colour 0.
    EXPECT_EQ(o.expectedColour(0), 1);
    EXPECT_EQ(o.expectedColour(1), 0);
    EXPECT_EQ(o.expectedColour(2), 5);

    // Seeded: distinct colours, the targets a permutation of the cards; six cards use all six colours.
    pim::SeededRandom seeded(2004);
    pim::setRandomSource(&seeded);
    for (int n = 0; n < 400; ++n) {
        const int cards = 3 + n % 4;
        const HiddenOrder d = drawOrder(cards);
        std::set<int> colours, targets;
        for (int i = 0; i < cards; ++i) {
            colours.insert(d.pencilColour[size_t(i)]);
            targets.insert(d.pencilTarget[size_t(i)]);
            ASSERT_TRUE(d.pencilColour[size_t(i)] >= 0 && d.pencilColour[size_t(i)] < kColours);
        }
        EXPECT_EQ(int(colours.size()), cards);
        std::set<int> allCards;
        for (int c = 0; c < cards; ++c)
            allCards.insert(c);
        EXPECT_EQ(targets, allCards);
        // The redraw rule applies to the first pencil only: its target is never equal to its
        // colour index.
        EXPECT_NE(d.pencilTarget[0], d.pencilColour[0]);
    }
    // This puts the default random source back for the following tests.
    pim::setRandomSource(nullptr);
}

TEST(RaisonaRules, AColouringIsJudgedOnceAndCheckedBeforeTheNext) {
    Game g;
    // Four cards: card 0 expects rouge (pencil 0), 1 vert (pencil 2), 2 bleu (pencil 3), 3 noir (pencil 1).
    g.start(makeOrder({1, 0, 3, 4}, {0, 3, 1, 2}));
    // With 4 cards, pencil 4 is outside the pencils in play.
    EXPECT_EQ(g.colourCard(0), Game::Colouring::Ignored) << "no pencil taken";
    EXPECT_FALSE(g.takePencil(4)) << "a pencil not in play";

    ASSERT_TRUE(g.takePencil(1));
    // Pencil 1 is noir and card 0 expects rouge. The try is counted when the card is coloured, not
    // when it is checked.
    EXPECT_EQ(g.colourCard(0), Game::Colouring::Wrong);
    EXPECT_EQ(g.triesUsed(), 1);
    EXPECT_EQ(g.chosenPencil(), -1);
    // Until it is checked, a try is recorded as an abandon; the check then overwrites the result
    // with the verdict.
    EXPECT_EQ(g.history()[0].result, u("Abandon"));
    // While the check is pending nothing answers: no second colouring can pass the first one.
    EXPECT_FALSE(g.takePencil(0));
    EXPECT_EQ(g.colourCard(1), Game::Colouring::Ignored);
    EXPECT_EQ(g.triesUsed(), 1);
    EXPECT_EQ(g.check(), Game::Check::GoOn);
    // A second check with nothing pending gives None and changes nothing.
    EXPECT_EQ(g.check(), Game::Check::None);
    EXPECT_FALSE(g.solved(0));
    EXPECT_EQ(g.history()[0].colour, u("noir"));
    // The sheet numbers cards from 1.
    EXPECT_EQ(g.history()[0].card, u(" sur la carte N°  1"));
    EXPECT_EQ(g.history()[0].result, u("Erreur!"));

    ASSERT_TRUE(g.takePencil(0));
    EXPECT_EQ(g.colourCard(0), Game::Colouring::Right);
    EXPECT_EQ(g.check(), Game::Check::GoOn);
    EXPECT_TRUE(g.solved(0));
    EXPECT_EQ(g.rightCount(), 1);
    EXPECT_EQ(g.history()[1].result, u("Bravo"));
    // A solved card cannot be coloured again.
    ASSERT_TRUE(g.takePencil(1));
    // The ignored click is not counted, so the count stays at the two tries already made.
    EXPECT_EQ(g.colourCard(0), Game::Colouring::Ignored);
    EXPECT_EQ(g.triesUsed(), 2);

    for (auto [p, c] : {std::pair{2, 1}, std::pair{3, 2}}) {
        ASSERT_TRUE(g.takePencil(p));
        EXPECT_EQ(g.colourCard(c), Game::Colouring::Right);
        EXPECT_EQ(g.check(), Game::Check::GoOn);
    }
    ASSERT_TRUE(g.takePencil(1));
    EXPECT_EQ(g.colourCard(3), Game::Colouring::Right);
    EXPECT_EQ(g.check(), Game::Check::Won);
    EXPECT_TRUE(g.won());
    // One wrong try and four right ones.
    EXPECT_EQ(g.triesUsed(), 5);
}

TEST(RaisonaRules, TheLastAllowedTryEndsTheGameEvenWhenItIsRight) {
    Game g;
    g.start(makeOrder({2, 1, 0}, {1, 0, 2}));   // card 0 rouge, card 1 jaune, card 2 noir
    ASSERT_EQ(g.triesAllowed(), 6);
    for (int t = 0; t < 5; ++t) {
        ASSERT_TRUE(g.takePencil(0));            // jaune on card 0: wrong
        ASSERT_EQ(g.colourCard(0), Game::Colouring::Wrong);
        ASSERT_EQ(g.check(), Game::Check::GoOn) << t;
    }
    ASSERT_TRUE(g.takePencil(0));
    EXPECT_EQ(g.colourCard(1), Game::Colouring::Right);
    // The sixth try is right but ends the game lost, with only that one card found.
    EXPECT_EQ(g.check(), Game::Check::Over);
    EXPECT_EQ(g.rightCount(), 1);
    EXPECT_FALSE(g.won());
    g.finish();
    // Once finished, the game refuses every pencil and keeps its six tries.
    EXPECT_FALSE(g.takePencil(1));
    EXPECT_EQ(g.triesUsed(), 6);
}

TEST(RaisonaRules, TheRocketClimbsFromItsStartToTheTopInFiftyThreeSteps) {
    Rocket r;
    EXPECT_EQ(r.top(), 5640);
    int steps = 0;
    while (!r.climb())
        ++steps;
    // The steps are (5640 − (−720)) / 120 = 53; the last climb, which returns true, is the 53rd.
    EXPECT_EQ(steps + 1, 53);
    EXPECT_EQ(r.top(), -720);
    r.reset();
    EXPECT_EQ(r.top(), 5640);
}

TEST(RaisonaRules, TheSheetOfAWonAndOfALostGame) {
    Game g;
    g.start(makeOrder({1, 3, 4}, {0, 1, 2}));   // rouge, vert, bleu
    // Each play takes a pencil, colours a card and runs its check, as checkTick would.
    auto play = [&](int p, int c) {
        ASSERT_TRUE(g.takePencil(p));
        g.colourCard(c);
        g.check();
    };
    play(1, 0);
    play(0, 0);
    play(1, 1);
    play(2, 2);
    ASSERT_TRUE(g.won());
    SheetData d = sheetData(g);
    // The pupil fields are filled by hand here, as the window fills them from the current pupil.
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(16, 30));
    d.pupil.passages = 6;
    d.pupil.successes = 4;
    // Fifty hyphens frame the list of tries on the sheet.
    const QString hyphens(50, QLatin1Char('-'));
    QStringList expected = {QString(),
                            u("Léa").leftJustified(28, QLatin1Char(' ')) + u("05 03 2004"),
                            QString(),
                            u("Mathématiques: Raisona"),
                            QString(),
                            u("Fixer son attention,se concentrer sur une tâche."),
                            u("Mettre en oeuvre des stratégies de raisonnement."),
                            u("Résoudre un problème."),
                            QString(),
                            u("Tu dois retrouver l'ordre de rangement des couleurs"),
                            u("choisi par l'ordinateur."),
                            u("Tu joues avec 3 couleurs."),
                            u("Tu disposes de 6 essais."),
                            u("Nombre de passages à ce jeu : 6"),
                            u("Nombre de réussites à ce jeu: 4"),
                            QString(),
                            u("Ordre des cartes à trouver: rouge/vert/bleu/"),
                            QString(),
                            hyphens,
                            sheetRow(1, "vert", 1, "Erreur!"),
                            sheetRow(2, "rouge", 1, "Bravo"),
                            sheetRow(3, "vert", 2, "Bravo"),
                            sheetRow(4, "bleu", 3, "Bravo"),
                            hyphens,
                            QString(),
                            u("Tu as réussi en 4 fois."),
                            u("----------"),
                            u("**********"),
                            u("----------")};
    const pim::PrintDocument doc = resultsSheet(d);
    EXPECT_EQ(doc.lines(), expected);
    for (const auto& item : doc.items()) {
        // Every item of the sheet uses the same font family at 12 points.
        EXPECT_EQ(item.family, u("MS Sans Serif"));
        EXPECT_EQ(item.pointSize, 12);
    }

    // Lost, without tracking: no pupil lines, and the regret instead of the bar.
    d.won = false;
    // Without tracking, passages and successes are empty, so their two lines disappear.
    d.pupil.passages.reset();
    d.pupil.successes.reset();
    // The passages and successes lines are at index 13 and 14; after the first removal, the
    // successes line moves to 13.
    expected.removeAt(13);
    expected.removeAt(13);
    // The last four lines of a win are replaced by a single regret line.
    expected = expected.mid(0, expected.size() - 4);
    expected << u("Tu as échoué! Dommage! ");
    EXPECT_EQ(resultsSheet(d).lines(), expected);
}

TEST(RaisonaRules, ThePicturesAreDrawnAndDifferByColour) {
    registerPictures();
    std::set<QRgb> bodies;
    for (int c = 0; c < kColours; ++c) {
        ASSERT_TRUE(pim::hasPicture(pencilPicture(c)));
        const QImage img = pim::picture(pencilPicture(c), QSize(33, 73)).toImage();
        // In a 33 × 73 picture, the pixel at (20, 30) lies in the pencil body, so six colours give
        // six different values.
        bodies.insert(img.pixelColor(20, 30).rgb());   // the body, right of its stripe
    }
    EXPECT_EQ(bodies.size(), size_t(kColours));
    for (const QString& name : {rocketPicture(), cardsPicture(3), cardsPicture(6)}) {
        ASSERT_TRUE(pim::hasPicture(name));
        const QImage img = pim::picture(name, QSize(80, 120)).toImage();
        int opaque = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                opaque += qAlpha(img.pixel(x, y)) > 0;
        // Each picture must be more than a tenth opaque: 80 × 120 / 10 = 960 pixels.
        EXPECT_GT(opaque, 80 * 120 / 10) << name.toStdString();
    }
}

// ---- The game window ----

TEST_F(RaisonaTest, EverySoundTheProgramPlaysIsInstalled) {
    // The instruction lives in the activity's sound folder; the error sound is shared.
    EXPECT_TRUE(pim::test::missingInstalledFiles({u("sonrais/conslog.wav"), u("erreur.wav")}).isEmpty());
}

TEST_F(RaisonaTest, TheWindowShowsTheCardsPencilsAndLeadsOfTheGame) {
    // Pencils have colours 1, 0, 3 and 4 and aim at cards 0, 3, 1 and 2.
    pim::ScriptedRandom source(orderScript({1, 0, 3, 4}, {0, 3, 1, 2}));
    pim::setRandomSource(&source);
    GameWindow* w = openGame(4);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Retrouve l'ordre dans lequel l'ordinateur a rangé les couleurs"));
    for (int i = 0; i < kMaxCards; ++i) {
        // Only the four slots in play are visible; squares stay hidden until the game ends.
        EXPECT_EQ(w->card(i)->isVisible(), i < 4) << i;
        EXPECT_EQ(w->pencil(i)->isVisible(), i < 4) << i;
        EXPECT_EQ(w->lead(i)->isVisible(), i < 4) << i;
        EXPECT_FALSE(w->square(i)->isVisible()) << i;
        // Sizes are compared after conversion by designRect, so the test does not depend on the
        // screen.
        EXPECT_EQ(w->card(i)->geometry().size(), pim::designRect(0, 0, 1335, 2055).size());
        EXPECT_EQ(w->pencil(i)->geometry().size(), pim::designRect(0, 0, 495, 1095).size());
    }
    const int colours[4] = {1, 0, 3, 4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(w->pencil(i)->pictureName(), pencilPicture(colours[i]));
        EXPECT_TRUE(w->pencil(i)->isEnabled());
        EXPECT_FALSE(w->card(i)->isEnabled());
        EXPECT_EQ(w->lead(i)->fill(), GameWindow::greyLead());
    }
    EXPECT_EQ(w->square(3)->fill(), colourValue(0));   // pencil 1 (noir) goes on card 4
    EXPECT_EQ(w->feedback()->text(), u("?"));
    EXPECT_EQ(w->feedback()->font().pointSizeF(), 16.5);
    EXPECT_TRUE(w->head(GameWindow::Neutral)->isVisible());
    EXPECT_TRUE(w->abandonButton()->isVisible());
    EXPECT_EQ(w->abandonButton()->text(), u("&Abandonner"));
    EXPECT_EQ(w->abandonButton()->font().family(), u("Arial"));
    EXPECT_TRUE(w->abandonButton()->font().bold());
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->menuButton()->isVisible());
    EXPECT_TRUE(w->rocket()->isVisible());
    EXPECT_EQ(w->rocket()->y(), pim::px(5640));

    // The instruction is not played at the start; the ear plays it and rests 4000 ms.
    EXPECT_TRUE(sound.played().empty());
    w->ear()->click();
    ASSERT_EQ(sound.played().size(), 1u);
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("sonrais/conslog.wav")));
    EXPECT_FALSE(sound.played()[0].wait);
    // The ear rests for 4000 ms; a click during the rest plays nothing until minson fires.
    EXPECT_EQ(w->minson()->interval(), 4000);
    w->ear()->click();
    EXPECT_EQ(sound.played().size(), 1u);
    ASSERT_TRUE(w->minson()->fire());
    w->ear()->click();
    EXPECT_EQ(sound.played().size(), 2u);

    // Taking a pencil: its lead shows its colour, the others are grey, the cards answer.
    w->pencil(2)->click();
    // Pencil 2 has colour 3, so its lead takes that colour.
    EXPECT_EQ(w->lead(2)->fill(), colourValue(3));
    w->pencil(0)->click();
    EXPECT_EQ(w->lead(0)->fill(), colourValue(1));
    // Taking pencil 0 turns pencil 2's lead back to grey.
    EXPECT_EQ(w->lead(2)->fill(), GameWindow::greyLead());
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(w->card(i)->isEnabled()) << i;
}

TEST_F(RaisonaTest, PencilsAndCardsStopAnsweringWhileAColouringIsChecked) {
    // Pencil 0 (rouge) aims at card 0, pencil 2 (vert) at card 1, and pencil 1 (noir) at card 2.
    pim::ScriptedRandom source(orderScript({1, 0, 3}, {0, 2, 1}));   // card 1 rouge, 2 vert, 3 noir
    pim::setRandomSource(&source);
    GameWindow* w = openGame(3);
    ASSERT_NE(w, nullptr);

    w->pencil(1)->click();
    w->card(0)->click();   // noir on card 1: wrong
    EXPECT_EQ(w->feedback()->text(), u("Erreur!"));
    // The wrong card is disabled along with the others while the check is pending.
    EXPECT_EQ(w->card(0)->isEnabled(), false);
    EXPECT_EQ(w->lead(1)->fill(), GameWindow::greyLead());
    ASSERT_TRUE(w->checkTimer()->isActive());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(w->pencil(i)->isEnabled()) << i;
        EXPECT_FALSE(w->card(i)->isEnabled()) << i;
    }
    // A second colouring during the pause, even reaching the handlers, is not taken.
    w->pencil(0)->click();
    // Calling the handlers directly bypasses the disabled widgets, so this checks that Game itself
    // refuses the try.
    w->pencilClicked(0);
    w->cardClicked(1);
    EXPECT_EQ(w->lead(0)->fill(), GameWindow::greyLead());
    EXPECT_EQ(w->game().triesUsed(), 1);
    // The error sound waits for the check; nothing plays at the click.
    EXPECT_TRUE(sound.played().empty());

    w->checkTimer()->fire();
    EXPECT_EQ(sound.fileNames(), QStringList{u("erreur.wav")});
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("/erreur.wav")));
    // The error sound comes from the shared location, not from the activity's own folder.
    EXPECT_FALSE(sound.played()[0].path.contains(u("sonrais")));
    EXPECT_EQ(w->game().history()[0].result, u("Erreur!"));
    EXPECT_EQ(w->feedback()->text(), u("?"));
    // A checked card stays disabled until the next pencil is taken.
    EXPECT_EQ(w->card(0)->isEnabled(), false);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(w->pencil(i)->isEnabled()) << i;

    // A right card: Bravo and the happy head until the check; then it stays coloured and is solved.
    w->pencil(0)->click();
    w->card(0)->click();
    EXPECT_EQ(w->feedback()->text(), u("Bravo"));
    EXPECT_TRUE(w->head(GameWindow::Happy)->isVisible());
    w->checkTimer()->fire();
    EXPECT_TRUE(w->head(GameWindow::Neutral)->isVisible());
    EXPECT_EQ(w->feedback()->text(), u("?"));
    w->pencil(1)->click();
    // Taking a pencil enables only the unsolved cards: card 0 is solved.
    EXPECT_FALSE(w->card(0)->isEnabled());
    EXPECT_TRUE(w->card(1)->isEnabled());
    EXPECT_EQ(w->game().rightCount(), 1);
}

TEST_F(RaisonaTest, TheLastAllowedTryEndsTheGameAndPrintsTheLostSheet) {
    pim::ScriptedRandom source(orderScript({1, 0, 3}, {0, 2, 1}));
    pim::setRandomSource(&source);
    // The printer option is on, so the end of the game prints a sheet.
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léa"));
    GameWindow* w = openGame(3);
    ASSERT_NE(w, nullptr);
    for (int t = 0; t < 5; ++t)
        colour(w, 1, 0);   // noir on card 1: wrong
    // With 3 cards the sixth try is the last, so this right colouring ends the game lost.
    colour(w, 0, 0);       // rouge on card 1: right, but the sixth and last try
    EXPECT_EQ(w->feedback()->text(), u("Fin de la partie"));
    EXPECT_FALSE(w->rocketTimer()->isActive());
    EXPECT_TRUE(w->head(GameWindow::Neutral)->isVisible());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(w->square(i)->isVisible()) << i;
        EXPECT_FALSE(w->pencil(i)->isEnabled()) << i;
        EXPECT_FALSE(w->card(i)->isEnabled()) << i;
    }
    // Only squares of cards in play are revealed; slot 3 is unused.
    EXPECT_FALSE(w->square(3)->isVisible());
    EXPECT_EQ(w->card(0)->isVisible(), true);

    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    // Without tracking the sheet has no passages or successes lines, so the order line is at 14
    // instead of 16.
    EXPECT_EQ(lines.value(14), u("Ordre des cartes à trouver: rouge/vert/noir/"));
    EXPECT_EQ(lines.value(17), sheetRow(1, "noir", 1, "Erreur!"));
    EXPECT_EQ(lines.value(22), sheetRow(6, "rouge", 1, "Bravo"));
    EXPECT_EQ(lines.value(23), QString(50, QLatin1Char('-')));
    EXPECT_EQ(lines.last(), u("Tu as échoué! Dommage! "));
    // No reward program in this game, even for a win.
    EXPECT_TRUE(programs.started().empty());
    // No settings file is written by a game.
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(RaisonaTest, AGameFromTheMenuToTheRocketAndBack) {
    pim::ScriptedRandom source(orderScript({1, 3, 4}, {0, 1, 2}));
    pim::setRandomSource(&source);
    pim::app().printerOption = 6;
    pim::openMenuWindow();
    QPointer<raisona::MenuWindow> menu = findWindow<raisona::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Raisona"));
    EXPECT_EQ(menu->label()->text(), u("Choisir le nombre de cartes:"));
    EXPECT_EQ(menu->label()->font().pointSizeF(), 16.5);
    const QString captions[4] = {u("3 Cartes"), u("4 Cartes"), u("5 Cartes"), u("6 Cartes")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(menu->cardsButton(i)->text(), captions[i]);
        EXPECT_TRUE(menu->cardsButton(i)->isVisible());
        EXPECT_EQ(menu->cardsButton(i)->font().pointSizeF(), 12);
    }

    dialogs.expectInput(u("Léa"));
    // The chosen button opens the game; the menu is closed or hidden once events run.
    menu->cardsButton(0)->click();
    QApplication::processEvents();
    EXPECT_TRUE(menu.isNull() || !menu->isVisible());
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->game().cards(), 3);

    // Pencil 0 (rouge) aims at card 0, so on card 1 it is wrong.
    colour(w, 0, 1);   // rouge on card 2: wrong
    colour(w, 0, 0);
    colour(w, 1, 1);
    // The last card: Bravo, then the take-off; the game ends when the rocket is out of sight.
    w->pencil(2)->click();
    w->card(2)->click();
    w->checkTimer()->fire();
    ASSERT_TRUE(w->rocketTimer()->isActive());
    // Take-off steps every 50 ms.
    EXPECT_EQ(w->rocketTimer()->interval(), 50);
    EXPECT_EQ(w->feedback()->text(), u("Bravo"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w->pencil(i)->isEnabled()) << "the game is decided";
    const int y0 = w->rocket()->y();
    w->rocketTimer()->fire();
    // At design scale one step of 120 units moves the rocket 8 pixels.
    EXPECT_EQ(w->rocket()->y(), y0 - 8);
    // Nothing is printed during the take-off, because endGame runs only on the last tick.
    EXPECT_TRUE(printer.documents().empty());
    // Fifty-two more ticks make the 53 steps; the last one stops the timer.
    for (int t = 1; t < 53; ++t)
        ASSERT_TRUE(w->rocketTimer()->fire()) << t;
    EXPECT_FALSE(w->rocketTimer()->isActive());
    EXPECT_FALSE(w->rocket()->isVisible());
    EXPECT_EQ(w->feedback()->text(), u("Fin de la partie"));
    EXPECT_TRUE(w->head(GameWindow::Happy)->isVisible());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(w->square(i)->isVisible()) << i;

    // The sheet of a win: four tries, ten stars.
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_EQ(lines.mid(lines.size() - 4), (QStringList{u("Tu as réussi en 4 fois."), u("----------"),
                                                        u("**********"), u("----------")}));
    EXPECT_TRUE(programs.started().empty());

    // "&Rejouer": the name again, a new order, the rocket back at its start.
    pim::ScriptedRandom next(orderScript({5, 2, 0}, {2, 0, 1}));
    pim::setRandomSource(&next);
    dialogs.expectInput(u("Tom"));
    w->rejouerButton()->click();
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->rocket()->isVisible());
    // Back at the same start height as the first game.
    EXPECT_EQ(w->rocket()->y(), y0);
    EXPECT_EQ(w->game().order().pencilColour[0], 5);
    EXPECT_EQ(w->card(0)->isVisible(), true);
    EXPECT_FALSE(w->square(0)->isVisible());
    EXPECT_TRUE(w->head(GameWindow::Neutral)->isVisible());

    w->abandonButton()->click();
    w->menuButton()->click();
    QApplication::processEvents();
    EXPECT_NE(findWindow<raisona::MenuWindow>(), nullptr);
    // The abandoned replay prints nothing, so the only document is the won game's sheet.
    EXPECT_EQ(printer.documents().size(), 1u);
}

TEST_F(RaisonaTest, AbandoningStopsTheCheckAndTheTakeOffAndRecordsNothing) {
    const QString file = tempPath(u("classe.rsn"));
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Léa"), 3, 1, 2, 1}}));
    // The file's bytes are kept to prove later that no abandon rewrote the record.
    const QByteArray before = readBytes(file);

    for (const bool duringTakeOff : {false, true}) {
        SCOPED_TRACE(duringTakeOff ? "during the take-off" : "during the check");
        pim::test::closeAllWindows();
        pim::ScriptedRandom source(orderScript({1, 3, 4}, {0, 1, 2}));
        pim::setRandomSource(&source);
        pim::app().printerOption = 6;
        // With tracking on, the game asks for the evaluation file and then the name.
        pim::app().trackingOption = 1;
        dialogs.expectFile(file);
        dialogs.expectInput(u("Léa"));
        QPointer<GameWindow> w = openGame(3);
        ASSERT_NE(w, nullptr);
        if (duringTakeOff) {
            colour(w, 0, 0);
            colour(w, 1, 1);
            colour(w, 2, 2);
            ASSERT_TRUE(w->rocketTimer()->isActive());
            // One tick puts the rocket mid-flight before the abandon.
            w->rocketTimer()->fire();
        } else {
            w->pencil(0)->click();
            w->card(0)->click();
            // Here the abandon comes during the 600 ms check.
            ASSERT_TRUE(w->checkTimer()->isActive());
        }
        w->abandonButton()->click();
        EXPECT_TRUE(w->game().abandoned());
        EXPECT_FALSE(w->checkTimer()->isActive());
        EXPECT_FALSE(w->rocketTimer()->isActive());
        EXPECT_FALSE(w->abandonButton()->isVisible());
        EXPECT_TRUE(w->rejouerButton()->isVisible());
        EXPECT_EQ(w->feedback()->text(), u("Fin de la partie"));
        for (int i = 0; i < 3; ++i) {
            // An abandon still reveals the answer squares of a drawn game.
            EXPECT_TRUE(w->square(i)->isVisible());
            EXPECT_FALSE(w->pencil(i)->isEnabled());
        }

        // The next game starts; no tick of the abandoned game ends or records it.
        pim::ScriptedRandom next(orderScript({0, 2, 5}, {1, 2, 0}));
        pim::setRandomSource(&next);
        dialogs.expectInput(u("Léa"));
        w->rejouerButton()->click();
        // Both timers were stopped by the abandon, so firing them does nothing, and the new game
        // is neither ended nor recorded.
        EXPECT_FALSE(w->rocketTimer()->fire());
        EXPECT_FALSE(w->checkTimer()->fire());
        EXPECT_FALSE(w->game().over());
        EXPECT_TRUE(w->abandonButton()->isVisible());
        EXPECT_EQ(w->game().triesUsed(), 0);
        EXPECT_EQ(readBytes(file), before);
        EXPECT_TRUE(printer.documents().empty());
    }
}

TEST_F(RaisonaTest, AnEmptyFirstNameDrawsNothingAndRecordsNothing) {
    pim::app().printerOption = 6;
    dialogs.expectInput(QString());
    // An empty name abandons the game before any order is drawn.
    GameWindow* w = openGame(5);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->game().abandoned());
    EXPECT_EQ(w->feedback()->text(), u("Fin de la partie"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    for (int i = 0; i < kMaxCards; ++i) {
        EXPECT_FALSE(w->card(i)->isVisible());
        EXPECT_FALSE(w->square(i)->isVisible());
        EXPECT_FALSE(w->pencil(i)->isVisible());
    }
    EXPECT_TRUE(printer.documents().empty());
}

TEST_F(RaisonaTest, ATrackedGameFindsTheLowerCaseFileAndWritesItBack) {
    // The manager wrote the file with ".rsn"; the game forces ".RSN" but rewrites the file it found.
    const QString file = tempPath(u("classe.rsn"));
    // The second record belongs to the pupil who plays. Its fields are the level, the cards found,
    // passages and successes, with 3 successes.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 3, 0, 1, 1}, {u("Léa"), 4, 2, 5, 3}}));
    pim::ScriptedRandom source(orderScript({1, 3, 4, 0}, {0, 1, 2, 3}));
    pim::setRandomSource(&source);
    pim::app().trackingOption = 1;

    // Answering yes to the message keeps tracking mode, so the menu shows the label instead of the
    // buttons.
    dialogs.expectMessage(pim::MessageAnswer::Yes);   // stay in tracking mode
    pim::openMenuWindow();
    auto* menu = findWindow<raisona::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label()->text(), u("Cliquez ici pour jouer"));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(menu->cardsButton(i)->isVisible());

    // The open dialog shows the texts from evalDialogTexts.
    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Open);
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.rsn"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.rsn)|*.rsn"));
        return file;
    });
    dialogs.expectInput(u("Lucas"));   // not in the file: asked again
    // The name in lower case still matches the record.
    dialogs.expectInput(u("léa"));
    menu->label()->clicked();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pim::app().evalPath, file);
    // Three games won: four cards.
    EXPECT_EQ(w->game().cards(), 4);
    winGame(w);
    EXPECT_EQ(w->game().triesUsed(), 4);

    // The file found is rewritten in place; no upper-case copy appears.
    EXPECT_FALSE(QFile::exists(tempPath(u("classe.RSN"))));
    pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.records.size(), 2u);
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 3, 0, 1, 1}));
    // The win raises passages from 5 to 6 and successes from 3 to 4, and records 4 cards found at
    // level 4.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 4, 4, 6, 4}));
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(QFile::exists(iniPath()));

    // "&Rejouer" with the printer on: four games won now call for five cards; a lost game keeps the
    // successes, records the level and the cards found, and prints the new numbers.
    pim::ScriptedRandom next(orderScript({1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}));
    pim::setRandomSource(&next);
    pim::app().printerOption = 6;
    dialogs.expectInput(u("LÉA"));
    w->rejouerButton()->click();
    // Four successes now propose 5 cards, which allow 15 tries.
    ASSERT_EQ(w->game().cards(), 5);
    EXPECT_EQ(w->game().triesAllowed(), 15);
    colour(w, 0, 0);
    colour(w, 1, 1);
    // Two right tries, then wrong pencils on card 2 until the 15th try ends the game.
    while (!w->game().over()) {
        const int before = w->game().triesUsed();
        // The pencil after the right one, modulo the card count, always carries a wrong colour.
        colour(w, wrongPencilFor(w->game().order(), 2), 2);
        ASSERT_EQ(w->game().triesUsed(), before + 1);
    }
    EXPECT_EQ(w->game().triesUsed(), 15);
    back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    // The loss records level 5 and the 2 cards found, adds a passage (7) and keeps 4 successes.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 5, 2, 7, 4}));
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    // The sheet shows the name as typed, not as stored in the file.
    EXPECT_TRUE(lines.value(1).startsWith(u("LÉA ")));
    EXPECT_EQ(lines.mid(11, 4), (QStringList{u("Tu joues avec 5 couleurs."), u("Tu disposes de 15 essais."),
                                             u("Nombre de passages à ce jeu : 7"), u("Nombre de réussites à ce jeu: 4")}));
    // Only the two frames of the tries list are 50 hyphens long.
    EXPECT_EQ(lines.count(QString(50, QLatin1Char('-'))), 2);
    EXPECT_EQ(lines.last(), u("Tu as échoué! Dommage! "));
}

TEST_F(RaisonaTest, TheRocketClimbsInStepsThatScaleWithTheScreen) {
    // A 1600 × 1200 screen is twice the design size, so window pixels and rocket steps double.
    screen.setSize(QSize(1600, 1200));
    pim::ScriptedRandom source(orderScript({1, 3, 4}, {0, 1, 2}));
    pim::setRandomSource(&source);
    GameWindow* w = openGame(3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->rocket()->y(), 752);   // 5640 units on a screen twice the design size
    colour(w, 0, 0);
    colour(w, 1, 1);
    colour(w, 2, 2);
    w->rocketTimer()->fire();
    // 5640 − 120 = 5520 units, or 752 − 16 = 736 pixels at this scale.
    EXPECT_EQ(w->rocket()->y(), 736);   // 120 units: 16 pixels here
    EXPECT_EQ(w->rocketTop(), 5520);
}

// ---- The menu and its windows ----

TEST_F(RaisonaTest, TheSettingsOpenUntickedOverTheHiddenMenu) {
    // Each case sets the starting options, whether the tracking box is clicked, how the window
    // closes, and whether a game should open.
    struct Case { const char* what; int printer, tracking; bool tickTracking; bool closeByWindow; bool gameOpens; };
    const Case cases[] = {
        {"options on, OK without a click: unchanged", 6, 0, false, false, false},
        {"a click on the tracking box, OK: the game opens", 0, 0, true, false, true},
        {"closed by its window: the menu comes back", 6, 0, false, true, false},
    };
    const QString file = tempPath(u("classe.rsn"));
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Léa"), 3, 0, 0, 0}}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pim::test::closeAllWindows();
        pim::app().printerOption = c.printer;
        pim::app().trackingOption = c.tracking;
        pim::openMenuWindow();
        QPointer<raisona::MenuWindow> menu = findWindow<raisona::MenuWindow>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->action(u("Parametres"))->text(), u("&Paramètres de jeu"));
        menu->action(u("Parametres"))->trigger();
        auto* options = findWindow<pim::InPlaceOptionsWindow>();
        ASSERT_NE(options, nullptr);
        // The settings replace the menu, which is hidden while they are open.
        EXPECT_FALSE(menu->isVisible());
        EXPECT_TRUE(options->isMaximized());
        EXPECT_FALSE(options->printerBox()->isChecked());
        ASSERT_NE(options->trackingBox(), nullptr);
        EXPECT_FALSE(options->trackingBox()->isChecked());
        if (c.tickTracking) {
            options->trackingBox()->click();
            dialogs.expectFile(file);
            dialogs.expectInput(u("Léa"));
        }
        if (c.closeByWindow)
            options->close();
        else
            options->okButton()->click();
        QApplication::processEvents();
        EXPECT_EQ(pim::app().printerOption, c.printer);
        // Only a click on the tracking box changes an option; OK alone keeps the options as they
        // were.
        EXPECT_EQ(pim::app().trackingOption, c.tickTracking ? 1 : c.tracking);
        EXPECT_EQ(findWindow<GameWindow>() != nullptr, c.gameOpens);
        if (!c.gameOpens) {
            ASSERT_FALSE(menu.isNull());
            EXPECT_TRUE(menu->isVisible());
            EXPECT_TRUE(menu->cardsButton(0)->isVisible());
        }
    }

    // "&Annuler" switches both options off and gives the menu back. On a screen twice the design size,
    // the maximised window holds its frame and buttons in its middle, twice their design size.
    pim::test::closeAllWindows();
    screen.setSize(QSize(1600, 1200));
    pim::app().printerOption = 6;
    pim::app().trackingOption = 0;
    pim::openMenuWindow();
    QPointer<raisona::MenuWindow> menu = findWindow<raisona::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->action(u("Parametres"))->trigger();
    auto* options = findWindow<pim::InPlaceOptionsWindow>();
    ASSERT_NE(options, nullptr);
    auto* frame = options->client()->findChild<QWidget*>(u("Frame1"));
    ASSERT_NE(frame, nullptr);
    // The frame is twice its design width on this screen.
    EXPECT_EQ(frame->width(), 2 * pim::px(6000));
    // The frame and the pair of buttons are centred on the 1600-pixel width.
    EXPECT_NEAR(frame->geometry().center().x(), 800, 4);
    EXPECT_NEAR(options->okButton()->geometry().center().x() + options->cancelButton()->geometry().center().x(),
                1600, 8);
    EXPECT_NEAR(frame->y() + options->okButton()->geometry().bottom(), 1200, 40);
    EXPECT_EQ(options->okButton()->height(), 2 * pim::px(450));
    options->cancelButton()->click();
    QApplication::processEvents();
    // Cancel turns the printer option off.
    EXPECT_EQ(pim::app().printerOption, 0);
    ASSERT_FALSE(menu.isNull());
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(RaisonaTest, TheRulesAboutAndTrackingTexts) {
    pim::openMenuWindow();
    auto* menu = findWindow<raisona::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->action(u("APropos"))->text(), u("&A propos"));

    menu->action(u("Suivi"))->trigger();
    auto* info = findWindow<pim::TrackingInfoWindow>();
    ASSERT_NE(info, nullptr);
    const QStringList texts = info->page()->texts();
    const qsizetype at = texts.indexOf(u("Progression adoptée:"));
    ASSERT_GE(at, 0);
    // The progression text matches the rule of one more card every two successes.
    EXPECT_EQ(texts.value(at + 1), u("Augmentation du nombre de cartes (de 3 à 6) toutes les deux réussites."));
    info->unload();

    menu->action(u("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("Raisona"));
    EXPECT_TRUE(rules->isMaximized());
    const QStringList lines = rules->page()->texts();
    EXPECT_EQ(lines.value(0), u("RAISONA Version 2004 - 32bits"));
    for (const char* t : {"COMPETENCES VISEES:", "Fixer son attention,se concentrer sur une tâche.",
                          "Mettre en oeuvre des stratégies de raisonnement.", "Résoudre un problème.",
                          "Retrouver l'ordre dans lequel l'ordinateur a rangé les couleurs proposées",
                          "Chaque couleur n'est utilisée qu'une fois.", "Vous pouvez choisir le nombre de cartes (3 à 6)",
                          "Vous disposez d'un nombre limité d'essais (6, 10, 15 ou 21)",
                          "La fusée décollera pour récompenser le gagnant."})
        EXPECT_TRUE(lines.contains(u(t))) << t;
    EXPECT_EQ(rules->action(u("Retour"))->text(), u("&Retourner au jeu"));
    EXPECT_EQ(rules->action(u("Imprimer"))->text(), u("&Imprimer la règle du jeu"));
    rules->action(u("Imprimer"))->trigger();
    // Printing the rules produces one document.
    EXPECT_EQ(printer.documents().size(), 1u);
    rules->action(u("Retour"))->trigger();
    QApplication::processEvents();

    menu->action(u("APropos"))->trigger();
    rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->page()->texts().value(0), u("Raisona Version 2004 - 32bits pour Windows"));
    rules->unload();
}
