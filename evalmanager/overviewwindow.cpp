/*
 * Shows a class as a sortable grid of levels, one row per pupil and one column per program, and
 * opens a page per pupil with charts of levels over time and the evaluation files' figures.
 * ClassOverviewWindow owns the ClassOverview. Its OverviewModel and each PupilPage it opens only
 * hold a pointer to it; the pages are created as the window's children, so they are deleted with
 * it. The grid reads the model through OverviewSortModel, and a second table laid over the grid's
 * first column keeps the names in view. Both windows print through printForTeacher and export
 * through saveCsv.
 */
#include "overviewwindow.h"

#include "ecran.h"
#include "historychart.h"
#include "manager.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace suivelo {

namespace {

// Builds the text from UTF-8, so accented literals such as « », é and — come out as written.
QString u(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kTitle = QStringLiteral("Suivi de la classe");

QPushButton* button(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QString classCaption(const ClassOverview& o) {
    return u("Classe « %1 »").arg(o.baseName);
}

// Every extension of the class files, for the dialog that picks a class.
QString classFilter() {
    // One pattern per program extension, e.g. ".pmd" and ".grb" give "*.pmd *.grb", joined after
    // the label by '|' in the same label|patterns form as the CSV filter in saveCsv.
    QStringList patterns;
    for (const ProgramEntry& p : programTable())
        patterns << QLatin1Char('*') + p.extension;
    return u("Fichiers d'évaluation|") + patterns.join(QLatin1Char(' '));
}

}  // namespace

// Compares the model's kSortRole values rather than the displayed text. Strings use the locale's
// collation and anything else compares as a double; an invalid value means never played.
bool OverviewSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant l = left.data(OverviewModel::kSortRole);
    const QVariant r = right.data(OverviewModel::kSortRole);
    // In ascending order a valid value is less than an invalid one. In descending order the view
    // reverses the result, so returning !l.isValid() (false here) again puts the played cell
    // first.
    if (l.isValid() != r.isValid())
        // Never played comes last in either order.
        return sortOrder() == Qt::AscendingOrder ? l.isValid() : !l.isValid();
    // Two never-played cells compare equal, so neither is moved ahead of the other.
    if (!l.isValid())
        return false;
    if (l.typeId() == QMetaType::QString)
        return QString::localeAwareCompare(l.toString(), r.toString()) < 0;
    return l.toDouble() < r.toDouble();
}

// Asks for a path in folder, proposing suggestedName, writes bytes there and returns true only
// once the file is written.
bool saveCsv(const QByteArray& bytes, const QString& title, const QString& suggestedName, const QString& folder) {
    pim::FileRequest r;
    r.title = title;
    r.folder = folder;
    r.fileName = suggestedName;
    r.filter = u("Fichiers CSV (*.csv)|*.csv");
    r.defaultExtension = QStringLiteral(".csv");
    QString path = pim::services().dialogs->saveFile(r);
    // An empty path is the dialog being cancelled: nothing is written and the teacher is not told
    // anything.
    if (path.isEmpty())
        return false;
    // The extension is added when the typed name lacks it: "classe" becomes "classe.csv", while
    // "classe.CSV" is kept as typed.
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        path += QStringLiteral(".csv");
    QString why;
    // On failure, why holds the reason, which is shown under the warning before returning false.
    if (!pim::saveFileAtomically(path, bytes, &why)) {
        pim::messageBox(u("L'export n'a pu s'effectuer.\n\n") + why, title, pim::MessageIcon::Warning);
        return false;
    }
    return true;
}

// Lays out the heading, the grid, the legend and the buttons. overview is moved into m_overview
// before the model is built on its address.
ClassOverviewWindow::ClassOverviewWindow(ClassOverview overview, QWidget* parent)
    : QWidget(parent, Qt::Window), m_overview(std::move(overview)) {
    setObjectName(QStringLiteral("frmSuiviClasse"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kTitle + u(" — ") + classCaption(m_overview));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(classCaption(m_overview) + u("  (") + QDir::toNativeSeparators(m_overview.folder) + u(")"), this);
    heading->setObjectName(QStringLiteral("lblClasse"));
    QFont hf = heading->font();
    hf.setPointSize(hf.pointSize() + 3);
    hf.setBold(true);
    heading->setFont(hf);
    layout->addWidget(heading);

    // The model gets a pointer to m_overview, not a copy, so it reads the overview this window
    // owns.
    m_model = new OverviewModel(&m_overview, this);
    m_sorted = new OverviewSortModel(this);
    m_sorted->setSourceModel(m_model);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("tblClasse"));
    m_grid->setModel(m_sorted);
    m_grid->setSortingEnabled(true);
    // Starts sorted by names, ascending; the sort model then keeps never-played cells last in
    // every column.
    m_grid->sortByColumn(0, Qt::AscendingOrder);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setDefaultSectionSize(64);
    m_grid->horizontalHeader()->setMinimumSectionSize(40);
    m_grid->setColumnWidth(0, 150);
    m_grid->setWordWrap(true);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // The header height is fixed before freezeNames, which copies this height, the alignment and
    // column 0's width of 150 onto the names table.
    m_grid->horizontalHeader()->setFixedHeight(54);
    layout->addWidget(m_grid, 1);
    freezeNames();
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // Rows in the view are sorted, so the index is mapped back to the model. The source row
        // indexes m_overview.pupils; an invalid mapping gives -1 and is ignored.
        const int row = m_sorted->mapToSource(index).row();
        if (row >= 0)
            openPupil(m_overview.pupils[row]);
    });

    QString legend = u("Chaque case : le niveau de l'élève, de l'orange (premier niveau du programme) au vert "
                       "(dernier niveau). Case vide : pas encore joué. En rouge gras : loin derrière la classe.\n"
                       "Cliquez sur un titre de colonne pour trier ; double-cliquez sur un élève pour voir sa page.");
    // An empty class shows only this sentence in place of the legend.
    if (m_overview.pupils.isEmpty())
        legend = u("Aucun élève dans les fichiers de cette classe.");
    auto* note = new QLabel(legend, this);
    note->setObjectName(QStringLiteral("lblLegende"));
    note->setWordWrap(true);
    layout->addWidget(note);

    auto* buttons = new QHBoxLayout;
    m_print = button(u("&Imprimer"), QStringLiteral("cmdImprimer"), this);
    m_export = button(u("E&xporter (CSV)"), QStringLiteral("cmdExporter"), this);
    auto* close = button(u("&Fermer"), QStringLiteral("cmdFermer"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_export);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_export, &QPushButton::clicked, this, [this] { exportCsv(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // Room for the names, 64 per program and some margin. With 5 programs: 170 + 320 + 90 = 580,
    // raised to 640; with 19: 1476, cut down to 1000.
    const int width = 170 + 64 * int(m_overview.columns.size()) + 90;
    resize(std::clamp(width, 640, 1000), 560);
}

void ClassOverviewWindow::freezeNames() {
    // A second view over the same model shows the names column alone, on top of the grid's first
    // column: the names stay in view while the grid scrolls across its programs.
    m_names = new QTableView(m_grid);
    m_names->setObjectName(QStringLiteral("tblEleves"));
    m_names->setModel(m_sorted);
    // Sharing the grid's selection model makes a row selected in either table show as selected in
    // both.
    m_names->setSelectionModel(m_grid->selectionModel());
    m_names->setFocusPolicy(Qt::NoFocus);
    m_names->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_names->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_names->verticalHeader()->hide();
    m_names->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_names->horizontalHeader()->setDefaultAlignment(m_grid->horizontalHeader()->defaultAlignment());
    m_names->horizontalHeader()->setFixedHeight(m_grid->horizontalHeader()->height());
    m_names->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_names->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_names->setVerticalScrollMode(m_grid->verticalScrollMode());
    m_names->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // Every column but the names is hidden, so this table is only as wide as the grid's first
    // column.
    for (int c = 1; c < m_sorted->columnCount(); ++c)
        m_names->setColumnHidden(c, true);
    m_names->setColumnWidth(0, m_grid->columnWidth(0));
    // Sorting by name from the frozen header sorts the grid.
    m_names->horizontalHeader()->setSortIndicatorShown(true);
    connect(m_names->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int) {
        // A click on the frozen header reverses the order when the grid is already sorted
        // ascending by names, and sorts ascending in every other case, including when another
        // column was sorted.
        const Qt::SortOrder order = m_grid->horizontalHeader()->sortIndicatorSection() == 0 &&
                                            m_grid->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        m_grid->sortByColumn(0, order);
    });
    // Forwarding the signal runs the grid's handler, which maps this index through m_sorted, the
    // model both tables share.
    connect(m_names, &QTableView::doubleClicked, m_grid, &QTableView::doubleClicked);
    // Each scroll bar follows the other. This does not loop, because setting a scroll bar to the
    // value it already has emits no valueChanged.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, m_names->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_names->verticalScrollBar(), &QScrollBar::valueChanged, m_grid->verticalScrollBar(), &QScrollBar::setValue);
    // The grid's viewport is put below the names table so the names are drawn over the first
    // column and not covered by it.
    m_grid->viewport()->stackUnder(m_names);
    placeNames();
    m_names->show();
}

void ClassOverviewWindow::placeNames() {
    // placeNames can be called from resizeEvent before freezeNames has created the table.
    if (!m_names)
        return;
    // Sits inside the grid's frame at its top left, as wide as the grid's column 0 and as tall as
    // the header plus the viewport.
    m_names->setGeometry(m_grid->frameWidth(), m_grid->frameWidth(), m_grid->columnWidth(0),
                         m_grid->viewport()->height() + m_grid->horizontalHeader()->height());
}

void ClassOverviewWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The viewport's height changes with the window, so the names table is resized to keep
    // covering the whole column.
    placeNames();
}

