// Nuancio: the model checks, the board with its ten model cells and its distractors, the judging of the
// clicks, the end of a game, the results sheet and the hand-off, and games through the windows.
#include "aboutwindow.h"
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"
#include "symbols.h"

#include "activitytest.h"
#include "doubles.h"
#include "handoff.h"
#include "random.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <set>

using namespace nuancio;
using pim::test::findWindow;
using pim::test::u;

namespace {

// Installs the given source as the program-wide random source for the scope and resets it to
// nullptr on exit, so no later test draws from a destroyed object. Each test declares the source
// before the scope, so the source outlives it.
class SourceScope {
public:
    explicit SourceScope(pim::RandomSource* s) { pim::setRandomSource(s); }
    ~SourceScope() { pim::setRandomSource(nullptr); }
};

// Counts over every board cell; each bool from isModel adds 0 or 1.
int countModelCells(const Game& g) {
    int n = 0;
    for (int i = 0; i < kCells; ++i)
        n += g.isModel(i);
    return n;
}

// Clicks cells of the game: right ones (model cells) or wrong ones, in board order, not yet clicked.
int nextCell(const Game& g, bool right) {
    // Scans in board order and returns the first unclicked cell of the wanted kind, or -1 when
    // none is left.
    for (int i = 0; i < kCells; ++i)
        if (!g.clicked(i) && g.isModel(i) == right)
            return i;
    return -1;
}

}  // namespace

// ---- The rules ----

TEST(NuancioRules, TypedModelsAreCheckedAsTheTeacherIsTold) {
    // The two messages the typed model can get; an empty expected string means the entry is
    // accepted.
    const QString digit = u("Chiffre de 0 à 9 seulement"), letter = u("Choisir une lettre uniquement");
    struct Case { int kind; const char* entry; QString error; };
    // The table fixes which message each entry gets, including Digits entries such as "-1", "2.5"
    // and " 5", which expect the letter message rather than the digit message.
    const Case cases[] = {
        {Digits, "7", {}},      {Digits, "0", {}},       {Digits, "9", {}},        {Digits, "12", digit},
        {Digits, "x", digit},   {Digits, "", digit},     {Digits, "10", digit},    {Digits, "-1", letter},
        {Digits, "2.5", letter}, {Digits, " 5", letter}, {Letters, "b", {}},       {Letters, "B", {}},
        {Letters, "z", {}},     {Letters, "5", letter},  {Letters, "bb", letter},  {Letters, "[", letter},
        {Letters, "", letter},  {Letters, "é", letter},  {Letters, "`", letter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modelError(c.kind, u(c.entry)), c.error) << c.kind << " '" << c.entry << "'";
}

TEST(NuancioRules, EveryBoardHoldsExactlyTenModelCellsAndDistractorsOfTheModelsKind) {
    // Four seeds, so the counts are checked over several different boards, not one lucky draw.
    for (unsigned seed : {1u, 7u, 42u, 2024u}) {
        pim::SeededRandom r(seed);
        SourceScope scope(&r);
        Game g;
        g.start(Digits, u("7"), 0);
        EXPECT_EQ(countModelCells(g), 10);
        for (int i = 0; i < kCells; ++i) {
            const QString t = g.cell(i).text;
            ASSERT_EQ(t.size(), 1);
            EXPECT_TRUE(t.at(0).isDigit());
            // A cell is a model cell exactly when its text equals the model, which also proves
            // that no distractor copies the model.
            EXPECT_EQ(t == u("7"), g.isModel(i));
        }
        // Both cases are played, because distractors must follow the case of the model.
        for (const char* model : {"b", "B"}) {
            g.start(Letters, u(model), 0);
            EXPECT_EQ(countModelCells(g), 10);
            const bool lower = QChar(model[0]).isLower();
            for (int i = 0; i < kCells; ++i) {
                const QChar c = g.cell(i).text.at(0);
                // Only ASCII letters may appear, so accented letters never become distractors.
                EXPECT_TRUE(c.isLetter() && c.unicode() < 128);
                EXPECT_EQ(c.isLower(), lower) << "distractors have the model's case";
            }
        }
        // For each picture set, the model and every cell must lie in the half-open range [first,
        // first + count) of that set.
        for (int set = 0; set < kSets; ++set) {
            g.start(Symbols, {}, set);
            const PictureSet& ps = pictureSet(set);
            EXPECT_GE(g.modelPicture(), ps.first);
            EXPECT_LT(g.modelPicture(), ps.first + ps.count);
            EXPECT_EQ(countModelCells(g), 10);
            for (int i = 0; i < kCells; ++i) {
                EXPECT_GE(g.cell(i).picture, ps.first);
                EXPECT_LT(g.cell(i).picture, ps.first + ps.count);
            }
            EXPECT_EQ(g.modelLineText(), ps.text);
        }
    }
}

TEST(NuancioRules, ACellDrawnTwiceForTheModelIsDrawnAgain) {
    // Model cells 5, 5 (again), 0..8; distractors 7 (the model, again) then 3 for every other cell.
    std::vector<double> v = {pim::valueFor(5, 50), pim::valueFor(5, 50)};
    for (int c = 0; c < 9; ++c)
        v.push_back(pim::valueFor(c, 50));
    v.push_back(pim::valueFor(7, 10));
    v.push_back(pim::valueFor(3, 10));
    // The scripted values replace the random source for this one game only.
    pim::ScriptedRandom r(v);
    SourceScope scope(&r);
    Game g;
    g.start(Digits, u("7"), 0);
    EXPECT_EQ(countModelCells(g), 10);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8})
        EXPECT_EQ(g.cell(i).text, u("7"));
    EXPECT_EQ(g.cell(9).text, u("3")) << "the distractor equal to the model was drawn again";
}

