// Table objects in native files: the 10-byte kind record and the table body
// (rows, then cells each followed by its text flow or nested table), the same
// for a table object and for a table nested in a cell.
#include <cstring>
#include <initializer_list>

#include "base/memory/pool.h"
#include "docfile/border_records.h"
#include "docfile/flow_blocks.h"
#include "docfile/format_chunks.h"
#include "docfile/object_record_parts.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "layout/painter/border_drawing.h"
#include "resources/resource_ids.h"
#include "tables/model/table.h"

namespace {

// Four 16-bit margins and a closing 16-bit word.
constexpr int kTableRecordSize = 10;
constexpr int kBodyHeadSize = 4;
constexpr int kBodyHeadOldSize = 48;  // 1.x: the table's borders, grid line and shading follow the counts
// Seven 16-bit words, in the order ReadBody takes them.
constexpr int kRowRecordSize = 14;
// Five 16-bit words and four margins; the cell's content follows the record and is not counted
// here.
constexpr int kCellRecordSize = 18;
constexpr uint16_t kCellFlagClearedOnReading = 0x8000;
// Border sides run top, bottom, left, right, while margins run left, top, right, bottom. Indexes
// of one order must not be used on the other.
constexpr int kSideTop = 0, kSideBottom = 1, kSideLeft = 2, kSideRight = 3;

// The borders a 1.x table keeps for the whole table; its cells get records of
// their own built from them.
struct OldTableBorders {
    Border outer[4];  // top, bottom, left, right
    // The low byte is the colour given to the sides that lie on the table's edge.
    uint16_t outerFlags;
    Border grid;
    Shading shading;
};

// Declared ahead because the calls form a ring: ReadTableBody calls ReadBody, which calls
// ReadCellContent, which comes back to ReadTableBody for a nested table.
bool ReadBody(NativeFileState* file, Document* document, FileStream* stream, const char* path, Table* table);

Table* ReadTableBody(NativeFileState* file, Document* document, FileStream* stream, const char* path, int32_t left,
                     int32_t width, int32_t ownerKind, void* owner);

// Expects the stream just behind the cell's record, with flags, x and width already filled by
// GetCell. A kind it does not know fails the table, since the length of such content, and so the
// start of the next cell, cannot be told.
bool ReadCellContent(NativeFileState* file, Document* document, FileStream* stream, const char* path, Table* table,
                     TableCell& cell) {
    switch (cell.flags & kCellKindMask) {
        case kCellEmpty:
            return true;
        case kCellText:
            // The owner passed on is the whole table, not the cell; nested tables below get the
            // same owner.
            cell.flow = ReadOwnedFlow(file, document, stream, path, kFlowCell, table, 0);
            return cell.flow != nullptr;
        case kCellNestedTable:
            cell.nested = ReadTableBody(file, document, stream, path, cell.x, cell.width, kTableOwnedByCell, table);
            return cell.nested != nullptr;
        default:
            ShowLoadError(file, kTextBadTableCell);
            return false;
    }
}

// Takes the fields in the order PutCell writes them. The borders value is an index into the
// document's cell border records; for a 1.x table BuildOldCellBorders replaces it later.
void GetCell(RecordReader& in, TableCell& cell) {
    cell.flags = static_cast<uint16_t>(in.U16() & ~kCellFlagClearedOnReading);
    cell.borders = in.I16();
    cell.x = in.I16();
    cell.width = in.I16();
    cell.height = in.I16();
    GetMargins(in, cell.margins);
}

// The casts keep the 16-bit pattern, so negative values survive: -5 is stored as 0xFFFB and read
// back as -5.
void PutCell(RecordWriter& out, const TableCell& cell) {
    out.U16(cell.flags);
    out.U16(static_cast<uint16_t>(cell.borders));
    out.U16(static_cast<uint16_t>(cell.x));
    out.U16(static_cast<uint16_t>(cell.width));
    out.U16(static_cast<uint16_t>(cell.height));
    PutMargins(out, cell.margins);
}

// Stops at 0 instead of going negative: 100 reduced by 30 gives 70, 20 reduced by 30 gives 0.
int16_t Reduced(int16_t value, int32_t by) { return static_cast<int16_t>(value > by ? value - by : 0); }

// 1.x: a table inside a cell stands within the cell's borders: its cells on
// the edges give up as much room as the borders take, edges given in the
// order of the margins (left, top, right, bottom).
void TrimNestedTable(Table* table, const int32_t widths[4]) {
    for (int r = 0; r < table->rowCount; ++r) {
        const TableRow& row = table->rows[r];
        for (int c = 0; c < row.cellCount; ++c) {
            TableCell& cell = row.firstCell[c];
            // Inner cells get 0 on all four edges. A cell alone in its row is both first and last,
            // so it gives up room on the left and on the right.
            const int32_t edge[4] = {c == 0 ? widths[0] : 0, r == 0 ? widths[1] : 0,
                                     c == row.cellCount - 1 ? widths[2] : 0, r == table->rowCount - 1 ? widths[3] : 0};
            if ((cell.flags & kCellKindMask) == kCellNestedTable && cell.nested) {
                // A cell holding a table gives up its width here and hands its own edges down, so
                // the deeper table is trimmed only where it touches the outer border.
                cell.width = Reduced(cell.width, edge[0] + edge[2]);
                TrimNestedTable(cell.nested, edge);
                continue;
            }
            cell.margins[1] = Reduced(cell.margins[1], edge[1]);
            cell.margins[3] = Reduced(cell.margins[3], edge[3]);
            // Left and right. The width shrinks by just what the margin gave up, which leaves the
            // room between the margins as it was: with margin 8 and edge 10, the margin becomes 0
            // and the width drops by 8, not 10.
            for (int side : {0, 2}) {
                const int32_t taken = cell.margins[side] < edge[side] ? cell.margins[side] : edge[side];
                cell.margins[side] = static_cast<int16_t>(cell.margins[side] - taken);
                cell.width = Reduced(cell.width, taken);
            }
            // The flow was read before this trimming, and its first page record carries the
            // margins as insets, so they are copied again to keep the two equal.
            if (cell.flow && cell.flow->pageRecords)
                for (int i = 0; i < 4; ++i) cell.flow->pageRecords[0].insets[i] = cell.margins[i];
        }
    }
}

}  // namespace

