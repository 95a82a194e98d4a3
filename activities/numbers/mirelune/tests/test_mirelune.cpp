// Mirelune: the rules of its five games with a seeded source, the windows played through their
// controls with fired timers and scripted dialogs, the hand-off and the results sheet, and the mended
// faults (nothing judged, handed off or printed after an abandon, OK or the eraser).
#include "boxeswindow.h"
#include "collections.h"
#include "collectionwindow.h"
#include "counting.h"
#include "game.h"
#include "gamewindows.h"
#include "memorise.h"
#include "menuwindow.h"
#include "objectswindow.h"
#include "positionwindow.h"
#include "wagonswindow.h"

#include "activitytest.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <set>

using namespace mirelune;
using pim::test::findWindow;
using pim::test::readBytes;
using pim::test::u;

namespace {

// Sets up the activity harness with the activity's name, factories for its menu and game windows,
// and its picture registration.
class MireluneTest : public pim::test::ActivityTest {
protected:
    MireluneTest()
        : ActivityTest({QStringLiteral("mirelune"), [] { return new mirelune::MenuWindow; },
                        [] { return mirelune::makeGameWindow(); }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // Resets the activity's shared settings, so values set by one test do not carry into the
        // next.
        resetState();
    }
    void TearDown() override {
        // Closes every window before the base teardown, so no window outlives the fakes it uses.
        pim::test::closeAllWindows();
        ActivityTest::TearDown();
    }
    template <class W>
    W* open(int kind, int sub = 0) {
        state().gameKind = kind;
        if (kind == 0)
            state().countingGame = sub;
        if (kind == 3)
            state().collectionMode = sub;
        pim::openGameWindow();
        return findWindow<W>();
    }
    QByteArray handOffBytes(const char* name, const char* title, const char* o1, const char* o2, const char* instr,
                            int printer) const {
        // Builds the expected hand-off line: the quoted name, a fixed "Mirelune : " field, then
        // the title, two objectives and the instruction, each quoted, then the printer number,
        // three empty fields and CRLF. The text is converted to Latin-1, so é is written as one
        // byte.
        QByteArray b = QByteArray("\"") + QString::fromUtf8(name).toLatin1() + "\",\"Mirelune : \",\"" +
                       QString::fromUtf8(title).toLatin1() + "\",\"" + QString::fromUtf8(o1).toLatin1() + "\",\"" +
                       QString::fromUtf8(o2).toLatin1() + "\",";
        const QByteArray i = QString::fromUtf8(instr).toLatin1();
        b += i.isEmpty() ? QByteArray("\"\"") : "\"" + i + "\"";
        b += "," + QByteArray::number(printer) + ",,,\r\n";
        return b;
    }
    // A game counts as handed off if it wrote the ini file or started any program.
    bool handedOff() const { return QFile::exists(iniPath()) || !programs.started().empty(); }
};

// ---- Objects game ----

TEST_F(MireluneTest, TheObjectsGameJudgesMissedAndRepeatedClicks) {
    struct Case { std::vector<int> clicks; const char* sound; bool won; };
    // Five objects are shown. Clicking each once wins. Missing one gives fauxobj0, a repeat with
    // none missed gives fauxobj1, and a repeat with places missed gives fauxobj2; {0,1,1}, for
    // example, misses places 2 to 4 and repeats place 1. No clicks at all counts as all missed.
    const Case cases[] = {
        {{0, 1, 2, 3, 4}, "bravobj.wav", true},
        {{0, 1, 2, 3}, "fauxobj0.wav", false},
        {{0, 1, 2, 3, 4, 2}, "fauxobj1.wav", false},
        {{0, 1, 1}, "fauxobj2.wav", false},
        {{}, "fauxobj0.wav", false},
    };
    for (const Case& c : cases) {
        ObjectsGame g;
        g.start(5);
        EXPECT_GE(g.picture(), 0);
        EXPECT_LT(g.picture(), kObjectBank);
        for (int i : c.clicks)
            g.click(i);
        g.click(7);   // a place not shown counts for nothing
        EXPECT_EQ(g.verdictSound(), u(c.sound)) << c.sound;
        EXPECT_EQ(g.won(), c.won) << c.sound;
    }
}

TEST_F(MireluneTest, FiveObjectsEachClickedOnceHandOff) {
    // With five objects, only places 0 to 4 are visible.
    state().objectCount = 5;
    auto* w = open<ObjectsWindow>(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(sound.fileNames(), QStringList{u("consi3.wav")});
    for (int i = 0; i < ObjectsGame::kPlaces; ++i)
        EXPECT_EQ(w->object(i)->isVisible(), i < 5) << i;
    // Each click frames the object and disables it, and firing the click timer gives it back. That
    // is one beep per click, so five beeps in all.
    for (int i = 0; i < 5; ++i) {
        w->object(i)->click();
        EXPECT_TRUE(w->frame(i)->isVisible());
        EXPECT_FALSE(w->object(i)->isEnabled());
        EXPECT_TRUE(w->clickTimer()->fire());
        EXPECT_TRUE(w->object(i)->isEnabled());
    }
    EXPECT_EQ(beeper.beeps(), 5);
    w->okButton()->click();
    EXPECT_EQ(sound.fileNames().last(), u("bravobj.wav"));
    // The verdict sound waits, and the hand-off happens only after it.
    EXPECT_TRUE(sound.played().back().wait);
    // No name was asked, so the name field is empty, and the printer option field is 0.
    EXPECT_EQ(readBytes(iniPath()), handOffBytes("", "Jeu des objets", "Enumérer une collection",
                                                 "Construire la notion de nombre",
                                                 "Clique une fois et une seule sur chaque objet", 0));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->action(u("Abandonner"))->isEnabled());
    // The answer is given: OK and the objects answer no more.
    EXPECT_FALSE(w->okButton()->isEnabled());
    EXPECT_FALSE(w->object(0)->isEnabled());
}

TEST_F(MireluneTest, AnObjectClickedTwiceSaysSoAndHandsOffNothingButPrints) {
    state().objectCount = 5;
    state().clickVisible = 0;
    // Printer option 6 makes the game ask for a name and print a sheet on a loss.
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léa"));
    auto* w = open<ObjectsWindow>(0);
    for (int i = 0; i < 5; ++i) {
        w->object(i)->click();
        EXPECT_FALSE(w->frame(i)->isVisible()) << "the click is invisible";
        w->clickTimer()->fire();
    }
    // The timer gave object 2 back, so clicking it again counts as a repeat and the verdict is
    // fauxobj1.
    w->object(2)->click();   // after 1.2 s, the same object again
    w->okButton()->click();
    EXPECT_EQ(sound.fileNames().last(), u("fauxobj1.wav"));
    EXPECT_FALSE(handedOff());
    const QStringList lines = printedLines();
    ASSERT_EQ(lines.size(), 19);
    EXPECT_TRUE(lines[1].startsWith(u("Léa ")));
    EXPECT_EQ(lines[3], u("Mirelune :  Jeu des objets"));
    EXPECT_EQ(lines.mid(5, 2), (QStringList{u("Enumérer une collection"), u("Construire la notion de nombre")}));
    EXPECT_EQ(lines.mid(8, 6),
              (QStringList{u("Clique une fois et une seule sur chaque objet"), u("Tu joues avec 5 objets."),
                           u("Tu ne peux pas visualiser tes clics"), QString(), u("Tu t'es trompé"),
                           u("Tu as bien cliqué sur tous les objets mais tu as cliqué plusieurs fois sur le même")}));
    EXPECT_EQ(lines.mid(14), (QStringList{QString(), u("------"), QString(), QString(), u("------")}));
    EXPECT_EQ(printer.documents().back().items().front().family, u("Arial"));
}

TEST_F(MireluneTest, TwoObjectsClickedWithinTheDelayOnlyTheLastComesBack) {
    auto* w = open<ObjectsWindow>(0);
    // Object 1 is clicked before object 0's timer fires. There is one timer, restarted for the
    // latest click, so firing it gives back only object 1 and leaves the timer stopped.
    w->object(0)->click();
    w->object(1)->click();
    EXPECT_TRUE(w->clickTimer()->fire());
    EXPECT_FALSE(w->object(0)->isEnabled());
    EXPECT_TRUE(w->object(1)->isEnabled());
    EXPECT_FALSE(w->clickTimer()->isActive());
}

TEST_F(MireluneTest, AfterAnAbandonOrOKNoTimerGivesAnObjectBackAndNothingIsHandedOff) {
    auto* w = open<ObjectsWindow>(0);
    w->object(3)->click();
    // The abandon stops every game timer, so the pending give-back of object 3 never happens.
    w->action(u("Abandonner"))->trigger();
    EXPECT_FALSE(pim::test::gameTimersActive(w));
    // fire() returns false when the timer is not running.
    EXPECT_FALSE(w->clickTimer()->fire());
    EXPECT_FALSE(w->object(3)->isEnabled());
    EXPECT_FALSE(w->okButton()->isEnabled());
    EXPECT_TRUE(w->menuButton()->isVisible());
    EXPECT_FALSE(handedOff());
    // "&Rejouer": a new game in the same window.
    w->rejouerButton()->click();
    EXPECT_TRUE(w->okButton()->isEnabled());
    EXPECT_TRUE(w->object(3)->isEnabled());
    EXPECT_FALSE(w->frame(3)->isVisible());
    EXPECT_TRUE(w->action(u("Abandonner"))->isEnabled());
    w->object(4)->click();
    // Judging the game stops the pending timer started by the click on object 4.
    w->okButton()->click();
    EXPECT_FALSE(w->clickTimer()->isActive()) << "the game is judged: no object comes back";
    EXPECT_FALSE(w->object(4)->isEnabled());
}

// ---- Boxes game ----

TEST_F(MireluneTest, ABoxHoldsADropOnlySixtyInsideItsBorder) {
    BoxesGame g;
    g.start();
    const QRect r = BoxesGame::boxes()[0];
    struct Case { int x, y; bool held; };
    // A drop is held only when it lands at least 60 inside the box's border: r.x()+59 misses and
    // r.x()+60 holds, the same rule applies near the bottom edge, and (100,100) lies outside the
    // box. The two drops that are held both land in box 0, which is why a repeat is reported.
    const Case cases[] = {{r.x() + 59, r.center().y(), false}, {r.x() + 60, r.center().y(), true},
                          {r.center().x(), r.y() + r.height() - 59, false}, {r.center().x(), r.center().y(), true},
                          {100, 100, false}};
    for (const Case& c : cases)
        EXPECT_EQ(g.drop(c.x, c.y), c.held) << c.x << "," << c.y;
    EXPECT_EQ(g.boxCount(0), 2);
    EXPECT_TRUE(g.repeat());
    EXPECT_EQ(g.verdictSound(), u("fauxallum.wav"));
}

TEST_F(MireluneTest, ClosedBoxesHideTheirPicturesUntilOKAndOnePerBoxWins) {
    // boxMode 1 selects closed boxes; the open() argument only picks the boxes game among the
    // counting games.
    state().boxMode = 1;
    auto* w = open<BoxesWindow>(0, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Placer les images dans les boites par un glisser / déplacer"));
    EXPECT_EQ(sound.fileNames(), QStringList{u("consi0.wav")});
    const QPoint home = w->picture(0)->pos();
    // A drop on a border goes back.
    const QRect box0 = w->box(0)->geometry();
    // A point two units inside the left edge is on the border, so the picture goes back to its
    // home position.
    w->dropAt(0, QPoint(box0.left() + 2, box0.center().y()));
    EXPECT_EQ(w->picture(0)->pos(), home);
    EXPECT_TRUE(w->picture(0)->isEnabled());
    for (int b = 0; b < BoxesGame::kBoxes; ++b) {
        // In a closed box, a dropped picture is hidden and disabled until OK reveals it.
        w->dropAt(b, w->boxCentre(b));
        EXPECT_FALSE(w->picture(b)->isVisible()) << b;
        EXPECT_FALSE(w->picture(b)->isEnabled()) << b;
    }
    w->okButton()->click();
    for (int i = 0; i < BoxesGame::kPictures; ++i)
        EXPECT_TRUE(w->picture(i)->isVisible()) << i;
    EXPECT_TRUE(w->face(BoxesWindow::Happy)->isVisible());
    EXPECT_EQ(sound.fileNames().last(), u("bravo0.wav"));
    EXPECT_EQ(readBytes(iniPath()), handOffBytes("", "Jeu des boites (fermées)", "Enumérer une collection",
                                                 "Construire la notion de nombre",
                                                 "Mets un dessin et un seul dans chaque boite", 0));
}

TEST_F(MireluneTest, ABoxWithTwoPicturesLosesAndPrintsWhyByDraggingWithTheMouse) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Tom"));
    auto* w = open<BoxesWindow>(0, 1);
    w->show();
    // The child drags picture 0 into box 2 with the mouse.
    pim::PictureBox* p = w->picture(0);
    const QPoint target = w->boxCentre(2);
    // A real drag: press at the picture's centre, send a move to the target in the picture's own
    // coordinates, then release there.
    QTest::mousePress(p, Qt::LeftButton, {}, p->rect().center());
    QMouseEvent move(QEvent::MouseMove, QPointF(p->mapFromParent(target)), QPointF(p->mapToGlobal(p->mapFromParent(target))),
                     Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(p, &move);
    QTest::mouseRelease(p, Qt::LeftButton, {}, p->mapFromParent(target));
    EXPECT_EQ(w->game().boxCount(2), 1);
    // A held drop puts the picture at the corner that dropCorner computes for the drop point.
    EXPECT_EQ(p->pos(), w->dropCorner(target));
    EXPECT_TRUE(p->isVisible()) << "an open box shows its picture";
    // A second picture in box 2 means a box holds two, so the game is lost.
    w->dropAt(1, w->boxCentre(2));
    w->okButton()->click();
    EXPECT_TRUE(w->face(BoxesWindow::Sad)->isVisible());
    EXPECT_EQ(sound.fileNames().last(), u("fauxallum.wav"));
    EXPECT_FALSE(handedOff());
    const QStringList lines = printedLines();
    EXPECT_EQ(lines[3], u("Mirelune :  Jeu des boites (ouvertes)"));
    EXPECT_TRUE(lines.contains(u("Tu as mis plusieurs objets dans certaines boites ! Tu as échoué")));
    EXPECT_TRUE(lines.contains(u("Tu auras gagné si dans chaque boite il y a un objet et un seul")));
    EXPECT_FALSE(w->picture(5)->isEnabled());
}

TEST_F(MireluneTest, AnAbandonedBoxesGameCannotBeJudgedLater) {
    auto* w = open<BoxesWindow>(0, 1);
    for (int b = 0; b < 8; ++b)
        w->dropAt(b, w->boxCentre(b));
    w->action(u("Abandonner"))->trigger();
    EXPECT_FALSE(w->okButton()->isEnabled());
    // Clicking a disabled button does nothing in Qt, so the abandoned game is never judged; only
    // the instruction sound has played.
    w->okButton()->click();
    EXPECT_FALSE(handedOff());
    EXPECT_EQ(sound.fileNames(), QStringList{u("consi0.wav")});
    EXPECT_TRUE(w->rejouerButton()->isVisible());
}

// ---- Wagons game ----

TEST_F(MireluneTest, TheOccupiedPlacesAreDistinctInTheirWagon) {
    // Each wagon has four places, 4w to 4w+3. With per occupied places in each, five wagons leave
    // 5*(4-per) empty places; per=3, for example, leaves 5.
    for (int per = 0; per <= 3; ++per) {
        WagonsGame g;
        g.start(5, per);
        for (int w = 0; w < 5; ++w) {
            int n = 0;
            for (int k = 0; k < 4; ++k)
                n += g.occupied(4 * w + k) ? 1 : 0;
            EXPECT_EQ(n, per);
        }
        EXPECT_EQ(g.emptyPlaces(), 5 * (4 - per));
    }
}

TEST_F(MireluneTest, OneWagonWithTwoOccupiedPlacesTakingTwoWinsThreeIsTooManyOneTooFew) {
    struct Case { int take; const char* sound; bool won; };
    // One wagon with two free places: taking 2 drawings wins, 3 is too many and 1 is too few.
    const Case cases[] = {{2, "bravo1.wav", true}, {3, "trop.wav", false}, {1, "moins.wav", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        // Each case clears the recorded sounds, the started programs and the ini file, so a case's
        // checks see only its own game.
        sound.clear();
        programs.clear();
        QFile::remove(iniPath());
        state().wagonChoice = 0;
        state().occupiedPerWagon = 2;
        auto* w = open<WagonsWindow>(1);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->place(4)->isVisible()) << "one wagon only";
        EXPECT_EQ(w->game().emptyPlaces(), 2);
        w->searchButton()->click();
        EXPECT_TRUE(w->choice()->isVisible());
        for (int i = 0; i < c.take; ++i)
            w->choice()->drawing(i)->click();
        w->choice()->okButton()->click();
        EXPECT_FALSE(w->choice()->isVisible());
        // Placed by hand: a drawing of the platform, then an empty place.
        int placed = 0;
        // At most two drawings can be placed, because only two places are free.
        for (int p = 0; p < 4 && placed < std::min(c.take, 2); ++p) {
            if (w->game().occupied(p))
                continue;
            // Clicking a place before choosing a drawing places nothing.
            w->place(p)->click();   // no drawing chosen: nothing
            EXPECT_EQ(w->placedCount(), placed);
            w->slot(placed)->click();
            w->place(p)->click();
            ++placed;
        }
        ASSERT_TRUE(w->okButton()->isVisible());
        w->okButton()->click();
        EXPECT_EQ(sound.fileNames().last(), u(c.sound));
        EXPECT_EQ(handedOff(), c.won);
        EXPECT_TRUE(w->face(c.won ? WagonsWindow::Happy : WagonsWindow::Sad)->isVisible());
        // Unloads the window and processes events so the next case opens a fresh window.
        w->unload();
        QApplication::processEvents();
    }
}

TEST_F(MireluneTest, AWagonsWinAfterOneEraserUseHandsOffNothingAndTheSheetSaysSo) {
    pim::app().printerOption = 6;
    // Only one name is scripted: the restart after the eraser does not ask again.
    dialogs.expectInput(u("Zoé"));   // asked once: the eraser's new game asks no name
    state().wagonChoice = 1;
    state().occupiedPerWagon = 3;
    // fillMode 1 offers the button that places the chosen drawings automatically. The verdict then
    // waits for the judging timer.
    state().fillMode = 1;
    auto* w = open<WagonsWindow>(1);
    w->eraserButton()->click();
    EXPECT_EQ(w->eraseCount(), 1);
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    w->searchButton()->click();
    w->choice()->drawing(5)->click();
    w->choice()->drawing(6)->click();
    w->choice()->okButton()->click();
    ASSERT_TRUE(w->placeButton()->isVisible());
    w->placeButton()->click();
    EXPECT_TRUE(w->judgeTimer()->isActive());
    EXPECT_TRUE(w->judgeTimer()->fire());
    EXPECT_EQ(sound.fileNames().last(), u("bravo1.wav"));
    // A win after an eraser use is not handed off; the sheet says there were too many tries.
    EXPECT_FALSE(handedOff());
    const QStringList lines = printedLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.contains(u("Tu as trop fait d'essais avant de gagner")));
    EXPECT_TRUE(lines.contains(u("Recommence une autre fois et concentre-toi plus")));
}

TEST_F(MireluneTest, TheEraserAndTheAbandonStopTheWagonsJudgingTimer) {
    state().fillMode = 1;
    auto* w = open<WagonsWindow>(1);
    const auto fillAutomatically = [w] {
        w->searchButton()->click();
        w->choice()->drawing(0)->click();
        w->choice()->okButton()->click();
        w->placeButton()->click();
    };
    fillAutomatically();
    ASSERT_TRUE(w->judgeTimer()->isActive());
    // The eraser starts the game again: it is not judged lost two seconds later.
    w->eraserButton()->click();
    EXPECT_FALSE(w->judgeTimer()->isActive());
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    EXPECT_EQ(sound.fileNames().filter(u("moins")).size(), 0);
    fillAutomatically();
    // The abandon stops the timer, hides the controls and prints nothing.
    w->action(u("Abandonner"))->trigger();
    EXPECT_FALSE(pim::test::gameTimersActive(w));
    EXPECT_FALSE(w->eraserButton()->isVisible());
    EXPECT_FALSE(w->okButton()->isVisible());
    EXPECT_FALSE(w->placeButton()->isVisible());
    EXPECT_EQ(sound.fileNames().filter(u("moins")).size(), 0);
    EXPECT_FALSE(handedOff());
    EXPECT_TRUE(printer.documents().empty());
}

TEST_F(MireluneTest, TheSecondEraserUseEndsTheWagonsGameLost) {
    auto* w = open<WagonsWindow>(1);
    // The second eraser use ends the game lost with tropes.wav. Rejouer then resets the count to
    // 0.
    w->eraserButton()->click();
    w->eraserButton()->click();
    EXPECT_EQ(sound.fileNames().last(), u("tropes.wav"));
    EXPECT_TRUE(w->face(WagonsWindow::Sad)->isVisible());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->action(u("Abandonner"))->isEnabled());
    w->rejouerButton()->click();
    EXPECT_EQ(w->eraseCount(), 0);
    EXPECT_TRUE(w->searchButton()->isVisible());
}

// ---- Letters game ----

TEST_F(MireluneTest, TheModelIsAShuffleOfTheFirstLetters) {
    for (int n : {5, 10, 15, 19}) {
        LettersGame g;
        g.start(n, false);
        // Sorting the model must give the first n letters; for n=5, that is "ABCDE".
        QString sorted = g.model();
        std::sort(sorted.begin(), sorted.end());
        QString expected;
        for (int i = 0; i < n; ++i)
            expected += QChar(65 + i);
        EXPECT_EQ(sorted, expected);
        const QString model = g.model();
        // Restarting with true, as the eraser does, keeps the model.
        g.start(n, true);
        EXPECT_EQ(g.model(), model) << "the eraser keeps the model";
    }
}

TEST_F(MireluneTest, NineteenLettersRunFromAToSAndAFaithfulCopyWins) {
    state().sequenceLength = 19;
    auto* w = open<PositionWindow>(2);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->tile(18)->isVisible());
    // Tile 18 shows QChar(65+18), which is "S". Column 19 is beyond the sequence, so it is hidden.
    EXPECT_EQ(w->tile(18)->text(), u("S"));
    EXPECT_FALSE(w->tile(19)->isVisible());
    EXPECT_FALSE(w->cell(19)->isVisible());
    w->modelButton()->click();
    ASSERT_NE(w->modelWindow(), nullptr);
    EXPECT_TRUE(w->modelWindow()->isVisible());
    EXPECT_EQ(w->modelWindow()->windowTitle(), u("Modèle"));
    // The reminder shows A, the first letter to place.
    EXPECT_EQ(w->modelWindow()->reminder()->text(), u("A"));
    w->modelWindow()->backButton()->click();
    EXPECT_FALSE(w->modelWindow()->isVisible());
    const QString model = w->game().model();
    for (int k = 0; k < 19; ++k) {
        // The position of the k-th letter in the model is the cell to click for it.
        const int cell = int(model.indexOf(QChar(65 + k)));
        QTest::mouseClick(w->cell(cell), Qt::LeftButton);
        EXPECT_EQ(w->cell(cell)->text(), QString(QChar(65 + k)));
        EXPECT_FALSE(w->tile(k)->isVisible());
    }
    // Every letter is placed, so this click changes nothing.
    QTest::mouseClick(w->cell(0), Qt::LeftButton);   // nothing left to place
    w->okButton()->click();
    EXPECT_EQ(sound.fileNames().last(), u("bravo2.wav"));
    EXPECT_TRUE(w->face(PositionWindow::Happy)->isVisible());
    EXPECT_EQ(readBytes(iniPath()),
              handOffBytes("", "Mémoriser une position", "Prendre conscience de la nécessité de compter",
                           "Utiliser le nombre pour mémoriser une position. Reproduire une suite de lettres.",
                           "Pour cela va voir le modèle sur une autre page. Tu commenceras par le A, puis le B etc...", 0));
}

