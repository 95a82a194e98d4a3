/*
 * Defines the rules and state of a rhythm-and-sequence game built from coloured shapes, plus the
 * text, sounds and printed sheets around it. Free functions turn a game code into names, sound
 * files and which pickers are shown. They also check and build Settings, including one preset per
 * success level, and draw the model row that the pupil must reproduce. Game runs one round as a
 * phase machine: start, openAnswers, then choose and validate, then nextBox or retryBox until
 * finishIfDone or abandon sets Over. After a round, handOff and resultsSheet turn the settings,
 * model and score into a summary and a printable sheet.
 */
#include "game.h"

#include "random.h"

#include <algorithm>
#include <cmath>

namespace kopaline {

// Clamps an out-of-range code to the nearest end of Colours..Sequence, so callers never see an
// invalid game; the default branches of the switches below therefore handle Sequence.
int validGame(int game) { return std::clamp(game, int(Colours), int(Sequence)); }

QString gameName(int game) {
    switch (validGame(game)) {
    case Colours: return QStringLiteral("Jeu des couleurs");
    case Shapes: return QStringLiteral("Jeu des formes");
    case ColoursAndShapes: return QStringLiteral("Jeu Couleurs et Formes");
    default: return QStringLiteral("Reproduire une suite de couleurs et de formes");
    }
}

QString kindWord(int game) { return validGame(game) == Sequence ? QStringLiteral("Suite") : QStringLiteral("Rythme"); }

QString instructionSound(int game) {
    switch (validGame(game)) {
    case Colours: return QStringLiteral("coul.wav");
    case Shapes: return QStringLiteral("form.wav");
    case ColoursAndShapes: return QStringLiteral("formcoul.wav");
    default: return QStringLiteral("rsuit.wav");
    }
}

// Builds one path per game in the Colours..Sequence loop, then appends the error sound last.
QStringList allSounds() {
    QStringList out;
    for (int g = Colours; g <= Sequence; ++g)
        out << QStringLiteral("sonkopa/") + instructionSound(g);
    out << QStringLiteral("erreur.wav");
    return out;
}

QString colourCaption(int colour) {
    // Differs from colourName's table only at index 4 and in the case of index 7; any index
    // outside 0..kColours-1 gives an empty string.
    static const char* const names[kColours] = {"Bleu", "Jaune", "Rouge", "Vert", "Bleu clair", "Blanc", "Rose", "Orange"};
    return colour >= 0 && colour < kColours ? QString::fromUtf8(names[colour]) : QString();
}

QString colourName(int colour) {
    static const char* const names[kColours] = {"Bleu", "Jaune", "Rouge", "Vert", "Cyan", "Blanc", "Rose", "orange"};
    return colour >= 0 && colour < kColours ? QString::fromUtf8(names[colour]) : QString();
}

QColor colourValue(int colour) {
    static const QColor values[kColours] = {QColor(0, 0, 255),   QColor(255, 255, 0), QColor(255, 0, 0),
                                            QColor(0, 255, 0),   QColor(0, 255, 255), QColor(255, 255, 255),
                                            QColor(255, 0, 255), QColor(255, 128, 0)};
    return colour >= 0 && colour < kColours ? values[colour] : QColor();
}

QString shapeName(int shape) {
    static const char* const names[kShapes] = {"Rectangle", "Carré", "Ovale", "Rond"};
    return shape >= 0 && shape < kShapes ? QString::fromUtf8(names[shape]) : QString();
}

// A single Settings object, built on first call and shared by every caller for the rest of the
// run.
Settings& settings() {
    static Settings s;
    return s;
}

// Resets the picks to Blue and the square alone, so any game starts with a valid minimum. A
// sequence game also forces the sequence length code and drops the markers.
void chooseGame(Settings& s, int game) {
    s.game = validGame(game);
    s.colours.fill(false);
    s.shapes.fill(false);
    s.colours[Blue] = true;
    s.shapes[SquareShape] = true;
    if (s.game == Sequence) {
        s.lengthCode = kSequenceCode;
        s.markers = 0;
    }
}

bool showsColours(int game) { return validGame(game) != Shapes; }
bool showsShapes(int game) { return validGame(game) != Colours; }

// A single-kind game needs two values of its own kind. The other games need at least one colour
// and one shape and three in all, so one colour with two shapes passes.
bool enoughElements(const Settings& s) {
    const int colours = int(std::count(s.colours.begin(), s.colours.end(), true));
    const int shapes = int(std::count(s.shapes.begin(), s.shapes.end(), true));
    switch (validGame(s.game)) {
    case Colours: return colours >= 2;
    case Shapes: return shapes >= 2;
    default: return colours + shapes >= 3 && colours >= 1 && shapes >= 1;
    }
}

// Maps a success count to one of 11 preset rows: the floor is taken, then clamped to 0..10. For
// example, 4.7 gives row 4, a shapes rhythm of two with square and circle and markers on. A NaN or
// infinite value gives row 0, and 25 gives row 10.
Settings levelSettings(double successes) {
    struct Row {
        int game, code;
        std::initializer_list<int> colours, shapes;
        int markers;
    };
    static const Row table[11] = {
        {Colours, kUnitOf2, {Yellow, Red}, {SquareShape}, 1},
        {Colours, kUnitOf2, {Blue, Cyan}, {SquareShape}, 1},
        {Colours, kUnitOf3, {Yellow, Red, Pink, Orange}, {SquareShape}, 1},
        {Colours, kUnitOf3, {Blue, Cyan, White, Pink}, {SquareShape}, 1},
        {Shapes, kUnitOf2, {Blue}, {SquareShape, CircleShape}, 1},
        {Shapes, kUnitOf2, {Blue}, {RectangleShape, OvalShape}, 1},
        {Shapes, kUnitOf3, {Blue}, {RectangleShape, SquareShape, CircleShape}, 0},
        {Shapes, kUnitOf3, {Blue}, {SquareShape, OvalShape, CircleShape}, 0},
        {ColoursAndShapes, kUnitOf2, {Blue, White}, {SquareShape, CircleShape}, 0},
        {ColoursAndShapes, kUnitOf2, {Red, Orange}, {OvalShape, CircleShape}, 0},
        {ColoursAndShapes, kUnitOf3, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3}, 0},
    };
    // A damaged or hand-made file may hold anything: a negative count is a beginner's.
    const double s = std::isfinite(successes) ? successes : 0;
    // Clamping keeps the row index inside the 11-entry table whatever count is stored.
    const int row = int(std::clamp(std::floor(s), 0.0, 10.0));
    const Row& r = table[row];
    Settings out;
    out.game = r.game;
    out.lengthCode = r.code;
    out.colours.fill(false);
    out.shapes.fill(false);
    for (int c : r.colours)
        out.colours[size_t(c)] = true;
    for (int f : r.shapes)
        out.shapes[size_t(f)] = true;
    out.markers = r.markers;
    return out;
}