// Nine right answers do not protect against a fourth error: the game ends lost with one model cell
// still unclicked.
TEST(NuancioRules, FourErrorsLoseEvenAfterNineRightAndTheTenthRightWins) {
    pim::SeededRandom r(5);
    SourceScope scope(&r);
    Game g;
    g.start(Digits, u("4"), 0);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(g.click(nextCell(g, true)), Game::Outcome::Right);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g.click(nextCell(g, false)), Game::Outcome::Wrong);
    const int clickedWrong = nextCell(g, false) - 0;
    EXPECT_EQ(g.click(clickedWrong), Game::Outcome::Wrong);
    EXPECT_TRUE(g.over());
    EXPECT_TRUE(g.lost());
    EXPECT_FALSE(g.won());
    // After these thirteen clicks, the click counter stands one above the thirteen recorded
    // answers.
    EXPECT_EQ(g.clickCounter(), 14);
    EXPECT_EQ(g.answers().size(), 13);
    EXPECT_EQ(g.click(nextCell(g, true)), Game::Outcome::Ignored) << "nothing answers once the game is over";

    g.start(Digits, u("4"), 0);
    // Restarting resets the board and the counters; the same Game object is reused.
    const int first = nextCell(g, false);
    EXPECT_EQ(g.click(first), Game::Outcome::Wrong);
    // The repeated click is neither judged nor counted, so the errors total 3 at the end and ten
    // right answers still win.
    EXPECT_EQ(g.click(first), Game::Outcome::Ignored) << "a cell answers once";
    for (int i = 0; i < 2; ++i)
        g.click(nextCell(g, false));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(g.click(nextCell(g, true)), Game::Outcome::Right);
    EXPECT_TRUE(g.won());
    EXPECT_TRUE(g.over());
    EXPECT_EQ(g.errors(), 3);
}

