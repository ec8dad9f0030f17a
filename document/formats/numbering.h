// Bullets-and-numbering formats of a document.
#pragma once
#include <cstdint>

struct Document;

constexpr uint16_t kNumberingUnsetKind = 0;
constexpr uint16_t kNumberingNone = 1;
constexpr uint16_t kNumberingBulletChar = 4;
constexpr uint16_t kNumberingNumbered = 10;
constexpr uint16_t kNumberingContinued = 11;  // keeps the number before it
constexpr uint16_t kNumberingUnshared = 9;
constexpr uint16_t kNumberingFree = 0x80;
constexpr int kNumberingAffixSize = 21;
constexpr char kUnsetText = 1;  // first byte of an unset text field

struct NumberingFormat {
    uint16_t kind;  // 1 none, 2-11 kinds, 0 unset in a request, kNumberingFree
    int16_t indent;
    int16_t offset;
    int16_t bulletFormat;
    int16_t bullet;
    int16_t numberFormat;
    int16_t start;
    int16_t numberStyle;
    char prefix[kNumberingAffixSize];
    char suffix[kNumberingAffixSize];
};

static_assert(sizeof(NumberingFormat) == 58);

int InternNumbering(Document* document, const NumberingFormat* format);
void InitNumberingChange(NumberingFormat* format);
int ApplyNumberingChange(Document* document, int index, const NumberingFormat* change);
void MarkNumberingDifferences(const NumberingFormat* format, NumberingFormat* summary);

// The numbering of the index, NULL for one out of range or of no numbering.
const NumberingFormat* NumberingAt(const Document* document, int index);

// What a paragraph passes on to the next one's number: its numbering's kind and
// number style, and the number that follows it.
struct NumberingCarry {
    uint16_t kind = 0;
    int16_t style = 0;
    uint16_t next = 0;
};
// The carry of a paragraph of the numbering (NULL: none) showing *number; a
// numbered paragraph not numbered yet (0) gets the numbering's start.
NumberingCarry CarryNumbering(const NumberingFormat* numbering, uint16_t* number);
// The number of a paragraph of the numbering after the carry of the one before.
uint16_t CarriedNumber(const NumberingCarry& carry, const NumberingFormat* numbering);
