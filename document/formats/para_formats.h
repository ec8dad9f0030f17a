// Paragraph formats, paragraph styles and drop initials of a document.
#pragma once
#include <cstdint>

struct Document;
struct Paragraph;

// `ParaFormat::flags`
constexpr uint16_t kParaAlignMask = 0x0003;  // 0 left, 1 right, 2 centred, 3 justified
constexpr uint16_t kParaHyphenMask = 0x000C;
constexpr uint16_t kParaHyphenLevel1 = 0x0004;
constexpr uint16_t kParaColumnBreak = 0x0010;
constexpr uint16_t kParaPageBreak = 0x0040;
constexpr uint16_t kParaKeepWithNext = 0x0080;
constexpr uint16_t kParaKeepTogether = 0x0100;
constexpr uint16_t kParaWidowControl = 0x0200;
constexpr uint16_t kParaFormatFree = 0x8000;

// `ParaFormat::mixed`
constexpr uint8_t kParaMixedAlign = 0x01;
constexpr uint8_t kParaMixedHyphen = 0x02;
constexpr uint8_t kParaMixedColumnBreak = 0x04;
constexpr uint8_t kParaMixedPageBreak = 0x10;
constexpr uint8_t kParaMixedKeepWithNext = 0x20;
constexpr uint8_t kParaMixedKeepTogether = 0x40;
constexpr uint8_t kParaMixedWidow = 0x80;

// `lineSpacing`: bits 0-13 value; neither flag = percent of the text height.
constexpr uint16_t kLineSpacingExact = 0x8000;
constexpr uint16_t kLineSpacingAtLeast = 0x4000;

struct ParaFormat {
    uint16_t flags;
    uint8_t mixed;
    uint8_t outlineLevel;  // 0 body, 1-9 headings, 0xFF unset
    int16_t leftIndent;
    int16_t rightIndent;
    int16_t firstIndent;
    int16_t spaceBefore;
    int16_t spaceAfter;
    uint16_t lineSpacing;
    int16_t paraStyle;
    int16_t charFormat;
    int16_t tabSet;
    int16_t numbering;
    int16_t dropInitial;
    int16_t borders;
};

// Difference mask bits of two paragraph formats.
constexpr uint32_t kParaDiffLeftIndent = 0x1;
constexpr uint32_t kParaDiffRightIndent = 0x2;
constexpr uint32_t kParaDiffFirstIndent = 0x4;
constexpr uint32_t kParaDiffSpaceBefore = 0x8;
constexpr uint32_t kParaDiffSpaceAfter = 0x10;
constexpr uint32_t kParaDiffLineSpacing = 0x20;
constexpr uint32_t kParaDiffStyle = 0x40;
constexpr uint32_t kParaDiffCharFormat = 0x80;
constexpr uint32_t kParaDiffTabSet = 0x100;
constexpr uint32_t kParaDiffNumbering = 0x200;
constexpr uint32_t kParaDiffDropInitial = 0x800;
constexpr uint32_t kParaDiffBorders = 0x1000;
constexpr uint32_t kParaDiffAlign = 0x2000;
constexpr uint32_t kParaDiffHyphen = 0x4000;
constexpr uint32_t kParaDiffColumnBreak = 0x8000;
constexpr uint32_t kParaDiffPageBreak = 0x20000;
constexpr uint32_t kParaDiffKeepWithNext = 0x40000;
constexpr uint32_t kParaDiffOutlineLevel = 0x80000;
constexpr uint32_t kParaDiffKeepTogether = 0x100000;
constexpr uint32_t kParaDiffWidow = 0x200000;

constexpr int kParaStyleNameSize = 24;           // at most 23 characters
constexpr uint16_t kParaStyleKeepText = 0x4000;  // in a redefinition request
constexpr uint16_t kNormalStyleFlags = 3;
constexpr uint16_t kNormalStyleShortcut = 0x430;  // Alt+0

struct ParaStyle {
    char name[kParaStyleNameSize];
    int16_t basedOn;
    int16_t nextStyle;
    uint16_t shortcut;
    uint16_t flags;  // kStyleDeleted, kParaStyleKeepText, kStylePropagating
    int16_t paraFormat;
    uint16_t spare;
    uint32_t differences;
    uint32_t charDifferences;
};

constexpr uint8_t kDropInitialOn = 0x01;
constexpr uint8_t kDropInitialUnset = 0x02;
constexpr uint8_t kDropInitialFree = 0x80;

struct ParagraphBaseFormat {
    uint8_t flags;
    uint8_t zero;
    int16_t before;
    int16_t offset;
    int16_t after;
    int16_t depth;
    int16_t charFormat;
};

static_assert(sizeof(ParaFormat) == 28 && sizeof(ParaStyle) == 44);
static_assert(sizeof(ParagraphBaseFormat) == 12);

// Whether `index` names a record of the document's paragraph-format pool.
bool ValidParaFormat(const Document* document, int index);
int InternParagraphFormat(Document* document, const ParaFormat* format, int hint);
// The paragraph gets a format equal to its own but with that default
// character format; 1, or 0 when the pool cannot take it.
int UpdateParagraphCharFormat(Document* document, Paragraph* paragraph, int charFormat);
uint32_t ParagraphFormatDifference(const ParaFormat* a, const ParaFormat* b);
int FindParaStyle(Document* document, const char* name);
int GetParaStyleCount(Document* document);
int AddParaStyle(Document* document, const ParaStyle* style);
int GetBuiltinStyleFormat(Document* document, int textId);
int PropagateParaStyleChange(Document* document, int styleIndex, const ParaFormat* newFormat);
int InternDropInitial(Document* document, const ParagraphBaseFormat* record);
int AddDefaultParagraphBaseFormat(Document* document);
void InitParaFormatChange(ParaFormat* change);
