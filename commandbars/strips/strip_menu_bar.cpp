// The menu bar of buttons: each menu-bar button opens a pop-up of the frame's
// current menu bar next to the strip, kept on the screen.
#include "base/settings/profile_store.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/strips/strip_item_messages.h"
#include "commandbars/strips/strip_pointer.h"
#include "controls/button/button_core.h"
#include "dialogs/dialog_record.h"
#include "document/model/view_list.h"
#include "platform/windows/menu_layer.h"
#include "platform/windows/popup_menus.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "views/cursor/cursor_state.h"
#include "wince/api/user.h"

namespace {

RecentFilesMenuHooks recentFilesMenuHooks;

constexpr int kPopupPositions = 11;
constexpr int kMenuPopupPosition = 10;
constexpr int32_t kLargeScreenHeight = 480;
constexpr int kEnglishVariant = 2;

// Widths of the pop-ups 0-7 and 9 on small screens, by variant and option.
constexpr int32_t kSmallEnglishOwnerDrawn[] = {273, 286, 274, 287, 284, 267, 297, 374, 133};
constexpr int32_t kSmallEnglishPlain[] = {293, 313, 282, 299, 307, 272, 307, 408, 138};
constexpr int32_t kSmallOtherOwnerDrawn[] = {334, 411, 269, 385, 287, 311, 343, 406, 144};
constexpr int32_t kSmallOtherPlain[] = {366, 461, 277, 418, 311, 330, 364, 446, 150};
constexpr int32_t kLargeOtherOwnerDrawn[] = {167, 224, 147, 228, 158, 159, 178, 227, 144};

// Filled by PrepareMenuBarMenu, by pop-up position. Positions 8 and 10 have no table entry and
// stay 0.
int32_t popupWidths[kPopupPositions] = {};
// The option and variant the widths were worked out for. Real keys are 0 to 3, so -1 forces the
// first filling.
int widthKey = -1;
int32_t screenWidth = 0;
int32_t screenHeight = 0;

int OwnerDrawnOption() {
    return ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyOwnerDrawMenus), 0) != 0;
}

// The width tables have nine entries and skip position 8: positions 0 to 7 map to themselves, 9
// maps to 8, and the others have no slot.
int TableSlot(int position) {
    if (position >= 0 && position <= 7) return position;
    return position == 9 ? 8 : -1;
}

void ReadScreenOnce() {
    // A width of 0 means not read yet; after the first reading the size is kept for the program's
    // life.
    if (screenWidth != 0) return;
    screenWidth = SystemMetric(SM_CXSCREEN);
    screenHeight = SystemMetric(SM_CYSCREEN);
}

}  // namespace

void SetRecentFilesMenuHooks(const RecentFilesMenuHooks& hooks) { recentFilesMenuHooks = hooks; }

int MenuBarPopupPosition(int command) {
    if (command == kCommandMenuButton) return kMenuPopupPosition;
    if (command >= kCommandFirstMenuBarButton && command <= kCommandLastMenuBarButton)
        return command - kCommandFirstMenuBarButton;
    return -1;
}

// A result of 0 means that no width is known. Position 9 at height 240 in the English variant
// without owner drawing uses slot 8 and gives 138; at height 480 the same call gives 0.
int32_t MenuBarPopupWidth(int position, int32_t height, int variant, int ownerDrawn) {
    const int slot = TableSlot(position);
    if (slot < 0) return 0;
    const bool english = variant == kEnglishVariant;
    if (height >= kLargeScreenHeight) return !english && ownerDrawn ? kLargeOtherOwnerDrawn[slot] : 0;
    if (english) return ownerDrawn ? kSmallEnglishOwnerDrawn[slot] : kSmallEnglishPlain[slot];
    return ownerDrawn ? kSmallOtherOwnerDrawn[slot] : kSmallOtherPlain[slot];
}

void PrepareMenuBarMenu(HMENU menu, int position) {
    ReadScreenOnce();
    const int ownerDrawn = OwnerDrawnOption();
    const int variant = TheCommandBarRecord()->languageVariant;
    // Bit 0 is the owner-draw option and bit 1 the English variant, so English with owner drawing
    // gives 3. The widths are worked out again only when this changes.
    const int key = ownerDrawn | ((variant == kEnglishVariant) << 1);
    if (key != widthKey) {
        widthKey = key;
        for (int p = 0; p < kPopupPositions; ++p) {
            if (TableSlot(p) >= 0) popupWidths[p] = MenuBarPopupWidth(p, screenHeight, variant, ownerDrawn);
        }
    }
    // Position 0 is the pop-up that carries the recent files, so they are loaded at each opening,
    // provided the hook has been set.
    if (position == 0 && recentFilesMenuHooks.loadRecentFiles)
        recentFilesMenuHooks.loadRecentFiles(ProfileTextNumber(kTextSectionRecentFiles), menu);
}

