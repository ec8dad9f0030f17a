// The state of one pen drag on objects, shared by selecting, moving,
// resizing, drawing, rubber bands and guide lines: one for the program, held
// by the view of the drag while the pen is down. Coordinates are page
// coordinates (1/1200 inch) of the drag page.
#pragma once
#include <cstdint>

// ObjectDragState::kind
constexpr int32_t kObjectDragNone = 0;
constexpr int32_t kObjectDragPressed = 1;  // pen down, nothing decided yet
constexpr int32_t kObjectDragRubberBand = 2;
constexpr int32_t kObjectDragMove = 3;
constexpr int32_t kObjectDragFirstHandle = 4;  // 4-11: the handles top-left to left
constexpr int32_t kObjectDragLastHandle = 11;
constexpr int32_t kObjectDragHorizontalGuide = 16;
constexpr int32_t kObjectDragVerticalGuide = 17;

// The offset limits when nothing bounds a drag.
constexpr int32_t kUnboundedOffset = 0x7FFF;
// The key of a press or move that constrains a drag (proportions, 45
// degrees) and adds to the selection: Shift, as in the device's mouse messages.
constexpr uint32_t kDragConstrainKey = 0x0004;

struct ObjectDragState {
    int32_t kind;
    int32_t pressWindowX, pressWindowY;
    uint32_t pressKeys;
    // 0 none; negative: proportions always kept; positive: only with kDragConstrainKey.
    int32_t aspectX, aspectY;
    int32_t page;
    int32_t pressX, pressY;
    int32_t offsetX, offsetY;
    uint32_t lastKeys;
    int32_t maxOffsetX, minOffsetX, maxOffsetY, minOffsetY;
    int32_t hitPart;
    int32_t guideIndex;
    int32_t moved;
    int32_t minimumTravel;  // device pixels
    int16_t tracking[4];    // left, top, right, bottom: the feedback rectangle
    int16_t constraint[4];  // the area the tracking rectangle stays in
    uint32_t feedbackKeys;  // the constraining key as it was when the feedback was drawn
};

ObjectDragState& TheObjectDragState();
