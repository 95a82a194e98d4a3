// Pupil tracking: the name search, the open dialog, the update order with the save and read back, and
// the failures.
#include "doubles.h"
#include "recordprint.h"
#include "evaluation_files.h"
#include "filelock.h"
#include "journal.h"
#include "tracking.h"

#include <QDir>
#include <QFile>
#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

using namespace pim;
using pim::test::PimTest;

using pim::test::readBytes;
using pim::test::writeBytes;
namespace {
}  // namespace

class TrackingTest : public PimTest {
protected:
    void SetUp() override {
        PimTest::SetUp();
        initProgram(QStringLiteral("gribel"));
        path = tempPath(QStringLiteral("classe.grb"));
        ASSERT_TRUE(writeEvaluationFile(path, {{QStringLiteral("Léa"), 1, 0, 0, 0},
                                               {QStringLiteral("Tom, B."), 2, 3, 4, 1},
                                               {QStringLiteral("Léa"), 3, 0, 0, 0}}));
    }
    QString path;
};

TEST(NameSearch, CaseRules) {
    struct Case { const char* stored; const char* typed; bool match; };
    const Case cases[] = {
        {"Léa", "Léa", true},
        {"Léa", "léa", true},      // stored in lower case equals typed
        {"Léa", "LÉA", true},      // stored in upper case equals typed
        {"Léa", "lÉa", false},     // any other mixture does not
        {"Léa", "LéA", false},
        {"LEA", "lea", true},      // stored equals typed in upper case
        {"lea", "LEA", true},      // stored equals typed in lower case
        {"Léa", "Léa ", false},    // whole texts
        {"Léa", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesMatch(QString::fromUtf8(c.stored), QString::fromUtf8(c.typed)), c.match)
            << c.stored << " / " << c.typed;
}

TEST_F(TrackingTest, OpenDialogForcesTheExtensionAndFindsTheFirstOfTwoSameNames) {
    dialogs.expect([&](const test::ShownBox& b) {
        EXPECT_EQ(b.kind, test::ShownBox::Open);
        EXPECT_EQ(b.text, QStringLiteral("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, QStringLiteral("*.grb"));
        return tempPath(QStringLiteral("classe.txt"));
    });
    ASSERT_TRUE(openEvaluationFile(defaultEvalDialog(QStringLiteral(".grb"))));
    EXPECT_EQ(app().evalPath, path);
    EXPECT_EQ(app().pupils.lastPupil, 2);
    ASSERT_TRUE(findPupil(QStringLiteral("léa")));
    EXPECT_EQ(app().pupils.pupilIndex, 0);
    ASSERT_TRUE(findPupil(QStringLiteral("Tom, B.")));
    EXPECT_EQ(app().pupils.pupilIndex, 1);
}

TEST_F(TrackingTest, ReopenedTheDialogStartsInTheLastFilesFolderWithItsName) {
    const QString other = tempPath(QStringLiteral("cp/eleves.grb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(other).path()));
    ASSERT_TRUE(QFile::copy(path, other));
    dialogs.expect([&](const test::ShownBox& b) {
        EXPECT_EQ(b.file.folder, defaultDataFolder());   // the first time: the teacher's folder
        EXPECT_EQ(b.file.fileName, QStringLiteral("*.grb"));
        return other;
    });
    ASSERT_TRUE(openEvaluationFile(defaultEvalDialog(QStringLiteral(".grb"))));
    dialogs.expect([&](const test::ShownBox& b) {
        EXPECT_EQ(b.file.folder, QFileInfo(other).absolutePath());
        EXPECT_EQ(b.file.fileName, QStringLiteral("eleves.grb"));
        return QString(b.file.folder + QLatin1Char('/') + b.file.fileName);   // the teacher just confirms
    });
    ASSERT_TRUE(openEvaluationFile(defaultEvalDialog(QStringLiteral(".grb"))));
    EXPECT_EQ(app().evalPath, other);
    // A pattern left in a folder whose name holds a star is still no file; a star in a folder is.
    const QString starred = tempPath(QStringLiteral("a*b/classe.grb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(starred).path()));
    ASSERT_TRUE(QFile::copy(path, starred));
    dialogs.expectFile(starred);
    EXPECT_TRUE(openEvaluationFile(defaultEvalDialog(QStringLiteral(".grb"))));
    EXPECT_EQ(app().evalPath, starred);
}

TEST_F(TrackingTest, CancelledOrMissingFileLeavesNoNameToFind) {
    app().evalPath = path;
    ASSERT_TRUE(readPupilTable(path));
    // A cancelled dialog says only "Fichier introuvable"; a failed read adds its reason below.
    struct Case { QString answer; QString text; };
    const Case cases[] = {
        {QString(), QStringLiteral("Fichier introuvable")},
        {tempPath(QStringLiteral("*.grb")), QStringLiteral("Fichier introuvable")},
        {tempPath(QStringLiteral("absent.grb")),
         QStringLiteral("Fichier introuvable\n\nLe fichier « %1 » est introuvable.")
             .arg(QDir::toNativeSeparators(tempPath(QStringLiteral("absent.grb"))))},
    };
    for (const Case& c : cases) {
        dialogs.expectFile(c.answer);
        dialogs.expectMessage();
        EXPECT_FALSE(openEvaluationFile(defaultEvalDialog(QStringLiteral(".grb"))));
        EXPECT_EQ(dialogs.shown().back().text, c.text);
        EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("Ouvrir"));
        EXPECT_FALSE(findPupil(QStringLiteral("Léa")));
    }
    // no pattern file was created
    EXPECT_FALSE(QFileInfo::exists(tempPath(QStringLiteral("*.grb"))));
}

TEST_F(TrackingTest, EmptyFileHasNoPupilAndOnlyAnEmptyNameLeavesTheQuestion) {
    const QString empty = tempPath(QStringLiteral("vide.grb"));
    QFile f(empty);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(readPupilTable(empty));
    EXPECT_EQ(app().pupils.lastPupil, -1);
    app().trackingOption = 1;
    dialogs.expectInput(QStringLiteral("Léa"));
    dialogs.expectInput(QStringLiteral("léa"));
    dialogs.expectInput(QString());
    EXPECT_FALSE(askFirstName());
    EXPECT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Ecris ton prénom:"));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Bonjour !"));
}

TEST_F(TrackingTest, PrinterOnlyAcceptsAnyName) {
    app().printerOption = 6;
    dialogs.expectInput(QStringLiteral("Inconnu"));
    EXPECT_TRUE(askFirstName());
    EXPECT_EQ(app().pupilName, QStringLiteral("Inconnu"));
}

TEST_F(TrackingTest, AQuestionAskedUntilANameIsGivenNeverAbandons) {
    app().printerOption = 6;
    dialogs.expectInput(QString());             // the box cancelled
    dialogs.expectInput(QStringLiteral("   "));   // blanks only
    dialogs.expectInput(QStringLiteral(" Léa "));
    FirstNameQuestion q;
    q.untilGiven = true;
    EXPECT_TRUE(askFirstName(q));
    EXPECT_EQ(app().pupilName, QStringLiteral("Léa"));
    EXPECT_EQ(dialogs.shown().size(), 3u);
}

TEST_F(TrackingTest, UpdateOrderThenSaveAndReadBack) {
    app().evalPath = path;
    app().trackingOption = 1;
    ASSERT_TRUE(readPupilTable(path));
    dialogs.expectInput(QStringLiteral("Inconnu"));   // not found: asked again, no message
    dialogs.expectInput(QStringLiteral("TOM, B."));
    ASSERT_TRUE(askFirstName());
    ASSERT_EQ(app().pupils.pupilIndex, 1);
    ASSERT_TRUE(recordGame(true, 4, 3));
    EXPECT_EQ(readBytes(path), QByteArray("\"L\xe9" "a\",1,0,0,0\r\n\"Tom, B.\",3,4,5,2\r\n\"L\xe9" "a\",3,0,0,0\r\n"));
    ASSERT_TRUE(recordGame(false, 1, 2));
    const EvalRecord& r = app().pupils.records[1];
    EXPECT_EQ(r, (EvalRecord{QStringLiteral("Tom, B."), 2, 1, 6, 2}));
    // read back from the file
    EXPECT_EQ(readEvaluationFile(path).records[1], r);
}

TEST_F(TrackingTest, FailedSaveKeepsTheTableAndTheNextSaveTriesAgain) {
    // The class folder is on a USB stick that is pulled out during a game and put back before the next.
    const QString stick = tempPath(QStringLiteral("cle"));
    const QString file = stick + QStringLiteral("/classe.grb");
    ASSERT_TRUE(QDir().mkpath(stick));
    ASSERT_TRUE(QFile::copy(path, file));
    app().trackingOption = 1;
    app().evalPath = file;
    ASSERT_TRUE(readPupilTable(file));
    ASSERT_TRUE(findPupil(QStringLiteral("Léa")));
    ASSERT_TRUE(QDir().rename(stick, tempPath(QStringLiteral("ailleurs"))));
    dialogs.expectMessage();
    EXPECT_FALSE(recordGame(true, 4, 1));
    EXPECT_TRUE(dialogs.shown().back().text.startsWith(QStringLiteral("L'enregistrement n'a pu s'effectuer\n\n")))
        << dialogs.shown().back().text.toStdString();
    EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("dossier"))) << dialogs.shown().back().text.toStdString();
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("Erreur"));
    EXPECT_EQ(app().pupils.records[0].passages, 1);
    EXPECT_EQ(app().pupils.records[0].successes, 1);
    ASSERT_TRUE(QDir().rename(tempPath(QStringLiteral("ailleurs")), stick));
    ASSERT_TRUE(recordGame(false, 2, 1));
    EXPECT_EQ(readEvaluationFile(file).records[0], (EvalRecord{QStringLiteral("Léa"), 1, 2, 2, 1}));
    // Saved once, not twice: a third game adds one passage only.
    ASSERT_TRUE(recordGame(false, 3, 1));
    EXPECT_EQ(readEvaluationFile(file).records[0], (EvalRecord{QStringLiteral("Léa"), 1, 3, 3, 1}));
}

TEST_F(TrackingTest, NothingRecordedWithoutTracking) {
    ASSERT_TRUE(readPupilTable(path));
    app().evalPath = path;
    const QByteArray before = readBytes(path);
    ASSERT_TRUE(findPupil(QStringLiteral("Léa")));
    EXPECT_TRUE(recordGame(true, 4, 3));
    EXPECT_EQ(readBytes(path), before);
}

TEST_F(TrackingTest, FileRemovedBetweenTheReadAndTheSaveIsWrittenAnew) {
    app().evalPath = path;
    app().trackingOption = 1;
    ASSERT_TRUE(readPupilTable(path));
    ASSERT_TRUE(findPupil(QStringLiteral("Tom, B.")));
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(recordGame(false, 1, 2));
    const auto back = readEvaluationFile(path);
    ASSERT_TRUE(back.ok);
    ASSERT_EQ(back.records.size(), 3u);
    EXPECT_EQ(back.records[1], (EvalRecord{QStringLiteral("Tom, B."), 2, 1, 5, 1}));
}

TEST_F(TrackingTest, AFailedReadNeverLetsOneFilesRecordsBeWrittenUnderAnotherName) {
    app().trackingOption = 1;
    app().evalPath = path;
    ASSERT_TRUE(readPupilTable(path));
    const QString damaged = tempPath(QStringLiteral("abime.grb"));
    writeBytes(damaged, QByteArray("\"Zo\xe9\",1,0,0,0\r\n\"Paul\",\0\x01\x02", 25));
    const QByteArray damagedBefore = readBytes(damaged);
    const QByteArray goodBefore = readBytes(path);
    dialogs.expectFile(damaged);
    dialogs.expectMessage();
    EXPECT_FALSE(openEvaluationFile(defaultEvalDialog(QStringLiteral(".grb"))));
    EXPECT_TRUE(dialogs.shown().back().text.startsWith(QStringLiteral("Fichier introuvable\n\n")));
    EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("binaires"))) << dialogs.shown().back().text.toStdString();
    // No name of either file can be found, so no game can be recorded into either.
    EXPECT_FALSE(findPupil(QStringLiteral("Léa")));
    EXPECT_FALSE(findPupil(QStringLiteral("Zoé")));
    EXPECT_TRUE(recordGame(true, 4, 1));
    EXPECT_EQ(readBytes(damaged), damagedBefore);
    EXPECT_EQ(readBytes(path), goodBefore);
}

