/*
 * Keeps two in-memory lists of named folders and four remembered folders, and moves them between
 * memory and the profile settings. LoadQuickPaths fills everything; adding and removing then
 * change only memory until SaveQuickPaths writes the lists, whereas RememberFolder writes its
 * folders at once. The menu numbers the entries of both lists in one joint sequence and
 * QuickPathAt turns such a number back into an entry, so the lists must not change between
 * building the menu and handling its command.
 */
#include "platform/windows/quick_paths.h"

#include <cstdlib>

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/settings/program_files.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "platform/windows/popup_menus.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kFolderSize = 261;
constexpr int kMenuNameLimit = 42;
// Indexed by slot number minus one, in the order of RememberedFolderSlot.
const char* const kFolderKeys[4] = {"Documents", "Databases", "Pictures", "Macros"};

// Entries below count own their two strings; slots from count on own nothing.
QuickPathList lists[2];
char rememberedFolders[4][kFolderSize];

const char* ListSection(int list) {
    return ProfileTextNumber(list == 0 ? kTextSectionQuickPaths : kTextSectionQuickPathsShared);
}

void FreeEntry(QuickPathEntry* entry) {
    MemFree(entry->name);
    MemFree(entry->folder);
    entry->name = nullptr;
    entry->folder = nullptr;
}

void LoadList(int list) {
    char key[32];
    char name[kFolderSize];
    char folder[kFolderSize];
    // All 30 numbers are tried instead of stopping at the first gap, so names stored under 0 and 2
    // become entries 0 and 1.
    for (int i = 0; i < kQuickPathListCapacity; ++i) {
        FormatText(key, sizeof(key), "QuickPathName%d", i);
        ProfileGetString(ListSection(list), key, "", name, sizeof(name));
        if (name[0] == 0) continue;
        FormatText(key, sizeof(key), "QuickPath%d", i);
        ProfileGetString(ListSection(list), key, "", folder, sizeof(folder));
        AddQuickPath(list, name, folder);
    }
}

int CompareByName(const void* a, const void* b) {
    return StrCmpUnsigned(static_cast<const QuickPathEntry*>(a)->name, static_cast<const QuickPathEntry*>(b)->name);
}

// The slot a field's option bits choose (a later bit overrides), else slotNumber.
int SlotFor(uint32_t fieldOptions, int slotNumber) {
    if (fieldOptions == 0) return slotNumber;
    // Nonzero options without one of the three bits give slot 0, which GetRememberedFolder
    // rejects. Options 0x0C set slot 1 and then slot 2, so databases win.
    int slot = 0;
    if (fieldOptions & kFileFieldDocuments) slot = kFolderDocuments;
    if (fieldOptions & kFileFieldDatabases) slot = kFolderDatabases;
    if (fieldOptions & kFileFieldPictures) slot = kFolderPictures;
    return slot;
}

}  // namespace

// The null for any other number serves AddQuickPath as its range check.
QuickPathList* TheQuickPathList(int list) { return list == 0 || list == 1 ? &lists[list] : nullptr; }

int AddQuickPath(int list, const char* name, const char* folder) {
    QuickPathList* target = TheQuickPathList(list);
    if (target == nullptr || target->count >= kQuickPathListCapacity) return 0;
    // The list owns copies, so callers may reuse their buffers, as LoadList does with its locals.
    QuickPathEntry entry{StrDup(name), StrDup(folder != nullptr ? folder : "")};
    if (entry.name == nullptr || entry.folder == nullptr) {
        FreeEntry(&entry);
        return 0;
    }
    target->entries[target->count++] = entry;
    return 1;
}

void LoadQuickPaths() {
    // Dropping the old entries first makes a reload replace the lists instead of appending to
    // them.
    FreeQuickPaths();
    for (int slot = 0; slot < 4; ++slot) {
        ProfileGetString(ProfileTextNumber(kTextSectionGeneral), kFolderKeys[slot], kDocumentsFolder,
                         rememberedFolders[slot], kFolderSize);
    }
    LoadList(0);
    LoadList(1);
}

void FreeQuickPaths() {
    for (QuickPathList& list : lists) {
        for (int i = 0; i < list.count; ++i) FreeEntry(&list.entries[i]);
        list.count = 0;
    }
}

void SaveQuickPaths() {
    for (int list = 0; list < 2; ++list) {
        QuickPathList& entries = lists[list];
        // This reorders the entries in place, so entry pointers and joint numbers obtained earlier
        // may mean other entries afterwards.
        qsort(entries.entries, static_cast<size_t>(entries.count), sizeof(QuickPathEntry), CompareByName);
        // This call must stay ahead of the loop that writes the entries: LoadList tries every
        // number up to 29 and would bring back leftovers of a longer list.
        ProfileSetString(ListSection(list), nullptr, nullptr);
        char key[32];
        for (int i = 0; i < entries.count; ++i) {
            FormatText(key, sizeof(key), "QuickPathName%d", i);
            ProfileSetString(ListSection(list), key, entries.entries[i].name);
            FormatText(key, sizeof(key), "QuickPath%d", i);
            ProfileSetString(ListSection(list), key, entries.entries[i].folder);
        }
    }
}

void SaveRememberedFolders() {
    for (int slot = 0; slot < 4; ++slot) {
        ProfileSetString(ProfileTextNumber(kTextSectionGeneral), kFolderKeys[slot], rememberedFolders[slot]);
    }
}

// The first list is searched before the second, so a name present in both gives the first list's
// entry. The result points into the array and holds only until entries are removed or sorted.
QuickPathEntry* FindQuickPath(const char* name) {
    if (name == nullptr) return nullptr;
    for (QuickPathList& list : lists) {
        for (int i = 0; i < list.count; ++i) {
            if (StrCmp(list.entries[i].name, name) == 0) return &list.entries[i];
        }
    }
    return nullptr;
}

