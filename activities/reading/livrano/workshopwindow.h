// What every exercise window of the workshop has: the first-name question, the menu items "back to
// the exercise's menu" and "abandon", the turn counter, the result line, and the end of a game.
#pragma once

#include "shell/shell.h"

#include <QAction>
#include <QLabel>

namespace livrano {

// The first name of a workshop game, asked with the printer option ("Ecrire ton prénom:", "Bonjour", at most
// 20 letters); false for an empty name: the game is abandoned.
bool askWorkshopPupil(pim::GameWindow& window);

class WorkshopGameWindow : public pim::GameWindow {
    Q_OBJECT
public:
    void backToMenu() override;
    QAction* abandonItem() const { return m_abandonItem; }
    QAction* returnItem() const { return m_returnItem; }

protected:
    void createItems(const QString& returnCaption);
    // The turn counter at the top right: black on white, bold Arial 16.
    QLabel* createCounter(const QString& name);
    // The result line of the end of a game: white bold Arial 16 on its ground, hidden until then.
    QLabel* createResultLabel(const QColor& ground, int left, int top, int width, int height);
    // The game plays from the working list: the message and the return to the menu when it is empty.
    bool wordsReady();
    // During a game "abandon" answers; between games the return to the menu does.
    void setPlaying(bool playing);
    // The end of a game played to its end: the sheet of the game as it ended, and its hand-off for
    // the games that have one.
    template <class Game>
    void finishWorkshopGame(const Game& game, bool won, double score) {
        pim::GameResult r;
        r.won = won;
        r.score = score;
        if constexpr (requires { game.handOff(); })
            r.handoff = game.handOff();
        r.sheet = [game] { return game.sheet(pim::SheetPupil::current()); };
        finishGame(std::move(r));
    }
    QAction* m_returnItem = nullptr;
    QAction* m_abandonItem = nullptr;
};

}  // namespace livrano
