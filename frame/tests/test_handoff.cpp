// The reward hand-off (pim.ini and the start of the reward program) and the common results sheet.
#include "handoff.h"

#include "appstate.h"
#include "doubles.h"
#include "evaluation_files.h"

#include <QDir>
#include <QFile>

using namespace pim;
using pim::test::ShownBox;

using pim::test::u;
using pim::test::readBytes;
namespace {



// A tracked hand-off: game is an empty string rather than unset, level is left unset, and both
// counts are given, so the line ends in ",,6,1,3,2" with an empty quoted game field.
HandOff gribelHandOff() {
    HandOff h;
    h.name = u("Léa");
    h.subject = u("Pré-Mathématiques: Les Tris");
    h.game = QString();
    h.objective = u("Comparer des objets / Trier des objets");
    h.task = u("Tu tries des formes.");
    h.printerOption = 6;
    h.trackingOption = 1;
    h.passages = 3;
    h.successes = 2;
    return h;
}

// An untracked hand-off: name, options and counts are left as they are, and the expected line
// shows them as an empty quoted name, "0,0" and two empty count fields.
HandOff untrackedHandOff() {
    HandOff h;
    h.subject = u("Mathématiques: ");
    h.game = u("Le jeu de l'ascenseur");
    h.objective = u("Compter les étages");
    h.task = u("Tu montes jusqu'à l'étage demandé.");
    h.level = u("Tu joues jusqu'à : 5");
    return h;
}

// pim.ini is expected in the installation folder that app() reports; the users-folder test below
// is the one case where it goes elsewhere.
class HandOffTest : public pim::test::PimTest {
protected:
    QString iniPath() const { return app().installDir + QStringLiteral("/pim.ini"); }
};

}  // namespace

// Each line holds ten comma-separated values ending in CRLF: six quoted texts (level as an empty
// field when unset), two options, and passages and successes as numbers or empty fields. Text is
// stored one byte per character, so é takes a single byte.
TEST(HandOffLine, TenValuesInWindows1252WithAndWithoutTracking) {
    struct Case { const char* what; HandOff h; QByteArray bytes; };
    HandOff odd = untrackedHandOff();
    odd.name = u("Jo \"le grand\" 😀 李");
    odd.task = u("Deux\r\nlignes");
    const Case cases[] = {
        {"tracked", gribelHandOff(),
         "\"L\xE9" "a\",\"Pr\xE9-Math\xE9matiques: Les Tris\",\"\",\"Comparer des objets / Trier des objets\","
         "\"Tu tries des formes.\",,6,1,3,2\r\n"},
        {"untracked", untrackedHandOff(),
         "\"\",\"Math\xE9matiques: \",\"Le jeu de l'ascenseur\",\"Compter les \xE9tages\","
         "\"Tu montes jusqu'\xE0 l'\xE9tage demand\xE9.\",\"Tu joues jusqu'\xE0 : 5\",0,0,,\r\n"},
        {"unstorable characters replaced", odd,
         "\"Jo 'le grand' ? ?\",\"Math\xE9matiques: \",\"Le jeu de l'ascenseur\",\"Compter les \xE9tages\","
         "\"Deux??lignes\",\"Tu joues jusqu'\xE0 : 5\",0,0,,\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handOffLine(c.h), c.bytes) << c.what;
}

// The file must be complete on disk before felicio.exe starts from the installation folder, since
// the reward program reads it at once; a successful hand-off shows no dialog.
TEST_F(HandOffTest, WriteHandOffWritesPimIniThenStartsTheRewardMaximised) {
    initProgram(QStringLiteral("gribel"));
    const HandOff h = gribelHandOff();
    ASSERT_TRUE(WriteHandOff(h));
    EXPECT_EQ(handOffPath(), iniPath());
    EXPECT_EQ(readBytes(iniPath()), handOffLine(h));
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, QStringLiteral("felicio.exe"));
    EXPECT_EQ(programs.started()[0].installDir, app().installDir);
    EXPECT_EQ(programs.started()[0].mode, WindowMode::Maximized);
    EXPECT_TRUE(dialogs.shown().empty());

    // The reward program reads back what was written, the unset values included.
    const auto back = readHandOff(iniPath());
    // Reading back keeps the difference between an empty game and an unset level.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, h.name);
    EXPECT_EQ(back->subject, h.subject);
    EXPECT_EQ(back->game, QString());
    EXPECT_EQ(back->objective, h.objective);
    EXPECT_EQ(back->task, h.task);
    EXPECT_FALSE(back->level.has_value());
    EXPECT_EQ(back->printerOption, 6);
    EXPECT_EQ(back->trackingOption, 1);
    EXPECT_EQ(back->passages, std::optional<double>(3));
    EXPECT_EQ(back->successes, std::optional<double>(2));

    // A second hand-off replaces the first.
    ASSERT_TRUE(WriteHandOff(untrackedHandOff()));
    // The second write replaces the whole file, so the name, tracking option and counts of the
    // first hand-off do not survive.
    const auto second = readHandOff(iniPath());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->level, std::optional<QString>(u("Tu joues jusqu'à : 5")));
    EXPECT_EQ(second->name, QString());
    EXPECT_EQ(second->trackingOption, 0);
    EXPECT_FALSE(second->passages.has_value());
    EXPECT_FALSE(second->successes.has_value());
}

