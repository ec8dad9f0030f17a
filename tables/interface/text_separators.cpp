/*
 * Scans paragraph text for separators, counts the table size a selection would give, and extracts
 * plain text. The scans step over inline codes as whole units, so a byte inside a code is not
 * taken for a character.
 */
#include "tables/interface/text_separators.h"

#include <algorithm>
#include <cstring>

#include "base/text/strings.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/selection_range.h"
#include "document/model/text_position.h"

namespace {

// The byte is unsigned because a plain char may be negative above 0x7F.
bool IsCodeByte(uint8_t c) { return c >= kCodeAttribute && c <= kCodeOptionalHyphen; }

}  // namespace

// For "a,b,,c" and a comma the count is 4, the empty field included; with wantOffset a scan from 2
// gives 3. Quoting starts switched off in each call, so a quote opened before the start offset is
// not known here.
int32_t FindSeparator(const Paragraph* paragraph, uint16_t from, uint16_t to, const char* separator, int quotes,
                      int wantOffset) {
    const char* text = paragraph->text;
    const uint16_t length = paragraph->length;
    const size_t separatorLength = strlen(separator);
    to = std::min(to, length);
    int32_t found = 0;
    bool quoted = false;
    uint16_t at = from;
    while (at < to) {
        const auto c = static_cast<uint8_t>(text[at]);
        if (IsCodeByte(c)) {
            const uint16_t next = NextUnitOffset(text, length, at);
            // At least one byte is passed even if the unit does not advance, so the loop ends.
            at = next > at ? next : static_cast<uint16_t>(at + 1);
            continue;
        }
        if (quotes && c == '"') quoted = !quoted;
        // A match must end by the limit; a separator reaching across it does not count.
        const bool match = !quoted && separatorLength > 0 && at + separatorLength <= to &&
                           (separatorLength == 1 ? c == static_cast<uint8_t>(separator[0])
                                                 : StrCmpNoCaseN(text + at, separator, separatorLength) == 0);
        if (!match) {
            ++at;
            continue;
        }
        if (wantOffset) return at;
        ++found;
        at = static_cast<uint16_t>(at + separatorLength);
    }
    // Without a match the whole length comes back even when the limit was smaller, so a caller
    // with a nearer end must cut the result.
    return wantOffset ? length : found + 1;
}

void CountRowsAndColumns(const DocumentView* view, const char* separator, int quotes, int32_t* rows, int32_t* columns) {
    *rows = 0;
    *columns = 1;
    TextPosition start{}, end{};
    GetSelectionRange(view, &start, &end);
    for (const Paragraph* p = start.paragraph; p; p = p->next) {
        const bool last = p == end.paragraph;
        // A selection ending at the start of a paragraph does not take that paragraph as a row,
        // unless it also began there.
        if (last && end.offset == 0 && p != start.paragraph) break;
        if (separator[0]) {
            const uint16_t from = p == start.paragraph ? start.offset : 0;
            const uint16_t to = last ? end.offset : p->length;
            *columns = std::max(*columns, FindSeparator(p, from, to, separator, quotes, 0));
        }
        ++*rows;
        if (last) break;
    }
}

std::string PlainFieldText(const Paragraph* paragraph, uint16_t from, uint16_t to, size_t limit) {
    std::string text;
    const char* bytes = paragraph->text;
    to = std::min(to, paragraph->length);
    // The limit counts the characters kept, not the codes passed over.
    for (uint16_t at = from; at < to && text.size() < limit;) {
        const auto c = static_cast<uint8_t>(bytes[at]);
        if (!IsCodeByte(c)) {
            text.push_back(static_cast<char>(c));
            ++at;
            continue;
        }
        const uint16_t next = NextUnitOffset(bytes, paragraph->length, at);
        at = next > at ? next : static_cast<uint16_t>(at + 1);
    }
    return text;
}
