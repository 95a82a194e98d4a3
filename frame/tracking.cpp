#include "tracking.h"

#include "evaluation_files.h"

namespace pim {

namespace {
void failRead() {
    PupilTable& t = app().pupils;
    t.records.clear();
    t.lastPupil = -1;
    t.pupilFound = false;
    t.pupilIndex = -1;
    messageBox(QStringLiteral("Fichier introuvable"), QStringLiteral("Ouvrir"), MessageIcon::None);
}
}  // namespace

EvalDialogTexts defaultEvalDialog(const QString& ext) {
    EvalDialogTexts t;
    t.fileName = QLatin1Char('*') + ext;
    t.filter = QStringLiteral("Fichiers (*") + ext + QStringLiteral(")|*") + ext;
    return t;
}

bool readPupilTable(const QString& path) {
    const EvalReadResult r = readEvaluationFile(existingCaseVariant(path), 36);
    if (!r.ok) {
        failRead();
        return false;
    }
    PupilTable& t = app().pupils;
    t.records = r.records;
    t.lastPupil = int(r.records.size()) - 1;
    t.pupilFound = false;
    t.pupilIndex = -1;
    return true;
}

bool openEvaluationFile(const EvalDialogTexts& texts) {
    const QString ext = app().extension();
    FileRequest req;
    req.title = texts.title;
    req.fileName = texts.fileName.isEmpty() ? QLatin1Char('*') + ext : texts.fileName;
    req.filter = texts.filter;
    req.defaultExtension = ext;
    req.folder = defaultDataFolder();
    const QString chosen = services().dialogs->openFile(req);
    if (chosen.isEmpty() || chosen.contains(QLatin1Char('*'))) {
        // A cancelled dialog opens nothing, whatever pattern it was left with.
        if (texts.silentOnCancel) {
            PupilTable& t = app().pupils;
            t = PupilTable{};
            t.lastPupil = -1;
            return false;
        }
        failRead();
        return false;
    }
    app().evalPath = existingCaseVariant(forceExtension(chosen, ext));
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
        const QString name = services().dialogs->input(q.prompt, q.title, {});
        s.pupilName = name;
        if (name.isEmpty())
            return false;
        if (s.trackingOption != 1)
            return true;
        if (findPupil(name))
            return true;
    }
}

bool savePupilTable(bool readBack) {
    AppState& s = app();
    PupilTable& t = s.pupils;
    std::vector<EvalRecord> out;
    const int last = std::min(t.lastPupil, int(t.records.size()) - 1);
    for (int i = 0; i <= last; ++i)
        out.push_back(t.records[size_t(i)]);
    QString why;
    if (!writeEvaluationFile(s.evalPath, out, &why)) {
        messageBox(QStringLiteral("L'enregistrement n'a pu s'effectuer"), QStringLiteral("Erreur"));
        return false;
    }
    if (readBack) {
        const int keepIndex = t.pupilIndex;
        const bool keepFound = t.pupilFound;
        if (!readPupilTable(s.evalPath))
            return false;
        t.pupilIndex = keepIndex;
        t.pupilFound = keepFound && keepIndex <= t.lastPupil;
    }
    return true;
}

namespace {
bool record(bool won, double score, const double* level, bool readBack) {
    EvalRecord* r = const_cast<EvalRecord*>(trackedRecord());
    if (!r)
        return true;
    if (won)
        r->successes += 1;
    r->score = score;
    if (level)
        r->level = *level;
    r->passages += 1;
    return savePupilTable(readBack);
}
}  // namespace

bool recordGame(bool won, double score, double level, bool readBack) { return record(won, score, &level, readBack); }
bool recordGameKeepLevel(bool won, double score, bool readBack) { return record(won, score, nullptr, readBack); }

const EvalRecord* trackedRecord() {
    AppState& s = app();
    return s.trackingOption == 1 ? s.pupils.current() : nullptr;
}

bool askContinueTracking() {
    return messageBox(QStringLiteral("Voulez-vous continuer dans ce mode"), QStringLiteral("Vous êtes en mode évaluation"),
                      MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::Yes) == MessageAnswer::Yes;
}

}  // namespace pim