TEST_F(HandOffTest, AMissingRewardProgramShowsTheProgramsMessage) {
    struct Case { const char* program; const char* message; };
    const Case cases[] = {{"gribel", "L'enregistrement n'a pu s'effectuer"},
                          {"sorbane", "Fichier récompense introuvable"}};
    // dialogs.clear() runs in every case so that shown() counts only that program's message:
    // gribel and sorbane each have their own text, under the title "Erreur" with an Ok button
    // only.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        dialogs.clear();
        initProgram(QString::fromLatin1(c.program));
        programs.setMissing({QStringLiteral("felicio.exe")});
        dialogs.expectMessage(MessageAnswer::Ok);
        EXPECT_FALSE(WriteHandOff(gribelHandOff()));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].kind, ShownBox::Message);
        EXPECT_EQ(dialogs.shown()[0].text, u(c.message));
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Erreur"));
        EXPECT_EQ(dialogs.shown()[0].message.buttons, MessageButtons::Ok);
    }
}

TEST_F(HandOffTest, AHandOffThatCannotBeWrittenStartsNothing) {
    initProgram(QStringLiteral("gribel"));
    // A folder at the file's path makes the write fail; the reward program must then not start,
    // and gribel's save-failure message appears.
    ASSERT_TRUE(QDir().mkpath(iniPath()));   // a folder where the file should go
    dialogs.expectMessage(MessageAnswer::Ok);
    EXPECT_FALSE(WriteHandOff(gribelHandOff()));
    EXPECT_TRUE(programs.started().empty());
    EXPECT_EQ(dialogs.messageTexts(), QStringList{u("L'enregistrement n'a pu s'effectuer")});
}

// HOME points to a temporary folder and the installation folder does not exist, so handOffPath
// falls back to Pimelo/pim.ini under the home folder. The path is taken before HOME is restored,
// which is why the final read still finds the file.
TEST_F(HandOffTest, WithoutAWritableInstallationFolderPimIniGoesToTheUsersFolder) {
    const QByteArray oldHome = qgetenv("HOME");
    const QString home = tempPath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    qputenv("HOME", home.toLocal8Bit());
    initProgram(QStringLiteral("gribel"));
    app().installDir = tempPath(QStringLiteral("absent"));
    const QString path = handOffPath();
    EXPECT_EQ(path, QDir::homePath() + QStringLiteral("/Pimelo/pim.ini"));
    EXPECT_TRUE(WriteHandOff(gribelHandOff()));
    qputenv("HOME", oldHome);
    EXPECT_EQ(readBytes(path), handOffLine(gribelHandOff()));
}

