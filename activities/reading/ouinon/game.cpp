/*
 * Keeps the state and rules of one Ouinon game, and supplies the texts, colours and sounds shown
 * for it. start resets the game to Playing at turn 0. Each accepted nextTurn then draws a colour,
 * the buildings that have it and the 40 window colours. click judges a building against the
 * current mode, and decide closes a turn whose right buildings are all found. nextTurn is accepted
 * only at turn 0, after a won turn or after a correction; the call after the eighth turn sets the
 * phase Over. resultsSheet builds the printed sheet from the pupil, the exercise and the success
 * count.
 */
#include "game.h"

#include "random.h"

#include <algorithm>

namespace ouinon {

// Index 0 and any index outside 1 to 7 give black.
QColor paletteColour(int index) {
    switch (index) {
    case 1: return QColor(255, 0, 0);
    case 2: return QColor(0, 255, 0);
    case 3: return QColor(255, 255, 0);
    case 4: return QColor(255, 255, 255);
    case 5: return QColor(0, 255, 255);
    case 6: return QColor(255, 0, 255);
    case 7: return QColor(0, 0, 255);
    default: return QColor(0, 0, 0);
    }
}

// Same order as paletteColour; an index outside 1 to 7 gives an empty string.
QString colourName(int index) {
    switch (index) {
    case 1: return QStringLiteral("rouge");
    case 2: return QStringLiteral("vert");
    case 3: return QStringLiteral("jaune");
    case 4: return QStringLiteral("blanc");
    case 5: return QStringLiteral("bleu clair");
    case 6: return QStringLiteral("rose");
    case 7: return QStringLiteral("bleu");
    default: return QString();
    }
}

// Negation and any value other than 1 or 2 take the default branch, here and in the two functions
// below.
QString exerciseTitle(int e) {
    switch (e) {
    case Affirmation: return QStringLiteral("AFFIRMATION");
    case OuinonExercise: return QStringLiteral("OUINON");
    default: return QStringLiteral("NEGATION");
    }
}

QString exerciseCaption(int e) {
    switch (e) {
    case Affirmation: return QStringLiteral("Pointer les immeubles qui ont la couleur proposée");
    case OuinonExercise: return QStringLiteral("Pointer les immeubles répondant à la consigne");
    default: return QStringLiteral("Pointer les immeubles qui n'ont pas la couleur proposée");
    }
}

QString instructionSound(int e) {
    switch (e) {
    case Affirmation: return QStringLiteral("ouin1.wav");
    case OuinonExercise: return QStringLiteral("ouin3.wav");
    default: return QStringLiteral("ouin2.wav");
    }
}

// Unlike instructionSound's bare names, these are paths: the instruction sounds sit under
// sonouin/, the error sound does not.
QStringList allSounds() {
    return {QStringLiteral("sonouin/ouin1.wav"), QStringLiteral("sonouin/ouin2.wav"),
            QStringLiteral("sonouin/ouin3.wav"), QStringLiteral("erreur.wav")};
}

// A function-local static that starts as Negation; returning a reference lets callers assign it in
// place.
int& exercise() {
    static int e = Negation;
    return e;
}

void Game::start(int e) {
    pim::Randomize();
    // An out-of-range exercise is clamped: -1 becomes Negation (0), and 5 becomes OuinonExercise
    // (2).
    m_exercise = std::clamp(e, 0, 2);
    // Turn 0 with phase Playing, set last, is what waitingFirstTurn tests, so the first nextTurn
    // call is accepted.
    m_turn = 0;
    m_successes = 0;
    m_abandoned = false;
    m_corrected = false;
    m_found = m_errors = 0;
    m_has.fill(false);
    m_taken.fill(false);
    // For Ouinon, nextTurn flips this draw before the first turn, so turn 1 plays the opposite of
    // the mode drawn here.
    if (m_exercise == OuinonExercise)
        m_mode = pim::RndInt(2);
    else
        m_mode = m_exercise == Negation ? NegationMode : AffirmationMode;
    m_phase = Phase::Playing;
}

bool Game::nextTurn() {
    // In Deciding, in Over, or in a Playing turn without correction, the call returns false and
    // changes nothing.
    const bool waiting = waitingFirstTurn() || m_phase == Phase::Won || (m_phase == Phase::Playing && m_corrected);
    if (!waiting)
        return false;
    m_found = m_errors = 0;
    m_corrected = false;
    pim::Randomize();
    m_has.fill(false);
    m_taken.fill(false);
    ++m_turn;
    // Turns 1 to 8 are played. The ninth call leaves m_turn at 8 and ends the game instead of
    // drawing.
    if (m_turn >= kTurns + 1) {
        m_turn = kTurns;
        m_phase = Phase::Over;
        return false;
    }
    // Ouinon alternates the mode every turn, so affirmation and negation turns take turns.
    if (m_exercise == OuinonExercise)
        m_mode = m_mode == AffirmationMode ? NegationMode : AffirmationMode;
    m_colour = pim::RndInt(kPaletteSize) + 1;
    m_count = pim::RndInt(3) + 1;
    // drawn holds up to three buildings. Each draw is repeated while it equals one of the first i,
    // so the buildings marked in m_has are distinct.
    std::array<int, 3> drawn{};
    for (int i = 0; i < m_count; ++i) {
        int b = 0;
        do
            b = pim::RndInt(kBuildings);
        while (std::find(drawn.begin(), drawn.begin() + i, b) != drawn.begin() + i);
        drawn[size_t(i)] = b;
        m_has[size_t(b)] = true;
    }
    // In a building without the colour, any window that gets it is redrawn on the spot. A building
    // with the colour redraws all eight windows until at least one shows it. Building 2, for
    // example, fills windows 16 to 23.
    for (int b = 0; b < kBuildings; ++b) {
        bool valid = false;
        while (!valid) {
            bool shows = false;
            for (int j = 8 * b; j < 8 * b + kWindowsPerBuilding; ++j) {
                int c = 0;
                do
                    c = pim::RndInt(kPaletteSize) + 1;
                while (!m_has[size_t(b)] && c == m_colour);
                m_windows[size_t(j)] = c;
                shows = shows || c == m_colour;
            }
            valid = !m_has[size_t(b)] || shows;
        }
    }
    m_phase = Phase::Playing;
    return true;
}

Game::Click Game::click(int b) {
    // An out-of-range b is turned away before m_taken is indexed. A taken building is ignored, so
    // each building counts once.
    if (m_phase != Phase::Playing || m_turn == 0 || b < 0 || b >= kBuildings || m_taken[size_t(b)])
        return Click::Ignored;
    // Example: in a negation turn with two buildings of the colour, the three others are right and
    // needed() is 3.
    if (isRight(b)) {
        m_taken[size_t(b)] = true;
        ++m_found;
        // Every right building found: the turn is decided, nothing more answers until it is won.
        if (m_found == needed())
            m_phase = Phase::Deciding;
        return Click::Right;
    }
    // A wrong click never changes the phase, so the turn goes on. At exactly the second error
    // m_corrected is set, which lets nextTurn start the next turn; a third error leaves it set.
    ++m_errors;
    if (correctionDue())
        m_corrected = true;
    return Click::Wrong;
}

bool Game::decide() {
    // Only a turn in Deciding is won. An early call, a repeat, or a call after abandon returns
    // false without change.
    if (m_phase != Phase::Deciding)
        return false;
    ++m_successes;
    m_corrected = false;
    m_phase = Phase::Won;
    return true;
}

void Game::abandon() {
    // With the phase Over, nextTurn, click and decide all refuse.
    m_abandoned = true;
    m_phase = Phase::Over;
}

// ---- After a game ----

pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Ouinon"));
    pim::ResultsSheet sheet(doc);
    // If the pupil's date is invalid, today's date is used.
    const QDate date = d.pupil.when.isValid() ? d.pupil.when.date() : QDate::currentDate();
    sheet.header(d.pupil.name, date).blank(2).line(QStringLiteral("Mathématiques: ") + exerciseTitle(d.exercise)).blank(2);
    sheet.line(QStringLiteral("Fixer son attention,se concentrer sur une tâche."));
    if (d.exercise != Affirmation)
        sheet.line(QStringLiteral("Notion de négation complémentaire de l'affirmation."));
    switch (d.exercise) {
    case Affirmation: sheet.line(QStringLiteral("Comprendre la consigne codée: posséder la couleur.")); break;
    case OuinonExercise: sheet.line(QStringLiteral("Comprendre une consigne codée (posséder ou pas la couleur)")); break;
    default: sheet.line(QStringLiteral("Comprendre la consigne codée: ne pas posséder la couleur")); break;
    }
    sheet.blank(2);
    switch (d.exercise) {
    case Affirmation: sheet.line(QStringLiteral("Montrer les immeubles ayant la couleur proposée.")); break;
    case OuinonExercise:
        sheet.line(QStringLiteral("Montrer les immeubles répondant à la consigne"))
            .line(QStringLiteral("Attention la consigne change à chaque coup."));
        break;
    default: sheet.line(QStringLiteral("Montrer les immeubles n'ayant pas la couleur proposée.")); break;
    }
    // The score is clamped to 0 to 8 before score and bar, so a larger count still prints as 8 of
    // 8.
    const int s = std::clamp(d.successes, 0, kTurns);
    sheet.blank(2).line(QStringLiteral("La partie se joue en 8 coups.")).blank(2).score(s, kTurns).bar(s, kTurns).blank();
    return doc;
}

