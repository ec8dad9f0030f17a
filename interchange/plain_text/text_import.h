// Opening plain-text files: the form is recognised from the first bytes
// (UTF-16 in either byte order with or without its mark, UTF-8 after its
// mark, else 8-bit text in the system or the DOS code page); line ends become
// paragraph ends and the text takes the import font of the settings.
#pragma once
#include <cstdint>

#include "interchange/plain_text/text_encoding.h"

struct Document;
struct FileStream;
struct StreamInput;

// Type 3 reads 8-bit text as DOS text. 1 imported, 0 failed (the caller
// discards the document). The form found goes to found when given, so that
// saving can write the file back in it.
int ImportTextFile(Document* document, const char* path, int32_t type, TextEncoding* found);
// 8-bit text from the stream's position to its end; the caller sets the file type.
int ImportEightBitText(Document* document, FileStream* stream, int dosFlag);
// The 8-bit character of the next 16-bit unit; 0 at the end of the file.
int ReadWideChar(StreamInput* input, uint8_t* out, bool swap);
