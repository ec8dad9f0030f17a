/*
 * Checks the RTF written in the converter form, where hyperlinks, page colours and pictures leave
 * as fields holding HTML tag text. The first two tests call the path and target builders directly.
 * The others build paragraphs from attribute codes and object anchors, write them with
 * kRtfModeConverterForm and match a squeezed copy of the output. The link and colour tests also
 * read the raw output back and compare the document it gives. Each test that names files through
 * the document sets doc->path first, since names are taken relative to its folder.
 */
#include <regex>

#include "base/files/little_endian.h"
#include "base/text/strings.h"
#include "document/formats/char_formats.h"
#include "document/model/inline_codes.h"
#include "document/objects/doc_object.h"
#include "fields/hyperlinks.h"
#include "interchange/rtf_writer/rtf_converter_tags.h"
#include "objects/model/shape_objects.h"
#include "tests/interchange/rtf_writer/rtf_writer_fixture.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/rtf_read.h"

namespace {

class RtfConverterFormTest : public RtfWriterTest {
protected:
    // Returns the number AddHyperlink gives the entry, which the tests use as the value of a
    // kKindHyperlink code. The kind sits in the first two bytes of extra, low byte first, and
    // decides the scheme: 1 gives http, 2 ftp and 3 mailto, while 5 is a path.
    int AddLink(uint16_t kind, const char* address, const char* anchor) {
        HyperlinkEntry entry = {};
        StrCopy(entry.address, address);
        StrCopy(entry.anchor, anchor);
        PutU16LE(entry.extra, kind);
        return AddHyperlink(doc.get(), &entry);
    }
    // The length is passed explicitly because an anchor code has a fixed size: a zero byte within
    // it must not end the string.
    static std::string Anchor(Document* document, DocObject* object) {
        char anchor[kAnchorCodeLength];
        WriteObjectAnchor(document, 0, object, anchor);
        return std::string(anchor, sizeof anchor);
    }
    // The output without line ends and the separating blanks before braces.
    static std::string Squeezed(std::string rtf) {
        for (const char* gap : {" {", " }", "\r\n"}) {
            const std::string g(gap);
            // Each search starts again from the front, so a run of blanks goes one at a time: two
            // blanks before a brace take two rounds. Only the blank of a pair is erased, never the
            // brace, but a line end goes whole.
            for (size_t at; (at = rtf.find(g)) != std::string::npos;) rtf.erase(at, g == "\r\n" ? 2 : 1);
        }
        return rtf;
    }
    static bool Balanced(const std::string& rtf) {
        int depth = 0;
        for (size_t i = 0; i < rtf.size(); ++i) {
            if (rtf[i] == '\\') {
                ++i;
                continue;
            }
            depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
            // A sum of zero at the end is not enough: "}{" adds up to zero but closes a group that
            // was never opened.
            if (depth < 0) return false;
        }
        return depth == 0;
    }
};

TEST_F(RtfConverterFormTest, PathsAreReferredToFromTheDocumentsFolder) {
    struct Case {
        const char *path, *document, *expected;
    } cases[] = {
        {"\\Docs\\pics\\a.gif", "\\Docs\\Letter", "pics/a.gif"},
        {"\\docs\\Img.gif", "\\Docs\\Letter", "Img.gif"},  // letter case and slashes do not matter
        {"/Docs/x.gif", "\\Docs\\Letter", "x.gif"},
        {"\\Other\\b.png", "\\Docs\\Letter", "Other/b.png"},
        {"C:\\Other\\b.png", "\\Docs\\Letter", "file://C|/Other/b.png"},
        {"\\Docs\\b.png", "", "/Docs/b.png"},
    };
    // The document is given as a file, so its folder is what stands before the last backslash:
    // from \Docs\Letter, the path \Docs\pics\a.gif leaves pics/a.gif.
    for (const Case& c : cases) {
        char out[kLinkTextSize];
        MakeLinkPath(out, sizeof out, c.path, c.document);
        EXPECT_STREQ(out, c.expected) << c.path << " from " << c.document;
    }
}

TEST_F(RtfConverterFormTest, AHyperlinkTargetCarriesItsKindOnce) {
    StrCopy(doc->path, "\\Docs\\Letter");
    struct Case {
        uint16_t kind;
        const char *address, *anchor, *expected;
    } cases[] = {
        {1, "www.example.org", "", "\"http://www.example.org\""},
        {1, "HTTP://www.example.org", "top", "\"HTTP://www.example.org#top\""},
        {2, "files.example.org", "", "\"ftp://files.example.org\""},
        {3, "me@example.org", "", "\"mailto:me@example.org\""},
        {5, "\\Docs\\Notes.htm", "part", "\"Notes.htm#part\""},
        {4, "", "", "\"\""},
    };
    for (const Case& c : cases) {
        char out[kLinkTextSize];
        BuildHyperlinkTarget(doc.get(), AddLink(c.kind, c.address, c.anchor), out, sizeof out);
        EXPECT_STREQ(out, c.expected) << c.kind << " " << c.address;
    }
    char out[kLinkTextSize];
    // No link at all gives the same empty pair of quotes as a link with an empty address.
    BuildHyperlinkTarget(doc.get(), -1, out, sizeof out);
    EXPECT_STREQ(out, "\"\"");
}

TEST_F(RtfConverterFormTest, AHyperlinkIsATagFieldAroundItsTextAndReadsBack) {
    StrCopy(doc->path, folder.text("Letter.qwd").c_str());
    const int link = AddLink(1, "www.example.org/a", "top");
    // A code with the link's number starts the link and one with 0 ends it. The second paragraph
    // has no ending code, so the writer has to close that field itself.
    SetFlowTexts(doc.get(), {"go " + AttributeCodeText(kKindHyperlink, link) + "here" +
                                 AttributeCodeText(kKindHyperlink, 0) + " now",
                             AttributeCodeText(kKindHyperlink, link) + "whole"});
    // The raw text is kept for reading back: squeezing also removes blanks that belong to the
    // text, such as the one between "go" and the field's brace.
    const std::string raw = Write(kRtfModeConverterForm), rtf = Squeezed(raw);
    EXPECT_TRUE(Balanced(rtf)) << rtf;
    EXPECT_TRUE(Contains(rtf,
                         "{\\field{\\*\\fldinst{\\field{\\*\\fldinst HTMLATTR HREF=\"http://www.example.org/a#top\"}}"
                         "HTMLTEXT <A_HYPERLINK> here}} now"))
        << rtf;
    // The field ends with its paragraph.
    EXPECT_TRUE(Contains(rtf, "<A_HYPERLINK> whole}}")) << rtf;
    // The ordinary form has no tags.
    EXPECT_FALSE(Contains(Write(kRtfModeOrdinary), "HTMLATTR"));

    RtfReadResult read = ReadRtfText(folder, raw, 1);
    ASSERT_EQ(read.result, 1);
    std::vector<Paragraph*> paragraphs = FlowParagraphs(read.document->mainFlow);
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(VisibleText(paragraphs[0]), "go here now");
    EXPECT_EQ(VisibleText(paragraphs[1]), "whole");
    // The code that ends the link has the value 0 and is passed over, so found stays 0 only if no
    // link came back.
    int found = 0;
    for (const auto& [kind, value] : AttributeCodes(paragraphs[0]))
        if (kind == kKindHyperlink && value > 0) found = value;
    ASSERT_GT(found, 0);
    // The target is split again at its #, but the scheme added on writing stays in the address,
    // which therefore differs from the one given to AddLink.
    const HyperlinkEntry& entry = read.document->hyperlinks.records[found];
    EXPECT_STREQ(entry.address, "http://www.example.org/a");
    EXPECT_STREQ(entry.anchor, "top");
}

TEST_F(RtfConverterFormTest, ThePageBodyCarriesTheColoursAndColoursAreNumberedByPalette) {
    StrCopy(doc->path, folder.text("Letter.qwd").c_str());
    SelectDocumentPalette(doc.get());  // the document's own colours take the new one
    const uint8_t green[4] = {0x00, 0xC0, 0x10, 0};
    const int16_t background = static_cast<int16_t>(AddPaletteColor(kColourModelRgb, green, nullptr) + 1);
    // backgroundColour lies two above what AddPaletteColor returned: 20 would be stored as 22. The
    // check after reading takes one off again before it asks GetPaletteColor.
    doc->backgroundColour = static_cast<uint16_t>(background + 1);
    // With these three at 0 the BODY tag has no link colours, and the text expected below runs
    // from TEXT and BGCOLOR straight to the closing bracket.
    doc->hyperlinkColour = 0;
    doc->linkColour2 = 0;
    doc->linkColour3 = 0;
    SetFlowTexts(doc.get(), {AttributeCodeText(kKindColour, 4) + "red"});
    const std::string raw = Write(kRtfModeConverterForm), rtf = Squeezed(raw);
    EXPECT_TRUE(Balanced(rtf)) << rtf;
    EXPECT_TRUE(Contains(rtf,
                         "{\\field{\\*\\fldinst{\\field{\\*\\fldinst HTMLATTR <BODY TEXT=\"#000000\" "
                         "BGCOLOR=\"#00C010\" >}}HTMLTEXT <BODY}}"))
        << rtf;
    EXPECT_TRUE(Contains(rtf, "\\cf5")) << "palette index + 1";

    RtfReadResult read = ReadRtfText(folder, raw, 1);
    ASSERT_EQ(read.result, 1);
    ASSERT_GT(read.document->backgroundColour, 1);
    // Compared by its RGB value, so the colour may have another number in the document read back.
    EXPECT_EQ(GetPaletteColor(nullptr, read.document->backgroundColour - 1), RGB(0x00, 0xC0, 0x10));
}

TEST_F(RtfConverterFormTest, PicturesAreReferredToByFileWithoutTheirBytes) {
    // The bitmap's file lies in this same folder, so its reference is the bare name dots.bmp.
    StrCopy(doc->path, folder.text("Letter.qwd").c_str());
    PictureObject* own = MakeBitmapPicture();
    ASSERT_NE(own, nullptr);
    PictureObject* kept = MakeBitmapPicture();
    ASSERT_NE(kept, nullptr);
    kept->flags |= kPictureEmbedded;  // kept in the document file: the converter writes a file of it
    auto* rule = static_cast<RuleObject*>(DocumentAlloc(doc.get(), sizeof(RuleObject)));
    rule->kind = kObjectRule;
    rule->thickness = 24;
    rule->colours[0] = 0;
    SetFlowTexts(doc.get(),
                 {"a " + Anchor(doc.get(), own) + " b " + Anchor(doc.get(), kept), Anchor(doc.get(), rule) + "ruled"});
    const std::string raw = Write(kRtfModeConverterForm), rtf = Squeezed(raw);
    EXPECT_TRUE(Balanced(rtf)) << rtf;
    EXPECT_TRUE(Contains(rtf,
                         "HTMLATTR SRC=\"dots.bmp\"}}HTMLTEXT <IMG_FIELD{\\field\\flddirty{\\*\\fldinst PICTURE}"
                         "{\\fldrslt{\\pict\\dibitmap0\\picw2\\pich1\\picwgoal1440\\pichgoal720}}}}}"))
        << rtf;
    // The embedded picture gets a made-up name, of which only the form is checked: IMG, five
    // digits and .JPG.
    std::smatch name;
    ASSERT_TRUE(std::regex_search(rtf, name, std::regex("SRC=\"IMG[0-9]{5}\\.JPG\""))) << rtf;
    EXPECT_FALSE(Contains(rtf, "112233")) << "no picture bytes";
    // The rule leaves as a top border of its paragraph. Its thickness of 24 is in units of 1200 to
    // the inch: 24 * 1440 / 1200 = 28.8 twips, rounded to 29.
    EXPECT_TRUE(Contains(rtf, "\\brdrt\\brdrs\\brdrw29")) << rtf;
    // The same document in the ordinary form does contain the pixels, which shows that their
    // absence above comes from the mode and not from a picture without data.
    const std::string ordinary = Write(kRtfModeOrdinary);
    EXPECT_TRUE(Contains(ordinary, "1122334455660000")) << "the ordinary form keeps the bytes";
    EXPECT_FALSE(Contains(ordinary, "\\brdrt"));
}

}  // namespace
