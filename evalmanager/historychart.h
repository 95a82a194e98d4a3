// The pupil's history chart of the class overview. Qt Charts (and the OpenGL libraries it brings) is
// loaded only when a pupil's page first shows a chart: the chart lives in a module of the installation
// folder, loaded on demand, so that the manager starts as fast as the games.
#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

class QWidget;

namespace suivelo {

// What one chart shows: the level after each game, won or lost, one step a game in the order they
// were played (several games of one morning stand side by side), the date under the first of each day.
struct HistoryChartData {
    struct Game {
        double level = 0;     // the level after the game
        bool won = false;
    };
    struct Day {
        int step = 0;         // the index of the day's first game
        QString label;        // "05/03"
    };
    QString title;
    QString objectName;
    std::vector<Game> games;  // in time order, at least one
    std::vector<Day> days;    // in order, one per day with games
    double levelMin = 0, levelMax = 0;
};

// The chart as a widget, from the module; a plain note when the module cannot be loaded (the page
// keeps its figures and prints without the chart).
QWidget* makeHistoryChart(const HistoryChartData& data, QWidget* parent);
// Where the module is looked for: the installation folder unless set (the tests set the build's).
void setHistoryChartModuleFolder(const QString& folder);
// True once the module is loaded in this run.
bool historyChartModuleLoaded();

}  // namespace suivelo

// The module's one entry point.
extern "C" {
using PimeloHistoryChartFunction = QWidget* (*)(const suivelo::HistoryChartData*, QWidget*);
}
