/*
 * Runs the Retorne pairs game: it maps a success count to a level, registers the arrow, shape and
 * card-back pictures, deals the pairs and judges each try, then builds the texts for the hand-off,
 * the results sheet and the rules. A game is set up with configure, reset and dealt with start,
 * then driven by click, judge and turnBack. A try moves from Playing to Looking once its second
 * card is turned. judge then ends the game as won, goes back to Playing, or moves to TurningBack,
 * which only turnBack leaves. choice() holds one shared ProgramChoice for every caller.
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "random.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace retorne {

namespace {
// A number as the old texts write it: a leading space for the sign.
QString num(int n) { return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n); }
}  // namespace

// Any value other than Arrows or Shapes, out-of-range numbers included, falls back to Drawings, so
// every later lookup gets a known set.
int validSet(int set) {
    if (set == Arrows || set == Shapes)
        return set;
    return Drawings;
}

// Goes through validSet, so a bad set number is named "dessins", the same as the set it is played
// with.
QString setWord(int set) {
    switch (validSet(set)) {
    case Arrows:
        return QStringLiteral("flèches");
    case Shapes:
        return QStringLiteral("formes");
    default:
        return QStringLiteral("dessins");
    }
}

// Rounds down to the nearest allowed count, with 8 as the floor: 14 gives 12, 20 gives 16, and 5
// or a negative number gives 8.
int validCards(int cards) {
    if (cards >= 16)
        return 16;
    if (cards >= 12)
        return 12;
    return 8;
}

// Normalises the count first, so 14 cards give 36 tries, the allowance of 12 cards.
int triesFor(int cards) {
    switch (validCards(cards)) {
    case 16:
        return 64;
    case 12:
        return 36;
    default:
        return 16;
    }
}

Level levelFor(double successes) {
    // Two wins a level, never below the first nor above the ninth.
    const double s = std::isfinite(successes) ? std::max(0.0, successes) : 0.0;
    // Worked: 5 successes give floor(2.5) + 1 = 3, and 7 give 4; 100 are capped at 9. A NaN or
    // infinite count counts as zero, which gives level 1.
    const int level = int(std::min(9.0, std::floor(s / 2) + 1));
    // Levels 1-3 use drawings, 4-6 shapes and 7-9 arrows, and the card count cycles through
    // kCardCounts inside each group. For example, level 4 is Shapes with the first entry of
    // kCardCounts.
    static const int sets[3] = {Drawings, Shapes, Arrows};
    Level l;
    l.level = level;
    l.set = sets[(level - 1) / 3];
    l.cards = kCardCounts[(level - 1) % 3];
    l.tries = triesFor(l.cards);
    return l;
}

// A function-local static, built on the first call and then shared by every caller, so a value set
// in one place is read everywhere else.
ProgramChoice& choice() {
    static ProgramChoice c;
    return c;
}

// ---- Pictures ----

namespace {

// Nine objects a young child names at once.
const char* const kDrawings[kSetSize] = {"🍎", "🐱", "🚗", "🌞", "🐟", "🏠", "⚽", "🌸", "🦋"};

// Nine shapes and colours, no two alike in both.
struct ShapeColour {
    pim::ShapeKind shape;
    QColor colour;
};
// Clamps the index to 0..kSetSize-1, so a stray index paints the first or the last shape instead
// of reading outside the table.
const ShapeColour& shapeAt(int k) {
    static const ShapeColour shapes[kSetSize] = {
        {pim::ShapeKind::Circle, QColor(220, 30, 30)},     // red circle
        {pim::ShapeKind::Square, QColor(30, 80, 220)},     // blue square
        {pim::ShapeKind::Triangle, QColor(250, 200, 0)},   // yellow triangle
        {pim::ShapeKind::Star, QColor(30, 160, 50)},       // green star
        {pim::ShapeKind::Heart, QColor(255, 100, 180)},    // pink heart
        {pim::ShapeKind::Diamond, QColor(255, 130, 0)},    // orange diamond
        {pim::ShapeKind::Cross, QColor(140, 50, 180)},     // violet cross
        {pim::ShapeKind::Moon, QColor(120, 70, 25)},       // brown moon
        {pim::ShapeKind::Circle, QColor(30, 80, 220)},     // blue circle: the shape or the colour tells
    };
    return shapes[std::clamp(k, 0, kSetSize - 1)];
}

// A thick arrow pointing at angle degrees (0 = up, clockwise).
void drawArrow(QPainter& p, const QRectF& r, double angle, bool doubleHeaded) {
    // save and restore wrap the translate and rotate, so the caller's painter is left as it was.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.center());
    // The path is drawn pointing up (negative y) around the centre, and the rotation turns it to
    // the wanted direction.
    p.rotate(angle);
    // The arrow reaches 85% of half the shorter side. Worked for a 96-pixel box: s = 40.8, the
    // shaft half-width is about 9, the head half-width about 22.4 and the head length about 28.6.
    const double s = std::min(r.width(), r.height()) / 2 * 0.85;
    QPainterPath path;
    const double shaft = s * 0.22, head = s * 0.55, headLength = s * 0.7;
    // The two-headed outline mirrors the head at both ends of the shaft, while the single arrow
    // ends in a flat tail at y = s.
    if (doubleHeaded) {
        path.moveTo(0, -s);
        path.lineTo(head, -s + headLength);
        path.lineTo(shaft, -s + headLength);
        path.lineTo(shaft, s - headLength);
        path.lineTo(head, s - headLength);
        path.lineTo(0, s);
        path.lineTo(-head, s - headLength);
        path.lineTo(-shaft, s - headLength);
        path.lineTo(-shaft, -s + headLength);
        path.lineTo(-head, -s + headLength);
    } else {
        path.moveTo(0, -s);
        path.lineTo(head, -s + headLength);
        path.lineTo(shaft, -s + headLength);
        path.lineTo(shaft, s);
        path.lineTo(-shaft, s);
        path.lineTo(-shaft, -s + headLength);
        path.lineTo(-head, -s + headLength);
    }
    path.closeSubpath();
    // The outline width scales with the arrow but never drops below one pixel, so tiny renderings
    // still show an edge.
    p.setPen(QPen(QColor(0, 0, 80), std::max(1.0, s * 0.04)));
    p.setBrush(QColor(20, 60, 200));
    p.drawPath(path);
    p.restore();
}

}  // namespace

QString bankPicture(int index) {
    // Out-of-range indexes are clamped. Indexes below Arrows name an emoji picture, and the rest
    // name "retorne:N" entries, which registerPictures paints.
    const int i = std::clamp(index, 0, kPictureCount - 1);
    if (i < Arrows)
        return QStringLiteral("emoji:") + QString::fromUtf8(kDrawings[i]);
    return QStringLiteral("retorne:%1").arg(i);
}

QString backPicture() { return QStringLiteral("retorne:dos"); }

// Only the arrows, the shapes and the card back are painted here; drawings go through the emoji
// names built by bankPicture.
void registerPictures() {
    // Arrows: eight directions, then a double arrow, all of one colour: only the orientation differs.
    for (int k = 0; k < kSetSize; ++k) {
        const bool twoHeads = k == kSetSize - 1;
        // Worked: k = 0..7 give 0, 45, ... 315 degrees, and the last entry is a two-headed arrow
        // at 90 degrees, so it lies horizontal.
        const double angle = twoHeads ? 90.0 : 45.0 * k;
        pim::registerPicture(bankPicture(Arrows + k), [angle, twoHeads](QPainter& p, const QRectF& r) {
            p.fillRect(r, Qt::white);
            drawArrow(p, r, angle, twoHeads);
        });
    }
    for (int k = 0; k < kSetSize; ++k) {
        pim::registerPicture(bankPicture(Shapes + k), [k](QPainter& p, const QRectF& r) {
            p.fillRect(r, Qt::white);
            const ShapeColour& s = shapeAt(k);
            // Insets the shape by 10% on each side, so it never touches the card edge.
            const QRectF inner = r.adjusted(r.width() * 0.1, r.height() * 0.1, -r.width() * 0.1, -r.height() * 0.1);
            pim::drawShape(p, inner, s.shape, s.colour);
        });
    }
    // The back of a card: blue with a white border and a question mark.
    pim::registerPicture(backPicture(), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(r, QColor(20, 70, 190));
        const double m = std::min(r.width(), r.height()) * 0.08;
        p.setPen(QPen(Qt::white, std::max(1.0, m / 2)));
        p.setBrush(QColor(40, 110, 230));
        p.drawRoundedRect(r.adjusted(m, m, -m, -m), m, m);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // The question mark is half the shorter side tall, with a floor of 6 pixels for very small
        // cards.
        f.setPixelSize(std::max(6, int(std::min(r.width(), r.height()) * 0.5)));
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r, Qt::AlignCenter, QStringLiteral("?"));
        p.restore();
    });
}

// ---- The deal ----

Deal deal(int set, int cards) {
    Deal d;
    // Normalising here lets callers pass any count.
    d.cards = validCards(cards);
    const int first = validSet(set);
    const int pairs = d.cards / 2;
    // Draws cards/2 distinct pictures by redrawing duplicates. At most 8 pairs are taken from
    // kSetSize pictures, so the redraw always finds a free one.
    for (int p = 0; p < pairs; ++p) {
        int picture = 0;
        do
            picture = first + pim::RndInt(kSetSize);
        while (std::find(d.pairPictures.begin(), d.pairPictures.begin() + p, picture) != d.pairPictures.begin() + p);
        d.pairPictures[size_t(p)] = picture;
    }
    // Each pair goes on two distinct places not yet used, redrawn until both are free. Worked: 12
    // cards give 6 pairs filling places 0..11, and places from 12 up keep -1.
    std::array<bool, kPlaces> used{};
    d.places.fill(-1);
    for (int p = 0; p < pairs; ++p) {
        int a = 0, b = 0;
        do {
            a = pim::RndInt(d.cards);
            b = pim::RndInt(d.cards);
        } while (a == b || used[size_t(a)] || used[size_t(b)]);
        used[size_t(a)] = used[size_t(b)] = true;
        d.places[size_t(a)] = d.places[size_t(b)] = d.pairPictures[size_t(p)];
    }
    return d;
}

// ---- A game ----

void Game::configure(int set, int cards, int tries) {
    m_set = validSet(set);
    m_cards = validCards(cards);
    // A zero or negative allowance takes the default for the normalised count: configure(s, 10, 0)
    // gives 8 cards and 16 tries.
    m_triesAllowed = tries > 0 ? tries : triesFor(m_cards);
}

// Keeps the set, cards and tries from configure, and redeals and resets every counter and flag, so
// one Game can be replayed.
void Game::start() {
    pim::Randomize();
    m_deal = deal(m_set, m_cards);
    m_found.fill(false);
    clearTry();
    m_triesMade = 0;
    m_pairsFound = 0;
    m_won = m_lost = m_abandoned = false;
    m_phase = Phase::Playing;
}

int Game::pictureAt(int place) const {
    // Returns -1 outside the board, which never equals a real picture.
    return place >= 0 && place < kPlaces ? m_deal.places[size_t(place)] : -1;
}

bool Game::found(int place) const { return place >= 0 && place < kPlaces && m_found[size_t(place)]; }

// A card shows when its pair is found or when it is part of the unjudged try.
bool Game::faceUp(int place) const { return found(place) || place == m_first || place == m_second; }

Game::Click Game::click(int place) {
    // Only a face-down card of this game answers, and only while a try waits for a card: once the
    // second card is turned the try is decided, and clicks wait for it to be judged.
    if (m_phase != Phase::Playing || place < 0 || place >= m_cards || m_found[size_t(place)])
        return Click::Ignored;
    // The allowance is checked on the next click, not when the last try is counted. Worked with 16
    // tries: a 16th try that finds a pair without finishing the board returns to Playing, and the
    // following click returns Lost.
    if (m_triesMade >= m_triesAllowed) {
        lose();
        return Click::Lost;
    }
    if (m_first < 0) {
        m_first = place;
        return Click::FirstCard;
    }
    // Clicking the first card again is ignored and keeps it as the first card.
    if (place == m_first)
        return Click::Ignored;
    m_second = place;
    // A try is counted when its second card is turned, so a lone first card costs nothing.
    m_triesMade += 1;
    m_phase = Phase::Looking;
    return Click::SecondCard;
}

// Only a try in Looking is judged. A match marks both places found and clears the try, and the
// game is won once the found pairs equal cards/2. A mismatch leaves both cards face up in
// TurningBack until turnBack.
Game::Judgement Game::judge() {
    if (m_phase != Phase::Looking)
        return Judgement::Miss;
    if (pictureAt(m_first) == pictureAt(m_second)) {
        m_found[size_t(m_first)] = m_found[size_t(m_second)] = true;
        m_pairsFound += 1;
        clearTry();
        if (m_pairsFound == m_cards / 2) {
            m_won = true;
            m_phase = Phase::Over;
            return Judgement::Won;
        }
        m_phase = Phase::Playing;
        return Judgement::Pair;
    }
    m_phase = Phase::TurningBack;
    return Judgement::Miss;
}

// Returns true only when this turn-back used the last try and so ended the game lost; otherwise
// play resumes.
bool Game::turnBack() {
    if (m_phase != Phase::TurningBack)
        return false;
    clearTry();
    if (m_triesMade >= m_triesAllowed) {
        lose();
        return true;
    }
    m_phase = Phase::Playing;
    return false;
}

// Clears the try first, so faceUp shows only found pairs on the lost board.
void Game::lose() {
    clearTry();
    m_lost = true;
    m_phase = Phase::Over;
}

void Game::abandon() {
    // Nothing of the try in progress survives: the next game starts with no card turned.
    clearTry();
    m_abandoned = true;
    m_phase = Phase::Over;
}

// Abandon is tested before won and lost, and a running game gives an empty text. Worked: 12 tries
// give "Tu as réussi en 12 essais.", with num adding the space.
QString Game::closingMessage() const {
    if (m_abandoned)
        return QStringLiteral("Tu as abandonné. C'est dommage!");
    if (m_won)
        return QStringLiteral("Tu as réussi en ") + num(m_triesMade) + QStringLiteral(" essais.");
    if (m_lost)
        return QStringLiteral("Tu n'as pas réussi! Essaie de trouver une stratégie");
    return {};
}

QString Game::resultText() const {
    if (m_abandoned)
        return QStringLiteral("Abandon");
    if (m_won)
        return QStringLiteral("Bravo! Tu as gagné!");
    if (m_lost)
        return QStringLiteral("Désolé! Tu as perdu!");
    return {};
}

// Worked: 5 of 16 gives " 5 / 16", since num adds a leading space to each non-negative number.
QString counterText(int triesMade, int triesAllowed) { return num(triesMade) + QStringLiteral(" /") + num(triesAllowed); }

// ---- After a game ----

pim::HandOff handOff(int set, int cards, int tries) {
    // The set goes through setWord, but cards and tries are written exactly as passed in.
    const QString word = setWord(set);
    pim::HandOff h;
    h.subject = QStringLiteral("Lecture : Retorne des ");
    h.game = word;
    h.objective = QStringLiteral("Tu dois retrouver les paires de ") + word + QStringLiteral(" identiques.");
    h.task = QStringLiteral("Tu joues avec ") + num(cards) + QStringLiteral(" cartes.");
    h.level = QStringLiteral("Tu disposes de ") + num(tries) + QStringLiteral(" essais pour réussir");
    return h;
}

// The order of header, lines, rows, tracking and closing is the printed order, and the closing
// text comes from the caller.
pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Retorne"));
    pim::ResultsSheet sheet(doc);
    const QString word = setWord(d.set);
    sheet.header(d.pupil)
        .blank()
        .line(QStringLiteral("Lecture: Retorne des ") + word)
        .blank(2)
        .line(QStringLiteral("Tu dois retrouver les paires de ") + word + QStringLiteral(" identiques."))
        .row({QStringLiteral("Tu joues avec"), num(d.cards), QStringLiteral("cartes.")})
        .row({QStringLiteral("Tu disposes de"), num(d.tries), QStringLiteral("essais pour réussir")});
    sheet.tracking(d.pupil);
    sheet.blank(2).line(d.closing);
    return doc;
}

QStringList progressionLines() {
    return {QStringLiteral("Jeu des dessins puis des formes puis des flèches (orientation)."),
            QStringLiteral("Pour chaque difficulté : 8, 12 puis 16 cartes sont proposées."),
            QStringLiteral("Le passage au niveau supérieur se fait toutes les 2 réussites.")};
}

// These headings are the same strings as entries of rulesLines.
QStringList rulesHeadings() {
    return {QStringLiteral("RETORNE version 4.0 32bits"), QStringLiteral("COMPETENCES VISEES:"),
            QStringLiteral("QUE DEVEZ-VOUS FAIRE?"), QStringLiteral("COMMENT FAIRE?")};
}

QStringList rulesLines() {
    return {
        QStringLiteral("RETORNE version 4.0 32bits"),
        QString(),
        QStringLiteral("COMPETENCES VISEES:"),
        QStringLiteral("Fixer son attention,se concentrer sur une tâche."),
        QStringLiteral("Mettre en oeuvre des stratégies de raisonnement."),
        QStringLiteral("Développer sa mémoire visuelle."),
        QString(),
        QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
        QStringLiteral("Retrouver les paires d'images identiques"),
        QStringLiteral("Jeu des dessins"),
        QStringLiteral("Jeu des flèches( orientation)"),
        QStringLiteral("Jeu des formes et couleurs"),
        QStringLiteral("le nombre de cartes"),
        QStringLiteral("8 cartes"),
        QStringLiteral("12 cartes"),
        QStringLiteral("16 cartes"),
        QString(),
        QStringLiteral("COMMENT FAIRE?"),
        QStringLiteral("* Cliquer sur 2 cartes: les images s'affichent."),
        QStringLiteral("Si elles sont identiques elles restent affichées , sinon les cartes se retournent."),
        QStringLiteral("Vous disposez d'un nombre limité d'essais (16, 36 ou 64)"),
        QStringLiteral("Un beau coloriage récompensera le gagnant."),
        QStringLiteral("Cliquer sur l'oreille pour écouter la consigne"),
    };
}

// Fixed text for the about window; nothing here depends on a game.
QStringList aboutLines() {
    return {
        QStringLiteral("RETORNE version 4.0 32bits"),
        QString(),
        QStringLiteral("Le jeu des paires"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

}  // namespace retorne
