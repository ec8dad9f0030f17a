// The list of a styles dialog: the names of the styles shown, in the
// document's order, one of them selected.
#pragma once
#include <cstdint>

#include "base/memory/allocator.h"
#include "dialogs/field_tables.h"

struct StyleNameList {
    char** names = nullptr;
    int32_t count = 0;
};

// Points the list field at the names of the styles none of whose hidden
// flags are set, and selects the one of index select (none when it is not shown).
template <typename Style>
void FillStyleNameList(StyleNameList* list, FieldRecord* field, Style* styles, int32_t styleCount, uint16_t hidden,
                       int32_t select) {
    MemFree(list->names);
    list->names = static_cast<char**>(MemAlloc(static_cast<uint32_t>((styleCount + 1) * sizeof(char*))));
    list->count = 0;
    int16_t selected = -1;
    for (int32_t i = 0; list->names && i < styleCount; i++) {
        if (styles[i].flags & hidden) continue;
        if (i == select) selected = static_cast<int16_t>(list->count);
        list->names[list->count++] = styles[i].name;
    }
    field->list = list->names;
    field->mask = 0;
    field->count = static_cast<uint16_t>(list->count);
    field->value = selected;
    field->flags |= kFieldRefresh;
}

// The name the list field selects; nullptr when none.
const char* SelectedStyleName(const StyleNameList* list, const FieldRecord* field);
// The first position from `from` on whose name is name, letter case
// ignored; -1 when there is none.
int32_t FindListedStyleName(const StyleNameList* list, const char* name, int32_t from = 0);
void FreeStyleNameList(StyleNameList* list);
