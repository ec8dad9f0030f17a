/*
 * Writes the document's character, paragraph, numbering, border, shading, tab and frame formats as
 * RTF control words, mostly as the difference from what was written last. The write state
 * remembers what is in force: the current character and paragraph format and the table depth
 * written. WriteRtfParagraphFormat is the main path; it settles resets, frame and table words
 * first, then the label, the paragraph words, the character format and the numbering group.
 * Whatever resets the reader, \pard or \plain, must be matched by forgetting the remembered format
 * or by writing everything again, or later differences are taken against formats the reader no
 * longer has.
 */
#include "interchange/rtf_writer/rtf_formats.h"

#include <algorithm>

#include "base/numbers/muldiv.h"
#include "base/text/format_text.h"
#include "document/formats/borders.h"
#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/formats/sections.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "interchange/rtf_language.h"
#include "interchange/rtf_units.h"
#include "interchange/rtf_words.h"
#include "interchange/rtf_writer/rtf_converter_tags.h"
#include "interchange/rtf_writer/rtf_output.h"

namespace {

// Serves as a mask and as a marker: a mask equal to it means that nothing written earlier is
// relied on, and some tests below ask for exactly that.
constexpr uint32_t kAllDiffer = 0xFFFFFFFFu;
constexpr uint16_t kNumberingCharacter = 4;  // the format's own bullet character
// A difference in one of these leads to \pard and a full rewrite, whether the property is being
// set or removed, because the words written for them here can just add it.
constexpr uint32_t kParaResetMask =
    kParaDiffBorders | kParaDiffTabSet | kParaDiffKeepTogether | kParaDiffKeepWithNext | kParaDiffWidow;

// An index that is not valid falls back to record 0, so the table must hold at least one format.
const CharFormat* FormatAt(const Document* document, int32_t index) {
    return ValidCharFormat(document, index) ? &document->charFormats.records[index] : &document->charFormats.records[0];
}

// Kinds whose label is a fixed symbol: neither a number nor a character chosen by the numbering
// itself.
bool IsSymbolKind(uint16_t kind) {
    return kind != kNumberingNumbered && kind != kNumberingContinued && kind != kNumberingCharacter;
}

// The byte is a character code in the font state->wingdingsFont, which NumberingFont picks for
// these kinds. A kind without a case of its own shares the default symbol.
uint8_t SymbolByte(uint16_t kind) {
    switch (kind) {
        case 2:
            return 0x6C;
        case 3:
            return 0x75;
        case 5:
            return 0xA1;
        case 6:
            return 0x74;
        case 7:
            return 0x6E;
        default:
            return 0x6F;
    }
}

// Font and half-point size of a numbering's label.
void NumberingFont(RtfWriteState* state, const NumberingFormat* numbering, int32_t* font, int32_t* size) {
    // Numbers take font and size from numberFormat, the numbering's own bullet character takes
    // both from bulletFormat. A fixed symbol takes its size alone from bulletFormat, since its
    // byte means that symbol just in the symbol font.
    const Document* document = state->document;
    if (numbering->kind == kNumberingNumbered || numbering->kind == kNumberingContinued ||
        numbering->kind == kNumberingCharacter) {
        const CharFormat* f = FormatAt(
            document, numbering->kind == kNumberingCharacter ? numbering->bulletFormat : numbering->numberFormat);
        *font = f->font;
        *size = HalfPointsOfSize(f->size);
    } else {
        *font = state->wingdingsFont;
        *size = FormatAt(document, numbering->bulletFormat)->size / 20;
    }
}

// A label text, escaped as any text: a brace or backslash in it would end its group or start a word, and
// a control byte (a bullet of a tab) would be taken as a word or dropped.
int WriteRtfLabelText(RtfWriteState* state, const char* text) { return WriteRtfTextItem(state, text); }

// Label of a numbered paragraph by the numbering's style: decimal with a
// dot, decimal, letters, roman numerals.
void BuildLabel(const NumberingFormat* numbering, int32_t number, char* out, uint32_t size) {
    char digits[32];
    const int style = numbering->numberStyle;
    if (style == 2 || style == 3) {
        int n = number < 1 ? 1 : number;
        char letters[16];
        int k = 0;
        // Letters count without a zero, hence the minus one in both steps. Number 28 gives B from
        // 27 % 26 = 1 and leaves 27 / 26 = 1, which gives A; reversed, that is AB. Number 26 is Z
        // and leaves 0. Numbers below 1 are written as 1.
        while (n > 0 && k < 15) {
            letters[k++] = static_cast<char>((style == 2 ? 'A' : 'a') + (n - 1) % 26);
            n = (n - 1) / 26;
        }
        for (int i = 0; i < k; ++i) digits[i] = letters[k - 1 - i];
        digits[k] = 0;
    } else if (style == 4 || style == 5) {
        // The values must go down, with pairs such as CM and IV in their places, because the loop
        // takes the largest that still fits. 1994 gives M, CM, XC and IV, so MCMXCIV.
        static const struct {
            int value;
            const char* upper;
            const char* lower;
        } kRoman[] = {{1000, "M", "m"}, {900, "CM", "cm"}, {500, "D", "d"},  {400, "CD", "cd"}, {100, "C", "c"},
                      {90, "XC", "xc"}, {50, "L", "l"},    {40, "XL", "xl"}, {10, "X", "x"},    {9, "IX", "ix"},
                      {5, "V", "v"},    {4, "IV", "iv"},   {1, "I", "i"}};
        // Numbers are held between 1 and 3999, the range these signs can express. The longest
        // result, for 3888, has 15 letters and fits the buffer.
        int n = number < 1 ? 1 : number > 3999 ? 3999 : number;
        digits[0] = 0;
        uint32_t used = 0;
        for (const auto& r : kRoman)
            while (n >= r.value && used + 3 < sizeof digits) {
                used += static_cast<uint32_t>(
                    FormatText(digits + used, sizeof digits - used, "%s", style == 4 ? r.upper : r.lower));
                n -= r.value;
            }
    } else if (style == 0 || style == 1) {
        FormatText(digits, sizeof digits, "%d", number);
    } else {
        digits[0] = 0;  // a label of its texts alone
    }
    // Style 0 puts its dot before the suffix: prefix "(", number 3 and suffix ")" give "(3.)",
    // while style 1 gives "(3)".
    FormatText(out, size, style == 0 ? "%s%s.%s" : "%s%s%s", numbering->prefix, digits, numbering->suffix);
}

// A change of hyperlink closes the field of the old one and opens one for
// the new; the words of the format then follow against what the closed
// groups left in force.
int WriteHyperlinkChange(RtfWriteState* state, const CharFormat* f) {
    Document* document = state->document;
    const int32_t current = state->currentCharFormat;
    // With no format in force the links can't be compared, so the function goes on: it closes a
    // link opened at this depth and opens the one of the new format, if it has one.
    if (current >= 0 && FormatAt(document, current)->hyperlink == f->hyperlink) return 0;
    if (CloseRtfHyperlinkFieldHere(state)) return 1;
    if (f->hyperlink <= 0) return 0;
    char target[kLinkTextSize];
    BuildHyperlinkTarget(document, f->hyperlink, target, sizeof target);
    return OpenRtfHyperlinkField(state, target);
}

}  // namespace

