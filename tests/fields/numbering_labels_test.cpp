#include "fields/numbering_labels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "document/formats/column_layout.h"
#include "document/model/inline_codes.h"
#include "document/model/paragraph.h"
#include "document/model/text_flow.h"
#include "fields/kinds/field_kinds.h"
#include "layout/formatter/format_queue.h"
#include "tests/support/inline_code_text.h"
#include "tests/support/layout_document.h"
#include "tests/support/program_resources.h"

namespace {

std::string Label(int style) {
    std::string data(kNumberingFieldLength, '\0');
    data[kNumberingFieldStyle] = static_cast<char>(style);
    return FieldCodeText(kFieldKindNumbering, data);
}

class NumberingLabels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
    int Level(int level) {
        return d.ParaFormatWith([&](ParaFormat& f) { f.outlineLevel = static_cast<uint8_t>(level); });
    }
    LayoutDocument d;
};

TEST_F(NumberingLabels, LabelsCountByTheOutlineLevelOfTheirParagraphs) {
    const struct {
        int level;
        int style;
        const char* shown;
    } cases[] = {
        {1, 0, "1."},     {2, 0, "1.1."}, {2, 0, "1.2."},
        {0, 0, "1.2.1."},                               // body text after a level-2 label goes one level deeper
        {0, 0, "1.2.2."},                               // and stays there after body text
        {1, 0, "2."},     {2, 1, "A"},    {2, 1, "B"},  // list labels of their level's style
        {1, 1, "III"},
    };
    std::vector<Paragraph*> paragraphs;
    for (const auto& c : cases) paragraphs.push_back(d.Add("x " + Label(c.style), Level(c.level)));
    ASSERT_EQ(d.Layout(), 1);
    for (size_t i = 0; i < paragraphs.size(); ++i) EXPECT_EQ(ShownFieldResults(paragraphs[i]), cases[i].shown) << i;
    // The field keeps the levels it shows and their counters.
    const char* data = FieldData(paragraphs[3]->text + 2);
    EXPECT_EQ(data[kNumberingFieldLevels], 3);
    EXPECT_EQ(std::string(data + kNumberingFieldCounters, 4), std::string("\1\2\1\0", 4));
    // A second layout counts from the start again.
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(ShownFieldResults(paragraphs[8]), "III");
}

// Counters once were bytes: the 256th label of a level showed 0, and a
// relayout starting after it went on from the byte kept in the field.
TEST_F(NumberingLabels, CountersGoOnPastTwoHundredFiftyFiveAlsoAfterARelayout) {
    const int level = Level(1);
    std::vector<Paragraph*> paragraphs;
    for (int i = 0; i < 300; ++i) paragraphs.push_back(d.Add(Label(0) + " text", level));
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(ShownFieldResults(paragraphs[255]), "256.");
    EXPECT_EQ(ShownFieldResults(paragraphs[299]), "300.");

    Paragraph* edited = paragraphs[290];
    const std::string text = std::string(edited->text, edited->length) + " more";
    ASSERT_EQ(SetParagraphTextLength(edited, static_cast<uint16_t>(text.size())), 1);
    std::memcpy(edited->text, text.data(), text.size());
    TextPosition from{};
    from.paragraph = edited;
    from.ordinal = edited->ordinal;
    ASSERT_EQ(InvalidateFlowLayout(d.doc()->mainFlow, &from, 0), 1);
    ASSERT_EQ(FormatFlowCompletely(d.doc()->mainFlow, nullptr), 1);
    EXPECT_EQ(ShownFieldResults(edited), "291.");
    EXPECT_EQ(ShownFieldResults(paragraphs[299]), "300.");
}

// A column region that restarts the numbering counts from 1 again, also
// when a relayout starts inside it: the search for the labels before stops
// at the region's start.
TEST_F(NumberingLabels, ARegionThatRestartsTheNumberingCountsAfresh) {
    const int level = Level(1);
    d.Add(Label(0), level);
    d.Add(Label(0), level);
    ColumnLayout layout = {};
    layout.flags = kColumnsRestartHeadings;
    layout.columnCount = 1;
    const int columns = AddColumnLayout(d.doc(), &layout);
    ASSERT_GT(columns, 0);
    Paragraph* start = d.Add("region", level);
    start->flags |= kParaColumnRegion;
    start->columnLayout = static_cast<uint16_t>(columns);
    Paragraph* first = d.Add(Label(0), level);
    Paragraph* second = d.Add(Label(0), level);
    ASSERT_EQ(d.Layout(), 1);
    EXPECT_EQ(ShownFieldResults(first), "1.");
    EXPECT_EQ(ShownFieldResults(second), "2.");

    TextPosition from{};
    from.paragraph = first;
    from.ordinal = first->ordinal;
    ASSERT_EQ(InvalidateFlowLayout(d.doc()->mainFlow, &from, kInvalidateNoReuse), 1);
    ASSERT_EQ(FormatFlowCompletely(d.doc()->mainFlow, nullptr), 1);
    EXPECT_EQ(ShownFieldResults(first), "1.");
    EXPECT_EQ(ShownFieldResults(second), "2.");
}

}  // namespace
