// The programs of the start window: one button of the control array Commande1 per program file, with
// its caption and its place, and the rules about the installation folder.
#pragma once

#include <QRect>
#include <QString>
#include <vector>

namespace vestibo {

// Where a button of Commande1 sits.
enum class Placement {
    Grid,         // in the green frame, at its column and row
    WindowRow,    // a direct child of the window, lined up with a cell of the grid
    OwnFrame,     // alone in the frame below the grid
    Hidden,       // in a frame below the window's design area, never seen
};

struct ProgramButton {
    int index = 0;          // index in Commande1
    QString file{};         // program file of the installation folder, "pomiro.exe"
    QString title{};        // "Pomiro"
    bool tracked = false;   // the program keeps evaluation files: its caption carries " *"
    int column = 0;         // 1 to 3 (Grid and WindowRow)
    int row = 0;            // 1 to 10 (Grid and WindowRow)
    Placement placement = Placement::Grid;

    QString caption() const { return tracked ? title + QStringLiteral(" *") : title; }
};

constexpr int kButtonCount = 31;

// The 31 buttons, in index order.
const std::vector<ProgramButton>& programButtons();
// The button of one index (0 to 30).
const ProgramButton& programButton(int index);

// The launcher's title, the caption of its message boxes.
QString launcherTitle();

// The installation item stays enabled unless the folder is on drive C ("c" or "C" first).
bool installItemEnabled(const QString& installDir);
// The installation folder with one separator at its end ("D:\" stays "D:\", "/opt/pim" gets "/").
QString installationPath(const QString& installDir);

// The design of the start window, in units of 1/1440 inch (15 to a pixel on the 800 × 600 screen).
namespace layout {
constexpr int kRowSpacing = 600;
constexpr int kButtonHeight = 495;
constexpr int kColumnWidth[3] = {2535, 2415, 2175};
constexpr int kGap = 120;                       // between columns and along the frame's sides
constexpr int kFirstRowTop = 240;               // top of row 1 inside the frame
constexpr int kColumnLeft[3] = {kGap, kGap + 2535 + kGap, kGap + 2535 + kGap + 2415 + kGap};
constexpr int kGridWidth = kColumnLeft[2] + 2175 + kGap;                           // 7605
constexpr int kGridHeight = kFirstRowTop + 9 * kRowSpacing + kButtonHeight + kGap;  // 6255
constexpr int kGridLeft = 3960;
constexpr int kGridTop = 120;
constexpr int kDesignHeight = 9000;

// A button's place inside the green frame.
QRect cellRect(int column, int row);
}  // namespace layout

}  // namespace vestibo
