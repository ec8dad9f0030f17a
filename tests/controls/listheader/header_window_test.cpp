/*
 * Checks the header as a window: creation from a column table, reading a column list from a block
 * of bytes, shortening captions with an ellipsis, and painting. FieldTableBlock builds a
 * well-formed block for ReadHeaderColumnList, and the damage test spoils copies of it one place at
 * a time. Column tables, given or read, end with an entry whose mask is 0. The painting tests let
 * the windows finish drawing before they read pixels or save the screen.
 */
#include <cstring>
#include <vector>

#include "base/files/little_endian.h"
#include "base/memory/allocator.h"
#include "controls/listheader/fit_text.h"
#include "dialogs/dialog_items.h"
#include "dialogs/dialog_templates.h"
#include "platform/drawing/drawing_context.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/text_output.h"
#include "tests/controls/listheader/header_fixture.h"
#include "tests/support/device/reference_image.h"
#include "tests/support/dialog_host.h"
#include "tests/support/dialog_template_builder.h"

namespace {

using HeaderWindow = HeaderFixture;

// Builds one table entry. It keeps the caller's text pointer, so the text has to outlive the
// entry, and null text leaves LHC_TEXT out of the mask.
HeaderColumn Column(int32_t width, const char* text = nullptr) {
    HeaderColumn c = {};
    c.mask = LHC_WIDTH | LHC_FORMAT | (text ? LHC_TEXT : 0);
    c.width = width;
    c.text = const_cast<char*>(text);
    c.format = LHF_STRING;
    return c;
}

class HeaderWindowStyle16 : public HeaderFixture {
protected:
    // Set in the constructor because SetUp passes the value on before the test body runs.
    HeaderWindowStyle16() { displayStyle_ = 16; }
};

TEST_F(HeaderWindowStyle16, ItIsSizedToItsColumnTable) {
    // The zeroed last entry ends the table; no count is passed along with it.
    const HeaderColumn table[] = {Column(60, "Name"), Column(80, "Size"), Column(100, "Date"), HeaderColumn{}};
    HWND header = CreateListHeaderWindow(LHS_BORDERTRAIL, 0, 0, 0, parent_, 5, table);
    ASSERT_NE(header, nullptr);
    RECT r;
    GetClientRect(header, &r);
    // The length is the sum of the widths, 60 + 80 + 100.
    EXPECT_EQ(r.right, 240);
    // The font's height and 6, at least 20, and 2 for the border.
    DrawingContext* context = BeginDrawing(nullptr);
    FontMetrics metrics = {};
    GetFontMetrics(context, TestDialogFont(), &metrics);
    EndDrawing(nullptr, context);
    // A font height of 13 would give 19, raised to 20, plus 2 = 22; a height of 16 would give 22 +
    // 2 = 24.
    EXPECT_EQ(r.bottom, (metrics.height + 6 > 20 ? metrics.height + 6 : 20) + 2);
    // Widths() and Caption() work on header_, so it has to name the new window first.
    header_ = header;
    EXPECT_EQ(Widths(), (std::vector<int32_t>{60, 80, 100}));
    EXPECT_EQ(Caption(2), "Date");
    EXPECT_TRUE(Reports().empty());  // a creation table is inserted quietly

    const HeaderColumn narrow[] = {Column(1), Column(2), HeaderColumn{}};
    HWND small = CreateListHeaderWindow(LHS_VERTICAL, 0, 0, 30, parent_, 6, narrow);
    GetClientRect(small, &r);
    // For a vertical header the 30 passed in becomes its width, and the columns run along its
    // height. The two widths add up to 3, but the expected height is 4.
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 4);

    const HeaderColumn rest[] = {Column(50), Column(-1), HeaderColumn{}};
    // Here the table travels as the creation parameter of a plain window call, and the window is
    // 200 wide, so the -1 column gets 200 - 50 = 150.
    header_ = CreateAppWindow("VLLISTHEAD", "", WS_CHILD, 0, 0, 200, 20, parent_, nullptr, nullptr,
                              const_cast<HeaderColumn*>(rest));
    EXPECT_EQ(Widths(), (std::vector<int32_t>{50, 150}));  // the rest of the client width

