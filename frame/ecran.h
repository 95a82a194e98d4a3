// Screen adaptation: rescales a window designed for 800 × 600 pixels (12000 × 9000 units) to the
// screen, with its controls and their fonts.
#pragma once

#include <functional>

class QWidget;

namespace pim {

enum class ScreenReference {
    Standard,   // 12000 × 9000 units; below it in both directions the program is refused
    Lift,       // 9600 × 7200 units (640 × 480); no minimum
};

struct ScreenRatios {
    double rx = 1;
    double ry = 1;
};

// The ratios of the last call.
ScreenRatios lastRatios();

// Returns false when the screen was refused (the message was shown and the program asked to end).
bool AdaptToScreen(QWidget* window, bool scaleFonts = true, ScreenReference ref = ScreenReference::Standard);

// Shows a window maximised, also where no window manager maximises it. Where a program holds its
// windows in one frame window, the host set below takes the window in instead.
void showMaximizedOnScreen(QWidget* window);
// The function that takes a window into the program's frame window; it returns false for a window it
// leaves alone. An empty function: every window is its own.
void setWindowHost(std::function<bool(QWidget*)> host);

}  // namespace pim
