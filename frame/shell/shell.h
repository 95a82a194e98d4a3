// The windows every activity program shares, each in its own files: presentation, menu, options, rules
// and tracking information, the conventions of a game window, and the frame window of a workshop.
// Including this header gives them all.
#pragma once

#include "aboutwindow.h"
#include "appstate.h"
#include "gamewindow.h"
#include "hostwindow.h"
#include "menuwindow.h"
#include "optionswindow.h"
#include "presentationwindow.h"
#include "program.h"
#include "ruleswindow.h"
#include "shellwindow.h"
#include "trackinginfowindow.h"
