// Interim service: the built-in merge field names, until the fields are built.
#include "fields/field_names.h"

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "document/model/document.h"
#include "resources/resource_ids.h"

// Loads the names as one block and keeps pointer and count in step: a failed load gives null and
// 0. Rebuilding releases the previous block first.
void BuildFieldNameTable(Document* document) {
    FreeFieldNameTable(document);
    int32_t count = 0;
    void* block = LoadResBlock(nullptr, kListMergeFieldNames, &count);
    document->fieldNames.records = static_cast<char**>(block);
    document->fieldNames.count = block ? count : 0;
}

void FreeFieldNameTable(Document* document) {
    // The texts share the pointers' block, so this one call releases both.
    MemFree(document->fieldNames.records);
    document->fieldNames.records = nullptr;
    document->fieldNames.count = 0;
}
