// The document information and form protection pages: a confirmation
// without a change leaves the document as it was, the last change is worded
// from what is known, and the form password is never shown.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/field_tables.h"
#include "document/model/document.h"
#include "fields/field_results.h"
#include "formatdialogs/document_info_dialog.h"
#include "formatdialogs/document_info_page.h"
#include "formatdialogs/document_options_page.h"
#include "formatdialogs/form_protection_page.h"
#include "language/date_formatting.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/document_ptr.h"

namespace {

// The keys are queued before RunDocumentInfoDialog is called, and its modal loop then takes them
// in order, so each case has to end with a key that closes the dialog. The result tells how the
// dialog was closed, not whether anything changed: Return on an untouched dialog gives 1, yet the
// document gets no summary and its modified flag stays 0.
TEST_F(FormatDialogs, TheInformationDialogChangesTheDocumentOnlyWhenTheSummaryChanged) {
    struct Case {
        const char* what;
        const char* typed;
        UINT end;
        int result;
        const char* title;  // NULL: the document keeps no summary
    } cases[] = {
        {"confirmed unchanged", "", VK_RETURN, 1, nullptr},
        {"cancelled", "Draft", VK_ESCAPE, 0, nullptr},
        {"a title typed", "Draft", VK_RETURN, 1, "Draft"},
    };
    for (const Case& c : cases) {
        DocumentPtr document(CreateDocument(nullptr, 0));
        ASSERT_TRUE(document);
        if (c.typed[0]) Text(c.typed);
        QwkTestKey(c.end, 0);
        EXPECT_EQ(RunDocumentInfoDialog(frame_, document.get(), nullptr), c.result) << c.what;
        if (!c.title) {
            EXPECT_EQ(document->summary, nullptr) << c.what;
            EXPECT_EQ(document->modified, 0) << c.what;
            continue;
        }
        ASSERT_NE(document->summary, nullptr) << c.what;
        EXPECT_STREQ(document->summary->title, c.title) << c.what;
        EXPECT_EQ(document->modified, 1) << c.what;
    }
}

TEST_F(FormatDialogs, TheLastChangeNamesTheEditorAndTheTimeKnown) {
    DocumentPtr document(CreateDocument(nullptr, 0));
    ASSERT_TRUE(document);
    // The document is given pointers to these local arrays, not copies. Both fields are null again
    // before the test ends, so the document holds no pointer into the stack when it is released.
    char first[] = "Ann", last[] = "Lee";
    char text[kLastChangeSize];
    LastChangeText(document.get(), text, sizeof text);
    EXPECT_STREQ(text, "") << "nothing known";
    document->lastEditorFirstName = first;
    document->lastEditorName = last;
    LastChangeText(document.get(), text, sizeof text);
    EXPECT_STREQ(text, "Ann Lee");
    document->modifiedTime = 1700000000;
    TimeRecord time;
    DateRecord date;
    // The expected clock text is made from the same split that supplies date and time elsewhere,
    // so no hour is fixed in the test. A blank, two digits, a colon and two digits are six
    // characters, which with the terminator fit into the eight bytes of clock.
    SplitTimeStamp(document->modifiedTime, &time, &date);
    char clock[8];
    std::snprintf(clock, sizeof clock, " %02d:%02d", time.hour, time.minute);
    LastChangeText(document.get(), text, sizeof text);
    const std::string both = text;
    // A search backwards from position 0 can only match at the start, so this is a prefix check.
    // The date between the prefix and the six characters of the clock is left open, because its
    // form depends on the language.
    EXPECT_EQ(both.rfind("Ann Lee on ", 0), 0u) << both;
    EXPECT_EQ(both.substr(both.size() - 6), clock) << both;
    document->lastEditorFirstName = document->lastEditorName = nullptr;
    LastChangeText(document.get(), text, sizeof text);
    // Without a name the joining word goes as well: what remains must equal the earlier text after
    // its first 11 characters.
    EXPECT_EQ(std::string(text), both.substr(std::strlen("Ann Lee on "))) << "the time alone";
}

TEST_F(FormatDialogs, TheFormPasswordIsNeverShownAndOnlyAConfirmedOneIsStored) {
    DocumentPtr document(CreateDocument(nullptr, 0));
    ASSERT_TRUE(document);
    std::strcpy(document->fileSettings.protectionPassword, "secret");
    // Both rounds use the same document, so the second also relies on the first having left the
    // password in place. Form mode is only ever added, which is why false has to come first.
    for (const bool formMode : {false, true}) {
        if (formMode) document->options |= kDocFormMode;
        FormProtectionPage page;
        page.document = document.get();
        page.fieldTable = LoadFieldTable(nullptr, kDialogFormProtectionPage, &page.fieldCount);
        ASSERT_NE(page.fieldTable, nullptr);
        ASSERT_EQ(page.DataToControls(), 1);
        // A reference into the page's table: the text copied in below is what ControlsToData
        // finds, and its clearing is seen here too.
        FieldRecord& password = page.fieldTable[1];
        EXPECT_STREQ(password.text, "") << formMode;
        // With form mode on, the password field is disabled and the check in record 0 is set; with
        // it off, both are the other way round.
        EXPECT_EQ((password.flags & kFieldDisabled) != 0, formMode);
        EXPECT_EQ(page.fieldTable[0].value, formMode ? 1 : 0);
        // Typed but never confirmed (the page's check did not run): nothing changes, nothing stays behind.
        std::strcpy(password.text, "other");
        ASSERT_EQ(page.ControlsToData(), 1);
        EXPECT_STREQ(document->fileSettings.protectionPassword, "secret");
        EXPECT_EQ(page.changes, 0);
        EXPECT_STREQ(password.text, "");
    }
}

TEST_F(FormatDialogs, TheOptionsPageSwitchesOnlyTheOptionsChanged) {
    DocumentPtr document(CreateDocument(nullptr, 0));
    ASSERT_TRUE(document);
    document->options |= kDocHideHiddenText | kDocGuidesLocked;
    // Taken after the two options were switched on, so the comparisons below measure only what the
    // page writes.
    const uint16_t flags = document->flags, options = document->options;
    DocumentOptionsPage page;
    page.document = document.get();
    page.fieldTable = LoadFieldTable(nullptr, kDialogDocumentOptionsPage, &page.fieldCount);
    ASSERT_NE(page.fieldTable, nullptr);
    ASSERT_EQ(page.DataToControls(), 1);
    FieldRecord* t = page.fieldTable;
    EXPECT_EQ(t[0].value, 1) << "pictures shown";
    EXPECT_EQ(t[4].value, 0) << "hidden text is hidden: its check is clear";
    EXPECT_EQ(t[9].value, 1) << "guides locked";
    // Writing back untouched controls must count no change. This guards the inverted check of
    // record 4: a missing inversion in one direction would flip the hidden text option here.
    ASSERT_EQ(page.ControlsToData(), 1);
    EXPECT_EQ(page.changes, 0);
    EXPECT_EQ(document->flags, flags);
    EXPECT_EQ(document->options, options);

    t[0].value = 2;  // pictures as boxes
    t[1].value = 1;  // field names shown
    t[4].value = 1;  // hidden text shown
    t[9].value = 0;  // guides free
    ASSERT_EQ(page.ControlsToData(), 1);
    // Each control that differs counts once, although the four changes land in two words: two bits
    // are set in flags and two are cleared in options. Showing hidden text clears its bit, since
    // the bit means hiding.
    EXPECT_EQ(page.changes, 4);
    EXPECT_EQ(document->flags, flags | kDocPicturesAsBoxes | kDocShowFieldNames);
    EXPECT_EQ(document->options, options & ~(kDocHideHiddenText | kDocGuidesLocked));
}

}  // namespace
