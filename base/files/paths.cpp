/*
 * Splits, joins and checks 8-bit paths, and keeps a current folder in a static buffer.
 * SplitPathInto is the base of the other splitting functions, while JoinTwo and AppendLimited
 * build results: the first refuses a result over the limit, the second cuts it.
 * ChangeCurrentFolder normalises a path and stores it only if the folder exists. MakeFullPath and
 * ValidatePath borrow that shared state, moving the current folder for a moment and putting it
 * back before they return, so neither may run while other code relies on it.
 */
#include "base/files/paths.h"

#include "base/files/file_search.h"
#include "base/text/strings.h"
#include "wince/api/file.h"

namespace {

// Tested one by one in ValidateFileNamePart and handed to callers by GetInvalidNameChars, so both
// follow a change here.
const char kInvalidNameChars[] = "?\"/<>*|:";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Copies at most max characters of [begin, end) and terminates.
void CopyPart(char* out, const char* begin, const char* end, int max) {
    // A NULL out means the caller does not want this part.
    if (!out) return;
    int length = static_cast<int>(end - begin);
    if (length > max) length = max;
    for (int i = 0; i < length; ++i) out[i] = begin[i];
    out[length] = 0;
}

// Appends text to out (holding length characters) without passing the path limit.
void AppendLimited(char* out, int& length, const char* text) {
    // Text beyond the limit is dropped silently; length is updated for the next append. NULL text
    // appends nothing.
    for (; text && *text && length < kMaxPathLength; ++text) out[length++] = *text;
    out[length] = 0;
}

bool EndsWithBackslash(const char* text) {
    int length = StrLen(text);
    return length > 0 && text[length - 1] == '\\';
}

// out = head, a backslash when head does not end in one, then tail; 0 above 260.
int JoinTwo(const char* head, char* out, const char* tail) {
    // The length is checked before anything is written, so out is untouched when the result is 0.
    // An empty head still gets the backslash: "" and a.txt give \a.txt. Since out is filled before
    // tail is read, tail must not lie in out.
    int headLength = StrLen(head);
    int tailLength = StrLen(tail);
    int slash = EndsWithBackslash(head) ? 0 : 1;
    if (headLength + slash + tailLength > kMaxPathLength) return 0;
    StrCopy(out, head);
    if (slash) StrCat(out, "\\");
    StrCat(out, tail);
    return 1;
}

// The current folder: absolute, no trailing backslash except for the root.
char currentFolder[kMaxPathLength + 1] = "\\";

}  // namespace

// Cuts the path at the last separator and at the last dot after it. For \docs\a.b.txt the folder
// is \docs\, the name a.b and the extension .txt, and the flags are 8 + 4 + 2 = 14. The folder
// keeps its final separator and the extension its dot. A NULL path is split as an empty one, and
// each part is cut at 255 characters.
int SplitPathInto(const char* path, char* drive, char* folder, char* name, char* extension) {
    if (!path) path = "";
    int flags = 0;
    const char* p = path;
    if (p[0] && p[1] == ':') {
        CopyPart(drive, p, p + 2, kMaxPathPart);
        flags |= kPathHasDrive;
        p += 2;
    } else {
        // Writes an empty drive, so that the caller's buffer is terminated in either case.
        CopyPart(drive, p, p, kMaxPathPart);
    }
    const char* folderEnd = p;
    for (const char* q = p; *q; ++q) {
        // Dots are searched only after this point, so a dot in a folder name does not start an
        // extension.
        if (IsSeparator(*q)) folderEnd = q + 1;
        if (*q == '?' || *q == '*') flags |= kPathHasWildcards;
    }
    CopyPart(folder, p, folderEnd, kMaxPathPart);
    if (folderEnd > p) flags |= kPathHasFolder;
    const char* end = folderEnd + StrLen(folderEnd);
    const char* dot = nullptr;
    for (const char* q = folderEnd; *q; ++q) {
        if (*q == '.') dot = q;
    }
    // Without a dot the name runs to the end and the extension is empty; a name such as .txt is
    // all extension.
    const char* nameEnd = dot ? dot : end;
    CopyPart(name, folderEnd, nameEnd, kMaxPathPart);
    if (nameEnd > folderEnd) flags |= kPathHasName;
    CopyPart(extension, nameEnd, end, kMaxPathPart);
    if (end > nameEnd) flags |= kPathHasExtension;
    return flags;
}

int SplitPath(const char* path, char* drive, char* folder, char* name, char* extension) {
    return SplitPathInto(path, drive, folder, name, extension);
}

