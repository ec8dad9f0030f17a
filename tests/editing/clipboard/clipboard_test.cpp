// Text through the program's clipboard and the device's: cut, copy and paste
// within and between documents with their formats, one undo step each; the
// text other programs and the desktop see; text and rich text they offer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/files/file_operations.h"
#include "base/files/file_search.h"
#include "base/files/file_stream.h"
#include "base/memory/allocator.h"
#include "base/system/program_window.h"
#include "commandbars/keys/key_table.h"
#include "document/formats/char_formats.h"
#include "document/model/document_view.h"
#include "document/model/inline_codes.h"
#include "document/model/new_document_defaults.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "document/model/view_list.h"
#include "editing/clipboard/clipboard.h"
#include "editing/text/text_positions.h"
#include "editing/undo/undo_commands.h"
#include "editing/undo/undo_history.h"
#include "layout/formatter/format_queue.h"
#include "layout/formatter/layout_device.h"
#include "platform/drawing/font_list.h"
#include "platform/windows/window_utils.h"
#include "tests/editing/clipboard/clipboard_owner.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"
#include "views/clipboard/clipboard_commands.h"
#include "views/cursor/selection.h"
#include "views/window/view_context.h"
#include "wince/api/clipboard.h"
#include "wince/api/memory.h"
#include "wince/api/testing.h"
#include "wince/windows.h"

namespace {

// Runs cut, copy and paste on small documents and compares the paragraphs, the clipboard's
// contents and the formats with expected values. Each Editor owns a laid out document and a view
// without a window; Select or Caret places the selection and loads the view's formats, then a
// command runs, and Texts reads the flow back as one string per paragraph. Inline codes are part
// of those strings, so offsets count their bytes too. Tests start with both clipboards empty
// through the fixture, which they share under the name Clipboard.
std::vector<std::string> Texts(const TextFlow* flow) {
    std::vector<std::string> texts;
    for (Paragraph* p = flow->firstParagraph; p; p = p->next) texts.emplace_back(p->text, p->length);
    texts.pop_back();  // the closing paragraph
    return texts;
}

TextPosition At(Paragraph* p, uint16_t offset) {
    TextPosition position{};
    position.paragraph = p;
    position.ordinal = p->ordinal;
    position.offset = offset;
    return position;
}

std::string DesktopText() {
    char text[256];
    return QwkTestGetDesktopText(text, sizeof text) >= 0 ? std::string(text) : "<none>";
}

// A document with a window-less text view.
struct Editor {
    // The document is a member, so it outlives the destructor's body, where its undo entries and
    // the view are still taken down.
    LayoutDocument d;
    DocumentView* view = nullptr;
    explicit Editor(std::vector<std::string> texts) {
        for (const std::string& t : texts) d.Add(t);
        // A constructor cannot use ASSERT, which returns a value-less statement from the function;
        // EXPECT records the failure and goes on.
        EXPECT_EQ(d.Layout(), 1);
        view = CreateView(nullptr, d.doc());
        view->tool = 1;
    }
    ~Editor() {
        ClearDocumentUndo(d.doc());
        UnlinkView(view);
    }
    TextFlow* flow() const { return d.doc()->mainFlow; }
    // Counts from 0 and does not check for the end of the list, so n must name an existing
    // paragraph.
    Paragraph* paragraph(int n) const {
        Paragraph* p = flow()->firstParagraph;
        while (n-- > 0) p = p->next;
        return p;
    }
    // Formats the whole flow first, then builds both positions from the paragraphs' present
    // ordinals. The view's formats are taken from the start of the selection, not its end, and
    // replace whatever the view held before.
    void Select(int fromParagraph, uint16_t fromOffset, int toParagraph, uint16_t toOffset) {
        ASSERT_NE(FormatFlowCompletely(flow(), view), 0);
        const TextPosition from = At(paragraph(fromParagraph), fromOffset);
        const TextPosition to = At(paragraph(toParagraph), toOffset);
        // The end is passed before the start.
        SetSelection(flow(), view, &to, &from);
        // The formats in force at the cursor, as the idle step reads them.
        Document* d = this->d.doc();
        const int format = CharFormatAtOffset(d, from.paragraph, from.offset);
        // A negative index means no format was found at the offset; record 0 is used then, so the
        // array is not read before its start.
        view->charFormat = d->charFormats.records[format < 0 ? 0 : format];
        view->paraFormat = d->paraFormats.records[from.paragraph->paraFormat];
    }
    // A caret is a selection whose two ends are the same position.
    void Caret(int n, uint16_t offset) { Select(n, offset, n, offset); }
    // Takes back the document's latest entry only, so undoing several commands needs as many
    // calls, newest first.
    int Undo() { return PerformUndoEntry(LastUndoEntry(d.doc()), view); }
};

using Clipboard = ClipboardFixture;

}  // namespace

