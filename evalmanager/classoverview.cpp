/*
 * Builds the class overview for one folder and base name. It reads each program's evaluation file
 * that exists, gathers the pupils in the order they first appear, and keeps one cell per pupil and
 * program, a median level per column and the class journal. ClassOverview then tells which pupils
 * are far behind in a program and lists a pupil's games. overviewDocument, overviewCsv and
 * pupilCsv turn an overview into a printout and spreadsheet files. OverviewModel shows it in a
 * table with a name column, one column per program and a final count column; the model keeps only
 * a pointer, so the overview must outlive the model.
 */
#include "classoverview.h"

#include "manager.h"
#include "programs.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>

#include <algorithm>
#include <array>
#include <cmath>

namespace suivelo {

namespace {
// This text goes only into CSV cells of unreadable files; the grid and the printout show "?" in
// those cells instead.
const QString kUnreadable = QStringLiteral("fichier illisible");
}  // namespace

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// The levels each program plays, lowest and highest, in the order of the table of programs. Where the
// table checks limits they are the same; the others come from the levels its description lists.
constexpr std::array<std::pair<double, double>, kProgramCount> kRanges{{
    {2, 19}, {2, 9}, {2, 9}, {1, 3}, {1, 10}, {2, 9}, {1, 9}, {1, 3}, {1, 10}, {2, 11},
    {1, 3}, {1, 9}, {1, 16}, {1, 4}, {3, 6}, {1, 6}, {0, 17}, {1, 22}, {1, 11}, {2, 19},
}};

// Indexes 0, 1, 2 and 9 get shorter titles written here; every other program keeps the caption
// from the program table.
QString shortTitle(int index) {
    switch (index) {
    case 0: return u("Pomiro (compter)");
    case 1: return u("Pomiro (ordre)");
    case 2: return u("Pomiro (désordre)");
    case 9: return u("Tablino");
    default: return program(index).caption;
    }
}

// A number for a French spreadsheet: decimal comma.
QString csvNumber(double v) { return pim::formatNumber(v).replace(QLatin1Char('.'), QLatin1Char(',')); }

// A text field: quoted when it holds a separator or a quote.
QString csvText(const QString& t) {
    // Only a semicolon, a quote or a newline forces quoting. For example, `Dupont; Jean` becomes
    // `"Dupont; Jean"`, and `a"b` becomes `"a""b"`, because inner quotes are doubled.
    if (!t.contains(QLatin1Char(';')) && !t.contains(QLatin1Char('"')) && !t.contains(QLatin1Char('\n')))
        return t;
    QString q = t;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QByteArray csvBytes(const QStringList& lines) {
    // The lines are joined with CRLF and one more CRLF is appended, so the last line ends like the
    // others; the leading bytes come before all the text.
    return QByteArrayLiteral("\xef\xbb\xbf") + lines.join(QStringLiteral("\r\n")).toUtf8() + QByteArrayLiteral("\r\n");
}

// Takes the vector by value, so sorting it leaves the caller's data alone. An empty list gives 0.
// {5, 1, 3} gives 3, and {4, 1, 3, 2} sorts to 1 2 3 4 and gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

std::pair<double, double> levelRange(int programIndex) {
    // The index is clamped, so -1 reads the first entry and anything past the end reads the last,
    // never outside the table.
    return kRanges[size_t(std::clamp(programIndex, 0, kProgramCount - 1))];
}

QColor levelColor(double level, std::pair<double, double> range) {
    const double span = range.second - range.first;
    // t is the level's place in the range, clamped to 0..1; an empty or reversed range counts as
    // the top. With range (2, 9) and level 5.5, t = 0.5, which gives hue 75, saturation 130 and
    // value 245.
    const double t = span <= 0 ? 1.0 : std::clamp((level - range.first) / span, 0.0, 1.0);
    // From a pale orange (hue 30) to a clear green (hue 120), light enough for black text.
    return QColor::fromHsv(int(std::lround(30 + 90 * t)), int(std::lround(110 + 40 * t)), 245);
}

// Records with zero or negative passages leave their cell empty and take no part in the column
// median.
bool neverPlayed(const pim::EvalRecord& r) { return r.passages <= 0; }

std::pair<QString, QString> classOfFile(const QString& evaluationPath) {
    const QFileInfo info(evaluationPath);
    // completeBaseName drops only the last suffix: "/x/classe.pmd" gives ("/x", "classe"), and
    // "/x/classe.a.b" gives ("/x", "classe.a").
    return {info.absolutePath(), info.completeBaseName()};
}

ClassOverview loadClassOverview(const QString& folder, const QString& baseName) {
    ClassOverview o;
    o.folder = folder;
    o.baseName = baseName;
    const QDir dir(folder);
    std::vector<std::vector<pim::EvalRecord>> read;
    // Columns follow the order of the program table, and a program whose file is absent gets no
    // column at all.
    for (int i = 0; i < kProgramCount; ++i) {
        const QString path = pim::existingCaseVariant(dir.filePath(baseName + program(i).extension));
        if (!QFileInfo::exists(path))
            continue;
        OverviewColumn c;
        c.programIndex = i;
        c.title = shortTitle(i);
        c.path = path;
        const ManagerReadResult r = readManagerEvaluationFile(path);
        // An unreadable file still gets a column, carrying its error text, so the grid and the
        // printouts can mark it.
        if (!r.ok)
            c.error = r.error.isEmpty() ? u("Fichier illisible") : r.error;
        o.columns.push_back(c);
        // An unreadable file adds an empty list, which keeps read[c] lined up with columns[c];
        // such a file adds no pupils and leaves its cells empty.
        read.push_back(r.ok ? r.records : std::vector<pim::EvalRecord>{});
        for (const pim::EvalRecord& rec : read.back())
            if (!o.pupils.contains(rec.name))
                o.pupils << rec.name;
    }
    // One row per pupil, one entry per column, all empty until the loop below fills them.
    o.cells.assign(size_t(o.pupils.size()), std::vector<std::optional<pim::EvalRecord>>(o.columns.size()));
    for (size_t c = 0; c < o.columns.size(); ++c) {
        std::vector<double> levels;
        for (const pim::EvalRecord& rec : read[c]) {
            // indexOf always finds the name here, since every name in read was added to pupils
            // above.
            auto& cell = o.cells[size_t(o.pupils.indexOf(rec.name))][c];
            if (cell || neverPlayed(rec))   // the first record of a name is the one the games find
                continue;
            cell = rec;
            levels.push_back(rec.level);
        }
        // The median is taken over the filled cells only, one level per pupil; a column where
        // nobody has played gets 0.
        o.columns[c].median = median(std::move(levels));
    }
    // The journal path is derived from the same folder and base name as the evaluation files.
    o.journal = pim::readJournal(pim::journalPathForBase(folder, baseName));
    return o;
}

bool ClassOverview::farBehind(int pupil, int column) const {
    const auto& c = cell(pupil, column);
    if (!c)
        return false;
    const auto range = levelRange(columns[size_t(column)].programIndex);
    // The gap is a third of the program's range, but never less than 2. For range (1, 22), the gap
    // is 7, so a median of 10 flags a level of 3 or less. For range (1, 3), the gap is 2.
    const double gap = std::max(2.0, (range.second - range.first) / 3.0);
    return columns[size_t(column)].median - c->level >= gap;
}

// Unreadable columns have only empty cells, so they never add to the count.
int ClassOverview::farBehindCount(int pupil) const {
    int n = 0;
    for (int c = 0; c < int(columns.size()); ++c)
        n += farBehind(pupil, c) ? 1 : 0;
    return n;
}

int ClassOverview::columnOfJournalProgram(const QString& programField) const {
    QString ext;
    // A field such as "pomiro/pmd" gives ".pmd" directly. Otherwise the program's first known
    // extension is used, and a field with no slash and no extensions gives -1.
    if (const qsizetype slash = programField.indexOf(QLatin1Char('/')); slash >= 0)
        ext = QLatin1Char('.') + programField.mid(slash + 1);
    else if (const pim::ProgramInfo& info = pim::programInfo(programField); !info.extensions.isEmpty())
        ext = info.extensions.front();
    if (ext.isEmpty())
        return -1;
    // Extensions are compared without regard to case. A program whose file is absent from the
    // folder has no column and also gives -1.
    for (size_t c = 0; c < columns.size(); ++c)
        if (program(columns[c].programIndex).extension.compare(ext, Qt::CaseInsensitive) == 0)
            return int(c);
    return -1;
}

std::vector<const pim::JournalEntry*> ClassOverview::historyOf(const QString& pupil) const {
    // The result points into journal.entries, so it stays valid only while that list is unchanged.
    std::vector<const pim::JournalEntry*> out;
    for (const pim::JournalEntry& e : journal.entries)
        if (e.pupil == pupil)
            out.push_back(&e);
    // In the order the games were played: computers of a class append to the journal each at its own
    // pace, so the file's order is not always the time order.
    std::stable_sort(out.begin(), out.end(), [](const pim::JournalEntry* a, const pim::JournalEntry* b) {
        return a->when < b->when;
    });
    return out;
}

pim::PrintDocument overviewDocument(const ClassOverview& o, const QDateTime& when) {
    pim::PrintDocument doc(u("Suivi de la classe — %1").arg(o.baseName));
    doc.setLandscape(true);
    doc.setFont(QStringLiteral("DejaVu Sans Mono"), 11, true);
    doc.line(u("Suivi de la classe « %1 »").arg(o.baseName));
    doc.setFont(QStringLiteral("DejaVu Sans Mono"), 8);
    doc.line(QDir::toNativeSeparators(o.folder));
    doc.line(u("Imprimé le %1").arg(frenchDateTime(when)));
    doc.line();
    // A fixed-pitch table: the names, then one cell of kCell characters a program.
    constexpr int kName = 18, kCell = 6;
    const int cols = int(o.columns.size());
    // With kName 18 and kCell 6, program c starts at character 19 + 6c. With 19 columns, "Loin"
    // then sits at 133 and each rule is 137 characters long.
    const auto cellColumn = [&](int c) { return kName + 1 + c * kCell; };
    QList<pim::PrintSegment> head{{1, u("Élève")}};
    for (int c = 0; c < cols; ++c)
        head.push_back({cellColumn(c), o.columns[size_t(c)].title.left(kCell - 1)});
    head.push_back({cellColumn(cols), u("Loin")});
    doc.segments(head);
    doc.line(QString(cellColumn(cols) + 4, QLatin1Char('-')));
    for (int p = 0; p < o.pupils.size(); ++p) {
        QList<pim::PrintSegment> row{{1, o.pupils[p].left(kName - 1)}};
        for (int c = 0; c < cols; ++c) {
            const OverviewColumn& column = o.columns[size_t(c)];
            pim::PrintSegment s{cellColumn(c), QString()};
            // An unreadable column prints a grey "?" for every pupil, even where the pupil may
            // simply not have played.
            if (!column.error.isEmpty()) {
                s.text = QStringLiteral("?");
                s.background = QColor(200, 200, 200);
            } else if (const auto& rec = o.cell(p, c)) {
                const bool behind = o.farBehind(p, c);
                s.text = pim::formatNumber(rec->level) + (behind ? QStringLiteral("!") : QString());
                s.background = levelColor(rec->level, levelRange(column.programIndex));
                if (behind)
                    s.color = QColor(150, 0, 0);
            }
            row.push_back(s);
        }
        const int n = o.farBehindCount(p);
        row.push_back({cellColumn(cols), n ? QString::number(n) : QString()});
        doc.segments(row);
    }
    doc.line(QString(cellColumn(cols) + 4, QLatin1Char('-')));
    doc.line();
    // The legend samples the colour scale with range (0, 1) at 0, 0.5 and 1, so its swatches match
    // the cells whatever the program.
    doc.segments({{1, u("Couleurs :")},
                  {12, u("premier niveau"), {}, levelColor(0, {0, 1})},
                  {28, u("milieu"), {}, levelColor(0.5, {0, 1})},
                  {38, u("dernier niveau"), {}, levelColor(1, {0, 1})},
                  {56, u("case vide : pas encore joué")}});
    doc.line(u("« ! » en rouge : loin derrière la classe dans ce programme ; « Loin » : le nombre de ces programmes."));
    for (const OverviewColumn& column : o.columns)
        if (!column.error.isEmpty())
            doc.line(u("« ? » : %1 : fichier illisible (%2)").arg(column.title, column.error));
    QStringList titles;
    for (const OverviewColumn& column : o.columns)
        titles << column.title;
    doc.line(u("Programmes : ") + titles.join(QStringLiteral(", ")));
    return doc;
}

// Semicolon-separated, matching the decimal comma of csvNumber. An unreadable column writes its
// marker text in every row, and a not-yet-played cell gives an empty field.
QByteArray overviewCsv(const ClassOverview& o) {
    QStringList lines;
    QStringList head{u("Élève")};
    for (const OverviewColumn& c : o.columns)
        head << csvText(c.title);
    lines << head.join(QLatin1Char(';'));
    for (int p = 0; p < o.pupils.size(); ++p) {
        QStringList row{csvText(o.pupils[p])};
        for (int c = 0; c < int(o.columns.size()); ++c)
            row << (!o.columns[size_t(c)].error.isEmpty() ? kUnreadable
                    : o.cell(p, c)                          ? csvNumber(o.cell(p, c)->level)
                                                            : QString());
        lines << row.join(QLatin1Char(';'));
    }
    return csvBytes(lines);
}

QByteArray pupilCsv(const ClassOverview& o, const QString& pupil) {
    QStringList lines;
    lines << u("Élève;%1").arg(csvText(pupil)) << QString();
    lines << u("Programme;Niveau;Score;Passages;Réussites");
    // An unknown pupil gives p = -1, so the program rows stay empty, but the journal rows are
    // still listed by matching the name.
    const int p = int(o.pupils.indexOf(pupil));
    for (int c = 0; c < int(o.columns.size()); ++c) {
        QStringList row{csvText(o.columns[size_t(c)].title)};
        if (!o.columns[size_t(c)].error.isEmpty()) {
            row << kUnreadable << QString() << QString() << QString();
        } else if (p >= 0 && o.cell(p, c)) {
            const pim::EvalRecord& r = *o.cell(p, c);
            row << csvNumber(r.level) << csvNumber(r.score) << csvNumber(r.passages) << csvNumber(r.successes);
        } else {
            row << QString() << QString() << QString() << QString();
        }
        lines << row.join(QLatin1Char(';'));
    }
    lines << QString() << u("Date;Programme;Niveau avant;Niveau après;Score;Résultat");
    for (const pim::JournalEntry* e : o.historyOf(pupil)) {
        // A journal program with no column is printed with its raw field instead of a title.
        const int c = o.columnOfJournalProgram(e->program);
        lines << QStringList{e->when.toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                             csvText(c >= 0 ? o.columns[size_t(c)].title : e->program), csvNumber(e->levelBefore),
                             csvNumber(e->levelAfter), csvNumber(e->score), e->won ? u("gagné") : u("perdu")}
                     .join(QLatin1Char(';'));
    }
    return csvBytes(lines);
}

OverviewModel::OverviewModel(const ClassOverview* overview, QObject* parent)
    : QAbstractTableModel(parent), m_o(overview) {}

int OverviewModel::programColumnCount() const { return int(m_o->columns.size()); }
int OverviewModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_o->pupils.size()); }
// Two more than the programs: the name column first and the far-behind count last.
int OverviewModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : programColumnCount() + 2; }

