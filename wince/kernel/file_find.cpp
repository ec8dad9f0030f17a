// FindFirstFileW, FindNextFileW, FindClose: a folder's entries whose names
// match a pattern with '*' and '?', compared without regard to letter case.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "wince/api/codepage.h"
#include "wince/api/error.h"
#include "wince/api/file.h"
#include "wince/kernel/device_path.h"
#include "wince/kernel/file_attributes.h"
#include "wince/kernel/host_file_time.h"
#include "wince/kernel/kernel_object.h"
#include "wince/kernel/open_file.h"
#include "wince/kernel/utf8.h"

namespace {

// The name is what the caller sees and what patterns are matched against. For a named device
// folder it differs from the last component of hostPath, which may lie elsewhere on the host.
struct FoundEntry {
    std::u16string name;
    std::string hostPath;
};

// A snapshot of the matching names, taken by FindFirstFileW. next indexes the first entry not yet
// tried, so entries before it are never handed out again.
class Search : public wince::KernelObject {
public:
    Search() : KernelObject(wince::KernelKind::Search) {}
    std::vector<FoundEntry> entries;
    size_t next = 0;
};

// Walks both strings together and recurses at a star, trying the rest of the pattern at each later
// place in the name. "a*c" on "abc": after the star "c" is tried at "bc", fails, then matches at
// "c".
bool MatchFrom(const char16_t* pattern, const char16_t* name) {
    for (;;) {
        if (*pattern == 0) return *name == 0;
        if (*pattern == u'*') {
            while (*pattern == u'*') ++pattern;
            // A star at the end also matches nothing at all, a case the loop below does not try
            // because it stops before the terminator.
            if (*pattern == 0) return true;
            for (const char16_t* rest = name; *rest; ++rest) {
                if (MatchFrom(pattern, rest)) return true;
            }
            return false;
        }
        // The pattern still wants a character here, so a '?' does not match the end of the name.
        if (*name == 0) return false;
        if (*pattern != u'?' && WideCharToLower(*pattern) != WideCharToLower(*name)) return false;
        ++pattern;
        ++name;
    }
}

// As the device matches: "name.*" also finds a name without extension, so "*.*" finds all.
bool MatchesPattern(const std::u16string& pattern, const std::u16string& name) {
    if (MatchFrom(pattern.c_str(), name.c_str())) return true;
    // "read*.*" on "README" fails above for want of a dot; the stem "read*" then matches, as the
    // name has no dot.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, u".*") == 0) {
        std::u16string stem = pattern.substr(0, pattern.size() - 2);
        return name.find(u'.') == std::u16string::npos && MatchFrom(stem.c_str(), name.c_str());
    }
    return false;
}

bool HasWildcards(const std::u16string& text) { return text.find_first_of(u"*?") != std::u16string::npos; }

// Returns false before touching data when the entry has gone since it was listed or is a link
// without a target; callers then skip to the next entry.
bool FillFindData(const FoundEntry& entry, LPWIN32_FIND_DATAW data) {
    struct stat st;
    if (stat(entry.hostPath.c_str(), &st) != 0) return false;
    wince::HostFileTimes times;
    if (!wince::ReadHostFileTimes(-1, entry.hostPath, times)) return false;
    memset(data, 0, sizeof *data);
    data->dwFileAttributes = wince::DeviceAttributes(st, entry.name);
    data->ftCreationTime = times.creation;
    data->ftLastAccessTime = times.lastAccess;
    data->ftLastWriteTime = times.lastWrite;
    if (S_ISREG(st.st_mode)) {
        // A size of 0x100000005 is stored as high 1 and low 5. Folders keep the zero size left by
        // memset.
        data->nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
        data->nFileSizeLow = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) & 0xFFFFFFFFu);
    }
    data->dwOID = static_cast<DWORD>(st.st_ino);
    // Longer names are cut so that the terminator still fits in cFileName.
    size_t length = std::min<size_t>(entry.name.size(), MAX_PATH - 1);
    std::copy_n(entry.name.begin(), length, data->cFileName);
    data->cFileName[length] = 0;
    return true;
}

