// The private messages of the main frame, which the control strips and the
// document views send it or receive from it.
#pragma once
#include "wince/api/types.h"

constexpr UINT kFrameShowHelpContext = 1127;
constexpr UINT kFrameShowHelp = 1128;
constexpr UINT kFrameShowContextStrips = 1130;
constexpr UINT kFrameOpenCommandLine = 1131;
constexpr UINT kFrameLayout = 1132;
constexpr UINT kFrameCloseDropDown = 1151;
constexpr UINT kFrameMayClose = 1305;
constexpr UINT kFramePointerLeftStrip = 1316;