TEST_F(Clipboard, CopiedTextReachesOtherProgramsAndTheDesktopWithoutItsCodes) {
    const std::string bold = AttributeCodeText(kKindWeight, kAttrWeightBold);
    // An optional hyphen leaves the plain text too.
    Editor e({"alpha " + bold + "be\xFC\x04ta", "gamma"});
    const std::vector<std::string> original = Texts(e.flow());
    // Offset 6 is just behind "alpha ", so the selection takes in the bold code, "beta" with its
    // hyphen, the paragraph end and "gam".
    e.Select(0, 6, 1, 3);
    ASSERT_EQ(CutCopyCommand(e.view, 0), 1);
    EXPECT_EQ(TheInternalClipboard()->kind, kClipboardText);
    EXPECT_EQ(Texts(e.flow()), original);  // a copy leaves the text

    EXPECT_TRUE(IsClipboardFormatAvailable(ClipboardMarkerFormat()));
    // The explicit length keeps the terminating zero: 5 letters, CR LF, 3 letters and the zero
    // make 11 bytes. The bold code and the hyphen byte are not among them.
    EXPECT_EQ(ClipboardBytes(CF_TEXT), std::string("be\xFCta\r\ngam\0", 11));
    // Ten UTF-16 units and the terminating zero are compared as 22 raw bytes.
    const std::u16string unicode = u"be\u00FCta\r\ngam";
    EXPECT_EQ(ClipboardBytes(CF_UNICODETEXT),
              std::string(reinterpret_cast<const char*>(unicode.c_str()), (unicode.size() + 1) * 2));
    // The desktop gets UTF-8 with its own line ends.
    EXPECT_EQ(DesktopText(), "be\xC3\xBCta\ngam");
    // Rich text keeps the bold run.
    const std::string rtf = ClipboardBytes(ClipboardRtfFormat());
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u) << rtf;
    // Unlike the plain formats, rich text keeps the optional hyphen, as \-, and writes the byte FC
    // as a hex escape.
    EXPECT_NE(rtf.find("\\b1 be\\'fc\\-ta"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("gam"), std::string::npos) << rtf;
}

TEST_F(Clipboard, CutAndPasteAreOneUndoStepEach) {
    Editor e({"alpha beta", "gamma delta", "epsilon"});
    const std::vector<std::string> original = Texts(e.flow());
    // Covers "beta", the paragraph end and "gamma ", so the cut joins "alpha " and "delta" into
    // one paragraph.
    e.Select(0, 6, 1, 6);
    ASSERT_EQ(CutCopyCommand(e.view, 1), 1);
    EXPECT_EQ(Texts(e.flow()), (std::vector<std::string>{"alpha delta", "epsilon"}));
    EXPECT_EQ(e.view->selectionKind, kSelectionCaret);
    // The caret stays where the cut text began, behind the six characters of "alpha ".
    EXPECT_EQ(e.view->cursor.position.offset, 6);
    const std::vector<std::string> cut = Texts(e.flow());

    // Offset 7 is the end of "epsilon". The first piece joins that paragraph, the pasted paragraph
    // end splits it, and "gamma " starts the next one. The caret ends up behind "gamma ", which is
    // where the second paste continues.
    e.Caret(1, 7);
    ASSERT_EQ(PasteCommand(e.view, 0), 1);
    EXPECT_EQ(Texts(e.flow()), (std::vector<std::string>{"alpha delta", "epsilonbeta", "gamma "}));
    // The clipboard keeps its text: a second paste inserts it again.
    ASSERT_EQ(PasteCommand(e.view, 0), 1);
    EXPECT_EQ(Texts(e.flow()), (std::vector<std::string>{"alpha delta", "epsilonbeta", "gamma beta", "gamma "}));

    // Two steps take back the two pastes, which gives the text as it was after the cut; the third
    // takes back the cut itself.
    ASSERT_EQ(e.Undo(), 1);
    ASSERT_EQ(e.Undo(), 1);
    EXPECT_EQ(Texts(e.flow()), cut);
    ASSERT_EQ(e.Undo(), 1);
    EXPECT_EQ(Texts(e.flow()), original);
}

