// The password page and the removal of a form password: passwords are never
// shown, an empty field keeps the document's, a new one is typed twice, and
// nothing is stored unless the page's check passed.
#include <gtest/gtest.h>

#include <cstring>

#include "dialogs/field_dialog_engine.h"
#include "dialogs/field_tables.h"
#include "docfile/password.h"
#include "document/model/document.h"
#include "formatdialogs/document_password_page.h"
#include "formatdialogs/form_protection_page.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/document_ptr.h"

namespace {

// Positions of the page's records in its field table: the kind of protection and the two password
// fields.
constexpr int kState = 0, kRead = 1, kWrite = 2;

// A page on its field table, without a window: the records stand for the controls.
template <typename Page, int kTable = kDialogDocumentPasswordPage>
struct PageOnTable {
    explicit PageOnTable(Document* document) {
        page.document = document;
        // The table comes from the dialog's resource, so the record order is the real one. A null
        // table means that it could not be loaded, and the tests look for that before they use a
        // record.
        page.fieldTable = LoadFieldTable(nullptr, kTable, &page.fieldCount);
    }
    // Sends the message that asks whether the page may be left, by way of the page's message map
    // and without a window; 1 means yes. It belongs between the user's changes and ControlsToData.
    int Check() { return static_cast<int>(page.DispatchMessageMap(nullptr, kFieldPageMayEnd, 0, 0)); }
    FieldRecord& operator[](int r) { return page.fieldTable[r]; }
    Page page;
};
using PasswordPage = PageOnTable<DocumentPasswordPage>;
using FormPage = PageOnTable<FormProtectionPage, kDialogFormProtectionPage>;

bool Disabled(const FieldRecord& f) { return (f.flags & kFieldDisabled) != 0; }

TEST_F(FormatDialogs, ThePasswordPageShowsTheProtectionButNeverAPassword) {
    // The field for writing opens only where it has a password of its own: with one password for
    // both, the read field serves for the two. With no protection both stay closed.
    struct Case {
        const char *read, *write;
        int state;
        bool readOpen, writeOpen;
    } cases[] = {
        {"", "", kProtectionNone, false, false},
        {"", "Write1", kProtectionWriteOnly, false, true},
        {"Read1", "Write1", kProtectionBothDifferent, true, true},
        {"Both1", "Both1", kProtectionBothSame, true, false},
        {"Both1", "", kProtectionBothSame, true, false},  // no write password: the read one guards changes
    };
    for (const Case& c : cases) {
        DocumentPtr document(CreateDocument(nullptr, 0));
        ASSERT_TRUE(document);
        SetPasswordState(&document->password, c.read, c.write);
        // The right to change the protection is added after the passwords are set, keeping the
        // flags SetPasswordState has made. Without it the page is for reading only.
        document->password.accessFlags |= kPasswordFullAccess;
        PasswordPage t(document.get());
        ASSERT_NE(t.page.fieldTable, nullptr);
        ASSERT_EQ(t.page.DataToControls(), 1);
        EXPECT_EQ(t[kState].value, c.state) << c.read << "/" << c.write;
        EXPECT_FALSE(Disabled(t[kState]));
        // Both fields start empty even when the document has passwords; the kind of protection is
        // the only sign of them.
        EXPECT_STREQ(t[kRead].text, "");
        EXPECT_STREQ(t[kWrite].text, "");
        EXPECT_EQ(Disabled(t[kRead]), !c.readOpen) << c.read << "/" << c.write;
        EXPECT_EQ(Disabled(t[kWrite]), !c.writeOpen) << c.read << "/" << c.write;
    }
    // Read-only access: the protection shows, nothing can be changed.
    DocumentPtr document(CreateDocument(nullptr, 0));
    ASSERT_TRUE(document);
    SetPasswordState(&document->password, "Read1", "Write1");
    // The flags are replaced, not added to, so no full access remains from before.
    document->password.accessFlags = kPasswordReadSet | kPasswordWriteSet | kPasswordReadOnlyAccess;
    PasswordPage t(document.get());
    ASSERT_EQ(t.page.DataToControls(), 1);
    EXPECT_EQ(t[kState].value, kProtectionBothDifferent);
    for (int r : {kState, kRead, kWrite}) EXPECT_TRUE(Disabled(t[r])) << r;
    // Changes the record directly, as a disabled control could not. The check still passes, but
    // storing must leave the passwords and the count of changes alone.
    t[kState].value = kProtectionNone;
    EXPECT_EQ(t.Check(), 1);
    ASSERT_EQ(t.page.ControlsToData(), 1);
    EXPECT_STREQ(document->password.readPassword, "Read1");
    EXPECT_STREQ(document->password.writePassword, "Write1");
    EXPECT_EQ(t.page.changes, 0);
}

TEST_F(FormatDialogs, ThePasswordPageStoresOnlyCheckedAndConfirmedPasswords) {
    // An empty field means that the present password stays. When one password served for both and
    // only writing is to be protected, "Both1" moves to the write side and the read side is
    // cleared.
    struct Case {
        const char* what;
        const char *read, *write;  // the document's
        int state;
        const char *typedRead, *typedWrite;
        const char* keys;  // typed into the confirmations and message boxes, each ended with Enter
        int passes;
        const char *storedRead, *storedWrite;
        bool enciphered;
    } cases[] = {
        {"one new password for both", "", "", kProtectionBothSame, "Abcd1", "", "Abcd1\n", 1, "Abcd1", "Abcd1", true},
        {"kept as it is: no question", "Both1", "Both1", kProtectionBothSame, "", "", "", 1, "Both1", "Both1", true},
        {"switched off", "Both1", "Both1", kProtectionNone, "", "", "", 1, "", "", false},
        {"a new write password, the read one kept", "Both1", "Both1", kProtectionBothDifferent, "", "Wxyz9", "Wxyz9\n",
         1, "Both1", "Wxyz9", true},
        {"write only, from one for both", "Both1", "", kProtectionWriteOnly, "", "", "", 1, "", "Both1", true},
        {"typed the same as the document's: no question", "", "Write1", kProtectionWriteOnly, "", "Write1", "", 1, "",
         "Write1", true},
        {"no password to keep", "", "", kProtectionWriteOnly, "", "", "\n", 0, "", "", false},
        {"too short", "", "", kProtectionWriteOnly, "", "abc", "\n", 0, "", "", false},
        {"not typed the same again", "", "", kProtectionBothSame, "Abcd1", "", "Abcd2\n\n", 0, "", "", false},
        {"letter case counts", "", "", kProtectionWriteOnly, "", "Abcd1", "abcd1\n\n", 0, "", "", false},
    };
    for (const Case& c : cases) {
        DocumentPtr document(CreateDocument(nullptr, 0));
        ASSERT_TRUE(document);
        SetPasswordState(&document->password, c.read, c.write);
        document->password.accessFlags |= kPasswordFullAccess;
        // The document starts out enciphered exactly when it has a password, as a protected one
        // would be, so the flag checked below shows a real change.
        document->fileSettings.cipherWord = c.read[0] || c.write[0] ? kCipherProtected : 0;
        PasswordPage t(document.get());
        ASSERT_EQ(t.page.DataToControls(), 1);
        t[kState].value = static_cast<int16_t>(c.state);
        std::strcpy(t[kRead].text, c.typedRead);
        std::strcpy(t[kWrite].text, c.typedWrite);
        // Each stretch up to a line end is typed and closed with Enter; "Abcd2\n\n" answers the
        // confirmation with the wrong text and then dismisses the message. A row must end in a
        // line end, or strchr finds none and the range has no end.
        for (const char* k = c.keys; *k; ++k) {
            const char* end = std::strchr(k, '\n');
            std::string typed(k, end);
            if (!typed.empty()) Text(typed.c_str());
            QwkTestKey(VK_RETURN, 0);
            k = end;
        }
        EXPECT_EQ(t.Check(), c.passes) << c.what;
        // Called even when the check has failed: it still returns 1 but must store nothing, which
        // is what the stored columns of the failing rows show.
        ASSERT_EQ(t.page.ControlsToData(), 1);
        EXPECT_STREQ(document->password.readPassword, c.storedRead) << c.what;
        EXPECT_STREQ(document->password.writePassword, c.storedWrite) << c.what;
        EXPECT_EQ((document->fileSettings.cipherWord & kCipherTextEnciphered) != 0, c.enciphered) << c.what;
        // Typing the password that is already there is no change, so the count is compared with
        // the passwords before and after and not with what was typed.
        const bool changed = std::strcmp(c.read, c.storedRead) != 0 || std::strcmp(c.write, c.storedWrite) != 0;
        EXPECT_EQ(t.page.changes > 0, changed) << c.what;
        EXPECT_STREQ(t[kRead].text, "") << c.what << ": nothing typed stays behind";
        EXPECT_STREQ(t[kWrite].text, "") << c.what;
        // Uses up whatever the round has left in the queue, so that its keys cannot answer the
        // questions of the next row.
        PumpProgramLoop();
    }
}

// Record 2 is the choice to remove the password and record 1 the field for a new one.
TEST_F(FormatDialogs, TheFormPasswordIsRemovedOnlyOutsideFormMode) {
    for (const bool formMode : {false, true}) {
        DocumentPtr document(CreateDocument(nullptr, 0));
        ASSERT_TRUE(document);
        std::strcpy(document->fileSettings.protectionPassword, "secret");
        if (formMode) document->options |= kDocFormMode;
        FormPage t(document.get());
        ASSERT_NE(t.page.fieldTable, nullptr);
        ASSERT_EQ(t.page.DataToControls(), 1);
        EXPECT_EQ(t[2].value, 0);
        EXPECT_EQ(Disabled(t[2]), formMode);
        // Set in both rounds although the record is disabled in form mode, so the second round
        // shows that the page itself refuses and does not rely on the control.
        t[2].value = 1;
        std::strcpy(t[1].text, "other");  // typed, but removal wins without a question
        EXPECT_EQ(t.Check(), 1);
        ASSERT_EQ(t.page.ControlsToData(), 1);
        // In form mode neither the removal nor the typed text takes effect: "secret" stays and no
        // change is counted.
        EXPECT_STREQ(document->fileSettings.protectionPassword, formMode ? "secret" : "") << formMode;
        EXPECT_EQ(t.page.changes, formMode ? 0 : 1);
    }
}

}  // namespace
