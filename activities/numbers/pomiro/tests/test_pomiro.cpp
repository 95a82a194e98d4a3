// Pomiro: the draws and judging of the counting and digits games, the maximum proposed from a pupil's
// record (and brought into range whatever the file holds), the sheets and the hand-off, and both games
// driven through their windows from the menu to the end.
#include "countwindow.h"
#include "digitwindow.h"
#include "game.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "evaluation_files.h"
#include "handoff.h"
#include "pictures/catalogue.h"
#include "random.h"
#include "units.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <cmath>
#include <set>

using namespace pomiro;
using pim::test::readBytes;
using pim::test::ShownBox;
using pim::test::findWindow;
using pim::test::u;

namespace {

using pim::test::draws;

// Turns a place mask into the ascending list of shown indices; for example countingPlaces(7, 3)
// gives {8, 9, 10}.
QList<int> shownPlaces(const std::array<bool, kPlaces>& a) {
    QList<int> out;
    for (int i = 0; i < kPlaces; ++i)
        if (a[size_t(i)])
            out << i;
    return out;
}

// Encodes in Windows-1252, the encoding the hand-off bytes are compared in; a string that cannot
// be encoded becomes a marker that matches nothing.
QByteArray cp1252(const QString& s) { return pim::toCp1252(s).value_or(QByteArray("<unstorable>")); }

class PomiroTest : public pim::test::ActivityTest {
protected:
    // Each test runs the activity named pomiro with the same menu factory, game factory and
    // picture registration as main().
    PomiroTest()
        : ActivityTest({QStringLiteral("pomiro"), [] { return new pomiro::MenuWindow; }, pomiro::makeGameWindow,
                        registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // The settings are global, so resetting them keeps one test's maximum, game or order from
        // reaching the next test.
        settings() = Settings{};
    }

    // Sets what makeGameWindow and the game start read, then opens the window through the shell;
    // the result is null if no counting window was made.
    CountGameWindow* openCounting(int n) {
        settings().maxN = n;
        settings().game = CountingGame;
        pim::openGameWindow();
        return findWindow<CountGameWindow>();
    }
    // Sets the maximum, the order and the game before opening, since the window reads them as it
    // starts.
    DigitGameWindow* openDigits(int n, bool shuffled) {
        settings().maxN = n;
        settings().shuffled = shuffled;
        settings().game = DigitsGame;
        pim::openGameWindow();
        return findWindow<DigitGameWindow>();
    }

    // Answers the turn right or wrong, then lets the pause run out.
    static void answerTurn(CountGameWindow* w, bool right) {
        const int q = w->game().quantity();
        // A wrong answer is q + 1 wrapped over 0..N, so it always hits a shown button: with N = 3
        // and q = 3 it answers (3 + 1) % 4 = 0.
        const int k = right ? q : (q + 1) % (w->game().n() + 1);
        w->numberButton(k)->click();
        ASSERT_TRUE(w->turnTimer()->isActive());
        // The pause lasts 2000 ms after a right answer and 4000 ms after a wrong one.
        EXPECT_EQ(w->turnTimer()->interval(), right ? 2000 : 4000);
        // fire() runs the tick at once, so the next turn is drawn without waiting.
        w->turnTimer()->fire();
    }

    // Clicks the four right boxes (or a wrong one first, then three right ones), then the pause.
    static void playDigitTurn(DigitGameWindow* w, bool perfect) {
        int clicks = 0;
        // An imperfect turn clicks the first wrong box first, so only three right boxes fit before
        // the click count reaches kRightBoxes.
        if (!perfect) {
            for (int b = 0; b < kBoxes; ++b)
                if (!w->game().box(b).right) {
                    w->box(b)->click();
                    ++clicks;
                    break;
                }
        }
        // Stops at kRightBoxes clicks, the count that decides a turn.
        for (int b = 0; b < kBoxes && clicks < kRightBoxes; ++b)
            if (w->game().box(b).right) {
                w->box(b)->click();
                ++clicks;
            }
        ASSERT_TRUE(w->turnTimer()->isActive());
        EXPECT_EQ(w->turnTimer()->interval(), perfect ? 2000 : 4000);
        w->turnTimer()->fire();
    }
};

}  // namespace

// ---- The rules ----

TEST(PomiroRules, RangesTurnsExtensionsAndTheMaximumProposedFromARecord) {
    // A maximum read from anywhere is brought into range: 0 (an empty value) would never end a draw.
    const std::tuple<double, int, int> ranges[] = {{0, 2, 2}, {-4, 2, 2}, {1, 2, 2}, {2, 2, 2}, {7, 7, 7},
                                                   {9, 9, 9}, {12, 12, 9}, {19, 19, 9}, {40, 19, 9}, {NAN, 2, 2}};
    // Each row holds the input, the counting maximum and the digits maximum: counting keeps 2..19,
    // digits also caps at 9, and NaN gives 2.
    for (auto [n, counting, digits] : ranges) {
        EXPECT_EQ(countingRange(n), counting) << n;
        EXPECT_EQ(digitsRange(n), digits) << n;
    }
    // Maxima up to 5 play eight turns; from 6 on, fifteen.
    for (auto [n, turns] : {std::pair{2, 8}, {3, 8}, {5, 8}, {6, 15}, {12, 15}, {19, 15}})
        EXPECT_EQ(countingTurns(n), turns) << n;
    EXPECT_EQ(extensionFor(CountingGame, true), u(".pmd"));
    EXPECT_EQ(extensionFor(DigitsGame, false), u(".pmc"));
    EXPECT_EQ(extensionFor(DigitsGame, true), u(".pmx"));

    // level and score come from a pupil's record, and the last two fields are the proposed
    // counting and digits maxima.
    struct Case { double level, score; int counting, digits; };
    const Case cases[] = {
        {5, 8, 6, 5},     // a perfect game of eight at level 5: level 6, fifteen turns
        {5, 7, 5, 5},
        {3, 8, 4, 3},
        {6, 8, 6, 6},     // from level 6 a perfect game scores 15
        {6, 15, 7, 6},
        {19, 15, 19, 9},  // capped
        {4, 5, 4, 5},     // digits: score = level + 1 raises the level
        {9, 10, 9, 9},    // a digits pupil at level 9 stays at 9
        {0, 0, 2, 2},     // empty values read 0: the smallest maximum
        {0, 3, 2, 3},
        {25, 0, 19, 9},
    };
    // For example {0, 3}: the counting maximum stays at the smallest, 2, while the digits maximum
    // becomes 3.
    for (const Case& c : cases) {
        EXPECT_EQ(proposedCountingN(c.level, c.score), c.counting) << c.level << " " << c.score;
        EXPECT_EQ(proposedDigitsN(c.level, c.score), c.digits) << c.level << " " << c.score;
    }
}

TEST(PomiroRules, CountingDrawsJudgesOnceAndKeepsTheRecords) {
    // Turn 1 shows N without a draw of the quantity; later turns draw it, zero included.
    pim::ScriptedRandom source(draws({{4, 9}, {7, 8},              // turn 1: model 4, start 7
                                      {0, 4}, {2, 9}, {3, 8},      // turn 2: no picture
                                      {3, 4}, {8, 9}, {7, 8}}));   // turn 3: three from place 8
    // The scripted source hands out exactly these draws in order, so the quantities, models and
    // places are known.
    pim::setRandomSource(&source);
    Counting g;
    g.start(3);
    EXPECT_EQ(g.turns(), 8);
    g.drawTurn();
    EXPECT_EQ(g.quantity(), 3);
    EXPECT_EQ(g.model(), 4);
    // The shown places begin one past the start place: 7 gives 8, 9 and 10.
    EXPECT_EQ(shownPlaces(countingPlaces(7, 3)), (QList<int>{8, 9, 10}));
    for (int i = 0; i < kPlaces; ++i)
        EXPECT_EQ(g.placeShown(i), i >= 8 && i <= 10) << i;
    EXPECT_EQ(g.answer(3), Counting::Answer::Right);
    EXPECT_EQ(g.answer(2), Counting::Answer::Ignored) << "a turn is judged once";
    EXPECT_EQ(g.score(), 1);
    g.nextTurn();
    g.drawTurn();
    EXPECT_EQ(g.quantity(), 0);
    for (int i = 0; i < kPlaces; ++i)
        EXPECT_FALSE(g.placeShown(i));
    EXPECT_EQ(g.answer(4), Counting::Answer::Ignored) << "no button above N";
    EXPECT_EQ(g.answer(1), Counting::Answer::Wrong);
    g.nextTurn();
    g.drawTurn();
    EXPECT_EQ(g.quantity(), 3);
    EXPECT_EQ(g.answer(3), Counting::Answer::Right);
    // Eight draws used: two on turn 1, which draws no quantity, and three on each of turns 2 and
    // 3.
    EXPECT_EQ(source.used(), 8);

    EXPECT_EQ(g.records()[0].result, u("Bravo!"));
    EXPECT_EQ(g.records()[1].quantity, 0);
    EXPECT_EQ(g.records()[1].answer, 1);
    EXPECT_EQ(g.records()[1].result, u("Erreur!"));
    // Records exist for every turn before it is played; a turn never played reads "Abandon".
    EXPECT_EQ(g.records()[3].result, u("Abandon")) << "a turn not played";
    EXPECT_EQ(g.score(), 2);
    pim::setRandomSource(nullptr);

    // Places go back to 0 after 18; nineteen pictures fill every place.
    EXPECT_EQ(shownPlaces(countingPlaces(17, 3)), (QList<int>{0, 1, 18}));
    EXPECT_EQ(shownPlaces(countingPlaces(5, 19)).size(), kPlaces);
    EXPECT_EQ(shownPlaces(countingPlaces(0, 0)).size(), 0);

    // Seeded games: every quantity within 0 to N, and the collection shows exactly that many.
    pim::SeededRandom seeded(3);
    pim::setRandomSource(&seeded);
    for (int n : {2, 9, 19}) {
        Counting c;
        c.start(n);
        std::set<int> seen;
        // The bound of 200 only stops a game that never finishes; answering every quantity right
        // must end the game as won.
        for (int t = 0; t < 200 && !c.finished(); ++t) {
            c.drawTurn();
            ASSERT_TRUE(c.quantity() >= 0 && c.quantity() <= n);
            // The collection drawn from the start place shows exactly the drawn quantity, for 0
            // too.
            EXPECT_EQ(shownPlaces(countingPlaces(c.startPlace(), c.quantity())).size(), c.quantity());
            seen.insert(c.quantity());
            c.answer(c.quantity());
            c.nextTurn();
        }
        EXPECT_TRUE(c.finished());
        EXPECT_TRUE(c.won());
    }
    pim::setRandomSource(nullptr);
}

TEST(PomiroRules, DigitsTurnsHaveFourRightBoxesAndEveryDigitOnce) {
    // Digit 0, boxes 2, 2 (again), 5, 0, 7; the other boxes' quantities drawn again while they are 0.
    pim::ScriptedRandom source(draws({{2, 8}, {2, 8}, {5, 8}, {0, 8}, {7, 8},
                                      {0, 5}, {3, 5}, {4, 5}, {1, 5}, {2, 5},
                                      {7, 8}, {7, 8}, {7, 8}, {7, 8}, {7, 8}, {7, 8}, {7, 8}, {7, 8}}));
    pim::setRandomSource(&source);
    Digits g;
    g.start(4, false);
    g.drawTurn();
    // All eighteen scripted draws are taken by a single drawTurn.
    EXPECT_EQ(source.used(), 18);
    EXPECT_EQ(g.digit(), 0);
    // The four right boxes hold 0, the asked digit, and no other box holds 0.
    const int quantities[kBoxes] = {0, 3, 0, 4, 1, 0, 2, 0};
    for (int b = 0; b < kBoxes; ++b) {
        EXPECT_EQ(g.box(b).quantity, quantities[b]) << b;
        EXPECT_EQ(g.box(b).right, quantities[b] == 0) << b;
        int shown = 0;
        for (bool p : g.box(b).places)
            shown += p;
        EXPECT_EQ(shown, quantities[b]) << "digit 0: the right boxes are empty";
    }
    // From place 7: 8, then back to 0 after 8.
    EXPECT_TRUE(g.box(1).places[8] && g.box(1).places[0] && g.box(1).places[1]);

    // A wrong box clicked twice counts two clicks; the fourth click decides the turn.
    EXPECT_EQ(g.click(1), Digits::Click::Wrong);
    EXPECT_EQ(g.click(1), Digits::Click::Wrong);
    EXPECT_EQ(g.click(0), Digits::Click::Right);
    EXPECT_EQ(g.click(0), Digits::Click::Ignored) << "a box found answers no more";
    // A wrong click came before the fourth click, so the fourth loses the turn even though it is
    // right.
    EXPECT_EQ(g.click(2), Digits::Click::TurnLost);
    EXPECT_EQ(g.click(5), Digits::Click::Ignored) << "the turn is decided";
    // Ignored clicks are not counted: boxes 1, 1, 0 and 2 make four.
    EXPECT_EQ(g.clicks(), 4);
    EXPECT_EQ(g.rightClicks(), 2);
    EXPECT_EQ(g.perfectTurns(), 0);
    // One record per counted click; the first is the wrong box 1, which holds 3.
    ASSERT_EQ(g.records().size(), 4u);
    EXPECT_EQ(g.records()[0].quantity, 3);
    EXPECT_EQ(g.records()[0].result, u("Erreur"));
    EXPECT_EQ(g.records()[2].result, u("Bravo"));
    EXPECT_FALSE(g.won());
    pim::setRandomSource(nullptr);

    // Seeded games: in order 0..N, shuffled each digit once; four right boxes, no other box with the digit.
    pim::SeededRandom seeded(11);
    pim::setRandomSource(&seeded);
    // For each order and each N from 2 to 9, the boxes that hold the digit are exactly the right
    // ones, and no quantity exceeds N.
    for (const bool shuffled : {false, true}) {
        for (int n = 2; n <= 9; ++n) {
            Digits d;
            d.start(n, shuffled);
            while (!d.finished()) {
                d.drawTurn();
                int right = 0;
                for (int b = 0; b < kBoxes; ++b) {
                    right += d.box(b).right;
                    EXPECT_EQ(d.box(b).quantity == d.digit(), d.box(b).right);
                    ASSERT_TRUE(d.box(b).quantity >= 0 && d.box(b).quantity <= n);
                }
                EXPECT_EQ(right, kRightBoxes);
                for (int b = 0; b < kBoxes; ++b)
                    if (d.box(b).right)
                        d.click(b);
                d.nextTurn();
            }
            // One asked digit per turn: N + 1 turns for the digits 0..N.
            std::vector<int> asked = d.askedDigits();
            ASSERT_EQ(int(asked.size()), n + 1);
            if (!shuffled) {
                for (int i = 0; i <= n; ++i)
                    EXPECT_EQ(asked[size_t(i)], i);
            } else {
                std::sort(asked.begin(), asked.end());
                for (int i = 0; i <= n; ++i)
                    EXPECT_EQ(asked[size_t(i)], i);
            }
            EXPECT_TRUE(d.won());
            // Every turn was played with only right clicks, so each counts as perfect.
            EXPECT_EQ(d.perfectTurns(), n + 1);
        }
    }
    // A maximum of 0 from a damaged record plays at 2 and every draw ends.
    Digits low;
    low.start(0, true);
    EXPECT_EQ(low.n(), 2);
    low.drawTurn();
    EXPECT_TRUE(low.waiting());
    pim::setRandomSource(nullptr);
}

TEST(PomiroRules, SheetsAndHandOffRecords) {
    pim::ScriptedRandom source(draws({{0, 9}, {0, 8}, {1, 3}, {0, 9}, {0, 8}}));
    pim::setRandomSource(&source);
    Counting c;
    c.start(2);
    // Turn 2 (t == 1) answers 0, the only mistake; every other turn is right, giving 7 of 8.
    for (int t = 0; t < 8; ++t) {
        c.drawTurn();
        c.answer(t == 1 ? 0 : c.quantity());
        c.nextTurn();
    }
    ASSERT_TRUE(c.finished());
    pim::SheetPupil p;
    p.name = u("Léa");
    p.when = QDateTime(QDate(2004, 3, 5), QTime(11, 0));
    p.passages = 4;
    p.successes = 1;
    // The counting sheet's separator is 38 dashes; the digits sheet uses 39.
    const QString rule(38, QLatin1Char('-'));
    // Each table row is two fields padded to 14 columns, then the evaluation.
    const auto row = [](const QString& a, const QString& b, const QString& e) -> QString {
        return a.leftJustified(14, QLatin1Char(' ')) + b.leftJustified(14, QLatin1Char(' ')) + e;
    };
    // The pupil's name is padded to 28 columns before the day, month and year.
    QStringList expected = {QString(), u("Léa").leftJustified(28, QLatin1Char(' ')) + u("05 03 2004"), QString(),
                            u("Mathématiques: COMPTER UNE QUANTITE"), QString(),
                            u("Tu dois indiquer le nombre d'objets affichés à l'écran."), u("Tu joues jusqu'à 2"),
                            u("Nombre de passages à ce jeu : 4"), u("Nombre de réussites à ce jeu: 1"), QString(),
                            rule, row(u("Quantité"), u("Réponse"), u("Evaluation")), rule};
    for (int t = 0; t < 8; ++t) {
        const int q = c.records()[size_t(t)].quantity;
        expected << row(QString::number(q), t == 1 ? u("0") : QString::number(q), t == 1 ? u("Erreur!") : u("Bravo!"))
                 << rule;
    }
    // The closing lines depend on the result: this counting sheet at 7 of 8 ends on a star line,
    // and the digits sheet at 0 of 1 below ends on single dashes.
    expected << QString() << u("Tu as réussi 7 fois sur 8.") << u("--------") << u("*******") << u("--------")
             << QString();
    const pim::PrintDocument doc = countingSheet(p, c);
    EXPECT_EQ(doc.lines(), expected);
    for (const auto& item : doc.items())
        EXPECT_EQ(item.family, u("MS Sans Serif"));

    pim::SeededRandom seeded(5);
    pim::setRandomSource(&seeded);
    Digits d;
    d.start(2, false);
    d.drawTurn();
    // Finds the first wrong box; with four right boxes out of eight, at least one is wrong.
    int wrongBox = 0;
    while (d.box(wrongBox).right)
        ++wrongBox;
    d.click(wrongBox);
    pim::SheetPupil q;
    q.name = u("Tom");
    q.when = QDateTime(QDate(2004, 3, 5), QTime(11, 0));
    const QStringList lines = digitsSheet(q, d).lines();
    const QString rule39(39, QLatin1Char('-'));
    EXPECT_EQ(lines.mid(3, 10),
              (QStringList{u("Mathématiques: CHIFFRES / QUANTITES"), QString(), u("Tu dois trouver les quantités"),
                           u("correspondant aux chiffres affichés."), u("Tu joues jusqu'à 2"), QString(), rule39,
                           row(u("Quantité"), u("Réponse"), u("Evaluation")), rule39,
                           row(u("0"), QString::number(d.box(wrongBox).quantity), u("Erreur"))}));
    EXPECT_EQ(lines.mid(13), (QStringList{rule39, QString(), u("Tu as réussi 0 fois sur 1."), u("-"), QString(), u("-"),
                                          QString()}));

    // The hand-off name stays empty until set, as the digits line below shows with "".
    pim::HandOff h = countingHandOff(12);
    h.name = u("Léa");
    // A comma-separated line in Windows-1252 ending in CR LF; for an untracked game the trailing
    // fields are empty or 0.
    EXPECT_EQ(pim::handOffLine(h),
              cp1252(u("\"Léa\",\"Mathématiques : \",\"Compter\",\"Tu dois indiquer le nombre d'objets affichés à "
                       "l'écran.\",\"Tu joues jusqu'à 12\",,0,0,,\r\n")));
    EXPECT_EQ(pim::handOffLine(digitsHandOff(4)),
              cp1252(u("\"\",\"Mathématiques : \",\"Chiffres\",\"Tu dois trouver les quantités correspondant aux "
                       "chiffres affichés.\",\"Tu joues jusqu'à 4\",,0,0,,\r\n")));
    pim::setRandomSource(nullptr);
}

TEST(PomiroRules, EveryPictureIsDrawnAndEverySoundIsInstalled) {
    registerPictures();
    std::set<QString> names;
    for (int m = 0; m < kModels; ++m)
        names.insert(modelPicture(m));
    for (int b = 0; b < kBoxes; ++b)
        names.insert(boxPicture(b));
    // Each model and each box kind must have its own picture.
    EXPECT_EQ(names.size(), size_t(kModels + kBoxes)) << "nine models and eight box kinds, all different";
    names.insert(markerPicture());
    names.insert(framePicture());
    names.insert(rightPicture());
    names.insert(wrongPicture());
    names.insert(menuPicture(CountingGame));
    names.insert(menuPicture(DigitsGame));
    for (const QString& n : names) {
        ASSERT_TRUE(pim::hasPicture(n)) << n.toStdString();
        // Each picture is drawn at 48 by 48 and must paint more than a tenth of the pixels: over
        // 230 of 2304.
        const QImage img = pim::picture(n, QSize(48, 48)).toImage();
        int painted = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                painted += qAlpha(img.pixel(x, y)) > 0;
        EXPECT_GT(painted, 48 * 48 / 10) << n.toStdString() << " is almost blank";
    }

    QStringList files;
    for (const QString& s : allSounds())
        files << u("sonpom/") + s;
    files << u("bip.wav");
    // The 23 sounds under sonpom, plus bip.wav at the top of the install, must all be present.
    EXPECT_EQ(allSounds().size(), 23);
    EXPECT_TRUE(pim::test::missingInstalledFiles(files).isEmpty()) << pim::test::missingInstalledFiles(files).join(u(" ")).toStdString();
}

// ---- The counting game window ----

TEST_F(PomiroTest, CountingToThreeWithThePrinterOnPlaysEightTurnsAndPrintsTheSheet) {
    // With this printer option the finished game prints its sheet, as checked at the end.
    pim::app().printerOption = 6;
    // The first dialog asks for the first name; returning a name lets the game start.
    dialogs.expect([](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Input);
        EXPECT_EQ(b.text, u("Ecris ton prénom:"));
        EXPECT_EQ(b.title, u("Bonjour !"));
        return u("Léa");
    });
    CountGameWindow* w = openCounting(3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Compter"));
    EXPECT_EQ(pim::app().currentExtension, u(".pmd"));
    // The instruction, heard to its end, then turn 1 with N pictures.
    ASSERT_EQ(sound.fileNames(), QStringList{u("compter.wav")});
    EXPECT_TRUE(sound.played()[0].wait);
    EXPECT_TRUE(sound.played()[0].path.endsWith(u("sonpom/compter.wav")));
    EXPECT_EQ(w->game().turns(), 8);
    // Turn 1 shows N, here 3.
    EXPECT_EQ(w->game().quantity(), 3);
    int shown = 0;
    for (int i = 0; i < kPlaces; ++i)
        if (w->place(i)->isVisible()) {
            ++shown;
            EXPECT_EQ(w->place(i)->pictureName(), modelPicture(w->game().model()));
        }
    EXPECT_EQ(shown, 3);
    // Every button up to kMaxCountingN exists under its indexed name, but only 0..N are shown and
    // enabled.
    for (int k = 0; k <= kMaxCountingN; ++k) {
        EXPECT_EQ(w->numberButton(k)->objectName(), QStringLiteral("repon(%1)").arg(k));
        EXPECT_EQ(w->numberButton(k)->isVisible(), k <= 3) << k;
        EXPECT_EQ(w->numberButton(k)->isEnabled(), k <= 3) << k;
    }
    // N = 3 fits on the first row, so the second row's frame stays hidden; at 12 it shows.
    EXPECT_FALSE(w->rowFrame(1)->isVisible());
    EXPECT_EQ(w->numberButton(7)->font().pointSizeF(), 18);
    EXPECT_EQ(w->answerDisplay()->text(), u("?"));
    EXPECT_EQ(w->turnLabel()->text(), u("Exercice n°: 1"));
    EXPECT_TRUE(w->abandonButton()->isVisible());
    EXPECT_FALSE(w->menuButton()->isVisible());
    EXPECT_FALSE(w->playButton()->isVisible());

    // A wrong count: "non" then the number, both heard to their end, and the right quantity shown.
    sound.clear();
    w->numberButton(1)->click();
    EXPECT_EQ(sound.fileNames(), (QStringList{u("non.wav"), u("3.wav")}));
    EXPECT_TRUE(sound.played()[0].wait && sound.played()[1].wait);
    EXPECT_EQ(w->answerDisplay()->text(), u("1"));
    EXPECT_TRUE(w->correction()->isVisible());
    EXPECT_EQ(w->correction()->text(), u("3"));
    EXPECT_TRUE(w->wrongPicture()->isVisible());
    EXPECT_FALSE(w->rightPicture()->isVisible());
    // Decided: no button answers again during the pause.
    for (int k = 0; k <= 3; ++k)
        EXPECT_FALSE(w->numberButton(k)->isEnabled());
    // An answer after the turn is decided changes nothing, so the score stays 0.
    w->answer(3);
    EXPECT_EQ(w->game().score(), 0);
    ASSERT_TRUE(w->turnTimer()->isActive());
    EXPECT_EQ(w->turnTimer()->interval(), 4000);
    w->turnTimer()->fire();
    EXPECT_FALSE(w->turnTimer()->isActive());
    EXPECT_EQ(w->turnLabel()->text(), u("Exercice n°: 2"));
    EXPECT_FALSE(w->correction()->isVisible());
    EXPECT_FALSE(w->wrongPicture()->isVisible());
    // Each new turn makes 0 the default button again, so Enter answers 0 unless another button has
    // the focus.
    EXPECT_EQ(w->defaultButton(), w->numberButton(0));

    // A right count: the right picture, no sound, 2000 ms. Then the rest of the game right.
    sound.clear();
    w->numberButton(w->game().quantity())->click();
    EXPECT_TRUE(w->rightPicture()->isVisible());
    // A right answer plays no sound.
    EXPECT_TRUE(sound.played().empty());
    w->turnTimer()->fire();
    for (int t = 3; t <= 8; ++t)
        answerTurn(w, true);
    EXPECT_EQ(w->endLabel()->text(), u("Fin de la partie"));
    EXPECT_TRUE(w->endLabel()->isVisible());
    // At the end the answer display is emptied and only the end buttons remain.
    EXPECT_EQ(w->answerDisplay()->text(), QString());
    EXPECT_FALSE(w->turnLabel()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->rejouerShape()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    for (int k = 0; k <= 3; ++k)
        EXPECT_FALSE(w->numberButton(k)->isVisible());

    // Seven out of eight: the sheet, no reward.
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines.value(1).startsWith(u("Léa ")));
    EXPECT_TRUE(lines.contains(u("Tu as réussi 7 fois sur 8.")));
    // The first turn's row: quantity 3, answer 1, in 14-column fields.
    EXPECT_EQ(lines.value(11), u("3             1             Erreur!"));
    // Seven of eight is not a won game, so nothing is launched and no hand-off file is written.
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(QFile::exists(iniPath()));
}

// At 12 the numbers take two rows, so 10 sits lower than 0.
TEST_F(PomiroTest, CountingToTwelveWonHandsOffAfterFifteenTurnsOnTwoRows) {
    CountGameWindow* w = openCounting(12);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->game().turns(), 15);
    EXPECT_TRUE(w->rowFrame(1)->isVisible());
    for (int k = 0; k <= kMaxCountingN; ++k)
        EXPECT_EQ(w->numberButton(k)->isVisible(), k <= 12) << k;
    EXPECT_GT(w->numberButton(10)->y(), w->numberButton(0)->y());

