/*
 * Runs a mental-arithmetic quiz of addition, subtraction and multiplication questions. The
 * settings live in one shared static instance. A Game copies them, clamped, in configure, and
 * start then resets its counters. Each question is one ask followed by one judge; judge compares
 * the typed text with the drawn result and stores the question, the answer and the feedback in
 * that question's slot, and nextQuestion moves on until kQuestions is passed. Afterwards
 * resultsSheet prints those records. registerPictures registers painted tap, glass, water-level,
 * wall and logo pictures under string names.
 */
#include "game.h"

#include "evaluation_files.h"
#include "handoff.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace tablino {

// Any code other than Addition or Subtraction prints as "x", which matches drawQuestion storing
// every other operation as Multiplication.
QString operatorSymbol(int op) {
    switch (op) {
    case Addition:
        return QStringLiteral("+");
    case Subtraction:
        return QStringLiteral("-");
    default:
        return QStringLiteral("x");
    }
}

// Each entry holds the seconds shown, a millisecond figure one second longer (10 gives 11000) and
// the sentence ending printed on the results sheet. Any unknown option falls back to the unlimited
// entry, whose figures are zero.
TimeLimit timeLimit(int option) {
    switch (option) {
    case TenSeconds:
        return {10, 11000, QStringLiteral("limité à 10 secondes.")};
    case FiveSeconds:
        return {5, 6000, QStringLiteral("limité à 5 secondes.")};
    case TwoSeconds:
        return {2, 3000, QStringLiteral("limité à 2 secondes.")};
    default:
        return {0, 0, QStringLiteral("illimité.")};
    }
}

// Reads an optional sign, then digits, then an optional dot and fraction, and stops at the first
// other character, so "12abc" gives 12 and "-3.5x" gives -3.5. When numeric is given, it is set to
// whether any digit was read.
double leadingNumber(const QString& text, bool* numeric) {
    // Blanks are skipped wherever they are, as the old reading of a number did (" 1 2" is 12).
    QString s;
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    double value = 0;
    bool digits = false;
    while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
        value = value * 10 + (s[i].unicode() - '0');
        digits = true;
        ++i;
    }
    // A bare fraction still counts: ".5" reads 0.5. "5." reads 5, because the integer part already
    // set digits.
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        double scale = 0.1;
        while (i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9')) {
            value += (s[i].unicode() - '0') * scale;
            scale /= 10;
            digits = true;
            ++i;
        }
    }
    if (numeric)
        *numeric = digits;
    // A very long run of digits can overflow value to infinity; such text returns 0, the same as
    // text with no digits.
    if (!digits || !std::isfinite(value))
        return 0;
    return negative ? -value : value;
}

// Text with no number reads as 0, so the same test rejects it along with zero and negatives.
// Otherwise the value is floored and capped: "7.9" gives 7, and any huge number gives
// kLargestMaximum.
int readMaximum(const QString& typed) {
    const double v = leadingNumber(typed);
    if (!(v > 0))
        return 0;
    return int(std::min(std::floor(v), double(kLargestMaximum)));
}

// A function-local static, created on the first call and shared by every caller, so edits made
// through the reference last for the whole run.
Settings& settings() {
    static Settings s;
    return s;
}

int chosenCount(const Settings& s) { return int(std::count(s.operations.begin(), s.operations.end(), true)); }

// The success count is floored and capped at 1000; negative, NaN or infinite counts give 0. Below
// 16, each table is played twice, first with ten seconds and then with five: n=0 is table 2 at ten
// seconds, n=1 is table 2 at five, n=5 is tables[2], table 3, at five. n=16 plays all tables at
// ten seconds, and 17 or more plays them at two seconds.
TrackingLevel trackingLevel(double successes) {
    const int n = successes > 0 && std::isfinite(successes) ? int(std::min(std::floor(successes), 1000.0)) : 0;
    if (n >= 17)
        return {kAllTables, TwoSeconds, true};
    if (n == 16)
        return {kAllTables, TenSeconds, true};
    // Here n is at most 15, so n / 2 stays within the eight entries.
    static constexpr int tables[8] = {2, 5, 3, 4, 6, 7, 8, 9};
    return {tables[n / 2], n % 2 == 0 ? TenSeconds : FiveSeconds, false};
}

// For example, a=7, b=8 with multiplication gives "7x8".
QString Question::text() const {
    return QString::number(a) + operatorSymbol(operation) + QString::number(b);
}

