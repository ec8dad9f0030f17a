// Face names to face files through fontconfig, with the device's names
// mapped to the metric-compatible fonts that Debian ships.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "wince/gdi/fonts.h"
#include "wince/kernel/utf8.h"

namespace wince::gdi {
namespace {

// Device names must be written in lower case in the table, since substitute() lowers only the
// requested name before comparing.
struct Substitution {
    const char* device;
    const char* host;
};

// The device's faces and their stand-ins. Symbol has no metric twin; the
// symbol codes are mapped to Unicode where the face has no symbol table.
constexpr Substitution kSubstitutions[] = {
    {"arial", "Liberation Sans"},       {"helvetica", "Liberation Sans"},
    {"helv", "Liberation Sans"},        {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},      {"tms rmn", "Liberation Serif"},
    {"courier new", "Liberation Mono"}, {"courier", "Liberation Mono"},
    {"tahoma", "DejaVu Sans"},          {"ms sans serif", "DejaVu Sans"},
    {"ms shell dlg", "DejaVu Sans"},    {"system", "DejaVu Sans"},
    {"symbol", "DejaVu Sans"},
};

// Changes ASCII letters only, which leaves the bytes of multi-byte UTF-8 characters intact.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

// The host family for a requested name ("" when the name is not one of the device's).
const char* substitute(const std::string& name) {
    std::string key = lower(name);
    for (const Substitution& s : kSubstitutions)
        if (key == s.device) return s.host;
    return "";
}

// Used when no face name is given. Fixed pitch outweighs the family bits, so a roman request with
// fixed pitch still gets the monospaced font.
const char* generic_for(const LOGFONTW& lf) {
    if ((lf.lfPitchAndFamily & 0x03) == FIXED_PITCH) return "Liberation Mono";
    switch (lf.lfPitchAndFamily & 0xF0) {
        case FF_ROMAN:
            return "Liberation Serif";
        case FF_MODERN:
            return "Liberation Mono";
        default:
            return "DejaVu Sans";
    }
}

// Initialises fontconfig once and remembers the outcome; after a failure, match() returns an empty
// path and FontFamilies() an empty list.
bool config_ready() {
    static bool ready = FcInit() == FcTrue;
    return ready;
}

// Asks fontconfig for the closest scalable face. This is a nearest match, not an exact one, so an
// unknown family usually still yields a file; out.family records which one was taken. An empty
// path means nothing was found.
FaceFile match(const std::string& family, int weight, bool italic) {
    FaceFile out;
    if (!config_ready()) return out;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Fontconfig has its own weight scale (regular is 80, where a LOGFONTW says 400), hence the
    // conversion here and the reverse one on the result.
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitution steps have to run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return out;
    FcChar8* file = nullptr;
    FcChar8* name = nullptr;
    int index = 0, w = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, spacing = FC_PROPORTIONAL;
    // The strings still belong to the found pattern, so they are copied into out before it is
    // destroyed. Properties that are absent leave the defaults set above.
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) out.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetString(found, FC_FAMILY, 0, &name) == FcResultMatch)
        out.family = Utf8ToUtf16(reinterpret_cast<const char*>(name));
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &w);
    FcPatternGetInteger(found, FC_SLANT, 0, &slant);
    FcPatternGetInteger(found, FC_SPACING, 0, &spacing);
    out.index = index;
    out.weight = FcWeightToOpenType(w);
    out.italic = slant != FC_SLANT_ROMAN;
    out.fixed_pitch = spacing == FC_MONO;
    std::string fam = lower(Utf16ToUtf8(out.family.c_str()));
    // Judged by name alone: "Liberation Serif" counts as serif, while a name that also contains
    // "sans" does not. fill_metrics() turns this into the family bits.
    out.serif = fam.find("serif") != std::string::npos && fam.find("sans") == std::string::npos;
    FcPatternDestroy(found);
    return out;
}

}  // namespace

// Picks the family in three steps: the device's substitute, else the requested name itself, else a
// generic font chosen by pitch and family.
FaceFile MatchFace(const LOGFONTW& lf) {
    std::string requested = Utf16ToUtf8(FaceName(lf).c_str());
    std::string family = substitute(requested);
    if (family.empty()) family = requested.empty() ? generic_for(lf) : requested;
    int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(lf.lfWeight);
    static std::map<std::tuple<std::string, int, bool>, FaceFile> cache;
    // Keyed by the family after substitution, so "Arial" and "Helv" share one entry. Failed
    // matches are stored too and aren't retried.
    auto key = std::make_tuple(family, weight, lf.lfItalic != 0);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    FaceFile file = match(family, weight, lf.lfItalic != 0);
    cache.emplace(key, file);
    return file;
}

// Gathers names in two sets: families holds the result, sorted and without duplicates, and
// installed holds lower-case copies for checking the substitutes.
std::vector<std::u16string> FontFamilies() {
    std::set<std::u16string> families;
    std::set<std::string> installed;
    if (config_ready()) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* set = FcFontList(nullptr, pattern, fields);
        for (int i = 0; set && i < set->nfont; ++i) {
            FcChar8* name = nullptr;
            if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch) continue;
            // The name is owned by the font set, so both sets take converted copies before it is
            // destroyed below.
            families.insert(Utf8ToUtf16(reinterpret_cast<const char*>(name)));
            installed.insert(lower(reinterpret_cast<const char*>(name)));
        }
        if (set) FcFontSetDestroy(set);
        FcObjectSetDestroy(fields);
        FcPatternDestroy(pattern);
    }
    // The device's own names, as a document from the device names them.
    static constexpr const char* kDeviceNames[] = {"Arial", "Courier New", "Symbol", "Tahoma", "Times New Roman"};
    for (const char* name : kDeviceNames)
        if (installed.count(lower(substitute(name)))) families.insert(Utf8ToUtf16(name));
    std::vector<std::u16string> out(families.begin(), families.end());
    return out;
}

}  // namespace wince::gdi
