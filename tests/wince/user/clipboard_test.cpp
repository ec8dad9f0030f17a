/*
 * Checks the clipboard from three sides: text stored in one form and read in another, formats
 * promised now and rendered later, and text exchanged with the desktop. Writers follow the order
 * OpenClipboard, EmptyClipboard, SetClipboardData, CloseClipboard, and EmptyClipboard makes the
 * window that opened it the owner. Promises are kept by that owner through the fixture's Reaction
 * hook, which answers the render messages.
 */
#include <cstring>

#include "window_fixture.h"

namespace {

// Copies the text with its terminator into a local block. The handle is used directly as the
// address, without LocalLock. The block goes to the clipboard once SetClipboardData accepts it;
// until then the caller has to free it.
HLOCAL TextBlock(const char* text) {
    size_t n = std::strlen(text) + 1;
    HLOCAL block = LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, static_cast<UINT>(n));
    std::memcpy(block, text, n);
    return block;
}

}  // namespace

TEST_F(WindowTest, ClipboardRoundTripWithTextInBothForms) {
    HWND owner = Frame();
    ASSERT_TRUE(OpenClipboard(owner));
    EXPECT_FALSE(OpenClipboard(owner));  // already open
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), owner);
    // The literal is split because "\xDFe" would be read as one longer hex escape, e being a hex
    // digit.
    HLOCAL block = TextBlock(
        "Gr\xFC\xDF"
        "e");  // code page 1252
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
    EXPECT_TRUE(CloseClipboard());

    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    // Only CF_TEXT was stored; the wide form is offered as a conversion of it.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    auto* narrow = static_cast<const char*>(GetClipboardData(CF_TEXT));
    ASSERT_NE(narrow, nullptr);
    EXPECT_STREQ(narrow,
                 "Gr\xFC\xDF"
                 "e");
    auto* wide = static_cast<const char16_t*>(GetClipboardData(CF_UNICODETEXT));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string(wide), u"Gr\u00FC\u00DFe");
    // Five characters and the terminator, two bytes each, make 12.
    EXPECT_GE(LocalSize(const_cast<char16_t*>(wide)), 12u);
    EXPECT_EQ(EnumClipboardFormats(0), static_cast<UINT>(CF_TEXT));
    CloseClipboard();
}

TEST_F(WindowTest, RegisteredFormatsAndDelayedRendering) {
    UINT rtf = RegisterClipboardFormatW(u"Rich Text Format");
    // Registered formats are numbered from 0xC000 up, clear of the predefined ones such as
    // CF_TEXT.
    ASSERT_GE(rtf, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormatW(u"rich text format"), rtf);
    EXPECT_NE(RegisterClipboardFormatW(u"QWDOC"), rtf);
    WCHAR name[32];
    // "Rich Text Format" has 16 characters; the terminator is not counted.
    EXPECT_EQ(GetClipboardFormatNameW(rtf, name, 32), 16);

    HWND owner = Frame();
    int renders = 0;
    Reaction() = [&](HWND hwnd, UINT message, WPARAM wparam, LPARAM, LRESULT*) {
        if (hwnd == owner && message == WM_RENDERFORMAT) {
            ++renders;
            SetClipboardData(static_cast<UINT>(wparam), TextBlock("{\\rtf1 x}"));  // the clipboard is open elsewhere
            return true;
        }
        if (hwnd == owner && message == WM_RENDERALLFORMATS) {
            // Here the owner has to open the clipboard itself, unlike in WM_RENDERFORMAT, where
            // the reader holds it open.
            OpenClipboard(hwnd);
            SetClipboardData(CF_TEXT, TextBlock("late"));
            CloseClipboard();
            return true;
        }
        return false;
    };
    OpenClipboard(owner);
    EmptyClipboard();
    // Null data is a promise to render later, so the null result is no failure here.
    EXPECT_EQ(SetClipboardData(rtf, nullptr), nullptr);
    // (Promised text would be rendered at once: the desktop takes its copy.)
    SetClipboardData(RegisterClipboardFormatW(u"Private"), nullptr);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(rtf));
    EXPECT_EQ(renders, 0);  // promised, not rendered yet

    OpenClipboard(nullptr);
    EXPECT_STREQ(static_cast<const char*>(GetClipboardData(rtf)), "{\\rtf1 x}");
    // The second read gets the block already rendered, so the owner is asked just once.
    EXPECT_STREQ(static_cast<const char*>(GetClipboardData(rtf)), "{\\rtf1 x}");
    EXPECT_EQ(renders, 1);
    CloseClipboard();

    DestroyWindow(owner);  // renders what is still promised before it goes
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    OpenClipboard(nullptr);
    EXPECT_STREQ(static_cast<const char*>(GetClipboardData(CF_TEXT)), "late");
    CloseClipboard();
}

TEST_F(WindowTest, ClipboardRefusesChangesWhenNotOpen) {
    HLOCAL block = TextBlock("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    LocalFree(block);  // refused data stays the caller's
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    // Opened without a window, so there is no owner after EmptyClipboard.
    OpenClipboard(nullptr);
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);  // a promise needs an owner to keep it
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
}

TEST_F(WindowTest, TextTravelsToAndFromTheDesktopAsUtf8WithItsLineEnds) {
    HWND owner = Frame();
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, TextBlock("Gr\xFC\xDF"
                                        "e\r\nline\nbreak"));
    CloseClipboard();
    char desktop[64];
    // "\r\n" and a lone "\n" both reach the desktop as "\n". In UTF-8 that is 7 bytes for the
    // first word, then 1 + 4 + 1 + 5, so 18 without the terminator.
    ASSERT_EQ(QwkTestGetDesktopText(desktop, sizeof desktop), 18);
    EXPECT_STREQ(desktop,
                 "Gr\xC3\xBC\xC3\x9F"
                 "e\nline\nbreak");

    // Another program of the desktop replaces it: the clipboard follows, owned by nobody.
    ASSERT_TRUE(QwkTestSetDesktopText("\xE2\x82\xAC 5\nnext\r\nlast"));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GetClipboardData(CF_UNICODETEXT))),
              u"\u20AC 5\r\nnext\r\nlast");
    // 0x80 is the euro sign in code page 1252; both kinds of line end come in as "\r\n".
    EXPECT_STREQ(static_cast<const char*>(GetClipboardData(CF_TEXT)), "\x80 5\r\nnext\r\nlast");
    CloseClipboard();
    // Reading it back leaves the desktop's text as it was.
    EXPECT_EQ(QwkTestGetDesktopText(desktop, sizeof desktop), 16);
    OpenClipboard(nullptr);
    EmptyClipboard();
    CloseClipboard();
}
