// The clipboard: formats and their data, kept in the process; registered
// format names; delayed rendering; text offered as both CF_TEXT (code page
// 1252) and CF_UNICODETEXT; and text exchanged with the desktop's clipboard
// (UTF-8, lines ending in LF), which the headless screen keeps in memory.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "wince/api/clipboard.h"
#include "wince/api/codepage.h"
#include "wince/api/error.h"
#include "wince/api/gdi.h"
#include "wince/api/memory.h"
#include "wince/api/user.h"
#include "wince/display/display.h"
#include "wince/user/clipboard_owner.h"
#include "wince/user/text_util.h"

namespace wince::user {
namespace {

struct Entry {
    UINT format;
    HANDLE data;       // NULL: promised, not yet rendered
    bool synthesized;  // made from the other text format
};

std::vector<Entry> entries;
std::vector<std::u16string> registered;  // format 0xC000 + index
bool is_open = false;
HWND opener = nullptr;
HWND owner = nullptr;
bool changed_while_open = false;
std::string exported_text;  // what this process last gave the desktop

bool IsGdiFormat(UINT format) {
    return format == CF_BITMAP || format == CF_PALETTE || format == CF_ENHMETAFILE ||
           (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST);
}

// The memory blocks still on the clipboard when the process ends go with it
// (its GDI objects end with the device's own tables). Made after the list,
// so it is undone before it.
struct BlocksFreedAtExit {
    ~BlocksFreedAtExit() {
        for (Entry& e : entries)
            if (e.data != nullptr && !IsGdiFormat(e.format)) LocalFree(e.data);
    }
} blocksFreedAtExit;

void Release(Entry& e) {
    if (e.data == nullptr) return;
    if (IsGdiFormat(e.format))
        DeleteObject(e.data);
    else
        LocalFree(e.data);
    e.data = nullptr;
}

Entry* Find(UINT format) {
    for (Entry& e : entries) {
        if (e.format == format) return &e;
    }
    return nullptr;
}

void Clear() {
    for (Entry& e : entries) Release(e);
    entries.clear();
}

// A block holding a copy of text of bytes length (with terminators).
HLOCAL BlockOf(const void* bytes, size_t size) {
    HLOCAL block = LocalAlloc(LMEM_FIXED, static_cast<UINT>(size));
    if (block != nullptr) std::memcpy(block, bytes, size);
    return block;
}

// The text of a block, read no further than the block reaches.
std::u16string WideTextOf(HANDLE block) {
    size_t chars = LocalSize(block) / sizeof(char16_t);
    const auto* p = static_cast<const char16_t*>(block);
    size_t n = 0;
    while (n < chars && p[n] != 0) ++n;
    return std::u16string(p, n);
}

std::string NarrowTextOf(HANDLE block) {
    size_t bytes = LocalSize(block);
    const auto* p = static_cast<const char*>(block);
    size_t n = 0;
    while (n < bytes && p[n] != 0) ++n;
    return std::string(p, n);
}

HLOCAL Convert(HANDLE block, UINT to_format, UINT code_page) {
    if (to_format == CF_TEXT) {
        std::u16string wide = WideTextOf(block);
        int size = WideCharToMultiByte(code_page, 0, wide.c_str(), static_cast<int>(wide.size()) + 1, nullptr, 0,
                                       nullptr, nullptr);
        if (size <= 0) return nullptr;
        std::string narrow(static_cast<size_t>(size), '\0');
        WideCharToMultiByte(code_page, 0, wide.c_str(), static_cast<int>(wide.size()) + 1, narrow.data(), size, nullptr,
                            nullptr);
        return BlockOf(narrow.data(), narrow.size());
    }
    std::string narrow = NarrowTextOf(block);
    int size = MultiByteToWideChar(code_page, 0, narrow.c_str(), static_cast<int>(narrow.size()) + 1, nullptr, 0);
    if (size <= 0) return nullptr;
    std::u16string wide(static_cast<size_t>(size), u'\0');
    MultiByteToWideChar(code_page, 0, narrow.c_str(), static_cast<int>(narrow.size()) + 1, wide.data(), size);
    return BlockOf(wide.data(), wide.size() * sizeof(char16_t));
}

HANDLE Render(Entry* e) {
    if (e->data == nullptr && owner != nullptr && IsWindow(owner)) {
        UINT format = e->format;
        SendMessageW(owner, WM_RENDERFORMAT, format, 0);
        e = Find(format);
    }
    return e != nullptr ? e->data : nullptr;
}

// The desktop ends lines with LF, the device with CR LF.
std::string DesktopLineEnds(const std::string& device) {
    std::string out;
    out.reserve(device.size());
    size_t from = 0;
    for (size_t cr = device.find("\r\n"); cr != std::string::npos; cr = device.find("\r\n", from)) {
        out.append(device, from, cr - from);
        from = cr + 1;  // the LF stays
    }
    out.append(device, from, std::string::npos);
    return out;
}

std::string DeviceLineEnds(const std::string& desktop) {
    std::string out;
    out.reserve(desktop.size() + desktop.size() / 16);
    for (size_t i = 0; i < desktop.size(); ++i) {
        if (desktop[i] == '\n' && (i == 0 || desktop[i - 1] != '\r')) out += '\r';
        out += desktop[i];
    }
    return out;
}

// Text the desktop holds that some other program put there becomes this
// clipboard's content, owned by nobody.
void TakeDesktopText() {
    if (!display::DesktopHasText()) return;
    std::string utf8;
    if (!display::GetDesktopText(&utf8) || utf8 == exported_text) return;
    const std::string device = DeviceLineEnds(utf8);
    int size = MultiByteToWideChar(CP_UTF8, 0, device.c_str(), static_cast<int>(device.size()) + 1, nullptr, 0);
    if (size <= 0) return;
    std::u16string wide(static_cast<size_t>(size), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, device.c_str(), static_cast<int>(device.size()) + 1, wide.data(), size);
    HLOCAL block = BlockOf(wide.data(), wide.size() * sizeof(char16_t));
    if (block == nullptr) return;
    if (owner != nullptr && IsWindow(owner)) SendMessageW(owner, WM_DESTROYCLIPBOARD, 0, 0);
    Clear();
    owner = nullptr;
    entries.push_back(Entry{CF_UNICODETEXT, block, false});
    exported_text = utf8;
}

void GiveDesktopText() {
    HANDLE text = nullptr;
    if (Entry* e = Find(CF_UNICODETEXT); e != nullptr && !e->synthesized) text = Render(e);
    HLOCAL converted = nullptr;
    if (text == nullptr) {
        Entry* narrow = Find(CF_TEXT);
        HANDLE data = narrow != nullptr ? Render(narrow) : nullptr;
        if (data == nullptr) return;
        text = converted = Convert(data, CF_UNICODETEXT, CP_ACP);
        if (text == nullptr) return;
    }
    // Straight from the block, read no further than it reaches.
    const auto* wide = static_cast<const char16_t*>(text);
    const size_t room = LocalSize(text) / sizeof(char16_t);
    size_t length = 0;
    while (length < room && wide[length] != 0) ++length;
    const int units = static_cast<int>(length);
    const int size = units == 0 ? 0 : WideCharToMultiByte(CP_UTF8, 0, wide, units, nullptr, 0, nullptr, nullptr);
    if (units > 0 && size <= 0) {
        if (converted != nullptr) LocalFree(converted);
        return;
    }
    std::string utf8(static_cast<size_t>(size), '\0');
    if (size > 0) WideCharToMultiByte(CP_UTF8, 0, wide, units, utf8.data(), size, nullptr, nullptr);
    if (converted != nullptr) LocalFree(converted);
    utf8 = DesktopLineEnds(utf8);
    if (display::SetDesktopText(utf8)) exported_text = std::move(utf8);
}

}  // namespace

void ClipboardOwnerDestroyed(HWND hwnd) {
    if (owner != hwnd) return;
    bool promised = false;
    for (const Entry& e : entries) promised |= e.data == nullptr;
    if (promised) SendMessageW(hwnd, WM_RENDERALLFORMATS, 0, 0);
    // Promises that were not kept lapse with their owner.
    std::erase_if(entries, [](const Entry& e) { return e.data == nullptr; });
    owner = nullptr;
    if (is_open && opener == hwnd) {
        is_open = false;
        opener = nullptr;
    }
}

}  // namespace wince::user

