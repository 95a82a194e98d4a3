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

const QString kPupilExtension = QStringLiteral(".pre");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

void fileNotFound() {
    pim::messageBox(QStringLiteral("Fichier introuvable"), QStringLiteral("Ouvrir"));
}

// The width of a value column of the list, in design units.
constexpr int kValueColumn = 1050;

}  // namespace

ManagerWindow::ManagerWindow(QWidget* parent) : pim::ShellWindow(parent) {
    setObjectName(QStringLiteral("ManagerWindow"));
    setWindowTitle(QStringLiteral("Bonjour! Faites un choix dans les menus. Merci"));
    setClientBackground(QColor(0, 128, 128));
    m_openFolder = [](const QString& folder) { return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    buildControls();
    buildMenus();
}

void ManagerWindow::buildControls() {
    QWidget* c = client();
    const QStringList labels{QStringLiteral("Prénom:"), QStringLiteral("Niveau"), QStringLiteral("Score"),
                             QStringLiteral("NB Passages"), QStringLiteral("NB Réussites")};
    const QColor lightYellow(255, 255, 192);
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
        connect(txt, &QLineEdit::returnPressed, this, [this] {
            // "&Ajouter" is the window's default button.
            if (!m_ajouter->isHidden() && m_ajouter->isEnabled())
                add();
        });
    }
    connect(m_txt[0], &QLineEdit::textChanged, this, [this] { nameChanged(); });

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
    m_list->verticalHeader()->setDefaultSectionSize(QFontMetrics(listFont).height() + 4);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setSectionsClickable(false);
    m_list->hide();
    placeList(false);
    connect(m_list, &QTableView::clicked, this, [this] { select(); });
    // A click or the arrow keys select an entry. The list taking the focus (Tab) only marks a current
    // entry without selecting it: that is no choice of the teacher's.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_updating)
            select();
    });
    connect(m_list, &QTableView::doubleClicked, this, [this] { modify(); });

    auto button = [&](const QString& caption, const QString& name, int top, int height) {
        auto* b = new QPushButton(caption, c);
        b->setObjectName(name);
        place(b, 8880, top, 2640, height);
        return b;
    };
    m_ajouter = button(QStringLiteral("&Ajouter"), QStringLiteral("Ajouter"), 1380, 495);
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

    // The program list: one option per program, the visible ones in two columns.
    m_frame = new QGroupBox(QStringLiteral("Choisir le logiciel concerné dans cette liste des logiciels"), c);
    m_frame->setObjectName(QStringLiteral("fraLogiciels"));
    pim::setBackground(m_frame, QColor(192, 192, 192));
    place(m_frame, 4440, 1380, 7080, 5160);
    int shown = 0;
    for (int i = 0; i < kProgramCount; ++i) {
        const ProgramEntry& p = program(i);
        auto* opt = new QRadioButton(p.caption, m_frame);
        opt->setObjectName(QStringLiteral("optLogiciel(%1)").arg(i));
        m_options[size_t(i)] = opt;
        connect(opt, &QRadioButton::clicked, this, [this, i] { m_state.programIndex = i; });
        if (p.hidden) {
            opt->hide();
            continue;
        }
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
    addAction(creer, QStringLiteral("Cr&éer tous les fichiers d'évaluation"), QStringLiteral("mnuCreerTous"),
              [this] { startCreation(true); });
    addAction(creer, QStringLiteral("Créer un &fichier d'évaluation"), QStringLiteral("mnuCreerUn"),
              [this] { startCreation(false); });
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
    m_updating = true;
    setCaption(QStringLiteral("Bonjour! Faites votre choix parmi les menus proposés. Merci."));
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
    header->setSectionResizeMode(RecordModel::Name, QHeaderView::Stretch);
    for (int c = RecordModel::Level; c < RecordModel::ColumnCount; ++c)
        header->resizeSection(c, pim::px(kValueColumn));
}

void ManagerWindow::showEditingControls() {
    for (QPushButton* b : {m_enregistrer, m_modifier, m_valider, m_ajouter, m_supprimer})
        b->show();
    m_ajouter->setEnabled(!m_txt[0]->text().isEmpty());
    m_supprimer->setEnabled(false);
    m_modifier->setEnabled(false);
    m_valider->setEnabled(false);
    m_enregistrer->setEnabled(true);
    m_lbl[0]->show();
    m_txt[0]->setEnabled(true);
    m_txt[0]->show();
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
    if (!m_state.modifying)
        m_ajouter->setEnabled(!m_txt[0]->text().isEmpty());
}

