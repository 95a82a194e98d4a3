// Eculane: the board and intruder draws, the order of the questions, the judging of a picture or of
// the intruder box, the end texts, the results sheet and the hand-off, and games driven through the
// windows with fired timers and scripted dialogs.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

#include "activitytest.h"
#include "doubles.h"
#include "handoff.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <set>

using namespace eculane;
using pim::test::findWindow;
using pim::test::u;

namespace {

// Runs each Eculane test against the activity named "eculane", with factories for its menu and
// game windows and registerPictures as the picture setup.
class EculaneTest : public pim::test::ActivityTest {
protected:
    EculaneTest()
        : ActivityTest({QStringLiteral("eculane"), [] { return new eculane::MenuWindow; },
                        [] { return new eculane::GameWindow; }, registerPictures}) {}
    // Resets the shared program choice so a game chosen by an earlier test does not carry over
    // into this one.
    void SetUp() override {
        ActivityTest::SetUp();
        choice() = ProgramChoice{};
    }
    // Several tests point the random source at a ScriptedRandom or SeededRandom that lives on
    // their own stack. This puts the fixture's own source back before those objects are destroyed.
    void TearDown() override {
        pim::setRandomSource(&random);
        ActivityTest::TearDown();
    }

    // Stores the game in the shared choice and opens the game window. It returns the GameWindow
    // found, and callers assert it is not null.
    GameWindow* openGame(int game) {
        choice().game = game;
        pim::openGameWindow();
        return findWindow<GameWindow>();
    }

    // Plays the current question, then answers it right or wrong.
    static void answer(GameWindow* w, bool right) {
        // Timer 2 plays the question, so it has to go off before any click can be judged.
        ASSERT_TRUE(w->timer(2)->fire());
        const int item = w->game().currentItem();
        // An item at kBoardSize or above is an intruder, which is answered right through the
        // intruder box. A wrong answer uses the box for a lotto board item, or else the first
        // enabled picture other than the asked one; if no such picture is enabled, nothing is
        // clicked.
        if (right && item >= kBoardSize) {
            QTest::mouseClick(w->intruderBox(), Qt::LeftButton);
        } else if (right) {
            w->picture(item)->click();
        } else if (item < kBoardSize && w->game().kind() == Lotto) {
            QTest::mouseClick(w->intruderBox(), Qt::LeftButton);
        } else {
            for (int k = 0; k < kBoardSize; ++k)
                if (k != item && w->picture(k)->isEnabled()) {
                    w->picture(k)->click();
                    break;
                }
        }
    }

    // Checks game timers 1 to 5; the ear's own timer is not included.
    static bool anyGameTimerActive(GameWindow* w) {
        for (int n = 1; n <= 5; ++n)
            if (w->timer(n)->isActive())
                return true;
        return false;
    }

    // Fires the end of the game: the gauge's dots, then the end buttons.
    static void runEnd(GameWindow* w) {
        // Fires timers 3 and 4 in turn while either is still active, capped at 100 rounds so a
        // timer that keeps restarting cannot hang the test. Timer 5 must then go off to show the
        // end buttons.
        for (int guard = 0; guard < 100 && (w->timer(3)->isActive() || w->timer(4)->isActive()); ++guard) {
            w->timer(3)->fire();
            w->timer(4)->fire();
        }
        ASSERT_TRUE(w->timer(5)->fire());
    }