TEST(NuancioRules, TheResultsSheetOfALostGame) {
    pim::SeededRandom r(9);
    SourceScope scope(&r);
    Game g;
    g.start(Letters, u("b"), 0);
    for (int i = 0; i < 4; ++i)
        g.click(nextCell(g, false));
    ASSERT_TRUE(g.lost());
    // A fixed pupil keeps the header line predictable.
    pim::SheetPupil leo;
    leo.name = u("Léo");
    leo.when = QDateTime(QDate(2004, 3, 5), QTime(15, 30));
    const QStringList lines = resultsSheet(g, leo).lines();
    const QString rule(38, QLatin1Char('-'));
    // Expected layout: the name padded by 25 spaces before the date, rules of 38 dashes, and one
    // row per answer (the model, 18 spaces, then the answer), each followed by a rule.
    QStringList expected = {QString(), u("Léo") + QString(25, QLatin1Char(' ')) + u("05 03 2004"), QString(),
                            u("Nuancio : Jeu des lettres"), QString(), u("Discrimination visuelle"),
                            u("Clique sur toutes les lettres identiques au modèle"), u("Tu dois reconnaitre le b"),
                            QString(), rule, u("Modèle") + QString(13, QLatin1Char(' ')) + u("Réponse"), rule};
    for (const QString& a : g.answers())
        expected << u("b") + QString(18, QLatin1Char(' ')) + a << rule;
    expected << u("Tu as fait trop d'erreurs !") << u("Tu as réussi 0 fois sur 10.") << QString(10, QLatin1Char('*'))
             << QString() << QString(10, QLatin1Char('*')) << QString();
    EXPECT_EQ(lines, expected);

    // Nine right and four wrong clicks: not "too many errors"; a symbols game has no table of clicks.
    g.start(Symbols, {}, 1);
    for (int i = 0; i < 9; ++i)
        g.click(nextCell(g, true));
    for (int i = 0; i < 4; ++i)
        g.click(nextCell(g, false));
    const QStringList symbols = resultsSheet(g, leo).lines();
    EXPECT_FALSE(symbols.contains(u("Tu as fait trop d'erreurs !")));
    EXPECT_FALSE(symbols.contains(rule));
    EXPECT_TRUE(symbols.contains(u("Nuancio : Jeu des symboles")));
    EXPECT_TRUE(symbols.contains(u("Tu joues avec des combinaisons de formes")));
    EXPECT_TRUE(symbols.contains(u("Tu as réussi 9 fois sur 10.")));
    EXPECT_TRUE(symbols.contains(QString(9, QLatin1Char('*'))));
}

TEST(NuancioRules, TheHandOffOfAWonGame) {
    pim::SeededRandom r(3);
    SourceScope scope(&r);
    Game g;
    g.start(Digits, u("7"), 0);
    // handOff fills the game fields; the name and printer option are set by hand, as the window
    // would set them.
    pim::HandOff h = handOff(g);
    h.name = u("Léo");
    h.printerOption = 6;
    // Every text field is quoted, accented letters are single bytes, the line ends in CR LF, and
    // the printer option appears as 6 followed by 0 and two empty fields.
    EXPECT_EQ(pim::handOffLine(h),
              QByteArray("\"L\xE9o\",\"Nuancio\",\"Jeu des chiffres\",\"Discrimination visuelle\","
                         "\"Clique sur tous les chiffres identiques au mod\xE8le\",\"Tu dois reconnaitre le 7\",6,0,,\r\n"));
}

