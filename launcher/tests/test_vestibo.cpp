// The launcher: its table of programs, the start window's buttons and menus, the splash and the
// author window.
#include "authorwindow.h"
#include "launcher_table.h"
#include "splashwindow.h"
#include "startwindow.h"

#include "doubles.h"
#include "programs.h"
#include "units.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <set>

using namespace vestibo;
using pim::test::ShownBox;

using pim::test::u;
namespace {


// Caption shared by buttons 22 and 29, which both start the evaluation manager; the ampersand
// makes G the access key that the Alt+G test presses.
const char* const kManager = "&Gestion des fichiers d'évaluations";

// Each test starts from the "vestibo" program with the launcher's title, so windows and message
// boxes can be compared against launcherTitle().
class LauncherTest : public pim::test::PimTest {
protected:
    void SetUp() override {
        PimTest::SetUp();
        initProgram(QStringLiteral("vestibo"));
        // Set after initProgram, so this title is the one in effect whatever initProgram put
        // there.
        pim::app().program.title = launcherTitle();
    }
    // Builds a start window and runs its load handler, which maximises it, rescales it and sets
    // the install item and path; buttons and installPath() are only checked after load().
    StartWindow* openStart() {
        auto* w = new StartWindow;
        w->load();
        return w;
    }
    // Counts visible top-level start windows, so the splash test can tell one opened window from
    // none or two.
    int visibleStartWindows() const {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<StartWindow*>(w) && w->isVisible())
                ++n;
        return n;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
TEST(LauncherTable, ThirtyOneButtonsWithTheirFilesCaptionsAndPlaces) {
    // Column and row are only compared for Grid and WindowRow rows; the Hidden and OwnFrame rows
    // carry 0, 0 as filler.
    struct Row { int index; const char* file; const char* caption; int column, row; Placement placement; };
    const Row expected[] = {
        {0, "pomiro.exe", "Pomiro *", 3, 2, Placement::Grid},
        {1, "kopaline.exe", "Kopaline *", 1, 7, Placement::Grid},
        {2, "vermeline.exe", "Vermeline *", 1, 4, Placement::Grid},
        {3, "grimpeau.exe", "Grimpeau *", 3, 1, Placement::Grid},
        {4, "tuilard.exe", "Tuilard *", 1, 5, Placement::Grid},
        {5, "pavelin.exe", "Pavelin *", 2, 8, Placement::Grid},
        {6, "faldino.exe", "Faldino", 2, 6, Placement::Grid},
        {7, "guettal.exe", "Guettal *", 1, 1, Placement::Grid},
        {8, "carabo.exe", "Carabo *", 2, 7, Placement::Grid},
        {9, "sillaro.exe", "Sillaro *", 1, 3, Placement::Grid},
        {10, "gribel.exe", "Gribel *", 3, 7, Placement::Grid},
        {11, "pistelle.exe", "Pistelle", 1, 2, Placement::Grid},
        {12, "livrano.exe", "Livrano", 2, 1, Placement::Grid},
        {13, "raisona.exe", "Raisona *", 2, 5, Placement::Grid},
        {14, "mirolet.exe", "Mirolet *", 2, 3, Placement::Grid},
        {15, "ouinon.exe", "Ouinon", 2, 2, Placement::Grid},
        {16, "retorne.exe", "Retorne *", 2, 9, Placement::Grid},
        {17, "tablino.exe", "Tablino *", 3, 4, Placement::Grid},
        {18, "sorbane.exe", "Sorbane", 3, 8, Placement::Grid},
        {19, "pesolin.exe", "Pesolin", 3, 6, Placement::Grid},
        {20, "perlino.exe", "Perlino *", 3, 3, Placement::Grid},
        {21, "tavelo.exe", "Tavelo", 3, 5, Placement::Grid},
        {22, "suivelo.exe", kManager, 0, 0, Placement::Hidden},
        {23, "tiravent.exe", "Tiravent *", 1, 6, Placement::Grid},
        {24, "auribel.exe", "Auribel", 1, 9, Placement::Grid},
        {25, "orbiane.exe", "Orbiane", 1, 8, Placement::Grid},
        {26, "tassino.exe", "Tassino *", 3, 9, Placement::Grid},
        {27, "eculane.exe", "Eculane", 2, 4, Placement::Grid},
        {28, "mirelune.exe", "Mirelune", 3, 10, Placement::Grid},
        {29, "suivelo.exe", kManager, 0, 0, Placement::OwnFrame},
        {30, "nuancio.exe", "Nuancio", 1, 10, Placement::WindowRow},
    };
    // The table must hold exactly kButtonCount entries, 31 here, before any index is read.
    ASSERT_EQ(programButtons().size(), size_t(kButtonCount));
    for (const Row& r : expected) {
        const ProgramButton& b = programButton(r.index);
        EXPECT_EQ(b.index, r.index);
        EXPECT_EQ(b.file, u(r.file)) << r.index;
        EXPECT_EQ(b.caption(), u(r.caption)) << r.index;
        EXPECT_EQ(b.placement, r.placement) << r.index;
        if (r.placement == Placement::Grid || r.placement == Placement::WindowRow) {
            EXPECT_EQ(b.column, r.column) << r.index;
            EXPECT_EQ(b.row, r.row) << r.index;
        }
    }
    // An index outside the array names no program.
    EXPECT_TRUE(programButton(31).file.isEmpty());
    // Both -1 and 31 lie just outside 0..30 and must give an entry with an empty file.
    EXPECT_TRUE(programButton(-1).file.isEmpty());
}

TEST(LauncherTable, EveryActivityOnceAndStarredExactlyWhenItKeepsEvaluationFiles) {
    std::set<QString> seen;
    int starred = 0;
    for (const ProgramButton& b : programButtons()) {
        // suivelo.exe appears twice (buttons 22 and 29) and is the manager, not an activity, so it
        // is skipped before the duplicate check.
        if (b.file == QLatin1String("suivelo.exe"))
            continue;
        QString key = b.file;
        // Drops ".exe", so "pomiro.exe" becomes the key "pomiro".
        key.chop(4);
        const pim::ProgramInfo& info = pim::programInfo(key);
        // An empty key is taken as an unknown program, so every file must name a known activity.
        ASSERT_FALSE(info.key.isEmpty()) << key.toStdString();
        EXPECT_TRUE(seen.insert(key).second) << key.toStdString() << " twice";
        // The " *" suffix must match the program's tracking() flag exactly, both ways.
        EXPECT_EQ(b.caption().endsWith(QLatin1String(" *")), info.tracking()) << key.toStdString();
        EXPECT_EQ(b.title, info.title);
        starred += b.tracked ? 1 : 0;
    }
    EXPECT_EQ(seen.size(), pim::allActivities().size());
    // Counting the table's " *" captions gives 17: indices 0–5, 7–10, 13, 14, 16, 17, 20, 23 and
    // 26.
    EXPECT_EQ(starred, 17);
    // Grid cells are all different.
    std::set<std::pair<int, int>> cells;
    // Button 30 (WindowRow) shares the grid's cell numbering, so its cell (1, 10) must not clash
    // with a grid cell either.
    for (const ProgramButton& b : programButtons())
        if (b.placement == Placement::Grid || b.placement == Placement::WindowRow) {
            EXPECT_TRUE(cells.insert({b.column, b.row}).second) << b.index;
        }
    // 31 buttons minus hidden 22 and own-frame 29 leaves 29 distinct cells.
    EXPECT_EQ(cells.size(), size_t(29));
}

// The install item is off for drive C whatever the letter case, even at the root; the path gets a
// '/' unless it already ends in a separator, so "C:\" stays "C:\" and "C:/pim" becomes "C:/pim/".
TEST(LauncherTable, InstallItemAndInstallationPathFollowTheFolder) {
    struct Case { const char* dir; bool enabled; const char* path; };
    const Case cases[] = {
        {"C:/pim", false, "C:/pim/"},
        {"c:/x", false, "c:/x/"},
        {"C:\\", false, "C:\\"},
        {"D:/", true, "D:/"},
        {"D:\\", true, "D:\\"},
        {"/home/ecole/pimelo", true, "/home/ecole/pimelo/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(installItemEnabled(u(c.dir)), c.enabled) << c.dir;
        EXPECT_EQ(installationPath(u(c.dir)), u(c.path)) << c.dir;
    }
}

// ---------------------------------------------------------------------------------------------
TEST_F(LauncherTest, StartWindowCaptionMenusAndLabel) {
    StartWindow* w = openStart();
    EXPECT_EQ(w->windowTitle(), u("Pimelo versions 2008 - 32 bits"));
    auto* label = w->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), u("Choisir votre activité :"));
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0, 0, 255));
    auto* logo = w->findChild<pim::PictureBox*>(QStringLiteral("Image1"));
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->pictureName(), u("logo"));
    // The logo must start below the label's last pixel row (y + height - 1).
    EXPECT_GT(logo->y(), label->y() + label->height() - 1);

    QStringList menus;
    for (QAction* a : w->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{u("&Fichier"), u("&Auteur")}));
    auto* file = w->findChild<QMenu*>(QStringLiteral("Fichier"));
    ASSERT_TRUE(file);
    QStringList items;
    for (QAction* a : file->actions())
        items << a->text();
    EXPECT_EQ(items, (QStringList{u("&Installation sur votre disque dur"), u("&Quitter")}));

    // Quitter ends the launcher without starting any program.
    w->action(QStringLiteral("Quitter"))->trigger();
    EXPECT_TRUE(programs.exited());
    EXPECT_TRUE(programs.started().empty());
}