    // Tab and Enter answer too: the focus moves from "0" to "1".
    ASSERT_EQ(w->defaultButton(), w->numberButton(0));
    int turns = 0;
    while (!w->game().finished() && turns < 20) {
        ++turns;
        answerTurn(w, true);
    }
    // Fifteen right answers end the game; the bound of 20 only stops a game that never ends.
    EXPECT_EQ(turns, 15);
    EXPECT_EQ(w->game().score(), 15);
    EXPECT_TRUE(printer.documents().empty());
    // A won game writes the hand-off line, with an empty name since no name was given, then starts
    // one program maximized.
    EXPECT_EQ(readBytes(iniPath()),
              cp1252(u("\"\",\"Mathématiques : \",\"Compter\",\"Tu dois indiquer le nombre d'objets affichés à "
                       "l'écran.\",\"Tu joues jusqu'à 12\",,0,0,,\r\n")));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_EQ(programs.started()[0].mode, pim::WindowMode::Maximized);
}

TEST_F(PomiroTest, EnterAnswersWithTheFocusedNumberButton) {
    pim::ScriptedRandom source(draws({{0, 9}, {0, 8}, {1, 4}, {0, 9}, {0, 8}}));
    // Fixed draws keep the quantities of both turns known.
    pim::setRandomSource(&source);
    CountGameWindow* w = openCounting(3);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    // Turn 1 shows 3: Enter on "3" after three Tabs from "0".
    w->numberButton(3)->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter on a focused number button answers with that button's number.
    QApplication::sendEvent(w->numberButton(3), &enter);
    EXPECT_EQ(w->game().records()[0].answer, 3);
    EXPECT_EQ(w->game().score(), 1);
    w->turnTimer()->fire();
    // Enter elsewhere presses the default button "0".
    w->setFocus();
    QKeyEvent enter2(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter sent to the window goes to the default button, which is 0 again after the turn change.
    QApplication::sendEvent(w, &enter2);
    EXPECT_EQ(w->game().records()[1].answer, 0);
    pim::setRandomSource(nullptr);
}

TEST_F(PomiroTest, AnAbandonStopsTheTurnTimerSoNoLeftoverTickJudgesOrSkipsTurnOne) {
    const QString file = tempPath(u("classe.pmd"));
    // The last two record fields count games played and games won, as the printed sheet shows
    // elsewhere.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Léa"), 4, 3, 2, 0}}));
    const QByteArray before = readBytes(file);
    pim::app().printerOption = 6;
    pim::app().trackingOption = 1;
    dialogs.expectFile(file);
    dialogs.expectInput(u("Léa"));
    CountGameWindow* w = openCounting(3);
    ASSERT_NE(w, nullptr);
    // n is 4, not the 3 passed in: the record's level 4 stays because a score of 3 is not perfect.
    EXPECT_EQ(w->game().n(), 4);
    answerTurn(w, true);
    w->numberButton(0)->click();   // a pause is running when the child abandons
    ASSERT_TRUE(w->turnTimer()->isActive());
    w->abandonButton()->click();
    EXPECT_EQ(w->endLabel()->text(), u("Abandon"));
    // Abandon stops the timer; fire() returning false shows that no tick runs afterwards.
    EXPECT_FALSE(w->turnTimer()->isActive());
    EXPECT_FALSE(w->turnTimer()->fire());
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
    // The evaluation file is left byte for byte as it was.
    EXPECT_EQ(readBytes(file), before);

    // The next game starts at turn 1 with N pictures, and no tick comes from the old game.
    dialogs.expectInput(u("Léa"));
    // "&Rejouer" asks for the name again before the new game starts.
    w->rejouerButton()->click();
    EXPECT_FALSE(w->endLabel()->isVisible());
    EXPECT_FALSE(w->rejouerShape()->isVisible());
    EXPECT_EQ(w->game().turn(), 1);
    // Quantity 4 is N, shown on turn 1.
    EXPECT_EQ(w->game().quantity(), 4);
    EXPECT_FALSE(w->turnTimer()->isActive());
    EXPECT_EQ(w->turnLabel()->text(), u("Exercice n°: 1"));

    // An empty first name abandons too: nothing recorded or printed.
    w->abandonButton()->click();
    // Queued before the click because "&Rejouer" asks at once; an empty answer abandons the game.
    dialogs.expectInput(QString());
    w->rejouerButton()->click();
    EXPECT_EQ(w->endLabel()->text(), u("Abandon"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_EQ(readBytes(file), before);
}

TEST_F(PomiroTest, ATrackedCountingGameTakesTheLevelFromTheFileAndWritesItBack) {
    const QString file = tempPath(u("classe.pmd"));
    // The first record is all zeros; the second is at level 5 with a perfect 8, three games played
    // and one won.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 0, 0, 0, 0}, {u("Léa"), 5, 8, 3, 1}}));
    pim::app().trackingOption = 1;
    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.kind, ShownBox::Open);
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.pmd"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.pmd)|*.pmd"));
        return tempPath(u("classe"));
    });
    dialogs.expectInput(u("Lucas"));   // not in the file: asked again
    // Names match regardless of case; the hand-off line keeps the name as typed, while the record
    // keeps its own spelling.
    dialogs.expectInput(u("léa"));
    CountGameWindow* w = openCounting(3);
    ASSERT_NE(w, nullptr);
    // Level 5 with a perfect score of 8: level 6, fifteen turns.
    EXPECT_EQ(w->game().n(), 6);
    EXPECT_EQ(w->game().turns(), 15);
    // The proposed maximum is stored in the settings as well.
    EXPECT_EQ(settings().maxN, 6);
    for (int t = 0; t < 15; ++t)
        answerTurn(w, true);
    EXPECT_TRUE(w->game().finished());
    const pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 0, 0, 0, 0}));
    // After the win: level 6, score 15, one more game played and one more won.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 6, 15, 4, 2}));
    EXPECT_EQ(readBytes(iniPath()),
              cp1252(u("\"léa\",\"Mathématiques : \",\"Compter\",\"Tu dois indiquer le nombre d'objets affichés à "
                       "l'écran.\",\"Tu joues jusqu'à 6\",,0,1,4,2\r\n")));

    // Paul's empty level reads 0: he plays at 2, eight turns; a lost game with the printer prints
    // the sheet with his new numbers.
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Paul"));
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().n(), 2);
    EXPECT_EQ(w->game().turns(), 8);
    answerTurn(w, false);
    for (int t = 1; t < 8; ++t)
        answerTurn(w, true);
    const pim::EvalReadResult after = pim::readEvaluationFile(file);
    ASSERT_TRUE(after.ok);
    // The lost game: level 2, score 7, one game played, none won.
    EXPECT_EQ(after.records[0], (pim::EvalRecord{u("Paul"), 2, 7, 1, 0}));
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_EQ(lines.mid(6, 3), (QStringList{u("Tu joues jusqu'à 2"), u("Nombre de passages à ce jeu : 1"),
                                            u("Nombre de réussites à ce jeu: 0")}));
    // Still one program start, the one from the earlier win.
    EXPECT_EQ(programs.started().size(), 1u);
}