TEST(NuancioRules, EveryPictureSetIsPaintedAndDifferent) {
    std::set<QByteArray> seen;
    for (int n : allPictureNumbers()) {
        // Each picture is painted at 48 by 48, and its raw pixel bytes are compared, so two
        // identical drawings collide in the set.
        const QImage img = symbolImage(n, QSize(48, 48));
        const QByteArray bytes(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
        EXPECT_TRUE(seen.insert(bytes).second) << "picture " << n << " looks like another";
        int coloured = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                coloured += img.pixelColor(x, y) != QColor(Qt::white);
        // More than a fifth of the pixels (460 of 2304) must differ from white.
        EXPECT_GT(coloured, 48 * 48 / 5) << "picture " << n << " is not a blank box";
    }
    // 59 numbers in all: 32 in 1-32, 16 in 121-136 and 11 in 141-151.
    EXPECT_EQ(seen.size(), 59u);
}

// ---- The windows ----

namespace {

class NuancioTest : public pim::test::ActivityTest {
protected:
    // The fixture names the activity and gives factories for its menu and game windows plus the
    // picture registration.
    NuancioTest()
        : ActivityTest({QStringLiteral("nuancio"), [] { return new nuancio::MenuWindow; },
                        [] { return nuancio::makeGameWindow(); }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // Resets the shared choice and the symbol cache, so a choice or cached image from an
        // earlier test cannot leak into this one.
        choice() = Choice{};
        clearSymbolCache();
    }
    // Clears the cache before the base teardown, so no image read from the test folder outlives
    // the test.
    void TearDown() override {
        clearSymbolCache();
        ActivityTest::TearDown();
    }
    // Visibility relative to the widget's window, so it holds even when the window itself is not
    // shown on screen.
    static bool visible(QWidget* w) { return w->isVisibleTo(w->window()); }
    static void clickCell(GameWindow* w, bool right) {
        // Chooses the cell from the game model, then sends a real mouse click at the widget
        // centre. The ASSERT only returns from this helper, not from the test.
        const int i = nextCell(w->game(), right);
        ASSERT_GE(i, 0);
        QWidget* cell = w->cellWidget(i);
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
    }
};

}  // namespace

TEST_F(NuancioTest, EverySoundAndPictureTheProgramReadsIsInstalled) {
    // The instruction sound and every symbol file must exist in the installation folder. The
    // lookup runs a second time only to list what is missing.
    QStringList files = {QStringLiteral("sonnuan/") + instructionSound()};
    for (int n : allPictureNumbers())
        files << symbolFile(n);
    EXPECT_TRUE(pim::test::missingInstalledFiles(files).isEmpty())
        << pim::test::missingInstalledFiles(files).join(u(", ")).toStdString();
}

TEST_F(NuancioTest, ADigitsGameFromTheMenuToTheReward) {
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Menu"));
    // No set button shows before the symbols game is chosen.
    EXPECT_FALSE(visible(menu->setButton(0)));
    // Queued answers: "12" and "-1" are each refused with a message before "7" is accepted, so
    // five dialogs are shown: three inputs and two messages.
    dialogs.expectInput(u("12"));
    dialogs.expectMessage();
    dialogs.expectInput(u("-1"));
    dialogs.expectMessage();
    dialogs.expectInput(u("7"));
    menu->gameButton(Digits)->click();
    QApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 5u);
    EXPECT_EQ(dialogs.shown()[0].text, u("Choisir votre modèle"));
    EXPECT_EQ(dialogs.shown()[1].text, u("Chiffre de 0 à 9 seulement"));
    EXPECT_EQ(dialogs.shown()[1].title, u("Erreur"));
    EXPECT_EQ(dialogs.shown()[3].text, u("Choisir une lettre uniquement"));

    auto* w = findWindow<TextGameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Nuancio"));
    EXPECT_EQ(w->modelCell()->text(), u("7"));
    int sevens = 0;
    for (int i = 0; i < kCells; ++i)
        sevens += w->cell(i)->text() == u("7");
    EXPECT_EQ(sevens, 10);
    // Opening the game plays the instruction once.
    EXPECT_EQ(sound.fileNames(), QStringList{u("modele.wav")});
    EXPECT_TRUE(visible(w->abandonButton()));
    EXPECT_FALSE(visible(w->rejouerButton()));
    EXPECT_TRUE(visible(w->foPictureBox()));
    // The one-item menu bar "Menu", disabled while the game runs.
    ASSERT_NE(w->menuItem(), nullptr);
    EXPECT_EQ(w->menuBar()->actions(), QList<QAction*>{w->menuItem()});
    EXPECT_EQ(w->menuItem()->text(), u("Menu"));
    EXPECT_FALSE(w->menuItem()->isEnabled());

    // The ear answers every click.
    w->ear()->click();
    w->ear()->click();
    // The two ear clicks add two plays to the opening one.
    EXPECT_EQ(sound.fileNames().size(), 3);

    for (int i = 0; i < 3; ++i)
        clickCell(w, false);
    EXPECT_EQ(w->feedback()->text(), u("Erreur"));
    // Only wrong cells have been clicked so far, so the first clicked cell found is a wrong one.
    const int wrong = [&] { for (int i = 0; i < kCells; ++i) if (w->game().clicked(i)) return i; return -1; }();
    EXPECT_EQ(w->cellColour(wrong), QColor(255, 0, 0));
    EXPECT_FALSE(w->cell(wrong)->isEnabled());
    // Nine right answers light progress squares 0 to 8 green but start nothing; only the tenth
    // wins.
    for (int i = 0; i < 9; ++i)
        clickCell(w, true);
    EXPECT_EQ(w->feedback()->text(), u("Bravo"));
    EXPECT_TRUE(visible(w->okPictureBox()));
    EXPECT_FALSE(visible(w->foPictureBox()));
    EXPECT_EQ(w->progressSquare(8)->palette().color(QPalette::Window), QColor(0x80, 0xFF, 0x80));
    EXPECT_TRUE(programs.started().empty());
    clickCell(w, true);
    EXPECT_TRUE(w->game().won());
    EXPECT_TRUE(w->menuItem()->isEnabled());
    EXPECT_TRUE(visible(w->rejouerButton()));
    EXPECT_FALSE(visible(w->abandonButton()));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    // Without a printer option no name is asked, so the name field is empty and the last fields
    // are left blank.
    EXPECT_EQ(pim::test::readBytes(iniPath()),
              QByteArray("\"\",\"Nuancio\",\"Jeu des chiffres\",\"Discrimination visuelle\","
                         "\"Clique sur tous les chiffres identiques au mod\xE8le\",\"Tu dois reconnaitre le 7\",,,,\r\n"));
    EXPECT_TRUE(printer.documents().empty());
    for (int i = 0; i < kCells; ++i)
        EXPECT_FALSE(w->cell(i)->isEnabled());

    // "Rejouer" keeps the model.
    w->rejouerButton()->click();
    EXPECT_EQ(w->modelCell()->text(), u("7"));
    EXPECT_TRUE(w->game().running());
    EXPECT_EQ(w->cellColour(wrong), QColor(212, 208, 200));
    EXPECT_EQ(w->progressSquare(8)->palette().color(QPalette::Window), QColor(212, 208, 200));
    EXPECT_FALSE(visible(w->rejouerButton()));
    EXPECT_FALSE(w->menuItem()->isEnabled());

    // Abandoning enables the menu. Going back to the menu closes the game window and starts no
    // reward program.
    w->abandonButton()->click();
    ASSERT_TRUE(w->menuItem()->isEnabled());
    w->menuItem()->trigger();
    QApplication::processEvents();
    EXPECT_NE(findWindow<MenuWindow>(), nullptr);
    EXPECT_EQ(findWindow<GameWindow>(), nullptr);
    EXPECT_EQ(programs.started().size(), 1u) << "the abandon handed nothing off";
}

TEST_F(NuancioTest, ALostLettersGamePrintsTheSheetWithTheFirstName) {
    // With a printer option set, the game asks for a first name before play.
    pim::app().printerOption = 6;
    choice().kind = Letters;
    choice().model = u("B");
    // 26 letters is refused and asked again after a message.
    dialogs.expectInput(QString(26, QLatin1Char('a')));   // too long: asked again, saying why
    dialogs.expectMessage();
    dialogs.expectInput(u("Léo"));
    pim::openGameWindow();
    auto* w = findWindow<TextGameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs.shown()[0].text, u("Ecris ton prénom:"));
    EXPECT_EQ(dialogs.shown()[0].title, u("Bonjour !"));
    // The model "B" is uppercase, so every cell, distractors included, is uppercase.
    for (int i = 0; i < kCells; ++i)
        EXPECT_TRUE(w->cell(i)->text().at(0).isUpper());
    // Nine right then four wrong: the game is lost, no reward starts, and the sheet prints once
    // with the name opening its second line.
    for (int i = 0; i < 9; ++i)
        clickCell(w, true);
    for (int i = 0; i < 4; ++i)
        clickCell(w, false);
    EXPECT_EQ(w->feedback()->text(), u("Tu as perdu"));
    EXPECT_TRUE(programs.started().empty());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines[1].startsWith(u("Léo")));
    EXPECT_TRUE(lines.contains(u("Tu as réussi 9 fois sur 10.")));
    EXPECT_FALSE(lines.contains(u("Tu as fait trop d'erreurs !")));

    // An empty first name abandons the next game at once: nothing printed.
    dialogs.expectInput(QString());
    w->rejouerButton()->click();
    EXPECT_TRUE(w->game().abandoned());
    EXPECT_TRUE(visible(w->rejouerButton()));
    for (int i = 0; i < kCells; ++i)
        EXPECT_FALSE(w->cell(i)->isEnabled());
    EXPECT_EQ(printer.documents().size(), 1u);
}

