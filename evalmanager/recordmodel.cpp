/*
 * Holds the manager window's rows as Entry values, with a vector of origins that runs parallel to
 * them. Every change that adds or removes rows changes both vectors together, so row i's origin is
 * always m_origins[i]. Values are kept as typed and read through leadingNumber only in toRecord.
 * Depending on valuesShown, views see only the names column or all five columns.
 */
#include "recordmodel.h"

#include "manager.h"

namespace suivelo {

Entry Entry::fromRecord(const pim::EvalRecord& r) {
    return {r.name,
            {pim::formatNumber(r.level), pim::formatNumber(r.score), pim::formatNumber(r.passages),
             pim::formatNumber(r.successes)}};
}

pim::EvalRecord Entry::toRecord() const {
    return {name, leadingNumber(values[0]), leadingNumber(values[1]), leadingNumber(values[2]),
            leadingNumber(values[3])};
}

RecordModel::RecordModel(QObject* parent) : QAbstractTableModel(parent) {}

void RecordModel::setValuesShown(bool shown) {
    // Changing the column count needs a model reset, so a call that changes nothing returns early
    // instead of resetting every view.
    if (shown == m_valuesShown)
        return;
    beginResetModel();
    m_valuesShown = shown;
    endResetModel();
}

void RecordModel::append(const Entry& e) {
    const int row = count();
    beginInsertRows({}, row, row);
    m_entries.push_back(e);
    // -1 marks a pupil added in the window, with no place in the file as read.
    m_origins.push_back(-1);
    endInsertRows();
}

void RecordModel::setEntry(int row, const Entry& e) {
    // Rows outside the table are ignored. The row keeps its origin, so an edited pupil still maps
    // to its place in the file.
    if (row < 0 || row >= count())
        return;
    m_entries[size_t(row)] = e;
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void RecordModel::removeEntry(int row) {
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    m_entries.erase(m_entries.begin() + row);
    m_origins.erase(m_origins.begin() + row);
    endRemoveRows();
}

void RecordModel::setEntries(std::vector<Entry> entries) {
    std::vector<int> origins(entries.size());
    // Read from a file, row i came from record i: origins are 0, 1, 2 and so on.
    for (size_t i = 0; i < origins.size(); ++i)
        origins[i] = int(i);
    setEntries(std::move(entries), std::move(origins));
}

void RecordModel::setEntries(std::vector<Entry> entries, std::vector<int> origins) {
    beginResetModel();
    // Makes origins as long as the entries, cutting extra origins or padding missing ones with -1,
    // as if those pupils were added here.
    origins.resize(entries.size(), -1);
    m_entries = std::move(entries);
    m_origins = std::move(origins);
    endResetModel();
}

QStringList RecordModel::names() const {
    QStringList out;
    for (const Entry& e : m_entries)
        out << e.name;
    return out;
}

std::vector<pim::EvalRecord> RecordModel::records() const {
    std::vector<pim::EvalRecord> out;
    out.reserve(m_entries.size());
    for (const Entry& e : m_entries)
        out.push_back(e.toRecord());
    return out;
}

int RecordModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

int RecordModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return m_valuesShown ? int(ColumnCount) : 1;
}

QVariant RecordModel::data(const QModelIndex& index, int role) const {
    // columnCount() is 1 while values are hidden, so value columns then return nothing.
    if (!index.isValid() || index.row() >= count() || index.column() >= columnCount())
        return {};
    const Entry& e = m_entries[size_t(index.row())];
    if (role == Qt::DisplayRole)
        return index.column() == Name ? e.name : e.values[size_t(index.column() - 1)];
    if (role == Qt::TextAlignmentRole && index.column() != Name)
        return int(Qt::AlignCenter);
    return {};
}

QVariant RecordModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList titles{QStringLiteral("Prénom"), QStringLiteral("Niveau"), QStringLiteral("Score"),
                                    QStringLiteral("Passages"), QStringLiteral("Réussites")};
    // Sections beyond the five titles get no header text.
    return section >= 0 && section < titles.size() ? QVariant(titles[section]) : QVariant();
}

}  // namespace suivelo
