// The list of the document manager: the documents of a folder (and its
// subfolders) with the summary each native document carries, kept sorted by
// folder and name, narrowed by filters on the summary fields.
#pragma once
#include <cstdint>

#include "document/model/document.h"

struct MemoryPool;

constexpr int kDocumentColumns = 5;  // file, title, subject, keywords, comment

struct DocumentEntry {
    char name[257];
    char folder[kDocumentPathSize];  // drive and folder with the trailing backslash
    char title[60];
    char subject[60];
    char author[60];
    char keywords[120];
    char comment[256];
};

struct DocumentManagerState {
    MemoryPool* pool;
    DocumentEntry** entries;
    int32_t count;
    int32_t capacity;
    int32_t columnX[kDocumentColumns + 1];  // the columns' left edges and the right end
    char pattern[kDocumentPathSize];
    int32_t subfolders;
    int32_t secondOption;
    char searchPattern[kDocumentPathSize];
    char filterTitle[60];
    char filterSubject[60];
    char filterAuthor[60];
    char filterKeywords[120];
    char filterComment[256];
};

// The process-wide state, made (with its pool) on first use; NULL without memory.
DocumentManagerState* TheDocumentManagerState();
// Frees the state and its pool (at exit and in tests).
void FreeDocumentManagerState();
void ClearDocumentList(DocumentManagerState* state);
// 1 when at least one file of the pattern (and, with subfolders, of its subfolders) was listed.
int ScanDocumentFolder(DocumentManagerState* state, const char* pattern, int subfolders);
// 1 when the file of the pattern's folder was listed.
int ReadDocumentSummary(DocumentManagerState* state, const char* pattern, const char* fileName);
// 1 when a word of the filter (at blanks, commas, semicolons), or else the
// whole filter, occurs in the keywords, case-insensitively.
int MatchKeywords(const char* keywords, const char* filter);
// Orders by the column, then the next ones in the column chain (bytes compared as they are).
int CompareDocumentEntries(const DocumentEntry* a, const DocumentEntry* b, int column);
void SortDocumentEntries(DocumentManagerState* state, int column);
// Removes the entry at index (the file itself is not touched).
void RemoveDocumentEntry(DocumentManagerState* state, int32_t index);
// Folder and name joined; 0 when longer than a path may be.
int DocumentEntryPath(const DocumentEntry* entry, char* out);
// Shortens a path to a width: the first folder name wider than "..." becomes
// "...", then the folder names behind it go one by one; drive and file name stay.
void ShortenPathForColumn(char* text, int32_t width, int32_t (*measure)(const char* text, void* context),
                          void* context);
