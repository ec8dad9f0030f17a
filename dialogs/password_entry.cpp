/*
 * Runs dialogs that take one password and clears the working copies afterwards. Both entry points
 * use RunPasswordDialog, which starts with an empty field, copies the typed text out on OK and
 * then wipes the table. RunPasswordEntryDialog leaves that copy with its caller, while
 * ConfirmPassword compares it and clears it itself.
 */
#include "dialogs/password_entry.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kPasswordField = 0;  // the table's one record
constexpr int kPromptId = 10, kSecondTextId = 12;
constexpr int kCaptionSize = 128;

// Resource text numbers; a second of 0 keeps the template's own text.
struct ConfirmTexts {
    uint32_t caption, prompt, second;
};

// The typed text is a secret: the edit field is emptied before the dialog
// goes, and the table's buffer before the table is freed.
void WipeTable(FieldRecord* table, int32_t count) {
    for (int32_t i = 0; i < count; i++)
        if (table[i].type == kFieldText && table[i].text) std::memset(table[i].text, 0, table[i].decimals);
    MemFree(table);
}

LRESULT PasswordCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                         LPARAM lParam, LPARAM extra) {
    // Falls through to the default handling afterwards. RunPasswordDialog reads the text from the
    // table, not from this edit.
    if (message == kFieldDialogEnds)
        SendItemMessage(dialog, table[kPasswordField].id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    // Without extra, as in plain password entry, the default callback handles this message and the
    // template's texts stay.
    if (message == kFieldsWritten && extra) {
        const auto* texts = reinterpret_cast<const ConfirmTexts*>(extra);
        char caption[kCaptionSize];
        if (LoadResString(nullptr, texts->caption, caption, sizeof caption) > 0) SetWindowTextNarrow(dialog, caption);
        SetItemResString(dialog, kPromptId, texts->prompt);
        if (texts->second) SetItemResString(dialog, kSecondTextId, texts->second);
        return 0;
    }
    return DefaultFieldCallback(table, record, dialog, message, wParam, lParam, extra);
}

// Runs the dialog; on OK the typed text goes to out (cut to size). 1 for OK.
int RunPasswordDialog(HWND owner, uint32_t templateId, const ConfirmTexts* texts, char* out, int size) {
    // Emptied first, so that cancelling or a failed load leaves an empty string.
    if (out && size > 0) out[0] = 0;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(nullptr, templateId, &count);
    // The first record must be a text field with a buffer, as it is used below without further
    // tests.
    if (!table || count <= kPasswordField || table[kPasswordField].type != kFieldText || !table[kPasswordField].text) {
        MemFree(table);
        return 0;
    }
    table[kPasswordField].text[0] = 0;
    const int end =
        RunFieldDialog(nullptr, templateId, owner, PasswordCallback, table, count, reinterpret_cast<LPARAM>(texts));
    // Must come before WipeTable, which clears the source.
    if (end > 0 && out && size > 0) StrCopyN(out, table[kPasswordField].text, static_cast<uint32_t>(size));
    if (out && size > 0) out[size - 1] = 0;
    WipeTable(table, count);
    return end > 0 ? 1 : 0;
}

}  // namespace

int RunPasswordEntryDialog(int templateId, char* out, int size) {
    return RunPasswordDialog(nullptr, static_cast<uint32_t>(templateId), nullptr, out, size);
}

int ConfirmPassword(HWND owner, const char* text, uint32_t captionId, uint32_t promptId, uint32_t secondTextId) {
    const ConfirmTexts texts = {captionId, promptId, secondTextId};
    char typed[kPasswordTextSize];
    const int ok = RunPasswordDialog(owner, kDialogConfirmPassword, &texts, typed, sizeof typed);
    // The comparison is exact, including case. A null text never matches, and neither does one too
    // long for the typed buffer.
    const int same = ok && text && std::strcmp(typed, text) == 0;
    std::memset(typed, 0, sizeof typed);
    return same ? 1 : 0;
}
