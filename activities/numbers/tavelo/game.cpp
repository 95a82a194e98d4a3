/*
 * Holds Tavelo's program-wide state and the rules of its games, with no widgets. A single
 * ProgramState, reached through state(), carries the teacher's settings, the score, the turn count
 * and a table of up to twelve turns, each with its question, answer and result. SequenceGame runs
 * the writing and holes exercises: start sets the mode and limit, nextExercise fills the next
 * table row, and enter judges one box at a time. Free functions draw and judge the ordering,
 * missing-number and cars turns. The rest registers the pictures and names the sound files, and
 * builds the prize lines and the results sheet from the same state.
 */
#include "game.h"

#include "appstate.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tavelo {

namespace {
// Turns a UTF-8 literal into a QString; the accented texts and emoji go through it, while plain
// ASCII texts use QStringLiteral.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }
}  // namespace

// Empties the twelve turns only; score, turns and the settings are left as they are.
void ProgramState::clearTable() {
    for (Turn& t : table)
        t = Turn{};
}

// A function-local static, so the state is built on first use and then shared by every caller.
ProgramState& state() {
    static ProgramState s;
    return s;
}

// Replaces the whole state with its defaults, so numberLimit goes back to 0 and extra back to a
// single blank.
void resetState() { state() = ProgramState{}; }

const QList<int>& limits() {
    // The settings window relies on this order: it lays out the first eight values (2 to 9), then
    // the next five (19 to 59), then the last four (69 to 99), each group on its own row.
    static const QList<int> l = {2, 3, 4, 5, 6, 7, 8, 9, 19, 29, 39, 49, 59, 69, 79, 89, 99};
    return l;
}

// Only raises: a limit already at or above floor is kept, so 5 stays 5 for a floor of 3 or 4.
void raiseLimit(int floor) {
    if (state().numberLimit < floor)
        state().numberLimit = floor;
}

// Leading spaces are skipped, then at most six ASCII digits are read, so the value stays at most
// 999999 and cannot overflow an int; for example " 07x" gives 7 and "abc" gives 0.
int answerValue(const QString& text) {
    int i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    int v = 0;
    int digits = 0;
    // isDigit alone would also accept digits from other scripts; the below-128 test keeps only '0'
    // to '9', the only ones the subtraction of '0' turns into the right value.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128 && digits < 6) {
        v = v * 10 + (text[i].unicode() - '0');
        ++i;
        ++digits;
    }
    return v;
}

// The first-character test separates a real 0 from an empty or non-numeric box, because
// answerValue returns 0 for both.
bool answerRight(const QString& text, int expected) {
    const QString t = text.trimmed();
    if (t.isEmpty() || !t[0].isDigit() || t[0].unicode() >= 128)
        return false;
    return answerValue(text) == expected;
}

QString blankNumber(int v) { return QStringLiteral(" ") + QString::number(v); }

// ---- The sequence games ----

int writingStart(int m) { return m <= 9 ? 0 : m - 10; }
// K: one hole for every three numbers plus one below 20, for example M = 9 gives 4 holes; eight
// holes from 20 on.
int holeCount(int m) { return m < 20 ? m / 3 + 1 : 8; }

QList<int> drawHoles(int m) {
    // Capping k at M (and at least 1) keeps the loop from asking for more distinct holes than the
    // 0 to M - 1 range the header gives can hold.
    const int k = std::min(holeCount(m), std::max(m, 1));
    QList<int> holes;
    // Draws again until a value not yet taken comes up, so the holes are all different; the sort
    // then puts them in increasing order.
    while (holes.size() < k) {
        const int h = pim::RndInt(m);
        if (!holes.contains(h))
            holes << h;
    }
    std::sort(holes.begin(), holes.end());
    return holes;
}

// Resets the counters and the judged flags; the limit is clamped to 2..99 so box indexes stay
// within the 100 boxes.
void SequenceGame::start(bool holes, int m) {
    m_holes = holes;
    m_m = std::clamp(m, 2, 99);
    m_exercise = 0;
    m_correct = 0;
    m_answered = 0;
    m_holeList.clear();
    m_judged.fill(false);
}

