/*
 * Shows one picture in two places, a popup at start-up and an item of the about dialog, and
 * formats the version that goes with it. ShowSplash chooses the picture's path and has
 * DrawSplashPicture read its size; path, size and offsets stay in one static SplashState, which
 * the about box uses again after the popup is gone. ShowSplash and RunAboutBox set frameOffset
 * before the picture is drawn, since it decides how far down the picture stands. A picture that
 * cannot be read sets the failed flag, which stops drawing in both places.
 */
#include "shell/about_box.h"

#include "base/files/file_search.h"
#include "base/files/paths.h"
#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/system/program_folders.h"
#include "base/text/format_text.h"
#include "base/text/strings.h"
#include "controls/controls.h"
#include "dialogs/dialogs.h"
#include "pictures/pictures.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "platform/drawing/shapes.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "wince/api/gdi.h"
#include "wince/api/user.h"

namespace {

constexpr char kSplashClass[] = "RAZOVID";
constexpr char kVersionKey[] = "WinCEInfo";
constexpr char kHighColourPicture[] = "QWKHI.bmp";
constexpr char kPicture[] = "QWK.bmp";
constexpr int kSplashFrameOffset = 16;
constexpr int kPictureItem = 101;
constexpr int kVersionItem = 102;
constexpr int kOkItem = 1;
constexpr int kTitleSize = 80;
constexpr int kVersionTextSize = 128;

SplashState splash;

int DisplayColourCount() {
    HDC screen = GetDC(nullptr);
    const int colours = GetDeviceCaps(screen, NUMCOLORS);
    ReleaseDC(nullptr, screen);
    return colours;
}

// GetDeviceCaps gives -1 for NUMCOLORS on displays deeper than 8 bits a pixel, so a negative count
// means many colours, not an error.
bool IsHighColour(int colours) { return colours < 0 || colours > 256; }

// The file chosen here is only the default: a path in the profile's general section takes its
// place. Only the first choice is tested; a missing fallback shows when the size is read.
void ChooseSplashPicture(int colours) {
    char path[261 * 2];
    const char* folder = TheProgramFolders()->programFolder;
    JoinFolderAndName(folder, path, IsHighColour(colours) ? kHighColourPicture : kPicture);
    if (!FileExists(path)) JoinFolderAndName(folder, path, kPicture);
    // Cuts the default to 260 characters, the most splash.path holds beside its terminator; path
    // itself has room for 522.
    path[sizeof splash.path - 1] = 0;
    ProfileGetString(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeySplashPicture), path,
                     splash.path, sizeof splash.path);
}

// The picture's size for the about box: the size read, or the minimum width
// when the picture cannot be read.
void AboutPictureSize(int32_t* width, int32_t* height) {
    // A zero width means the size is not known yet. A failed read leaves it zero, as
    // GetSplashPictureSize writes its results only on success.
    if (splash.width == 0 && !GetSplashPictureSize(splash.path, &splash.width, &splash.height)) {
        *width = kAboutMinimumWidth;
        *height = 2;
        return;
    }
    *width = splash.width;
    *height = splash.height;
}

int PlaceItem(HWND dialog, int id, int x, int y, int width, int height) {
    const RECT rect = {x, y, x + width, y + height};
    return SetItemRect(dialog, id, &rect);
}

