// Sorbane's menu window, inside the workshop's frame: the choices step by step: the activity, the kind
// of boxes or the sizes, the level or the kind of ordering.
#pragma once

#include "workshopframe.h"

#include <QLabel>
#include <QPushButton>

namespace sorbane {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    enum Step { Activities, Boxes, Collections, Levels, Sizes, Kinds };

    MenuWindow();
    Step step() const { return m_step; }
    TopStrip* strip() const { return workshopStrip(); }

    void chooseActivity(int activity);
    void chooseBoxes(int kind);
    void chooseLevel(int level);
    void chooseSize(int size);
    void chooseCollection(int size);
    void chooseOrderKind(int kind);

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    void setChoicesVisible(bool visible) override;
    // No settings window: the mode and the printing are chosen in the frame's menu bar.
    void openOptions() override {}

private:
    void showStep(Step s);
    void openSortWindow();
    void openOrderWindow();
    void openClosedWindow();
    Step m_step = Activities;
    QList<QPushButton*> m_activities, m_boxes, m_levels, m_sizes, m_kinds, m_collections;
    QList<QWidget*> m_levelPictures;
};

}  // namespace sorbane
