// The shell windows: menu bar, settings window, tracking question, presentation, ear and end of game.
#include "activitytest.h"
#include "doubles.h"
#include "ecran.h"
#include "printnotice.h"
#include "shell/shell.h"
#include "shell/inplaceoptionswindow.h"
#include "handoff.h"
#include "inputgate.h"
#include "units.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QLabel>
#include <QMessageBox>
#include <QPdfWriter>
#include <QPointer>
#include <QTest>

using namespace pim;
using pim::test::PimTest;

namespace {

// The smallest menu window the shell can drive: one title label and one choice button. It records
// whether the shell asked for the choices to be shown.
class TestMenu : public MenuWindow {
public:
    explicit TestMenu(const MenuBarOptions& o = {}) : MenuWindow(o) {
        label = new ClickLabel(QStringLiteral("Menu:"), client(), QStringLiteral("Label1"));
        place(label, 1000, 500, 4000, 600);
        button = new QPushButton(QStringLiteral("&Formes"), client());
        button->setObjectName(QStringLiteral("Commande1(0)"));
        place(button, 1000, 1500, 3000, 600);
    }
    // Stores the last visibility the shell asked for, so tests can check tracking mode hiding and
    // giving back the choices.
    void setChoicesVisible(bool v) override { button->setVisible(v); choicesVisible = v; }
    ClickLabel* titleLabel() const override { return label; }
    RulesContent rulesContent(RulesMode m) const override {
        RulesContent c;
        // The text differs between rules and about mode, so either window can be told apart.
        c.lines = textLines({m == RulesMode::Rules ? QStringLiteral("Objectifs:") : QStringLiteral("A propos")});
        return c;
    }
    QStringList progressionLines() const override { return {QStringLiteral("Jeu des formes.")}; }
    ClickLabel* label;
    QPushButton* button;
    bool choicesVisible = false;
};

class TestGame : public GameWindow {
public:
    TestGame() {
        // The ear sits at fixed twips coordinates, and its timer is the one that makes the ear
        // rest after a click.
        createEar(10000, 500, 855, 855);
        createEndButtons(QRect(9000, 7500, 1500, 600), QRect(9000, 8300, 1500, 600));
    }
    // Counts each start and hides the end buttons, as a real game does at the start of a round.
    void startGame() override { ++starts; setEndButtonsVisible(false); }
    QString instructionSound() const override { return QStringLiteral("gribform.wav"); }
    int starts = 0;
};

// Flattens the menu bar into one list: top captions as they are, items indented by two spaces,
// separators as "--" and any shortcut in brackets. This is the exact shape the caption test
// compares against.
QStringList menuTexts(QMainWindow* w) {
    QStringList out;
    for (QAction* top : w->menuBar()->actions()) {
        out << top->text();
        if (top->menu())
            for (QAction* a : top->menu()->actions())
                out << (a->isSeparator() ? QStringLiteral("--") : QStringLiteral("  ") + a->text() +
                                               (a->shortcut().isEmpty() ? QString() : QStringLiteral(" [") + a->shortcut().toString() + QStringLiteral("]")));
    }
    return out;
}

}  // namespace

class ShellTest : public PimTest {
protected:
    void SetUp() override {
        PimTest::SetUp();
        initProgram(QStringLiteral("gribel"));
        // The factories count how many menus the shell opened and keep the last game made, so
        // tests can see which window the shell chose to open.
        app().makeMenuWindow = [this] { menus++; return new TestMenu; };
        app().makeGameWindow = [this] { game = new TestGame; return game; };
    }
    int menus = 0;
    TestGame* game = nullptr;
};

TEST_F(ShellTest, MenuBarCaptionsAndShortcuts) {
    MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrage de jeu");
    o.aboutCaption = QStringLiteral("A &propos de");
    // This option is what puts the "--" separator between the file management item and the summary
    // item.
    o.separatorBeforeSommaire = true;
    auto* m = new TestMenu(o);
    EXPECT_EQ(menuTexts(m), (QStringList{
        QStringLiteral("&Fichier"), QStringLiteral("  &Gestion des fichiers d'évaluation"), QStringLiteral("--"),
        QStringLiteral("  &Sommaire"), QStringLiteral("  &Quitter [Ctrl+Q]"),
        QStringLiteral("&Paramétrage de jeu"),
        QStringLiteral("&Aide"), QStringLiteral("  &Evaluation et suivi des élèves"), QStringLiteral("  &Règle du jeu [F1]"),
        QStringLiteral("  A &propos de")}));
    delete m;
    // A program without tracking must drop both tracking items from the bar.
    initProgram(QStringLiteral("pistelle"));   // no tracking: no tracking items
    auto* p = new TestMenu;
    EXPECT_FALSE(menuTexts(p).contains(QStringLiteral("  &Gestion des fichiers d'évaluation")));
    EXPECT_FALSE(menuTexts(p).contains(QStringLiteral("  &Evaluation et suivi des élèves")));
    delete p;
}

