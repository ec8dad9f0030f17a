/*
 * Runs three modal dialogs over a document's index: marking an entry, editing the existing entries
 * and choosing the options of a generated index. Each Run function checks its arguments, stores
 * the caller's pointers in a dialog object on the stack and passes it to RunModal. The dialogs
 * write their results back through those pointers in Commit or ControlsToData, so the pointers
 * must stay valid until the Run function returns. The marking and editing dialogs also keep a
 * confirmed flag, set by their OK handlers and reported by CheckResultHook.
 */
#include "fields/dialogs/index_dialogs.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/control_proxy.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_object.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/message_boxes.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/text_flow.h"
#include "fields/generated_paragraphs.h"
#include "fields/index_deletions.h"
#include "fields/index_entries.h"
#include "platform/windows/program_facts.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

constexpr uint32_t kQuestionYesNo = MB_YESNO | MB_ICONQUESTION;

// The text is emptied before the control is read, so a read that delivers nothing still gives
// TrimIndexText a valid string.
void TrimmedText(EditProxy& proxy, char* text, int size) {
    text[0] = 0;
    proxy.GetText(text, size);
    TrimIndexText(text);
}

class MarkIndexDialog : public DialogObject {
public:
    static constexpr int kTextId = 10, kAutomaticId = 14;

    int Create() override { return InitFromResource(TheProgramFacts()->instance, kDialogMarkIndexEntry, 0); }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, 0, &MarkIndexDialog::OnOk),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        // This array holds addresses inside the current object and so cannot be static like the
        // ids. Both arrays must keep the same order, and the last argument must equal their
        // length.
        ControlProxy* const proxies[] = {&textProxy, &automaticProxy};
        static const int32_t ids[] = {kTextId, kAutomaticId};
        return AnswerProxySelector(this, selector, proxies, ids, 2);
    }
    int Prepare() override {
        if (!DialogObject::Prepare()) return 0;
        if (buffer[0]) textProxy.SetText(buffer);
        return 1;
    }
    // Without the automatic box the typed text simply goes into the caller's buffer. With it, the
    // text is registered as an automatic entry, and the buffer changes only if the user also
    // agrees to mark the cursor's place.
    int Commit() override {
        char text[kIndexEntryTextSize];
        TrimmedText(textProxy, text, sizeof text);
        *automatic = 0;
        if (!(automaticProxy.GetFieldValue() & 1)) {
            StrCopyN(buffer, text, static_cast<size_t>(size - 1));
            return DialogObject::Commit();
        }
        // The question is skipped when the typed text equals the buffer apart from case: with
        // "Apple" in the buffer and "apple" typed, the buffer keeps "Apple" and automatic stays 0.
        // An empty buffer always leads to the question.
        if (!buffer[0] || StrCmpNoCase(buffer, text) != 0) {
            if (ShowMessageBox(window, kTextAskMarkEntryAtCursor, kTextMessageCaption, kQuestionYesNo) == IDYES) {
                StrCopyN(buffer, text, static_cast<size_t>(size - 1));
                *automatic = 1;
            }
        }
        // Reached after either answer, and uses the local text because the buffer may still hold
        // the old one.
        RegisterAutomaticIndexEntry(view->document, text, saved);
        return DialogObject::Commit();
    }
    int CheckResultHook() override { return confirmed; }

    // Blank input is refused here, before confirmed is set; since the text is trimmed first,
    // blanks alone count as empty.
    LRESULT OnOk() {
        char text[kIndexEntryTextSize];
        TrimmedText(textProxy, text, sizeof text);
        if (!text[0]) {
            ShowMessageBox(window, kTextIndexEntryEmpty, kTextGeneralErrorCaption, MB_OK | MB_ICONINFORMATION);
            return 0;
        }
        confirmed = 1;
        return 1;
    }

    EditProxy textProxy;
    CheckGroupProxy automaticProxy;
    DocumentView* view = nullptr;
    char* buffer = nullptr;
    int size = 0;
    int* automatic = nullptr;
    IndexTableCopy* saved = nullptr;
    int32_t confirmed = 0;
};

// Lists the entries in use and lets the user delete some or go to one. List positions differ from
// record numbers because unused records are skipped, so the handlers look an entry up by its text
// through EntryNumber. OnSelect recomputes the state of both buttons and must run after each
// change of selection or of the deletion marks.
class EditIndexDialog : public DialogObject {
public:
    static constexpr int kListId = 10, kDeleteId = 11, kGoToId = 12;