    QString iniPath() const { return pim::handOffPath(); }
};

// ---- The rules ----

TEST_F(EculaneTest, BoardAndIntrudersRedrawTheAlarmClockAndEveryRepeat) {
    // Board: 20 and a repeated 0 are drawn again; intruders: 20, a board entry and a repeat are too.
    std::vector<double> v;
    // Board draws, in order: 20 is refused, 0 is taken, the second 0 is refused as a repeat, then
    // 1 to 11 fill the rest, giving entries 0 to 11. valueFor turns each entry into the value that
    // draws it out of kBankSize.
    for (int k : {20, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        v.push_back(pim::valueFor(k, kBankSize));
    // Intruder draws: 20 is refused, 5 is already on the board, 12 is taken and then refused as a
    // repeat, then 13, 14, 32, 16 and 17 are taken.
    for (int k : {20, 5, 12, 12, 13, 14, 32, 16, 17})
        v.push_back(pim::valueFor(k, kBankSize));
    pim::ScriptedRandom scripted(v);
    pim::setRandomSource(&scripted);
    Game g;
    g.setKind(Lotto);
    g.start();
    for (int i = 0; i < kBoardSize; ++i)
        EXPECT_EQ(g.boardEntry(i), i);
    const int intruders[kIntruderCount] = {12, 13, 14, 32, 16, 17};
    for (int j = 0; j < kIntruderCount; ++j)
        EXPECT_EQ(g.intruderEntry(j), intruders[j]);
    // Every scripted value is consumed, so the game makes exactly these draws and no others.
    EXPECT_EQ(scripted.used(), int(v.size()));

    // Many seeded lottos: never the alarm clock, no entry twice, no intruder on the board.
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        pim::SeededRandom r(seed);
        pim::setRandomSource(&r);
        g.start();
        std::set<int> seen;
        for (int item = 0; item < kBoardSize + kIntruderCount; ++item) {
            const int e = g.itemEntry(item);
            ASSERT_TRUE(e >= 0 && e < kBankSize && e != kNeverDrawn) << seed;
            ASSERT_TRUE(seen.insert(e).second) << "entry " << e << " twice, seed " << seed;
        }
    }
}

TEST_F(EculaneTest, EachGameAsksEveryItemOnceInARandomOrder) {
    // Answering picture 0 every time is enough here, because only the order and the sounds are
    // checked, not the verdicts.
    for (int kind : {Words, Noises, Lotto}) {
        Game g;
        g.setKind(kind);
        g.start();
        std::set<int> asked;
        while (g.nextQuestion()) {
            EXPECT_TRUE(asked.insert(g.currentItem()).second);
            EXPECT_EQ(g.questionSound(), kind == Words ? QStringLiteral("%1.wav").arg(g.currentEntry())
                                                       : QStringLiteral("bruiecu/%1.wav").arg(g.currentEntry()));
            g.answerPicture(0);
            g.advance();
        }
        // Eighteen distinct items whose largest is 17 can only be items 0 to 17. Likewise, twelve
        // items topped by 11 are 0 to 11.
        EXPECT_EQ(int(asked.size()), kind == Lotto ? 18 : 12);
        EXPECT_EQ(g.order().size(), asked.size());
        EXPECT_EQ(*asked.rbegin(), kind == Lotto ? 17 : 11);
    }
}

// Each case gives the game kind, whether an intruder is being asked, what is clicked, and the
// expected verdict, red frame and recorded answer.
TEST_F(EculaneTest, JudgingPicturesAndTheIntruderBoxOneAnswerPerQuestion) {
    struct Case {
        int kind;
        bool intruderAsked;
        enum { Same, Other, Box } click;
        Game::Verdict verdict;
        bool redFrame;
        const char* answered;
    };
    using V = Game::Verdict;
    const Case cases[] = {
        {Words, false, Case::Same, V::Right, false, nullptr},
        {Words, false, Case::Other, V::Wrong, true, nullptr},
        {Words, false, Case::Box, V::Ignored, false, nullptr},   // no intruder box outside the lotto
        {Noises, false, Case::Other, V::Wrong, true, nullptr},
        {Lotto, false, Case::Same, V::Right, false, nullptr},
        {Lotto, false, Case::Other, V::Wrong, false, nullptr},
        {Lotto, false, Case::Box, V::Wrong, false, "Intrus"},
        {Lotto, true, Case::Other, V::Wrong, false, nullptr},     // a picture while an intruder plays
        {Lotto, true, Case::Box, V::Right, false, "Intrus"},
    };
    for (const Case& c : cases) {
        Game g;
        g.setKind(c.kind);
        g.start();
        // Skips questions until the current item's intruder status matches the case. Words and
        // Noises have no intruders, so for them the first question already matches.
        while (g.nextQuestion() && (g.currentItem() >= kBoardSize) != c.intruderAsked) {
            g.answerPicture(0);
            g.advance();
        }
        ASSERT_EQ(g.currentItem() >= kBoardSize, c.intruderAsked);
        const int before = g.successes() + g.errors();
        const int item = g.currentItem();
        // Any picture other than the asked one: picture 1 when item 0 is asked, picture 0
        // otherwise.
        const int other = item == 0 ? 1 : 0;
        const V v = c.click == Case::Box ? g.answerIntruder() : g.answerPicture(c.click == Case::Same ? item : other);
        EXPECT_EQ(v, c.verdict) << c.kind << " " << int(c.click);
        if (v == V::Ignored)
            continue;
        // A red frame on the asked picture appears only for a wrong picture outside the lotto.
        // Otherwise missedPicture() is -1.
        EXPECT_EQ(g.missedPicture(), c.redFrame ? item : -1);
        // Records are indexed by the question number, so this reads the line of the question just
        // decided.
        const QuestionRecord& r = g.records()[size_t(g.questionNumber())];
        EXPECT_EQ(r.asked, bankName(g.currentEntry()));
        // A click on the box is recorded as "Intrus"; a picture click is recorded as that
        // picture's bank name.
        EXPECT_EQ(r.answered, c.answered ? u(c.answered) : bankName(g.boardEntry(c.click == Case::Same ? item : other)));
        EXPECT_EQ(r.evaluation, v == V::Right ? u("Bravo") : u("Erreur"));
        // The question is decided: nothing else counts until the next one.
        EXPECT_EQ(g.answerPicture(item < kBoardSize ? item : 0), V::Ignored);
        EXPECT_EQ(g.answerIntruder(), V::Ignored);
        EXPECT_EQ(g.successes() + g.errors(), before + 1);
    }
}

TEST_F(EculaneTest, EndTextsAndWhatAPerfectGameIs) {
    struct Case {
        int kind;
        // The wrong answers come first. A board item is answered with another picture, and an
        // intruder with picture 0.
        int wrong;        // wrong answers, given first
        bool abandon;
        const char* text;
        bool perfect;
    };
    const Case cases[] = {
        {Words, 0, false, "TU AS REUSSI 12 FOIS SUR 12", true},
        {Noises, 1, false, "TU AS REUSSI 11 FOIS SUR 12", false},
        {Lotto, 0, false, "TU AS REUSSI 18 FOIS SUR 18", true},
        {Lotto, 1, false, "TU AS PERDU ", false},
        {Words, 0, true, "TU AS ABANDONNE", false},
    };
    for (const Case& c : cases) {
        Game g;
        g.setKind(c.kind);
        g.start();
        int n = 0;
        while (!c.abandon && g.nextQuestion()) {
            const int item = g.currentItem();
            if (n++ < c.wrong)
                item < kBoardSize ? g.answerPicture(item == 0 ? 1 : 0) : g.answerPicture(0);
            else
                item < kBoardSize ? g.answerPicture(item) : g.answerIntruder();
            g.advance();
        }
        c.abandon ? g.abandon() : g.finish();
        EXPECT_EQ(g.endText(), u(c.text));
        EXPECT_EQ(g.perfect(), c.perfect) << c.text;
    }
}

// A Words game with the first question wrong and help marked on the third. The other ten are
// right, so the score is 11 out of 12.
TEST_F(EculaneTest, TheResultsSheetAndTheHandOffRecord) {
    Game g;
    g.setKind(Words);
    g.start();
    int n = 0;
    while (g.nextQuestion()) {
        const int item = g.currentItem();
        if (n == 2)
            g.markHelp();
        g.answerPicture(n == 0 ? (item == 0 ? 1 : 0) : item);
        g.advance();
        ++n;
    }
    g.finish();
    pim::SheetPupil lea;
    lea.name = u("Léa");
    lea.when = QDateTime(QDate(2004, 3, 5), QTime(8, 50));
    const QStringList lines = g.sheet(lea).lines();
    const QString rule(76, QLatin1Char('-'));
    ASSERT_GE(lines.size(), 30);
    EXPECT_EQ(lines[0], QString());
    // The date is printed as dd/MM/yyyy: 5 March 2004 gives 05/03/2004.
    EXPECT_TRUE(lines[1].startsWith(u("Léa")) && lines[1].endsWith(u("05/03/2004"))) << lines[1].toStdString();
    EXPECT_EQ(lines.mid(2, 8), QStringList({QString(), u("Eculane"), QString(), objective(), gameDescription(Words),
                                            gameInstruction(Words), QString(), rule}));
    EXPECT_TRUE(lines[10].contains(u("Question")) && lines[10].contains(u("Réponse")) &&
                lines[10].contains(u("Evaluation")) && lines[10].contains(u("Aide")));
    EXPECT_EQ(lines[11], rule);
    for (int q = 0; q < kBoardSize; ++q) {
        const QString& l = lines[12 + q];
        EXPECT_TRUE(l.startsWith(g.records()[size_t(q)].asked)) << l.toStdString();
        EXPECT_TRUE(l.contains(q == 0 ? u("Erreur") : u("Bravo"))) << l.toStdString();
        EXPECT_EQ(l.contains(u("avec")), q == 2) << l.toStdString();
    }
    // Below the score, the 11 stars (one per success) sit between two rows of 12 dashes (one per
    // question).
    EXPECT_EQ(lines.mid(24), QStringList({rule, u("Avec aide signifie que Léa a eu besoin de réécouter la question."),
                                          QString(), u("Tu as réussi 11 fois sur 12."), QString(12, QLatin1Char('-')),
                                          QString(11, QLatin1Char('*')), QString(12, QLatin1Char('-'))}));

    pim::HandOff h = g.handOff();
    h.name = u("Léa");
    h.printerOption = 6;
    // The hand-off line is bytes in Latin-1, so the é of Léa is the single byte E9. It holds
    // quoted fields separated by commas, then the printer option 6, then 0 and two empty fields,
    // ending with CRLF.
    EXPECT_EQ(pim::handOffLine(h),
              QByteArray("\"L\xE9" "a\",\"Eculane\",\"\",\"Exercer sa m\xE9moire et son attention auditives\","
                         "\"Associer un dessin \xE0 son nom (activit\xE9 auditive)\",\"Clique sur le dessin demand\xE9\","
                         "6,0,,\r\n"));
}

// ---- The windows ----

TEST_F(EculaneTest, Game1TwelveOutOfTwelveRewardsPrintsNothingAndSecondClicksCountNothing) {
    // Printing is switched on, so the empty document list at the end shows that a perfect game
    // prints nothing.
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Léa"));
    GameWindow* w = openGame(Words);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u("Bonjour Léa"));
    EXPECT_FALSE(w->intruderBox()->isVisible());
    EXPECT_FALSE(w->gauge()->isVisible());
    EXPECT_EQ(w->timer(2)->interval(), 500);
    for (int q = 0; q < kBoardSize; ++q) {
        sound.clear();
        answer(w, true);
        const int item = w->game().currentItem();
        QStringList expected;
        if (q == 0)
            expected << u("cons0.wav");
        expected << QStringLiteral("%1.wav").arg(w->game().currentEntry());
        EXPECT_EQ(sound.fileNames(), expected);
        EXPECT_EQ(w->message()->text(), u("BRAVO"));
        EXPECT_TRUE(w->frame(item)->isVisible());
        EXPECT_FALSE(w->picture(item)->isEnabled());
        // During the pause a second answer counts nothing.
        for (int k = 0; k < kBoardSize; ++k)
            w->picture(k)->click();
        EXPECT_EQ(w->game().errors(), 0);
        EXPECT_EQ(w->game().successes(), q + 1);
        EXPECT_EQ(w->timer(1)->interval(), 1000);
        ASSERT_TRUE(w->timer(1)->fire());
    }
    EXPECT_EQ(w->message()->text(), u("TU AS REUSSI 12 FOIS SUR 12"));
    EXPECT_TRUE(w->gauge()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    // After a perfect game, all 12 dots of the gauge light up before the end buttons appear.
    runEnd(w);
    for (int i = 0; i < kBoardSize; ++i)
        EXPECT_TRUE(w->dot(i)->isVisible()) << i;
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(printer.documents().empty());
    ASSERT_EQ(programs.started().size(), 1u);
    // A perfect game starts felicio.exe and writes the hand-off file.
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    EXPECT_TRUE(pim::test::readBytes(iniPath()).startsWith("\"L\xE9" "a\",\"Eculane\",\"\","));
    // After the end the ear has nothing to replay.
    sound.clear();
    w->ear()->click();
    EXPECT_TRUE(sound.played().empty());
    EXPECT_FALSE(anyGameTimerActive(w));
}

TEST_F(EculaneTest, LottoWithAnErrorEndsOnPerduAndPrintsTheSheetWithTheHelpMarked) {
    pim::app().printerOption = 6;
    dialogs.expectInput(u("Tom"));
    GameWindow* w = openGame(Lotto);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->intruderBox()->isVisible());
    EXPECT_EQ(w->intruderBox()->text(), u(" "));
    for (int q = 0; q < kBoardSize + kIntruderCount; ++q) {
        if (q == 1) {
            // The ear replays the question and marks it as heard again; it rests 4 s.
            w->timer(2)->fire();
            sound.clear();
            w->ear()->click();
            EXPECT_FALSE(w->ear()->isEnabled());
            EXPECT_EQ(w->minson()->interval(), 4000);
            EXPECT_EQ(w->minson()->objectName(), u("Minuterie6"));
            EXPECT_TRUE(w->timer(2)->isActive());
            w->minson()->fire();
            EXPECT_TRUE(w->ear()->isEnabled());
        }
        answer(w, q != 0);
        if (q == 0) {
            EXPECT_EQ(w->message()->text(), u("ERREUR"));
            EXPECT_TRUE(sound.fileNames().contains(u("erreur.wav")));
            // In the lotto, a wrong answer leaves no frame shown on a picture that is still
            // enabled.
            for (int k = 0; k < kBoardSize; ++k)   // no red frame in the lotto
                EXPECT_FALSE(w->frame(k)->isVisible() && w->picture(k)->isEnabled());
        }
        if (w->game().currentItem() >= kBoardSize && q != 0) {
            EXPECT_EQ(w->intruderBox()->text(), u("Intrus !"));
        }
        ASSERT_TRUE(w->timer(1)->fire());
    }
    EXPECT_EQ(w->message()->text(), u("TU AS PERDU "));
    EXPECT_FALSE(w->gauge()->isVisible());
    EXPECT_FALSE(w->intruderBox()->isVisible());
    // A lost game skips the gauge: timer 3 stays idle and timer 5 alone brings the end.
    EXPECT_FALSE(w->timer(3)->isActive());
    ASSERT_TRUE(w->timer(5)->fire());
    EXPECT_TRUE(programs.started().empty());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_EQ(lines.filter(u("Bravo")).size(), 17);
    EXPECT_EQ(lines.filter(u("Erreur")).size(), 1);
    ASSERT_EQ(lines.mid(12, 18).filter(u("avec")).size(), 1) << lines.join(u("\n")).toStdString();
    EXPECT_TRUE(lines[13].contains(u("avec")));   // the second question's line
    // The lotto's score line counts out of 18, so no line says "fois sur 12".
    EXPECT_TRUE(lines.filter(u("fois sur 12")).isEmpty());
}

TEST_F(EculaneTest, AnAbandonOrAnEmptyNameStopsTheGameAndNothingIsPrintedOrRewarded) {
    pim::app().printerOption = 6;
    // An empty name abandons at once, so the end message shows before any question.
    dialogs.expectInput(QString());   // no name: the game is abandoned at once
    GameWindow* w = openGame(Noises);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->message()->text(), u("TU AS ABANDONNE"));
    ASSERT_TRUE(w->timer(5)->fire());
    EXPECT_TRUE(w->rejouerButton()->isVisible());

