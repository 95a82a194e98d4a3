// Livrano: the word-list files and window, the bounded fills of the answer cells, the judging of each
// exercise, and a fast reading game driven from the workshop menu to the reward.
#include "game.h"
#include "gamewindow.h"
#include "letters.h"
#include "letterwindow.h"
#include "menuwindow.h"
#include "tiles.h"
#include "tilewindow.h"
#include "wordlistwindow.h"

#include "activitytest.h"
#include "doubles.h"
#include "random.h"

#include <QAction>
#include <QFile>
#include <QPointer>

using namespace livrano;
using pim::test::findWindow;
using pim::test::u;

namespace {

// Builds n words "mot01", "mot02" and so on, with the number zero-padded to two digits. Up to 99
// words, plain string order therefore matches numeric order, and the tenth word is "mot10".
QStringList numbered(int n) {
    QStringList w;
    for (int i = 1; i <= n; ++i)
        w << QStringLiteral("mot%1").arg(i, 2, 10, QLatin1Char('0'));
    return w;
}

// Fixture that opens the activity "livrano" with the workshop menu as its menu window and
// makeExerciseWindow() as the game window of the chosen exercise. Pictures are registered through
// registerPictures().
class LivranoTest : public pim::test::ActivityTest {
protected:
    LivranoTest()
        : ActivityTest({QStringLiteral("livrano"), [] { return new WorkshopMenuWindow; },
                        [] { return makeExerciseWindow(); }, [] { registerPictures(); }}) {}
    // Looks a menu button up by object name. If it is missing or hidden, records a failure that
    // names it, and still returns whatever findChild gave.
    QPushButton* menuButton(WorkshopMenuWindow* menu, const QString& name) {
        auto* b = menu->findChild<QPushButton*>(name);
        EXPECT_TRUE(b && b->isVisible()) << name.toStdString();
        return b;
    }
    // Resets the shared workshop state and puts the built-in words back, so a word list or choice
    // set by one test does not carry into the next.
    void SetUp() override {
        ActivityTest::SetUp();
        workshop() = Workshop();
        workshop().words = builtinWords();
    }
};

TEST(LivranoWords, ATenWordListSavesSortedQuotedWithTheFinalEmptyRecordAndReadsBack) {
    const QStringList words = {u("été"), u("papa"), u("Rue"), u("maison"), u("bébé"), u("avec"), u("deux"),
                               u("porte"), u("la maison"), u("papa")};
    // With plain code-point order the capitalised "Rue" would sort before "avec", so finding
    // "avec" first shows sortedWords does not compare raw code points.
    const QStringList sorted = sortedWords(words);
    EXPECT_EQ(sorted.first(), u("avec"));
    // Each record is a word in double quotes followed by CRLF. The accented word is expected as
    // single escaped bytes, not as multi-byte text.
    const auto bytes = wordListBytes(sorted);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith("\"avec\"\r\n\"b\xe9" "b\xe9\"\r\n"));
    EXPECT_TRUE(bytes->endsWith("\"\"\r\n"));
    // Eleven line ends: one for each of the ten sorted records plus the empty final record. The
    // repeated "papa" therefore stays in the list.
    EXPECT_EQ(bytes->count("\r\n"), 11);
    const auto back = parseWordList(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sorted);
    // A record whose quote is never closed makes the whole parse fail rather than yield a partial
    // list.
    EXPECT_FALSE(parseWordList("\"abc\r\n\"de"));
}

TEST(LivranoWords, AWordWithADoubleQuoteIsRefusedAndTheCountsOfASaveAreChecked) {
    // A double quote would break the quoted record format, so it is refused. The euro sign and
    // check mark are refused too, while an accented Latin letter passes.
    EXPECT_FALSE(wordRefusal(u("l\"eau")).isEmpty());
    EXPECT_FALSE(wordRefusal(u("€uro ✓")).isEmpty());
    EXPECT_TRUE(wordRefusal(u("cheminée")).isEmpty());
    // Bounds of a save: 9 words is refused, 10 and 300 pass, and 301 is refused, each refusal with
    // its own message.
    EXPECT_EQ(saveRefusal(9), u("Votre liste doit compter au moins 12 mots"));
    EXPECT_TRUE(saveRefusal(10).isEmpty());
    EXPECT_TRUE(saveRefusal(300).isEmpty());
    EXPECT_EQ(saveRefusal(301), u("Votre liste doit compter moins de 300 mots"));
}

