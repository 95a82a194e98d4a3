/*
 * Shows a five-page help window for the evaluation file manager and prints its manual. Page texts
 * are written as lists of plain strings; helpPage turns them into coloured lines, marking headings
 * in magenta, and manualDocument reads that colour back to choose bold type, so the two must agree
 * on kMagenta. showPage keeps m_page within 0 to 4 and sets the caption, page counter, text and
 * Suite button together, while suite() steps forward until page 4. layoutControls lays the label
 * and button over the full-size text page after every resize.
 */
#include "helpwindow.h"

#include "manager.h"
#include "platform/services.h"
#include "units.h"
#include "widgets.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

namespace suivelo {

namespace {

// Ordinary lines are blue; headings are told apart from them only by being kMagenta, so no
// ordinary line may share that colour.
const QColor kBlue(0, 0, 255);
const QColor kMagenta(255, 0, 255);
const QColor kGrey(192, 192, 192);
// Shown both on the about page and in the caption of page 1.
const QString kVersion = QStringLiteral("Version 2026.1");
const QString kManualTitle = QStringLiteral("MODE D'EMPLOI DU GESTIONNAIRE DES FICHIERS D'EVALUATION SUIVELO");

// A page written as plain lines; a line starting with "#" is a heading.
QList<pim::TextLine> helpPage(const QStringList& texts) {
    QList<pim::TextLine> out;
    for (const QString& t : texts) {
        // Only the first character counts: "#SUIVELO" becomes the heading "SUIVELO", while an
        // empty string or a line with "#" further in stays an ordinary blue line.
        if (t.startsWith(QLatin1Char('#')))
            out << pim::TextLine{t.mid(1), kMagenta, true, 0};
        else
            out << pim::TextLine{t, kBlue, true, 0};
    }
    return out;
}

// Fills the end of the page-1 sentence about where files are offered by default; outside Windows
// it is a French phrase rather than a path, and the caller adds the closing full stop.
QString dataFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\pim");
#else
    return QStringLiteral("pim de votre dossier personnel (~/pim)");
#endif
}

}  // namespace

QString ManagerHelpWindow::pageCaption(int p) {
    // Any number other than 0 to 3 gets the caption of the last page, matching the default branch
    // of pageLines.
    switch (p) {
    case 0: return QStringLiteral("A propos...");
    case 1: return QStringLiteral("Suivelo, gestionnaire des fichiers d'évaluation - ") + kVersion;
    case 2: return QStringLiteral(" Créer une liste d'élèves");
    case 3: return QStringLiteral(" Créer un ou plusieurs fichiers d'évaluation");
    default: return QStringLiteral("Modifier ses listes ou ses fichiers");
    }
}

