// Text runs: the collected text of a destination with the attribute codes
// of what changed since the last run, the character words, the input
// character sets and the special characters.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "editing/text/option_values.h"
#include "interchange/rtf_language.h"
#include "interchange/rtf_reader/rtf_reader_state.h"

namespace {

constexpr uint32_t kGrowStep = 1024;
constexpr uint32_t kGrowRounding = 512;
constexpr int32_t kDefaultOffsetHalfPoints = 6;
constexpr uint8_t kRaisedSizePercent = 80;
// The offsets a character format holds, in percent of the size (127 marks one not set).
constexpr int32_t kLargestOffset = 126;
constexpr int32_t kSmallestOffset = -127;
constexpr uint8_t kSmallCapsPercent = 80;

constexpr int16_t kMaxFallbackLength = 16;

int MakeRoom(RtfReaderState* state, uint32_t count) {
    if (state->textLength + count < state->textCapacity) return 0;
    if (IsEmergencyReserveUsed()) return RtfOutOfMemory();
    uint32_t capacity = state->textCapacity + kGrowStep + (count > 1 ? count : 0);
    capacity -= capacity % kGrowRounding;
    if (capacity <= state->textLength + count) capacity = state->textLength + count + kGrowRounding;
    void* grown = state->text ? MemRealloc(state->text, capacity) : MemAlloc(capacity);
    if (!grown) return RtfOutOfMemory();
    state->text = static_cast<char*>(grown);
    state->textCapacity = capacity;
    return 0;
}

// A paragraph never collects much more than the flush length. The text of a
// form field's entry is no paragraph: it stays whole in its entry.
int FlushWhenLong(RtfReaderState* state) {
    if (state->textLength < kRtfFlushLength || state->group->destination == kRtfFormFieldText) return 0;
    return RtfFlushParagraph(state) ? 0 : 1;
}

int Weight(const CharFormat& f) { return f.attributes & kAttrWeight; }

// One attribute of the comparison order: its kind and its value in a format.
struct AttributeField {
    uint8_t kind;
    int (*value)(const CharFormat& f);
};

const AttributeField kFields[] = {
    {kKindStyle, [](const CharFormat& f) { return static_cast<int>(f.style); }},
    {kKindFont, [](const CharFormat& f) { return static_cast<int>(f.font); }},
    {kKindSize, [](const CharFormat& f) { return static_cast<int>(f.size); }},
    {kKindColour, [](const CharFormat& f) { return static_cast<int>(f.colour); }},
    {kKindOffset, [](const CharFormat& f) { return static_cast<int>(static_cast<uint8_t>(f.offset)); }},
    {kKindRaisedSize, [](const CharFormat& f) { return static_cast<int>(f.raisedSize); }},
    {kKindWeight, Weight},
    {kKindCapitals, [](const CharFormat& f) { return (f.attributes & kAttrCapitals) ? 1 : 0; }},
    {kKindItalic, [](const CharFormat& f) { return (f.attributes & kAttrItalic) ? 1 : 0; }},
    {kKindUnderline, [](const CharFormat& f) { return (f.attributes >> 4) & 3; }},
    {kKindWordsOnly, [](const CharFormat& f) { return f.attributes & kAttrWordsOnly; }},
    {kKindStrikeOut, [](const CharFormat& f) { return (f.attributes & kAttrStrikeOut) ? 1 : 0; }},
    {kKindHidden, [](const CharFormat& f) { return (f.attributes & kAttrHidden) ? 1 : 0; }},
    {kKindBackground, [](const CharFormat& f) { return static_cast<int>(f.background); }},
};

// Copies the one attribute of the kind from the group's format into the emitted record.
void TakeAttribute(uint8_t kind, const CharFormat& from, CharFormat* to) {
    switch (kind) {
        case kKindStyle:
            to->style = from.style;
            break;
        case kKindFont:
            to->font = from.font;
            break;
        case kKindSize:
            to->size = from.size;
            break;
        case kKindColour:
            to->colour = from.colour;
            break;
        case kKindOffset:
            to->offset = from.offset;
            break;
        case kKindRaisedSize:
            to->raisedSize = from.raisedSize;
            break;
        case kKindWeight:
            to->attributes = (to->attributes & ~kAttrWeight) | (from.attributes & kAttrWeight);
            break;
        case kKindCapitals:
            to->attributes = (to->attributes & ~kAttrCapitals) | (from.attributes & kAttrCapitals);
            break;
        case kKindItalic:
            to->attributes = (to->attributes & ~kAttrItalic) | (from.attributes & kAttrItalic);
            break;
        case kKindUnderline:
            to->attributes = (to->attributes & ~0x30) | (from.attributes & 0x30);
            break;
        case kKindWordsOnly:
            to->attributes = (to->attributes & ~kAttrWordsOnly) | (from.attributes & kAttrWordsOnly);
            break;
        case kKindStrikeOut:
            to->attributes = (to->attributes & ~kAttrStrikeOut) | (from.attributes & kAttrStrikeOut);
            break;
        case kKindBackground:
            to->background = from.background;
            break;
        default:
            to->attributes = (to->attributes & ~kAttrHidden) | (from.attributes & kAttrHidden);
            break;
    }
}

// A character style's code names the style's own format, which the text
// takes whole; its other attributes follow as codes of their own. Back to the
// style the paragraph began in, the text takes the paragraph's base format
// again. A paragraph may begin inside a character style: text after that
// run takes the format of no style, as the program's own style changes write it.
int EmitStyle(RtfReaderState* state, int style) {
    const Document* d = state->document;
    if (style == state->paragraphStart.style) {
        state->emitted = state->paragraphStart;
        return RtfAppendAttributeCode(state, kKindStyle, kValueToBase);
    }
    const int plain = d->charStyles.count > 0 ? d->charStyles.records[0].charFormat : -1;
    if (style == 0 && ValidCharFormat(d, plain)) {
        state->emitted = d->charFormats.records[plain];
        return RtfAppendAttributeCode(state, kKindStyle, plain);
    }
    if (style > 0 && style < d->charStyles.count) {
        const int format = d->charStyles.records[style].charFormat;
        for (uint32_t i = 0; i < state->charStyleCount; ++i) {
            if (state->charStyleMap[i].index != style || format < 0 || format >= d->charFormats.count) continue;
            state->emitted = state->charStyleRecords[i].format;
            return RtfAppendAttributeCode(state, kKindStyle, format);
        }
    }
    state->emitted = state->paragraphStart;
    state->emitted.style = static_cast<int16_t>(style);
    return RtfAppendAttributeCode(state, kKindStyle, kValueToBase);
}

void SetBit(CharFormat* f, uint16_t bit, bool on) {
    if (on)
        f->attributes |= bit;
    else
        f->attributes &= ~bit;
}

// Raises the text by half points, lowers it below 0.
void SetOffset(CharFormat* f, int32_t halfPoints) {
    if (halfPoints == 0) {
        f->offset = 0;
        f->raisedSize = 0;
        return;
    }
    int32_t moved = halfPoints;
    auto percentOf = [f](int32_t h) { return f->size > 0 ? MulDivRound(MulDivRound(h, 1200, 144), 100, f->size) : 0; };
    // Past what the record holds, the offset is the largest it holds in whole half points: so it is
    // written as it is stored and reads back the same.
    const int32_t limit = moved < 0 ? kSmallestOffset : kLargestOffset;
    if (std::abs(percentOf(moved)) > std::abs(limit)) {
        moved = f->size * limit * 144 / (100 * 1200);
        while (std::abs(percentOf(moved)) > std::abs(limit)) moved += moved < 0 ? 1 : -1;
    }
    f->offset = static_cast<int8_t>(percentOf(moved));
    // Too little to show at the size: the text is not raised, and no size of raised text is written.
    f->raisedSize = f->offset ? kRaisedSizePercent : 0;
}

uint8_t QuoteByte(int index) {
    // Columns: German, inward guillemets, outward guillemets, English.
    static const uint8_t kQuotes[4][4] = {
        {0x84, 0xBB, 0xAB, 0x93},  // left double
        {0x82, 0x9B, 0x8B, 0x91},  // left single
        {0x93, 0xAB, 0xBB, 0x94},  // right double
        {0x91, 0x8B, 0x9B, 0x92},  // right single
    };
    const int row = index == kRtfLdblquote ? 0 : index == kRtfLquote ? 1 : index == kRtfRdblquote ? 2 : 3;
    const int32_t style = TheOptionValues()->quoteStyle;
    const int column = style == kQuotesGerman              ? 0
                       : style == kQuotesGuillemetsInward  ? 1
                       : style == kQuotesGuillemetsOutward ? 2
                                                           : 3;
    return kQuotes[row][column];
}

}  // namespace