TEST(LivranoRules, TheWordCellsNeverReadPastTheListAndEndOnATenWordListWhoseModelIsTheLast) {
    struct Case { int n; int modelPosition; };
    // Four list sizes: the model is the last of ten, the third of five, the only word, or the
    // first of twenty-four.
    for (const Case c : {Case{10, 10}, Case{5, 3}, Case{1, 1}, Case{24, 1}}) {
        SCOPED_TRACE(c.n);
        const QStringList words = numbered(c.n);
        // The model, the start of the fill, the cell of the model.
        pim::ScriptedRandom r({pim::valueFor(c.modelPosition - 1, c.n), pim::valueFor(c.n - 1, c.n),
                               pim::valueFor(4, 10)});
        // The scripted draws are used in the order named above. The fill starts at the list's last
        // index, so any fill that ran past the end of the list would show up here.
        FastReadingGame g;
        g.start(FastReading, 500);
        ASSERT_TRUE(g.nextTurn(words, r));
        EXPECT_EQ(g.model(), words[c.modelPosition - 1]);
        // The third draw put the model in cell 4, whatever its place in the list.
        EXPECT_EQ(g.cells()[4], g.model());
        int models = 0, filled = 0;
        // Over the word cells, counts how many hold the model and how many are filled, and checks
        // that each filled cell holds a word of the list.
        for (int i = 0; i < kWordCells; ++i) {
            models += g.cells()[size_t(i)] == g.model() ? 1 : 0;
            filled += g.cells()[size_t(i)].isEmpty() ? 0 : 1;
            if (!g.cells()[size_t(i)].isEmpty()) {
                EXPECT_TRUE(words.contains(g.cells()[size_t(i)]));
            }
        }
        // The model appears exactly once, so the fill never repeats it even on a short list.
        EXPECT_EQ(models, 1);
        // A list of one word leaves the other cells empty.
        EXPECT_EQ(filled, c.n == 1 ? 1 : kWordCells);
        // In the fast reading code only the first kWordCells cells are used; the cells from there
        // up to kCells stay empty.
        for (int i = kWordCells; i < kCells; ++i)
            EXPECT_TRUE(g.cells()[size_t(i)].isEmpty());
    }
}

// Hard recognition on a one-word list: every cell is "maison" or a six-letter variant that differs
// from it in at most one position.
TEST(LivranoRules, JudgingTheWordsAndTheLettersOfAWord) {
    pim::SeededRandom r(7);
    FastReadingGame g;
    g.start(RecogniseHard, kPermanentMs);
    ASSERT_TRUE(g.nextTurn({u("maison")}, r));
    for (int i = 0; i < kWordCells; ++i) {
        const QString& w = g.cells()[size_t(i)];
        ASSERT_EQ(w.size(), 6);
        int diff = 0;
        for (int k = 0; k < 6; ++k)
            diff += w[k] != g.model()[k] ? 1 : 0;
        EXPECT_LE(diff, 1);
        // The first cell that is not the model is answered: it is judged Wrong, and any further
        // click in that turn is Ignored.
        if (w != g.model()) {
            EXPECT_EQ(g.click(i), FastReadingGame::Answer::Wrong);
            EXPECT_EQ(g.click(i), FastReadingGame::Answer::Ignored) << "the turn is decided";
            break;
        }
    }
    // All capitals counts as the same word, but a single capital at the start does not, so
    // sameWord is not a plain case-insensitive compare.
    EXPECT_TRUE(FastReadingGame::sameWord(u("MAISON"), u("maison")));
    EXPECT_FALSE(FastReadingGame::sameWord(u("Maison"), u("maison")));

    // Code 7, a five-letter word: seven clicks, a wrong letter answers again.
    FastReadingGame l;
    l.start(RecogniseLetters, kPermanentMs);
    ASSERT_TRUE(l.nextTurn({u("porte")}, r));
    // Keeps the last cell that holds no letter of the word, to be clicked as the wrong answer.
    int wrong = -1;
    for (int i = 0; i < kCells; ++i)
        if (!l.holdsWordLetter(i))
            wrong = i;
    ASSERT_GE(wrong, 0);
    // A wrong letter in this code answers Retry, not Wrong, and the same wrong cell can be clicked
    // again.
    EXPECT_EQ(l.click(wrong), FastReadingGame::Answer::Retry);
    EXPECT_EQ(l.click(wrong), FastReadingGame::Answer::Retry);
    // Clicks p, o, r and t in turn, each on a cell holding that letter that is not yet found,
    // leaving only "e" to find.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < kCells; ++i)
            if (l.holdsWordLetter(i) && !l.found(i) && l.cells()[size_t(i)] == QString(u("porte")[k])) {
                EXPECT_EQ(l.click(i), FastReadingGame::Answer::Found);
                break;
            }
    // Two retries plus four letters found make 6 clicks.
    EXPECT_EQ(l.clicks(), 6);
    // The next wrong click is the seventh, and the turn is lost even though one letter is still to
    // find.
    EXPECT_EQ(l.click(wrong), FastReadingGame::Answer::Lost) << "the seventh click of a five-letter word";

    // Words longer than twenty letters are never the model of code 7.
    FastReadingGame longWords;
    longWords.start(RecogniseLetters, kPermanentMs);
    // A 25-letter word is refused as model, so with no other word no turn can be built.
    EXPECT_FALSE(longWords.nextTurn({u("anticonstitutionnellement")}, r));
    EXPECT_FALSE(longWords.turnBuilt());
}

// Fast reading at 500 ms on the built-in list, answering a wrong cell on each turn until nextTurn
// reports no further turn.
TEST(LivranoRules, TheSheetAndTheHandOffOfAFastReadingGame) {
    pim::SeededRandom r(3);
    FastReadingGame g;
    g.start(FastReading, 500);
    while (g.nextTurn(builtinWords(), r))
        for (int i = 0; i < kWordCells; ++i)
            if (g.cells()[size_t(i)] != g.model()) {
                g.click(i);
                break;
            }
    // Ten turns end the game; all of them were wrong.
    EXPECT_TRUE(g.over());
    EXPECT_EQ(g.successes(), 0);
    // The on-screen result pads the count to two characters, so 0 shows as " 0" (two spaces after
    // "réussi"), while the printed sheet line uses a single space.
    EXPECT_EQ(g.resultText(), u("Tu as réussi  0 fois sur 10"));
    const QStringList lines = g.sheet({u("Léa"), {}, {}, {}}).lines();
    EXPECT_TRUE(lines.contains(u("Lecture rapide")));
    // 500 ms is written on the sheet as 0.5 seconde.
    EXPECT_TRUE(lines.contains(u("Le modèle est affiché pendant 0.5 seconde.")));
    EXPECT_TRUE(lines.contains(u("Tu as réussi 0 fois sur 10.")));
    // The hand-off names the game with a capital R (unlike the sheet heading) and leaves the task
    // empty. Its level is the same sentence as the sheet's display-time line.
    const pim::HandOff h = g.handOff();
    EXPECT_EQ(h.game, u("Lecture Rapide"));
    EXPECT_EQ(h.objective, u("Tu dois retrouver le mot affiché parmi 10 autres."));
    EXPECT_EQ(h.task, QString());
    EXPECT_EQ(h.level, u("Le modèle est affiché pendant 0.5 seconde."));
}