// ---- Several computers, one class file ----

namespace {
// What another computer does to the file meanwhile: its own whole write.
void writeOnAnotherComputer(const QString& file, const std::vector<EvalRecord>& records) {
    ASSERT_TRUE(writeEvaluationFile(file, records));
}
}  // namespace

TEST_F(TrackingTest, ASaveKeepsWhatOtherComputersWroteSinceTheFileWasRead) {
    app().evalPath = path;
    app().trackingOption = 1;
    ASSERT_TRUE(readPupilTable(path));
    ASSERT_TRUE(findPupil(QStringLiteral("Tom, B.")));
    // Meanwhile: Léa (first) played on another computer, the second Léa played there too, and the
    // teacher added Zoé at the top of the list in the manager. Tom himself played one game there.
    writeOnAnotherComputer(path, {{QStringLiteral("Zoé"), 1, 0, 0, 0},
                                  {QStringLiteral("Léa"), 2, 5, 1, 1},
                                  {QStringLiteral("Tom, B."), 4, 2, 5, 2},
                                  {QStringLiteral("Léa"), 3, 1, 1, 0}});
    ASSERT_TRUE(recordGame(true, 4, 3));
    const std::vector<EvalRecord> expected = {{QStringLiteral("Zoé"), 1, 0, 0, 0},
                                              {QStringLiteral("Léa"), 2, 5, 1, 1},
                                              {QStringLiteral("Tom, B."), 3, 4, 6, 3},   // 5 + 1 games, 2 + 1 won
                                              {QStringLiteral("Léa"), 3, 1, 1, 0}};
    EXPECT_EQ(readEvaluationFile(path).records, expected);
    // The table was read back: Tom is found again at his new place.
    EXPECT_EQ(app().pupils.records, expected);
    ASSERT_NE(trackedRecord(), nullptr);
    EXPECT_EQ(trackedRecord()->name, QStringLiteral("Tom, B."));
    EXPECT_EQ(trackedRecord()->passages, 6);
}

