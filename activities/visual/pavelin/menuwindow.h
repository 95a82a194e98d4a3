// Pavelin's menu window: first the number of lines of the mosaic, then its colours; in tracking mode
// its label starts the game.
#pragma once

#include "game.h"
#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace pavelin {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();

    pim::ClickLabel* label() const { return heading(); }
    QPushButton* linesButton(int i) const { return m_lines[size_t(i)]; }
    QPushButton* coloursButton(int i) const { return m_colours[size_t(i)]; }
    // A lines button: i + 1 lines, then the colour buttons.
    void chooseLines(int i);
    // A colour button (0 base colours, 1 eight colours): the game window.
    void chooseColours(int i);

protected:
    void setChoicesVisible(bool visible) override;
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;

private:
    std::array<QPushButton*, kMaxLines> m_lines{};
    std::array<QPushButton*, 2> m_colours{};
};

}  // namespace pavelin
