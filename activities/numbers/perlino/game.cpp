/*
 * Carries out Perlino's rules with no widgets. Settings are forced into range, a tracked level
 * maps to settings, square numbers map to cells of a spiral track, and rolls are drawn so the
 * token never goes past the arrival. A Game runs start once, then for each turn startTurn,
 * openTurn once the dice have shown, and click. A wrong click sets the retry flag, so the next
 * startTurn keeps the same roll. After the game, the hand-off and results-sheet builders take
 * their texts from validated settings, so out-of-range values never reach the printed lines.
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "pictures/dice.h"
#include "random.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace perlino {

// One instance is shared by the whole program and built on first use; callers change it through
// the returned reference.
Settings& settings() {
    static Settings s;
    return s;
}

Settings validSettings(Settings s) {
    // Any dice count other than 2 becomes 1. With two dice the largest value is forced to 6, and
    // with one die it is held in 2..6: dice 3 with maxValue 9 becomes one die up to 6.
    s.dice = s.dice == 2 ? 2 : 1;
    s.maxValue = s.dice == 2 ? 6 : std::clamp(s.maxValue, 2, 6);
    // Only the four menu values pass; anything else, such as 7, falls back to 10.
    if (s.allowedErrors != 20 && s.allowedErrors != 10 && s.allowedErrors != 5 && s.allowedErrors != 0)
        s.allowedErrors = 10;
    return s;
}

int allowedErrorsOfChoice(int choice) {
    static constexpr int values[4] = {20, 10, 5, 0};
    // Out-of-range choices are held to the ends: −1 gives 20 and 9 gives 0, the "Aucune" entry.
    return values[std::clamp(choice, 0, 3)];
}

QStringList allowedErrorsCaptions() {
    return {QStringLiteral("20"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("Aucune")};
}

// ---- Tracking ----

int proposedLevel(const pim::EvalRecord& record) {
    // A NaN or infinite level counts as 0, which the clamp raises to 1. Level 4.7 with score 8
    // floors to 4, then adds 1 to give 5; a won level 22 stays 22.
    double level = std::isfinite(record.level) ? std::floor(record.level) : 0;
    if (record.score == kWonScore)
        level += 1;
    return int(std::clamp(level, 1.0, double(kMaxLevel)));
}

Settings settingsForLevel(int level, Settings current) {
    Settings s = current;
    // Level 3 gives one die with dots up to 4, and level 7 gives one die with digits up to 3.
    // Levels outside 1..22 keep the current dice, dots and largest value; only the error allowance
    // is reset.
    if (level >= 1 && level <= 5) {
        s.dice = 1;
        s.dots = true;
        s.maxValue = level + 1;
    } else if (level >= 6 && level <= 10) {
        s.dice = 1;
        s.dots = false;
        s.maxValue = level - 4;
    } else if (level >= 11 && level <= 16) {
        s.dice = 2;
        s.dots = true;
        s.maxValue = 6;
    } else if (level >= 17 && level <= kMaxLevel) {
        s.dice = 2;
        s.dots = false;
        s.maxValue = 6;
    }
    s.allowedErrors = 10;
    return s;
}

// ---- Pictures ----

QString squarePicture() { return QStringLiteral("perlino:case"); }
QString mousePicture() { return QStringLiteral("perlino:souris"); }

void registerPictures() {
    pim::registerDicePictures();
    // The square's colour is its box's ground: an empty square draws nothing over it.
    pim::registerPicture(squarePicture(), [](QPainter&, const QRectF&) {});
    pim::registerPicture(mousePicture(), [](QPainter& p, const QRectF& r) {
        // The emoji is inset by 6% of the box on every side.
        pim::drawEmoji(p, QStringLiteral("🐭"), r.adjusted(r.width() * 0.06, r.height() * 0.06, -r.width() * 0.06,
                                                          -r.height() * 0.06));
    });
}

Cell squareCell(int k) {
    // The runs of the spiral: along the top, down the right, back along the bottom, up the left, then
    // inwards (right, down, left) to the arrival near the middle.
    struct Run { int length, col, row, dcol, drow; };
    // The seven runs hold 10+6+9+4+7+2+3 = 41 squares, one for each square of the track. Each run
    // starts at its (col, row) and steps by (dcol, drow).
    static constexpr Run runs[] = {{10, 0, 0, 1, 0}, {6, 9, 1, 0, 1}, {9, 8, 6, -1, 0}, {4, 0, 5, 0, -1},
                                   {7, 1, 2, 1, 0},  {2, 7, 3, 0, 1}, {3, 6, 4, -1, 0}};
    int rest = std::clamp(k, 0, kArrival);
    // Whole runs are subtracted until the remaining index falls inside one. k = 16 skips 10 and 6
    // and lands on step 0 of the third run, cell (8,6); k = 40 ends on step 2 of the last run,
    // cell (4,4).
    for (const Run& r : runs) {
        if (rest < r.length)
            return {r.col + r.dcol * rest, r.row + r.drow * rest};
        rest -= r.length;
    }
    return {4, 4};
}

// ---- Rolls ----

Roll drawRoll(int position, int dice, int maxValue) {
    position = std::clamp(position, 0, kArrival);
    Roll r;
    if (dice != 2) {
        // With one die, the roll is drawn again until the total fits. From square 39 only a 1
        // fits, and a 1 always fits below the arrival, so the loop ends.
        const int m = std::clamp(maxValue, 2, 6);
        if (position == kArrival)
            return r;   // nothing left to walk
        do {
            r.first = pim::RndInt(m) + 1;
            r.total = r.first;
        } while (position + r.total > kArrival);
        return r;
    }
    if (position == kArrival - 2) {
        // From square 38 only 1 and 1 reach the arrival.
        r.first = r.second = 1;
        r.total = 2;
        return r;
    }
    if (position > kArrival - 3) {
        // No two different dice fit here (two dice never bring the token to square 39): nothing to draw
        // from, rather than drawing for ever.
        return r;
    }
    // With two dice, pairs that are equal, land on 39 or go past 40 are drawn again. From 36, a
    // total of 3 (1+2) would reach 39 and is refused, while 4 (1+3) reaches 40 and is kept.
    do {
        r.first = pim::RndInt(6) + 1;
        r.second = pim::RndInt(6) + 1;
        r.total = r.first + r.second;
    } while (r.first == r.second || position + r.total == kArrival - 1 || position + r.total > kArrival);
    return r;
}

// ---- A game ----

void Game::start(const Settings& s) {
    // Every field is reset, so one Game object can be reused for each new game. The settings are
    // validated here, so later code can rely on their ranges.
    m_settings = validSettings(s);
    m_position = 0;
    m_previous = 0;
    m_roll = {};
    m_retry = false;
    m_errors = 0;
    m_finished = false;
    m_abandoned = false;
    m_waiting = false;
    m_endText.clear();
}

void Game::startTurn() {
    m_waiting = false;
    if (m_finished)
        return;
    pim::Randomize();
    // After a wrong click the previous roll stays, so the child plays the same roll again.
    if (!m_retry)
        m_roll = drawRoll(m_position, m_settings.dice, m_settings.maxValue);
}

Game::Move Game::click(int k) {
    // Clicks count only between openTurn and the end of the game. waiting is cleared at once, so a
    // second click in the same turn is ignored.
    if (!m_waiting || m_finished || k < 0 || k > kArrival)
        return Move::Ignored;
    m_waiting = false;
    // previous is taken before judging; a wrong click leaves position unchanged, so previous then
    // equals position.
    m_previous = m_position;
    if (m_previous + m_roll.total != k) {
        m_retry = true;
        m_errors += 1;
        // The game is lost when the errors reach allowedErrors: with 5 allowed the fifth wrong
        // click loses, and with 0 allowed the first one does.
        if (m_errors > m_settings.allowedErrors - 1) {
            end(QStringLiteral("Perdu"));
            return Move::Lost;
        }
        return Move::Wrong;
    }
    m_retry = false;
    m_position = k;
    if (k == kArrival) {
        // won() compares the end text with "Bravo", so this string and that test must stay the
        // same.
        end(QStringLiteral("Bravo"));
        return Move::Won;
    }
    return Move::Right;
}

void Game::abandon() {
    // An abandon after the end keeps the first end text and leaves the abandoned flag unset.
    if (m_finished)
        return;
    m_abandoned = true;
    end(QStringLiteral("Abandon"));
}

void Game::end(const QString& text) {
    m_endText = text;
    m_finished = true;
    m_waiting = false;
}

// ---- After a game ----

int largestTotal(const Settings& s) {
    const Settings v = validSettings(s);
    // With two dice the largest total is 12; with one die it is maxValue, for example 4.
    return v.dice == 2 ? 2 * v.maxValue : v.maxValue;
}

QString presentationText(const Settings& s) {
    return s.dots ? QStringLiteral("constellations.") : QStringLiteral("chiffres.");
}

QString errorsText(int allowedErrors) {
    // Zero takes the singular " 0 erreur."; 5 gives " 5 erreurs.".
    return allowedErrors == 0 ? QStringLiteral(" 0 erreur.") : QStringLiteral(" %1 erreurs.").arg(allowedErrors);
}

namespace {
QString upTo() { return QStringLiteral("Aujourd'hui tu comptes jusqu'à :"); }
}  // namespace

pim::HandOff handOff(const Settings& s) {
    const Settings v = validSettings(s);
    pim::HandOff h;
    h.subject = QStringLiteral("Mathématiques: ");
    h.game = QStringLiteral("Perlino");
    // The texts use validated settings, so the objective reads 12 for two dice whatever maxValue
    // was stored.
    h.objective = upTo() + QString::number(largestTotal(v));
    h.task = QStringLiteral("Tu dois faire avancer la souris en respectant les quantités données par le dé (") +
             presentationText(v) + QStringLiteral(")");
    h.level = QStringLiteral("Tu as droit à") + errorsText(v.allowedErrors);
    return h;
}

pim::PrintDocument resultsSheet(const SheetData& d) {
    const Settings v = validSettings(d.settings);
    pim::PrintDocument doc(QStringLiteral("Perlino"));
    pim::ResultsSheet sheet(doc);
    sheet.header(d.pupil).blank().line(QStringLiteral("Mathématiques: Perlino ")).blank(2);
    if (v.dice == 2)
        sheet.line(QStringLiteral("   ") + upTo() + QLatin1Char(' ') + QString::number(largestTotal(v)));
    else
        sheet.line(upTo() + QLatin1Char(' ') + QString::number(largestTotal(v)));
    sheet.line(QStringLiteral("Tu dois faire avancer la souris en respectant les quantités données par le dé."))
        .line(QStringLiteral("Le dé affiche des ") + presentationText(v))
        .line(QStringLiteral("   Tu as droit à") + errorsText(v.allowedErrors));
    sheet.tracking(d.pupil)
        .blank(3)
        .line(QStringLiteral("tu as fait %1 %2").arg(d.errors).arg(d.errors < 2 ? QStringLiteral("erreur.")
                                                                                  : QStringLiteral("erreurs.")))
        .blank()
        .line(QStringLiteral("tu as perdu ! "));
    return doc;
}

QStringList progressionLines() {
    return {
        QStringLiteral("Niveaux 1 à 5 : un dé avec constellations, compter jusqu'à 2, 3, 4, 5 puis 6."),
        QStringLiteral("Niveaux 6 à 10 : un dé avec chiffres, compter jusqu'à 2, 3, 4, 5 puis 6."),
        QStringLiteral("Niveaux 11 à 16 : deux dés avec constellations."),
        QStringLiteral("Niveaux 17 à 22 : deux dés avec chiffres."),
        QStringLiteral("Le niveau augmente de 1 après chaque partie gagnée; 10 erreurs sont autorisées."),
    };
}

QStringList rulesLines() {
    return {
        QStringLiteral("PERLINO"),
        QString(),
        QStringLiteral("Compétences visées :"),
        QStringLiteral("Etendre et utiliser la suite des nombres connus"),
        QStringLiteral("Déplacer des objets par rapport à des repères fixes"),
        QStringLiteral("Résoudre des problèmes liés à l'augmentation ou la diminution de quantités"),
        QStringLiteral("Elaborer le résultat de calculs sans recourir aux techniques opératoires"),
        QString(),
        QStringLiteral("Que devez-vous faire?"),
        QStringLiteral("Déplacer le bonhomme jusqu'à l'arrivée en respectant les quantités données par le(s) dé(s)"),
        QString(),
        QStringLiteral("Menu"),
        QStringLiteral("Choisir le nombre d'erreurs autorisées: 20, 10, 5 ou aucune."),
        QStringLiteral("Paramétrer le logiciel: un ou deux dés, des constellations ou des chiffres,"),
        QStringLiteral("et pour un dé la plus grande valeur (de 2 à 6)."),
        QString(),
        QStringLiteral("Comment faire?"),
        QStringLiteral("Les dés clignotent puis s'arrêtent: cliquer sur la case où arrive la souris."),
        QStringLiteral("Une erreur fait rejouer le même coup. La partie est gagnée à l'arrivée."),
        QStringLiteral("Cliquez sur l'oreille pour écouter la consigne."),
    };
}

QString versionText() { return QStringLiteral("Version 2004 / 32bits"); }

QStringList aboutLines() {
    return {
        QStringLiteral("PERLINO pour Windows ") + versionText(),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

}  // namespace perlino
