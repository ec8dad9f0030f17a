// What the bullets-and-numbering dialog shows for a numbering format and how
// its fields turn back into one: the type, the chosen bullet item, the size
// and colour, the indent and offset and the numbering texts, with the two
// working character formats and the dialog's copy of the bullet symbols.
#pragma once
#include <cstdint>

#include "document/formats/char_formats.h"
#include "document/formats/numbering.h"
#include "document/numbering/bullet_symbols.h"

struct Document;

// Types (the radio buttons 10 to 12).
constexpr int32_t kNumberingTypeNone = 1;
constexpr int32_t kNumberingTypeBullets = 2;
constexpr int32_t kNumberingTypeNumbers = 3;
// A field shown undefined (a mixed selection).
constexpr int32_t kFieldUnset = 0x8000;
// Items: the six built-in shapes, then the six symbol slots.
constexpr int32_t kFirstShapeItem = 13;
constexpr int32_t kNoBulletItem = -1;
// Controls that can hold a faulty value.
constexpr int32_t kBulletSizeControl = 25;
constexpr int32_t kLabelOffsetControl = 28;

struct NumberingFields {
    int32_t type;    // kNumberingType*, kFieldUnset
    int32_t item;    // 13-24, kNoBulletItem
    int32_t size;    // tenths of a point
    int32_t colour;  // palette index
    int32_t indent;
    int32_t offset;
    int32_t style;
    int32_t repeat;  // numbers are not counted up
    // Texts whose first byte is kUnsetText are undefined.
    char before[kNumberingAffixSize];
    char after[kNumberingAffixSize];
    char start[kNumberingAffixSize];
    CharFormat bullet;  // working formats
    CharFormat number;
    BulletSlotChoice slots;
};

// The fields for format F of the selection, whose text starts in
// `selection`; an unmatched symbol bullet is shown in slot 1 for the run.
void NumberingFieldsFromFormat(Document* document, const CharFormat* selection, const NumberingFormat* format,
                               NumberingFields* fields);
// The dialog ended with OK: the fields go into F (kind 0 leaves the
// paragraphs' kinds as they are) and the slots become the program's.
// 0 when a format or font cannot be interned.
int NumberingFormatFromFields(Document* document, NumberingFields* fields, NumberingFormat* format);
// The start value shown again in another style (read in the old one).
void RestyleStartValue(NumberingFields* fields, int32_t oldStyle, int32_t newStyle);
// The control holding a value the dialog refuses (a bullet size below 3 or
// above 127 whole points, an offset beyond 333 either way); 0 when none.
int32_t NumberingFieldsFault(const NumberingFields* fields);
