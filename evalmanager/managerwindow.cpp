/*
 * Builds and drives the manager's main window: a first-name field with four value fields, the
 * pupils' table backed by RecordModel, the editing buttons, the program-choice frame and the
 * menus, all positioned in design units through pim::place. The constructor builds the controls,
 * then the menus. The menu and button handlers act on m_state and the model. Editing runs through
 * add, select, modify, validate and remove, and the enabled state of each button decides which
 * step can come next. m_updating marks list changes made by the code, so the selection handler
 * does not take them for a teacher's choice. reset hides every editing control, and
 * showEditingControls brings them back, wide with value columns for an evaluation file.
 */
#include "managerwindow.h"
#include "overviewwindow.h"

#include "appstate.h"
#include "ecran.h"
#include "filenames.h"
#include "helpwindow.h"
#include "units.h"
#include "widgets.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace suivelo {

using pim::MessageAnswer;
using pim::MessageButtons;
using pim::MessageIcon;
using pim::place;

namespace {

// The width of a value column of the list, in design units.
constexpr int kValueColumn = 1050;

// The longest first name the activities take.
constexpr int kNameMaxLength = 25;

// Why a first name is refused where it is typed: one the file cannot hold, or one the games would not
// take. Empty when the name is fine.
QString refusedNameReason(const QString& name) {
    // size() counts UTF-16 code units, so a character outside the Basic Multilingual Plane counts
    // twice toward the limit of 25.
    if (name.size() > kNameMaxLength)
        return QStringLiteral("Un prénom a au plus %1 caractères : les activités n'en acceptent pas davantage.")
            .arg(kNameMaxLength);
    // The length check runs first, so an over-long name always gets the length message, whatever
    // the storage check would report.
    return pim::unstorableReason(name);
}

}  // namespace

