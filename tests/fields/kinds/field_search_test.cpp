// Looking for field codes and characters in a range, comparing range ends,
// the names fields show, and releasing an index entry's place.
#include "fields/kinds/field_search.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "document/model/document.h"
#include "document/model/paragraph.h"
#include "document/model/text_position.h"
#include "fields/field_ownership.h"
#include "fields/index_entries.h"
#include "fields/kinds/field_kinds.h"
#include "fields/kinds/field_name_texts.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/program_resources.h"
#include "tests/support/test_document.h"

namespace {

// A formula field whose formula holds an x, so that a search for x must
// step over the code as a whole.
const std::string kFormula = FieldCodeText(kFieldKindFormula, std::string(34, '\0') + "x" + std::string(459, '\0'));

// Two linked paragraphs without a document, enough for code that walks from one to the next. The
// text pointers lead into the strings of the same object, so a copy would still point into the
// original: build it in place and do not copy it.
struct Paragraphs {
    explicit Paragraphs(const std::string& first, const std::string& second) {
        // The pointer stays valid only as long as textA is left unchanged after this.
        a.text = const_cast<char*>(textA.assign(first).c_str());
        a.length = static_cast<uint16_t>(first.size());
        b.text = const_cast<char*>(textB.assign(second).c_str());
        b.length = static_cast<uint16_t>(second.size());
        a.next = &b;
        b.previous = &a;
        // The ordinals must rise along the chain, because range ends are ordered by them.
        a.ordinal = 0;
        b.ordinal = 1;
    }
    // Fills in the paragraph, its ordinal and the offset; the line stays 0, as nothing is laid
    // out.
    TextPosition At(Paragraph* p, uint16_t offset) {
        TextPosition position{};
        position.paragraph = p;
        position.ordinal = p->ordinal;
        position.offset = offset;
        return position;
    }
    std::string textA, textB;
    Paragraph a{}, b{};
};

// A kind that matches gives the address of the field's data, 4 bytes into the code; a character
// gives its own address. Passing -1 turns off either search. The range is half open: in the sixth
// case only the d of the second paragraph is examined, and the x at its end offset is not found.
TEST(FieldSearch, FindsCodesAndCharactersInTheRangeOnly) {
    Paragraphs ps("ab" + kFormula + "cx", "dx" + kFormula);
    // The first position behind the code, where the c stands; the x sought follows one byte later.
    const uint16_t afterCode = static_cast<uint16_t>(2 + kFormula.size());
    const struct {
        const char* name;
        TextPosition start, end;
        int character, kind;
        const char* expected;
    } cases[] = {
        {"the formula's data", ps.At(&ps.a, 0), ps.At(&ps.a, 2), -1, 8, nullptr},
        {"the formula in range", ps.At(&ps.a, 0), ps.At(&ps.a, afterCode), -1, 8, ps.a.text + 2 + 4},
        {"x after the code, not inside it", ps.At(&ps.a, 0), ps.At(&ps.b, 2), 'x', -1, ps.a.text + afterCode + 1},
        {"kind -1 never matches a field", ps.At(&ps.b, 0), ps.At(&ps.b, ps.b.length), 'q', -1, nullptr},
        {"into the next paragraph", ps.At(&ps.a, afterCode), ps.At(&ps.b, 2), 'd', -1, ps.b.text},
        {"the end is not searched", ps.At(&ps.a, afterCode + 2), ps.At(&ps.b, 1), 'x', 9, nullptr},
        {"a kind that is not there", ps.At(&ps.a, 0), ps.At(&ps.b, ps.b.length), -1, 2, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares addresses, not text, so finding an equal character in the wrong place fails.
        EXPECT_EQ(FindFieldCodeInRange(nullptr, nullptr, &c.start, &c.end, c.character, c.kind), c.expected);
    }
}

// The result is 1 when the end lies behind the start, -1 when it lies before and 0 when they
// agree. The ordinal decides first: offset 9 in paragraph 0 still comes before offset 5 in
// paragraph 1. A different line changes nothing, but at equal places a differing spare gives 4.
TEST(FieldSearch, CompareRangeEndsOrdersByOrdinalThenOffset) {
    auto at = [](uint16_t ordinal, uint16_t offset, uint16_t line, uint16_t spare) {
        TextPosition p{};
        p.ordinal = ordinal;
        p.offset = offset;
        p.lineIndex = line;
        p.spare = spare;
        return p;
    };
    const struct {
        TextPosition start, end;
        int expected;
    } cases[] = {
        {at(1, 5, 0, 0), at(1, 5, 3, 0), 0}, {at(1, 5, 0, 0), at(1, 6, 0, 0), 1}, {at(1, 5, 0, 0), at(0, 9, 0, 0), -1},
        {at(1, 5, 0, 0), at(2, 0, 0, 0), 1}, {at(1, 5, 0, 0), at(1, 5, 0, 1), 4},
    };
    for (const auto& c : cases) EXPECT_EQ(CompareRangeEnds(&c.start, &c.end), c.expected);
}

TEST(FieldNames, ComeFromTheirListsCutToTheTarget) {
    OpenProgramResources();
    char name[64] = "old text";
    GetFieldNameText(name, sizeof name, kNamePageNumber);
    EXPECT_STREQ(name, "{PAGE}");
    // A number without a name must empty the target, or the previous "{PAGE}" would remain.
    GetFieldNameText(name, sizeof name, 999);
    EXPECT_STREQ(name, "");
    // Four bytes hold three characters and the terminator, so the name is cut to "{NU".
    char small[4];
    GetFieldNameText(small, sizeof small, kNamePageCount);
    EXPECT_STREQ(small, "{NU");
    GetUserDataFieldName(name, sizeof name, 23);
    EXPECT_STREQ(name, "{BUSINESS.INITIALS}");
    char text[] = "abc";
    ClearText(text);
    // Four bytes are compared because the whole text is to be zeroed, not just its first
    // character.
    EXPECT_EQ(std::memcmp(text, "\0\0\0", 4), 0);
}

// Releases an entry's places one after another. The entry itself is marked free only with its last
// place, and an automatic entry is not marked even then.
TEST(IndexEntryRelease, FreesThePlaceAndThenTheEntry) {
    TestDocument d;
    Document* doc = d.get();
    IndexSubEntry places[] = {{0, 1, 0}, {0, 2, 0}};
    ASSERT_EQ(AppendIndexEntry(doc, 0, places, 2, "word"), 0);
    ASSERT_EQ(AppendIndexEntry(doc, kIndexEntryAutomatic, places, 1, "auto"), 1);
    // Only the low bytes of the entry and place numbers are set, which is enough for numbers below
    // 256.
    auto data = [](uint8_t first, uint16_t entry, uint16_t sub) {
        std::string bytes(kIndexFieldLength, '\0');
        bytes[0] = static_cast<char>(first);
        bytes[2] = static_cast<char>(entry);
        bytes[4] = static_cast<char>(sub);
        return bytes;
    };
    // Four refusals come first: a first byte of 1, entry 2 of two, place 2 of two, and a last
    // argument of 1. The first successful release below shows that they left the place alone.
    EXPECT_EQ(ReleaseIndexEntryOfField(doc, data(1, 0, 0).data(), 0), 0);
    EXPECT_EQ(ReleaseIndexEntryOfField(doc, data(0, 2, 0).data(), 0), 0);
    EXPECT_EQ(ReleaseIndexEntryOfField(doc, data(0, 0, 2).data(), 0), 0);
    EXPECT_EQ(ReleaseIndexEntryOfField(doc, data(0, 0, 0).data(), 1), 0);
    EXPECT_EQ(ReleaseIndexEntryOfField(doc, data(0, 0, 0).data(), 0), 1);
    EXPECT_EQ(doc->indexEntries.records[0]->subEntries[0].pageKey, kFreeSubEntry);
    // Place 1 is still in use, so the entry has to stay.
    EXPECT_EQ(doc->indexEntries.records[0]->flags & kIndexEntryFree, 0);
    EXPECT_EQ(ReleaseIndexEntryOfField(doc, data(0, 0, 1).data(), 0), 1);
    EXPECT_EQ(doc->indexEntries.records[0]->flags & kIndexEntryFree, kIndexEntryFree);
    EXPECT_EQ(ReleaseIndexEntryOfField(doc, data(0, 1, 0).data(), 0), 1);
    EXPECT_EQ(doc->indexEntries.records[1]->flags & kIndexEntryFree, 0);
    FreeIndexEntries(doc);
}

}  // namespace
