/*
 * Edits a table object through a tabbed sheet and records a confirmed run for undo.
 * TablePropertiesCommand finds the table and takes a snapshot, RunTablePropertiesSheet creates and
 * runs the sheet, and the result decides whether the snapshot is committed or freed. The position
 * and general pages load from the object and write straight back into it. The line and shading
 * pages work on the sheet's own condensed copies, which the sheet's ControlsToData applies to the
 * table before laying it out again.
 */
#include "tables/dialogs/table_properties_sheet.h"

#include <algorithm>
#include <cstring>

#include "base/objects/key_value_array.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/undo/object_snapshots.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_records.h"
#include "layout/formatter/object_layout.h"
#include "objects/interface/object_relayout.h"
#include "objects/model/object_placement.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "tables/interface/cell_borders.h"
#include "tables/model/table.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kUndoTypeTableProperties = 30;
// The sheet's pages in dialog units: as wide as the shading page, as tall as the position page.
constexpr int32_t kPageWidth = 300, kPageHeight = 132;

// Indices into the position page's fieldTable, so the order here must be that of its records. The
// count is the least fieldCount the page accepts.
enum PositionRecord {
    kXRecord,
    kYRecord,
    kWidthRecord,
    kHeightRecord,
    kLeftRecord,
    kTopRecord,
    kRightRecord,
    kBottomRecord,
    kPositionRecordCount
};
// The labels and the group box that go grey with the position and the distances of a table in the text.
constexpr int kPlaceLabelIds[] = {23, 24, 25, 26, 27, 28, 29};

enum GeneralRecord { kNameRecord, kFlowRecord, kHiddenRecord, kSteppedRecord, kLockedRecord, kGeneralRecordCount };
constexpr int kFlowGroupId = 35;

// The page that was showing when the sheet was last confirmed.
int32_t rememberedPage = 0;

bool InText(const DocObject* object) { return (object->flags & kObjectInline) != 0; }

// Field records hold 16 bits: 40000 becomes 32767, where a plain cast would wrap to a negative
// number.
int16_t Clamp16(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, -32767, 32767)); }

// Sets the range to 0 up to limit but does not force the value into it: a table already off the
// page keeps its real number, such as -50.
void SetLength(FieldRecord& field, int32_t value, int32_t limit) {
    field.min = 0;
    field.max = Clamp16(limit);
    field.value = Clamp16(value);
}

bool Valid(const FieldRecord& field) { return !(field.flags & (kFieldInvalid | kFieldUndefined)); }

}  // namespace

// Turns the object's box, which includes the margins, into the place and size of the contents
// within the text area. With the text area starting at 100, x 80 and a left margin of 30 give 80 +
// 30 - 100 = 10; a width of 400 with side margins of 30 and 20 gives 350. Returns 0 while the main
// flow has no page records.
int TablePositionPage::DataToControls() {
    if (!document || !object || !area || !fieldTable || fieldCount < kPositionRecordCount) return 0;
    const TextFlow* main = document->mainFlow;
    if (!main->pageRecords || main->pageCount <= 0) return 0;
    // The stored page may lie outside the pages there are now, so it is held to a valid index
    // before the record is read.
    const int page = std::clamp<int32_t>(object->page, 0, main->pageCount - 1);
    const int16_t* rect = main->pageRecords[page].rect;
    textLeft = rect[0];
    textTop = rect[1];
    // area belongs to the sheet, and Fits later takes its limits from it.
    area->width = rect[2] - rect[0];
    area->height = rect[3] - rect[1];
    const int16_t* m = static_cast<TableObject*>(object)->margins;
    SetLength(fieldTable[kXRecord], object->x + m[0] - textLeft, area->width);
    SetLength(fieldTable[kYRecord], object->y + m[1] - textTop, area->height);
    SetLength(fieldTable[kWidthRecord], object->width - m[0] - m[2], area->width);
    SetLength(fieldTable[kHeightRecord], object->height - m[1] - m[3], area->height);
    SetLength(fieldTable[kLeftRecord], m[0], area->width);
    SetLength(fieldTable[kTopRecord], m[1], area->height);
    SetLength(fieldTable[kRightRecord], m[2], area->width);
    SetLength(fieldTable[kBottomRecord], m[3], area->height);
    // A table in the text stands where its lines put it: only its size changes.
    for (int r : {kXRecord, kYRecord, kLeftRecord, kTopRecord, kRightRecord, kBottomRecord}) {
        if (InText(object))
            fieldTable[r].flags |= kFieldDisabled;
        else
            fieldTable[r].flags &= ~kFieldDisabled;
    }
    return 1;
}

