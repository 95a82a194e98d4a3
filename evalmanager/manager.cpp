/*
 * Holds the table of activity programs and their level rules, reads evaluation files and pupil
 * lists for the manager, saves a class file under a lock, builds the printed lists and sheets, and
 * merges the teacher's edits with records changed on disk meanwhile. Each read returns a SHA-256
 * digest of the bytes read; saveClassFile compares that digest with the file before writing and
 * returns the digest of what it wrote. mergeTeacherEdits combines, field by field, the records
 * read, the teacher's edited copy and the records now on disk.
 */
#include "manager.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace suivelo {

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

using Limits = std::optional<std::pair<int, int>>;

// A program whose level at creation and for an added pupil are both the run's starting quantity,
// limited to 2..maxLevel; the fixed initialLevel and addedLevel keep their defaults and are not
// used for it.
ProgramEntry quantityProgram(const char* caption, const char* ext, const char* title, bool hidden, int maxLevel,
                             QStringList description) {
    ProgramEntry e;
    e.caption = u(caption);
    e.extension = u(ext);
    e.sheetTitle = u(title);
    e.hidden = hidden;
    e.levelIsStartingQuantity = true;
    e.addedIsStartingQuantity = true;
    e.limits = std::pair{2, maxLevel};
    e.description = std::move(description);
    return e;
}

// A program that starts every pupil, at creation or added later, at one fixed level; std::nullopt
// limits means levelLimitMessage accepts any level.
ProgramEntry fixedProgram(const char* caption, const char* ext, const char* title, int level, Limits limits,
                          QStringList description, bool hidden = false) {
    ProgramEntry e;
    e.caption = u(caption);
    e.extension = u(ext);
    e.sheetTitle = u(title);
    e.hidden = hidden;
    e.initialLevel = level;
    e.addedLevel = level;
    e.limits = limits;
    e.description = std::move(description);
    return e;
}

