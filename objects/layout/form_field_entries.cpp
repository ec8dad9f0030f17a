// The entries of a drop-down field lie one after another in one block of the
// document's heap, each ending with its NUL; a check box keeps its caption
// there as its only entry.
#include <cstring>

#include "objects/layout/form_field_measuring.h"
#include "objects/model/form_field_object.h"

const char* GetDropDownEntry(const DocObject* object, int32_t index) {
    const auto* field = static_cast<const FormFieldObject*>(object);
    if (!field->entries || field->entriesSize <= 0) return "";
    if (index == -1) index = field->value;
    if (index < 0 || index >= field->entryCount) index = 0;
    // Skipping stays within the block: a damaged entry gives the empty text.
    const char* end = field->entries + field->entriesSize;
    const char* entry = field->entries;
    for (int32_t i = 0; i < index; ++i) {
        const void* stop = std::memchr(entry, 0, static_cast<size_t>(end - entry));
        if (!stop) return "";
        entry = static_cast<const char*>(stop) + 1;
        if (entry >= end) return "";
    }
    return std::memchr(entry, 0, static_cast<size_t>(end - entry)) ? entry : "";
}

size_t DropDownBlockSize(const char* const* entries, int32_t count) {
    size_t size = 0;
    for (int32_t i = 0; i < count; ++i) size += std::strlen(entries[i]) + 1;
    return size;
}
