/*
 * Keeps Tuilard's game logic apart from any widget: it brings settings into range and turns them
 * into words, proposes a level from a pupil's successes, draws the picture bank, maps each cell to
 * the cell it touches, and runs the Game state machine, the hand-off and the results sheet. A game
 * moves from Idle to Setup on start, to Choosing on open, to Moving after each placement, and then
 * back to Choosing or on to Over through endMove. abandon ends the game at once unless it is
 * already over. The window must call start, then open after its start pause, then choose and place
 * for each click, and endMove after each move pause. The settings live in the single static object
 * returned by choice().
 */
#include "game.h"

#include "pictures/catalogue.h"
#include "random.h"

#include <QPainter>
#include <algorithm>

namespace tuilard {

// Each validator maps every unexpected value to a default: any game other than Complete becomes
// Create, any kind other than Colours becomes Drawings, and any last cell other than 19 becomes 7.
int validGame(int game) { return game == Complete ? Complete : Create; }
int validKind(int kind) { return kind == Colours ? Colours : Drawings; }
int validLastCell(int lastCell) { return lastCell == kDifficultLastCell ? kDifficultLastCell : kEasyLastCell; }

QString taskText(int game) {
    return validGame(game) == Complete ? QStringLiteral("compléter un jeu de dominos.")
                                       : QStringLiteral("créer un jeu de dominos.");
}

QString kindText(int kind) {
    return validKind(kind) == Colours ? QStringLiteral("Dominos des couleurs") : QStringLiteral("Dominos des dessins");
}

QString levelWord(int lastCell) {
    return validLastCell(lastCell) == kDifficultLastCell ? QStringLiteral("difficile.") : QStringLiteral("facile.");
}

int cellsToFill(int lastCell) { return validLastCell(lastCell) == kDifficultLastCell ? 10 : 4; }

// Worked values: create easy allows 4 errors and create difficult allows 10. Complete easy allows
// 4 / 2 = 2 and complete difficult allows 10 / 2 = 5.
int allowedErrors(int game, int lastCell) {
    const int n = cellsToFill(lastCell);
    return validGame(game) == Complete ? n / 2 : n;
}

QString instructionSound(int game) {
    return validGame(game) == Complete ? QStringLiteral("compl.wav") : QStringLiteral("creer.wav");
}

Settings& choice() {
    static Settings s;
    return s;
}

Proposal proposalFor(double successes) {
    // 0–1 drawings easy, 2–3 drawings difficult, 4–5 colours easy, 6 and more colours difficult.
    if (!(successes >= 2))   // also a damaged value read as nothing
        return {Drawings, kEasyLastCell, 1};
    // For example, 3.5 successes lands here: difficult drawings with record level 2, the same
    // number that recordLevelOf(Drawings, 19) gives.
    if (successes < 4)
        return {Drawings, kDifficultLastCell, 2};
    if (successes < 6)
        return {Colours, kEasyLastCell, 3};
    return {Colours, kDifficultLastCell, 4};
}

// Colours add 2 and the difficult level adds 1, so Colours with 19 gives 1 + 2 + 1 = 4 and
// Drawings with 7 gives 1. This matches proposalFor and progressionLines.
int recordLevelOf(int kind, int lastCell) {
    return 1 + (validKind(kind) == Colours ? 2 : 0) + (validLastCell(lastCell) == kDifficultLastCell ? 1 : 0);
}

// ---- Pictures ----

namespace {

// word becomes the tool tip through pictureWord. emoji is the text drawn as the picture.
struct Drawing {
    const char* word;
    const char* emoji;
};
// Ten things a young child names at once, each with its own colour and outline.
const Drawing kDrawings[kRowSize] = {
    {"pomme", "\U0001F34E"},   {"chat", "\U0001F431"},   {"voiture", "\U0001F697"}, {"soleil", "\u2600\uFE0F"},
    {"poisson", "\U0001F41F"}, {"fleur", "\U0001F33B"},  {"maison", "\U0001F3E0"},  {"ballon", "\u26BD"},
    {"arbre", "\U0001F333"},   {"canard", "\U0001F986"},
};

struct Colour {
    const char* word;
    QRgb rgb;
};
// Ten colours named apart by a child, all clearly visible on a white cell.
const Colour kColours[kRowSize] = {
    {"rouge", qRgb(220, 30, 30)},  {"orange", qRgb(255, 140, 0)}, {"jaune", qRgb(250, 220, 0)},
    {"vert", qRgb(30, 160, 50)},   {"bleu", qRgb(30, 80, 220)},   {"violet", qRgb(140, 50, 180)},
    {"rose", qRgb(255, 130, 200)}, {"marron", qRgb(120, 70, 25)}, {"noir", qRgb(20, 20, 20)},
    {"gris", qRgb(140, 140, 140)},
};

// Draws a rounded square on the shorter side with a 10% margin, centred in the rectangle.
// darker(200) gives the outline half the fill's brightness. For a 100×60 rectangle: side = 60,
// margin = 6, so the square is 48×48 at the centre, with an outline width of max(1, 60/28) ≈ 2.1.
void drawColour(QPainter& p, const QRectF& r0, const QColor& c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(r0.width(), r0.height());
    const double m = side * 0.1;
    const QRectF square(r0.center().x() - side / 2 + m, r0.center().y() - side / 2 + m, side - 2 * m, side - 2 * m);
    p.setPen(QPen(c.darker(200), std::max(1.0, side / 28)));
    p.setBrush(c);
    p.drawRoundedRect(square, side * 0.12, side * 0.12);
    p.restore();
}

void drawDomino(QPainter& p, const QRectF& r0) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The height is capped at half the width, so the domino keeps a 2:1 shape. For a 100×100
    // rectangle: w = 96, h = min(90, 48) = 48.
    const double w = r0.width() * 0.96, h = std::min(r0.height() * 0.9, w / 2);
    const QRectF r(r0.center().x() - w / 2, r0.center().y() - h / 2, w, h);
    p.setPen(QPen(QColor(40, 40, 40), std::max(1.0, h / 24)));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, h * 0.14, h * 0.14);
    p.drawLine(QPointF(r.center().x(), r.top() + h * 0.12), QPointF(r.center().x(), r.bottom() - h * 0.12));
    // Three dots on the left half, five on the right, as on a real domino.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    const double d = h * 0.16;
    auto dot = [&](double fx, double fy, bool right) {
        // fx is measured across half the width, starting from the left edge or from the centre
        // line, so each set of dots stays inside its own half.
        const double x = (right ? r.center().x() : r.left()) + fx * w / 2;
        p.drawEllipse(QPointF(x, r.top() + fy * h), d / 2, d / 2);
    };
    for (double f : {0.25, 0.5, 0.75})
        dot(f, f, false);
    for (auto [fx, fy] : {std::pair{0.25, 0.25}, {0.75, 0.25}, {0.5, 0.5}, {0.25, 0.75}, {0.75, 0.75}})
        dot(fx, fy, true);
    p.restore();
}

}  // namespace

