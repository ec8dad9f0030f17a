// A form of hand-made items whose controls tests bind to hand-made field
// records, run by the field engine as a modeless field dialog.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "base/numbers/regional_settings.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_templates.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_template_builder.h"
#include "tests/support/program_resources.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

constexpr uint32_t kVisible = 0x10000000, kTab = 0x00010000, kGroup = 0x00020000;
constexpr uint32_t kCheckBox = 5, kRadio = 4;  // three-state boxes

// Keeps only the low byte of each character, so the result is faithful just for texts within that
// range.
inline std::string Narrow(const WCHAR* text) {
    std::string out;
    for (const WCHAR* p = text; *p; ++p) out += static_cast<char>(*p);
    return out;
}

inline std::string LastBoxText() { return LastMessageBox()->text; }

// Zeroes everything the arguments do not set and flags the record for refresh, without which the
// opening write would pass it over.
inline FieldRecord Field(uint16_t type, uint16_t id, int16_t value = 0) {
    FieldRecord f = {};
    f.type = type;
    f.id = id;
    f.value = value;
    f.flags = kFieldRefresh;
    return f;
}

inline FieldRecord Number(uint16_t type, uint16_t id, int16_t value, int16_t min, int16_t max, uint16_t scale = 0,
                          uint16_t decimals = 0, uint16_t options = 0) {
    FieldRecord f = Field(type, id, value);
    f.min = min;
    f.max = max;
    f.scale = scale;
    f.decimals = decimals;
    f.options = options;
    // A spin record covers two controls, the edit field and the button with the next id, such as
    // 13 and 14. The count of 2 lets a notification from either one find the record.
    if (type == kFieldSpinInteger || type == kFieldSpinScaled || type == kFieldSpinMeasurement) f.count = 2;
    return f;
}

// Owns the frame window, the dialog and the record table of one test. A derived test fills the
// table, calls Open and then works through the small helpers, which send their messages
// synchronously, so results can be checked right after each call.
class FieldForm : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareDialogTests();
        // Drop-down lists open within the main frame.
        frame_ = CreateAppWindow("TestControlParent", "", WS_POPUP, 0, 0, 1, 480, nullptr, nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = frame_;
        // Another test may have left another language's file open.
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
        // The whole settings block is saved before the separator and the unit are changed, because
        // it is shared by the program and later tests rely on it.
        saved_ = *TheRegionalSettings();
        TheRegionalSettings()->decimalSeparator[0] = ',';
        TheRegionalSettings()->measureUnit = kMeasureUnitCentimetre;
    }
    void TearDown() override {
        // The engine gets the first chance to close its dialog; a window that is still there
        // afterwards is destroyed directly.
        if (dialog_ && IsWindow(dialog_)) EndFieldDialog(dialog_, 0);
        if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
        // Lets waiting messages run while the frame and the test's regional settings still exist.
        PumpProgramLoop();
        *TheRegionalSettings() = saved_;
        TheProgramFacts()->frameWindow = nullptr;
        if (frame_) DestroyWindow(frame_);
    }

    // What CreateFieldDialog does, with a template made here.
    HWND Open(const std::vector<TestDialogItem>& items, int32_t count, FieldCallback callback = nullptr,
              LPARAM extra = 0) {
        // The count must not exceed the eight records of the fixture's table, which the context
        // points to without a copy.
        auto* context = static_cast<FieldDialogContext*>(MemAlloc(sizeof(FieldDialogContext)));
        context->table = table;
        context->count = count;
        context->extra = extra;
        context->callback = callback ? callback : DefaultFieldCallback;
        // Has to come before the window is created, because the dialog takes its context from the
        // pushed ones while it is being made.
        PushFieldContext(context);
        uint8_t* block = BuildDialogTemplate(0x00C00000, 0, 0, 180, 110, "Fields", items);
        dialog_ = CreateDialogFromTemplate(nullptr, block, nullptr, FieldDialogProc);
        // The template is needed only during creation, while the context stays with the dialog.
        MemFree(block);
        PumpProgramLoop();
        return dialog_;
    }

    std::string Text(int id) {
        char text[150] = "";
        SendItemMessage(dialog_, id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Changes only the control. The record keeps its old value until the field is read, validated
    // or spun.
    void Type(int id, const char* text) { SendItemMessage(dialog_, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)); }
    // Gives 0 for clear, 1 for checked and 2 for greyed.
    int Check(int id) { return static_cast<int>(SendItemMessage(dialog_, id, 1270, 0, 0)); }
    // Sends the notification straight to the dialog, so the control itself takes no part and any
    // change of its check mark comes from the engine.
    void Click(int id, LPARAM lParam = 0) { SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(id, 2), lParam); }

    // The records live as long as the fixture: the dialog's window may
    // still notify its fields while the test ends.
    FieldRecord table[8] = {};
    HWND dialog_ = nullptr;
    HWND frame_ = nullptr;
    RegionalSettings saved_ = {};
};
