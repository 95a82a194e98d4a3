/*
 * Holds Pistelle's rules and texts: the shared settings and their presets, the colour and drawing
 * tables, and a Game that runs kTurns turns. In each turn, startTurn draws a target among count
 * items from first, tick moves the shown item round that range, answer compares the shown item
 * with the target and records the turn, and nextTurn moves on or ends the game. answer only acts
 * while cycling and nextTurn only after an answer. The turn records and the success count feed the
 * printed results sheet, and the about and rules lines are built here as well.
 */
#include "game.h"

#include "handoff.h"
#include "random.h"

#include <algorithm>

namespace pistelle {

// One Settings is shared by the whole program and created on first use.
Settings& settings() {
    static Settings s;
    return s;
}

// Presets as kind, count, first index and display time; light colours are the 8 entries from index
// 9, the end of the colour table.
Settings baseColours() { return Settings{GameKind::Colours, 4, 1, 0}; }
Settings eightColours() { return Settings{GameKind::Colours, 8, 1, 0}; }
Settings lightColours() { return Settings{GameKind::Colours, 8, 9, 0}; }
Settings drawings() { return Settings{GameKind::Drawings, kDrawingCount, 0, 0}; }

namespace {

struct ColourEntry {
    int r, g, b;
    const char* name;
};

// Index 0 is never drawn; it holds black, the colour a drawing 0 gives a toy balloon.
const std::array<ColourEntry, kColourCount + 1> kColours = {{
    {0, 0, 0, ""},
    {0, 0, 255, "bleu"},
    {255, 0, 0, "Rouge"},
    {0, 255, 0, "Vert"},
    {255, 255, 0, "Jaune"},
    {0, 0, 0, "Noir"},
    {255, 255, 255, "Blanc"},
    {0, 255, 255, "Cyan"},
    {255, 0, 255, "Magenta"},
    {255, 192, 192, "Rouge clair"},
    {192, 192, 192, "Gris"},
    {255, 255, 224, "Jaune clair"},
    {192, 255, 192, "Vert clair"},
    {192, 255, 255, "Cyan clair"},
    {192, 192, 255, "Bleu clair"},
    {255, 128, 255, "Rose"},
    {255, 192, 128, "Orange clair"},
}};

struct DrawingEntry {
    const char* picture;
    const char* name;
};

// Drawings are indexed from 0, each with its picture name and its shown name.
const std::array<DrawingEntry, kDrawingCount> kDrawings = {{
    {"telephone", "Téléphone"},
    {"banane", "Banane"},
    {"feu_rouge", "Feu rouge"},
    {"coeur", "Coeur"},
    {"nuage", "Nuage"},
    {"voitures", "Voitures"},
    {"fusee", "Fusée"},
    {"avion", "Avion"},
    {"reveil", "Réveil"},
    {"sapin", "Sapin"},
    {"cle", "Clé"},
}};

// A setting from outside the menu's choices is brought back into the tables, so that no draw can
// fall outside them.
Settings sane(Settings s) {
    if (s.game == GameKind::Drawings) {
        // For drawings, count is kept within 1 to kDrawingCount and first is chosen so that first
        // + count never passes kDrawingCount.
        s.count = std::clamp(s.count, 1, kDrawingCount);
        s.first = std::clamp(s.first, 0, kDrawingCount - s.count);
    } else {
        s.count = std::clamp(s.count, 1, kColourCount);
        // Colours start at 1 because index 0 is never drawn; a count of 8 with first 12 becomes
        // first 9, so indices 9 to 16 stay in the table.
        s.first = std::clamp(s.first, 1, kColourCount + 1 - s.count);
    }
    // Any display time other than 1 becomes 0.
    s.displayTime = s.displayTime == 1 ? 1 : 0;
    return s;
}

}  // namespace

QColor colour(int index) {
    // An index outside the table gives black.
    if (index < 0 || index > kColourCount)
        return QColor(0, 0, 0);
    const auto& c = kColours[size_t(index)];
    return QColor(c.r, c.g, c.b);
}

QString colourName(int index) {
    // Index 0 has no name, so any index outside 1 to kColourCount gives an empty string.
    if (index < 1 || index > kColourCount)
        return {};
    return QString::fromUtf8(kColours[size_t(index)].name);
}

QString drawingName(int index) {
    if (index < 0 || index >= kDrawingCount)
        return {};
    return QString::fromUtf8(kDrawings[size_t(index)].name);
}

QString drawingPicture(int index) {
    if (index < 0 || index >= kDrawingCount)
        return QStringLiteral("vide");
    return QString::fromLatin1(kDrawings[size_t(index)].picture);
}

// Display time 1 gives 2 s between ticks; any other value gives 4 s.
int tickInterval(int displayTime) { return displayTime == 1 ? 2000 : 4000; }

QString gameName(GameKind kind) {
    return kind == GameKind::Drawings ? QStringLiteral("Jeu des dessins") : QStringLiteral("Jeu des couleurs");
}

QString instructionSound(GameKind kind) {
    return kind == GameKind::Drawings ? QStringLiteral("dessin.wav") : QStringLiteral("couleur.wav");
}

// ---------------------------------------------------------------------------------------------
Game::Game(const Settings& s) : m_settings(sane(s)) {}

// Resets the turn counter, successes, records and lock, and reseeds the random source for the new
// game.
void Game::newGame() {
    m_phase = Phase::Idle;
    m_turn = 1;
    m_successes = 0;
    m_target = 0;
    m_shown = 0;
    m_instructionLock = false;
    m_turns.fill(TurnRecord{});
    pim::Randomize();
}

QString Game::itemName(int index) const {
    return kind() == GameKind::Drawings ? drawingName(index) : colourName(index);
}

int Game::startTurn() {
    const int n = m_settings.count, b = m_settings.first;
    // The target is RndInt(n) shifted by first, so it falls in the same range that tick cycles
    // through.
    m_target = pim::RndInt(n) + b;
    // The colour game shows its first item B at the first tick, the drawing game B + 1.
    m_shown = kind() == GameKind::Colours ? b - 1 : b;
    m_phase = Phase::Cycling;
    return m_target;
}

int Game::tick() {
    const int n = m_settings.count, b = m_settings.first;
    ++m_shown;
    // Going past the last item, or sitting before the first, wraps back to first: with first 9 and
    // count 8, a shown 16 ticks to 17 and returns 9.
    if (m_shown >= n + b || m_shown < b)
        m_shown = b;
    return m_shown;
}

std::optional<bool> Game::answer() {
    // Only one answer per cycling turn: a second press during the pause returns nullopt and
    // records nothing.
    if (m_phase != Phase::Cycling || m_turn < 1 || m_turn > kTurns)
        return std::nullopt;
    m_phase = Phase::Pause;
    TurnRecord& rec = m_turns[size_t(m_turn - 1)];
    // The record keeps names, not indices, so the sheet prints them as they are; drawings get
    // drawing names and colours get colour names.
    rec.target = itemName(m_target);
    rec.shown = itemName(m_shown);
    const bool right = m_shown == m_target;
    if (right) {
        ++m_successes;
        rec.evaluation = QStringLiteral("Bravo");
    } else {
        rec.evaluation = QStringLiteral("Erreur!");
    }
    return right;
}

bool Game::nextTurn() {
    // nextTurn only follows an answer; going past kTurns ends the game and returns false.
    if (m_phase != Phase::Pause)
        return false;
    ++m_turn;
    if (m_turn > kTurns) {
        end();
        return false;
    }
    return true;
}

void Game::end() {
    m_phase = Phase::Over;
    // Ending the game frees the instruction lock.
    m_instructionLock = false;
}

bool Game::takeInstructionLock() {
    // The first caller gets true, and every later call gets false until end or newGame clears the
    // lock.
    if (m_instructionLock)
        return false;
    m_instructionLock = true;
    return true;
}

pim::PrintDocument Game::sheet(const pim::SheetPupil& pupil) const {
    using pim::ResultsSheet;
    pim::PrintDocument doc(QStringLiteral("Pistelle"));
    ResultsSheet s(doc);
    doc.setFont(QString::fromLatin1(ResultsSheet::kFont), 12);
    const bool colours = kind() == GameKind::Colours;
    s.line(pupil.name).line(pupil.date()).blank();
    s.line(QStringLiteral("Mathématiques: ") + gameName(kind())).blank(2);
    s.line(QStringLiteral("Tu dois retrouver") +
           (colours ? QStringLiteral(" la couleur affichée.") : QStringLiteral(" le dessin affiché.")));
    s.blank();
    // The count line is printed for the colour game only.
    if (colours)
        s.line(QStringLiteral("Tu joues avec %1 couleurs.").arg(m_settings.count));
    s.blank(2);
    s.tableHeader({colours ? QStringLiteral("Couleur") : QStringLiteral("Dessin"), QStringLiteral("Réponse"),
                   QStringLiteral("Evaluation")});
    // Rows follow m_turns in order; a turn never reached keeps the record newGame reset it to.
    for (const TurnRecord& t : m_turns)
        s.tableRow({t.target, t.shown, t.evaluation});
    s.blank();
    s.score(m_successes, kTurns);
    // The bar has kTurns hyphens and, between them, one star per success.
    const QString hyphens(kTurns, QLatin1Char('-'));
    s.blank().line(hyphens);
    s.blank().line(QString(m_successes, QLatin1Char('*')));
    s.blank().line(hyphens);
    return doc;
}

// ---------------------------------------------------------------------------------------------
QString versionText() { return QStringLiteral("Version 2004 / 32bits"); }

QStringList authorLines() {
    return {QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
            QStringLiteral("Conception et programmation : l'équipe Pimelo")};
}

QStringList aboutLines() {
    QStringList out{QString(), QStringLiteral("PISTELLE"), QString(), versionText(), QString()};
    out << authorLines();
    return out;
}

namespace {
// The rules, with the two places where the printed page differs from the window.
QStringList rules(bool printed) {
    QStringList l = {
        QString(),
        QStringLiteral("Compétences:"),
        QString(),
        QStringLiteral("Comparer des objets"),
        QStringLiteral("Comprendre et exécuter une consigne"),
        QString(),
        QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
        QString(),
        QStringLiteral("Comparer des couleurs ou des dessins"),
        QStringLiteral("Vous pouvez choisir:"),
        QStringLiteral("jeu des couleurs"),
        QStringLiteral("*couleurs de base(Bleu/rouge/jaune/vert)"),
        QStringLiteral("*8 couleurs (Base+violet/noir/blanc/cyan)"),
        QStringLiteral("*couleurs claires"),
        QStringLiteral("ou jeu des dessins"),
        QStringLiteral("le temps d'affichage de chaque image (4 ou 2 secondes)."),
        QString(),
        QStringLiteral("COMMENT FAIRE?"),
        QString(),
        QStringLiteral("Vous devez indiquer :"),
        QStringLiteral("-le jeu choisi."),
        QStringLiteral("-le niveau (jeu des couleurs)."),
        QStringLiteral("-le temps d'affichage."),
        QStringLiteral("-si vous utilisez une imprimante."),
        QStringLiteral("Appuyez sur la touche F12 pour écouter la consigne"),
        QString(),
        QStringLiteral("Un dessin ou une couleur s'affiche sur le tricot du bonhomme"),
        QStringLiteral("Un second dessin ou couleur s'affiche dans le ballon que tient le bonhomme"),
    };
    // The printed rules add a second line saying that a click on the bar under the feet also
    // answers.
    if (printed) {
        l << QStringLiteral("Lorsque les deux sont identiques, appuyer sur la touche ESPACE")
          << QStringLiteral("ou cliquez sur la barre située sous les pieds.");
    } else {
        l << QStringLiteral("Lorsque les deux sont identiques, appuyer sur la touche ESPACE.");
    }
    l << QStringLiteral("Chaque réussite sera récompensée par un ballon de baudruche.")
      << QStringLiteral("Vous pouvez abandonner en cours de partie en appuyant sur la touche SUPPR");
    // The blank line before the printer note appears only on paper.
    if (printed)
        l << QString();
    l << QStringLiteral("Si l'option imprimante a été choisie, l'ordinateur imprimera automatiquement ")
      << QStringLiteral("en fin de partie l'évaluation du jeu.");
    return l;
}
}  // namespace

QStringList rulesLines() { return rules(false); }

QStringList printedRulesLines() {
    // As wide as the page allows: a longer line would be carried over onto a second line.
    const QString hashes(40, QLatin1Char('#'));
    // The title and version share one line between the two banners.
    QStringList l{hashes, QStringLiteral("PISTELLE  ") + versionText()};
    l << authorLines();
    l << hashes;
    l << rules(true);
    return l;
}

}  // namespace pistelle
