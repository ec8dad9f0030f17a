// Searching a folder (findfirst, findnext, findclose) and the existence and
// folder tests built on it.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

// DOS attribute bits of a FindRecord.
constexpr uint32_t kFindReadOnly = 0x01;
constexpr uint32_t kFindHidden = 0x02;
constexpr uint32_t kFindSystem = 0x04;
constexpr uint32_t kFindFolder = 0x10;
constexpr uint32_t kFindArchive = 0x20;

struct FindRecord {
    uint32_t reserved;
    uint32_t size;
    uint32_t attributes;
    uint16_t time;  // DOS form of the last write: hour << 11 | minute << 5 | second / 2
    uint16_t date;  // (year - 1980) << 9 | month << 5 | day
    char name[256];
    char nameCopy[256];
    HANDLE handle;  // NULL while no search is open
    uint32_t mask;
};

int FindFirstMatch(const char* pattern, FindRecord* record, uint32_t mask);
int FindNextMatch(FindRecord* record);
void EndFindMatch(FindRecord* record);

int FileExists(const char* name);
int FileExistsByFind(const char* name);
int IsFolder(const char* path);
