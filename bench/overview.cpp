// Opening of the class overview ("Suivi de la classe") for a large class: 30 pupils, nineteen
// evaluation files and a journal of 20,000 games. Prints the medians of reading the class and of the
// window's first paint over seven openings, after one that warms the caches. Run by overview.sh.
#include "classoverview.h"
#include "manager.h"
#include "overviewwindow.h"

#include "appstate.h"
#include "evaluation_files.h"
#include "journal.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace suivelo;

namespace {
// Turns a UTF-8 literal, accents included, into a QString.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    pim::initProgram(QStringLiteral("suivelo"), dir.path());
    const QString folder = dir.filePath(QStringLiteral("grande"));
    QDir().mkpath(folder);
    QStringList names;
    // The number is padded to two digits: p = 0 gives "Élève 01" and p = 29 gives "Élève 30".
    for (int p = 0; p < 30; ++p)
        names << u("Élève %1").arg(p + 1, 2, 10, QLatin1Char('0'));
    int files = 0;
    // Index 4 is skipped and writing stops after 19 files, the column count checked after each
    // opening below.
    for (int i = 0; i < kProgramCount && files < 19; ++i) {
        if (i == 4)
            continue;
        std::vector<pim::EvalRecord> records;
        const auto range = levelRange(i);
        // Levels cycle through each program's range. With range (2, 9), span + 1 = 8, so pupil p =
        // 3 in program i = 1 gets 2 + (21 + 1) % 8 = 8. Every fifth pupil gets 0 as its fourth
        // value.
        for (int p = 0; p < names.size(); ++p)
            records.push_back({names[p], range.first + (p * 7 + i) % int(range.second - range.first + 1), double(p % 9),
                               double(p % 5 ? 10 + p : 0), double(p % 7)});
        if (!pim::writeEvaluationFile(QDir(folder).filePath(u("classe") + program(i).extension), records))
            return 2;
        ++files;
    }
    QByteArray journal;
    const QStringList keys{u("gribel"), u("carabo"), u("pomiro/pmd"), u("sillaro"), u("perlino"), u("kopaline")};
    // Games are 900 seconds apart. The program key cycles over the six keys, one of them in the
    // name/extension form, and the pupil changes every seven games; g % 3 != 0 is true for two
    // games in three.
    for (int g = 0; g < 20000; ++g)
        journal += pim::formatJournalLine({QDateTime(QDate(2025, 9, 1), QTime(8, 30)).addSecs(qint64(g) * 900),
                                           keys[g % keys.size()], names[(g / 7) % names.size()], double(g % 3 + 1),
                                           double((g + 1) % 3 + 1), double(g % 9), g % 3 != 0});
    QFile j(QDir(folder).filePath(u("classe.journal.csv")));
    // Returns 2 if the file cannot be opened or is written short, like every other setup failure.
    if (!j.open(QIODevice::WriteOnly) || j.write(journal) != journal.size())
        return 2;
    j.close();

    std::vector<qint64> load, open;
    // Eight openings are made; the first is dropped, leaving seven timings in each list.
    for (int run = 0; run < 8; ++run) {
        QElapsedTimer t;
        t.start();
        ClassOverview o = loadClassOverview(folder, u("classe"));
        // Taken before the window exists, so this time covers only reading the class.
        const qint64 loaded = t.elapsed();
        auto* w = new ClassOverviewWindow(std::move(o));
        w->show();
        w->grab();   // the first paint of the grid
        QCoreApplication::processEvents();
        // Measured from the same start, so this time includes the read.
        const qint64 shown = t.elapsed();
        if (w->grid()->model()->rowCount() != 30 || w->overview().columns.size() != 19 ||
            w->overview().journal.entries.size() != 20000u) {
            std::fprintf(stderr, "overview: the class was not read whole\n");
            return 2;
        }
        // Each window is deleted before the next opening, so only one exists at a time.
        delete w;
        if (run > 0) {   // the first opening warms the caches and is not counted
            load.push_back(loaded);
            open.push_back(shown);
        }
    }
    // With seven values, index 3 after sorting is the median, front() the minimum and back() the
    // maximum.
    std::sort(load.begin(), load.end());
    std::sort(open.begin(), open.end());
    std::printf("overview: 30 pupils, 19 files, 20000 games: read %lld ms, window painted %lld ms (median of %zu; "
                "min %lld, max %lld)\n",
                static_cast<long long>(load[load.size() / 2]), static_cast<long long>(open[open.size() / 2]),
                open.size(), static_cast<long long>(open.front()), static_cast<long long>(open.back()));
    return 0;
}
