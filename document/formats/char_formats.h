// Font names, character formats and character styles of a document.
#pragma once
#include <cstdint>

#include "platform/drawing/font_list.h"

struct Document;

// Not set / mixed values of a change request or selection summary.
constexpr int16_t kUnsetWord = static_cast<int16_t>(0x8000);
constexpr uint8_t kUnsetByte = 0xFF;
constexpr int8_t kUnsetOffset = 127;

// Attribute bits of `CharFormat::attributes`.
constexpr uint16_t kAttrWeight = 0x000F;  // 4 normal, 7 bold
constexpr uint16_t kAttrUnderline = 0x0030;
constexpr uint16_t kAttrWordsOnly = 0x0040;
constexpr uint16_t kAttrItalic = 0x0080;
constexpr uint16_t kAttrCapitals = 0x0200;
constexpr uint16_t kAttrMarked = 0x0400;
constexpr uint16_t kAttrStrikeOut = 0x0800;
constexpr uint16_t kAttrHidden = 0x2000;
constexpr uint16_t kAttrBit14 = 0x4000;
constexpr uint16_t kAttrWeightNormal = 4;
constexpr uint16_t kAttrWeightBold = 7;
constexpr int kAttributeGroupCount = 9;
// The attribute bits of group i; `mixed` bit i marks group i unset.
extern const uint16_t kAttributeGroupBits[kAttributeGroupCount];

constexpr int16_t kTenPointSize = 167;  // 10 points in 1/1200 inch

struct CharFormat {
    int16_t style;       // CharStyle index
    int16_t font;        // FontEntry index
    int16_t size;        // 1/1200 inch; below 1 marks a free record
    int16_t colour;      // palette index
    int16_t background;  // palette index + 1, 0 none
    int16_t hyperlink;   // HyperlinkEntry index, 0 none
    uint16_t attributes;
    uint16_t mixed;      // one bit per attribute group
    uint8_t smallCaps;   // percent, 0 none
    uint8_t scale;       // 50 normal
    uint8_t width;       // 50 = 100 %
    uint8_t raisedSize;  // percent of size
    uint8_t language;
    int8_t offset;     // vertical offset in percent
    uint8_t fontSlot;  // screen-font cache hint
    uint8_t spare;
};

// Difference mask bits of two character formats.
constexpr uint32_t kCharDiffFont = 0x1;
constexpr uint32_t kCharDiffSize = 0x2;
constexpr uint32_t kCharDiffColour = 0x4;
constexpr uint32_t kCharDiffScale = 0x8;
constexpr uint32_t kCharDiffWidth = 0x10;
constexpr uint32_t kCharDiffOffset = 0x20;
constexpr uint32_t kCharDiffRaisedSize = 0x40;
constexpr uint32_t kCharDiffWeight = 0x80;
constexpr uint32_t kCharDiffUnderline = 0x100;
constexpr uint32_t kCharDiffWordsOnly = 0x200;
constexpr uint32_t kCharDiffItalic = 0x800;
constexpr uint32_t kCharDiffStrikeOut = 0x1000;
constexpr uint32_t kCharDiffCapitals = 0x2000;
constexpr uint32_t kCharDiffSmallCaps = 0x4000;
constexpr uint32_t kCharDiffBackground = 0x8000;
constexpr uint32_t kCharDiffMarked = 0x10000;
constexpr uint32_t kCharDiffHyperlink = 0x20000;
constexpr uint32_t kCharDiffHidden = 0x40000;
constexpr uint32_t kCharDiffBit14 = 0x80000;
constexpr uint32_t kCharDiffLanguage = 0x100000;

constexpr int kStyleNameSize = 24;  // at most 23 characters
constexpr uint16_t kCharStyleKeepText = 0x1000;
constexpr uint16_t kStyleDeleted = 0x2000;
constexpr uint16_t kStyleDeletedMark = 0x4000;
constexpr uint16_t kStylePropagating = 0x8000;

struct CharStyle {
    char name[kStyleNameSize];
    int16_t basedOn;  // itself = no parent
    uint16_t shortcut;
    uint16_t flags;
    int16_t charFormat;
    uint16_t sizePercent;  // 0 counts as 100
    uint16_t spare;
    uint32_t differences;
};

static_assert(sizeof(FontEntry) == 32 && sizeof(CharFormat) == 24 && sizeof(CharStyle) == 40);

// Whether `index` names a record of the document's character-format pool.
bool ValidCharFormat(const Document* document, int index);
int InternFontName(Document* document, const char* name);
int ResolveFontName(FontEntry* entry, const char* name);
const FontEntry* FindSystemFont(const char* name);
// Fonts the document took while the program's font list did not know them
// (before it was built) take the family and character set it gives them now,
// as they would in a document made afterwards.
void TakeSystemFontFamilies(Document* document);
int InternCharFormat(Document* document, const CharFormat* format, int hint);
int CharFormatsEqual(const CharFormat* a, const CharFormat* b);
void InitCharFormatUnset(CharFormat* format);
int MergeCharFormatChange(Document* document, const CharFormat* change, int index);
void CopySetCharFields(const CharFormat* change, CharFormat* target);
void MarkCharFormatDifferences(const CharFormat* format, CharFormat* summary);
uint32_t CharFormatDifference(const CharFormat* a, const CharFormat* b, int sizePercent);
int AddCharStyle(Document* document, const CharStyle* style);
// As AddCharStyle, but redefines only the style of exactly that name: a style a file defines is no other style
// whose name begins with its name.
int AddCharStyleOfName(Document* document, const CharStyle* style);
int FindCharStyle(Document* document, const char* name);
int PropagateCharStyleChange(Document* document, int styleIndex, const CharFormat* newFormat);
// Style propagation helpers shared with the paragraph styles.
void FollowStyleChange(const CharFormat* old, const CharFormat* newFormat, CharFormat* record);
void InheritCharFormat(const CharFormat* parent, CharFormat* format, uint32_t differences, int sizePercent);
// The CharFormat a "back to the base" value refers to: the paragraph
// format's default CharFormat, or the character style's own format when a
// style is given (not negative) and differs from that default's style.
int BaseCharFormatOf(const Document* document, int style, int paraFormat);