int RtfAppendByte(RtfReaderState* state, int byte) {
    if (MakeRoom(state, 1)) return 1;
    state->text[state->textLength++] = static_cast<char>(byte);
    return FlushWhenLong(state);
}

int RtfAppendWordCharacter(RtfReaderState* state, int byte) {
    const int destination = state->group->destination;
    const bool text = !RtfCollectsEntries(destination) && !RtfHoldsNoDocumentText(destination);
    if (text && RtfEmitAttributeChanges(state)) return 1;
    return RtfAppendByte(state, byte);
}

int RtfAppendBytes(RtfReaderState* state, const char* bytes, uint32_t count) {
    if (MakeRoom(state, count)) return 1;
    std::memcpy(state->text + state->textLength, bytes, count);
    state->textLength += count;
    return FlushWhenLong(state);
}

int RtfAppendAttributeCode(RtfReaderState* state, int kind, int value) {
    char code[kAttributeCodeLength];
    WriteAttributeCode(kind, value, code);
    return RtfAppendBytes(state, code, kAttributeCodeLength);
}

int RtfAppendText(RtfReaderState* state, const char* text, int flags) {
    if (flags & kRtfWithAttributes) {
        // A note's own mark is the whole run before the note word, though escapes split it into tokens.
        if (!state->textRunOpen || state->textRunGroup != state->group->serial) RtfTakeSnapshot(state);
        if (RtfEmitAttributeChanges(state)) return 1;
    }
    // Only the document's text can be a note's mark: a field's instruction, a name or an entry read just
    // before a note word ends the run, or the note would take the text since an older run for its mark.
    state->textRunOpen = (flags & kRtfWithAttributes) != 0;
    state->textRunGroup = state->group->serial;
    char converted[kRtfTokenSize];
    uint32_t n = 0;
    // Characters given by number are of code page 1252 already; else the document's Macintosh or PC
    // character set rules, and under ANSI each font may name its code page.
    const int32_t page = (flags & kRtfConverted)   ? kRtfPageAnsi
                         : state->characterSetPage ? state->characterSetPage
                                                   : RtfTextPage(state);
    for (uint32_t i = 0; text[i] && i < kRtfTokenSize - 1; ++i) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        if (state->trailByteDue) {
            // The second byte of a character the first one already stood for.
            state->trailByteDue = 0;
            continue;
        }
        state->trailByteDue = RtfIsLeadByte(page, c);
        converted[n++] = static_cast<char>(RtfAnsiByteOfPage(page, c));
    }
    return RtfAppendBytes(state, converted, n);
}