int32_t RtfColorNumber(RtfWriteState* state, int32_t paletteIndex) {
    // The converter reads the palette itself.
    if (state->mode == kRtfModeConverterForm) return paletteIndex + 1;
    // Numbers start at 1, which leaves 0 free for callers that mean no colour, as the highlight
    // word does. A number outside the built-in and user colours becomes 1, so the file doesn't
    // refer to an entry beyond them.
    int32_t number = PaletteOrdinalOfIndex(paletteIndex) + 1;
    int32_t count = GetBuiltinColorCount() + state->document->userColourCount;
    return number < 1 || number > count ? 1 : number;
}

// Words are written for the attributes in which the format differs from the one in force, or for
// the whole format when none is. In style mode the format belongs to a style definition, so
// hyperlink fields, \cs and \plain are left out.
int WriteRtfCharFormat(RtfWriteState* state, int32_t index, bool styleMode) {
    Document* document = state->document;
    const CharFormat* f = FormatAt(document, index);
    if (state->mode == kRtfModeConverterForm && !styleMode && WriteHyperlinkChange(state, f)) return 1;
    // Must be read after the hyperlink change: closing a link's groups can bring back an earlier
    // format, and the difference has to be taken against that one.
    const CharFormat* current = state->currentCharFormat < 0 ? nullptr : FormatAt(document, state->currentCharFormat);
    uint32_t mask = current ? CharFormatDifference(current, f, 100) : kAllDiffer;
    // Sizes are compared in whole points; RTF holds half points, and 12.5 points would be written as 12.
    if (current && HalfPointsOfSize(current->size) != HalfPointsOfSize(f->size)) mask |= kCharDiffSize;
    if (f->style > 0 && !styleMode) {
        // Readers give the run the style's format first: every attribute follows, so the run's own stay.
        // Within the style its word is not given again, or it would undo what the run changed of it.
        if (!current || current->style != f->style) {
            // Paragraph styles are written as their index plus one, so character styles are
            // numbered after them. With 10 paragraph styles, 1 to 10 are taken and character style
            // 1 is written as 12.
            if (RtfWriteKeyword(state, kRtfCs, f->style + document->paraStyles.count + 1)) return 1;
            mask = kAllDiffer;
        }
    } else if (current && current->style > 0 && !styleMode) {
        // Out of a character style: plain text, and every attribute again.
        if (RtfWriteKeyword(state, kRtfPlain)) return 1;
        mask = kAllDiffer;
    }
    if ((mask & kCharDiffFont) && RtfWriteKeyword(state, kRtfF, f->font)) return 1;
    if ((mask & (kCharDiffSize | kCharDiffRaisedSize | kCharDiffOffset)) &&
        RtfWriteKeyword(state, kRtfFs, HalfPointsOfSize(f->size)))
        return 1;
    if ((mask & kCharDiffColour) && RtfWriteKeyword(state, kRtfCf, RtfColorNumber(state, f->colour))) return 1;
    // The raise is read in half points, kept through a change of size: a new size needs its raise again.
    if ((mask & kCharDiffOffset) || ((mask & kCharDiffSize) && f->offset)) {
        int32_t v = HalfPointsOfSize(MulDivRound(f->size, f->offset, 100));
        if (v < 0 ? RtfWriteKeyword(state, kRtfDn, -v) : RtfWriteKeyword(state, kRtfUp, v)) return 1;
    }
    // RTF knows just bold or not, so weights from kAttrWeightBold upwards become \b1 and lighter
    // ones \b0.
    if ((mask & kCharDiffWeight) &&
        RtfWriteKeyword(state, kRtfB, (f->attributes & kAttrWeight) >= kAttrWeightBold ? 1 : 0))
        return 1;
    if ((mask & kCharDiffSmallCaps) && RtfWriteKeyword(state, kRtfScaps, f->smallCaps ? 1 : 0)) return 1;
    if (mask & (kCharDiffUnderline | kCharDiffWordsOnly)) {
        int word = (f->attributes & 0x20)   ? kRtfUlw
                   : (f->attributes & 0x10) ? ((f->attributes & kAttrWordsOnly) ? kRtfUldb : kRtfUl)
                                            : kRtfUlnone;
        if (RtfWriteKeyword(state, word)) return 1;
    }
    const struct {
        uint32_t diff;
        uint16_t bit;
        int word;
    } kToggles[] = {{kCharDiffItalic, kAttrItalic, kRtfI},
                    {kCharDiffStrikeOut, kAttrStrikeOut, kRtfStrike},
                    {kCharDiffHidden, kAttrHidden, kRtfV},
                    {kCharDiffCapitals, kAttrCapitals, kRtfCaps}};
    // The number is written in both directions: 0 switches the property off without disturbing the
    // others, which a reset with \plain would do.
    for (const auto& t : kToggles)
        if ((mask & t.diff) && RtfWriteKeyword(state, t.word, (f->attributes & t.bit) ? 1 : 0)) return 1;
    // Highlighting is the background colour (palette index + 1, 0 none).
    if ((mask & kCharDiffBackground) &&
        RtfWriteKeyword(state, kRtfHighlight, f->background > 0 ? RtfColorNumber(state, f->background - 1) : 0))
        return 1;
    // A format of the default language names it only to undo another one.
    if ((mask & kCharDiffLanguage) && (f->language != 0 || mask != kAllDiffer) &&
        RtfWriteKeyword(state, kRtfLang, RtfLanguageId(f->language)))
        return 1;
    // Both are set, so that a SyncRtfCharFormat right after this finds nothing left to write.
    state->currentCharFormat = index;
    state->pendingCharFormat = index;
    return 0;
}

