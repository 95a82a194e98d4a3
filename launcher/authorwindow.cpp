/*
 * Builds the author dialog at fixed design size with a text page and one "ok" button. load() fills
 * in the lines, centres the dialog and shows it application-modal. Whether the dialog ends by ok
 * or by Escape, finishing hides it and schedules its deletion, so each opening needs a new dialog.
 */
#include "authorwindow.h"

#include "shell/shell.h"
#include "units.h"

namespace vestibo {

AuthorWindow::AuthorWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AuthorWindow"));
    setWindowTitle(QStringLiteral("Auteur des logiciels"));
    // A caption without minimise, maximise or close buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // 6600 × 3600 units are 440 × 240 pixels at 15 units to a pixel.
    setFixedSize(pim::px(6600), pim::px(3600));
    pim::setBackground(this, QColor(255, 255, 224));

    m_page = new pim::TextPage(this);
    m_page->setObjectName(QStringLiteral("Texte"));
    m_page->setTextFont(QStringLiteral("Arial"), 10);
    pim::place(m_page, 120, 120, 6360, 2640);

    m_ok = new QPushButton(QStringLiteral("ok"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);   // Enter
    pim::place(m_ok, 2580, 2880, 1440, 495);
    // Escape rejects the dialog: the same button's work.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // finished comes on accept and on reject alike, so either way the dialog hides and deletes
    // itself later.
    connect(this, &QDialog::finished, this, [this] {
        hide();
        deleteLater();
    });
}

void AuthorWindow::load() {
    // Each entry is text, colour, bold, points; lines given no points take the page's size of 10.
    m_page->setLines({
        {QStringLiteral("Pimelo"), QColor(0, 0, 160), true, 14},
        {QStringLiteral("Logiciels éducatifs pour l'école maternelle"), Qt::black},
        {QStringLiteral("et le début de l'école élémentaire"), Qt::black},
        {QString(), Qt::black},
        {QStringLiteral("Version 2008 - 32 bits"), QColor(160, 0, 0), true},
        {QStringLiteral("Conception et programmation : l'équipe Pimelo"), Qt::black},
        {QStringLiteral("Tous droits réservés."), Qt::black},
    });
    // show() with a modality blocks the other windows without running a nested event loop, unlike
    // exec().
    setWindowModality(Qt::ApplicationModal);
    pim::centreOnScreen(this);
    show();
}

}  // namespace vestibo
