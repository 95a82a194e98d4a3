// The manager's files: pupil lists and evaluation files opened, created, saved and printed; the
// creation of evaluation files program by program; leaving the manager.
#include "managerwindow.h"

#include "journal.h"
#include "programs.h"
#include "overviewwindow.h"

#include "appstate.h"
#include "ecran.h"
#include "filenames.h"
#include "helpwindow.h"
#include "units.h"
#include "widgets.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace suivelo {

using pim::MessageAnswer;
using pim::MessageButtons;
using pim::MessageIcon;

namespace {

// Extension of pupil list files. It is the default for chosenFile when a list is opened or saved,
// and prepareDialog offers it as "*.pre" rather than any base file name.
const QString kPupilExtension = QStringLiteral(".pre");

// Paths are shown to the teacher, in captions and as the printed file name, with the platform's
// separators; the state keeps the unconverted path for reading and writing.
QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// Shown for any pupil list that could not be read, including a dialog closed without a choice,
// since that reaches loadPupilList as an empty optional.
void fileNotFound() {
    pim::messageBox(QStringLiteral("Fichier introuvable"), QStringLiteral("Ouvrir"));
}

}  // namespace


// ---- Pupil lists ----

void ManagerWindow::createList() {
    // The kind and step are set before reset and before the editing controls are shown. Printing
    // stays off until a dialog is prepared, because the new list is empty.
    m_state.kind = DocumentKind::PupilList;
    m_state.step = CreationStep::None;
    m_state.viewing = false;
    m_frame->hide();
    reset();
    m_menuPrint->setEnabled(false);
    setCaption(QStringLiteral("Vous pouvez créer votre nouvelle liste de prénoms"));
    m_txt[0]->setEnabled(true);
    showEditingControls();
}

void ManagerWindow::openList() {
    m_state.kind = DocumentKind::PupilList;
    m_frame->hide();
    reset();
    m_state.step = CreationStep::None;
    m_state.viewing = false;
    m_state.evalPath.clear();
    // prepareDialog enables printing here (the step is None) and replaces evalPath with the base
    // file name.
    const pim::FileRequest request = prepareDialog(QStringLiteral("Ouvrir une liste de prénoms"));
    const QString chosen = pim::services().dialogs->openFile(request);
    // The editing controls appear only when the list was read; a failed read has already reset the
    // window.
    if (loadPupilList(pim::chosenFile(chosen, kPupilExtension)))
        showEditingControls();
}

bool ManagerWindow::loadPupilList(const std::optional<QString>& path) {
    // A cancelled dialog gives a default result, whose ok is false, so it takes the not-found path
    // below.
    const PupilListReadResult r = path ? readManagerPupilList(*path) : PupilListReadResult{};
    if (!r.ok) {
        fileNotFound();
        setCaption(QString());
        reset();
        return false;
    }
    const bool choosing = m_state.step == CreationStep::Choosing;
    // While a list is chosen as the source of evaluation files, a list of more than 36 names is
    // refused outright: 37 names would give files that no activity reads whole.
    if (choosing && r.names.size() > kActivityMaxRecords) {
        // The activities could not read the files made from it: none is made.
        pim::messageBox(QString::fromUtf8("Cette liste compte %1 prénoms : une activité ne peut pas suivre plus de "
                                          "%2 élèves. Aucun fichier d'évaluation ne peut être créé à partir de "
                                          "cette liste.\n\nRetirez des prénoms de la liste (menu Gestion des "
                                          "listes de prénoms), ou partagez-la en deux, puis recommencez.")
                            .arg(r.names.size())
                            .arg(kActivityMaxRecords),
                        QStringLiteral("Création d'un fichier évaluation."), MessageIcon::Warning);
        setCaption(QString());
        reset();
        return false;
    }
    // r.ok is true only when a path was given, so dereferencing path here is sound.
    m_state.pupilListPath = *path;
    m_state.dialogFileName = native(*path);
    // The digest of the list as read; saveClassFile compares it with the file on disk before
    // writing the list back, and a list changed meanwhile is not overwritten.
    m_state.mark = FileMark{*path, r.digest};
    std::vector<Entry> entries;
    for (const QString& name : r.names)
        entries.push_back(Entry{name, {}});
    m_updating = true;
    // A pupil list holds names only, so the value columns are hidden and each entry gets empty
    // values.
    m_model->setValuesShown(false);
    m_model->setEntries(std::move(entries));
    m_updating = false;
    updateCount();
    // During creation the caption asks for the program next; otherwise it names the list now open
    // for editing.
    if (choosing)
        setCaption(QStringLiteral("Choisir le logiciel concerné"));
    else
        setCaption(QStringLiteral("Vous pouvez modifier votre liste de prénoms: ") + native(*path));
    // Outside creation an over-long list still opens, so the teacher can trim it here; only a
    // warning is given.
    if (!choosing && r.names.size() > kActivityMaxRecords)
        pim::messageBox(QString::fromUtf8("Cette liste compte %1 prénoms : une activité ne peut pas suivre plus de "
                                          "%2 élèves. Retirez des prénoms, ou partagez la liste en deux, avant "
                                          "d'en créer les fichiers d'évaluation.")
                            .arg(r.names.size())
                            .arg(kActivityMaxRecords),
                        QStringLiteral("Attention"), MessageIcon::Warning);
    return true;
}