// Brings the file up to the pending format. The words are put off until this call, so a pending
// format that is replaced before it leaves no trace in the file.
int SyncRtfCharFormat(RtfWriteState* state) {
    if (state->pendingCharFormat == state->currentCharFormat) return 0;
    return WriteRtfCharFormat(state, state->pendingCharFormat, false);
}

int ForgetRtfCharFormat(RtfWriteState* state) {
    const int32_t current = state->currentCharFormat;
    // Once the current format is forgotten, WriteRtfCharFormat can no longer see that a character
    // style was in force and would not write the \plain that ends it. It has to be written here,
    // while the style is still known.
    if (current >= 0 && FormatAt(state->document, current)->style > 0 && RtfWriteKeyword(state, kRtfPlain)) return 1;
    state->currentCharFormat = kRtfNoneWritten;
    return 0;
}

int WriteRtfTableDepth(RtfWriteState* state) {
    // Depth 1 is what \intbl means by itself; \itap is added from depth 2 on. At depth 0 there is
    // no word to write: it is \pard that takes a paragraph out of a table.
    if (state->tableDepth <= 0) return 0;
    if (RtfWriteKeyword(state, kRtfIntbl)) return 1;
    if (state->tableDepth > 1 && RtfWriteKeyword(state, kRtfItap, state->tableDepth)) return 1;
    state->tableDepthWritten = state->tableDepth;
    return 0;
}

