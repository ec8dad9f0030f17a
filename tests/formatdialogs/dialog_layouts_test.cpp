/*
 * Opens the program's formatting and password dialogs in two interface languages and checks that
 * they stay on the screen, that their items lie inside them and that button and static labels fit.
 * Run starts a dialog through its own routine, CheckLayout looks at the live window from a
 * callback, and an Escape queued there ends the modal loop, so the routine returns its cancelled
 * result to the test. The resources, the regional settings and the frame window are shared by the
 * whole program: SetUp puts them in place for the language and TearDown takes them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "base/memory/allocator.h"
#include "base/numbers/regional_settings.h"
#include "base/resources/resource_file.h"
#include "base/settings/registry_profile.h"
#include "base/text/strings.h"
#include "controls/colorlist/color_dialog.h"
#include "controls/colorlist/color_model.h"
#include "controls/core/control_core.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_record.h"
#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "dialogs/password_entry.h"
#include "document/formats/column_layout.h"
#include "document/formats/palette.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "formatdialogs/columns_dialog.h"
#include "formatdialogs/drop_cap_dialog.h"
#include "formatdialogs/numbering_dialog.h"
#include "formatdialogs/printer_setup_dialog.h"
#include "formatdialogs/style_pick_dialogs.h"
#include "formatdialogs/tabs_dialog.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/interface_fonts.h"
#include "platform/drawing/text_output.h"
#include "platform/windows/program_facts.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "tests/formatdialogs/flow_documents.h"
#include "tests/support/dialog_host.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "wince/api/registry.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

constexpr int kButtonBoxRoom = 16;  // the check box or radio circle before a label
// The low three bits of a button's style give its kind; the kinds listed here lose part of their
// width to the box or circle.
constexpr uint32_t kButtonKind = 7, kCheckKinds[] = {2, 4, 5};

// The label as shown: '&' marks the mnemonic, "&&" is one '&'.
std::string Shown(const char* text) {
    std::string out;
    for (const char* p = text; *p; p++) {
        // "Save && &Close" comes out as "Save & Close": the first '&' of a pair falls through to
        // the next test, which skips to the second one and copies it. A single '&' at the end of
        // the text is dropped.
        if (*p == '&' && p[1] != '&') continue;
        if (*p == '&') p++;
        out += *p;
    }
    return out;
}

// The device's conventions for the language: a German device writes and
// reads lengths with a decimal comma.
int NoLocaleItems(uint32_t, bool, WCHAR*, int) { return 0; }

// The parameter is the ending of a language's resource file. Its second character selects the
// language, and without its dot it becomes part of the picture names.
class DialogLayouts : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        PrepareDialogTests();
        // Resources cached by an earlier test may be in the other language, so the caches are
        // emptied before the file is opened and again in TearDown.
        FlushResourceCaches();
        const std::string file = std::string(QWK_PROGRAM_DIR) + "/qwk32" + GetParam();
        ASSERT_EQ(
            OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", German() ? 0 : 2, "335", kTextVersion),
            1);
        ASSERT_EQ(LoadBuiltinPalette(), 1);
        // The copy is taken before the German values go in, since the settings are one
        // program-wide record and TearDown restores them from here.
        saved_ = *TheRegionalSettings();
        // The callback supplies no item at all, so the result does not depend on the locale of the
        // machine that runs the test. The other language keeps the settings it finds.
        if (German()) FillRegionalSettings(TheRegionalSettings(), NoLocaleItems);
        frame_ = CreateAppWindow("TestControlParent", "", WS_POPUP, 0, 0, 1, 480, nullptr, nullptr, nullptr, nullptr);
        TheProgramFacts()->frameWindow = frame_;
    }
    void TearDown() override {
        *TheRegionalSettings() = saved_;
        // Cleared before the window is destroyed, so that nothing run by the message loop below
        // can reach a dead window through it.
        TheProgramFacts()->frameWindow = nullptr;
        if (frame_) DestroyWindow(frame_);
        PumpProgramLoop();
        FlushResourceCaches();
    }

    static bool German() { return GetParam()[1] == 'd'; }

    // Runs a dialog from its routine, checks and shoots it while it shows,
    // then cancels it.
    void Run(const char* name, const std::function<void()>& run) {
        // The run routine blocks until its dialog closes. The check therefore has to happen in the
        // callback, and without the Escape queued there run would not return.
        WhileDialogRuns(
            [name](HWND dialog) {
                CheckLayout(dialog, name);
                QwkTestKey(VK_ESCAPE, 0);
            },
            run);
    }

    // Every item lies inside the dialog and every label fits its item.
    static void CheckLayout(HWND dialog, const char* name) {
        // The window rectangle is in screen coordinates and is compared with the screen; the
        // client rectangle starts at 0,0 and is compared with the items, whose rectangles are
        // relative to the dialog.
        RECT box = {}, client = {};
        GetWindowRect(dialog, &box);
        GetClientRect(dialog, &client);
        EXPECT_GE(box.left, 0) << name;
        EXPECT_LE(box.right, GetSystemMetrics(SM_CXSCREEN)) << name;
        EXPECT_LE(box.bottom, GetSystemMetrics(SM_CYSCREEN)) << name;
        // The dialog engine keeps its record in the window's extra data. Without the record there
        // are no items to check, so a null ends the check here.
        auto* record = reinterpret_cast<DialogRecord*>(GetWindowLongW(dialog, kDialogRecordLong));
        ASSERT_NE(record, nullptr);
        DrawingContext* context = BeginDrawing(dialog);
        // Labels must be measured in the font the dialog draws them with, or the widths mean
        // nothing. The former font goes back before the context is released.
        FontRecord* previous = SetCurrentFont(context, TheInterfaceFonts()->dialogFont);
        for (int32_t i = 0; i < record->itemCount; i++) {
            const DialogItem& item = record->items[i];
            const std::string where = std::string(name) + " item " + std::to_string(item.id);
            EXPECT_GE(item.rect.left, client.left) << where;
            EXPECT_GE(item.rect.top, client.top) << where;
            EXPECT_LE(item.rect.right, client.right) << where;
            EXPECT_LE(item.rect.bottom, client.bottom) << where;
            // Other items are checked for their position only; what they hold is not a fixed
            // label.
            if (item.type != static_cast<int32_t>(kItemButton) && item.type != static_cast<int32_t>(kItemStatic))
                continue;
            char text[200] = "";
            // The text is asked from the live control, not from the resource, so a label set while
            // the dialog starts is measured too. The size includes the closing zero, which leaves
            // room for 199 characters.
            SendItemMessage(dialog, item.id, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
            const std::string label = Shown(text);
            if (label.empty()) continue;
            int32_t width = 0, height = 0;
            MeasureText(context, label.c_str(), static_cast<int>(label.size()), &width, &height);
            int room = item.rect.right - item.rect.left;
            // The kinds exclude each other, so the room is taken off at most once: a check box 100
            // pixels wide has 84 left for its label.
            for (uint32_t kind : kCheckKinds)
                if (item.type == static_cast<int32_t>(kItemButton) && (item.style & kButtonKind) == kind)
                    room -= kButtonBoxRoom;
            EXPECT_LE(width, room) << where << " \"" << label << "\"";
        }
        SetCurrentFont(context, previous);
        EndDrawing(dialog, context);
        // Pictures are saved only when the variable is set, for example as dialog-tabs-uwr.png;
        // the checks do not depend on them.
        if (const char* output = std::getenv("QWK_TEST_OUTPUT")) {
            std::filesystem::create_directories(output);
            const std::string path = std::string(output) + "/dialog-" + name + "-" + (GetParam() + 1) + ".png";
            QwkTestSaveScreen(path.c_str());
        }
    }

    HWND frame_ = nullptr;
    RegionalSettings saved_ = {};
};

TEST_P(DialogLayouts, WaitingDialogsFitTheScreenAndTheirLabels) {
    HostFolder folder;
    // The printers come from a registry file in a temporary folder, so the list is the same on
    // every machine. It is let go after Run has returned, when the dialog no longer reads it.
    QwkSetRegistryFile(folder.host("registry.reg").c_str());
    RegProfileSet("devices", "Laser", "pcl,LPT1:,COM2:");
    RegProfileSet("devices", "Ink jet", "ink,USB1:");
    Run("printer-setup", [] { EXPECT_EQ(RunPrinterSetupDialog(nullptr), 0); });
    QwkSetRegistryFile(nullptr);
    Run("tabs", [] {
        TabStopSet empty = {0, 590, nullptr};
        TabStopSet* set = TabSetCopy(&empty);
        const TabStop stops[] = {{0, 0, 1200}, {2, 3, 3000}};
        // Merging may hand back another block, so set must take each result; the old pointer is
        // not to be used again.
        for (const TabStop& stop : stops) set = MergeTabStop(set, &stop, kTabReplaceExisting);
        int32_t* clearList = nullptr;
        TabStopSet* result = RunTabsDialog(nullptr, nullptr, set, &clearList, 9000, 0);
        // The result is a block of its own even after a cancel, so it is freed as well as the set
        // passed in.
        MemFree(result);
        MemFree(set);
    });
    Run("columns", [] {
        ColumnLayout layout = {};
        layout.columnCount = 2;
        layout.spacing = 283;
        layout.flags = kColumnsBalanced;
        // This dialog reports a cancel as -1, not as 0 like most of the others here.
        EXPECT_EQ(RunColumnsDialog(nullptr, nullptr, &layout, 3), -1);
    });
    Run("numbering", [] {
        NumberedDocument main({"one"});
        DocumentView view = MakeView(main.get(), main.flow);
        // A copy, so that the changed kind does not alter the document's own numbering.
        NumberingFormat bullets = main->numberings.records[0];
        bullets.kind = 5;  // hollow circles
        EXPECT_EQ(RunNumberingDialog(nullptr, &view, &bullets), 0);
    });
    Run("colours", [] {
        SelectDefaultUserColors();  // the program's own colours, not those of a document
        EXPECT_EQ(RunUserColorDialog(nullptr), -1);
        int32_t count = 0;
        PaletteEntry* users = GetUserColorTable(&count);
        // The table is taken out of use before its entries are freed, so the program never holds a
        // pointer to freed colours.
        ReplaceUserColorTable(nullptr, 0);
        FreePaletteEntries(users, count);
    });
    // A document with the styles a new one has.
    const auto styled = [](const std::function<void(Document*)>& run) {
        Document* document = CreateDocument(nullptr, 0);
        // A failed assertion leaves only this lambda, which must return void for it to compile. No
        // dialog opens then.
        ASSERT_NE(document, nullptr);
        run(document);
        DestroyDocument(document);
    };
    int16_t style = 0;
    Run("paragraph-styles", [&] {
        styled(
            [&](Document* d) { EXPECT_EQ(RunParagraphStylesDialog(nullptr, d, nullptr, &style, kStylePickMode), 0); });
    });
    Run("character-styles", [&] {
        styled(
            [&](Document* d) { EXPECT_EQ(RunCharacterStylesDialog(nullptr, d, nullptr, &style, kStylePickMode), 0); });
    });
    Run("drop-cap", [&] {
        styled([&](Document* d) {
            ParagraphDialogState state = {};
            // The drop cap needs a base format that exists in this document, so one is added and
            // its index stored. The state is freed inside the lambda, before styled destroys the
            // document.
            state.formatCopy.dropInitial = static_cast<int16_t>(AddDefaultParagraphBaseFormat(d));
            EXPECT_EQ(RunDropCapDialog(nullptr, d, &state), 0);
            FreeParagraphDialogState(&state);
        });
    });
    Run("password", [] {
        char typed[kPasswordTextSize];
        EXPECT_EQ(RunPasswordEntryDialog(kDialogPasswordOpening, typed, sizeof typed), 0);
    });
    Run("confirm-password", [] {
        EXPECT_EQ(ConfirmPassword(nullptr, "x", kTextConfirmPasswordCaption, kTextConfirmWritePassword,
                                  kTextConfirmReadPassword),
                  0);
    });
}

// Each language runs the whole list of dialogs, because a label that fits in one can be too long
// in the other.
INSTANTIATE_TEST_SUITE_P(Languages, DialogLayouts, ::testing::Values(".uwr", ".dwr"));

}  // namespace
