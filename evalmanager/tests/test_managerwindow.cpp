// The manager's window driven by its controls and menus, with scripted file dialogs and message boxes.
#include "helpwindow.h"
#include "managerwindow.h"

#include "childprocess.h"
#include "doubles.h"
#include "journal.h"
#include "filelock.h"
#include "questions.h"
#include "tracking.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <thread>

using namespace suivelo;
using pim::MessageAnswer;
using pim::test::ShownBox;

using pim::test::u;
using pim::test::readBytes;
using pim::test::writeBytes;
namespace {

class ManagerWindowTest : public pim::test::PimTest {
protected:
    void SetUp() override {
        PimTest::SetUp();
        initProgram(QStringLiteral("suivelo"));
        window = new ManagerWindow;
        window->load();
        window->show();
    }

    void trigger(const char* name) {
        QAction* a = window->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    void addName(const QString& name) {
        window->txtName(0)->setText(name);
        window->ajouter()->click();
    }

    QStringList names() const { return window->model()->names(); }

    // Selects an entry of the list as a click does; -1 selects none.
    void selectRow(int row) {
        window->lstmots()->clearSelection();
        if (row >= 0)
            window->lstmots()->selectRow(row);
    }

    // The level, score, passages or successes (value 0 to 3) of an entry, as the list shows it.
    QString value(int row, int v) const { return window->model()->entry(row).values[size_t(v)]; }

    // A message box that must show this text and title; answers with a.
    void expectBox(const QString& text, const QString& title, MessageAnswer a = MessageAnswer::Ok) {
        dialogs.expect([text, title, a](const ShownBox& box) -> QString {
            EXPECT_EQ(box.kind, ShownBox::Message);
            EXPECT_EQ(box.text, text);
            EXPECT_EQ(box.title, title);
            return a == MessageAnswer::Yes ? QStringLiteral("Yes") : a == MessageAnswer::No ? QStringLiteral("No")
                                                                                           : QString();
        });
    }

    // Opens an evaluation file of a program for modification (or viewing) through the menu.
    void openEvaluation(int index, const QString& path, bool viewing = false) {
        trigger(viewing ? "mnuVisualiser" : "mnuModifierEval");
        ASSERT_FALSE(window->programFrame()->isHidden());
        window->programOption(index)->click();
        dialogs.expectFile(path);
        window->programOk()->click();
    }

    // Starts a creation from a pupil list and fills the creation window.
    void startCreation(bool all, const QString& listPath, int option = -1) {
        dialogs.expectFile(listPath);
        trigger(all ? "mnuCreerTous" : "mnuCreerUn");
        if (!all) {
            window->programOption(option)->click();
            window->programOk()->click();
        }
        ASSERT_NE(window->creationWindow(), nullptr);
    }

    QPointer<ManagerWindow> window;
};

}  // namespace

TEST_F(ManagerWindowTest, StartsWithOnlyTheMenusAndTheirItems) {
    EXPECT_EQ(window->windowTitle(), u("Bonjour! Faites votre choix parmi les menus proposés. Merci."));
    EXPECT_TRUE(window->txtName(0)->isHidden());
    EXPECT_TRUE(window->lstmots()->isHidden());
    EXPECT_TRUE(window->ajouter()->isHidden());
    EXPECT_FALSE(window->action(QStringLiteral("mnuEnregistrer"))->isEnabled());
    EXPECT_FALSE(window->action(QStringLiteral("mnuImprimer"))->isEnabled());
    struct Item { const char* name; const char* caption; QKeySequence shortcut; };
    const Item items[] = {
        {"mnuEnregistrer", "&Enregistrer", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"mnuImprimer", "&Imprimer", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"mnuImpressions", "Ouvrir le &dossier des impressions", {}},
        {"mnuEffacer", "Eff&acer toute votre liste", {}},
        {"mnuSommaire", "&Sommaire", {}},
        {"mnuQuitter", "&Quitter", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"mnuCreerListe", "&Créer une nouvelle liste de prénoms", {}},
        {"mnuModifierListe", "M&odifier une liste de prénoms existante", {}},
        {"mnuCreerTous", "Cr&éer tous les fichiers d'évaluation", {}},
        {"mnuCreerUn", "Créer un &fichier d'évaluation", {}},
        {"mnuModifierEval", "&Modifier  ", {}},
        {"mnuVisualiser", "&Visualiser", {}},
        {"mnuInformations", "&Informations générales", QKeySequence(Qt::Key_F1)},
        {"mnuAPropos", "A &propos ", {}},
    };
    for (const Item& it : items) {
        QAction* a = window->action(QString::fromLatin1(it.name));
        ASSERT_NE(a, nullptr) << it.name;
        EXPECT_EQ(a->text(), u(it.caption));
        EXPECT_EQ(a->shortcut(), it.shortcut) << it.name;
    }
}

TEST_F(ManagerWindowTest, TheThirtyFifthNameIsAcceptedAndTheThirtySixthRefused) {
    trigger("mnuCreerListe");
    EXPECT_EQ(window->windowTitle(), u("Vous pouvez créer votre nouvelle liste de prénoms"));
    EXPECT_FALSE(window->ajouter()->isEnabled());
    for (int i = 1; i <= 35; ++i)
        addName(QStringLiteral("Eleve%1").arg(i));
    EXPECT_EQ(window->model()->count(), 35);
    EXPECT_EQ(window->countDisplay()->text(), QStringLiteral("35"));
    EXPECT_TRUE(dialogs.shown().empty());

    expectBox(QStringLiteral("35 noms maximum!"), QStringLiteral("Fichier complet"));
    addName(QStringLiteral("Eleve36"));
    EXPECT_EQ(window->model()->count(), 35);
    EXPECT_EQ(dialogs.shown().back().message.icon, pim::MessageIcon::Information);
    EXPECT_TRUE(window->txtName(0)->text().isEmpty());
    EXPECT_EQ(beeper.beeps(), 1);
}

TEST_F(ManagerWindowTest, ANameTheFilesCannotHoldIsRefusedWhenAddedOrValidated) {
    trigger("mnuCreerListe");
    const QString quoted = u("Jean \"Jo\"");
    dialogs.expect([&](const ShownBox& box) -> QString {
        EXPECT_EQ(box.text, pim::unstorableReason(quoted));
        EXPECT_TRUE(box.text.contains(u("guillemet")));
        return QString();
    });
    addName(quoted);
    EXPECT_TRUE(names().isEmpty());

    addName(QStringLiteral("Jean"));
    selectRow(0);
    window->modifier()->click();
    EXPECT_EQ(window->txtName(0)->text(), QStringLiteral("Jean"));
    window->txtName(0)->setText(u("Jean ☺"));
    dialogs.expect([](const ShownBox& box) -> QString {
        EXPECT_TRUE(box.text.contains(u("☺")));
        return QString();
    });
    window->valider()->click();
    EXPECT_EQ(names(), QStringList{QStringLiteral("Jean")});

    // An empty name on validation: two beeps and "Ecrire un prénom".
    beeper.clear();
    window->txtName(0)->clear();
    expectBox(u("Ecrire un prénom"), QStringLiteral("Erreur"));
    window->valider()->click();
    EXPECT_EQ(beeper.runs(), std::vector<int>{2});
    window->txtName(0)->setText(QStringLiteral("Jeanne"));
    window->valider()->click();
    EXPECT_EQ(names(), QStringList{QStringLiteral("Jeanne")});
    EXPECT_TRUE(window->action(QStringLiteral("mnuEnregistrer"))->isEnabled());

    // A name the games would not take (more than 25 characters) is refused at once, added or validated;
    // 25 characters are taken.
    const QString tooLong(26, QLatin1Char('z'));
    for (int validating = 0; validating < 2; ++validating) {
        expectBox(u("Un prénom a au plus 25 caractères : les activités n'en acceptent pas davantage."),
                  QStringLiteral("Erreur"));
        if (validating) {
            selectRow(0);
            window->modifier()->click();
            window->txtName(0)->setText(tooLong);
            window->valider()->click();
        } else {
            addName(tooLong);
        }
        EXPECT_EQ(names(), QStringList{QStringLiteral("Jeanne")});
    }
    window->txtName(0)->setText(QString(25, QLatin1Char('z')));
    window->valider()->click();
    EXPECT_EQ(names(), QStringList{QString(25, QLatin1Char('z'))});
}

TEST_F(ManagerWindowTest, SavingGivesTheNameItsExtensionByTheRuleOfTheFiles) {
    const std::pair<const char*, const char*> cases[] = {
        {"classe", "classe.pre"}, {"classe.txt", "classe.pre"}, {"classe.pre", "classe.pre"},
        {"classe.x", "classe.p"}, {"jean.dupont/classe", "jean.dupont/classe.pre"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString typed = QString::fromLatin1(c.first);
        const QString written = QString::fromLatin1(c.second);
        SCOPED_TRACE(c.first);
        const QString folder = tempPath(QStringLiteral("cas%1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/jean.dupont")));
        trigger("mnuCreerListe");
        addName(QStringLiteral("Anna"));
        addName(u("Léo, B"));
        dialogs.expect([&](const ShownBox& box) -> QString {
            EXPECT_EQ(box.kind, ShownBox::Save);
            EXPECT_EQ(box.file.filter, QStringLiteral("Fichiers *.pre|*.pre"));
            EXPECT_EQ(box.file.fileName, QStringLiteral("*.pre"));
            EXPECT_EQ(box.file.defaultExtension, QStringLiteral(".pre"));
            return folder + QLatin1Char('/') + typed;
        });
        window->enregistrer()->click();
        EXPECT_EQ(readBytes(folder + QLatin1Char('/') + written),
                  QByteArray("\"Anna\"\r\n\"L\xe9o, B\"\r\n"));
        EXPECT_TRUE(window->state().workSaved);
        EXPECT_TRUE(window->windowTitle().startsWith(u("Vous pouvez modifier votre liste de prénoms:")));
    }
    // A cancelled dialog writes nothing, not even a file named after the pattern.
    const QString empty = tempPath(QStringLiteral("vide"));
    ASSERT_TRUE(QDir().mkpath(empty));
    trigger("mnuCreerListe");
    addName(QStringLiteral("Anna"));
    dialogs.expectFile(QString());
    expectBox(QStringLiteral("L'enregistrement n'a pu s'effectuer"), QStringLiteral("Erreur"));
    window->enregistrer()->click();
    dialogs.expectFile(empty + QStringLiteral("/*.pre"));
    expectBox(QStringLiteral("L'enregistrement n'a pu s'effectuer"), QStringLiteral("Erreur"));
    window->enregistrer()->click();
    EXPECT_TRUE(QDir(empty).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(window->state().workSaved);
}

TEST_F(ManagerWindowTest, APupilListLoadsWithoutItsEmptyValuesAndPrintsTheWindowsNames) {
    QByteArray bytes = "\"Anna\"\r\n\"\"\r\n\r\n\"L\xe9o\"\r\n";
    for (int i = 3; i <= 27; ++i)
        bytes += "\"Eleve" + QByteArray::number(i) + "\"\r\n";
    writeBytes(tempPath(QStringLiteral("classe.pre")), bytes);
    // The dialog answers "classe": the extension is given before the file is read.
    dialogs.expect([&](const ShownBox& box) -> QString {
        EXPECT_EQ(box.kind, ShownBox::Open);
        EXPECT_EQ(box.file.folder, pim::defaultDataFolder());
        return tempPath(QStringLiteral("classe"));
    });
    trigger("mnuModifierListe");
    ASSERT_EQ(window->model()->count(), 27);
    EXPECT_EQ(names().mid(0, 2), (QStringList{QStringLiteral("Anna"), u("Léo")}));
    EXPECT_FALSE(window->ajouter()->isHidden());
    EXPECT_TRUE(window->txtName(1)->isHidden());
    EXPECT_TRUE(window->state().workSaved);

    trigger("mnuImprimer");
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Page 1/2")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("classe.pre")));
    const qsizetype pageBreak = lines.indexOf(QStringLiteral("\f"));
    ASSERT_GT(pageBreak, 0);
    EXPECT_TRUE(lines[pageBreak - 2].endsWith(QStringLiteral(" 26 - Eleve26")));
    EXPECT_TRUE(lines[pageBreak + 1].startsWith(QStringLiteral("Page 2/2")));
    EXPECT_TRUE(lines[pageBreak + 8].endsWith(QStringLiteral(" 27 - Eleve27")));

    // A missing list: "Fichier introuvable", and the window goes back to its start.
    dialogs.expectFile(tempPath(QStringLiteral("absente.pre")));
    expectBox(QStringLiteral("Fichier introuvable"), QStringLiteral("Ouvrir"));
    trigger("mnuModifierListe");
    EXPECT_TRUE(window->lstmots()->isHidden());
    EXPECT_FALSE(window->action(QStringLiteral("mnuImprimer"))->isEnabled());
}

TEST_F(ManagerWindowTest, CreateAllWritesNineteenFilesWithTheirInitialLevels) {
    writeBytes(tempPath(QStringLiteral("classe.pre")), "\"Anna\"\r\n\"L\xe9o\"\r\n\"Zo\xe9, M\"\r\n");
    startCreation(true, tempPath(QStringLiteral("classe.pre")));
    EXPECT_EQ(window->windowTitle(), u("Choisir le logiciel concerné"));
    CreationWindow* cw = window->creationWindow();
    EXPECT_EQ(cw->windowTitle(), u("Création des fichiers d'évaluations : Choisir vos paramètres"));
    EXPECT_EQ(cw->quantityField()->text(), QStringLiteral("2"));
    EXPECT_EQ(cw->nameField()->text(), QStringLiteral("eval"));

    // A quantity outside 2 to 6 keeps the window open.
    cw->quantityField()->setText(QStringLiteral("7"));
    expectBox(u("Vous devez choisir une quantité de départ entre 2 et 6"),
              u("Erreur paramètrage logiciels Pomiro, Grimpeau et Tassino"));
    cw->okButton()->click();
    ASSERT_NE(window->creationWindow(), nullptr);

    // Names that cannot stand before each program's extension ("cm.1" would give "cm.p" for all of
    // them) are refused; the window stays open with the name field emptied.
    cw->quantityField()->setText(QStringLiteral("4"));
    for (const char* bad : {"cm.1", "a/b", "x:y"}) {
        cw->nameField()->setText(QString::fromLatin1(bad));
        expectBox(u("Ressaisissez le nom que vous donnez à votre fichier"), QStringLiteral("Erreur"));
        cw->okButton()->click();
        ASSERT_NE(window->creationWindow(), nullptr) << bad;
        EXPECT_TRUE(cw->nameField()->text().isEmpty()) << bad;
    }
    cw->nameField()->setText(QStringLiteral("eval"));

    QStringList titles;
    for (int i = 0; i < 19; ++i)
        dialogs.expect([&](const ShownBox& box) -> QString {
            EXPECT_EQ(box.kind, ShownBox::Save);
            EXPECT_EQ(box.file.fileName, QStringLiteral("eval"));
            titles << box.text;
            return tempPath(QStringLiteral("eval"));
        });
    expectBox(u("Tous vos fichiers d'évaluation sont créés"), QStringLiteral("Information"));
    cw->quantityField()->setText(QStringLiteral("4"));
    cw->okButton()->click();

    const std::pair<const char*, const char*> expected[] = {
        {".pmd", "4"}, {".pmx", "4"}, {".vrm", "1"}, {".fld", "1"}, {".grm", "4"}, {".rto", "1"}, {".grb", "1"},
        {".sil", "1"}, {".tbn", "2"}, {".kpl", "1"}, {".pvl", "1"}, {".gtl", "1"}, {".tui", "1"}, {".rsn", "1"},
        {".mrl", "1"}, {".crb", "0"}, {".prl", "1"}, {".trv", "1"}, {".tas", "4"},
    };
    QStringList expectedFiles{QStringLiteral("classe.pre")};
    for (const auto& [ext, level] : expected) {
        SCOPED_TRACE(ext);
        const QString file = QStringLiteral("eval") + QString::fromLatin1(ext);
        expectedFiles << file;
        const QByteArray l(level);
        EXPECT_EQ(readBytes(tempPath(file)),
                  "\"Anna\"," + l + ",0,0,0\r\n\"L\xe9o\"," + l + ",0,0,0\r\n\"Zo\xe9, M\"," + l + ",0,0,0\r\n");
    }
    QStringList listed = QDir(tempPath(QString())).entryList(QDir::Files);
    expectedFiles.sort();
    listed.sort();
    EXPECT_EQ(listed, expectedFiles);
    ASSERT_EQ(titles.size(), 19);
    EXPECT_EQ(titles[0], u("Enregistrer votre fichier d'évaluation: Pomiro/ Dénombrer"));
    EXPECT_EQ(titles[1], u("Enregistrer votre fichier d'évaluation: Pomiro: Chiffres/Pomiro: désordre"));
    EXPECT_EQ(titles[18], u("Enregistrer votre fichier d'évaluation: Tassino"));
    EXPECT_EQ(window->state().startingQuantity, 4);
    EXPECT_EQ(window->state().baseFileName, QStringLiteral("eval"));
    EXPECT_EQ(window->state().step, CreationStep::None);
    EXPECT_TRUE(window->programFrame()->isHidden());
}

TEST_F(ManagerWindowTest, CancellingTheCreationWindowWritesNothing) {
    writeBytes(tempPath(QStringLiteral("classe.pre")), "\"Anna\"\r\n");
    startCreation(false, tempPath(QStringLiteral("classe.pre")), 9);
    window->creationWindow()->cancelButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(window->creationWindow(), nullptr);
    EXPECT_EQ(QDir(tempPath(QString())).entryList(QDir::Files), QStringList{QStringLiteral("classe.pre")});
}

TEST_F(ManagerWindowTest, AGribelFileMadeByTheManagerIsReadByAnActivityAndFindsThePupil) {
    writeBytes(tempPath(QStringLiteral("classe.pre")), "\"Anna\"\r\n\"L\xe9o\"\r\n");
    startCreation(false, tempPath(QStringLiteral("classe.pre")), 7);
    dialogs.expect([&](const ShownBox& box) -> QString {
        EXPECT_EQ(box.file.filter, QStringLiteral("Fichiers *.grb|*.grb"));
        EXPECT_EQ(box.file.defaultExtension, QStringLiteral(".grb"));
        return tempPath(QStringLiteral("tris"));
    });
    // Creating one file shows no final message.
    window->creationWindow()->okButton()->click();
    const QString path = tempPath(QStringLiteral("tris.grb"));
    EXPECT_EQ(readBytes(path), QByteArray("\"Anna\",1,0,0,0\r\n\"L\xe9o\",1,0,0,0\r\n"));

    ASSERT_TRUE(pim::readPupilTable(path));
    EXPECT_TRUE(pim::findPupil(u("léo")));
    EXPECT_EQ(pim::app().pupils.current()->name, u("Léo"));
    EXPECT_EQ(pim::app().pupils.current()->level, 1);
    EXPECT_FALSE(pim::findPupil(QStringLiteral("zoe")));
}

TEST_F(ManagerWindowTest, SavingAModifiedFileOffersThatFileAndNotTheCreationName) {
    // A creation leaves "eval" as the name offered for evaluation files.
    writeBytes(tempPath(QStringLiteral("classe.pre")), "\"Anna\"\r\n");
    startCreation(false, tempPath(QStringLiteral("classe.pre")), 7);
    dialogs.expectFile(tempPath(QStringLiteral("eval")));
    window->creationWindow()->okButton()->click();
    const QByteArray created("\"Anna\",1,0,0,0\r\n");
    ASSERT_EQ(readBytes(tempPath(QStringLiteral("eval.grb"))), created);

    // Another class's file is modified: its own name is offered when saving, so that confirming the
    // dialog writes it back instead of replacing eval.grb.
    const QString other = tempPath(QStringLiteral("cm1.grb"));
    writeBytes(other, "\"Paul\",2,5,3,1\r\n");
    openEvaluation(7, other);
    ASSERT_EQ(names(), QStringList{QStringLiteral("Paul")});
    addName(QStringLiteral("Marc"));
    QString offered;
    dialogs.expect([&](const ShownBox& box) -> QString {
        offered = box.file.fileName;
        return box.file.fileName;
    });
    window->enregistrer()->click();
    EXPECT_EQ(offered, QDir::toNativeSeparators(other));
    EXPECT_EQ(readBytes(other), QByteArray("\"Paul\",2,5,3,1\r\n\"Marc\",1,0,0,0\r\n"));
    EXPECT_EQ(readBytes(tempPath(QStringLiteral("eval.grb"))), created);
}

TEST_F(ManagerWindowTest, APerlinoLevelIsCheckedAgainstTheLevelsPerlinoPlaysAndARaisonaLevelIsNot) {
    writeBytes(tempPath(QStringLiteral("eval.prl")), "\"Anna\",5,3,2,1\r\n");
    openEvaluation(17, tempPath(QStringLiteral("eval.prl")));
    ASSERT_EQ(names(), QStringList{QStringLiteral("Anna")});
    EXPECT_FALSE(window->txtName(1)->isHidden());
    selectRow(0);
    window->modifier()->click();
    EXPECT_EQ(window->txtName(1)->text(), QStringLiteral("5"));
    EXPECT_EQ(window->txtName(4)->text(), QStringLiteral("1"));
    // Perlino records levels 1 to 22: a level it wrote itself is never refused here.
    window->txtName(1)->setText(QStringLiteral("23"));
    expectBox(QStringLiteral("Niveau mini: 1\nNiveau maxi: 22"), QStringLiteral("Erreur"));
    window->valider()->click();
    EXPECT_EQ(beeper.runs(), std::vector<int>{2});
    EXPECT_EQ(value(0, 0), QStringLiteral("5"));
    window->txtName(1)->setText(QStringLiteral("13"));
    window->valider()->click();
    EXPECT_EQ(value(0, 0), QStringLiteral("13"));

    dialogs.expectFile(tempPath(QStringLiteral("eval")));
    trigger("mnuEnregistrer");
    EXPECT_EQ(readBytes(tempPath(QStringLiteral("eval.prl"))), QByteArray("\"Anna\",13,3,2,1\r\n"));

    // A pupil added to the file gets level 1, which is accepted when the teacher changes the score.
    addName(QStringLiteral("Zoé"));
    selectRow(1);
    window->modifier()->click();
    EXPECT_EQ(window->txtName(1)->text(), QStringLiteral("1"));
    window->txtName(2)->setText(QStringLiteral("8"));
    window->valider()->click();
    EXPECT_EQ(value(1, 1), QStringLiteral("8"));

    writeBytes(tempPath(QStringLiteral("eval.rsn")), "\"Anna\",3,0,0,0\r\n");
    openEvaluation(14, tempPath(QStringLiteral("eval.rsn")));
    for (const char* level : {"0", "99", "-4"}) {
        selectRow(0);
        window->modifier()->click();
        window->txtName(1)->setText(QString::fromLatin1(level));
        window->valider()->click();
        EXPECT_EQ(value(0, 0), QString::fromLatin1(level));
    }
    // An empty value field is named in the refusal.
    selectRow(0);
    window->modifier()->click();
    window->txtName(3)->clear();
    expectBox(QStringLiteral("Indiquer le nombre de passages"), QStringLiteral("Erreur"));
    window->valider()->click();
}

TEST_F(ManagerWindowTest, ARecordWithAnEmptyNameIsDroppedOnReadAndAbsentWhenSaved) {
    writeBytes(tempPath(QStringLiteral("classe.grb")), "\"Anna\",3,8,2,1\r\n\"\",1,0,0,0\r\n\"L\xe9o\",2,1,1,0\r\n");
    openEvaluation(7, tempPath(QStringLiteral("classe.grb")));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Anna"), u("Léo")}));
    EXPECT_EQ(window->countDisplay()->text(), QStringLiteral("2"));

    // A pupil added to an evaluation file gets the program's level for added pupils and zeros.
    addName(QStringLiteral("Zoé"));
    EXPECT_EQ(value(2, 0), QStringLiteral("1"));
    EXPECT_EQ(value(2, 3), QStringLiteral("0"));
    // And a removed one is gone with its values.
    selectRow(0);
    window->supprimer()->click();
    EXPECT_FALSE(window->supprimer()->isEnabled());

    dialogs.expectFile(tempPath(QStringLiteral("classe.grb")));
    window->enregistrer()->click();
    EXPECT_EQ(readBytes(tempPath(QStringLiteral("classe.grb"))),
              QByteArray("\"L\xe9o\",2,1,1,0\r\n\"Zo\xe9\",1,0,0,0\r\n"));
    EXPECT_TRUE(window->windowTitle().startsWith(u("Vous pouvez modifier votre fichier d'évaluation:")));
}

TEST_F(ManagerWindowTest, ViewingShowsTheRecordsAndPrintsTheSheet) {
    QByteArray bytes;
    for (int i = 1; i <= 24; ++i)
        bytes += "\"Eleve" + QByteArray::number(i) + "\",2,4,6,1\r\n";
    writeBytes(tempPath(QStringLiteral("eval.tbn")), bytes);
    openEvaluation(9, tempPath(QStringLiteral("eval.tbn")), true);
    EXPECT_FALSE(window->viewHeading()->isHidden());
    EXPECT_TRUE(window->ajouter()->isHidden());
    // One model shown in columns: the name and its four values, under their titles.
    EXPECT_EQ(window->model()->entry(0), (Entry{QStringLiteral("Eleve1"), {"2", "4", "6", "1"}}));
    EXPECT_EQ(window->model()->columnCount(), 5);
    EXPECT_EQ(window->model()->index(0, 3).data().toString(), QStringLiteral("6"));
    EXPECT_FALSE(window->lstmots()->horizontalHeader()->isHidden());
    EXPECT_EQ(window->model()->headerData(4, Qt::Horizontal).toString(), u("Réussites"));
    EXPECT_TRUE(window->windowTitle().startsWith(u("Visualisation votre fichier d'évaluation:")));
    trigger("mnuImprimer");
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Page 1/2")));
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("FICHE D'EVALUATION: Tablino")));
    EXPECT_EQ(lines.count(QStringLiteral("\f")), 1);

