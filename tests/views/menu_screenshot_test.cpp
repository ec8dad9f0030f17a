// Pictures of the menus in English and German with the states a view gives
// them, compared with their reference images (see
// tests/data/screenshots/README.md for making them anew). Without a screen to
// choose from, a menu closes as soon as no input waits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/memory/allocator.h"
#include "base/resources/resource_file.h"
#include "commandbars/keys/keyboard_map.h"
#include "document/model/document_view.h"
#include "document/model/view_list.h"
#include "layout/formatter/layout_device.h"
#include "platform/windows/menu_layer.h"
#include "resources/resource_ids.h"
#include "tests/support/device/reference_image.h"
#include "tests/support/dialog_shots.h"
#include "tests/support/file_images.h"
#include "tests/support/layout_document.h"
#include "views/commands/command_table.h"
#include "views/commands/menu_state.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

std::string shotPath;

// Posted before the menu opens: the menu loop dispatches it once the menu shows.
constexpr UINT kTakeShot = WM_APP + 1;

DocumentView* menuView = nullptr;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITMENUPOPUP) InitMenuPopup(menuView, reinterpret_cast<HMENU>(wParam), LOWORD(lParam));
    if (message == kTakeShot) QwkTestSaveScreen(shotPath.c_str());
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TEST(MenuScreenshots, EditAndViewMenusInEnglishAndGerman) {
    ReserveEmergencyMemory(0);
    if (!ReferenceContext()) {
        ASSERT_EQ(CreateReferenceDC(LayoutDevice(), 640, kReferenceContextHeight), 1);
    }
    WNDCLASSW wc{};
    wc.lpfnWndProc = FrameProc;
    wc.lpszClassName = u"MenuShotFrame";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&wc);

    struct Variant {
        int variant;
        const char* name;
    };
    for (const Variant& v : {Variant{2, "en"}, Variant{0, "de"}}) {
        FlushResourceCaches();
        ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", v.variant, "335", kTextVersion),
                  1);
        LoadKeyboardMaps();
        LayoutDocument d;
        d.Add("Some text to select.");
        ASSERT_EQ(d.Layout(), 1);
        menuView = CreateView(nullptr, d.doc());
        menuView->tool = 1;
        ExecuteCommand(d.doc(), menuView, 5706, 0);  // a text selection: copy and cut are there

        HWND frame = CreateWindowExW(0, u"MenuShotFrame", u"Quillwerk", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr,
                                     nullptr, nullptr, nullptr);
        HMENU bar = LoadMenuResource(nullptr, kMenuDocument);
        ASSERT_NE(bar, nullptr);
        SetMenu(frame, bar);
        QwkTestRunUntilIdle();
        for (int index : {1, 2}) {
            const std::string name = std::string("menu_") + (index == 1 ? "edit_" : "view_") + v.name;
            shotPath = ScreenShotPath(name);
            std::filesystem::remove(shotPath);
            InvalidateRect(frame, nullptr, TRUE);
            QwkTestRunUntilIdle();
            PostMessageW(frame, kTakeShot, 0, 0);
            EXPECT_EQ(TrackPopupMenuEx(GetMenuSideData(bar, index), TPM_RETURNCMD, 20 + 60 * index, 30, frame, nullptr),
                      0);
            // The labels, their keys and the grey of the commands the selection disables.
            EXPECT_EQ(CompareWithReference(shotPath, name, kFontTolerance), "");
        }
        SetMenu(frame, nullptr);
        DestroyMenuWithData(bar);
        DestroyWindow(frame);
        UnlinkView(menuView);
        menuView = nullptr;
        FreeKeyboardMaps();
    }
    // The other tests of this binary read the English texts.
    FlushResourceCaches();
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 2, "335", kTextVersion), 1);
}
