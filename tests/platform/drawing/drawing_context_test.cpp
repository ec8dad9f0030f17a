/*
 * Checks the drawing context record: how it maps points between logical and device units, and how
 * its state is shared, saved and freed. The mapping tests fill a bare record by hand, since the
 * conversions take their numbers from its fields. The others wrap a real memory surface and change
 * it through the setters, then read back the record or the clip box of the device. Reference
 * counts and saved states form a sequence, so the order of calls within a test matters.
 */
#include "platform/drawing/drawing_context.h"

#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/pens_brushes.h"
#include "wince/api/gdi.h"

namespace {

// The record has no device context, so only functions that work from its resolutions, origins and
// turns can be given it.
DrawingContext Mapping(int turns, int deviceRes, int logicalRes, POINT deviceOrigin, POINT logicalOrigin) {
    DrawingContext c{};
    c.quarterTurns = turns;
    c.deviceResX = c.deviceResY = deviceRes;
    c.logicalResX = c.logicalResY = logicalRes;
    c.deviceOriginX = deviceOrigin.x;
    c.deviceOriginY = deviceOrigin.y;
    c.logicalOriginX = logicalOrigin.x;
    c.logicalOriginY = logicalOrigin.y;
    return c;
}

}  // namespace

// Points are scaled, then turned, then moved by the device origin. For one turn at 96 over 1200,
// (1200, 600) scales to (96, 48), turns to (-48, 96) and lands at (-38, 116). The way back must
// undo these steps in reverse order to return the same logical point.
TEST(Coordinates, QuarterTurnsAndZoomsMapAndInvert) {
    struct Case {
        int turns, deviceRes, logicalRes;
        POINT logical, device;
    };
    // Device origin (10, 20); logical origin (0, 0).
    const Case cases[] = {
        {0, 96, 96, {100, 40}, {110, 60}},       {1, 96, 96, {100, 40}, {-30, 120}},
        {2, 96, 96, {100, 40}, {-90, -20}},      {3, 96, 96, {100, 40}, {50, -80}},
        {0, 96, 1200, {1200, 600}, {106, 68}},   {1, 96, 1200, {1200, 600}, {-38, 116}},
        {0, 192, 1200, {1200, 600}, {202, 116}}, {3, 192, 1200, {1200, 600}, {106, -172}},
    };
    for (const Case& k : cases) {
        DrawingContext c = Mapping(k.turns, k.deviceRes, k.logicalRes, {10, 20}, {0, 0});
        POINT p = k.logical;
        TransformPoints(&c, &p, 1);
        EXPECT_EQ(p.x, k.device.x) << "turns " << k.turns << " res " << k.deviceRes;
        EXPECT_EQ(p.y, k.device.y) << "turns " << k.turns << " res " << k.deviceRes;
        DeviceToLogicalPoints(&c, &p, 1);
        EXPECT_EQ(p.x, k.logical.x) << "turns " << k.turns;
        EXPECT_EQ(p.y, k.logical.y) << "turns " << k.turns;
    }
}

TEST(Coordinates, SingleValuesAndLengthsRoundAndFollowTheTurnedAxis) {
    DrawingContext c = Mapping(0, 96, 1200, {5, 7}, {100, 0});
    // The logical origin comes off before scaling: (1300 - 100) * 96 / 1200 = 96, and then the
    // device origin 5 is added.
    EXPECT_EQ(LogicalToDeviceX(&c, 1300), 96 + 5);
    EXPECT_EQ(LogicalToDeviceX(&c, 113), 1 + 5);  // 13 * 96 / 1200 = 1.04
    // Backwards, (101 - 5) * 1200 / 96 = 1200, plus the logical origin 100.
    EXPECT_EQ(DeviceToLogicalX(&c, 101), 1300);

    // Unequal resolutions make it visible which device axis a length was scaled by. Lengths ignore
    // both origins.
    c.deviceResX = 96;
    c.deviceResY = 192;
    EXPECT_EQ(LogicalLengthToDeviceX(&c, 1200), 96);
    EXPECT_EQ(LogicalLengthToDeviceY(&c, 1200), 192);
    c.quarterTurns = 1;  // the logical x axis now runs along the device's y
    EXPECT_EQ(LogicalLengthToDeviceX(&c, 1200), 192);
    EXPECT_EQ(LogicalLengthToDeviceY(&c, 1200), 96);
    EXPECT_EQ(DeviceLengthToLogicalX(&c, 192), 1200);
    EXPECT_EQ(DeviceLengthToLogicalY(&c, 96), 1200);
}

