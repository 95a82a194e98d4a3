// Carabo: the levels of a tracked pupil, the card and the models drawn, the judging of a cell and of the
// cross, the end of a game (four errors, the whole pool, a full card), the hand-off and the results
// sheet, and games driven through the windows from the menu to the end.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"
#include "pictures.h"

#include "activitytest.h"
#include "doubles.h"
#include "evaluation_files.h"
#include "handoff.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <set>

using namespace carabo;
using pim::test::ShownBox;
using pim::test::findWindow;
using pim::test::readBytes;
using pim::test::u;

namespace {

// The card cell showing the model, or -1.
int cellOfModel(const Game& g) {
    // Scans the cells in order and returns the first unfound one holding the model; the card's
    // items are distinct, so at most one cell can match.
    for (int i = 0; i < kCardSize; ++i)
        if (!g.found(i) && g.cellItem(i) == g.model())
            return i;
    return -1;
}
// A card cell not showing the model (and not found yet).
int wrongCell(const Game& g) {
    // Returns the first unfound cell holding another item; -1 only when every unfound cell holds
    // the model.
    for (int i = 0; i < kCardSize; ++i)
        if (!g.found(i) && g.cellItem(i) != g.model())
            return i;
    return -1;
}

// The fixture builds the activity from its name, a menu factory, a game window factory and the
// picture registration, which the base class uses to open the windows.
class CaraboTest : public pim::test::ActivityTest {
protected:
    CaraboTest()
        : ActivityTest({QStringLiteral("carabo"), [] { return new carabo::MenuWindow; },
                        [] { return carabo::makeGameWindow(); }, registerPictures}) {}
    void SetUp() override {
        ActivityTest::SetUp();
        // choice() is one shared object that tests change (display, caseOption), so it is reset
        // here to keep one test's settings out of the next.
        choice() = ProgramChoice{};
    }

    GameWindow* openFromMenu(int domain) {
        // The domain click switches windows through the event loop, so events are processed before
        // looking for the game window; nullptr comes back if either window is missing.
        pim::openMenuWindow();
        auto* menu = findWindow<carabo::MenuWindow>();
        if (!menu)
            return nullptr;
        menu->domainButton(domain)->click();
        QApplication::processEvents();
        return findWindow<GameWindow>();
    }