// ---- Editing ----

QString ManagerWindow::dialogExtension() const {
    // While the source pupil list is being chosen, dialogs use ".pre" even though the kind is
    // already an evaluation file. Once the step leaves Choosing, the chosen program's extension
    // applies, for example ".pmd".
    if (!evaluation() || m_state.step == CreationStep::Choosing)
        return kPupilExtension;
    return program(m_state.programIndex).extension;
}

pim::FileRequest ManagerWindow::prepareDialog(const QString& title) {
    // A dialog prepared to choose the source list leaves printing as it is; any other dialog
    // enables it.
    const bool choosingList = m_state.step == CreationStep::Choosing;
    if (!choosingList)
        m_menuPrint->setEnabled(true);
    // evalPath takes the base file name here; a successful read or write later sets it to the real
    // path.
    m_state.evalPath = m_state.baseFileName;
    const QString ext = dialogExtension();
    pim::FileRequest r;
    r.title = title;
    r.folder = pim::defaultDataFolder();
    r.defaultExtension = ext;
    // The filter pairs a caption with a pattern around a "|", for example "Fichiers *.pmd|*.pmd".
    r.filter = QStringLiteral("Fichiers *") + ext + QStringLiteral("|*") + ext;
    // Pupil lists, and evaluation files with no base name, are offered as "*" plus the extension;
    // otherwise the base name given in the creation window is proposed.
    r.fileName = ext == kPupilExtension || m_state.baseFileName.isEmpty() ? QLatin1Char('*') + ext
                                                                         : m_state.baseFileName;
    return r;
}

void ManagerWindow::failWrite(const QString& reason) {
    // With an empty reason, which is the case of a dialog closed without a name, the bare message
    // is shown; otherwise the reason follows after a blank line.
    QString text = QStringLiteral("L'enregistrement n'a pu s'effectuer");
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    pim::messageBox(text, QStringLiteral("Erreur"));
}

