/*
 * Collects the starting quantity and the file base name for a creation of evaluation files in a
 * modal dialog, and reports the outcome to the continuation given to open. OK, the default button
 * and Return in either field all lead to ok(), which checks both fields and only then calls
 * finish; Annuler and Escape call cancel. finish and closeEvent share m_finished and m_onClosed,
 * so however the window ends, the continuation is taken once and later calls report nothing.
 */
#include "creationwindow.h"

#include "units.h"
#include "widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>

namespace suivelo {

using pim::place;

CreationWindow::CreationWindow(QWidget* parent) : pim::ShellWindow(parent) {
    setObjectName(QStringLiteral("CreationWindow"));
    setWindowTitle(QString::fromUtf8("Création des fichiers d'évaluations : Choisir vos paramètres"));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlag(Qt::Dialog, true);
    setClientBackground(QColor(192, 192, 192));
    setFixedSize(pim::px(7800), pim::px(4200));

    auto* frame = new QGroupBox(QStringLiteral("Logiciels : Pomiro, Grimpeau, Tassino"), client());
    frame->setObjectName(QStringLiteral("fraQuantite"));
    pim::setBackground(frame, pim::bgr(0x0080FF80));
    place(frame, 240, 180, 7320, 1200);

    auto* quantityLabel = new QLabel(QString::fromUtf8("Indiquer la quantité de départ (2 à 6)"), frame);
    quantityLabel->setObjectName(QStringLiteral("lblQuantite"));
    place(quantityLabel, 240, 480, 4800, 375);

    // The field starts at "2", the lowest quantity ok() accepts, and holds one character, so any
    // typed value is a single digit or symbol.
    m_quantity = new QLineEdit(QStringLiteral("2"), frame);
    m_quantity->setObjectName(QStringLiteral("txtQuantite"));
    m_quantity->setMaxLength(1);
    m_quantity->setAlignment(Qt::AlignCenter);
    place(m_quantity, 5160, 420, 600, 435);

    auto* nameLabel = new QLabel(QString::fromUtf8("Choississez un nom pour vos fichiers (8 caractères maximum, pas de "
                                                   "ponctuation, pas d'espace)"),
                                 client());
    nameLabel->setObjectName(QStringLiteral("lblNom"));
    nameLabel->setWordWrap(true);
    place(nameLabel, 240, 1620, 7320, 600);

    // The maximum length of 8 matches the check in ok(), and the default "eval" passes every rule
    // there.
    m_name = new QLineEdit(QStringLiteral("eval"), client());
    m_name->setObjectName(QStringLiteral("txtNom"));
    m_name->setMaxLength(8);
    place(m_name, 240, 2280, 2400, 435);

    m_ok = new QPushButton(QStringLiteral("&OK"), client());
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setDefault(true);
    place(m_ok, 3600, 3120, 1800, 495);
    m_cancel = new QPushButton(QStringLiteral("&Annuler"), client());
    m_cancel->setObjectName(QStringLiteral("Annuler"));
    place(m_cancel, 5640, 3120, 1800, 495);

    // Return in either field validates as OK does; all four connections go through ok() or
    // cancel(), never straight to finish.
    connect(m_ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancel(); });
    connect(m_quantity, &QLineEdit::returnPressed, this, [this] { ok(); });
    connect(m_name, &QLineEdit::returnPressed, this, [this] { ok(); });
}

// Resetting m_finished lets the same window be opened again after an earlier close; the new
// continuation replaces any old one.
void CreationWindow::open(std::function<void(const CreationResult&)> onClosed) {
    m_onClosed = std::move(onClosed);
    m_finished = false;
    // Centres on the owner's frame rectangle when there is an owner, otherwise on the screen.
    if (QWidget* owner = parentWidget()) {
        const QRect r = owner->geometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    } else {
        pim::centreOnScreen(this);
    }
    show();
    raise();
    activateWindow();
    m_quantity->setFocus();
    m_quantity->selectAll();
}

void CreationWindow::ok() {
    bool isNumber = false;
    // trimmed() lets spaces around the digit pass; toInt fails on letters or an empty field, so
    // "a" and "" get the warning, as do 0, 1, 7, 8 and 9.
    const int quantity = m_quantity->text().trimmed().toInt(&isNumber);
    if (!isNumber || quantity < 2 || quantity > 6) {
        pim::messageBox(QString::fromUtf8("Vous devez choisir une quantité de départ entre 2 et 6"),
                        QString::fromUtf8("Erreur paramètrage logiciels Pomiro, Grimpeau et Tassino"),
                        pim::MessageIcon::Warning);
        m_quantity->setFocus();
        m_quantity->selectAll();
        return;
    }
    const QString name = m_name->text();
    // The name becomes a file name: no more than 8 characters, none that a file name cannot hold, and no
    // dot, from which each program's extension would overwrite the tail and every file get the same name.
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|.");
    // Control characters below 0x20 are refused too, and a single bad character rejects the whole
    // name.
    bool usable = name.size() <= 8;
    for (QChar c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            usable = false;
    if (!usable) {
        // The rejected name is cleared so the teacher types it again from scratch.
        m_name->clear();
        pim::messageBox(QStringLiteral("Ressaisissez le nom que vous donnez à votre fichier"),
                        QStringLiteral("Erreur"), pim::MessageIcon::Warning);
        m_name->setFocus();
        return;
    }
    // Not cancelled, with the values as checked: "3" and "cm1" give {false, 3, "cm1"}.
    finish({false, quantity, name});
}

void CreationWindow::cancel() {
    // A default CreationResult has cancelled true, quantity 2 and an empty name.
    finish({});
}

void CreationWindow::finish(const CreationResult& result) {
    // A second call, from any route, returns before the continuation is touched.
    if (m_finished)
        return;
    m_finished = true;
    // The continuation is moved out and the member cleared before unload(), so it runs with the
    // result after the window has been unloaded and can no longer be reached through m_onClosed.
    auto onClosed = std::move(m_onClosed);
    m_onClosed = nullptr;
    unload();
    if (onClosed)
        onClosed(result);
}

void CreationWindow::closeEvent(QCloseEvent* e) {
    // The close box cancels, as "&Annuler" does; the continuation runs once the window has gone.
    if (!m_finished) {
        // Same flag and hand-over as finish; if finish's own unload brings the window here,
        // m_finished is already set and this branch is skipped.
        m_finished = true;
        auto onClosed = std::move(m_onClosed);
        m_onClosed = nullptr;
        if (onClosed)
            QMetaObject::invokeMethod(qApp, [onClosed] { onClosed(CreationResult{}); }, Qt::QueuedConnection);
    }
    pim::ShellWindow::closeEvent(e);
}

// Escape cancels without reaching the base class; every other key goes on to it.
void CreationWindow::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        cancel();
        return;
    }
    pim::ShellWindow::keyPressEvent(e);
}

}  // namespace suivelo
