// The start of a program: its set-up, its window factories, and the whole start of an activity.
#pragma once

#include "presentationwindow.h"

#include <QPalette>
#include <QString>
#include <functional>

class QWidget;

namespace pim {

// Opens a window created by a factory of the program state and runs its load handler.
QWidget* openMenuWindow();
QWidget* openGameWindow();

// The suite's palette: disabled menu items and captions in a readable grey.
QPalette suitePalette();

// Sets up a program: application name, French translations, font substitutions, the program state.
// Ends by running the start hook, when one is set.
void setupProgram(const QString& key);
// A function run once the application and the program state exist, before the first window: the
// suite's driven tests use it to take a program over. Programs never set one.
void setStartHook(std::function<void()> hook);

// The whole start of an activity program: the application (no command line is read), its set-up,
// the window factories given by setup(), then the presentation window and the event loop.
int runActivity(char* argv0, const QString& key, const std::function<void()>& setup,
                const PresentationWindow::Texts& texts = {});

}  // namespace pim