ManagerWindow::ManagerWindow(QWidget* parent) : pim::ShellWindow(parent) {
    setObjectName(QStringLiteral("ManagerWindow"));
    setWindowTitle(QStringLiteral("Bonjour! Faites un choix dans les menus. Merci"));
    setClientBackground(QColor(0, 128, 128));
    // The default opener hands the folder to the desktop's file manager as a local-file URL;
    // setFolderOpener replaces it.
    m_openFolder = [](const QString& folder) { return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    buildControls();
    buildMenus();
}

void ManagerWindow::buildControls() {
    buildFields();
    buildList();
    buildButtons();
    buildProgramFrame();
}

// The first name and, for an evaluation file, the four values, each with its caption.
void ManagerWindow::buildFields() {
    QWidget* c = client();
    const QStringList labels{QStringLiteral("Prénom:"), QStringLiteral("Niveau"), QStringLiteral("Score"),
                             QStringLiteral("NB Passages"), QStringLiteral("NB Réussites")};
    const QColor lightYellow(255, 255, 192);
    // Index 0 is the first name, at the left, 3600 units wide. Indexes 1 to 4 (level, score,
    // passages, successes) step 1500 units to the right from 4440, so field 3 starts at 4440 + 2 ×
    // 1500 = 7440.
    for (int i = 0; i < 5; ++i) {
        auto* lbl = new QLabel(labels[i], c);
        lbl->setObjectName(QStringLiteral("lblName(%1)").arg(i));
        pim::styleLabel(lbl, Qt::white, QColor(0, 128, 128), QStringLiteral("MS Sans Serif"), 9.75, true);
        auto* txt = new QLineEdit(c);
        txt->setObjectName(QStringLiteral("txtName(%1)").arg(i));
        QPalette pal = txt->palette();
        pal.setColor(QPalette::Base, lightYellow);
        pal.setColor(QPalette::Text, Qt::black);
        txt->setPalette(pal);
        QFont f = txt->font();
        f.setPointSizeF(9.75);
        txt->setFont(f);
        if (i == 0) {
            place(lbl, 600, 240, 3600, 300);
            place(txt, 600, 570, 3600, 405);
        } else {
            place(lbl, 4440 + (i - 1) * 1500, 240, 1440, 300);
            place(txt, 4440 + (i - 1) * 1500, 570, 1200, 405);
        }
        m_lbl[size_t(i)] = lbl;
        m_txt[size_t(i)] = txt;
        // Return in any of the five fields acts like the default button. During a modification
        // Ajouter is disabled, so Return adds nothing there and only Valider commits the edit.
        connect(txt, &QLineEdit::returnPressed, this, [this] {
            // "&Ajouter" is the window's default button.
            if (!m_ajouter->isHidden() && m_ajouter->isEnabled())
                add();
        });
    }
    // Only the name field drives nameChanged; the value fields never change whether Ajouter is
    // enabled.
    connect(m_txt[0], &QLineEdit::textChanged, this, [this] { nameChanged(); });
}

void ManagerWindow::buildList() {
    QWidget* c = client();
    // The pupils, one row each: the first name, and for an evaluation file its four values in columns.
    m_model = new RecordModel(this);
    m_list = new QTableView(c);
    m_list->setObjectName(QStringLiteral("lstmots"));
    m_list->setModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setTabKeyNavigation(false);
    m_list->setShowGrid(false);
    m_list->setAlternatingRowColors(true);
    m_list->setWordWrap(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont listFont = m_list->font();
    listFont.setPointSizeF(9.75);
    m_list->setFont(listFont);
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font's line height plus 4 pixels, so every row is the same
    // whatever its content.
    m_list->verticalHeader()->setDefaultSectionSize(QFontMetrics(listFont).height() + 4);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setSectionsClickable(false);
    // The list stays hidden and narrow until showEditingControls shows it for an open or new
    // document.
    m_list->hide();
    placeList(false);
    connect(m_list, &QTableView::clicked, this, [this] { select(); });
    // A click or the arrow keys select an entry. The list taking the focus (Tab) only marks a current
    // entry without selecting it: that is no choice of the teacher's.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Filling, clearing or removing rows from code sets m_updating, so those selection changes
        // do not reset the buttons and fields as a teacher's click would.
        if (!m_updating)
            select();
    });
    // A double-click starts a modification of the clicked row, with the same guards as the
    // Modifier button.
    connect(m_list, &QTableView::doubleClicked, this, [this] { modify(); });
}

// The editing buttons, the count of names and the list's heading.
void ManagerWindow::buildButtons() {
    QWidget* c = client();
    // Every editing button sits in one column at x 8880, 2640 units wide; only top and height
    // differ.
    auto button = [&](const QString& caption, const QString& name, int top, int height) {
        auto* b = new QPushButton(caption, c);
        b->setObjectName(name);
        place(b, 8880, top, 2640, height);
        return b;
    };
    m_ajouter = button(QStringLiteral("&Ajouter"), QStringLiteral("Ajouter"), 1380, 495);
    // Being the default button gives Ajouter its look; the returnPressed handlers above are what
    // actually add on Return.
    m_ajouter->setDefault(true);
    m_supprimer = button(QStringLiteral("&Supprimer"), QStringLiteral("Supprimer"), 2040, 495);
    m_modifier = button(QStringLiteral("&Modifier"), QStringLiteral("Modifier"), 2700, 495);
    m_valider = button(QStringLiteral("&Valider la modification"), QStringLiteral("Valider"), 3360, 495);
    m_enregistrer = button(QStringLiteral("&Enregistrer votre travail"), QStringLiteral("Enregistrer"), 4200, 615);
    connect(m_ajouter, &QPushButton::clicked, this, [this] { add(); });
    connect(m_supprimer, &QPushButton::clicked, this, [this] { remove(); });
    connect(m_modifier, &QPushButton::clicked, this, [this] { modify(); });
    connect(m_valider, &QPushButton::clicked, this, [this] { validate(); });
    connect(m_enregistrer, &QPushButton::clicked, this, [this] { save(); });

    m_countLabel = new QLabel(QStringLiteral("Nombre de prénoms"), c);
    m_countLabel->setObjectName(QStringLiteral("lblNombre"));
    pim::styleLabel(m_countLabel, Qt::white, QColor(0, 128, 128), QStringLiteral("MS Sans Serif"), 9.75, true);
    m_countLabel->setWordWrap(true);
    place(m_countLabel, 8880, 5130, 1800, 600);
    m_count = new QLabel(c);
    m_count->setObjectName(QStringLiteral("lblCompte"));
    pim::styleLabel(m_count, Qt::black, pim::bgr(0x0080FF80), QStringLiteral("MS Sans Serif"), 12, true);
    m_count->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_count->setAlignment(Qt::AlignCenter);
    place(m_count, 10800, 5130, 720, 450);

    m_heading = new QLabel(QStringLiteral("Prénoms      Niveau /Score /Nb de passage au jeu/nb de réussites"), c);
    m_heading->setObjectName(QStringLiteral("lblEntete"));
    pim::styleLabel(m_heading, Qt::white, Qt::blue, QStringLiteral("MS Sans Serif"), 9.75, true);
    place(m_heading, 600, 1020, 8040, 300);
    m_heading->hide();
}