TEST_F(PomiroTest, TheEarIsHeardToItsEndAndRestsUntilMinsonFires) {
    CountGameWindow* w = openCounting(3);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ear()->objectName(), u("Dessin2"));
    EXPECT_EQ(w->minson()->interval(), 4000);
    // The ear stays disabled until minson fires, so a click before then plays nothing; the one
    // sound is the instruction.
    EXPECT_FALSE(w->ear()->isEnabled());
    w->ear()->click();
    EXPECT_EQ(sound.played().size(), 1u);
    ASSERT_TRUE(w->minson()->fire());
    EXPECT_TRUE(w->ear()->isEnabled());
    w->ear()->click();
    ASSERT_EQ(sound.played().size(), 2u);
    EXPECT_TRUE(sound.played()[1].wait);
    EXPECT_EQ(sound.fileNames().last(), u("compter.wav"));
    // minson runs again after the ear is used, so the ear rests once more.
    EXPECT_TRUE(w->minson()->isActive());
}

// ---- The digits game window ----

TEST_F(PomiroTest, DigitsInOrderToFourWithMistakesPrintsEveryClick) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Tom"));
    DigitGameWindow* w = openDigits(4, false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Chiffres/Pomiro Version 2004 / 32bits"));
    EXPECT_EQ(pim::app().currentExtension, u(".pmc"));
    EXPECT_EQ(sound.fileNames(), QStringList{u("chiffre.wav")});
    // In order, the first digit asked is 0.
    EXPECT_EQ(w->question()->text(), u("0"));
    // Boxes 0..7 are named i1..i8.
    EXPECT_EQ(w->box(0)->objectName(), u("i1"));
    EXPECT_EQ(w->box(7)->objectName(), u("i8"));
    // i1, i2, i6 on the left; i3, i7 in the middle; i5, i4, i8 on the right.
    EXPECT_EQ(w->box(0)->x(), w->box(5)->x());
    EXPECT_EQ(w->box(2)->x(), w->box(6)->x());
    EXPECT_EQ(w->box(4)->x(), w->box(7)->x());
    EXPECT_LT(w->box(0)->x(), w->box(2)->x());
    EXPECT_LT(w->question()->y(), w->box(2)->y());
    // Each box has the size of a 2415 by 1815 design rectangle.
    EXPECT_EQ(w->box(0)->size(), pim::designRect(0, 0, 2415, 1815).size());
    for (int b = 0; b < kBoxes; ++b) {
        int shown = 0;
        for (int p = 0; p < kBoxPlaces; ++p) {
            shown += w->boxPlace(b, p)->isVisible();
            EXPECT_EQ(w->boxPlace(b, p)->pictureName(), boxPicture(b));
        }
        // Each box shows as many of its pictures as its quantity.
        EXPECT_EQ(shown, w->game().box(b).quantity) << b;
        EXPECT_TRUE(w->box(b)->isEnabled());
    }

    // Turn 0: a wrong box twice (a beep each), then two right ones: the fourth click decides.
    int wrong = 0;
    while (w->game().box(wrong).right)
        ++wrong;
    w->box(wrong)->click();
    EXPECT_TRUE(w->wrongPicture()->isVisible());
    w->box(wrong)->click();
    // Each wrong click runs the beeper once.
    EXPECT_EQ(beeper.runs(), (std::vector<int>{1, 1}));
    QList<int> right;
    for (int b = 0; b < kBoxes; ++b)
        if (w->game().box(b).right)
            right << b;
    w->box(right[0])->click();
    EXPECT_TRUE(w->rightPicture()->isVisible());
    // A box once found is disabled.
    EXPECT_FALSE(w->box(right[0])->isEnabled());
    w->box(right[1])->click();
    // The fourth click, after two wrong ones, loses the turn, and "Erreur" replaces the digit.
    EXPECT_EQ(w->question()->text(), u("Erreur"));
    EXPECT_TRUE(w->wrongPicture()->isVisible());
    for (int b = 0; b < kBoxes; ++b) {
        EXPECT_FALSE(w->box(b)->isEnabled()) << b;
        // Markers point out the two right boxes not found.
        EXPECT_EQ(w->marker(b)->isVisible(), b == right[2] || b == right[3]) << b;
    }
    w->box(right[2])->click();   // decided: no answer
    EXPECT_EQ(w->game().clicks(), 4);
    ASSERT_TRUE(w->turnTimer()->isActive());
    EXPECT_EQ(w->turnTimer()->interval(), 4000);
    w->turnTimer()->fire();
    EXPECT_EQ(w->question()->text(), u("1"));
    for (int b = 0; b < kBoxes; ++b) {
        EXPECT_FALSE(w->marker(b)->isVisible());
        EXPECT_TRUE(w->box(b)->isEnabled());
    }

    // Turn 1 perfect: "BRAVO" and 2000 ms; then 2, 3 and 4 with one mistake each.
    for (int b = 0; b < kBoxes; ++b)
        if (w->game().box(b).right)
            w->box(b)->click();
    // A perfect turn shows BRAVO where the digit was.
    EXPECT_EQ(w->question()->text(), u("BRAVO"));
    EXPECT_TRUE(w->rightPicture()->isVisible());
    ASSERT_EQ(w->turnTimer()->interval(), 2000);
    w->turnTimer()->fire();
    for (int t = 2; t <= 4; ++t) {
        EXPECT_EQ(w->question()->text(), QString::number(t));
        // playDigitTurn with false clicks one wrong box and then three right ones, so each of
        // these turns is lost too.
        playDigitTurn(w, false);
    }
    EXPECT_EQ(w->game().askedDigits(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(w->endLabel()->text(), u("Fin de la partie"));
    EXPECT_TRUE(w->endLabel()->isVisible());
    EXPECT_FALSE(w->question()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    for (int b = 0; b < kBoxes; ++b)
        EXPECT_FALSE(w->box(b)->isVisible());

    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    // Two separators around the table head, plus one after each of the 20 clicks: four clicks per
    // turn over five turns.
    EXPECT_EQ(lines.count(QString(39, QLatin1Char('-'))), 2 + 20);
    // Right clicks: 2 + 4 + 3 × 3 = 15 of 20.
    EXPECT_TRUE(lines.contains(u("Tu as réussi 15 fois sur 20.")));
    EXPECT_TRUE(programs.started().empty());
}

TEST_F(PomiroTest, ATrackedShuffledDigitsGameFromTheFileToTheReward) {
    const QString file = tempPath(u("classe.pmx"));
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Léa"), 4, 5, 2, 1}, {u("Zoé"), 0, 0, 0, 0}}));
    pim::app().trackingOption = 1;
    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.file.fileName, u("*.pmx"));
        // The digits game's filter has no space before the parenthesis.
        EXPECT_EQ(b.file.filter, u("Fichiers(*.pmx)|*.pmx"));
        return file;
    });
    dialogs.expectInput(u("Léa"));
    // The 15 passed in is replaced by the maximum proposed from the record.
    DigitGameWindow* w = openDigits(15, true);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pim::app().currentExtension, u(".pmx"));
    // Level 4 with a score of 5: level 5, six turns, each digit once.
    EXPECT_EQ(w->game().n(), 5);
    for (int t = 0; t < 6; ++t)
        playDigitTurn(w, true);
    std::vector<int> asked = w->game().askedDigits();
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    const pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    // After the game: level 5, score 6, one more game played and one more won.
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Léa"), 5, 6, 3, 2}));
    EXPECT_EQ(readBytes(iniPath()),
              cp1252(u("\"Léa\",\"Mathématiques : \",\"Chiffres\",\"Tu dois trouver les quantités correspondant aux "
                       "chiffres affichés.\",\"Tu joues jusqu'à 5\",,0,1,3,2\r\n")));

    // Zoé's level reads 0: she plays at 2 and the game ends after three turns.
    dialogs.expectInput(u("Zoé"));
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().n(), 2);
    for (int t = 0; t < 3; ++t)
        playDigitTurn(w, t != 1);
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    const pim::EvalReadResult after = pim::readEvaluationFile(file);
    ASSERT_TRUE(after.ok);
    EXPECT_EQ(after.records[1], (pim::EvalRecord{u("Zoé"), 2, 2, 1, 0}));
}

