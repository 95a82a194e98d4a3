// The rules of the letter-in-word game ("Lettre/mots", Vimalo) and of the word-pairs game ("Retorne
// Mots"): draws, judging, scores, the results sheets and the hand-off record. No widgets here.
#pragma once

#include "game.h"

#include <vector>

namespace livrano {

constexpr int kLetterTurns = 10;
constexpr int kLetterPermanentMs = 2000;

// Letter-in-word: is the letter in the word? Ten turns.
class LetterInWordGame {
public:
    enum class Answer { Ignored, Right, Wrong };
    struct Turn {
        QString letter, word, answer;
        QString evaluation = QStringLiteral("Abandon!");
    };
    // mode 0: always the letter given; mode 1: a new random letter each turn.
    void start(int displayMs, int mode, const QString& letter, bool upperCase);
    // The next turn: false when ten turns have been played (or the list is empty: then wordsMissing()).
    bool nextTurn(const QStringList& words, pim::RandomSource& r);
    bool wordsMissing() const { return m_missing; }
    Answer answer(bool yes);
    void abandon();
    void end() { m_over = true; m_open = false; }

    // The letter is in the word shown, whatever the case.
    static bool letterInWord(const QString& letter, const QString& word);
    int displayMs() const { return m_displayMs; }
    bool permanent() const { return m_displayMs == kLetterPermanentMs; }
    const QString& letter() const { return m_letter; }
    const QString& shownWord() const { return m_shown; }
    int turn() const { return m_turn; }
    int successes() const { return m_successes; }
    bool over() const { return m_over; }
    bool abandoned() const { return m_abandoned; }
    const std::array<Turn, kLetterTurns>& turns() const { return m_turns; }
    QString resultText() const;
    pim::PrintDocument sheet(const pim::SheetPupil& pupil) const;

private:
    int m_displayMs = kLetterPermanentMs;
    int m_mode = 0;
    bool m_upper = false;
    QString m_letter, m_shown;
    int m_turn = 0, m_successes = 0, m_errors = 0;
    bool m_open = false, m_over = false, m_abandoned = false, m_missing = false;
    std::array<Turn, kLetterTurns> m_turns{};
};

// Word pairs: 6, 12 or 18 cards, each word of the deal on two of them.
class WordPairsGame {
public:
    enum class Click { Ignored, Shown, Pair, Won, Miss, Lost };
    void start(int cards);
    // Deals the cards: false when the list holds fewer words than pairs.
    bool deal(const QStringList& words, pim::RandomSource& r);
    // A click on card k (see the window: Miss turns the two cards back after a look).
    Click click(int k);
    // After the look at a missed try: the two cards go back face down; Lost when no try is left.
    Click turnBack();
    void abandon();

    int cards() const { return m_cards; }
    int triesAllowed() const { return m_cards == 6 ? 9 : m_cards == 12 ? 36 : 81; }
    int tries() const { return m_tries; }
    int pairs() const { return m_pairs; }
    const QString& value(int k) const { return m_values[size_t(k)]; }
    bool paired(int k) const { return m_paired[size_t(k)]; }
    const std::vector<int>& currentTry() const { return m_try; }
    bool over() const { return m_over; }
    bool won() const { return m_won; }
    bool abandoned() const { return m_abandoned; }
    QString resultText() const;
    QString closingMessage() const;
    QString counterText() const;
    pim::HandOff handOff() const;
    pim::PrintDocument sheet(const pim::SheetPupil& pupil) const;

private:
    int m_cards = 6;
    int m_tries = 0, m_pairs = 0;
    std::vector<QString> m_values;
    std::vector<bool> m_paired;
    std::vector<int> m_try;
    bool m_over = false, m_won = false, m_abandoned = false, m_lost = false;
};

}  // namespace livrano
