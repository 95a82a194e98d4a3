/*
 * Keeps Pavelin's rules apart from any widget: the palette, the bounding of line counts, the level
 * table, the two drawn pictures, the Game phase machine, and the texts handed off or printed after
 * a game. A Game moves Idle, then Model by drawModel, Painting by showAnswer, Judged or Over by
 * paint, and back to Painting by nextStep. Each call made in the wrong phase returns false or
 * Ignored and changes nothing, so a late timer tick or a stray click is harmless. Line counts are
 * passed through validLines both when a game starts and when a sheet is printed, so the grid and
 * the printed counts stay within 1 to 5 lines.
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "random.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace pavelin {

QColor paletteColour(int index) {
    static const QColor colours[kColours] = {
        {255, 0, 0}, {255, 255, 0}, {0, 0, 255}, {0, 255, 0}, {255, 0, 255}, {255, 255, 255}, {0, 255, 255}, {255, 128, 0},
    };
    // An index outside 0..7 gives black instead of reading past the table; Game::model returns -1
    // for an out-of-range cell, which would show here as black.
    return index >= 0 && index < kColours ? colours[index] : QColor(Qt::black);
}

int validLines(double lines) {
    // NaN is caught first because floor and clamp would carry it through, and converting NaN to
    // int is undefined.
    if (std::isnan(lines))
        return 1;
    // Floor, then bound: 3.9 gives 3, 0.2 floors to 0 and is raised to 1, and 12 is lowered to 5.
    return int(std::clamp(std::floor(lines), 1.0, double(kMaxLines)));
}

QString Settings::coloursText() const {
    return eightColours ? QStringLiteral("Du rouge,jaune,bleu,vert,blanc,rose,bleu clair et orange.")
                        : QStringLiteral("Le rouge, le jaune, le bleu et le vert.");
}

Settings& settings() {
    // One Settings for the whole run, created on first call with one line and four colours; the
    // menu, the level proposal and every start share it.
    static Settings s;
    return s;
}

Settings levelForSuccesses(double successes) {
    // Five levels of base colours from 1 to 5 lines, then 8 colours from 2 to 5 lines. An empty or
    // damaged value reads 0; eight successes and more stay on the last row.
    const int s = std::isnan(successes) ? 0 : int(std::clamp(std::floor(successes), 0.0, 8.0));
    // s from 0 to 4 gives 1 to 5 lines of base colours; s from 5 to 8 gives s - 3 lines with eight
    // colours, so 6.7 floors to 6 and gives 3 lines with eight colours.
    if (s <= 4)
        return Settings{s + 1, false};
    return Settings{s - 3, true};
}

QString instructionSound() { return QStringLiteral("pave.wav"); }

QStringList allSounds() { return {QStringLiteral("sonpave/pave.wav"), QStringLiteral("erreur.wav")}; }

// ---- Pictures ----

QString pencilPicture() { return QStringLiteral("pavelin:crayon"); }
QString logoPicture() { return QStringLiteral("pavelin:mosaique"); }

void registerPictures() {
    // A pencil lying across the square, point down to the left: dark body, light wood, black lead, so
    // that it shows on every colour of the palette, white and yellow included.
    pim::registerPicture(pencilPicture(), [](QPainter& p, const QRectF& r) {
        p.setRenderHint(QPainter::Antialiasing);
        // The drawing is made in a 100-unit square centred on r, scaled to the shorter side so it
        // keeps its shape in any rectangle.
        const double s = std::min(r.width(), r.height());
        p.translate(r.center());
        p.rotate(-45);
        p.scale(s / 100.0, s / 100.0);
        const QPen outline(Qt::black, 3);
        p.setPen(outline);
        // Body from the eraser (right) to the wood (left).
        p.setBrush(QColor(230, 120, 160));
        // The eraser spans x 26 to 38, and the dark body spans -18 to 26, the two meeting edge to
        // edge.
        p.drawRect(QRectF(26, -9, 12, 18));
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(QRectF(-18, -9, 44, 18));
        // A thin grey line along the body's middle; the outline pen is restored on the next line
        // before the wood is drawn.
        p.setPen(QPen(QColor(150, 150, 150), 2));
        p.drawLine(QPointF(-16, 0), QPointF(24, 0));
        p.setPen(outline);
        QPainterPath wood;
        wood.moveTo(-18, -9);
        wood.lineTo(-40, 0);
        wood.lineTo(-18, 9);
        wood.closeSubpath();
        p.setBrush(QColor(240, 200, 140));
        p.drawPath(wood);
        QPainterPath lead;
        // The lead is the wood's tip: the wood narrows from half-height 9 at x -18 to 0 at x -40,
        // so at x -32 it is 9 × 8 / 22 ≈ 3.3 high, and the lead's base sits on the wood's edges.
        lead.moveTo(-32, -3.3);
        lead.lineTo(-40, 0);
        lead.lineTo(-32, 3.3);
        lead.closeSubpath();
        p.setBrush(Qt::black);
        p.drawPath(lead);
    });
    // A small mosaic of the palette's colours.
    pim::registerPicture(logoPicture(), [](QPainter& p, const QRectF& r) {
        const double s = std::min(r.width(), r.height());
        const double cell = s / 3.0;
        // Top-left corner of the centred square, so the 3 × 3 grid is centred in r even when r is
        // not square.
        const QPointF o = r.center() - QPointF(s / 2, s / 2);
        static const int colours[9] = {0, 1, 2, 3, 7, 4, 6, 0, 1};
        // The outline grows with the picture but never falls below one pixel.
        p.setPen(QPen(Qt::black, std::max(1.0, s / 60)));
        for (int i = 0; i < 9; ++i) {
            p.setBrush(paletteColour(colours[i]));
            // Cell i sits in column i % 3 and row i / 3, so i = 5 is column 2, row 1, drawn with
            // palette colour 4; adjusted leaves a 4-pixel gap between neighbours.
            p.drawRect(QRectF(o.x() + (i % 3) * cell, o.y() + (i / 3) * cell, cell, cell).adjusted(2, 2, -2, -2));
        }
    });
}

// ---- The game ----

void Game::start(const Settings& s) {
    // The line count is brought back into 1..5 so that every cell index stays inside the 25-cell
    // arrays.
    m_settings = Settings{validLines(s.lines), s.eightColours};
    // All 25 cells are cleared, not just those in use, so model() and paintedRight() read 0 and
    // false beyond the last cell.
    m_model.fill(0);
    m_right.fill(false);
    m_selected = -1;
    m_rightCells = 0;
    m_errors = 0;
    m_step = 1;
    m_abandoned = false;
    m_phase = Phase::Idle;
}

void Game::drawModel() {
    // Only from Idle, so start() must come first and a second draw in the same game does nothing.
    if (m_phase != Phase::Idle)
        return;
    pim::Randomize();
    const int colours = m_settings.highestColour() + 1;
    for (int j = 0; j <= m_settings.lastCell(); ++j)
        m_model[size_t(j)] = std::clamp(pim::RndInt(colours), 0, colours - 1);
    m_phase = Phase::Model;
}

bool Game::showAnswer() {
    // Only from Model, so a second tick of the model timer cannot restart painting.
    if (m_phase != Phase::Model)
        return false;
    m_phase = Phase::Painting;
    return true;
}

bool Game::selectColour(int colour) {
    // With four colours, a click on colour 5 is refused; the colour chosen stays selected from one
    // step to the next.
    if (m_phase != Phase::Painting || colour < 0 || colour > m_settings.highestColour())
        return false;
    m_selected = colour;
    return true;
}

bool Game::cellAnswers(int j) const {
    return m_phase == Phase::Painting && m_selected >= 0 && j >= 0 && j <= m_settings.lastCell() &&
           !m_right[size_t(j)];
}

Game::Answer Game::paint(int j) {
    if (!cellAnswers(j))
        return Answer::Ignored;
    Answer a;
    if (m_model[size_t(j)] == m_selected) {
        // Marking the cell is what keeps rightCells at or below the number of cells; a wrong
        // colour leaves the cell unpainted and adds an error.
        m_right[size_t(j)] = true;
        m_rightCells += 1;
        a = Answer::Right;
    } else {
        m_errors += 1;
        a = Answer::Wrong;
    }
    // With 2 lines there are 10 cells and E = 9 / 3 + 2 = 5, so the tenth right cell wins and the
    // fifth error loses; 1 line gives E = 3, and 5 lines give E = 10.
    if (m_rightCells >= m_settings.cells() || m_errors >= m_settings.errorsAllowed())
        m_phase = Phase::Over;
    else
        m_phase = Phase::Judged;
    return a;
}

bool Game::nextStep() {
    // Only after a judged paint that did not end the game; the step counts the turns played.
    if (m_phase != Phase::Judged)
        return false;
    m_step += 1;
    m_phase = Phase::Painting;
    return true;
}

void Game::abandon() {
    // A game already won or lost keeps its result instead of being turned into an abandon;
    // abandoning from Idle also ends the game.
    if (m_phase == Phase::Over)
        return;
    m_abandoned = true;
    m_phase = Phase::Over;
}

QString Game::resultWord() const {
    if (m_phase != Phase::Over)
        return QString();
    if (m_abandoned)
        return QStringLiteral("abandonné.");
    // won() needs every cell right, so any other ending that is not an abandon reads as failed.
    return won() ? QStringLiteral("réussi.") : QStringLiteral("échoué.");
}

// ---- After a game ----

pim::HandOff handOff(const Settings& s) {
    pim::HandOff h;
    h.subject = QStringLiteral("Pré-Lecture : ");
    h.game = QStringLiteral("Pavelin");
    // The counts come from s as given: 3 lines give 15 cells and 6 errors allowed.
    h.objective = QStringLiteral("Tu dois reproduire une mosaïque de ") + QStringLiteral(" %1").arg(s.cells()) +
                  QStringLiteral(" cases de couleurs. ");
    h.task = QStringLiteral("Tu joues avec :") + s.coloursText();
    h.level = QStringLiteral("Tu as droit à ") + QStringLiteral(" %1").arg(s.errorsAllowed()) +
              QStringLiteral(" erreurs.");
    return h;
}

pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Pavelin"));
    pim::ResultsSheet sheet(doc);
    // The lines of the sheet data are checked again, so the printed cell count matches a valid
    // grid.
    const Settings s{validLines(d.settings.lines), d.settings.eightColours};
    doc.setFont(QString::fromLatin1(pim::ResultsSheet::kFont), 12);
    sheet.line(d.pupil.name)
        .line(d.pupil.date())
        .blank()
        .line(QStringLiteral("Pré-lecture: Pavelin"))
        .blank(2)
        .line(QStringLiteral("Tu dois reproduire une mosaïque de %1 carreaux de couleurs. ").arg(s.cells()))
        .blank()
        .line(QStringLiteral("Tu joues avec: ") + s.coloursText())
        .line(QStringLiteral("Tu as droit à %1 erreurs.").arg(s.errorsAllowed()));
    sheet.tracking(d.pupil);
    sheet.blank()
        .line(QStringLiteral("Tu as ") + d.resultWord)
        .line(QStringLiteral("Tu as fait %1 %2").arg(d.errors).arg(d.errors > 1 ? QStringLiteral("erreurs.")
                                                                                 : QStringLiteral("erreur.")));
    // The bar, each row after a blank line, at the sheet's indent.
    const auto indented = [&doc](const QString& text) { doc.segments({pim::PrintSegment{5, text}}); };
    const int cells = s.cells();
    // The star row is bounded by the cell count so it never runs past the dash rows: 10 cells with
    // 7 right print 10 dashes, 7 stars and 10 dashes.
    const int right = std::clamp(d.rightCells, 0, cells);
    sheet.blank();
    indented(QString(cells, QLatin1Char('-')));
    sheet.blank();
    indented(QString(right, QLatin1Char('*')));
    sheet.blank();
    indented(QString(cells, QLatin1Char('-')));
    sheet.blank();
    return doc;
}

QStringList progressionLines() {
    // levelForSuccesses has nine rows, s from 0 to 8, as the first line says.
    return {QStringLiteral("9 niveaux sont proposés"),
            QStringLiteral("Niveaux 1 à 5: couleurs de base, mosaïques de 1 à 5 lignes."),
            QStringLiteral("Niveaux 6: 8 couleurs et mosaïque de 2 lignes."),
            QStringLiteral("Niveaux 7: 8 couleurs et mosaïque de 3 lignes.")};
}

QStringList rulesLines() {
    return {
        QStringLiteral("PAVELIN"),
        QString(),
        QStringLiteral("OBJECTIFS:"),
        QStringLiteral("Pré-lecture."),
        QStringLiteral("Guettal."),
        QStringLiteral("Analyse de l'espace."),
        QString(),
        QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
        QStringLiteral("Reproduire une mosaïque."),
        QStringLiteral("Vous pouvez choisir:"),
        QStringLiteral("-la taille du quadrillage ( chaque ligne comportant 5 cases)."),
        QStringLiteral("-les couleurs."),
        QStringLiteral("-de base: rouge,jaune,bleu,vert"),
        QStringLiteral("-8 couleurs: base + blanc,rose,orange,bleu clair"),
        QString(),
        QStringLiteral("COMMENT FAIRE?"),
        QStringLiteral("Vous devez indiquer :"),
        QStringLiteral("-le nombre de lignes de la mosaïque (de 1 à 5),"),
        QStringLiteral("-les couleurs,"),
        QStringLiteral("-si vous utilisez une imprimante (menu Paramètres)."),
        QString(),
        QStringLiteral("Pendant le déroulement du jeu:"),
        QStringLiteral("choisir avec la souris la couleur désirée dans la palette au bas de l'écran"),
        QStringLiteral("(un crayon matérialise votre choix)."),
        QStringLiteral(" la déposer en cliquant avec la souris la case voulue ."),
        QStringLiteral("(si la couleur est bonne elle reste sinon elle s'effacera.)"),
        QStringLiteral("Cliquer sur l'oreille pour écouter la consigne"),
        QString(),
        QStringLiteral("Si vous utilisez une imprimante, l'évaluation de l'exercice s'imprimera"),
        QStringLiteral("automatiquement en fin de partie."),
    };
}

QStringList aboutLines() {
    return {QStringLiteral("PAVELIN Version 2004 / 32bits"), QString(),
            QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
            QStringLiteral("et le début de l'école élémentaire")};
}

}  // namespace pavelin