bool ManagerWindow::save() {
    // An entry still being modified is not yet in the model's names or records, so saving now
    // would leave it out.
    if (m_state.modifying) {
        // The entry being modified is not yet in the list: it is validated first.
        pim::Beep(1);
        pim::messageBox(QStringLiteral("Validez d'abord la modification en cours."), QStringLiteral("Erreur"),
                        MessageIcon::Warning);
        m_txt[0]->setFocus();
        return false;
    }
    // Pupil lists go straight to a guarded write. Evaluation files go through writeEvaluation in
    // modification mode, which merges the teacher's edits with changes made on disk.
    if (!evaluation()) {
        const QString chosen =
            pim::services().dialogs->saveFile(prepareDialog(QStringLiteral("Enregistrer votre liste de prénoms")));
        return writePupilList(pim::chosenFile(chosen, kPupilExtension));
    }
    pim::FileRequest request =
        prepareDialog(QStringLiteral("Enregistrer votre fichier d'évaluation: ") + program(m_state.programIndex).sheetTitle);
    // The file being modified is offered under its own name, so that confirming the dialog writes it
    // back rather than over the file of the name given at the last creation.
    if (!m_state.editedEvalPath.isEmpty())
        request.fileName = native(m_state.editedEvalPath);
    const QString chosen = pim::services().dialogs->saveFile(request);
    // whyNot is not given, so every failure has already been shown to the teacher by failWrite.
    if (!writeEvaluation(pim::chosenFile(chosen, dialogExtension()), false))
        return false;
    // The next save proposes the name just written, and not the base name from the last creation.
    m_state.editedEvalPath = m_state.evalPath;
    setCaption(QStringLiteral("Vous pouvez modifier votre fichier d'évaluation: ") + native(m_state.evalPath));
    return true;
}

bool ManagerWindow::writePupilList(const std::optional<QString>& path) {
    // A cancelled save dialog gives no path: the bare failure message is shown and nothing is
    // written.
    if (!path) {
        failWrite();
        return false;
    }
    // The names are copied before the write, and the lambda writes that copy under the class file
    // lock.
    const QStringList names = m_model->names();
    if (!writeGuarded(*path, [&](QString* error) { return pim::writePupilList(*path, names, error); }, nullptr))
        return false;
    m_state.pupilListPath = *path;
    m_state.dialogFileName = native(*path);
    // workSaved lets quit close without asking again.
    m_state.workSaved = true;
    setCaption(QStringLiteral("Vous pouvez modifier votre liste de prénoms: ") + native(*path));
    return true;
}

bool ManagerWindow::writeEvaluation(const std::optional<QString>& path, bool creation, QString* whyNot) {
    // With whyNot the reason is handed back silently to writeLoop, which reports it; without it
    // the teacher is told at once.
    auto fail = [&](const QString& reason) {
        if (whyNot)
            *whyNot = reason;
        else
            failWrite(reason);
        return false;
    };
    if (!path)
        return fail(whyNot ? QString::fromUtf8("Aucun nom de fichier n'a été choisi.") : QString());
    std::vector<pim::EvalRecord> records;
    // A created file gives every name of the list the program's initial level, with score,
    // passages and successes all 0.
    if (creation) {
        for (const QString& name : m_model->names())
            records.push_back({name, double(initialLevel(m_state.programIndex, m_state.startingQuantity)), 0, 0, 0});
    } else {
        records = m_model->records();
    }
    // A file an activity could not read is never made.
    if (records.size() > size_t(kActivityMaxRecords))
        return fail(QString::fromUtf8("Ce fichier compterait %1 élèves : une activité ne peut pas en lire plus de %2. "
                                      "Retirez des élèves avant d'enregistrer.")
                        .arg(records.size())
                        .arg(kActivityMaxRecords));
    if (creation) {
        // A new file is written whole under the guard. Its records become the baseline that later
        // merges and rename journaling compare against.
        if (!writeGuarded(*path, [&](QString* error) { return pim::writeEvaluationFile(*path, records, error); }, whyNot))
            return false;
        m_state.asRead = records;
    } else if (!writeEvaluationMerged(*path, whyNot)) {
        return false;
    }
    m_state.evalPath = *path;
    m_state.dialogFileName = native(*path);
    m_state.workSaved = true;
    return true;
}

