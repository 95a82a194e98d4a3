// Guettal: the number of drawings asked by hand, the rows drawn in each game, the judging of the answer
// slots, the level proposed from a pupil's successes, the hand-off and the results sheet; then the games
// played through the windows, from the menu to the reward, the sheet or an abandon.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "doubles.h"
#include "evaluation_files.h"
#include "handoff.h"
#include "pictures/catalogue.h"
#include "random.h"
#include "units.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <set>

using namespace guettal;
using pim::test::findWindow;
using pim::test::readBytes;
using pim::test::ShownBox;
using pim::test::u;

namespace {

using pim::test::draws;

// Runs each test against the shell with the guettal menu and game window makers and the picture
// registration.
class GuettalTest : public pim::test::ActivityTest {
protected:
    GuettalTest()
        : ActivityTest({QStringLiteral("guettal"), [] { return new guettal::MenuWindow; },
                        [] { return new guettal::GameWindow; }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // The choice is shared by all windows, so it is reset to keep one test's game, set or
        // askCount from carrying into the next.
        choice() = ProgramChoice{};
    }

    // The game window as the menu opens it after its two steps; the count is typed in the box, then
    // the first name when one is given.
    GameWindow* openGame(int game, int set, const QString& count, const QString& firstName = {}) {
        choice().game = game;
        choice().gameName = menuGameName(game);
        choice().set = set;
        choice().askCount = true;
        dialogs.expectInput(count);
        // With no first name given, only the count is queued.
        if (!firstName.isEmpty())
            dialogs.expectInput(firstName);
        // Opens the game window straight away, without the menu; the window then takes the count
        // and the name from the queued inputs.
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }

    // Covers all five turn timers; an ended or abandoned game must leave none of them running.
    static bool anyGameTimerActive(GameWindow* w) {
        for (pim::WindowTimer* t : {w->fla2(), w->fla3(), w->minuterie1(), w->minuterie2(), w->minuterie3()})
            if (t->isActive())
                return true;
        return false;
    }

    // The five blinks of the red frame, then the display phase up to the answers.
    static void runToAnswers(GameWindow* w) {
        // Each blink is a fla2 firing, which fills the frame red, followed by a fla3 firing. An
        // ASSERT here only leaves this helper, so the calling test goes on and its later checks
        // fail as well.
        for (int b = 0; b < kBlinks; ++b) {
            ASSERT_TRUE(w->fla2()->fire()) << b;
            EXPECT_EQ(w->redFrame()->fill(), QColor(255, 0, 0));
            ASSERT_TRUE(w->fla3()->fire()) << b;
        }
        EXPECT_FALSE(w->redFrame()->isVisible());
        // The hidden pictures show one model per minuterie3 firing, so there are as many firings
        // as drawings.
        if (w->game().game() == HiddenPictures) {
            for (int i = 0; i < w->game().count(); ++i)
                ASSERT_TRUE(w->minuterie3()->fire()) << i;
        }
        // Kim's game waits for a single minuterie2 firing, which erases a model; the sequence goes
        // straight to the answers.
        if (w->game().game() == Kim) {
            ASSERT_TRUE(w->minuterie2()->fire());
        }
        ASSERT_EQ(w->game().phase(), Game::Phase::Answering);
    }

    // Clicks the models of the row in order (Kim's game: the erased one).
    static void answerRight(GameWindow* w) {
        // Choice picture j is drawing j, so clicking the erased slot's model is the right answer
        // in Kim's game.
        if (w->game().game() == Kim) {
            w->choicePicture(w->game().model(w->game().erasedSlot()))->click();
            return;
        }
        // Slots are answered in order, so a drawing that repeats in the row is clicked once for
        // each slot it holds.
        for (int i = 0; i < w->game().count(); ++i)
            w->choicePicture(w->game().model(i))->click();
    }

    // A drawing of the set that is not the model of slot i.
    static int otherDrawing(GameWindow* w, int i) {
        // Takes the next drawing, or the one before at the end of the set. For example, model 5
        // gives 6, and the set's last drawing gives the one before it.
        const int m = w->game().model(i);
        return m == lastDrawing(w->game().set()) ? m - 1 : m + 1;
    }

    static void playTurn(GameWindow* w, bool right) {
        runToAnswers(w);
        if (right) {
            answerRight(w);
        } else {
            // A lost turn: in Kim's game a wrong drawing goes into the erased slot. In the other
            // games slot 0 is wrong and every later slot is right, so one wrong slot is enough to
            // lose the turn.
            const int slot = w->game().game() == Kim ? w->game().erasedSlot() : 0;
            w->choicePicture(otherDrawing(w, slot))->click();
            for (int i = 1; i < w->game().count() && w->game().game() != Kim; ++i)
                w->choicePicture(w->game().model(i))->click();
        }
        // Once the last slot is answered the turn is judged and the 4000 ms pause after the check
        // starts; firing it moves on to the next turn or to the end of the game.
        ASSERT_EQ(w->game().phase(), Game::Phase::Judged);
        ASSERT_TRUE(w->minuterie1()->isActive());
        EXPECT_EQ(w->minuterie1()->interval(), 4000);
        w->minuterie1()->fire();
    }
};

}  // namespace

// ---- The rules ----

TEST(GuettalRules, TheNumberOfDrawingsIsReadAsANumberThenBounded) {
    // A refused answer always carries a count of 0.
    struct Case { const char* typed; int game; CountAnswer::Verdict verdict; int count; };
    // Worked readings: "  3 dessins" skips the spaces and stops at the text, giving 3. "4,5" and
    // "4.9" keep their integer part, 4. Empty text and "deux" give TooSmall. "5" and "1e1" are
    // above the accepted 4, so they are TooBig.
    const Case cases[] = {
        {"0", Sequence, CountAnswer::TooSmall, 0},
        {"5", Sequence, CountAnswer::TooBig, 0},
        {"", HiddenPictures, CountAnswer::TooSmall, 0},
        {"deux", Sequence, CountAnswer::TooSmall, 0},
        {"-1", Sequence, CountAnswer::TooSmall, 0},
        {"1", Sequence, CountAnswer::Accepted, 1},
        {"4", HiddenPictures, CountAnswer::Accepted, 4},
        {"1", Kim, CountAnswer::TooSmall, 0},
        {"2", Kim, CountAnswer::Accepted, 2},
        {"1.9", Kim, CountAnswer::TooSmall, 0},        // its integer part, 1, is below Kim's minimum
        {"2.5", Sequence, CountAnswer::Accepted, 2},
        {"4.9", Kim, CountAnswer::Accepted, 4},
        {"4,5", Sequence, CountAnswer::Accepted, 4},   // read up to the comma
        {"  3 dessins", Sequence, CountAnswer::Accepted, 3},
        {"0.5", Sequence, CountAnswer::TooSmall, 0},
        {"1e1", Sequence, CountAnswer::TooBig, 0},
    };
    for (const Case& c : cases) {
        const CountAnswer a = judgeCount(u(c.typed), c.game);
        EXPECT_EQ(a.verdict, c.verdict) << c.typed << " game " << c.game;
        EXPECT_EQ(a.count, c.count) << c.typed << " game " << c.game;
    }
    // The lower bound depends on the game: Kim's game needs at least two drawings, so one can be
    // erased and looked for.
    EXPECT_EQ(minimumCount(Kim), 2);
    EXPECT_EQ(minimumCount(Sequence), 1);
    EXPECT_EQ(minimumCount(HiddenPictures), 1);
}

TEST(GuettalRules, TheLevelTableNamesAndSounds) {
    // Levels by success count: 0–5 are the sequence (counts 1, 2, 3, 3, 4, 4), 6–9 Kim's game and
    // 10–15 the hidden pictures. Values past either end give the first or last row. 2.9 gives row
    // 2 (very different, 3), not row 3 (orientation), so the value is truncated, not rounded.
    struct Case { double successes; int game, set, count; };
    const Case cases[] = {
        {0, Sequence, VeryDifferent, 1}, {1, Sequence, VeryDifferent, 2}, {2, Sequence, VeryDifferent, 3},
        {3, Sequence, Orientation, 3},   {4, Sequence, VeryDifferent, 4}, {5, Sequence, Orientation, 4},
        {6, Kim, VeryDifferent, 3},      {7, Kim, Orientation, 3},        {8, Kim, VeryDifferent, 4},
        {9, Kim, Orientation, 4},        {10, HiddenPictures, VeryDifferent, 2}, {11, HiddenPictures, Orientation, 2},
        {12, HiddenPictures, VeryDifferent, 3}, {13, HiddenPictures, Orientation, 3},
        {14, HiddenPictures, VeryDifferent, 4}, {15, HiddenPictures, Orientation, 4},
        {20, HiddenPictures, Orientation, 4},   {-3, Sequence, VeryDifferent, 1},   // out of range: brought in
        {2.9, Sequence, VeryDifferent, 3},
    };
    for (const Case& c : cases) {
        const Level l = levelFor(c.successes);
        EXPECT_EQ(l.game, c.game) << c.successes;
        EXPECT_EQ(l.set, c.set) << c.successes;
        EXPECT_EQ(l.count, c.count) << c.successes;
    }
    // The menu name and the record name differ only in the capital letter.
    EXPECT_EQ(menuGameName(Sequence), u("la suite"));
    EXPECT_EQ(recordGameName(Sequence), u("la Suite"));
    EXPECT_EQ(menuGameName(Kim), u("Kim"));
    EXPECT_EQ(recordGameName(HiddenPictures), u("Cache dessins"));
    // The hidden pictures and the sequence have a sound of their own for a single drawing; Kim's
    // game, which needs at least two, has one sound.
    EXPECT_EQ(instructionSound(HiddenPictures, 1), u("cache1.wav"));
    EXPECT_EQ(instructionSound(HiddenPictures, 3), u("cache.wav"));
    EXPECT_EQ(instructionSound(Kim, 2), u("kim.wav"));
    EXPECT_EQ(instructionSound(Sequence, 1), u("suite1.wav"));
    EXPECT_EQ(instructionSound(Sequence, 4), u("suite.wav"));
    EXPECT_EQ(difficultyText(VeryDifferent), u("avec des dessins très différents."));
    EXPECT_EQ(difficultyText(Orientation), u("sur l'orientation d'un dessin."));
}

TEST(GuettalRules, RowsAreDrawnInTheSetKimsAllDifferent) {
    // Kim's game draws again while a drawing equals one before it: 5, 5, 7, 5, 7, 2 give 5, 7, 2.
    pim::ScriptedRandom source(draws({{5, 11}, {5, 11}, {7, 11}, {5, 11}, {7, 11}, {2, 11}, {2, 3}}));
    pim::setRandomSource(&source);
    Game g;
    g.configure(Kim, VeryDifferent, 3);
    g.start();
    g.startTurn();
    g.drawKimRow();
    // Rejecting both repeats costs draws, so the three-drawing row uses six; the seventh pair
    // picks the erased slot among three.
    EXPECT_EQ(source.used(), 6);
    EXPECT_EQ(g.model(0), 5);
    EXPECT_EQ(g.model(1), 7);
    EXPECT_EQ(g.model(2), 2);
    EXPECT_EQ(g.eraseKimSlot(), 2);
    EXPECT_EQ(g.answerCursor(), 2);

    // The sequence keeps a repeat; the orientation set draws among 11 to 18.
    pim::ScriptedRandom repeats(draws({{3, 8}, {3, 8}, {7, 8}}));
    pim::setRandomSource(&repeats);
    g.configure(Sequence, Orientation, 3);
    g.startTurn();
    g.drawSequenceRow();
    EXPECT_EQ(g.model(0), 14);
    EXPECT_EQ(g.model(1), 14);
    EXPECT_EQ(g.model(2), 18);

    // A property check over 400 rounds, alternating the two sets and using counts 2 to 4.
    pim::SeededRandom seeded(2026);
    pim::setRandomSource(&seeded);
    for (int n = 0; n < 400; ++n) {
        const int set = n % 2;
        const int count = 2 + n % 3;
        g.configure(Kim, set, count);
        g.startTurn();
        g.drawKimRow();
        std::set<int> row;
        for (int i = 0; i < count; ++i) {
            EXPECT_TRUE(inSet(set, g.model(i))) << g.model(i);
            row.insert(g.model(i));
        }
        EXPECT_EQ(int(row.size()), count) << "Kim's row holds different drawings";
        const int k = g.eraseKimSlot();
        EXPECT_TRUE(k >= 0 && k < count);
        g.configure(HiddenPictures, set, count);
        g.startTurn();
        g.startDisplay();
        // Hidden models are drawn one at a time until nextHiddenModel reports the last one.
        do
            EXPECT_TRUE(inSet(set, g.drawHiddenModel()));
        while (g.nextHiddenModel());
    }
    // The source is a local variable, so it is detached before it goes out of scope and cannot
    // reach later tests.
    pim::setRandomSource(nullptr);
}

TEST(GuettalRules, AnswersAreJudgedSlotBySlotInOrder) {
    // Row 1, 1, 4: clicking 1 twice then 4 answers every slot; 4, 1, 1 gets the middle one only.
    pim::ScriptedRandom source(draws({{1, 11}, {1, 11}, {4, 11}}));
    pim::setRandomSource(&source);
    // For each turn: the three clicked drawings, the expected verdict per slot and the verdict for
    // the whole turn.
    struct Case { std::array<int, 3> clicks; std::array<bool, 3> right; bool turn; };
    // Judged against row 1, 1, 4: clicks 4, 1, 1 give wrong, right, wrong; clicks 1, 4, 1 give
    // right, wrong, wrong.
    const Case cases[] = {
        {{1, 1, 4}, {true, true, true}, true},
        {{4, 1, 1}, {false, true, false}, false},
        {{1, 4, 1}, {true, false, false}, false},
    };
    // Only a fully right turn scores, so the score goes 1, 1, 1 over the three cases.
    int expectedScore = 0;
    Game g;
    g.configure(Sequence, VeryDifferent, 3);
    g.start();
    for (const Case& c : cases) {
        g.startTurn();
        g.startDisplay();
        g.drawSequenceRow();
        EXPECT_EQ(g.answer(1), -1) << "no answer before the answer phase";
        g.openAnswers();
        // answer returns the slot it filled, in order 0, 1, 2, whether the drawing is right or
        // not.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(g.answer(c.clicks[size_t(i)]), i);
        EXPECT_TRUE(g.answersComplete());
        EXPECT_EQ(g.answer(1), -1) << "a fourth click answers nothing";
        const Game::Check check = g.judge();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(check.right[size_t(i)], c.right[size_t(i)]) << i;
        EXPECT_EQ(check.turnRight, c.turn);
        expectedScore += c.turn;
        EXPECT_EQ(g.score(), expectedScore);
        EXPECT_EQ(g.answer(4), -1) << "the decided turn takes no answer";
    }

    // Kim's game: one click answers, into the erased slot; a drawing of the other set is no answer.
    pim::ScriptedRandom kim(draws({{0, 8}, {6, 8}, {1, 2}}));
    pim::setRandomSource(&kim);
    g.configure(Kim, Orientation, 2);
    g.startTurn();
    g.drawKimRow();
    EXPECT_EQ(g.eraseKimSlot(), 1);
    g.openAnswers();
    // Drawing 3 belongs to the very different set, so it fills no slot.
    EXPECT_EQ(g.answer(3), -1);
    EXPECT_EQ(g.answer(17), 1);
    EXPECT_TRUE(g.answersComplete());
    const Game::Check check = g.judge();
    EXPECT_TRUE(check.right[1]);
    EXPECT_TRUE(check.turnRight);
    pim::setRandomSource(nullptr);
}

TEST(GuettalRules, TheHandOffAndTheSheetLines) {
    // The expected texts keep their double spaces exactly; one drawing uses the singular and "le",
    // while a sequence of two asks for the order.
    EXPECT_EQ(instructionSentence(HiddenPictures, 1),
              u("L'ordinateur affiche puis efface 1 dessin Tu dois  le  retrouver parmi d'autres."));
    EXPECT_EQ(instructionSentence(Kim, 3), u("L'ordinateur affiche 3 dessins  puis en efface un. Tu dois le retrouver."));
    EXPECT_EQ(instructionSentence(Sequence, 1), u("L'ordinateur affiche une suite de 1 dessin Tu dois le retrouver."));
    EXPECT_EQ(instructionSentence(Sequence, 2),
              u("L'ordinateur affiche une suite de 2 dessins Tu dois la reproduire dans l'ordre."));

    // The task is the game's instruction sentence, and the level sentence comes from the set's
    // difficulty text.
    const pim::HandOff h = handOff(Kim, u("Kim"), Orientation, 4);
    EXPECT_EQ(h.subject, u(" Pré-lecture: Jeu de "));
    EXPECT_EQ(h.game, u("Kim"));
    EXPECT_EQ(h.objective, u("Activité développant l'attention et la mémoire visuelles"));
    EXPECT_EQ(h.task, instructionSentence(Kim, 4));
    EXPECT_EQ(h.level, std::optional<QString>(u("Tu travailles sur l'orientation d'un dessin.")));

    SheetData d;
    d.pupil.name = u("Léa");
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(9, 7, 3));
    d.game = HiddenPictures;
    d.gameName = u("Cache dessins");
    d.set = VeryDifferent;
    d.count = 2;
    d.score = 3;
    const QString bar8 = u("    --------");
    // The layout: name, date as day month year and time, subject, objective, two instruction
    // lines, level, then the score out of 8 and one star per success between two rows of eight
    // dashes.
    QStringList expected = {QString(), u("Léa"), u("05 03 2004 09:07:03"), QString(),
                            u(" Pré-lecture: Jeu de Cache dessins"), QString(), QString(),
                            u("Jeu développant l'attention visuelle et la mémoire"), QString(),
                            u("L'ordinateur affiche puis efface 2 dessins"), u("Tu dois les retrouver parmi d'autres."),
                            u("Tu travailles avec des dessins très différents."), QString(), QString(),
                            u("Tu as réussi 3 fois sur 8."), QString(), bar8, QString(), u("    ***"), QString(), bar8,
                            QString()};
    const pim::PrintDocument doc = resultsSheet(d);
    EXPECT_EQ(doc.lines(), expected);
    // Every printed item uses the same font and size.
    for (const auto& item : doc.items()) {
        EXPECT_EQ(item.family, u("MS Sans Serif"));
        EXPECT_EQ(item.pointSize, 12);
    }

