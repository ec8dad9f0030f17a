/*
 * Runs the Open, Insert File and Save As dialogs and turns the type chosen in their lists into a
 * load format or a save code. The two runners fill a FileDialogRecord, give it to RunFileDialog
 * with a callback, and read name and type back from the record when the dialog ends. Meanwhile the
 * callbacks change the name field in the dialog's field table and mark it for refresh after a new
 * type, folder or preview. List types, field values, load formats and save codes are separate
 * numberings, so a number must go through the mapping functions before it is used as another kind.
 */
#include "views/documents/file_dialogs.h"

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/settings/default_extensions.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/controls.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialogs.h"
#include "dialogs/template_folder.h"
#include "docfile/password.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "formatdialogs/formatdialogs.h"
#include "layout/painter/display_options.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/quick_paths.h"
#include "resources/resource_ids.h"
#include "views/documents/document_frames.h"
#include "views/documents/document_manager.h"
#include "views/documents/document_titles.h"
#include "views/documents/file_preview.h"
#include "views/documents/saving.h"
#include "wince/api/user.h"

namespace {

constexpr int kPathSize = 264;
constexpr int kNameLimit = 261;
constexpr int kDetectFormat = -1;
constexpr int kTemplateFormat = 1;
// Added to a type past the fixed entries. The open table has 10 entries, so type 10 gives 16384;
// the save table has 7, so type 7 gives 16377 + 7, again 16384. An entry added to either table
// shifts this sum, and the base must then drop by one.
constexpr int kFirstImportFilter = 16374;
constexpr int kFirstExportFilter = 16377;
constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kDocumentManagerChosen = 3;
constexpr int kCodeFocusLost = 1;
constexpr int kCodeChosen = 3;
constexpr int kCodeDropDownClosed = 6;
constexpr int kCodeCommit = 7;
constexpr int kCodeWindowMove = 9;

// The open dialog: its file field (20) with the type list 23, the document
// manager (37) and the preview (39); the new-window option (record 0) is
// shown but not offered.
constexpr int kOpenNameRecord = 1;
constexpr int kOpenNameId = 20;
constexpr int kOpenTypeListId = 23;
constexpr int kDocumentManagerId = 37;
constexpr int kPreviewId = 39;
constexpr int kOpenStartType = 1;
constexpr int32_t kShownOffDisabled = -3;
// Insert File: the file field alone.
constexpr int kInsertNameRecord = 0;
// Save As: the file field (10) with the type list 13, the option that skips
// the document information (record 1), the information now (27) and a new
// folder (28).
constexpr int kSaveNameRecord = 0;
constexpr int kSaveTypeListId = 13;
constexpr int kInfoSkipRecord = 1;
constexpr int kInfoNowId = 27;
constexpr int kNewFolderId = 28;
constexpr int kSaveTemplateType = 1;

// Indexed by open type. Formats repeat (types 1 and 8 give 0, types 5 and 9 give 4), so a format
// cannot be turned back into one type.
constexpr int kOpenFormats[] = {kDetectFormat, 0, 1, 2, 3, 4, 5, 6, 0, 4};
// Indexed by save type. The codes must stay distinct, because SaveCodeToType searches them
// backwards and takes the first match.
constexpr int kSaveCodes[] = {0, 1, 9, 2, 3, 4, 7};
constexpr int kOpenFormatCount = sizeof kOpenFormats / sizeof kOpenFormats[0];
constexpr int kSaveCodeCount = sizeof kSaveCodes / sizeof kSaveCodes[0];

// The file field's value indexes its own types; the entry of all readable
// files above them is type 0 of the open dialog and reads back as -1.
int OpenTypeOfValue(int32_t value) { return static_cast<int16_t>(value) + 1; }
// The inverse of OpenTypeOfValue: type 0 gives -1 and type 1 gives 0. The 16-bit cast there makes
// 65535 count as -1 too, hence as type 0.
int32_t ValueOfOpenType(int type) { return type - 1; }

bool HasWildcard(const char* text) { return StrFindChar(text, '*') != nullptr || StrFindChar(text, '?') != nullptr; }

// A null source gives an empty text, and a long one is cut: with a size of 264, 263 characters and
// the terminator remain. The size must be at least 1.
void CopyName(char* target, const char* source, int size) {
    StrCopyN(target, source != nullptr ? source : "", static_cast<size_t>(size - 1));
    target[size - 1] = 0;
}

// The pattern of the templates: inside the template folder the extension
// alone, elsewhere the template folder with the last template's subfolder.
void TemplatePattern(char* pattern, int size) {
    char current[kPathSize] = "";
    GetDriveFolder(current, sizeof current);
    const char* folder = TemplatesFolder();
    const int length = StrLen(folder);
    // The folder's last character is left out, so a current folder without the closing backslash
    // matches too: of "\Templates\" only the first 10 of 11 characters are compared. An empty
    // template folder takes the full pattern below.
    if (length > 0 && StrCmpNoCaseN(current, folder, static_cast<size_t>(length - 1)) == 0) {
        FormatText(pattern, size, "*.%s", TemplateExtension());
        return;
    }
    char subfolder[kPathSize] = "";
    GetLastTemplateSubfolder(subfolder, sizeof subfolder);
    // Joined without separators, so folder and subfolder must bring their own closing backslashes.
    FormatText(pattern, size, "%s%s*.%s", folder, subfolder, TemplateExtension());
}

// The name field shows the pattern and lists the files it matches.
void ShowTemplatePattern(FieldRecord* name) {
    // decimals serves as the size of the text buffer here. A field without a buffer gets no
    // pattern but is still marked for refresh.
    if (name->text != nullptr && name->decimals > 0) TemplatePattern(name->text, name->decimals);
    name->options |= kFieldOptionApplyText;
    name->flags |= kFieldRefresh;
}

// A type list reports a new choice: chosen while closed, the drop-down closed, committed or left.
bool TypeChoiceReported(HWND dialog, int listId, int code) {
    // While the list is open the choice can still change, so it is not reported yet; the code for
    // the closed drop-down reports it later.
    if (code == kCodeChosen) return SendItemMessage(dialog, listId, CBM_GETDROPPEDSTATE, 0, 0) == 0;
    return code == kCodeDropDownClosed || code == kCodeCommit || code == kCodeFocusLost || code == kCodeWindowMove;
}

// The previewed file opens as if chosen: its path in the name field, its
// format detected.
void PreviewChosenName(HWND dialog, FieldRecord* name) {
    char typed[kPathSize] = "", path[kPathSize] = "";
    SendItemMessage(dialog, kOpenNameId, WM_GETTEXT, kNameLimit, reinterpret_cast<LPARAM>(typed));
    MakeAbsolutePath(typed, path);
    // A pattern such as "*.rtf" passes this test although no such file exists, so it ends quietly
    // at the next check instead of raising the message.
    if (path[0] == 0 || ValidatePath(path) != kPathValid || (!FileExists(path) && !HasWildcard(path))) {
        ShowMessageBox(dialog, kTextNothingToPreview, kTextPreviewCaption, MB_ICONINFORMATION);
        return;
    }
    if (typed[0] == 0 || HasWildcard(path) || RunFilePreviewDialog(dialog, path) != 1) return;
    RememberFolder(name->options, path);
    if (name->text != nullptr && name->decimals > 0) CopyName(name->text, path, name->decimals);
    // Stored as -1, which RunOpenFileDialog maps to type 0 and then to format -1; the type
    // selected in the list no longer counts.
    name->value = static_cast<int16_t>(ValueOfOpenType(0));
    EndFieldDialog(dialog, kOkId);
}

// Takes the commands of the document manager, the type list and the preview itself and passes the
// rest to FileDialogCallback. The context is the FileDialogRecord, whose NameField finds the name
// in the table: record 1 for Open, record 0 for Insert File.
LRESULT OpenDialogCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                           LPARAM lParam, LPARAM context) {
    auto* dialogRecord = reinterpret_cast<FileDialogRecord*>(context);
    if (message != WM_COMMAND || dialogRecord == nullptr)
        return FileDialogCallback(table, record, dialog, message, wParam, lParam, context);
    FieldRecord* name = &table[dialogRecord->NameField];
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kDocumentManagerId && code == kNotifyClicked) {
        EndFieldDialog(dialog, kDocumentManagerChosen);
        return 0;
    }
    // The list belongs to the name field when its id is the field's id plus 3, as 20 + 3 = 23 in
    // the open dialog.
    if (id == kOpenTypeListId && name->id + 3 == kOpenTypeListId) {
        if (!TypeChoiceReported(dialog, id, code)) return 0;
        name->flags |= kFieldRefresh;
        if (OpenTypeToFormat(OpenTypeOfValue(ChosenFileType(dialog, name))) == kTemplateFormat)
            ShowTemplatePattern(name);
        return 1;
    }
    if (id == kPreviewId && code == kNotifyClicked) {
        PreviewChosenName(dialog, name);
        return 0;
    }
    return FileDialogCallback(table, record, dialog, message, wParam, lParam, context);
}

