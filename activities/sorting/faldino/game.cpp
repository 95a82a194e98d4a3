/*
 * Holds the game's rules apart from any widget. The menu steps write one shared Settings,
 * validSettings forces it into range, and Game keeps a validated copy from construction or
 * setSettings. A game runs as start, then for each round nextRound, openAnswers and one answerSlot
 * or answerItem call. Each answer is recorded in a fixed table whose rows begin as "Abandon". Item
 * numbers index one name table (0–7 colours, 8–15 drawings) or a letter set, and the same names
 * key the pictures that registerPictures adds to the catalogue; resultsSheet turns a copy of the
 * settings and table into the printed sheet.
 */
#include "game.h"

#include "handoff.h"
#include "pictures/catalogue.h"
#include "random.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace faldino {

// A function-local static, built on first call and shared by every caller for the rest of the run;
// the menu steps change it in place.
Settings& settings() {
    static Settings s;
    return s;
}

// Any kind other than Colours or Letters, including out-of-range values, falls to the picture
// game, which also sets its own item range 8–15 and the second-row band. The other two kinds keep
// whatever range and band were set before, until chooseLevel runs.
bool chooseGame(Settings& s, int kind) {
    switch (kind) {
    case Colours:
        s.GameKind = Colours;
        s.GameText = QStringLiteral(" joues avec des couleurs.");
        return true;
    case Letters:
        s.GameKind = Letters;
        s.GameText = QStringLiteral(" joues avec des lettres.");
        return true;
    default:
        s.GameKind = Pictures;
        s.GameText = QStringLiteral(" joues avec des dessins.");
        s.ItemLow = 8;
        s.ItemHigh = 15;
        s.BandIndex = 2;
        // The picture game has no level step: its sheet names the last level chosen in this run,
        // or none if no level was chosen yet.
        return false;
    }
}

// Any level of 1 or less is easy, and any level above 2 is the small-letter level. Easy uses four
// items, 0 to 3, and difficult uses eight, 0 to 7.
void chooseLevel(Settings& s, int level) {
    const bool letters = s.GameKind == Letters;
    if (level <= 1) {
        s.ItemLow = 0;
        s.ItemHigh = 3;
        s.LetterLevel = 1;
        // Band 0 is the short band and band 1 the long one: at easy, colours get the short band
        // and letters the long one.
        s.BandIndex = letters ? 1 : 0;
        s.LevelText = QStringLiteral("Niveau facile");
        return;
    }
    s.ItemLow = 0;
    s.ItemHigh = 7;
    s.BandIndex = 1;
    if (level == 2) {
        s.LetterLevel = 2;
        s.LevelText = letters ? QStringLiteral("Niveau: lettres majuscules difficiles") : QStringLiteral("Niveau difficile");
    } else {
        s.LetterLevel = 3;
        s.LevelText = QStringLiteral("Niveau: minuscules difficiles");
    }
}

// Any mode other than Limited, including out-of-range values, is stored as Unlimited.
void chooseDisplay(Settings& s, int mode) {
    if (mode == Limited) {
        s.DisplayMode = Limited;
        s.DisplayText = QStringLiteral("Temps d'affichage de la question limité à 2 secondes.");
    } else {
        s.DisplayMode = Unlimited;
        s.DisplayText = QStringLiteral("Temps d'affichage de la question illimité.");
    }
}

// Works on a copy and returns it. Kind and letter level are clamped to 1–3 and the band to 0–2.
// For colours and letters, a range such as 5..3 or 0..9 becomes 0..7, while 0..3 is kept.
Settings validSettings(Settings s) {
    s.GameKind = std::clamp(s.GameKind, int(Pictures), int(Letters));
    s.DisplayMode = s.DisplayMode == Limited ? Limited : Unlimited;
    s.LetterLevel = std::clamp(s.LetterLevel, 1, 3);
    s.BandIndex = std::clamp(s.BandIndex, 0, 2);
    // The picture game always draws from 8..15, whatever range was passed in.
    if (s.GameKind == Pictures) {
        s.ItemLow = 8;
        s.ItemHigh = 15;
    } else if (s.ItemLow < 0 || s.ItemHigh > 7 || s.ItemHigh <= s.ItemLow) {
        // Colours and letters draw from the first eight: a range that allows no odd item is the full one.
        s.ItemLow = 0;
        s.ItemHigh = 7;
    }
    return s;
}

// ---- Items ----