// Any file of the class is enough: classOfFile turns its path into the class's folder and base
// name, and loadClassOverview reads every evaluation file of that class.
ClassOverviewWindow* ClassOverviewWindow::chooseAndOpen(QWidget* parent) {
    pim::FileRequest r;
    r.title = u("Suivi de la classe : choisissez un fichier d'évaluation de la classe");
    // The dialog starts in the folder of the class chosen last in this run, else in the usual one.
    static QString lastFolder;
    // A remembered folder that no longer exists falls back to the default data folder.
    r.folder = lastFolder.isEmpty() || !QFileInfo(lastFolder).isDir() ? pim::defaultDataFolder() : lastFolder;
    r.fileName = QStringLiteral("*.*");
    r.filter = classFilter();
    const QString path = pim::services().dialogs->openFile(r);
    if (path.isEmpty())
        return nullptr;
    const auto [folder, base] = classOfFile(path);
    lastFolder = folder;
    ClassOverview o = loadClassOverview(folder, base);
    // No column means no evaluation file of the class was found: the teacher is told, and no
    // window is made.
    if (o.columns.empty()) {
        pim::messageBox(u("Aucun fichier d'évaluation de la classe « %1 » n'a été trouvé dans ce dossier.").arg(base),
                        kTitle, pim::MessageIcon::Information);
        return nullptr;
    }
    auto* w = new ClassOverviewWindow(std::move(o), parent);
    pim::showMaximizedOnScreen(w);   // nineteen columns need the whole screen
    return w;
}