    // With tracking, and the other two games' instruction lines; a score of 0 leaves the star row empty.
    d.pupil.passages = 4;
    d.pupil.successes = 1;
    d.score = 0;
    d.game = Kim;
    d.count = 3;
    // With tracking, passages and successes go in before the blank lines at index 12, in that
    // order, because the second insertion lands above the first. This moves the score line to
    // index 16 and the star row to 20, where a score of 0 leaves four spaces.
    QStringList tracked = expected;
    tracked[9] = u("L'ordinateur affiche 3 dessins puis en efface un.");
    tracked[10] = u("Tu dois le retrouver.");
    tracked.insert(12, u("Nombre de réussites à ce jeu: 1"));
    tracked.insert(12, u("Nombre de passages à ce jeu : 4"));
    tracked[16] = u("Tu as réussi 0 fois sur 8.");
    tracked[20] = u("    ");
    EXPECT_EQ(resultsSheet(d).lines(), tracked);
    EXPECT_EQ(sheetInstructionLines(Sequence, 1),
              QStringList({u("L'ordinateur affiche une suite de 1 dessin"), u("Tu dois la reproduire dans l'ordre.")}));
}

// Each drawing must be registered under its own name and must paint more than 200 of the 2304
// pixels of a 48 by 48 image.
TEST(GuettalRules, TheDrawingsAreNineteenDistinctPictures) {
    registerPictures();
    std::set<QString> names;
    std::vector<QImage> images;
    for (int j = 0; j < kDrawingCount; ++j) {
        ASSERT_TRUE(pim::hasPicture(drawingPicture(j))) << j;
        names.insert(drawingPicture(j));
        const QImage img = pim::picture(drawingPicture(j), QSize(48, 48)).toImage();
        int painted = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                painted += qAlpha(img.pixel(x, y)) > 0;
        EXPECT_GT(painted, 200) << "drawing " << j << " is not blank";
        images.push_back(img);
    }
    EXPECT_EQ(names.size(), size_t(kDrawingCount));
    // The eight orientations differ from each other as pictures, not only by name.
    for (int a = 11; a < kDrawingCount; ++a)
        for (int b = a + 1; b < kDrawingCount; ++b)
            EXPECT_NE(images[size_t(a)], images[size_t(b)]) << a << " and " << b;
    EXPECT_TRUE(pim::hasPicture(foundMark()));
    EXPECT_TRUE(pim::hasPicture(notFoundMark()));
}