// Word-list window in create mode: a word with a quote brings a message and is not added.
TEST_F(LivranoTest, TheWordListWindowSavesTenWordsRefusesNineAndAQuote) {
    auto* w = new WordListWindow(WordListWindow::Mode::Create);
    w->load();
    w->nameBox()->setText(u("l\"eau"));
    dialogs.expectMessage();
    w->addButton()->click();
    EXPECT_EQ(w->list()->count(), 0);
    for (const QString& word : numbered(9)) {
        w->nameBox()->setText(word);
        w->addButton()->click();
    }
    // Nine words: the count label shows 9 and the warning stays visible.
    EXPECT_EQ(w->countLabel()->text(), u("9"));
    EXPECT_TRUE(w->warningLabel()->isVisible());
    const QString path = tempPath(QStringLiteral("liste.pim"));
    dialogs.expectFile(path);
    // Saving nine words shows the refusal message and writes no file.
    dialogs.expectMessage();
    w->saveList();
    EXPECT_EQ(dialogs.messageTexts().last(), u("Votre liste doit compter au moins 12 mots"));
    EXPECT_FALSE(QFile::exists(path));
    w->nameBox()->setText(u("mot10"));
    w->addButton()->click();
    // Words added in the window go straight into the shared workshop list.
    EXPECT_EQ(workshop().words.size(), 10);
    // The file name is chosen without an extension, and the file appears at the ".pim" path, so
    // the save adds the extension.
    dialogs.expectFile(tempPath(QStringLiteral("liste")));
    w->saveList();
    ASSERT_TRUE(QFile::exists(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(parseWordList(f.readAll()), numbered(10));
    w->unload();
    workshop().words.clear();
    // Open mode reads the file as it loads, fills the workshop list and shows the file's path as
    // window title.
    auto* again = new WordListWindow(WordListWindow::Mode::Open);
    dialogs.expectFile(path);
    again->load();
    EXPECT_EQ(workshop().words, numbered(10));
    EXPECT_EQ(again->windowTitle(), path);
    again->unload();
}

TEST_F(LivranoTest, AFastReadingGameOnATenWordListWhoseModelIsTheLastWordIsWonAndHandedOff) {
    // Ten numbered words as the workshop list, set before the menu opens.
    workshop().ownList = 1;
    pim::app().settingsOpened = true;
    workshop().words = numbered(10);
    pim::openMenuWindow();
    auto* menu = findWindow<WorkshopMenuWindow>();
    ASSERT_NE(menu, nullptr);
    // Each turn: the model word 10, the fill's start, the model's cell.
    pim::ScriptedRandom r({pim::valueFor(9, 10), pim::valueFor(9, 10), pim::valueFor(2, 10)});
    pim::setRandomSource(&r);
    menu->exerciseButton(FastReading)->click();
    ASSERT_TRUE(menu->choosingExercise());
    // "Temps(0)" is the first display-time choice, shown once the fast reading button is clicked;
    // clicking it opens the game window.
    menu->choiceButton(QStringLiteral("Temps(0)"));
    menu->findChild<QPushButton*>(QStringLiteral("Temps(0)"))->click();
    QPointer<FastReadingWindow> game = findWindow<FastReadingWindow>();
    ASSERT_TRUE(game);
    EXPECT_EQ(game->windowTitle(), u("Retrouver le mot affiché"));
    // Only the instruction sound of this exercise has been played when the game opens.
    EXPECT_EQ(sound.fileNames(), QStringList{u("flash.wav")});
    for (int turn = 1; turn <= 10; ++turn) {
        SCOPED_TRACE(turn);
        // Four fla2/fla3 pairs of timer steps run before the model is shown.
        for (int b = 0; b < 4; ++b) {
            ASSERT_TRUE(game->fla2()->fire());
            ASSERT_TRUE(game->fla3()->fire());
        }
        EXPECT_TRUE(game->model()->isVisible());
        // m1 holds the model for the 500 ms the game starts with, and firing it hides the model.
        EXPECT_EQ(game->m1()->interval(), 500);
        ASSERT_TRUE(game->m1()->fire());
        EXPECT_FALSE(game->model()->isVisible());
        EXPECT_EQ(game->cell(2)->text(), u("mot10"));
        game->cell(5)->setEnabled(true);
        // Clicking cell 2 answers right. Face 1 then shows, and m2 leads to the next turn.
        game->cellClicked(2);
        game->cellClicked(3);   // the turn is decided: a second answer changes nothing
        EXPECT_TRUE(game->face(1)->isVisible());
        ASSERT_TRUE(game->m2()->fire());
    }
    // Ten wins: the result is shown, the replay button appears, and the reward program is started
    // once.
    EXPECT_EQ(game->game().successes(), 10);
    EXPECT_EQ(game->resultLabel()->text(), u("Tu as réussi 10 fois sur 10"));
    EXPECT_TRUE(game->rejouerButton()->isVisible());
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    QFile ini(iniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // The hand-off is written to the ini file with the game's name in quotes. Nothing is printed
    // here.
    EXPECT_TRUE(ini.readAll().contains("\"Lecture Rapide\""));
    EXPECT_TRUE(printer.documents().empty());
    pim::setRandomSource(nullptr);
    // Back to the exercise's choices, then to the workshop.
    game->returnItem()->trigger();
    auto* back = findWindow<WorkshopMenuWindow>();
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->choosingExercise());
    EXPECT_EQ(back->windowTitle(), u("Lecture Rapide"));
}

TEST_F(LivranoTest, AnAbandonRecordsAndPrintsNothingAndEveryTimerStops) {
    pim::app().printerOption = 6;
    // The queued input answers the name prompt that comes with this printer option when the menu
    // opens.
    dialogs.expectInput(u("Léo"));
    pim::openMenuWindow();
    auto* menu = findWindow<WorkshopMenuWindow>();
    ASSERT_NE(menu, nullptr);
    // Easy recognition takes two choices, a type and then a level, before the game window opens.
    menu->exerciseButton(RecogniseEasy)->click();
    menu->findChild<QPushButton*>(QStringLiteral("Type(0)"))->click();
    menu->findChild<QPushButton*>(QStringLiteral("Niveau(0)"))->click();
    auto* game = findWindow<FastReadingWindow>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->windowTitle(), u("Reconnaître le mot identique au modèle"));
    EXPECT_TRUE(game->fla2()->isActive());
    // Abandon stops the flashing at once and shows "Abandon!".
    game->abandonItem()->trigger();
    EXPECT_FALSE(game->fla2()->isActive());
    EXPECT_EQ(game->resultLabel()->text(), u("Abandon!"));
    // All four timers are stopped, so firing what is left of them shows no cell again.
    for (pim::WindowTimer* t : {game->fla2(), game->fla3(), game->m1(), game->m2()})
        EXPECT_FALSE(t->isActive()) << t->objectName().toStdString();
    pim::test::fireTimers(game);
    EXPECT_FALSE(game->cell(0)->isVisible());
    // An abandoned game prints no sheet and starts no reward, even with the printer option set.
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(game->abandonItem()->isEnabled());
    EXPECT_TRUE(game->returnItem()->isEnabled());
}

TEST(LivranoLetters, TheLetterIsFoundWhateverItsCaseAndTheAnswerIsJudgedOnce) {
    // The letter is looked for in the word ignoring case, in both directions.
    EXPECT_TRUE(LetterInWordGame::letterInWord(u("A"), u("papa")));
    EXPECT_TRUE(LetterInWordGame::letterInWord(u("a"), u("MAMAN")));
    EXPECT_FALSE(LetterInWordGame::letterInWord(u("z"), u("maman")));
    pim::SeededRandom r(1);
    LetterInWordGame g;
    // A permanent display with the fixed letter "a"; the last argument leaves the word in its own
    // case.
    g.start(kLetterPermanentMs, 0, u("a"), false);
    ASSERT_TRUE(g.nextTurn({u("maman")}, r));
    EXPECT_EQ(g.answer(true), LetterInWordGame::Answer::Right);
    // A turn is judged only once; a later answer is Ignored.
    EXPECT_EQ(g.answer(false), LetterInWordGame::Answer::Ignored);
    ASSERT_TRUE(g.nextTurn({u("rue")}, r));
    // "rue" holds no "a", so yes is wrong; the turn record stores the answer as "oui" and the
    // verdict as "Erreur".
    EXPECT_EQ(g.answer(true), LetterInWordGame::Answer::Wrong);
    EXPECT_EQ(g.turns()[1].answer, u("oui"));
    EXPECT_EQ(g.turns()[1].evaluation, u("Erreur"));
    // A new letter each turn, in capitals with the upper-case flag; the word shown in capitals.
    LetterInWordGame upper;
    // No fixed letter and the upper-case flag set: the shown word is put in capitals, accents
    // included, while the turn record keeps the list's spelling.
    upper.start(1000, 1, {}, true);
    ASSERT_TRUE(upper.nextTurn({u("école")}, r));
    EXPECT_EQ(upper.shownWord(), u("ÉCOLE"));
    EXPECT_EQ(upper.turns()[0].word, u("école"));
    EXPECT_TRUE(upper.letter()[0].isUpper());
}

TEST(LivranoPairs, SixCardsDealThreeWordsTwiceAndTheNinthFailedTryLoses) {
    pim::SeededRandom r(11);
    WordPairsGame g;
    g.start(6);
    // Six cards take three list words, each dealt twice.
    ASSERT_TRUE(g.deal(numbered(3), r));
    QMap<QString, int> seen;
    for (int k = 0; k < 6; ++k)
        ++seen[g.value(k)];
    EXPECT_EQ(seen.size(), 3);
    for (int n : seen)
        EXPECT_EQ(n, 2);
    // b is the first card whose word differs from card a. Only one other card shares a's word, so
    // b is 1 or 2.
    int a = 0, b = 1;
    while (g.value(a) == g.value(b))
        ++b;
    // Nine misses in a row: a shown, a again ignored, then b a miss. Since b is at most 2, card 5
    // is a third card while the two are shown and is ignored.
    for (int t = 1; t <= 9; ++t) {
        EXPECT_EQ(g.click(a), WordPairsGame::Click::Shown);
        EXPECT_EQ(g.click(a), WordPairsGame::Click::Ignored) << "the same card twice";
        EXPECT_EQ(g.click(b), WordPairsGame::Click::Miss);
        if (t < 9) {
            EXPECT_EQ(g.click(5 - a), WordPairsGame::Click::Ignored) << "a third card during the look";
        }
        // Turning the cards back returns Ignored after each miss except the ninth, which loses the
        // game.
        EXPECT_EQ(g.turnBack(), t == 9 ? WordPairsGame::Click::Lost : WordPairsGame::Click::Ignored);
    }
    EXPECT_TRUE(g.over());
    EXPECT_EQ(g.resultText(), u("Désolé! Tu as perdu!"));
    // Fewer list words than pairs: no deal.
    WordPairsGame big;
    big.start(18);
    // Eighteen cards need nine words, so five list words cannot be dealt.
    EXPECT_FALSE(big.deal(numbered(5), r));
    // The same word twice in the list: two cards of different pairs make a pair.
    WordPairsGame twice;
    twice.start(6);
    ASSERT_TRUE(twice.deal({u("rue"), u("rue"), u("rue")}, r));
    EXPECT_EQ(twice.click(0), WordPairsGame::Click::Shown);
    // All words are "rue", so the first two cards pair even though they were dealt as different
    // pairs.
    EXPECT_EQ(twice.click(1), WordPairsGame::Click::Pair);
}

TEST_F(LivranoTest, ALetterInWordGameWonTenTimesPrintsItsSheetAndStartsNoReward) {
    pim::app().printerOption = 6;
    pim::openMenuWindow();
    auto* menu = findWindow<WorkshopMenuWindow>();
    ASSERT_NE(menu, nullptr);
    // The menu takes this exercise's own title when its button is clicked.
    menu->exerciseButton(LetterInWord)->click();
    EXPECT_EQ(menu->windowTitle(), u("Vimalo Version 1.0"));
    menuButton(menu, QStringLiteral("Affichage(2)"))->click();
    // The three queued inputs are used in order by the prompts that follow the letter choice; the
    // game's letter ends up "a".
    dialogs.expectInput(u("AB"));
    dialogs.expectInput(u("a"));
    dialogs.expectInput(u("Zoé"));
    menuButton(menu, QStringLiteral("Lettre(0)"))->click();
    auto* game = findWindow<LetterInWordWindow>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->windowTitle(), u("VimaloVersion 1.1"));
    EXPECT_EQ(sound.fileNames(), QStringList{u("vimal.wav")});
    for (int turn = 1; turn <= 10; ++turn) {
        SCOPED_TRACE(turn);
        // The answer buttons stay closed until the four flash pairs have run.
        EXPECT_FALSE(game->yesButton()->isEnabled());
        for (int b = 0; b < 4; ++b) {
            ASSERT_TRUE(game->fla2()->fire());
            ASSERT_TRUE(game->fla3()->fire());
        }
        // Permanent: the word stays and the answers open at once.
        EXPECT_TRUE(game->wordLabel()->isVisible());
        EXPECT_FALSE(game->m1()->isActive());
        ASSERT_TRUE(game->yesButton()->isEnabled());
        // Answers right by checking the shown word for "a" in any case. The answer closes both
        // buttons and shows this turn's gauge.
        const bool in = game->game().shownWord().contains(u("a"), Qt::CaseInsensitive);
        (in ? game->yesButton() : game->noButton())->click();
        EXPECT_FALSE(game->noButton()->isEnabled());
        EXPECT_TRUE(game->gauge(turn - 1)->isVisible());
        ASSERT_TRUE(game->m2()->fire());
    }
    EXPECT_EQ(game->resultLabel()->text(), u("Tu as réussi 10 fois sur 10"));
    // Unlike fast reading and word pairs, this game starts no reward program after ten wins; with
    // this printer option it prints one sheet.
    EXPECT_TRUE(programs.started().empty());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines.contains(u("Lecture: Vimalo")));
    EXPECT_TRUE(lines.contains(u("Temps d'affichage du mot: illimité.")));
}