// The file is written only while it still matches the mark. Saved moves the mark to the digest
// just written. Failed reports the reason. ChangedOnDisk writes nothing, asks whether to reread
// the file, and returns false in every case, even after a successful reread.
bool ManagerWindow::writeGuarded(const QString& path, const std::function<bool(QString*)>& write, QString* whyNot) {
    const SaveResult r = saveClassFile(path, m_state.mark, write);
    switch (r.outcome) {
    case SaveResult::Saved:
        // The mark now describes the file as this window wrote it, so the next save is compared
        // with that content.
        m_state.mark = FileMark{path, r.digest};
        return true;
    case SaveResult::Failed:
        if (whyNot)
            *whyNot = r.error;
        else
            failWrite(r.error);
        return false;
    case SaveResult::ChangedOnDisk:
        break;
    }
    // A game or another computer wrote the file since it was opened here: writing the window's copy
    // would erase what they wrote. Nothing is written; the teacher may read the file again.
    const MessageAnswer answer = pim::messageBox(
        QString::fromUtf8("Ce fichier a été modifié depuis son ouverture, par un jeu ou un autre poste…\n"
                          "Il n'a pas été enregistré, pour que rien de ce qui y a été écrit ne soit perdu.\n\n"
                          "Voulez-vous le relire maintenant ? Les changements faits ici depuis son ouverture "
                          "seront alors à refaire."),
        QStringLiteral("ATTENTION"), MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No);
    // The reason is filled in whatever the teacher answers, so a creation run still lists why this
    // file was not made.
    if (whyNot)
        *whyNot = QString::fromUtf8("Ce fichier a été modifié depuis son ouverture.");
    if (answer != MessageAnswer::Yes)
        return false;
    // The reread uses the loader of the current kind; when it fails, that loader has already shown
    // its message and reset the window.
    if (evaluation() ? loadEvaluation(path) : loadPupilList(path)) {
        // The window holds the file as it is now: nothing of it is left to save.
        m_state.workSaved = true;
        m_state.modifying = false;
        showEditingControls();
    }
    return false;
}

// Up to five rounds are made. Each round tries a guarded write of the model's records. If the file
// changed on disk, it rereads the file, merges the teacher's edits over it, asks about each
// conflict and moves the baseline and mark to that reading. The next round then retries the write
// against it.
bool ManagerWindow::writeEvaluationMerged(const QString& path, QString* whyNot) {
    // Renames go to the journal only for the file that was read here (not for a copy saved elsewhere).
    const bool sameFile = m_state.mark && m_state.mark->isFor(path);
    // Games may save between the reread and the write: each round merges over the file as it is then.
    for (int round = 0; round < 5; ++round) {
        // The records are read from the model at each round, so after a merge the next round
        // writes the merged entries.
        const std::vector<pim::EvalRecord> records = m_model->records();
        const SaveResult r = saveClassFile(path, m_state.mark, [&](QString* error) {
            return pim::writeEvaluationFile(path, records, error);
        });
        if (r.outcome == SaveResult::Saved) {
            m_state.mark = FileMark{path, r.digest};
            // Journaling happens before asRead is replaced, because journalRenames compares the
            // written names with the names as read.
            if (sameFile)
                journalRenames(path, records);
            // The written records become the new baseline, and the window is refilled with them.
            m_state.asRead = records;
            std::vector<Entry> entries;
            for (const pim::EvalRecord& rec : records)
                entries.push_back(Entry::fromRecord(rec));
            m_updating = true;
            m_model->setEntries(std::move(entries));
            m_updating = false;
            return true;
        }
        if (r.outcome == SaveResult::Failed) {
            if (whyNot)
                *whyNot = r.error;
            else
                failWrite(r.error);
            return false;
        }
        // The file changed since the mark, so it is read again to merge against what is in it now.
        const ManagerReadResult now = readManagerEvaluationFile(path);
        if (!now.ok) {
            const QString why = QString::fromUtf8("Ce fichier a été modifié depuis son ouverture et ne peut plus être "
                                                  "relu : rien n'y a été écrit.\n") + now.error;
            if (whyNot)
                *whyNot = why;
            else
                failWrite(why);
            return false;
        }
        // asRead is the baseline. A value differing from it in the model is a teacher edit; one
        // differing from it in now was written by someone else.
        MergedEdits merged = mergeTeacherEdits(m_state.asRead, records, m_model->origins(), now.records);
        for (const EditConflict& c : merged.conflicts) {
            const QString name = merged.records[size_t(c.row)].name;
            // Each conflict is asked in turn, with "Yes" (keep the value typed here) as the
            // default answer.
            const MessageAnswer keep = pim::messageBox(
                QString::fromUtf8("« %1 » : le %2 a été changé ici (%3) et, depuis l'ouverture du fichier, par un jeu "
                                  "ou un autre poste (%4).\n\nGarder la valeur saisie ici (%3) ?")
                    .arg(name, fieldCaption(c.field), c.mine, c.theirs),
                QStringLiteral("ATTENTION"), MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::Yes);
            // The position of the merged record in the file now. A record added here has -1, so it
            // keeps the teacher's value whatever the answer.
            const int at = merged.origins[size_t(c.row)];
            if (keep == MessageAnswer::No && at >= 0)
                copyField(merged.records[size_t(c.row)], now.records[size_t(at)], c.field);
        }
        // Pupils added on another computer can push the total past the limit; for example 35 here
        // plus 2 added elsewhere makes 37, and nothing is written.
        if (merged.records.size() > size_t(kActivityMaxRecords)) {
            const QString why = QString::fromUtf8("Avec les élèves ajoutés sur un autre poste, ce fichier compterait %1 "
                                                  "élèves : une activité ne peut pas en lire plus de %2. Retirez des "
                                                  "élèves avant d'enregistrer.")
                                    .arg(merged.records.size())
                                    .arg(kActivityMaxRecords);
            if (whyNot)
                *whyNot = why;
            else
                failWrite(why);
            return false;
        }
        // The window now holds the file as it is, with the teacher's changes over it.
        std::vector<Entry> entries;
        for (const pim::EvalRecord& rec : merged.records)
            entries.push_back(Entry::fromRecord(rec));
        m_updating = true;
        // The origins are passed along so that the next merge and the rename journal still map
        // each entry to its place in the file as read.
        m_model->setEntries(std::move(entries), merged.origins);
        m_updating = false;
        updateCount();
        // The baseline and mark move to the file as just read, so the next round's write compares
        // with this reading.
        m_state.asRead = now.records;
        m_state.mark = FileMark{path, now.digest};
    }
    // Reached only after five rounds in which the file changed before each write.
    const QString why = QString::fromUtf8("Ce fichier est sans cesse modifié par des jeux : réessayez dans un instant.");
    if (whyNot)
        *whyNot = why;
    else
        failWrite(why);
    return false;
}

