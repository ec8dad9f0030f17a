/*
 * Turns the item definitions of a strip into dialog controls and gives them their places.
 * LayOutStrip measures the definitions to find the band and the number of controls, then walks
 * them again and has PlaceStripItemDef make or move the controls of each one and hand them their
 * icons. Controls are numbered straight through the definitions, so ItemDefControlCount must give
 * the same answer while counting, placing and looking up. On a strip that lies along the top or
 * bottom, FitStripFields runs last: it widens the list and text fields to the room left and moves
 * what follows them.
 */
#include "commandbars/strips/strip_layout.h"

#include "base/resources/resource_file.h"
#include "base/text/strings.h"
#include "commandbars/command_catalogue.h"
#include "commandbars/strips/floating_strips.h"
#include "commandbars/strips/strip_activation.h"
#include "controls/combobox/combo_box_core.h"
#include "controls/core/control_messages.h"
#include "controls/core/mnemonic_text.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_record.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/dialog_units.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr int32_t kMenuGap = 6;
// Items without room are put this far past the right edge and not removed, so the numbering of the
// controls stays unbroken.
constexpr int32_t kOutOfSight = 5;
constexpr uint32_t kHelpCloseStyle = 0x80000000;
constexpr uint16_t kFixedHeightField = 0x800;
constexpr uint16_t kIconSetBits = 0x70;
constexpr int kCaptionLimit = 256;

// A stateful shape is a button: its state is set again after placing, and its further controls
// lose the group and tab-stop styles.
struct ItemShape {
    int32_t type;
    uint32_t style;
    bool stateful;
};

uint16_t IconSet(const StripItemDef& def) { return def.style & kIconSetBits; }

// The icon set bits 0x20 and 0x30 mean two and three icons a button; ShapeOf picks the button
// style by the same two values, so the two functions must change together.
int IconsOfOneButton(const StripItemDef& def) {
    if (IconSet(def) == 0x20) return 2;
    if (IconSet(def) == 0x30) return 3;
    return 1;
}

// A kind that fails here gets no controls, which keeps it from reaching the default case of
// ShapeOf and becoming an edit field.
bool IsKnownKind(uint8_t kind) { return kind <= kKindTextButton || IsFieldKind(kind) || kind == kKindTextField; }

// The item type and style a definition's controls are made with.
ItemShape ShapeOf(const StripItemDef& def) {
    // The start value suits the button kinds, which fill in just the style; lists and fields
    // replace the whole shape and so clear stateful.
    ItemShape shape = {static_cast<int32_t>(kItemButton), 0, true};
    switch (def.kind) {
        case kKindMenuText:
            shape.style = 0x90034080;
            break;
        case kKindTextButton:
            shape.style = 0x10034080;
            break;
        case kKindIconButton:
            // The value 6 in the low three bits picks a style of its own and leaves the icon set
            // out of the choice.
            if ((def.style & 7) == 6)
                shape.style = 0x10030080;
            else
                shape.style = IconSet(def) == 0x20 ? 0x100300AD : IconSet(def) == 0x30 ? 0x100300BD : 0x1003009D;
            if (IsHelpOrCloseCommand(def.command)) shape.style |= kHelpCloseStyle;
            break;
        case kKindCheckGroup:
        case kKindRadioGroup:
            shape.style = IconSet(def) == 0 ? 0x100300BD : 0x100300CD;
            break;
        case kKindMultiState:
            shape.style = 0x1003009D;
            break;
        case kKindList:
        case kKindListToo:
            shape = {static_cast<int32_t>(kItemComboBox), 0x1003008A, false};
            break;
        case kKindEditableList:
            shape = {static_cast<int32_t>(kItemComboBox), 0x10030088, false};
            break;
        case kKindPictureList:
            shape = {static_cast<int32_t>(kItemComboBox), 0x10030200, false};
            break;
        case kKindCommandPictureList:
            shape = {static_cast<int32_t>(kItemComboBox), 0x10030400, false};
            break;
        case kKindTextField:
            shape = {static_cast<int32_t>(kItemStatic), 0x10000000, false};
            break;
        // Field kinds without a case of their own end here as edit controls. Unknown kinds do not,
        // because PlaceStripItemDef returns first when there are no controls to make.
        default:
            shape = {static_cast<int32_t>(kItemEdit), 0x10800000, false};
            break;
    }
    // The definition's style bits are added to the control's. An icon set of 0x20 or 0x30 changes
    // nothing for an icon button, since 0xAD and 0xBD already hold those bits.
    shape.style |= def.style;
    return shape;
}

