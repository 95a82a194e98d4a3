// The manager's questions. A Yes/No question closed with Escape or the window's close box is answered
// Cancel, never No: to "Voulez-vous enregistrer votre travail?" No means "quit and lose the work", and a
// teacher pressing Escape means "wait, I have not decided".
#pragma once

#include "platform/services.h"

namespace suivelo {

// Wraps the program's dialogs: Yes/No message boxes are shown here, every other box by the wrapped
// service.
class CancellableQuestions : public pim::DialogService {
public:
    explicit CancellableQuestions(pim::DialogService& inner) : m_inner(inner) {}
    pim::MessageAnswer message(const pim::MessageRequest& r) override;
    QString input(const QString& prompt, const QString& title, const QString& initial) override {
        return m_inner.input(prompt, title, initial);
    }
    QString openFile(const pim::FileRequest& r) override { return m_inner.openFile(r); }
    QString saveFile(const pim::FileRequest& r) override { return m_inner.saveFile(r); }

private:
    pim::DialogService& m_inner;
};

}  // namespace suivelo
