// Interim service: copying frames, tables, pictures and simple shapes, until the clipboard objects are built.
#include "editing/object_copy.h"

#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/objects/doc_object.h"
#include "document/objects/text_frames.h"
#include "objects/objects.h"
#include "pictures/pictures.h"
#include "tables/tables.h"

namespace {

// Records that own nothing besides their colours.
template <typename Shape>
Shape* CopyPlainRecord(Document* target, const Shape* object) {
    // The copy is allocated for the target document; the caller still has to translate its
    // colours.
    auto* copy = static_cast<Shape*>(DocumentAlloc(target, sizeof(Shape)));
    if (!copy) return nullptr;
    *copy = *object;
    // The plain assignment also brought over the source's page, chain links, handle and anchor.
    // They are cleared, or the copy would point into the source's flow and object chain.
    copy->page = -1;
    copy->next = copy->previous = nullptr;
    copy->handle = 0;
    copy->selected = 0;
    copy->anchorFlow = nullptr;
    copy->anchorParagraph = nullptr;
    return copy;
}

}  // namespace

// Copies by kind, which also decides the record type of each cast. Only tables use flag. A kind
// not listed gives NULL, just as a failed copy does, so callers cannot tell the two apart.
DocObject* CopyObjectBetweenDocuments(Document* target, Document* source, DocObject* object, int flag) {
    switch (object->kind) {
        case kObjectTextFrame:
            return CopyFrameObject(target, source, static_cast<TextFrameObject*>(object), true);
        case kObjectTable:
            return CopyTableObject(target, source, static_cast<TableObject*>(object), flag);
        case kObjectLine: {
            LineObject* copy = CopyPlainRecord(target, static_cast<LineObject*>(object));
            // Colours are stored as palette indexes, and the same index can mean another colour in
            // the target, so each is mapped.
            if (copy) copy->colour = static_cast<uint16_t>(MapColorIndex(source, target, copy->colour));
            return copy;
        }
        case kObjectRectangle:
        case kObjectEllipse: {
            ShapeObject* copy = CopyPlainRecord(target, static_cast<ShapeObject*>(object));
            if (!copy) return nullptr;
            // Fill and outline hold colour indexes of their own and are mapped apart.
            MapShadingColors(source, target, &copy->fill);
            MapBorderColors(source, target, &copy->outline, 1);
            return copy;
        }
        case kObjectPicture: {
            // A temporary picture file is deleted with its object, so it cannot be shared.
            const auto* picture = static_cast<PictureObject*>(object);
            // Checked before the copy is made, so nothing has to be released.
            if (picture->picture.flags & kPictureOwnTempFile) return nullptr;
            PictureObject* copy = CopyPlainRecord(target, picture);
            if (!copy) return nullptr;
            MapShadingColors(source, target, &copy->shading);
            // A picture has four separate borders, mapped together here, besides its shading.
            MapFourBorderColors(source, target, copy->borders);
            return copy;
        }
        case kObjectRule: {
            RuleObject* copy = CopyPlainRecord(target, static_cast<RuleObject*>(object));
            if (!copy) return nullptr;
            // Taken by reference, so the mapped index is written back into the copy.
            for (uint16_t& colour : copy->colours)
                colour = static_cast<uint16_t>(MapColorIndex(source, target, colour));
            return copy;
        }
        default:
            return nullptr;
    }
}
