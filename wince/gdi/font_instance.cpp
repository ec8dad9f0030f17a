// Realised fonts over FreeType: sizes, metrics, advances and cached glyphs.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_SYNTHESIS_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "wince/gdi/fonts.h"
#include "wince/gdi/objects.h"
#include "wince/gdi/stock.h"

namespace wince::gdi {
namespace {

// Unicode of the device's symbol font codes 0x20..0xFF, for faces that have
// no symbol table of their own (0 = no character).
constexpr char16_t kSymbolToUnicode[224] = {
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B, 0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212,
    0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393, 0x0397, 0x0399,
    0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F, 0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F, 0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5,
    0x03C6, 0x03B3, 0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF, 0x03C0, 0x03B8, 0x03C1, 0x03C3,
    0x03C4, 0x03C5, 0x03D6, 0x03C9, 0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000,
    0x0000, 0x0000, 0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
    0x2190, 0x2191, 0x2192, 0x2193, 0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022, 0x00F7, 0x2260,
    0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209, 0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F,
    0x221A, 0x22C5, 0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0x00AE, 0x00A9,
    0x2122, 0x2211, 0x239B, 0x239C, 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA, 0x0000, 0x232A,
    0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F, 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0x0000,
};

// The library handle is made on the first call and kept in a static, so a failed start is not
// tried again: the null stays, and build() then returns null for each font.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) return static_cast<FT_Library>(nullptr);
        return l;
    }();
    return lib;
}

int scale_round(long units, int ppem, int upem) {
    double v = static_cast<double>(units) * ppem / upem;
    return static_cast<int>(std::floor(v + 0.5));
}

// The face name (compared without regard to ASCII case) or the symbol charset alone is enough.
// build() heeds the answer only when the face has no symbol table of its own.
bool symbol_request(const LOGFONTW& lf) {
    std::u16string name = FaceName(lf);
    for (char16_t& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char16_t>(c + 32);
    return name == u"symbol" || lf.lfCharSet == SYMBOL_CHARSET;
}

// Fills the metrics from unscaled font units, so hinting has no part in them. It needs the em
// sizes, symbol flags and embolden already set in the instance, because it may call advance() for
// the average width.
void fill_metrics(FontInstance& f, const LOGFONTW& lf) {
    FT_Face face = f.face;
    int upem = f.units_per_em;
    long asc = face->ascender, desc = -face->descender, gap = face->height - face->ascender + face->descender;
    long avg = 0;
    // Version 0xFFFF is how FreeType marks an OS/2 table that the file lacks. The Windows ascent
    // and descent replace the face's own values when they are not both zero, the same choice
    // build() makes when it turns a cell height into an em; the two must agree or a font would
    // miss the height asked for.
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            // Keeps the face's total line spacing: whatever the Windows cell doesn't cover becomes
            // external leading, but not less than zero. Ascent 1854, descent 434 and gap 67 make
            // 2355; a Windows cell of 2288 leaves 67, one of 2400 leaves 0.
            gap = std::max<long>(0, asc + desc + gap - (os2->usWinAscent + os2->usWinDescent));
            asc = os2->usWinAscent;
            desc = os2->usWinDescent;
        }
        avg = os2->xAvgCharWidth;
    }
    TEXTMETRICW& m = f.metrics;
    m.tmAscent = scale_round(asc, f.em_y, upem);
    m.tmDescent = scale_round(desc, f.em_y, upem);
    // Summed from the rounded parts, not scaled separately, so that height equals ascent plus
    // descent to the pixel.
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = std::max<LONG>(0, m.tmHeight - f.em_y);
    m.tmExternalLeading = scale_round(gap, f.em_y, upem);
    m.tmAveCharWidth = avg > 0 ? scale_round(avg, f.em_x, upem) : f.advance(u'x');
    m.tmMaxCharWidth = scale_round(face->max_advance_width, f.em_x, upem);
    m.tmWeight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
    m.tmOverhang = 0;
    m.tmDigitizedAspectX = m.tmDigitizedAspectY = 96;
    m.tmFirstChar = 0x20;
    m.tmLastChar = 0xFFFC;
    m.tmDefaultChar = 0x1F;
    m.tmBreakChar = 0x20;
    m.tmItalic = lf.lfItalic ? 1 : 0;
    m.tmUnderlined = lf.lfUnderline ? 1 : 0;
    m.tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    // Bit 0 set means variable pitch; outline fonts carry the vector and TrueType bits.
    BYTE family = f.symbol_map || f.symbol_cmap ? FF_DECORATIVE
                  : f.file.fixed_pitch          ? FF_MODERN
                  : f.file.serif                ? FF_ROMAN
                                                : FF_SWISS;
    m.tmPitchAndFamily =
        static_cast<BYTE>(family | TMPF_TRUETYPE | TMPF_VECTOR | (f.file.fixed_pitch ? 0 : TMPF_FIXED_PITCH));
    m.tmCharSet = f.symbol_map || f.symbol_cmap ? SYMBOL_CHARSET : ANSI_CHARSET;
}

