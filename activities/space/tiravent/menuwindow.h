// Tiravent's menu window: the choice of a game as a small tree of button groups (the activity, then its
// kind, then its size or coding), the settings window that starts a tracked game at once, the rules.
#pragma once

#include "shell/shell.h"

#include <QPushButton>

namespace tiravent {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    // A button of the tree by its design name, "Commande3(1)"; null when there is none.
    QPushButton* button(const QString& name) const;

    void chooseActivity(int i);   // Commande1
    void chooseObstacles(int i);  // Commande2
    void chooseImposed(int i);    // Commande3
    void chooseToCode(int i);     // Commande4
    void chooseCoding(int i);     // Commande5
    void chooseLength(int i);     // Commande6
    void chooseFreeSize(int i);   // Commande7

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;
    void addGameSettings(pim::OptionsWindow* w) override;
    void setChoicesVisible(bool visible) override;

private:
    QList<QPushButton*> group(int n) const { return m_groups.value(n); }
    void showGroup(int n);
    void play(QWidget* clicked);
    QMap<int, QList<QPushButton*>> m_groups;   // 2 to 7; group 1 is the frame's choice column
};

}  // namespace tiravent