using namespace wince::user;

BOOL OpenClipboard(HWND hwnd) {
    if (is_open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (hwnd != nullptr && !IsWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    is_open = true;
    opener = hwnd;
    changed_while_open = false;
    TakeDesktopText();
    return TRUE;
}

BOOL CloseClipboard() {
    if (!is_open) return FALSE;
    is_open = false;
    opener = nullptr;
    if (changed_while_open) GiveDesktopText();
    changed_while_open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!is_open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (owner != nullptr && owner != opener && IsWindow(owner)) SendMessageW(owner, WM_DESTROYCLIPBOARD, 0, 0);
    Clear();
    owner = opener;
    changed_while_open = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    // The owner may render a promised format while another window has the
    // clipboard open (WM_RENDERFORMAT); otherwise it must be open.
    Entry* existing = Find(format);
    bool rendering = existing != nullptr && existing->data == nullptr && data != nullptr;
    if ((!is_open && !rendering) || format == 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (data == nullptr && owner == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);  // nobody would render the promise
        return nullptr;
    }
    if (existing != nullptr) {
        Release(*existing);
        existing->data = data;
        existing->synthesized = false;
    } else {
        entries.push_back(Entry{format, data, false});
    }
    // A new text replaces the text made from the other format.
    UINT other = format == CF_TEXT ? CF_UNICODETEXT : format == CF_UNICODETEXT ? CF_TEXT : 0;
    if (other != 0) {
        std::erase_if(entries, [other](Entry& e) {
            if (e.format != other || !e.synthesized) return false;
            Release(e);
            return true;
        });
    }
    // Keeping a promise leaves the content as it was: the desktop has its text already.
    if (is_open && !rendering) changed_while_open = true;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    if (!is_open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    if (Entry* e = Find(format)) return Render(e);
    UINT other = format == CF_TEXT ? CF_UNICODETEXT : format == CF_UNICODETEXT ? CF_TEXT : 0;
    Entry* source = other != 0 ? Find(other) : nullptr;
    if (source == nullptr) return nullptr;
    HANDLE data = Render(source);
    if (data == nullptr) return nullptr;
    HLOCAL converted = Convert(data, format, CP_ACP);
    if (converted == nullptr) return nullptr;
    entries.push_back(Entry{format, converted, true});
    return converted;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    if (!is_open) TakeDesktopText();
    if (Find(format) != nullptr) return TRUE;
    if (format == CF_TEXT) return Find(CF_UNICODETEXT) != nullptr;
    if (format == CF_UNICODETEXT) return Find(CF_TEXT) != nullptr;
    return FALSE;
}

HWND GetClipboardOwner() { return owner != nullptr && IsWindow(owner) ? owner : nullptr; }
HWND GetOpenClipboardWindow() { return is_open ? opener : nullptr; }

UINT EnumClipboardFormats(UINT format) {
    if (!is_open) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    SetLastError(ERROR_SUCCESS);
    bool take_next = format == 0;
    for (const Entry& e : entries) {
        if (take_next) return e.format;
        if (e.format == format) take_next = true;
    }
    return 0;
}

int CountClipboardFormats() { return static_cast<int>(entries.size()); }

UINT RegisterClipboardFormatW(LPCWSTR name) {
    if (name == nullptr || name[0] == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    for (size_t i = 0; i < registered.size(); ++i) {
        if (EqualNoCase(registered[i], name)) return static_cast<UINT>(0xC000 + i);
    }
    if (registered.size() >= 0x3FFF) return 0;
    registered.emplace_back(name);
    return static_cast<UINT>(0xC000 + registered.size() - 1);
}

int GetClipboardFormatNameW(UINT format, LPWSTR buffer, int size) {
    if (format < 0xC000 || format - 0xC000 >= registered.size()) return 0;
    return CopyTextOut(registered[format - 0xC000], buffer, size);
}