namespace {

// Out-of-range items are clamped to the nearest end of the table: -3 gives "rouge" and 20 gives
// "livre".
const QString& nameAt(int item) {
    static const QString names[kItemCount] = {
        QStringLiteral("rouge"),     QStringLiteral("vert"),    QStringLiteral("jaune"),   QStringLiteral("bleu"),
        QStringLiteral("blanc"),     QStringLiteral("noir"),    QStringLiteral("rose"),    QStringLiteral("orange"),
        QStringLiteral("téléphone"), QStringLiteral("banane"),  QStringLiteral("soleil"),  QStringLiteral("pendule"),
        QStringLiteral("cloche"),    QStringLiteral("bateau"),  QStringLiteral("sapin"),   QStringLiteral("livre"),
    };
    return names[std::clamp(item, 0, kItemCount - 1)];
}

// The eight colours of the swatches, as a child names them.
QColor swatchColour(int item) {
    static const QColor colours[8] = {
        QColor(230, 0, 0),      // rouge
        QColor(0, 170, 40),     // vert
        QColor(255, 230, 0),    // jaune
        QColor(0, 70, 230),     // bleu
        QColor(255, 255, 255),  // blanc
        QColor(0, 0, 0),        // noir
        QColor(255, 130, 200),  // rose
        QColor(255, 140, 0),    // orange
    };
    // Items outside 0–7 take the colour at the nearest end.
    return colours[std::clamp(item, 0, 7)];
}

// The drawings, from the emoji font.
QString drawingEmoji(int item) {
    static const QString emoji[8] = {
        QStringLiteral("☎️"),  // téléphone
        QStringLiteral("🍌"),  // banane
        QString(),             // soleil: painted
        QStringLiteral("🕰️"),  // pendule
        QStringLiteral("🔔"),  // cloche
        QStringLiteral("⛵"),  // bateau
        QStringLiteral("🌲"),  // sapin
        QStringLiteral("📖"),  // livre
    };
    // Indexed from item 8, so item 9 gives the second entry. The empty entry for item 10 is not
    // used, because registerPictures paints that item with drawSun.
    return emoji[std::clamp(item - 8, 0, 7)];
}

// Draws a rounded square inset from the slot by 6% of its width, at least 1 px. For a 100 px slot,
// the margin is 6, the edge pen 4.5 and the inner outline of a black swatch is inset by 10.5.
void drawSwatch(QPainter& p, const QRectF& r, const QColor& c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double m = std::max(1.0, r.width() * 0.06);
    // A dark edge, so that white shows on grey and black on black.
    p.setPen(QPen(QColor(60, 60, 60), std::max(1.5, r.width() / 22)));
    p.setBrush(c);
    p.drawRoundedRect(r.adjusted(m, m, -m, -m), r.width() * 0.12, r.height() * 0.12);
    // A black swatch also gets a light outline just inside its dark edge.
    if (c == Qt::black) {
        p.setPen(QPen(QColor(220, 220, 220), std::max(1.0, r.width() / 40)));
        p.setBrush(Qt::NoBrush);
        const double k = m + std::max(1.5, r.width() / 22);
        p.drawRoundedRect(r.adjusted(k, k, -k, -k), r.width() * 0.1, r.height() * 0.1);
    }
    p.restore();
}

// Paints a crescent: a disc 90% of the smaller side, minus an equal disc shifted right by 38% and
// up by 12% of its diameter.
void drawMoon(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double d = std::min(r.width(), r.height()) * 0.9;
    const QRectF disc(r.center() - QPointF(d / 2, d / 2), QSizeF(d, d));
    QPainterPath full;
    full.addEllipse(disc);
    QPainterPath bite;
    bite.addEllipse(disc.translated(d * 0.38, -d * 0.12));
    p.setPen(QPen(QColor(255, 200, 0), std::max(1.0, d / 30)));
    p.setBrush(QColor(255, 240, 120));
    p.drawPath(full.subtracted(bite));
    p.restore();
}

// A white tile with the same inset and edge as a swatch; the text is centred in bold at 62% of the
// tile height, never below 6 px.
void drawLetterTile(QPainter& p, const QRectF& r, const QString& text) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double m = std::max(1.0, r.width() * 0.06);
    p.setPen(QPen(QColor(60, 60, 60), std::max(1.5, r.width() / 22)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r.adjusted(m, m, -m, -m), r.width() * 0.12, r.height() * 0.12);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(std::max(6, int(r.height() * 0.62)));
    p.setFont(f);
    p.setPen(QColor(0, 0, 160));
    p.drawText(r, Qt::AlignCenter, text);
    p.restore();
}

// Twelve rays, one every 30 degrees, run from 0.66 to 0.95 of the half-side around a filled disc
// of radius 0.55, so they start just outside the disc.
void drawSun(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = r.center();
    const double R = std::min(r.width(), r.height()) / 2;
    p.setPen(QPen(QColor(255, 150, 0), std::max(1.5, R / 7), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        p.drawLine(QPointF(c.x() + R * 0.66 * std::cos(a), c.y() + R * 0.66 * std::sin(a)),
                   QPointF(c.x() + R * 0.95 * std::cos(a), c.y() + R * 0.95 * std::sin(a)));
    }
    p.setPen(QPen(QColor(255, 150, 0), std::max(1.0, R / 14)));
    p.setBrush(QColor(255, 215, 0));
    p.drawEllipse(c, R * 0.55, R * 0.55);
    p.restore();
}

void drawStars(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 230));
    // Fixed places, spread over the sky.
    static const double places[][2] = {{0.06, 0.12}, {0.18, 0.55}, {0.27, 0.2}, {0.38, 0.78}, {0.47, 0.1},
                                       {0.58, 0.45}, {0.66, 0.86}, {0.74, 0.18}, {0.86, 0.62}, {0.94, 0.3},
                                       {0.12, 0.88}, {0.52, 0.66}, {0.81, 0.9}, {0.33, 0.42}};
    // The star radius is 1/45 of the smaller side, at least 1.5 px; each place is a fraction of
    // the width and height, so the pattern stretches with the box.
    const double s = std::max(1.5, std::min(r.width(), r.height()) / 45);
    for (const auto& pl : places)
        p.drawEllipse(QPointF(r.x() + pl[0] * r.width(), r.y() + pl[1] * r.height()), s, s);
    p.restore();
}

}  // namespace

