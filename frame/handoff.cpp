/*
 * Builds and reads the ten-value hand-off line for the reward program, and composes results-sheet
 * lines on a print document. handOffLine makes each text storable before formatRecord.
 * WriteHandOff saves the line to handOffPath, then starts the program. readHandOff reverses the
 * format by position and refuses any line that does not have exactly ten well-formed values. Each
 * ResultsSheet method appends lines to the referenced document and returns the sheet, so calls
 * chain; the column list given at construction places the header date and the row cells.
 */
#include "handoff.h"

#include "appstate.h"
#include "evaluation_files.h"
#include "tracking.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace pim {

namespace {

// The text with every character the hand-off line cannot hold replaced.
QString storableText(const QString& text) {
    QString out;
    out.reserve(text.size());
    // Walking code points, a character outside the BMP (a surrogate pair) becomes a single '?'
    // rather than two.
    for (uint c : text.toUcs4()) {
        if (c == '"') {
            out += QLatin1Char('\'');
            continue;
        }
        // Line breaks and NUL would end or break the single CR LF line, so they are replaced even
        // though the code page holds them.
        const bool lineBreakOrNul = c == '\r' || c == '\n' || c == 0;
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        // A character is kept only when toCp1252 accepts it on its own: 'é' stays, while a Greek
        // letter becomes '?'.
        if (lineBreakOrNul || c > 0xFFFF || !toCp1252(one))
            out += QLatin1Char('?');
        else
            out += one;
    }
    return out;
}

template <typename T>
FileValue optionalNumber(const std::optional<T>& v) {
    // An unset optional becomes an empty value, which readHandOff turns back into an unset field.
    return v ? FileValue::number_(double(*v)) : FileValue::empty();
}

}  // namespace

QByteArray handOffLine(const HandOff& h) {
    // The position of each value is the format: readHandOff takes them back by index, 0 to 9.
    const std::vector<FileValue> values = {
        FileValue::text_(storableText(h.name)),
        FileValue::text_(storableText(h.subject)),
        FileValue::text_(storableText(h.game)),
        FileValue::text_(storableText(h.objective)),
        FileValue::text_(storableText(h.task)),
        h.level ? FileValue::text_(storableText(*h.level)) : FileValue::empty(),
        optionalNumber(h.printerOption),
        optionalNumber(h.trackingOption),
        optionalNumber(h.passages),
        optionalNumber(h.successes),
    };
    // Every text was made storable above, so the line is always produced.
    return formatRecord(values).value_or(QByteArray("\r\n"));
}

QString handOffPath() {
    const QString dir = app().installDir;
    const QFileInfo info(dir);
    // Falls back to the user folder when installDir is empty, is not a folder, or is not writable.
    if (!dir.isEmpty() && info.isDir() && info.isWritable())
        return dir + QStringLiteral("/pim.ini");
    return userPimeloFolder() + QStringLiteral("/pim.ini");
}

bool WriteHandOff(const HandOff& h) {
    // The program is started only when the save succeeded.
    bool ok = saveFileAtomically(handOffPath(), handOffLine(h));
    if (ok)
        ok = services().programs->start(app().installDir, QStringLiteral("felicio.exe"), WindowMode::Maximized);
    if (!ok) {
        // The message depends only on the program's configured failure kind, not on which of the
        // two steps failed.
        const QString text = app().program.handoffFailure == HandOffFailure::RewardMissing
                                 ? QStringLiteral("Fichier récompense introuvable")
                                 : QStringLiteral("L'enregistrement n'a pu s'effectuer");
        messageBox(text, QStringLiteral("Erreur"));
    }
    return ok;
}

std::optional<HandOff> readHandOff(const QString& path) {
    const auto bytes = readSmallFile(path);
    // A NUL byte anywhere marks the file as damaged; handOffLine never writes one.
    if (!bytes || bytes->contains('\0'))
        return std::nullopt;
    ValueReader reader(fromCp1252(*bytes));
    std::vector<FileValue> v;
    // The loop can collect an eleventh value, which is enough to reject a line with extra values
    // without reading all of it.
    while (!reader.atEnd() && v.size() <= 10) {
        v.push_back(reader.next());
        // A single malformed value rejects the whole line.
        if (reader.malformed())
            return std::nullopt;
    }
    if (v.size() != 10)
        return std::nullopt;
    auto number = [](const FileValue& f, double* out) {
        // Text and magnitudes above 1e9 are refused, which keeps the later int conversion in
        // range. Empty values are filtered out before this lambda is called.
        if (f.kind == FileValue::Text || std::abs(f.toNumber()) > 1e9)
            return false;
        *out = f.toNumber();
        return true;
    };
    HandOff h;
    h.name = v[0].text;
    h.subject = v[1].text;
    h.game = v[2].text;
    h.objective = v[3].text;
    h.task = v[4].text;
    // An empty sixth value leaves level unset, matching how handOffLine writes an unset level.
    if (v[5].kind != FileValue::Empty)
        h.level = v[5].text;
    // The printer and tracking flags may be left empty by programs that have no such setting.
    double x = 0;
    for (int i = 6; i < 8; ++i) {
        std::optional<int>& flag = i == 6 ? h.printerOption : h.trackingOption;
        // HandOff defaults both flags to 0, so the reset is needed for an empty value to read back
        // as unset rather than 0.
        flag.reset();
        if (v[size_t(i)].kind == FileValue::Empty)
            continue;
        if (!number(v[size_t(i)], &x))
            return std::nullopt;
        // int(x) truncates toward zero, so 6.9 gives 6.
        flag = int(x);
    }
    // Passages and successes keep their double value; an empty value leaves them unset.
    for (int i = 8; i < 10; ++i) {
        if (v[size_t(i)].kind == FileValue::Empty)
            continue;
        if (!number(v[size_t(i)], &x))
            return std::nullopt;
        (i == 8 ? h.passages : h.successes) = x;
    }
    return h;
}

