#include "views/documents/file_dialogs.h"

#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "dialogs/dialogs.h"
#include "resources/resource_ids.h"
#include "shell/shell.h"
#include "views/document_view.h"

namespace {

constexpr int kPathSize = 264;
constexpr int kFileField = 0;
constexpr int kDetectFormat = -1;
constexpr int kFirstImportFilter = 16374;
constexpr int kFirstExportFilter = 16377;
// The open dialog's list starts with the documents: the entry of all
// readable files above it is type 0.
constexpr int kOpenListFirstType = 1;

constexpr int kOpenFormats[] = {kDetectFormat, 0, 1, 2, 3, 4, 5, 6, 0, 4};
constexpr int kSaveCodes[] = {0, 1, 9, 2, 3, 4, 7};
constexpr int kOpenFormatCount = sizeof kOpenFormats / sizeof kOpenFormats[0];
constexpr int kSaveCodeCount = sizeof kSaveCodes / sizeof kSaveCodes[0];

// The chosen type, unless the name's extension belongs to another type of the
// list: a name typed as "letter.rtf" is written as RTF.
int TypeOfName(const FieldRecord* field, const char* name) {
    char extension[kPathSize] = {};
    ExtensionOfPath(name, extension);
    const int chosen = field->value;
    if (extension[0] == 0 ||
        (chosen >= 0 && chosen < field->count && MatchTypeEntry(extension, FieldListText(field, chosen))))
        return chosen;
    const int named = FindTypeForExtension(extension, field);
    return named >= 0 ? named : chosen;
}

// Runs a file dialog of one file field on the name buffer; the chosen type
// index in type. false when cancelled.
bool RunFileField(HWND owner, uint32_t dialogTemplate, char* name, int* type) {
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, dialogTemplate, &count);
    if (table == nullptr) return false;
    char buffer[kPathSize];
    StrCopyN(buffer, name, kPathSize - 1);
    buffer[kPathSize - 1] = 0;
    table[kFileField].text = buffer;
    table[kFileField].decimals = kPathSize;
    table[kFileField].value = static_cast<int16_t>(*type);
    const int end = RunFieldDialog(nullptr, dialogTemplate, owner, nullptr, table, count, 0);
    const bool chosen = end > 0 && buffer[0] != 0;
    if (chosen) {
        StrCopy(name, buffer);
        *type = TypeOfName(&table[kFileField], buffer);
    }
    MemFree(table);
    return chosen;
}

}  // namespace

int OpenTypeToFormat(int type) {
    if (type < 0) return kDetectFormat;
    return type < kOpenFormatCount ? kOpenFormats[type] : type + kFirstImportFilter;
}

int SaveTypeToCode(int type) {
    if (type < 0) return kSaveCodes[0];
    return type < kSaveCodeCount ? kSaveCodes[type] : type + kFirstExportFilter;
}

int SaveCodeToType(int code) {
    for (int i = 0; i < kSaveCodeCount; ++i) {
        if (kSaveCodes[i] == code) return i;
    }
    return 0;
}

int RunOpenFileDialog(HWND owner, char* path, int* format, int* newWindow, uint32_t dialogTemplate) {
    *newWindow = 0;
    int type = 0;
    char name[kPathSize] = {};
    if (!RunFileField(owner, dialogTemplate, name, &type)) {
        path[0] = 0;
        return 0;
    }
    *format = OpenTypeToFormat(type + kOpenListFirstType);
    MakeAbsolutePath(name, path);
    RememberFolder(0, path);
    return path[0] != 0 ? 1 : 0;
}

int RunSaveAsDialog(DocumentView* view, char* name, int* code) {
    int type = SaveCodeToType(*code);
    if (!RunFileField(view != nullptr ? view->window : nullptr, kDialogSaveAs, name, &type)) return 0;
    *code = SaveTypeToCode(type);
    char absolute[kPathSize];
    MakeAbsolutePath(name, absolute);
    StrCopy(name, absolute);
    return 1;
}
