/*
 * Cuts a real serif font down to a few glyphs and lets FreeType judge the result, then feeds in
 * broken files that must yield an empty string. Library and Face own the FreeType handles, and
 * serif_file supplies the bytes of an installed font. The main test opens the whole font and the
 * subset side by side and compares the same glyph numbers in both.
 */
#include "wince/print/font_subset.h"

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "wince/api/gdi.h"
#include "wince/gdi/fonts.h"

namespace {

using wince::print::SubsetTrueType;

// Must outlive each Face made from it, because FT_Done_FreeType also destroys the faces still
// open. Declaring it before them gives that order.
struct Library {
    FT_Library library = nullptr;
    Library() { FT_Init_FreeType(&library); }
    ~Library() { FT_Done_FreeType(library); }
};

// FreeType reads from the caller's bytes without copying them, so the string must live as long as
// the Face. A failed open leaves face null, which the tests check before using it.
struct Face {
    FT_Face face = nullptr;
    Face(FT_Library library, const std::string& bytes) {
        if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                               static_cast<FT_Long>(bytes.size()), 0, &face) != 0)
            face = nullptr;
    }
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    // Points of a glyph's outline; -1 when it does not load.
    int points(unsigned glyph) const {
        // Unscaled loading gives font units and needs no character size to be set, so numbers from
        // two files can be compared directly.
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) return -1;
        return face->glyph->outline.n_points;
    }
    long advance(unsigned glyph) const {
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING);
        return face->glyph->metrics.horiAdvance;
    }
};

// The file of the serif face the printer tests use.
std::string serif_file(int* index) {
    LOGFONTW lf{};
    lf.lfHeight = -20;
    const char16_t name[] = u"Times New Roman";
    for (int i = 0; name[i]; ++i) lf.lfFaceName[i] = name[i];
    wince::gdi::FaceFile file = wince::gdi::MatchFace(lf);
    *index = file.index;
    // A file that cannot be opened gives an empty string, which the callers catch by its size.
    std::ifstream in(file.path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(FontSubset, KeepsTheUsedGlyphsWholeAndEmptiesTheRest) {
    int index = 0;
    const std::string font = serif_file(&index);
    ASSERT_FALSE(font.empty());
    Library lib;
    Face whole(lib.library, font);
    ASSERT_NE(whole.face, nullptr);
    const unsigned a = FT_Get_Char_Index(whole.face, 'A'), b = FT_Get_Char_Index(whole.face, 'b');
    const unsigned z = FT_Get_Char_Index(whole.face, 'z');
    // A glyph built from others: its parts come along though not asked for.
    unsigned composite = 0;
    // Without FT_LOAD_NO_RECURSE FreeType would merge the parts into a plain outline, and the
    // format would no longer show a composite. The first accented letter built that way is taken;
    // 0 stands for none.
    for (char16_t c : {u'\u00C5', u'\u00E9', u'\u00C1', u'\u00F1', u'\u01FA'}) {
        const unsigned g = FT_Get_Char_Index(whole.face, c);
        if (g && FT_Load_Glyph(whole.face, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE) == 0 &&
            whole.face->glyph->format == FT_GLYPH_FORMAT_COMPOSITE) {
            composite = g;
            break;
        }
    }
    // One flag for each glyph number of the whole font, all false at first.
    std::vector<bool> used(static_cast<size_t>(whole.face->num_glyphs));
    used[a] = used[b] = true;
    if (composite) used[composite] = true;
    const std::string subset = SubsetTrueType(font, index, used);
    ASSERT_FALSE(subset.empty());
    EXPECT_LT(subset.size(), font.size() / 2);
    Face cut(lib.library, subset);
    ASSERT_NE(cut.face, nullptr);
    EXPECT_EQ(cut.face->num_glyphs, whole.face->num_glyphs) << "glyph numbers stay as they were";
    for (unsigned g : {a, b, composite}) {
        if (g == 0) continue;
        // Rules out agreement by failure: two glyphs that do not load would both give -1.
        EXPECT_GT(whole.points(g), 0);
        // FreeType joins the parts when it loads a composite, so the counts agree only if the
        // parts were kept as well.
        EXPECT_EQ(cut.points(g), whole.points(g)) << "glyph " << g;
        EXPECT_EQ(cut.advance(g), whole.advance(g)) << "glyph " << g;
    }
    EXPECT_EQ(cut.points(z), 0) << "an unused glyph has no outline";
    EXPECT_EQ(cut.advance(z), whole.advance(z)) << "but keeps its width";
    // Comes last, so the checks on the plain letters have run before the test is marked as
    // skipped.
    if (!composite) GTEST_SKIP() << "no composite glyph in this face";
}

TEST(FontSubset, DamagedOrForeignFilesGiveNothing) {
    int index = 0;
    const std::string font = serif_file(&index);
    ASSERT_GT(font.size(), 1000u);
    std::string bad_offset = font;
    // The header takes 12 bytes, and in the first directory record tag and checksum take 8 more.
    // Byte 20 is thus the highest of the big-endian offset, which becomes at least 0x7F000000.
    bad_offset[12 + 8] = '\x7F';  // the first table placed far beyond the end
    std::string few_glyphs = font;
    // The cut at 40 bytes leaves the header, one whole 16-byte record and 12 bytes of the next.
    // The CFF case only swaps the four-byte tag at the start.
    const struct {
        const char* what;
        std::string bytes;
        int index;
    } cases[] = {
        {"empty", "", 0},
        {"header only", font.substr(0, 12), 0},
        {"directory cut short", font.substr(0, 40), 0},
        {"tables cut off", font.substr(0, font.size() / 3), 0},
        {"a table past the end", bad_offset, 0},
        {"outlines in CFF", "OTTO" + font.substr(4), 0},
        {"collection index out of range", "ttcf\0\1\0\0\0\0\0\1\0\0\0\x10" + font, 3},
        {"not a font", std::string(5000, 'x'), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SubsetTrueType(c.bytes, c.index, {true, true}), "") << c.what;
}

}  // namespace
