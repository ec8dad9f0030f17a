/*
 * Steps through, writes and checks the codes embedded in paragraph text, and expresses character
 * format changes as such codes. InlineUnitLength decides what a whole code is, and the forward
 * walk, the anchor reader and CheckParagraphText all rest on it; PreviousUnitOffset works from the
 * closing marker instead. WriteFormatTransition compares two formats field by field and emits
 * attribute codes, using the same field tables as UnpackCharFormatChange, so a field added to a
 * table reaches both.
 */
#include "document/model/inline_codes.h"

#include "base/files/little_endian.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/objects/object_handles.h"

const uint8_t kAttributeGroupKinds[9] = {
    kKindWeight, kKindUnderline, kKindItalic, kKindStrikeOut, kKindCapitals,
    kKindMarked, kKindWordsOnly, kKindHidden, kKindBit14,
};

namespace {}  // namespace

// A field with 5 data bytes is 13 long: marker at 0, length at 1 and 2, kind at 3, data at 4 to 8,
// 0xFF at 9, the length again at 10 and 11, marker at 12.
size_t InlineUnitLength(const char* text, size_t remaining) {
    if (remaining == 0) return 0;
    const uint8_t first = static_cast<uint8_t>(text[0]);
    size_t length = 1;
    if (first == kCodeAttribute) {
        length = kAttributeCodeLength;
    } else if (first == kCodeAnchor) {
        length = kAnchorCodeLength;
    } else if (first == kCodeField) {
        // The length word fills bytes 1 and 2, so it can be read only when three bytes remain.
        if (remaining < 3) return 0;
        length = size_t{GetU16LE(text + 1)} + kFieldOverhead;
    } else {
        return 1;
    }
    // The bounds test comes first, so the closing byte is read only when it lies within the
    // remaining bytes.
    if (length > remaining || static_cast<uint8_t>(text[length - 1]) != first) return 0;
    if (first == kCodeField) {
        // The trailer repeats the length so that a backward walk finds the start.
        if (static_cast<uint8_t>(text[length - 4]) != 0xFF || GetU16LE(text + length - 3) != GetU16LE(text + 1))
            return 0;
    }
    return length;
}

// Below length the result is at least one byte further on, so a loop over the text ends even on
// damaged codes.
uint16_t NextUnitOffset(const char* text, uint16_t length, uint16_t offset) {
    if (offset >= length) return length;
    size_t step = InlineUnitLength(text + offset, length - offset);
    // A damaged code is stepped over as a single byte rather than trusted.
    if (step == 0) step = 1;
    return static_cast<uint16_t>(offset + step);
}

// Other control bytes, such as the optional hyphen or a zero, stay part of the run.
uint16_t PlainRunEnd(const char* text, uint16_t length, uint16_t at) {
    while (at < length) {
        const uint8_t byte = static_cast<uint8_t>(text[at]);
        if (byte == kCodeAttribute || byte == kCodeAnchor || byte == kCodeField) break;
        ++at;
    }
    return at;
}

// Expects offset to lie on a unit boundary, since the byte before it is taken as a closing marker.
uint16_t PreviousUnitOffset(const char* text, uint16_t offset) {
    if (offset == 0) return 0;
    const uint8_t last = static_cast<uint8_t>(text[offset - 1]);
    size_t step = 1;
    if (last == kCodeAttribute) {
        step = kAttributeCodeLength;
    } else if (last == kCodeAnchor) {
        step = kAnchorCodeLength;
    } else if (last == kCodeField && offset >= 3) {
        // The repeated length sits just before the closing marker: with offset 13 and a word of 5
        // at 10, the step is 13 and the field starts at 0.
        step = size_t{GetU16LE(text + offset - 3)} + kFieldOverhead;
    }
    // If the step would pass the start of the text, or no matching marker stands there, the walk
    // goes back a single byte.
    if (step > offset || static_cast<uint8_t>(text[offset - step]) != last) step = 1;
    return static_cast<uint16_t>(offset - step);
}

