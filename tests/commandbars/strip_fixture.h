// Strips built from hand-made definitions on a test frame that records the
// commands its strips send; the program folder (for the layout file) is a
// fresh host folder.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/files/little_endian.h"
#include "base/system/program_folders.h"
#include "commandbars/command_bar_record.h"
#include "commandbars/strips/strip_layout.h"
#include "commandbars/strips/strip_list.h"
#include "commandbars/strips/strip_records.h"
#include "commandbars/strips/strip_window.h"
#include "controls/button/strip_button_state.h"
#include "dialogs/dialog_record.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "tests/support/dialog_host.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "wince/api/user.h"

// One WM_COMMAND as the frame got it. For a strip's notification the low word of wParam is the
// strip's id and the high word the code.
struct SentFrameCommand {
    WPARAM wParam;
    LPARAM lParam;
};

// A static inside an inline function gives one list for the whole test program, even though
// several test sources include this header. SetUp empties it, so a test sees only commands sent
// since its own start.
inline std::vector<SentFrameCommand>& FrameCommands() {
    static std::vector<SentFrameCommand> commands;
    return commands;
}

// Runs in the frame's procedure when the frame receives kFrameTestHook.
constexpr UINT kFrameTestHook = WM_USER + 900;
// Shared in the same way as the command list, but SetUp does not clear it: a test that sets a hook
// should also set it back to empty, or it stays in place for later tests.
inline std::function<void()>& FrameTestHook() {
    static std::function<void()> hook;
    return hook;
}