// The level limits checked when the teacher changes a pupil's values take in every level the program
// itself writes to its file: Pomiro's counting game and Tassino go up to 19, Tablino writes 11 for "all
// the tables", Perlino plays levels 1 to 22. A value the program writes is never refused here.
std::vector<ProgramEntry> buildTable() {
    const QStringList quantities{u("Niveau = quantités de 2 à 9")};
    const QStringList kinds{u("Niveau / 1= jeu des couleurs, 2= jeu des formes, 3= formes et couleurs")};
    // The push order gives each program its index; program() clamps to kProgramCount - 1, so the
    // table must hold at least kProgramCount entries in this order.
    std::vector<ProgramEntry> t;
    t.push_back(quantityProgram("Pomiro: Compter", ".pmd", "Pomiro/ Dénombrer", false, 19,
                                {u("Niveau = quantités de 2 à 9"),
                                 u("Score maximum = 8 pour niveau<6 et 15 si niveau>5")}));
    t.push_back(quantityProgram("Pomiro: Chiffres dans l'ordre croissant", ".pmc",
                                "Pomiro: Chiffres/Pomiro: ordre croissant", true, 9, quantities));
    t.push_back(quantityProgram("Pomiro: Chiffres dans le désordre", ".pmx", "Pomiro: Chiffres/Pomiro: désordre",
                                false, 9, quantities));
    // Vermeline: created at level 1; a pupil added later starts at the same level.
    t.push_back(fixedProgram("Vermeline", ".vrm", "Vermeline", 1, std::nullopt,
                             {u("Niveau / 1= 4 couleurs de base, 2= 8 couleurs de bases, 3= 8 couleurs pastel"),
                              u("Score maximum = 8")}));
    t.push_back(fixedProgram("Faldino", ".fld", "Jeu de Faldino", 1, std::nullopt,
                             {u("Niveaux: 1= dessins, 2= couleurs, (3 et 4 idem mais tps d'aff. limité à 2s)"),
                              u("5 et 6= lettres faciles, 7 et 8=majuscules difficiles, 9 et 10= minuscules diff."),
                              u("avec en alternance temps d'affichage illimité et limité à 2 secondes"),
                              u("Score maximum = 8")},
                             true));
    t.push_back(quantityProgram("Grimpeau", ".grm", "Jeu de Grimpeau", false, 9,
                                {u("Niveau= quantités de 2 à 9"), u("Score maximum = 8")}));
    t.push_back(fixedProgram("Retorne", ".rto", "Retorne", 1, std::nullopt,
                             {u("Niveau / 1 à 3= jeu des dessins, 4 à 6= jeu des formes, 7 à 9= orientation"),
                              u("Chaque jeu est proposé successivement avec 8,12 et 16 cartes."),
                              u("Score max = 16 avec 8 cartes, 36 avec 12 cartes et 64 avec 16 cartes")}));
    t.push_back(fixedProgram("Gribel", ".grb", "Atelier de tris", 1, std::nullopt, kinds));
    t.push_back(fixedProgram("Sillaro", ".sil", "Sillaro", 1, std::pair{1, 10},
                             {u("Niveaux/ 1 ou 2= 1 ligne, 3 et 4 = 2 lignes, 5 et 6 = 3 lignes, 7 et 8= 4 lignes, "
                                "9 et 10= 5 lignes"),
                              u("Pour chaque ligne 2 vitesses sont proposées"), u("Score maximum = 8")}));
    t.push_back(fixedProgram("Tablino: Les tables de multiplication", ".tbn", "Tablino", 2, std::pair{2, 11},
                             {u("Niveaux= table de multiplication proposée; 10 signifie toutes les tables / Pour "
                                "chaque table 2 temps de réponse sont proposés")}));
    t.push_back(fixedProgram("Kopaline", ".kpl", "Kopaline", 1, std::nullopt, kinds));
    t.push_back(fixedProgram("Pavelin", ".pvl", "Pavelin", 1, std::nullopt,
                             {u("Niveaux 1 à 5(Couleurs de base, 1 à 5 lignes) et 6 à 9(8 couleurs, 2 à 5 lignes)")}));
    t.push_back(fixedProgram("Guettal", ".gtl", "Guettal", 1, std::nullopt,
                             {u("Niveaux/ 1 à 4= Jeu de la suite, 5 à 8 = Jeu de Kim, 13 et plus = Cache Dessins"),
                              u("En alternance dessins/orientation et 3 et 4 éléments(2 ,3 puis 4 éléments pour "
                                "Cache dessins)."),
                              u("Score maximum = 8")}));
    t.push_back(fixedProgram("Tuilard", ".tui", "Tuilard", 1, std::nullopt,
                             {u("Niveau 1 = dessins/facile, Niveau 2 = dessins/difficile"),
                              u("Niveau 3= Couleurs/Facile et Niveau 4= Couleurs/Difficile.")}));
    t.push_back(fixedProgram("Raisona", ".rsn", "Raisona", 1, std::nullopt,
                             {u("Niveau = Nb de cartes proposées (de 3 à 6).")}));
    t.push_back(fixedProgram("Mirolet", ".mrl", "Mirolet", 1, std::nullopt,
                             {u("6 Niveaux: 1 à 3 = jeu des lettres, 4 à 6 = jeu des mots ( tmps d'affichage "
                                "illimité, 3s, 1s)."),
                              u("Score maximum = 10")}));
    // Carabo is the one program here whose fixed level is 0, since its levels are listed from 0.
    t.push_back(fixedProgram("Carabo", ".crb", "Carabo", 0, std::nullopt,
                             {u("17 Niveaux : (Pour chaque loto tmps d'affichage du modèle illimité, 4s, 1s)"),
                              u(" 0/2/4 Dessins, 1/3/5 Couleurs, 6/8/10 Formes et Couleurs"),
                              u("7/9/11 Pavages, 12/14/16 Flèches, 13/15/17 Nombres")}));
    t.push_back(fixedProgram("Perlino", ".prl", "Perlino", 1, std::pair{1, 22},
                             {u("22 Niveaux : (1 à 10 : 1 dé avec progression de 2 à 6 / Niveau 11 et +, 2 dés "
                                "de 6)"),
                              u("Niveaux 1 à 5 et 11 à 16 dé(s) avec constellations"),
                              u("autres niveaux dé(s) avec chiffres")}));
    t.push_back(fixedProgram("Tiravent", ".trv", "Tiravent", 1, std::nullopt,
                             {u("11 Niveaux (changement après 2 réussites)"),
                              u("Niv 1 et 2 = Parcours libre (sans / avec obstacles)"),
                              u("Niv 3 et 4 = Suivre un parcours imposé (petit / grand) "),
                              u("Niv 5 et 6 = Décoder un parcours (codé avec des dessins / des flèches)"),
                              u("Niveau 7 = parcours dicté"), u("Niv 8 = Coder un parcours imposé"),
                              u("Niv 9, 10 et 11 = Coder un parcours libre (Petit / Moyen / Grand)")}));
    t.push_back(quantityProgram("Tassino", ".tas", "Tassino", false, 19,
                                {u("Le niveaux indique la quantité maximale travaillée"),
                                 u("La quantité est d'abord dictée puis affichée"),
                                 u("Le passage au niveau supérieur se fait après réussite des 2 exercices.")}));
    return t;
}

