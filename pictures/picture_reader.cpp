/*
 * Gives the picture filters one stream over three sources: a file read through a buffer, a file
 * used directly, and a memory block. Reads, seeks and position queries branch on the stream's
 * mode, and in buffered mode they correct for bytes fetched from the file but not yet handed out.
 * Writes go straight to the file. A stream from BeginPictureFile must end with EndPictureFile,
 * which leaves the file to the save target; the others end with ClosePictureFile.
 */
#include "pictures/picture_reader.h"

#include <cstring>

#include "base/files/file_stream.h"
#include "base/files/safe_save.h"
#include "base/memory/allocator.h"
#include "pictures/dib_picture.h"

namespace {

constexpr int32_t kBufferSize = 4096;

enum ReaderMode { kUnbuffered = 0, kMemory = 1, kBuffered = 2 };

}  // namespace

// The stream owns its buffer but only borrows the memory block, which must outlive it. position
// stays between 0 and size. In buffered mode the file stands at the end of the buffered bytes, so
// the reader's place is the file position less (size - position).
struct PictureStream {
    ReaderMode mode;
    FileStream* file;
    const uint8_t* block;
    int32_t position;  // in the block, or in the buffer
    int32_t size;      // of the block, or bytes valid in the buffer
    uint8_t* buffer;
};

namespace {

PictureStream* OpenFile(const char* path, const char* mode, bool buffered) {
    if (!path || !path[0]) return nullptr;
    // Fields not set below, such as position, size and an unused buffer, are relied on to start as
    // zero.
    auto* stream = static_cast<PictureStream*>(MemAlloc(sizeof(PictureStream)));
    if (!stream) return nullptr;
    stream->mode = buffered ? kBuffered : kUnbuffered;
    // The buffer is obtained before the file is opened, so running out of memory leaves no file to
    // close.
    if (buffered) stream->buffer = static_cast<uint8_t*>(MemAllocUncleared(kBufferSize));
    if (buffered && !stream->buffer) {
        MemFree(stream);
        return nullptr;
    }
    stream->file = OpenStream(path, mode);
    if (!stream->file) {
        MemFree(stream->buffer);
        MemFree(stream);
        return nullptr;
    }
    return stream;
}

// Empties the buffer first, then refills it or reads directly. With 100 bytes held and 5000
// wanted, 100 are copied and the other 4900 come straight from the file; with 200 wanted, the
// buffer is refilled for the last 100.
int32_t ReadBuffered(uint8_t* target, int32_t wanted, PictureStream* s) {
    int32_t done = 0;
    while (done < wanted) {
        const int32_t held = s->size - s->position;
        if (held > 0) {
            const int32_t n = held < wanted - done ? held : wanted - done;
            std::memcpy(target + done, s->buffer + s->position, static_cast<size_t>(n));
            s->position += n;
            done += n;
            continue;
        }
        // Both are reset before the file is read, so that after a direct or failed read the
        // position calculations find nothing held back.
        s->position = s->size = 0;
        // Large reads go past the buffer straight into the target.
        if (wanted - done >= kBufferSize) {
            const int32_t n = FileRead(target + done, 1, wanted - done, s->file);
            return done + (n > 0 ? n : 0);
        }
        const int32_t n = FileRead(s->buffer, 1, kBufferSize, s->file);
        if (n <= 0) break;
        s->size = n;
    }
    return done;
}

}  // namespace

PictureStream* OpenMemoryReader(const void* block, uint32_t size) {
    // Positions are signed 32-bit numbers, hence the limit on the size.
    if (!block || size > 0x7FFFFFFFu) return nullptr;
    auto* stream = static_cast<PictureStream*>(MemAlloc(sizeof(PictureStream)));
    if (!stream) return nullptr;
    stream->mode = kMemory;
    stream->block = static_cast<const uint8_t*>(block);
    stream->size = static_cast<int32_t>(size);
    return stream;
}

PictureStream* OpenPictureFile(const char* path, const char* mode) { return OpenFile(path, mode, true); }

PictureStream* OpenPictureFileUnbuffered(const char* path, const char* mode) { return OpenFile(path, mode, false); }

PictureStream* OpenImportSource(const char* source, uint32_t offset, uint32_t length, int flags, bool buffered) {
    if (!source) return nullptr;
    // For a memory source, length is the size of the whole block, counted from its start and not
    // from offset. For a file it is not used.
    PictureStream* stream =
        (flags & kImportFromMemory) ? OpenMemoryReader(source, length) : OpenFile(source, "rb", buffered);
    if (!stream) return nullptr;
    // In a block of 100 bytes, offset 100 still opens, at the end, while 101 fails.
    if (offset > 0x7FFFFFFFu || SeekPictureData(stream, static_cast<int32_t>(offset), 0) != 0) {
        ClosePictureFile(stream);
        return nullptr;
    }
    return stream;
}

// 1 means closed without error, the reverse of FileClose's 0. The stream is freed even when
// closing fails.
int ClosePictureFile(PictureStream* stream) {
    if (!stream) return 0;
    int result = 1;
    if (stream->file) result = FileClose(stream->file) == 0 ? 1 : 0;
    MemFree(stream->buffer);
    MemFree(stream);
    return result;
}

