// The reward's logic, apart from its window: where the record of the game just won is read, what the
// child is told, and the sheet printed when the activity's printer option is on.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace felicio {

// The places an activity leaves its record, in the order they are looked at: the installation folder,
// then the user's Pimelo folder (used when the installation folder is not writable).
QStringList handOffFiles();

// The record to read: the newest of the existing files of handOffFiles(), the installation folder's
// when both are as new; empty when there is none.
QString handOffFile();

// The record of the game just won; nullopt when there is none or it cannot be read.
std::optional<pim::HandOff> readRecord();

// What the reward window says.
struct RewardTexts {
    QString greeting;     // "Bravo Léa !", or "Bravo !" without a name
    QString praise;       // "Tu as tout réussi !"
    QStringList lines;    // the game's lines: subject, game, objective, task, level (those that are set)
};

RewardTexts rewardTexts(const std::optional<pim::HandOff>& record);

// The sheet the activity left to the reward (printer option 6 in the record); nullopt otherwise.
std::optional<pim::PrintDocument> rewardSheet(const std::optional<pim::HandOff>& record,
                                              const QDate& date = QDate::currentDate());

}  // namespace felicio
