// Tables: the row definitions (left edge, gap, height, cell boundaries,
// cell borders and shading) and the cell and row ends, read into a table
// object anchored in a paragraph of the main flow; each cell's paragraphs
// go to a flow of its own.
#include <algorithm>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/object_list.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "tables/tables.h"

namespace {

constexpr int32_t kDefaultCellWidth = 1200;
constexpr int16_t kMinimumRowHeight = 300;
constexpr int32_t kDefaultCellGap = 60;
constexpr int32_t kTableCellLimit = 2700;
constexpr uint32_t kTableObjectFlags = 0x4002;

bool InOwnFlow(const RtfReaderState* state) {
    const int d = state->group->destination;
    return d == kRtfHeaderText || d == kRtfFooterText || d == kRtfFootnoteText;
}

bool PendingText(const RtfReaderState* state) { return state->textLength > state->group->textStart; }

void ResetRowDefinition(RtfReaderState* state) {
    state->cellDefinitions = 0;
    state->rowX = 0;
    state->rowHeight = 0;
    state->rowLeft = 0;
    state->cellGap = kDefaultCellGap;
    state->mergeCount = 0;
    state->firstMerged = state->lastMerged = -1;
    for (CellBorders& cell : state->cellBorders) {
        cell = CellBorders{};
        cell.shading.background = 7;
    }
    std::memset(state->cellPercents, 0, sizeof state->cellPercents);
}

// Grows an array of records to hold count of them; 0 when out of memory.
template <typename T>
int Reserve(T** array, int32_t* capacity, int32_t count, int32_t step) {
    if (count <= *capacity && *array) return 1;
    const int32_t wanted = std::max(count, *capacity + step);
    void* grown = *array ? MemRealloc(*array, static_cast<uint32_t>(wanted) * sizeof(T))
                         : MemAlloc(static_cast<uint32_t>(wanted) * sizeof(T));
    if (!grown) return 0;
    *array = static_cast<T*>(grown);
    *capacity = wanted;
    return 1;
}

int StartTable(RtfReaderState* state, Paragraph* anchor) {
    Document* d = state->document;
    auto* object = static_cast<TableObject*>(DocumentAlloc(d, sizeof(TableObject)));
    auto* table = static_cast<Table*>(DocumentAlloc(d, sizeof(Table)));
    if (!object || !table) return RtfOutOfMemory();
    state->cellCapacity = state->rowCapacity = 0;
    if (!Reserve(&table->cells, &state->cellCapacity, 300, 300) ||
        !Reserve(&table->rows, &state->rowCapacity, 150, 150))
        return RtfOutOfMemory();
    std::memset(table->cells, 0, sizeof(TableCell));
    std::memset(table->rows, 0, sizeof(TableRow));
    table->rowCount = table->cellCount = 1;
    table->rows[0].cellCount = 1;
    table->ownerKind = kTableOwnedByObject;
    table->owner = object;
    LinkTableRows(table);
    object->kind = kObjectTable;
    object->orderNumber = -1;
    object->flags = kTableObjectFlags;
    object->height = kMinimumRowHeight;
    object->anchorFlow = d->mainFlow;
    object->anchorParagraph = anchor;
    object->table = table;
    if (!AddObject(d, object, kAddObjectBulk)) return RtfOutOfMemory();
    state->tableObject = object;
    state->table = table;
    state->cell = &table->cells[0];
    state->cellFlow = nullptr;
    state->anchorParagraph = anchor;
    state->cells = state->rows = state->cellIndex = 1;
    state->rowState = 1;
    return 0;
}

int AddRowSlot(RtfReaderState* state) {
    Table* table = state->table;
    ++state->cells;
    if (state->cellIndex == 1) {
        if (!Reserve(&table->rows, &state->rowCapacity, state->rows, 150)) return RtfOutOfMemory();
        std::memset(&table->rows[state->rows - 1], 0, sizeof(TableRow));
        table->rowCount = state->rows;
    }
    if (!Reserve(&table->cells, &state->cellCapacity, state->cells, 300)) return RtfOutOfMemory();
    table->cellCount = state->cells;
    LinkTableRows(table);
    return 0;
}

int PlaceCell(RtfReaderState* state) {
    Table* table = state->table;
    const int definition = state->cellIndex - 1;
    const bool defined = definition >= 0 && definition < state->cellDefinitions;
    const int32_t width = defined ? state->cellWidths[definition] : kDefaultCellWidth;
    state->rowX += width;
    table->width = std::max(table->width, state->rowX);
    state->tableObject->width = std::max(state->tableObject->width, state->rowX);
    TableRow& row = table->rows[table->rowCount - 1];
    row.cellCount = static_cast<int16_t>(std::max<int32_t>(row.cellCount, state->cellIndex));
    row.position[0] = row.position[1] = static_cast<int16_t>(std::min(state->rows * 300, 32767));
    row.xOffset = static_cast<int16_t>(state->rowX - width);
    row.pageColumn = 0;
    row.minHeight = static_cast<int16_t>(state->rowHeight < 1 ? kMinimumRowHeight : state->rowHeight);
    // A row that names more cells than the table holds yet keeps its count in step.
    int32_t total = 0;
    for (int r = 0; r < table->rowCount; ++r) total += table->rows[r].cellCount;
    if (total > table->cellCount) {
        if (!Reserve(&table->cells, &state->cellCapacity, total, 300)) return RtfOutOfMemory();
        for (int32_t i = table->cellCount; i < total; ++i) std::memset(&table->cells[i], 0, sizeof(TableCell));
        table->cellCount = state->cells = total;
    }
    LinkTableRows(table);
    TableCell* cell = &table->rows[table->rowCount - 1].firstCell[state->cellIndex - 1];
    *cell = TableCell{};
    cell->width = static_cast<int16_t>(width);
    cell->height = kMinimumRowHeight;
    cell->flags = kCellRead;
    cell->margins[0] = cell->margins[2] = static_cast<int16_t>(state->cellGap);
    state->cell = cell;
    state->cellFlow = nullptr;
    if (defined) {
        CellBorders borders = state->cellBorders[definition];
        Shading& shading = borders.shading;
        if (shading.pattern == 0 && (shading.foreground != 0 || shading.background != 7)) {
            // A cell colour without a pattern is a full tint of that colour.
            shading.pattern = 1;
            shading.percent = state->cellPercents[definition][1];
            shading.percent2 = 100;
            shading.foreground = shading.background;
            shading.background = 7;
        }
        const int index = InternCellBorders(state->document, &borders);
        if (index < 0) return RtfOutOfMemory();
        cell->borders = static_cast<int16_t>(index);
        cell->margins[1] = borders.sides[0].width;
        cell->margins[3] = borders.sides[1].width;
    }
    if (!FillTableRowAnchors(state->anchorParagraph, state->tableObject, table->rowCount)) return RtfOutOfMemory();
    state->anchorParagraph->flags |= kParaTable;
    return 0;
}

int FinishRow(RtfReaderState* state) {
    if (AddRowSlot(state) || PlaceCell(state)) return 1;
    state->rowState = 0;
    return 0;
}

// Moves an array into the document heap at its exact size.
template <typename T>
T* MoveToDocument(Document* document, T* array, int32_t count) {
    auto* moved = static_cast<T*>(DocumentAlloc(document, static_cast<uint32_t>(std::max(count, 1)) * sizeof(T)));
    if (moved && count > 0) std::memcpy(moved, array, static_cast<uint32_t>(count) * sizeof(T));
    MemFree(array);
    return moved;
}

int FlushNul(RtfReaderState* state) {
    if (RtfAppendByte(state, 0)) return 1;
    return RtfFlushParagraph(state) ? 0 : 1;
}

int IntableWord(RtfReaderState* state) {
    if (state->tableObject) {
        if (!InOwnFlow(state)) state->inTable = 1;
        return 0;
    }
    if (PendingText(state) && FlushNul(state)) return 1;
    if (InOwnFlow(state)) return 0;
    ParaFormat saved = state->group->paraFormat;
    state->group->paraFormat.firstIndent = 0;
    state->group->paraFormat.leftIndent = static_cast<int16_t>(state->rowLeft);
    if (RtfAppendByte(state, 0)) return 1;
    Paragraph* anchor = RtfFlushParagraph(state);
    state->group->paraFormat = saved;
    if (!anchor || StartTable(state, anchor)) return 1;
    state->inTable = 1;
    return 0;
}

int CellWord(RtfReaderState* state) {
    if (state->firstMerged >= 0 && state->cellIndex > state->firstMerged + 1 &&
        state->cellIndex <= state->lastMerged + 1) {
        --state->lastMerged;
        return 0;
    }
    if (!PendingText(state) && !state->cellFlow) {
        if (RtfEmitAttributeChanges(state) || FlushNul(state)) return 1;
    } else if (!PendingText(state)) {
        if (state->rowState && state->table && FinishRow(state)) return 1;
    } else if (FlushNul(state)) {
        return 1;
    }
    if (!InOwnFlow(state)) {
        ++state->cellIndex;
        state->rowState = 2;
    }
    return 0;
}

int RowWord(RtfReaderState* state) {
    if (!PendingText(state)) {
        if (state->table && state->rowState && state->cellIndex == 1 && FinishRow(state)) return 1;
    } else if (FlushNul(state)) {
        return 1;
    }
    if (InOwnFlow(state)) return 0;
    ++state->rows;
    if ((state->cellIndex - 1) * state->rows > kTableCellLimit - 1 && state->cellIndex > 1)
        state->rows = kTableCellLimit / (state->cellIndex - 1);
    state->rowX = 0;
    state->cellIndex = 1;
    state->rowState = 2;
    return 0;
}

void CellBoundary(RtfReaderState* state, int32_t x) {
    if (state->cellDefinitions >= kRtfCellDefinitions) return;  // the row definition holds 200 cells
    if (state->firstMerged < 0) {
        state->firstMerged = state->lastMerged = state->cellDefinitions;
        state->mergeCount = 0;
    }
    if (state->firstMerged < state->lastMerged && state->mergeCount + state->firstMerged < state->lastMerged) {
        ++state->mergeCount;
        state->cellDefinitions = state->firstMerged;
    }
    int32_t before = 0;
    for (int i = 0; i < state->cellDefinitions; ++i) before += state->cellWidths[i];
    state->cellWidths[state->cellDefinitions] = x - state->rowLeft - before;
    ++state->cellDefinitions;
}

}  // namespace