TEST_F(MireluneTest, AWrongCopyShowsTheSolutionAndPrintsModelAndAnswer) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léo"));
    state().sequenceLength = 5;
    auto* w = open<PositionWindow>(2);
    for (int k = 0; k < 5; ++k)
        QTest::mouseClick(w->cell(k), Qt::LeftButton);   // A B C D E in order: wrong unless the model is in order
    const bool won = w->game().model() == u("ABCDE");
    w->okButton()->click();
    ASSERT_FALSE(won);
    EXPECT_EQ(sound.fileNames().last(), u("faux2.wav"));
    EXPECT_TRUE(w->solution(0)->isVisible());
    EXPECT_FALSE(handedOff());
    const QStringList lines = printedLines();
    QString dashed;
    for (QChar c : w->game().model())
        dashed += c + QLatin1Char('-');
    // The sheet prints the model as its letters followed by dashes on the line after the heading
    // "Le modèle :".
    const int at = int(lines.indexOf(u("Le modèle :")));
    ASSERT_GE(at, 0);
    EXPECT_EQ(lines[at + 1], dashed);
    EXPECT_TRUE(lines.contains(u("Tu n'as pas reproduit le modèle")));
    const int answer = int(lines.indexOf(u("Ta réponse :")));
    ASSERT_GE(answer, 0);
    EXPECT_EQ(lines[answer + 1], u("A-B-C-D-E-"));
}