    // An unreadable file: "Erreur N°" with its number, title "Ouvrir".
    trigger("mnuVisualiser");
    dialogs.expectFile(tempPath(QStringLiteral("absent.tbn")));
    dialogs.expect([](const ShownBox& box) -> QString {
        EXPECT_TRUE(box.text.startsWith(u("Erreur N°53")));
        EXPECT_EQ(box.title, QStringLiteral("Ouvrir"));
        return QString();
    });
    window->programOk()->click();
    EXPECT_TRUE(window->lstmots()->isHidden());
}

TEST_F(ManagerWindowTest, QuittingAsksToSaveOnlyWhenWorkIsUnsaved) {
    trigger("mnuCreerListe");
    addName(QStringLiteral("Anna"));
    // Yes, then a cancelled save: the manager stays open with its list.
    expectBox(QStringLiteral("Voulez-vous enregistrer votre travail?"), QStringLiteral("ATTENTION"), MessageAnswer::Yes);
    dialogs.expectFile(QString());
    expectBox(QStringLiteral("L'enregistrement n'a pu s'effectuer"), QStringLiteral("Erreur"));
    EXPECT_FALSE(window->quit());
    ASSERT_TRUE(window);
    EXPECT_FALSE(programs.exited());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(names(), QStringList{QStringLiteral("Anna")});

    // After a save, quitting asks nothing.
    dialogs.expectFile(tempPath(QStringLiteral("classe")));
    window->enregistrer()->click();
    EXPECT_EQ(readBytes(tempPath(QStringLiteral("classe.pre"))), QByteArray("\"Anna\"\r\n"));
    const size_t before = dialogs.shown().size();
    EXPECT_FALSE(programs.exited());
    trigger("mnuQuitter");
    EXPECT_EQ(dialogs.shown().size(), before);
    EXPECT_TRUE(programs.exited());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(ManagerWindowTest, QuittingWithUnsavedWorkAndNoEndsWithoutWriting) {
    trigger("mnuCreerListe");
    addName(QStringLiteral("Anna"));
    // Erasing asks first, No being the default; erasing leaves the work unsaved.
    dialogs.expect([](const ShownBox& box) -> QString {
        EXPECT_EQ(box.text, u("Etes-vous sûr(e) de vouloir effacer votre liste?"));
        EXPECT_EQ(box.title, QStringLiteral("ATTENTION!"));
        EXPECT_EQ(box.message.defaultAnswer, MessageAnswer::No);
        return QStringLiteral("Yes");
    });
    trigger("mnuEffacer");
    EXPECT_EQ(window->model()->count(), 0);
    EXPECT_EQ(window->countDisplay()->text(), QStringLiteral("0"));
    expectBox(QStringLiteral("Voulez-vous enregistrer votre travail?"), QStringLiteral("ATTENTION"), MessageAnswer::No);
    EXPECT_TRUE(window->quit());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(QDir(tempPath(QString())).entryList(QDir::Files).isEmpty());
}

TEST_F(ManagerWindowTest, ErasingDuringAModificationLetsTheTeacherGoOn) {
    trigger("mnuCreerListe");
    addName(QStringLiteral("Anna"));
    addName(QStringLiteral("Zoé"));
    selectRow(1);
    window->modifier()->click();
    ASSERT_TRUE(window->valider()->isEnabled());

    // Quitting with the modification pending: "Yes" cannot save a list whose entry is half changed;
    // the teacher is told and the manager stays open with the list.
    expectBox(QStringLiteral("Voulez-vous enregistrer votre travail?"), QStringLiteral("ATTENTION"), MessageAnswer::Yes);
    expectBox(QStringLiteral("Validez d'abord la modification en cours."), QStringLiteral("Erreur"));
    EXPECT_FALSE(window->quit());
    EXPECT_FALSE(programs.exited());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Anna"), u("Zoé")}));

    // Erasing the list ends the modification: names can be added and saved again.
    expectBox(u("Etes-vous sûr(e) de vouloir effacer votre liste?"), QStringLiteral("ATTENTION!"), MessageAnswer::Yes);
    trigger("mnuEffacer");
    EXPECT_FALSE(window->valider()->isEnabled());
    EXPECT_TRUE(window->txtName(0)->text().isEmpty());
    addName(QStringLiteral("Marc"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Marc")});
    ASSERT_TRUE(window->enregistrer()->isEnabled());
    dialogs.expectFile(tempPath(QStringLiteral("classe")));
    window->enregistrer()->click();
    EXPECT_EQ(readBytes(tempPath(QStringLiteral("classe.pre"))), QByteArray("\"Marc\"\r\n"));
}

TEST_F(ManagerWindowTest, TabbingIntoTheListSelectsNothingAndKeepsTheTypedName) {
    trigger("mnuCreerListe");
    addName(QStringLiteral("Anna"));
    addName(QStringLiteral("Zoé"));
    window->txtName(0)->setText(QStringLiteral("Paul"));
    // The list takes the focus from the keyboard: it marks a current entry but selects none.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(window->lstmots(), &focusIn);
    EXPECT_EQ(window->txtName(0)->text(), QStringLiteral("Paul"));
    EXPECT_FALSE(window->supprimer()->isEnabled());
    // Removing without a selected entry only beeps.
    window->supprimer()->setEnabled(true);
    window->supprimer()->click();
    EXPECT_EQ(beeper.beeps(), 1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Anna"), u("Zoé")}));
    // A real selection still enables removing, and removes that entry.
    selectRow(1);
    EXPECT_TRUE(window->supprimer()->isEnabled());
    window->supprimer()->click();
    EXPECT_EQ(names(), QStringList{QStringLiteral("Anna")});
}

TEST_F(ManagerWindowTest, AFileOnlyViewedIsNeverWrittenBackEvenAfterErasing) {
    const QByteArray bytes("\"Anna\",3,8,2,1\r\n");
    writeBytes(tempPath(QStringLiteral("eval.grb")), bytes);
    openEvaluation(7, tempPath(QStringLiteral("eval.grb")), true);
    expectBox(u("Etes-vous sûr(e) de vouloir effacer votre liste?"), QStringLiteral("ATTENTION!"), MessageAnswer::Yes);
    trigger("mnuEffacer");
    EXPECT_EQ(window->model()->count(), 0);
    // No question, no save dialog: the file keeps its records.
    const size_t before = dialogs.shown().size();
    EXPECT_TRUE(window->quit());
    EXPECT_EQ(dialogs.shown().size(), before);
    EXPECT_EQ(readBytes(tempPath(QStringLiteral("eval.grb"))), bytes);
}

TEST_F(ManagerWindowTest, SommaireStartsTheLauncherAndEnds) {
    trigger("mnuSommaire");
    ASSERT_EQ(programs.started().size(), 1u);
    EXPECT_EQ(programs.started()[0].fileName, QStringLiteral("vestibo.exe"));
    EXPECT_EQ(programs.started()[0].mode, pim::WindowMode::Normal);
    EXPECT_EQ(programs.started()[0].installDir, pim::app().installDir);
    EXPECT_TRUE(programs.exited());
}

TEST_F(ManagerWindowTest, TheHelpWindowWalksThroughItsPagesAndPrintsThemEachOnASheet) {
    trigger("mnuInformations");
    ManagerHelpWindow* help = window->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->pageLabel()->text(), QStringLiteral("1/4"));
    const QStringList quoted{u("Taper chaque prénom et le valider en cliquant sur le bouton AJOUTER."),
                             u("Pour CHAQUE logiciel utilisé, vous devez créer un fichier d'évaluation."),
                             u("SANS changer le nom du fichier.")};
    QString all;
    for (int page = 2; page <= 4; ++page) {
        help->suiteButton()->click();
        EXPECT_EQ(help->page(), page);
        EXPECT_EQ(help->pageLabel()->text(), QStringLiteral("%1/4").arg(page));
        all += help->textPage()->texts().join(QLatin1Char('\n'));
    }
    EXPECT_EQ(help->windowTitle(), u("Modifier ses listes ou ses fichiers"));
    EXPECT_TRUE(help->suiteButton()->isHidden());
    for (const QString& q : quoted)
        EXPECT_TRUE(all.contains(q)) << q.toStdString();

    help->action(QStringLiteral("mnuImprimer"))->trigger();
    ASSERT_EQ(printer.documents().size(), 1u);
    const QStringList lines = printer.documents()[0].lines();
    EXPECT_EQ(lines.count(QStringLiteral("\f")), 3);
    EXPECT_EQ(lines.count(lines[0]), 4);   // the manual's title line heads every sheet

    trigger("mnuAPropos");
    EXPECT_EQ(help->windowTitle(), QStringLiteral("A propos..."));
    EXPECT_TRUE(help->pageLabel()->text().isEmpty());
    EXPECT_EQ(help->action(QStringLiteral("mnuQuitter"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// ---- Keys, questions and files shared with the games ----

namespace {
// What a text field does with Ctrl+E under X11's key bindings: it claims the key before the shortcuts
// (ShortcutOverride accepted) and moves the cursor to the end of the line.
class XEndOfLine : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_E || k->modifiers() != Qt::ControlModifier)
            return false;
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        if (auto* field = qobject_cast<QLineEdit*>(watched))
            field->end(false);
        return true;
    }
};
}  // namespace

TEST_F(ManagerWindowTest, CtrlEInATextFieldSavesInsteadOfMovingTheCursor) {
    trigger("mnuCreerListe");
    addName(QStringLiteral("Anna"));
    addName(u("Zoé"));
    selectRow(1);
    window->modifier()->click();
    window->txtName(0)->setText(u("Zoé B"));
    window->valider()->click();
    ASSERT_TRUE(window->action(QStringLiteral("mnuEnregistrer"))->isEnabled());

    // A text field on X11 takes Ctrl+E for itself (end of line) before the menus see it; this stands
    // in for that binding on any platform.
    XEndOfLine binding;
    window->txtName(0)->installEventFilter(&binding);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->txtName(0)->setFocus();
    window->txtName(0)->setText(QStringLiteral("Paul"));
    ASSERT_EQ(QApplication::focusWidget(), window->txtName(0));
    // Ctrl+E opens the save dialog although the name field has the focus; what the teacher types in
    // the dialog is the file's name, not a pupil added to the list.
    dialogs.expect([&](const ShownBox& box) -> QString {
        EXPECT_EQ(box.kind, ShownBox::Save);
        return tempPath(QStringLiteral("classe"));
    });
    QTest::keyClick(window->windowHandle(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(readBytes(tempPath(QStringLiteral("classe.pre"))), QByteArray("\"Anna\"\r\n\"Zo\xe9 B\"\r\n"));
    EXPECT_EQ(window->txtName(0)->text(), QStringLiteral("Paul"));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Anna"), u("Zoé B")}));

    // In a list just opened "&Enregistrer" is disabled: Ctrl+E then does nothing, in the field either.
    dialogs.expectFile(tempPath(QStringLiteral("classe.pre")));
    trigger("mnuModifierListe");
    ASSERT_FALSE(window->action(QStringLiteral("mnuEnregistrer"))->isEnabled());
    window->txtName(0)->setFocus();
    window->txtName(0)->setText(QStringLiteral("Paul"));
    window->txtName(0)->setCursorPosition(0);
    QTest::keyClick(window->windowHandle(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(window->txtName(0)->text(), QStringLiteral("Paul"));
    EXPECT_EQ(window->txtName(0)->cursorPosition(), 0);
}

TEST_F(ManagerWindowTest, EscapeOnTheSaveQuestionCancelsTheQuit) {
    trigger("mnuCreerListe");
    addName(QStringLiteral("Anna"));
    // Escape (or the question's close box) answers Cancel: nothing is written, the manager stays open
    // with the list, and the work is still to be saved.
    dialogs.expectMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(window->quit());
    EXPECT_EQ(dialogs.shown().back().text, QStringLiteral("Voulez-vous enregistrer votre travail?"));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(programs.exited());
    EXPECT_EQ(names(), QStringList{QStringLiteral("Anna")});
    EXPECT_FALSE(window->state().workSaved);

    // The close box of the window asks the same question.
    dialogs.expectMessage(MessageAnswer::Cancel);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(window);
    EXPECT_FALSE(programs.exited());
}

TEST(CancellableQuestions, EscapeAndTheCloseBoxCancelAYesNoQuestion) {
    pim::test::ScriptedDialogs inner;
    CancellableQuestions questions(inner);
    pim::MessageRequest r;
    r.text = QStringLiteral("Voulez-vous enregistrer votre travail?");
    r.title = QStringLiteral("ATTENTION");
    r.icon = pim::MessageIcon::Question;
    r.buttons = pim::MessageButtons::YesNo;
    r.defaultAnswer = MessageAnswer::Yes;
    // Acts on the real box once it shows; a box left open by a failed act is closed after a while.
    auto answer = [&](std::function<void(QMessageBox*)> act) {
        QTimer::singleShot(0, [act] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("Voulez-vous enregistrer votre travail?"));
            act(box);
        });
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->done(QMessageBox::Ok);
        });
        guard.start(5000);
        return questions.message(r);
    };
    EXPECT_EQ(answer([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }), MessageAnswer::Cancel);
    EXPECT_EQ(answer([](QMessageBox* box) { box->close(); }), MessageAnswer::Cancel);
    EXPECT_EQ(answer([](QMessageBox* box) { box->button(QMessageBox::No)->click(); }), MessageAnswer::No);
    EXPECT_EQ(answer([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); }), MessageAnswer::Yes);
    EXPECT_EQ(answer([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }), MessageAnswer::Yes);
    EXPECT_TRUE(inner.shown().empty());

    // Other boxes are the wrapped service's.
    inner.expectMessage(MessageAnswer::Ok);
    EXPECT_EQ(questions.message({QStringLiteral("Fichier introuvable"), QStringLiteral("Ouvrir")}), MessageAnswer::Ok);
    EXPECT_EQ(inner.shown().size(), 1u);
}

namespace {
// Games played on another computer: a process of its own records each game through the activities' own
// save (lock, reread, merge, write, journal). game: {pupil, won, level}.
struct PlayedGame { QString pupil; bool won; double level; };
QString playElsewhere(const QString& path, const std::vector<PlayedGame>& games) {
    const pim::test::ChildResult r = pim::test::runInChild([&]() -> QString {
        pim::initProgram(QStringLiteral("gribel"), QFileInfo(path).absolutePath());
        pim::app().trackingOption = 1;
        pim::app().evalPath = path;
        for (const PlayedGame& g : games) {
            if (!pim::readPupilTable(path) || !pim::findPupil(g.pupil))
                return QStringLiteral("no ") + g.pupil;
            if (!pim::recordGame(g.won, g.won ? 8 : 3, g.level))
                return QStringLiteral("not saved: ") + g.pupil;
        }
        return {};
    });
    return r.ok() ? r.text : QStringLiteral("child failed");
}
}  // namespace

TEST_F(ManagerWindowTest, TheTeachersEditsGoOverTheGamesSavedMeanwhileAndOnlyAClashIsAsked) {
    const QString path = tempPath(QStringLiteral("classe.grb"));
    writeBytes(path, "\"Anna\",3,8,2,1\r\n\"L\xe9o\",2,1,1,0\r\n\"Zo\xe9\",1,0,0,0\r\n");
    openEvaluation(7, path);
    // The teacher adds Marc, renames Zoé as the help advises for two Zoé, and raises Anna's level.
    addName(QStringLiteral("Marc"));
    selectRow(2);
    window->modifier()->click();
    window->txtName(0)->setText(u("Zoé M"));
    window->valider()->click();
    selectRow(0);
    window->modifier()->click();
    window->txtName(1)->setText(QStringLiteral("5"));
    window->valider()->click();
    // Meanwhile Léo and Zoé play on another computer.
    ASSERT_EQ(playElsewhere(path, {{u("Léo"), true, 3}, {u("Zoé"), false, 1}}), QString());

    // Saving asks nothing: the teacher's changes go over the games.
    dialogs.expectFile(path);
    window->enregistrer()->click();
    const std::vector<pim::EvalRecord> expected = {{QStringLiteral("Anna"), 5, 8, 2, 1},
                                                   {u("Léo"), 3, 8, 2, 1},
                                                   {u("Zoé M"), 1, 3, 1, 0},
                                                   {QStringLiteral("Marc"), 1, 0, 0, 0}};
    EXPECT_EQ(pim::readEvaluationFile(path).records, expected);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Anna"), u("Léo"), u("Zoé M"), QStringLiteral("Marc")}));
    EXPECT_TRUE(window->state().workSaved);
    // The journal follows the rename: Zoé's game is Zoé M's.
    const pim::JournalReadResult journal = pim::readJournal(pim::journalPathFor(path));
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[1].pupil, u("Zoé M"));
    EXPECT_EQ(journal.renames, 1);

    // The teacher and a game change Léo's level: that one value is asked; "No" keeps the game's.
    selectRow(1);
    window->modifier()->click();
    window->txtName(1)->setText(QStringLiteral("6"));
    window->txtName(2)->setText(QStringLiteral("0"));   // and the score, which no game changes now
    window->valider()->click();
    ASSERT_EQ(playElsewhere(path, {{u("Léo"), true, 4}}), QString());
    dialogs.expectFile(path);
    dialogs.expect([](const ShownBox& box) -> QString {
        EXPECT_EQ(box.text, u("« Léo » : le niveau a été changé ici (6) et, depuis l'ouverture du fichier, par un jeu "
                              "ou un autre poste (4).\n\nGarder la valeur saisie ici (6) ?"));
        EXPECT_EQ(box.message.buttons, pim::MessageButtons::YesNo);
        return QStringLiteral("No");
    });
    window->enregistrer()->click();
    EXPECT_EQ(pim::readEvaluationFile(path).records[1], (pim::EvalRecord{u("Léo"), 4, 0, 3, 2}));
    EXPECT_EQ(window->model()->entry(1), (Entry{u("Léo"), {"4", "0", "3", "2"}}));
}

TEST_F(ManagerWindowTest, AFileDamagedOrAListChangedSinceItWasOpenedIsNeverOverwritten) {
    const QString path = tempPath(QStringLiteral("classe.grb"));
    writeBytes(path, "\"Anna\",3,8,2,1\r\n");
    openEvaluation(7, path);
    addName(QStringLiteral("Marc"));
    const QByteArray damaged("\"Anna\",3,8,2\r\n\"L\xe9o");
    writeBytes(path, damaged);
    dialogs.expectFile(path);
    dialogs.expect([](const ShownBox& box) -> QString {
        EXPECT_TRUE(box.text.contains(u("ne peut plus être relu"))) << box.text.toStdString();
        return QString();
    });
    window->enregistrer()->click();
    EXPECT_EQ(readBytes(path), damaged);
    EXPECT_FALSE(window->state().workSaved);

    // A pupil list changed by another computer's manager is not merged: saving says so and offers to
    // read it again.
    const QString changed = u("Ce fichier a été modifié depuis son ouverture, par un jeu ou un autre poste…");
    const QString list = tempPath(QStringLiteral("classe.pre"));
    writeBytes(list, "\"Anna\"\r\n");
    dialogs.expectFile(list);
    trigger("mnuModifierListe");
    addName(QStringLiteral("Paul"));
    writeBytes(list, "\"Anna\"\r\n\"Zo\xe9\"\r\n");
    dialogs.expectFile(list);
    dialogs.expect([&](const ShownBox& box) -> QString {
        EXPECT_TRUE(box.text.startsWith(changed));
        return QStringLiteral("No");
    });
    window->enregistrer()->click();
    EXPECT_EQ(readBytes(list), QByteArray("\"Anna\"\r\n\"Zo\xe9\"\r\n"));
}

TEST_F(ManagerWindowTest, AHandMadeNameWithAQuoteInsideIsReadCutAndTheTeacherToldWhichLine) {
    const QString path = tempPath(QStringLiteral("classe.grb"));
    writeBytes(path, "\"Anna\",3,8,2,1\r\n\"Lou \"Loulou\" B\",2,1,1,0\r\n");
    trigger("mnuModifierEval");
    window->programOption(7)->click();
    dialogs.expectFile(path);
    dialogs.expect([](const ShownBox& box) -> QString {
        EXPECT_TRUE(box.text.contains(u("Ligne 2 : le prénom est lu « Lou  », coupé au guillemet qu'il contient.")))
            << box.text.toStdString();
        return QString();
    });
    window->programOk()->click();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Anna"), QStringLiteral("Lou ")}));
    EXPECT_EQ(window->model()->entry(1).values[0], QStringLiteral("2"));
}

TEST_F(ManagerWindowTest, ASaveWaitsForTheLockAGameHoldsBesideTheFile) {
    const QString path = tempPath(QStringLiteral("classe.grb"));
    writeBytes(path, "\"Anna\",3,8,2,1\r\n");
    openEvaluation(7, path);
    addName(QStringLiteral("Marc"));

    // A game is saving the same file: it holds the lock for a moment.
    std::atomic<bool> held{false};
    std::thread game([&] {
        pim::ClassFileLock lock(path);
        ASSERT_TRUE(lock.lock());
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    while (!held)
        std::this_thread::yield();
    QElapsedTimer clock;
    clock.start();
    dialogs.expectFile(path);
    window->enregistrer()->click();
    const qint64 waited = clock.elapsed();
    game.join();
    EXPECT_GE(waited, 300);
    EXPECT_EQ(readBytes(path), QByteArray("\"Anna\",3,8,2,1\r\n\"Marc\",1,0,0,0\r\n"));
    EXPECT_FALSE(QFileInfo::exists(pim::ClassFileLock::lockPath(path)));
}

TEST_F(ManagerWindowTest, NoFileAnActivityCannotReadIsMadeAndALongListIsToldAtOnce) {
    auto lines = [](const char* format, int count) {
        QByteArray bytes;
        for (int i = 1; i <= count; ++i)
            bytes += QByteArray(format).replace("%1", QByteArray::number(i));
        return bytes;
    };
    const QString list = tempPath(QStringLiteral("classe.pre"));
    writeBytes(list, lines("\"Eleve%1\"\r\n", 37));
    // Opening a list of 37 names says at once that an activity follows 36 pupils at most; the list
    // opens so that names can be removed.
    dialogs.expectFile(list);
    dialogs.expect([](const ShownBox& box) -> QString {
        EXPECT_TRUE(box.text.startsWith(u("Cette liste compte 37 prénoms"))) << box.text.toStdString();
        EXPECT_EQ(box.title, QStringLiteral("Attention"));
        return QString();
    });
    trigger("mnuModifierListe");
    EXPECT_EQ(window->model()->count(), 37);
    EXPECT_FALSE(window->ajouter()->isHidden());

    // No evaluation file is created from it: the creation stops before its parameters are asked.
    dialogs.expectFile(list);
    dialogs.expect([](const ShownBox& box) -> QString {
        EXPECT_TRUE(box.text.startsWith(u("Cette liste compte 37 prénoms")));
        EXPECT_TRUE(box.text.contains(u("Aucun fichier d'évaluation")));
        return QString();
    });
    trigger("mnuCreerTous");
    EXPECT_EQ(window->creationWindow(), nullptr);
    EXPECT_TRUE(window->programFrame()->isHidden());
    EXPECT_EQ(QDir(tempPath(QString())).entryList(QDir::Files), QStringList{QStringLiteral("classe.pre")});

    // A list of 36, what an activity reads, is opened without a word.
    writeBytes(list, lines("\"Eleve%1\"\r\n", 36));
    dialogs.expectFile(list);
    trigger("mnuModifierListe");
    EXPECT_EQ(window->model()->count(), 36);

    // An evaluation file of 37 pupils opens with the same warning and is not saved until it is short
    // enough again.
    const QString path = tempPath(QStringLiteral("cm.grb"));
    const QByteArray bytes = lines("\"Eleve%1\",1,0,0,0\r\n", 37);
    writeBytes(path, bytes);
    trigger("mnuModifierEval");
    window->programOption(7)->click();
    dialogs.expectFile(path);
    dialogs.expect([](const ShownBox& box) -> QString {
        EXPECT_TRUE(box.text.startsWith(u("Ce fichier compte 37 élèves"))) << box.text.toStdString();
        return QString();
    });
    window->programOk()->click();
    ASSERT_EQ(window->model()->count(), 37);
    selectRow(0);
    window->modifier()->click();
    window->txtName(2)->setText(QStringLiteral("5"));
    window->valider()->click();
    dialogs.expectFile(path);
    dialogs.expect([](const ShownBox& box) -> QString {
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("L'enregistrement n'a pu s'effectuer")));
        EXPECT_TRUE(box.text.contains(u("37 élèves"))) << box.text.toStdString();
        EXPECT_EQ(box.title, QStringLiteral("Erreur"));
        return QString();
    });
    window->enregistrer()->click();
    EXPECT_EQ(readBytes(path), bytes);
    EXPECT_FALSE(window->state().workSaved);
    selectRow(36);
    window->supprimer()->click();
    dialogs.expectFile(path);
    window->enregistrer()->click();
    EXPECT_EQ(readBytes(path), "\"Eleve1\",1,5,0,0\r\n" + lines("\"Eleve%1\",1,0,0,0\r\n", 36).mid(18));
}

TEST_F(ManagerWindowTest, CreateAllGoesOnWithTheNextProgramWhenOneFileCannotBeWritten) {
    writeBytes(tempPath(QStringLiteral("classe.pre")), "\"Anna\"\r\n");
    startCreation(true, tempPath(QStringLiteral("classe.pre")));
    // Gribel's file cannot be written: a folder already stands under its name.
    ASSERT_TRUE(QDir().mkpath(tempPath(QStringLiteral("eval.grb"))));
    for (int i = 0; i < 19; ++i) {
        dialogs.expectFile(tempPath(QStringLiteral("eval")));
        if (i == 6)   // the seventh program of the order is Gribel
            dialogs.expect([](const ShownBox& box) -> QString {
                EXPECT_TRUE(box.text.startsWith(QStringLiteral("L'enregistrement n'a pu s'effectuer")));
                return QString();
            });
    }
    dialogs.expect([](const ShownBox& box) -> QString {
        // Gribel's file goes by its sheet's title; only it failed.
        EXPECT_EQ(box.text, u("Les fichiers d'évaluation sont créés, sauf ceux de :\nAtelier de tris"));
        return QString();
    });
    window->creationWindow()->okButton()->click();
    // The eighteen others were written, the last of the order included.
    EXPECT_EQ(QDir(tempPath(QString())).entryList(QDir::Files).size(), 19);
    EXPECT_EQ(readBytes(tempPath(QStringLiteral("eval.tas"))), QByteArray("\"Anna\",2,0,0,0\r\n"));
}

TEST_F(ManagerWindowTest, CreateAllWhereNothingCanBeWrittenSaysSoOnceWithTheReason) {
    writeBytes(tempPath(QStringLiteral("classe.pre")), "\"Anna\"\r\n");
    startCreation(true, tempPath(QStringLiteral("classe.pre")));
    // A folder that is not there (a USB stick pulled out, a network folder gone): every file fails.
    const QString nowhere = tempPath(QStringLiteral("cle-retiree/eval"));
    QString reason;
    for (int i = 0; i < 19; ++i) {
        dialogs.expectFile(nowhere);
        dialogs.expect([&](const ShownBox& box) -> QString {
            EXPECT_TRUE(box.text.startsWith(QStringLiteral("L'enregistrement n'a pu s'effectuer\n\n")));
            reason = box.text.mid(box.text.indexOf(QStringLiteral("\n\n")) + 2);
            return QString();
        });
    }
    dialogs.expect([&](const ShownBox& box) -> QString {
        EXPECT_EQ(box.title, QStringLiteral("Information"));
        // Said once, with why, and not as nineteen exceptions.
        EXPECT_EQ(box.text, u("Aucun fichier d'évaluation n'a pu être créé.\n\n") + reason);
        EXPECT_TRUE(reason.contains(QStringLiteral("cle-retiree"))) << reason.toStdString();
        return QString();
    });
    window->creationWindow()->okButton()->click();
    EXPECT_EQ(QDir(tempPath(QString())).entryList(QDir::Files), QStringList{QStringLiteral("classe.pre")});
}

namespace {
// A computer without a printer: every document becomes a PDF file in the user's folder of prints.
class PdfPrinter : public pim::PrinterService {
public:
    bool print(const pim::PrintDocument&) override {
        QDir().mkpath(printsFolder());
        QFile f(printsFolder() + QStringLiteral("/suivelo-%1.pdf").arg(++m_count));
        return f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") > 0;
    }
private:
    int m_count = 0;
};
}  // namespace

TEST_F(ManagerWindowTest, APrintWithoutPrinterTellsWhereThePdfWentAndTheMenuShowsTheFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    struct RestoreHome {
        QByteArray value;
        ~RestoreHome() { qputenv("HOME", value); }
    } restore{oldHome};
    ASSERT_TRUE(printsFolder().startsWith(home.path()));

    PdfPrinter pdf;
    pim::Services s;
    s.printer = &pdf;
    pim::installServices(s);
    writeBytes(tempPath(QStringLiteral("classe.pre")), "\"Anna\"\r\n");
    dialogs.expectFile(tempPath(QStringLiteral("classe.pre")));
    trigger("mnuModifierListe");
    auto expectNotice = [&](const QString& file) {
        dialogs.expect([&, file](const ShownBox& box) -> QString {
            EXPECT_EQ(box.title, QStringLiteral("Impression"));
            EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(printsFolder()))) << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(QStringLiteral("« ") + file + QStringLiteral(" »")));
            return QString();
        });
    };
    expectNotice(QStringLiteral("suivelo-1.pdf"));
    trigger("mnuImprimer");
    // The guide's printing says the same.
    trigger("mnuInformations");
    expectNotice(QStringLiteral("suivelo-2.pdf"));
    window->helpWindow()->action(QStringLiteral("mnuImprimer"))->trigger();

    // Printed on paper, nothing to say.
    pim::installServices({nullptr, nullptr, &printer, nullptr, nullptr, nullptr});
    trigger("mnuImprimer");
    EXPECT_EQ(printer.documents().size(), 1u);

    // The Fichier menu shows the folder, or says where it is when it cannot be shown.
    QString opened;
    window->setFolderOpener([&](const QString& folder) {
        opened = folder;
        return true;
    });
    trigger("mnuImpressions");
    EXPECT_EQ(opened, printsFolder());
    EXPECT_TRUE(QFileInfo(opened).isDir());
    window->setFolderOpener([](const QString&) { return false; });
    dialogs.expect([&](const ShownBox& box) -> QString {
        EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(printsFolder())));
        return QString();
    });
    trigger("mnuImpressions");
}

TEST(Installation, TheBeepOfTheManagersRefusalsIsInstalled) {
    // The manager plays no sound of its own: only the beeps of its refusals ("35 noms maximum!",
    // "Ecrire un prénom"), a tone at the top of the installation folder.
    EXPECT_TRUE(pim::test::missingInstalledFiles({QStringLiteral("bip.wav")}).isEmpty());
}