int RtfTableHandler(RtfReaderState* state, int index) {
    const int32_t n = RtfParameter(state);
    if (InOwnFlow(state) && index != kRtfCell && index != kRtfRow) return 0;
    switch (index) {
        case kRtfTrowd:
            ResetRowDefinition(state);
            return 0;
        case kRtfTrleft:
            state->rowLeft = RtfTwips(n);
            return 0;
        case kRtfTrgaph:
            state->cellGap = RtfTwips(n);
            return 0;
        case kRtfTrrh:
            state->rowHeight = RtfTwips(n);
            return 0;
        case kRtfClmgf:
            state->firstMerged = state->lastMerged = state->cellDefinitions;
            state->mergeCount = 0;
            return 0;
        case kRtfClmrg:
            if (state->firstMerged >= 0) ++state->lastMerged;
            return 0;
        case kRtfCellx:
            CellBoundary(state, RtfTwips(n));
            return 0;
        case kRtfIntbl:
            return IntableWord(state);
        case kRtfCell:
            return CellWord(state);
        case kRtfRow:
            return RowWord(state);
        default:
            return 0;
    }
}

int RtfPlacePendingCell(RtfReaderState* state) {
    if (!state->table) {
        state->rowState = 0;
        return 0;
    }
    const int rowState = state->rowState;
    state->rowState = 0;
    if (rowState == 2 && AddRowSlot(state)) return 1;
    return PlaceCell(state);
}

int RtfCloseTable(RtfReaderState* state) {
    Table* table = state->table;
    state->contentFlags |= kRtfReadTable;
    if (table) {
        table->cells = MoveToDocument(state->document, table->cells, table->cellCount);
        table->rows = MoveToDocument(state->document, table->rows, table->rowCount);
        if (!table->cells || !table->rows) return 0;
        LinkTableRows(table);
    }
    state->tableObject = nullptr;
    state->table = nullptr;
    state->cell = nullptr;
    state->cellFlow = nullptr;
    state->anchorParagraph = nullptr;
    state->rowX = state->cells = state->rows = state->cellIndex = 0;
    state->cellCapacity = state->rowCapacity = 0;
    state->rowState = 0;
    state->cellDefinitions = 0;
    return 1;
}

void RtfReleaseTableArrays(RtfReaderState* state) {
    if (!state->table) return;
    MemFree(state->table->cells);
    MemFree(state->table->rows);
    state->table->cells = nullptr;
    state->table->rows = nullptr;
    state->table->rowCount = state->table->cellCount = 0;
    state->table = nullptr;
    state->tableObject = nullptr;
}
