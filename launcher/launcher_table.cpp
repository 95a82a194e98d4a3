#include "launcher_table.h"

#include <algorithm>

namespace vestibo {

namespace {

ProgramButton B(int index, const char* file, const char* title, bool tracked, int column, int row,
                Placement placement = Placement::Grid) {
    return ProgramButton{index, QString::fromUtf8(file), QString::fromUtf8(title), tracked, column, row, placement};
}

const char* const kManager = "&Gestion des fichiers d'évaluations";

}  // namespace

const std::vector<ProgramButton>& programButtons() {
    static const std::vector<ProgramButton> table = {
        B(0, "pomiro.exe", "Pomiro", true, 3, 2),
        B(1, "kopaline.exe", "Kopaline", true, 1, 7),
        B(2, "vermeline.exe", "Vermeline", true, 1, 4),
        B(3, "grimpeau.exe", "Grimpeau", true, 3, 1),
        B(4, "tuilard.exe", "Tuilard", true, 1, 5),
        B(5, "pavelin.exe", "Pavelin", true, 2, 8),
        B(6, "faldino.exe", "Faldino", false, 2, 6),
        B(7, "guettal.exe", "Guettal", true, 1, 1),
        B(8, "carabo.exe", "Carabo", true, 2, 7),
        B(9, "sillaro.exe", "Sillaro", true, 1, 3),
        B(10, "gribel.exe", "Gribel", true, 3, 7),
        B(11, "pistelle.exe", "Pistelle", false, 1, 2),
        B(12, "livrano.exe", "Livrano", false, 2, 1),
        B(13, "raisona.exe", "Raisona", true, 2, 5),
        B(14, "mirolet.exe", "Mirolet", true, 2, 3),
        B(15, "ouinon.exe", "Ouinon", false, 2, 2),
        B(16, "retorne.exe", "Retorne", true, 2, 9),
        B(17, "tablino.exe", "Tablino", true, 3, 4),
        B(18, "sorbane.exe", "Sorbane", false, 3, 8),
        B(19, "pesolin.exe", "Pesolin", false, 3, 6),
        B(20, "perlino.exe", "Perlino", true, 3, 3),
        B(21, "tavelo.exe", "Tavelo", false, 3, 5),
        B(22, "suivelo.exe", kManager, false, 0, 0, Placement::Hidden),
        B(23, "tiravent.exe", "Tiravent", true, 1, 6),
        B(24, "auribel.exe", "Auribel", false, 1, 9),
        B(25, "orbiane.exe", "Orbiane", false, 1, 8),
        B(26, "tassino.exe", "Tassino", true, 3, 9),
        B(27, "eculane.exe", "Eculane", false, 2, 4),
        B(28, "mirelune.exe", "Mirelune", false, 3, 10),
        B(29, "suivelo.exe", kManager, false, 0, 0, Placement::OwnFrame),
        B(30, "nuancio.exe", "Nuancio", false, 1, 10, Placement::WindowRow),
    };
    return table;
}

const ProgramButton& programButton(int index) {
    const auto& table = programButtons();
    if (index < 0 || index >= int(table.size())) {
        static const ProgramButton none;
        return none;
    }
    return table[size_t(index)];
}

QString launcherTitle() { return QStringLiteral("Vestibo"); }

bool installItemEnabled(const QString& installDir) {
    return !(installDir.startsWith(QLatin1Char('c')) || installDir.startsWith(QLatin1Char('C')));
}

QString installationPath(const QString& installDir) {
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
    const int c = std::clamp(column, 1, 3) - 1;
    return QRect(kColumnLeft[c], kFirstRowTop + (row - 1) * kRowSpacing, kColumnWidth[c], kButtonHeight);
}

}  // namespace layout

}  // namespace vestibo
