// The sheets of check boxes and drop-down fields. The first page places a
// field on its page (a field in the text has only its distances there); the
// second holds what the field shows, how the text passes it, its display
// flags and name. A drop-down's entries live in the list of its page and go
// into the field when the page accepts OK; everything else on Commit.
#include "objects/dialogs/form_field_sheets.h"

#include <cstring>
#include <initializer_list>

#include "base/memory/pool.h"
#include "base/text/strings.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "formatdialogs/character_format_sheet.h"
#include "objects/dialogs/object_sheet.h"
#include "objects/interface/form_field_clicks.h"
#include "objects/interface/form_fields.h"
#include "objects/interface/object_relayout.h"
#include "objects/model/form_field_object.h"
#include "platform/windows/help.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// The enumerators are indexes into the field table of the position page, so their order has to
// match the records there; the last one is the record count handed to PageTable. The four margins
// stand together in the order of the field's margins array, because the loops reach them as
// kMarginLeft + i.
enum PositionField { kX, kY, kMarginLeft, kMarginTop, kMarginRight, kMarginBottom, kPositionFieldCount };
// In this enum and the next the wrap choice has to stay at index 0: the shared base class reads it
// as kind[0] for both sheets. The other shared fields may sit anywhere, since GeneralOf looks them
// up per sheet.
enum CheckBoxField { kBoxWrap, kTicked, kCaption, kBoxHidden, kBoxLocked, kBoxStepping, kBoxName, kCheckBoxFieldCount };
enum DropDownField { kListWrap, kNewEntry, kListHidden, kListLocked, kListStepping, kListName, kDropDownFieldCount };

constexpr int kPositionLabelId = 30;
constexpr int kWrapGroupId = 22;
constexpr int kWrapLabelId = 32;
constexpr int kCheckBoxFontId = 25;
constexpr int kNewEntryId = 12;
constexpr int kEntryListId = 13;
constexpr int kAddId = 26;
constexpr int kRemoveId = 27;
constexpr int kDropDownFontId = 28;
constexpr int kUpId = 29;
// Item ids need to differ only within one page: 30 is also kPositionLabelId, but that label is on
// the first page and this button on the second.
constexpr int kDownId = 30;
constexpr int kCodeClicked = 2;
constexpr int kCodeSelectionChanged = 6;
constexpr int kEntrySize = 256;  // an entry is at most 255 characters

constexpr int32_t kPageWidth = 296;
constexpr int32_t kCheckBoxPageHeight = 86;
constexpr int32_t kDropDownPageHeight = 110;
constexpr uint32_t kSheetWaitFlags = 3;
constexpr int32_t kHelpCheckBox = 6615, kHelpInlineCheckBox = 6609;
constexpr int32_t kHelpDropDown = 6616, kHelpInlineDropDown = 6610;

bool InText(const DocObject* field) { return (field->flags & kObjectInline) != 0; }

// Changes the one bit and leaves the record's other flags alone; the cast brings the promoted int
// back to the 16-bit flags.
void SetDisabled(FieldRecord* record, bool disabled) {
    record->flags = static_cast<uint16_t>(disabled ? record->flags | kFieldDisabled : record->flags & ~kFieldDisabled);
}

// What both sheets share: the position page, the general fields of the
// field's page, the character format copy and the runs' steps afterwards.
class FormFieldSheet : public ObjectSheet {
public:
    // kindCount is the number of records the kind page's table must have; it goes to PageTable
    // whenever the base class asks for that table.
    FormFieldSheet(DocumentView* v, DocObject* o, uint32_t caption, uint32_t positionTable, uint32_t kindTable,
                   int32_t kindCount, int32_t pageHeight)
        : ObjectSheet(v->document, v, o),
          captionText(caption),
          positionTableId(positionTable),
          kindTableId(kindTable),
          kindRecords(kindCount),
          height(pageHeight) {}

    // Prepares what the pages need before they are made, since a page is filled while it is being
    // made and DataToControls already uses pageRect then. Returns 0 without opening anything when
    // the page rectangle of a field outside the text cannot be found.
    int Create() override {
        const int own = Field()->charFormat;
        // A format index the document does not accept falls back to record 0, so that format holds
        // a usable copy in either case.
        format = document->charFormats.records[ValidCharFormat(document, own) ? own : 0];
        if (!InText(object) && !ObjectPageRectangle(view, object, pageRect)) return 0;
        // The order of the two tables fixes the page numbers used throughout: 0 is the position
        // page, 1 the kind page.
        return InitWithPages(captionText, kPageWidth, height, {positionTableId, kindTableId});
    }