TEST_F(TrackingTest, TheSecondOfTwoSameNamesIsFoundAgainAsTheSecond) {
    app().evalPath = path;
    app().trackingOption = 1;
    ASSERT_TRUE(readPupilTable(path));
    app().pupils.pupilFound = true;    // the second Léa, as a program that picks a record itself would
    app().pupils.pupilIndex = 2;
    ASSERT_TRUE(recordGame(false, 2, 3));
    const auto back = readEvaluationFile(path).records;
    EXPECT_EQ(back[0], (EvalRecord{QStringLiteral("Léa"), 1, 0, 0, 0}));
    EXPECT_EQ(back[2], (EvalRecord{QStringLiteral("Léa"), 3, 2, 1, 0}));
}

TEST_F(TrackingTest, APupilRemovedOnAnotherComputerIsReportedAndNothingIsWritten) {
    app().evalPath = path;
    app().trackingOption = 1;
    ASSERT_TRUE(readPupilTable(path));
    ASSERT_TRUE(findPupil(QStringLiteral("Tom, B.")));
    // Tom was removed and Thomas, a new pupil, added: not a rename, since Thomas's figures are not Tom's.
    writeOnAnotherComputer(path, {{QStringLiteral("Léa"), 1, 0, 0, 0}, {QStringLiteral("Thomas"), 1, 0, 0, 0}});
    const QByteArray before = readBytes(path);
    dialogs.expectMessage();
    ASSERT_FALSE(recordGame(true, 4, 3));
    const QString text = dialogs.shown().back().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("L'enregistrement n'a pu s'effectuer\n\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("« Tom, B. » n'est plus dans ce fichier"))) << text.toStdString();
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("Erreur"));
    EXPECT_EQ(readBytes(path), before);
    // The game is not lost: the class's journal keeps it.
    const JournalReadResult journal = readJournal(journalPathFor(path));
    ASSERT_EQ(journal.entries.size(), 1u);
    EXPECT_EQ(journal.entries[0].pupil, QStringLiteral("Tom, B."));
    EXPECT_TRUE(journal.entries[0].won);
    // The next game of another pupil is saved without trying Tom's game again.
    ASSERT_TRUE(findPupil(QStringLiteral("Léa")));
    EXPECT_TRUE(recordGame(false, 1, 1));
    EXPECT_EQ(readEvaluationFile(path).records,
              (std::vector<EvalRecord>{{QStringLiteral("Léa"), 1, 1, 1, 0}, {QStringLiteral("Thomas"), 1, 0, 0, 0}}));
}

