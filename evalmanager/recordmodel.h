// The entries of the manager's window: one per pupil, in file order, with the four values of an
// evaluation file beside the first name. The window's list shows this one model in columns.
#pragma once

#include "evaluation_files.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <array>
#include <vector>

namespace suivelo {

// A pupil's entry. The values (level, score, passages, successes) are kept as the teacher typed them
// and written to a file by their leading number.
struct Entry {
    QString name;
    std::array<QString, 4> values;

    static Entry fromRecord(const pim::EvalRecord& r);
    pim::EvalRecord toRecord() const;
    bool operator==(const Entry&) const = default;
};

class RecordModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Level, Score, Passages, Successes, ColumnCount };

    explicit RecordModel(QObject* parent = nullptr);

    // Pupil lists show the first names only; evaluation files show the four values too.
    void setValuesShown(bool shown);
    bool valuesShown() const { return m_valuesShown; }

    int count() const { return int(m_entries.size()); }
    const Entry& entry(int row) const { return m_entries[size_t(row)]; }
    void append(const Entry& e);
    void setEntry(int row, const Entry& e);
    void removeEntry(int row);
    // Entries as read from a file: each row's origin is its place in it.
    void setEntries(std::vector<Entry> entries);
    // Entries with their origins given (-1: a pupil added in the window).
    void setEntries(std::vector<Entry> entries, std::vector<int> origins);
    void clear() { setEntries({}); }
    // For each row, the place in the file as read of the pupil it shows; -1 for a pupil added here.
    // A row renamed or edited keeps its origin.
    const std::vector<int>& origins() const { return m_origins; }

    QStringList names() const;
    // The records as they would be written: each value by its leading number.
    std::vector<pim::EvalRecord> records() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Entry> m_entries;
    std::vector<int> m_origins;
    bool m_valuesShown = false;
};

}  // namespace suivelo
