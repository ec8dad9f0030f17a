/*
 * Applies the dialog's edits to the text module table by way of its set and delete operations, so
 * the table's order and modified flag are kept there.
 */
#include "language/textmodules/text_module_editing.h"

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "language/textmodules/text_modules.h"

namespace {

const char* CodeOf(int formatted) { return formatted ? "+   " : "-   "; }

}  // namespace

bool IsEmptyTextModuleText(const char* text) { return !text || !text[0] || (text[0] == ' ' && !text[1]); }

int AddNamedTextModule(const char* name, int formatted, const char* text) {
    char upper[kTextModuleNameMax + 1];
    if (!name[0] || StrLen(name) > kTextModuleNameMax) return -1;
    StrCopy(upper, name);
    StrToUpper(upper);
    const int existing = TextModuleIndex(upper);
    // The existing module keeps its text and code; those passed in are ignored.
    if (existing >= 0) return existing;
    if (!SetTextModule(upper, CodeOf(formatted), text)) return -1;
    return TextModuleIndex(upper);
}

int StoreTextModuleAt(int index, const char* text, int formatted) {
    const char* entry = TextModuleName(index);
    if (!entry) return -1;
    // A name read from an old file may be of any length.
    char* name = StrDup(entry);
    if (!name) return -1;
    // After deleting the module at 3 the next is 2; after deleting at 0 it stays 0.
    int next = index > 0 ? index - 1 : 0;
    if (!IsEmptyTextModuleText(text))
        next = SetTextModule(name, CodeOf(formatted), text) ? index : -1;
    else
        DeleteTextModule(name);
    MemFree(name);
    return next;
}

void DeleteEmptyTextModules() {
    // Backwards, because a deletion moves the later entries down: going up with 1 and 2 empty
    // would skip the second.
    for (int i = TextModuleCount() - 1; i >= 0; i--)
        if (IsEmptyTextModuleText(TextModuleText(i))) DeleteTextModule(TextModuleName(i));
}