void ManagerWindow::journalRenames(const QString& path, const std::vector<pim::EvalRecord>& written) {
    // The file's suffix, with its dot, is matched without regard to case against each activity's
    // extensions; when several match, the last one found sets the key. A suffix of no activity
    // writes nothing to the journal.
    const QString suffix = QLatin1Char('.') + QFileInfo(path).suffix();
    QString key;
    for (const pim::ProgramInfo& p : pim::allActivities())
        for (const QString& ext : p.extensions)
            if (ext.compare(suffix, Qt::CaseInsensitive) == 0)
                key = p.key;
    if (key.isEmpty())
        return;
    const std::vector<int>& origins = m_model->origins();
    // For example, an entry at origin 2 whose name in asRead is "Léa" and whose written name is
    // "Lea" logs the rename from "Léa" to "Lea". Entries added here (origin -1) and unchanged
    // names are skipped.
    for (size_t i = 0; i < written.size() && i < origins.size(); ++i) {
        const int o = origins[i];
        if (o < 0 || o >= int(m_state.asRead.size()) || m_state.asRead[size_t(o)].name == written[i].name)
            continue;
        QString why;
        const pim::JournalRename rename{QDateTime::currentDateTime(), pim::journalProgramField(key, path),
                                        m_state.asRead[size_t(o)].name, written[i].name};
        // A journal that cannot be written only produces a warning; the save has already succeeded
        // and stays done.
        if (!pim::appendRenameToJournal(pim::journalPathFor(path), rename, &why))
            qWarning("%s", qPrintable(why));
    }
}

