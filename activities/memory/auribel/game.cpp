/*
 * Holds Auribel's rules apart from any widget: a fixed table of 25 board pictures with their sheet
 * names, the painters registered for them, the sound file names, the random draws for each kind of
 * game, and the Game state machine that judges answers. A game window calls Game::start and then
 * nextTurn for each of the eight turns. It reads the drawn sequence, line or order board, and
 * passes each click to clickPicture or chooseRow. Each accepted answer writes into the current
 * TurnRecord, which resultsSheet later prints. The menu's choice is kept in one process-wide
 * ProgramChoice.
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "random.h"

#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace auribel {

// A function-local static is built on the first call and shared by every caller for the rest of
// the run, so the setting chosen in the menu is the one later read back.
ProgramChoice& choice() {
    static ProgramChoice c;
    return c;
}

// Accepts optional spaces, an optional plus sign and one to three digits, then keeps the value
// only if it is in 1..kMaxNamed. So " 3 " gives 3 and "+2" gives 2, while "0", "5" and "007" give
// nothing.
std::optional<int> parseNamedCount(const QString& answer) {
    // A whole number only: "2.5" or "2,5" is no number of pictures.
    static const QRegularExpression whole(QStringLiteral("^\\s*\\+?(\\d{1,3})\\s*$"));
    const QRegularExpressionMatch m = whole.match(answer);
    if (!m.hasMatch())
        return std::nullopt;
    const int n = m.captured(1).toInt();
    if (n < 1 || n > kMaxNamed)
        return std::nullopt;
    return n;
}

// ---- Pictures and names ----

namespace {

// One cell of the board: the emoji drawn for it (null for a picture painted by hand) and the name
// printed on the results sheet.
struct BoardEntry {
    const char* emoji;
    const char* name;
};

// The board, row by row: what a child names at a glance.
const BoardEntry kBoard[kPictures] = {
    {"🍌", "la banane -"},        {"🐟", "le poisson -"},   {"✏️", "le crayon -"},
    {"🐕", "le chien -"},         {"☎️", "le téléphone -"}, {"💻", "l'ordinateur -"},
    {"🗑️", "la poubelle -"},      {"🚩", "le drapeau -"},   {"🚀", "la fusée -"},
    {"🔑", "la clé -"},           {"⛽", "la pompe à essence -"}, {"🔨", "le marteau -"},
    {"✈️", "l'avion -"},          {"🔔", "la cloche -"},    {"💡", "l'ampoule -"},
    {"🚦", "le feu rouge -"},     {"➡️", "la flèche -"},    {"🚲", "le vélo -"},
    {"☁️", "le nuage -"},         {"📖", "le livre -"},     {"☂️", "le parapluie -"},
    {"❤️", "le coeur -"},         {nullptr, "le point -"},  {"⛵", "le bateau -"},
    {"⏰", "le réveil -"},
};

// Index of the cloud entry in kBoard (fourth row, fourth column, 3 × 5 + 3). It is the only
// picture painted on a blue background.
constexpr int kCloud = 18;

// Guards every lookup in kBoard, so a position outside 0..24 is rejected rather than read.
bool validPosition(int position) { return position >= 0 && position < kPictures; }

}  // namespace

// Picture keys shared by registerPictures and the window: position 7 gives "auribel:7".
QString boardPicture(int position) { return QStringLiteral("auribel:%1").arg(position); }
QString wrongPicture() { return QStringLiteral("auribel:faux"); }
QString ear() { return QStringLiteral("oreille"); }

// Registers one painter per board position plus the cross, under the keys built by boardPicture
// and wrongPicture. Entries with an emoji draw it, and the one entry without an emoji (position
// 22) gets a painted dot.
void registerPictures() {
    for (int i = 0; i < kPictures; ++i) {
        if (kBoard[i].emoji) {
            const QString text = QString::fromUtf8(kBoard[i].emoji);
            // The white cloud sits in a blue sky, or it would vanish on its white card.
            const bool sky = i == kCloud;
            // The lambda copies the text and the sky flag. The sky is a rounded rectangle inset by
            // 2 on each side, with corners 8% of the cell's size, drawn before the emoji so it
            // lies beneath it.
            pim::registerPicture(boardPicture(i), [text, sky](QPainter& p, const QRectF& r) {
                if (sky) {
                    p.save();
                    p.setRenderHint(QPainter::Antialiasing);
                    p.setPen(Qt::NoPen);
                    p.setBrush(QColor(90, 160, 235));
                    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), r.width() * 0.08, r.height() * 0.08);
                    p.restore();
                }
                pim::drawEmoji(p, text, r);
            });
        } else {
            // The point: a big black dot, as on a page.
            pim::registerPicture(boardPicture(i), [](QPainter& p, const QRectF& r) {
                // The diameter is 45% of the shorter side, so a 100 × 80 cell gets a centred dot
                // of diameter 36 (radius 18).
                const double d = std::min(r.width(), r.height()) * 0.45;
                p.save();
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(Qt::black);
                p.drawEllipse(r.center(), d / 2, d / 2);
                p.restore();
            });
        }
    }
    // A thick red cross on white: the picture was not the right one.
    pim::registerPicture(wrongPicture(), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Insets by 15% on each side, so on a 100 × 100 cell the strokes run between 15 and 85.
        // The pen is 14% of the width but never thinner than 4, which gives 14 here.
        const QRectF in = r.adjusted(r.width() * 0.15, r.height() * 0.15, -r.width() * 0.15, -r.height() * 0.15);
        QPen pen(QColor(220, 0, 0), std::max(4.0, r.width() * 0.14), Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        p.drawLine(in.topLeft(), in.bottomRight());
        p.drawLine(in.topRight(), in.bottomLeft());
        p.restore();
    });
}

// Positions off the board give an empty name instead of reading past kBoard.
QString sheetName(int position) {
    return validPosition(position) ? QString::fromUtf8(kBoard[position].name) : QString();
}

QString nameSound(int position) { return QStringLiteral("%1.wav").arg(position); }

// Intrus and Ordre each have their own instruction. Any other kind is treated as Dictée, whose
// wording depends on the count named: 1 gives consigne.wav, and 2 to 4 give consigne0.wav.
QString instructionSound(int kind, int named) {
    switch (kind) {
    case Intrus:
        return QStringLiteral("consigne1.wav");
    case Ordre:
        return QStringLiteral("consigne2.wav");
    default:
        return named == 1 ? QStringLiteral("consigne.wav") : QStringLiteral("consigne0.wav");
    }
}

// Lists the 25 name sounds (0.wav to 24.wav) and then the four instructions that instructionSound
// can return, 29 names in all.
QStringList allSounds() {
    QStringList s;
    for (int i = 0; i < kPictures; ++i)
        s << nameSound(i);
    s << QStringLiteral("consigne.wav") << QStringLiteral("consigne0.wav") << QStringLiteral("consigne1.wav")
      << QStringLiteral("consigne2.wav");
    return s;
}

// Joins names with single spaces in the order given. An invalid position adds an empty name, which
// leaves a doubled space.
QString joinedNames(const std::vector<int>& positions) {
    QStringList names;
    for (int p : positions)
        names << sheetName(p);
    return names.join(QLatin1Char(' '));
}

// ---- Draws ----

std::vector<int> drawDifferent(int n) {
    // A drawn position is kept only if it is not already in the list, so the result has no repeats
    // and keeps draw order. n is clamped to 0..25 first, since no more than 25 distinct positions
    // exist.
    std::vector<int> out;
    n = std::clamp(n, 0, kPictures);
    while (int(out.size()) < n) {
        const int p = pim::RndInt(kPictures);
        if (std::find(out.begin(), out.end(), p) == out.end())
            out.push_back(p);
    }
    return out;
}

std::array<int, kColumns> linePositions(int orientation, int r) {
    // r counts from 1 and is clamped to 1..5. For Columns the positions step by 5 down one column;
    // for Rows they run along one row. r = 2 gives 1, 6, 11, 16, 21 in columns and 5, 6, 7, 8, 9
    // in rows.
    r = std::clamp(r, 1, kColumns);
    std::array<int, kColumns> line{};
    for (int i = 0; i < kColumns; ++i)
        line[size_t(i)] = orientation == Columns ? (r - 1) + kColumns * i : kColumns * (r - 1) + i;
    return line;
}

OrderBoard drawOrderBoard(const std::vector<int>& order, int turn) {
    OrderBoard b;
    // The right row is the first five entries of order; a shorter order is padded with position 0.
    std::array<int, kOrderLength> right{};
    for (int i = 0; i < kOrderLength; ++i)
        right[size_t(i)] = i < int(order.size()) ? order[size_t(i)] : 0;
    b.rightRow = pim::RndInt(kOrderRows);
    // The pictures kept in place at the start of every row: none, then the first, then the first two.
    const int fixed = turn <= 2 ? 0 : (turn <= 4 ? 1 : 2);
    const int moved = kOrderLength - fixed;
    // With RndInt(m) in 0..m-1, each rotation amount lies in 1..moved-1 and the two amounts
    // differ. So, with distinct pictures, neither wrong row equals the right one or the other
    // wrong row. With two fixed pictures, moved is 3 and the amounts are 1 and 2.
    const int a = pim::RndInt(moved - 1) + 1;
    int c = a;
    while (c == a)
        c = pim::RndInt(moved - 1) + 1;
    const int offsets[2] = {a, c};
    int wrong = 0;
    std::array<int, 2> wrongRows{};
    // Each wrong row rotates the moved part left by its offset. On turn 3 (fixed 1, moved 4), a
    // right row A B C D E with offset 2 gives A D E B C.
    for (int row = 0; row < kOrderRows; ++row) {
        if (row == b.rightRow) {
            b.rows[size_t(row)] = right;
            continue;
        }
        auto& r = b.rows[size_t(row)];
        for (int i = 0; i < kOrderLength; ++i)
            r[size_t(i)] = i < fixed ? right[size_t(i)]
                                     : right[size_t(fixed + (i - fixed + offsets[wrong]) % moved)];
        // wrongRows remembers which two rows hold wrong orders, for the late-turn change below.
        // wrong ends at 2 because one of the three rows is the right one.
        wrongRows[size_t(wrong)] = row;
        ++wrong;
    }
    // From turn 7, one of the wrong rows matches the right row in its first three places.
    if (turn >= 7) {
        // One of the wrong rows only swaps the last two pictures.
        auto& r = b.rows[size_t(wrongRows[size_t(pim::RndInt(2))])];
        r = right;
        std::swap(r[3], r[4]);
    }
    return b;
}

// ---- A game ----

void Game::start(int kind, int named, int orientation) {
    // Out-of-range arguments are clamped rather than refused, and any orientation other than
    // Columns becomes Rows. Every counter and all eight records are cleared, so start can be
    // called again for a new game.
    m_kind = std::clamp(kind, int(Dictee), int(Ordre));
    m_named = std::clamp(named, 1, kMaxNamed);
    m_orientation = orientation == Columns ? Columns : Rows;
    m_turn = 0;
    m_successes = 0;
    m_abandoned = false;
    m_waiting = false;
    m_clicks = 0;
    m_rightClicks = 0;
    m_sequence.clear();
    m_answered.clear();
    m_records = {};
}

bool Game::nextTurn() {
    // Cleared first, so that a game which cannot continue is not left waiting for an answer.
    m_waiting = false;
    if (m_abandoned || m_turn >= kTurns)
        return false;
    // The turn is advanced before any call to record(), which writes into m_records[m_turn - 1]:
    // turn 1 fills record 0.
    m_turn += 1;
    pim::Randomize();
    m_clicks = 0;
    m_rightClicks = 0;
    m_answered.clear();
    switch (m_kind) {
    case Dictee:
        m_sequence = drawDifferent(m_named);
        record().asked = joinedNames(m_sequence);
        break;
    case Intrus:
        // Intrus draws a line of five, in rows or columns as chosen, and leaves one of its
        // pictures unnamed. The record's question is that intruder's name.
        m_line = linePositions(m_orientation, pim::RndInt(kColumns) + 1);
        m_intruder = m_line[size_t(pim::RndInt(kColumns))];
        m_sequence.clear();
        record().asked = sheetName(m_intruder);
        break;
    default:
        m_sequence = drawDifferent(kOrderLength);
        record().asked = joinedNames(m_sequence);
        // The three rows grow more alike as m_turn rises.
        m_board = drawOrderBoard(m_sequence, m_turn);
        break;
    }
    // Only from this point does clickPicture or chooseRow accept an answer.
    m_waiting = true;
    return true;
}

std::vector<int> Game::spoken() const {
    // Dictée and Ordre speak the drawn sequence. Intrus speaks the four other pictures of its
    // line, in line order.
    if (m_kind != Intrus)
        return m_sequence;
    std::vector<int> out;
    for (int p : m_line)
        if (p != m_intruder)
            out.push_back(p);
    return out;
}

// Closes the turn: answers are refused afterwards, the evaluation is recorded, and a win counts
// toward successes, where eight make won() true.
void Game::decide(bool won) {
    m_waiting = false;
    record().evaluation = won ? QStringLiteral("Bravo") : QStringLiteral("Erreur");
    if (won)
        m_successes += 1;
}

Game::Answer Game::clickPicture(int k) {
    Answer a;
    // A click is refused, with taken false, when no turn is waiting, when the game is Ordre
    // (answered by row instead) or when the position is off the board.
    if (!m_waiting || m_kind == Ordre || !validPosition(k))
        return a;
    a.taken = true;
    if (m_kind == Intrus) {
        // A picture outside the shown line is ignored as though never clicked; any picture on the
        // line decides the turn at once.
        if (std::find(m_line.begin(), m_line.end(), k) == m_line.end())
            return Answer{};
        record().answered = sheetName(k);
        a.right = k == m_intruder;
        a.turnOver = true;
        a.won = a.right;
        decide(a.won);
        return a;
    }
    // In Dictée each click is judged against the sequence entry at the same index, and a wrong
    // click does not end the turn. With sequence 7, 3, clicking 7 then 4 ends the turn lost,
    // because only one of the two clicks was right.
    m_clicks += 1;
    m_answered.push_back(k);
    record().answered = joinedNames(m_answered);
    a.right = k == m_sequence[size_t(m_clicks - 1)];
    if (a.right)
        m_rightClicks += 1;
    if (m_clicks >= int(m_sequence.size())) {
        a.turnOver = true;
        a.won = m_rightClicks == int(m_sequence.size());
        decide(a.won);
    }
    return a;
}

Game::Answer Game::chooseRow(int row) {
    Answer a;
    // Only a waiting Ordre turn with a row in 0..2 is taken; any such choice ends the turn.
    if (!m_waiting || m_kind != Ordre || row < 0 || row >= kOrderRows)
        return a;
    a.taken = true;
    const auto& r = m_board.rows[size_t(row)];
    record().answered = joinedNames(std::vector<int>(r.begin(), r.end()));
    a.right = row == m_board.rightRow;
    a.turnOver = true;
    a.won = a.right;
    decide(a.won);
    return a;
}

// ---- After a game ----

QString objective() { return QStringLiteral("Exercer sa mémoire auditive"); }

QString description(int kind) {
    switch (kind) {
    case Intrus:
        return QStringLiteral("L'intrus : mémoriser une suite de mots, trouver Faldino");
    case Ordre:
        return QStringLiteral("Ordre : Mémoriser l'ordre d'une suite de dessins placés en ligne");
    default:
        return QStringLiteral("Dictée sonore : Mémoriser l'ordre d'une suite de mots");
    }
}

QString instruction(int kind) {
    switch (kind) {
    case Intrus:
        return QStringLiteral("Clique sur le dessin que je n'ai pas nommé");
    case Ordre:
        return QStringLiteral("Clique sur la ligne où les dessins sont placés dans l'ordre que je te donne");
    default:
        return QStringLiteral("Clique sur les dessins dans l'ordre où tu les as entendus");
    }
}

// The task is the kind's description and the level is its instruction; the game field is left
// empty.
pim::HandOff handOff(int kind) {
    pim::HandOff h;
    h.subject = QStringLiteral("Auribel");
    h.game = QString();
    h.objective = objective();
    h.task = description(kind);
    h.level = instruction(kind);
    return h;
}

QString ruleText() { return QString(66, QLatin1Char('-')); }

// Intrus answers are single names that fit the columns at 1, 25 and 45. The other kinds print the
// asked and answered lists on lines of their own, with the evaluation at column 45.
pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Auribel"));
    doc.setFont(QStringLiteral("MS Sans Serif"), 12);
    doc.segments({pim::PrintSegment{1, d.pupil.name}, pim::PrintSegment{40, d.pupil.date(QStringLiteral("dd/MM/yyyy"))}});
    doc.line();
    doc.line(QStringLiteral("Auribel"));
    doc.line();
    doc.line(objective());
    doc.line(description(d.kind));
    doc.line(instruction(d.kind));
    doc.line();
    doc.line(ruleText());
    doc.segments({pim::PrintSegment{1, QStringLiteral("Question")}, pim::PrintSegment{25, QStringLiteral("Réponse")},
                  pim::PrintSegment{45, QStringLiteral("Evaluation")}});
    doc.line(ruleText());
    for (const TurnRecord& t : d.records) {
        if (d.kind == Intrus) {
            doc.segments({pim::PrintSegment{1, t.asked}, pim::PrintSegment{25, t.answered},
                          pim::PrintSegment{45, t.evaluation}});
        } else {
            doc.line(t.asked);
            doc.line(t.answered);
            doc.segments({pim::PrintSegment{45, t.evaluation}});
        }
        doc.line(ruleText());
    }
    doc.line();
    // Clamped to 0..8 so the star line never outgrows the hyphen lines around it: 5 successes
    // print 8 hyphens, 5 stars and 8 hyphens.
    const int score = std::clamp(d.successes, 0, kTurns);
    doc.line(QStringLiteral("Tu as réussi %1 fois sur 8.").arg(score));
    doc.line(QString(kTurns, QLatin1Char('-')));
    doc.line(QString(score, QLatin1Char('*')));
    doc.line(QString(kTurns, QLatin1Char('-')));
    return doc;
}

QStringList rulesLines() {
    return {
        QStringLiteral("Auribel"),
        QString(),
        QStringLiteral("Compétences visées :"),
        QStringLiteral("Exercer sa mémoire auditive"),
        QStringLiteral("Ecouter, comprendre et exécuter une consigne énoncée"),
        QString(),
        QStringLiteral("Que faire ?"),
        description(Dictee),
        instruction(Dictee),
        description(Intrus),
        instruction(Intrus),
        description(Ordre),
        instruction(Ordre),
        QStringLiteral("Chaque partie se joue en 8 coups."),
        QStringLiteral("Une belle image récompense un sans faute"),
        QString(),
        QStringLiteral("Comment faire ?"),
        QStringLiteral("Ecouter la consigne"),
        QStringLiteral("Cliquer sur la case ou la ligne"),
        QStringLiteral("L'ordinateur corrigera les erreurs."),
        QStringLiteral("On peut réécouter la consigne à tout moment en cliquant sur l'oreille"),
        QString(),
        QStringLiteral("Les différents paramètres :"),
        QStringLiteral("Impression automatique des résultats"),
        QStringLiteral("- Dictée sonore (dictée de 1 à 4 dessins)"),
        QStringLiteral("- L'intrus (lignes horizontales ou verticales)"),
        QStringLiteral("- Ordre (lignes différentes, 1er identiques, 2 premiers identiques"),
        QStringLiteral("puis 3 premiers identiques)"),
    };
}

// Every heading is a string that also appears in rulesLines or aboutLines.
QStringList rulesHeadings() {
    return {QStringLiteral("Auribel"), QStringLiteral("Compétences visées :"), QStringLiteral("Que faire ?"),
            QStringLiteral("Comment faire ?"), QStringLiteral("Les différents paramètres :"),
            QStringLiteral("AURIBEL pour Windows Version 2004 32bits")};
}

QStringList aboutLines() {
    return {
        QStringLiteral("AURIBEL pour Windows Version 2004 32bits"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

}  // namespace auribel