    // Fills both tables from the field. Returns 0 when either table cannot be had, before anything
    // is written to them.
    int DataToControls() override {
        FieldRecord* position = PageTable(0, kPositionFieldCount);
        FieldRecord* kind = PageTable(1, kindRecords);
        if (!position || !kind) return 0;
        FormFieldObject* field = Field();
        // The position shown is that of the field inside its margins, measured from the page's
        // corner. With x 1000, a left margin of 100 and the page starting at 300, the dialog shows
        // 800.
        position[kX].value = static_cast<int16_t>(field->x + field->margins[0] - pageRect[0]);
        position[kY].value = static_cast<int16_t>(field->y + field->margins[1] - pageRect[1]);
        SetDisabled(&position[kX], InText(field));
        SetDisabled(&position[kY], InText(field));
        for (int i = 0; i < 4; ++i) position[kMarginLeft + i].value = field->margins[i];
        FieldRecord* wrap = &kind[0];
        wrap->value = WrapChoice(field);
        SetDisabled(wrap, InText(field));
        General general = GeneralOf(kind);
        ShowDisplayFlags(field, general.hidden, general.locked, general.stepping);
        SetDisabled(general.locked, InText(field));
        ShowObjectName(field, general.name);
        ShowKind(kind);
        return 1;
    }

    // The position page passes unchecked. For the kind page and for table 0 the name must be
    // acceptable, but only the kind page's own check goes on to AcceptKindPage. The name comes
    // first because AcceptKindPage may already change the field, and a refused name should leave
    // it untouched.
    int CheckPages(uint32_t table) override {
        FieldRecord* kind = PageTable(1, kindRecords);
        if (!kind) return 0;
        if (table != 0 && table != kindTableId) return 1;
        if (!CheckName(*GeneralOf(kind).name)) return 0;
        return table == kindTableId ? AcceptKindPage() : 1;
    }

    // Carries the tables into the field. The order matters: margins before the position computed
    // from them, kind data and format before the field is measured, and the new layout last, when
    // everything else is in place.
    void WriteBack() override {
        const FieldRecord* position = PageTable(0, kPositionFieldCount);
        FieldRecord* kind = PageTable(1, kindRecords);
        if (!position || !kind) return;
        FormFieldObject* field = Field();
        for (int i = 0; i < 4; ++i) field->margins[i] = position[kMarginLeft + i].value;
        if (!InText(field)) {
            // The reverse of DataToControls, but with the new margins: a shown 800 on a page
            // starting at 300 gives x 1000 with a margin of 100, and 950 with a margin of 150. A
            // changed margin thus grows outward and the field itself stays where the dialog says.
            field->x = position[kX].value + pageRect[0] - field->margins[0];
            field->y = position[kY].value + pageRect[1] - field->margins[1];
            TakeWrapChoice(field, kind[0]);
        }
        TakeKind(kind);
        const int index = InternCharFormat(document, &format, field->charFormat);
        // A negative index means the edited format got no place in the document; the field then
        // keeps its former one.
        if (index >= 0) field->charFormat = static_cast<uint16_t>(index);
        MeasureFormFieldInView(view, field);
        General general = GeneralOf(kind);
        TakeDisplayFlags(field, general.hidden, general.locked, general.stepping);
        TakeObjectName(field, *general.name);
        RelayoutAroundObject(document, field, true);
    }

    // Adds its own steps to two messages and consumes neither: everything still goes on to
    // ObjectSheet.
    LRESULT DispatchMessageMap(HWND w, UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kPageActivated) SetHelpTopic(HelpTopic());
        // A page is filled while it is made, before the sheet knows its window: its table tells it.
        if (message == kFieldsWritten && currentTable == pages[1].table) {
            // Neither the position nor the passing text belongs to a field in the text.
            EnableItem(w, kWrapGroupId, !InText(object));
            EnableItem(w, kWrapLabelId, !InText(object));
            FieldsShown(w);
        }
        if (message == kFieldsWritten && currentTable == pages[0].table)
            EnableItem(w, kPositionLabelId, !InText(object));
        return ObjectSheet::DispatchMessageMap(w, message, wParam, lParam);
    }