QString itemName(int item) { return nameAt(item); }

// Keys are "faldino:" plus the item's name, so item 10 gives "faldino:soleil", the same key
// sunPicture returns: the one sun drawing serves both the item and the sunrise.
QString itemPicture(int item) { return QStringLiteral("faldino:%1").arg(nameAt(item)); }

// The level is clamped to 1–3 before the switch, so 0 or less gives the easy set and 4 or more the
// small letters.
QStringList letterSet(int level) {
    switch (std::clamp(level, 1, 3)) {
    case 2:
        return {QStringLiteral("A"), QStringLiteral("R"), QStringLiteral("D"), QStringLiteral("M"),
                QStringLiteral("Q"), QStringLiteral("P"), QStringLiteral("B"), QStringLiteral("O")};
    case 3:
        return {QStringLiteral("u"), QStringLiteral("m"), QStringLiteral("n"), QStringLiteral("w"),
                QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("d"), QStringLiteral("b")};
    default:
        return {QStringLiteral("A"), QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("O"),
                QStringLiteral("B"), QStringLiteral("N"), QStringLiteral("X"), QStringLiteral("E")};
    }
}

// An index past the set is clamped to its ends, so letter(1, 9) gives "E".
QString letter(int level, int i) { return letterSet(level).value(std::clamp(i, 0, kLetterCount - 1)); }

QString moonPicture() { return QStringLiteral("faldino:lune"); }
QString sunPicture() { return QStringLiteral("faldino:soleil"); }
QString starsPicture() { return QStringLiteral("faldino:etoiles"); }

// Registers the eight swatches, seven emoji drawings and the painted sun under the item keys, then
// the moon, the tiles "faldino:lettreA" and "faldino:lettreB", and the starry sky. Each lambda
// captures its colour or text by value, so a drawer does not depend on the loop variable.
void registerPictures() {
    for (int i = 0; i < 8; ++i) {
        const QColor c = swatchColour(i);
        pim::registerPicture(itemPicture(i), [c](QPainter& p, const QRectF& r) { drawSwatch(p, r, c); });
    }
    for (int i = 8; i < kItemCount; ++i) {
        // Item 10 has no emoji and is painted as the sun.
        if (i == 10) {
            pim::registerPicture(itemPicture(i), drawSun);
            continue;
        }
        // The emoji font leaves a margin round its pictures: drawn a little larger, they fill the slot.
        const QString text = drawingEmoji(i);
        pim::registerPicture(itemPicture(i), [text](QPainter& p, const QRectF& r) {
            // Twelve percent on each side: a 100 px slot draws its emoji in a 124 px box centred
            // on it.
            const double mx = r.width() * 0.12, my = r.height() * 0.12;
            pim::drawEmoji(p, text, r.adjusted(-mx, -my, mx, my));
        });
    }
    pim::registerPicture(moonPicture(), drawMoon);
    for (const QString& l : {QStringLiteral("A"), QStringLiteral("B")})
        pim::registerPicture(QStringLiteral("faldino:lettre") + l, [l](QPainter& p, const QRectF& r) { drawLetterTile(p, r, l); });
    pim::registerPicture(starsPicture(), drawStars);
}