// Picture lists are measured by their picture, so the drop arrow is added to their width, and its
// size depends on the look in use.
int32_t ArrowWidth() {
    const uint32_t flags = TheDisplayFacts()->displayFlags;
    if (flags & kDisplayEtched) return 12;
    return (flags & kDisplayFlatLooks) ? 14 : 16;
}

// Measures with the dialog font, mnemonic marks taken into account. The old font goes back before
// the drawing ends. Without a drawing context the result is 0, and the button is then just the 3
// pixels wide that MeasureStripItemDef adds.
int32_t MeasureCaption(HWND window, uint16_t textId) {
    char caption[kCaptionLimit];
    LoadResString(nullptr, textId, caption, sizeof caption);
    DrawingContext* context = BeginDrawing(window);
    if (context == nullptr) return 0;
    FontRecord* old = SetCurrentFont(context, TheInterfaceFonts()->dialogFont);
    SIZE size = {};
    MeasureMnemonicText(context, caption, StrLen(caption), &size);
    SetCurrentFont(context, old);
    EndDrawing(window, context);
    return size.cx;
}

// On a side dock each control of these kinds is StripFieldHeight high, and the next one starts
// that much lower.
bool IsListOrEdit(uint8_t kind) { return kind == kKindList || kind == kKindEditableList || kind == kKindEditField; }

// Image roles of the icons of one button.
constexpr uint32_t kIconButtonRoles[] = {0, 4, 2};
// A group button without an icon set has three icons and uses the first three roles; the fourth
// role needs an icon set.
constexpr uint32_t kGroupButtonRoles[] = {0, 2, 5, 4};

// The icons of a definition lie one control after another. In a group with three icons a button,
// the third button (control 2) takes icons 6 to 8 of the definition.
void HandIconsToControl(DialogRecord* record, StripData* strip, int definition, int control, int32_t itemIndex) {
    const StripItemDef& def = strip->items[definition];
    if (strip->iconCache == nullptr || def.kind == kKindMenuText || def.kind == kKindTextButton) return;
    const int perControl = ItemDefIconCount(def, 0);
    const bool picture = def.kind == kKindPictureList || def.kind == kKindCommandPictureList;
    for (int j = 0; j < perControl; ++j) {
        const uintptr_t icon = GetStripIcon(strip, definition, control * perControl + j);
        // The icons of picture lists and multi-state buttons are asked for but not sent as button
        // images; FillPictureList sends those of the lists.
        if (picture || def.kind == kKindMultiState) continue;
        const uint32_t role = def.kind == kKindIconButton ? kIconButtonRoles[j % 3] : kGroupButtonRoles[j % 4];
        // A missing icon is sent as 0, so the marker value is not taken for a handle.
        const WPARAM handle = icon == kIconMissing ? 0 : static_cast<WPARAM>(icon);
        SendItemMessageByIndex(record, itemIndex, BTM_SETIMAGE, handle, role);
    }
}

// The list is emptied first because each layout fills it again and would otherwise double the
// entries. A missing icon still adds an entry of 0, so that entry e goes on standing for icon e of
// the definition.
void FillPictureList(DialogRecord* record, StripData* strip, int definition, int32_t itemIndex) {
    const StripItemDef& def = strip->items[definition];
    SendItemMessageByIndex(record, itemIndex, CBM_RESET, 0, 0);
    for (int e = 0; e < def.count; ++e) {
        const uintptr_t icon = GetStripIcon(strip, definition, e);
        SendItemMessageByIndex(record, itemIndex, CBM_ADDITEM, 0, icon == kIconMissing ? 0 : icon);
    }
}

// The item keeps the new rectangle even while it has no control. An existing control is sent the
// address of the stored copy, not of the caller's variable.
void MoveItem(DialogRecord* record, int32_t index, const RECT& rect) {
    DialogItem& item = record->items[index];
    item.rect = rect;
    if (item.core) SendToCore(&record->host, item.core, CTL_MOVE, 0, reinterpret_cast<LPARAM>(&item.rect));
}

