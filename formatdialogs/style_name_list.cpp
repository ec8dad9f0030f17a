/*
 * Reads the selected name of a styles dialog's list, searches the list by name and frees it.
 */
#include "formatdialogs/style_name_list.h"

#include "base/text/strings.h"

const char* SelectedStyleName(const StyleNameList* list, const FieldRecord* field) {
    return field->value >= 0 && field->value < list->count ? list->names[field->value] : nullptr;
}

int32_t FindListedStyleName(const StyleNameList* list, const char* name, int32_t from) {
    for (int32_t i = from < 0 ? 0 : from; i < list->count; i++)
        if (StrCmpNoCase(list->names[i], name) == 0) return i;
    return -1;
}

// Frees only the array of pointers; the names belong to the styles.
void FreeStyleNameList(StyleNameList* list) {
    MemFree(list->names);
    list->names = nullptr;
    list->count = 0;
}
