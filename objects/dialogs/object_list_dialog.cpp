/*
 * Lets the user reorder the document's objects and set three flags on them, in a list that holds
 * only names. The dialog works on the document directly: flags are stored when the selection
 * moves, sorting rearranges objectList, and OK turns the lines into order numbers.
 * ObjectListCommand therefore saves an undo record first. After OK it commits the record; after
 * Cancel it sorts by the old order numbers and puts the flags back from the record. Lines and
 * objects are matched through FindObjectByName.
 */
#include "objects/dialogs/object_list_dialog.h"

#include <cstdlib>

#include "base/text/strings.h"
#include "controls/core/control_core.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/control_proxy.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_object.h"
#include "dialogs/field_dialog_engine.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/objects/doc_object.h"
#include "document/objects/object_list.h"
#include "editing/undo/undo_history.h"
#include "editing/undo/undo_objects.h"
#include "editing/undo/undo_records.h"
#include "objects/dialogs/object_dialog.h"
#include "objects/interface/object_command_states.h"
#include "objects/interface/object_hits.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/model/object_placement.h"
#include "platform/drawing/shapes.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int kOkCode = 0;
constexpr int kListId = 10, kSortId = 11, kPropertiesId = 12;
// These four run without gaps and in the order of kArrowIcons, because DrawArrowButton uses the
// distance from kToTopId as the icon's index: 15 - 13 = 2 is the down arrow.
constexpr int kToTopId = 13, kUpId = 14, kDownId = 15, kToBottomId = 16;
constexpr int kHiddenId = 17, kLockedId = 18, kSteppingId = 19;
constexpr int kArrowCount = 4;
constexpr int kArrowIcons[kArrowCount] = {kIconMoveToTop, kIconMoveUp, kIconMoveDown, kIconMoveToBottom};
// Where the arrow and the focus frame stand inside an arrow button, in pixels.
constexpr int32_t kIconInset = 7;
constexpr int32_t kFocusInset = 3;
constexpr uint32_t kPressedState = 0x01, kFocusState = 0x10;
// The tolerance of the sort by position: tops closer than this count as level.
constexpr int32_t kLevelPixels = 10;
// Objects no line of the list names go after all the named ones.
constexpr int32_t kUnlistedPosition = 999;
// The bits the three boxes stand for. StoreObjectFlags replaces these and keeps the object's other
// display flags.
constexpr uint16_t kDialogFlags = kObjectHidden | kObjectLocked | kObjectNotCycled;

// The three boxes belong to the object named in shownName, which is empty when there is none. A
// method that changes shownName has to store the boxes before and show them again after, or one
// object's flags would be written to another.
class ObjectListDialog : public DialogObject {
public:
    ~ObjectListDialog() override { ReleaseHook(); }
    int Create() override {
        document = view->document;
        return InitFromResource(TheProgramFacts()->instance, kDialogObjectList, 0);
    }
    const MessageMap* GetMessageMap() override {
        // The number in angle brackets goes with the handler's form: 9 for DrawArrowButton, which
        // takes the lParam, and 7 for the handlers without arguments.
        static MessageMapEntry entries[] = {
            MapEntry<7>(kFieldsWritten, 0, 0, 0, &ObjectListDialog::FillObjectList),
            MapEntry<9>(kFieldDrawRequest, 0, 0, 0, &ObjectListDialog::DrawArrowButton),
            MapEntry<7>(WM_COMMAND, IDOK, IDOK, kOkCode, &ObjectListDialog::ApplyObjectListOrder),
            MapEntry<7>(WM_COMMAND, kListId, kListId, kListNotifySelChange, &ObjectListDialog::ListSelectionChanged),
            MapEntry<7>(WM_COMMAND, kToTopId, kToTopId, kNotifyClicked, &ObjectListDialog::MoveListItemToTop),
            MapEntry<7>(WM_COMMAND, kUpId, kUpId, kNotifyClicked, &ObjectListDialog::MoveListItemUp),
            MapEntry<7>(WM_COMMAND, kDownId, kDownId, kNotifyClicked, &ObjectListDialog::MoveListItemDown),
            MapEntry<7>(WM_COMMAND, kToBottomId, kToBottomId, kNotifyClicked, &ObjectListDialog::MoveListItemToBottom),
            MapEntry<7>(WM_COMMAND, kSortId, kSortId, kNotifyClicked, &ObjectListDialog::SortListByPosition),
            MapEntry<7>(WM_COMMAND, kPropertiesId, kPropertiesId, kNotifyClicked,
                        &ObjectListDialog::ObjectListProperties),
            MapEnd(),
        };
        static const MessageMap map = {RootMessageMap(), entries};
        return &map;
    }
    // Proxies and ids are matched by their place in the two arrays, so both must be changed
    // together, along with the count 3.
    ControlProxy* GetProxyMap(int32_t* selector) override {
        ControlProxy* const proxies[] = {&hiddenProxy, &lockedProxy, &steppingProxy};
        static const int32_t ids[] = {kHiddenId, kLockedId, kSteppingId};
        return AnswerProxySelector(this, selector, proxies, ids, 3);
    }
    // The flags of the first object, which the list shows selected.
    int DataToControls() override {
        // The name is set before ShowObjectFlags, which looks the object up by it. An empty
        // document leaves it empty. The copy stops one short of the buffer, whose last byte stays
        // zero.
        shownName[0] = 0;
        if (document->objectCount > 0) StrCopyN(shownName, document->objectList[0]->name, kObjectNameSize - 1);
        ShowObjectFlags();
        return 1;
    }
    // Each handle is cleared once destroyed, so the further call from the destructor finds nothing
    // to destroy a second time.
    int ReleaseHook() override {
        for (HICON& icon : icons) {
            if (icon) DestroyIcon(icon);
            icon = nullptr;
        }
        return 1;
    }

