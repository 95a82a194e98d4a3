// Pupil lists and evaluation files: code page, value syntax, extension rule, limits, damaged input and
// safe saves.
#include "childprocess.h"
#include "doubles.h"
#include "recordprint.h"
#include "evaluation_files.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <array>
#include <functional>
#include <unistd.h>

using namespace pim;

using pim::test::u;
using pim::test::readBytes;
using pim::test::writeBytes;
namespace {




// Checks the storage layer for pupil lists and evaluation files, from single values up to whole
// saves. The layers tested are Windows-1252 conversion, the value reader and formatters, the
// extension rule and the case-variant lookup. Whole files are then written and read back,
// including damaged or hand-edited content and record limits. Saves are also checked when writing
// fails, when the folder is read-only or when the path is a link, along with the cleanup of
// temporary files left by earlier saves. The EvalFiles fixture gives each test its own temporary
// folder. Disk-full and read-only cases run the save in a child process through the test helpers,
// and the parent then inspects the folder.
class EvalFiles : public ::testing::Test {
protected:
    // Every path built by path() lies inside this folder, so nothing can run without it.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The "ro" subfolder is the one ReadOnlyFolder leaves without owner write rights; in tests
    // that never create it, setPermissions just returns false, which is ignored.
    void TearDown() override {
        // Give write rights back so that the temporary folder can be removed.
        for (const QString& d : {dir.path(), dir.filePath(QStringLiteral("ro"))})
            QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Joins a bare file name onto the test's temporary folder.
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

}  // namespace

// ---- Windows-1252 ----

TEST(Cp1252, AccentedLettersAreSingleBytesOfTheCodePage) {
    // Pairs the text as UTF-8 source with the exact Windows-1252 bytes it must become.
    struct Case { const char* utf8; QByteArray bytes; };
    const Case cases[] = {
        {"Zoé", QByteArray("\x5A\x6F\xE9")},
        {"€", QByteArray("\x80")},
        {"Œdipe", QByteArray("\x8C" "dipe")},
        {"Loïc Çà", QByteArray("Lo\xEF" "c \xC7\xE0")},
        {"‘’“”…–—", QByteArray("\x91\x92\x93\x94\x85\x96\x97")},
        {"Ÿ ž š ™", QByteArray("\x9F \x9E \x9A \x99")},
        {"ÿ", QByteArray("\xFF")},
    };
    // Each case is checked both ways: encoding must succeed and give the bytes, and decoding the
    // bytes must give the text back, e.g. "é" ↔ 0xE9 and "€" ↔ 0x80.
    for (const Case& c : cases) {
        const QString text = u(c.utf8);
        const auto bytes = toCp1252(text);
        ASSERT_TRUE(bytes.has_value()) << c.utf8;
        EXPECT_EQ(*bytes, c.bytes) << c.utf8;
        EXPECT_EQ(fromCp1252(c.bytes), text) << c.utf8;
    }
}

// All 256 byte values, including the few codes the code page leaves unassigned, must decode to 256
// characters and encode back to the same bytes.
TEST(Cp1252, EveryByteReadsAndWritesBackUnchanged) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = fromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    const auto back = toCp1252(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, all);
}

// A character with no byte in the code page makes toCp1252 return no value instead of a
// replacement. This covers a CJK ideograph, a Polish letter, an emoji outside the basic plane and
// a Latin letter with a macron.
TEST(Cp1252, CharactersOutsideTheCodePageAreRefused) {
    for (const char* s : {"李", "Ł", "😀", "ā", "\xC2\x80" /* U+0080, not the euro sign */})
        EXPECT_FALSE(toCp1252(u(s)).has_value()) << s;
}

// ---- Values ----

TEST(Values, NumbersAreWrittenInTheirShortestForm) {
    // Integers lose any ".0", negative zero is written "0", and large or tiny magnitudes are
    // spelled out in full.
    struct Case { double v; const char* text; };
    const Case cases[] = {{3, "3"}, {3.0, "3"}, {0, "0"}, {-0.0, "0"}, {0.5, "0.5"}, {-2, "-2"},
                          {12.25, "12.25"}, {35, "35"},
                          // plain decimal, never an exponent (the reader of older files may not know one)
                          {1e6, "1000000"}, {123456789012.0, "123456789012"}, {1e21, "1000000000000000000000"},
                          {-2.5e7, "-25000000"}, {1e-7, "0.0000001"}, {0.000125, "0.000125"}};
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.v), QString::fromLatin1(c.text)) << c.v;
    // A number that has no short decimal form still reads back as the same double.
    const double third = 1.0 / 3;
    // Reading the formatted third back must give the identical double, not a near one, so
    // formatNumber must emit enough digits to round-trip.
    ValueReader r(formatNumber(third));
    EXPECT_EQ(r.next().number, third);
}

