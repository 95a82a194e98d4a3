/*
 * Holds the rules of Tiravent on a grid ten cells wide with rows 0–9, numbered row by row so that
 * a step up or down is ±10 and left or right ±1. The shared settings pick a GameKind; Game::start
 * clears the board, draws a side and lets one builder place the start, arrival, obstacles,
 * drawings or an imposed path in m_path and m_moves. Play goes through arrow for the moving games,
 * cellClicked for coded arrows, or codeEntry then startRun and repeated runTick for the coding
 * games; every route ends in end, which sets m_finished so later input is ignored. Beside the game
 * sit the level mapping for tracking, the pictures and sounds, and the texts of the hand-off,
 * results sheet and rules.
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "random.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <deque>

namespace tiravent {

namespace {
// Converts UTF-8 literals so accented texts and emoji keep their characters.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }
// Enough attempts for any real draw; a scripted source that never lets a game through ends on a fixed
// game rather than drawing for ever.
constexpr int kMaxAttempts = 2000;
// Bounds the redraws of one value that must avoid a list; after it the last draw is kept and the
// caller decides what to do with it.
constexpr int kMaxDraws = 5000;
}  // namespace

// Ten cells per row, so a step up or down moves ten; an unknown direction gives 0, no move.
int offsetOf(int direction) {
    switch (direction) {
    case Up: return -10;
    case Down: return 10;
    case Left: return -1;
    case Right: return 1;
    default: return 0;
    }
}

// Out-of-grid cells count as blocked; cell 39 (row 3, column 9) is blocked only to the right.
bool blockedByEdge(int cell, int direction) {
    if (cell < 0 || cell >= kCells)
        return true;
    const int row = cell / 10, col = cell % 10;
    switch (direction) {
    case Up: return row == 0;
    case Down: return row == 9;
    case Left: return col == 0;
    case Right: return col == 9;
    default: return false;
    }
}

// The edge check keeps wrapping pairs apart: 9 and 10 differ by one, yet Right is blocked at
// column 9, so the result is -1, as for any pair not one step apart.
int directionBetween(int from, int to) {
    if (from < 0 || from >= kCells || to < 0 || to >= kCells)
        return -1;
    for (int d = Up; d <= Right; ++d)
        if (!blockedByEdge(from, d) && from + offsetOf(d) == to)
            return d;
    return -1;
}

QString arrowGlyph(int direction) {
    // The old arrows of the symbol font, as the Unicode arrows they stand for.
    switch (direction) {
    case Up: return S("↑");
    case Down: return S("↓");
    case Left: return S("←");
    case Right: return S("→");
    default: return QString();
    }
}

QString directionSound(int direction) {
    switch (direction) {
    case Up: return QStringLiteral("haut.wav");
    case Down: return QStringLiteral("bas.wav");
    case Left: return QStringLiteral("gauche.wav");
    case Right: return QStringLiteral("droite.wav");
    default: return QString();
    }
}

// ---- Settings ----

Settings& settings() {
    // One Settings for the whole process, returned by reference so the menu and the game read and
    // write the same choices.
    static Settings s;
    return s;
}

void clearChoices(Settings& s) {
    // toCode and freeSize are left as they are; gameKind reads toCode only under activity 2.
    s.activity = s.obstacles = s.kind = s.length = s.coding = kUnset;
}

// Activity 1 is the imposed paths, split by kind then by coding or length; activity 2 is coding,
// split by toCode; any other value, kUnset included, gives free movement.
GameKind gameKind(const Settings& s) {
    switch (s.activity) {
    case 1:
        if (s.kind == 1)
            return s.coding == 1 ? GameKind::CodedArrows : GameKind::CodedDrawings;
        if (s.kind == 2)
            return GameKind::Dictated;
        return s.length == 1 ? GameKind::DrawnLong : GameKind::DrawnShort;
    case 2:
        return s.toCode == 1 ? GameKind::CodeFree : GameKind::CodeImposed;
    default:
        return s.obstacles == 1 ? GameKind::FreeObstacles : GameKind::Free;
    }
}

// ---- Tracking ----

bool levelMissing(const pim::EvalRecord& record) {
    return (record.emptyFields & pim::EvalRecord::Level) != 0 && record.level == 0;
}

int proposedLevel(const pim::EvalRecord& record) {
    // A stored level is cut to its whole part, and a non-finite one counts as 0.
    double level = std::isfinite(record.level) ? std::floor(record.level) : 0;
    const double won = record.successes;
    // One level up when the score is not zero and the successes are an even number from 2 to 20:
    // level 3.7 with 4 successes proposes 4, with 3 successes stays at 3.
    if (record.score != 0 && std::isfinite(won) && won >= 2 && won <= 20 && std::fmod(won, 2.0) == 0)
        level += 1;
    // The result never leaves 1..kMaxLevel, so level 0 with no rise proposes level 1.
    return int(std::clamp(level, 1.0, double(kMaxLevel)));
}

Settings settingsForLevel(int level, Settings current) {
    Settings s = current;
    // Every choice field is cleared first so only the ones this level sets are defined; toCode and
    // freeSize keep the current values where the level does not set them.
    clearChoices(s);
    // Level 6 sets activity 1, kind 1, coding 1, which gameKind reads as CodedArrows; every level
    // past 10 becomes the largest free coding game.
    switch (std::clamp(level, 1, kMaxLevel)) {
    case 1: s.activity = 0; s.obstacles = 0; break;
    case 2: s.activity = 0; s.obstacles = 1; break;
    case 3: s.activity = 1; s.kind = 0; s.length = 0; break;
    case 4: s.activity = 1; s.kind = 0; s.length = 1; break;
    case 5: s.activity = 1; s.kind = 1; s.coding = 0; s.length = 0; break;
    case 6: s.activity = 1; s.kind = 1; s.coding = 1; s.length = 0; break;
    case 7: s.activity = 1; s.kind = 2; s.length = 0; break;
    case 8: s.activity = 2; s.toCode = 0; s.length = 0; break;
    case 9: s.activity = 2; s.toCode = 1; s.freeSize = 0; break;
    case 10: s.activity = 2; s.toCode = 1; s.freeSize = 1; break;
    default: s.activity = 2; s.toCode = 1; s.freeSize = 2; break;
    }
    return s;
}

// ---- Pictures and sounds ----

namespace {
// One emoji per drawing model; drawingPicture(k) paints kDrawingEmoji[k].
const char* const kDrawingEmoji[kModels] = {"🍎", "🐱", "🌳", "🚗", "🌸", "☀️"};

// Shrinks a rectangle by the fraction f of its size on every side: f = 0.1 on a 60-wide cell
// leaves 48.
QRectF inset(const QRectF& r, double f) { return r.adjusted(r.width() * f, r.height() * f, -r.width() * f, -r.height() * f); }
}  // namespace

QString pictureName(Picture p, int drawing) {
    switch (p) {
    case Picture::Empty: return QStringLiteral("vide");
    case Picture::Character: return QStringLiteral("tiravent:perso");
    case Picture::Passed: return QStringLiteral("tiravent:depla");
    case Picture::Arrival: return QStringLiteral("tiravent:arrive");
    case Picture::Obstacle: return QStringLiteral("tiravent:obsta");
    case Picture::Drawing: return drawingPicture(drawing);
    }
    return QStringLiteral("vide");
}

// Out-of-range model numbers are clamped to the first or last model.
QString drawingPicture(int k) { return QStringLiteral("tiravent:passage%1").arg(std::clamp(k, 0, kModels - 1)); }
QString padCentrePicture() { return QStringLiteral("tiravent:centre"); }
QString eraserPicture() { return QStringLiteral("tiravent:gomme"); }

// Registers a painter for each picture name the game uses; the names come from pictureName,
// drawingPicture, padCentrePicture and eraserPicture, so a cell asks for its picture by the same
// name.
void registerPictures() {
    pim::registerPicture(pictureName(Picture::Character), [](QPainter& p, const QRectF& r) {
        pim::drawEmoji(p, S("🧒"), inset(r, 0.06));
    });
    // The mark of a cell passed: small footprints on a pale blue spot, seen on white and on green.
    pim::registerPicture(pictureName(Picture::Passed), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 160, 230));
        p.drawEllipse(inset(r, 0.28));
        p.restore();
        pim::drawEmoji(p, S("👣"), inset(r, 0.22));
    });
    pim::registerPicture(pictureName(Picture::Arrival), [](QPainter& p, const QRectF& r) {
        pim::drawEmoji(p, S("🏁"), inset(r, 0.08));
    });
    // A brick wall, on a white or green cell alike.
    pim::registerPicture(pictureName(Picture::Obstacle), [](QPainter& p, const QRectF& r) {
        pim::drawEmoji(p, S("🧱"), inset(r, 0.04));
    });
    // Each painter captures its own emoji string by value, so it outlives the loop.
    for (int k = 0; k < kModels; ++k) {
        const QString e = S(kDrawingEmoji[k]);
        pim::registerPicture(drawingPicture(k), [e](QPainter& p, const QRectF& r) { pim::drawEmoji(p, e, inset(r, 0.08)); });
    }
    // The centre of the arrow pad says the next direction: a loudspeaker.
    pim::registerPicture(padCentrePicture(), [](QPainter& p, const QRectF& r) { pim::drawEmoji(p, S("🔊"), inset(r, 0.1)); });
    // A school eraser: pink and blue, tilted.
    pim::registerPicture(eraserPicture(), [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Drawing about the centre lets the rotation tilt the eraser in place.
        p.translate(r.center());
        p.rotate(-30);
        const double w = r.width() * 0.8, h = r.height() * 0.36;
        const QRectF body(-w / 2, -h / 2, w, h);
        QPainterPath clip;
        clip.addRoundedRect(body, h * 0.2, h * 0.2);
        // Clipping to the rounded body gives the two colour fills rounded outer corners; clipping
        // is turned off before the outline so the pen is not cut.
        p.setClipPath(clip);
        p.fillRect(QRectF(body.left(), body.top(), w * 0.55, h), QColor(240, 110, 150));
        p.fillRect(QRectF(body.left() + w * 0.55, body.top(), w * 0.45, h), QColor(60, 110, 220));
        p.setClipping(false);
        // The outline widens with the cell, never thinner than one pixel.
        p.setPen(QPen(QColor(40, 40, 40), std::max(1.0, r.width() / 40)));
        p.setBrush(Qt::NoBrush);
        p.drawPath(clip);
        p.restore();
    });
}

// Short and long drawn paths share one instruction.
QString instructionSound(GameKind kind) {
    switch (kind) {
    case GameKind::Free: return QStringLiteral("tira1.wav");
    case GameKind::FreeObstacles: return QStringLiteral("tira2.wav");
    case GameKind::DrawnShort:
    case GameKind::DrawnLong: return QStringLiteral("tira3.wav");
    case GameKind::CodedDrawings: return QStringLiteral("tira4.wav");
    case GameKind::CodedArrows: return QStringLiteral("tira52.wav");
    case GameKind::Dictated: return QStringLiteral("tira5.wav");
    case GameKind::CodeImposed: return QStringLiteral("tira6.wav");
    case GameKind::CodeFree: return QStringLiteral("tira7.wav");
    }
    return QString();
}

QStringList allSounds() {
    QStringList out;
    // Eight instruction files then the four direction words: twelve names, the same as
    // instructionSound and directionSound give.
    for (const char* s : {"tira1", "tira2", "tira3", "tira4", "tira52", "tira5", "tira6", "tira7"})
        out << QString::fromLatin1(s) + QStringLiteral(".wav");
    for (int d = Up; d <= Right; ++d)
        out << directionSound(d);
    return out;
}

QColor groundColour(Ground g) {
    switch (g) {
    case Ground::LightGreen: return QColor(128, 255, 128);
    case Ground::Red: return QColor(255, 0, 0);
    case Ground::White: break;
    }
    return Qt::white;
}

QColor labelColour(LabelColour c) {
    switch (c) {
    case LabelColour::Red: return QColor(255, 0, 0);
    case LabelColour::LightGreen: return QColor(128, 255, 128);
    case LabelColour::Grey: return QColor(192, 192, 192);
    case LabelColour::Blue: return QColor(0, 0, 255);
    case LabelColour::White: break;
    }
    return Qt::white;
}

QString bravoText() { return QStringLiteral("BRAVO"); }
QString lostText() { return QStringLiteral("PERDU !"); }
QString tooLongText() { return QStringLiteral("TROP LONG ! Tu peux gagner plus rapidement"); }

// ---- Paths ----

namespace {
// Counts how many of the first count cells touch candidate by side or corner: index distance 1, 9,
// 10 or 11 in the ten-wide grid.
int touching(const std::vector<int>& cells, size_t count, int candidate) {
    int n = 0;
    for (size_t j = 0; j < count && j < cells.size(); ++j) {
        const int d = std::abs(candidate - cells[j]);
        n += d == 1 || d == 9 || d == 10 || d == 11;
    }
    return n;
}

bool onRing(int cell) {
    const int row = cell / 10, col = cell % 10;
    return row == 0 || row == 9 || col == 0 || col == 9;
}

// The direction of each move of a path, moves[0] unused.
std::vector<int> movesOf(const std::vector<int>& path) {
    std::vector<int> m(path.size(), -1);
    for (size_t i = 1; i < path.size(); ++i)
        m[i] = directionBetween(path[i - 1], path[i]);
    return m;
}

// A cell of the rows given by the side's area: Int(30 × Rnd) + base.
int areaCell(int base) { return pim::RndInt(30) + base; }

// True when the arrival can be reached from the start around the obstacles.
bool wayThrough(int from, int to, const std::vector<int>& obstacles) {
    // Obstacles start as seen so the breadth-first search never enters them; an arrival that is
    // itself an obstacle is never reached unless it is the start.
    std::array<bool, kCells> seen{};
    for (int o : obstacles)
        if (o >= 0 && o < kCells)
            seen[size_t(o)] = true;
    std::deque<int> queue{from};
    seen[size_t(from)] = true;
    // Breadth-first over the four moves; returns as soon as the arrival comes out of the queue.
    while (!queue.empty()) {
        const int c = queue.front();
        queue.pop_front();
        if (c == to)
            return true;
        for (int d = Up; d <= Right; ++d) {
            if (blockedByEdge(c, d))
                continue;
            const int n = c + offsetOf(d);
            if (!seen[size_t(n)]) {
                seen[size_t(n)] = true;
                queue.push_back(n);
            }
        }
    }
    return false;
}
}  // namespace

// A path keeps the rules when it has a move and each later cell is in the grid, one step from the
// cell before, never the start, never the cell two back, off the outer ring and touching at most
// two earlier cells; the cell just left always touches, so at most one other may. The start may
// lie on the ring.
bool pathFollowsRules(const std::vector<int>& path) {
    if (path.size() < 2)
        return false;
    for (size_t i = 1; i < path.size(); ++i) {
        const int c = path[i];
        if (c < 0 || c >= kCells || directionBetween(path[i - 1], c) < 0 || c == path[0])
            return false;
        if (i >= 2 && c == path[i - 2])
            return false;
        if (onRing(c))
            return false;
        if (touching(path, i, c) > 2)
            return false;
    }
    return true;
}

std::vector<int> fallbackPath(int side, int length) {
    // A path of the rules from column 2 of the top row; mirrored for the bottom row.
    static const std::vector<int> top = {2, 12, 13, 14, 15, 16, 26, 36, 46, 45, 44, 54,
                                         64, 74, 75, 76, 77, 67, 57, 58, 48, 38};
    // length is clamped to 1..kLongPath and length+1 cells are copied, the start included.
    std::vector<int> out(top.begin(), top.begin() + std::clamp(length, 1, kLongPath) + 1);
    if (side == 1)
        for (int& c : out)
            c = 10 * (9 - c / 10) + c % 10;
    return out;
}

// ---- A game ----

void Game::clear() {
    // Resets the per-game state without touching the side, start, arrival, kind or settings;
    // m_path and m_moves are refilled with kLongPath+1 entries of -1, the room buildImposed writes
    // into.
    m_step = 1;
    m_errors = 0;
    m_traceCount = 0;
    m_refused = false;
    m_finished = false;
    m_abandoned = false;
    m_running = false;
    m_runLimit = m_runEntry = m_matches = 0;
    m_reached = 0;
    m_endText.clear();
    m_path.assign(kLongPath + 1, -1);
    m_moves.assign(kLongPath + 1, -1);
    m_obstacles.clear();
    m_code.assign(kTraceLabels, -1);
    m_cells.fill(CellLook{});
    m_trace.fill(ArrowLabel{});
    m_codeLabels.fill(ArrowLabel{-1, false, LabelColour::Blue});
    m_models.fill(Model{});
    m_deal.fill(0);
}

void Game::start(const Settings& s) {
    m_settings = s;
    m_kind = gameKind(s);
    m_regenerations = 0;
    // Reseeds the shared source, so each game draws anew.
    pim::Randomize();
    // clear must come before the builders, which write into the arrays it sizes.
    clear();
    // The side decides which rows hold the start and which the arrival.
    m_side = pim::RndInt(2);
    switch (m_kind) {
    case GameKind::Free: buildFree(false); break;
    case GameKind::FreeObstacles: buildFree(true); break;
    case GameKind::DrawnShort: buildImposed(kShortPath, true); break;
    case GameKind::DrawnLong: buildImposed(kLongPath, true); break;
    case GameKind::Dictated: buildImposed(kShortPath, false); break;
    case GameKind::CodeImposed: buildImposed(kShortPath, true); break;
    case GameKind::CodedArrows:
        buildImposed(kShortPath, false);
        // In coded arrows each code label shows the move of the same step, already visible in
        // blue.
        for (int i = 1; i <= kShortPath; ++i)
            m_codeLabels[size_t(i - 1)] = {m_moves[size_t(i)], true, LabelColour::Blue};
        break;
    case GameKind::CodedDrawings: buildDrawings(); break;
    case GameKind::CodeFree: buildCodeFree(); break;
    }
    // The character is placed after building so it covers whatever the builder put on the start.
    m_current = m_previous = m_start;
    setCell(m_start, Picture::Character);
}

void Game::setCell(int cell, Picture p, int drawing) {
    if (cell < 0 || cell >= kCells)
        return;
    m_cells[size_t(cell)].picture = p;
    m_cells[size_t(cell)].drawing = drawing;
}

int Game::drawArrival(const std::vector<int>& avoid) {
    // Side 0 starts near the top, so its arrival falls in rows 7–9 and side 1's in rows 0–2; after
    // kMaxDraws the last draw is returned even if it is in avoid, which buildFree checks.
    const int base = m_side == 0 ? 70 : 0;
    int a = areaCell(base);
    for (int n = 0; n < kMaxDraws && std::find(avoid.begin(), avoid.end(), a) != avoid.end(); ++n)
        a = areaCell(base);
    return a;
}

void Game::buildFree(bool withObstacles) {
    // Each attempt redraws obstacles, start and arrival; attempt kMaxAttempts draws no obstacles,
    // and if that one still clashes fixed cells end the loop.
    for (int attempt = 0;; ++attempt) {
        m_obstacles.clear();
        if (withObstacles && attempt < kMaxAttempts) {
            while (int(m_obstacles.size()) < kObstacles) {
                int o = pim::RndInt(kCells);
                for (int n = 0; n < kMaxDraws && std::find(m_obstacles.begin(), m_obstacles.end(), o) != m_obstacles.end(); ++n)
                    o = pim::RndInt(kCells);
                if (std::find(m_obstacles.begin(), m_obstacles.end(), o) != m_obstacles.end())
                    break;   // a source that repeats itself: no more obstacles
                m_obstacles.push_back(o);
            }
        }
        // The start lies in rows 0–2 for side 0 and rows 7–9 for side 1, redrawn while it falls on
        // an obstacle.
        m_start = 70 * m_side + pim::RndInt(30);
        for (int n = 0; n < kMaxDraws && std::find(m_obstacles.begin(), m_obstacles.end(), m_start) != m_obstacles.end(); ++n)
            m_start = 70 * m_side + pim::RndInt(30);
        std::vector<int> avoid = m_obstacles;
        avoid.push_back(m_start);
        m_arrival = drawArrival(avoid);
        const bool clash = std::find(avoid.begin(), avoid.end(), m_arrival) != avoid.end();
        // The obstacles always leave a way from the start to the arrival: drawn again otherwise.
        if (!clash && (m_obstacles.empty() || wayThrough(m_start, m_arrival, m_obstacles)))
            break;
        if (attempt >= kMaxAttempts) {
            m_obstacles.clear();
            // Fixed cells: side 0 starts at 2 and arrives at 77, side 1 starts at 72 and arrives
            // at 7.
            m_start = 70 * m_side + 2;
            m_arrival = (m_side == 0 ? 70 : 0) + 7;
            break;
        }
    }
    for (int o : m_obstacles)
        setCell(o, Picture::Obstacle);
    setCell(m_arrival, Picture::Arrival);
    m_cells[size_t(m_arrival)].ground = Ground::LightGreen;
}

bool Game::tryImposed(int length) {
    // The start is in columns 2–6 of row 0 for side 0 or of row 9 for side 1.
    m_start = 90 * m_side + 2 + pim::RndInt(5);
    std::vector<int> path{m_start};
    // retries counts crowded candidates over the whole path, so kRetryLimit bounds the attempt as
    // a whole, while draws bounds each single move.
    int retries = 0;
    for (int i = 1; i <= length; ++i) {
        int draws = 0;
        for (;;) {
            if (++draws > kMaxDraws)
                return false;
            // The first move always leaves the start's edge row: down from row 0, up from row 9.
            const int dir = i == 1 ? (m_side == 0 ? Down : Up) : pim::RndInt(4);
            const int cand = path[size_t(i - 1)] + offsetOf(dir);
            if (cand == m_start || cand < 0 || cand >= kCells)
                continue;
            // The first move has no cell before the start to go back to.
            if (i >= 2 && cand == path[size_t(i - 2)])
                continue;
            const int row = cand / 10, col = cand % 10;
            // A step into the outer row or column it moves toward is refused; with the start in
            // columns 2–6 and the first move leaving the edge row, every later cell stays in rows
            // and columns 1–8.
            if ((dir == Up && row == 0) || (dir == Down && row == 9) || (dir == Left && col == 0) ||
                (dir == Right && col == 9))
                continue;
            // touching counts the cell just left too, so above 2 means the candidate touches two
            // other cells already on the path.
            if (touching(path, size_t(i), cand) > 2) {
                if (++retries > kRetryLimit)
                    return false;
                continue;
            }
            path.push_back(cand);
            break;
        }
    }
    // Only a finished path is copied, into m_path from index 0.
    std::copy(path.begin(), path.end(), m_path.begin());
    return true;
}

void Game::buildImposed(int length, bool draw) {
    bool built = false;
    // A path that cannot be completed is thrown away and the game built again: a new side, a new start.
    for (int attempt = 0; attempt < kMaxAttempts && !built; ++attempt) {
        if (attempt > 0) {
            // Later attempts reseed, clear the board and draw a new side before trying again.
            ++m_regenerations;
            pim::Randomize();
            clear();
            m_side = pim::RndInt(2);
        }
        built = tryImposed(length);
    }
    // After kMaxAttempts failures the fixed path of fallbackPath is used on the current side.
    if (!built) {
        clear();
        const std::vector<int> fixed = fallbackPath(m_side, length);
        std::copy(fixed.begin(), fixed.end(), m_path.begin());
        m_start = fixed.front();
    }
    // m_moves[i] is the direction from cell i-1 to cell i, which expectedDirection reads at
    // m_step.
    const std::vector<int> used(m_path.begin(), m_path.begin() + length + 1);
    const std::vector<int> m = movesOf(used);
    std::copy(m.begin(), m.end(), m_moves.begin());
    m_arrival = m_path[size_t(length)];
    // A drawn path colours its cells green from the start up to the one before the arrival; a
    // dictated or coded path stays white.
    if (draw)
        for (int i = 0; i < length; ++i)
            m_cells[size_t(m_path[size_t(i)])].ground = Ground::LightGreen;
    setCell(m_arrival, Picture::Arrival);
    m_cells[size_t(m_arrival)].ground = Ground::LightGreen;
    // Only the cells of this path count: the rest of the table is no path.
    for (size_t i = size_t(length) + 1; i < m_path.size(); ++i)
        m_path[i] = -1;
}

void Game::buildDrawings() {
    m_start = 70 * m_side + pim::RndInt(30);
    std::vector<int> waypoints;
    // kModels distinct waypoints in rows 3–6 (cells 30–69), between the start rows and the arrival
    // rows.
    while (waypoints.size() < size_t(kModels)) {
        int c = pim::RndInt(40) + 30;
        for (int n = 0; n < kMaxDraws && std::find(waypoints.begin(), waypoints.end(), c) != waypoints.end(); ++n)
            c = pim::RndInt(40) + 30;
        while (std::find(waypoints.begin(), waypoints.end(), c) != waypoints.end())
            c = 30 + (c - 29) % 40;   // a source that repeats itself: the next free cell
        waypoints.push_back(c);
    }
    std::vector<int> deal;
    // deal is a shuffle of the model numbers: deal[k] says which drawing stands on waypoint k.
    while (deal.size() < size_t(kModels)) {
        int d = pim::RndInt(kModels);
        for (int n = 0; n < kMaxDraws && std::find(deal.begin(), deal.end(), d) != deal.end(); ++n)
            d = pim::RndInt(kModels);
        while (std::find(deal.begin(), deal.end(), d) != deal.end())
            d = (d + 1) % kModels;
        deal.push_back(d);
    }
    for (int k = 0; k < kModels; ++k) {
        m_deal[size_t(k)] = deal[size_t(k)];
        m_models[size_t(k)] = {deal[size_t(k)], true, false};
        // Waypoint k sits in m_path[k + 1] and must be reached k-th; arrow clears its slot once
        // reached.
        m_path[size_t(k + 1)] = waypoints[size_t(k)];
        setCell(waypoints[size_t(k)], Picture::Drawing, deal[size_t(k)]);
    }
    m_path[0] = m_start;
    std::vector<int> avoid = waypoints;
    avoid.push_back(m_start);
    m_arrival = drawArrival(avoid);
    setCell(m_arrival, Picture::Arrival);
    m_cells[size_t(m_arrival)].ground = Ground::LightGreen;
}

void Game::buildCodeFree() {
    // freeSize picks the distance: 0 uses rows 4 and 6 with columns 2–6, 1 rows 3 and 7 with
    // columns 2–7, 2 rows 1 and 8 with columns 2–8; r decides which row holds the start.
    static constexpr int rows[3][2] = {{4, 6}, {3, 7}, {1, 8}};
    static constexpr int spread[3] = {5, 6, 7};
    const int size = std::clamp(m_settings.freeSize, 0, 2);
    const int r = pim::RndInt(2);
    const int startRow = rows[size][r == 0 ? 0 : 1], arrivalRow = rows[size][r == 0 ? 1 : 0];
    m_start = 10 * startRow + 2 + pim::RndInt(spread[size]);
    m_arrival = 10 * arrivalRow + 2 + pim::RndInt(spread[size]);
    for (int n = 0; n < kMaxDraws && m_arrival == m_start; ++n)
        m_arrival = 10 * arrivalRow + 2 + pim::RndInt(spread[size]);
    // One slot for the start plus one per code entry, which codeEntry fills as the code is typed.
    m_path.assign(kTraceLabels + 2, -1);
    m_path[0] = m_start;
    setCell(m_arrival, Picture::Arrival);
    m_cells[size_t(m_arrival)].ground = Ground::LightGreen;
}

// The coding games do not count errors; the results sheet prints the error count only for the
// others.
bool Game::countsErrors() const { return m_kind != GameKind::CodeImposed && m_kind != GameKind::CodeFree; }

int Game::expectedDirection() const {
    if (m_kind != GameKind::DrawnShort && m_kind != GameKind::DrawnLong && m_kind != GameKind::Dictated)
        return -1;
    // m_moves[m_step] is the move that reaches path cell m_step: on step 1, the move off the
    // start.
    if (m_step < 1 || m_step >= int(m_moves.size()))
        return -1;
    return m_moves[size_t(m_step)];
}

void Game::moveCharacter(int from, int to) {
    if (from == to)
        return;
    // The cell left keeps footprints, so the way walked stays on the board.
    setCell(from, Picture::Passed);
    setCell(to, Picture::Character);
}

// Returns Ended so each caller can hand its result straight back.
Game::Result Game::end(const QString& text, bool abandoned) {
    m_finished = true;
    m_abandoned = abandoned;
    m_running = false;
    m_endText = text;
    return Result::Ended;
}

void Game::abandon() {
    if (m_finished)
        return;
    end(QString(), true);
}

Game::Result Game::pushTrace(int direction) {
    // A label is shown only while one is left; a negative direction, from a click that is not one
    // step away, shows the label without changing its arrow.
    if (m_traceCount >= 0 && m_traceCount < kTraceLabels) {
        ArrowLabel& l = m_trace[size_t(m_traceCount)];
        if (direction >= 0)
            l.direction = direction;
        l.visible = true;
    }
    m_traceCount += 1;
    // The entry that uses the last label ends the game as too long, counted as an abandon.
    if (m_traceCount > kTraceLabels - 1)
        return end(tooLongText(), true);
    return Result::Moved;
}

Game::Result Game::error() {
    m_refused = true;
    m_errors += 1;
    // The last trace label turns red; past the last label there is none to colour.
    const int last = m_traceCount - 1;
    // The red goes on the label of the move just refused; with no label shown yet nothing turns
    // red.
    if (last >= 0 && last < kTraceLabels)
        m_trace[size_t(last)].colour = LabelColour::Red;
    // Reaching kMaxErrors loses the game without marking it abandoned.
    if (m_errors >= kMaxErrors)
        return end(lostText());
    return Result::Refused;
}

Game::Result Game::arrow(int direction) {
    // Input is ignored while a code run plays, after the end, or for a value outside the four
    // directions.
    if (m_finished || m_running || direction < Up || direction > Right)
        return Result::Ignored;
    if (m_kind == GameKind::CodeImposed || m_kind == GameKind::CodeFree)
        return codeEntry(direction);
    if (m_kind == GameKind::CodedArrows)
        return Result::Ignored;   // this game answers by cells
    m_refused = false;
    if (m_kind == GameKind::CodedDrawings) {
        // Coded drawings count moves but show no trace label, so they never end as too long.
        m_traceCount += 1;   // no label, no limit
    } else if (pushTrace(direction) == Result::Ended) {
        return Result::Ended;
    }
    m_previous = m_current;
    const int target = m_current + offsetOf(direction);
    switch (m_kind) {
    case GameKind::Free:
    case GameKind::FreeObstacles:
        if (blockedByEdge(m_current, direction))
            return error();
        // Bumping into an obstacle turns its ground red and refuses the move; the character stays.
        if (std::find(m_obstacles.begin(), m_obstacles.end(), target) != m_obstacles.end()) {
            m_cells[size_t(target)].ground = Ground::Red;
            return error();
        }
        break;
    case GameKind::CodedDrawings: {
        if (blockedByEdge(m_current, direction))
            return error();
        // The arrival is closed until every drawing has been reached.
        if (target == m_arrival && m_reached < kModels)
            return error();
        const auto it = std::find(m_path.begin() + 1, m_path.begin() + 1 + kModels, target);
        if (it != m_path.begin() + 1 + kModels) {
            const int k = int(it - m_path.begin()) - 1;
            // Drawings must be reached in order: with m_reached 0, stepping onto the waypoint of
            // model 2 is refused.
            if (k != m_reached)
                return error();
            // Clearing the slot makes a later pass over the same cell a plain move.
            m_path[size_t(k + 1)] = -1;
            m_models[size_t(k)].reached = true;
            m_reached += 1;
        }
        break;
    }
    default:   // drawn and dictated paths
        // Drawn and dictated paths accept only the next cell of the path; the -1 entries past the
        // arrival never match.
        if (blockedByEdge(m_current, direction) || m_step >= int(m_path.size()) || target != m_path[size_t(m_step)])
            return error();
        m_step += 1;
        break;
    }
    m_current = target;
    moveCharacter(m_previous, m_current);
    if (m_current == m_arrival)
        return end(bravoText());
    return Result::Moved;
}

Game::Result Game::codeEntry(int direction) {
    // Code entries only record; nothing moves until startRun. The imposed code fills up to
    // kCodeLabels blue code labels, then beeps.
    if (m_kind == GameKind::CodeImposed) {
        if (m_step > kCodeLabels)
            return Result::Beep;
        m_code[size_t(m_step - 1)] = direction;
        m_codeLabels[size_t(m_step - 1)] = {direction, true, LabelColour::Blue};
        m_step += 1;
        return Result::Moved;
    }
    // The free code uses the trace labels, up to kTraceLabels entries, then beeps.
    if (m_step > kTraceLabels)
        return Result::Beep;
    m_code[size_t(m_step - 1)] = direction;
    m_trace[size_t(m_step - 1)] = {direction, true, LabelColour::White};
    // m_path grows by the cell each entry would reach, worked out by offset alone; edges are
    // judged only when the run plays the code.
    m_path[size_t(m_step)] = m_path[size_t(m_step - 1)] + offsetOf(direction);
    m_step += 1;
    return Result::Moved;
}

Game::Result Game::cellClicked(int cell) {
    if (m_kind != GameKind::CodedArrows || m_finished || cell < 0 || cell >= kCells)
        return Result::Ignored;
    m_refused = false;
    // The cell the character stands on: the start on step 1, otherwise the path cell of the last
    // step.
    const int reference = m_step == 1 ? m_start : m_path[size_t(m_step - 1)];
    // The trace shows the direction from that cell to the click; a click too far keeps the label's
    // arrow unchanged.
    if (pushTrace(directionBetween(reference, cell)) == Result::Ended)
        return Result::Ended;
    // Any cell but the next path cell is refused and counts as an error.
    if (m_step > kShortPath || cell != m_path[size_t(m_step)])
        return error();
    m_previous = reference;
    m_current = cell;
    moveCharacter(reference, cell);
    // The code label of the step just done turns grey.
    m_codeLabels[size_t(m_step - 1)].colour = LabelColour::Grey;
    m_step += 1;
    if (cell == m_arrival)
        return end(bravoText());
    return Result::Moved;
}

void Game::erase() {
    if ((m_kind != GameKind::CodeImposed && m_kind != GameKind::CodeFree) || m_running || m_finished)
        return;
    // Erasing wipes the typed code, every label and the error count, and starts again at step 1;
    // the free code's path goes back to the start alone.
    m_code.assign(kTraceLabels, -1);
    m_trace.fill(ArrowLabel{});
    m_codeLabels.fill(ArrowLabel{-1, false, LabelColour::Blue});
    if (m_kind == GameKind::CodeFree) {
        m_path.assign(kTraceLabels + 2, -1);
        m_path[0] = m_start;
    }
    m_refused = false;
    m_errors = 0;
    m_traceCount = 0;
    m_step = 1;
}

bool Game::startRun() {
    if ((m_kind != GameKind::CodeImposed && m_kind != GameKind::CodeFree) || m_running || m_finished)
        return false;
    // The run plays entries 0 to m_runLimit. For the imposed code that is every code label; for
    // the free code with three entries m_step is 4, so, when kTraceLabels allows, five ticks run
    // and the last two, holding -1, move nothing.
    m_runLimit = m_kind == GameKind::CodeImposed ? kCodeLabels - 1 : std::min(m_step, kTraceLabels - 1);
    m_runEntry = 0;
    m_matches = 0;
    // The run always replays from the start cell.
    m_current = m_start;
    m_running = true;
    return true;
}

Game::Result Game::runTick() {
    if (!m_running || m_finished)
        return Result::Ignored;
    const bool imposed = m_kind == GameKind::CodeImposed;
    const int from = m_current;
    // Each tick lights the label of the entry it plays in light green.
    if (imposed && m_runEntry < kCodeLabels)
        m_codeLabels[size_t(m_runEntry)].colour = LabelColour::LightGreen;
    if (!imposed && m_runEntry < kTraceLabels)
        m_trace[size_t(m_runEntry)].colour = LabelColour::LightGreen;
    // Entries never typed hold -1 and move nothing.
    const int entry = m_runEntry < kTraceLabels ? m_code[size_t(m_runEntry)] : -1;
    if (entry >= 0) {
        // A move off the grid loses at once.
        if (blockedByEdge(from, entry))
            return end(lostText());
        m_current = from + offsetOf(entry);
        moveCharacter(from, m_current);
    }
    // The imposed code scores a match when the position after entry n equals path cell n + 1.
    if (imposed && m_runEntry + 1 <= kShortPath && m_current == m_path[size_t(m_runEntry + 1)])
        m_matches += 1;
    m_runEntry += 1;
    if (m_runEntry <= m_runLimit)
        return Result::Moved;
    // The imposed code wins only when all kShortPath steps matched and the run ended on the
    // arrival; the free code needs only the arrival.
    const bool won = imposed ? (m_matches == kShortPath && m_current == m_arrival) : m_current == m_arrival;
    return end(won ? bravoText() : lostText());
}

// ---- After a game ----

ActivityTexts activityTexts(GameKind kind) {
    // Kinds that share a competence share its text: the drawn paths differ only in their last
    // text, the two coded games share all three, and the coding games differ only in the free or
    // imposed word.
    const QString join = S("Rejoins un point donné sur un quadrillage. Utilise les flèches de direction.");
    const QString decode = S("Décoder un parcours imposé.");
    switch (kind) {
    case GameKind::Free:
        return {S("Se situer et se repérer dans l'espace"), S("Déplacement libre sans obstacles"), join};
    case GameKind::FreeObstacles:
        return {S("Se situer et se repérer dans l'espace"), S("Déplacement libre avec obstacles"), join};
    case GameKind::DrawnShort: return {decode, join, S("Petit parcours tracé")};
    case GameKind::DrawnLong: return {decode, join, S("Grand parcours tracé")};
    case GameKind::CodedDrawings:
    case GameKind::CodedArrows:
        return {decode, S("Décoder un parcours fléché"), S("Suis le chemin indiqué par les flèches.")};
    case GameKind::Dictated: return {S("Suivre un parcours dicté."), join, QString()};
    case GameKind::CodeImposed:
    case GameKind::CodeFree:
        return {S("Coder un parcours / Emettre et vérifier des hypothèses"),
                kind == GameKind::CodeFree ? S("Parcours libre.") : S("Parcours imposé."),
                S("Code ton parcours. Appuie sur OK pour le faire exécuter.")};
    }
    return {};
}

pim::HandOff handOff(GameKind kind) {
    // The three texts fill the hand-off's objective, task and level in that order.
    const ActivityTexts t = activityTexts(kind);
    pim::HandOff h;
    h.subject = S("Mathématiques: ");
    h.game = S("Déplacements");
    h.objective = t.competence;
    h.task = t.description;
    h.level = t.instruction;
    return h;
}

pim::PrintDocument resultsSheet(const SheetData& d) {
    const ActivityTexts t = activityTexts(d.kind);
    pim::PrintDocument doc(QStringLiteral("Tiravent"));
    // The sheet is set in the shared results-sheet font at 12 points; the name starts at column 1
    // and the date at column 29.
    doc.setFont(QString::fromLatin1(pim::ResultsSheet::kFont), 12);
    doc.line();
    doc.segments({pim::PrintSegment{1, d.pupil.name}, pim::PrintSegment{29, d.pupil.date(QStringLiteral("dd/MM/yyyy"))}});
    pim::ResultsSheet sheet(doc);
    sheet.blank()
        .line(S("Mathématiques: Déplacements"))
        .blank(2)
        .line(S("Compétences visées :"))
        .line(t.competence)
        .line(t.description)
        .line(S("Consigne :"))
        .line(t.instruction)
        .line(S("   Tu as droit à 5 erreurs"))
        .tracking(d.pupil)
        .blank(2);
    if (d.countsErrors)
        sheet.line(QStringLiteral("tu as fait %1 %2").arg(d.errors).arg(d.errors < 2 ? S("erreur.") : S("erreurs.")));
    sheet.blank().line(S("tu as perdu ! "));
    return doc;
}

QStringList objectives() {
    // The competences of the rules text; rulesLines inserts them as they are.
    return {S("Se situer et se repérer dans l'espace"), S("Coder / décoder un déplacement"),
            S("Résoudre un problème par anticipation"), S("Emettre des hypothèses et les vérifier"),
            S("Concepts de base étudiés : Haut, Bas, Droite, Gauche")};
}

QStringList progressionLines() {
    return {
        S("PROGRESSION sur 11 niveaux (changement de niveau après 2 réussites)"),
        S("Niveau 1 = Parcours libre sans obstacle / Niveau 2 : Parcours libre avec obstacles"),
        S("Niveau 3 = Suivre un petit parcours imposé / Niveau 4 = Suivre un grand parcours imposé"),
        S("Niveau 5 = Décoder un parcours (codé avec des dessins) "),
        S("Niveau 6 = Décoder un parcours (codé par un fléchage)"),
        S("Niveau 7 = Parcours dicté"),
        S("Niveau 8 = Coder un parcours imposé / Niveau 9 = Coder un petit parcours libre"),
        S("Niveau 10 = Coder un parcours moyen libre / Niveau 11 = Coder un grand parcours libre"),
    };
}

QStringList rulesLines() {
    QStringList l = {S("Pimelo : TIRAVENT Version 4.0"), QString(), S("Compétences visées :")};
    l << objectives();
    l << QString() << S("Les différents paramètres :") << S("Vous pouvez choisir:")
      << S("      1 / Dans le menu PARAMETRER LE JEU :")
      << S("- imprimer automatiquement un rapport en fin d'exercice") << S("- Activer les sons")
      << S("      2 / Dans l'écran menu, le type d'activité :") << S("- Déplacement libre avec ou sans obstacle")
      << S("- Déplacement imposé (parcours tracé, codé (décoder un parcours) ou dicté)")
      << S("- Coder un parcours (libre ou imposé)") << QString() << S("Comment faire ?")
      << S("Pour toutes les activités (sauf décodage de parcours), utiliser les flèches directionnelles")
      << S("sinon cliquer sur la case voulue (activité de décodage)") << S("Vous avez droit à 5 erreurs.");
    return l;
}

QString versionText() { return QStringLiteral("Version 2004 - 32bits"); }

QStringList aboutLines() {
    return {S("TIRAVENT ") + versionText(), QString(), S("Atelier des déplacements sur un quadrillage"), QString(),
            S("Pimelo — logiciels éducatifs pour l'école maternelle"), S("et le début de l'école élémentaire")};
}

}  // namespace tiravent
