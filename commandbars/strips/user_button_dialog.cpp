// The user-button dialog and its file browser.
#include "commandbars/strips/user_button_dialog.h"

#include "base/files/file_search.h"
#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "commandbars/user_tools.h"
#include "controls/core/control_core.h"
#include "controls/drawing/control_drawing.h"
#include "dialogs/dialogs.h"
#include "dialogs/file_dialog.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/help.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

// Fields of the table and controls of the dialog.
constexpr int kCaptionField = 0, kProgramField = 1, kIconField = 2, kArgumentsField = 3;
// The three edit fields must keep consecutive numbers, because the focus test in the callback
// checks the range from caption to icon.
constexpr int kCaptionControl = 10, kProgramControl = 11, kIconControl = 12, kPreview = 13, kBrowseButton = 14;
constexpr int kCodeFocusGained = 0, kCodeFocusLost = 1, kCodeClicked = 2;
constexpr int kUserButtonHelp = 3050;
constexpr int kButtonSize = 23;
constexpr int kIconSize = 16;
constexpr int kIconClipInset = 3;
// LoadToolIcon returns this value when nothing loads. It is not a real handle and must be neither
// drawn nor destroyed.
const HICON kNoIcon = reinterpret_cast<HICON>(1);

// Lives on the stack of EditUserButton while the dialog runs and reaches the callback through its
// extra parameter.
struct UserButtonRun {
    int tool;
    int browseMode;
};

// The field's decimals member serves here as the size of its text buffer. Longer text is cut to
// decimals - 1 characters, and a field without a buffer is skipped.
void SetFieldText(FieldRecord* field, const char* text) {
    if (field->text == nullptr || field->decimals == 0) return;
    StrCopyN(field->text, text ? text : "", field->decimals - 1u);
    field->text[field->decimals - 1] = 0;
}

// The buffer must hold kUserToolPathSize bytes. It is emptied first, so a control that writes
// nothing yields an empty string.
void ControlText(HWND dialog, int id, char* out) {
    out[0] = 0;
    SendItemMessage(dialog, id, WM_GETTEXT, kUserToolPathSize, reinterpret_cast<LPARAM>(out));
    out[kUserToolPathSize - 1] = 0;
}

// Reads the icon name from the edit control, not from the stored tool, so the preview follows what
// has been typed before anything is saved.
void DrawPreview(HWND dialog, const DrawItemRecord* item, int tool) {
    char iconFile[kUserToolPathSize];
    ControlText(dialog, kIconControl, iconFile);
    HICON icon = LoadToolIcon(nullptr, iconFile, kFirstUserToolIcon + tool);
    if (icon == kNoIcon) return;
    const RECT& r = item->rect;
    // Centres the button in the item. An item 40 wide and 30 high puts it 8 from the left and 3
    // from the top. The icon then sits (23 - 16) / 2 = 3 inside the button, just within the clip.
    const int32_t x = r.left + (r.right - r.left - kButtonSize) / 2, y = r.top + (r.bottom - r.top - kButtonSize) / 2;
    const RECT button = {x, y, x + kButtonSize, y + kButtonSize};
    DrawBevel(item->context, &button, 0, 0, 1, 0, 0, 0);
    const RECT clip = {x + kIconClipInset, y + kIconClipInset, x + kButtonSize - kIconClipInset,
                       y + kButtonSize - kIconClipInset};
    DrawIconAt(item->context, x + (kButtonSize - kIconSize) / 2, y + (kButtonSize - kIconSize) / 2, icon, &clip, 1);
    DestroyIcon(icon);
}

void Browse(HWND dialog, UserButtonRun* run) {
    if (run->browseMode != kBrowseProgram && run->browseMode != kBrowseIcon) return;
    const int control = run->browseMode == kBrowseProgram ? kProgramControl : kIconControl;
    char path[kUserToolPathSize];
    ControlText(dialog, control, path);
    // With no usable file in the field, the file dialog starts from a pattern instead of a name.
    if (!path[0] || !FileExists(path)) StrCopy(path, run->browseMode == kBrowseProgram ? "*.exe" : "*.ico");
    if (BrowseForToolFile(dialog, path, run->browseMode)) {
        SendItemMessage(dialog, control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path));
        if (control == kIconControl) InvalidateItem(dialog, kPreview, nullptr);
    }
    // Focus goes back to the field whether or not a file was chosen.
    FocusItem(dialog, control);
}

}  // namespace