TEST(Values, ReaderFollowsTheValueSyntax) {
    using K = FileValue::Kind;
    // number is what toNumber() gives, which is 0 for texts and empty values.
    struct Expected { K kind; const char* text; double number; };
    struct Case { const char* input; std::vector<Expected> values; };
    // Spaces around a value are trimmed and a lone CR or LF ends a line. Blank lines yield
    // nothing. Text after a closing quote is dropped ("x"junk gives x). A trailing comma yields
    // one more Empty value. "12a", inf, nan and the overflowing 1e999 stay texts.
    const std::vector<Case> cases = {
        {"\"Anna\",3,0,0,0\r\n", {{K::Text, "Anna", 0}, {K::Number, "3", 3}, {K::Number, "0", 0},
                                  {K::Number, "0", 0}, {K::Number, "0", 0}}},
        {"\"Dupont, J.\",1\r\n", {{K::Text, "Dupont, J.", 0}, {K::Number, "1", 1}}},
        {"  \"a b\" ,  2 ,x y ,,\n", {{K::Text, "a b", 0}, {K::Number, "2", 2}, {K::Text, "x y", 0},
                                       {K::Empty, "", 0}, {K::Empty, "", 0}}},
        {",,\r\n", {{K::Empty, "", 0}, {K::Empty, "", 0}, {K::Empty, "", 0}}},
        {"1.5,-2,1e3,12a,.5,+4", {{K::Number, "1.5", 1.5}, {K::Number, "-2", -2}, {K::Number, "1e3", 1000},
                                  {K::Text, "12a", 0}, {K::Number, ".5", 0.5}, {K::Number, "+4", 4}}},
        {"\"\",\"x\"junk,7\r", {{K::Text, "", 0}, {K::Text, "x", 0}, {K::Number, "7", 7}}},
        {"\"a\"\n\r\n\n\"b\"\r\"c\"", {{K::Text, "a", 0}, {K::Text, "b", 0}, {K::Text, "c", 0}}},
        {"1,", {{K::Number, "1", 1}, {K::Empty, "", 0}}},
        {"inf,nan,1e999", {{K::Text, "inf", 0}, {K::Text, "nan", 0}, {K::Text, "1e999", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        ValueReader r(QString::fromLatin1(c.input));
        for (const Expected& e : c.values) {
            // atEnd must stay false until the last expected value has been taken.
            ASSERT_FALSE(r.atEnd());
            const FileValue v = r.next();
            EXPECT_EQ(v.kind, e.kind);
            EXPECT_EQ(v.text, QString::fromLatin1(e.text));
            EXPECT_EQ(v.toNumber(), e.number);
        }
        // After the last value nothing is left, so ",,\r\n" gives exactly three Empty values and
        // the line end is not a fourth.
        EXPECT_TRUE(r.atEnd());
        // None of these inputs, however odd, counts as malformed.
        EXPECT_FALSE(r.malformed());
    }
}

TEST(Values, AQuoteNeverClosedOrANulCharacterIsMalformed) {
    for (const QString& text : {QStringLiteral("\"Anna,3,0,0,0\r\n"), QString(QStringLiteral("\"a\",1") + QChar(0))}) {
        ValueReader r(text);
        // The reader is drained before the flag is checked, which also shows that atEnd is reached
        // on malformed input and the loop ends.
        while (!r.atEnd())
            r.next();
        EXPECT_TRUE(r.malformed()) << text.toStdString();
    }
}

// Texts are quoted and numbers bare, an Empty value writes nothing between commas, and an empty
// text writes "". Every record ends with CR LF, and "é" becomes the single byte 0xE9.
TEST(Values, RecordsAreQuotedTextsAndBareNumbersEndedByCrLf) {
    const auto line = formatRecord({FileValue::text_(u("Zoé, B.")), FileValue::number_(3), FileValue::empty(),
                                    FileValue::number_(0.5), FileValue::text_(QString())});
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, QByteArray("\"Zo\xE9, B.\",3,,0.5,\"\"\r\n"));

    // A quote, a CR or LF, or a character outside the code page cannot be stored, so formatRecord
    // gives no value and unstorableReason gives a non-empty reason.
    for (const char* bad : {"Jean \"Jo\"", "An\nna", "An\rna", "李", "Zoé 😀"}) {
        EXPECT_FALSE(formatRecord({FileValue::text_(u(bad))}).has_value()) << bad;
        EXPECT_FALSE(unstorableReason(u(bad)).isEmpty()) << bad;
    }
    // Commas, hyphens, apostrophes and accented letters of the code page are storable.
    EXPECT_TRUE(unstorableReason(u("Zoé-Léa d'Aubigné, B.")).isEmpty());
    // The reason names the problem: the word "guillemet" for a quote, the offending character
    // itself for one outside the code page.
    EXPECT_TRUE(unstorableReason(u("Jean \"Jo\"")).contains(u("guillemet")));
    EXPECT_TRUE(unstorableReason(u("李")).contains(u("李")));
}

// ---- Extension rule ----

TEST(Extensions, TheRuleOfTheActivities) {
    // From the first dot of the file name, the extension overwrites as many characters as the old
    // suffix has and never more, and a name without a dot gets it appended. For example, ".texte"
    // has 6 characters and ".grb" overwrites 4 of them, giving "eleves.grbte", while ".t" has room
    // only for ".g".
    struct Case { const char* path; const char* ext; const char* expected; };
    const Case cases[] = {
        {"eleves.txt", ".grb", "eleves.grb"},
        {"eleves.t", ".grb", "eleves.g"},
        {"a.b.c", ".grb", "a.grb"},
        {"x.grb.bak", ".grb", "x.grb.bak"},
        {"eleves.grb", ".grb", "eleves.grb"},
        {"eleves.GRB", ".grb", "eleves.grb"},            // the rule is case-exact
        {"eleves.texte", ".grb", "eleves.grbte"},         // overwritten, never longer
        {"eleves", ".grb", "eleves.grb"},
        {"classe", ".pre", "classe.pre"},
        {"classe.x", ".pre", "classe.p"},
        {"/home/jean.dupont/classe", ".grb", "/home/jean.dupont/classe.grb"},
        {"/home/jean.dupont/classe.txt", ".grb", "/home/jean.dupont/classe.grb"},
        {"/home/x.grb/classe", ".grb", "/home/x.grb/classe.grb"},
        {"c:\\pim\\ce1.v2\\eleves", ".rto", "c:\\pim\\ce1.v2\\eleves.rto"},
        {"eleves", "", "eleves"},
    };
    // Dots in folder names, whether after / or after \, are left alone by default, as the
    // jean.dupont and ce1.v2 cases show.
    for (const Case& c : cases)
        EXPECT_EQ(forceExtension(QString::fromLatin1(c.path), QString::fromLatin1(c.ext)),
                  QString::fromLatin1(c.expected)) << c.path << " " << c.ext;

    // Applied to the whole path, the rule overwrites from the first dot of the path.
    EXPECT_EQ(forceExtension(QStringLiteral("/home/jean.dupont/classe"), QStringLiteral(".grb"), false),
              QStringLiteral("/home/jean.grbont/classe"));
    // With the whole path, "a.b.c" behaves as before because it has no folder part.
    EXPECT_EQ(forceExtension(QStringLiteral("a.b.c"), QStringLiteral(".grb"), false), QStringLiteral("a.grb"));
    // The suffix ".grb/classe" already starts with ".grb", so overwriting four characters changes
    // nothing.
    EXPECT_EQ(forceExtension(QStringLiteral("/x.grb/classe"), QStringLiteral(".grb"), false),
              QStringLiteral("/x.grb/classe"));
}

// A missing path is matched to an existing file in the same folder whose name differs only in the
// case of the extension.
TEST_F(EvalFiles, AFileWhoseExtensionDiffersOnlyInCaseIsFound) {
    writeBytes(path(QStringLiteral("eleves.rsn")), "\"Anna\",3,0,0,0\r\n");
    writeBytes(path(QStringLiteral("autres.RSN")), "");
    EXPECT_EQ(existingCaseVariant(path(QStringLiteral("eleves.RSN"))), path(QStringLiteral("eleves.rsn")));
    // An existing file is kept; a different base name is not matched; no variant: the path itself.
    EXPECT_EQ(existingCaseVariant(path(QStringLiteral("autres.RSN"))), path(QStringLiteral("autres.RSN")));
    // The base name must match exactly, so "ELEVES.RSN" finds no variant and comes back as given.
    EXPECT_EQ(existingCaseVariant(path(QStringLiteral("ELEVES.RSN"))), path(QStringLiteral("ELEVES.RSN")));
    EXPECT_EQ(existingCaseVariant(path(QStringLiteral("neuf.RSN"))), path(QStringLiteral("neuf.RSN")));
    EXPECT_EQ(existingCaseVariant(path(QStringLiteral("absent/eleves.RSN"))),
              path(QStringLiteral("absent/eleves.RSN")));
}

// ---- Evaluation files ----

TEST_F(EvalFiles, RecordsSurviveAWriteAndARead) {
    // The names cover a comma inside a name, letters that exist only in Windows-1252, and an empty
    // name; the fractional level 1.5 checks that numbers are not truncated.
    const std::vector<EvalRecord> records = {
        {u("Anna"), 3, 0, 0, 0},
        {u("Dupont, J."), 2, 4, 5, 1},
        {u("Zoé"), 1.5, 8, 12, 7},
        {u("Œdipe Ÿves"), 10, 0, 0, 0},
        {QString(), 0, 0, 0, 0},           // an empty name is kept by the activities
    };
    const QString file = path(QStringLiteral("classe.grb"));
    QString error;
    // On failure the error string receives the reason, printed here to explain the failure.
    ASSERT_TRUE(writeEvaluationFile(file, records, &error)) << error.toStdString();
    EXPECT_EQ(readBytes(file), QByteArray("\"Anna\",3,0,0,0\r\n"
                                          "\"Dupont, J.\",2,4,5,1\r\n"
                                          "\"Zo\xE9\",1.5,8,12,7\r\n"
                                          "\"\x8C" "dipe \x9F" "ves\",10,0,0,0\r\n"
                                          "\"\",0,0,0,0\r\n"));
    // Reading back must give records equal to those written, including the empty name and the 1.5
    // level.
    const EvalReadResult read = readEvaluationFile(file);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    EXPECT_EQ(read.records, records);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("classe.grb")});
}

