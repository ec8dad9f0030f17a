/*
 * Two modal dialogs: one asks for the mark of a new note, the other edits the note settings of the
 * whole document. Each is a stack object that gets its targets before it is created;
 * DataToControls fills the controls from them, the message handlers keep dependent controls in
 * step, and ControlsToData writes the result back. The first writes into the caller's buffer, the
 * second into the document, whose main text is then marked for a new layout. The first can open
 * the second through its options button.
 */
#include "fields/dialogs/footnote_dialog.h"

#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/edit/edit_core.h"
#include "dialogs/control_proxy.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_object.h"
#include "dialogs/field_dialog_engine.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "fields/footnotes.h"
#include "formatdialogs/line_color_sheet.h"
#include "layout/formatter/format_queue.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kOkCode = 0;
constexpr int kClicked = 2;  // the notification of a tapped button
constexpr int32_t kAutomaticMark = 1, kCustomMark = 2;

// Keeps two controls in agreement: the choice between automatic and custom, and the mark's text.
// Whichever the user touches, the other follows. The view and buffer belong to the caller and must
// outlive the dialog.
class FootnoteDialog : public DialogObject {
public:
    // The choice group goes by the number of its first button, so kChoiceId and kAutomaticId are
    // both 10.
    static constexpr int kChoiceId = 10, kAutomaticId = 10, kCustomId = 11, kMarkId = 12, kOptionsId = 13;

    int Create() override {
        confirmed = 0;
        return InitFromResource(TheProgramFacts()->instance, kDialogFootnote, 0);
    }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, kOkCode, &FootnoteDialog::OnOk),
            MapEntry<7>(WM_COMMAND, kAutomaticId, kAutomaticId, kClicked, &FootnoteDialog::OnAutomatic),
            MapEntry<7>(WM_COMMAND, kCustomId, kCustomId, kClicked, &FootnoteDialog::OnCustom),
            MapEntry<7>(WM_COMMAND, kMarkId, kMarkId, kEditChanged, &FootnoteDialog::OnMarkChanged),
            MapEntry<7>(WM_COMMAND, kOptionsId, kOptionsId, kClicked, &FootnoteDialog::OnOptions),
            MapEnd(),
        };
        // Messages without an entry here are left to the root map.
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&choiceProxy, &markProxy};
        static const int32_t ids[] = {kChoiceId, kMarkId};
        // The proxies and ids are parallel arrays: a new control needs an entry at the same index
        // in both and a higher count.
        return AnswerProxySelector(this, selector, proxies, ids, 2);
    }
    int DataToControls() override {
        markProxy.SetText(buffer);
        // An empty buffer stands for an automatic number, so the choice is derived from the text
        // and not stored separately.
        choiceProxy.SetFieldValue(buffer[0] ? kCustomMark : kAutomaticMark);
        return 1;
    }
    // An automatic number leaves the mark empty, whatever the field still shows.
    int ControlsToData() override {
        // Clearing first covers both ways out: automatic leaves the buffer empty, and custom with
        // no text typed comes to the same. The size of at least 1 checked in RunFootnoteDialog
        // makes this write valid.
        buffer[0] = 0;
        if (choiceProxy.GetFieldValue() != kCustomMark) return 1;
        char text[kFootnoteMarkSize] = {};
        markProxy.GetText(text, sizeof text);
        // The text passes through a buffer of the dialog's own size, then is limited to the
        // caller's size less one for the terminator.
        StrCopyN(buffer, text, static_cast<size_t>(size - 1));
        return 1;
    }
    int CheckResultHook() override { return confirmed; }

    LRESULT OnOk() {
        confirmed = 1;
        return 1;
    }
    LRESULT OnAutomatic() {
        markProxy.SetText("");
        return 0;
    }
    LRESULT OnCustom() {
        FocusItem(window, kMarkId);
        return 0;
    }
    // Typing a mark selects custom by itself, and deleting the last character goes back to
    // automatic.
    LRESULT OnMarkChanged() {
        char text[kFootnoteMarkSize] = {};
        markProxy.GetText(text, sizeof text);
        choiceProxy.SetFieldValue(text[0] ? kCustomMark : kAutomaticMark);
        return 0;
    }
    LRESULT OnOptions() {
        // The options dialog writes to the document on its own, so what it confirmed stays even if
        // this dialog is cancelled afterwards.
        RunFootnoteOptionsDialog(window, view);
        return 0;
    }

    CheckGroupProxy choiceProxy;
    EditProxy markProxy;
    DocumentView* view = nullptr;
    char* buffer = nullptr;
    int size = 0;
    // Set only by OnOk and reset by Create; CheckResultHook hands it on as the dialog's result.
    int32_t confirmed = 0;
};

// Edits placement, first number, restart and separator of the document's notes. The numbering
// restart depends on the placement, and the separator line is edited in a copy held by the dialog.
class FootnoteOptionsDialog : public DialogObject {
public:
    static constexpr int kPlacementId = 10, kLineId = 11, kRestartId = 12, kFirstNumberId = 14;

