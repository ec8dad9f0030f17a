/*
 * Maintains the document's array of object pointers: adding, removing, finding, naming and
 * sorting, and taking apart the chains of objects that hang on pages. AddObject picks a default
 * name from the object's class and a counted number, and MakeObjectNamesUnique then settles
 * clashes by raising trailing numbers. Names are compared without regard to letter case
 * throughout. Leaving the list does not destroy an object; the chain functions at the end destroy
 * objects and free guides.
 */
#include "document/objects/object_list.h"

#include <cstdlib>
#include <cstring>

#include "base/memory/allocator.h"
#include "base/memory/pool.h"
#include "base/resources/message_reports.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "document/model/document.h"
#include "document/model/document_hooks.h"
#include "document/objects/doc_object.h"
#include "resources/resource_ids.h"

namespace {

// A qsort comparison gets no argument of its own, so the tolerance is held here and is shared by
// every sort by position.
int32_t objectPositionTolerance = 0;

// Index into the list of type names: 0 for header frames, 1 for footer frames, otherwise a pair
// for each kind. Kind 3 on page 0 gives 6; the same kind inline, or with a negative page, gives 7.
int NameClass(const DocObject* object) {
    if (object->kind == kObjectTextFrame && (object->flags & kObjectHeaderFrame)) return 0;
    if (object->kind == kObjectTextFrame && (object->flags & kObjectFooterFrame)) return 1;
    const bool placed = object->page >= 0 && !(object->flags & kObjectInline);
    return 2 * object->kind + (placed ? 0 : 1);
}

// Larger numbers after a '.' count as this one, so that counting on from them
// cannot overflow; a clash that results is renamed like any other.
constexpr long kLargestCountedNumber = 999999999;

// The number after the first '.' of a name, or -1 without a '.'.
long NumberAfterDot(const char* name) {
    const char* dot = std::strchr(name, '.');
    if (!dot) return -1;
    // Without digits after the '.', strtol gives 0, so such a name still counts as numbered.
    const long number = std::strtol(dot + 1, nullptr, 10);
    return number > kLargestCountedNumber ? kLargestCountedNumber : number;
}

// The object itself is skipped by address, not by name, so its own entry is never a clash.
bool NameTakenByOther(const Document* document, const DocObject* self, const char* name) {
    for (int i = 0; i < document->objectCount; ++i) {
        const DocObject* other = document->objectList[i];
        if (other != self && StrCmpNoCase(other->name, name) == 0) return true;
    }
    return false;
}

int CompareNames(const void* a, const void* b) {
    return StrCmpNoCase(*static_cast<const char* const*>(a), *static_cast<const char* const*>(b));
}

// Whether two entries of the list share a name, letter case aside: the names
// sorted and their neighbours compared, so that adding an object to a long
// list (a document of many notes) stays cheap while the names are unique.
bool AnyNameShared(const Document* document) {
    const int count = document->objectCount;
    if (count < 2) return false;
    auto* names = static_cast<const char**>(MemAlloc(static_cast<uint32_t>(count * sizeof(const char*))));
    if (!names) return true;  // the full comparison needs no memory
    for (int i = 0; i < count; ++i) names[i] = document->objectList[i]->name;
    // Only the array of name pointers is sorted; the document's list keeps its order. Using the
    // same comparison for sorting and testing puts equal names side by side.
    std::qsort(names, static_cast<size_t>(count), sizeof *names, CompareNames);
    bool shared = false;
    for (int i = 1; i < count && !shared; ++i) shared = StrCmpNoCase(names[i - 1], names[i]) == 0;
    MemFree(names);
    return shared;
}

}  // namespace

void SetObjectPositionTolerance(int32_t tolerance) { objectPositionTolerance = tolerance; }

int ObjectListIndex(const Document* document, const DocObject* object) {
    for (int i = 0; i < document->objectCount; ++i)
        if (document->objectList[i] == object) return i;
    return -1;
}

