// The parameters of a creation of evaluation files: the starting quantity of Pomiro, Grimpeau and
// Tassino, and the name offered for every file. Modal; it reports how it was closed to a continuation.
#pragma once

#include "shell/shell.h"

#include <QLineEdit>
#include <QPushButton>
#include <functional>

namespace suivelo {

struct CreationResult {
    bool cancelled = true;
    int startingQuantity = 2;
    QString baseFileName;
};

class CreationWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    explicit CreationWindow(QWidget* parent = nullptr);
    // Shows the window modally; onClosed runs once, after the window has closed.
    void open(std::function<void(const CreationResult&)> onClosed);

    QLineEdit* quantityField() const { return m_quantity; }
    QLineEdit* nameField() const { return m_name; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    void ok();
    void cancel();
protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
private:
    void finish(const CreationResult& result);
    QLineEdit* m_quantity;
    QLineEdit* m_name;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    std::function<void(const CreationResult&)> m_onClosed;
    bool m_finished = false;
};

}  // namespace suivelo
