// Font objects, the face really used, metrics, widths and the families.
#include "wince/gdi/dc.h"
#include "wince/gdi/fonts.h"

using namespace wince;
using namespace wince::gdi;

// Only stores the description; no font file is opened until the font is realised. The last element
// of the name is forced to zero, so a name that fills the whole field loses its final character.
HFONT CreateFontIndirectW(const LOGFONTW* log) {
    if (!log) return nullptr;
    auto font = std::make_unique<Font>();
    font->log = *log;
    font->log.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(AddObject(std::move(font)));
}

namespace {

FontInstance* dc_font(HDC hdc) {
    Dc* dc = FindDc(hdc);
    return dc ? DcFont(dc->state.font) : nullptr;
}

}  // namespace

// Reports the family really matched, not the one requested. For "DejaVu Sans", a null buffer
// returns 12, which counts the terminator; a count of 5 writes "Deja" and returns 4, which
// doesn't.
int GetTextFaceW(HDC hdc, int count, LPWSTR face) {
    FontInstance* f = dc_font(hdc);
    if (!f) return 0;
    const std::u16string& name = f->file.family;
    if (!face) return static_cast<int>(name.size()) + 1;
    if (count <= 0) return 0;
    int n = static_cast<int>(name.size()) < count - 1 ? static_cast<int>(name.size()) : count - 1;
    for (int i = 0; i < n; ++i) face[i] = name[static_cast<size_t>(i)];
    face[n] = 0;
    return n;
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics) {
    FontInstance* f = dc_font(hdc);
    if (!f || !metrics) return FALSE;
    *metrics = f->metrics;
    return TRUE;
}

// The caller's array must hold last - first + 1 entries. The counter is wider than a WCHAR, so a
// range ending at 0xFFFF still terminates.
BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths) {
    FontInstance* f = dc_font(hdc);
    if (!f || !widths || last < first || last > 0xFFFF) return FALSE;
    for (UINT c = first; c <= last; ++c) widths[c - first] = f->advance(static_cast<WCHAR>(c));
    return TRUE;
}

// Has the same range rules as GetCharWidth32W, and A + B + C for a character equals the width
// given there.
BOOL GetCharABCWidthsW(HDC hdc, UINT first, UINT last, LPABC abc) {
    FontInstance* f = dc_font(hdc);
    if (!f || !abc || last < first || last > 0xFFFF) return FALSE;
    for (UINT c = first; c <= last; ++c) abc[c - first] = f->abc(static_cast<WCHAR>(c));
    return TRUE;
}

// The context is only checked for existence; the list doesn't depend on it. Returns the last
// callback's value, or 1 if the callback was never reached.
int EnumFontFamiliesW(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM user) {
    if (!FindDc(hdc) || !proc) return 0;
    std::vector<std::u16string> names;
    if (family && family[0])
        names.push_back(family);
    else
        names = FontFamilies();
    int result = 1;
    for (const std::u16string& name : names) {
        // One entry a family (its regular style), described at a 12-pixel em.
        ENUMLOGFONTW elf{};
        LOGFONTW& lf = elf.elfLogFont;
        lf.lfHeight = -12;
        lf.lfWeight = FW_NORMAL;
        // Names are cut to leave room for a terminator, which is already there because elf starts
        // zeroed.
        size_t n = name.size() < LF_FACESIZE - 1 ? name.size() : LF_FACESIZE - 1;
        for (size_t i = 0; i < n; ++i) lf.lfFaceName[i] = name[i];
        FontInstance* f = Realise(lf);
        if (!f) continue;
        if (family && family[0]) {
            // A family asked by name must exist under that name or a device name for it.
            std::u16string used = f->file.family;
            if (MatchFace(lf).family != used) continue;
        }
        // Replaces the -12 used for realising with the positive cell height that resulted, so the
        // callback sees a height that agrees with the metrics.
        lf.lfHeight = f->metrics.tmHeight;
        lf.lfCharSet = f->metrics.tmCharSet;
        // The metrics' pitch bit has the opposite sense to its name (set means variable), so it is
        // translated to the LOGFONTW pitch values instead of copied.
        lf.lfPitchAndFamily =
            static_cast<BYTE>((f->metrics.tmPitchAndFamily & 0xF0) |
                              ((f->metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH));
        for (size_t i = 0; i < n; ++i) elf.elfFullName[i] = name[i];
        const char16_t regular[] = u"Regular";
        for (size_t i = 0; regular[i]; ++i) elf.elfStyle[i] = regular[i];
        NEWTEXTMETRICW ntm{};
        static_cast<TEXTMETRICW&>(ntm) = f->metrics;
        const TEXTMETRICW& tm = f->metrics;
        ntm.ntmSizeEM = static_cast<UINT>(f->units_per_em);
        ntm.ntmCellHeight = static_cast<UINT>(tm.tmHeight);
        ntm.ntmAvgWidth = static_cast<UINT>(tm.tmAveCharWidth);
        result = proc(&elf.elfLogFont, &ntm, TRUETYPE_FONTTYPE, user);
        // A callback returning 0 stops the enumeration, and that 0 is the result.
        if (!result) break;
    }
    return result;
}