TEST_F(EvalFiles, OlderFilesReadAsTheManagerWroteThem) {
    // Empty values read as 0, spaces before a value and LF line ends are accepted, a level written 3
    // reads 3 and is written back "3".
    const QString file = path(QStringLiteral("vieux.grb"));
    // Léo's values are all empty, the lines end in LF, Anna's values have spaces around them,
    // Zélie's last value is empty, and a blank line ends the file.
    writeBytes(file, "\"L\xE9o\",,,,\n \"Anna\", 3, 0 ,0,0\n\"Z\xE9lie\",3,1,2,\r\n\r\n");
    const EvalReadResult read = readEvaluationFile(file);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    // Every empty value reads as 0 in the numeric fields.
    const std::vector<std::array<double, 4>> expected = {{0, 0, 0, 0}, {3, 0, 0, 0}, {3, 1, 2, 0}};
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[0].name, u("Léo"));
    EXPECT_EQ(read.records[2].name, u("Zélie"));
    for (size_t i = 0; i < 3; ++i) {
        const EvalRecord& r = read.records[i];
        EXPECT_EQ((std::array<double, 4>{r.level, r.score, r.passages, r.successes}), expected[i]) << i;
    }
    // Values that were never set read as 0 but stay empty when the records are written back.
    ASSERT_TRUE(writeEvaluationFile(file, read.records));
    // The spaces and the blank line are gone and every line ends with CR LF. The values never set
    // are still written empty, so records keep track of which fields were unset.
    EXPECT_EQ(readBytes(file), QByteArray("\"L\xE9o\",,,,\r\n\"Anna\",3,0,0,0\r\n\"Z\xE9lie\",3,1,2,\r\n"));
    // A value given since is written.
    std::vector<EvalRecord> played = read.records;
    // Only fields given a value since the read are written as numbers; Léo's other three stay
    // empty.
    played[0].level = 2;
    played[2].successes = 1;
    ASSERT_TRUE(writeEvaluationFile(file, played));
    EXPECT_EQ(readBytes(file), QByteArray("\"L\xE9o\",2,,,\r\n\"Anna\",3,0,0,0\r\n\"Z\xE9lie\",3,1,2,1\r\n"));
}

