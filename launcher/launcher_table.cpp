/*
 * Builds the table of the 31 launcher buttons once, on the first call. Each activity's title and
 * its tracking flag come from the suite's program information, looked up by its file name without
 * the extension. The two evaluation manager entries keep a fixed caption. The rest of the file
 * holds the installation folder rules and turns a column and row into a rectangle inside the green
 * frame.
 */
#include "launcher_table.h"

#include "programs.h"

#include <algorithm>

namespace vestibo {

namespace {

const char* const kManager = "&Gestion des fichiers d'évaluations";

// The literals hold accented text, so they are decoded as UTF-8.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// An activity's button: its title and its " *" come from the suite's table of programs.
ProgramButton activity(ProgramButton b) {
    // chopped(4) drops the ".exe": "pomiro.exe" is looked up as "pomiro".
    const pim::ProgramInfo& info = pim::programInfo(b.file.chopped(4));
    b.title = info.title;
    b.tracked = info.tracking();
    return b;
}

// The evaluation manager's buttons.
ProgramButton manager(int index, Placement placement) {
    // A manager entry has no column or row, and it is not tracked; its placement alone decides
    // where it goes.
    return {.index = index, .file = S("suivelo.exe"), .title = S(kManager), .placement = placement};
}

}  // namespace

const std::vector<ProgramButton>& programButtons() {
    // The entries are listed in index order, so table[i].index is i for each of the 31; the start
    // window relies on this to fill its button array.
    static const std::vector<ProgramButton> table = {
        activity({.index = 0, .file = S("pomiro.exe"), .column = 3, .row = 2}),
        activity({.index = 1, .file = S("kopaline.exe"), .column = 1, .row = 7}),
        activity({.index = 2, .file = S("vermeline.exe"), .column = 1, .row = 4}),
        activity({.index = 3, .file = S("grimpeau.exe"), .column = 3, .row = 1}),
        activity({.index = 4, .file = S("tuilard.exe"), .column = 1, .row = 5}),
        activity({.index = 5, .file = S("pavelin.exe"), .column = 2, .row = 8}),
        activity({.index = 6, .file = S("faldino.exe"), .column = 2, .row = 6}),
        activity({.index = 7, .file = S("guettal.exe"), .column = 1, .row = 1}),
        activity({.index = 8, .file = S("carabo.exe"), .column = 2, .row = 7}),
        activity({.index = 9, .file = S("sillaro.exe"), .column = 1, .row = 3}),
        activity({.index = 10, .file = S("gribel.exe"), .column = 3, .row = 7}),
        activity({.index = 11, .file = S("pistelle.exe"), .column = 1, .row = 2}),
        activity({.index = 12, .file = S("livrano.exe"), .column = 2, .row = 1}),
        activity({.index = 13, .file = S("raisona.exe"), .column = 2, .row = 5}),
        activity({.index = 14, .file = S("mirolet.exe"), .column = 2, .row = 3}),
        activity({.index = 15, .file = S("ouinon.exe"), .column = 2, .row = 2}),
        activity({.index = 16, .file = S("retorne.exe"), .column = 2, .row = 9}),
        activity({.index = 17, .file = S("tablino.exe"), .column = 3, .row = 4}),
        activity({.index = 18, .file = S("sorbane.exe"), .column = 3, .row = 8}),
        activity({.index = 19, .file = S("pesolin.exe"), .column = 3, .row = 6}),
        activity({.index = 20, .file = S("perlino.exe"), .column = 3, .row = 3}),
        activity({.index = 21, .file = S("tavelo.exe"), .column = 3, .row = 5}),
        manager(22, Placement::Hidden),
        activity({.index = 23, .file = S("tiravent.exe"), .column = 1, .row = 6}),
        activity({.index = 24, .file = S("auribel.exe"), .column = 1, .row = 9}),
        activity({.index = 25, .file = S("orbiane.exe"), .column = 1, .row = 8}),
        activity({.index = 26, .file = S("tassino.exe"), .column = 3, .row = 9}),
        activity({.index = 27, .file = S("eculane.exe"), .column = 2, .row = 4}),
        activity({.index = 28, .file = S("mirelune.exe"), .column = 3, .row = 10}),
        manager(29, Placement::OwnFrame),
        activity({.index = 30, .file = S("nuancio.exe"), .column = 1, .row = 10, .placement = Placement::WindowRow}),
    };
    return table;
}

const ProgramButton& programButton(int index) {
    const auto& table = programButtons();
    // An index out of range gets a default button with an empty file name, which starting a
    // program treats as nothing to do.
    if (index < 0 || index >= int(table.size())) {
        static const ProgramButton none;
        return none;
    }
    return table[size_t(index)];
}

QString launcherTitle() { return QStringLiteral("Vestibo"); }

bool installItemEnabled(const QString& installDir) {
    // An empty folder name starts with neither letter, so the item stays enabled.
    return !(installDir.startsWith(QLatin1Char('c')) || installDir.startsWith(QLatin1Char('C')));
}

QString installationPath(const QString& installDir) {
    // A folder already ending in either separator is returned unchanged.
    if (installDir.endsWith(QLatin1Char('\\')) || installDir.endsWith(QLatin1Char('/')))
        return installDir;
#ifdef Q_OS_WIN
    return installDir + QLatin1Char('\\');
#else
    return installDir + QLatin1Char('/');
#endif
}

namespace layout {

QRect cellRect(int column, int row) {
    // Only the column is clamped; the row is used as given. Column 2, row 7 gives x = 120 + 2535 +
    // 120 = 2775, y = 240 + 6 × 600 = 3840, width 2415, height 495.
    const int c = std::clamp(column, 1, 3) - 1;
    return QRect(kColumnLeft[c], kFirstRowTop + (row - 1) * kRowSpacing, kColumnWidth[c], kButtonHeight);
}

}  // namespace layout

}  // namespace vestibo