TEST_F(ShellTest, SommaireStartsTheLauncherAndEndsGestionKeepsRunning) {
    auto* m = new TestMenu;
    // The management item starts its program maximised and leaves this one running.
    m->action(QStringLiteral("Gestion"))->trigger();
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, QStringLiteral("suivelo.exe"));
    EXPECT_EQ(programs.started()[0].mode, WindowMode::Maximized);
    EXPECT_FALSE(programs.exited());
    // The summary item starts the launcher in a normal window with the same install folder, then
    // ends this program.
    m->action(QStringLiteral("Sommaire"))->trigger();
    EXPECT_EQ(programs.started()[1].fileName, QStringLiteral("vestibo.exe"));
    EXPECT_EQ(programs.started()[1].mode, WindowMode::Normal);
    EXPECT_EQ(programs.started()[1].installDir, app().installDir);
    EXPECT_TRUE(programs.exited());
}

TEST_F(ShellTest, MissingLauncherGivesAFrenchMessageAndKeepsTheProgram) {
    auto* m = new TestMenu;
    // With the launcher missing, the program stays open and the one message names the missing
    // program.
    programs.setMissing({QStringLiteral("vestibo.exe")});
    dialogs.expectMessage();
    m->action(QStringLiteral("Sommaire"))->trigger();
    EXPECT_FALSE(programs.exited());
    EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("vestibo")));
}

TEST_F(ShellTest, PresentationOpensTheMenuAfterItsTimer) {
    auto* p = new PresentationWindow;
    app().printerOption = 6;
    // Loading the presentation switches the printer option off: 6 becomes 0.
    p->load();
    EXPECT_EQ(app().printerOption, 0);
    EXPECT_EQ(p->timer()->interval(), 4000);
    EXPECT_EQ(menus, 0);
    QPointer<PresentationWindow> alive(p);
    // Firing the four-second timer by hand opens exactly one menu.
    EXPECT_TRUE(p->timer()->fire());
    EXPECT_EQ(menus, 1);
    QApplication::processEvents();
    // The presentation deletes itself later, so the deferred deletes must be run before the
    // QPointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ShellTest, OptionsCancelSwitchesBothOptionsOff) {
    auto* m = new TestMenu;
    m->load();
    app().printerOption = 6;
    app().trackingOption = 1;
    auto* o = new OptionsWindow(SettingsKind::A, m);
    o->load();
    EXPECT_TRUE(o->printerBox()->isChecked());
    ASSERT_NE(o->trackingBox(), nullptr);
    EXPECT_EQ(o->printerBox()->text(), QStringLiteral("Utiliser une imprimante"));
    EXPECT_EQ(o->trackingBox()->text(), QStringLiteral("Evaluation et suivi automatique des élèves"));
    // Cancel turns both options off whatever they held, and opens no game.
    o->cancelButton()->click();
    EXPECT_EQ(app().printerOption, 0);
    EXPECT_EQ(app().trackingOption, 0);
    EXPECT_EQ(game, nullptr);
}

TEST_F(ShellTest, OptionsOkWithTrackingOpensTheGameAndItsFileDialog) {
    auto* m = new TestMenu;
    m->load();
    auto* o = new OptionsWindow(SettingsKind::A, m);
    o->load();
    // Ticking the box sets the option at once, before OK is pressed.
    o->trackingBox()->click();
    EXPECT_EQ(app().trackingOption, 1);
    dialogs.expectFile(QString());   // cancelled
    dialogs.expectMessage();         // "Fichier introuvable"
    // OK in tracking mode opens the game, and the game first asks for the class file. Cancelling
    // that dialog gives the "Fichier introuvable" message, yet the game still starts once.
    o->okButton()->click();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->starts, 1);
    EXPECT_EQ(dialogs.shown()[0].kind, test::ShownBox::Open);
}

// Tracking on when the menu loads asks whether to stay in that mode. Yes hides the choices and
// turns the title label into the play prompt; No switches tracking off but keeps the printer
// option.
TEST_F(ShellTest, TrackingQuestionYesShowsTheLabelNoKeepsThePrinter) {
    app().trackingOption = 1;
    app().printerOption = 6;
    dialogs.expect([](const test::ShownBox& b) {
        EXPECT_EQ(b.text, QStringLiteral("Voulez-vous continuer dans ce mode"));
        EXPECT_EQ(b.title, QStringLiteral("Vous êtes en mode évaluation"));
        EXPECT_EQ(b.message.buttons, MessageButtons::YesNo);
        EXPECT_EQ(b.message.icon, MessageIcon::Question);
        return QStringLiteral("Yes");
    });
    auto* m = new TestMenu;
    m->load();
    EXPECT_FALSE(m->choicesVisible);
    EXPECT_EQ(m->label->text(), QStringLiteral("Cliquez ici pour jouer"));
    dialogs.expectFile(QString());
    dialogs.expectMessage();
    // In tracking play mode the label acts as the play button. The game it opens asks for the
    // class file, answered here by a cancel and a message.
    Q_EMIT m->label->clicked();
    ASSERT_NE(game, nullptr);

    dialogs.expectMessage(MessageAnswer::No);
    auto* again = new TestMenu;
    again->load();
    EXPECT_TRUE(again->choicesVisible);
    EXPECT_EQ(app().trackingOption, 0);
    EXPECT_EQ(app().printerOption, 6);
    game = nullptr;
    // After the No answer the label is inert again, so no game is made.
    Q_EMIT again->label->clicked();   // outside tracking mode the label does nothing
    EXPECT_EQ(game, nullptr);
}

