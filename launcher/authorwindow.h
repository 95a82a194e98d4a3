// The author window: who made the suite and which version it is; "ok" (Enter or Escape) closes it.
#pragma once

#include "widgets.h"

#include <QDialog>
#include <QPushButton>

namespace vestibo {

class AuthorWindow : public QDialog {
    Q_OBJECT
public:
    explicit AuthorWindow(QWidget* parent = nullptr);
    // Writes the text, centres the window and shows it modally (without a nested event loop).
    void load();
    QPushButton* okButton() const { return m_ok; }
    pim::TextPage* page() const { return m_page; }
private:
    pim::TextPage* m_page;
    QPushButton* m_ok;
};

}  // namespace vestibo