// The unnamed drive argument is ignored. A missing backslash after the folder and a missing dot
// before the extension are supplied, so \docs, a and txt give \docs\a.txt; an empty extension adds
// no dot.
void MergePath(char* out, const char*, const char* folder, const char* name, const char* extension) {
    int length = 0;
    out[0] = 0;
    if (folder && *folder) {
        AppendLimited(out, length, folder);
        if (!EndsWithBackslash(out)) AppendLimited(out, length, "\\");
    }
    AppendLimited(out, length, name);
    if (extension && *extension && *extension != '.') AppendLimited(out, length, ".");
    AppendLimited(out, length, extension);
}

// Puts fileName beside the file that path names: \docs\a.txt and b.txt give \docs\b.txt. The
// folder is copied first, so out may be the buffer of path.
int JoinPath(const char* path, char* out, const char* fileName) {
    char folder[kMaxPathLength + 1];
    FolderOfPath(path, folder);
    return JoinTwo(folder, out, fileName);
}

int JoinPathSubfolder(const char* path, char* out, const char* subfolder, const char* fileName) {
    char folder[kMaxPathLength + 1];
    FolderOfPath(path, folder);
    const char* sub = subfolder ? subfolder : "";
    // Guards head, which takes both texts; JoinTwo then checks the full result again.
    if (StrLen(folder) + StrLen(sub) > kMaxPathLength) return 0;
    char head[kMaxPathLength + 1];
    StrCopy(head, folder);
    StrCat(head, sub);
    return JoinTwo(head, out, fileName);
}

int IsPathWithinFolderOf(const char* path, const char* documentPath) {
    if (!path || !documentPath || path[0] != '\\') return 0;
    // A ".." step could lead out of the folder whatever the start says.
    for (const char* at = path; (at = StrFindChar(at, '.')) != nullptr; ++at) {
        // Only two dots that form a whole component count: \docs\..\x is refused, \docs\..x is
        // not.
        const bool starts = at == path || at[-1] == '\\';
        if (starts && at[1] == '.' && (at[2] == 0 || at[2] == '\\')) return 0;
    }
    char folder[kMaxPathLength + 1];
    FolderOfPath(documentPath, folder);
    const int length = StrLen(folder);
    // The document's path must be absolute as well, otherwise there is no folder to compare with.
    if (length == 0 || folder[0] != '\\') return 0;
    if (StrCmpNoCaseN(path, folder, static_cast<size_t>(length)) != 0) return 0;
    // "\\docs" holds "\\docs\\a.png", not "\\docs2\\a.png".
    return folder[length - 1] == '\\' || path[length] == '\\' ? 1 : 0;
}

int JoinFolderAndName(const char* folder, char* out, const char* fileName) {
    return JoinTwo(folder ? folder : "", out, fileName);
}

// The parts are copied out before out is written, so path and out may be the same buffer. The
// drive does not reach the result, because MergePath ignores it.
void ReplaceExtension(const char* path, char* out, const char* extension) {
    char drive[kMaxPathLength + 1], folder[kMaxPathLength + 1], name[kMaxPathLength + 1];
    SplitPathInto(path, drive, folder, name, nullptr);
    MergePath(out, drive, folder, name, extension);
}

void FileNameOfPath(const char* path, char* out) {
    char name[kMaxPathLength + 1], extension[kMaxPathLength + 1];
    SplitPathInto(path, nullptr, nullptr, name, extension);
    int length = 0;
    out[0] = 0;
    AppendLimited(out, length, name);
    AppendLimited(out, length, extension);
}

void ExtensionOfPath(const char* path, char* out) { SplitPathInto(path, nullptr, nullptr, nullptr, out); }

void FolderOfPath(const char* path, char* out) {
    char drive[kMaxPathLength + 1], folder[kMaxPathLength + 1];
    SplitPathInto(path, drive, folder, nullptr, nullptr);
    int length = 0;
    out[0] = 0;
    AppendLimited(out, length, drive);
    AppendLimited(out, length, folder);
}

// Returns 0 only for NULL or empty text, and 1 even when nothing had to change. Adding needs room
// for one more character. Removing turns the root into an empty text, which MakeFullPath relies on
// to avoid a double backslash.
int SetTrailingBackslash(char* text, int add) {
    if (!text || !*text) return 0;
    int length = StrLen(text);
    if (add) {
        if (text[length - 1] != '\\' && length < kMaxPathLength) {
            text[length] = '\\';
            text[length + 1] = 0;
        }
    } else if (text[length - 1] == '\\') {
        text[length - 1] = 0;
    }
    return 1;
}

int GetCurrentDrive() { return 0; }
void SetCurrentDrive(int) {}
int HasDriveLetters() { return 0; }

const char* CurrentFolderPath() { return currentFolder; }