// Clears the per-exercise counters before the end test, so a finished game leaves no half-judged
// exercise behind.
bool SequenceGame::nextExercise() {
    m_correct = 0;
    m_answered = 0;
    m_judged.fill(false);
    ++m_exercise;
    ProgramState& s = state();
    // The writing game has two exercises and the holes game four; on reaching the end, turns is
    // set to that count, which numberSheet later uses as its number of rows.
    if (!m_holes && m_exercise >= 3) {
        s.turns = 2;
        return false;
    }
    if (m_holes && m_exercise >= 5) {
        s.turns = 4;
        return false;
    }
    // Exercise n uses table row n - 1; the end tests above keep n at 4 or below, within the twelve
    // rows.
    Turn& t = s.table[size_t(m_exercise - 1)];
    if (m_holes) {
        m_holeList = drawHoles(m_m);
        m_start = 0;
        QString q;
        // The question lists the holes with a slash after each, for example holes 2, 5 and 8 give
        // "2/5/8/".
        for (int h : m_holeList)
            q += QString::number(h) + QLatin1Char('/');
        t.question = q;
    } else {
        // With M up to 9 the child writes 1 to M after a shown 0; from 19 on, only the last ten
        // numbers are asked, for example M = 29 shows 0 to 19 and asks 20 to 29.
        m_start = writingStart(m_m);
        m_holeList.clear();
        t.question = QStringLiteral("A partir de ") + blankNumber(m_start);
    }
    s.instruction = caption();
    s.extra = QStringLiteral(" ");
    return true;
}

// In holes mode only the holes take input; in writing mode the boxes after the start do.
bool SequenceGame::enabled(int i) const {
    if (!shown(i))
        return false;
    return m_holes ? m_holeList.contains(i) : i > m_start;
}

// The starting text is the reverse of enabled: given numbers are shown and the boxes to fill start
// empty.
QString SequenceGame::shownText(int i) const {
    if (!shown(i))
        return {};
    if (m_holes)
        return m_holeList.contains(i) ? QString() : QString::number(i);
    return i <= m_start ? QString::number(i) : QString();
}

QString SequenceGame::caption() const {
    return m_holes ? QStringLiteral(" Complète la suite des nombres") : QStringLiteral(" Ecris la suite des nombres");
}

// Returns an Ignored verdict for a box that is not enabled, is already judged, or lies outside
// exercises 1 to 4, so no table row is touched in those cases.
SequenceGame::Verdict SequenceGame::enter(int i, const QString& text) {
    Verdict v;
    if (!enabled(i) || judged(i) || m_exercise < 1 || m_exercise > 4)
        return v;
    m_judged[size_t(i)] = true;
    ProgramState& s = state();
    Turn& t = s.table[size_t(m_exercise - 1)];
    // Every judged answer is appended, right or wrong, with a slash, so the sheet's answer column
    // shows them in the order they were entered.
    t.answer += text + QLatin1Char('/');
    const bool right = answerRight(text, i);
    v.step = right ? Step::Right : Step::Wrong;
    if (right)
        ++m_correct;
    if (!m_holes) {
        // Won once every asked box is right, for example M = 19 and start 9 need 10 right answers.
        const bool won = m_correct == m_m - m_start;
        // The score rises only on the change to "Bravo", so one exercise adds at most one point
        // even if Enter comes again.
        if (won && t.result != QStringLiteral("Bravo"))
            ++s.score;
        t.result = won ? QStringLiteral("Bravo") : QStringLiteral("Erreur");
        // In writing mode the exercise ends at the last box whatever its answer; a wrong answer
        // keeps the focus where it is.
        if (i == m_m)
            v.exerciseOver = true;
        else if (right) {
            // Moves the focus to the first box after this one that is not yet judged.
            for (int j = i + 1; j <= m_m; ++j)
                if (!judged(j)) {
                    v.focusNext = j;
                    break;
                }
        }
    } else {
        ++m_answered;
        // Won when every hole has been answered right.
        const bool won = m_correct == m_holeList.size();
        if (won && t.result != QStringLiteral("Bravo"))
            ++s.score;
        t.result = won ? QStringLiteral("Bravo") : QStringLiteral("Erreur");
        // The holes exercise ends once every hole has been answered, right or wrong; after a right
        // answer the focus goes to the lowest hole still to answer.
        if (m_answered >= m_holeList.size())
            v.exerciseOver = true;
        else if (right) {
            for (int h : m_holeList)
                if (!judged(h)) {
                    v.focusNext = h;
                    break;
                }
        }
    }
    return v;
}