TEST_F(ShellTest, EarIsLockedUntilItsTimerFires) {
    auto* g = new TestGame;
    g->load();
    EXPECT_EQ(g->minson()->interval(), 4000);
    // The second click falls inside the rest period, so only one sound is played. It is played
    // without waiting, and its path points into the program's sound folder.
    g->ear()->click();
    g->ear()->click();
    EXPECT_EQ(sound.fileNames(), QStringList{QStringLiteral("gribform.wav")});
    EXPECT_FALSE(sound.played()[0].wait);
    EXPECT_TRUE(sound.played()[0].path.endsWith(QStringLiteral("/songrib/gribform.wav")));
    // Firing the rest timer disables it, and the next click plays the instruction again, for two
    // sounds in all.
    EXPECT_TRUE(g->minson()->fire());
    EXPECT_FALSE(g->minson()->isEnabled());
    g->ear()->click();
    EXPECT_EQ(sound.played().size(), 2u);
}

namespace {
// A game whose instruction is said in three sounds.
class SpokenGame : public TestGame {
public:
    QStringList instructionSounds() const override {
        return {QStringLiteral("prends.wav"), QStringLiteral("trois.wav"), QStringLiteral("pommes.wav")};
    }
};
}  // namespace

TEST_F(ShellTest, AnInstructionOfSeveralSoundsIsHeardInOrderUntilItsWindowCloses) {
    auto* g = new SpokenGame;
    g->load();
    g->ear()->click();
    // The three parts are queued in order, each played to its end before the next starts.
    EXPECT_EQ(sound.fileNames(), (QStringList{QStringLiteral("prends.wav"), QStringLiteral("trois.wav"),
                                              QStringLiteral("pommes.wav")}));
    for (const auto& p : sound.played())
        EXPECT_TRUE(p.wait) << "each sound is heard to its end before the next";
    EXPECT_TRUE(g->minson()->isEnabled()) << "the ear rests";
    // The ear rests after the whole instruction, so this click adds nothing to the three sounds.
    g->ear()->click();
    EXPECT_EQ(sound.played().size(), 3u);

    // The window closed with its close box during the first sound: the rest is not said.
    sound.clear();
    QPointer<SpokenGame> game = g;
    // The sound double takes 30 ms per sound and calls back with each file. Posting a close during
    // the first part must stop the other two.
    sound.waitFor(30, [&](const QString& file) {
        if (file.endsWith(QStringLiteral("prends.wav")))
            QCoreApplication::postEvent(game->windowHandle(), new QCloseEvent);
    });
    g->playInstruction();
    EXPECT_EQ(sound.fileNames(), QStringList{QStringLiteral("prends.wav")});
    // Puts the double's wait back to zero, so later tests do not slow down or fire this callback.
    sound.waitFor(0);
}

TEST_F(ShellTest, EndOfGameHandsOffWhenWonAndPrintsOtherwise) {
    auto* g = new TestGame;
    g->load();
    app().printerOption = 6;
    GameResult won;
    won.won = true;
    won.score = 4;
    won.handoff.subject = QStringLiteral("Pré-Mathématiques: Les Tris");
    won.sheet = [] { PrintDocument d; d.line(QStringLiteral("feuille")); return d; };
    // A win with the printer on prints nothing. It starts the reward program maximised and writes
    // the hand-off file with printer option 6.
    g->finishGame(won);
    EXPECT_TRUE(printer.documents().empty());
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, QStringLiteral("felicio.exe"));
    EXPECT_EQ(programs.started()[0].mode, WindowMode::Maximized);
    auto h = readHandOff(handOffPath());
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(h->printerOption, 6);

    GameResult lost = won;
    lost.won = false;
    // A loss prints the sheet that the result's closure builds and starts no further program.
    g->finishGame(lost);
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_EQ(printer.documents()[0].lines(), QStringList{QStringLiteral("feuille")});
    EXPECT_EQ(programs.started().size(), 1u);
}

