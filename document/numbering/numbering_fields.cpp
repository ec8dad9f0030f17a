/*
 * Converts a numbering format into the editable fields of the dialog and back.
 * NumberingFieldsFromFormat starts a bullet slot choice and fills the fields by the range of the
 * kind; NumberingFormatFromFields picks a kind from type and item, interns the character format
 * that kind needs, and commits the slots last. The choice held in the fields therefore spans both
 * calls. NumberingFieldsFault changes nothing, so values can be checked before they are converted,
 * and RestyleStartValue rewrites the start text when the style changes.
 */
#include "document/numbering/numbering_fields.h"

#include <cstring>

#include "base/numbers/muldiv.h"
#include "document/model/document.h"
#include "document/numbering/number_text.h"
#include "platform/drawing/font_list.h"

namespace {

// This is -32768, while kFieldUnset is +32768 in 32 bits. Unset16 maps one to the other on
// reading; on writing, the plain cast to int16_t turns kFieldUnset back into this value.
constexpr int16_t kUnset16 = static_cast<int16_t>(0x8000);
constexpr uint8_t kNormalScale = 50;
constexpr int32_t kSmallestPoints = 3;
constexpr int32_t kLargestPoints = 127;
constexpr int32_t kLargestOffset = 333;
// The built-in shapes in item order.
constexpr uint16_t kShapeKinds[] = {2, 5, 3, 6, 7, 8};

// Character sizes count 1200 to the inch and the fields count tenths of a point, 720 to the inch:
// size 200 becomes 120, or 12 points.
int32_t Tenths(int32_t size) { return MulDivRound(size, 720, 1200); }
int32_t Unset16(int16_t value) { return value == kUnset16 ? kFieldUnset : value; }

// Copies the full array, so `source` must have kNumberingAffixSize readable bytes; the last byte
// is forced to NUL in case the stored text has none.
void CopyText(char* target, const char* source) {
    std::memcpy(target, source, kNumberingAffixSize);
    target[kNumberingAffixSize - 1] = 0;
}

void UnsetText(char* text) {
    text[0] = kUnsetText;
    text[1] = 0;
}

// On a bad index `out` is left alone, so a working format keeps the selection's values set
// earlier.
bool CharFormatAt(const Document* document, int16_t index, CharFormat* out) {
    if (!ValidCharFormat(document, index)) return false;
    *out = document->charFormats.records[index];
    return true;
}

const char* FontNameOf(const Document* document, const CharFormat& format) {
    if (format.font < 0 || format.font >= document->fonts.count) return "";
    return document->fonts.records[format.font].name;
}

// The position in kShapeKinds gives the item: kind 5 stands at index 1, so it is item 14.
int32_t ItemOfKind(uint16_t kind) {
    for (int i = 0; i < 6; ++i)
        if (kShapeKinds[i] == kind) return kFirstShapeItem + i;
    return kNoBulletItem;
}

}  // namespace

void NumberingFieldsFromFormat(Document* document, const CharFormat* selection, const NumberingFormat* format,
                               NumberingFields* fields) {
    BeginBulletSlotChoice(&fields->slots);
    // Both working formats start as the selection's, so the one the kind does not use still has
    // usable values.
    fields->bullet = fields->number = *selection;
    fields->indent = Unset16(format->indent);
    fields->offset = Unset16(format->offset);
    fields->item = kFirstShapeItem;
    fields->repeat = 0;
    fields->style = kNumberStyleDigitsDot;
    fields->before[0] = fields->after[0] = 0;
    // Zero is shown as 1, so the start text begins as "1.".
    FormatStyledNumber(0, kNumberStyleDigitsDot, fields->start, sizeof fields->start);
    const uint16_t kind = format->kind;
    if (kind == kNumberingNone) {
        fields->type = kNumberingTypeNone;
        fields->colour = selection->colour;
        fields->size = Tenths(selection->size);
    } else if (kind >= 2 && kind <= 9) {
        fields->type = kNumberingTypeBullets;
        if (CharFormatAt(document, format->bulletFormat, &fields->bullet)) {
            fields->colour = fields->bullet.colour;
            fields->size = Tenths(fields->bullet.size);
        } else {
            fields->colour = fields->size = kFieldUnset;
        }
        if (kind == kNumberingBulletChar) {
            // The cast to uint16_t stops sign extension: a stored 0xF0B7 would otherwise become
            // 0xFFFFF0B7 and match no slot. The lookup may also change the slots by lending one.
            fields->item = ValidCharFormat(document, format->bulletFormat)
                               ? FindBulletSlot(static_cast<uint16_t>(format->bullet),
                                                FontNameOf(document, fields->bullet), &fields->slots)
                               : kNoBulletItem;
        } else {
            fields->item = format->bullet == kUnset16 ? kNoBulletItem : ItemOfKind(kind);
        }
        // The other working format takes the same colour, so the two agree if the type is changed.
        fields->number.colour = fields->bullet.colour;
    } else if (kind >= 10) {
        fields->type = kNumberingTypeNumbers;
        if (!CharFormatAt(document, format->numberFormat, &fields->number)) fields->number.colour = kUnset16;
        fields->colour = Unset16(fields->number.colour);
        // Numbers show the size of the selection, not that of numberFormat, and it is not written
        // back for them.
        fields->size = Tenths(selection->size);
        fields->repeat = kind == 11;
        CopyText(fields->before, format->prefix);
        CopyText(fields->after, format->suffix);
        fields->style = Unset16(format->numberStyle);
        if (format->start == kUnset16)
            UnsetText(fields->start);
        else
            FormatStyledNumber(format->start, static_cast<int16_t>(fields->style == kFieldUnset ? 0 : fields->style),
                               fields->start, sizeof fields->start);
        fields->bullet.colour = fields->number.colour;
    } else {
        // This leaves kinds below 2 other than kNumberingNone: no single type applies, so the
        // type-dependent fields are undefined, while indent and offset keep what was read above.
        fields->type = fields->size = fields->colour = fields->style = fields->repeat = kFieldUnset;
        fields->item = kNoBulletItem;
        UnsetText(fields->before);
        UnsetText(fields->after);
        UnsetText(fields->start);
    }
}