TEST_F(MireluneTest, TheLettersEraserRestartsOnTheSameModelThenEndsTheGame) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léo"));
    state().sequenceLength = 10;
    auto* w = open<PositionWindow>(2);
    const QString model = w->game().model();
    QTest::mouseClick(w->cell(3), Qt::LeftButton);
    w->eraserButton()->click();
    // After the eraser the model stays the same, cell 3 is blank and clickable again, and tile 0
    // is current once more.
    EXPECT_EQ(w->game().model(), model);
    EXPECT_EQ(w->cell(3)->text(), u(" "));
    EXPECT_TRUE(w->cell(3)->isEnabled());
    EXPECT_TRUE(w->tile(0)->isVisible());
    // The second eraser use ends the game unjudged; the sheet reports too many tries.
    w->eraserButton()->click();
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->okButton()->isEnabled());
    EXPECT_FALSE(handedOff());
    EXPECT_TRUE(printedLines().contains(u("Tu as trop fait d'essais !")));
    const int at = int(printedLines().indexOf(u("Le modèle :")));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(printedLines()[at + 1].startsWith(QString(model[0]) + u("-")));
}

// ---- Collections ----

TEST_F(MireluneTest, CollectionQuestionsNeverRepeatTheirNumberAndCompleteOnesHaveAPreset) {
    // Each mode and maximum is run for 40 questions, checking that a number is never asked twice
    // in a row.
    for (bool complete : {false, true})
        for (int max : {3, 5, 15}) {
            CollectionsGame g;
            g.startSeries(complete, max);
            int previous = 0;
            for (int q = 0; q < 40; ++q) {
                g.startQuestion();
                EXPECT_NE(g.requested(), previous);
                // The requested number runs from 1 (2 in complete mode) up to max(max,2).
                EXPECT_GE(g.requested(), complete ? 2 : 1);
                EXPECT_LE(g.requested(), std::max(max, 2));
                if (complete) {
                    EXPECT_GE(g.preset(), 1);
                    // The preset is below the requested number, except that a request of 2 allows
                    // a preset of 2. The preset shapes must fit inside kShapes starting at
                    // presetStart.
                    EXPECT_LT(g.preset(), g.requested() + (g.requested() == 2 ? 1 : 0));
                    EXPECT_LE(g.presetStart() + g.preset(), CollectionsGame::kShapes);
                }
                previous = g.requested();
            }
        }
}

