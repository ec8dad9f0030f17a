/*
 * Keeps the text modules in one process-wide array of pointers, each to a single block holding
 * name, code and text. The array is sorted by name without regard to case, and insertion and name
 * validation rely on that order for their binary search. Changes go through setting and deleting,
 * which free the old block and set the modified flag. Names and texts handed out point into these
 * blocks, so they end with the entry.
 */
#include "language/textmodules/text_module_table.h"

#include <algorithm>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "dialogs/message_boxes.h"
#include "language/textmodules/text_modules.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

TextModuleTable table;

// The characters that end a typed word cannot stand in a name that is typed to expand.
constexpr char kNameReplaced[] = " \t\xA0.!?\"'";

bool NameBelow(const char* entry, const char* name) { return StrCmpNoCase(entry, name) < 0; }

// Needs the sorted order. The result equals the count when all names are below the given one, so
// callers test the range before they compare.
int32_t FirstNotBelow(const char* name) {
    char** end = table.entries + table.count;
    return static_cast<int32_t>(std::lower_bound(table.entries, end, name, NameBelow) - table.entries);
}

}  // namespace

// A linear search, so it does not depend on the table's order.
int TextModuleIndex(const char* name) {
    for (int32_t i = 0; i < table.count; i++)
        if (StrCmpNoCase(table.entries[i], name) == 0) return i;
    return -1;
}

TextModuleTable* TheTextModuleTable() { return &table; }

// Doubles a full table, as from 3000 to 6000 entries. The fields change only once the new array is
// there, so a failure leaves them as they were.
int ReserveTextModuleEntry(TextModuleTable* t) {
    if (t->count < t->capacity) return 1;
    const int32_t capacity = t->capacity * 2;
    auto* grown = static_cast<char**>(MemRealloc(t->entries, static_cast<uint32_t>(capacity) * sizeof(char*)));
    if (!grown) return 0;
    t->entries = grown;
    t->capacity = capacity;
    return 1;
}

// For the name "AB" this is 2 + 4 + 2 = 8: two letters, a zero, four code bytes and a zero come
// before the text.
int32_t TextModuleTextOffset(const char* entry) { return StrLen(entry) + kTextModuleCodeLength + 2; }

void FreeTextModules() {
    for (int32_t i = 0; i < table.count; i++) MemFree(table.entries[i]);
    MemFree(table.entries);
    // The cleared entries pointer makes the next lookup load the file again. The modified flag
    // goes too, so changes must be saved before this.
    table = TextModuleTable{};
}

const char* FindTextModule(const char* name) {
    if (!table.entries && !LoadTextModules()) return nullptr;
    const int32_t i = TextModuleIndex(name);
    return i < 0 ? nullptr : TextModuleText(i);
}

void CleanTextModuleName(char* name) {
    for (char* p = name; *p; ++p)
        if (std::strchr(kNameReplaced, *p)) *p = '_';
}

int ValidateTextModuleName(char* name) {
    if (StrLen(name) > kTextModuleNameMax) return 0;
    CleanTextModuleName(name);
    if (!table.entries) LoadTextModules();
    // The search needs a loaded, sorted table, and uses the cleaned name, since that is the one
    // that would be stored.
    const int32_t i = FirstNotBelow(name);
    if (i < table.count && StrCmpNoCase(table.entries[i], name) == 0) {
        ShowMessageBox(GetActiveWindow(), kTextModuleNameTaken, kTextMessageCaption, MB_OK);
        return 0;
    }
    return 1;
}

