/*
 * Makes a form field record that was copied whole stand on its own, carrying its character format
 * into the target and giving it a separate entries block.
 */
#include "objects/editing/form_field_copies.h"

#include <cstring>

#include "document/model/document.h"
#include "editing/formatting/format_copy.h"
#include "objects/model/form_field_object.h"

int CopyFormFieldParts(Document* target, Document* source, DocObject* object) {
    auto* copy = static_cast<FormFieldObject*>(object);
    const char* entries = copy->entries;
    // The copied pointer still names the source's block; clearing it before anything can fail
    // keeps two records from owning it.
    copy->entries = nullptr;
    if (target != source) {
        const int format = CopyCharFormatBetweenDocuments(source, target, copy->charFormat);
        if (format < 0) return 0;
        copy->charFormat = static_cast<uint16_t>(format);
    }
    // A field without entries is a success, with its size set to 0.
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