TEST_F(NuancioTest, ASymbolsGameWithItsSetAndMissingPictureFiles) {
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // Choosing symbols hides the three game buttons and shows the set buttons instead.
    menu->gameButton(Symbols)->click();
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(visible(menu->gameButton(k)));
    EXPECT_EQ(menu->setButton(1)->text(), u("Formes"));
    ASSERT_TRUE(visible(menu->setButton(1)));
    // Choosing the set opens the picture window and closes the menu.
    menu->setButton(1)->click();
    QApplication::processEvents();
    auto* w = findWindow<PictureGameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(findWindow<MenuWindow>(), nullptr);
    // The test installation folder has no dessins folder: the cells are empty, the game goes on.
    EXPECT_FALSE(w->cell(0)->hasImage());
    const int model = w->game().modelPicture();
    // Set 1 draws its model from pictures 141 to 151.
    EXPECT_TRUE(model >= 141 && model <= 151);
    EXPECT_EQ(w->modelPicture()->picture(), model);

    const int wrong = nextCell(w->game(), false);
    // A wrong cell gets a red frame and loses its border, and clicking it again adds no error.
    QTest::mouseClick(w->cell(wrong), Qt::LeftButton);
    EXPECT_TRUE(visible(w->redFrame(wrong)));
    EXPECT_FALSE(w->cell(wrong)->bordered());
    QTest::mouseClick(w->cell(wrong), Qt::LeftButton);
    EXPECT_EQ(w->game().errors(), 1) << "a cell answers once";
    const int right = nextCell(w->game(), true);
    // A right cell is hidden once found.
    QTest::mouseClick(w->cell(right), Qt::LeftButton);
    EXPECT_FALSE(visible(w->cell(right)));
    EXPECT_EQ(w->game().successes(), 1);

    // Reseeding the fixture's random source before each abandon and Rejouer gives three new
    // boards. Each must show every cell again, hide the red frames and keep its model in range.
    for (unsigned seed : {11u, 12u, 13u}) {
        random = pim::SeededRandom(seed);
        w->abandonButton()->click();
        w->rejouerButton()->click();
        EXPECT_TRUE(visible(w->cell(right)));
        EXPECT_FALSE(visible(w->redFrame(wrong)));
        EXPECT_GE(w->game().modelPicture(), 141);
        EXPECT_LE(w->game().modelPicture(), 151);
    }
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
}

