// Reading an RTF file into an open document.
#pragma once
#include <cstdint>

struct Document;
struct FileStream;

// Reading flags.
constexpr int32_t kRtfReadFile = 0;
constexpr int32_t kRtfReadConverterOutput = 1;  // RTF an outside converter made from another format

// Replaces the text of the document's main flow with the RTF file's (the
// stream open for reading at its start): 1 read, 0 failed (what was read so
// far stays), -1 not an RTF file (the document untouched). The caller closes
// the stream and stores the file type.
int ReadRtfDocument(Document* document, FileStream* stream, int32_t flags);
