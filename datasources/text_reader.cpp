/*
 * Reads a text file byte by byte through a block buffer, groups the bytes into lines and cuts a
 * line into fields. The reading functions share the position kept in the reader, so each goes on
 * where the last one stopped. Field cutting needs no reader and works on the line buffer alone.
 */
#include "datasources/text_reader.h"

#include "base/files/file_stream.h"
#include "base/memory/allocator.h"

namespace {

constexpr uint32_t kFirstLineCapacity = 64;
constexpr int32_t kSeparatorSearchLimit = 4097;

// Stepping back also works across blocks, since a refill leaves next at 1 after the byte is taken.
int PeekTextByte(TextReader* reader) {
    int byte = ReadTextByte(reader);
    if (byte >= 0) --reader->next;
    return byte;
}

bool IsLineEnd(int byte) { return byte == '\n' || byte == '\r'; }

// After a CR, an LF belongs to the same line end.
void FinishLineEnd(TextReader* reader, int byte) {
    if (byte == '\r' && PeekTextByte(reader) == '\n') ++reader->next;
}

// Capacity goes from 0 to 64, then doubles. A doubling that wraps gives a smaller number and is
// refused.
bool Grow(char** buffer, uint32_t* capacity) {
    uint32_t larger = *capacity < kFirstLineCapacity ? kFirstLineCapacity : *capacity * 2;
    if (larger <= *capacity) return false;
    auto* grown = static_cast<char*>(MemRealloc(*buffer, larger));
    if (!grown) return false;
    *buffer = grown;
    *capacity = larger;
    return true;
}

}  // namespace

int RewindTextReader(TextReader* reader) {
    // Emptying the block makes the next read fetch from the new file position.
    reader->next = 0;
    reader->end = 0;
    return FileSeek(reader->stream, 0, 0) == 0 ? 1 : 0;
}

int ReadTextByte(TextReader* reader) {
    if (reader->next >= reader->end) {
        int32_t got = FileRead(reader->block, 1, kTextBlockSize, reader->stream);
        reader->next = 0;
        reader->end = got > 0 ? got : 0;
        if (reader->end == 0) return -1;
    }
    return reader->block[reader->next++];
}

int32_t ReadTextLine(TextReader* reader, char** buffer, uint32_t* capacity) {
    if (*capacity == 0 && !Grow(buffer, capacity)) return -1;
    uint32_t length = 0;
    int32_t taken = 0;
    for (;;) {
        int byte = ReadTextByte(reader);
        if (byte < 0) break;
        // Counts dropped bytes too, which tells a line of control characters from the end of the
        // file.
        ++taken;
        if (IsLineEnd(byte)) {
            FinishLineEnd(reader, byte);
            (*buffer)[length] = 0;
            return static_cast<int32_t>(length) + 1;
        }
        if (byte < 32 && byte != '\t') continue;
        // Keeps one byte free for the terminator.
        if (length + 1 >= *capacity && !Grow(buffer, capacity)) return -1;
        (*buffer)[length++] = static_cast<char>(byte);
    }
    (*buffer)[length] = 0;
    // A last line of dropped control characters only is still a line.
    return taken > 0 && length == 0 ? 1 : static_cast<int32_t>(length);
}

int32_t SkipTextLines(TextReader* reader, int32_t count) {
    int32_t passed = 0;
    bool inLine = false;
    while (passed < count) {
        int byte = ReadTextByte(reader);
        // An unfinished last line counts: "a", a line end and "b" make 2.
        if (byte < 0) return inLine ? passed + 1 : passed;
        inLine = true;
        if (!IsLineEnd(byte)) continue;
        FinishLineEnd(reader, byte);
        ++passed;
        inLine = false;
    }
    return passed;
}

int32_t CountTextLines(TextReader* reader) { return SkipTextLines(reader, 0x7FFFFFFF); }

// Moves the reader's position, so the caller must rewind before reading lines.
int HasFieldSeparator(TextReader* reader, int separator) {
    for (int32_t read = 0; read < kSeparatorSearchLimit; ++read) {
        int byte = ReadTextByte(reader);
        if (byte < 0) return 0;
        if (byte == separator) return 1;
        if (byte < 32 && byte != '\t' && !IsLineEnd(byte)) return 0;
    }
    return 0;
}

// Writing in place works because the write position never passes the read position. With ';' as
// separator, "a;" gives "a" and then an empty field, and an empty line gives one empty field. An
// unclosed quote makes the rest of the line one field.
char* SplitTextField(char** cursor, int separator) {
    char* read = *cursor;
    if (!read) return nullptr;
    char* start = read;
    char* write = read;
    bool quoted = false;
    for (;;) {
        char c = *read;
        if (c == 0) {
            *write = 0;
            *cursor = nullptr;
            return start;
        }
        if (c == '"') {
            if (quoted && read[1] == '"') {
                *write++ = '"';
                read += 2;
            } else {
                quoted = !quoted;
                ++read;
            }
            continue;
        }
        if (!quoted && static_cast<unsigned char>(c) == separator) {
            *write = 0;
            *cursor = read + 1;
            return start;
        }
        *write++ = c;
        ++read;
    }
}