// The width after s steps, held at the maximum. With minimum 50, step 10 and maximum 75, two steps
// give 70 and three give 75. Below one step the minimum is returned without a look at the maximum.
int32_t StretchedWidth(const StripItemDef& def, int s) {
    if (s < 1) return def.minWidth;
    const int32_t grown = def.minWidth + s * def.widthStep;
    return grown < def.maxWidth ? grown : def.maxWidth;
}

bool IsStretchable(const DialogItem& item) {
    return item.type == static_cast<int32_t>(kItemComboBox) || item.type == static_cast<int32_t>(kItemStatic);
}

}  // namespace

// The height of a field is either fixed by its style bit or follows the small caption font; layout
// and placing both ask here so that they agree.
int32_t StripFieldHeight(const StripItemDef& def) {
    if (def.style & kFixedHeightField) return (TheDisplayFacts()->displayFlags & kDisplayFlatHotOnly) ? 23 : 24;
    return SmallCaptionHeight() + 11;
}

// How many dialog items a definition takes. For multi-state buttons and picture lists count means
// states or pictures inside one control, so they take one item however large it is.
int ItemDefControlCount(const StripItemDef& def) {
    if (def.count == 0 || !IsKnownKind(def.kind)) return 0;
    switch (def.kind) {
        case kKindCheckGroup:
        case kKindRadioGroup:
        case kKindList:
        case kKindListToo:
        case kKindEditableList:
        case kKindEditField:
            return def.count;
        default:
            return 1;
    }
}

// With allControls 0 the answer is for one control, otherwise for the whole definition. A group of
// three buttons without an icon set gives 3 and 9. A multi-state button gives 1 and its number of
// states.
int ItemDefIconCount(const StripItemDef& def, int allControls) {
    switch (def.kind) {
        case kKindMenuText:
        case kKindTextButton:
        case kKindIconButton:
            return IconsOfOneButton(def);
        case kKindCheckGroup:
        case kKindRadioGroup:
            return (IconSet(def) ? 4 : 3) * (allControls ? def.count : 1);
        case kKindMultiState:
            return allControls ? def.count : 1;
        case kKindPictureList:
        case kKindCommandPictureList:
            return def.count;
        default:
            return 0;
    }
}

// Gives each definition with icons a run of slots and returns the first free slot, from which the
// next call can go on. From slot 10, a text button takes 10, a picture list of four takes 11 to
// 14, and 15 is returned.
uint16_t AssignIconSlots(uint16_t firstSlot, int count, StripItemDef* defs) {
    uint32_t slot = firstSlot;
    for (int d = 0; d < count; ++d) {
        StripItemDef& def = defs[d];
        const uint8_t kind = def.kind;
        if (kind > kKindTextButton && kind != kKindPictureList && kind != kKindCommandPictureList) {
            def.firstIconSlot = kNoIconSlot;
            continue;
        }
        def.firstIconSlot = static_cast<uint16_t>(slot);
        // Buttons with text take one slot whatever their icon set says; HandIconsToControl sends
        // them no icons.
        slot += (kind == kKindMenuText || kind == kKindTextButton) ? 1 : ItemDefIconCount(def, 1);
    }
    return static_cast<uint16_t>(slot);
}

// Gives the size of one control, so the caller multiplies for groups. With layout set, lists and
// edit fields count with the height and width they show in the band; without it they keep the size
// in their definition, which PlaceStripItemDef starts from.
void MeasureStripItemDef(DialogRecord* record, const StripItemDef& def, int32_t* width, int32_t* height, int layout) {
    int32_t w = def.width, h = def.height;
    if (def.kind == kKindMenuText || def.kind == kKindTextButton) {
        // The stored width is ignored here: the width follows the caption text and the dialog font
        // at the time of the call.
        w = MeasureCaption(record->host.window, def.resource) + 3;
    } else if (layout && (def.kind == kKindList || def.kind == kKindListToo || def.kind == kKindEditableList ||
                          def.kind == kKindEditField)) {
        h = StripFieldHeight(def);
        if (def.fieldWidth != 0) w = def.fieldWidth;
    } else if (def.kind == kKindPictureList) {
        w += ArrowWidth() + 2;
    } else if (def.kind == kKindCommandPictureList) {
        w += ArrowWidth() + 4;
        h += 2;
    }
    *width = w;
    *height = h;
}

