// Fonts realised for drawing: a face file found through fontconfig (with the
// device's face-name substitutions), sized and turned as a LOGFONTW asks,
// with metrics and advances taken from the font file's own units so that the
// same text measures the same on every run, and rendered glyphs cached.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "wince/api/gdi.h"

typedef struct FT_FaceRec_* FT_Face;

namespace wince::gdi {

struct Font;

// A face file that a face name and style resolve to.
struct FaceFile {
    std::string path;
    int index = 0;
    std::u16string family;   // the family really used
    int weight = FW_NORMAL;  // of the file
    bool italic = false;
    bool fixed_pitch = false;
    bool serif = false;
};

// A rendered glyph: 8-bit coverage, placed relative to the pen position.
struct GlyphImage {
    int left = 0;  // pixels right of the pen
    int top = 0;   // pixels above the baseline
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

struct FontInstance {
    FaceFile file;
    FT_Face face = nullptr;
    int em_y = 0;              // pixels per em, vertically
    int em_x = 0;              // horizontally (differs when the width is scaled)
    int escapement = 0;        // tenths of a degree
    bool embolden = false;     // bold asked, the file is not
    bool slant = false;        // italic asked, the file is upright
    bool symbol_map = false;   // 8-bit symbol codes through the symbol table
    bool symbol_cmap = false;  // the face maps symbols at 0xF000 + code
    TEXTMETRICW metrics{};
    int units_per_em = 1000;
    std::unordered_map<unsigned, int> advance_cache;
    std::unordered_map<unsigned, GlyphImage> glyph_cache;
    std::vector<unsigned> latin_glyphs;  // glyph numbers of characters below 0x100, filled as they are asked for

    unsigned glyph_index(WCHAR c);
    int advance(WCHAR c);  // pixels, from the font units
    ABC abc(WCHAR c);
    const GlyphImage& glyph(unsigned index);
};

// The face name of a LOGFONTW, which need not be terminated when it fills the field.
inline std::u16string FaceName(const LOGFONTW& lf) {
    size_t n = 0;
    while (n < LF_FACESIZE && lf.lfFaceName[n]) ++n;
    return std::u16string(lf.lfFaceName, n);
}

FaceFile MatchFace(const LOGFONTW& lf);
FontInstance* Realise(const LOGFONTW& lf);  // cached; null when no face could be loaded
FontInstance* DcFont(const Font* font);     // the instance of a context's font (stock font when null)

// Every family a program may ask for: installed families and the device's
// substitution names whose targets are installed, sorted.
std::vector<std::u16string> FontFamilies();

}  // namespace wince::gdi