int RtfUnicodeHandler(RtfReaderState* state, int index) {
    RtfGroupState* group = state->group;
    const int32_t n = RtfParameter(state);
    if (index == kRtfUc) {
        group->fallbackLength = static_cast<int16_t>(n < 0 ? 0 : n > kMaxFallbackLength ? kMaxFallbackLength : n);
        return 0;
    }
    // Numbers above 32767 are written negative.
    const auto character = static_cast<uint32_t>(n < 0 ? n + 0x10000 : n);
    uint8_t byte = 0;
    if (character < 0x20) {
        byte = static_cast<uint8_t>(RtfTextByteOfNumber(static_cast<int>(character)));
    } else if (!RtfAnsiByteOfCharacter(character, &byte)) {
        // The stand-in text follows; without one the character shows as '?', so that no letter goes unseen.
        if (group->fallbackLength > 0) return 0;
        byte = '?';
    }
    state->fallbackDue = group->fallbackLength;
    const char text[2] = {static_cast<char>(byte), 0};
    return RtfHandleText(state, text, kRtfConverted);
}

void RtfTakeSnapshot(RtfReaderState* state) {
    state->snapshot.emitted = state->emitted;
    state->snapshot.paragraphStart = state->paragraphStart;
    state->snapshot.newParagraph = state->newParagraph;
    state->snapshot.textLength = state->textLength;
}

int RtfEmitAttributeChanges(RtfReaderState* state) {
    const CharFormat& current = state->group->charFormat;
    if (state->newParagraph) {
        // The paragraph's base format carries these values.
        state->emitted = current;
        state->paragraphStart = current;
        state->newParagraph = 0;
        return 0;
    }
    if (current.style != state->emitted.style && EmitStyle(state, current.style)) return 1;
    for (const AttributeField& field : kFields) {
        if (field.kind == kKindStyle) continue;
        int value = field.value(current), was = field.value(state->emitted);
        if (field.kind == kKindFont) {
            // No font is the default font, the same font as its index.
            if (value < 0) value = RtfDefaultFontIndex(state);
            if (was < 0) was = RtfDefaultFontIndex(state);
        }
        if (value == was) continue;
        TakeAttribute(field.kind, current, &state->emitted);
        if (RtfAppendAttributeCode(state, field.kind, value)) return 1;
    }
    return 0;
}

