/*
 * Runs two modal dialogs that edit a summary record standing for several table cells or rows. Each
 * runner sets the dialog's pointers and limits before creating it, DataToControls shows the
 * summary, and ControlsToData writes the controls back into the same record. Values that differ
 * between the cells travel as mixed marks in both directions, so a control the user leaves alone
 * stays mixed. Borders and shading take a separate path: their buttons open further dialogs on a
 * copy that reaches the caller only on confirmation.
 */
#include "tables/dialogs/cell_format_dialogs.h"

#include "dialogs/control_proxy.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_object.h"
#include "dialogs/dialog_units.h"
#include "document/formats/borders.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "formatdialogs/formatdialogs.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "tables/interface/cell_borders.h"
#include "tables/interface/cell_formats.h"
#include "tables/model/table.h"
#include "wince/api/user.h"

namespace {

// The message maps match this as the notification code of the OK command, while the other buttons
// are matched by kClicked.
constexpr int kOkCode = 0;
constexpr int kClicked = 2;  // the notification of a tapped button
constexpr int kWidthId = 10, kLeftId = 12, kRightId = 14, kTopId = 16, kBottomId = 18;
constexpr int kFitsTextId = 20, kFromRightId = 21, kBaselineId = 22, kWidthButtonId = 23;
constexpr int kBordersId = 24, kShadingId = 25;
constexpr int kCountId = 10, kMinHeightId = 12, kRowOptionIds[kRowOptionCount] = {14, 15};
// The third state of a check box.
constexpr int kChecked = 1;

// A check box shows an option: its third state when the option is mixed.
void ShowOption(TriStateProxy* proxy, uint16_t flags, uint16_t bit, uint16_t mixed) {
    if (flags & mixed) {
        proxy->SetUndefined(1);
        return;
    }
    proxy->SetUndefined(0);
    proxy->SetCheck((flags & bit) ? kChecked : 0);
}

// The check box back into the flags: left in its third state it keeps the mixed mark.
uint16_t ReadOption(TriStateProxy* proxy, uint16_t flags, uint16_t bit, uint16_t mixed) {
    // The option's own bit stays as it was, so it means nothing while the mixed mark is set.
    if (proxy->IsUndefined()) return static_cast<uint16_t>(flags | mixed);
    flags = static_cast<uint16_t>(flags & ~mixed);
    return static_cast<uint16_t>(proxy->GetCheck() == kChecked ? flags | bit : flags & ~bit);
}

// A measurement field back into a summary word: empty gives the mixed mark;
// an invalid value leaves the word. 1 when valid.
int ReadOptional(MeasureProxy* proxy, int16_t* word) {
    // The parsed value goes into a local first, so that an invalid entry cannot disturb the
    // summary word.
    int32_t value = 0;
    if (!proxy->GetOptionalMeasurement(&value)) return 0;
    *word = static_cast<int16_t>(value == kMeasurementNotSet ? kFieldMixed : value);
    return 1;
}

// The copy of the cells' borders that the two buttons edit.
struct CellBordersEdit {
    DocumentView* view;
    TableCell* summary;
    // Its free word serves as a marker: 1 means not loaded yet, 0 means that the copy holds the
    // cells' borders.
    CellBorders copy;
};

// Runs at each press of either button but loads only at the first, so that edits made through one
// button survive a press of the other.
void LoadCellBordersOnce(CellBordersEdit* edit) {
    if (!edit->copy.free) return;
    Document* document = edit->view->document;
    const int16_t index = edit->summary->borders;
    // An index that is not mixed stands for the whole selection, so its pool record is enough. A
    // mixed or out-of-range index makes the block's cells be read and merged instead.
    if (index != kFieldMixed && index >= 0 && index < document->cellBorders.count)
        edit->copy = document->cellBorders.records[index];
    else
        ReadBlockCellBorders(edit->view, &edit->copy);
    edit->copy.free = 0;
}

// The summary, margins and width are written in place, so the caller's TableCell must outlive the
// dialog. The document, edit and maxWidth fields must be set before Create.
class CellFormatDialog : public DialogObject {
public:
    int Create() override {
        confirmed = 0;
        return InitFromResource(TheProgramFacts()->instance, kDialogCellFormat, 0);
    }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, kOkCode, &CellFormatDialog::OnOk),
            MapEntry<7>(WM_COMMAND, kFitsTextId, kFitsTextId, kClicked, &CellFormatDialog::OnFitsText),
            MapEntry<7>(WM_COMMAND, kBordersId, kBordersId, kClicked, &CellFormatDialog::OnBorders),
            MapEntry<7>(WM_COMMAND, kShadingId, kShadingId, kClicked, &CellFormatDialog::OnShading),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        // Proxies and ids are parallel: entry i of one belongs to entry i of the other, and the
        // count passed below must match both. The proxy array is rebuilt on each call because it
        // points into this object, whereas the ids are the same for all.
        ControlProxy* const proxies[] = {&leftProxy,  &topProxy,       &rightProxy,     &bottomProxy,   &widthButton,
                                         &widthProxy, &optionProxy[0], &optionProxy[1], &optionProxy[2]};
        static const int32_t ids[] = {kLeftId,  kTopId,      kRightId,     kBottomId,  kWidthButtonId,
                                      kWidthId, kFitsTextId, kFromRightId, kBaselineId};
        return AnswerProxySelector(this, selector, proxies, ids, 9);
    }
    int DataToControls() override {
        const TableCell& summary = *edit->summary;
        const PageRecord& page = document->mainFlow->pageRecords[0];
        // With a mixed width there is no single cell width to limit the side margins, so a measure
        // of the main flow's first page stands in.
        const int32_t width = summary.width != kFieldMixed ? summary.width : page.rect[2];
        leftProxy.SetRange(0, ScaleLengthForDisplay(width));
        rightProxy.SetRange(0, ScaleLengthForDisplay(width));
        topProxy.SetRange(0, ScaleLengthForDisplay(page.rect[3]));
        bottomProxy.SetRange(0, ScaleLengthForDisplay(page.rect[3]));
        widthProxy.SetRange(0, maxWidth);
        // This order must match summary.margins, which runs left, top, right, bottom;
        // ControlsToData relies on the same order.
        MeasureProxy* const margins[4] = {&leftProxy, &topProxy, &rightProxy, &bottomProxy};
        for (int i = 0; i < 4; ++i) margins[i]->SetOptionalMeasurement(summary.margins[i]);
        widthProxy.SetOptionalMeasurement(summary.width);
        for (int i = 0; i < kCellOptionCount; ++i)
            ShowOption(&optionProxy[i], summary.flags, kCellOptionBits[i], kCellOptionMixed[i]);
        // Has to follow the option boxes, because it reads the state of the first one.
        EnableWidth();
        return 1;
    }
    int ControlsToData() override {
        TableCell& summary = *edit->summary;
        for (int i = 0; i < kCellOptionCount; ++i)
            summary.flags = ReadOption(&optionProxy[i], summary.flags, kCellOptionBits[i], kCellOptionMixed[i]);
        MeasureProxy* const margins[4] = {&leftProxy, &topProxy, &rightProxy, &bottomProxy};
        // A bad margin does not end the loop, so the valid ones are still stored; the answer is 0
        // all the same.
        int valid = 1;
        for (int i = 0; i < 4; ++i)
            if (!ReadOptional(margins[i], &summary.margins[i])) valid = 0;
        if (!ReadOptional(&widthProxy, &summary.width)) return 0;
        return valid;
    }
    int CheckResultHook() override { return confirmed; }

    // The width is the text's own while the cell fits its text.
    void EnableWidth() {
        // A mixed box leaves the width open to editing, just as an unchecked one does; only a
        // definite check locks it.
        const int free = optionProxy[0].IsUndefined() || optionProxy[0].GetCheck() != kChecked;
        EnableItem(window, kWidthId, free);
        EnableItem(window, kWidthButtonId, free);
    }
    LRESULT OnOk() {
        confirmed = 1;
        return 1;
    }
    LRESULT OnFitsText() {
        // Follows the box while the dialog is open, so the width field and its button lock or
        // unlock at once.
        EnableWidth();
        return 0;
    }
    LRESULT OnBorders() {
        // The copy must be loaded before its sides are handed over, or the borders dialog would
        // start from blank records.
        LoadCellBordersOnce(edit);
        return RunBordersDialog(window, document, edit->copy.sides);
    }
    LRESULT OnShading() {
        // Shares the copy with the borders button but hands over only its shading part.
        LoadCellBordersOnce(edit);
        return RunShadingDialog(document, window, &edit->copy.shading, 0);
    }

    MeasureProxy leftProxy, topProxy, rightProxy, bottomProxy, widthProxy;
    ButtonProxy widthButton;
    TriStateProxy optionProxy[kCellOptionCount];
    Document* document = nullptr;
    CellBordersEdit* edit = nullptr;
    // The upper limit of the width field, passed in by the caller.
    int32_t maxWidth = 0;
    int32_t confirmed = 0;
};

