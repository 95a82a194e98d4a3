// The history chart of the class overview, drawn with Qt Charts. Built as a module of the installation
// folder that the manager loads when a pupil's page first shows a chart.
#include "historychart.h"

#include <QChart>
#include <QChartView>
#include <QCategoryAxis>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {
QString u(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

extern "C" Q_DECL_EXPORT QWidget* pimeloHistoryChart(const suivelo::HistoryChartData* d, QWidget* parent) {
    auto* chart = new QChart;
    chart->setTitle(d->title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto* line = new QLineSeries;
    line->setName(u("Niveau"));
    auto* won = new QScatterSeries;
    won->setName(u("Partie gagnée"));
    won->setColor(QColor(30, 150, 60));
    won->setMarkerSize(10);
    auto* lost = new QScatterSeries;
    lost->setName(u("Partie perdue"));
    lost->setColor(QColor(210, 50, 40));
    lost->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    lost->setMarkerSize(9);
    for (size_t i = 0; i < d->games.size(); ++i) {
        const auto& g = d->games[i];
        line->append(qreal(i), g.level);
        (g.won ? won : lost)->append(qreal(i), g.level);
    }
    chart->addSeries(line);
    chart->addSeries(won);
    chart->addSeries(lost);
    // One step a game; the date stands under the first game of each day.
    auto* x = new QCategoryAxis;
    x->setTitleText(u("Parties, dans l'ordre où elles ont été jouées"));
    x->setRange(-0.5, qreal(d->games.size()) - 0.5);
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (const auto& day : d->days)
        x->append(day.label, qreal(day.step));
    auto* y = new QValueAxis;
    y->setTitleText(u("Niveau"));
    y->setRange(d->levelMin - 0.5, d->levelMax + 0.5);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTickType(QValueAxis::TicksDynamic);
    y->setTickAnchor(d->levelMin);
    y->setTickInterval(std::max(1.0, std::ceil((d->levelMax - d->levelMin) / 8)));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    auto* view = new QChartView(chart, parent);
    view->setObjectName(d->objectName);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(260);
    return view;
}
