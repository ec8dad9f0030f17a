// The "VLLISTHEAD" window: a list header core in a window of its own, and
// the column tables that fill headers.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct HeaderColumn;

LRESULT CALLBACK ListHeaderWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int RegisterListHeaderClass(HINSTANCE instance);
// A header child window sized to a table of columns ended by a record whose
// mask is 0; thickness 0 takes the dialog font's height. NULL on failure.
HWND CreateListHeaderWindow(uint32_t style, int x, int y, int thickness, HWND parent, int id,
                            const HeaderColumn* table);

// The column list of a field-table record of type 34 in a loaded field-table
// block: the columns (text pointing into the block) followed by a record
// whose mask is 0, in a block the caller frees with MemFree; NULL when the
// record is not a column list or any offset leaves the block.
HeaderColumn* ReadHeaderColumnList(const uint8_t* block, uint32_t blockSize, uint32_t recordOffset, uint16_t* controlId,
                                   int32_t* count);
// A column of a stored column record (34 bytes, little-endian), its text not set.
HeaderColumn HeaderColumnFromRecord(const uint8_t* record);
// Writes a column list into the header item of a dialog. The list replaces
// the columns the header holds, so that writing a refreshed field again does
// not add its columns a second time.
int WriteHeaderColumnField(HWND dialog, int controlId, const HeaderColumn* columns, int32_t count);
