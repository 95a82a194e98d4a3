/*
 * Holds the rules behind both Pomiro games and the material around them: range clamping, level
 * proposals, sound names, the counting and digits game states, the printed results sheets, the
 * help texts and the drawn pictures. A window calls start(), then for each turn drawTurn(), then
 * answer() or click() until the turn stops waiting, then nextTurn(), checking finished() before
 * drawing again. Both games clamp their maximum through bounded(). Digits reseeds the generator on
 * every turn, while Counting reseeds once per game. The sheet builders read only a game's records
 * and counters, so they can run after an abandon.
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "random.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace pomiro {

// A function-local static, built on first call and shared by every caller, so a change made by one
// window is seen by all others.
Settings& settings() {
    static Settings s;
    return s;
}

QString extensionFor(int game, bool shuffled) {
    // Any game value other than DigitsGame, including unknown ones, falls through to the counting
    // extension.
    if (game == DigitsGame)
        return shuffled ? QStringLiteral(".pmx") : QStringLiteral(".pmc");
    return QStringLiteral(".pmd");
}

namespace {
int bounded(double n, int low, int high) {
    // An empty or damaged value reads 0; anything outside the range is brought into it.
    if (!std::isfinite(n))
        return low;
    // Floors before clamping, so 4.7 gives 4, 25 gives the high bound and -3 gives the low bound.
    return int(std::clamp(std::floor(n), double(low), double(high)));
}
}  // namespace

int countingRange(double n) { return bounded(n, kMinN, kMaxCountingN); }
int digitsRange(double n) { return bounded(n, kMinN, kMaxDigitsN); }

// The turn count follows the clamped N: N = 5 gives 8 turns, N = 6 gives 15.
int countingTurns(int n) { return n > 5 ? 15 : 8; }

int proposedCountingN(double level, double score) {
    // The two tests run in sequence on the same n, but they can't both fire. At level 5 with score
    // 8, n becomes 6, and the second test then needs a score of 15.
    int n = countingRange(level);
    if (n < 6 && score == 8)
        n += 1;
    if (n > 5 && score == 15)
        n += 1;
    // At level 19 with a score of 15, n reaches 20 and is brought back to 19 here.
    return std::min(n, kMaxCountingN);
}

int proposedDigitsN(double level, double score) {
    int n = digitsRange(level);
    // Level 4 with a score of 5 proposes 5. Any other score leaves the clamped level as it is.
    if (score == n + 1)
        n += 1;
    return std::min(n, kMaxDigitsN);
}

QString instructionSound(int game) {
    return game == DigitsGame ? QStringLiteral("chiffre.wav") : QStringLiteral("compter.wav");
}

QString numberSound(int n) { return QStringLiteral("%1.wav").arg(n); }

QString wrongSound() { return QStringLiteral("non.wav"); }

QStringList allSounds() {
    // Gives the two instructions, the wrong sound, then one number sound for each value from 0 to
    // 19, 23 names in all.
    QStringList s = {instructionSound(CountingGame), instructionSound(DigitsGame), wrongSound()};
    for (int i = 0; i <= kMaxCountingN; ++i)
        s << numberSound(i);
    return s;
}

// ---- The counting game ----

std::array<bool, kPlaces> countingPlaces(int start, int q) {
    // Walks forward from start + 1 and wraps after the last place. Example: start 17, q 3 marks
    // places 18, 0 and 1. q is capped at kPlaces, so every place is marked at most once.
    std::array<bool, kPlaces> places{};
    int s = start;
    for (int i = 0; i < std::min(q, kPlaces); ++i) {
        s += 1;
        if (s > kPlaces - 1)
            s = 0;
        places[size_t(s)] = true;
    }
    return places;
}

void Counting::start(int n) {
    m_n = countingRange(n);
    m_turns = countingTurns(m_n);
    m_turn = 1;
    m_score = 0;
    m_quantity = 0;
    m_waiting = false;
    m_abandoned = false;
    m_places.fill(false);
    // Every record goes back to its default (no answer, "Abandon"), so turns never reached print
    // as abandoned.
    m_records.fill(TurnRecord{});
    // Reseeds once per game here. Digits::drawTurn reseeds on every turn instead.
    pim::Randomize();
}

void Counting::drawTurn() {
    if (finished() || m_abandoned)
        return;
    // The first turn always shows exactly N. Later turns draw with bound m_n + 1, the same range
    // answer() accepts.
    m_quantity = m_turn == 1 ? m_n : pim::RndInt(m_n + 1);
    // The index m_turn - 1 stays inside the records because turns never exceed 15, which equals
    // kMaxTurns.
    m_records[size_t(m_turn - 1)].quantity = m_quantity;
    m_model = pim::RndInt(kModels);
    m_start = pim::RndInt(8);
    m_places = countingPlaces(m_start, m_quantity);
    m_waiting = true;
}

Counting::Answer Counting::answer(int k) {
    // A number outside 0..N is ignored without using up the turn. Only a valid answer clears
    // m_waiting, so the turn is judged once.
    if (!m_waiting || k < 0 || k > m_n)
        return Answer::Ignored;
    m_waiting = false;
    TurnRecord& r = m_records[size_t(m_turn - 1)];
    r.answer = k;
    if (k != m_quantity) {
        r.result = QStringLiteral("Erreur!");
        return Answer::Wrong;
    }
    r.result = QStringLiteral("Bravo!");
    m_score += 1;
    return Answer::Right;
}

void Counting::nextTurn() {
    // finished() becomes true once m_turn passes m_turns, and this guard keeps the count from
    // climbing further.
    if (!m_abandoned && !finished())
        m_turn += 1;
}

// ---- The digits game ----

std::array<bool, kBoxPlaces> boxPlaces(int start, int q) {
    // Same wrapping walk as countingPlaces over nine places. A quantity of 9 fills every place.
    std::array<bool, kBoxPlaces> places{};
    int s = start;
    for (int i = 0; i < std::min(q, kBoxPlaces); ++i) {
        s += 1;
        if (s > kBoxPlaces - 1)
            s = 0;
        places[size_t(s)] = true;
    }
    return places;
}

void Digits::start(int n, bool shuffled) {
    m_n = digitsRange(n);
    m_shuffled = shuffled;
    // Starting at -1 makes the first in-order turn ask digit 0.
    m_digit = -1;
    m_finished = 0;
    // The total clicks, right clicks and perfect turns are kept for the whole game, while the turn
    // counters are reset by each drawTurn.
    m_clicks = m_rightClicks = m_perfect = 0;
    m_turnClicks = m_turnRight = 0;
    m_waiting = false;
    m_abandoned = false;
    m_boxes.fill(Box{});
    m_records.clear();
    m_asked.clear();
}

void Digits::drawTurn() {
    if (finished() || m_abandoned)
        return;
    pim::Randomize();
    m_turnClicks = m_turnRight = 0;
    // In shuffled mode, digits are redrawn until one not yet in m_asked comes up. In order mode,
    // the digit just steps by one.
    if (m_shuffled) {
        int d = 0;
        do {
            d = pim::RndInt(m_n + 1);
        } while (std::find(m_asked.begin(), m_asked.end(), d) != m_asked.end());
        m_digit = d;
    } else {
        m_digit += 1;
    }
    m_asked.push_back(m_digit);

    m_boxes.fill(Box{});
    // Four distinct boxes are chosen by redrawing any box already marked right.
    for (int k = 0; k < kRightBoxes; ++k) {
        int b = 0;
        do {
            b = pim::RndInt(kBoxes);
        } while (m_boxes[size_t(b)].right);
        m_boxes[size_t(b)].right = true;
        m_boxes[size_t(b)].quantity = m_digit;
    }
    // The other boxes get any quantity except the digit, so exactly four boxes hold it. click()
    // relies on that when it counts right answers.
    for (Box& b : m_boxes) {
        if (b.right)
            continue;
        int q = 0;
        do {
            q = pim::RndInt(m_n + 1);
        } while (q == m_digit);
        b.quantity = q;
    }
    for (Box& b : m_boxes)
        b.places = boxPlaces(pim::RndInt(8), b.quantity);
    m_waiting = true;
}

Digits::Click Digits::click(int b) {
    // A box already found is ignored, so a right box can't score twice. A wrong box is never
    // marked found, so clicking it again counts as another wrong click.
    if (!m_waiting || b < 0 || b >= kBoxes || m_boxes[size_t(b)].found)
        return Click::Ignored;
    Box& box = m_boxes[size_t(b)];
    m_turnClicks += 1;
    m_clicks += 1;
    ClickRecord rec{m_digit, box.quantity, {}};
    const bool right = box.quantity == m_digit;
    if (right) {
        box.found = true;
        m_turnRight += 1;
        m_rightClicks += 1;
        rec.result = QStringLiteral("Bravo");
    } else {
        rec.result = QStringLiteral("Erreur");
    }
    m_records.push_back(rec);
    // The turn always ends on its fourth counted click, whatever the results. Example: right,
    // wrong, right, right ends with TurnLost and three right clicks.
    if (m_turnClicks < kRightBoxes)
        return right ? Click::Right : Click::Wrong;
    m_waiting = false;
    // A perfect turn needs all four clicks to be right, which means the four right boxes with no
    // wrong box in between.
    if (m_turnRight == kRightBoxes) {
        m_perfect += 1;
        return Click::Perfect;
    }
    return Click::TurnLost;
}

void Digits::nextTurn() {
    // With N = 3, the game finishes after four turns, which ask digits 0 to 3.
    if (!m_abandoned && !finished())
        m_finished += 1;
}

// ---- After a game ----

namespace {
QString subject() { return QStringLiteral("Mathématiques : "); }
QString countingObjective() { return QStringLiteral("Tu dois indiquer le nombre d'objets affichés à l'écran."); }
QString digitsObjective() { return QStringLiteral("Tu dois trouver les quantités correspondant aux chiffres affichés."); }
QString upTo(int n) { return QStringLiteral("Tu joues jusqu'à %1").arg(n); }
const QStringList kHeadings = {QStringLiteral("Quantité"), QStringLiteral("Réponse"), QStringLiteral("Evaluation")};

void sheetStart(pim::ResultsSheet& sheet, const pim::SheetPupil& p, const QString& subjectLine, const QStringList& task,
                int n) {
    // The sheet opens with the pupil header, the subject line, the task lines, the "up to N" line,
    // then the tracking block.
    sheet.header(p).blank().line(subjectLine).blank();
    for (const QString& l : task)
        sheet.line(l);
    sheet.line(upTo(n));
    sheet.tracking(p).blank();
}
}  // namespace

pim::HandOff countingHandOff(int n) {
    pim::HandOff h;
    h.subject = subject();
    h.game = QStringLiteral("Compter");
    h.objective = countingObjective();
    h.task = upTo(n);
    // The level field is cleared, and only the text fields are filled.
    h.level.reset();
    return h;
}

pim::HandOff digitsHandOff(int n) {
    pim::HandOff h;
    h.subject = subject();
    h.game = QStringLiteral("Chiffres");
    h.objective = digitsObjective();
    h.task = upTo(n);
    h.level.reset();
    return h;
}

pim::PrintDocument countingSheet(const pim::SheetPupil& p, const Counting& game) {
    pim::PrintDocument doc(QStringLiteral("Pomiro"));
    pim::ResultsSheet sheet(doc);
    sheetStart(sheet, p, QStringLiteral("Mathématiques: COMPTER UNE QUANTITE"), {countingObjective()}, game.n());
    sheet.tableHeader(kHeadings);
    // The row count is capped by the size of the records array.
    const int turns = std::min(game.turns(), kMaxTurns);
    for (int t = 0; t < turns; ++t) {
        const Counting::TurnRecord& r = game.records()[size_t(t)];
        // An unanswered turn prints an empty answer cell next to its default "Abandon" result.
        sheet.tableRow({QString::number(r.quantity), r.answer ? QString::number(*r.answer) : QString(), r.result});
    }
    sheet.blank().score(game.score(), game.turns()).bar(game.score(), game.turns()).blank();
    return doc;
}

pim::PrintDocument digitsSheet(const pim::SheetPupil& p, const Digits& game) {
    pim::PrintDocument doc(QStringLiteral("Pomiro"));
    pim::ResultsSheet sheet(doc);
    sheetStart(sheet, p, QStringLiteral("Mathématiques: CHIFFRES / QUANTITES"),
               {QStringLiteral("Tu dois trouver les quantités"), QStringLiteral("correspondant aux chiffres affichés.")},
               game.n());
    const QString rule(39, QLatin1Char('-'));
    sheet.line(rule).row(kHeadings).line(rule);
    // Each click gets its own row, not each turn, and a rule line follows every row.
    for (const Digits::ClickRecord& r : game.records())
        sheet.row({QString::number(r.digit), QString::number(r.quantity), r.result}).line(rule);
    // The score is right clicks over all clicks, so wrong clicks lower it even in turns that ended
    // well.
    sheet.blank().score(game.rightClicks(), game.clicks()).bar(game.rightClicks(), game.clicks()).blank();
    return doc;
}

// ---- Texts ----

QString versionText() { return QStringLiteral("Version 2004 / 32bits"); }

QStringList countingRulesLines() {
    return {
        QStringLiteral("COMPTER"),
        QString(),
        QStringLiteral("Objectifs:"),
        QStringLiteral("Mathématiques: Notion de quantités, dénombrer."),
        QStringLiteral("Travail sur les quantités allant de 0 à 19."),
        QStringLiteral("Etendre et utiliser la suite des nombres connus"),
        QStringLiteral("La représentation des quantités se fait de façon aléatoire."),
        QString(),
        QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
        QStringLiteral("Compter le nombre de dessins affichés à l'écran."),
        QString(),
        QStringLiteral("COMMENT FAIRE?"),
        QStringLiteral("Avant de jouer, choisissez la borne maximale (de 2 à 19) dans le menu Paramètres de jeu,"),
        QStringLiteral("et indiquez si vous utilisez une imprimante."),
        QStringLiteral("Cliquez ensuite sur le bouton Compter."),
        QStringLiteral("Cliquez sur le nombre qui correspond au nombre de dessins. Vous pouvez aussi passer"),
        QStringLiteral("d'un nombre à l'autre avec la touche Tab et répondre avec la touche Entrée."),
        QStringLiteral("Cliquez sur l'oreille pour écouter la consigne."),
        QStringLiteral("Si vous utilisez une imprimante, l'évaluation de la partie s'imprimera"),
        QStringLiteral("automatiquement en fin de partie."),
    };
}

QStringList digitsRulesLines() {
    return {
        QStringLiteral("JEU DES CHIFFRES"),
        QString(),
        QStringLiteral("Objectifs:"),
        QStringLiteral("Pré-mathématiques:"),
        QStringLiteral("Notion de quantités, dénombrer"),
        QStringLiteral("correspondance Chiffres/Pomiro."),
        QStringLiteral("Travail sur les chiffres allant de 0 à 9."),
        QStringLiteral("La représentation des quantités se fait de façon aléatoire."),
        QString(),
        QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
        QStringLiteral("Trouver la quantité correspondant au chiffre affiché."),
        QString(),
        QStringLiteral("COMMENT FAIRE?"),
        QStringLiteral("Avant de jouer, choisissez la borne maximale (de 2 à 9) dans le menu Paramètres de jeu,"),
        QStringLiteral("puis la présentation des chiffres: dans l'ordre croissant ou dans le désordre."),
        QStringLiteral("Cliquez ensuite sur le bouton Chiffres."),
        QStringLiteral("Pour chaque chiffre, cliquez sur les quatre boîtes qui contiennent autant de dessins."),
        QStringLiteral("Cliquez sur l'oreille pour écouter la consigne."),
        QStringLiteral("ATTENTION: L'utilisation de la souris est obligatoire pour ce jeu."),
    };
}

QStringList aboutLines() {
    return {
        QStringLiteral("POMIRO"),
        QString(),
        QStringLiteral("Pomiro Version 2004 / 32bits"),
        QStringLiteral("Les quantités: compter, jeu des chiffres."),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

QStringList progressionLines() {
    return {
        QStringLiteral("Jeu Compter: la borne maximale augmente de 1 après une partie sans erreur, jusqu'à 19."),
        QStringLiteral("Une partie compte 8 exercices jusqu'à 5, puis 15 exercices."),
        QStringLiteral("Jeu des chiffres: la borne maximale augmente de 1 quand tous les chiffres de la partie"),
        QStringLiteral("ont été trouvés sans erreur, jusqu'à 9."),
    };
}

// ---- Pictures ----

namespace {
QColor lightYellowGround() { return QColor(255, 255, 192); }
// Nine objects a child names at once, each clear on the light yellow ground of the collection.
const QString kModelEmoji[kModels] = {
    QStringLiteral("🍎"), QStringLiteral("🐟"), QStringLiteral("🚗"), QStringLiteral("🦆"), QStringLiteral("🎈"),
    QStringLiteral("🐞"), QStringLiteral("🐶"), QStringLiteral("🌷"), QStringLiteral("🐌"),
};
// One kind per box, all different from one another, each clear on white.
const QString kBoxEmoji[kBoxes] = {
    QStringLiteral("🍓"), QStringLiteral("🐢"), QStringLiteral("🏀"), QStringLiteral("🌻"),
    QStringLiteral("🐝"), QStringLiteral("🍐"), QStringLiteral("🐸"), QStringLiteral("🚀"),
};
}  // namespace

QString modelPicture(int model) {
    // The index is clamped, so out-of-range models fall back to the first or last picture instead
    // of reading past the array.
    return QStringLiteral("emoji:") + kModelEmoji[std::clamp(model, 0, kModels - 1)];
}

QString boxPicture(int box) { return QStringLiteral("emoji:") + kBoxEmoji[std::clamp(box, 0, kBoxes - 1)]; }

QString rightPicture() { return QStringLiteral("visage:content"); }
QString wrongPicture() { return QStringLiteral("visage:triste"); }
QString markerPicture() { return QStringLiteral("pomiro:coin"); }
QString framePicture() { return QStringLiteral("pomiro:cadre"); }
QString menuPicture(int game) {
    return game == DigitsGame ? QStringLiteral("pomiro:menu-chiffres") : QStringLiteral("pomiro:menu-compter");
}

void registerPictures() {
    // The red corner of a box that held the digit and was not found.
    pim::registerPicture(markerPicture(), [](QPainter& p, const QRectF& r) {
        // Each painter is wrapped in save/restore, so its pen, brush and hints don't spill into
        // the next drawing.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The outline width scales with the corner's size, but never goes below 1 pixel.
        p.setPen(QPen(QColor(120, 0, 0), std::max(1.0, r.width() / 30)));
        p.setBrush(QColor(230, 0, 0));
        // A right triangle filling the top-left half of r.
        p.drawPolygon(QPolygonF{r.topLeft(), r.topRight(), r.bottomLeft()});
        p.restore();
    });
    // The light yellow frame of the collection.
    pim::registerPicture(framePicture(), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The corner radius follows the shorter side, so a thin frame keeps proportionate corners.
        const double radius = std::min(r.width(), r.height()) / 14;
        p.setPen(QPen(QColor(160, 120, 0), 3));
        p.setBrush(lightYellowGround());
        // Insetting by 2 keeps the 3-pixel pen inside r.
        p.drawRoundedRect(r.adjusted(2, 2, -2, -2), radius, radius);
        p.restore();
    });
    // The menu: three apples for counting, the coloured digits 1 2 3 for the digits game.
    pim::registerPicture(menuPicture(CountingGame), [](QPainter& p, const QRectF& r) {
        // Three square cells, each a third of the width, centred vertically on r.
        const double w = r.width() / 3;
        for (int i = 0; i < 3; ++i)
            pim::drawEmoji(p, kModelEmoji[0], QRectF(r.x() + i * w, r.y() + r.height() / 2 - w / 2, w, w));
    });
    pim::registerPicture(menuPicture(DigitsGame), [](QPainter& p, const QRectF& r) {
        p.save();
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setBold(true);
        // The font size is limited by 80% of the height and by the width divided by 2.2, with a
        // 6-pixel minimum so tiny rects still draw.
        f.setPixelSize(std::max(6, int(std::min(r.height() * 0.8, r.width() / 2.2))));
        p.setFont(f);
        const QColor colours[3] = {QColor(220, 30, 30), QColor(30, 80, 220), QColor(30, 140, 50)};
        const double w = r.width() / 3;
        for (int i = 0; i < 3; ++i) {
            p.setPen(colours[i]);
            p.drawText(QRectF(r.x() + i * w, r.y(), w, r.height()), Qt::AlignCenter, QString::number(i + 1));
        }
        p.restore();
    });
}

}  // namespace pomiro