    dialogs.expectInput(u("Zoé"));
    // Rejouer asks for a name again and starts a new game.
    w->rejouerButton()->click();
    EXPECT_FALSE(w->rejouerButton()->isVisible());
    answer(w, true);
    ASSERT_TRUE(w->timer(1)->isActive());
    // "Abandonner" without an accelerator, in the window's own font.
    ASSERT_TRUE(w->abandonButton()->isVisible());
    EXPECT_EQ(w->abandonButton()->text(), u("Abandonner"));
    EXPECT_FALSE(w->abandonButton()->font().bold());
    w->abandonButton()->click();
    EXPECT_EQ(w->message()->text(), u("TU AS ABANDONNE"));
    EXPECT_FALSE(w->timer(1)->isActive());
    EXPECT_FALSE(w->timer(2)->isActive());
    for (int k = 0; k < kBoardSize; ++k)
        EXPECT_FALSE(w->picture(k)->isEnabled());
    // After the abandon, firing every timer 20 times only brings the Rejouer button. Nothing is
    // printed or rewarded and no hand-off file is written.
    for (int i = 0; i < 20; ++i)
        for (int n = 1; n <= 5; ++n)
            w->timer(n)->fire();
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(printer.documents().empty());
    EXPECT_TRUE(programs.started().empty());
    EXPECT_FALSE(QFile::exists(iniPath()));