QList<pim::TextLine> ManagerHelpWindow::pageLines(int p) {
    // Page 0 is the about text; pages 1 to 4 form the manual that manualDocument prints. Each
    // empty QString gives a blank line between paragraphs.
    switch (p) {
    case 0:
        return helpPage({
            QStringLiteral("#SUIVELO"),
            QStringLiteral("Gestionnaire des fichiers d'évaluation de la suite Pimelo"),
            kVersion,
            QString(),
            QStringLiteral("Auteur : l'équipe Pimelo"),
            QString(),
            QStringLiteral("Ce logiciel fait partie de la suite éducative Pimelo, destinée aux élèves"),
            QStringLiteral("de l'école maternelle et du début de l'école élémentaire."),
            QStringLiteral("Il est fourni avec les logiciels de la suite ; sa copie et son usage"),
            QStringLiteral("sont régis par la licence qui accompagne la suite Pimelo."),
            QString(),
            QStringLiteral("Les listes de prénoms et les fichiers d'évaluation que vous créez restent"),
            QStringLiteral("sur votre ordinateur : aucune donnée sur vos élèves n'est transmise."),
        });
    // The only page with a computed line, dataFolder(), so its last sentence depends on the
    // platform.
    case 1:
        return helpPage({
            QStringLiteral("#INFORMATIONS GENERALES"),
            QString(),
            QStringLiteral("Dix-sept logiciels de la suite Pimelo peuvent suivre automatiquement les"),
            QStringLiteral("progrès de chaque élève : avant de jouer, l'élève tape son prénom ; le"),
            QStringLiteral("logiciel lui propose le niveau qui lui convient, puis note son niveau, son"),
            QStringLiteral("score, son nombre de passages et son nombre de réussites."),
            QString(),
            QStringLiteral("Ce gestionnaire prépare et tient à jour les fichiers de ce suivi :"),
            QStringLiteral("- la LISTE DE PRENOMS de votre classe (fichier .pre), 35 prénoms au plus ;"),
            QStringLiteral("- un FICHIER D'EVALUATION par logiciel (.pmd pour Pomiro, .grb pour Gribel...)."),
            QString(),
            QStringLiteral("#COMMENT FAIRE ?"),
            QStringLiteral("1. En début d'année, créez la liste des prénoms de votre classe"),
            QStringLiteral("   (menu « Gestion des listes de prénoms »)."),
            QStringLiteral("2. A partir de cette liste, créez les fichiers d'évaluation"),
            QStringLiteral("   (menu « Gestion des évaluations », « Créer »)."),
            QStringLiteral("3. Dans chaque logiciel, ouvrez les « Paramètres de jeu », cochez"),
            QStringLiteral("   « Evaluation et suivi automatique des élèves » et choisissez"),
            QStringLiteral("   le fichier d'évaluation de ce logiciel."),
            QStringLiteral("4. En cours d'année, ajoutez ou retirez des élèves dans les fichiers"),
            QStringLiteral("   d'évaluation, et imprimez-les pour suivre les progrès de la classe."),
            QString(),
            QStringLiteral("Vos fichiers sont proposés par défaut dans le dossier"),
            dataFolder() + QLatin1Char('.'),
        });
    case 2:
        return helpPage({
            QStringLiteral("#CREER UNE LISTE DE PRENOMS"),
            QString(),
            QStringLiteral("A faire une seule fois, au début de l'année scolaire."),
            QString(),
            QStringLiteral("#COMMENT FAIRE ?"),
            QStringLiteral("1. Menu « Gestion des listes de prénoms »,"),
            QStringLiteral("   puis « Créer une nouvelle liste de prénoms »."),
            QStringLiteral("2. Taper chaque prénom et le valider en cliquant sur le bouton AJOUTER."),
            QStringLiteral("   (La touche Entrée fait de même.)"),
            QStringLiteral("3. Pour corriger un prénom : cliquez-le dans la liste, puis sur MODIFIER ;"),
            QStringLiteral("   corrigez-le et cliquez sur VALIDER LA MODIFICATION."),
            QStringLiteral("4. Pour retirer un prénom : cliquez-le dans la liste, puis sur SUPPRIMER."),
            QStringLiteral("5. Cliquez sur ENREGISTRER VOTRE TRAVAIL et donnez un nom à votre liste"),
            QStringLiteral("   (le nom de la classe, par exemple) : l'extension .pre est ajoutée."),
            QString(),
            QStringLiteral("#ATTENTION"),
            QStringLiteral("- Une liste compte 35 prénoms au maximum."),
            QStringLiteral("- Ecrivez chaque prénom comme l'enfant le tapera au clavier."),
            QStringLiteral("- Deux élèves qui ont le même prénom doivent être distingués : ajoutez"),
            QStringLiteral("  un signe, par exemple l'initiale du nom (Léa B et Léa M)."),
            QStringLiteral("- Un prénom ne peut pas contenir de guillemet (\")."),
            QString(),
            QStringLiteral("Une liste déjà enregistrée se reprend par « Modifier une liste de prénoms"),
            QStringLiteral("existante » et s'imprime par le menu « Fichier », « Imprimer »."),
        });
    case 3:
        return helpPage({
            QStringLiteral("#CREER LES FICHIERS D'EVALUATION"),
            QString(),
            QStringLiteral("Pour CHAQUE logiciel utilisé, vous devez créer un fichier d'évaluation."),
            QStringLiteral("Il se fabrique à partir de votre liste de prénoms."),
            QString(),
            QStringLiteral("#COMMENT FAIRE ?"),
            QStringLiteral("1. Menu « Gestion des évaluations », « Créer », puis :"),
            QStringLiteral("   « Créer tous les fichiers d'évaluation » pour tous les logiciels d'un coup,"),
            QStringLiteral("   ou « Créer un fichier d'évaluation » pour un seul logiciel."),
            QStringLiteral("2. Choisissez votre liste de prénoms (fichier .pre)."),
            QStringLiteral("3. Pour un seul fichier : cliquez sur le logiciel concerné, puis sur OK."),
            QStringLiteral("4. Indiquez la quantité de départ (2 à 6) des logiciels Pomiro, Grimpeau"),
            QStringLiteral("   et Tassino, et un nom pour vos fichiers (8 caractères au plus, sans"),
            QStringLiteral("   ponctuation ni espace), puis cliquez sur OK."),
            QStringLiteral("5. Enregistrez chaque fichier proposé : l'extension du logiciel est ajoutée"),
            QStringLiteral("   (.pmd pour Pomiro, .grb pour Gribel, .tbn pour Tablino...)."),
            QString(),
            QStringLiteral("#ENSUITE, DANS CHAQUE LOGICIEL"),
            QStringLiteral("Ouvrez les « Paramètres de jeu », cochez « Evaluation et suivi automatique"),
            QStringLiteral("des élèves », cliquez sur OK et choisissez le fichier d'évaluation"),
            QStringLiteral("de ce logiciel. Chaque élève tape alors son prénom avant de jouer :"),
            QStringLiteral("le logiciel lui propose son niveau et note ses résultats dans le fichier."),
        });
    // Serves page 4 and any other number, so an out-of-range page never yields an empty text.
    default:
        return helpPage({
            QStringLiteral("#MODIFICATIONS EN COURS D'ANNEE"),
            QString(),
            QStringLiteral("Un élève arrive dans la classe ou la quitte : modifiez la liste de prénoms"),
            QStringLiteral("ET chacun des fichiers d'évaluation déjà créés."),
            QString(),
            QStringLiteral("#COMMENT FAIRE ?"),
            QStringLiteral("1. Menu « Gestion des évaluations », « Modifier » : choisissez le logiciel,"),
            QStringLiteral("   cliquez sur OK, puis ouvrez son fichier d'évaluation."),
            QStringLiteral("2. Pour ajouter un élève : tapez son prénom et cliquez sur AJOUTER ;"),
            QStringLiteral("   il reçoit le niveau de départ du logiciel."),
            QStringLiteral("3. Pour retirer un élève : cliquez son prénom, puis SUPPRIMER."),
            QStringLiteral("4. Pour corriger un niveau ou un score : cliquez le prénom, puis MODIFIER ;"),
            QStringLiteral("   corrigez les valeurs et cliquez sur VALIDER LA MODIFICATION."),
            QStringLiteral("5. Cliquez sur ENREGISTRER VOTRE TRAVAIL et enregistrez le fichier"),
            QStringLiteral("   SANS changer le nom du fichier."),
            QStringLiteral("   Le logiciel retrouve ainsi son fichier et les résultats de chaque élève."),
            QString(),
            QStringLiteral("#VOIR ET IMPRIMER"),
            QStringLiteral("« Visualiser » montre un fichier d'évaluation sans le modifier ;"),
            QStringLiteral("le menu « Fichier », « Imprimer » donne la fiche d'évaluation de la classe."),
            QStringLiteral("Imprimez vos fiches de temps en temps : elles gardent la trace des progrès."),
        });
    }
}