TEST_F(MireluneTest, CollectionVerdictsAndTheirSounds) {
    CollectionsGame g;
    g.startSeries(false, 5);
    g.startQuestion();
    EXPECT_EQ(g.instructionSounds(),
              (QStringList{u("colorie.wav"), QStringLiteral("%1.wav").arg(g.requested()), u("forme.wav")}));
    for (int i = 0; i < 25; ++i)
        g.click();
    EXPECT_FALSE(g.judge());
    EXPECT_EQ(g.verdictSounds(), (QStringList{u("trompecoll.wav"), u("21.wav"), u("formeaulieu.wav"),
                                              QStringLiteral("%1.wav").arg(g.requested())}));
    g.startQuestion();
    for (int i = 0; i < g.requested(); ++i)
        g.click();
    EXPECT_TRUE(g.judge());
    g.startQuestion();
    // After a won question, the instruction is only the number.
    EXPECT_EQ(g.instructionSounds(), QStringList{QStringLiteral("%1.wav").arg(g.requested())})
        << "after a question won, the number alone";
    // Complete mode: the computer's shapes count.
    CollectionsGame c;
    c.startSeries(true, 10);
    c.startQuestion();
    // In complete mode the preset counts toward the total, so requested-preset+1 clicks is exactly
    // one too many.
    for (int i = 0; i < c.requested() - c.preset() + 1; ++i)
        c.click();
    EXPECT_FALSE(c.judge());
    EXPECT_EQ(c.verdictSounds(), QStringList{u("tropformes.wav")});
    EXPECT_EQ(c.records().first().clicks, c.requested() - c.preset() + 1);
}

