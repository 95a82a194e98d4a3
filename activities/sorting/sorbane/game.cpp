/*
 * Keeps the workshop's shared state and the rules of its three games, with no widgets. The single
 * Workshop from workshop() holds the menu's choices and the running series. beginSeriesGame is
 * called before each game and endSeriesGame after it. Between those calls a SortGame, OrderGame or
 * ClosedGame is started and fed picks, drops or placements until its over() holds. Each game's
 * start resets the whole object with *this = {}, so one object can be reused game after game, and
 * the hand-off and sheet builders turn the results into pim documents.
 */
#include "game.h"

#include "random.h"

#include <algorithm>

namespace sorbane {

// A function-local static, created on the first call and shared by every caller, so every window
// reads and writes the same choices and series counters.
Workshop& workshop() {
    static Workshop w;
    return w;
}

void beginSeriesGame(Workshop& w) {
    // A gameNumber of 0 or less marks the start of a series, and only then are the mode and length
    // fixed. A mode change in the menu bar during a series therefore leaves that series as it was.
    // Evaluation gives 5 games, learning 2.
    if (w.gameNumber <= 0) {
        w.gameNumber = 0;
        w.gamesWon = 0;
        w.seriesMode = w.workMode;
        w.seriesLength = w.seriesMode == 1 ? 5 : 2;
    }
    ++w.gameNumber;
    // Evaluation ignores the chosen level: game n uses evaluationSetBase(n), so games 1 to 5 play
    // sets 0, 30, 10, 20 and 20.
    if (w.seriesMode == 1) {
        w.setBase = evaluationSetBase(w.gameNumber);
        w.setText = QStringLiteral(" en mode évaluation.");
    }
}

// Any game number outside 1 to 3, including 0 or a negative one, gives 20.
int evaluationSetBase(int gameNumber) {
    switch (gameNumber) {
    case 1: return 0;
    case 2: return 30;
    case 3: return 10;
    default: return 20;
    }
}

// Sort and any unknown activity value fall to the sorting title.
QString activityTitle(int activity) {
    switch (activity) {
    case Classify: return QStringLiteral("Classer des objets");
    case Order: return QStringLiteral("Ordonner des objets");
    default: return QStringLiteral("Trier des objets");
    }
}

// Only 10, 20 and 30 have their own text; 0 and any other value give the drawings text.
QString setText(int setBase) {
    switch (setBase) {
    case 10: return QStringLiteral(" avec des mosaïques.");
    case 20: return QStringLiteral(" avec des formes et des couleurs.");
    case 30: return QStringLiteral(" avec des ronds et des carrés.");
    default: return QStringLiteral(" avec des dessins.");
    }
}

void SortGame::start(bool twoBoxes, int setBase) {
    *this = SortGame{};
    m_twoBoxes = twoBoxes;
    // setBase is rounded down to its set of ten when it lies in 0 to 30, and becomes 0 otherwise:
    // 27 gives 20, while 35 or -5 give 0. With base 20 and s drawn as 3, every cell is 23 plus its
    // own RndInt(4), so all the cells draw from a short run of pictures starting at base + s.
    const int base = (setBase >= 0 && setBase <= 30) ? setBase - setBase % 10 : 0;
    const int s = pim::RndInt(7);
    for (int& c : m_cells)
        c = base + s + pim::RndInt(4);
    // Only from this phase on do picks count; drops stay ignored until the models are chosen.
    m_phase = Phase::Models;
}

SortGame::Pick SortGame::pick(int cell) {
    if (m_phase != Phase::Models || cell < 0 || cell >= kCellCount)
        return Pick::Ignored;
    const int picture = m_cells[size_t(cell)];
    // With one box, the first valid click gives the model and counting starts at once.
    if (!m_twoBoxes) {
        m_models[0] = picture;
        m_modelCount = 1;
        startCount();
        return Pick::Ready;
    }
    // With two boxes, the first click only records its cell and picture. The second click must be
    // on another cell holding another picture, so the two models always differ and no cell matches
    // both.
    if (m_modelCount == 0) {
        m_modelCell = cell;
        m_models[0] = picture;
        m_modelCount = 1;
        return Pick::FirstModel;
    }
    if (cell == m_modelCell)
        return Pick::Ignored;   // the first model's own cell again
    if (picture == m_models[0])
        return Pick::Same;   // model 2 stays to be chosen
    m_models[1] = picture;
    m_modelCount = 2;
    startCount();
    return Pick::Ready;
}

void SortGame::startCount() {
    // Counts the cells that match any model into m_total; since the models differ, no cell is
    // counted twice. The model came from a cell, so m_total is at least 1 and a win needs at least
    // one drop.
    m_found = m_errors = m_total = 0;
    for (int c : m_cells)
        for (int k = 0; k < m_modelCount; ++k)
            if (c == m_models[size_t(k)])
                ++m_total;
    // The allowed errors grow with the work: 11 matching cells give 1 + 11/3 = 4, and the game
    // ends on the fourth error.
    m_allowed = 1 + m_total / 3;
    m_phase = Phase::Placing;
}

SortGame::Drop SortGame::drop(int cell, int box) {
    // A cell already placed, or a drop outside the placing phase, changes nothing.
    if (m_phase != Phase::Placing || cell < 0 || cell >= kCellCount || m_placed[size_t(cell)])
        return Drop::Ignored;
    // Any box other than 0 (or other than 0 and 1 with two boxes), such as -1, counts as outside:
    // the picture goes back without costing an error.
    if (box < 0 || box >= (m_twoBoxes ? 2 : 1))
        return Drop::Outside;
    const int picture = m_cells[size_t(cell)];
    const bool right = m_twoBoxes ? picture == m_models[size_t(box)] : picture == m_models[0];
    if (right) {
        m_placed[size_t(cell)] = true;
        ++m_found;
        // Winning needs every matching cell placed.
        if (m_found >= m_total) {
            m_won = true;
            m_phase = Phase::Over;
        }
        return Drop::Right;
    }
    ++m_errors;
    if (m_errors >= m_allowed)
        m_phase = Phase::Over;
    return Drop::Wrong;
}

void SortGame::abandon() {
    // Abandoning a game that is already over changes nothing, so a won game stays won.
    if (m_phase == Phase::Over)
        return;
    m_abandoned = true;
    m_won = false;
    m_phase = Phase::Over;
}

SeriesEnd endSeriesGame(Workshop& w, bool won, bool abandoned, int* wonInSeries) {
    SeriesEnd e;
    // An abandon clears the wins and, because it skips the next check, ends the series at once,
    // whatever game it was.
    if (abandoned) {
        w.gamesWon = 0;
    } else if (won) {
        ++w.gamesWon;
    }
    // Before the last game of the series, the counters are kept for the next game.
    if (!abandoned && w.gameNumber < w.seriesLength) {
        e.nextGame = true;
        return e;
    }
    if (!abandoned) {
        // Example: in a series of 2 with the first game lost and the second won, gamesWon is 1, so
        // there is no hand-off, and a sheet only when automatic printing is on. An abandoned
        // series gets neither.
        e.handOff = w.gamesWon >= w.seriesLength;
        e.sheet = !e.handOff && w.autoPrint == 1;
    }
    // Written before the reset; after an abandon it is 0.
    if (wonInSeries)
        *wonInSeries = w.gamesWon;
    // Resetting gameNumber to 0 makes the next beginSeriesGame start a new series.
    w.gameNumber = 0;
    w.gamesWon = 0;
    return e;
}

QString subject(int mode) {
    return mode == 1 ? QStringLiteral("Compétence évaluée: ") : QStringLiteral("Mathématiques: ");
}

pim::HandOff seriesHandOff(const Workshop& w, const QString& name) {
    pim::HandOff h;
    h.name = name;
    // Uses the mode fixed for the series, not the menu bar's current workMode.
    h.subject = subject(w.seriesMode);
    h.game = w.activityTitle;
    h.objective = activityTitle(w.activity) + QLatin1Char('.');
    h.task = QStringLiteral("Tu travailles ") + w.setText;
    h.level = QString();
    h.printerOption = w.autoPrint == 1 ? 6 : 0;
    h.trackingOption.reset();
    return h;
}

// Reads only d and never the workshop, so it can be built after endSeriesGame has reset the series
// counters. The lines print in the order of the chained calls.
pim::PrintDocument seriesSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Sorbane"));
    pim::ResultsSheet sheet(doc);
    sheet.header(d.pupil, QStringLiteral("Arial"))
        .blank()
        .line(subject(d.mode) + d.activityTitle)
        .blank()
        .line(QStringLiteral("Tu fais %1 exercices de suite.").arg(d.seriesLength))
        .line(QStringLiteral("Tu travailles") + d.setText)
        .line(d.lastInstruction)
        .blank(3)
        .score(d.gamesWon, d.seriesLength)
        .bar(d.gamesWon, d.seriesLength);
    return doc;
}