void ManagerWindow::print() {
    if (!evaluation()) {
        // The file name shown in the window is printed on the document, with today's date.
        // printForTeacher tells the teacher itself what happened, so its result is not used here.
        printForTeacher(pupilListDocument(m_model->names(), m_state.dialogFileName, QDate::currentDate()));
        return;
    }
    printForTeacher(evaluationSheetDocument(m_state.programIndex, m_model->records(), m_state.dialogFileName,
                                            QDateTime::currentDateTime()));
}

void ManagerWindow::openPrintsFolder() {
    const QString folder = printsFolder();
    // The folder is created first, so that it can be opened even before anything was printed.
    QDir().mkpath(folder);
    // With no opener set, or one that fails, the teacher is shown where the folder is.
    if (!m_openFolder || !m_openFolder(folder))
        pim::messageBox(QString::fromUtf8("Le dossier des impressions n'a pu être ouvert. Il se trouve ici :\n« %1 »")
                            .arg(native(folder)),
                        QStringLiteral("Impression"), MessageIcon::Information);
}

// ---- Leaving ----

void ManagerWindow::sommaire() {
    // The manager starts that program and then ends.
    pim::StartProgram(QStringLiteral("vestibo.exe"), pim::WindowMode::Normal);
    pim::services().programs->exit(0);
}

bool ManagerWindow::quit() {
    // "Yes" saves before leaving and "No" leaves without saving. Any other answer, and any save
    // that fails, keeps the manager open.
    if (!m_state.workSaved) {
        const MessageAnswer a = pim::messageBox(QStringLiteral("Voulez-vous enregistrer votre travail?"),
                                                QStringLiteral("ATTENTION"), MessageIcon::Question,
                                                MessageButtons::YesNo, MessageAnswer::Yes);
        // Escape or the close box of the question cancels the quit: the work stays in the window.
        if (a != MessageAnswer::Yes && a != MessageAnswer::No)
            return false;
        // A save that did not succeed keeps the manager open with the work in the window.
        if (a == MessageAnswer::Yes && !save())
            return false;
    }
    // Set before unloading: closeEvent then skips the question, and the help window's destroyed
    // handler does not bring the manager forward.
    m_closing = true;
    if (m_help)
        m_help->unload();
    unload();
    // The manager ends with its window, whatever other window is left hidden.
    pim::services().programs->exit(0);
    return true;
}

void ManagerWindow::closeEvent(QCloseEvent* e) {
    // A close from the window's close box goes through quit; ignoring the event keeps the window
    // and its work.
    if (!m_closing && !quit()) {
        e->ignore();
        return;
    }
    pim::ShellWindow::closeEvent(e);
}

// ---- Evaluation files ----

void ManagerWindow::showProgramFrame() {
    // Only an existing option of a program offered in the list is checked. For a hidden program
    // the buttons are left as they were.
    if (QRadioButton* opt = m_options[size_t(m_state.programIndex)]; opt && !program(m_state.programIndex).hidden)
        opt->setChecked(true);
    m_frame->show();
    m_frame->raise();
}

void ManagerWindow::startCreation(bool all) {
    m_state.kind = DocumentKind::EvaluationFile;
    // The Choosing step makes the next dialog use ".pre" and makes loadPupilList refuse lists of
    // more than 36 names.
    m_state.step = CreationStep::Choosing;
    m_state.viewing = false;
    m_state.createAll = all;
    m_state.nextProgram = 0;
    m_frame->hide();
    reset();
    setCaption(QStringLiteral("Création d'un fichier évaluation."));
    const QString chosen =
        pim::services().dialogs->openFile(prepareDialog(QStringLiteral("Choisir votre fichier Prénoms")));
    // When the list was not read or was refused, creation stops and the step returns to None.
    if (!loadPupilList(pim::chosenFile(chosen, kPupilExtension))) {
        m_state.step = CreationStep::None;
        reset();
        return;
    }
    // The names read are shown beside the program list.
    m_list->show();
    showProgramFrame();
    // When every file is made, program 0 is taken without the teacher choosing, and nextProgram
    // already points past it for writeLoop.
    if (all) {
        m_state.programIndex = m_state.nextProgram;
        m_state.nextProgram += 1;
        programChosen();
    }
}

