/*
 * Holds the fixed table of the suite's activities and looks entries up by key. The table is built
 * once, on the first call to allActivities, and lives until the program ends, so references handed
 * out by either function stay valid. programInfo scans it in order and falls back to one shared
 * default entry.
 */
#include "programs.h"

namespace pim {

namespace {
using K = SettingsKind;
using HF = HandOffFailure;
// Builds a QString from UTF-8 bytes, used for keys, titles, folders and timer names so accented
// text decodes the same way everywhere.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }
// Captions shared by many rows: each K::A row uses A except Faldino, which has its own caption,
// and each K::B row uses B.
const QString A = QStringLiteral("Choisir les options désirées");
const QString B = QStringLiteral("Faites votre choix");
}  // namespace

// One row a program, its fields named.
const std::vector<ProgramInfo>& allActivities() {
    // Designated initialisers must follow ProgramInfo's member order, and any field a row leaves
    // out takes its default from ProgramInfo's declaration, so rows list only what differs. A
    // function-local static is initialised once, even with several threads. Qt::Key_Return and
    // Qt::Key_Enter are the main and keypad keys, which is why rows accepting one list both.
    // Pomiro and Tassino both name the sound folder sonpom.
    static const std::vector<ProgramInfo> table = {
        {.key = S("sorbane"), .title = S("Sorbane"), .settings = K::None, .earMs = 2000, .handoff = true,
         .soundFolder = S("sonsorb"), .handoffFailure = HF::RewardMissing, .handoffTrackingFlag = false},
        {.key = S("tavelo"), .title = S("Tavelo"), .settings = K::B, .settingsCaption = B, .earMs = 4000,
         .handoff = false, .soundFolder = S("sontav"), .gameKeys = {Qt::Key_Return, Qt::Key_Enter}},
        {.key = S("mirelune"), .title = S("Mirelune"), .settings = K::B, .settingsCaption = B, .handoff = true,
         .soundFolder = S("sonmire"), .handoffFailure = HF::RewardMissing, .handoffTrackingFlag = false,
         .nameLimit = 15},
        {.key = S("carabo"), .title = S("Carabo"), .settings = K::B, .settingsCaption = B, .extensions = {".crb"},
         .earMs = 4000, .handoff = true, .soundFolder = S("soncara")},
        {.key = S("livrano"), .title = S("Livrano"), .settings = K::None, .earMs = 2000, .handoff = true,
         .soundFolder = S("sonlivr2"), .handoffTrackingFlag = false},
        {.key = S("pomiro"), .title = S("Pomiro"), .settings = K::A, .settingsCaption = A,
         .extensions = {".pmd", ".pmc", ".pmx"}, .earMs = 4000, .handoff = true, .soundFolder = S("sonpom"),
         .gameKeys = {Qt::Key_Return, Qt::Key_Enter}},
        {.key = S("eculane"), .title = S("Eculane"), .settings = K::B, .settingsCaption = B, .earMs = 4000,
         .earTimerName = S("Minuterie6"), .handoff = true,
         .soundFolder = S("sonecu"), .handoffFailure = HF::RewardMissing, .handoffTrackingFlag = false},
        {.key = S("tiravent"), .title = S("Tiravent"), .settings = K::B, .settingsCaption = B,
         .extensions = {".trv"}, .earMs = 2000, .handoff = true, .soundFolder = S("sontira"),
         .handoffFailure = HF::RewardMissing},
        {.key = S("gribel"), .title = S("Gribel"), .settings = K::A, .settingsCaption = A, .extensions = {".grb"},
         .earMs = 4000, .handoff = true, .soundFolder = S("songrib")},
        {.key = S("faldino"), .title = S("Faldino"), .settings = K::A,
         .settingsCaption = QStringLiteral("Paramétrer"), .earMs = 4000, .handoff = false,
         .soundFolder = S("sonfald")},
        {.key = S("kopaline"), .title = S("Kopaline"), .settings = K::A, .settingsCaption = A,
         .extensions = {".kpl"}, .earMs = 4000, .handoff = true, .soundFolder = S("sonkopa")},
        {.key = S("vermeline"), .title = S("Vermeline"), .settings = K::A, .settingsCaption = A,
         .extensions = {".vrm"}, .earMs = 4000, .handoff = true, .soundFolder = S("sonverm")},
        {.key = S("orbiane"), .title = S("Orbiane"), .settings = K::B, .settingsCaption = B, .earMs = 5000,
         .handoff = true, .soundFolder = S("sonorbi"), .handoffFailure = HF::RewardMissing,
         .handoffTrackingFlag = false},
        {.key = S("tassino"), .title = S("Tassino"), .settings = K::B, .settingsCaption = B, .extensions = {".tas"},
         .earMs = 4000, .earTimerName = S("minson"), .handoff = true, .soundFolder = S("sonpom"), .handoffFailure = HF::RewardMissing},
        {.key = S("sillaro"), .title = S("Sillaro"), .settings = K::A, .settingsCaption = A, .extensions = {".sil"},
         .earMs = 2000, .handoff = true, .soundFolder = S("sonsill")},
        {.key = S("pesolin"), .title = S("Pesolin"), .settings = K::B, .settingsCaption = B, .earMs = 4000,
         .handoff = true, .soundFolder = S("sonpeso"), .handoffTrackingFlag = false},
        {.key = S("grimpeau"), .title = S("Grimpeau"), .settings = K::A, .settingsCaption = A,
         .extensions = {".grm"}, .earMs = 2000, .handoff = true, .soundFolder = S("songrim")},
        {.key = S("tuilard"), .title = S("Tuilard"), .settings = K::A, .settingsCaption = A, .extensions = {".tui"},
         .earMs = 4000, .handoff = true, .soundFolder = S("sontuil"), .settingsReplaceMenu = true},
        {.key = S("auribel"), .title = S("Auribel"), .settings = K::B, .settingsCaption = B, .earMs = 5000,
         .handoff = true, .soundFolder = S("sonauri"), .handoffFailure = HF::RewardMissing,
         .handoffTrackingFlag = false},
        {.key = S("retorne"), .title = S("Retorne"), .settings = K::A, .settingsCaption = A, .extensions = {".rto"},
         .earMs = 4000, .handoff = true, .soundFolder = S("sonreto")},
        {.key = S("nuancio"), .title = S("Nuancio"), .settings = K::B, .settingsCaption = B, .handoff = true,
         .soundFolder = S("sonnuan"), .handoffFailure = HF::RewardMissing, .handoffTrackingFlag = false,
         .printerUnsetUntilSettings = true},
        {.key = S("guettal"), .title = S("Guettal"), .settings = K::A, .settingsCaption = A, .extensions = {".gtl"},
         .earMs = 2000, .handoff = true, .soundFolder = S("songuet")},
        {.key = S("perlino"), .title = S("Perlino"), .settings = K::B, .settingsCaption = B, .extensions = {".prl"},
         .earMs = 2000, .handoff = true, .soundFolder = S("sonperl")},
        {.key = S("mirolet"), .title = S("Mirolet"), .settings = K::A, .settingsCaption = A, .extensions = {".mrl"},
         .earMs = 4000, .handoff = true, .soundFolder = S("sonmirl")},
        {.key = S("tablino"), .title = S("Tablino"), .settings = K::A, .settingsCaption = A, .extensions = {".tbn"},
         .earMs = 2000, .handoff = false, .soundFolder = S("sontabl"),
         .gameKeys = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}},
        {.key = S("pavelin"), .title = S("Pavelin"), .settings = K::A, .settingsCaption = A, .extensions = {".pvl"},
         .earMs = 4000, .handoff = true, .soundFolder = S("sonpave")},
        {.key = S("ouinon"), .title = S("Ouinon"), .settings = K::None, .earMs = 4000, .handoff = false,
         .soundFolder = S("sonouin")},
        {.key = S("raisona"), .title = S("Raisona"), .settings = K::A, .settingsCaption = A, .extensions = {".RSN"},
         .earMs = 4000, .handoff = false, .soundFolder = S("sonrais"), .settingsReplaceMenu = true},
        {.key = S("pistelle"), .title = S("Pistelle"), .settings = K::A, .settingsCaption = A, .earMs = 2000,
         .handoff = false, .soundFolder = S("sonpist"), .handoffFailure = HF::SaveFailed, .earPicture = false,
         .gameKeys = {Qt::Key_Space}},
    };
    return table;
}

const ProgramInfo& programInfo(const QString& key) {
    // Linear search over the 29 rows with case-sensitive QString equality, so Sorbane does not
    // find sorbane; with a duplicate key, the first row would win.
    for (const auto& p : allActivities())
        if (p.key == key)
            return p;
    // An unknown key gets this default-built entry, a static so the returned reference outlives
    // the call. A caller tells it apart by comparing its key with the one asked for, never by a
    // null check.
    static const ProgramInfo none;
    return none;
}

}  // namespace pim
