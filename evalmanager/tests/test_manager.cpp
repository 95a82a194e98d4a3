// The manager's rules without its window: the program table, levels and limits, the order of "create
// all", the reading of evaluation files and the printed list and sheet.
#include "doubles.h"
#include "manager.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace suivelo;

using pim::test::u;
namespace {


// The printed pages: the lines of each page, split at the page breaks.
QList<QStringList> pages(const pim::PrintDocument& doc) {
    QList<QStringList> out{{}};
    for (const QString& line : doc.lines()) {
        if (line == QStringLiteral("\f"))
            out.append(QStringList{});
        else
            out.last() << line;
    }
    return out;
}

std::vector<pim::EvalRecord> records(int count) {
    std::vector<pim::EvalRecord> out;
    for (int i = 1; i <= count; ++i)
        out.push_back({QStringLiteral("Eleve%1").arg(i), double(i % 9 + 1), 8, double(i), 3});
    return out;
}

}  // namespace

TEST(ProgramTable, ExtensionsLevelsAndHiddenOptionsFollowTheTable) {
    struct Row { int index; const char* ext; int levelWithQuantity4; bool hidden; };
    const Row rows[] = {
        {0, ".pmd", 4, false}, {1, ".pmc", 4, true},  {2, ".pmx", 4, false}, {3, ".vrm", 1, false},
        {4, ".fld", 1, true},  {5, ".grm", 4, false}, {6, ".rto", 1, false}, {7, ".grb", 1, false},
        {8, ".sil", 1, false}, {9, ".tbn", 2, false}, {10, ".kpl", 1, false}, {11, ".pvl", 1, false},
        {12, ".gtl", 1, false}, {13, ".tui", 1, false}, {14, ".rsn", 1, false}, {15, ".mrl", 1, false},
        {16, ".crb", 0, false}, {17, ".prl", 1, false}, {18, ".trv", 1, false}, {19, ".tas", 4, false},
    };
    ASSERT_EQ(programTable().size(), size_t(kProgramCount));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(program(r.index).extension, QString::fromLatin1(r.ext));
        EXPECT_EQ(initialLevel(r.index, 4), r.levelWithQuantity4);
        EXPECT_EQ(program(r.index).hidden, r.hidden);
        EXPECT_FALSE(program(r.index).description.isEmpty());
    }
    EXPECT_EQ(program(9).caption, u("Tablino: Les tables de multiplication"));
    EXPECT_EQ(program(0).sheetTitle, u("Pomiro/ Dénombrer"));
    // Quantity programs follow the starting quantity; the others keep their fixed level.
    EXPECT_EQ(initialLevel(5, 6), 6);
    EXPECT_EQ(addedPupilLevel(19, 3), 3);
    EXPECT_EQ(addedPupilLevel(9, 3), 2);
    EXPECT_EQ(addedPupilLevel(16, 3), 0);
}

TEST(ProgramTable, LevelLimitsAreCheckedOnlyWhereTheTableGivesThem) {
    const QString perlino = QStringLiteral("Niveau mini: 1\nNiveau maxi: 22");
    struct Case { int index; double level; std::optional<QString> message; };
    const Case cases[] = {
        // Perlino plays and records levels 1 to 22: once refused above 12 and at its own initial level 1.
        {17, 23, perlino}, {17, 22, std::nullopt}, {17, 13, std::nullopt}, {17, 1, std::nullopt}, {17, 0, perlino},
        // Pomiro's counting game and Tassino record up to 19, Pomiro's digits games up to 9.
        {0, 19, std::nullopt}, {0, 20, QStringLiteral("Niveau mini: 2\nNiveau maxi: 19")}, {0, 1, QStringLiteral("Niveau mini: 2\nNiveau maxi: 19")},
        {2, 10, QStringLiteral("Niveau mini: 2\nNiveau maxi: 9")}, {2, 9, std::nullopt},
        {19, 19, std::nullopt}, {5, 10, QStringLiteral("Niveau mini: 2\nNiveau maxi: 9")},
        // Tablino records 11 for "all the tables".
        {9, 11, std::nullopt}, {9, 12, QStringLiteral("Niveau mini: 2\nNiveau maxi: 11")},
        {8, 0, QStringLiteral("Niveau mini: 1\nNiveau maxi: 10")}, {8, 10, std::nullopt},
        {14, 99, std::nullopt}, {14, -5, std::nullopt}, {7, 1000, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        SCOPED_TRACE(c.level);
        EXPECT_EQ(levelLimitMessage(c.index, c.level), c.message);
    }
}

TEST(ProgramTable, EveryRowAcceptsTheLevelsItGivesItself) {
    // A file the manager creates, or a pupil it adds, can always be modified and saved again.
    for (int index = 0; index < kProgramCount; ++index)
        for (int quantity = 2; quantity <= 6; ++quantity) {
            SCOPED_TRACE(index);
            SCOPED_TRACE(quantity);
            EXPECT_EQ(levelLimitMessage(index, initialLevel(index, quantity)), std::nullopt);
            EXPECT_EQ(levelLimitMessage(index, addedPupilLevel(index, quantity)), std::nullopt);
        }
}

TEST(Dates, MonthsAreWrittenInFrenchWhateverTheSystemLanguage) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(frenchDate(QDate(2004, 3, 5)), QStringLiteral("05 mars 2004"));
    EXPECT_EQ(frenchDateTime(QDateTime(QDate(2004, 12, 25), QTime(9, 7))), u("25 décembre 2004 (9:07)"));
    EXPECT_EQ(frenchDateTime(QDateTime(QDate(2005, 2, 1), QTime(17, 30))), u("01 février 2005 (17:30)"));
}

