// The journal of games of a class: one line per tracked game, appended beside the class's evaluation
// files as "<base name>.journal.csv" (UTF-8). Lines are only ever appended; a line that cannot be read
// (damaged, cut by a crash, or foreign) is skipped by the reader.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace pim {

struct JournalEntry {
    QDateTime when;        // local date and time, to the second
    QString program;       // the program's key, "gribel"; "pomiro/pmd" for a program with several files
    QString pupil;         // the name as stored in the evaluation file
    double levelBefore = 0;
    double levelAfter = 0;
    double score = 0;
    bool won = false;
    bool operator==(const JournalEntry&) const = default;
};

// The journal of the class an evaluation file belongs to: "classe.grb" -> "classe.journal.csv" in the
// same folder. Empty for an empty path.
QString journalPathFor(const QString& evaluationPath);
// The journal of a class given by its folder and base name.
QString journalPathForBase(const QString& folder, const QString& baseName);
// The program field of an entry for a game saved in evaluationPath by program key.
QString journalProgramField(const QString& key, const QString& evaluationPath);

// One line: 2026-03-05T09:07:00,gribel,"Anna",1,2,8,gagné followed by LF.
QByteArray formatJournalLine(const JournalEntry& e);
// The entry of one line (without its line end); false for a damaged or foreign line.
bool parseJournalLine(QByteArrayView line, JournalEntry* out);

// A pupil renamed in an evaluation file of the class: the games of program recorded before it under
// the old name are read as the renamed pupil's, so that a pupil's history follows a rename.
struct JournalRename {
    QDateTime when;
    QString program;
    QString from;
    QString to;
    bool operator==(const JournalRename&) const = default;
};
// One line: 2026-03-05T09:07:00,gribel,"Zoé","Zoé M",renommé followed by LF (readers of games alone skip it).
QByteArray formatRenameLine(const JournalRename& r);
bool parseRenameLine(QByteArrayView line, JournalRename* out);
bool appendRenameToJournal(const QString& journalPath, const JournalRename& r, QString* error = nullptr);

// Appends one entry. The journal has a lock of its own beside it, taken for the append: programs
// saving different files of the class write to the same journal. A line left unfinished by a crash is
// ended first so that the new line stays whole. False with a reason (French) on failure.
bool appendToJournal(const QString& journalPath, const JournalEntry& e, QString* error = nullptr);

struct JournalReadResult {
    std::vector<JournalEntry> entries;   // in file order
    int skipped = 0;                     // lines that could not be read
    int renames = 0;                     // renames read (already applied to the entries before them)
    bool exists = false;
};
JournalReadResult readJournal(const QString& journalPath);
JournalReadResult parseJournal(const QByteArray& bytes);

}  // namespace pim
