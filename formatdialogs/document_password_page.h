// The password page of the document properties: no password, a password
// for changes only, different passwords for opening and for changes, or one
// for both. Passwords are never shown: the fields start empty, an empty
// field keeps the password the document has, and a new one is typed twice.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"
#include "document/model/password_state.h"

struct Document;

// The protection states, in the order of the page's buttons.
enum PasswordProtection : int16_t {
    kProtectionNone = 1,
    kProtectionWriteOnly,
    kProtectionBothDifferent,
    kProtectionBothSame,
};

class DocumentPasswordPage : public PageObject {
public:
    DocumentPasswordPage();
    ~DocumentPasswordPage() override;
    int DataToControls() override;
    int ControlsToData() override;
    int End() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    Document* document;
    int32_t changes;  // the passwords or the protection changed

private:
    // The passwords wanted are valid and confirmed: kept in the page's copies.
    int CheckPasswords(HWND window);
    // One used password: the typed one (confirmed) or the document's; 0 keeps the page open.
    int TakePassword(HWND window, int record, const char* current, uint32_t promptId, char* out);
    void ApplyState(HWND window);
    void Wipe();

    int16_t shownState;
    int32_t fullAccess;
    int32_t checked;  // the check passed: readPassword and writePassword are what the page stores
    char readPassword[kPasswordSize];
    char writePassword[kPasswordSize];
};
