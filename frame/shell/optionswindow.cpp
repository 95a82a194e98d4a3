/*
 * Builds the settings window and carries out its outcome. The constructor lays out a frame holding
 * the printer box and, for tracking programs, the tracking box, then an empty game-settings area
 * for the program to fill, then OK and, for kind A only, Annuler. Ticking a box writes the
 * application state at once; load() reads the state back into the boxes, sizes the area to its
 * children and places the buttons under it. ok() and cancel() close the window, then either open
 * the game or return to the menu.
 */
#include "optionswindow.h"

#include "appstate.h"
#include "menuwindow.h"
#include "program.h"
#include "units.h"

#include <QGroupBox>

namespace pim {

OptionsWindow::OptionsWindow(SettingsKind kind, MenuWindow* menu) : m_kind(kind), m_menu(menu) {
    setObjectName(QStringLiteral("OptionsWindow"));
    // The window is application modal, so the menu cannot be used while the settings are open.
    setWindowModality(Qt::ApplicationModal);
    const ProgramInfo& prog = app().program;
    setWindowTitle(prog.settingsCaption.isEmpty() ? QStringLiteral("Choisir les options désirées") : prog.settingsCaption);
    setClientBackground(QColor(192, 192, 192));

    auto* frame = new QGroupBox(kind == SettingsKind::A ? QStringLiteral("Paramètres de jeu:") : QString(), client());
    frame->setObjectName(QStringLiteral("Frame1"));
    place(frame, 240, 240, 6000, 1500);
    m_printer = new QCheckBox(kind == SettingsKind::A ? QStringLiteral("Utiliser une imprimante")
                                                      : QStringLiteral("Impression automatique des résultats"),
                              frame);
    m_printer->setObjectName(QStringLiteral("Imprimante"));
    place(m_printer, 240, 360, 5500, 375);
    if (prog.tracking()) {
        m_tracking = new QCheckBox(QStringLiteral("Evaluation et suivi automatique des élèves"), frame);
        m_tracking->setObjectName(QStringLiteral("Suivi"));
        place(m_tracking, 240, 840, 5500, 375);
    }
    m_area = new QWidget(client());
    m_area->setObjectName(QStringLiteral("Reglages"));
    m_area->setProperty("pimContainer", true);
    // The area starts zero high; load() grows it to fit what addGameSettings put inside.
    place(m_area, 240, 1860, 6000, 0);

    m_ok = new QPushButton(QStringLiteral("&OK"), client());
    m_ok->setObjectName(QStringLiteral("OK"));
    setDefaultButton(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &OptionsWindow::ok);
    if (kind == SettingsKind::A) {
        m_cancel = new QPushButton(QStringLiteral("&Annuler"), client());
        m_cancel->setObjectName(QStringLiteral("Annuler"));
        connect(m_cancel, &QPushButton::clicked, this, &OptionsWindow::cancel);
        setCancelButton(m_cancel);
    }
    // The state changes on each click, before OK is pressed; only cancel() resets it.
    connect(m_printer, &QCheckBox::clicked, this, [](bool on) { app().printerOption = on ? 6 : 0; });
    if (m_tracking)
        connect(m_tracking, &QCheckBox::clicked, this, [](bool on) { app().trackingOption = on ? 1 : 0; });
}

void OptionsWindow::load() {
    // The flag records that the settings window has been opened.
    app().settingsOpened = true;
    m_printer->setChecked(app().printerOption == 6);
    if (m_tracking)
        m_tracking->setChecked(app().trackingOption == 1);
    // The game settings area grows with what the program put in it.
    const QRect children = m_area->childrenRect();
    // Example: children ending at y 57 give a height of 65; with no children the area stays 0
    // high.
    m_area->resize(px(6000), children.isEmpty() ? 0 : children.bottom() + 8);
    // The buttons sit 12 pixels under the area, and the window height follows from that top.
    const int top = m_area->y() + m_area->height() + 12;
    // OK alone in the middle, or OK and Annuler symmetric about it.
    if (m_cancel) {
        m_ok->setGeometry(px(1200), top, px(1800), px(450));
        m_cancel->setGeometry(px(3600), top, px(1800), px(450));
    } else {
        m_ok->setGeometry(px(2400), top, px(1800), px(450));
    }
    resize(px(6600), top + px(450) + 16);
    centreOnScreen(this);
    show();
    activateWindow();
}

void OptionsWindow::ok() {
    // The menu and the OK action are taken into locals before unload(), so the rest of the method
    // reads nothing from the closing window.
    QPointer<MenuWindow> menu = m_menu;
    auto action = m_okAction;
    unload();
    if (action) {
        action();
        return;
    }
    // Kind A with tracking on goes straight to the game; without a menu, the free function opens
    // it.
    if (m_kind == SettingsKind::A && app().trackingOption == 1) {
        if (menu)
            menu->openGameWindow();
        else
            pim::openGameWindow();
    } else if (menu) {
        menu->leaveTrackingPlayIfOff();
        menu->show();
    }
}

void OptionsWindow::cancel() {
    // Annuler switches both options off, whatever was ticked.
    app().printerOption = 0;
    app().trackingOption = 0;
    QPointer<MenuWindow> menu = m_menu;
    unload();
    if (menu) {
        menu->leaveTrackingPlayIfOff();
        menu->show();
    }
}

}  // namespace pim
