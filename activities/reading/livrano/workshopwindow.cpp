/*
 * Holds the parts shared by the workshop exercise windows: asking the pupil's first name, the two
 * top menu items, the counter and result labels, and the check that a word list is open before a
 * game starts.
 */
#include "workshopwindow.h"

#include "game.h"
#include "units.h"

namespace livrano {

bool askWorkshopPupil(pim::GameWindow& window) {
    pim::FirstNameQuestion q;
    q.prompt = QStringLiteral("Ecrire ton prénom:");
    q.title = QStringLiteral("Bonjour");
    q.maxLength = 20;
    return window.askPupil(q);
}

void WorkshopGameWindow::createItems(const QString& returnCaption) {
    // createItems must run before setPlaying or wordsReady, which use both actions without
    // checking for null.
    m_returnItem = addTopAction(returnCaption, QStringLiteral("RetourMenu"), [this] { backToMenu(); });
    m_abandonItem = addTopAction(QStringLiteral("&Abandonner la partie"), QStringLiteral("Abandonner"),
                                 [this] { abandonClicked(); });
}

QLabel* WorkshopGameWindow::createCounter(const QString& name) {
    auto* l = new QLabel(client());
    l->setObjectName(name);
    pim::styleLabel(l, Qt::black, Qt::white, QStringLiteral("Arial"), 16, true);
    l->setAlignment(Qt::AlignCenter);
    pim::place(l, 10080, 240, 1680, 600);
    return l;
}

QLabel* WorkshopGameWindow::createResultLabel(const QColor& ground, int left, int top, int width, int height) {
    auto* l = new QLabel(client());
    l->setObjectName(QStringLiteral("Etiquette1"));
    pim::styleLabel(l, Qt::white, ground, QStringLiteral("Arial"), 16, true);
    l->setAlignment(Qt::AlignCenter);
    pim::place(l, left, top, width, height);
    l->hide();
    return l;
}

void WorkshopGameWindow::backToMenu() {
    // The flag is set first, so it is already in place when the base class's backToMenu runs.
    workshop().exerciseMenu = true;
    pim::GameWindow::backToMenu();
}

void WorkshopGameWindow::setPlaying(bool playing) {
    m_abandonItem->setEnabled(playing);
    m_returnItem->setEnabled(!playing);
}

bool WorkshopGameWindow::wordsReady() {
    if (!workshop().words.isEmpty())
        return true;
    // With an empty working list the game doesn't start: after the message, abandon is disabled,
    // the return item enabled and the end buttons shown.
    pim::messageBox(QStringLiteral("Vous devez ouvrir une liste de mots avant de commencer"), QStringLiteral("Erreur"));
    setPlaying(false);
    setEndButtonsVisible(true);
    return false;
}

}  // namespace livrano
