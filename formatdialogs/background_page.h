// The background page of the document properties: the page colour, the
// colours of marked text and of hyperlinks, and the picture behind the pages.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"

struct Document;

class BackgroundPage : public PageObject {
public:
    BackgroundPage();
    int DataToControls() override;
    int ControlsToData() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

    Document* document;
    int32_t changes;  // colours and the picture the user changed
};
