/*
 * Fills a dialog's list box with names by sending messages to the control. FillNameList empties
 * the list, then walks the caller's category array and hands each known category to one helper, so
 * the names appear in the order of that array. FillFunctionList does the same from a static table.
 * Every name reaches the control through AddName, and nothing is kept between calls.
 */
#include "fields/dialogs/formula_names.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "document/model/document.h"
#include "document/objects/doc_object.h"
#include "fields/calculation/engine/calc_value.h"
#include "fields/calculation/functions/function_names.h"
#include "fields/calculation/references/calc_variables.h"
#include "fields/merge_database.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kNameRoom = 64;

void AddName(HWND dialog, int listId, const char* name) {
    SendItemMessage(dialog, listId, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(name));
}

void AddVariables(const Document* d, const PositionKey* key, HWND dialog, int listId) {
    // A null key lets every variable through; otherwise a variable qualifies only if its key
    // compares below the given one, so one at exactly that place is left out.
    for (const CalcVariable* v = d->calcVariables; v; v = v->next)
        if (!key || ComparePositionKeys(&v->key, key) < 0) AddName(dialog, listId, v->name);
}

void AddDatabaseFields(Document* d, HWND dialog, int listId) {
    if (!d->databasePath[0]) return;
    int32_t count = 0;
    char** names = GetDatabaseFieldNames(d, &count);
    for (int32_t i = 0; names && i < count; ++i) AddName(dialog, listId, names[i]);
    MemFree(names);
}

// The user-data names are written in braces: the list shows them without.
void AddUserDataNames(HWND dialog, int listId) {
    int32_t count = 0;
    auto** names = static_cast<char**>(LoadResBlock(nullptr, kListUserDataFieldNames, &count));
    for (int32_t i = 0; names && i < count; ++i) {
        const size_t length = std::strlen(names[i]);
        // Shorter strings cannot hold both braces, and length - 2 would wrap to a huge unsigned
        // value. "{City}" has length 6, so the 4 characters from index 1 are copied; longer names
        // are cut at 63.
        if (length < 2) continue;
        char name[kNameRoom];
        const size_t inner = length - 2 < sizeof name - 1 ? length - 2 : sizeof name - 1;
        std::memcpy(name, names[i] + 1, inner);
        name[inner] = 0;
        AddName(dialog, listId, name);
    }
    MemFree(names);
}

void AddObjects(const Document* d, HWND dialog, int listId) {
    for (int32_t i = 0; i < d->objectCount; ++i) {
        const DocObject* o = d->objectList[i];
        // One byte more than the stored name, so that a name filling its whole field still ends in
        // a zero.
        char name[kObjectNameSize + 1] = {};
        std::memcpy(name, o->name, kObjectNameSize);
        if (name[0]) AddName(dialog, listId, name);
    }
}

}  // namespace

void FillNameList(Document* document, const PositionKey* key, HWND dialog, int listId, const int* categories) {
    SendItemMessage(dialog, listId, LBM_RESET, 0, 0);
    // Zero is a category, so only a negative number ends the array. A null document leaves the
    // list empty.
    for (const int* c = categories; document && *c >= 0; ++c) {
        switch (*c) {
            case kNamesOfVariables:
                AddVariables(document, key, dialog, listId);
                break;
            case kNamesOfDatabaseFields:
                AddDatabaseFields(document, dialog, listId);
                break;
            case kNamesOfUserData:
                AddUserDataNames(dialog, listId);
                break;
            case kNamesOfObjects:
                AddObjects(document, dialog, listId);
                break;
            default:
                break;
        }
    }
    SendItemMessage(dialog, listId, LBM_SELECTITEM, static_cast<WPARAM>(-1), 0);
}

void FillFunctionList(HWND dialog, int listId) {
    SendItemMessage(dialog, listId, LBM_RESET, 0, 0);
    for (int i = 0; kFunctionNames[i]; ++i) AddName(dialog, listId, kFunctionNames[i]);
    SendItemMessage(dialog, listId, LBM_SELECTITEM, static_cast<WPARAM>(-1), 0);
}