QString orderPicture(int model) {
    // Model numbers out of range are clamped to 0 to 7 rather than rejected.
    return QStringLiteral("sorbane:ordre%1").arg(std::clamp(model, 0, kOrderModels - 1));
}

QString orderSetText(int size) { return QStringLiteral(" avec  %1 objets.").arg(size); }

void OrderGame::start(int size, int kind) {
    *this = OrderGame{};
    // The size is clamped to 3 to 5 and the kind to 0 to 2. In mixed mode the direction is drawn
    // once per game into m_gameOrder, after pim::Randomize().
    m_size = std::clamp(size, 3, kMaxOrder);
    m_kind = std::clamp(kind, 0, 2);
    if (m_kind == 2) {
        pim::Randomize();
        m_gameOrder = pim::RndInt(2);
    }
    m_model = pim::RndInt(kOrderModels);
    // Draws a permutation of the ranks 0 to size-1 by redrawing any rank already used; place 0
    // also redraws the smallest and the largest rank. Since the size is at least 3, a middle rank
    // exists and the loop ends. Example with size 3: place 0 is always rank 1, and places 1 and 2
    // get ranks 0 and 2 in either order.
    for (int k = 0; k < m_size; ++k) {
        int r = 0;
        for (;;) {
            r = pim::RndInt(m_size);
            // The leftmost picture is never the smallest nor the largest; every rank once.
            bool again = k == 0 && (r == 0 || r == m_size - 1);
            for (int j = 0; j < k && !again; ++j)
                again = m_ranks[size_t(j)] == r;
            if (!again)
                break;
        }
        m_ranks[size_t(k)] = r;
    }
}