    // The next game gets no name: the caption greets nobody.
    EXPECT_EQ(w->windowTitle(), u("Bonjour Zoé"));
    dialogs.expectInput(QString());
    w->rejouerButton()->click();
    EXPECT_EQ(w->message()->text(), u("TU AS ABANDONNE"));
    // With no name, the caption falls back to the game's title, "Loto des sons" for the noises
    // game.
    EXPECT_EQ(w->windowTitle(), u("Loto des sons"));
}

TEST_F(EculaneTest, AMissingOrDamagedPictureLeavesItsCellEmpty) {
    const QString ima = pim::app().installPath(QStringLiteral("ima"));
    QDir().mkpath(ima);
    // 4.jpg is a readable image, 3.jpg is not an image at all, and 0.jpg is missing.
    QImage good(32, 32, QImage::Format_RGB32);
    good.fill(Qt::red);
    ASSERT_TRUE(good.save(ima + QStringLiteral("/4.jpg"), "JPG"));
    pim::test::writeBytes(ima + QStringLiteral("/3.jpg"), QByteArray("not a picture"));
    GameWindow* w = openGame(Words);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->bankImage(4).isNull());
    EXPECT_TRUE(w->bankImage(3).isNull());
    EXPECT_TRUE(w->bankImage(0).isNull());
    for (int k = 0; k < kBoardSize; ++k) {
        const int e = w->game().boardEntry(k);
        // A cell shows an image only for entry 4 or for kHeldPicture, the one picture the window
        // draws itself. Every cell stays enabled either way.
        EXPECT_EQ(w->picture(k)->hasImage(), e == 4 || e == kHeldPicture) << e;
        EXPECT_TRUE(w->picture(k)->isEnabled());
    }
    w->grab();   // painting empty cells is fine
}

