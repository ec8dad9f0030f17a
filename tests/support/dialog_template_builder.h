// Dialog templates built in memory in the resource layout, for tests that
// create dialogs from hand-made item lists.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TestDialogItem {
    std::string className;
    int id;
    int16_t x, y, cx, cy;
    uint32_t style;
    std::string text;
};

// A block of MemAlloc holding the template (the caller frees it with MemFree).
uint8_t* BuildDialogTemplate(uint32_t style, int16_t x, int16_t y, int16_t cx, int16_t cy, const std::string& caption,
                             const std::vector<TestDialogItem>& items, const std::string& className = "");