// An empty file is valid and holds no records.
TEST_F(EvalFiles, AnEmptyFileHasNoRecordAndAMissingOneFails) {
    writeBytes(path(QStringLiteral("vide.grb")), "");
    const EvalReadResult empty = readEvaluationFile(path(QStringLiteral("vide.grb")));
    EXPECT_TRUE(empty.ok);
    EXPECT_TRUE(empty.records.empty());

    const EvalReadResult missing = readEvaluationFile(path(QStringLiteral("absent.grb")));
    EXPECT_FALSE(missing.ok);
    // "introuvable" is the French word the missing-file message must contain.
    EXPECT_TRUE(missing.error.contains(u("introuvable"))) << missing.error.toStdString();
    // A folder given in place of a file also fails, with some reason.
    const EvalReadResult folder = readEvaluationFile(dir.path());
    EXPECT_FALSE(folder.ok);
    EXPECT_FALSE(folder.error.isEmpty());
}

TEST_F(EvalFiles, ThirtySixRecordsFitAndAThirtySeventhFails) {
    std::vector<EvalRecord> records;
    // Names "Eleve 0" to "Eleve 36"; levels cycle through 0 to 8.
    for (int i = 0; i < 37; ++i)
        records.push_back({QStringLiteral("Eleve %1").arg(i), double(i % 9), 1, 2, 3});
    const QString file = path(QStringLiteral("classe.grb"));

    // The first 36 records form a file that reads back whole.
    ASSERT_TRUE(writeEvaluationFile(file, {records.begin(), records.begin() + 36}));
    const EvalReadResult ok = readEvaluationFile(file);
    ASSERT_TRUE(ok.ok) << ok.error.toStdString();
    EXPECT_EQ(ok.records.size(), 36u);

    // Writing has no cap, so all 37 records are written; the cap of 36 applies on reading.
    ASSERT_TRUE(writeEvaluationFile(file, records));
    const EvalReadResult tooMany = readEvaluationFile(file);
    EXPECT_FALSE(tooMany.ok);
    // The read fails but still hands back the 36 records before the limit, and the reason mentions
    // the number 36.
    EXPECT_EQ(tooMany.records.size(), 36u);
    EXPECT_TRUE(tooMany.error.contains(QStringLiteral("36"))) << tooMany.error.toStdString();
    // The limit is the caller's.
    EXPECT_TRUE(readEvaluationFile(file, 40).ok);
}

TEST_F(EvalFiles, DamagedFilesFailWithAFrenchReason) {
    // recordsBefore is the number of complete records the read must keep before the damage.
    struct Case { const char* what; QByteArray bytes; const char* reasonWord; size_t recordsBefore; };
    const std::vector<Case> cases = {
        {"binary", QByteArray("\"Anna\",3,0,0,0\r\n\x7F" "ELF\x02\x01\x00\x00\x00\x10", 26), "binaires", 0},
        {"truncated", "\"Anna\",3,0,0,0\r\n\"Zo\xE9\",3,0", "incomplet", 1},
        {"six values", "\"Anna\",3,0,0,0,9\r\n", "incomplet", 1},
        {"text as a level", "\"Anna\",trois,0,0,0\r\n", "nombre", 0},
        {"quoted level", "\"Anna\",\"3\",0,0,0\r\n", "nombre", 0},
        {"quote never closed", "\"Anna\",3,0,0,0\r\n\"Zo\xE9,3,0,0,0\r\n", "guillemet", 1},
        {"pupil list", "\"Anna\"\r\n\"Zo\xE9\"\r\n\"L\xE9o\"\r\n", "nombre", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("abime.grb"));
        writeBytes(file, c.bytes);
        const EvalReadResult r = readEvaluationFile(file);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.reasonWord))) << r.error.toStdString();
        EXPECT_EQ(r.records.size(), c.recordsBefore);
    }
}

