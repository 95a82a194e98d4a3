/*
 * Implements Gribel's rules. A game kind is clamped and mapped to a label, a sound and a level.
 * The 32-picture bank is built from four shapes times eight colours. A grid is drawn with eight
 * model cells and distractors chosen by the kind. Game tracks one game through start, then
 * startRound for each round, then click, with resume after each click that leaves the round going.
 * A lost round can be followed by startCorrection and repeated correctionStep calls. handOff and
 * resultsSheet build the after-game records from the kind and the score.
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "random.h"

#include <QPainter>
#include <algorithm>

namespace gribel {

// Every kind mapping below goes through this clamp, so a stored kind of 7 acts as 2 and -1 acts as
// 0.
int validKind(int kind) { return std::clamp(kind, int(Shapes), int(ShapesAndColours)); }

QString kindLabel(int kind) {
    switch (validKind(kind)) {
    case Colours:
        return QStringLiteral("couleurs.");
    case ShapesAndColours:
        return QStringLiteral("formes et des couleurs.");
    default:
        return QStringLiteral("formes.");
    }
}

QString instructionSound(int kind) {
    switch (validKind(kind)) {
    case Colours:
        return QStringLiteral("gribcoul.wav");
    case ShapesAndColours:
        return QStringLiteral("gribcofo.wav");
    default:
        return QStringLiteral("gribform.wav");
    }
}

int levelOfKind(int kind) { return validKind(kind) + 1; }

// Equality on a double: only the exact values 0 to 3 pick shapes or colours, and any other value,
// negative or fractional included, proposes both.
int proposedKind(double successes) {
    if (successes == 0 || successes == 1)
        return Shapes;
    if (successes == 2 || successes == 3)
        return Colours;
    return ShapesAndColours;
}

ProgramChoice& choice() {
    // Function-local static: it is created on the first call and shared by every caller for the
    // rest of the run.
    static ProgramChoice c;
    return c;
}

// ---- Pictures ----

namespace {

// One shape per group; triangles last, so that picture 24 makes the red roof of the score house.
constexpr pim::ShapeKind kShapes[kBankSize / kGroupSize] = {pim::ShapeKind::Circle, pim::ShapeKind::Square,
                                                           pim::ShapeKind::Star, pim::ShapeKind::Triangle};

// Eight colours a young child names apart, the same at the same place of every group.
const QColor& colourAt(int place) {
    static const QColor colours[kGroupSize] = {
        QColor(220, 30, 30),    // red
        QColor(255, 140, 0),    // orange
        QColor(250, 220, 0),    // yellow
        QColor(30, 160, 50),    // green
        QColor(30, 80, 220),    // blue
        QColor(140, 50, 180),   // violet
        QColor(255, 140, 200),  // pink
        QColor(120, 70, 25),    // brown
    };
    // An out-of-range place gets the colour at the nearest end instead of reading past the table.
    return colours[std::clamp(place, 0, kGroupSize - 1)];
}

}  // namespace

QString bankPicture(int index) { return QStringLiteral("gribel:%1").arg(index); }

QString blankPicture() { return QStringLiteral("vide"); }

// Example: picture 27 is in group 3, the triangles, and has colour place 3, green (27 / 8 = 3, 27
// % 8 = 3).
int shapeOf(int index) { return index / kGroupSize; }
int colourOf(int index) { return index % kGroupSize; }

void registerPictures() {
    for (int i = 0; i < kBankSize; ++i) {
        const pim::ShapeKind shape = kShapes[shapeOf(i)];
        const QColor colour = colourAt(colourOf(i));
        // The lambda captures shape and colour by value, so each registered picture keeps its own
        // pair after the loop moves on.
        pim::registerPicture(bankPicture(i), [shape, colour](QPainter& p, const QRectF& r) {
            pim::drawShape(p, r, shape, colour);
        });
    }
}

// ---- Draws ----

int drawDistractor(int kind, int model, int cell) {
    switch (validKind(kind)) {
    case Shapes: {
        // The same colour in another group: one or two groups away, upwards from the upper half.
        const int t = pim::RndInt(2) + 1;
        // Models above 15 step downward, so the result stays inside 0..31. Example: model 20 gives
        // 12 or 4, and model 3 gives 11 or 19, all with the same colour place.
        return model > 15 ? model - kGroupSize * t : model + kGroupSize * t;
    }
    case Colours: {
        // The same group, any other colour.
        const int first = model / kGroupSize * kGroupSize;
        int d = model;
        // Redraws while it hits the model, so the result stays in the model's group but never
        // equals the model.
        while (d == model)
            d = first + pim::RndInt(kGroupSize);
        return d;
    }
    default:
        // Picture j of cell j, or its neighbour where it would be the model.
        if (cell != model)
            return cell;
        // Cell j shows picture j (0..17), and the model can only collide when it is below 18.
        // Example: model 0 at cell 0 gives 1, and model 5 at cell 5 gives 4.
        return model == 0 ? cell + 1 : cell - 1;
    }
}

Grid drawGrid(int kind) {
    Grid g;
    g.model = pim::RndInt(kBankSize);
    std::array<int, kModelsPerGrid> places{};
    for (int k = 0; k < kModelsPerGrid; ++k) {
        int cell = 0;
        bool again = true;
        while (again) {
            cell = pim::RndInt(kCellCount);
            // Searches only the k places already taken and retries on a hit, giving eight distinct
            // cells out of 18.
            again = std::find(places.begin(), places.begin() + k, cell) != places.begin() + k;
        }
        places[size_t(k)] = cell;
        g.correct[size_t(cell)] = true;
    }
    for (int j = 0; j < kCellCount; ++j)
        g.pictures[size_t(j)] = g.correct[size_t(j)] ? g.model : drawDistractor(kind, g.model, j);
    return g;
}

// ---- A game ----

void Game::start() {
    m_round = 0;
    m_score = 0;
    m_abandoned = false;
    m_waiting = false;
    m_correctionCell = -1;
}

void Game::startRound() {
    // Reseeds before drawGrid, so the whole grid comes from one fresh seed.
    pim::Randomize();
    m_foundCount = 0;
    m_errorCount = 0;
    m_round += 1;
    m_grid = drawGrid(m_kind);
    m_found.fill(false);
    m_correctionCell = -1;
    m_waiting = true;
}

Game::Click Game::click(int cell) {
    // A found cell is refused, so it can never be counted twice toward the eight.
    if (!m_waiting || cell < 0 || cell >= kCellCount || m_found[size_t(cell)])
        return Click::Ignored;
    // Clicks stay off until resume is called after the pause.
    m_waiting = false;
    if (m_grid.pictures[size_t(cell)] == m_grid.model) {
        m_found[size_t(cell)] = true;
        m_foundCount += 1;
        // Only a completed grid scores, at most once per round.
        if (m_foundCount == kModelsPerGrid) {
            m_score += 1;
            return Click::GridComplete;
        }
        return Click::Found;
    }
    m_errorCount += 1;
    // Errors are never reset within a round, so finding models does not undo earlier wrong clicks.
    return m_errorCount >= kErrorsToLose ? Click::RoundLost : Click::Wrong;
}

void Game::resume() {
    // Once the round is won, lost or abandoned, resume leaves clicks off instead of reopening the
    // grid.
    m_waiting = !m_abandoned && m_foundCount < kModelsPerGrid && m_errorCount < kErrorsToLose;
}

Game::CorrectionStep Game::correctionStep() {
    CorrectionStep s;
    // Before startCorrection or after cell 17, returns an unmarked final step, so a caller looping
    // until last stops.
    if (!correctionRunning()) {
        s.cell = kCellCount - 1;
        s.last = true;
        return s;
    }
    // Post-increment: after cell 17 the counter reaches 18 and correctionRunning turns false.
    s.cell = m_correctionCell++;
    s.mark = m_grid.correct[size_t(s.cell)] && !m_found[size_t(s.cell)];
    s.last = s.cell == kCellCount - 1;
    return s;
}

// ---- After a game ----

namespace {
QString subject() { return QStringLiteral("Pré-Mathématiques: Les Tris"); }
QString objective() { return QStringLiteral("Comparer des objets / Trier des objets"); }
QString task(int kind) { return QStringLiteral("Tu tries des ") + kindLabel(kind); }
}  // namespace

pim::HandOff handOff(int kind) {
    pim::HandOff h;
    h.subject = subject();
    h.game = QString();
    h.objective = objective();
    h.task = task(kind);
    // The game name is left empty and the level is cleared here. The header states that the frame
    // supplies those values.
    h.level.reset();
    return h;
}

pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Gribel"));
    pim::ResultsSheet sheet(doc);
    sheet.header(d.pupil)
        .blank()
        .line(subject())
        .blank(2)
        .line(objective())
        .blank()
        .line(task(d.kind));
    sheet.tracking(d.pupil);
    // Keeps the printed score and bar within 0..4, e.g. a score of 6 prints as 4 out of 4.
    const int score = std::clamp(d.score, 0, kRounds);
    sheet.blank(2).score(score, kRounds).bar(score, kRounds);
    return doc;
}

QStringList progressionLines() {
    return {QStringLiteral("Jeu des formes puis des couleurs puis des formes et des couleurs."),
            QStringLiteral("Le changement de niveau se fait toutes les deux réussites.")};
}

QStringList rulesLines() {
    return {
        QStringLiteral("Gribel"),
        QString(),
        QStringLiteral("Objectifs:"),
        QStringLiteral("Pré-mathématiques"),
        QStringLiteral("Trier / Comparer des objets"),
        QString(),
        QStringLiteral("Que devez-vous faire?"),
        QStringLiteral("L'ordinateur affiche un modèle et 18 choix."),
        QStringLiteral("Vous devez retrouver les objets identiques au modèle ."),
        QString(),
        QStringLiteral("Menu"),
        QStringLiteral("Vous pouvez trier des formes, des couleurs ou des formes et des couleurs."),
        QStringLiteral("Vous devez indiquer si vous utilisez une imprimante."),
        QStringLiteral("Cliquez sur l'oreille pour écouter la consigne"),
        QString(),
        QStringLiteral("Comment faire?"),
        QStringLiteral("Cliquer sur les objets."),
        QStringLiteral("Si vous utilisez une imprimante l'évaluation de l'exercice s'imprimera"),
        QStringLiteral("automatiquement en fin de partie."),
    };
}

QStringList aboutLines() {
    return {
        QStringLiteral("GRIBEL pour Windows Version 2004 32bits"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

}  // namespace gribel
