/*
 * Runs the file selection dialog from a FileDialogRecord. RunFileDialog loads the field table,
 * puts the caller's name, type and extra values into it, lets the field dialog engine run it, and
 * copies the values back before the table is freed. FileDialogCallback answers the dialog's
 * messages unless the record names another callback. The name field borrows the loaded type list,
 * so that list must outlive the dialog.
 */
#include "dialogs/file_dialog.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/default_extensions.h"
#include "base/text/strings.h"
#include "dialogs/dialogs.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kCaptionSize = 80;
constexpr UINT kPageMayEnd = 1144;

// Rejects -1, the mark for no field, as well as an index past the table's end.
bool ValidField(int32_t index, int32_t count) { return index >= 0 && index < count; }

// Works on the table before the dialog exists, so the values are in place when the controls are
// first written.
void SetExtraFields(const FileDialogRecord* record, FieldRecord* table, int32_t count) {
    for (int i = 0; i < kFileDialogExtraCount; ++i) {
        if (!ValidField(record->ExtraField[i], count)) continue;
        FieldRecord* field = &table[record->ExtraField[i]];
        const int32_t value = record->ExtraValue[i];
        if (value < 0) {
            field->value = static_cast<int16_t>(value + 3);
            field->flags |= kFieldDisabled | kFieldRefresh;
        } else {
            field->value = static_cast<int16_t>(value);
            field->flags &= ~kFieldDisabled;
        }
    }
}

// Reads from the table, so it must run before the table is freed. Without a name field, FileName
// and FileTypeIndex keep what the caller put there.
void CopyResults(FileDialogRecord* record, const FieldRecord* table, int32_t count, const FieldRecord* nameField) {
    if (nameField != nullptr) {
        record->FileTypeIndex = static_cast<uint16_t>(nameField->value);
        if (nameField->text != nullptr) {
            StrCopyN(record->FileName, nameField->text, kFileDialogNameSize - 1);
            record->FileName[kFileDialogNameSize - 1] = 0;
        }
    }
    for (int i = 0; i < kFileDialogExtraCount; ++i) {
        // The result is never negative, so the disabled codes do not come back: a field sent as -3
        // and left unchanged returns 0. A caller that runs the same record again must set the code
        // anew.
        if (ValidField(record->ExtraField[i], count))
            record->ExtraValue[i] = static_cast<uint16_t>(table[record->ExtraField[i]].value);
    }
}

}  // namespace

FileDialogRecord* InitFileDialogRecord(FileDialogRecord* record) {
    std::memset(record, 0, sizeof *record);
    record->TemplateId = kDialogFileSelection;
    for (int i = 0; i < kFileDialogExtraCount; ++i) record->ExtraField[i] = -1;
    record->NameField = 0;
    record->FileTypeIndex = 0;
    record->Callback = FileDialogCallback;
    // The context points at this very record. A record copied to another place still points at the
    // first one until CallbackContext is set again.
    record->CallbackContext = record;
    return record;
}

int RunFileDialog(HWND owner, FileDialogRecord* record) {
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, static_cast<uint32_t>(record->TemplateId), &count);
    if (table == nullptr) return 0;
    FieldRecord* nameField = ValidField(record->NameField, count) ? &table[record->NameField] : nullptr;
    // An index that leads to another kind of field counts as no name field, since the code below
    // uses list, text and decimals in the sense they have for file fields.
    if (nameField != nullptr && !IsFileListField(nameField->type)) nameField = nullptr;

    record->LoadedTypeCount = 0;
    record->LoadedTypeList = nullptr;
    if (record->FileTypeListId != 0) {
        int32_t typeCount = 0;
        auto* types =
            static_cast<char**>(LoadResBlock(instance, static_cast<uint32_t>(record->FileTypeListId), &typeCount));
        if (types != nullptr && typeCount > 0) {
            record->LoadedTypeList = types;
            record->LoadedTypeCount = typeCount;
        } else {
            // An empty block is released at once, so a LoadedTypeCount other than 0 means that
            // LoadedTypeList is present.
            MemFree(types);
        }
    }
    // The extensions are patched in the list that will be shown: the loaded one if there is one,
    // otherwise the template's own.
    if (record->LoadedTypeCount != 0)
        PatchFilterExtensions(record->LoadedTypeList, record->LoadedTypeCount);
    else if (nameField != nullptr)
        PatchFilterExtensions(static_cast<char**>(nameField->list), nameField->count);
    SetExtraFields(record, table, count);
    if (nameField != nullptr) {
        if (record->LoadedTypeCount != 0) {
            nameField->list = record->LoadedTypeList;
            nameField->count = static_cast<uint16_t>(record->LoadedTypeCount);
        }
        // decimals is the size of the text buffer, final zero included: with 261, at most 260
        // characters are copied.
        if (nameField->text != nullptr && nameField->decimals > 0) {
            StrCopyN(nameField->text, record->FileName, nameField->decimals - 1u);
            nameField->text[nameField->decimals - 1] = 0;
        }
        nameField->value = static_cast<int16_t>(record->FileTypeIndex);
    }
    FileDialogFieldCallback callback = record->Callback != nullptr ? record->Callback : FileDialogCallback;
    int result = RunFieldDialog(instance, static_cast<uint32_t>(record->TemplateId), owner, callback, table, count,
                                reinterpret_cast<LPARAM>(record->CallbackContext));
    // A negative end code is reported like a cancelled dialog.
    if (result < 0) result = 0;
    CopyResults(record, table, count, nameField);
    // Freed after the dialog has ended, because the name field's list may be this same block.
    MemFree(record->LoadedTypeList);
    record->LoadedTypeList = nullptr;
    record->LoadedTypeCount = 0;
    MemFree(table);
    return result;
}

LRESULT FileDialogCallback(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM,
                           LPARAM context) {
    auto* record = reinterpret_cast<FileDialogRecord*>(context);
    switch (message) {
        case WM_INITDIALOG: {
            char caption[kCaptionSize] = "";
            // The caption is replaced only when a text was really loaded, so a missing text leaves
            // the template's caption.
            if (record != nullptr && record->CaptionTextId != 0 &&
                LoadResString(TheProgramFacts()->instance, static_cast<uint32_t>(record->CaptionTextId), caption,
                              sizeof caption) > 0)
                SetWindowTextNarrow(dialog, caption);
            return 0;
        }
        case WM_COMMAND:
            // Ids 1 and 2 are the OK and Cancel buttons; other commands are answered with 0.
            return LOWORD(wParam) == 1 || LOWORD(wParam) == 2 ? 1 : 0;
        case kPageMayEnd:
            return 1;
        default:
            return 0;
    }
}
