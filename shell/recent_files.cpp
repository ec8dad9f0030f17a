/*
 * Keeps a most-recent-first list of files in numbered settings keys and copies it into the history
 * record and the file menu. Saving reads the old keys, puts the new file in front, drops its
 * earlier entry and rewrites the keys. Loading reads the keys again, closes gaps, fills the
 * record's slots and appends menu items whose command ids follow the slot numbers. A chosen id is
 * thus turned back into a path from the record alone, without the settings. The count must have
 * been loaded first, because it limits all of these steps.
 */
#include "shell/recent_files.h"

#include "base/files/file_search.h"
#include "base/files/paths.h"
#include "base/settings/profile_store.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "commandbars/commandbars.h"
#include "platform/drawing/fit_path.h"
#include "platform/windows/popup_menus.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kValueSize = 261;
// Twice the value size leaves room for a path whose ampersands have all been doubled, and the 8
// extra bytes take the number in front.
constexpr int kLabelSize = 2 * kValueSize + 8;
constexpr int kSmallScreenHeight = 480;

bool SmallScreen() { return GetSystemMetrics(SM_CYSCREEN) < kSmallScreenHeight; }

void HistoryKey(char* key, int index) { FormatText(key, 32, "HistoryFile%d", index); }

// Splits "type,path"; 0 when there is no comma.
int ParseValue(const char* value, int* type, const char** path) {
    // The digits must run right up to the first comma: "3,\a.doc" gives type 3, while "12x,\a.doc"
    // and "C:\a,b.doc" are refused. *type may have been changed even when the result is 0, but
    // *path is set only on success and points into value.
    const char* comma = StrFindChar(value, ',');
    if (comma == nullptr) return 0;
    *type = 0;
    int sign = 1;
    const char* p = value;
    if (*p == '-') sign = -1, ++p;
    if (*p < '0' || *p > '9') return 0;
    for (; *p >= '0' && *p <= '9'; ++p) *type = *type * 10 + (*p - '0');
    if (p != comma) return 0;
    *type *= sign;
    *path = comma + 1;
    return 1;
}

// The type is narrowed to 16 bits. A path that is too long is cut, and the last byte is set to
// zero whatever the copy did.
void SetEntry(RecentFileEntry* entry, int type, const char* path) {
    entry->fileType = static_cast<int16_t>(type);
    StrCopyN(entry->path, path, sizeof(entry->path) - 1);
    entry->path[sizeof(entry->path) - 1] = 0;
}

}  // namespace

uint32_t RecentFilesMaximum() { return SmallScreen() ? 10 : 5; }

uint32_t LoadRecentFileSettings(const char* section) {
    HistoryRecord* history = TheHistoryRecord();
    // The default is 4. A negative stored number becomes a very large unsigned one, so the clamp
    // below turns it into the maximum as well.
    history->recentCount = static_cast<uint32_t>(ProfileGetInt(section, ProfileTextNumber(kTextKeyRecentCount), 4));
    history->recentCheckExists = ProfileGetInt(section, ProfileTextNumber(kTextKeyRecentCheckExists), 0);
    if (history->recentCount > RecentFilesMaximum()) history->recentCount = RecentFilesMaximum();
    return history->recentCount;
}

void SetRecentFileCount(const char* section, uint32_t count) {
    HistoryRecord* history = TheHistoryRecord();
    if (count == history->recentCount) return;
    // The clamped count is what gets stored: a request for 20 on a screen with a maximum of 5
    // writes 5.
    history->recentCount = count < RecentFilesMaximum() ? count : RecentFilesMaximum();
    ProfileSetInt(section, ProfileTextNumber(kTextKeyRecentCount), history->recentCount);
}