pim::PrintDocument ManagerHelpWindow::manualDocument() {
    pim::PrintDocument doc(QStringLiteral("Mode d'emploi de Suivelo"));
    // Pages 1 to 4 are printed and page 0, the about text, is left out; newPage comes before every
    // page but the first, so the manual neither starts nor ends on a blank sheet.
    for (int p = 1; p <= 4; ++p) {
        if (p > 1)
            doc.newPage();
        // Each printed page repeats the manual's title in bold 12 points, then a blank line in
        // regular 11 points, all in black.
        doc.setColor(Qt::black);
        doc.setFont(QStringLiteral("Arial"), 12, true);
        doc.line(kManualTitle);
        doc.setFont(QStringLiteral("Arial"), 11, false);
        doc.line();
        for (const pim::TextLine& l : pageLines(p)) {
            // Once the "#" has been stripped, the colour set by helpPage is the only heading mark
            // left, so bold is decided by comparing with kMagenta; the colour itself is not
            // printed.
            const bool heading = l.color == kMagenta;
            doc.setFont(QStringLiteral("Arial"), 11, heading);
            doc.line(l.text);
        }
    }
    return doc;
}

// The controls are created without geometry; layoutControls places them from the client size once
// the initial resize has been applied.
ManagerHelpWindow::ManagerHelpWindow(QWidget* parent) : pim::ShellWindow(parent) {
    setObjectName(QStringLiteral("ManagerHelpWindow"));
    setClientBackground(kGrey);

    m_text = new pim::TextPage(client());
    m_text->setObjectName(QStringLiteral("txtAide"));
    m_text->setTextFont(QStringLiteral("Arial"), 12);

    m_pageLabel = new QLabel(client());
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    pim::styleLabel(m_pageLabel, kBlue, kGrey, QStringLiteral("Arial"), 12, true);
    m_pageLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    m_suite = new QPushButton(QStringLiteral("&Suite"), client());
    m_suite->setObjectName(QStringLiteral("Suite"));
    connect(m_suite, &QPushButton::clicked, this, [this] { suite(); });

    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    fichier->setObjectName(QStringLiteral("mnuFichier"));
    addAction(fichier, QStringLiteral("Im&primer"), QStringLiteral("mnuImprimer"), [this] { print(); });
    // Ctrl+Q closes the window as the Quitter entry does, through unload.
    addAction(fichier, QStringLiteral("&Quitter"), QStringLiteral("mnuQuitter"), [this] { quit(); },
              QKeySequence(Qt::CTRL | Qt::Key_Q));
    resize(pim::px(12000), pim::px(9000));
    layoutControls();
}

