// The paper sizes of a printer for the page and print dialogs.
#pragma once
#include <cstdint>

constexpr uint16_t kPaperUserDefined = 256;
constexpr int kPaperNameSize = 64;

struct PaperSize {
    int32_t width;  // tenths of a millimetre
    int32_t height;
};

// The printer's papers, from the resource file where the printer gives none.
// Each out pointer may be NULL; otherwise it receives a MemAlloc block the
// caller frees: ids (u16), sizes, names (64-byte entries). customOut is 1
// when the printer offers a user-defined size. Returns the number of papers,
// 0 on failure (nothing is handed out then).
int GetPaperList(const char* printer, uint16_t** idsOut, PaperSize** sizesOut, char** namesOut, int* customOut);
