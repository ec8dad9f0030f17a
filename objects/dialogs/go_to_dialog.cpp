/*
 * Moves the view's cursor to a target while a modal dialog stays open, and puts the selection back
 * if the dialog is cancelled. RunGoToDialog copies the cursor and anchor before anything moves,
 * and Create gathers the bookmark names and the current page and section. Choosing a kind refills
 * the name list or the number field; a change there runs GoToTarget quietly, and OK runs it with
 * messages. Previous and Next go through Step, which for pages, sections and objects writes the
 * next value into the field and lets GoToTarget read it back.
 */
#include "objects/dialogs/go_to_dialog.h"

#include <cstdlib>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/edit/edit_core.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/control_proxy.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_object.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/message_boxes.h"
#include "document/formats/sections.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/objects/object_navigation.h"
#include "editing/text/flow_cursor.h"
#include "editing/text/text_positions.h"
#include "fields/fields.h"
#include "objects/interface/object_command_states.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "views/cursor/scrolling.h"
#include "views/cursor/selection.h"
#include "views/cursor/selection_visibility.h"
#include "wince/api/user.h"

namespace {

// The order must match the rows of the kind list, because Kind uses the selected row directly as
// one of these values.
enum GoToKind { kGoToPage, kGoToSection, kGoToBookmark, kGoToNoteReference, kGoToNoteText, kGoToObject, kKindCount };

constexpr int kOkCode = 0;
constexpr int kKindId = 20, kLabelId = 21, kNameId = 22, kNumberId = 23, kPreviousId = 24, kNextId = 25;
constexpr int kTextSize = 80;
constexpr int kLabelSize = 128;

// The kind chosen last with OK, kept while the program runs.
int rememberedKind = kGoToPage;

// qsort passes pointers to the array's elements, which are char pointers themselves, hence the
// extra level of indirection.
int CompareNames(const void* a, const void* b) {
    return StrCmpNoCase(*static_cast<const char* const*>(a), *static_cast<const char* const*>(b));
}

class GoToDialog : public DialogObject {
public:
    ~GoToDialog() override { ReleaseHook(); }
    int Create() override {
        document = view->document;
        flow = view->currentFlow;
        bookmarkNames = CollectBookmarkNames(document, &bookmarkCount);
        if (bookmarkCount > 1)
            std::qsort(bookmarkNames, static_cast<size_t>(bookmarkCount), sizeof(char*), CompareNames);
        currentPage = 1;
        currentSection = 1;
        // The cursor may have no valid page record, or one without a page; then both numbers stay
        // at 1. pageIndex counts from 0, so index 4 is shown as page 5.
        const int32_t record = view->cursor.pageRecord;
        if (flow && flow->pageRecords && record >= 0 && record < flow->pageCount &&
            flow->pageRecords[record].pageIndex >= 0) {
            const int32_t page = flow->pageRecords[record].pageIndex;
            currentPage = page + 1;
            currentSection = SectionNumberOfPage(page);
        }
        return InitFromResource(TheProgramFacts()->instance, kDialogGoTo, 0);
    }
    const MessageMap* GetMessageMap() override {
        // The name field reacts to a selection but not to typed text, so a typed bookmark name is
        // looked up when OK is pressed.
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, kOkCode, &GoToDialog::OnOk),
            MapEntry<7>(kFieldsWritten, 0, 0, 0, &GoToDialog::OnStart),
            MapEntry<7>(WM_COMMAND, kKindId, kKindId, kListNotifySelChange, &GoToDialog::UpdateGoToControls),
            MapEntry<7>(WM_COMMAND, kPreviousId, kPreviousId, kNotifyClicked, &GoToDialog::GoToPrevious),
            MapEntry<7>(WM_COMMAND, kNextId, kNextId, kNotifyClicked, &GoToDialog::GoToNext),
            MapEntry<7>(WM_COMMAND, kNumberId, kNumberId, kEditChanged, &GoToDialog::GoQuietly),
            MapEntry<7>(WM_COMMAND, kNameId, kNameId, kComboSelectionChanged, &GoToDialog::GoQuietly),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        // Built anew on each call because it holds addresses of this object's members. Both arrays
        // must keep the same order, and the 4 must match their length.
        ControlProxy* const proxies[] = {&kindProxy, &numberProxy, &nameProxy, &labelProxy};
        static const int32_t ids[] = {kKindId, kNumberId, kNameId, kLabelId};
        return AnswerProxySelector(this, selector, proxies, ids, 4);
    }
    int DataToControls() override { return 1; }
    int ReleaseHook() override {
        // Clearing the pointer lets the destructor call this again after an earlier release
        // without freeing the same block twice.
        MemFree(bookmarkNames);
        bookmarkNames = nullptr;
        bookmarkCount = 0;
        return 1;
    }