// There is no range check here: any index becomes a name. pictureWord and the row limit which
// indices are used.
QString bankPicture(int index) { return QStringLiteral("tuilard:%1").arg(index); }
QString blankPicture() { return QStringLiteral("vide"); }
QString dominoPicture() { return QStringLiteral("tuilard:domino"); }
// Drawings use bank indices 0–9 and colours use 10–19, so kind 1 starts at 10.
int firstPictureOf(int kind) { return validKind(kind) == Colours ? kRowSize : 0; }

QString pictureWord(int index) {
    // An index outside the bank gives an empty word, which means no tool tip text.
    if (index < 0 || index >= kBankSize)
        return {};
    return QString::fromUtf8(index < kRowSize ? kDrawings[index].word : kColours[index - kRowSize].word);
}

// One loop registers both rows: drawing i under index i and colour i under index kRowSize + i.
// Drawings get a 6% inset before the emoji is drawn.
void registerPictures() {
    for (int i = 0; i < kRowSize; ++i) {
        const QString emoji = QString::fromUtf8(kDrawings[i].emoji);
        pim::registerPicture(bankPicture(i), [emoji](QPainter& p, const QRectF& r) {
            const double m = std::min(r.width(), r.height()) * 0.06;
            pim::drawEmoji(p, emoji, r.adjusted(m, m, -m, -m));
        });
        const QColor c = QColor::fromRgb(kColours[i].rgb);
        pim::registerPicture(bankPicture(kRowSize + i), [c](QPainter& p, const QRectF& r) { drawColour(p, r, c); });
    }
    pim::registerPicture(dominoPicture(), [](QPainter& p, const QRectF& r) { drawDomino(p, r); });
}