TEST_F(MireluneTest, ACompleteCollectionSeriesWonHandsOffAndAClickAfterASecondCountsAgain) {
    auto* w = open<CollectionWindow>(3, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Tassino"));
    for (int q = 1; q <= 4; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(w->game().questionNumber(), q);
        EXPECT_EQ(w->countLabel()->text(), QString::number(w->game().requested()));
        // Only the shapes missing beyond the preset need clicking. Preset shapes are disabled and
        // are skipped.
        const int need = w->game().requested() - w->game().preset();
        int clicked = 0;
        for (int i = 0; i < CollectionsGame::kShapes && clicked < need; ++i) {
            if (w->game().isPreset(i)) {
                EXPECT_FALSE(w->shape(i)->isEnabled());
                continue;
            }
            w->shape(i)->click();
            // Firing the re-enable timer between clicks makes the next click count.
            w->reenableTimer()->fire();
            ++clicked;
        }
        w->okButton()->click();
        EXPECT_EQ(sound.fileNames().last(), u("bravocoll2.wav"));
        // Each question ends after a 1500 ms pause; firing the timer starts the next question.
        EXPECT_EQ(w->endOfQuestionTimer()->interval(), 1500);
        EXPECT_TRUE(w->endOfQuestionTimer()->fire());
    }
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_EQ(readBytes(iniPath()),
              handOffBytes("", "Compléter une collection",
                           "Compléter une collection existante pour arriver à la quantité demandée",
                           "L'ordinateur a commencé à colorier des formes.",
                           "Continue pour qu'en tout il y ait le nombre de formes coloriées demandé", 0));
    // A shape clicked twice, more than a second apart, counts twice.
    w->rejouerButton()->click();
    w->shape(w->game().isPreset(0) ? 19 : 0)->click();
    w->reenableTimer()->fire();
    // The timer has given the shape back, so the second click on the same shape counts as well.
    w->shape(w->game().isPreset(0) ? 19 : 0)->click();
    EXPECT_EQ(w->game().clicks(), 2);
}

TEST_F(MireluneTest, ACreateSeriesLostPrintsItsTableAndTheThirdEraseJudges) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Inès"));
    auto* w = open<CollectionWindow>(3, 0);
    for (int q = 1; q <= 8; ++q) {
        w->shape(0)->click();
        if (q == 1) {
            w->eraserButton()->click();
            EXPECT_EQ(w->game().clicks(), 0);
            EXPECT_TRUE(w->shape(0)->isEnabled());
            w->eraserButton()->click();
            // The third eraser use in one question judges it, and OK is disabled until the pause
            // ends.
            w->eraserButton()->click();   // the third use judges
            EXPECT_FALSE(w->okButton()->isEnabled());
        } else {
            w->okButton()->click();
        }
        w->endOfQuestionTimer()->fire();
    }
    EXPECT_FALSE(handedOff());
    const QStringList lines = printedLines();
    // Each rule is a line of kCreateRule dashes. The line just above the first rule is the table's
    // header.
    const int at = int(lines.indexOf(QString(kCreateRule, QLatin1Char('-'))));
    ASSERT_GT(at, 0);
    EXPECT_TRUE(lines[at - 1].startsWith(u("Question")));
    EXPECT_TRUE(lines.contains(u("Tu joues avec des collections pouvant comporter jusqu'à 5 objets")));
    // Nine rules in all, and no line is wider than the rule.
    EXPECT_EQ(lines.count(QString(kCreateRule, QLatin1Char('-'))), 9);
    for (const QString& l : lines)
        EXPECT_LE(l.size(), kCreateRule) << l.toStdString();
}