int SetTextModule(const char* name, const char* code, const char* text) {
    if (!text) text = "";
    const int32_t nameLength = StrLen(name), textLength = StrLen(text);
    const bool endsWithFeed = textLength > 0 && text[textLength - 1] == '\n';
    // Counts the line as the file will hold it: ':' and ';' are the 2, and a line feed is added
    // unless the text ends with one. Name "ABC" with text "xyz" gives 3 + 4 + 2 + 3 + 1 = 13.
    const int32_t lineLength = nameLength + kTextModuleCodeLength + 2 + textLength + (endsWithFeed ? 0 : 1);
    if (lineLength > kTextModuleLineMax) return 0;
    if (!table.entries && !LoadTextModules()) return 0;
    // The 7 bytes beyond name and text are the four of the code and the three zeros that end the
    // parts.
    auto* entry = static_cast<char*>(MemAlloc(static_cast<uint32_t>(nameLength + textLength + 7)));
    if (!entry) return 0;
    std::memcpy(entry, name, static_cast<size_t>(nameLength));
    std::memcpy(entry + nameLength + 1, code, kTextModuleCodeLength);
    std::memcpy(entry + nameLength + kTextModuleCodeLength + 2, text, static_cast<size_t>(textLength));
    const int32_t i = FirstNotBelow(name);
    if (i < table.count && StrCmpNoCase(table.entries[i], name) == 0) {
        MemFree(table.entries[i]);
    } else {
        // Room is made before any pointer moves, so a failure here only has to free the new entry.
        if (!ReserveTextModuleEntry(&table)) {
            MemFree(entry);
            return 0;
        }
        // Opens a gap at the place found, which keeps the table sorted without another sort.
        std::memmove(table.entries + i + 1, table.entries + i, static_cast<size_t>(table.count - i) * sizeof(char*));
        table.count++;
    }
    table.entries[i] = entry;
    table.modified = 1;
    return 1;
}

int DeleteTextModule(const char* name) {
    const int32_t i = TextModuleIndex(name);
    if (i < 0) return 0;
    // The name may point into this very entry, as when empty modules are deleted; it is not read
    // after this.
    MemFree(table.entries[i]);
    std::memmove(table.entries + i, table.entries + i + 1, static_cast<size_t>(table.count - i - 1) * sizeof(char*));
    table.count--;
    table.modified = 1;
    return 1;
}

int RenameTextModule(const char* oldName, const char* newName) {
    if (StrCmpNoCase(oldName, newName) == 0) return 1;
    const int32_t i = TextModuleIndex(oldName);
    if (i < 0) return 0;
    // The entry goes when the new one is stored: its code and text are kept apart first.
    const char* entry = table.entries[i];
    const int32_t nameLength = StrLen(entry);
    char code[kTextModuleCodeLength + 1];
    // Five bytes: the code and the zero after it.
    std::memcpy(code, entry + nameLength + 1, sizeof code);
    const char* text = entry + TextModuleTextOffset(entry);
    auto* textCopy = static_cast<char*>(MemAlloc(static_cast<uint32_t>(StrLen(text) + 1)));
    char* oldCopy = static_cast<char*>(MemAlloc(static_cast<uint32_t>(nameLength + 1)));
    int done = 0;
    if (textCopy && oldCopy) {
        StrCopy(textCopy, text);
        StrCopy(oldCopy, entry);
        // The new entry is stored first, so the old module is still there if that fails. Deletion
        // goes by name because the insertion may have shifted the old index.
        done = SetTextModule(newName, code, textCopy) && DeleteTextModule(oldCopy);
    }
    MemFree(textCopy);
    MemFree(oldCopy);
    if (done) table.modified = 1;
    return done;
}

const char* TextModuleName(int index) {
    if (index < 0 || index >= table.count) return nullptr;
    return table.entries[index];
}

const char* TextModuleText(int index) {
    const char* entry = TextModuleName(index);
    return entry ? entry + TextModuleTextOffset(entry) : nullptr;
}

int TextModuleCount() { return table.count; }

int IsFormattedTextModule(const char* entry) { return entry[StrLen(entry) + 1] == kTextModuleCodeFormatted ? 1 : 0; }

void SortTextModules() {
    // Stable, so that of two names differing only in case the first in the file is found.
    std::stable_sort(table.entries, table.entries + table.count,
                     [](const char* a, const char* b) { return StrCmpNoCase(a, b) < 0; });
}

int IsTextModuleTableLoaded() { return table.entries ? 1 : 0; }

int IsTextModuleTableModified() { return table.modified; }
