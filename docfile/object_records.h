// Object records: one DocObject of the document in a native file, whether it
// is anchored in text, placed on a page or a member of a group.
#pragma once
#include <cstdint>

struct DocObject;
struct Document;
struct FileStream;
struct NativeFileState;
struct PageObjectList;
struct Paragraph;

// Reads one record at the stream's position (following a reference record);
// the object is in the document's object list. NULL on failure, with what
// was built for the record freed.
DocObject* ReadObjectRecord(NativeFileState* file, Document* document, FileStream* stream, const char* path);
// ReadObjectRecord, then appends the object to the list's chain.
DocObject* ReadListObject(NativeFileState* file, Document* document, PageObjectList* list, FileStream* stream,
                          const char* path);
int WriteObjectRecord(NativeFileState* file, Document* document, DocObject* object, FileStream* stream);
int WriteObjectChain(NativeFileState* file, Document* document, DocObject* first, FileStream* stream);
// The objects anchored in one paragraph's text, in text order.
int WriteAnchoredObjects(NativeFileState* file, Document* document, Paragraph* paragraph, FileStream* stream);
// Whether the object record of this kind is read and written here.
bool IsStoredObjectKind(int kind);

// Saving: every picture's new data offset is cleared before the chunks are
// written; the embedded pictures of the old file that the new one does not
// hold are copied out before the old file goes; after the save every picture
// written embedded reads its data from the saved file.
void ClearNewPictureOffsets(Document* document);
void KeepUnwrittenPictures(Document* document, const char* savedPath);
void RepointEmbeddedPictures(Document* document, const char* savedPath);