TEST_F(MireluneTest, AnAbandonDuringTheQuestionsPauseStartsNothingAndRecordsNothing) {
    auto* w = open<CollectionWindow>(3, 0);
    w->okButton()->click();
    ASSERT_TRUE(w->endOfQuestionTimer()->isActive());
    w->action(u("Abandonner"))->trigger();
    EXPECT_FALSE(pim::test::gameTimersActive(w));
    EXPECT_FALSE(w->endOfQuestionTimer()->fire());
    EXPECT_EQ(w->game().questionNumber(), 1);
    EXPECT_FALSE(w->okButton()->isEnabled());
    EXPECT_FALSE(w->eraserButton()->isEnabled());
    EXPECT_FALSE(w->shape(3)->isVisible());
    EXPECT_FALSE(handedOff());
    EXPECT_TRUE(printer.documents().empty());
}

TEST_F(MireluneTest, TheCompleteSheetHasItsColumnsInsideItsRules) {
    SheetData d;
    d.game = GameId::CollectionComplete;
    d.name = u("Léa");
    // A fixed date and time, so the header line is exact.
    d.when = QDateTime(QDate(2004, 3, 5), QTime(9, 30, 0));
    d.collectionMax = 10;
    // Four question records. The first {7,3,4,true} gives the row starting "7" and ending BRAVO,
    // and the fourth {21,5,6,false} gives the row three lines below it, ending ERREUR.
    d.questions = {{7, 3, 4, true}, {9, 2, 3, false}, {4, 1, 3, true}, {21, 5, 6, false}};
    const QStringList lines = resultsSheet(d).lines();
    EXPECT_EQ(lines[1], u("Léa 05 03 2004 09:30:00"));
    EXPECT_EQ(lines[8], u("Continue pour qu'en tout il y ait le nombre de formes coloriées demandé"));
    const QString rule(kCompleteRule, QLatin1Char('-'));
    EXPECT_EQ(lines.count(rule), 5);
    for (const QString& l : lines)
        EXPECT_LE(l.size(), kCompleteRule) << l.toStdString();
    const int at = int(lines.indexOf(rule));
    // The two header rows sit just above the first rule.
    EXPECT_TRUE(lines[at - 2].startsWith(u("Nb total")));
    EXPECT_TRUE(lines[at - 1].startsWith(u("demandé")));
    EXPECT_TRUE(lines[at + 1].startsWith(u("7")));
    EXPECT_TRUE(lines[at + 1].trimmed().endsWith(u("BRAVO")));
    EXPECT_TRUE(lines[at + 4].trimmed().endsWith(u("ERREUR")));
}

