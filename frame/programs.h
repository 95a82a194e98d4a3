// The programs of the suite and the constants the shell needs for each.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pim {

enum class SettingsKind { None, A, B };
enum class HandOffFailure { SaveFailed, RewardMissing };

struct ProgramInfo {
    QString key{};              // file name without suffix: "gribel"
    QString title{};            // "Gribel"
    SettingsKind settings = SettingsKind::None;
    QString settingsCaption{};  // caption of the settings window
    QStringList extensions{};   // evaluation-file extensions, empty without pupil tracking
    int earMs = 0;            // interval of the ear timer, 0 without one
    QString earTimerName = QStringLiteral("MINSON");   // the ear timer's design name
    bool handoff = false;     // writes pim.ini and starts the reward program
    QString soundFolder{};
    HandOffFailure handoffFailure = HandOffFailure::SaveFailed;
    bool earPicture = true;   // the game window shows the ear (Dessin2); some replay by a key instead
    // The hand-off carries the tracking flag (0 or 1); programs without tracking leave it and the
    // pupil's figures as three empty values.
    bool handoffTrackingFlag = true;
    // The hand-off's print flag is written as nothing until the settings window has been opened once.
    bool printerUnsetUntilSettings = false;
    // Keys the game gives a role during a game (Pistelle's space bar, Enter in an answer field or on
    // a focused number); Space, Return, Enter and Escape change nothing on its game window otherwise.
    QList<int> gameKeys{};
    // The longest first name a game takes (the name question asks again, saying why).
    int nameLimit = 25;
    // The settings window opens maximised in place of the menu, which comes back when it closes.
    bool settingsReplaceMenu = false;

    bool tracking() const { return !extensions.isEmpty(); }
    QString fileName() const { return key + QStringLiteral(".exe"); }
};

const std::vector<ProgramInfo>& allActivities();
// The entry of one activity; an empty entry (key empty) when unknown.
const ProgramInfo& programInfo(const QString& key);

}  // namespace pim
