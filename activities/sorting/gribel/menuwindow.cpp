#include "menuwindow.h"

#include "game.h"
#include "units.h"

#include <QFont>

namespace gribel {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.settingsCaption = QStringLiteral("&Paramétrage de jeu");
    o.aboutCaption = QStringLiteral("A &propos de");
    o.separatorBeforeSommaire = true;
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setWindowTitle(QStringLiteral("Gribel Pimelo pour Windows"));
    setClientBackground(QColor(255, 0, 0));
    resize(pim::px(12000), pim::px(9000));

    m_label = new pim::ClickLabel(QStringLiteral("Menu:"), client(), QStringLiteral("Label1"));
    pim::styleLabel(m_label, Qt::white, QColor(0, 0, 255), QStringLiteral("Arial"), 13.5, true);
    m_label->setAlignment(Qt::AlignCenter);
    pim::place(m_label, 3600, 1440, 4800, 600);

    const QString captions[3] = {QStringLiteral("&Formes"), QStringLiteral("&Couleurs"),
                                 QStringLiteral("Formes &et Couleurs")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(captions[i], client());
        b->setObjectName(QStringLiteral("Commande1(%1)").arg(i));
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(12);
        f.setBold(true);
        b->setFont(f);
        pim::place(b, 4200, 2640 + 1200 * i, 3600, 720);
        connect(b, &QPushButton::clicked, this, [this, i] { chooseGame(i); });
        m_buttons[size_t(i)] = b;
    }
    // The three shapes of the games beside their buttons, for the children who do not read yet.
    const int pictures[3][2] = {{11, 19}, {4, 6}, {1, 26}};
    registerPictures();
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 2; ++k) {
            auto* p = new pim::PictureBox(client(), QStringLiteral("Image%1(%2)").arg(i + 1).arg(k));
            p->setPicture(bankPicture(pictures[i][k]));
            p->setAttribute(Qt::WA_TransparentForMouseEvents);
            pim::place(p, k == 0 ? 2640 : 8160, 2580 + 1200 * i, 840, 840);
        }
}

void MenuWindow::chooseGame(int kind) {
    choice().gameKind = validKind(kind);
    openGameWindow(m_buttons[size_t(validKind(kind))]);
}

void MenuWindow::setChoicesVisible(bool visible) {
    for (QPushButton* b : m_buttons) {
        b->setVisible(visible);
        b->setEnabled(visible);
    }
    for (auto* p : findChildren<pim::PictureBox*>())
        p->setVisible(visible);
    if (visible && m_label)
        m_label->setText(m_titleText.isEmpty() ? QStringLiteral("Menu:") : m_titleText);
}

QString MenuWindow::progressionHeading() const { return QStringLiteral("Progression adoptée :"); }

pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const {
    pim::RulesContent c;
    c.caption = QStringLiteral("Aide ");
    c.returnCaption = QStringLiteral("&Quitter");
    c.printCaption = QStringLiteral("&Imprimer");
    c.background = Qt::white;
    const QStringList texts = mode == pim::RulesMode::Rules ? rulesLines() : aboutLines();
    const QStringList headings = {QStringLiteral("Gribel"), QStringLiteral("Objectifs:"),
                                  QStringLiteral("Que devez-vous faire?"), QStringLiteral("Menu"),
                                  QStringLiteral("Comment faire?"),
                                  QStringLiteral("GRIBEL pour Windows Version 2004 32bits")};
    for (const QString& t : texts) {
        const bool heading = headings.contains(t);
        c.lines << pim::TextLine{t, heading ? QColor(0, 0, 160) : Qt::black, heading, heading ? 12.0 : 10.0};
    }
    return c;
}

QStringList MenuWindow::progressionLines() const { return gribel::progressionLines(); }

}  // namespace gribel