TEST_F(PomiroTest, DigitsAbandonStopsTheTimerAndACancelledDialogSaysNothing) {
    pim::app().trackingOption = 1;
    dialogs.expectFile(QString());     // cancelled: no message, no name can be found
    dialogs.expectInput(u("Léa"));
    dialogs.expectInput(QString());    // only an empty name leaves the question
    DigitGameWindow* w = openDigits(3, false);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs.messageTexts().isEmpty());
    // With no name, the game ends as abandoned before any turn.
    EXPECT_EQ(w->endLabel()->text(), u("Abandon"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());

    pim::app().trackingOption = 0;
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().digit(), 0);
    playDigitTurn(w, true);
    for (int b = 0; b < kBoxes; ++b)
        if (w->game().box(b).right)
            w->box(b)->click();
    ASSERT_TRUE(w->turnTimer()->isActive());
    w->abandonButton()->click();
    EXPECT_FALSE(w->turnTimer()->isActive());
    EXPECT_FALSE(w->turnTimer()->fire());
    EXPECT_EQ(w->endLabel()->text(), u("Abandon"));
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(QFile::exists(iniPath()));

    w->rejouerButton()->click();
    EXPECT_EQ(w->game().digit(), 0) << "the new game starts at its first digit";
    // No turn of the new game has been completed yet.
    EXPECT_EQ(w->game().finishedTurns(), 0);
}

