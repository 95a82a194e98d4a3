/*
 * Shows Yes/No questions in a message box whose Escape key and close box give Cancel, and passes
 * every other message to the wrapped dialog service. The answer maps back as Yes, No, or Cancel
 * for anything else.
 */
#include "questions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

namespace suivelo {

namespace {

// Icons with no Qt match show no icon.
QMessageBox::Icon qtIcon(pim::MessageIcon i) {
    switch (i) {
    case pim::MessageIcon::Information: return QMessageBox::Information;
    case pim::MessageIcon::Question: return QMessageBox::Question;
    case pim::MessageIcon::Warning: return QMessageBox::Warning;
    case pim::MessageIcon::Critical: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
    }
}

// A Yes/No box that Escape and the close box cancel.
class Question : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Escape ends the box with Cancel itself instead of letting QMessageBox turn it into one
        // of the buttons.
        if (e->matches(QKeySequence::Cancel)) {
            done(QMessageBox::Cancel);
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override {
        e->accept();
        done(QMessageBox::Cancel);
    }
};

}  // namespace

pim::MessageAnswer CancellableQuestions::message(const pim::MessageRequest& r) {
    if (r.buttons != pim::MessageButtons::YesNo)
        return m_inner.message(r);
    Question box(qtIcon(r.icon), r.title, r.text, QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    // No is the default only when the request asks for it; every other default gives Yes.
    box.setDefaultButton(r.defaultAnswer == pim::MessageAnswer::No ? QMessageBox::No : QMessageBox::Yes);
    switch (box.exec()) {
    case QMessageBox::Yes: return pim::MessageAnswer::Yes;
    case QMessageBox::No: return pim::MessageAnswer::No;
    default: return pim::MessageAnswer::Cancel;
    }
}

}  // namespace suivelo