TEST(DrawingContext, SecondAcquireSharesTheRecordAndResetsItsDrawingState) {
    DrawingSurface s(32, 32);
    DrawingContext* c = s.context();
    SetContextDeviceOrigin(c, 3, 4, nullptr);
    SetContextOrientation(c, 2 * kQuarterTurn);
    SetContextTextColour(c, 0x123456);
    SetContextPen(c, CachedPen(kPenWhite));
    // Acquiring the same device context again finds the existing record. Text colour, pen and
    // brush fall back to defaults, while the origin and orientation set above survive, so a nested
    // holder inherits the mapping but must choose its own colours and objects.
    DrawingContext* again = AcquireDrawingContext(nullptr, s.dc(), kContextMemory);
    EXPECT_EQ(again, c);
    EXPECT_EQ(c->referenceCount, 2);
    EXPECT_EQ(c->textColour, 0u);
    EXPECT_EQ(c->currentPen, CachedPen(kPenBlack));
    EXPECT_EQ(c->currentBrush, CachedBrush(kBrushBlack));
    EXPECT_EQ(c->deviceOriginX, 3);
    EXPECT_EQ(GetContextOrientation(c), 2 * kQuarterTurn);
    // With another holder left, the release returns 0 and the record stays valid to read.
    EXPECT_EQ(ReleaseDrawingContext(c), 0);
    EXPECT_EQ(c->referenceCount, 1);
}

TEST(DrawingContext, SaveAndRestoreBringBackMappingAndObjects) {
    DrawingSurface s(32, 32);
    DrawingContext* c = s.context();
    // With nothing saved, restoring fails with 0.
    EXPECT_EQ(RestoreContextState(c, -1), 0);

    BrushRecord* red = CreateBrushRecordFrom(kBrushStyleSolid, 0x0000FF, nullptr, 0);
    SetContextBrush(c, red);
    SetContextLogicalOrigin(c, 50, 60, nullptr);
    // The result is the number of states now saved, so the second save below gives 2.
    EXPECT_EQ(SaveContextState(c), 1);
    SetContextLogicalOrigin(c, 0, 0, nullptr);
    SetContextOrientation(c, kQuarterTurn);
    SetContextBrush(c, CachedBrush(kBrushWhite));
    EXPECT_EQ(SaveContextState(c), 2);
    EXPECT_EQ(RestoreContextState(c, -1), 1);
    // Only one state is left, so level 5 is refused. The refusal must not disturb the stack,
    // because the next restore still finds that state.
    EXPECT_EQ(RestoreContextState(c, 5), 0);

    // A brush freed while a saved state holds it comes back as black.
    FreeBrushRecord(red);
    EXPECT_EQ(RestoreContextState(c, -1), 1);
    EXPECT_EQ(c->logicalOriginX, 50);
    EXPECT_EQ(c->logicalOriginY, 60);
    EXPECT_EQ(c->quarterTurns, 0);
    EXPECT_EQ(c->currentBrush, CachedBrush(kBrushBlack));
    EXPECT_EQ(c->savedStateCount, 0);
    // The storage for saved states goes away with the last of them.
    EXPECT_EQ(c->savedStates, nullptr);
}