Question drawQuestion(int operation, const Settings& s, bool fixedTable) {
    Question q;
    q.operation = operation;
    switch (operation) {
    case Addition: {
        // b is redrawn until the sum fits the maximum, so the result never exceeds S. With S=10
        // and a=7, only a b of 3 or less ends the loop.
        const int S = std::clamp(s.additionMax, 0, kLargestMaximum);
        q.a = pim::RndInt(S + 1);
        do
            q.b = pim::RndInt(S + 1);
        while (q.a + q.b > S);
        q.result = q.a + q.b;
        break;
    }
    case Subtraction: {
        // b is redrawn until it is no larger than a, so the result is never negative.
        const int M = std::clamp(s.subtractionMax, 0, kLargestMaximum);
        q.a = pim::RndInt(M + 1);
        do
            q.b = pim::RndInt(M + 1);
        while (q.b > q.a);
        q.result = q.a - q.b;
        break;
    }
    default: {
        q.operation = Multiplication;
        const int T = std::clamp(s.tableMax, 0, kLargestMaximum);
        // With a fixed table the first operand is always the table itself: tableMax 5 gives
        // questions such as 5x4. Otherwise it is drawn up to T, and the second operand is drawn up
        // to kSecondOperandMax.
        q.a = fixedTable ? T : pim::RndInt(T + 1);
        q.b = pim::RndInt(kSecondOperandMax + 1);
        q.result = q.a * q.b;
        break;
    }
    }
    return q;
}

// ---- A game ----

void Game::configure(const Settings& s, std::optional<double> trackedSuccesses) {
    // The copy is clamped here, so later draws and timeLimit only ever see maxima and a time
    // option within range.
    m_settings = s;
    m_settings.additionMax = std::clamp(s.additionMax, 0, kLargestMaximum);
    m_settings.subtractionMax = std::clamp(s.subtractionMax, 0, kLargestMaximum);
    m_settings.tableMax = std::clamp(s.tableMax, 0, kLargestMaximum);
    m_settings.timeOption = std::clamp(s.timeOption, int(Unlimited), int(TwoSeconds));
    m_tracked = trackedSuccesses.has_value();
    m_fixedTable = false;
    m_allTables = false;
    // Tracked play overrides the pupil's own choices. At all-tables levels, tableMax is kAllTables
    // and the first operand is drawn at random up to it; at every other level the first operand is
    // the level's table.
    if (m_tracked) {
        const TrackingLevel level = trackingLevel(*trackedSuccesses);
        m_settings.count = 3;
        m_settings.operations = {true, true, true};
        m_settings.tableMax = level.table;
        m_settings.timeOption = level.timeOption;
        m_allTables = level.allTables;
        m_fixedTable = !level.allTables;
    } else if (chosenCount(m_settings) == 0) {
        // Never a draw loop without an operation to find.
        m_settings.operations = {true, true, true};
    }
}

// m_judged starts true, so judge returns nothing until the first ask. Every record is emptied for
// the new game.
void Game::start() {
    m_question = 1;
    m_score = 0;
    m_judged = true;
    m_timedOut = false;
    m_abandoned = false;
    m_records.fill(QuestionRecord{});
}

// Redraws until it lands on a chosen operation; configure makes sure at least one flag is set, so
// the loop has something to find.
int Game::drawOperation() {
    int op = 0;
    do
        op = pim::RndInt(3);
    while (!m_settings.operations[size_t(op)]);
    return op;
}

// Clearing the flag lets exactly one judge call count for this question.
const Question& Game::ask() {
    m_judged = false;
    const int op = m_tracked ? int(Multiplication) : drawOperation();
    m_current = drawQuestion(op, m_settings, m_fixedTable);
    // Records are written only for in-range question numbers, so a question asked past the end
    // leaves the array untouched.
    if (m_question >= 1 && m_question <= kQuestions)
        m_records[size_t(m_question - 1)].text = m_current.text();
    return m_current;
}

