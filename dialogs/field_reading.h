// Reading field records back from their controls: entries parsed, ranges
// checked, and a wrong entry told to the user with the focus on its control.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct FieldRecord;

// 1 when the field could be read; with report a failure shows its message.
int ReadField(HWND dialog, FieldRecord* record, int report);
// 1 when every field of the dialog could be read.
int ValidateFields(HWND dialog, int report);
int ReadScaledText(HWND dialog, const char* text, FieldRecord* record, int report);
// The text is lower-cased and cut before a unit name.
int ReadMeasurementText(HWND dialog, char* text, FieldRecord* record, int report);
int ParseShortNumber(const char* text, int16_t* value);
int ParseLongNumber(const char* text, int32_t* value);
int FindListString(const FieldRecord* record, const char* text);
void StoreListSelection(HWND dialog, int controlId, FieldRecord* record, UINT message);
void StoreMultiSelection(HWND dialog, int controlId, FieldRecord* record);
