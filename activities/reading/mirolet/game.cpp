/*
 * Holds the rules and texts of a game on the letters p, b, q and d. A model letter or word is
 * shown with a choice of letters, and the pupil picks the letter equal to the model or the one the
 * word contains. Game is a phase machine: start() readies it, and each turn runs nextTurn(), then
 * showModel(), then openAnswers() for timed displays, then choose(). A call made in the wrong
 * phase does nothing and returns false or Ignored. Each turn's model, answer and evaluation are
 * kept per turn for resultsSheet, and the level helpers map success counts to settings.
 */
#include "game.h"

#include "random.h"

#include <algorithm>

namespace mirolet {

namespace {
const char* const kLetters[kLetterCount] = {"p", "b", "q", "d"};
}  // namespace

// Out-of-range indexes give an empty string instead of reading past the table.
QString letter(int i) { return i >= 0 && i < kLetterCount ? QString::fromLatin1(kLetters[i]) : QString(); }

const QStringList& words() {
    // Nine words per letter, grouped p, b, d, q; each word contains exactly one of the letters p,
    // b, q and d.
    static const QStringList w = {
        // p
        QStringLiteral("poire"), QStringLiteral("pomme"), QStringLiteral("vipère"), QStringLiteral("poule"),
        QStringLiteral("épine"), QStringLiteral("jupe"), QStringLiteral("écharpe"), QStringLiteral("pile"),
        QStringLiteral("loupe"),
        // b
        QStringLiteral("bonjour"), QStringLiteral("bouche"), QStringLiteral("bouton"), QStringLiteral("bête"),
        QStringLiteral("boucherie"), QStringLiteral("obéir"), QStringLiteral("immobile"), QStringLiteral("lavabo"),
        QStringLiteral("bonne"),
        // d
        QStringLiteral("dessous"), QStringLiteral("dame"), QStringLiteral("dictée"), QStringLiteral("samedi"),
        QStringLiteral("conduire"), QStringLiteral("malade"), QStringLiteral("solide"), QStringLiteral("coude"),
        QStringLiteral("remède"),
        // q
        QStringLiteral("quitté"), QStringLiteral("quinze"), QStringLiteral("raquette"), QStringLiteral("requin"),
        QStringLiteral("étiquette"), QStringLiteral("musique"), QStringLiteral("masque"), QStringLiteral("queue"),
        QStringLiteral("taquine"),
    };
    return w;
}

// Scans the text in order and returns the table index of its first character that is one of the
// letters, e.g. "bouche" gives 1 for "b"; -1 when none appears.
int letterIn(const QString& text) {
    for (QChar c : text)
        for (int i = 0; i < kLetterCount; ++i)
            if (c == QLatin1Char(kLetters[i][0]))
                return i;
    return -1;
}

QString typeWord(int type) { return type == WordGame ? QStringLiteral("mot") : QStringLiteral("lettre"); }

QString displayText(int display) {
    switch (display) {
    case ThreeSeconds: return QStringLiteral("limité à 3 secondes.");
    case OneSecond: return QStringLiteral("limité à une seconde.");
    default: return QStringLiteral("illimité.");
    }
}

// Milliseconds the model stays shown; 0 for an unlimited display or any other value.
int displayMs(int display) {
    switch (display) {
    case ThreeSeconds: return 3000;
    case OneSecond: return 1000;
    default: return 0;
    }
}

// Both timed displays share the file name with "2", e.g. (WordGame, OneSecond) gives "mot2.wav",
// while a letter game with an unlimited display gives "lettre.wav".
QString instructionSound(int type, int display) {
    const QString base = type == WordGame ? QStringLiteral("mot") : QStringLiteral("lettre");
    return base + (display == Unlimited ? QString() : QStringLiteral("2")) + QStringLiteral(".wav");
}

// Lists the four instruction files under sonmirl/ plus bip.wav; ThreeSeconds alone covers both
// timed displays because they share a file name.
QStringList allSounds() {
    QStringList out;
    for (int type : {LetterGame, WordGame})
        for (int display : {Unlimited, ThreeSeconds})
            out << QStringLiteral("sonmirl/") + instructionSound(type, display);
    out << QStringLiteral("bip.wav");
    return out;
}

// A single Settings object, created on first use and shared by every caller.
Settings& settings() {
    static Settings s;
    return s;
}

// Successes are clamped to 0..5 and truncated to a 0-based level. Levels 0 to 2 give the letter
// game and 3 to 5 the word game, with display set to the level modulo 3. For example, 4.7 gives
// level 4: the word game with display 1.
Settings levelSettings(double successes) {
    const int level = int(std::clamp(successes, 0.0, 5.0));
    return Settings{level < 3 ? LetterGame : WordGame, level % 3};
}

// Gives the 1-based level, 1 to 6, one above what levelSettings takes: the word game with display
// 0 gives 1*3+0+1 = 4, and levelSettings(3) gives back those settings.
int levelOf(const Settings& s) {
    const int type = s.type == WordGame ? 1 : 0;
    const int display = std::clamp(s.display, 0, 2);
    return type * 3 + display + 1;
}

// ---- A game ----

void Game::start(const Settings& s) {
    // Any type other than WordGame is played as the letter game, and the display is clamped to
    // 0..2.
    m_settings = s;
    m_settings.type = s.type == WordGame ? WordGame : LetterGame;
    m_settings.display = std::clamp(s.display, 0, 2);
    m_turn = 0;
    m_successes = 0;
    // Every turn record is cleared so nothing from a previous game remains.
    m_turns.fill(TurnRecord{});
    m_abandoned = false;
    m_lastRight = false;
    m_phase = Phase::Feedback;   // ready for the first turn
}

bool Game::nextTurn() {
    if (m_phase != Phase::Feedback)
        return false;
    // After kTurns turns the game moves to Over and every later call returns false; m_turn counts
    // from 1, so turn n uses record n-1.
    if (m_turn >= kTurns) {
        m_phase = Phase::Over;
        return false;
    }
    ++m_turn;
    // The generator is reseeded each turn; the model is an index into words() for the word game
    // and into the letter table otherwise.
    pim::Randomize();
    m_model = pim::RndInt(m_settings.type == WordGame ? kWordCount : kLetterCount);
    // Each choice a letter not given to an earlier one.
    for (int i = 0; i < kLetterCount; ++i) {
        // Draws again while the letter already sits in choices 0..i-1, so the choices end as a
        // shuffled set of every letter index.
        int l = 0;
        do
            l = pim::RndInt(kLetterCount);
        while (std::find(m_choices.begin(), m_choices.begin() + i, l) != m_choices.begin() + i);
        m_choices[size_t(i)] = l;
    }
    m_phase = Phase::Blinking;
    return true;
}

bool Game::showModel() {
    if (m_phase != Phase::Blinking)
        return false;
    // The model text is recorded as soon as it is shown, so an abandoned turn keeps its model with
    // no answer.
    m_turns[size_t(m_turn - 1)].model = model();
    // An unlimited display goes straight to answering; timed displays wait in Showing until
    // openAnswers.
    m_phase = m_settings.display == Unlimited ? Phase::Answering : Phase::Showing;
    return true;
}

bool Game::openAnswers() {
    if (m_phase != Phase::Showing)
        return false;
    m_phase = Phase::Answering;
    return true;
}

QString Game::model() const {
    return m_settings.type == WordGame ? words().value(m_model) : letter(m_model);
}

int Game::rightChoice() const {
    // In the letter game the right choice is the position holding the model's index; in the word
    // game it is the first choice whose letter the model word contains; -1 when none matches.
    if (m_settings.type == LetterGame) {
        for (int i = 0; i < kLetterCount; ++i)
            if (m_choices[size_t(i)] == m_model)
                return i;
        return -1;
    }
    const QString word = model();
    for (int i = 0; i < kLetterCount; ++i)
        if (word.contains(letter(m_choices[size_t(i)])))
            return i;
    return -1;
}

Game::Answer Game::choose(int k) {
    if (m_phase != Phase::Answering || k < 0 || k >= kLetterCount)
        return Answer::Ignored;
    const int right = rightChoice();
    TurnRecord& t = m_turns[size_t(m_turn - 1)];
    t.answer = letter(m_choices[size_t(k)]);
    // Rightness is judged from the chosen letter itself, not by comparing k with rightChoice.
    m_lastRight = m_settings.type == LetterGame ? m_choices[size_t(k)] == m_model : model().contains(t.answer);
    if (m_lastRight) {
        t.evaluation = QStringLiteral("Bravo");
        ++m_successes;
    } else {
        // A missing right choice (-1) falls back to letter 0 in the message.
        t.evaluation = QStringLiteral("Erreur! C'était ") + letter(right >= 0 ? m_choices[size_t(right)] : 0);
    }
    m_phase = Phase::Feedback;
    return m_lastRight ? Answer::Right : Answer::Wrong;
}

QString Game::lastEvaluation() const {
    // Empty before the first turn.
    return m_turn > 0 ? m_turns[size_t(m_turn - 1)].evaluation : QString();
}

void Game::abandon() {
    // Over is set from any phase, so every later nextTurn, showModel, openAnswers or choose is
    // refused.
    m_abandoned = true;
    m_phase = Phase::Over;
}

// ---- After a game ----

QString subject() { return QStringLiteral("Lecture: Mirolet"); }

QString taskLine(int type) {
    return type == WordGame ? QStringLiteral("Tu dois reconnaître la lettre p, b, d ou q dans le ") + typeWord(type) +
                                  QStringLiteral(" affiché.")
                            : QStringLiteral("Tu dois retouver la lettre affichée.");
}

QString displayLine(const Settings& s) {
    return QStringLiteral("Le temps d'affichage de chaque ") + typeWord(s.type) + QStringLiteral(" est ") +
           displayText(s.display);
}

// The game and level fields stay empty; only the subject, objective and task are filled, from the
// settings.
pim::HandOff handOff(const Settings& s) {
    pim::HandOff h;
    h.subject = subject();
    h.game = QString();
    h.objective = taskLine(s.type);
    h.task = displayLine(s);
    h.level = QString();
    return h;
}

// The widest row ("étiquette", "q", "Erreur! C'était q") ends inside the rule at the sheet's font.
QString sheetRule() { return QString(56, QLatin1Char('-')); }

pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Mirolet"));
    pim::ResultsSheet sheet(doc, {1, 11, 19});
    doc.setFont(QString::fromLatin1(pim::ResultsSheet::kFont), 12);
    const auto rule = [&] { sheet.line(sheetRule()); };
    sheet.blank(2)
        .line(d.pupil.name)
        .line(d.pupil.date())
        .blank()
        .line(subject())
        .blank(2)
        .line(taskLine(d.settings.type))
        .line(displayLine(d.settings));
    sheet.tracking(d.pupil);
    sheet.blank(2);
    rule();
    sheet.row({typeWord(d.settings.type), QStringLiteral("Réponse"), QStringLiteral("Evaluation")});
    rule();
    // Each turn record makes one row of model, answer and evaluation, followed by a rule.
    for (const TurnRecord& t : d.turns) {
        sheet.row({t.model, t.answer, t.evaluation});
        rule();
    }
    sheet.blank();
    // Successes are clamped to 0..kTurns before the score and bar are drawn.
    const int s = std::clamp(d.successes, 0, kTurns);
    sheet.score(s, kTurns).bar(s, kTurns);
    return doc;
}

