/*
 * Takes the protection state and the typed passwords from the page to the document. DataToControls
 * empties the fields, derives the state from the stored passwords and locks the page without full
 * access. When the page may end, CheckPasswords validates and confirms into the page's own copies
 * and sets checked; ControlsToData stores those copies if checked is set. Wipe zeroes the copies,
 * the field buffers and checked, and runs on filling, after storing, in End and in the destructor.
 */
#include "formatdialogs/document_password_page.h"

#include <cstring>

#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "dialogs/password_entry.h"
#include "docfile/password.h"
#include "document/model/document.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

enum PasswordRecord { kStateRecord, kReadRecord, kWriteRecord, kPasswordRecordCount };
constexpr int kFirstStateId = 18;
constexpr int kReadField = 10, kReadLabel = 11, kWriteField = 12, kWriteLabel = 13;
// Shorter passwords are refused: they are guessed too easily.
constexpr size_t kShortestPassword = 4;

// The both-same state counts as read alone: one field is typed, and CheckPasswords copies it for
// writing.
bool UsesRead(int state) { return state == kProtectionBothDifferent || state == kProtectionBothSame; }
bool UsesWrite(int state) { return state == kProtectionWriteOnly || state == kProtectionBothDifferent; }

// An empty write password stands for the read password. Read "a" with write empty or "a" gives
// both-same, read "a" with write "b" both-different, write "b" alone write-only, and two empty
// ones none.
int16_t StateOf(const PasswordState& p) {
    const char* write = p.writePassword[0] ? p.writePassword : p.readPassword;
    if (!p.readPassword[0]) return write[0] ? kProtectionWriteOnly : kProtectionNone;
    return std::strcmp(p.readPassword, write) == 0 ? kProtectionBothSame : kProtectionBothDifferent;
}

void WipeField(FieldRecord* field) {
    if (field->text && field->decimals > 0) std::memset(field->text, 0, field->decimals);
}

const char* Typed(const FieldRecord& field) { return field.text ? field.text : ""; }

}  // namespace

DocumentPasswordPage::DocumentPasswordPage()
    : document(nullptr),
      changes(0),
      shownState(kProtectionNone),
      fullAccess(0),
      checked(0),
      readPassword(),
      writePassword() {}

DocumentPasswordPage::~DocumentPasswordPage() { Wipe(); }

void DocumentPasswordPage::Wipe() {
    std::memset(readPassword, 0, sizeof readPassword);
    std::memset(writePassword, 0, sizeof writePassword);
    checked = 0;
    // The page's copies are zeroed before this test, so they go even when there is no field table.
    if (!fieldTable || fieldCount < kPasswordRecordCount) return;
    WipeField(&fieldTable[kReadRecord]);
    WipeField(&fieldTable[kWriteRecord]);
}

int DocumentPasswordPage::DataToControls() {
    if (!document || !fieldTable || fieldCount < kPasswordRecordCount) return 0;
    Wipe();
    shownState = StateOf(document->password);
    fieldTable[kStateRecord].value = shownState;
    // Without full access the protection is shown, not changed.
    fullAccess = CheckDocumentAccess(&document->password, 0) ? 1 : 0;
    for (int r = kStateRecord; r < kPasswordRecordCount; ++r)
        if (!fullAccess) fieldTable[r].flags |= kFieldDisabled;
    // There is no window to pass yet; the labels get their state when kFieldsWritten arrives.
    ApplyState(nullptr);
    return 1;
}

// The fields of the passwords the state uses are open; a closed one is emptied.
void DocumentPasswordPage::ApplyState(HWND window) {
    const int state = fieldTable[kStateRecord].value;
    const struct {
        int record, field, label;
        bool used;
    } fields[] = {{kReadRecord, kReadField, kReadLabel, UsesRead(state)},
                  {kWriteRecord, kWriteField, kWriteLabel, UsesWrite(state)}};
    for (const auto& f : fields) {
        FieldRecord& record = fieldTable[f.record];
        const bool open = fullAccess && f.used;
        if (open) {
            record.flags &= ~kFieldDisabled;
        } else {
            record.flags |= kFieldDisabled;
            WipeField(&record);
        }
        record.flags |= kFieldRefresh;
        if (window) EnableItem(window, f.label, open);
    }
}

