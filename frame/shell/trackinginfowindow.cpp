/*
 * Shows a read-only page explaining automatic pupil evaluation and tracking. The static linesFor
 * builds the whole text and is separate from the window, so it depends only on its arguments. The
 * constructor sets the title from the program state, fills the grey client with a margin-free
 * TextPage, and adds a top menu entry that unloads the window. The constructor does not show the
 * window: load() must be called after it.
 */
#include "trackinginfowindow.h"

#include "appstate.h"
#include "ecran.h"

#include <QVBoxLayout>

namespace pim {

// Builds the lines in a fixed order: 16 blue lines, then the heading and each progression line,
// then 5 red lines. For example, 3 progression lines give 16+1+3+5 = 25 lines.
QList<TextLine> TrackingInfoWindow::linesFor(const QStringList& progression, bool magenta, const QString& heading) {
    const QColor blue(0, 0, 255), red(255, 0, 0), mag(255, 0, 255);
    const QStringList head = {
        QString(),
        QStringLiteral("Ce logiciel assure l'évaluation et le suivi automatique des élèves.Il vous permet ainsi de "),
        QStringLiteral("mettre en place un enseignement réellement individualisé."),
        QString(),
        QStringLiteral("Pour utiliser cette possibilité, vous devez:"),
        QString(),
        QStringLiteral("- Créer un fichier d'évaluation grâce au logiciel Suivelo."),
        QStringLiteral("         (Ce travail n'est à réaliser qu'une seule fois en début d'année)"),
        QStringLiteral("- Cocher l'option Evaluation et suivi automatique des élèves dans le menu PARAMETRES"),
        QStringLiteral("DE JEU en début de séance."),
        QString(),
        QStringLiteral("A chaque passage d'un enfant, l'ordinateur vérifie l'orthographe de son prénom, analyse ses"),
        QStringLiteral("résultats passés et lui propose le niveau correspondant à ses compétences."),
        QStringLiteral("Tout ceci se fait automatiquement, vous n'avez qu'à indiquer le nom de votre fichier "),
        QStringLiteral("d'évaluation en début de séance."),
        QString(),
    };
    QList<TextLine> lines;
    for (const auto& t : head)
        lines << TextLine{t, blue, true, 9.75};
    // magenta changes only the colour of the heading and progression block; the lines before and
    // after it keep their own colours.
    const QColor progColor = magenta ? mag : blue;
    lines << TextLine{heading, progColor, true, 9.75};
    for (const auto& t : progression)
        lines << TextLine{t, progColor, true, 9.75};
    const QStringList tail = {
        QString(),
        QStringLiteral("Le logiciel SUIVELO vous permet de créer, modifier, visualiser et "),
        QStringLiteral("imprimer vos fichiers d'évaluation et ceci à n'importe quel moment."),
        QStringLiteral("Pour l'utiliser il vous suffit de cliquer sur GESTION DES FICHIERS D'EVALUATION"),
        QStringLiteral("dans le menu FICHIER"),
    };
    for (const auto& t : tail)
        lines << TextLine{t, red, true, 9.75};
    return lines;
}

TrackingInfoWindow::TrackingInfoWindow(const QStringList& progression, bool magenta, const QString& heading,
                                       QWidget* parent)
    : ShellWindow(parent) {
    setObjectName(QStringLiteral("TrackingInfoWindow"));
    setWindowTitle(app().program.title);
    setClientBackground(QColor(192, 192, 192));
    m_page = new TextPage(client());
    // The font size is set to 9.75, the same value that every line from linesFor carries.
    m_page->setTextFont(QStringLiteral("DejaVu Sans"), 9.75);
    m_page->setLines(linesFor(progression, magenta, heading));
    auto* lay = new QVBoxLayout(client());
    // Zero margins let the page fill the whole client area.
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_page);
    // This entry has no shortcut, so it is reached only from the menu bar; unload() stops the
    // timers and then closes and deletes the window.
    addTopAction(QStringLiteral("&Retour au menu"), QStringLiteral("RetourMenu"), [this] { unload(); });
}

void TrackingInfoWindow::load() { showMaximizedOnScreen(this); }

}  // namespace pim
