// Device API: drawing. Device contexts (screen, window, memory, printer),
// regions, pens, brushes, fonts and text, shapes, bitmaps and raster
// operations, icons. Coordinates are MM_TEXT: one logical unit is one pixel,
// moved only by the window and viewport origins.
#pragma once
#include "wince/api/types.h"

// Declares drawing through device contexts: a caller obtains a context, selects pens, brushes,
// fonts or bitmaps into it, and then calls the shape, text and bitmap functions. The context holds
// the state these calls share, such as colours, modes, origins, the clip and the current position.
// Selecting an object hands back the one it replaces, which the caller selects again before
// deleting its own. GetDC and GetWindowDC pair with ReleaseDC, and the Create calls for contexts
// with DeleteDC. The records describe objects to create or receive facts about existing ones.
typedef INT* LPINT;

// ---- Records -------------------------------------------------------------

#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64

struct LOGFONTW {
    // Negative asks for a character height without internal leading, positive for a full cell
    // height, 0 for a default. In pixels, 12 points at 96 per inch is -(12 * 96 / 72) = -16.
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;  // tenths of a degree, counter-clockwise
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    WCHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONTW* LPLOGFONTW;

struct TEXTMETRICW {
    // Equals tmAscent + tmDescent. Internal leading lies inside this height, so tmHeight -
    // tmInternalLeading gives the character height; external leading lies outside and is added
    // between lines by the caller.
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    WCHAR tmFirstChar;
    WCHAR tmLastChar;
    WCHAR tmDefaultChar;
    WCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRICW* LPTEXTMETRICW;

// TEXTMETRICW followed by the outline font's extra fields.
struct NEWTEXTMETRICW : TEXTMETRICW {
    DWORD ntmFlags;
    // This size and the two below are in the font's design units, not the pixels of the inherited
    // fields. They need scaling: 1024 units of a 2048 unit em are half the character height.
    UINT ntmSizeEM;
    UINT ntmCellHeight;
    UINT ntmAvgWidth;
};

struct ENUMLOGFONTW {
    // Must stay the first member, because an enumeration callback casts its LOGFONTW pointer to
    // this record.
    LOGFONTW elfLogFont;
    WCHAR elfFullName[LF_FULLFACESIZE];
    WCHAR elfStyle[LF_FACESIZE];
};

// The callback of EnumFontFamiliesW receives an ENUMLOGFONTW and a
// NEWTEXTMETRICW through these pointers; both start with the plain records.
typedef int(CALLBACK* FONTENUMPROCW)(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM);

// The advance of a character is A + B + C. A and C are signed because a glyph may reach beyond its
// cell. The unsigned B makes the plain sum unsigned: -3 + 2 + 0 becomes 4294967295, so cast B to
// int first.
struct ABC {
    int abcA;
    UINT abcB;
    int abcC;
};
typedef ABC* LPABC;

struct LOGPEN {
    UINT lopnStyle;
    // The x member carries the width; y is not used.
    POINT lopnWidth;
    COLORREF lopnColor;
};
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    // The meaning depends on lbStyle: an HS_ value for BS_HATCHED, a bitmap handle for BS_PATTERN,
    // a pointer to a packed DIB for BS_DIBPATTERNPT. Hence the pointer-sized type.
    ULONG_PTR lbHatch;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    // The distance from one row to the next, padding included. Step by this rather than by the
    // pixel width: 10 pixels of 24 bits take 30 bytes, but a DIB row is padded to 32.
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};
typedef BITMAP* LPBITMAP;

// Blue comes first here, while a COLORREF has red in its lowest byte, so the two cannot be copied
// onto each other.
struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  // positive: bottom row first
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    // May be 0 for BI_RGB; the size is then ((width * bits + 31) / 32) * 4 times the absolute
    // height. For 10 x 5 pixels of 24 bits: 271 / 32 = 8, 8 * 4 = 32, 32 * 5 = 160 bytes.
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    // 0 means a full table at 8 bits or fewer, so 256 entries at 8 bits. Resolve this before
    // computing where packed pixel rows begin.
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    // Stands for a table of variable length, so sizeof(BITMAPINFO) covers a single entry. Sixteen
    // colours need 40 + 16 * 4 = 104 bytes. With BI_BITFIELDS three DWORD colour masks are stored
    // here instead.
    RGBQUAD bmiColors[1];
};

// Starts with a BITMAP so that GetObjectW can fill either record; the size passed by the caller
// tells which one is wanted.
struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    // Without a colour bitmap this one is twice the icon's height, the AND mask above the XOR
    // mask: 32 x 64 for a 32 x 32 icon.
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
typedef ICONINFO* PICONINFO;

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    // Extends to palNumEntries entries: 256 of them need 4 + 256 * 4 = 1028 bytes.
    PALETTEENTRY palPalEntry[1];
};

