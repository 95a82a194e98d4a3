// The rules window, in rules or about mode, with its print item.
#pragma once

#include "platform/services.h"
#include "shellwindow.h"

#include <functional>

namespace pim {

enum class RulesMode { Rules, About };

struct RulesContent {
    QString caption = QStringLiteral("Aide ");
    QList<TextLine> lines;
    QString returnCaption = QStringLiteral("&Retour au jeu");
    QString printCaption = QStringLiteral("&Imprimer la règle");   // empty: no print item
    bool maximized = false;
    QColor background = Qt::white;
    bool disablePrintAfterUse = false;
    bool closeAfterPrint = false;
    // Printing sends this document when set; otherwise the image of the window.
    std::function<PrintDocument()> document;
    // Run when the window closes by its return item.
    std::function<void()> onReturn;
    // The return and print items go under one menu of this caption ("&Menu"), print first; none: on the bar.
    QString groupMenu;
    bool printEnabled = true;
};

// Builds text lines from plain texts (blue, bold headings are the caller's choice).
QList<TextLine> textLines(const QStringList& texts, const QColor& color = Qt::black);
// The rules text: the lines that are headings in blue, bold, 12 points; the others black, 10 points.
QList<TextLine> headedLines(const QStringList& texts, const QStringList& headings);

class RulesWindow : public ShellWindow {
    Q_OBJECT
public:
    explicit RulesWindow(const RulesContent& content, QWidget* parent = nullptr);
    void load();
    void print();
    TextPage* page() const { return m_page; }
private:
    RulesContent m_content;
    TextPage* m_page;
    QAction* m_print = nullptr;
};

// The fixed text on automatic pupil tracking, with the program's progression lines.

}  // namespace pim