// Returns nothing if the question is already judged, or if nothing has been asked yet. This way a
// second Enter, or the time running out after an answer, can neither score nor overwrite feedback.
std::optional<Game::Judgement> Game::judge(const QString& boxText) {
    if (m_judged)
        return std::nullopt;
    m_judged = true;
    const bool empty = boxText.trimmed().isEmpty();
    const double value = leadingNumber(boxText);
    // An empty box never matches: "Trop lent!", whether the time ran out or Enter was pressed.
    const QString prefix = empty ? QStringLiteral("Trop lent! C'était ") : QStringLiteral("Erreur! C'était ");
    m_timedOut = false;
    Judgement j;
    // The comparison is numeric, so "12.0", " 1 2" and "12abc" all match a result of 12.
    j.right = !empty && value == double(m_current.result);
    if (j.right) {
        j.feedback = QStringLiteral("Bravo!");
        j.pauseMs = kRightPauseMs;
        m_score += 1;
    } else {
        j.feedback = prefix + QString::number(m_current.result);
        j.pauseMs = kWrongPauseMs;
    }
    if (m_question >= 1 && m_question <= kQuestions) {
        QuestionRecord& r = m_records[size_t(m_question - 1)];
        // An empty box is stored as an empty answer. Otherwise the number actually read is stored,
        // not the raw text.
        r.answer = empty ? QString() : pim::formatNumber(value);
        r.feedback = j.feedback;
    }
    return j;
}

// Returns false once kQuestions is passed. The counter then stays one past the last question, and
// the record writes guard against that.
bool Game::nextQuestion() {
    m_question += 1;
    return m_question <= kQuestions;
}

// ---- After a game ----

namespace {
// Start positions of the sheet's three columns, used for every row.
const QList<int> kColumns = {1, 13, 25};
}

QString sheetRule() { return QString(48, QLatin1Char('-')); }

// The sheet is built top to bottom: the pupil's name with the date and time, the title, then the
// task sentence (fixed for tracked games, otherwise the count in singular or plural). Next come
// the time limit, the tracking block for tracked games, and one ruled row per record. The score
// and its bar come last.
pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Tablino"));
    pim::ResultsSheet sheet(doc, kColumns);
    doc.setFont(QString::fromLatin1(pim::ResultsSheet::kFont), 12);
    sheet.blank();
    doc.segments({pim::PrintSegment{1, d.pupil.name},
                  pim::PrintSegment{29, d.pupil.date() + QLatin1Char(' ') + d.pupil.time()}});
    sheet.blank().line(QStringLiteral("Tablino")).blank(2);
    if (d.tracked)
        sheet.line(QStringLiteral("Table de multiplication"));
    else
        sheet.line(QStringLiteral("Tu dois effectuer %1 %2").arg(d.count).arg(d.count == 1 ? QStringLiteral("opération.")
                                                                                            : QStringLiteral("opérations.")));
    sheet.line(QStringLiteral("Tu disposes d'un temps de réponse ") + timeLimit(d.timeOption).text);
    if (d.tracked)
        sheet.tracking(d.pupil);
    sheet.blank().line(sheetRule());
    sheet.row({QStringLiteral("Opération"), QStringLiteral("Réponse"), QStringLiteral("Evaluation")});
    sheet.line(sheetRule());
    for (const QuestionRecord& r : d.records) {
        sheet.row({r.text, r.answer, r.feedback});
        sheet.line(sheetRule());
    }
    // Clamped so the bar below can never get a negative or overlong run of stars.
    const int score = std::clamp(d.score, 0, kQuestions);
    sheet.blank().score(score, kQuestions);
    const QString ten(kQuestions, QLatin1Char('-'));
    // The bar is kQuestions dashes, one star per point, then kQuestions dashes again; a score of 7
    // puts seven stars between the two runs.
    sheet.line(ten + QString(score, QLatin1Char('*')) + ten);
    return doc;
}

// The wording restates the progression that trackingLevel encodes.
QStringList progressionLines() {
    return {QStringLiteral("Tables de multiplication de 2, puis de 5, 3, 4, 6, 7, 8 et 9, puis toutes les tables."),
            QStringLiteral("Chaque table est jouée avec 10 secondes, puis avec 5 secondes pour répondre."),
            QStringLiteral("Le changement de niveau se fait à chaque partie réussie (10 sur 10)."),
            QStringLiteral("Après toutes les tables en 10 secondes, le temps de réponse passe à 2 secondes.")};
}

