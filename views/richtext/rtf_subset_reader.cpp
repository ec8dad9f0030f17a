/*
 * Reads the control's RTF subset from left to right and turns it into runs of paragraph bytes and
 * breaks for a sink. Characters and attribute codes gather in one Collected buffer; a break first
 * flushes that buffer and is then reported, so text reaches the sink in reading order, ahead of
 * the break that ends it. Words are parsed in full even when withFormats is 0; only their codes
 * are left out. A failed allocation or a sink that returns 0 ends the read at once, and nothing
 * here takes back runs already handed over.
 */
#include <cstring>

#include "base/memory/allocator.h"
#include "document/formats/char_formats.h"
#include "document/model/inline_codes.h"
#include "views/richtext/rtf_subset.h"

namespace {

constexpr int32_t kNotSet = kValueToBase;
constexpr int32_t kFontNameMax = 99;
constexpr int32_t kRaisedSizePercent = 80;
constexpr uint32_t kFirstBufferSize = 256;

// The bytes collected between two breaks. It grows as the text needs, so a
// long paragraph is read whole.
class Collected {
public:
    // The buffer is owned here, so pass the object by reference; a copy would free the same block
    // twice.
    ~Collected() { MemFree(bytes_); }
    bool Add(const char* bytes, uint32_t length) {
        // Capacity doubles from 256 until the sum fits: 300 bytes into an empty buffer give 512.
        if (length_ + length > capacity_) {
            uint32_t capacity = capacity_ ? capacity_ : kFirstBufferSize;
            while (capacity < length_ + length) capacity *= 2;
            void* grown = MemRealloc(bytes_, capacity);
            if (!grown) return false;
            // Pointer and capacity change only after the block has grown, so the two stay in step.
            bytes_ = static_cast<char*>(grown);
            capacity_ = capacity;
        }
        std::memcpy(bytes_ + length_, bytes, length);
        length_ += length;
        return true;
    }
    bool AddChar(char c) { return Add(&c, 1); }
    bool AddCode(int kind, int32_t value) {
        char code[kAttributeCodeLength];
        WriteAttributeCode(kind, value, code);
        return Add(code, kAttributeCodeLength);
    }
    // Hands the bytes to the sink and empties the buffer.
    bool Flush(const RtfSubsetSink* sink) {
        bool ok = length_ == 0 || sink->insert(sink->context, bytes_, static_cast<int32_t>(length_));
        // The capacity stays, so the next paragraph reuses the block.
        length_ = 0;
        return ok;
    }
    uint32_t length() const { return length_; }

private:
    char* bytes_ = nullptr;
    uint32_t length_ = 0;
    uint32_t capacity_ = 0;
};

bool StartsWith(const char* text, const char* word) { return std::strncmp(text, word, std::strlen(word)) == 0; }

// Skips up to and including the next space, or to the end.
const char* SkipPastSpace(const char* p) {
    while (*p && *p != ' ') ++p;
    return *p ? p + 1 : p;
}

// A minus stands for kNotSet, not for a negative number. Digits stop adding up once n reaches
// 0x7FFF, so at most 32766 * 10 + 9 is formed and n cannot overflow; the result is then cut to
// 0x7FFF. Whatever follows the digits is skipped through the next space: "24 Hello" gives 24 and
// leaves "Hello".
const char* ReadNumber(const char* p, int32_t* value) {
    if (*p == '-') {
        *value = kNotSet;
    } else {
        int32_t n = 0;
        while (*p >= '0' && *p <= '9') {
            if (n < 0x7FFF) n = n * 10 + (*p - '0');
            ++p;
        }
        *value = n > 0x7FFF ? 0x7FFF : n;
    }
    return SkipPastSpace(p);
}

// A font name: quoted (a backslash escapes a quote or backslash in it) or up to the next space.
const char* ReadFontName(const char* p, char* name) {
    int32_t n = 0;
    if (*p == '"') {
        ++p;
        while (*p && *p != '"') {
            if (*p == '\\' && (p[1] == '"' || p[1] == '\\')) ++p;
            // Characters past 99 are consumed but not kept, which leaves room for the terminator
            // in the caller's 100 bytes.
            if (n < kFontNameMax) name[n++] = *p;
            ++p;
        }
        // Only the closing quote is consumed; a space after it is text, while an unquoted name
        // takes its space along.
        if (*p) ++p;
    } else {
        while (*p && *p != ' ') {
            if (n < kFontNameMax) name[n++] = *p;
            ++p;
        }
        if (*p) ++p;
    }
    name[n] = 0;
    return p;
}

struct NumberWord {
    const char* word;
    int kind;
};
// In the order they are tried.
constexpr NumberWord kNumberWords[] = {
    {"\\s", kKindOffset}, {"\\fs", kKindSize},      {"\\cf", kKindColour},
    {"\\b", kKindWeight}, {"\\ul", kKindUnderline}, {"\\i", kKindItalic},
};

// Consumes a word and the one delimiter after it, as far as the text goes.
const char* AfterWord(const char* p, const char* word) {
    p += std::strlen(word);
    return *p ? p + 1 : p;
}

bool AppendBaseCodes(Collected& out, const CharFormat* base) {
    // Font, size and colour are stored as they are; italic, weight and underline are unpacked from
    // the attribute bits, underline shifted down by 4 to the scale its code uses.
    return out.AddCode(kKindFont, base->font) && out.AddCode(kKindOffset, static_cast<uint8_t>(base->offset)) &&
           out.AddCode(kKindSize, base->size) && out.AddCode(kKindColour, base->colour) &&
           out.AddCode(kKindItalic, (base->attributes & kAttrItalic) ? 1 : 0) &&
           out.AddCode(kKindWeight, base->attributes & kAttrWeight) &&
           out.AddCode(kKindUnderline, (base->attributes & kAttrUnderline) >> 4);
}

}  // namespace

