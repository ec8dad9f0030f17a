/*
 * Presents clipboard data as a byte stream over a local memory block, with one position shared by
 * reads, writes and seeks. A reader wraps a block that the clipboard owns; a writer grows a block
 * of its own, and CloseClipboardStream cuts it to the length written and hands it to the
 * clipboard, which then owns it. CopyTextToClipboard shows the order for placing data: open the
 * clipboard, empty it, fill and close each stream, then close the clipboard.
 */
#include "base/system/clipboard_streams.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/system/program_window.h"
#include "base/text/strings.h"
#include "wince/api/clipboard.h"
#include "wince/api/error.h"
#include "wince/api/memory.h"

namespace {

constexpr UINT kWriterBlockFlags = LMEM_MOVEABLE | LMEM_ZEROINIT;
constexpr uint32_t kByteGrowth = 257;

// Grows the writer's block to size bytes; on failure the stream is unchanged.
bool GrowBlock(ClipboardStream* stream, uint32_t size) {
    HLOCAL block =
        stream->block ? LocalReAlloc(stream->block, size, kWriterBlockFlags) : LocalAlloc(kWriterBlockFlags, size);
    if (!block) return false;
    stream->block = block;
    // The handle itself serves as the address, without a LocalLock, as local memory on Windows CE
    // allows. The block may move when it grows, so data is set anew each time.
    stream->data = static_cast<BYTE*>(block);
    return true;
}

uint32_t BlockSize(const ClipboardStream* stream) { return stream->block ? LocalSize(stream->block) : 0; }

// Room for at least `needed` bytes. The block grows by half as much again,
// so that a long rendering is not copied over at every write; closing the
// stream cuts it to the length written.
bool MakeRoom(ClipboardStream* stream, uint32_t needed) {
    const uint32_t size = BlockSize(stream);
    if (size >= needed) return true;
    const uint32_t ample = size + size / 2;
    // With 400 bytes held, a need of 450 grows the block to 600, while a need of 700 is met
    // exactly. If the ample size cannot be had, the bare need is still tried.
    return (ample > needed && GrowBlock(stream, ample)) || GrowBlock(stream, needed);
}

// SetClipboardData answers NULL both for a promise (no data) and on failure.
bool HandOver(uint32_t format, HLOCAL block) {
    // For a promise the error code alone tells success from failure, so one left by an earlier
    // call must be cleared first.
    SetLastError(ERROR_SUCCESS);
    HANDLE result = SetClipboardData(format, block);
    return block ? result != nullptr : GetLastError() == ERROR_SUCCESS;
}

}  // namespace

// The window given here becomes the clipboard's owner when the clipboard is emptied, and the owner
// is the one asked to supply promised formats.
BOOL OpenClipboardForApp() { return OpenClipboard(ProgramWindow()); }
BOOL CloseClipboardForApp() { return CloseClipboard(); }
BOOL EmptyClipboardForApp() { return EmptyClipboard(); }

bool IsClipboardFormatReady(uint32_t format) { return IsClipboardFormatAvailable(format & 0xFFFF) != FALSE; }

HWND GetClipboardOwnerWindow() { return GetClipboardOwner(); }

UINT RegisterAppClipboardFormat(const char* name) {
    WCHAR wide[256];
    if (!name || NarrowToWide(0, name, -1, wide, 256) == 0) return 0;
    return RegisterClipboardFormatW(wide);
}

// Handing over no block promises the format; the data is supplied later, when it is asked for.
int AnnounceClipboardFormat(uint32_t format) { return HandOver(format, nullptr) ? 1 : 0; }

ClipboardStream* OpenClipboardReader(uint32_t format) {
    HANDLE block = GetClipboardData(format);
    if (!block) return nullptr;
    auto* stream = static_cast<ClipboardStream*>(MemAlloc(sizeof(ClipboardStream)));
    if (!stream) return nullptr;
    stream->format = format;
    stream->readOnly = 1;
    stream->block = block;
    stream->data = static_cast<BYTE*>(block);
    // This is the size of the allocation, which may exceed what was stored in it, so a reader of
    // text should stop at the terminator.
    stream->length = LocalSize(block);
    return stream;
}

ClipboardStream* CreateClipboardWriter(uint32_t format) {
    auto* stream = static_cast<ClipboardStream*>(MemAlloc(sizeof(ClipboardStream)));
    // Only the format is set here, so an empty writer depends on MemAlloc returning zeroed memory
    // for its position, length, block and readOnly flag.
    if (stream) stream->format = format;
    return stream;
}

int32_t WriteClipboardBytes(ClipboardStream* stream, const void* bytes, uint32_t count) {
    if (!stream || stream->readOnly) return -1;
    uint32_t end = stream->position + count;
    // The sum wraps when it passes 32 bits: position 0xFFFFFFF0 plus 0x20 gives 0x10, which is
    // below the position and is refused.
    if (end < stream->position) return -1;
    if (!MakeRoom(stream, end)) return -1;
    if (count) memcpy(stream->data + stream->position, bytes, count);
    stream->position = end;
    // Overwriting earlier bytes after a seek leaves the length alone; only writing past the end
    // extends it.
    if (stream->length < end) stream->length = end;
    return static_cast<int32_t>(count);
}