QStringList rulesLines() {
    return {
        QStringLiteral("Tablino Version 4.0"),
        QString(),
        QStringLiteral("Objectifs:"),
        QStringLiteral("mathématiques."),
        QStringLiteral("Tablino"),
        QStringLiteral("Calcul mental: additions, soustractions et tables de multiplication."),
        QString(),
        QStringLiteral("Que devez-vous faire?"),
        QStringLiteral("Trouver le résultat de l'opération affichée"),
        QString(),
        QStringLiteral("Menus"),
        QStringLiteral("Vous devez choisir:"),
        QStringLiteral("- le nombre d'opérations"),
        QStringLiteral("- la ou les opérations choisies"),
        QStringLiteral("- la difficulté"),
        QStringLiteral("- si vous utilisez une imprimante"),
        QStringLiteral("La difficulté: le total maximum, le premier terme maximum ou la table maximale,"),
        QStringLiteral("puis le temps de réponse (illimité, 10, 5 ou 2 secondes)."),
        QString(),
        QStringLiteral("Comment faire?"),
        QStringLiteral("Cliquer sur Commencer, taper le résultat puis appuyer sur la touche Entrée."),
        QStringLiteral("Chaque bonne réponse remplit le verre d'eau."),
        QStringLiteral("Cliquez sur l'oreille pour écouter à nouveau la consigne."),
        QStringLiteral("Si vous utilisez une imprimante l'évaluation de l'exercice s'imprimera"),
        QStringLiteral("automatiquement en fin de partie."),
    };
}