protected:
    // The display flags and the name, which both kinds of field have but at different indexes. The
    // pointers lead into the kind page's table, so they are fetched afresh for each use and not
    // kept.
    struct General {
        FieldRecord* hidden;
        FieldRecord* locked;
        FieldRecord* stepping;
        FieldRecord* name;
    };
    FormFieldObject* Field() const { return static_cast<FormFieldObject*>(object); }
    // The character format of what the field shows, edited on a copy.
    void EditFormat(HWND page) {
        RunCharacterFormatSheet(page, document, view, &format, nullptr, 0, kCharacterSheetAllPages);
    }

    virtual General GeneralOf(FieldRecord* kind) = 0;
    virtual void ShowKind(FieldRecord* kind) = 0;
    virtual void TakeKind(FieldRecord* kind) = 0;
    // Called when the kind page is checked, after the name was accepted; returning 0 refuses the
    // page. A sheet that has nothing to store or check at that point keeps this default.
    virtual int AcceptKindPage() { return 1; }
    // Called with the kind page's window once its fields are written, for controls that the field
    // table does not fill.
    virtual void FieldsShown(HWND) {}
    virtual int32_t HelpTopic() const = 0;

    // A working copy: Create loads it, EditFormat changes it, and WriteBack enters it in the
    // document. Until then neither the field nor the document's formats see the edits.
    CharFormat format{};

private:
    uint32_t captionText;
    uint32_t positionTableId;
    uint32_t kindTableId;
    int32_t kindRecords;
    int32_t height;
    // The page's rectangle, its left and top first. It stays all zero for a field in the text,
    // whose position is disabled and is not written back.
    int32_t pageRect[4] = {};
};

// A check box keeps its caption in the same block that holds a drop-down's entries: a single
// string, read as entry 0. An empty caption is stored as no block at all.
class CheckBoxFieldSheet : public FormFieldSheet {
public:
    CheckBoxFieldSheet(DocumentView* v, DocObject* o)
        : FormFieldSheet(v, o, kTextCheckBoxSheetCaption, kDialogCheckBoxPositionPage, kDialogCheckBoxFieldPage,
                         kCheckBoxFieldCount, kCheckBoxPageHeight) {}

    int OnCommand(HWND page, int id, int code) override {
        if (id != kCheckBoxFontId || code != kCodeClicked) return 0;
        EditFormat(page);
        return 1;
    }

private:
    General GeneralOf(FieldRecord* kind) override {
        return General{&kind[kBoxHidden], &kind[kBoxLocked], &kind[kBoxStepping], &kind[kBoxName]};
    }
    void ShowKind(FieldRecord* kind) override {
        // Any value other than zero shows as ticked; TakeKind writes back just 1 or 0.
        kind[kTicked].value = Field()->value ? 1 : 0;
        FieldRecord& caption = kind[kCaption];
        // For this text record decimals gives the size of the buffer. Below 1 there would be no
        // room even for the closing zero, which would land in front of the buffer.
        if (!caption.text || caption.decimals < 1) return;
        // With a buffer of 64, at most 63 characters are copied and the zero goes to index 63, so
        // a longer caption is cut and still ends properly.
        StrCopyN(caption.text, GetDropDownEntry(Field(), 0), caption.decimals - 1u);
        caption.text[caption.decimals - 1] = 0;
    }
    void TakeKind(FieldRecord* kind) override {
        FormFieldObject* box = Field();
        box->value = kind[kTicked].value == 1 ? 1 : 0;
        const char* text = kind[kCaption].text ? kind[kCaption].text : "";
        // The size includes the closing zero, so 1 means an empty caption, for which nothing is
        // allocated; "Yes" takes 4 bytes.
        const size_t size = std::strlen(text) + 1;
        char* caption = size > 1 ? static_cast<char*>(DocumentAlloc(document, static_cast<uint32_t>(size))) : nullptr;
        // Out of memory the field keeps its caption.
        if (size > 1 && !caption) return;
        if (caption) std::memcpy(caption, text, size);
        // The old caption is released only now that its replacement exists, or that none is
        // wanted.
        if (box->entries) PoolFree(box->entries);
        box->entries = caption;
        box->entriesSize = caption ? static_cast<int32_t>(size) : 0;
    }
    int32_t HelpTopic() const override { return InText(object) ? kHelpInlineCheckBox : kHelpCheckBox; }
};

class DropDownFieldSheet : public FormFieldSheet {
public:
    DropDownFieldSheet(DocumentView* v, DocObject* o)
        : FormFieldSheet(v, o, kTextDropDownSheetCaption, kDialogDropDownPositionPage, kDialogDropDownFieldPage,
                         kDropDownFieldCount, kDropDownPageHeight) {}

