/*
 * Reads and writes the suite's comma-separated class files: evaluation files with five values per
 * pupil, and pupil lists with one name per value. Bytes are decoded as UTF-8 when they start with
 * a byte-order mark and as Windows-1252 otherwise. Names are written back as quoted Windows-1252
 * text and numbers in their shortest fixed notation. ValueReader walks the text one value at a
 * time, remembering whether a comma still promises a value, and the parsers turn its values into
 * records or names, stopping at the first damaged one with a French message that names the line.
 * Every write goes through saveFileAtomically.
 */
#include "evaluation_files.h"

#include "programs.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace pim {

namespace {

// Bytes 0x80 to 0x9F of Windows-1252. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the control characters of the same value, as Windows itself does, so that every
// byte of a file reads and writes back unchanged.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a UTF-16 unit in Windows-1252, or -1.
int cp1252Byte(char16_t c) {
    // Bytes below 0x80 and from 0xA0 to 0xFF have the same code in both encodings; only the 32
    // bytes in between go through the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    // A linear search of the table. A unit not found there has no byte in this code page and gives
    // -1.
    for (int i = 0; i < 32; ++i)
        if (kHighTable[size_t(i)] == c)
            return 0x80 + i;
    return -1;
}

// Largest file the readers accept: a class file holds a few kilobytes at most.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// A number as the old files write it: optional sign, digits with an optional decimal point, an optional
// exponent. Anything else ("12a", "1,5", "inf") is text.
bool parseNumber(QStringView s, double* out) {
    // Example: "-1.5e3" reads a sign, digits, a point, digits and an exponent, and ends exactly at
    // the string's end, so it is a number. "." has no digit and "1e" has no exponent digit, so
    // both are text.
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') { ++i; ++digits; }
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') { ++i; ++digits; }
    }
    if (digits == 0)
        return false;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
            ++i;
        int expDigits = 0;
        while (i < n && s[i].unicode() >= '0' && s[i].unicode() <= '9') { ++i; ++expDigits; }
        if (expDigits == 0)
            return false;
    }
    // Trailing characters make the whole value text rather than a number cut short.
    if (i != n)
        return false;
    bool ok = false;
    const double v = s.toDouble(&ok);
    // A value too large for a double is refused here, so it is read as text and never as infinity.
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}

QString nativeName(const QString& path) { return QDir::toNativeSeparators(path); }

// A name still holding a dialog's pattern ("*.grb") is never opened or created, though it is a legal
// file name off Windows.
bool isPattern(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

QString describeChar(char32_t c) {
    // Control characters would not show in a message, so they are named by their code, for example
    // "U+0009".
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return QString::fromUcs4(&c, 1);
}

}  // namespace

// ---- Windows-1252 ----

QString fromCp1252(const QByteArray& bytes) {
    // One UTF-16 unit per byte, so the output has the input's length and cp1252Byte maps every
    // unit back to its byte.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uchar(bytes[i]);
        d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHighTable[b - 0x80]) : QChar(b);
    }
    return out;
}

// Works one UTF-16 unit at a time. Any unit outside the code page, including each half of a
// surrogate pair, makes the whole conversion fail.
std::optional<QByteArray> toCp1252(const QString& text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = cp1252Byte(text[i].unicode());
        if (b < 0)
            return std::nullopt;
        out[i] = char(b);
    }
    return out;
}

QString decodeFileText(const QByteArray& bytes) {
    // A UTF-8 byte-order mark selects UTF-8 and is dropped. Anything else is read as Windows-1252,
    // which accepts every byte.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    return fromCp1252(bytes);
}

// ---- Values ----

