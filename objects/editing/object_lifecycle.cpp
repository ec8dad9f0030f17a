/*
 * Tears objects down in two ways: one at a time while the document lives on, or in a sweep over
 * the whole document that gives back only what lies outside the pools. The first unhooks the
 * object before its record is freed. The second leaves records, lists and chains standing, so it
 * suits only a document about to lose its pools.
 */
#include "objects/editing/object_lifecycle.h"

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "document/model/document.h"
#include "document/model/text_flow.h"
#include "document/objects/object_handles.h"
#include "document/objects/object_list.h"
#include "document/objects/text_frames.h"
#include "objects/model/object_placement.h"
#include "objects/model/ole_object.h"
#include "objects/model/shape_objects.h"
#include "pictures/pictures.h"

int DestroyObject(Document* document, DocObject* object) {
    // A picture whose file cannot be let go keeps its record and its place.
    if (object->kind == kObjectPicture && !ReleasePictureObject(document, static_cast<PictureObject*>(object)))
        return 0;
    RemoveObject(document, object);
    UnlinkObjectFromPage(document, object);
    ReleaseObjectHandle(object);
    if (object->kind == kObjectTextFrame) FreeFrameText(object);
    ReleaseShapeObjectParts(document, object);
    // Stays last, because the calls above still read the record.
    PoolFree(object);
    return 1;
}

void ReleaseObjectHeapData(Document* document) {
    // The records themselves go with the document's pools.
    for (PictureObject* picture = document->firstPicture; picture; picture = picture->nextPicture)
        ReleasePictureFile(&picture->picture);
    // The list pointer is tested too, so a count without a list ends the loop at once.
    for (int i = 0; i < document->objectCount && document->objectList; ++i) {
        DocObject* object = document->objectList[i];
        if (!object || object->kind != kObjectOle) continue;
        auto* ole = static_cast<OleObject*>(object);
        MemFree(ole->data);
        // Cleared with the size so that the surviving record does not name a freed block.
        ole->data = nullptr;
        ole->dataSize = 0;
    }
}
