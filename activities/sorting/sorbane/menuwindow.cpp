/*
 * Runs the workshop's menu as a chain of steps, with one column of choice buttons visible at a
 * time. The constructor builds all six columns once, in the same place, and showStep swaps which
 * one shows. Each choose handler first checks that its column belongs to the current step and then
 * writes the choice into the shared workshop. It then either moves to the next step with a new
 * instruction in the strip, or sets the game window factory and opens that window. Evaluation mode
 * skips the steps whose choices it fixes itself.
 */
#include "menuwindow.h"

#include "game.h"
#include "closedwindow.h"
#include "orderwindow.h"
#include "sortwindow.h"
#include "units.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace sorbane {

namespace {
pim::MenuBarOptions menuBarOptions() {
    pim::MenuBarOptions o;
    o.aboutCaption = QStringLiteral("A propo&s de");
    o.separatorBeforeSommaire = true;
    return o;
}
}  // namespace

MenuWindow::MenuWindow() : pim::MenuWindow(menuBarOptions()) {
    setMenuLook(QStringLiteral("Menu"), Qt::white);
    // Each visit of the menu chooses the activity again from its first step; the mode and the printing
    // stay as the menu bar set them.
    Workshop& w = workshop();
    // The series counters are cleared too, so coming back to the menu always starts a new series.
    w.activity = Sort;
    w.activityTitle = activityTitle(Sort);
    w.boxKind = 0;
    w.gameNumber = 0;
    w.gamesWon = 0;
    // Sort stays the default game window until a later choice replaces the factory.
    pim::app().makeGameWindow = [] { return new SortWindow; };
    // Each action is looked up by name and changed only when the base menu has it.
    if (QAction* a = action(QStringLiteral("Regle")))
        a->setText(QStringLiteral("Rè&gle des jeux"));
    // The workshop has no settings window: its choices are in its own menus.
    if (QAction* a = action(QStringLiteral("Parametres")))
        a->setVisible(false);
    strip()->setInstruction(QStringLiteral("Choisis ton activité:"));

    // All six columns take the same position arguments and overlap, so showStep alone decides
    // which one is seen.
    m_activities = addChoiceColumn({QStringLiteral("&Trier"), QStringLiteral("&Classer"), QStringLiteral("&Ordonner")}, QStringLiteral("Activite"),
                                   4200, 2400, 3600, 720, 1200, [this](int i) { chooseActivity(i); }, 9.75);
    m_boxes = addChoiceColumn({QStringLiteral("Boites ouvertes"), QStringLiteral("Boites fermées")}, QStringLiteral("Boites"), 4200, 2400, 3600, 720, 1200,
                              [this](int i) { chooseBoxes(i); }, 9.75);
    m_levels = addChoiceColumn({QStringLiteral("&Dessins"), QStringLiteral("For&mes et couleurs"),
                                QStringLiteral("&Orientation"), QStringLiteral("&Ronds et carrés")},
                               QStringLiteral("Niveau"), 4200, 2400, 3600, 720, 1200,
                               [this](int i) { chooseLevel(i); }, 9.75);
    // Index i maps to a collection of 12 (i + 1) pictures: indexes 0, 1 and 2 give 12, 24 and 36,
    // which means three kinds of 4, 8 or 12 pictures.
    m_collections = addChoiceColumn({QStringLiteral("Collections de 4 dessins"), QStringLiteral("Collections de 8 dessins"),
                                     QStringLiteral("Collections de 12 dessins")},
                                    QStringLiteral("Collections"), 4200, 2400, 3600, 720, 1200,
                                    [this](int i) { chooseCollection(12 * (i + 1)); }, 9.75);
    // Indexes 0 to 2 give 3 to 5 sizes.
    m_sizes = addChoiceColumn({QStringLiteral("3 tailles"), QStringLiteral("4 tailles"), QStringLiteral("5 tailles")},
                              QStringLiteral("Tailles"), 4200, 2400, 3600, 720, 1200,
                              [this](int i) { chooseSize(3 + i); }, 9.75);
    m_kinds = addChoiceColumn({QStringLiteral("Plus petit au plus grand"), QStringLiteral("Plus grand au plus petit"),
                               QStringLiteral("Croissant / Décroissant")},
                              QStringLiteral("Type"), 4200, 2400, 3600, 720, 1200,
                              [this](int i) { chooseOrderKind(i); }, 9.75);
    // Each level button shows a picture of its set beside it.
    for (int i = 0; i < 4; ++i) {
        auto* p = new pim::PictureBox(client(), QStringLiteral("ImageNiveau(%1)").arg(i));
        // Level i shows bank picture 10i + 1, the second picture of its set of ten: 1, 11, 21 and
        // 31.
        p->setPicture(bankPicture(10 * i + 1));
        // The picture ignores the mouse, so a click on it falls through. Its rows use the same
        // 2400 start and 1200 step as the columns' arguments.
        p->setAttribute(Qt::WA_TransparentForMouseEvents);
        pim::place(p, 3240, 2400 + 1200 * i, 720, 720);
        p->hide();
        m_levelPictures << p;
    }
}

