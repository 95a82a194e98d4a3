// Pupil lists and evaluation files: the value syntax (quoted texts, bare numbers in shortest form,
// empty values), Windows-1252 bytes and CR LF line ends, the extension rule, atomic saves.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace pim {

// One value of the format.
struct FileValue {
    enum Kind { Empty, Number, Text } kind = Empty;
    QString text;       // the text as read (for numbers, their written form)
    double number = 0;  // for numbers

    double toNumber() const { return kind == Number ? number : 0.0; }
    static FileValue text_(const QString& t) { return {Text, t, 0}; }
    static FileValue number_(double n);
    static FileValue empty() { return {}; }
};

struct EvalRecord {
    enum Field : unsigned char { Level = 1, Score = 2, Passages = 4, Successes = 8, AllNumbers = 15 };
    QString name;
    double level = 0;
    double score = 0;
    double passages = 0;
    double successes = 0;
    // The fields read as an empty value (a value never set, as in "Anna",,,,). Such a field is written
    // back empty as long as it is still 0, so that a file rewritten after another pupil's game keeps it.
    unsigned char emptyFields = 0;
    bool operator==(const EvalRecord&) const = default;
};

// Windows-1252 both ways. fromCp1252 maps every byte; toCp1252 fails (returns nullopt) for a
// character the code page cannot hold.
QString fromCp1252(const QByteArray& bytes);
std::optional<QByteArray> toCp1252(const QString& text);

// Numbers in their shortest decimal form with "." ("3", never "3.0"), always in plain decimal: 1000000,
// never 1e+06.
QString formatNumber(double v);

// Writes values as one record line: "Anna",3,0,0,0 followed by CR LF. Returns nullopt when a text
// cannot be stored (a double quote, a line break, or a character outside the code page).
std::optional<QByteArray> formatRecord(const std::vector<FileValue>& values);

// Why a name cannot be stored in these files, in French for the user; empty when it can.
QString unstorableReason(const QString& name);

// The text of a file: Windows-1252, or UTF-8 when the file starts with the UTF-8 mark (a file saved as
// "CSV UTF-8" by a spreadsheet, or by Notepad); the mark itself is dropped.
QString decodeFileText(const QByteArray& bytes);

// Reads values one after the other from the decoded text of a file. A quoted value ends at its closing
// quote or, when the quote is left open, at the end of its line (the reader is then malformed).
class ValueReader {
public:
    explicit ValueReader(QString text);
    bool atEnd();                 // no value left (only blanks and line ends)
    FileValue next();             // the next value; an empty value at the end of the text
    bool malformed() const { return m_malformed; }   // a quote never closed, or a NUL byte
    // The last quoted value was followed by text before its separator (a quote inside a hand-made name):
    // the value was cut at that quote and the rest of it passed over.
    bool lastValueCut() const { return m_cut; }
    qsizetype position() const { return m_pos; }     // index in the text of the next character to read
    int lineAt(qsizetype position) const;            // 1-based line of a position of the text
private:
    void skipSpaces();
    void skipBlankLines();
    QString m_text;
    qsizetype m_pos = 0;
    bool m_malformed = false;
    bool m_pending = false;   // a comma was read: one more value follows, even if empty
    bool m_cut = false;
};

// The extension rule: a path containing ext (exact case) is kept; a path without any "." gets ext
// appended; otherwise the characters from the first "." on are overwritten by ext without making the
// path longer. With fileNameOnly, the rule applies to the file name, not to the folders above it.
QString forceExtension(const QString& path, const QString& ext, bool fileNameOnly = true);

// On a case-sensitive file system: when path does not exist but a file of the same folder differs from
// it only in the case of its extension (".RSN", ".rsn"), that file's path; otherwise path itself.
QString existingCaseVariant(const QString& path);

struct EvalReadResult {
    bool ok = false;
    std::vector<EvalRecord> records;   // on failure, the records read before it
    QString error;                     // French, for the user
    QStringList cutNames;              // French, one line for each name cut at a quote inside it
};

// The record read at index of read, found again among records now on disk: by its name (the same rank
// among records of that name), or, when the name changed meanwhile (a rename in the manager), at the same
// place with the same figures and a name that none of the records read had. -1 when it is gone.
int findRecordAgain(const std::vector<EvalRecord>& disk, const std::vector<EvalRecord>& read, size_t index);

// Evaluation file of an activity: records of five values up to the end of the file; more than
// maxRecords records, a missing or damaged file fail. Empty values read as 0 and are marked in emptyFields.
EvalReadResult readEvaluationFile(const QString& path, int maxRecords = 36);
// The same from the bytes of a file: fails on a NUL byte, a quote never closed, a level, score, passages
// or successes that is neither a number nor empty, a last record with fewer than five values.
EvalReadResult parseEvaluationFile(const QByteArray& bytes, int maxRecords = 36);

// Writes every record atomically (temporary file in the same folder, then renamed over the old one).
// Nothing is written when a name cannot be stored. Returns false on failure, with a French reason.
// A field of emptyFields still at 0 is written as an empty value.
bool writeEvaluationFile(const QString& path, const std::vector<EvalRecord>& records, QString* error = nullptr);

// Pupil list: one quoted first name a line. Reading skips empty values.
std::optional<QStringList> readPupilList(const QString& path, QString* error = nullptr);
std::optional<QStringList> parsePupilList(const QByteArray& bytes, QString* error = nullptr);
bool writePupilList(const QString& path, const QStringList& names, QString* error = nullptr);

// Writes bytes atomically; shared by every save of the suite. Every byte is written and flushed to the
// disk in a temporary file of the same folder before it is renamed over the old file; any error (a full
// disk, a removed stick) cancels the save and leaves the old file as it was. Where the folder refuses new
// files but the file itself is writable, the file is written in place after a copy of it is kept in the
// user's Pimelo folder ("sauvegardes"); the old contents are put back if that write fails. Returns false
// with a French reason (disk full, write-protected folder, ...).
bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The file contents read whole, for the readers of this module: nullopt with a French reason when the
// file is missing, unreadable or far too large to be one of the suite's text files.
std::optional<QByteArray> readSmallFile(const QString& path, QString* error = nullptr);

// Where saveFileAtomically keeps the copy of a file it writes in place: the user's Pimelo folder,
// "sauvegardes", the file's name after a short mark of its folder (two classes' "classe.grb" differ).
QString inPlaceBackupPath(const QString& path);

}  // namespace pim
