// The class's journal of games: the line format, reading past damaged lines, appends from several
// processes at once, and the line a tracked game adds when its record is saved.
#include "doubles.h"
#include "childprocess.h"

#include "appstate.h"
#include "evaluation_files.h"
#include "filelock.h"
#include "journal.h"
#include "tracking.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

using namespace pim;
using pim::test::readBytes;
using pim::test::u;
using pim::test::writeBytes;

namespace {

// Builds a journal entry in which only the minute varies, so two entries made from the same
// arguments compare equal. The pupil name goes through the suite's u helper. The three numbers are
// the level before, the level after and the score, in the order the line format prints them.
JournalEntry entry(const char* name, double before, double after, double score, bool won, int minute = 7) {
    return {QDateTime(QDate(2026, 3, 5), QTime(9, minute, 0)), QStringLiteral("gribel"), u(name), before, after,
            score, won};
}

TEST(Journal, LineFormatAndPathsBesideTheClassFiles) {
    // A name that holds a comma is kept whole by its quotes. A win ends the line with a word, and
    // whole numbers print without decimals (1, 2, 8).
    EXPECT_EQ(formatJournalLine(entry("Léa, B.", 1, 2, 8, true)),
              QByteArray("2026-03-05T09:07:00,gribel,\"L\xc3\xa9" "a, B.\",1,2,8,gagn\xc3\xa9\n"));
    // A fractional level keeps its decimal (2.5), and a loss ends the line with the other word.
    EXPECT_EQ(formatJournalLine(entry("Tom", 2.5, 2, 0, false)),
              QByteArray("2026-03-05T09:07:00,gribel,\"Tom\",2.5,2,0,perdu\n"));
    // The journal sits beside the class file: the class file's extension is replaced, in either
    // case.
    EXPECT_EQ(journalPathFor(QStringLiteral("/ecole/cp/classe.grb")), QStringLiteral("/ecole/cp/classe.journal.csv"));
    EXPECT_EQ(journalPathFor(QStringLiteral("/ecole/cp/classe.RSN")), QStringLiteral("/ecole/cp/classe.journal.csv"));
    // For one program the field carries the class file's extension after a slash; for the other it
    // is the bare program key.
    EXPECT_EQ(journalProgramField(QStringLiteral("pomiro"), QStringLiteral("/a/classe.pmx")), QStringLiteral("pomiro/pmx"));
    EXPECT_EQ(journalProgramField(QStringLiteral("raisona"), QStringLiteral("/a/classe.RSN")), QStringLiteral("raisona"));
}

TEST(Journal, ReadingSkipsDamagedAndForeignLines) {
    const QByteArray good1 = formatJournalLine(entry("Léa", 1, 2, 8, true));
    const QByteArray good2 = formatJournalLine(entry("Tom", 3, 3, 1, false, 8));
    // Only the two well-formed lines may come back. Each other line breaks the format in its own
    // way: a foreign separator, a truncated last field, a non-date, a non-number level, an
    // unclosed quote or an unterminated tail. One of them also ends with a carriage return.
    const QByteArray bytes = "\xef\xbb\xbf" + good1 +
                             "Date;Programme;Elève\n"                              // a foreign header
                             "2026-03-05T09:07:00,gribel,\"Anna\",1,2,8,gag\n"      // cut by a crash
                             "\n"
                             "pas une date,gribel,\"Anna\",1,2,8,perdu\n"
                             "2026-03-05T09:07:00,gribel,\"Anna\",un,2,8,perdu\r\n"
                             "2026-03-05T09:07:00,gribel,\"Anna\n"                  // quote never closed
                             + good2 + "2026-03-05T09:09:00,gribel,\"Zo";        // last line unfinished
    const JournalReadResult r = parseJournal(bytes);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0], entry("Léa", 1, 2, 8, true));
    EXPECT_EQ(r.entries[1], entry("Tom", 3, 3, 1, false, 8));
    // Seven lines here are not entries, the blank line among them, and the count expected is six.
    EXPECT_EQ(r.skipped, 6);
}

class JournalFiles : public pim::test::PimTest {};

