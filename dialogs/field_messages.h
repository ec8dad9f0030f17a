// The messages of field dialogs: a wrong entry or a value out of range is
// told in a message box on the dialog, and the focus goes to its control.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// A text below 65536 is a resource number, else a text pointer; the caption
// is a resource number.
int ShowFieldMessage(HWND owner, uintptr_t text, uint32_t caption, uint32_t boxType);
// 0 when the value lies in min..max (or the field is undefined), else 1;
// with report, the message (a format with min and max shown in the field's
// unit) on the dialog and the focus on the control. optionsAndFlags: a
// field's options in the low and its flags in the high 16 bits.
int CheckMeasurementRange(HWND dialog, HINSTANCE module, int controlId, uint32_t messageNumber, uint32_t captionNumber,
                          int32_t min, int32_t max, int32_t value, int32_t unitsPerInch, int decimals,
                          uint32_t optionsAndFlags, int report);