// The program list: one option per program, the visible ones in two columns, with OK and Annuler.
void ManagerWindow::buildProgramFrame() {
    QWidget* c = client();
    m_frame = new QGroupBox(QStringLiteral("Choisir le logiciel concerné dans cette liste des logiciels"), c);
    m_frame->setObjectName(QStringLiteral("fraLogiciels"));
    pim::setBackground(m_frame, QColor(192, 192, 192));
    place(m_frame, 4440, 1380, 7080, 5160);
    // shown counts only visible options, so hidden programs leave no gaps in the grid.
    int shown = 0;
    for (int i = 0; i < kProgramCount; ++i) {
        const ProgramEntry& p = program(i);
        auto* opt = new QRadioButton(p.caption, m_frame);
        opt->setObjectName(QStringLiteral("optLogiciel(%1)").arg(i));
        // Each option is stored at its program's index, hidden or not, so m_options[i] and
        // programIndex i always refer to the same program.
        m_options[size_t(i)] = opt;
        // A click sets programIndex at once, before OK. programChosen and programCancelled decide
        // what follows.
        connect(opt, &QRadioButton::clicked, this, [this, i] { m_state.programIndex = i; });
        if (p.hidden) {
            opt->hide();
            continue;
        }
        // Nine options per column. For example the tenth visible option has shown 9, giving column
        // 1 and row 0, and is placed at x 240 + 3480 = 3720, y 360.
        const int column = shown / 9;
        const int row = shown % 9;
        place(opt, 240 + column * 3480, 360 + row * 420, 3420, 390);
        ++shown;
    }
    m_frameOk = new QPushButton(QStringLiteral("&OK"), m_frame);
    m_frameOk->setObjectName(QStringLiteral("OK"));
    place(m_frameOk, 2280, 4320, 1800, 495);
    m_frameCancel = new QPushButton(QStringLiteral("&Annuler"), m_frame);
    m_frameCancel->setObjectName(QStringLiteral("Annuler"));
    place(m_frameCancel, 4560, 4320, 1800, 495);
    connect(m_frameOk, &QPushButton::clicked, this, [this] { programChosen(); });
    connect(m_frameCancel, &QPushButton::clicked, this, [this] { programCancelled(); });
    m_frame->hide();
}

