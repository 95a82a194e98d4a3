// Pupil tracking in an activity: the evaluation file chosen at the start of a session, the first-name
// question and search, the update of the pupil's record and the save with its read back.
#pragma once

#include "appstate.h"

#include <QString>

namespace pim {

struct EvalDialogTexts {
    QString title = QStringLiteral("Ouvrir un fichier d'évaluation");
    QString fileName;          // default "*" + extension
    QString filter;            // default "Fichiers (*" + ext + ")|*" + ext
    bool silentOnCancel = false;
};

// The dialog texts most programs use for their extension.
EvalDialogTexts defaultEvalDialog(const QString& extension);

// Shows the open dialog, gives the chosen name the program's extension and reads the file into the
// pupil table. On failure (cancelled, missing, damaged, too long) tells the user "Fichier introuvable"
// and leaves the table empty, so that no record can be written under another file's name.
bool openEvaluationFile(const EvalDialogTexts& texts);
// Reads EvalPath into the pupil table; same failure rule, message included ("Fichier introuvable" with
// the reason below it).
bool readPupilTable(const QString& path);

// The name search rule: whole texts, case-sensitive, and the all-lower or all-upper forms.
bool namesMatch(const QString& stored, const QString& typed);
// Searches the table from index 0 to LastPupil; sets PupilFound and PupilIndex.
bool findPupil(const QString& typed);

struct FirstNameQuestion {
    QString prompt = QStringLiteral("Ecris ton prénom:");
    QString title = QStringLiteral("Bonjour !");
    int maxLength = 0;   // the program's limit on a name (25 in most); 0: none
    // A game never abandoned for want of a name: a blank answer (or a cancelled box) asks again, and
    // the name is kept without its surrounding blanks.
    bool untilGiven = false;
};
// Asks the first name when the printer or tracking option is on; with tracking, asks again until the
// name is found. A name longer than the program's limit is asked again after a message that says so.
// Returns false for an empty answer (the game is abandoned), unless the question is asked until a
// name is given. Without either option it asks nothing and returns true.
bool askFirstName(const FirstNameQuestion& q = {});

// The update at the end of a tracked game played to its end: successes (when won), score, level,
// passages, then the save and the read back. Does nothing without tracking or without a found pupil.
// Returns false when the save failed (the message was shown; the table keeps the new values).
bool recordGame(bool won, double score, double level, bool readBack = true);
// Same, leaving the level as it is.
bool recordGameKeepLevel(bool won, double score, bool readBack = true);
// Saves what this program changed in the table since it read EvalPath: under the lock beside the file,
// rereads the file as it is now (other computers may have saved games meanwhile), applies the changed
// pupils' games to their records, found again by name (games played and won added, level and score
// set), writes the file atomically and reads it back. A pupil no longer in the file is reported and his
// game dropped; a file damaged meanwhile is never overwritten. On failure shows "L'enregistrement n'a
// pu s'effectuer" with the reason; the table keeps its values and the next save tries again.
bool savePupilTable(bool readBack = true);

// The played pupil's record: only when tracking is on and the pupil was found, otherwise null. Activities
// read the record through this and never test the tracking option themselves.
const EvalRecord* trackedRecord();

// The tracking question when a menu window reopens in tracking mode: true to stay in tracking mode.
// title: the program's own title of the question (default "Vous êtes en mode évaluation").
bool askContinueTracking(const QString& title = {});

}  // namespace pim
