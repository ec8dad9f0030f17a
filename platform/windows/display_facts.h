// What kind of display the program runs on and what it shows on it: read by
// the frame's layout, the painter and the views, set by the shell.
#pragma once
#include <cstdint>

struct DisplayFacts {
    uint32_t displayFlags;  // the display kind: one of 1, 2, 4, 8, 16 (shell/display_kind.h)
    // 0x1 horizontal bar, 0x2 vertical bar, 0x4 frame relayout pending. Document
    // frames show both scroll bars; no setting switches them off.
    uint32_t scrollBarOptions = 0x1 | 0x2;
    // Display options; kOptionQuietFormatting: long layout runs show no status.
    uint16_t optionWord;
    // kStatusShowsLink: the message field shows a hyperlink's target, kept
    // through the pen move that showed it.
    uint16_t statusFlags;
};

constexpr uint16_t kOptionQuietFormatting = 0x1000;
constexpr uint16_t kStatusShowsLink = 0x0001;
// `scrollBarOptions`
constexpr uint32_t kHorizontalBarShown = 0x1, kVerticalBarShown = 0x2, kFrameRelayoutPending = 0x4;

DisplayFacts* TheDisplayFacts();