    // Answers the model shown: right (its cell, or the cross when it is not on the card) or wrong.
    static void answer(GameWindow* w, bool right) {
        const Game& g = w->game();
        const int cell = cellOfModel(g);
        // A right answer is the model's cell, or the cross when the model is not on the card; a
        // wrong one is the cross when it is on the card, or another cell when it is not, so a
        // wrong call always makes an error.
        if (right) {
            if (cell >= 0)
                clickCell(w, cell);
            else
                w->cross()->click();
        } else {
            if (cell >= 0)
                w->cross()->click();
            else
                clickCell(w, wrongCell(g));
        }
    }
    static void clickCell(GameWindow* w, int i) {
        // Picture domains use PictureBox cells and text domains ClickLabel cells; the label's
        // signal is emitted directly, so the isEnabled check stands in for the refusal a disabled
        // widget would give.
        if (auto* p = qobject_cast<pim::PictureBox*>(w->cell(i)))
            p->click();
        else if (auto* l = qobject_cast<pim::ClickLabel*>(w->cell(i)); l && l->isEnabled())
            l->clicked();
    }
};

// ---- Rules ----

TEST(CaraboRules, LevelsGiveTheDomainAndTheDisplayTime) {
    struct Case { int level, domain, display; };
    // The cases fit domain = 2 × (level / 6) + level % 2 and display = (level % 6) / 2, e.g. level
    // 13 gives domain 2 × 2 + 1 = 5 and display 1 / 2 = 0.
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {4, 0, 2}, {5, 1, 2}, {6, 2, 0}, {7, 3, 0},
                          {10, 2, 2}, {11, 3, 2}, {12, 4, 0}, {13, 5, 0}, {16, 4, 2}, {17, 5, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(domainOfLevel(c.level), c.domain) << c.level;
        EXPECT_EQ(displayOfLevel(c.level), c.display) << c.level;
    }
    struct Proposal { double level, score; int proposed; };
    // A score of 8 moves the level up by one (3 to 4), 7 keeps it (3), the result is clamped to
    // 0..17 (20 gives 17, -4 gives 0), and 2.5 with a score of 8 gives 3.
    const Proposal proposals[] = {{3, 8, 4}, {3, 7, 3}, {0, 0, 0}, {17, 8, 17}, {20, 8, 17}, {-4, 2, 0}, {2.5, 8, 3}};
    for (const Proposal& p : proposals)
        EXPECT_EQ(proposedLevel(p.level, p.score), p.proposed) << p.level << " " << p.score;
}

TEST(CaraboRules, TextItemsKeepTheirAccentsInUpperCase) {
    // The third argument picks the case: 0 gives upper case with its accents kept, 1 lower case;
    // the instruction sound depends on the domain and on that option.
    EXPECT_EQ(textItem(kWordDomain, 11, 0), u("ÉTÉ"));
    EXPECT_EQ(textItem(kWordDomain, 22, 0), u("CHEMINÉE"));
    EXPECT_EQ(textItem(kWordDomain, 24, 1), u("bébé"));
    EXPECT_EQ(textItem(kLetterDomain, 1, 0), u("A"));
    EXPECT_EQ(textItem(kLetterDomain, 24, 1), u("x"));
    EXPECT_EQ(instructionSound(0, 0), u("carab1.wav"));
    EXPECT_EQ(instructionSound(3, 2), u("carab2.wav"));
    EXPECT_EQ(instructionSound(kLetterDomain, 0), u("carab2.wav"));
    EXPECT_EQ(instructionSound(kWordDomain, 1), u("carab3.wav"));
}

class CaraboGame : public pim::test::PimTest {};

TEST_F(CaraboGame, TheCardTakesEightItemsOfThePoolButItsLastAndEveryModelComesOnce) {
    // Sixty random games per domain: the card takes 8 distinct items from first..first + range -
    // 1, while models can also be first + range, so that last item only ever comes as a model.
    for (int domain = 0; domain < kDomainCount; ++domain) {
        const DomainInfo& d = domainInfo(domain);
        for (int game = 0; game < 60; ++game) {
            Game g(domain);
            g.start();
            std::set<int> card;
            for (int i = 0; i < kCardSize; ++i) {
                card.insert(g.cellItem(i));
                EXPECT_GE(g.cellItem(i), d.first);
                EXPECT_LT(g.cellItem(i), d.first + d.range) << "the pool's last item is never on the card";
            }
            EXPECT_EQ(card.size(), size_t(kCardSize));
            // The cross every time: right when the model is absent, an error otherwise; the game ends
            // after four errors or when the whole pool has been shown.
            std::set<int> models;
            while (g.nextModel()) {
                EXPECT_TRUE(models.insert(g.model()).second) << "a model shown twice";
                EXPECT_GE(g.model(), d.first);
                EXPECT_LE(g.model(), d.first + d.range);
                const bool present = card.count(g.model()) > 0;
                EXPECT_EQ(g.clickCross(), present ? Game::Answer::Mismatch : Game::Answer::RightCross);
            }
            EXPECT_TRUE(g.errors() == kMaxErrors || int(models.size()) == d.range + 1);
            EXPECT_LE(g.errors(), kMaxErrors);
        }
    }
}

TEST_F(CaraboGame, DessinsNeverPutsPicture19OnTheCardAndItsCrossIsRight) {
    // Picture 19 as the first model: Int(20 × Rnd) = 19.
    std::vector<double> values;
    for (int i = 0; i < kCardSize; ++i)
        values.push_back(pim::valueFor(i, 19));   // the card 0..7
    values.push_back(pim::valueFor(19, 20));
    pim::ScriptedRandom scripted(values);
    pim::setRandomSource(&scripted);
    Game g(0);
    g.start();
    ASSERT_TRUE(g.nextModel());
    EXPECT_EQ(g.model(), 19);
    EXPECT_FALSE(g.modelOnCard());
    EXPECT_EQ(g.clickCross(), Game::Answer::RightCross);
    EXPECT_EQ(g.errors(), 0);
    // Puts back the fixture's random source so that later code does not draw from this script.
    pim::setRandomSource(&random);
}

TEST_F(CaraboGame, AMatchEmptiesTheCellAndOneAnswerOnlyIsTakenPerModel) {
    // Domain 2, every model answered right: a match on the card or the cross when the model is
    // absent; the game is won after 8 matches with no error.
    Game g(2);
    g.start();
    int matches = 0;
    while (g.nextModel()) {
        const int cell = cellOfModel(g);
        if (cell < 0) {
            EXPECT_EQ(g.clickCross(), Game::Answer::RightCross);
            EXPECT_EQ(g.clickCross(), Game::Answer::Ignored) << "a second answer to the same model";
            continue;
        }
        EXPECT_EQ(g.clickCell(cell), Game::Answer::Match);
        ++matches;
        EXPECT_TRUE(g.found(cell));
        // After a match the game takes no other answer for that model, cell or cross, until
        // nextModel.
        EXPECT_EQ(g.clickCell(wrongCell(g)), Game::Answer::Ignored) << "a second answer to the same model";
        EXPECT_EQ(g.clickCross(), Game::Answer::Ignored);
    }
    EXPECT_EQ(matches, kCardSize);
    EXPECT_TRUE(g.won());
    EXPECT_EQ(g.errors(), 0);
}

TEST_F(CaraboGame, FourErrorsEndTheGame) {
    // Domain 5, every model answered wrongly; after the fourth error nextModel refuses, so shown()
    // stays at 4 and the game is lost.
    Game g(5);
    g.start();
    for (int e = 1; e <= kMaxErrors; ++e) {
        ASSERT_TRUE(g.nextModel());
        const int cell = cellOfModel(g);
        EXPECT_EQ(cell >= 0 ? g.clickCross() : g.clickCell(wrongCell(g)), Game::Answer::Mismatch);
        EXPECT_EQ(g.errors(), e);
    }
    EXPECT_FALSE(g.nextModel());
    EXPECT_EQ(g.shown(), kMaxErrors);
    EXPECT_FALSE(g.won());
}

TEST(CaraboRules, HandOffAndResultsSheet) {
    // Domain 4 with level 5: the level text has two spaces before the number, and with no level
    // (nullopt) the hand-off has no level at all.
    const pim::HandOff h = handOff(4, 5);
    EXPECT_EQ(h.subject, u("Mathématiques: loto des "));
    EXPECT_EQ(h.game, u("flêches."));
    EXPECT_EQ(h.objective, u("Fixer son attention, se concentrer sur une tâche."));
    EXPECT_EQ(h.task, u("Dicerner analogies et différences / Comparer des objets."));
    EXPECT_EQ(h.level.value_or(QString()), u("Tu joues au niveau :  5"));
    EXPECT_FALSE(handOff(0, std::nullopt).level.has_value());

    SheetData d;
    d.pupil.name = u("Léa");
    // The sheet prints the name, 26 spaces and the date as day/month/year, then the time alone on
    // the next line.
    d.pupil.when = QDateTime(QDate(2004, 3, 5), QTime(14, 7, 9));
    d.domain = 2;
    d.display = 1;
    d.matches = 3;
    d.pupil.passages = 4;
    d.pupil.successes = 1;
    // With display 1 the sheet reads "4s"; matches 3 gives the last line with 3 out of 8.
    const QStringList lines = resultsSheet(d).lines();
    const QStringList expected = {
        QString(), u("Léa") + QString(26, QLatin1Char(' ')) + u("05/03/2004"), u("14:07:09"), QString(),
        u("Mathématiques: Loto des Formes et Couleurs"), QString(), QString(), u("Compétences visées : "),
        u("Fixer son attention, se concentrer sur une tâche."), u("Dicerner des analogies et des différences."),
        u("Comparer des objets."), u("Nombre de passages à ce jeu :") + QString(10, QLatin1Char(' ')) + u("4"),
        u("Nombre de réussites à ce jeu:") + QString(10, QLatin1Char(' ')) + u("1"),
        u("Temps d'affichage du modèle : 4s"), QString(), QString(), u("--------"), u("***"), u("--------"),
        u("tu as réussi  3    fois sur 8.")};
    EXPECT_EQ(lines, expected);
    // Without passages the pupil counts as untracked and the passages line disappears; display 0
    // prints the unlimited display time instead of seconds.
    d.pupil.passages.reset();
    d.display = 0;
    const QStringList untracked = resultsSheet(d).lines();
    EXPECT_FALSE(untracked.join(QLatin1Char('\n')).contains(u("passages")));
    EXPECT_TRUE(untracked.contains(u("Temps d'affichage du modèle illimité")));
}

// ---- Windows ----

TEST_F(CaraboTest, APictureGameWonFromTheMenuHandsOff) {
    // Domain 1, a picture lotto. Before Commencer the abandon button is hidden and the cross
    // disabled, so nothing can be answered.
    GameWindow* w = openFromMenu(1);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isTextWindow());
    EXPECT_EQ(w->windowTitle(), u("Carabo"));
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_FALSE(w->cross()->isEnabled());
    w->commencerButton()->click();
    EXPECT_FALSE(w->commencerButton()->isEnabled());
    EXPECT_TRUE(w->abandonButton()->isVisible());
    EXPECT_EQ(w->modelContent(), bankPicture(w->game().model()));
    for (int i = 0; i < kCardSize; ++i)
        EXPECT_EQ(w->cellContent(i), bankPicture(w->game().cellItem(i)));
    // Every model on the card found; the first one that is not on it answered by a wrong cell.
    bool erred = false;
    // The first model comes with Commencer; each later one needs minuterie1 to fire. The cap of 20
    // turns stops the loop if the game is never won.
    for (int turn = 0; turn < 20 && !w->game().won(); ++turn) {
        if (turn > 0) {
            ASSERT_TRUE(w->minuterie1()->fire());
        }
        EXPECT_TRUE(w->face(GameWindow::Neutral)->isVisible());
        const int cell = cellOfModel(w->game());
        // Only the first model that is absent from the card is answered wrongly: the first cover
        // shows, the Wrong face appears and the error sound plays.
        if (cell < 0 && !erred) {
            erred = true;
            answer(w, false);
            EXPECT_TRUE(w->cover(0)->isVisible());
            EXPECT_FALSE(w->cover(1)->isVisible());
            EXPECT_TRUE(w->face(GameWindow::Wrong)->isVisible());
            EXPECT_EQ(sound.fileNames(), QStringList{u("erreur.wav")});
            continue;
        }
        answer(w, true);
        EXPECT_TRUE(w->face(GameWindow::Right)->isVisible());
        if (cell >= 0) {
            EXPECT_EQ(w->cellContent(cell), u("vide"));
            EXPECT_FALSE(w->cell(cell)->isEnabled());
        }
    }
    ASSERT_TRUE(w->game().won());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(w->menuButton()->isVisible());
    EXPECT_FALSE(w->abandonButton()->isVisible());
    EXPECT_FALSE(w->minuterie1()->isActive());
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, u("felicio.exe"));
    // The hand-off line is written in Latin-1 bytes (\xE9, \xE2) with a CRLF ending; domain 1
    // gives "Couleurs.".
    EXPECT_EQ(readBytes(iniPath()), QByteArray("\"\",\"Math\xE9matiques: loto des \",\"Couleurs.\","
                                               "\"Fixer son attention, se concentrer sur une t\xE2" "che.\","
                                               "\"Dicerner analogies et diff\xE9rences / Comparer des objets.\","
                                               ",0,0,,\r\n"));
    // printerOption is left as the fixture sets it here, and nothing is printed; the next test
    // sets it to 6 and gets a sheet.
    EXPECT_TRUE(printer.documents().empty());
    w->menuButton()->click();
    QApplication::processEvents();
    EXPECT_NE(findWindow<carabo::MenuWindow>(), nullptr);
}

