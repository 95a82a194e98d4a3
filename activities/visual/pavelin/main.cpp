// Pavelin: the mosaics game of the Pimelo suite.
#include "game.h"
#include "gamewindow.h"
#include "menuwindow.h"

// The lambda passed to runActivity registers Pavelin's pictures and sets the factories that build
// its menu and game windows.
int main(int, char** argv) {
    pim::PresentationWindow::Texts texts;
    texts.picture = pavelin::logoPicture();
    return pim::runActivity(argv[0], QStringLiteral("pavelin"), [] {
        pavelin::registerPictures();
        pim::app().makeMenuWindow = [] { return new pavelin::MenuWindow; };
        pim::app().makeGameWindow = [] { return new pavelin::GameWindow; };
    }, texts);
}