// Sizes the dialog around the picture, then places the items inside it. The result is 0 when all
// is laid out, and 1 as soon as the version item or the button cannot be placed.
LRESULT LayOutAboutBox(HWND dialog) {
    char format[kTitleSize], product[kTitleSize], title[kTitleSize * 2];
    HINSTANCE instance = TheProgramFacts()->instance;
    LoadResString(instance, kTextAboutTitle, format, sizeof format);
    LoadResString(instance, kTextProductName, product, sizeof product);
    FormatText(title, sizeof title, format, product);
    SetWindowTextNarrow(dialog, title);

    int32_t pictureWidth = 0, pictureHeight = 0;
    AboutPictureSize(&pictureWidth, &pictureHeight);
    EnableItem(dialog, kPictureItem, 0);
    EnableItem(dialog, kVersionItem, 0);
    // A picture 300 wide gives a content width of 490 and an offset of (490 - 300) / 2 = 95; one
    // 600 wide gives 600 and 0.
    const int32_t contentWidth = pictureWidth > kAboutMinimumWidth ? pictureWidth : kAboutMinimumWidth;
    splash.offsetX = pictureWidth < kAboutMinimumWidth ? (kAboutMinimumWidth - pictureWidth) / 2 : 0;
    const int width = 2 * GetSystemMetrics(SM_CXDLGFRAME) + contentWidth + 2 * GetSystemMetrics(SM_CXBORDER);
    const int height = pictureHeight + 2 * GetSystemMetrics(SM_CYDLGFRAME) + 2 * GetSystemMetrics(SM_CYBORDER) + 97;
    RECT frame;
    GetWindowRect(dialog, &frame);
    // The size is set before centring, which has to work with the final one.
    MoveWindow(dialog, frame.left, frame.top, width, height, FALSE);
    CenterWindowOnScreen(dialog);

    // The picture item spans the content above the version line; the picture
    // is drawn inside it at the horizontal offset.
    PlaceItem(dialog, kPictureItem, 0, 0, contentWidth, pictureHeight + kSplashFrameOffset);
    if (!PlaceItem(dialog, kVersionItem, 0, pictureHeight + 16, contentWidth, 96)) return 1;
    RECT ok;
    if (!GetItemRect(dialog, kOkItem, &ok)) return 1;
    const int okWidth = ok.right - ok.left;
    // The button keeps its own size and ends 18 short of the right edge: 60 wide in a content of
    // 490, it starts at 490 - 18 - 60 = 412.
    if (!PlaceItem(dialog, kOkItem, contentWidth - 18 - okWidth, pictureHeight + 36, okWidth, ok.bottom - ok.top))
        return 1;
    return 0;
}

}  // namespace

uint32_t ProgramVersionNumber() {
    uint32_t number = 0;
    // Stops at the first character that is no digit. "335" gives 335, and with bit 16 set the
    // result is 335 + 65536 = 65871.
    for (const char* p = kShortVersion; *p >= '0' && *p <= '9'; ++p)
        number = number * 10 + static_cast<uint32_t>(*p - '0');
    return number | 0x10000;
}

int SaveVersionSetting() { return ProfileSetString(ProfileTextNumber(kTextSectionGeneral), kVersionKey, kFullVersion); }

SplashState* TheSplashState() { return &splash; }

HWND SplashWindow() { return splash.window; }

int GetSplashPictureSize(const char* path, int32_t* width, int32_t* height) {
    PictureRef picture{};
    StrCopyN(picture.path, path, kPicturePathSize - 1);
    if (!IsUsablePictureFile(picture.path, 0) || LoadPictureData(nullptr, &picture) != 0 || picture.pixelWidth <= 0 ||
        picture.pixelHeight <= 0) {
        // The flag is shared and not tied to the path asked for: one failure stops the drawing of
        // splash.path too, and no function here clears it.
        splash.failed = 1;
        return 0;
    }
    *width = picture.pixelWidth;
    *height = picture.pixelHeight;
    return 1;
}

// With a context and a known size this draws; while the size is unknown it measures the picture
// and fits the window to it instead. A null context with a known size changes nothing.
void DrawSplashPicture(HWND window, DrawingContext* context) {
    if (splash.failed) return;
    if (splash.width != 0 && context != nullptr) {
        PictureRef picture{};
        StrCopyN(picture.path, splash.path, kPicturePathSize - 1);
        picture.pixelWidth = splash.width;
        picture.pixelHeight = splash.height;
        // The popup's frameOffset of 16 gives a top of 0; the about box's 0 gives a top of 16.
        DrawPicture(context, &picture, splash.offsetX, kSplashFrameOffset - splash.frameOffset, splash.width,
                    splash.height);
        return;
    }
    if (splash.width != 0 || !GetSplashPictureSize(splash.path, &splash.width, &splash.height)) return;
    RECT rect;
    GetWindowRect(window, &rect);
    // The window grows about its centre: for a window 1 wide at 400 and a picture 320 wide, x
    // becomes 400 + (1 - 320) / 2 = 241. In y the popup's frameOffset of 16 cancels
    // kSplashFrameOffset.
    const int x = rect.left + (rect.right - rect.left - splash.width) / 2;
    const int y = rect.top + (rect.bottom - rect.top - splash.height) / 2 - splash.frameOffset + kSplashFrameOffset;
    MoveWindow(window, x, y, splash.width, splash.height, FALSE);
}