TEST_F(TrackingTest, AFileDamagedOnDiskSinceItWasReadIsNeverOverwritten) {
    app().evalPath = path;
    app().trackingOption = 1;
    ASSERT_TRUE(readPupilTable(path));
    ASSERT_TRUE(findPupil(QStringLiteral("Tom, B.")));
    const QByteArray edited = "\"L\xe9" "a\",1,0,0,0\r\n\"Tom, B.,2,3,4,1\r\n";
    writeBytes(path, edited);
    dialogs.expectMessage();
    ASSERT_FALSE(recordGame(true, 4, 3));
    EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("ligne 2"))) << dialogs.shown().back().text.toStdString();
    EXPECT_EQ(readBytes(path), edited);
}

TEST_F(TrackingTest, AnotherPupilsGameLeavesValuesNeverSetEmptyAndAMarkedFileIsWrittenInTheSuitesFormat) {
    // A list made by hand in a spreadsheet: UTF-8 with its mark, and values never set.
    writeBytes(path, "\xEF\xBB\xBF\"Zo\xC3\xA9\",,,,\r\n\"L\xC3\xA9o\",2,1,1,0\r\n\"Ana\xC3\xAFs\",3,,,\r\n");
    app().evalPath = path;
    app().trackingOption = 1;
    ASSERT_TRUE(readPupilTable(path));
    ASSERT_TRUE(findPupil(QStringLiteral("Léo")));
    ASSERT_TRUE(recordGame(false, 0, 2));
    EXPECT_EQ(readBytes(path), QByteArray("\"Zo\xE9\",,,,\r\n\"L\xE9o\",2,0,2,0\r\n\"Ana\xEFs\",3,,,\r\n"));
    // The played pupil's values are all written, a score of 0 included.
    ASSERT_TRUE(findPupil(QStringLiteral("Zoé")));
    ASSERT_TRUE(recordGame(false, 0, 1));
    EXPECT_EQ(readBytes(path), QByteArray("\"Zo\xE9\",1,0,1,0\r\n\"L\xE9o\",2,0,2,0\r\n\"Ana\xEFs\",3,,,\r\n"));
}