// A rhythm of three gives unit 3, 9 answers and 3 markers. A rhythm of two gives unit 2, kBoxes
// answers and 5 markers. Any other code is treated as a sequence: the unit is kBoxes and there are
// no markers.
int unitSize(int lengthCode) { return lengthCode == kUnitOf3 ? 3 : lengthCode == kUnitOf2 ? 2 : kBoxes; }
int answersNeeded(int lengthCode) { return lengthCode == kUnitOf3 ? 9 : kBoxes; }
int markerCount(int lengthCode) { return lengthCode == kUnitOf3 ? 3 : lengthCode == kUnitOf2 ? 5 : 0; }

// Compares each of the first unit boxes with box 0, judged only on the properties the game varies.
// Sequence always returns false, so it never asks for a redraw.
bool uniformUnit(const Row& row, int unit, int game) {
    bool sameColour = true, sameShape = true;
    for (int i = 1; i < unit; ++i) {
        sameColour = sameColour && row[size_t(i)].colour == row[0].colour;
        sameShape = sameShape && row[size_t(i)].shape == row[0].shape;
    }
    switch (validGame(game)) {
    case Colours: return sameColour;
    case Shapes: return sameShape;
    case ColoursAndShapes: return sameColour && sameShape;
    default: return false;
    }
}