// The megabyte line checks that a long value neither hangs nor crashes the read and that names
// have no length cap.
TEST_F(EvalFiles, AOneMegabyteLineIsReadWithoutHangingOrCrashing) {
    const QByteArray huge(1024 * 1024, 'x');
    const QString file = path(QStringLiteral("gros.grb"));

    // A single bare value with nothing after it is a record cut short, so the read fails.
    writeBytes(file, huge + "\r\n");                       // one value: a record cut short
    EvalReadResult r = readEvaluationFile(file);
    EXPECT_FALSE(r.ok);

    writeBytes(file, '"' + huge + "\",1,2,3,4\r\n");        // a very long but well-formed name
    r = readEvaluationFile(file);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.records.size(), 1u);
    // The whole megabyte of the name is kept, and the four numbers after it are still read.
    EXPECT_EQ(r.records[0].name.size(), huge.size());
    EXPECT_EQ(r.records[0].successes, 4);

    // An unclosed quote running to the end of the file also fails.
    writeBytes(file, '"' + huge);                           // a quote never closed at the end
    EXPECT_FALSE(readEvaluationFile(file).ok);
}

TEST_F(EvalFiles, ANameThatCannotBeStoredIsRefusedAndTheOldFileKept) {
    const QString file = path(QStringLiteral("classe.grb"));
    const QByteArray old = "\"Anna\",3,0,0,0\r\n";
    writeBytes(file, old);
    struct Case { const char* name; const char* reasonWord; };
    // The reasons expected are "guillemet" for a quote, the character itself for one outside the
    // code page, and "ligne" for a line break.
    const Case cases[] = {{"Jean \"Jo\"", "guillemet"}, {"李", "李"}, {"Léa 😀", "😀"}, {"An\r\nna", "ligne"}};
    for (const Case& c : cases) {
        QString error;
        // Only the second name is bad, yet the whole save is refused and the first record is not
        // written either.
        EXPECT_FALSE(writeEvaluationFile(file, {{u("Anna"), 4, 1, 1, 1}, {u(c.name), 3, 0, 0, 0}}, &error)) << c.name;
        EXPECT_TRUE(error.contains(u(c.reasonWord))) << error.toStdString();
        EXPECT_EQ(readBytes(file), old) << c.name;
    }
    // No temporary file is left behind by the refused saves.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("classe.grb")});
}

TEST_F(EvalFiles, AFolderThatCannotBeWrittenFailsCleanly) {
    QString error;
    // A save into a folder that does not exist fails with a reason containing "dossier", and the
    // folder is not created.
    EXPECT_FALSE(writeEvaluationFile(path(QStringLiteral("absent/classe.grb")), {{u("Anna"), 3, 0, 0, 0}}, &error));
    EXPECT_TRUE(error.contains(u("dossier"))) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("absent"))));

    error.clear();
    // A folder path and an empty path are both refused by saveFileAtomically itself.
    EXPECT_FALSE(saveFileAtomically(dir.path(), "x", &error));   // a folder is not a file
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(saveFileAtomically(QString(), "x", &error));

    // The pattern left in a cancelled file dialog is never created nor opened.
    EXPECT_FALSE(writeEvaluationFile(path(QStringLiteral("*.grb")), {{u("Anna"), 3, 0, 0, 0}}, &error));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("*.grb"))));
    // The file is created on purpose, so the refusal below comes from the wildcard in the name and
    // not from a missing file.
    writeBytes(path(QStringLiteral("*.pre")), "\"Anna\"\r\n");
    EXPECT_FALSE(readPupilList(path(QStringLiteral("*.pre")), &error).has_value());
    // A ? counts as a pattern as well and is refused for writing.
    EXPECT_FALSE(writePupilList(path(QStringLiteral("eleves?.pre")), {u("Anna")}, &error));
}

// ---- Saves that cannot write everything ----
// A full disk is a child process with a file-size limit; a read-only folder is a child that runs with an
// ordinary user's rights (CI runs as root, to which folder permissions mean nothing).

namespace {
// Each record is 29 bytes or more, e.g. "Eleve numéro 0",0,12,40,20 plus CR LF, with é as one
// byte. So 30 records pass a 200-byte limit while 2 (58 bytes) fit.
std::vector<EvalRecord> classOf(int count) {
    std::vector<EvalRecord> out;
    for (int i = 0; i < count; ++i)
        out.push_back({QStringLiteral("Eleve num\u00e9ro %1").arg(i), double(i % 9), 12, 40, 20});
    return out;
}
}  // namespace

