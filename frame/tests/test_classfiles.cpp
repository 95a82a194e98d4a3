// One class file shared by several computers: processes that each play many tracked games for their
// own pupils at the same time, through the frame's real record-and-save path, lose no game. Also the
// hand-off file on a full disk.
#include "childprocess.h"
#include "doubles.h"
#include "recordprint.h"
#include "evaluation_files.h"
#include "filelock.h"
#include "handoff.h"
#include "journal.h"
#include "tracking.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <unistd.h>

#include <cstdio>
#include <map>

using namespace pim;
using pim::test::PimTest;
using pim::test::readBytes;
using pim::test::writeBytes;

namespace {

int envInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

QString pupilName(int process, int k) { return QStringLiteral("Élève %1-%2").arg(process).arg(k); }

// The games process p plays: game g for pupil g % pupilsEach, won every third game.
bool wonGame(int g) { return g % 3 == 0; }

}  // namespace

class ClassFile : public PimTest {
protected:
    void SetUp() override {
        PimTest::SetUp();
        initProgram(QStringLiteral("gribel"));
    }
};

// The bench driver (bench/classfiles.sh) runs this test with other figures through
// PIM_CLASSFILE_PROCESSES and PIM_CLASSFILE_GAMES.
TEST_F(ClassFile, SeveralComputersPlayingAtOnceLoseNoGame) {
    const int processes = envInt("PIM_CLASSFILE_PROCESSES", 4);
    const int games = envInt("PIM_CLASSFILE_GAMES", 25);
    const int pupilsEach = std::max(1, std::min(3, 34 / processes));
    const QString file = tempPath(QStringLiteral("classe.grb"));

    // The class: every process's pupils, plus two pupils nobody plays, one with values never set.
    std::vector<EvalRecord> start;
    start.push_back({QStringLiteral("Absent"), 2, 1, 7, 3});
    for (int p = 0; p < processes; ++p)
        for (int k = 0; k < pupilsEach; ++k)
            start.push_back({pupilName(p, k), 1, 0, double(k), 0});
    ASSERT_LE(start.size(), 35u) << "too many processes for one class file";
    ASSERT_TRUE(writeEvaluationFile(file, start));
    QByteArray bytes = readBytes(file);
    bytes += "\"Jamais\",,,,\r\n";
    writeBytes(file, bytes);

    QElapsedTimer clock;
    clock.start();
    std::vector<pid_t> children;
    for (int p = 0; p < processes; ++p) {
        children.push_back(test::startChild([&, p]() -> QString {
            // One computer: it opens the file once, then each child types a name and plays.
            app().trackingOption = 1;
            app().evalPath = file;
            if (!readPupilTable(file))
                return QStringLiteral("process %1: the file could not be read").arg(p);
            for (int g = 0; g < games; ++g) {
                if (!findPupil(pupilName(p, g % pupilsEach)))
                    return QStringLiteral("process %1: %2 not found").arg(p).arg(pupilName(p, g % pupilsEach));
                if (!recordGame(wonGame(g), g % 5, 1 + g % 3))
                    return QStringLiteral("process %1, game %2: %3").arg(p).arg(g).arg(dialogs.messageTexts().join(u'|'));
            }
            return dialogs.messageTexts().join(u'|');
        }));
        ASSERT_GT(children.back(), 0);
    }
    for (pid_t pid : children) {
        const test::ChildResult r = test::waitChild(pid, 60000);
        EXPECT_TRUE(r.ok()) << "exit " << r.code;
        EXPECT_TRUE(r.text.isEmpty()) << r.text.toStdString();
    }
    const qint64 ms = clock.elapsed();

    const EvalReadResult end = readEvaluationFile(file);
    ASSERT_TRUE(end.ok) << end.error.toStdString();
    ASSERT_EQ(end.records.size(), start.size() + 1);
    EXPECT_EQ(end.records[0], start[0]);
    int lost = 0;
    for (int p = 0; p < processes; ++p) {
        for (int k = 0; k < pupilsEach; ++k) {
            int played = 0, won = 0;
            for (int g = k; g < games; g += pupilsEach) {
                ++played;
                won += wonGame(g) ? 1 : 0;
            }
            const EvalRecord& r = end.records[size_t(1 + p * pupilsEach + k)];
            EXPECT_EQ(r.name, pupilName(p, k));
            EXPECT_EQ(r.passages, k + played) << r.name.toStdString();
            EXPECT_EQ(r.successes, won) << r.name.toStdString();
            lost += std::max(0, int(k + played - r.passages));
        }
    }
    EXPECT_TRUE(readBytes(file).endsWith("\"Jamais\",,,,\r\n"));
    EXPECT_FALSE(QFileInfo::exists(ClassFileLock::lockPath(file)));
    // Beside the file: only the class's journal of games, with every game of every process.
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("classe.grb"), QStringLiteral("classe.journal.csv")}));
    const JournalReadResult journal = readJournal(journalPathFor(file));
    EXPECT_EQ(journal.skipped, 0);
    EXPECT_EQ(int(journal.entries.size()), processes * games);
    std::printf("class file: %d processes x %d games, %d saves in %lld ms, lost updates: %d\n", processes, games,
                processes * games, static_cast<long long>(ms), lost);
}

