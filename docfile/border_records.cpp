/*
 * Converts borders and fills between file records and memory. The records carry no field names, so
 * each Put function and its Get partner must keep the same order and widths. The GetOld functions
 * read the older layouts into the same Border and Shading structures and fill in what those
 * layouts lack.
 */
#include "docfile/border_records.h"

namespace {

constexpr uint8_t kPatternNone = 0;
constexpr uint8_t kPatternTint = 1;
constexpr uint8_t kOldShadeLimit = 101;

}  // namespace

void PutBorder(RecordWriter& out, const Border& border) {
    out.U8(border.kind);
    out.U8(border.unused);
    // Signed values are stored as their 16-bit pattern: -1 is written as 65535 and I16 reads it
    // back as -1.
    out.U16(static_cast<uint16_t>(border.width));
    out.U16(static_cast<uint16_t>(border.gap));
    out.U16(static_cast<uint16_t>(border.outerWidth));
    out.U16(static_cast<uint16_t>(border.colour));
}

void GetBorder(RecordReader& in, Border* border) {
    border->kind = in.U8();
    border->unused = in.U8();
    border->width = in.I16();
    border->gap = in.I16();
    border->outerWidth = in.I16();
    border->colour = in.I16();
}

void PutShading(RecordWriter& out, const Shading& shading) {
    out.U8(shading.unused);
    out.U8(shading.pattern);
    out.U8(shading.percent);
    out.U8(shading.percent2);
    out.U16(static_cast<uint16_t>(shading.foreground));
    out.U16(static_cast<uint16_t>(shading.background));
}

void GetShading(RecordReader& in, Shading* shading) {
    shading->unused = in.U8();
    shading->pattern = in.U8();
    shading->percent = in.U8();
    shading->percent2 = in.U8();
    shading->foreground = in.I16();
    shading->background = in.I16();
}

// borders must point to four entries; four of 10 bytes and the flag word make the 42-byte block.
void PutFourBorders(RecordWriter& out, const Border* borders, uint16_t flags) {
    for (int i = 0; i < 4; ++i) PutBorder(out, borders[i]);
    out.U16(flags);
}

void GetFourBorders(RecordReader& in, Border* borders, uint16_t* flags) {
    for (int i = 0; i < 4; ++i) GetBorder(in, &borders[i]);
    *flags = in.U16();
}

void GetOldBorder(RecordReader& in, Border* border) {
    border->kind = in.U8();
    border->unused = 0;
    // Here the colour is one byte and comes before the widths, unlike in the current form.
    border->colour = in.U8();
    border->width = in.I16();
    border->gap = in.I16();
    border->outerWidth = in.I16();
}

void GetOldFourBorders(RecordReader& in, Border* borders, uint16_t* flags) {
    for (int i = 0; i < 4; ++i) GetOldBorder(in, &borders[i]);
    *flags = in.U16();
}

void GetOldShading2(RecordReader& in, Shading* shading) {
    uint8_t colours = in.U8();
    uint8_t pattern = in.U8();
    shading->unused = 0;
    // One byte packs both colours: 0x2F gives foreground 15 and background 2.
    shading->foreground = colours & 0x0F;
    shading->background = colours >> 4;
    shading->percent = shading->percent2 = 100;
    if (pattern == 0) {
        shading->pattern = kPatternNone;
    } else if (pattern <= kOldShadeLimit) {
        shading->pattern = kPatternTint;
        // Values 1 to 101 stand for 0 to 100 percent, so 26 becomes a tint of 25; percent2 keeps
        // its 100.
        shading->percent = static_cast<uint8_t>(pattern - 1);
    } else {
        // Numbering continues after the tint: 102 becomes pattern 2.
        shading->pattern = static_cast<uint8_t>(pattern - 100);
    }
}

void GetOldShading3(RecordReader& in, Shading* shading) {
    uint8_t colours = in.U8();
    shading->unused = 0;
    shading->foreground = colours & 0x0F;
    shading->background = colours >> 4;
    shading->pattern = in.U8();
    shading->percent = shading->percent2 = in.U8();
    // Passes the padding byte, so the reader ends four bytes on, at the next item.
    in.Skip(1);
}
