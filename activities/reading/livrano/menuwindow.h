// Livrano's workshop menu: the six exercise buttons, the word-list menu, the options frame, the rules of
// each exercise, and the choices of the fast reading and recognising exercises shown in its place.
#pragma once

#include "shell/shell.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace livrano {

class WorkshopMenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    WorkshopMenuWindow();
    void load() override;

    QPushButton* exerciseButton(int code) const { return m_buttons[size_t(code)]; }
    void chooseExercise(int code);
    // "&Paramétrer les exercices": the options frame in place of the buttons.
    void openOptions() override;
    void openRules(pim::RulesMode mode) override;
    // The rules window of an exercise code (10: general information).
    void openInfo(int kind);
    QGroupBox* optionsFrame() const { return m_options; }
    QCheckBox* optionBox(int i) const { return m_boxes[size_t(i)]; }
    void optionsOk();
    // The fast reading choices: the display times (code 0), the kind of exercise and the levels (code 5).
    void showExerciseChoices();
    void chooseDisplay(int ms);
    bool choosingExercise() const { return m_stage != Stage::Workshop; }

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    void setChoicesVisible(bool visible) override;

private:
    enum class Stage { Workshop, Display, Type, Level, LetterTime, LetterMode, Cards, MixedMode, MixedDisplay,
                       MixedLetters, Hidden };
    void showStage(Stage s);
    void openWordList(bool openAtOnce, bool modal);

    Stage m_stage = Stage::Workshop;
    QLabel* m_prompt = nullptr;
    std::array<QPushButton*, 6> m_buttons{};
    void chooseLetterMode(int mode);
    QList<QPushButton*> m_displayButtons, m_typeButtons, m_levelButtons, m_letterTimeButtons, m_letterModeButtons,
        m_cardButtons, m_mixedModeButtons, m_mixedDisplayButtons, m_mixedLetterButtons, m_hiddenButtons;
    void openExercise();
    QGroupBox* m_options = nullptr;
    std::array<QCheckBox*, 3> m_boxes{};
    QMenu* m_generalMenu = nullptr;
    QAction* m_backToWorkshop = nullptr;
    QAction* m_exerciseRules = nullptr;
};

// The game window of the current exercise code.
pim::GameWindow* makeExerciseWindow();

}  // namespace livrano