// The instruction sounds are looked up under songuet/, and the error and beep sounds at the top
// level; the failure message lists the missing files.
TEST(GuettalRules, EverySoundTheProgramPlaysIsInstalled) {
    QStringList files = {u("erreur.wav"), u("bip.wav")};
    for (const QString& s : allInstructionSounds())
        files << u("songuet/") + s;
    EXPECT_TRUE(pim::test::missingInstalledFiles(files).isEmpty()) << pim::test::missingInstalledFiles(files).join(u(", ")).toStdString();
}

// ---- The windows ----

TEST_F(GuettalTest, TheMenuChoosesTheGameThenTheSetAndTheBoxAsksTheNumber) {
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Guettal Version 4.0 32bits"));
    EXPECT_EQ(menu->heading()->text(), u("Menu:"));
    EXPECT_EQ(menu->heading()->objectName(), u("Etiquette1"));
    EXPECT_EQ(menu->action(u("Parametres"))->text(), u("&Paramétres de jeu"));
    // The help menu order shows the rules entries inserted before the about entry, after the
    // tracking entry.
    QStringList help;
    for (QAction* a : menu->findChild<QMenu*>(u("Aide"))->actions())
        help << a->text();
    EXPECT_EQ(help, QStringList({u("&Evaluation et suivi des élèves"), u("&Cache dessins"), u("&Jeu de Kim"),
                                 u("Jeu de la &Suite"), u("&A propos de...")}));
    EXPECT_EQ(menu->action(u("Suivi"))->shortcut(), QKeySequence(Qt::Key_F1));

    const QStringList games = {u("&Cache dessins"), u("Jeu de &Kim"), u("&Jeu de la suite")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(menu->gameButton(i)->text(), games[i]);
        EXPECT_TRUE(menu->gameButton(i)->isVisible());
    }
    // The set buttons are hidden until a game is chosen.
    EXPECT_FALSE(menu->setButton(0)->isVisible());
    menu->gameButton(1)->click();
    EXPECT_EQ(choice().game, Kim);
    EXPECT_EQ(choice().gameName, u("Kim"));
    EXPECT_FALSE(menu->gameButton(1)->isVisible());
    EXPECT_EQ(menu->setButton(0)->text(), u("&Dessins différents"));
    EXPECT_EQ(menu->setButton(1)->text(), u("&Orientation"));
    ASSERT_TRUE(menu->setButton(1)->isVisible());

    // Kim's game: 1 and 5 are refused with the error sound, then 3 is taken.
    dialogs.expectInput(u("1"));
    dialogs.expectMessage();
    dialogs.expectInput(u("5"));
    dialogs.expectMessage();
    dialogs.expectInput(u("3"));
    menu->setButton(1)->click();
    QApplication::processEvents();
    auto* w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(findWindow<MenuWindow>(), nullptr);
    const auto& shown = dialogs.shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].kind, ShownBox::Input);
    EXPECT_EQ(shown[0].text, u("Indiquer le nombre de dessins"));
    EXPECT_EQ(shown[0].title, u("Bonjour"));
    EXPECT_EQ(shown[1].text, u("Nombre trop petit"));
    EXPECT_EQ(shown[1].title, u("Erreur"));
    EXPECT_EQ(shown[3].text, u("Nombre trop grand"));
    EXPECT_EQ(shown[3].title, u("Erreur"));
    // The two error sounds come before the instruction sound, which plays once the count is taken.
    EXPECT_EQ(sound.fileNames().mid(0, 2), QStringList({u("erreur.wav"), u("erreur.wav")}));
    EXPECT_EQ(sound.fileNames().value(2), u("kim.wav"));
    EXPECT_EQ(w->windowTitle(), u("Jeu de Kim"));
    EXPECT_EQ(w->game().count(), 3);
    EXPECT_EQ(w->game().set(), Orientation);

    // The frames cover the three slots in use; the fourth model frame stays hidden.
    EXPECT_EQ(w->redFrame()->geometry(), pim::designRect(1800, 480, 135 + 3 * 1462, 1380));
    EXPECT_EQ(w->answerFrame()->width(), w->redFrame()->width());
    EXPECT_TRUE(w->modelFrame(2)->isVisible());
    EXPECT_FALSE(w->modelFrame(3)->isVisible());
    EXPECT_TRUE(w->abandonButton()->isVisible());
    EXPECT_EQ(w->abandonButton()->text(), u("&Abandonner"));
    EXPECT_EQ(w->minson()->interval(), 2000);
}