TEST_F(TrackingTest, ASaveWithoutReadBackAlsoMergesAndCountsEachGameOnce) {
    app().evalPath = path;
    app().trackingOption = 1;
    ASSERT_TRUE(readPupilTable(path));
    ASSERT_TRUE(findPupil(QStringLiteral("Léa")));
    ASSERT_TRUE(recordGame(true, 1, 2, false));
    writeOnAnotherComputer(path, {{QStringLiteral("Léa"), 2, 1, 1, 1}, {QStringLiteral("Tom, B."), 2, 3, 9, 1},
                                  {QStringLiteral("Léa"), 3, 0, 0, 0}});
    ASSERT_TRUE(recordGame(false, 2, 2, false));
    EXPECT_EQ(readEvaluationFile(path).records,
              (std::vector<EvalRecord>{{QStringLiteral("Léa"), 2, 2, 2, 1}, {QStringLiteral("Tom, B."), 2, 3, 9, 1},
                                       {QStringLiteral("Léa"), 3, 0, 0, 0}}));
}

TEST_F(TrackingTest, ANameThatCannotBeStoredIsReportedWithItsReason) {
    app().evalPath = path;
    app().trackingOption = 1;
    ASSERT_TRUE(readPupilTable(path));
    ASSERT_TRUE(findPupil(QStringLiteral("Tom, B.")));
    // A file saved as UTF-8 by a spreadsheet, with a name outside the code page.
    writeBytes(path, "\xEF\xBB\xBF\"Tom, B.\",2,3,4,1\r\n\"\xC5\x81ucja\",1,0,0,0\r\n");
    const QByteArray before = readBytes(path);
    dialogs.expectMessage();
    ASSERT_FALSE(recordGame(true, 4, 3));
    EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("Łucja"))) << dialogs.shown().back().text.toStdString();
    EXPECT_EQ(readBytes(path), before);
}

