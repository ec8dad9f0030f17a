/*
 * Frees the parts an object owns according to its kind and clears the pointers to them, so that
 * the record, which stays allocated here, no longer leads to freed memory. Kinds without such
 * parts pass through unchanged.
 */
#include "objects/model/shape_objects.h"

#include "objects/model/form_field_object.h"
#include "objects/model/ole_object.h"
#include "tables/model/table.h"

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/objects/object_list.h"

void ReleaseShapeObjectParts(Document* document, DocObject* object) {
    if (object->kind == kObjectGroup) {
        auto* group = static_cast<GroupObject*>(object);
        DocObject* members = group->firstMember;
        // The group is emptied before its members are deleted, so that it never leads to a member
        // already freed.
        group->firstMember = nullptr;
        group->memberCount = 0;
        // A member's previous link is the group itself, not a chain neighbour.
        for (DocObject* member = members; member; member = member->next) member->previous = nullptr;
        DeleteObjectChain(document, members);
    } else if (object->kind == kObjectTable) {
        auto* table = static_cast<TableObject*>(object);
        FreeTable(table->table);
        table->table = nullptr;
    } else if (object->kind == kObjectOle) {
        auto* ole = static_cast<OleObject*>(object);
        MemFree(ole->data);
        ole->data = nullptr;
        ole->dataSize = 0;
    } else if (IsFormFieldKind(object->kind)) {
        auto* field = static_cast<FormFieldObject*>(object);
        // Entries come from a document heap and go back through PoolFree, while OLE data is a
        // process heap block for MemFree; the two calls must not be exchanged.
        if (field->entries) PoolFree(field->entries);
        field->entries = nullptr;
    }
}