TEST_F(Clipboard, ProtectedTextIsCopiedNotCut) {
    Editor e({"alpha beta"});
    e.Select(0, 0, 0, 5);
    // This must come after Select, which overwrites the view's character format. Only the view's
    // copy is marked; the text carries no code for it.
    e.view->charFormat.attributes |= kAttrBit14;  // protected text
    // The command still reports 1, because the copy is made even though the text stays.
    ASSERT_EQ(CutCopyCommand(e.view, 1), 1);
    EXPECT_EQ(Texts(e.flow()), (std::vector<std::string>{"alpha beta"}));
    EXPECT_EQ(TheInternalClipboard()->kind, kClipboardText);
    // Nor does anything go in there.
    ASSERT_EQ(PasteCommand(e.view, 0), 0);
    EXPECT_EQ(Texts(e.flow()), (std::vector<std::string>{"alpha beta"}));
}

TEST_F(Clipboard, TextKeepsItsFontInAnotherDocumentAlsoAfterItsOwnCloses) {
    // Allocated with new so that the test can close this document while the target is still open.
    auto* source = new Editor({"plain", "x"});
    const int font = InternFontName(source->d.doc(), "Courier New");
    ASSERT_GT(font, 0);
    Paragraph* p = source->paragraph(0);
    const std::string text = AttributeCodeText(kKindFont, font) + "mono";
    // The length is set first, so that the paragraph has room for the bytes copied next. They go
    // in without a terminating zero and behind the formatter's back; the Select below formats the
    // flow again.
    ASSERT_EQ(SetParagraphTextLength(p, static_cast<uint16_t>(text.size())), 1);
    std::memcpy(p->text, text.data(), text.size());
    // The size includes the font code, so the selection carries the code along with "mono".
    source->Select(0, 0, 0, static_cast<uint16_t>(text.size()));
    ASSERT_EQ(CutCopyCommand(source->view, 0), 1);

    // Needs a fully formatted flow: unlike Select, it uses the format index without a fallback for
    // negative values.
    auto fontAt = [](Editor& e, int n, uint16_t offset) {
        Document* d = e.d.doc();
        const int format = CharFormatAtOffset(d, e.paragraph(n), offset);
        return std::string(d->fonts.records[d->charFormats.records[format].font].name);
    };
    Editor target({"one two"});
    target.Caret(0, 4);
    ASSERT_EQ(PasteCommand(target.view, 0), 1);
    ASSERT_EQ(FormatFlowCompletely(target.flow(), target.view), 1);
    // Four characters of "one ", then the font code, then one more to land inside "mono".
    EXPECT_EQ(fontAt(target, 0, static_cast<uint16_t>(4 + kAttributeCodeLength + 1)), "Courier New");

    delete source;  // the clipboard's text moves into a document of its own
    EXPECT_EQ(TheInternalClipboard()->ownsSource, 1);
    // Pasting at the very start puts the new text ahead of the first paste, so the checks below
    // see the text that came from the clipboard's own document.
    target.Caret(0, 0);
    ASSERT_EQ(PasteCommand(target.view, 0), 1);
    ASSERT_EQ(FormatFlowCompletely(target.flow(), target.view), 1);
    EXPECT_EQ(fontAt(target, 0, kAttributeCodeLength + 1), "Courier New");
    std::string first(target.paragraph(0)->text, target.paragraph(0)->length);
    // The first "mono" follows directly on one code, so nothing else was put in front of it.
    EXPECT_EQ(first.find("mono"), static_cast<size_t>(kAttributeCodeLength));
}