// Needs the border indexes of the table's cells to be set already. Run it once per table: a second
// call would take the border widths off the nested cells again.
void FitOldNestedTables(Document* document, Table* table) {
    for (int c = 0; c < table->cellCount; ++c) {
        TableCell& cell = table->cells[c];
        if ((cell.flags & kCellKindMask) != kCellNestedTable || !cell.nested ||
            cell.borders >= document->cellBorders.count || cell.borders < 0)
            continue;
        const CellBorders& borders = document->cellBorders.records[cell.borders];
        // Picks the sides in margin order (left, top, right, bottom), as TrimNestedTable and the
        // margins expect.
        const int32_t widths[4] = {BorderWidth(&borders.sides[kSideLeft]), BorderWidth(&borders.sides[kSideTop]),
                                   BorderWidth(&borders.sides[kSideRight]), BorderWidth(&borders.sides[kSideBottom])};
        for (int i = 0; i < 4; ++i) cell.margins[i] = static_cast<int16_t>(widths[i]);
        TrimNestedTable(cell.nested, widths);
    }
}

namespace {

// 1.x: each cell's borders come from the table's outer borders on the
// table's edges and from the grid line inside.
bool BuildOldCellBorders(Document* document, Table* table, const OldTableBorders& old) {
    for (int r = 0; r < table->rowCount; ++r) {
        const TableRow& row = table->rows[r];
        for (int c = 0; c < row.cellCount; ++c) {
            CellBorders record;
            InitCellBorders(&record);
            record.sides[kSideTop] = r == 0 ? old.outer[kSideTop] : old.grid;
            record.sides[kSideBottom] = r == table->rowCount - 1 ? old.outer[kSideBottom] : old.grid;
            record.sides[kSideLeft] = c == 0 ? old.outer[kSideLeft] : old.grid;
            record.sides[kSideRight] = c == row.cellCount - 1 ? old.outer[kSideRight] : old.grid;
            // The edge colour goes in after the sides are copied, as the copies would overwrite
            // it. Sides drawn from the grid line keep the grid's own colour.
            const int16_t colour = static_cast<int16_t>(old.outerFlags & 0xFF);
            if (r == 0) record.sides[kSideTop].colour = colour;
            if (r == table->rowCount - 1) record.sides[kSideBottom].colour = colour;
            if (c == 0) record.sides[kSideLeft].colour = colour;
            if (c == row.cellCount - 1) record.sides[kSideRight].colour = colour;
            record.free = 0;
            record.shading = old.shading;
            const int index = InternCellBorders(document, &record);
            // A negative index means no record could be had; the whole table then fails and
            // ReadTableBody frees it.
            if (index < 0) return false;
            row.firstCell[c].borders = static_cast<int16_t>(index);
        }
    }
    // Only now does every cell have its border index. Tables nested in these cells have already
    // been through this step for themselves, because ReadBody finishes them first.
    FitOldNestedTables(document, table);
    return true;
}

// Gives a complete table or null, never a partly read one. The left and width come from the
// caller, as the body does not store them.
Table* ReadTableBody(NativeFileState* file, Document* document, FileStream* stream, const char* path, int32_t left,
                     int32_t width, int32_t ownerKind, void* owner) {
    // Nested tables nest bodies in bodies: a damaged file could nest them without end.
    if (file->objectDepth >= kMaxObjectDepth) return nullptr;
    // Zeroed at the larger size because the reader spans the whole array, though newer files fill
    // only the first 4 bytes.
    uint8_t head[kBodyHeadOldSize] = {};
    const int headSize = IsVersion1(file) ? kBodyHeadOldSize : kBodyHeadSize;
    if (!ReadFileBytes(stream, head, headSize)) return nullptr;
    RecordReader in(head, sizeof head);
    const int16_t rows = in.I16();
    // Each row needs at least one cell, so fewer cells than rows is rejected. The least size is
    // checked too: 3 rows and 6 cells need 3 * 14 + 6 * 18 = 150 bytes, before any cell content.
    const int16_t cells = in.I16();
    OldTableBorders old{};
    if (IsVersion1(file)) {
        GetOldFourBorders(in, old.outer, &old.outerFlags);
        GetOldBorder(in, &old.grid);
        GetOldShading2(in, &old.shading);
    }
    // Counts the file cannot hold are damage, found before anything is made for them.
    if (rows < 1 || cells < rows ||
        int32_t{rows} * kRowRecordSize + int32_t{cells} * kCellRecordSize > FileBytesLeft(file, stream))
        return nullptr;
    Table* table = CreateTable(document, rows, cells);
    if (!table) return nullptr;
    table->left = left;
    table->width = width;
    table->ownerKind = ownerKind;
    table->owner = owner;
    // Raised only after the last early return and lowered on success and failure alike, so the
    // count stays balanced.
    ++file->objectDepth;
    // The 1.x borders are built only from a body that was read in full, since they depend on the
    // row and cell counts.
    const bool read = ReadBody(file, document, stream, path, table) &&
                      (!IsVersion1(file) || BuildOldCellBorders(document, table, old));
    --file->objectDepth;
    if (!read) {
        FreeTable(table);
        return nullptr;
    }
    return table;
}

bool ReadBody(NativeFileState* file, Document* document, FileStream* stream, const char* path, Table* table) {
    // Wider than the 16-bit counts it adds up, so the sum cannot wrap round to a matching total.
    int32_t cellsOfRows = 0;
    for (int r = 0; r < table->rowCount; ++r) {
        uint8_t bytes[kRowRecordSize];
        if (!ReadFileBytes(stream, bytes, sizeof bytes)) return false;
        RecordReader in(bytes, sizeof bytes);
        TableRow& row = table->rows[r];
        row.cellCount = in.I16();
        row.position[0] = in.I16();
        row.xOffset = in.I16();
        row.height = in.I16();
        row.minHeight = in.I16();
        row.flags = in.U16();
        row.pageColumn = in.I16();
        // Checked for each row, not just in the sum: counts of 5 and -1 would add up to a
        // plausible 4.
        if (row.cellCount < 1) return false;
        cellsOfRows += row.cellCount;
    }
    // The rows share the table's cells exactly, each row its own run of them.
    if (cellsOfRows != table->cellCount) return false;
    // Has to wait until all the row counts are known and agree with the total. BuildOldCellBorders
    // later reaches the cells through these links.
    RelinkRowCells(table);
    for (int c = 0; c < table->cellCount; ++c) {
        uint8_t bytes[kCellRecordSize];
        if (!ReadFileBytes(stream, bytes, sizeof bytes)) return false;
        RecordReader in(bytes, sizeof bytes);
        TableCell& cell = table->cells[c];
        GetCell(in, cell);
        if (!ReadCellContent(file, document, stream, path, table, cell)) return false;
    }
    return true;
}

// Writes the 4-byte head only, never the longer 1.x one, and calls itself for nested tables. On 0,
// part of the body may already be in the stream.
int WriteTableBody(NativeFileState* file, Document* document, const Table* table, FileStream* stream) {
    uint8_t head[kBodyHeadSize];
    RecordWriter out(head, sizeof head);
    out.U16(static_cast<uint16_t>(table->rowCount));
    out.U16(static_cast<uint16_t>(table->cellCount));
    if (!WriteFileBytes(file, stream, head, sizeof head)) return 0;
    for (int r = 0; r < table->rowCount; ++r) {
        const TableRow& row = table->rows[r];
        uint8_t bytes[kRowRecordSize];
        RecordWriter rowOut(bytes, sizeof bytes);
        for (int16_t word : {row.cellCount, row.position[0], row.xOffset, row.height, row.minHeight})
            rowOut.U16(static_cast<uint16_t>(word));
        // The flag is left out of the stored word only; the row in memory keeps it.
        rowOut.U16(static_cast<uint16_t>(row.flags & ~kRowRepeatsHeader));
        rowOut.U16(static_cast<uint16_t>(row.pageColumn));
        if (!WriteFileBytes(file, stream, bytes, sizeof bytes)) return 0;
    }
    for (int c = 0; c < table->cellCount; ++c) {
        const TableCell& cell = table->cells[c];
        // Done for each cell as it is written, and for cells of nested tables through the
        // recursion.
        KeepCellBorders(document, cell.borders);
        uint8_t bytes[kCellRecordSize];
        RecordWriter cellOut(bytes, sizeof bytes);
        PutCell(cellOut, cell);
        if (!WriteFileBytes(file, stream, bytes, sizeof bytes)) return 0;
        const uint16_t kind = cell.flags & kCellKindMask;
        // A text cell must have its flow, because ReadCellContent will look for one right after
        // the record. An empty cell writes nothing more.
        if (kind == kCellText && !(cell.flow && WriteFlowBlock(file, cell.flow, stream, 0))) return 0;
        if (kind == kCellNestedTable && !(cell.nested && WriteTableBody(file, document, cell.nested, stream))) return 0;
    }
    return 1;
}

}  // namespace