QString formatNumber(double v) {
    // Zero, negative zero, NaN and the infinities are all written as "0". Otherwise 2.5 is written
    // "2.5" and 1e20 is written out in full digits, never with an exponent.
    if (!std::isfinite(v) || v == 0)
        return QStringLiteral("0");
    // Fixed notation with the fewest digits that read back as the same number.
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

FileValue FileValue::number_(double n) { return {Number, formatNumber(n), n}; }

QString unstorableReason(const QString& name) {
    // Works on code points, so a character outside the BMP is reported as one character and not as
    // two surrogate halves.
    const QList<uint> points = name.toUcs4();
    for (uint c : points) {
        if (c == '"')
            return QStringLiteral("Un prénom ne peut pas contenir de guillemet (\"). "
                                  "Utilisez une apostrophe à la place.");
        if (c == '\r' || c == '\n')
            return QStringLiteral("Un prénom ne peut pas contenir de retour à la ligne.");
        if (c == 0)
            return QStringLiteral("Un prénom ne peut pas contenir de caractère nul.");
        // A code point above 0xFFFF or outside Windows-1252 is refused, so any name accepted here
        // also converts in toCp1252.
        if (c > 0xFFFF || cp1252Byte(char16_t(c)) < 0)
            return QStringLiteral("Le caractère « %1 » ne peut pas être enregistré dans ce fichier : "
                                  "seules les lettres de l'alphabet latin, accentuées ou non, et les "
                                  "signes courants sont acceptés.").arg(describeChar(char32_t(c)));
    }
    return {};
}

std::optional<QByteArray> formatRecord(const std::vector<FileValue>& values) {
    QByteArray out;
    bool first = true;
    // Values are joined by commas, and an empty value adds nothing between them. For example, text
    // Anna, number 3 and an empty value give "Anna",3, followed by CR LF.
    for (const FileValue& v : values) {
        if (!first)
            out += ',';
        first = false;
        switch (v.kind) {
        case FileValue::Empty:
            break;
        case FileValue::Number:
            // toLatin1 is enough, because formatNumber gives only digits, a minus sign and a
            // point.
            out += formatNumber(v.number).toLatin1();
            break;
        case FileValue::Text: {
            // The same check as in the writers, repeated so that a call from anywhere refuses
            // quotes and line breaks, which would break the quoting.
            if (!unstorableReason(v.text).isEmpty())
                return std::nullopt;
            const auto bytes = toCp1252(v.text);
            if (!bytes)
                return std::nullopt;
            out += '"';
            out += *bytes;
            out += '"';
            break;
        }
        }
    }
    out += "\r\n";
    return out;
}

// ---- Reading values ----

ValueReader::ValueReader(QString text) : m_text(std::move(text)) {
    // A NUL anywhere marks the text as damaged before any value is read.
    m_malformed = m_text.contains(QChar(0));
}

void ValueReader::skipSpaces() {
    while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
        ++m_pos;
}

void ValueReader::skipBlankLines() {
    while (m_pos < m_text.size() && (isBlank(m_text[m_pos]) || isLineEnd(m_text[m_pos])))
        ++m_pos;
}

// After a comma a value is still owed, so the reader is not at its end even when nothing but
// blanks follows.
bool ValueReader::atEnd() {
    if (m_pending)
        return false;
    skipBlankLines();
    return m_pos >= m_text.size();
}

// Returns one value and leaves the position after its separator. m_pending records whether that
// separator was a comma, which decides whether the next call skips only blanks or whole blank
// lines.
FileValue ValueReader::next() {
    // At the start of a line, blank lines are passed over; after a comma a value follows on the same line.
    if (m_pending)
        skipSpaces();
    else
        skipBlankLines();
    m_pending = false;
    // m_cut only describes the value being read now; it is cleared for each new value.
    m_cut = false;
    const qsizetype n = m_text.size();
    if (m_pos >= n)
        return FileValue::empty();

    FileValue value;
    if (m_text[m_pos] == QLatin1Char('"')) {
        // The closing quote is looked for on this line only: a quote left open never swallows the
        // lines of the next pupils.
        qsizetype close = m_pos + 1;
        while (close < n && m_text[close] != QLatin1Char('"') && !isLineEnd(m_text[close]))
            ++close;
        // No closing quote before the line end or the text end: the text read so far becomes the
        // value and the reader is marked malformed.
        if (close >= n || m_text[close] != QLatin1Char('"')) {
            m_malformed = true;
            value = FileValue::text_(m_text.mid(m_pos + 1, close - m_pos - 1));
            m_pos = close;
            // The line end closes the line, as after any value.
            if (m_pos < n && m_text[m_pos] == QLatin1Char('\r'))
                ++m_pos;
            if (m_pos < n && m_text[m_pos] == QLatin1Char('\n'))
                ++m_pos;
            return value;
        }
        value = FileValue::text_(m_text.mid(m_pos + 1, close - m_pos - 1));
        m_pos = close + 1;
        // Whatever stands between the closing quote and the separator is ignored, as the old reader did.
        while (m_pos < n && m_text[m_pos] != QLatin1Char(',') && !isLineEnd(m_text[m_pos])) {
            // Non-blank text after the closing quote sets m_cut. For example, "Ann"a",3 gives the
            // name Ann, and the parser reports it as cut.
            m_cut = m_cut || !isBlank(m_text[m_pos]);
            ++m_pos;
        }
    } else {
        const qsizetype start = m_pos;
        while (m_pos < n && m_text[m_pos] != QLatin1Char(',') && !isLineEnd(m_text[m_pos]))
            ++m_pos;
        qsizetype end = m_pos;
        // Trailing blanks are trimmed here and leading ones were skipped before, so " 12 " reads
        // as 12.
        while (end > start && isBlank(m_text[end - 1]))
            --end;
        const QStringView raw = QStringView(m_text).mid(start, end - start);
        double number = 0;
        // An unquoted empty field is Empty, unlike a quoted "", which is Text.
        if (raw.isEmpty())
            value = FileValue::empty();
        else if (parseNumber(raw, &number))
            value = {FileValue::Number, raw.toString(), number};
        else
            value = FileValue::text_(raw.toString());
    }

    // The separator: a comma announces one more value; a line end closes the line.
    if (m_pos < n) {
        // A comma at the very end of the text still sets m_pending, so the next call returns an
        // Empty value rather than reporting the end.
        if (m_text[m_pos] == QLatin1Char(',')) {
            ++m_pos;
            m_pending = true;
        } else if (m_text[m_pos] == QLatin1Char('\r')) {
            ++m_pos;
            if (m_pos < n && m_text[m_pos] == QLatin1Char('\n'))
                ++m_pos;
        } else if (m_text[m_pos] == QLatin1Char('\n')) {
            ++m_pos;
        }
    }
    return value;
}

int ValueReader::lineAt(qsizetype position) const {
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    const QStringView before = QStringView(m_text).left(position);
    int line = 1 + int(before.count(QLatin1Char('\n')));
    // Lines ended by a CR alone count too.
    for (qsizetype i = 0; i < before.size(); ++i)
        if (before[i] == QLatin1Char('\r') && (i + 1 >= m_text.size() || m_text[i + 1] != QLatin1Char('\n')))
            ++line;
    return line;
}

// ---- Extensions ----

QString forceExtension(const QString& path, const QString& ext, bool fileNameOnly) {
    // An empty extension leaves the path unchanged.
    if (ext.isEmpty())
        return path;
    qsizetype from = 0;
    if (fileNameOnly) {
        // With fileNameOnly, the extension and the first dot are looked for only after the last
        // slash or backslash, so a dot in a folder name is ignored.
        const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
        from = slash + 1;
    }
    const QStringView part = QStringView(path).mid(from);
    // If the extension appears anywhere in the searched part (the test is case-sensitive), the
    // path is returned unchanged.
    if (part.contains(ext))
        return path;
    const qsizetype dot = part.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return path + ext;
    // Overwrite from the first dot without making the path longer.
    const qsizetype at = from + dot;
    // Example: "classe.txt" with ".grb" gives count 4 and becomes "classe.grb". "cp.c" gives count
    // 2 and becomes "cp.g".
    const qsizetype count = std::min(ext.size(), path.size() - at);
    QString out = path;
    out.replace(at, count, ext.left(count));
    return out;
}

// Looks in the folder for a file whose name differs only in the case of its extension; for a
// missing "cp.grb", an existing "cp.GRB" is returned. The part before the last dot must match
// exactly.
QString existingCaseVariant(const QString& path) {
    const QFileInfo info(path);
    // An empty path or an existing one is returned as it is, and so is any path for which no
    // variant is found.
    if (path.isEmpty() || info.exists())
        return path;
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return path;
    const QStringView base = QStringView(name).left(dot);
    const QStringView ext = QStringView(name).mid(dot);
    const QDir dir = info.dir();
    if (!dir.exists())
        return path;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& e : entries) {
        if (e.size() == name.size() && QStringView(e).left(dot) == base
            && QStringView(e).mid(dot).compare(ext, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    }
    return path;
}

// ---- Files ----

std::optional<QByteArray> readSmallFile(const QString& path, QString* error) {
    auto fail = [&](const QString& reason) -> std::optional<QByteArray> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    // Each failure returns nullopt and writes a French reason to error when one is given.
    if (path.isEmpty())
        return fail(QStringLiteral("Aucun fichier n'a été choisi."));
    const QFileInfo info(path);
    // A name holding * or ? counts as not found, even if such a file exists.
    if (!info.exists() || isPattern(path))
        return fail(QStringLiteral("Le fichier « %1 » est introuvable.").arg(nativeName(path)));
    if (info.isDir())
        return fail(QStringLiteral("« %1 » est un dossier, pas un fichier.").arg(nativeName(path)));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(nativeName(path)));
    // The size is checked before reading and again on the bytes read, up to one byte past the
    // limit, so a file that grows during the read is still refused.
    if (f.size() > kMaxFileSize)
        return fail(QStringLiteral("Le fichier « %1 » est beaucoup trop gros pour être un fichier d'élèves.")
                        .arg(nativeName(path)));
    QByteArray bytes = f.read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        return fail(QStringLiteral("Le fichier « %1 » est beaucoup trop gros pour être un fichier d'élèves.")
                        .arg(nativeName(path)));
    // A read error after a partial read still fails, so no truncated content is returned.
    if (f.error() != QFileDevice::NoError)
        return fail(QStringLiteral("Le fichier « %1 » ne peut pas être lu.").arg(nativeName(path)));
    return bytes;
}

// Finds, among the records now on disk, the one that was at index in an earlier read. It matches
// by name: the rank-th record with that name, where rank counts same-name records before it in the
// earlier read. Example: with Anna, Bruno, Anna read and index 2, rank is 1, so the second Anna on
// disk is chosen.
int findRecordAgain(const std::vector<EvalRecord>& disk, const std::vector<EvalRecord>& read, size_t index) {
    if (index >= read.size())
        return -1;
    const EvalRecord& then = read[index];
    int rank = 0;
    for (size_t i = 0; i < index; ++i)
        rank += read[i].name == then.name ? 1 : 0;
    for (size_t i = 0; i < disk.size(); ++i)
        if (disk[i].name == then.name && rank-- == 0)
            return int(i);
    // When the name is no longer on disk, the record at the same index is taken only if its values
    // and empty-field marks are unchanged and its name was absent from the earlier read; otherwise
    // the result is -1.
    if (index >= disk.size())
        return -1;
    const EvalRecord& now = disk[index];
    if (now.level != then.level || now.score != then.score || now.passages != then.passages ||
        now.successes != then.successes || now.emptyFields != then.emptyFields)
        return -1;
    for (const EvalRecord& r : read)
        if (r.name == now.name)
            return -1;
    return int(index);
}

EvalReadResult parseEvaluationFile(const QByteArray& bytes, int maxRecords) {
    EvalReadResult result;
    // A NUL byte means binary data. It is checked on the bytes, before decoding.
    if (bytes.contains('\0')) {
        result.error = QStringLiteral("Ce fichier n'est pas un fichier d'évaluation : il contient des données "
                                      "binaires.");
        return result;
    }
    // Fields are counted, not lines: a record whose five values are spread over several lines
    // still reads.
    ValueReader reader(decodeFileText(bytes));
    while (!reader.atEnd()) {
        // Checked before each new record, so exactly maxRecords records are accepted and one more
        // is an error.
        if (int(result.records.size()) >= maxRecords) {
            result.error = QStringLiteral("Ce fichier contient plus de %1 élèves : il ne peut pas être utilisé "
                                          "par cette activité.").arg(maxRecords);
            return result;
        }
        EvalRecord record;
        const int number = int(result.records.size()) + 1;
        for (int field = 0; field < 5; ++field) {
            // From the second value on, reaching the end means the last record is short.
            if (field > 0 && reader.atEnd()) {
                result.error = QStringLiteral("Ce fichier est incomplet : l'élève n° %1 (ligne %2) n'a pas ses "
                                              "cinq valeurs.").arg(number).arg(reader.lineAt(reader.position()));
                return result;
            }
            // The start position is kept so that errors give the line where the value began, not
            // where the reader stopped.
            const qsizetype at = reader.position();
            const FileValue v = reader.next();
            // malformed stays set once it is raised, so it is tested after every value and the
            // first damage stops the parse.
            if (reader.malformed()) {
                result.error = QStringLiteral("Ce fichier est endommagé : un guillemet ouvert ligne %1 n'est "
                                              "jamais refermé.").arg(reader.lineAt(at));
                return result;
            }
            if (field == 0) {
                record.name = v.text;
                // The name is taken from the value's text whatever its kind. A cut name is only
                // reported in cutNames; it does not stop the parse.
                if (reader.lastValueCut())
                    result.cutNames << QStringLiteral("Ligne %1 : le prénom est lu « %2 », coupé au guillemet qu'il "
                                                      "contient.").arg(reader.lineAt(at)).arg(v.text);
                continue;
            }
            if (v.kind == FileValue::Text) {
                result.error = QStringLiteral("Ce fichier est endommagé : la valeur « %1 » de l'élève n° %2 "
                                              "(ligne %3) devrait être un nombre.")
                                   .arg(v.text.left(40)).arg(number).arg(reader.lineAt(at));
                return result;
            }
            const double x = v.toNumber();
            // An empty field sets bit field − 1 of emptyFields (0 for the level up to 3 for
            // successes), so writeEvaluationFile writes it back empty while its value is still 0.
            if (v.kind == FileValue::Empty)
                record.emptyFields |= (1u << (field - 1));
            switch (field) {
            case 1: record.level = x; break;
            case 2: record.score = x; break;
            case 3: record.passages = x; break;
            default: record.successes = x; break;
            }
        }
        result.records.push_back(std::move(record));
    }
    // ok is set only after every record has been read; each early return leaves it false with an
    // error.
    result.ok = true;
    return result;
}

EvalReadResult readEvaluationFile(const QString& path, int maxRecords) {
    QString error;
    const auto bytes = readSmallFile(path, &error);
    if (!bytes) {
        EvalReadResult result;
        result.error = error;
        return result;
    }
    // File errors and parse errors both end up in the result's error text, so callers check one
    // field.
    return parseEvaluationFile(*bytes, maxRecords);
}

bool writeEvaluationFile(const QString& path, const std::vector<EvalRecord>& records, QString* error) {
    QByteArray bytes;
    for (const EvalRecord& r : records) {
        // Each name is checked before it is formatted, and the first bad name stops everything
        // before saveFileAtomically, so the file stays untouched.
        const QString reason = unstorableReason(r.name);
        if (!reason.isEmpty()) {
            if (error)
                *error = QStringLiteral("Le prénom « %1 » ne peut pas être enregistré. %2").arg(r.name, reason);
            return false;
        }
        auto value = [&](double v, unsigned bit) {
            // A field marked empty stays empty only while its value is 0; once a value is set, it
            // is written as a number.
            return (r.emptyFields & bit) && v == 0 ? FileValue::empty() : FileValue::number_(v);
        };
        const auto line = formatRecord({FileValue::text_(r.name), value(r.level, EvalRecord::Level),
                                        value(r.score, EvalRecord::Score), value(r.passages, EvalRecord::Passages),
                                        value(r.successes, EvalRecord::Successes)});
        if (!line) {
            if (error)
                *error = QStringLiteral("Le prénom « %1 » ne peut pas être enregistré.").arg(r.name);
            return false;
        }
        bytes += *line;
    }
    return saveFileAtomically(path, bytes, error);
}

std::optional<QStringList> parsePupilList(const QByteArray& bytes, QString* error) {
    if (bytes.contains('\0')) {
        if (error)
            *error = QStringLiteral("Ce fichier n'est pas une liste d'élèves : il contient des données binaires.");
        return std::nullopt;
    }
    ValueReader reader(decodeFileText(bytes));
    QStringList names;
    while (!reader.atEnd()) {
        const qsizetype at = reader.position();
        const FileValue v = reader.next();
        if (reader.malformed()) {
            if (error)
                *error = QStringLiteral("Cette liste d'élèves est endommagée : un guillemet ouvert ligne %1 "
                                        "n'est jamais refermé.").arg(reader.lineAt(at));
            return std::nullopt;
        }
        // Empty values and quoted empty names are dropped. Every other value, numbers included,
        // becomes a name from its text.
        if (v.kind != FileValue::Empty && !v.text.isEmpty())
            names << v.text;
    }
    return names;
}

std::optional<QStringList> readPupilList(const QString& path, QString* error) {
    const auto bytes = readSmallFile(path, error);
    if (!bytes)
        return std::nullopt;
    return parsePupilList(*bytes, error);
}

bool writePupilList(const QString& path, const QStringList& names, QString* error) {
    QByteArray bytes;
    for (const QString& name : names) {
        // Empty names are skipped. The first unstorable name stops the write with its reason, and
        // nothing is saved.
        if (name.isEmpty())
            continue;
        const QString reason = unstorableReason(name);
        const auto line = reason.isEmpty() ? formatRecord({FileValue::text_(name)}) : std::nullopt;
        if (!line) {
            if (error)
                *error = QStringLiteral("Le prénom « %1 » ne peut pas être enregistré. %2").arg(name, reason);
            return false;
        }
        bytes += *line;
    }
    // The list is written as one quoted name per line, through the same atomic save as the
    // evaluation files.
    return saveFileAtomically(path, bytes, error);
}

// ---- Saving ----

namespace {

QString failedWriteText(const QString& path, const QString& why) {
    return QStringLiteral("L'écriture du fichier « %1 » a échoué : %2 L'ancien fichier est conservé.")
        .arg(nativeName(path), why);
}

QString protectedText(const QString& path) {
    return QStringLiteral("Le fichier « %1 » ne peut pas être écrit : le dossier ou le disque est protégé en "
                          "écriture.").arg(nativeName(path));
}

#ifdef Q_OS_UNIX
// Why a system call failed, in plain French.
QString errnoReason(int err) {
    // Unknown codes are shown by number in the message.
    switch (err) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("le disque est plein.");
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("le dossier ou le disque est protégé en écriture.");
    case EIO:
    case ENODEV:
    case ENXIO:
    case ENOENT:
    case ESTALE:
        return QStringLiteral("le disque a été retiré ou ne répond plus.");
    default:
        return QStringLiteral("le système a refusé l'écriture (erreur %1).").arg(err);
    }
}

// Writes every byte at the file's current offset; false with errno set on failure (a short write is a
// failure: the next write gives the reason).
bool writeEvery(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // write may store fewer bytes than asked for. The loop carries on from where it stopped
        // and retries after EINTR.
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            // A write of zero bytes is treated as a full disk, so errno still gives a reason.
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Writes the file in place after keeping a copy of it in the user's Pimelo folder; the old contents are
// put back when the write fails.
bool saveInPlace(const QString& path, const QByteArray& bytes, QString* why) {
    // Order matters: the old bytes are read and saved as a backup first, so a failed write can put
    // them back, and if that also fails the copy remains.
    QString readError;
    const auto old = readSmallFile(path, &readError);
    if (!old) {
        *why = readError;
        return false;
    }
    const QString backup = inPlaceBackupPath(path);
    QString backupError;
    // Without a backup the file is not opened at all.
    if (!QDir().mkpath(QFileInfo(backup).path()) || !saveFileAtomically(backup, *old, &backupError)) {
        *why = QStringLiteral("Le dossier de « %1 » est protégé en écriture, et aucune copie de sécurité du "
                              "fichier n'a pu être faite dans « %2 » : le fichier n'a pas été modifié.")
                   .arg(nativeName(path), nativeName(QFileInfo(backup).path()));
        return false;
    }
    const QByteArray name = QFile::encodeName(path);
    // Opened without O_TRUNC, so the old contents stay until overwritten. ftruncate then cuts the
    // file to the new length.
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        *why = protectedText(path);
        return false;
    }
    if (writeEvery(fd, bytes) && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0) {
        if (::close(fd) == 0)
            return true;
    }
    // errno is saved before the restore, whose own calls would overwrite it.
    const int err = errno;
    // Put the old contents back: they fit where they were.
    bool restored = ::lseek(fd, 0, SEEK_SET) == 0 && writeEvery(fd, *old)
                    && ::ftruncate(fd, off_t(old->size())) == 0 && ::fsync(fd) == 0;
    // close runs whether or not the restore worked, and a failing close counts as a failed
    // restore.
    restored = (::close(fd) == 0) && restored;
    if (restored)
        *why = failedWriteText(path, errnoReason(err));
    else
        *why = QStringLiteral("L'écriture du fichier « %1 » a échoué : %2 Une copie de l'ancien fichier se "
                              "trouve dans « %3 ».").arg(nativeName(path), errnoReason(err), nativeName(backup));
    return false;
}
#endif

}  // namespace