    void LoadIcons() {
        for (int i = 0; i < kArrowCount; ++i) icons[i] = LoadAppIcon(nullptr, kArrowIcons[i]);
    }

    LRESULT FillObjectList() {
        SendItemMessage(window, kListId, LBM_RESET, 0, 0);
        for (int32_t i = 0; i < document->objectCount; ++i)
            SendItemMessage(window, kListId, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(document->objectList[i]->name));
        SendItemMessage(window, kListId, LBM_SELECTITEM, 0, 0);
        return 0;
    }
    void ShowObjectFlags() {
        const DocObject* object = shownName[0] ? FindObjectByName(document, shownName) : nullptr;
        const uint16_t flags = object ? object->displayFlags : 0;
        hiddenProxy.SetCheck((flags & kObjectHidden) ? 1 : 0);
        lockedProxy.SetCheck((flags & kObjectLocked) ? 1 : 0);
        // The box is the reverse of the flag: ticked means the object is stepped to. With no
        // object the flags are 0, so this box is ticked and the other two are clear.
        steppingProxy.SetCheck((flags & kObjectNotCycled) ? 0 : 1);
    }
    void StoreObjectFlags() {
        DocObject* object = shownName[0] ? FindObjectByName(document, shownName) : nullptr;
        if (!object) return;
        uint16_t flags = object->displayFlags & ~kDialogFlags;
        if (hiddenProxy.GetCheck()) flags |= kObjectHidden;
        if (lockedProxy.GetCheck()) flags |= kObjectLocked;
        if (!steppingProxy.GetCheck()) flags |= kObjectNotCycled;
        // Equal flags mean there is nothing to redraw, so moving through the list without changes
        // causes no repainting.
        if (flags == object->displayFlags) return;
        object->displayFlags = flags;
        InvalidateObject(document, object);
    }
    int32_t Selected() { return static_cast<int32_t>(SendItemMessage(window, kListId, LBM_GETSELECTION, 0, 0)); }
    int32_t Count() { return static_cast<int32_t>(SendItemMessage(window, kListId, LBM_GETCOUNT, 0, 0)); }
    // The buffer must hold kObjectNameSize bytes, as its last byte is written here. It is emptied
    // first, so a request that copies nothing gives an empty name.
    void ItemText(int32_t index, char* out) {
        out[0] = 0;
        ListTextBuffer request = {out, kObjectNameSize};
        SendItemMessage(window, kListId, LBM_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&request));
        out[kObjectNameSize - 1] = 0;
    }

    LRESULT ListSelectionChanged() {
        // At this point the list already has its new selection, but the boxes and shownName still
        // belong to the object before it, so they are stored first.
        StoreObjectFlags();
        const int32_t selected = Selected();
        shownName[0] = 0;
        if (selected >= 0) ItemText(selected, shownName);
        ShowObjectFlags();
        return 0;
    }
    // Moves the selected line to the index, where it stays selected.
    LRESULT MoveSelectedTo(int32_t target) {
        const int32_t selected = Selected();
        if (selected < 0 || target < 0 || target >= Count() || target == selected) return 0;
        char name[kObjectNameSize];
        ItemText(selected, name);
        SendItemMessage(window, kListId, LBM_DELETEITEM, static_cast<WPARAM>(selected), 0);
        // The target counts with the line already taken out. Moving B from 1 to 3 in A B C D
        // leaves A C D, and inserting at 3 gives A C D B.
        SendItemMessage(window, kListId, LBM_INSERTITEM, static_cast<WPARAM>(target), reinterpret_cast<LPARAM>(name));
        SendItemMessage(window, kListId, LBM_SELECTITEM, static_cast<WPARAM>(target), 0);
        return 0;
    }
    LRESULT MoveListItemToTop() { return MoveSelectedTo(0); }
    LRESULT MoveListItemUp() { return MoveSelectedTo(Selected() - 1); }
    LRESULT MoveListItemDown() { return MoveSelectedTo(Selected() + 1); }
    LRESULT MoveListItemToBottom() { return MoveSelectedTo(Count() - 1); }

    // The document's own list is sorted: Cancel sorts it back by its order numbers.
    LRESULT SortListByPosition() {
        StoreObjectFlags();
        // qsort passes the comparison only the two elements, so the tolerance has to be set
        // beforehand.
        SetObjectPositionTolerance(ViewPixelsY(view, kLevelPixels));
        if (document->objectCount > 1)
            std::qsort(document->objectList, static_cast<size_t>(document->objectCount), sizeof(DocObject*),
                       CompareObjectPositions);
        FillObjectList();
        return ListSelectionChanged();
    }
    LRESULT ObjectListProperties() {
        const int32_t selected = Selected();
        if (selected < 0) return 0;
        // Stored first so that the object's sheet opens with the flags as the boxes show them.
        // ShowObjectFlags then reads back what the sheet may have changed.
        StoreObjectFlags();
        char name[kObjectNameSize];
        ItemText(selected, name);
        DocObject* object = FindObjectByName(document, name);
        if (!object) return 0;
        SelectViewObject(view, object, 0);
        ObjectDialog(document, view, object);
        ShowObjectFlags();
        return 0;
    }
    LRESULT ApplyObjectListOrder() {
        StoreObjectFlags();
        // All objects get the unlisted number first, then each one found by name takes its line's
        // index, so the lines B, A give B 0 and A 1. SortObjects then puts objectList into that
        // order.
        for (int32_t i = 0; i < document->objectCount; ++i) document->objectList[i]->orderNumber = kUnlistedPosition;
        const int32_t count = Count();
        for (int32_t i = 0; i < count; ++i) {
            char name[kObjectNameSize];
            ItemText(i, name);
            if (DocObject* object = FindObjectByName(document, name)) object->orderNumber = i;
        }
        SortObjects(document);
        return 1;
    }
    LRESULT DrawArrowButton(LPARAM lParam) {
        const auto* item = reinterpret_cast<const DrawItemRecord*>(lParam);
        // The icon array is indexed by the control id further down, so requests from controls
        // other than the four arrows are turned away here.
        if (!item || item->controlId < kToTopId || item->controlId > kToBottomId) return 0;
        DrawBevel(item->context, &item->rect, 0, (item->state & kPressedState) ? 1 : 0, 1, 0, 0, 0);
        // An icon that did not load leaves a bare button that still works.
        if (HICON icon = icons[item->controlId - kToTopId])
            DrawIconAt(item->context, item->rect.left + kIconInset, item->rect.top + kIconInset, icon, nullptr, 1);
        if (item->state & kFocusState) {
            const RECT focus = {item->rect.left + kFocusInset, item->rect.top + kFocusInset,
                                item->rect.right - kFocusInset, item->rect.bottom - kFocusInset};
            DrawFocusRectangleColour(item->context, &focus, COLOR_BTNFACE);
        }
        return 1;
    }

    CheckGroupProxy hiddenProxy, lockedProxy, steppingProxy;
    DocumentView* view = nullptr;
    Document* document = nullptr;
    char shownName[kObjectNameSize] = {};
    HICON icons[kArrowCount] = {};
};

