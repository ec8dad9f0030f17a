// The program's version, the splash window shown while the first documents
// open, and the about box with the same picture above the version line.
#pragma once
#include <cstdint>

#include "wince/api/types.h"

struct DrawingContext;
struct FieldRecord;

constexpr char kShortVersion[] = "335";
constexpr char kFullVersion[] = "2000.CE.335.1";
// The about box's content is at least this wide; a picture that cannot be
// read lays it out as if it were kAboutMinimumWidth x 2.
constexpr int kAboutMinimumWidth = 490;

// The number of the short version with bit 16 set, stored in documents.
uint32_t ProgramVersionNumber();
// Writes "WinCEInfo" = the full version into the general section; 1 when written.
int SaveVersionSetting();

// The splash window (hidden and 1 x 1 when there is no picture to show, or
// on displays of 16 colours or fewer), or NULL when it cannot be made.
HWND ShowSplash();
void CloseSplash();
HWND SplashWindow();
LRESULT CALLBACK SplashWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// With a context draws the picture; without one sizes and places the window for it.
void DrawSplashPicture(HWND window, DrawingContext* context);
// 1 with the picture's size, or 0 (the picture is then never drawn again this run).
int GetSplashPictureSize(const char* path, int32_t* width, int32_t* height);
// The picture's path, its size (0 x 0 until known) and the offsets it is drawn at.
struct SplashState {
    HWND window;
    char path[261];
    int32_t width;
    int32_t height;
    int32_t failed;
    int32_t offsetX;
    int32_t frameOffset;
};
SplashState* TheSplashState();

// Command 1245: the about box; the dialog's end code.
int RunAboutBox(HWND owner);
LRESULT AboutDialogCallback(FieldRecord* table, FieldRecord* record, HWND dialog, UINT message, WPARAM wParam,
                            LPARAM lParam, LPARAM extra);
void DrawAboutInfo(DrawingContext* context, const RECT* rect);
