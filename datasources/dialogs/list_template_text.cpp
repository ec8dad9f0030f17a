/*
 * Turns a template text into the text of one record in two stages. PrepareTemplateText resolves
 * field names to positions, and ExpandTemplateRecord then fills that run form with the values a
 * callback supplies, so names need not be looked up again for each record. Both collect their
 * output in a GrowingText, which remembers a memory failure until Finish either hands the block to
 * the caller or frees it.
 */
#include "datasources/dialogs/list_template_text.h"

#include <cstdio>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/text/strings.h"

namespace {

constexpr char kTabSign = static_cast<char>(0xB7);
constexpr int kNumberSize = 16;

// A block that grows as text is added; failed once memory ran short.
struct GrowingText {
    char* text = nullptr;
    int32_t length = 0;
    int32_t capacity = 0;
    bool failed = false;

    void Add(const char* bytes, int32_t count) {
        // After a failure further additions do nothing, so callers need no check until Finish.
        if (failed) return;
        // The extra byte is for the terminator. Adding 300 bytes to an empty block needs 301, so
        // the size goes from 256 to 512.
        if (length + count + 1 > capacity) {
            int32_t wanted = capacity ? capacity * 2 : 256;
            while (wanted < length + count + 1) wanted *= 2;
            auto* grown = static_cast<char*>(MemRealloc(text, static_cast<uint32_t>(wanted)));
            // The old pointer is kept here, so that Finish can free the block.
            if (!grown) {
                failed = true;
                return;
            }
            text = grown;
            capacity = wanted;
        }
        memcpy(text + length, bytes, static_cast<size_t>(count));
        length += count;
        text[length] = 0;
    }
    void Add(char c) { Add(&c, 1); }
    // Empty output counts as ending a line, so line ends behind an empty placeholder at the very
    // start are dropped too.
    char Last() const { return length > 0 ? text[length - 1] : '\n'; }
    char* Finish() {
        // Empty output still gets a block holding just a terminator, which leaves NULL to mean
        // failure alone. This addition can fail itself, hence the second test of the flag.
        if (!failed && !text) Add("", 0);
        if (!failed) return text;
        MemFree(text);
        return nullptr;
    }
};

// Lengths are compared first, so "Name" does not match a field "Name2". A null entry is skipped
// but keeps its position, and of equal names the first wins.
int32_t FieldPosition(const char* name, int32_t nameLength, char* const* fieldNames, int32_t fieldCount) {
    for (int32_t i = 0; i < fieldCount; i++) {
        const char* field = fieldNames[i];
        if (field && StrLen(field) == nameLength && StrCmpNoCaseN(field, name, static_cast<size_t>(nameLength)) == 0)
            return i + 1;
    }
    return 0;
}

// The field number of a run-form placeholder, 0 when it names no field.
int32_t PlaceholderField(const char* inside, int32_t length) {
    if (length == 0 || length >= kNumberSize) return 0;
    int32_t field = 0;
    for (int32_t i = 0; i < length; i++) {
        if (inside[i] < '0' || inside[i] > '9') return 0;
        field = field * 10 + (inside[i] - '0');
    }
    return field;
}

}  // namespace

char* PrepareTemplateText(const char* text, char* const* fieldNames, int32_t fieldCount) {
    GrowingText out;
    for (const char* p = text; *p; p++) {
        if (*p == '\r') {
            out.Add('\n');
        } else if (*p == '\n') {
            continue;
        } else if (*p == kTabSign) {
            out.Add('\t');
        } else if (*p != '{') {
            out.Add(*p);
        } else {
            const char* close = StrFindChar(p, '}');
            if (!close) break;
            const auto nameLength = static_cast<int32_t>(close - p - 1);
            const int32_t field = FieldPosition(p + 1, nameLength, fieldNames, fieldCount);
            if (field > 0) {
                char number[kNumberSize];
                const int n = snprintf(number, sizeof number, "{%d}", static_cast<int>(field));
                out.Add(number, n);
            } else {
                // The name length excludes both braces: "{City}" has length 4 and 6 bytes are
                // copied. A kept placeholder made of digits is later read by ExpandTemplateRecord
                // as a field position.
                out.Add(p, nameLength + 2);
            }
            p = close;
        }
    }
    return out.Finish();
}

char* ExpandTemplateRecord(const char* runText, TemplateFieldText fieldText, void* context, int32_t* length) {
    GrowingText out;
    char value[kTemplateFieldTextSize];
    // Set after an empty placeholder. With field 1 empty, "A\n{1}\nB" gives "A\nB", and "{1} {2}"
    // gives just field 2.
    bool dropping = false;
    for (const char* p = runText; *p;) {
        if (*p != '{') {
            if (dropping && *p == ' ') {
                p++;
                continue;
            }
            if (dropping && *p == '\n' && out.Last() == '\n') {
                p++;
                continue;
            }
            // A line end that is kept leaves dropping on, so spaces at the start of the next line
            // go too.
            if (*p != '\n') dropping = false;
            out.Add(*p++);
            continue;
        }
        const char* close = StrFindChar(p, '}');
        if (!close) break;
        const int32_t field = PlaceholderField(p + 1, static_cast<int32_t>(close - p - 1));
        value[0] = 0;
        int32_t n = field > 0 ? fieldText(field, value, sizeof value, context) : 0;
        // The callback's result is brought into 0 to 510, so the copy stays inside value whatever
        // it returns.
        if (n < 0) n = 0;
        if (n > kTemplateFieldTextSize - 1) n = kTemplateFieldTextSize - 1;
        out.Add(value, n);
        dropping = n == 0;
        p = close + 1;
    }
    *length = out.length;
    return out.Finish();
}
