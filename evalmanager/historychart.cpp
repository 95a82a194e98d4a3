/*
 * Finds the chart module's entry point and builds a pupil's history chart widget with it, or a
 * word-wrapped label naming the chart when the entry point cannot be resolved. A folder set
 * through setHistoryChartModuleFolder replaces the installation folder, and every public function
 * goes through entry().
 */
#include "historychart.h"

#include "appstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLibrary>

namespace suivelo {

namespace {
QString& moduleFolder() {
    static QString folder;
    return folder;
}

// The module's entry point, loaded once from a folder (the library stays loaded for the run).
PimeloHistoryChartFunction entry() {
    static PimeloHistoryChartFunction f = nullptr;
    static QString triedFolder;
    const QString folder = moduleFolder().isEmpty() ? pim::app().installDir : moduleFolder();
    // The library is resolved only when the folder differs from the last one tried, so a failed
    // resolve stays null and is not retried until the folder changes.
    if (folder != triedFolder) {
        triedFolder = folder;
        QLibrary module(QDir(folder).filePath(QStringLiteral("suivelo_charts")));
        f = reinterpret_cast<PimeloHistoryChartFunction>(module.resolve("pimeloHistoryChart"));
    }
    return f;
}
}  // namespace

void setHistoryChartModuleFolder(const QString& folder) { moduleFolder() = folder; }

bool historyChartModuleLoaded() { return entry() != nullptr; }

QWidget* makeHistoryChart(const HistoryChartData& data, QWidget* parent) {
    if (PimeloHistoryChartFunction f = entry())
        return f(&data, parent);
    auto* note = new QLabel(QStringLiteral("%1 : le graphique ne peut pas être affiché (module de graphiques "
                                           "absent du dossier d'installation).").arg(data.title),
                            parent);
    note->setObjectName(data.objectName);
    note->setWordWrap(true);
    return note;
}

}  // namespace suivelo