// Works like the cell dialog but without a borders copy; the summary is a TableRow that is edited
// in place.
class RowFormatDialog : public DialogObject {
public:
    int Create() override {
        confirmed = 0;
        return InitFromResource(TheProgramFacts()->instance, kDialogRowFormat, 0);
    }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, kOkCode, &RowFormatDialog::OnOk),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&countProxy, &heightProxy, &optionProxy[0], &optionProxy[1]};
        static const int32_t ids[] = {kCountId, kMinHeightId, kRowOptionIds[0], kRowOptionIds[1]};
        return AnswerProxySelector(this, selector, proxies, ids, 4);
    }
    int DataToControls() override {
        for (int i = 0; i < kRowOptionCount; ++i) {
            // The options are shown in any case but can be changed only for an inline table.
            optionProxy[i].Enable(inlineTable);
            ShowOption(&optionProxy[i], summary->flags, kRowOptionBits[i], kRowOptionMixed[i]);
        }
        countProxy.SetLongRange(1, maxCells);
        // Rows with differing cell counts show an undefined field instead of a number that would
        // fit only some of them.
        if (summary->cellCount == kFieldMixed)
            countProxy.SetUndefined(1);
        else
            countProxy.SetNumber(summary->cellCount);
        heightProxy.SetOptionalMeasurement(summary->minHeight);
        return 1;
    }
    int ControlsToData() override {
        for (int i = 0; i < kRowOptionCount; ++i)
            summary->flags = ReadOption(&optionProxy[i], summary->flags, kRowOptionBits[i], kRowOptionMixed[i]);
        // A count left undefined goes back as mixed, so the caller can tell it from a number the
        // user chose.
        summary->cellCount = countProxy.IsUndefined() ? kFieldMixed : static_cast<int16_t>(countProxy.GetNumber());
        return ReadOptional(&heightProxy, &summary->minHeight);
    }
    int CheckResultHook() override { return confirmed; }

    LRESULT OnOk() {
        confirmed = 1;
        return 1;
    }

    NumberProxy countProxy;
    MeasureProxy heightProxy;
    TriStateProxy optionProxy[kRowOptionCount];
    TableRow* summary = nullptr;
    // The count's upper limit; the lower one is fixed at 1.
    int32_t maxCells = 1;
    int32_t inlineTable = 0;
    int32_t confirmed = 0;
};

}  // namespace

