// The entries of a drop-down field lie one after another in one block of the
// document's heap, each ending with its NUL; a check box keeps its caption
// there as its only entry.
#include <cstring>

#include "document/model/document.h"
#include "editing/formatting/format_copy.h"
#include "objects/interface/form_fields.h"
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

int CopyFormFieldParts(Document* target, Document* source, DocObject* object) {
    auto* copy = static_cast<FormFieldObject*>(object);
    const char* entries = copy->entries;
    copy->entries = nullptr;
    if (target != source) {
        const int format = CopyCharFormatBetweenDocuments(source, target, copy->charFormat);
        if (format < 0) return 0;
        copy->charFormat = static_cast<uint16_t>(format);
    }
    if (!entries || copy->entriesSize <= 0) {
        copy->entriesSize = 0;
        return 1;
    }
    // The block is copied whole, as long as it is: no size is taken as 16 bits.
    copy->entries = static_cast<char*>(DocumentAlloc(target, static_cast<uint32_t>(copy->entriesSize)));
    if (!copy->entries) return 0;
    std::memcpy(copy->entries, entries, static_cast<size_t>(copy->entriesSize));
    return 1;
}