    // The section number of a page: one more than the sections before its
    // own along the sections' links.
    int32_t SectionNumberOfPage(int32_t page) {
        if (!document->pages || page >= document->mainFlow->pageCount) return 1;
        int32_t number = 1;
        int32_t index = document->pages[page].section;
        // Follows previousSection from the page's section back to the first. With links from 4 to
        // 2 to 0 to -1, number goes 1, 2, 3 and the page is in section 3. The step limit ends the
        // walk even if the links form a ring.
        for (int32_t steps = 0; index >= 0 && index < document->sections.count && steps < kMaxSections; ++steps) {
            index = document->sections.records[index].previousSection;
            if (index >= 0 && index < document->sections.count) ++number;
        }
        return number;
    }
    int Kind() {
        // -1 stands for no selection or a row beyond the known kinds, and sends the switches on it
        // to their default branch.
        const int32_t kind = kindProxy.GetCurSel();
        return kind >= 0 && kind < kKindCount ? kind : -1;
    }
    int32_t PageCount() { return document->mainFlow->pageCount > 0 ? document->mainFlow->pageCount : 1; }
    void SetLabel(uint32_t text, int32_t value) {
        char format[kLabelSize] = {}, label[kLabelSize] = {};
        if (text) LoadResString(TheProgramFacts()->instance, text, format, sizeof format);
        FormatText(label, sizeof label, format, static_cast<int>(value));
        labelProxy.SetText(label);
    }
    void ShowNumber(int32_t value) {
        char number[kTextSize];
        FormatText(number, sizeof number, "%d", static_cast<int>(value));
        numberProxy.SetText(number);
    }
    void ShowFields(bool name, bool number) {
        nameProxy.Hide(name ? 0 : 1);
        numberProxy.Hide(number ? 0 : 1);
    }
    void StartNameList() {
        // Bookmarks, notes and objects share this one combo box. Clearing the text and the
        // selection as well keeps a name of the former kind from being read by GoToTarget as a
        // target of the new one.
        nameProxy.ResetContent();
        nameProxy.SetText("");
        nameProxy.SetCurSel(-1);
    }
    void FillNoteList() {
        char format[kTextSize] = {};
        // When numbering restarts, one number can occur on several pages, so the entry names the
        // page too. note.page counts from 0: page 4 and number 2 are passed to the format as 5 and
        // 2.
        const bool perPage = document->noteRestartNumbering != 0;
        LoadResString(TheProgramFacts()->instance, perPage ? kTextGoToNoteOnPage : kTextGoToNote, format,
                      sizeof format);
        for (int32_t i = 0; i < document->notes.count; ++i) {
            const NoteEntry& note = document->notes.records[i];
            char entry[kTextSize];
            if (perPage)
                FormatText(entry, sizeof entry, format, static_cast<int>(note.page + 1), static_cast<int>(note.number));
            else
                FormatText(entry, sizeof entry, format, static_cast<int>(note.number));
            // One row per record, in record order, because SelectedNote takes the row as an index
            // into the same records.
            nameProxy.AddString(entry);
        }
    }
    void FillObjectNames() {
        // current is a row of the list, not an index into objectList: if object 1 of objects 0 to
        // 3 is skipped, object 3 stands in row 2. It stays -1 when the view's current object is
        // not listed, and then nothing is preselected.
        int32_t current = -1, listed = 0;
        for (int32_t i = 0; i < document->objectCount; ++i) {
            const DocObject* object = document->objectList[i];
            if (!ListsObject(document, object)) continue;
            if (object == view->currentObject) current = listed;
            nameProxy.AddString(object->name);
            ++listed;
        }
        if (current < 0) return;
        nameProxy.SetCurSel(current);
        nameProxy.SetText(view->currentObject->name);
    }