// The six levels described here are those numbered by levelOf.
QStringList progressionLines() {
    return {QStringLiteral("6 niveaux sont proposés"),
            QStringLiteral("Niveaux 1 à 3: jeu des lettres (affichage illimité, 3 secondes, 1 seconde)."),
            QStringLiteral("Niveaux 4 à 6: jeu des mots (affichage illimité, 3 secondes, 1 seconde).")};
}

QStringList rulesLines() {
    return {
        QStringLiteral("Mirolet Version 2004 - 32bits"),
        QString(),
        QStringLiteral("OBJECTIFS:"),
        QStringLiteral("Connaissance des lettres p/b/q/d"),
        QStringLiteral("Observation, réflexion, identification."),
        QStringLiteral("Pré-lecture: Guettal"),
        QString(),
        QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
        QStringLiteral("Retrouver le mot contenant la lettre affichée ou la lettre parmi d'autres."),
        QStringLiteral("Deux jeux: le jeu des lettres et le jeu des mots."),
        QStringLiteral("Trois temps d'affichage du modèle: illimité, 3 secondes, 1 seconde."),
        QString(),
        QStringLiteral("COMMENT FAIRE?"),
        QStringLiteral("Pendant le déroulement du jeu:"),
        QStringLiteral("* Cliquer sur le mot contenant la lettre modèle(p/b/q ou d) ou sur la lettre identique au modèle"),
        QStringLiteral("Si le choix est incorrect, le logiciel indique la bonne réponse"),
        QStringLiteral("Un beau coloriage( imprimable en cliquant sur l'icône imprimante) récompensera le gagnant."),
    };
}

QStringList aboutLines() {
    return {
        QStringLiteral("Mirolet Version 2004 - 32bits"),
        QString(),
        QStringLiteral("Les lettres miroirs p, b, q et d"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

}  // namespace mirolet
