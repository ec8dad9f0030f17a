/*
 * Moves a document's colours and background picture path into the page's field table and back.
 * DataToControls fills the records and clears the change count; ControlsToData writes back just
 * the values that differ and counts them in changes. Both return 0 and do nothing until document
 * and a large enough field table are set.
 */
#include "formatdialogs/background_page.h"

#include <cstring>

#include "base/text/strings.h"
#include "controls/colorlist/color_dialog.h"
#include "controls/core/control_messages.h"
#include "dialogs/field_tables.h"
#include "document/model/document.h"
#include "wince/api/user.h"

namespace {

// The values index fieldTable, and the loops rely on the three colours being consecutive and ahead
// of the picture.
enum BackgroundRecord { kPageColourRecord, kMarkedRecord, kHyperlinkRecord, kPictureRecord, kBackgroundRecordCount };
constexpr int kColoursButton = 23;

// The document's colours as the page's records show them: a palette index
// plus one, 0 for none, as the colour lists count with their "None" first.
uint16_t* Colour(Document* document, int record) {
    switch (record) {
        case kPageColourRecord:
            return &document->backgroundColour;
        case kMarkedRecord:
            return &document->markedTextColour;
        default:
            return &document->hyperlinkColour;
    }
}

}  // namespace

BackgroundPage::BackgroundPage() : document(nullptr), changes(0) {}

int BackgroundPage::DataToControls() {
    if (!document || !fieldTable || fieldCount < kBackgroundRecordCount) return 0;
    for (int r = kPageColourRecord; r <= kHyperlinkRecord; ++r)
        fieldTable[r].value = static_cast<int16_t>(*Colour(document, r));
    FieldRecord& picture = fieldTable[kPictureRecord];
    // decimals holds the size of the text buffer here: with 64, the copy is limited to 63
    // characters and byte 63 becomes the end.
    if (picture.text && picture.decimals > 0) {
        StrCopyN(picture.text, document->backgroundPicture, picture.decimals - 1u);
        picture.text[picture.decimals - 1] = 0;
    }
    changes = 0;
    return 1;
}

int BackgroundPage::ControlsToData() {
    if (!document || !fieldTable || fieldCount < kBackgroundRecordCount) return 0;
    for (int r = kPageColourRecord; r <= kHyperlinkRecord; ++r) {
        const FieldRecord& field = fieldTable[r];
        // An undefined or negative value is no choice, so the document keeps its colour.
        if ((field.flags & kFieldUndefined) || field.value < 0) continue;
        uint16_t* colour = Colour(document, r);
        if (*colour == static_cast<uint16_t>(field.value)) continue;
        *colour = static_cast<uint16_t>(field.value);
        changes++;
    }
    const FieldRecord& picture = fieldTable[kPictureRecord];
    // A record without text counts as an empty path, which clears a picture the document had.
    const char* path = picture.text ? picture.text : "";
    if (std::strncmp(path, document->backgroundPicture, sizeof document->backgroundPicture) != 0) {
        StrCopyN(document->backgroundPicture, path, sizeof document->backgroundPicture - 1);
        document->backgroundPicture[sizeof document->backgroundPicture - 1] = 0;
        changes++;
    }
    return 1;
}

LRESULT BackgroundPage::DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The colour lists show the colours the dialog defines; its choice is not taken.
    if (message == WM_COMMAND && LOWORD(wParam) == kColoursButton && HIWORD(wParam) == kNotifyClicked) {
        RunUserColorDialog(window);
        // The 1 ends the handling here; PageObject does not see this click.
        return 1;
    }
    return PageObject::DispatchMessageMap(window, message, wParam, lParam);
}