TEST(ManagerReading, RecordsWithAnEmptyNameAreDroppedAndThereIsNoRecordLimit) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("classe.grb"));
    QByteArray bytes = "\"Anna\",3,0,0,0\r\n\"\",1,0,0,0\r\n,2,0,0,0\r\n\"L\xe9o\",2,5,4,1\r\n";
    for (int i = 0; i < 40; ++i)
        bytes += "\"X" + QByteArray::number(i) + "\",1,0,0,0\r\n";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const ManagerReadResult r = readManagerEvaluationFile(path);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.records.size(), 42u);
    EXPECT_EQ(r.records[0], (pim::EvalRecord{QStringLiteral("Anna"), 3, 0, 0, 0}));
    EXPECT_EQ(r.records[1], (pim::EvalRecord{u("Léo"), 2, 5, 4, 1}));

    const ManagerReadResult missing = readManagerEvaluationFile(dir.filePath(QStringLiteral("absent.grb")));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.errorNumber, 53);
    QFile damaged(dir.filePath(QStringLiteral("abime.grb")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\"Anna,3,0,0,0\r\n");
    damaged.close();
    const ManagerReadResult bad = readManagerEvaluationFile(damaged.fileName());
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.errorNumber, 0);
    EXPECT_FALSE(bad.error.isEmpty());
}

TEST(PupilListPrint, TwentySixNamesFitOnePageAndTheTwentySeventhStartsPageTwo) {
    for (int count : {26, 27}) {
        SCOPED_TRACE(count);
        QStringList names;
        for (int i = 1; i <= count; ++i)
            names << QStringLiteral("Prenom%1").arg(i);
        const auto doc = pupilListDocument(names, QStringLiteral("classe.pre"), QDate(2004, 3, 5));
        const auto p = pages(doc);
        ASSERT_EQ(p.size(), count == 26 ? 1 : 2);
        const QString label = count == 26 ? QStringLiteral("Page 1/1") : QStringLiteral("Page 1/2");
        // The header: page label at column 1, title at zone 3 (column 29), PRENOMS at zone 2 (column 15).
        const QStringList header{label + QString(28 - label.size(), QLatin1Char(' ')) + QStringLiteral("LISTE DE PRENOMS"),
                                 QStringLiteral("05 mars 2004"), u("Nom du fichier prénoms: classe.pre"), QString(),
                                 listRule(), QString(14, QLatin1Char(' ')) + QStringLiteral("PRENOMS"), listRule()};
        EXPECT_EQ(p[0].mid(0, 7), header);
        EXPECT_EQ(p[0][7], QString(14, QLatin1Char(' ')) + QStringLiteral(" 1 - Prenom1"));
        EXPECT_EQ(p[0][8], listRule());
        EXPECT_EQ(p[0].size(), 7 + 2 * 26);
        EXPECT_TRUE(p[0][7 + 2 * 25].endsWith(QStringLiteral(" 26 - Prenom26")));
        if (count == 27) {
            EXPECT_TRUE(p[1][0].startsWith(QStringLiteral("Page 2/2")));
            EXPECT_TRUE(p[1][0].endsWith(QStringLiteral("LISTE DE PRENOMS")));
            EXPECT_EQ(p[1].size(), 7 + 2);
            EXPECT_EQ(p[1][7], QString(14, QLatin1Char(' ')) + QStringLiteral(" 27 - Prenom27"));
        }
    }
    EXPECT_EQ(listRule(), QStringLiteral("     ") + QString(28, QLatin1Char('-')));
}

