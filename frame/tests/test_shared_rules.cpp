// The rules every activity shares, held by the frame and tested here once: what the end of a game
// records, prints and hands off by the options in force; the tracked record only with tracking on;
// an evaluation file an activity cannot take; Windows-1252 against Qt's own decoder; where pim.ini
// goes when the installation folder cannot take it.
#include "childprocess.h"
#include "doubles.h"
#include "evaluation_files.h"
#include "handoff.h"
#include "shell/shell.h"
#include "textnumber.h"
#include "tracking.h"

#include <QDir>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace pim;
using pim::test::u;

namespace {

class BareGame : public GameWindow {
public:
    BareGame() { createEndButtons(QRect(9000, 7500, 1500, 600), QRect(9000, 8300, 1500, 600)); }
    void startGame() override {}
};

class SharedRules : public pim::test::PimTest {
protected:
    void SetUp() override {
        PimTest::SetUp();
        initProgram(QStringLiteral("gribel"));
        path = tempPath(QStringLiteral("classe.grb"));
        ASSERT_TRUE(writeEvaluationFile(path, {{u("Léo"), 2, 3, 5, 1}, {u("Anna"), 1, 0, 0, 0}}));
        ASSERT_TRUE(readPupilTable(path));
        app().evalPath = path;
        ASSERT_TRUE(findPupil(u("Léo")));   // a pupil found in a table read earlier
    }
    static GameResult result(bool won) {
        GameResult r;
        r.won = won;
        r.score = won ? 4 : 2;
        r.level = 3;
        r.handoff.subject = u("Pré-Mathématiques");
        r.sheet = [] {
            PrintDocument d;
            d.line(u("feuille"));
            return d;
        };
        return r;
    }
    QString path;
};

TEST_F(SharedRules, TheEndOfAGameDoesWhatTheOptionsInForceSay) {
    struct Case {
        bool won;
        int printer, tracking;
        bool printed, handedOff, recorded;
    };
    const Case cases[] = {
        {false, 0, 0, false, false, false},   // a lost game with the printer off prints nothing
        {false, 6, 0, true, false, false},
        {true, 6, 0, false, true, false},     // a full win hands off instead of printing
        {true, 0, 0, false, true, false},
        {false, 0, 1, false, false, true},
        {true, 6, 1, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "won " << c.won << " printer " << c.printer << " tracking " << c.tracking);
        ASSERT_TRUE(writeEvaluationFile(path, {{u("Léo"), 2, 3, 5, 1}, {u("Anna"), 1, 0, 0, 0}}));
        ASSERT_TRUE(readPupilTable(path));
        ASSERT_TRUE(findPupil(u("Léo")));
        QFile::remove(handOffPath());
        printer.clear();
        programs.clear();
        app().printerOption = c.printer;
        app().trackingOption = c.tracking;
        auto* g = new BareGame;
        g->finishGame(result(c.won));
        g->unload();
        EXPECT_EQ(!printer.documents().empty(), c.printed);
        EXPECT_EQ(!programs.started().empty(), c.handedOff);
        const auto back = readEvaluationFile(path);
        ASSERT_TRUE(back.ok);
        EXPECT_EQ(back.records[0].passages, c.recorded ? 6 : 5);
        if (c.handedOff) {
            const auto h = readHandOff(handOffPath());
            ASSERT_TRUE(h.has_value());
            // Passages and successes travel only with tracking, from the record just updated.
            EXPECT_EQ(h->passages.has_value(), c.tracking == 1);
            EXPECT_EQ(h->successes.has_value(), c.tracking == 1);
            if (c.tracking == 1) {
                EXPECT_EQ(*h->passages, 6);
            }
        }
    }
}

TEST_F(SharedRules, TheHandOffsFlagsAreWrittenAsTheProgramsRowSays) {
    // The line's tail after the task and level: print flag, tracking flag, passages, successes.
    struct Case {
        const char* program;
        bool settingsOpened;
        int printer;
        const char* tail;
    };
    const Case cases[] = {
        {"gribel", false, 6, ",6,0,,\r\n"},     // a program with tracking keeps its flag, 0 or 1
        {"pesolin", false, 6, ",6,,,\r\n"},     // no tracking: three empty values
        {"eculane", true, 0, ",0,,,\r\n"},
        {"nuancio", false, 0, ",,,,\r\n"},       // the print flag unset until the settings are opened
        {"nuancio", true, 6, ",6,,,\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        initProgram(QString::fromLatin1(c.program));
        app().printerOption = c.printer;
        app().settingsOpened = c.settingsOpened;
        app().trackingOption = 0;
        QFile::remove(handOffPath());
        auto* g = new BareGame;
        g->finishGame(result(true));
        g->unload();
        const QByteArray line = pim::test::readBytes(handOffPath());
        EXPECT_TRUE(line.endsWith(c.tail)) << line.toStdString();
        // The reward program reads both forms.
        const auto back = readHandOff(handOffPath());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->printerOption.value_or(0), c.printer);
    }
}

TEST_F(SharedRules, NoRecordSteersAGameWithTrackingOff) {
    app().trackingOption = 0;
    EXPECT_EQ(trackedRecord(), nullptr);
    app().trackingOption = 1;
    ASSERT_NE(trackedRecord(), nullptr);
    EXPECT_EQ(trackedRecord()->name, u("Léo"));
    app().pupils.pupilFound = false;
    EXPECT_EQ(trackedRecord(), nullptr);
}

TEST_F(SharedRules, AnActivityRefusesAFileOfMoreThan36Pupils) {
    std::vector<EvalRecord> many;
    for (int i = 0; i < 37; ++i)
        many.push_back({QStringLiteral("Eleve%1").arg(i), 1, 0, 0, 0});
    const QString big = tempPath(QStringLiteral("grande.grb"));
    QByteArray bytes;
    for (const auto& r : many)
        bytes += "\"" + r.name.toLatin1() + "\",1,0,0,0\r\n";
    pim::test::writeBytes(big, bytes);
    app().trackingOption = 1;
    dialogs.expectFile(big);
    dialogs.expectMessage();
    EXPECT_FALSE(openEvaluationFile(defaultEvalDialog(u(".grb"))));
    ASSERT_FALSE(dialogs.messageTexts().isEmpty());
    EXPECT_TRUE(dialogs.messageTexts().front().startsWith(u("Fichier introuvable")));
    EXPECT_EQ(trackedRecord(), nullptr);
    EXPECT_FALSE(findPupil(u("Eleve0")));
}

TEST(Cp1252, EveryByteAgreesWithQtsOwnDecoderBothWays) {
    QStringDecoder decoder("windows-1252");
    QStringEncoder encoder("windows-1252");
    ASSERT_TRUE(decoder.isValid() && encoder.isValid()) << "Qt's windows-1252 codec (ICU)";
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        const QString qt = decoder.decode(byte);
        // Qt leaves the five bytes the code page does not assign (81 8D 8F 90 9D) as the same code
        // points, as the suite does.
        EXPECT_EQ(fromCp1252(byte), qt) << "byte " << b;
        const auto back = toCp1252(qt);
        ASSERT_TRUE(back.has_value()) << "byte " << b;
        EXPECT_EQ(*back, byte) << "byte " << b;
        EXPECT_EQ(QByteArray(encoder.encode(qt)), byte) << "byte " << b;
    }
}