void ListFolder(const wince::HostPath& folder, const std::u16string& pattern, std::vector<FoundEntry>& out) {
    DIR* dir = opendir(folder.path.c_str());
    if (!dir) return;
    // The root's own slash is dropped, or its entries would be spelled "//name".
    std::string prefix = folder.path == "/" ? std::string() : folder.path;
    while (dirent* entry = readdir(dir)) {
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
        std::u16string name = wince::Utf8ToUtf16(entry->d_name);
        if (MatchesPattern(pattern, name)) out.push_back({name, prefix + "/" + entry->d_name});
    }
    closedir(dir);
    if (!folder.isRoot) return;
    // The named device folders appear in the root in place of any host entry of that name.
    for (const char16_t* const* named = wince::NamedDeviceFolders(); *named; ++named) {
        std::u16string name(*named);
        // Host entries of that name go first, whatever their letter case, so the root never lists
        // a named folder twice.
        out.erase(std::remove_if(out.begin(), out.end(),
                                 [&](const FoundEntry& e) { return wince::EqualNoCase(e.name, name); }),
                  out.end());
        wince::HostPath host = wince::MapDevicePath((u"\\" + name).c_str());
        if (host.exists && MatchesPattern(pattern, name)) out.push_back({name, host.path});
    }
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data) {
    if (!pattern || !*pattern || !data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Sizes and times are read from the host file, so bytes still pending in open files have to go
    // out first.
    wince::FlushAllFiles();
    std::u16string text(pattern);
    // A name without wildcards: one mapping finds it, and its folder with it.
    const bool named = !HasWildcards(text) && text.back() != u'\\' && text.back() != u'/';
    wince::HostPath exact = named ? wince::MapDevicePath(pattern) : wince::HostPath();
    if (exact.exists && !exact.isRoot) {
        // The single entry counts as already handed out (next is 1), so the following
        // FindNextFileW ends with ERROR_NO_MORE_FILES.
        auto search = std::make_unique<Search>();
        search->entries.push_back({exact.name, exact.path});
        search->next = 1;
        if (FillFindData(search->entries[0], data)) {
            SetLastError(ERROR_SUCCESS);
            return wince::AddKernelObject(std::move(search));
        }
    }
    // "\Temp\*.txt" splits into "\Temp\" and "*.txt"; a bare "*.txt" is searched in the root.
    // Wildcards therefore work in the last component, while the folder part is mapped as a plain
    // path.
    size_t cut = text.find_last_of(u"\\/");
    std::u16string folderText = cut == std::u16string::npos ? std::u16string(u"\\") : text.substr(0, cut + 1);
    std::u16string namePattern = cut == std::u16string::npos ? text : text.substr(cut + 1);
    wince::HostPath folder = wince::MapDevicePath(folderText.c_str());
    struct stat st;
    if (!folder.valid || !folder.exists || stat(folder.path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<Search>();
    if (namePattern.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // A plain name that reaches this point was not found by the mapping above; the list stays
    // empty and the search ends with ERROR_FILE_NOT_FOUND.
    if (HasWildcards(namePattern)) {
        ListFolder(folder, namePattern, search->entries);
        // readdir promises no order. Names are compared by code unit, so "B" comes before "a".
        std::sort(search->entries.begin(), search->entries.end(),
                  [](const FoundEntry& a, const FoundEntry& b) { return a.name < b.name; });
    }
    // next moves on before the result is known, so an entry that has vanished is passed over and
    // not tried again.
    while (search->next < search->entries.size()) {
        if (FillFindData(search->entries[search->next++], data)) {
            SetLastError(ERROR_SUCCESS);
            return wince::AddKernelObject(std::move(search));
        }
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
}

// Continues through the snapshot; files created after FindFirstFileW do not appear. At the end
// data keeps its former contents.
BOOL FindNextFileW(HANDLE handle, LPWIN32_FIND_DATAW data) {
    auto* search = static_cast<Search*>(wince::FindKernelObject(handle, wince::KernelKind::Search));
    if (!search) return FALSE;
    while (search->next < search->entries.size()) {
        if (FillFindData(search->entries[search->next++], data)) return TRUE;
    }
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
}

BOOL FindClose(HANDLE handle) { return wince::CloseKernelObject(handle, wince::KernelKind::Search) ? TRUE : FALSE; }
