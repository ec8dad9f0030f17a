// Page size and orientation fields: a paper list, width and height and the
// portrait and landscape buttons with their picture, kept consistent as the
// user works.
#pragma once

#include "wince/api/types.h"

struct FieldRecord;
struct DrawItemRecord;

// Fills the paper list, selects the paper of the record's size and shows
// width and height.
void FillPaperList(HWND dialog, FieldRecord* record, int comboId);
// From the list (fromTexts 0) or from the two edit fields.
void UpdatePaperSelection(HWND dialog, FieldRecord* record, int comboId, int fromTexts);
void PageSizeCommand(HWND dialog, FieldRecord* record, int controlId, int baseId, int code);
void SwapPageSizeTexts(HWND dialog, FieldRecord* record, int baseId);
int DrawOrientationPicture(HWND dialog, FieldRecord* record, const DrawItemRecord* request);
