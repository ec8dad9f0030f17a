// List templates: named texts with field placeholders, run over the records
// of a data source. They live in their own profile file (QWK.LBT): an index
// section whose keys List001, List002, ... name the templates, and one
// section per template named by the template itself.
#pragma once
#include <cstdint>

#include "datasources/data_source.h"

constexpr int kListTemplateNameSize = 24;  // at most 23 characters
constexpr int kListTemplateTextSize = 10240;
constexpr int32_t kListTemplateNoRange = -1;

struct ListTemplate {
    char name[kListTemplateNameSize];
    char path[kSourcePathSize];
    int16_t kind;
    int32_t firstRecordNames;
    char* text;       // kListTemplateTextSize bytes, owned by whoever runs the template
    int32_t columns;  // of the label table; 0 makes a list
    int32_t rowValue;
    int32_t selection;
    int32_t first;
    int32_t last;
};

// Fills the template's fields from the profile by its name (compared
// exactly); 1, or 0 with nothing changed when no template has that name.
int LoadListTemplate(ListTemplate* record);
// Writes the template under the index key that already holds its name
// (compared without case) or under the first free one. 1, or 0 when the
// profile could not take it.
int SaveListTemplate(const ListTemplate* record);
// Removes every index entry of that exact name and the template's section.
void DeleteListTemplate(const char* name);
// Moves the template to the new name under its index key. 1, or 0 when no
// template has the old name.
int RenameListTemplate(const char* oldName, const char* newName);
// Calls add for each template name in index order.
void ForEachListTemplateName(void (*add)(const char* name, void* context), void* context);
