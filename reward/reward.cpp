#include "reward.h"

#include "appstate.h"

#include <QFileInfo>

namespace felicio {

namespace {

const QString kIni = QStringLiteral("pim.ini");

// A value of the record as it is shown and printed: without the spaces some activities end it with.
QString shown(const QString& text) {
    return text.trimmed();
}

}  // namespace

QStringList handOffFiles() {
    return {pim::app().installPath(kIni), pim::userPimeloFolder() + QLatin1Char('/') + kIni};
}

QString handOffFile() {
    // A record left in one place from an earlier setting must not hide the one just written in the
    // other: the newer file wins.
    QString chosen;
    QDateTime chosenTime;
    for (const QString& path : handOffFiles()) {
        const QFileInfo info(path);
        if (!info.isFile())
            continue;
        const QDateTime time = info.lastModified();
        if (chosen.isEmpty() || time > chosenTime) {
            chosen = path;
            chosenTime = time;
        }
    }
    return chosen;
}

std::optional<pim::HandOff> readRecord() {
    const QString path = handOffFile();
    if (path.isEmpty())
        return std::nullopt;
    return pim::readHandOff(path);
}

RewardTexts rewardTexts(const std::optional<pim::HandOff>& record) {
    RewardTexts t;
    t.praise = QStringLiteral("Tu as tout réussi !");
    const QString name = record ? shown(record->name) : QString();
    t.greeting = name.isEmpty() ? QStringLiteral("Bravo !") : QStringLiteral("Bravo %1 !").arg(name);
    if (!record)
        return t;
    for (const QString& text : {record->subject, record->game, record->objective, record->task,
                                record->level.value_or(QString())}) {
        if (!shown(text).isEmpty())
            t.lines << shown(text);
    }
    return t;
}

std::optional<pim::PrintDocument> rewardSheet(const std::optional<pim::HandOff>& record, const QDate& date) {
    if (!record || record->printerOption != 6)
        return std::nullopt;
    const pim::HandOff& h = *record;
    pim::PrintDocument doc(QStringLiteral("felicio"));
    pim::ResultsSheet sheet(doc);
    sheet.header(shown(h.name), date);
    sheet.blank().line(shown(h.subject)).blank();
    for (const QString& text : {h.game, h.objective, h.task, h.level.value_or(QString())}) {
        if (!shown(text).isEmpty())
            sheet.line(shown(text));
    }
    if (h.trackingOption == 1 && h.passages && h.successes)
        sheet.blank().tracking(*h.passages, *h.successes);
    sheet.blank().line(QStringLiteral("Bravo !")).blank();
    return doc;
}

}  // namespace felicio