// ---- Ordering ----

int tileCount(int m) { return m < 7 ? std::max(m - 1, 2) : 6; }

// n is clamped to 2..6, the tile limit that tileCount also gives.
OrderTurn drawOrderTurn(int m, int n, int numberKind, int randomOrder, int sortOrder) {
    OrderTurn t;
    n = std::clamp(n, 2, 6);
    t.tiles.assign(size_t(n), 0);
    // Consecutive numbers: a start v is drawn again until v + n - 1 does not pass M, then v, v +
    // 1, ... are put on distinct random tiles.
    if (numberKind == 0) {
        int v = 0;
        do
            v = pim::RndInt(m);
        while (v >= m - n + 2);
        std::vector<int> place;
        for (int i = 0; i < n; ++i) {
            int p = 0;
            do
                p = pim::RndInt(n);
            while (std::find(place.begin(), place.end(), p) != place.end());
            place.push_back(p);
            t.tiles[size_t(p)] = v + i;
        }
    } else {
        // Any numbers: each tile gets a value from RndInt(M + 1) not already on an earlier tile,
        // so all values differ.
        for (int i = 0; i < n; ++i) {
            int x = 0;
            do
                x = pim::RndInt(m + 1);
            while (std::find(t.tiles.begin(), t.tiles.begin() + i, x) != t.tiles.begin() + i);
            t.tiles[size_t(i)] = x;
        }
    }
    // With "Au hasard" the direction is drawn again at each turn; otherwise only sortOrder 1 means
    // decreasing, so the value 3 left by "Au hasard" means increasing.
    t.sortOrder = randomOrder == 1 ? pim::RndInt(2) : (sortOrder == 1 ? 1 : 0);
    t.caption = t.sortOrder == 0 ? QStringLiteral("Range les nombres dans l'ordre croissant")
                                 : S("Range les nombres dans l'ordre décroissant");
    QStringList q;
    for (int x : t.tiles)
        q << QString::number(x);
    t.question = q.join(QLatin1Char('/'));
    t.expected.assign(size_t(n), 0);
    // Each tile's rank is the count of tiles before it in the chosen direction; since the values
    // differ, the ranks do too. For example tiles {7, 3, 5} increasing get ranks 2, 0, 1, and
    // expected is {3, 5, 7}.
    for (int i = 0; i < n; ++i) {
        int r = 0;
        for (int j = 0; j < n; ++j)
            if (t.sortOrder == 0 ? t.tiles[size_t(j)] < t.tiles[size_t(i)] : t.tiles[size_t(j)] > t.tiles[size_t(i)])
                ++r;
        t.expected[size_t(r)] = t.tiles[size_t(i)];
    }
    return t;
}

// Only neighbour pairs are compared, and each must be strictly in order, so equal values fail; for
// example "2", "4", "9" increasing give 2 ordered pairs out of n - 1 = 2.
bool orderRight(const QStringList& slots, int n, int sortOrder) {
    if (slots.size() < n)
        return false;
    for (int i = 0; i < n; ++i)
        if (slots[i].trimmed().isEmpty())
            return false;
    int count = 0;
    for (int i = 0; i + 1 < n; ++i) {
        const int a = answerValue(slots[i]), b = answerValue(slots[i + 1]);
        if (sortOrder == 0 ? b > a : b < a)
            ++count;
    }
    return count == n - 1;
}

