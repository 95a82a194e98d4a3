// Pesolin: the draws of its five games (never equal columns when a column is the answer, four equal
// turns when "as many" is asked), the judging of one answer per turn, the correspondence after a
// mistake, the results sheet and the hand-off, and whole games through the windows.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "handoff.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <set>

using namespace pesolin;
using pim::test::findWindow;
using pim::test::u;

namespace {

// Installs a random source for the length of a scope.
class SourceScope {
public:
    // Installs s as the random source for the scope; the destructor sets the source back to
    // nullptr when the scope ends.
    explicit SourceScope(pim::RandomSource* s) { pim::setRandomSource(s); }
    ~SourceScope() { pim::setRandomSource(nullptr); }
};

using pim::test::draws;

// The four equal turns 1, 2, 3, 4, then the draws of one turn: the notion (when the game draws it),
// the quantity values a and b, the two picture kinds.
std::vector<double> gameScript(int kind, int notion, int a, int b) {
    // Values are drawn from 0 to 7 out of 8, and the first four draws pick turns 1 to 4 as the
    // equal turns. The mixed kinds then draw the notion from 2 or 3 choices; a and b go in as a -
    // 1 and b - 1, so a = 5 is the draw 4, and the kinds 0 and 5 follow.
    std::vector<double> v = draws({{0, 8}, {1, 8}, {2, 8}, {3, 8}});
    if (kind == PlusMoins)
        v.push_back(pim::valueFor(notion, 2));
    if (kind == TroisNotions)
        v.push_back(pim::valueFor(notion, 3));
    for (double d : draws({{a - 1, 8}, {b - 1, 8}, {0, 8}, {5, 8}}))
        v.push_back(d);
    return v;
}

}  // namespace

// ---- The rules ----

TEST(PesolinRules, KindsNotionTextsAndSounds) {
    // Each kind's notion text and instruction sound.
    struct Case { int kind; const char* notion; const char* sound; };
    const Case cases[] = {{PlusQue, "Plus que", "plus.wav"},
                          {MoinsQue, "Moins que", "moins.wav"},
                          {AutantQue, "Autant que", "autant.wav"},
                          {PlusMoins, "Plus que et moins que", "meli.wav"},
                          {TroisNotions, "Plus que, Moins que et Autant que", "meli2.wav"}};
    for (const Case& c : cases) {
        EXPECT_EQ(notionText(c.kind), u(c.notion));
        EXPECT_EQ(instructionSound(c.kind), u(c.sound));
    }
    // Kinds out of range are clamped: below the first gives PlusQue, above the last TroisNotions.
    EXPECT_EQ(validKind(-3), PlusQue);
    EXPECT_EQ(validKind(12), TroisNotions);
    // relation compares the left value against the right: 5 against 2 is Plus.
    EXPECT_EQ(relation(5, 2), Plus);
    EXPECT_EQ(relation(2, 5), Moins);
    EXPECT_EQ(relation(4, 4), Autant);
}

TEST(PesolinRules, EveryRewardStandsOutOnTheYellowCircle) {
    // A yellow star on the yellow circle all but disappears: each reward is ringed in a dark ink.
    registerPictures();
    for (int k = 0; k < kPictureKinds; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(pim::hasPicture(rewardPicture(k)));
        QImage img(60, 60, QImage::Format_ARGB32);
        img.fill(rewardGround());
        {
            QPainter p(&img);
            pim::drawPicture(p, rewardPicture(k), QRectF(0, 0, 60, 60));
        }
        // Counts the pixels whose gray is below 90; more than 80 of the 3600 must be dark.
        int dark = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                dark += qGray(img.pixel(x, y)) < 90;
        EXPECT_GT(dark, 80);
        // The outline stays inside the place: its border keeps the ground.
        for (int i = 0; i < 60; ++i) {
            EXPECT_EQ(QColor(img.pixel(i, 0)), rewardGround());
            EXPECT_EQ(QColor(img.pixel(0, i)), rewardGround());
        }
    }
}

