/*
 * Works out where a combobox's face, edit part and list part go, then creates or moves the parts
 * to match. Creation fills the core's head before laying out, because the layout reads the
 * rectangle and style from it and gives the head to both parts as their owner; initial text is
 * sent last, when the parts that receive it exist. A simple combobox keeps its list in the same
 * host as the face, while the other kinds put it in the drop list window with coordinates that
 * start at 0,0. Moving repeats the geometry with offsets of its own.
 */
#include "base/memory/pool.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/drawing/control_drawing.h"
#include "controls/listbox/list_box_core.h"
#include "wince/api/user.h"

namespace {

uint16_t itemHeight = 13;
// Applies to the next combobox made: a successful creation sets it back to 0, a failed one leaves
// it pending. 0 means the face takes its width from the rectangle.
uint16_t pendingFaceWidth = 0;

constexpr uint32_t kEditPartStyle = 0x44800000;
constexpr uint32_t kEditPartScrolls = 0x0004;
constexpr uint32_t kListPartStyle = 0x40800002;
constexpr int32_t kIconFaceHeight = 24;
constexpr int32_t kIconFaceHeightFlatHot = 23;
constexpr int32_t kFacePadding = 6;

struct StyleMapping {
    uint32_t comboBit;
    uint32_t listBit;
};
constexpr StyleMapping kListStyleBits[] = {
    {kComboVScroll, kListVScroll}, {kComboOwnerDrawn, kListOwnerDrawn},    {kComboListBit20, 0x0020},
    {kComboSorted, kListSorted},   {kComboPictureSplit, kListIconButtons}, {kComboPicture, kListIconCells},
};

uint32_t ListPartStyle(const ComboBoxCore* combo) {
    uint32_t style = kListPartStyle;
    for (const StyleMapping& m : kListStyleBits)
        if (combo->head.style & m.comboBit) style |= m.listBit;
    // A drop-down list that holds more entries than it shows scrolls: its bar
    // appears only then, so the list needs it whatever the combobox's style.
    if (!IsSimpleCombo(combo)) style |= kListDropDown | kListVScroll;
    return style;
}

bool HasEditPart(const ComboBoxCore* combo) { return !HasComboStyle(combo, kComboNoEditPart); }

// An icon split face has a fixed height and a picture face fills the rectangle given. Otherwise
// the item height decides: with top 10 and height 13 the face ends at 10 + 13 + 6 = 29.
int32_t FaceBottom(const ComboBoxCore* combo, const RECT& r, int32_t height) {
    if (HasComboStyle(combo, kComboIconSplit))
        return r.top + (DisplayStyle() == 16 ? kIconFaceHeightFlatHot : kIconFaceHeight);
    if (HasComboStyle(combo, kComboPictureSplit | kComboPicture)) return r.bottom;
    return r.top + height + kFacePadding;
}

// A layout that fails after its edit part was made takes the part back, with
// the text it holds outside the pool.
int DropEditPart(ControlHost* host, ComboBoxCore* combo) {
    if (combo->editPart) {
        SendToCore(host, combo->editPart, WM_DESTROY, 0, 0);
        PoolFree(combo->editPart);
        combo->editPart = nullptr;
    }
    // Always 0, so that the layout can return this call as its own failure.
    return 0;
}

// Returns 1 with the parts made, or 0 with no edit part left behind, so that the caller has only
// the combobox block itself to free.
int LayOutComboBox(ControlHost* host, ComboBoxCore* combo, int32_t height, int32_t faceWidth) {
    const RECT r = combo->head.rect;
    const uint32_t style = DisplayStyle();
    const int32_t bw = ComboButtonWidth();
    RECT f = r;
    f.bottom = FaceBottom(combo, r, height);
    // This narrows the face and the control's own rectangle, but r keeps the full width, and the
    // list rectangle below is taken from r.
    if (faceWidth) combo->head.rect.right = f.right = r.left + faceWidth;
    if (!IsSimpleCombo(combo)) {
        // The control shrinks to its face, since the list is shown in another window. The button's
        // width then comes off the face: 0 to 100 with a 16 pixel button leaves a face of 0 to 84.
        combo->head.rect.bottom = f.bottom;
        f.right -= bw;
        if (style == 8) f.right += 1;
    }
    RECT l = r;
    if (style == 4 || style == 16) {
        l.right = r.right + 1;
        l.top = f.bottom + 2;
    } else {
        l.top = f.bottom - 1;
    }
    combo->faceRect = f;
    combo->listRect = l;
    RECT e = f;
    if (HasEditPart(combo)) {
        // The edit part runs up to the drop button: nothing else paints between them.
        if (style == 1 || style == 2) l.left += 7;
        if (style == 2 && IsSimpleCombo(combo)) e.right -= 1;
        if (style == 8) e.right -= 1;
        uint32_t editStyle = kEditPartStyle | (HasComboStyle(combo, kComboEditScrolls) ? kEditPartScrolls : 0);
        combo->editPart = CreateControlCore(host, nullptr, &e, kComboEditPartId, editStyle, kItemEdit, &combo->head,
                                            ComboPartHostCallback);
        if (!combo->editPart) return 0;
    }
    uint32_t listStyle = ListPartStyle(combo);
    if (IsSimpleCombo(combo)) {
        combo->listHost = host;
        combo->dropped = 1;
    } else {
        // The drop list window draws the border; the list inside it has none.
        if (!EnsureDropListWindow(host, combo, listStyle)) return DropEditPart(host, combo);
        listStyle &= ~kListBorder;
        // Relative to the drop list window, and 2 smaller each way: a list rectangle of 100 by 80
        // gives a list part of 98 by 78.
        l = RECT{0, 0, l.right - l.left - 2, l.bottom - l.top - 2};
    }
    combo->listPart = CreateControlCore(combo->listHost, nullptr, &l, combo->head.controlId, listStyle, kItemListBox,
                                        &combo->head, ComboPartHostCallback);
    if (!combo->listPart) return DropEditPart(host, combo);
    if (!IsSimpleCombo(combo)) SendToList(combo, LBM_FREEZE, 0);
    // Recorded only when a width was asked for; MoveComboBox then prefers it to the width it
    // derives, and 0 lets the face follow the target.
    combo->faceWidth = faceWidth ? (HasEditPart(combo) ? e.right - e.left : f.right - f.left) : 0;
    return 1;
}

}  // namespace