// Text pasted from another document may bring styles with shortcut keys: the
// document's keys are made again then, and only then.
TEST_F(Clipboard, TextFromAnotherDocumentRenewsTheDocumentsKeys) {
    NewDocumentDefaults* theNewDocumentDefaults = TheNewDocumentDefaults();
    KeyTable* defaults = AllocKeyTable(4);
    ASSERT_NE(defaults, nullptr);
    // This pointer is shared by the whole program, so the test has to take it back before freeing
    // the table.
    theNewDocumentDefaults->defaultKeyTable = defaults;
    Editor source({"shared words"});
    Editor target({"one two"});
    constexpr ModifiedKey kShortcut = 'K' | kKeyCtrl;
    Document* document = target.d.doc();
    ASSERT_GT(document->charStyles.count, 0);
    document->charStyles.records[0].shortcut = kShortcut;  // known to no key table yet
    // Reads the document's table afresh at each call, since renewing the keys may replace it, and
    // counts a document without a table as not bound.
    const auto bound = [&] { return document->keyTable && LookUpKey(document->keyTable, kShortcut) != 0; };

    // Copies "one" and pastes it behind the last of the seven characters of the same document.
    target.Select(0, 0, 0, 3);
    ASSERT_EQ(CutCopyCommand(target.view, 0), 1);
    target.Caret(0, 7);
    ASSERT_EQ(PasteCommand(target.view, 0), 1);
    EXPECT_FALSE(bound()) << "a paste within the document";

    // The six characters of "shared" now come from another document, so this paste has to make the
    // keys again and pick up the shortcut set above.
    source.Select(0, 0, 0, 6);
    ASSERT_EQ(CutCopyCommand(source.view, 0), 1);
    target.Caret(0, 0);
    ASSERT_EQ(PasteCommand(target.view, 0), 1);
    EXPECT_TRUE(bound());
    // Cleared before the table is freed, so that the program is not left with a pointer to freed
    // memory.
    theNewDocumentDefaults->defaultKeyTable = nullptr;
    FreeKeyTable(defaults);
}