// 40 seeds for each of the three kinds that answer with a column: no turn may show equal values or
// equal picture kinds, and the expected column must fit the notion.
TEST(PesolinRules, AColumnAnswerNeverShowsEqualColumnsAndTwoKindsOfPictures) {
    for (int kind : {PlusQue, MoinsQue, PlusMoins}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            pim::SeededRandom r(seed);
            SourceScope scope(&r);
            Game g(kind);
            g.start();
            while (g.nextTurn()) {
                const Turn& t = g.turn();
                ASSERT_EQ(t.mode, ColumnMode);
                ASSERT_NE(t.a, t.b) << "kind " << kind << " seed " << seed;
                ASSERT_TRUE(t.a >= 1 && t.a <= 8 && t.b >= 1 && t.b <= 8);
                ASSERT_NE(t.leftKind, t.rightKind);
                ASSERT_TRUE(t.leftKind >= 0 && t.leftKind < 8 && t.rightKind >= 0 && t.rightKind < 8);
                if (kind == PlusQue) {
                    ASSERT_EQ(t.notion, Plus);
                }
                if (kind == MoinsQue) {
                    ASSERT_EQ(t.notion, Moins);
                }
                // The expected column is the one with more (or fewer) pictures.
                const int col = g.expected().value;
                const int mine = col == 0 ? t.a : t.b, other = col == 0 ? t.b : t.a;
                ASSERT_EQ(relation(mine, other), t.notion);
            }
            // After the last turn nextTurn fails and the turn number stands at kTurns + 1.
            EXPECT_EQ(g.turnNumber(), kTurns + 1);
        }
    }
    // Equal draws are drawn again: 4 and 4, then 4 and 6.
    pim::ScriptedRandom r(draws({{0, 8}, {1, 8}, {2, 8}, {3, 8}, {3, 8}, {3, 8}, {3, 8}, {5, 8}, {2, 8}, {2, 8}, {4, 8}}));
    SourceScope scope(&r);
    Game g(PlusQue);
    g.start();
    ASSERT_TRUE(g.nextTurn());
    EXPECT_EQ(g.turn().a, 4);
    EXPECT_EQ(g.turn().b, 6);
    EXPECT_EQ(g.turn().leftKind, 2);
    EXPECT_EQ(g.turn().rightKind, 4);   // 2 drawn again
}

TEST(PesolinRules, AsManyGamesHaveFourEqualTurnsAndOuiIsRightOnlyForEqualColumns) {
    // For both as-many kinds: four distinct equal turns within the game, and at least four turns
    // with equal columns, since other turns may draw equal values too.
    for (int kind : {AutantQue, TroisNotions}) {
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            pim::SeededRandom r(seed);
            SourceScope scope(&r);
            Game g(kind);
            g.start();
            const auto eq = g.equalTurns();
            EXPECT_EQ(std::set<int>(eq.begin(), eq.end()).size(), 4u);
            for (int t : eq)
                EXPECT_TRUE(t >= 1 && t <= kTurns);
            int equal = 0;
            while (g.nextTurn()) {
                const Turn& t = g.turn();
                if (g.isEqualTurn(g.turnNumber())) {
                    ASSERT_EQ(t.a, t.b);
                }
                equal += t.a == t.b;
                if (kind == AutantQue) {
                    ASSERT_EQ(t.mode, YesNoMode);
                    // Alternate the answers: yes is right exactly when the columns are equal.
                    const bool yes = g.turnNumber() % 2 == 0;
                    const auto o = g.answer(Answer::yesNo(yes));
                    ASSERT_EQ(o == Game::Outcome::Right, yes == (t.a == t.b));
                    // A yes/no answer leaves the record's answer text empty.
                    EXPECT_TRUE(g.records()[size_t(g.turnNumber() - 1)].answer.isEmpty());
                } else {
                    ASSERT_EQ(t.mode, IconMode);
                    // In an icon turn the expected icon is the relation of the left column to the
                    // right.
                    ASSERT_EQ(g.expected().value, relation(t.a, t.b));
                }
            }
            EXPECT_GE(equal, 4);
        }
    }
    // On an equal turn the left column takes the right one's value: 6 and 3 drawn, 3 and 3 shown.
    pim::ScriptedRandom r(gameScript(AutantQue, Autant, 6, 3));
    SourceScope scope(&r);
    Game g(AutantQue);
    g.start();
    ASSERT_TRUE(g.isEqualTurn(1));
    ASSERT_TRUE(g.nextTurn());
    EXPECT_EQ(g.turn().a, 3);
    EXPECT_EQ(g.turn().b, 3);
    EXPECT_EQ(g.answer(Answer::yesNo(true)), Game::Outcome::Right);
}