TEST_F(LivranoTest, EighteenWordCardsOnAFiveWordListStopWithTheMessage) {
    // A five-word list of the user's own, too short for the largest card count.
    workshop().ownList = 1;
    pim::app().settingsOpened = true;
    workshop().words = numbered(5);
    pim::openMenuWindow();
    auto* menu = findWindow<WorkshopMenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->exerciseButton(WordPairs)->click();
    EXPECT_EQ(menu->windowTitle(), u("RetorneMots Version 1.0"));
    dialogs.expectMessage();
    // "Cartes(2)" asks for the 18 cards that the loop below checks; the window still opens, but
    // only after the error message.
    menuButton(menu, QStringLiteral("Cartes(2)"))->click();
    auto* game = findWindow<WordPairsWindow>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u("Votre liste de mots n'est pas adaptée à ce jeu")});
    EXPECT_EQ(dialogs.shown().back().title, u("Erreur"));
    // Return stays possible, abandon does not, and every card is disabled, so the game cannot be
    // played.
    EXPECT_TRUE(game->returnItem()->isEnabled());
    EXPECT_FALSE(game->abandonItem()->isEnabled());
    for (int k = 0; k < 18; ++k)
        EXPECT_FALSE(game->card(k)->isEnabled());
}

TEST_F(LivranoTest, AWordPairsGameWonHandsOffItsRecord) {
    pim::openMenuWindow();
    auto* menu = findWindow<WorkshopMenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->exerciseButton(WordPairs)->click();
    // "Cartes(0)" lays six cards: card 6 stays hidden, and the hand-off later reports 6 cards and
    // 9 tries.
    menuButton(menu, QStringLiteral("Cartes(0)"))->click();
    auto* game = findWindow<WordPairsWindow>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->windowTitle(), u("Retrouver les paires de mots identiques"));
    EXPECT_FALSE(game->card(6)->isVisible());
    // A miss first: both cards go back face down after the look.
    int a = 0, b = 1;
    while (game->game().value(a) == game->game().value(b))
        ++b;
    game->card(a)->click();
    game->card(b)->click();
    EXPECT_EQ(game->card(b)->text(), game->game().value(b));
    // Firing m1 ends the look and turns both missed cards face down, emptying their text.
    ASSERT_TRUE(game->m1()->fire());
    EXPECT_TRUE(game->card(a)->text().isEmpty());
    // Clicks each card with its unpaired partner. Once k is paired, the later j are skipped.
    for (int k = 0; k < 6; ++k)
        for (int j = k + 1; j < 6; ++j)
            if (!game->game().paired(k) && game->game().value(k) == game->game().value(j)) {
                game->card(k)->click();
                game->card(j)->click();
            }
    EXPECT_TRUE(game->game().won());
    // One miss and three pairs make 4 tries of the 9 allowed, each number padded to two
    // characters.
    EXPECT_EQ(game->counter()->text(), u(" 4 /  9"));
    EXPECT_EQ(game->resultLabel()->text(), u("Bravo! Tu as gagné!\nTu as réussi en 4 essais."));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    QFile ini(iniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray line = ini.readAll();
    // The hand-off line holds the game name, objective, card count and tries as quoted fields, the
    // accent written as a single escaped byte.
    EXPECT_TRUE(line.contains("\"Retorne Mots\",\"Tu dois retrouver les paires de mots identiques.\",\"Tu joues avec 6 cartes.\",\"Tu disposes de 9 essais pour r\xe9ussir\"")) << line.toStdString();
}