TEST_F(LauncherTest, ButtonsSitInTheirFramesReadableAndApartOnEveryScreen) {
    // Three screen sizes; vertical positions scale by height / 600, so 768 gives a factor of 1.28.
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)}) {
        SCOPED_TRACE(size.width());
        screen.setSize(size);
        StartWindow* w = openStart();
        QWidget* client = w->client();
        auto* grid = w->findChild<QFrame*>(QStringLiteral("Frame1"));
        auto* own = w->findChild<QFrame*>(QStringLiteral("Frame2"));
        ASSERT_TRUE(grid && own);
        // Maps a button into client coordinates, so buttons inside the frames and button 30, a
        // direct child of the client, are compared in one frame of reference.
        auto inClient = [&](QWidget* b) { return QRect(b->mapTo(client, QPoint(0, 0)), b->size()); };

        std::vector<QRect> shown;
        for (const ProgramButton& p : programButtons()) {
            QPushButton* b = w->button(p.index);
            ASSERT_TRUE(b) << p.index;
            EXPECT_EQ(b->objectName(), QStringLiteral("Commande1(%1)").arg(p.index));
            EXPECT_EQ(b->text(), p.caption());
            const QRect r = inClient(b);
            if (p.placement == Placement::Hidden) {
                // The hidden button must sit at or below the scaled design height, out of the
                // visible client area.
                EXPECT_GE(r.top(), pim::px(layout::kDesignHeight) * size.height() / 600) << "button 22 must stay out of sight";
                continue;
            }
            if (p.placement == Placement::Grid) {
                EXPECT_EQ(b->parentWidget(), grid) << p.index;
            }
            // The caption fits its button.
            QString text = b->text();
            text.remove(QLatin1Char('&'));
            // The '&' is removed because it is not drawn; the 8 pixels leave room for the button's
            // border.
            EXPECT_LT(QFontMetrics(b->font()).horizontalAdvance(text) + 8, b->width()) << p.index;
            // Within the client area of a maximised window even under a caption, a menu bar and a task bar.
            EXPECT_LE(r.bottom(), size.height() * 85 / 100) << p.index;
            // Each visible button is checked against every earlier one; the hidden button never
            // enters this list.
            for (const QRect& other : shown)
                EXPECT_FALSE(other.intersects(r)) << p.index;
            shown.push_back(r);
        }

        // 29 alone in its frame, below the grid.
        EXPECT_EQ(w->button(29)->parentWidget(), own);
        // Frame2 holds button 29 and nothing else.
        EXPECT_EQ(own->findChildren<QPushButton*>().size(), 1);
        EXPECT_GT(own->y(), grid->y() + grid->height() - 1);

        // 30 belongs to the window but lines up with column 1 of the frame, one row below 24 (row 9).
        QPushButton* b30 = w->button(30);
        EXPECT_EQ(b30->parentWidget(), client);
        const QRect r30 = inClient(b30), r7 = inClient(w->button(7)), r24 = inClient(w->button(24)),
                    r28 = inClient(w->button(28));
        // Button 7 is column 1, row 1, so button 30 must share its left edge and width.
        EXPECT_NEAR(r30.left(), r7.left(), 1);
        EXPECT_NEAR(r30.width(), r7.width(), 1);
        // Button 28 is in row 10, so button 30 must share its top.
        EXPECT_NEAR(r30.top(), r28.top(), 1);   // the tenth row of the frame
        // The gap from button 24 (row 9) must be one row spacing, scaled like every other vertical
        // size.
        EXPECT_NEAR(r30.top() - r24.top(), pim::px(layout::kRowSpacing) * size.height() / 600, 1);
        // Each screen size starts again from a fresh window.
        w->unload();
        pim::test::closeAllWindows();
    }
}