TEST_F(EvalFiles, ADiskFullSaveFailsKeepsTheOldFileAndSaysWhy) {
    // save performs one kind of save and returns its success, filling the reason on failure; name
    // is the file it targets.
    struct Case { const char* what; std::function<bool(const QString&, QString*)> save; const char* name; };
    const std::vector<Case> cases = {
        {"evaluation file", [](const QString& f, QString* e) { return writeEvaluationFile(f, classOf(30), e); }, "classe.grb"},
        {"pupil list", [](const QString& f, QString* e) {
             QStringList names;
             for (int i = 0; i < 35; ++i) names << QStringLiteral("Prenom %1").arg(i);
             // 35 lines of at least 12 bytes, such as "Prenom 0" plus CR LF, exceed the 200-byte
             // limit.
             return writePupilList(f, names, e); }, "classe.pre"},
        {"any file", [](const QString& f, QString* e) { return saveFileAtomically(f, QByteArray(5000, 'x'), e); }, "pim.ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path(QString::fromLatin1(c.name));
        const QByteArray old = "\"Anna\",3,0,0,0\r\n";
        // The old content is written first so that the test can check it survives the failed save.
        writeBytes(file, old);
        // The save runs in a child process under a 200-byte file-size limit, and the lambda's text
        // is handed back to the parent.
        const test::ChildResult r = test::runInChild([&]() -> QString {
            QString error;
            if (c.save(file, &error))
                return QStringLiteral("the save reported success");
            // The "reason:" prefix lets the parent tell a failure with a reason apart from a false
            // success or a failure with no reason.
            return error.isEmpty() ? QStringLiteral("no reason given") : QStringLiteral("reason:") + error;
        }, test::ChildLimits::fileSize(200));
        // r.code is printed if the child did not end normally.
        ASSERT_TRUE(r.ok()) << r.code;
        EXPECT_TRUE(r.text.startsWith(QStringLiteral("reason:"))) << r.text.toStdString();
        EXPECT_TRUE(r.text.contains(u("disque est plein"))) << r.text.toStdString();
        EXPECT_EQ(readBytes(file), old);
        // No temporary file is left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(c.name)});
        // Removing the file keeps the folder empty for the next case, whose listing must show only
        // its own file.
        QFile::remove(file);
    }
    // Under the same limit a small save still goes through.
    const QString file = path(QStringLiteral("petit.grb"));
    // Two records make 58 bytes, well under 200, so the same limit must not stop this save.
    const test::ChildResult small = test::runInChild([&]() -> QString {
        QString error;
        return writeEvaluationFile(file, classOf(2), &error) ? QString() : error;
    }, test::ChildLimits::fileSize(200));
    EXPECT_TRUE(small.ok() && small.text.isEmpty()) << small.text.toStdString();
    EXPECT_EQ(readEvaluationFile(file).records, classOf(2));
}

namespace {
// A read-only folder holding a writable class file, reachable by the ordinary user of the child; the
// child's home is a folder of its own.
struct ReadOnlyFolder {
    // folder is the read-only "ro" folder, file is the writable class file inside it, and home is
    // the child's home folder.
    QString folder, file, home;
    ReadOnlyFolder(const QTemporaryDir& dir, const QByteArray& content) {
        folder = dir.filePath(QStringLiteral("ro"));
        file = folder + QStringLiteral("/classe.grb");
        home = dir.filePath(QStringLiteral("home"));
        // The file is written before the folder loses its write rights.
        QDir().mkpath(folder);
        QDir().mkpath(home);
        writeBytes(file, content);
        // Others may read and enter the temporary folder (octal 0005), so the ordinary user can
        // reach "ro" and "home".
        test::openToOthers(dir.path(), 0005);
        // Others get full rights on home (0007), where the child may keep its backup copy.
        test::openToOthers(home, 0007);
        // The file itself is readable and writable by others, so it can be overwritten in place.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                        | QFileDevice::WriteOther);
        // The folder only allows listing and entering, so no file can be created in it.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                          | QFileDevice::ExeOther);
    }
    // Runs the child as an ordinary user with its own home, since folder permissions have no
    // effect on root.
    test::ChildLimits limits() const {
        test::ChildLimits l;
        l.asOrdinaryUser = true;
        l.home = home;
        return l;
    }
    QString backup() const {
        const QStringList found = QDir(home + QStringLiteral("/Pimelo/sauvegardes")).entryList(QDir::Files);
        // Returns a path only when exactly one backup exists, so an empty result means none or
        // several.
        return found.size() == 1 ? home + QStringLiteral("/Pimelo/sauvegardes/") + found[0] : QString();
    }
};
}  // namespace

TEST_F(EvalFiles, AReadOnlyFolderRefusesNewFilesButItsWritableFilesAreSavedInPlaceWithACopy) {
    const QByteArray old = "\"Anna\",3,0,0,0\r\n\"L\xE9o\",,,,\r\n";
    const ReadOnlyFolder ro(dir, old);
    const test::ChildResult r = test::runInChild([&]() -> QString {
        QString error;
        // A new file needs a temporary file in the folder, so it must be refused, with a reason
        // containing "protégé en écriture".
        if (writeEvaluationFile(ro.folder + QStringLiteral("/neuf.grb"), classOf(1), &error))
            return QStringLiteral("a new file was made in a read-only folder");
        if (!error.contains(u("protégé en écriture")))
            return QStringLiteral("reason: ") + error;
        // The existing file is writable, so the save must fall back to rewriting it in place.
        if (!writeEvaluationFile(ro.file, classOf(3), &error))
            return QStringLiteral("in place: ") + error;
        return {};
    }, ro.limits());
    ASSERT_TRUE(r.ok()) << r.code;
    EXPECT_TRUE(r.text.isEmpty()) << r.text.toStdString();
    // The parent reads the file back after the child ends to confirm that the in-place write took.
    EXPECT_EQ(readEvaluationFile(ro.file).records, classOf(3));
    EXPECT_FALSE(QFileInfo::exists(ro.folder + QStringLiteral("/neuf.grb")));
    // The copy of the old file kept before writing in place.
    ASSERT_FALSE(ro.backup().isEmpty());
    EXPECT_EQ(readBytes(ro.backup()), old);
}

// The old file is 31 bytes, within the 300-byte limit, while 30 records need over 870. The write
// in place fails part way, and the old content must be restored.
TEST_F(EvalFiles, AnInPlaceSaveThatFailsPutsTheOldFileBack) {
    const QByteArray old = "\"Anna\",3,0,0,0\r\n\"L\xE9o\",2,1,1,0\r\n";
    const ReadOnlyFolder ro(dir, old);
    test::ChildLimits limits = ro.limits();
    limits.fileSizeLimit = 300;
    const test::ChildResult r = test::runInChild([&]() -> QString {
        QString error;
        if (writeEvaluationFile(ro.file, classOf(30), &error))
            return QStringLiteral("the save reported success");
        return error;
    }, limits);
    ASSERT_TRUE(r.ok()) << r.code;
    // The reason still reports a full disk.
    EXPECT_TRUE(r.text.contains(u("disque est plein"))) << r.text.toStdString();
    EXPECT_EQ(readBytes(ro.file), old);
}

TEST_F(EvalFiles, ASaveThroughALinkReplacesTheFileItPointsTo) {
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("partage"))));
    const QString real = path(QStringLiteral("partage/classe.grb"));
    const QString link = path(QStringLiteral("classe.grb"));
    writeBytes(real, "\"Anna\",3,0,0,0\r\n");
    ASSERT_TRUE(QFile::link(real, link));
    QString error;
    // The save goes through the link without error.
    ASSERT_TRUE(writeEvaluationFile(link, {{u("Anna"), 4, 1, 1, 1}}, &error)) << error.toStdString();
    // The link is still a link afterwards, and the file it points to holds the new content.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readBytes(real), QByteArray("\"Anna\",4,1,1,1\r\n"));
}

