/*
 * Allocates, resizes, copies and frees a flow's page records, together with the page list of the
 * document's main text. IsMainFlow picks the allocator on each call: the process heap for
 * document->mainFlow, the document's pools for other flows. The count in the flow tells how many
 * records are in use, while the block behind it may be larger.
 */
#include "document/model/flow_page_records.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"

namespace {

// The document's own main text keeps its records on the heap.
bool IsMainFlow(const TextFlow* flow) { return flow->document && flow == flow->document->mainFlow; }

// A heap block of at least `count` records, grown by half again when it must grow.
template <typename Record>
Record* GrowHeapArray(Record* block, int count) {
    // Sizes are in bytes: when 1000 are needed and the block is smaller, 1500 are asked for, so
    // growing page by page does not reallocate each time.
    const uint32_t need = static_cast<uint32_t>(count) * sizeof(Record);
    if (block && MemSize(block) >= need) return block;
    const uint32_t wanted = need + need / 2;
    return static_cast<Record*>(MemRealloc(block, wanted));
}

}  // namespace

// document->mainFlow must already name the main flow here and stay the same until the records are
// freed, or a block would go back to the wrong allocator.
int AllocFlowPageRecords(TextFlow* flow) {
    Document* document = flow->document;
    if (IsMainFlow(flow)) {
        auto* record = static_cast<PageRecord*>(MemAlloc(sizeof(PageRecord)));
        auto* pages = static_cast<PageObjectList*>(MemAlloc(sizeof(PageObjectList)));
        if (!record || !pages) {
            MemFree(record);
            MemFree(pages);
            return 0;
        }
        document->pages = pages;
        flow->pageRecords = record;
        flow->pageCount = 1;
        return 1;
    }
    auto* record = static_cast<PageRecord*>(PoolAlloc(document->formatPool, sizeof(PageRecord)));
    if (!record) return 0;
    if ((flow->flags & kFlowKindMask) == kFlowMain) {
        auto* pages = static_cast<PageObjectList*>(PoolAlloc(document->textPool, sizeof(PageObjectList)));
        if (!pages) {
            // Pointers are stored only once both allocations have succeeded, so a failure leaves
            // flow and document as they were.
            PoolFree(record);
            return 0;
        }
        document->pages = pages;
    }
    flow->pageRecords = record;
    flow->pageCount = 1;
    return 1;
}

int EnsurePageRecords(TextFlow* flow, int count) {
    if (count <= flow->pageCount) {
        // Shrinking lowers the count only and keeps the block.
        flow->pageCount = static_cast<uint16_t>(count);
        return 1;
    }
    // A line keeps the index of its block in 13 bits: a block past them
    // would put its lines on an early page.
    if (count > kLinePageIndexMask + 1) return 0;
    Document* document = flow->document;
    const int old = flow->pageCount;
    if (IsMainFlow(flow)) {
        PageRecord* records = GrowHeapArray(flow->pageRecords, count);
        if (!records) return 0;
        // Stored at once because the block may have moved: if the page list then fails to grow,
        // the flow still has a valid block and its old count.
        flow->pageRecords = records;
        PageObjectList* pages = GrowHeapArray(document->pages, count);
        if (!pages) return 0;
        document->pages = pages;
        std::memset(pages + old, 0, sizeof(PageObjectList) * static_cast<size_t>(count - old));
    } else {
        const uint32_t need = static_cast<uint32_t>(count) * sizeof(PageRecord);
        if (PoolBlockSize(flow->pageRecords) < need) {
            auto* records = static_cast<PageRecord*>(PoolRealloc(flow->pageRecords, need));
            if (!records) return 0;
            flow->pageRecords = records;
        }
    }
    // Entries past the old count may hold records from before a shrink: going from 5 to 2 and then
    // to 4 clears entries 2 and 3.
    std::memset(flow->pageRecords + old, 0, sizeof(PageRecord) * static_cast<size_t>(count - old));
    flow->pageCount = static_cast<uint16_t>(count);
    return 1;
}

void FreeFlowPageRecords(TextFlow* flow) {
    if (IsMainFlow(flow)) {
        MemFree(flow->pageRecords);
        MemFree(flow->document->pages);
        flow->document->pages = nullptr;
    } else if (flow->pageRecords) {
        PoolFree(flow->pageRecords);
    }
    flow->pageRecords = nullptr;
    flow->pageCount = 0;
}

// The copy comes from formatPool even when the source is on the heap. The caller keeps block below
// pageCount.
PageRecord* CopyPageRecord(Document* document, TextFlow* flow, int block) {
    auto* record = static_cast<PageRecord*>(PoolAlloc(document->formatPool, sizeof(PageRecord)));
    if (record) std::memcpy(record, &flow->pageRecords[block], sizeof(PageRecord));
    return record;
}