// Commands are recorded and answered with 0 without being carried out, so a test sees what a strip
// asked for and nothing else happens as a result.
inline LRESULT CALLBACK StripTestFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFrameTestHook) {
        // Calling an empty std::function throws, so a hook message without a hook is simply
        // ignored.
        if (FrameTestHook()) FrameTestHook()();
        return 0;
    }
    if (message == WM_COMMAND) {
        FrameCommands().push_back({wParam, lParam});
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Minimum and maximum width both equal the width, so an item cannot stretch until a test widens
// the range and sets widthStep. Fields not set here, such as gap, fieldWidth and resource, are
// zero. A count above 1 gives a group with consecutive commands: 5903 with count 3 covers 5903 to
// 5905.
inline StripItemDef Def(uint16_t command, uint8_t kind, int16_t width = 23, int16_t height = 23, uint8_t count = 1) {
    StripItemDef def = {};
    def.command = command;
    def.kind = kind;
    def.count = count;
    def.width = width;
    def.height = height;
    def.minWidth = def.maxWidth = width;
    return def;
}

inline std::vector<uint8_t> DefinitionBlock(const std::vector<StripItemDef>& defs, uint32_t dockWord, int dockedWidth,
                                            int dockedHeight) {
    // The block is a little-endian head followed by the item records: dock word at 0, docked width
    // at 4, docked height at 6, number of items at 8, and the first item at kStripBlockHeadSize.
    // The vector starts out zeroed, so head bytes not written below are zero.
    std::vector<uint8_t> block(kStripBlockHeadSize + defs.size() * kStripItemDefSize);
    PutU32LE(block.data(), dockWord);
    PutU16LE(block.data() + 4, static_cast<uint32_t>(dockedWidth));
    PutU16LE(block.data() + 6, static_cast<uint32_t>(dockedHeight));
    PutU16LE(block.data() + 8, static_cast<uint32_t>(defs.size()));
    for (size_t d = 0; d < defs.size(); ++d)
        WriteStripItemDef(defs[d], block.data() + kStripBlockHeadSize + d * kStripItemDefSize);
    return block;
}

// Base of the strip tests. The strip list, the frame handle and the folders are globals of the
// program, so SetUp puts them into a known state for each test and TearDown removes the windows
// they refer to.
class StripTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }

    void SetUp() override {
        PrepareDialogTests();
        // Window classes last as long as the process, while SetUp runs before each test, so
        // registration is done once. The flag stays false when either class fails, and the next
        // test tries again.
        static bool registered = false;
        if (!registered) {
            WindowClassRecord frame = {0,       StripTestFrameProc, 0, 0, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, "StripTestFrame"};
            registered = RegisterAppWindowClass(&frame) && RegisterStripClass(nullptr);
        }
        FrameCommands().clear();
        frame_ = CreateAppWindow("StripTestFrame", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr, nullptr,
                                 nullptr);
        CommandBarRecord* bars = TheCommandBarRecord();
        ProgramFolders* folders = TheProgramFolders();
        TheProgramFacts()->frameWindow = frame_;
        bars->stripCount = 0;
        bars->stripState = 0;
        bars->stripContext = 0x200;
        // The folder name is stored with its closing backslash, so a file name can be appended
        // directly. Program and settings folder are the same here, and a file saved by one test is
        // not found by the next.
        std::string folder = folder_.text() + "\\";
        std::snprintf(folders->programFolder, sizeof folders->programFolder, "%s", folder.c_str());
        std::snprintf(folders->settingsFolder, sizeof folders->settingsFolder, "%s", folder.c_str());
    }

    void TearDown() override {
        CommandBarRecord* bars = TheCommandBarRecord();
        // The strips go before the frame: docked windows are its children, and destroying the
        // frame first would already have destroyed them and left stale handles in the list.
        for (int i = 0; i < bars->stripCount; ++i) {
            if (bars->stripWindow[i] != nullptr) DestroyWindow(bars->stripWindow[i]);
            bars->stripWindow[i] = nullptr;
        }
        bars->stripCount = 0;
        // Focus and hot item could still refer to a strip destroyed above, so both are cleared
        // before the next test starts.
        bars->stripFocus = nullptr;
        TheStripButtonState()->hotStripItem = nullptr;
        DestroyWindow(frame_);
        TheProgramFacts()->frameWindow = nullptr;
    }

    // A strip of the definitions in a docked window of the given client size,
    // added to the application's strip list and shown.
    HWND MakeStrip(const std::vector<StripItemDef>& defs, uint32_t dockWord = kDockTop, int width = 640,
                   int height = 27, int dockedWidth = 0, int dockedHeight = 27, int id = 2100) {
        // The docked window is made even for a strip that floats. Its handle is what MakeStrip
        // returns and what the strip list holds, whichever window shows the strip.
        HWND docked = CreateAppWindow(kStripClassName, "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, frame_, nullptr,
                                      nullptr, nullptr);
        const std::vector<uint8_t> block = DefinitionBlock(defs, dockWord, dockedWidth, dockedHeight);
        if (!BuildStrip(nullptr, frame_, docked, static_cast<uint32_t>(id), static_cast<uint32_t>(id), "Test",
                        block.data(), nullptr)) {
            // A failed build leaves neither a window nor a list entry behind, and the caller gets
            // null.
            DestroyWindow(docked);
            return nullptr;
        }
        CommandBarRecord* bars = TheCommandBarRecord();
        // The index is the number of strips made before, so the first strip of a test is entry 0
        // in all the arrays of the record.
        const int i = bars->stripCount++;
        bars->stripWindow[i] = docked;
        bars->stripId[i] = id;
        bars->stripVisible[i] = bars->stripShown[i] = 1;
        WithStrip(docked, [](DialogRecord*, StripData* strip) {
            strip->flags |= kStripShown;
            // Bit 0x200 matches the context set in SetUp, and the full low byte admits each
            // sub-context. A test that wants a narrower mask must set it after MakeStrip.
            strip->contextMask = 0x2FF;
        });
        return docked;
    }

    // Runs f with the strip's record locked and unlocks it afterwards. The pointers f receives are
    // meant for use inside f only. A failing ASSERT inside a callback returns from the callback,
    // so the record is still unlocked, but the test itself goes on after the call.
    template <typename F>
    static void WithStrip(HWND window, F f) {
        DialogRecord* record = LockStripRecord(window);
        StripData* strip = StripOf(record);
        ASSERT_NE(strip, nullptr);
        f(record, strip);
        UnlockStripRecord(record);
    }

    // The rectangle of a strip control, empty when there is none.
    static RECT ControlRect(HWND window, int definition, int control = 0) {
        RECT rect = {};
        DialogRecord* record = LockStripRecord(window);
        // The control's id carries the definition in the low byte, with bit 0x80 set, and the
        // number within a group above it: control 2 of definition 5 is 0x285. An absent control
        // leaves the rectangle at zeros, which tests recognise by right == 0.
        const int32_t index = record ? FindItemIndex(record, StripControlId(definition, control)) : -1;
        if (index >= 0) rect = record->items[index].rect;
        UnlockStripRecord(record);
        return rect;
    }

    HWND frame_ = nullptr;
    HostFolder folder_;
};
