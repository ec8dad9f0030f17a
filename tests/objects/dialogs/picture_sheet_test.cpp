// The picture's property sheet: size and scale tied to the picture's pixels,
// the checks of OK, and the sheet run on a picture on a page by the
// object-properties command.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "base/text/strings.h"
#include "controls/core/control_messages.h"
#include "dialogs/dialog_items.h"
#include "dialogs/field_tables.h"
#include "dialogs/message_boxes.h"
#include "dialogs/tabbed_dialogs.h"
#include "document/model/document.h"
#include "document/model/document_view.h"
#include "document/model/layout_records.h"
#include "document/model/text_flow.h"
#include "editing/undo/undo_commands.h"
#include "objects/dialogs/object_dialog.h"
#include "objects/dialogs/picture_sheet_fields.h"
#include "objects/interface/selection/object_finding.h"
#include "objects/interface/selection/object_selection.h"
#include "objects/model/object_placement.h"
#include "pictures/pictures.h"
#include "platform/drawing/screen_metrics.h"
#include "resources/resource_ids.h"
#include "tests/support/dialog_host.h"
#include "tests/support/document_frame_fixture.h"
#include "tests/support/file_images.h"
#include "tests/support/host_folder.h"
#include "tests/support/program_resources.h"
#include "tests/support/sheet_driver.h"
#include "views/input/view_tools.h"
#include "wince/api/testing.h"
#include "wince/api/user.h"