void ManagerHelpWindow::showPage(int p) {
    // Clamping makes showPage(-1) show page 0 and showPage(9) show page 4.
    m_page = std::clamp(p, 0, 4);
    setWindowTitle(pageCaption(m_page));
    // Page 0 has no counter; pages 1 to 4 read "1/4" to "4/4".
    m_pageLabel->setText(m_page >= 1 ? QStringLiteral("%1/4").arg(m_page) : QString());
    // Every page starts on a clean window.
    m_text->setLines(pageLines(m_page));
    // Suite is hidden on page 4, so the button cannot ask for a page past the last.
    m_suite->setVisible(m_page < 4);
}

void ManagerHelpWindow::suite() {
    // The background is reset to grey before each step; the check below leaves page 4 as it is if
    // suite() is reached there by another call.
    setClientBackground(kGrey);
    if (m_page < 4)
        showPage(m_page + 1);
}

void ManagerHelpWindow::print() {
    // The manual is rebuilt from pageLines on every print, so it always matches the pages shown on
    // screen.
    printForTeacher(manualDocument());
}

void ManagerHelpWindow::quit() {
    unload();
}

void ManagerHelpWindow::resizeEvent(QResizeEvent* e) {
    // The base class handles the resize first, then the controls are placed from the client's
    // current size.
    pim::ShellWindow::resizeEvent(e);
    layoutControls();
}

void ManagerHelpWindow::layoutControls() {
    const QSize s = client()->size();
    // The text page fills the whole client, so the label and button sit on top of it.
    m_text->setGeometry(0, 0, s.width(), s.height());
    // Both are measured from the right and bottom edges so they follow a resize: the label's left
    // edge is width minus px(1500) and its width px(1320), which keeps a gap of px(180) at the
    // right; the button keeps px(180) at the right and px(225) below it.
    m_pageLabel->setGeometry(s.width() - pim::px(1500), pim::px(120), pim::px(1320), pim::px(360));
    m_suite->setGeometry(s.width() - pim::px(1980), s.height() - pim::px(720), pim::px(1800), pim::px(495));
    // Raised after every layout so the full-size text page, created before them, never covers
    // them.
    m_pageLabel->raise();
    m_suite->raise();
}

}  // namespace suivelo