    // A table that starts with its end entry still makes a window, just one without columns.
    const HeaderColumn empty[] = {HeaderColumn{}};
    header_ = CreateListHeaderWindow(0, 0, 0, 20, parent_, 8, empty);
    EXPECT_EQ(Core()->columnCount, 0);
}

// A field-table block: a type-34 record at offset 0, its offset array at 22,
// then the column records, each caption right after its record.
std::vector<uint8_t> FieldTableBlock(const std::vector<std::pair<int32_t, const char*>>& columns) {
    // A fixed part of 22 bytes, then 4 bytes of offset per column. For three columns that is 34
    // bytes, so the first record starts at offset 34.
    std::vector<uint8_t> block(22 + 4 * columns.size());
    PutU16LE(&block[0], 34);
    // The fixed part holds the type at 0, this flag for the offset array at 4, the id at 6, the
    // column count at 8 and the position of the offset array at 18.
    PutU16LE(&block[4], 0x8000);
    PutU16LE(&block[6], 16);
    PutU16LE(&block[8], static_cast<uint32_t>(columns.size()));
    PutU32LE(&block[18], 22);
    for (size_t j = 0; j < columns.size(); j++) {
        // Taken before the record is appended, when the block's size is exactly where the record
        // will start.
        PutU32LE(&block[22 + 4 * j], static_cast<uint32_t>(block.size()));
        std::vector<uint8_t> record(kHeaderColumnRecordSize);
        // Within a record the mask is at 0, the width at 4, the text pointer at 8 and the format
        // at 26.
        PutU32LE(&record[0], LHC_WIDTH | LHC_FORMAT | (columns[j].second ? LHC_TEXT : 0));
        PutU32LE(&record[4], static_cast<uint32_t>(columns[j].first));
        PutU32LE(&record[8], 0xDEADBEEF);  // a stored text pointer is never read
        PutU16LE(&record[26], LHF_STRING);
        block.insert(block.end(), record.begin(), record.end());
        if (columns[j].second)
            block.insert(block.end(), columns[j].second, columns[j].second + std::strlen(columns[j].second) + 1);
    }
    return block;
}

TEST_F(HeaderWindow, FieldTableColumnsAreReadAndWrittenOnce) {
    std::vector<uint8_t> block = FieldTableBlock({{70, "Name"}, {50, nullptr}, {90, "Type"}});
    uint16_t id = 0;
    int32_t count = 0;
    HeaderColumn* columns = ReadHeaderColumnList(block.data(), static_cast<uint32_t>(block.size()), 0, &id, &count);
    ASSERT_NE(columns, nullptr);
    EXPECT_EQ(id, 16);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(columns[0].text, "Name");
    EXPECT_EQ(columns[1].text, nullptr);
    // One entry past the count has a mask of 0, which closes the list in the same way as a
    // creation table.
    EXPECT_EQ(columns[3].mask, 0u);

    // The field's header is an item of a dialog; a refreshed field is written
    // again: the header shows its columns once.
    PrepareDialogTests();
    uint8_t* dialogTemplate =
        BuildDialogTemplate(0, 0, 0, 200, 40, "", {{"VLLISTHEAD", 16, 0, 0, 180, 12, 0x10000000, ""}});
    HWND dialog = CreateDialogFromTemplate(nullptr, dialogTemplate, nullptr, nullptr);
    MemFree(dialogTemplate);
    ASSERT_NE(dialog, nullptr);
    // Writing has to replace the old columns. If it appended, the widths below would read 70, 50,
    // 90, 70, 50, 90.
    WriteHeaderColumnField(dialog, 16, columns, count);
    WriteHeaderColumnField(dialog, 16, columns, count);
    std::vector<int32_t> widths;
    HeaderColumn c = {};
    c.mask = LHC_WIDTH;
    // The loop has no count to go by: LHM_GETCOLUMN returns 0 for the first index past the last
    // column, and that ends it.
    for (int32_t i = 0; SendItemMessage(dialog, 16, LHM_GETCOLUMN, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&c));
         i++)
        widths.push_back(c.width);
    EXPECT_EQ(widths, (std::vector<int32_t>{70, 50, 90}));
    char caption[64] = "?";
    // The same record now asks for the caption alone, which needs a buffer and its size in
    // addition to the mask.
    c.mask = LHC_TEXT;
    c.text = caption;
    c.textMax = sizeof caption;
    SendItemMessage(dialog, 16, LHM_GETCOLUMN, 2, reinterpret_cast<LPARAM>(&c));
    EXPECT_STREQ(caption, "Type");
    DestroyWindow(dialog);
    // The list came from ReadHeaderColumnList and belongs to the caller, who frees it.
    MemFree(columns);
}

