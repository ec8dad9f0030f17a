// The field codes the reader writes into the text, and the objects and
// tables behind bookmarks, index entries, form fields and formulas.
#pragma once
#include <cstdint>

struct RtfReaderState;

// Appends {0x03, L, kind, data, 0xFF, L, 0x03} after the attribute changes; 0 or 1.
int RtfAppendFieldCode(RtfReaderState* state, int kind, const uint8_t* data, uint16_t length, int withAttributes);
int RtfInsertPageField(RtfReaderState* state, int value);
int RtfInsertPageCountField(RtfReaderState* state);
int RtfInsertRecordField(RtfReaderState* state, int subKind);
int RtfInsertDateField(RtfReaderState* state, int time);
int RtfInsertFileNameField(RtfReaderState* state, int withPath);
int RtfCreateFormFieldObject(RtfReaderState* state);
// The picture file an included or imported picture field names, kept in the
// link path when it lies inside the document's folder; 1 when kept.
int RtfPictureLinkName(RtfReaderState* state, const char* instruction, int included);