TEST(EvaluationSheetPrint, TwentyThreeRecordsFitOnePageAndTheTwentyFourthStartsPageTwo) {
    const QDateTime when(QDate(2004, 3, 5), QTime(14, 5));
    for (int count : {23, 24}) {
        SCOPED_TRACE(count);
        const auto doc = evaluationSheetDocument(17, records(count), QStringLiteral("eval.prl"), when);
        const auto p = pages(doc);
        ASSERT_EQ(p.size(), count == 23 ? 1 : 2);
        const QString label = count == 23 ? QStringLiteral("Page 1/1") : QStringLiteral("Page 1/2");
        EXPECT_EQ(p[0][0], label + QString(28 - label.size(), QLatin1Char(' ')) +
                               QStringLiteral("FICHE D'EVALUATION: Perlino"));
        EXPECT_EQ(p[0][1], QStringLiteral("05 mars 2004 (14:05)"));
        EXPECT_EQ(p[0][2], u("Nom du fichier d'évaluation: eval.prl"));
        // Perlino's description has three parts, then an empty line, the rule, the headings and the rule.
        EXPECT_EQ(p[0].mid(3, 3), program(17).description);
        EXPECT_EQ(p[0][6], QString());
        EXPECT_EQ(p[0][7], QString(83, QLatin1Char('-')));
        const QString headings = p[0][8];
        EXPECT_EQ(headings.indexOf(u("Prénoms")), 1);
        EXPECT_EQ(headings.indexOf(QStringLiteral("Niveau")), 24);
        EXPECT_EQ(headings.indexOf(QStringLiteral("Score")), 34);
        EXPECT_EQ(headings.indexOf(QStringLiteral("Nb de passages")), 44);
        EXPECT_EQ(headings.indexOf(u("Nb Réussites")), 64);
        const int firstRecord = 10;
        EXPECT_EQ(p[0].size(), firstRecord + 2 * 23);
        const QString row = p[0][firstRecord];
        EXPECT_EQ(row, QStringLiteral(" Eleve1") + QString(26 - 7, QLatin1Char(' ')) + QStringLiteral("2") +
                           QString(8, QLatin1Char(' ')) + QStringLiteral("8") + QString(13, QLatin1Char(' ')) +
                           QStringLiteral("1") + QString(19, QLatin1Char(' ')) + QStringLiteral("3"));
        EXPECT_TRUE(p[0][firstRecord + 2 * 22].startsWith(QStringLiteral(" Eleve23 ")));
        if (count == 24) {
            EXPECT_TRUE(p[1][0].startsWith(QStringLiteral("Page 2/2")));
            EXPECT_EQ(p[1].size(), firstRecord + 2);
            EXPECT_TRUE(p[1][firstRecord].startsWith(QStringLiteral(" Eleve24 ")));
        }
    }
}

