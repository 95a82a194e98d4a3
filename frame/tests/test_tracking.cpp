// Pupil tracking: the name search, the open dialog, the update order with the save and read back, and
// the failures.
#include "doubles.h"
#include "evaluation_files.h"
#include "tracking.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

TEST_F(TrackingTest, CancelledOrMissingFileLeavesNoNameToFind) {
    app().evalPath = path;
    ASSERT_TRUE(readPupilTable(path));
    for (const QString& answer : {QString(), tempPath(QStringLiteral("absent.grb")), tempPath(QStringLiteral("*.grb"))}) {
        dialogs.expectFile(answer);
        dialogs.expectMessage();
        EXPECT_FALSE(openEvaluationFile(defaultEvalDialog(QStringLiteral(".grb"))));
        EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("Fichier introuvable"));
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
    app().trackingOption = 1;
    ASSERT_TRUE(readPupilTable(path));
    ASSERT_TRUE(findPupil(QStringLiteral("Léa")));
    app().evalPath = tempPath(QStringLiteral("absent/dossier/classe.grb"));
    dialogs.expectMessage();
    EXPECT_FALSE(recordGame(true, 4, 1));
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("L'enregistrement n'a pu s'effectuer"));
    EXPECT_EQ(dialogs.shown().back().title, QStringLiteral("Erreur"));
    EXPECT_EQ(app().pupils.records[0].passages, 1);
    EXPECT_EQ(app().pupils.records[0].successes, 1);
    app().evalPath = path;
    ASSERT_TRUE(recordGame(false, 2, 1));
    EXPECT_EQ(readEvaluationFile(path).records[0], (EvalRecord{QStringLiteral("Léa"), 1, 2, 2, 1}));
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
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("Fichier introuvable"));
    // No name of either file can be found, so no game can be recorded into either.
    EXPECT_FALSE(findPupil(QStringLiteral("Léa")));
    EXPECT_FALSE(findPupil(QStringLiteral("Zoé")));
    EXPECT_TRUE(recordGame(true, 4, 1));
    EXPECT_EQ(readBytes(damaged), damagedBefore);
    EXPECT_EQ(readBytes(path), goodBefore);
}
