// The colour editor of the colour dialog as a page of a tabbed dialog; the
// tabbed dialog that holds it decides what becomes of the edited colours.
#pragma once
#include <cstdint>

#include "dialogs/tabbed_dialog_object.h"

struct PaletteEntry;

class ColorEditPage : public PageObject {
public:
    ColorEditPage();
    ~ColorEditPage() override;
    LRESULT DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    int Create() override;
    int DataToControls() override;
    // Whether the user colours differ from those the page was prepared with.
    int ColorsChanged() const;

    int16_t savedCount;
    PaletteEntry* savedCopy;
    int32_t colorIndex;  // list position: the colour shown, and the one chosen after OK
};
