// The common head of every object of a document (frames, tables, pictures,
// shapes, groups, form fields). The kind parts follow it in records of their
// own kind; the document model reads and writes only this head.
#pragma once
#include <cstdint>

struct Document;
struct Paragraph;
struct TextFlow;

enum ObjectKind : uint8_t {
    kObjectTextFrame = 1,
    kObjectTable = 2,
    kObjectPicture = 3,
    kObjectLine = 4,
    kObjectRectangle = 5,
    kObjectEllipse = 6,
    kObjectGroup = 7,
    kObjectOle = 8,
    kObjectRule = 9,
    kObjectCheckBox = 10,
    kObjectDropDown = 11,
    kObjectFormField3 = 12,
};

// object flags
// How the page's text passes the object (two bits): 0 ignores it, 1 above
// and below it, 2 and 3 on both sides around it.
constexpr uint32_t kObjectWrapMask = 0x0003;
constexpr uint32_t kWrapAboveAndBelow = 1;
constexpr uint32_t kWrapAround = 2;
constexpr uint32_t kObjectGroupMember = 0x0010;  // hangs in its group's member chain, not on a page
constexpr uint32_t kObjectPageObject = 0x0040;
constexpr uint32_t kObjectNoteCut = 0x0400;  // a note cut off at the page foot: a red bar shows it
constexpr uint32_t kObjectHeaderFrame = 0x1000;
constexpr uint32_t kObjectFooterFrame = 0x2000;
constexpr uint32_t kObjectInline = 0x4000;
// The changed mark of an object's stored list position word, read by the writer.
constexpr uint16_t kObjectChangedMark = 0x8000;
// display flags
constexpr uint16_t kObjectHidden = 0x0001;
constexpr uint16_t kObjectLocked = 0x0002;
constexpr uint16_t kObjectNotCycled = 0x0020;  // left out of keyboard stepping

// DocObject::selected
constexpr uint8_t kObjectSelectedBit = 0x01;  // selected in the view

constexpr int kObjectNameSize = 34;  // at most 33 characters and the NUL

struct DocObject {
    uint8_t kind;
    uint8_t selected;  // bit 0: selected in the view
    uint32_t flags;
    int32_t x, y, width, height;
    int32_t page;     // -1 = not placed
    DocObject* next;  // chain the object hangs in (page chain, group)
    DocObject* previous;
    uint16_t listPosition;  // its 16-bit list position, stored and restored by the document files
    uint16_t displayFlags;
    int32_t orderNumber;  // place in the order of creation; -1 = none yet
    char name[kObjectNameSize];
    // Where an inline object is anchored (by kind: frames, pictures, form
    // fields; for a table the flow that holds it).
    TextFlow* anchorFlow;
    Paragraph* anchorParagraph;
    uint16_t anchorLine;
    // The 32-bit reference that anchors and field data keep (0 = none yet).
    uint32_t handle;
    int16_t objectNumber;  // given when objects are numbered in layout order
};

// Inline objects go with their text and locked objects stay where they are:
// neither moves when the selected objects are dragged.
inline bool MovesWithSelection(const DocObject* o) {
    return !(o->flags & kObjectInline) && !(o->displayFlags & kObjectLocked);
}
