/*
 * Fills the document manager's list from the files a pattern finds, and sorts it.
 * ScanDocumentFolder goes through one folder, or a whole tree, and hands each file to
 * ReadDocumentSummary, which reads the summary chunk, applies the filters and inserts the entry at
 * its sorted place. The entries live in the state's pool, while the array of pointers to them is a
 * separate allocation that grows. TheDocumentManagerState makes that pool and so comes before any
 * scan. Scanning adds to what is listed, so a fresh list needs ClearDocumentList first.
 */
#include "docfile/document_list.h"

#include <cstring>
#include <initializer_list>

#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "docfile/native_format.h"
#include "platform/windows/busy_state.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/status_text.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kSummarySize = 556;
constexpr uint16_t kPoolTag = 0x444D;  // "DM"
constexpr uint32_t kFileMask = kFindReadOnly | kFindHidden | kFindSystem | kFindArchive;
constexpr char kNoSummary[] = "-";

DocumentManagerState* state;

void CopyText(char* target, int size, const char* source) {
    StrCopyN(target, source, static_cast<size_t>(size - 1));
    target[size - 1] = 0;
}

// Case-insensitive, with the backslash before every other character.
int OrderKey(int c) { return c == 0 ? 0 : c == '\\' ? 1 : CharToUpper(c & 0xFF) + 2; }

// The end of a text counts lowest, then the backslash. After "C:\A\" comes "C:\A\B\" and only then
// "C:\A B\", because a backslash has key 1 and a blank 34; a folder thus stays together with its
// subfolders.
int ComparePathText(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const int ka = OrderKey(static_cast<unsigned char>(*a)), kb = OrderKey(static_cast<unsigned char>(*b));
        if (ka != kb) return ka < kb ? -1 : 1;
        if (ka == 0) return 0;
    }
}

int CompareListOrder(const DocumentEntry* a, const DocumentEntry* b) {
    const int byFolder = ComparePathText(a->folder, b->folder);
    return byFolder != 0 ? byFolder : ComparePathText(a->name, b->name);
}

// The pattern's drive and folder, with its trailing backslash (empty without one).
void FolderOfPattern(const char* pattern, char* out) {
    // For "C:\docs\*.qwd" the last backslash is at index 7, so 8 characters are copied. The output
    // buffer must have room for them and a terminator.
    const char* slash = StrFindLastChar(pattern, '\\');
    const int length = slash != nullptr ? static_cast<int>(slash - pattern) + 1 : 0;
    StrCopyN(out, pattern, static_cast<size_t>(length));
    out[length] = 0;
}

bool AnyFilterSet(const DocumentManagerState* s) {
    return s->filterTitle[0] || s->filterSubject[0] || s->filterAuthor[0] || s->filterKeywords[0] ||
           s->filterComment[0];
}

bool FieldMatches(const char* field, const char* filter) {
    return filter[0] == 0 || StrFindNoCase(field, filter) != nullptr;
}

// Every filter that is set must hold, but within the keyword filter one matching word is enough.
bool SummaryPasses(const DocumentManagerState* s, const DocumentEntry* e) {
    return FieldMatches(e->title, s->filterTitle) && FieldMatches(e->subject, s->filterSubject) &&
           FieldMatches(e->author, s->filterAuthor) && FieldMatches(e->comment, s->filterComment) &&
           (s->filterKeywords[0] == 0 || MatchKeywords(e->keywords, s->filterKeywords));
}

// Cuts the block into its fields at offsets 0, 60, 120, 180 and 300. Each field's last byte
// becomes zero, so that a stored text filling its field still ends inside it.
void TakeSummary(DocumentEntry* entry, const uint8_t* bytes) {
    const int sizes[] = {60, 60, 60, 120, 256};
    char* fields[] = {entry->title, entry->subject, entry->author, entry->keywords, entry->comment};
    int at = 0;
    for (int i = 0; i < 5; ++i) {
        std::memcpy(fields[i], bytes + at, static_cast<size_t>(sizes[i]));
        fields[i][sizes[i] - 1] = 0;
        at += sizes[i];
    }
    for (char* c = entry->comment; *c; ++c)
        if (*c == '\r' || *c == '\n') *c = ' ';
}