QStringList aboutLines() {
    return {
        QStringLiteral("TABLINO Version 4.0"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

// ---- Pictures ----

QString tapPicture(bool open) {
    // registerPictures uses these same functions to name its pictures, so the names shown
    // elsewhere and the registered names stay in step.
    return open ? QStringLiteral("tablino:robinet-ouvert") : QStringLiteral("tablino:robinet-ferme");
}
QString glassPicture() { return QStringLiteral("tablino:verre"); }
// Only levels 1 to kQuestions are registered.
QString waterPicture(int level) { return QStringLiteral("tablino:eau(%1)").arg(level); }
QString wallPicture() { return QStringLiteral("tablino:mur"); }
QString logoPicture() { return QStringLiteral("tablino:logo"); }

namespace {

// The glass is a tumbler, narrower at its foot: its inside at a height h (0 bottom, 1 rim) spans this
// fraction of the picture's width, centred.
constexpr double kFootWidth = 0.70, kRimWidth = 0.92;
// A linear taper: h=0.5 gives 0.70 + 0.22 × 0.5 = 0.81 of the width.
double insideWidth(double h) { return kFootWidth + (kRimWidth - kFootWidth) * h; }
// The glass's inside runs from this fraction of its height (the rim) down to the thick foot.
constexpr double kInsideTop = 0.04, kInsideBottom = 0.90;

const QColor kWater(40, 130, 235);
const QColor kWaterLight(120, 190, 255);

// The tap on its spout, the handle turned up when open, and the water falling below it when open.
void drawTap(QPainter& p, const QRectF& r, bool open) {
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    // The tap's body occupies the top of the picture; the stream falls to the bottom when open.
    // A margin above the body leaves room for the handle turned up.
    const double margin = std::min(h * 0.3, w * 0.25);
    const double bodyH = std::min(h - margin, w * 1.0);
    const QRectF body(r.left(), r.top() + margin, w, bodyH);
    const QColor metal(150, 160, 175), metalDark(70, 80, 95);
    p.setPen(QPen(metalDark, std::max(1.5, w * 0.025)));
    // Spout: from the right edge (the pipe) to the middle, then down.
    QPainterPath spout;
    // The spout outline runs in from the right edge along a pipe between 42% and 62% of the body
    // height. It curves down into a mouth spanning 26% to 46% of the width, whose bottom is at 86%
    // of the height.
    spout.moveTo(body.right(), body.top() + bodyH * 0.42);
    spout.lineTo(body.left() + w * 0.48, body.top() + bodyH * 0.42);
    spout.quadTo(body.left() + w * 0.26, body.top() + bodyH * 0.42, body.left() + w * 0.26, body.top() + bodyH * 0.70);
    spout.lineTo(body.left() + w * 0.26, body.top() + bodyH * 0.86);
    spout.lineTo(body.left() + w * 0.46, body.top() + bodyH * 0.86);
    spout.lineTo(body.left() + w * 0.46, body.top() + bodyH * 0.70);
    spout.quadTo(body.left() + w * 0.46, body.top() + bodyH * 0.62, body.left() + w * 0.56, body.top() + bodyH * 0.62);
    spout.lineTo(body.right(), body.top() + bodyH * 0.62);
    spout.closeSubpath();
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, metal.lighter(130));
    g.setColorAt(1, metal);
    p.setBrush(g);
    p.drawPath(spout);
    // The valve on top of the spout and its red handle: flat when closed, turned up when open.
    const QRectF valve(body.left() + w * 0.56, body.top() + bodyH * 0.26, w * 0.18, bodyH * 0.18);
    p.setBrush(metal);
    p.drawRect(valve);
    // The handle pivots about the top centre of the valve. A rotation of -50 degrees turns it
    // counter-clockwise, so it rises when the tap is open.
    const QPointF centre(valve.center().x(), valve.top());
    p.save();
    p.translate(centre);
    p.rotate(open ? -50 : 0);
    p.setBrush(QColor(220, 30, 30));
    p.setPen(QPen(QColor(120, 0, 0), std::max(1.5, w * 0.02)));
    p.drawRoundedRect(QRectF(-w * 0.30, -bodyH * 0.12, w * 0.60, bodyH * 0.12), w * 0.05, w * 0.05);
    p.drawEllipse(QPointF(0, -bodyH * 0.06), w * 0.06, w * 0.06);
    p.restore();
    if (!open)
        return;
    // The water: a blue stream from the mouth of the spout down to the bottom of the picture, with drops.
    const double x0 = body.left() + w * 0.29, x1 = body.left() + w * 0.43;
    const double y0 = body.top() + bodyH * 0.86;
    QLinearGradient wg(QPointF(x0, 0), QPointF(x1, 0));
    wg.setColorAt(0, kWater);
    wg.setColorAt(0.5, kWaterLight);
    wg.setColorAt(1, kWater);
    p.setPen(Qt::NoPen);
    p.setBrush(wg);
    p.drawRect(QRectF(x0, y0, x1 - x0, r.bottom() - y0));
    p.setBrush(kWater);
    for (int i = 0; i < 3; ++i) {
        // Drops sit at 25%, 50% and 75% of the stream's length. The left ones hang beside the
        // stream and the right ones are set a little lower.
        const double y = y0 + (r.bottom() - y0) * (0.25 + 0.25 * i);
        p.drawEllipse(QPointF(x0 - w * 0.08, y), w * 0.03, w * 0.045);
        p.drawEllipse(QPointF(x1 + w * 0.08, y + w * 0.1), w * 0.03, w * 0.045);
    }
}

void drawGlass(QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double w = r.width(), h = r.height();
    auto x = [&](double frac) { return r.left() + w * frac; };
    // The outline sits 3% of the width outside the inside at the rim and 4% outside at the foot,
    // and reaches the bottom of the picture, which leaves a thick foot below kInsideBottom.
    const double top = r.top() + h * kInsideTop, bottom = r.top() + h * kInsideBottom;
    const double rimHalf = insideWidth(1) / 2, footHalf = insideWidth(0) / 2;
    // A pale glass on the grey ground, with a dark outline and a thick foot.
    QPainterPath outline;
    outline.moveTo(x(0.5 - rimHalf - 0.03), top);
    outline.lineTo(x(0.5 - footHalf - 0.04), r.bottom() - 1);
    outline.lineTo(x(0.5 + footHalf + 0.04), r.bottom() - 1);
    outline.lineTo(x(0.5 + rimHalf + 0.03), top);
    QPainterPath inside;
    inside.moveTo(x(0.5 - rimHalf), top);
    inside.lineTo(x(0.5 - footHalf), bottom);
    inside.lineTo(x(0.5 + footHalf), bottom);
    inside.lineTo(x(0.5 + rimHalf), top);
    inside.closeSubpath();
    p.setPen(QPen(QColor(40, 60, 90), std::max(2.0, w * 0.025)));
    p.setBrush(QColor(235, 245, 255));
    p.drawPath(outline);
    p.setPen(QPen(QColor(40, 60, 90), std::max(1.0, w * 0.012)));
    p.setBrush(QColor(250, 253, 255));
    p.drawPath(inside);
    // A shine on the left side.
    p.setPen(QPen(QColor(255, 255, 255, 220), std::max(2.0, w * 0.04), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x(0.5 - rimHalf + 0.08), top + h * 0.08), QPointF(x(0.5 - footHalf + 0.07), bottom - h * 0.08));
}

// Water level n of ten, in a picture the size of one tenth of the glass's inside, at its height.
void drawWater(QPainter& p, const QRectF& r, int level) {
    p.setRenderHint(QPainter::Antialiasing);
    // Level n spans heights (n-1)/10 to n/10 of the inside, so level 3 tapers from
    // insideWidth(0.2) = 0.744 at its foot to 0.766 at its top. The band is inset 1.5 pixels from
    // each side and reaches half a pixel below the rectangle.
    const double lo = double(level - 1) / 10, hi = double(level) / 10;
    const double w = r.width();
    const double bottomHalf = insideWidth(lo) / 2, topHalf = insideWidth(hi) / 2;
    QPainterPath band;
    band.moveTo(r.left() + w * (0.5 - topHalf) + 1.5, r.top());
    band.lineTo(r.left() + w * (0.5 + topHalf) - 1.5, r.top());
    band.lineTo(r.left() + w * (0.5 + bottomHalf) - 1.5, r.bottom() + 0.5);
    band.lineTo(r.left() + w * (0.5 - bottomHalf) + 1.5, r.bottom() + 0.5);
    band.closeSubpath();
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, kWater);
    g.setColorAt(0.3, kWaterLight);
    g.setColorAt(1, kWater.darker(115));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(band);
}

void drawWall(QPainter& p, const QRectF& r) {
    p.fillRect(r, QColor(200, 190, 175));
    // Bricks are about half the picture wide, at least 8 pixels, and 2.4 times wider than they are
    // high, at least 5. Odd rows are shifted by half a brick.
    const double bw = std::max(8.0, r.width() / 2.2), bh = std::max(5.0, bw / 2.4);
    p.setPen(QPen(QColor(230, 225, 215), 2));
    int row = 0;
    for (double y = r.top(); y < r.bottom(); y += bh, ++row) {
        const double shift = (row % 2) ? bw / 2 : 0;
        for (double xx = r.left() - shift; xx < r.right(); xx += bw) {
            const QRectF brick(xx + 1, y + 1, bw - 2, bh - 2);
            // The red channel varies from 178 to 197 with the row and the x position.
            p.setBrush(QColor(178 + (row * 7 + int(xx)) % 20, 70, 45));
            // Bricks at the edges are clipped to the picture.
            p.drawRect(brick.intersected(r));
        }
    }
}

}  // namespace

// Each picture name is bound to a painting lambda. Each water lambda captures its level by value,
// so every level draws its own band.
void registerPictures() {
    pim::registerPicture(tapPicture(false), [](QPainter& p, const QRectF& r) { drawTap(p, r, false); });
    pim::registerPicture(tapPicture(true), [](QPainter& p, const QRectF& r) { drawTap(p, r, true); });
    pim::registerPicture(glassPicture(), [](QPainter& p, const QRectF& r) { drawGlass(p, r); });
    for (int level = 1; level <= kQuestions; ++level)
        pim::registerPicture(waterPicture(level), [level](QPainter& p, const QRectF& r) { drawWater(p, r, level); });
    pim::registerPicture(wallPicture(), [](QPainter& p, const QRectF& r) { drawWall(p, r); });
    // The program's picture: the open tap filling a glass seven tenths full.
    pim::registerPicture(logoPicture(), [](QPainter& p, const QRectF& r) {
        // The glass takes the lower 55% and the middle 40% of the logo. The open tap fills the
        // space above it, set slightly to the right so its stream lands in the glass.
        const QRectF glass(r.left() + r.width() * 0.30, r.top() + r.height() * 0.45, r.width() * 0.40, r.height() * 0.55);
        drawTap(p, QRectF(r.left() + r.width() * 0.38, r.top(), r.width() * 0.40, glass.top() - r.top()), true);
        drawGlass(p, glass);
        const double top = glass.top() + glass.height() * kInsideTop, bottom = glass.top() + glass.height() * kInsideBottom;
        // Each band is one kQuestions-th of the inside height, and levels 1 to 7 are stacked from
        // the bottom. The extra half pixel of height overlaps neighbouring bands so no seam shows.
        const double band = (bottom - top) / kQuestions;
        for (int level = 1; level <= 7; ++level)
            drawWater(p, QRectF(glass.left(), bottom - band * level, glass.width(), band + 0.5), level);
    });
}

}  // namespace tablino
