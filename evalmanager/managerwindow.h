// The evaluation manager's main window: pupil lists and evaluation files, created, opened, edited,
// viewed, saved and printed.
#pragma once

#include "creationwindow.h"
#include "helpwindow.h"
#include "manager.h"
#include "shell/shell.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace suivelo {


enum class DocumentKind { PupilList, EvaluationFile };
enum class CreationStep { None, Choosing, Writing };

// The manager's state; the installation path, the evaluation-file path and the creation parameters
// are kept across resets.
struct ManagerState {
    DocumentKind kind = DocumentKind::PupilList;
    CreationStep step = CreationStep::None;
    bool viewing = false;
    bool createAll = false;
    int nextProgram = 0;          // the next-program counter of "create all"
    int programIndex = 0;
    bool openFailed = false;
    bool modifying = false;
    bool workSaved = true;
    QString installPath;
    QString pupilListPath;
    QString evalPath;
    QString editedEvalPath;       // the evaluation file open for modification, offered when it is saved
    QString baseFileName;
    int startingQuantity = 2;
    std::vector<pim::EvalRecord> loaded;
    QString dialogFileName;       // the file last chosen in the dialog, printed on the sheets
    int modifyPosition = -1;
};

class ManagerWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    explicit ManagerWindow(QWidget* parent = nullptr);
    // The load handler: installation path, reset, "&Enregistrer" disabled.
    void load();

    ManagerState& state() { return m_state; }
    const ManagerState& state() const { return m_state; }

    // Controls, by their design names.
    QLineEdit* txtName(int i) const { return m_txt[size_t(i)]; }
    QLabel* lblName(int i) const { return m_lbl[size_t(i)]; }
    QListWidget* lstmots(int i) const { return m_lst[size_t(i)]; }
    QPushButton* ajouter() const { return m_ajouter; }
    QPushButton* supprimer() const { return m_supprimer; }
    QPushButton* modifier() const { return m_modifier; }
    QPushButton* valider() const { return m_valider; }
    QPushButton* enregistrer() const { return m_enregistrer; }
    QLabel* countDisplay() const { return m_count; }
    QLabel* viewHeading() const { return m_heading; }
    QGroupBox* programFrame() const { return m_frame; }
    QRadioButton* programOption(int i) const { return m_options[size_t(i)]; }
    QPushButton* programOk() const { return m_frameOk; }
    QPushButton* programCancel() const { return m_frameCancel; }
    CreationWindow* creationWindow() const { return m_creation; }
    ManagerHelpWindow* helpWindow() const { return m_help; }

    // Menu operations.
    void createList();
    void openList();
    bool save();
    void print();
    void eraseAll();
    void sommaire();
    // Returns false when the manager stays open (the save asked for did not succeed).
    bool quit();
    void startCreation(bool all);
    void modifyEvaluation(bool viewing);
    void showHelp(int page);

    // Button operations.
    void add();
    void remove();
    void modify();
    void validate();
    void select();
    void programChosen();
    void programCancelled();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildMenus();
    void reset();
    void showEditingControls();
    void nameChanged();
    void updateCount();
    // The row of the selected entry of the names list, -1 when none is selected.
    int selectedRow() const;
    void prepareDialog();
    pim::FileRequest dialogRequest(const QString& title) const;
    bool readPupilList(const QString& chosen);
    bool readEvaluation(const QString& chosen);
    bool writeEvaluation(const QString& chosen, bool creation);
    void afterCreationWindow(const CreationResult& result);
    void writeLoop();
    void openExistingEvaluation();
    void showCombinedList();
    void showProgramFrame();
    void refreshLoadedFromWindow();
    // The entry of one row: the name and the four companion values, each by its leading number.
    pim::EvalRecord recordAt(int row) const;
    void failWrite();
    bool evaluation() const { return m_state.kind == DocumentKind::EvaluationFile; }
    void setCaption(const QString& c) { setWindowTitle(c); }

    ManagerState m_state;
    std::array<QLineEdit*, 5> m_txt{};
    std::array<QLabel*, 5> m_lbl{};
    std::array<QListWidget*, 5> m_lst{};
    QPushButton* m_ajouter = nullptr;
    QPushButton* m_supprimer = nullptr;
    QPushButton* m_modifier = nullptr;
    QPushButton* m_valider = nullptr;
    QPushButton* m_enregistrer = nullptr;
    QLabel* m_countLabel = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_heading = nullptr;
    QGroupBox* m_frame = nullptr;
    std::array<QRadioButton*, kProgramCount> m_options{};
    QPushButton* m_frameOk = nullptr;
    QPushButton* m_frameCancel = nullptr;
    QAction* m_menuSave = nullptr;
    QAction* m_menuPrint = nullptr;
    QPointer<CreationWindow> m_creation;
    QPointer<ManagerHelpWindow> m_help;
    bool m_updating = false;   // the lists are being filled by the program, not clicked
    bool m_closing = false;
    QString m_dialogTitle;
    QString m_dialogFileName;
    QString m_dialogExtension;
    QString m_dialogFilter;
};

}  // namespace suivelo
