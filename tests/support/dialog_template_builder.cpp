/*
 * Appends the template's fields to a byte vector without padding, header first and then each item,
 * and copies the result into one allocated block. Numbers are little-endian and texts end in a
 * zero byte.
 */
#include "tests/support/dialog_template_builder.h"

#include <cstring>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"

namespace {
void PutText(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[2];
    PutU16LE(b, v);
    out.insert(out.end(), b, b + 2);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4];
    PutU32LE(b, v);
    out.insert(out.end(), b, b + 4);
}
}  // namespace

uint8_t* BuildDialogTemplate(uint32_t style, int16_t x, int16_t y, int16_t cx, int16_t cy, const std::string& caption,
                             const std::vector<TestDialogItem>& items, const std::string& className) {
    std::vector<uint8_t> out;
    Put32(out, style);
    // The count is written as a low byte and a zero high byte, so a list may hold at most 255
    // items. With no items and empty texts the template is 17 bytes: 4 + 2 + 8 + 3.
    out.push_back(static_cast<uint8_t>(items.size()));
    out.push_back(0);
    for (int16_t v : {x, y, cx, cy}) Put16(out, static_cast<uint16_t>(v));
    PutText(out, "");
    PutText(out, className);
    PutText(out, caption);
    for (const TestDialogItem& item : items) {
        for (int16_t v : {item.x, item.y, item.cx, item.cy}) Put16(out, static_cast<uint16_t>(v));
        Put16(out, static_cast<uint16_t>(item.id));
        Put32(out, item.style);
        PutText(out, item.className);
        PutText(out, item.text);
        out.push_back(1);  // one extra byte, skipped
        out.push_back(0xEE);
    }
    auto* block = static_cast<uint8_t*>(MemAlloc(static_cast<uint32_t>(out.size())));
    // A failed allocation is passed on to the caller as NULL.
    if (block) memcpy(block, out.data(), out.size());
    return block;
}
