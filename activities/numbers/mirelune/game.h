// Mirelune's program state, game texts, the first-name question, the hand-off and the results sheet
// shared by its five games. The rules of each game are in their own module.
#pragma once

#include "handoff.h"
#include "platform/services.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace mirelune {

// The games of the program.
enum class GameId { Objects, Boxes, Wagons, Letters, CollectionCreate, CollectionComplete };

// The program-wide state: the game chosen in the menus and the settings.
struct ProgramState {
    int gameKind = 0;          // 0 enumerate, 1 quantity, 2 position, 3 collections
    int countingGame = 0;      // 0 objects, 1 boxes
    int boxMode = 0;           // 0 open, 1 closed boxes
    int collectionMode = 0;    // 0 create, 1 complete
    int objectCount = 10;      // 5, 10, 20, 30
    int clickVisible = 1;
    int wagonChoice = 0;       // 0 to 4: 1 to 5 wagons
    int occupiedPerWagon = 2;  // 0 to 3
    int fillMode = 0;          // 0 manual, 1 automatic
    int sequenceLength = 10;   // 5, 10, 15, 19
    int collectionMax = 5;     // 3 to 10, 15
};
ProgramState& state();
// The settings back to their defaults (the presentation window's load).
void resetState();
// The game the menus chose.
GameId currentGame();

struct GameTexts {
    QString title, objective1, objective2, instruction;
};
GameTexts gameTexts(GameId g, int boxMode = 0);
inline const QString kSubject = QStringLiteral("Mirelune : ");

// The first name when the printer option is on: asked again until it has 1 to 15 characters.
// The name given becomes the pupil's name (an empty answer never leaves the previous child's name).
void askName();
inline constexpr int kNameLimit = 15;

// The ten values of the hand-off: the name, the subject, the game texts, the printer option, and
// three unset values.
pim::HandOff handOff(GameId g, int boxMode = 0);

// One collections question as the sheet prints it.
struct QuestionRecord {
    int asked = 0, preset = 0, clicks = 0;
    bool won = false;
};

// What the results sheet of a game not won needs.
struct SheetData {
    GameId game = GameId::Objects;
    int boxMode = 0;
    QString name;
    QDateTime when;
    bool won = false;
    int eraseCount = 0;
    // Objects game.
    int objectCount = 10;
    bool clickVisible = true;
    bool repeat = false;
    bool allClicked = false;
    // Wagons game: more drawings taken than empty places.
    bool tooMany = false;
    // Letters game.
    QString model, answer;
    // Collections.
    int collectionMax = 5;
    QList<QuestionRecord> questions;
};
pim::PrintDocument resultsSheet(const SheetData& d);
inline constexpr int kCompleteRule = 109, kCreateRule = 73;

// The end of a game played to its end: the hand-off when won (and allowed), else the sheet when the
// printer option is on. Returns true when a hand-off was written.
bool finishGame(GameId g, bool handOffAllowed, const SheetData& sheet);

// Every sound the program can play, without the folder.
QStringList allSounds();

// ---- Pictures ----
inline constexpr int kObjectBank = 40, kBoxBank = 20;
QString objectPicture(int index);   // 0 to 39
QString boxPicture(int index);      // 0 to 19
inline const QString kWagonDrawing = QStringLiteral("mirelune:dessin");
inline const QString kOccupiedPlace = QStringLiteral("mirelune:occupee");
inline const QString kEmptyPlace = QStringLiteral("mirelune:vide");
inline const QString kWheel = QStringLiteral("mirelune:roue");
inline const QString kEraser = QStringLiteral("mirelune:gomme");
inline const QString kSearch = QStringLiteral("mirelune:chercher");
inline const QString kPlace = QStringLiteral("mirelune:placer");
inline const QString kModel = QStringLiteral("mirelune:modele");
inline const QString kBack = QStringLiteral("mirelune:retour");
inline const QString kPresentation = QStringLiteral("mirelune:presentation");
void registerPictures();

}  // namespace mirelune