// ---------------------------------------------------------------------------------------------
TEST_F(LauncherTest, EveryButtonStartsItsProgramNormallyThenEndsTheLauncher) {
    StartWindow* w = openStart();
    // The install path is the installation folder plus '/', and every program is started with it.
    const QString path = pim::app().installDir + QLatin1Char('/');
    EXPECT_EQ(w->installPath(), path);
    for (const ProgramButton& p : programButtons()) {
        // Cleared before each click, so each click is judged alone.
        programs.clear();
        w->button(p.index)->click();
        ASSERT_EQ(programs.started().size(), size_t(1)) << p.index;
        EXPECT_EQ(programs.started()[0].fileName, p.file) << p.index;
        EXPECT_EQ(programs.started()[0].installDir, path);
        // Activities start in a normal window; only the installer starts maximised.
        EXPECT_EQ(programs.started()[0].mode, pim::WindowMode::Normal);
        EXPECT_TRUE(programs.exited()) << p.index;
    }
    // Both manager buttons start the evaluation manager.
    for (int i : {22, 29}) {
        programs.clear();
        w->button(i)->click();
        ASSERT_EQ(programs.started().size(), size_t(1));
        EXPECT_EQ(programs.started()[0].fileName, u("suivelo.exe"));
    }
}

// The two manager buttons share a caption; only the visible one answers Alt+G, which then starts
// the manager instead of moving the focus between the two.
TEST_F(LauncherTest, AltGStartsTheManagerFromTheVisibleButton) {
    StartWindow* w = openStart();
    // The window must be active for the key press to reach its shortcut.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->button(29)->shortcut(), QKeySequence(Qt::ALT | Qt::Key_G));
    // Without a shortcut and focus, button 22 cannot compete with button 29 for Alt+G.
    EXPECT_TRUE(w->button(22)->shortcut().isEmpty());
    EXPECT_EQ(w->button(22)->focusPolicy(), Qt::NoFocus);
    QTest::keyClick(w, Qt::Key_G, Qt::AltModifier);
    // An access key clicks its button a moment later.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !programs.started().empty(); }, 2000));
    ASSERT_EQ(programs.started().size(), size_t(1));
    EXPECT_EQ(programs.started()[0].fileName, u("suivelo.exe"));
    EXPECT_TRUE(programs.exited());
}