// ---- Constants -----------------------------------------------------------

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// Object types (GetObjectType, GetCurrentObject).
#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
// Memory contexts have their own type, so a test for either kind of context must accept OBJ_DC as
// well.
#define OBJ_MEMDC 10

// Pens.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Brushes.
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3
#define BS_DIBPATTERNPT 6
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Binary raster operations of pens and brushes (SetROP2).
#define R2_BLACK 1
// Each mode less 1 is a truth table whose bit 2 * pen + destination gives the result. R2_XORPEN is
// 7, less 1 is binary 0110: set where exactly one of the two is set.
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Ternary raster operations (BitBlt, StretchBlt, PatBlt).
#define SRCCOPY 0x00CC0020
// Bits 16 to 23 are a truth table indexed by 4 * pattern + 2 * source + destination. Here 0xEE has
// bits 1, 2, 3, 5, 6 and 7 set, which is source OR destination.
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define SRCERASE 0x00440328
#define NOTSRCCOPY 0x00330008
#define NOTSRCERASE 0x001100A6
#define MERGECOPY 0x00C000CA
#define MERGEPAINT 0x00BB0226
#define PATCOPY 0x00F00021
// Depends on the source despite its name (0xFB is clear just for index 2, source alone), so it
// does not suit PatBlt, which has no source.
#define PATPAINT 0x00FB0A09
#define PATINVERT 0x005A0049
#define DSTINVERT 0x00550009
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062

// Stretch modes.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4

// Polygon fill modes.
#define ALTERNATE 1
// The two modes differ where outlines overlap: the middle of a five-pointed star drawn in one
// stroke is filled here and left empty by ALTERNATE.
#define WINDING 2

// Text alignment.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
// Alignments are fields, not single flags: 24 contains TA_BOTTOM, as TA_CENTER contains TA_RIGHT.
// Mask with TA_BASELINE or TA_CENTER and compare; the values of 0 cannot be tested with a bitwise
// AND.
#define TA_BASELINE 24

// ExtTextOutW options.
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// Fonts.
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OEM_CHARSET 255
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
// The family occupies the high four bits and the pitch the low two, so they are combined with OR:
// FF_SWISS | VARIABLE_PITCH is 0x22.
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
// tmPitchAndFamily bits (note: the fixed-pitch bit is set for variable pitch).
#define TMPF_FIXED_PITCH 0x01
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04
#define TMPF_DEVICE 0x08
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004

// GetDeviceCaps indexes and answers.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define CURVECAPS 28
#define LINECAPS 30
#define POLYGONALCAPS 32
#define TEXTCAPS 34
#define CLIPCAPS 36
#define RASTERCAPS 38
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define NUMRESERVED 106
#define COLORRES 108
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
// A printer context's origin is the corner of the printable area, not of the paper. At 600 pixels
// per inch with an offset of 150, one inch from the paper's edge is x = 600 - 150 = 450.
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
#define RC_BITBLT 0x0001
#define RC_BANDING 0x0002
#define RC_SCALING 0x0004
#define RC_BITMAP64 0x0008
#define RC_DI_BITMAP 0x0080
#define RC_PALETTE 0x0100
#define RC_DIBTODEV 0x0200
#define RC_STRETCHBLT 0x0800
#define RC_STRETCHDIB 0x2000

// Regions.
#define ERROR 0
// An empty region is a successful, nonzero result. Testing against ERROR alone does not show that
// there is anything to draw.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
// The order of the sources matters: the second is taken away from the first.
#define RGN_DIFF 4
#define RGN_COPY 5

// Bitmaps.
#define BI_RGB 0
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// Icons and images.
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1

// Compare the whole value before extracting colours, since its low three bytes read as white.
#define CLR_INVALID 0xFFFFFFFF
#define GDI_ERROR 0xFFFFFFFFL
// A failure value that is not NULL, so a NULL test alone misses it.
#define HGDI_ERROR (reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(-1)))

// A colour that a palette device would match to its palette; this device has
// no palette, so the flag is ignored when drawing.
constexpr COLORREF PALETTERGB(BYTE r, BYTE g, BYTE b) { return 0x02000000 | RGB(r, g, b); }

// ---- Device contexts -----------------------------------------------------

HDC GetDC(HWND hwnd);        // client area; NULL = the whole screen
HDC GetWindowDC(HWND hwnd);  // window including its frame
int ReleaseDC(HWND hwnd, HDC hdc);
HDC CreateCompatibleDC(HDC hdc);  // a memory context holding a 1 x 1 monochrome bitmap
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const void* init_data);
BOOL DeleteDC(HDC hdc);
int SaveDC(HDC hdc);                 // the new depth, 0 on failure
// Restoring a depth also discards the states saved above it: after SaveDC gave 1 and 2,
// RestoreDC(hdc, 1) drops both.
BOOL RestoreDC(HDC hdc, int saved);  // saved < 0 counts back from the top
int GetDeviceCaps(HDC hdc, int index);
// The result for a region is a complexity code, not an object to select back. A bitmap goes into a
// memory context, and into one at a time.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ obj);
HGDIOBJ GetCurrentObject(HDC hdc, UINT type);

COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int mode);
int GetROP2(HDC hdc);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetStretchBltMode(HDC hdc, int mode);
int GetStretchBltMode(HDC hdc);
int SetPolyFillMode(HDC hdc, int mode);
int GetPolyFillMode(HDC hdc);
int SetTextCharacterExtra(HDC hdc, int extra);
int GetTextCharacterExtra(HDC hdc);

// Mapping: MM_TEXT with movable origins.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetViewportOrgEx(HDC hdc, LPPOINT org);
// Works opposite to the viewport origin: device = logical - window origin + viewport origin. With
// origins 100 and 20, logical 130 lands on pixel 50.
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetWindowOrgEx(HDC hdc, LPPOINT org);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old);
BOOL DPtoLP(HDC hdc, LPPOINT points, int count);
BOOL LPtoDP(HDC hdc, LPPOINT points, int count);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetBrushOrgEx(HDC hdc, LPPOINT org);

// ---- Clipping and regions ------------------------------------------------

int GetClipBox(HDC hdc, LPRECT rect);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
// The region is in device units, whereas IntersectClipRect takes logical ones. With a viewport
// origin of 20, logical left 0 is left 20 in the region.
int SelectClipRgn(HDC hdc, HRGN rgn);  // a copy is taken; NULL removes the clip
int GetClipRgn(HDC hdc, HRGN rgn);     // 1 with a clip, 0 without, -1 on error
BOOL RectVisible(HDC hdc, const RECT* rect);
BOOL PtVisible(HDC hdc, int x, int y);

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
// dest must already be a valid region; its former contents are replaced, and it may also be one of
// the sources.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, LPRECT rect);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush);
BOOL InvertRgn(HDC hdc, HRGN rgn);

// ---- Objects -------------------------------------------------------------

HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ obj);
int GetObjectW(HGDIOBJ obj, int size, LPVOID out);
DWORD GetObjectType(HGDIOBJ obj);

HPEN CreatePen(int style, int width, COLORREF colour);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreatePatternBrush(HBITMAP bitmap);  // the bitmap is copied
HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL background);
UINT RealizePalette(HDC hdc);
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF colour);
COLORREF GetNearestColor(HDC hdc, COLORREF colour);

// ---- Shapes and fills ----------------------------------------------------

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);  // right and bottom excluded
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rect);
BOOL DrawFocusRect(HDC hdc, const RECT* rect);  // exclusive-or: a second call erases
BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old);
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pos);
BOOL LineTo(HDC hdc, int x, int y);  // the end point is not drawn
BOOL Polyline(HDC hdc, const POINT* points, int count);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
// width and height are the full axes of the corner ellipse, so a corner radius of 4 needs 8.
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC hdc, int x, int y);

// ---- Bitmaps and raster operations ---------------------------------------

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits);
// Follows the bitmap selected in a memory context. A fresh one holds a monochrome bitmap, so pass
// the screen or window context to get a colour bitmap.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
// The pixel memory returned through bits belongs to the bitmap and must not be used after
// DeleteObject.
HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int src_x, int src_y, int src_width,
                int src_height, DWORD rop);
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int src_x, int src_y, int src_width, int src_height,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int src_x, int src_y, UINT start_scan,
                      UINT scan_lines, const void* bits, const BITMAPINFO* info, UINT usage);
LONG GetBitmapBits(HBITMAP bitmap, LONG size, LPVOID bits);

// ---- Icons and module images ---------------------------------------------

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);  // by number, from the program's images
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// The bitmaps are copied, so the caller still deletes its own.
HICON CreateIconIndirect(const ICONINFO* info);
BOOL GetIconInfo(HICON icon, PICONINFO info);  // the caller deletes both bitmaps
BOOL DestroyIcon(HICON icon);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
BOOL DrawIconEx(HDC hdc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH flicker_free, UINT flags);

// ---- Fonts and text ------------------------------------------------------

HFONT CreateFontIndirectW(const LOGFONTW* font);
int GetTextFaceW(HDC hdc, int count, LPWSTR face);  // the face really used
BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW metrics);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int length, LPSIZE size);
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int length, int max_extent, LPINT fit, LPINT dx, LPSIZE size);
// last is included, so widths needs last - first + 1 elements: 26 for A to Z.
BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths);
BOOL GetCharABCWidthsW(HDC hdc, UINT first, UINT last, LPABC abc);
// A NULL family lists one font for each family, a name lists that family's styles. The callback
// returns 0 to stop.
int EnumFontFamiliesW(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM user);
// dx holds the advance of each character, while GetTextExtentExPointW returns running totals.
// Totals of 7, 12 and 20 must be passed here as 7, 5 and 8.
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT* dx);