    LRESULT OnStart() {
        kindProxy.ResetContent();
        int32_t count = 0;
        char** kinds = static_cast<char**>(LoadResBlock(TheProgramFacts()->instance, kListGoToKinds, &count));
        for (int32_t i = 0; kinds && i < count; ++i) kindProxy.AddString(kinds[i]);
        MemFree(kinds);
        kindProxy.SetCurSel(rememberedKind);
        return UpdateGoToControls();
    }
    LRESULT UpdateGoToControls() {
        switch (Kind()) {
            case kGoToPage:
                ShowFields(false, true);
                ShowNumber(currentPage);
                SetLabel(kTextGoToPageLabel, PageCount());
                break;
            case kGoToSection: {
                ShowFields(false, true);
                ShowNumber(currentSection);
                const int32_t sections = CountSections(document);
                SetLabel(sections == 1 ? kTextGoToOneSectionLabel : kTextGoToSectionsLabel, sections);
                break;
            }
            case kGoToBookmark:
                ShowFields(true, false);
                StartNameList();
                for (int i = 0; i < bookmarkCount; ++i) nameProxy.AddString(bookmarkNames[i]);
                SetLabel(bookmarkCount ? kTextGoToBookmarkLabel : kTextGoToNoBookmarksLabel, 0);
                break;
            case kGoToNoteReference:
            case kGoToNoteText:
                ShowFields(true, false);
                StartNameList();
                FillNoteList();
                SetLabel(document->notes.count == 0     ? kTextGoToNoNotesLabel
                         : Kind() == kGoToNoteReference ? kTextGoToNoteReferenceLabel
                                                        : kTextGoToNoteTextLabel,
                         0);
                break;
            case kGoToObject:
                ShowFields(true, false);
                StartNameList();
                FillObjectNames();
                SetLabel(kTextGoToObjectLabel, 0);
                break;
            default:
                ShowFields(false, false);
                SetLabel(0, 0);
                break;
        }
        return 0;
    }

