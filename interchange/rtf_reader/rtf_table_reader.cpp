// Tables: the row definitions (left edge, gap, height, cell boundaries,
// cell borders and shading) and the cell and row ends, read into a table
// object anchored in a paragraph of the main flow, or of its cell's text for
// a nested table; each cell's paragraphs go to a flow of its own.
#include <algorithm>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "document/objects/table_cells.h"
#include "interchange/rtf_reader/rtf_reader_state.h"
#include "interchange/rtf_reader/rtf_table_build.h"
#include "layout/formatter/object_layout.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/model/object_placement.h"
#include "tables/model/table.h"
#include "tables/model/table_paragraph.h"

namespace {

constexpr int32_t kDefaultCellGap = 60;
constexpr int32_t kMaximumCellPadding = 14400;
constexpr int32_t kOuterTablesStep = 8;  // tables set aside, made room for at a time

bool PendingText(const RtfReaderState* state) { return state->textLength > state->group->textStart; }

// The row flags a row definition gives; the others stay as they are.
constexpr uint16_t kRowDefinitionFlags = kRowExactHeight | kRowHeader | kRowNoBreak;

// A negative height is the row's exact height, a positive one its least.
void TakeRowHeightAndFlags(const RtfTableState& open, TableRow* row) {
    const int32_t height = std::min(open.rowHeight < 0 ? -open.rowHeight : open.rowHeight, int32_t{32767});
    row->minHeight = height < 1 ? kMinimumRowHeight : static_cast<int16_t>(height);
    const uint16_t exact = open.rowHeight < 0 ? kRowExactHeight : 0;
    row->flags = static_cast<uint16_t>((row->flags & ~kRowDefinitionFlags) | open.rowFlags | exact);
}

// The shading of a cell without fill.
Shading NoCellFill() {
    Shading shading = {};
    shading.background = 7;
    return shading;
}

// A cell definition without the borders, shading, padding and merge its words gave.
void ClearCellWords(RtfTableState* open, int definition) {
    open->cellBorders[definition] = CellBorders{};
    open->cellBorders[definition].shading = NoCellFill();
    open->cellPercents[definition][0] = open->cellPercents[definition][1] = 0;
    open->mergedWithAbove[definition] = 0;
    for (int16_t& padding : open->cellPadding[definition]) padding = -1;
}

void ResetRowDefinition(RtfReaderState* state) {
    // The widths stay until new edges overwrite them, for a row that gives none.
    if (state->open.cellDefinitions > 0) {
        state->open.previousDefinitions = state->open.cellDefinitions;
        state->open.previousRowLeft = state->open.rowLeft;
    }
    state->open.cellDefinitions = 0;
    state->open.rowX = 0;
    state->open.rowHeight = 0;
    state->open.rowFlags = 0;
    state->open.rowLeft = 0;
    state->open.cellGap = kDefaultCellGap;
    state->open.mergeCount = 0;
    state->open.firstMerged = state->open.lastMerged = -1;
    for (int definition = 0; definition < kRtfCellDefinitions; ++definition) ClearCellWords(&state->open, definition);
    for (int16_t& padding : state->open.rowPadding) padding = -1;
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

// Moves an array into the document heap at its exact size.
template <typename T>
T* MoveToDocument(Document* document, T* array, int32_t count) {
    auto* moved = static_cast<T*>(DocumentAllocArray(document, static_cast<uint32_t>(std::max(count, 1)) * sizeof(T)));
    if (moved && count > 0) std::memcpy(moved, array, static_cast<uint32_t>(count) * sizeof(T));
    MemFree(array);
    return moved;
}

// A table of one row and one cell whose arrays grow in the reader's memory; NULL when out of memory.
Table* NewTable(RtfReaderState* state) {
    auto* table = static_cast<Table*>(DocumentAlloc(state->document, sizeof(Table)));
    if (!table) return nullptr;
    state->open.cellCapacity = state->open.rowCapacity = 0;
    if (!Reserve(&table->cells, &state->open.cellCapacity, 300, 300) ||
        !Reserve(&table->rows, &state->open.rowCapacity, 150, 150))
        return nullptr;
    std::memset(table->cells, 0, sizeof(TableCell));
    std::memset(table->rows, 0, sizeof(TableRow));
    table->rowCount = table->cellCount = 1;
    table->rows[0].cellCount = 1;
    RelinkRowCells(table);
    state->open.table = table;
    state->open.cell = &table->cells[0];
    state->open.cellFlow = nullptr;
    state->open.cells = state->open.rows = state->open.cellIndex = 1;
    state->open.rowState = 1;
    return table;
}

// The open table's arrays move into the document heap at their exact sizes; 0 when that fails.
int SettleTableArrays(RtfReaderState* state) {
    Table* table = state->open.table;
    if (!table) return 1;
    table->cells = MoveToDocument(state->document, table->cells, table->cellCount);
    table->rows = MoveToDocument(state->document, table->rows, table->rowCount);
    if (!table->cells || !table->rows) return 0;
    RelinkRowCells(table);
    return 1;
}

// Sets the open table aside and starts a table inside its current cell: it stands in the cell's text as
// a table paragraph, after what the cell holds so far, like a table in the main text.
int OpenNestedTable(RtfReaderState* state) {
    if (state->open.rowState && RtfPlacePendingCell(state)) return 1;
    if (!state->open.cell) return 0;
    Paragraph* anchor = RtfInsertCellAnchor(state);
    if (!anchor) return RtfOutOfMemory();
    // The room stays when nested tables close: a file that opens deep tables row after row copies none of them.
    if (!Reserve(&state->outerTables, &state->outerTableCapacity, state->outerTableCount + 1, kOuterTablesStep))
        return RtfOutOfMemory();
    state->outerTables[state->outerTableCount++] = state->open;
    TextFlow* host = state->open.cellFlow;
    state->open = RtfTableState{};
    ResetRowDefinition(state);
    return RtfStartTable(state, host, anchor);
}

// The rows of a nested table take their place in its cell's text, and its cells the widths its row
// definitions gave them, which came after the cells' text: the cell's text is laid out, then the cells,
// then the cell's text again with the rows as high as their cells.
void LayOutNestedTable(RtfReaderState* state, DocObject* object) {
    if (!object || !object->anchorFlow || !state->document->fontContext) return;
    RtfLayOutFlow(state, object->anchorFlow, object->anchorParagraph, 0);
    FormatTableObject(state->view, object, false);
    RtfLayOutFlow(state, object->anchorFlow, object->anchorParagraph, 0);
}

// Whether a paragraph is empty but for format codes, which are written only where text follows them.
bool HoldsOnlyFormatCodes(const Paragraph* p) {
    for (uint16_t at = 0; at < p->length; at = NextUnitOffset(p->text, p->length, at))
        if (static_cast<uint8_t>(p->text[at]) != kCodeAttribute) return false;
    return true;
}

// A cell the table leaves open ends with its table, as RtfEndCellAtItsTable says.
void EndOpenCellAtItsTable(RtfReaderState* state) {
    const TableCell* cell = state->open.cell;
    if (!cell || !cell->flow || state->open.rowState != 0 || cell->flow != state->open.cellFlow) return;
    RtfEndCellAtItsTable(state->document, cell->flow);
}

// Ends the innermost nested table and returns to the table around it; 0 on failure.
int CloseNestedTable(RtfReaderState* state) {
    EndOpenCellAtItsTable(state);
    const int settled = SettleTableArrays(state);
    DocObject* object = state->open.tableObject;
    state->open = state->outerTables[--state->outerTableCount];
    if (settled) LayOutNestedTable(state, object);
    return settled;
}

// Ends the nested tables deeper than the depth; 0 on failure.
int CloseTablesBelow(RtfReaderState* state, int32_t depth) {
    while (state->outerTableCount > 0 && state->outerTableCount + 1 > depth)
        if (!CloseNestedTable(state)) return 0;
    return 1;
}

// A table that would pass the row or cell limit goes on as a second table, anchored
// in a paragraph of its own after the first, with the same row definition.
int SplitTable(RtfReaderState* state) {
    Document* document = state->document;
    Paragraph* anchor = state->open.anchorParagraph;
    Paragraph* next = AllocParagraph(document, kAnchorCodeLength, 1);
    if (!next) return RtfOutOfMemory();
    next->paraFormat = anchor->paraFormat;
    next->columnLayout = anchor->columnLayout;
    next->section = anchor->section;
    next->previous = anchor;
    next->next = anchor->next;
    if (anchor->next) anchor->next->previous = next;
    anchor->next = next;
    const RtfTableState definition = state->open;
    if (!RtfCloseTable(state)) return RtfOutOfMemory();
    if (RtfStartTable(state, definition.tableObject->anchorFlow, next)) return 1;
    RtfTakeRowDefinition(&state->open, definition);
    // The caller places the first cell now.
    state->open.rowState = 0;
    return 0;
}

int AddRowSlot(RtfReaderState* state) {
    if (state->open.cellIndex == 1 && state->open.anchorParagraph) {
        const Table* full = state->open.table;
        const int32_t previous = full->rowCount > 0 ? full->rows[full->rowCount - 1].cellCount : 0;
        // The new row is taken to have as many cells as its definition names,
        // or as the row before it when that had more.
        const int32_t expected = std::max(previous, state->open.cellDefinitions);
        if (state->open.cells + expected > kMaxTableCells || full->rowCount >= kMaxTableRows) return SplitTable(state);
    }
    Table* table = state->open.table;
    ++state->open.cells;
    if (state->open.cellIndex == 1) {
        if (!Reserve(&table->rows, &state->open.rowCapacity, state->open.rows, 150)) return RtfOutOfMemory();
        std::memset(&table->rows[state->open.rows - 1], 0, sizeof(TableRow));
        table->rowCount = state->open.rows;
    }
    if (!Reserve(&table->cells, &state->open.cellCapacity, state->open.cells, 300)) return RtfOutOfMemory();
    table->cellCount = state->open.cells;
    RelinkRowCells(table);
    return 0;
}

// The cell takes the width, borders and shading of its row definition's cell.
int ApplyCellDefinition(RtfReaderState* state, TableCell* cell, int definition) {
    cell->width = static_cast<int16_t>(state->open.cellWidths[definition]);
    CellBorders borders = state->open.cellBorders[definition];
    Shading& shading = borders.shading;
    const uint8_t tint = state->open.cellPercents[definition][1];
    if (shading.pattern == 0 && tint > 0 && (shading.foreground != 0 || shading.background != 7)) {
        // A cell colour without a pattern is a full tint of that colour; a pattern colour alone tints nothing.
        shading.pattern = 1;
        shading.percent = tint;
        shading.percent2 = 100;
        shading.foreground = shading.background;
        shading.background = 7;
    } else if (shading.pattern == 0) {
        // Without a pattern or a colour the cell has no fill, whatever percents a colour word gave.
        shading = NoCellFill();
    }
    // A cell merged with the one above shows no line between them; the text
    // stays in the first of them, each row keeps its own height.
    if (state->open.mergedWithAbove[definition]) borders.sides[0].kind = 0;
    // A side without a line keeps nothing of one, a colour or width given without a kind neither: it is
    // not written.
    for (Border& side : borders.sides)
        if (!side.kind) InitBorders(&side, 1);
    const int index = InternCellBorders(state->document, &borders);
    if (index < 0) return RtfOutOfMemory();
    cell->borders = static_cast<int16_t>(index);
    // A margin holds the line on its side and the padding inside it. Without padding the sides keep
    // the row's gap, as wide as the line at least, and above and below there is only the line.
    static const int kLineOfMargin[4] = {2, 0, 3, 1};
    for (int m = 0; m < 4; ++m) {
        const int16_t own = state->open.cellPadding[definition][m];
        const int16_t padding = own >= 0 ? own : state->open.rowPadding[m];
        const Border& line = borders.sides[kLineOfMargin[m]];
        const int16_t lineWidth = line.kind ? line.width : 0;
        if (padding >= 0 || m % 2 == 1)
            cell->margins[m] = static_cast<int16_t>(lineWidth + std::max<int16_t>(padding, 0));
        else
            cell->margins[m] = std::max(cell->margins[m], lineWidth);
    }
    return 0;
}

// The cell of the row above in the column of a cell merged with it loses its bottom line.
int OpenCellAbove(RtfReaderState* state, int column) {
    Table* table = state->open.table;
    if (table->rowCount < 2 || column >= table->rows[table->rowCount - 2].cellCount) return 0;
    TableCell& above = table->rows[table->rowCount - 2].firstCell[column];
    if (above.borders < 0 || above.borders >= state->document->cellBorders.count) return 0;
    CellBorders borders = state->document->cellBorders.records[above.borders];
    if (borders.sides[1].kind == 0) return 0;
    InitBorders(&borders.sides[1], 1);
    const int index = InternCellBorders(state->document, &borders);
    if (index < 0) return RtfOutOfMemory();
    above.borders = static_cast<int16_t>(index);
    return 0;
}

// A cell's width from the span between its edges: a cell holds a 16-bit width, and a span beyond it (a
// left edge far out of the page) is read as the widest, not wrapped to a negative width.
int32_t CellWidthOfSpan(int32_t span) { return std::clamp(span, int32_t{-32767}, int32_t{32767}); }

// The width of a cell its row does not define: a row defined without edges
// takes those of the row before, as other word processors read it; the first
// cell keeps its right edge where the row's left edge moved.
int32_t UndefinedCellWidth(const RtfTableState& open, int definition) {
    if (open.cellDefinitions > 0 || definition < 0 || definition >= open.previousDefinitions) return kDefaultCellWidth;
    const int32_t width = open.cellWidths[definition];
    if (definition > 0) return width;
    return std::max(CellWidthOfSpan(width + open.previousRowLeft - open.rowLeft), int32_t{1});
}

// A table split off at a page break stands where its own rows say, as a table begun there would.
int TakeLeftEdgeOfRow(RtfReaderState* state) {
    Paragraph* anchor = state->open.anchorParagraph;
    state->open.leftFromRow = 0;
    if (!anchor || !ValidParaFormat(state->document, anchor->paraFormat)) return 0;
    ParaFormat format = state->document->paraFormats.records[anchor->paraFormat];
    format.leftIndent = RtfTableLeftEdge(state);
    const int index = InternParagraphFormat(state->document, &format, anchor->paraFormat);
    if (index < 0) return RtfOutOfMemory();
    anchor->paraFormat = static_cast<uint16_t>(index);
    return 0;
}

int PlaceCell(RtfReaderState* state) {
    if (state->open.leftFromRow && TakeLeftEdgeOfRow(state)) return 1;
    Table* table = state->open.table;
    const int definition = state->open.cellIndex - 1;
    const bool defined = definition >= 0 && definition < state->open.cellDefinitions;
    const int32_t width = defined ? state->open.cellWidths[definition] : UndefinedCellWidth(state->open, definition);
    if (!defined) state->open.rowUndefined = 1;
    state->open.rowX += width;
    table->width = std::max(table->width, state->open.rowX);
    if (state->open.tableObject)
        state->open.tableObject->width = std::max(state->open.tableObject->width, state->open.rowX);
    TableRow& row = table->rows[table->rowCount - 1];
    row.cellCount = static_cast<int16_t>(std::max<int32_t>(row.cellCount, state->open.cellIndex));
    row.position[0] = row.position[1] = static_cast<int16_t>(std::min(state->open.rows * 300, 32767));
    row.xOffset = static_cast<int16_t>(state->open.rowX - width);
    row.pageColumn = 0;
    TakeRowHeightAndFlags(state->open, &row);
    // A row that names more cells than the table holds yet keeps its count in step.
    int32_t total = 0;
    for (int r = 0; r < table->rowCount; ++r) total += table->rows[r].cellCount;
    if (total > table->cellCount) {
        if (!Reserve(&table->cells, &state->open.cellCapacity, total, 300)) return RtfOutOfMemory();
        for (int32_t i = table->cellCount; i < total; ++i) std::memset(&table->cells[i], 0, sizeof(TableCell));
        table->cellCount = state->open.cells = total;
    }
    RelinkRowCells(table);
    TableCell* cell = &table->rows[table->rowCount - 1].firstCell[state->open.cellIndex - 1];
    *cell = TableCell{};
    cell->width = static_cast<int16_t>(width);
    cell->height = kMinimumRowHeight;
    cell->flags = kCellRead;
    cell->margins[0] = cell->margins[2] = static_cast<int16_t>(state->open.cellGap);
    state->open.cell = cell;
    state->open.cellFlow = nullptr;
    if (defined && ApplyCellDefinition(state, cell, definition)) return 1;
    if (defined && state->open.mergedWithAbove[definition] && OpenCellAbove(state, definition)) return 1;
    if (!state->open.anchorParagraph) return 0;
    if (!FillTableRowAnchors(state->open.anchorParagraph, state->open.tableObject, table->rowCount))
        return RtfOutOfMemory();
    state->open.anchorParagraph->flags |= kParaTable;
    return 0;
}

int FinishRow(RtfReaderState* state) {
    if (AddRowSlot(state) || PlaceCell(state)) return 1;
    state->open.rowState = 0;
    return 0;
}

int FlushNul(RtfReaderState* state) {
    if (RtfAppendByte(state, 0)) return 1;
    return RtfFlushParagraph(state) ? 0 : 1;
}

int IntableWord(RtfReaderState* state) {
    // A field's text goes where the text around the field does: in an entry or a name it is no document text.
    const int destination = RtfGroupAroundFields(state->group)->destination;
    // Rows read after that of another frame go to a table of their own, as a paragraph does.
    RtfTableState definition;
    int moved = 0;
    if (state->open.table) {
        if (RtfInHeaderOrNote(state->group)) return 0;
        if (!RtfHoldsNoDocumentText(destination)) moved = RtfCloseTableOfChangedFrame(state, &definition);
        if (moved < 0) return 1;
        if (!moved) {
            state->inTable = 1;
            return 0;
        }
    }
    // Nor is a shape's text read: a table begun there would end the text before the shape from where it began.
    if (RtfHoldsNoDocumentText(destination) || RtfIsShapeDestination(destination)) return 0;
    if (PendingText(state) && FlushNul(state)) return 1;
    if (RtfInHeaderOrNote(state->group)) return 0;
    // The alignment and indents given so far are those of its first cell's text.
    ParaFormat saved = state->group->paraFormat;
    state->group->paraFormat.firstIndent = 0;
    state->group->paraFormat.leftIndent = RtfTableLeftEdge(state);
    state->group->paraFormat.flags &= static_cast<uint16_t>(~kParaAlignMask);
    if (RtfAppendByte(state, 0)) return 1;
    Paragraph* anchor = RtfFlushParagraph(state);
    state->group->paraFormat = saved;
    if (!anchor) return 1;
    // In a frame the anchor went to the frame's text.
    TextFlow* flow = state->frame.defined && state->lastFrame.flow ? state->lastFrame.flow : state->document->mainFlow;
    if (RtfStartTable(state, flow, anchor)) return 1;
    if (moved) RtfTakeRowDefinition(&state->open, definition);
    state->inTable = 1;
    return 0;
}

// Headers, footers and notes hold no tables: the text of a table there stays
// in its order, a tab between its cells and a paragraph for each row.
int OwnFlowCellEnd(RtfReaderState* state) {
    const bool began = state->newParagraph != 0;
    if (RtfEmitAttributeChanges(state) || RtfAppendByte(state, '\t')) return 1;
    state->cellTabEnd = state->textLength;
    state->cellTabBeganParagraph = began;
    return 0;
}

int OwnFlowRowEnd(RtfReaderState* state) {
    // The last cell's tab leads nowhere. A nested row ends inside the group of its properties, where
    // nothing is pending: its cells run on in the paragraph of the row around it.
    if (state->cellTabEnd > 0 && state->cellTabEnd == state->textLength && state->text[state->textLength - 1] == '\t') {
        --state->textLength;
        // The groups begun after the tab start their text where it stood: one that ends drops its text from
        // there, and would otherwise keep a byte of what was read after the tab went.
        for (RtfGroupState* g = state->group; g; g = g->enclosing)
            g->textStart = std::min(g->textStart, state->textLength);
        // A paragraph that began with that tab has no text yet: its format is that of the text that begins it.
        if (state->cellTabBeganParagraph) state->newParagraph = 1;
    }
    state->cellTabEnd = 0;
    return PendingText(state) ? FlushNul(state) : 0;
}

int CellWord(RtfReaderState* state, int32_t depth) {
    if (!CloseTablesBelow(state, depth)) return 1;
    // An empty first cell of a row is placed here, not where a paragraph ends.
    if (state->inTable && RtfLeaveFramedTable(state) < 0) return 1;
    if (state->open.firstMerged >= 0 && state->open.cellIndex > state->open.firstMerged + 1 &&
        state->open.cellIndex <= state->open.lastMerged + 1) {
        --state->open.lastMerged;
        return 0;
    }
    // A cell whose text ends with a nested table ends there. Until a cell is placed the open cell is the
    // one before it, whose table is not this cell's.
    const bool afterTable = state->open.rowState == 0 && state->open.cell && TextEndsWithTable(state->open.cell->flow);
    // A paragraph mark just before the cell's end leaves an empty last paragraph in it.
    const bool afterMark = !afterTable && state->open.rowState == 0 && state->open.cell && state->open.cellFlow &&
                           state->open.cell->flow == state->open.cellFlow;
    // An empty cell of a table deeper than the one open opens that table, as its text would.
    const bool deeper = state->open.table && depth > state->outerTableCount + 1;
    const int32_t open = state->outerTableCount;
    if (!PendingText(state) && (!state->open.cellFlow || deeper) && !afterTable) {
        if (RtfEmitAttributeChanges(state) || FlushNul(state)) return 1;
    } else if (!PendingText(state) && !afterMark) {
        if (state->open.rowState && state->open.table && FinishRow(state)) return 1;
    } else if (FlushNul(state)) {
        return 1;
    }
    // A paragraph given a shallower depth closes the tables below it, and its cell ends with the table it
    // closed: an empty paragraph after that table would not come back.
    if (state->outerTableCount < open) EndOpenCellAtItsTable(state);
    // Text of a deeper table opens that table as it is placed: the cell that ends is one of this depth.
    if (!CloseTablesBelow(state, depth)) return 1;
    ++state->open.cellIndex;
    state->open.rowState = 2;
    return 0;
}

int RowWord(RtfReaderState* state, int32_t depth) {
    if (!CloseTablesBelow(state, depth)) return 1;
    if (!PendingText(state)) {
        // A cell the row ends without its own end takes the paragraph mark before the row's end as its end, as
        // a cell's end after a table would be: an empty paragraph it ended after a table would not come back.
        EndOpenCellAtItsTable(state);
        if (state->open.table && state->open.rowState && state->open.cellIndex == 1 && FinishRow(state)) return 1;
    } else if (FlushNul(state) || !CloseTablesBelow(state, depth)) {
        return 1;
    }
    ++state->open.rows;
    if ((state->open.cellIndex - 1) * state->open.rows > kMaxTableCells - 1 && state->open.cellIndex > 1)
        state->open.rows = kMaxTableCells / (state->open.cellIndex - 1);
    state->open.rowX = 0;
    state->open.cellIndex = 1;
    state->open.rowState = 2;
    return 0;
}

// The row definition reaches the last row, whose cells were placed before it
// came: the row's height, the gap between its cells and their widths, borders and shading.
int DefinePlacedRow(RtfReaderState* state) {
    Table* table = state->open.table;
    TableRow& row = table->rows[table->rowCount - 1];
    TakeRowHeightAndFlags(state->open, &row);
    int32_t x = 0;
    for (int c = 0; c < row.cellCount; ++c) {
        TableCell& cell = row.firstCell[c];
        cell.margins[0] = cell.margins[2] = static_cast<int16_t>(state->open.cellGap);
        if (c < state->open.cellDefinitions && ApplyCellDefinition(state, &cell, c)) return 1;
        x += cell.width;
    }
    table->width = std::max(table->width, x);
    if (state->open.tableObject) state->open.tableObject->width = std::max(state->open.tableObject->width, x);
    return 0;
}

// A first row without cell edges shares the text width out evenly among its
// cells, from its left edge to the right margin; the rows after it without
// edges of their own take the same.
void SpreadRowOverTextWidth(RtfReaderState* state) {
    RtfTableState& open = state->open;
    Table* table = open.table;
    TableRow& row = table->rows[table->rowCount - 1];
    const int count = std::min<int>(row.cellCount, kRtfCellDefinitions);
    if (count <= 0 || state->outerTableCount > 0) return;
    const Section& page = state->section;
    const int32_t textWidth = page.pageRect[2] - page.pageRect[0] - page.margins[0] - page.margins[2] - open.rowLeft;
    const int32_t width = std::max(textWidth / count, int32_t{1});
    int32_t x = 0;
    for (int c = 0; c < count; ++c) {
        open.cellWidths[c] = width;
        row.firstCell[c].width = static_cast<int16_t>(width);
        x += width;
    }
    open.previousDefinitions = count;
    open.previousRowLeft = open.rowLeft;
    table->width = x;
    if (open.tableObject) open.tableObject->width = x;
}

// A nested row is defined after its cells: the definition reaches them at the row's end.
int DefineNestedRow(RtfReaderState* state) {
    if (!state->open.table || state->outerTableCount == 0) return 0;
    return DefinePlacedRow(state);
}

// Whether cells of the open row were placed: a row definition or row property given now reaches them
// at the row's end.
bool AfterRowCells(const RtfReaderState* state) {
    return state->open.table && (state->open.cellIndex > 1 || state->open.rowState == 0);
}

// Some programs define a row only after its cells, before its end, define it
// again there or give some of its properties there: without it the cells would
// keep the width of a cell without a definition, or the row that of the row before.
int DefineRowAtItsEnd(RtfReaderState* state) {
    const bool late = state->open.rowUndefined || state->open.lateDefinition;
    state->open.rowUndefined = state->open.lateDefinition = 0;
    if (!state->open.table || !late) return 0;
    if (state->open.cellDefinitions == 0) {
        if (state->open.previousDefinitions == 0) SpreadRowOverTextWidth(state);
        return 0;
    }
    return DefinePlacedRow(state);
}

// The margin a padding word gives, among the words of the four margins.
int PaddingMargin(const int (&words)[4], int word) {
    int margin = 0;
    while (margin < 3 && words[margin] != word) ++margin;
    return margin;
}

// Each side's padding is at most a page's worth: the margin it adds to stays a 16-bit length.
int16_t PaddingOfWord(int32_t n) { return static_cast<int16_t>(std::clamp(RtfTwips(n), 0, kMaximumCellPadding)); }

// The depth the paragraph's words give, at least the least given. A table in a frame kept in the text stands in
// the cell of the frame's table, which is written as the outermost table: it takes a level of those the table
// code walks, and a deeper table would be written deeper than it is read back.
int32_t GivenTableDepth(const RtfReaderState* state, int32_t least) {
    const RtfTableState& outer = state->outerTableCount > 0 ? state->outerTables[0] : state->open;
    const TextFlow* host = outer.tableObject ? outer.tableObject->anchorFlow : nullptr;
    const bool inFrameCell = host && (host->flags & kFlowKindMask) == kFlowCell;
    return std::max(std::min(state->tableDepth, kMaxTableNesting - (inFrameCell ? 1 : 0)), least);
}

void CellBoundary(RtfReaderState* state, int32_t x) {
    if (state->open.cellDefinitions >= kRtfCellDefinitions) return;  // the row definition holds 200 cells
    if (state->open.firstMerged < 0) {
        state->open.firstMerged = state->open.lastMerged = state->open.cellDefinitions;
        state->open.mergeCount = 0;
    }
    if (state->open.firstMerged < state->open.lastMerged &&
        state->open.mergeCount + state->open.firstMerged < state->open.lastMerged) {
        ++state->open.mergeCount;
        // The folded cell's words were its own: the cell after the merge is
        // defined in its place and must not take its lines, shading or merge down.
        ClearCellWords(&state->open, state->open.cellDefinitions);
        state->open.cellDefinitions = state->open.firstMerged;
    }
    int32_t before = 0;
    for (int i = 0; i < state->open.cellDefinitions; ++i) before += state->open.cellWidths[i];
    // An edge left of the one before it ends a cell without width; the edges after it keep their place.
    state->open.cellWidths[state->open.cellDefinitions] =
        std::max(CellWidthOfSpan(x - state->open.rowLeft - before), int32_t{0});
    ++state->open.cellDefinitions;
}

}  // namespace

void RtfEndCellAtItsTable(Document* document, TextFlow* flow) {
    Paragraph* last = nullptr;
    for (Paragraph* p = flow->firstParagraph; p && p->next; p = p->next) last = p;
    if (!last || !HoldsOnlyFormatCodes(last) || !last->previous || !(last->previous->flags & kParaTable)) return;
    last->previous->next = last->next;
    last->next->previous = last->previous;
    last->next = last->previous = nullptr;
    FreeParagraph(document, last, 0);
}

// RTF has no mark between tables that follow one another: a reader takes their rows as one table standing
// where the first stands. A table read right after another stands with it, as it will when written and
// read again; a page or column break between them keeps them apart, as does the start of a section or
// region of columns, whose words are written before the table.
void RtfStandWithTableBefore(Paragraph* anchor) {
    const Paragraph* before = anchor->previous;
    constexpr uint16_t kApart = kParaPageBreakBefore | kParaColumnBreakBefore | kParaSectionStart | kParaColumnRegion;
    if (!before || !(before->flags & kParaTable) || (anchor->flags & kApart)) return;
    anchor->paraFormat = before->paraFormat;
}

// A table object anchored in the paragraph of the flow, with a table of one row and cell open.
int RtfStartTable(RtfReaderState* state, TextFlow* flow, Paragraph* anchor) {
    Document* d = state->document;
    auto* object = static_cast<TableObject*>(DocumentAlloc(d, sizeof(TableObject)));
    if (!object) return RtfOutOfMemory();
    Table* table = NewTable(state);
    if (!table) return RtfOutOfMemory();
    table->ownerKind = kTableOwnedByObject;
    table->owner = object;
    object->kind = kObjectTable;
    object->orderNumber = -1;
    object->flags = kTableObjectFlags;
    object->height = kMinimumRowHeight;
    object->anchorFlow = flow;
    object->anchorParagraph = anchor;
    object->table = table;
    if (!AddObject(d, object, kAddObjectBulk)) return RtfOutOfMemory();
    RtfStandWithTableBefore(anchor);
    state->open.tableObject = object;
    state->open.anchorParagraph = anchor;
    return 0;
}

// The row definition of a table that ends goes on to the table that takes its next row.
void RtfTakeRowDefinition(RtfTableState* open, const RtfTableState& definition) {
    std::memcpy(open->cellWidths, definition.cellWidths, sizeof definition.cellWidths);
    std::memcpy(open->cellBorders, definition.cellBorders, sizeof definition.cellBorders);
    std::memcpy(open->cellPercents, definition.cellPercents, sizeof definition.cellPercents);
    std::memcpy(open->mergedWithAbove, definition.mergedWithAbove, sizeof definition.mergedWithAbove);
    std::memcpy(open->cellPadding, definition.cellPadding, sizeof definition.cellPadding);
    std::memcpy(open->rowPadding, definition.rowPadding, sizeof definition.rowPadding);
    open->cellDefinitions = definition.cellDefinitions;
    open->rowLeft = definition.rowLeft;
    open->cellGap = definition.cellGap;
    open->rowHeight = definition.rowHeight;
    open->rowFlags = definition.rowFlags;
}

// Where a table in the text stands: at its row's left edge, or in a frame kept in the text at the left edge
// of the frame's cell, as a table nested in a cell does.
int16_t RtfTableLeftEdge(const RtfReaderState* state) {
    const bool inFrameCell = state->frame.defined && RtfFrameInText(&state->frame);
    return static_cast<int16_t>(inFrameCell ? 0 : state->open.rowLeft);
}

int RtfTableHandler(RtfReaderState* state, int index) {
    const int32_t n = RtfParameter(state);
    if (RtfInHeaderOrNote(state->group)) {
        // A cell's end in a group passed over makes no tab: its format would stay taken for the text after it.
        if (index == kRtfCell || index == kRtfNestcell)
            return RtfHoldsNoDocumentText(state->group->destination) ? 0 : OwnFlowCellEnd(state);
        if (index == kRtfRow || index == kRtfNestrow) return OwnFlowRowEnd(state);
        // The text for readers without nested tables repeats what the nested cells hold.
        return index == kRtfNonesttables ? RtfSetDestination(state, kRtfIgnored) : 0;
    }
    switch (index) {
        case kRtfTrowd:
            ResetRowDefinition(state);
            state->open.lateDefinition = AfterRowCells(state);
            return 0;
        case kRtfTrleft:
            state->open.rowLeft = RtfTwipsWord(n);
            return 0;
        case kRtfTrgaph:
            // The gap is the padding of each cell's sides that give none: it is bounded as padding is, so that
            // a cell that keeps it beside one that does not is written with padding that holds it.
            state->open.cellGap = PaddingOfWord(n);
            state->open.lateDefinition |= AfterRowCells(state);
            return 0;
        case kRtfTrrh:
            state->open.rowHeight = RtfTwips(n);
            state->open.lateDefinition |= AfterRowCells(state);
            return 0;
        case kRtfTrhdr:
            state->open.rowFlags |= kRowHeader;
            state->open.lateDefinition |= AfterRowCells(state);
            return 0;
        case kRtfTrkeep:
            state->open.rowFlags |= kRowNoBreak;
            state->open.lateDefinition |= AfterRowCells(state);
            return 0;
        case kRtfClmgf:
            state->open.firstMerged = state->open.lastMerged = state->open.cellDefinitions;
            state->open.mergeCount = 0;
            return 0;
        case kRtfClmrg:
            if (state->open.firstMerged >= 0) ++state->open.lastMerged;
            return 0;
        case kRtfClvmrg:
            // The first cell of a vertical merge (clvmgf) is a cell as any other.
            if (state->open.cellDefinitions < kRtfCellDefinitions)
                state->open.mergedWithAbove[state->open.cellDefinitions] = 1;
            return 0;
        case kRtfClpadt:
        case kRtfClpadl:
        case kRtfClpadr:
        case kRtfClpadb:
            if (state->open.cellDefinitions < kRtfCellDefinitions)
                state->open.cellPadding[state->open.cellDefinitions][PaddingMargin(kRtfCellPaddingWords, index)] =
                    PaddingOfWord(n);
            return 0;
        case kRtfTrpaddl:
        case kRtfTrpaddt:
        case kRtfTrpaddr:
        case kRtfTrpaddb:
            state->open.rowPadding[PaddingMargin(kRtfRowPaddingWords, index)] = PaddingOfWord(n);
            state->open.lateDefinition |= AfterRowCells(state);
            return 0;
        case kRtfCellx:
            CellBoundary(state, RtfTwips(n));
            return 0;
        case kRtfIntbl:
            return IntableWord(state);
        case kRtfItap:
            // Each level is a table of its own: a damaged depth would open tables without
            // end, so levels deeper than the table code walks go into the deepest.
            state->tableDepth = std::clamp(n, int32_t{0}, int32_t{kMaxTableNesting});
            return 0;
        case kRtfCell:
        case kRtfNestcell:
            // A cell's end makes nothing where no text of the document stands (see EndsTextBlock).
            if (RtfHoldsNoDocumentText(state->group->destination)) return 0;
            return CellWord(state, index == kRtfCell ? 1 : GivenTableDepth(state, 2));
        case kRtfRow:
        case kRtfNestrow:
            // Nested rows end in the dropped group of their properties.
            if (index == kRtfRow) return DefineRowAtItsEnd(state) || RowWord(state, 1);
            return RowWord(state, GivenTableDepth(state, 2)) || DefineNestedRow(state);
        case kRtfNonesttables:
            // Text for readers without nested tables; this one has them.
            return RtfSetDestination(state, kRtfIgnored);
        default:
            return 0;
    }
}

int RtfPlacePendingCell(RtfReaderState* state) {
    if (!state->open.table) {
        state->open.rowState = 0;
        return 0;
    }
    const int rowState = state->open.rowState;
    state->open.rowState = 0;
    if (rowState == 2 && AddRowSlot(state)) return 1;
    return PlaceCell(state);
}

int RtfMatchTableDepth(RtfReaderState* state) {
    const int32_t depth = state->inTable ? GivenTableDepth(state, 1) : 0;
    if (!CloseTablesBelow(state, std::max(depth, 1))) return 1;
    while (state->open.table && state->outerTableCount + 1 < depth)
        if (OpenNestedTable(state)) return 1;
    return 0;
}

bool RtfTableInMainText(const RtfReaderState* state) {
    const RtfTableState& outer = state->outerTableCount > 0 ? state->outerTables[0] : state->open;
    return outer.table && !outer.onPage && outer.tableObject &&
           outer.tableObject->anchorFlow == state->document->mainFlow;
}

int RtfBreakTableBeforeRow(RtfReaderState* state) {
    const RtfTableState& open = state->open;
    // After a row's end and before the next row's first cell of the outermost table. One in a frame kept in
    // the text stands in the cell of the frame's table: it is written as a nested table, which no break splits.
    if (!open.table || state->outerTableCount > 0 || open.rowState != 2 || open.cellIndex != 1) return 0;
    const TextFlow* host = open.tableObject ? open.tableObject->anchorFlow : nullptr;
    if (host && (host->flags & kFlowKindMask) == kFlowCell) return 0;
    // One placed on the page has no paragraph in the text to split at: it stays whole.
    if (open.onPage) return 0;
    // Out of the table the break waits for what follows, a paragraph or a table of its own.
    if (!state->inTable) return RtfCloseTable(state) ? 0 : -1;
    // A frame has no pages of its own: its table stays whole, and the break waits for the main text, as it
    // does after a paragraph of the frame. Rows after it without the frame's words leave the table there.
    if (host && (host->flags & kFlowKindMask) == kFlowFrame) return 0;
    if (SplitTable(state)) return -1;
    state->open.anchorParagraph->flags |= kParaPageBreakBefore;
    // The new table's first cell is placed with the text that follows, after its row's definition.
    state->open.rowState = 1;
    state->open.leftFromRow = 1;
    return 1;
}

namespace {

// Whether the open table's paragraph is the only one of its section, which a section break ends: without
// it the section would hold no text and not come back when written.
bool HoldsItsSection(const RtfReaderState* state) {
    const Paragraph* anchor = state->open.anchorParagraph;
    const DocObject* object = state->open.tableObject;
    return (state->sectionFlags & kRtfSectionBreakPending) && object->anchorFlow == state->document->mainFlow &&
           (!anchor->previous || anchor->previous->section != anchor->section);
}

// The widest of the rows as their cells are: a layout while the rows were read may have widened cells placed
// before it, and the table's width, that layout scales them from, counts those placed after it at their old width.
int32_t WidestRowOfCells(const Table* table) {
    int32_t widest = 0;
    for (int r = 0; r < table->rowCount; ++r) {
        int32_t x = 0;
        for (int c = 0; c < table->rows[r].cellCount; ++c) x += table->rows[r].firstCell[c].width;
        widest = std::max(widest, x);
    }
    return widest;
}

}  // namespace

int RtfCloseTable(RtfReaderState* state) {
    state->contentFlags |= kRtfReadTable;
    if (!CloseTablesBelow(state, 1)) return 0;
    EndOpenCellAtItsTable(state);
    if (!SettleTableArrays(state)) return 0;
    // A table split off before a row that never came (a page break after the last row while the text is
    // still in the table) holds no cell: it goes, and the text after it takes its page break.
    if (!state->open.onPage && state->open.tableObject && state->open.anchorParagraph &&
        !(state->open.anchorParagraph->flags & kParaTable)) {
        // Where it is all its section holds before a section break, it stays as the section's empty paragraph,
        // as the break makes for a section without text.
        if (!HoldsItsSection(state)) RtfDropTableAnchor(state);
        RemoveObject(state->document, state->open.tableObject);
    }
    if (state->open.onPage && state->open.tableObject) {
        // The place and size are the file's; the margins around the rows are what the width leaves beside them.
        auto* object = static_cast<TableObject*>(state->open.tableObject);
        const int32_t* rect = state->open.pageRect;
        state->open.table->width = WidestRowOfCells(state->open.table);
        const auto margin = static_cast<int16_t>(std::clamp((rect[2] - state->open.table->width) / 2, 0, 1440));
        for (int16_t& m : object->margins) m = margin;
        object->x = rect[0];
        object->y = rect[1];
        // Cells without width stay so: laid out in a wider place, each would take all of it.
        object->width = state->open.table->width > 0 ? rect[2] : 0;
        object->height = rect[3];
        state->open.onPage = 0;
        // The rows are laid out at their place; without a layout the file's height stays.
        if (!FitTableObject(state->document, object, object->page)) object->height = rect[3];
    }
    state->open.tableObject = nullptr;
    state->open.table = nullptr;
    state->open.cell = nullptr;
    state->open.cellFlow = nullptr;
    state->open.anchorParagraph = nullptr;
    state->open.rowX = state->open.cells = state->open.rows = state->open.cellIndex = 0;
    state->open.cellCapacity = state->open.rowCapacity = 0;
    state->open.rowState = 0;
    if (state->open.cellDefinitions > 0) {
        state->open.previousDefinitions = state->open.cellDefinitions;
        state->open.previousRowLeft = state->open.rowLeft;
    }
    state->open.cellDefinitions = 0;
    return 1;
}

void RtfReleaseTableArrays(RtfReaderState* state) {
    for (;;) {
        if (Table* table = state->open.table) {
            MemFree(table->cells);
            MemFree(table->rows);
            table->cells = nullptr;
            table->rows = nullptr;
            table->rowCount = table->cellCount = 0;
        }
        state->open = RtfTableState{};
        if (state->outerTableCount == 0) break;
        state->open = state->outerTables[--state->outerTableCount];
    }
    MemFree(state->outerTables);
    state->outerTables = nullptr;
    state->outerTableCapacity = 0;
}