TEST(DrawingContext, RestoreGoesBackToItsOwnSaveWhenTheDeviceWasSavedBefore) {
    DrawingSurface s(64, 64, 96, 96);
    DrawingContext* c = s.context();
    // The device context was saved, and clipped, before the record saved it.
    ASSERT_NE(SaveDC(s.dc()), 0);
    IntersectClipRect(s.dc(), 0, 0, 40, 40);
    // The record counts its own saves from 1, although the device is already one level deep.
    // Restoring must therefore use the device's level for this save, not the record's count; going
    // back to device level 1 would bring the box to 64 instead of 40.
    ASSERT_EQ(SaveContextState(c), 1);
    IntersectClipRectangle(c, 0, 0, 10, 10);
    ASSERT_EQ(RestoreContextState(c, -1), 1);
    RECT box;
    GetClipBox(s.dc(), &box);
    EXPECT_EQ(box.right, 40);
    EXPECT_EQ(box.bottom, 40);
    ASSERT_NE(RestoreDC(s.dc(), -1), 0);
    GetClipBox(s.dc(), &box);
    EXPECT_EQ(box.right, 64);
}

TEST(DrawingContext, ClipBoxIsWidenedAndTurnedBackToLogicalOrder) {
    DrawingSurface s(240, 320, 96, 96);
    RECT box;
    GetLogicalClipBox(s.context(), &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 0);
    EXPECT_EQ(box.right, 241);
    // At equal resolutions the box is one unit larger than the 320 rows of the surface.
    EXPECT_EQ(box.bottom, 321);

    // A quarter turn exchanges the sides and reverses one axis. The corners have to be put back in
    // order, or left could exceed right.
    SetContextOrientation(s.context(), kQuarterTurn);
    GetLogicalClipBox(s.context(), &box);
    EXPECT_LE(box.left, box.right);
    EXPECT_LE(box.top, box.bottom);
    EXPECT_EQ(box.right - box.left, 321);
    EXPECT_EQ(box.bottom - box.top, 241);
}

TEST(DrawingContext, OrientationForcesTheNextTextToSelectItsFontAgain) {
    DrawingSurface s(32, 32);
    FontRecord* font = CreateDefaultFontRecord();
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(SelectFontRecord(s.context(), font, 0), 1);
    EXPECT_EQ(s.context()->fontInDevice, font);
    SetContextOrientation(s.context(), 3 * kQuarterTurn);
    EXPECT_EQ(s.context()->fontInDevice, nullptr);
    FreeFontRecord(font);
}

TEST(DrawingContext, MemoryContextsAreMadeAndDeleted) {
    DrawingContext* c = CreateMemoryContext(nullptr, 40, 30);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, kContextMemory);
    EXPECT_NE(c->memoryBitmap, nullptr);
    // The handle is copied because the record may not be read after its last release.
    HDC dc = c->dc;
    EXPECT_NE(ReleaseCreatedContext(c), 0);
    for (DrawingContext* k = FirstDrawingContext(); k; k = k->next) EXPECT_NE(k->dc, dc);

    // A second holder keeps drawing into the bitmap after the first lets go.
    DrawingContext* shared = CreateMemoryContext(nullptr, 40, 30);
    ASSERT_NE(shared, nullptr);
    HBITMAP bitmap = shared->memoryBitmap;
    ASSERT_EQ(AcquireDrawingContext(nullptr, shared->dc, kContextMemory), shared);
    // The result is 0 while a holder remains and nonzero once the context is really deleted, so
    // the bitmap must still be selected in between.
    EXPECT_EQ(ReleaseCreatedContext(shared), 0);
    EXPECT_EQ(GetCurrentObject(shared->dc, OBJ_BITMAP), bitmap);
    EXPECT_NE(ReleaseCreatedContext(shared), 0);
    EXPECT_EQ(CreatePrinterContext("Printer,LPT1:"), nullptr);  // no driver names here
}