// An empty field falls back on current, and the length rule applies to that too: with no password
// stored, leaving the field empty is refused as too short.
int DocumentPasswordPage::TakePassword(HWND window, int record, const char* current, uint32_t promptId, char* out) {
    const char* typed = Typed(fieldTable[record]);
    const char* wanted = typed[0] ? typed : current;
    const int item = record == kReadRecord ? kReadField : kWriteField;
    HWND frame = TheProgramFacts()->frameWindow;
    if (std::strlen(wanted) < kShortestPassword) {
        ShowMessageBox(frame, kTextPasswordTooShort, kTextPasswordTooShortCaption, MB_ICONEXCLAMATION);
        if (window) FocusItem(window, item);
        return 0;
    }
    // Retyping the password in force needs no confirmation; a different one must be confirmed or
    // the page stays open.
    if (typed[0] && std::strcmp(typed, current) != 0 &&
        !ConfirmPassword(frame, typed, kTextConfirmPasswordCaption, promptId, 0)) {
        ShowMessageBox(frame, kTextFormPasswordNotConfirmed, kTextPasswordCaption, MB_ICONEXCLAMATION);
        if (window) FocusItem(window, item);
        return 0;
    }
    // Zeroing all of out and copying at most kPasswordSize - 1 characters leaves the copy
    // terminated.
    std::memset(out, 0, kPasswordSize);
    std::strncpy(out, wanted, kPasswordSize - 1);
    return 1;
}

int DocumentPasswordPage::CheckPasswords(HWND window) {
    // The page may close, but checked is still 0 from the Wipe on filling, so ControlsToData
    // stores nothing.
    if (!fullAccess) return 1;
    // Starts from empty copies: in the no-password state neither field is used, so both stay
    // empty, and storing them removes the protection.
    std::memset(readPassword, 0, sizeof readPassword);
    std::memset(writePassword, 0, sizeof writePassword);
    checked = 0;
    const PasswordState& p = document->password;
    const char* currentWrite = p.writePassword[0] ? p.writePassword : p.readPassword;
    const int state = fieldTable[kStateRecord].value;
    if (UsesWrite(state) && !TakePassword(window, kWriteRecord, currentWrite, kTextConfirmWritePassword, writePassword))
        return 0;
    if (UsesRead(state) && !TakePassword(window, kReadRecord, p.readPassword, kTextConfirmReadPassword, readPassword))
        return 0;
    if (state == kProtectionBothSame) std::memcpy(writePassword, readPassword, sizeof writePassword);
    // Reached when each password the state uses has passed; an early return above leaves checked
    // at 0.
    checked = 1;
    return 1;
}

int DocumentPasswordPage::ControlsToData() {
    if (!document || !fieldTable || fieldCount < kPasswordRecordCount) return 0;
    if (checked) {
        PasswordState& p = document->password;
        // Both answers are worked out before the stored passwords are replaced, as the comparison
        // further down needs the old state.
        const bool wasProtected = p.readPassword[0] || p.writePassword[0];
        const bool isProtected = readPassword[0] || writePassword[0];
        if (std::strcmp(p.readPassword, readPassword) != 0 || std::strcmp(p.writePassword, writePassword) != 0 ||
            fieldTable[kStateRecord].value != shownState) {
            SetPasswordState(&p, readPassword, writePassword);
            changes++;
        }
        // The file on disk keeps the old protection until the document is saved again.
        if (wasProtected != isProtected) document->fileSettings.saveFlags |= kSaveFailed;
        uint32_t& cipher = document->fileSettings.cipherWord;
        cipher = (cipher & ~kCipherTextEnciphered) | (isProtected ? kCipherTextEnciphered : 0);
    }
    // Clears checked too, so another call stores nothing until CheckPasswords has passed again.
    Wipe();
    return 1;
}

int DocumentPasswordPage::End() {
    // Comes first because Wipe still needs fieldTable and fieldCount.
    Wipe();
    return PageObject::End();
}

LRESULT DocumentPasswordPage::DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kFieldsWritten:
            EnableItem(window, kReadLabel, fullAccess && UsesRead(fieldTable[kStateRecord].value));
            EnableItem(window, kWriteLabel, fullAccess && UsesWrite(fieldTable[kStateRecord].value));
            break;
        case WM_COMMAND:
            // The buttons' ids run from 18 to 18 + 4 - 1 = 21, one for each protection state.
            if (LOWORD(wParam) >= kFirstStateId && LOWORD(wParam) <= kFirstStateId + kProtectionBothSame - 1 &&
                HIWORD(wParam) == kNotifyClicked) {
                ApplyState(window);
                return 1;
            }
            break;
        case kFieldPageMayEnd:
            return CheckPasswords(window);
        default:
            break;
    }
    return PageObject::DispatchMessageMap(window, message, wParam, lParam);
}