TEST(PesolinRules, EachAnswerIsJudgedRecordedAndGivesItsCorrespondenceRows) {
    struct Case {
        int kind, notion, a, b;
        Answer answer;
        bool right;
        const char* asked;
        const char* text;
        int lastRow;
    };
    // The last row is the value of the column that fits the notion, the left one when as many is
    // asked: Moins que with 5 and 2 gives 2, Plus que with 3 and 7 gives 7.
    const Case cases[] = {
        {PlusQue, Plus, 5, 2, Answer::column(0), true, "Plus que", "plus", 5},
        {PlusQue, Plus, 5, 2, Answer::column(1), false, "Plus que", "moins", 5},
        {MoinsQue, Moins, 5, 2, Answer::column(0), false, "Moins que", "plus", 2},
        {PlusMoins, Moins, 3, 7, Answer::column(0), true, "Moins que", "moins", 3},
        {PlusMoins, Plus, 3, 7, Answer::column(0), false, "Plus que", "moins", 7},
        {AutantQue, Autant, 6, 2, Answer::yesNo(false), true, "Autant que", "", 6},
        {AutantQue, Autant, 6, 2, Answer::yesNo(true), false, "Autant que", "", 6},
        {TroisNotions, Moins, 2, 6, Answer::icon(Moins), true, "Moins que", "moins", 2},
        {TroisNotions, Plus, 7, 3, Answer::icon(Autant), false, "Plus que", "autant", 7},
    };
    for (const Case& c : cases) {
        // The equal turns are 5 to 8, so turn 1 keeps the case's values.
        std::vector<double> v = draws({{4, 8}, {5, 8}, {6, 8}, {7, 8}});
        const auto turn = gameScript(c.kind, c.notion, c.a, c.b);
        // The turn's own draws follow, skipping gameScript's four equal-turn draws.
        v.insert(v.end(), turn.begin() + 4, turn.end());
        pim::ScriptedRandom r(v);
        SourceScope scope(&r);
        Game h(c.kind);
        h.start();
        ASSERT_TRUE(h.nextTurn());
        ASSERT_EQ(h.turn().a, c.a);
        ASSERT_EQ(h.turn().b, c.b);
        ASSERT_EQ(h.turn().notion, c.notion);
        EXPECT_EQ(h.answer(c.answer), c.right ? Game::Outcome::Right : Game::Outcome::Wrong) << c.asked << c.text;
        EXPECT_EQ(h.successes(), c.right ? 1 : 0);
        const TurnRecord& rec = h.records()[0];
        EXPECT_EQ(rec.asked, u(c.asked));
        EXPECT_EQ(rec.answer, u(c.text));
        EXPECT_EQ(rec.result, c.right ? u("bravo") : u("erreur"));
        EXPECT_EQ(h.lastLineRow(), c.lastRow);
    }
}

TEST(PesolinRules, OneAnswerPerTurnSoEightIsReachedOnlyWithoutAMistake) {
    // Seed 7 for the whole test; the second game w draws from it too, as the scope lasts to the
    // end.
    pim::SeededRandom r(7);
    SourceScope scope(&r);
    Game g(TroisNotions);
    g.start();
    while (g.nextTurn()) {
        const int right = g.expected().value;
        // A wrong icon first, then the right one, then every icon again: only the first counts.
        ASSERT_EQ(g.answer(Answer::icon((right + 1) % 3)), Game::Outcome::Wrong);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(g.answer(Answer::icon(k)), Game::Outcome::Ignored);
        // An answer of another mode is never taken.
        EXPECT_EQ(g.answer(Answer::column(0)), Game::Outcome::Ignored);
    }
    EXPECT_EQ(g.successes(), 0);
    EXPECT_FALSE(g.won());

    // Answering the expected answer in each turn gives kTurns successes and a win; a second answer
    // in a turn is ignored, as is any answer after the last turn.
    Game w(PlusQue);
    w.start();
    while (w.nextTurn()) {
        EXPECT_EQ(w.answer(w.expected()), Game::Outcome::Right);
        EXPECT_EQ(w.answer(w.expected()), Game::Outcome::Ignored);
    }
    EXPECT_EQ(w.successes(), kTurns);
    EXPECT_TRUE(w.won());
    EXPECT_FALSE(w.nextTurn());
    EXPECT_EQ(w.answer(Answer::column(0)), Game::Outcome::Ignored);
}

