/*
 * Feeds small source texts held in memory to DocumentBitProblems and checks the messages it
 * returns. One test pairs a model header with a single other file and expects either silence or
 * one message naming the constant. The other checks the header alone, first as it stands and then
 * with a bit named twice.
 */
#include "tests/layering/document_bits.h"

#include <gtest/gtest.h>

namespace layering {
namespace {

// The value 0x4000 stands in both blocks and is accepted, because each word line starts with no
// bits taken.
const SourceFile kHeader{kDocumentModelHeader,
                         "// `flags`\nconstexpr uint16_t kDocA = 0x0002;\nconstexpr uint16_t kDocB = 0x4000;\n\n"
                         "// `options`\nconstexpr uint16_t kDocC = 0x4000;\n"};

TEST(DocumentBits, OnlyTheModelHeaderDefinesTheFlagBits) {
    const struct {
        const char* text;
        const char* problem;  // the name the message reports; NULL: accepted
    } cases[] = {
        {"constexpr uint16_t kDocLayoutStale = 0x4000;\n", "kDocLayoutStale"},
        {"namespace {\nconstexpr uint16_t kDocRelayout = 16384;  // why\n}\n", "kDocRelayout"},
        // Another prefix, found by its use on a document's flag word.
        {"constexpr uint16_t kKeptOnRead = 0x20;\nvoid F(Document* document) { document->flags &= ~kKeptOnRead; }\n",
         "kKeptOnRead"},
        {"constexpr uint16_t kOptionX = 0x10;\nint G(Document* document) {\n"
         "    return (document->options & (kDocA | kOptionX)) != 0;\n}\n",
         "kOptionX"},
        {"constexpr int kMask = 0x7;\nint H(Document* doc) { if (doc->flags & kMask && y) return 1; }\n", "kMask"},
        // Masks made of the header's names, and constants of other records, are fine.
        {"constexpr uint16_t kMarks = kDocA | kDocB;\nbool I(Document* d) { return d->flags & kMarks; }\n", nullptr},
        {"constexpr uint16_t kParaLoaded = 0x4000;\nvoid J(Paragraph* p) { p->flags |= kParaLoaded; }\n", nullptr},
        {"constexpr uint16_t kLimit = 3;\nvoid K(Document* d) { if (d->flags & kDocA && n < kLimit) n = 0; }\n",
         nullptr},
        {"constexpr int kDocInfoSize = 20;\nconstexpr uint32_t kDockTop = 0;\n", nullptr},
    };
    for (const auto& c : cases) {
        // The header comes along so that its own names resolve: kDocA used on a flag word is not
        // reported, while kOptionX beside it is.
        std::vector<std::string> problems = DocumentBitProblems({kHeader, {"views/v.cpp", c.text}});
        if (!c.problem) {
            // The streamed text is evaluated only on failure, when problems has a front element.
            EXPECT_TRUE(problems.empty()) << c.text << problems.front();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_EQ(problems[0].rfind("views/v.cpp:", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

TEST(DocumentBits, TheHeaderNamesEachBitOfAWordOnce) {
    EXPECT_TRUE(DocumentBitProblems({kHeader}).empty());
    SourceFile twice = kHeader;
    // No blank line ends the header's text, so this line joins the options block, where kDocC
    // holds 0x4000; kDocB has that value too, but under flags.
    twice.text += "constexpr uint16_t kDocD = 0x4000;\n";
    std::vector<std::string> problems = DocumentBitProblems({twice});
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("kDocD names bit 0x4000 of `options`, which kDocC"), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace layering
