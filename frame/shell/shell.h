// The windows every activity program shares, each in its own files: presentation, menu, options, rules
// and tracking information, and the conventions of a game window. Including this header gives them all.
#pragma once

#include "appstate.h"
#include "gamewindow.h"
#include "menuwindow.h"
#include "optionswindow.h"
#include "presentationwindow.h"
#include "program.h"
#include "ruleswindow.h"
#include "shellwindow.h"
#include "trackinginfowindow.h"
