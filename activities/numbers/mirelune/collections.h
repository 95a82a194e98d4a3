// The collections game: colour as many shapes as asked (8 questions), or complete a collection the
// computer began (4 questions).
#pragma once

#include "game.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace mirelune {

class CollectionsGame {
public:
    static constexpr int kShapes = 20;
    static const QColor& colour(int index);   // the eight colours of the questions
    static const QColor kPresetColour;        // light yellow

    void startSeries(bool complete, int collectionMax);
    bool complete() const { return m_complete; }
    int questionCount() const { return m_complete ? 4 : 8; }
    int questionNumber() const { return m_question; }
    int questionsWon() const { return m_won; }
    bool moreQuestions() const { return m_question < questionCount(); }
    bool allWon() const { return m_won == questionCount(); }

    // A new question: its colour, then the number asked and (complete) the shapes the computer coloured.
    void startQuestion();
    int colourIndex() const { return m_colour; }
    int requested() const { return m_requested; }
    int preset() const { return m_preset; }
    int presetStart() const { return m_presetStart; }
    bool isPreset(int shape) const { return m_complete && shape >= m_presetStart && shape < m_presetStart + m_preset; }
    // The sounds of the instruction: the number alone after a question won.
    QStringList instructionSounds() const;

    void click() { ++m_clicks; }
    int clicks() const { return m_clicks; }
    // The eraser: true when this use judges the question (the third).
    bool erase();
    void clearClicks() { m_clicks = 0; }

    // OK (or the third erase): records the question and returns whether it is won.
    bool judge();
    bool lastWon() const { return m_lastWon; }
    // The sounds of the verdict just given.
    QStringList verdictSounds() const;
    const QList<QuestionRecord>& records() const { return m_records; }

private:
    bool m_complete = false;
    int m_max = 5;
    int m_question = 0, m_won = 0;
    int m_colour = 0, m_requested = 0, m_preset = 0, m_presetStart = 0, m_previous = 0;
    int m_clicks = 0, m_erases = 0;
    bool m_lastWon = false;
    QList<QuestionRecord> m_records;
};

}  // namespace mirelune
