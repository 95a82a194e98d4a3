/*
 * Holds the one program state that app() returns, plus helpers that build paths in the
 * installation folder and pass sound, beep and program-start requests to the platform services.
 * initProgram fills that state from the program's constants and the installation folder. It must
 * run before soundPath, PlaySound, PlayInstallSound or StartProgram read program or installDir.
 */
#include "appstate.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QWidget>

namespace pim {

AppState& app() {
    // A function-local static: it is created on the first call and shared by every caller for the
    // rest of the run.
    static AppState state;
    return state;
}

QString executableFolder() {
    QString dir = QCoreApplication::applicationDirPath();
    // Strips trailing slashes and backslashes but keeps a lone root, so "/" stays "/".
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    return dir;
}

void initProgram(const QString& key, const QString& installDir) {
    AppState& s = app();
    s.program = programInfo(key);
    // When programInfo gives back an empty key, the requested key is kept so the program still has
    // one.
    if (s.program.key.isEmpty())
        s.program.key = key;
    s.installDir = installDir.isEmpty() ? executableFolder() : installDir;
    while (s.installDir.size() > 1 && s.installDir.endsWith(QLatin1Char('/')))
        s.installDir.chop(1);
    // Resets the per-run options, so a second call starts from the same defaults.
    s.printerOption = 0;
    s.settingsOpened = false;
    s.trackingOption = 0;
}

QString AppState::installPath(const QString& relative) const {
    // A root folder such as "/" keeps its slash, so no second one is added.
    if (installDir.endsWith(QLatin1Char('/')))
        return installDir + relative;
    return installDir + QLatin1Char('/') + relative;
}

QString AppState::soundPath(const QString& file) const {
    return installPath(program.soundFolder + QLatin1Char('/') + file);
}

void PlaySound(const QString& file, bool wait) {
    services().sound->play(app().soundPath(file), wait);
}

void PlaySoundsInOrder(const QStringList& files, const QWidget* window) {
    const QPointer<const QWidget> alive(window);
    for (const QString& f : files) {
        // Only when a window was given: stops once it is destroyed (the QPointer turns null) or
        // hidden. With a null window every sound plays.
        if (window && (!alive || !alive->isVisible()))
            return;
        PlaySound(f, true);
    }
}

void PlayInstallSound(const QString& relative, bool wait) {
    services().sound->play(app().installPath(relative), wait);
}

void Beep(int count) {
    services().beep->beep(count);
}

bool StartProgram(const QString& fileName, WindowMode mode) {
    if (services().programs->start(app().installDir, fileName, mode))
        return true;
    // Only for the message: "carabo.exe" is shown as "carabo".
    QString name = fileName;
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    messageBox(QStringLiteral("Le logiciel %1 est introuvable dans le dossier d'installation de Pimelo.").arg(name),
               app().program.title.isEmpty() ? QStringLiteral("Pimelo") : app().program.title,
               MessageIcon::Warning);
    return false;
}

}  // namespace pim