TEST(HandOffPlace, AReadOnlyInstallationFolderSendsPimIniToTheUsersPimeloFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString install = dir.filePath(QStringLiteral("pimelo"));
    const QString home = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(install) && QDir().mkpath(home));
    pim::test::openToOthers(home, 0007);
    pim::test::openToOthers(install, 0005);
    ASSERT_TRUE(QFile::setPermissions(install, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                   QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    pim::test::ChildLimits limits;
    limits.asOrdinaryUser = true;
    limits.home = home;
    const auto r = pim::test::runInChild(
        [&]() -> QString {
            pim::test::RecordingPrograms programs;
            Services s;
            s.programs = &programs;
            installServices(s);
            initProgram(QStringLiteral("gribel"), install);
            HandOff h;
            h.name = u("Léo");
            if (handOffPath() != QDir::homePath() + QStringLiteral("/Pimelo/pim.ini"))
                return QStringLiteral("path ") + handOffPath();
            if (!WriteHandOff(h))
                return QStringLiteral("not written");
            if (QFile::exists(install + QStringLiteral("/pim.ini")))
                return QStringLiteral("written in the installation folder");
            return readHandOff(handOffPath()) ? QString() : QStringLiteral("unreadable");
        },
        limits);
    QFile::setPermissions(install, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(r.ok()) << r.code << " " << r.text.toStdString();
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/Pimelo/pim.ini")));
}

}  // namespace

TEST(TypedNumbers, ATextIsReadByTheNumberItBeginsWith) {
    const std::pair<const char*, double> cases[] = {
        {"12", 12}, {"12abc", 12}, {"  7", 7}, {"\t4", 4}, {" 3.5 ", 3.5}, {"7 ans", 7}, {"-3", -3}, {"2.5x", 2.5},
        {"abc", 0}, {"", 0}, {".5", 0.5}, {"1e2", 100}, {"x12", 0}, {"1e999", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(pim::leadingNumber(QString::fromLatin1(text)), value) << text;
}