// Checks the contents without the distances around them. A table in the text gets y and height 0
// here, so only the horizontal test can refuse it. With a text height of 700, y 10 and height 695
// are refused, while y 0 passes with a height of 900. An unusable field gives 0 with no message
// from here.
int TablePositionPage::Fits(HWND window) {
    for (int r : {kXRecord, kYRecord, kWidthRecord, kHeightRecord})
        if (!Valid(fieldTable[r])) return 0;
    const bool inText = InText(object);
    const int32_t x = fieldTable[kXRecord].value, width = fieldTable[kWidthRecord].value;
    const int32_t y = inText ? 0 : fieldTable[kYRecord].value, height = inText ? 0 : fieldTable[kHeightRecord].value;
    // A table at the very top is not held to the page's height: its rows go on over the pages after it.
    if (x + width > area->width || (y != 0 && y + height > area->height)) {
        ShowErrorBox(window, kTextObjectOffPage);
        return 0;
    }
    return 1;
}

// With unchanged margins this reverses DataToControls: a field of 10 becomes x 10 + 100 - 30 = 80
// again.
int TablePositionPage::ControlsToData() {
    if (!document || !object || !fieldTable || fieldCount < kPositionRecordCount) return 0;
    InvalidateObject(document, object);
    int16_t* m = static_cast<TableObject*>(object)->margins;
    int valid = 1;
    // An invalid or undefined field leaves its target as it was and turns the result to 0; the
    // fields after it are still taken.
    const auto take = [&](int record, int32_t* into, int32_t value) {
        if (!Valid(fieldTable[record])) {
            valid = 0;
            return;
        }
        *into = value;
    };
    // The margins in force until now turn the contents' place and size into the object's box.
    take(kXRecord, &object->x, fieldTable[kXRecord].value + textLeft - m[0]);
    take(kYRecord, &object->y, fieldTable[kYRecord].value + textTop - m[1]);
    take(kWidthRecord, &object->width, m[0] + fieldTable[kWidthRecord].value + m[2]);
    take(kHeightRecord, &object->height, m[1] + fieldTable[kHeightRecord].value + m[3]);
    const int records[4] = {kLeftRecord, kTopRecord, kRightRecord, kBottomRecord};
    for (int side = 0; side < 4; ++side) {
        int32_t margin = m[side];
        take(records[side], &margin, fieldTable[records[side]].value);
        m[side] = Clamp16(margin);
    }
    return valid;
}

// The labels are not among the position records, so no record flag greys them and they are
// switched here. kFieldPageMayEnd is answered by Fits alone and does not reach the base class.
LRESULT TablePositionPage::DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kFieldsWritten:
            for (int id : kPlaceLabelIds) EnableItem(window, id, !InText(object));
            break;
        case kFieldPageMayEnd:
            return Fits(window);
        default:
            break;
    }
    return PageObject::DispatchMessageMap(window, message, wParam, lParam);
}

int TableGeneralPage::DataToControls() {
    if (!object || !fieldTable || fieldCount < kGeneralRecordCount) return 0;
    FieldRecord& name = fieldTable[kNameRecord];
    // For this text record, decimals serves as the size of the text buffer. strncpy does not end a
    // string that fills its count, hence the explicit zero.
    if (name.text && name.decimals > 0) {
        std::strncpy(name.text, object->name, name.decimals - 1);
        name.text[name.decimals - 1] = 0;
    }
    // The wrap bits count from 0 and the field from 1. ControlsToData takes only 1 to 3 back and
    // leaves the bits alone for any other value.
    fieldTable[kFlowRecord].value = static_cast<int16_t>((object->flags & kObjectWrapMask) + 1);
    if (InText(object))
        fieldTable[kFlowRecord].flags |= kFieldDisabled;
    else
        fieldTable[kFlowRecord].flags &= ~kFieldDisabled;
    fieldTable[kHiddenRecord].value = (object->displayFlags & kObjectHidden) ? 1 : 0;
    fieldTable[kSteppedRecord].value = (object->displayFlags & kObjectNotCycled) ? 0 : 1;
    fieldTable[kLockedRecord].value = (object->displayFlags & kObjectLocked) ? 1 : 0;
    if (InText(object))
        fieldTable[kLockedRecord].flags |= kFieldDisabled;
    else
        fieldTable[kLockedRecord].flags &= ~kFieldDisabled;
    return 1;
}

int TableGeneralPage::ControlsToData() {
    if (!object || !fieldTable || fieldCount < kGeneralRecordCount) return 0;
    const int16_t flow = fieldTable[kFlowRecord].value;
    if (flow >= 1 && flow <= 3) object->flags = (object->flags & ~kObjectWrapMask) | static_cast<uint32_t>(flow - 1);
    // With inverted the field is flipped before the bit is written: a stepped value of 1 clears
    // kObjectNotCycled, matching DataToControls.
    const auto bit = [&](int record, uint16_t mask, bool inverted) {
        const bool set = (fieldTable[record].value != 0) != inverted;
        object->displayFlags = static_cast<uint16_t>(set ? object->displayFlags | mask : object->displayFlags & ~mask);
    };
    bit(kHiddenRecord, kObjectHidden, false);
    bit(kSteppedRecord, kObjectNotCycled, true);
    bit(kLockedRecord, kObjectLocked, false);
    const char* name = fieldTable[kNameRecord].text ? fieldTable[kNameRecord].text : "";
    std::strncpy(object->name, name, kObjectNameSize - 1);
    object->name[kObjectNameSize - 1] = 0;
    return 1;
}

