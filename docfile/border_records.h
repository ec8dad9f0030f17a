// Borders and fills in file records: the current 10-byte border and 8-byte
// fill, and the older forms that files of earlier versions hold.
#pragma once
#include <cstdint>

#include "docfile/record_bytes.h"
#include "document/formats/borders.h"

constexpr int kBorderRecordSize = 10;
constexpr int kShadingRecordSize = 8;
constexpr int kFourBorderBlockSize = 42;  // top, bottom, left, right, flag word
constexpr int kOldBorderSize = 8;
constexpr int kOldFourBorderBlockSize = 34;
constexpr int kOldShading2Size = 2;
constexpr int kOldShading3Size = 4;  // three bytes and a padding byte

void PutBorder(RecordWriter& out, const Border& border);
void GetBorder(RecordReader& in, Border* border);
void PutShading(RecordWriter& out, const Shading& shading);
void GetShading(RecordReader& in, Shading* shading);
void PutFourBorders(RecordWriter& out, const Border* borders, uint16_t flags);
void GetFourBorders(RecordReader& in, Border* borders, uint16_t* flags);

// Older forms, read only.
void GetOldBorder(RecordReader& in, Border* border);
void GetOldFourBorders(RecordReader& in, Border* borders, uint16_t* flags);
void GetOldShading2(RecordReader& in, Shading* shading);
void GetOldShading3(RecordReader& in, Shading* shading);
