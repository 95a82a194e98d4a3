#include "managerwindow.h"

#include "appstate.h"
#include "ecran.h"
#include "helpwindow.h"
#include "units.h"
#include "widgets.h"

#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

namespace suivelo {

using pim::MessageAnswer;
using pim::MessageButtons;
using pim::MessageIcon;
using pim::place;

namespace {

const QString kPupilExtension = QStringLiteral(".pre");

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// A file dialog left on its pattern ("*.pre") or cancelled gives no file to read or write.
bool noFileChosen(const QString& chosen) {
    return chosen.isEmpty() || chosen.contains(QLatin1Char('*')) || chosen.contains(QLatin1Char('?'));
}

void fileNotFound() {
    pim::messageBox(QStringLiteral("Fichier introuvable"), QStringLiteral("Ouvrir"));
}

QString numberText(double v) { return pim::formatNumber(v); }

}  // namespace

ManagerWindow::ManagerWindow(QWidget* parent) : pim::ShellWindow(parent) {
    setObjectName(QStringLiteral("ManagerWindow"));
    setWindowTitle(QStringLiteral("Bonjour! Faites un choix dans les menus. Merci"));
    setClientBackground(QColor(0, 128, 128));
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

    for (int i = 0; i < 5; ++i) {
        auto* lst = new QListWidget(c);
        lst->setObjectName(QStringLiteral("lstmots(%1)").arg(i));
        lst->setSelectionMode(QAbstractItemView::SingleSelection);
        QFont f = lst->font();
        f.setPointSizeF(9.75);
        lst->setFont(f);
        if (i == 0)
            place(lst, 600, 1380, 3600, 6600);
        else
            place(lst, 4440 + (i - 1) * 1500, 1380, 1200, 1500);
        lst->hide();
        m_lst[size_t(i)] = lst;
    }
    connect(m_lst[0], &QListWidget::itemClicked, this, [this] { select(); });
    // A click or the arrow keys select an entry. The list taking the focus (Tab) only marks a current
    // entry without selecting it: that is no choice of the teacher's.
    connect(m_lst[0], &QListWidget::itemSelectionChanged, this, [this] {
        if (!m_updating)
            select();
    });
    connect(m_lst[0], &QListWidget::itemDoubleClicked, this, [this] { modify(); });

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
    place(m_heading, 600, 1080, 8000, 300);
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
    addAction(fichier, QStringLiteral("Eff&acer toute votre liste"), QStringLiteral("mnuEffacer"),
              [this] { eraseAll(); });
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
    QString dir = pim::app().installDir;
    while (dir.size() > 1 && (dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\'))))
        dir.chop(1);
    m_state.installPath = dir;
    reset();
    m_menuSave->setEnabled(false);
}

void ManagerWindow::reset() {
    m_updating = true;
    setCaption(QStringLiteral("Bonjour! Faites votre choix parmi les menus proposés. Merci."));
    m_state.workSaved = true;
    m_state.modifying = false;
    m_state.editedEvalPath.clear();
    m_txt[0]->clear();
    m_txt[0]->setEnabled(false);
    m_txt[0]->hide();
    for (QPushButton* b : {m_modifier, m_valider, m_ajouter, m_supprimer, m_enregistrer})
        b->hide();
    m_lbl[0]->hide();
    m_lst[0]->hide();
    m_countLabel->hide();
    m_count->hide();
    for (int i = 1; i <= 4; ++i) {
        m_lbl[size_t(i)]->hide();
        m_txt[size_t(i)]->clear();
        m_txt[size_t(i)]->setEnabled(false);
        m_txt[size_t(i)]->hide();
        m_lst[size_t(i)]->clear();
    }
    m_menuPrint->setEnabled(false);
    // Nothing to save once the lists are put away.
    m_menuSave->setEnabled(false);
    place(m_lst[0], 600, 1380, 3600, 6600);
    m_count->clear();
    m_lst[0]->clear();
    m_heading->hide();
    m_updating = false;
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
    m_lst[0]->show();
    m_countLabel->show();
    m_count->show();
    for (int i = 1; i <= 4; ++i) {
        m_lbl[size_t(i)]->setVisible(evaluation());
        m_txt[size_t(i)]->setEnabled(evaluation());
        m_txt[size_t(i)]->setVisible(evaluation());
        m_lst[size_t(i)]->hide();
    }
    updateCount();
    m_txt[0]->setFocus();
}

void ManagerWindow::nameChanged() {
    if (!m_state.modifying)
        m_ajouter->setEnabled(!m_txt[0]->text().isEmpty());
}

void ManagerWindow::updateCount() {
    m_count->setText(QString::number(m_lst[0]->count()));
}

// ---- Pupil lists ----

void ManagerWindow::createList() {
    m_state.kind = DocumentKind::PupilList;
    m_state.step = CreationStep::None;
    m_state.viewing = false;
    m_frame->hide();
    reset();
    m_menuPrint->setEnabled(false);
    m_lst[0]->clear();
    m_state.loaded.clear();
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
    prepareDialog();
    m_lst[0]->clear();
    const QString chosen =
        pim::services().dialogs->openFile(dialogRequest(QStringLiteral("Ouvrir une liste de prénoms")));
    readPupilList(chosen);
    if (m_state.openFailed) {
        m_state.openFailed = false;
        reset();
        return;
    }
    showEditingControls();
}

bool ManagerWindow::readPupilList(const QString& chosen) {
    auto fail = [this] {
        fileNotFound();
        setCaption(QString());
        reset();
        m_state.openFailed = true;
        return false;
    };
    if (noFileChosen(chosen))
        return fail();
    const QString path = pim::forceExtension(chosen, kPupilExtension);
    const auto names = pim::readPupilList(pim::existingCaseVariant(path));
    if (!names)
        return fail();
    m_state.pupilListPath = pim::existingCaseVariant(path);
    m_state.dialogFileName = native(m_state.pupilListPath);
    m_updating = true;
    m_lst[0]->clear();
    m_state.loaded.clear();
    for (const QString& name : *names) {
        m_lst[0]->addItem(name);
        pim::EvalRecord r;
        r.name = name;
        m_state.loaded.push_back(r);
    }
    m_updating = false;
    updateCount();
    if (m_state.step == CreationStep::Choosing)
        setCaption(QStringLiteral("Choisir le logiciel concerné"));
    else
        setCaption(QStringLiteral("Vous pouvez modifier votre liste de prénoms: ") + native(m_state.pupilListPath));
    return true;
}

// ---- Editing ----

int ManagerWindow::selectedRow() const {
    const int row = m_lst[0]->currentRow();
    QListWidgetItem* item = m_lst[0]->item(row);
    return item && item->isSelected() ? row : -1;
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
    if (m_lst[0]->count() >= kMaxNames) {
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
    m_updating = true;
    m_lst[0]->addItem(name);
    pim::EvalRecord record;
    record.name = name;
    if (evaluation()) {
        record.level = addedPupilLevel(m_state.programIndex, m_state.startingQuantity);
        const std::array<double, 4> values{record.level, 0, 0, 0};
        for (int i = 1; i <= 4; ++i) {
            m_txt[size_t(i)]->setText(numberText(values[size_t(i - 1)]));
            QString v = m_txt[size_t(i)]->text();
            if (v.isEmpty())
                v = QStringLiteral("0");
            m_lst[size_t(i)]->addItem(v);
        }
    }
    m_updating = false;
    m_state.loaded.resize(size_t(m_lst[0]->count()));
    m_state.loaded.back() = record;
    for (QLineEdit* t : m_txt)
        t->clear();
    m_txt[0]->setFocus();
    m_state.workSaved = false;
    updateCount();
}

void ManagerWindow::remove() {
    const int row = selectedRow();
    if (row < 0 || row >= m_lst[0]->count()) {
        pim::Beep(1);
    } else {
        m_updating = true;
        delete m_lst[0]->takeItem(row);
        if (evaluation())
            for (int i = 1; i <= 4; ++i)
                if (row < m_lst[size_t(i)]->count())
                    delete m_lst[size_t(i)]->takeItem(row);
        if (size_t(row) < m_state.loaded.size())
            m_state.loaded.erase(m_state.loaded.begin() + row);
        // The removed entry leaves no entry selected.
        m_lst[0]->setCurrentRow(-1);
        m_lst[0]->clearSelection();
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
    m_txt[0]->setText(m_lst[0]->item(row)->text());
    if (evaluation())
        for (int i = 1; i <= 4; ++i) {
            QListWidgetItem* it = m_lst[size_t(i)]->item(row);
            m_txt[size_t(i)]->setText(it ? it->text() : QString());
        }
    m_txt[0]->setFocus();
}

void ManagerWindow::validate() {
    int row = selectedRow();
    if (row < 0)
        row = m_state.modifyPosition;
    if (row < 0 || row >= m_lst[0]->count()) {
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
    if (evaluation()) {
        const QStringList missing{QStringLiteral("Indiquer le niveau"), QStringLiteral("Indiquer le score"),
                                  QStringLiteral("Indiquer le nombre de passages"),
                                  QStringLiteral("Indiquer le nombre de réussites")};
        for (int i = 1; i <= 4; ++i)
            if (m_txt[size_t(i)]->text().isEmpty())
                return refuse(m_txt[size_t(i)], missing[i - 1]);
        if (const auto limit = levelLimitMessage(m_state.programIndex, leadingNumber(m_txt[1]->text())))
            return refuse(m_txt[1], *limit);
    }
    m_updating = true;
    m_lst[0]->item(row)->setText(name);
    if (evaluation())
        for (int i = 1; i <= 4; ++i) {
            QListWidget* l = m_lst[size_t(i)];
            while (l->count() <= row)
                l->addItem(QStringLiteral("0"));
            l->item(row)->setText(m_txt[size_t(i)]->text());
        }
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
    m_updating = true;
    const bool hadEntries = m_lst[0]->count() > 0;
    m_lst[0]->clear();
    if (evaluation())
        for (int i = 1; i <= 4; ++i)
            m_lst[size_t(i)]->clear();
    m_state.loaded.clear();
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

void ManagerWindow::prepareDialog() {
    const bool choosingList = m_state.step == CreationStep::Choosing;
    if (!choosingList)
        m_menuPrint->setEnabled(true);
    m_state.evalPath = m_state.baseFileName;
    if (!evaluation() || choosingList) {
        m_dialogExtension = kPupilExtension;
        m_dialogFilter = QStringLiteral("Fichiers *.pre|*.pre");
        m_dialogFileName = QStringLiteral("*.pre");
    } else {
        const QString ext = program(m_state.programIndex).extension;
        m_dialogExtension = ext;
        m_dialogFilter = QStringLiteral("Fichiers *") + ext + QStringLiteral("|*") + ext;
        m_dialogFileName = m_state.baseFileName.isEmpty() ? QLatin1Char('*') + ext : m_state.baseFileName;
    }
}

pim::FileRequest ManagerWindow::dialogRequest(const QString& title) const {
    pim::FileRequest r;
    r.title = title;
    r.folder = pim::defaultDataFolder();
    r.fileName = m_dialogFileName;
    r.filter = m_dialogFilter;
    r.defaultExtension = m_dialogExtension;
    return r;
}

void ManagerWindow::failWrite() {
    pim::messageBox(QStringLiteral("L'enregistrement n'a pu s'effectuer"), QStringLiteral("Erreur"));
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
    prepareDialog();
    if (!evaluation()) {
        const QString chosen =
            pim::services().dialogs->saveFile(dialogRequest(QStringLiteral("Enregistrer votre liste de prénoms")));
        if (noFileChosen(chosen)) {
            failWrite();
            return false;
        }
        const QString path = pim::existingCaseVariant(pim::forceExtension(chosen, kPupilExtension));
        QStringList names;
        for (int i = 0; i < m_lst[0]->count(); ++i)
            names << m_lst[0]->item(i)->text();
        if (!pim::writePupilList(path, names)) {
            failWrite();
            return false;
        }
        m_state.pupilListPath = path;
        m_state.dialogFileName = native(path);
        m_state.workSaved = true;
        setCaption(QStringLiteral("Vous pouvez modifier votre liste de prénoms: ") + native(path));
        return true;
    }
    // The file being modified is offered under its own name, so that confirming the dialog writes it
    // back rather than over the file of the name given at the last creation.
    if (!m_state.editedEvalPath.isEmpty())
        m_dialogFileName = native(m_state.editedEvalPath);
    const QString chosen = pim::services().dialogs->saveFile(dialogRequest(
        QStringLiteral("Enregistrer votre fichier d'évaluation: ") + program(m_state.programIndex).sheetTitle));
    if (!writeEvaluation(chosen, false))
        return false;
    m_state.editedEvalPath = m_state.evalPath;
    setCaption(QStringLiteral("Vous pouvez modifier votre fichier d'évaluation: ") + native(m_state.evalPath));
    return true;
}

bool ManagerWindow::writeEvaluation(const QString& chosen, bool creation) {
    if (noFileChosen(chosen)) {
        failWrite();
        return false;
    }
    const QString path =
        pim::existingCaseVariant(pim::forceExtension(chosen, program(m_state.programIndex).extension));
    std::vector<pim::EvalRecord> records;
    for (int row = 0; row < m_lst[0]->count(); ++row) {
        if (creation) {
            pim::EvalRecord r;
            r.name = m_lst[0]->item(row)->text();
            r.level = initialLevel(m_state.programIndex, m_state.startingQuantity);
            records.push_back(r);
        } else {
            records.push_back(recordAt(row));
        }
    }
    if (!pim::writeEvaluationFile(path, records)) {
        failWrite();
        return false;
    }
    m_state.evalPath = path;
    m_state.dialogFileName = native(path);
    m_state.workSaved = true;
    return true;
}

pim::EvalRecord ManagerWindow::recordAt(int row) const {
    auto value = [&](int list) {
        QListWidgetItem* it = m_lst[size_t(list)]->item(row);
        return it ? leadingNumber(it->text()) : 0.0;
    };
    pim::EvalRecord r;
    r.name = m_lst[0]->item(row)->text();
    r.level = value(1);
    r.score = value(2);
    r.passages = value(3);
    r.successes = value(4);
    return r;
}

void ManagerWindow::refreshLoadedFromWindow() {
    m_state.loaded.clear();
    for (int row = 0; row < m_lst[0]->count(); ++row)
        m_state.loaded.push_back(recordAt(row));
}

void ManagerWindow::print() {
    if (!evaluation()) {
        QStringList names;
        for (int i = 0; i < m_lst[0]->count(); ++i)
            names << m_lst[0]->item(i)->text();
        pim::services().printer->print(pupilListDocument(names, m_state.dialogFileName, QDate::currentDate()));
        return;
    }
    if (!m_state.viewing)
        refreshLoadedFromWindow();
    pim::services().printer->print(evaluationSheetDocument(m_state.programIndex, m_state.loaded,
                                                           m_state.dialogFileName, QDateTime::currentDateTime()));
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
    m_lst[0]->clear();
    setCaption(QStringLiteral("Création d'un fichier évaluation."));
    prepareDialog();
    const QString chosen =
        pim::services().dialogs->openFile(dialogRequest(QStringLiteral("Choisir votre fichier Prénoms")));
    readPupilList(chosen);
    if (m_state.openFailed) {
        m_state.openFailed = false;
        m_state.step = CreationStep::None;
        reset();
        return;
    }
    // The names read are shown beside the program list.
    m_lst[0]->show();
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
    for (;;) {
        const ProgramEntry& p = program(m_state.programIndex);
        prepareDialog();
        const QString chosen = pim::services().dialogs->saveFile(
            dialogRequest(QStringLiteral("Enregistrer votre fichier d'évaluation: ") + p.sheetTitle));
        if (!writeEvaluation(chosen, true))
            failed << p.sheetTitle;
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
    prepareDialog();
    m_lst[0]->clear();
    const QString chosen = pim::services().dialogs->openFile(
        dialogRequest(QStringLiteral("Ouvrir votre fichier d'évaluation: ") + program(m_state.programIndex).sheetTitle));
    readEvaluation(chosen);
    if (m_state.openFailed) {
        m_state.openFailed = false;
        reset();
        return;
    }
    if (m_state.viewing)
        showCombinedList();
    else
        showEditingControls();
}

bool ManagerWindow::readEvaluation(const QString& chosen) {
    const QString path = noFileChosen(chosen)
                             ? QString()
                             : pim::existingCaseVariant(
                                   pim::forceExtension(chosen, program(m_state.programIndex).extension));
    const ManagerReadResult r = readManagerEvaluationFile(path);
    if (!r.ok) {
        pim::messageBox(QStringLiteral("Erreur N°%1\n%2").arg(r.errorNumber).arg(r.error), QStringLiteral("Ouvrir"));
        setCaption(QString());
        m_state.openFailed = true;
        return false;
    }
    m_state.evalPath = path;
    m_state.editedEvalPath = m_state.viewing ? QString() : path;
    m_state.dialogFileName = native(path);
    m_updating = true;
    for (QListWidget* l : m_lst)
        l->clear();
    for (const pim::EvalRecord& rec : r.records) {
        m_lst[0]->addItem(rec.name);
        m_lst[1]->addItem(numberText(rec.level));
        m_lst[2]->addItem(numberText(rec.score));
        m_lst[3]->addItem(numberText(rec.passages));
        m_lst[4]->addItem(numberText(rec.successes));
    }
    m_updating = false;
    m_state.loaded = r.records;
    updateCount();
    setCaption((m_state.viewing ? QStringLiteral("Visualisation votre fichier d'évaluation: ")
                                : QStringLiteral("Vous pouvez modifier votre fichier d'évaluation: ")) +
               native(path));
    return true;
}

void ManagerWindow::showCombinedList() {
    m_heading->show();
    m_updating = true;
    m_lst[0]->show();
    m_lst[0]->clear();
    place(m_lst[0], 600, 1380, 5000, 6600);
    const QString gap = QStringLiteral("   ");
    for (const pim::EvalRecord& r : m_state.loaded)
        m_lst[0]->addItem(r.name + gap + numberText(r.level) + gap + numberText(r.score) + gap +
                          numberText(r.passages) + gap + numberText(r.successes));
    m_updating = false;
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