// Returns 0 when the object is already listed or the list cannot grow. The default number is one
// that passes all numbers found in the same name class: with a type name "Box." and objects
// "Box.5" and "Box.2", it goes from 1 to 6 and then to 7, giving "Box.7". A name that is already
// set is kept, even in renumber mode.
int AddObject(Document* document, DocObject* object, int mode) {
    if (!document || !object) return 0;
    int32_t typeCount = 0;
    char** typeNames = static_cast<char**>(LoadResBlock(nullptr, kListObjectTypeNames, &typeCount));
    for (int i = 0; i < document->objectCount; ++i) {
        if (document->objectList[i] == object) {
            MemFree(typeNames);
            return 0;
        }
    }
    const int nameClass = NameClass(object);
    // A class beyond the loaded names, or a failed load, leaves an empty type name, and the
    // default name is then the number alone.
    const char* typeName = typeNames && nameClass < typeCount ? typeNames[nameClass] : "";
    long number = 1;
    if (object->name[0] == 0 || mode == kAddObjectRenumber) {
        const size_t typeLength = std::strlen(typeName);
        for (int i = 0; i < document->objectCount; ++i) {
            const DocObject* other = document->objectList[i];
            if (NameClass(other) != nameClass) continue;
            long candidate = 0;
            if (StrCmpNoCaseN(other->name, typeName, typeLength) == 0) {
                const long after = NumberAfterDot(other->name);
                if (after >= 0) candidate = after + 1;
            }
            // Each object of the class raises the number by at least one, whether or not its name
            // has a number.
            number = number + 1 > candidate ? number + 1 : candidate;
        }
    }
    const uint32_t size = (static_cast<uint32_t>(document->objectCount) + 1) * sizeof(DocObject*);
    void* grown =
        document->objectList ? DocumentRealloc(document->objectList, size) : DocumentAllocSmall(document, size);
    if (!grown) {
        MemFree(typeNames);
        return 0;
    }
    // Stored only after the check, so a failed growth does not overwrite the list pointer.
    document->objectList = static_cast<DocObject**>(grown);
    document->objectList[document->objectCount++] = object;
    if (object->name[0] == 0) FormatText(object->name, kObjectNameSize, "%s%d", typeName, static_cast<int>(number));
    // An order number of -1 means none given yet. The count has already been raised, so count - 1
    // is the new object's index.
    if (object->orderNumber == -1 || mode == kAddObjectRenumber) object->orderNumber = document->objectCount - 1;
    // Checking the names goes over the whole list, so a bulk run skips it for each object; names
    // may clash until MakeObjectNamesUnique is called.
    if (mode != kAddObjectBulk) {
        MakeObjectNamesUnique(document);
        NoteObjectListChanged(document);
    }
    MemFree(typeNames);
    return 1;
}

// Without a document the answer is 0 and failureText is not touched. The object's own present name
// is accepted, because the object is left out of the search.
int ValidateObjectName(Document* document, DocObject* object, const char* name, uint32_t* failureText) {
    if (!document) return 0;
    uint32_t text = 0;
    if (!name || name[0] == 0) {
        text = kTextObjectNameEmpty;
    } else if (NameTakenByOther(document, object, name)) {
        text = kTextObjectNameInUse;
    }
    if (text == 0) return 1;
    return FailWithText(failureText, text);
}

// Takes the object out of the list without destroying it; the later entries move down one place,
// so their indexes change.
int RemoveObject(Document* document, DocObject* object) {
    if (!document || !object) return 0;
    for (int i = 0; i < document->objectCount; ++i) {
        if (document->objectList[i] != object) continue;
        std::memmove(&document->objectList[i], &document->objectList[i + 1],
                     (document->objectCount - i - 1) * sizeof(DocObject*));
        --document->objectCount;
        NoteObjectListChanged(document);
        return 1;
    }
    return 0;
}

DocObject* FindObjectByName(Document* document, const char* name) {
    for (int i = 0; i < document->objectCount; ++i) {
        if (StrCmpNoCase(document->objectList[i]->name, name) == 0) return document->objectList[i];
    }
    return nullptr;
}

// The earlier object of a clashing pair keeps its name and the later one is bumped until no other
// object has it. With "Box.1", "Box.1", "Box.2" the second becomes "Box.2", which the third holds,
// and then "Box.3".
void MakeObjectNamesUnique(Document* document) {
    if (!AnyNameShared(document)) return;
    for (int i = 0; i < document->objectCount; ++i) {
        for (int j = i + 1; j < document->objectCount; ++j) {
            DocObject* a = document->objectList[i];
            DocObject* b = document->objectList[j];
            if (a == b || StrCmpNoCase(a->name, b->name) != 0) continue;
            // Each bump makes the number larger, so this ends; a name whose
            // digits alone fill the field cannot grow and is left alone.
            while (NameTakenByOther(document, b, b->name)) {
                if (!BumpTrailingNumber(b->name)) break;
            }
        }
    }
}