namespace {

// A place from the page's edge given from the margin there: readers take the margin the file's page
// words give, those of the first section, and add the place to it as lengths of the document.
int32_t PlaceFromMargin(int32_t twips, int32_t margin) { return TwipsOfUnits(RtfTwips(twips) - margin); }

}  // namespace

int WriteRtfFramePosition(RtfWriteState* state) {
    // For a left place 1440 twips from the page's edge and a margin of 600 units, the place is
    // 1200 units, 600 of them past the margin, so \posx720 is written with \phmrg. A place not
    // taken from the margin is written as it stands. The height is negative because RTF reads a
    // negative \absh as an exact height and a positive one as a minimum.
    const RtfFrameWords& f = state->frame;
    const int16_t* margins = state->document->sections.records[0].margins;
    const bool leftFromMargin = f.fromMargin & kRtfFrameLeftFromMargin;
    const bool topFromMargin = f.fromMargin & kRtfFrameTopFromMargin;
    // The frame written is kept in the state, so that later code can tell that the last paragraph
    // was framed and where.
    state->lastFramed = f;
    state->lastWasFramed = 1;
    return RtfWriteKeyword(state, kRtfAbsw, f.width) || RtfWriteKeyword(state, kRtfAbsh, -f.height) ||
           RtfWriteKeyword(state, leftFromMargin ? kRtfPhmrg : kRtfPhpg) ||
           RtfWriteKeyword(state, topFromMargin ? kRtfPvmrg : kRtfPvpg) ||
           RtfWriteKeyword(state, kRtfPosx, leftFromMargin ? PlaceFromMargin(f.x, margins[0]) : f.x) ||
           RtfWriteKeyword(state, kRtfPosy, topFromMargin ? PlaceFromMargin(f.y, margins[1]) : f.y);
}

int WriteRtfTabs(RtfWriteState* state, const TabStopSet* tabs) {
    // The order matters: in RTF the leader and alignment words apply to the next \tx, which
    // completes the stop. Values outside 1 to 3 write no word and leave the default, a
    // left-aligned stop without a leader. A null set writes nothing.
    for (int i = 0; tabs && i < tabs->count; ++i) {
        const TabStop& stop = tabs->stops[i];
        static const int kLeaders[] = {-1, kRtfTlth, kRtfTlhyph, kRtfTldot};
        static const int kAligns[] = {-1, kRtfTqr, kRtfTqc, kRtfTqdec};
        if (stop.leader >= 1 && stop.leader <= 3 && RtfWriteKeyword(state, kLeaders[stop.leader])) return 1;
        if (stop.kind >= 1 && stop.kind <= 3 && RtfWriteKeyword(state, kAligns[stop.kind])) return 1;
        if (RtfWriteKeyword(state, kRtfTx, TwipsOfUnits(stop.position))) return 1;
    }
    return 0;
}

int WriteRtfBorder(RtfWriteState* state, const Border* side, int sideWord) {
    // The side word comes first because the line, width and colour words after it describe the
    // side named last. A kind other than none or double is written as a single line.
    if (side->kind == kBorderNone) return 0;
    return RtfWriteKeyword(state, sideWord) ||
           RtfWriteKeyword(state, side->kind == kBorderDouble ? kRtfBrdrdb : kRtfBrdrs) ||
           RtfWriteKeyword(state, kRtfBrdrw, TwipsOfUnits(side->width)) ||
           RtfWriteKeyword(state, kRtfBrdrcf, RtfColorNumber(state, side->colour));
}