// ---- Results sheet ----

ResultsSheet::ResultsSheet(PrintDocument& doc, QList<int> columns) : m_doc(doc), m_columns(std::move(columns)) {}

ResultsSheet& ResultsSheet::header(const QString& firstName, const QDate& date, const QString& family) {
    m_doc.setFont(family, 12);
    m_doc.line();
    // Example: with the default columns {1, 15, 29} the date goes at column 29. A sheet with fewer
    // than three columns still places it at 29.
    const int dateColumn = m_columns.size() >= 3 ? m_columns[2] : 29;
    m_doc.segments({PrintSegment{1, firstName}, PrintSegment{dateColumn, dateText(date)}});
    return *this;
}

ResultsSheet& ResultsSheet::blank(int count) {
    // A count of zero or less adds nothing.
    for (int i = 0; i < count; ++i)
        m_doc.line();
    return *this;
}

ResultsSheet& ResultsSheet::line(const QString& text) {
    m_doc.line(text);
    return *this;
}

ResultsSheet& ResultsSheet::tracking(double passages, double successes) {
    m_doc.line(QStringLiteral("Nombre de passages à ce jeu : ") + formatNumber(passages));
    m_doc.line(QStringLiteral("Nombre de réussites à ce jeu: ") + formatNumber(successes));
    return *this;
}

ResultsSheet& ResultsSheet::tracking(const SheetPupil& pupil) {
    // Both figures must be present; a pupil with only one of them prints neither line.
    if (pupil.passages && pupil.successes)
        tracking(*pupil.passages, *pupil.successes);
    return *this;
}

SheetPupil SheetPupil::current() {
    SheetPupil p;
    p.name = app().pupilName;
    p.when = QDateTime::currentDateTime();
    // Without a tracked record both figures stay unset, so tracking(pupil) later prints nothing.
    if (const EvalRecord* rec = trackedRecord()) {
        p.passages = rec->passages;
        p.successes = rec->successes;
    }
    return p;
}

QString SheetPupil::date(const QString& format) const {
    // An invalid when, as in a default SheetPupil, falls back to the date at the moment of the
    // call.
    return (when.isValid() ? when.date() : QDate::currentDate()).toString(format);
}

QDate SheetPupil::day() const { return when.isValid() ? when.date() : QDate::currentDate(); }

QString SheetPupil::time() const {
    // Like date, it uses the current clock when when is invalid.
    return (when.isValid() ? when.time() : QTime::currentTime()).toString(QStringLiteral("HH:mm:ss"));
}

ResultsSheet& ResultsSheet::separator() {
    m_doc.line(separatorText());
    return *this;
}

ResultsSheet& ResultsSheet::row(const QStringList& cells) {
    QList<PrintSegment> segs;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        // Cells beyond the last column follow the previous one.
        const int column = i < m_columns.size() ? m_columns[i] : 0;
        // Example: with three columns, a fourth cell gets column 0.
        segs.push_back(PrintSegment{column, cells[i]});
    }
    m_doc.segments(segs);
    return *this;
}

ResultsSheet& ResultsSheet::tableHeader(const QStringList& titles, const QStringList& secondLine) {
    separator();
    row(titles);
    if (!secondLine.isEmpty())
        row(secondLine);
    // Returning the closing separator's result lets the whole header chain like any other call.
    return separator();
}

ResultsSheet& ResultsSheet::tableRow(const QStringList& cells) {
    row(cells);
    return separator();
}

ResultsSheet& ResultsSheet::score(int score, int rounds) {
    m_doc.line(scoreText(score, rounds));
    return *this;
}

ResultsSheet& ResultsSheet::bar(int score, int rounds) {
    // Bounded so that a wrong count never fills a page with one line.
    const int r = std::clamp(rounds, 0, 200);
    const int s = std::clamp(score, 0, 200);
    const QString hyphens(r, QLatin1Char('-'));
    m_doc.line(hyphens);
    m_doc.line(QString(s, QLatin1Char('*')));
    m_doc.line(hyphens);
    return *this;
}

QString ResultsSheet::dateText(const QDate& date) {
    return date.toString(QStringLiteral("dd MM yyyy"));
}

QString ResultsSheet::scoreText(int score, int rounds) {
    // The score is not checked against rounds; both appear as given.
    return QStringLiteral("Tu as réussi %1 fois sur %2.").arg(score).arg(rounds);
}

bool PrintResultsSheet(const PrintDocument& doc) {
    return services().printer->print(doc);
}

}  // namespace pim
