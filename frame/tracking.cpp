#include "tracking.h"

#include "evaluation_files.h"
#include "filelock.h"
#include "filenames.h"
#include "journal.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

namespace pim {

namespace {

// The table as it was last read from (or written to) the file: a save compares the table with it to
// find what this program changed, and applies only that to the file as it is on disk at the time.
struct TableAsRead {
    QString path;
    std::vector<EvalRecord> records;
    bool valid = false;
};
TableAsRead& asRead() {
    static TableAsRead t;
    return t;
}

// The game being recorded, for the class's journal; written with the record, under its lock.
std::optional<JournalEntry>& pendingJournalEntry() {
    static std::optional<JournalEntry> e;
    return e;
}

// Adds the game just saved to the class's journal. The record is already saved: a failure here is only
// noted on the standard error.
void appendToClassJournal(const QString& evalPath, const std::optional<JournalEntry>& e) {
    if (!e)
        return;
    QString why;
    if (!appendToJournal(journalPathFor(evalPath), *e, &why))
        qWarning("%s", qPrintable(why));
}

// A fixed message with its reason below it.
QString withReason(const QString& text, const QString& reason) {
    return reason.isEmpty() ? text : text + QStringLiteral("\n\n") + reason;
}

void failRead(const QString& reason = {}) {
    PupilTable& t = app().pupils;
    t.records.clear();
    t.lastPupil = -1;
    t.pupilFound = false;
    t.pupilIndex = -1;
    asRead() = {};
    messageBox(withReason(QStringLiteral("Fichier introuvable"), reason), QStringLiteral("Ouvrir"), MessageIcon::None);
}

void failSave(const QString& reason) {
    messageBox(withReason(QStringLiteral("L'enregistrement n'a pu s'effectuer"), reason), QStringLiteral("Erreur"));
}

// Among the records with the same name, the rank of record index (0 for the first of that name).
int rankOfName(const std::vector<EvalRecord>& records, size_t index) {
    int rank = 0;
    for (size_t i = 0; i < index; ++i)
        if (records[i].name == records[index].name)
            ++rank;
    return rank;
}

// The index of the rank-th record named name, or -1.
int findByName(const std::vector<EvalRecord>& records, const QString& name, int rank) {
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i].name == name && rank-- == 0)
            return int(i);
    return -1;
}

// Applies to the record on disk what this program changed in its copy since it was read: the level and
// the score as they are now, the games played and won as the number added.
void applyChange(EvalRecord& disk, const EvalRecord& before, const EvalRecord& after) {
    const auto absolute = [&](double EvalRecord::*field, unsigned bit) {
        if (after.*field != before.*field || (after.emptyFields & bit) != (before.emptyFields & bit)) {
            disk.*field = after.*field;
            disk.emptyFields = (disk.emptyFields & ~bit) | (after.emptyFields & bit);
        }
    };
    const auto counter = [&](double EvalRecord::*field, unsigned bit) {
        const double added = after.*field - before.*field;
        if (added != 0 || (after.emptyFields & bit) != (before.emptyFields & bit)) {
            disk.*field += added;
            if (!(after.emptyFields & bit))
                disk.emptyFields &= ~bit;
        }
    };
    absolute(&EvalRecord::level, EvalRecord::Level);
    absolute(&EvalRecord::score, EvalRecord::Score);
    counter(&EvalRecord::passages, EvalRecord::Passages);
    counter(&EvalRecord::successes, EvalRecord::Successes);
}

bool readTable(const QString& path, bool tellFailure) {
    const EvalReadResult r = readEvaluationFile(existingCaseVariant(path), 36);
    if (!r.ok) {
        if (tellFailure)
            failRead(r.error);
        return false;
    }
    PupilTable& t = app().pupils;
    t.records = r.records;
    t.lastPupil = int(r.records.size()) - 1;
    t.pupilFound = false;
    t.pupilIndex = -1;
    asRead() = {path, r.records, true};
    return true;
}

}  // namespace

EvalDialogTexts defaultEvalDialog(const QString& ext) {
    EvalDialogTexts t;
    t.fileName = QLatin1Char('*') + ext;
    t.filter = QStringLiteral("Fichiers (*") + ext + QStringLiteral(")|*") + ext;
    return t;
}

bool readPupilTable(const QString& path) { return readTable(path, true); }