TEST_F(TrackingTest, FilesWrittenByTheSuiteKeepEveryByteOfTheOtherPupils) {
    // Files as the suite writes them; a game of one pupil rewrites only that pupil's line.
    struct Case { const char* what; QByteArray bytes; const char* played; QByteArray playedLine; };
    const std::vector<Case> cases = {
        {"a created file", "\"Anna\",3,0,0,0\r\n\"L\xE9o\",3,0,0,0\r\n\"Zo\xE9, B.\",3,0,0,0\r\n", "Léo",
         "\"L\xE9o\",2,4,1,1\r\n"},
        {"a used file", "\"\x8C" "dipe\",10,7,12,7\r\n\"\",0,0,0,0\r\n\"Tom\",1.5,0.25,3,0\r\n\"Ana\xEFs\",22,8,120,64\r\n",
         "Anaïs", "\"Ana\xEFs\",2,4,121,65\r\n"},
    };
    app().evalPath = path;
    app().trackingOption = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path, c.bytes);
        ASSERT_TRUE(readPupilTable(path));
        ASSERT_TRUE(writeEvaluationFile(path, app().pupils.records));
        EXPECT_EQ(readBytes(path), c.bytes);   // read and written back: the same bytes
        ASSERT_TRUE(findPupil(QString::fromUtf8(c.played)));
        const int at = app().pupils.pupilIndex;
        ASSERT_TRUE(recordGame(true, 4, 2));
        QList<QByteArray> expected = c.bytes.split('\n');
        expected[at] = c.playedLine.chopped(1);
        EXPECT_EQ(readBytes(path), expected.join('\n'));
    }
}

TEST_F(TrackingTest, ASaveKeepsTheClassFilesPermissionBits) {
    // A class folder shared between the teachers' accounts: the file is group-writable, and stays so.
    for (const mode_t mode : {mode_t(0664), mode_t(0660), mode_t(0644)}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        app().evalPath = path;
        app().trackingOption = 1;
        ASSERT_TRUE(readPupilTable(path));
        ASSERT_TRUE(findPupil(QStringLiteral("Léa")));
        ASSERT_TRUE(recordGame(true, 4, 2));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
}

TEST_F(TrackingTest, ALockLeftByACrashedComputerIsTakenOverAfterItsStaleTime) {
    // Another computer crashed while saving: its lock names a host this one cannot ask, and is older
    // than the stale time of a class-file lock (shorter than the lock file's own default).
    const QString lock = ClassFileLock::lockPath(path);
    writeBytes(lock, "4242\nsuivelo\nposte-de-la-classe-2\n");
    const QDateTime old = QDateTime::currentDateTime().addMSecs(-2 * ClassFileLock::kStaleMs);
    QFile f(lock);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    f.close();
    app().evalPath = path;
    app().trackingOption = 1;
    ASSERT_TRUE(readPupilTable(path));
    ASSERT_TRUE(findPupil(QStringLiteral("Tom, B.")));
    ASSERT_TRUE(recordGame(true, 4, 3));
    EXPECT_EQ(readEvaluationFile(path).records[1], (EvalRecord{QStringLiteral("Tom, B."), 3, 4, 5, 2}));
    EXPECT_TRUE(dialogs.shown().empty());
}

TEST_F(TrackingTest, ALevelTheTeacherChangedMeanwhileIsKeptByAGameThatRecordsNoLevel) {
    app().evalPath = path;
    app().trackingOption = 1;
    ASSERT_TRUE(readPupilTable(path));
    ASSERT_TRUE(findPupil(QStringLiteral("Tom, B.")));
    // On another computer, the teacher sets Tom's level from 2 to 5 in the manager.
    ASSERT_TRUE(writeEvaluationFile(path, {{QStringLiteral("Léa"), 1, 0, 0, 0},
                                           {QStringLiteral("Tom, B."), 5, 3, 4, 1},
                                           {QStringLiteral("Léa"), 3, 0, 0, 0}}));
    ASSERT_TRUE(recordGameKeepLevel(false, 2));
    EXPECT_EQ(readEvaluationFile(path).records[1], (EvalRecord{QStringLiteral("Tom, B."), 5, 2, 5, 1}));
}

TEST_F(TrackingTest, ANameLongerThanTheProgramsLimitIsAskedAgainSayingWhy) {
    app().printerOption = 6;
    FirstNameQuestion q;
    q.maxLength = 25;
    dialogs.expectInput(QString(26, QLatin1Char('a')));
    dialogs.expectMessage();
    dialogs.expectInput(QString(25, QLatin1Char('b')));
    ASSERT_TRUE(askFirstName(q));
    EXPECT_EQ(app().pupilName, QString(25, QLatin1Char('b')));
    EXPECT_EQ(dialogs.messageTexts(), QStringList{QStringLiteral("Un prénom a au plus 25 lettres : écris-le plus court.")});
}