QString pageLabel(int page, int pages) { return QStringLiteral("Page %1/%2").arg(page).arg(pages); }

// Rounds up and never gives less than one page, so an empty list still prints one header: 25 items
// at 24 a page give (25 + 23) / 24 = 2 pages.
int pageCount(qsizetype items, int perPage) {
    return std::max(1, int((items + perPage - 1) / perPage));
}

}  // namespace

const std::vector<ProgramEntry>& programTable() {
    // Built once, on the first call, and shared by every later call.
    static const std::vector<ProgramEntry> table = buildTable();
    return table;
}

const ProgramEntry& program(int index) {
    // An index out of range is clamped instead of refused: -1 gives the first program, 99 the
    // last.
    return programTable()[size_t(std::clamp(index, 0, kProgramCount - 1))];
}

int initialLevel(int index, int startingQuantity) {
    const ProgramEntry& p = program(index);
    return p.levelIsStartingQuantity ? startingQuantity : p.initialLevel;
}

int addedPupilLevel(int index, int startingQuantity) {
    const ProgramEntry& p = program(index);
    if (!p.addedIsStartingQuantity)
        return p.addedLevel;
    // The starting quantity of this run (2 to 6) is inside the limits 2 to 9 of these programs.
    return std::clamp(startingQuantity, p.limits ? p.limits->first : 2, p.limits ? p.limits->second : 9);
}

// The limits are inclusive and the level is compared as a double, so Tablino with 2..11 accepts 11
// and 2.5 but refuses 12, showing its minimum 2 and maximum 11.
std::optional<QString> levelLimitMessage(int index, double level) {
    const ProgramEntry& p = program(index);
    if (!p.limits || (level >= p.limits->first && level <= p.limits->second))
        return std::nullopt;
    return QStringLiteral("Niveau mini: %1\nNiveau maxi: %2").arg(p.limits->first).arg(p.limits->second);
}

QString frenchDate(const QDate& date) {
    // Two-digit day, the month's name in French and a four-digit year; frenchDateTime adds the
    // hour without a leading zero and two-digit minutes in brackets.
    return QLocale(QLocale::French, QLocale::France).toString(date, QStringLiteral("dd MMMM yyyy"));
}

QString frenchDateTime(const QDateTime& when) {
    return frenchDate(when.date()) + QStringLiteral(" (") +
           QLocale(QLocale::French, QLocale::France).toString(when.time(), QStringLiteral("H:mm")) +
           QLatin1Char(')');
}

QByteArray contentDigest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

namespace {
// The bytes of a file for the manager's readers: the error number shown to the teacher and the reason
// when it cannot be read.
std::optional<QByteArray> readForManager(const QString& path, int* errorNumber, QString* error) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        *errorNumber = 53;   // file not found
        *error = QStringLiteral("Fichier introuvable");
        return std::nullopt;
    }
    if (info.isDir()) {
        *errorNumber = 75;   // path or file access error
        *error = QString::fromUtf8("« %1 » est un dossier, pas un fichier.").arg(info.fileName());
        return std::nullopt;
    }
    // The reason is filled by readSmallFile itself; only the number 70 is set here.
    const auto bytes = pim::readSmallFile(path, error);
    if (!bytes)
        *errorNumber = 70;   // the file cannot be read
    return bytes;
}
}  // namespace

