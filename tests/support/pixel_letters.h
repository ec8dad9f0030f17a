// Pixels of a drawing surface as letters of the control colours, so that a
// test compares a drawn control with a small picture of it.
#pragma once
#include <string>
#include <vector>

#include "tests/platform/drawing/drawing_fixture.h"
#include "wince/windows.h"

// Surfaces are filled with this colour first: it reads as '.', untouched.
constexpr uint32_t kUntouched = 0xFF00FF;

inline uint32_t RgbOfSysColour(int index) {
    COLORREF c = GetSysColor(index);
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// K window frame (and window text, which is the same black), S shadow, H highlight, F face, b window,
// '.' untouched, '?' other.
inline std::vector<std::string> PixelLetters(const DrawingSurface& s, int left, int top, int right, int bottom) {
    const struct {
        char letter;
        int index;
    } kColours[] = {{'K', COLOR_WINDOWFRAME},
                    {'S', COLOR_BTNSHADOW},
                    {'H', COLOR_BTNHIGHLIGHT},
                    {'F', COLOR_BTNFACE},
                    {'b', COLOR_WINDOW}};
    std::vector<std::string> rows;
    for (int y = top; y < bottom; y++) {
        std::string row;
        for (int x = left; x < right; x++) {
            uint32_t px = s.px(x, y);
            char letter = px == kUntouched ? '.' : '?';
            for (const auto& c : kColours)
                if (letter == '?' && px == RgbOfSysColour(c.index)) letter = c.letter;
            row += letter;
        }
        rows.push_back(row);
    }
    return rows;
}
