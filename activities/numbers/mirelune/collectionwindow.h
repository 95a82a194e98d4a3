// The collections game's window: twenty grey shapes to colour, the number asked, OK and the eraser.
#pragma once

#include "collections.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPushButton>
#include <array>

namespace mirelune {

class CollectionWindow : public pim::GameWindow {
    Q_OBJECT
public:
    CollectionWindow();
    void startGame() override;
    void rejouer() override;

    void startQuestion();
    void playQuestion();          // the ear: the question said again
    void shapeClicked(int i);
    void okClicked();
    void eraserClicked();
    void abandon();

    const CollectionsGame& game() const { return m_game; }
    pim::PictureBox* shape(int i) const { return m_shapes[size_t(i)]; }
    QLabel* countLabel() const { return m_count; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* eraserButton() const { return m_eraser; }
    pim::PictureBox* earPicture() const { return m_earPicture; }
    pim::WindowTimer* reenableTimer() const { return m_reenable; }
    pim::WindowTimer* endOfQuestionTimer() const { return m_endOfQuestion; }

private:
    void judge();
    void endOfQuestion();
    void resetShapes();
    void endSeries(bool abandoned);

    CollectionsGame m_game;
    bool m_answering = false;     // a question waits for its answer
    bool m_inSeries = false;      // a series runs (not ended nor abandoned)
    int m_last = -1;
    std::array<pim::PictureBox*, CollectionsGame::kShapes> m_shapes{};
    QLabel* m_count = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_eraser = nullptr;
    pim::PictureBox* m_earPicture = nullptr;
    pim::WindowTimer* m_reenable = nullptr;
    pim::WindowTimer* m_endOfQuestion = nullptr;
};

}  // namespace mirelune