namespace {
// Draws an index below n again while it is not allowed. With nothing allowed the first index is taken,
// so that no setting can hold the draw for ever.
template <size_t N>
int drawAllowed(const std::array<bool, N>& allowed, int fallback) {
    // Returning the fallback when nothing is allowed keeps the rejection loop below from running
    // for ever.
    if (std::none_of(allowed.begin(), allowed.end(), [](bool b) { return b; }))
        return fallback;
    int k = 0;
    // Rejection sampling: this draws again until an allowed index comes up, so every allowed index
    // is equally likely.
    do
        k = pim::RndInt(int(N));
    while (!allowed[size_t(k)]);
    return k;
}

// A rhythm game can draw a unit that is not uniform only with two elements to tell apart.
bool varietyPossible(const Settings& s) {
    const int colours = int(std::count(s.colours.begin(), s.colours.end(), true));
    const int shapes = int(std::count(s.shapes.begin(), s.shapes.end(), true));
    switch (validGame(s.game)) {
    case Colours: return colours >= 2;
    case Shapes: return shapes >= 2;
    // In the mixed game, two colours or two shapes are enough to make a non-uniform unit.
    case ColoursAndShapes: return colours >= 2 || shapes >= 2;
    default: return true;
    }
}
}  // namespace

// Draws one unit (the whole row for a sequence), then tiles it across kBoxes.
Row drawModel(const Settings& s) {
    Row row{};
    const int game = validGame(s.game);
    const int unit = game == Sequence ? kBoxes : unitSize(s.lengthCode);
    // A redraw is only asked for when a non-uniform unit can exist; otherwise the loop below would
    // never end.
    const bool redraw = game != Sequence && varietyPossible(s);
    do {
        for (int i = 0; i < unit; ++i) {
            // Shape and colour are both drawn even when the game ignores one of them; an unused
            // property is limited to what Settings allows.
            row[size_t(i)].shape = drawAllowed(s.shapes, SquareShape);
            row[size_t(i)].colour = drawAllowed(s.colours, Blue);
        }
    } while (redraw && uniformUnit(row, unit, game));
    // Repeats the unit: with unit 3, box 7 copies box 7 % 3 = 1.
    for (int i = unit; i < kBoxes; ++i)
        row[size_t(i)] = row[size_t(i % unit)];
    return row;
}

// ---- A game ----

Element Game::freshTrial(int game) {
    // Sets the starting look of the answer box: the property the pupil must choose starts blank or
    // at a default, while the fixed one already matches what the game shows.
    switch (validGame(game)) {
    case Colours: return {SquareShape, kGroundColour};
    case Shapes: return {RectangleShape, Blue};
    default: return {RectangleShape, kGroundColour};
    }
}

// Normalises a copy of the settings: a rhythm game keeps the rhythm-of-three code and any other
// code becomes a rhythm of two. The random generator is reseeded before the model is drawn, so
// each round gets a new model.
void Game::start(const Settings& s) {
    m_settings = s;
    m_settings.game = validGame(s.game);
    if (m_settings.game == Sequence)
        m_settings.lengthCode = kSequenceCode;
    else if (m_settings.lengthCode != kUnitOf3)
        m_settings.lengthCode = kUnitOf2;
    m_cursor = m_rights = m_errors = 0;
    m_abandoned = m_finished = m_okEnabled = false;
    m_answer.reset();
    m_needed = answersNeeded(m_settings.lengthCode);
    pim::Randomize();
    m_model = drawModel(m_settings);
    m_trial = freshTrial(m_settings.game);
    m_phase = Phase::Showing;
}

// Valid only once, from Showing. It resets the trial box and waits for a pick before OK is
// enabled.
bool Game::openAnswers() {
    if (m_phase != Phase::Showing)
        return false;
    m_trial = freshTrial(m_settings.game);
    m_okEnabled = false;
    m_phase = Phase::Answering;
    return true;
}

// Any in-range pick during Answering enables OK; picking again just overwrites the trial.
bool Game::chooseColour(int colour) {
    if (m_phase != Phase::Answering || colour < 0 || colour >= kColours)
        return false;
    m_trial.colour = colour;
    m_okEnabled = true;
    return true;
}

bool Game::chooseShape(int shape) {
    if (m_phase != Phase::Answering || shape < 0 || shape >= kShapes)
        return false;
    m_trial.shape = shape;
    m_okEnabled = true;
    return true;
}

