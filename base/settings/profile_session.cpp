#include "base/settings/profile_session.h"

#include <cstdint>
#include <cstring>

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/file_status.h"
#include "base/files/file_stream.h"
#include "base/files/little_endian.h"
#include "base/memory/allocator.h"

namespace {

// 67 characters, zero-padded to 80 in the header.
const char kNotice[] = "Quillwerk settings store: sections and keys kept by the program.\r\n\x1a";
constexpr uint32_t kNoticeLength = 67;
constexpr uint32_t kSectionSlots = 32;
constexpr uint32_t kSlotSize = 44;

char profilePath[MAX_PATH + 1];
char templatePath[MAX_PATH + 1];
bool profileBusy;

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
    char copy[MAX_PATH + 2];
    if (!MakeSaveTempFile(profilePath, profilePath, copy)) return false;
    bool ok;
    if (FileStream* in = templatePath[0] ? OpenStream(templatePath, "rb") : nullptr) {
        FileClose(in);
        ok = CopyFileData(templatePath, copy, 0) == 1;
    } else {
        FileStream* out = OpenStream(copy, "wb");
        ok = out && WriteFreshStore(out) && FileCommit(out) == 1;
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

// A file written this recently may be written again within the same tick of
// the file clock, which its stamp would not show: such an image is read again
// by the next call.
constexpr uint64_t kSettleTicks = 100 * 10000;  // 100 ms

// The settings file as last read or saved.
struct StoreImage {
    char path[MAX_PATH + 1];  // the file it holds; empty while there is none
    uint8_t* data;
    uint32_t size;
    FileStamp stamp;
    bool trusted;  // the stamp tells whether the file changed since
};

StoreImage image;
int batchDepth;
bool batchChanged;  // the image holds changes of the batch not yet saved
bool batchFailed;

void DropImage() {
    MemFree(image.data);
    image = StoreImage{};
}

bool SameStamp(const FileStamp& a, const FileStamp& b) {
    return a.writeTime == b.writeTime && a.size == b.size && a.id == b.id && a.attributes == b.attributes;
}

bool IsSettled(const FileStamp& stamp) { return FileClockNow() > stamp.writeTime + kSettleTicks; }

// Takes the file's stamp after reading or saving it; a file that changed
// meanwhile or too recently leaves the image to be read again.
void TakeStamp(const FileStamp* before) {
    FileStamp after;
    image.trusted = GetFileStamp(image.path, &after) == 1 && (!before || SameStamp(*before, after)) && IsSettled(after);
    image.stamp = after;
}

bool LoadImage() {
    DropImage();
    FileStamp before;
    const bool stamped = GetFileStamp(profilePath, &before) == 1;
    FileStream* stream = OpenOrCreate();
    if (!stream) return false;
    const int32_t size = GetFileStreamSize(stream);
    uint8_t* data = size > 0 ? static_cast<uint8_t*>(MemAllocUncleared(static_cast<uint32_t>(size))) : nullptr;
    const bool read = data && FileRead(data, 1, size, stream) == size;
    FileClose(stream);
    if (!read) {
        MemFree(data);
        return false;
    }
    std::strcpy(image.path, profilePath);
    image.data = data;
    image.size = static_cast<uint32_t>(size);
    TakeStamp(stamped ? &before : nullptr);
    if (!stamped) image.trusted = false;
    return true;
}

bool ImageIsCurrent() {
    if (!image.data || std::strcmp(image.path, profilePath) != 0 || !image.trusted) return false;
    FileStamp now;
    return GetFileStamp(profilePath, &now) == 1 && SameStamp(now, image.stamp);
}

// Writes the image to the copy beside the file and puts it in the file's
// place. When that fails the file keeps what it held, and the image goes so
// that the next call reads the file again.
bool SaveImage() {
    char copy[MAX_PATH + 2];
    bool made = MakeSaveTempFile(image.path, image.path, copy) == 1;
    FileStream* out = made ? OpenStream(copy, "wb") : nullptr;
    bool ok =
        out && FileWrite(image.data, 1, static_cast<int32_t>(image.size), out) == static_cast<int32_t>(image.size);
    // On the disk before it takes the file's place.
    ok = ok && FileCommit(out) == 1;
    if (out) ok = FileClose(out) == 0 && ok;
    ok = ok && ReplaceFileByRename(copy, image.path) == 1;
    if (!ok) {
        if (made) DeleteFileByName(copy);
        DropImage();
        return false;
    }
    TakeStamp(nullptr);
    return true;
}

// Changes of a batch made to another file are saved before the calls turn
// to the current one.
void SaveBatchOfOtherFile() {
    if (!batchChanged || std::strcmp(image.path, profilePath) == 0) return;
    if (!SaveImage()) batchFailed = true;
    batchChanged = false;
}

}  // namespace

char* ProfilePath() { return profilePath; }

char* ProfileTemplatePath() { return templatePath; }

bool BeginProfileCall(ProfileSession& session, bool writing) {
    // Before the settings file is named there is nothing to read, and nowhere to make one.
    if (profileBusy || profilePath[0] == '\0') return false;
    session = ProfileSession{};
    session.writing = writing;
    SaveBatchOfOtherFile();
    // Unsaved changes of a batch are the newest state of the file.
    if (!batchChanged && !ImageIsCurrent() && !LoadImage()) return false;
    session.fileSize = image.size;
    if (image.size < kProfileHeaderSize) return false;
    std::memcpy(session.header, image.data, kProfileHeaderSize);
    if (!HeaderIsValid(session.header, session.fileSize)) return false;
    session.open = true;
    profileBusy = true;
    return true;
}

bool EndProfileCall(ProfileSession& session) {
    if (!session.open) return false;
    profileBusy = false;
    session.open = false;
    if (!session.writing) return !session.failed;
    if (session.failed) {
        // The image may hold part of the change: the file is read again, and
        // the batch's earlier changes are lost with it.
        DropImage();
        if (batchChanged) batchFailed = true;
        batchChanged = false;
        return false;
    }
    if (!session.changed) return true;
    std::memcpy(image.data, session.header, kProfileHeaderSize);
    if (batchDepth > 0) {
        batchChanged = true;
        return true;
    }
    return SaveImage();
}

bool ProfileRead(ProfileSession& session, uint32_t offset, void* buffer, uint32_t size) {
    if (session.failed || offset > image.size || size > image.size - offset) return false;
    std::memcpy(buffer, image.data + offset, size);
    return true;
}

bool ProfileWrite(ProfileSession& session, uint32_t offset, const void* buffer, uint32_t size) {
    if (session.failed) return false;
    session.changed = true;
    if (offset > UINT32_MAX - size) {
        session.failed = true;
        return false;
    }
    const uint32_t end = offset + size;
    if (end > image.size) {
        // The file grows; bytes between its old end and the write are zero.
        auto* grown = static_cast<uint8_t*>(MemRealloc(image.data, end));
        if (!grown) {
            session.failed = true;
            return false;
        }
        std::memset(grown + image.size, 0, end - image.size);
        image.data = grown;
        image.size = end;
    }
    std::memcpy(image.data + offset, buffer, size);
    return true;
}

void BeginProfileBatch() {
    if (batchDepth++ == 0) batchFailed = false;
}

int EndProfileBatch() {
    if (batchDepth == 0 || --batchDepth > 0) return 1;
    bool ok = !batchFailed;
    if (batchChanged) ok = SaveImage() && ok;
    batchChanged = batchFailed = false;
    return ok ? 1 : 0;
}
