/*
 * Builds the first window of an activity and hands over to the menu. The constructor lays out the
 * title, picture, version, author and an optional warning on a navy ground, and creates a timer.
 * load() adapts, centres and shows the window, then starts the timer; the first tick opens the
 * menu and closes this window.
 */
#include "presentationwindow.h"

#include "appstate.h"
#include "ecran.h"
#include "program.h"
#include "units.h"

#include <QLabel>

namespace pim {

PresentationWindow::PresentationWindow(const Texts& texts) : m_texts(texts) {
    setObjectName(QStringLiteral("PresentationWindow"));
    setWindowTitle(app().program.title);
    setClientBackground(QColor(0, 0, 128));
    resize(px(9000), px(6000));

    auto* title = new QLabel(app().program.title.toUpper(), client());
    title->setObjectName(QStringLiteral("Titre"));
    styleLabel(title, Qt::yellow, {}, QStringLiteral("DejaVu Sans"), 36, true);
    title->setAlignment(Qt::AlignCenter);
    place(title, 0, 300, 9000, 1200);

    auto* pic = new PictureBox(client(), QStringLiteral("Image1"));
    pic->setPicture(m_texts.picture);
    place(pic, 3300, 1600, 2400, 2400);

    auto* version = new QLabel(m_texts.version, client());
    version->setObjectName(QStringLiteral("Version"));
    styleLabel(version, Qt::white, {}, QStringLiteral("DejaVu Sans"), 14, true);
    version->setAlignment(Qt::AlignCenter);
    place(version, 0, 4200, 9000, 500);

    auto* author = new QLabel(m_texts.author.join(QLatin1Char('\n')), client());
    author->setObjectName(QStringLiteral("Auteur"));
    styleLabel(author, QColor(200, 220, 255), {}, QStringLiteral("DejaVu Sans"), 10);
    author->setAlignment(Qt::AlignCenter);
    // The author block shrinks to 420 units when a warning is present, so it ends at 5220, just
    // above the warning at 5280.
    place(author, 0, 4800, 9000, m_texts.warning.isEmpty() ? 900 : 420);

    if (!m_texts.warning.isEmpty()) {
        auto* warning = new QLabel(m_texts.warning, client());
        warning->setObjectName(QStringLiteral("Avertissement"));
        styleLabel(warning, Qt::white, QColor(255, 0, 0), QStringLiteral("DejaVu Sans"), 10, true);
        warning->setAlignment(Qt::AlignCenter);
        place(warning, 1200, 5280, 6600, 420);
    }

    // The timer is created with interval 0 and stays disabled; load() sets 4000 ms and enables it.
    m_timer = new WindowTimer(this, 0, QStringLiteral("Timer1"));
    m_timer->onTick([this] { timerFired(); });
}

void PresentationWindow::load() {
    // When adaptation is requested and fails, the window never shows and the timer never starts.
    if (m_texts.adapt && !AdaptToScreen(this, true))
        return;
    centreOnScreen(this);
    show();
    // The printer option is reset to 0 at each start of the activity.
    app().printerOption = 0;
    m_timer->setInterval(4000);
    m_timer->setEnabled(true);
}

void PresentationWindow::timerFired() {
    // The timer stops first, so a second tick cannot open a second menu.
    m_timer->setEnabled(false);
    openMenuWindow();
    // This window closes after the menu exists, so it is not the last window when it goes.
    unload();
}

}  // namespace pim