void ManagerWindow::modifyEvaluation(bool viewing) {
    m_state.kind = DocumentKind::EvaluationFile;
    // Step None sends programChosen straight to opening an existing file of the chosen program,
    // with no creation window.
    m_state.step = CreationStep::None;
    m_state.viewing = viewing;
    reset();
    showProgramFrame();
}

void ManagerWindow::programCancelled() {
    m_frame->hide();
    m_state.step = CreationStep::None;
    reset();
}

void ManagerWindow::programChosen() {
    // During creation a single creation window is opened. The QPointer stops its callback from
    // reaching a manager that has been destroyed in the meantime.
    if (m_state.step == CreationStep::Choosing) {
        if (m_creation)
            return;   // already open
        m_creation = new CreationWindow(this);
        QPointer<ManagerWindow> self(this);
        m_creation->open([self](const CreationResult& result) {
            if (self)
                self->afterCreationWindow(result);
        });
        return;
    }
    // Outside creation, a result that is not cancelled is built from the current values, so
    // afterCreationWindow opens an existing file.
    afterCreationWindow(CreationResult{false, m_state.startingQuantity, m_state.baseFileName});
}

void ManagerWindow::afterCreationWindow(const CreationResult& result) {
    m_frame->hide();
    // A cancelled creation window leaves the step and the list as they are, so the teacher can
    // choose a program again.
    if (result.cancelled)
        return;   // nothing written; the window stays as it is
    if (m_state.step == CreationStep::None) {
        openExistingEvaluation();
        return;
    }
    m_state.startingQuantity = result.startingQuantity;
    m_state.baseFileName = result.baseFileName;
    writeLoop();
}

void ManagerWindow::writeLoop() {
    // The Writing step makes dialogExtension return the program's extension, and prepareDialog
    // enables printing.
    m_state.step = CreationStep::Writing;
    QStringList failed;
    QStringList reasons;
    int written = 0;
    for (;;) {
        const ProgramEntry& p = program(m_state.programIndex);
        const QString chosen = pim::services().dialogs->saveFile(
            prepareDialog(QStringLiteral("Enregistrer votre fichier d'évaluation: ") + p.sheetTitle));
        const std::optional<QString> path = pim::chosenFile(chosen, p.extension);
        QString reason;
        // The reason is collected instead of shown, so that failures can also be summed up after a
        // run over every program.
        if (writeEvaluation(path, true, &reason)) {
            ++written;
        } else {
            // The teacher hears at once, and may choose another folder for the next file.
            failWrite(path ? reason : QString());
            failed << p.sheetTitle;
            if (!reasons.contains(reason))
                reasons << reason;
        }
        // In a run over every program, nextProgram advances and becomes the program index. The
        // loop ends after writing the file of program 19, once nextProgram has reached
        // kProgramCount - 1.
        if (m_state.createAll && m_state.nextProgram < kProgramCount - 1) {
            m_state.nextProgram += 1;
            m_state.programIndex = m_state.nextProgram;
            continue;
        }
        break;
    }
    // Only a run over every program gets a summary; a single file's failure was already shown
    // above.
    if (m_state.createAll) {
        if (failed.isEmpty())
            pim::messageBox(QStringLiteral("Tous vos fichiers d'évaluation sont créés"), QStringLiteral("Information"),
                            MessageIcon::Warning);
        else if (written == 0)
            pim::messageBox(QString::fromUtf8("Aucun fichier d'évaluation n'a pu être créé.\n\n") +
                                reasons.join(QLatin1Char('\n')),
                            QStringLiteral("Information"), MessageIcon::Warning);
        else
            pim::messageBox(QStringLiteral("Les fichiers d'évaluation sont créés, sauf ceux de :\n") +
                                failed.join(QStringLiteral("\n")),
                            QStringLiteral("Information"), MessageIcon::Warning);
    }
    m_state.step = CreationStep::None;
    reset();
}