// The Save As dialog's run: the view, whether the template type is chosen,
// and whether the document information is to be skipped.
struct SaveAsRun {
    FileDialogRecord record;
    DocumentView* view;
    int templateMode;
    // Set by the general option, by the dialog's own option or once the information has been
    // shown; nothing clears it during a run.
    int infoSkip;
};

// The chosen type, unless the name's extension belongs to another type of the
// list: a name typed as "letter.rtf" is written as RTF.
int TypeOfName(const FieldRecord* field, const char* name) {
    char extension[kPathSize] = {};
    ExtensionOfPath(name, extension);
    const int chosen = field->value;
    // A name without extension, or with one the chosen entry accepts, keeps the choice even if
    // another entry lists the same extension. Otherwise the list is searched, and an extension
    // found nowhere also keeps the choice.
    if (extension[0] == 0 ||
        (chosen >= 0 && chosen < field->count && MatchTypeEntry(extension, FieldListText(field, chosen))))
        return chosen;
    const int named = FindTypeForExtension(extension, field);
    return named >= 0 ? named : chosen;
}

void RunInfoDialog(DocumentView* view) {
    if (view != nullptr) RunDocumentInfoDialog(DocumentDialogOwner(view->window), view->document, view);
}

// A new folder in the current one: the name keeps its file part in it.
void MakeFolderForName(HWND dialog, SaveAsRun* run, FieldRecord* name) {
    char previous[kPathSize] = "";
    SendItemMessage(dialog, name->id, WM_GETTEXT, kNameLimit, reinterpret_cast<LPARAM>(previous));
    // In template mode the folder is made without being entered, so the name is not moved into it.
    // A cancelled or failed creation leaves the name field as it was.
    if (!CreateFolderFromDialog(dialog, run->templateMode ? 0 : 1)) return;
    char fileName[kPathSize] = "", folder[kPathSize] = "";
    FileNameOfPath(previous, fileName);
    GetDriveFolder(folder, sizeof folder);
    if (name->text != nullptr && name->decimals > 0) FormatText(name->text, name->decimals, "%s\\%s", folder, fileName);
    name->options |= kFieldOptionApplyText;
    name->flags |= kFieldRefresh;
}