// Only the low 16 bits of value are kept. The returned pointer is just past the code, so calls can
// be chained.
char* WriteAttributeCode(int kind, int value, char* out) {
    out[0] = static_cast<char>(kCodeAttribute);
    out[1] = static_cast<char>(kind);
    PutU16LE(out + 2, static_cast<uint16_t>(value));
    PutU16LE(out + 4, 0);
    out[6] = static_cast<char>(kCodeAttribute);
    return out + kAttributeCodeLength;
}

char* WriteObjectAnchor(Document* document, uint16_t ordinal, DocObject* object, char* out) {
    out[0] = static_cast<char>(kCodeAnchor);
    out[1] = 0;
    out[2] = 0;
    PutU16LE(out + 3, ordinal);
    PutU32LE(out + 5, ObjectHandleOf(document, object));
    out[9] = static_cast<char>(kCodeAnchor);
    return out + kAnchorCodeLength;
}

DocObject* ReadObjectAnchor(Document* document, const char* code, size_t remaining) {
    if (remaining == 0 || static_cast<uint8_t>(code[0]) != kCodeAnchor ||
        InlineUnitLength(code, remaining) != kAnchorCodeLength)
        return nullptr;
    return ObjectFromHandle(document, GetU32LE(code + 5));
}

uint16_t AnchorOrdinal(const char* code) { return GetU16LE(code + 3); }

uint16_t FieldDataLength(const char* code) { return GetU16LE(code + 1); }

uint8_t FieldKind(const char* code) { return static_cast<uint8_t>(code[3]); }

int CheckParagraphText(Document* document, const char* text, uint16_t length) {
    uint16_t offset = 0;
    while (offset < length) {
        const char* at = text + offset;
        size_t step = InlineUnitLength(at, length - offset);
        // A zero byte standing as a unit fails the check, while zeros inside a code are passed
        // over with it.
        if (step == 0 || static_cast<uint8_t>(at[0]) == kCodeEnd) return 0;
        if (static_cast<uint8_t>(at[0]) == kCodeAttribute && static_cast<uint8_t>(at[1]) >= kAttributeKindCount)
            return 0;
        // step can serve as the remaining length because the code was just found to be whole.
        if (static_cast<uint8_t>(at[0]) == kCodeAnchor && !ReadObjectAnchor(document, at, step)) return 0;
        offset = static_cast<uint16_t>(offset + step);
    }
    return 1;
}

namespace {

struct WordField {
    int kind;
    int16_t CharFormat::*field;
};
const WordField kWordFields[] = {
    {kKindFont, &CharFormat::font},           {kKindSize, &CharFormat::size},
    {kKindColour, &CharFormat::colour},       {kKindBackground, &CharFormat::background},
    {kKindHyperlink, &CharFormat::hyperlink},
};

struct ByteField {
    int kind;
    uint8_t CharFormat::*field;
};
const ByteField kByteFields[] = {
    {kKindSmallCaps, &CharFormat::smallCaps}, {kKindScale, &CharFormat::scale},
    {kKindWidth, &CharFormat::width},         {kKindRaisedSize, &CharFormat::raisedSize},
    {kKindLanguage, &CharFormat::language},
};

// Counts the zero bits below the mask's lowest set bit: 0x0030 gives 4. The mask must not be zero,
// for which the builtin has no defined result.
int Shift(uint16_t mask) { return __builtin_ctz(mask); }

}  // namespace

// Entries 11 and 16 of out, the unused kinds, are not written and keep what the caller put there.
void UnpackCharFormatChange(const CharFormat* change, int32_t out[kAttributeKindCount]) {
    out[kKindStyle] = change->style == kUnsetWord ? 0x8000 : change->style;
    for (const WordField& w : kWordFields) {
        int16_t v = change->*w.field;
        out[w.kind] = v == kUnsetWord ? 0x8000 : v;
    }
    for (const ByteField& b : kByteFields) {
        uint8_t v = change->*b.field;
        out[b.kind] = v == kUnsetByte ? 0x8000 : v;
    }
    // The cast keeps the low byte, so -3 comes out as 253 and no real offset can be mistaken for
    // 0x8000.
    out[kKindOffset] = change->offset == kUnsetOffset ? 0x8000 : static_cast<uint8_t>(change->offset);
    for (int i = 0; i < kAttributeGroupCount; ++i) {
        const uint16_t mask = kAttributeGroupBits[i];
        // A set mixed bit means the group has no single value. Otherwise the bits move down to
        // zero: mask 0x0030 with attributes 0x0020 gives 2.
        out[kAttributeGroupKinds[i]] =
            (change->mixed & (1u << i)) ? 0x8000 : (change->attributes & mask) >> Shift(mask);
    }
}

