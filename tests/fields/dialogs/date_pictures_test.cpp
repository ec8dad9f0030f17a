// The pictures of the field dialog's date and time categories and their
// previews, bounded by the buffers of the picture block.
#include "fields/dialogs/date_pictures.h"

#include <gtest/gtest.h>

#include <cstring>

#include "language/date_formatting.h"
#include "resources/resource_ids.h"
#include "tests/support/program_resources.h"
#include "tests/support/time_zone.h"

namespace {

// 2026-03-05 14:07:09 UTC.
constexpr uint32_t kStamp = 1772719629;

// A block over buffers of the test.
PictureBlock BlockOf(char** texts, uint16_t* capacities, int32_t pictures) {
    // The texts hold the previews first and the pictures after them, each group ending with the
    // user's own. For one listed picture that makes four texts, and two capacities, one for each
    // preview.
    PictureBlock block{};
    block.texts = texts;
    block.capacities = capacities;
    block.pictures = pictures;
    return block;
}

class DatePictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenProgramResources(); }
};

TEST_F(DatePictures, TheDateAndTimeListsAreBlocksOfPreviewsAndPictures) {
    // Items count from 0. The rows also show that MM is minutes and mm the month, and that h with
    // AM turns 14 hours into 2 PM.
    const struct {
        int list;
        int pictures;
        int item;
        const char* picture;
        const char* preview;
    } cases[] = {
        {kListDatePictures, 6, 5, "yyyy-mm-dd", "2026-03-05"},
        {kListDatePictures, 6, 4, "m/d/yy", "3/5/26"},
        {kListTimePictures, 4, 1, "HH:MM:SS", "14:07:09"},
        {kListTimePictures, 4, 2, "h:MM AM", "2:07 PM"},
    };
    // The previews are in local time, so the zone is fixed to let the stamp show as 14:07:09.
    ScopedTimeZone utc{"UTC"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        PictureBlock block{};
        ASSERT_EQ(LoadPictureBlock(c.list, &block), 1);
        EXPECT_EQ(block.pictures, c.pictures);
        EXPECT_STREQ(BlockPicture(&block, c.item), c.picture);
        // The index equal to the count of listed pictures is valid and names the user's own
        // picture, still empty after loading. One index further gives null.
        EXPECT_STREQ(BlockPicture(&block, c.pictures), "") << "the custom picture";
        EXPECT_EQ(BlockPicture(&block, c.pictures + 1), nullptr);
        FormatPicturePreviews(&block, kStamp, 0);
        EXPECT_STREQ(block.texts[c.item], c.preview);
        // Each row loads a block of its own and has to free it before the next one.
        FreePictureBlock(&block);
    }
}

// The previews, the user's own picture and its preview are cut to their buffers.
TEST_F(DatePictures, APreviewIsCutToItsBuffer) {
    char shortBuffer[] = "12345";
    char custom[] = "      ";
    char picture[] = "yyyy-mm-dd";
    char customPicture[] = "";
    char* texts[] = {shortBuffer, custom, picture, customPicture};
    // A capacity counts characters without the terminator: shortBuffer holds 5 and custom 6, so
    // "2026-03-05" is cut to "2026-".
    uint16_t capacities[] = {5, 6};
    PictureBlock block = BlockOf(texts, capacities, 1);
    ScopedTimeZone utc{"UTC"};
    FormatPicturePreviews(&block, kStamp, 0);
    EXPECT_STREQ(shortBuffer, "2026-");

    SetCustomPicture(&block, "yyyy-mm-dd HH:MM");
    EXPECT_STREQ(BlockPicture(&block, 1), "yyyy-m");
    // The same day and time as kStamp, already split into parts, with the month before the day.
    const DateRecord date{3, 5, 126, 4};
    const TimeRecord time{14, 7, 9};
    // The full preview would be "05.03.2026"; six characters leave "05.03.".
    FormatCustomPreview(&block, "dd.mm.yyyy", &date, &time, 0);
    EXPECT_STREQ(custom, "05.03.");
    EXPECT_STREQ(shortBuffer, "2026-") << "the listed previews stay";
}

TEST_F(DatePictures, AListThatIsNoPictureBlockIsRefused) {
    PictureBlock block{};
    EXPECT_EQ(LoadPictureBlock(kListPageNumberStyles, &block), 0) << "two texts hold no picture";
    // After a refusal the block holds no texts, so the test has nothing to free.
    EXPECT_EQ(block.texts, nullptr);
}

}  // namespace
