// Tablino's menu window: the number of operations, the operations and their maxima, then the response
// time that opens the game; in tracking mode its heading opens the game.
#pragma once

#include "shell/shell.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <array>

namespace tablino {

class MenuWindow : public pim::MenuWindow {
    Q_OBJECT
public:
    MenuWindow();
    void load() override;

    // "&1 Opération", "&2 Opérations", "&3 Opérations".
    void chooseCount(int i);
    // The frame's "OK": the number of ticked operations must be the number chosen.
    void confirmOperations();
    // "&Illimité" ... "2 Se&condes": the response time, then the game window.
    void chooseTime(int j);

    pim::ClickLabel* label() const { return heading(); }
    QPushButton* countButton(int i) const { return m_count[size_t(i)]; }
    QGroupBox* operationsFrame() const { return m_frame; }
    QCheckBox* operationBox(int i) const { return m_boxes[size_t(i)]; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* timeButton(int j) const { return m_time[size_t(j)]; }

protected:
    void openOptions() override;
    pim::RulesContent rulesContent(pim::RulesMode mode) const override;
    QStringList progressionLines() const override;

private:
    void askMaxima();
    std::array<QPushButton*, 3> m_count{};
    QGroupBox* m_frame = nullptr;
    std::array<QCheckBox*, 3> m_boxes{};
    QPushButton* m_ok = nullptr;
    std::array<QPushButton*, 4> m_time{};
};

}  // namespace tablino
