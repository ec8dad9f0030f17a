/*
 * Copies a name by its number from one of three resource lists into a caller's buffer. Each list
 * is loaded by CopyEntry at its first use and then shared by later calls through its file-wide
 * record; while the pointer is still null, the next call tries to load again.
 */
#include "fields/kinds/field_name_texts.h"

#include <cstring>

#include "base/resources/resource_file.h"
#include "resources/resource_ids.h"

namespace {

struct NameList {
    int number;
    char** entries;
    int32_t count;
};

NameList fieldNames = {kListFieldNames, nullptr, 0};
NameList userDataNames = {kListUserDataFieldNames, nullptr, 0};
NameList namePartNames = {kListNamePartNames, nullptr, 0};

void CopyEntry(NameList* list, char* target, uint32_t size, int number) {
    if (!list->entries)
        list->entries = static_cast<char**>(LoadResBlock(nullptr, static_cast<uint32_t>(list->number), &list->count));
    if (!list->entries || size == 0) return;
    // The whole target, not only its former text: it may hold none yet.
    std::memset(target, 0, size);
    if (number < 0 || number >= list->count) return;
    // One byte is kept for the terminator: with size 10, a name of 12 characters is cut to 9.
    const size_t length = strnlen(list->entries[number], size - 1);
    std::memcpy(target, list->entries[number], length);
    target[length] = 0;
}

}  // namespace

void GetFieldNameText(char* target, uint32_t size, int number) { CopyEntry(&fieldNames, target, size, number); }

void GetUserDataFieldName(char* target, uint32_t size, int number) { CopyEntry(&userDataNames, target, size, number); }

void GetNamePartName(char* target, uint32_t size, int number) { CopyEntry(&namePartNames, target, size, number); }

// Bytes after the first NUL are left alone, so the text must be terminated.
void ClearText(char* text) { std::memset(text, 0, std::strlen(text)); }
