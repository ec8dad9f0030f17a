// Pop-up menus on the screen: TrackPopupMenu(Ex) shows a menu at a point,
// runs its own loop with the pen and the keys (nested submenus, mnemonics,
// WM_MENUCHAR, owner-drawn items) and ends with the chosen command. On the
// headless screen a menu that is left with nothing to do is cancelled.
#include <algorithm>
#include <vector>

#include "wince/api/gdi.h"
#include "wince/display/display.h"
#include "wince/user/frame.h"
#include "wince/user/menu_data.h"
#include "wince/user/message_queue.h"
#include "wince/user/script.h"

namespace wince::user {
namespace {

// Pixels kept free at the left of a text item for the check mark and at its right for the submenu
// arrow. MeasureItem adds both to the width and PaintLevel takes both off again, so the two must
// agree.
constexpr int kCheckMargin = 16;
constexpr int kArrowMargin = 14;
constexpr int kSeparatorHeight = 7;

// One open pop-up window. Its index in Tracking::levels is its depth: 0 is the menu the caller
// passed, and the last is the deepest submenu, which gets the keys. selected is -1 while no item
// is highlighted.
struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    int selected = -1;
    // LayOut fills this once, before the window exists. Painting, hit tests and the placing of
    // submenus read it later and do not measure again.
    std::vector<RECT> rects;  // client coordinates, one per item
};

// State of one menu run. RunLoop ends after done is set. command stays 0 until an item is chosen,
// so done with a command of 0 means the menu was cancelled.
struct Tracking {
    HWND owner = nullptr;
    UINT flags = 0;
    std::vector<Level> levels;
    bool done = false;
    UINT command = 0;
};

// Points at a local of TrackPopupMenuEx and is null when no menu is up. LevelOfWindow and the
// public functions test it; the other helpers that use it count on a running menu and must not be
// called outside one.
Tracking* tracking = nullptr;

bool Notify() { return !(tracking->flags & TPM_NONOTIFY); }

// Looks the menu up by handle again at each call, so a menu destroyed meanwhile gives null, as
// does an index of -1. The result points into Menu::items and is good only until that vector
// changes.
MenuItem* ItemOf(const Level& level, int index) {
    Menu* m = MenuFromHandle(level.menu);
    if (m == nullptr || index < 0 || static_cast<size_t>(index) >= m->items.size()) return nullptr;
    return &m->items[static_cast<size_t>(index)];
}

// Gives -1 for a window that belongs to no open level, which includes a pop-up still being created
// or already taken off the list.
int LevelOfWindow(HWND hwnd) {
    if (tracking == nullptr) return -1;
    for (size_t i = 0; i < tracking->levels.size(); ++i) {
        if (tracking->levels[i].window == hwnd) return static_cast<int>(i);
    }
    return -1;
}

// Splits "Te&xt\tCtrl+X" into the label and the shortcut.
void SplitLabel(const std::u16string& text, std::u16string* label, std::u16string* shortcut) {
    // Without a tab, find returns npos and substr(0, npos) takes the whole text as the label.
    size_t tab = text.find(u'\t');
    *label = text.substr(0, tab);
    *shortcut = tab == std::u16string::npos ? std::u16string() : text.substr(tab + 1);
}

SIZE MeasureItem(HDC hdc, const MenuItem& it, int index) {
    // A separator asks for no width. LayOut later stretches its rectangle to the width of its
    // column.
    if (it.type & MFT_SEPARATOR) return SIZE{0, kSeparatorHeight};
    if (it.type & MFT_OWNERDRAW) {
        // The owner fills in itemWidth and itemHeight during the send. Both start at 0, so an
        // owner that does not answer gets an item of no height.
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, it.id, 0, 0, it.data};
        SendMessageW(tracking->owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        return SIZE{static_cast<LONG>(mis.itemWidth) + kCheckMargin, static_cast<LONG>(mis.itemHeight)};
    }
    (void)index;
    std::u16string label, shortcut;
    SplitLabel(it.text, &label, &shortcut);
    // DT_CALCRECT draws nothing and sets the rectangle to the size of the text, so r.right and
    // s.right below are text widths.
    RECT r{0, 0, 1000, 0};
    DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    RECT s{0, 0, 1000, 0};
    if (!shortcut.empty()) DrawTextW(hdc, shortcut.c_str(), -1, &s, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    // With a label of 40 pixels and a shortcut of 30 this is 16 + 40 + 16 + 30 + 14 = 116; the
    // second 16 is the gap between the two texts.
    LONG width = kCheckMargin + r.right + (shortcut.empty() ? 0 : 16 + s.right) + kArrowMargin;
    // Small text still gets a row of 18 pixels: a text height of 10 gives 16 and is raised to 18,
    // while 13 gives 19.
    return SIZE{width, std::max<LONG>(r.bottom + 6, 18)};
}

// Lays out the items in columns (a menu break starts one); returns the size.
SIZE LayOut(Level& level) {
    Menu* m = MenuFromHandle(level.menu);
    // The caller must have checked that the menu exists; OpenLevel does so just before the call.
    level.rects.assign(m->items.size(), RECT{});
    HDC hdc = GetDC(nullptr);
    // Measuring needs the same font that PaintLevel selects, or the text would not fit its
    // rectangles.
    HGDIOBJ old_font = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    std::vector<SIZE> sizes;
    for (size_t i = 0; i < m->items.size(); ++i) sizes.push_back(MeasureItem(hdc, m->items[i], static_cast<int>(i)));
    SelectObject(hdc, old_font);
    ReleaseDC(nullptr, hdc);
    int x = 0, y = 0, column_width = 0, height = 0;
    size_t column_start = 0;
    // The width of a column is known only after its last item, so the right edges are filled in
    // here, for the items from column_start up to end. Then x moves on to the next column and y
    // returns to the top.
    auto close_column = [&](size_t end) {
        for (size_t k = column_start; k < end; ++k) level.rects[k].right = x + column_width;
        x += column_width;
        column_width = 0;
        column_start = end;
        y = 0;
    };
    for (size_t i = 0; i < m->items.size(); ++i) {
        // Items of 50, 60 and 40 by 18 pixels, with a break on the third, give a first column from
        // 0 to 60 and a second from 60 to 100. The size returned is 100 by 36. A break on the
        // first item is ignored, since no column precedes it.
        if (i > 0 && (m->items[i].type & (MFT_MENUBREAK | MFT_MENUBARBREAK))) close_column(i);
        level.rects[i] = RECT{x, y, x, y + sizes[i].cy};
        column_width = std::max<int>(column_width, sizes[i].cx);
        y += sizes[i].cy;
        height = std::max(height, y);
    }
    close_column(m->items.size());
    return SIZE{std::max(x, 40), std::max(height, 4)};
}

// Draws the whole level from the menu's present items and the rectangles made by LayOut.
// BeginPaint and EndPaint must stay paired, because BeginPaint is what clears the update region
// and stops further WM_PAINT messages.
void PaintLevel(HWND hwnd, const Level& level) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr) return;
    RECT client;
    GetClientRect(hwnd, &client);
    FillWithSysColour(hdc, client, COLOR_MENU);
    HGDIOBJ old_font = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SetBkMode(hdc, TRANSPARENT);
    Menu* m = MenuFromHandle(level.menu);
    for (size_t i = 0; m != nullptr && i < m->items.size(); ++i) {
        const MenuItem& it = m->items[i];
        RECT r = level.rects[i];
        bool selected = static_cast<int>(i) == level.selected;
        // Either bit makes the item grey, the same test as in Enabled, so what looks grey cannot
        // be run.
        bool grey = (it.state & (MF_GRAYED | MF_DISABLED)) != 0;
        if (it.type & MFT_SEPARATOR) {
            RECT line{r.left + 2, (r.top + r.bottom) / 2, r.right - 2, (r.top + r.bottom) / 2 + 1};
            FillWithSysColour(hdc, line, COLOR_BTNSHADOW);
            continue;
        }
        if (it.type & MFT_OWNERDRAW) {
            UINT state = (selected ? ODS_SELECTED : 0) | (grey ? ODS_GRAYED | ODS_DISABLED : 0) |
                         ((it.state & MF_CHECKED) ? ODS_CHECKED : 0);
            // For a menu, hwndItem carries the menu handle and not a window, hence the cast.
            DRAWITEMSTRUCT dis{ODT_MENU, 0, it.id,  ODA_DRAWENTIRE, state, reinterpret_cast<HWND>(level.menu),
                               hdc,      r, it.data};
            SendMessageW(tracking->owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
            continue;
        }
        if (selected) FillWithSysColour(hdc, r, COLOR_HIGHLIGHT);
        // Grey is tested first, so a disabled item keeps its grey text even on the highlight bar.
        SetTextColor(hdc, GetSysColor(grey ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        std::u16string label, shortcut;
        SplitLabel(it.text, &label, &shortcut);
        RECT text = r;
        text.left += kCheckMargin;
        text.right -= kArrowMargin;
        DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &text, DT_SINGLELINE | DT_VCENTER);
        if (!shortcut.empty()) {
            // The shortcut shares the label's rectangle but is set against its right edge, which
            // lines up the shortcuts of a column. DT_NOPREFIX shows an ampersand in it as it is.
            DrawTextW(hdc, shortcut.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
        }
        if (it.state & MF_CHECKED) {
            RECT mark{r.left, r.top, r.left + kCheckMargin, r.bottom};
            DrawTextW(hdc, u"\u2713", 1, &mark, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        }
        if (it.submenu != nullptr) {
            RECT arrow{r.right - kArrowMargin, r.top, r.right, r.bottom};
            DrawTextW(hdc, u"\u25B8", 1, &arrow, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        }
    }
    SelectObject(hdc, old_font);
    EndPaint(hwnd, &ps);
}

// Handles painting and activation alone. Keys and pen input are taken out of the queue by RunLoop
// and do not come through here while it runs.
LRESULT CALLBACK PopupProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    int index = LevelOfWindow(hwnd);
    if (message == WM_PAINT && index >= 0) {
        PaintLevel(hwnd, tracking->levels[static_cast<size_t>(index)]);
        return 0;
    }
    // Reports the background as erased, since PaintLevel fills the whole client area itself;
    // erasing first would flicker.
    if (message == WM_ERASEBKGND) return 1;
    if (message == WM_MOUSEACTIVATE) return 3;  // menus never take the activation
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Registers the class at first use. A failed registration leaves the flag false, so the next menu
// tries again.
LPCWSTR PopupClass() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = PopupProc;
        wc.lpszClassName = u"#32768";
        wc.style = CS_DBLCLKS;
        registered = RegisterClassW(&wc) != 0;
    }
    return u"#32768";
}

void Redraw(const Level& level) {
    if (level.window == nullptr) return;
    InvalidateRect(level.window, nullptr, FALSE);
    UpdateWindow(level.window);
}

// Shows a menu at a screen point aligned as the flags say; a submenu opens
// beside its item, or on the other side when the screen ends.
bool OpenLevel(HMENU menu, int x, int y, UINT align, const RECT* beside, int parent_index) {
    // The owner may add, remove or grey items in answer to this message, so the menu is looked up
    // and measured after it.
    if (Notify()) {
        SendMessageW(tracking->owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                     MAKELPARAM(static_cast<WORD>(std::max(parent_index, 0)), FALSE));
    }
    Menu* m = MenuFromHandle(menu);
    if (m == nullptr || m->items.empty()) return false;
    Level level;
    level.menu = menu;
    SIZE inside = LayOut(level);
    int border = GetSystemMetrics(SM_CXBORDER);
    // The layout is a client size, while CreateWindowExW wants the outer size including the
    // border.
    int width = inside.cx + 2 * border, height = inside.cy + 2 * border;
    int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
    if (beside != nullptr) {
        // The submenu overlaps its parent by 2 pixels. With a screen of 240, an item from 100 to
        // 200 and a width of 80, x is 198 and would end at 278, so it flips to 100 - 80 + 2 = 22.
        x = beside->right - 2;
        y = beside->top;
        if (x + width > screen_w) x = beside->left - width + 2;
    } else {
        if (align & TPM_RIGHTALIGN)
            x -= width;
        else if (align & TPM_CENTERALIGN)
            x -= width / 2;
        if (align & TPM_BOTTOMALIGN)
            y -= height;
        else if (align & TPM_VCENTERALIGN)
            y -= height / 2;
    }
    // A menu larger than the screen starts at 0. The inner max keeps the upper bound from going
    // below the lower one, which std::clamp does not allow.
    x = std::clamp(x, 0, std::max(0, screen_w - width));
    y = std::clamp(y, 0, std::max(0, screen_h - height));
    // The level goes on the list before its window exists and is taken off again if creation
    // fails. Adding it can move the vector, so no Level reference taken before this call may be
    // used after it.
    tracking->levels.push_back(level);
    HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, PopupClass(), u"", WS_POPUP | WS_BORDER, x, y, width, height, nullptr,
                                nullptr, nullptr, nullptr);
    if (hwnd == nullptr) {
        tracking->levels.pop_back();
        return false;
    }
    // This must come before the window is shown: PopupProc finds the level by its window, and
    // without a match WM_PAINT would go to the default procedure.
    tracking->levels.back().window = hwnd;
    ShowWindow(hwnd, SW_SHOWNA);
    UpdateWindow(hwnd);
    return true;
}

// Closes from the deepest level upwards. Each level leaves the list before its window is
// destroyed, so messages sent during the destruction find no level to act on.
void CloseLevelsAfter(size_t keep) {
    while (tracking->levels.size() > keep) {
        HWND hwnd = tracking->levels.back().window;
        tracking->levels.pop_back();
        if (hwnd != nullptr) DestroyWindow(hwnd);
    }
}

bool Selectable(const MenuItem& it) { return !(it.type & MFT_SEPARATOR); }
// Separate from Selectable on purpose: a grey item can be highlighted but not run.
bool Enabled(const MenuItem& it) { return !(it.state & (MF_GRAYED | MF_DISABLED)); }

// Returns early when nothing changes, so pen moves within one item cause no repainting.
void Select(size_t level_index, int item) {
    Level& level = tracking->levels[level_index];
    if (level.selected == item) return;
    level.selected = item;
    Redraw(level);
}

// Opens the submenu of the highlighted item, after closing whatever was open below this level. The
// keys pass select_first so that the highlight moves into the submenu; the pen does not.
void OpenSubmenu(size_t level_index, bool select_first) {
    CloseLevelsAfter(level_index + 1);
    Level& level = tracking->levels[level_index];
    MenuItem* it = ItemOf(level, level.selected);
    if (it == nullptr || it->submenu == nullptr || !Enabled(*it)) return;
    RECT beside = level.rects[static_cast<size_t>(level.selected)];
    // The item rectangle is in client coordinates and OpenLevel wants screen ones. The count of 2
    // treats the RECT as its two corner points.
    MapWindowPoints(level.window, nullptr, reinterpret_cast<POINT*>(&beside), 2);
    if (OpenLevel(it->submenu, 0, 0, 0, &beside, level.selected) && select_first) {
        Menu* sub = MenuFromHandle(it->submenu);
        for (size_t i = 0; sub != nullptr && i < sub->items.size(); ++i) {
            if (Selectable(sub->items[i])) {
                // The new submenu is now the last level. Separators at its top are passed over.
                Select(tracking->levels.size() - 1, static_cast<int>(i));
                break;
            }
        }
    }
}

// Runs an item: a submenu opens, an enabled command ends the menu.
void Activate(size_t level_index, int item) {
    Select(level_index, item);
    MenuItem* it = ItemOf(tracking->levels[level_index], item);
    if (it == nullptr || !Selectable(*it) || !Enabled(*it)) return;
    if (it->submenu != nullptr) {
        OpenSubmenu(level_index, true);
        return;
    }
    // Records the choice and nothing more. TrackPopupMenuEx returns or posts it after the windows
    // are gone.
    tracking->command = it->id;
    tracking->done = true;
}

// Steps through the deepest level and wraps at both ends, passing over separators. Grey items are
// not skipped. In a menu of separators the loop gives up after count tries.
void MoveSelection(int step) {
    size_t li = tracking->levels.size() - 1;
    Level& level = tracking->levels[li];
    Menu* m = MenuFromHandle(level.menu);
    int count = static_cast<int>(m->items.size());
    int i = level.selected;
    for (int tries = 0; tries < count; ++tries) {
        // With nothing highlighted, down starts at the first item and up at the last. Otherwise
        // adding count keeps the remainder from going negative: in a menu of 4, up from 0 gives (0
        // - 1 + 4) % 4 = 3.
        i = i < 0 ? (step > 0 ? 0 : count - 1) : (i + step + count) % count;
        if (Selectable(m->items[static_cast<size_t>(i)])) {
            Select(li, i);
            return;
        }
    }
}

char16_t Fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// Finds the letter after a single ampersand, folded to lower case, or 0 if there is none. A
// doubled ampersand stands for the character itself and is jumped over, so "R&&D &x" gives x.
char16_t Mnemonic(const MenuItem& it) {
    for (size_t i = 0; i + 1 < it.text.size(); ++i) {
        if (it.text[i] == u'&') {
            if (it.text[i + 1] != u'&') return Fold(it.text[i + 1]);
            ++i;
        }
    }
    return 0;
}

// One match runs at once, and several matches only move the highlight among them. With no match
// the owner is asked through WM_MENUCHAR.
void HandleChar(char16_t ch) {
    size_t li = tracking->levels.size() - 1;
    Level& level = tracking->levels[li];
    Menu* m = MenuFromHandle(level.menu);
    std::vector<int> hits;
    for (size_t i = 0; i < m->items.size(); ++i) {
        if (Selectable(m->items[i]) && Mnemonic(m->items[i]) == Fold(ch)) hits.push_back(static_cast<int>(i));
    }
    if (hits.size() == 1) return Activate(li, hits[0]);
    if (hits.size() > 1) {
        // hits is in rising order, as upper_bound needs. With hits 1 and 4, a highlight on 1 goes
        // to 4, and one on 4 finds no later hit and wraps to 1.
        auto next = std::upper_bound(hits.begin(), hits.end(), level.selected);
        return Select(li, next == hits.end() ? hits[0] : *next);
    }
    LRESULT r = Notify() ? SendMessageW(tracking->owner, WM_MENUCHAR, MAKEWPARAM(ch, MF_POPUP),
                                        reinterpret_cast<LPARAM>(level.menu))
                         : 0;
    // The owner's answer packs an item position in the low word and the action in the high word.
    // Without notifications the answer is 0, which ends in the beep.
    int item = LOWORD(static_cast<uintptr_t>(r));
    switch (HIWORD(static_cast<uintptr_t>(r))) {
        case MNC_EXECUTE:
            Activate(li, item);
            break;
        case MNC_SELECT:
            if (ItemOf(level, item) != nullptr) Select(li, item);
            break;
        case MNC_CLOSE:
            tracking->done = true;
            break;
        default:
            MessageBeep(0);
            break;
    }
}

// True when the key moves, opens, closes or chooses; other keys may be
// characters that pick an item by its mnemonic.
bool HandleKey(WPARAM vk) {
    size_t li = tracking->levels.size() - 1;
    switch (vk) {
        case VK_ESCAPE:
            // Escape goes back one level and cancels the whole menu only at the first. The first
            // level is not closed here, because RunLoop reads levels[0] on each pass.
            if (li > 0)
                CloseLevelsAfter(li);
            else
                tracking->done = true;
            break;
        case VK_UP:
            MoveSelection(-1);
            break;
        case VK_DOWN:
            MoveSelection(1);
            break;
        case VK_RIGHT:
            OpenSubmenu(li, true);
            break;
        case VK_LEFT:
            if (li > 0) CloseLevelsAfter(li);
            break;
        case VK_RETURN: {
            int selected = tracking->levels[li].selected;
            if (selected >= 0) Activate(li, selected);
            break;
        }
        default:
            return false;
    }
    return true;
}

// The level and item under a screen point; false when outside every menu.
bool HitTest(POINT p, size_t* level_index, int* item) {
    // Searches from the deepest level, since a submenu lies over the edge of its parent and must
    // win where they overlap. The unsigned countdown tests before it subtracts, so it stops after
    // index 0.
    for (size_t li = tracking->levels.size(); li-- > 0;) {
        Level& level = tracking->levels[li];
        RECT window;
        GetWindowRect(level.window, &window);
        if (!PtInRect(&window, p)) continue;
        POINT c = p;
        ScreenToClient(level.window, &c);
        *level_index = li;
        *item = -1;
        for (size_t i = 0; i < level.rects.size(); ++i) {
            if (PtInRect(&level.rects[i], c)) *item = static_cast<int>(i);
        }
        return true;
    }
    return false;
}

// A press or a move highlights the item and opens its submenu; a command runs on release, so the
// pen can slide to another item first. A release outside the menus does nothing, so lifting the
// pen there leaves the menu up.
void HandlePen(UINT message, POINT p) {
    size_t li = 0;
    int item = -1;
    bool inside = HitTest(p, &li, &item);
    bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_LBUTTONDBLCLK ||
                 message == WM_RBUTTONDBLCLK;
    bool release = message == WM_LBUTTONUP || message == WM_RBUTTONUP;
    if (!inside) {
        if (press) tracking->done = true;  // a press outside every menu cancels it
        return;
    }
    if (item < 0) return;
    MenuItem* it = ItemOf(tracking->levels[li], item);
    if (it == nullptr || !Selectable(*it)) return;
    if (release) {
        // A release on a submenu item leaves the submenu open, as the press or move before it has
        // already dealt with it.
        if (it->submenu == nullptr) Activate(li, item);
        return;
    }
    bool changed = tracking->levels[li].selected != item;
    Select(li, item);
    if (it->submenu == nullptr)
        CloseLevelsAfter(li + 1);
    else if (changed || tracking->levels.size() == li + 1)
        OpenSubmenu(li, false);
}

// Takes messages itself until an item is chosen, the menu is cancelled, the capture is lost or the
// owner goes away. It needs an open first level that holds the capture.
void RunLoop() {
    MSG msg;
    while (!tracking->done) {
        if (GetCapture() != tracking->levels[0].window) break;  // WM_CANCELMODE or another capture
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (display::IsHeadless() && !ScriptRunning()) break;  // nobody is there to choose
            WaitForEvents(MsUntilNextTimer());
            continue;
        }
        if (msg.message == WM_QUIT) {
            // Puts the quit message back, so that the program's own loop, which runs again after
            // the menu closes, still sees it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            // A key that HandleKey does not use is translated, and the character comes back
            // through the queue to HandleChar as WM_CHAR or WM_SYSCHAR.
            if (!HandleKey(msg.wParam)) TranslateMessage(&msg);
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR)
            HandleChar(static_cast<char16_t>(msg.wParam));
        else if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
            HandlePen(msg.message, msg.pt);
        else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP)
            continue;
        else {
            TranslateMessage(&msg);
            // Timers, painting and other posted messages still reach their windows while the menu
            // is up. Their handlers may destroy the owner, hence the test below.
            DispatchMessageW(&msg);
        }
        if (!IsWindow(tracking->owner)) break;
    }
}

}  // namespace
}  // namespace wince::user