QString orderAnswerText(const QStringList& slots) { return slots.join(QLatin1Char('/')); }

// ---- The number between two others ----

int drawMissingLeft(int m) { return pim::RndInt(std::max(m - 1, 1)); }

// Both numbers take a leading blank, for example v = 4 gives "Entre  4 et  6".
QString missingQuestion(int v) {
    return QStringLiteral("Entre ") + blankNumber(v) + QStringLiteral(" et ") + blankNumber(v + 2);
}

// ---- Cars ----

int carCount(int m) { return m <= 3 ? 2 : (m <= 5 ? 3 : 4); }
// The car count K is subtracted from M so that start + K - 1 can stay within M, with a floor of 1
// when K is at least M.
int drawCarsStart(int m, int k) { return pim::RndInt(std::max(m - k + 1, 1)); }

// ---- Pictures ----

const QString kBlank = QStringLiteral("tavelo:vide");
// The names under which the pictures are registered in registerPictures and looked up elsewhere.
const QString kFinger = QStringLiteral("tavelo:doigt");
const QString kIncreasing = QStringLiteral("tavelo:croissant");
const QString kDecreasing = QStringLiteral("tavelo:decroissant");
const QString kEraser = QStringLiteral("tavelo:gomme");
const QString kCar = QStringLiteral("tavelo:voiture");
const QString kSmallCar = QStringLiteral("tavelo:petitevoiture");

namespace {
const char* const kDiscoverEmoji[kDiscoverKinds] = {"🍎", "🐟", "⭐", "🚗", "🌸", "🐞",
                                                     "🎈", "🍌", "🐱", "⚽", "🍓", "🦆"};
const char* const kPrizeEmoji[kPrizes] = {"🥛", "👶", "🎻", "☎️", "🚗", "🪑", "🛋️", "🌷", "🚂",
                                          "📖", "💡", "💻", "", "✂️", "🔔", "📽️", "🍽️", "🧸"};
const char* const kPrizeNames[kPrizes] = {"un verre", "un bébé", "un violoniste", "un téléphone", "une voiture",
                                          "un fauteuil", "un canapé", "une fleur", "un train", "un livre",
                                          "une lampe", "un ordinateur", "un oreiller", "des ciseaux",
                                          "une cloche", "une lanterne magique", "une assiette", "un ours"};

// Bars from small to tall (or tall to small) under an arrow: the direction of the order.
void drawDirection(QPainter& p, const QRectF& r, bool increasing) {
    // Four bars on a grid of five column widths, starting half a column in; the height step k also
    // picks the colour, so each colour keeps its height whichever the direction.
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width() / 5.0;
    const QColor colours[4] = {QColor(220, 40, 40), QColor(240, 140, 0), QColor(40, 160, 40), QColor(30, 90, 220)};
    for (int i = 0; i < 4; ++i) {
        const int k = increasing ? i : 3 - i;
        const double h = r.height() * (0.2 + 0.15 * k);
        p.setBrush(colours[k]);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(QRectF(r.left() + w * (0.5 + i), r.bottom() - h - r.height() * 0.05, w * 0.8, h));
    }
    QPen pen(QColor(0, 0, 120), std::max(2.0, r.height() / 18));
    p.setPen(pen);
    // The arrow sits at 18% of the height, with its head at the right end when increasing and at
    // the left end when decreasing.
    const double y = r.top() + r.height() * 0.18;
    const double x0 = r.left() + r.width() * 0.12, x1 = r.right() - r.width() * 0.12;
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    const double a = r.width() * 0.08;
    if (increasing) {
        p.drawLine(QPointF(x1, y), QPointF(x1 - a, y - a * 0.7));
        p.drawLine(QPointF(x1, y), QPointF(x1 - a, y + a * 0.7));
    } else {
        p.drawLine(QPointF(x0, y), QPointF(x0 + a, y - a * 0.7));
        p.drawLine(QPointF(x0, y), QPointF(x0 + a, y + a * 0.7));
    }
}

// A pillow: a plump light-blue cushion with its seams, visible on the white prize window.
void drawPillow(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    // The cushion keeps 8% margins at the sides and a quarter of the height above and below, with
    // a dashed seam drawn inside it.
    const QRectF b = r.adjusted(r.width() * 0.08, r.height() * 0.25, -r.width() * 0.08, -r.height() * 0.25);
    QPainterPath path;
    path.addRoundedRect(b, b.height() * 0.35, b.height() * 0.35);
    p.setBrush(QColor(150, 190, 240));
    p.setPen(QPen(QColor(40, 70, 140), std::max(2.0, r.width() / 40)));
    p.drawPath(path);
    p.setPen(QPen(QColor(40, 70, 140), 1, Qt::DashLine));
    p.drawRoundedRect(b.adjusted(b.width() * 0.08, b.height() * 0.15, -b.width() * 0.08, -b.height() * 0.15),
                      b.height() * 0.25, b.height() * 0.25);
}

// The car turned towards the garage at the right.
void drawCarRight(QPainter& p, const QRectF& r) {
    // Mirrors the car emoji horizontally about the centre of the rect; save and restore keep the
    // flip away from the painter's later drawing.
    p.save();
    p.translate(r.center());
    p.scale(-1, 1);
    p.translate(-r.center());
    pim::drawEmoji(p, S("🚗"), r);
    p.restore();
}
}  // namespace