namespace {

// A size page's records with the control ids of the size and scale fields.
struct SizeRecords {
    FieldRecord r[kPictureSizeRecordCount] = {};
    SizeRecords(int16_t width, int16_t height, int16_t scaleX, int16_t scaleY, bool keep) {
        r[kPictureWidth].value = width;
        r[kPictureHeight].value = height;
        r[kPictureScaleX].value = scaleX;
        r[kPictureScaleY].value = scaleY;
        r[kPictureKeepRecord].value = keep ? 1 : 0;
    }
};

TEST(PictureSizeFields, SizeAndScaleFollowEachOtherAtThePicturesPixelSize) {
    // 200 x 100 pixels at 96 pixels per inch: 2500 x 1250 units at 100 %.
    const PictureScaleBasis basis{200, 100, 96, 96};
    EXPECT_EQ(PictureScaleOf(2500, 200, 96), 100);
    struct Case {
        int fieldId;
        int16_t typed;
        bool keep;
        int16_t width, height, scaleX, scaleY;
    } cases[] = {
        {kPictureScaleXId, 50, true, 1250, 625, 50, 50},      {kPictureScaleXId, 50, false, 1250, 1250, 50, 100},
        {kPictureWidthId, 5000, false, 5000, 1250, 200, 100}, {kPictureWidthId, 5000, true, 5000, 2500, 200, 200},
        {kPictureHeightId, 625, true, 1250, 625, 50, 50},     {kPictureScaleYId, 300, false, 2500, 3750, 100, 300},
    };
    for (const Case& c : cases) {
        SizeRecords s(2500, 1250, 100, 100, c.keep);
        const int record = c.fieldId == kPictureScaleXId   ? kPictureScaleX
                           : c.fieldId == kPictureScaleYId ? kPictureScaleY
                           : c.fieldId == kPictureWidthId  ? kPictureWidth
                                                           : kPictureHeight;
        s.r[record].value = c.typed;
        UpdatePictureSizeFields(s.r, c.fieldId, basis);
        EXPECT_EQ(s.r[kPictureWidth].value, c.width) << c.fieldId << " " << c.typed;
        EXPECT_EQ(s.r[kPictureHeight].value, c.height) << c.fieldId << " " << c.typed;
        EXPECT_EQ(s.r[kPictureScaleX].value, c.scaleX) << c.fieldId << " " << c.typed;
        EXPECT_EQ(s.r[kPictureScaleY].value, c.scaleY) << c.fieldId << " " << c.typed;
    }
}

// A picture whose pixel size is not known (its file could not be read) has
// nothing to divide by: the typed field stays, its partner is left alone
// instead of dropping to 0.
TEST(PictureSizeFields, AZeroPixelWidthLeavesTheFieldsAsTheyAre) {
    const PictureScaleBasis basis{0, 0, 96, 96};
    EXPECT_EQ(PictureScaleOf(2500, 0, 96), 100);
    for (int id : {kPictureWidthId, kPictureScaleXId, kPictureHeightId, kPictureScaleYId}) {
        SizeRecords s(2500, 1250, 100, 100, true);
        s.r[id == kPictureWidthId    ? kPictureWidth
            : id == kPictureHeightId ? kPictureHeight
            : id == kPictureScaleXId ? kPictureScaleX
                                     : kPictureScaleY]
            .value = 40;
        UpdatePictureSizeFields(s.r, id, basis);
        EXPECT_GT(s.r[kPictureWidth].value, 0) << id;
        EXPECT_GT(s.r[kPictureHeight].value, 0) << id;
        EXPECT_GT(s.r[kPictureScaleX].value, 0) << id;
        EXPECT_GT(s.r[kPictureScaleY].value, 0) << id;
    }
    // A file chosen anew with no readable size keeps the scales shown.
    SizeRecords s(2500, 1250, 70, 80, false);
    RescalePictureFields(s.r, basis);
    EXPECT_EQ(s.r[kPictureScaleX].value, 70);
    EXPECT_EQ(s.r[kPictureScaleY].value, 80);
}

TEST(PictureSizeFields, OkRefusesAPictureOffThePageInsetsLargerThanItAndCropsOverNinetyNinePercent) {
    constexpr int32_t kPageWidth = 10200, kPageHeight = 13200;
    const int16_t noInsets[4] = {};
    const int16_t insets[4] = {300, 0, 300, 0};
    struct Case {
        int16_t x, y, width, height;
        int32_t turns;
        int16_t crops[4];
        const int16_t* insets;
        int placed;
        uint32_t refusal;
    } cases[] = {
        {0, 0, 2400, 1200, 0, {5000, 0, 4900, 0}, noInsets, 1, 0},
        {0, 0, 2400, 1200, 0, {5000, 0, 5000, 0}, noInsets, 1, kTextPictureCropTooWide},
        {0, 0, 2400, 1200, 0, {0, 9000, 0, 901}, noInsets, 1, kTextPictureCropTooHigh},
        {9000, 0, 2400, 1200, 0, {}, noInsets, 1, kTextObjectOffPage},
        {0, 12500, 2400, 1200, 0, {}, noInsets, 1, kTextObjectOffPage},
        // Turned a quarter, the picture is as wide as it was high: it fits
        // at x 9000, and one as wide as the page is high fits at the top.
        {9000, 0, 2400, 1200, 1, {}, noInsets, 1, 0},
        {0, 0, 13200, 1200, 1, {}, noInsets, 1, 0},
        // ... but not when its turned width passes the page's right edge.
        {9500, 0, 2400, 1200, 1, {}, noInsets, 1, kTextObjectOffPage},
        {0, 0, 13200, 1200, 0, {}, noInsets, 1, kTextObjectOffPage},
        // Inline, the position is not the picture's to choose.
        {9500, 0, 2400, 1200, 0, {}, noInsets, 0, 0},
        {0, 0, 500, 1200, 0, {}, insets, 1, kTextPictureInsetsTooLarge},
        {0, 0, 600, 1200, 0, {}, insets, 1, 0},
    };
    for (const Case& c : cases) {
        SizeRecords s(c.width, c.height, 100, 100, false);
        s.r[kPicturePositionX].value = c.x;
        s.r[kPicturePositionY].value = c.y;
        for (int i = 0; i < 4; ++i) s.r[kPictureCropLeft + i].value = c.crops[i];
        EXPECT_EQ(CheckPictureGeometry(s.r, c.turns, c.insets, kPageWidth, kPageHeight, c.placed), c.refusal)
            << c.x << "," << c.y << " " << c.width << "x" << c.height << " turns " << c.turns;
    }
    // The size fields' limits follow the turn.
    SizeRecords s(100, 100, 100, 100, false);
    SetPictureSizeMaxima(s.r, 1, kPageWidth, kPageHeight);
    EXPECT_EQ(s.r[kPictureWidth].max, kPageHeight);
    EXPECT_EQ(s.r[kPictureHeight].max, kPageWidth);
    SetPictureSizeMaxima(s.r, 2, kPageWidth, kPageHeight);
    EXPECT_EQ(s.r[kPictureWidth].max, kPageWidth);
}

TEST(PictureSizeFields, DistancesFromTheTextStayWithinTheMargins) {
    SizeRecords s(2400, 1200, 100, 100, false);
    s.r[kPicturePositionX].value = 1200;
    s.r[kPicturePositionY].value = 1200;
    s.r[kPictureDistanceLeft].value = 100;
    s.r[kPictureDistanceTop].value = 0;
    const PictureDistanceLimits limits{10200, 13200, {1200, 1200, 1200, 1200}, 0, 0, 0};
    UpdatePictureDistanceMaxima(s.r, limits);
    EXPECT_EQ(s.r[kPictureDistanceLeft].max, 10200 - 2400 - 2400);
    EXPECT_EQ(s.r[kPictureDistanceTop].max, 13200 - 2400 - 1200);
    // The left distance pushes the picture right: less is left on its right.
    EXPECT_EQ(s.r[kPictureDistanceRight].max, 10200 - 1200 - (1200 + 2400 + 100));
    EXPECT_EQ(s.r[kPictureDistanceBottom].max, 13200 - 1200 - (1200 + 1200));
    // A picture wider than the text has no room at all, never a negative one.
    SizeRecords wide(9000, 1200, 100, 100, false);
    UpdatePictureDistanceMaxima(wide.r, limits);
    EXPECT_EQ(wide.r[kPictureDistanceLeft].max, 0);
    EXPECT_EQ(wide.r[kPictureDistanceLeft].min, 0);
}

std::string Fixture(const std::string& name) { return std::string(QWK_SOURCE_DIR) + "/tests/data/pictures/" + name; }

class PictureSheets : public DocumentFrameTest, public SheetDriver {
protected:
    static void SetUpTestSuite() {
        OpenProgramResources();
        PrepareDialogTests();
        SetUpSuite();
    }
    void SetUp() override {
        DocumentFrameTest::SetUp();
        SetViewTool(view, kToolObjects, 0);
        const PageRecord& page = document->mainFlow->pageRecords[0];
        left = page.rect[0];
        top = page.rect[1];
        saved = TheScreenMetrics();
        TheScreenMetrics().pixelsPerInchX = TheScreenMetrics().pixelsPerInchY = 96;
        std::filesystem::copy_file(Fixture("colours.png"), folder.host("colours.png"));
        folder.write("grey.bmp", TwoColourBitmap(12, 4, 0x808080, 0x808080));
    }
    void TearDown() override {
        TheScreenMetrics() = saved;
        DocumentFrameTest::TearDown();
    }
    // The 7 x 5 pixel picture placed on the first page at 1 inch, 1 inch,
    // shown at 1200 x 1200 units with no distances from the text.
    PictureObject* Place() {
        PictureRef ref{};
        ref.kind = kPictureKindFile;
        StrCopy(ref.path, folder.text("colours.png").c_str());
        EXPECT_EQ(ReadPictureHeader(nullptr, &ref), kPictureHeaderRead);
        ref.flags |= kPictureOwnColours;
        const int32_t rect[4] = {left + 1200, top + 1200, 1200, 1200};
        auto* p = CreatePictureObject(document, &ref, rect, 0, 0, 0);
        EXPECT_NE(p, nullptr);
        p->colours[1] = 7;
        p->extent[0] = p->extent[1] = 1200;
        EXPECT_EQ(LinkObjectToPage(document, p, nullptr, 0, 0), 1);
        SelectViewObject(view, p, 0);
        return p;
    }
    void RunSheet(const std::function<void(HWND)>& inside) {
        WhileDialogRuns(inside, [&] { ObjectPropertiesCommand(document, view); });
        Drain();
    }
    static bool Enabled(HWND sheet, int id) { return IsItemEnabled(Page(sheet), id) != 0; }