using namespace wince::user;

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS) {
    // One menu at a time: a call made from a handler while a menu is up fails and leaves the
    // running menu alone.
    if (MenuFromHandle(menu) == nullptr || !IsWindow(owner) || tracking != nullptr) return FALSE;
    Tracking state;
    state.owner = owner;
    state.flags = flags;
    tracking = &state;
    // Asks the window that holds the capture to end its own pen tracking before the menu takes the
    // capture over.
    if (HWND capture = GetCapture()) SendMessageW(capture, WM_CANCELMODE, 0, 0);
    if (Notify()) SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
    if (OpenLevel(menu, x, y, flags, nullptr, 0)) {
        SetCapture(state.levels[0].window);
        RunLoop();
    }
    // Needs tracking still set, so the pointer is cleared after it. It must be cleared before
    // returning, since it points at a local.
    CloseLevelsAfter(0);
    if (GetCapture() == nullptr || LevelOfWindow(GetCapture()) >= 0) ReleaseCapture();
    tracking = nullptr;
    // Tests flags directly because Notify reads tracking, which is null by now. The owner may have
    // been destroyed during the loop.
    if (!(flags & TPM_NONOTIFY) && IsWindow(owner)) SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
    // A cancelled menu returns 0 here. Without this flag the command is posted, so the owner
    // handles it after this call has returned.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(state.command);
    if (state.command != 0 && IsWindow(owner))
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(state.command), 0), 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}

BOOL EndMenu() {
    if (tracking == nullptr) return FALSE;
    tracking->done = true;
    return TRUE;
}

// For a window that is not a child, the GWL_ID slot holds the menu handle. For a child it holds
// the control id, so children are refused here and in SetMenu.
HMENU GetMenu(HWND hwnd) {
    if (!IsWindow(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) return nullptr;
    return reinterpret_cast<HMENU>(GetWindowLongW(hwnd, GWL_ID));
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
    if (!IsWindow(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD)) return FALSE;
    if (menu != nullptr && MenuFromHandle(menu) == nullptr) return FALSE;
    SetWindowLongW(hwnd, GWL_ID, reinterpret_cast<LONG_PTR>(menu));
    return TRUE;
}