// On any failure it returns before ok is set to true, with the number and reason from
// readForManager or the parse error with number 62.
ManagerReadResult readManagerEvaluationFile(const QString& path) {
    ManagerReadResult out;
    const auto bytes = readForManager(path, &out.errorNumber, &out.error);
    if (!bytes)
        return out;
    // The manager has no record limit of its own: it opens a longer file so that the teacher can make
    // it short enough for the activity again.
    const pim::EvalReadResult r = pim::parseEvaluationFile(*bytes, 100000);
    if (!r.ok) {
        out.errorNumber = 62;   // the file's content cannot be read as records
        out.error = r.error;
        return out;
    }
    for (const pim::EvalRecord& rec : r.records) {
        // Records without a name are dropped, so they are neither shown nor written back.
        if (rec.name.isEmpty())
            continue;
        pim::EvalRecord kept = rec;
        // Successes are kept as a 16-bit whole number.
        kept.successes = std::clamp(std::trunc(kept.successes), -32768.0, 32767.0);
        out.records.push_back(std::move(kept));
    }
    out.cutNames = r.cutNames;
    // The digest covers the bytes read, with the nameless records still in them, so it matches the
    // file on disk and not the records kept.
    out.digest = contentDigest(*bytes);
    out.ok = true;
    return out;
}

// The error number is not part of the result; only the reason reaches the caller.
PupilListReadResult readManagerPupilList(const QString& path) {
    PupilListReadResult out;
    int errorNumber = 0;
    const auto bytes = readForManager(path, &errorNumber, &out.error);
    if (!bytes)
        return out;
    const auto names = pim::parsePupilList(*bytes, &out.error);
    if (!names)
        return out;
    out.names = *names;
    out.digest = contentDigest(*bytes);
    out.ok = true;
    return out;
}

// Compares absolute paths, so a relative path is resolved against the current folder; an empty
// path on either side never matches.
bool FileMark::isFor(const QString& other) const {
    return !path.isEmpty() && !other.isEmpty() &&
           QFileInfo(path).absoluteFilePath() == QFileInfo(other).absoluteFilePath();
}

// The steps run in order under one lock: lock, check the file against the mark, write, then read
// back for the new digest. Without the check a change made by a game or another computer since the
// read would be overwritten.
SaveResult saveClassFile(const QString& path, const std::optional<FileMark>& mark,
                         const std::function<bool(QString* error)>& write, int waitMs) {
    SaveResult out;
    pim::ClassFileLock lock(path);
    // Only a lock held by another program stops the save. Where no lock file can be made at all (a
    // read-only folder, a folder gone) the save goes on without one, and the write itself says why it
    // cannot be done.
    if (!lock.lock(waitMs) && lock.error() == QLockFile::LockFailedError) {
        out.error = QString::fromUtf8("Ce fichier est en cours d'enregistrement par un jeu ou un autre poste. "
                                      "Réessayez dans un instant.");
        return out;
    }
    // The check runs only when the mark is for this very file and the file still exists; a file
    // deleted since it was read is written without a check.
    if (mark && mark->isFor(path) && QFileInfo::exists(path)) {
        QString error;
        const auto now = pim::readSmallFile(path, &error);
        if (!now) {
            out.error = error;
            return out;
        }
        // A different digest means the file changed since it was read; nothing is written, and the
        // caller gets ChangedOnDisk to settle it, for example with mergeTeacherEdits.
        if (contentDigest(*now) != mark->digest) {
            out.outcome = SaveResult::ChangedOnDisk;
            return out;
        }
    }
    // A failed write returns with the reason the write gave and without the Saved outcome.
    if (!write(&out.error))
        return out;
    // The fingerprint of what is on disk now, read back while the lock is still held.
    QString error;
    // If the read back fails the digest stays unset, yet the save still counts as done.
    if (const auto written = pim::readSmallFile(path, &error))
        out.digest = contentDigest(*written);
    out.outcome = SaveResult::Saved;
    return out;
}

bool printForTeacher(const pim::PrintDocument& doc) {
    return pim::printWithNotice(doc, QString::fromUtf8("Pour ouvrir ce dossier : menu Fichier, « Ouvrir le dossier des "
                                                       "impressions »."));
}

// Both rules are fixed text: the list rule is indented under the list's columns, and the sheet
// rule is 83 dashes wide, across all the sheet's columns.
QString listRule() { return QStringLiteral("     ----------------------------"); }
QString sheetRule() { return QString(83, QLatin1Char('-')); }