TEST(EculaneBank, PicturesAreDrawnAndEverySoundAndPictureIsInstalled) {
    registerPictures();
    QStringList files = {u("erreur.wav"), u("sonecu/cons0.wav"), u("sonecu/cons1.wav"), u("sonecu/cons2.wav")};
    for (int e = 0; e < kBankSize; ++e) {
        // A bank picture is either registered in the catalogue or named with an "emoji:" prefix.
        EXPECT_TRUE(pim::hasPicture(bankPicture(e)) || bankPicture(e).startsWith(u("emoji:"))) << e;
        files << u("sonecu/") + wordSound(e) << noiseSound(e);
        // kHeldPicture has no file, since the window draws it.
        if (e != kHeldPicture)
            files << pictureFile(e);
    }
    EXPECT_TRUE(pim::test::missingInstalledFiles(files).isEmpty()) << pim::test::missingInstalledFiles(files).join(u(" ")).toStdString();
}

// ---- The noises of the installation folder ----

// A PCM WAV file as the build makes it: its format and the samples of its first channel.
struct Wav {
    // ok is set only once a data chunk has been read with a positive rate.
    bool ok = false;
    int channels = 0;
    int rate = 0;
    std::vector<double> samples;   // -1 to 1
};

// Walks the RIFF chunks from byte 12, reading sizes little-endian. It gives up with ok false if
// the file cannot be opened, does not start with RIFF and WAVE, has a chunk running past the end,
// or is not PCM.
Wav readWav(const QString& path) {
    Wav w;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return w;
    const QByteArray b = f.readAll();
    auto u16 = [&](qsizetype i) { return int(quint8(b[i])) | int(quint8(b[i + 1])) << 8; };
    auto u32 = [&](qsizetype i) { return quint32(u16(i)) | quint32(u16(i + 2)) << 16; };
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        return w;
    int bits = 0;
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = u32(at + 4), body = at + 8;
        if (body + size > b.size())
            return w;
        // The fmt chunk must come before data: a data chunk met first, or with a sample width
        // other than 16 bits, is skipped.
        if (id == "fmt " && size >= 16) {
            if (u16(body) != 1)   // PCM
                return w;
            w.channels = u16(body + 2);
            w.rate = int(u32(body + 4));
            bits = u16(body + 14);
        } else if (id == "data" && bits == 16 && w.channels > 0) {
            // Steps by one frame, two bytes per channel, so only the first channel is kept; stereo
            // steps 4 bytes. Dividing by 32768 maps -32768 to -1.
            for (qsizetype i = body; i + 1 < body + size; i += 2 * w.channels)
                w.samples.push_back(qint16(u16(i)) / 32768.0);
            w.ok = w.rate > 0;
            return w;
        }
        // Chunk bodies are padded to an even length, so an odd size skips one extra byte.
        at = body + size + (size & 1);
    }
    return w;
}

