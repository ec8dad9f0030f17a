/*
 * Asks how selected text becomes a table and keeps the expected size in step with the controls.
 * The dialog works on the caller's variables: a change of separator or quotes recounts into *rows
 * and *columns, and both number edits are then filled from them. A typed row or column count
 * instead changes just the opposite edit, and only for paragraph cells. Edits filled by code can
 * notify like typed ones, so the updating flag keeps the two paths apart.
 */
#include "tables/dialogs/text_to_table_dialog.h"

#include "base/text/format_text.h"
#include "controls/core/control_messages.h"
#include "controls/edit/edit_core.h"
#include "dialogs/control_proxy.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_object.h"
#include "dialogs/field_reading.h"
#include "dialogs/message_boxes.h"
#include "document/model/document_view.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "tables/interface/separator_choice.h"
#include "tables/interface/text_separators.h"
#include "tables/model/table.h"
#include "wince/api/user.h"

namespace {

constexpr int kChoiceId = 20, kOtherId = 24, kQuotesId = 26, kRowsId = 27, kColumnsId = 29;
// The other text is cut to this many characters while counting.
constexpr int kCountedOtherLength = 9;

class TextToTableDialog : public DialogObject {
public:
    int Create() override { return InitFromResource(TheProgramFacts()->instance, kDialogTextToTable, 0); }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, kChoiceId, kChoiceId + 3, kNotifyClicked, &TextToTableDialog::OnRecount),
            MapEntry<7>(WM_COMMAND, kQuotesId, kQuotesId, kNotifyClicked, &TextToTableDialog::OnRecount),
            MapEntry<7>(WM_COMMAND, kOtherId, kOtherId, kEditChanged, &TextToTableDialog::OnRecount),
            MapEntry<7>(WM_COMMAND, kOtherId, kOtherId, kNotifyFocusGained, &TextToTableDialog::OnOtherFocus),
            MapEntry<7>(WM_COMMAND, kRowsId, kRowsId, kEditChanged, &TextToTableDialog::OnRowsTyped),
            MapEntry<7>(WM_COMMAND, kColumnsId, kColumnsId, kEditChanged, &TextToTableDialog::OnColumnsTyped),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        // A proxy and its id pair up by index, so both arrays keep the same order and the count
        // passed below their length. The proxy array cannot be static: it holds addresses inside
        // this one dialog.
        ControlProxy* const proxies[] = {&choiceProxy, &otherProxy, &rowsProxy, &columnsProxy, &quotesProxy};
        static const int32_t ids[] = {kChoiceId, kOtherId, kRowsId, kColumnsId, kQuotesId};
        return AnswerProxySelector(this, selector, proxies, ids, 5);
    }
    int DataToControls() override {
        const SeparatorChoice choice = ChoiceOfSeparator(separator);
        choiceProxy.SetFieldValue(choice);
        // The field offers a slash unless the separator passed in is itself an "other" text.
        otherProxy.SetText(choice == kSeparatorOther ? separator : "/");
        quotesProxy.SetCheck(*quotes ? 1 : 0);
        // The count comes before SetNumber, so the edits open with the counted size.
        CountRowsAndColumns(view, separator, *quotes, rows, columns);
        rowsProxy.SetNumber(*rows);
        columnsProxy.SetNumber(*columns);
        return 1;
    }
    int ControlsToData() override {
        *rows = rowsProxy.GetNumber();
        *columns = columnsProxy.GetNumber();
        // By now the choice and the other text are taken from the proxies, not from the live
        // controls.
        ChosenSeparator(kMaxSeparatorLength, separator);
        *quotes = quotesProxy.GetCheck() ? 1 : 0;
        return 1;
    }

    // The choice as the controls show it while the dialog runs.
    int32_t LiveChoice() {
        // Choice k belongs to button kChoiceId + k - 1, so choice 4 is control 23. With no button
        // checked, the proxy's value decides.
        for (int k = kSeparatorParagraphs; k <= kSeparatorOther; ++k)
            if (SendItemMessage(window, kChoiceId + k - 1, BTM_GETCHECK, 0, 0)) return k;
        return choiceProxy.GetFieldValue();
    }
    // The separator the choice stands for, the other text cut to `length`;
    // live: from the controls, else from the fields read back.
    void ChosenSeparator(int length, char* out, bool live = false) {
        char other[kMaxSeparatorLength + 2] = "";
        if (live)
            otherProxy.SendGetText(other, sizeof other);
        else
            otherProxy.GetText(other, sizeof other);
        SeparatorOfChoice(live ? LiveChoice() : choiceProxy.GetFieldValue(), other, length, out);
    }
    // Sets the proxy and the visible text together; a change to one alone would leave the edit and
    // the value read back at odds.
    void ShowCount(NumberProxy* proxy, int id, int32_t value) {
        proxy->SetNumber(value);
        char text[16];
        FormatText(text, sizeof text, "%d", value);
        SendItemMessage(window, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    LRESULT OnRecount() {
        if (updating) return 0;
        // Filling the edits below can bring change notifications that end in Complement. The flag
        // stops them there, or showing the row count would overwrite the column count.
        updating = 1;
        *quotes = SendItemMessage(window, kQuotesId, BTM_GETCHECK, 0, 0) ? 1 : 0;
        char counted[kMaxSeparatorLength + 1];
        ChosenSeparator(kCountedOtherLength, counted, true);
        CountRowsAndColumns(view, counted, *quotes, rows, columns);
        ShowCount(&rowsProxy, kRowsId, *rows);
        ShowCount(&columnsProxy, kColumnsId, *columns);
        updating = 0;
        return 0;
    }
    LRESULT OnOtherFocus() {
        // The button has to be checked before the recount, because OnRecount takes the choice from
        // the buttons.
        choiceProxy.SetFieldValue(kSeparatorOther);
        CheckRadioInRange(window, kChoiceId, kChoiceId + 3, kChoiceId + kSeparatorOther - 1);
        return OnRecount();
    }
    // With paragraph cells the other count follows, so that all paragraphs fit.
    void Complement(NumberProxy* typed, NumberProxy* other, int otherId) {
        if (updating || LiveChoice() != kSeparatorParagraphs) return;
        // The typed text must reach the proxy first, since GetNumber gives the proxy's value.
        ReadField(window, typed->Bind(), 0);
        const int32_t value = typed->GetNumber();
        // An edit that is empty or being retyped leaves the other count alone, and the division
        // below never meets a zero.
        if (value <= 0) return;
        // *rows and *columns still hold the last count, not the typed values, so each keystroke
        // starts from the same total. With 10 rows and 1 column counted, typing 3 columns gives
        // (10 + 3 - 1) / 3 = 4 rows.
        const int32_t cells = *rows * *columns;
        updating = 1;
        ShowCount(other, otherId, (cells + value - 1) / value);
        updating = 0;
    }
    LRESULT OnRowsTyped() {
        Complement(&rowsProxy, &columnsProxy, kColumnsId);
        return 0;
    }
    LRESULT OnColumnsTyped() {
        Complement(&columnsProxy, &rowsProxy, kRowsId);
        return 0;
    }

    CheckGroupProxy choiceProxy, quotesProxy;
    EditProxy otherProxy;
    NumberProxy rowsProxy, columnsProxy;
    // These point to the caller's variables and must be set before the dialog is created, as
    // filling the controls reads through them.
    DocumentView* view = nullptr;
    char* separator = nullptr;
    int32_t* quotes = nullptr;
    int32_t* rows = nullptr;
    int32_t* columns = nullptr;
    int updating = 0;
};

}  // namespace

int RunTextToTableDialog(DocumentView* view, char* separator, int32_t* quotes, int32_t* rows, int32_t* columns) {
    TextToTableDialog dialog;
    dialog.view = view;
    dialog.separator = separator;
    dialog.quotes = quotes;
    dialog.rows = rows;
    dialog.columns = columns;
    int confirmed = 0;
    if (CreateWithOwner(&dialog, view->window)) {
        confirmed = dialog.DoModal();
        dialog.End();
    }
    // The product is formed in 64 bits because typed numbers can exceed 32: 70000 rows by 70000
    // columns make 4,900,000,000 cells.
    if (static_cast<int64_t>(*rows) * *columns > kMaxTableCells) {
        ShowMessageBox(view->window, kTextTooManyCellsFromText, kTextProgramName, MB_ICONEXCLAMATION);
        return 0;
    }
    return confirmed;
}
