// The tools strip steps through the records of a document's merge database:
// previous and next buttons around the box that shows the record's number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/strips/strip_item_messages.h"
#include "commandbars/strips/strip_list.h"
#include "resources/resource_ids.h"
#include "tests/commandbars/strip_fixture.h"

namespace {

constexpr uint16_t kPreviousRecord = 6037, kRecordBox = 6038, kNextRecord = 6039;

class RecordStrip : public StripTest {
protected:
    // The definitions of a strip as the resource file holds them.
    static std::vector<StripItemDef> ResourceDefs(int stripId) {
        std::vector<StripItemDef> defs;
        uint8_t* block = LoadResourceStripDefinition(nullptr, stripId);
        if (!block) return defs;
        const int count = GetU16LE(block + 8);
        for (int d = 0; d < count; ++d) {
            StripItemDef def = {};
            ReadStripItemDef(block + kStripBlockHeadSize + d * kStripItemDefSize, &def);
            defs.push_back(def);
        }
        MemFree(block);
        return defs;
    }
};

TEST_F(RecordStrip, TheToolsStripStepsThroughRecordsAndItsBoxTakesTheRecordNumber) {
    const std::vector<StripItemDef> defs = ResourceDefs(kStripTools);
    std::string kinds;
    for (const StripItemDef& def : defs) {
        if (def.command >= kPreviousRecord && def.command <= kNextRecord)
            kinds += std::to_string(def.command) + ":" + std::to_string(def.kind) + " ";
    }
    EXPECT_EQ(kinds, "6037:1 6038:19 6039:1 ");
    HWND strip = MakeStrip(defs, kDockTop, 640, 27, 0, 27, kStripTools);
    ASSERT_NE(strip, nullptr);
    for (uint16_t command : {kPreviousRecord, kRecordBox, kNextRecord}) {
        WithStrip(strip, [&](DialogRecord* record, StripData* data) {
            const int def = FindStripItemDef(data, command);
            ASSERT_GE(def, 0) << command;
            EXPECT_GT(ControlRect(strip, def).right, ControlRect(strip, def).left) << command;
            (void)record;
        });
    }
    // The number shown reaches the box; the box answers what is typed into it
    // while its strip has the focus.
    char shown[] = "12";
    BroadcastToStrips(kRecordBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(shown));
    TheCommandBarRecord()->stripFocus = strip;
    char typed[21] = "";
    BroadcastToStrips(kRecordBox, WM_GETTEXT, sizeof typed, reinterpret_cast<LPARAM>(typed));
    EXPECT_STREQ(typed, "12");
}

// The customise palette says how the box joins a strip it is dragged onto.
TEST_F(RecordStrip, ThePaletteHoldsTheRecordBoxAsAnEditField) {
    bool found = false;
    for (const StripItemDef& def : ResourceDefs(kStripCustomisePalette)) {
        if (def.command != kRecordBox) continue;
        found = true;
        EXPECT_EQ(def.kind, kKindEditField);
    }
    EXPECT_TRUE(found);
}

}  // namespace
