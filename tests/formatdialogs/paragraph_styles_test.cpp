/*
 * Checks how paragraph styles are stored and linked in a document's style and format tables.
 * Styles refer to their base, their next style and their format by index, so the tests add a base
 * first with AddStyle and pass its index on. StoreParagraphStyle is called directly with names to
 * look up, BasedOnMakesCycle is given sound, looping and broken chains, and the last test
 * redefines a style through the paragraph dialog, where the state's style name says which one.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/formats/char_formats.h"
#include "document/formats/para_formats.h"
#include "document/model/document.h"
#include "editing/formatting/paragraph_dialog_state.h"
#include "formatdialogs/paragraph_dialog.h"
#include "formatdialogs/paragraph_style_definition.h"
#include "formatdialogs/style_pick_dialogs.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/test_document.h"

namespace {

using ParagraphStyles = FormatDialogs;

// Appends a style and returns its index. The number of styles before the addition is the index the
// new one will get, so its format and its next style can already point to the style itself. The
// format is interned first because the style holds only its index. The name must fit the record's
// name field, since it is copied without a length check.
int AddStyle(Document* document, const char* name, int16_t basedOn, int16_t left) {
    ParaFormat format = {};
    format.leftIndent = left;
    format.lineSpacing = 100;
    format.paraStyle = static_cast<int16_t>(GetParaStyleCount(document));
    ParaStyle s = {};
    std::strcpy(s.name, name);
    s.basedOn = basedOn;
    s.nextStyle = format.paraStyle;
    s.paraFormat = static_cast<int16_t>(InternParagraphFormat(document, &format, -1));
    return AddParaStyle(document, &s);
}

TEST_F(ParagraphStyles, StoringReadsBasedOnNextAndShortcutEachOnItsOwn) {
    TestDocument doc;
    // The first style of a new document has index 0, so Body names itself as its base.
    const int body = AddStyle(doc.get(), "Body", 0, 0);
    const int quote = AddStyle(doc.get(), "Quote", static_cast<int16_t>(body), 600);
    ASSERT_GT(quote, 0);
    ParagraphDialogState state = {};
    std::strcpy(state.styleName, "Quote");
    // Copied rather than referenced, so the format handed in stays the same whatever storing does
    // to the table.
    const ParaFormat format = doc->paraFormats.records[doc->paraStyles.records[quote].paraFormat];
    // Only the shortcut changes, and the next style names no style: the key is kept all the same.
    EXPECT_EQ(StoreParagraphStyle(doc.get(), &state, &format, "Body", "No such style", 0x400 | 'Q'), 1);
    const ParaStyle& stored = doc->paraStyles.records[quote];
    EXPECT_EQ(stored.shortcut, 0x400 | 'Q');
    // The name was not found, so the next style stays what AddStyle made it: Quote itself.
    EXPECT_EQ(stored.nextStyle, quote);
    EXPECT_EQ(stored.basedOn, body);
    EXPECT_EQ(doc->paraFormats.records[stored.paraFormat].leftIndent, 600);
    // A based-on name that names no style keeps the style's own.
    EXPECT_EQ(StoreParagraphStyle(doc.get(), &state, &format, "Nowhere", "Body", 0), 1);
    // The two names are looked up separately: the failed base leaves Body in place, while the next
    // style found changes from Quote to Body.
    EXPECT_EQ(doc->paraStyles.records[quote].basedOn, body);
    EXPECT_EQ(doc->paraStyles.records[quote].nextStyle, body);
    FreeParagraphDialogState(&state);
}

TEST_F(ParagraphStyles, BasedOnCyclesAreFoundWithoutHangingOnADamagedChain) {
    TestDocument doc;
    ASSERT_EQ(AddStyle(doc.get(), "Normal", 0, 0), 0);  // the base style ends every chain
    const int a = AddStyle(doc.get(), "A", 0, 0);
    const int b = AddStyle(doc.get(), "B", static_cast<int16_t>(a), 0);
    const int c = AddStyle(doc.get(), "C", 0, 0);
    const int e = AddStyle(doc.get(), "E", static_cast<int16_t>(c), 0);
    doc->paraStyles.records[c].basedOn = static_cast<int16_t>(e);  // a loop of two
    const int stray = AddStyle(doc.get(), "Stray", 0, 0);
    // Far beyond the six styles added here, so the chain breaks off at its first step.
    doc->paraStyles.records[stray].basedOn = 900;  // names no style
    // The first argument is the base offered, the second the style that would take it. B is based
    // on A, so giving A the base B would close a circle; the other way round, A leads only to
    // Normal.
    EXPECT_TRUE(BasedOnMakesCycle(doc.get(), b, a));
    EXPECT_FALSE(BasedOnMakesCycle(doc.get(), a, b));
    // The chain from C runs to E and back to C without ever meeting B; the search must still end.
    EXPECT_FALSE(BasedOnMakesCycle(doc.get(), c, b));
    EXPECT_FALSE(BasedOnMakesCycle(doc.get(), stray, a));
    EXPECT_FALSE(BasedOnMakesCycle(doc.get(), a, a));  // based on itself: no base, no cycle
    // Here the base offered is itself out of range.
    EXPECT_FALSE(BasedOnMakesCycle(doc.get(), 5000, a));
}

TEST_F(ParagraphStyles, ADefinitionConfirmedInTheParagraphDialogIsStoredAndACancelledOneIsNot) {
    TestDocument doc;
    ASSERT_EQ(AddStyle(doc.get(), "Normal", 0, 0), 0);
    const int quote = AddStyle(doc.get(), "Quote", 0, 0);
    // Escape must come first: both passes use the same document, and after a confirmed pass the
    // left indent would no longer be 0.
    for (BYTE key : {VK_ESCAPE, VK_RETURN}) {
        ParagraphDialogState state = {};
        std::strcpy(state.styleName, "Quote");
        ParaFormat format;
        // Only the left indent is typed; the other values start unset, and the style's index is
        // put in so that the format belongs to Quote.
        InitParaFormatChange(&format);
        format.paraStyle = static_cast<int16_t>(quote);
        int result = -1;
        WhileDialogRuns(
            [&](HWND) {
                QwkTestKey('L', QWK_MOD_ALT);
                Text("1 in");
                QwkTestKey(key, 0);
            },
            [&] { result = RunParagraphDialog(frame_, doc.get(), nullptr, &format, kParagraphDialogStyle, &state); });
        FreeParagraphDialogState(&state);
        const ParaStyle& style = doc->paraStyles.records[quote];
        const int16_t left = doc->paraFormats.records[style.paraFormat].leftIndent;
        if (key == VK_ESCAPE) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(left, 0);
        } else {
            // The result carries a flag beside the 1 of a confirmed dialog, so it can't be tested
            // for equality with 1 alone.
            EXPECT_EQ(result, 1 | kParagraphStyleStored);
            EXPECT_EQ(left, 1200);
            // Base and next style were not edited, so a new definition must leave both links
            // alone.
            EXPECT_EQ(style.basedOn, 0);
            EXPECT_EQ(style.nextStyle, quote);
        }
    }
}

}  // namespace
