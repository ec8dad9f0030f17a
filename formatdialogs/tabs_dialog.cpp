/*
 * Edits a working copy of a tab-stop set together with a list of positions to clear, and hands
 * both back only after OK. RunTabsDialog makes the copies and fills the field records, and
 * TabsCallback routes the buttons to the functions that change them. Those functions change the
 * data first and then point the field records at it again, since both blocks can move when they
 * grow. The two collections are kept in step: setting a stop takes its position off the clear
 * list, and clearing one puts it there.
 */
#include "formatdialogs/tabs_dialog.h"

#include <cstring>

#include "base/memory/allocator.h"
#include "base/numbers/muldiv.h"
#include "base/resources/resource_file.h"
#include "controls/listbox/list_box_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_messages.h"
#include "dialogs/field_reading.h"
#include "dialogs/field_tables.h"
#include "document/formats/tab_stops.h"
#include "resources/resource_ids.h"
#include "wince/api/user.h"

namespace {

// Records of the dialog's field table.
enum TabsField { kPositionField, kClearField, kKindField, kLeaderField, kDistanceField };
constexpr int kSetId = 16;
constexpr int kClearId = 17;
constexpr int kClearAllId = 19;
constexpr int kPositionId = 10;
constexpr int kClearListId = 11;
constexpr int kCodeClicked = 2;
constexpr int kCodeChosen = 3;
constexpr int16_t kFirstPosition = 590;
constexpr int32_t kSameStop = 7;  // a stop this near a position is the stop at it
constexpr int kClearAllTextSize = 21;
// The default distance is shown in 1/1016 inch.
constexpr int32_t kShownUnits = 200, kDocumentUnits = 236;
constexpr int32_t kUnitsPerInch = 1200;

// Shared by all the functions here through the callback's extra parameter. copy and clearList are
// reallocated during the dialog, so no pointer into them may be kept across a change.
struct TabsDialog {
    TabStopSet* copy;
    int32_t* clearList;  // positions ended by kTabClearListEnd, or the single kTabClearAll
    int clearAll;
    int32_t minimum, maximum;
    int16_t shownDistance;  // the default distance as the dialog showed it
    FieldRecord* table;
};

int32_t Distance(int32_t a, int32_t b) { return a > b ? a - b : b - a; }

// Counts positions without the end marker; a null list and the clear-all list both count as 0.
int32_t ClearListCount(const int32_t* list) {
    int32_t n = 0;
    if (list && list[0] == kTabClearAll) return 0;
    while (list && list[n] != kTabClearListEnd) n++;
    return n;
}

// Must run after each change to the stops: it gives the field the current address and count. The
// list starts at the first stop's position, and mask holds the step from one stop to the next.
void ShowStops(TabsDialog* d) {
    FieldRecord& f = d->table[kPositionField];
    f.count = static_cast<uint16_t>(d->copy->count);
    f.list = &d->copy->stops[0].position;
    f.mask = sizeof(TabStop);
    f.flags |= kFieldRefresh;
}

void ShowClearList(TabsDialog* d) {
    FieldRecord& f = d->table[kClearField];
    f.count = static_cast<uint16_t>(ClearListCount(d->clearList));
    f.list = d->clearList;
    f.mask = sizeof(int32_t);
    f.flags |= kFieldRefresh;
}

// Grows the working copy by one stop at index; the block may move.
TabStop* InsertStop(TabsDialog* d, int index) {
    // The stops lie in the same block as their header, so their offset is saved and the stops
    // pointer rebuilt after the block moves. Without memory the old copy stays intact and the
    // result is null.
    const ptrdiff_t header = reinterpret_cast<char*>(d->copy->stops) - reinterpret_cast<char*>(d->copy);
    const int count = d->copy->count;
    auto* grown =
        static_cast<TabStopSet*>(MemRealloc(d->copy, static_cast<uint32_t>(header + (count + 1) * sizeof(TabStop))));
    if (!grown) return nullptr;
    grown->stops = reinterpret_cast<TabStop*>(reinterpret_cast<char*>(grown) + header);
    std::memmove(&grown->stops[index + 1], &grown->stops[index], (count - index) * sizeof(TabStop));
    grown->count = static_cast<int16_t>(count + 1);
    d->copy = grown;
    return &grown->stops[index];
}

// Drops at most one entry near p. While everything is to be cleared the single marker stays,
// unless the position field is flagged undefined; then the list becomes empty, for which its one
// slot is enough.
void RemoveFromClearList(TabsDialog* d, int32_t p) {
    if (d->clearAll) {
        if ((d->table[kPositionField].flags & kFieldUndefined) && d->clearList) {
            d->clearList[0] = kTabClearListEnd;
            d->clearAll = 0;
            ShowClearList(d);
        }
        return;
    }
    const int32_t n = ClearListCount(d->clearList);
    for (int32_t i = n - 1; i >= 0; i--) {
        if (Distance(d->clearList[i], p) > kSameStop) continue;
        // n - i entries move, which includes the end marker: removing entry 1 of 3 moves the third
        // position and the marker down.
        std::memmove(&d->clearList[i], &d->clearList[i + 1], (n - i) * sizeof(int32_t));
        ShowClearList(d);
        return;
    }
}

// Reads and checks the position, then changes the stop within 7 units of it or inserts a new one
// in ascending order. With stops at 600 and 1200, a position of 605 moves the first stop to 605,
// while 900 is inserted at index 1. Nothing changes when the check or the allocation fails.
int SetTab(TabsDialog* d, HWND dialog) {
    FieldRecord& position = d->table[kPositionField];
    if (!ReadField(dialog, &position, 1)) return 0;
    const int32_t p = position.value;
    if (CheckMeasurementRange(dialog, nullptr, kPositionId, kTextTabPositionRange, kTextGeneralErrorCaption, d->minimum,
                              d->maximum, p, position.scale, position.decimals,
                              position.options | static_cast<uint32_t>(position.flags) << 16, 1))
        return 0;
    TabStop* stop = nullptr;
    int at = 0;
    for (; at < d->copy->count; at++) {
        if (Distance(d->copy->stops[at].position, p) <= kSameStop) {
            stop = &d->copy->stops[at];
            break;
        }
        if (d->copy->stops[at].position > p) break;
    }
    if (!stop && !(stop = InsertStop(d, at))) return 0;
    stop->position = static_cast<int16_t>(p);
    // The fields count their choices from 1 and the stops from 0, so 3 is stored as 2; a value of
    // 0 or less is stored as 0.
    stop->kind = static_cast<uint8_t>(d->table[kKindField].value > 0 ? d->table[kKindField].value - 1 : 0);
    stop->leader = static_cast<uint8_t>(d->table[kLeaderField].value > 0 ? d->table[kLeaderField].value - 1 : 0);
    ShowStops(d);
    RemoveFromClearList(d, p);
    return 1;
}

// The position goes on the clear list even when the working copy has no stop there, because the
// paragraphs may have stops that the copy doesn't show. With clear-all in force only the copy is
// changed.
int ClearTab(TabsDialog* d, HWND dialog) {
    ReadField(dialog, &d->table[kPositionField], 0);
    const int32_t p = d->table[kPositionField].value;
    if (!d->clearAll) {
        const int32_t n = ClearListCount(d->clearList);
        bool listed = false;
        for (int32_t i = 0; i < n && !listed; i++) listed = Distance(d->clearList[i], p) <= kSameStop;
        if (!listed) {
            auto* grown =
                static_cast<int32_t*>(MemRealloc(d->clearList, static_cast<uint32_t>((n + 2) * sizeof(int32_t))));
            if (!grown) return 0;
            int32_t at = 0;
            while (at < n && grown[at] <= p) at++;
            // Keeps the list ascending: adding 900 to 600 and 1200 moves 1200 to index 2 and
            // writes the end marker at index 3. Hence the block has n + 2 entries.
            std::memmove(&grown[at + 1], &grown[at], (n - at) * sizeof(int32_t));
            grown[at] = p;
            grown[n + 1] = kTabClearListEnd;
            d->clearList = grown;
            ShowClearList(d);
        }
    }
    for (int i = 0; i < d->copy->count; i++) {
        if (Distance(d->copy->stops[i].position, p) > kSameStop) continue;
        std::memmove(&d->copy->stops[i], &d->copy->stops[i + 1], (d->copy->count - i - 1) * sizeof(TabStop));
        d->copy->count--;
        ShowStops(d);
        break;
    }
    return 1;
}

// Replaces the clear list by the single clear-all marker. The marker is no position, so the
// field's count is 0 and the list box gets a line of text directly. A repeated use only empties
// the stops again.
int ClearAllTabs(TabsDialog* d, HWND dialog) {
    if (!d->clearAll) {
        auto* list = static_cast<int32_t*>(MemRealloc(d->clearList, sizeof(int32_t)));
        if (!list) return 0;
        list[0] = kTabClearAll;
        d->clearList = list;
        d->clearAll = 1;
        d->table[kClearField].count = 0;
        d->table[kClearField].list = list;
        SendItemMessage(dialog, kClearListId, LBM_RESET, 0, 0);
        char text[kClearAllTextSize];
        LoadResString(nullptr, kTextClearAllTabs, text, sizeof text);
        SendItemMessage(dialog, kClearListId, LBM_ADDITEM, 0, reinterpret_cast<LPARAM>(text));
    }
    d->copy->count = 0;
    ShowStops(d);
    return 1;
}

// Brings the kind and leader fields in line with the stop at the chosen position; with no stop
// near it they stay as they are.
int ShowSelectedTab(TabsDialog* d) {
    const int32_t p = d->table[kPositionField].value;
    for (int i = 0; i < d->copy->count; i++) {
        const TabStop& stop = d->copy->stops[i];
        if (Distance(stop.position, p) > kSameStop) continue;
        d->table[kKindField].value = static_cast<int16_t>(stop.kind + 1);
        d->table[kLeaderField].value = static_cast<int16_t>(stop.leader + 1);
        d->table[kKindField].flags |= kFieldRefresh;
        d->table[kLeaderField].flags |= kFieldRefresh;
        return 1;
    }
    return 0;
}

// OK and Cancel, ids 1 and 2, change nothing here. After Set, Clear or Clear All the focus returns
// to the position field, whether or not the change succeeded.
LRESULT TabsCallback(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM, LPARAM extra) {
    auto* d = reinterpret_cast<TabsDialog*>(extra);
    if (message != WM_COMMAND) return 0;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == 1 || id == 2) return 1;
    if (id == kPositionId && code == kCodeChosen) return ShowSelectedTab(d);
    if (code != kCodeClicked) return 0;
    if (id == kSetId)
        SetTab(d, dialog);
    else if (id == kClearId)
        ClearTab(d, dialog);
    else if (id == kClearAllId)
        ClearAllTabs(d, dialog);
    else
        return 0;
    FocusItem(dialog, kPositionId);
    return 1;  // the controls follow the records
}