// ---- Hand-edited files ----

TEST_F(EvalFiles, AQuoteLeftOpenEndsAtItsLineAndTheReadNamesTheLine) {
    // Before, the open quote ran on to the next pupil's opening quote: the file read as one pupil named
    // with a line break, and every later save failed on that name.
    const QByteArray evalBytes = "\"Anna\",3,0,0,0\r\n\"Zo\xE9,3,0,0,0\r\n\"L\xE9o\",2,1,1,0\r\n\"Tom\",1,0,0,0\r\n";
    // parseEvaluationFile works on bytes already in memory.
    const EvalReadResult r = parseEvaluationFile(evalBytes);
    EXPECT_FALSE(r.ok);
    // The error names the line of the open quote, "ligne 2", so a hand editor can find it.
    EXPECT_TRUE(r.error.contains(u("ligne 2"))) << r.error.toStdString();
    // Whatever records are kept, none may have swallowed a line break into its name.
    for (const EvalRecord& rec : r.records)
        EXPECT_FALSE(rec.name.contains(QLatin1Char('\n'))) << rec.name.toStdString();

    QString error;
    // The same rule holds for pupil lists.
    EXPECT_FALSE(parsePupilList("\"Anna\"\r\n\"Zo\xE9\r\n\"L\xE9o\"\r\n", &error).has_value());
    EXPECT_TRUE(error.contains(u("ligne 2"))) << error.toStdString();

    // The reader itself: the value stops at the line end, the next line is read as its own.
    ValueReader reader(QStringLiteral("\"Zo\u00e9,3\r\n\"L\u00e9o\",2"));
    // The open quote keeps the comma as part of the text "Zoé,3" but stops at the CR LF and sets
    // malformed.
    EXPECT_EQ(reader.next().text, u("Zoé,3"));
    EXPECT_TRUE(reader.malformed());
    // The next line is read normally, with its quoted name and its number.
    EXPECT_EQ(reader.next().text, u("Léo"));
    EXPECT_EQ(reader.next().number, 2);
}