int RunCellFormatDialog(Document* document, DocumentView* view, TableCell* summary, CellBorders* change,
                        int32_t maxWidth) {
    CellBordersEdit edit = {view, summary, {}};
    // Marks the borders as not loaded. If neither button is pressed the mark is still there at the
    // end, and the caller sees that the borders were left alone.
    edit.copy.free = 1;
    CellFormatDialog dialog;
    dialog.document = document;
    dialog.edit = &edit;
    dialog.maxWidth = maxWidth;
    // Stays 0 if the dialog cannot be created, which looks like a cancelled dialog to the caller.
    int result = 0;
    if (CreateWithOwner(&dialog, view ? view->window : nullptr)) {
        result = dialog.DoModal();
        dialog.End();
    }
    // Border edits reach the caller only here, so cancelling the outer dialog drops them even if
    // an inner one was confirmed.
    if (result == 1) *change = edit.copy;
    return result;
}

// The caller's flag is reduced to 0 or 1 before it is used to enable the option boxes.
int RunRowFormatDialog(DocumentView* view, TableRow* summary, int32_t maxCells, int inlineTable) {
    RowFormatDialog dialog;
    dialog.summary = summary;
    dialog.maxCells = maxCells;
    dialog.inlineTable = inlineTable ? 1 : 0;
    int result = 0;
    if (CreateWithOwner(&dialog, view ? view->window : nullptr)) {
        result = dialog.DoModal();
        dialog.End();
    }
    return result;
}