LRESULT CALLBACK SplashWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        // WM_CREATE arrives while CreateAppWindow is still running and splash.window is not set
        // yet, so the argument is used. The later resize keeps the centre found here.
        CenterWindowOnScreen(window);
        return 0;
    }
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        DrawingContext* context = BeginPaintDrawing(window, &paint);
        // The about box may have left its own offset in the shared state; the popup is exactly as
        // wide as the picture.
        splash.offsetX = 0;
        if (context != nullptr) {
            DrawSplashPicture(window, context);
            ReleaseDrawingContext(context);
        }
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND ShowSplash() {
    ProgramFacts* program = TheProgramFacts();
    if (!RegisterRedrawnWindowClass(program->instance, kSplashClass, SplashWindowProc,
                                    GetSysColorBrush(COLOR_HIGHLIGHT)))
        return nullptr;
    splash.window = CreateAppWindow(kSplashClass, "", WS_POPUP, 0, 0, 1, 1, program->frameWindow, nullptr,
                                    program->instance, nullptr);
    if (splash.window == nullptr) return nullptr;
    const int colours = DisplayColourCount();
    // Chosen even when the popup stays hidden, because the about box reads the same path.
    ChooseSplashPicture(colours);
    if (ProfileGetInt(ProfileTextNumber(kTextSectionGeneral), ProfileTextNumber(kTextKeyShowSplash), 1) != 0 &&
        (colours < 0 || colours > 16)) {
        splash.frameOffset = kSplashFrameOffset;
        // Without a context this sizes the window, and it may set failed, which is why the flag is
        // tested only afterwards.
        DrawSplashPicture(splash.window, nullptr);
        if (!splash.failed) {
            SetWindowPos(splash.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            ShowWindow(splash.window, SW_SHOW);
            InvalidateRect(splash.window, nullptr, TRUE);
            // Sends WM_PAINT directly, so the picture appears without waiting for a message loop.
            UpdateWindow(splash.window);
        }
    }
    return splash.window;
}

void CloseSplash() {
    if (splash.window == nullptr) return;
    DestroyWindow(splash.window);
    // Cleared so that a second call does nothing; the path and size stay for the about box.
    splash.window = nullptr;
}

void DrawAboutInfo(DrawingContext* context, const RECT* rect) {
    FillRectangleWith(context, rect, CachedBrush(kBrushFace));
    FontRecord* oldFont = SetCurrentFont(context, TheInterfaceFonts()->dialogFont);
    // The line stands on the face colour, so it is drawn in the colour of
    // button texts, which the face colour never hides.
    const uint32_t oldInk = SetContextTextColour(context, SysColour(COLOR_BTNTEXT));
    const uint32_t oldPaper = SetContextBackColour(context, kTransparentColour);
    char format[kVersionTextSize], line[kVersionTextSize * 2];
    LoadResString(TheProgramFacts()->instance, kTextAboutVersion, format, sizeof format);
    // The loaded text is an argument, not the format, so a percent sign in it is printed as it is.
    // At most 127 + 10 + 7 = 144 characters go into the 256 of line, which leaves room for both
    // StrCat calls.
    FormatText(line, sizeof line, "%s %s (%s", format, "Beta", kShortVersion);
    StrCat(line, " WinCE");
    StrCat(line, ")");
    DrawFormattedText(context, rect->left + 18, rect->top + 16, 0, nullptr, line, StrLen(line), nullptr, 0);
    SetContextTextColour(context, oldInk);
    SetContextBackColour(context, oldPaper);
    SetCurrentFont(context, oldFont);
}

LRESULT AboutDialogCallback(FieldRecord*, FieldRecord*, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam,
                            LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return LayOutAboutBox(dialog);
        case WM_COMMAND:
            // Only OK (1) and Cancel (2) are answered with 1.
            return LOWORD(wParam) == 1 || LOWORD(wParam) == 2 ? 1 : 0;
        case kFieldDrawRequest: {
            auto* request = reinterpret_cast<DrawItemRecord*>(lParam);
            if (request == nullptr) return 0;
            if (request->controlId == kPictureItem) {
                // The area stays the dialog's face where no picture covers it.
                FillRectangleWith(request->context, &request->rect, CachedBrush(kBrushFace));
                DrawSplashPicture(request->window, request->context);
            }
            if (request->controlId == kVersionItem) DrawAboutInfo(request->context, &request->rect);
            return 0;
        }
        default:
            return 0;
    }
}

int RunAboutBox(HWND owner) {
    HINSTANCE instance = TheProgramFacts()->instance;
    int32_t count = 0;
    FieldRecord* table = LoadFieldTable(instance, kDialogAbout, &count);
    if (table == nullptr) return 0;
    splash.frameOffset = 0;
    const int result = RunFieldDialog(instance, kDialogAbout, owner, AboutDialogCallback, table, count, 0);
    // The table is handed to the dialog, so it is freed only after the dialog has ended.
    MemFree(table);
    return result;
}
