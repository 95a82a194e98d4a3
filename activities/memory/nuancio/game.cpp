/*
 * Holds Nuancio's rules: the three picture sets, the check on a model typed for the digit or
 * letter game, the titles and lines shown for each kind, and a Game that fills a grid and judges
 * clicks on it. Game::start must run before click. It resets every counter and draws the grid
 * through pim::RndInt, so the random source in use decides the layout. Each click updates the
 * success and error counts, and the game stops at kMaxErrors errors or once every model cell is
 * found. handOff and resultsSheet then read the finished Game: the sheet uses its kind, answers
 * and counts, and the hand-off uses its kind and model line.
 */
#include "game.h"

#include "random.h"

#include <algorithm>

namespace nuancio {

namespace {
QString s(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

const PictureSet& pictureSet(int index) {
    static const std::array<PictureSet, kSets> sets = {
        PictureSet{121, 16, s("Couleurs"), s("Tu joues avec des combinaisons de couleurs")},
        PictureSet{141, 11, s("Formes"), s("Tu joues avec des combinaisons de formes")},
        PictureSet{1, 32, s("Formes et Couleurs"), s("Tu joues avec des combinaisons de formes et de couleurs")},
    };
    // An index outside 0 to kSets-1 is clamped: -1 gives Couleurs and 5 gives Formes et Couleurs.
    return sets[size_t(std::clamp(index, 0, kSets - 1))];
}

// Lists numbers in set order: 121 to 136, then 141 to 151, then 1 to 32.
QList<int> allPictureNumbers() {
    QList<int> out;
    for (int i = 0; i < kSets; ++i)
        for (int n = 0; n < pictureSet(i).count; ++n)
            out << pictureSet(i).first + n;
    return out;
}

// A single Choice shared by every caller, created on the first call.
Choice& choice() {
    static Choice c;
    return c;
}

// Any kind outside 0 to 2 is clamped to the nearest of Digits, Letters and Symbols, in that order.
int validKind(int kind) { return std::clamp(kind, 0, 2); }

QString modelError(int kind, const QString& entry) {
    const QString notALetter = s("Choisir une lettre uniquement");
    if (validKind(kind) == Digits) {
        // First a number not above 9 (spaces round it are allowed, as for any number typed), then one
        // character that is not a sign, a point or a symbol: exactly "0" to "9" pass.
        bool ok = false;
        const double v = entry.trimmed().toDouble(&ok);
        if (entry.trimmed().isEmpty() || !ok || v > 9)
            return s("Chiffre de 0 à 9 seulement");
        // The raw entry, not the trimmed one, must be a single character. " 5" passes the number
        // test but fails here with the letter message; "5" passes both.
        const ushort c = entry.size() == 1 ? entry.at(0).unicode() : 0;
        if (entry.size() != 1 || c > 122 || (c >= 91 && c <= 96))
            return notALetter;
        return {};
    }
    // Letters accept one ASCII letter of either case. An empty entry fails here with the letter
    // message, while in the digit game it fails with the digit message.
    if (entry.size() != 1)
        return notALetter;
    const ushort c = entry.at(0).unicode();
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return {};
    return notALetter;
}

QString gameTitle(int kind) {
    switch (validKind(kind)) {
    case Digits: return s("Jeu des chiffres");
    case Letters: return s("Jeu des lettres");
    default: return s("Jeu des symboles");
    }
}

QString instruction(int kind) {
    switch (validKind(kind)) {
    case Digits: return s("Clique sur tous les chiffres identiques au modèle");
    case Letters: return s("Clique sur toutes les lettres identiques au modèle");
    default: return s("Clique sur tous les symboles identiques au modèle");
    }
}

// The symbol game names its picture set instead of the model, since its model is a picture number.
QString modelLine(int kind, const QString& model, int set) {
    if (validKind(kind) == Symbols)
        return pictureSet(set).text;
    return s("Tu dois reconnaitre le ") + model;
}

QString domain() { return s("Discrimination visuelle"); }
QString programTitle() { return s("Nuancio"); }
QString instructionSound() { return s("modele.wav"); }

// ---- A game ----

void Game::start(int kind, const QString& model, int set) {
    // Kind and set are clamped and every counter and cell is cleared, so start can be called again
    // to begin a new game.
    m_kind = validKind(kind);
    m_set = std::clamp(set, 0, kSets - 1);
    m_model = model;
    m_cells.fill(Cell{});
    m_clicked.fill(false);
    m_successes = 0;
    m_errors = 0;
    m_counter = 1;
    m_answers.clear();
    m_running = true;
    m_abandoned = false;

    const PictureSet& ps = pictureSet(m_set);
    if (m_kind == Symbols) {
        // The symbol game ignores the given model and draws one picture of the set. For Formes,
        // first 141 with count 11, that is 141 to 151, and the model text becomes the number.
        m_modelPicture = pim::RndInt(ps.count) + ps.first;
        m_model = QString::number(m_modelPicture);
    } else {
        m_modelPicture = 0;
    }

    // Ten different cells take the model.
    std::array<bool, kCells> isModelCell{};
    // Redraws until it finds a cell not yet taken, which requires kModelCells not to exceed
    // kCells.
    for (int i = 0; i < kModelCells; ++i) {
        int c;
        do {
            c = pim::RndInt(kCells);
        } while (isModelCell[size_t(c)]);
        isModelCell[size_t(c)] = true;
        m_cells[size_t(c)] = Cell{m_model, m_modelPicture};
    }

    // Every other cell takes a distractor that differs from the model.
    const ushort modelCode = m_model.isEmpty() ? 0 : m_model.at(0).unicode();
    for (int c = 0; c < kCells; ++c) {
        if (isModelCell[size_t(c)])
            continue;
        switch (m_kind) {
        case Digits: {
            const int modelValue = m_model.toInt();
            int d;
            do {
                d = pim::RndInt(10);
            } while (d == modelValue);
            m_cells[size_t(c)].text = QString::number(d);
            break;
        }
        case Letters: {
            // Distractors keep the model's case: a code above 90 ('Z') means lowercase. Model "g"
            // (103) gets 'a' to 'z' without 'g'.
            const int base = modelCode > 90 ? 97 : 65;
            int code;
            do {
                code = pim::RndInt(26) + base;
            } while (code == modelCode);
            m_cells[size_t(c)].text = QString(QChar(code));
            break;
        }
        default: {
            int n;
            // Any other picture of the same set, so a set must hold at least two pictures.
            do {
                n = pim::RndInt(ps.count) + ps.first;
            } while (n == m_modelPicture);
            m_cells[size_t(c)].picture = n;
            m_cells[size_t(c)].text = QString::number(n);
            break;
        }
        }
    }
}

// An index out of range is never the model. Symbols compare picture numbers, the other kinds
// compare text.
bool Game::isModel(int i) const {
    if (i < 0 || i >= kCells)
        return false;
    const Cell& c = m_cells[size_t(i)];
    return m_kind == Symbols ? c.picture == m_modelPicture : c.text == m_model;
}

Game::Outcome Game::click(int i) {
    // Each cell counts once. Clicks after the end, out of range or on a clicked cell change
    // nothing.
    if (!m_running || i < 0 || i >= kCells || m_clicked[size_t(i)])
        return Outcome::Ignored;
    m_clicked[size_t(i)] = true;
    if (m_kind != Symbols)
        m_answers << m_cells[size_t(i)].text;
    const bool right = isModel(i);
    if (right)
        ++m_successes;
    else
        ++m_errors;
    // The counter starts at 1, so it is one more than the accepted clicks: all model cells found
    // with 2 errors leaves it at kModelCells + 3.
    ++m_counter;
    if (m_errors >= kMaxErrors || m_successes >= kModelCells)
        m_running = false;
    return right ? Outcome::Right : Outcome::Wrong;
}

void Game::abandon() {
    // Only a running game can be abandoned, so a game already ended by its counts never reads as
    // abandoned.
    if (!m_running)
        return;
    m_running = false;
    m_abandoned = true;
}

// ---- Hand-off and results sheet ----

pim::HandOff handOff(const Game& g) {
    pim::HandOff h;
    h.subject = programTitle();
    h.game = gameTitle(g.kind());
    h.objective = domain();
    h.task = instruction(g.kind());
    // The hand-off's level is the model line, which for symbols is the set's text.
    h.level = g.modelLineText();
    return h;
}

pim::PrintDocument resultsSheet(const Game& g, const pim::SheetPupil& pupil) {
    pim::PrintDocument doc(programTitle());
    pim::ResultsSheet sheet(doc, {1, 20});
    sheet.header(pupil);
    sheet.blank();
    sheet.line(programTitle() + s(" : ") + gameTitle(g.kind()));
    sheet.blank();
    sheet.line(domain());
    sheet.line(instruction(g.kind()));
    sheet.line(g.modelLineText());
    sheet.blank();
    // Only the digit and letter games list answers, one row per accepted click, since only they
    // record texts.
    if (g.kind() != Symbols) {
        sheet.tableHeader({s("Modèle"), s("Réponse")});
        for (const QString& answer : g.answers())
            sheet.tableRow({g.modelText(), answer});
    }
    if (g.clickCounter() < 10)
        sheet.line(s("Tu as fait trop d'erreurs !"));
    sheet.score(g.successes(), kModelCells);
    // One star per success stands between two full rows of kModelCells stars.
    sheet.line(QString(kModelCells, QLatin1Char('*')));
    sheet.line(QString(g.successes(), QLatin1Char('*')));
    sheet.line(QString(kModelCells, QLatin1Char('*')));
    sheet.blank();
    return doc;
}

QStringList rulesHeadings() {
    return {s("Nuancio"), s("Compétences visées :"), s("Que faire ?"), s("Comment faire ?"),
            s("Les différents paramètres :")};
}

QStringList rulesLines() {
    return {s("Nuancio"),
            s("Compétences visées :"),
            s("Discrimination visuelle"),
            s("Que faire ?"),
            s("3 jeux : "),
            s("- symboles (combinaisons de formes, couleurs, formes et couleurs)"),
            s("- chiffres"),
            s("- lettres"),
            s("Le modèle est affiché"),
            s("Retrouver les éléments identiques au modèle"),
            s("Le nombre d'erreurs est limité à 4."),
            s("Une belle image récompense un sans faute"),
            QString(),
            s("Comment faire ?"),
            s("Cliquer sur les éléments identiques au modèle"),
            s("L'ordinateur corrigera les réponses :"),
            s("- jeu des symboles : encadré rouge = faux / image effacée = juste"),
            s("- jeux des chiffres ou des lettres : en colorant la case"),
            s("(rouge = faux / vert=juste)."),
            s("Le modèle est choisi en début de séance"),
            s("Les différents paramètres :"),
            s("Vous pouvez choisir:"),
            s("      1 / Dans le menu PARAMETRER LE JEU :"),
            s("- imprimer automatiquement un rapport en fin d'exercice")};
}

}  // namespace nuancio