int WriteRtfShading(RtfWriteState* state, const Shading* shading, bool cellWords) {
    if (shading->pattern == 0) return 0;
    // A cell filled wholly with one colour is written as the cell's colour
    // alone: readers that ignore the pattern colour show it too, and it is
    // read back as the same fill.
    Shading blank;
    InitShading(&blank);
    // The short form needs full strength and a foreground other than the blank shading's
    // background; a fill in that colour takes the long form below.
    if (cellWords && shading->pattern == 1 && shading->percent >= 100 && shading->foreground != blank.background)
        return RtfWriteKeyword(state, kRtfClcbpat, RtfColorNumber(state, shading->foreground));
    static const int kParagraphWords[] = {kRtfBgbdiag,    kRtfBgfdiag,  kRtfBgdcross,  kRtfBgvert,
                                          kRtfBghoriz,    kRtfBgcross,  kRtfBgdkbdiag, kRtfBgdkfdiag,
                                          kRtfBgdkdcross, kRtfBgdkvert, kRtfBgdkhoriz, kRtfBgdkcross};
    // Must keep the order of the paragraph words above, since one index serves both lists.
    static const int kCellWords[] = {kRtfClbgbdiag,    kRtfClbgfdiag,  kRtfClbgdcross,  kRtfClbgvert,
                                     kRtfClbghoriz,    kRtfClbgcross,  kRtfClbgdkbdiag, kRtfClbgdkfdiag,
                                     kRtfClbgdkdcross, kRtfClbgdkvert, kRtfClbgdkhoriz, kRtfClbgdkcross};
    int failed;
    // Patterns 2 to 13 pick a word by position, 2 the first and 13 the twelfth. The others,
    // pattern 1 among them, are given by strength in hundredths of a percent, so 25 percent is
    // written as 2500.
    if (shading->pattern >= 2 && shading->pattern <= 13)
        failed = RtfWriteKeyword(state, (cellWords ? kCellWords : kParagraphWords)[shading->pattern - 2]);
    else
        failed = RtfWriteKeyword(state, cellWords ? kRtfClshdng : kRtfShading, shading->percent * 100);
    return failed ||
           RtfWriteKeyword(state, cellWords ? kRtfClcfpat : kRtfCfpat, RtfColorNumber(state, shading->foreground)) ||
           RtfWriteKeyword(state, cellWords ? kRtfClcbpat : kRtfCbpat, RtfColorNumber(state, shading->background));
}

int WriteRtfBulletText(RtfWriteState* state, int32_t index, int32_t number) {
    Document* document = state->document;
    // Index 0 means no numbering. A continued paragraph belongs to a list but shows no label, so
    // it writes none here, though WriteRtfNumbering still writes its group.
    if (index <= 0 || index >= document->numberings.count) return 0;
    const NumberingFormat* numbering = &document->numberings.records[index];
    if (numbering->kind == kNumberingContinued || numbering->kind <= kNumberingNone) return 0;
    int32_t font = 0, size = 0;
    NumberingFont(state, numbering, &font, &size);
    // The label is also written out as plain text in a \pntext group, for readers that don't build
    // it from the \pn group. The resets at its start keep the paragraph's and the text's formats
    // out of the label.
    if (OpenRtfGroup(state) || RtfWriteKeyword(state, kRtfPntext) || RtfWriteKeyword(state, kRtfPard) ||
        RtfWriteKeyword(state, kRtfPlain) || RtfWriteKeyword(state, kRtfF, font) ||
        RtfWriteKeyword(state, kRtfFs, size))
        return 1;
    if (numbering->kind == kNumberingNumbered) {
        char label[96];
        BuildLabel(numbering, number, label, sizeof label);
        if (WriteRtfLabelText(state, label)) return 1;
    } else if (numbering->kind == kNumberingCharacter) {
        if (numbering->prefix[0] && WriteRtfLabelText(state, numbering->prefix)) return 1;
    } else {
        const char symbol[2] = {static_cast<char>(SymbolByte(numbering->kind)), 0};
        // After the symbol the font changes to that of bulletFormat, so the tab that follows is
        // not set in the symbol font.
        if (WriteRtfLabelText(state, symbol) ||
            RtfWriteKeyword(state, kRtfF, FormatAt(document, numbering->bulletFormat)->font))
            return 1;
    }
    if (RtfWriteKeyword(state, kRtfTab)) return 1;
    state->separatorNotNeeded = 1;
    // The label group leaves the formats as they were before it.
    return CloseRtfGroup(state);
}