    int Create() override {
        confirmed = 0;
        return InitFromResource(TheProgramFacts()->instance, kDialogFootnoteOptions, 0);
    }
    const MessageMap* GetMessageMap() override {
        // OnPlacement is also called for kFieldsWritten, so that the restart box is enabled or
        // disabled to suit the stored placement before the user changes anything.
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, kOkCode, &FootnoteOptionsDialog::OnOk),
            MapEntry<7>(WM_COMMAND, kPlacementId, kPlacementId, kComboSelectionChanged,
                        &FootnoteOptionsDialog::OnPlacement),
            MapEntry<7>(WM_COMMAND, kLineId, kLineId, kClicked, &FootnoteOptionsDialog::OnLine),
            MapEntry<7>(kFieldsWritten, 0, 0, 0, &FootnoteOptionsDialog::OnPlacement),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&placementProxy,   &firstProxy,       &restartProxy,    &lengthProxies[0],
                                         &lengthProxies[1], &lengthProxies[2], &lengthProxies[3]};
        static const int32_t ids[] = {kPlacementId, kFirstNumberId, kRestartId, 16, 18, 20, 22};
        return AnswerProxySelector(this, selector, proxies, ids, 7);
    }
    int DataToControls() override {
        placementProxy.SetFieldValue(document->notePlacement);
        firstProxy.SetNumber(document->noteFirstNumber);
        restartProxy.SetFieldValue(document->noteRestartNumbering ? 1 : 0);
        // The order must match lengthProxies, whose controls are 16, 18, 20 and 22, and the writes
        // by index in ControlsToData.
        const uint16_t* lengths[4] = {&document->noteSeparatorLeft, &document->noteSeparatorRight,
                                      &document->noteStoredSetting, &document->noteSeparatorDistance};
        for (int i = 0; i < 4; ++i) lengthProxies[i].SetMeasurement(*lengths[i]);
        separator = document->noteSeparator;
        return 1;
    }
    int ControlsToData() override {
        // All four lengths are read before the document is touched; if one cannot be read, 0 is
        // returned and no setting has changed.
        int16_t lengths[4] = {};
        for (int i = 0; i < 4; ++i)
            if (!lengthProxies[i].GetMeasurement(&lengths[i], 1)) return 0;
        const int32_t placement = placementProxy.GetCurSel();
        // Placements run from 0 to 2. Any other value, such as a negative one for no selection, is
        // stored as 0, the foot of the page.
        document->notePlacement = static_cast<uint8_t>(placement >= 0 && placement <= 2 ? placement : 0);
        document->noteFirstNumber = static_cast<uint16_t>(firstProxy.GetNumber());
        // Numbers restart by page only while notes stand at the page foot.
        document->noteRestartNumbering = document->notePlacement == 0 && (restartProxy.GetFieldValue() & 1);
        document->noteSeparatorLeft = static_cast<uint16_t>(lengths[0]);
        document->noteSeparatorRight = static_cast<uint16_t>(lengths[1]);
        document->noteStoredSetting = static_cast<uint16_t>(lengths[2]);
        document->noteSeparatorDistance = static_cast<uint16_t>(lengths[3]);
        document->noteSeparator = separator;
        // The settings affect where notes stand and how much room they take, so the main text's
        // layout is invalidated after all of them are in place.
        InvalidateFlowLayout(document->mainFlow, nullptr, kInvalidatePosition);
        return 1;
    }
    int CheckResultHook() override { return confirmed; }

    LRESULT OnOk() {
        confirmed = 1;
        return 1;
    }
    LRESULT OnPlacement() {
        const int footOfPage = placementProxy.GetCurSel() == 0;
        // The box is cleared as well as disabled, so it does not show a restart that
        // ControlsToData would drop. Going back to the foot of the page enables it but does not
        // restore the tick.
        if (!footOfPage) restartProxy.SetFieldValue(0);
        EnableItem(window, kRestartId, footOfPage);
        return 0;
    }
    LRESULT OnLine() {
        // Only the copy is changed here; the document's separator is replaced in ControlsToData.
        RunLineAndColorDialog(window, document, &separator);
        return 0;
    }

    ComboProxy placementProxy;
    NumberProxy firstProxy;
    CheckGroupProxy restartProxy;
    MeasureProxy lengthProxies[4];
    Document* document = nullptr;
    Border separator{};
    int32_t confirmed = 0;
};

}  // namespace

int RunFootnoteDialog(DocumentView* view, char* buffer, int size) {
    if (!view || !buffer || size < 1) return 0;
    FootnoteDialog dialog;
    dialog.view = view;
    dialog.buffer = buffer;
    dialog.size = size;
    int result = 0;
    if (CreateWithOwner(&dialog, view->window)) {
        // The dialog is run and ended only if its window could be created; otherwise the result
        // stays 0, the same as for a cancelled dialog.
        result = dialog.DoModal();
        dialog.End();
    }
    return result;
}

int RunFootnoteOptionsDialog(HWND owner, DocumentView* view) {
    if (!view || !view->document) return 0;
    FootnoteOptionsDialog dialog;
    dialog.document = view->document;
    int result = 0;
    if (CreateWithOwner(&dialog, owner)) {
        result = dialog.DoModal();
        dialog.End();
    }
    return result;
}