// ---- The board ----

int touchingCell(int cell, int lastCell) {
    // Cells 2k and 2k+1 form one piece, so a cell touches the facing half of the neighbouring
    // piece: odd cell 3 touches 4, and even cell 4 touches 3. On the easy line (last cell 7),
    // cells 0 and 7 are free ends and give -1. In the closed rectangle, cells 0 and 19 touch each
    // other. Any cell out of range gives -1.
    lastCell = validLastCell(lastCell);
    const bool closed = lastCell == kDifficultLastCell;
    if (cell < 0 || cell > lastCell)
        return -1;
    if (cell == 0)
        return closed ? lastCell : -1;
    if (cell == lastCell)
        return closed ? 0 : -1;
    return cell % 2 == 0 ? cell - 1 : cell + 1;
}

// ---- A game ----

void Game::start(const Settings& s) {
    // Values are normalised first, so every later index bounded by lastCell stays within the 20
    // cells. The number of allowed errors is fixed once per game.
    m_settings.dominoGame = validGame(s.dominoGame);
    m_settings.pictureKind = validKind(s.pictureKind);
    m_settings.lastCell = validLastCell(s.lastCell);
    m_allowed = tuilard::allowedErrors(m_settings.dominoGame, m_settings.lastCell);
    m_cells.fill(kBlank);
    m_given.fill(false);
    m_fixed.fill(false);
    // Set to -1 so that a create game reports no given half for any piece.
    m_givenOfPiece.fill(-1);
    m_selection.reset();
    m_toEmpty = -1;
    m_errors = 0;
    m_rights = 0;
    m_abandoned = false;
    m_won = false;
    m_result.clear();
    if (m_settings.dominoGame == Complete)
        setUpComplete();
    // The phase is set last. open() moves it to Choosing once the window's start pause is over.
    m_phase = Phase::Setup;
}

void Game::setUpComplete() {
    for (int k = 0; k < kPieceCount; ++k)
        m_givenOfPiece[size_t(k)] = 2 * k + pim::RndInt(2);
    const int last = m_settings.lastCell;
    // Easy example: last = 7, so this tests whether piece 0 gave cell 0 and piece 3 gave cell 7.
    // When both are true, cell 7 copies cell 0's picture.
    const bool firstAndLastGiven = m_givenOfPiece[0] == 0 && m_givenOfPiece[size_t(last / 2)] == last;
    const int first = firstPictureOf(m_settings.pictureKind);
    // Cells are visited in increasing order, so cell i-1 is already filled when even cell i is
    // reached. An even given cell copies the given odd half just before it, which belongs to the
    // previous piece. For example, if pieces 1 and 2 give cells 3 and 4, cell 4 copies cell 3's
    // random picture. Odd cells are always random, because the cell they touch comes later.
    for (int i = 0; i <= last; ++i) {
        if (m_givenOfPiece[size_t(i / 2)] != i)
            continue;
        m_given[size_t(i)] = true;
        int pic;
        if (firstAndLastGiven && i == last)
            pic = m_cells[0];   // both ends of the chain given: they agree
        else if (i == 0 || i % 2 == 1 || m_cells[size_t(i - 1)] == kBlank)
            pic = pim::RndInt(kRowSize) + first;
        else
            pic = m_cells[size_t(i - 1)];   // the touching half of the previous piece
        m_cells[size_t(i)] = pic;
    }
}