    ~EditIndexDialog() override { MemFree(deleted); }
    int Create() override { return InitFromResource(TheProgramFacts()->instance, kDialogEditIndexEntries, 0); }
    const MessageMap* GetMessageMap() override {
        static MessageMapEntry entries[] = {
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, 0, &EditIndexDialog::OnOk),
            MapEntry<7>(WM_COMMAND, kListId, kListId, kListNotifySelChange, &EditIndexDialog::OnSelect),
            MapEntry<7>(WM_COMMAND, kDeleteId, kDeleteId, kNotifyClicked, &EditIndexDialog::OnDelete),
            MapEntry<7>(WM_COMMAND, kGoToId, kGoToId, kNotifyClicked, &EditIndexDialog::OnGoTo),
            MapEntry<7>(kFieldsWritten, 0, 0, 0, &EditIndexDialog::OnFilled),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&listProxy, &deleteProxy, &goToProxy};
        static const int32_t ids[] = {kListId, kDeleteId, kGoToId};
        return AnswerProxySelector(this, selector, proxies, ids, 3);
    }
    int Prepare() override {
        if (!DialogObject::Prepare()) return 0;
        const int32_t count = document->indexEntries.count;
        // One byte for each index record, addressed by record number. An empty index still asks
        // for one byte, so a null result can only mean failure.
        deleted = static_cast<uint8_t*>(MemAlloc(static_cast<uint32_t>(count > 0 ? count : 1)));
        if (!deleted) return 0;
        listProxy.ResetContent();
        for (int32_t i = 0; i < count; ++i) {
            const IndexEntry* entry = document->indexEntries.records[i];
            if (IndexEntryInUse(entry)) listProxy.AddString(entry->text);
        }
        listProxy.SetFieldValue(0);
        return 1;
    }
    // Selects the first entry once the fields have been written, then calls OnSelect directly to
    // set the buttons for it.
    LRESULT OnFilled() {
        listProxy.SetCurSel(0);
        OnSelect();
        RefreshFields();
        return 0;
    }
    int Commit() override {
        // The deletions are carried out before the buffer is filled. That order is harmless
        // because selectedText is the dialog's own copy and does not depend on the entry records.
        // The buffer keeps its former text when the selected entry has no reachable place.
        if (anyDeleted) DeleteIndexEntries(document, view, deleted, saved);
        if (goToEnabled) StrCopyN(buffer, selectedText, static_cast<size_t>(size - 1));
        return DialogObject::Commit();
    }
    int CheckResultHook() override { return confirmed; }

    // The entry in use of that text that the dialog has not deleted.
    int EntryNumber(const char* text) {
        int number = -1;
        // The deletion mark is read only after a successful search, since number is still -1
        // otherwise and would index before the array.
        return FindIndexEntry(document, text, &number) && !deleted[number] ? number : -1;
    }
    LRESULT OnSelect() {
        char text[kIndexEntryTextSize] = {};
        listProxy.GetSelectionText(text, sizeof text);
        const int number = EntryNumber(text);
        goToEnabled = 0;
        if (number >= 0) {
            const IndexEntry* entry = document->indexEntries.records[number];
            // One reachable place is enough, so the loop stops at the first. Free sub-entries are
            // ruled out before IndexPlaceFlow is asked about them.
            for (int i = 0; i < entry->subEntryCount && !goToEnabled; ++i)
                goToEnabled =
                    entry->subEntries[i].pageKey != kFreeSubEntry && IndexPlaceFlow(document, entry->subEntries[i]);
            if (goToEnabled) StrCopy(selectedText, entry->text);
        }
        deleteProxy.Enable(number >= 0);
        goToProxy.Enable(goToEnabled);
        return 0;
    }
    // Deletions are only noted here: the table and the text change when the dialog is confirmed.
    LRESULT OnDelete() {
        char text[kIndexEntryTextSize] = {};
        // The position is taken before the string is removed, because it decides what gets
        // selected afterwards.
        const int32_t item = listProxy.GetCurSel();
        listProxy.GetSelectionText(text, sizeof text);
        const int number = EntryNumber(text);
        if (number < 0) return 0;
        const IndexEntry* entry = document->indexEntries.records[number];
        bool placed = false;
        for (int i = 0; i < entry->subEntryCount && !placed; ++i)
            placed = entry->subEntries[i].pageKey != kFreeSubEntry;
        deleted[number] = 1;
        anyDeleted = 1;
        if (placed) {
            listProxy.DeleteString(item);
            const int32_t count = listProxy.GetCount();
            // The entry that moves up takes over the selection. Removing position 4 of five leaves
            // a count of 4, so position 3 is selected; removing the only entry gives -1, no
            // selection.
            listProxy.SetCurSel(item < count ? item : count - 1);
        }
        OnSelect();
        RefreshFields();
        return 0;
    }
    LRESULT OnOk() {
        confirmed = 1;
        return 1;
    }
    LRESULT OnGoTo() {
        // Set before the dialog closes, so that RunEditIndexDialog can return it. The OK button
        // leaves the initial kEditIndexMark in place.
        result = kEditIndexGoTo;
        CloseWithOk();
        return 0;
    }

    ListProxy listProxy;
    ButtonProxy deleteProxy;
    ButtonProxy goToProxy;
    Document* document = nullptr;
    DocumentView* view = nullptr;
    char* buffer = nullptr;
    int size = 0;
    IndexTableCopy* saved = nullptr;
    uint8_t* deleted = nullptr;
    int32_t anyDeleted = 0;
    // Nonzero while the selected entry has a reachable place; it enables the go to button and
    // decides whether Commit fills the buffer.
    int32_t goToEnabled = 0;
    int32_t result = kEditIndexMark;
    int32_t confirmed = 0;
    char selectedText[kIndexEntryTextSize] = {};
};