// Needs OK to be enabled, and only the choose methods set that. The cursor guard keeps the model
// index in range.
Game::Answer Game::validate() {
    if (!okEnabled() || m_cursor >= kBoxes)
        return Answer::Ignored;
    m_okEnabled = false;
    // Keeps the submitted answer for display until nextBox or retryBox clears it.
    m_answer = m_trial;
    if (m_trial == m_model[size_t(m_cursor)]) {
        m_rights += 1;
        m_trial = freshTrial(m_settings.game);
        m_phase = Phase::Right;
        return Answer::Right;
    }
    // On a wrong answer the trial keeps its value until retryBox resets it.
    m_errors += 1;
    m_phase = Phase::Wrong;
    return Answer::Wrong;
}

// The round ends on kErrorsToLose errors or on m_needed right answers. A rhythm of three needs 9,
// which can be fewer than kBoxes.
void Game::finishIfDone() {
    if (m_errors >= kErrorsToLose || m_rights >= m_needed) {
        m_phase = Phase::Over;
        m_finished = true;
    }
}

// Moves to the next box only after a right answer. The end test runs after the phase is set to
// Answering, so the last right answer still ends in Over.
bool Game::nextBox() {
    if (m_phase != Phase::Right)
        return false;
    m_cursor += 1;
    m_answer.reset();
    m_phase = Phase::Answering;
    finishIfDone();
    return true;
}

// A wrong answer is retried on the same box; the end test here is what stops the round on the
// losing error.
bool Game::retryBox() {
    if (m_phase != Phase::Wrong)
        return false;
    m_answer.reset();
    m_trial = freshTrial(m_settings.game);
    m_phase = Phase::Answering;
    finishIfDone();
    return true;
}

// Does nothing once the round is over, so a finished round is never marked as abandoned.
void Game::abandon() {
    if (m_phase == Phase::Over)
        return;
    m_abandoned = true;
    m_okEnabled = false;
    m_phase = Phase::Over;
}

// ---- After a game ----

namespace {
QString subject() { return QStringLiteral("Structuration dans l'espace : "); }
constexpr int kBarColumn = 5;   // the bar's indent on the sheet: four spaces
}  // namespace

// Only rhythm games get an objective, built from the unit size; task and level are left empty.
pim::HandOff handOff(const Settings& s) {
    pim::HandOff h;
    h.subject = subject();
    h.game = gameName(s.game);
    if (validGame(s.game) != Sequence)
        h.objective = QStringLiteral("Tu dois reproduire un rythme à ") + QStringLiteral(" ") +
                      QString::number(unitSize(s.lengthCode)) + QStringLiteral(" éléments.");
    h.task = QString();
    h.level = QString();
    return h;
}

// Writes a header, then the model unit one element per line, the marker mode, the result and a bar
// of stars under a line of hyphens.
pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Kopaline"));
    pim::ResultsSheet sheet(doc);
    const int game = validGame(d.settings.game);
    // The name and the date each on a line of its own.
    doc.setFont(QString::fromLatin1(pim::ResultsSheet::kFont), 12);
    sheet.blank()
        .line(d.pupil.name)
        .line(d.pupil.date())
        .blank()
        .line(QStringLiteral("Structuration dans l'espace"))
        .line(gameName(game))
        .blank(2);
    sheet.tracking(d.pupil);
    sheet.line(kindWord(game) + QStringLiteral(" à reproduire: "));
    // Only the first unit is listed, because the rest of the row repeats it.
    const int unit = game == Sequence ? kBoxes : unitSize(d.settings.lengthCode);
    for (int i = 0; i < unit; ++i)
        sheet.line(shapeName(d.model[size_t(i)].shape) + QLatin1Char(' ') + colourName(d.model[size_t(i)].colour));
    const bool markers = game != Sequence && d.settings.markers == 1;
    sheet.line(QStringLiteral("Tu joues ") + (markers ? QStringLiteral("avec repères.") : QStringLiteral("sans repère.")))
        .line(QStringLiteral("Tu as droit à 5 erreurs."))
        .blank(2);
    const int needed = game == Sequence ? kBoxes : answersNeeded(d.settings.lengthCode);
    // Clamping keeps the star row no longer than the hyphen rows. For example, with a rhythm of
    // three, 7 rights give 9 hyphens, 7 stars and "échoué".
    const int rights = std::clamp(d.rights, 0, needed);
    // The round counts as won only at exactly the needed count; errors take the plural only above
    // 1, so 0 prints "erreur".
    sheet.line(QStringLiteral("Tu as ") + (rights == needed ? QStringLiteral("réussi.") : QStringLiteral("échoué.")))
        .line(QStringLiteral("Tu as fait %1 %2").arg(d.errors).arg(d.errors > 1 ? QStringLiteral("erreurs.")
                                                                               : QStringLiteral("erreur.")));
    // The bar, each row after a blank line, at the sheet's indent.
    const auto indented = [&doc](const QString& text) { doc.segments({pim::PrintSegment{kBarColumn, text}}); };
    // Both hyphen rows are as long as the number of answers needed, framing the star row above and
    // below.
    const QString hyphens(needed, QLatin1Char('-'));
    sheet.blank();
    indented(hyphens);
    sheet.blank();
    indented(QString(rights, QLatin1Char('*')));
    sheet.blank();
    indented(hyphens);
    sheet.blank();
    return doc;
}