TEST_F(JournalFiles, AppendNeverRewritesAndEndsACutLineFirst) {
    const QString path = tempPath(QStringLiteral("classe.journal.csv"));
    EXPECT_FALSE(readJournal(path).exists);
    // The file starts without a trailing newline, as a crash in the middle of a write would leave
    // it.
    writeBytes(path, "2026-03-05T09:00:00,gribel,\"Anna\",1,2");   // a line cut by a crash
    ASSERT_TRUE(appendToJournal(path, entry("Léa", 1, 2, 8, true)));
    ASSERT_TRUE(appendToJournal(path, entry("Tom", 2, 1, 0, false)));
    // The first append ends the cut line with a newline before adding its own line. Nothing
    // earlier in the file is rewritten.
    EXPECT_EQ(readBytes(path), "2026-03-05T09:00:00,gribel,\"Anna\",1,2\n" + formatJournalLine(entry("Léa", 1, 2, 8, true))
                                   + formatJournalLine(entry("Tom", 2, 1, 0, false)));
    const JournalReadResult r = readJournal(path);
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.entries.size(), 2u);
    // The cut line, short of fields, is the one line skipped.
    EXPECT_EQ(r.skipped, 1);
    QString why;
    // A missing folder makes the append fail, and the reason string must be filled so a caller has
    // something to show.
    EXPECT_FALSE(appendToJournal(tempPath(QStringLiteral("absent/classe.journal.csv")), entry("Léa", 1, 2, 8, true), &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST_F(JournalFiles, TwoProcessesAppendingAtOnceLoseNoLine) {
    const QString path = tempPath(QStringLiteral("classe.journal.csv"));
    constexpr int kLines = 300;
    // Returns one closure per pupil. Each child appends kLines entries whose level before equals
    // the loop index, so the parent can check each writer's order afterwards.
    const auto writer = [&](const char* name) {
        return [&, name] {
            for (int i = 0; i < kLines; ++i)
                if (!appendToJournal(path, entry(name, i, i + 1, i % 9, i % 2 == 0)))
                    return QStringLiteral("append failed");
            return QString();
        };
    };
    // Both children write the same file at the same time, and each is given up to sixty seconds.
    const pid_t a = pim::test::startChild(writer("Anna"));
    const pid_t b = pim::test::startChild(writer("Bruno"));
    const auto ra = pim::test::waitChild(a, 60000);
    const auto rb = pim::test::waitChild(b, 60000);
    ASSERT_TRUE(ra.ok()) << ra.text.toStdString();
    ASSERT_TRUE(rb.ok()) << rb.text.toStdString();
    const JournalReadResult r = readJournal(path);
    // No skipped line means no two appends interleaved inside a line.
    EXPECT_EQ(r.skipped, 0);
    ASSERT_EQ(r.entries.size(), size_t(2 * kLines));
    // Each writer's lines are all there, in its own order.
    int next[2] = {0, 0};
    for (const JournalEntry& e : r.entries) {
        // Any pupil other than the second writer is counted in slot 0. Each slot must see 0, 1, 2
        // … in turn, which shows that no line was lost and that each writer's order held.
        int& n = next[e.pupil == QStringLiteral("Bruno") ? 1 : 0];
        EXPECT_EQ(e.levelBefore, n);
        ++n;
    }
    EXPECT_EQ(next[0], kLines);
    EXPECT_EQ(next[1], kLines);
}

TEST_F(JournalFiles, AnAppendWaitsForTheProcessHoldingTheJournalsLock) {
    // Another program holds the journal's lock and writes its line in two pieces: an append that did
    // not take the lock would land between them and spoil both lines.
    const QString path = tempPath(QStringLiteral("classe.journal.csv"));
    const QString ready = tempPath(QStringLiteral("verrou-pris"));
    const QByteArray other = formatJournalLine(entry("Anna", 1, 2, 8, true));
    const pid_t holder = pim::test::startChild([&] {
        // The child takes the same lock the append uses, then writes the line unbuffered in two
        // parts with a pause between them.
        ClassFileLock lock(path);
        if (!lock.lock())
            return QStringLiteral("lock not taken");
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return QStringLiteral("journal not opened");
        f.write(other.left(12));
        // The marker file tells the parent that the lock is held and half the line is already on
        // disk.
        writeBytes(ready, "1");
        QThread::msleep(400);
        f.write(other.mid(12));
        return QString();
    });
    QElapsedTimer waited;
    waited.start();
    // Polls every 5 ms for at most ten seconds.
    while (!QFile::exists(ready) && waited.elapsed() < 10000)
        QThread::msleep(5);
    ASSERT_TRUE(QFile::exists(ready));
    // This append must block until the child releases its lock after the 400 ms pause. Had it
    // written at once, its line would land inside the child's line.
    ASSERT_TRUE(appendToJournal(path, entry("Tom", 2, 1, 0, false)));
    const auto r = pim::test::waitChild(holder, 20000);
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    EXPECT_EQ(readBytes(path), other + formatJournalLine(entry("Tom", 2, 1, 0, false)));
}

class JournalTracking : public pim::test::PimTest {
protected:
    // Each test starts with tracking on, a class file of two pupils, and the second pupil found
    // through a lower-case answer to the name question.
    void SetUp() override {
        PimTest::SetUp();
        initProgram(QStringLiteral("gribel"));
        path = tempPath(QStringLiteral("classe.grb"));
        ASSERT_TRUE(writeEvaluationFile(path, {{QStringLiteral("Léa"), 1, 0, 0, 0}, {QStringLiteral("Tom"), 2, 5, 3, 1}}));
        app().evalPath = path;
        app().trackingOption = 1;
        ASSERT_TRUE(readPupilTable(path));
        // The answer is typed in lower case so the tests can check that the journal keeps the
        // stored spelling.
        dialogs.expectInput(QStringLiteral("tom"));
        ASSERT_TRUE(askFirstName());
    }
    QString path;
};

TEST_F(JournalTracking, EachRecordedGameAddsOneLineWithTheStoredName) {
    // The record held level 2, and this win with score 8 leaves level 3, so the journal line reads
    // 2 before and 3 after.
    ASSERT_TRUE(recordGame(true, 8, 3));
    // The second game keeps the level, so both sides of its line read 3.
    ASSERT_TRUE(recordGameKeepLevel(false, 2));
    const JournalReadResult r = readJournal(tempPath(QStringLiteral("classe.journal.csv")));
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].program, QStringLiteral("gribel"));
    EXPECT_EQ(r.entries[0].pupil, QStringLiteral("Tom"));
    EXPECT_EQ(r.entries[0].levelBefore, 2);
    EXPECT_EQ(r.entries[0].levelAfter, 3);
    EXPECT_EQ(r.entries[0].score, 8);
    EXPECT_TRUE(r.entries[0].won);
    EXPECT_EQ(r.entries[1].levelBefore, 3);
    EXPECT_EQ(r.entries[1].levelAfter, 3);
    EXPECT_FALSE(r.entries[1].won);
    // The timestamp is the time of the save, allowed a minute's drift.
    EXPECT_LE(qAbs(r.entries[1].when.secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(JournalTracking, AJournalThatCannotBeWrittenNeverLosesTheRecord) {
    // A folder where the journal should be: the append fails, the record is saved all the same.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("classe.journal.csv")));
    ASSERT_TRUE(recordGame(true, 8, 3));
    // The failed append must stay silent, so the only box shown is the one the set-up asked for.
    EXPECT_TRUE(dialogs.shown().size() == 1u);   // only the first-name question, no message box
    // The record goes from level 2, score 5, passages 3, successes 1 to level 3, score 8, passages
    // 4, successes 2, as it would with no journal at all.
    EXPECT_EQ(readEvaluationFile(path).records[1], (EvalRecord{QStringLiteral("Tom"), 3, 8, 4, 2}));
}

TEST_F(JournalTracking, AGameWhoseRecordFailsIsNotJournalled) {
    // The class file became unreadable on disk: the save fails, and the game is not journalled later
    // with another game's save either.
    writeBytes(path, QByteArray("\"Tom\",\"abc"));
    dialogs.expectMessage();
    EXPECT_FALSE(recordGame(true, 8, 3));
    // The journal is written only after a successful save, so here it is never created.
    EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("classe.journal.csv"))));
}

}  // namespace
