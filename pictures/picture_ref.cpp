/*
 * Builds picture objects for a document, keeps them on a doubly linked list that starts at the
 * document's firstPicture, and makes temporary files for pictures. Creation fills the record, adds
 * it to the document's objects and only then links it at the head of the list. Release gives back
 * the picture's file first and then unlinks the object.
 */
#include "pictures/picture_ref.h"

#include "base/files/file_operations.h"
#include "base/memory/pool.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/objects/object_list.h"
#include "pictures/picture_files.h"

namespace {

constexpr char kPictureTempPrefix[] = "~QWPIC";

}  // namespace

PictureObject* CreatePictureObject(Document* document, const PictureRef* picture, const int32_t rect[4], int32_t page,
                                   int32_t innerMargin, int32_t keepSize) {
    auto* object = static_cast<PictureObject*>(DocumentAlloc(document, sizeof(PictureObject)));
    if (!object) return nullptr;
    object->kind = kObjectPicture;
    object->x = rect[0];
    object->y = rect[1];
    object->width = rect[2];
    object->height = rect[3];
    object->page = page;
    object->orderNumber = -1;
    object->picture = *picture;
    object->innerMargin = innerMargin;
    object->keepSize = keepSize;
    // Added before it is linked, so after a failure freeing the block is enough: the picture list
    // does not point at it yet.
    if (!AddObject(document, object, kAddObjectBulk)) {
        PoolFree(object);
        return nullptr;
    }
    LinkPictureObject(document, object);
    return object;
}

int LinkPictureObject(Document* document, PictureObject* picture) {
    picture->previousPicture = nullptr;
    picture->nextPicture = document->firstPicture;
    if (document->firstPicture) document->firstPicture->previousPicture = picture;
    document->firstPicture = picture;
    return 1;
}

int UnlinkPictureObject(Document* document, PictureObject* picture) {
    // Without a previous picture, firstPicture moves on only when it is this one, so a record with
    // both links null leaves the list alone.
    if (picture->previousPicture)
        picture->previousPicture->nextPicture = picture->nextPicture;
    else if (document->firstPicture == picture)
        document->firstPicture = picture->nextPicture;
    if (picture->nextPicture) picture->nextPicture->previousPicture = picture->previousPicture;
    picture->nextPicture = picture->previousPicture = nullptr;
    return 1;
}

int ReleasePictureObject(Document* document, PictureObject* picture) {
    ReleasePictureFile(&picture->picture);
    return UnlinkPictureObject(document, picture);
}

int MakePictureTempName(char* buffer) {
    char name[kPicturePathSize + 8];
    // A path of 261 characters still fits the caller's buffer with its ending zero; one of 262 is
    // refused and its file deleted.
    if (!MakePrivateTempFile(kPictureTempPrefix, name) || StrLen(name) >= kPicturePathSize) {
        if (name[0]) DeleteFileByName(name);
        buffer[0] = 0;
        return 0;
    }
    StrCopy(buffer, name);
    return 1;
}
