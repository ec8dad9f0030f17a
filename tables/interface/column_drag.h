// Dragging a vertical border of a table with the pen: an inverted line
// follows the pen within the cells' limits, and on release the cells on
// either side of the border take their new widths in every row the border
// runs through.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;
struct Table;

// A cell is never narrower than this after a drag (1/8 inch).
constexpr int32_t kMinDraggedCellWidth = 150;

// Only one drag runs at a time. Border i is the left edge of cell i; the
// border after a row's last cell has the index of its cell count. x and the
// limits are in the coordinates of the block that holds the rows, taken
// against the grabbed row's x offset.
struct ColumnDragState {
    int16_t border;
    int16_t firstRow;
    int16_t lastRow;
    int16_t grabbedPage;  // the block of the grabbed row
    int32_t x;
    int32_t partShift;  // taken on a part of a split row: how far right of the row that part stands; else 0
    Table* table;
    int32_t rowXOffset;
    int32_t leftLimit, rightLimit;
    uint8_t active;
    uint8_t lineShown;
};
ColumnDragState& TheColumnDrag();

// The pen pressed with the column-border tool at the window point: the
// border under it is grabbed (a nested table's outer border at its parent
// cell's edge belongs to the parent) and its line drawn. 1, 0 without a
// cell there.
int StartColumnDrag(Document* document, DocumentView* view, DocObject* tableObject, int32_t x, int32_t y);
// The line follows the window point within the limits; with final it is
// only erased, its last place kept. 1.
int TrackColumnDrag(Document* document, DocumentView* view, DocObject* tableObject, int32_t x, int32_t y, int final);
// The pen lifted: the widths change as one undo step and the table is laid
// out again. 1, 0 when no drag ran or the undo step could not be kept (then
// nothing changes).
int FinishColumnDrag(Document* document, DocumentView* view, DocObject* tableObject, int32_t x, int32_t y);
// The cells beside the border in rows firstRow..lastRow take widths that
// put the border at x (taken against the row x offset rowXOffset, shifted
// to each row's own), none narrower than kMinDraggedCellWidth; the cell
// right of an inner border gives up what the left one gains. 1, 0 for a
// table without object.
int ApplyColumnBorder(Document* document, DocObject* tableObject, Table* table, int border, int firstRow, int lastRow,
                      int32_t x, int32_t rowXOffset);
// Draws the drag line inverted over the drag's rows and the parts of them
// that go on in later blocks, so that drawing it again removes it. 1.
int DrawColumnDragLine(DocumentView* view, Table* table, const ColumnDragState& drag, int32_t rowXOffset);
// The farthest row from row, stepping by step (-1 or +1), through which the
// border at borderX (taken against rowXOffset) goes on at the same place.
int FindBorderRun(const Table* table, int row, int border, int32_t borderX, int step, int32_t rowXOffset);
// The greatest left edge of the cells left of the border in the rows, and
// the smallest right edge of the cells right of it, each relative to its
// row's x offset, starting from start.
int32_t BorderLeftLimit(const Table* table, int border, int firstRow, int lastRow, int32_t start);
int32_t BorderRightLimit(const Table* table, int border, int firstRow, int lastRow, int32_t start);
