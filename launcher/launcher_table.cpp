#include "launcher_table.h"

#include "programs.h"

#include <algorithm>

namespace vestibo {

namespace {

const char* const kManager = "&Gestion des fichiers d'évaluations";

// An activity's button: its title and its " *" come from the suite's table of programs.
ProgramButton B(int index, const char* file, int column, int row, Placement placement = Placement::Grid) {
    const QString name = QString::fromUtf8(file);
    const pim::ProgramInfo& info = pim::programInfo(name.chopped(4));
    return ProgramButton{index, name, info.title, info.tracking(), column, row, placement};
}

// The evaluation manager's buttons.
ProgramButton M(int index, Placement placement) {
    return ProgramButton{index, QStringLiteral("suivelo.exe"), QString::fromUtf8(kManager), false, 0, 0, placement};
}

}  // namespace

const std::vector<ProgramButton>& programButtons() {
    static const std::vector<ProgramButton> table = {
        B(0, "pomiro.exe", 3, 2),
        B(1, "kopaline.exe", 1, 7),
        B(2, "vermeline.exe", 1, 4),
        B(3, "grimpeau.exe", 3, 1),
        B(4, "tuilard.exe", 1, 5),
        B(5, "pavelin.exe", 2, 8),
        B(6, "faldino.exe", 2, 6),
        B(7, "guettal.exe", 1, 1),
        B(8, "carabo.exe", 2, 7),
        B(9, "sillaro.exe", 1, 3),
        B(10, "gribel.exe", 3, 7),
        B(11, "pistelle.exe", 1, 2),
        B(12, "livrano.exe", 2, 1),
        B(13, "raisona.exe", 2, 5),
        B(14, "mirolet.exe", 2, 3),
        B(15, "ouinon.exe", 2, 2),
        B(16, "retorne.exe", 2, 9),
        B(17, "tablino.exe", 3, 4),
        B(18, "sorbane.exe", 3, 8),
        B(19, "pesolin.exe", 3, 6),
        B(20, "perlino.exe", 3, 3),
        B(21, "tavelo.exe", 3, 5),
        M(22, Placement::Hidden),
        B(23, "tiravent.exe", 1, 6),
        B(24, "auribel.exe", 1, 9),
        B(25, "orbiane.exe", 1, 8),
        B(26, "tassino.exe", 3, 9),
        B(27, "eculane.exe", 2, 4),
        B(28, "mirelune.exe", 3, 10),
        M(29, Placement::OwnFrame),
        B(30, "nuancio.exe", 1, 10, Placement::WindowRow),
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