PupilPage* ClassOverviewWindow::openPupil(const QString& pupil) {
    // The page is a child of this window, so the pointer it keeps to m_overview stays valid for as
    // long as the page exists.
    auto* page = new PupilPage(&m_overview, pupil, this);
    page->show();
    return page;
}

// The document is built from the overview with the current date and time, then handed to
// printForTeacher.
void ClassOverviewWindow::print() { printForTeacher(overviewDocument(m_overview, QDateTime::currentDateTime())); }

bool ClassOverviewWindow::exportCsv() {
    // The proposed name is the class's base name followed by "-suivi.csv", e.g. "CE1" gives
    // "CE1-suivi.csv", in the class's own folder.
    return saveCsv(overviewCsv(m_overview), u("Exporter le suivi de la classe"), m_overview.baseName + u("-suivi.csv"),
                   m_overview.folder);
}

// ---- The pupil's page ----

// What the chart of one program shows for the pupil's games of it.
HistoryChartData historyChartData(const ClassOverview& o, int column, const std::vector<const pim::JournalEntry*>& games) {
    // Expects games already in time order. Each game adds one point; each new date also records
    // the index of its first game, e.g. games on 03/03, 03/03 and 05/03 give days {0, "03/03"} and
    // {2, "05/03"}.
    const OverviewColumn& c = o.columns[size_t(column)];
    HistoryChartData d;
    d.title = c.title;
    // The extension without its dot, in lower case, names the chart: ".GRB" gives "chart_grb".
    d.objectName = QStringLiteral("chart_") + program(c.programIndex).extension.mid(1).toLower();
    auto range = levelRange(c.programIndex);
    // day starts as a null date, so the first game always opens the first day.
    QDate day;
    for (const pim::JournalEntry* e : games) {
        if (e->when.date() != day) {
            day = e->when.date();
            d.days.push_back({int(d.games.size()), day.toString(QStringLiteral("dd/MM"))});
        }
        d.games.push_back({e->levelAfter, e->won});
        // The range starts at the program's level range and widens to any level actually reached,
        // e.g. range 1 to 10 with a game at 12 gives a maximum of 12.
        range.first = std::min(range.first, e->levelAfter);
        range.second = std::max(range.second, e->levelAfter);
    }
    d.levelMin = range.first;
    d.levelMax = range.second;
    return d;
}