TEST_F(NuancioTest, PictureFilesAreShownWhenTheyAreThere) {
    // Writes the set-0 pictures as BMP files where loadSymbol looks for them, then spoils the file
    // of picture 125.
    QDir().mkpath(pim::app().installPath(QStringLiteral("dessins")));
    for (int n = 121; n <= 136; ++n)
        ASSERT_TRUE(symbolImage(n).save(pim::app().installPath(symbolFile(n)), "BMP"));
    pim::test::writeBytes(pim::app().installPath(symbolFile(125)), "not a picture");
    // Clearing the cache makes the window read the files just written.
    clearSymbolCache();
    choice().kind = Symbols;
    choice().set = 0;
    pim::openGameWindow();
    auto* w = findWindow<PictureGameWindow>();
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < kCells; ++i)
        EXPECT_EQ(w->cell(i)->hasImage(), w->cell(i)->picture() != 125) << "a damaged file leaves its cell empty";
}

TEST_F(NuancioTest, ThePresentationWarnsOfTheLeastScreenInWhiteOnRed) {
    // The window has no parent, so the test deletes it itself.
    auto* w = new pim::PresentationWindow(presentationTexts());
    // Both labels are found by object name, and the warning must be filled white on red.
    auto* warning = w->findChild<QLabel*>(QStringLiteral("Avertissement"));
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->text(), u("Avertissement : Définition d'écran minimale 800 X 600"));
    EXPECT_TRUE(warning->autoFillBackground());
    EXPECT_EQ(warning->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    auto* version = w->findChild<QLabel*>(QStringLiteral("Version"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), u("Version 2.0.1"));
    delete w;
}