int ReserveClipboardBytes(ClipboardStream* stream, uint32_t count) {
    if (!stream || stream->readOnly) return 0;
    const uint32_t end = stream->position + count;
    if (end < stream->position) return 0;
    // Grows to exactly the size asked for, without the extra half, and changes neither position
    // nor length. A later write within this room needs no new allocation.
    return BlockSize(stream) >= end || GrowBlock(stream, end) ? 1 : 0;
}

int PutClipboardByte(ClipboardStream* stream, int byte) {
    if (!stream || stream->readOnly) return 0;
    // Asks for 257 bytes beyond the position so that single bytes do not each cause a growth. On
    // an empty stream the first byte gets 257, the second raises that to 385, and the next growth
    // comes at position 129.
    if (!MakeRoom(stream, stream->position + kByteGrowth)) return 0;
    stream->data[stream->position++] = static_cast<BYTE>(byte);
    if (stream->length < stream->position) stream->length = stream->position;
    return 1;
}

int32_t ReadClipboardBytes(ClipboardStream* stream, void* out, uint32_t count) {
    // A seek may leave the position beyond the length, which is an error here; exactly at the end
    // the read succeeds with 0 bytes.
    if (!stream || stream->position > stream->length) return -1;
    uint32_t available = stream->length - stream->position;
    if (count > available) count = available;
    if (count) memcpy(out, stream->data + stream->position, count);
    stream->position += count;
    return static_cast<int32_t>(count);
}

int GetClipboardByte(ClipboardStream* stream) {
    // The end of the data and a missing stream both give -1, which no byte value can equal.
    if (!stream || stream->position >= stream->length) return -1;
    return stream->data[stream->position++];
}

int32_t SeekClipboardStream(ClipboardStream* stream, int32_t offset, int origin) {
    if (!stream || offset > kMaxClipboardSeek) return -1;
    int64_t old = stream->position;
    int64_t target = old;
    if (origin == 0) {
        target = offset;
    } else if (origin == 1) {
        target = old + offset;
    } else if (origin == 2) {
        // Seeking back from the end stops at the start: with length 10, offset -3 gives 7 and -20
        // gives 0. From the current position, by contrast, going below 0 is refused.
        target = -offset > static_cast<int64_t>(stream->length) ? 0 : stream->length + static_cast<int64_t>(offset);
    }
    // A position before the start would wrap around; it is refused.
    if (target < 0) return -1;
    stream->position = static_cast<uint32_t>(target);
    // The result is the position before the move, not the new one; an origin other than 0, 1 or 2
    // moves nothing and so just reports it.
    return static_cast<int32_t>(old);
}

int CloseClipboardStream(ClipboardStream* stream) {
    if (!stream) return 0;
    int result = 1;
    if (!stream->readOnly) {
        if (stream->length > 0) {
            // The result can be ignored: if the cut fails, the larger block is still valid and is
            // handed over as it is.
            GrowBlock(stream, stream->length);
        } else if (stream->block) {
            // Room was reserved but nothing written. With the block gone, the hand-over below
            // becomes a promise of the format.
            LocalFree(stream->block);
            stream->block = nullptr;
        }
        if (!HandOver(stream->format, stream->block)) {
            // The clipboard did not take the block: it is still ours to free.
            if (stream->block) LocalFree(stream->block);
            result = 0;
        }
    }
    // After a successful hand-over the block belongs to the clipboard, as a reader's block does
    // throughout, so only the stream record is freed.
    MemFree(stream);
    return result;
}

int CopyTextToClipboard(const char* text, uint32_t count) {
    if (!OpenClipboardForApp()) return 0;
    EmptyClipboardForApp();
    int copied = 0;
    if (ClipboardStream* narrow = CreateClipboardWriter(CF_TEXT)) {
        WriteClipboardBytes(narrow, text, count);
        PutClipboardByte(narrow, 0);
        // The result of the whole call comes from this 8-bit copy; the Unicode copy that follows
        // does not change it.
        copied = CloseClipboardStream(narrow);
    }
    // One wide character for each input byte and one for the terminator is enough, since
    // conversion does not yield more characters than bytes.
    if (auto* wide = static_cast<WCHAR*>(MemAlloc((count + 1) * sizeof(WCHAR)))) {
        const int length =
            count ? NarrowToWide(0, text, static_cast<int>(count), wide, static_cast<int>(count + 1)) : 0;
        wide[length] = 0;
        if (ClipboardStream* unicode = CreateClipboardWriter(CF_UNICODETEXT)) {
            // The length is in bytes and includes the terminator: three characters make (3 + 1) *
            // 2 = 8.
            WriteClipboardBytes(unicode, wide, static_cast<uint32_t>(length + 1) * sizeof(WCHAR));
            CloseClipboardStream(unicode);
        }
        // The stream copied the text into its own block, so this buffer can go whether or not the
        // clipboard took that block.
        MemFree(wide);
    }
    CloseClipboardForApp();
    return copied;
}
