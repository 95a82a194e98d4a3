#include "aboutwindow.h"

#include "game.h"
#include "units.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QSettings>

namespace nuancio {

QString versionText() { return QStringLiteral("Version 2.0.1"); }

pim::PresentationWindow::Texts presentationTexts() {
    pim::PresentationWindow::Texts texts;
    texts.version = versionText();
    texts.author = {QStringLiteral("Windows")};
    texts.picture = QStringLiteral("nuancio:symbole:14");
    texts.warning = QStringLiteral("Avertissement : Définition d'écran minimale 800 X 600");
    return texts;
}

AboutWindow::AboutWindow(QWidget* parent) : pim::ShellWindow(parent) {
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowFlag(Qt::Window);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("À propos de ") + programTitle());
    setClientBackground(QColor(192, 192, 192));
    QWidget* c = client();

    auto* icon = new pim::PictureBox(c, QStringLiteral("Logo"));
    icon->setPicture(QStringLiteral("nuancio:symbole:14"));
    pim::place(icon, 240, 240, 900, 900);

    auto* title = new QLabel(programTitle(), c);
    title->setObjectName(QStringLiteral("Titre"));
    pim::styleLabel(title, Qt::black, {}, QStringLiteral("Arial"), 12, true);
    pim::place(title, 1440, 240, 4200, 450);
    auto* version = new QLabel(versionText(), c);
    version->setObjectName(QStringLiteral("Version"));
    pim::styleLabel(version, Qt::black, {}, QStringLiteral("DejaVu Sans"), 9);
    pim::place(version, 1440, 720, 4200, 330);
    auto* author = new QLabel(QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle "
                                             "et le début de l'école élémentaire"),
                              c);
    author->setObjectName(QStringLiteral("Auteur"));
    pim::styleLabel(author, Qt::black, {}, QStringLiteral("DejaVu Sans"), 9);
    author->setWordWrap(true);
    pim::place(author, 1440, 1110, 4600, 700);

    auto* rule = new QFrame(c);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    pim::place(rule, 240, 1950, 5800, 30);
    auto* notice = new QLabel(QStringLiteral("Ce logiciel est destiné à un usage scolaire et familial. "
                                             "Il entraîne la discrimination visuelle des jeunes enfants."),
                              c);
    notice->setObjectName(QStringLiteral("Avertissement"));
    pim::styleLabel(notice, Qt::black, {}, QStringLiteral("DejaVu Sans"), 8);
    notice->setWordWrap(true);
    pim::place(notice, 240, 2040, 4200, 900);

    m_ok = new QPushButton(QStringLiteral("OK"), c);
    m_ok->setObjectName(QStringLiteral("OK"));
    pim::place(m_ok, 4560, 2100, 1500, 375);
    connect(m_ok, &QPushButton::clicked, this, &AboutWindow::unload);
    setDefaultButton(m_ok);
    setCancelButton(m_ok);
    m_info = new QPushButton(QStringLiteral("&Infos système..."), c);
    m_info->setObjectName(QStringLiteral("InfosSysteme"));
    pim::place(m_info, 4560, 2580, 1500, 375);
    connect(m_info, &QPushButton::clicked, this, &AboutWindow::startSystemInfo);
    setFixedSize(pim::px(6300), pim::px(3200));
}

void AboutWindow::load() {
    pim::centreOnScreen(this);
    show();
}

void AboutWindow::startSystemInfo() {
    bool started = false;
#ifdef Q_OS_WIN
    const auto value = [](const QString& key, const QString& name) {
        QSettings reg(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\") + key, QSettings::NativeFormat);
        return reg.value(name).toString().left(1024);
    };
    const auto start = [](const QString& path) {
        const QFileInfo f(path);
        return f.exists() && pim::services().programs->start(f.absolutePath(), f.fileName(), pim::WindowMode::Normal);
    };
    const QString path = value(QStringLiteral("Shared Tools\\MSINFO"), QStringLiteral("PATH"));
    if (!path.isEmpty()) {
        started = start(path);
    } else {
        const QString folder = value(QStringLiteral("Shared Tools Location"), QStringLiteral("MSINFO"));
        if (!folder.isEmpty())
            started = start(folder + QStringLiteral("\\MSINFO32.EXE"));
    }
#endif
    if (!started)
        pim::messageBox(QStringLiteral("Les informations système ne sont pas disponibles actuellement"),
                        windowTitle(), pim::MessageIcon::Information);
}

}  // namespace nuancio