// ---- Timings and sounds ----

int questionInterval(int kind, int displayMode) {
    // Colours and pictures with unlimited display wait 1000 ms; letters, and any game with limited
    // display, wait 3000 ms.
    return kind != Letters && displayMode == Unlimited ? 1000 : 3000;
}

// The kind is clamped first. Other kinds build the name from the kind and a mode digit, 1 for
// unlimited and 2 for limited, so colours with limited display gives "jeu22.wav".
QString instructionSound(int kind, int displayMode) {
    const int k = std::clamp(kind, int(Pictures), int(Letters));
    if (k == Pictures)
        return displayMode == Limited ? QStringLiteral("jeu12.wav") : QStringLiteral("jeu1.wav");
    return QStringLiteral("jeu%1%2.wav").arg(k).arg(displayMode == Limited ? 2 : 1);
}

bool instructionWaits(int kind) { return kind == Letters; }

// Three kinds times two modes give six instruction paths under "sonfald/", plus the error sound at
// the top level: seven entries in all.
QStringList allSounds() {
    QStringList out;
    for (int kind = Pictures; kind <= Letters; ++kind)
        for (int mode : {Unlimited, Limited})
            out << QStringLiteral("sonfald/") + instructionSound(kind, mode);
    out << QStringLiteral("erreur.wav");
    return out;
}

// ---- A game ----

void Game::start() {
    // start does not reload settings, so setSettings must come first for a changed menu choice to
    // apply.
    pim::Randomize();
    RoundNumber = 0;
    CorrectCount = 0;
    m_waiting = false;
    m_abandoned = false;
    // Every row, including the two beyond the eighth round, goes back to empty texts and the
    // "Abandon" result.
    m_table.fill(RoundRow{});
}

// Closing answers before the draw keeps any answer from being judged against the new items before
// openAnswers runs.
bool Game::nextRound() {
    m_waiting = false;
    if (m_abandoned || RoundNumber >= kRounds)
        return false;
    RoundNumber += 1;
    // count is the size of the inclusive range: 8..15 gives 8 and 0..3 gives 4. validSettings
    // guarantees at least two items, so the redraw loop can end.
    const int low = m_settings.ItemLow, count = m_settings.ItemHigh - m_settings.ItemLow + 1;
    do {
        OddItem = low + pim::RndInt(count);
        CommonItem = low + pim::RndInt(count);
        OddPosition = pim::RndInt(kSlotCount);
    } while (OddItem == CommonItem);
    // RoundNumber is 1 to 8 here, so rows 0 to 7 are used. A row starts as "Abandon", so a round
    // left unanswered prints that way.
    RoundRow& row = m_table[size_t(RoundNumber - 1)];
    row.expected = itemText(OddItem);
    row.answer.clear();
    row.result = QStringLiteral("Abandon");
    return true;
}

// Answers open only once a round has been drawn and the game is not abandoned; this is what lets
// judge index the table with RoundNumber - 1.
void Game::openAnswers() { m_waiting = !m_abandoned && RoundNumber >= 1; }

// For letters, item numbers 0–7 pick from the current letter set; the other games use the name
// table.
QString Game::itemText(int item) const {
    return m_settings.GameKind == Letters ? letter(m_settings.LetterLevel, item) : itemName(item);
}

// Reached only while m_waiting is true. Clearing it first makes each round take a single answer,
// so a second click returns Ignored.
Game::Verdict Game::judge(bool right, const QString& answer) {
    m_waiting = false;
    RoundRow& row = m_table[size_t(RoundNumber - 1)];
    row.answer = answer;
    if (right) {
        row.result = QStringLiteral("Bravo");
        CorrectCount += 1;
        return Verdict::Right;
    }
    row.result = QStringLiteral("Erreur");
    return Verdict::Wrong;
}

// A slot outside 0–11, or a click while answers are closed, is ignored without touching the table.
Game::Verdict Game::answerSlot(int slot) {
    if (!m_waiting || slot < 0 || slot >= kSlotCount)
        return Verdict::Ignored;
    const bool right = slot == OddPosition;
    return judge(right, itemText(right ? OddItem : CommonItem));
}

