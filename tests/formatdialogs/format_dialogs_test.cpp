/*
 * Drives the tabs, style, printer, columns and numbering dialogs by keyboard and checks what they
 * return and what reaches the document. Keys and text are queued before the modal call, which
 * takes them in order, so each sequence must also answer any message and close the dialog. Where a
 * test has to look at a control, WhileDialogRuns hands the window to its first function while the
 * second makes the modal call. Lengths are held in units of 1200 to the inch, about 472,44 to the
 * centimetre, which explains most expected numbers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/memory/allocator.h"
#include "base/numbers/regional_settings.h"
#include "base/resources/resource_file.h"
#include "base/settings/profile_store.h"
#include "base/settings/registry_profile.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/message_boxes.h"
#include "document/formats/char_formats.h"
#include "document/formats/column_layout.h"
#include "document/formats/numbering.h"
#include "document/formats/para_formats.h"
#include "document/formats/tab_stops.h"
#include "document/model/paragraph.h"
#include "formatdialogs/columns_dialog.h"
#include "formatdialogs/numbering_dialog.h"
#include "formatdialogs/printer_setup_dialog.h"
#include "formatdialogs/style_pick_dialogs.h"
#include "formatdialogs/tabs_dialog.h"
#include "platform/windows/window_utils.h"
#include "resources/resource_ids.h"
#include "shell/app_record.h"
#include "tests/formatdialogs/flow_documents.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/dialog_host.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "tests/support/test_document.h"
#include "tests/support/test_flow.h"
#include "wince/api/registry.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// Owns one tab set and frees it when the test leaves, also when an ASSERT returns early. It must
// not be copied, since both copies would free the same block.
struct TabCopy {
    TabStopSet* set = nullptr;
    ~TabCopy() { MemFree(set); }
};

// Builds a set with a single stop, the starting point of the tab tests. The set on the stack only
// serves as a pattern for TabSetCopy. The pointer returned by MergeTabStop is the one to keep, and
// the caller has to free it, which the tests do through TabCopy.
TabStopSet* SetWithStop(int16_t position, uint8_t kind, uint8_t leader, int16_t distance) {
    TabStopSet empty = {0, distance, nullptr};
    TabStopSet* copy = TabSetCopy(&empty);
    TabStop stop = {kind, leader, position};
    return MergeTabStop(copy, &stop, kTabReplaceExisting);
}

// Turns the stops into a vector, so that one comparison covers their number, order and values.
std::vector<int> Positions(const TabStopSet* set) {
    std::vector<int> out;
    for (int i = 0; i < set->count; i++) out.push_back(set->stops[i].position);
    return out;
}

TEST_F(FormatDialogs, TabsAreSetAndClearedAndReachTheDocumentsTabSets) {
    TestDocument doc;
    TabCopy original;
    original.set = SetWithStop(1200, 1, 3, 590);
    const int oldIndex = FindOrAddTabSet(doc.get(), original.set);
    ASSERT_GT(oldIndex, 0);

    // The position opens focused and selected: type over it and set, twice;
    // then clear the second stop and the one the paragraphs had.
    Text("2 cm");
    QwkTestKey('S', QWK_MOD_ALT);
    // Setting a stop leaves its text in the position. Going out and back selects it, so the next
    // text replaces it instead of being added to it.
    Reenter();
    Text("3 cm");
    QwkTestKey('S', QWK_MOD_ALT);
    // No new text is needed here: the position still shows 3 cm, so the stop just set is the one
    // cleared.
    QwkTestKey('C', QWK_MOD_ALT);
    Reenter();
    // A typed unit goes before the measure unit in force: one inch is 1200, the stop the set came
    // with.
    Text("1 in");
    QwkTestKey('C', QWK_MOD_ALT);
    QwkTestKey(VK_RETURN, 0);
    int32_t* clearList = nullptr;
    TabCopy edited;
    edited.set = RunTabsDialog(nullptr, nullptr, original.set, &clearList, 12000, 0);
    ASSERT_NE(edited.set, nullptr);
    // 2 cm is 944,88 units, and positions are cut to 944 rather than rounded.
    EXPECT_EQ(Positions(edited.set), (std::vector<int>{944}));
    EXPECT_EQ(edited.set->stops[0].kind, 1);  // the kind and leader of the stop shown first
    EXPECT_EQ(edited.set->stops[0].leader, 3);
    EXPECT_EQ(edited.set->defaultDistance, 590);  // untouched, not 591
    ASSERT_NE(clearList, nullptr);
    // The list is in ascending order, not in the order of clearing: 3 cm, cut from 1417,32 to
    // 1417, was cleared first but stands second. An end mark closes the list, as it carries no
    // count.
    EXPECT_EQ(clearList[0], 1200);
    EXPECT_EQ(clearList[1], 1417);
    EXPECT_EQ(clearList[2], kTabClearListEnd);

    // The edits are applied to the set the paragraphs had, named by its index, and the index of
    // the resulting set comes back. Both the edited set and the clear list are needed, since the
    // first alone cannot tell which stops are to go.
    const int newIndex = ApplyTabEdits(doc.get(), oldIndex, edited.set, clearList);
    ASSERT_GE(newIndex, 0);
    EXPECT_EQ(Positions(&doc->tabSets.records[newIndex]), (std::vector<int>{944}));
    EXPECT_EQ(doc->tabSets.records[newIndex].defaultDistance, 590);
    // The clear list belongs to the caller, apart from the set that was returned.
    MemFree(clearList);
}

TEST_F(FormatDialogs, TabsDialogCancelRangeErrorsAndTheDefaultDistance) {
    TabCopy original;
    original.set = SetWithStop(1200, 0, 0, 591);
    // A position beyond the text is refused with a message; Cancel keeps everything.
    const int boxes = LastMessageBox()->count;
    Text("20 cm");
    QwkTestKey('S', QWK_MOD_ALT);
    QwkTestKey(VK_ESCAPE, 0);  // answers the message
    QwkTestKey(VK_ESCAPE, 0);
    int32_t* clearList = nullptr;
    TabCopy unchanged;
    // The limit given is 4800, while 20 cm would be about 9448. Even when cancelled the dialog
    // returns a set for the caller to free; only the clear list stays null.
    unchanged.set = RunTabsDialog(nullptr, nullptr, original.set, &clearList, 4800, 0);
    ASSERT_NE(unchanged.set, nullptr);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_EQ(Positions(unchanged.set), (std::vector<int>{1200}));
    EXPECT_EQ(clearList, nullptr);

    // 591 is shown as 500 and stays 591; a typed distance is taken in full.
    QwkTestKey(VK_RETURN, 0);
    TabCopy kept;
    kept.set = RunTabsDialog(nullptr, nullptr, original.set, &clearList, 4800, 0);
    // An untouched distance is not read back from the control, where the shown text has already
    // lost precision.
    EXPECT_EQ(kept.set->defaultDistance, 591);
    QwkTestKey('D', QWK_MOD_ALT);
    Text("2,54 cm");
    QwkTestKey(VK_RETURN, 0);
    TabCopy typed;
    typed.set = RunTabsDialog(nullptr, nullptr, original.set, &clearList, 4800, 0);
    // 2,54 cm is exactly one inch, hence 1200. The comma is understood because the fixture made it
    // the decimal separator.
    EXPECT_EQ(typed.set->defaultDistance, 1200);
    MemFree(clearList);
}

TEST_F(FormatDialogs, GermanLengthsAreShownAndReadBackWithTheDecimalComma) {
    // SetUp has already opened the resources in another language. The caches are emptied first so
    // that nothing loaded from those is used again.
    FlushResourceCaches();
    ASSERT_EQ(OpenResourceFile(DeviceFolderName(QWK_PROGRAM_DIR).c_str(), "qwk32", 0, "335", kTextVersion), 1);
    TabCopy original;
    original.set = SetWithStop(1200, 0, 0, 590);
    int32_t* clearList = nullptr;
    std::string shown, position;
    // Copies the distance (item 24) and the position (item 10) into strings that outlive the
    // dialog, so they can be compared after it has closed.
    auto read = [&](HWND dialog) {
        char text[64] = "";
        SendItemMessage(dialog, 24, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        shown = text;
        SendItemMessage(dialog, 10, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        position = text;
    };
    TabCopy kept;
    WhileDialogRuns(
        [&](HWND dialog) {
            read(dialog);
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { kept.set = RunTabsDialog(nullptr, nullptr, original.set, &clearList, 4800, 0); });
    // 590 units are 1,2488 cm, shown as 1,25. Reading that text back would give 590,55 and so 591,
    // which is why the unchanged 590 below matters.
    EXPECT_EQ(shown, "1,25 cm");
    EXPECT_EQ(position, "2,54 cm");
    EXPECT_EQ(kept.set->defaultDistance, 590);

    // A typed German length is read in full.
    TabCopy typed;
    WhileDialogRuns(
        [&](HWND) {
            QwkTestKey('S', QWK_MOD_ALT);
            Text("1,5 cm");
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { typed.set = RunTabsDialog(nullptr, nullptr, original.set, &clearList, 4800, 0); });
    // 1,5 cm is 708,66 units and becomes 709: the default distance is rounded, unlike the stop
    // positions, which are cut.
    EXPECT_EQ(typed.set->defaultDistance, 709);
    MemFree(clearList);
}

TEST_F(FormatDialogs, ClearingAllLeavesOnlyTheStopsSetAfterwards) {
    TestDocument doc;
    TabCopy original;
    original.set = SetWithStop(1200, 0, 0, 590);
    const int oldIndex = FindOrAddTabSet(doc.get(), original.set);
    // The new position is typed right after this without going out and back, so clearing all has
    // to leave the position ready for typing.
    QwkTestKey('A', QWK_MOD_ALT);  // clear all
    Text("4 cm");
    QwkTestKey('S', QWK_MOD_ALT);
    QwkTestKey(VK_RETURN, 0);
    int32_t* clearList = nullptr;
    TabCopy edited;
    edited.set = RunTabsDialog(nullptr, nullptr, original.set, &clearList, 12000, 0);
    ASSERT_NE(clearList, nullptr);
    // A single mark at the head of the list stands for all stops, in place of their separate
    // positions. Applying it removes 1200 although that position is not named, and leaves only 4
    // cm, cut from 1889,76 to 1889.
    EXPECT_EQ(clearList[0], kTabClearAll);
    const int newIndex = ApplyTabEdits(doc.get(), oldIndex, edited.set, clearList);
    ASSERT_GE(newIndex, 0);
    EXPECT_EQ(Positions(&doc->tabSets.records[newIndex]), (std::vector<int>{1889}));
    MemFree(clearList);
}

// The styles listed skip deleted (and, for character styles, unlisted) ones,
// so that the entry chosen names the right style; Cancel keeps the style given.
TEST_F(FormatDialogs, StylesArePickedFromTheListedOnes) {
    TestDocument doc;
    // Each list: a style to start from, one that is not listed, one to pick.
    int16_t chars[3], paras[3];
    const char* names[3] = {"Plain", "Gone", "Emphasis"};
    for (int i = 0; i < 3; ++i) {
        CharStyle charStyle = {};
        std::strcpy(charStyle.name, names[i]);
        chars[i] = static_cast<int16_t>(AddCharStyle(doc.get(), &charStyle));
        ParaStyle paraStyle = {};
        std::strcpy(paraStyle.name, names[i]);
        paras[i] = static_cast<int16_t>(AddParaStyle(doc.get(), &paraStyle));
        ASSERT_GE(chars[i], 0);
        ASSERT_GE(paras[i], 0);
    }
    // The deleted styles keep their records and are only marked, so the indexes taken above stay
    // valid. Character and paragraph styles use different marks for this.
    doc->charStyles.records[chars[1]].flags |= kStyleDeletedMark;
    doc->paraStyles.records[paras[1]].flags |= kStyleDeleted;

    int16_t style = chars[0];
    // One step down from the first style has to land on the third, as the deleted one between them
    // is not listed. If the list position were taken for the style index, the deleted style would
    // be returned.
    QwkTestKey(VK_DOWN, 0);
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(RunCharacterStylesDialog(nullptr, doc.get(), nullptr, &style, kStylePickMode), kStylePicked);
    EXPECT_EQ(style, chars[2]);
    style = paras[0];
    QwkTestKey(VK_DOWN, 0);
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(RunParagraphStylesDialog(nullptr, doc.get(), nullptr, &style, kStylePickMode), kStylePicked);
    EXPECT_EQ(style, paras[2]);
    // The highlight is moved before cancelling, so the test would notice a style written while
    // moving instead of on confirmation.
    QwkTestKey(VK_UP, 0);
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(RunParagraphStylesDialog(nullptr, doc.get(), nullptr, &style, kStylePickMode), 0);
    EXPECT_EQ(style, paras[2]);
}

TEST_F(FormatDialogs, PrinterSetupMakesTheChosenPrinterTheDefault) {
    // The entry holds the driver followed by two ports, and one step down ends on the second of
    // them. The registry file is the test's own, so no real printer setting is touched.
    RegProfileSet("devices", "Laser", "pcl,LPT1:,COM2:");
    QwkTestKey(VK_DOWN, 0);
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(RunPrinterSetupDialog(nullptr), 1);
    char saved[64] = "";
    ProfileGetString(ProfileTextNumber(kTextSectionPrinter), "winprn", "", saved, sizeof saved);
    // The saved default names the printer and the chosen port; the driver is left out.
    EXPECT_STREQ(saved, "Laser,COM2:");

    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(RunPrinterSetupDialog(nullptr), 0);
}

TEST_F(FormatDialogs, ColumnsCommandLaysTheWholeTextOutInColumns) {
    MainFlowDocument main({"one", "two"});
    DocumentView view = MakeView(main.get(), main.flow);
    // The count opens focused and selected; the spacing is typed in centimetres.
    Text("2");
    QwkTestKey('P', QWK_MOD_ALT);
    Text("1 cm");
    QwkTestKey(VK_RETURN, 0);
    ASSERT_EQ(ColumnsCommand(nullptr, 0, &view), 1);
    // The paragraph holds an index into the document's layouts. It is looked up after the command
    // has run, because the command gives the text another layout; an index other than 0 shows that
    // layout 0 was not simply rewritten.
    const ColumnLayout& layout = main->columnLayouts.records[main.flow->firstParagraph->columnLayout];
    EXPECT_NE(main.flow->firstParagraph->columnLayout, 0);
    EXPECT_EQ(layout.columnCount, 2);
    // 1 cm is 472,44 units, cut to 472.
    EXPECT_EQ(layout.spacing, 472);
    EXPECT_TRUE(layout.flags & kColumnsBalanced);  // layout 0's height choice, untouched

    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(ColumnsCommand(nullptr, 0, &view), 0);
}

TEST_F(FormatDialogs, ColumnsDialogKeepsBalancedPageHeightAndMixedValues) {
    ColumnLayout request{};
    request.flags = kColumnsBalanced | kColumnsRestartHeadingsMixed;
    // 0x8000 marks a number on which the selected texts differ. The dialog must hand it back as it
    // came, or confirming would force one value on all of them.
    request.columnCount = 0x8000;
    request.spacing = 283;
    request.height = 0x8000;
    QwkTestKey(VK_RETURN, 0);
    // The result is 0 although the dialog was confirmed: without a change there is nothing to
    // apply, just as after a cancel.
    EXPECT_EQ(RunColumnsDialog(nullptr, nullptr, &request, 1), 0);
    EXPECT_TRUE(request.flags & kColumnsBalanced);
    EXPECT_TRUE(request.flags & kColumnsRestartHeadingsMixed);
    EXPECT_EQ(request.columnCount, 0x8000);
    EXPECT_EQ(request.spacing, 283);

    request.flags = 0;
    // The second run has the other height choice and no flags, so a dialog that always set the
    // balanced flag would be caught here.
    request.height = kColumnHeightToPageBottom;
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(RunColumnsDialog(nullptr, nullptr, &request, 1), 0);
    EXPECT_FALSE(request.flags & kColumnsBalanced);
    EXPECT_EQ(request.height, kColumnHeightToPageBottom);
    // No key is queued for this call, so it has to return without waiting in a dialog.
    EXPECT_EQ(RunColumnsDialog(nullptr, nullptr, &request, 99), -1);  // no such apply-to list
}

// Follows the two indexes from the paragraph to its format and from there to its numbering. The
// reference points into the document's records, so it is fetched anew after each command, which
// can give the paragraph another format.
const NumberingFormat& NumberingOf(Document* document, const Paragraph* paragraph) {
    return document->numberings.records[document->paraFormats.records[paragraph->paraFormat].numbering];
}

TEST_F(FormatDialogs, BulletsChosenInTheNumberingDialogReachTheParagraphs) {
    NumberedDocument main({"one", "two"});
    DocumentView view = MakeView(main.get(), main.flow);
    // A paragraph without bullets: the first shape is preselected for a
    // click on bullets, in the size of the text.
    std::string start;
    WhileDialogRuns(
        [&](HWND dialog) {
            char text[32] = "";
            SendItemMessage(dialog, 31, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
            start = text;
            QwkTestKey('B', QWK_MOD_ALT);
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { EXPECT_EQ(NumberingCommand(nullptr, &view), 1); });
    // Read before bullets are chosen: the number text is already filled in for a paragraph without
    // a list.
    EXPECT_EQ(start, "1.");
    const NumberingFormat& bullets = NumberingOf(main.get(), main.flow->firstParagraph);
    EXPECT_EQ(bullets.kind, 2);
    ASSERT_TRUE(ValidCharFormat(main.get(), bullets.bulletFormat));
    // 10 points are 10 * 1200 / 72 = 166,67 units, rounded to 167.
    EXPECT_EQ(main->charFormats.records[bullets.bulletFormat].size, 167);  // the text's 10 points
    // The cursor was in the first paragraph only, so the second must keep numbering 0 with no
    // list.
    EXPECT_EQ(NumberingOf(main.get(), main.flow->firstParagraph->next).kind, kNumberingNone);

    // Cancel keeps them.
    QwkTestKey(VK_ESCAPE, 0);
    EXPECT_EQ(NumberingCommand(nullptr, &view), 0);
    EXPECT_EQ(NumberingOf(main.get(), main.flow->firstParagraph).kind, 2);
}

TEST_F(FormatDialogs, AMixedSelectionKeepsEachParagraphsListUnlessATypeIsChosen) {
    NumberedDocument main({"one", "two", "three"});
    DocumentView view = MakeView(main.get(), main.flow);
    Paragraph* first = main.flow->firstParagraph;
    // A bulleted and a numbered paragraph, selected together.
    QwkTestKey('B', QWK_MOD_ALT);
    QwkTestKey(VK_RETURN, 0);
    ASSERT_EQ(NumberingCommand(nullptr, &view), 1);
    // Both ends move to the second paragraph, so that the next command numbers this one and leaves
    // the bullets of the first alone.
    view.cursor.position = PositionIn(first->next, 0);
    view.anchor.position = PositionIn(first->next, 0);
    QwkTestKey('U', QWK_MOD_ALT);
    QwkTestKey(VK_RETURN, 0);
    ASSERT_EQ(NumberingCommand(nullptr, &view), 1);
    view.anchor.position = PositionIn(first, 0);
    view.cursor.position = PositionIn(first->next, 2);
    // With the ends in different paragraphs the selection covers the first two; the third stays
    // outside throughout.
    view.selectionKind = kSelectionText;

    // Opened on the mix, nothing is chosen; OK changes no kind.
    int32_t type = 0;
    WhileDialogRuns(
        [&](HWND dialog) {
            // Packs the three type buttons into one number, a bit for each, so that a single
            // comparison with 0 shows that none is chosen.
            type = (SendItemMessage(dialog, 10, BTM_GETCHECK, 0, 0) ? 1 : 0) |
                   (SendItemMessage(dialog, 11, BTM_GETCHECK, 0, 0) ? 2 : 0) |
                   (SendItemMessage(dialog, 12, BTM_GETCHECK, 0, 0) ? 4 : 0);
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { EXPECT_EQ(NumberingCommand(nullptr, &view), 1); });
    EXPECT_EQ(type, 0);
    // The command ran and returned 1, yet each paragraph keeps its own kind, 2 for the bullets and
    // 10 for the numbers. An open choice must not be applied as if it were a type.
    EXPECT_EQ(NumberingOf(main.get(), first).kind, 2);
    EXPECT_EQ(NumberingOf(main.get(), first->next).kind, 10);

    // Choosing none takes the lists off both.
    QwkTestKey('N', QWK_MOD_ALT);
    QwkTestKey(VK_RETURN, 0);
    ASSERT_EQ(NumberingCommand(nullptr, &view), 1);
    EXPECT_EQ(NumberingOf(main.get(), first).kind, kNumberingNone);
    EXPECT_EQ(NumberingOf(main.get(), first->next).kind, kNumberingNone);
    EXPECT_EQ(NumberingOf(main.get(), first->next->next).kind, kNumberingNone);
}

TEST_F(FormatDialogs, NumberingStylesRewriteTheStartValueAndFaultsKeepTheDialogOpen) {
    NumberedDocument main({"one"});
    DocumentView view = MakeView(main.get(), main.flow);
    // 12. read in style 0 is shown again as the style changes (1. 1 A a I):
    // the start value is 12 in roman numerals.
    QwkTestKey('T', QWK_MOD_ALT);
    Text("12.");
    QwkTestKey('S', QWK_MOD_ALT);
    // Five steps, of which the first only opens the list, move from style 0 to style 4. The text
    // is rewritten on the way, and the start value must still be 12 at the end.
    for (int i = 0; i < 5; i++) QwkTestKey(VK_DOWN, 0);  // the first opens the list
    QwkTestKey('O', QWK_MOD_ALT);
    Text("-20");
    QwkTestKey(VK_RETURN, 0);
    ASSERT_EQ(NumberingCommand(nullptr, &view), 1);
    // Kept to compare with later: a refused entry must leave the paragraph with exactly this
    // format index.
    const int numbered = main.flow->firstParagraph->paraFormat;
    const NumberingFormat& numbers = NumberingOf(main.get(), main.flow->firstParagraph);
    EXPECT_EQ(numbers.kind, 10);
    EXPECT_EQ(numbers.numberStyle, 4);
    EXPECT_EQ(numbers.start, 12);
    EXPECT_EQ(numbers.offset, -20);

    // Faults are told each time OK is pressed; the dialog stays open until cancelled.
    struct Case {
        char bulletsKey;
        char field;
        const char* typed;
        const char* message;
    } cases[] = {
        {0, 'O', "400", "The offset must lie between -333 and 333."},
        {'B', 'Z', "2,5", "The bullet size must lie between 3 and 127 points."},
        {'B', 'Z', "128", "The bullet size must lie between 3 and 127 points."},
    };
    for (const Case& c : cases) {
        const int boxes = LastMessageBox()->count;
        if (c.bulletsKey) QwkTestKey(c.bulletsKey, QWK_MOD_ALT);
        QwkTestKey(c.field, QWK_MOD_ALT);
        Text(c.typed);
        // Pressing OK twice shows that the first refusal neither closed the dialog nor accepted
        // the value. Each press brings one message, hence the two extra boxes counted below.
        for (int i = 0; i < 2; i++) {
            QwkTestKey(VK_RETURN, 0);
            QwkTestKey(VK_ESCAPE, 0);  // answers the message
        }
        // This Escape finds no message open and cancels the dialog itself, so the command returns
        // 0.
        QwkTestKey(VK_ESCAPE, 0);
        EXPECT_EQ(NumberingCommand(nullptr, &view), 0) << c.typed;
        EXPECT_EQ(LastMessageBox()->count, boxes + 2) << c.typed;
        EXPECT_STREQ(LastMessageBox()->text, c.message);
        EXPECT_EQ(main.flow->firstParagraph->paraFormat, numbered);
    }

    // 3.0 points pass.
    QwkTestKey('B', QWK_MOD_ALT);
    QwkTestKey('Z', QWK_MOD_ALT);
    Text("3");
    QwkTestKey(VK_RETURN, 0);
    ASSERT_EQ(NumberingCommand(nullptr, &view), 1);
    const NumberingFormat& small = NumberingOf(main.get(), main.flow->firstParagraph);
    EXPECT_EQ(small.kind, 2);
    // 3 * 1200 / 72 is exactly 50 units. The lower limit itself is allowed, where 2,5 was refused.
    EXPECT_EQ(main->charFormats.records[small.bulletFormat].size, 50);
}

}  // namespace