uint16_t ComboItemHeight() { return itemHeight; }
void SetComboItemHeight(uint16_t height) { itemHeight = height; }
void SetPendingComboFaceWidth(uint16_t width) { pendingFaceWidth = width; }

int32_t ComboButtonWidth() {
    switch (DisplayStyle()) {
        case 4:
        case 16:
            return 14;
        case 8:
            return 12;
        default:
            return 16;
    }
}

int32_t ComboListShift() { return DisplayStyle() <= 2 ? 7 : 0; }
int32_t ComboInset() { return DisplayStyle() == 1 ? 0 : 1; }

ControlCore* CreateComboBoxCore(ControlHost* host, const char* text, const RECT* rect, uintptr_t controlId,
                                uint32_t style, ControlCore* ownerCore, HostCallback hostCallback) {
    auto* combo = static_cast<ComboBoxCore*>(PoolAlloc(host->pool, sizeof(ComboBoxCore)));
    if (!combo) return nullptr;
    combo->head = ControlCore{kItemComboBox, controlId, *rect, style, ownerCore, ComboBoxHandler, hostCallback};
    combo->comboHost = host;
    combo->selectionAtOpen = -1;
    if (style & kComboIconSplit) {
        // The text argument of an icon split combobox is its icon number.
        combo->iconId = static_cast<int32_t>(reinterpret_cast<uintptr_t>(text));
        text = nullptr;
    }
    if (!LayOutComboBox(host, combo, ComboItemHeight(), pendingFaceWidth)) {
        PoolFree(combo);
        return nullptr;
    }
    pendingFaceWidth = 0;
    // Values below 0x10000 are small numbers passed in a pointer, not addresses of strings, and
    // must not be read as text.
    if (text && reinterpret_cast<uintptr_t>(text) >= 0x10000)
        SendToCore(host, &combo->head, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    return &combo->head;
}

int MoveComboBox(ControlHost* host, ComboBoxCore* combo, const RECT* target) {
    const uint32_t style = DisplayStyle();
    RECT n = *target;
    RECT f = n;
    f.bottom = FaceBottom(combo, n, ComboItemHeight());
    RECT l = n;
    l.top = f.bottom + 1;
    if (!IsSimpleCombo(combo)) {
        n.bottom = f.bottom;
        f.right -= ComboButtonWidth();
    }
    // A recorded width replaces the one just computed: a target of 0 to 100 with a recorded 60
    // puts the face at 0 to 60.
    if (combo->faceWidth) f.right = f.left + combo->faceWidth;
    combo->faceRect = f;
    combo->listRect = l;
    if (HasEditPart(combo)) {
        RECT e = f;
        SendToCore(host, combo->editPart, CTL_MOVE, 0, reinterpret_cast<LPARAM>(&e));
        if (style == 1 || style == 2) l.left += 7;
    }
    if (!IsSimpleCombo(combo)) l = RECT{0, 0, l.right - l.left - 2, l.bottom - l.top - 2};
    SendToCore(combo->listHost, combo->listPart, CTL_MOVE, 0, reinterpret_cast<LPARAM>(&l));
    // For the kinds with a drop-down, n was cut to the face above, so the control's rectangle
    // never includes the list.
    return MoveCore(host, &combo->head, &n);
}
