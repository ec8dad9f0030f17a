/*
 * Tests the character format sheet in three ways. Some tests run the whole sheet with queued keys
 * and look at the caller's format afterwards. Others make the sheet without showing it, set the
 * field records of a page and call ControlsToData or DataToControls, which move values between the
 * records and the sheet's working copies. The caller's data changes only when the sheet itself
 * confirms. The last test draws the sample straight onto a surface. Unset values run through all
 * of it: they stand for a mixed selection and have to survive whatever the user leaves alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/memory/allocator.h"
#include "controls/core/control_core.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "dialogs/shortcut_field.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/formats/char_formats.h"
#include "document/formats/palette.h"
#include "document/model/document.h"
#include "fields/hyperlinks.h"
#include "formatdialogs/character_format_sheet.h"
#include "formatdialogs/character_sheet_pages.h"
#include "formatdialogs/dialog_values.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/platform/drawing/drawing_fixture.h"
#include "tests/support/test_document.h"

namespace {

class CharacterSheet : public FormatDialogs {
protected:
    void SetUp() override {
        FormatDialogs::SetUp();
        // The colour lists offer the palette's colours.
        if (GetBuiltinColorCount() == 0) {
            ASSERT_EQ(LoadBuiltinPalette(), 1);
        }
    }
};

// The selection summary of text in one font, partly 10 and partly 12
// points, partly bold, wholly italic.
CharFormat MixedSelection(Document* document) {
    // Fields not assigned below, the size among them, keep the unset value from
    // InitCharFormatUnset, which is how a selection of 10 and 12 points is expressed. The font is
    // an index interned in this document, so the format belongs with the document passed in.
    CharFormat f;
    InitCharFormatUnset(&f);
    f.font = static_cast<int16_t>(InternFontName(document, "Arial"));
    f.attributes = kAttrWeightNormal | kAttrItalic;
    f.mixed = 0x0001;  // the weight differs
    f.colour = 0;
    f.background = 0;
    f.hyperlink = 0;
    f.language = 0;
    // Stored as the shown percentage less fifty, so 50 here means 100 on the position page.
    f.scale = f.width = 50;
    f.smallCaps = 0;
    f.offset = 0;
    return f;
}

// Spells the fields out for failure messages, since a failed byte comparison alone does not tell
// which one changed. The text is cut at 199 characters if the values run long.
std::string Describe(const CharFormat& f) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "style %d font %d size %d colour %d back %d link %d attr %x mixed %x caps %d scale %d width %d "
                  "raised %d lang %d offset %d slot %d spare %d",
                  f.style, f.font, f.size, f.colour, f.background, f.hyperlink, f.attributes, f.mixed, f.smallCaps,
                  f.scale, f.width, f.raisedSize, f.language, f.offset, f.fontSlot, f.spare);
    return text;
}

// Gives null when the window has no sheet record, so a callback that runs too early does not read
// through a null pointer here.
HWND PageOf(HWND sheet) {
    SheetRecord* data = GetTabData(sheet);
    return data ? data->currentPageWindow : nullptr;
}

void SetItemText(HWND page, int id, const char* text) {
    SendItemMessage(page, id, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Return and Escape must both leave the format byte for byte as it was. They differ in the result:
// Return reports confirmed but without the changed flag, Escape reports 0.
TEST_F(CharacterSheet, UntouchedOrCancelledTheCallersFormatStaysAsItWas) {
    TestDocument doc;
    const CharFormat original = MixedSelection(doc.get());
    for (BYTE key : {VK_RETURN, VK_ESCAPE}) {
        CharFormat f = original;
        int result = -1;
        // The sample is drawn while the sheet shows: it draws 12 points for the
        // mixed size, but into the caller's format it writes nothing.
        WhileDialogRuns([&](HWND) { QwkTestKey(key, 0); },
                        [&] {
                            result = RunCharacterFormatSheet(frame_, doc.get(), nullptr, &f, nullptr, 0,
                                                             kCharacterSheetAllPages);
                        });
        EXPECT_EQ(result, key == VK_RETURN ? kCharacterSheetConfirmed : 0);
        EXPECT_EQ(std::memcmp(&f, &original, sizeof f), 0) << Describe(f) << " / " << Describe(original);
    }
}

TEST_F(CharacterSheet, OnlyWhatTheUserSetChangesOnAMixedSelection) {
    TestDocument doc;
    const CharFormat original = MixedSelection(doc.get());
    CharFormat f = original;
    int result = -1;
    std::string sizeShown, boldState;
    WhileDialogRuns(
        [&](HWND sheet) {
            HWND page = PageOf(sheet);
            char text[32] = "";
            // The size is read before it is overwritten; afterwards the field would show the typed
            // 14.
            SendItemMessage(page, 12, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
            sizeShown = text;
            SetItemText(page, 12, "14");
            QwkTestKey('T', QWK_MOD_ALT);  // strike-out
            QwkTestKey(VK_RETURN, 0);
        },
        [&] { result = RunCharacterFormatSheet(frame_, doc.get(), nullptr, &f, nullptr, 0, kCharacterSheetAllPages); });
    EXPECT_EQ(sizeShown, "");  // mixed: the field is empty
    // Both flags are expected: the sheet was confirmed, and size and strike-out really changed.
    // The untouched run above gets the first flag alone.
    EXPECT_EQ(result, kCharacterSheetConfirmed | kCharacterSheetFormatChanged);
    EXPECT_EQ(f.size, 233);  // 14 points in 1/1200 inch
    EXPECT_TRUE(f.attributes & kAttrStrikeOut);
    EXPECT_TRUE(f.attributes & kAttrItalic);
    // The weight stays mixed, so applying the change leaves each run's own.
    EXPECT_EQ(f.mixed, 0x0001);
    EXPECT_EQ(f.font, original.font);
    EXPECT_EQ(f.colour, original.colour);
    EXPECT_EQ(f.offset, original.offset);
}

// Points are stored in 1/1200 inch, rounded to the nearest unit: 999 * 1200 / 72 is exactly 16650,
// and 1 point is 16.67, stored as 17. The comma is the decimal sign, so 999,1 and 0,9 lie just
// outside the two limits. An empty field is no error, as it stands for a mixed size.
TEST_F(CharacterSheet, SizesBeyondOneTo999PointsKeepTheSheetOpen) {
    TestDocument doc;
    struct Case {
        const char* typed;
        bool refused;
        int16_t size;
    } cases[] = {{"999", false, 16650}, {"999,1", true, 0}, {"0,9", true, 0}, {"1", false, 17}, {"", false, 0}};
    for (const Case& c : cases) {
        CharFormat f = MixedSelection(doc.get());
        // A definite size in place of the mixed one, so that a refused entry can be seen to leave
        // it alone.
        f.size = kTenPointSize;
        // The count runs on across cases and tests, so only its growth says whether this case
        // brought up a message.
        const int boxes = LastMessageBox()->count;
        int result = -1;
        WhileDialogRuns(
            [&](HWND sheet) {
                SetItemText(PageOf(sheet), 12, c.typed);
                // Refused, the sheet stays open until the loop with nothing left cancels it.
                QwkTestKey(VK_RETURN, 0);
            },
            [&] {
                result = RunCharacterFormatSheet(frame_, doc.get(), nullptr, &f, nullptr, 0, kCharacterSheetAllPages);
            });
        EXPECT_EQ(LastMessageBox()->count, boxes + (c.refused ? 1 : 0))
            << c.typed << " " << LastMessageBox()->text << " " << f.size;
        // A refused size never reaches the caller: the sheet ends by being cancelled, hence result
        // 0 and the old ten points. For the empty entry only the absence of a message is checked.
        if (c.refused) {
            EXPECT_EQ(result, 0) << c.typed;
            EXPECT_EQ(f.size, kTenPointSize) << c.typed;
        } else if (c.typed[0]) {
            EXPECT_EQ(f.size, c.size) << c.typed;
        }
    }
}

// A sheet made but not shown: its pages hold their field records, which the
// tests set as the controls would and read back.
struct MadeSheet {
    // The sheet keeps the pointers to format and style, so both must be declared before the
    // MadeSheet and outlive it. Creation can fail, and a constructor cannot use ASSERT, so the
    // outcome is kept in made; tests check that it is 1 before they touch a page.
    MadeSheet(Document* document, CharFormat* format, CharStyle* style, int32_t index, uint32_t flags, HWND owner)
        : sheet(document, format, style, index, flags) {
        made = CreateWithOwner(&sheet, owner);
    }
    ~MadeSheet() { sheet.End(); }
    CharacterFormatSheet sheet;
    int made = 0;
};

void Show(FieldRecord* r, int16_t value) { SetFieldWord(r, value); }
// An undefined value is what an empty field holds. The pages turn it into the unset value of the
// format field, not into 0.
void Empty(FieldRecord* r) { SetFieldWord(r, kValueUndefined); }

// Half the amount is rounded down, not towards zero: raised 31 gives 15, lowered 31 gives -16
// because -15.5 goes down, and lowered 30 gives -15. Normal text stores 0 for both offset and
// size, whatever the two fields show.
TEST_F(CharacterSheet, PositionPageStoresHalfTheShownRaiseAndSpacingLessFifty) {
    TestDocument doc;
    CharFormat f = MixedSelection(doc.get());
    MadeSheet made(doc.get(), &f, nullptr, 0, kCharacterSheetAllPages, frame_);
    ASSERT_EQ(made.made, 1);
    CharacterPositionPage& page = made.sheet.positionPage;
    // Records: spacing, width, kind (1 normal, 2 raised, 3 lowered), amount, size.
    struct Case {
        // A raisedSize below 0 in the table means that the size field is emptied, for which the
        // page stores kUnsetByte.
        int16_t kind, amount, raisedSize;
        int8_t offset;
        uint8_t storedSize;
    } cases[] = {{2, 31, 80, 15, 80},
                 {3, 31, 70, -16, 70},
                 {3, 30, -1, -15, kUnsetByte},
                 {1, 40, 80, 0, 0},
                 {1, 40, 90, 0, 0}};  // normal text stays as it was
    // The cases share one sheet and their order counts: the fifth starts from the normal text that
    // the fourth left behind.
    for (const Case& c : cases) {
        Show(page.Record(2), c.kind);
        Show(page.Record(3), c.amount);
        if (c.raisedSize < 0)
            Empty(page.Record(4));
        else
            Show(page.Record(4), c.raisedSize);
        page.ControlsToData();
        EXPECT_EQ(made.sheet.format.offset, c.offset) << c.kind << " " << c.amount;
        EXPECT_EQ(made.sheet.format.raisedSize, c.storedSize) << c.kind << " " << c.amount;
    }
    // With no kind chosen the offset becomes unset, although an amount is still in its field. The
    // spacing of 100 is stored as 100 - 50 = 50, and the emptied width as unset.
    Empty(page.Record(2));
    Show(page.Record(0), 100);
    Empty(page.Record(1));
    page.ControlsToData();
    EXPECT_EQ(made.sheet.format.offset, kUnsetOffset);
    EXPECT_EQ(made.sheet.format.scale, 50);
    EXPECT_EQ(made.sheet.format.width, kUnsetByte);
    // Shown again: a lowered amount as twice the number, without sign.
    made.sheet.format.offset = -16;
    made.sheet.format.raisedSize = 70;
    // Reading back doubles the offset: -16 shows as lowered by 32. An odd amount therefore does
    // not survive the round trip, as 31 lowered is stored as -16 too.
    page.DataToControls();
    EXPECT_EQ(page.Record(2)->value, 3);
    EXPECT_EQ(page.Record(3)->value, 32);
    EXPECT_EQ(page.Record(4)->value, 70);
}

TEST_F(CharacterSheet, HyperlinkPageKeepsAPlainAddressAndRemovesAnEmptiedLink) {
    TestDocument doc;
    CharFormat f = MixedSelection(doc.get());
    const HyperlinkEntry noLink = {};
    ASSERT_EQ(AddHyperlink(doc.get(), &noLink), 0);  // entry 0 is no link, as in every document
    MadeSheet made(doc.get(), &f, nullptr, 0, kCharacterSheetAllPages, frame_);
    ASSERT_EQ(made.made, 1);
    CharacterHyperlinkPage& page = made.sheet.hyperlinkPage;
    FieldRecord* address = page.Record(0);
    FieldRecord* target = page.Record(1);
    // The tests copy text straight into the buffers of these records, so the buffers must exist
    // once the sheet is made.
    ASSERT_NE(address->text, nullptr);
    ASSERT_NE(target->text, nullptr);
    struct Case {
        const char* address;
        const char* target;
    } cases[] = {{"http://example.com/", ""}, {"", "Intro"}, {"report.qwd", "Summary"}};
    for (const Case& c : cases) {
        std::strcpy(address->text, c.address);
        std::strcpy(target->text, c.target);
        // Writing into the buffer bypasses the control, so the mark for an undefined field has to
        // be cleared by hand, as typing would do.
        address->flags &= ~kFieldUndefined;
        target->flags &= ~kFieldUndefined;
        page.ControlsToData();
        const int16_t link = made.sheet.format.hyperlink;
        ASSERT_GT(link, 0) << c.address << "#" << c.target;
        // Bounds the index before it is used on the table below.
        ASSERT_LT(link, doc->hyperlinks.count);
        EXPECT_STREQ(doc->hyperlinks.records[link].address, c.address);
        EXPECT_STREQ(doc->hyperlinks.records[link].anchor, c.target);
    }
    // The same link again is not added again.
    const int32_t count = doc->hyperlinks.count;
    page.ControlsToData();
    EXPECT_EQ(doc->hyperlinks.count, count);
    // Both fields emptied by the user means no link, entry 0. The mixed selection further down has
    // the same empty text but must keep kUnsetWord, so the page cannot decide by the text alone.
    address->text[0] = target->text[0] = 0;
    page.ControlsToData();
    EXPECT_EQ(made.sheet.format.hyperlink, 0);
    // Shown empty for a mixed selection and left so, the links stay as they are.
    made.sheet.format.hyperlink = kUnsetWord;
    page.DataToControls();
    page.ControlsToData();
    EXPECT_EQ(made.sheet.format.hyperlink, kUnsetWord);
}

// A link the full table cannot take is reported; the text keeps the link it had.
TEST_F(CharacterSheet, AFullHyperlinkTableIsReportedAndTheTextKeepsItsLink) {
    TestDocument doc;
    CharFormat f = MixedSelection(doc.get());
    f.hyperlink = 0;
    DocumentPool<HyperlinkEntry>& table = doc->hyperlinks;
    auto* full = static_cast<HyperlinkEntry*>(MemRealloc(table.records, (kMaxHyperlinks + 1) * sizeof(HyperlinkEntry)));
    ASSERT_NE(full, nullptr);
    // The old block may be gone after the reallocation, so the document's table gets the new
    // pointer at once, before anything else uses it.
    table.records = full;
    // One more than the limit, because entry 0 is no link but takes a place in the table.
    table.count = kMaxHyperlinks + 1;
    MadeSheet made(doc.get(), &f, nullptr, 0, kCharacterSheetAllPages, frame_);
    ASSERT_EQ(made.made, 1);
    CharacterHyperlinkPage& page = made.sheet.hyperlinkPage;
    FieldRecord* address = page.Record(0);
    ASSERT_NE(address->text, nullptr);
    std::strcpy(address->text, "http://example.com/");
    address->flags &= ~kFieldUndefined;
    const int boxes = LastMessageBox()->count;
    page.ControlsToData();
    // One message, no new entry and the old link index: a failed add must not leave the text with
    // an index that names nothing.
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_EQ(made.sheet.format.hyperlink, 0);
    EXPECT_EQ(table.count, kMaxHyperlinks + 1);
}

// A charFormat of -1 means the style brings no character format of its own. Returns the new
// style's index, which callers need for linking styles to each other; the name must fit the fixed
// array in CharStyle.
int AddUnformattedStyle(Document* document, const char* name, int16_t basedOn) {
    CharStyle s = {};
    std::strcpy(s.name, name);
    s.basedOn = basedOn;
    s.charFormat = -1;
    return AddCharStyle(document, &s);
}

// Child is based on Edited, so basing Edited on Child would close a circle: it is refused with one
// message, and both the base and the shown name go back. The loop of C and D does not contain
// Edited, and Stray leads nowhere; both are accepted, but only a walk with a bound gets to the end
// of the first.
TEST_F(CharacterSheet, BasedOnChainsAreWalkedWithABoundAndCyclesRefused) {
    TestDocument doc;
    const int edited = AddUnformattedStyle(doc.get(), "Edited", 0);
    ASSERT_GE(AddUnformattedStyle(doc.get(), "Child", static_cast<int16_t>(edited)), 0);
    const int c = AddUnformattedStyle(doc.get(), "Loop C", 0);
    const int d = AddUnformattedStyle(doc.get(), "Loop D", static_cast<int16_t>(c));
    // Closed afterwards, because D's index is not known until D has been added.
    doc->charStyles.records[c].basedOn = static_cast<int16_t>(d);  // a loop as a damaged file may hold
    const int stray = AddUnformattedStyle(doc.get(), "Stray", 0);
    doc->charStyles.records[stray].basedOn = 500;  // names no style
    ASSERT_GT(stray, 0);
    // Has to come before the record is copied into style below, as the sheet takes its starting
    // base from that copy.
    doc->charStyles.records[edited].basedOn = static_cast<int16_t>(edited);

    CharFormat f = MixedSelection(doc.get());
    CharStyle style = doc->charStyles.records[edited];
    MadeSheet made(doc.get(), &f, &style, edited, kCharacterSheetWithStyle, frame_);
    ASSERT_EQ(made.made, 1);
    CharacterStylePage& page = made.sheet.stylePage;
    auto choose = [&](const char* name) {
        std::strcpy(page.Record(0)->text, name);
        // The name goes into the record first, then the page's handler is called directly with
        // control 31 and code 10. No window is shown that could send the command.
        page.DispatchMessageMap(nullptr, WM_COMMAND, MAKEWPARAM(31, 10), 0);
    };
    const int boxes = LastMessageBox()->count;
    choose("Child");
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_EQ(made.sheet.style.basedOn, edited);
    EXPECT_STREQ(page.Record(0)->text, "Edited");
    choose("Loop D");
    EXPECT_EQ(made.sheet.style.basedOn, d);
    choose("Stray");
    EXPECT_EQ(made.sheet.style.basedOn, stray);
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    // Based on itself: no base, so no relative size.
    made.sheet.style.sizePercent = 120;
    choose("Edited");
    EXPECT_EQ(made.sheet.style.basedOn, edited);
    EXPECT_EQ(made.sheet.style.sizePercent, 0);
    EXPECT_TRUE(page.Record(1)->flags & kFieldDisabled);
}

TEST_F(CharacterSheet, AStyleEditOfItsOwnIsWrittenBack) {
    TestDocument doc;
    const int edited = AddUnformattedStyle(doc.get(), "Edited", 0);
    CharFormat f = MixedSelection(doc.get());
    const CharFormat formatBefore = f;
    CharStyle style = doc->charStyles.records[edited];
    MadeSheet made(doc.get(), &f, &style, edited, kCharacterSheetWithStyle, frame_);
    ASSERT_EQ(made.made, 1);
    // The key lives outside the sheet, in state the shortcut field shares. It is set once the
    // sheet is made and before the pages are read; 0x400 with 'K', 0x4B, gives 0x44B.
    ShortcutFirstKey() = 0x400 | 'K';  // as the shortcut field takes Alt+K
    // The same order as on confirming: first each page moves its fields into the sheet's copies,
    // then the sheet compares these with the caller's data, writes back what differs and sets the
    // result. Only the style flag may appear, since no format field was touched.
    for (int32_t i = 0; i < made.sheet.data.pageCount; i++) made.sheet.pageObjects[i]->ControlsToData();
    made.sheet.ControlsToData();
    EXPECT_EQ(made.sheet.result, kCharacterSheetConfirmed | kCharacterSheetStyleChanged);
    EXPECT_EQ(style.shortcut, 0x400 | 'K');
    EXPECT_EQ(std::memcmp(&f, &formatBefore, sizeof f), 0);
}

// The first drawing has no font set and yields just frame and bars; the second, with font 0, adds
// the text on the same surface.
TEST(CharacterSample, TextIsDrawnCentredOnTheBaselineBarsOnlyWithAFont) {
    TestDocument doc;
    CharFormat f;
    InitCharFormatUnset(&f);
    f.colour = 0;
    DrawingSurface s(200, 40, 96, 96);
    DrawItemRecord request = {};
    request.context = s.context();
    request.rect = {0, 0, 200, 40};
    DrawCharacterSample(nullptr, doc.get(), &f, "Sans", &request, "AaBb");
    // Frame and the baseline bars, no text: inside, one row of ink.
    EXPECT_EQ(s.px(0, 20), 0x000000u);
    // Starts 2 pixels in from every edge so that the frame is not counted as ink.
    const RECT bars = s.inkBox(2, 2, 198, 38);
    EXPECT_EQ(bars.bottom - bars.top, 1);
    EXPECT_EQ(f.size, kUnsetWord);  // drawn at 12 points, not written back
    f.font = 0;
    DrawCharacterSample(nullptr, doc.get(), &f, "Sans", &request, "AaBb");
    // Ends above the row of the bars, so the height found is that of the text alone. For the
    // centring below, text from 62 to 142 leaves 62 on the left and 58 on the right; being 2
    // pixels off centre thus already uses up the limit of 4.
    const RECT text = s.inkBox(2, 2, 198, bars.top - 1);
    EXPECT_GT(text.bottom - text.top, 5);
    // Centred: as much room left as right of the text, within a few pixels.
    EXPECT_LE(std::abs(text.left - (200 - text.right)), 4);
}

}  // namespace
