// Pistelle: the rules with a scripted random source, the game window driven by its keys and controls
// with fired timers, the menu steps, the settings and the rules window.
#include "activitytest.h"
#include "doubles.h"
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"
#include "random.h"

#include <QAction>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QTest>

using namespace pistelle;
using pim::ShapeWidget;
using pim::PictureBox;

namespace {

// Every test runs against the shared base fixture with this activity's name and factories for its
// menu and game windows. Settings start on base colours, and the global random source is cleared
// after each test.
class PistelleTest : public pim::test::ActivityTest {
protected:
    PistelleTest()
        : ActivityTest({QStringLiteral("pistelle"), [] { return new pistelle::MenuWindow; },
                        [] { return new pistelle::GameWindow; }, {}}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // settings() is shared global state, so it is reset after the base setup; a test that
        // wants another game sets it again, for example through openGame.
        settings() = baseColours();
    }
    void TearDown() override {
        ActivityTest::TearDown();
        // The random source points at m_script or at a test's local object, so it is cleared once
        // the base teardown is done and no later code can reach an object that is gone.
        pim::setRandomSource(nullptr);
    }

    // Targets given as items of the game: each turn draws the next one.
    void scriptTargets(const Settings& s, const std::vector<int>& items) {
        // Each wanted item is taken relative to s.first and turned by valueFor, using s.count,
        // into the value the scripted source will return. For example, base colours (first 1,
        // count 4) with item 2 gives valueFor(1, 4).
        std::vector<double> values;
        for (int item : items)
            values.push_back(pim::valueFor(item - s.first, s.count));
        // The fixture owns the script so that it outlives the windows drawing from it during the
        // test.
        m_script = std::make_unique<pim::ScriptedRandom>(values);
        pim::setRandomSource(m_script.get());
    }