// The part of a LOGFONTW that tells cached instances apart. Charset belongs here because it can
// switch on the symbol mapping, and pitch because it picks the family when no face name is given.
struct Key {
    std::u16string face;
    LONG height, width, escapement, weight;
    BYTE italic, charset, pitch;
    bool operator<(const Key& o) const {
        return std::tie(face, height, width, escapement, weight, italic, charset, pitch) <
               std::tie(o.face, o.height, o.width, o.escapement, o.weight, o.italic, o.charset, o.pitch);
    }
};

// Loads and sizes a face in an order that matters: the file, the character map, the em sizes, the
// synthetic styles, then the metrics, which read all of these. Returns null when no file matches
// or FreeType refuses the file or the size.
std::unique_ptr<FontInstance> build(const LOGFONTW& lf) {
    auto f = std::make_unique<FontInstance>();
    f->file = MatchFace(lf);
    if (f->file.path.empty() || !library()) return nullptr;
    if (FT_New_Face(library(), f->file.path.c_str(), f->file.index, &f->face) != 0) return nullptr;
    FT_Face face = f->face;
    f->units_per_em = face->units_per_EM ? face->units_per_EM : 1000;
    // A symbol table is preferred even if the caller didn't ask for symbols; look_up_glyph() then
    // adds 0xF000 to the codes. Otherwise Unicode is selected, and kSymbolToUnicode helps out only
    // for a symbol request.
    if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
        f->symbol_cmap = true;
    else
        FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    f->symbol_map = !f->symbol_cmap && symbol_request(lf);
    // Height: negative = the em in pixels, positive = the cell (ascent + descent).
    long asc = face->ascender, desc = -face->descender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
        asc = os2->usWinAscent;
        desc = os2->usWinDescent;
    }
    LONG h = lf.lfHeight;
    // Height -12 gives an em of 12, and 0 also gives 12. A positive height is divided by the
    // cell's share of the em: 16 with 2048 units per em and a cell of 2355 gives 13.9, so 14.
    int em = h < 0 ? -h : h > 0 ? scale_round(h, f->units_per_em, static_cast<int>(asc + desc)) : 12;
    f->em_y = f->em_x = std::max(1, std::min(em, 4096));
    if (lf.lfWidth > 0) {
        // Width: the average character width asked for, scaling the em horizontally.
        long avg = 0;
        if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF)
            avg = os2->xAvgCharWidth;
        if (avg > 0)
            f->em_x = std::max(1, std::min(4096, scale_round(lf.lfWidth, f->units_per_em, static_cast<int>(avg))));
    }
    // The remainder of a negative number is negative in C++, so a turn is added before the second
    // remainder: -900 becomes 2700.
    f->escapement = ((lf.lfEscapement % 3600) + 3600) % 3600;
    // Bold and slant are drawn synthetically only if the matched file lacks them, so a file that
    // is already bold isn't thickened twice.
    f->embolden = lf.lfWeight >= FW_SEMIBOLD && f->file.weight < FW_SEMIBOLD;
    f->slant = lf.lfItalic && !f->file.italic;
    if (FT_Set_Pixel_Sizes(face, static_cast<FT_UInt>(f->em_x), static_cast<FT_UInt>(f->em_y)) != 0) {
        // FontInstance has no destructor that releases the face, so it has to be released here
        // before the instance is dropped.
        FT_Done_Face(face);
        return nullptr;
    }
    if (f->escapement) {
        // Tenths of a degree to radians, then a rotation in 16.16 fixed point. At 900 the matrix
        // is xx 0, xy -65536, yx 65536, a quarter turn counter-clockwise with y pointing up. The
        // face keeps the transform, so glyph() gets outlines already turned.
        double a = f->escapement * M_PI / 1800.0;
        FT_Matrix m;
        m.xx = static_cast<FT_Fixed>(std::lround(std::cos(a) * 65536));
        m.xy = static_cast<FT_Fixed>(std::lround(-std::sin(a) * 65536));
        m.yx = static_cast<FT_Fixed>(std::lround(std::sin(a) * 65536));
        m.yy = m.xx;
        FT_Set_Transform(face, &m, nullptr);
    }
    fill_metrics(*f, lf);
    return f;
}