TEST(PesolinRules, TheResultsSheetLineByLineAndTheHandOffRecord) {
    // The sheet data: turns 1 and 8 right, the six between them wrong, two successes.
    SheetData d;
    d.pupil.name = u("Léo");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(14, 5, 9));
    d.kind = TroisNotions;
    d.successes = 2;
    for (int i = 0; i < kTurns; ++i)
        d.records[size_t(i)] = TurnRecord{u("Plus que"), u("moins"), u("erreur")};
    d.records[0] = TurnRecord{u("Autant que"), u("autant"), u("bravo")};
    d.records[7] = TurnRecord{u("Moins que"), u("moins"), u("bravo")};
    const pim::PrintDocument doc = resultsSheet(d);
    // A rule of 38 dashes separates the header and each record.
    const QString rule(38, QLatin1Char('-'));
    QStringList expected = {QString(),
                            u("Léo                         05 mars 2004"),
                            u("14:05:09"),
                            QString(),
                            u("Mathématiques: Pesolin "),
                            QString(),
                            QString(),
                            u("Compétence visée : Comparer des collections"),
                            u("Notion(s) travaillée(s) : Plus que, Moins que et Autant que"),
                            QString(),
                            QString(),
                            QString(),
                            rule,
                            u("Consigne      Réponse       Evaluation"),
                            rule,
                            u("Autant que    autant        bravo"),
                            rule};
    for (int i = 1; i < 7; ++i)
        expected << u("Plus que      moins         erreur") << rule;
    // Two successes give a line of two stars between dashed lines, before the score.
    expected << u("Moins que     moins         bravo") << rule << QString() << u("--------") << u("**") << QString()
             << u("--------") << QString() << u("tu as réussi 2 fois sur 8.");
    EXPECT_EQ(doc.lines(), expected);
    ASSERT_FALSE(doc.items().empty());
    EXPECT_EQ(doc.items().front().family, u("MS Sans Serif"));
    EXPECT_EQ(doc.items().front().pointSize, 12);

    EXPECT_EQ(sheetDate(QDate(2004, 12, 25)), u("25 décembre 2004"));

    // The hand-off record for PlusMoins, with a name and printer option 6, compared as exact bytes
    // ending in CR LF.
    pim::HandOff h = handOff(PlusMoins);
    h.name = u("Léo");
    h.printerOption = 6;
    EXPECT_EQ(pim::handOffLine(h),
              QByteArray("\"L\xE9o\",\"Math\xE9matiques: \",\"Pesolin\",\"Comparer des collections\","
                         "\"Notion(s) travaill\xE9" "e(s) : Plus que et moins que\",,6,0,,\r\n"));
}

// ---- The windows ----

