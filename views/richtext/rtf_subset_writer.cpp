/*
 * Turns a chain of paragraphs into the control's RTF subset, or only measures it when the buffer
 * is NULL. Each paragraph starts from its default character format; attribute codes in its text
 * update a RunningFormat and set pending bits, and the pending values become control words just
 * before the next written character. Codes with no text after them in the paragraph thus write
 * nothing. Both modes take the same path through SubsetOutput, so a first pass without a buffer
 * gives the size the second one needs.
 */
#include <cstring>

#include "base/files/little_endian.h"
#include "base/text/format_text.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "editing/formatting/char_apply.h"
#include "platform/drawing/font_list.h"
#include "views/richtext/rtf_subset.h"

namespace {

constexpr int32_t kNotSet = kValueToBase;

// Pending bits, in the order the words are written.
constexpr uint32_t kPendingFont = 0x01;
constexpr uint32_t kPendingOffset = 0x02;
constexpr uint32_t kPendingSize = 0x04;
constexpr uint32_t kPendingColour = 0x08;
constexpr uint32_t kPendingItalic = 0x10;
constexpr uint32_t kPendingWeight = 0x20;
constexpr uint32_t kPendingUnderline = 0x40;

// The running values of one paragraph and those not written yet.
struct RunningFormat {
    // kNotSet in a field means that the base value applies. Weight and underline are kept as
    // masked attribute bits, not on the scale of the inline code.
    int32_t font, size, colour, offset, weight, underline, italic;
    // A bit stays set until the next text even if the value changes back meanwhile; the word is
    // then written once, with the last value.
    uint32_t pending;
};

class SubsetOutput {
public:
    explicit SubsetOutput(char* buffer) : buffer_(buffer) {}
    void Put(const char* text, int32_t length) {
        // Precondition: a buffer has room for the full count that Finish returns, terminator
        // included.
        if (buffer_) std::memcpy(buffer_ + length_, text, static_cast<size_t>(length));
        length_ += length;
    }
    void Put(const char* text) { Put(text, static_cast<int32_t>(std::strlen(text))); }
    void PutChar(char c) { Put(&c, 1); }
    void Word(const char* word, int32_t value) {
        // The longest case fits: a backslash, two letters, an 11-character number, a space and the
        // terminator make 16.
        char text[24];
        if (value == kNotSet)
            FormatText(text, sizeof text, "\\%s- ", word);
        else
            FormatText(text, sizeof text, "\\%s%d ", word, value);
        Put(text);
    }
    int32_t Finish() {
        if (buffer_) buffer_[length_] = 0;
        return length_ + 1;
    }

private:
    char* buffer_;
    int32_t length_ = 0;
};

const char* FontName(const Document* document, int32_t index) {
    // An index outside the font table gives an empty name, so the word still appears, with nothing
    // between its quotes.
    if (index < 0 || index >= document->fonts.count) return "";
    return document->fonts.records[index].name;
}

// A font name between double quotes; a quote or backslash in it is escaped.
void PutFont(SubsetOutput& out, const char* name) {
    out.Put("\\fn\"");
    for (const char* p = name; *p; ++p) {
        if (*p == '"' || *p == '\\') out.PutChar('\\');
        out.PutChar(*p);
    }
    // No space follows the closing quote, because the reader would take it as text.
    out.PutChar('"');
}

void PutPending(SubsetOutput& out, const Document* document, const RunningFormat& f, int32_t baseFont) {
    // An unset font is written as the base font's name, while the other unset values are written
    // as a minus.
    if (f.pending & kPendingFont) PutFont(out, FontName(document, f.font == kNotSet ? baseFont : f.font));
    if (f.pending & kPendingOffset) {
        if (f.offset == kNotSet)
            out.Put("\\s- ");
        else
            out.Word("s", f.offset > 0 ? 2 : f.offset == 0 ? 1 : 0);
    }
    if (f.pending & kPendingSize) out.Word("fs", f.size);
    if (f.pending & kPendingColour) out.Word("cf", f.colour);
    if (f.pending & kPendingItalic) out.Word("i", f.italic);
    if (f.pending & kPendingWeight) out.Word("b", f.weight);
    if (f.pending & kPendingUnderline) out.Word("ul", f.underline);
}

void TakeAttribute(RunningFormat& f, uint8_t kind, uint16_t raw) {
    // The marker is compared as raw 16 bits, before sign extension, which turns 0xFFF1 into -15.
    const int32_t value = raw == kValueToBase ? kNotSet : static_cast<int16_t>(raw);
    int32_t* target = nullptr;
    uint32_t bit = 0;
    int32_t next = value;
    switch (kind) {
        case kKindFont:
            target = &f.font, bit = kPendingFont;
            break;
        case kKindSize:
            target = &f.size, bit = kPendingSize;
            break;
        case kKindColour:
            target = &f.colour, bit = kPendingColour;
            break;
        case kKindOffset:
            target = &f.offset, bit = kPendingOffset;
            break;
        case kKindWeight:
            target = &f.weight, bit = kPendingWeight;
            if (value != kNotSet) next = value & kAttrWeight;
            break;
        case kKindUnderline:
            target = &f.underline, bit = kPendingUnderline;
            // Code value 1 becomes 16, the reverse of the reader's shift by 4. kNotSet passes
            // unmasked, as it does for the weight.
            if (value != kNotSet) next = (value * 16) & kAttrUnderline;
            break;
        case kKindItalic:
            target = &f.italic, bit = kPendingItalic;
            break;
        default:
            // Other kinds, the raised size among them, write no word; the reader adds a raised
            // size of its own when the offset is raised or lowered.
            return;
    }
    // A code that repeats the running value sets no bit, so it writes no word.
    if (*target == next) return;
    *target = next;
    f.pending |= bit;
}

void WriteCharacter(SubsetOutput& out, char c) {
    if (c == kCharTab)
        out.Put("\\tab ");
    else if (c == kCharLineBreak)
        out.Put("\\line ");
    else if (c == '\\')
        out.Put("\\\\");  // read back as one backslash, never as a control word
    else
        out.PutChar(c);
}

void WriteParagraph(SubsetOutput& out, const Document* document, const Paragraph* paragraph, int withFormats) {
    const CharFormat& base = document->charFormats.records[DefaultCharFormatOf(document, paragraph)];
    // Every value but the offset starts out pending, so a formatted paragraph's first character is
    // preceded by a full set of words. The offset starts as kNotSet, and its word appears only
    // once a code gives it a value.
    RunningFormat f{base.font,
                    base.size,
                    base.colour,
                    kNotSet,
                    base.attributes & kAttrWeight,
                    base.attributes & kAttrUnderline,
                    base.attributes & kAttrItalic,
                    kPendingFont | kPendingSize | kPendingColour | kPendingItalic | kPendingWeight | kPendingUnderline};
    const char* text = paragraph->text;
    const size_t length = paragraph->length;
    size_t i = 0;
    while (i < length) {
        const auto byte = static_cast<uint8_t>(text[i]);
        // The length is tested before the value bytes of a code are read, and a step of zero would
        // keep the loop from ending.
        size_t unit = InlineUnitLength(text + i, length - i);
        if (unit == 0) break;  // a damaged code ends the paragraph's text
        if (byte == kCodeAttribute) {
            if (withFormats) TakeAttribute(f, static_cast<uint8_t>(text[i + 1]), GetU16LE(text + i + 2));
        } else if (byte != kCodeAnchor && byte != kCodeField) {
            if (withFormats && f.pending) {
                PutPending(out, document, f, base.font);
                f.pending = 0;
            }
            for (size_t k = 0; k < unit; k++) WriteCharacter(out, text[i + k]);
        }
        // Units are stepped over whole, so the bytes inside a code, an anchor or a field are not
        // taken for text.
        i += unit;
    }
}

}  // namespace

int32_t WriteRtfSubset(Document* document, const Paragraph* first, char* buffer, int withFormats) {
    SubsetOutput out(buffer);
    for (const Paragraph* p = first; p; p = p->next) {
        WriteParagraph(out, document, p, withFormats);
        // The final paragraph gets no break before it: a chain of A, B and the final one gives A,
        // a break and B.
        if (p->next && p->next->next) out.Put("\\par ");
    }
    return out.Finish();
}