void RtfRaise(CharFormat* format) { SetOffset(format, kDefaultOffsetHalfPoints); }

void RtfRaiseText(RtfGroupState* group, int32_t halfPoints) {
    group->raisedHalfPoints =
        static_cast<int16_t>(std::clamp(halfPoints, -kRtfLargestHalfPoints, kRtfLargestHalfPoints));
    SetOffset(&group->charFormat, group->raisedHalfPoints);
    group->raisedOffset = group->charFormat.offset;
}

void RtfKeepRaise(RtfGroupState* group) {
    // The offset is a share of the size, the raise is not: what is written after the size reads back the same.
    if (group->raisedHalfPoints && group->charFormat.offset == group->raisedOffset)
        RtfRaiseText(group, group->raisedHalfPoints);
}

CharFormat RtfPlainCharFormat(const RtfReaderState* state) {
    CharFormat f = {};
    f.font = -1;
    f.size = 200;
    f.attributes = kAttrWeightNormal;
    f.scale = f.width = 50;
    f.colour = state->defaultTextColour;
    return f;
}

void RtfResetCharFormat(RtfReaderState* state) {
    state->group->codePage = kRtfPageOfDefaultFont;
    state->group->charFormat = RtfPlainCharFormat(state);
    state->group->raisedHalfPoints = 0;
}

int RtfCharAttributeHandler(RtfReaderState* state, int index) {
    CharFormat* f = &state->group->charFormat;
    const int32_t n = RtfParameter(state);
    const bool on = n != 0;
    const bool wordUnderline = (f->attributes & 0x20) != 0;
    switch (index) {
        case kRtfB:
            // Not bold is the normal weight, which text typed here has as well.
            f->attributes = (f->attributes & ~kAttrWeight) | (on ? kAttrWeightBold : kAttrWeightNormal);
            break;
        case kRtfCaps:
            SetBit(f, kAttrCapitals, on);
            break;
        case kRtfI:
            SetBit(f, kAttrItalic, on);
            break;
        case kRtfStrike:
            SetBit(f, kAttrStrikeOut, on);
            break;
        case kRtfV:
            SetBit(f, kAttrHidden, on);
            state->document->options |= kDocHasHiddenText;
            break;
        case kRtfUl:
        case kRtfUld:
            f->attributes &= ~0x30;
            if (on) f->attributes |= wordUnderline ? 0x20 : 0x10;
            break;
        case kRtfUldb:
            f->attributes &= ~0x70;
            if (on) f->attributes |= 0x40 | (wordUnderline ? 0x20 : 0x10);
            break;
        case kRtfUlnone:
            f->attributes &= ~0x70;
            break;
        case kRtfUlw:
            f->attributes &= ~0x30;
            if (on) f->attributes |= 0x20;
            break;
        case kRtfScaps:
            f->smallCaps = on ? kSmallCapsPercent : 0;
            break;
        case kRtfPlain:
            RtfResetCharFormat(state);
            break;
        case kRtfLang:
            f->language = RtfLanguageOfId(n);
            break;
        case kRtfHighlight:
            // Highlighting is the background colour.
            f->background = RtfBackgroundEntry(state, n);
            break;
        case kRtfDn:
        case kRtfUp:
        case kRtfSub:
        case kRtfSuper: {
            const bool given = (index == kRtfDn || index == kRtfUp) && !state->controlWord->noParameter;
            const int32_t halfPoints = given ? n : kDefaultOffsetHalfPoints;
            RtfRaiseText(state->group, index == kRtfDn || index == kRtfSub ? -halfPoints : halfPoints);
            break;
        }
        default:
            break;
    }
    return 0;
}

int RtfSpecialCharHandler(RtfReaderState* state, int index) {
    switch (index) {
        case kRtfBullet:
        case kRtfEmdash:
        case kRtfEndash:
        case kRtfLine:
        case kRtfLdblquote:
        case kRtfLquote:
        case kRtfRdblquote:
        case kRtfRquote:
            break;
        default:
            return RtfInsertFieldWord(state, index);
    }
    switch (index) {
        case kRtfBullet:
            return RtfAppendWordCharacter(state, 0x95);
        case kRtfEmdash:
            return RtfAppendWordCharacter(state, 0x97);
        case kRtfEndash:
            return RtfAppendWordCharacter(state, 0x96);
        case kRtfLine:
            return RtfAppendWordCharacter(state, kCharLineBreak);
        default:
            return RtfAppendWordCharacter(state, QuoteByte(index));
    }
}