// Adds up the controls of the definitions until the item falls inside one. With 1, 3 and 1
// controls, item 1 gives definition 1, items 2 and 3 give -1, and item 4 gives definition 2.
// Definitions without controls are stepped over.
int StripItemDefIndex(const DialogRecord* record, int itemIndex) {
    const StripData* strip = record->stripData;
    int first = 0;
    for (uint32_t d = 0; d < strip->itemCount; ++d) {
        const int controls = ItemDefControlCount(strip->items[d]);
        if (itemIndex < first + controls) return itemIndex == first ? static_cast<int>(d) : -1;
        first += controls;
    }
    return -1;
}

int IsMenuBarItem(const DialogRecord* record, int index, int isItemIndex, int textButtonsOnly) {
    const int definition = isItemIndex ? StripItemDefIndex(record, index) : index;
    const StripData* strip = record->stripData;
    if (definition < 0 || definition >= static_cast<int>(strip->itemCount)) return 0;
    const StripItemDef& def = strip->items[definition];
    // Help and close buttons count as menu-bar items before textButtonsOnly is looked at, so they
    // pass although they need not be text.
    if (IsHelpOrCloseCommand(def.command)) return 1;
    if (def.command < kCommandMenuButton || def.command > kCommandLastMenuBarButton) return 0;
    return !textButtonsOnly || def.kind == kKindMenuText;
}

// Makes or moves the controls of one definition, beginning at item firstItem. Returns 0 when the
// items run out or a control cannot be made, and 1 otherwise, also for a definition without
// controls. The dialog's item count must have been set before.
int PlaceStripItemDef(DialogRecord* record, StripData* strip, int definition, int firstItem, int32_t x, int32_t y) {
    const StripItemDef& def = strip->items[definition];
    const int controls = ItemDefControlCount(def);
    if (controls == 0) return 1;
    const ItemShape shape = ShapeOf(def);
    const uint32_t side = DockSide(strip);
    int32_t w = 0, h = 0;
    MeasureStripItemDef(record, def, &w, &h, 0);
    // An edit field is as high as the dialog font needs, whatever its definition says.
    if (def.kind == kKindEditField) h = DialogBaseUnitY() + 6;
    const bool sideDocked = side == kDockLeft || side == kDockRight;
    uint32_t style = shape.style;
    for (int k = 0; k < controls; ++k) {
        const int32_t index = firstItem + k;
        if (index >= record->itemCount) return 0;
        const int32_t id = StripControlId(definition, k);
        RECT rect = {x, y, x + w, y + h};
        if ((def.kind == kKindList || def.kind == kKindEditableList) && def.fieldWidth != 0)
            rect.right = x + def.fieldWidth;
        if (sideDocked && IsListOrEdit(def.kind)) rect.bottom = rect.top + StripFieldHeight(def);
        DialogItem& item = record->items[index];
        if (item.core != nullptr && (item.type == shape.type || item.style == style)) {
            // A control kept from an earlier layout may now serve another definition. Item and
            // control each hold the id, so both are written.
            item.id = id;
            item.core->controlId = static_cast<uintptr_t>(id);
            if (item.type == static_cast<int32_t>(kItemComboBox)) AsCombo(item.core)->faceWidth = 0;
            MoveItem(record, index, rect);
        } else {
            const bool captioned =
                def.kind == kKindMenuText || def.kind == kKindTextButton || (def.style & kFixedHeightField);
            // The caption goes as a resource number inside the pointer, as does the item type
            // below, so neither may be read as a string here.
            const char* text =
                captioned ? reinterpret_cast<const char*>(static_cast<uintptr_t>(def.resource)) : nullptr;
            if (!CreateDialogItem(record, reinterpret_cast<const char*>(static_cast<uintptr_t>(shape.type)), text,
                                  style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                  def.fieldWidth, id, strip->instance, index))
                return 0;
        }
        HandIconsToControl(record, strip, definition, k, index);
        // Just the first button keeps the group and tab-stop styles, so the buttons after it
        // belong to its group and are not tab stops of their own.
        if (shape.stateful) style &= ~(kItemGroup | kItemTabStop);
        if (sideDocked && IsListOrEdit(def.kind))
            y += StripFieldHeight(def);
        else if (side < kDockLeft)
            x += w;
        else
            y += h;
    }
    // Runs after the loop because the state belongs to the whole definition, and controls that
    // were just made do not show it yet.
    if (shape.stateful)
        SetStripItemState(record, strip, definition, strip->items[definition].state, 1);
    else if (def.kind == kKindPictureList || def.kind == kKindCommandPictureList)
        FillPictureList(record, strip, definition, firstItem);
    return 1;
}

