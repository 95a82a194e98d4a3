// The evaluation manager's own rules, without widgets: the table of the programs whose evaluation
// files it makes, the levels it gives and checks, the reading and guarded writing of its files, and the
// printed pupil list and evaluation sheet.
#pragma once

#include "evaluation_files.h"
#include "filelock.h"
#include "printnotice.h"
#include "platform/services.h"

#include "textnumber.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace suivelo {

// One program the manager makes evaluation files for, by its ProgramIndex (0 to 19).
struct ProgramEntry {
    QString caption;                 // option button of the program list
    QString extension;               // ".pmd"
    QString sheetTitle;              // printed on the sheet, used in the save dialog's title
    bool hidden = false;             // option not offered in the program list (indices 1 and 4)
    bool levelIsStartingQuantity = false;   // created files take StartingQuantity as level
    int initialLevel = 1;            // otherwise the level of a created file
    int addedLevel = 1;              // level of a pupil added in the window (see addedPupilLevel)
    bool addedIsStartingQuantity = false;
    std::optional<std::pair<int, int>> limits;   // level limits checked on a validated modification
    QStringList description;         // printed under the file name, one part a line
};

constexpr int kProgramCount = 20;
constexpr int kMaxNames = 35;               // names the window lets the teacher add
constexpr int kActivityMaxRecords = 36;     // records an activity can read from its file
constexpr int kListNamesPerPage = 26;
constexpr int kSheetRecordsPerPage = 23;

const std::vector<ProgramEntry>& programTable();
const ProgramEntry& program(int index);   // index clamped into 0..19

// The level written for every pupil of a created file.
int initialLevel(int index, int startingQuantity);
// The level of a pupil added in the window to an evaluation file.
int addedPupilLevel(int index, int startingQuantity);
// The message refusing a level outside the program's limits ("Niveau mini: 2" and "Niveau maxi: 12" on
// two lines), or nothing when the level is accepted.
std::optional<QString> levelLimitMessage(int index, double level);

// A text taken as a number by its leading numeric part ("12abc" is 12; 0 when there is none).
using pim::leadingNumber;

// Dates in French whatever the system's language: "05 mars 2004", "05 mars 2004 (9:07)".
QString frenchDate(const QDate& date);
QString frenchDateTime(const QDateTime& when);

// The fingerprint of a file's content, to tell later whether the file changed since it was read.
QByteArray contentDigest(const QByteArray& bytes);

// The manager's reading of an evaluation file: every record of five values, those with an empty name
// dropped, and the fingerprint of the bytes read. On failure, the error number shown to the teacher and
// a French reason.
struct ManagerReadResult {
    bool ok = false;
    std::vector<pim::EvalRecord> records;
    QStringList cutNames;    // names cut at a quote inside them, one French line each
    QByteArray digest;
    int errorNumber = 0;
    QString error;
};
ManagerReadResult readManagerEvaluationFile(const QString& path);

// The manager's reading of a pupil list: the names, empty values skipped, and the fingerprint.
struct PupilListReadResult {
    bool ok = false;
    QStringList names;
    QByteArray digest;
    QString error;
};
PupilListReadResult readManagerPupilList(const QString& path);

// What the manager knows of the file it has open: where it is and what it held when the manager last
// read or wrote it.
struct FileMark {
    QString path;
    QByteArray digest;
    bool isFor(const QString& other) const;
};

// Saving a class file. Several computers share the class folder and the games rewrite the file after
// every tracked game, so a save takes the lock beside the file that the games take too, and a file the
// manager read (mark) is written only while it still holds what the manager read: a file changed on disk
// since is never overwritten without the teacher knowing.
struct SaveResult {
    enum Outcome { Saved, ChangedOnDisk, Failed } outcome = Failed;
    QString error;        // Failed: why, in French
    QByteArray digest;    // Saved: the fingerprint of the file as written
};
// write does the writing itself (returning false with a French reason); it runs under the lock. A lock
// another program holds longer than waitMs fails the save.
SaveResult saveClassFile(const QString& path, const std::optional<FileMark>& mark,
                         const std::function<bool(QString* error)>& write, int waitMs = pim::ClassFileLock::kWaitMs);

// The teacher's edits made over a file that games (or another computer) wrote meanwhile.
struct EditConflict {
    int row = 0;       // in the merged records
    int field = 0;     // 0 the name, 1 the level, 2 the score, 3 the passages, 4 the successes
    QString mine;      // the teacher's value
    QString theirs;    // the value now in the file
};
struct MergedEdits {
    std::vector<pim::EvalRecord> records;   // the file as it is now with the teacher's changes (hers on conflicts)
    std::vector<int> origins;               // for each record, its place in the file now; -1: added here
    std::vector<EditConflict> conflicts;
};
// read: the file as the window read it; mine and origins: the window's pupils and, for each, its place in
// read (-1: added here); now: the file as it is now. A pupil the teacher removed goes; a pupil another
// computer added stays, at the end; a value only one side changed takes that side's; a value both changed
// to different values is a conflict. A pupil removed meanwhile stays only when the teacher edited it.
MergedEdits mergeTeacherEdits(const std::vector<pim::EvalRecord>& read, const std::vector<pim::EvalRecord>& mine,
                              const std::vector<int>& origins, const std::vector<pim::EvalRecord>& now);
// Sets one field (as numbered in EditConflict) of to from from.
void copyField(pim::EvalRecord& to, const pim::EvalRecord& from, int field);
// The caption of a field in the teacher's questions: "prénom", "niveau", "score", "nombre de passages"…
QString fieldCaption(int field);

// The folder where documents go as PDF files when no printer is installed, and the PDF files in it.
using pim::printedFiles;
using pim::printsFolder;
// Prints a document; when it went to a PDF file because no printer is installed, tells the teacher
// where to find it. False when nothing could be printed (the printer has said why).
bool printForTeacher(const pim::PrintDocument& doc);

// The printed pupil list: pages of 26 names, "Page 1/2", "Page 2/2"…
pim::PrintDocument pupilListDocument(const QStringList& names, const QString& fileName, const QDate& date);
// The printed evaluation sheet: pages of 23 records.
pim::PrintDocument evaluationSheetDocument(int index, const std::vector<pim::EvalRecord>& records,
                                           const QString& fileName, const QDateTime& when);

// The rules drawn on the printed pupil list and evaluation sheet.
QString listRule();
QString sheetRule();

}  // namespace suivelo
