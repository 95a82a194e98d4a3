/*
 * Holds what the mirelune games share: a process-wide ProgramState, the mapping from that state to
 * a GameId, each game's French title and objectives, the hand-off written when a game is won and
 * the results sheet printed otherwise. finishGame is the end point the game windows call with a
 * SheetData. The file also lists every sound the games play and draws their pictures, the object
 * bank coming from emoji and the rest registered once under named keys.
 */
#include "game.h"

#include "appstate.h"
#include "tracking.h"
#include "pictures/catalogue.h"

#include <QPainter>
#include <QPainterPath>

namespace mirelune {

ProgramState& state() {
    // Built on first call and shared by every caller; resetState assigns over it, so references
    // taken earlier stay valid.
    static ProgramState s;
    return s;
}

void resetState() {
    state() = ProgramState{};
    // The printer option sits outside ProgramState, so it is reset separately.
    pim::app().printerOption = 0;
}

GameId currentGame() {
    const ProgramState& s = state();
    // gameKind 1 and 2 map directly, 3 splits on collectionMode, and any other value, 0 included,
    // falls to the counting games split on countingGame.
    switch (s.gameKind) {
    case 1:
        return GameId::Wagons;
    case 2:
        return GameId::Letters;
    case 3:
        return s.collectionMode == 1 ? GameId::CollectionComplete : GameId::CollectionCreate;
    default:
        return s.countingGame == 1 ? GameId::Boxes : GameId::Objects;
    }
}

// boxMode only matters for Boxes: 1 gives the closed-boxes title, any other value the open one.
GameTexts gameTexts(GameId g, int boxMode) {
    const QString enumerate = QStringLiteral("Enumérer une collection");
    const QString number = QStringLiteral("Construire la notion de nombre");
    const QString count = QStringLiteral("Prendre conscience de la nécessité de compter");
    switch (g) {
    case GameId::Objects:
        return {QStringLiteral("Jeu des objets"), enumerate, number,
                QStringLiteral("Clique une fois et une seule sur chaque objet")};
    case GameId::Boxes:
        return {boxMode == 1 ? QStringLiteral("Jeu des boites (fermées)") : QStringLiteral("Jeu des boites (ouvertes)"),
                enumerate, number, QStringLiteral("Mets un dessin et un seul dans chaque boite")};
    case GameId::Wagons:
        return {QStringLiteral("Mémoriser une quantité"), count, QStringLiteral("Mémoriser une quantité"),
                QStringLiteral("Prends juste ce qu'il faut de dessins pour compléter chaque place vide")};
    case GameId::Letters:
        return {QStringLiteral("Mémoriser une position"), count,
                QStringLiteral("Utiliser le nombre pour mémoriser une position. Reproduire une suite de lettres."),
                QStringLiteral("Pour cela va voir le modèle sur une autre page. Tu commenceras par le A, puis le B etc...")};
    case GameId::CollectionCreate:
        // The create game has no fourth text, so its hand-off level is empty.
        return {QStringLiteral("Créer une collection"), QStringLiteral("Constituer une collection"),
                QStringLiteral("Colorier le nombre de formes demandé"), QString()};
    case GameId::CollectionComplete:
        return {QStringLiteral("Compléter une collection"),
                QStringLiteral("Compléter une collection existante pour arriver à la quantité demandée"),
                QStringLiteral("L'ordinateur a commencé à colorier des formes."),
                QStringLiteral("Continue pour qu'en tout il y ait le nombre de formes coloriées demandé")};
    }
    // Reached only by a value outside the enum; it gives empty texts.
    return {};
}

void askName() {
    // With printing on, asked until a name of 1 to 15 letters is given: these games are never
    // abandoned for want of one.
    pim::askFirstName({QStringLiteral("Ecris ton prénom:"), QStringLiteral("Bonjour"), kNameLimit, true});
}

// Copies the game's texts into the hand-off, title as game, the two objectives as objective and
// task, the instruction as level; the pupil's name and printer option come from the app state.
pim::HandOff handOff(GameId g, int boxMode) {
    const GameTexts t = gameTexts(g, boxMode);
    pim::HandOff h;
    h.name = pim::app().pupilName;
    h.subject = kSubject;
    h.game = t.title;
    h.objective = t.objective1;
    h.task = t.objective2;
    h.level = t.instruction;
    h.printerOption = pim::app().printerOption;
    h.trackingOption.reset();
    return h;
}

namespace {
// Puts a dash after every character, the last one included: "AB" gives "A-B-".
QString lettersWithDashes(const QString& s) {
    QString out;
    for (QChar c : s)
        out += c + QLatin1Char('-');
    return out;
}

void collectionsTable(pim::PrintDocument& doc, const SheetData& d) {
    const bool complete = d.game == GameId::CollectionComplete;
    const int rule = complete ? kCompleteRule : kCreateRule;
    // Column positions of the cells; cells beyond them are dropped, so the complete header's
    // second row leaves the fourth column blank.
    const QList<int> cols = complete ? QList<int>{1, 28, 55, 82} : QList<int>{1, 26, 51};
    // Each call prints one row with as many segments as there are both cells and columns.
    const auto row = [&](const QStringList& cells) {
        QList<pim::PrintSegment> segs;
        for (int i = 0; i < cells.size() && i < cols.size(); ++i)
            segs << pim::PrintSegment{cols[i], cells[i]};
        doc.segments(segs);
    };
    if (complete) {
        row({QStringLiteral("Nb total"), QStringLiteral("Formes déjà"), QStringLiteral("Nb formes"),
             QStringLiteral("Evaluation")});
        row({QStringLiteral("demandé"), QStringLiteral("coloriées"), QStringLiteral("rajoutées")});
    } else {
        row({QStringLiteral("Question"), QStringLiteral("Réponse"), QStringLiteral("Evaluation")});
    }
    // The header is closed by a dash rule kCompleteRule or kCreateRule characters long.
    doc.line(QString(rule, QLatin1Char('-')));
    // Each question row is followed by an empty line and a rule of the same width.
    for (const QuestionRecord& q : d.questions) {
        const QString verdict = q.won ? QStringLiteral("BRAVO") : QStringLiteral("ERREUR");
        if (complete)
            row({QString::number(q.asked), QString::number(q.preset), QString::number(q.clicks), verdict});
        else
            row({QString::number(q.asked), QString::number(q.clicks), verdict});
        doc.line();
        doc.line(QString(rule, QLatin1Char('-')));
    }
}
}  // namespace

pim::PrintDocument resultsSheet(const SheetData& d) {
    // Every sheet is Arial 12, headed by name and date, the subject and title, then both
    // objectives.
    pim::PrintDocument doc(QStringLiteral("Mirelune"));
    doc.setFont(QStringLiteral("Arial"), 12);
    const GameTexts t = gameTexts(d.game, d.boxMode);
    // An unset date prints as the time of printing.
    const QDateTime when = d.when.isValid() ? d.when : QDateTime::currentDateTime();
    doc.line();
    doc.line(d.name + QLatin1Char(' ') + when.toString(QStringLiteral("dd MM yyyy HH:mm:ss")));
    doc.line();
    doc.line(kSubject + QLatin1Char(' ') + t.title);
    doc.line();
    doc.line(t.objective1);
    doc.line(t.objective2);
    doc.line();
    // Only Wagons and Letters count erases; with any, the two lines about too many tries replace
    // the game's own explanation.
    const bool erased = (d.game == GameId::Wagons || d.game == GameId::Letters) && d.eraseCount != 0;
    if (erased) {
        // won picks between a win reached after too many tries and a plain failure.
        doc.line(d.won ? QStringLiteral("Tu as trop fait d'essais avant de gagner") : QStringLiteral("Tu as trop fait d'essais !"));
        doc.line(QStringLiteral("Recommence une autre fois et concentre-toi plus"));
    } else {
        switch (d.game) {
        case GameId::Objects:
            doc.line(t.instruction);
            doc.line(QStringLiteral("Tu joues avec %1 objets.").arg(d.objectCount));
            doc.line(d.clickVisible ? QStringLiteral("Tu peux visualiser tes clics")
                                    : QStringLiteral("Tu ne peux pas visualiser tes clics"));
            doc.line();
            doc.line(QStringLiteral("Tu t'es trompé"));
            // The three messages follow the same repeat and allClicked cases as
            // ObjectsGame::verdictSound's losing sounds.
            if (!d.repeat)
                doc.line(QStringLiteral("Tu n'as pas cliqué sur tous les objets"));
            else if (d.allClicked)
                doc.line(QStringLiteral("Tu as bien cliqué sur tous les objets mais tu as cliqué plusieurs fois sur le même"));
            else
                doc.line(QStringLiteral("Tu as oublié de cliquer sur certains objets et tu as cliqué plusieurs fois sur le même"));
            break;
        case GameId::Boxes:
            doc.line(t.instruction);
            doc.line();
            doc.line(QStringLiteral("Tu auras gagné si dans chaque boite il y a un objet et un seul"));
            doc.line();
            // repeat chooses between boxes with too many pictures and empty boxes, as
            // BoxesGame::verdictSound does.
            doc.line(d.repeat ? QStringLiteral("Tu as mis plusieurs objets dans certaines boites ! Tu as échoué")
                              : QStringLiteral("Certaines boites sont vides ! Tu as échoué ! "));
            break;
        case GameId::Wagons:
            doc.line(QStringLiteral("Tu auras gagné si toutes les places sont occupées et qu'il ne te reste aucun dessin"));
            doc.line(d.tooMany ? QStringLiteral("Tu t'es trompé, il te reste des dessins")
                               : QStringLiteral("Tu t'es trompé, certaines places sont toujours vides !"));
            break;
        case GameId::Letters:
            doc.line(QStringLiteral("Tu auras gagné si chaque lettre est à sa place"));
            doc.line(QStringLiteral("Tu n'as pas reproduit le modèle"));
            break;
        case GameId::CollectionCreate:
        case GameId::CollectionComplete:
            // Only the complete game has an instruction to print; the create game's is empty.
            if (d.game == GameId::CollectionComplete)
                doc.line(t.instruction);
            doc.line(QStringLiteral("Tu joues avec des collections pouvant comporter jusqu'à %1 objets").arg(d.collectionMax));
            doc.line();
            break;
        }
    }
    // Letters games print the model here and the child's answer further down, both dashed.
    if (d.game == GameId::Letters) {
        doc.line(QStringLiteral("Le modèle :"));
        doc.line(lettersWithDashes(d.model));
        doc.line();
    }
    // The collections games print a table of their questions; the others leave a blank space
    // framed by two short rules.
    if (d.game == GameId::CollectionCreate || d.game == GameId::CollectionComplete) {
        collectionsTable(doc, d);
    } else {
        doc.line();
        if (d.game == GameId::Letters) {
            doc.line(QStringLiteral("Ta réponse :"));
            doc.line(lettersWithDashes(d.answer));
            doc.line();
        }
        doc.line(QStringLiteral("------"));
        doc.line();
        doc.line();
        doc.line(QStringLiteral("------"));
    }
    return doc;
}

bool finishGame(GameId, bool handOffAllowed, const SheetData& sheet) {
    // A win writes the hand-off and prints nothing; anything else prints only when printerOption
    // is 6. The return value tells whether the hand-off was written.
    if (sheet.won && handOffAllowed) {
        pim::WriteHandOff(handOff(sheet.game, sheet.boxMode));
        return true;
    }
    if (pim::app().printerOption == 6)
        pim::PrintResultsSheet(resultsSheet(sheet));
    return false;
}

QStringList allSounds() {
    QStringList s = {QStringLiteral("consi0.wav"), QStringLiteral("consi1.wav"), QStringLiteral("consi2.wav"),
                     QStringLiteral("consi3.wav"), QStringLiteral("bravobj.wav"), QStringLiteral("fauxobj0.wav"),
                     QStringLiteral("fauxobj1.wav"), QStringLiteral("fauxobj2.wav"), QStringLiteral("bravo0.wav"),
                     QStringLiteral("faux0.wav"), QStringLiteral("fauxallum.wav"), QStringLiteral("bravo1.wav"),
                     QStringLiteral("trop.wav"), QStringLiteral("moins.wav"), QStringLiteral("tropes.wav"),
                     QStringLiteral("bravo2.wav"), QStringLiteral("faux2.wav"), QStringLiteral("colorie.wav"),
                     QStringLiteral("jeveux.wav"), QStringLiteral("forme.wav"), QStringLiteral("decolor.wav"),
                     QStringLiteral("bravocoll.wav"), QStringLiteral("formes.wav"), QStringLiteral("bravocoll1.wav"),
                     QStringLiteral("bravocoll2.wav"), QStringLiteral("trompecoll.wav"),
                     QStringLiteral("formeaulieu.wav"), QStringLiteral("tropformes.wav"), QStringLiteral("pasassez.wav")};
    // Number sounds 0 to 21 cover the click count that CollectionsGame::verdictSounds caps at 21.
    for (int n = 0; n <= 21; ++n)
        s << QStringLiteral("%1.wav").arg(n);
    return s;
}

// ---- Pictures ----

namespace {
// Objects a five-year-old names at once, each on its own.
const QStringList& objectEmoji() {
    // Forty objects; picture indexes wrap around this count.
    static const QStringList e = {
        QStringLiteral("🍎"), QStringLiteral("🍌"), QStringLiteral("🍓"), QStringLiteral("🍒"), QStringLiteral("🥕"),
        QStringLiteral("🐶"), QStringLiteral("🐱"), QStringLiteral("🐭"), QStringLiteral("🐰"), QStringLiteral("🐻"),
        QStringLiteral("🐸"), QStringLiteral("🐷"), QStringLiteral("🐮"), QStringLiteral("🐔"), QStringLiteral("🐟"),
        QStringLiteral("🦋"), QStringLiteral("🐌"), QStringLiteral("🐞"), QStringLiteral("🌻"), QStringLiteral("🌳"),
        QStringLiteral("🏠"), QStringLiteral("🚗"), QStringLiteral("🚲"), QStringLiteral("✈️"), QStringLiteral("🚀"),
        QStringLiteral("⛵"), QStringLiteral("🎈"), QStringLiteral("🎁"), QStringLiteral("⚽"), QStringLiteral("🧸"),
        QStringLiteral("🔑"), QStringLiteral("✏️"), QStringLiteral("📖"), QStringLiteral("⏰"), QStringLiteral("☂️"),
        QStringLiteral("👟"), QStringLiteral("🎩"), QStringLiteral("⭐"), QStringLiteral("❤️"), QStringLiteral("🍦")};
    return e;
}

void drawEraser(QPainter& p, const QRectF& r) {
    // save and restore keep the rotation and pen from reaching the next drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn about the centre and turned 30 degrees: a body 80% of the width and 38% of the height,
    // its left 40% painted in a second colour.
    p.translate(r.center());
    p.rotate(-30);
    const double w = r.width() * 0.8, h = r.height() * 0.38;
    QRectF body(-w / 2, -h / 2, w, h);
    // The pen grows with the size, never below 1.
    p.setPen(QPen(QColor(60, 60, 60), std::max(1.0, r.width() / 40)));
    p.setBrush(QColor(240, 110, 150));
    p.drawRoundedRect(body, h / 5, h / 5);
    p.setBrush(QColor(40, 90, 200));
    p.drawRoundedRect(QRectF(-w / 2, -h / 2, w * 0.4, h), h / 5, h / 5);
    p.restore();
}

void drawArrow(QPainter& p, const QRectF& r, bool left, const QColor& c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The arrow spans the middle 80% of the width; its head takes 35% of the width and 70% of the
    // height, the shaft half as tall. With a width of 100 starting at 0, x0 is 10, x1 is 90 and
    // the head meets the shaft at 45.
    const double x0 = r.left() + r.width() * 0.1, x1 = r.right() - r.width() * 0.1;
    const double cy = r.center().y(), h = r.height() * 0.35;
    // left puts the tip at x0; otherwise the same outline is mirrored with the tip at x1.
    if (left) {
        path.moveTo(x0, cy);
        path.lineTo(x0 + r.width() * 0.35, cy - h);
        path.lineTo(x0 + r.width() * 0.35, cy - h / 2);
        path.lineTo(x1, cy - h / 2);
        path.lineTo(x1, cy + h / 2);
        path.lineTo(x0 + r.width() * 0.35, cy + h / 2);
        path.lineTo(x0 + r.width() * 0.35, cy + h);
    } else {
        path.moveTo(x1, cy);
        path.lineTo(x1 - r.width() * 0.35, cy - h);
        path.lineTo(x1 - r.width() * 0.35, cy - h / 2);
        path.lineTo(x0, cy - h / 2);
        path.lineTo(x0, cy + h / 2);
        path.lineTo(x1 - r.width() * 0.35, cy + h / 2);
        path.lineTo(x1 - r.width() * 0.35, cy + h);
    }
    path.closeSubpath();
    p.setPen(QPen(Qt::black, std::max(1.0, r.width() / 40)));
    p.setBrush(c);
    p.drawPath(path);
    p.restore();
}
}  // namespace

QString objectPicture(int index) {
    const QStringList& e = objectEmoji();
    // Wraps negative and large indexes into the bank: -1 gives the last emoji, 40 the first.
    return QStringLiteral("emoji:") + e[((index % e.size()) + e.size()) % e.size()];
}

QString boxPicture(int index) {
    // The boxes game takes twenty objects of the same bank, every other one.
    return objectPicture((((index % kBoxBank) + kBoxBank) % kBoxBank) * 2);
}

void registerPictures() {
    // Registration runs once; later calls return at once.
    static bool done = false;
    if (done)
        return;
    done = true;
    // The drawing the child takes to fill the wagons: a teddy bear.
    pim::registerPicture(kWagonDrawing, [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(120, 80, 40), std::max(1.0, r.width() / 40)));
        p.setBrush(Qt::white);
        // An inset white card with rounded corners, the emoji drawn inside a 10% margin.
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), r.width() / 8, r.height() / 8);
        p.restore();
        pim::drawEmoji(p, QStringLiteral("🧸"), r.adjusted(r.width() * 0.1, r.height() * 0.1, -r.width() * 0.1, -r.height() * 0.1));
    });
    // A place already taken: a child sitting there.
    pim::registerPicture(kOccupiedPlace, [](QPainter& p, const QRectF& r) {
        p.fillRect(r, QColor(255, 236, 180));
        pim::drawEmoji(p, QStringLiteral("🧒"), r.adjusted(r.width() * 0.1, r.height() * 0.1, -r.width() * 0.1, -r.height() * 0.1));
    });
    // An empty place: a light seat with a dashed outline.
    pim::registerPicture(kEmptyPlace, [](QPainter& p, const QRectF& r) {
        p.save();
        p.fillRect(r, QColor(255, 250, 235));
        QPen pen(QColor(120, 80, 40), std::max(1.0, r.width() / 25), Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // Dashed outline inset 8% on each side, its pen a 25th of the width.
        p.drawRect(r.adjusted(r.width() * 0.08, r.height() * 0.08, -r.width() * 0.08, -r.height() * 0.08));
        p.restore();
    });
    pim::registerPicture(kWheel, [](QPainter& p, const QRectF& r) {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // The wheel fills 90% of the shorter side, centred, with a light hub 40% of its size.
        const double s = std::min(r.width(), r.height()) * 0.9;
        QRectF c(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        p.setPen(QPen(Qt::black, std::max(1.0, s / 20)));
        p.setBrush(QColor(50, 50, 50));
        p.drawEllipse(c);
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(c.adjusted(s * 0.3, s * 0.3, -s * 0.3, -s * 0.3));
        p.restore();
    });
    pim::registerPicture(kEraser, drawEraser);
    pim::registerPicture(kSearch, [](QPainter& p, const QRectF& r) { pim::drawEmoji(p, QStringLiteral("🔍"), r); });
    // The kPlace arrow points right in green and the kBack arrow left in blue.
    pim::registerPicture(kPlace, [](QPainter& p, const QRectF& r) { drawArrow(p, r, false, QColor(0, 170, 0)); });
    pim::registerPicture(kModel, [](QPainter& p, const QRectF& r) { pim::drawEmoji(p, QStringLiteral("👀"), r); });
    pim::registerPicture(kBack, [](QPainter& p, const QRectF& r) { drawArrow(p, r, true, QColor(40, 120, 230)); });
    // The presentation: a row of counted objects.
    pim::registerPicture(kPresentation, [](QPainter& p, const QRectF& r) {
        // Six emoji on a three-by-two grid, each cell inset by 4 on every side.
        const double w = r.width() / 3, h = r.height() / 2;
        const QStringList e = {QStringLiteral("🍎"), QStringLiteral("🍎"), QStringLiteral("🍎"), QStringLiteral("🐞"),
                               QStringLiteral("🐞"), QStringLiteral("⭐")};
        for (int i = 0; i < 6; ++i)
            pim::drawEmoji(p, e[i], QRectF(r.left() + (i % 3) * w, r.top() + (i / 3) * h, w, h).adjusted(4, 4, -4, -4));
    });
}

}  // namespace mirelune