void DataToControls(TabsDialog* d) {
    FieldRecord* t = d->table;
    ShowClearList(d);
    ShowStops(d);
    if (d->copy->count > 0) {
        t[kPositionField].value = d->copy->stops[0].position;
        t[kKindField].value = static_cast<int16_t>(d->copy->stops[0].kind + 1);
        t[kLeaderField].value = static_cast<int16_t>(d->copy->stops[0].leader + 1);
    } else {
        t[kPositionField].value = kFirstPosition;
    }
    FieldRecord& distance = t[kDistanceField];
    // The inset cancels out in maximum - minimum, which leaves right: 11800 units allow a distance
    // of 11800 * 200 / 236 = 10000 as shown.
    distance.max = static_cast<int16_t>((d->maximum - d->minimum) * kShownUnits / kDocumentUnits);
    if (d->copy->defaultDistance == kTabDefaultUnset) {
        distance.flags |= kFieldUndefined | kFieldUndefinedAllowed;
    } else {
        distance.value = static_cast<int16_t>(d->copy->defaultDistance * kShownUnits / kDocumentUnits);
        d->shownDistance = distance.value;
    }
}

// Converting an untouched distance back could alter it: 590 is shown as 500, and with a scale of
// 1016 that would come back as 591. So only a value that differs from shownDistance is converted.
// If the default was unset there is no shown value, and any value entered counts as new.
void ControlsToData(TabsDialog* d) {
    const FieldRecord& distance = d->table[kDistanceField];
    if (distance.flags & kFieldUndefined)
        d->copy->defaultDistance = kTabDefaultUnset;
    else if (d->copy->defaultDistance == kTabDefaultUnset || distance.value != d->shownDistance)
        // An untouched distance keeps its exact value; a typed one is converted exactly.
        d->copy->defaultDistance = static_cast<int16_t>(MulDivRound(distance.value, kUnitsPerInch, distance.scale));
}