// The context is the whole SaveAsRun, so FileDialogCallback must be given the address of its
// record instead. Commands are not passed on: an id without a case returns 0.
LRESULT SaveAsDialogCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                             LPARAM lParam, LPARAM context) {
    auto* run = reinterpret_cast<SaveAsRun*>(context);
    const LPARAM ownRecord = reinterpret_cast<LPARAM>(&run->record);
    if (message != WM_COMMAND) return FileDialogCallback(table, record, dialog, message, wParam, lParam, ownRecord);
    FieldRecord* name = &table[kSaveNameRecord];
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
        case kSaveTypeListId:
            if (!TypeChoiceReported(dialog, id, code)) return 0;
            if (ChosenFileType(dialog, name) == kSaveTemplateType) {
                ShowTemplatePattern(name);
                run->templateMode = 1;
            } else {
                name->flags = static_cast<uint16_t>((name->flags & ~kFieldDisabled) | kFieldRefresh);
                run->templateMode = 0;
            }
            return 1;
        case kInfoNowId:
            if (code != kNotifyClicked) return 0;
            // Showing the information now counts as having asked, so RunSaveAsDialog does not show
            // it a second time.
            run->infoSkip = 1;
            RunInfoDialog(run->view);
            return 0;
        case kOkId: {
            // Checked while the dialog is still up. A refusal is reported over it and answered
            // with 0, and the type stays unchanged.
            const int refusal = CheckFileOpenable(name->text, run->view);
            if (refusal != 0) {
                ShowErrorBox(dialog, static_cast<uint32_t>(refusal));
                return 0;
            }
            name->value = static_cast<int16_t>(TypeOfName(name, name->text));
            return 1;
        }
        case kNewFolderId:
            if (code != kNotifyClicked) return 0;
            MakeFolderForName(dialog, run, name);
            return 1;
        case kCancelId:
            return 1;
        default:
            return 0;
    }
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

// Code 9 gives type 2. A code outside the table, such as 16384 of an export filter, gives type 0.
int SaveCodeToType(int code) {
    for (int i = 0; i < kSaveCodeCount; ++i) {
        if (kSaveCodes[i] == code) return i;
    }
    return 0;
}

int CheckFileOpenable(const char* path, const DocumentView* view) {
    if (path == nullptr || path[0] == 0) return 0;
    if (FindViewByFile(path, view) != nullptr) return kTextFileShownElsewhere;
    return IsFileProtected(path);
}

