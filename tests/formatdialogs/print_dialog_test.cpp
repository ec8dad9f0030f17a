// The print dialog on a document's view: the pages it hands to the job and
// the merge part of a document without a data source.
#include <cstring>
#include <string>

#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/settings/registry_profile.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "formatdialogs/page_ranges.h"
#include "formatdialogs/print_dialogs.h"
#include "formatdialogs/printer_list_items.h"
#include "platform/drawing/printer_facts.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_host.h"
#include "tests/views/documents/documents_fixture.h"
#include "views/documents/document_frames.h"
#include "views/documents/printing.h"
#include "wince/api/registry.h"

namespace {

// Opens a short text file in a document frame for each test and keeps its view, from which the
// print dialogs are run.
class PrintDialogs : public DocumentFrames {
protected:
    void SetUp() override {
        DocumentFrames::SetUp();
        folder.write("letter.txt", "Dear reader,\r\nthis letter is printed.\r\n");
        HWND frame = OpenDocumentFrame(folder.text("letter.txt").c_str(), 0, 0);
        // Fatal, so that no view is looked up for a missing frame.
        ASSERT_NE(frame, nullptr);
        view = ViewOfFrame(frame);
    }
    void TearDown() override {
        // The print dialog's context goes before the frames and windows of the base class, the
        // reverse of the order in which they were set up.
        ReleasePrintDialogContext();
        DocumentFrames::TearDown();
    }
    static void Text(const char* text) {
        // Widens each char to one UTF-16 unit, which is right only for ASCII text.
        std::u16string wide(text, text + std::strlen(text));
        QwkTestText(reinterpret_cast<LPCWSTR>(wide.c_str()));
    }
    // One copy of page 1 and an empty range list; a test varies only the flags.
    PrintSettingsRecord Settings(int32_t flags) {
        PrintSettingsRecord s = {};
        s.copies = 1;
        s.firstPage = 1;
        s.lastPage = 1;
        s.flags = flags;
        return s;
    }

    HostFolder folder;
    DocumentView* view = nullptr;
};

TEST_F(PrintDialogs, APageListAndCopiesReachTheSettingsAndThePrinterIsOpened) {
    PrintSettingsRecord s = Settings(0);
    // The keys are queued in the order the dialog will take them: the page list, the copies, the
    // reverse box, then Enter. RunPrintDialogs blocks until the dialog closes, so they must be
    // there beforehand.
    QwkTestKey('G', QWK_MOD_ALT);
    Text("4, 2-3");
    QwkTestKey('C', QWK_MOD_ALT);
    Text("3");
    QwkTestKey('V', QWK_MOD_ALT);
    QwkTestKey(VK_RETURN, 0);
    ASSERT_EQ(RunPrintDialogs(main, view, &s), 1);
    EXPECT_EQ(s.rangeKind, kPrintPageList);
    // With a typed list the first page holds no page number but a marker that sends the reader to
    // the ranges.
    EXPECT_EQ(s.firstPage, kPrintUseRangeList);
    char shown[kPageTextSize];
    FormatPageRanges(shown, sizeof shown, s.ranges);
    // The ranges keep the order typed, with page 4 ahead of 2-3; reverse printing is only a flag
    // and doesn't reorder them.
    EXPECT_STREQ(shown, "4, 2-3, ");
    EXPECT_EQ(s.copies, 3);
    EXPECT_TRUE(s.flags & kPrintReverse);
    EXPECT_NE(ThePrinterFacts()->printerDC, nullptr);
    // The list in the settings belongs to the caller, who must free it after each run.
    FreePageRanges(&s.ranges);

    // Cancel leaves the settings as they were.
    PrintSettingsRecord kept = Settings(0);
    QwkTestKey('C', QWK_MOD_ALT);
    Text("5");
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(RunPrintDialogs(main, view, &kept), 0);
    EXPECT_EQ(kept.copies, 1);
    EXPECT_EQ(kept.ranges, nullptr);
}

// The printer chosen is the one of the next print dialog, and of a print at start-up.
TEST_F(PrintDialogs, TheChosenPrinterIsChosenAgainNextTime) {
    // Settings and registry are moved into the test's folder before the printer is entered, so the
    // entry and the remembered choice stay there; both are put back at the end.
    UseSettingsIn(folder);
    QwkSetRegistryFile(folder.host("registry.reg").c_str());
    // One printer on two ports, which the dialog offers as two entries: index 0 is FILE: and index
    // 1 is COM2:.
    RegProfileSet("devices", "Laser", "pcl,FILE:,COM2:");
    // Reads the stored choice anew at each call, so it shows what the dialog that has just closed
    // saved.
    auto remembered = [] {
        char saved[64] = "";
        ProfileGetString(ProfileTextNumber(kTextSectionPrinter), "winprn", "", saved, sizeof saved);
        return std::string(saved);
    };
    // The first pass picks the second entry; the second, with -1, touches nothing and depends on
    // what the first one saved.
    for (int choose : {1, -1}) {
        PrintSettingsRecord s = Settings(0);
        int result = -1;
        WhileDialogRuns(
            [&](HWND dialog) {
                if (choose >= 0) SendItemMessage(dialog, 10, kComboSelect, static_cast<WPARAM>(choose), 0);
                QwkTestKey(VK_RETURN, 0);
            },
            [&] { result = RunPrintDialogs(main, view, &s); });
        ASSERT_EQ(result, 1);
        // Untouched, the second dialog keeps the second port chosen.
        EXPECT_EQ(remembered(), "Laser,COM2:");
        FreePageRanges(&s.ranges);
    }
    QwkSetRegistryFile(nullptr);
    RestoreSettings();
}

// Without printers set up, the device's PDF printer is offered and chosen.
TEST_F(PrintDialogs, WithoutPrintersTheDevicesPdfPrinterIsShownAndChosen) {
    PrintSettingsRecord s = Settings(0);
    std::string shown;
    int result = -1;
    WhileDialogRuns(
        [&](HWND dialog) {
            char text[200] = "";
            // Read while the dialog is open and before Enter, so it is the dialog's own
            // preselection.
            SendItemMessage(dialog, 10, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
            shown = text;
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { result = RunPrintDialogs(main, view, &s); });
    EXPECT_EQ(result, 1);
    // Searching backwards from position 0 can match only at the start, so text after the printer's
    // name is allowed.
    EXPECT_EQ(shown.rfind("PDF Printer", 0), 0u) << shown;
    FreePageRanges(&s.ranges);
}

TEST_F(PrintDialogs, MergePrintingWithoutADataSourceSaysSo) {
    PrintSettingsRecord s = Settings(kPrintMerge);
    const int boxes = LastMessageBox()->count;
    QwkTestKey(VK_ESCAPE, 0);  // answers the message
    // Cancels the dialog itself, which makes the result 0.
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(RunPrintDialogs(main, view, &s), 0);
    FreePageRanges(&s.ranges);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1) << LastMessageBox()->text;
    char expected[200] = "";
    // Comparing with the resource text shows that the one message counted is this one and not some
    // other refusal.
    LoadResString(nullptr, kTextMergeNotPossible, expected, sizeof expected);
    EXPECT_STREQ(LastMessageBox()->text, expected);
}

}  // namespace