// 1 with the summary read, 0 without a summary chunk, -1 when the file cannot be read.
int ReadSummaryBytes(FileStream* stream, const ChunkDirectoryHead& head, uint8_t* bytes) {
    // The stream must stand at the first directory entry. The seek to the summary does not disturb
    // the reading of entries in sequence, because the function returns right after it.
    for (int i = 0; i < head.count; ++i) {
        ChunkEntry chunk;
        if (!ReadChunkEntries(stream, &chunk, 1)) return -1;
        if (chunk.type != kChunkSummary) continue;
        if (FileSeek(stream, static_cast<int32_t>(chunk.offset), 0) != 0) return -1;
        return FileRead(bytes, 1, kSummarySize, stream) == kSummarySize ? 1 : -1;
    }
    return 0;
}

// 1 when the entry was put into the list at its sorted place; 0 for a
// duplicate or without memory.
int InsertEntry(DocumentManagerState* s, DocumentEntry* entry) {
    // Binary search: entries before low sort ahead of the new one, those from high on behind it.
    // This needs the list in CompareListOrder order; SortDocumentEntries leaves another one, so
    // clear the list before adding files.
    int32_t low = 0, high = s->count;
    while (low < high) {
        const int32_t middle = (low + high) / 2;
        const int order = CompareListOrder(s->entries[middle], entry);
        if (order == 0) return 0;
        if (order < 0)
            low = middle + 1;
        else
            high = middle;
    }
    // Grows 64, 128, 256 and so on. If that fails, the old array stays as it was and the caller
    // still owns the entry.
    if (s->count == s->capacity) {
        const int32_t capacity = s->capacity ? s->capacity * 2 : 64;
        auto* grown =
            static_cast<DocumentEntry**>(MemRealloc(s->entries, static_cast<uint32_t>(capacity) * sizeof(void*)));
        if (grown == nullptr) return 0;
        s->entries = grown;
        s->capacity = capacity;
    }
    std::memmove(s->entries + low + 1, s->entries + low, static_cast<size_t>(s->count - low) * sizeof(void*));
    s->entries[low] = entry;
    ++s->count;
    return 1;
}

// Goes through the files twice: the first round only counts them, because the percentage shown
// needs the total beforehand.
int ScanOneFolder(DocumentManagerState* s, const char* pattern) {
    FindRecord record;
    int32_t total = 0;
    for (int found = FindFirstMatch(pattern, &record, kFileMask); found == 0; found = FindNextMatch(&record))
        if (!(record.attributes & kFindFolder)) ++total;
    EndFindMatch(&record);
    int listed = 0;
    int32_t done = 0;
    for (int found = FindFirstMatch(pattern, &record, kFileMask); found == 0; found = FindNextMatch(&record)) {
        if (record.attributes & kFindFolder) continue;
        listed |= ReadDocumentSummary(s, pattern, record.name);
        ShowStatusPercent(static_cast<uint32_t>(++done), static_cast<uint32_t>(total), kTextDocumentsRead);
    }
    EndFindMatch(&record);
    return listed;
}

// Searches the folder itself, then calls itself for each subfolder with the same name part. For
// "C:\docs\*.qwd" the subfolders are looked up with "C:\docs\*.*", and one called old gives
// "C:\docs\old\*.qwd".
int ScanFolderTree(DocumentManagerState* s, const char* pattern, int subfolders) {
    int listed = ScanOneFolder(s, pattern);
    if (!subfolders) return listed;
    char folder[kDocumentPathSize], folders[kDocumentPathSize * 2];
    FolderOfPattern(pattern, folder);
    const char* namePart = pattern + StrLen(folder);
    FormatText(folders, sizeof folders, "%s*.*", folder);
    FindRecord record;
    for (int found = FindFirstMatch(folders, &record, kFileMask | kFindFolder); found == 0;
         found = FindNextMatch(&record)) {
        if (!(record.attributes & kFindFolder) || StrCmp(record.name, ".") == 0 || StrCmp(record.name, "..") == 0)
            continue;
        char inner[kDocumentPathSize * 2];
        FormatText(inner, sizeof inner, "%s%s\\%s", folder, record.name, namePart);
        // A subfolder whose pattern would not fit a path buffer is left out, since FolderOfPattern
        // copies into one of that size.
        if (StrLen(inner) < kDocumentPathSize) listed |= ScanFolderTree(s, inner, 1);
    }
    EndFindMatch(&record);
    return listed;
}

