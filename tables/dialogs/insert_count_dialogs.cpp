/*
 * Asks for a number of rows or columns with one dialog class that serves four templates. The two
 * public functions differ only in the templates they choose between, by the append flag; the
 * shared runner sets the pointers and limits, creates the dialog and runs it. The count is read
 * from the caller's variable for display and written back to the same variable.
 */
#include "tables/dialogs/insert_count_dialogs.h"

#include "dialogs/control_proxy.h"
#include "dialogs/dialog_object.h"
#include "document/model/document_view.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr int kCountId = 10;
constexpr int kOkCode = 0;

// One count field; the template tells rows from columns and inserting from appending.
class InsertCountDialog : public DialogObject {
public:
    int Create() override {
        // Reset on each creation, so that only a press of OK in this run counts as confirmed.
        confirmed = 0;
        return InitFromResource(TheProgramFacts()->instance, templateId, 0);
    }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, kOkCode, &InsertCountDialog::OnOk),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&countProxy};
        static const int32_t ids[] = {kCountId};
        return AnswerProxySelector(this, selector, proxies, ids, 1);
    }
    int DataToControls() override {
        // Numbers below 1 are outside the range, so no request for zero rows or columns is meant
        // to come out.
        countProxy.SetLongRange(1, maximum);
        countProxy.SetNumber(*count);
        return 1;
    }
    int ControlsToData() override {
        *count = countProxy.GetNumber();
        return 1;
    }
    int CheckResultHook() override { return confirmed; }

    LRESULT OnOk() {
        confirmed = 1;
        return 1;
    }

    NumberProxy countProxy;
    // Must be set before Create, which loads the dialog from this template.
    int32_t templateId = 0;
    int32_t* count = nullptr;
    int32_t maximum = 1;
    int32_t confirmed = 0;
};

// The count must point to a valid proposed value, since it is shown as it comes in. A dialog that
// cannot be created gives 0.
int RunCountDialog(DocumentView* view, int32_t templateId, int32_t* count, int32_t maximum) {
    InsertCountDialog dialog;
    dialog.templateId = templateId;
    dialog.count = count;
    dialog.maximum = maximum;
    int result = 0;
    if (CreateWithOwner(&dialog, view ? view->window : nullptr)) {
        result = dialog.DoModal();
        dialog.End();
    }
    return result;
}

}  // namespace

int RunInsertRowsDialog(DocumentView* view, int32_t* count, int32_t maximum, int32_t* append) {
    // The flag is only read, to pick the wording; the caller keeps it to decide where the rows go.
    return RunCountDialog(view, *append ? kDialogAppendRows : kDialogInsertRows, count, maximum);
}

int RunInsertColumnsDialog(DocumentView* view, int32_t* count, int32_t maximum, int32_t* append) {
    return RunCountDialog(view, *append ? kDialogAppendColumns : kDialogInsertColumns, count, maximum);
}
