// The hyperlink page of the character format sheet: the file or address a
// run of text links to, and a target inside it.
#include <cstring>

#include "base/resources/message_reports.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "dialogs/file_dialog.h"
#include "document/model/document.h"
#include "fields/fields.h"
#include "formatdialogs/character_sheet_pages.h"
#include "formatdialogs/dialog_values.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// These index fieldTable, so their order must match the page's field table; the last one is the
// smallest table size the page accepts.
enum HyperlinkField { kAddressField, kTargetField, kBrowseField, kHyperlinkFieldCount };

constexpr int kAddress = 52, kTarget = 53, kBrowse = 59;
constexpr int kCodeFocusLost = 1, kCodeClicked = 2, kCodeChanged = 3, kCodeTyped = 4;

bool Undefined(const FieldRecord& f) { return (f.flags & kFieldUndefined) != 0; }

// An undefined field or a null text reads as an empty string, so callers can test the first
// character directly.
const char* TextOf(const FieldRecord& f) { return !Undefined(f) && f.text ? f.text : ""; }

// For a text field, decimals holds the size of the text buffer. The test for zero also keeps the
// subtraction from wrapping to a huge length. The flags are left alone, so callers set or clear
// the undefined mark themselves.
void SetText(FieldRecord& f, const char* text) {
    if (f.text && f.decimals) StrCopyN(f.text, text, f.decimals - 1u);
}

// Text fields are defined with an empty text allowed: emptied, the link goes.
void Define(FieldRecord& f) {
    f.flags = static_cast<uint16_t>((f.flags & ~kFieldUndefined) | kFieldUndefinedAllowed | kFieldRefresh);
}

}  // namespace

// Both texts are emptied first so that nothing of an earlier link stays behind. An index outside
// the document's table is treated like an unset one.
int CharacterHyperlinkPage::DataToControls() {
    if (!fieldTable || fieldCount < kHyperlinkFieldCount) return 0;
    FieldRecord* t = fieldTable;
    const int16_t link = format->hyperlink;
    SetText(t[kAddressField], "");
    SetText(t[kTargetField], "");
    if (link == kUnsetWord || link < 0 || link >= document->hyperlinks.count) {
        // Several links or none known: the fields show nothing and change nothing unless typed in.
        SetFieldWord(&t[kAddressField], kValueUndefined);
        SetFieldWord(&t[kTargetField], kValueUndefined);
    } else {
        const HyperlinkEntry& entry = document->hyperlinks.records[link];
        SetText(t[kAddressField], entry.address);
        if (!entry.address[0] || entry.anchor[0]) SetText(t[kTargetField], entry.anchor);
        Define(t[kAddressField]);
        Define(t[kTargetField]);
    }
    t[kTargetField].value = kFieldNone;
    RefillTargets();
    return 1;
}

// When both fields are undefined the format keeps its link, so a selection with several links is
// not flattened. If only one is undefined, it counts as empty. Two empty texts store index 0,
// which means no link.
int CharacterHyperlinkPage::ControlsToData() {
    if (!fieldTable || fieldCount < kHyperlinkFieldCount) return 0;
    const FieldRecord& address = fieldTable[kAddressField];
    const FieldRecord& target = fieldTable[kTargetField];
    if (Undefined(address) && Undefined(target)) return 1;
    HyperlinkEntry entry = {};
    StrCopyN(entry.address, TextOf(address), kHyperlinkTextSize - 1);
    StrCopyN(entry.anchor, TextOf(target), kHyperlinkTextSize - 1);
    entry.extra[0] = kHyperlinkTypeAddress;
    // A link needs an address, a target, or both; a plain address is a link of its own.
    if (!entry.address[0] && !entry.anchor[0]) {
        format->hyperlink = 0;
        return 1;
    }
    const int16_t current = format->hyperlink;
    // An unchanged link keeps its index. Without this test each call, and so each pass through the
    // dialog, would ask for another table entry with the same texts.
    if (current > 0 && current < document->hyperlinks.count) {
        const HyperlinkEntry& shown = document->hyperlinks.records[current];
        if (std::strcmp(shown.address, entry.address) == 0 && std::strcmp(shown.anchor, entry.anchor) == 0) return 1;
    }
    // A positive index is stored. Zero is reported as a full table and a negative one passes
    // silently; in both cases the format keeps the link it had.
    const int index = AddHyperlink(document, &entry);
    if (index > 0)
        format->hyperlink = static_cast<int16_t>(index);
    else if (index == 0)
        ReportError(PageWindow(), kTextHyperlinkTableFull);
    return 1;
}

// Bookmarks are offered only while the address is empty, because with an address the target lies
// in another file. The list is emptied in either case.
void CharacterHyperlinkPage::RefillTargets() {
    HWND page = PageWindow();
    if (!page) return;
    SendItemMessage(page, kTarget, CBM_RESET, 0, 0);
    // The targets inside this document are its bookmarks.
    if (TextOf(fieldTable[kAddressField])[0]) return;
    for (int32_t i = 0; i < document->bookmarks.count; i++) {
        const Bookmark& entry = document->bookmarks.records[i];
        if (BookmarkExists(entry)) SendItemMessage(page, kTarget, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(entry.name));
    }
    // The target may be a name that is not in the list, so its text is set again after the
    // rebuild.
    SendItemMessage(page, kTarget, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(TextOf(fieldTable[kTargetField])));
}

// Opens the file dialog on the present address and takes the chosen name as the new one.
// Cancelling, or an empty name, keeps the old address.
void CharacterHyperlinkPage::ChooseFile() {
    FieldRecord& address = fieldTable[kAddressField];
    const uint16_t wasUndefined = address.flags & kFieldUndefined;
    FileDialogRecord record;
    InitFileDialogRecord(&record);
    StrCopyN(record.FileName, TextOf(address), kFileDialogNameSize - 1);
    record.CaptionTextId = kTextChooseLinkFile;
    record.FileTypeListId = kListHyperlinkTargetTypes;
    if (RunFileDialog(PageWindow(), &record) != 1 || !record.FileName[0]) {
        // An address that stood for several links must still be undefined after a cancel, or
        // ControlsToData would treat it as typed.
        address.flags |= wasUndefined;
        return;
    }
    // The field must be defined before RefillTargets runs: TextOf reads an undefined address as
    // empty, and the bookmarks would be listed despite the chosen file.
    Define(address);
    SetText(address, record.FileName);
    RefillTargets();
}

LRESULT CharacterHyperlinkPage::DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // DataToControls may have run before the page had a window, when RefillTargets does
        // nothing, so the list is filled again here.
        case kFieldsWritten:
            RefillTargets();
            return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wParam), code = HIWORD(wParam);
            if (id == kAddress && code == kCodeChanged) {
                Define(fieldTable[kAddressField]);
                // The text came from the control itself, so the refresh mark that Define has just
                // set is removed and the text is not written back over what the user is typing.
                fieldTable[kAddressField].flags &= ~kFieldRefresh;
                RefillTargets();
            } else if (id == kTarget && (code == kCodeFocusLost || code == kCodeChanged || code == kCodeTyped)) {
                Define(fieldTable[kTargetField]);
                fieldTable[kTargetField].flags &= ~kFieldRefresh;
            } else if (id == kBrowse && code == kCodeClicked) {
                ChooseFile();
                return 1;
            }
            return 0;
        }
        default:
            return CharacterSheetPage::DispatchMessageMap(w, message, wParam, lParam);
    }
}