    GameWindow* openGame(const Settings& s) {
        // Settings are written before the window is built and loaded, so the window starts with
        // the chosen game. Waiting until the window is active lets key clicks reach it.
        settings() = s;
        auto* w = new GameWindow;
        w->load();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // Keys go to the window handle rather than to a child widget, as a keyboard press would.
    static void key(GameWindow* w, Qt::Key k) { QTest::keyClick(w->windowHandle(), k); }

    static ShapeWidget* shape(QWidget* w, const QString& name) {
        // A missing child records a failure that names it, but the helper still returns null.
        auto* s = w->findChild<ShapeWidget*>(name);
        EXPECT_NE(s, nullptr) << name.toStdString();
        return s;
    }
    static PictureBox* pictureBox(QWidget* w, const QString& name) {
        auto* p = w->findChild<PictureBox*>(name);
        EXPECT_NE(p, nullptr) << name.toStdString();
        return p;
    }
    // Counts the shown balloons over all kTurns slots and requires each string "fil(i)" to be
    // shown exactly when its balloon is.
    static int visibleBalloons(GameWindow* w) {
        int n = 0;
        for (int i = 0; i < kTurns; ++i) {
            const bool b = shape(w, QStringLiteral("ballon(%1)").arg(i))->isVisible();
            EXPECT_EQ(b, shape(w, QStringLiteral("fil(%1)").arg(i))->isVisible()) << i;
            n += b;
        }
        return n;
    }
    // Lets the hand balloon show the given item of the cycle, then presses the space bar.
    void answerAt(GameWindow* w, int ticks) {
        for (int i = 0; i < ticks; ++i)
            ASSERT_TRUE(w->minuterie1()->fire());
        key(w, Qt::Key_Space);
    }

    std::unique_ptr<pim::ScriptedRandom> m_script;
};

// The exact fills the colour game is expected to use.
const QColor kBlue(0, 0, 255), kRed(255, 0, 0), kGreen(0, 255, 0), kYellow(255, 255, 0);

// ---------------------------------------------------------------------------------------------
// Rules

TEST_F(PistelleTest, CycleOrderOfEachChoice) {
    struct Case {
        const char* what;
        Settings s;
        std::vector<int> expected;   // the items of the first ticks
    };
    const Case cases[] = {
        {"base colours", baseColours(), {1, 2, 3, 4, 1, 2}},
        {"eight colours", eightColours(), {1, 2, 3, 4, 5, 6, 7, 8, 1}},
        {"light colours", lightColours(), {9, 10, 11, 12, 13, 14, 15, 16, 9, 10}},
        {"drawings", drawings(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}},
    };
    // Each case uses a fresh Game with a turn opened before ticking. Colour games start on their
    // first item, but drawings start on item 1 and wrap to 0 after item 10.
    for (const Case& c : cases) {
        Game g(c.s);
        g.newGame();
        g.startTurn();
        std::vector<int> got;
        for (size_t i = 0; i < c.expected.size(); ++i)
            got.push_back(g.tick());
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST_F(PistelleTest, TargetsStayWithinTheChosenItems) {
    // A fixed seed with 400 draws per choice should reach every item. Because std::set is sorted,
    // begin and rbegin give the lowest and highest item drawn.
    pim::SeededRandom seeded(7);
    pim::setRandomSource(&seeded);
    for (const Settings& s : {baseColours(), eightColours(), lightColours(), drawings()}) {
        Game g(s);
        g.newGame();
        std::set<int> seen;
        for (int i = 0; i < 400; ++i)
            seen.insert(g.startTurn());
        EXPECT_EQ(int(seen.size()), s.count);
        EXPECT_EQ(*seen.begin(), s.first);
        EXPECT_EQ(*seen.rbegin(), s.first + s.count - 1);
    }
    // Names and colours are looked up by item number; the light colours run from 9 to 16.
    EXPECT_EQ(colourName(1), QStringLiteral("bleu"));
    EXPECT_EQ(colourName(16), QStringLiteral("Orange clair"));
    EXPECT_EQ(colour(9), QColor(255, 192, 192));
    EXPECT_EQ(drawingName(10), QStringLiteral("Clé"));
}

TEST_F(PistelleTest, AnswerIsTakenOncePerTurn) {
    // The targets are red, then yellow.
    scriptTargets(baseColours(), {2, 4});
    Game g(baseColours());
    g.newGame();
    // With no turn open, answer gives an empty optional rather than a verdict.
    EXPECT_FALSE(g.answer().has_value());   // no turn open yet
    g.startTurn();
    g.tick();
    g.tick();   // red, the target
    EXPECT_EQ(g.answer(), std::optional<bool>(true));
    // A second answer in the same turn is refused, so one press can score at most once.
    EXPECT_FALSE(g.answer().has_value());   // the pause: no second answer
    EXPECT_EQ(g.successes(), 1);
    ASSERT_TRUE(g.nextTurn());
    g.startTurn();
    g.tick();   // blue, target yellow
    EXPECT_EQ(g.answer(), std::optional<bool>(false));
    // The records keep names as the game spells them, and turns never played read "Abandon".
    EXPECT_EQ(g.turns()[0].evaluation, QStringLiteral("Bravo"));
    EXPECT_EQ(g.turns()[1].target, QStringLiteral("Jaune"));
    EXPECT_EQ(g.turns()[1].shown, QStringLiteral("bleu"));
    EXPECT_EQ(g.turns()[1].evaluation, QStringLiteral("Erreur!"));
    EXPECT_EQ(g.turns()[2].evaluation, QStringLiteral("Abandon"));
}

TEST_F(PistelleTest, InstructionLock) {
    Game g(baseColours());
    g.newGame();
    // The lock is granted only while free, and newGame releases it.
    EXPECT_TRUE(g.takeInstructionLock());
    EXPECT_FALSE(g.takeInstructionLock());
    g.releaseInstructionLock();
    EXPECT_TRUE(g.takeInstructionLock());
    g.newGame();
    EXPECT_FALSE(g.instructionLocked());
}

// ---------------------------------------------------------------------------------------------
// The game window

TEST_F(PistelleTest, GameWindowLayout) {
    // One scripted target is enough for load to open turn 1.
    scriptTargets(baseColours(), {1});
    GameWindow* w = openGame(baseColours());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Pistelle"));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());   // fixed size
    EXPECT_EQ(w->size(), QSize(640, 480));           // not rescaled to the screen
    for (const char* name : {"tete", "Desvent", "desaf"})
        EXPECT_NE(w->findChild<PictureBox*>(QString::fromLatin1(name)), nullptr) << name;
    for (const char* name : {"ventre", "coul", "bra(0)", "bra(1)"})
        EXPECT_NE(w->findChild<ShapeWidget*>(QString::fromLatin1(name)), nullptr) << name;
    // The drawing boxes follow item order, from d(0) to d(10), and stay hidden in the colour game.
    const QStringList drawings = {"telephone", "banane", "feu_rouge", "coeur", "nuage", "voitures",
                                  "fusee", "avion", "reveil", "sapin", "cle"};
    for (int i = 0; i < drawings.size(); ++i) {
        PictureBox* d = pictureBox(w, QStringLiteral("d(%1)").arg(i));
        EXPECT_EQ(d->pictureName(), drawings[i]);
        EXPECT_FALSE(d->isVisible());
    }
    EXPECT_EQ(visibleBalloons(w), 0);
    // The answer bar is the default button and never takes focus.
    auto* bar = w->findChild<QPushButton*>(QStringLiteral("Commande1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isDefault());
    EXPECT_TRUE(bar->isEnabled());
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(pictureBox(w, QStringLiteral("tete"))->pictureName(), QStringLiteral("visage:attente"));
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->menuButton()->isVisible());
    QMenu* menu = w->menuBar()->findChild<QMenu*>(QStringLiteral("Consigne"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("F12= écouter la consigne / SUPPR =  fin "));
    EXPECT_EQ(w->action(QStringLiteral("ArreterJeu"))->text(), QStringLiteral("Arrêter le jeu"));
    EXPECT_EQ(w->action(QStringLiteral("ArreterJeu"))->shortcut(), QKeySequence(Qt::Key_Delete));
    EXPECT_EQ(w->action(QStringLiteral("EcouterConsigne"))->text(), QStringLiteral("Ecouter la consigne"));
    EXPECT_EQ(w->action(QStringLiteral("EcouterConsigne"))->shortcut(), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(w->minuterie1()->objectName(), QStringLiteral("Minuterie1"));
    EXPECT_EQ(w->minuterie2()->objectName(), QStringLiteral("Minuterie2"));
    EXPECT_EQ(w->minson()->objectName(), QStringLiteral("MINSON"));
    // No sound plays at opening; only F12 plays the instruction.
    EXPECT_TRUE(sound.played().empty());   // the instruction is played only on request
}

TEST_F(PistelleTest, BaseColoursCycleFromTheFirstTickAndJudging) {
    // Two targets are scripted; the test expects turn 3 to want red again.
    scriptTargets(baseColours(), {2, 4});
    GameWindow* w = openGame(baseColours());
    ShapeWidget* coul = shape(w, QStringLiteral("coul"));

    // Turn 1: the sweater and both arms are red; the balloon shows blue at once, then every 4 s.
    EXPECT_EQ(shape(w, QStringLiteral("ventre"))->fill(), kRed);
    for (const char* arm : {"bra(0)", "bra(1)"}) {
        ShapeWidget* a = shape(w, QString::fromLatin1(arm));
        EXPECT_EQ(a->grab().toImage().pixelColor(a->rect().center()), kRed) << arm;
    }
    // A 1 ms first interval makes the first colour appear at once; after that the interval is the
    // base display time of 4000 ms.
    EXPECT_EQ(w->minuterie1()->interval(), 1);
    ASSERT_TRUE(w->minuterie1()->fire());
    EXPECT_EQ(coul->fill(), kBlue);
    EXPECT_EQ(w->minuterie1()->interval(), 4000);
    ASSERT_TRUE(w->minuterie1()->fire());
    EXPECT_EQ(coul->fill(), kRed);

    // A right answer: one beep, a red toy balloon with its string, the happy face, the pause.
    key(w, Qt::Key_Space);
    // beeper.runs() lists the beeps of each answer: 1 for right, 10 for wrong.
    EXPECT_EQ(beeper.runs(), std::vector<int>{1});
    EXPECT_TRUE(shape(w, QStringLiteral("ballon(0)"))->isVisible());
    EXPECT_EQ(shape(w, QStringLiteral("ballon(0)"))->fill(), kRed);
    EXPECT_EQ(visibleBalloons(w), 1);
    EXPECT_EQ(w->face(), 1);
    EXPECT_EQ(pictureBox(w, QStringLiteral("tete"))->pictureName(), QStringLiteral("visage:content"));
    // During the pause, the bar and the cycle timer are off, and the second timer counts down 1000
    // ms.
    EXPECT_FALSE(w->bar()->isEnabled());
    EXPECT_FALSE(w->minuterie1()->isEnabled());
    EXPECT_TRUE(w->minuterie2()->isEnabled());
    EXPECT_EQ(w->minuterie2()->interval(), 1000);

    // The space bar (or a click on the bar) during the pause does nothing.
    key(w, Qt::Key_Space);
    w->bar()->click();
    EXPECT_EQ(beeper.runs(), std::vector<int>{1});
    EXPECT_EQ(w->game().successes(), 1);
    EXPECT_EQ(visibleBalloons(w), 1);

    // One second later: ordinary face, turn 2 with a yellow sweater.
    ASSERT_TRUE(w->minuterie2()->fire());
    EXPECT_FALSE(w->minuterie2()->isEnabled());
    EXPECT_EQ(w->face(), 0);
    EXPECT_EQ(w->game().turn(), 2);
    EXPECT_EQ(shape(w, QStringLiteral("ventre"))->fill(), kYellow);

    // A wrong answer by the space bar: blue shown, yellow wanted. Ten beeps, no balloon, ordinary face.
    answerAt(w, 1);
    EXPECT_EQ(beeper.runs(), (std::vector<int>{1, 10}));
    EXPECT_EQ(visibleBalloons(w), 1);
    EXPECT_EQ(w->face(), 0);
    EXPECT_EQ(w->game().turns()[1].evaluation, QStringLiteral("Erreur!"));
    // Clearing here leaves only turn 3's beeps for the next check.
    beeper.clear();
    ASSERT_TRUE(w->minuterie2()->fire());
    EXPECT_EQ(w->game().turn(), 3);
    ASSERT_TRUE(w->minuterie1()->fire());   // blue
    ASSERT_TRUE(w->minuterie1()->fire());   // red
    ASSERT_TRUE(w->minuterie1()->fire());   // green; the target of turn 3 is red
    EXPECT_EQ(coul->fill(), kGreen);
    // A mouse click on the bar counts as an answer, just as the space bar does.
    QTest::mouseClick(w->bar(), Qt::LeftButton);   // a click on the bar answers too
    EXPECT_EQ(beeper.runs(), std::vector<int>{10});
    EXPECT_EQ(visibleBalloons(w), 1);
    EXPECT_EQ(w->face(), 0);
    EXPECT_EQ(w->game().turns()[2].evaluation, QStringLiteral("Erreur!"));
    EXPECT_EQ(w->game().turns()[2].shown, QStringLiteral("Vert"));
}

TEST_F(PistelleTest, EightWinsGiveEightBalloonsTheHappyFaceAndTheSheet) {
    // Printer option 6 makes the end of the game print a sheet, and the queued input answers the
    // first-name prompt.
    pim::app().printerOption = 6;
    dialogs.expectInput(QStringLiteral("Léa"));
    scriptTargets(baseColours(), {3});   // green every turn
    GameWindow* w = openGame(baseColours());
    for (int t = 1; t <= kTurns; ++t) {
        // Three ticks reach green each turn, so every answer is right.
        answerAt(w, 3);
        EXPECT_EQ(w->game().successes(), t);
        ASSERT_TRUE(w->minuterie2()->fire());
    }
    EXPECT_TRUE(w->game().over());
    EXPECT_EQ(visibleBalloons(w), 8);
    for (int i = 0; i < kTurns; ++i)
        EXPECT_EQ(shape(w, QStringLiteral("ballon(%1)").arg(i))->fill(), kGreen);
    EXPECT_EQ(w->face(), 1);
    // Eight right answers give eight runs of one beep each.
    EXPECT_EQ(beeper.runs(), std::vector<int>(8, 1));
    EXPECT_FALSE(w->bar()->isEnabled());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    EXPECT_FALSE(w->minuterie1()->isEnabled());
    EXPECT_FALSE(w->minuterie2()->isEnabled());

    ASSERT_EQ(printer.documents().size(), 1u);
    const pim::PrintDocument& doc = printer.documents().front();
    // The first two columns are padded to 14 characters, so the evaluation starts at column 28.
    const auto row = [](const QString& a, const QString& b, const QString& c) -> QString {
        return a.leftJustified(14) + b.leftJustified(14) + c;
    };
    const QString sep(38, QLatin1Char('-'));
    // The expected sheet: name, date, title, task and count of colours, then the table framed by
    // 38-hyphen rules.
    QStringList expected = {QStringLiteral("Léa"), pim::ResultsSheet::dateText(QDate::currentDate()), QString(),
                            QStringLiteral("Mathématiques: Jeu des couleurs"), QString(), QString(),
                            QStringLiteral("Tu dois retrouver la couleur affichée."), QString(),
                            QStringLiteral("Tu joues avec 4 couleurs."), QString(), QString(),
                            sep, row(QStringLiteral("Couleur"), QStringLiteral("Réponse"), QStringLiteral("Evaluation")),
                            sep};
    for (int t = 0; t < kTurns; ++t)
        expected << row(QStringLiteral("Vert"), QStringLiteral("Vert"), QStringLiteral("Bravo")) << sep;
    // After the table come the score line and one star per success between two short rules.
    expected << QString() << QStringLiteral("Tu as réussi 8 fois sur 8.") << QString() << QStringLiteral("--------")
             << QString() << QStringLiteral("********") << QString() << QStringLiteral("--------");
    EXPECT_EQ(doc.lines(), expected);
    // Every printed item must use the sheet font at 12 points.
    for (const auto& item : doc.items()) {
        EXPECT_EQ(item.family, QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(item.pointSize, 12);
    }

    // After the end "Arrêter le jeu" does nothing: the sheet is not printed twice.
    EXPECT_FALSE(w->stopAction()->isEnabled());
    key(w, Qt::Key_Delete);
    w->stopGame();
    EXPECT_EQ(printer.documents().size(), 1u);
}

TEST_F(PistelleTest, DrawingGame) {
    // Targets 0 and 5 show up on the sweater as the telephone and then the cars.
    scriptTargets(drawings(), {0, 5});
    GameWindow* w = openGame(drawings());
    PictureBox* sweater = pictureBox(w, QStringLiteral("Desvent"));
    PictureBox* hand = pictureBox(w, QStringLiteral("desaf"));
    EXPECT_TRUE(sweater->isVisible());
    EXPECT_EQ(sweater->pictureName(), QStringLiteral("telephone"));
    ASSERT_TRUE(w->minuterie1()->fire());
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->pictureName(), QStringLiteral("banane"));   // the cycle starts at the second drawing
    // The telephone comes back after the clé: the eleventh tick.
    answerAt(w, 10);
    EXPECT_EQ(hand->pictureName(), QStringLiteral("telephone"));
    EXPECT_EQ(beeper.runs(), std::vector<int>{1});
    // Drawing 0 gives the colour of entry 0: a black balloon.
    EXPECT_EQ(shape(w, QStringLiteral("ballon(0)"))->fill(), QColor(0, 0, 0));
    ASSERT_TRUE(w->minuterie2()->fire());
    EXPECT_EQ(sweater->pictureName(), QStringLiteral("voitures"));
}

// F12 plays the game's instruction file once, then ignores F12 until the 2000 ms timer fires.
TEST_F(PistelleTest, InstructionPlaysOnceUntilMinsonFires) {
    struct Case {
        Settings s;
        const char* file;
    };
    for (const Case& c : {Case{baseColours(), "couleur.wav"}, Case{drawings(), "dessin.wav"}}) {
        sound.clear();
        GameWindow* w = openGame(c.s);
        key(w, Qt::Key_F12);
        key(w, Qt::Key_F12);
        ASSERT_EQ(sound.played().size(), 1u);
        EXPECT_EQ(sound.fileNames(), QStringList{QString::fromLatin1(c.file)});
        EXPECT_TRUE(sound.played().front().wait);
        // The sound must be played with wait set, from a path containing "sonpist".
        EXPECT_TRUE(sound.played().front().path.contains(QStringLiteral("sonpist")));
        EXPECT_TRUE(w->minson()->isEnabled());
        EXPECT_EQ(w->minson()->interval(), 2000);
        ASSERT_TRUE(w->minson()->fire());
        EXPECT_FALSE(w->minson()->isEnabled());
        key(w, Qt::Key_F12);
        EXPECT_EQ(sound.played().size(), 2u);
        // The window is closed before the next case opens its own.
        w->close();
    }
}

TEST_F(PistelleTest, StopDuringThePauseEndsTheGameForGood) {
    pim::app().printerOption = 6;
    dialogs.expectInput(QStringLiteral("Tom"));
    scriptTargets(baseColours(), {1});
    GameWindow* w = openGame(baseColours());
    // With target 1, one tick shows it, so the answer is right and the pause starts.
    answerAt(w, 1);   // right
    ASSERT_TRUE(w->minuterie2()->isEnabled());
    key(w, Qt::Key_Delete);
    EXPECT_TRUE(w->game().over());
    EXPECT_FALSE(w->minuterie2()->isEnabled());
    // Stopping turns the pause timer off; firing it returns false and opens no further turn.
    EXPECT_FALSE(w->minuterie2()->fire());   // no further turn
    EXPECT_FALSE(w->minuterie1()->fire());
    EXPECT_EQ(w->game().turn(), 1);
    EXPECT_FALSE(w->bar()->isEnabled());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_EQ(w->face(), 0);
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents().front().lines();
    // The seven unplayed turns print "Abandon" after 28 spaces, two empty padded columns.
    EXPECT_EQ(lines.count(QString(28, QLatin1Char(' ')) + QStringLiteral("Abandon")), 7);
    EXPECT_TRUE(lines.contains(QStringLiteral("Tu as réussi 1 fois sur 8.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("*")));
    // After the stop the space bar scores nothing, so only the one beep from before stays
    // recorded.
    key(w, Qt::Key_Space);
    EXPECT_EQ(beeper.runs(), std::vector<int>{1});

    // "&Rejouer": a new game with the name asked again, every balloon gone, the keys working again.
    dialogs.expectInput(QStringLiteral("Tom"));
    QTest::mouseClick(w->rejouerButton(), Qt::LeftButton);
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_EQ(visibleBalloons(w), 0);
    EXPECT_EQ(w->game().turn(), 1);
    EXPECT_EQ(w->game().successes(), 0);
    EXPECT_TRUE(w->stopAction()->isEnabled());
    EXPECT_TRUE(w->minuterie1()->isEnabled());
    EXPECT_TRUE(w->bar()->isEnabled());
}

TEST_F(PistelleTest, EmptyFirstNameIsAskedAgain) {
    pim::app().printerOption = 6;
    // Empty and blank names are refused, and the padded name is stored trimmed, so the prompt
    // shows three times.
    dialogs.expectInput(QString());
    dialogs.expectInput(QStringLiteral("   "));
    dialogs.expectInput(QStringLiteral(" Zoé "));
    GameWindow* w = openGame(baseColours());
    ASSERT_EQ(dialogs.shown().size(), 3u);
    for (const auto& box : dialogs.shown()) {
        EXPECT_EQ(box.kind, pim::test::ShownBox::Input);
        EXPECT_EQ(box.text, QStringLiteral("Ecrire ton prénom"));
        EXPECT_EQ(box.title, QStringLiteral("Bonjour"));
    }
    EXPECT_EQ(pim::app().pupilName, QStringLiteral("Zoé"));
    EXPECT_TRUE(w->minuterie1()->isEnabled());
}

// ---------------------------------------------------------------------------------------------
// The menu window

TEST_F(PistelleTest, MenuStepsAndTheModalGameWindow) {
    auto* m = new MenuWindow;
    m->load();
    // Checks all seven step buttons and requires exactly the named ones to be shown.
    const auto visible = [m](const QStringList& names) {
        for (const char* n : {"JeuCouleurs", "JeuDessins", "CouleursBase", "HuitCouleurs", "CouleursClaires",
                              "QuatreSecondes", "DeuxSecondes"}) {
            const QString name = QString::fromLatin1(n);
            EXPECT_EQ(m->button(name)->isVisible(), names.contains(name)) << n;
        }
    };
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Pistelle"));
    // The client area's background must be pure red.
    EXPECT_EQ(m->client()->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(m->label()->text(), QStringLiteral("Choisir votre jeu:"));
    visible({"JeuCouleurs", "JeuDessins"});
    EXPECT_EQ(m->button(QStringLiteral("JeuCouleurs"))->text(), QStringLiteral("&Jeu des couleurs"));
    EXPECT_EQ(m->button(QStringLiteral("JeuDessins"))->text(), QStringLiteral("&Jeu des &dessins"));

    QTest::mouseClick(m->button(QStringLiteral("JeuCouleurs")), Qt::LeftButton);
    EXPECT_EQ(m->label()->text(), QStringLiteral("Choisir la difficulté:"));
    visible({"CouleursBase", "HuitCouleurs", "CouleursClaires"});
    EXPECT_EQ(m->button(QStringLiteral("CouleursBase"))->text(), QStringLiteral("&Couleurs de base"));
    EXPECT_EQ(m->button(QStringLiteral("HuitCouleurs"))->text(), QStringLiteral("8 C&ouleurs"));
    EXPECT_EQ(m->button(QStringLiteral("CouleursClaires"))->text(), QStringLiteral("Co&uleurs claires"));

    QTest::mouseClick(m->button(QStringLiteral("CouleursClaires")), Qt::LeftButton);
    EXPECT_EQ(m->label()->text(), QStringLiteral("Choisir le temps d'affichage:"));
    visible({"QuatreSecondes", "DeuxSecondes"});
    EXPECT_EQ(m->button(QStringLiteral("QuatreSecondes"))->text(), QStringLiteral("4 &secondes"));
    EXPECT_EQ(m->button(QStringLiteral("DeuxSecondes"))->text(), QStringLiteral("2 seco&ndes"));
    // Light colours set 8 items starting at item 9.
    EXPECT_EQ(settings().count, 8);
    EXPECT_EQ(settings().first, 9);

    // Two seconds stores display time 1, which gives the 2000 ms interval checked below. The game
    // window opens application-modal over the menu, and the clicked button shows a wait cursor.
    QTest::mouseClick(m->button(QStringLiteral("DeuxSecondes")), Qt::LeftButton);
    QPointer<GameWindow> g = m->gameWindow();
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(m->isVisible());   // the menu stays beneath
    EXPECT_EQ(settings().displayTime, 1);
    EXPECT_EQ(m->button(QStringLiteral("DeuxSecondes"))->cursor().shape(), Qt::WaitCursor);
    ASSERT_TRUE(g->minuterie1()->fire());
    EXPECT_EQ(g->minuterie1()->interval(), 2000);
    // The first tick of the light colours shows item 9, pale red.
    EXPECT_EQ(shape(g, QStringLiteral("coul"))->fill(), QColor(255, 192, 192));   // light red first

    g->stopGame();
    // The menu button closes the game window. Its deletion is deferred, hence processEvents before
    // checking the guarded pointer. The menu returns to its first step and drops the wait cursor.
    QTest::mouseClick(g->menuButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(g.isNull());
    EXPECT_EQ(m->label()->text(), QStringLiteral("Choisir votre jeu:"));
    visible({"JeuCouleurs", "JeuDessins"});
    EXPECT_NE(m->button(QStringLiteral("DeuxSecondes"))->cursor().shape(), Qt::WaitCursor);

    // The drawing game goes straight to the display time.
    QTest::mouseClick(m->button(QStringLiteral("JeuDessins")), Qt::LeftButton);
    EXPECT_EQ(m->label()->text(), QStringLiteral("Choisir le temps d'affichage:"));
    visible({"QuatreSecondes", "DeuxSecondes"});
    EXPECT_EQ(settings().game, GameKind::Drawings);
    EXPECT_EQ(settings().count, 11);
    EXPECT_EQ(settings().first, 0);
}

// The access keys of each step: Alt+J the colour game, Alt+D the drawing game (its caption marks both
// letters), then the letters of the difficulties and of the display times. A button's access key
// clicks it a moment later, as a click that shows.
TEST_F(PistelleTest, AccessKeysOfTheMenuSteps) {
    auto* m = new MenuWindow;
    m->load();
    m->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m));
    // Sends Alt plus a letter, then waits up to 2 s for the label to change, because an access key
    // clicks its button only after a delay.
    const auto alt = [m](Qt::Key k, const QString& labelAfter) {
        QTest::keyClick(m, k, Qt::AltModifier);
        return QTest::qWaitFor([&] { return m->label()->text() == labelAfter; }, 2000);
    };
    const QString time = QStringLiteral("Choisir le temps d'affichage:");

    EXPECT_TRUE(alt(Qt::Key_J, QStringLiteral("Choisir la difficulté:")));
    EXPECT_TRUE(alt(Qt::Key_U, time));   // "Co&uleurs claires"
    EXPECT_EQ(settings().first, 9);

    // The first step is restored directly instead of through a game window.
    m->firstStep();
    EXPECT_TRUE(alt(Qt::Key_D, time));
    EXPECT_EQ(settings().game, GameKind::Drawings);
    // Alt+N picks "2 seco&ndes" and opens the game window after the delay.
    QTest::keyClick(m, Qt::Key_N, Qt::AltModifier);   // "2 seco&ndes"
    EXPECT_TRUE(QTest::qWaitFor([m] { return m->gameWindow() != nullptr; }, 2000));
    EXPECT_EQ(settings().displayTime, 1);

    // The menu may go while its game window is open (the end of the program): the game window goes
    // with it without calling back into the menu being destroyed.
    delete m;
}

// This menu bar has no Gestion or Suivi actions, and Quitter has no shortcut.
TEST_F(PistelleTest, MenuBarOptionsAndRules) {
    auto* m = new MenuWindow;
    m->load();
    EXPECT_EQ(m->action(QStringLiteral("Sommaire"))->text(), QStringLiteral("&Sommaire"));
    EXPECT_EQ(m->action(QStringLiteral("Quitter"))->text(), QStringLiteral("&Quitter"));
    EXPECT_TRUE(m->action(QStringLiteral("Quitter"))->shortcut().isEmpty());
    EXPECT_EQ(m->action(QStringLiteral("Parametres"))->text(), QStringLiteral("&Paramétrage"));
    EXPECT_EQ(m->action(QStringLiteral("Regle"))->text(), QStringLiteral("&Règle du jeu"));
    EXPECT_EQ(m->action(QStringLiteral("APropos"))->text(), QStringLiteral("A &propos"));
    EXPECT_EQ(m->action(QStringLiteral("Gestion")), nullptr);
    EXPECT_EQ(m->action(QStringLiteral("Suivi")), nullptr);

    // Settings: the printer box only; "&Annuler" turns the printer off.
    m->action(QStringLiteral("Parametres"))->trigger();
    auto* o = qobject_cast<pim::OptionsWindow*>(QApplication::activeModalWidget());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->windowTitle(), QStringLiteral("Choisir les options désirées"));
    EXPECT_EQ(o->trackingBox(), nullptr);
    EXPECT_EQ(o->printerBox()->text(), QStringLiteral("Utiliser une imprimante"));
    // The click lands 6 px in from the left at mid-height, where the check box sits.
    QTest::mouseClick(o->printerBox(), Qt::LeftButton, {}, QPoint(6, o->printerBox()->height() / 2));
    EXPECT_EQ(pim::app().printerOption, 6);
    // Cancel turns the printer option back off, even after it was checked.
    QTest::mouseClick(o->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(pim::app().printerOption, 0);
    QApplication::processEvents();

    // The rules: maximised, white, the exact lines; printing closes the window.
    m->action(QStringLiteral("Regle"))->trigger();
    auto* r = m->findChild<pim::RulesWindow*>();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isMaximized() || r->geometry() == r->screen()->availableGeometry());
    const QStringList shownLines = r->page()->texts();
    ASSERT_GE(shownLines.size(), 3);
    EXPECT_EQ(shownLines.mid(0, 3), (QStringList{QString(), QStringLiteral("Compétences:"), QString()}));
    EXPECT_TRUE(shownLines.contains(QStringLiteral("Lorsque les deux sont identiques, appuyer sur la touche ESPACE.")));
    EXPECT_EQ(shownLines.last(), QStringLiteral("en fin de partie l'évaluation du jeu."));
    EXPECT_EQ(r->action(QStringLiteral("Retour"))->text(), QStringLiteral("&Retourner au jeu"));
    EXPECT_EQ(r->action(QStringLiteral("Imprimer"))->text(), QStringLiteral("&Imprimer la règle du jeu"));
    QPointer<pim::RulesWindow> rp = r;
    // Printing closes the rules window through a deferred deletion, hence the processEvents.
    r->action(QStringLiteral("Imprimer"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(rp.isNull());
    EXPECT_TRUE(m->isVisible());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList printed = printer.documents().front().lines();
    ASSERT_GE(printed.size(), 3);
    EXPECT_TRUE(printed.front().startsWith(QStringLiteral("####")));
    // The banner prints on one line: it is no wider than the longest line of the rules, which does.
    {
        // Measures at 12 points in DejaVu Sans: the banner of hashes must be no wider than the
        // widest shown line.
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(12);
        const QFontMetricsF fm(f);
        double widest = 0;
        for (const QString& l : shownLines)
            widest = std::max(widest, fm.horizontalAdvance(l));
        EXPECT_LE(fm.horizontalAdvance(printed.front()), widest);
    }
    // After the second banner, the printed lines must equal the shown lines with three changes:
    // the space-bar sentence loses its full stop, a continuation line about clicking the bar
    // follows it, and a blank line comes before the printer sentence.
    const qsizetype secondHashes = printed.indexOf(printed.front(), 1);
    ASSERT_GT(secondHashes, 1);
    EXPECT_EQ(printed.mid(secondHashes + 1), [&] {
        QStringList l = shownLines;
        const qsizetype at = l.indexOf(QStringLiteral("Lorsque les deux sont identiques, appuyer sur la touche ESPACE."));
        l[at] = QStringLiteral("Lorsque les deux sont identiques, appuyer sur la touche ESPACE");
        l.insert(at + 1, QStringLiteral("ou cliquez sur la barre située sous les pieds."));
        l.insert(l.indexOf(QStringLiteral("Si l'option imprimante a été choisie, l'ordinateur imprimera automatiquement ")),
                 QString());
        return l;
    }());

    // About: title, version, author.
    m->action(QStringLiteral("APropos"))->trigger();
    auto* a = m->findChild<pim::RulesWindow*>();
    ASSERT_NE(a, nullptr);
    const QStringList about = a->page()->texts();
    EXPECT_TRUE(about.contains(QStringLiteral("PISTELLE")));
    EXPECT_TRUE(about.contains(QStringLiteral("Version 2004 / 32bits")));
    // Retour closes the about window, so no rules window is left under the menu.
    a->action(QStringLiteral("Retour"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(m->findChild<pim::RulesWindow*>(), nullptr);
}

}  // namespace
