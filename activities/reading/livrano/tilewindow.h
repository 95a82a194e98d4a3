// The windows of the two letter-tile games: Mots Mêlés (a model row, an answer row and the tiles in a
// red frame) and Lettres cachées (the word row with its gaps, twelve tiles and the reward shapes).
#pragma once

#include "letterwindow.h"
#include "tiles.h"

namespace livrano {

// The picture "livrano:jouer": a green round button with a white arrow, that ends the look at the model.
void registerPictures();

class TileWindow : public WorkshopGameWindow {
    Q_OBJECT
public:
    pim::ClickLabel* wordCell(int i) const { return m_carte[size_t(i)]; }
    pim::ClickLabel* tile(int t) const { return m_tiles[size_t(t)]; }
    QLabel* counter() const { return m_counter; }
    QLabel* resultLabel() const { return m_result; }
    pim::WindowTimer* nextTimer() const { return m_minuterie2; }

protected:
    void createBoard(int wordCells, int tiles, int tileColumns, int tilesLeft, int tilesTop, int cellsTop);
    void paintTile(int t, bool selected);
    void showTiles(const TileGame& g);
    void hideTiles();
    void tileClicked(TileGame& g, int t);
    void styleCell(pim::ClickLabel* l, const QColor& text, const QColor& ground);
    std::vector<pim::ClickLabel*> m_carte;
    std::vector<pim::ClickLabel*> m_tiles;
    pim::ShapeWidget* m_tileFrame = nullptr;
    QLabel* m_counter = nullptr;
    QLabel* m_result = nullptr;
    pim::WindowTimer* m_minuterie2 = nullptr;
    int m_selectedShown = -1;
};

class MixedWordsWindow : public TileWindow {
    Q_OBJECT
public:
    MixedWordsWindow();
    void startGame() override;
    QString instructionSound() const override;
    bool instructionWaits() const override { return true; }
    void abandonClicked() override;
    void answerClicked(int cell);
    void playClicked();

    const MixedWordsGame& game() const { return m_game; }
    pim::ClickLabel* answerCell(int i) const { return m_copie[size_t(i)]; }
    pim::PictureBox* playPicture() const { return m_jouer; }
    pim::WindowTimer* fla2() const { return m_fla2; }
    pim::WindowTimer* fla3() const { return m_fla3; }
    pim::WindowTimer* minuterie3() const { return m_minuterie3; }

private:
    void nextWord();
    void showModel(bool shown);
    void openAnswers();
    void endGame();

    MixedWordsGame m_game;
    int m_blinks = 0;
    std::vector<pim::ClickLabel*> m_copie;
    pim::ShapeWidget* m_signal = nullptr;
    pim::PictureBox* m_jouer = nullptr;
    pim::WindowTimer* m_fla2 = nullptr;
    pim::WindowTimer* m_fla3 = nullptr;
    pim::WindowTimer* m_minuterie3 = nullptr;
};

class HiddenLettersWindow : public TileWindow {
    Q_OBJECT
public:
    HiddenLettersWindow();
    void startGame() override;
    QString instructionSound() const override { return QStringLiteral("letcah.wav"); }
    bool instructionWaits() const override { return true; }
    void abandonClicked() override;
    void cellClicked(int cell);

    const HiddenLettersGame& game() const { return m_game; }
    pim::ShapeWidget* reward(int i) const { return m_reward[size_t(i)]; }

private:
    void nextWord();
    void endGame();

    HiddenLettersGame m_game;
    std::array<pim::ShapeWidget*, 10> m_reward{};
    std::vector<QRect> m_cellPlaces;
};

}  // namespace livrano