TEST_F(Clipboard, TextOfOtherProgramsBecomesParagraphsAtEachPaste) {
    struct Case {
        const char* name;
        UINT format;
        // Built with explicit lengths, because the zeros inside and at the end belong to the
        // offered block.
        std::string bytes;
        std::vector<std::string> pasted;
    };
    const std::u16string wide = u"Gr\u00FC\u00DFe\r\nzwei";
    // Each text goes between x and y. In the first case the last CR LF also ends a paragraph, so y
    // stands alone; in the third, "two" behind the zero is dropped. The literals are split after
    // \xDF because the following e would be read as another hex digit.
    const std::vector<Case> cases = {
        {"CR LF ends paragraphs", CF_TEXT, std::string("one\r\ntwo\r\n", 11), {"xone", "two", "y"}},
        {"a bare LF is a line break", CF_TEXT, std::string("one\ntwo", 8), {"xone\ntwoy"}},
        {"a zero ends the text", CF_TEXT, std::string("one\0two", 8), {"xoney"}},
        {"UTF-16 only, in the code page",
         CF_UNICODETEXT,
         std::string(reinterpret_cast<const char*>(wide.c_str()), (wide.size() + 1) * 2),
         {"xGr\xFC\xDF"
          "e",
          "zweiy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor e({"xy"});
        OfferAsOtherProgram(c.format, c.bytes.data(), c.bytes.size());
        e.Caret(0, 1);
        ASSERT_EQ(PasteCommand(e.view, 0), 1);
        EXPECT_EQ(Texts(e.flow()), c.pasted);
        // Imported text is used up; the next paste imports it again.
        EXPECT_EQ(TheInternalClipboard()->kind, kClipboardEmpty);
        // One step removes the whole import, however many paragraphs it made.
        ASSERT_EQ(e.Undo(), 1);
        EXPECT_EQ(Texts(e.flow()), std::vector<std::string>{"xy"});
    }
}

// Here a single LF ends a paragraph, whereas in another program's CF_TEXT it is only a line break.
// The UTF-8 pair C3 9F arrives as the one byte DF.
TEST_F(Clipboard, DesktopTextPastesInWithItsLineEnds) {
    Editor e({"[]"});
    ASSERT_TRUE(
        QwkTestSetDesktopText("Stra\xC3\x9F"
                              "e\nzwei"));
    e.Caret(0, 1);
    ASSERT_EQ(PasteCommand(e.view, 0), 1);
    EXPECT_EQ(Texts(e.flow()), (std::vector<std::string>{"[Stra\xDF"
                                                         "e",
                                                         "zwei]"}));
    // Offset 4 is between "zwei" and the bracket. The desktop text is still there, so it goes in a
    // second time.
    e.Caret(1, 4);
    ASSERT_EQ(PasteCommand(e.view, 0), 1);
    EXPECT_EQ(Texts(e.flow()), (std::vector<std::string>{"[Stra\xDF"
                                                         "e",
                                                         "zweiStra\xDF"
                                                         "e",
                                                         "zwei]"}));
}

TEST_F(Clipboard, RichTextOfOtherProgramsKeepsItsFormatsInTheMainTextOnly) {
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain {\\b bold}\\par}";
    // A file of that name is somebody else's: the paste takes another name.
    ASSERT_TRUE(IsFolder("\\Temp"));
    FileStream* other = OpenStream("\\Temp\\QWK0.tmp", "wb");
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(FileWrite("keep", 1, 4, other), 4);
    FileClose(other);
    // The added 1 includes the terminating zero in the offered block.
    OfferAsOtherProgram(ClipboardRtfFormat(), rtf.c_str(), rtf.size() + 1);
    Editor e({"<>"});
    e.Caret(0, 1);
    ASSERT_EQ(PasteCommand(e.view, 0), 1);
    std::vector<std::string> texts = Texts(e.flow());
    ASSERT_GE(texts.size(), 1u);
    std::string plain;
    // Walks the text one inline unit at a time and leaves out attribute codes whole, so their
    // bytes cannot pass for letters. A unit length of 0 still moves on by one byte, which keeps
    // the loop from standing still.
    for (size_t i = 0; i < texts[0].size();) {
        const size_t n = InlineUnitLength(texts[0].data() + i, texts[0].size() - i);
        if (texts[0][i] != kCodeAttribute) plain += texts[0].substr(i, n);
        i += n ? n : 1;
    }
    // The font table's "Arial" must not show up in the text. The closing bracket is missing
    // because \par moves it to the next paragraph.
    EXPECT_EQ(plain, "<plain bold");
    ASSERT_EQ(FormatFlowCompletely(e.flow(), e.view), 1);
    Document* d = e.d.doc();
    // The offset is taken from the raw text, codes included, because the formatter counts them;
    // the added 1 lands inside "bold".
    const int at = CharFormatAtOffset(d, e.paragraph(0), static_cast<uint16_t>(texts[0].find("bold") + 1));
    // The mask leaves only the weight, so other attributes cannot affect the result.
    EXPECT_EQ(d->charFormats.records[at].attributes & kAttrWeight, kAttrWeightBold);
    // The paste's own temporary file is gone; the other one is as it was.
    EXPECT_FALSE(FileExists("\\Temp\\QWK1.tmp"));
    other = OpenStream("\\Temp\\QWK0.tmp", "rb");
    ASSERT_NE(other, nullptr);
    // Room for eight bytes shows whether the file has grown past its four, and the zeros end the
    // string for the comparison below.
    char kept[8] = {};
    EXPECT_EQ(FileRead(kept, 1, 8, other), 4);
    FileClose(other);
    DeleteFileByName("\\Temp\\QWK0.tmp");
    EXPECT_STREQ(kept, "keep");
}