char* GetCurrentFolder(char* buffer, int size) {
    if (!buffer || size < 1) return buffer;
    char folder[kMaxPathLength + 1];
    StrCopy(folder, currentFolder);
    // Each component after the first takes the letter case the file system gives it.
    int length = StrLen(folder);
    // Starts behind the leading backslash.
    int start = 1;
    for (int first = 1; start < length; first = 0) {
        int end = start;
        while (end < length && folder[end] != '\\') ++end;
        if (!first) {
            // The text is ended after this component for the search, then the character is put
            // back. In \docs\notes\old the second round looks up \docs\notes.
            char saved = folder[end];
            folder[end] = 0;
            FindRecord record;
            if (FindFirstMatch(folder, &record, 0x10) == 0) {
                int nameLength = StrLen(record.name);
                // The name is overwritten in place, so one of another length is left as it was.
                if (nameLength == end - start) {
                    for (int i = 0; i < nameLength; ++i) folder[start + i] = record.name[i];
                }
            }
            EndFindMatch(&record);
            folder[end] = saved;
        }
        start = end + 1;
    }
    if (length > 3 && folder[length - 1] == '\\') folder[length - 1] = 0;
    StrCopyN(buffer, folder, static_cast<size_t>(size - 1));
    buffer[size - 1] = 0;
    return buffer;
}

int GetDriveFolder(char* buffer, int size) {
    if (!buffer || size < 1) return 0;
    GetCurrentFolder(buffer, size);
    return 1;
}

// Returns 0 on success and -1 on failure, and an empty path succeeds without a change. The stored
// folder is replaced only after the last check, so a failure leaves it as it was. From \docs\notes
// the path ..\b leads to \docs\b.
int ChangeCurrentFolder(const char* path) {
    if (!path) return -1;
    if (!*path) return 0;
    char joined[2 * kMaxPathLength + 4];
    if (StrLen(path) > kMaxPathLength) return -1;
    if (IsSeparator(path[0])) {
        StrCopy(joined, path);
    } else {
        const char* current = currentFolder;
        StrCopy(joined, StrLen(current) < 2 ? "\\" : current);
        if (!EndsWithBackslash(joined)) StrCat(joined, "\\");
        StrCat(joined, path);
    }
    // Normalise: "." is dropped, ".." removes the component before it (never above the root).
    char result[sizeof joined];
    int length = 0;
    const char* p = joined;
    while (*p) {
        while (IsSeparator(*p)) ++p;
        const char* begin = p;
        while (*p && !IsSeparator(*p)) ++p;
        int componentLength = static_cast<int>(p - begin);
        if (componentLength == 0 || (componentLength == 1 && begin[0] == '.')) continue;
        if (componentLength == 2 && begin[0] == '.' && begin[1] == '.') {
            while (length > 0 && result[length - 1] != '\\') --length;
            // The loop above stopped behind the component's backslash; this removes the backslash
            // too. At the root length is already 0.
            if (length > 0) --length;
            continue;
        }
        result[length++] = '\\';
        for (int i = 0; i < componentLength; ++i) result[length++] = begin[i];
    }
    // Everything was dropped, so the root is written as a single backslash.
    if (length == 0) result[length++] = '\\';
    result[length] = 0;
    // Checked after normalising, so a long joined path passes if its .. steps shorten it enough.
    if (length > kMaxPathLength) return -1;
    WCHAR wide[kMaxPathLength + 1];
    if (NarrowToWide(0, result, -1, wide, kMaxPathLength + 1) == 0) return -1;
    DWORD attributes = GetFileAttributesW(wide);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return -1;
    StrCopy(currentFolder, result);
    return 0;
}

int TryChangeCurrentFolder(const char* path) { return path && (!*path || ChangeCurrentFolder(path) == 0) ? 1 : 0; }

void MakeAbsolutePath(const char* path, char* out) {
    out[0] = 0;
    if (!path) return;
    // A path cut at the limit would name another file: it is refused whole.
    if (path[0] == '\\') {
        if (StrLen(path) <= kMaxPathLength) StrCopy(out, path);
        return;
    }
    // A relative name is joined to the current folder: \docs and a.txt give \docs\a.txt.
    if (!JoinTwo(currentFolder, out, path)) out[0] = 0;
}