// Merges with the list in the settings, not with the one in memory. With a count of 4 and A, B, C,
// D stored, saving C gives C, A, B, D. A count of 0 leaves the settings untouched.
void SaveRecentFiles(const char* section, const char* path, int fileType) {
    HistoryRecord* history = TheHistoryRecord();
    uint32_t count = history->recentCount;
    if (count > kRecentFilesCapacity) count = kRecentFilesCapacity;
    if (count == 0) return;
    // The path is copied before the other slots are emptied, because it may point into one of
    // them.
    SetEntry(&history->recentFiles[0], fileType, path);
    for (uint32_t k = 1; k < count; ++k) history->recentFiles[k].path[0] = 0;
    char key[32];
    char value[kValueSize];
    uint32_t j = 1;
    // i runs over the stored keys and j over the slots to fill. A rejected value advances i alone,
    // so the list closes up without gaps.
    for (uint32_t i = 0; i < count && j < count; ++i) {
        HistoryKey(key, static_cast<int>(i));
        ProfileGetString(section, key, "", value, sizeof(value));
        int type;
        const char* entryPath;
        bool valid = value[0] != 0 && ParseValue(value, &type, &entryPath) &&
                     StrCmpNoCase(entryPath, history->recentFiles[0].path) != 0 &&
                     (!history->recentCheckExists || FileExists(entryPath));
        if (valid)
            SetEntry(&history->recentFiles[j++], type, entryPath);
        else
            history->recentFiles[j].path[0] = 0;
    }
    // Writing waits until the reading is done: the entries move down, and writing key 1 earlier
    // would destroy a value still to be read. Slots without a path are written as empty text, so
    // old entries do not linger.
    for (uint32_t i = 0; i < count; ++i) {
        HistoryKey(key, static_cast<int>(i));
        const RecentFileEntry& entry = history->recentFiles[i];
        if (entry.path[0] == 0) {
            ProfileSetString(section, key, "");
            continue;
        }
        char line[kLabelSize];
        FormatText(line, sizeof(line), "%d,%s", entry.fileType, entry.path);
        ProfileSetString(section, key, line);
    }
}

void AddRecentFile(const char* section, const RecentFileEntry* entry) {
    SaveRecentFiles(section, entry->path, entry->fileType);
}

// Expects the form "&1 C:\...", with the drive's colon at index 4; other labels are copied whole,
// whatever their length. out needs room for kLabelSize bytes. For example, "&1
// C:\Documents\Letters\Old\Report 2004.doc" has 43 characters and becomes "&1
// C:\Documents\...\Report 2004.doc" with 35.
void ShortenRecentLabel(char* out, const char* label) {
    int length = StrLen(label);
    if (length <= kRecentLabelLimit || length < 5 || label[4] != ':') {
        StrCopy(out, label);
        return;
    }
    const char* lastSlash = StrFindLastChar(label, '\\');
    const char* name = lastSlash != nullptr ? lastSlash + 1 : label + 3;
    int nameLength = StrLen(name);
    char candidate[kLabelSize];
    // Three characters of number, 29 of the name and three dots make 35, within the limit. This
    // applies to names of 34 characters or more.
    if (nameLength + 3 > kRecentLabelLimit) {
        FormatText(out, kRecentLabelLimit + 1, "%.3s%.29s...", label, name);
        return;
    }
    FormatText(out, kLabelSize, "%.3s%s", label, name);
    // Starts from the number and the bare name, then tries one more leading folder at a time. out
    // keeps the last candidate that fitted.
    for (const char* b = StrFindChar(label, '\\'); b != nullptr && b != lastSlash; b = StrFindChar(b + 1, '\\')) {
        FormatText(candidate, sizeof(candidate), "%.*s...\\%s", static_cast<int>(b - label + 1), label, name);
        if (StrLen(candidate) > kRecentLabelLimit) break;
        StrCopy(out, candidate);
    }
}

void DoubleMenuAmpersands(char* out, int size, const char* label) {
    if (size <= 0) return;
    int n = 0;
    for (int i = 0; label[i] != 0; ++i) {
        // The ampersand at index 0 marks the shortcut digit and stays single: "&1 A&B" becomes "&1
        // A&&B". A pair that does not fit as a whole is left out, since half of it would mark a
        // shortcut.
        int need = label[i] == '&' && i > 0 ? 2 : 1;
        if (n + need > size - 1) break;
        out[n++] = label[i];
        if (need == 2) out[n++] = '&';
    }
    out[n] = 0;
}

int RemoveRecentFileItems(HMENU menu) {
    int last = 0;
    int maximum = static_cast<int>(RecentFilesMaximum());
    bool first = true;
    for (int position = 0; position < GetMenuItemCount(menu);) {
        int id = static_cast<int>(GetMenuItemID(menu, position));
        if (id < kRecentFileCommandFirst || id > kRecentFileCommandFirst + maximum) {
            ++position;
            continue;
        }
        // After a deletion the next item moves to this position, so position is not advanced.
        // Command 1022 gives the number 3.
        DeleteMenu(menu, position, MF_BYPOSITION);
        last = id - (kRecentFileCommandFirst - 1);
        // The lead-in is looked for just once, before the first deleted item. It is a separator
        // with id 0 or, on small screens, the column head preceded by the column break, which is
        // why a second item goes there.
        if (first && position > 0) {
            int before = static_cast<int>(GetMenuItemID(menu, position - 1));
            if (before == kRecentColumnHeadCommand || before == 0) {
                DeleteMenu(menu, --position, MF_BYPOSITION);
                if (SmallScreen() && position > 0) DeleteMenu(menu, --position, MF_BYPOSITION);
            }
        }
        first = false;
    }
    return last;
}