void ManagerWindow::updateCount() {
    m_count->setText(QString::number(m_model->count()));
}

// ---- Pupil lists ----

void ManagerWindow::createList() {
    m_state.kind = DocumentKind::PupilList;
    m_state.step = CreationStep::None;
    m_state.viewing = false;
    m_frame->hide();
    reset();
    m_menuPrint->setEnabled(false);
    setCaption(QStringLiteral("Vous pouvez créer votre nouvelle liste de prénoms"));
    m_txt[0]->setEnabled(true);
    showEditingControls();
}

void ManagerWindow::openList() {
    m_state.kind = DocumentKind::PupilList;
    m_frame->hide();
    reset();
    m_state.step = CreationStep::None;
    m_state.viewing = false;
    m_state.evalPath.clear();
    const pim::FileRequest request = prepareDialog(QStringLiteral("Ouvrir une liste de prénoms"));
    const QString chosen = pim::services().dialogs->openFile(request);
    if (loadPupilList(pim::chosenFile(chosen, kPupilExtension)))
        showEditingControls();
}

bool ManagerWindow::loadPupilList(const std::optional<QString>& path) {
    const PupilListReadResult r = path ? readManagerPupilList(*path) : PupilListReadResult{};
    if (!r.ok) {
        fileNotFound();
        setCaption(QString());
        reset();
        return false;
    }
    const bool choosing = m_state.step == CreationStep::Choosing;
    if (choosing && r.names.size() > kActivityMaxRecords) {
        // The activities could not read the files made from it: none is made.
        pim::messageBox(QString::fromUtf8("Cette liste compte %1 prénoms : une activité ne peut pas suivre plus de "
                                          "%2 élèves. Aucun fichier d'évaluation ne peut être créé à partir de "
                                          "cette liste.\n\nRetirez des prénoms de la liste (menu Gestion des "
                                          "listes de prénoms), ou partagez-la en deux, puis recommencez.")
                            .arg(r.names.size())
                            .arg(kActivityMaxRecords),
                        QStringLiteral("Création d'un fichier évaluation."), MessageIcon::Warning);
        setCaption(QString());
        reset();
        return false;
    }
    m_state.pupilListPath = *path;
    m_state.dialogFileName = native(*path);
    m_state.mark = FileMark{*path, r.digest};
    std::vector<Entry> entries;
    for (const QString& name : r.names)
        entries.push_back(Entry{name, {}});
    m_updating = true;
    m_model->setValuesShown(false);
    m_model->setEntries(std::move(entries));
    m_updating = false;
    updateCount();
    if (choosing)
        setCaption(QStringLiteral("Choisir le logiciel concerné"));
    else
        setCaption(QStringLiteral("Vous pouvez modifier votre liste de prénoms: ") + native(*path));
    if (!choosing && r.names.size() > kActivityMaxRecords)
        pim::messageBox(QString::fromUtf8("Cette liste compte %1 prénoms : une activité ne peut pas suivre plus de "
                                          "%2 élèves. Retirez des prénoms, ou partagez la liste en deux, avant "
                                          "d'en créer les fichiers d'évaluation.")
                            .arg(r.names.size())
                            .arg(kActivityMaxRecords),
                        QStringLiteral("Attention"), MessageIcon::Warning);
    return true;
}

// ---- Editing ----

