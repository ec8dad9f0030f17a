// A value of a data-source field: its display text and, for dates and
// numbers, the value calculations use, in one block freed with MemFree.
#pragma once
#include <cstdint>

// Kinds of NamedValue.
constexpr uint32_t kValueDate = 0;
constexpr uint32_t kValueText = 1;
constexpr uint32_t kValueFieldName = 3;
constexpr uint32_t kValueFieldNameItem = 4;
constexpr uint32_t kValueLogical = 5;
constexpr uint32_t kValueNumber = 6;
constexpr uint32_t kValueDelimited = 7;

// Parts of a NamedValue.
constexpr int kValuePartText = 8;
constexpr int kValuePartValue = 9;
constexpr int kValuePartShown = 10;

// The header; the text area and the value area follow it in the same block.
struct NamedValue {
    uint32_t totalSize;
    uint32_t textOffset;   // always 0: offsets count from the end of the header
    uint32_t valueOffset;  // the size of the text area
    uint32_t valueSize;    // value length + 1, 0 when there is no value
    uint32_t kind;
};

// The text area is min(size, length of text + 1) bytes when a text is given,
// else size bytes (at least one: an empty text); the text is cut to fit. data
// is copied into the value area and terminated. NULL when memory runs out.
NamedValue* NewNamedValue(const char* text, int32_t size, const void* data, uint32_t dataLength, uint32_t kind);
// Part 8 the text area, 9 the value area (empty when there is none), 10 the
// shown text: the value area of a date, else the text area. NULL for any
// other part.
char* GetNamedValuePart(NamedValue* value, int part);
