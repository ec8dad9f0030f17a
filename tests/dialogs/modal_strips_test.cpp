/*
 * Checks what modal dialogs do to the command bar strips around them. A floating strip is disabled
 * while a dialog of the frame runs, stays disabled when a dialog nested in it ends, and is enabled
 * again after the outer one. A highlighted strip button loses its highlight when a message box
 * opens. The dialog procedures are plain functions without a context, so they pass their
 * observations to the tests through globals and a static.
 */
#include <gtest/gtest.h>

#include "base/memory/allocator.h"
#include "commandbars/strips/strip_item_messages.h"
#include "controls/button/button_core.h"
#include "controls/button/strip_button_state.h"
#include "dialogs/dialog_running.h"
#include "dialogs/message_boxes.h"
#include "platform/windows/display_facts.h"
#include "platform/windows/display_kind.h"
#include "platform/windows/pointer_facts.h"
#include "tests/commandbars/strip_fixture.h"
#include "tests/support/dialog_template_builder.h"
#include "wince/api/testing.h"

namespace {

constexpr uint32_t kCaptionStyle = 0x00C00000;
constexpr uint32_t kVisibleStyle = 0x10000000;

HWND floatingStrip;
BOOL enabledWhileRunning;

// Notes the strip's state when the button's command arrives, while the dialog is still running,
// and ends the dialog with the button's id. Its answer is true for WM_INITDIALOG alone.
LRESULT CALLBACK WatchingProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND && HIWORD(wParam) == 2) {
        enabledWhileRunning = IsWindowEnabled(floatingStrip);
        EndModalDialog(window, LOWORD(wParam));
    }
    return message == WM_INITDIALOG;
}

// The caller owns the returned block and frees it with MemFree once the dialog has ended.
uint8_t* OneButtonForm() {
    return BuildDialogTemplate(kCaptionStyle, 10, 10, 100, 40, "Form",
                               {{"VLBUTTON", 1, 20, 10, 50, 14, kVisibleStyle | 1, "OK"}});
}

class ModalStrips : public StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        ASSERT_EQ(OpenProgramResources(), 1);
    }
    // Returns the window the strip floats in, not the strip itself, as that is the window whose
    // enabled state is tested. It is read from the strip's data, which WithStrip hands to the
    // callback.
    HWND MakeFloating() {
        HWND strip = MakeStrip({Def(5600, kKindIconButton)}, kDockFloating);
        HWND floating = nullptr;
        WithStrip(strip, [&](DialogRecord*, StripData* data) { floating = data->floatingWindow; });
        EXPECT_NE(floating, nullptr);
        return floating;
    }
};

TEST_F(ModalStrips, FloatingStripsAreDisabledWhileADialogOfTheFrameRunsNotPerInnerDialog) {
    floatingStrip = MakeFloating();
    // Both flags start as TRUE, so the checks for FALSE pass only if the dialog procedures really
    // ran and found the strip disabled.
    enabledWhileRunning = TRUE;
    static BOOL enabledAfterInner;
    enabledAfterInner = TRUE;
    uint8_t* block = OneButtonForm();
    QwkTestKey(VK_RETURN, 0);
    const int32_t result =
        RunModalDialog(nullptr, block, frame_, [](HWND window, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
            if (message == WM_COMMAND && HIWORD(wParam) == 2) {
                uint8_t* inner = OneButtonForm();
                // The first Return was used up by the outer dialog to get here, so the inner one
                // needs its own, queued before it starts.
                QwkTestKey(VK_RETURN, 0);
                RunModalDialog(nullptr, inner, window, WatchingProc);
                MemFree(inner);
                // The inner dialog leaves the strips to the outer one.
                enabledAfterInner = IsWindowEnabled(floatingStrip);
                // The value 5 differs from the button id 1 that ends the inner dialog, so the
                // result shows which dialog it came from.
                EndModalDialog(window, 5);
            }
            return message == WM_INITDIALOG;
        });
    MemFree(block);
    EXPECT_EQ(result, 5);
    EXPECT_FALSE(enabledWhileRunning);
    EXPECT_FALSE(enabledAfterInner);
    EXPECT_TRUE(IsWindowEnabled(floatingStrip));
}

TEST_F(ModalStrips, AHotStripButtonLosesItsLookAsADialogOpens) {
    DisplayFacts* display = TheDisplayFacts();
    PointerFacts* pointer = ThePointerFacts();
    // Display and pointer facts are shared by the whole program; both are saved here and restored
    // at the end.
    const uint32_t savedFlags = display->displayFlags;
    const int32_t savedPointer = pointer->pointerSeen;
    display->displayFlags = kDisplayFlatHot;
    pointer->pointerSeen = 1;
    HWND strip = MakeStrip({Def(5600, kKindIconButton)});
    ButtonCore* button = nullptr;
    WithStrip(strip, [&](DialogRecord* record, StripData* data) {
        // The strip must name its hot control before SetStripButtonHot is called, which is given
        // the strip and no button.
        data->hotControl = static_cast<uint32_t>(record->items[0].id);
        button = reinterpret_cast<ButtonCore*>(record->items[0].core);
    });
    ASSERT_NE(button, nullptr);
    SetStripButtonHot(strip, 1);
    ASSERT_TRUE(button->state & kButtonHot);
    ASSERT_EQ(TheStripButtonState()->hotStripItem, strip);

    QwkTestKey(VK_RETURN, 0);
    // Texts can be passed as pointers in place of resource numbers. The queued Return answers OK,
    // which is 1.
    EXPECT_EQ(ShowMessageBox(frame_, reinterpret_cast<uintptr_t>("Saved."), reinterpret_cast<uintptr_t>("Note"), 0), 1);
    EXPECT_FALSE(button->state & kButtonHot);
    WithStrip(strip, [](DialogRecord*, StripData* data) { EXPECT_EQ(data->hotControl, kNoHotControl); });
    display->displayFlags = savedFlags;
    pointer->pointerSeen = savedPointer;
}

}  // namespace
