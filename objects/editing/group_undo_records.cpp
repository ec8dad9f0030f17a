#include "objects/editing/group_undo_records.h"

#include "base/memory/allocator.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/model/shape_objects.h"

void FreeGroupUndoData(int32_t type, UndoRecord* undo) {
    auto* record = static_cast<GroupUndoRecord*>(undo);
    // Types 81 and 82 keep the group off the page: nothing else holds it.
    if ((type == kUndoTypeGroup + 1 || type == kUndoTypeUngroup) && record->group)
        DestroyObject(record->document, record->group);
    record->group = nullptr;
    MemFree(record->entries);
    record->entries = nullptr;
}