// A return of 0 comes before the commit, so the program's bullet symbols are unchanged, but
// `format` may already hold some of the new values.
int NumberingFormatFromFields(Document* document, NumberingFields* fields, NumberingFormat* format) {
    format->indent = static_cast<int16_t>(fields->indent);
    format->offset = static_cast<int16_t>(fields->offset);
    const bool slot = fields->item >= kFirstBulletSlotItem && fields->item < kFirstBulletSlotItem + kBulletSlotCount;
    const bool shape = fields->item >= kFirstShapeItem && fields->item < kFirstShapeItem + 6;
    switch (fields->type) {
        case kNumberingTypeNone:
            format->kind = kNumberingNone;
            break;
        case kNumberingTypeBullets:
            // A bullet type without a chosen item has no kind to give, so it falls back to the
            // unset kind and skips both branches below.
            format->kind = slot    ? kNumberingBulletChar
                           : shape ? kShapeKinds[fields->item - kFirstShapeItem]
                                   : kNumberingUnsetKind;
            break;
        case kNumberingTypeNumbers:
            format->kind = fields->repeat == 1 ? 11 : 10;
            break;
        default:
            format->kind = kNumberingUnsetKind;
            break;
    }
    if (format->kind >= 10) {
        format->numberStyle = static_cast<int16_t>(fields->style);
        // An undefined text leaves the format's own text as it was, so values the user did not
        // settle are not overwritten. The same holds for the suffix and the start value.
        if (fields->before[0] != kUnsetText) CopyText(format->prefix, fields->before);
        if (fields->after[0] != kUnsetText) CopyText(format->suffix, fields->after);
        if (fields->start[0] != kUnsetText)
            format->start = ParseStyledNumber(fields->start,
                                              static_cast<int16_t>(fields->style == kFieldUnset ? 0 : fields->style));
        const int number = InternCharFormat(document, &fields->number, 0);
        if (number < 0) return 0;
        format->numberFormat = static_cast<int16_t>(number);
    } else if (format->kind >= 2) {
        CharFormat& bullet = fields->bullet;
        if (slot)
            format->bullet = static_cast<int16_t>(fields->slots.slots[fields->item - kFirstBulletSlotItem].character);
        bullet.size =
            fields->size == kFieldUnset ? kUnset16 : static_cast<int16_t>(MulDivRound(fields->size, 1200, 720));
        bullet.colour = static_cast<int16_t>(fields->colour);
        if (slot) {
            const int font = InternFontName(document, fields->slots.slots[fields->item - kFirstBulletSlotItem].font);
            if (font == 0) return 0;
            bullet.font = static_cast<int16_t>(font);
        }
        // Bullets get the normal scale and width whatever the text they were derived from uses.
        bullet.scale = bullet.width = kNormalScale;
        // Interning needs a complete format. With size, colour or font undefined, bulletFormat
        // keeps its old index, though the bullet character may already have changed.
        if (fields->size != kFieldUnset && fields->colour != kFieldUnset && bullet.font != kUnset16) {
            const int index = InternCharFormat(document, &bullet, 0);
            if (index < 0) return 0;
            format->bulletFormat = static_cast<int16_t>(index);
        }
    }
    CommitBulletSlotChoice(&fields->slots);
    return 1;
}

void RestyleStartValue(NumberingFields* fields, int32_t oldStyle, int32_t newStyle) {
    // The old style is needed to read the text: "c" in lower letters is 3, which upper roman then
    // shows as "III". An unset style counts as digits with a dot, and a value read as 0 comes back
    // as 1.
    const int16_t n = ParseStyledNumber(fields->start, static_cast<int16_t>(oldStyle == kFieldUnset ? 0 : oldStyle));
    FormatStyledNumber(n, static_cast<int16_t>(newStyle == kFieldUnset ? 0 : newStyle), fields->start,
                       sizeof fields->start);
}

int32_t NumberingFieldsFault(const NumberingFields* fields) {
    if (fields->type == kNumberingTypeNone) return 0;
    if (fields->type == kNumberingTypeBullets && fields->size != kFieldUnset) {
        // Division drops the tenths, so 29 (2.9 points) is refused while 1279 (127.9 points)
        // passes.
        const int32_t points = fields->size / 10;
        if (points < kSmallestPoints || points > kLargestPoints) return kBulletSizeControl;
    }
    // The offset is checked for bullets, numbers and an unset type alike. A faulty bullet size has
    // been reported before this, so only one control is named at a time.
    if (fields->offset != kFieldUnset && (fields->offset < -kLargestOffset || fields->offset > kLargestOffset))
        return kLabelOffsetControl;
    return 0;
}