// Builds the chart column from the pupil's journal history and the figures table from the
// evaluation files. overview must outlive the page.
PupilPage::PupilPage(const ClassOverview* overview, QString pupil, QWidget* parent)
    : QWidget(parent, Qt::Window), m_o(overview), m_pupil(std::move(pupil)) {
    setObjectName(QStringLiteral("frmEleve"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(u("Suivi de %1").arg(m_pupil));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(u("%1 — %2").arg(m_pupil, classCaption(*m_o)), this);
    heading->setObjectName(QStringLiteral("lblEleve"));
    QFont hf = heading->font();
    hf.setPointSize(hf.pointSize() + 3);
    hf.setBold(true);
    heading->setFont(hf);
    layout->addWidget(heading);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    // The charts, one per program the journal has games of.
    const auto history = m_o->historyOf(m_pupil);
    // Groups the journal's games by overview column; games of a program with no column (index -1)
    // are left out.
    std::vector<std::vector<const pim::JournalEntry*>> perColumn(m_o->columns.size());
    for (const pim::JournalEntry* e : history)
        if (const int c = m_o->columnOfJournalProgram(e->program); c >= 0)
            perColumn[size_t(c)].push_back(e);
    for (auto& games : perColumn)
        std::stable_sort(games.begin(), games.end(), [](auto* a, auto* b) { return a->when < b->when; });
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* charts = new QWidget(scroll);
    auto* chartsLayout = new QVBoxLayout(charts);
    // Only columns with at least one game get a chart, so m_charts can be shorter than the column
    // list, or empty.
    for (size_t c = 0; c < perColumn.size(); ++c)
        if (!perColumn[c].empty()) {
            m_charts.push_back(makeHistoryChart(historyChartData(*m_o, int(c), perColumn[c]), charts));
            chartsLayout->addWidget(m_charts.back());
        }
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("lblHistorique"));
    m_note->setWordWrap(true);
    // Without charts the note explains that history starts with the next games; with charts it
    // becomes a legend placed above them.
    if (m_charts.empty()) {
        m_note->setText(u("Pas encore d'historique pour %1 : l'historique commence avec les prochaines parties. "
                          "Voici les chiffres actuels des fichiers d'évaluation.").arg(m_pupil));
        chartsLayout->addWidget(m_note);
    } else {
        m_note->setText(u("Niveau après chaque partie : rond vert, partie gagnée ; carré rouge, partie perdue."));
        chartsLayout->insertWidget(0, m_note);
    }
    chartsLayout->addStretch(1);
    scroll->setWidget(charts);
    body->addWidget(scroll, 3);

    // The figures of the evaluation files.
    m_figures = new QTableWidget(int(m_o->columns.size()), 5, this);
    m_figures->setObjectName(QStringLiteral("tblChiffres"));
    m_figures->setHorizontalHeaderLabels({u("Programme"), u("Niveau"), u("Score"), u("Passages"), u("Réussites")});
    m_figures->verticalHeader()->hide();
    m_figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // -1 when the pupil is not in the class's list: every row is then left blank.
    const int p = int(m_o->pupils.indexOf(m_pupil));
    for (int c = 0; c < int(m_o->columns.size()); ++c) {
        m_figures->setItem(c, 0, new QTableWidgetItem(m_o->columns[size_t(c)].title));
        // A file that could not be read fills the four value cells with one grey cell, the reading
        // error in its tooltip.
        if (!m_o->columns[size_t(c)].error.isEmpty()) {
            auto* item = new QTableWidgetItem(u("fichier illisible"));
            item->setToolTip(m_o->columns[size_t(c)].error);
            item->setBackground(QColor(200, 200, 200));
            m_figures->setItem(c, 1, item);
            m_figures->setSpan(c, 1, 1, 4);
            continue;
        }
        // No record means the pupil has not played this program: the cells stay empty and the
        // zeros in values are never shown.
        const auto& rec = p >= 0 ? m_o->cell(p, c) : std::optional<pim::EvalRecord>{};
        const double values[4] = {rec ? rec->level : 0, rec ? rec->score : 0, rec ? rec->passages : 0,
                                  rec ? rec->successes : 0};
        for (int k = 0; k < 4; ++k) {
            auto* item = new QTableWidgetItem(rec ? pim::formatNumber(values[k]) : QString());
            item->setTextAlignment(Qt::AlignCenter);
            // Only the level cell is coloured, on the program's level range as in the grid.
            if (rec && k == 0)
                item->setBackground(levelColor(rec->level, levelRange(m_o->columns[size_t(c)].programIndex)));
            m_figures->setItem(c, k + 1, item);
        }
    }
    m_figures->resizeColumnsToContents();
    body->addWidget(m_figures, 2);

    auto* buttons = new QHBoxLayout;
    m_print = button(u("&Imprimer"), QStringLiteral("cmdImprimer"), this);
    m_export = button(u("E&xporter (CSV)"), QStringLiteral("cmdExporter"), this);
    auto* close = button(u("&Fermer"), QStringLiteral("cmdFermer"), this);
    buttons->addStretch(1);
    buttons->addWidget(m_print);
    buttons->addWidget(m_export);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, [this] { print(); });
    connect(m_export, &QPushButton::clicked, this, [this] { exportCsv(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    resize(980, 640);
}

// Prints the figures as text, then each chart as an image.
void PupilPage::print() {
    pim::PrintDocument doc(u("Suivi de %1").arg(m_pupil));
    doc.setFont(QStringLiteral("Sans Serif"), 14, true);
    doc.line(u("%1 — %2").arg(m_pupil, classCaption(*m_o)));
    // A fixed-width font, so the segments starting at character positions 1, 24, 33, 42 and 53
    // line up as columns.
    doc.setFont(QStringLiteral("Courier New"), 10);
    doc.line();
    doc.segments({{1, u("Programme")}, {24, u("Niveau")}, {33, u("Score")}, {42, u("Passages")}, {53, u("Réussites")}});
    const int p = int(m_o->pupils.indexOf(m_pupil));
    for (int c = 0; c < int(m_o->columns.size()); ++c) {
        const auto& rec = p >= 0 ? m_o->cell(p, c) : std::optional<pim::EvalRecord>{};
        // A file that could not be read is reported before a missing record, since its record
        // would be missing too.
        if (!m_o->columns[size_t(c)].error.isEmpty()) {
            doc.segments({{1, m_o->columns[size_t(c)].title}, {24, u("fichier illisible")}});
            continue;
        }
        if (!rec) {
            doc.segments({{1, m_o->columns[size_t(c)].title}, {24, u("pas encore joué")}});
            continue;
        }
        doc.segments({{1, m_o->columns[size_t(c)].title}, {24, pim::formatNumber(rec->level)},
                      {33, pim::formatNumber(rec->score)}, {42, pim::formatNumber(rec->passages)},
                      {53, pim::formatNumber(rec->successes)}});
    }
    doc.line();
    if (m_charts.empty())
        doc.line(u("L'historique commence avec les prochaines parties."));
    for (QWidget* view : m_charts) {
        const QPixmap shot = view->grab();
        if (shot.isNull())
            continue;
        // The chart as it shows, at the width of the page's text and in its own proportions.
        const int width = 900;
        // Scales to a width of 900 keeping the shot's proportions, e.g. 600×300 gives 900×450.
        // qint64 keeps the product from overflowing, and both max calls stop a zero width or
        // height.
        const int height = std::max(1, int(qint64(width) * shot.height() / std::max(1, shot.width())));
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRectF(img.rect()), shot, QRectF(shot.rect()));
        painter.end();
        doc.image(img);
    }
    printForTeacher(doc);
}

bool PupilPage::exportCsv() {
    // The proposed name joins the class's base name and the pupil's first name, e.g.
    // "CE1-Anna.csv".
    return saveCsv(pupilCsv(*m_o, m_pupil), u("Exporter le suivi de %1").arg(m_pupil),
                   m_o->baseName + u("-") + m_pupil + u(".csv"), m_o->folder);
}

}  // namespace suivelo
