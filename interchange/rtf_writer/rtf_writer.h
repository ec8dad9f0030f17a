// Writing a whole document as an RTF file: for saving as RTF and for the
// clipboard's temporary file.
#pragma once
#include <cstdint>

struct Document;

constexpr int32_t kRtfModeOrdinary = 0;

// 1 written, 0 failed (message shown; a file already there is kept). Only
// the ordinary mode is written.
int WriteRtfDocument(Document* document, const char* path, int32_t mode);