bool openEvaluationFile(const EvalDialogTexts& texts) {
    const QString ext = app().extension();
    FileRequest req;
    req.title = texts.title;
    req.fileName = texts.fileName.isEmpty() ? QLatin1Char('*') + ext : texts.fileName;
    req.filter = texts.filter;
    req.defaultExtension = ext;
    req.folder = defaultDataFolder();
    // Reopened in tracking mode, the dialog starts where the class file was, with its name.
    if (const QFileInfo last(app().evalPath); !app().evalPath.isEmpty() && last.dir().exists()) {
        req.folder = last.absolutePath();
        if (last.fileName().endsWith(ext, Qt::CaseInsensitive))
            req.fileName = last.fileName();
    }
    const auto file = chosenFile(services().dialogs->openFile(req), ext);
    if (!file) {
        // A cancelled dialog opens nothing, whatever pattern it was left with.
        if (texts.silentOnCancel) {
            PupilTable& t = app().pupils;
            t = PupilTable{};
            t.lastPupil = -1;
            asRead() = {};
            return false;
        }
        failRead();
        return false;
    }
    app().evalPath = *file;
    return readPupilTable(app().evalPath);
}

bool namesMatch(const QString& s, const QString& t) {
    return s == t || s.toLower() == t || s.toUpper() == t || s == t.toUpper() || s == t.toLower();
}