// A null list becomes a list with just the end marker, so a null result means only that there was
// no memory.
int32_t* CopyClearList(const int32_t* list) {
    const int32_t n = list && list[0] == kTabClearAll ? 0 : ClearListCount(list);
    const bool all = list && list[0] == kTabClearAll;
    auto* copy = static_cast<int32_t*>(MemAlloc(static_cast<uint32_t>((n + 1) * sizeof(int32_t))));
    if (!copy) return nullptr;
    for (int32_t i = 0; i < n; i++) copy[i] = list[i];
    copy[n] = all ? kTabClearAll : kTabClearListEnd;
    return copy;
}

}  // namespace

TabStopSet* RunTabsDialog(HWND owner, DocumentView*, const TabStopSet* set, int32_t** clearListOut, int32_t right,
                          int32_t leftInset) {
    TabsDialog d = {};
    d.copy = TabSetCopy(set);
    if (!d.copy) return nullptr;
    int32_t count = 0;
    d.table = LoadFieldTable(nullptr, kDialogTabs, &count);
    // The dialog edits its own copy of the clear list, so that Cancel leaves the caller's as it was.
    d.clearList = CopyClearList(clearListOut ? *clearListOut : nullptr);
    // Without a table or clear list the dialog is not shown, and the caller gets the unedited
    // copy, with its own clear list untouched.
    if (!d.table || count <= kDistanceField || !d.clearList) {
        MemFree(d.table);
        MemFree(d.clearList);
        return d.copy;
    }
    d.clearAll = d.clearList[0] == kTabClearAll;
    d.minimum = -leftInset;
    d.maximum = right - leftInset;
    DataToControls(&d);
    const int end =
        RunFieldDialog(nullptr, kDialogTabs, owner, TabsCallback, d.table, count, reinterpret_cast<LPARAM>(&d));
    TabStopSet* result = d.copy;
    if (end > 0) {
        ControlsToData(&d);
        if (clearListOut) {
            MemFree(*clearListOut);
            *clearListOut = d.clearList;
            // The list now belongs to the caller; clearing the pointer keeps the MemFree below
            // from freeing it.
            d.clearList = nullptr;
        }
    } else {
        // The edited copy can't be undone step by step, so it is discarded and the caller gets a
        // new copy of set.
        MemFree(d.copy);
        result = TabSetCopy(set);
    }
    MemFree(d.clearList);
    MemFree(d.table);
    return result;
}
