#include "base/settings/profile_session.h"

#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/files/little_endian.h"

namespace {

// 67 characters, zero-padded to 80 in the header.
const char kNotice[] = "Quillwerk settings store: sections and keys kept by the program.\r\n\x1a";
constexpr uint32_t kNoticeLength = 67;
constexpr uint32_t kSectionSlots = 32;
constexpr uint32_t kSlotSize = 44;

char profilePath[MAX_PATH + 1];
bool profileBusy;

// The working copy beside the file: its path with '~' appended.
bool WorkingCopyPath(const char* path, char* out) {
    const size_t n = std::strlen(path);
    if (n + 1 > MAX_PATH) return false;
    std::memcpy(out, path, n);
    out[n] = '~';
    out[n + 1] = '\0';
    return true;
}

// KDV.cfg -> KDV.cf0.
void TemplatePath(const char* path, char* out) {
    std::strcpy(out, path);
    const size_t n = std::strlen(out);
    if (n > 0) out[n - 1] = '0';
}

bool WriteFreshStore(FileStream* to) {
    uint8_t header[kProfileHeaderSize] = {};
    std::memcpy(header, kNotice, kNoticeLength);
    PutU16LE(header + 80, 0x001A);
    std::memcpy(header + 82, "jklm", 4);
    PutU16LE(header + 86, 0x0100);
    PutU16LE(header + 88, 0);
    PutU32LE(header + 90, kProfileHeaderSize);
    PutU32LE(header + 94, 0);
    if (FileWrite(header, 1, kProfileHeaderSize, to) != static_cast<int32_t>(kProfileHeaderSize)) return false;
    const uint8_t slots[kSlotSize * kSectionSlots] = {};
    return FileWrite(slots, 1, sizeof slots, to) == static_cast<int32_t>(sizeof slots);
}

// Makes the missing file from its template, or as an empty store, beside it
// first so that an interrupted creation leaves no half-made file.
bool CreateStoreFile() {
    char copy[MAX_PATH + 2], templ[MAX_PATH + 1];
    if (!WorkingCopyPath(profilePath, copy)) return false;
    TemplatePath(profilePath, templ);
    bool ok;
    if (FileStream* in = OpenStream(templ, "rb")) {
        FileClose(in);
        ok = CopyFileData(templ, copy, 0) == 1;
    } else {
        FileStream* out = OpenStream(copy, "wb");
        ok = out && WriteFreshStore(out);
        if (out) ok = FileClose(out) == 0 && ok;
    }
    ok = ok && ReplaceFileByRename(copy, profilePath) == 1;
    if (!ok) DeleteFileByName(copy);
    return ok;
}

// The section table must lie whole behind the header and inside the file, so
// that slot writes of a damaged file cannot land in the header or beyond.
bool HeaderIsValid(const uint8_t* header, uint32_t fileSize) {
    const uint32_t table = GetU32LE(header + 90);
    return std::memcmp(header + 82, "jklm", 4) == 0 && GetU16LE(header + 86) == 0x0100 &&
           GetU16LE(header + 88) <= kSectionSlots && table >= kProfileHeaderSize && table <= fileSize &&
           fileSize - table >= kSlotSize * kSectionSlots;
}

FileStream* OpenOrCreate() {
    FileStream* stream = OpenStream(profilePath, "rb");
    // Only a missing file is made anew; one that is there but cannot be
    // opened keeps the user's settings.
    if (!stream && FileExistsByFind(profilePath) != 0 && CreateStoreFile()) stream = OpenStream(profilePath, "rb");
    return stream;
}

}  // namespace

char* ProfilePath() { return profilePath; }

bool BeginProfileCall(ProfileSession& session, bool writing) {
    if (profileBusy) return false;
    session = ProfileSession{};
    session.writing = writing;
    if (writing) {
        // Work on a copy; EndProfileCall puts it in place of the file.
        char copy[MAX_PATH + 2];
        FileStream* file = OpenOrCreate();
        if (!file) return false;
        FileClose(file);
        if (!WorkingCopyPath(profilePath, copy)) return false;
        FileStream* work = CopyFileData(profilePath, copy, 0) == 1 ? OpenStream(copy, "rb+") : nullptr;
        if (!work) {
            DeleteFileByName(copy);
            return false;
        }
        session.stream = work;
    } else {
        session.stream = OpenOrCreate();
        if (!session.stream) return false;
    }
    const int32_t size = GetFileStreamSize(session.stream);
    session.fileSize = size > 0 ? static_cast<uint32_t>(size) : 0;
    if (!ProfileRead(session, 0, session.header, kProfileHeaderSize) ||
        !HeaderIsValid(session.header, session.fileSize)) {
        session.changed = false;
        session.failed = true;
        EndProfileCall(session);
        return false;
    }
    profileBusy = true;
    return true;
}

bool EndProfileCall(ProfileSession& session) {
    profileBusy = false;
    if (!session.stream) return false;
    if (session.writing && session.changed && !session.failed) {
        ProfileWrite(session, 0, session.header, kProfileHeaderSize);
    }
    const bool closed = FileClose(session.stream) == 0;
    session.stream = nullptr;
    if (!session.writing) return !session.failed;
    char copy[MAX_PATH + 2];
    WorkingCopyPath(profilePath, copy);
    if (session.changed && !session.failed && closed && ReplaceFileByRename(copy, profilePath) == 1) return true;
    DeleteFileByName(copy);
    return !session.changed && !session.failed;
}

bool ProfileRead(ProfileSession& session, uint32_t offset, void* buffer, uint32_t size) {
    if (session.failed) return false;
    if (FileSeek(session.stream, static_cast<int32_t>(offset), 0) != 0 ||
        FileRead(buffer, 1, static_cast<int32_t>(size), session.stream) != static_cast<int32_t>(size)) {
        return false;
    }
    return true;
}

bool ProfileWrite(ProfileSession& session, uint32_t offset, const void* buffer, uint32_t size) {
    if (session.failed) return false;
    session.changed = true;
    if (FileSeek(session.stream, static_cast<int32_t>(offset), 0) != 0 ||
        FileWrite(buffer, 1, static_cast<int32_t>(size), session.stream) != static_cast<int32_t>(size)) {
        session.failed = true;
        return false;
    }
    return true;
}
