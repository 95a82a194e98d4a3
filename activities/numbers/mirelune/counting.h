// The two counting games: click every object once, and put one picture and only one in each box.
#pragma once

#include <QRect>
#include <QString>
#include <array>

namespace mirelune {

// The objects game: up to 30 places, one picture of the bank for all of them.
class ObjectsGame {
public:
    static constexpr int kPlaces = 30;
    // A new game with count objects shown (5, 10, 20 or 30): a picture drawn from the bank.
    void start(int count);
    int picture() const { return m_picture; }
    int count() const { return m_count; }
    // A click on object i: its click count + 1; a second click on one object marks the game.
    void click(int i);
    int clicks(int i) const { return i >= 0 && i < kPlaces ? m_clicks[size_t(i)] : 0; }
    bool repeat() const { return m_repeat; }
    // OK: the objects shown that were clicked at least once.
    int result() const;
    bool allClicked() const { return result() == m_count; }
    bool won() const { return !m_repeat && allClicked(); }
    // The sound that says the verdict.
    QString verdictSound() const;

private:
    int m_picture = 0;
    int m_count = 10;
    std::array<int, kPlaces> m_clicks{};
    bool m_repeat = false;
};

// The boxes game: eight boxes, twenty copies of one picture dragged into them.
class BoxesGame {
public:
    static constexpr int kBoxes = 8, kPictures = 20;
    // A drop counts for a box only this far inside its border.
    static constexpr int kMargin = 60;
    // The boxes in 1/1440 inch.
    static const std::array<QRect, kBoxes>& boxes();
    void start();
    int picture() const { return m_picture; }
    // A drop at (x, y): every box that holds it gets its count + 1. False when no box holds it (the
    // picture goes back to its place). The rectangles are the boxes as laid out, margin in the same scale.
    bool drop(int x, int y, const std::array<QRect, kBoxes>& rects, int margin);
    bool drop(int x, int y) { return drop(x, y, boxes(), kMargin); }
    int boxCount(int b) const { return m_counts[size_t(b)]; }
    // OK: the boxes holding exactly one picture.
    int result() const;
    bool repeat() const;
    bool won() const { return result() == kBoxes; }
    QString verdictSound() const;

private:
    int m_picture = 0;
    std::array<int, kBoxes> m_counts{};
};

}  // namespace mirelune