namespace {

// Runs the activity with its menu window, its game window and its pictures.
class PesolinTest : public pim::test::ActivityTest {
protected:
    PesolinTest()
        : ActivityTest({QStringLiteral("pesolin"), [] { return new pesolin::MenuWindow; },
                        [] { return new pesolin::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // Each test starts from the default program choice, so the menu checks Plus que / Moins
        // que.
        choice() = ProgramChoice{};
    }

    // Stores the kind and opens the game window as the menu would, returning it.
    GameWindow* openGame(int kind) {
        choice().gameKind = kind;
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }

    // Gives the turn's answer through the window's controls: right, or the first wrong one.
    static void answer(GameWindow* w, bool right) {
        const Turn& t = w->game().turn();
        const Answer e = w->game().expected();
        switch (t.mode) {
        // Place 0 of a column answers for it: the expected column, or the other one, 1 - e.value.
        case ColumnMode: w->pictureAt(right ? e.value : 1 - e.value, 0)->click(); break;
        // An expected value of 1 means yes; right picks the matching button, wrong the other.
        case YesNoMode: ((e.value == 1) == right ? w->ouiButton() : w->nonButton())->click(); break;
        // The wrong icon is the next one round, modulo 3.
        default: w->choiceIcon(right ? e.value : (e.value + 1) % 3)->click(); break;
        }
    }

    // Visible relative to its window, so the check holds whether or not the window is on screen.
    static bool visible(QWidget* w) { return w->isVisibleTo(w->window()); }
};

}  // namespace

// Every sound name must exist under sonpeso, and the beep file at the top level.
TEST_F(PesolinTest, EverySoundTheProgramPlaysIsInstalled) {
    QStringList files;
    for (const QString& s : allSounds())
        files << QStringLiteral("sonpeso/") + s;
    files << QStringLiteral("bip.wav");
    EXPECT_TRUE(pim::test::missingInstalledFiles(files).isEmpty()) << pim::test::missingInstalledFiles(files).join(u(", ")).toStdString();
}

TEST_F(PesolinTest, ADrivenGameOfTheThreeNotionsFromTheMenuToTheReward) {
    choice().gameKind = TroisNotions;
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Pesolin"));
    EXPECT_TRUE(menu->troisNotionsOption()->isChecked()) << "the kind of the last game is selected";
    EXPECT_FALSE(visible(menu->mixedFrame()));
    menu->gameButton(3)->click();
    EXPECT_TRUE(visible(menu->mixedFrame()));
    EXPECT_EQ(menu->mixedFrame()->title(), u("Cliquer sur votre choix"));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(visible(menu->gameButton(i)));

    pim::app().printerOption = 6;
    // 26 letters is too long: a message follows and the name is asked again, three dialogs in all.
    dialogs.expectInput(QString(26, QLatin1Char('a')));   // too long: asked again, saying why
    dialogs.expectMessage();
    dialogs.expectInput(u("Léo"));
    menu->okButton()->click();
    QApplication::processEvents();
    auto* w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].text, u("Ecris ton prénom:"));
    EXPECT_EQ(dialogs.shown()[0].title, u("Bonjour !"));
    EXPECT_EQ(w->windowTitle(), u("Bonjour Léo"));
    EXPECT_EQ(w->game().kind(), TroisNotions);
    // The three-notion game plays its instruction sound once on opening.
    EXPECT_EQ(sound.fileNames(), QStringList{u("meli2.wav")});
    EXPECT_FALSE(w->ear()->isEnabled());
    EXPECT_EQ(w->minson()->interval(), 4000);