TEST(ClassFileSave, WritesOnlyUnderTheLockAndOnlyOverWhatWasRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("classe.grb"));
    pim::test::writeBytes(path, "\"Anna\",3,0,0,0\r\n");
    const ManagerReadResult read = readManagerEvaluationFile(path);
    ASSERT_TRUE(read.ok);
    const FileMark mark{path, read.digest};
    int writes = 0;
    auto write = [&](const QByteArray& bytes) {
        return [&, bytes](QString*) {
            ++writes;
            pim::test::writeBytes(path, bytes);
            return true;
        };
    };

    // Unchanged since read: written, and the new content becomes the one known.
    SaveResult r = saveClassFile(path, mark, write("\"Anna\",3,0,0,0\r\n\"Marc\",1,0,0,0\r\n"));
    ASSERT_EQ(r.outcome, SaveResult::Saved);
    EXPECT_EQ(r.digest, contentDigest("\"Anna\",3,0,0,0\r\n\"Marc\",1,0,0,0\r\n"));

    // Changed by a game since: not written.
    pim::test::writeBytes(path, "\"Anna\",4,8,1,1\r\n");
    r = saveClassFile(path, FileMark{path, r.digest}, write("\"Anna\",3,0,0,0\r\n"));
    EXPECT_EQ(r.outcome, SaveResult::ChangedOnDisk);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(pim::test::readBytes(path), QByteArray("\"Anna\",4,8,1,1\r\n"));
    // A mark of another file, or none, does not stop the save.
    r = saveClassFile(path, FileMark{dir.filePath(QStringLiteral("autre.grb")), {}}, write("\"Zoe\",1,0,0,0\r\n"));
    EXPECT_EQ(r.outcome, SaveResult::Saved);

    // A game holding the lock longer than the save waits: nothing written, and why.
    pim::ClassFileLock game(path);
    ASSERT_TRUE(game.lock());
    r = saveClassFile(path, std::nullopt, write("\"Paul\",1,0,0,0\r\n"), 100);
    EXPECT_EQ(r.outcome, SaveResult::Failed);
    EXPECT_TRUE(r.error.contains(QStringLiteral("en cours d'enregistrement"))) << r.error.toStdString();
    EXPECT_EQ(writes, 2);
    game.unlock();

    // No lock can be made in a folder that is gone: the write runs and says why it failed.
    const QString gone = dir.filePath(QStringLiteral("absent/classe.grb"));
    r = saveClassFile(gone, std::nullopt, [](QString* error) {
        *error = QStringLiteral("dossier absent");
        return false;
    });
    EXPECT_EQ(r.outcome, SaveResult::Failed);
    EXPECT_EQ(r.error, QStringLiteral("dossier absent"));
}

TEST(Merge, PupilsRemovedAddedOrEditedOnEitherSideEndWhereTheTeacherExpects) {
    using R = pim::EvalRecord;
    const std::vector<R> read = {{u("Anna"), 1, 0, 0, 0}, {u("Léo"), 2, 0, 0, 0}, {u("Nina"), 3, 0, 0, 0},
                                 {u("Omar"), 4, 0, 0, 0}};
    // Here: Léo removed, Nina's score set, Omar's level set, Paul added.
    const std::vector<R> mine = {{u("Anna"), 1, 0, 0, 0}, {u("Nina"), 3, 7, 0, 0}, {u("Omar"), 5, 0, 0, 0},
                                 {u("Paul"), 1, 0, 0, 0}};
    const std::vector<int> origins = {0, 2, 3, -1};
    // Meanwhile: Anna and Léo played, Nina was removed on another computer, Zoé was added there.
    const std::vector<R> now = {{u("Anna"), 2, 8, 1, 1}, {u("Léo"), 2, 3, 1, 0}, {u("Omar"), 4, 0, 0, 0},
                                {u("Zoé"), 1, 0, 0, 0}};
    const MergedEdits m = mergeTeacherEdits(read, mine, origins, now);
    EXPECT_TRUE(m.conflicts.empty());
    const std::vector<R> expected = {{u("Anna"), 2, 8, 1, 1},   // the game's values
                                     {u("Nina"), 3, 7, 0, 0},   // removed elsewhere, but edited here: kept
                                     {u("Omar"), 5, 0, 0, 0},   // the teacher's level
                                     {u("Paul"), 1, 0, 0, 0},   // added here
                                     {u("Zoé"), 1, 0, 0, 0}};   // added elsewhere, at the end
    EXPECT_EQ(m.records, expected);   // Léo, removed here, is gone despite his game
    EXPECT_EQ(m.origins, (std::vector<int>{0, -1, 2, -1, 3}));
    // The same value changed on both sides to different values is the one question.
    const MergedEdits clash = mergeTeacherEdits(read, {{u("Anna"), 1, 5, 0, 0}}, {0}, now);
    ASSERT_EQ(clash.conflicts.size(), 1u);
    EXPECT_EQ(clash.conflicts[0].field, 2);
    EXPECT_EQ(clash.conflicts[0].mine, u("5"));
    EXPECT_EQ(clash.conflicts[0].theirs, u("8"));
    EXPECT_EQ(clash.records[0], (R{u("Anna"), 2, 5, 1, 1}));
}