int ManagerWindow::selectedRow() const {
    const QModelIndexList rows = m_list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ManagerWindow::clearSelection() {
    m_list->clearSelection();
    m_list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void ManagerWindow::select() {
    if (m_state.viewing || m_enregistrer->isHidden())
        return;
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
    if (m_model->count() >= kMaxNames) {
        pim::Beep(1);
        pim::messageBox(QStringLiteral("35 noms maximum!"), QStringLiteral("Fichier complet"), MessageIcon::Information);
        m_txt[0]->clear();
        return;
    }
    const QString reason = pim::unstorableReason(name);
    if (!reason.isEmpty()) {
        pim::Beep(1);
        pim::messageBox(reason, QStringLiteral("Erreur"), MessageIcon::Warning);
        m_txt[0]->setFocus();
        return;
    }
    Entry entry{name, {}};
    if (evaluation())
        entry.values = {pim::formatNumber(addedPupilLevel(m_state.programIndex, m_state.startingQuantity)),
                        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    m_updating = true;
    m_model->append(entry);
    m_updating = false;
    for (QLineEdit* t : m_txt)
        t->clear();
    m_txt[0]->setFocus();
    m_state.workSaved = false;
    updateCount();
}

void ManagerWindow::remove() {
    const int row = selectedRow();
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
    m_state.modifyPosition = row;
    m_state.modifying = true;
    m_ajouter->setEnabled(false);
    m_supprimer->setEnabled(false);
    m_modifier->setEnabled(false);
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
    int row = selectedRow();
    if (row < 0)
        row = m_state.modifyPosition;
    if (row < 0 || row >= m_model->count()) {
        pim::Beep(1);
        return;
    }
    auto refuse = [](QLineEdit* field, const QString& text) {
        pim::Beep(2);
        pim::messageBox(text, QStringLiteral("Erreur"), MessageIcon::Warning);
        field->setFocus();
    };
    const QString name = m_txt[0]->text();
    if (name.isEmpty())
        return refuse(m_txt[0], QStringLiteral("Ecrire un prénom"));
    const QString reason = pim::unstorableReason(name);
    if (!reason.isEmpty())
        return refuse(m_txt[0], reason);
    Entry entry = m_model->entry(row);
    entry.name = name;
    if (evaluation()) {
        const QStringList missing{QStringLiteral("Indiquer le niveau"), QStringLiteral("Indiquer le score"),
                                  QStringLiteral("Indiquer le nombre de passages"),
                                  QStringLiteral("Indiquer le nombre de réussites")};
        for (int i = 1; i <= 4; ++i)
            if (m_txt[size_t(i)]->text().isEmpty())
                return refuse(m_txt[size_t(i)], missing[i - 1]);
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
    m_ajouter->setEnabled(false);
}

void ManagerWindow::eraseAll() {
    if (pim::messageBox(QStringLiteral("Etes-vous sûr(e) de vouloir effacer votre liste?"),
                        QStringLiteral("ATTENTION!"), MessageIcon::Question, MessageButtons::YesNo,
                        MessageAnswer::No) != MessageAnswer::Yes)
        return;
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

QString ManagerWindow::dialogExtension() const {
    if (!evaluation() || m_state.step == CreationStep::Choosing)
        return kPupilExtension;
    return program(m_state.programIndex).extension;
}

pim::FileRequest ManagerWindow::prepareDialog(const QString& title) {
    const bool choosingList = m_state.step == CreationStep::Choosing;
    if (!choosingList)
        m_menuPrint->setEnabled(true);
    m_state.evalPath = m_state.baseFileName;
    const QString ext = dialogExtension();
    pim::FileRequest r;
    r.title = title;
    r.folder = pim::defaultDataFolder();
    r.defaultExtension = ext;
    r.filter = QStringLiteral("Fichiers *") + ext + QStringLiteral("|*") + ext;
    r.fileName = ext == kPupilExtension || m_state.baseFileName.isEmpty() ? QLatin1Char('*') + ext
                                                                         : m_state.baseFileName;
    return r;
}

void ManagerWindow::failWrite(const QString& reason) {
    QString text = QStringLiteral("L'enregistrement n'a pu s'effectuer");
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    pim::messageBox(text, QStringLiteral("Erreur"));
}

bool ManagerWindow::save() {
    if (m_state.modifying) {
        // The entry being modified is not yet in the list: it is validated first.
        pim::Beep(1);
        pim::messageBox(QStringLiteral("Validez d'abord la modification en cours."), QStringLiteral("Erreur"),
                        MessageIcon::Warning);
        m_txt[0]->setFocus();
        return false;
    }
    if (!evaluation()) {
        const QString chosen =
            pim::services().dialogs->saveFile(prepareDialog(QStringLiteral("Enregistrer votre liste de prénoms")));
        return writePupilList(pim::chosenFile(chosen, kPupilExtension));
    }
    pim::FileRequest request =
        prepareDialog(QStringLiteral("Enregistrer votre fichier d'évaluation: ") + program(m_state.programIndex).sheetTitle);
    // The file being modified is offered under its own name, so that confirming the dialog writes it
    // back rather than over the file of the name given at the last creation.
    if (!m_state.editedEvalPath.isEmpty())
        request.fileName = native(m_state.editedEvalPath);
    const QString chosen = pim::services().dialogs->saveFile(request);
    if (!writeEvaluation(pim::chosenFile(chosen, dialogExtension()), false))
        return false;
    m_state.editedEvalPath = m_state.evalPath;
    setCaption(QStringLiteral("Vous pouvez modifier votre fichier d'évaluation: ") + native(m_state.evalPath));
    return true;
}

bool ManagerWindow::writePupilList(const std::optional<QString>& path) {
    if (!path) {
        failWrite();
        return false;
    }
    const QStringList names = m_model->names();
    if (!writeGuarded(*path, [&](QString* error) { return pim::writePupilList(*path, names, error); }, nullptr))
        return false;
    m_state.pupilListPath = *path;
    m_state.dialogFileName = native(*path);
    m_state.workSaved = true;
    setCaption(QStringLiteral("Vous pouvez modifier votre liste de prénoms: ") + native(*path));
    return true;
}

bool ManagerWindow::writeEvaluation(const std::optional<QString>& path, bool creation, QString* whyNot) {
    auto fail = [&](const QString& reason) {
        if (whyNot)
            *whyNot = reason;
        else
            failWrite(reason);
        return false;
    };
    if (!path)
        return fail(whyNot ? QString::fromUtf8("Aucun nom de fichier n'a été choisi.") : QString());
    std::vector<pim::EvalRecord> records;
    if (creation) {
        for (const QString& name : m_model->names())
            records.push_back({name, double(initialLevel(m_state.programIndex, m_state.startingQuantity)), 0, 0, 0});
    } else {
        records = m_model->records();
    }
    // A file an activity could not read is never made.
    if (records.size() > size_t(kActivityMaxRecords))
        return fail(QString::fromUtf8("Ce fichier compterait %1 élèves : une activité ne peut pas en lire plus de %2. "
                                      "Retirez des élèves avant d'enregistrer.")
                        .arg(records.size())
                        .arg(kActivityMaxRecords));
    if (!writeGuarded(*path, [&](QString* error) { return pim::writeEvaluationFile(*path, records, error); }, whyNot))
        return false;
    m_state.evalPath = *path;
    m_state.dialogFileName = native(*path);
    m_state.workSaved = true;
    return true;
}

bool ManagerWindow::writeGuarded(const QString& path, const std::function<bool(QString*)>& write, QString* whyNot) {
    const SaveResult r = saveClassFile(path, m_state.mark, write);
    switch (r.outcome) {
    case SaveResult::Saved:
        m_state.mark = FileMark{path, r.digest};
        return true;
    case SaveResult::Failed:
        if (whyNot)
            *whyNot = r.error;
        else
            failWrite(r.error);
        return false;
    case SaveResult::ChangedOnDisk:
        break;
    }
    // A game or another computer wrote the file since it was opened here: writing the window's copy
    // would erase what they wrote. Nothing is written; the teacher may read the file again.
    const MessageAnswer answer = pim::messageBox(
        QString::fromUtf8("Ce fichier a été modifié depuis son ouverture, par un jeu ou un autre poste…\n"
                          "Il n'a pas été enregistré, pour que rien de ce qui y a été écrit ne soit perdu.\n\n"
                          "Voulez-vous le relire maintenant ? Les changements faits ici depuis son ouverture "
                          "seront alors à refaire."),
        QStringLiteral("ATTENTION"), MessageIcon::Question, MessageButtons::YesNo, MessageAnswer::No);
    if (whyNot)
        *whyNot = QString::fromUtf8("Ce fichier a été modifié depuis son ouverture.");
    if (answer != MessageAnswer::Yes)
        return false;
    if (evaluation() ? loadEvaluation(path) : loadPupilList(path)) {
        // The window holds the file as it is now: nothing of it is left to save.
        m_state.workSaved = true;
        m_state.modifying = false;
        showEditingControls();
    }
    return false;
}

void ManagerWindow::print() {
    if (!evaluation()) {
        printForTeacher(pupilListDocument(m_model->names(), m_state.dialogFileName, QDate::currentDate()));
        return;
    }
    printForTeacher(evaluationSheetDocument(m_state.programIndex, m_model->records(), m_state.dialogFileName,
                                            QDateTime::currentDateTime()));
}

void ManagerWindow::openPrintsFolder() {
    const QString folder = printsFolder();
    QDir().mkpath(folder);
    if (!m_openFolder || !m_openFolder(folder))
        pim::messageBox(QString::fromUtf8("Le dossier des impressions n'a pu être ouvert. Il se trouve ici :\n« %1 »")
                            .arg(native(folder)),
                        QStringLiteral("Impression"), MessageIcon::Information);
}

// ---- Leaving ----

void ManagerWindow::sommaire() {
    pim::StartProgram(QStringLiteral("vestibo.exe"), pim::WindowMode::Normal);
    pim::services().programs->exit(0);
}

bool ManagerWindow::quit() {
    if (!m_state.workSaved) {
        const MessageAnswer a = pim::messageBox(QStringLiteral("Voulez-vous enregistrer votre travail?"),
                                                QStringLiteral("ATTENTION"), MessageIcon::Question,
                                                MessageButtons::YesNo, MessageAnswer::Yes);
        // Escape or the close box of the question cancels the quit: the work stays in the window.
        if (a != MessageAnswer::Yes && a != MessageAnswer::No)
            return false;
        // A save that did not succeed keeps the manager open with the work in the window.
        if (a == MessageAnswer::Yes && !save())
            return false;
    }
    m_closing = true;
    if (m_help)
        m_help->unload();
    unload();
    // The manager ends with its window, whatever other window is left hidden.
    pim::services().programs->exit(0);
    return true;
}

void ManagerWindow::closeEvent(QCloseEvent* e) {
    if (!m_closing && !quit()) {
        e->ignore();
        return;
    }
    pim::ShellWindow::closeEvent(e);
}

// ---- Evaluation files ----

void ManagerWindow::showProgramFrame() {
    if (QRadioButton* opt = m_options[size_t(m_state.programIndex)]; opt && !program(m_state.programIndex).hidden)
        opt->setChecked(true);
    m_frame->show();
    m_frame->raise();
}

void ManagerWindow::startCreation(bool all) {
    m_state.kind = DocumentKind::EvaluationFile;
    m_state.step = CreationStep::Choosing;
    m_state.viewing = false;
    m_state.createAll = all;
    m_state.nextProgram = 0;
    m_frame->hide();
    reset();
    setCaption(QStringLiteral("Création d'un fichier évaluation."));
    const QString chosen =
        pim::services().dialogs->openFile(prepareDialog(QStringLiteral("Choisir votre fichier Prénoms")));
    if (!loadPupilList(pim::chosenFile(chosen, kPupilExtension))) {
        m_state.step = CreationStep::None;
        reset();
        return;
    }
    // The names read are shown beside the program list.
    m_list->show();
    showProgramFrame();
    if (all) {
        m_state.programIndex = m_state.nextProgram;
        m_state.nextProgram += 1;
        programChosen();
    }
}

void ManagerWindow::modifyEvaluation(bool viewing) {
    m_state.kind = DocumentKind::EvaluationFile;
    m_state.step = CreationStep::None;
    m_state.viewing = viewing;
    reset();
    showProgramFrame();
}

void ManagerWindow::programCancelled() {
    m_frame->hide();
    m_state.step = CreationStep::None;
    reset();
}

void ManagerWindow::programChosen() {
    if (m_state.step == CreationStep::Choosing) {
        if (m_creation)
            return;   // already open
        m_creation = new CreationWindow(this);
        QPointer<ManagerWindow> self(this);
        m_creation->open([self](const CreationResult& result) {
            if (self)
                self->afterCreationWindow(result);
        });
        return;
    }
    afterCreationWindow(CreationResult{false, m_state.startingQuantity, m_state.baseFileName});
}

void ManagerWindow::afterCreationWindow(const CreationResult& result) {
    m_frame->hide();
    if (result.cancelled)
        return;   // nothing written; the window stays as it is
    if (m_state.step == CreationStep::None) {
        openExistingEvaluation();
        return;
    }
    m_state.startingQuantity = result.startingQuantity;
    m_state.baseFileName = result.baseFileName;
    writeLoop();
}

void ManagerWindow::writeLoop() {
    m_state.step = CreationStep::Writing;
    QStringList failed;
    QStringList reasons;
    int written = 0;
    for (;;) {
        const ProgramEntry& p = program(m_state.programIndex);
        const QString chosen = pim::services().dialogs->saveFile(
            prepareDialog(QStringLiteral("Enregistrer votre fichier d'évaluation: ") + p.sheetTitle));
        const std::optional<QString> path = pim::chosenFile(chosen, p.extension);
        QString reason;
        if (writeEvaluation(path, true, &reason)) {
            ++written;
        } else {
            // The teacher hears at once, and may choose another folder for the next file.
            failWrite(path ? reason : QString());
            failed << p.sheetTitle;
            if (!reasons.contains(reason))
                reasons << reason;
        }
        if (m_state.createAll && m_state.nextProgram < kProgramCount - 1) {
            m_state.nextProgram += 1;
            m_state.programIndex = m_state.nextProgram;
            continue;
        }
        break;
    }
    if (m_state.createAll) {
        if (failed.isEmpty())
            pim::messageBox(QStringLiteral("Tous vos fichiers d'évaluation sont créés"), QStringLiteral("Information"),
                            MessageIcon::Warning);
        else if (written == 0)
            pim::messageBox(QString::fromUtf8("Aucun fichier d'évaluation n'a pu être créé.\n\n") +
                                reasons.join(QLatin1Char('\n')),
                            QStringLiteral("Information"), MessageIcon::Warning);
        else
            pim::messageBox(QStringLiteral("Les fichiers d'évaluation sont créés, sauf ceux de :\n") +
                                failed.join(QStringLiteral("\n")),
                            QStringLiteral("Information"), MessageIcon::Warning);
    }
    m_state.step = CreationStep::None;
    reset();
}

void ManagerWindow::openExistingEvaluation() {
    m_state.evalPath.clear();
    const pim::FileRequest request =
        prepareDialog(QStringLiteral("Ouvrir votre fichier d'évaluation: ") + program(m_state.programIndex).sheetTitle);
    m_model->clear();
    const QString chosen = pim::services().dialogs->openFile(request);
    if (!loadEvaluation(pim::chosenFile(chosen, dialogExtension())))
        return;
    if (m_state.viewing)
        showCombinedList();
    else
        showEditingControls();
    const int count = m_model->count();
    if (count > kActivityMaxRecords)
        pim::messageBox(QString::fromUtf8("Ce fichier compte %1 élèves : une activité ne peut pas en lire plus de %2.")
                                .arg(count)
                                .arg(kActivityMaxRecords) +
                            (m_state.viewing ? QString()
                                             : QString::fromUtf8(" Retirez des élèves, puis enregistrez-le.")),
                        QStringLiteral("Attention"), MessageIcon::Warning);
}

bool ManagerWindow::loadEvaluation(const std::optional<QString>& path) {
    // A cancelled dialog reads as a file not found.
    const ManagerReadResult r = readManagerEvaluationFile(path.value_or(QString()));
    if (!r.ok) {
        pim::messageBox(QStringLiteral("Erreur N°%1\n%2").arg(r.errorNumber).arg(r.error), QStringLiteral("Ouvrir"));
        setCaption(QString());
        reset();
        return false;
    }
    m_state.evalPath = *path;
    m_state.editedEvalPath = m_state.viewing ? QString() : *path;
    m_state.dialogFileName = native(*path);
    m_state.mark = FileMark{*path, r.digest};
    std::vector<Entry> entries;
    for (const pim::EvalRecord& rec : r.records)
        entries.push_back(Entry::fromRecord(rec));
    m_updating = true;
    m_model->setValuesShown(true);
    m_model->setEntries(std::move(entries));
    m_updating = false;
    updateCount();
    setCaption((m_state.viewing ? QStringLiteral("Visualisation votre fichier d'évaluation: ")
                                : QStringLiteral("Vous pouvez modifier votre fichier d'évaluation: ")) +
               native(*path));
    return true;
}

void ManagerWindow::showCombinedList() {
    m_heading->show();
    m_model->setValuesShown(true);
    placeList(true);
    m_list->show();
}

// ---- Help ----

void ManagerWindow::showHelp(int page) {
    if (!m_help) {
        m_help = new ManagerHelpWindow;
        // Back in the manager when the guide closes, so that its shortcuts answer at once.
        connect(m_help, &QObject::destroyed, this, [this] {
            if (!m_closing) {
                raise();
                activateWindow();
            }
        });
    }
    m_help->showPage(page);
    pim::showMaximizedOnScreen(m_help);
    m_help->raise();
    m_help->activateWindow();
}

}  // namespace suivelo
