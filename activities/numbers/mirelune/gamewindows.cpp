/*
 * Builds the window of the game the menus chose in the shared state. Both collection games share
 * one window type. A value that matches no case still gets the objects window, from the return
 * after the switch.
 */
#include "gamewindows.h"

#include "boxeswindow.h"
#include "collectionwindow.h"
#include "game.h"
#include "objectswindow.h"
#include "positionwindow.h"
#include "wagonswindow.h"

namespace mirelune {

QWidget* makeGameWindow() {
    switch (currentGame()) {
    case GameId::Objects:
        return new ObjectsWindow;
    case GameId::Boxes:
        return new BoxesWindow;
    case GameId::Wagons:
        return new WagonsWindow;
    case GameId::Letters:
        return new PositionWindow;
    case GameId::CollectionCreate:
    case GameId::CollectionComplete:
        return new CollectionWindow;
    }
    return new ObjectsWindow;
}

}  // namespace mirelune