// The tile that holds a letter, not used yet.
int tileWith(const TileGame& g, const QString& letter) {
    // Returns the first tile showing that letter that has not been placed yet.
    for (int t = 0; t < int(g.tiles().size()); ++t)
        if (!g.tileUsed(t) && g.tiles()[size_t(t)] == letter)
            return t;
    // -1 when no free tile shows the letter; callers assert against it before clicking.
    return -1;
}

TEST(LivranoTiles, HiddenLettersOnAShortWordHideOneLetterLessAndCountEveryLetterOnce) {
    pim::SeededRandom r(5);
    HiddenLettersGame g;
    // Start argument 3 on the three-letter "rue" hides two letters and allows four tries.
    g.start(3, false);
    ASSERT_EQ(g.nextWord({u("rue")}, r), HiddenLettersGame::Next::Ready);
    EXPECT_EQ(g.hiddenCount(), 2);
    EXPECT_EQ(g.triesAllowed(), 4);
    std::vector<int> hidden;
    for (int i = 0; i < 3; ++i)
        if (g.isHidden(i))
            hidden.push_back(i);
    ASSERT_EQ(hidden.size(), 2u);
    // Two letters placed one right after the other both count: the word is won.
    ASSERT_TRUE(g.selectTile(tileWith(g, QString(u("rue")[hidden[0]]))));
    EXPECT_EQ(g.place(hidden[0]), Placed::Right);
    const int again = tileWith(g, QString(u("rue")[hidden[1]]));
    ASSERT_TRUE(g.selectTile(again));
    // A cell already found refuses another letter, and the selection stays for the second hidden
    // cell.
    EXPECT_EQ(g.place(hidden[0]), Placed::Ignored) << "a cell found takes no second letter";
    EXPECT_EQ(g.place(hidden[1]), Placed::Won);
    EXPECT_EQ(g.successes(), 1);
    // The turn record keeps both hidden letters of the word.
    EXPECT_EQ(g.turns()[0].hidden.size(), 2);

    // Four wrong attempts fail the word.
    ASSERT_EQ(g.nextWord({u("rue")}, r), HiddenLettersGame::Next::Ready);
    // Takes the last hidden cell, and the last tile whose letter is not the one that cell needs.
    int wrongCell = -1, wrongTile = -1;
    for (int i = 0; i < 3; ++i)
        if (g.isHidden(i))
            wrongCell = i;
    for (int t = 0; t < kHiddenTiles; ++t)
        if (g.tiles()[size_t(t)] != QString(u("rue")[wrongCell]))
            wrongTile = t;
    // The tile is selected again before each attempt; the fourth wrong attempt, the allowed
    // number, fails the word.
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(g.selectTile(wrongTile));
        EXPECT_EQ(g.place(wrongCell), k == 4 ? Placed::Failed : Placed::Wrong);
    }
    EXPECT_EQ(g.turns()[1].evaluation, u("Erreur"));
    // Words of 13 letters or more are never drawn.
    HiddenLettersGame longWord;
    longWord.start(0, false);
    // "extraordinaire" has 14 letters, so a list of only this word yields no word.
    EXPECT_EQ(longWord.nextWord({u("extraordinaire")}, r), HiddenLettersGame::Next::NoWord);
}

