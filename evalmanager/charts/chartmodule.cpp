// The history chart of the class overview, drawn with Qt Charts. Built as a module of the installation
// folder that the manager loads when a pupil's page first shows a chart.
#include "historychart.h"

#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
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
    for (const auto& g : d->games) {
        line->append(qreal(g.msecs), g.level);
        (g.won ? won : lost)->append(qreal(g.msecs), g.level);
    }
    chart->addSeries(line);
    chart->addSeries(won);
    chart->addSeries(lost);
    auto* x = new QDateTimeAxis;
    x->setFormat(QStringLiteral("dd/MM"));
    x->setTitleText(u("Date"));
    x->setRange(QDateTime::fromMSecsSinceEpoch(d->firstMsecs), QDateTime::fromMSecsSinceEpoch(d->lastMsecs));
    x->setTickCount(5);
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