int32_t ReadPictureData(void* target, int32_t itemSize, int32_t count, PictureStream* s) {
    if (itemSize <= 0 || count <= 0) return 0;
    const int64_t wanted64 = static_cast<int64_t>(itemSize) * count;
    if (wanted64 > 0x7FFFFFFF) return 0;
    int32_t wanted = static_cast<int32_t>(wanted64);
    auto* out = static_cast<uint8_t*>(target);
    switch (s->mode) {
        case kMemory: {
            const int32_t left = s->size - s->position;
            if (wanted > left) {
                // Only whole items are taken: with 10 bytes left and items of 4, two are copied
                // and the last 2 bytes stay unread.
                count = left / itemSize;
                wanted = count * itemSize;
            }
            std::memcpy(out, s->block + s->position, static_cast<size_t>(wanted));
            s->position += wanted;
            return count;
        }
        case kBuffered:
            // A partial item is not counted, but its bytes are consumed, unlike in a memory block.
            return ReadBuffered(out, wanted, s) / itemSize;
        default: {
            const int32_t n = FileRead(out, 1, wanted, s->file);
            return n > 0 ? n / itemSize : 0;
        }
    }
}

bool ReadPictureBytes(void* target, uint32_t size, PictureStream* stream) {
    if (size == 0) return true;
    if (size > 0x7FFFFFFFu) return false;
    return ReadPictureData(target, 1, static_cast<int32_t>(size), stream) == static_cast<int32_t>(size);
}

int SeekPictureData(PictureStream* s, int32_t offset, int origin) {
    if (s->mode == kMemory) {
        int64_t to = origin == 0   ? offset
                     : origin == 2 ? static_cast<int64_t>(s->size) + offset
                                   : static_cast<int64_t>(s->position) + offset;
        int result = 0;
        if (to > s->size || to < 0) {
            // The position moves even though the seek reports 1: from 40 in a block of 100, a
            // relative seek of 80 stops at 100.
            to = to < 0 ? 0 : s->size;
            result = 1;
        }
        s->position = static_cast<int32_t>(to);
        return result;
    }
    if (s->mode == kBuffered) {
        // A seek relative to the position counts from what was handed out,
        // not from where the buffer left the file.
        if (origin == 1) offset -= s->size - s->position;
        // The buffered bytes are dropped wherever the seek goes, so the next read starts where
        // FileSeek leaves the file. With 4096 held and 100 handed out, a relative seek of 10 has
        // become 10 - 3996 = -3986.
        s->position = s->size = 0;
    }
    return FileSeek(s->file, offset, origin) == 0 ? 0 : 1;
}

int32_t TellPictureData(PictureStream* s) {
    if (s->mode == kMemory) return s->position;
    const int32_t at = FileTell(s->file);
    if (at < 0) return at;
    // With the file at 4096 after one full refill and 100 bytes handed out, this gives 100.
    return s->mode == kBuffered ? at - (s->size - s->position) : at;
}

int32_t PictureBytesLeft(PictureStream* s) {
    if (s->mode == kMemory) return s->size - s->position;
    const int32_t size = GetFileStreamSize(s->file), at = TellPictureData(s);
    if (size < 0 || at < 0) return -1;
    return size > at ? size - at : 0;
}

int32_t WritePictureData(const void* source, int32_t itemSize, int32_t count, PictureStream* s) {
    // A memory reader has no file, so writing to it gives 0.
    if (!s->file || itemSize <= 0 || count <= 0) return 0;
    return FileWrite(source, itemSize, count, s->file);
}

bool WritePictureBytes(const void* source, uint32_t size, PictureStream* stream) {
    if (size == 0) return true;
    return size <= 0x7FFFFFFFu &&
           WritePictureData(source, 1, static_cast<int32_t>(size), stream) == static_cast<int32_t>(size);
}

PictureStream* BeginPictureFile(const char* path, SaveTarget* target) {
    if (!path || !path[0]) return nullptr;
    auto* stream = static_cast<PictureStream*>(MemAlloc(sizeof(PictureStream)));
    if (!stream) return nullptr;
    stream->mode = kUnbuffered;
    stream->file = BeginSave(target, path);
    if (!stream->file) {
        MemFree(stream);
        return nullptr;
    }
    return stream;
}

int EndPictureFile(PictureStream* stream, SaveTarget* target, bool ok) {
    // Only the stream is freed here; the file is left to AbandonSave or CommitSave through the
    // target.
    MemFree(stream);
    if (!ok) {
        AbandonSave(target);
        return 0;
    }
    return CommitSave(target);
}

FileStream* PictureFileOf(PictureStream* stream) { return stream ? stream->file : nullptr; }

int32_t ReadPictureNumber(uint8_t* ending, PictureStream* stream) {
    const auto isSpace = [](uint8_t c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
    };
    uint8_t c = 0;
    *ending = 0;
    for (;;) {
        if (ReadPictureData(&c, 1, 1, stream) != 1) return -1;
        if (isSpace(c)) continue;
        // On leaving this loop c already holds the first character of the number, so the digit
        // loop tests it before reading on.
        if (c != '#') break;
        do {
            if (ReadPictureData(&c, 1, 1, stream) != 1) return -1;
        } while (c != '\n' && c != '\r');
    }
    int64_t value = 0;
    for (;;) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however many digits
        // follow.
        if (value > 0x7FFFFFFF) return -1;
        // The end of the data also ends a number and leaves *ending at 0. "640 480" gives 640 with
        // a space in *ending, whereas "64x" gives -1.
        if (ReadPictureData(&c, 1, 1, stream) != 1) break;
        if (isSpace(c)) {
            *ending = c;
            break;
        }
    }
    return static_cast<int32_t>(value);
}
