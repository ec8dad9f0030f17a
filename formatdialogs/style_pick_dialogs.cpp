// Interim service: the paragraph styles dialog only picks a style from a list, until the format dialogs are built.
#include "formatdialogs/style_pick_dialogs.h"

#include "base/memory/allocator.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "resources/resource_ids.h"

namespace {

constexpr int kStyleListField = 0;

// Lists the styles not marked with any of the hidden flags; a double tap
// or OK takes the selected one.
template <typename Style>
int PickStyle(HWND owner, uint32_t dialog, const Style* styles, int32_t count, uint16_t hidden, int16_t* style) {
    int32_t fields = 0;
    FieldRecord* table = LoadFieldTable(nullptr, dialog, &fields);
    auto** names = static_cast<const char**>(MemAlloc(static_cast<uint32_t>(count + 1) * sizeof(char*)));
    auto* indexes = static_cast<int16_t*>(MemAlloc(static_cast<uint32_t>(count + 1) * sizeof(int16_t)));
    int result = 0;
    if (table && fields > kStyleListField && names && indexes) {
        int16_t listed = 0, selected = -1;
        for (int32_t i = 0; i < count; ++i) {
            if (styles[i].flags & hidden) continue;
            if (i == *style) selected = listed;
            names[listed] = styles[i].name;
            indexes[listed++] = static_cast<int16_t>(i);
        }
        FieldRecord& list = table[kStyleListField];
        list.list = names;
        list.count = static_cast<uint16_t>(listed);
        list.value = selected;
        if (RunFieldDialog(nullptr, dialog, owner, nullptr, table, fields, 0) > 0 && list.value >= 0 &&
            list.value < listed) {
            *style = indexes[list.value];
            result = kStylePicked;
        }
    }
    MemFree(indexes);
    MemFree(names);
    MemFree(table);
    return result;
}

}  // namespace

int RunParagraphStylesDialog(HWND owner, Document* document, DocumentView*, int16_t* style, int) {
    return PickStyle(owner, kDialogParagraphStyles, document->paraStyles.records, document->paraStyles.count,
                     kStyleDeleted, style);
}
