// The document's list of objects, in the order they were added, with names
// unique in the document ignoring case; and the per-page object lists.
#pragma once
#include <cstdint>

struct Document;
struct DocObject;
struct DocumentView;

// One page's objects and guides: in the document's page list (one per page of
// the main text) and in a section's page-object lists.
struct PageObjectList {
    int32_t pageTop;            // in the view's page stack; page list only
    DocObject* objects;         // first object of the page's chain
    int16_t* horizontalGuides;  // NULL when absent
    int16_t* verticalGuides;
    int32_t firstNote;
    int32_t section;
};

// AddObject modes
constexpr int kAddObjectNormal = 0;
constexpr int kAddObjectRenumber = 1;  // also assign a new order number
constexpr int kAddObjectBulk = 2;      // no name clean-up, no refresh

int AddObject(Document* document, DocObject* object, int mode);
// 1 when the object may take the name; else 0 and failureText (when given)
// receives the text that tells the user why (empty, or another object's).
int ValidateObjectName(Document* document, DocObject* object, const char* name, uint32_t* failureText = nullptr);
int RemoveObject(Document* document, DocObject* object);
// The object's place in the document's list, which is the order objects were made in; -1 when not listed.
int ObjectListIndex(const Document* document, const DocObject* object);
DocObject* FindObjectByName(Document* document, const char* name);
void MakeObjectNamesUnique(Document* document);
// Raises the number at the end of an object name (a name field of
// kObjectNameSize bytes). When the longer number does not fit, the text before
// it gives way; 0 (name unchanged) only when the digits alone fill the field.
int BumpTrailingNumber(char* name);
void SortObjects(Document* document);
int CompareObjectOrder(const void* a, const void* b);
// The tolerance of CompareObjectPositions, set by the caller before sorting.
void SetObjectPositionTolerance(int32_t tolerance);
int CompareObjectPositions(const void* a, const void* b);
int DeleteObjectChain(Document* document, DocObject* first);
int ClearPageObjectList(Document* document, PageObjectList* entry);
void FreePageObjectLists(Document* document, PageObjectList* entries, int n);
