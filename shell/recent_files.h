// The recent-files list: kept in the settings, mirrored in the history
// record, shown as numbered items at the end of the file menu.
#pragma once
#include <cstdint>

#include "shell/app_record.h"
#include "wince/api/types.h"

constexpr int kRecentFileCommandFirst = 1020;
constexpr int kRecentColumnBreakCommand = 1221;
constexpr int kRecentColumnHeadCommand = 1222;
constexpr int kRecentLabelLimit = 36;
constexpr int kRecentPathSize = sizeof(RecentFileEntry::path);

// 10 on screens below 480 pixels, else 5.
uint32_t RecentFilesMaximum();
// Reads the count and the existence check; clamps the count; returns it.
uint32_t LoadRecentFileSettings(const char* section);
void SetRecentFileCount(const char* section, uint32_t count);
// Puts the file at the top of the list, keeping the others in order without
// duplicates (letter case ignored), and writes the list back.
void SaveRecentFiles(const char* section, const char* path, int fileType);
void AddRecentFile(const char* section, const RecentFileEntry* entry);
// Rebuilds the recent-file items at the end of a menu.
void LoadRecentFiles(const char* section, HMENU menu);
// Deletes the recent-file items (and the separator before them); returns the
// number of the last one deleted, 0 when none.
int RemoveRecentFileItems(HMENU menu);
// 1 and the entry when id is one of the listed items, else 0.
int GetRecentFile(int commandId, char* pathOut, int* typeOut);
// A label of at most 36 characters: leading folders give way to "...\".
void ShortenRecentLabel(char* out, const char* label);
// Copies label into out (size bytes) with every '&' after the first
// character doubled, so that the menu shows it; the text is cut to fit.
void DoubleMenuAmpersands(char* out, int size, const char* label);