    // A page of the whole document ("7") or of a section ("2-1"); a section
    // alone for the section kind.
    int GoToPageText(int kind, const char* text, bool withMessages) {
        int32_t section = 0, page = 0;
        bool read = ReadPagePosition(text, &section, &page) != 0;
        if (kind == kGoToSection) {
            // A section alone: its first page.
            read = read && section == 0 && page > 0;
            section = page;
            page = 1;
        }
        if (!read) {
            if (withMessages) ShowErrorBox(window, kTextNoSuchPosition);
            return 0;
        }
        const int32_t target = TargetPageIndex(document, section, page);
        // Both numbers change only after a target was found, so a refused text leaves the starting
        // point of Previous and Next as it was. With target 6, currentPage becomes 7.
        if (target < 0) return 0;
        if (section > 0) currentSection = section;
        currentPage = target + 1;
        GoToPageIndex(view, target, -1);
        return 1;
    }
    const NoteEntry* SelectedNote() {
        const int32_t selected = nameProxy.GetCurSel();
        return selected >= 0 && selected < document->notes.count ? &document->notes.records[selected] : nullptr;
    }
    // The result tells OnOk whether to accept. The note and object kinds return 1 even when
    // nothing is selected or found, and the cursor then stays where it is.
    int GoToTarget(bool withMessages) {
        const int kind = Kind();
        char text[kTextSize] = {};
        switch (kind) {
            case kGoToPage:
            case kGoToSection:
                numberProxy.GetText(text, sizeof text);
                return GoToPageText(kind, text, withMessages);
            case kGoToBookmark: {
                nameProxy.GetText(text, sizeof text);
                // An empty text, or one that names no bookmark, is tried as a page position, so
                // "7" typed here goes to page 7 unless a bookmark has that name.
                const int found = text[0] ? GoToBookmarkNamed(view, text, -1) : -1;
                return found >= 0 ? found : GoToPageText(kind, text, withMessages);
            }
            case kGoToNoteReference:
            case kGoToNoteText:
                if (const NoteEntry* note = SelectedNote()) {
                    // The reference is reached first; from there the next-note move enters the
                    // text that belongs to it.
                    if (GoToNoteAnchor(view, note) && kind == kGoToNoteText)
                        GoToNextNote(view, document->notes.records, document->notes.count);
                    ScrollCursorIntoView(view, 1);
                }
                return 1;
            case kGoToObject:
                nameProxy.GetText(text, sizeof text);
                // Scrolled to and selected; a text tool enters a frame's or a table's text.
                if (DocObject* object = text[0] ? FindObjectByName(document, text) : nullptr)
                    ActivateObject(view, object, false);
                return 1;
            default:
                return 1;
        }
    }
    // Runs on each change of the number, so typing 12 tries page 1 and then page 12. Text that is
    // still incomplete must not raise an error box here.
    LRESULT GoQuietly() {
        GoToTarget(false);
        return 0;
    }
    LRESULT OnOk() {
        const int kind = Kind();
        // Runs even if a change of the field has already moved the cursor, because this is the
        // pass that may show a message. On failure the kind is not remembered.
        if (!GoToTarget(true)) return 0;
        if (kind >= 0) rememberedKind = kind;
        return 1;
    }

