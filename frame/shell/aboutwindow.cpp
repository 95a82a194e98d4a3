/*
 * Builds the about dialog from the given texts in design units, placing the author line and the
 * ruled notice only when their texts are non-empty. It connects OK to unload and the second button
 * to a search for the system information tool. The dialog is application-modal with a fixed size,
 * and load() centres and then shows it.
 */
#include "aboutwindow.h"

#include "appstate.h"
#include "platform/services.h"
#include "units.h"
#include "widgets.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QSettings>

namespace pim {

AboutWindow::AboutWindow(const AboutTexts& t, QWidget* parent) : ShellWindow(parent) {
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    // Application-modal, so the program's other windows take no input while the dialog is open.
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(t.caption);
    setClientBackground(t.background);
    QWidget* c = client();

    auto* icon = new PictureBox(c, QStringLiteral("Logo"));
    icon->setPicture(t.picture);
    place(icon, 240, 240, 900, 900);
    auto* title = new QLabel(t.title, c);
    title->setObjectName(QStringLiteral("Titre"));
    styleLabel(title, Qt::black, {}, QStringLiteral("Arial"), 12, true);
    place(title, 1440, 240, 4200, 450);
    auto* version = new QLabel(t.version, c);
    version->setObjectName(QStringLiteral("Version"));
    styleLabel(version, Qt::black, {}, QStringLiteral("DejaVu Sans"), 9);
    place(version, 1440, 720, 4200, 330);
    // An empty author creates no label, and the notice keeps its place below.
    if (!t.author.isEmpty()) {
        auto* author = new QLabel(t.author, c);
        author->setObjectName(QStringLiteral("Auteur"));
        styleLabel(author, Qt::black, {}, QStringLiteral("DejaVu Sans"), 9);
        author->setWordWrap(true);
        place(author, 1440, 1110, 4600, 700);
    }
    // The rule and the notice depend on the same text, so they always appear together or not at
    // all.
    if (!t.notice.isEmpty()) {
        auto* rule = new QFrame(c);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        place(rule, 240, 1950, 5800, 30);
        auto* notice = new QLabel(t.notice, c);
        notice->setObjectName(QStringLiteral("Avertissement"));
        styleLabel(notice, Qt::black, {}, QStringLiteral("DejaVu Sans"), 8);
        notice->setWordWrap(true);
        place(notice, 240, 2040, 4200, 900);
    }

    m_ok = new QPushButton(QStringLiteral("OK"), c);
    m_ok->setObjectName(QStringLiteral("OK"));
    place(m_ok, 4560, 2100, 1500, 375);
    connect(m_ok, &QPushButton::clicked, this, &AboutWindow::unload);
    // OK is registered as both the default and the cancel button, so the dialog has a single way
    // out.
    setDefaultButton(m_ok);
    setCancelButton(m_ok);
    m_info = new QPushButton(QStringLiteral("&Infos système..."), c);
    m_info->setObjectName(QStringLiteral("InfosSysteme"));
    place(m_info, 4560, 2580, 1500, 375);
    connect(m_info, &QPushButton::clicked, this, &AboutWindow::startSystemInfo);
    // The size is fixed after placing, from design units converted by px().
    setFixedSize(px(6300), px(3200));
}

void AboutWindow::load() {
    centreOnScreen(this);
    show();
}

void AboutWindow::startSystemInfo() {
    bool started = false;
#ifdef Q_OS_WIN
    const auto value = [](const QString& key, const QString& name) {
        QSettings reg(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\") + key, QSettings::NativeFormat);
        // Each registry value read is cut to its first 1024 characters.
        return reg.value(name).toString().left(1024);
    };
    const auto start = [](const QString& path) {
        const QFileInfo f(path);
        // A path naming no existing file is not started; otherwise the folder and the file name
        // are passed to the program starter separately.
        return f.exists() && services().programs->start(f.absolutePath(), f.fileName(), WindowMode::Normal);
    };
    // The tool's full path is tried first; only when that value is empty is a folder read and
    // MSINFO32.EXE appended, so a PATH that fails to start does not fall back to the folder.
    const QString path = value(QStringLiteral("Shared Tools\\MSINFO"), QStringLiteral("PATH"));
    if (!path.isEmpty()) {
        started = start(path);
    } else {
        const QString folder = value(QStringLiteral("Shared Tools Location"), QStringLiteral("MSINFO"));
        if (!folder.isEmpty())
            started = start(folder + QStringLiteral("\\MSINFO32.EXE"));
    }
#endif
    // Every failure (no registry value, a missing file, a refused start or another platform) ends
    // in this information box, titled like the dialog.
    if (!started)
        messageBox(QStringLiteral("Les informations système ne sont pas disponibles actuellement"), windowTitle(),
                   MessageIcon::Information);
}

}  // namespace pim