    HostFolder folder;
    ScreenMetrics saved{};
    int32_t left = 0, top = 0;
};

// Typed in inches; the fields show the user's unit, centimetres here.
TEST_F(PictureSheets, CropSizeAndDistancesTypedIntoTheSheetChangeThePictureWithOneUndoStep) {
    PictureObject* p = Place();
    const PictureObject before = *p;
    RunSheet([&](HWND sheet) {
        ShowPage(sheet, 0);
        EXPECT_EQ(Text(sheet, 34), "2.54 cm");
        EXPECT_EQ(Text(sheet, 14), "2.54 cm");
        // 7 pixels at 96 per inch are 87.5 units: 1200 units are 1371 %.
        EXPECT_EQ(Text(sheet, 12), "1371");
        SetText(sheet, 30, "10");    // crop 10 % on the left
        SetText(sheet, 14, "2 in");  // the width
        Notify(sheet, 14, 1);        // leaving the field sets the scale
        EXPECT_EQ(Text(sheet, 12), "2743");
        SetText(sheet, 214, "0.1 in");  // a left distance from the text
        Ok();
    });
    EXPECT_EQ(p->picture.cropShare[0], 1000);
    EXPECT_EQ(p->distances[0], 120);
    EXPECT_EQ(p->width, 2400 + 120);
    EXPECT_EQ(p->x, left + 1200 - 120) << "the picture stays where it was, the distance goes around it";
    EXPECT_EQ(p->height, 1200);
    EXPECT_EQ(document->modified, 1);
    UndoRedoCommand(view, 1);
    p = static_cast<PictureObject*>(document->objectList[document->objectCount - 1]);
    EXPECT_EQ(p->width, before.width);
    EXPECT_EQ(p->picture.cropShare[0], 0);
    UndoRedoCommand(view, 0);
    p = static_cast<PictureObject*>(document->objectList[document->objectCount - 1]);
    EXPECT_EQ(p->width, 2400 + 120);
    EXPECT_EQ(p->picture.cropShare[0], 1000);
}

TEST_F(PictureSheets, CancelAndARefusedCropLeaveThePictureAsItWas) {
    PictureObject* p = Place();
    document->modified = 0;
    const PictureObject before = *p;
    const int boxes = LastMessageBox()->count;
    RunSheet([&](HWND sheet) {
        ShowPage(sheet, 0);
        SetText(sheet, 30, "50");
        SetText(sheet, 32, "50");
        Ok();
        Cancel();  // the message
        Cancel();
    });
    EXPECT_EQ(LastMessageBox()->count, boxes + 1);
    EXPECT_NE(std::string(LastMessageBox()->text).find("99 %"), std::string::npos);
    EXPECT_EQ(p->x, before.x);
    EXPECT_EQ(p->width, before.width);
    EXPECT_EQ(p->flags, before.flags);
    EXPECT_EQ(std::memcmp(p->picture.cropShare, before.picture.cropShare, sizeof before.picture.cropShare), 0);
    EXPECT_EQ(std::memcmp(p->distances, before.distances, sizeof before.distances), 0);
    EXPECT_EQ(document->modified, 0);
}

// A quarter turn keeps the picture's own width and height in the size
// fields, and the box on the page turns with it.
TEST_F(PictureSheets, AQuarterTurnTurnsTheBoxOnThePage) {
    PictureObject* p = Place();
    RunSheet([&](HWND sheet) {
        ShowPage(sheet, 0);
        SetText(sheet, 15, "0.5 in");
        ShowPage(sheet, 1);
        CheckRadioInRange(Page(sheet), 24, 27, 25);
        Notify(sheet, 25, 2);
        Ok();
    });
    EXPECT_EQ(p->rotation, 9000);
    EXPECT_EQ(p->width, 600);
    EXPECT_EQ(p->height, 1200);
    EXPECT_EQ(p->extent[0], 1200);
    EXPECT_EQ(p->extent[1], 600);
    RunSheet([&](HWND sheet) {
        ShowPage(sheet, 0);
        EXPECT_EQ(Text(sheet, 14), "2.54 cm");
        EXPECT_EQ(Text(sheet, 15), "1.27 cm");
        Cancel();
    });
}

TEST_F(PictureSheets, StorageOptionsFollowWhereThePictureIsKept) {
    PictureObject* p = Place();
    RunSheet([&](HWND sheet) {
        ShowPage(sheet, 1);
        EXPECT_EQ(Checked(sheet, 17), 0);
        EXPECT_FALSE(Enabled(sheet, 18)) << "storing as PNG needs storing";
        Tick(sheet, 18, 1);
        EXPECT_EQ(Checked(sheet, 17), 1);
        Tick(sheet, 17, 0);
        EXPECT_EQ(Checked(sheet, 18), 0);
        EXPECT_FALSE(Enabled(sheet, 18));
        Tick(sheet, 17, 1);
        Ok();
    });
    EXPECT_EQ(p->flags & (kPictureEmbedded | kPictureStoreCompressed), kPictureEmbedded);
    // A picture kept in a temporary copy can only be stored in the document.
    p->picture.flags |= kPictureOwnTempFile;
    p->flags &= ~kPictureEmbedded;
    RunSheet([&](HWND sheet) {
        ShowPage(sheet, 1);
        EXPECT_EQ(Checked(sheet, 17), 1);
        EXPECT_FALSE(Enabled(sheet, 17));
        Cancel();
    });
    p->picture.flags &= static_cast<uint16_t>(~kPictureOwnTempFile);
}

TEST_F(PictureSheets, AnotherFileTakesTheSizeShownAndDropsTheCrops) {
    PictureObject* p = Place();
    p->picture.cropShare[0] = 1000;
    RunSheet([&](HWND sheet) {
        ShowPage(sheet, 0);
        WhileDialogRuns(
            [&](HWND chooser) {
                SendItemMessage(chooser, 20, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.text("grey.bmp").c_str()));
                Ok();
            },
            [&] { Notify(sheet, kSheetExtraButton, 2); });
        EXPECT_EQ(Text(sheet, 30), "0");
        Ok();
    });
    EXPECT_STREQ(p->picture.path, folder.text("grey.bmp").c_str());
    EXPECT_EQ(p->picture.cropShare[0], 0);
    EXPECT_EQ(p->picture.pixelWidth, 12);
    EXPECT_EQ(p->width, 1200);
}

}  // namespace
