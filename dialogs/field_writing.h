// Writing field records into their controls: values as texts, checks and
// selections, lists filled from the records, disabled and hidden states.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FieldRecord;

// The messages a list field is filled with: those of a list box or a combo box.
struct ListMessages {
    UINT add, select, reset, selectString, redraw;
};
extern const ListMessages kListBoxMessages;
extern const ListMessages kComboBoxMessages;

// Writes the records flagged for refresh (with all, also every colour list);
// nothing when the window has no field dialog.
void WriteFieldsToControls(HWND dialog, int all);
void FillListField(HWND dialog, int controlId, const ListMessages& messages, FieldRecord* record, int refill);
void FillIntegerListField(HWND dialog, int controlId, const ListMessages& messages, FieldRecord* record);
void FillNumberListField(HWND dialog, int controlId, const ListMessages& messages, FieldRecord* record);
void FillMultiSelectList(HWND dialog, int controlId, FieldRecord* record);
// The k-th text of a record's list array (pointers, or elements of mask bytes).
const char* FieldListText(const FieldRecord* record, int k);
// The k-th number of a number list (elements of mask bytes, 2 when 0).
int16_t FieldListNumber(const FieldRecord* record, int k);
// The text a number field shows for its value.
void FormatFieldValue(const FieldRecord* record, char* out);