// Writes the \pn group, from which a reader makes the labels itself. It gives the level, number
// style, font, indent, size and start, then the texts around the number.
int WriteRtfNumbering(RtfWriteState* state, int32_t index) {
    Document* document = state->document;
    if (index <= 0 || index >= document->numberings.count) return 0;
    const NumberingFormat* numbering = &document->numberings.records[index];
    if (numbering->kind <= kNumberingNone) return 0;
    int level = numbering->kind == kNumberingNumbered    ? kRtfPnlvlbody
                : numbering->kind == kNumberingContinued ? kRtfPnlvlcont
                                                         : kRtfPnlvlblt;
    // A label of its texts alone (no number) is what the body level word gives without a style word. A continued
    // paragraph keeps the style of its list, or the list's numbers start again after it: where the style has no
    // word of its own, the body level word before the continued one gives it.
    const bool styleWord = numbering->numberStyle >= 0 && numbering->numberStyle <= 5;
    // In the last case two level words follow each other, and the later one, for the continued
    // paragraph, is what stays in force.
    if (OpenRtfDestination(state, kRtfPn) ||
        (level == kRtfPnlvlcont && !styleWord && RtfWriteKeyword(state, kRtfPnlvlbody)) ||
        RtfWriteKeyword(state, level))
        return 1;
    if (level != kRtfPnlvlblt && styleWord) {
        static const int kStyles[] = {kRtfPnord, kRtfPndec, kRtfPnucltr, kRtfPnlcltr, kRtfPnucrm, kRtfPnlcrm};
        if (RtfWriteKeyword(state, kStyles[numbering->numberStyle])) return 1;
    }
    int32_t font = 0, size = 0;
    NumberingFont(state, numbering, &font, &size);
    if (RtfWriteKeyword(state, kRtfPnf, font) ||
        RtfWriteKeyword(state, kRtfPnindent, TwipsOfUnits(numbering->indent)) ||
        RtfWriteKeyword(state, kRtfPnfs, size) || RtfWriteKeyword(state, kRtfPnstart, numbering->start))
        return 1;
    char before[kNumberingAffixSize + 1];
    // For a bullet the text before is the bullet itself, one byte: the fixed symbol's or the
    // numbering's own character. For numbers it is the prefix.
    if (level == kRtfPnlvlblt) {
        before[0] = static_cast<char>(IsSymbolKind(numbering->kind) ? SymbolByte(numbering->kind) : numbering->bullet);
        before[1] = 0;
    } else {
        FormatText(before, sizeof before, "%s", numbering->prefix);
    }
    const struct {
        int word;
        const char* text;
    } kTexts[] = {{kRtfPntxtb, before}, {kRtfPntxta, numbering->suffix}};
    for (const auto& t : kTexts) {
        // An empty text gets no group. This covers a missing suffix and a bullet character of 0
        // alike.
        if (!t.text[0]) continue;
        if (OpenRtfGroup(state) || RtfWriteKeyword(state, t.word) || WriteRtfLabelText(state, t.text)) return 1;
        state->separatorNotNeeded = 1;
        if (CloseRtfGroup(state)) return 1;
    }
    return CloseRtfGroup(state);
}

