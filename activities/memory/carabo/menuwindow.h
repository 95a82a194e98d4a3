// Carabo's menu window: the eight lottos in two columns inside a blue frame, and the settings of the
// model's display time and of the case of the text lottos.
#pragma once

#include "shell/shell.h"

#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace carabo {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    void load() override;
    QPushButton* domainButton(int domain) const { return m_buttons[size_t(domain)]; }
    pim::ClickLabel* label() const { return heading(); }
    // A domain button: stores the domain and opens its game window.
    void chooseDomain(int domain);
    // "&Lettres" and "&Mots" cannot be chosen while pupils are tracked.
    void applyTracking();

protected:
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;
    void addGameSettings(pim::OptionsWindow* w) override;
    void setChoicesVisible(bool visible) override;

private:
    std::array<QPushButton*, 8> m_buttons{};
};

}  // namespace carabo
