// Lines of a delimited text file read through a block buffer: a byte at a
// time through the stream would cost a device call per byte.
#pragma once
#include <cstdint>

struct FileStream;

constexpr int32_t kTextBlockSize = 16384;

struct TextReader {
    FileStream* stream;
    int32_t next;  // first unread byte of block
    int32_t end;   // bytes in block
    unsigned char block[kTextBlockSize];
};

// Back to the start of the file; 1, or 0 when the stream cannot be moved.
int RewindTextReader(TextReader* reader);
// The next byte, or -1 at the end of the file.
int ReadTextByte(TextReader* reader);
// Reads one line into *buffer (grown as needed, always terminated) without its
// line end; an LF, a CR LF pair or a CR alone ends a line. Control characters
// other than tab are dropped. Returns the bytes the line took: its length + 1
// when a line end closed it, its length when the file ended; 0 when the file
// had ended before it, -1 when memory ran out.
int32_t ReadTextLine(TextReader* reader, char** buffer, uint32_t* capacity);
// Passes over count lines; the number passed.
int32_t SkipTextLines(TextReader* reader, int32_t count);
// The lines from the reader's position to the end of the file; a last line
// without a line end counts.
int32_t CountTextLines(TextReader* reader);
// 1 when separator comes before the end of the file, before any control
// character other than tab, CR and LF, and within the first 4097 bytes.
int HasFieldSeparator(TextReader* reader, int separator);
// Cuts the next field of a line in place at *cursor and moves the cursor past
// it; NULL once the line is used up (then *cursor is NULL). A double quote
// switches quoting on and off; inside quoting the separator is text and two
// double quotes give one.
char* SplitTextField(char** cursor, int separator);