void MenuWindow::setChoicesVisible(bool visible) {
    // The base class is always told to hide its choices. When the menu is shown, showStep then
    // brings back only the current step's column, never all six.
    pim::MenuWindow::setChoicesVisible(false);
    for (QWidget* p : m_levelPictures)
        p->hide();
    if (visible)
        showStep(m_step);
}

void MenuWindow::showStep(Step s) {
    m_step = s;
    const QList<QPushButton*>& shown = s == Activities ? m_activities
                                       : s == Boxes    ? m_boxes
                                       : s == Levels   ? m_levels
                                       : s == Sizes    ? m_sizes
                                       : s == Collections ? m_collections
                                                       : m_kinds;
    // Hidden buttons are also disabled, so their mnemonics cannot fire; the step check in each
    // handler guards the same thing.
    for (QPushButton* b : m_activities + m_boxes + m_levels + m_sizes + m_kinds + m_collections) {
        const bool on = shown.contains(b);
        b->setVisible(on);
        b->setEnabled(on);
    }
    for (QWidget* p : m_levelPictures)
        p->setVisible(s == Levels);
}

void MenuWindow::chooseActivity(int activity) {
    if (m_step != Activities)
        return;
    Workshop& w = workshop();
    // A new activity starts a new series.
    w.gamesWon = 0;
    w.gameNumber = 0;
    // Any value other than Classify or Order becomes Sort.
    w.activity = activity == Classify ? Classify : activity == Order ? Order : Sort;
    w.activityTitle = activityTitle(w.activity);
    w.boxKind = 0;
    if (w.activity == Order) {
        // Evaluation fixes ordering at 5 pictures in mixed order and skips the size and kind
        // steps.
        if (w.workMode == 1) {
            w.orderSize = 5;
            w.orderKind = 2;
            w.setText = QStringLiteral(" en mode évaluation.");
            openOrderWindow();
            return;
        }
        strip()->setInstruction(QStringLiteral("Choisis le niveau de difficulté:"));
        showStep(Sizes);
        return;
    }
    // Classify asks for the box kind in both modes.
    if (w.activity == Classify) {
        showStep(Boxes);
        return;
    }
    if (w.workMode == 1) {
        openSortWindow();
        return;
    }
    strip()->setInstruction(QStringLiteral("Choisis le niveau de difficulté:"));
    showStep(Levels);
}