// Ties in the title fall to the subject, then the keywords, then the path; ties in the comment
// fall to the path.
int NextColumn(int column) {
    static const int kNext[kDocumentColumns] = {1, 2, 3, 0, 0};
    return kNext[column];
}

int CompareColumn(const DocumentEntry* a, const DocumentEntry* b, int column) {
    switch (column) {
        case 0: {
            char pathA[kDocumentPathSize * 2], pathB[kDocumentPathSize * 2];
            FormatText(pathA, sizeof pathA, "%s%s", a->folder, a->name);
            FormatText(pathB, sizeof pathB, "%s%s", b->folder, b->name);
            return StrCmpUnsigned(pathA, pathB);
        }
        case 1:
            return StrCmpUnsigned(a->title, b->title);
        case 2:
            return StrCmpUnsigned(a->subject, b->subject);
        case 3:
            return StrCmpUnsigned(a->keywords, b->keywords);
        default:
            return StrCmpUnsigned(a->comment, b->comment);
    }
}

}  // namespace

DocumentManagerState* TheDocumentManagerState() {
    if (state != nullptr) return state;
    auto* made = static_cast<DocumentManagerState*>(MemAlloc(sizeof(DocumentManagerState)));
    if (made == nullptr) return nullptr;
    made->pool = CreatePool(kPoolTag, 1024, 4096, 0);
    if (made->pool == nullptr) {
        MemFree(made);
        return nullptr;
    }
    made->secondOption = 1;
    // Set only once the pool exists, so after a failure the next call starts afresh and no caller
    // gets a state without a pool.
    state = made;
    return state;
}

void FreeDocumentManagerState() {
    if (state == nullptr) return;
    // Frees the entries too, as they were allocated from the pool; the pointer array was not and
    // goes by itself.
    FreePool(state->pool);
    MemFree(state->entries);
    MemFree(state);
    state = nullptr;
}

void ClearDocumentList(DocumentManagerState* s) {
    for (int32_t i = 0; i < s->count; ++i) PoolFree(s->entries[i]);
    s->count = 0;
}

// With keywords "annual report" the filter "tax, report" fails on "tax" and matches on "report".
// The test of the whole filter adds a match only where the filter is nothing but separators, as a
// filter found whole has its words found before.
int MatchKeywords(const char* keywords, const char* filter) {
    char word[120];
    const char* p = filter;
    while (*p) {
        while (*p == ' ' || *p == ',' || *p == ';') ++p;
        int n = 0;
        while (*p && *p != ' ' && *p != ',' && *p != ';') {
            if (n < static_cast<int>(sizeof word) - 1) word[n++] = *p;
            ++p;
        }
        word[n] = 0;
        if (n > 0 && StrFindNoCase(keywords, word) != nullptr) return 1;
    }
    return filter[0] != 0 && StrFindNoCase(keywords, filter) != nullptr ? 1 : 0;
}

int ReadDocumentSummary(DocumentManagerState* s, const char* pattern, const char* fileName) {
    char folder[kDocumentPathSize], path[kDocumentPathSize * 2];
    FolderOfPattern(pattern, folder);
    FormatText(path, sizeof path, "%s%s", folder, fileName);
    // Checked before anything is opened or allocated. It makes sure that the name fits its field
    // uncut and that DocumentEntryPath can join the two parts later.
    if (StrLen(path) >= kDocumentPathSize || StrLen(fileName) >= static_cast<int>(sizeof(DocumentEntry::name)))
        return 0;
    FileStream* stream = OpenStream(path, "rb");
    if (stream == nullptr) return 0;
    auto* entry = static_cast<DocumentEntry*>(PoolAlloc(s->pool, sizeof(DocumentEntry)));
    if (entry == nullptr) {
        FileClose(stream);
        return 0;
    }
    std::memset(entry, 0, sizeof *entry);
    CopyText(entry->name, sizeof entry->name, fileName);
    CopyText(entry->folder, sizeof entry->folder, folder);
    DocumentFileHeader header;
    ChunkDirectoryHead head;
    bool keep = true;
    if (!ReadReadableFrame(stream, &header, &head)) {
        // Not a document of this program: listed as it is, whatever the filters.
        for (char* field : {entry->title, entry->subject, entry->author, entry->keywords, entry->comment})
            StrCopy(field, kNoSummary);
    } else {
        uint8_t bytes[kSummarySize];
        const int summary = ReadSummaryBytes(stream, head, bytes);
        // An unreadable summary drops the file; a document without one has empty fields and is
        // kept only while no filter is set.
        if (summary < 0)
            keep = false;
        else if (summary == 0)
            keep = !AnyFilterSet(s);
        else {
            TakeSummary(entry, bytes);
            keep = SummaryPasses(s, entry);
        }
    }
    FileClose(stream);
    // The entry belongs to the list only after InsertEntry has accepted it; filtered out,
    // duplicate or not insertable, it goes back to the pool.
    if (!keep || !InsertEntry(s, entry)) {
        PoolFree(entry);
        return 0;
    }
    return 1;
}