// The size of out is not checked. At most 21 codes can come out (style, five word fields, five
// byte fields, offset and nine groups), so it needs room for 147 bytes.
int WriteFormatTransition(Document* document, const Paragraph* paragraph, const CharFormat* from, const CharFormat* to,
                          char* out) {
    char* p = out;
    const int16_t baseFormat = document->paraFormats.records[paragraph->paraFormat].charFormat;
    const int16_t styleForBase = to->style != kUnsetWord ? to->style : from->style;
    const CharFormat* compared = from;
    // After a style code the reader's running format is the style's own
    // format; a field that format gets wrong needs a code even where `to`
    // agrees with the paragraph's base format, or the text shows the style's value.
    const CharFormat* afterStyle = nullptr;
    if (from->style != kUnsetWord && to->style != kUnsetWord && from->style != to->style) {
        const bool toBase = to->style == document->charFormats.records[baseFormat].style;
        const int16_t styleFormat = toBase ? baseFormat : document->charStyles.records[to->style].charFormat;
        // The style code goes first, as the codes after it correct the format it sets. Its value
        // is the index of the style's character format, not the style number, or 0x8000 for the
        // paragraph's own style.
        p = WriteAttributeCode(kKindStyle, toBase ? 0x8000 : styleFormat, p);
        compared = &document->charFormats.records[baseFormat];
        afterStyle = &document->charFormats.records[styleFormat];
    }
    // Values equal to this format are written as 0x8000, so the text refers back to the base
    // instead of fixing a value of its own.
    const CharFormat* base =
        &document->charFormats.records[BaseCharFormatOf(document, styleForBase, paragraph->paraFormat)];

    for (const WordField& w : kWordFields) {
        int16_t c = compared->*w.field, t = to->*w.field;
        if (c == kUnsetWord || t == kUnsetWord) continue;
        // With 3 in both compared and to but 5 in the new style's format, a code is still written;
        // without a style change, equal values need none.
        if (c == t && (!afterStyle || afterStyle->*w.field == t)) continue;
        p = WriteAttributeCode(w.kind, t == base->*w.field ? 0x8000 : static_cast<uint16_t>(t), p);
    }
    for (const ByteField& b : kByteFields) {
        uint8_t c = compared->*b.field, t = to->*b.field;
        if (c == kUnsetByte || t == kUnsetByte) continue;
        if (c == t && (!afterStyle || afterStyle->*b.field == t)) continue;
        p = WriteAttributeCode(b.kind, t == base->*b.field ? 0x8000 : t, p);
    }
    if (compared->offset != kUnsetOffset && to->offset != kUnsetOffset &&
        (compared->offset != to->offset || (afterStyle && afterStyle->offset != to->offset))) {
        p = WriteAttributeCode(kKindOffset, to->offset == base->offset ? 0x8000 : static_cast<uint8_t>(to->offset), p);
    }
    if (compared->attributes != to->attributes || (afterStyle && afterStyle->attributes != to->attributes)) {
        for (int i = 0; i < kAttributeGroupCount; ++i) {
            const uint16_t mask = kAttributeGroupBits[i];
            // A group that is mixed in either format has no definite value to compare, so it gets
            // no code.
            if ((compared->mixed | to->mixed) & (1u << i)) continue;
            const uint16_t t = to->attributes & mask;
            if ((compared->attributes & mask) == t && (!afterStyle || (afterStyle->attributes & mask) == t)) continue;
            p = WriteAttributeCode(kAttributeGroupKinds[i], t == (base->attributes & mask) ? 0x8000 : t >> Shift(mask),
                                   p);
        }
    }
    // Zero when the formats already agree and no code was needed.
    return static_cast<int>(p - out);
}
