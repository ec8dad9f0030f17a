// Writing a whole document as an RTF file: for saving as RTF and for the
// clipboard's temporary file.
#pragma once
#include <cstdint>

struct Document;

constexpr int32_t kRtfModeOrdinary = 0;
// Converter form: hyperlinks, pictures and page colours as fields of HTML
// markup for an outside converter; pictures referred to by file, without
// their bytes.
constexpr int32_t kRtfModeConverterForm = 1;

// 1 written, 0 failed (message shown; a file already there is kept).
int WriteRtfDocument(Document* document, const char* path, int32_t mode);
