// Window classes, windows and their texts with 8-bit names.
#include "platform/windows/window_utils.h"

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/system/processes.h"
#include "base/system/program_folders.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/message_loop.h"
#include "platform/windows/program_facts.h"
#include "wince/api/gdi.h"
#include "wince/api/module.h"
#include "wince/api/user.h"

namespace {

constexpr int kWideTextSize = 2048;
// Display flags of the application record that set scroll ranges with a page size.
constexpr uint32_t kPageSizedScrollRanges = 0x4 | 0x8 | 0x10 | 0x100;
constexpr uintptr_t kFirstClassNameValue = 0xC000;

// A wide copy of an 8-bit name, NULL for NULL.
struct WideName {
    // The wide text lives inside the object, so value is valid only as long as the object is: keep
    // it in a named local until the call using it has returned. A copy of the object would still
    // point into the first one.
    WCHAR text[kWideTextSize];
    const WCHAR* value;
    explicit WideName(const char* name) : value(nullptr) {
        if (!name) return;
        // Ends the text beforehand, so that value points at an empty string even if the conversion
        // writes nothing.
        text[0] = 0;
        NarrowToWide(0, name, -1, text, kWideTextSize);
        value = text;
    }
};

}  // namespace

ATOM RegisterAppWindowClass(const WindowClassRecord* r) {
    WideName menu(r->menuName), name(r->className);
    // The fields are filled by position, so their order must follow WNDCLASSW. Both wide names
    // must outlive the registration call.
    WNDCLASSW wc = {r->style, r->windowProc, r->classExtra, r->windowExtra, r->instance,
                    r->icon,  r->cursor,     r->background, menu.value,     name.value};
    return RegisterClassW(&wc);
}

int GetClassInfoNarrow(HINSTANCE instance, const char* className, WindowClassRecord* r) {
    WNDCLASSW wc = {};
    BOOL found;
    // A small value is an integer class identifier, not an address, and is passed on without
    // conversion.
    if (reinterpret_cast<uintptr_t>(className) < kFirstClassNameValue) {
        found = GetClassInfoW(instance, MAKEINTRESOURCEW(reinterpret_cast<uintptr_t>(className)), &wc);
    } else {
        WideName name(className);
        found = GetClassInfoW(instance, name.value, &wc);
    }
    if (!found) return 0;
    // The menu name and class name in the caller's record are left as they were, so they cannot be
    // relied on after this call.
    r->style = wc.style;
    r->windowProc = wc.lpfnWndProc;
    r->classExtra = wc.cbClsExtra;
    r->windowExtra = wc.cbWndExtra;
    r->instance = wc.hInstance;
    r->icon = wc.hIcon;
    r->cursor = wc.hCursor;
    r->background = wc.hbrBackground;
    return 1;
}

HWND CreateAppWindow(const char* className, const char* title, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance, void* parameter) {
    DWORD exStyle = 0x80000000;
    // The flag arrives among the ordinary styles, but Windows takes this border as extended style
    // bits, so it is removed from one set and translated into the other.
    if (style & kStyleModalFrame) {
        style &= ~kStyleModalFrame;
        exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
    }
    if (!instance) instance = TheProgramFacts()->instance;
    WideName wideClass(className), wideTitle(title);
    return CreateWindowExW(exStyle, wideClass.value, wideTitle.value, style, x, y, width, height, parent, menu,
                           instance, parameter);
}

int GetClassNameNarrow(HWND window, char* buffer, int size) {
    if (size <= 0) return 0;
    // Window class names have at most 256 characters, so this holds any of them with its
    // terminator.
    WCHAR wide[257];
    // A window already gone leaves the wide buffer unwritten.
    const int length = GetClassNameW(window, wide, 257);
    if (length <= 0) {
        buffer[0] = 0;
        return 0;
    }
    WideToNarrow(0, wide, -1, buffer, size);
    // The smaller of the two lengths is returned, so a name cut to fit the buffer is reported with
    // the length it has there.
    return StrLen(buffer) < length ? StrLen(buffer) : length;
}

