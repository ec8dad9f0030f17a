/*
 * Changes a running character format by one attribute code at a time. The code's bytes give the
 * kind at 1, a signed value at 2 and a cached format index at 4. A value is either set directly
 * or, for kValueToBase, taken from the base format of the running style and the paragraph. The
 * order of the codes matters, since each works on what the earlier ones left.
 */
#include "layout/formatter/attribute_codes.h"

#include "base/files/little_endian.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"

namespace {

// Two little-endian bytes with a sign: FD FF gives -3, which the int8_t offset keeps.
int16_t CodeValue(const char* code) { return static_cast<int16_t>(GetU16LE(code + 2)); }

void StoreCodeValue(char* code, int value) { PutU16LE(code + 2, static_cast<uint32_t>(value)); }

int ParagraphFormatOf(const Document* document, const Paragraph* paragraph) {
    return ValidParaFormat(document, paragraph->paraFormat) ? paragraph->paraFormat : 0;
}

void SetBit(CharFormat* f, uint16_t bit, bool on) {
    f->attributes = static_cast<uint16_t>(on ? (f->attributes | bit) : (f->attributes & ~bit));
}

}  // namespace

int CachedCodeFormat(const char* code) { return GetU16LE(code + 4); }

void StoreCachedCodeFormat(char* code, int index) { PutU16LE(code + 4, static_cast<uint32_t>(index)); }

int ApplyAttributeCode(Document* document, const Paragraph* paragraph, char* code, CharFormat* running) {
    const auto kind = static_cast<uint8_t>(code[1]);
    int value = CodeValue(code);
    // The value was sign-extended to int, so it is cut back to 16 bits before the comparison;
    // otherwise a marker with the top bit set would not match.
    const bool toBase = static_cast<uint16_t>(value) == kValueToBase;
    const int paraFormat = ParagraphFormatOf(document, paragraph);
    // Looked up from the style in force before this code changes anything, and null for a direct
    // value: the cases below may read it only under toBase.
    const CharFormat* base =
        toBase ? &document->charFormats.records[BaseCharFormatOf(document, running->style, paraFormat)] : nullptr;
    switch (kind) {
        case kKindStyle: {
            if (toBase || !ValidCharFormat(document, value)) {
                // With -1 for the style the running style has no part in the choice; the base
                // comes from the paragraph's format.
                const int index = BaseCharFormatOf(document, -1, paraFormat);
                *running = document->charFormats.records[index];
                break;
            }
            *running = document->charFormats.records[value];
            // A redefined style takes effect at the next layout: the code
            // follows the style to its current format.
            const int style = running->style;
            if (style >= 0 && style < document->charStyles.count) {
                // If the code names format 12 and the style now uses 15, this pass still runs with
                // 12 and the code holds 15 for the next one.
                const int current = document->charStyles.records[style].charFormat;
                if (ValidCharFormat(document, current)) StoreCodeValue(code, current);
            }
            break;
        }
        case kKindFont:
            running->font = toBase ? base->font : static_cast<int16_t>(value);
            break;
        case kKindSize:
            running->size = toBase ? base->size : static_cast<int16_t>(value);
            break;
        case kKindColour:
            running->colour = toBase ? base->colour : static_cast<int16_t>(value);
            break;
        case kKindScale:
            running->scale = toBase ? base->scale : static_cast<uint8_t>(value);
            break;
        case kKindWidth:
            running->width = toBase ? base->width : static_cast<uint8_t>(value);
            break;
        case kKindOffset:
            running->offset = toBase ? base->offset : static_cast<int8_t>(value);
            break;
        case kKindRaisedSize:
            running->raisedSize = toBase ? base->raisedSize : static_cast<uint8_t>(value);
            break;
        case kKindWeight: {
            // The old weight bits are cleared before the new ones go in; a direct value counts
            // with its low four bits.
            const uint16_t bits = toBase ? (base->attributes & kAttrWeight) : (value & 0xF);
            running->attributes = static_cast<uint16_t>((running->attributes & ~kAttrWeight) | bits);
            break;
        }
        case kKindUnderline: {
            // Times 16 moves the value past the four weight bits: 2 becomes 0x20, and the mask
            // drops what does not belong to the underline.
            const uint16_t bits = toBase ? (base->attributes & kAttrUnderline) : ((value * 16) & kAttrUnderline);
            running->attributes = static_cast<uint16_t>((running->attributes & ~kAttrUnderline) | bits);
            break;
        }
        case kKindSmallCaps:
            running->smallCaps = toBase ? base->smallCaps : static_cast<uint8_t>(value);
            break;
        case kKindBackground:
            running->background = toBase ? base->background : static_cast<int16_t>(value);
            break;
        case kKindHyperlink:
            running->hyperlink = toBase ? base->hyperlink : static_cast<int16_t>(value);
            break;
        case kKindLanguage:
            running->language = toBase ? base->language : static_cast<uint8_t>(value);
            break;
        default: {
            uint16_t bit = 0;
            switch (kind) {
                case kKindWordsOnly:
                    bit = kAttrWordsOnly;
                    break;
                case kKindItalic:
                    bit = kAttrItalic;
                    break;
                case kKindStrikeOut:
                    bit = kAttrStrikeOut;
                    break;
                case kKindCapitals:
                    bit = kAttrCapitals;
                    break;
                case kKindMarked:
                    bit = kAttrMarked;
                    break;
                case kKindHidden:
                    bit = kAttrHidden;
                    break;
                case kKindBit14:
                    bit = kAttrBit14;
                    break;
                default:
                    break;  // kinds 11 and 16 set nothing
            }
            if (bit) SetBit(running, bit, toBase ? (base->attributes & bit) != 0 : value != 0);
            break;
        }
    }
    // The index is what StoreCachedCodeFormat left here, not one worked out from the format just
    // changed.
    return CachedCodeFormat(code);
}
