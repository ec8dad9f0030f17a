/*
 * Keeps column layouts in the document's pool and compares, merges and summarises them. Adding
 * takes the first released slot before growing the pool, and releasing only marks a slot, so the
 * indices of other layouts stay valid. Each option has a value bit and a mixed bit:
 * MarkColumnLayoutDifferences sets the mixed bits, and MergeColumnLayout leaves an option alone
 * where the request has its mixed bit set.
 */
#include "document/formats/column_layout.h"

#include "document/apply/word_sets.h"
#include "document/formats/format_table.h"
#include "document/model/document.h"
#include "document/model/paragraph.h"

namespace {

constexpr int32_t kMaxColumnLayouts = kMaxPoolBlock / sizeof(ColumnLayout);

struct OptionBit {
    uint16_t value;
    uint16_t mixed;
};
constexpr OptionBit kOptions[] = {
    {kColumnsRestartHeadings, kColumnsRestartHeadingsMixed},
    {kColumnsNewPage, kColumnsNewPageMixed},
    {kColumnsBalanced, kColumnsBalancedMixed},
};

// columnCount, spacing and height: three consecutive words.
const uint16_t* Words(const ColumnLayout* layout) { return &layout->columnCount; }
uint16_t* Words(ColumnLayout* layout) { return &layout->columnCount; }

}  // namespace

int AddColumnLayout(Document* document, const ColumnLayout* layout) {
    auto& table = document->columnLayouts;
    int index = -1;
    for (int i = 0; i < table.count && index < 0; ++i) {
        if (table.records[i].flags & kColumnLayoutFree) index = i;
    }
    if (index < 0) {
        if (!GrowPool(document, &table, kMaxColumnLayouts)) return -1;
        index = table.count - 1;
    }
    table.records[index] = *layout;
    // A copied layout may carry the free mark; left set, the next call would hand this slot out
    // again.
    table.records[index].flags &= ~kColumnLayoutFree;
    return index;
}

// Looks at capacity only, so AddColumnLayout can still return -1 when memory is refused.
bool ColumnLayoutPoolHasRoom(const Document* document) {
    const auto& table = document->columnLayouts;
    if (table.count < kMaxColumnLayouts) return true;
    for (int i = 0; i < table.count; ++i)
        if (table.records[i].flags & kColumnLayoutFree) return true;
    return false;
}

void ReleaseColumnLayout(Document* document, int index) {
    // Layout 0 is shared, so it is refused just like an index outside the table.
    if (index <= 0 || index >= document->columnLayouts.count) return;
    document->columnLayouts.records[index].flags |= kColumnLayoutFree;
}

int MarkColumnLayoutDifferences(const ColumnLayout* layout, ColumnLayout* summary) {
    int differed = 0;
    for (const OptionBit& o : kOptions) {
        if ((layout->flags ^ summary->flags) & o.value) {
            summary->flags |= o.mixed;
            differed = 1;
        }
    }
    // The results are joined with |= rather than ||, so the words and the separator are both
    // marked even after an earlier difference.
    differed |= MarkWordDifferences(Words(layout), Words(summary), 3);
    differed |= MarkBorderDifferences(&layout->separator, &summary->separator);
    return differed;
}

void MergeColumnLayout(const ColumnLayout* request, ColumnLayout* target) {
    for (const OptionBit& o : kOptions) {
        if (request->flags & o.mixed) continue;
        // With target 0x14 and request 0x21, restart is set, new page is cleared and the mixed
        // balanced bit is skipped, giving 0x11.
        target->flags = static_cast<uint16_t>((target->flags & ~o.value) | (request->flags & o.value));
    }
    CopySetWords(Words(request), Words(target), 3);
    MergeBorderList(&request->separator, &target->separator, 1);
}

bool ColumnLayoutsEqual(const ColumnLayout* a, const ColumnLayout* b) {
    if ((a->flags & kColumnsOptions) != (b->flags & kColumnsOptions)) return false;
    // The options already match here, so testing the balanced bit of one layout covers both.
    if (!(a->flags & kColumnsBalanced) && a->height != b->height) return false;
    return MatchBorders(&a->separator, &b->separator) && a->columnCount == b->columnCount && a->spacing == b->spacing;
}

// Stops at the first paragraph when no region or section start precedes it, so the result is not
// null.
Paragraph* RegionStartParagraph(Paragraph* paragraph) {
    while (!(paragraph->flags & (kParaColumnRegion | kParaSectionStart)) && paragraph->previous)
        paragraph = paragraph->previous;
    return paragraph;
}