TEST_F(ShellTest, TrackingInfoLinesInOrderAndColours) {
    const auto lines = TrackingInfoWindow::linesFor({QStringLiteral("Jeu des formes.")}, true);
    ASSERT_GE(lines.size(), 22);
    EXPECT_EQ(lines[0].text, QString());
    EXPECT_EQ(lines[1].text, QStringLiteral("Ce logiciel assure l'évaluation et le suivi automatique des élèves.Il vous permet ainsi de "));
    EXPECT_EQ(lines[16].text, QStringLiteral("Progression adoptée:"));
    EXPECT_EQ(lines[17].text, QStringLiteral("Jeu des formes."));
    EXPECT_EQ(lines[17].color, QColor(255, 0, 255));
    EXPECT_EQ(lines.last().text, QStringLiteral("dans le menu FICHIER"));
    EXPECT_EQ(lines.last().color, QColor(255, 0, 0));
    EXPECT_EQ(lines[1].color, QColor(0, 0, 255));
    EXPECT_TRUE(lines[1].bold);
}

TEST_F(ShellTest, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
    auto* m = new TestMenu;
    m->load();
    app().printerOption = 6;
    auto* o = new OptionsWindow(SettingsKind::A, m);
    o->load();
    ASSERT_TRUE(QTest::qWaitForWindowActive(o));
    // Escape acts as Cancel, which turns the printer option from 6 to 0.
    QTest::keyClick(o->windowHandle(), Qt::Key_Escape);
    EXPECT_EQ(app().printerOption, 0);   // "&Annuler"

    auto* o2 = new OptionsWindow(SettingsKind::A, m);
    o2->load();
    ASSERT_TRUE(QTest::qWaitForWindowActive(o2));
    // The option is 0 after the cancel, so the second window loads with the box unticked and this
    // click ticks it. Return then acts as OK and keeps 6.
    o2->printerBox()->click();
    QPointer<OptionsWindow> alive(o2);
    QTest::keyClick(o2->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(app().printerOption, 6);   // "&OK" keeps the option
    // After OK the window deletes itself, which only happens once the deferred deletes are run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ShellTest, StandardButtonsReadInFrench) {
    // The program set-up loads the French translations, so the standard buttons read in French
    // once the mnemonic ampersand is removed.
    setupProgram(QStringLiteral("gribel"));
    app().installDir = tempPath(QString());
    QMessageBox box(QMessageBox::Question, QStringLiteral("ATTENTION"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Oui"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Non"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annuler"));
}

TEST_F(ShellTest, LeavingTrackingFromTheSettingsGivesTheGamesBack) {
    // Both ways out of tracking mode (untick and OK, or Cancel, which turns tracking off) must
    // give the choices back, restore the plain title and leave tracking play mode.
    for (bool viaCancel : {false, true}) {
        app().trackingOption = 1;
        dialogs.expectMessage(MessageAnswer::Yes);   // stay in tracking mode
        auto* m = new TestMenu;
        m->load();
        ASSERT_FALSE(m->choicesVisible);
        auto* o = new OptionsWindow(SettingsKind::A, m);
        o->load();
        if (viaCancel) {
            o->cancelButton()->click();
        } else {
            o->trackingBox()->click();   // unticked
            o->okButton()->click();
        }
        EXPECT_TRUE(m->choicesVisible) << viaCancel;
        EXPECT_EQ(m->label->text(), QStringLiteral("Menu:"));
        EXPECT_FALSE(m->trackingPlayMode());
        delete m;
    }
}

TEST_F(ShellTest, AGameWithoutANameQuestionCarriesNoEarlierName) {
    app().pupilName = QStringLiteral("Léa");
    // With neither option on, no question is shown, the call still succeeds, and the name from an
    // earlier game is cleared.
    EXPECT_TRUE(askFirstName());   // neither option on: nothing asked
    EXPECT_TRUE(app().pupilName.isEmpty());
    EXPECT_EQ(TrackingInfoWindow::linesFor({}, true, QStringLiteral("Progression adoptée :"))[16].text,
              QStringLiteral("Progression adoptée :"));
}

TEST_F(ShellTest, RulesPrintedAsAPdfSayWhereTheFileWent) {
    // No printer installed: the document becomes a PDF in the prints folder.
    class PdfPrinter : public PrinterService {
    public:
        // A printer double that writes a small PDF into the prints folder, as the real service
        // does without a printer.
        bool print(const PrintDocument&) override {
            QDir().mkpath(printsFolder());
            QFile f(printsFolder() + QStringLiteral("/regle-gribel-test.pdf"));
            return f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") > 0;
        }
    } pdf;
    // Any file left by an earlier run is removed, so the message check rests on this run's file
    // alone.
    QFile::remove(printsFolder() + QStringLiteral("/regle-gribel-test.pdf"));
    Services s;
    s.printer = &pdf;
    installServices(s);
    RulesContent c;
    c.lines = textLines({QStringLiteral("Objectifs:")});
    auto* w = new RulesWindow(c);
    w->load();
    dialogs.expectMessage();
    w->action(QStringLiteral("Imprimer"))->trigger();
    ASSERT_EQ(dialogs.messageTexts().size(), 1);
    // The message names the file in French quotation marks and gives the folder with the
    // platform's own separators.
    EXPECT_TRUE(dialogs.messageTexts()[0].contains(QStringLiteral("« regle-gribel-test.pdf »")));
    EXPECT_TRUE(dialogs.messageTexts()[0].contains(QDir::toNativeSeparators(printsFolder())));
    QFile::remove(printsFolder() + QStringLiteral("/regle-gribel-test.pdf"));
}

namespace {
// A game window with an abandon button, a hidden button and a button the keyboard presses on purpose.
class KeyGame : public GameWindow {
public:
    KeyGame() {
        createEndButtons(QRect(9000, 7500, 1500, 600), QRect(9000, 8300, 1500, 600));
        abandon = new QPushButton(QStringLiteral("&Abandonner"), client());
        place(abandon, 1000, 7500, 2000, 500);
        keyed = new QPushButton(QStringLiteral("Frappe"), client());
        // The keyboard-role property is what lets a game button keep its focus when the frame
        // takes focus from the others.
        keyed->setProperty(kKeyboardRole, true);
        place(keyed, 4000, 7500, 2000, 500);
        connect(abandon, &QPushButton::clicked, this, [this] { ++abandons; });
        // A timer owned by the window, used to check that unload stops it.
        timer = new WindowTimer(this, 500);
    }
    void startGame() override { setEndButtonsVisible(false); }
    QPushButton* abandon;
    QPushButton* keyed;
    WindowTimer* timer;
    int abandons = 0;
};
}  // namespace

TEST_F(ShellTest, SpaceAndReturnOnAGameWindowPressNoButtonButMnemonicsWork) {
    auto* g = new KeyGame;
    g->load();
    g->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(g));
    // The frame takes keyboard focus from every game button unless that button has the keyboard
    // role.
    EXPECT_EQ(g->abandon->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(g->rejouerButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(g->keyed->focusPolicy(), Qt::NoFocus) << "a button given a keyboard role keeps it";
    // The end of a game shows "&Rejouer" and "&Menu"; "&Rejouer" clicked hides them again.
    g->setEndButtonsVisible(true);
    // Clicking the replay button hides the end buttons again, so the keys below must reach no
    // hidden button.
    g->rejouerButton()->click();
    for (const Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(g->windowHandle(), k);
    QApplication::processEvents();
    EXPECT_EQ(g->abandons, 0);
    EXPECT_EQ(menus, 0) << "the hidden Menu button was pressed";
    EXPECT_TRUE(g->isVisible());
    // A mnemonic clicks the button the way a click looks: pressed, then released a moment later.
    QTest::keyClick(g->windowHandle(), Qt::Key_A, Qt::AltModifier);
    for (int i = 0; i < 100 && g->abandons == 0; ++i)
        QTest::qWait(10);
    EXPECT_EQ(g->abandons, 1);
    g->unload();
}

TEST_F(ShellTest, UnloadStopsTheWindowsTimers) {
    auto* g = new KeyGame;
    g->load();
    QPointer<WindowTimer> t = g->timer;
    t->start();
    g->unload();
    // Closed, not yet destroyed: a timer still running would fire into the next game.
    ASSERT_FALSE(t.isNull());
    EXPECT_FALSE(t->isActive());
}

namespace {
// A game with a timer of its own and an abandon button made by the frame.
class LifeGame : public GameWindow {
public:
    LifeGame() {
        createEar(10000, 500, 855, 855);
        createEndButtons(QRect(9000, 7500, 1500, 600), QRect(9000, 8300, 1500, 600));
        // The frame makes the abandon button: hidden until a game shows it, kept off the keyboard,
        // and wired to abandonClicked.
        createAbandonButton(QRect(1000, 7500, 2000, 500));
        // A named game timer, to show that stopGameTimers reaches a game's own timers.
        turn = new WindowTimer(this, 700, QStringLiteral("Tour"));
    }
    void startGame() override { abandonButton()->show(); }
    void abandonClicked() override { ++abandons; }
    QString instructionSound() const override { return QStringLiteral("consigne.wav"); }
    WindowTimer* turn;
    int abandons = 0;
};
}  // namespace

TEST_F(ShellTest, TheFrameStopsAGamesTimersPlaysItsInstructionAndMakesItsAbandonButton) {
    auto* g = new LifeGame;
    EXPECT_FALSE(g->abandonButton()->isVisibleTo(g)) << "hidden outside a game";
    g->load();
    EXPECT_TRUE(g->abandonButton()->isVisible());
    EXPECT_EQ(g->abandonButton()->text(), QStringLiteral("&Abandonner"));
    EXPECT_EQ(g->abandonButton()->focusPolicy(), Qt::NoFocus);
    g->abandonButton()->click();
    EXPECT_EQ(g->abandons, 1);
    // The ear rests after a click; the instruction of a new game is played all the same.
    g->ear()->click();
    // The click started the ear's rest period. playInstruction must play the instruction even so.
    ASSERT_TRUE(g->minson()->isActive());
    sound.clear();
    g->playInstruction();
    EXPECT_EQ(sound.fileNames(), QStringList{QStringLiteral("consigne.wav")});
    // Every timer of the game stops, the ear's goes on.
    g->turn->start();
    // Stops every game timer except the ear's, which goes on running so the ear keeps resting.
    g->stopGameTimers();
    EXPECT_FALSE(g->turn->isActive());
    EXPECT_TRUE(g->minson()->isActive());
    g->unload();
}

namespace {
// A game whose level comes from the tracked pupil's record.
class ProposalGame : public GameWindow {
public:
    void startGame() override {}
    // Records which record made the proposal and sets the level one above it, so a record at level
    // 3 proposes 4.
    void applyLevelProposal(const EvalRecord& rec) override { proposals << rec.name; level = rec.level + 1; }
    QStringList proposals;
    double level = 0;
};
}  // namespace

TEST_F(ShellTest, ThePupilsNameIsAskedWithinTheRowsLimitAndTheTrackedRecordProposesTheLevel) {
    ProposalGame g;
    // Printer only: any name up to the limit, no record, no proposal.
    app().printerOption = 6;
    // A name one letter over the program's limit is refused with a message, and the question is
    // asked again.
    dialogs.expectInput(QString(app().program.nameLimit + 1, QLatin1Char('a')));
    dialogs.expectMessage();
    dialogs.expectInput(QStringLiteral("Zoé"));
    EXPECT_TRUE(g.askPupil());
    EXPECT_EQ(app().pupilName, QStringLiteral("Zoé"));
    // With the printer on alone there is no record, so no level is proposed.
    EXPECT_TRUE(g.proposals.isEmpty());
    // Tracking: the found pupil's record proposes the level, once.
    app().trackingOption = 1;
    // The records are set directly. Answering with the second pupil's name finds that record,
    // level 3, which proposes level 4 exactly once.
    app().pupils.records = {EvalRecord{QStringLiteral("Lou"), 1}, EvalRecord{QStringLiteral("Léa"), 3}};
    app().pupils.lastPupil = 1;
    dialogs.expectInput(QStringLiteral("Léa"));
    EXPECT_TRUE(g.askPupil());
    EXPECT_EQ(g.proposals, QStringList{QStringLiteral("Léa")});
    EXPECT_EQ(g.level, 4);
    // An empty name abandons: no proposal.
    dialogs.expectInput(QString());
    EXPECT_FALSE(g.askPupil());
    EXPECT_EQ(g.proposals.size(), 1);
    // A program's own, shorter limit.
    FirstNameQuestion q;
    // A question's own limit overrides the program's. Sixteen letters are refused with a message
    // that quotes the limit of 15.
    q.maxLength = 15;
    app().trackingOption = 0;
    dialogs.expectInput(QString(16, QLatin1Char('b')));
    dialogs.expectMessage();
    dialogs.expectInput(QString(15, QLatin1Char('b')));
    EXPECT_TRUE(g.askPupil(q));
    EXPECT_EQ(dialogs.messageTexts().last(), QStringLiteral("Un prénom a au plus 15 lettres : écris-le plus court."));
}

TEST_F(ShellTest, TheSheetsPupilBlockCarriesTheTrackedFiguresOnly) {
    app().pupilName = QStringLiteral("Noé");
    // Outside tracking the block holds only the name, with no figures, dated today.
    SheetPupil untracked = SheetPupil::current();
    EXPECT_EQ(untracked.name, QStringLiteral("Noé"));
    EXPECT_FALSE(untracked.passages.has_value());
    EXPECT_EQ(untracked.date(QStringLiteral("dd/MM/yyyy")), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    app().trackingOption = 1;
    app().pupils.records = {EvalRecord{QStringLiteral("Noé"), 2, 8, 5, 3}};
    app().pupils.pupilFound = true;
    app().pupils.pupilIndex = 0;
    // With tracking on and the pupil found, the block takes its passages and successes from the
    // record: 5 and 3.
    const SheetPupil tracked = SheetPupil::current();
    EXPECT_EQ(tracked.passages, 5);
    EXPECT_EQ(tracked.successes, 3);

    PrintDocument without, with;
    ResultsSheet(without).tracking(untracked);
    ResultsSheet(with).tracking(tracked);
    // The tracking part of the sheet prints nothing without figures, and two lines with them.
    EXPECT_TRUE(without.lines().isEmpty());
    EXPECT_EQ(with.lines(), (QStringList{QStringLiteral("Nombre de passages à ce jeu : 5"),
                                         QStringLiteral("Nombre de réussites à ce jeu: 3")}));
    SheetPupil fixed;
    fixed.when = QDateTime(QDate(2004, 3, 5), QTime(9, 7, 2));
    // By default the date separates day, month and year with spaces, and the time is hours,
    // minutes and seconds with leading zeros.
    EXPECT_EQ(fixed.date(), QStringLiteral("05 03 2004"));
    EXPECT_EQ(fixed.time(), QStringLiteral("09:07:02"));
    fixed.name = QStringLiteral("Noé");
    PrintDocument headed;
    ResultsSheet(headed).header(fixed);
    EXPECT_TRUE(headed.lines().join(QLatin1Char('|')).contains(QStringLiteral("05 03 2004")));
    EXPECT_TRUE(headed.lines().join(QLatin1Char('|')).contains(QStringLiteral("Noé")));
}

TEST_F(ShellTest, RulesHeadingsAreBlueAndTheItemsCanStandUnderOneMenu) {
    // Only lines listed in the second argument become headings: dark blue, bold, 12 points. All
    // other lines are black, plain and 10 points.
    const QList<TextLine> lines = headedLines({QStringLiteral("OBJECTIFS:"), QStringLiteral("Trier.")},
                                              {QStringLiteral("OBJECTIFS:")});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].color, QColor(0, 0, 160));
    EXPECT_TRUE(lines[0].bold);
    EXPECT_EQ(lines[0].points, 12.0);
    EXPECT_EQ(lines[1].color, QColor(Qt::black));
    EXPECT_FALSE(lines[1].bold);
    EXPECT_EQ(lines[1].points, 10.0);

    RulesContent c;
    c.lines = lines;
    // A group menu gathers the print item and the back item under a single bar caption.
    // printEnabled false leaves the print item there but disabled.
    c.groupMenu = QStringLiteral("&Menu");
    c.printEnabled = false;
    auto* w = new RulesWindow(c);
    const QList<QAction*> bar = w->menuBar()->actions();
    ASSERT_EQ(bar.size(), 1);
    EXPECT_EQ(bar[0]->text(), QStringLiteral("&Menu"));
    const QList<QAction*> items = bar[0]->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("Imprimer"));
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_EQ(items[1]->objectName(), QStringLiteral("Retour"));
    delete w;
}

TEST_F(ShellTest, TheSettingsWindowOfTheRowReplacesTheMenuUntilItCloses) {
    initProgram(QStringLiteral("tuilard"));
    // This program's row says its settings window replaces the menu. Opening the settings shows it
    // maximised and hides the menu, and closing it shows the menu again.
    ASSERT_TRUE(app().program.settingsReplaceMenu);
    auto* m = new TestMenu;
    m->load();
    m->openOptions();
    auto* options = test::findWindow<InPlaceOptionsWindow>();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    EXPECT_TRUE(options->isMaximized());
    EXPECT_TRUE(m->isHidden());
    options->close();
    EXPECT_TRUE(m->isVisible()) << "closing the settings never leaves the program without a window";

    initProgram(QStringLiteral("gribel"));
    auto* other = new TestMenu;
    other->load();
    other->openOptions();
    // A program without that flag shows no in-place window, and its menu stays visible.
    EXPECT_EQ(test::findWindow<InPlaceOptionsWindow>(), nullptr);
    EXPECT_TRUE(other->isVisible());
}

TEST_F(ShellTest, TheRowGivesTheEarTimerItsNameAndInterval) {
    struct Case { const char* key; const char* name; int ms; };
    // Each program's row gives the ear timer its object name and its interval. One program here
    // rests for 2000 ms instead of 4000.
    for (const Case& c : {Case{"tassino", "minson", 4000}, Case{"eculane", "Minuterie6", 4000},
                          Case{"sillaro", "MINSON", 2000}}) {
        initProgram(QString::fromLatin1(c.key));
        TestGame g;
        EXPECT_EQ(g.minson()->objectName(), QString::fromLatin1(c.name)) << c.key;
        EXPECT_EQ(g.minson()->interval(), c.ms) << c.key;
    }
}

TEST_F(ShellTest, TheTrackingQuestionAndThePresentationCarryAProgramsOwnWords) {
    class TitledMenu : public TestMenu {
        // A menu can override the question's title, and the box must show the override.
        QString trackingQuestionTitle() const override { return QStringLiteral("Vous êtes en mode évaluation automatique"); }
    };
    app().trackingOption = 1;
    dialogs.expect([](const test::ShownBox& b) {
        EXPECT_EQ(b.title, QStringLiteral("Vous êtes en mode évaluation automatique"));
        return QStringLiteral("Yes");
    });
    auto* m = new TitledMenu;
    m->load();

    PresentationWindow::Texts texts;
    texts.warning = QStringLiteral("Avertissement : Définition d'écran minimale 800 X 600");
    PresentationWindow warned(texts), plain;
    auto* label = warned.findChild<QLabel*>(QStringLiteral("Avertissement"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), texts.warning);
    // A warning text adds a label with a red background. Without one, no label of that name
    // exists.
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(plain.findChild<QLabel*>(QStringLiteral("Avertissement")), nullptr);
}

TEST(PrintedRules, APageWideRuleFitsThePrintedLineWhereSixtyHashesDoNot) {
    QPdfWriter writer(QDir::temp().filePath(QStringLiteral("rule-measure.pdf")));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(1200);
    // At 1200 dpi, a margin of two thirds of an inch is 800 device units on each side of the
    // printable width.
    const int margin = writer.logicalDpiX() * 2 / 3;
    const double width = writer.width() - 2 * margin;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    const QFontMetricsF fm(font, &writer);
    // The rule is built from hash marks sized to the line. Three more marks must push it past 98 %
    // of the width, while sixty marks overflow the line.
    const QString rule = pageWideRule(QLatin1Char('#'), QStringLiteral("MS Sans Serif"), 12);
    EXPECT_LE(fm.horizontalAdvance(rule), width);
    EXPECT_GT(fm.horizontalAdvance(rule + rule.left(3)), width * 0.98) << "the rule nearly fills the line";
    EXPECT_GT(fm.horizontalAdvance(QString(60, QLatin1Char('#'))), width) << "the old banner wrapped";
    QFile::remove(QDir::temp().filePath(QStringLiteral("rule-measure.pdf")));
}

TEST_F(ShellTest, AFrameWindowHoldsTheWindowsTheShellShows) {
    using pim::test::barCaptions;
    using pim::test::settle;
    auto* host = new HostWindow(QStringLiteral("Atelier  Version 2004"), 900);
    host->menuBar()->addMenu(QStringLiteral("&Fichier"))->setObjectName(QStringLiteral("Fichier"));
    host->menuBar()->addMenu(QStringLiteral("&Aide"))->setObjectName(QStringLiteral("Aide"));
    // From here on, every window the shell shows goes through the host's take, which embeds it in
    // the frame.
    setWindowHost([host](QWidget* w) { return host->take(w); });

    // The menu opens inside the frame; its own bar is hidden and only its items the frame lacks join the
    // frame's bar, after the frame's own.
    auto* menu = dynamic_cast<TestMenu*>(openMenuWindow());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(host->isVisible());
    EXPECT_FALSE(menu->isWindow());
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(host->top(), menu);
    EXPECT_FALSE(menu->menuBar()->isVisible());
    // The embedded menu's own bar is hidden. The frame's bar keeps its own captions first and
    // gains only the settings item it lacks.
    EXPECT_EQ(barCaptions(host), (QStringList{QStringLiteral("&Fichier"), QStringLiteral("&Aide"),
                                              QStringLiteral("&Paramètres de jeu")}));

    // A game opened from the menu takes its place; its buttons stay off the keyboard as on a window of
    // its own, and its item joins the bar while it is on top.
    menu->openGameWindow(menu->button);
    settle();
    ASSERT_TRUE(game);
    // The game opened from the menu replaces it inside the frame, so it is the only window held.
    EXPECT_EQ(host->windows(), QList<QWidget*>{game});
    EXPECT_EQ(game->rejouerButton()->focusPolicy(), Qt::NoFocus);
    auto* second = new TestGame;
    int abandons = 0;
    second->addTopAction(QStringLiteral("&Abandonner"), QStringLiteral("Abandonner"), [&] { ++abandons; });
    second->load();
    EXPECT_EQ(host->top(), second);
    // A window loaded into the host fills the host's area widget, and its top action joins the bar
    // while it is on top.
    EXPECT_EQ(second->geometry(), host->centralWidget()->findChild<QWidget*>(QStringLiteral("area"))->rect());
    EXPECT_EQ(barCaptions(host), (QStringList{QStringLiteral("&Fichier"), QStringLiteral("&Aide"),
                                              QStringLiteral("&Abandonner")}));
    // Triggering the last bar action runs the callback the game registered.
    host->menuBar()->actions().last()->trigger();
    EXPECT_EQ(abandons, 1);

    // Closing the window on top gives the one beneath back, and its item leaves the bar.
    second->unload();
    settle();
    // Unloading the top window brings the one beneath back on top and takes its item off the bar.
    EXPECT_EQ(host->top(), game);
    EXPECT_EQ(barCaptions(host), (QStringList{QStringLiteral("&Fichier"), QStringLiteral("&Aide")}));

    // Closing the frame closes what it holds, with its timers stopped.
    QPointer<TestGame> held = game;
    auto* t = new WindowTimer(game, 500);
    t->start();
    // Closing the frame closes what it holds. The game is either already gone or its timer is
    // stopped, and once the deferred deletes run it is gone and the host holds nothing.
    EXPECT_TRUE(host->close());
    EXPECT_FALSE(host->isVisible());
    EXPECT_TRUE(held.isNull() || !t->isActive());
    settle();
    EXPECT_TRUE(held.isNull());
    EXPECT_TRUE(host->windows().isEmpty());
    // A window shown once the host is gone is a window of its own again.
    setWindowHost({});
    delete host;
    auto* alone = dynamic_cast<TestMenu*>(openMenuWindow());
    ASSERT_TRUE(alone);
    EXPECT_TRUE(alone->isWindow());
    alone->unload();
}