namespace {
// A fixed-pitch face, as the printers' own default font, so that the columns stand in line.
void setSheetFont(pim::PrintDocument& doc) { doc.setFont(QStringLiteral("Courier New"), 9); }
}  // namespace

// Each page repeats the full header with its own number: with N names a page, the name at index N
// starts page 2 and header(2) is printed before it.
pim::PrintDocument pupilListDocument(const QStringList& names, const QString& fileName, const QDate& date) {
    pim::PrintDocument doc(QStringLiteral("Liste de prénoms"));
    setSheetFont(doc);
    const int pages = pageCount(names.size(), kListNamesPerPage);
    auto header = [&](int page) {
        doc.segments({{1, pageLabel(page, pages)}, {29, QStringLiteral("LISTE DE PRENOMS")}});
        doc.line(frenchDate(date));
        doc.line(QString::fromUtf8("Nom du fichier prénoms: ") + fileName);
        doc.line();
        doc.line(listRule());
        doc.segments({{15, QStringLiteral("PRENOMS")}});
        doc.line(listRule());
    };
    header(1);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (i > 0 && i % kListNamesPerPage == 0) {
            doc.newPage();
            header(int(i / kListNamesPerPage) + 1);
        }
        // Names are numbered from 1 in the order of the list.
        doc.segments({{15, QStringLiteral(" %1 - ").arg(i + 1) + names[i]}});
        doc.line(listRule());
    }
    return doc;
}

// The program's description lines go into every page's header, so a long description leaves the
// same room on each page for kSheetRecordsPerPage records.
pim::PrintDocument evaluationSheetDocument(int index, const std::vector<pim::EvalRecord>& records,
                                           const QString& fileName, const QDateTime& when) {
    const ProgramEntry& p = program(index);
    pim::PrintDocument doc(QString::fromUtf8("Fiche d'évaluation ") + p.sheetTitle);
    setSheetFont(doc);
    const int pages = pageCount(qsizetype(records.size()), kSheetRecordsPerPage);
    auto header = [&](int page) {
        doc.segments({{1, pageLabel(page, pages)}, {29, QStringLiteral("FICHE D'EVALUATION: ") + p.sheetTitle}});
        doc.line(frenchDateTime(when));
        doc.line(QString::fromUtf8("Nom du fichier d'évaluation: ") + fileName);
        for (const QString& part : p.description)
            doc.line(part);
        doc.line();
        doc.line(sheetRule());
        doc.segments({{2, QString::fromUtf8("Prénoms")},
                      {25, QStringLiteral("Niveau")},
                      {35, QStringLiteral("Score")},
                      {45, QStringLiteral("Nb de passages")},
                      {65, QString::fromUtf8("Nb Réussites")}});
        doc.line(sheetRule());
    };
    header(1);
    for (size_t i = 0; i < records.size(); ++i) {
        if (i > 0 && i % kSheetRecordsPerPage == 0) {
            doc.newPage();
            header(int(i / kSheetRecordsPerPage) + 1);
        }
        const pim::EvalRecord& r = records[i];
        // The figures start a few columns right of their headings: level at 27 under "Niveau" at
        // 25, successes at 70 under "Nb Réussites" at 65.
        doc.segments({{2, r.name},
                      {27, pim::formatNumber(r.level)},
                      {36, pim::formatNumber(r.score)},
                      {50, pim::formatNumber(r.passages)},
                      {70, pim::formatNumber(r.successes)}});
        doc.line(sheetRule());
    }
    return doc;
}

namespace {
// Field 0 is the name; fields 1 to 4 are level, score, passages and successes, and bit field - 1
// of emptyFields marks that value as empty. Two values both 0 differ when only one of them is
// marked empty.
bool sameField(const pim::EvalRecord& a, const pim::EvalRecord& b, int field) {
    if (field == 0)
        return a.name == b.name;
    static constexpr double pim::EvalRecord::*kFields[] = {&pim::EvalRecord::level, &pim::EvalRecord::score,
                                                          &pim::EvalRecord::passages, &pim::EvalRecord::successes};
    const unsigned bit = 1u << (field - 1);
    return a.*kFields[field - 1] == b.*kFields[field - 1] && (a.emptyFields & bit) == (b.emptyFields & bit);
}

// Gives the text shown for a conflict: "vide" for an empty value, otherwise the number with up to
// 15 significant digits, so 2.5 shows as 2.5 and 3 as 3.
QString fieldText(const pim::EvalRecord& r, int field) {
    if (field == 0)
        return r.name;
    const unsigned bit = 1u << (field - 1);
    if (r.emptyFields & bit)
        return QString::fromUtf8("vide");
    const double v[] = {r.level, r.score, r.passages, r.successes};
    return QString::number(v[field - 1], 'g', 15);
}
}  // namespace