// A save killed between the creation of its temporary file and the rename leaves that hidden file
// beside the class file (".classe.grb.Ab12Cd"). The next save in the folder removes such leftovers:
// only temporary files of the suite's own files (class files, pupil lists, the hand-off), and only
// when they are old enough that no save on another computer can still be writing them.
static void removeLeftoverTemporaries(const QDir& folder) {
    // Leftovers are removed only once they are more than two minutes old.
    constexpr qint64 kOldEnoughSecs = 120;
    // Built once per run from the two fixed extensions and every activity's evaluation extensions.
    static const QStringList kept = [] {
        QStringList extensions{QStringLiteral(".pre"), QStringLiteral(".ini")};
        for (const ProgramInfo& p : allActivities())
            for (const QString& e : p.extensions)
                extensions << e;
        return extensions;
    }();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QFileInfoList hidden = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : hidden) {
        const QString name = f.fileName();
        // "." + the file's name + "." + six letters or digits, as the temporary files are made.
        if (!name.startsWith(QLatin1Char('.')) || name.size() < 9 || name.at(name.size() - 7) != QLatin1Char('.'))
            continue;
        // The last six characters must all be ASCII letters or digits.
        const QString suffix = name.right(6);
        if (!std::all_of(suffix.begin(), suffix.end(), [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }))
            continue;
        // Example: ".cp.grb.Ab12Cd" has 14 characters and gives the target "cp.grb", which ends in
        // ".grb" and is longer than that extension, so it counts as one of the suite's own.
        const QString target = name.mid(1, name.size() - 8);
        const bool ours = std::any_of(kept.begin(), kept.end(), [&](const QString& e) {
            return target.endsWith(e, Qt::CaseInsensitive) && target.size() > e.size();
        });
        // Age is taken from the modification time, with both times compared in UTC.
        if (ours && f.lastModified().toUTC().secsTo(now) > kOldEnoughSecs)
            QFile::remove(f.absoluteFilePath());
    }
}