int GetWindowTextNarrow(HWND window, char* buffer, int size) {
    if (size <= 0) return 0;
    // As many wide characters as the caller has bytes, terminator included, which is also the
    // limit given to GetWindowTextW.
    auto* wide = static_cast<WCHAR*>(MemAlloc(sizeof(WCHAR) * static_cast<uint32_t>(size)));
    if (!wide) return 0;
    // This length counts wide characters, which can differ from the number of bytes written when a
    // character takes more than one.
    int length = GetWindowTextW(window, wide, size);
    WideToNarrow(0, wide, -1, buffer, size);
    MemFree(wide);
    return length;
}

void SetWindowTextNarrow(HWND window, const char* text) {
    // WideName keeps null as null, so a missing text is turned into an empty one here.
    WideName wide(text ? text : "");
    SetWindowTextW(window, wide.value);
}

int WindowRectangle(HWND window, RECT* out) {
    // For no window the answer is the screen, with right and bottom naming the last pixel: 799 and
    // 479 on an 800 by 480 screen. GetWindowRect instead gives edges one past the last pixel.
    if (!window) {
        *out = {0, 0, GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1};
        return 1;
    }
    return GetWindowRect(window, out);
}

int ScreenHeightOutsideFrame() {
    // Zeroed first, so that without a frame window the full screen height is returned.
    RECT frame = {0, 0, 0, 0};
    GetWindowRect(TheProgramFacts()->frameWindow, &frame);
    return GetSystemMetrics(SM_CYSCREEN) - (frame.bottom - frame.top);
}

void SetScrollBarRange(HWND window, int bar, int32_t minimum, int32_t maximum, int32_t page, int redraw) {
    DisplayFacts* display = TheDisplayFacts();
    uint32_t shown = bar ? kVerticalBarShown : kHorizontalBarShown;
    // Windows hides a scroll bar whose limits are equal, so a bar switched off in the options gets
    // the range 0 to 0.
    if (!(display->scrollBarOptions & shown)) minimum = maximum = 0;
    int which = bar ? SB_VERT : SB_HORZ;
    // With a page size the top of the range has to include the page, or the last positions could
    // not be reached: a maximum of 100 with page 20 is sent as 120. A maximum of 0 stays 0, so
    // that an empty range does not become scrollable.
    if (display->displayFlags & kPageSizedScrollRanges) {
        SCROLLINFO info = {
            sizeof info, SIF_RANGE | SIF_PAGE, minimum, maximum ? maximum + page : 0, static_cast<UINT>(page), 0, 0};
        SetScrollInfo(window, which, &info, redraw);
    } else {
        SetScrollRange(window, which, minimum, maximum, redraw);
    }
    if (display->scrollBarOptions & kFrameRelayoutPending) {
        // Cleared before sending, because SendMessageW runs the frame's handler before it returns;
        // a scroll range set during that relayout would otherwise send the message again.
        display->scrollBarOptions &= ~kFrameRelayoutPending;
        SendMessageW(TheProgramFacts()->frameWindow, kRelayoutFrameMessage, 0, 0);
    }
}

int SystemMetric(int index) {
    // Sizing borders count as 4 pixels whatever the system reports, so layout code gets this width
    // only by asking here.
    if (index == SM_CXFRAME || index == SM_CYFRAME) return 4;
    return GetSystemMetrics(index);
}

// Twelve pixels in each word, packed as GetMenuCheckMarkDimensions does it.
DWORD MenuCheckSize() { return 0x000C000C; }

DWORD SysColour(int index) {
    DWORD colour = GetSysColor(index);
    // Plain colours have a zero top byte, so this answer differs from every real one, black
    // included.
    if (index == (SYS_COLOR_INDEX_FLAG | COLOR_GRAYTEXT) && colour == 0) return 0xFF000000;
    return colour;
}