// ---- The menu window and the settings ----

TEST_F(PomiroTest, TheMenuItsSettingsAndRulesThenTheDigitsGameLimitedToNine) {
    pim::openMenuWindow();
    QPointer<pomiro::MenuWindow> menu = findWindow<pomiro::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Pomiro"));
    EXPECT_EQ(menu->gameButton(CountingGame)->text(), u("Compter"));
    EXPECT_EQ(menu->gameButton(DigitsGame)->text(), u("Chiffres"));
    EXPECT_LT(menu->gameButton(CountingGame)->x(), menu->gameButton(DigitsGame)->x());
    EXPECT_TRUE(menu->gameButton(DigitsGame)->font().bold());
    EXPECT_EQ(menu->gameButton(DigitsGame)->font().pointSizeF(), 12);

    // "&Aide": tracking information, the rules of each game, the about page, in that order.
    auto* help = menu->menuBar()->findChild<QMenu*>(u("Aide"));
    ASSERT_NE(help, nullptr);
    QStringList items;
    for (QAction* a : help->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{u("&Evaluation et suivi des élèves"), u("&Jeu : Compter"), u("Jeu des C&hiffres"),
                                  u("&A propos de...")}));
    // Item 1 is the counting rules and item 2 the digits rules added beside it.
    help->actions()[1]->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("COMPTER"));
    EXPECT_EQ(rules->page()->texts(), countingRulesLines());
    // Processing events lets the unloaded rules window go, so the next lookup finds the new one.
    rules->unload();
    QApplication::processEvents();
    help->actions()[2]->trigger();
    rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("JEU DES CHIFFRES"));
    EXPECT_TRUE(rules->page()->texts().contains(u("ATTENTION: L'utilisation de la souris est obligatoire pour ce jeu.")));
    // Headings in blue, bold, 12 points; the warning in red, bold, 10 points; the rest black.
    for (const pim::TextLine& l : rules->page()->lines()) {
        const bool heading = QStringList{u("JEU DES CHIFFRES"), u("Objectifs:"), u("QUE DEVEZ-VOUS FAIRE?"),
                                         u("COMMENT FAIRE?")}
                                 .contains(l.text);
        const bool warning = l.text.startsWith(u("ATTENTION"));
        EXPECT_EQ(l.color, heading ? QColor(0, 0, 160) : warning ? QColor(200, 0, 0) : QColor(Qt::black))
            << l.text.toStdString();
        EXPECT_EQ(l.bold, heading || warning) << l.text.toStdString();
        EXPECT_EQ(l.points, heading ? 12.0 : 10.0) << l.text.toStdString();
    }
    rules->unload();
    QApplication::processEvents();

    // The settings: eighteen maxima, the digit order, the current values shown on opening.
    settings().maxN = 5;
    menu->action(u("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), u("Choisir les options désirées"));
    auto radio = [&](const QString& name) { return options->findChild<QRadioButton*>(name); };
    for (int i = 0; i < 18; ++i) {
        ASSERT_NE(radio(QStringLiteral("Option1(%1)").arg(i)), nullptr) << i;
        EXPECT_EQ(radio(QStringLiteral("Option1(%1)").arg(i))->text(), QString::number(i + 2));
        EXPECT_EQ(radio(QStringLiteral("Option1(%1)").arg(i))->isChecked(), i == 3);
    }
    EXPECT_TRUE(radio(u("Croissant"))->isChecked());
    EXPECT_EQ(radio(u("Desordre"))->text(), u("Dans le désordre"));
    // Option1(10) is the maximum 12; both values reach the settings before OK is clicked.
    radio(u("Option1(10)"))->click();
    radio(u("Desordre"))->click();
    EXPECT_EQ(settings().maxN, 12);
    EXPECT_TRUE(settings().shuffled);
    options->okButton()->click();
    QApplication::processEvents();
    ASSERT_FALSE(menu.isNull());

    // "Chiffres": the digits window, N lowered to 9, the shuffled file extension.
    menu->gameButton(DigitsGame)->click();
    QApplication::processEvents();
    auto* digits = findWindow<DigitGameWindow>();
    ASSERT_NE(digits, nullptr);
    // Opening the digits game lowers the stored maximum itself, from 12 to 9.
    EXPECT_EQ(settings().maxN, 9);
    EXPECT_EQ(digits->game().n(), 9);
    EXPECT_EQ(pim::app().currentExtension, u(".pmx"));
    digits->abandon();
    digits->menuButton()->click();
    QApplication::processEvents();
    menu = findWindow<pomiro::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->gameButton(CountingGame)->click();
    QApplication::processEvents();
    auto* counting = findWindow<CountGameWindow>();
    ASSERT_NE(counting, nullptr);
    // The counting game then plays at the 9 now stored.
    EXPECT_EQ(counting->game().n(), 9);
    EXPECT_EQ(pim::app().currentExtension, u(".pmd"));

    // Played to its end, one mistake: no reward, no sheet (the printer is off), back to the menu.
    answerTurn(counting, false);
    for (int t = 1; t < 15; ++t)
        answerTurn(counting, true);
    EXPECT_EQ(counting->endLabel()->text(), u("Fin de la partie"));
    // One mistake in fifteen turns scores 14, which is not a won game.
    EXPECT_EQ(counting->game().score(), 14);
    EXPECT_TRUE(programs.started().empty());
    EXPECT_TRUE(printer.documents().empty());
    counting->menuButton()->click();
    QApplication::processEvents();
    EXPECT_NE(findWindow<pomiro::MenuWindow>(), nullptr);
    EXPECT_EQ(findWindow<CountGameWindow>(), nullptr);
}