// ---- Every game window ----

// The child closes the window with its close box while the verdict is being said: the window closes
// once the sound has ended, and nothing is handed off from a window destroyed inside the sound.
TEST_F(MireluneTest, EachGameWindowClosedWhileItsVerdictIsSaidClosesAfterTheSound) {
    struct Case {
        int kind, sub;
        std::function<void(pim::GameWindow*)> answer;
    };
    // Each window reaches its verdict in its own way; the wagons game reaches it through two
    // eraser uses.
    const Case cases[] = {
        {0, 0, [](pim::GameWindow* w) { static_cast<ObjectsWindow*>(w)->okButton()->click(); }},
        {0, 1, [](pim::GameWindow* w) { static_cast<BoxesWindow*>(w)->okButton()->click(); }},
        {1, 0, [](pim::GameWindow* w) {
             auto* g = static_cast<WagonsWindow*>(w);
             g->eraserButton()->click();
             g->eraserButton()->click();
         }},
        {2, 0, [](pim::GameWindow* w) { static_cast<PositionWindow*>(w)->okButton()->click(); }},
        {3, 0, [](pim::GameWindow* w) { static_cast<CollectionWindow*>(w)->okButton()->click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.sub);
        QPointer<pim::GameWindow> game = open<pim::GameWindow>(c.kind, c.sub);
        ASSERT_TRUE(game);
        bool closedInside = false;
        int waits = 0;
        // On the first waited sound, a close event is posted and then checked 10 ms later, while
        // the sound is still waiting.
        sound.waitFor(30, [&](const QString&) {
            if (game && waits++ == 0) {
                QCoreApplication::postEvent(game->windowHandle(), new QCloseEvent);
                QTimer::singleShot(10, [&] { closedInside = !game || !game->isVisible(); });
            }
        });
        const size_t before = sound.played().size();
        c.answer(game);
        // Runs the waits with no delay once the answer is given.
        sound.waitFor(0);
        EXPECT_EQ(waits, 1) << "no sound is said once the window is closed";
        EXPECT_EQ(sound.played().size(), before + 1);
        // The close must wait until the sound ends, and only one sound may play.
        EXPECT_FALSE(closedInside) << "the window closed inside the sound";
        QApplication::processEvents();
        // Delivers the deferred delete, so the QPointer turns null once the window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(game.isNull());
    }
}

// Space, Return, Enter and Escape change nothing in any game, the wagons' choice panel included.
TEST_F(MireluneTest, TheKeysAChildLeansOnChangeNothingInAnyGame) {
    // One game of each kind: objects, boxes, wagons, letters and collections.
    const std::pair<int, int> games[] = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {3, 1}};
    for (auto [kind, sub] : games) {
        SCOPED_TRACE(kind * 10 + sub);
        QPointer<pim::GameWindow> game = open<pim::GameWindow>(kind, sub);
        ASSERT_TRUE(game);
        if (auto* wagons = qobject_cast<WagonsWindow*>(game.data()))
            wagons->searchButton()->click();   // the choice panel open
        game->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(game));
        // Snapshot of each visible child's object name and enabled state, compared before and
        // after the keys.
        const auto state = [&] {
            QStringList out;
            for (QWidget* w : game->findChildren<QWidget*>())
                if (w->isVisibleTo(game))
                    out << w->objectName() + (w->isEnabled() ? u(" on") : u(" off"));
            return out;
        };
        const QStringList before = state();
        const size_t sounds = sound.played().size();
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QWidget* f = QApplication::focusWidget();
            // No focusable button may hold the focus, since Space or Return would press it.
            EXPECT_FALSE(f && qobject_cast<QAbstractButton*>(f) && f->focusPolicy() != Qt::NoFocus)
                << f->objectName().toStdString();
            QTest::keyClick(game->windowHandle(), key);
            QApplication::processEvents();
            ASSERT_TRUE(game);
        }
        EXPECT_EQ(state(), before);
        EXPECT_EQ(sound.played().size(), sounds);
        EXPECT_FALSE(handedOff());
        game->unload();
        QApplication::processEvents();
    }
}

// ---- Program ----

TEST_F(MireluneTest, TheNameIsAskedUntilItHasOneToFifteenCharacters) {
    pim::app().printerOption = 6;
    // An empty name and a 16-character name are both rejected; the second rejection shows a
    // message saying why.
    dialogs.expectInput(QString());
    dialogs.expectInput(u("Maximilien-Jean1"));   // 16 characters
    dialogs.expectMessage();
    dialogs.expectInput(u("Maximilien-Jean"));
    askName();
    EXPECT_EQ(pim::app().pupilName, u("Maximilien-Jean"));
    // Four dialogs in order: input, input, message, input.
    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(dialogs.shown()[0].text, u("Ecris ton prénom:"));
    EXPECT_EQ(dialogs.shown()[0].title, u("Bonjour"));
    EXPECT_EQ(dialogs.shown()[2].text, u("Un prénom a au plus 15 lettres : écris-le plus court.")) << "says why it asks again";
}