QStringList progressionLines() {
    return {QStringLiteral("Jeu des couleurs, jeu des formes puis jeu des formes et des couleurs"),
            QStringLiteral("Chaque jeu est proposé avec un rythme à 2 éléments puis à 3 éléments."),
            QStringLiteral("Les repères d'aide disparaissent dès le niveau 6.")};
}

QStringList rulesLines() {
    return {
        QStringLiteral("KOPALINE"),
        QString(),
        QStringLiteral("OBJECTIFS:"),
        QStringLiteral("Connaissance des formes et des couleurs"),
        QStringLiteral("Observation, réflexion, identification."),
        QStringLiteral("stucturation spatiale: notion de rythmes"),
        QString(),
        QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
        QStringLiteral("Reproduire une suite ou un rythme de couleurs et/ou de formes."),
        QStringLiteral("Vous pouvez choisir de:"),
        QStringLiteral("continuer un rythme de couleurs, de formes ou de formes et couleurs"),
        QStringLiteral("reproduire une suite."),
        QStringLiteral("Choisir:"),
        QStringLiteral("les couleurs et/ou les formes désirées"),
        QStringLiteral("le type de rythme"),
        QStringLiteral("-à 2 éléments"),
        QStringLiteral("-à 3 éléments."),
        QString(),
        QStringLiteral("COMMENT FAIRE?"),
        QStringLiteral("Vous devez indiquer :"),
        QStringLiteral("-le jeu choisi."),
        QStringLiteral("-les couleurs et/ou formes désirées."),
        QStringLiteral("-le type de rythme pour les 3 premiers jeux."),
        QStringLiteral("-si vous utilisez une imprimante."),
        QStringLiteral("Cliquer sur l'oreille pour écouter la consigne"),
        QString(),
        QStringLiteral("Pendant le déroulement du jeu:"),
        QStringLiteral("* Choisir avec la souris la couleur et/ou la forme désirée"),
        QStringLiteral("* Valider votre(vos) choix en cliquant avec la souris la case OK."),
        QStringLiteral("Si le choix est incorrect, le dessin s'effacera (L'enfant a droit à 5 erreurs)."),
        QStringLiteral("Un bel ours en peluche récompensera le gagnant."),
        QString(),
        QStringLiteral("Si vous utilisez une imprimante l'évaluation de l'exercice s'imprimera"),
        QStringLiteral("automatiquement en fin de partie."),
    };
}

QStringList aboutLines() {
    return {
        QStringLiteral("KOPALINE Version 2004 32bits"),
        QString(),
        QStringLiteral("Rythmes de couleurs et de formes"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

// Prints a banner between two full-width rules at 12 points, then the rules lines at 10 points.
pim::PrintDocument rulesDocument() {
    pim::PrintDocument doc(QStringLiteral("Kopaline - règle du jeu"));
    doc.setFont(QStringLiteral("MS Sans Serif"), 12);
    // The banner spans the page at the size it is printed in, never wrapping.
    const QString hashes = pim::pageWideRule(QLatin1Char('#'), QStringLiteral("MS Sans Serif"), 12);
    doc.line(hashes);
    doc.line(QStringLiteral("KOPALINE Version 2004 32bits"));
    doc.line(QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle et le début de l'école élémentaire"));
    doc.line(hashes);
    doc.line();
    // Set after the banner so that only the rules text is smaller.
    doc.setFont(QStringLiteral("MS Sans Serif"), 10);
    for (const QString& l : rulesLines())
        doc.line(l);
    return doc;
}

}  // namespace kopaline
