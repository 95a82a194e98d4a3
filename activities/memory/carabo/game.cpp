/*
 * Holds the card game's rules and its text outputs. A table gives each domain a first index, a
 * range and labels; letters and words draw indices into two text tables, and levels map onto a
 * domain and a display time. `Game::start` fills a card of distinct items; each `nextModel` then
 * draws a model never shown before, and the player answers it with one `clickCell` or
 * `clickCross`, which counts a match or an error and closes the model until the next one. The
 * hand-off, the results sheet and the rule texts are built from the domain and the figures of a
 * finished game.
 */
#include "game.h"

#include "random.h"

#include <algorithm>
#include <cmath>

namespace carabo {

namespace {
// Literals are decoded as UTF-8 so that accented labels keep their characters.
QString s(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

// Out-of-range domains are clamped to the first or last entry instead of indexing outside the
// table.
int validDomain(int domain) { return std::clamp(domain, 0, kDomainCount - 1); }

const DomainInfo& domainInfo(int domain) {
    // Each entry gives a first index, a range, a menu label and a sheet label; the letter and word
    // entries share the same index span, from 1, since both index the text tables.
    static const std::array<DomainInfo, kDomainCount> table = {{
        {0, 19, s("&Dessins"), s("Dessins.")},
        {20, 13, s("&Couleurs"), s("Couleurs.")},
        {34, 23, s("&Formes et Couleurs"), s("Formes et Couleurs")},
        {58, 19, s("&Pavage"), s("Pavages.")},
        {78, 13, s("&Flèches"), s("flêches.")},
        {92, 17, s("&Nombres"), s("nombres.")},
        {1, 23, s("&Lettres"), s("lettres.")},
        {1, 23, s("&Mots"), s("mots.")},
    }};
    return table[size_t(validDomain(domain))];
}

bool isTextDomain(int domain) { return validDomain(domain) >= kLetterDomain; }

const QStringList& letterTable() {
    static const QStringList t = [] {
        // Index 0 is an empty string, so letter k sits at index k: 1 is "a", 24 is "x".
        QStringList l{QString()};
        for (char c = 'a'; c <= 'x'; ++c)
            l << QString(QLatin1Char(c));
        return l;
    }();
    return t;
}

const QStringList& wordTable() {
    // The same layout as the letter table: an empty entry at 0, then 24 words at indices 1 to 24.
    static const QStringList t = {QString(), s("maman"), s("papa"), s("maison"), s("rue"), s("porte"),
                                  s("avec"), s("deux"), s("terre"), s("pour"), s("table"), s("été"),
                                  s("pipe"), s("école"), s("jardin"), s("mal"), s("tête"), s("nature"),
                                  s("livre"), s("rouge"), s("carte"), s("vache"), s("cheminée"), s("sucre"),
                                  s("bébé")};
    return t;
}

QString textItem(int domain, int k, int caseOption) {
    const QStringList& t = validDomain(domain) == kWordDomain ? wordTable() : letterTable();
    const QString text = k >= 0 && k < t.size() ? t[k] : QString();
    // A case option of 1 gives lower case; every other value gives upper case. An index outside
    // the table gives an empty text.
    return caseOption == 1 ? text.toLower() : text.toUpper();
}

int validDisplay(int option) { return std::clamp(option, 0, 2); }

// Option 1 shows the model for 4000 ms, option 2 for 1000 ms; 0 and anything clamped to it give 0,
// which the results sheet reports as an unlimited time.
int displayMs(int option) {
    switch (validDisplay(option)) {
    case 1: return 4000;
    case 2: return 1000;
    default: return 0;
    }
}

// NaN, infinities and negatives give level 0; values above `kTopLevel` give `kTopLevel`; anything
// else is truncated, so 3.9 gives 3.
int validLevel(double level) {
    if (!std::isfinite(level) || level < 0)
        return 0;
    return level > kTopLevel ? kTopLevel : int(level);
}

int domainOfLevel(int level) {
    const int l = validLevel(level);
    // Each block of six levels covers two domains at three display times: level 7 gives domain
    // 2·1+1 = 3, level 4 gives domain 0, and `displayOfLevel` gives display 0 for level 7 and 2
    // for level 4.
    return 2 * (l / 6) + (l % 2);
}

int displayOfLevel(int level) { return (validLevel(level) % 6) / 2; }

// The stored level goes up by one only after a full card; an invalid or non-positive stored level
// starts from 0, and the result is clamped by `validLevel`.
int proposedLevel(double storedLevel, double storedScore) {
    double l = std::isfinite(storedLevel) && storedLevel > 0 ? storedLevel : 0;
    if (storedScore == kCardSize)
        l += 1;
    return validLevel(l);
}

// A single instance, made on first call and shared by every caller.
ProgramChoice& choice() {
    static ProgramChoice c;
    return c;
}

QString instructionSound(int domain, int display) {
    domain = validDomain(domain);
    // Words have their own instruction; letters, and any domain shown for a limited time, use the
    // second; the remaining picture domains with unlimited display use the first.
    if (domain == kWordDomain)
        return QStringLiteral("carab3.wav");
    if (domain == kLetterDomain || validDisplay(display) != 0)
        return QStringLiteral("carab2.wav");
    return QStringLiteral("carab1.wav");
}

// ---- A game ----

void Game::start() {
    m_matches = 0;
    m_errors = 0;
    m_shown = 0;
    m_model = -1;
    m_waiting = false;
    m_abandoned = false;
    m_drawn.fill(false);
    m_found.fill(false);
    const DomainInfo& d = domainInfo(m_domain);
    // Eight different items of the first R of the pool: its last item only ever comes as a model.
    for (int i = 0; i < kCardSize; ++i) {
        int k;
        do {
            k = d.first + pim::RndInt(d.range);
        } while (std::find(m_card.begin(), m_card.begin() + i, k) != m_card.begin() + i);
        m_card[size_t(i)] = k;
    }
}

bool Game::nextModel() {
    m_waiting = false;
    if (m_abandoned || over())
        return false;
    // The model draw covers one more value than the card draw, so some models can be absent from
    // the card and the cross becomes the right answer.
    pim::Randomize();
    const DomainInfo& d = domainInfo(m_domain);
    ++m_shown;
    int k = d.first + pim::RndInt(d.range + 1);
    // Drawn again while already shown; a source that keeps repeating itself takes the first left.
    for (int tries = 0; m_drawn[size_t(k)]; ++tries) {
        k = d.first + pim::RndInt(d.range + 1);
        // After 10000 repeats the draw gives up and scans upward from the first index for an item
        // not yet shown.
        if (tries > 10000)
            for (k = d.first; m_drawn[size_t(k)]; ++k) {}
    }
    m_drawn[size_t(k)] = true;
    m_model = k;
    // Opens the model to exactly one answer; `clickCell` and `clickCross` each close it.
    m_waiting = true;
    return true;
}

bool Game::modelOnCard() const {
    // Found cells are skipped, so a model already matched counts as absent from the card.
    for (int i = 0; i < kCardSize; ++i)
        if (!m_found[size_t(i)] && m_card[size_t(i)] == m_model)
            return true;
    return false;
}

Game::Answer Game::error() {
    ++m_errors;
    return Answer::Mismatch;
}

Game::Answer Game::clickCell(int cell) {
    // Refused without effect: no open model, a cell off the card, or a cell already found.
    if (!m_waiting || cell < 0 || cell >= kCardSize || m_found[size_t(cell)])
        return Answer::Ignored;
    // One answer per model: the next one comes before anything is taken again.
    m_waiting = false;
    if (m_card[size_t(cell)] == m_model) {
        m_found[size_t(cell)] = true;
        ++m_matches;
        return Answer::Match;
    }
    return error();
}

Game::Answer Game::clickCross() {
    if (!m_waiting)
        return Answer::Ignored;
    m_waiting = false;
    // The cross is right only when no unfound cell holds the model; otherwise it costs an error
    // like a wrong cell.
    return modelOnCard() ? error() : Answer::RightCross;
}

// ---- After a game ----

pim::HandOff handOff(int domain, std::optional<int> trackedLevel) {
    pim::HandOff h;
    h.subject = s("Mathématiques: loto des ");
    h.game = domainInfo(domain).label;
    h.objective = s("Fixer son attention, se concentrer sur une tâche.");
    h.task = s("Dicerner analogies et différences / Comparer des objets.");
    if (trackedLevel) {
        // A signed decimal number, a space standing for the plus sign.
        const int l = *trackedLevel;
        // Level 3 gives " 3" and level -2 gives "-2", so both forms have the same width.
        h.level = s("Tu joues au niveau : ") + (l < 0 ? QString::number(l) : QStringLiteral(" ") + QString::number(l));
    }
    return h;
}

pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("carabo"));
    doc.setFont(QStringLiteral("MS Sans Serif"), 12);
    doc.line();
    doc.segments({{1, d.pupil.name}, {30, d.pupil.date(QStringLiteral("dd/MM/yyyy"))}});
    doc.line(d.pupil.time());
    doc.line();
    doc.line(s("Mathématiques: Loto des ") + domainInfo(d.domain).label);
    doc.line();
    doc.line();
    doc.line(s("Compétences visées : "));
    doc.line(s("Fixer son attention, se concentrer sur une tâche."));
    doc.line(s("Dicerner des analogies et des différences."));
    doc.line(s("Comparer des objets."));
    // The tracking figures in a column of their own.
    if (d.pupil.passages && d.pupil.successes) {
        doc.segments({{1, s("Nombre de passages à ce jeu :")}, {40, QString::number(*d.pupil.passages)}});
        doc.segments({{1, s("Nombre de réussites à ce jeu:")}, {40, QString::number(*d.pupil.successes)}});
    }
    switch (validDisplay(d.display)) {
    case 1: doc.line(s("Temps d'affichage du modèle : 4s")); break;
    case 2: doc.line(s("Temps d'affichage du modèle : 1s")); break;
    default: doc.line(s("Temps d'affichage du modèle illimité")); break;
    }
    doc.line();
    doc.line();
    doc.line(QString(kCardSize, QLatin1Char('-')));
    // One star per match, clamped to the card size: 5 matches give "*****" between two dashed
    // lines of card length.
    doc.line(QString(std::clamp(d.matches, 0, kCardSize), QLatin1Char('*')));
    doc.line(QString(kCardSize, QLatin1Char('-')));
    doc.segments({{1, s("tu as réussi")}, {15, QString::number(d.matches)}, {20, s("fois sur 8.")}});
    return doc;
}

QStringList progressionLines() {
    // Fixed texts shown in the rules window; like the rules and about texts below, they depend on
    // no game state.
    return {s("17 niveaux: Les lotos sont groupés par 2 (dessins/Couleurs,Formes et couleurs/Pavages)"),
            s("Flèches/nombres)"),
            s("Pour chaque groupe, l'enfant travaille avec un temps d'affichage illimité, limité à 4s puis à 1s")};
}

QStringList rulesLines() {
    return {s("Pimelo : ATELIER CARABO Version 2004"),
            QString(),
            s("Compétences visées :"),
            s("Fixer son attention, se concentrer sur une tâche"),
            s("Discerner des analogies et des différences"),
            s("Comparer des objets"),
            QString(),
            s("Les différents paramètres :"),
            s("- l'impression automatique des résultats"),
            s("- l'évaluation et le suivi automatique des élèves"),
            s("- le temps d'affichage du modèle (illimité, 4s ou 1s)"),
            s("- la casse (majuscule ou minuscule) pour les lotos des lettres ou des mots"),
            s("- Dessins"),
            s("- Couleurs"),
            s("- Formes et couleurs"),
            s("- Pavages"),
            s("- Orientation"),
            s("- Nombres"),
            s("- Lettres"),
            s("- Mots (échelons 1 à 5 de la classification Dubois Buyses)"),
            QString(),
            s("Comment faire ?"),
            s("Vous pouvez écouter la consigne en cliquant sur l'oreille"),
            s("Si l'image proposée figure sur le carton de loto, cliquer sur son double sinon cliquer sur la croix"),
            s("Vous avez droit à 4 erreurs, chaque image n'étant proposée qu'une seule fois.")};
}

QStringList aboutLines() {
    return {s("CARABO pour Windows Version 2004 32bits"),
            QString(),
            s("Pimelo — logiciels éducatifs pour l'école maternelle"),
            s("et le début de l'école élémentaire")};
}

}  // namespace carabo
