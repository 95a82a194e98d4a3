// The word-list window: the teacher types, sorts, removes, opens and saves the words of the working list.
#pragma once

#include "shell/shell.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace livrano {

class WordListWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    // Create makes load() start from an empty working list; Open makes load() ask for a file at
    // once.
    enum class Mode { Create, Open };
    explicit WordListWindow(Mode mode, QWidget* parent = nullptr);
    void load();

    QLineEdit* nameBox() const { return m_txtName; }
    QListWidget* list() const { return m_list; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }
    QLabel* countLabel() const { return m_count; }
    QLabel* warningLabel() const { return m_warning; }

    void addWord();
    void removeWord();
    void openList();
    // Fills the list box and the working list from the file at path. Returns false, after a
    // message, when the file can't be read or parsed.
    bool loadFile(const QString& path);
    void saveList();
    void clearList();
    void returnToMenu();
    // True after a successful loadFile or saveList; load() sets it back to false.
    bool saved() const { return m_saved; }

private:
    void refresh();
    void syncWorkingList();

    Mode m_mode;
    bool m_saved = false;
    QLineEdit* m_txtName = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_warning = nullptr;
};

}  // namespace livrano