int WriteRtfParagraphFormat(RtfWriteState* state, int32_t index, const Paragraph* paragraph, bool styleMode) {
    Document* document = state->document;
    // The format is given by index; the paragraph is null where no real paragraph stands behind
    // it, and then no label is written. An index that is not valid uses record 0.
    const ParaFormat* f =
        ValidParaFormat(document, index) ? &document->paraFormats.records[index] : &document->paraFormats.records[0];
    // Leaving or changing a table depth needs \pard, since \intbl and \itap can't be taken back
    // singly. The state is set to nothing written, so the words for the depth and the whole format
    // follow again.
    if (state->tableDepth != state->tableDepthWritten || state->paragraphResetPending) {
        if (RtfWriteKeyword(state, kRtfPard)) return 1;
        state->tableDepthWritten = 0;
        state->currentParaFormat = kRtfNoneWritten;
        state->paragraphResetPending = 0;
    }
    // The frame first: a table begun by the depth word goes where the frame is.
    if (state->inFrame && WriteRtfFramePosition(state)) return 1;
    if (state->tableDepth && state->tableDepthWritten != state->tableDepth && WriteRtfTableDepth(state)) return 1;
    // Style definitions leave this mark alone, because they are not paragraphs of the text.
    if (!state->inFrame && !styleMode) state->lastWasFramed = 0;
    const NumberingFormat* numbering = f->numbering > 0 && f->numbering < document->numberings.count
                                           ? &document->numberings.records[f->numbering]
                                           : nullptr;
    // A numbering of kind none is treated like no numbering at all, so the tests below need to
    // check just the pointer.
    if (numbering && numbering->kind <= kNumberingNone) numbering = nullptr;
    uint32_t mask = kAllDiffer;
    if (state->currentParaFormat >= 0) {
        const ParaFormat* current = &document->paraFormats.records[state->currentParaFormat];
        mask = ParagraphFormatDifference(current, f);
        // Only a full reset takes a property away that has no word to switch it off, a numbering too:
        // a cell's end does not end it, nor a frame's next paragraph, whose frame words follow the reset.
        if (((mask & kParaDiffPageBreak) && !(f->flags & kParaPageBreak)) || (mask & kParaResetMask) ||
            ((mask & kParaDiffNumbering) && !numbering)) {
            if (RtfWriteKeyword(state, kRtfPard)) return 1;
            state->currentParaFormat = kRtfNoneWritten;
            mask = kAllDiffer;
            state->tableDepthWritten = 0;
            // The \pard above has also ended the frame and the table depth in the reader, so both
            // are given again, the frame first as before. Outside a table the depth call writes
            // nothing.
            if ((state->inFrame && WriteRtfFramePosition(state)) || WriteRtfTableDepth(state)) return 1;
        }
    }
    if (paragraph && numbering && WriteRtfBulletText(state, f->numbering, state->paragraphNumber)) return 1;
    // Here the paragraph has a numbering that differs from the last one; the change to none was
    // dealt with above. In a frame or table another \pard would drop their words, so just the two
    // indents are written again, because \fi depends on the numbering's indent.
    if ((mask & kParaDiffNumbering) && mask != kAllDiffer) {
        if (!state->inFrame && !state->tableDepth) {
            if (RtfWriteKeyword(state, kRtfPard)) return 1;
            mask = kAllDiffer;
            state->currentParaFormat = kRtfNoneWritten;
        } else {
            mask |= kParaDiffLeftIndent | kParaDiffFirstIndent;
        }
    }
    if ((mask & kParaDiffPageBreak) && (f->flags & kParaPageBreak) && RtfWriteKeyword(state, kRtfPagebb)) return 1;
    if (!styleMode && (mask & kParaDiffStyle) && RtfWriteKeyword(state, kRtfS, f->paraStyle + 1)) return 1;
    if ((mask & kParaDiffLeftIndent) && RtfWriteKeyword(state, kRtfLi, TwipsOfUnits(f->leftIndent))) return 1;
    if ((mask & kParaDiffRightIndent) && RtfWriteKeyword(state, kRtfRi, TwipsOfUnits(f->rightIndent))) return 1;
    // The numbering's indent is taken off the first line, which leaves the label hanging before
    // the text. A first indent of 0 with a numbering indent of 300 units is written as \fi-360.
    if ((mask & kParaDiffFirstIndent) &&
        RtfWriteKeyword(state, kRtfFi, TwipsOfUnits(f->firstIndent - (numbering ? numbering->indent : 0))))
        return 1;
    // The value 0xFF stands for no outline level and has no word.
    if ((mask & kParaDiffOutlineLevel) && f->outlineLevel != 0xFF && RtfWriteKeyword(state, kRtfLevel, f->outlineLevel))
        return 1;
    if ((mask & kParaDiffSpaceBefore) && RtfWriteKeyword(state, kRtfSb, TwipsOfUnits(f->spaceBefore))) return 1;
    if ((mask & kParaDiffSpaceAfter) && RtfWriteKeyword(state, kRtfSa, TwipsOfUnits(f->spaceAfter))) return 1;
    if ((mask & kParaDiffWidow) && !(f->flags & kParaWidowControl) && RtfWriteKeyword(state, kRtfNowidctlpar)) return 1;
    if ((mask & kParaDiffTabSet) && f->tabSet >= 0 && f->tabSet < document->tabSets.count &&
        WriteRtfTabs(state, &document->tabSets.records[f->tabSet]))
        return 1;
    if (mask & kParaDiffAlign) {
        // The masked flag bits are the position in this list, so its order must follow the
        // alignment values.
        static const int kAlign[] = {kRtfQl, kRtfQr, kRtfQc, kRtfQj};
        if (RtfWriteKeyword(state, kAlign[f->flags & kParaAlignMask])) return 1;
    }
    if (mask & kParaDiffLineSpacing) {
        // Three forms share one field: 100 is single spacing, other values below
        // kLineSpacingAtLeast are percentages, and from there on it is a length with flag bits.
        // With 240 as one line, 150 percent gives \sl360 and \slmult1, which marks it as a
        // multiple.
        uint16_t v = f->lineSpacing;
        int failed;
        if (v == 100)
            failed = RtfWriteKeyword(state, kRtfSl, 0);
        else if (v < kLineSpacingAtLeast)
            failed = RtfWriteKeyword(state, kRtfSl, std::min(MulDivRound(v, 240, 100), kRtfLineSpacingLimit)) ||
                     RtfWriteKeyword(state, kRtfSlmult, 1);
        else {
            // The mask takes the flag bits off the length. RTF tells the two kinds of length apart
            // by sign: 300 units are 360 twips, written as \sl-360 when exact and as \sl360 when
            // at least.
            int32_t twips = std::min(TwipsOfUnits(v & 0x3FFF), kRtfLineSpacingLimit);
            // The spacing that comes to the word for automatic spacing is written a twip less: it reads back the same.
            if (!(v & kLineSpacingExact) && twips == kRtfAutomaticLineSpacing) --twips;
            failed = RtfWriteKeyword(state, kRtfSl, (v & kLineSpacingExact) ? -twips : twips);
        }
        if (failed) return 1;
    }
    if ((mask & kParaDiffKeepWithNext) && (f->flags & kParaKeepWithNext) && RtfWriteKeyword(state, kRtfKeepn)) return 1;
    if (mask & kParaDiffHyphen) {
        // The bits choose how many lines in a row may end in a hyphen: both bits give 3, 0x8 alone
        // gives 2, and another value writes \hyphpar1 without a limit.
        uint16_t bits = f->flags & kParaHyphenMask;
        if (!bits) {
            if (RtfWriteKeyword(state, kRtfHyphpar, 0)) return 1;
        } else if (RtfWriteKeyword(state, kRtfHyphpar, 1) ||
                   (bits == kParaHyphenMask && RtfWriteKeyword(state, kRtfHyphconsec, 3)) ||
                   (bits == 0x8 && RtfWriteKeyword(state, kRtfHyphconsec, 2))) {
            return 1;
        }
    }
    if ((mask & kParaDiffKeepTogether) && (f->flags & kParaKeepTogether) && RtfWriteKeyword(state, kRtfKeep)) return 1;
    // Set 0 means no borders and no shading. It needs no words, because a change of border set has
    // already led to a \pard above.
    if ((mask & kParaDiffBorders) && f->borders > 0 && f->borders < document->borderSets.count) {
        const BorderSet* set = &document->borderSets.records[f->borders];
        if (WriteRtfBorder(state, &set->top, kRtfBrdrt) || WriteRtfBorder(state, &set->bottom, kRtfBrdrb) ||
            WriteRtfBorder(state, &set->left, kRtfBrdrl) || WriteRtfBorder(state, &set->right, kRtfBrdrr) ||
            WriteRtfBorder(state, &set->between, kRtfBrdrbtw) || WriteRtfShading(state, &set->shading, false))
            return 1;
    }
    // Comes after the label, whose group keeps its own font and size to itself, so the format
    // written here is the one the paragraph's text begins with.
    if (f->charFormat != state->currentCharFormat && WriteRtfCharFormat(state, f->charFormat, styleMode)) return 1;
    if ((mask & kParaDiffNumbering) && numbering && WriteRtfNumbering(state, f->numbering)) return 1;
    // An index that is not valid is remembered as 0, the record that was really written. The next
    // call can thus use the remembered index on the table without testing it again.
    state->currentParaFormat = ValidParaFormat(document, index) ? index : 0;
    return 0;
}