TEST_F(EvalFiles, AFileSavedWithAUtf8MarkIsReadAsUtf8AndWrittenBackInTheSuitesFormat) {
    const QString file = path(QStringLiteral("tableur.grb"));
    // A UTF-8 byte-order mark followed by names in UTF-8: é, ë and Œ are two bytes each.
    writeBytes(file, "\xEF\xBB\xBF\"Zo\xC3\xA9\",3,0,0,0\r\n\"Ma\xC3\xABlle, B.\",2,1,1,0\r\n\"\xC5\x92" "dipe\",1,0,0,0\r\n");
    const EvalReadResult r = readEvaluationFile(file);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(r.records.size(), 3u);
    EXPECT_EQ(r.records[0].name, u("Zoé"));
    EXPECT_EQ(r.records[1].name, u("Maëlle, B."));
    EXPECT_EQ(r.records[2].name, u("Œdipe"));
    ASSERT_TRUE(writeEvaluationFile(file, r.records));
    // Written back without the mark and in Windows-1252: é as 0xE9, ë as 0xEB, Œ as 0x8C.
    EXPECT_EQ(readBytes(file), QByteArray("\"Zo\xE9\",3,0,0,0\r\n\"Ma\xEBlle, B.\",2,1,1,0\r\n\"\x8C" "dipe\",1,0,0,0\r\n"));

    QString error;
    // Pupil lists honour the mark in the same way.
    const auto names = parsePupilList("\xEF\xBB\xBF\"L\xC3\xA9o\"\r\n\"Zo\xC3\xA9\"\r\n", &error);
    ASSERT_TRUE(names.has_value()) << error.toStdString();
    EXPECT_EQ(*names, (QStringList{u("Léo"), u("Zoé")}));
    // Without the mark the bytes are Windows-1252, as always.
    EXPECT_EQ(parsePupilList("\"L\xC3\xA9o\"\r\n")->value(0), u("LÃ©o"));
}

// ---- Pupil lists ----

TEST_F(EvalFiles, PupilListsSkipEmptyValues) {
    const QString file = path(QStringLiteral("classe.pre"));
    QString error;
    // The empty name is skipped when writing.
    ASSERT_TRUE(writePupilList(file, {u("Anna"), QString(), u("Zoé"), u("Dupont, J.")}, &error)) << error.toStdString();
    EXPECT_EQ(readBytes(file), QByteArray("\"Anna\"\r\n\"Zo\xE9\"\r\n\"Dupont, J.\"\r\n"));
    auto names = readPupilList(file, &error);
    ASSERT_TRUE(names.has_value()) << error.toStdString();
    EXPECT_EQ(*names, (QStringList{u("Anna"), u("Zoé"), u("Dupont, J.")}));

    // On reading, a quoted empty name, a line with only a comma and a blank line all yield
    // nothing, and leading spaces are allowed.
    writeBytes(file, "\"Anna\"\r\n\"\"\r\n,\r\n\n  \"L\xE9o\"\n");
    names = readPupilList(file, &error);
    ASSERT_TRUE(names.has_value()) << error.toStdString();
    EXPECT_EQ(*names, (QStringList{u("Anna"), u("Léo")}));

    const QByteArray before = readBytes(file);
    // An unstorable name refuses the whole list and leaves the file as it was.
    EXPECT_FALSE(writePupilList(file, {u("Anna"), u("Jo \"le grand\"")}, &error));
    EXPECT_TRUE(error.contains(u("guillemet")));
    EXPECT_EQ(readBytes(file), before);

    // The length 11 keeps the three NUL bytes, which make the list unreadable.
    writeBytes(file, QByteArray("\"Anna\"\r\n\0\0\0", 11));
    EXPECT_FALSE(readPupilList(file, &error).has_value());
    EXPECT_FALSE(readPupilList(path(QStringLiteral("absente.pre")), &error).has_value());
    EXPECT_TRUE(error.contains(u("introuvable")));
}

TEST_F(EvalFiles, TheNextSaveRemovesTheTemporaryFilesAKilledSaveLeftAndNothingElse) {
    // Left by saves killed before their rename: a class file's and a pupil list's, long ago; one of a
    // save another computer is making right now; and files that are not the suite's.
    const QString folder = dir.path();
    // One hour back, old enough for the cleanup to treat a file as abandoned.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    struct Entry {
        const char* name;
        bool oldEnough;
        bool removed;
    };
    // A leftover has the shape dot, target name, dot, six characters. Only those whose target has
    // an extension of the suite in any case, and which are old enough, are removed.
    const Entry entries[] = {
        {".classe.grb.Ab12Cd", true, true},
        {".classe.pre.x9Y8z7", true, true},
        {".classe.TUI.q1W2e3", true, true},     // an extension in another case
        {".classe.grb.Zz99Yy", false, false},   // a save still being written elsewhere
        {".bashrc.Ab12Cd", true, false},        // not a file of the suite
        {".classe.grb.Ab12", true, false},      // not a temporary file's name
    };
    for (const Entry& e : entries) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(e.name));
        writeBytes(path, "\"Anna\",1,0,0,0\r\n");
        // Only the old entries are backdated; the others keep the time they were just written.
        if (e.oldEnough) {
            QFile f(path);
            // The file is opened because setFileTime works only on an open file.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
    }
    // Saving a different file in the same folder is enough to trigger the cleanup of every
    // matching leftover there.
    ASSERT_TRUE(writeEvaluationFile(QDir(folder).filePath(QStringLiteral("autre.rto")), {{u("Léo"), 1, 0, 0, 0}}));
    for (const Entry& e : entries)
        EXPECT_EQ(QFile::exists(QDir(folder).filePath(QString::fromLatin1(e.name))), !e.removed) << e.name;
}