QVariant OverviewModel::headerData(int section, Qt::Orientation o, int role) const {
    // Only horizontal headers are given; section 0 has a title but no tooltip.
    if (o != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        if (section == 0)
            return u("Élève");
        if (section == programColumnCount() + 1)
            return u("Retards");
        return m_o->columns[size_t(section - 1)].title;
    }
    if (role == Qt::ToolTipRole) {
        if (section == programColumnCount() + 1)
            return u("Nombre de programmes où l'élève est loin derrière la classe");
        if (section > 0) {
            const OverviewColumn& c = m_o->columns[size_t(section - 1)];
            const auto r = levelRange(c.programIndex);
            QString t = u("%1\nNiveaux de %2 à %3").arg(program(c.programIndex).sheetTitle, pim::formatNumber(r.first),
                                                       pim::formatNumber(r.second));
            if (!c.error.isEmpty())
                t += u("\nFichier illisible : ") + c.error;
            return t;
        }
    }
    return {};
}

QVariant OverviewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const int p = index.row();
    const int col = index.column();
    if (col == 0) {
        if (role == Qt::DisplayRole || role == kSortRole)
            return role == kSortRole ? QVariant(m_o->pupils[p].toLower()) : QVariant(m_o->pupils[p]);
        return {};
    }
    if (col == programColumnCount() + 1) {
        const int n = m_o->farBehindCount(p);
        if (role == Qt::DisplayRole)
            return n ? QVariant(n) : QVariant();
        if (role == kSortRole)
            return n;
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role == Qt::ForegroundRole && n)
            return QColor(Qt::darkRed);
        return {};
    }
    // Program columns sit one to the right of their index in columns, after the name column.
    const int c = col - 1;
    const auto& cell = m_o->cell(p, c);
    const OverviewColumn& column = m_o->columns[size_t(c)];
    // The error check comes before the cell is looked at. For such a column the sort role and
    // kFarBehindRole return nothing.
    if (!column.error.isEmpty()) {
        // An unreadable file: every cell of its column says so, never "not yet played".
        switch (role) {
        case Qt::DisplayRole: return QStringLiteral("?");
        case Qt::BackgroundRole: return QColor(200, 200, 200);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::ToolTipRole: return u("%1 : fichier illisible\n%2").arg(column.title, column.error);
        default: return {};
        }
    }
    // Computed once and shared by the colour, font, flag and tooltip roles below.
    const bool behind = m_o->farBehind(p, c);
    switch (role) {
    case Qt::DisplayRole:
        return cell ? QVariant(pim::formatNumber(cell->level)) : QVariant();
    case kSortRole:
        // An empty cell gives an invalid QVariant, not 0, so it is not mistaken for level 0.
        return cell ? QVariant(cell->level) : QVariant();
    case kFarBehindRole:
        return behind;
    case Qt::BackgroundRole:
        return cell ? QVariant(levelColor(cell->level, levelRange(column.programIndex))) : QVariant();
    case Qt::ForegroundRole:
        return behind ? QVariant(QColor(Qt::darkRed)) : QVariant();
    case Qt::FontRole:
        if (behind) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ToolTipRole: {
        if (!cell)
            return u("%1 — %2 : pas encore joué").arg(m_o->pupils[p], column.title);
        const auto r = levelRange(column.programIndex);
        QString t = u("%1 — %2\nNiveau %3 (de %4 à %5)\nPassages : %6\nRéussites : %7")
                        .arg(m_o->pupils[p], column.title, pim::formatNumber(cell->level), pim::formatNumber(r.first),
                             pim::formatNumber(r.second), pim::formatNumber(cell->passages),
                             pim::formatNumber(cell->successes));
        if (behind)
            t += u("\nLoin derrière la classe (niveau médian %1)").arg(pim::formatNumber(column.median));
        return t;
    }
    default:
        return {};
    }
}

}  // namespace suivelo