// The object's header has already been read; the stream stands at the 10-byte record. Any failure
// gives null with the object released.
DocObject* ReadTableObject(NativeFileState* file, Document* document, FileStream* stream, const ObjectHeader& header,
                           const char* path) {
    uint8_t bytes[kTableRecordSize];
    if (!ReadFileBytes(stream, bytes, sizeof bytes)) return nullptr;
    auto* object = static_cast<TableObject*>(AllocObjectRecord(file, document, sizeof(TableObject)));
    if (!object) return nullptr;
    RecordReader in(bytes, sizeof bytes);
    GetMargins(in, object->margins);
    object->kind = kObjectTable;
    // The table lies inside the object's side margins: x 100, width 400 and side margins 20 and 30
    // give left 120 and width 350.
    const int32_t left = header.x + object->margins[0];
    const int32_t width = header.width - object->margins[0] - object->margins[2];
    // The table keeps a pointer to the object as its owner, so the object has to exist before the
    // body is read.
    object->table = ReadTableBody(file, document, stream, path, left, width, kTableOwnedByObject, object);
    if (!object->table) {
        // Only the object is left to release; ReadTableBody has already dealt with its table.
        PoolFree(object);
        return nullptr;
    }
    return object;
}

int WriteTableObject(NativeFileState* file, Document* document, DocObject* object, FileStream* stream,
                     const ObjectHeader& header) {
    const auto* tableObject = static_cast<const TableObject*>(object);
    // Refused before a byte is written, so an object without a table leaves no trace in the
    // stream.
    if (!tableObject->table) return 0;
    uint8_t bytes[1 + kObjectHeaderSize + kTableRecordSize];
    RecordWriter out(bytes, sizeof bytes);
    PutRecordStart(file, out, header);
    PutMargins(out, tableObject->margins);
    // Fills the record up to its 10 bytes; ReadTableObject reads this word but makes no use of it.
    out.U16(0);
    // The length is what was really put into the buffer, not the buffer's size. The body follows
    // only if this first part was written.
    return WriteFileBytes(file, stream, bytes, static_cast<int32_t>(out.At())) &&
           WriteTableBody(file, document, tableObject->table, stream);
}
