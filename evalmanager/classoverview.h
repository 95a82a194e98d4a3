// The class overview: every evaluation file of a class (the files "create all" made under one base
// name) read together, the pupils in rows and the programs in columns, with the class's journal of
// games for each pupil's history. No widgets here but the table model the window shows.
#pragma once

#include "evaluation_files.h"
#include "journal.h"
#include "platform/services.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace suivelo {

// The lowest and highest level a program plays, from the manager's table of programs.
std::pair<double, double> levelRange(int programIndex);
// The colour of a level in its program's range: pale orange at the lowest level, green at the highest.
QColor levelColor(double level, std::pair<double, double> range);

struct OverviewColumn {
    int programIndex = 0;    // in programTable()
    QString title;           // short name shown at the top of the column
    QString path;            // the evaluation file
    QString error;           // why the file could not be read (the column is then empty)
    double median = 0;       // of the levels of the pupils who played
};

struct ClassOverview {
    QString folder;
    QString baseName;
    std::vector<OverviewColumn> columns;
    QStringList pupils;                                          // in the order of the files
    std::vector<std::vector<std::optional<pim::EvalRecord>>> cells;   // [pupil][column]; empty: never played
    pim::JournalReadResult journal;

    const std::optional<pim::EvalRecord>& cell(int pupil, int column) const {
        return cells[size_t(pupil)][size_t(column)];
    }
    // Whether the pupil is far behind the class in that program: the level lies a third of the
    // program's range (at least two levels) below the median of those who played.
    bool farBehind(int pupil, int column) const;
    int farBehindCount(int pupil) const;
    // The column of a journal entry's program, -1 when the class has no such file.
    int columnOfJournalProgram(const QString& program) const;
    // The journal entries of one pupil, in file order.
    std::vector<const pim::JournalEntry*> historyOf(const QString& pupil) const;
};

// The base name of the class a chosen evaluation file belongs to ("classe.grb" -> folder, "classe").
std::pair<QString, QString> classOfFile(const QString& evaluationPath);
// Reads every evaluation file of the class and its journal. A file that is missing is not a column;
// a damaged file is a column with its error.
ClassOverview loadClassOverview(const QString& folder, const QString& baseName);
// True when a pupil has not been played at all: a record whose passages are 0 and whose values were
// never set is shown empty.
bool neverPlayed(const pim::EvalRecord& r);

// The grid printed as a text table on a landscape page: the class, the date, a cell a program coloured
// by level ("!" far behind, "?" an unreadable file), and the legend of the colours.
pim::PrintDocument overviewDocument(const ClassOverview& o, const QDateTime& when);

// The grid as CSV for a French spreadsheet: UTF-8 with its byte-order mark, semicolons, CR LF, decimal
// commas; a cell never played is empty.
QByteArray overviewCsv(const ClassOverview& o);
// A pupil's page as CSV: the figures of each file, then the games of the journal.
QByteArray pupilCsv(const ClassOverview& o, const QString& pupil);

// The grid model: column 0 the pupil, then one column a program, then the count of programs where the
// pupil is far behind. Sorting uses kSortRole (cells never played sort last).
class OverviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kSortRole = Qt::UserRole + 1;
    static constexpr int kFarBehindRole = Qt::UserRole + 2;
    explicit OverviewModel(const ClassOverview* overview, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    int programColumnCount() const;
private:
    const ClassOverview* m_o;
};

}  // namespace suivelo
