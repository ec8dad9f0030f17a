/*
 * Shifts objects by changing their stored positions, descending through groups, and after a whole
 * list marks the document changed and invalidates layout and objects once.
 */
#include "editing/objects/object_moves.h"

#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "layout/layout.h"
#include "objects/layout/frame_text_area.h"
#include "objects/model/object_placement.h"
#include "objects/model/shape_objects.h"

// A group's members keep their place inside it: they move with it, at every depth.
void ShiftObject(DocObject* object, int32_t dx, int32_t dy) {
    object->x += dx;
    object->y += dy;
    // The new position is already stored when the text is laid out again.
    if (object->kind == kObjectTextFrame) ReformatFrameText(static_cast<TextFrameObject*>(object), true);
    if (object->kind != kObjectGroup) return;
    auto* group = static_cast<GroupObject*>(object);
    // The reference point moves by the same amount, so its distance from the group's position is
    // unchanged.
    group->referenceX += dx;
    group->referenceY += dy;
    for (DocObject* member = group->firstMember; member; member = member->next) ShiftObject(member, dx, dy);
}

// The test for movable objects applies to the listed objects only; members of a moved group follow
// without it.
void ShiftObjects(Document* document, DocObject** objects, int32_t count, int32_t dx, int32_t dy) {
    for (int32_t i = 0; i < count; ++i)
        if (MovesWithSelection(objects[i])) ShiftObject(objects[i], dx, dy);
    MarkDocumentChanged(document);
    InvalidateFlowLayout(document->mainFlow, nullptr, 0);
    InvalidateObject(document, nullptr);
}
