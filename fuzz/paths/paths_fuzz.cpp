// Paths from outside (file names in documents, settings, command lines):
// splitting, joining and checking never write past the 261-byte buffers the
// callers hold, whatever the length of what they are given.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/files/paths.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// A buffer of exactly the promised size, on the heap so that a write past it
// is caught.
struct PathBuffer {
    std::vector<char> bytes = std::vector<char>(kMaxPathLength + 1, '\x7f');
    char* get() { return bytes.data(); }
    size_t length() const { return strnlen(bytes.data(), bytes.size()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    const std::string name = in.text(300);
    const std::string path = in.rest();
    const char* p = path.c_str();
    const char* n = name.c_str();

    PathBuffer drive, folder, file, extension, out;
    SplitPathInto(p, drive.get(), folder.get(), file.get(), extension.get());
    for (PathBuffer* b : {&drive, &folder, &file, &extension}) FUZZ_CHECK(b->length() <= kMaxPathLength);
    MergePath(out.get(), drive.get(), folder.get(), file.get(), extension.get());
    FUZZ_CHECK(out.length() <= kMaxPathLength);

    if (JoinPath(p, out.get(), n)) FUZZ_CHECK(out.length() <= kMaxPathLength);
    if (JoinPathSubfolder(p, out.get(), n, n)) FUZZ_CHECK(out.length() <= kMaxPathLength);
    if (JoinFolderAndName(p, out.get(), n)) FUZZ_CHECK(out.length() <= kMaxPathLength);
    ReplaceExtension(p, out.get(), n);
    FUZZ_CHECK(out.length() <= kMaxPathLength);
    FileNameOfPath(p, out.get());
    ExtensionOfPath(p, out.get());
    FolderOfPath(p, out.get());
    MakeAbsolutePath(p, out.get());
    FUZZ_CHECK(out.length() <= kMaxPathLength);
    MakeFullPath(out.get(), p);
    FUZZ_CHECK(out.length() <= kMaxPathLength);

    ValidateFileNamePart(p);
    IsValidFileName(p);
    ValidatePath(p);

    // The trailing backslash is added only when it fits.
    PathBuffer edited;
    std::strncpy(edited.get(), p, kMaxPathLength);
    edited.get()[kMaxPathLength] = 0;
    SetTrailingBackslash(edited.get(), in.byte() & 1);
    FUZZ_CHECK(edited.length() <= kMaxPathLength);
    return 0;
}