TEST_F(NuancioTest, TheRulesAndTheAboutWindow) {
    pim::openMenuWindow();
    auto* menu = findWindow<MenuWindow>();
    ASSERT_NE(menu, nullptr);
    // Menu actions are found by object name.
    EXPECT_EQ(menu->action(QStringLiteral("Parametres"))->text(), u("&Paramétrer les jeux"));
    menu->action(QStringLiteral("Regle"))->trigger();
    auto* rules = findWindow<pim::RulesWindow>();
    ASSERT_NE(rules, nullptr);
    EXPECT_EQ(rules->windowTitle(), u("Règle du jeu"));
    EXPECT_TRUE(rules->page()->texts().contains(u("Le nombre d'erreurs est limité à 4.")));
    // Printing the rules produces exactly one document.
    rules->action(QStringLiteral("Imprimer"))->trigger();
    EXPECT_EQ(printer.documents().size(), 1u);
    rules->action(QStringLiteral("Retour"))->trigger();

    menu->action(QStringLiteral("APropos"))->trigger();
    auto* about = findWindow<pim::AboutWindow>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), u("À propos de Nuancio"));
#ifndef Q_OS_WIN
    // Off Windows, the system-information button answers with a message instead.
    dialogs.expectMessage();
    about->systemInfoButton()->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u("Les informations système ne sont pas disponibles actuellement")});
#endif
    // OK closes the about window once pending events are processed.
    about->okButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(findWindow<pim::AboutWindow>(), nullptr);
}

TEST_F(NuancioTest, TheFirstNameOfAnEarlierChildNeverReachesTheNextReward) {
    // A first name is asked only with the printer option; without it, the earlier child's name is
    // not carried into this game's hand-off.
    pim::app().printerOption = 6;
    choice().model = u("3");
    dialogs.expectInput(u("Léo"));
    pim::openGameWindow();
    auto* w = findWindow<TextGameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pim::app().pupilName, u("Léo"));
    w->abandonButton()->click();
    // With the option off, Rejouer asks no name, and the won game's hand-off begins with an empty
    // name field even though a name was stored earlier.
    pim::app().printerOption = 0;
    w->rejouerButton()->click();
    // Clicks the ten model cells, so the game ends won.
    for (int i = 0; i < kModelCells; ++i)
        clickCell(w, true);
    ASSERT_TRUE(w->game().won());
    EXPECT_TRUE(pim::test::readBytes(iniPath()).startsWith("\"\",\"Nuancio\""));
}