// Lays out the strip in two passes: the first finds the band, the lengths and the number of
// controls, the second sets positions. It returns 0 as soon as the items cannot be set up or one
// cannot be placed, and items placed by then stay where they are.
int LayOutStrip(DialogRecord* record) {
    StripData* strip = record->stripData;
    const uint32_t side = DockSide(strip);
    const bool horizontal = side < kDockLeft;
    RECT client = {};
    GetClientRect(strip->dockedWindow, &client);
    const int count = static_cast<int>(strip->itemCount);
    const int leading = CountLeadingItemDefs(strip);
    const int32_t clientWidth = client.right - client.left;
    // The last place where a leading item may start. It keeps the cells of the trailing buttons
    // and one more free: with a width of 400 and two trailing buttons it is 400 - 3 * 29 = 313.
    const int32_t limit = clientWidth - (count - leading + 1) * kStripButtonCell;

    // A strip along the top or bottom starts from its present size, so the band can grow here but
    // not shrink. A strip at the side starts from one button cell.
    int32_t columnWidth = horizontal ? strip->dockedWidth - 4 : kStripButtonCell;
    int32_t rowHeight = horizontal ? strip->dockedHeight - 4 : kStripButtonCell;
    int32_t widthSum = 0, heightSum = 0;
    int controls = 0;
    for (int d = 0; d < count; ++d) {
        const StripItemDef& def = strip->items[d];
        if (ItemDefControlCount(def) == 0) continue;
        int32_t w = 0, h = 0;
        MeasureStripItemDef(record, def, &w, &h, 1);
        if (def.kind == kKindCheckGroup || def.kind == kKindRadioGroup) {
            if (horizontal)
                w *= def.count;
            else
                h *= def.count;
        }
        if (!horizontal && (def.kind == kKindList || def.kind == kKindListToo || def.kind == kKindEditableList ||
                            def.kind == kKindPictureList || def.kind == kKindCommandPictureList))
            w += 4;
        if (w > columnWidth) columnWidth = w;
        if (h > rowHeight) rowHeight = h;
        widthSum += w;
        heightSum += h;
        controls += ItemDefControlCount(def);
    }
    // Must come before the second pass, since PlaceStripItemDef refuses items beyond this count.
    if (!SetDialogItemCount(record, controls)) return 0;
    strip->rowHeight = rowHeight;
    strip->columnWidth = columnWidth;
    if (!horizontal) strip->dockedWidth = columnWidth + 4;
    const bool centre = (strip->dockWord & kDockCentre) != 0;
    if (horizontal) {
        // Half of the free length goes before the first item: an area of 500 with items of 300
        // gives 100. Items longer than the area start at 0. The gaps are not part of the sum.
        const int32_t free = (strip->layoutArea.right - strip->layoutArea.left - widthSum) / 2;
        strip->leadOffset = centre && free > 0 ? free : 0;
        // From here the strip's field holds the length of the items, which FitStripFields needs
        // for centring, and no longer the widest item. The local variables keep the band for
        // placing across it.
        strip->columnWidth = widthSum;
    } else {
        const int32_t free = (strip->layoutArea.bottom - strip->layoutArea.top - heightSum) / 2;
        strip->leadOffset = centre && free > 0 ? free : 0;
        strip->rowHeight = heightSum;
    }

    int32_t p = strip->leadOffset;
    int item = 0;
    int previous = -1;
    for (int d = 0; d < count; ++d) {
        StripItemDef& def = strip->items[d];
        const int n = ItemDefControlCount(def);
        if (n == 0) continue;
        // Menu texts next to each other stand without a gap, and one beside any other item gets a
        // gap of at least 1. The values are written into the definition, so later layouts find
        // them and a save stores them.
        const bool menu = IsMenuBarItem(record, d, 0, 1) != 0;
        const bool previousMenu = previous >= 0 && IsMenuBarItem(record, previous, 0, 1);
        if (horizontal && previous < 0) {
            if (menu) def.gap = 1;
        } else if (previous >= 0 && (menu || previousMenu)) {
            if (horizontal && menu && previousMenu)
                def.gap = 0;
            else if (def.gap < 1)
                def.gap = 1;
        }
        // A gap of 1 or more means the fixed menu gap of 6 pixels, whatever the number. Zero and
        // negative values are pixels, so -1 lets an item overlap the one before it by one.
        p += def.gap >= 1 ? kMenuGap : def.gap;
        int32_t w = 0, h = 0;
        MeasureStripItemDef(record, def, &w, &h, 1);
        int32_t x, y;
        if (horizontal) {
            x = p;
            y = (rowHeight + 5 - h) / 2;
            if (d >= leading) {
                // Trailing buttons are counted from the right edge. With a width of 400 and eight
                // definitions, number 6 stands at 342 and number 7 at 371.
                x = clientWidth - (count - d) * kStripButtonCell;
                if (x < 0) x = client.right + kOutOfSight;
            } else if (x > limit) {
                x = client.right + kOutOfSight;
            }
        } else {
            x = (columnWidth + 4 - w) / 2 + (side == kDockRight ? 2 : -1);
            y = p;
        }
        if (!PlaceStripItemDef(record, strip, d, item, x, y)) return 0;
        if (horizontal) {
            p += w * n;
            if (def.kind == kKindEditField || def.kind == kKindList) p += 2;
        } else {
            p += h * n;
        }
        item += n;
        previous = d;
    }

    if (side == kDockFloating) {
        if (strip->floatingWindow == nullptr) {
            // Without a floating window the strip falls back to docked. The side bits are cleared
            // here, and the test below asks DockSide again so that the docked part still runs.
            if (!CreateControlStrip(record, strip)) strip->dockWord &= ~kDockSideMask;
        } else {
            strip->flags &= ~kStripDockChange;
            LayOutFloatingStrip(record, strip, 1);
        }
    }
    if (DockSide(strip) != kDockFloating) {
        if (strip->floatingWindow != nullptr) {
            HWND floating = strip->floatingWindow;
            // The record is moved back to the docked window and taken off the floating one before
            // that is destroyed, because DestroyWindow sends messages at once and they must not
            // find the record through the old window.
            strip->floatingWindow = nullptr;
            record->host.window = strip->dockedWindow;
            SetWindowLongW(floating, kDialogRecordLong, 0);
            DestroyWindow(floating);
        }
        if (record->backgroundRegion == nullptr) record->backgroundRegion = CreateRectRgn(0, 0, 0, 0);
        FitStripFields(record, strip, 0);
    }
    InvalidateDialog(record->host.window, record);
    if (count == 0) InvalidateRect(strip->dockedWindow, nullptr, TRUE);
    return 1;
}

