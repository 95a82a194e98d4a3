// The reward program: reading the record an activity leaves, what it shows and prints, how it closes.
#include "reward.h"
#include "rewardwindow.h"

#include "appstate.h"
#include "doubles.h"
#include "handoff.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace felicio;

using pim::test::u;
namespace {


// A record with a name but no game title or level; the reading test expects "Bravo Léa !" and
// three lines from it, and the printing tests start from it.
pim::HandOff sortingRecord() {
    pim::HandOff h;
    h.name = u("Léa");
    h.subject = u("Pré-Mathématiques: Les Tris");
    h.objective = u("Comparer des objets / Trier des objets");
    h.task = u("Tu tries des formes.");
    return h;
}

// A record with no name but a game title and a level; its subject ends in a space, and the reading
// test expects that line as "Mathématiques:", giving five lines in all.
pim::HandOff liftRecord() {
    pim::HandOff h;
    h.subject = u("Mathématiques: ");
    h.game = u("Le jeu de l'ascenseur");
    h.objective = u("Compter les étages");
    h.task = u("Tu montes jusqu'à l'étage demandé.");
    h.level = u("Tu joues jusqu'à : 5");
    return h;
}

class FelicioTest : public pim::test::PimTest {
protected:
    // The base setup runs first, then the program is set up as "felicio" with the sound folder
    // "sonfeli"; the reading test later checks that the voice path ends in "/sonfeli/bravo.wav".
    void SetUp() override {
        PimTest::SetUp();
        initProgram(QStringLiteral("felicio"));
        pim::app().program.soundFolder = QStringLiteral("sonfeli");
        // The user's Pimelo folder lives in a temporary home for the length of a test.
        m_oldHome = qgetenv("HOME");
        ASSERT_TRUE(QDir().mkpath(tempPath(QStringLiteral("home"))));
        // From here on, userIni() is the pim.ini inside the Pimelo folder of this temporary home,
        // which the newer-record test writes to.
        qputenv("HOME", tempPath(QStringLiteral("home")).toLocal8Bit());
    }
    // HOME is put back before the base teardown, so later tests see the environment they started
    // with.
    void TearDown() override {
        qputenv("HOME", m_oldHome);
        PimTest::TearDown();
    }
    QString installIni() const { return tempPath(QStringLiteral("pim.ini")); }
    QString userIni() const { return tempPath(QStringLiteral("home/Pimelo/pim.ini")); }
    // Parent folders are made first so the Pimelo folder under the temporary home can be written,
    // and Truncate leaves only the given bytes; a failed ASSERT here returns only from this
    // helper.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // Shows the window as the program does and lets its first paint and what follows it run.
    static void showAndSettle(RewardWindow& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The repaint forces the first paint at once and processEvents runs what it queued; the
        // tests expect the voice and any printed sheet only after this.
        w.repaint();
        QCoreApplication::processEvents();
    }
private:
    // HOME as it was at setup, restored in TearDown.
    QByteArray m_oldHome;
};

}  // namespace