void Game::open() {
    if (m_phase == Phase::Setup)
        m_phase = Phase::Choosing;
}

bool Game::choose(int picture) {
    const int first = firstPictureOf(m_settings.pictureKind);
    // Only a picture from the game's own row is accepted. A new choice replaces any earlier
    // selection.
    if (m_phase != Phase::Choosing || picture < first || picture >= first + kRowSize)
        return false;
    m_selection = picture;
    return true;
}

Game::Placement Game::place(int cell) {
    if (m_phase != Phase::Choosing || !m_selection || !inUse(cell))
        return Placement::Ignored;
    const int pic = *m_selection;
    // The selection is used up before the fixed or given check, so clicking such a cell still
    // means choosing a picture again.
    m_selection.reset();
    if (m_fixed[size_t(cell)] || m_given[size_t(cell)])
        return Placement::Ignored;
    m_cells[size_t(cell)] = pic;
    const int touching = touchingCell(cell, m_settings.lastCell);
    // A placement is right when the cell has a free end, when the touching half is still blank, or
    // when it shows the same picture. For example, placing picture 5 in cell 3 is right if cell 4
    // is blank or shows 5, and wrong if cell 4 shows 2. A blank neighbour is checked later, when
    // its own picture is placed.
    const bool right = touching < 0 || m_cells[size_t(touching)] == kBlank || m_cells[size_t(touching)] == pic;
    m_phase = Phase::Moving;
    if (right) {
        m_rights += 1;
        m_fixed[size_t(cell)] = true;
        return Placement::Right;
    }
    m_errors += 1;
    // A wrong picture stays in m_cells during the pause so it can be shown. endMove blanks it, and
    // the cell stays unfixed so it can be tried again.
    m_toEmpty = cell;
    return Placement::Wrong;
}

Game::Outcome Game::endMove() {
    if (m_phase != Phase::Moving)
        return Outcome::Continue;
    if (m_toEmpty >= 0) {
        m_cells[size_t(m_toEmpty)] = kBlank;
        m_toEmpty = -1;
    }
    // The complete game needs only the halves that are not given: 4 or 10. The create game needs
    // every cell in use: 8 or 20. A win is checked before a loss.
    const int goal = m_settings.dominoGame == Complete ? cellsToFill() : m_settings.lastCell + 1;
    if (m_rights >= goal) {
        m_won = true;
        m_result = QStringLiteral("réussi.");
        m_phase = Phase::Over;
        return Outcome::Won;
    }
    // For example, in the easy complete game 2 errors are allowed, so the second error ends the
    // game as lost.
    if (m_errors >= m_allowed) {
        m_result = QStringLiteral("échoué.");
        m_phase = Phase::Over;
        return Outcome::Lost;
    }
    m_phase = Phase::Choosing;
    return Outcome::Continue;
}

// Has no effect once the game is over. Otherwise it clears the result word, so an abandoned game
// has neither "réussi." nor "échoué.".
void Game::abandon() {
    if (m_phase == Phase::Over)
        return;
    // A wrong picture waiting to be taken away goes at once.
    if (m_toEmpty >= 0) {
        m_cells[size_t(m_toEmpty)] = kBlank;
        m_toEmpty = -1;
    }
    m_selection.reset();
    m_abandoned = true;
    m_won = false;
    m_result.clear();
    m_phase = Phase::Over;
}

// ---- After a game ----

namespace {
QString taskLine(const Settings& s) { return QStringLiteral("Tu dois ") + taskText(s.dominoGame); }
QString levelLine(const Settings& s) { return QStringLiteral("Tu joues au niveau: ") + levelWord(s.lastCell); }
}  // namespace

pim::HandOff handOff(const Settings& s) {
    pim::HandOff h;
    h.subject = QStringLiteral("Mathématiques: ");
    h.game = kindText(s.pictureKind);
    h.objective = taskLine(s);
    h.task = levelLine(s);
    // The number is written as text with the place of its sign: two spaces before it.
    h.level = QStringLiteral("Tu as droit à ") + QStringLiteral(" %1").arg(allowedErrors(s.dominoGame, s.lastCell)) +
              QStringLiteral(" erreurs.");
    return h;
}