// Finds one number of steps for all stretchable fields that makes the leading items fill the
// window without running into the trailing buttons, then moves the items. LayOutStrip passes
// repaint 0 because it redraws the dialog itself.
void FitStripFields(DialogRecord* record, StripData* strip, int repaint) {
    if (DockSide(strip) >= kDockLeft || record->itemCount == 0) return;
    // Controls are made in item order, so a last item without one means that the layout is not
    // complete.
    if (record->items[record->itemCount - 1].core == nullptr) return;
    RECT client = {};
    GetClientRect(strip->dockedWindow, &client);
    const int leading = CountLeadingItemDefs(strip);
    const int32_t avail =
        client.right - client.left - 5 - kStripButtonCell * (static_cast<int32_t>(strip->itemCount) - leading);
    if (avail <= 0) return;
    const int items = FirstControlOfItemDef(record, leading);

    int32_t minSum = 0, maxSum = 0, stepSum = 0;
    for (int i = 0; i < items; ++i) {
        const DialogItem& item = record->items[i];
        int definition = StripItemDefIndex(record, i);
        // Further buttons of a group give -1, so the search goes back to the first control of
        // their definition; each button then adds its own width to the sums.
        for (int j = i; definition < 0 && j > 0; --j) definition = StripItemDefIndex(record, j - 1);
        if (definition < 0) continue;
        StripItemDef& def = strip->items[definition];
        // The width of a menu text is known just from its control, so it is copied into the
        // definition before it is added up.
        if (def.kind == kKindMenuText) def.width = static_cast<int16_t>(item.rect.right - item.rect.left + 1);
        // The spaces come from the present rectangles, so gaps and the lead of a centred strip
        // count in both sums.
        const int32_t space = i == 0 ? item.rect.left : item.rect.left - record->items[i - 1].rect.right;
        minSum += space;
        maxSum += space;
        if (IsStretchable(item)) {
            minSum += def.minWidth;
            maxSum += def.maxWidth;
            stepSum += def.widthStep;
        } else {
            minSum += def.width;
            maxSum += def.width;
        }
    }

    // The true length for s steps, with fields that have reached their maximum growing no further.
    // The minimum widths are already in minSum, hence the subtraction.
    auto lengthFor = [&](int s) {
        int32_t total = minSum;
        for (int i = 0; i < items; ++i) {
            const int definition = StripItemDefIndex(record, i);
            if (definition < 0 || !IsStretchable(record->items[i])) continue;
            const StripItemDef& def = strip->items[definition];
            total += StretchedWidth(def, s) - def.minWidth;
        }
        return total;
    };
    // With 999 steps each field with a step reaches its maximum in practice. This stands when even
    // the maximum widths fit, or when no field has a step.
    int s = 999;
    if (maxSum >= avail && stepSum != 0) {
        // The first guess leaves the maximum widths out, and the loop then goes on while there is
        // room. With 400 available, a minimum of 300 and steps adding up to 30, it starts at 3
        // (390), finds 4 too long (420) and steps back to 3. A result of -1 is harmless, as
        // StretchedWidth then gives the minimum.
        s = (avail - minSum) / stepSum;
        if (s < 0) {
            s = 0;
        } else {
            while (lengthFor(s) < avail && s < 999) ++s;
            --s;
        }
    }

    int32_t shift = 0;
    bool comboChanged = false;
    for (int i = 0; i < items; ++i) {
        DialogItem& item = record->items[i];
        RECT rect = item.rect;
        rect.left += shift;
        rect.right += shift;
        const int definition = StripItemDefIndex(record, i);
        if (definition >= 0 && IsStretchable(item)) {
            const StripItemDef& def = strip->items[definition];
            const int32_t width = StretchedWidth(def, s);
            // What a field gains or loses moves the items after it: one that grows from 50 to 80
            // pushes them 30 to the right.
            shift += width - (rect.right - rect.left);
            rect.right = rect.left + width;
        }
        if (EqualRect(&rect, &item.rect)) continue;
        if (item.type == static_cast<int32_t>(kItemComboBox) && item.core != nullptr && definition >= 0) {
            const StripItemDef& def = strip->items[definition];
            ComboBoxCore* combo = AsCombo(item.core);
            combo->faceWidth = 0;
            MoveItem(record, i, rect);
            // The drop-down list may be wider than the field but not narrower than the
            // definition's width: a field of 60 with width 120 gets a list of 120.
            const int32_t listWidth = rect.right - rect.left > def.width ? rect.right - rect.left : def.width;
            RECT list = {0, 0, listWidth, combo->listRect.bottom};
            SendToCore(&record->host, item.core, CBM_SETLISTSIZE, 0, reinterpret_cast<LPARAM>(&list));
            combo->faceWidth = def.minWidth;
            comboChanged = true;
        } else {
            MoveItem(record, i, rect);
        }
    }
    if (strip->dockWord & kDockCentre) {
        int32_t free = (client.right - client.left - strip->columnWidth) / 2;
        if (free < 0) free = 0;
        // The items already contain the old lead, so they move by the difference alone.
        if (free != strip->leadOffset) {
            OffsetDialogItems(record, free - strip->leadOffset, 0);
            strip->leadOffset = free;
            return;
        }
    }
    if (comboChanged && repaint) InvalidateDialog(record->host.window, record);
}
