// The picture cache: slots found again by their picture and drawing, the
// least recently drawn replaced, the memory budget kept.
#include <gtest/gtest.h>

#include <string>

#include "base/text/strings.h"
#include "pictures/picture_cache.h"
#include "pictures/picture_facts.h"
#include "pictures/picture_ref.h"
#include "tests/pictures/picture_fixtures.h"

namespace {

// The cache and the picture facts are shared by the whole program, so the cache is emptied around
// each test and the facts are put back. The saved copy is taken when the fixture is constructed,
// before a test can change them.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ClearPictureCache(); }
    void TearDown() override {
        ClearPictureCache();
        *ThePictureFacts() = saved;
    }
    PictureRef Ref(int n) {
        PictureRef ref{};
        const std::string path = folder.text("picture" + std::to_string(n));
        folder.write("picture" + std::to_string(n), "x");
        StrCopy(ref.path, path.c_str());
        ref.drawingWidth = 100;
        ref.drawingHeight = 50;
        return ref;
    }
    // The slot is passed in as well as out: a caller hands back the slot it got last time.
    CacheKey* Lookup(const PictureRef& ref, int32_t* slot) {
        DrawRequest request = {&ref, 0, 0, 100, 50, 0};
        return LookupPictureCache(&request, slot);
    }
    HostFolder folder;
    const PictureFacts saved = *ThePictureFacts();
};

TEST_F(PictureCacheTest, SlotsAreFoundAgainAndTheLeastRecentIsReplaced) {
    PictureRef refs[33];
    int32_t slots[33] = {};
    CacheKey* keys[33];
    for (int i = 0; i < 33; ++i) {
        refs[i] = Ref(i);
        keys[i] = Lookup(refs[i], &slots[i]);
        ASSERT_NE(keys[i], nullptr);
        if (i == 0) {
            EXPECT_EQ(Lookup(refs[0], &slots[0]), keys[0]);  // the same drawing finds its key
        }
        // Pictures 0 to 31 now fill the cache. This lookup makes picture 0 recent again, so
        // picture 32 has to take the slot of picture 1.
        if (i == 31) Lookup(refs[0], &slots[0]);  // picture 0 drawn again: picture 1 is oldest
    }
    EXPECT_EQ(slots[32], slots[1]);
    int32_t again = slots[0];
    EXPECT_EQ(Lookup(refs[0], &again), keys[0]);
    // Another drawing size is another key.
    refs[0].drawingWidth = 120;
    int32_t other = slots[0];
    EXPECT_NE(Lookup(refs[0], &other), keys[0]);
}

TEST_F(PictureCacheTest, BudgetKeepsTheNewestAndTheTwoMostRecentOthers) {
    ThePictureFacts()->cacheBudget = 1000;
    PictureRef refs[5];
    int32_t slots[5] = {};
    for (int i = 0; i < 5; ++i) {
        refs[i] = Ref(i);
        // Two charges of 600 already exceed the budget of 1000, yet three slots stay in use, 1800
        // in all: the protected ones are kept even over budget.
        ChargePictureCache(Lookup(refs[i], &slots[i]), 600);
    }
    EXPECT_EQ(PictureCacheSlotsInUse(), 3);
}

}  // namespace
