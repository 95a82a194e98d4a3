/*
 * Builds the two-step choice of a Sillaro game: five lines buttons, then three speed buttons,
 * under a heading that names the current step. Choosing lines stores them in settings() and swaps
 * the lines buttons for the speed buttons. Choosing a speed stores it and opens the game window.
 * Showing the choices again always returns to the lines step.
 */
#include "menuwindow.h"

#include "units.h"

namespace sillaro {

namespace {
const QString kLinesText = QStringLiteral(" Choisir le nombre de lignes");
const QString kSpeedText = QStringLiteral("Choisir la vitesse de défilement:");
// Indexed like the speed buttons: button 0 is slow, button 2 fast.
constexpr Speed kSpeeds[3] = {Speed::Slow, Speed::Medium, Speed::Fast};
}  // namespace

MenuWindow::MenuWindow() {
    setMenuLook(QStringLiteral("SILLARO Version 4.0a 32bits"));
    addHeading(kLinesText, 1800, 900, 8400, 900, 24);
    heading()->setObjectName(QStringLiteral("Etiquette1"));

    const QStringList lines = {QStringLiteral("1 ligne"), QStringLiteral("2 lignes"), QStringLiteral("3 lignes"),
                               QStringLiteral("4 lignes"), QStringLiteral("5 lignes")};
    // Lines buttons are stacked 900 apart, so the fifth has its top at 2400 + 4 × 900 = 6000.
    for (int i = 0; i < kMaxLines; ++i)
        m_lines[size_t(i)] = addChoiceButton(lines[i], QStringLiteral("Commande1(%1)").arg(i), 4500, 2400 + i * 900,
                                             3000, 700, [this, i] { chooseLines(i); }, 14);
    const QStringList speeds = {QStringLiteral("&Lent"), QStringLiteral("&Moyen"), QStringLiteral("&Rapide")};
    for (int i = 0; i < 3; ++i)
        m_speeds[size_t(i)] = addChoiceButton(speeds[i], QStringLiteral("Commande2(%1)").arg(i), 4500, 2850 + i * 1200,
                                              3000, 800, [this, i] { chooseSpeed(i); }, 14);

    // The marker running over its squares, beside the buttons.
    auto* logo = new pim::PictureBox(client(), QStringLiteral("Image1"));
    logo->setPicture(logoPicture());
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(logo, 1200, 3000, 2400, 2400);
    addChoiceWidget(logo);
    setChoicesVisible(true);
}

void MenuWindow::setChoicesVisible(bool visible) {
    // Showing the choices always starts again from the number of lines.
    pim::MenuWindow::setChoicesVisible(visible);
    // The speed buttons are hidden and disabled even when the choices are shown, whatever the base
    // class made visible.
    for (QPushButton* b : m_speeds) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    if (visible)
        heading()->setText(kLinesText);
}

void MenuWindow::chooseLines(int i) {
    // Button i names i + 1 lines; validLines keeps the count within 1..5.
    settings().lines = validLines(i + 1);
    heading()->setText(kSpeedText);
    for (QPushButton* b : m_lines)
        b->hide();
    for (QPushButton* b : m_speeds) {
        b->setEnabled(true);
        b->show();
    }
}

void MenuWindow::chooseSpeed(int i) {
    // The clamp keeps the index within both kSpeeds and m_speeds; the game window is opened from
    // the button pressed.
    settings().speed = kSpeeds[std::clamp(i, 0, 2)];
    openGameWindow(m_speeds[size_t(std::clamp(i, 0, 2))]);
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    const bool rules = mode == pim::RulesMode::Rules;
    c.caption = rules ? QStringLiteral("Règle du jeu: Sillaro") : QStringLiteral("A propos de Sillaro");
    c.lines = pim::headedLines(rules ? rulesLines() : aboutLines(),
                               {QStringLiteral("SILLARO Version 4.0a 32bits"), QStringLiteral("OBJECTIFS"),
                                QStringLiteral("QUE DEVEZ-VOUS FAIRE?"), QStringLiteral("COMMENT FAIRE?")});
    c.returnCaption = QStringLiteral("&Quitter");
    // The about mode gets an empty print caption; only the rules are offered for printing.
    c.printCaption = rules ? QStringLiteral("&Imprimer la règle") : QString();
    c.closeAfterPrint = true;
    // The printed rules are built only when printing is asked for, one document line per entry of
    // printedRulesLines.
    c.document = [] {
        pim::PrintDocument doc(QStringLiteral("Sillaro"));
        doc.setFont(QStringLiteral("MS Sans Serif"), 12);
        for (const QString& l : printedRulesLines())
            doc.line(l);
        return doc;
    };
    return c;
}

QStringList MenuWindow::progressionLines() const { return sillaro::progressionLines(); }

}  // namespace sillaro
