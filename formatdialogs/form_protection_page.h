// The form protection page of the document properties: form mode on or off
// and a new form password. The password the document has is never shown:
// the field starts empty, and an empty field keeps it; a check box removes it.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"
#include "document/model/file_settings.h"

struct Document;
struct DocumentView;

class FormProtectionPage : public PageObject {
public:
    FormProtectionPage();
    ~FormProtectionPage() override;
    int DataToControls() override;
    int ControlsToData() override;
    int End() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    Document* document;
    DocumentView* view;
    int32_t shownFormMode;
    int32_t changes;  // form mode switched, a new password stored

private:
    // A new password typed: confirmed, kept in newPassword; 0 keeps the page open.
    int CheckNewPassword();
    void Wipe();

    char newPassword[kProtectionPasswordSize];
    int32_t passwordConfirmed;
};