TEST_F(HeaderWindow, DamagedFieldTablesAreRefused) {
    const std::vector<uint8_t> good = FieldTableBlock({{70, "Name"}, {50, "Size"}});
    // Takes the block by value, so the good one stays intact. It also passes null for the id and
    // the count, which the reader has to accept, as the last check with the good block shows.
    auto refused = [](std::vector<uint8_t> block) {
        HeaderColumn* columns =
            ReadHeaderColumnList(block.data(), static_cast<uint32_t>(block.size()), 0, nullptr, nullptr);
        MemFree(columns);
        return columns == nullptr;
    };
    // Starting again from the good block keeps one kind of damage per check, so a refusal can be
    // traced to that damage.
    std::vector<uint8_t> b = good;
    PutU16LE(&b[0], 33);  // not a column list
    EXPECT_TRUE(refused(b));
    b = good;
    PutU16LE(&b[4], 0);  // no pointer array
    EXPECT_TRUE(refused(b));
    b = good;
    PutU16LE(&b[8], 60000);  // more columns than the block holds
    EXPECT_TRUE(refused(b));
    b = good;
    // Offset 26 is the second entry of the array, 22 + 4. The value is close to the 32-bit limit:
    // adding 28, the least a record can take, would wrap round to 12 and look as if it lay inside
    // the block.
    PutU32LE(&b[26], 0xFFFFFFF0u);  // a column outside the block
    EXPECT_TRUE(refused(b));
    b = good;
    b.pop_back();  // the last caption is not terminated
    EXPECT_TRUE(refused(b));
    // Ten bytes end in the middle of the 22-byte fixed part, before the position of the offset
    // array.
    EXPECT_TRUE(refused(std::vector<uint8_t>(good.begin(), good.begin() + 10)));
    EXPECT_FALSE(refused(good));
}

TEST_F(HeaderWindow, FittingTextWithAnEllipsis) {
    DrawingContext* context = BeginDrawing(nullptr);
    ASSERT_NE(context, nullptr);
    // The widths below are measured with the current font, so it is selected before the first
    // measurement, and the old one is put back before drawing ends.
    FontRecord* old = SetCurrentFont(context, TestDialogFont());
    auto width = [&](const char* text) {
        int32_t w = 0, h = 0;
        MeasureText(context, text, static_cast<int>(std::strlen(text)), &w, &h);
        return w;
    };
    char buffer[256];
    const char* text = "Document name";
    // The rooms are measured rather than fixed, so the cases do not depend on the pixel sizes of
    // one font. One pixel more than "Doc..." is too little for a fourth letter, and a negative
    // room gives an empty string.
    struct Case {
        int32_t room;
        const char* expected;
    } cases[] = {
        {width(text), "Document name"},
        {width("Doc...") + 1, "Doc..."},
        {width("..") - 1, ".."},  // the last dot may reach past the room
        {-6, ""},
    };
    for (const Case& c : cases) {
        // extent[0] carries the room in and the width of the fitted text out, so it has to be
        // filled again before each call.
        int32_t extent[2] = {c.room, 0}, kept = -1, dots = -1;
        int32_t length = FitTextWithEllipsis(context, text, buffer, sizeof buffer, extent, &kept, &dots);
        EXPECT_STREQ(buffer, c.expected) << c.room;
        EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.expected)));
        EXPECT_EQ(extent[0], width(c.expected));
    }
    int32_t extent[2] = {width("Doc...") + 1, 0}, kept = 0, dots = 0;
    FitTextWithEllipsis(context, text, buffer, sizeof buffer, extent, &kept, &dots);
    // The width is reported in two parts, the kept letters and the dots.
    EXPECT_EQ(kept, width("Doc"));
    EXPECT_EQ(dots, width("..."));
    // A small buffer keeps the dots within it.
    extent[0] = width("Docu...");
    FitTextWithEllipsis(context, text, buffer, 6, extent, nullptr, nullptr);
    EXPECT_STREQ(buffer, "Do...");
    SetCurrentFont(context, old);
    EndDrawing(nullptr, context);
}

