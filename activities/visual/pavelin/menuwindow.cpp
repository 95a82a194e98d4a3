/*
 * Builds Pavelin's menu as two steps on one window: the heading and five line buttons come first,
 * and a lines choice stores the count in the shared settings, hides those buttons and brings up
 * the two colour buttons. A colour choice stores the palette and opens the game window.
 * setChoicesVisible keeps the colour buttons hidden and, when showing, puts the lines prompt back,
 * so every showing starts again at the first step. The rules window and its printed document are
 * both built from the game module's about and rules lines.
 */
#include "menuwindow.h"

#include "units.h"

#include <QGuiApplication>

namespace pavelin {

namespace {
const QString kLinesText = QStringLiteral("Choisir le nombre de lignes:");
const QString kColoursText = QStringLiteral("Choisir les couleurs:");

pim::MenuBarOptions barOptions() {
    pim::MenuBarOptions o;
    o.aboutCaption = QStringLiteral("&A propos...");
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(barOptions()) {
    setMenuLook(QStringLiteral("Pavelin"));
    addHeading(kLinesText, 2400, 900, 7200, 800, 18);
    heading()->setObjectName(QStringLiteral("Etiquette1"));

    const QStringList lines = {QStringLiteral("&1 ligne"), QStringLiteral("&2 lignes"), QStringLiteral("&3 lignes"),
                               QStringLiteral("&4 lignes"), QStringLiteral("&5 lignes")};
    // Button i stands for i + 1 lines; each sits 1000 below the one before, from 2400, and its
    // object name carries its index.
    for (int i = 0; i < kMaxLines; ++i)
        m_lines[size_t(i)] = addChoiceButton(lines[i], QStringLiteral("Commande1(%1)").arg(i), 4800, 2400 + i * 1000,
                                             3000, 750, [this, i] { chooseLines(i); }, 14);
    const QStringList colours = {QStringLiteral("&Couleurs de base"), QStringLiteral("8 C&ouleurs")};
    // Index 0 is the base colours and 1 the eight colours, the same index chooseColours receives.
    for (int i = 0; i < 2; ++i)
        m_colours[size_t(i)] = addChoiceButton(colours[i], QStringLiteral("Commande2(%1)").arg(i), 4800,
                                               3400 + i * 1400, 3000, 900, [this, i] { chooseColours(i); }, 14);

    // A small mosaic beside the buttons, on a dark panel so that its red cells show on the red ground.
    auto* panel = new pim::ShapeWidget(pim::ShapeWidget::RoundedRectangle, client(), QStringLiteral("Shape2"));
    panel->setFill(QColor(60, 60, 60));
    panel->setBorder(Qt::yellow, 3);
    pim::place(panel, 1000, 3100, 2800, 2800);
    addChoiceWidget(panel);
    auto* logo = new pim::PictureBox(client(), QStringLiteral("Image1"));
    logo->setPicture(logoPicture());
    logo->setAttribute(Qt::WA_TransparentForMouseEvents);
    pim::place(logo, 1200, 3300, 2400, 2400);
    addChoiceWidget(logo);
    setChoicesVisible(true);
}

void MenuWindow::setChoicesVisible(bool visible) {
    // Showing the choices always starts again from the number of lines.
    pim::MenuWindow::setChoicesVisible(visible);
    // The colour buttons are hidden and disabled whether or not the choices are shown, so they can
    // only appear through chooseLines.
    for (QPushButton* b : m_colours) {
        b->setVisible(false);
        b->setEnabled(false);
    }
    if (visible)
        heading()->setText(kLinesText);
}

void MenuWindow::chooseLines(int i) {
    Settings& s = settings();
    // The stored count goes through validLines, so button 1 asks for 2 lines.
    s.lines = validLines(i + 1);
    heading()->setText(kColoursText);
    for (QPushButton* b : m_lines)
        b->hide();
    for (QPushButton* b : m_colours) {
        b->setEnabled(true);
        b->show();
    }
}

void MenuWindow::chooseColours(int i) {
    // Clamping keeps the index inside the two entries of m_colours, whatever value arrives.
    const int k = std::clamp(i, 0, 1);
    settings().eightColours = k == 1;
    // The wait cursor is set before openGameWindow, which is handed the button that was clicked.
    setCursor(Qt::WaitCursor);
    openGameWindow(m_colours[size_t(k)]);
}

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    const bool rules = mode == pim::RulesMode::Rules;
    c.caption = QStringLiteral("Pavelin");
    c.returnCaption = QStringLiteral("&Retourner au jeu");
    c.printCaption = QStringLiteral("&Imprimer");
    // The four strings are the lines headedLines marks as headings; the rules window shows them
    // bold and blue.
    c.lines = pim::headedLines(rules ? rulesLines() : aboutLines(),
                               {QStringLiteral("PAVELIN"), QStringLiteral("OBJECTIFS:"),
                                QStringLiteral("QUE DEVEZ-VOUS FAIRE?"), QStringLiteral("COMMENT FAIRE?")});
    // The print document is built only when this lambda is called: empty about lines are dropped,
    // the rules lines are printed as they stand, and one blank line follows the second banner.
    c.document = [] {
        pim::PrintDocument doc(QStringLiteral("Pavelin"));
        doc.setFont(QStringLiteral("MS Sans Serif"), 12);
        // The banner spans the page at the size it is printed in, never wrapping.
        const QString hashes = pim::pageWideRule(QLatin1Char('#'), QStringLiteral("MS Sans Serif"), 12);
        doc.line(hashes);
        for (const QString& l : aboutLines())
            if (!l.isEmpty())
                doc.line(l);
        doc.line(hashes);
        doc.line();
        for (const QString& l : rulesLines())
            doc.line(l);
        return doc;
    };
    return c;
}

QStringList MenuWindow::progressionLines() const { return pavelin::progressionLines(); }

}  // namespace pavelin