    for (int turn = 1; turn <= kTurns; ++turn) {
        ASSERT_EQ(w->game().turnNumber(), turn);
        const Turn& t = w->game().turn();
        // A value of a shows a + 1 pictures.
        EXPECT_EQ(w->shownPictures(0), t.a + 1);
        EXPECT_EQ(w->shownPictures(1), t.b + 1);
        EXPECT_TRUE(visible(w->columnFrame(0))) << "the question is about the left column";
        EXPECT_FALSE(visible(w->columnFrame(1)));
        EXPECT_TRUE(visible(w->questionMark()));
        for (int k = 0; k < 3; ++k)
            EXPECT_TRUE(visible(w->choiceIcon(k)) && w->choiceIcon(k)->isEnabled());
        EXPECT_FALSE(w->column(0)->isEnabled());
        EXPECT_FALSE(visible(w->ouiButton()));
        const int a = t.a;
        answer(w, true);
        EXPECT_FALSE(visible(w->questionMark()));
        EXPECT_TRUE(visible(w->face(1)));
        // The reward of turn n goes to place n - 1 and shows the picture for that turn's a.
        EXPECT_EQ(w->rewardPlace(turn - 1)->pictureName(), rewardPicture(a));
        EXPECT_TRUE(w->minut()->isActive());
        EXPECT_EQ(w->minut()->interval(), 2000);
        // Firing the timer ends the pause; after the last turn it ends the game.
        EXPECT_TRUE(w->minut()->fire());
    }
    EXPECT_TRUE(w->over());
    EXPECT_TRUE(visible(w->rejouerButton()));
    EXPECT_TRUE(visible(w->menuButton()));
    EXPECT_FALSE(visible(w->questionMark()));
    EXPECT_FALSE(w->abandonButton()->isEnabled());
    // "Abandonner" stays in sight after the game, only disabled.
    EXPECT_TRUE(visible(w->abandonButton()));
    EXPECT_EQ(w->abandonButton()->text(), u("Abandonner"));
    EXPECT_EQ(w->abandonButton()->font().family(), u("DejaVu Sans"));
    EXPECT_TRUE(w->abandonButton()->font().bold());
    // A full score hands off to another program and writes the record, but prints no sheet.
    EXPECT_TRUE(printer.documents().empty()) << "eight out of eight hands off and prints nothing";
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_EQ(pim::test::readBytes(iniPath()),
              QByteArray("\"L\xE9o\",\"Math\xE9matiques: \",\"Pesolin\",\"Comparer des collections\","
                         "\"Notion(s) travaill\xE9" "e(s) : Plus que, Moins que et Autant que\",,6,,,\r\n"));
    // No further timer or click hands off again.
    for (pim::WindowTimer* t : w->findChildren<pim::WindowTimer*>())
        t->fire();
    w->choiceIcon(0)->click();
    EXPECT_EQ(programs.started().size(), 1u);

    // Back at the menu, the last game's kind stays checked.
    w->menuButton()->click();
    QApplication::processEvents();
    auto* back = findWindow<MenuWindow>();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->troisNotionsOption()->isChecked());
}

TEST_F(PesolinTest, PlusQueWithMistakesPrintsTheSheetAndADoubleClickCountsOnce) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Anna"));
    // With printing on and a name given, this game's mistakes end in a printed sheet.
    GameWindow* w = openGame(PlusQue);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(visible(w->choiceIcon(0)));
    EXPECT_FALSE(visible(w->ouiButton()));
    for (int turn = 1; turn <= kTurns; ++turn) {
        const Turn t = w->game().turn();
        ASSERT_NE(t.a, t.b) << "Plus que never shows equal columns";
        EXPECT_EQ(w->shownPictures(0) == w->shownPictures(1), false);
        EXPECT_EQ(w->notionIcon()->pictureName(), notionPicture(Plus));
        const Answer e = w->game().expected();
        // Odd turns are answered right, with a double click, and even turns wrong, so 4 of 8 are
        // right.
        if (turn % 2 == 1) {
            // A double click on the right column's first picture, as it arrives: a press and a
            // release, then the second press as a double click and its release.
            QTest::mouseClick(w->pictureAt(e.value, 0), Qt::LeftButton);
            QTest::mouseDClick(w->pictureAt(e.value, 0), Qt::LeftButton);
            // The double click counts once: successes are 1 after turn 1 and 2 after turn 3.
            EXPECT_EQ(w->game().successes(), (turn + 1) / 2);
            EXPECT_FALSE(w->column(0)->isEnabled());
            EXPECT_FALSE(w->pictureAt(e.value, 0)->isEnabled());
            // Emitting the frame's signal directly, once the turn is decided, leaves the score as
            // it was.
            w->column(e.value)->clicked();   // a late click on the frame: the turn is decided
            EXPECT_EQ(w->game().successes(), (turn + 1) / 2);
            EXPECT_TRUE(w->minut()->fire());
            continue;
        }
        beeper.clear();
        w->column(1 - e.value)->clicked();
        EXPECT_TRUE(visible(w->face(0)));
        EXPECT_EQ(beeper.beeps(), 5);
        // The lines run up to the value of the expected column.
        const int last = e.value == 0 ? t.a : t.b;
        for (int i = 0; i < kPlaces; ++i)
            EXPECT_EQ(visible(w->line(i)), i <= last) << "row " << i << " of " << last;
        EXPECT_TRUE(visible(w->columnFrame(e.value)));
        EXPECT_FALSE(visible(w->columnFrame(1 - e.value)));
        EXPECT_EQ(w->minut()->interval(), 5000);
        EXPECT_TRUE(w->minut()->fire());
        // Before the next turn the lines are gone again.
        if (turn < kTurns) {
            for (int i = 0; i < kPlaces; ++i)
                EXPECT_FALSE(visible(w->line(i)));
        }
    }
    EXPECT_TRUE(w->over());
    EXPECT_TRUE(programs.started().empty());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    // Four stars and four records of each kind mark the four right answers.
    EXPECT_TRUE(lines.contains(u("tu as réussi 4 fois sur 8."))) << lines.join(u("\n")).toStdString();
    EXPECT_TRUE(lines.contains(u("****")));
    EXPECT_TRUE(lines[1].startsWith(u("Anna")));
    EXPECT_EQ(lines.count(u("Plus que      plus          bravo")), 4);
    EXPECT_EQ(lines.count(u("Plus que      moins         erreur")), 4);
}

