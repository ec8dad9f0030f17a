/*
 * Turns a page text such as "2-4, 9" into a linked chain of ranges and back. ParsePageRanges walks
 * the text once, a flag telling whether the next number opens a range or closes the last one,
 * while ReadNumber moves the position on. Whoever holds the head owns the chain and gives it back
 * through FreePageRanges.
 */
#include "formatdialogs/page_ranges.h"

#include <cstdio>
#include <cstring>

#include "base/memory/allocator.h"
#include "views/documents/printing.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number whose digits start at *at (0 without digits), *at moved past them.
int32_t ReadNumber(const char* text, size_t length, size_t* at) {
    int64_t value = 0;
    while (*at < length && IsDigit(text[*at])) {
        // Page numbers stop far below this; a longer run of digits stays at it.
        if (value < 0x7FFFFFFF / 10) value = value * 10 + (text[*at] - '0');
        // Digits past the limit are still stepped over, or they would be read as another page. The
        // largest value that still grows is 214748363, and ten times that plus 9 fits int32_t.
        ++*at;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

void FreePageRanges(PageRange** head) {
    PageRange* node = *head;
    while (node) {
        PageRange* next = node->next;
        MemFree(node);
        node = next;
    }
    *head = nullptr;
}

int ParsePageRanges(PageRange** head, const char* text) {
    // The old chain is freed first, so *head must be null or a chain from an earlier call.
    FreePageRanges(head);
    const size_t length = std::strlen(text);
    if (length >= static_cast<size_t>(kPageTextSize)) return 0;
    PageRange* last = nullptr;
    bool expectFirst = true;
    size_t at = 0;
    while (at < length) {
        while (at < length && !IsDigit(text[at])) ++at;
        const int32_t number = ReadNumber(text, length, &at);
        if (!expectFirst) {
            last->last = number < last->first ? last->first : number;
            expectFirst = true;
            continue;
        }
        // Trailing characters without a digit add no page.
        if (at == length && (at == 0 || !IsDigit(text[at - 1]))) break;
        auto* node = static_cast<PageRange*>(MemAlloc(sizeof(PageRange)));
        if (!node) {
            FreePageRanges(head);
            return 0;
        }
        node->first = node->last = number;
        node->next = nullptr;
        if (last)
            last->next = node;
        else
            *head = node;
        last = node;
        size_t next = at;
        while (next < length && static_cast<unsigned char>(text[next]) < 32) ++next;
        // A space is not below 32, so "3-5" is one range but "3 - 5" gives pages 3 and 5.
        if (next < length && text[next] == '-') {
            expectFirst = false;
            at = next + 1;
        }
    }
    return 1;
}

void FormatPageRanges(char* out, int size, const PageRange* head) {
    if (size <= 0) return;
    out[0] = 0;
    int used = 0;
    for (const PageRange* node = head; node && used < size - 1; node = node->next) {
        const int written =
            node->first == node->last
                ? std::snprintf(out + used, static_cast<size_t>(size - used), "%d, ", node->first)
                : std::snprintf(out + used, static_cast<size_t>(size - used), "%d-%d, ", node->first, node->last);
        // A piece that does not fit is dropped whole: with size 8, "1, " takes 3 bytes and "3-5, "
        // needs 6 of the 5 left, so the result is "1, ".
        if (written < 0 || written >= size - used) {
            out[used] = 0;
            return;
        }
        used += written;
    }
}