TEST_F(CaraboTest, TwoQuickErrorsCountOnceAndAFifthCoverNeverComes) {
    pim::app().printerOption = 6;
    // A name of 26 characters is asked again, saying why.
    dialogs.expectInput(QString(26, QLatin1Char('a')));
    // A 26-character name is refused with a message naming the limit of 25, then "Léo" is accepted
    // and becomes the pupil name.
    dialogs.expectMessage();
    dialogs.expectInput(u("Léo"));
    GameWindow* w = openFromMenu(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(pim::app().pupilName, u("Léo"));
    EXPECT_TRUE(dialogs.messageTexts().last().contains(u("25")));
    w->commencerButton()->click();
    for (int e = 1; e <= kMaxErrors; ++e) {
        if (e > 1) {
            ASSERT_TRUE(w->minuterie1()->fire());
        }
        // Each turn answers wrongly three times before the next model, yet errors() grows by one
        // and covers 0..e-1 alone are shown.
        answer(w, false);
        // A second quick answer before the next model: nothing.
        answer(w, false);
        w->cross()->click();
        EXPECT_EQ(w->game().errors(), e);
        for (int c = 0; c < kMaxErrors; ++c)
            EXPECT_EQ(w->cover(c)->isVisible(), c < e);
        EXPECT_FALSE(w->cross()->isEnabled());
    }
    // One error sound per counted error, none for the ignored answers.
    EXPECT_EQ(sound.played().size(), size_t(kMaxErrors));
    EXPECT_TRUE(printer.documents().empty());
    ASSERT_TRUE(w->minuterie1()->fire());   // the fourth error ends the game at the next model
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->cross()->isEnabled());
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines.contains(u("Mathématiques: Loto des Dessins.")));
    // No model was found, so the sheet ends with 0 out of 8.
    EXPECT_EQ(lines.last(), u("tu as réussi  0    fois sur 8."));
    EXPECT_TRUE(programs.started().empty());
}

