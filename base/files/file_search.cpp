/*
 * Searches folders through the system's find calls and turns each entry into a DOS-style record.
 * The record carries the open handle and the attribute mask from FindFirstMatch to each
 * FindNextMatch. The search closes itself when the entries run out; a caller that stops earlier
 * must call EndFindMatch. The existence and folder tests are short searches of this kind, except
 * FileExistsByFind, which asks the system directly.
 */
#include "base/files/file_search.h"

#include "base/files/wide_path.h"
#include "base/text/strings.h"
#include "wince/api/file.h"
#include "wince/api/time.h"

namespace {

constexpr uint32_t kDosAttributes = kFindReadOnly | kFindHidden | kFindSystem | kFindFolder | kFindArchive;

// A zero mask lets through plain files only: 0x21 (read-only, archive) passes, a hidden file or a
// folder does not. With any other mask just the hidden and folder bits are tested, so system files
// pass unasked.
bool Passes(uint32_t attributes, uint32_t mask) {
    if (mask == 0) return (attributes & ~(kFindReadOnly | kFindSystem | kFindArchive)) == 0;
    if ((attributes & kFindHidden) && !(mask & kFindHidden)) return false;
    if ((attributes & kFindFolder) && !(mask & kFindFolder)) return false;
    return true;
}

void FillRecord(const WIN32_FIND_DATAW& data, FindRecord* record) {
    record->size = data.nFileSizeLow;
    record->attributes = data.dwFileAttributes == FILE_ATTRIBUTE_NORMAL ? 0 : data.dwFileAttributes & kDosAttributes;
    SYSTEMTIME time{};
    record->time = 0;
    record->date = 0;
    // The DOS form starts at 1980; earlier or unreadable times leave both fields 0. The values are
    // universal time: 13:45:30 packs to 28079, and 15 March 2024 to 44 << 9 | 3 << 5 | 15 = 22639.
    if (FileTimeToSystemTime(&data.ftLastWriteTime, &time) && time.wYear >= 1980) {
        record->time = static_cast<uint16_t>(time.wHour << 11 | time.wMinute << 5 | time.wSecond / 2);
        record->date = static_cast<uint16_t>((time.wYear - 1980) << 9 | time.wMonth << 5 | time.wDay);
    }
    WideToNarrow(0, data.cFileName, -1, record->name, sizeof record->name);
    StrCopy(record->nameCopy, record->name);
}

// Reports entries from the open search until one passes the mask.
int ReportNextPassing(FindRecord* record, WIN32_FIND_DATAW& data, bool haveEntry) {
    for (;;) {
        if (!haveEntry) {
            EndFindMatch(record);
            return -1;
        }
        FillRecord(data, record);
        if (Passes(record->attributes, record->mask)) return 0;
        haveEntry = FindNextFileW(record->handle, &data) != FALSE;
    }
}

}  // namespace

// The record is cleared without closing a handle it may hold, so a search still open in it must be
// ended first.
int FindFirstMatch(const char* pattern, FindRecord* record, uint32_t mask) {
    *record = FindRecord{};
    record->mask = mask;
    WCHAR wide[kWidePathSize];
    if (!ToWidePath(pattern, wide)) return -1;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(wide, &data);
    if (search == INVALID_HANDLE_VALUE) return -1;
    // Stored before filtering, because ReportNextPassing continues and closes the search through
    // the record.
    record->handle = search;
    if (ReportNextPassing(record, data, true) != 0) return -1;
    // Only a search with wildcards can report more; a plain name's ends here.
    if (!StrFindChar(pattern, '?') && !StrFindChar(pattern, '*')) EndFindMatch(record);
    return 0;
}

int FindNextMatch(FindRecord* record) {
    if (!record->handle) return -1;
    WIN32_FIND_DATAW data;
    return ReportNextPassing(record, data, FindNextFileW(record->handle, &data) != FALSE);
}

void EndFindMatch(FindRecord* record) {
    if (record->handle) FindClose(record->handle);
    record->handle = nullptr;
}

// The mask leaves out the folder bit, so a folder of that name does not count as a file, while a
// hidden file does.
int FileExists(const char* name) {
    FindRecord record;
    int found = FindFirstMatch(name, &record, kFindReadOnly | kFindHidden);
    EndFindMatch(&record);
    return found == 0 ? 1 : 0;
}

// Gives 0 when something is found and -1 when not, and counts folders as well.
int FileExistsByFind(const char* name) {
    WCHAR wide[kWidePathSize];
    if (!ToWidePath(name, wide)) return -1;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(wide, &data);
    if (search == INVALID_HANDLE_VALUE) return -1;
    FindClose(search);
    return 0;
}

int IsFolder(const char* path) {
    if (!path || !*path) return 0;
    if (StrCmp(path, "\\") == 0 || StrCmp(path, ".") == 0 || StrCmp(path, "..") == 0) return 1;
    char name[2 * 261];
    if (StrLen(path) >= static_cast<int>(sizeof name)) return 0;
    StrCopy(name, path);
    int length = StrLen(name);
    if (name[length - 1] == '\\') name[length - 1] = 0;
    FindRecord record;
    int found = FindFirstMatch(name, &record, kFindFolder | kFindHidden);
    EndFindMatch(&record);
    // The mask admits folders but does not demand them, so a plain file can be found here too; the
    // attribute bit decides.
    return found == 0 && (record.attributes & kFindFolder) ? 1 : 0;
}