TEST_F(PesolinTest, AutantQueAsksOuiOrNonAndAMistakeDrawsTheLinesOfTheLeftColumn) {
    GameWindow* w = openGame(AutantQue);
    ASSERT_NE(w, nullptr);
    int equal = 0;
    for (int turn = 1; turn <= kTurns; ++turn) {
        const Turn t = w->game().turn();
        equal += t.a == t.b;
        EXPECT_TRUE(visible(w->ouiButton()) && visible(w->nonButton()));
        EXPECT_FALSE(w->column(0)->isEnabled());
        EXPECT_EQ(w->notionIcon()->pictureName(), notionPicture(Autant));
        // Every answer is wrong here, so each turn draws the lines up to the left column's value
        // and frames neither column.
        answer(w, false);
        EXPECT_FALSE(visible(w->ouiButton()));
        EXPECT_FALSE(visible(w->nonButton()));
        for (int i = 0; i < kPlaces; ++i)
            EXPECT_EQ(visible(w->line(i)), i <= t.a);
        EXPECT_FALSE(visible(w->columnFrame(0)));
        EXPECT_FALSE(visible(w->columnFrame(1)));
        w->minut()->fire();
    }
    EXPECT_GE(equal, 4);
    EXPECT_EQ(w->game().successes(), 0);
    // The printer option is left off here, and with no success no program starts.
    EXPECT_TRUE(printer.documents().empty()) << "the printer option is off";
    EXPECT_TRUE(programs.started().empty());
}

TEST_F(PesolinTest, AWrongNotionShowsTheHandAndTheIconsNoLongerAnswer) {
    GameWindow* w = openGame(TroisNotions);
    ASSERT_NE(w, nullptr);
    const int right = w->game().expected().value;
    beeper.clear();
    answer(w, false);
    // Five beeps for the mistake and one for the hand.
    EXPECT_EQ(beeper.beeps(), 6);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(visible(w->hand(k)), k == right);
        EXPECT_TRUE(visible(w->choiceIcon(k)));
        EXPECT_FALSE(w->choiceIcon(k)->isEnabled());
    }
    // The right icon after the mistake: nothing changes (before, it scored a turn already lost).
    w->iconClicked(right);
    EXPECT_EQ(w->game().successes(), 0);
    EXPECT_EQ(w->game().records()[0].result, u("erreur"));
    EXPECT_EQ(w->minut()->interval(), 5000);
    w->minut()->fire();
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(visible(w->hand(k)));
    // The next turn enables the icons again and hides the hand.
    EXPECT_TRUE(w->choiceIcon(0)->isEnabled());
}