int ParseRtfSubset(Document* document, const CharFormat* base, const char* text, int withFormats,
                   const RtfSubsetSink* sink) {
    Collected out;
    const char* p = text ? text : "";
    while (*p) {
        // A lone CR or LF is ordinary text; only the pair CR LF counts as a break.
        if (*p != '\\' && !(p[0] == '\r' && p[1] == '\n')) {
            if (!out.AddChar(*p++)) return 0;
            continue;
        }
        bool ok = true;
        int pageBreak = -1;  // 0 or 1 when a break was read
        if (StartsWith(p, "\\\\")) {
            ok = out.AddChar('\\');
            p += 2;
        } else if (StartsWith(p, "\\fn")) {
            p += 3;
            int32_t value = kNotSet;
            if (*p == '-') {
                p = SkipPastSpace(p);
            } else {
                char name[kFontNameMax + 1];
                p = ReadFontName(p, name);
                // The name is looked up only for a formatted read, so a plain one adds no font to
                // the document.
                if (withFormats) value = InternFontName(document, name);
            }
            if (withFormats) ok = out.AddCode(kKindFont, value);
        } else if (StartsWith(p, "\\tab")) {
            ok = out.AddChar(kCharTab);
            p = AfterWord(p, "\\tab");
        } else if (StartsWith(p, "\\line")) {
            ok = out.AddChar(kCharLineBreak);
            p = AfterWord(p, "\\line");
        } else if (StartsWith(p, "\\par")) {
            pageBreak = 0;
            p = AfterWord(p, "\\par");
        } else if (StartsWith(p, "\\n") || StartsWith(p, "\r\n")) {
            pageBreak = 0;
            p += 2;
        } else if (StartsWith(p, "\\page")) {
            pageBreak = 1;
            p = AfterWord(p, "\\page");
        } else {
            const NumberWord* word = nullptr;
            for (const NumberWord& w : kNumberWords)
                if (StartsWith(p, w.word)) {
                    word = &w;
                    break;
                }
            if (!word) {
                // No control word: the backslash stays and the letters after it are text.
                ok = out.AddChar('\\');
                ++p;
            } else {
                int32_t value;
                p = ReadNumber(p + std::strlen(word->word), &value);
                // The text holds underline as attribute bits, the code holds it shifted down: 16
                // becomes 1. kNotSet must skip the shift, or it would turn into an ordinary value.
                if (word->kind == kKindUnderline && value != kNotSet) value >>= 4;
                if (word->kind == kKindOffset && value != kNotSet) {
                    // An offset off the baseline also needs the smaller size: 2 stores size 80 and
                    // then offset 20, 0 stores size 80 and then -15, and 1 stores offset 0 alone.
                    if (value != 1 && withFormats) ok = out.AddCode(kKindRaisedSize, kRaisedSizePercent);
                    value = value == 2 ? 20 : value == 1 ? 0 : -15;
                }
                if (withFormats && ok) ok = out.AddCode(word->kind, value);
            }
        }
        if (!ok) return 0;
        if (pageBreak >= 0 && (!out.Flush(sink) || !sink->breakParagraph(sink->context, pageBreak))) return 0;
    }
    // The length covers only what follows the last break, so a text that ends in a break gets no
    // closing codes. withFormats plays no part in this test.
    if (base && out.length() > 0 && !AppendBaseCodes(out, base)) return 0;
    return out.Flush(sink) ? 1 : 0;
}