void ManagerWindow::buildMenus() {
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    fichier->setObjectName(QStringLiteral("mnuFichier"));
    // The save action is kept so that load, reset and validate can enable or disable it; the print
    // action is kept for reset.
    m_menuSave = addAction(fichier, QStringLiteral("&Enregistrer"), QStringLiteral("mnuEnregistrer"),
                           [this] { save(); }, QKeySequence(Qt::CTRL | Qt::Key_E));
    m_menuPrint = addAction(fichier, QStringLiteral("&Imprimer"), QStringLiteral("mnuImprimer"), [this] { print(); },
                            QKeySequence(Qt::CTRL | Qt::Key_I));
    addAction(fichier, QStringLiteral("Ouvrir le &dossier des impressions"), QStringLiteral("mnuImpressions"),
              [this] { openPrintsFolder(); });
    addAction(fichier, QStringLiteral("Eff&acer toute votre liste"), QStringLiteral("mnuEffacer"),
              [this] { eraseAll(); });
    // The class overview is built only when the teacher asks for it.
    addAction(fichier, QStringLiteral("Suivi de la &classe"), QStringLiteral("mnuSuiviClasse"),
              [this] { ClassOverviewWindow::chooseAndOpen(this); });
    fichier->addSeparator();
    addAction(fichier, QStringLiteral("&Sommaire"), QStringLiteral("mnuSommaire"), [this] { sommaire(); });
    addAction(fichier, QStringLiteral("&Quitter"), QStringLiteral("mnuQuitter"), [this] { quit(); },
              QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* listes = menuBar()->addMenu(QStringLiteral("&Gestion des listes de prénoms"));
    listes->setObjectName(QStringLiteral("mnuListes"));
    addAction(listes, QStringLiteral("&Créer une nouvelle liste de prénoms"), QStringLiteral("mnuCreerListe"),
              [this] { createList(); });
    addAction(listes, QStringLiteral("M&odifier une liste de prénoms existante"), QStringLiteral("mnuModifierListe"),
              [this] { openList(); });

    QMenu* evals = menuBar()->addMenu(QStringLiteral("Ge&stion des évaluations"));
    evals->setObjectName(QStringLiteral("mnuEvaluations"));
    QMenu* creer = evals->addMenu(QStringLiteral("&Créer "));
    creer->setObjectName(QStringLiteral("mnuCreer"));
    // Both items start the same creation; the flag chooses between every evaluation file and a
    // single one.
    addAction(creer, QStringLiteral("Cr&éer tous les fichiers d'évaluation"), QStringLiteral("mnuCreerTous"),
              [this] { startCreation(true); });
    addAction(creer, QStringLiteral("Créer un &fichier d'évaluation"), QStringLiteral("mnuCreerUn"),
              [this] { startCreation(false); });
    // Modifier and Visualiser open an evaluation the same way; the flag chooses viewing, which
    // select and modify then refuse to edit.
    addAction(evals, QStringLiteral("&Modifier  "), QStringLiteral("mnuModifierEval"),
              [this] { modifyEvaluation(false); });
    addAction(evals, QStringLiteral("&Visualiser"), QStringLiteral("mnuVisualiser"),
              [this] { modifyEvaluation(true); });

    QMenu* aide = menuBar()->addMenu(QStringLiteral("&Aide"));
    aide->setObjectName(QStringLiteral("mnuAide"));
    QMenu* mode = aide->addMenu(QStringLiteral("Mo&de d'emploi"));
    mode->setObjectName(QStringLiteral("mnuModeEmploi"));
    addAction(mode, QStringLiteral("&Informations générales"), QStringLiteral("mnuInformations"),
              [this] { showHelp(1); }, QKeySequence(Qt::Key_F1));
    addAction(mode, QStringLiteral("&Listes de prénoms"), QStringLiteral("mnuAideListes"), [this] { showHelp(2); });
    addAction(mode, QStringLiteral("&Fichiers d'évaluation"), QStringLiteral("mnuAideFichiers"),
              [this] { showHelp(3); });
    addAction(mode, QStringLiteral("&Modifications en cours d'année"), QStringLiteral("mnuAideModifications"),
              [this] { showHelp(4); });
    addAction(aide, QStringLiteral("A &propos "), QStringLiteral("mnuAPropos"), [this] { showHelp(0); });
}

// ---- Load, reset and the editing controls ----

void ManagerWindow::load() {
    reset();
    m_menuSave->setEnabled(false);
}

void ManagerWindow::reset() {
    // m_updating stays set for the whole reset, so clearing the model does not run select.
    m_updating = true;
    setCaption(QStringLiteral("Bonjour! Faites votre choix parmi les menus proposés. Merci."));
    // Only the editing state, the edited evaluation path and the file mark are cleared. The
    // document kind, program index, paths and creation parameters survive a reset.
    m_state.workSaved = true;
    m_state.modifying = false;
    m_state.editedEvalPath.clear();
    m_state.mark.reset();
    m_txt[0]->clear();
    m_txt[0]->setEnabled(false);
    m_txt[0]->hide();
    for (QPushButton* b : {m_modifier, m_valider, m_ajouter, m_supprimer, m_enregistrer})
        b->hide();
    m_lbl[0]->hide();
    m_list->hide();
    m_countLabel->hide();
    m_count->hide();
    for (int i = 1; i <= 4; ++i) {
        m_lbl[size_t(i)]->hide();
        m_txt[size_t(i)]->clear();
        m_txt[size_t(i)]->setEnabled(false);
        m_txt[size_t(i)]->hide();
    }
    m_menuPrint->setEnabled(false);
    // Nothing to save once the list is put away.
    m_menuSave->setEnabled(false);
    m_model->clear();
    m_model->setValuesShown(false);
    placeList(false);
    m_count->clear();
    m_heading->hide();
    m_updating = false;
}

void ManagerWindow::placeList(bool wide) {
    QHeaderView* header = m_list->horizontalHeader();
    // A pupil list has one column, stretched across the narrow list with no header.
    if (!wide) {
        // A pupil list: the names alone, at the list's design size.
        place(m_list, 600, 1380, 3600, 6600);
        header->hide();
        header->setSectionResizeMode(QHeaderView::Stretch);
        return;
    }
    // An evaluation file: the names and their four values in columns, as far as the buttons.
    place(m_list, 600, 1380, 8040, 6600);
    header->show();
    header->setSectionResizeMode(QHeaderView::Fixed);
    // The name column takes whatever width remains after the four value columns.
    header->setSectionResizeMode(RecordModel::Name, QHeaderView::Stretch);
    // Each value column is fixed at 1050 design units, converted to pixels by pim::px.
    for (int c = RecordModel::Level; c < RecordModel::ColumnCount; ++c)
        header->resizeSection(c, pim::px(kValueColumn));
}

void ManagerWindow::showEditingControls() {
    for (QPushButton* b : {m_enregistrer, m_modifier, m_valider, m_ajouter, m_supprimer})
        b->show();
    // Ajouter starts enabled only if the name field already holds text. Supprimer, Modifier and
    // Valider wait for a selection or a modification.
    m_ajouter->setEnabled(!m_txt[0]->text().isEmpty());
    m_supprimer->setEnabled(false);
    m_modifier->setEnabled(false);
    m_valider->setEnabled(false);
    m_enregistrer->setEnabled(true);
    m_lbl[0]->show();
    m_txt[0]->setEnabled(true);
    m_txt[0]->show();
    // evaluation() drives everything that differs between the two kinds: the model's value
    // columns, the wide placement and the four value fields.
    m_model->setValuesShown(evaluation());
    placeList(evaluation());
    m_list->show();
    m_countLabel->show();
    m_count->show();
    for (int i = 1; i <= 4; ++i) {
        m_lbl[size_t(i)]->setVisible(evaluation());
        m_txt[size_t(i)]->setEnabled(evaluation());
        m_txt[size_t(i)]->setVisible(evaluation());
    }
    updateCount();
    m_txt[0]->setFocus();
}

void ManagerWindow::nameChanged() {
    // During a modification, typing never re-enables Ajouter; validate ends the modification and
    // hands control back to this check.
    if (!m_state.modifying)
        m_ajouter->setEnabled(!m_txt[0]->text().isEmpty());
}

void ManagerWindow::updateCount() {
    m_count->setText(QString::number(m_model->count()));
}
int ManagerWindow::selectedRow() const {
    // The list uses single selection, so there is at most one selected row. The first is taken
    // when one exists.
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ManagerWindow::clearSelection() {
    m_list->clearSelection();
    // The current index is cleared too, without selecting, so no row stays marked for the arrow
    // keys after a removal.
    m_list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ManagerWindow::select() {
    // Viewing a file, or having no editing controls shown, makes a selection change nothing.
    if (m_state.viewing || m_enregistrer->isHidden())
        return;
    // Selecting a row abandons any modification in progress, and the field clearing below drops
    // its unvalidated text.
    m_state.modifying = false;
    m_supprimer->setEnabled(selectedRow() >= 0);
    m_modifier->setEnabled(true);
    m_valider->setEnabled(false);
    m_ajouter->setEnabled(true);
    for (QLineEdit* t : m_txt)
        t->clear();
    m_enregistrer->setEnabled(true);
}

void ManagerWindow::add() {
    const QString name = m_txt[0]->text();
    if (name.isEmpty())
        return;
    // A full list refuses the name and clears the field. The message shows 35 as the limit
    // kMaxNames holds.
    if (m_model->count() >= kMaxNames) {
        pim::Beep(1);
        pim::messageBox(QStringLiteral("35 noms maximum!"), QStringLiteral("Fichier complet"), MessageIcon::Information);
        m_txt[0]->clear();
        return;
    }
    // A refused name keeps its text and the focus, so the teacher can correct it.
    const QString reason = refusedNameReason(name);
    if (!reason.isEmpty()) {
        pim::Beep(1);
        pim::messageBox(reason, QStringLiteral("Erreur"), MessageIcon::Warning);
        m_txt[0]->setFocus();
        return;
    }
    Entry entry{name, {}};
    // A new pupil of an evaluation file gets a level from addedPupilLevel for the current program
    // and starting quantity. Score, passages and successes start at "0".
    if (evaluation())
        entry.values = {pim::formatNumber(addedPupilLevel(m_state.programIndex, m_state.startingQuantity)),
                        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    // m_updating marks the append as the code's, so any selection change it causes does not run
    // select.
    m_updating = true;
    m_model->append(entry);
    m_updating = false;
    for (QLineEdit* t : m_txt)
        t->clear();
    m_txt[0]->setFocus();
    // The list now differs from its file, so quitting will ask whether to save.
    m_state.workSaved = false;
    updateCount();
}

void ManagerWindow::remove() {
    const int row = selectedRow();
    // The bounds check also covers a selection left over from rows the model no longer has.
    if (row < 0 || row >= m_model->count()) {
        pim::Beep(1);
    } else {
        m_updating = true;
        m_model->removeEntry(row);
        // The removed entry leaves no entry selected.
        clearSelection();
        m_updating = false;
        updateCount();
    }
    m_txt[0]->setFocus();
    m_state.workSaved = false;
    // Supprimer follows the selection left after the removal, which clearSelection empties.
    m_supprimer->setEnabled(selectedRow() >= 0);
}

void ManagerWindow::modify() {
    if (m_state.viewing || m_enregistrer->isHidden())
        return;
    const int row = selectedRow();
    if (row < 0) {
        pim::Beep(1);
        return;
    }
    // The row is remembered so validate can still write back to it if the selection is lost while
    // the teacher edits the fields.
    m_state.modifyPosition = row;
    m_state.modifying = true;
    m_ajouter->setEnabled(false);
    m_supprimer->setEnabled(false);
    m_modifier->setEnabled(false);
    // Only Valider stays enabled, so a modification can end only by validating, by selecting
    // another row, or by erasing the list.
    m_enregistrer->setEnabled(false);
    m_valider->setEnabled(true);
    const Entry& e = m_model->entry(row);
    m_txt[0]->setText(e.name);
    if (evaluation())
        for (int i = 1; i <= 4; ++i)
            m_txt[size_t(i)]->setText(e.values[size_t(i - 1)]);
    m_txt[0]->setFocus();
}

void ManagerWindow::validate() {
    // The selected row wins over modifyPosition, so validate writes to whatever row is selected at
    // that moment.
    int row = selectedRow();
    if (row < 0)
        row = m_state.modifyPosition;
    if (row < 0 || row >= m_model->count()) {
        pim::Beep(1);
        return;
    }
    // Each refusal beeps, explains and puts the focus on the offending field, leaving the entry
    // unchanged.
    auto refuse = [](QLineEdit* field, const QString& text) {
        pim::Beep(2);
        pim::messageBox(text, QStringLiteral("Erreur"), MessageIcon::Warning);
        field->setFocus();
    };
    const QString name = m_txt[0]->text();
    if (name.isEmpty())
        return refuse(m_txt[0], QStringLiteral("Ecrire un prénom"));
    const QString reason = refusedNameReason(name);
    if (!reason.isEmpty())
        return refuse(m_txt[0], reason);
    // The stored entry is copied and only its name and, for an evaluation file, its four values
    // are replaced, so any other data it carries is kept.
    Entry entry = m_model->entry(row);
    entry.name = name;
    if (evaluation()) {
        const QStringList missing{QStringLiteral("Indiquer le niveau"), QStringLiteral("Indiquer le score"),
                                  QStringLiteral("Indiquer le nombre de passages"),
                                  QStringLiteral("Indiquer le nombre de réussites")};
        // Checks run in order: name, then level, score, passages and successes for emptiness, then
        // the level limit. The first failure stops validation.
        for (int i = 1; i <= 4; ++i)
            if (m_txt[size_t(i)]->text().isEmpty())
                return refuse(m_txt[size_t(i)], missing[i - 1]);
        // levelLimitMessage takes the leading number of the level text and returns a message only
        // when that level is refused for the current program.
        if (const auto limit = levelLimitMessage(m_state.programIndex, leadingNumber(m_txt[1]->text())))
            return refuse(m_txt[1], *limit);
        for (int i = 1; i <= 4; ++i)
            entry.values[size_t(i - 1)] = m_txt[size_t(i)]->text();
    }
    m_updating = true;
    m_model->setEntry(row, entry);
    m_updating = false;
    m_valider->setEnabled(false);
    m_enregistrer->setEnabled(true);
    for (QLineEdit* t : m_txt)
        t->clear();
    m_state.workSaved = false;
    m_state.modifying = false;
    m_menuSave->setEnabled(true);
    // Ajouter stays disabled until the name field changes again; nameChanged re-enables it now
    // that modifying is false.
    m_ajouter->setEnabled(false);
}

void ManagerWindow::eraseAll() {
    // No is the default answer, so pressing Return in the box never erases the list.
    if (pim::messageBox(QStringLiteral("Etes-vous sûr(e) de vouloir effacer votre liste?"),
                        QStringLiteral("ATTENTION!"), MessageIcon::Question, MessageButtons::YesNo,
                        MessageAnswer::No) != MessageAnswer::Yes)
        return;
    // Erasing an already empty list changes nothing, so it must not mark the work unsaved.
    const bool hadEntries = m_model->count() > 0;
    m_updating = true;
    m_model->clear();
    m_updating = false;
    m_supprimer->setEnabled(false);
    // A modification in progress has no entry left to write back to: it ends here, so that names
    // can be added and the work saved again.
    if (m_state.modifying) {
        m_state.modifying = false;
        m_state.modifyPosition = -1;
        for (QLineEdit* t : m_txt)
            t->clear();
        m_valider->setEnabled(false);
        m_enregistrer->setEnabled(true);
    }
    updateCount();
    // A list being edited no longer matches its file: quitting asks whether to save. A file only
    // viewed, or a list read for a creation, is never written back.
    if (hadEntries && !m_enregistrer->isHidden())
        m_state.workSaved = false;
}

// ---- Dialogs, saving and printing ----

}  // namespace suivelo
