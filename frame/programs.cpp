#include "programs.h"

namespace pim {

namespace {
using K = SettingsKind;
const QString A = QStringLiteral("Choisir les options désirées");
const QString B = QStringLiteral("Faites votre choix");

ProgramInfo P(const char* key, const char* title, K kind, const QString& caption, QStringList ext,
              int ear, bool handoff, const char* folder, HandOffFailure f = HandOffFailure::SaveFailed,
              bool earPicture = true) {
    return ProgramInfo{QString::fromUtf8(key), QString::fromUtf8(title), kind, caption, std::move(ext),
                       ear, handoff, QString::fromUtf8(folder), f, earPicture};
}
}  // namespace

const std::vector<ProgramInfo>& allActivities() {
    using HF = HandOffFailure;
    static const std::vector<ProgramInfo> table = {
        P("sorbane", "Sorbane", K::None, {}, {}, 2000, true, "sonsorb", HF::RewardMissing),
        P("tavelo", "Tavelo", K::B, B, {}, 4000, false, "sontav"),
        P("mirelune", "Mirelune", K::B, B, {}, 0, true, "sonmire", HF::RewardMissing),
        P("carabo", "Carabo", K::B, B, {".crb"}, 4000, true, "soncara"),
        P("livrano", "Livrano", K::None, {}, {}, 2000, true, "sonlivr2"),
        P("pomiro", "Pomiro", K::A, A, {".pmd", ".pmc", ".pmx"}, 4000, true, "sonpom"),
        P("eculane", "Eculane", K::B, B, {}, 0, true, "sonecu", HF::RewardMissing),
        P("tiravent", "Tiravent", K::B, B, {".trv"}, 2000, true, "sontira", HF::RewardMissing),
        P("gribel", "Gribel", K::A, A, {".grb"}, 4000, true, "songrib"),
        P("faldino", "Faldino", K::A, QStringLiteral("Paramétrer"), {}, 4000, false, "sonfald"),
        P("kopaline", "Kopaline", K::A, A, {".kpl"}, 4000, true, "sonkopa"),
        P("vermeline", "Vermeline", K::A, A, {".vrm"}, 4000, true, "sonverm"),
        P("orbiane", "Orbiane", K::B, B, {}, 5000, true, "sonorbi", HF::RewardMissing),
        P("tassino", "Tassino", K::B, B, {".tas"}, 0, true, "sonpom", HF::RewardMissing),
        P("sillaro", "Sillaro", K::A, A, {".sil"}, 2000, true, "sonsill"),
        P("pesolin", "Pesolin", K::B, B, {}, 4000, true, "sonpeso"),
        P("grimpeau", "Grimpeau", K::A, A, {".grm"}, 2000, true, "songrim"),
        P("tuilard", "Tuilard", K::A, A, {".tui"}, 4000, true, "sontuil"),
        P("auribel", "Auribel", K::B, B, {}, 5000, true, "sonauri", HF::RewardMissing),
        P("retorne", "Retorne", K::A, A, {".rto"}, 4000, true, "sonreto"),
        P("nuancio", "Nuancio", K::B, B, {}, 0, true, "sonnuan", HF::RewardMissing),
        P("guettal", "Guettal", K::A, A, {".gtl"}, 2000, true, "songuet"),
        P("perlino", "Perlino", K::B, B, {".prl"}, 2000, true, "sonperl"),
        P("mirolet", "Mirolet", K::A, A, {".mrl"}, 4000, true, "sonmirl"),
        P("tablino", "Tablino", K::A, A, {".tbn"}, 2000, false, "sontabl"),
        P("pavelin", "Pavelin", K::A, A, {".pvl"}, 4000, true, "sonpave"),
        P("ouinon", "Ouinon", K::None, {}, {}, 4000, false, "sonouin"),
        P("raisona", "Raisona", K::A, A, {".RSN"}, 4000, false, "sonrais"),
        P("pistelle", "Pistelle", K::A, A, {}, 2000, false, "sonpist", HF::SaveFailed, false),
    };
    return table;
}

const ProgramInfo& programInfo(const QString& key) {
    for (const auto& p : allActivities())
        if (p.key == key)
            return p;
    static const ProgramInfo none;
    return none;
}

}  // namespace pim
