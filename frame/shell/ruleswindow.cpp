/*
 * Builds the rules or about window from a RulesContent and handles its menu-bar items. The
 * constructor fills a text page, sizes the window from the lines, adds Return and, when it has a
 * caption, Print, and can gather both under one menu. print() sends either the content's document
 * or an image of the page, and may then disable the item or close the window.
 */
#include "ruleswindow.h"

#include "ecran.h"
#include "printnotice.h"
#include "units.h"

#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace pim {

RulesWindow::RulesWindow(const RulesContent& content, QWidget* parent) : ShellWindow(parent), m_content(content) {
    setObjectName(QStringLiteral("RulesWindow"));
    setWindowTitle(content.caption);
    setWindowModality(Qt::ApplicationModal);
    setClientBackground(content.background);
    m_page = new TextPage(client());
    m_page->setObjectName(QStringLiteral("page"));
    m_page->setLines(content.lines);
    auto* lay = new QVBoxLayout(client());
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_page);
    int h = 40;
    for (const auto& l : content.lines)
        h += int((l.points > 0 ? l.points : 10) * 1.75);
    // The height is capped at 900 pixels, but never below px(3000).
    resize(px(10500), std::max(px(3000), std::min(h + 30, 900)));

    addTopAction(content.returnCaption, QStringLiteral("Retour"), [this] {
        // onReturn is copied before unload(), so the callback still runs once the window is
        // closing.
        auto f = m_content.onReturn;
        unload();
        if (f)
            f();
    });
    if (!content.printCaption.isEmpty()) {
        m_print = addTopAction(content.printCaption, QStringLiteral("Imprimer"), [this] { print(); });
        m_print->setEnabled(content.printEnabled);
    }
    if (!content.groupMenu.isEmpty()) {
        QMenuBar* bar = menuBar();
        const QList<QAction*> items = bar->actions();
        auto* menu = new QMenu(content.groupMenu, bar);
        menu->setObjectName(QStringLiteral("Menu"));
        // Print is moved first and Return second, which sets their order in the menu.
        for (const char* name : {"Imprimer", "Retour"})
            for (QAction* a : items)
                if (a->objectName() == QLatin1String(name)) {
                    bar->removeAction(a);
                    menu->addAction(a);
                }
        bar->addMenu(menu);
    }
}

QList<TextLine> headedLines(const QStringList& texts, const QStringList& headings) {
    QList<TextLine> lines;
    for (const QString& t : texts) {
        const bool heading = headings.contains(t);
        lines << TextLine{t, heading ? QColor(0, 0, 160) : QColor(Qt::black), heading, heading ? 12.0 : 10.0};
    }
    return lines;
}

void RulesWindow::load() {
    if (m_content.maximized) {
        showMaximizedOnScreen(this);
    } else {
        centreOnScreen(this);
        show();
    }
}

void RulesWindow::print() {
    if (m_content.document) {
        printWithNotice(m_content.document());
    } else {
        PrintDocument doc(windowTitle());
        // Without a document, the page is printed as it appears on screen.
        doc.image(m_page->grab().toImage());
        printWithNotice(doc);
    }
    // The print item is disabled after use only when requested, which allows one print per window.
    if (m_content.disablePrintAfterUse && m_print)
        m_print->setEnabled(false);
    if (m_content.closeAfterPrint) {
        auto f = m_content.onReturn;
        unload();
        if (f)
            f();
    }
}

}  // namespace pim