int OrderGame::side(int place) const {
    // Sides grow linearly with rank. With 3 pictures, ranks 0, 1 and 2 give 495, 945 and 1395;
    // with 4 or 5 pictures, steps of 200 give at most 1295.
    const int step = m_size == 3 ? 450 : 200;
    return m_ranks[size_t(place)] * step + 495;
}

int OrderGame::left(int place) const {
    // Places sit left to right from 500, each followed by a gap of 100: with 3 pictures, ranks 1,
    // 0, 2 give lefts 500, 1545 and 2140.
    int x = 500;
    for (int k = 0; k < place; ++k)
        x += side(k) + 100;
    return x;
}

int OrderGame::slotFor(int left, int width) const {
    static const int bands[kMaxOrder][2] = {{240, 2050}, {2055, 3868}, {3870, 5683}, {5685, 7495}, {7501, 9315}};
    // Only the first m_size bands are tried.
    for (int s = 0; s < m_size; ++s)
        if (left >= bands[s][0] && left <= bands[s][1])
            return s;
    // Outside every band, the picture's middle picks the slot: left 2052 with width 900 gives a
    // middle of 2502, and (2502 - 240) / 1800 = 1. The clamp keeps the result within the slots in
    // use.
    const int middle = left + width / 2;
    return std::clamp((middle - 240) / 1800, 0, m_size - 1);
}