TEST_F(GuettalTest, TheSequenceGamePlayedToAFullWinHandsOffFromTheMenu) {
    pim::app().printerOption = 6;
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->gameButton(2)->click();
    dialogs.expectInput(u("2"));
    dialogs.expectInput(u("Léa"));
    menu->setButton(0)->click();
    QApplication::processEvents();
    auto* w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Jeu de la suite"));
    EXPECT_EQ(sound.fileNames(), QStringList{u("suite.wav")});
    EXPECT_FALSE(w->ear()->isEnabled());

    // The full game is kTurns turns, and a full win scores 8.
    for (int turn = 1; turn <= kTurns; ++turn) {
        SCOPED_TRACE(turn);
        EXPECT_EQ(w->game().turn(), turn);
        EXPECT_TRUE(w->redFrame()->isVisible());
        EXPECT_FALSE(w->choicePicture(0)->isVisible()) << "no choice while the frame blinks";
        runToAnswers(w);
        // The models stay on screen with the choices of the set only, and the question mark.
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(w->modelSlot(i)->isVisible());
            EXPECT_EQ(w->modelSlot(i)->pictureName(), drawingPicture(w->game().model(i)));
            EXPECT_TRUE(w->notFoundMark(i)->isVisible());
        }
        for (int j = 0; j < kDrawingCount; ++j)
            EXPECT_EQ(w->choicePicture(j)->isVisible(), j <= 10) << j;
        EXPECT_TRUE(w->questionLabel()->isVisible());
        EXPECT_TRUE(w->answerFrame()->isVisible());
        // Two right clicks in a two-drawing row give two beeps.
        const int beeps = beeper.beeps();
        answerRight(w);
        EXPECT_FALSE(w->questionLabel()->isVisible());
        EXPECT_EQ(beeper.beeps() - beeps, 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(w->answerSlot(i)->pictureName(), drawingPicture(w->game().model(i)));
            EXPECT_TRUE(w->foundMark(i)->isVisible());
            EXPECT_FALSE(w->notFoundMark(i)->isVisible());
        }
        // After the check, every choice stays disabled until the pause timer fires.
        for (int j = 0; j < kDrawingCount; ++j)
            EXPECT_FALSE(w->choicePicture(j)->isEnabled());
        ASSERT_TRUE(w->minuterie1()->fire());
    }
    EXPECT_EQ(w->game().score(), 8);
    EXPECT_EQ(w->endLabel()->text(), u("Fin de la partie"));
    EXPECT_TRUE(w->endLabel()->isVisible());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_FALSE(anyGameTimerActive(w));
    EXPECT_TRUE(printer.documents().empty()) << "a perfect game is never printed";
    // The hand-off line is written as quoted comma-separated fields ending in CRLF.
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("\"L\xE9" "a\",\" Pr\xE9-lecture: Jeu de \",\"la suite\","
                         "\"Activit\xE9 d\xE9veloppant l'attention et la m\xE9moire visuelles\","
                         "\"L'ordinateur affiche une suite de 2 dessins Tu dois la reproduire dans l'ordre.\","
                         "\"Tu travailles avec des dessins tr\xE8s diff\xE9rents.\",6,0,,\r\n"));
    // A perfect game prints nothing and starts a single program.
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));

    // "&Rejouer" keeps the game and the number: no new count question, the name again.
    dialogs.expectInput(u("Léa"));
    // Replaying keeps the game and the count, so only the first name is asked again.
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().count(), 2);
    EXPECT_EQ(w->game().game(), Sequence);
    w->menuButton()->click();
    // The window swap is done through events, so they are processed before the windows are looked
    // up.
    QApplication::processEvents();
    EXPECT_NE(findWindow<MenuWindow>(), nullptr);
    EXPECT_EQ(findWindow<GameWindow>(), nullptr);
}