bool findPupil(const QString& typed) {
    PupilTable& t = app().pupils;
    t.pupilFound = false;
    const int last = std::min(t.lastPupil, int(t.records.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        if (namesMatch(t.records[size_t(i)].name, typed)) {
            t.pupilFound = true;
            t.pupilIndex = i;
            return true;
        }
    }
    return false;
}

bool askFirstName(const FirstNameQuestion& q) {
    AppState& s = app();
    if (s.printerOption != 6 && s.trackingOption != 1) {
        // No name asked: none is carried, so an earlier child's name never reaches this game's reward.
        s.pupilName.clear();
        return true;
    }
    for (;;) {
        QString name = services().dialogs->input(q.prompt, q.title, {});
        if (q.untilGiven)
            name = name.trimmed();
        s.pupilName = name;
        if (name.isEmpty()) {
            if (q.untilGiven)
                continue;
            return false;
        }
        if (q.maxLength > 0 && name.size() > q.maxLength) {
            messageBox(QStringLiteral("Un prénom a au plus %1 lettres : écris-le plus court.").arg(q.maxLength),
                       q.title, MessageIcon::Information);
            continue;
        }
        if (s.trackingOption != 1)
            return true;
        if (findPupil(name))
            return true;
    }
}

bool savePupilTable(bool readBack) {
    AppState& s = app();
    PupilTable& t = s.pupils;
    const QString path = s.evalPath;
    const int last = std::min(t.lastPupil, int(t.records.size()) - 1);
    const std::vector<EvalRecord> mine(t.records.begin(), t.records.begin() + std::max(0, last + 1));
    // The game this save records, if any: it goes to the journal only once the record is written.
    std::optional<JournalEntry> game = std::exchange(pendingJournalEntry(), std::nullopt);

    // Other computers may be saving the same class file: one at a time, each on the file as it is now.
    ClassFileLock lock(path);
    const bool lockable = !path.isEmpty() && !path.contains(QLatin1Char('*')) && QFileInfo(path).dir().exists();
    if (lockable && !lock.lock() && lock.error() == QLockFile::LockFailedError) {
        failSave(QStringLiteral("Le fichier est en cours d'enregistrement sur un autre poste depuis trop "
                                "longtemps. La partie sera enregistrée à la fin de la prochaine."));
        return false;
    }
    // Without a lock (a folder that refuses the lock file, or a missing folder) the save goes on: it
    // fails by itself where nothing can be written.

    TableAsRead& before = asRead();
    const bool merge = before.valid && before.path == path && before.records.size() == mine.size()
                       && QFileInfo::exists(path);
    std::vector<EvalRecord> out = mine;
    int playedIndex = t.pupilFound ? t.pupilIndex : -1;
    QStringList gone;
    std::vector<size_t> dropped;
    bool changed = !merge;
    if (merge) {
        const EvalReadResult disk = readEvaluationFile(path, 36);
        if (!disk.ok) {
            failSave(QStringLiteral("Le fichier a été modifié depuis son ouverture et ne peut plus être relu. ")
                     + disk.error);
            return false;
        }
        out = disk.records;
        playedIndex = -1;
        for (size_t i = 0; i < mine.size(); ++i) {
            if (mine[i] == before.records[i])
                continue;
            const int at = findRecordAgain(out, before.records, i);
            if (at < 0) {
                gone << before.records[i].name;
                dropped.push_back(i);
                continue;
            }
            applyChange(out[size_t(at)], before.records[i], mine[i]);
            changed = true;
            if (t.pupilFound && int(i) == t.pupilIndex) {
                playedIndex = at;
                // The journal names the pupil as the file does now, so that the history follows a rename.
                if (game)
                    game->pupil = out[size_t(at)].name;
            }
        }
        if (!t.pupilFound || t.pupilIndex < 0 || size_t(t.pupilIndex) >= mine.size())
            playedIndex = -1;
        else if (playedIndex < 0 && mine[size_t(t.pupilIndex)] == before.records[size_t(t.pupilIndex)])
            playedIndex = findByName(out, mine[size_t(t.pupilIndex)].name, rankOfName(mine, size_t(t.pupilIndex)));
    }

    if (changed) {
        QString why;
        if (!writeEvaluationFile(path, out, &why)) {
            failSave(why);
            return false;
        }
    }
    // A game refused because its pupil is no longer in the file is still kept in the journal.
    const bool refused = t.pupilFound && std::find(dropped.begin(), dropped.end(), size_t(t.pupilIndex)) != dropped.end();
    if (playedIndex >= 0 || refused)
        appendToClassJournal(path, game);
    // A pupil removed from the file is not tried again.
    for (size_t i : dropped)
        before.records[i] = mine[i];
    if (changed && !readBack)
        before = {path, mine, true};

    if (readBack) {
        const bool keepFound = t.pupilFound;
        if (!readPupilTable(path))
            return false;
        t.pupilIndex = keepFound ? playedIndex : -1;
        t.pupilFound = keepFound && playedIndex >= 0 && playedIndex <= t.lastPupil;
    }
    if (!gone.isEmpty()) {
        const QString names = QStringLiteral("« ") + gone.join(QStringLiteral(" », « ")) + QStringLiteral(" »");
        failSave(gone.size() == 1
                     ? QStringLiteral("Le prénom %1 n'est plus dans ce fichier : il a été retiré ou renommé sur un "
                                      "autre poste. Sa partie n'a pas été enregistrée dans ce fichier ; elle reste dans le journal de la classe.").arg(names)
                     : QStringLiteral("Les prénoms %1 ne sont plus dans ce fichier : ils ont été retirés ou renommés "
                                      "sur un autre poste. Leurs parties n'ont pas été enregistrées dans ce fichier ; elles restent dans le journal "
                                      "de la classe.").arg(names));
        return false;
    }
    return true;
}

namespace {
bool record(bool won, double score, const double* level, bool readBack) {
    EvalRecord* r = const_cast<EvalRecord*>(trackedRecord());
    if (!r)
        return true;
    const double levelBefore = r->level;
    if (won)
        r->successes += 1;
    r->score = score;
    if (level)
        r->level = *level;
    r->passages += 1;
    // Every value of the played pupil is written from now on, a score of 0 included.
    r->emptyFields &= level ? 0 : EvalRecord::Level;
    pendingJournalEntry() = JournalEntry{QDateTime::currentDateTime(), journalProgramField(app().program.key, app().evalPath),
                                         r->name, levelBefore, r->level, score, won};
    return savePupilTable(readBack);
}
}  // namespace

bool recordGame(bool won, double score, double level, bool readBack) { return record(won, score, &level, readBack); }
bool recordGameKeepLevel(bool won, double score, bool readBack) { return record(won, score, nullptr, readBack); }

const EvalRecord* trackedRecord() {
    AppState& s = app();
    return s.trackingOption == 1 ? s.pupils.current() : nullptr;
}

bool askContinueTracking(const QString& title) {
    return messageBox(QStringLiteral("Voulez-vous continuer dans ce mode"),
                      title.isEmpty() ? QStringLiteral("Vous êtes en mode évaluation") : title,
                      MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::Yes) == MessageAnswer::Yes;
}

}  // namespace pim
