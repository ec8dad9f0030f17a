// Basic types of the device API: integer widths, handles, geometry records.
// Text at the device API is UTF-16; pointers and message parameters are
// pointer-sized on this machine, so nothing here may truncate them.
#pragma once

#include <cstddef>
#include <cstdint>

#define WINAPI
#define CALLBACK
#define APIENTRY

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
// Exactly 32 bits through the fixed-width type. A plain unsigned long takes 64 bits on many hosts
// and would change the layout of the records below.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int INT;
typedef unsigned int UINT;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef char CHAR;
// A type of its own in C++, distinct from wchar_t, so literals passed to the API need the u"..."
// prefix; L"..." does not convert.
typedef char16_t WCHAR;
typedef WCHAR TCHAR;
typedef void VOID;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* PLONG;
typedef LONG* LPLONG;
typedef BOOL* LPBOOL;
typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;

typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef DWORD COLORREF;
typedef WORD ATOM;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define MAX_PATH 260

// Handles are distinct pointer types so that a window is never passed where a
// device context is expected.
#define QWK_DECLARE_HANDLE(name) \
    struct name##__ {            \
        int unused;              \
    };                           \
    typedef name##__* name
// Being void*, it accepts the typed handles below without a cast, but C++ needs a cast to get a
// typed handle back.
typedef void* HANDLE;
QWK_DECLARE_HANDLE(HWND);
QWK_DECLARE_HANDLE(HDC);
QWK_DECLARE_HANDLE(HMENU);
QWK_DECLARE_HANDLE(HINSTANCE);
QWK_DECLARE_HANDLE(HKEY);
QWK_DECLARE_HANDLE(HBITMAP);
QWK_DECLARE_HANDLE(HBRUSH);
QWK_DECLARE_HANDLE(HPEN);
QWK_DECLARE_HANDLE(HFONT);
QWK_DECLARE_HANDLE(HRGN);
QWK_DECLARE_HANDLE(HICON);
QWK_DECLARE_HANDLE(HPALETTE);
QWK_DECLARE_HANDLE(HACCEL);
#undef QWK_DECLARE_HANDLE
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
typedef HANDLE HGDIOBJ;
typedef HANDLE HLOCAL;
typedef HANDLE HGLOBAL;
typedef HANDLE HRSRC;
typedef HKEY* PHKEY;
typedef INT_PTR (*FARPROC)();

// All bits set, so it is not null: a plain null test lets it through, and callers must compare
// with this value.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
struct POINT {
    LONG x;
    LONG y;
};
typedef POINT* LPPOINT;
struct SIZE {
    LONG cx;
    LONG cy;
};
typedef SIZE* LPSIZE;

// One 64-bit count in two halves: (high << 32) | low, with high widened first. The record is only
// DWORD-aligned, so copy the halves instead of casting its address to a 64-bit pointer.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
typedef FILETIME* LPFILETIME;
struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

// Red takes the lowest byte: RGB(0x12, 0x34, 0x56) gives 0x00563412. The BYTE parameters cut
// larger arguments, so 256 becomes 0.
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

constexpr WORD LOWORD(uintptr_t v) { return static_cast<WORD>(v & 0xFFFF); }
constexpr WORD HIWORD(uintptr_t v) { return static_cast<WORD>((v >> 16) & 0xFFFF); }
constexpr BYTE LOBYTE(uintptr_t v) { return static_cast<BYTE>(v & 0xFF); }
constexpr BYTE HIBYTE(uintptr_t v) { return static_cast<BYTE>((v >> 8) & 0xFF); }
// The high half is widened before the shift; otherwise a WORD promotes to int and 0x8000 or more
// would reach its sign bit. MAKELONG(0x5678, 0x1234) gives 0x12345678.
constexpr DWORD MAKELONG(WORD lo, WORD hi) { return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16); }
// With 64-bit parameters the upper half stays zero: two words of 0xFFFF give 0xFFFFFFFF, not -1.
// GET_X_LPARAM still reads -1 from it, because it sign-extends the word.
constexpr LPARAM MAKELPARAM(WORD lo, WORD hi) { return static_cast<LPARAM>(MAKELONG(lo, hi)); }
constexpr WPARAM MAKEWPARAM(WORD lo, WORD hi) { return static_cast<WPARAM>(MAKELONG(lo, hi)); }
// Signed client coordinates packed in an LPARAM (a capturing window sees negatives).
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(lp))); }
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))
// Also true for NULL. Test it before reading a name as text, since a number made by
// MAKEINTRESOURCEW points at no string.
#define IS_INTRESOURCE(p) ((reinterpret_cast<uintptr_t>(p) >> 16) == 0)
