// Fuzz target of the value reader and the evaluation-file and pupil-list parsers: any bytes must be
// read without a crash, a hang or a leak, and whatever reads successfully must write back and read
// again to the same records.
#include "evaluation_files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace pim;

namespace {

void check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    // Every byte of the code page reads and writes back unchanged.
    const QString text = fromCp1252(bytes);
    const auto back = toCp1252(text);
    check(back.has_value() && *back == bytes);

    // The reader always moves on: at most one value per character, plus one after a final comma.
    ValueReader reader(text);
    qsizetype count = 0;
    while (!reader.atEnd()) {
        const FileValue v = reader.next();
        check(v.kind != FileValue::Number || v.number == v.number);   // never NaN
        check(++count <= text.size() + 1);
    }

    // An evaluation file that reads writes back to bytes that read to the same records.
    const EvalReadResult read = parseEvaluationFile(bytes);
    check(read.ok || !read.error.isEmpty());
    check(read.records.size() <= 36);
    if (read.ok) {
        QByteArray written;
        bool storable = true;
        for (const EvalRecord& r : read.records) {
            const auto line = formatRecord({FileValue::text_(r.name), FileValue::number_(r.level),
                                            FileValue::number_(r.score), FileValue::number_(r.passages),
                                            FileValue::number_(r.successes)});
            check(line.has_value() == unstorableReason(r.name).isEmpty());
            if (!line) {
                storable = false;
                break;
            }
            written += *line;
        }
        if (storable) {
            const EvalReadResult again = parseEvaluationFile(written);
            check(again.ok);
            check(again.records == read.records);
        }
    }

    // Pupil lists never hold an empty name.
    QString error;
    if (const auto names = parsePupilList(bytes, &error)) {
        for (const QString& n : *names)
            check(!n.isEmpty());
    } else {
        check(!error.isEmpty());
    }

    // The extension rule gives a stable result.
    const QString forced = forceExtension(text, QStringLiteral(".grb"));
    check(forceExtension(forced, QStringLiteral(".grb")) == forced);
    check(forced.size() >= text.size());
    return 0;
}