int CreateFolderFromDialog(HWND dialog, int enter) {
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, kDialogNewFolder, &count);
    if (table == nullptr) return 0;
    int made = 0;
    // Each condition guards the next one, so the text is read only from an existing record after a
    // confirmed dialog. Cancelling or entering nothing returns 0 without a message.
    if (count > 0 &&
        RunFieldDialog(instance, kDialogNewFolder, DocumentDialogOwner(dialog), nullptr, table, count, 0) > 0 &&
        table[0].text != nullptr && table[0].text[0] != 0) {
        char folder[kPathSize] = "", path[kPathSize * 2];
        GetDriveFolder(folder, sizeof folder);
        // The root already is a backslash; replaced by an empty text it gives "\Notes" and not
        // "\\Notes".
        FormatText(path, sizeof path, "%s\\%s", StrCmp(folder, "\\") == 0 ? "" : folder, table[0].text);
        // The buffer is twice the usual size so that the joined path can be measured whole.
        // CreateFolder stands last: a path of 264 characters or more, or an invalid name, creates
        // nothing.
        made = StrLen(path) < kPathSize && IsValidFileName(table[0].text) && CreateFolder(path, enter) == 1;
        if (!made) ShowErrorBox(dialog, kTextFolderNotCreated);
    }
    MemFree(table);
    return made;
}

// On 0 the path is empty and the format may not have been set, so callers must look at the result
// before they use the format.
int RunOpenFileDialog(HWND owner, char* path, int* format, int* newWindow, uint32_t dialogTemplate) {
    *newWindow = 0;
    FileDialogRecord record;
    InitFileDialogRecord(&record);
    record.TemplateId = static_cast<int32_t>(dialogTemplate);
    record.FileTypeIndex = ValueOfOpenType(kOpenStartType);
    record.Callback = OpenDialogCallback;
    if (dialogTemplate == kDialogOpenFile) {
        record.CaptionTextId = kTextOpenCaption;
        record.NameField = kOpenNameRecord;
        record.ExtraField[0] = 0;
        record.ExtraValue[0] = kShownOffDisabled;
    } else {
        record.CaptionTextId = kTextInsertFileCaption;
        record.NameField = kInsertNameRecord;
    }
    owner = DocumentDialogOwner(owner);
    const int result = RunFileDialog(owner, &record);
    // The manager starts in the folder the file dialog was left in, and its own result is
    // returned. The type list says nothing about the file it yields, hence the detected format.
    if (result == kDocumentManagerChosen) {
        *format = kDetectFormat;
        char folder[kPathSize] = "";
        GetDriveFolder(folder, sizeof folder);
        path[0] = 0;
        return RunDocumentManager(owner, 0, folder, path);
    }
    if (result == 0 || record.FileName[0] == 0) {
        path[0] = 0;
        return 0;
    }
    *format = OpenTypeToFormat(OpenTypeOfValue(record.FileTypeIndex));
    MakeAbsolutePath(record.FileName, path);
    return path[0] != 0 ? 1 : 0;
}

// name and code go in as the dialog's starting values and are overwritten only after a choice; a
// cancel leaves both untouched.
int RunSaveAsDialog(DocumentView* view, char* name, int* code) {
    SaveAsRun run = {};
    FileDialogRecord& record = run.record;
    InitFileDialogRecord(&record);
    record.TemplateId = kDialogSaveAs;
    record.CaptionTextId = kTextSaveAsCaption;
    record.NameField = kSaveNameRecord;
    CopyName(record.FileName, name, sizeof record.FileName);
    record.FileTypeIndex = SaveCodeToType(*code);
    run.view = view;
    run.templateMode = record.FileTypeIndex == kSaveTemplateType ? 1 : 0;
    // The option says whether to ask, the field whether to skip, so the flag is inverted: set
    // gives 0, clear gives 1.
    run.infoSkip = (TheDisplayOptions()->editOptions & kGeneralAskDocumentInfo) ? 0 : 1;
    record.ExtraField[0] = kInfoSkipRecord;
    record.ExtraValue[0] = run.infoSkip;
    record.Callback = SaveAsDialogCallback;
    record.CallbackContext = &run;
    const int result = RunFileDialog(DocumentDialogOwner(view != nullptr ? view->window : nullptr), &record);
    // The option can set the skip, not clear it.
    if (record.ExtraValue[0] != 0) run.infoSkip = 1;
    if (result == 0 || record.FileName[0] == 0) return 0;
    *code = SaveTypeToCode(record.FileTypeIndex);
    MakeAbsolutePath(record.FileName, name);
    const bool infoFollows =
        *code == kSaveNative || *code == kSaveTemplate || *code == kSaveOlderNative || *code == kSaveRtf;
    if (!run.infoSkip && infoFollows && view != nullptr) {
        Document* document = view->document;
        char oldPath[sizeof document->path];
        CopyName(oldPath, document->path, sizeof oldPath);
        // The new path is put into the document before the information dialog runs on it, and
        // stays there for the codes other than RTF.
        CopyName(document->path, name, sizeof document->path);
        RunInfoDialog(view);
        // An RTF file does not become the document's own name.
        if (*code == kSaveRtf) CopyName(document->path, oldPath, sizeof document->path);
    }
    return 1;
}