class IndexOptionsDialog : public DialogObject {
public:
    static constexpr int kPlaceId = 10, kGroupingId = 12, kSectionId = 17;
    static constexpr int32_t kAtCursor = 1, kReplace = 2;

    int Create() override { return InitFromResource(TheProgramFacts()->instance, kDialogIndexOptions, 0); }
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&placeProxy, &groupingProxy, &sectionProxy};
        static const int32_t ids[] = {kPlaceId, kGroupingId, kSectionId};
        return AnswerProxySelector(this, selector, proxies, ids, 3);
    }
    // The place can be chosen only when an index exists, the view's flow takes one and the cursor
    // is not inside a generated index. Otherwise the group is disabled but still holds a value,
    // which ControlsToData reads as usual.
    int DataToControls() override {
        if (exists) {
            placeProxy.SetFieldValue(kReplace);
            if (!FlowTakesIndex(view) || InGeneratedIndex(view)) placeProxy.Enable(0);
        } else {
            placeProxy.SetFieldValue(kAtCursor);
            placeProxy.Enable(0);
        }
        // The group counts its buttons from 1 while the option bits count from 0, so grouping 0
        // selects button 1; ControlsToData subtracts the 1 again.
        groupingProxy.SetFieldValue((*options & kIndexGroupingMask) + 1);
        sectionProxy.SetFieldValue((*options & kIndexSectionPages) ? 1 : 0);
        return 1;
    }
    int ControlsToData() override {
        // The mask 0x7C keeps bits 2 to 6 of the old byte, and the grouping and section bits are
        // then set afresh from the controls. An old value of 0x45 contributes 0x44.
        const int32_t grouping = groupingProxy.GetFieldValue() - 1;
        *options = static_cast<uint8_t>((*options & 0x7C) | (grouping & kIndexGroupingMask) |
                                        ((sectionProxy.GetFieldValue() & 1) ? kIndexSectionPages : 0));
        *atCursor = placeProxy.GetFieldValue() == kAtCursor;
        return 1;
    }

    CheckGroupProxy placeProxy;
    CheckGroupProxy groupingProxy;
    CheckGroupProxy sectionProxy;
    DocumentView* view = nullptr;
    uint8_t* options = nullptr;
    int* atCursor = nullptr;
    int exists = 0;
};

// Returns 0 when the window cannot be created, just as for a cancelled dialog. End is called only
// after a successful creation.
template <typename Dialog>
int RunModal(Dialog& dialog, DocumentView* view) {
    int result = 0;
    if (CreateWithOwner(&dialog, view->window)) {
        result = dialog.DoModal();
        dialog.End();
    }
    return result;
}

}  // namespace

int RunMarkIndexDialog(DocumentView* view, char* buffer, int size, int* automatic, IndexTableCopy* saved) {
    // Commit copies at most size - 1 characters, so a buffer of fewer than 2 bytes could not take
    // any text.
    if (!view || !buffer || size < 2) return 0;
    MarkIndexDialog dialog;
    dialog.view = view;
    dialog.buffer = buffer;
    dialog.size = size;
    dialog.automatic = automatic;
    dialog.saved = saved;
    *automatic = 0;
    return RunModal(dialog, view);
}

int RunEditIndexDialog(DocumentView* view, char* buffer, int size, IndexTableCopy* saved) {
    if (!view || !buffer || size < 2) return 0;
    EditIndexDialog dialog;
    dialog.document = view->document;
    dialog.view = view;
    dialog.buffer = buffer;
    dialog.size = size;
    dialog.saved = saved;
    // The dialog's result field starts as kEditIndexMark, so it counts only if the modal run
    // succeeded; a cancelled run must return 0 instead.
    return RunModal(dialog, view) ? dialog.result : 0;
}

int RunIndexOptionsDialog(DocumentView* view, uint8_t* options, int* atCursor) {
    if (!view || !options || !atCursor) return 0;
    IndexOptionsDialog dialog;
    dialog.view = view;
    dialog.options = options;
    dialog.atCursor = atCursor;
    // Looked up once before the dialog opens: it sets the starting value of atCursor, decides
    // whether the flow check below applies and tells DataToControls which place to preselect.
    dialog.exists = IndexExists(view->document);
    *atCursor = !dialog.exists;
    // A new index goes into the main text or a text frame only.
    if (!dialog.exists && !FlowTakesIndex(view)) {
        ShowErrorBox(view->window, kTextIndexOnlyInText);
        return 0;
    }
    return RunModal(dialog, view);
}