void MenuWindow::chooseBoxes(int kind) {
    if (m_step != Boxes)
        return;
    // Any kind other than 1 means open boxes.
    workshop().boxKind = kind == 1 ? 1 : 0;
    // Closed boxes ask for the collection size, even in evaluation.
    if (kind == 1) {
        strip()->setInstruction(QStringLiteral("Choisis l'importance des collections:"));
        showStep(Collections);
        return;
    }
    // Open boxes are played in the sort window, and evaluation skips the level step.
    if (workshop().workMode == 1) {
        openSortWindow();
        return;
    }
    strip()->setInstruction(QStringLiteral("Choisis le niveau de difficulté:"));
    showStep(Levels);
}

void MenuWindow::chooseLevel(int level) {
    if (m_step != Levels || level < 0 || level > 3)
        return;
    // Level 2, for example, gives set base 20 and its matching text.
    workshop().setBase = 10 * level;
    workshop().setText = setText(10 * level);
    // Open-box classifying and sorting both go to the sort window.
    if (workshop().activity == Classify && workshop().boxKind == 1) {
        openClosedWindow();
        return;
    }
    openSortWindow();
}

void MenuWindow::chooseCollection(int size) {
    // Only the three sizes that the column offers pass.
    if (m_step != Collections || (size != 12 && size != 24 && size != 36))
        return;
    workshop().collectionSize = size;
    // Evaluation opens the game at once, and openClosedWindow then forces set 0.
    if (workshop().workMode == 1) {
        openClosedWindow();
        return;
    }
    strip()->setInstruction(QStringLiteral("Choisis le niveau de difficulté:"));
    showStep(Levels);
}

void MenuWindow::openClosedWindow() {
    Workshop& w = workshop();
    // Evaluation overrides any chosen level with set 0 and the evaluation text.
    if (w.workMode == 1) {
        w.setBase = 0;
        w.setText = QStringLiteral(" en mode évaluation.");
    }
    pim::app().makeGameWindow = [] { return new ClosedWindow; };
    // from is the first button of the column the choice came from; value(0) gives a null pointer
    // for an empty list instead of failing.
    QWidget* from = m_step == Levels ? m_levels.value(0) : m_collections.value(0);
    openGameWindow(from);
}

void MenuWindow::chooseSize(int size) {
    if (m_step != Sizes || size < 3 || size > kMaxOrder)
        return;
    workshop().orderSize = size;
    // setText describes the size and feeds the task line of seriesHandOff.
    workshop().setText = orderSetText(size);
    strip()->setInstruction(QStringLiteral("Choisis le type d'exercice:"));
    showStep(Kinds);
}

void MenuWindow::chooseOrderKind(int kind) {
    // Only kinds 0 to 2 pass.
    if (m_step != Kinds || kind < 0 || kind > 2)
        return;
    workshop().orderKind = kind;
    openOrderWindow();
}

void MenuWindow::openOrderWindow() {
    pim::app().makeGameWindow = [] { return new OrderWindow; };
    // The choice comes from Kinds in learning mode, or from Activities when evaluation skipped
    // straight here.
    QWidget* from = m_step == Kinds ? m_kinds.value(0) : m_activities.value(0);
    openGameWindow(from);
}

void MenuWindow::openSortWindow() {
    pim::app().makeGameWindow = [] { return new SortWindow; };
    Workshop& w = workshop();
    // Clears the counters again, so the window's first beginSeriesGame starts a new series. In
    // evaluation, beginSeriesGame then replaces set 0 with each game's own set.
    w.gameNumber = 0;
    w.gamesWon = 0;
    if (w.workMode == 1) {
        w.setBase = 0;
        w.setText = QStringLiteral(" en mode évaluation.");
    }
    // The step is Levels in learning mode, Boxes for open-box evaluation and Activities for sort
    // evaluation.
    QWidget* from = m_step == Levels ? m_levels.value(0) : m_step == Boxes ? m_boxes.value(0) : m_activities.value(0);
    openGameWindow(from);
}

// Delegates to the namespace-level rulesContent.
pim::RulesContent MenuWindow::rulesContent(pim::RulesMode mode) const { return sorbane::rulesContent(mode); }

}  // namespace sorbane
