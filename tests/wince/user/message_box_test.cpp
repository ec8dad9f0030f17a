/*
 * Queues the input for a message box first and then opens it, so that MessageBoxW can return
 * without anybody at the screen. The answer, the owner's state and the recorded text and caption
 * are checked afterwards.
 */
#include "window_fixture.h"

TEST_F(WindowTest, MessageBoxAnswersByKeysAndByDefaultWhenNobodyIsThere) {
    HWND owner = Frame(0, 0, 300, 200);
    QwkTestRunUntilIdle();
    struct Case {
        UINT type;
        std::vector<BYTE> keys;
        int expected;
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION, {}, IDYES},  // default button
        {MB_YESNO | MB_DEFBUTTON2, {}, IDNO},
        {MB_YESNOCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_YESNO, {VK_RIGHT, VK_RETURN}, IDNO},
        {MB_OK | MB_ICONSTOP, {VK_ESCAPE}, IDOK},
        {MB_YESNO, {'N'}, IDNO},
    };
    for (const Case& c : cases) {
        // The keys go in before the call, because MessageBoxW returns only once the box is
        // answered.
        for (BYTE k : c.keys) QwkTestKey(k, 0);
        EXPECT_EQ(MessageBoxW(owner, u"Save the changes?", u"Quillwerk", c.type), c.expected) << c.type;
        EXPECT_TRUE(IsWindowEnabled(owner));  // the owner comes back
    }
    WCHAR text[64];
    QwkTestLastMessageBoxText(text, 64);
    EXPECT_EQ(std::u16string(text), u"Save the changes?");
    QwkTestLastMessageBoxCaption(text, 64);
    EXPECT_EQ(std::u16string(text), u"Quillwerk");
}

TEST_F(WindowTest, MessageBoxKeepsOtherWindowsFromInputAndCancelsCapture) {
    HWND owner = Frame(0, 0, 300, 200);
    SetCapture(owner);
    QwkTestRunUntilIdle();
    Log().clear();
    int before = QwkTestMessageBoxCount();
    // The tap is still queued when the box opens and disables the owner, so neither half of it may
    // show up in the owner's log.
    QwkTestTap(5, 5);  // on the disabled owner
    EXPECT_EQ(MessageBoxW(owner, u"x", nullptr, MB_OK), IDOK);
    EXPECT_EQ(QwkTestMessageBoxCount(), before + 1);
    EXPECT_EQ(MessagesTo(owner, {WM_LBUTTONDOWN, WM_LBUTTONUP}).size(), 0u);
    EXPECT_EQ(MessagesTo(owner, {WM_CANCELMODE}).size(), 1u);
    EXPECT_EQ(GetCapture(), nullptr);
    WCHAR caption[16];
    QwkTestLastMessageBoxCaption(caption, 16);
    // A null caption is replaced by a default one.
    EXPECT_EQ(std::u16string(caption), u"Error");
}
