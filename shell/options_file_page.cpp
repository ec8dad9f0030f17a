// The file page of the options sheet: the extensions of documents and
// templates, backups, the document information on saving, autosave, the
// number of recent files and the template folder.
#include <initializer_list>

#include "base/files/file_search.h"
#include "base/settings/default_extensions.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "dialogs/template_folder.h"
#include "editing/text/option_values.h"
#include "formatdialogs/dialog_values.h"
#include "layout/painter/display_options.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "shell/autosave.h"
#include "shell/file_types.h"
#include "shell/options_pages.h"
#include "shell/recent_files.h"
#include "wince/api/user.h"

namespace {

// The values index the page's field table directly, so their order has to match the order of its
// records. kFileFieldCount is the smallest table the page accepts; both transfer methods return 0
// for a shorter one.
enum FileField {
    kDocumentExtensionField,
    kTemplateExtensionField,
    kBackupField,
    kDocumentInfoField,
    kAutosaveField,
    kAutosaveMinutesField,
    kRecentFilesField,
    kTemplateFolderField,
    kFileFieldCount
};

// CheckPage reads these controls by id, while the transfer methods go through the field table.
constexpr int kDocumentExtension = 411, kTemplateExtension = 412, kTemplateFolder = 420;
constexpr uint32_t kInformationIcon = 64;

constexpr OptionBit kFileBits[] = {
    {kBackupField, kGeneralKeepBackup, false},
    {kDocumentInfoField, kGeneralAskDocumentInfo, false},
    {kAutosaveField, kGeneralAutosave, false},
};
constexpr int kFileBitCount = sizeof kFileBits / sizeof kFileBits[0];

// Uses decimals as the size of the text buffer and passes one less as the copy limit. The test for
// more than 0 matters because 0 - 1u would wrap round to a huge limit.
void ShowExtension(FieldRecord* record, const char* extension) {
    if (record->text && record->decimals > 0) StrCopyN(record->text, extension, record->decimals - 1u);
}

// 1 when the text names the template folder as it is (its closing backslash aside).
bool IsTemplateFolder(const char* text) {
    char folder[kTemplateFolderSize] = "";
    // Stopping two short of the buffer size leaves room for the added backslash and the closing
    // zero. "C:\T" is compared as "C:\T\", while an empty text stays empty and gets no backslash.
    StrCopyN(folder, text, kTemplateFolderSize - 2);
    const uint32_t length = StrLen(folder);
    if (length > 0 && folder[length - 1] != '\\') StrCat(folder, "\\");
    return StrCmpNoCase(folder, TemplatesFolder()) == 0;
}

}  // namespace

int FileOptionsPage::DataToControls() {
    if (!fieldTable || fieldCount < kFileFieldCount) return 0;
    FieldRecord* t = fieldTable;
    ShowExtension(&t[kDocumentExtensionField], DocumentExtension());
    ShowExtension(&t[kTemplateExtensionField], TemplateExtension());
    ShowOptionBits(t, kFileBits, kFileBitCount, TheDisplayOptions()->editOptions);
    SetFieldWord(&t[kAutosaveMinutesField], TheOptionValues()->autosaveMinutes);
    // The upper limit of the number is set afresh at each filling, ahead of the value itself.
    t[kRecentFilesField].max = static_cast<int16_t>(RecentFilesMaximum());
    SetFieldWord(&t[kRecentFilesField], static_cast<int32_t>(TheHistoryRecord()->recentCount));
    FieldRecord& folder = t[kTemplateFolderField];
    if (folder.text && folder.decimals > 0) StrCopyN(folder.text, TemplatesFolder(), folder.decimals - 1u);
    return 1;
}

// Returns 1 when the page may end. The first entry refused gets a message and the focus, and the
// result is 0, so later entries are not looked at until it is corrected.
int FileOptionsPage::CheckPage(HWND page) {
    for (int id : {kDocumentExtension, kTemplateExtension}) {
        char text[262] = "";
        SendItemMessage(page, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        if (IsValidExtension(text)) continue;
        ShowMessageBox(page, kTextExtensionRefused, kTextOptionsCaption, kInformationIcon);
        FocusItem(page, id);
        return 0;
    }
    char folder[kTemplateFolderSize] = "";
    SendItemMessage(page, kTemplateFolder, WM_GETTEXT, sizeof folder, reinterpret_cast<LPARAM>(folder));
    // The template folder in use passes without a look at the disk, so an unchanged entry does not
    // hold up the sheet even if that folder has gone.
    if (IsTemplateFolder(folder) || IsFolder(folder)) return 1;
    ShowMessageBox(page, kTextTemplateFolderRefused, kTextOptionsCaption, kInformationIcon);
    FocusItem(page, kTemplateFolder);
    return 0;
}

int FileOptionsPage::ControlsToData() {
    if (!fieldTable || fieldCount < kFileFieldCount) return 0;
    const FieldRecord* t = fieldTable;
    const char* document = t[kDocumentExtensionField].text;
    const char* templ = t[kTemplateExtensionField].text;
    // A change to either extension stores both, with the backup extension handed back as it is.
    // The file types are registered only after that, and not at all when neither extension differs
    // apart from case.
    if (document && templ &&
        (StrCmpNoCase(document, DocumentExtension()) != 0 || StrCmpNoCase(templ, TemplateExtension()) != 0)) {
        StoreDefaultExtensions(document, templ, BackupExtension());
        const ProgramFolders* folders = TheProgramFolders();
        RegisterFileTypes(folders->programFolder, folders->programFileName, 1);
    }
    uint32_t& edit = TheDisplayOptions()->editOptions;
    // edit refers to the shared option word itself, so the old bits have to be kept before it is
    // overwritten.
    const uint32_t before = edit;
    edit = ReadOptionBits(t, kFileBits, kFileBitCount, edit);
    const int32_t minutes = t[kAutosaveMinutesField].value;
    // The exclusive-or leaves the bits that changed, so switching autosave on or off restarts the
    // timer even with the same minutes, while a change to the backup box alone does not. The
    // minutes are stored first because StartAutosaveTimer is not given them.
    if (minutes != TheOptionValues()->autosaveMinutes || ((before ^ edit) & kGeneralAutosave)) {
        TheOptionValues()->autosaveMinutes = minutes;
        StartAutosaveTimer();
    }
    SetRecentFileCount(ProfileTextNumber(kTextSectionRecentFiles), static_cast<uint32_t>(t[kRecentFilesField].value));
    const char* folder = t[kTemplateFolderField].text;
    if (folder && !IsTemplateFolder(folder)) SetTemplateFolder(folder);
    return 1;
}

LRESULT FileOptionsPage::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFieldPageMayEnd) return CheckPage(w);
    return OptionsPage::DispatchMessageMap(w, message, wParam, lParam);
}