TEST_F(ClassFile, AGameWhosePupilTheTeacherRenamedMeanwhileIsRecordedOnTheRenamedPupil) {
    const QString file = tempPath(QStringLiteral("classe.grb"));
    ASSERT_TRUE(writeEvaluationFile(file, {{QStringLiteral("Léa"), 1, 0, 0, 0},
                                           {QStringLiteral("Françoise"), 2, 3, 4, 1},
                                           {QStringLiteral("Zoé"), 1, 0, 0, 0}}));
    app().trackingOption = 1;
    app().evalPath = file;
    ASSERT_TRUE(readPupilTable(file));
    ASSERT_TRUE(findPupil(QStringLiteral("Françoise")));
    // While Françoise plays, the teacher's manager, another process, renames her under the lock and
    // writes the rename to the journal; Zoé also becomes Zoé M.
    const test::ChildResult renamed = test::runInChild([&]() -> QString {
        ClassFileLock lock(file);
        if (!lock.lock())
            return QStringLiteral("no lock");
        if (!writeEvaluationFile(file, {{QStringLiteral("Léa"), 1, 0, 0, 0},
                                        {QStringLiteral("Françoise B"), 2, 3, 4, 1},
                                        {QStringLiteral("Zoé M"), 1, 0, 0, 0}}))
            return QStringLiteral("not written");
        const QDateTime now = QDateTime::currentDateTime();
        appendRenameToJournal(journalPathFor(file), {now, QStringLiteral("gribel"), QStringLiteral("Françoise"),
                                                     QStringLiteral("Françoise B")});
        return QString();
    });
    ASSERT_TRUE(renamed.ok()) << renamed.text.toStdString();
    // Her won game is saved on her record, with no message, and the journal names her as the file does.
    ASSERT_TRUE(recordGame(true, 8, 3));
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_EQ(readEvaluationFile(file).records[1], (EvalRecord{QStringLiteral("Françoise B"), 3, 8, 5, 2}));
    ASSERT_NE(trackedRecord(), nullptr);
    EXPECT_EQ(trackedRecord()->name, QStringLiteral("Françoise B"));
    const JournalReadResult journal = readJournal(journalPathFor(file));
    ASSERT_EQ(journal.entries.size(), 1u);
    EXPECT_EQ(journal.entries[0].pupil, QStringLiteral("Françoise B"));

    // A record at her place that is truly another pupil (other figures) is not hers: refused, kept in
    // the journal.
    ASSERT_TRUE(writeEvaluationFile(file, {{QStringLiteral("Léa"), 1, 0, 0, 0},
                                           {QStringLiteral("Paul"), 1, 0, 0, 0},
                                           {QStringLiteral("Zoé M"), 1, 0, 0, 0}}));
    dialogs.expectMessage();
    EXPECT_FALSE(recordGame(false, 2, 3));
    EXPECT_EQ(readEvaluationFile(file).records[1], (EvalRecord{QStringLiteral("Paul"), 1, 0, 0, 0}));
    EXPECT_EQ(readJournal(journalPathFor(file)).entries.size(), 2u);
}

