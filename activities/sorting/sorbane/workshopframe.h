// Sorbane's frame window: it holds the menu, the game windows and the rules as its children, under a
// green strip (the printer icon, the mode icon and the instruction line) and its own menu bar: the
// file menu, the mode, the printing and the help.
#pragma once

#include "shell/shell.h"

#include <QLabel>

namespace sorbane {

// The green strip along the top of the workshop: the printer icon, the mode icon and the instruction
// line every window of the workshop writes to.
class TopStrip : public QObject {
    Q_OBJECT
public:
    explicit TopStrip(QWidget* band);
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

class WorkshopFrame : public pim::HostWindow {
    Q_OBJECT
public:
    WorkshopFrame();
    TopStrip* strip() const { return m_strip; }
    // Closes what the frame holds and opens the menu window ("&Fichier" › "&Menu").
    void openMenu();
    void openRules(pim::RulesMode mode);

    // The workshop's one frame, made on first use.
    static WorkshopFrame* instance();
    // From now on the windows of the program open inside the frame.
    static void install();

private:
    void buildMenus();
    TopStrip* m_strip = nullptr;
};

// The strip of the workshop's frame.
TopStrip* workshopStrip();
// The content of the rules window, in rules or about mode.
pim::RulesContent rulesContent(pim::RulesMode mode);

}  // namespace sorbane
