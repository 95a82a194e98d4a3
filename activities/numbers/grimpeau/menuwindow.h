// Grimpeau's menu window: the eight numbers of floors, and the label that starts a game in tracking
// mode. Its windows are laid out for a 640 × 480 screen and rescaled from it.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <array>

namespace grimpeau {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    // Rescaled from the 640 × 480 layout, then the tracking question when tracking is on.
    void load() override;
    // The settings window: "&OK" opens the evaluation file itself when tracking is on, then the game.
    void openOptions() override;

    QPushButton* floorButton(int i) const { return m_buttons[size_t(i)]; }
    pim::ClickLabel* label() const { return heading(); }
    bool inTrackingPlay() const { return m_trackingPlay; }
    // A button c1(i): N = i + 2, then the game window.
    void chooseFloors(int i);

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;

private:
    void labelClicked();
    void enterTrackingPlay(bool on);

    std::array<QPushButton*, 8> m_buttons{};
    bool m_trackingPlay = false;
};

}  // namespace grimpeau