int ScanDocumentFolder(DocumentManagerState* s, const char* pattern, int subfolders) {
    SetBusyState(TheProgramFacts()->frameWindow, kTextSearchingDocuments);
    const int listed = ScanFolderTree(s, pattern, subfolders);
    SetBusyState(nullptr, 0);
    return listed;
}

// Starting at the title, the columns compared are 1, 2, 3, 0. Two entries of the list differ at
// the path at the latest, since InsertEntry refuses a second one with the same folder and name.
int CompareDocumentEntries(const DocumentEntry* a, const DocumentEntry* b, int column) {
    int current = column;
    do {
        const int order = CompareColumn(a, b, current);
        if (order != 0) return order;
        current = NextColumn(current);
    } while (current != column);
    return 0;
}

void SortDocumentEntries(DocumentManagerState* s, int column) {
    // Insertion sort: stable, and lists are short enough.
    for (int32_t i = 1; i < s->count; ++i) {
        DocumentEntry* moving = s->entries[i];
        int32_t j = i;
        for (; j > 0 && CompareDocumentEntries(s->entries[j - 1], moving, column) > 0; --j)
            s->entries[j] = s->entries[j - 1];
        s->entries[j] = moving;
    }
}

void RemoveDocumentEntry(DocumentManagerState* s, int32_t index) {
    if (index < 0 || index >= s->count) return;
    PoolFree(s->entries[index]);
    std::memmove(s->entries + index, s->entries + index + 1, static_cast<size_t>(s->count - index - 1) * sizeof(void*));
    --s->count;
}

int DocumentEntryPath(const DocumentEntry* entry, char* out) {
    if (StrLen(entry->folder) + StrLen(entry->name) >= kDocumentPathSize) return 0;
    StrCopy(out, entry->folder);
    StrCat(out, entry->name);
    return 1;
}

// In a narrow column "C:\Documents\Letters\2001\a.qwd" becomes "C:\...\Letters\2001\a.qwd", then
// "C:\...\2001\a.qwd", then "C:\...\a.qwd", stopping as soon as it fits. The text is changed in
// place and can remain too wide when nothing more can go.
void ShortenPathForColumn(char* text, int32_t width, int32_t (*measure)(const char*, void*), void* context) {
    if (measure(text, context) <= width) return;
    const int32_t dotsWidth = measure("...", context);
    // The first folder name after the first backslash that is wider than the dots.
    char* first = StrFindChar(text, '\\');
    char* dots = nullptr;
    for (char* start = first; start != nullptr && dots == nullptr;) {
        char* end = StrFindChar(start + 1, '\\');
        if (end == nullptr) break;
        char name[kDocumentPathSize];
        const int length = static_cast<int>(end - start - 1);
        StrCopyN(name, start + 1, static_cast<size_t>(length));
        name[length] = 0;
        if (measure(name, context) > dotsWidth) {
            // A name of one or two characters gets only as many dots, so the text does not become
            // longer.
            const int kept = length < 3 ? length : 3;
            std::memset(start + 1, '.', static_cast<size_t>(kept));
            std::memmove(start + 1 + kept, end, static_cast<size_t>(StrLen(end) + 1));
            dots = start + 1;
        } else {
            start = end;
        }
    }
    if (dots == nullptr) return;
    // Then the folder names behind the dots go, one by one.
    char* behind = StrFindChar(dots, '\\');
    while (behind != nullptr && measure(text, context) > width) {
        char* next = StrFindChar(behind + 1, '\\');
        if (next == nullptr) break;
        std::memmove(behind, next, static_cast<size_t>(StrLen(next) + 1));
    }
}
