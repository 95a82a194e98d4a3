/*
 * Reads and writes the class journal as CSV lines of bytes: games are formatted by
 * formatJournalLine, renames by formatRenameLine, and both go through appendLine, which takes the
 * journal's lock, ends a cut last line and writes the new line in one call. Reading goes the other
 * way: parseJournal splits the bytes into lines and tries each as a game, then as a rename,
 * counting the rest as skipped. A rename rewrites the pupil of the games already read, so entries
 * are only correct once the whole file has been parsed in order.
 */
#include "journal.h"

#include "evaluation_files.h"
#include "filelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace pim {

namespace {
const QByteArray kWon = QByteArrayLiteral("gagn\xc3\xa9");   // "gagné" in UTF-8
const QByteArray kLost = QByteArrayLiteral("perdu");
constexpr int kLockWaitMs = 2000;

bool parseNumber(QByteArrayView field, double* out) {
    if (field.isEmpty())
        return false;
    bool ok = false;
    const double v = QByteArray(field.data(), field.size()).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *out = v;
    return true;
}
// Splits on every comma and keeps empty fields: "a,b," gives "a", "b" and "", and an empty text
// gives one empty field. The callers rely on these empty fields to check where the quoted name
// starts and ends.
QList<QByteArrayView> splitFields(QByteArrayView text) {
    QList<QByteArrayView> out;
    for (;;) {
        const qsizetype comma = text.indexOf(',');
        if (comma < 0) {
            out.push_back(text);
            return out;
        }
        out.push_back(text.first(comma));
        text = text.sliced(comma + 1);
    }
}
}  // namespace

// The base name is completeBaseName, so only the last suffix is dropped: "/x/classe.v2.grb" gives
// "/x/classe.v2.journal.csv".
QString journalPathFor(const QString& evaluationPath) {
    if (evaluationPath.isEmpty())
        return {};
    const QFileInfo info(evaluationPath);
    return journalPathForBase(info.path(), info.completeBaseName());
}

QString journalPathForBase(const QString& folder, const QString& baseName) {
    return QDir(folder).filePath(baseName + QStringLiteral(".journal.csv"));
}

// Only the "pomiro" key gets the evaluation file's suffix, lower-cased: "pomiro" with "classe.PMD"
// gives "pomiro/pmd". Any other key, or a path with no suffix, is returned unchanged.
QString journalProgramField(const QString& key, const QString& evaluationPath) {
    const QString suffix = QFileInfo(evaluationPath).suffix().toLower();
    if (key == QStringLiteral("pomiro") && !suffix.isEmpty())
        return key + QLatin1Char('/') + suffix;
    return key;
}

QByteArray formatJournalLine(const JournalEntry& e) {
    // left(19) keeps "yyyy-MM-ddTHH:mm:ss" and drops any milliseconds or zone offset the ISO form
    // may carry, so every line starts with a date of the same width.
    QByteArray line = e.when.toString(Qt::ISODate).left(19).toUtf8();
    line += ',';
    line += e.program.toUtf8();
    line += ",\"";
    QString name = e.pupil;
    // Quotes and line breaks are removed rather than escaped, because the reader takes the first
    // and last quote of the line as the bounds of the name and splits lines on LF.
    name.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    line += name.toUtf8();
    line += "\",";
    line += formatNumber(e.levelBefore).toUtf8();
    line += ',';
    line += formatNumber(e.levelAfter).toUtf8();
    line += ',';
    line += formatNumber(e.score).toUtf8();
    line += ',';
    line += e.won ? kWon : kLost;
    line += '\n';
    return line;
}

bool parseJournalLine(QByteArrayView line, JournalEntry* out) {
    // Strips every trailing CR and LF, so lines written with CRLF still parse.
    while (!line.isEmpty() && (line.back() == '\r' || line.back() == '\n'))
        line.chop(1);
    // date,program,"name",before,after,score,won: the name is the only quoted field and may hold commas.
    const qsizetype open = line.indexOf('"');
    const qsizetype close = open < 0 ? -1 : line.lastIndexOf('"');
    if (open < 0 || close <= open)
        return false;
    // The part before the opening quote must be "date,program," so its split has exactly three
    // fields, the last empty. For the line with "Anna, B" as the name, the head splits into the
    // date, "gribel" and "".
    const QList<QByteArrayView> head = splitFields(line.first(open));
    if (head.size() != 3 || !head[2].isEmpty())
        return false;
    // Taking the last quote as the closing one lets the name hold commas. The part after it must
    // be ",before,after,score,won": five fields, the first empty.
    const QList<QByteArrayView> tail = splitFields(line.sliced(close + 1));
    if (tail.size() != 5 || !tail[0].isEmpty())
        return false;
    JournalEntry e;
    e.when = QDateTime::fromString(QString::fromLatin1(head[0].data(), head[0].size()), Qt::ISODate);
    if (!e.when.isValid())
        return false;
    e.program = QString::fromUtf8(head[1].data(), head[1].size());
    if (e.program.isEmpty())
        return false;
    const QByteArrayView name = line.sliced(open + 1, close - open - 1);
    e.pupil = QString::fromUtf8(name.data(), name.size());
    // A name with invalid UTF-8 decodes with replacement characters and is refused, as is an empty
    // name.
    if (e.pupil.isEmpty() || e.pupil.contains(QChar::ReplacementCharacter))
        return false;
    if (!parseNumber(tail[1], &e.levelBefore) || !parseNumber(tail[2], &e.levelAfter) || !parseNumber(tail[3], &e.score))
        return false;
    if (tail[4] == kWon)
        e.won = true;
    else if (tail[4] == kLost)
        e.won = false;
    else
        return false;
    *out = e;
    return true;
}

