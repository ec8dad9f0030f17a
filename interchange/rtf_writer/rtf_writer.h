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

// 1 written, 0 failed (a file already there is kept); failureText (when
// given) receives the text for the caller to show (kTextNotEnoughMemory,
// kTextCannotCreateFile, kTextWriteFailed).
int WriteRtfDocument(Document* document, const char* path, int32_t mode, uint32_t* failureText = nullptr);
// The clipboard's temporary file: written in place and not forced to the
// disk, since it is read back at once and deleted. Results as above.
int WriteRtfScratchFile(Document* document, const char* path, uint32_t* failureText);