// Power is floored at 1e-12, so silence gives -120 dB instead of minus infinity.
double powerDb(double power) { return 10 * std::log10(std::max(power, 1e-12)); }

double rmsDb(const Wav& w) {
    double sum = 0;
    for (double s : w.samples)
        sum += s * s;
    // No samples counts as zero power, which is -120 dB.
    return powerDb(w.samples.empty() ? 0 : sum / double(w.samples.size()));
}

// Loudness as a meter gates it: the mean power of the 50 ms windows above -60 dB, then of the windows
// within 10 dB of that mean. A triangle's short strokes count as loud as a held flute note.
double gatedDb(const Wav& w) {
    // n is the number of samples in 50 ms: 44100 Hz gives 2205. A partial window at the end is
    // dropped.
    const size_t n = size_t(w.rate / 20);
    std::vector<double> windows;
    for (size_t at = 0; at + n <= w.samples.size(); at += n) {
        double sum = 0;
        for (size_t i = at; i < at + n; ++i)
            sum += w.samples[i] * w.samples[i];
        windows.push_back(sum / double(n));
    }
    auto meanAbove = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double p : windows)
            if (p > gate) {
                sum += p;
                ++count;
            }
        return count ? sum / count : 0.0;
    };
    // The first gate, power 1e-6, is -60 dB. The second gate is a tenth of the first mean, which
    // is 10 dB below it. For example, windows of 0.01, 0.01, 0.0001 and 1e-8 have a first mean of
    // 0.0067 over three windows; the gate becomes 0.00067, only the two 0.01 windows pass it, and
    // the result is -20 dB.
    return powerDb(meanAbove(meanAbove(1e-6) / 10));
}

