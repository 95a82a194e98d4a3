// The letters game's window: the child's row of cells, the letter tiles, the hidden solution, and the
// model on its own page.
#pragma once

#include "memorise.h"
#include "shell/shell.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <array>

namespace mirelune {

// The model's page: the letter to place as a reminder, and the model row.
class ModelWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    explicit ModelWindow(QWidget* parent);
    // The model's letters, red for the reminder letter and blue for the others.
    void showModel(const QString& model, QChar reminder);
    QLabel* reminder() const { return m_reminder; }
    QLabel* cell(int i) const { return m_cells[size_t(i)]; }
    QPushButton* backButton() const { return m_back; }
private:
    QLabel* m_reminder = nullptr;
    std::array<QLabel*, LettersGame::kCells> m_cells{};
    QPushButton* m_back = nullptr;
};

class PositionWindow : public pim::GameWindow {
    Q_OBJECT
public:
    enum Face { Neutral = 0, Happy = 1, Sad = 2 };
    PositionWindow();
    void load() override;
    void startGame() override;
    void rejouer() override;
    QString instructionSound() const override { return QStringLiteral("consi2.wav"); }
    bool instructionWaits() const override { return true; }

    void cellClicked(int i);
    void seeModel();
    void okClicked();
    void eraserClicked();
    void abandon();

    const LettersGame& game() const { return m_game; }
    int eraseCount() const { return m_eraseCount; }
    pim::ClickLabel* cell(int i) const { return m_cells[size_t(i)]; }
    QLabel* solution(int i) const { return m_solution[size_t(i)]; }
    QLabel* tile(int i) const { return m_tiles[size_t(i)]; }
    pim::PictureBox* face(int f) const { return m_faces[size_t(f)]; }
    QPushButton* modelButton() const { return m_modelButton; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* eraserButton() const { return m_eraser; }
    ModelWindow* modelWindow() const { return m_model; }

private:
    void markTile(int i, bool current);
    void endGame(bool abandoned, bool judged);
    void showFace(Face f);

    LettersGame m_game;
    int m_eraseCount = 0;
    bool m_playing = false;
    std::array<pim::ClickLabel*, LettersGame::kCells> m_cells{};
    std::array<QLabel*, LettersGame::kCells> m_solution{};
    std::array<QLabel*, LettersGame::kCells> m_tiles{};
    std::array<pim::PictureBox*, 3> m_faces{};
    QPushButton* m_modelButton = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_eraser = nullptr;
    QPointer<ModelWindow> m_model;
};

}  // namespace mirelune