QStringList rulesLines() {
    return {
        QStringLiteral("OUINON Version 2004 32bits"),
        QString(),
        QStringLiteral("COMPETENCES VISEES:"),
        QString(),
        QStringLiteral("Fixer son attention,se concentrer sur une tâche."),
        QStringLiteral("Notion de négation comme complémentaire de l'affirmation."),
        QStringLiteral("Apprentissage des couleurs."),
        QStringLiteral("Comprendre une consigne codée."),
        QString(),
        QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
        QString(),
        QStringLiteral("Pointer les immeubles affichant ou n'affichant pas la couleur proposée."),
        QStringLiteral("Vous pouvez choisir l'exercice: Affirmation / Négation /Ouinon"),
        QStringLiteral("Avoir la propriété/ Ne pas avoir la propriété/ Consigne changeant à chaque coup"),
        QString(),
        QStringLiteral("COMMENT FAIRE?"),
        QString(),
        QStringLiteral("Vous devez indiquer :"),
        QStringLiteral("-l'exercice choisi."),
        QStringLiteral("-si vous utilisez une imprimante."),
        QString(),
        QStringLiteral("Pendant le déroulement du jeu:"),
        QStringLiteral("L'UTILISATION DE LA SOURIS EST OBLIGATOIRE"),
        QStringLiteral("Cliquer les immeubles répondant à la consigne."),
        QStringLiteral("Si la réponse est exacte, l'ordinateur effacera l'immeuble pointé."),
        QStringLiteral("A la deuxième erreur l'ordinateur corrige."),
        QStringLiteral("Cliquer sur l'oreille pour écouter la consigne"),
        QString(),
        QStringLiteral("Pour récompenser l'enfant (et lui permettre de s'évaluer) une fenêtre de la maison"),
        QStringLiteral("s'allume à chaque réussite."),
        QString(),
        QStringLiteral("Si l'option imprimante a été choisie, l'ordinateur imprimera automatiquement "),
        QStringLiteral("en fin de partie l'évaluation du jeu."),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle et le début de l'école élémentaire"),
    };
}

QStringList aboutLines() {
    return {
        QStringLiteral("Ouinon Version 2004 32bits pour Windows"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
        QString(),
        QStringLiteral("Ce logiciel est protégé par le droit d'auteur : toute copie ou diffusion"),
        QStringLiteral("en dehors des conditions de la licence est interdite."),
    };
}

}  // namespace ouinon