LRESULT UserButtonFieldCallback(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                                LPARAM extra) {
    auto* run = reinterpret_cast<UserButtonRun*>(extra);
    switch (message) {
        case WM_INITDIALOG:
            CenterWindowOnScreen(dialog);
            EnableItem(dialog, kPreview, 0);
            // The browse button stays disabled until the program or icon field gains the focus,
            // since before that it has no field to fill.
            EnableItem(dialog, kBrowseButton, 0);
            return 0;
        case kFieldDrawRequest:
            DrawPreview(dialog, reinterpret_cast<const DrawItemRecord*>(lParam), run->tool);
            return 1;
        case kFieldMeasureRequest:
            reinterpret_cast<MeasureItemRecord*>(lParam)->height = 20;
            return 1;
        case kFieldPageMayEnd:
            return 1;
        case WM_COMMAND:
            break;
        default:
            return 0;
    }
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDOK || id == IDCANCEL) return 1;
    // The browse button's own number, 14, lies outside this range, so moving the focus to it keeps
    // the mode of the field that was left.
    if (code == kCodeFocusGained && id >= kCaptionControl && id <= kIconControl) {
        run->browseMode = id == kCaptionControl ? kBrowseNone : id == kProgramControl ? kBrowseProgram : kBrowseIcon;
        EnableItem(dialog, kBrowseButton, run->browseMode != kBrowseNone);
        return 1;
    }
    // The preview is redrawn when the icon field is left, not at each typed letter.
    if (id == kIconControl && code == kCodeFocusLost) {
        InvalidateItem(dialog, kPreview, nullptr);
        return 1;
    }
    if (id == kBrowseButton && code == kCodeClicked) {
        Browse(dialog, run);
        return 1;
    }
    return 0;
}

// On cancel or an empty name, path is left as it was.
int BrowseForToolFile(HWND dialog, char* path, int mode) {
    FileDialogRecord record;
    InitFileDialogRecord(&record);
    record.CaptionTextId = kTextBrowseToolCaption;
    record.FileTypeListId = mode == kBrowseProgram ? kListToolProgramTypes : kListToolIconTypes;
    StrCopyN(record.FileName, path, kFileDialogNameSize - 1);
    if (RunFileDialog(dialog, &record) != 1 || !record.FileName[0]) return 0;
    StrCopyN(path, record.FileName, kUserToolPathSize - 1);
    path[kUserToolPathSize - 1] = 0;
    return 1;
}

// Returns 0 without opening the dialog when the tool has no record or the field table cannot be
// used.
int EditUserButton(HWND dialog, int tool) {
    const UserTool* current = GetUserTool(tool);
    if (current == nullptr) return 0;
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, kDialogUserButton, &count);
    if (table == nullptr) return 0;
    // The four fields are reached by index below, so a shorter table is refused.
    if (count <= kArgumentsField) {
        MemFree(table);
        return 0;
    }
    SetFieldText(&table[kCaptionField], current->caption);
    SetFieldText(&table[kProgramField], current->program);
    SetFieldText(&table[kIconField], current->iconFile);
    SetFieldText(&table[kArgumentsField], current->arguments);
    const int32_t previousTopic = SetHelpTopic(kUserButtonHelp);
    UserButtonRun run = {tool, kBrowseNone};
    int changed = 0;
    if (RunFieldDialog(instance, kDialogUserButton, dialog, UserButtonFieldCallback, table, count,
                       reinterpret_cast<LPARAM>(&run)) == 1) {
        // LoadUserTools overwrites the record pointers without freeing them, so the old records go
        // first. From here on current points to freed memory and must not be used.
        FreeUserTools();
        // The new texts are read out of the table, so the table may be freed only after this call.
        SaveUserTool(tool, table[kProgramField].text, table[kArgumentsField].text, table[kCaptionField].text,
                     table[kIconField].text);
        LoadUserTools(instance);
        changed = 1;
    }
    SetHelpTopic(previousTopic);
    MemFree(table);
    return changed;
}