TEST_F(CaraboTest, TheModelVanishesAfterOneSecondButStillJudgesTheAnswer) {
    // Display 2 starts minuterie2 at 1000 ms, which hides the model; an answer after that is still
    // judged against it.
    choice().display = 2;
    GameWindow* w = openFromMenu(3);
    ASSERT_NE(w, nullptr);
    w->commencerButton()->click();
    EXPECT_EQ(w->minuterie2()->interval(), 1000);
    ASSERT_TRUE(w->minuterie2()->isActive());
    ASSERT_TRUE(w->minuterie2()->fire());
    EXPECT_FALSE(w->model()->isVisible());
    const int matches = w->game().matches(), errors = w->game().errors();
    answer(w, true);
    EXPECT_EQ(w->game().errors(), errors);
    // GE, not EQ, because the right answer may be the cross, which leaves matches unchanged.
    EXPECT_GE(w->game().matches(), matches);
    ASSERT_TRUE(w->minuterie1()->fire());
    EXPECT_TRUE(w->model()->isVisible());
    // An abandon stops every timer and leaves nothing behind.
    w->abandonButton()->click();
    EXPECT_FALSE(w->minuterie1()->isActive());
    EXPECT_FALSE(w->minuterie2()->isActive());
    EXPECT_FALSE(w->cell(0)->isEnabled());
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_TRUE(programs.started().empty());
    EXPECT_TRUE(printer.documents().empty());
}