void ShowMenuBarMenu(StripData* strip, ButtonCore* button, int position, int definition, DialogRecord* record) {
    CommandBarRecord* bars = TheCommandBarRecord();
    ProgramFacts* program = TheProgramFacts();
    // Marks the button's menu as open for the repaint below. It must be cleared on each way out,
    // or the menu would still count as open.
    TheStripPointer().openMenu = strip->items[definition].resource;
    bars->menuBarState = position;
    HWND shown = strip->floatingWindow != nullptr ? strip->floatingWindow : strip->dockedWindow;
    RECT stripRect = {};
    GetWindowRect(shown, &stripRect);
    RECT buttonRect = button != nullptr ? button->head.rect : RECT{0, 0, 0, 0};
    // Adds the button's rectangle to the strip's screen corner to get the button's lower left.
    // Without a button the point is the strip's own top left corner.
    POINT point = {buttonRect.left + stripRect.left, buttonRect.bottom + stripRect.top};
    HMENU popup = GetMenuSideData(bars->currentMenu, position);
    if (popup == nullptr) {
        TheStripPointer().openMenu = 0;
        return;
    }
    // Has to run before popupWidths is read, since it may fill the table.
    PrepareMenuBarMenu(popup, position);
    int32_t width = popupWidths[position];
    if (position == 0) width += bars->recentLabelWidth;
    InvalidateDialog(shown, record);
    // Paints at once, because tracking the pop-up does not return until the menu is closed.
    UpdateWindow(shown);
    ReadScreenOnce();
    // Moves the pop-up left when it would pass the right edge: on a screen 640 wide, x 400 with
    // width 293 would end at 693, so x becomes 347.
    if (point.x + width > screenWidth) point.x = screenWidth - width;
    UINT flags = TPM_LEFTALIGN | TPM_TOPALIGN;
    const int32_t buttonTop = stripRect.top + buttonRect.top;
    switch (DockSide(strip)) {
        case kDockBottom:
            point.y = stripRect.top;
            flags = TPM_LEFTALIGN | TPM_BOTTOMALIGN;
            break;
        case kDockLeft:
            // At the left edge the pop-up opens beside the strip, level with the top of the
            // button, not below it.
            point = {stripRect.right, buttonTop};
            break;
        case kDockRight:
            point = {stripRect.left, buttonTop};
            // The point is the strip's left edge, so the pop-up has to grow leftwards from it.
            flags = TPM_RIGHTALIGN | TPM_TOPALIGN;
            break;
        case kDockFloating:
            // A floating strip opens its pop-up towards the wider side of the screen, judged by
            // the strip's middle, and centred on the screen's height.
            if ((stripRect.left + stripRect.right) / 2 < screenWidth / 2) {
                point.x = stripRect.right;
                if (point.x + width > screenWidth) point.x = screenWidth - width;
                flags = TPM_LEFTALIGN | TPM_VCENTERALIGN;
            } else {
                point.x = stripRect.left - 2;
                flags = TPM_RIGHTALIGN | TPM_VCENTERALIGN;
            }
            point.y = screenHeight / 2;
            break;
        default:
            break;
    }
    // The frame hears the pop-up open, so that its items show their states
    // and shortcuts; the chosen command comes back instead of being posted.
    const int chosen =
        TrackPopupMenuAt(popup, flags | TPM_RETURNCMD, point.x, point.y, 0, program->frameWindow, 0, 0, 0);
    // Cleared before the refresh, so the strips are brought up to date with no menu open.
    TheStripPointer().openMenu = 0;
    RefreshAllStrips(0);
    // A result of 0 means the menu was left without a choice, and the caret then goes back to the
    // first view. A choice is sent only now, with the menu closed and the strips refreshed.
    if (chosen != 0 && program->frameWindow != nullptr)
        SendMessageW(program->frameWindow, WM_COMMAND, static_cast<WPARAM>(chosen), 0);
    else if (chosen == 0 && ViewListHead() != nullptr)
        PlaceCaret(ViewListHead());
}