// Entries are matched by address, not by name, so the pointer must come from the lists themselves,
// as FindQuickPath and QuickPathAt return it; another pointer gives 0.
int RemoveQuickPath(QuickPathEntry* entry) {
    for (QuickPathList& list : lists) {
        for (int i = 0; i < list.count; ++i) {
            if (&list.entries[i] != entry) continue;
            FreeEntry(entry);
            // Later entries move down by one, which keeps their order; the caller's pointer then
            // refers to the successor, if there is one.
            for (int j = i + 1; j < list.count; ++j) list.entries[j - 1] = list.entries[j];
            --list.count;
            // After a shift this slot repeats the strings now owned by the slot before it, so it
            // is cleared to keep one owner for each string.
            list.entries[list.count] = QuickPathEntry{nullptr, nullptr};
            return 1;
        }
    }
    return 0;
}

// With 3 and 2 entries, k = 4 becomes entry 1 of the second list and k = 5 gives null.
QuickPathEntry* QuickPathAt(int k) {
    if (k < 0) return nullptr;
    if (k < lists[0].count) return &lists[0].entries[k];
    k -= lists[0].count;
    return k < lists[1].count ? &lists[1].entries[k] : nullptr;
}

void RememberFolder(uint32_t fieldOptions, const char* path) {
    char folder[kFolderSize];
    const char* slash = StrFindLastChar(path, '\\');
    if (slash != nullptr) {
        int length = static_cast<int>(slash - path);
        // Cutting at 260 characters makes the copies into the equally large slots below fit.
        if (length > kFolderSize - 1) length = kFolderSize - 1;
        FormatText(folder, sizeof(folder), "%.*s", length, path);
    } else {
        // A bare file name belongs to the current folder.
        StrCopyN(folder, CurrentFolderPath(), kFolderSize - 1);
        folder[kFolderSize - 1] = 0;
    }
    uint32_t bits = fieldOptions & (kFileFieldDocuments | kFileFieldDatabases | kFileFieldPictures);
    // Several bits may be set, and each kind named gets the same folder, unlike SlotFor, where one
    // kind wins. The macros slot is not written here.
    if (bits == 0) bits = kFileFieldDocuments;
    if (bits & kFileFieldDocuments) StrCopy(rememberedFolders[kFolderDocuments - 1], folder);
    if (bits & kFileFieldDatabases) StrCopy(rememberedFolders[kFolderDatabases - 1], folder);
    if (bits & kFileFieldPictures) StrCopy(rememberedFolders[kFolderPictures - 1], folder);
    SaveRememberedFolders();
}

const char* RememberedFolder(int slot) { return slot >= 1 && slot <= 4 ? rememberedFolders[slot - 1] : nullptr; }

void GetRememberedFolder(uint32_t fieldOptions, int slot, char* patternOut) {
    slot = SlotFor(fieldOptions, slot);
    // Slot 4 is refused here, although RememberedFolder returns it; the current folder and
    // patternOut then stay as they were.
    if (slot < kFolderDocuments || slot > kFolderPictures) return;
    char path[kFolderSize + 2];
    MakeFullPath(path, rememberedFolders[slot - 1]);
    char pattern[kFolderSize] = "";
    char* slash = StrFindLastChar(path, '\\');
    if (slash == nullptr) {
        StrCat(path, "\\");
    } else if (slash[1] != 0) {
        if (StrFindChar(slash + 1, '*') != nullptr || StrFindChar(slash + 1, '?') != nullptr) {
            StrCopy(pattern, slash + 1);
            slash[1] = 0;
        } else if (StrLen(path) < kFolderSize) {
            StrCat(path, "\\");
        }
    }
    TryChangeCurrentFolder(path);
    // Nothing is written when there is no pattern, so a caller that needs a default must preset
    // the buffer.
    if (pattern[0] != 0 && patternOut != nullptr) StrCopy(patternOut, pattern);
}

HMENU BuildQuickPathMenu() {
    HMENU menu = CreatePopupMenu();
    if (menu == nullptr) return nullptr;
    // Room for 42 characters, three dots and the terminator, 46 bytes in all.
    char shown[kMenuNameLimit + 4];
    // k runs on across both lists, which keeps command 30112 + k in step with QuickPathAt. With
    // three entries in the first list, the second starts at command 30115.
    int k = 0;
    for (int list = 0; list < 2; ++list) {
        if (list == 1 && lists[0].count > 0 && lists[1].count > 0)
            AppendMenuNarrow(menu, MF_SEPARATOR, 0, nullptr, nullptr);
        for (int i = 0; i < lists[list].count; ++i, ++k) {
            const char* name = lists[list].entries[i].name;
            if (StrLen(name) > kMenuNameLimit)
                FormatText(shown, sizeof(shown), "%.*s...", kMenuNameLimit, name);
            else
                StrCopy(shown, name);
            AppendMenuNarrow(menu, MF_STRING, kQuickPathFirstCommand + k, shown, nullptr);
        }
    }
    if (k > 0) AppendMenuNarrow(menu, MF_SEPARATOR, 0, nullptr, nullptr);
    char text[128];
    LoadResString(TheProgramFacts()->instance, kTextQuickPathAdd, text, sizeof(text));
    AppendMenuNarrow(menu, MF_STRING, kQuickPathAddCommand, text, nullptr);
    if (k > 0) {
        LoadResString(TheProgramFacts()->instance, kTextQuickPathManage, text, sizeof(text));
        AppendMenuNarrow(menu, MF_STRING, kQuickPathManageCommand, text, nullptr);
    }
    return menu;
}