// A number is copied together with its empty bit, so copying an empty score leaves the target
// empty too; the name has no bit and returns before the bit is touched.
void copyField(pim::EvalRecord& to, const pim::EvalRecord& from, int field) {
    switch (field) {
    case 0: to.name = from.name; return;
    case 1: to.level = from.level; break;
    case 2: to.score = from.score; break;
    case 3: to.passages = from.passages; break;
    default: to.successes = from.successes; break;
    }
    const unsigned bit = 1u << (field - 1);
    to.emptyFields = (to.emptyFields & ~bit) | (from.emptyFields & bit);
}

QString fieldCaption(int field) {
    static const char* const kCaptions[] = {"prénom", "niveau", "score", "nombre de passages", "nombre de réussites"};
    // A field outside 0..4 is clamped to the nearest caption.
    return QString::fromUtf8(kCaptions[std::clamp(field, 0, 4)]);
}

// read holds the records as loaded, mine the teacher's edited list, origins[i] the index in read
// that mine[i] came from (or -1 for a pupil added here), and now the records on disk. The result
// lists the merged records with, for each, its index in now or -1.
MergedEdits mergeTeacherEdits(const std::vector<pim::EvalRecord>& read, const std::vector<pim::EvalRecord>& mine,
                              const std::vector<int>& origins, const std::vector<pim::EvalRecord>& now) {
    MergedEdits out;
    std::vector<bool> taken(now.size(), false);
    // Where each pupil read is now; a pupil the teacher removed leaves its record unclaimed but taken.
    std::vector<int> place(read.size(), -1);
    for (size_t j = 0; j < read.size(); ++j) {
        // place[j] is the index in now where pim::findRecordAgain finds the pupil read at j,
        // negative when it is not found.
        place[j] = pim::findRecordAgain(now, read, j);
        if (place[j] >= 0)
            taken[size_t(place[j])] = true;
    }
    for (size_t i = 0; i < mine.size(); ++i) {
        const int o = i < origins.size() ? origins[i] : -1;
        // A missing or out-of-range origin is treated as a pupil added by the teacher and kept as
        // it is.
        if (o < 0 || o >= int(read.size())) {
            out.records.push_back(mine[i]);
            out.origins.push_back(-1);
            continue;
        }
        const pim::EvalRecord& before = read[size_t(o)];
        const int at = place[size_t(o)];
        if (at < 0) {
            // Removed meanwhile: kept only when the teacher changed it here.
            if (!(mine[i] == before)) {
                out.records.push_back(mine[i]);
                out.origins.push_back(-1);
            }
            continue;
        }
        // Starting from the record on disk keeps every change made elsewhere to a field the
        // teacher did not touch; only the teacher's changed fields are copied over it.
        pim::EvalRecord merged = now[size_t(at)];
        for (int f = 0; f <= 4; ++f) {
            const bool teacher = !sameField(mine[i], before, f);
            const bool others = !sameField(merged, before, f);
            if (!teacher)
                continue;
            // A conflict is noted only when both sides changed the field to different values, and
            // the teacher's value still wins: level read 3, teacher 5, disk 4 gives merged level 5
            // with the conflict texts "5" and "4". The conflict refers to the record by its index
            // in out.records.
            if (others && !sameField(mine[i], merged, f))
                out.conflicts.push_back({int(out.records.size()), f, fieldText(mine[i], f), fieldText(merged, f)});
            copyField(merged, mine[i], f);
        }
        out.records.push_back(merged);
        out.origins.push_back(at);
    }
    // Pupils added meanwhile elsewhere stay, at the end.
    for (size_t k = 0; k < now.size(); ++k)
        if (!taken[k]) {
            out.records.push_back(now[k]);
            out.origins.push_back(int(k));
        }
    return out;
}

}  // namespace suivelo