TEST_F(LauncherTest, AMissingProgramIsToldAndTheLauncherStays) {
    // faldino.exe is button 6's program.
    programs.setMissing({QStringLiteral("faldino.exe")});
    StartWindow* w = openStart();
    dialogs.expect([](const ShownBox& box) {
        EXPECT_EQ(box.text, u("Ce logiciel n'est pas présent sur votre disque"));
        EXPECT_EQ(box.title, launcherTitle());
        EXPECT_EQ(box.message.buttons, pim::MessageButtons::Ok);
        // An empty answer is enough for an OK-only box.
        return QString();
    });
    w->button(6)->click();
    EXPECT_EQ(dialogs.messageTexts().size(), 1);
    EXPECT_FALSE(programs.exited());
    EXPECT_TRUE(programs.started().empty());
    EXPECT_TRUE(w->isVisible());
    // After the failed start the cursor is back to the arrow, not left busy.
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
    // The next choice still works.
    w->button(12)->click();
    ASSERT_EQ(programs.started().size(), size_t(1));
    EXPECT_EQ(programs.started()[0].fileName, u("livrano.exe"));
    EXPECT_TRUE(programs.exited());
}

TEST_F(LauncherTest, InstallItemDisabledOnDriveCAndStartsTheInstallerMaximised) {
    struct Case { const char* dir; bool enabled; };
    // Drive C in either letter case disables the install item; another drive enables it.
    for (const Case& c : {Case{"C:/pim", false}, Case{"c:/x", false}, Case{"D:/", true}}) {
        pim::app().installDir = u(c.dir);
        StartWindow* w = openStart();
        EXPECT_EQ(w->installAction()->isEnabled(), c.enabled) << c.dir;
        w->unload();
    }
    pim::test::closeAllWindows();

    pim::app().installDir = u("D:/");
    StartWindow* w = openStart();
    EXPECT_EQ(w->installPath(), u("D:/"));
    // With install.exe missing, the item shows a message and the launcher stays.
    programs.setMissing({QStringLiteral("install.exe")});
    dialogs.expect([](const ShownBox& box) {
        EXPECT_EQ(box.text, u("Le programme d'installation n'est pas présent sur votre disque"));
        EXPECT_EQ(box.title, launcherTitle());
        return QString();
    });
    w->action(QStringLiteral("Installation"))->trigger();
    EXPECT_FALSE(programs.exited());

    programs.setMissing({});
    w->action(QStringLiteral("Installation"))->trigger();
    ASSERT_EQ(programs.started().size(), size_t(1));
    EXPECT_EQ(programs.started()[0].fileName, u("install.exe"));
    EXPECT_EQ(programs.started()[0].installDir, u("D:/"));
    // The installer runs maximised, unlike the activities, and the launcher then ends.
    EXPECT_EQ(programs.started()[0].mode, pim::WindowMode::Maximized);
    EXPECT_TRUE(programs.exited());
}

