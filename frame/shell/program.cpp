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
#include <QTranslator>

namespace pim {

QWidget* openMenuWindow() {
    if (!app().makeMenuWindow)
        return nullptr;
    QWidget* w = app().makeMenuWindow();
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

namespace {
std::function<void()>& startHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void setStartHook(std::function<void()> hook) { startHook() = std::move(hook); }

void setupProgram(const QString& key) {
    QCoreApplication::setApplicationName(key);
    QCoreApplication::setOrganizationName(QStringLiteral("Pimelo"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif"));
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    static QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtbase);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(8.25);
    QApplication::setFont(base);
    InputGate::install();
    initProgram(key);
    if (startHook())
        startHook()();
}

int runActivity(char* argv0, const QString& key, const std::function<void()>& setup,
                const PresentationWindow::Texts& texts) {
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
