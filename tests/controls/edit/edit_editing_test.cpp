/*
 * Drives edit fields through typing, key commands, clipboard, undo, limits and pen, and checks the
 * text, the selection and the notes sent to the host. Injected keys go to the field focused last,
 * while Send addresses a field directly, so both routes to a command can be tried. Notes pile up
 * in the host's reports, which is why tests clear them before the step whose notes they check. The
 * clipboard is shared by the fields and must be closed again after each look at it.
 */
#include <string>

#include "base/system/clipboard_streams.h"
#include "edit_fixture.h"
#include "wince/api/clipboard.h"

namespace {

constexpr uint32_t kMulti = kEditMultiLine | kEditAutoVScroll | kEditWantReturn;

// Reads the text in pieces of up to 256 bytes until nothing more comes, then drops one closing
// NUL. The result is also empty when the clipboard cannot be opened or gives no text reader.
std::string ClipboardText() {
    std::string out;
    if (!OpenClipboardForApp()) return out;
    if (ClipboardStream* reader = OpenClipboardReader(CF_TEXT)) {
        char buffer[256];
        int32_t got;
        while ((got = ReadClipboardBytes(reader, buffer, sizeof buffer)) > 0) out.append(buffer, got);
        CloseClipboardStream(reader);
    }
    CloseClipboardForApp();
    if (!out.empty() && out.back() == 0) out.pop_back();
    return out;
}

// The extra byte stores the closing NUL with the text. A failed ASSERT leaves only this helper,
// and the calling test goes on.
void PutOnClipboard(const std::string& text) {
    ASSERT_TRUE(OpenClipboardForApp());
    EmptyClipboardForApp();
    ClipboardStream* writer = CreateClipboardWriter(CF_TEXT);
    WriteClipboardBytes(writer, text.c_str(), static_cast<uint32_t>(text.size() + 1));
    CloseClipboardStream(writer);
    CloseClipboardForApp();
}

TEST_F(EditTest, TypingUndoAndTheUndoSteps) {
    EditCore* e = Focused(0);
    Type(u"hello");
    EXPECT_EQ(Text(e), "hello");
    EXPECT_TRUE(Noted(e, kEditChanged));
    // Moving the caret ends the first run of typing, so XY becomes an undo step of its own.
    Key(VK_LEFT);
    Type(u"XY");
    EXPECT_EQ(Text(e), "hellXYo");
    Key('Z', QWK_MOD_CTRL);
    EXPECT_EQ(Text(e), "hello") << "undo takes back only the typing after the caret moved";
    EXPECT_EQ(Send(e, EDM_CANUNDO), 0);
    Key(VK_BACK, QWK_MOD_ALT);
    EXPECT_EQ(Text(e), "hello") << "one step only";
}

TEST_F(EditTest, BackspaceAndDeleteTakeALineBreakWhole) {
    EditCore* e = Focused(kMulti, "ab\r\ncd", RECT{10, 10, 210, 100});
    // The CR is at 2 and the LF at 3, so the caret at 4 stands right behind the pair, and one
    // backspace has to take both.
    Send(e, EDM_SETSEL, 0, PenParam(4, 4));
    host_->reports().clear();
    Type(u"\b");
    EXPECT_EQ(Text(e), "abcd");
    Send(e, EDM_SETSEL, 0, PenParam(0, 0));
    // The first backspace did change the text. Its note has to go, or the check below would find
    // it.
    host_->reports().clear();
    Type(u"\b");
    EXPECT_EQ(Text(e), "abcd");
    EXPECT_FALSE(Noted(e, kEditChanged));
    Key(VK_RETURN, QWK_MOD_SHIFT);
    EXPECT_EQ(Text(e), "\r\nabcd");
    Key(VK_LEFT);
    EXPECT_EQ(e->caret, 0) << "left from after a line break lands before its CR";
    Key(VK_DELETE);
    EXPECT_EQ(Text(e), "abcd");
}

TEST_F(EditTest, ShiftedKeysSelectAndWordKeysJumpWords) {
    EditCore* e = Focused(0, "one two three");
    Key(VK_HOME);
    Key(VK_RIGHT, QWK_MOD_CTRL);
    EXPECT_EQ(e->caret, 4);
    Key(VK_RIGHT, QWK_MOD_SHIFT | QWK_MOD_CTRL);
    // EDM_GETSEL packs the start into the low half and the end into the high half. The words start
    // at 0, 4 and 8, so this selects "two" with its blank, and one step back leaves 4 to 7.
    EXPECT_EQ(Send(e, EDM_GETSEL), 4 | (8 << 16));
    Key(VK_LEFT, QWK_MOD_SHIFT);
    EXPECT_EQ(Send(e, EDM_GETSEL), 4 | (7 << 16));
    EXPECT_TRUE(Noted(e, kEditSelectionMoved));
    Type(u"2");
    EXPECT_EQ(Text(e), "one 2 three");
    Key(VK_END, QWK_MOD_SHIFT);
    // A movement key without Shift drops the selection instead of extending it.
    Key(VK_LEFT, QWK_MOD_CTRL);
    EXPECT_EQ(e->selExtent, 0);
}

TEST_F(EditTest, PageDownMovesHalfAPageAndEnterNeedsRoomForTwoCharacters) {
    std::string text;
    for (int i = 0; i < 30; i++) text += "line\r\n";
    EditCore* e = Focused(kMulti, text.c_str(), RECT{10, 10, 210, 10 + 4 + 8 * 13});
    Key(VK_HOME, QWK_MOD_CTRL);
    Key(VK_NEXT);
    // A page step is half the lines that fit. With 104 pixels of text height and lines of 13, that
    // is 104 / 26 = 4. The assertion below keeps the check from passing on a step of a single
    // line.
    const int32_t halfPage = e->textHeight / (2 * e->lineHeight);
    ASSERT_GT(halfPage, 1);
    EXPECT_EQ(Send(e, EDM_LINEFROMCHAR, e->caret), halfPage);

    EditCore* limited = Focused(kMulti, "abcd", RECT{10, 150, 210, 200});
    // The four characters leave room for one. Enter inserts CR and LF, which would make six, so it
    // is refused whole, while the "e" typed afterwards still fits and the "f" does not.
    Send(limited, EDM_LIMITTEXT, 5);
    Key(VK_END, QWK_MOD_CTRL);
    Key(VK_RETURN);
    EXPECT_EQ(Text(limited), "abcd");
    EXPECT_TRUE(Noted(limited, kEditRefused));
    Type(u"ef");
    EXPECT_EQ(Text(limited), "abcde");
}

TEST_F(EditTest, CaseStylesConvertTypedLetters) {
    EditCore* lower = Focused(kEditLowerCase);
    Type(u"MiXed");
    EXPECT_EQ(Text(lower), "mixed");
    // The second field lies below the first and takes the focus, so the same keys now reach the
    // upper-case one.
    EditCore* upper = Focused(kEditUpperCase, "", RECT{10, 40, 210, 60});
    Type(u"MiXed");
    EXPECT_EQ(Text(upper), "MIXED");
}

TEST_F(EditTest, CutCopyAndPasteGoThroughTheClipboard) {
    EditCore* e = Focused(0, "alpha beta");
    Send(e, EDM_SETSEL, 0, PenParam(0, 5));
    host_->reports().clear();
    Key('C', QWK_MOD_CTRL);
    EXPECT_EQ(ClipboardText(), "alpha");
    Key('X', QWK_MOD_CTRL);
    EXPECT_EQ(Text(e), " beta");
    EXPECT_TRUE(Noted(e, kEditChanged)) << "a cut changes the text and says so";
    Key(VK_END);
    Key('V', QWK_MOD_CTRL);
    EXPECT_EQ(Text(e), " betaalpha");
    // Pasting leaves the clipboard as it is, so a second paste by the other key inserts the same
    // word again.
    Key(VK_INSERT, QWK_MOD_SHIFT);
    EXPECT_EQ(Text(e), " betaalphaalpha");

    // Pasting into a single-line field turns tabs to blanks and stops at a line end.
    PutOnClipboard("a\tb\r\nmore");
    Send(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    Send(e, WM_PASTE);
    EXPECT_EQ(Text(e), "a b");
    EditCore* multi = Focused(kMulti, "", RECT{10, 40, 210, 120});
    // The same clipboard text now keeps its line break, but the tab becomes a blank here too.
    Send(multi, WM_PASTE);
    EXPECT_EQ(Text(multi), "a b\r\nmore");

    // Copying with nothing selected empties the clipboard.
    Send(multi, EDM_SETSEL, 0, PenParam(2, 2));
    Send(multi, WM_COPY);
    EXPECT_EQ(ClipboardText(), "");
}

// Copying changes nothing in the field: the undo step of the typing before
// it survives and the field does not count as modified.
TEST_F(EditTest, CopyKeepsTheUndoStepAndTheModifiedFlag) {
    EditCore* e = Focused(0, "text");
    // Clears the flag left by setting the text, so a later 1 could only come from the copy.
    Send(e, EDM_SETMODIFY, 0);
    Send(e, EDM_SETSEL, 0, PenParam(0, 4));
    Send(e, WM_COPY);
    EXPECT_EQ(Send(e, EDM_GETMODIFY), 0);
    Key(VK_END);
    Type(u"s");
    // Neither this selection nor the copy may end the undo step of the typed "s".
    Send(e, EDM_SETSEL, 0, PenParam(0, 2));
    Send(e, WM_COPY);
    Send(e, EDM_UNDO);
    EXPECT_EQ(Text(e), "text");
}

TEST_F(EditTest, PasswordFieldsKeepTheClipboardUntouched) {
    PutOnClipboard("before");
    EditCore* e = Focused(kEditPassword, "secret");
    // An end of -1 selects up to the end of the text. The keys and the messages are both tried
    // because each is a way of its own to reach the clipboard.
    Send(e, EDM_SETSEL, 0, PenParam(0, -1));
    Key('C', QWK_MOD_CTRL);
    Key('X', QWK_MOD_CTRL);
    Send(e, WM_COPY);
    Send(e, WM_CUT);
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(Text(e), "secret");
}

// Text the host puts in is not reported as the user's typing; setting the whole text is.
TEST_F(EditTest, ReplacingTheSelectionIsNoTypingButSettingTheTextSaysTheTextChanged) {
    EditCore* e = Focused(0, "one two");
    Send(e, EDM_SETSEL, 0, PenParam(4, 7));
    host_->reports().clear();
    Send(e, EDM_REPLACESEL, 0, reinterpret_cast<LPARAM>("three"));
    EXPECT_EQ(Text(e), "one three");
    EXPECT_FALSE(Noted(e, kEditChanged));
    Type(u"!");
    EXPECT_EQ(Text(e), "one three!");
    EXPECT_TRUE(Noted(e, kEditChanged));
    host_->reports().clear();
    Send(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("four"));
    EXPECT_TRUE(Noted(e, kEditChanged));
    host_->reports().clear();
    // Setting the text the field already holds is no change, so no note is sent.
    Send(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("four"));
    EXPECT_FALSE(Noted(e, kEditChanged));
}

// Overwriting replaces characters instead of letting the length run past the text.
TEST_F(EditTest, OverwriteReplacesCharactersAndAppendsAtTheEnd) {
    EditCore* e = Focused(kEditOverwrite | kEditAutoHScroll, "abcd");
    Key(VK_HOME);
    Type(u"XY");
    EXPECT_EQ(Text(e), "XYcd");
    EXPECT_EQ(e->length, 4);
    // At the end nothing is left to replace, so the typed characters are appended and the length
    // grows from 4 to 7.
    Key(VK_END);
    Type(u"ZZZ");
    EXPECT_EQ(Text(e), "XYcdZZZ");
    // The closing NUL has to move along with the length.
    EXPECT_EQ(static_cast<int32_t>(strlen(e->text)), e->length);
}

TEST_F(EditTest, ALengthLimitRefusesTheCharacterAfterIt) {
    EditCore* e = Focused(kEditAutoHScroll, "abcd");
    Send(e, EDM_LIMITTEXT, 5);
    Key(VK_END);
    Type(u"e");
    EXPECT_EQ(Text(e), "abcde");
    host_->reports().clear();
    Type(u"f");
    EXPECT_EQ(Text(e), "abcde");
    // The whole list is compared: a refused character gives one refusal and no change note.
    EXPECT_EQ(Notes(e), std::vector<uint32_t>{kEditRefused});
}

// Texts above 65535 characters are held whole; typing, selecting and
// deleting work at their far end.
TEST_F(EditTest, TextsLongerThanSixtyFiveThousandCharactersStayWhole) {
    // The sentence has 45 characters, so the loop stops at 2223 copies, or 100035 characters.
    // Positions this large do not fit the 16-bit halves of EDM_GETSEL, so the test reads the caret
    // and the selection from the core.
    std::string text;
    while (text.size() < 100000) text += "The quick brown fox jumps over the lazy dog. ";
    EditCore* e = Focused(kMulti, "", RECT{10, 10, 210, 200});
    ASSERT_EQ(Send(e, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())), 1);
    EXPECT_EQ(Send(e, WM_GETTEXTLENGTH), static_cast<int>(text.size()));
    Key(VK_END, QWK_MOD_CTRL);
    EXPECT_EQ(e->caret, e->length);
    Type(u"end");
    EXPECT_EQ(Text(e), text + "end");
    Key(VK_HOME, QWK_MOD_CTRL | QWK_MOD_SHIFT);
    EXPECT_EQ(SelectionStart(e), 0) << "the whole text, not just the last ten thousand characters";
    Type(u"x");
    EXPECT_EQ(Text(e), "x");
}

TEST_F(EditTest, DraggingThePenSelectsAndADoubleTapSelectsAWord) {
    EditCore* e = Focused(0, "alpha beta gamma");
    Send(e, EDM_SETSEL, 0, PenParam(0, 0));
    Pen(QwkTestPenDown, 13, 20);
    Pen(QwkTestPenMove, 60, 20);
    Pen(QwkTestPenUp, 60, 20);
    // The caret stays where the pen went down, and selExtent reaches from there to where it was
    // lifted.
    EXPECT_EQ(e->caret, 0);
    EXPECT_GT(e->selExtent, 3);
    // Two taps at the same place follow each other with no time advanced by the test, so they
    // count as a double tap.
    Pen(QwkTestPenDown, 75, 20);
    Pen(QwkTestPenUp, 75, 20);
    Pen(QwkTestPenDown, 75, 20);
    Pen(QwkTestPenUp, 75, 20);
    // The zeros end the copied word, as memcpy adds no NUL.
    char word[16] = {};
    int32_t from = SelectionStart(e), to = SelectionEnd(e);
    memcpy(word, e->text + from, static_cast<size_t>(to - from));
    EXPECT_STREQ(word, "beta");
    EXPECT_EQ(e->caret, from);
}

TEST_F(EditTest, DraggingBelowAMultiLineFieldScrollsItOnTheTimer) {
    std::string text;
    for (int i = 0; i < 40; i++) text += "row\r\n";
    EditCore* e = Focused(kMulti, text.c_str(), RECT{10, 10, 210, 80});
    Send(e, EDM_SETSEL, 0, PenParam(0, 0));
    Pen(QwkTestPenDown, 20, 20);
    Pen(QwkTestPenMove, 20, 120);
    // Read after the move, so that only scrolling done by the timer counts.
    const int32_t top = e->topLine;
    // Ten steps of 25 ms, each followed by an idle run so that the timer gets handled, have to
    // scroll at least six lines while the pen rests below the field.
    for (int i = 0; i < 10; i++) {
        QwkTestAdvanceTime(25);
        QwkTestRunUntilIdle();
    }
    EXPECT_GT(e->topLine, top + 5);
    Pen(QwkTestPenUp, 20, 120);
    // Lifting the pen has to free the host's timer slot, or the field would go on scrolling.
    EXPECT_EQ(host_->host()->timerCore, nullptr);
    EXPECT_GT(e->selExtent, 0);
}

}  // namespace