// ---------------------------------------------------------------------------------------------
TEST_F(LauncherTest, SplashOpensTheStartWindowOnceByClickOrTimer) {
    // Runs once opening by a click on the frame, once by the timer firing.
    for (const bool byClick : {true, false}) {
        SCOPED_TRACE(byClick ? "click" : "timer");
        auto* splash = new SplashWindow;
        splash->load();
        QPointer<SplashWindow> alive(splash);
        pim::WindowTimer* timer = splash->timer();
        // The splash waits 2000 ms before opening the start window by itself.
        EXPECT_EQ(timer->interval(), 2000);
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(visibleStartWindows(), 0);

        if (byClick)
            QTest::mouseClick(splash->frame(), Qt::LeftButton);
        else
            timer->fire();
        EXPECT_EQ(visibleStartWindows(), 1);
        EXPECT_FALSE(splash->isVisible());
        // The other way in comes later and opens nothing more.
        EXPECT_FALSE(timer->fire());
        splash->openStartWindow();
        EXPECT_EQ(visibleStartWindows(), 1);
        StartWindow* start = splash->startWindow();
        ASSERT_TRUE(start);
        EXPECT_TRUE(start->isVisible());

        // Runs pending deleteLater calls, so the QPointer is cleared if the splash was scheduled
        // for deletion.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull()) << "the splash is unloaded";
        pim::test::closeAllWindows();
    }
}

TEST_F(LauncherTest, AuthorWindowClosesWithOkEnterAndEscape) {
    StartWindow* w = openStart();
    // Key 0 stands for clicking OK with the mouse.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Escape), 0}) {
        SCOPED_TRACE(key);
        w->action(QStringLiteral("Auteur"))->trigger();
        auto* author = w->findChild<AuthorWindow*>();
        ASSERT_TRUE(author);
        QPointer<AuthorWindow> alive(author);
        EXPECT_EQ(author->windowTitle(), u("Auteur des logiciels"));
        EXPECT_TRUE(author->isVisible());
        EXPECT_EQ(author->windowModality(), Qt::ApplicationModal);
        // The author window has no close, minimise or maximise button, so OK, Enter or Escape is
        // the way out.
        EXPECT_FALSE(author->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint));
        EXPECT_FALSE(author->page()->texts().join(QString()).isEmpty());
        EXPECT_TRUE(author->okButton()->isDefault());
        EXPECT_EQ(author->okButton()->text(), u("ok"));
        if (key)
            QTest::keyClick(author, Qt::Key(key));
        else
            QTest::mouseClick(author->okButton(), Qt::LeftButton);
        EXPECT_FALSE(author->isVisible());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The window is deleted, not merely hidden, so each pass finds a fresh one with findChild.
        EXPECT_TRUE(alive.isNull());
    }
    // Closing the author window leaves the start window open.
    EXPECT_TRUE(w->isVisible());
}