TEST_F(CaraboTest, TheWordLottoInLowerCaseShowsSmallLettersAndIsNeverTracked) {
    // caseOption 1 shows words in lower case: cells at 12 points, the model at 18, and a found
    // cell shows a single space.
    choice().caseOption = 1;
    GameWindow* w = openFromMenu(kWordDomain);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isTextWindow());
    EXPECT_EQ(w->instructionSound(), u("carab3.wav"));
    w->commencerButton()->click();
    for (int i = 0; i < kCardSize; ++i) {
        EXPECT_EQ(w->cellContent(i), textItem(kWordDomain, w->game().cellItem(i), 1));
        EXPECT_EQ(w->cellContent(i), w->cellContent(i).toLower());
        EXPECT_EQ(w->cell(i)->font().pointSizeF(), 12);
    }
    EXPECT_EQ(w->modelContent(), textItem(kWordDomain, w->game().model(), 1));
    EXPECT_EQ(w->model()->font().pointSizeF(), 18);
    const int cell = cellOfModel(w->game());
    answer(w, true);
    if (cell >= 0) {
        EXPECT_EQ(w->cellContent(cell), u(" "));
    }
    w->abandonButton()->click();
    EXPECT_FALSE(w->model()->isVisible());
}

TEST_F(CaraboTest, TheLetterLottoIsInUpperCaseAt18Points) {
    // The letter lotto uses case 0, upper case, with cells at 18 points.
    GameWindow* w = openFromMenu(kLetterDomain);
    ASSERT_NE(w, nullptr);
    w->commencerButton()->click();
    for (int i = 0; i < kCardSize; ++i) {
        EXPECT_EQ(w->cellContent(i), textItem(kLetterDomain, w->game().cellItem(i), 0));
        EXPECT_EQ(w->cell(i)->font().pointSizeF(), 18);
    }
    EXPECT_EQ(w->instructionSound(), u("carab2.wav"));
}

