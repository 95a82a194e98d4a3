// Tassino's menu: the spoken number or the written number, and the settings window where the largest
// number is chosen and the evaluation file is opened.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace tassino {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    void chooseKind(int kind);
    void openOptions() override;
    QPushButton* kindButton(int kind) const { return m_buttons[size_t(kind == 1 ? 1 : 0)]; }

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;
    void addGameSettings(pim::OptionsWindow* w) override;

private:
    std::array<QPushButton*, 2> m_buttons{};
};

// The texts of the evaluation-file dialog.
pim::EvalDialogTexts evalDialogTexts();

}  // namespace tassino