// Removes the old items first, so it can be called repeatedly on the same menu.
void LoadRecentFiles(const char* section, HMENU menu) {
    HistoryRecord* history = TheHistoryRecord();
    RemoveRecentFileItems(menu);
    uint32_t count = history->recentCount;
    if (count > kRecentFilesCapacity) count = kRecentFilesCapacity;
    char key[32];
    char value[kValueSize];
    uint32_t next = 0;
    for (uint32_t k = 0; k < count; ++k) {
        int type = 0;
        const char* path = nullptr;
        // next moves on through the keys independently of k: with keys 0 and 2 filled and key 1
        // empty, the items are numbered 1 and 2. path points into value, so the entry must be
        // stored before the next key is read.
        while (next < count && path == nullptr) {
            HistoryKey(key, static_cast<int>(next++));
            ProfileGetString(section, key, "", value, sizeof(value));
            if (value[0] == 0) continue;
            if (!ParseValue(value, &type, &path)) {
                // A value without a comma is a path of type 0.
                if (history->recentCheckExists) continue;
                type = 0;
                path = value;
            }
            if (history->recentCheckExists && !FileExists(path)) path = nullptr;
        }
        if (path == nullptr) break;
        SetEntry(&history->recentFiles[k], type, path);
        char label[kLabelSize];
        char shortLabel[kLabelSize];
        // The tenth item takes the digit 0, so ten items can each have a one-digit shortcut.
        if (k < 9)
            FormatText(label, sizeof(label), "&%u %s", k + 1, path);
        else
            FormatText(label, sizeof(label), "&0 %s", path);
        ShortenRecentLabel(shortLabel, label);
        // The lead-in is added with the first entry found, so an empty list leaves no stray
        // separator. Small screens start a new menu column instead.
        if (k == 0) {
            TheCommandBarRecord()->recentLabelWidth = 0;
            if (SmallScreen()) {
                AppendMenuNarrow(menu, MF_OWNERDRAW | MF_MENUBARBREAK, kRecentColumnBreakCommand, "|", nullptr);
                AppendMenuNarrow(menu, MF_OWNERDRAW, kRecentColumnHeadCommand, nullptr, nullptr);
            } else {
                AppendMenuNarrow(menu, MF_SEPARATOR, 0, nullptr, nullptr);
            }
        }
        char shown[kLabelSize];
        DoubleMenuAmpersands(shown, sizeof(shown), shortLabel);
        const char* current = CurrentFolderPath();
        const char* firstSlash = StrFindChar(shown, '\\');
        int currentLength = StrLen(current);
        // Files in the current folder are shown without it: with "\Docs" current, "&1 \Docs\a.doc"
        // becomes "&1 a.doc". Source and target overlap, so the copy runs from the front, and it
        // includes the closing zero.
        if (firstSlash != nullptr && currentLength > 0 && StrFindString(shown, current) == firstSlash) {
            const char* rest = firstSlash + currentLength;
            if (*rest == '\\') ++rest;
            char* cut = shown + (firstSlash - shown);
            int restLength = StrLen(rest);
            for (int i = 0; i <= restLength; ++i) cut[i] = rest[i];
        }
        AppendMenuItem(menu, MF_STRING, kRecentFileCommandFirst + k, shown, nullptr);
    }
}

// Either output may be null. The path is copied without a length check, so pathOut needs
// kRecentPathSize bytes.
int GetRecentFile(int commandId, char* pathOut, int* typeOut) {
    HistoryRecord* history = TheHistoryRecord();
    if (history == nullptr) return 0;
    int index = commandId - kRecentFileCommandFirst;
    uint32_t count = history->recentCount < kRecentFilesCapacity ? history->recentCount : kRecentFilesCapacity;
    if (index < 0 || static_cast<uint32_t>(index) >= count) return 0;
    const RecentFileEntry& entry = history->recentFiles[index];
    if (pathOut != nullptr) StrCopy(pathOut, entry.path);
    if (typeOut != nullptr) *typeOut = entry.fileType;
    return 1;
}