// Each index is clamped into its array, so an out-of-range value gives the first or last picture
// or name rather than a bad read.
QString discoverPicture(int k) { return QStringLiteral("tavelo:objet%1").arg(std::clamp(k, 0, kDiscoverKinds - 1)); }
QString prizePicture(int k) { return QStringLiteral("tavelo:cadeau%1").arg(std::clamp(k, 0, kPrizes - 1)); }
QString prizeName(int k) { return S(kPrizeNames[std::clamp(k, 0, kPrizes - 1)]); }

void registerPictures() {
    for (int k = 0; k < kDiscoverKinds; ++k) {
        const QString e = S(kDiscoverEmoji[k]);
        pim::registerPicture(discoverPicture(k), [e](QPainter& p, const QRectF& r) { pim::drawEmoji(p, e, r); });
    }
    for (int k = 0; k < kPrizes; ++k) {
        const QString e = S(kPrizeEmoji[k]);
        // A prize whose emoji text is empty is drawn by drawPillow instead.
        if (e.isEmpty())
            pim::registerPicture(prizePicture(k), drawPillow);
        else
            pim::registerPicture(prizePicture(k), [e](QPainter& p, const QRectF& r) { pim::drawEmoji(p, e, r); });
    }
    // The blank picture is registered with a painter that draws nothing.
    pim::registerPicture(kBlank, [](QPainter&, const QRectF&) {});
    pim::registerPicture(kFinger, [](QPainter& p, const QRectF& r) { pim::drawEmoji(p, S("👆"), r); });
    pim::registerPicture(kIncreasing, [](QPainter& p, const QRectF& r) { drawDirection(p, r, true); });
    pim::registerPicture(kDecreasing, [](QPainter& p, const QRectF& r) { drawDirection(p, r, false); });
    pim::registerPicture(kEraser, [](QPainter& p, const QRectF& r) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF b = r.adjusted(r.width() * 0.1, r.height() * 0.3, -r.width() * 0.1, -r.height() * 0.3);
        p.setPen(QPen(QColor(90, 40, 40), 2));
        p.setBrush(QColor(245, 130, 160));
        p.drawRoundedRect(b, 6, 6);
        p.setBrush(QColor(50, 90, 200));
        p.drawRect(QRectF(b.left() + b.width() * 0.55, b.top(), b.width() * 0.45, b.height()));
    });
    pim::registerPicture(kCar, drawCarRight);
    // The big and small car share one painter; only the rect they are given differs.
    pim::registerPicture(kSmallCar, drawCarRight);
}

QStringList allSounds() {
    return {QStringLiteral("const.wav"), QStringLiteral("trou.wav"),  QStringLiteral("dec.wav"),
            QStringLiteral("rang1.wav"), QStringLiteral("rang2.wav"), QStringLiteral("rang3.wav"),
            QStringLiteral("entre.wav"), QStringLiteral("suite.wav")};
}

