// Character formats, styles and numbering of RTF files read, written and read again.
#include <cstring>

#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/model/inline_codes.h"
#include "tests/interchange/rtf_writer/rtf_rewrite_fixture.h"

namespace {

// The background of the first paragraph's text after its codes.
int16_t FormatsTestBackground(Document* d) {
    const Paragraph* p = FlowParagraphs(d->mainFlow)[0];
    int16_t background = BaseCharFormatOf(d, p).background;
    for (const auto& [kind, value] : AttributeCodes(p))
        if (kind == kKindBackground) background = static_cast<int16_t>(value);
    return background;
}

// A background colour is the colour the file numbers, whether the colour table comes before or after it.
TEST_F(RtfRewriteTest, ABackgroundColourIsTheColourOfItsNumber) {
    const struct {
        const char* rtf;
        COLORREF colour;
    } cases[] = {{"{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}{\\cb1 u}\\par}", 0x030201u},
                 {"{\\rtf1{\\cb1 u}{\\colortbl;\\red1\\green2\\blue3;}\\par}", 0x030201u},
                 {"{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cb1 u\\par}", 0x0000FFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        CheckRewrites(c.rtf, [&c](Document* d) {
            const int16_t background = FormatsTestBackground(d);
            ASSERT_GT(background, 0);
            EXPECT_EQ(GetPaletteColor(nullptr, background - 1), c.colour);
        });
    }
}

// The style sheet is read ahead of the words before it: a character style that names no font takes the
// default font the file names, though that word stands before the font list.
TEST_F(RtfRewriteTest, ACharacterStyleWithoutAFontTakesTheDefaultFont) {
    CheckRewrites("{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\stylesheet{\\*\\cs4 Unial;}}"
                  "a {\\cs4 b{\\f0 c}}\\par}",
                  [](Document* d) {
                      int found = 0;
                      for (int i = 0; i < d->charStyles.count; ++i) {
                          const CharStyle& style = d->charStyles.records[i];
                          if (std::strcmp(style.name, "Unial") != 0) continue;
                          ++found;
                          EXPECT_STREQ(d->fonts.records[d->charFormats.records[style.charFormat].font].name,
                                       "Courier New");
                      }
                      EXPECT_EQ(found, 1);
                  });
}

}  // namespace