LRESULT TableGeneralPage::DispatchMessageMap(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case kFieldsWritten:
            EnableItem(window, kFlowGroupId, !InText(object));
            break;
        case kFieldPageMayEnd: {
            const char* name = fieldTable[kNameRecord].text ? fieldTable[kNameRecord].text : "";
            uint32_t failure = 0;
            if (ValidateObjectName(document, object, name, &failure)) return 1;
            if (failure) ShowErrorBox(window, failure);
            return 0;
        }
        default:
            break;
    }
    return PageObject::DispatchMessageMap(window, message, wParam, lParam);
}

// The pages get their document, object and area before AddPage, and the lines are read before the
// pages that show them are set up. Returns 0 for a table object without a table, and the chain of
// AddPage calls stops at the first failure.
int TablePropertiesSheet::Create() {
    HINSTANCE instance = TheProgramFacts()->instance;
    if (!Init(instance, kTextTablePropertiesCaption, 0, kPageWidth, kPageHeight)) return 0;
    positionPage.document = document;
    positionPage.object = object;
    positionPage.area = &area;
    generalPage.document = document;
    generalPage.object = object;
    const Table* table = static_cast<TableObject*>(object)->table;
    if (!table || !ReadTableBorders(document, table, outer, &inner, &shading)) return 0;
    InitBordersPageForSides(&bordersPage, document, outer);
    InitLineColorPage(&innerLinePage, document, &inner, kTextTableInnerLinesTitle);
    InitShadingPage(&shadingPage, document, 0, &shading);
    return AddPage(&positionPage, instance, kDialogTablePositionPage, 0) &&
           AddPage(&generalPage, instance, kDialogTableGeneralPage, 0) &&
           AddPage(&bordersPage, instance, kDialogBordersPage, 0) &&
           AddPage(&innerLinePage, instance, kDialogLineColorPage, 0) &&
           AddPage(&shadingPage, instance, kDialogShadingPage, 0);
}

// The lines and shading go into the table first, so that the new layout is made with them in
// place. When they cannot be applied, the function stops before the layout and before the document
// is marked as changed.
int TablePropertiesSheet::ControlsToData() {
    InvalidateObject(document, object);
    auto* table = static_cast<TableObject*>(object);
    if (table->table && !ApplyTableBorders(document, table->table, outer, &inner, &shading)) return 0;
    ReformatObject(document, object, object->page, true, true, true);
    if (table->table) FormatTableCells(table->table, view, true);
    MarkDocumentChanged(document);
    return 1;
}

// Also runs after a Create that failed halfway, so page slots are tested before use. The pages are
// ended before the sheet that holds them.
int TablePropertiesSheet::End() {
    RemovePendingWindowObject(kBorderPreviewId);
    for (int32_t i = 0; i < data.pageCount; i++)
        if (pageObjects[i]) pageObjects[i]->End();
    return TabbedDialogObject::End();
}

int RunTablePropertiesSheet(Document* document, DocumentView* view, DocObject* tableObject) {
    if (!document || !view || !tableObject || tableObject->kind != kObjectTable) return 0;
    TablePropertiesSheet sheet;
    sheet.document = document;
    sheet.view = view;
    sheet.object = tableObject;
    sheet.SetWaitCursorFlags(kWaitBeforePrepare);
    if (!CreateWithOwner(&sheet, view->window)) {
        sheet.End();
        return 0;
    }
    sheet.SetActivePage(rememberedPage < sheet.data.pageCount ? rememberedPage : 0);
    const int confirmed = sheet.DoModal() == 1 ? 1 : 0;
    if (confirmed) rememberedPage = sheet.GetResult();
    sheet.End();
    return confirmed;
}

int TablePropertiesCommand(DocumentView* view, int) {
    DocObject* object = view->currentObject;
    if (view->currentTable) object = TableOwnerObject(static_cast<Table*>(view->currentTable));
    if (!object || object->kind != kObjectTable) return 0;
    // Taken before the sheet opens because the pages write into the object itself; without a
    // snapshot the sheet is not opened at all.
    UndoRecord* snapshot = SnapshotObject(view, object);
    if (!snapshot) return 0;
    const int confirmed = RunTablePropertiesSheet(view->document, view, object);
    // After cancelling or a failed commit the snapshot still belongs to this function and must be
    // freed.
    if (!confirmed || !CommitUndo(kUndoTypeTableProperties, snapshot, 1))
        FreeUndoRecord(kUndoTypeTableProperties, snapshot);
    return confirmed;
}
