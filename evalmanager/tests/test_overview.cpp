// The class overview: the grid read from a class's files, its colours and marks, the CSV exports, and
// the window opened from the manager's menu with its pupil page, printing and export.
#include "classoverview.h"
#include "manager.h"
#include "managerwindow.h"
#include "historychart.h"
#include "overviewwindow.h"

#include "doubles.h"
#include "evaluation_files.h"
#include "journal.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QChartView>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <algorithm>
#include <cstdio>

using namespace suivelo;
using pim::EvalRecord;
using pim::test::readBytes;
using pim::test::u;

namespace {

// Gribel is program 7 (levels 1 to 3), Carabo program 16 (levels 0 to 17).
class OverviewTest : public pim::test::PimTest {
protected:
    void SetUp() override {
        PimTest::SetUp();
        suivelo::setHistoryChartModuleFolder(QStringLiteral(PIM_CHART_MODULE_FOLDER));
        initProgram(QStringLiteral("suivelo"));
        ASSERT_TRUE(pim::writeEvaluationFile(tempPath(QStringLiteral("cp.grb")),
                                             {{u("Anna"), 3, 8, 4, 3}, {u("Bruno"), 1, 0, 0, 0}, {u("Chloé"), 1, 2, 1, 0}}));
        ASSERT_TRUE(pim::writeEvaluationFile(tempPath(QStringLiteral("cp.crb")),
                                             {{u("Anna"), 15, 3, 9, 5}, {u("Bruno"), 2, 1, 6, 1}, {u("Chloé"), 14, 2, 7, 4},
                                              {u("David"), 16, 4, 8, 6}}));
        // Another class in the same folder is not read.
        ASSERT_TRUE(pim::writeEvaluationFile(tempPath(QStringLiteral("ce1.vrm")), {{u("Zoé"), 2, 1, 1, 1}}));
    }
    void journal(const char* program, const char* pupil, int day, double before, double after, bool won) {
        ASSERT_TRUE(pim::appendToJournal(tempPath(QStringLiteral("cp.journal.csv")),
                                         {QDateTime(QDate(2026, 3, day), QTime(10, 0)), u(program), u(pupil), before,
                                          after, 5, won}));
    }
};

TEST_F(OverviewTest, GridHasThePupilsOfEveryFileEmptyCellsForGamesNeverPlayedAndFarBehindMarks) {
    const ClassOverview o = loadClassOverview(m_dir.path(), QStringLiteral("cp"));
    ASSERT_EQ(o.columns.size(), 2u);
    EXPECT_EQ(o.columns[0].title, u("Gribel"));
    EXPECT_EQ(o.columns[1].title, u("Carabo"));
    EXPECT_EQ(o.pupils, (QStringList{u("Anna"), u("Bruno"), u("Chloé"), u("David")}));
    EXPECT_FALSE(o.cell(1, 0).has_value());   // Bruno never played Gribel: empty, not 0
    EXPECT_FALSE(o.cell(3, 0).has_value());   // David has no Gribel record
    ASSERT_TRUE(o.cell(1, 1).has_value());
    EXPECT_EQ(o.cell(1, 1)->level, 2);

    OverviewModel model(&o);
    EXPECT_EQ(model.columnCount(), 4);
    EXPECT_FALSE(model.data(model.index(1, 1), Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(model.index(1, 1), Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.data(model.index(0, 1), Qt::DisplayRole).toString(), u("3"));
    EXPECT_TRUE(model.data(model.index(1, 1), Qt::ToolTipRole).toString().contains(u("pas encore joué")));
    const QString tip = model.data(model.index(0, 2), Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.contains(u("Passages : 9"))) << tip.toStdString();
    EXPECT_TRUE(tip.contains(u("Réussites : 5"))) << tip.toStdString();

    // Carabo's median is 14.5: Bruno at 2 is far behind, Chloé at 14 is not.
    EXPECT_TRUE(o.farBehind(1, 1));
    EXPECT_FALSE(o.farBehind(2, 1));
    EXPECT_TRUE(model.data(model.index(1, 2), OverviewModel::kFarBehindRole).toBool());
    EXPECT_EQ(model.data(model.index(1, 3), Qt::DisplayRole).toInt(), 1);
    EXPECT_FALSE(model.data(model.index(0, 3), Qt::DisplayRole).isValid());
}

TEST(OverviewColours, ColoursRunFromTheProgramsLowestToItsHighestLevel) {
    struct Case { int program; double level; int hue; };
    const Case cases[] = {
        {7, 1, 30}, {7, 2, 75}, {7, 3, 120},       // Gribel: 1 to 3
        {16, 0, 30}, {16, 17, 120},                // Carabo: 0 to 17
        {0, 2, 30}, {0, 19, 120},                  // Pomiro counting: 2 to 19
        {7, 9, 120}, {7, -4, 30},                  // out of range: held at the ends
    };
    for (const Case& c : cases) {
        const QColor col = levelColor(c.level, levelRange(c.program));
        EXPECT_EQ(col.hsvHue(), c.hue) << c.program << " level " << c.level;
    }
    EXPECT_NE(levelColor(1, levelRange(7)), levelColor(3, levelRange(7)));
}

TEST_F(OverviewTest, CsvExportsAreUtf8WithAMarkSemicolonsAndDecimalCommas) {
    ASSERT_TRUE(pim::writeEvaluationFile(tempPath(QStringLiteral("cp.grb")),
                                         {{u("Anna; B."), 2.5, 8, 4, 3}, {u("Bruno"), 1, 0, 0, 0}}));
    // Two computers: the game of the 5th was appended after the one of the 7th.
    journal("carabo", "Bruno", 7, 2, 3, true);
    journal("carabo", "Bruno", 5, 1, 2, true);
    const ClassOverview o = loadClassOverview(m_dir.path(), QStringLiteral("cp"));
    EXPECT_EQ(overviewCsv(o), QByteArray("\xef\xbb\xbf"
                                         "\xc3\x89l\xc3\xa8ve;Gribel;Carabo\r\n"
                                         "\"Anna; B.\";2,5;\r\n"
                                         "Bruno;;2\r\n"
                                         "Anna;;15\r\n"
                                         "Chlo\xc3\xa9;;14\r\n"
                                         "David;;16\r\n"));
    EXPECT_EQ(pupilCsv(o, u("Bruno")), QByteArray("\xef\xbb\xbf"
                                                  "\xc3\x89l\xc3\xa8ve;Bruno\r\n\r\n"
                                                  "Programme;Niveau;Score;Passages;R\xc3\xa9ussites\r\n"
                                                  "Gribel;;;;\r\n"
                                                  "Carabo;2;1;6;1\r\n\r\n"
                                                  "Date;Programme;Niveau avant;Niveau apr\xc3\xa8s;Score;R\xc3\xa9sultat\r\n"
                                                  "05/03/2026 10:00;Carabo;1;2;5;gagn\xc3\xa9\r\n"
                                                  "07/03/2026 10:00;Carabo;2;3;5;gagn\xc3\xa9\r\n"));
}

TEST_F(OverviewTest, JournalGamesGoToTheirProgramsColumn) {
    ASSERT_TRUE(pim::writeEvaluationFile(tempPath(QStringLiteral("cp.pmx")), {{u("Anna"), 3, 1, 1, 1}}));
    journal("gribel", "Anna", 2, 1, 2, true);
    journal("pomiro/pmx", "Anna", 3, 2, 3, true);
    journal("tavelo", "Anna", 3, 2, 3, true);   // a program without evaluation files
    const ClassOverview o = loadClassOverview(m_dir.path(), QStringLiteral("cp"));
    ASSERT_EQ(o.columns.size(), 3u);   // Pomiro (désordre), Gribel, Carabo
    EXPECT_EQ(o.columns[0].title, u("Pomiro (désordre)"));
    EXPECT_EQ(o.columnOfJournalProgram(u("pomiro/pmx")), 0);
    EXPECT_EQ(o.columnOfJournalProgram(u("pomiro/pmd")), -1);
    EXPECT_EQ(o.columnOfJournalProgram(u("gribel")), 1);
    EXPECT_EQ(o.columnOfJournalProgram(u("tavelo")), -1);
    EXPECT_EQ(o.historyOf(u("Anna")).size(), 3u);
    EXPECT_TRUE(o.historyOf(u("Bruno")).empty());
}

TEST_F(OverviewTest, TheWindowOpensFromTheMenuSortsShowsAPupilPrintsAndExports) {
    journal("gribel", "Anna", 2, 1, 2, true);
    journal("gribel", "Anna", 3, 2, 2, false);
    journal("gribel", "Anna", 4, 2, 3, true);
    journal("carabo", "Anna", 4, 14, 15, true);
    auto* manager = new ManagerWindow;
    manager->load();
    manager->show();
    QAction* item = manager->action(QStringLiteral("mnuSuiviClasse"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), u("Suivi de la &classe"));

    // Cancelled: nothing opens.
    dialogs.expectFile(QString());
    item->trigger();
    EXPECT_TRUE(manager->findChildren<ClassOverviewWindow*>().isEmpty());

    dialogs.expectFile(tempPath(QStringLiteral("cp.crb")));
    item->trigger();
    const auto windows = manager->findChildren<ClassOverviewWindow*>();
    ASSERT_EQ(windows.size(), 1);
    ClassOverviewWindow* w = windows.front();
    EXPECT_EQ(w->windowTitle(), u("Suivi de la classe — Classe « cp »"));
    EXPECT_TRUE(w->isMaximized());
    // Opened again, the dialog starts in the folder of the class chosen last.
    dialogs.expectFile(QString());
    item->trigger();
    EXPECT_EQ(dialogs.shown().back().file.folder, m_dir.path());
    QAbstractItemModel* grid = w->grid()->model();
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->index(0, 0).data().toString(), u("Anna"));

    // By Gribel's level, highest first: the pupils never played come last in either order.
    w->grid()->sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(grid->index(0, 0).data().toString(), u("Anna"));
    EXPECT_EQ(grid->index(1, 0).data().toString(), u("Chloé"));
    EXPECT_FALSE(grid->index(3, 1).data().isValid());
    w->grid()->sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(grid->index(0, 0).data().toString(), u("Chloé"));
    EXPECT_FALSE(grid->index(3, 1).data().isValid());

    // Double click on Anna's row: her page, a chart for each program she has games of.
    const QRect cell = w->grid()->visualRect(grid->index(1, 0));
    QTest::mouseClick(w->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(w->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    auto pages = w->findChildren<PupilPage*>();
    ASSERT_EQ(pages.size(), 1);
    PupilPage* page = pages.front();
    EXPECT_EQ(page->pupil(), u("Anna"));
    ASSERT_EQ(page->charts().size(), 2u);
    auto* view = qobject_cast<QChartView*>(page->charts()[0]);
    ASSERT_NE(view, nullptr) << "the chart module was not loaded";
    EXPECT_EQ(view->chart()->series().size(), 3);   // the level, games won, games lost
    EXPECT_EQ(page->figures()->item(1, 1)->text(), u("15"));

    // A pupil without any journal line: the current figures and the note.
    PupilPage* bruno = w->openPupil(u("Bruno"));
    EXPECT_TRUE(bruno->charts().empty());
    EXPECT_TRUE(bruno->historyNote()->text().contains(u("l'historique commence avec les prochaines parties")));
    EXPECT_EQ(bruno->figures()->item(0, 1)->text(), QString());
    EXPECT_EQ(bruno->figures()->item(1, 1)->text(), u("2"));

    // The names stay in view while the grid scrolls across its programs.
    ASSERT_NE(w->names(), nullptr);
    EXPECT_TRUE(w->names()->isVisible());
    EXPECT_EQ(w->names()->model(), w->grid()->model());
    EXPECT_EQ(w->names()->selectionModel(), w->grid()->selectionModel());
    w->grid()->horizontalScrollBar()->setValue(w->grid()->horizontalScrollBar()->maximum());
    EXPECT_EQ(w->names()->geometry().left(), w->grid()->frameWidth());

    // Printing: the grid as a text table on a landscape page; the pupil's page with its figures and charts.
    w->printButton()->click();
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_TRUE(printer.documents()[0].landscape());
    page->printButton()->click();
    ASSERT_EQ(printer.documents().size(), 2u);
    const QStringList lines = printer.documents()[1].lines();
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(u("Carabo"))) << lines.join(QLatin1Char('\n')).toStdString();
    int images = 0;
    for (const auto& it : printer.documents()[1].items())
        images += it.kind == pim::PrintItem::Image ? 1 : 0;
    EXPECT_EQ(images, 2);

    // Export: the chosen file holds the grid's CSV.
    const QString csv = tempPath(QStringLiteral("export"));
    dialogs.expectFile(csv);
    w->exportButton()->click();
    EXPECT_EQ(readBytes(csv + QStringLiteral(".csv")), overviewCsv(w->overview()));
    pim::test::closeAllWindows();
}

TEST_F(OverviewTest, TheChartModuleIsLoadedOnlyForAChartAndItsAbsenceLeavesANote) {
    suivelo::HistoryChartData d;
    d.title = u("Gribel");
    d.objectName = QStringLiteral("chart_grb");
    d.games = {{2, true}, {3, false}};
    d.days = {{0, u("05/03")}};
    d.levelMin = 1;
    d.levelMax = 3;
    QWidget parent;
    // The manager itself does not link the charts: they come from the module of the installation folder.
    QWidget* chart = suivelo::makeHistoryChart(d, &parent);
    ASSERT_NE(qobject_cast<QChartView*>(chart), nullptr);
    EXPECT_EQ(chart->objectName(), u("chart_grb"));
    // An installation folder without the module: a note in place of the chart, never a crash.
    suivelo::setHistoryChartModuleFolder(tempPath(QStringLiteral("sans-module")));
    QWidget* note = suivelo::makeHistoryChart(d, &parent);
    auto* label = qobject_cast<QLabel*>(note);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().startsWith(u("Gribel : le graphique ne peut pas être affiché")));
}

TEST_F(OverviewTest, AnUnreadableFileShowsAsSuchOnScreenInPrintAndInTheCsv) {
    pim::test::writeBytes(tempPath(QStringLiteral("cp.sil")), "\"Anna\",2,oui,1,0\r\n");
    const ClassOverview o = loadClassOverview(m_dir.path(), QStringLiteral("cp"));
    ASSERT_EQ(o.columns.size(), 3u);
    int sil = -1;
    for (int c = 0; c < 3; ++c)
        if (o.columns[size_t(c)].path.endsWith(QStringLiteral(".sil")))
            sil = c;
    ASSERT_GE(sil, 0);
    EXPECT_FALSE(o.columns[size_t(sil)].error.isEmpty());
    OverviewModel model(&o);
    // Every pupil's cell says the file could not be read, never "not yet played".
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(model.data(model.index(p, sil + 1), Qt::DisplayRole).toString(), u("?"));
        EXPECT_TRUE(model.data(model.index(p, sil + 1), Qt::ToolTipRole).toString().contains(u("fichier illisible")));
    }
    EXPECT_TRUE(overviewCsv(o).contains("fichier illisible"));
    const pim::PrintDocument doc = overviewDocument(o, QDateTime(QDate(2026, 3, 5), QTime(9, 7)));
    EXPECT_TRUE(doc.landscape());
    const QString text = doc.lines().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(u("Suivi de la classe « cp »"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("05 mars 2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("Couleurs :"))) << text.toStdString();
    EXPECT_TRUE(text.contains(u("Sillar : fichier illisible")) || text.contains(u("Sillaro : fichier illisible")))
        << text.toStdString();
    // Anna's Gribel cell is coloured as on screen; Bruno, far behind at Carabo, is marked.
    bool coloured = false, marked = false;
    for (const pim::PrintItem& it : doc.items())
        for (const pim::PrintSegment& s : it.segments) {
            coloured = coloured || (s.text == u("3") && s.background == levelColor(3, levelRange(7)));
            marked = marked || (s.text == u("2!") && s.color.isValid());
        }
    EXPECT_TRUE(coloured);
    EXPECT_TRUE(marked);
}

TEST_F(OverviewTest, GamesOfOneDayStandSideBySideInTheOrderTheyWerePlayed) {
    const ClassOverview o = loadClassOverview(m_dir.path(), QStringLiteral("cp"));
    const pim::JournalEntry morning1{QDateTime(QDate(2026, 3, 5), QTime(9, 0)), u("gribel"), u("Anna"), 1, 2, 5, true};
    const pim::JournalEntry morning2{QDateTime(QDate(2026, 3, 5), QTime(9, 4)), u("gribel"), u("Anna"), 2, 1, 2, false};
    const pim::JournalEntry morning3{QDateTime(QDate(2026, 3, 5), QTime(9, 4)), u("gribel"), u("Anna"), 1, 2, 5, true};
    const pim::JournalEntry later{QDateTime(QDate(2026, 3, 12), QTime(14, 0)), u("gribel"), u("Anna"), 2, 3, 8, true};
    const HistoryChartData d = historyChartData(o, 0, {&morning1, &morning2, &morning3, &later});
    ASSERT_EQ(d.games.size(), 4u);
    EXPECT_EQ(d.games[1].level, 1);
    EXPECT_FALSE(d.games[1].won);
    EXPECT_EQ(d.games[2].level, 2);   // two games of the same minute keep their order
    ASSERT_EQ(d.days.size(), 2u);
    EXPECT_EQ(d.days[0].step, 0);
    EXPECT_EQ(d.days[0].label, u("05/03"));
    EXPECT_EQ(d.days[1].step, 3);
    EXPECT_EQ(d.days[1].label, u("12/03"));
}

TEST_F(OverviewTest, AClassWithoutFilesIsToldNotOpened) {
    auto* manager = new ManagerWindow;
    manager->load();
    dialogs.expectFile(tempPath(QStringLiteral("autre.grb")));
    dialogs.expectMessage();
    manager->action(QStringLiteral("mnuSuiviClasse"))->trigger();
    EXPECT_TRUE(manager->findChildren<ClassOverviewWindow*>().isEmpty());
    EXPECT_TRUE(dialogs.messageTexts().join(QString()).contains(u("« autre »")));
    pim::test::closeAllWindows();
}

}  // namespace