// The bounds are inclusive, and the row's right edge grows with the size: 5685 for 3 slots.
bool OrderGame::inSlotRow(int x, int y) const { return !(y > 5500 || y < 3750 || x < 240 || x > 240 + 1815 * m_size); }

OrderGame::Drop OrderGame::drop(int place, int slot) {
    // over() also covers an abandon, so a finished game takes no more drops.
    if (over() || place < 0 || place >= m_size || m_placed[size_t(place)] || slot < 0 || slot >= m_size)
        return Drop::Ignored;
    const int r = m_ranks[size_t(place)];
    // Small to big wants the slot equal to the rank, and big to small mirrors it: with 4 pictures,
    // rank 1 goes to slot 2.
    if (slot == (smallToBig() ? r : m_size - 1 - r)) {
        m_placed[size_t(place)] = true;
        ++m_found;
        return Drop::Right;
    }
    // A wrong slot costs an error; once the errors reach the size, the game ends as lost.
    ++m_errors;
    return Drop::Wrong;
}

QString OrderGame::instruction() const {
    switch (m_kind) {
    case 0: return QStringLiteral("Range les dessins du plus petit au plus grand:");
    case 1: return QStringLiteral("Range les dessins du plus grand au plus petit:");
    default: return QStringLiteral("Range les dessins en respectant la consigne:");
    }
}

void ClosedGame::start(int size, int setBase) {
    *this = ClosedGame{};
    // Any size other than 24 or 36 becomes 12, so the size is always a multiple of 3.
    m_size = size == 24 || size == 36 ? size : 12;
    const int base = (setBase >= 0 && setBase <= 30) ? setBase - setBase % 10 : 0;
    // Draws three distinct pictures from the chosen set, redrawing any picture already taken.
    for (int k = 0; k < 3; ++k) {
        int p = 0;
        bool again = true;
        while (again) {
            p = base + pim::RndInt(kSetSize);
            again = false;
            for (int j = 0; j < k; ++j)
                again = again || m_kinds[size_t(j)] == p;
        }
        m_kinds[size_t(k)] = p;
    }
    // Item kinds cycle through 0, 1 and 2 from a drawn start of 1 or 2: a start of 2 gives 2, 0,
    // 1, 2 and so on. Since the size is a multiple of 3, each kind gets size / 3 items.
    int k = 1 + pim::RndInt(2);
    for (int i = 0; i < m_size; ++i) {
        m_itemKind[size_t(i)] = k;
        k = (k + 1) % 3;
    }
    // -1 marks an item that is not yet in a box; place relies on this mark.
    m_box.fill(-1);
}

bool ClosedGame::place(int i, int box) {
    // Refuses an item already boxed and any box outside 0 to 2, so a drop outside (-1) returns
    // false and the item goes back.
    if (m_over || i < 0 || i >= m_size || m_box[size_t(i)] >= 0 || box < 0 || box > 2)
        return false;
    m_box[size_t(i)] = box;
    ++m_placed;
    return true;
}

ClosedGame::Check ClosedGame::validate() {
    if (m_over)
        return Check::Ignored;
    if (m_placed < m_size)
        return Check::NotFinished;
    // seen keeps, for each box, the picture of the first item put in it, and any later item that
    // differs loses the game. A kind split across several boxes still wins, because only mixing
    // inside one box counts. Once m_over is set, any further validation is ignored.
    std::array<int, 3> seen{-1, -1, -1};
    m_won = true;
    for (int i = 0; i < m_size; ++i) {
        int& first = seen[size_t(m_box[size_t(i)])];
        if (first < 0)
            first = item(i);
        else if (first != item(i))
            m_won = false;
    }
    m_over = true;
    return m_won ? Check::Won : Check::Lost;
}

