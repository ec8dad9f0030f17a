/*
 * Builds copies of objects for a target document. Each copy rests on a raw copy of the record with
 * its page, links, handle and anchor reset; the function for the kind then repairs what still
 * belongs to the original, such as palette indexes, the member chain or the data block. Group
 * members go through CopyObjectBetweenDocuments, so they may be of other kinds. The caller gets a
 * whole copy or null, and still has to place it.
 */
#include "objects/editing/shape_copies.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "editing/text/object_copies.h"
#include "objects/editing/object_lifecycle.h"
#include "objects/model/object_placement.h"
#include "objects/model/ole_object.h"
#include "objects/model/shape_objects.h"

DocObject* CopyObjectRecord(Document* target, const DocObject* object, uint32_t size) {
    auto* copy = static_cast<DocObject*>(DocumentAlloc(target, size));
    if (!copy) return nullptr;
    // This also copies pointers that belong to the object's kind and still lead to the original's
    // data. The caller must replace them before the copy can be destroyed.
    std::memcpy(static_cast<void*>(copy), object, size);
    copy->page = -1;
    copy->next = copy->previous = nullptr;
    copy->selected = 0;
    copy->handle = 0;
    copy->anchorFlow = nullptr;
    copy->anchorParagraph = nullptr;
    return copy;
}

namespace {

uint16_t MapColour(Document* source, Document* target, uint16_t colour) {
    return static_cast<uint16_t>(MapColorIndex(source, target, colour));
}

}  // namespace

DocObject* CopyShapeObject(Document* source, Document* target, const DocObject* object, uint32_t size) {
    DocObject* copy = CopyObjectRecord(target, object, size);
    if (!copy) return nullptr;
    if (copy->kind == kObjectLine) {
        auto* line = static_cast<LineObject*>(copy);
        line->colour = MapColour(source, target, line->colour);
    } else {
        // Whatever is not a line is taken for a ShapeObject without a check, so other kinds must
        // not be passed in.
        auto* shape = static_cast<ShapeObject*>(copy);
        MapBorderColors(source, target, &shape->outline, 1);
        MapShadingColors(source, target, &shape->fill);
    }
    return copy;
}

DocObject* CopyGroupObject(Document* target, Document* source, const DocObject* group, int flag) {
    auto* copy = static_cast<GroupObject*>(CopyObjectRecord(target, group, sizeof(GroupObject)));
    if (!copy) return nullptr;
    // Until this is cleared the copy points at the original's first member, and destroying it
    // after a failure would take the original's members along.
    copy->firstMember = nullptr;
    DocObject* last = nullptr;
    for (DocObject* member = static_cast<const GroupObject*>(group)->firstMember; member; member = member->next) {
        DocObject* memberCopy = CopyObjectBetweenDocuments(target, source, member, flag);
        if (!memberCopy) {
            // The group takes the members copied so far along when it goes.
            DestroyObject(target, copy);
            return nullptr;
        }
        // Passing the member added before keeps the copies in the original's order.
        AddGroupMember(copy, memberCopy, last);
        last = memberCopy;
    }
    return copy;
}

DocObject* CopyOleObject(Document* target, Document* source, const DocObject* object) {
    const auto* ole = static_cast<const OleObject*>(object);
    uint8_t* data = nullptr;
    if (ole->data && ole->dataSize) {
        // The data comes before the record, so a failure leaves at most one plain block to free
        // and no half-built object.
        data = static_cast<uint8_t*>(MemAlloc(ole->dataSize));
        if (!data) return nullptr;
        std::memcpy(data, ole->data, ole->dataSize);
    }
    auto* copy = static_cast<OleObject*>(CopyObjectRecord(target, object, sizeof(OleObject)));
    if (!copy) {
        MemFree(data);
        return nullptr;
    }
    // Replaces the pointer taken over from the original, or else both objects would free the same
    // block. It is null when the original has no data.
    copy->data = data;
    MapFourBorderColors(source, target, copy->borders);
    MapShadingColors(source, target, &copy->shading);
    return copy;
}

DocObject* CopyRuleObject(Document* source, Document* target, const DocObject* rule) {
    auto* copy = static_cast<RuleObject*>(CopyObjectRecord(target, rule, sizeof(RuleObject)));
    if (!copy || source == target) return copy;
    for (uint16_t& colour : copy->colours) colour = MapColour(source, target, colour);
    return copy;
}
