// The evaluation manager's main window: pupil lists and evaluation files, created, opened, edited,
// viewed, saved and printed.
#pragma once

#include "creationwindow.h"
#include "helpwindow.h"
#include "manager.h"
#include "recordmodel.h"
#include "shell/shell.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <array>
#include <functional>

namespace suivelo {

enum class DocumentKind { PupilList, EvaluationFile };
enum class CreationStep { None, Choosing, Writing };

// The manager's state; the evaluation-file path and the creation parameters are kept across resets.
struct ManagerState {
    DocumentKind kind = DocumentKind::PupilList;
    CreationStep step = CreationStep::None;
    bool viewing = false;
    bool createAll = false;
    int nextProgram = 0;          // the next-program counter of "create all"
    int programIndex = 0;
    bool modifying = false;
    bool workSaved = true;
    QString pupilListPath;
    QString evalPath;
    QString editedEvalPath;       // the evaluation file open for modification, offered when it is saved
    QString baseFileName;
    int startingQuantity = 2;
    QString dialogFileName;       // the file last chosen in the dialog, printed on the sheets
    int modifyPosition = -1;
    std::optional<FileMark> mark; // the file being edited, as it was read or last written
    std::vector<pim::EvalRecord> asRead;   // the evaluation file's records as read or last written here
};

class ManagerWindow : public pim::ShellWindow {
    Q_OBJECT
public:
    explicit ManagerWindow(QWidget* parent = nullptr);
    // The load handler: reset, "&Enregistrer" disabled.
    void load();

    ManagerState& state() { return m_state; }
    const ManagerState& state() const { return m_state; }
    // The pupils of the window, shown in columns by lstmots.
    RecordModel* model() const { return m_model; }

    // Controls, by their design names.
    QLineEdit* txtName(int i) const { return m_txt[size_t(i)]; }
    QLabel* lblName(int i) const { return m_lbl[size_t(i)]; }
    QTableView* lstmots() const { return m_list; }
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

    // How the folder of printed documents is shown to the teacher (the system's file manager); tests
    // put their own.
    void setFolderOpener(std::function<bool(const QString& folder)> opener) { m_openFolder = std::move(opener); }

    // Menu operations.
    void createList();
    void openList();
    bool save();
    void print();
    void openPrintsFolder();
    void eraseAll();
    void sommaire();
    // Returns false when the manager stays open (the quit was cancelled, or the save asked for did not
    // succeed).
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
    void buildFields();
    void buildList();
    void buildButtons();
    void buildProgramFrame();
    void buildMenus();
    void reset();
    void showEditingControls();
    void placeList(bool wide);
    void nameChanged();
    void updateCount();
    // The row of the selected entry of the names list, -1 when none is selected.
    int selectedRow() const;
    void clearSelection();
    // The file dialog for the current document: pupil lists, or the evaluation file of ProgramIndex.
    pim::FileRequest prepareDialog(const QString& title);
    QString dialogExtension() const;
    // Reads a file into the window; on failure tells the teacher, resets the window and returns false.
    bool loadPupilList(const std::optional<QString>& path);
    bool loadEvaluation(const std::optional<QString>& path);
    // Writes the window's document to a chosen file: lists or evaluation files, creation or save.
    bool writePupilList(const std::optional<QString>& path);
    bool writeEvaluation(const std::optional<QString>& path, bool creation, QString* whyNot = nullptr);
    bool writeGuarded(const QString& path, const std::function<bool(QString*)>& write, QString* whyNot);
    // Writes the window's evaluation file; when games wrote it meanwhile, applies the teacher's changes
    // over what they wrote (asking only where both changed one value) and writes that, under the lock.
    bool writeEvaluationMerged(const QString& path, QString* whyNot);
    // Renames made here, written to the class's journal so that the pupils' histories follow them.
    void journalRenames(const QString& path, const std::vector<pim::EvalRecord>& written);
    void afterCreationWindow(const CreationResult& result);
    void writeLoop();
    void openExistingEvaluation();
    void showCombinedList();
    void showProgramFrame();
    void failWrite(const QString& reason = {});
    bool evaluation() const { return m_state.kind == DocumentKind::EvaluationFile; }
    void setCaption(const QString& c) { setWindowTitle(c); }

    ManagerState m_state;
    RecordModel* m_model = nullptr;
    std::array<QLineEdit*, 5> m_txt{};
    std::array<QLabel*, 5> m_lbl{};
    QTableView* m_list = nullptr;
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
    std::function<bool(const QString&)> m_openFolder;
    bool m_updating = false;   // the list is being filled by the program, not clicked
    bool m_closing = false;
};

}  // namespace suivelo