TEST(LivranoTiles, MixedWordsLayTheTilesAndCopyFollowsTheWritingOrder) {
    // Over twenty seeds, the word is put in lower case, its three letters become exactly the three
    // tiles, and the first tile is never the word's first letter.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        pim::SeededRandom r(seed);
        MixedWordsGame g;
        g.start(0, 0, 0, false);
        ASSERT_EQ(g.nextWord({u("Rue")}, r), MixedWordsGame::Next::Ready);
        EXPECT_EQ(g.word(), u("rue"));
        ASSERT_EQ(g.tiles().size(), 3u);
        QStringList letters(g.tiles().begin(), g.tiles().end());
        letters.sort();
        EXPECT_EQ(letters, (QStringList{u("e"), u("r"), u("u")}));
        EXPECT_NE(g.tiles()[0], u("r")) << "seed " << seed;
    }
    pim::SeededRandom r(2);
    MixedWordsGame more;
    // With the extra-letters argument 1 and the capitals flag, the word is in capitals and the
    // three letters get four more tiles, seven in all.
    more.start(0, 0, 1, true);
    ASSERT_EQ(more.nextWord({u("rue")}, r), MixedWordsGame::Next::Ready);
    EXPECT_EQ(more.word(), u("RUE"));
    EXPECT_EQ(more.tiles().size(), 7u);

    // Copy: a click on the third cell first is a wrong attempt; three of them fail a three-letter word.
    MixedWordsGame copy;
    // First argument 1 is the copy mode, in which letters must be placed in writing order.
    copy.start(1, 0, 0, false);
    ASSERT_EQ(copy.nextWord({u("rue")}, r), MixedWordsGame::Next::Ready);
    ASSERT_TRUE(copy.selectTile(tileWith(copy, u("e"))));
    EXPECT_EQ(copy.place(2), Placed::Wrong);
    // A wrong placement leaves the cell empty, and the tile is still selected for the next try.
    EXPECT_TRUE(copy.answer(2).isEmpty());
    EXPECT_EQ(copy.place(2), Placed::Wrong);
    EXPECT_EQ(copy.place(2), Placed::Failed);
    // After three wrong placements on a three-letter word the turn fails, and the answer cells are
    // filled with the missing letters.
    EXPECT_EQ(copy.answer(0), u("r")) << "the missing letters are shown";
    // Rebuild: a wrong letter is erased, its tile stays; the letters placed right after another count.
    MixedWordsGame rebuild;
    rebuild.start(0, 0, 0, false);
    ASSERT_EQ(rebuild.nextWord({u("rue")}, r), MixedWordsGame::Next::Ready);
    const int e = tileWith(rebuild, u("e"));
    ASSERT_TRUE(rebuild.selectTile(e));
    // Rebuilding: "e" in cell 0 is wrong and its tile stays free. It is still selected, so the
    // next place(2) puts it where it belongs.
    EXPECT_EQ(rebuild.place(0), Placed::Wrong);
    EXPECT_FALSE(rebuild.tileUsed(e));
    EXPECT_EQ(rebuild.place(2), Placed::Right);
    // A filled cell takes no second letter.
    EXPECT_EQ(rebuild.place(2), Placed::Ignored);
    ASSERT_TRUE(rebuild.selectTile(tileWith(rebuild, u("r"))));
    EXPECT_EQ(rebuild.place(0), Placed::Right);
    ASSERT_TRUE(rebuild.selectTile(tileWith(rebuild, u("u"))));
    EXPECT_EQ(rebuild.place(1), Placed::Won);
    // All three letters count, including those placed one right after another.
    EXPECT_EQ(rebuild.lettersPlaced(), 3);
    // A list without a word of 2 to 10 letters.
    MixedWordsGame none;
    none.start(0, 0, 0, false);
    // One letter is too short and nineteen too long, so neither word can be drawn.
    EXPECT_EQ(none.nextWord({u("a"), u("anticonstitutionnel")}, r), MixedWordsGame::Next::NoWord);
}