// Works on the digits as text: "Box.09" becomes "Box.10", dropping the leading zero before adding
// one. A name without a number, or with only zeros, gets 2, so "Box" becomes "Box2" and "Box.0"
// becomes "Box.2".
int BumpTrailingNumber(char* name) {
    const size_t length = std::strlen(name);
    size_t digits = length;
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
    // The number as text without leading zeros; decimal arithmetic on the
    // text itself, so no run of digits can overflow.
    size_t first = digits;
    while (first < length && name[first] == '0') ++first;
    // Holds a field full of digits plus a carry digit in front.
    char number[kObjectNameSize + 1];
    size_t count = length - first;
    if (count == 0) {
        number[0] = '2';
        count = 1;
    } else {
        std::memcpy(number + 1, name + first, count);
        // The leading 0 takes the last carry and, not being a 9, also ends the loop below: "099"
        // turns into "100".
        number[0] = '0';
        size_t at = count;
        while (number[at] == '9') number[at--] = '0';
        number[at] += 1;
        // With no carry into the first place the spare 0 is shifted out; otherwise the number has
        // grown by one digit.
        if (number[0] == '0') {
            std::memmove(number, number + 1, count);
        } else {
            ++count;
        }
    }
    // One byte of the field is for the terminating zero.
    const size_t room = kObjectNameSize - 1;
    if (count > room) return 0;
    // At the field's limit the text before the number gives way.
    size_t stem = digits;
    // If the field had room for 8 characters, "Frame.99" would become "Frame100": the stem shrinks
    // from 6 to 5.
    if (stem + count > room) stem = room - count;
    std::memcpy(name + stem, number, count);
    name[stem + count] = 0;
    return 1;
}

// Reorders the list itself, so indexes taken earlier from ObjectListIndex no longer hold.
void SortObjects(Document* document) {
    if (document->objectCount > 1)
        std::qsort(document->objectList, document->objectCount, sizeof(DocObject*), CompareObjectOrder);
    document->objectsSorted = 1;
}

// The list holds pointers, so qsort hands over the addresses of pointers.
int CompareObjectOrder(const void* a, const void* b) {
    const DocObject* x = *static_cast<DocObject* const*>(a);
    const DocObject* y = *static_cast<DocObject* const*>(b);
    return x->orderNumber - y->orderNumber;
}

// Orders by page, then by rows from top to bottom, and from left to right within a row. Tops less
// than the tolerance apart share a row: with 10, tops 100 and 109 do, 100 and 110 do not. With 0
// there are no rows, and equal tops compare as equal.
int CompareObjectPositions(const void* a, const void* b) {
    const DocObject* x = *static_cast<DocObject* const*>(a);
    const DocObject* y = *static_cast<DocObject* const*>(b);
    if (x->page != y->page) return x->page - y->page;
    const int32_t t = objectPositionTolerance;
    if (y->y > x->y - t && y->y < x->y + t) return x->x - y->x;
    return x->y - y->y;
}

int DeleteObjectChain(Document* document, DocObject* first) {
    while (first) {
        // Read before the object is destroyed, since its link cannot be used afterwards.
        DocObject* next = first->next;
        DestroyDocumentObject(document, first);
        first = next;
    }
    return 1;
}

int ClearPageObjectList(Document* document, PageObjectList* entry) {
    // The chain is unhooked first, so the entry does not point at objects while they are being
    // destroyed.
    DocObject* chain = entry->objects;
    entry->objects = nullptr;
    DeleteObjectChain(document, chain);
    if (entry->horizontalGuides) PoolFree(entry->horizontalGuides);
    if (entry->verticalGuides) PoolFree(entry->verticalGuides);
    // Cleared so that clearing the entry again frees nothing twice.
    entry->horizontalGuides = nullptr;
    entry->verticalGuides = nullptr;
    return 1;
}

// The entries' contents go before the array that holds their pointers; the array itself must come
// from the pool.
void FreePageObjectLists(Document* document, PageObjectList* entries, int n) {
    for (int i = 0; i < n; ++i) ClearPageObjectList(document, &entries[i]);
    PoolFree(entries);
}
