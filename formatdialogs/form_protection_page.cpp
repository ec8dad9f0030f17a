/*
 * Switches a document's form mode and sets or removes its form password. DataToControls loads the
 * records and clears the password state, CheckNewPassword has typed text confirmed when
 * kFieldPageMayEnd arrives, and ControlsToData stores only a confirmed password. The page must
 * therefore be asked whether it may end before ControlsToData runs, or typed text is not stored.
 * Typed text is wiped on loading, after storing and when the page ends.
 */
#include "formatdialogs/form_protection_page.h"

#include <cstring>

#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "dialogs/password_entry.h"
#include "document/model/document.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/input/view_tools.h"
#include "wince/api/user.h"

namespace {

enum FormRecord { kFormModeRecord, kPasswordRecord, kRemoveRecord, kFormRecordCount };
constexpr int kHintItem = 12, kRemoveItem = 13;
constexpr int kCodeClicked = 2;
constexpr int kPasswordLabel = 20;

bool InFormMode(const Document* document) { return (document->options & kDocFormMode) != 0; }

}  // namespace

FormProtectionPage::FormProtectionPage()
    : document(nullptr), view(nullptr), shownFormMode(0), changes(0), newPassword(), passwordConfirmed(0) {}

FormProtectionPage::~FormProtectionPage() { Wipe(); }

// Clears both copies of the typed password: the page's own and the text buffer of the field, whose
// size stands in decimals. The checks let it run without a table or with one too short to hold the
// password record.
void FormProtectionPage::Wipe() {
    std::memset(newPassword, 0, sizeof newPassword);
    FieldRecord* field = fieldTable && fieldCount > kPasswordRecord ? &fieldTable[kPasswordRecord] : nullptr;
    if (field && field->text && field->decimals > 0) std::memset(field->text, 0, field->decimals);
}

int FormProtectionPage::DataToControls() {
    if (!document || !fieldTable || fieldCount < kFormRecordCount) return 0;
    shownFormMode = InFormMode(document) ? 1 : 0;
    fieldTable[kFormModeRecord].value = static_cast<int16_t>(shownFormMode);
    Wipe();
    passwordConfirmed = 0;
    fieldTable[kRemoveRecord].value = 0;
    // Inside a protected form the password cannot be changed.
    if (shownFormMode) {
        fieldTable[kPasswordRecord].flags |= kFieldDisabled;
        fieldTable[kRemoveRecord].flags |= kFieldDisabled;
    }
    return 1;
}

int FormProtectionPage::CheckNewPassword() {
    const FieldRecord& field = fieldTable[kPasswordRecord];
    // Nothing to confirm here: empty text keeps the stored password, form mode locks the field,
    // and the remove box outranks typed text.
    if (!field.text || field.text[0] == 0 || shownFormMode || fieldTable[kRemoveRecord].value) return 1;
    // Text confirmed earlier is not asked for again; if it was edited since, the comparison fails
    // and it must be confirmed anew.
    if (passwordConfirmed && std::strncmp(field.text, newPassword, sizeof newPassword) == 0) return 1;
    HWND frame = TheProgramFacts()->frameWindow;
    if (!ConfirmPassword(frame, field.text, kTextConfirmPasswordCaption, kTextConfirmFormPassword, 0)) {
        ShowMessageBox(frame, kTextFormPasswordNotConfirmed, kTextFormPasswordNotConfirmedCaption, MB_ICONEXCLAMATION);
        return 0;
    }
    // Clearing first and copying one byte less than the size leaves a closing zero whatever the
    // length typed.
    std::memset(newPassword, 0, sizeof newPassword);
    std::strncpy(newPassword, field.text, sizeof newPassword - 1);
    passwordConfirmed = 1;
    return 1;
}

int FormProtectionPage::ControlsToData() {
    if (!document || !fieldTable || fieldCount < kFormRecordCount) return 0;
    const int wanted = fieldTable[kFormModeRecord].value ? 1 : 0;
    if (wanted != shownFormMode && view) {
        // The view's command asks for the password before it leaves form mode.
        RunToolCommand(view, kToolCommandFormMode);
        // The mode is read back from the document, so a command that did not switch it is not
        // counted.
        if ((InFormMode(document) ? 1 : 0) == wanted) changes++;
    }
    char* stored = document->fileSettings.protectionPassword;
    // The test uses the mode the page was filled with, not the one just switched to. With
    // shownFormMode 0 and form mode ticked, the command runs first and the password is still
    // stored or removed below.
    if (fieldTable[kRemoveRecord].value && !shownFormMode) {
        if (stored[0]) changes++;
        std::memset(stored, 0, kProtectionPasswordSize);
    } else if (passwordConfirmed && std::strncmp(stored, newPassword, kProtectionPasswordSize) != 0) {
        std::memcpy(stored, newPassword, kProtectionPasswordSize);
        stored[kProtectionPasswordSize - 1] = 0;
        changes++;
    }
    Wipe();
    passwordConfirmed = 0;
    return 1;
}

int FormProtectionPage::End() {
    Wipe();
    return PageObject::End();
}

LRESULT FormProtectionPage::DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kFieldsWritten:
            EnableItem(window, kPasswordLabel, !shownFormMode);
            EnableItem(window, kHintItem, !shownFormMode);
            break;
        case WM_COMMAND:
            // Removing the password leaves no new one to type.
            if (LOWORD(wParam) == kRemoveItem && HIWORD(wParam) == kCodeClicked && !shownFormMode) {
                FieldRecord& password = fieldTable[kPasswordRecord];
                if (fieldTable[kRemoveRecord].value) {
                    password.flags |= kFieldDisabled;
                    Wipe();
                } else {
                    password.flags &= ~kFieldDisabled;
                }
                // The refresh flag lets the control follow the record's changed enabled state and
                // its wiped text.
                password.flags |= kFieldRefresh;
                EnableItem(window, kPasswordLabel, !fieldTable[kRemoveRecord].value);
                return 1;
            }
            break;
        case kFieldPageMayEnd:
            return CheckNewPassword();
        default:
            break;
    }
    return PageObject::DispatchMessageMap(window, message, wParam, lParam);
}
