// Field data that comes from outside (a file, the clipboard) is checked before
// anything reads it: the kind's fixed part fits the code, its offsets and
// capacities lie within the code, and its texts end within their areas.
#pragma once

// `code` points at the 0x03 byte of a whole field code. Texts are terminated
// in place; a code whose layout cannot be used is turned into an unused kind
// (kept, stepped over, never evaluated). 1 when the code kept its kind.
int CheckFieldData(char* code);