pim::PrintDocument resultsSheet(const SheetData& d) {
    pim::PrintDocument doc(QStringLiteral("Tuilard"));
    pim::ResultsSheet sheet(doc);
    const Settings& s = d.settings;
    // cells is 8 or 20. The error count is kept at zero or above for the count and its plural, and
    // the star row is clamped between 0 and cells. Example: easy game with 5 rights gives
    // "########", "*****", "########", a bar of rights measured against the board.
    const int cells = validLastCell(s.lastCell) + 1;
    const int errors = std::max(0, d.errorCount);
    doc.setFont(QString::fromLatin1(pim::ResultsSheet::kFont), 12);
    sheet.blank();
    doc.segments({pim::PrintSegment{1, d.pupil.name},
                  pim::PrintSegment{29, d.pupil.date() + QStringLiteral(" (") + d.pupil.time() + QStringLiteral(")")}});
    sheet.blank()
        .line(QStringLiteral("Pré-mathématiques: ") + kindText(s.pictureKind))
        .blank(2)
        .line(taskLine(s))
        .blank()
        .line(levelLine(s))
        .line(QStringLiteral("Tu as droit à %1 erreurs.").arg(allowedErrors(s.dominoGame, s.lastCell)));
    sheet.tracking(d.pupil)
        .blank(2)
        .line(QStringLiteral("Tu as ") + d.resultWord)
        .line(QStringLiteral("Tu as fait %1 ").arg(errors) +
              (errors > 1 ? QStringLiteral("erreurs.") : QStringLiteral("erreur.")))
        .line(QString(cells, QLatin1Char('#')))
        .line(QString(std::clamp(d.rightCount, 0, cells), QLatin1Char('*')))
        .line(QString(cells, QLatin1Char('#')))
        .blank(2);
    return doc;
}

// The numbering follows recordLevelOf: drawings come before colours, and easy comes before
// difficult.
QStringList progressionLines() {
    return {QStringLiteral("Niveau 1: Domino des dessins, niveau facile."),
            QStringLiteral("Niveau 2: Domino des dessins, niveau difficile."),
            QStringLiteral("Niveau 3: Domino des couleurs, niveau facile."),
            QStringLiteral("Niveau 4: Domino des couleurs, niveau difficile.")};
}

QStringList rulesLines() {
    return {
        QStringLiteral("TUILARD"),
        QString(),
        QStringLiteral("OBJECTIFS:"),
        QStringLiteral("Pré-mathématiques."),
        QStringLiteral("Observation, réflexion, identification."),
        QString(),
        QStringLiteral("QUE DEVEZ-VOUS FAIRE?"),
        QStringLiteral("Créer ou compléter un jeu de dominos."),
        QStringLiteral("Choisir des dominos de dessins ou de couleurs, et le niveau:"),
        QStringLiteral("-facile= 1 ligne de 4 dominos"),
        QStringLiteral("-difficile= 1 rectangle de 10 dominos ."),
        QString(),
        QStringLiteral("COMMENT FAIRE?"),
        QStringLiteral("Cliquer sur une image de la rangée du bas, puis sur la case du domino où la poser."),
        QStringLiteral("Deux moitiés de dominos qui se touchent doivent montrer la même image."),
        QStringLiteral("Une image mal placée est retirée au bout d'une seconde et compte comme une erreur."),
        QStringLiteral("Cliquer sur l'oreille pour écouter la consigne."),
        QStringLiteral("Si vous utilisez une imprimante, l'évaluation de la partie s'imprimera"),
        QStringLiteral("automatiquement en fin de partie."),
    };
}

QStringList aboutLines() {
    return {
        QStringLiteral("Tuilard Version 2004 pour Windows"),
        QString(),
        QStringLiteral("Pimelo — logiciels éducatifs pour l'école maternelle"),
        QStringLiteral("et le début de l'école élémentaire"),
    };
}

}  // namespace tuilard
