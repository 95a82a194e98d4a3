#include "game.h"

#include "appstate.h"
#include "evaluation_files.h"

#include <QChar>
#include <algorithm>

namespace livrano {

namespace {
// Int(n × Rnd).
int draw(pim::RandomSource& r, int n) {
    // Returns an index in 0..n-1, or 0 when n is not positive; the clamp keeps a draw of exactly
    // 1.0 inside the range. Example: n = 10 and a draw of 0.37 give int(3.7) = 3.
    return n <= 0 ? 0 : std::clamp(int(n * r.next()), 0, n - 1);
}
}  // namespace

// A function-local static, built once on the first call with a copy of the built-in words. Every
// caller then shares it and changes it in place through the returned reference.
Workshop& workshop() {
    static Workshop w = [] {
        Workshop x;
        x.words = builtinWords();
        return x;
    }();
    return w;
}

// Twenty-four words, built once and returned by reference; workshop() and loadWordsForExercise()
// assign copies of them rather than holding the reference.
const QStringList& builtinWords() {
    static const QStringList words = {
        QStringLiteral("maman"), QStringLiteral("papa"),   QStringLiteral("maison"),   QStringLiteral("rue"),
        QStringLiteral("porte"), QStringLiteral("avec"),   QStringLiteral("deux"),     QStringLiteral("terre"),
        QStringLiteral("pour"),  QStringLiteral("table"),  QStringLiteral("été"),      QStringLiteral("pipe"),
        QStringLiteral("école"), QStringLiteral("jardin"), QStringLiteral("mal"),      QStringLiteral("tête"),
        QStringLiteral("nature"), QStringLiteral("livre"), QStringLiteral("rouge"),    QStringLiteral("carte"),
        QStringLiteral("vache"), QStringLiteral("cheminée"), QStringLiteral("sucre"),  QStringLiteral("bébé")};
    return words;
}

// When the condition below is false, the list already held by workshop() is kept as it stands.
void loadWordsForExercise() {
    // The own-list box is ticked only in the options frame: a run whose options were never opened
    // (or were set back to their start) plays the built-in words.
    if (workshop().ownList != 1 || !pim::app().settingsOpened)
        workshop().words = builtinWords();
}

// Returns the first rule the word breaks, checked in this order: a double quote, then a line
// break, then a character that pim::toCp1252 cannot convert. An empty string means the word is
// accepted.
QString wordRefusal(const QString& word) {
    if (word.contains(QLatin1Char('"')))
        return QStringLiteral("Un mot ne peut pas contenir de guillemets (\").");
    if (word.contains(QLatin1Char('\n')) || word.contains(QLatin1Char('\r')))
        return QStringLiteral("Un mot doit tenir sur une seule ligne.");
    if (!pim::toCp1252(word))
        return QStringLiteral("Ce mot contient un caractère qui ne peut pas être enregistré.");
    return {};
}

QStringList sortedWords(QStringList words) {
    // Orders words without regard to case and breaks ties case-sensitively, so the order is fixed.
    // Example: {papa, maman, Maman} becomes {Maman, maman, papa}, because 'M' (77) sorts before
    // 'm' (109). The stable sort keeps exact duplicates in their input order.
    std::stable_sort(words.begin(), words.end(), [](const QString& a, const QString& b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
    });
    return words;
}

// One refused word, or one record that pim::formatRecord cannot build, makes the whole result
// empty, so no partial list is ever produced. Each accepted word becomes one text record.
std::optional<QByteArray> wordListBytes(const QStringList& words) {
    QByteArray out;
    for (const QString& w : words) {
        if (!wordRefusal(w).isEmpty())
            return std::nullopt;
        const auto line = pim::formatRecord({pim::FileValue::text_(w)});
        if (!line)
            return std::nullopt;
        out += *line;
    }
    // The list ends with an empty quoted record and CR LF; an empty input list produces only this
    // line.
    out += "\"\"\r\n";
    return out;
}

// Reads text records until the end or until the reader reports a malformed value. A malformed
// value makes the result empty. A null partial pointer is allowed.
std::optional<QStringList> parseWordList(const QByteArray& bytes, QStringList* partial) {
    pim::ValueReader reader(pim::decodeFileText(bytes));
    QStringList words;
    int guard = 0;
    // The guard stops reading after 99,999 values, since ++guard must stay below 100000.
    while (!reader.atEnd() && ++guard < 100000) {
        const pim::FileValue v = reader.next();
        if (reader.malformed())
            break;
        // Empty texts are not taken as words; this includes the closing empty record that
        // wordListBytes writes.
        if (!v.text.isEmpty())
            words << v.text;
    }
    // The partial list is filled before the malformed check, so a caller that passes a pointer
    // still gets the words read before the malformed value.
    if (partial)
        *partial = words;
    if (reader.malformed())
        return std::nullopt;
    return words;
}

// The upper bound is checked first, and counts equal to kMaxWords or kMinSavedWords pass. An empty
// string means the count is accepted.
QString saveRefusal(int count) {
    if (count > kMaxWords)
        return QStringLiteral("Votre liste doit compter moins de 300 mots");
    if (count < kMinSavedWords)
        return QStringLiteral("Votre liste doit compter au moins 12 mots");
    return {};
}

// A 1-based position in 1..n; callers subtract 1 to get an index. For n of zero or less it still
// returns 1.
int randomPosition(pim::RandomSource& r, int n) {
    return draw(r, n) + 1;
}

// ---------------------------------------------------------------------------------------------------

void FastReadingGame::start(int kind, int displayMs) {
    *this = FastReadingGame();
    // Kind and display time are set after the default-built assignment above, which clears every
    // counter, flag and turn record. They are the only state that survives start().
    m_kind = kind;
    m_displayMs = displayMs;
}

bool FastReadingGame::nextTurn(const QStringList& words, pim::RandomSource& r) {
    // The board is cleared and m_built is set before any early return, so a refused turn still
    // leaves an empty board. m_built goes back to false only when no model word could be chosen.
    m_open = false;
    m_cells.fill(QString());
    m_wordCell.fill(false);
    m_found.fill(false);
    m_model.clear();
    m_built = true;
    if (m_over)
        return false;
    // Reaching the turn count marks the game over without using up a turn. Later calls then stop
    // at the m_over check above.
    if (m_turn >= turnsToPlay()) {
        m_over = true;
        return false;
    }
    // An empty list builds nothing and leaves m_turn unchanged, so the same turn can be tried
    // again with a filled list.
    if (words.isEmpty()) {
        m_built = false;
        return false;
    }
    // The random source is reseeded before each board's draws.
    r.reseed();
    if (m_kind == RecogniseLetters) {
        // Words too long for the twenty cells are drawn again; a list without any fitting word stops.
        QString w;
        // Up to 13 random picks are made. An empty word passes the size test but leaves w empty,
        // so the loop keeps drawing.
        for (int tries = 0; tries < 13 && w.isEmpty(); ++tries) {
            const QString& c = words[randomPosition(r, int(words.size())) - 1];
            if (c.size() <= kMaxLettersWord)
                w = c;
        }
        // The fallback takes words in list order and skips empty ones, so the letters model is
        // never empty.
        if (w.isEmpty())
            for (const QString& c : words)
                if (!c.isEmpty() && c.size() <= kMaxLettersWord) {
                    w = c;
                    break;
                }
        if (w.isEmpty()) {
            m_built = false;
            return false;
        }
        m_model = w;
    } else {
        m_model = words[randomPosition(r, int(words.size())) - 1];
    }
    // The turn count is raised before the word is recorded, so turn k sits at index k-1, the same
    // slot click() reads.
    ++m_turn;
    m_turns[size_t(m_turn - 1)].word = m_model;
    if (m_kind == RecogniseHard)
        fillNearWords(r);
    else if (m_kind == RecogniseLetters)
        fillLetters(r);
    else
        fillWords(words, r);
    m_open = true;
    return true;
}

void FastReadingGame::fillWords(const QStringList& words, pim::RandomSource& r) {
    // From a random start, each cell takes the next word of the list that is not the model, going round
    // the list at its end; a list holding only the model leaves the cells empty.
    const int n = int(words.size());
    // Example: list {rue, mal, pipe}, model mal, start index 1. Cell 0 skips mal and takes pipe,
    // cell 1 takes rue, and cell 2 skips mal and takes pipe again, so a short list repeats
    // distractors.
    int pos = randomPosition(r, n) - 1;
    for (int i = 0; i < kWordCells; ++i) {
        for (int step = 0; step < n; ++step) {
            const QString& w = words[pos % n];
            pos = (pos + 1) % n;
            if (w != m_model) {
                m_cells[size_t(i)] = w;
                break;
            }
        }
    }
    // One random word cell is then overwritten with the model, so the model appears at least once
    // whatever the list held.
    m_cells[size_t(draw(r, kWordCells))] = m_model;
}

// Each cell is the model with one letter replaced by a different random letter. The new letter
// comes from A–Z when the old code is 90 or less, else from a–z, so an accented é (233) is
// replaced by a lowercase letter. Example: in rue, position 1 holds u (117), so letters a..z are
// drawn until one differs from u.
void FastReadingGame::fillNearWords(pim::RandomSource& r) {
    for (int i = 0; i < kWordCells; ++i) {
        QString w = m_model;
        if (!w.isEmpty()) {
            const int p = draw(r, int(w.size()));
            const QChar old = w[p];
            const int base = old.unicode() > 90 ? 97 : 65;
            QChar c = old;
            // Up to 100 draws are made for a different letter. If all of them match, the fallback
            // takes the range's first letter, or its second when the old letter is the first.
            for (int tries = 0; tries < 100 && c == old; ++tries)
                c = QChar(char16_t(draw(r, 26) + base));
            if (c == old)
                c = QChar(char16_t(old == QChar(char16_t(base)) ? base + 1 : base));
            w[p] = c;
        }
        m_cells[size_t(i)] = w;
    }
    // As in fillWords, one random cell is overwritten with the model. None of the changed cells
    // can equal it, since each differs from it in one letter.
    m_cells[size_t(draw(r, kWordCells))] = m_model;
}

// Each model letter gets its own random cell among kCells, and that cell is marked in m_wordCell.
// After 1000 draws that hit taken cells, a free cell is found by stepping forward. nextTurn only
// calls this with a non-empty model of at most kMaxLettersWord letters, so m_model[0] below
// exists.
void FastReadingGame::fillLetters(pim::RandomSource& r) {
    std::array<bool, kCells> used{};
    for (int i = 0; i < int(m_model.size()); ++i) {
        int c = draw(r, kCells);
        for (int tries = 0; used[size_t(c)] && tries < 1000; ++tries)
            c = draw(r, kCells);
        while (used[size_t(c)])
            c = (c + 1) % kCells;   // the word has at most 20 letters: a free cell exists
        used[size_t(c)] = true;
        m_wordCell[size_t(c)] = true;
        m_cells[size_t(c)] = QString(m_model[i]);
    }
    // The case of the other letters follows the word's second character (its first for one letter).
    const QChar sample = m_model.size() > 1 ? m_model[1] : m_model[0];
    const int base = sample.unicode() > 90 ? 97 : 65;
    // Every other cell gets a random letter of that case range. The letter is redrawn while it
    // occurs in the model, but after 200 tries a model letter is kept.
    for (int c = 0; c < kCells; ++c) {
        if (used[size_t(c)])
            continue;
        QChar l;
        int tries = 0;
        do {
            l = QChar(char16_t(draw(r, 26) + base));
        } while (m_model.contains(l) && ++tries < 200);
        m_cells[size_t(c)] = QString(l);
    }
    // Letter progress and the click count restart with each board.
    m_nextLetter = 0;
    m_lettersFound = 0;
    m_clicks = 0;
}

// Accepts the model written exactly, all in upper case, or all in lower case: for model maman,
// MAMAN passes but Maman does not.
bool FastReadingGame::sameWord(const QString& answer, const QString& model) {
    return answer == model || answer == model.toUpper() || answer == model.toLower();
}

FastReadingGame::Answer FastReadingGame::click(int cell) {
    // A click on a closed or finished turn, outside the board, or on an empty cell changes
    // nothing.
    if (!m_open || m_over || cell < 0 || cell >= kCells || m_cells[size_t(cell)].isEmpty())
        return Answer::Ignored;
    Turn& t = m_turns[size_t(m_turn - 1)];
    // In the word exercises only word cells answer. The first such click closes the turn, whatever
    // its result.
    if (m_kind != RecogniseLetters) {
        if (cell >= kWordCells)
            return Answer::Ignored;
        m_open = false;
        t.answer = m_cells[size_t(cell)];
        if (sameWord(t.answer, m_model)) {
            t.evaluation = QStringLiteral("Bravo");
            ++m_successes;
            return Answer::Right;
        }
        t.evaluation = QStringLiteral("Erreur");
        ++m_errors;
        return Answer::Wrong;
    }
    // A cell already found is ignored and does not count as a click.
    if (m_found[size_t(cell)])
        return Answer::Ignored;
    // The answer keeps only the last letter clicked; the sheet leaves this column blank for the
    // letters exercise.
    t.answer = m_cells[size_t(cell)];
    ++m_clicks;
    bool right = false;
    // A click is right only when its letter is the next one of the model in writing order. Because
    // the test compares text, any cell showing that letter is accepted, for example either p cell
    // for the first letter of papa.
    if (m_nextLetter < int(m_model.size()) && m_cells[size_t(cell)] == QString(m_model[m_nextLetter])) {
        m_found[size_t(cell)] = true;
        ++m_lettersFound;
        ++m_nextLetter;
        right = true;
    }
    // Completion is checked before the click limit, so a final click that finds the last letter
    // wins. Example: rue allows 3 + 2 = 5 clicks; if the fifth click finds the last letter the
    // result is Right, and if it is wrong the result is Lost.
    if (m_lettersFound == int(m_model.size())) {
        m_open = false;
        t.evaluation = QStringLiteral("Bravo");
        ++m_successes;
        return Answer::Right;
    }
    if (m_clicks >= int(m_model.size()) + 2) {
        m_open = false;
        t.evaluation = QStringLiteral("Erreur");
        ++m_errors;
        return Answer::Lost;
    }
    return right ? Answer::Found : Answer::Retry;
}

// After this, nextTurn() returns false, click() ignores every cell, and resultText() reports the
// abandon instead of a score.
void FastReadingGame::abandon() {
    m_abandoned = true;
    m_over = true;
    m_open = false;
}

QString FastReadingGame::resultText() const {
    if (m_abandoned)
        return QStringLiteral("Abandon!");
    // Both numbers are padded with spaces to two characters, so 7 successes of 10 read " 7 fois
    // sur 10".
    return QStringLiteral("Tu as réussi %1 fois sur %2").arg(m_successes, 2).arg(turnsToPlay(), 2);
}

namespace {
// Every kind but FastReading gets the recognise title.
QString exerciseTitle(int kind) {
    return kind == FastReading ? QStringLiteral("Lecture Rapide") : QStringLiteral("Reconnaître");
}
// 500 ms prints as 0.5. Any other time prints its whole seconds by integer division, so 1500 ms
// shows 1 and 4000 ms shows 4.
QString secondsText(int ms) {
    return ms == 500 ? QStringLiteral("0.5") : QString::number(ms / 1000);
}
}  // namespace

pim::HandOff FastReadingGame::handOff() const {
    pim::HandOff h;
    h.subject = QStringLiteral("Lecture : ");
    h.game = exerciseTitle(m_kind);
    h.objective = m_kind == RecogniseLetters ? QStringLiteral("Tu dois retrouver les lettres d'un mot")
                                             : QStringLiteral("Tu dois retrouver le mot affiché parmi 10 autres.");
    // Only the two recognise levels set a task; the other kinds leave it empty.
    h.task = m_kind == RecogniseEasy   ? QStringLiteral("Niveau facile")
             : m_kind == RecogniseHard ? QStringLiteral("Niveau difficile")
                                       : QString();
    // The singular "seconde" is used for times up to 1000 ms, and the plural above that.
    if (m_kind == FastReading)
        h.level = QStringLiteral("Le modèle est affiché pendant ") + secondsText(m_displayMs) +
                  (m_displayMs <= 1000 ? QStringLiteral(" seconde.") : QStringLiteral(" secondes."));
    else
        h.level = QStringLiteral("Le modèle est affiché en permanence");
    return h;
}

pim::PrintDocument FastReadingGame::sheet(const pim::SheetPupil& pupil) const {
    pim::PrintDocument doc(QStringLiteral("livrano"));
    // Left positions of the three table columns: word, answer, evaluation.
    const QList<int> columns = {1, 15, 29};
    pim::ResultsSheet s(doc, columns);
    s.header(pupil);
    s.blank();
    s.line(m_kind == FastReading ? QStringLiteral("Lecture rapide") : QStringLiteral("Reconnaître"));
    s.blank(2);
    s.line(m_kind == RecogniseLetters ? QStringLiteral("Tu dois retrouver les lettres d'un mot.")
                                      : QStringLiteral("Tu dois retrouver le mot affiché parmi 10 autres."));
    if (m_kind == RecogniseEasy)
        s.line(QStringLiteral("Niveau facile"));
    else if (m_kind == RecogniseHard)
        s.line(QStringLiteral("Niveau difficile"));
    if (m_kind == FastReading)
        s.line(QStringLiteral("Le modèle est affiché pendant ") + secondsText(m_displayMs) +
               (m_displayMs <= 1000 ? QStringLiteral(" seconde.") : QStringLiteral(" secondes.")));
    else
        s.line(QStringLiteral("Le modèle est affiché en permanence."));
    s.blank(2);
    QStringList heading;
    if (m_kind == FastReading)
        heading = {QStringLiteral("Mot flash"), QStringLiteral("Réponse"), QStringLiteral("Evaluation")};
    else if (m_kind == RecogniseLetters)
        heading = {QStringLiteral("Modèle"), QString(), QStringLiteral("Evaluation")};
    else
        heading = {QStringLiteral("Modèle"), QStringLiteral("Réponse"), QStringLiteral("Evaluation")};
    s.tableHeader(heading);
    // One row is printed per turn to play, including turns never reached after an abandon. Those
    // rows show the values start() reset them to. The letters exercise prints no answer.
    for (int i = 0; i < turnsToPlay(); ++i) {
        const Turn& t = m_turns[size_t(i)];
        s.tableRow({t.word, m_kind == RecogniseLetters ? QString() : t.answer, t.evaluation});
    }
    s.blank();
    s.score(m_successes, turnsToPlay());
    s.bar(m_successes, turnsToPlay());
    return doc;
}

// ---------------------------------------------------------------------------------------------------

QString instructionSound(int kind) {
    // Kinds that share an exercise share its sound; an unknown kind gets an empty name.
    switch (kind) {
    case FastReading:
    case RecogniseEasy:
    case RecogniseHard:
        return QStringLiteral("flash.wav");
    case RecogniseLetters:
        return QStringLiteral("reclet.wav");
    case LetterInWord:
        return QStringLiteral("vimal.wav");
    case WordPairs:
        return QStringLiteral("retorne.wav");
    case HiddenLetters:
        return QStringLiteral("letcah.wav");
    default:
        return {};
    }
}

// These paths include the sound folder, unlike the bare names returned by instructionSound(). The
// list also holds files that no kind names there.
QStringList allSounds() {
    return {QStringLiteral("sonlivr2/flash.wav"), QStringLiteral("sonlivr2/reclet.wav"),
            QStringLiteral("sonlivr2/vimal.wav"), QStringLiteral("sonlivr2/retorne.wav"),
            QStringLiteral("sonlivr2/letcah.wav"), QStringLiteral("sonlivr2/mel1.wav"),
            QStringLiteral("sonlivr2/mel2.wav"),   QStringLiteral("sonlivr2/recop1.wav"),
            QStringLiteral("sonlivr2/recop2.wav")};
}

// GeneralInfo and any unknown kind fall to the general caption.
QString infoCaption(int kind) {
    switch (kind) {
    case FastReading: return QStringLiteral("Informations sur Lecture Rapide");
    case RecogniseEasy:
    case RecogniseHard:
    case RecogniseLetters: return QStringLiteral("Informations sur Reconnaître");
    case WordPairs: return QStringLiteral("Informations sur Retorne Mots");
    case LetterInWord: return QStringLiteral("Informations sur Vimalo");
    case HiddenLetters: return QStringLiteral("Informations sur Lettres Cachées");
    case MixedWords: return QStringLiteral("Informations sur Mots Mêlés");
    default: return QStringLiteral("Informations générales");
    }
}

namespace {
// The closing block appended to the fast-reading and recognise help.
QStringList howTo() {
    return {QStringLiteral("COMMENT FAIRE?"),
            QStringLiteral("Pointer parmi les 10 mots affichés celui qui est identique au modèle"),
            QStringLiteral("La partie se déroule en 10 coups."),
            QStringLiteral("La bonne réponse est indiquée s'il y a erreur."),
            QStringLiteral("La consigne peut être écoutée en cliquant sur l'oreille")};
}
}  // namespace

QStringList infoLines(int kind) {
    QStringList l;
    // Kinds without a case below give an empty list.
    switch (kind) {
    case FastReading:
        l << QStringLiteral("LECTURE RAPIDE") << QString() << QStringLiteral("OBJECTIFS:")
          << QStringLiteral("Identifier des mots familiers sans pouvoir les déchiffrer.") << QString()
          << QStringLiteral("QUE DEVEZ-VOUS FAIRE?")
          << QStringLiteral("Choisir le temps d'affichage du modèle (1/2 s, 1 s ou 4 s).")
          << QStringLiteral("Travailler de préférence avec 1/2s ou 1s")
          << QStringLiteral("Travailler avec votre liste de mots ou avec la liste proposée*")
          << QStringLiteral("*(Echelons 1 à 5 de l'échelle Dubois-Buyse)")
          << QStringLiteral("Demander ou non l'impression automatique du déroulement de l'exercice.") << QString()
          << howTo();
        break;
    case RecogniseEasy:
    case RecogniseHard:
    case RecogniseLetters:
        l << QStringLiteral("RECONNAITRE") << QString() << QStringLiteral("OBJECTIFS:")
          << QStringLiteral("Reconnaître un mot globalement") << QStringLiteral("Comparer")
          << QStringLiteral("Se repérer dans l'écrit") << QStringLiteral("Prendre conscience de la formation des mots")
          << QString() << QStringLiteral("QUE DEVEZ-VOUS FAIRE?") << QStringLiteral("Choisir le type d'exercice:")
          << QStringLiteral("*1* Reconnaître un mot")
          << QStringLiteral("*2* Retrouver les lettres d'un mot dans l'ordre de l'écriture")
          << QStringLiteral("Choisir le niveau:") << QStringLiteral("*Facile = reconnaître parmi des mots différents")
          << QStringLiteral("*Difficile= reconnaître parmi des mots ressemblants") << QString() << howTo();
        break;
    case GeneralInfo:
        l << QStringLiteral("-1- PARAMETRER VOTRE TRAVAIL:")
          << QStringLiteral("Cliquez sur le menu [Paramétrer les exercices] et cochez les options désirées:")
          << QStringLiteral("* IMPRIMER AUTOMATIQUEMENT DU DEROULEMENT DE L'EXERCICE")
          << QStringLiteral("* AFFICHER LES MOTS EN LETTRES MAJUSCULES.")
          << QStringLiteral("*  UTILISER VOS PROPRES LISTES DE MOTS") << QString()
          << QStringLiteral("-2- GERER VOS PROPRES LISTES DE MOTS:")
          << QStringLiteral("Cliquez sur le menu [Gestion des listes de mots]")
          << QStringLiteral("* Créer ...:  attention minimum 12 mots")
          << QStringLiteral("* Importer...: permet de récupérer des listes enregistrées sur disquette par exemple")
          << QStringLiteral("* Modifier...: permet de rappeler une liste pour la modifier")
          << QStringLiteral("      N'oubliez pas d'enregistrer vos listes (ATTENTION: l'extension .PIM est obligatoire):");
        break;
    case LetterInWord:
        l << QStringLiteral("Lecture: VIMALO") << QString() << QStringLiteral("OBJECTIFS:")
          << QStringLiteral("Retrouver une lettre dans un mot.") << QStringLiteral("Guettal") << QString()
          << QStringLiteral("QUE DEVEZ-VOUS FAIRE?") << QStringLiteral("Vous pouvez choisir:")
          << QStringLiteral("-Une lettre précise ou aléatoire")
          << QStringLiteral("-Votre liste de mots ou la liste proposée.")
          << QStringLiteral("-le temps d'affichage du modèle.")
          << QStringLiteral("-L'affichage des mots en lettres majuscules.") << QString()
          << QStringLiteral("Avant de lancer l'exercice, vous devez choisir:")
          << QStringLiteral("-1- le temps d'affichage du mot(1s, 3s ou illimité).")
          << QStringLiteral("-2- la lettre à trouver ") << QStringLiteral("-3- la liste de mots utilisée.") << QString()
          << QStringLiteral("COMMENT FAIRE?")
          << QStringLiteral("Un signal visuel précède toujours l'affichage de la lettre et du mot")
          << QStringLiteral("Pointer OUI ou NON") << QStringLiteral("La partie se déroule en 10 coups.");
        break;
    case WordPairs:
        l << QStringLiteral("Jeu de lecture: RETORNE MOTS") << QString() << QStringLiteral("OBJECTIFS:")
          << QStringLiteral("Construire une stratégie de recherche.")
          << QStringLiteral("Développer sa mémoire visuelle")
          << QStringLiteral("Reconnaître des lettres ou des mots familiers") << QString()
          << QStringLiteral("QUE DEVEZ-VOUS FAIRE?") << QStringLiteral("Choisir:")
          << QStringLiteral("Le nombre de cartes (6, 12 ou 18)")
          << QStringLiteral("Entrer un minimum de 10 mots ou lettres") << QString()
          << QStringLiteral("COMMENT FAIRE?") << QStringLiteral("Pointer deux cartes qui se retourneront.")
          << QStringLiteral("Si elles sont différentes elles disparaissent sinon elles restent affichées.")
          << QStringLiteral("La partie s'arrète quand toutes les paires ont été reconstituées ou si le nombre d'essais maximum")
          << QStringLiteral("est atteint (9 essais pour 6 cartes, 36 pour 12 cartes, 81 pour 18 cartes).");
        break;
    case MixedWords:
        l << QStringLiteral("Jeu de lecture: MOTS MELES") << QString() << QStringLiteral("OBJECTIFS:")
          << QStringLiteral("Donner du sens aux mots, apprendre leur orthographe")
          << QStringLiteral("Reconstituer des mots, leurs lettres étant mélangées")
          << QStringLiteral("Recopier des mots en respectant le sens de l'écriture") << QString()
          << QStringLiteral("QUE DEVEZ-VOUS FAIRE?") << QStringLiteral("Choisir:")
          << QStringLiteral("-Reconstituer un mot ou copier un mot")
          << QStringLiteral("-Pour la copie, le temps d'affichage du modèle (permanent, 1/2 seconde, 2 secondes ou à volonté)")
          << QStringLiteral("(L'option 'A volonté' permet à l'enfant de déterminer son temps d'observation du mot)")
          << QStringLiteral("-Le nombre de lettres proposées") << QString() << QStringLiteral("COMMENT FAIRE?")
          << QStringLiteral("Entrer un minimum de 10 mots( ATTENTION mots de 12 lettres maximum)")
          << QStringLiteral("Cliquer sur une lettre puis sur sa place dans le mot.")
          << QStringLiteral("Pour l'exercice de copie vous devez IMPERATIVEMENT suivre le sens de l'écriture!")
          << QStringLiteral("Vous avez droit à un nombre d'essais limité à 2 fois le nombre de lettres du mot.")
          << QStringLiteral("5 mots sont proposés par partie.");
        break;
    case HiddenLetters:
        l << QStringLiteral("Jeu de lecture: LETTRES CACHEES") << QString() << QStringLiteral("OBJECTIFS:")
          << QStringLiteral("Construire un champ lexical.")
          << QStringLiteral("Donner du sens aux mots, apprendre leur orthographe")
          << QStringLiteral("Retrouver les mots proposés par l'ordinateur") << QString()
          << QStringLiteral("Avant de lancer l'exercice, vous devez préciser:")
          << QStringLiteral("-1- Le nombre de lettres à cacher (1, 2, 3 ou 4)")
          << QStringLiteral("-2- La liste de mots utilisée (la vôtre ou celle proposée)")
          << QStringLiteral("-3- L'affichage des mots en lettres majuscules ou non")
          << QStringLiteral("-4- L'impression automatique ou non") << QString() << QStringLiteral("POUR JOUER:")
          << QStringLiteral("Cliquer sur une lettre puis sur sa place supposée dans le mot.")
          << QStringLiteral("Si la place ou la lettre sont incorrectes, la lettre disparaitra.")
          << QStringLiteral("Vous avez droit à 2 essais par lettre manquante.")
          << QStringLiteral("10 mots sont proposés par partie.");
        break;
    default:
        break;
    }
    return l;
}

// Each entry equals one heading line of infoLines(), or the first line of aboutLines(), character
// for character. Editing one of those texts leaves it no longer equal to its entry here.
QStringList infoHeadings() {
    return {QStringLiteral("LECTURE RAPIDE"), QStringLiteral("RECONNAITRE"), QStringLiteral("Lecture: VIMALO"),
            QStringLiteral("Jeu de lecture: RETORNE MOTS"), QStringLiteral("Jeu de lecture: MOTS MELES"),
            QStringLiteral("Jeu de lecture: LETTRES CACHEES"), QStringLiteral("POUR JOUER:"), QStringLiteral("OBJECTIFS:"),
            QStringLiteral("QUE DEVEZ-VOUS FAIRE?"), QStringLiteral("COMMENT FAIRE?"),
            QStringLiteral("-1- PARAMETRER VOTRE TRAVAIL:"), QStringLiteral("-2- GERER VOS PROPRES LISTES DE MOTS:"),
            QStringLiteral("Livrano Version 2004")};
}

QStringList aboutLines() {
    return {QStringLiteral("Livrano Version 2004"), QString(), QStringLiteral("Atelier de lecture"),
            QStringLiteral("Six exercices sur les mots pour apprendre à lire."), QString(),
            QStringLiteral("Pimelo")};
}

}  // namespace livrano
