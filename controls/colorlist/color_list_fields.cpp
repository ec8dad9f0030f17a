/*
 * Connects colour lists to dialog fields. WriteColorListField fills a list and selects the field's
 * value, ReadColorListField turns the chosen text back into a value, and OpenUserColorsFromList
 * runs the colour dialog for the last combobox entry. A field with kFieldOptionEndsDialog has an
 * extra entry in front, which shifts its values and positions by one.
 */
#include "controls/colorlist/color_list_fields.h"

#include "controls/colorlist/color_dialog.h"
#include "controls/colorlist/color_list.h"
#include "controls/colorlist/color_model.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialogs.h"
#include "document/formats/palette.h"
#include "wince/api/user.h"

int WriteColorListField(HWND dialog, int id, UINT add, UINT select, UINT reset, UINT selectByText, UINT redraw,
                        FieldRecord* f, int refill) {
    int32_t entries = 0;
    if (refill) {
        // Redrawing is off while the list is refilled; a redraw message of 0 skips this and the
        // switch back on below.
        if (redraw) SendItemMessage(dialog, id, redraw, 0, 0);
        SendItemMessage(dialog, id, reset, 0, 0);
        const int first = (f->options & kFieldOptionEndsDialog) && f->list && f->count > 0;
        if (first) SendItemMessage(dialog, id, add, 0, reinterpret_cast<LPARAM>(FieldListText(f, 0)));
        // The combobox redraw message marks the control as a combobox, and only that kind gets the
        // more-colours entry. It is not counted in entries.
        entries = FillColorList(dialog, id, add, redraw == CBM_SETREDRAW) + first;
    }
    if (f->flags & kFieldUndefined) {
        f->value = kFieldNone;
        f->flags |= kFieldUndefinedAllowed;
        SendItemMessage(dialog, id, select, static_cast<WPARAM>(-1), 0);
        SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    } else if (f->text && f->text[0]) {
        // A text in the field wins over its value.
        SendItemMessage(dialog, id, selectByText, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(f->text));
        SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(f->text));
    } else {
        const int first = f->options & kFieldOptionEndsDialog ? 1 : 0;
        // The value counts the first entry as 0 and each colour one higher.
        const int position = f->value < 0             ? -1
                             : first && f->value == 0 ? 0
                                                      : PaletteOrdinalOfIndex(f->value - first) + first;
        // With a first entry, value 0 selects position 0, and value 3 stands for palette index 2,
        // whose ordinal is then raised by 1.
        SendItemMessage(dialog, id, select, static_cast<WPARAM>(position), 0);
        // After a refill, a position at or past entries is not a colour, so the text is emptied.
        // Without a refill the number of entries is unknown and not checked.
        if (position < 0 || (refill && position >= entries))
            SendItemMessage(dialog, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    }
    if (refill && redraw) SendItemMessage(dialog, id, redraw, 1, 0);
    return 1;
}

int ReadColorListField(const FieldRecord* f, const char* text) {
    const int first = f->options & kFieldOptionEndsDialog ? 1 : 0;
    const int index = FindPaletteColor(nullptr, text);
    // An unknown text means the first entry where there is one, otherwise no colour.
    if (index < 0) return first ? 0 : -1;
    return index + first;
}

int OpenUserColorsFromList(HWND dialog, int id, int offset) {
    const LRESULT count = SendItemMessage(dialog, id, CBM_GETCOUNT, 0, 0);
    // Only the last entry opens the dialog; the others return here.
    if (count != SendItemMessage(dialog, id, CBM_GETSELECTION, 0, 0) + 1) return 0;
    const int position = RunUserColorDialog(dialog);
    if (position >= 0) {
        // The palette may have changed: every colour list of the dialog is filled again.
        WriteFieldsToControls(dialog, 1);
        // Must follow the refill, which resets the list. The offset makes up for entries in front
        // of the colours.
        SendItemMessage(dialog, id, CBM_SELECTITEM, static_cast<WPARAM>(offset + position), 0);
    } else {
        SendItemMessage(dialog, id, CBM_SELECTITEM,
                        static_cast<WPARAM>(SendItemMessage(dialog, id, CBM_GETOPENSELECTION, 0, 0)), 0);
    }
    return 1;
}
