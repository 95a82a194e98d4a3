// The game window of the game the menus chose.
#pragma once

class QWidget;

namespace mirelune {
QWidget* makeGameWindow();
}