// Ordering has three sounds: "Au hasard" wins over the stored direction, then decreasing, then
// increasing; an unknown choice gives an empty name.
QString instructionFor(int choice, int sortOrder, int randomOrder) {
    switch (choice) {
    case Writing: return QStringLiteral("const.wav");
    case Holes: return QStringLiteral("trou.wav");
    case Discover: return QStringLiteral("dec.wav");
    case Missing: return QStringLiteral("entre.wav");
    case Cars: return QStringLiteral("suite.wav");
    case Ordering:
        if (randomOrder == 1)
            return QStringLiteral("rang3.wav");
        return sortOrder == 1 ? QStringLiteral("rang2.wav") : QStringLiteral("rang1.wav");
    default: return {};
    }
}

QStringList prizeLines(const QString& name, const QDateTime& when, int prize) {
    const ProgramState& s = state();
    // Three blank lines come first, then the name, the date and the time, before the settings
    // stored in the state.
    QStringList l = {QString(), QString(), QString()};
    l << name + QStringLiteral(" ") + when.date().toString(QStringLiteral("dd MM yyyy"));
    l << when.time().toString(QStringLiteral("HH:mm:ss"));
    l << QString();
    l << S("Mathématiques: Tavelo");
    l << QString() << QString();
    l << S("   Compétence visée : ") + s.skill;
    l << QStringLiteral("   Consigne : ") + s.instruction;
    l << QStringLiteral("   ") + s.extra;
    l << S("   Nombres proposés jusqu'à ") + QString::number(s.numberLimit);
    l << QString() << QString() << QString();
    l << S("Bravo, tu as réussi !");
    l << S("Tu as gagné ") + prizeName(prize);
    return l;
}

pim::PrintDocument numberSheet(const QDateTime& when) {
    const ProgramState& s = state();
    pim::PrintDocument doc(QStringLiteral("Tavelo"));
    doc.line();
    doc.setFont(QStringLiteral("MS Sans Serif"), 12);
    doc.line(pim::app().pupilName + QStringLiteral(" ") + when.date().toString(QStringLiteral("dd MM yyyy")));
    doc.line(when.time().toString(QStringLiteral("HH:mm:ss")));
    doc.line();
    doc.line(S("Mathématiques: Tavelo "));
    doc.line();
    doc.line();
    doc.line(S("Compétence visée : "));
    doc.line(s.skill);
    doc.line(QStringLiteral("Consigne : "));
    doc.line(s.instruction);
    doc.line(s.extra);
    doc.line(S("Nombres proposés jusqu'à") + QString::number(s.numberLimit));
    doc.line();
    doc.line();
    doc.line();
    const QString rule(74, QLatin1Char('-'));
    doc.line(rule);
    doc.segments({{1, s.gameChoice == Holes ? QStringLiteral("Nb manquants") : QStringLiteral("Question")},
                  {40, S("Réponse")},
                  {65, QStringLiteral("Evaluation")}});
    doc.line(rule);
    // The rows are clamped to the twelve rows of the table.
    const int t = std::clamp(s.turns, 0, 12);
    for (int i = 0; i < t; ++i) {
        const Turn& turn = s.table[size_t(i)];
        doc.segments({{1, turn.question}, {40, turn.answer}, {65, turn.result}});
        doc.line(rule);
    }
    doc.line();
    doc.line(QString(t, QLatin1Char('-')));
    // The stars are clamped to t so the row never runs past the dashes, for example 4 turns and 3
    // points give "----", "***", "----"; the closing sentence shows the unclamped score.
    doc.line(QString(std::clamp(s.score, 0, t), QLatin1Char('*')));
    doc.line(QString(t, QLatin1Char('-')));
    doc.line(S("tu as réussi ") + QString::number(s.score) + QStringLiteral(" fois sur ") + QString::number(t));
    return doc;
}

}  // namespace tavelo
