// Program-wide state: lives for the whole run and is seen by every window.
#pragma once

#include "evaluation_files.h"
#include "programs.h"
#include "platform/services.h"

#include <QString>
#include <functional>

class QWidget;

namespace pim {

// The pupil table: an activity's copy of one evaluation file.
struct PupilTable {
    std::vector<EvalRecord> records;   // at most 36
    int lastPupil = 0;                 // index of the last record read; -1 after an empty file
    bool pupilFound = false;
    int pupilIndex = -1;

    EvalRecord* current() {
        return pupilFound && pupilIndex >= 0 && pupilIndex < int(records.size()) ? &records[size_t(pupilIndex)] : nullptr;
    }
};

struct AppState {
    ProgramInfo program;          // the constants of this program
    QString installDir;           // folder of the executable, no trailing separator
    int printerOption = 0;        // 0 or 6
    bool settingsOpened = false;  // the settings window has been opened in this run
    int trackingOption = 0;       // 0 or 1
    QString pupilName;
    QString evalPath;
    PupilTable pupils;
    QString currentExtension;     // the evaluation-file extension of the game being played

    // The windows the shell opens by role; set by the program's main.
    std::function<QWidget*()> makeMenuWindow;
    std::function<QWidget*()> makeGameWindow;

    // Full path of a file of the installation folder.
    QString installPath(const QString& relative) const;
    // Full path of a sound of this program's sound folder.
    QString soundPath(const QString& file) const;
    QString extension() const {
        return !currentExtension.isEmpty() ? currentExtension
                                           : (program.extensions.isEmpty() ? QString() : program.extensions.front());
    }
};

AppState& app();
// Sets up the state of a program at its start: its constants and its installation folder.
void initProgram(const QString& key, const QString& installDir = {});

// The folder of the running executable, without a trailing separator.
QString executableFolder();

// Plays a sound of this program's sound folder (file name relative to it).
void PlaySound(const QString& file, bool wait);
// Plays sounds of this program's sound folder one after another, each heard to its end; stops when
// the window they speak for was closed during one of them.
void PlaySoundsInOrder(const QStringList& files, const QWidget* window);
// Plays a file given relative to the installation folder ("erreur.wav").
void PlayInstallSound(const QString& relative, bool wait);
void Beep(int count = 1);
// Starts a program of the installation folder; on failure tells the user in French and returns false.
bool StartProgram(const QString& fileName, WindowMode mode);

}  // namespace pim