TEST_F(MireluneTest, TheMenusLeadToTheirGamesAndTassino) {
    pim::openMenuWindow();
    auto* menu = findWindow<mirelune::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->windowTitle(), u("Menu"));
    EXPECT_EQ(menu->situationButton(3)->text(), u("Collections"));
    menu->situationButton(0)->click();
    QApplication::processEvents();
    auto* counting = findWindow<CountingMenuWindow>();
    ASSERT_NE(counting, nullptr);
    EXPECT_EQ(counting->windowTitle(), u("Menu numération"));
    // The open-boxes button appears only after Boites is clicked.
    EXPECT_FALSE(counting->button(u("BoitesOuvertes"))->isVisible());
    counting->button(u("Boites"))->click();
    EXPECT_TRUE(counting->button(u("BoitesFermees"))->isVisible());
    counting->button(u("BoitesFermees"))->click();
    QApplication::processEvents();
    auto* boxes = findWindow<BoxesWindow>();
    ASSERT_NE(boxes, nullptr);
    // Choosing closed boxes stores boxMode 1 before the window opens.
    EXPECT_EQ(state().boxMode, 1);
    boxes->menuButton()->click();
    QApplication::processEvents();
    menu = findWindow<mirelune::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    menu->situationButton(3)->click();
    QApplication::processEvents();
    auto* collections = findWindow<CollectionsMenuWindow>();
    ASSERT_NE(collections, nullptr);
    EXPECT_EQ(collections->windowTitle(), u("Menu Collections"));
    // Tassino starts as a separate program in normal window mode, and the activity exits.
    collections->button(u("Tassino"))->click();
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("tassino.exe"));
    EXPECT_EQ(programs.started()[0].mode, pim::WindowMode::Normal);
    EXPECT_TRUE(programs.exited());
}

TEST_F(MireluneTest, TheAboutWindowSaysSystemInformationIsNotAvailable) {
    pim::openMenuWindow();
    auto* menu = findWindow<mirelune::MenuWindow>();
    menu->action(u("APropos"))->trigger();
    auto* about = findWindow<pim::AboutWindow>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), u("À propos de Mirelune"));
    dialogs.expectMessage();
    // The system information button shows a message instead of any data.
    about->findChild<QPushButton*>(u("InfosSysteme"))->click();
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u("Les informations système ne sont pas disponibles actuellement")});
}

TEST_F(MireluneTest, TheNotesAreReadAsWindows1252AndAMissingFileLeavesThemEmpty) {
    // Byte 0xE9 read as Windows-1252 gives é, CRLF becomes a newline, and a missing file gives
    // empty notes.
    pim::test::writeBytes(pim::app().installPath(u("mirelune.txt")), QByteArray("Enum\xE9rer\r\nla suite"));
    EXPECT_EQ(readNotes(pim::app().installPath(u("mirelune.txt"))), u("Enumérer\nla suite"));
    EXPECT_TRUE(readNotes(pim::app().installPath(u("absent.txt"))).isEmpty());
    pim::openMenuWindow();
    auto* menu = findWindow<mirelune::MenuWindow>();
    EXPECT_EQ(menu->notes()->toPlainText(), u("Enumérer\nla suite"));
}

TEST_F(MireluneTest, TheSettingsChooseTheGamesLevels) {
    pim::openMenuWindow();
    auto* menu = findWindow<mirelune::MenuWindow>();
    menu->action(u("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->windowTitle(), u("Faites votre choix"));
    // The index in each option's name picks a level: Objets(3) gives 30 objects, Suite(3) gives 19
    // letters and Collections(8) gives a maximum of 15.
    for (const char* name : {"Objets(3)", "Clic(0)", "Wagons(4)", "Occupees(3)", "Remplissage(1)", "Suite(3)", "Collections(8)"}) {
        auto* r = options->findChild<QAbstractButton*>(u(name));
        ASSERT_NE(r, nullptr) << name;
        r->click();
    }
    options->okButton()->click();
    EXPECT_EQ(state().objectCount, 30);
    EXPECT_EQ(state().clickVisible, 0);
    EXPECT_EQ(state().wagonChoice, 4);
    EXPECT_EQ(state().occupiedPerWagon, 3);
    EXPECT_EQ(state().fillMode, 1);
    EXPECT_EQ(state().sequenceLength, 19);
    EXPECT_EQ(state().collectionMax, 15);
}

TEST_F(MireluneTest, ThePicturesAreDrawnAndEverySoundIsInstalled) {
    for (const QString& name : {kWagonDrawing, kOccupiedPlace, kEmptyPlace, kWheel, kEraser, kSearch, kPlace, kModel,
                                kBack, kPresentation})
        EXPECT_TRUE(pim::hasPicture(name)) << name.toStdString();
    std::set<QString> objects;
    for (int i = 0; i < kObjectBank; ++i)
        objects.insert(objectPicture(i));
    // Every object index must map to a distinct picture name.
    EXPECT_EQ(objects.size(), size_t(kObjectBank));
    const QImage eraser = pim::picture(kEraser, QSize(60, 60)).toImage();
    // The eraser is opaque at its centre and transparent at the corner.
    EXPECT_EQ(eraser.pixelColor(30, 30).alpha(), 255) << "the eraser is painted at its centre";
    EXPECT_EQ(eraser.pixelColor(1, 1).alpha(), 0);
    QStringList files;
    for (const QString& s : allSounds())
        files << u("sonmire/") + s;
    // 51 sounds under sonmire/, and all of them and the notes must be installed.
    EXPECT_EQ(files.size(), 51);
    const QStringList missing = pim::test::missingInstalledFiles(files + QStringList{u("mirelune.txt")});
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u(", ")).toStdString();
}

}  // namespace
