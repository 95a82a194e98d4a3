// Sorbane's menu window: the workshop's menu bar (mode and printing), then the choices step by step:
// the activity, the kind of boxes, the level.
#pragma once

#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>

namespace sorbane {

// The green strip along the top of the workshop's windows: the printer icon, the mode icon and the
// instruction line.
class TopStrip : public QObject {
    Q_OBJECT
public:
    explicit TopStrip(QWidget* client);
    void setInstruction(const QString& text);
    QString instruction() const;
    void refreshIcons();
    QLabel* instructionLabel() const { return m_instruction; }
    pim::PictureBox* printerIcon() const { return m_printer; }
    pim::PictureBox* modeIcon() const { return m_mode; }

private:
    QLabel* m_instruction;
    pim::PictureBox* m_printer;
    pim::PictureBox* m_mode;
};

// Adds the menus "&Mode" and "Impre&ssion du travail" before "&Aide", and gives the help items their
// captions. onChange is called after a choice (the icons follow it).
void addWorkshopMenus(pim::ShellWindow* w, const std::function<void()>& onChange);

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    enum Step { Activities, Boxes, Collections, Levels, Sizes, Kinds };

    MenuWindow();
    Step step() const { return m_step; }
    TopStrip* strip() const { return m_strip; }

    void chooseActivity(int activity);
    void chooseBoxes(int kind);
    void chooseLevel(int level);
    void chooseSize(int size);
    void chooseCollection(int size);
    void chooseOrderKind(int kind);

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    void setChoicesVisible(bool visible) override;
    // No settings window: the mode and the printing are chosen in the menu bar.
    void openOptions() override {}

private:
    void showStep(Step s);
    void openSortWindow();
    void openOrderWindow();
    void openClosedWindow();
    Step m_step = Activities;
    TopStrip* m_strip = nullptr;
    QList<QPushButton*> m_activities, m_boxes, m_levels, m_sizes, m_kinds, m_collections;
    QList<QWidget*> m_levelPictures;
};

}  // namespace sorbane