// Reads noises 0 to kBankSize-1 from the build's noise folder. Each must be a mono 16-bit PCM file
// lasting 1 to 4 seconds, with an RMS level above -40 dB.
TEST(EculaneNoises, EveryNoiseIsMonoOneToFourSecondsNotSilentAndAsLoudAsTheOthers) {
    const QDir dir(QStringLiteral(ECULANE_NOISE_DIR));
    std::vector<double> loudness;
    for (int e = 0; e < kBankSize; ++e) {
        const QString path = dir.filePath(QStringLiteral("%1.wav").arg(e));
        const Wav w = readWav(path);
        ASSERT_TRUE(w.ok) << "not a 16-bit PCM WAV: " << path.toStdString();
        EXPECT_EQ(w.channels, 1) << e;
        const double seconds = double(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, 1.0) << e;
        EXPECT_LE(seconds, 4.0) << e;
        EXPECT_GT(rmsDb(w), -40.0) << e;
        loudness.push_back(gatedDb(w));
    }
    // Levelled by loudness, not by peak: each noise within 3 dB of the middle one.
    std::vector<double> sorted = loudness;
    std::sort(sorted.begin(), sorted.end());
    // For an even count, this takes the upper of the two middle values.
    const double median = sorted[sorted.size() / 2];
    for (int e = 0; e < kBankSize; ++e)
        EXPECT_NEAR(loudness[size_t(e)], median, 3.0) << e;
}

TEST(EculaneNoises, TheCreditsBesideTheNoisesNameTheSourceAndLicenceOfEach) {
    QFile f(QDir(QStringLiteral(ECULANE_NOISE_DIR)).filePath(QStringLiteral("CREDITS.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    // One paragraph a noise, in order: the noise's file and name, then each source with its licence.
    const QStringList paragraphs = text.split(QRegularExpression(QStringLiteral("\n(?=\\d+\\.wav  )")));
    ASSERT_EQ(paragraphs.size(), kBankSize + 1) << text.toStdString();
    const QRegularExpression licence(QStringLiteral("\n      (GPL-2\\.0-or-later|CC-BY-SA-3\\.0|CC-BY-3\\.0|CC0-1\\.0|MIT); \\S"));
    for (int e = 0; e < kBankSize; ++e) {
        const QString& p = paragraphs[e + 1];
        EXPECT_TRUE(p.startsWith(QStringLiteral("%1.wav  ").arg(e))) << p.toStdString();
        // Each "Debian package" source line needs its own licence line, indented six spaces and
        // naming one of the listed licences. A noise with no package source must instead say it
        // was synthesised by sox.
        const int sources = int(p.count(QStringLiteral("\n    Debian package ")));
        if (sources == 0)
            EXPECT_TRUE(p.contains(QStringLiteral("made by sox (synthesised), GPL-3.0-or-later"))) << p.toStdString();
        else
            EXPECT_EQ(int(p.count(licence)), sources) << p.toStdString();
    }
}

}  // namespace