TEST_F(HandOffTest, ReadHandOffRefusesMissingOrDamagedFiles) {
    const QByteArray good = handOffLine(gribelHandOff());
    struct Case { const char* what; QByteArray bytes; };
    // Each case is written over the same temporary pim.ini, truncated first; a wrong value count,
    // text where a number belongs, a quoted number, an unclosed quote, NUL bytes after a good line
    // and an empty file are all refused.
    const Case cases[] = {
        {"nine values", "\"a\",\"b\",\"c\",\"d\",\"e\",,6,1,3\r\n"},
        {"eleven values", "\"a\",\"b\",\"c\",\"d\",\"e\",,6,1,3,2,9\r\n"},
        {"text option", "\"a\",\"b\",\"c\",\"d\",\"e\",,six,1,3,2\r\n"},
        {"text passages", "\"a\",\"b\",\"c\",\"d\",\"e\",,6,1,\"3\",2\r\n"},
        {"quote never closed", "\"a,\"b\",\"c\",\"d\",\"e\",,6,1,3,2\r\n"},
        {"binary", good + QByteArray(4, '\0')},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        QFile f(tempPath(QStringLiteral("pim.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        EXPECT_FALSE(readHandOff(f.fileName()).has_value()) << c.what;
    }
    EXPECT_FALSE(readHandOff(tempPath(QStringLiteral("absent.ini"))).has_value());
}

// ---- Results sheet ----

TEST_F(HandOffTest, TheResultsSheetLinesInOrder) {
    PrintDocument doc(QStringLiteral("Grimpeau"));
    ResultsSheet sheet(doc);
    // Each call appends lines to doc and returns the sheet for chaining. A table column is 14
    // characters wide ("4" plus 13 spaces), the second header list takes its own line, and a
    // 38-dash separator closes the header and every row.
    sheet.header(u("Léa"), QDate(2004, 3, 5))
        .blank()
        .line(u("Mathématiques: "))
        .blank()
        .line(u("Tu montes jusqu'à l'étage demandé."))
        .tracking(3, 2)
        .blank()
        .tableHeader({u("Etage"), u("Réponse"), u("Evaluation")}, {u("demandé")})
        .tableRow({QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("Bravo")})
        .tableRow({QStringLiteral("7"), QStringLiteral("6"), QStringLiteral("Erreur")})
        .blank()
        .score(1, 2)
        .bar(1, 2)
        .blank();
    const QString sep(38, QLatin1Char('-'));
    const QStringList expected = {
        QString(),
        u("Léa                         05 03 2004"),
        QString(),
        u("Mathématiques: "),
        QString(),
        u("Tu montes jusqu'à l'étage demandé."),
        u("Nombre de passages à ce jeu : 3"),
        u("Nombre de réussites à ce jeu: 2"),
        QString(),
        sep,
        u("Etage         Réponse       Evaluation"),
        u("demandé"),
        sep,
        u("4             4             Bravo"),
        sep,
        u("7             6             Erreur"),
        sep,
        QString(),
        u("Tu as réussi 1 fois sur 2."),
        QStringLiteral("--"),
        QStringLiteral("*"),
        QStringLiteral("--"),
        QString(),
    };
    EXPECT_EQ(doc.lines(), expected);
    // Unless header names a font, every item uses MS Sans Serif at 12 points.
    for (const PrintItem& item : doc.items()) {
        EXPECT_EQ(item.family, QStringLiteral("MS Sans Serif"));
        EXPECT_EQ(item.pointSize, 12);
    }

    // The printer double records the printed document, so its lines and its title "Grimpeau" can
    // be compared with what was built.
    ASSERT_TRUE(PrintResultsSheet(doc));
    ASSERT_EQ(printer.documents().size(), 1u);
    EXPECT_EQ(printer.documents()[0].lines(), expected);
    EXPECT_EQ(printer.documents()[0].title(), QStringLiteral("Grimpeau"));
}

TEST_F(HandOffTest, SheetDateScoreOfZeroAndOwnFont) {
    // Day and month are zero-padded and separated by spaces: 5 March 2004 gives "05 03 2004".
    EXPECT_EQ(ResultsSheet::dateText(QDate(2004, 3, 5)), QStringLiteral("05 03 2004"));
    EXPECT_EQ(ResultsSheet::dateText(QDate(2011, 12, 31)), QStringLiteral("31 12 2011"));

    PrintDocument doc;
    // Six lines result: a blank line and the name-and-date line from header, one score line, then
    // bar(0, 4) with "----", an empty middle for zero successes, and "----". The font given to
    // header carries on to the last item.
    ResultsSheet(doc).header(QString(), QDate(2004, 3, 5), QStringLiteral("Arial")).score(0, 4).bar(0, 4);
    const QStringList lines = doc.lines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("05 03 2004")));
    EXPECT_EQ(lines[2], u("Tu as réussi 0 fois sur 4."));
    EXPECT_EQ(lines[3], QStringLiteral("----"));
    EXPECT_EQ(lines[4], QString());
    EXPECT_EQ(lines[5], QStringLiteral("----"));
    EXPECT_EQ(doc.items().back().family, QStringLiteral("Arial"));

    // Today by default.
    PrintDocument today;
    // Without a date, header prints today's date in the same "dd MM yyyy" form.
    ResultsSheet(today).header(u("Zoé"));
    EXPECT_TRUE(today.lines()[1].endsWith(QDate::currentDate().toString(QStringLiteral("dd MM yyyy"))));
}