TEST_F(PesolinTest, AnAbandonStopsTheTimerAndTheIconsAndRecordsNothing) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léo"));
    GameWindow* w = openGame(TroisNotions);
    ASSERT_NE(w, nullptr);
    for (int turn = 0; turn < 7; ++turn) {
        answer(w, true);
        w->minut()->fire();
    }
    answer(w, true);   // the eighth right answer, then "Abandonner" during the pause
    // The pause after the eighth right answer is running; Abandonner stops it, so the game never
    // reaches its end with eight successes.
    ASSERT_TRUE(w->minut()->isActive());
    w->abandonButton()->click();
    EXPECT_FALSE(w->minut()->isActive());
    EXPECT_FALSE(w->abandonButton()->isEnabled());
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(w->choiceIcon(k)->isEnabled());
        w->iconClicked(k);
    }
    // Firing any timer left now must not start a turn or hand off.
    for (pim::WindowTimer* t : w->findChildren<pim::WindowTimer*>())
        t->fire();
    EXPECT_TRUE(visible(w->rejouerButton()));
    EXPECT_TRUE(programs.started().empty());
    EXPECT_TRUE(printer.documents().empty());
    // Nothing was recorded: no program, no sheet, no hand-off file.
    EXPECT_FALSE(QFile::exists(iniPath()));

    // "&Rejouer" with an empty first name: the game is abandoned at once, nothing drawn.
    dialogs.expectInput(QString());
    w->rejouerButton()->click();
    EXPECT_TRUE(w->over());
    // The name is asked before the first turn is drawn, so the turn number stays 0.
    EXPECT_EQ(w->game().turnNumber(), 0);
    EXPECT_EQ(w->shownPictures(0), 0);
    EXPECT_EQ(w->rewardPlace(0)->pictureName(), blankPicture());
    EXPECT_TRUE(visible(w->rejouerButton()));
    EXPECT_FALSE(w->choiceIcon(0)->isEnabled());
    EXPECT_TRUE(programs.started().empty());
    EXPECT_TRUE(printer.documents().empty());

    // "&Rejouer" again: a new game, its first turn.
    dialogs.expectInput(u("Léo"));
    w->rejouerButton()->click();
    EXPECT_FALSE(w->over());
    EXPECT_EQ(w->game().turnNumber(), 1);
    EXPECT_FALSE(visible(w->rejouerButton()));
    EXPECT_TRUE(w->abandonButton()->isEnabled());
}

TEST_F(PesolinTest, TheMenuOpensEachGameAndShowsItsRules) {
    struct Case { int button; int kind; };
    // Buttons 0 to 2 open the kind of their index; the default choice keeps Plus que / Moins que
    // checked on each return.
    for (const Case c : {Case{0, PlusQue}, Case{1, MoinsQue}, Case{2, AutantQue}}) {
        pim::openMenuWindow();
        auto* menu = findWindow<MenuWindow>();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->plusMoinsOption()->isChecked());
        menu->gameButton(c.button)->click();
        QApplication::processEvents();
        auto* w = findWindow<GameWindow>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->game().kind(), c.kind);
        EXPECT_EQ(w->windowTitle(), u("Pesolin"));
        EXPECT_EQ(w->instructionSound(), instructionSound(c.kind));
        w->abandonButton()->click();
        w->menuButton()->click();
        QApplication::processEvents();
    }
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->gameButton(3)->click();
    menu->okButton()->click();   // "Plus que / Moins que" by default
    QApplication::processEvents();
    auto* w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->game().kind(), PlusMoins);
    EXPECT_EQ(w->instructionSound(), u("meli.wav"));
    w->abandonButton()->click();
    w->menuButton()->click();
    QApplication::processEvents();

    menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // The settings caption comes from menuBarOptions.
    EXPECT_EQ(menu->action(QStringLiteral("Parametres"))->text(), u("&Paramétrer le jeu"));
    menu->action(QStringLiteral("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    const QStringList texts = rules->page()->texts();
    // The rules page must hold each of these lines.
    for (const char* t : {"Compétences visées :", "Comparer des collections", "Comprendre et exécuter une consigne codée",
                          "Trouver la collection correspondant à la consigne affichée",
                          "Cliquer sur la collection choisie",
                          "L'ordinateur corrigera et réalisera une correspondance terme à terme", "en cas d'erreur"})
        EXPECT_TRUE(texts.contains(u(t))) << t;
}
