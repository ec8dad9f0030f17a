// Objects anchored in the text as RTF: tables (nested ones as nested
// tables), pictures with their data, and form fields.
#pragma once
#include <cstdint>

struct DocObject;
struct RtfWriteState;
struct Table;

int WriteRtfObject(RtfWriteState* state, const char* anchor, uint32_t remaining);
int WriteRtfTable(RtfWriteState* state, const Table* table);
int WriteRtfPicture(RtfWriteState* state, DocObject* object);

// Form-field types.
constexpr int kFormFieldText = 0;
constexpr int kFormFieldCheckBox = 1;
constexpr int kFormFieldDropDown = 2;
// A form field of the type (a text frame for text fields) with its value, list and name.
int WriteRtfFormField(RtfWriteState* state, int type, DocObject* object);
