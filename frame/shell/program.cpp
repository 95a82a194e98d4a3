/*
 * Starts an activity program and opens its windows through factories held in the application
 * state. runActivity creates the application and calls setupProgram for the names, fonts, locale,
 * translations, palette, input gate and program state. It then runs the caller's setup, which
 * supplies the factories, shows the presentation window and enters the event loop. openMenuWindow
 * and openGameWindow return null when no factory is set.
 */
#include "program.h"

#include "appstate.h"
#include "ecran.h"
#include "gamewindow.h"
#include "inputgate.h"
#include "menuwindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPalette>
#include <QTranslator>

namespace pim {

QWidget* openMenuWindow() {
    if (!app().makeMenuWindow)
        return nullptr;
    QWidget* w = app().makeMenuWindow();
    // A MenuWindow runs its own load handler; any other widget is just shown maximised, and a null
    // result is returned as is.
    if (auto* m = qobject_cast<MenuWindow*>(w))
        m->load();
    else if (w)
        showMaximizedOnScreen(w);
    return w;
}

QWidget* openGameWindow() {
    if (!app().makeGameWindow)
        return nullptr;
    QWidget* w = app().makeGameWindow();
    if (auto* g = qobject_cast<GameWindow*>(w))
        g->load();
    else if (w)
        showMaximizedOnScreen(w);
    return w;
}

QPalette suitePalette() {
    QPalette p = QApplication::palette();
    // Disabled items stay readable: a menu item or a button caption greyed on the grey window is a dark
    // grey, not a ghost, and loses its etched white shadow.
    const QColor disabled(100, 100, 100);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    // A fully transparent Light role removes the etched shadow drawn under disabled text.
    p.setColor(QPalette::Disabled, QPalette::Light, QColor(0, 0, 0, 0));
    return p;
}

namespace {
std::function<void()>& startHook() {
    // A function-local static, so the hook exists before any call and lasts for the whole program.
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void setStartHook(std::function<void()> hook) { startHook() = std::move(hook); }

void setupProgram(const QString& key) {
    QCoreApplication::setApplicationName(key);
    QCoreApplication::setOrganizationName(QStringLiteral("Pimelo"));
    // The substitutions map the font names the windows ask for to fonts found on the system.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // The translator is static so it outlives this call, because the application keeps only a
    // pointer to it.
    static QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtbase);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(8.25);
    QApplication::setFont(base);
    QApplication::setPalette(suitePalette());
    InputGate::install();
    // The hook runs last, after initProgram, so it sees the complete program state.
    initProgram(key);
    if (startHook())
        startHook()();
}

int runActivity(char* argv0, const QString& key, const std::function<void()>& setup,
                const PresentationWindow::Texts& texts) {
    // These are static because QApplication keeps references to argc and argv for its whole life;
    // only the program path is passed on.
    static int argc = 1;
    static char* argv[] = {argv0, nullptr};
    QApplication application(argc, argv);
    setupProgram(key);
    if (setup)
        setup();
    auto* presentation = new PresentationWindow(texts);
    presentation->load();
    return application.exec();
}

}  // namespace pim
