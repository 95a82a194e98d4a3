// The manager's user guide: the about page (0) and four pages for the teacher (1 to 4), shown on a
// grey window one at a time, printed each on its own sheet.
#pragma once

#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>

namespace suivelo {

class ManagerHelpWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    explicit ManagerHelpWindow(QWidget* parent = nullptr);

    // The texts of a page and the window caption it sets.
    static QList<pim::TextLine> pageLines(int page);
    static QString pageCaption(int page);
    // The document printed by "Im&primer": pages 1 to 4 under the manual's title line.
    static pim::PrintDocument manualDocument();

    void showPage(int page);
    int page() const { return m_page; }
    void suite();
    void print();
    void quit();

    pim::TextPage* textPage() const { return m_text; }
    QLabel* pageLabel() const { return m_pageLabel; }
    QPushButton* suiteButton() const { return m_suite; }
protected:
    void resizeEvent(QResizeEvent* e) override;
private:
    void layoutControls();
    int m_page = 1;
    pim::TextPage* m_text;
    QLabel* m_pageLabel;
    QPushButton* m_suite;
};

}  // namespace suivelo