void ClosedGame::abandon() {
    if (m_over)
        return;
    m_abandoned = true;
    m_over = true;
}

pim::HandOff closedHandOff(const QString& name) {
    pim::HandOff h;
    h.name = name;
    h.subject = QStringLiteral("Mathématiques : Classement à boites fermées");
    h.objective = QStringLiteral("Construire des stratégies de classement.");
    h.task = QStringLiteral("Construire et conceptualiser une collection");
    h.level = QStringLiteral("Mets ensemble les objets qui sont pareils. Tu as gagné car dans chaque boite tous "
                             "les objets sont les mêmes");
    // Reads automatic printing directly from the shared workshop, since this function gets no
    // Workshop argument.
    h.printerOption = workshop().autoPrint == 1 ? 6 : 0;
    h.trackingOption.reset();
    return h;
}

pim::PrintDocument closedSheet(const pim::SheetPupil& pupil, int size) {
    pim::PrintDocument doc(QStringLiteral("Sorbane"));
    pim::ResultsSheet sheet(doc);
    const QString rule(6, QLatin1Char('-'));
    // The sheet is written as a failure report. size / 3 gives the pictures of each kind (12 gives
    // 4), and only collections above 12 get the advice to try smaller ones.
    sheet.header(pupil, QStringLiteral("Arial"))
        .line(rule)
        .line(QStringLiteral("Mathématiques: Classement à boites fermées"))
        .line(QStringLiteral("Construire des stratégies de classement"))
        .line(QStringLiteral("Construire et conceptualiser une collection"))
        .line(QStringLiteral("Mets ensemble les objets qui sont pareils."))
        .line(QStringLiteral("Tu auras gagné si dans chaque boite tous les objets sont les mêmes"))
        .line(QStringLiteral("Tu travailles avec des collections de %1 objets.").arg(size / 3))
        .line(QStringLiteral("Certains objets sont mélangés, tu as échoué ! "))
        .line(size > 12 ? QStringLiteral("Essaye à nouveau avec des collections plus petites")
                        : QStringLiteral("Essaye à nouveau"))
        .line(rule);
    return doc;
}

// Fixed lines in display order; none of them is built from the workshop's state.
QStringList rulesLines() {
    return {
        QStringLiteral("SORBANE"),
        QStringLiteral("COMPETENCES VISEES:"),
        QStringLiteral("Construire le savoir NOMBRE"),
        QStringLiteral("Trier des objets"),
        QStringLiteral("Classer des objets"),
        QStringLiteral("Ordonner des objets"),
        QStringLiteral("Construire des stratégies de classement"),
        QStringLiteral("Construire et conceptualiser une collection"),
        QStringLiteral("Mémoriser une collection"),
        QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
        QStringLiteral("Ce logiciel peut servir d'outil d'apprentissage ou d'évaluation."),
        QStringLiteral("Le mode apprentissage propose des séries de 2 exercices au niveau choisi,"),
        QStringLiteral("alors que le mode évaluation proposera 5 exercices présentant toute la palette des difficultés."),
        QStringLiteral("Choisissez le mode dans le menu Mode, et l'impression du travail dans le menu Impression du travail."),
        QStringLiteral("COMMENT FAIRE?"),
        QStringLiteral("Pour déplacer un dessin, l'enfant appuie sur le bouton de la souris au-dessus du dessin,"),
        QStringLiteral("le fait glisser jusqu'à la boite en gardant le bouton appuyé, puis lâche le bouton."),
    };
}

QStringList aboutLines() {
    return {
        QStringLiteral("SORBANE"),
        QStringLiteral("Version 2004 / 32bits"),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

}  // namespace sorbane
