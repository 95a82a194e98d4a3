// "Suivi de la classe": the grid of a class's levels, and each pupil's page with the level over time.
#pragma once

#include "classoverview.h"
#include "historychart.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTableWidget>
#include <QWidget>


namespace suivelo {

// Sorts cells never played after the others, whatever the order.
class OverviewSortModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

class PupilPage;

class ClassOverviewWindow : public QWidget {
    Q_OBJECT
public:
    explicit ClassOverviewWindow(ClassOverview overview, QWidget* parent = nullptr);
    // Asks for a file of the class, reads the class and shows its window; nullptr when cancelled or
    // when the class has no readable file (the teacher has been told).
    static ClassOverviewWindow* chooseAndOpen(QWidget* parent);

    const ClassOverview& overview() const { return m_overview; }
    QTableView* grid() const { return m_grid; }
    // The names column, kept in view over the grid's first column while the grid scrolls sideways.
    QTableView* names() const { return m_names; }
    OverviewSortModel* sorted() const { return m_sorted; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* exportButton() const { return m_export; }
    // The pupil's page, opened as by a double click on the pupil's row.
    PupilPage* openPupil(const QString& pupil);

    void print();
    bool exportCsv();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void freezeNames();
    void placeNames();
    ClassOverview m_overview;
    OverviewModel* m_model = nullptr;
    OverviewSortModel* m_sorted = nullptr;
    QTableView* m_grid = nullptr;
    QTableView* m_names = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
};

class PupilPage : public QWidget {
    Q_OBJECT
public:
    PupilPage(const ClassOverview* overview, QString pupil, QWidget* parent = nullptr);
    const QString& pupil() const { return m_pupil; }
    QTableWidget* figures() const { return m_figures; }
    QLabel* historyNote() const { return m_note; }
    // The charts, one per program the pupil has games of (Qt Charts views, from the chart module).
    const std::vector<QWidget*>& charts() const { return m_charts; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* exportButton() const { return m_export; }
    void print();
    bool exportCsv();

private:
    const ClassOverview* m_o;
    QString m_pupil;
    QTableWidget* m_figures = nullptr;
    QLabel* m_note = nullptr;
    std::vector<QWidget*> m_charts;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
};

// The grid drawn for printing: names, levels in their colours, far-behind cells marked.
// What the chart of one program (a column of the overview) shows for a pupil's games of it, in time order.
HistoryChartData historyChartData(const ClassOverview& o, int column, const std::vector<const pim::JournalEntry*>& games);
// Writes a CSV export where the teacher chooses; false when cancelled or not written (the teacher has
// been told why).
bool saveCsv(const QByteArray& bytes, const QString& title, const QString& suggestedName, const QString& folder);

}  // namespace suivelo