TEST_F(HeaderWindow, ButtonHeadersDrawFacesAndPressedColumns) {
    // Made without columns because Make gives none a caption; the two inserts add captions and
    // alignment.
    Make(LHS_BUTTONS, {});
    Insert(-1, 80, "Name", 0, LHF_STRING);
    Insert(-1, 60, "Size", 0, LHF_STRING | LHF_RIGHT);
    // Painting has to be finished before pixels are read back.
    UpdateWindow(parent_);
    QwkTestRunUntilIdle();
    // The top byte is masked off so that only the three colour channels are compared.
    const uint32_t frame = GetSysColor(COLOR_WINDOWFRAME) & 0xFFFFFF;
    const uint32_t shadow = GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF;
    const uint32_t highlight = GetSysColor(COLOR_BTNHIGHLIGHT) & 0xFFFFFF;
    const uint32_t face = GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    // Column 0 is 80 wide and the header 20 high, so 79 is its last pixel across and 19 its last
    // row.
    EXPECT_EQ(WindowPixel(header_, 79, 5), frame);      // the right edge of column 0
    EXPECT_EQ(WindowPixel(header_, 0, 19), frame);      // its bottom left corner
    EXPECT_EQ(WindowPixel(header_, 10, 19), shadow);    // the shadow along its bottom
    EXPECT_EQ(WindowPixel(header_, 10, 0), highlight);  // the light top edge
    EXPECT_EQ(WindowPixel(header_, 200, 10), face);     // the empty space after the columns
    PressAt(40);
    EXPECT_EQ(WindowPixel(header_, 10, 0), shadow);  // pressed, the top edge is in shadow
    ReleaseAt(40);
    EXPECT_EQ(WindowPixel(header_, 10, 0), highlight);
}

TEST_F(HeaderWindow, Screenshot) {
    Make(LHS_BUTTONS, {}, 8, 8, 300, 20);
    Insert(-1, 110, "Document name that is long", 0, LHF_STRING);
    Insert(-1, 60, "Size", 0, LHF_STRING | LHF_RIGHT);
    Insert(-1, 90, "Changed", 0, LHF_STRING | LHF_CENTRE);
    // The other two headers are kept in local variables, so header_ still names the first one and
    // the strokes below go there.
    HWND flat = CreateControlWindow("VLLISTHEAD", "", LHS_BORDERTRAIL, RECT{8, 40, 308, 60}, parent_, 17);
    HeaderColumn c = Column(100, "Flat");
    SendMessageW(flat, LHM_INSERTCOLUMN, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&c));
    c = Column(100, "Headings");
    SendMessageW(flat, LHM_INSERTCOLUMN, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&c));
    HWND drag = CreateControlWindow("VLLISTHEAD", "", LHS_BUTTONS | LHS_DRAGCOLUMNS | LHS_BORDERLEAD,
                                    RECT{8, 72, 308, 93}, parent_, 18);
    for (const char* text : {"One", "Two", "Three", "Four"}) {
        c = Column(70, text);
        SendMessageW(drag, LHM_INSERTCOLUMN, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&c));
    }
    // Column 1 of the first header is pressed and its divider dragged wider.
    PressAt(170);
    MoveTo(190);
    ReleaseAt(190);
    // This press at 150 lands in the widened column and is held until the screen is saved, so the
    // picture shows it pressed. Releasing earlier would change the picture.
    PressAt(150);
    InvalidateRect(parent_, nullptr, TRUE);
    UpdateWindow(parent_);
    QwkTestRunUntilIdle();
    std::string path = SaveTestScreen("list_header");
    ReleaseAt(150);
    // An empty string means the picture matches the stored one within the tolerance.
    EXPECT_EQ(CompareWithReference(path, "list_header", ImageTolerance{40, 0.02}), "");
}

}  // namespace