TEST_F(CaraboTest, ATrackedPupilPlaysTheLevelOfHisRecordAndItIsWrittenBack) {
    const QString file = tempPath(u("classe.crb"));
    // Records read as name, level, last score, passages, successes, as the write-back below shows.
    ASSERT_TRUE(pim::writeEvaluationFile(file, {{u("Paul"), 1, 2, 3, 1}, {u("Léa"), 20, 8, 5, 4}}));
    pim::openMenuWindow();
    auto* menu = findWindow<carabo::MenuWindow>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->label()->text(), u("Choisissez votre jeu :"));
    EXPECT_TRUE(menu->domainButton(kWordDomain)->isEnabled());
    // Tracking ticked in the settings: the picture window opens at once with the file dialog.
    menu->action(QStringLiteral("Parametres"))->trigger();
    auto* options = findWindow<pim::OptionsWindow>();
    ASSERT_NE(options, nullptr);
    options->trackingBox()->click();
    dialogs.expect([&](const ShownBox& b) {
        EXPECT_EQ(b.text, u("Ouvrir un fichier d'évaluation"));
        EXPECT_EQ(b.file.fileName, u("*.crb"));
        EXPECT_EQ(b.file.filter, u("Fichiers (*.crb)|*.crb"));
        // The dialog answers the path without its extension, and the game still reads classe.crb.
        return tempPath(u("classe"));
    });
    // "Inconnu" is not in the file, so the name is asked again; "Léa" is found.
    dialogs.expectInput(u("Inconnu"));
    dialogs.expectInput(u("Léa"));
    options->okButton()->click();
    QApplication::processEvents();
    QPointer<GameWindow> w = findWindow<GameWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isTextWindow());
    // Level 20 with a full card last time: level 17, numbers shown for one second.
    EXPECT_EQ(w->game().domain(), 5);
    EXPECT_EQ(choice().display, 2);
    w->commencerButton()->click();
    EXPECT_EQ(w->minuterie2()->interval(), 1000);
    // Level 17 means domain 5 shown for one second; four wrong answers, each followed by a
    // minuterie1 fire, end the game.
    for (int e = 0; e < kMaxErrors; ++e) {
        answer(w, false);
        w->minuterie1()->fire();
    }
    ASSERT_TRUE(w->rejouerButton()->isVisible());
    const pim::EvalReadResult back = pim::readEvaluationFile(file);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.records[0], (pim::EvalRecord{u("Paul"), 1, 2, 3, 1}));
    // Léa's record goes to level 17 with a score of 0 and passages 5 to 6, successes unchanged;
    // Paul's record is left as it was.
    EXPECT_EQ(back.records[1], (pim::EvalRecord{u("Léa"), 17, 0, 6, 4}));

    // An empty name gives up at once: nothing asked again, nothing saved.
    const QByteArray before = readBytes(file);
    // An empty name leaves the window waiting for Rejouer with Commencer disabled, and the file is
    // untouched.
    dialogs.expectInput(QString());
    w->rejouerButton()->click();
    EXPECT_TRUE(w->rejouerButton()->isVisible());
    EXPECT_FALSE(w->commencerButton()->isEnabled());
    EXPECT_EQ(readBytes(file), before);

    // An abandoned game saves nothing either.
    dialogs.expectInput(u("Paul"));
    w->rejouerButton()->click();
    // Paul's record is at level 1, so the game switches to that level's domain.
    EXPECT_EQ(w->game().domain(), domainOfLevel(1));
    w->commencerButton()->click();
    answer(w, false);
    w->abandonButton()->click();
    // Firing the timer after the abandon still writes nothing to the file.
    for (int i = 0; i < 5; ++i)
        w->minuterie1()->fire();
    EXPECT_EQ(readBytes(file), before);
    EXPECT_TRUE(programs.started().empty());

    // Back at the menu the text lottos cannot be chosen.
    w->menuButton()->click();
    QApplication::processEvents();
    auto* again = findWindow<carabo::MenuWindow>();
    ASSERT_NE(again, nullptr);
    // With tracking on, the letter and word lottos are disabled in the menu while the picture
    // lottos stay enabled.
    EXPECT_FALSE(again->domainButton(kLetterDomain)->isEnabled());
    EXPECT_FALSE(again->domainButton(kWordDomain)->isEnabled());
    EXPECT_TRUE(again->domainButton(0)->isEnabled());
}

TEST_F(CaraboTest, EveryPictureIsDrawnAndEverySoundIsInstalled) {
    // Every bank item, the cross and the illustration must be in the catalogue, and the
    // instruction and error sounds must be installed.
    for (int k = 0; k < kBankSize; ++k)
        EXPECT_TRUE(pim::hasPicture(bankPicture(k))) << k;
    EXPECT_TRUE(pim::hasPicture(crossPicture()));
    EXPECT_TRUE(pim::hasPicture(illustrationPicture()));
    EXPECT_TRUE(pim::test::missingInstalledFiles({u("soncara/carab1.wav"), u("soncara/carab2.wav"),
                                                  u("soncara/carab3.wav"), u("erreur.wav")})
                    .isEmpty());
}

}  // namespace
