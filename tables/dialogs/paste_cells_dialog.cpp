/*
 * Asks whether pasted cells go in as rows or columns, before or after, and answers with a paste
 * mode. A proposal that cannot fit is first changed to the other direction, then shown in the
 * radio group. Once the fields are written, a second handler disables the choices that do not fit
 * and sets the focus. The mode lives in the runner's local variable, which the dialog clears when
 * it shows the proposal and fills again only after OK.
 */
#include "tables/dialogs/paste_cells_dialog.h"

#include "dialogs/control_proxy.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_object.h"
#include "dialogs/field_dialog_engine.h"
#include "document/model/document_view.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// The radio group's buttons, one a mode in mode order.
constexpr int kModeGroupId = 10;
// The ids must stay consecutive and in mode order, because the focus code computes a button's id
// from the mode.
constexpr int kRowsBeforeId = 10, kRowsAfterId = 11, kColumnsBeforeId = 12, kColumnsAfterId = 13;
constexpr int kOkCode = 0;

class PasteCellsDialog : public DialogObject {
public:
    int Create() override {
        confirmed = 0;
        return InitFromResource(TheProgramFacts()->instance, kDialogPasteCells, 0);
    }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, kOkCode, &PasteCellsDialog::OnOk),
            MapEntry<7>(kFieldsWritten, 0, 0, 0, &PasteCellsDialog::OnFieldsWritten),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&modeProxy};
        static const int32_t ids[] = {kModeGroupId};
        return AnswerProxySelector(this, selector, proxies, ids, 1);
    }
    // The caller's mode is cleared here, so that a cancelled dialog answers none.
    int DataToControls() override {
        // The proposal has to be shown before the line below clears it; with no proposal no button
        // is chosen.
        if (*mode != kPasteNone)
            modeProxy.SetFieldValue(*mode);
        else
            modeProxy.SetUndefined(1);
        *mode = kPasteNone;
        return 1;
    }
    int ControlsToData() override {
        // The group's value counts its buttons from 1; an undefined group has none of them.
        const int32_t value = modeProxy.GetFieldValue();
        *mode = confirmed && value >= kPasteRowsBefore && value <= kPasteColumnsAfter ? value : kPasteNone;
        return 1;
    }
    int CheckResultHook() override { return confirmed; }

    LRESULT OnOk() {
        confirmed = 1;
        return 1;
    }
    // Waits for the message that the fields are written, because it reads the group's value to
    // find the button for the focus.
    LRESULT OnFieldsWritten() {
        EnableItem(window, kColumnsBeforeId, columnsFit);
        EnableItem(window, kColumnsAfterId, columnsFit);
        EnableItem(window, kRowsBeforeId, rowsFit);
        EnableItem(window, kRowsAfterId, rowsFit);
        // The proposed mode takes the focus, so that Enter confirms it and the arrows choose another.
        const int32_t shown = modeProxy.GetFieldValue();
        // Mode 3 gives id 10 + 3 - 1 = 12, the third button. Without a valid mode the focus goes
        // to OK.
        FocusItem(window, shown >= kPasteRowsBefore && shown <= kPasteColumnsAfter ? kModeGroupId + shown - 1 : IDOK);
        return 1;
    }

    CheckGroupProxy modeProxy;
    // Points to the runner's local variable, which therefore has to outlive the dialog.
    int32_t* mode = nullptr;
    int32_t columnsFit = 1;
    int32_t rowsFit = 1;
    int32_t confirmed = 0;
};

}  // namespace

// A column mode that does not fit becomes rows before, and a row mode that does not fit becomes
// columns before. Any other value, kPasteNone included, comes back unchanged.
int32_t CorrectedPasteMode(int32_t proposed, int columnsFit, int rowsFit) {
    const bool columnMode = proposed == kPasteColumnsBefore || proposed == kPasteColumnsAfter;
    const bool rowMode = proposed == kPasteRowsBefore || proposed == kPasteRowsAfter;
    if (!columnsFit && columnMode) return kPasteRowsBefore;
    if (!rowsFit && rowMode) return kPasteColumnsBefore;
    return proposed;
}

int32_t RunPasteCellsDialog(DocumentView* view, int32_t proposed, int columnsFit, int rowsFit) {
    int32_t mode = CorrectedPasteMode(proposed, columnsFit, rowsFit);
    PasteCellsDialog dialog;
    dialog.mode = &mode;
    dialog.columnsFit = columnsFit ? 1 : 0;
    dialog.rowsFit = rowsFit ? 1 : 0;
    // The local mode still holds the proposal at this point, so the failure must answer kPasteNone
    // explicitly.
    if (!CreateWithOwner(&dialog, view ? view->window : nullptr)) return kPasteNone;
    dialog.DoModal();
    dialog.End();
    // The result of DoModal is not needed: the mode itself says whether the user confirmed.
    return mode;
}