TEST_F(FelicioTest, ReadsTheRecordTheActivityWroteAndShowsItsLines) {
    struct Case { const char* what; pim::HandOff h; QString greeting; QStringList lines; };
    const Case cases[] = {
        {"name, no game title, no level", sortingRecord(), u("Bravo Léa !"),
         {u("Pré-Mathématiques: Les Tris"), u("Comparer des objets / Trier des objets"), u("Tu tries des formes.")}},
        {"no name, game title and level", liftRecord(), u("Bravo !"),
         {u("Mathématiques:"), u("Le jeu de l'ascenseur"), u("Compter les étages"),
          u("Tu montes jusqu'à l'étage demandé."), u("Tu joues jusqu'à : 5")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is written and, with no user file, handOffFile picks the installation ini,
        // checked next before it is read back.
        ASSERT_TRUE(pim::WriteHandOff(c.h));
        ASSERT_EQ(handOffFile(), installIni());
        const auto record = readRecord();
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->name, c.h.name);

        RewardWindow w(record);
        EXPECT_EQ(w.texts().greeting, c.greeting);
        EXPECT_EQ(w.texts().praise, u("Tu as tout réussi !"));
        EXPECT_EQ(w.texts().lines, c.lines);
        // The constructor alone plays nothing; after showAndSettle exactly one bravo.wav has been
        // played, with wait false.
        EXPECT_TRUE(sound.played().empty()) << "no voice before the window shows";
        showAndSettle(w);
        EXPECT_EQ(sound.fileNames(), QStringList{u("bravo.wav")});
        EXPECT_TRUE(sound.played().front().path.endsWith(u("/sonfeli/bravo.wav")));
        EXPECT_FALSE(sound.played().front().wait);
        // Recorded sounds are cleared so the next case counts from zero.
        sound.clear();
    }
}

TEST_F(FelicioTest, MissingOrDamagedRecordGivesAPlainBravo) {
    struct Case { const char* what; std::optional<QByteArray> bytes; };
    // The bytes are split after \xE9 and \xE2 so the next letters are not taken into the hex
    // escape, and the binary case passes a length so its zero bytes are kept.
    const Case cases[] = {
        {"no file", std::nullopt},
        {"empty file", QByteArray()},
        {"five values", "\"L\xE9" "a\",\"Math\",\"\",\"Obj\",\"T\xE2" "che\"\r\n"},
        {"a text where the printer option goes", "\"L\xE9" "a\",\"a\",\"b\",\"c\",\"d\",,\"six\",0,,\r\n"},
        {"unclosed quote", "\"L\xE9" "a,\"a\",\"b\",\"c\",\"d\",,6,0,,\r\n"},
        {"binary", QByteArray("\x00\x01\xFF\xFE garbage \x00", 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed each time so the "no file" case has none and each written case starts fresh.
        QFile::remove(installIni());
        if (c.bytes)
            writeFile(installIni(), *c.bytes);
        const auto record = readRecord();
        EXPECT_FALSE(record.has_value());
        RewardWindow w(record);
        EXPECT_EQ(w.texts().greeting, u("Bravo !"));
        EXPECT_TRUE(w.texts().lines.isEmpty());
        showAndSettle(w);
        EXPECT_EQ(sound.fileNames(), QStringList{u("bravo.wav")});
        EXPECT_TRUE(printer.documents().empty());
        sound.clear();
    }
}

TEST_F(FelicioTest, FindsTheNewerRecordOfTheInstallationOrTheUserFolder) {
    const QDateTime now = QDateTime::currentDateTime();
    // Writes the record line and then sets its modification time, so which file is newer is
    // decided by these times, not by the order of writing.
    auto write = [&](const QString& path, const pim::HandOff& h, const QDateTime& time) {
        writeFile(path, pim::handOffLine(h));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    };
    // With neither file present the path is empty.
    EXPECT_TRUE(handOffFile().isEmpty());

    write(userIni(), sortingRecord(), now);
    EXPECT_EQ(handOffFile(), userIni()) << "only the user folder holds one";
    ASSERT_TRUE(readRecord().has_value());
    EXPECT_EQ(readRecord()->name, u("Léa"));

    // An installation record an hour older than the user's leaves the user's chosen.
    write(installIni(), liftRecord(), now.addSecs(-3600));
    EXPECT_EQ(handOffFile(), userIni()) << "an old record in the installation folder does not hide the new one";

    // A minute newer, the installation record now wins, so the choice goes by time and not by
    // folder.
    write(installIni(), liftRecord(), now.addSecs(60));
    EXPECT_EQ(handOffFile(), installIni());
    EXPECT_EQ(readRecord()->game, u("Le jeu de l'ascenseur"));
}

TEST_F(FelicioTest, PrintsTheSheetOnceWhenThePrinterOptionIsOn) {
    pim::HandOff tracked = sortingRecord();
    tracked.printerOption = 6;
    tracked.trackingOption = 1;
    tracked.passages = 3;
    tracked.successes = 2;
    pim::HandOff untracked = liftRecord();
    untracked.name = u("Tom");
    untracked.printerOption = 6;
    // A copy of the tracked record with only the printer option off, so that option alone must
    // stop the sheet.
    pim::HandOff noPrinter = tracked;
    noPrinter.printerOption = 0;

    // Same day-month-year form as the sheet; 5 March 2004 prints as "05 03 2004".
    const QString today = QDate::currentDate().toString(u("dd MM yyyy"));
    struct Case { const char* what; pim::HandOff h; QStringList texts; };
    const Case cases[] = {
        {"tracked", tracked,
         {u("Léa"), today, u("Pré-Mathématiques: Les Tris"), u("Comparer des objets / Trier des objets"),
          u("Tu tries des formes."), u("Nombre de passages à ce jeu : 3"), u("Nombre de réussites à ce jeu: 2"),
          u("Bravo !")}},
        {"untracked", untracked,
         {u("Tom"), today, u("Mathématiques:"), u("Le jeu de l'ascenseur"), u("Compter les étages"),
          u("Tu montes jusqu'à l'étage demandé."), u("Tu joues jusqu'à : 5"), u("Bravo !")}},
        {"printer option off", noPrinter, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printer.clear();
        ASSERT_TRUE(pim::WriteHandOff(c.h));
        RewardWindow w(readRecord());
        EXPECT_TRUE(printer.documents().empty()) << "nothing printed before the window shows";
        showAndSettle(w);
        // A second paint and event round after settling; together with the check of exactly one
        // document, this shows a repeated paint does not print again.
        w.repaint();
        QCoreApplication::processEvents();
        if (c.texts.isEmpty()) {
            EXPECT_TRUE(printer.documents().empty());
            continue;
        }
        ASSERT_EQ(printer.documents().size(), 1u);
        const QStringList lines = printer.documents().front().lines();
        // Every expected text appears, in this order; nothing about tracking without it.
        qsizetype from = 0;
        for (const QString& text : c.texts) {
            qsizetype at = -1;
            for (qsizetype i = from; i < lines.size() && at < 0; ++i)
                if (lines[i].contains(text))
                    at = i;
            EXPECT_GE(at, 0) << text.toStdString() << "\n" << lines.join(u("\n")).toStdString();
            if (at >= 0)
                from = at;
        }
        // Tracking option 1 gives exactly two "Nombre de" lines, passages and successes; any other
        // value gives none.
        EXPECT_EQ(lines.filter(u("Nombre de")).size(), c.h.trackingOption == 1 ? 2 : 0);
        EXPECT_EQ(printer.documents().front().items().front().family, u("MS Sans Serif"));
        EXPECT_EQ(printer.documents().front().items().front().pointSize, 12);
    }
}

TEST(FelicioSheet, DateReadsDayMonthYear) {
    pim::HandOff h = sortingRecord();
    h.printerOption = 6;
    // The sheet is built directly with a fixed date; printer option 6 makes it present.
    const auto doc = rewardSheet(h, QDate(2004, 3, 5));
    ASSERT_TRUE(doc.has_value());
    EXPECT_TRUE(doc->lines().filter(u("Léa")).value(0).contains(u("05 03 2004"))) << doc->lines().join(u("|")).toStdString();
}

// The rise must stop on its own within 2 to 5 seconds and leave the window open.
TEST_F(FelicioTest, AnimationRisesForAFewSecondsThenStaysStill) {
    RewardWindow w(sortingRecord());
    showAndSettle(w);
    ASSERT_TRUE(w.animationTimer()->isEnabled());
    EXPECT_EQ(w.animationTimer()->interval(), RewardWindow::kFrameMs);
    int ticks = 0;
    // The loop runs while fire() returns true, capped at 1000 ticks; at 33 ms a tick, 2 to 5
    // seconds is 61 to 151 ticks, and the header's 75 rising frames plus a last delay of 20 would
    // make 95 ticks, about 3.1 seconds.
    while (w.animationTimer()->fire() && ticks < 1000)
        ++ticks;
    const double seconds = ticks * RewardWindow::kFrameMs / 1000.0;
    EXPECT_GE(seconds, 2.0);
    EXPECT_LE(seconds, 5.0);
    EXPECT_FALSE(w.animationTimer()->isEnabled());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(FelicioTest, ClosesAfterTenSecondsOrOnAKeyOrAClick) {
    enum How { Timer, Key, Click };
    for (How how : {Timer, Key, Click}) {
        SCOPED_TRACE(int(how));
        RewardWindow w(sortingRecord());
        showAndSettle(w);
        // The window must be active for the key click to reach it.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        // Ten seconds, matching kCloseMs.
        EXPECT_EQ(w.closeTimer()->interval(), 10000);
        if (how == Timer) {
            ASSERT_TRUE(w.closeTimer()->fire());
        } else {
            // A click or key still coming from the game, as the reward appears, is not taken.
            auto act = [&] {
                if (how == Key)
                    QTest::keyClick(w.windowHandle(), Qt::Key_Space);
                else
                    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, QPoint(200, 200));
            };
            // This first key or click comes before the input timer fires and must be ignored; once
            // that timer fires, the same action closes the window.
            act();
            EXPECT_TRUE(w.isVisible());
            ASSERT_TRUE(w.inputTimer()->fire());
            act();
        }
        // Whichever way it closes, neither the close timer nor the animation timer may still be
        // running.
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.closeTimer()->isEnabled());
        EXPECT_FALSE(w.animationTimer()->isEnabled());
    }
}