// Cancel keeps the flags the dialog stored while the selection moved on
// from being changed: the record holds each object's flags as they were.
void PutBackDisplayFlags(UndoRecord* snapshot) {
    // The cast holds because the record comes from SaveObjectListOrderUndo. Only objects whose
    // flags differ are written and redrawn.
    auto* record = static_cast<ObjectListOrderRecord*>(snapshot);
    const ObjectListItem* items = ObjectListItems(record);
    for (int32_t i = 0; i < record->count; ++i) {
        if (items[i].object->displayFlags == items[i].displayFlags) continue;
        items[i].object->displayFlags = items[i].displayFlags;
        InvalidateObject(record->document, items[i].object);
    }
}

}  // namespace

int ObjectListCommand(DocumentView* view) {
    if (!view || !view->document) return 0;
    Document* document = view->document;
    // Sorted before the record is saved and the dialog is filled, so both start from the order of
    // the order numbers.
    if (!document->objectsSorted) SortObjects(document);
    UndoRecord* snapshot = SaveObjectListOrderUndo(view);
    if (!snapshot) return 0;
    ObjectListDialog dialog;
    // Create takes the document from the view, so the view must be set before the dialog is
    // created.
    dialog.view = view;
    dialog.LoadIcons();
    if (!CreateWithOwner(&dialog, view->window)) {
        FreeUndoRecord(kUndoTypeObjectListOrder, snapshot);
        return 0;
    }
    const int result = dialog.DoModal();
    if (result) {
        // Numbers the objects from 0 without gaps, so the unlisted number does not remain on an
        // object after OK.
        for (int32_t i = 0; i < document->objectCount; ++i) document->objectList[i]->orderNumber = i;
        if (!CommitUndo(kUndoTypeObjectListOrder, snapshot, 1)) FreeUndoRecord(kUndoTypeObjectListOrder, snapshot);
        MarkDocumentChanged(document);
    } else {
        // Until OK the dialog leaves the order numbers alone, so sorting by them undoes a sort by
        // position. The flags are read from the record, which is why it is freed last.
        SortObjects(document);
        PutBackDisplayFlags(snapshot);
        FreeUndoRecord(kUndoTypeObjectListOrder, snapshot);
    }
    UpdateObjectCommandStates(document, view);
    dialog.End();
    return result;
}