// The copy's name starts with the first 8 hex digits of the SHA-1 of the file's folder, so files
// with the same name in different folders get different copies.
QString inPlaceBackupPath(const QString& path) {
    const QFileInfo info(path);
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QString mark = QString::fromLatin1(
        QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(8));
    // The user's Pimelo folder, where the suite keeps what belongs to the user (printed sheets, copies).
    return QDir::homePath() + QStringLiteral("/Pimelo/sauvegardes/") + mark + QLatin1Char('-') + info.fileName();
}

bool saveFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // Each check returns false and writes a French reason to error when one is given.
    if (path.isEmpty())
        return fail(QStringLiteral("Aucun fichier n'a été choisi."));
    const QFileInfo info(path);
    if (info.isDir())
        return fail(QStringLiteral("« %1 » est un dossier, pas un fichier.").arg(nativeName(path)));
    if (isPattern(path))
        return fail(QStringLiteral("« %1 » n'est pas un nom de fichier valable : les caractères * et ? "
                                   "n'y sont pas permis.").arg(nativeName(path)));
    // A missing folder is reported as such before any temporary file is tried.
    if (!info.dir().exists())
        return fail(QStringLiteral("Le dossier « %1 » n'existe pas (le disque a-t-il été retiré ?).")
                        .arg(nativeName(info.absolutePath())));