// An item outside the current range, such as 2 in the picture game, is ignored. An item inside it
// that is not the odd item is recorded under its own text as wrong.
Game::Verdict Game::answerItem(int item) {
    if (!m_waiting || item < m_settings.ItemLow || item > m_settings.ItemHigh)
        return Verdict::Ignored;
    return judge(item == OddItem, itemText(item));
}

// ---- After a game ----

bool nameAccepted(const QString& name) { return name.size() <= kMaxNameLength; }

bool nameIsPrinted(const QString& name) { return !name.isEmpty() && name.size() <= kMaxPrintedNameLength; }

// The wording of the task line depends on whether the game used drawings; the game, level and
// display lines are the texts stored in the settings.
pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Faldino"));
    pim::ResultsSheet sheet(doc);
    const bool pictures = d.settings.GameKind == Pictures;
    sheet.header(d.pupil)
        .blank()
        .line(QStringLiteral("    Pré-lecture: Jeu de Faldino"))
        .blank(2)
        .line(QStringLiteral("Tu") + d.settings.GameText)
        .line(QStringLiteral("Tu dois trouver") +
              (pictures ? QStringLiteral(" le dessin différent ") : QStringLiteral(" celle différente ")) +
              QStringLiteral("des autres."))
        .line(d.settings.LevelText)
        .line(d.settings.DisplayText)
        .blank(2)
        .tableHeader({QStringLiteral("Intrus"), QStringLiteral("Réponse"), QStringLiteral("Evaluation")});
    // Only the rounds played are printed, at most the ten rows of the table: a game ended after
    // three rounds prints three rows.
    const int rounds = std::clamp(d.rounds, 0, kTableRows);
    for (int i = 0; i < rounds; ++i) {
        const RoundRow& r = d.table[size_t(i)];
        sheet.tableRow({r.expected, r.answer, r.result});
    }
    // The score and the bar are always out of eight, with the count clamped to 0–8.
    const int correct = std::clamp(d.correct, 0, kRounds);
    sheet.blank().score(correct, kRounds).bar(correct, kRounds).blank();
    return doc;
}

QStringList rulesLines() {
    return {
        QStringLiteral("Faldino"),
        QString(),
        QStringLiteral("OBJECTIFS:"),
        QStringLiteral("Pré-lecture."),
        QStringLiteral("Guettal."),
        QStringLiteral("Notion de différence."),
        QString(),
        QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
        QStringLiteral("Indiquer la couleur, le dessin ou la lettre différent(e) des autres."),
        QString(),
        QStringLiteral("MENU:"),
        QStringLiteral("Choisir le jeu: des dessins, des couleurs ou des lettres."),
        QStringLiteral("Choisir le niveau: facile ou difficile"),
        QStringLiteral("(pour les lettres: majuscules ou minuscules difficiles)."),
        QStringLiteral("Choisir le temps d'affichage: illimité, ou limité: les objets"),
        QStringLiteral("disparaissent et l'enfant retrouve l'intrus dans la rangée du bas."),
        QString(),
        QStringLiteral("COMMENT FAIRE?"),
        QStringLiteral("Douze objets sont dispersés dans le cadre:"),
        QStringLiteral("onze sont pareils, un seul est différent."),
        QStringLiteral("Cliquer sur l'objet différent, ou sur le même objet dans la rangée du bas."),
        QStringLiteral("Chaque bonne réponse fait avancer la lune dans le ciel;"),
        QStringLiteral("huit bonnes réponses font lever le soleil."),
        QStringLiteral("Cliquer sur l'oreille pour écouter la consigne."),
        QStringLiteral("Si vous utilisez une imprimante (menu Paramétrage du jeu),"),
        QStringLiteral("les résultats s'impriment automatiquement à la fin de la partie."),
    };
}

QStringList aboutLines() {
    return {
        QStringLiteral("Faldino Version 2004 - 32 bits pour Windows"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

QStringList printedRulesLines() {
    // A line of fifty '#' frames the heading and closes the text.
    const QString hashes(50, QLatin1Char('#'));
    QStringList out = {hashes, QStringLiteral("Faldino Version 2004 - 32bits pour Windows"), hashes};
    const QStringList rules = rulesLines();
    out << rules.mid(1);   // the window's title line is the heading above
    out << hashes;
    return out;
}

}  // namespace faldino
