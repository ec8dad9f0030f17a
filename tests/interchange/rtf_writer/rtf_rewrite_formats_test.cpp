// Character formats, styles and numbering of RTF files read, written and read again.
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

}  // namespace