TEST_F(LivranoTest, TenWordsFoundInLettresCacheesShowTheTenShapesAndPrintTheSheet) {
    pim::app().printerOption = 6;
    pim::openMenuWindow();
    auto* menu = findWindow<WorkshopMenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->exerciseButton(HiddenLetters)->click();
    EXPECT_EQ(menu->windowTitle(), u("Lettres Cachées"));
    dialogs.expectInput(u("Zoé"));
    // "Cacher(1)" opens the game after the name prompt; the printed sheet reports two hidden
    // letters per word for this choice.
    menuButton(menu, QStringLiteral("Cacher(1)"))->click();
    auto* game = findWindow<HiddenLettersWindow>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->windowTitle(), u("Lettres cachées  V 1.1"));
    EXPECT_EQ(sound.fileNames(), QStringList{u("letcah.wav")});
    for (int turn = 1; turn <= 10; ++turn) {
        SCOPED_TRACE(turn);
        // The turn number is padded to two characters, e.g. turn 3 shows " 3/ 10".
        EXPECT_EQ(game->counter()->text(), QStringLiteral("%1/ 10").arg(turn, 2));
        const QString word = game->game().word();
        std::vector<int> hidden;
        for (int i = 0; i < int(word.size()); ++i)
            if (game->game().isHidden(i))
                hidden.push_back(i);
        // Hidden cells start empty. Each is filled by emitting the clicked signal of a free tile
        // with the right letter, then of the cell.
        for (int i : hidden) {
            EXPECT_TRUE(game->wordCell(i)->text().isEmpty());
            const int t = tileWith(game->game(), QString(word[i]));
            ASSERT_GE(t, 0);
            Q_EMIT game->tile(t)->clicked();
            Q_EMIT game->wordCell(i)->clicked();
        }
        // Each word found shows the reward picture of its turn.
        EXPECT_TRUE(game->reward(turn - 1)->isVisible());
    }
    EXPECT_EQ(game->resultLabel()->text(), u("Bravo! Tu as gagné!"));
    EXPECT_TRUE(programs.started().empty());
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_TRUE(printer.documents()[0].lines().contains(u("2 lettres sont cachées dans chaque mot.")));
}