TEST(Journal, ARenameLineCarriesTheEarlierGamesOverAndOldReadersSkipIt) {
    const QDateTime t(QDate(2026, 3, 5), QTime(9, 7));
    QByteArray bytes = formatJournalLine({t, QStringLiteral("gribel"), QStringLiteral("Zoé"), 1, 1, 8, true});
    bytes += formatJournalLine({t, QStringLiteral("sillaro"), QStringLiteral("Zoé"), 1, 1, 2, false});
    const JournalRename rename{t.addSecs(60), QStringLiteral("gribel"), QStringLiteral("Zoé"), QStringLiteral("Zoé M")};
    bytes += formatRenameLine(rename);
    bytes += formatJournalLine({t.addSecs(120), QStringLiteral("gribel"), QStringLiteral("Zoé"), 1, 1, 3, false});
    EXPECT_EQ(formatRenameLine(rename), QByteArray("2026-03-05T09:08:00,gribel,\"Zo\xc3\xa9\",\"Zo\xc3\xa9 M\",renomm\xc3\xa9\n"));
    JournalEntry asGame;
    EXPECT_FALSE(parseJournalLine(formatRenameLine(rename), &asGame)) << "a reader of games alone skips it";
    const JournalReadResult r = parseJournal(bytes);
    ASSERT_EQ(r.entries.size(), 3u);
    EXPECT_EQ(r.renames, 1);
    EXPECT_EQ(r.skipped, 0);
    EXPECT_EQ(r.entries[0].pupil, QStringLiteral("Zoé M"));   // gribel's game before the rename
    EXPECT_EQ(r.entries[1].pupil, QStringLiteral("Zoé"));     // another program's file keeps its name
    EXPECT_EQ(r.entries[2].pupil, QStringLiteral("Zoé"));     // a new Zoé after the rename
}

TEST_F(ClassFile, ASaveWaitsForAnotherComputersSaveToEnd) {
    const QString file = tempPath(QStringLiteral("classe.grb"));
    ASSERT_TRUE(writeEvaluationFile(file, {{QStringLiteral("Léa"), 1, 0, 0, 0}, {QStringLiteral("Tom"), 1, 0, 0, 0}}));
    app().trackingOption = 1;
    app().evalPath = file;
    ASSERT_TRUE(readPupilTable(file));
    ASSERT_TRUE(findPupil(QStringLiteral("Léa")));
    // Another computer holds the lock while it writes Tom's game, and takes its time.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t other = test::startChild([&]() -> QString {
        ClassFileLock lock(file);
        if (!lock.lock(1000))
            return QStringLiteral("no lock");
        const char go = 'g';
        (void)::write(pipeFds[1], &go, 1);
        QThread::msleep(400);
        QString error;
        if (!writeEvaluationFile(file, {{QStringLiteral("Léa"), 1, 0, 0, 0}, {QStringLiteral("Tom"), 2, 3, 1, 1}}, &error))
            return error;
        return {};
    });
    char go = 0;
    ASSERT_EQ(::read(pipeFds[0], &go, 1), 1);
    ASSERT_TRUE(recordGame(true, 4, 2));
    const test::ChildResult r = test::waitChild(other);
    EXPECT_TRUE(r.ok() && r.text.isEmpty()) << r.text.toStdString();
    EXPECT_EQ(readEvaluationFile(file).records,
              (std::vector<EvalRecord>{{QStringLiteral("Léa"), 2, 4, 1, 1}, {QStringLiteral("Tom"), 2, 3, 1, 1}}));
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

TEST_F(ClassFile, AHandOffOnAFullDiskKeepsTheOldLineAndStartsNothing) {
    initProgram(QStringLiteral("gribel"));
    const QString ini = handOffPath();
    const QByteArray old = "\"Anna\",\"a\",\"b\",\"c\",\"d\",,0,0,,\r\n";
    writeBytes(ini, old);
    HandOff h;
    h.name = QString(300, QLatin1Char('x'));
    h.subject = QStringLiteral("Comparer des objets");
    const test::ChildResult r = test::runInChild([&]() -> QString {
        dialogs.expectMessage();
        if (WriteHandOff(h))
            return QStringLiteral("the hand-off reported success");
        if (!programs.started().empty())
            return QStringLiteral("the reward program was started");
        return QStringLiteral("message:") + dialogs.messageTexts().join(u'|');
    }, test::ChildLimits::fileSize(100));
    ASSERT_TRUE(r.ok()) << r.code;
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("message:L'enregistrement n'a pu s'effectuer"))) << r.text.toStdString();
    EXPECT_EQ(readBytes(ini), old);
}
