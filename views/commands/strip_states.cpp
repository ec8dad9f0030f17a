/*
 * The strips are brought into line with the active document and view, and their lists can be
 * opened by command. RefreshStripStates is the main path: it shows the strips that suit the tool
 * and document kind, refills the lists, then sets the format, status, check and undo states.
 * UpdateToolbarControls and FocusStripControl walk the shared command bar record and ask each
 * strip by message whether it has the control, so they need no knowledge of which strip holds
 * what. OpenStripControl builds on FocusStripControl and then drops the list down.
 */
#include "views/commands/strip_states.h"

#include "base/resources/resource_file.h"
#include "commandbars/commandbars.h"
#include "controls/controls.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/undo/undo_commands.h"
#include "layout/painter/display_options.h"
#include "resources/resource_ids.h"
#include "views/cursor/selection.h"
#include "views/window/format_strip.h"
#include "views/window/status_fields.h"
#include "wince/api/user.h"

namespace {

constexpr int kFontList = 7719;
constexpr int kTextColourList = 7751;
constexpr int kSecondColourList = 7752;
constexpr int kNoColourSize = 21;  // at most 20 characters

// Pairs a command with the test for its check mark. The tests take both document and view, so that
// one loop can run them all, though each uses at most one of the two.
struct CheckedCommand {
    uint16_t command;
    bool (*checked)(const Document*, const DocumentView*);
};

// The options are read anew at each test, so a changed setting shows at the next refresh.
uint32_t ViewOptions() { return TheDisplayOptions()->viewOptions; }

const CheckedCommand kCheckedCommands[] = {
    {5816, [](const Document*, const DocumentView*) { return (ViewOptions() & kViewAllMarks) != 0; }},
    {6300, [](const Document* d, const DocumentView*) { return (d->options & kDocShowBookmarks) != 0; }},
    {7705, [](const Document*, const DocumentView* v) { return !IsTextTool(v); }},
    {6225, [](const Document* d, const DocumentView*) { return (d->options & kDocFormMode) != 0; }},
    {5813, [](const Document*, const DocumentView*) { return (ViewOptions() & kViewHorizontalRuler) != 0; }},
    {5819, [](const Document*, const DocumentView*) { return (ViewOptions() & kViewVerticalRuler) != 0; }},
};

// A strip item message answers -1 to the length query when the strip lacks the command.
bool StripHas(HWND strip, int command) { return SendStripItemMessage(strip, command, WM_GETTEXTLENGTH, 0, 0) >= 0; }

// The list is emptied first, as filling it again would otherwise double its entries. In the second
// colour list the no-colour entry is added before the colours and so comes first.
void RefillColourList(HWND strip, int command, int more) {
    SendStripItemMessage(strip, command, CBM_RESET, 0, 0);
    if (command == kSecondColourList) {
        char none[kNoColourSize];
        // If the text cannot be loaded the entry is left out and the list starts with the colours.
        if (LoadResString(nullptr, kTextNoBackgroundColour, none, sizeof none) > 0)
            SendStripItemMessage(strip, command, CBM_ADDITEM, 0, reinterpret_cast<LPARAM>(none));
    }
    FillStripColorList(strip, command, more);
}

}  // namespace

int RefreshStripStates(Document* document, DocumentView* view) {
    if (!document || !view) return 0;
    int flags = kStripsObjects;
    // The text tool is tested first: with any other tool an outline document gets the object
    // strips too.
    if (IsTextTool(view)) flags = document->kind == kDocumentOutline ? kStripsOutline : kStripsText;
    ShowContextStrips(kStripContextDocument, flags);
    // The colour lists offer the document's own colours beside the palette's;
    // they are filled before the format at the cursor selects in them.
    SelectDocumentPalette(document);
    // Both colour lists are refilled with the more-colours entry. Emptying a list loses its
    // selection, so RefreshFormatControls has to come after these two calls.
    UpdateToolbarControls(2, 1);
    UpdateToolbarControls(3, 1);
    RefreshFormatControls(document, view);
    UpdateToolbarControls(1, 1);
    RefreshStatusFields(view, 1);
    // The check state goes to all strips by command number, so a button is set wherever it stands.
    for (const CheckedCommand& c : kCheckedCommands)
        BroadcastToStrips(c.command, BTM_SETCHECK, c.checked(document, view) ? 1 : 0, 0);
    return RefreshUndoLists(document);
}

void UpdateToolbarControls(int kind, int value) {
    CommandBarRecord* bars = TheCommandBarRecord();
    for (int i = 0; i < bars->stripCount; ++i) {
        HWND strip = bars->stripWindow[i];
        // The record can hold slots without a window; these are skipped.
        if (!strip) continue;
        // Here value plays no part; it matters to the two colour lists alone.
        if (kind == 1 && StripHas(strip, kFontList)) RefreshStripListHeight(strip, kFontList);
        if (kind == 2 && StripHas(strip, kTextColourList)) RefillColourList(strip, kTextColourList, value);
        if (kind == 3 && StripHas(strip, kSecondColourList)) RefillColourList(strip, kSecondColourList, value);
    }
}

int FocusStripControl(int command) {
    CommandBarRecord* bars = TheCommandBarRecord();
    for (int i = 0; i < bars->stripCount; ++i) {
        HWND strip = bars->stripWindow[i];
        // A strip must be both shown and visible, and have the command, to take the focus. The
        // first that does ends the search, and later strips are not tried even if its field
        // refuses.
        if (!strip || !bars->stripShown[i] || !bars->stripVisible[i] || !StripHas(strip, command)) continue;
        return FocusStripField(strip, command);
    }
    return 0;
}

int OpenStripControl(int command) {
    // The result is not needed: the request to drop the list goes out to the strips even when no
    // field took the focus, and the command counts as handled either way.
    FocusStripControl(command);
    BroadcastToStrips(static_cast<uint16_t>(command), CBM_SHOWDROPDOWN, 1, 0);
    return 1;
}