int GetTextMetricsNarrow(HDC dc, void* textMetrics) {
    // The untyped pointer must refer to a whole TEXTMETRICW.
    auto* tm = static_cast<TEXTMETRICW*>(textMetrics);
    int result = GetTextMetricsW(dc, tm);
    // The wide call can report characters above 255, which an 8-bit text cannot contain. The field
    // is set even when the call fails.
    tm->tmLastChar = 255;
    return result;
}

intptr_t EmptyWindowHook(intptr_t value, HWND) { return value; }

HBITMAP LoadBitmapById(HINSTANCE instance, int bitmapId) { return LoadBitmapW(instance, MAKEINTRESOURCEW(bitmapId)); }

HICON LoadAppIcon(HINSTANCE, int iconId) {
    if (iconId == 0) return nullptr;
    // Each pair is an icon number and its replacement in language variant 2. No replacement
    // appears as a first number, so the loop can run on after a match without replacing twice.
    static const int kEnglishIcons[][2] = {{2000, 2300}, {2002, 2302}, {2003, 2303}, {2005, 2305},
                                           {2006, 2306}, {2008, 2308}, {2195, 2309}};
    if (ResourceLanguageVariant() == 2)
        for (const auto& pair : kEnglishIcons)
            if (pair[0] == iconId) iconId = pair[1];
    // The instance passed in is ignored; icons come from the program's own.
    return LoadIconW(TheProgramFacts()->instance, MAKEINTRESOURCEW(iconId));
}

// Libraries are loaded only from the program folder: a path named in a data
// file must not make the program run code from anywhere else.
HMODULE LoadLibraryNarrow(const char* path) {
    if (!path) return nullptr;
    const char* folder = TheProgramFolders()->programFolder;
    int folderLength = StrLen(folder);
    // An empty folder is refused first, since comparing zero characters would match every path.
    if (folderLength == 0 || StrCmpNoCaseN(path, folder, folderLength) != 0) return nullptr;
    // What follows the folder must be a bare file name. For the folder \app\, the path \app\x.dll
    // leaves x.dll and is accepted, while \app\sub\x.dll is refused for its second backslash.
    const char* name = path + folderLength;
    if (*name == 0 || StrFindChar(name, '\\') || StrFindChar(name, '/') || StrCmp(name, "..") == 0) return nullptr;
    WideName wide(path);
    HMODULE module = LoadLibraryW(wide.value);
    // Values up to 31 are taken as error codes and become null, so callers need just one test.
    return reinterpret_cast<uintptr_t>(module) > 31 ? module : nullptr;
}

FARPROC GetProcAddressNarrow(HMODULE module, const char* entry) {
    // A value below 0x10000 is an ordinal, not a string, and goes through unconverted.
    if (reinterpret_cast<uintptr_t>(entry) < 0x10000) return GetProcAddressW(module, reinterpret_cast<LPCWSTR>(entry));
    WideName wide(entry);
    return GetProcAddressW(module, wide.value);
}

int RegisterRedrawnWindowClass(HINSTANCE instance, const char* className, WNDPROC windowProc, HBRUSH background) {
    WindowClassRecord existing;
    // A class already registered counts as success and keeps its own procedure and brush; the ones
    // passed in are then unused. The name must be a string, because registering converts it as
    // text.
    if (GetClassInfoNarrow(instance, className, &existing)) return 1;
    WindowClassRecord record{};
    // With both styles a change of width or height repaints the whole window, not just the
    // uncovered part.
    record.style = CS_HREDRAW | CS_VREDRAW;
    record.windowProc = windowProc;
    record.instance = instance;
    record.cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(kArrowCursor));
    record.background = background;
    record.className = className;
    return RegisterAppWindowClass(&record) != 0 ? 1 : 0;
}
