/*
 * Runs the character and paragraph style dialogs on small documents and checks what they leave in
 * the style and format tables. The dialogs are modal, so a test queues its keys first and then
 * calls the dialog's routine, which takes them in order; one key too many or too few shifts the
 * answers that follow. Styles and formats refer to each other by index: a style's charFormat names
 * an interned format whose style field names the style again. The helpers build such pairs, and
 * the tests follow them as styles are made, deleted and renamed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialogs/message_boxes.h"
#include "document/formats/char_formats.h"
#include "document/model/document.h"
#include "document/formats/para_formats.h"
#include "formatdialogs/character_styles_dialog.h"
#include "formatdialogs/style_pick_dialogs.h"
#include "tests/formatdialogs/format_dialog_fixture.h"
#include "tests/support/test_document.h"

namespace {

using CharacterStyles = FormatDialogs;

// The format must name its own style before it is interned, so it takes the present style count:
// with 3 styles the new one becomes number 3. This holds only while AddCharStyle appends and
// nothing is added in between.
int AddStyle(Document* document, const char* name, int16_t basedOn) {
    CharFormat format;
    InitCharFormatUnset(&format);
    format.size = kTenPointSize;
    format.font = 0;
    CharStyle s = {};
    std::strcpy(s.name, name);
    s.basedOn = basedOn;
    format.style = static_cast<int16_t>(document->charStyles.count);
    s.charFormat = static_cast<int16_t>(InternCharFormat(document, &format, -1));
    return AddCharStyle(document, &s);
}

// A deleted style can keep its record and still be found by name, so the flags decide as well as
// the search.
int Listed(Document* document, const char* name) {
    const int i = FindCharStyle(document, name);
    return i >= 0 && !(document->charStyles.records[i].flags & (kStyleDeleted | kStyleDeletedMark));
}

TEST_F(CharacterStyles, WithoutStylesNothingShows) {
    TestDocument doc;
    int16_t style = 0;
    const int32_t count = doc->charStyles.count;
    // The count is emptied by hand, since a new document already has styles. It is put back below
    // so that it covers the records again before doc is destroyed.
    doc->charStyles.count = 0;
    // Were it shown, Escape would cancel it with the same result: Enter would pick.
    QwkTestKey(VK_RETURN, 0);
    EXPECT_EQ(RunCharacterStylesDialog(frame_, doc.get(), nullptr, &style, 0), 0);
    doc->charStyles.count = count;
    EXPECT_EQ(style, 0);
    // Takes away the Enter that no dialog has used, so that it does not answer one in a later
    // test.
    PumpProgramLoop();
}

TEST_F(CharacterStyles, ANewStyleStaysWhenTheDialogIsCancelledAndGoesWhenItsSheetIs) {
    TestDocument doc;
    ASSERT_GE(doc->charStyles.count, 1);  // the base style
    std::strcpy(doc->charStyles.records[0].name, "Base");
    struct Case {
        const char* name;
        BYTE sheetKey;
        bool kept;
    } cases[] = {{"Mine", VK_RETURN, true}, {"Gone", VK_ESCAPE, false}};
    for (const Case& c : cases) {
        int16_t style = 0;
        const int32_t formats = doc->charFormats.count;
        // The queue for one round: Alt+N asks for a new style, the name is typed and confirmed,
        // sheetKey keeps or drops the style in its sheet, and the last Escape cancels the style
        // dialog itself.
        QwkTestKey('N', QWK_MOD_ALT);
        std::u16string wide(c.name, c.name + std::strlen(c.name));
        QwkTestText(reinterpret_cast<LPCWSTR>(wide.c_str()));
        QwkTestKey(VK_RETURN, 0);
        QwkTestKey(c.sheetKey, 0);
        QwkTestKey(VK_ESCAPE, 0);
        const int result = RunCharacterStylesDialog(frame_, doc.get(), nullptr, &style, 0);
        // Cancelling the dialog does not undo a style already made, so the result still reports a
        // change for "Mine".
        EXPECT_EQ(result, c.kept ? kStylesChanged : 0) << c.name;
        EXPECT_EQ(Listed(doc.get(), c.name), c.kept) << c.name;
        if (c.kept) {
            const CharStyle& made = doc->charStyles.records[FindCharStyle(doc.get(), c.name)];
            EXPECT_EQ(made.basedOn, 0);
            EXPECT_EQ(doc->charFormats.records[made.charFormat].style, FindCharStyle(doc.get(), c.name));
        } else {
            // The format interned for it is free again.
            ASSERT_GT(doc->charFormats.count, formats);
            // The record stays in the table after the sheet is cancelled, hence the higher count
            // above; a size below 1 marks it as free.
            EXPECT_LT(doc->charFormats.records[doc->charFormats.count - 1].size, 1);
        }
    }
}

// The chain is C on B on A on the base style, with D and E based on each other. The deletions run
// in this order because each starts from the links the one before left behind.
TEST_F(CharacterStyles, DeletedStylesHandTheirTextToTheNearestLivingAncestor) {
    TestDocument doc;
    ASSERT_GE(doc->charStyles.count, 1);  // the base style
    const int a = AddStyle(doc.get(), "A", 0);
    const int b = AddStyle(doc.get(), "B", static_cast<int16_t>(a));
    const int c = AddStyle(doc.get(), "C", static_cast<int16_t>(b));
    const int d = AddStyle(doc.get(), "D", 0);
    const int e = AddStyle(doc.get(), "E", static_cast<int16_t>(d));
    doc->charStyles.records[d].basedOn = static_cast<int16_t>(e);  // a loop, as a damaged file may hold
    // With E already deleted, a walk up from D meets only deleted styles and would go round for
    // ever without a stop.
    doc->charStyles.records[e].flags |= kStyleDeleted;
    CharFormat user;
    InitCharFormatUnset(&user);
    user.size = 240;
    user.style = static_cast<int16_t>(c);
    // This format stands for text in style C. Its index stays valid through the deletions, so the
    // style it names can be read again afterwards.
    const int userFormat = InternCharFormat(doc.get(), &user, -1);

    // B is deleted: C is now based on A. Then C: its text takes A.
    QwkTestKey('Y', 0);
    EXPECT_EQ(DeleteCharStyle(frame_, doc.get(), nullptr, b), 1);
    EXPECT_EQ(doc->charStyles.records[c].basedOn, a);
    QwkTestKey('Y', 0);
    EXPECT_EQ(DeleteCharStyle(frame_, doc.get(), nullptr, c), 1);
    EXPECT_EQ(doc->charFormats.records[userFormat].style, a);
    EXPECT_FALSE(Listed(doc.get(), "C"));
    // A loop of deleted styles ends at the base style.
    QwkTestKey('Y', 0);
    EXPECT_EQ(DeleteCharStyle(frame_, doc.get(), nullptr, d), 1);
    EXPECT_EQ(doc->charStyles.records[d].basedOn, 0);
    // No, and the base style, delete nothing.
    QwkTestKey('N', 0);
    EXPECT_EQ(DeleteCharStyle(frame_, doc.get(), nullptr, a), 0);
    EXPECT_TRUE(Listed(doc.get(), "A"));
    // No key is queued for this call, unlike the ones before it: the base style is refused without
    // an answer from the user.
    EXPECT_EQ(DeleteCharStyle(frame_, doc.get(), nullptr, 0), 0);
}

// Leaves size and font unset, unlike AddStyle, and is based on style 0 through the zeroed record.
// The 16-bit result fits Kind::add.
int16_t AddCharacterStyle(Document* document, const char* name) {
    CharFormat format;
    InitCharFormatUnset(&format);
    format.style = static_cast<int16_t>(document->charStyles.count);
    CharStyle style = {};
    std::strcpy(style.name, name);
    style.charFormat = static_cast<int16_t>(InternCharFormat(document, &format, -1));
    return static_cast<int16_t>(AddCharStyle(document, &style));
}

int16_t AddParagraphStyle(Document* document, const char* name) {
    // Style 0 is the base style, which cannot be renamed.
    if (GetParaStyleCount(document) == 0 && std::strcmp(name, "Normal") != 0) AddParagraphStyle(document, "Normal");
    ParaFormat format = {};
    format.lineSpacing = 100;
    // Counted after "Normal" may have been added: in an empty document "Quote" gets index 1, not
    // 0. The recursion ends after one level because the name "Normal" does not call again.
    format.paraStyle = static_cast<int16_t>(GetParaStyleCount(document));
    ParaStyle style = {};
    std::strcpy(style.name, name);
    style.nextStyle = format.paraStyle;
    style.paraFormat = static_cast<int16_t>(InternParagraphFormat(document, &format, -1));
    return static_cast<int16_t>(AddParaStyle(document, &style));
}

const char* CharacterName(Document* document, int16_t index) { return document->charStyles.records[index].name; }
const char* ParagraphName(Document* document, int16_t index) { return document->paraStyles.records[index].name; }

// The routines that differ between the two kinds of style, so that one test body can hold both
// dialogs to the same rules.
struct Kind {
    const char* label;
    int16_t (*add)(Document*, const char*);
    const char* (*name)(Document*, int16_t);
    int (*run)(HWND, Document*, DocumentView*, int16_t*, int);
};

const Kind kKinds[] = {
    {"character", AddCharacterStyle, CharacterName, RunCharacterStylesDialog},
    {"paragraph", AddParagraphStyle, ParagraphName, RunParagraphStylesDialog},
};

// Renames the style selected through the dialog's Rename button, then closes
// the dialog; extraEnters answer what the rename brings up.
int Rename(const Kind& kind, HWND frame, Document* document, int16_t style, const char* to, int extraEnters) {
    // The typed name replaces the old one as a whole. Everything is queued before run is called,
    // with the Escape last so that it finds the style dialog after any message has been answered.
    QwkTestKey('R', QWK_MOD_ALT);
    std::u16string wide(to, to + std::strlen(to));
    QwkTestText(reinterpret_cast<LPCWSTR>(wide.c_str()));
    QwkTestKey(VK_RETURN, 0);
    for (int i = 0; i < extraEnters; i++) QwkTestKey(VK_RETURN, 0);
    QwkTestKey(VK_ESCAPE, 0);
    // The dialog gets the address of the local copy of style, so a selection it writes back does
    // not reach the caller.
    return kind.run(frame, document, nullptr, &style, 0);
}

TEST_F(CharacterStyles, BothKindsOfStyleTakeANewLetterCaseButNotTheNameOfAnother) {
    for (const Kind& kind : kKinds) {
        TestDocument doc;
        const int16_t quote = kind.add(doc.get(), "Quote");
        kind.add(doc.get(), "Emphasis");
        // Index 0 is the base style and would refuse the new name, so the test needs a style after
        // it.
        ASSERT_GT(quote, 0) << kind.label;

        // Compared without regard to letter case, "QUOTE" matches the style's own present name;
        // that match must not count as a name already taken.
        EXPECT_EQ(Rename(kind, frame_, doc.get(), quote, "QUOTE", 0), kStylesChanged) << kind.label;
        EXPECT_STREQ(kind.name(doc.get(), quote), "QUOTE") << kind.label;

        // Another style's name in another letter case is taken: a message, no change.
        EXPECT_EQ(Rename(kind, frame_, doc.get(), quote, "emphasis", 1), 0) << kind.label;
        EXPECT_STREQ(kind.name(doc.get(), quote), "QUOTE") << kind.label;
        PumpProgramLoop();
    }
}

}  // namespace
