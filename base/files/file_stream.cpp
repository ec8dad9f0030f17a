/*
 * Gives the program C-style file streams straight on system handles, with no buffer in between.
 * Open streams stand in one linked list, and opening a full name already in it joins the existing
 * handle instead of opening the file again. Streams on a shared handle each remember their own
 * position: the handle is moved there before a transfer and the new place is noted afterwards. A
 * stream alone on its handle has no separate position; the handle's own counts. FileClose unlinks
 * and frees the stream, and the handle closes with its last user.
 */
#include "base/files/file_stream.h"

#include <cstdint>

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "wince/api/error.h"
#include "wince/api/file.h"

namespace {

// Newest stream first. Joining, widening and closing walk this list to find the streams on one
// handle.
FileStream* openStreams = nullptr;
// Counts calls to open, failed ones included, and is not lowered by a close.
uint32_t openCount = 0;

struct ModeEntry {
    const char* mode;
    DWORD access;
    DWORD share;
    DWORD creation;
    bool seekToEnd;
    DWORD flags = 0;
};

// A mode must match one of these exactly after LookUpMode has normalised it. The modes ending in
// "W" let other handles read the file meanwhile, whereas "rb+", "wb" and "wb+" share nothing.
const ModeEntry kModes[] = {
    {"rb", GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, false},
    {"rb+", GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, false},
    {"rb+W", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, false},
    {"atW", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS, true},
    {"wbW", GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, false},
    {"a+t", GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS, true},
    // "P": a file created private to the user, never through a symbolic link.
    {"a+tP", GENERIC_READ | GENERIC_WRITE, 0, OPEN_ALWAYS, true, FILE_FLAG_PRIVATE},
    {"wb", GENERIC_WRITE, 0, CREATE_ALWAYS, false},
    {"wb+", GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, false},
};

// "r", "rt", "r+" and the like become "rb", "rb", "rb+"; "a" modes stay as they are.
const ModeEntry* LookUpMode(const char* mode) {
    // Eight characters, one inserted "b" and the closing zero need 10 of the 12 bytes.
    if (!mode || StrLen(mode) > 8) return nullptr;
    char normal[12];
    StrCopy(normal, mode);
    if ((normal[0] == 'r' || normal[0] == 'w') && normal[1] != 'b') {
        if (normal[1] == 't') {
            normal[1] = 'b';
        } else {
            // Shifts from the end, closing zero included, so nothing is overwritten before it is
            // moved: "r+" becomes "r++" for a moment, then "rb+".
            for (int i = StrLen(normal); i >= 1; --i) normal[i + 1] = normal[i];
            normal[1] = 'b';
        }
    }
    for (const ModeEntry& entry : kModes) {
        if (StrCmp(normal, entry.mode) == 0) return &entry;
    }
    return nullptr;
}

int32_t HandlePosition(HANDLE handle) { return static_cast<int32_t>(SetFilePointer(handle, 0, nullptr, FILE_CURRENT)); }

void MoveHandle(HANDLE handle, int32_t position) { SetFilePointer(handle, position, nullptr, FILE_BEGIN); }

// Before a transfer: the shared handle is put where this stream stopped.
void TakeHandle(FileStream* stream) {
    SharedFilePosition* shared = stream->shared;
    if (!shared || stream->ownPosition == shared->position) return;
    MoveHandle(stream->handle, stream->ownPosition);
    shared->position = stream->ownPosition;
}

// After a transfer: the stream remembers where the handle now stands.
void LeaveHandle(FileStream* stream) {
    if (!stream->shared) return;
    int32_t position = HandlePosition(stream->handle);
    stream->ownPosition = position;
    stream->shared->position = position;
}

// Both null and INVALID_HANDLE_VALUE count as no handle. The second can reach an open stream when
// a shared file could not be opened again.
bool HasHandle(const FileStream* stream) { return stream && stream->handle && stream->handle != INVALID_HANDLE_VALUE; }

// An empty result means the name did not fit. In "\Docs" the name "a.doc" gives "\Docs\a.doc"; a
// folder that already ends in a backslash, such as the root, gets no second one.
void MakeFullName(const char* name, char* out, int size) {
    out[0] = 0;
    if (name[0] != '\\') {
        const char* folder = CurrentFolderPath();
        int length = StrLen(folder);
        if (length + 1 >= size) return;
        StrCopy(out, folder);
        if (length == 0 || folder[length - 1] != '\\') StrCat(out, "\\");
    }
    if (StrLen(out) + StrLen(name) >= size) {
        out[0] = 0;
        return;
    }
    StrCat(out, name);
}

HANDLE OpenSystemFile(const char* fullName, const ModeEntry& mode) {
    WCHAR wide[2048];
    if (NarrowToWide(0, fullName, -1, wide, 2048) == 0) return INVALID_HANDLE_VALUE;
    HANDLE handle =
        CreateFileW(wide, mode.access, mode.share, nullptr, mode.creation, FILE_ATTRIBUTE_NORMAL | mode.flags, nullptr);
    // The move to the end happens once, at opening. After a seek an "a" stream writes where it
    // stands.
    if (handle != INVALID_HANDLE_VALUE && mode.seekToEnd) SetFilePointer(handle, 0, nullptr, FILE_END);
    return handle;
}

// The access all streams on a handle need, and the sharing all of them allow.
void HandleNeeds(HANDLE handle, DWORD& access, DWORD& share) {
    // Access adds up while sharing shrinks: "rb" together with "rb+" needs reading and writing and
    // shares nothing, as "rb+" allows none.
    access = 0;
    share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    for (FileStream* s = openStreams; s; s = s->next) {
        if (s->handle != handle) continue;
        access |= s->access;
        share &= s->share;
    }
}

// Opens the shared file again with more access for a joining stream; every
// stream on it moves to the new handle. On failure the old access is restored.
bool WidenSharedHandle(FileStream* found, const ModeEntry& mode) {
    DWORD access, share;
    HandleNeeds(found->handle, access, share);
    if ((access & mode.access) == mode.access) return true;
    HANDLE old = found->handle;
    // Saved because the new handle starts at 0.
    int32_t position = HandlePosition(old);
    // The old handle has to go first: its sharing could refuse a second open with more access. If
    // this close fails, written data may be lost, so each stream on the handle is marked and its
    // FileClose will report -1.
    bool writtenBack = CloseHandle(old) != FALSE;
    WCHAR wide[2048];
    NarrowToWide(0, found->fullName, -1, wide, 2048);
    bool widened = true;
    // Opens the existing file without emptying it, even for a "w" mode; JoinStream truncates once
    // the join has succeeded.
    HANDLE handle = CreateFileW(wide, access | mode.access, share & mode.share, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        widened = false;
        handle = CreateFileW(wide, access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    // The streams are found by the old handle value. If both opens failed they receive
    // INVALID_HANDLE_VALUE, and HasHandle then turns away their later calls.
    for (FileStream* s = openStreams; s; s = s->next) {
        if (s->handle != old) continue;
        s->handle = handle;
        if (!writtenBack) s->writeLost = 1;
    }
    if (handle != INVALID_HANDLE_VALUE) MoveHandle(handle, position);
    return widened;
}

// A second open of an open name: joins its handle, honouring its own mode
// (more access, truncation for "w" modes, the end for "a" modes).
bool JoinStream(FileStream* stream, FileStream* found, const ModeEntry& mode) {
    if (!HasHandle(found) || !WidenSharedHandle(found, mode)) return false;
    if (!found->shared) {
        auto* shared = static_cast<SharedFilePosition*>(MemAlloc(sizeof(SharedFilePosition)));
        if (!shared) return false;
        // The first sharing starts with one user, the stream already open. The joining stream is
        // added below, which makes two.
        shared->users = 1;
        shared->position = HandlePosition(found->handle);
        for (FileStream* s = openStreams; s; s = s->next) {
            if (s->handle != found->handle) continue;
            s->ownPosition = shared->position;
            s->shared = shared;
        }
    }
    found->shared->users += 1;
    stream->kind = found->kind;
    stream->shared = found->shared;
    stream->handle = found->handle;
    stream->ownPosition = 0;
    if (mode.creation == CREATE_ALWAYS) {
        // The file is cut at the handle's position, so the handle must be moved to 0 first.
        MoveHandle(stream->handle, 0);
        SetEndOfFile(stream->handle);
        stream->shared->position = 0;
    } else if (mode.seekToEnd) {
        // Only the stream's own position is set. The handle stays where it is until TakeHandle
        // moves it for the next transfer.
        stream->ownPosition = static_cast<int32_t>(GetFileSize(stream->handle, nullptr));
    }
    return true;
}

}  // namespace

int DebugWarning(int value, const char*, ...) { return value; }

FileStream* OpenStream(const char* name, const char* mode) { return CreateFileStream(name, mode); }

uint32_t StreamOpenCount() { return openCount; }

FileStream* CreateFileStream(const char* name, const char* mode) {
    ++openCount;
    // The name field holds 263 bytes; a longer name is refused, not cut.
    if (!name || StrLen(name) >= kStreamNameSize) return nullptr;
    const ModeEntry* entry = LookUpMode(mode);
    if (!entry) {
        DebugWarning(0, "unsupported: %s", mode ? mode : "");
        return nullptr;
    }
    // The fields shared, previous and writeLost are not set on every path but are read later, so
    // this relies on MemAlloc returning zeroed memory.
    auto* stream = static_cast<FileStream*>(MemAlloc(sizeof(FileStream)));
    if (!stream) return nullptr;
    StrCopy(stream->name, name);
    // Kept per stream, because a shared handle may allow more than this stream's mode does.
    stream->access = entry->access;
    stream->share = entry->share;
    MakeFullName(name, stream->fullName, sizeof stream->fullName);
    if (!stream->fullName[0]) {
        MemFree(stream);
        return nullptr;
    }
    // Names are compared with the current folder in front of relative ones:
    // after a change of folder the same relative name is another file.
    FileStream* found = openStreams;
    while (found && StrCmpNoCase(found->fullName, stream->fullName) != 0) found = found->next;
    if (found) {
        if (!JoinStream(stream, found, *entry)) {
            MemFree(stream);
            return nullptr;
        }
    } else {
        stream->handle = OpenSystemFile(stream->fullName, *entry);
        if (stream->handle == INVALID_HANDLE_VALUE) {
            MemFree(stream);
            return nullptr;
        }
        stream->kind = kDiskFileStream;
    }
    stream->next = openStreams;
    if (openStreams) openStreams->previous = stream;
    openStreams = stream;
    return stream;
}

// The stream is freed whatever the result, so it must not be used again even after -1.
int FileClose(FileStream* stream) {
    if (!stream) return -1;
    int result = 0;
    bool lastUser = true;
    if (SharedFilePosition* shared = stream->shared) {
        shared->users -= 1;
        lastUser = false;
        // One stream is left, so sharing ends. From now on its position is the handle's own, and
        // the handle must therefore be moved to where that stream stopped before the shared record
        // is freed.
        if (shared->users == 1) {
            for (FileStream* s = openStreams; s; s = s->next) {
                if (s == stream || s->shared != shared) continue;
                MoveHandle(s->handle, s->ownPosition);
                s->shared = nullptr;
            }
            MemFree(shared);
        }
    }
    if (lastUser && (!HasHandle(stream) || !CloseHandle(stream->handle))) result = -1;
    if (stream->writeLost) result = -1;
    if (stream->previous) stream->previous->next = stream->next;
    if (stream->next) stream->next->previous = stream->previous;
    if (openStreams == stream) openStreams = stream->next;
    MemFree(stream);
    return result;
}

namespace {

int32_t Transfer(void* buffer, int32_t itemSize, int32_t count, FileStream* stream, bool write) {
    if (!HasHandle(stream) || itemSize < 1 || count < 0) return -1;
    // Multiplied in 64 bits, so a product too large is refused here instead of wrapping in the
    // DWORD below.
    if (static_cast<int64_t>(itemSize) * count > INT32_MAX) return -1;
    // The system would not refuse this on a shared handle that was widened for another stream, so
    // the stream's own mode is checked.
    if (!(stream->access & (write ? GENERIC_WRITE : GENERIC_READ))) return -1;
    TakeHandle(stream);
    int32_t before = HandlePosition(stream->handle);
    DWORD bytes = static_cast<DWORD>(itemSize) * static_cast<DWORD>(count);
    DWORD moved = 0;
    BOOL ok = write ? WriteFile(stream->handle, buffer, bytes, &moved, nullptr)
                    : ReadFile(stream->handle, buffer, bytes, &moved, nullptr);
    int32_t after = HandlePosition(stream->handle);
    // Runs before the failure test, so that a failed transfer still leaves the recorded position
    // in step with the handle.
    LeaveHandle(stream);
    if (!ok) return -1;
    // The count comes from how far the handle moved, in whole items: 10 bytes read as items of 4
    // give 2. A read at the end of the file gives 0.
    return (after - before) / itemSize;
}

}  // namespace

int32_t FileRead(void* buffer, int32_t itemSize, int32_t count, FileStream* stream) {
    return Transfer(buffer, itemSize, count, stream, false);
}

int32_t FileWrite(const void* buffer, int32_t itemSize, int32_t count, FileStream* stream) {
    return Transfer(const_cast<void*>(buffer), itemSize, count, stream, true);
}

// The unsigned byte keeps 0xFF apart from failure: it comes back as 255, while -1 means the end or
// an error.
int FileGetChar(FileStream* stream) {
    unsigned char byte = 0;
    return FileRead(&byte, 1, 1, stream) == 1 ? byte : -1;
}

int FilePutChar(int character, FileStream* stream) {
    unsigned char byte = static_cast<unsigned char>(character);
    return FileWrite(&byte, 1, 1, stream) == 1 ? byte : -1;
}

int FileSeek(FileStream* stream, int32_t offset, int origin) {
    if (!HasHandle(stream)) return -1;
    // A relative seek counts from this stream's own position.
    TakeHandle(stream);
    // Origin 1 counts from the current position and 2 from the end; any other value counts from
    // the start.
    DWORD method = origin == 1 ? FILE_CURRENT : origin == 2 ? FILE_END : FILE_BEGIN;
    // INVALID_SET_FILE_POINTER can also be a genuine position, so only the last error tells a
    // failure. It is cleared first, lest an older error be taken for this one.
    SetLastError(ERROR_SUCCESS);
    DWORD result = SetFilePointer(stream->handle, offset, nullptr, method);
    if (result == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) return -1;
    LeaveHandle(stream);
    return 0;
}

// On a shared handle the stream's own position is the answer, since the handle may stand where
// another stream left it.
int32_t FileTell(FileStream* stream) {
    if (!HasHandle(stream)) return -1;
    return stream->shared ? stream->ownPosition : HandlePosition(stream->handle);
}

int FileAtEnd(FileStream* stream) {
    if (!HasHandle(stream)) return -1;
    uint32_t position = static_cast<uint32_t>(FileTell(stream));
    return position >= GetFileSize(stream->handle, nullptr) ? 1 : 0;
}

// Reads one line, keeps its "\n" and drops each "\r", so "ab\r\n" is stored as "ab\n". A longer
// line comes in parts: with size 4, "abcdef\n" gives "abc", "def" and "\n" in three calls. Null
// means the end of the file or an unusable argument.
char* FileGetLine(char* buffer, int size, FileStream* stream) {
    if (!buffer || size < 1 || !HasHandle(stream) || FileAtEnd(stream) == 1) return nullptr;
    int stored = 0;
    while (stored < size - 1) {
        int c = FileGetChar(stream);
        if (c < 0) break;
        if (c == '\r') continue;
        buffer[stored++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[stored] = 0;
    return FileError(stream) == 0 ? buffer : nullptr;
}

// Success gives the last byte written, so "ab" returns 98; an empty text writes nothing and
// returns 0.
int FilePutString(const char* text, FileStream* stream) {
    if (!text || !HasHandle(stream)) return -1;
    int32_t length = StrLen(text);
    if (length == 0) return 0;
    if (FileWrite(text, 1, length, stream) != length) return -1;
    return static_cast<unsigned char>(text[length - 1]);
}

// Only checks the stream: writes go to the system at once, so there is nothing of its own to
// flush. FileCommit is the call that forces data to the disk.
int FileFlush(FileStream* stream) { return HasHandle(stream) && stream->kind == kDiskFileStream ? 0 : -1; }

int FileError(FileStream* stream) {
    GetLastError();
    return HasHandle(stream) && stream->kind == kDiskFileStream ? 0 : -1;
}

// Everything written reaches the disk before a commit reports success: a
// save renames its file over the old one only after that.
int FileCommit(FileStream* stream) {
    // Success is 1 here, not 0, and callers compare with 1.
    if (!HasHandle(stream) || stream->kind != kDiskFileStream) return -1;
    return FlushFileBuffers(stream->handle) ? 1 : -1;
}

// The push-back steps the stream back over the byte it read last, so that
// the next read gives that byte again; an end-of-file mark or a stream at its
// start has nothing to push back.
int dwUngetc(int character, FileStream* stream) {
    if (character < 0 || !HasHandle(stream)) return -1;
    if (FileTell(stream) <= 0 || FileSeek(stream, -1, 1) != 0) return -1;
    // The character is not written or remembered. The next read returns the byte in the file,
    // whatever was passed.
    return character & 0xFF;
}

// Measures by seeking to the end, then returns to the remembered place, so the next read or write
// is not disturbed. An empty file gives 0; a stream without a handle gives -1.
int32_t GetFileStreamSize(FileStream* stream) {
    int32_t remembered = FileTell(stream);
    if (remembered < 0 || FileSeek(stream, 0, 2) != 0) return -1;
    int32_t size = FileTell(stream);
    FileSeek(stream, remembered, 0);
    return size;
}