void ManagerWindow::openExistingEvaluation() {
    m_state.evalPath.clear();
    const pim::FileRequest request =
        prepareDialog(QStringLiteral("Ouvrir votre fichier d'évaluation: ") + program(m_state.programIndex).sheetTitle);
    // The model is emptied before the dialog, so a cancelled or failed read leaves no list from
    // before.
    m_model->clear();
    const QString chosen = pim::services().dialogs->openFile(request);
    if (!loadEvaluation(pim::chosenFile(chosen, dialogExtension())))
        return;
    if (m_state.viewing)
        showCombinedList();
    else
        showEditingControls();
    const int count = m_model->count();
    // An over-long file still opens. When the teacher is only viewing it, the advice to remove
    // pupils and save is left out.
    if (count > kActivityMaxRecords)
        pim::messageBox(QString::fromUtf8("Ce fichier compte %1 élèves : une activité ne peut pas en lire plus de %2.")
                                .arg(count)
                                .arg(kActivityMaxRecords) +
                            (m_state.viewing ? QString()
                                             : QString::fromUtf8(" Retirez des élèves, puis enregistrez-le.")),
                        QStringLiteral("Attention"), MessageIcon::Warning);
}

bool ManagerWindow::loadEvaluation(const std::optional<QString>& path) {
    // A cancelled dialog reads as a file not found.
    const ManagerReadResult r = readManagerEvaluationFile(path.value_or(QString()));
    if (!r.ok) {
        pim::messageBox(QStringLiteral("Erreur N°%1\n%2").arg(r.errorNumber).arg(r.error), QStringLiteral("Ouvrir"));
        setCaption(QString());
        reset();
        return false;
    }
    m_state.evalPath = *path;
    // A file opened only to view has no edited path, so a later save proposes the base name rather
    // than this file.
    m_state.editedEvalPath = m_state.viewing ? QString() : *path;
    m_state.dialogFileName = native(*path);
    m_state.mark = FileMark{*path, r.digest};
    // The records as read are the baseline for mergeTeacherEdits and for the rename journal.
    m_state.asRead = r.records;
    // Names cut at a quote were already shortened by the reader; the teacher is told to correct
    // them and save.
    if (!r.cutNames.isEmpty())
        pim::messageBox(QString::fromUtf8("Un prénom ne peut pas contenir de guillemet dans un fichier d'évaluation. "
                                          "Dans ce fichier, fait à la main :\n") +
                            r.cutNames.join(QLatin1Char('\n')) +
                            QString::fromUtf8("\n\nCorrigez ce prénom puis enregistrez le fichier."),
                        QStringLiteral("Ouvrir"), MessageIcon::Information);
    std::vector<Entry> entries;
    for (const pim::EvalRecord& rec : r.records)
        entries.push_back(Entry::fromRecord(rec));
    m_updating = true;
    m_model->setValuesShown(true);
    m_model->setEntries(std::move(entries));
    m_updating = false;
    updateCount();
    setCaption((m_state.viewing ? QStringLiteral("Visualisation votre fichier d'évaluation: ")
                                : QStringLiteral("Vous pouvez modifier votre fichier d'évaluation: ")) +
               native(*path));
    return true;
}

void ManagerWindow::showCombinedList() {
    m_heading->show();
    m_model->setValuesShown(true);
    placeList(true);
    m_list->show();
}

// ---- Help ----

void ManagerWindow::showHelp(int page) {
    // The help window is made once. When it is destroyed, focus returns to the manager unless the
    // manager is closing.
    if (!m_help) {
        m_help = new ManagerHelpWindow;
        // Back in the manager when the guide closes, so that its shortcuts answer at once.
        connect(m_help, &QObject::destroyed, this, [this] {
            if (!m_closing) {
                raise();
                activateWindow();
            }
        });
    }
    m_help->showPage(page);
    // Each call shows the requested page maximized and in front, whether the window is new or
    // already open.
    pim::showMaximizedOnScreen(m_help);
    m_help->raise();
    m_help->activateWindow();
}

}  // namespace suivelo
