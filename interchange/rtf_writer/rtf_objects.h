// Objects anchored in the text as RTF: tables (nested ones as nested
// tables), pictures with their data, and text form fields.
#pragma once
#include <cstdint>

struct DocObject;
struct RtfWriteState;
struct Table;

int WriteRtfObject(RtfWriteState* state, const char* anchor, uint32_t remaining);
int WriteRtfTable(RtfWriteState* state, const Table* table);
int WriteRtfPicture(RtfWriteState* state, DocObject* object);
