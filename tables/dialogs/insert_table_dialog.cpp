/*
 * Asks for the rows, columns and cell margins of a new table in a modal dialog. The proposed size
 * comes from the caller's variables and the answers go back to them, while the margins are only
 * written. The OK handler checks the total number of cells before it lets the dialog be confirmed,
 * because each count can be within its own range and the product still be too large.
 */
#include "tables/dialogs/insert_table_dialog.h"

#include "dialogs/control_proxy.h"
#include "dialogs/dialog_object.h"
#include "dialogs/message_boxes.h"
#include "document/model/document_view.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "tables/model/table.h"
#include "wince/api/user.h"

namespace {

constexpr int kRowsId = 10, kColumnsId = 12, kLeftId = 14, kRightId = 16, kTopId = 18, kBottomId = 20;
constexpr int kOkCode = 0;

class InsertTableDialog : public DialogObject {
public:
    int Create() override {
        confirmed = 0;
        return InitFromResource(TheProgramFacts()->instance, kDialogInsertTable, 0);
    }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, kOkCode, &InsertTableDialog::OnOk),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        // Each proxy stands at the same place as its control's id below, so a new field needs an
        // entry in both arrays and a higher count.
        ControlProxy* const proxies[] = {&rowsProxy, &columnsProxy, &leftProxy, &topProxy, &rightProxy, &bottomProxy};
        static const int32_t ids[] = {kRowsId, kColumnsId, kLeftId, kTopId, kRightId, kBottomId};
        return AnswerProxySelector(this, selector, proxies, ids, 6);
    }
    // The margin fields keep the values of the field table.
    int DataToControls() override {
        rowsProxy.SetNumber(*rows);
        columnsProxy.SetNumber(*columns);
        // Each count has its own limit here; their product is checked only when OK is pressed.
        rowsProxy.SetLongRange(1, maxRows);
        columnsProxy.SetLongRange(1, kMaxNewTableColumns);
        return 1;
    }
    int ControlsToData() override {
        *rows = rowsProxy.GetNumber();
        *columns = columnsProxy.GetNumber();
        // The caller's margins array is filled in this order: left, top, right, bottom.
        MeasureProxy* const order[4] = {&leftProxy, &topProxy, &rightProxy, &bottomProxy};
        // All four fields are read even after one has failed, and any failure makes the whole
        // answer 0.
        int valid = 1;
        for (int i = 0; i < 4; ++i)
            if (!order[i]->GetMeasurement(&margins[i], 1)) valid = 0;
        return valid;
    }
    int CheckResultHook() override { return confirmed; }

    // Too many cells keep the dialog open with the user's values.
    LRESULT OnOk() {
        // The product is formed in 64 bits: 20,000,000 rows of 200 columns make 4,000,000,000,
        // more than a signed 32-bit number holds. The counts come straight from the fields, since
        // the caller's variables may still hold the proposal.
        if (static_cast<int64_t>(rowsProxy.GetNumber()) * columnsProxy.GetNumber() > kMaxTableCells) {
            ShowErrorBox(window, kTextTableTooLarge);
            confirmed = 0;
            return 0;
        }
        confirmed = 1;
        return 1;
    }

    NumberProxy rowsProxy, columnsProxy;
    MeasureProxy leftProxy, topProxy, rightProxy, bottomProxy;
    int32_t* rows = nullptr;
    int32_t* columns = nullptr;
    // Points to the caller's array, which must have room for four values.
    int16_t* margins = nullptr;
    int32_t maxRows = 1;
    int32_t confirmed = 0;
};

}  // namespace

// The proposals must be set before the call. When the dialog cannot be created the result is 0 and
// the caller's values are untouched.
int RunInsertTableDialog(DocumentView* view, int32_t* rows, int32_t* columns, int16_t margins[4], int32_t maxRows) {
    InsertTableDialog dialog;
    dialog.rows = rows;
    dialog.columns = columns;
    dialog.margins = margins;
    dialog.maxRows = maxRows;
    int result = 0;
    if (CreateWithOwner(&dialog, view ? view->window : nullptr)) {
        result = dialog.DoModal();
        dialog.End();
    }
    return result;
}