    // The number of the note whose text the cursor stands in, 0 in the main text.
    int32_t CursorNoteNumber() {
        const int32_t number = view->currentFlow ? GetFlowNoteNumber(view->currentFlow) : 0;
        return number > 0 ? number : 0;
    }
    void MoveCursorOneCharacter(bool forward) {
        TextFlow* main = document->mainFlow;
        TextPosition at = view->cursor.position;
        if (forward ? !MoveCharRight(main, &at, 1) : !MoveCharLeft(main, &at)) return;
        SetSelection(main, view, &at, &at);
    }
    // From inside note 3, Next goes to reference 3 and Previous to reference 2. From the main text
    // the cursor first moves into the neighbouring note's text, whose number then tells which
    // reference to go to.
    void StepNoteReference(bool forward) {
        int32_t target = CursorNoteNumber();
        if (target > 0) {
            if (!forward) --target;
        } else {
            // Steps off the present spot first, so that a reference the cursor has just reached is
            // not found again.
            MoveCursorOneCharacter(forward);
            if (forward)
                GoToNextNote(view, document->notes.records, document->notes.count);
            else
                GoToPreviousNote(view, document->notes.records, document->notes.count);
            target = CursorNoteNumber();
        }
        // Note numbers serve as positions in the table counted from 1. A 0 here means the cursor
        // is still in the main text and no note was found.
        if (target < 1 || target > document->notes.count) return;
        GoToNoteAnchor(view, &document->notes.records[target - 1]);
        ScrollCursorIntoView(view, 1);
    }
    void StepNoteText(bool forward) {
        const int32_t current = CursorNoteNumber();
        const NoteEntry* notes = document->notes.records;
        const int32_t count = document->notes.count;
        if (current > 0) {
            // In note 3 of 5, Next takes 4 and reads notes[3], Previous takes 2 and reads
            // notes[1]. Beyond the first or last note the cursor stays.
            const int32_t target = forward ? current + 1 : current - 1;
            if (target < 1 || target > count) return;
            if (GoToNoteAnchor(view, &notes[target - 1])) GoToNextNote(view, notes, count);
        } else if (forward) {
            GoToNextNote(view, notes, count);
        } else {
            GoToPreviousNote(view, notes, count);
        }
        ScrollCursorIntoView(view, 1);
    }
    void Step(bool forward) {
        switch (Kind()) {
            case kGoToPage:
                if (forward ? currentPage >= PageCount() : currentPage <= 1) return;
                ShowNumber(currentPage + (forward ? 1 : -1));
                GoToTarget(false);
                return;
            case kGoToSection:
                if (forward ? currentSection >= CountSections(document) : currentSection <= 1) return;
                ShowNumber(currentSection + (forward ? 1 : -1));
                GoToTarget(false);
                return;
            case kGoToBookmark: {
                TextPosition at{};
                const TextPosition cursor = view->cursor.position;
                // The search starts at the cursor, not at the selected name, and the bookmark may
                // lie in another flow than the current one.
                if (TextFlow* found = FindAdjacentBookmark(view, &cursor, forward ? 1 : 0, &at)) {
                    if (SetSelection(found, view, &at, &at)) ScrollCursorIntoView(view, 1);
                }
                return;
            }
            case kGoToNoteReference:
                StepNoteReference(forward);
                return;
            case kGoToNoteText:
                StepNoteText(forward);
                return;
            case kGoToObject: {
                const int32_t selected = nameProxy.GetCurSel();
                const int32_t target = selected + (forward ? 1 : -1);
                if (selected < 0 || target < 0 || target >= nameProxy.GetCount()) return;
                char name[kTextSize] = {};
                nameProxy.GetItemText(target, name, sizeof name);
                nameProxy.SetCurSel(target);
                // GoToTarget looks the object up by the field's text, so changing the selected row
                // alone would not be enough.
                nameProxy.SetText(name);
                GoToTarget(false);
                return;
            }
            default:
                return;
        }
    }
    LRESULT GoToPrevious() {
        Step(false);
        return 0;
    }
    LRESULT GoToNext() {
        Step(true);
        return 0;
    }

    ListProxy kindProxy;
    EditProxy numberProxy;
    ComboProxy nameProxy;
    ButtonProxy labelProxy;
    DocumentView* view = nullptr;
    Document* document = nullptr;
    TextFlow* flow = nullptr;
    char** bookmarkNames = nullptr;
    int bookmarkCount = 0;
    int32_t currentPage = 1;
    int32_t currentSection = 1;
};

}  // namespace

int32_t CountSections(const Document* document) {
    int32_t count = 0;
    // Slots marked kSectionFree are skipped, so a table of 5 records with 2 free ones has 3
    // sections.
    for (int32_t i = 0; i < document->sections.count; ++i)
        if (!(document->sections.records[i].flags & kSectionFree)) ++count;
    return count;
}

int RunGoToDialog(DocumentView* view) {
    if (!view || !view->document) return 0;
    // Copied by value because the dialog moves the view's own cursor. An anchor without a
    // paragraph means there was no selection, and the cursor then serves as both ends.
    const CursorState cursor = view->cursor;
    const CursorState anchor = view->anchor.position.paragraph ? view->anchor : view->cursor;
    TextFlow* flow = view->currentFlow;
    GoToDialog dialog;
    dialog.view = view;
    if (!CreateWithOwner(&dialog, view->window)) return 0;
    // On Cancel the old flow is entered first, since a target may have left the cursor in another
    // one and SetSelection works on view->currentFlow. Without a flow at the start there is
    // nothing to go back to.
    if (!dialog.DoModal() && flow) {
        PlaceCursorInFlow(flow, view, kSelectWhole);
        SetSelection(view->currentFlow, view, &cursor.position, &anchor.position);
        ScrollCursorIntoView(view, 1);
        SetSelectionVisible(view, 1);
    }
    dialog.End();
    return 1;
}