#ifdef Q_OS_UNIX
    // A link is followed: the file it points to is replaced, the link stays.
    const QFileInfo real(info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath());
    if (info.isSymLink() && !real.dir().exists())
        return fail(QStringLiteral("Le dossier « %1 » n'existe pas (le disque a-t-il été retiré ?).")
                        .arg(nativeName(real.absolutePath())));
    const QByteArray target = QFile::encodeName(real.absoluteFilePath());
    // The temporary file sits beside the real target so the rename stays within one folder.
    // mkstemp replaces the six X with six characters, the pattern removeLeftoverTemporaries looks
    // for.
    QByteArray temp = QFile::encodeName(real.absolutePath() + QStringLiteral("/.") + real.fileName())
                      + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        const int err = errno;
        // A folder that refuses new files, with the file itself writable: written in place.
        if ((err == EACCES || err == EPERM) && real.exists() && ::access(target.constData(), W_OK) == 0) {
            QString why;
            return saveInPlace(path, bytes, &why) || fail(why);
        }
        // Any other mkstemp failure is reported without writing anything.
        if (err == EACCES || err == EPERM || err == EROFS)
            return fail(protectedText(path));
        return fail(failedWriteText(path, errnoReason(err)));
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // The new file keeps the old one's permissions; a new one gets the usual ones.
    struct stat st {};
    // A new file gets 0666 minus the umask. The umask can only be read by setting it, so it is set
    // and then restored.
    mode_t mode;
    if (::stat(target.constData(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    int err = 0;
    // The first error is kept: a write or fsync failure takes precedence over one from close.
    if (!writeEvery(fd, bytes) || ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    // The rename happens only after a successful write, fsync and close, so the target holds
    // either the complete new contents or its old ones.
    if (err == 0 && ::rename(temp.constData(), target.constData()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.constData());
        return fail(failedWriteText(path, errnoReason(err)));
    }
    // Cleanup runs only after a successful save, in the folder of the real target.
    removeLeftoverTemporaries(real.dir());
    // The rename itself reaches the disk with its folder.
    const int dirFd = ::open(QFile::encodeName(real.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
#else
    // Elsewhere: an unbuffered temporary file, every write checked, flushed, then moved over the old one.
    QSaveFile file(path);
    // The direct-write fallback lets QSaveFile write the file itself where no temporary file can
    // be made.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(protectedText(path));
    const bool written = file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError;
    if (!written) {
        // A ResourceError is reported as a full disk; any other error is a refused write.
        const bool full = file.error() == QFileDevice::ResourceError;
        file.cancelWriting();
        return fail(failedWriteText(path, full ? QStringLiteral("le disque est plein.")
                                               : QStringLiteral("le disque a refusé l'écriture.")));
    }
    // commit moves the temporary over the file. On every failure path above, cancelWriting drops
    // it and the old file stays.
    if (!file.commit())
        return fail(failedWriteText(path, QStringLiteral("le disque a refusé l'écriture.")));
    return true;
#endif
}

}  // namespace pim
