// The two memory games: take just enough drawings for the wagons' empty places, and reproduce a row of
// letters whose model is on another page.
#pragma once

#include <QString>
#include <array>

namespace mirelune {

class WagonsGame {
public:
    static constexpr int kMaxWagons = 5, kPlaces = 20, kDrawings = 20;
    enum class Verdict { Won, TooMany, TooFew };
    // A new game: wagons (1 to 5) with occupiedPerWagon places (0 to 3) of each drawn at random.
    void start(int wagons, int occupiedPerWagon);
    int wagons() const { return m_wagons; }
    bool occupied(int place) const { return place >= 0 && place < kPlaces && m_occupied[size_t(place)]; }
    int emptyPlaces() const;
    void setTaken(int n) { m_taken = n < 0 ? 0 : (n > kDrawings ? kDrawings : n); }
    int taken() const { return m_taken; }
    Verdict verdict() const;
    bool won() const { return verdict() == Verdict::Won; }
    // The verdict's sound; after the second use of the eraser, "tropes.wav" for a lost game.
    QString verdictSound(int eraseCount) const;

private:
    int m_wagons = 1;
    std::array<bool, kPlaces> m_occupied{};
    int m_taken = 0;
};

class LettersGame {
public:
    static constexpr int kCells = 20;
    // A new game of n letters (5, 10, 15 or 19): a new model drawn unless sameModel (the eraser's
    // first use: the child starts again on the same model).
    void start(int n, bool sameModel);
    int length() const { return m_n; }
    const QString& model() const { return m_model; }
    const QString& answer() const { return m_answer; }
    // The letter to place now ('A' first), or a null character when all are placed.
    QChar currentLetter() const;
    int current() const { return m_current; }
    // The current letter put in cell i; false when the cell is taken or no letter is left.
    bool place(int cell);
    // OK: the positions holding the model's letter.
    int result() const;
    bool won() const { return result() == m_n; }

private:
    int m_n = 10;
    QString m_model;
    QString m_answer;
    int m_current = 0;
};

}  // namespace mirelune