    // Returns 1 for a command it handled and 0 for the rest. The list reports a changed selection
    // with its own code, so that case has to be asked before everything but clicks is turned away.
    int OnCommand(HWND page, int id, int code) override {
        if (id == kEntryListId && code == kCodeSelectionChanged) {
            UpdateButtons(page);
            return 1;
        }
        if (code != kCodeClicked) return 0;
        switch (id) {
            case kAddId:
                AddEntry(page);
                return 1;
            case kRemoveId:
                RemoveEntry(page);
                return 1;
            case kUpId:
                MoveEntry(page, -1);
                return 1;
            case kDownId:
                MoveEntry(page, 1);
                return 1;
            case kDropDownFontId:
                EditFormat(page);
                return 1;
            default:
                return 0;
        }
    }

private:
    General GeneralOf(FieldRecord* kind) override {
        return General{&kind[kListHidden], &kind[kListLocked], &kind[kListStepping], &kind[kListName]};
    }
    // Only the entry box is emptied here. The list is not part of the field table and is filled in
    // FieldsShown, which has the page's window.
    void ShowKind(FieldRecord* kind) override {
        if (kind[kNewEntry].text) kind[kNewEntry].text[0] = 0;
    }
    // The entries went into the field when the page accepted OK.
    void TakeKind(FieldRecord*) override {}
    int32_t HelpTopic() const override { return InText(object) ? kHelpInlineDropDown : kHelpDropDown; }

    static LRESULT List(HWND page, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendItemMessage(page, kEntryListId, message, wParam, lParam);
    }
    static int32_t Selected(HWND page) { return static_cast<int32_t>(List(page, LBM_GETSELECTION)); }
    static int32_t Count(HWND page) { return static_cast<int32_t>(List(page, LBM_GETCOUNT)); }
    // An entry's text, cut to what an entry holds.
    static void EntryText(HWND page, int32_t index, char* text) {
        // Leaves an empty string, should the list write nothing into the buffer.
        text[0] = 0;
        ListTextBuffer buffer{text, kEntrySize};
        List(page, LBM_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&buffer));
    }
    // Leaves the new entry selected, which lets AddEntry append one entry after another and
    // MoveEntry carry the same entry further.
    static void Insert(HWND page, int32_t index, const char* text) {
        List(page, LBM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        List(page, LBM_SELECTITEM, static_cast<WPARAM>(index));
    }

    void FieldsShown(HWND page) override {
        // Emptying the list first keeps a second filling from doubling the entries.
        List(page, LBM_RESET);
        for (int32_t i = 0; i < Field()->entryCount; ++i)
            List(page, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(GetDropDownEntry(Field(), i)));
        if (Field()->entryCount > 0) List(page, LBM_SELECTITEM, static_cast<WPARAM>(GetSelectedIndex()));
        UpdateButtons(page);
    }
    // Falls back to the first entry when the stored value points outside the list: with 3 entries,
    // 0 to 2 are kept, while -1 or 3 gives 0. For an empty field the result is no valid index, so
    // the caller checks the count first.
    int32_t GetSelectedIndex() const {
        const int32_t selected = Field()->value;
        return selected >= 0 && selected < Field()->entryCount ? selected : 0;
    }

    // The buttons depend only on whether there are entries, not on which is selected; at either
    // end of the list MoveEntry simply does nothing.
    void UpdateButtons(HWND page) {
        const bool any = Count(page) > 0;
        for (int id : {kRemoveId, kUpId, kDownId}) EnableItem(page, id, any);
    }

    void AddEntry(HWND page) {
        FieldRecord* kind = PageTable(1, kDropDownFieldCount);
        if (!kind) return;
        FieldRecord& entry = kind[kNewEntry];
        // Brings what the user has typed from the control into the record before it is looked at.
        ReadField(page, &entry, 0);
        if (entry.text && entry.text[0]) {
            char text[kEntrySize];
            StrCopyN(text, entry.text, kEntrySize - 1);
            text[kEntrySize - 1] = 0;
            const int32_t selected = Selected(page);
            // Goes in behind the selected entry, or at the end when none is selected: with entry 1
            // selected the new one gets index 2, with no selection among 4 entries index 4.
            Insert(page, selected >= 0 ? selected + 1 : Count(page), text);
            entry.text[0] = 0;
            // The emptied text reaches the control only through this flag and RefreshPages; the
            // focus then returns to the box for the next entry.
            entry.flags |= kFieldRefresh;
            RefreshPages();
        }
        UpdateButtons(page);
        FocusItem(page, kNewEntryId);
    }

    void RemoveEntry(HWND page) {
        const int32_t selected = Selected(page);
        if (selected >= 0) {
            List(page, LBM_DELETEITEM, static_cast<WPARAM>(selected));
            // Deleting may leave nothing selected, so the first entry is selected while there is
            // one.
            if (Count(page) > 0) List(page, LBM_SELECTITEM, 0);
        }
        UpdateButtons(page);
    }

    // One place earlier (-1) or later (1), where there is one.
    void MoveEntry(HWND page, int32_t step) {
        const int32_t selected = Selected(page);
        const int32_t to = selected + step;
        // The test of selected is needed besides that of the target: with no selection, -1 and a
        // step of 1 give the target 0, which looks valid.
        if (selected < 0 || to < 0 || to >= Count(page)) return;
        char text[kEntrySize];
        EntryText(page, selected, text);
        // The target index needs no correction for the deleted entry. Moving a down in a, b, c
        // leaves b, c, and inserting at 1 gives b, a, c. The text must be fetched before the
        // deletion.
        List(page, LBM_DELETEITEM, static_cast<WPARAM>(selected));
        Insert(page, to, text);
        UpdateButtons(page);
    }

    // The list's entries become the field's, in one block of at most 16-bit
    // size; a longer list or a block that cannot be had keeps the sheet open
    // and the field's entries as they were.
    int AcceptKindPage() override {
        HWND page = PageWindow(1);
        // Without a window there is no list to read, so the field's entries stay as they are and
        // the page counts as accepted.
        if (!page) return 1;
        const int32_t count = Count(page);
        size_t size = 0;
        char text[kEntrySize];
        for (int32_t i = 0; i < count; ++i) {
            EntryText(page, i, text);
            // Every entry takes its length and a closing zero: "Red" and "Blue" need 4 + 5 = 9
            // bytes. An empty entry still takes 1, so a size of 0 means there are no entries.
            size += std::strlen(text) + 1;
        }
        // Tested before the field is touched, and before the size is narrowed to the stored 32-bit
        // value.
        if (size > kMaxDropDownBlock) {
            ShowCheckError(kTextDropDownEntriesTooLong);
            return 0;
        }
        FormFieldObject* list = Field();
        char* block = nullptr;
        // The result stays in a local until it is known to be good, so a failure does not
        // overwrite the field's pointer with null. With no entries block remains null and a former
        // block is freed.
        if (size > 0) {
            block = static_cast<char*>(list->entries ? DocumentRealloc(list->entries, static_cast<uint32_t>(size))
                                                     : DocumentAlloc(document, static_cast<uint32_t>(size)));
            if (!block) return 0;  // the allocation told the user
        } else if (list->entries) {
            PoolFree(list->entries);
        }
        list->entries = block;
        list->entriesSize = static_cast<int32_t>(size);
        list->entryCount = count;
        size_t at = 0;
        // The second pass reads the texts through EntryText again, with the same cut as in the
        // first, so the strings fill exactly the size computed there. They lie one behind the
        // other, each with its zero.
        for (int32_t i = 0; i < count; ++i) {
            EntryText(page, i, text);
            const size_t length = std::strlen(text) + 1;
            std::memcpy(block + at, text, length);
            at += length;
        }
        const int32_t selected = Selected(page);
        // The selected entry becomes the field's value; without a selection it is 0, which is also
        // the value of an empty list.
        list->value = selected >= 0 ? selected : 0;
        return 1;
    }
};