TEST_F(GuettalTest, HiddenPicturesShowsOneModelAtATimeAndARepeatIsAnsweredTwice) {
    // Models 6, 6, 2: the same drawing twice in the row.
    pim::ScriptedRandom source(draws({{6, 11}, {6, 11}, {2, 11}}));
    pim::setRandomSource(&source);
    GameWindow* w = openGame(HiddenPictures, VeryDifferent, u("3"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sound.fileNames(), QStringList{u("cache.wav")});
    for (int b = 0; b < kBlinks; ++b) {
        ASSERT_TRUE(w->fla2()->fire());
        ASSERT_TRUE(w->fla3()->fire());
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each shown model beeps once and stays alone on screen for 3000 ms; choices are hidden,
        // so the click on picture 6 does nothing.
        EXPECT_EQ(beeper.beeps(), i + 1);
        ASSERT_TRUE(w->minuterie3()->isActive());
        EXPECT_EQ(w->minuterie3()->interval(), 3000);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(w->modelSlot(k)->isVisible(), k == i) << "models are never on screen together";
        EXPECT_FALSE(w->choicePicture(0)->isVisible());
        w->choicePicture(6)->click();   // hidden: nothing
        w->minuterie3()->fire();
    }
    EXPECT_FALSE(w->minuterie3()->isActive());
    // The answers start at slot 0, so the clicks made during the display filled nothing.
    EXPECT_EQ(w->game().answerCursor(), 0);
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(w->modelSlot(k)->isVisible());
    EXPECT_TRUE(w->choicePicture(6)->isEnabled());
    // 6, 6, 2 fills the three slots in order and all are right, so the turn scores 1 and no error
    // sound plays.
    w->choicePicture(6)->click();
    w->choicePicture(6)->click();
    w->choicePicture(2)->click();
    EXPECT_EQ(w->game().score(), 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(w->modelSlot(k)->isVisible()) << "shown again for the check";
        EXPECT_TRUE(w->foundMark(k)->isVisible());
    }
    EXPECT_FALSE(sound.fileNames().contains(u("erreur.wav")));
}

TEST_F(GuettalTest, KimsAnswerGoesIntoTheErasedSlotWithTheMarkOfTheFirst) {
    // Models 3 and 9, slot 1 erased; a wrong answer, then a right one on the next turn.
    pim::ScriptedRandom source(draws({{3, 11}, {9, 11}, {1, 2}}));
    pim::setRandomSource(&source);
    GameWindow* w = openGame(Kim, VeryDifferent, u("2"));
    ASSERT_NE(w, nullptr);
    for (int b = 0; b < kBlinks; ++b) {
        ASSERT_TRUE(w->fla2()->fire());
        ASSERT_TRUE(w->fla3()->fire());
    }
    EXPECT_TRUE(w->modelSlot(0)->isVisible());
    EXPECT_TRUE(w->modelSlot(1)->isVisible());
    EXPECT_FALSE(w->choicePicture(3)->isVisible());
    ASSERT_TRUE(w->minuterie2()->isActive());
    // Kim's models stay up for 3800 ms before the erase, which beeps once.
    EXPECT_EQ(w->minuterie2()->interval(), 3800);
    w->minuterie2()->fire();
    EXPECT_EQ(beeper.beeps(), 1);
    EXPECT_TRUE(w->modelSlot(0)->isVisible());
    EXPECT_FALSE(w->modelSlot(1)->isVisible());
    EXPECT_TRUE(w->notFoundMark(0)->isVisible());
    EXPECT_FALSE(w->notFoundMark(1)->isVisible());
    // A single click decides Kim's turn. The wrong drawing goes into answer slot 1, the erased
    // model shows again, and the judging mark stays at slot 0.
    w->choicePicture(3)->click();   // the drawing still on screen: wrong
    EXPECT_TRUE(w->answerSlot(1)->isVisible());
    EXPECT_FALSE(w->answerSlot(0)->isVisible());
    EXPECT_EQ(w->answerSlot(1)->pictureName(), drawingPicture(3));
    EXPECT_TRUE(w->modelSlot(1)->isVisible());
    EXPECT_TRUE(w->notFoundMark(0)->isVisible());
    EXPECT_FALSE(w->foundMark(0)->isVisible());
    EXPECT_EQ(sound.fileNames().count(u("erreur.wav")), 1);
    // The turn is already judged, so this click changes nothing.
    w->choicePicture(9)->click();   // the turn is decided
    EXPECT_EQ(w->game().score(), 0);
    ASSERT_TRUE(w->minuterie1()->fire());

    for (int b = 0; b < kBlinks; ++b) {
        ASSERT_TRUE(w->fla2()->fire());
        ASSERT_TRUE(w->fla3()->fire());
    }
    w->minuterie2()->fire();
    ASSERT_EQ(w->game().erasedSlot(), 1);
    w->choicePicture(9)->click();
    EXPECT_EQ(w->game().score(), 1);
    EXPECT_TRUE(w->foundMark(0)->isVisible());
    EXPECT_FALSE(w->foundMark(1)->isVisible());
}

TEST_F(GuettalTest, ALostGameWithThePrinterOnPrintsTheSheetAndAnswersOutOfOrderAreWrong) {
    // Turns 1 to 3 are won; turns 4 to 8 answer 5 then 0, so both slots are wrong, which gives ten
    // error sounds and a score of 3.
    pim::app().printerOption = 6;
    pim::ScriptedRandom source(draws({{0, 11}, {5, 11}}));
    pim::setRandomSource(&source);
    GameWindow* w = openGame(Sequence, VeryDifferent, u("2"), u("Théo"));
    ASSERT_NE(w, nullptr);
    for (int turn = 1; turn <= kTurns; ++turn) {
        runToAnswers(w);
        ASSERT_EQ(w->game().model(0), 0);
        ASSERT_EQ(w->game().model(1), 5);
        if (turn <= 3) {
            answerRight(w);
        } else {
            // The same two drawings, in the wrong order: both slots wrong.
            w->choicePicture(5)->click();
            w->choicePicture(0)->click();
            EXPECT_FALSE(w->foundMark(0)->isVisible());
            EXPECT_FALSE(w->foundMark(1)->isVisible());
        }
        ASSERT_TRUE(w->minuterie1()->fire());
    }
    EXPECT_EQ(w->game().score(), 3);
    EXPECT_EQ(sound.fileNames().count(u("erreur.wav")), 10);
    // A lost game writes no hand-off file here but prints one sheet, with today's date at the head
    // of the date line.
    EXPECT_FALSE(QFile::exists(iniPath()));
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    ASSERT_GE(lines.size(), 16);
    EXPECT_EQ(lines[1], u("Théo"));
    EXPECT_TRUE(lines[2].startsWith(pim::ResultsSheet::dateText(QDate::currentDate()) + u(" ")));
    EXPECT_EQ(lines[4], u(" Pré-lecture: Jeu de la suite"));
    EXPECT_EQ(lines[9], u("L'ordinateur affiche une suite de 2 dessins"));
    EXPECT_EQ(lines[14], u("Tu as réussi 3 fois sur 8."));
    EXPECT_EQ(lines[18], u("    ***"));
}

TEST_F(GuettalTest, AnAbandonStopsEveryTimerAndRecordsNothing) {
    // The bytes read before the game are compared after each case, to prove an abandon leaves the
    // evaluation file untouched.
    const QString file = tempPath(u("classe.gtl"));
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Léa"), 1, 2, 3, 10}}));
    const QByteArray before = readBytes(file);

    // Where the game stands when it is abandoned.
    enum Stage { EmptyName, Blinking, HiddenDisplay, AfterTheLastCheck };
    struct Case { const char* what; Stage stage; };
    const Case cases[] = {
        {"an empty first name", EmptyName},
        {"while the frame blinks", Blinking},
        {"while a hidden model shows", HiddenDisplay},
        {"in the pause after the eighth check", AfterTheLastCheck},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts afresh: windows closed, printer and program doubles cleared, tracking
        // on.
        pim::test::closeAllWindows();
        printer.clear();
        programs.clear();
        pim::app().printerOption = 6;
        pim::app().trackingOption = 1;
        dialogs.expectFile(file);
        // An empty first name ends the game at once as an abandon. The lower-case name still
        // matches the record, whose ten successes give the hidden pictures with two very different
        // drawings.
        dialogs.expectInput(c.stage == EmptyName ? QString() : u("léa"));
        pim::openGameWindow();
        auto* w = findWindow<GameWindow>();
        ASSERT_NE(w, nullptr);
        if (c.stage != EmptyName) {
            // Ten successes: the hidden pictures with two very different drawings.
            ASSERT_EQ(w->game().game(), HiddenPictures);
            EXPECT_EQ(w->windowTitle(), u("Jeu de Cache dessins"));
        }
        if (c.stage == Blinking) {
            w->fla2()->fire();
            EXPECT_TRUE(w->fla3()->isActive());
        }
        if (c.stage == HiddenDisplay) {
            for (int b = 0; b < kBlinks; ++b) {
                w->fla2()->fire();
                w->fla3()->fire();
            }
            EXPECT_TRUE(w->minuterie3()->isActive());
        }
        // Seven turns are won and the eighth is answered, so the abandon falls in the final 4000
        // ms pause.
        if (c.stage == AfterTheLastCheck) {
            for (int t = 1; t < kTurns; ++t)
                playTurn(w, true);
            runToAnswers(w);
            answerRight(w);
            EXPECT_TRUE(w->minuterie1()->isActive());
        }
        // The empty-name case is already abandoned when the window opens.
        if (c.stage != EmptyName)
            w->abandonButton()->click();
        EXPECT_EQ(w->endLabel()->text(), u("Abandon"));
        EXPECT_TRUE(w->endLabel()->isVisible());
        EXPECT_TRUE(w->game().abandoned());
        EXPECT_TRUE(w->rejouerButton()->isVisible());
        EXPECT_FALSE(w->abandonButton()->isVisible());
        EXPECT_FALSE(anyGameTimerActive(w));
        for (int j = 0; j < kDrawingCount; ++j) {
            EXPECT_FALSE(w->choicePicture(j)->isVisible());
            EXPECT_FALSE(w->choicePicture(j)->isEnabled());
        }
        // Nothing of the last turn stays under "Abandon".
        for (int i = 0; i < kMaxElements; ++i) {
            EXPECT_FALSE(w->answerSlot(i)->isVisible()) << i;
            EXPECT_FALSE(w->foundMark(i)->isVisible()) << i;
            EXPECT_FALSE(w->notFoundMark(i)->isVisible()) << i;
            EXPECT_FALSE(w->modelSlot(i)->isVisible()) << i;
        }
        EXPECT_FALSE(w->answerFrame()->isVisible());
        EXPECT_TRUE(printer.documents().empty());
        EXPECT_TRUE(programs.started().empty());
        EXPECT_FALSE(QFile::exists(iniPath()));
        EXPECT_EQ(readBytes(file), before);
    }
}

TEST_F(GuettalTest, ANewTrackedPupilPlaysTheSequenceWithOneDrawingAndMovesOnAfterAWin) {
    const QString file = tempPath(u("classe.gtl"));
    // Both pupils start with no success, which levelFor(0) turns into a sequence of one very
    // different drawing.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Anna"), 1, 0, 0, 0}, {u("Léa"), 1, 0, 0, 0}}));
    pim::app().trackingOption = 1;
    dialogs.expectFile(tempPath(u("classe")));
    // A name missing from the file makes the box ask again; the upper-case name matches the record
    // whatever the case.
    dialogs.expectInput(u("Zoé"));   // not in the file: asked again
    dialogs.expectInput(u("LÉA"));
    pim::openGameWindow();
    auto* w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs.shown()[0].file.filter, u("Fichiers (*.gtl)|*.gtl"));
    EXPECT_EQ(dialogs.shown()[0].title, u("*.gtl"));
    EXPECT_EQ(w->game().game(), Sequence);
    EXPECT_EQ(w->game().set(), VeryDifferent);
    EXPECT_EQ(w->game().count(), 1);
    EXPECT_EQ(w->windowTitle(), u("Jeu de la Suite"));
    EXPECT_EQ(sound.fileNames(), QStringList{u("suite1.wav")});
    for (int t = 1; t <= kTurns; ++t)
        playTurn(w, true);

    // The win updates only the second record: one success, level 2, score 8, one passage; the
    // first pupil keeps zero passages.
    const pim::EvalReadResult read = pim::readEvaluationFile(file);
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.records.size(), 2u);
    EXPECT_EQ(read.records[1].successes, 1);
    EXPECT_EQ(read.records[1].level, 2);
    EXPECT_EQ(read.records[1].score, 8);
    EXPECT_EQ(read.records[1].passages, 1);
    EXPECT_EQ(read.records[0].passages, 0);
    EXPECT_EQ(readBytes(iniPath()),
              QByteArray("\"L\xC9" "A\",\" Pr\xE9-lecture: Jeu de \",\"la Suite\","
                         "\"Activit\xE9 d\xE9veloppant l'attention et la m\xE9moire visuelles\","
                         "\"L'ordinateur affiche une suite de 1 dessin Tu dois le retrouver.\","
                         "\"Tu travailles avec des dessins tr\xE8s diff\xE9rents.\",0,1,1,1\r\n"));

    // The next game takes the next row: two drawings; a lost game keeps the row and counts a passage.
    dialogs.expectInput(u("Léa"));
    // One success now gives the sequence of two drawings and its plural sound. Losing turn 4
    // scores 7, keeps one success, adds a passage and starts no further program.
    w->rejouerButton()->click();
    EXPECT_EQ(w->game().count(), 2);
    EXPECT_EQ(sound.fileNames().last(), u("suite.wav"));
    for (int t = 1; t <= kTurns; ++t)
        playTurn(w, t != 4);
    const pim::EvalReadResult again = pim::readEvaluationFile(file);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.records[1].successes, 1);
    EXPECT_EQ(again.records[1].level, 2);
    EXPECT_EQ(again.records[1].score, 7);
    EXPECT_EQ(again.records[1].passages, 2);
    EXPECT_EQ(programs.started().size(), 1u);
}