namespace {
// The trailing marker that tells a rename line from a game line; a rename line splits into too few
// fields after its last quote to parse as a game.
const QByteArray kRenamed = QByteArrayLiteral(",renomm\xc3\xa9");   // ",renommé" in UTF-8

QString storedName(QString name) {
    return name.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

bool appendLine(const QString& journalPath, QByteArray line, QString* error);
}  // namespace

QByteArray formatRenameLine(const JournalRename& r) {
    return r.when.toString(Qt::ISODate).left(19).toUtf8() + ',' + r.program.toUtf8() + ",\"" +
           storedName(r.from).toUtf8() + "\",\"" + storedName(r.to).toUtf8() + '"' + kRenamed + '\n';
}

bool parseRenameLine(QByteArrayView line, JournalRename* out) {
    while (!line.isEmpty() && (line.back() == '\r' || line.back() == '\n'))
        line.chop(1);
    // The line must end with the marker; it is chopped before the quotes are looked for, so the
    // last byte left must be the quote closing the new name.
    if (!line.endsWith(kRenamed))
        return false;
    line.chop(kRenamed.size());
    const qsizetype open = line.indexOf('"');
    // The old and new names are separated by the first '","' sequence, so the old name is read up
    // to that point and the new name runs from just after it to the final quote.
    const qsizetype between = line.indexOf("\",\"");
    // The last condition refuses an empty new name: the final quote must come after the three
    // separator bytes.
    if (open < 0 || between <= open || !line.endsWith('"') || line.size() - 1 <= between + 2)
        return false;
    const QList<QByteArrayView> head = splitFields(line.first(open));
    if (head.size() != 3 || !head[2].isEmpty())
        return false;
    JournalRename r;
    r.when = QDateTime::fromString(QString::fromLatin1(head[0].data(), head[0].size()), Qt::ISODate);
    r.program = QString::fromUtf8(head[1].data(), head[1].size());
    const QByteArrayView from = line.sliced(open + 1, between - open - 1);
    const QByteArrayView to = line.sliced(between + 3, line.size() - 1 - (between + 3));
    r.from = QString::fromUtf8(from.data(), from.size());
    r.to = QString::fromUtf8(to.data(), to.size());
    if (!r.when.isValid() || r.program.isEmpty() || r.from.isEmpty() || r.to.isEmpty() || r.to.contains(QLatin1Char('"')) ||
        r.from.contains(QChar::ReplacementCharacter) || r.to.contains(QChar::ReplacementCharacter))
        return false;
    *out = r;
    return true;
}

bool appendRenameToJournal(const QString& journalPath, const JournalRename& r, QString* error) {
    return appendLine(journalPath, formatRenameLine(r), error);
}

bool appendToJournal(const QString& journalPath, const JournalEntry& e, QString* error) {
    return appendLine(journalPath, formatJournalLine(e), error);
}

namespace {
bool appendLine(const QString& journalPath, QByteArray line, QString* error) {
    // Sets error only when the caller passed one, and always returns false, so each failure is one
    // return statement.
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (journalPath.isEmpty())
        return fail(QStringLiteral("Aucun fichier de classe."));
    ClassFileLock lock(journalPath);
    // Without the lock the line is still appended: one write of a whole line in append mode.
    lock.lock(kLockWaitMs);
    QFile f(journalPath);
    // ReadWrite is needed to read the last byte below; Append still sends every write to the end
    // of the file whatever the seek position.
    if (!f.open(QIODevice::ReadWrite | QIODevice::Append))
        return fail(QStringLiteral("Le journal %1 ne peut pas être ouvert : %2").arg(journalPath, f.errorString()));
    if (const qint64 size = f.size(); size > 0) {
        // A line cut by a crash is ended first, so that this one stays whole.
        char last = '\n';
        // If the last byte cannot be read, last stays '\n' and nothing is prepended.
        if (f.seek(size - 1) && f.read(&last, 1) == 1 && last != '\n')
            line.prepend('\n');
    }
    // The whole line goes out in one write and is flushed; a short write or a failed flush is
    // reported as a failure.
    if (f.write(line) != line.size() || !f.flush())
        return fail(QStringLiteral("Le journal %1 n'a pas pu être complété : %2").arg(journalPath, f.errorString()));
    return true;
}
}  // namespace

JournalReadResult parseJournal(const QByteArray& bytes) {
    JournalReadResult r;
    // An empty byte array still gives exists true with no entries; only readJournal's failure to
    // open returns exists false.
    r.exists = true;
    QByteArrayView rest(bytes);
    // The three leading bytes are skipped when present, so a file saved by another editor still
    // parses its first line.
    if (rest.startsWith("\xef\xbb\xbf"))
        rest = rest.sliced(3);
    r.entries.reserve(size_t(rest.count('\n') + 1));
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        // Blank or whitespace-only lines are neither entries nor counted as skipped.
        if (line.trimmed().isEmpty())
            continue;
        JournalEntry e;
        JournalRename rename;
        if (parseJournalLine(line, &e)) {
            r.entries.push_back(std::move(e));
        } else if (parseRenameLine(line, &rename)) {
            ++r.renames;
            // A rename changes only the entries before it with the same program and old name;
            // later games keep their own name. Renames chain: Zoé to Zoé M, then Zoé M to Zoé B,
            // leaves the earlier games under Zoé B.
            for (JournalEntry& earlier : r.entries)
                if (earlier.program == rename.program && earlier.pupil == rename.from)
                    earlier.pupil = rename.to;
        } else {
            ++r.skipped;
        }
    }
    return r;
}

JournalReadResult readJournal(const QString& journalPath) {
    QFile f(journalPath);
    // A missing or unreadable file gives the default result: no entries and exists false.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return parseJournal(f.readAll());
}

}  // namespace pim