// The page each sheet was last confirmed on: the field's own at first.
int32_t checkBoxPageShownLast = 1;
// Kept apart from the check box's page and for as long as the program runs, so each kind of sheet
// opens on its own last page.
int32_t dropDownPageShownLast = 1;

// The recalculation waits until the sheet has confirmed and is skipped when it was not. It does
// not compare old and new values, so a confirmation without changes triggers it too.
int RunFieldSheet(FormFieldSheet* sheet, int32_t* pageShownLast) {
    const int confirmed = RunObjectSheet(sheet, pageShownLast, kSheetWaitFlags);
    // Formulas that read form fields are computed again.
    if (confirmed) FormFieldValueChanged(sheet->view, sheet->object);
    return confirmed;
}

}  // namespace

// Returns 0 without showing anything when the view, its document or the object is missing. The
// test of the kind is essential, because the sheet casts the object to FormFieldObject without
// looking again.
int RunCheckBoxFieldSheet(DocumentView* view, DocObject* checkBox) {
    if (!view || !view->document || !checkBox || checkBox->kind != kObjectCheckBox) return 0;
    CheckBoxFieldSheet sheet(view, checkBox);
    return RunFieldSheet(&sheet, &checkBoxPageShownLast);
}

// Guarded like the check box's sheet: the kind decides how value and entries are read, here as the
// selected index and a row of strings. The sheet lives only for this call.
int RunDropDownFieldSheet(DocumentView* view, DocObject* dropDown) {
    if (!view || !view->document || !dropDown || dropDown->kind != kObjectDropDown) return 0;
    DropDownFieldSheet sheet(view, dropDown);
    return RunFieldSheet(&sheet, &dropDownPageShownLast);
}