// Resolves the folder by changing into it and reading it back, then returns to the remembered one.
// The result is that of the return: 0 when the earlier folder was restored.
int32_t MakeFullPath(char* out, const char* path) {
    char remembered[kMaxPathLength + 1];
    if (!GetDriveFolder(remembered, sizeof remembered)) return -1;
    char drive[kMaxPathLength + 1], folder[kMaxPathLength + 1], name[kMaxPathLength + 1], extension[kMaxPathLength + 1];
    SplitPathInto(path, drive, folder, name, extension);
    int folderLength = StrLen(folder);
    // The root keeps its backslash; an empty folder would skip the change below.
    if (folderLength > 1 && folder[folderLength - 1] == '\\') folder[folderLength - 1] = 0;
    if (folder[0]) ChangeCurrentFolder(folder);
    char current[kMaxPathLength + 1];
    GetCurrentFolder(current, sizeof current);
    // At the root this leaves an empty text, so the backslash appended below is the only one.
    SetTrailingBackslash(current, 0);
    int length = 0;
    out[0] = 0;
    AppendLimited(out, length, current);
    AppendLimited(out, length, "\\");
    AppendLimited(out, length, name);
    AppendLimited(out, length, extension);
    return ChangeCurrentFolder(remembered);
}

int ValidateFileNamePart(const char* path) {
    if (!path) return kPathEmpty;
    int end = StrLen(path);
    while (end > 0 && (path[end - 1] == ' ' || path[end - 1] == '\t')) --end;
    if (end == 0) return kPathEmpty;
    int count = 0;
    for (int i = end - 1; i >= 0 && path[i] != '\\' && path[i] != ':'; --i) {
        // Unsigned, so that bytes above 0x7F do not turn negative and pass for control characters.
        unsigned char c = static_cast<unsigned char>(path[i]);
        if (c < 0x20 || c == 0x7F) return kPathBadName;
        ++count;
    }
    if (count == 0) return kPathBadName;
    if (count > kMaxFileNameLength) return kPathNameTooLong;
    char trimmed[kMaxPathLength + 1];
    if (end > kMaxPathLength) end = kMaxPathLength;
    StrCopyN(trimmed, path, static_cast<size_t>(end));
    trimmed[end] = 0;
    char name[kMaxPathLength + 1], extension[kMaxPathLength + 1];
    SplitPathInto(trimmed, nullptr, nullptr, name, extension);
    for (const char* c = kInvalidNameChars; *c; ++c) {
        if (StrFindChar(name, *c) || StrFindChar(extension, *c)) return kPathBadName;
    }
    return kPathValid;
}

int IsValidFileName(const char* name) {
    // Accepts a bare name only: a drive or a folder before it is refused, even where the last part
    // would be valid.
    if (!name || (name[0] && name[1] == ':') || StrFindChar(name, '\\') || StrFindChar(name, ':')) {
        return 0;
    }
    return ValidateFileNamePart(name) == kPathValid ? 1 : 0;
}

// Checks the drive, then the folder, then the name, and reports the first failure. The folder is
// tested by really changing into it. An empty or NULL path is valid here, unlike in
// ValidateFileNamePart.
int ValidatePath(const char* path) {
    char remembered[kMaxPathLength + 1];
    StrCopy(remembered, currentFolder);
    char drive[kMaxPathLength + 1], folder[kMaxPathLength + 1];
    int flags = SplitPathInto(path, drive, folder, nullptr, nullptr);
    int result = kPathValid;
    if (drive[0]) {
        char lower[3] = {drive[0], drive[1], 0};
        if (lower[0] >= 'A' && lower[0] <= 'Z') lower[0] = static_cast<char>(lower[0] + 32);
        // The drive a: passes in either letter case, as does a path without a drive; other drives
        // fail.
        if (StrCmp(lower, "a:") != 0) result = kPathDriveNotAvailable;
    }
    if (result == kPathValid && folder[0]) {
        int length = StrLen(folder);
        // Drops the final separator, but leaves a lone one so that the root can be tested.
        if (length > 1) folder[length - 1] = 0;
        if (ChangeCurrentFolder(folder) != 0) result = kPathFolderNotFound;
    }
    // A search pattern skips the name check, which would reject its ? or *.
    if (result == kPathValid && (flags & (kPathHasName | kPathHasExtension)) && !(flags & kPathHasWildcards)) {
        result = ValidateFileNamePart(path);
    }
    // Copied back directly, on success and failure alike, without asking the file system again.
    StrCopy(currentFolder, remembered);
    return result;
}

// The first argument is ignored, and NULL outputs are skipped. characters needs 9 bytes: 8
// characters and the terminator.
void GetInvalidNameChars(int, char* characters, int* maximumLength, int* maximumExtensionLength,
                         int* extensionSeparator) {
    if (characters) StrCopy(characters, kInvalidNameChars);
    if (maximumLength) *maximumLength = kMaxPathPart;
    if (maximumExtensionLength) *maximumExtensionLength = 0;
    if (extensionSeparator) *extensionSeparator = 0;
}