// Maps a character to a glyph number, 0 being the font's missing glyph. With a symbol table, 0x41
// is tried as 0xF041 first and then as it stands.
unsigned look_up_glyph(const FontInstance& f, WCHAR c) {
    FT_Face face = f.face;
    if (f.symbol_cmap) {
        unsigned g = FT_Get_Char_Index(face, c < 0x100 ? 0xF000u + c : c);
        return g ? g : FT_Get_Char_Index(face, c);
    }
    if (f.symbol_map) {
        // Both forms of a symbol code are accepted: 0xF061 and 0x61 each reach the table's 0x03B1,
        // alpha. Codes whose table entry is 0 fall through and are looked up unchanged.
        WCHAR code = c >= 0xF020 && c <= 0xF0FF ? static_cast<WCHAR>(c - 0xF000) : c;
        if (code >= 0x20 && code <= 0xFF && kSymbolToUnicode[code - 0x20])
            return FT_Get_Char_Index(face, kSymbolToUnicode[code - 0x20]);
    }
    return FT_Get_Char_Index(face, c);
}

}  // namespace

// Text is mostly Latin: its glyph numbers are looked up once.
unsigned FontInstance::glyph_index(WCHAR c) {
    // Glyph 0 is a real answer, the missing glyph, so unfilled slots need a different marker.
    constexpr unsigned kUnknown = ~0u;
    if (c >= 0x100) return look_up_glyph(*this, c);
    if (latin_glyphs.empty()) latin_glyphs.assign(0x100, kUnknown);
    unsigned& glyph = latin_glyphs[c];
    if (glyph == kUnknown) glyph = look_up_glyph(*this, c);
    return glyph;
}

// Width comes from unscaled units and em_x, then gains one pixel when boldness is synthetic. If
// FreeType can't supply an advance, units stays 0 and that result is cached as well.
int FontInstance::advance(WCHAR c) {
    auto it = advance_cache.find(c);
    if (it != advance_cache.end()) return it->second;
    FT_Fixed units = 0;
    FT_Get_Advance(face, glyph_index(c), FT_LOAD_NO_SCALE, &units);
    int px = scale_round(units, em_x, units_per_em) + (embolden ? 1 : 0);
    advance_cache.emplace(c, px);
    return px;
}

// The three widths add up to advance(c) in each case, so text measured either way agrees. C takes
// up the rounding and the extra bold pixel, and can be negative when the ink overhangs. If the
// glyph doesn't load, the whole advance is in C.
ABC FontInstance::abc(WCHAR c) {
    ABC out{0, 0, advance(c)};
    if (FT_Load_Glyph(face, glyph_index(c), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return out;
    const FT_Glyph_Metrics& gm = face->glyph->metrics;
    int a = scale_round(gm.horiBearingX, em_x, units_per_em);
    int b = scale_round(gm.width, em_x, units_per_em);
    if (b <= 0) {
        // No ink: the whole advance is space.
        return ABC{0, 1, advance(c) - 1};
    }
    return ABC{a, static_cast<UINT>(b), advance(c) - a - b};
}

// Renders a glyph once. On failure an empty image is cached, so the caller gets a valid reference
// with zero size. References stay good as more glyphs are added, since an unordered_map doesn't
// move its elements.
const GlyphImage& FontInstance::glyph(unsigned index) {
    auto it = glyph_cache.find(index);
    if (it != glyph_cache.end()) return it->second;
    GlyphImage img;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot slot = face->glyph;
        // Both styles alter the outline, so they must come before the render call turns it into a
        // bitmap.
        if (embolden) FT_GlyphSlot_Embolden(slot);
        if (slant) FT_GlyphSlot_Oblique(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            const FT_Bitmap& bm = slot->bitmap;
            img.left = slot->bitmap_left;
            img.top = slot->bitmap_top;
            img.width = static_cast<int>(bm.width);
            img.height = static_cast<int>(bm.rows);
            img.coverage.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
            // Rows are copied one at a time because FreeType's pitch may differ from the width;
            // coverage is packed with no padding.
            for (int y = 0; y < img.height; ++y)
                std::memcpy(img.coverage.data() + static_cast<size_t>(y) * static_cast<size_t>(img.width),
                            bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch, static_cast<size_t>(img.width));
        }
    }
    return glyph_cache.emplace(index, std::move(img)).first->second;
}

// Entries are not removed from the cache, so the returned pointer stays usable after the call and
// callers don't own it. Any non-zero italic value is folded to 1 to share one entry.
FontInstance* Realise(const LOGFONTW& lf) {
    static std::map<Key, std::unique_ptr<FontInstance>> cache;
    Key key{FaceName(lf),    lf.lfHeight,        lf.lfWidth,
            lf.lfEscapement, lf.lfWeight,        static_cast<BYTE>(lf.lfItalic ? 1 : 0),
            lf.lfCharSet,    lf.lfPitchAndFamily};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second.get();
    std::unique_ptr<FontInstance> f = build(lf);
    FontInstance* raw = f.get();
    cache.emplace(key, std::move(f));  // a failure is remembered too
    return raw;
}

// A context with no font selected uses the default description, and goes through the same cache as
// the others.
FontInstance* DcFont(const Font* font) {
    if (font) return Realise(font->log);
    LOGFONTW lf;
    DefaultFontLog(&lf);
    return Realise(lf);
}

}  // namespace wince::gdi
