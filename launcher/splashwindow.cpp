/*
 * Builds the splash in design units. A navy box frame fills the client area and holds the title,
 * the logo, a subtitle, a version line and a legal notice. load() shows the splash and only then
 * starts a 2000 ms timer. The first of a timer tick, a click on the frame or a click on the logo
 * opens the start window once, and then the splash unloads.
 */
#include "splashwindow.h"

#include "startwindow.h"
#include "units.h"

#include <QMouseEvent>

namespace vestibo {

using pim::place;

void SplashFrame::mousePressEvent(QMouseEvent* e) {
    // Only the left button counts as a click.
    if (e->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

SplashWindow::SplashWindow() {
    setObjectName(QStringLiteral("SplashWindow"));
    // A fixed frame without caption buttons, kept out of the task bar.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setWindowTitle(launcherTitle());
    constexpr int kWidth = 7200, kHeight = 5100;
    // 7200 × 5100 units make a fixed 480 × 340 pixel window.
    setFixedSize(pim::px(kWidth), pim::px(kHeight));
    setClientBackground(QColor(0, 0, 128));

    m_frame = new SplashFrame(client());
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::Box);
    m_frame->setLineWidth(2);
    pim::setBackground(m_frame, QColor(0, 0, 128));
    // The frame covers the whole client area, so a click on empty space anywhere reaches it.
    place(m_frame, 0, 0, kWidth, kHeight);

    auto* title = new QLabel(QStringLiteral("PIMELO"), m_frame);
    title->setObjectName(QStringLiteral("Titre"));
    pim::styleLabel(title, Qt::yellow, {}, QStringLiteral("Arial"), 28, true);
    title->setAlignment(Qt::AlignCenter);
    place(title, 2700, 300, 4200, 900);

    auto* logo = new pim::PictureBox(m_frame, QStringLiteral("Image1"));
    logo->setPicture(QStringLiteral("logo"));
    place(logo, 300, 300, 2400, 2400);
    // The logo has its own connection because a picture box takes the press itself rather than
    // passing it on to the frame.
    connect(logo, &pim::PictureBox::clicked, this, &SplashWindow::openStartWindow);

    auto* subtitle = new QLabel(QStringLiteral("Logiciels éducatifs\npour l'école maternelle\net le début de l'école élémentaire"),
                                m_frame);
    subtitle->setObjectName(QStringLiteral("Label2"));
    pim::styleLabel(subtitle, Qt::white, {}, QStringLiteral("Arial"), 10, false);
    subtitle->setAlignment(Qt::AlignCenter);
    place(subtitle, 2700, 1320, 4200, 1200);

    auto* version = new QLabel(QStringLiteral("Version 2008"), m_frame);
    version->setObjectName(QStringLiteral("Version"));
    pim::styleLabel(version, QColor(255, 200, 80), {}, QStringLiteral("Arial"), 14, true);
    version->setAlignment(Qt::AlignCenter);
    place(version, 300, 2880, 6600, 480);

    auto* legal = new QLabel(QStringLiteral("Conception et programmation : l'équipe Pimelo\n"
                                            "Tous droits réservés. Reproduction et diffusion interdites\n"
                                            "sans l'accord de l'auteur."),
                             m_frame);
    legal->setObjectName(QStringLiteral("Auteur"));
    pim::styleLabel(legal, QColor(200, 220, 255), {}, QStringLiteral("Arial"), 9, false);
    legal->setAlignment(Qt::AlignCenter);
    place(legal, 300, 3480, 6600, 1200);

    connect(m_frame, &SplashFrame::clicked, this, &SplashWindow::openStartWindow);

    // The timer belongs to the splash and is not counting yet; load() enables it.
    m_timer = new pim::WindowTimer(this, 2000, QStringLiteral("Timer1"));
    m_timer->onTick([this] { openStartWindow(); });
}

StartWindow* SplashWindow::startWindow() const { return m_start; }

void SplashWindow::load() {
    pim::centreOnScreen(this);
    show();
    // The two seconds are counted from the moment the window is shown.
    m_timer->setEnabled(true);
}

void SplashWindow::openStartWindow() {
    // The timer and a click may both come: the start window opens once.
    if (m_done)
        return;
    // The flag is set first, so a second trigger, even during the start window's load, returns at
    // once.
    m_done = true;
    // Disabling the timer stops a tick that could still come after a click.
    m_timer->setEnabled(false);
    // m_start is a QPointer, so startWindow() turns null if that window is later deleted.
    m_start = new StartWindow;
    m_start->load();
    // The splash goes only once the start window has been loaded.
    unload();
}

}  // namespace vestibo
