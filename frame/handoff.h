// The reward hand-off (one line in pim.ini, then the reward program) and the building blocks of the
// results sheet that every activity prints after a game played to its end.
#pragma once

#include "platform/services.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pim {

// The ten values of the hand-off line, in their order.
struct HandOff {
    QString name, subject, game, objective, task;
    std::optional<QString> level;          // unset: written as nothing
    std::optional<int> printerOption = 0;  // 0 or 6; unset: written as nothing
    std::optional<int> trackingOption = 0; // 0 or 1; unset (programs without tracking): written as nothing
    std::optional<double> passages, successes;   // set only with tracking
};

// One line of ten values in the evaluation-file syntax, Windows-1252, CR LF at the end. Characters the
// code page cannot hold are replaced (a double quote by an apostrophe, others by '?'): the line is always
// readable and the reward is never refused for a name.
QByteArray handOffLine(const HandOff& h);

// Where pim.ini goes: the installation folder, or the user's Pimelo folder when that one is not writable.
QString handOffPath();

// Writes the line to handOffPath() atomically, then starts felicio.exe maximised. On failure of either
// step shows "L'enregistrement n'a pu s'effectuer" (or "Fichier récompense introuvable" for the programs
// that say so), title "Erreur". Returns true when both steps succeeded.
bool WriteHandOff(const HandOff& h);

// For the reward program: the hand-off read back; nullopt for a missing or damaged file.
std::optional<HandOff> readHandOff(const QString& path);

// The common lines of the results sheet, appended to a print document. Each activity composes its own
// order of lines from these, as its sheet requires.
// The pupil block of a results sheet: the child's name, when the game ended, and with tracking the
// passages and successes of the pupil's record as saved by this game.
struct SheetPupil {
    QString name;
    QDateTime when;
    std::optional<double> passages, successes;   // with tracking
    // The child playing now: the name given, the current time and the tracked record's figures.
    static SheetPupil current();
    // The date in the program's format ("dd MM yyyy", "dd/MM/yyyy"); today when no time was set.
    QString date(const QString& format = QStringLiteral("dd MM yyyy")) const;
    QString time() const;   // "HH:mm:ss"
    QDate day() const;      // the date of the game; today when no time was set
};

class ResultsSheet {
public:
    static constexpr int kSeparatorWidth = 38;
    static constexpr const char* kFont = "MS Sans Serif";

    // columns: 1-based character columns of the round table (three by default).
    explicit ResultsSheet(PrintDocument& doc, QList<int> columns = {1, 15, 29});
    PrintDocument& document() { return m_doc; }

    // Font 12 points (family "MS Sans Serif" unless given), a blank line, then the first name and the
    // date "dd mm yyyy".
    ResultsSheet& header(const QString& firstName, const QDate& date = QDate::currentDate(),
                         const QString& family = QString::fromLatin1(kFont));
    // The same for the pupil block: the child's name and the day of the game.
    ResultsSheet& header(const SheetPupil& pupil, const QString& family = QString::fromLatin1(kFont)) {
        return header(pupil.name, pupil.day(), family);
    }
    ResultsSheet& blank(int count = 1);
    ResultsSheet& line(const QString& text);
    // "Nombre de passages à ce jeu : 3", "Nombre de réussites à ce jeu: 2".
    ResultsSheet& tracking(double passages, double successes);
    // The same lines for a tracked pupil; nothing without tracking.
    ResultsSheet& tracking(const SheetPupil& pupil);
    // A line of 38 hyphens.
    ResultsSheet& separator();
    // One line with a cell at each column.
    ResultsSheet& row(const QStringList& cells);
    // Separator, the column titles, an optional second title line, separator.
    ResultsSheet& tableHeader(const QStringList& titles, const QStringList& secondLine = {});
    // A round: its row, then a separator.
    ResultsSheet& tableRow(const QStringList& cells);
    // "Tu as réussi 3 fois sur 8."
    ResultsSheet& score(int score, int rounds);
    // Three lines: rounds hyphens, score asterisks, rounds hyphens.
    ResultsSheet& bar(int score, int rounds);

    static QString dateText(const QDate& date);     // "05 03 2004"
    static QString scoreText(int score, int rounds);
    static QString separatorText() { return QString(kSeparatorWidth, QLatin1Char('-')); }
private:
    PrintDocument& m_doc;
    QList<int> m_columns;
};

// Prints the sheet and ends the document on the printer service. False when nothing could be printed.
bool PrintResultsSheet(const PrintDocument& doc);

}  // namespace pim