TEST_F(LivranoTest, FiveWordsRebuiltInMotsMelesAreHandedOff) {
    pim::openMenuWindow();
    auto* menu = findWindow<WorkshopMenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->exerciseButton(MixedWords)->click();
    EXPECT_EQ(menu->windowTitle(), u("Mots Mêlés"));
    // "Mode(0)" rebuilds the word, and "Lettres(1)" adds letters that are not in it, as the title
    // says.
    menuButton(menu, QStringLiteral("Mode(0)"))->click();
    menuButton(menu, QStringLiteral("Lettres(1)"))->click();
    auto* game = findWindow<MixedWordsWindow>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->windowTitle(), u("Retrouve le mot : Attention toutes les lettres ne sont pas utiles! "));
    EXPECT_EQ(sound.fileNames(), QStringList{u("mel2.wav")});
    for (int turn = 1; turn <= 5; ++turn) {
        SCOPED_TRACE(turn);
        // In rebuild mode the model cell stays hidden the whole turn.
        EXPECT_FALSE(game->wordCell(0)->isVisible()) << "rebuilding never shows the model";
        const QString word = game->game().word();
        for (int i = 0; i < int(word.size()); ++i) {
            const int t = tileWith(game->game(), QString(word[i]));
            ASSERT_GE(t, 0);
            Q_EMIT game->tile(t)->clicked();
            // Letters are placed in writing order, each with the first free tile of that letter.
            game->answerClicked(i);
        }
    }
    EXPECT_EQ(game->resultLabel()->text(), u("Bravo! Tu as gagné!"));
    ASSERT_EQ(programs.started().size(), 1u);
    QFile ini(iniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    // Five words rebuilt end the game, start the reward and write the name, its accents as single
    // escaped bytes, to the ini file.
    EXPECT_TRUE(ini.readAll().contains("\"Mots M\xeal\xe9s\""));
}

TEST_F(LivranoTest, CopyingAtWillShowsTheModelUntilJouerIsClicked) {
    pim::openMenuWindow();
    auto* menu = findWindow<WorkshopMenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->exerciseButton(MixedWords)->click();
    // Copy mode, model choice 3 and no extra letters.
    menuButton(menu, QStringLiteral("Mode(1)"))->click();
    menuButton(menu, QStringLiteral("Modele(3)"))->click();
    menuButton(menu, QStringLiteral("Lettres(0)"))->click();
    auto* game = findWindow<MixedWordsWindow>();
    ASSERT_NE(game, nullptr);
    // Six flash pairs run here, two more than in the other games.
    for (int b = 0; b < 6; ++b) {
        ASSERT_TRUE(game->fla2()->fire());
        ASSERT_TRUE(game->fla3()->fire());
    }
    // With this model choice the model stays up and no tiles are out until the play picture is
    // clicked.
    EXPECT_TRUE(game->wordCell(0)->isVisible());
    EXPECT_TRUE(game->playPicture()->isVisible());
    EXPECT_FALSE(game->tile(0)->isVisible());
    // An answer click before the tiles are out is not counted as an attempt.
    Q_EMIT game->answerCell(0)->clicked();   // the tiles are not out: nothing counts
    EXPECT_EQ(game->game().wrongAttempts(), 0);
    // Clicking the play picture hides the model and brings out the answer cells.
    game->playPicture()->click();
    EXPECT_FALSE(game->wordCell(0)->isVisible());
    EXPECT_TRUE(game->answerCell(0)->isVisible());
    game->abandonItem()->trigger();
    // The abandon text here has no exclamation mark, and the answer cells and tiles of the word
    // are hidden.
    EXPECT_EQ(game->resultLabel()->text(), u("Abandon"));
    EXPECT_FALSE(game->answerCell(0)->isVisible()) << "nothing of the last word stays";
    EXPECT_FALSE(game->tile(0)->isVisible());
    EXPECT_TRUE(programs.started().empty());
}

TEST_F(LivranoTest, EverySoundTheProgramPlaysIsInstalled) {
    // Each exercise code's instruction sound must be among the program's sounds, under the
    // "sonlivr2/" folder.
    for (int kind : {FastReading, RecogniseEasy, RecogniseHard, RecogniseLetters, LetterInWord, WordPairs, HiddenLetters})
        EXPECT_TRUE(allSounds().contains(u("sonlivr2/") + instructionSound(kind)));
    // The four mixed-words sounds, which are not instruction sounds of an exercise code, are
    // checked by name.
    for (const char* s : {"mel1.wav", "mel2.wav", "recop1.wav", "recop2.wav"})
        EXPECT_TRUE(allSounds().contains(u("sonlivr2/") + QString::fromLatin1(s)));
    // Lists the program's sounds that are not installed, so a failure names each one.
    const QStringList missing = pim::test::missingInstalledFiles(allSounds());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u(", ")).toStdString();
}

}  // namespace
